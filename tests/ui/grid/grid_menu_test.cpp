// The grid's context menu: its items for each view style, their states,
// the commands it runs on the grid, the column aggregates, and which menu a
// right click shows.
#include <QContextMenuEvent>
#include <QTest>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "grid_fixture.h"
#include "tests/support/recording_display.h"
#include "ui/grid/grid_aggregates.h"
#include "ui/grid/grid_menu.h"
#include "ui/vcl/application.h"
#include "ui/vcl/window_helpers.h"

using namespace tb;
using gridtest::grid_window;
using gridtest::make_table;

namespace {

class GridMenu : public ::testing::Test {
protected:
    void SetUp() override {
        set_lang_russian(true);
        grid_fontswitch = true;
        menu = std::make_unique<t_defaultmenu>();
    }
    void TearDown() override {
        grid_fontswitch = true;
        menu.reset();
    }

    // The captions of the menu's items (separators as "-"), up to the tab.
    static std::vector<std::string> captions(const QMenu* m) {
        std::vector<std::string> out;
        for (const QAction* a : m->actions())
            // A separator that keeps a caption would show it beside the line.
            out.push_back(a->isSeparator() ? "-" + a->text().toStdString()
                                           : a->text().section(QLatin1Char('\t'), 0, 0).toStdString());
        return out;
    }

