#pragma once
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

// The base of hint windows: a tool-tip window placed at a screen rectangle,
// hidden again after a time-out. Descendants measure and paint their own
// contents (mark-up hints, the grid's long-text hint).
namespace tb::vcl {

class HintWindow : public QWidget {
public:
    HintWindow();

    // The rectangle (from 0, 0) the hint needs at most max_width wide.
    virtual QRect CalcHintRect(int max_width, const QString& hint);
    // Shows the hint over the screen rectangle.
    void ActivateHint(const QRect& screen_rect, const QString& hint);
    void ReleaseHint();
    // Milliseconds after which a shown hint hides itself; 0 keeps it.
    void set_hide_timeout(int ms) { timeout_ = ms; }
    int hide_timeout() const { return timeout_; }
    const QString& hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString hint_;
    int timeout_ = 0;
    QTimer hide_timer_;
};

}  // namespace tb::vcl
