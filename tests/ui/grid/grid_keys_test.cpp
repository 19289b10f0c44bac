// The grid's keys and mouse beyond the base grid: first and last row,
// bookmarks, posting at the edges, Space and check marks, type-ahead with
// its time window, the right button, the wheel, links and the long-text
// hint.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QWheelEvent>

#include "core/tables/memo_table.h"
#include "grid_fixture.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/grid_longhint.h"
#include "ui/grid/grid_typeahead.h"
#include "ui/vcl/window_helpers.h"

using namespace tb;
using gridtest::cell_centre;
using gridtest::grid_window;
using gridtest::make_table;

namespace {

constexpr int c_id = 1, c_name = 2;

// Calls KeyDown as the base grid does, to see whether a key was consumed.
struct key_probe : TMemoGridX {
    using t_grid::KeyDown;
};

// Types characters as the keyboard gives them (Cyrillic as a Russian
// layout does).
void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void click(t_grid& g, Qt::MouseButton b, int col, int row) {
    QTest::mouseClick(g.viewport(), b, {}, cell_centre(g, col, row));
    QApplication::processEvents();
}

void wheel(t_grid& g, int delta) {
    const QPoint p = cell_centre(g, 1, 1);
    QWheelEvent e(p, g.viewport()->mapToGlobal(p), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &e);
}

// A test clock for the type-ahead window.
struct fake_clock {
    fake_clock() {
        previous = set_grid_tickclock([this] { return now; });
        grid_searchtext.clear();
        grid_searchtick = 0;
    }
    ~fake_clock() { set_grid_tickclock(previous); }
    std::int64_t now = 100000;
    t_tickclock previous;
};

// Names for the type-ahead: sorted, Cyrillic included.
std::unique_ptr<TMemoTableX> names_table() {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("id", ftIntg, 0);
    t->addfield("name", ftChar, 40);
    const char* names[] = {"Анна", "Борис", "Вера", "Виктор", "Владимир", "Галина", "Вадим"};
    int id = 0;
    for (const char* n : names) {
        TMemoRecdX* r = t->append();
        r->setint(0, ++id);
        r->settext(1, n);
    }
    t->sortby("name");
    return t;
}

}  // namespace

TEST(GridKeys, CtrlHomeAndCtrlEndGoToTheFirstAndLastRowKeepingTheColumn) {
    auto t = make_table(50);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.movecell(3, 10);
    QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(g.currentindex(), 49);
    EXPECT_EQ(g.Col(), 3);
    QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(g.currentindex(), 0);
    EXPECT_EQ(g.Col(), 3);
}

TEST(GridKeys, TenBookmarksSetMoveClearAndGo) {
    auto t = make_table(20);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    auto row_of = [&](int index) { return g.recordrow(index); };

    g.movecell(1, row_of(5));
    QTest::keyClick(&g, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.bookmarkof(t->get_item(5)), 3);
    g.movecell(1, row_of(8));
    QTest::keyClick(&g, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.bookmarkof(t->get_item(8)), 3);
    EXPECT_EQ(g.bookmarkof(t->get_item(5)), -1);
    QTest::keyClick(&g, Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.bookmarkof(t->get_item(8)), 4);
    EXPECT_EQ(g.bookmarks[3], nullptr);
    // Ctrl+digit goes to the bookmark from anywhere.
    g.movecell(1, row_of(0));
    QTest::keyClick(&g, Qt::Key_4, Qt::ControlModifier);
    EXPECT_EQ(g.currentindex(), 8);
    QTest::keyClick(&g, Qt::Key_4, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.bookmarkof(t->get_item(8)), -1);
    EXPECT_EQ(g.bookmarks[4], nullptr);

    // The Russian layout's Ctrl+Shift+3 ("№") is the same key.
    g.movecell(1, row_of(2));
    QTest::keyClick(&g, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(g.bookmarkof(t->get_item(2)), 3);

    // An empty slot leaves the key to the base grid; a set one takes it.
    key_probe probe;
    probe.settable(t.get());
    int key = '7';
    probe.KeyDown(key, ss_ctrl);
    EXPECT_EQ(key, '7');
    probe.togglebookmark(7);
    key = '7';
    probe.KeyDown(key, ss_ctrl);
    EXPECT_EQ(key, 0);
    // Without xoCanNote the digits do nothing.
    probe.setoptions(probe.Options() & ~xo(xoCanNote));
    key = '7';
    probe.KeyDown(key, ss_ctrl | ss_shift);
    EXPECT_EQ(key, '7');
    EXPECT_EQ(probe.bookmarkof(t->get_item(0)), 7);
    probe.settable(nullptr);

    // A bookmark outlives a reload; one whose record is gone does nothing.
    g.datachanged();
    EXPECT_EQ(g.bookmarkof(t->get_item(2)), 3);
    t->get_item(2)->visible = false;
    g.datachanged();
    EXPECT_FALSE(g.gotobookmark(3));
}

TEST(GridKeys, UpOnTheFirstRowAndDownOnTheLastPostAChangedRecord) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    int posts = 0;
    g.OnBeforePost = [&](t_grid&, bool&) { ++posts; };
    t->get_item(0)->settext(1, "changed");   // sets the modified flag
    QTest::keyClick(&g, Qt::Key_Up);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(g.currentindex(), 0);
    EXPECT_FALSE(t->get_item(0)->modified);
    QTest::keyClick(&g, Qt::Key_Up);   // nothing changed: nothing asked
    EXPECT_EQ(posts, 1);
    g.golast();
    t->get_item(2)->settext(1, "changed");
    QTest::keyClick(&g, Qt::Key_Down);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(g.currentindex(), 2);
}

