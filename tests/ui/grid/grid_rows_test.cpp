// The grid over a table: its row list, the current record, moving, finding,
// locating, sorting by a title double click, keeping the position across a
// reload, check and radio marks, and the debounced row-change event.
#include <QTest>

#include "core/base/errors.h"
#include "grid_fixture.h"
#include "ui/vcl/application.h"
#include "ui/vcl/message_event.h"

using namespace tb;
using gridtest::grid_window;
using gridtest::make_table;

namespace {

std::vector<std::string> names_of(const t_grid& g) {
    std::vector<std::string> out;
    for (int i = 0; i < g.rowcount(); ++i) out.push_back(g.getrecord(i)->gettext(1));
    return out;
}

}  // namespace

TEST(GridRows, RowListFollowsVisibleFlagFilterAndOption) {
    auto t = make_table(5);
    t->get_item(1)->visible = false;
    grid_window w;
    t_grid& g = *w.grid;
    int changes = 0;
    g.OnDataChange = [&](t_grid&) { ++changes; };
    std::vector<std::string> asked;
    g.OnFiltered = [&](t_grid&, TMemoRecdX* r, bool& accept) {
        asked.push_back(r->gettext(1));
        accept = r->gettext(1) != "name3";
    };
    g.settable(t.get());

    // The invisible record is never offered to the filter event.
    EXPECT_EQ(asked, (std::vector<std::string>{"name0", "name2", "name3", "name4"}));
    EXPECT_EQ(names_of(g), (std::vector<std::string>{"name0", "name2", "name4"}));
    EXPECT_EQ(g.rowcount(), 3);
    EXPECT_EQ(g.RowCount(), 4);   // the title row and three rows
    EXPECT_EQ(g.ColCount(), 5);   // the marker column and four autocolumns
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.currecord(), t->get_item(0));
    EXPECT_EQ(g.currentindex(), 0);
    EXPECT_EQ(g.curvalue("name"), "name0");
    // The grid holds references, not copies.
    EXPECT_EQ(g.getrecord(1), t->get_item(2));
    EXPECT_EQ(g.recordindex(t->get_item(4)), 2);
    EXPECT_EQ(g.recordindex(t->get_item(1)), -1);
    EXPECT_THROW(g.getrecord(3), e_error);

    g.OnFiltered = nullptr;
    g.setoptions(g.Options() | xo(xoShowInvisibleRecords));
    g.datachanged();
    EXPECT_EQ(g.rowcount(), 5);
    EXPECT_EQ(changes, 2);

    // Records added to the table show after datachanged only.
    t->append()->settext(1, "late");
    EXPECT_EQ(g.rowcount(), 5);
    g.datachanged();
    EXPECT_EQ(g.rowcount(), 6);
    EXPECT_EQ(g.getrecord(5)->gettext(1), "late");
}

TEST(GridRows, EmptyAndUnboundGrids) {
    grid_window w;
    t_grid& g = *w.grid;
    int changes = 0;
    g.OnDataChange = [&](t_grid&) { ++changes; };
    // Unbinding a grid without a table does nothing at all.
    g.settable(nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(g.rowcount(), 0);
    EXPECT_EQ(g.getrecord(0), nullptr);

    auto t = make_table(0);
    g.settable(t.get());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.RowCount(), 2);   // the title row and one empty row
    EXPECT_EQ(g.currecord(), nullptr);
    EXPECT_EQ(g.currentindex(), -1);
    EXPECT_EQ(g.curvalue("name"), "");
    EXPECT_DOUBLE_EQ(g.sumfield("price"), 0);
    EXPECT_FALSE(g.isdatacell(1, 1));

    auto full = make_table(3);
    g.settable(full.get());
    EXPECT_EQ(g.rowcount(), 3);
    g.settable(nullptr);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(g.rowcount(), 0);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.currecord(), nullptr);
}

