// Cell painting: the cell record that the grid prepares for every painted
// cell (texts, colours, state, images, offsets), what handlers may change in
// it, and pixels of the painted grid where they are certain.
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <stdexcept>

#include "grid_fixture.h"
#include "ui/grid/grid_images.h"
#include "ui/vcl/themes.h"

using namespace tb;
using gridtest::cell_recorder;
using gridtest::grid_window;
using gridtest::make_table;

namespace {

// A table whose record 1 has a null name and price.
std::unique_ptr<TMemoTableX> table_with_nulls() {
    auto t = make_table(4);
    t->get_item(1)->setnull(1, true);
    t->get_item(1)->setnull(2, true);
    t->get_item(1)->acceptchanges();
    return t;
}

void columns(t_grid& g) {
    g.Columns().add("id", "Код", 50, caRight);
    g.Columns().add("name", "Имя", 90);
    g.Columns().add("price", "Цена", 80, caRight);
}

bool has_red(const QImage& img, const vcl::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) return true;
        }
    return false;
}

}  // namespace

TEST(GridPaint, CellRecordOfEveryPaintedCell) {
    auto t = table_with_nulls();
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.movecell(2, g.recordrow(2));   // the name of record 2 is current
    cell_recorder rec(g);
    const QImage img = rec.paint();
    const int th = g.text_height();
    const int rh = g.DefaultRowHeight();

    // Every visible cell went through the record: 4 columns by 5 rows.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 5; ++r) EXPECT_TRUE(rec.has(c, r)) << c << "," << r;

    // Titles.
    const t_cellinfo& title = rec.at(2, 0);
    EXPECT_EQ(title.display, "Имя");
    EXPECT_EQ(title.text, "Имя");
    EXPECT_EQ(title.state, unsigned(cs_fixed));
    EXPECT_EQ(title.color, g.FixedColor());
    EXPECT_EQ(title.record, nullptr);
    EXPECT_EQ(title.align, caLeft);
    EXPECT_EQ(title.textx, 2);
    EXPECT_EQ(title.texty, (rh - th) / 2 + 1 - (vcl::themes_active() ? 1 : 0));
    EXPECT_EQ(title.image, -1);
    EXPECT_EQ(title.fieldindex, 1);
    EXPECT_EQ(title.field, t->fields(1));

    // Marker column: the arrow on the current row only.
    const t_cellinfo& marker = rec.at(0, 3);
    EXPECT_EQ(marker.state, unsigned(cs_fixed | cs_marker));
    EXPECT_EQ(marker.image, gi_arrow);
    EXPECT_EQ(marker.imagex, (marker.rect.left + marker.rect.right - 16) / 2);
    EXPECT_EQ(marker.imagey, (marker.rect.top + marker.rect.bottom - 16) / 2);
    EXPECT_TRUE(marker.buffered);
    EXPECT_EQ(marker.record, t->get_item(2));
    EXPECT_EQ(rec.at(0, 1).image, -1);
    EXPECT_FALSE(rec.at(0, 1).buffered);

    // A plain data cell.
    const t_cellinfo& plain = rec.at(2, 1);
    EXPECT_EQ(plain.display, "name0");
    EXPECT_EQ(plain.state, 0u);
    EXPECT_EQ(plain.color, g.Color());
    EXPECT_EQ(plain.fontcolor, vcl::clWindowText);
    EXPECT_EQ(plain.textx, 2);
    EXPECT_EQ(plain.texty, (rh - th) / 2 + 1);
    EXPECT_EQ(plain.record, t->get_item(0));
    EXPECT_EQ(plain.rect, g.CellRect(2, 1));

    // Right alignment puts the text 2 pixels from the right edge.
    const t_cellinfo& id = rec.at(1, 1);
    EXPECT_EQ(id.display, "1");
    EXPECT_EQ(id.align, caRight);
    EXPECT_EQ(id.textx, id.rect.width() - g.text_width("1") - 2);

    // Nulls: red unless selected in the focused grid.
    const t_cellinfo& null_name = rec.at(2, 2);
    EXPECT_TRUE(null_name.isnull);
    EXPECT_EQ(null_name.text, "");
    EXPECT_EQ(null_name.display, "<нет>");
    EXPECT_EQ(null_name.fontcolor, grid_colors[0]);
    EXPECT_TRUE(has_red(img, null_name.rect));
    EXPECT_FALSE(has_red(img, plain.rect));

    // The current cell of the focused grid.
    const t_cellinfo& cur = rec.at(2, 3);
    EXPECT_EQ(cur.state, unsigned(cs_selected | cs_focused));
    EXPECT_EQ(cur.color, vcl::clHighlight);
    EXPECT_EQ(cur.fontcolor, vcl::clHighlightText);
    EXPECT_EQ(img.pixelColor(cur.rect.right - 3, cur.rect.bottom - 3), vcl::to_qcolor(vcl::clHighlight));
    // Other cells of the current row are not selected.
    EXPECT_EQ(rec.at(3, 3).state, 0u);
}

