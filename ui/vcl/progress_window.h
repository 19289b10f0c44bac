#pragma once
#include <QRect>
#include <QWidget>

class QProgressBar;
class QPropertyAnimation;

// The one progress window of the process: a small topmost tool window,
// 7 cm wide and centred on the primary screen, whose title shows the
// progress text and whose body is the bar. It never takes the focus.
namespace tb {

class progress_window : public QWidget {
public:
    progress_window();

    // Shows the window without activating it; blended in over 100 ms when
    // animate is set.
    void show_window(bool animate);
    void hide_window();
    void set_caption(const QString& text);
    // The bar's range 0..maximum and its position (kept inside the range).
    void set_range(int maximum);
    void set_position(int position);
    void redraw();
    // Dispatches the pending events of this window (only this one).
    void dispatch_pending();

    QProgressBar* bar() const { return bar_; }
    int maximum() const { return maximum_; }

    // The window's outer rectangle: 7 cm at dpi_x wide, caption + menu bar +
    // edge high, centred on the screen (halves truncated).
    static QRect outer_rect(double dpi_x, const QRect& screen, int caption_height, int menu_height,
                            int edge_height);

private:
    void place();

    QProgressBar* bar_;
    QPropertyAnimation* fade_;
    int maximum_ = 100;   // the bar's range before any is set
};

}  // namespace tb