TEST(GridRows, CellClassesAndArithmetic) {
    auto t = make_table(2);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    struct row_case {
        int col, row;
        bool fixed, scroll, marker, title, data, check;
    };
    g.setviewstyle(vsCheck);
    const row_case cases[] = {
        {0, 0, true, false, false, false, false, false},  //
        {1, 0, true, false, false, true, false, false},   //
        {4, 0, true, false, false, true, false, false},   //
        {5, 0, true, false, false, false, false, false},  // beyond the items
        {0, 1, true, false, true, false, false, true},    //
        {0, 3, true, false, true, false, false, true},    // one past the rows counts as a check cell
        {0, 4, true, false, true, false, false, false},   //
        {1, 1, false, true, false, false, true, false},   //
        {2, 2, false, true, false, false, true, false},   //
        {2, 3, false, true, false, false, false, false},  //
    };
    for (const row_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(g.isfixedcell(c.col, c.row), c.fixed);
        EXPECT_EQ(g.isscrollcell(c.col, c.row), c.scroll);
        EXPECT_EQ(g.ismarkercell(c.col, c.row), c.marker);
        EXPECT_EQ(g.istitlecell(c.col, c.row), c.title);
        EXPECT_EQ(g.isdatacell(c.col, c.row), c.data);
        EXPECT_EQ(g.ischeckcell(c.col, c.row), c.check);
    }
    EXPECT_EQ(g.rowindex(3), 2);
    EXPECT_EQ(g.recordrow(0), 1);
    EXPECT_EQ(g.itemindex(1), 0);
    EXPECT_EQ(g.itemcol(3), 4);
}

TEST(GridRows, MovingFindingAndLocating) {
    auto t = make_table(50);
    grid_window w(400, 200);
    t_grid& g = *w.grid;
    g.settable(t.get());

    g.golast();
    EXPECT_EQ(g.currecord(), t->get_item(49));
    EXPECT_EQ(g.Row(), 50);
    // The last row is in view.
    EXPECT_FALSE(g.CellRect(1, 50).empty());
    g.gofirst();
    EXPECT_EQ(g.currentindex(), 0);
    EXPECT_EQ(g.TopRow(), 1);

    // Moving to a record scrolls it to the middle of the view.
    g.selectcell(g.Columns().findfield("price"), t->get_item(30));
    EXPECT_EQ(g.currentindex(), 30);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_GT(g.Row(), g.TopRow());
    EXPECT_LT(g.Row(), g.TopRow() + g.VisibleRowCount());
    // A record that is not shown keeps the row; a fixed column keeps the column.
    TMemoRecdX stranger(t.get());
    g.selectcell(nullptr, &stranger);
    EXPECT_EQ(g.currentindex(), 30);
    g.movecell(0, -1);
    EXPECT_EQ(g.Col(), 3);

    // Finding: OnFind is asked for each index in turn.
    std::vector<int> asked;
    g.OnFind = [&](t_grid&, int i, bool& found) {
        asked.push_back(i);
        found = i % 10 == 7;
    };
    EXPECT_TRUE(g.findnext());
    EXPECT_EQ(g.currentindex(), 37);
    EXPECT_EQ(asked, (std::vector<int>{31, 32, 33, 34, 35, 36, 37}));
    EXPECT_TRUE(g.findprior());
    EXPECT_EQ(g.currentindex(), 27);
    EXPECT_TRUE(g.findfirst());
    EXPECT_EQ(g.currentindex(), 7);
    EXPECT_TRUE(g.findlast());
    EXPECT_EQ(g.currentindex(), 47);
    g.golast();
    EXPECT_FALSE(g.findnext());   // on the last row: nothing to try, no move
    EXPECT_EQ(g.currentindex(), 49);

    // Locating by field values.
    g.locate({"name", "id"}, {"name12", "13"});
    EXPECT_EQ(g.currentindex(), 12);
    g.locate({"name"}, {"nobody"});
    EXPECT_EQ(g.currentindex(), 12);
    try {
        g.locate({"name", "id"}, {"name12"});
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Несовпадение количества полей и значений метод \"t_grid.locate\"");
    }
    EXPECT_EQ(g.currentindex(), 12);

    EXPECT_DOUBLE_EQ(g.sumfield("price"), 1.5 * 50 * 51 / 2);
}

