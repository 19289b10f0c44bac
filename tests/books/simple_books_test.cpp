// The simple reference-book windows: opened from the main window's menu,
// rows added, changed and deleted through the record dialog's pages, the
// refusals, and the grids' decoration.
#include <cmath>
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <functional>
#include <map>

#include "app/main/main_window.h"
#include "books/book_data.h"
#include "books/simple_books.h"
#include "core/base/errors.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/child_forms.h"
#include "shell/shared_bitmaps.h"
#include "tests/books/books_fixture.h"
#include "tests/support/engine_root.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/screen.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;

// The window's column items as "field caption width align", the width as
// designed (the grid shows it scaled by its font).
std::vector<std::string> columns_of(t_grid& grid) {
    std::vector<std::string> out;
    const double scale = vcl::design_scale_for(grid.font()).x;
    for (int i = 0; i < grid.Columns().count(); ++i) {
        const t_columnitem* c = grid.Columns()[i];
        out.push_back(c->FieldName() + " " + c->Caption() + " " + std::to_string(std::lround(c->Width() / scale)) + " " +
                      std::to_string(static_cast<int>(c->Alignment())));
    }
    return out;
}

class SimpleBooks : public bookstest::books_test {
protected:
    void TearDown() override {
        tb::vcl::set_modal_hook(nullptr);
        books_test::TearDown();
    }
    template <class T>
    QPointer<T> open_book() {
        QPointer<T> w;
        if (!ShowChildForm(w)) w = find_form<T>();   // the open one, brought forward
        vcl::process_messages();
        return w;
    }
    // The dialog that opens next: what it was asked for, filled and closed
    // with "Да" or "Отмена".
    struct dialog_seen {
        std::string page;
        std::map<std::string, std::string> values;   // the "det_" values and "mode" it got
    };
    void answer_dialog(dialog_seen& seen, std::function<void(TV_FormUpdtN&)> fill, bool ok) {
        on_modal([&seen, fill, ok](QWidget* window) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(window);
            if (!d) return;
            seen.page = d->CurrentPage;
            TParam* p = d->GetParams();
            const TMemoTableX& t = p->table();
            for (int i = 0; i < t.count(); ++i)
                seen.values[t.get_item(i)->gettext(TParam::fi_id)] = t.get_item(i)->gettext(TParam::fi_value);
            if (fill) fill(*d);
            click_control(ok ? static_cast<QWidget*>(d->Button1) : static_cast<QWidget*>(d->Button2));
        });
    }
    static void type(TV_FormUpdtN& d, const char* name, const std::string& text) {
        auto* e = d.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setText(QString::fromStdString(text));
    }
};

template <class T>
TV_SimpleBookN* book_window(SimpleBooks&) {
    QPointer<T> w;
    if (!ShowChildForm(w)) w = find_form<T>();
    vcl::process_messages();
    return w.data();
}

struct book_case {
    const char* title;
    std::function<TV_SimpleBookN*(SimpleBooks&)> open;
    const char* page;
    std::map<std::string, std::string> defaults;
    const char* name_control;
    std::function<void(TV_FormUpdtN&)> more;   // further controls a new row needs
    const char* table;
    const char* key;
    const char* name_column;
};