TEST(GridPaint, NullInTheSelectedCellKeepsTheHighlightText) {
    auto t = table_with_nulls();
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.movecell(3, g.recordrow(1));
    cell_recorder rec(g);
    const QImage img = rec.paint();
    const t_cellinfo& cur = rec.at(3, 2);
    EXPECT_TRUE(cur.isnull);
    EXPECT_EQ(cur.display, "<нет>");
    EXPECT_EQ(cur.fontcolor, vcl::clHighlightText);
    EXPECT_FALSE(has_red(img, cur.rect));
    // Without xoNullShow nothing is written.
    g.setoptions(g.Options() & ~xo(xoNullShow));
    rec.paint();
    EXPECT_EQ(rec.at(2, 2).display, "");
}

TEST(GridPaint, UnfocusedGridAndHighlightedRow) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.movecell(1, g.recordrow(1));
    cell_recorder rec(g);

    g.setoptions(g.Options() | xo(xoHighlightRow));
    rec.paint();
    for (int c = 1; c <= 3; ++c) {
        EXPECT_TRUE(rec.at(c, 2).state & cs_selected) << c;
        EXPECT_EQ(rec.at(c, 2).fontcolor, vcl::clHighlightText) << c;
        EXPECT_EQ(rec.at(c, 2).color, c == 1 ? vcl::clHighlight : grid_colors[5]) << c;
    }
    EXPECT_EQ(rec.at(2, 2).state, unsigned(cs_selected));   // only the current cell is focused
    EXPECT_EQ(rec.at(1, 1).state, 0u);

    // Focus elsewhere: nothing is selected, unless xoShowNoFocus.
    auto* other = new QLineEdit(&w.form);
    other->setGeometry(0, 310, 50, 20);
    other->show();
    other->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(g.hasFocus());
    g.setoptions(g.Options() & ~xo(xoHighlightRow));
    rec.paint();
    EXPECT_EQ(rec.at(1, 2).state, 0u);
    EXPECT_EQ(rec.at(1, 2).color, g.Color());
    g.setoptions(g.Options() | xo(xoShowNoFocus));
    rec.paint();
    EXPECT_EQ(rec.at(1, 2).state, unsigned(cs_selected));
    EXPECT_EQ(rec.at(1, 2).color, grid_colors[6]);
    EXPECT_EQ(rec.at(1, 2).fontcolor, vcl::clHighlightText);
}

TEST(GridPaint, MarkerImagesByStyleAndRecordState) {
    auto t = make_table(4);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    cell_recorder rec(g);

    // A changed current record shows the edit mark.
    t->get_item(0)->modified = true;
    rec.paint();
    EXPECT_EQ(rec.at(0, 1).image, gi_edit);
    t->get_item(0)->modified = false;

    // Check marks, never the arrow.
    g.setviewstyle(vsCheck);
    t->get_item(2)->checked = true;
    rec.paint();
    EXPECT_EQ(rec.at(0, 1).image, gi_nocheck);
    EXPECT_EQ(rec.at(0, 3).image, gi_check);
    EXPECT_EQ(rec.at(0, 4).image, gi_nocheck);

    // Radio marks: the current record is the checked one.
    g.setviewstyle(vsRadio);
    g.movecell(-1, g.recordrow(3));
    rec.paint();
    EXPECT_EQ(rec.at(0, 4).image, gi_radiocheck);
    EXPECT_EQ(rec.at(0, 1).image, gi_radionocheck);
    EXPECT_EQ(rec.at(0, 3).image, gi_radionocheck);

    // No marker column at all.
    g.setviewstyle(vsNone);
    EXPECT_EQ(g.ColWidth(0), -1);
    rec.paint();
    EXPECT_FALSE(rec.has(0, 1));
    EXPECT_EQ(g.CellRect(1, 1).left, 0);
}

TEST(GridPaint, EmptyGridShowsNoArrow) {
    auto t = make_table(0);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    cell_recorder rec(g);
    rec.paint();
    EXPECT_EQ(rec.at(0, 1).image, -1);
    EXPECT_EQ(rec.at(1, 1).display, "");
    EXPECT_EQ(rec.at(1, 1).record, nullptr);
}