TEST(GridRows, TitleDoubleClickSortsAndKeepsTheRecord) {
    auto t = make_table(6);
    // Names out of order: name5 .. name0 would sort back.
    for (int i = 0; i < 6; ++i) t->get_item(i)->settext(1, std::string(1, char('f' - i)));
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    TMemoRecdX* current = t->get_item(1);   // "e"
    g.selectcell(nullptr, current);
    int rowchanges = 0;
    g.OnRowChange = [&](t_grid&) { ++rowchanges; };

    const QPoint name_title = gridtest::cell_centre(g, 2, 0);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, name_title);
    EXPECT_EQ(t->getorder(), "name");
    EXPECT_EQ(names_of(g), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    EXPECT_EQ(g.currecord(), current);   // followed to its new row
    EXPECT_EQ(g.currentindex(), 4);

    // The next double click sorts the other way.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, name_title);
    EXPECT_EQ(t->getorder(), "name-");
    EXPECT_EQ(names_of(g), (std::vector<std::string>{"f", "e", "d", "c", "b", "a"}));
    EXPECT_EQ(g.currecord(), current);

    // With Shift a further key is added, and inverted on the next one.
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, gridtest::cell_centre(g, 1, 0));
    EXPECT_EQ(t->getorder(), "name-,id");
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, gridtest::cell_centre(g, 1, 0));
    EXPECT_EQ(t->getorder(), "name-,id-");
    QTest::qWait(20);
    EXPECT_GE(rowchanges, 1);

    // A column without TitleClick does not sort.
    g.Columns().getitem(2)->setTitleClick(false);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, gridtest::cell_centre(g, 3, 0));
    EXPECT_EQ(t->getorder(), "name-,id-");
    g.Columns().getitem(2)->setTitleClick(true);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, gridtest::cell_centre(g, 3, 0));
    EXPECT_EQ(t->getorder(), "price");
    // A single click on a title sorts nothing and keeps the current row.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, name_title);
    EXPECT_EQ(t->getorder(), "price");
    EXPECT_EQ(g.currecord(), current);
}

TEST(GridRows, PositionKeptAcrossRefresh) {
    auto t = make_table(20);
    grid_window w(400, 150);
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.movecell(2, g.recordrow(12));
    TMemoRecdX* saved = g.currecord();

    // A sort follows the saved record.
    g.sortby("price-");
    EXPECT_EQ(g.currecord(), saved);
    EXPECT_EQ(g.currentindex(), 7);
    EXPECT_EQ(g.Col(), 2);

    // A reload with new record objects keeps the row number.
    g.savepos();
    const int row = g.Row();
    t->clear();
    for (int i = 0; i < 20; ++i) {
        TMemoRecdX* r = t->append();
        r->setint(0, 100 + i);
        r->acceptchanges();
    }
    g.datachanged();
    g.restorepos();
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.currecord()->getint(0), 100 + g.currentindex());

    // Fewer records than the saved row: clamped to the last.
    g.movecell(-1, g.recordrow(15));
    g.savepos();
    t->clear();
    for (int i = 0; i < 4; ++i) t->append();
    g.datachanged();
    g.restorepos();
    EXPECT_EQ(g.currentindex(), 3);
}