    tbtest::recording_display screen;
    std::unique_ptr<t_defaultmenu> menu;
};

const std::vector<std::string> kStandardItems = {
    "Начало таблицы", "Конец таблицы", "-", "Копировать ячейку", "Копировать все", "Копировать столбец",
    "Копировать строку", "Копировать значения строки", "-", "Скрыть колонку", "Показать все", "Шрифт",
    "Экспорт данных", "Вычислить", "-", "Фильтр...", "Свойства"};

TEST_F(GridMenu, ItemsInOrderForEachViewStyle) {
    auto t = make_table(3);
    grid_window w;
    w.grid->settable(t.get());

    for (t_viewstyle style : {vsNone, vsStandart, vsRadio}) {
        w.grid->setviewstyle(style);
        menu->arrange(*w.grid);
        EXPECT_EQ(captions(menu.get()), kStandardItems) << style;
    }
    w.grid->setviewstyle(vsCheck);
    menu->arrange(*w.grid);
    std::vector<std::string> check = {"Выбрать все", "Убрать все", "-"};
    check.insert(check.end(), kStandardItems.begin(), kStandardItems.end());
    EXPECT_EQ(captions(menu.get()), check);

    EXPECT_EQ(captions(menu->submenu(msFont)), (std::vector<std::string>{"Нормальный", "Средний", "Большой"}));
    EXPECT_EQ(captions(menu->submenu(msExport)),
              (std::vector<std::string>{"Книга MS Excel", "Форма HTML", "Таблица Paradox", "Таблица dBase",
                                        "Windows Metafile", "Enhanced Metafile", "-", "На принтер"}));
    EXPECT_EQ(captions(menu->submenu(msCalculate)),
              (std::vector<std::string>{"Сумма", "Максимум", "Среднее", "Минимум"}));
    EXPECT_EQ(menu->item(msFirst)->text().toStdString(), "Начало таблицы\tCtrl+Home");
    EXPECT_EQ(menu->item(msSpreadsheet)->text().toStdString(), "Книга MS Excel\t(*.xls)");

    // The pictures: the tag is the image list's index, 0 none.
    EXPECT_EQ(t_defaultmenu::item_tag(menu->item(msCheckAll)), 7);
    EXPECT_EQ(t_defaultmenu::item_tag(menu->item(msSpreadsheet)), 9);
    EXPECT_EQ(t_defaultmenu::item_tag(menu->item(msCopyCell)), 0);
    EXPECT_EQ(t_defaultmenu::item_tag(menu->item(msProperties)), 2);

    // Re-arranging puts each built-in item in once.
    menu->arrange(*w.grid);
    EXPECT_EQ(captions(menu.get()), check);
}

TEST_F(GridMenu, EnglishCaptionsAreChosenWhenTheMenuIsMade) {
    set_lang_russian(false);
    t_defaultmenu english;
    set_lang_russian(true);
    auto t = make_table(1);
    grid_window w;
    w.grid->settable(t.get());
    english.arrange(*w.grid);
    EXPECT_EQ(captions(&english).front(), "Go to begin");
    EXPECT_EQ(english.item(msSum)->text().toStdString(), "Summ");
    EXPECT_EQ(english.item(msPrinter)->text().toStdString(), "to Printer");
}

TEST_F(GridMenu, EnabledStatesFollowTheGrid) {
    grid_window w;
    // No table: neither export, filter nor properties; no rows, no columns.
    menu->arrange(*w.grid);
    for (int s : {msProperties, msFilter, msFirst, msLast, msCopyCell, msCopyRecord, msHideColumn, msShowAll})
        EXPECT_FALSE(menu->item(s)->isEnabled()) << s;
    for (QAction* a : menu->submenu(msExport)->actions()) EXPECT_FALSE(a->isEnabled());
    for (QAction* a : menu->submenu(msCalculate)->actions()) EXPECT_FALSE(a->isEnabled());

    auto t = make_table(4);
    w.grid->settable(t.get());
    w.grid->movecell(w.grid->itemcol(1), w.grid->Row());   // the text column
    menu->arrange(*w.grid);
    EXPECT_TRUE(menu->item(msProperties)->isEnabled());
    EXPECT_FALSE(menu->item(msFilter)->isEnabled());   // without xoAddFilter
    EXPECT_TRUE(menu->item(msCopyCell)->isEnabled());
    EXPECT_TRUE(menu->item(msHideColumn)->isEnabled());
    for (QAction* a : menu->submenu(msExport)->actions()) EXPECT_TRUE(a->isEnabled());
    for (QAction* a : menu->submenu(msCalculate)->actions()) EXPECT_FALSE(a->isEnabled()) << "text column";

    w.grid->setoptions(w.grid->Options() | xo(xoAddFilter));
    for (int col : {0, 2, 3}) {   // integer, float and date columns
        w.grid->movecell(w.grid->itemcol(col), w.grid->Row());
        menu->arrange(*w.grid);
        EXPECT_TRUE(menu->item(msFilter)->isEnabled());
        for (QAction* a : menu->submenu(msCalculate)->actions()) EXPECT_TRUE(a->isEnabled()) << col;
    }

    // A table without visible rows: no moving, copying or calculating.
    for (int i = 0; i < t->count(); ++i) t->get_item(i)->visible = false;
    w.grid->datachanged();
    menu->arrange(*w.grid);
    EXPECT_FALSE(menu->item(msFirst)->isEnabled());
    EXPECT_FALSE(menu->item(msCopyAll)->isEnabled());
    for (QAction* a : menu->submenu(msCalculate)->actions()) EXPECT_FALSE(a->isEnabled());
}

TEST_F(GridMenu, FontItemsAreCheckedAndHiddenWithoutTheSwitch) {
    auto t = make_table(2);
    grid_window w;
    w.grid->settable(t.get());
    for (int step : {0, 1, 2}) {
        menu->click(msFontNormal);   // no grid yet for the menu: nothing happens
        menu->arrange(*w.grid);
        menu->click(msFontNormal + step);
        EXPECT_EQ(w.grid->fontstep(), step);
        EXPECT_EQ(w.grid->font().pointSize(), w.grid->fontsizes[static_cast<std::size_t>(step)]);
        menu->arrange(*w.grid);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(menu->item(msFontNormal + k)->isChecked(), k == step) << step;
    }
    EXPECT_TRUE(menu->item(msFont)->isVisible());
    grid_fontswitch = false;
    menu->arrange(*w.grid);
    EXPECT_FALSE(menu->item(msFont)->isVisible());
}

TEST_F(GridMenu, CommandsActOnTheGrid) {
    auto t = make_table(5);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());
    g.setviewstyle(vsCheck);
    menu->arrange(g);

    menu->click(msCheckAll);
    for (int i = 0; i < g.rowcount(); ++i) EXPECT_TRUE(g.getrecord(i)->checked);
    menu->click(msUncheckAll);
    for (int i = 0; i < g.rowcount(); ++i) EXPECT_FALSE(g.getrecord(i)->checked);

    menu->click(msLast);
    EXPECT_EQ(g.currentindex(), 4);
    menu->click(msFirst);
    EXPECT_EQ(g.currentindex(), 0);