// The current cell of the blank row of an empty grid is not painted
// selected: nothing there looks like a record.
TEST(GridPaint, TheBlankRowOfAnEmptyGridIsNotSelected) {
    auto t = make_table(0);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    w.show_and_focus();
    g.setoptions(g.Options() | xo(xoHighlightRow));
    cell_recorder rec(g);
    const QImage img = rec.paint();
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(rec.at(c, 1).state & cs_selected, 0u) << c;
        EXPECT_EQ(rec.at(c, 1).color, g.Color()) << c;
    }
    const vcl::Rect r = rec.at(1, 1).rect;
    EXPECT_EQ(img.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2), vcl::to_qcolor(g.Color()));
}

// A number wider than its column keeps its leading digits and ends in an
// ellipsis; the cell's left edge stays clear (it used to show the number's
// tail, "50 000.00" as "0 000.00").
TEST(GridPaint, ANumberWiderThanItsColumnIsElidedNotCutAtTheLeft) {
    auto t = make_table(2);
    t->get_item(0)->setfloat(2, 50000.0);
    t->get_item(0)->acceptchanges();
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.Columns().findfield("price")->setWidth(g.text_width("50 000.00") - 12);
    g.movecell(2, 2);   // the price cell of record 0 is not the current one
    cell_recorder rec(g);
    const QImage img = rec.paint();
    const t_cellinfo& price = rec.at(3, 1);
    ASSERT_EQ(price.display, "50 000.00");
    const vcl::Rect r = price.rect;
    auto ink = [&](int x0, int x1) {
        for (int y = r.top + 1; y < r.bottom - 1; ++y)
            for (int x = x0; x < x1; ++x)
                if (img.pixelColor(x, y).lightness() < 110) return true;
        return false;
    };
    EXPECT_TRUE(ink(r.left + 2, r.right - 2));
    // The text ends in "…" (dots on the base line), not in the "0" of
    // ".00": the upper half of its last pixels stays clear.
    const int top = r.top + price.texty, ascent = QFontMetrics(g.font()).ascent();
    bool upper = false;
    for (int y = top + ascent / 4; y < top + ascent / 2 + 1; ++y)
        for (int x = r.right - 7; x < r.right - 2; ++x)
            if (img.pixelColor(x, y).lightness() < 110) upper = true;
    EXPECT_FALSE(upper) << "the number is cut, not elided";
    // Every value that fits is drawn whole, where it was.
    EXPECT_EQ(rec.at(3, 2).textx, rec.at(3, 2).rect.width() - g.text_width(QString::fromStdString(rec.at(3, 2).display)) - 2);
}

TEST(GridPaint, BookmarkWinsAndPaintsItsPicture) {
    auto t = make_table(4);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.setbookmark(3, g.currecord());
    g.setbookmark(7, t->get_item(2));
    cell_recorder rec(g);
    const QImage img = rec.paint();
    const t_cellinfo& m = rec.at(0, 1);
    EXPECT_EQ(m.image, gi_bookmark + 3);   // not the arrow
    EXPECT_EQ(rec.at(0, 3).image, gi_bookmark + 7);
    EXPECT_EQ(g.bookmarkof(t->get_item(2)), 7);

    // The marker pixels are the picture drawn alone over the fixed colour.
    QImage alone(16, 16, QImage::Format_RGB32);
    alone.fill(vcl::to_qcolor(g.FixedColor()));
    {
        vcl::Canvas c(&alone);
        grid_images().draw(c, 0, 0, gi_bookmark + 3);
    }
    bool same = true;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (img.pixel(m.imagex + x, m.imagey + y) != alone.pixel(x, y)) same = false;
    EXPECT_TRUE(same);
    if (!same) gridtest::keep_picture(img, "bookmark_marker");
    // The pictures of different digits differ.
    EXPECT_NE(grid_images().image(gi_bookmark + 3), grid_images().image(gi_bookmark + 4));
    EXPECT_NE(grid_images().image(gi_bookmark + 10), grid_images().image(gi_bookmark + 4));

    // A slot whose record does not carry the grid's mark is a stranger: not
    // shown, and dropped at the next rebuild.
    t->get_item(3)->marked = false;
    g.bookmarks[5] = t->get_item(3);
    rec.paint();
    EXPECT_EQ(rec.at(0, 4).image, -1);
    g.datachanged();
    EXPECT_EQ(g.bookmarks[5], nullptr);
    EXPECT_EQ(g.bookmarks[7], t->get_item(2));
}

