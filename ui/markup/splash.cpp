#include "ui/markup/splash.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/pictures.h"

namespace tb {

namespace {

constexpr int kStrip = 30;

// A plain pop-up, not one that stays on top: the dialogs that start-up opens
// (login, password change) come above it and get the keyboard.
class splash_widget : public QWidget {
public:
    explicit splash_widget(QImage bitmap)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), bitmap_(std::move(bitmap)) {
        setObjectName(QStringLiteral("Splash"));
        setWindowTitle(QStringLiteral("Splash"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose, false);
        setEnabled(false);
        setFixedSize(bitmap_.width(), bitmap_.height() + kStrip);
    }

    QString text;

protected:
    void paintEvent(QPaintEvent*) override {
        vcl::Canvas c(this);
        c.Draw(0, 0, bitmap_);
        c.font = vcl::Font::from_qfont(vcl::message_font(), vcl::clBtnText);
        c.brush.style = vcl::bsSolid;
        c.brush.color = vcl::clBtnFace;
        const vcl::Rect strip{0, bitmap_.height(), width(), height()};
        const int th = QFontMetrics(c.font.qfont(), this).height();
        c.TextRect(strip, strip.left + 10, strip.top + (kStrip - th) / 2, text);
    }

private:
    QImage bitmap_;
};

QPointer<splash_widget>& splash_slot() {
    static QPointer<splash_widget> w;
    return w;
}

}  // namespace

bool splash_suppressed(const QStringList& arguments) {
    for (int i = 1; i <= 2 && i < arguments.size(); ++i)
        if (arguments[i].compare(QLatin1String("/ns"), Qt::CaseInsensitive) == 0) return true;
    return false;
}

void splash_create() { splash_create(QCoreApplication::arguments()); }

void splash_create(const QStringList& arguments) {
    if (splash_slot() || splash_suppressed(arguments)) return;
    QImage bitmap = vcl::load_picture(501);
    if (bitmap.isNull()) return;
    auto* w = new splash_widget(std::move(bitmap));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect sr = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    const int bw = w->width(), bh = w->height() - kStrip;
    w->move(sr.x() + (sr.width() - bw) / 2, sr.y() + (sr.height() - bh - 70) / 2);
    splash_slot() = w;
    w->show();
}

void splash_status(const QString& text) {
    splash_widget* w = splash_slot();
    if (!w) return;
    w->text = text;
    w->repaint(0, w->height() - kStrip, w->width(), kStrip);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(50);
}

void splash_status(const std::string& text) { splash_status(QString::fromStdString(text)); }

void splash_pause(int milliseconds) {
    if (splash_slot() && milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void splash_destroy() {
    if (splash_widget* w = splash_slot()) {
        splash_slot() = nullptr;
        delete w;
    }
}

QWidget* splash_window() { return splash_slot(); }

QString splash_text() { return splash_slot() ? splash_slot()->text : QString(); }

}  // namespace tb