TEST(GridRows, SavedRecordIsNeverAStranger) {
    // A record made after the save, even at the memory of the saved one,
    // does not carry the mark and is not taken for it.
    auto t = make_table(10);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.movecell(-1, g.recordrow(6));
    g.savepos();
    EXPECT_TRUE(g.currecord()->marked);
    for (int i = 0; i < 10; ++i) t->get_item(i)->marked = false;   // as for fresh records
    t->exchange(6, 2);
    g.datachanged();
    g.restorepos();
    EXPECT_EQ(g.currentindex(), 6);   // the row, not the record now at index 2
}

TEST(GridRows, CheckAndRadioMarks) {
    auto t = make_table(4);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    std::vector<TMemoRecdX*> reported;
    g.OnCheckRecord = [&](t_grid&, TMemoRecdX* r) { reported.push_back(r); };

    g.setviewstyle(vsCheck);
    g.togglecheck(2);
    EXPECT_TRUE(t->get_item(2)->checked);
    g.togglecheck(2);
    EXPECT_FALSE(t->get_item(2)->checked);
    EXPECT_EQ(reported, (std::vector<TMemoRecdX*>{t->get_item(2), t->get_item(2)}));
    // A click on a check cell toggles that row.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, gridtest::cell_centre(g, 0, 4));
    EXPECT_TRUE(t->get_item(3)->checked);
    reported.clear();
    g.checkall(true);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(t->get_item(i)->checked);
    EXPECT_EQ(reported, (std::vector<TMemoRecdX*>{nullptr}));

    // Radio: the current record is the one checked, only changes report.
    reported.clear();
    g.setviewstyle(vsRadio);
    g.movecell(-1, g.recordrow(1));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t->get_item(i)->checked, i == 1) << i;
    EXPECT_EQ(reported.size(), 3u);   // records 0, 2 and 3 were unchecked
    reported.clear();
    g.movecell(-1, g.recordrow(3));
    EXPECT_EQ(reported, (std::vector<TMemoRecdX*>{t->get_item(1), t->get_item(3)}));
    g.checkall(false);   // only for check marks
    EXPECT_TRUE(t->get_item(3)->checked);
}

TEST(GridRows, ClicksOnTheEmptyRowChangeNothing) {
    auto t = make_table(0);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.setviewstyle(vsCheck);
    int reports = 0;
    g.OnCheckRecord = [&](t_grid&, TMemoRecdX*) { ++reports; };
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, gridtest::cell_centre(g, 0, 1));
    g.togglecheck(0);
    EXPECT_EQ(reports, 0);
}

TEST(GridRows, OneRowChangeAfterABurstOfMoves) {
    auto t = make_table(30);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    int changes = 0;
    int index_at_change = -1;
    g.OnRowChange = [&](t_grid& s) {
        ++changes;
        index_at_change = s.currentindex();
    };
    g.RowInterval = 500;
    for (int i = 1; i <= 10; ++i) g.movecell(-1, g.recordrow(i));
    EXPECT_EQ(changes, 0);   // never synchronous
    QTest::qWait(600);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(index_at_change, 10);

    // With RowInterval 0 it still comes later, from the timer.
    g.RowInterval = 0;
    g.movecell(-1, g.recordrow(20));
    EXPECT_EQ(changes, 1);
    QTest::qWait(20);
    EXPECT_EQ(changes, 2);

    // On a hidden grid every move reports at once.
    w.form.hide();
    changes = 0;
    for (int i = 1; i <= 5; ++i) g.movecell(-1, g.recordrow(i));
    EXPECT_EQ(changes, 5);
}

TEST(GridRows, DestroyedGridFiresNoPendingRowChange) {
    auto t = make_table(5);
    int changes = 0;
    {
        grid_window w;
        w.grid->settable(t.get());
        w.grid->RowInterval = 50;
        w.grid->OnRowChange = [&](t_grid&) { ++changes; };
        w.grid->movecell(-1, 3);
    }
    QTest::qWait(100);
    EXPECT_EQ(changes, 0);
}

