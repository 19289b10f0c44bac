#include "ui/vcl/help_window.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace tb::vcl {

namespace {

class help_window : public QWidget {
public:
    help_window() : QWidget(nullptr, Qt::Window) {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("HelpWindow"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new QTextBrowser(this);
        view->setObjectName(QStringLiteral("HelpView"));
        // Links to other help pages open here; addresses elsewhere go to
        // the desktop, which may have nothing to open them with.
        view->setOpenExternalLinks(true);
        layout->addWidget(view);
        connect(view, &QTextBrowser::sourceChanged, this, [this] { caption(); });
        resize(720, 560);
    }

    void caption() {
        const QString title = view->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral(" Справка") : QStringLiteral(" Справка: ") + title);
    }

    QTextBrowser* view = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(e);
    }
};

QPointer<help_window>& the_window() {
    static QPointer<help_window> w;
    return w;
}

}  // namespace

bool show_help_window(const QString& file) {
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() || !info.isReadable()) return false;
    QPointer<help_window>& w = the_window();
    if (!w) w = new help_window;
    w->view->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    w->caption();
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

QTextBrowser* help_window_view() { return the_window() ? the_window()->view : nullptr; }

}  // namespace tb::vcl
