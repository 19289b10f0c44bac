// The goods list of an expense over a fresh database: typed quantities,
// prices and amounts written as goods lines when their row is posted, the
// cleared line, the two filters, the locked expense, a new goods item copied
// from the current row, the status total and the printed form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/goods_list.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "tests/journals/journal_test_move.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"
#include "ui/windows/memo_atom.h"

namespace {

using namespace tb;

const char* const kLockText =
    "Дата документа меньше даты последнего баланса.\r\r"
    "Вы не можете добавить, изменить или удалить документ, дата которого меньше даты последнего баланса.  \r"
    "Измените дату последнего баланса и повторите операцию.";

// A key press and release as the desktop delivers them, each with a time of
// its own (the window's key preview tells events apart by it).
void send_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    static quint64 stamp = 1000;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, modifiers, text);
        e.setTimestamp(++stamp);
        QApplication::sendEvent(target, &e);
    }
}

class GoodsList : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
                    "(20, 2, 'Продукты', 0, 'N')");
        db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
                    "(21, 0, 'Общие', 0, 'N')");
        const char* goods[] = {"30, 20, 'Хлеб', 'A', 'Y', 'N'", "31, 20, 'Молоко', 'B', 'Y', 'N'",
                               "32, 20, 'Старое', 'A', 'N', 'N'", "33, 20, 'Системный', 'A', 'Y', 'S'",
                               "34, 21, 'Общий', 'AB', 'Y', 'N'", "35, 20, 'Снятый', 'B', 'N', 'N'"};
        for (const char* g : goods)
            db->execute(std::string("insert into tovars (tovar_id, klass_id, tovar_name, tovar_group, tovar_active, "
                                    "tovar_flag) values (") +
                        g + ")");
        db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, curr_id, cont_writer) "
                    "values (100, 2, 5, '01.06.2026 12:00', 1, 1)");
        line(32, "1", "10", "10");   // inactive, but bought here
        line(33, "1", "1", "1");     // a system item is never listed
        for (const auto& [k, v] : {std::pair<const char*, const char*>{"det_v_moving_id", "100"},
                                   {"det_v_moving_type", "2"},
                                   {"det_v_moving_num", "5"},
                                   {"det_v_moving_date", "01.06.2026 12:00"},
                                   {"det_v_curr_id", "1"},
                                   {"det_v_curr_display", "руб."}})
            params->setvalue(k, v);
        app_settings().ShowOutAll = "1";
    }
    void TearDown() override {
        app_settings().LastBalance = 0;
        app_settings().ShowOutAll = "0";
        if (w) delete w.data();
        journal_test::TearDown();
    }
    void line(int tovar, const char* total, const char* price, const char* sum) {
        db->execute("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values "
                    "(100, " +
                    std::to_string(tovar) + ", " + total + ", " + price + ", " + sum + ")");
    }
    void open() {
        w = create_form<TV_NacdTovrN>();
        w->SetParams(params.get());
        ASSERT_TRUE(w->ShowForm(4));
        w->show();
        vcl::process_messages();
    }
    std::vector<std::string> shown() {
        std::vector<std::string> names;
        for (int i = 0; i < w->mg_main->rowcount(); ++i) names.push_back(w->mg_main->getrecord(i)->gettextbyname("tovar_name"));
        return names;
    }
    // Puts the cursor on the goods item's cell of the column (1 name ...
    // 4 quantity, 5 price, 6 amount).
    void go(const std::string& name, int column) {
        w->mg_main->locate({"tovar_name"}, {name});
        ASSERT_EQ(w->mg_main->currecord()->gettextbyname("tovar_name"), name);
        w->mg_main->movecell(column, w->mg_main->currentrow());
    }
    // Types the text into the cell and leaves the row, which posts it.
    void type(const std::string& name, int column, const std::string& text) {
        go(name, column);
        w->mg_main->ShowEditor();
        QApplication::processEvents();
        t_editor* ed = w->mg_main->editor();
        ASSERT_TRUE(ed && ed->isVisible());
        ed->selectAll();
        QTest::keyClicks(ed, QString::fromStdString(text));
        QTest::keyClick(ed, Qt::Key_Return);
        vcl::process_messages();
        vcl::guarded([&] { w->mg_main->postcurrent(); });
        vcl::process_messages();
    }
    std::string stored(int tovar) {
        const auto r = rows("select coalesce(cast(detail_total * 10 as integer), -1), coalesce(cast(detail_price as "
                            "integer), -1), coalesce(cast(detail_sum as integer), -1) from detailmoving where "
                            "moving_id=100 and tovar_id=" +
                            std::to_string(tovar));
        return r.empty() ? "none" : r[0][0] + "/" + r[0][1] + "/" + r[0][2];
    }

    std::unique_ptr<TParam> params = param_create();
    QPointer<TV_NacdTovrN> w;
};

