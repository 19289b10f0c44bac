// The grid base: cell geometry with fixed and hidden columns, cell-based
// scrolling that does not depend on the row count, and the in-place editor
// host.
#include <QScrollBar>
#include <QTest>

#include <map>

#include "grid_fixture.h"
#include "core/base/errors.h"
#include "ui/grid/custom_grid.h"

using namespace tb;

namespace {

// A grid whose cells hold texts in a map.
class text_grid : public CustomGrid {
public:
    explicit text_grid(QWidget* parent) : CustomGrid(parent) {}
    std::map<std::pair<int, int>, QString> texts;
    std::vector<std::pair<int, int>> moves;

protected:
    QString GetEditText(int c, int r) override { return texts[{c, r}]; }
    void SetEditText(int c, int r, const QString& t) override { texts[{c, r}] = t; }
    bool SelectCell(int c, int r) override {
        moves.emplace_back(c, r);
        return true;
    }
};

struct base_window {
    base_window() {
        form.resize(300, 200);
        grid = new text_grid(&form);
        grid->setGeometry(0, 0, 300, 200);
        grid->setDefaultRowHeight(20);
        grid->setDefaultColWidth(50);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        grid->setFocus();
    }
    vcl::Form form;
    text_grid* grid;
};

}  // namespace

TEST(GridBase, GeometryWithFixedAndHiddenColumns) {
    base_window w;
    CustomGrid& g = *w.grid;
    g.setColCount(6);
    g.setRowCount(10);
    g.setColWidth(0, -1);   // hidden: no room, no line
    EXPECT_EQ(g.CellRect(1, 0), (vcl::Rect{0, 0, 50, 20}));
    EXPECT_EQ(g.CellRect(2, 1), (vcl::Rect{51, 21, 101, 41}));
    int c, r;
    g.MouseToCell(75, 30, c, r);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 1);
    g.MouseToCell(50, 20, c, r);   // the grid line belongs to the cell before it
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 0);
    g.setColWidth(0, 16);
    EXPECT_EQ(g.CellRect(1, 0).left, 17);
    // Cells outside the grid have no rectangle.
    EXPECT_TRUE(g.CellRect(9, 1).empty());
    EXPECT_TRUE(g.CellRect(1, 10).empty());
    EXPECT_THROW(g.setRow(10), e_error);
    EXPECT_THROW(g.setRowCount(1), e_error);   // not more rows than fixed ones
}

TEST(GridBase, ScrollingByCells) {
    base_window w;
    CustomGrid& g = *w.grid;
    g.setColCount(10);
    g.setRowCount(1000001);
    const int page = g.VisibleRowCount();
    EXPECT_GT(page, 3);
    QScrollBar* v = g.verticalScrollBar();
    EXPECT_EQ(v->maximum(), 1000001 - page - 1);
    EXPECT_EQ(v->pageStep(), page);
    // The scroll bar counts rows; the fixed row stays on top.
    v->setValue(500000);
    EXPECT_EQ(g.TopRow(), 500001);
    EXPECT_EQ(g.CellRect(1, 0).top, 0);
    EXPECT_EQ(g.CellRect(1, 500001).top, 21);
    EXPECT_TRUE(g.CellRect(1, 500000).empty());
    // The horizontal one counts columns.
    QScrollBar* h = g.horizontalScrollBar();
    h->setValue(2);
    EXPECT_EQ(g.LeftCol(), 3);
    EXPECT_EQ(g.CellRect(3, 0).left, g.ColWidth(0) + 1);
    // Moving the cursor brings its cell into view.
    g.FocusCell(1, 999999);
    EXPECT_EQ(g.LeftCol(), 1);
    EXPECT_LE(g.TopRow(), 999999);
    EXPECT_GT(g.TopRow() + g.VisibleRowCount(), 999999);
    // Shrinking the grid pulls the cursor and the view in.
    g.setRowCount(50);
    EXPECT_EQ(g.Row(), 49);
    EXPECT_LE(g.TopRow(), 50 - page);
}

TEST(GridBase, EditorHost) {
    base_window w;
    text_grid& g = *w.grid;
    g.setOptions(g.Options() | goEditing);
    g.texts[{2, 1}] = "old";
    g.FocusCell(2, 1);

    // Typing opens the editor with the character.
    QTest::keyClicks(&g, "x");
    ASSERT_TRUE(g.EditorMode());
    ASSERT_NE(g.InplaceEditor(), nullptr);
    EXPECT_TRUE(g.InplaceEditor()->isVisible());
    EXPECT_EQ(g.InplaceEditor()->geometry(), g.CellRect(2, 1).qrect());
    EXPECT_EQ(g.InplaceEditor()->text(), "x");
    QTest::keyClicks(g.InplaceEditor(), "yz");
    EXPECT_EQ((g.texts[{2, 1}]), "xyz");
    // Enter closes it.
    QTest::keyClick(g.InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(g.EditorMode());
    EXPECT_FALSE(g.InplaceEditor()->isVisible());
    EXPECT_TRUE(g.hasFocus());

    // F2 opens it on the stored text; Down leaves the cell.
    QTest::keyClick(&g, Qt::Key_F2);
    EXPECT_EQ(g.InplaceEditor()->text(), "xyz");
    QTest::keyClick(g.InplaceEditor(), Qt::Key_Down);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_FALSE(g.InplaceEditor()->isVisible());

    // Without goEditing typing opens nothing.
    g.setOptions(g.Options() & ~goEditing);
    QTest::keyClicks(&g, "q");
    EXPECT_FALSE(g.EditorMode());
}