TEST(GridKeys, SpaceAndClicksToggleCheckMarks) {
    auto t = make_table(4);
    grid_window w;
    t_grid& g = *w.grid;
    g.setviewstyle(vsCheck);
    g.settable(t.get());
    g.Columns().getitem(1)->setEdit(true);
    g.movecell(c_name, 2);
    QTest::keyClick(&g, Qt::Key_Space);
    EXPECT_TRUE(t->get_item(1)->checked);
    EXPECT_FALSE(g.editorvisible());   // the blank did not open the editor
    click(g, Qt::LeftButton, 0, 3);
    EXPECT_TRUE(t->get_item(2)->checked);
    EXPECT_EQ(g.currentindex(), 1);
    // A right click on a check cell does not toggle it.
    click(g, Qt::RightButton, 0, 4);
    EXPECT_FALSE(t->get_item(3)->checked);
}

TEST(GridKeys, RightClickMovesTheCursorToADataCellOnly) {
    auto t = make_table(5);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    click(g, Qt::RightButton, 3, 4);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.currentindex(), 3);
    click(g, Qt::RightButton, 2, 0);   // a title
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.currentindex(), 3);
    click(g, Qt::LeftButton, 2, 2);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.currentindex(), 1);
}

TEST(GridKeys, WheelMovesOneLinePerNotchByItsSign) {
    auto t = make_table(30);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.movecell(1, g.recordrow(10));
    wheel(g, -120);
    EXPECT_EQ(g.currentindex(), 11);
    wheel(g, 120);
    EXPECT_EQ(g.currentindex(), 10);
    // A large turn is still one line; small deltas add up to a notch.
    wheel(g, 360);
    EXPECT_EQ(g.currentindex(), 9);
    wheel(g, -40);
    wheel(g, -40);
    EXPECT_EQ(g.currentindex(), 9);
    wheel(g, -40);
    EXPECT_EQ(g.currentindex(), 10);
    wheel(g, 30);
    wheel(g, -30);
    wheel(g, 119);
    EXPECT_EQ(g.currentindex(), 10);   // never the wrong way
    wheel(g, 1);
    EXPECT_EQ(g.currentindex(), 9);
}

TEST(GridKeys, TypeAheadSearchesTheCurrentColumnWithinItsTimeWindow) {
    fake_clock clock;
    auto t = names_table();
    grid_window w;
    t_grid& g = *w.grid;
    g.setoptions(g.Options() | xo(xoFindOnChar));
    g.settable(t.get());
    g.movecell(c_name, g.recordrow(2));   // "Вадим"
    const auto name = [&] { return g.currecord()->gettext(1); };

    type(&g, QStringLiteral("в"));
    EXPECT_EQ(name(), "Вадим");   // the current record is tried first
    clock.now += 300;
    type(&g, QStringLiteral("И"));
    EXPECT_EQ(name(), "Виктор");
    EXPECT_EQ(grid_searchtext, "ви");
    clock.now += 300;
    type(&g, QStringLiteral("z"));   // nothing matches: the cursor stays
    EXPECT_EQ(name(), "Виктор");
    EXPECT_EQ(grid_searchtext, "ви");
    clock.now += 300;
    type(&g, QStringLiteral("к"));
    EXPECT_EQ(name(), "Виктор");
    EXPECT_EQ(grid_searchtext, "вик");

    // After more than two seconds a character starts a new search, and the
    // search goes round from the current row.
    clock.now += 2001;
    type(&g, QStringLiteral("а"));
    EXPECT_EQ(name(), "Анна");
    EXPECT_EQ(grid_searchtext, "а");
    // A single character that matches nothing stays the search text.
    clock.now += 3000;
    type(&g, QStringLiteral("я"));
    EXPECT_EQ(grid_searchtext, "я");
    EXPECT_EQ(name(), "Анна");

    // An editable cell takes the characters instead.
    g.Columns().getitem(c_name - 1)->setEdit(true);
    clock.now += 3000;
    type(&g, QStringLiteral("б"));
    EXPECT_EQ(name(), "Анна");
    EXPECT_TRUE(g.editorvisible());
}

