#pragma once
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

// The windows' designed geometry (positions, sizes, column widths) counts
// pixels of the font the forms were drawn with: "MS Sans Serif" at 8 points
// on a 96 dpi screen, 13 pixels high, letters 5.5 pixels wide on average.
// A window scales its designed geometry once, before it is first shown, by
// the font it actually draws with, so that its texts fit as designed:
// horizontally by the letters' average width, vertically by the line height.
namespace tb::vcl {

struct design_scale {
    double x = 1.0;
    double y = 1.0;

    int sx(int v) const;
    int sy(int v) const;
    // The edges are scaled, so controls that touch as designed still touch.
    QRect rect(const QRect& r) const;
    QSize size(const QSize& s) const;
    bool identity() const { return x == 1.0 && y == 1.0; }
};

// The scale from the design font to this font, measured as the dialog
// manager of the other desktop does: the average advance of the 52 Latin
// letters, and the line height.
design_scale design_scale_for(const QFont& font);

// A control with designed measures inside it (a grid's column widths, a
// status bar's panels): the window's scaling asks it to scale them. Its own
// geometry is scaled by the window.
class scalable_control {
public:
    virtual ~scalable_control() = default;
    virtual void scale_design() = 0;
};

// Scales the window's size and the designed geometry of its controls by the
// window's font. Controls placed by a standard Qt layout are left to it;
// controls placed by their alignment keep their alignment. Composite
// controls (edits, combos, scrolled views) place their own parts: only their
// outer geometry is scaled.
void scale_window_to_font(QWidget* window);

}  // namespace tb::vcl
