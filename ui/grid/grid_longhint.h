#pragma once
#include <QPointer>
#include <QRect>

#include "ui/vcl/hint_window.h"

// The long-text hint of the data grid: a cell whose text does not fit shows
// the whole of it, drawn exactly as the cell is drawn, only wider, right
// over the cell's text.
namespace tb {

class t_grid;

class tgridhint : public vcl::HintWindow {
public:
    tgridhint();

    t_grid* grid() const;
    // The grid that asked for the hint (its hintcell and hintrect are
    // drawn); null paints a plain hint.
    void setgrid(t_grid* grid);

    // The window for the grid's hintrect: moved to the origin, 4 pixels
    // wider, less twice the grid-line width in height when the grid draws
    // horizontal lines, and within the screen; the red frame around it.
    QRect CalcHintRect(int max_width, const QString& hint) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QPointer<t_grid> grid_;
};

// The one long-text hint of the process (made on first use).
tgridhint& grid_longhint();
// Hides the long-text hint when it shows.
void longhint_cancel();
// The screen point where the hint window goes: the hint rectangle's
// top-left (screen coordinates) less one pixel each way, moved left for
// right and centred cells so that the hint's text lies over the cell's.
QPoint longhint_position(QPoint screen_top_left, int overflow, int alignment);

}  // namespace tb
