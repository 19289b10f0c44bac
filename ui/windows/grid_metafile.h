#pragma once
#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QSize>

// The grid as a picture (the whole grid, every row and column, as its own
// cell painter draws it) and the two metafile formats it is saved in:
// enhanced metafiles (.emf) and placeable Windows metafiles (.wmf). The
// writers use the records our painting needs once it is a bitmap: the
// header, one stretched device-independent bitmap of 24 bits, the end.
namespace tb {

class t_grid;

struct grid_picture {
    QPicture picture;   // recorded from (0, 0)
    QSize size;         // pixels at the screen's resolution
};

// Width: the sum of all grid column widths plus one per column; height:
// the sum of all row heights plus one per row, at most ten times the width.
// The whole area in the grid's colour, each cell by the grid's painter
// (fixed cells in one mode, data cells in another), then the lines: black
// around the fixed cells, silver between the others.
grid_picture draw_grid_metafile(t_grid& grid);

// The picture played onto a white bitmap of its size.
QImage picture_bitmap(const grid_picture& picture);


}  // namespace tb
