#include "ui/vcl/qt_display.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cmath>

#include "ui/vcl/canvas.h"
#include "ui/vcl/help_window.h"
#include "ui/vcl/pictures.h"
#include "ui/vcl/progress_window.h"

namespace tb {

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string std_string(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

// The program's own icons are resources under ":/icons/".
void set_box_icon(QMessageBox& box, box_icon icon, const std::string& resource) {
    switch (icon) {
        case box_icon::none: box.setIcon(QMessageBox::NoIcon); break;
        case box_icon::exclamation: box.setIcon(QMessageBox::Warning); break;
        case box_icon::information: box.setIcon(QMessageBox::Information); break;
        case box_icon::stop: box.setIcon(QMessageBox::Critical); break;
        case box_icon::user: {
            const QImage picture(QStringLiteral(":/icons/") + qs(resource));
            if (picture.isNull())
                box.setIcon(QMessageBox::Critical);
            else if (picture.hasAlphaChannel())
                box.setIconPixmap(QPixmap::fromImage(picture));
            else   // an opaque icon's top-left colour is its ground
                box.setIconPixmap(QPixmap::fromImage(vcl::keyed_transparent(picture, picture.pixel(0, 0))));
            break;
        }
    }
}

// While a long operation lets the windows repaint: user input is dropped
// (nothing may start inside the operation, nor a window close under it);
// Esc is remembered.
class input_guard : public QObject {
public:
    bool stop = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) stop = true;
                return true;
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::TabletMove:
            case QEvent::InputMethod:
            case QEvent::Drop:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Close:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

QString box_text(const std::string& text) {
    QString out = qs(text);
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

qt_display::qt_display()
    : previous_(&current_display()),
      previous_points_(entry_points()),
      progress_(std::make_unique<progress_window>()) {
    vcl::init_pictures();   // the boxes' own icons are bundled pictures
    install_display(this);
    // Qt always has window opacity, gradients and the print dialog.
    set_entry_points({.AnimateWindow = true, .GradientFill = true, .PrintDlgExA = true});
    load_system_fonts();
}

qt_display::~qt_display() {
    if (&current_display() == this) install_display(previous_);
    set_entry_points(previous_points_);
}

box_answer qt_display::show_box(const box_request& request) {
    QMessageBox box;   // no owner window
    // Modality first: QMessageBox resets its window flags when it is set.
    box.setWindowModality(Qt::ApplicationModal);
    // A dialog's frame: a title and a close button, no minimise or maximise.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    box.setWindowTitle(qs(request.caption));
    // The texts are the program's own sentences and server messages, never mark-up.
    box.setTextFormat(Qt::PlainText);
    box.setText(box_text(request.text));
    set_box_icon(box, request.icon, request.icon_resource);
    if (request.buttons == box_buttons::yes_no) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (request.buttons == box_buttons::retry_cancel) {
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.button(QMessageBox::Retry)->setText(QStringLiteral("Повторить"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
        box.setDefaultButton(QMessageBox::Retry);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes: return box_answer::yes;
        case QMessageBox::No: return box_answer::no;
        case QMessageBox::Ok: return box_answer::ok;
        case QMessageBox::Retry: return box_answer::retry;
        default: return request.buttons == box_buttons::ok ? box_answer::ok : box_answer::cancel;
    }
}

void qt_display::beep() { QApplication::beep(); }

void qt_display::progress_show(bool animate) { progress_->show_window(animate); }
void qt_display::progress_hide() { progress_->hide_window(); }
void qt_display::progress_caption(const std::string& text) { progress_->set_caption(qs(text)); }
void qt_display::progress_range(int maximum) { progress_->set_range(maximum); }
void qt_display::progress_position(int position) { progress_->set_position(position); }
void qt_display::progress_redraw() { progress_->redraw(); }
void qt_display::progress_dispatch_one() { progress_->dispatch_pending(); }

bool qt_display::progress_poll() {
    if (!qApp) return false;
    input_guard guard;
    qApp->installEventFilter(&guard);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&guard);
    return guard.stop;
}

bool qt_display::get_system_font(system_font which, font_desc& out) {
    if (!qApp) return false;
    QFont font;
    switch (which) {
        case system_font::status: font = QApplication::font("QStatusBar"); break;
        case system_font::menu: font = QApplication::font("QMenu"); break;
        case system_font::message: font = QApplication::font("QMessageBox"); break;
        case system_font::caption: font = QFontDatabase::systemFont(QFontDatabase::TitleFont); break;
    }
    int points = static_cast<int>(std::lround(font.pointSizeF()));
    if (points <= 0 && font.pixelSize() > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        points = static_cast<int>(std::lround(font.pixelSize() * 72.0 / dpi));
    }
    if (font.family().isEmpty() || points <= 0) return false;
    out.face = std_string(font.family());
    out.points = points;
    out.bold = font.bold();
    out.italic = font.italic();
    return true;
}

void qt_display::set_clipboard_text(const std::string& text) {
    QGuiApplication::clipboard()->setText(qs(text));
}

std::string qt_display::clipboard_text() { return std_string(QGuiApplication::clipboard()->text()); }

QUrl document_url(const std::string& path_or_url) {
    const QString text = qs(path_or_url);
    if (text.isEmpty()) return QUrl();
    if (text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return QUrl(text, QUrl::TolerantMode);
    return QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
}

bool qt_display::open_document(const std::string& path_or_url) {
    const QUrl url = document_url(path_or_url);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool qt_display::show_help_page(const std::string& path) { return vcl::show_help_window(qs(path)); }

}  // namespace tb