TEST(GridPaint, SortMarksInTitles) {
    auto t = make_table(4);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    cell_recorder rec(g);
    g.sortby("name");
    rec.paint();
    const t_cellinfo& asc = rec.at(2, 0);
    EXPECT_EQ(asc.image, gi_sortasc);
    EXPECT_EQ(asc.imagex, asc.rect.right - 16 - 4);
    EXPECT_EQ(asc.imagey, (asc.rect.top + asc.rect.bottom - 16) / 2 - (vcl::themes_active() ? 1 : 0));
    EXPECT_EQ(rec.at(1, 0).image, -1);
    g.sortby("name-,id");
    rec.paint();
    EXPECT_EQ(rec.at(2, 0).image, gi_sortdesc);
    EXPECT_EQ(rec.at(1, 0).image, gi_sortasc);
    // While a sort runs.
    g.Columns().getitem(1)->flags |= 1;
    rec.paint();
    EXPECT_EQ(rec.at(2, 0).image, gi_sorting);
    g.Columns().getitem(1)->flags = 0;
    // A title too narrow for the mark shows none.
    g.Columns().getitem(0)->setWidth(26);
    rec.paint();
    EXPECT_EQ(rec.at(1, 0).image, -1);
    g.Columns().getitem(0)->setWidth(27);
    rec.paint();
    EXPECT_EQ(rec.at(1, 0).image, gi_sortasc);
}

TEST(GridPaint, TitleOfAMissingFieldIsRed) {
    auto t = make_table(2);
    grid_window w;
    t_grid& g = *w.grid;
    g.Columns().add("gone", "Пропало", 90);
    g.Columns().add("name", "Имя", 90);
    g.settable(t.get());
    cell_recorder rec(g);
    const QImage img = rec.paint();
    EXPECT_EQ(rec.at(1, 0).fontcolor, grid_colors[0]);
    EXPECT_EQ(rec.at(2, 0).fontcolor, vcl::clWindowText);
    EXPECT_TRUE(has_red(img, rec.at(1, 0).rect));
    // Not without rows.
    auto empty = make_table(0);
    g.settable(empty.get());
    rec.paint();
    EXPECT_EQ(rec.at(1, 0).fontcolor, vcl::clWindowText);
}

TEST(GridPaint, LinkCellAndHandlersChanges) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.linkcell = QPoint(2, 2);
    cell_recorder rec(g);
    rec.paint();
    EXPECT_EQ(rec.at(2, 2).fontcolor, vcl::tcolor(0x008000));
    EXPECT_EQ(rec.at(2, 2).fontstyle, unsigned(vcl::fsUnderline));
    g.linkcell = QPoint(-1, -1);

    // A handler colours a row: what it leaves is what is drawn.
    g.OnDrawCell = [&](t_grid& s) {
        if (s.cellinfo.record == t->get_item(2) && !(s.cellinfo.state & cs_fixed)) s.cellinfo.color = mark_green;
        rec.cells[{s.cellinfo.col, s.cellinfo.row}] = s.cellinfo;
    };
    const QImage img = rec.paint();
    const vcl::Rect r = g.CellRect(2, 3);
    EXPECT_EQ(img.pixelColor(r.right - 2, r.top + 1), vcl::to_qcolor(mark_green));
    EXPECT_EQ(mark_green, grid_colors[1]);
    EXPECT_EQ(mark_khaki, vcl::tcolor(0xA6D0D0));

    // An exception in a handler empties the raw text and the cell is still
    // drawn; the rest of the grid paints.
    g.OnDrawCell = [&](t_grid& s) {
        if (s.cellinfo.col == 2 && s.cellinfo.row == 1) {
            s.cellinfo.color = mark_red;
            throw std::runtime_error("handler failure");
        }
    };
    std::string last_text = "unset";
    g.OnDrawingCell = [&](t_grid& s, bool&) {
        if (s.cellinfo.col == 2 && s.cellinfo.row == 1) last_text = s.cellinfo.text;
    };
    const QImage img2 = g.viewport()->grab().toImage();
    EXPECT_EQ(last_text, "");
    const vcl::Rect r2 = g.CellRect(2, 1);
    EXPECT_EQ(img2.pixelColor(r2.right - 2, r2.top + 1), vcl::to_qcolor(mark_red));
}

