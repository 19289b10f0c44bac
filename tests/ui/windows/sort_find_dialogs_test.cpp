// The sort and find dialogs of the grids: the rows marked from the table's
// keys, renumbering, the pick list of the sort type, the order text and the
// grid's new order; the find dialog's words, whole values, directions,
// result handler, history and find again with its warning.
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_table.h"
#include "tests/ui/windows/windows_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/grid_picklist.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/form.h"
#include "ui/windows/find_dialog.h"
#include "ui/windows/memo_dialogs.h"
#include "ui/windows/sort_dialog.h"

using namespace tb;

namespace {

// A table of goods: name, kind, price and day, and a grid showing it with
// columns whose names are written with capitals.
struct goods : wintest::windows_test {
    void SetUp() override {
        windows_test::SetUp();
        set_lang_russian(true);
        table = std::make_unique<TMemoTableX>();
        table->addfield("name", ftChar, 40);
        table->addfield("kind", ftChar, 20);
        table->addfield("price", ftPres, 0);
        table->addfield("day", ftDttm, 0);
        const std::vector<std::vector<std::string>> rows = {
            {"красный стол", "мебель", "10", "01.02.2024"},
            {"стол синий", "мебель", "30", "02.02.2024"},
            {"синий стул", "мебель", "20", "03.02.2024"},
            {"лампа", "свет", "5", "04.02.2024"},
            {"Стол", "мебель", "40", "05.02.2024"},
        };
        for (const auto& r : rows) table->appendvalues(r);
        window = std::make_unique<vcl::Form>();
        grid = new TMemoGridX(window.get());
        grid->setGeometry(0, 0, 500, 300);
        grid->Columns().add("Name", "Название", 150);
        grid->Columns().add("Kind", "Вид", 80);
        grid->Columns().add("Price", "Цена", 60);
        grid->Columns().add("Day", "Дата", 80);
        grid->settable(table.get());
        window->resize(500, 300);
        window->show();
        grid->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override {
        grid->settable(nullptr);
        window.reset();
        windows_test::TearDown();
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < grid->rowcount(); ++i) out.push_back(grid->getrecord(i)->gettext(0));
        return out;
    }

    std::unique_ptr<TMemoTableX> table;
    std::unique_ptr<vcl::Form> window;
    TMemoGridX* grid = nullptr;
};

std::vector<std::string> column(const t_grid& g, int field) {
    std::vector<std::string> out;
    for (int i = 0; i < g.rowcount(); ++i) out.push_back(g.getrecord(i)->gettext(field));
    return out;
}

using strings = std::vector<std::string>;

}  // namespace