TEST_F(SimpleBooks, TheMenuOpensEachBookOnceWithItsCaptionAndColumns) {
    set_param("server place title", "Таллибрук");
    auto* main = create_form<TV_FormMainN>();
    struct {
        const char* item;
        const char* caption;
        std::vector<std::string> columns;
    } cases[] = {
        {"MM_BookCntrN", "Страны", {"country_name Страна 245 0", "country_pcode Тел. код 83 2"}},
        {"MM_BookCurrN", "Валюта",
         {"curr_name Валюта 132 0", "curr_sign Сигнатура 86 0", "curr_display Отображать 76 0",
          "curr_precision Точность 60 1"}},
        {"MM_BookAdtpN", "Типы адресов",
         {"adtp_name Название 201 0", "group_name Группа 102 0", "adtp_show Отображать 75 2",
          "adtp_order Поз.сортировки 90 1"}},
        {"MM_BookEvtpN", "Типы событий", {"type_name Название 418 0"}},
        {"MM_BookTovrN", "Товары",
         {"tovar_name Наименование 363 0", "klass_name Класс 200 0", "tovar_group Группа 75 0",
          "tovar_price Цена 69 1", "curr_display Валюта 52 0", "tovar_active Активн. 53 2"}},
        {"MM_BookKlasN", "Классы товаров", {"klass_name Название 418 0", "klass_color Цвет 60 0"}},
        {"MM_BookGropN", "Группы товаров", {"group_char Группа 51 2", "group_name Наименование 355 0"}},
        {"MM_BookIntoN", "Виды прихода", {"tovar_name Наименование 363 0", "tovar_active Активн. 53 2"}},
        {"MM_BookCredN", "Цели кредитов", {"tovar_name Наименование 363 0", "tovar_active Активн. 53 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const std::size_t before = main->MdiArea->subWindowList().size();
        main->ClickItem(c.item);
        vcl::process_messages();
        ASSERT_EQ(main->MdiArea->subWindowList().size(), before + 1);
        auto* book = dynamic_cast<TV_SimpleBookN*>(
            main->MdiArea->subWindowList(QMdiArea::CreationOrder).last()->widget());
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(columns_of(*book->mg_main), c.columns);
    }
    // A second click brings the first book forward.
    main->ClickItem("MM_BookCntrN");
    vcl::process_messages();
    EXPECT_EQ(main->MdiArea->subWindowList().size(), std::size(cases));
    EXPECT_EQ(main->MdiArea->subWindowList(QMdiArea::StackingOrder).last()->widget()->windowTitle().toStdString(),
              "Страны");

    // The help menu and F1 open the pages beside the program first.
    const std::string help = tbtest::engine_root::binary_dir() + "help/";
    set_param("help_dir", help);
    screen->opened.clear();
    for (const char* item : {"MM_HelpMain", "MM_HelpBegn", "MM_HelpNews"}) main->ClickItem(item);
    find_form<TV_BookCurrN>()->WMHelp();
    EXPECT_EQ(screen->opened, (std::vector<std::string>{help + "index.html", help + "begin.html",
                                                        help + "changes.html", help + "bookcurr.html"}));
    delete main;
}

TEST_F(SimpleBooks, RowsAreAddedChangedAndDeletedThroughTheirPages) {
    db->execute("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
    const std::string next_order = value("select max(adtp_order)+1 from addrtypes");
    const book_case cases[] = {
        {"countries", &book_window<TV_BookCntrN>, "param cntr",
         {{"det_country_id", "null"}, {"det_country_name", ""}, {"det_country_pcode", "0"}, {"det_country_active", "Y"}},
         "ED_CountryName", nullptr, "country", "country_id", "country_name"},
        {"currencies", &book_window<TV_BookCurrN>, "param curr",
         {{"det_curr_id", "null"}, {"det_curr_name", ""}, {"det_curr_sign", ""}, {"det_curr_display", ""},
          {"det_curr_flag", "N"}, {"det_curr_precision", "2"}},
         "ED_CurrName", nullptr, "currency", "curr_id", "curr_name"},
        {"address types", &book_window<TV_BookAdtpN>, "param adtp",
         {{"det_adtp_id", "null"}, {"det_adtp_name", ""}, {"det_adtp_flag", "U"}, {"det_adtp_group", "null"},
          {"det_adtp_show", "Y"}, {"det_adtp_order", next_order}},
         "ED_AdtpName",
         [](TV_FormUpdtN& d) { d.findChild<TCombM*>("CB_AdtpGroup")->locate("group_value", "M"); }, "addrtypes",
         "adtp_id", "adtp_name"},
        {"goods classes", &book_window<TV_BookKlasN>, "param klas",
         {{"det_klass_id", "null"}, {"det_klass_type", "2"}, {"det_klass_name", ""}, {"det_klass_parent", "0"},
          {"det_klass_flag", "N"}, {"det_klass_color", "16777215"}},
         "ED_KlassName", nullptr, "klasses", "klass_id", "klass_name"},
        {"goods", &book_window<TV_BookTovrN>, "param tovr",
         {{"det_tovar_id", "null"}, {"det_klass_id", "null"}, {"det_tovar_name", ""}, {"det_tovar_price", "0"},
          {"det_price_curr", "1"}, {"det_tovar_group", ""}, {"det_tovar_active", "Y"}, {"det_tovar_flag", "N"}},
         "ED_TovarName", [](TV_FormUpdtN& d) { d.findChild<TCombM*>("CB_KlassId")->locate("klass_id", "10"); },
         "tovars", "tovar_id", "tovar_name"},
        {"income kinds", &book_window<TV_BookIntoN>, "param tvin",
         {{"det_tovar_id", "null"}, {"det_klass_id", "1"}, {"det_tovar_name", ""}, {"det_tovar_price", "1"},
          {"det_price_curr", "45"}, {"det_tovar_group", ""}, {"det_tovar_active", "Y"}, {"det_tovar_flag", "N"}},
         "ED_TovarName", nullptr, "tovars", "tovar_id", "tovar_name"},
        {"credit purposes", &book_window<TV_BookCredN>, "param tvcr",
         {{"det_tovar_id", "null"}, {"det_klass_id", "3"}, {"det_tovar_name", ""}, {"det_tovar_price", "1"},
          {"det_price_curr", "45"}, {"det_tovar_group", ""}, {"det_tovar_active", "Y"}, {"det_tovar_flag", "N"}},
         "ED_TovarName", nullptr, "tovars", "tovar_id", "tovar_name"},
        {"event types", &book_window<TV_BookEvtpN>, "param evtp",
         {{"det_type_id", "null"}, {"det_type_name", ""}, {"det_type_flag", "N"}}, "ED_TypeName", nullptr, "evetypes",
         "type_id", "type_name"},
    };
    for (const book_case& c : cases) {
        SCOPED_TRACE(c.title);
        QPointer<TV_SimpleBookN> w = c.open(*this);
        ASSERT_TRUE(w);
        const std::string count = "select count(*) from " + std::string(c.table);
        const std::string rows_before = value(count);
        const int grid_before = w->mg_main->rowcount();

        // Cancel writes nothing.
        dialog_seen cancelled;
        answer_dialog(cancelled, [&](TV_FormUpdtN& d) { type(d, c.name_control, "Отменённый"); }, false);
        w->DoAppend();
        EXPECT_EQ(cancelled.page, c.page);
        EXPECT_EQ(value(count), rows_before);
        EXPECT_EQ(w->mg_main->rowcount(), grid_before);

        // "Да" stores the row; it is the grid's last and current one.
        dialog_seen added;
        answer_dialog(added,
                      [&](TV_FormUpdtN& d) {
                          type(d, c.name_control, "Новая запись");
                          if (c.more) c.more(d);
                      },
                      true);
        w->DoAppend();
        for (const auto& [key, v] : c.defaults) EXPECT_EQ(added.values[key], v) << key;
        EXPECT_EQ(added.values["mode"], "append");
        ASSERT_EQ(w->mg_main->rowcount(), grid_before + 1);
        EXPECT_EQ(w->mg_main->currentindex(), grid_before);
        ASSERT_NE(w->Current(), nullptr);
        EXPECT_EQ(w->Current()->gettextbyname(c.name_column), "Новая запись");
        const std::string id = w->Current()->gettextbyname(c.key);
        const std::string by_id =
            "select " + std::string(c.name_column) + " from " + c.table + " where " + c.key + "=" + id;
        EXPECT_EQ(value(by_id), "Новая запись");

        // Enter and "Да" change it.
        dialog_seen edited;
        answer_dialog(edited, [&](TV_FormUpdtN& d) { type(d, c.name_control, "Изменённая"); }, true);
        w->DoEdit();
        EXPECT_EQ(edited.values["mode"], "update");
        EXPECT_EQ(edited.values["det_" + std::string(c.key)], id);
        EXPECT_EQ(value(by_id), "Изменённая");
        EXPECT_EQ(w->Current()->gettextbyname(c.name_column), "Изменённая");

        // Delete: No keeps the row, Yes removes it.
        screen->clear();
        screen->answers = {box_answer::no};
        vcl::guarded([&] { w->DoDelete(); });
        EXPECT_EQ(value(by_id), "Изменённая");
        screen->answers = {box_answer::yes};
        vcl::guarded([&] { w->DoDelete(); });
        EXPECT_EQ(value(count), rows_before);
        EXPECT_EQ(w->mg_main->rowcount(), grid_before);
        EXPECT_EQ(box_texts().at(0), "Удалить запись?\r\rИзменённая  \r");
        w->close();
        vcl::process_messages();
    }
}

TEST_F(SimpleBooks, WithoutTheRightEachBookRefusesWithItsText) {
    db->execute("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
    for (const char* row : {"10, 10, 'Хлеб', 1", "11, 1, 'Зарплата', 45", "12, 3, 'Машина', 45"})
        db->execute(std::string("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (") + row + ")");
    grant_only({});
    struct {
        std::function<TV_SimpleBookN*(SimpleBooks&)> open;
        const char* text;
    } cases[] = {
        {&book_window<TV_BookCntrN>, "Вы не можете редактировать справочник стран.  "},
        {&book_window<TV_BookCurrN>, "Вы не можете редактировать справочник валют.  "},
        {&book_window<TV_BookAdtpN>,
         "Вы не можете редактировать справочник типов адресов.  "},
        {&book_window<TV_BookKlasN>,
         "Вы не можете редактировать справочник классов.  "},
        {&book_window<TV_BookTovrN>,
         "Вы не можете редактировать справочник товаров.  "},
        {&book_window<TV_BookIntoN>,
         "Вы не можете редактировать справочник видов прихода.  "},
        {&book_window<TV_BookCredN>,
         "Вы не можете редактировать справочник целей кредита.  "},
        {&book_window<TV_BookEvtpN>,
         "Вы не можете редактировать справочник типов событий.  "},
        {&book_window<TV_BookGropN>,
         "Вы не можете редактировать справочник групп товаров.  "},
    };
    bool dialog = false;
    vcl::set_modal_hook([&](QWidget* w) {
        dialog = true;
        if (auto* f = dynamic_cast<vcl::Form*>(w)) f->setModalResult(vcl::mrCancel);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QPointer<TV_SimpleBookN> w = c.open(*this);
        for (auto command : {&TV_CustBookN::DoAppend, &TV_CustBookN::DoEdit, &TV_CustBookN::DoDelete}) {
            screen->clear();
            vcl::guarded([&] { ((*w).*command)(); });
            ASSERT_EQ(screen->boxes.size(), 1u);
            EXPECT_EQ(screen->boxes[0].caption, " Права");
            EXPECT_EQ(screen->boxes[0].text, c.text);
        }
        w->close();
        vcl::process_messages();
    }
    EXPECT_FALSE(dialog);
}

TEST_F(SimpleBooks, GoodsGroupsAreOnlyRenamed) {
    QPointer<TV_BookGropN> w = open_book<TV_BookGropN>();
    const int rows = w->mg_main->rowcount();
    vcl::guarded([&] { w->DoAppend(); });
    screen->answers = {box_answer::yes};
    vcl::guarded([&] { w->DoDelete(); });
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Нельзя добавить запись в справочник групп товаров.  ",
                                                     "Удалить запись?\r\r  \r",
                                                     "Нельзя удалить запись из справочника групп товаров.  "}));
    EXPECT_EQ(value("select count(*) from groups"), "26");
    EXPECT_EQ(w->mg_main->rowcount(), rows);

    QMenu menu;
    w->mg_mainPopupMenu(*w->mg_main, &menu);
    const QList<QAction*> items = menu.actions();
    ASSERT_GE(items.size(), 3);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_FALSE(items[2]->isEnabled());

    const std::string letter = w->Current()->gettextbyname("group_char");
    dialog_seen seen;
    answer_dialog(seen, [&](TV_FormUpdtN& d) { type(d, "ED_GroupName", "Продукты"); }, true);
    w->DoEdit();
    EXPECT_EQ(seen.page, "param grop");
    EXPECT_EQ(value("select group_name from groups where group_char='" + letter + "'"), "Продукты");
    EXPECT_EQ(w->Current()->gettextbyname("group_name"), "Продукты");
}

TEST_F(SimpleBooks, ASecondBaseCurrencyIsStoredAndWarnedAbout) {
    QPointer<TV_BookCurrN> w = open_book<TV_BookCurrN>();
    // Make the current row a second base currency.
    for (int i = 0; i < w->mg_main->rowcount(); ++i)
        if (w->mg_main->getrecord(i)->gettextbyname("curr_sign") == "USD") w->mg_main->setrow(w->mg_main->recordrow(i));
    ASSERT_EQ(w->Current()->gettextbyname("curr_sign"), "USD");
    dialog_seen seen;
    answer_dialog(seen, [](TV_FormUpdtN& d) { d.findChild<TChkbX*>("CH_CurrFlag")->setvalue("Y"); }, true);
    vcl::guarded([&] { w->DoEdit(); });
    EXPECT_EQ(value("select count(*) from currency where curr_flag='Y'"), "2");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Найдено несколько валют определенных как основная.\r\r"
                                                     "Необходимо определить только одну основную валюту в справочнике "
                                                     "валют.  \r"}));
    // A cancelled edit reads the base currency again as well.
    screen->clear();
    answer_dialog(seen, nullptr, false);
    vcl::guarded([&] { w->DoEdit(); });
    EXPECT_EQ(screen->boxes.size(), 1u);
}