TEST(GridPaint, GradientCells) {
    auto t = make_table(2);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    g.setoptions(g.Options() | xo(xoGradientCells));
    std::map<std::pair<int, int>, t_cellinfo> drawn;
    g.OnDrawCell = [&](t_grid& s) {
        if (s.cellinfo.row == 2 && !(s.cellinfo.state & cs_fixed)) s.cellinfo.color = mark_orange;
    };
    g.OnDrawingCell = [&](t_grid& s, bool&) { drawn[{s.cellinfo.col, s.cellinfo.row}] = s.cellinfo; };
    g.viewport()->grab();
    const t_cellinfo& left = drawn.at({2, 2});
    EXPECT_TRUE(left.gradient);
    EXPECT_EQ(left.gradfrom, mark_orange);
    EXPECT_EQ(left.gradto, g.Color());
    const t_cellinfo& right = drawn.at({1, 2});
    EXPECT_EQ(right.gradfrom, g.Color());
    EXPECT_EQ(right.gradto, mark_orange);
    // Not for the selected cell nor for titles.
    EXPECT_FALSE(drawn.at({1, 1}).gradient);
    EXPECT_FALSE(drawn.at({1, 0}).gradient);
}

TEST(GridPaint, PicturesImagesAndMeasuring) {
    auto t = make_table(2);
    t->get_item(1)->settext(1, "a name far too long for a column of ninety pixels");
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.settable(t.get());
    QImage picture(10, 8, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixelColor(5, 4, Qt::black);

    QImage surface(300, 100, QImage::Format_RGB32);
    vcl::Canvas canvas(&surface);
    const vcl::Rect cell{10, 10, 100, 10 + g.DefaultRowHeight()};

    // A picture without a rectangle goes to the middle of the area left of
    // the text.
    g.OnDrawCell = [&](t_grid& s) {
        s.cellinfo.picture = &picture;
        s.cellinfo.textx = 30;
    };
    g.paintcell(canvas, 2, 1, cell, 0);
    EXPECT_TRUE(g.cellinfo.buffered);
    const int h = cell.height();
    EXPECT_EQ(g.cellinfo.picrect, (vcl::Rect{10 + 10, 10 + (h - 8) / 2, 10 + 20, 10 + (h - 8) / 2 + 8}));

    // An image without a position: centred, or at the right for sort marks.
    g.OnDrawCell = [&](t_grid& s) { s.cellinfo.image = gi_filter; };
    g.paintcell(canvas, 2, 1, cell, 0);
    EXPECT_EQ(g.cellinfo.imagex, (10 + 100 - 16) / 2);
    EXPECT_EQ(g.cellinfo.imagey, (cell.top + cell.bottom - 16) / 2);
    g.OnDrawCell = [&](t_grid& s) { s.cellinfo.image = gi_sortasc; };
    g.paintcell(canvas, 2, 1, cell, 0);
    EXPECT_EQ(g.cellinfo.imagex, 100 - 16 - 4);
    g.OnDrawCell = nullptr;

    // Measuring grows the rectangle to the text and never narrows it.
    g.paintcell(canvas, 2, 2, cell, pm_measure);
    const int needed = 10 + g.text_width("a name far too long for a column of ninety pixels") + 2;
    EXPECT_EQ(g.cellinfo.rect.right, needed);
    g.paintcell(canvas, 1, 1, cell, pm_measure);
    EXPECT_EQ(g.cellinfo.rect.right, 100);
    // A handler may skip the default measuring.
    g.OnMeasuringCell = [](t_grid&, bool& accept) { accept = false; };
    g.paintcell(canvas, 2, 2, cell, pm_measure);
    EXPECT_EQ(g.cellinfo.rect.right, 100);
}

TEST(GridPaint, MultiLineCellsAndClassicLook) {
    auto t = make_table(2);
    grid_window w;
    t_grid& g = *w.grid;
    columns(g);
    g.Columns().findfield("name")->setMultiLine(true);
    g.settable(t.get());
    cell_recorder rec(g);
    rec.paint();
    EXPECT_TRUE(rec.at(2, 1).multiline);
    EXPECT_FALSE(rec.at(1, 1).multiline);

    // Without themes: no text shift in fixed cells, check boxes by the
    // program's own glyph.
    vcl::set_themes_active(false);
    g.setviewstyle(vsCheck);
    t->get_item(0)->checked = true;
    const QImage img = rec.paint();
    vcl::set_themes_active(true);
    EXPECT_EQ(rec.at(2, 0).texty, (g.DefaultRowHeight() - g.text_height()) / 2 + 1);
    EXPECT_EQ(rec.at(0, 1).image, gi_check);
    // The checked box has dark pixels of its tick, the unchecked one none
    // inside its box.
    auto dark = [&](const vcl::Rect& r) {
        int n = 0;
        for (int y = r.top + 4; y < r.bottom - 4; ++y)
            for (int x = r.left + 4; x < r.right - 4; ++x)
                if (QColor(img.pixel(x, y)).lightness() < 80) ++n;
        return n;
    };
    EXPECT_GT(dark(g.CellRect(0, 1)), 0);
    EXPECT_EQ(dark(g.CellRect(0, 2)), 0);
}