TEST_F(goods, SortDialogShowsTheTablesKeysAndSortsByTheMarkedRows) {
    grid->sortby("kind,price-");
    TV_FormMemoSortX dlg;
    EXPECT_EQ(dlg.Caption(), " Сортировка");
    EXPECT_EQ(dlg.size(), QSize(374, 406));
    strings numbers, types, captions;
    on_modal([&](QWidget*) {
        t_grid& m = *dlg.mg_main;
        captions = column(m, 1);
        numbers = column(m, 4);
        types = column(m, 2);
        // Unmarking the first key renumbers the other.
        m.togglecheck(1);
        EXPECT_EQ(column(m, 4), (strings{"null", "null", "1", "null"}));
        dlg.BT_Okey->click();
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_EQ(captions, (strings{"Название", "Вид", "Цена", "Дата"}));
    EXPECT_EQ(numbers, (strings{"null", "1", "2", "null"}));
    EXPECT_EQ(types, (strings{"По возрастанию", "По возрастанию", "По убыванию", "По возрастанию"}));
    EXPECT_EQ(dlg.ordertext(), "Price-");
    EXPECT_EQ(table->getorder(), "price-");
    EXPECT_EQ(names(), (strings{"Стол", "стол синий", "синий стул", "красный стол", "лампа"}));
}

TEST_F(goods, SortDialogCancelOrNothingMarkedKeepsTheOrder) {
    grid->sortby("name");
    const strings before = names();
    TV_FormMemoSortX dlg;
    on_modal([&](QWidget*) { dlg.BT_Cans->click(); });
    EXPECT_FALSE(dlg.execute(grid));
    EXPECT_EQ(table->getorder(), "name");
    on_modal([&](QWidget*) {
        dlg.mg_main->togglecheck(0);   // unmark the only key
        dlg.BT_Okey->click();
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_EQ(table->getorder(), "name");
    EXPECT_EQ(names(), before);

    EXPECT_THROW(
        {
            try {
                dlg.execute(nullptr);
            } catch (const e_error& e) {
                EXPECT_STREQ(e.what(), "Нет данных для сортировки.  ");
                throw;
            }
        },
        e_error);
}

TEST_F(goods, SortTypeIsChosenFromItsPickListAndCtrlEnterIsOk) {
    TV_FormMemoSortX dlg;
    on_modal([&](QWidget*) {
        TMemoGridX& m = *dlg.mg_main;
        // Day: descending, marked first; then name, ascending.
        m.movecell(2, m.recordrow(3));
        m.ShowEditor();
        t_editor* ed = m.editor();
        ASSERT_TRUE(ed && ed->isVisible());
        EXPECT_TRUE(ed->isReadOnly());
        QTest::keyClick(ed, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(ed->listvisible);
        EXPECT_EQ(ed->picklist->Count(), 2);
        QTest::keyClick(ed, Qt::Key_Down);
        QTest::keyClick(ed, Qt::Key_Return);
        EXPECT_EQ(ed->text(), "По убыванию");
        m.togglecheck(3);
        m.togglecheck(0);
        EXPECT_EQ(column(m, 4), (strings{"2", "null", "null", "1"}));
        QTest::keyClick(ed, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_EQ(dlg.ordertext(), "Day-,Name");
    EXPECT_EQ(names().front(), "Стол");
    EXPECT_EQ(names().back(), "красный стол");
}

TEST_F(goods, FindDialogSearchesWordsInAnyOrderAndReports) {
    TV_FormMemoFindX dlg;
    EXPECT_EQ(dlg.Caption(), " Поиск");
    std::vector<std::string> reports;
    dlg.result = [&](t_grid* g, const std::string& field, bool found, const std::string& text) {
        reports.push_back(field + "|" + (found ? "found" : "none") + "|" + text + "|" +
                          (g ? g->currecord()->gettext(0) : ""));
    };
    auto search = [&](const QString& text, int dir, bool whole_box_expected, bool whole) {
        on_modal([&, text, dir, whole_box_expected, whole](QWidget*) {
            EXPECT_EQ(dlg.CB_Fild->currentIndex(), 0);
            EXPECT_EQ(dlg.CK_Hole->isChecked(), whole_box_expected);
            dlg.CB_Find->setEditText(text);
            dlg.CB_Dirc->setCurrentIndex(dir);
            dlg.CK_Hole->setChecked(whole);
            dlg.BT_Okey->click();
        });
        return dlg.execute(grid);
    };
    // Both words, in any order, case ignored; from the start.
    EXPECT_TRUE(search("СИНИЙ стол", 2, false, false));
    EXPECT_EQ(grid->currentindex(), 1);
    // On down from there: none left.
    EXPECT_TRUE(search("синий стол", 0, false, false));
    EXPECT_EQ(grid->currentindex(), 1);
    // With the whole-value box two different words can never match; one can.
    EXPECT_TRUE(search("стол синий", 3, false, true));
    EXPECT_TRUE(search("стол", 3, false, true));
    EXPECT_EQ(grid->currentindex(), 4);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], "Name|found|СИНИЙ стол|стол синий");
    EXPECT_EQ(reports[1], "Name|none|синий стол|стол синий");
    EXPECT_EQ(reports[2], "Name|none|стол синий|стол синий");
    EXPECT_EQ(reports[3], "Name|found|стол|Стол");
    // The grid's own find handler is not left replaced.
    EXPECT_FALSE(grid->OnFind);

    // Searching the same text again keeps it once, first.
    EXPECT_TRUE(search("синий стол", 2, false, false));
    EXPECT_EQ(dlg.CB_Find->itemText(0), "синий стол");
    EXPECT_EQ(dlg.CB_Find->count(), 4);
    EXPECT_EQ(dlg.CB_Find->findText("синий стол"), 0);

    // Case counts when asked.
    on_modal([&](QWidget*) {
        dlg.CB_Find->setEditText("Стол");
        dlg.CB_Dirc->setCurrentIndex(2);
        dlg.CK_Case->setChecked(true);
        dlg.BT_Okey->click();
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_EQ(grid->currentindex(), 4);
}

TEST_F(goods, ChoosingAColumnSetsTheWholeValueBoxByItsType) {
    TV_FormMemoFindX dlg;
    grid->movecell(4, grid->Row());   // the date column is current
    bool on_date = false, on_text = true, on_price = false;
    on_modal([&](QWidget*) {
        EXPECT_EQ(dlg.CB_Fild->count(), 4);
        EXPECT_EQ(dlg.CB_Fild->itemText(3), "Дата");
        on_date = dlg.CK_Hole->isChecked();
        dlg.CB_Fild->setCurrentIndex(1);
        on_text = dlg.CK_Hole->isChecked();
        dlg.CB_Fild->setCurrentIndex(2);
        on_price = dlg.CK_Hole->isChecked();
        dlg.CB_Fild->setCurrentIndex(3);
        dlg.CB_Find->setEditText("04.02.2024");
        dlg.BT_Okey->click();
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_TRUE(on_date);
    EXPECT_FALSE(on_text);
    EXPECT_TRUE(on_price);
    EXPECT_EQ(dlg.fieldname(), "Day");
    EXPECT_EQ(dlg.fieldindex(), 3);
    EXPECT_EQ(grid->currentindex(), 3);
}

TEST_F(goods, MoreThanTenWordsSearchTheFirstTen) {
    TV_FormMemoFindX dlg;
    table->get_item(2)->settext(0, "a b c d e f g h i j");
    on_modal([&](QWidget*) {
        dlg.CB_Find->setEditText("a b c d e f g h i j k l");
        dlg.BT_Okey->click();
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_EQ(dlg.words().size(), 10u);
    EXPECT_EQ(dlg.words().back(), "J");
    EXPECT_EQ(grid->currentindex(), 2);
}

TEST_F(goods, FindAgainNeedsASearchAndTheGridsFocus) {
    TV_FormMemoFindX dlg;
    dlg.findagain();
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].caption, " Внимание");
    EXPECT_EQ(screen->boxes[0].text,
              "Повтор поиска невозможен.\r\n\r\nДля повторного поиска необходимо произвести первичный поиск.  ");

    on_modal([&](QWidget*) {
        dlg.CB_Find->setEditText("стол");
        dlg.BT_Okey->click();
    });
    EXPECT_TRUE(dlg.execute(grid));
    EXPECT_EQ(grid->currentindex(), 0);
    window->activateWindow();
    grid->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(grid->hasFocus());
    dlg.findagain();
    EXPECT_EQ(grid->currentindex(), 1);
    dlg.findagain();
    EXPECT_EQ(grid->currentindex(), 4);
    dlg.findagain();   // nothing further: stays
    EXPECT_EQ(grid->currentindex(), 4);
    EXPECT_EQ(screen->boxes.size(), 1u);

    // With the focus elsewhere: the warning again.
    QWidget other(window.get());
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    QApplication::processEvents();
    dlg.findagain();
    EXPECT_EQ(screen->boxes.size(), 2u);
}

TEST_F(goods, HistoryLivesInTheProfileAndTheListWindowsCallIt) {
    {
        TV_FormMemoFindX dlg;
        on_modal([&](QWidget*) {
            dlg.CB_Find->setEditText("лампа");
            dlg.BT_Okey->click();
        });
        const grid_dialogs d = memo_grid_dialogs(nullptr, &dlg);
        bool found = false;
        EXPECT_TRUE(d.find(grid, [&](t_grid*, const std::string&, bool f, const std::string&) { found = f; }));
        EXPECT_TRUE(found);
    }
    tslst kept;
    profile_readlist(kept, "memofindlines");
    ASSERT_EQ(kept.count(), 1u);
    EXPECT_EQ(kept[0], "лампа");
    TV_FormMemoFindX again;
    EXPECT_EQ(again.CB_Find->count(), 1);
    EXPECT_EQ(again.CB_Find->itemText(0), "лампа");
}
