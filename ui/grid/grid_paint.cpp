// Cell preparation and painting of the data grid: the grid fills cellinfo
// from the cell's position, record and the options, the form's OnDrawCell
// may change it, then the cell is drawn (or measured) from what it holds.
#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <optional>

#include "core/tables/memo_table.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/themes.h"

namespace tb {

namespace {

bool sort_image(int image) { return image == gi_sortdesc || image == gi_sortasc || image == gi_sorting; }

void place_image(t_cellinfo& ci) {
    const vcl::ImageList& list = grid_images();
    if (sort_image(ci.image))
        ci.imagex = ci.rect.right - list.width() - 4;
    else
        ci.imagex = (ci.rect.left + ci.rect.right - list.width()) / 2;
    ci.imagey = (ci.rect.top + ci.rect.bottom - list.height()) / 2;
}

}  // namespace

bool t_grid::focused_control() const {
    const QWidget* w = window();
    const QWidget* f = w ? w->focusWidget() : nullptr;
    return f == this;
}

void t_grid::preparecell(int col, int row, unsigned mode, const vcl::Rect& rect) {
    t_cellinfo& ci = cellinfo;
    ci.row = row;
    ci.col = col;
    ci.record = nullptr;
    ci.state = 0;
    ci.text.clear();
    ci.isnull = false;
    ci.align = caLeft;
    ci.display.clear();
    ci.field = nullptr;
    ci.fieldindex = -1;
    ci.color = Color();
    ci.fontcolor = vcl::clWindowText;
    ci.fontstyle = grid_font().style;
    ci.image = -1;
    ci.imagex = ci.imagey = 0;
    ci.rect = rect;
    ci.textx = 0;
    ci.texty = 0;
    ci.picture = nullptr;
    ci.icon = nullptr;
    ci.iconkind = 0;
    ci.picrect = {};
    ci.multiline = false;
    ci.buffered = false;
    ci.canvas = paint_canvas_;
    ci.gradient = false;
    ci.gradfrom = ci.gradto = Color();
    try {
        const bool focused = focused_control();
        const bool input_focus = hasFocus();
        const t_columnitem* item = columns_.colitem(col);

        // The field and the record.
        ci.fieldindex = item ? item->fieldindex() : -1;
        ci.field = ci.fieldindex >= 0 ? table_->fields(ci.fieldindex) : nullptr;
        const bool rows = rowcount() >= 1;
        if (rows && row >= FixedRows() && rowindex(row) < rowcount()) ci.record = rowrecord(row);

        // The state. The blank row of an empty grid holds no record: it is
        // never shown as selected.
        const bool blank = row >= FixedRows() && rowindex(row) >= rowcount();
        const bool current = col == Col() && row == Row() && !blank;
        unsigned st = 0;
        if (!(mode & pm_nocurrent) && current && (has(xoShowNoFocus) || input_focus)) st |= cs_selected;
        if (isfixedcell(col, row)) st |= cs_fixed;
        if ((st & cs_selected) && current && input_focus) st |= cs_focused;
        if (ismarkercell(col, row)) st |= cs_marker;
        if (!(mode & pm_nocurrent) && has(xoHighlightRow) && row == currow_ && !blank) st |= cs_selected;
        ci.state = st;

        // The texts.
        cell_texts(col, row, &ci.text, &ci.display, &ci.isnull);
        ci.align = cellalign(col, row);

        ci.texty = (rect.height() - text_height_) / 2 + 1;
        ci.multiline = item ? item->MultiLine() : false;

        // Colours.
        if (st & cs_fixed) {
            ci.color = FixedColor();
            if (table_ && ci.fieldindex < 0 && rows && has(xoNullShow)) ci.fontcolor = grid_colors[0];
        } else if (st & cs_selected) {
            if (focused) {
                ci.color = current ? vcl::clHighlight : grid_colors[5];
                ci.fontcolor = vcl::clHighlightText;
            } else if (has(xoShowNoFocus)) {
                ci.color = grid_colors[6];
                ci.fontcolor = vcl::clHighlightText;
            }
        }
        if (ci.isnull && !((st & (cs_selected | cs_focused)) && focused)) ci.fontcolor = grid_colors[0];
        if (linkcell == QPoint(col, row)) {
            if (!(st & (cs_selected | cs_focused))) ci.fontcolor = 0x008000;
            ci.fontstyle = vcl::fsUnderline;
        }

        // Text offset by alignment.
        switch (ci.align) {
            case caLeft: ci.textx = 2; break;
            case caRight: ci.textx = rect.width() - text_width(QString::fromStdString(ci.display)) - 2; break;
            case caCenter: ci.textx = (rect.width() - text_width(QString::fromStdString(ci.display))) / 2; break;
        }

        // Marker-column and title images.
        if (col == 0 || row == 0) {
            if (col == 0 && row == currow_ && viewstyle_ == vsStandart && rows) {
                const TMemoRecdX* cur = currecord();
                ci.image = EditorMode() || (cur && cur->modified) ? gi_edit : gi_arrow;
            }
            if (col == 0 && ci.record && (viewstyle_ == vsCheck || viewstyle_ == vsRadio) && rows) {
                if (viewstyle_ == vsCheck)
                    ci.image = ci.record->checked ? gi_check : gi_nocheck;
                else
                    ci.image = ci.record->checked ? gi_radiocheck : gi_radionocheck;
            }
            if (istitlecell(col, row) && ColWidth(col) > grid_images().width() + 10 && columns_.count() > 0 &&
                ci.field) {
                if (ci.field->direction == -1) ci.image = gi_sortdesc;
                if (ci.field->direction == 1) ci.image = gi_sortasc;
                if (item->sorting()) ci.image = gi_sorting;
            }
            if (col == 0 && ci.record) {
                const int k = bookmarkof(ci.record);
                if (k >= 0) ci.image = gi_bookmark + k;
            }
            if (ci.image >= 0) place_image(ci);
        }

        ci.buffered = ci.picture || ci.icon || ci.image >= 0;
        if (vcl::themes_active() && (st & cs_fixed)) {
            --ci.texty;
            if (col >= FixedCols()) --ci.imagey;
        }

        if (OnDrawCell) OnDrawCell(*this);

        if (has(xoGradientCells) && !(ci.state & (cs_selected | cs_focused | cs_fixed))) {
            ci.gradient = true;
            ci.gradfrom = ci.color;
            ci.gradto = Color();
            if (ci.align == caRight) std::swap(ci.gradfrom, ci.gradto);
        }
        if (ci.picture || ci.icon || ci.image >= 0) ci.buffered = true;
        if (ci.image >= 0 && ci.imagex == 0 && ci.imagey == 0) place_image(ci);
    } catch (...) {
        // The cell is drawn with what was prepared; nothing is reported.
        ci.text.clear();
    }
}

void t_grid::DrawCell(int c, int r, const vcl::Rect& rect, unsigned, vcl::Canvas& canvas) {
    paintcell(canvas, c, r, rect, 0);
}

void t_grid::paintcell(vcl::Canvas& canvas, int col, int row, const vcl::Rect& rect, unsigned mode) {
    const vcl::Font font = grid_font();
    canvas.font = font;
    paint_canvas_ = &canvas;
    preparecell(col, row, mode, rect);
    paint_canvas_ = nullptr;
    t_cellinfo& ci = cellinfo;
    const bool measure = mode & pm_measure;
    const bool themed = vcl::themes_active();

    // Cells with pictures are composed offscreen and copied in one piece.
    const bool offscreen = ci.buffered && !(mode & pm_direct) && !measure && !rect.empty();
    std::optional<vcl::Canvas> buffer;
    vcl::Canvas* target = &canvas;
    if (offscreen) {
        offscreen_.ensure_size(QSize(rect.width(), rect.height()));
        QImage& img = offscreen_.image();
        const int dpi = canvas.dpi_x();
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(canvas.dpi_y() / 0.0254));
        buffer.emplace(&img);
        buffer->painter().translate(-rect.left, -rect.top);
        target = &*buffer;
    }
    target->font = font;
    target->font.color = ci.fontcolor;
    target->font.style = ci.fontstyle;
    target->brush.color = ci.color;
    target->brush.style = vcl::bsSolid;
    ci.canvas = target;