    g.movecell(g.itemcol(1), g.Row());
    menu->click(msHideColumn);
    EXPECT_EQ(g.Columns()[1]->Width(), 2);
    menu->click(msShowAll);
    EXPECT_GT(g.Columns()[1]->Width(), 2);

    // The windows layer's commands get the grid and their mode or kind.
    std::vector<std::string> calls;
    grid_menu_actions& a = menu->commands;
    a.copy = [&](t_grid& grid, int mode) { calls.push_back((&grid == &g ? "copy " : "other ") + std::to_string(mode)); };
    a.table = [&](t_grid&, int kind) { calls.push_back("table " + std::to_string(kind)); };
    a.metafile = [&](t_grid&, bool enhanced) { calls.push_back(enhanced ? "emf" : "wmf"); };
    a.html = [&](t_grid&) { calls.push_back("html"); };
    a.spreadsheet = [&](t_grid&) { calls.push_back("xlsx"); };
    a.printer = [&](t_grid&) { calls.push_back("print"); };
    a.filter = [&](t_grid&) { calls.push_back("filter"); };
    a.properties = [&](t_grid&) { calls.push_back("properties"); };
    for (int s : {msCopyCell, msCopyRow, msCopyColumn, msCopyAll, msCopyRecord, msSpreadsheet, msHtml, msParadox,
                  msDbase, msWmf, msEmf, msPrinter, msFilter, msProperties})
        menu->click(s);
    EXPECT_EQ(calls, (std::vector<std::string>{"copy 0", "copy 1", "copy 2", "copy 3", "copy 4", "xlsx", "html",
                                               "table 0", "table 1", "wmf", "emf", "print", "filter", "properties"}));

    // Triggering an item runs the same command.
    calls.clear();
    menu->item(msCopyRow)->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"copy 1"}));
}

TEST_F(GridMenu, PopupArrangesForTheGridAndItsHandlerAddsItems) {
    auto t = make_table(2);
    grid_window w;
    w.grid->settable(t.get());
    QAction own(QStringLiteral("Своя команда"));
    int handled = 0;
    w.grid->OnPopupMenu = [&](t_grid& sender, QMenu* m) {
        EXPECT_EQ(&sender, w.grid);
        ++handled;
        m->insertAction(m->actions().value(0), &own);
    };
    menu->popup_over(*w.grid, QPoint(10, 10));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(menu->grid(), w.grid);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front(), &own);
    menu->hide();

    // The next arrangement takes the handler's item out again.
    w.grid->OnPopupMenu = nullptr;
    menu->arrange(*w.grid);
    EXPECT_EQ(captions(menu.get()), kStandardItems);
}

// ---- the aggregates ----

TEST_F(GridMenu, TheSumIsToldWithTheColumnsCaption) {
    auto t = make_table(3);
    for (int i = 0; i < 3; ++i) t->get_item(i)->setfloat(2, std::vector<double>{1.5, 2, 3}[static_cast<std::size_t>(i)]);
    grid_window w;
    w.grid->settable(t.get());
    w.grid->Columns()[2]->setCaption("Цена");
    w.grid->movecell(w.grid->itemcol(2), w.grid->Row());
    menu->arrange(*w.grid);
    menu->click(msSum);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, " Информация");
    EXPECT_EQ(screen.boxes[0].text, "Сумма по колонке \"Цена\": 6.50");

    const std::vector<std::pair<int, std::string>> others = {
        {msMax, "Максимум по колонке \"Цена\": 3.00"},
        {msAvg, "Среднее по колонке \"Цена\": 2.17"},
        {msMin, "Минимум по колонке \"Цена\": 1.50"}};
    for (const auto& [slot, text] : others) {
        menu->click(slot);
        EXPECT_EQ(screen.boxes.back().text, text);
    }
}