TEST_F(GoodsList, ListsTheUsableGoodsWithTheExpensesLines) {
    open();
    EXPECT_EQ(w->Caption().toStdString(), "Список товара для расхода №5");
    // Alphabetical; the inactive item bought here stays, the other inactive
    // and the system item do not; the class of any document kind is listed.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Молоко", "Общий", "Старое", "Хлеб"}));
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Сумма: 10.00 руб.");
}

// Shown as the dialog it is, the list's own buttons have their pictures and
// the window is as wide as its columns ("Сумма" never off the window), or
// as the screen where that is narrower.
TEST_F(GoodsList, ItsButtonsHavePicturesAndItIsAsWideAsItsColumns) {
    w = create_form<TV_NacdTovrN>();
    w->SetParams(params.get());
    bool checked = false;
    on_modal([&](QWidget* window) {
        checked = true;
        EXPECT_FALSE(w->BT_Apnd->Glyph().isNull());
        EXPECT_FALSE(w->BT_Edit->Glyph().isNull());
        const bool all_columns = w->mg_main->full_width() <= w->mg_main->width();
        EXPECT_TRUE(all_columns || w->width() == vcl::Screen::work_area().width())
            << w->mg_main->full_width() << " > " << w->mg_main->width();
        window->close();
    });
    w->ShowForm(1);
    EXPECT_TRUE(checked);
}

TEST_F(GoodsList, TypedValuesBecomeGoodsLinesWhenTheRowIsPosted) {
    open();
    const struct {
        const char* text;
        int column;
        const char* cell;      // what the cell holds afterwards ("" for empty)
        const char* stored;    // total*10/price/sum or none
    } cases[] = {
        {"12,5", 4, "12.5", "125/-1/-1"},
        {"12.5", 4, "12.5", "125/-1/-1"},
        {"3", 5, "3", "125/3/-1"},
        {"0", 4, "", "-1/3/-1"},
        {"-.", 5, "", "none"},   // no digit (the number editor takes no letters)
        {"40", 6, "40", "-1/-1/40"},
    };
    const char* fields[] = {"", "", "", "", "detail_total", "detail_price", "detail_sum"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
        params->setvalue("updated", "no");
        type("Хлеб", c.column, c.text);
        EXPECT_EQ(stored(30), c.stored);
        w->mg_main->locate({"tovar_name"}, {"Хлеб"});
        EXPECT_EQ(w->mg_main->currecord()->gettextbyname(fields[c.column]), c.cell == std::string() ? "null" : c.cell);
        EXPECT_EQ(params->getvalue("updated"), "ok");
    }
    // The status line counts every row.
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Сумма: 50.00 руб.");

    // Delete clears the line of the current row.
    go("Хлеб", 1);
    QTest::keyClick(w->mg_main, Qt::Key_Delete);
    vcl::process_messages();
    EXPECT_EQ(stored(30), "none");
    EXPECT_TRUE(w->mg_main->currecord()->isnullbyname("detail_sum"));
}