    const QString display = QString::fromStdString(ci.display);
    const bool title = istitlecell(col, row);
    auto header_back = [&] {
        vcl::theme_draw_header(target->painter(), ci.rect.qrect(), vcl::theme_state::normal, this);
    };

    if (ci.state & cs_marker) {
        if (!measure) target->FillRect(ci.rect);
    } else if (!measure) {
        bool accept = true;
        if (OnDrawingCell) OnDrawingCell(*this, accept);
        if (accept) {
            if (ci.multiline) {
                target->FillRect(ci.rect);
                if (title && themed) header_back();
                vcl::Rect tr{ci.rect.left + ci.textx, ci.rect.top + 2, ci.rect.right, ci.rect.bottom};
                target->brush.style = vcl::bsClear;
                target->DrawText(display, tr, vcl::dtWordBreak | vcl::dtNoPrefix);
                target->brush.style = vcl::bsSolid;
            } else {
                bool transparent = true;
                if (ci.gradient && ci.gradfrom != ci.gradto)
                    gradient_fill(*target, ci.rect, ci.gradfrom, ci.gradto, false);
                else if (title && themed)
                    header_back();
                else
                    transparent = false;
                target->brush.style = transparent ? vcl::bsClear : vcl::bsSolid;
                // A text wider than its cell ends in an ellipsis: a number
                // must never lose its leading digits to the cell's edge.
                QString shown = display;
                int textx = ci.textx;
                const int start = ci.align == caLeft ? std::max(ci.textx, 0) : 2;
                // A title's sort mark stands at its right end: the text ends before it.
                const int end = title && sort_image(ci.image) ? ci.imagex - ci.rect.left - 2 : ci.rect.width() - 2;
                const int room = end - start;
                if (!shown.isEmpty() && target->TextWidth(shown) > room) {
                    shown = target->ElidedText(shown, room);
                    const int w = target->TextWidth(shown);
                    if (ci.align == caRight) textx = ci.rect.width() - w - 2;
                    if (ci.align == caCenter) textx = (ci.rect.width() - w) / 2;
                }
                target->TextRect(ci.rect, ci.rect.left + textx, ci.rect.top + ci.texty, shown);
                target->brush.style = vcl::bsSolid;
            }
        }
    } else {
        bool accept = true;
        if (OnMeasuringCell) OnMeasuringCell(*this, accept);
        if (accept) {
            int right = ci.rect.left;
            if (ci.multiline) {
                vcl::Rect m = ci.rect;
                target->DrawText(display, m, vcl::dtWordBreak | vcl::dtNoPrefix | vcl::dtCalcRect);
                right += m.width();
            } else {
                right += target->TextWidth(display);
            }
            if (ci.align == caRight) right += 2;
            if (ci.textx > 0) right += ci.textx;
            if (right > ci.rect.right) ci.rect.right = right;
        }
    }