TEST_F(GridMenu, AggregatesOfDatesAndOfLargeNumbers) {
    auto t = make_table(2);
    t->get_item(0)->setdttm(3, encode_date(2024, 1, 1));
    t->get_item(1)->setdttm(3, encode_date(2024, 1, 11));
    t->get_item(0)->setint(0, 1000000);
    t->get_item(1)->setint(0, 234567);
    grid_window w;
    w.grid->settable(t.get());
    w.grid->movecell(w.grid->itemcol(3), w.grid->Row());
    menu->arrange(*w.grid);
    menu->click(msAvg);
    EXPECT_EQ(screen.boxes.back().text, "Среднее по колонке \"DAY\": 06.01.2024");
    w.grid->movecell(w.grid->itemcol(0), w.grid->Row());
    menu->click(msSum);
    EXPECT_EQ(screen.boxes.back().text, "Сумма по колонке \"ID\": 1 234 567.00");
}

TEST_F(GridMenu, AggregatesSkipNullsAndFailWithoutValues) {
    auto t = make_table(4);
    t->get_item(1)->setnull(2, true);
    t->get_item(3)->setnull(2, true);   // left: 1.5 and 4.5
    grid_window w;
    w.grid->settable(t.get());
    const t_columnitem& price = *w.grid->Columns()[2];
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, price, agSum), 6.0);
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, price, agAverage), 3.0);
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, price, agMinimum), 1.5);
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, price, agMaximum), 4.5);

    // Only the shown rows count.
    t->get_item(0)->visible = false;
    w.grid->datachanged();
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, price, agAverage), 4.5);

    for (int i = 0; i < t->count(); ++i) t->get_item(i)->setnull(2, true);
    w.grid->datachanged();
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, price, agSum), 0.0);
    for (int kind : {agAverage, agMinimum, agMaximum}) EXPECT_THROW(grid_aggregate(*w.grid, price, kind), e_error);

    // Through the menu the failure is the calculation error naming the column.
    w.grid->movecell(w.grid->itemcol(2), w.grid->Row());
    menu->arrange(*w.grid);
    try {
        menu->click(msMin);
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), "Ошибка вычисления значения по колонке \"PRICE\".");
    }

    // Without rows, too.
    auto empty = make_table(0);
    w.grid->settable(empty.get());
    EXPECT_THROW(grid_aggregate(*w.grid, *w.grid->Columns()[2], agMaximum), e_error);
    EXPECT_DOUBLE_EQ(grid_aggregate(*w.grid, *w.grid->Columns()[2], agSum), 0.0);
}

// ---- which menu a right click shows ----

TEST_F(GridMenu, TheMenuQueryFollowsShiftAndTheHidingOption) {
    grid_window w;
    t_grid& g = *w.grid;
    QMenu own;
    QMenu* previous = grid_setdefaultmenu(menu.get());
    EXPECT_EQ(grid_menuquery(g, 0), menu.get());   // no menu of its own
    grid_setpopupmenu(g, &own);
    EXPECT_EQ(grid_menuquery(g, 0), &own);
    EXPECT_EQ(grid_menuquery(g, ss_shift), menu.get());   // Shift always gives the built-in menu
    g.setoptions(g.Options() | xo(xoHideInternalMenu));
    EXPECT_EQ(grid_menuquery(g, ss_shift), &own);
    grid_setpopupmenu(g, nullptr);
    EXPECT_EQ(grid_menuquery(g, ss_shift), nullptr);
    EXPECT_FALSE(grid_contextpopup(g, QPoint(5, 5), 0));
    grid_setdefaultmenu(previous);
}

TEST_F(GridMenu, ARightClickOverAGridOpensTheDefaultMenu) {
    menu.reset();
    t_defaultmenu* installed = grid_install_defaultmenu();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(grid_install_defaultmenu(), installed);   // one for the process
    auto t = make_table(3);
    grid_window w;
    w.grid->settable(t.get());
    const QPoint at = gridtest::cell_centre(*w.grid, 2, 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(w.grid->viewport(), &e);
    EXPECT_TRUE(installed->isVisible());
    EXPECT_EQ(installed->grid(), w.grid);
    EXPECT_EQ(captions(installed), kStandardItems);
    installed->hide();

    // With the option the grid shows no built-in menu at all.
    w.grid->setoptions(w.grid->Options() | xo(xoHideInternalMenu));
    QContextMenuEvent again(QContextMenuEvent::Mouse, at, w.grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(w.grid->viewport(), &again);
    EXPECT_FALSE(installed->isVisible());
    grid_free_defaultmenu();
    EXPECT_EQ(grid_defaultmenu(), nullptr);
}

}  // namespace
