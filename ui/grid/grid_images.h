#pragma once

#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"
#include "ui/vcl/image_list.h"

class QIcon;

// What every grid shares: the image list of the marker column and the
// titles, and the eight colours of the grid and of the list windows' row
// colouring.
namespace tb {

// Indexes into grid_images().
enum : int {
    gi_arrow = 0,          // "MGARROW", the current row
    gi_edit = 1,           // "MGEDIT", the row being edited
    gi_sortdesc = 2,       // "MGSORTDESC"
    gi_sortasc = 3,        // "MGSORTASC"
    gi_check = 4,          // "MGCHECK"
    gi_nocheck = 5,        // "MGNOCHECK"
    gi_radiocheck = 6,     // "MGRADIOCHECK"
    gi_radionocheck = 7,   // "MGRADIONOCHECK"
    gi_bookmark = 8,       // 8 + k: bookmark k (k = 0..9); 18 carries no digit
    gi_sorting = 19,       // "MGSORTING", a sort is running
    gi_filter = 20,        // "MGFILT"
};

// The shared list of 16 by 16 pictures, made on first use from the
// program's bundled pictures (vcl::load_picture): those above, in that
// order, each with its top-left pixel's colour transparent.
vcl::ImageList& grid_images();

// The eight shared colours (platform colour values, red in the low byte):
// 0 null texts and titles of missing fields; 1 to 4 and 7 row colours of the
// list windows; 5 and 6 the selected cell with and without the focus.
extern vcl::tcolor grid_colors[8];
// The list windows' names for the row colours 1 to 4.
inline vcl::tcolor& mark_green = grid_colors[1];
inline vcl::tcolor& mark_red = grid_colors[2];
inline vcl::tcolor& mark_orange = grid_colors[3];
inline vcl::tcolor& mark_khaki = grid_colors[4];

// Chooses the colours for the screen: a palette display (256 colours or
// fewer) gets pure colours. Runs when the first grid is made and again on
// every system colour change.
void grid_choose_colors();
// The colours for a display of that many bits per pixel.
void grid_choose_colors(int depth);

// Draws the icon scaled to `width` pixels, its height in proportion
// (rounded), at (x, y) over the canvas's brush colour.
void draw_scaledicon(vcl::Canvas& canvas, int x, int y, const QIcon& icon, int width);

}  // namespace tb