    const int h = ci.rect.height();
    if (ci.icon) {
        const int size = QApplication::style()->pixelMetric(ci.iconkind == 1 ? QStyle::PM_LargeIconSize
                                                                               : QStyle::PM_SmallIconSize);
        if (ci.picrect.empty()) {
            const int x = ci.rect.left + (ci.textx - size) / 2;
            const int y = ci.rect.top + (h - size) / 2;
            ci.picrect = {x, y, x + size, y + size};
        }
        if (!measure) {
            target->brush.color = ci.color;
            draw_scaledicon(*target, ci.picrect.left, ci.picrect.top, *ci.icon, size);
        }
    } else if (ci.picture && !ci.picture->isNull()) {
        const int pw = ci.picture->width(), ph = ci.picture->height();
        if (ci.picrect.empty()) {
            const int x = ci.rect.left + (ci.textx - pw) / 2;
            const int y = ci.rect.top + (h - ph) / 2;
            ci.picrect = {x, y, x + pw, y + ph};
        }
        if (!measure) target->DrawTransparent(ci.picrect, *ci.picture);
    }

    if (!measure && ci.image >= 0) {
        const vcl::ImageList& list = grid_images();
        if (ci.image >= gi_check && ci.image <= gi_radionocheck) {
            const bool checked = ci.image == gi_check || ci.image == gi_radiocheck;
            const vcl::Rect box{ci.imagex, ci.rect.top, ci.imagex + list.width(), ci.rect.bottom};
            target->brush.color = ci.color;
            if (themed) {
                const int side = std::min({QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
                                           box.width(), box.height()});
                const QRect sq(box.left + (box.width() - side) / 2, box.top + (box.height() - side) / 2, side, side);
                vcl::theme_draw_checkbox(target->painter(), sq, checked, true, false, this);
            } else {
                draw_check_box(*target, box, -2, checked ? cb_checked : 0u);
            }
        } else {
            list.draw(*target, ci.imagex, ci.imagey, ci.image);
        }
    }

    if (!measure && (ci.state & cs_fixed) && Ctl3D()) {
        if (themed) {
            if (col >= FixedCols()) target->DrawEdge(ci.rect, true);
        } else {
            target->DrawEdge(ci.rect, false);
        }
    }
    if (!measure && (ci.state & cs_focused) && !(mode & pm_nofocusrect)) target->DrawFocusRect(ci.rect);

    if (offscreen) {
        buffer.reset();
        canvas.CopyRect(rect, offscreen_.image(), {0, 0, rect.width(), rect.height()});
    }
    ci.canvas = &canvas;
}

}  // namespace tb