TEST(GridRows, HiddenTitleAndSwitchMessages) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.setoptions(g.Options() | xo(xoHideTitle));
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.recordrow(0), 0);
    EXPECT_EQ(g.currecord(), t->get_item(0));
    g.setoptions(g.Options() & ~xo(xoHideTitle));
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.RowCount(), 4);

    // Unbound, the title still shows with at least two rows.
    grid_window w2;
    w2.grid->setoptions(w2.grid->Options() | xo(xoHideTitle));
    EXPECT_EQ(w2.grid->RowCount(), 1);
    w2.grid->setoptions(w2.grid->Options() & ~xo(xoHideTitle));
    EXPECT_EQ(w2.grid->RowCount(), 2);
    EXPECT_EQ(w2.grid->FixedRows(), 1);

    vcl::send_message(&g, vcl::msg_grid_link, 0, 1);
    EXPECT_TRUE(g.has(xoLinking));
    vcl::send_message(&g, vcl::msg_grid_link, 0, 7);
    EXPECT_TRUE(g.has(xoLinking));
    vcl::send_message(&g, vcl::msg_grid_link, 0, 0);
    EXPECT_FALSE(g.has(xoLinking));
    vcl::send_message(&g, vcl::msg_grid_hint, 0, 0);
    EXPECT_FALSE(g.ShowHint);
    vcl::send_message(&g, vcl::msg_grid_hint, 0, 1);
    EXPECT_TRUE(g.ShowHint);
}

TEST(GridRows, KeysAndWheelMoveTheCursor) {
    auto t = make_table(100);
    grid_window w(400, 200);
    t_grid& g = *w.grid;
    g.settable(t.get());
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(g.currentindex(), 2);
    const int page = g.VisibleRowCount();
    QTest::keyClick(&g, Qt::Key_PageDown);
    EXPECT_EQ(g.currentindex(), 2 + page);
    const int col = g.Col();
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);   // the last row, same column
    EXPECT_EQ(g.currentindex(), 99);
    EXPECT_EQ(g.Col(), col);
    EXPECT_FALSE(g.CellRect(col, g.Row()).empty());
    QTest::keyClick(&g, Qt::Key_Home);
    EXPECT_EQ(g.Col(), 1);
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.currentindex(), 0);
    EXPECT_EQ(g.TopRow(), 1);
    QTest::keyClick(&g, Qt::Key_Up);   // stays on the first row
    EXPECT_EQ(g.currentindex(), 0);
}

TEST(GridRows, SelectionHandlerRefusesAndRaisesSafely) {
    auto t = make_table(5);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    std::vector<std::string> errors;
    auto previous = vcl::set_exception_handler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            errors.push_back(x.what());
        }
    });
    std::vector<TMemoRecdX*> offered;
    g.OnSelectCell = [&](t_grid&, TMemoRecdX* r, TMemoFieldX* f, bool& allow) {
        offered.push_back(r);
        if (r == t->get_item(2)) allow = false;
        if (r == t->get_item(3)) throw e_error("refused by the window");
        EXPECT_NE(f, nullptr);
    };
    g.movecell(-1, g.recordrow(1));
    EXPECT_EQ(g.currentindex(), 1);
    g.movecell(-1, g.recordrow(2));   // refused: the cursor stays
    EXPECT_EQ(g.currentindex(), 1);
    EXPECT_EQ(g.Row(), g.recordrow(1));
    // A raising handler: the error reaches the application's handler, the
    // cursor stays, and a click does the same without ending the process.
    g.movecell(-1, g.recordrow(3));
    EXPECT_EQ(g.currentindex(), 1);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, gridtest::cell_centre(g, 2, 4));
    EXPECT_EQ(g.currentindex(), 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"refused by the window", "refused by the window"}));
    EXPECT_EQ(offered, (std::vector<TMemoRecdX*>{t->get_item(1), t->get_item(2), t->get_item(3), t->get_item(3)}));
    vcl::set_exception_handler(previous);
}