// Tab and Enter go on to the next value of the line, and what is typed
// there replaces it.
TEST_F(GoodsList, TabAndEnterGoToTheNextValueWhichTheNextKeysReplace) {
    line(31, "7", "1", "7");
    open();
    QApplication::setActiveWindow(w);
    const auto keys = [](const std::vector<std::pair<int, const char*>>& sequence) {
        for (const auto& [key, text] : sequence) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (text)
                for (QChar c : QString::fromUtf8(text)) send_key(focus, c.unicode(), Qt::NoModifier, QString(c));
            else
                send_key(focus, key & ~Qt::ShiftModifier, (key & Qt::ShiftModifier) ? Qt::ShiftModifier : Qt::NoModifier,
                         key == Qt::Key_Tab ? "\t" : key == Qt::Key_Return ? "\r" : "");
            vcl::process_messages();
        }
    };
    const auto column = [&] { return w->mg_main->Columns().colitem(w->mg_main->Col())->FieldName(); };
    // Молоко already has a line: typed values replace the quantity and the
    // price that were there; Enter past the amount posts the row and opens
    // the next row's quantity.
    go("Молоко", 4);
    w->mg_main->setFocus();
    keys({{0, "3"}, {Qt::Key_Tab, nullptr}, {0, "2"}, {Qt::Key_Tab, nullptr}, {0, "89.90"}, {Qt::Key_Return, nullptr}});
    EXPECT_EQ(stored(31), "30/2/90");   // 89.90, rounded by the cast
    EXPECT_EQ(w->mg_main->currecord()->gettextbyname("tovar_name"), "Общий");
    EXPECT_EQ(column(), "detail_total");
    ASSERT_TRUE(w->mg_main->editorvisible());
    // Shift+Tab goes back along the line; from a row's quantity to the
    // amount of the row before.
    keys({{Qt::Key_Tab | Qt::ShiftModifier, nullptr}});
    EXPECT_EQ(w->mg_main->currecord()->gettextbyname("tovar_name"), "Молоко");
    EXPECT_EQ(column(), "detail_sum");
    keys({{0, "6"}, {Qt::Key_Tab | Qt::ShiftModifier, nullptr}, {Qt::Key_Tab | Qt::ShiftModifier, nullptr},
          {0, "2"}, {Qt::Key_Return, nullptr}});
    EXPECT_EQ(column(), "detail_price");
    // Enter from a column outside the line opens the line's quantity.
    go("Хлеб", 1);
    keys({{Qt::Key_Return, nullptr}, {0, "4"}, {Qt::Key_Return, nullptr}, {0, "5"}});
    EXPECT_EQ(stored(31), "20/2/6");
    EXPECT_EQ(stored(30), "none");   // the row is still being typed
    w->mg_main->postcurrent();
    EXPECT_EQ(stored(30), "40/5/-1");
}

// The list as the expense journal shows it, modal: Esc or the window's close
// button while a line is typed writes that line before the list closes.
TEST_F(GoodsList, ClosingTheListPostsTheLineBeingTyped) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close button");
        db->execute("delete from detailmoving where tovar_id<>32");
        params->setvalue("updated", "no");
        QPointer<TV_NacdTovrN> list = create_form<TV_NacdTovrN>();
        list->SetParams(params.get());
        bool closed = false;
        on_modal([&](QWidget*) {
            QApplication::setActiveWindow(list);
            list->mg_main->locate({"tovar_name"}, {"Хлеб"});
            list->mg_main->movecell(4, list->mg_main->currentrow());
            list->mg_main->setFocus();
            for (const auto& [key, text] : {std::pair<int, const char*>{'2', "2"}, {Qt::Key_Tab, "\t"}, {'3', "3"},
                                            {Qt::Key_Tab, "\t"}, {'7', "7"}})   // the amount still in the editor
                send_key(QApplication::focusWidget(), key, Qt::NoModifier, QString::fromLatin1(text));
            if (escape) send_key(QApplication::focusWidget(), Qt::Key_Escape, Qt::NoModifier, "\x1b");
            else
                list->close();
            vcl::process_messages();
            closed = !list || list->ModalResult() != vcl::mrNone;
        });
        if (list) list->ShowForm(1);
        EXPECT_TRUE(closed);
        EXPECT_EQ(stored(30), "20/3/7");
        EXPECT_EQ(params->getvalue("updated"), "ok");
        if (list) delete list.data();
    }
}

TEST_F(GoodsList, TheFiltersWorkOnTheLoadedRows) {
    line(31, "2", "5", "10");
    open();
    const struct {
        const char* mode;
        const char* group;
        std::vector<std::string> names;
    } cases[] = {{"0", "null", {"Молоко", "Общий", "Старое", "Хлеб"}},
                 {"1", "null", {"Молоко", "Старое"}},
                 {"0", "A", {"Общий", "Старое", "Хлеб"}},
                 {"0", "B", {"Молоко", "Общий"}},
                 {"1", "A", {"Старое"}}};
    // Rows changed in the database meanwhile show the filters do not reload.
    db->execute("delete from detailmoving where tovar_id=31");
    for (const auto& c : cases) {
        w->ma_main->findatom("show_mode")->setvalue(c.mode);
        w->ma_main->findatom("show_group")->setvalue(c.group);
        w->Refresh(1);
        EXPECT_EQ(shown(), c.names) << c.mode << " " << c.group;
    }
    // Bought cells stand out only among all goods.
    const struct {
        const char* mode;
        unsigned color;
    } marks[] = {{"0", unsigned(mark_khaki)}, {"1", unsigned(vcl::clWindow)}};
    for (const auto& m : marks) {
        w->ma_main->findatom("show_mode")->setvalue(m.mode);
        w->ma_main->findatom("show_group")->setvalue("null");
        w->Refresh(1);
        // The cursor on another row: the bought row's amount is unselected.
        w->mg_main->locate({"tovar_name"}, {"Старое"});
        const int row = w->mg_main->currentrow();
        go("Молоко", 1);
        w->mg_main->preparecell(6, row, 0, vcl::Rect());
        ASSERT_EQ(w->mg_main->cellinfo.record->gettextbyname("tovar_name"), "Старое");
        EXPECT_EQ(unsigned(w->mg_main->cellinfo.color), m.color) << m.mode;
    }
}