TEST_F(SimpleBooks, GridsAreDecoratedByTheirRows) {
    db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_color) values (10, 2, 'Еда', 255)");
    db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_color) values (11, 2, 'Дом', 0)");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr, tovar_active) values "
                "(10, 10, 'Хлеб', 1, 'Y')");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr, tovar_active) values "
                "(11, 10, 'Сыр', 1, 'N')");
    db->execute("insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_order, adtp_flag) values "
                "(100, 'Своё', 'M', 1, 'U')");
    // The prepared cell of the field in the row whose key field has the value.
    auto cell = [](TV_SimpleBookN& w, const char* key, const std::string& v, const char* field) -> t_cellinfo {
        t_grid& g = *w.mg_main;
        int row = -1;
        for (int i = 0; i < g.rowcount(); ++i)
            if (g.getrecord(i)->gettextbyname(key) == v) row = g.recordrow(i);
        const int col = g.itemcol(g.Columns().finditem(field));
        EXPECT_GE(row, 0) << v;
        g.preparecell(col, row, pm_nocurrent, g.CellRect(col, row));
        return g.cellinfo;
    };
    struct bitmap_case {
        std::function<TV_SimpleBookN*(SimpleBooks&)> open;
        const char* key;
        const char* value;
        const char* field;
        const char* bitmap;
    } bitmaps[] = {
        {&book_window<TV_BookCntrN>, "country_id", "1", "country_name",
         "menu_office"},
        {&book_window<TV_BookCurrN>, "curr_id", "2", "curr_name", "menu_company"},
        {&book_window<TV_BookAdtpN>, "adtp_id", "100", "adtp_name",
         "menu_portfolio"},
        {&book_window<TV_BookKlasN>, "klass_id", "10", "klass_name", "addr_user"},
        {&book_window<TV_BookTovrN>, "tovar_id", "10", "tovar_name", "addr_user"},
        {&book_window<TV_BookEvtpN>, "type_id", "1", "type_name", "addr_work"},
    };
    for (const auto& c : bitmaps) {
        SCOPED_TRACE(c.bitmap);
        QPointer<TV_SimpleBookN> w = c.open(*this);
        const t_cellinfo ci = cell(*w, c.key, c.value, c.field);
        EXPECT_EQ(ci.picture, GetBitmap(c.bitmap));
        EXPECT_NE(ci.picture, nullptr);
        EXPECT_EQ(ci.textx, 22);
    }

    QPointer<TV_BookCurrN> curr = open_book<TV_BookCurrN>();
    EXPECT_EQ(cell(*curr, "curr_id", "1", "curr_sign").color, mark_green);    // the base currency
    EXPECT_NE(cell(*curr, "curr_id", "2", "curr_sign").color, mark_green);

    QPointer<TV_BookAdtpN> adtp = open_book<TV_BookAdtpN>();
    EXPECT_EQ(cell(*adtp, "adtp_id", "1", "adtp_name").color, 13625841u);    // a system type
    EXPECT_NE(cell(*adtp, "adtp_id", "100", "adtp_name").color, 13625841u);

    QPointer<TV_BookTovrN> goods = open_book<TV_BookTovrN>();
    EXPECT_EQ(cell(*goods, "tovar_id", "10", "tovar_active").color, mark_green);
    EXPECT_NE(cell(*goods, "tovar_id", "11", "tovar_active").color, mark_green);

    // The class colour column shows the colour alone (red in the low byte).
    QPointer<TV_BookKlasN> klas = open_book<TV_BookKlasN>();
    const t_cellinfo colour = cell(*klas, "klass_id", "10", "klass_color");
    EXPECT_EQ(colour.color, 255u);
    EXPECT_TRUE(colour.display.empty());
    t_grid& g = *klas->mg_main;
    int row = -1, other = -1;
    for (int i = 0; i < g.rowcount(); ++i)
        (g.getrecord(i)->gettextbyname("klass_id") == "10" ? row : other) = g.recordrow(i);
    g.setrow(other);   // the class row is not current
    const vcl::Rect r = g.CellRect(g.itemcol(g.Columns().finditem("klass_color")), row);
    const QImage shot = g.grab().toImage();
    EXPECT_EQ(shot.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2), QColor(255, 0, 0));
}

}  // namespace

namespace {

TEST_F(SimpleBooks, ABookMadeWithoutShowingCanBeShownModally) {
    QPointer<TV_BookEvtpN> w;
    ASSERT_TRUE(ShowChildForm(w, false));
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    int rows = -1;
    QWidget* seen = nullptr;
    on_modal([&](QWidget* window) {
        seen = window;
        rows = w->mg_main->rowcount();
        dynamic_cast<vcl::Form*>(window)->setModalResult(vcl::mrCancel);
    });
    w->ShowForm(1);
    EXPECT_EQ(seen, w.data());
    EXPECT_EQ(rows, 8);
}

}  // namespace