TEST(GridKeys, LinkCellsUnderTheMouse) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.Columns().getitem(c_name - 1)->setLinkType(true);
    QTest::mouseMove(g.viewport(), cell_centre(g, c_name, 2));
    EXPECT_EQ(g.linkcell, QPoint(-1, -1));   // links are off
    g.setoptions(g.Options() | xo(xoLinking));
    std::vector<std::string> asked;
    g.OnLinkCell = [&](t_grid&, TMemoRecdX* r, TMemoFieldX* f, bool& link) {
        asked.push_back(r->gettext(1) + "/" + (f ? f->name : "") + (link ? "+" : "-"));
        if (r->gettext(1) == "name2") link = false;
    };
    QTest::mouseMove(g.viewport(), cell_centre(g, c_name, 1));
    EXPECT_EQ(g.linkcell, QPoint(c_name, 1));
    QTest::mouseMove(g.viewport(), cell_centre(g, c_id, 1));
    EXPECT_EQ(g.linkcell, QPoint(-1, -1));
    QTest::mouseMove(g.viewport(), cell_centre(g, c_name, 3));
    EXPECT_EQ(g.linkcell, QPoint(-1, -1));
    EXPECT_EQ(asked, (std::vector<std::string>{"name0/name+", "name0/id-", "name2/name+"}));
}

TEST(GridKeys, LongTextHintShowsTheWholeTextOverTheCell) {
    auto t = make_table(3);
    t->get_item(0)->settext(1, "a rather long name that does not fit the column");
    grid_window w(600, 200);
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.Columns().getitem(c_name - 1)->setWidth(60);
    g.Columns().getitem(c_id - 1)->setAlignment(caRight);
    g.applycolumnwidths();
    tgridhint& hint = grid_longhint();
    auto ask = [&](int col, int row) {
        const QPoint p = cell_centre(g, col, row);
        QTest::mouseMove(g.viewport(), p);
        QHelpEvent e(QEvent::ToolTip, p, g.viewport()->mapToGlobal(p));
        QApplication::sendEvent(g.viewport(), &e);
        QApplication::processEvents();
    };

    ask(c_name, 1);
    ASSERT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.grid(), &g);
    EXPECT_EQ(hint.hint().toStdString(), "a rather long name that does not fit the column");
    const vcl::Rect cell = g.CellRect(c_name, 1);
    const QPoint cell_top_left = g.viewport()->mapToGlobal(QPoint(cell.left, cell.top));
    EXPECT_EQ(hint.geometry().topLeft(), cell_top_left - QPoint(1, 1));
    EXPECT_GT(hint.width(), cell.width() + 40);
    // The frame is red; the text is drawn as in the cell.
    const QImage img = hint.grab().toImage();
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(img.width() - 1, 0), QColor(255, 0, 0));

    // A text that fits shows none.
    ask(c_name, 2);
    EXPECT_FALSE(hint.isVisible());
    // Hints can be switched off.
    g.ShowHint = false;
    ask(c_name, 1);
    EXPECT_FALSE(hint.isVisible());
    g.ShowHint = true;

    // A right-aligned cell's hint is moved left so its text stays in place.
    t->get_item(1)->setint(0, 1234567890);
    g.Columns().getitem(c_id - 1)->setWidth(30);
    g.applycolumnwidths();
    ask(c_id, 2);
    ASSERT_TRUE(hint.isVisible());
    const vcl::Rect idcell = g.CellRect(c_id, 2);
    const int overflow = g.hintrect.width() - idcell.width();
    EXPECT_GT(overflow, 0);
    EXPECT_EQ(hint.geometry().left(), g.viewport()->mapToGlobal(QPoint(idcell.left, 0)).x() - 1 - overflow - 2);
    longhint_cancel();
    EXPECT_FALSE(hint.isVisible());
}