TEST_F(GoodsList, ALockedExpenseShowsItsGoodsAndRefusesEveryChange) {
    app_settings().ShowOutAll = "1";
    app_settings().LastBalance = str_to_datetime("01.06.2026");
    open();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Старое"}));
    const std::string before = stored(32);
    const std::size_t boxes = screen->boxes.size();
    type("Старое", 4, "7");
    EXPECT_EQ(stored(32), before);
    go("Старое", 5);
    vcl::guarded([&] { w->ClearLine(); });
    EXPECT_EQ(stored(32), before);
    // A row changed some other way is not posted either.
    TMemoRecdX* r = w->mg_main->currecord();
    w->mg_main->savecurrent();
    r->settextbyname("detail_sum", "99");
    r->modified = true;
    vcl::guarded([&] { w->mg_main->postcurrent(); });
    EXPECT_EQ(stored(32), before);
    EXPECT_EQ(w->mg_main->currecord()->gettextbyname("detail_sum"), "10");
    ASSERT_EQ(screen->boxes.size(), boxes + 3);
    for (std::size_t i = boxes; i < screen->boxes.size(); ++i) {
        EXPECT_EQ(screen->boxes[i].text, kLockText);
        EXPECT_EQ(screen->boxes[i].caption, " Правило");
    }
    EXPECT_FALSE(params->exists("updated"));
}

TEST_F(GoodsList, ANewGoodsItemIsCopiedFromTheCurrentRowAndAwaitsItsQuantity) {
    open();
    go("Молоко", 1);
    on_modal([&](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CurrentPage, "param tovr");
        EXPECT_EQ(d->GetParams()->getvalue("det_tovar_name"), "Молоко (копия)");
        EXPECT_EQ(d->GetParams()->getvalue("det_klass_id"), "20");
        EXPECT_EQ(d->GetParams()->getvalue("mode"), "append");
        EXPECT_EQ(d->GetParams()->getvalue("tovar_active_enable"), "0");
        click_control(d->Button1);
    });
    QTest::keyClick(w->mg_main, Qt::Key_Insert);
    vcl::process_messages();
    const std::string id = params->getvalue("det_tovar_id");
    EXPECT_EQ(value("select tovar_name || '/' || klass_id from tovars where tovar_id=" + id), "Молоко (копия)/20");
    TMemoRecdX* r = w->mg_main->currecord();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->gettextbyname("tovar_id"), id);
    EXPECT_EQ(r->gettextbyname("detail_total"), "1");
    EXPECT_TRUE(w->mg_main->editorvisible());
    EXPECT_EQ(w->mg_main->itemindex(w->mg_main->Col()), 3);
    // The quantity is written when the row is posted.
    EXPECT_EQ(value("select count(*) from detailmoving where tovar_id=" + id), "0");
    vcl::guarded([&] { w->mg_main->postcurrent(); });
    EXPECT_EQ(value("select cast(detail_total as integer) from detailmoving where moving_id=100 and tovar_id=" + id),
              "1");

    // Without right 11 the book is closed to the list; lines are not.
    grant_only({1008, 1009});
    const std::size_t boxes = screen->boxes.size();
    vcl::guarded([&] { w->DoAppendTovar(); });
    vcl::guarded([&] { w->DoEditTovar(); });
    ASSERT_EQ(screen->boxes.size(), boxes + 2);
    EXPECT_EQ(screen->boxes[boxes].text, "Вы не можете редактировать справочник товаров.  ");
    EXPECT_EQ(screen->boxes[boxes + 1].text, "Вы не можете редактировать справочник товаров.  ");
    type("Хлеб", 6, "15");
    EXPECT_EQ(stored(30), "-1/-1/15");
}

}  // namespace
