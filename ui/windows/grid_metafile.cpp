#include "ui/windows/grid_metafile.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

#include "ui/grid/memo_grid.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

namespace tb {

grid_picture draw_grid_metafile(t_grid& grid) {
    std::vector<int> col_w, row_h;
    int width = 0, height = 0;
    for (int c = 0; c < grid.ColCount(); ++c) {
        const int w = std::max(grid.ColWidth(c), 0);
        col_w.push_back(w);
        width += w + 1;
    }
    for (int r = 0; r < grid.RowCount(); ++r) {
        row_h.push_back(grid.DefaultRowHeight());
        height += grid.DefaultRowHeight() + 1;
        if (height >= 10 * width) break;
    }
    height = std::min(height, 10 * width);

    grid_picture out;
    out.size = QSize(width, height);
    QPainter painter(&out.picture);
    painter.setClipRect(0, 0, width, height);
    {
        vcl::Canvas canvas(painter);
        canvas.brush.color = grid.Color();
        canvas.brush.style = vcl::bsSolid;
        canvas.FillRect(vcl::Rect{0, 0, width, height});
        int y = 0;
        for (std::size_t r = 0; r < row_h.size() && y < height; ++r) {
            int x = 0;
            for (std::size_t c = 0; c < col_w.size(); ++c) {
                if (col_w[c] > 0) {
                    const vcl::Rect rect{x, y, x + col_w[c], y + row_h[r]};
                    const int gc = static_cast<int>(c), gr = static_cast<int>(r);
                    const unsigned mode =
                        grid.isfixedcell(gc, gr) ? pm_direct : (pm_direct | pm_nocurrent | pm_nofocusrect);
                    grid.paintcell(canvas, gc, gr, rect, mode);
                }
                x += col_w[c] + 1;
            }
            y += row_h[r] + 1;
        }

        // Column lines: black over the fixed rows, and down to the bottom
        // after the last fixed column; silver elsewhere.
        const int fixed_h = [&] {
            int h = 0;
            for (int r = 0; r < grid.FixedRows() && r < static_cast<int>(row_h.size()); ++r) h += row_h[r] + 1;
            return h;
        }();
        const int fixed_w = [&] {
            int w = 0;
            for (int c = 0; c < grid.FixedCols() && c < static_cast<int>(col_w.size()); ++c) w += col_w[c] + 1;
            return w;
        }();
        int x = 0;
        for (std::size_t c = 0; c < col_w.size(); ++c) {
            x += col_w[c] + 1;
            const int lx = x - 1;
            canvas.pen.color = vcl::clBlack;
            canvas.MoveTo(lx, 0);
            canvas.LineTo(lx, fixed_h);
            canvas.pen.color = static_cast<int>(c) + 1 == grid.FixedCols() ? vcl::clBlack : vcl::tcolor(0xC0C0C0);
            canvas.LineTo(lx, height);
        }
        int y2 = 0;
        for (std::size_t r = 0; r < row_h.size(); ++r) {
            y2 += row_h[r] + 1;
            const int ly = y2 - 1;
            canvas.pen.color = vcl::clBlack;
            canvas.MoveTo(0, ly);
            canvas.LineTo(fixed_w, ly);
            canvas.pen.color = static_cast<int>(r) + 1 == grid.FixedRows() ? vcl::clBlack : vcl::tcolor(0xC0C0C0);
            canvas.LineTo(width, ly);
        }
    }
    painter.end();
    return out;
}

QImage picture_bitmap(const grid_picture& picture) {
    QImage img(picture.size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawPicture(0, 0, picture.picture);
    p.end();
    return img;
}

}  // namespace tb
