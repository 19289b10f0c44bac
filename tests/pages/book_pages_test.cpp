// The reference-book pages: the checks with their notes at their controls,
// the apostrophe refusal on every text written back, the keys written, the
// switches at load, the colour box, and the goods page with its duplicate
// warning and nested groups page.
#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "core/tables/memo_table.h"
#include "tests/pages/page_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/colors.h"

namespace {

using pagetest::key_values;

// Every key the page reads, as a book passes them.
key_values base_list(const std::string& page) {
    if (page == "param cntr") return {{"det_country_name", "Франция"}, {"det_country_pcode", "+33"}};
    if (page == "param curr")
        return {{"det_curr_name", "Франк"}, {"det_curr_sign", "CHF"}, {"det_curr_display", "Fr"},
                {"det_curr_precision", "4"}, {"det_curr_flag", "N"}};
    if (page == "param evtp") return {{"det_type_name", "Встреча"}};
    if (page == "param adtp")
        return {{"mode", "append"},   {"det_adtp_id", "null"}, {"det_adtp_name", "Скайп"}, {"det_adtp_order", "5"},
                {"det_adtp_show", "Y"}, {"det_adtp_group", "M"},  {"det_adtp_flag", "U"}};
    if (page == "param klas")
        return {{"det_klass_name", "Еда"}, {"det_klass_color", "255"}, {"det_klass_flag", "N"}};
    if (page == "param tvin" || page == "param tvcr") return {{"det_tovar_name", "Зарплата"}, {"det_tovar_active", "Y"}};
    if (page == "param grop") return {{"det_group_char", "A"}, {"det_group_name", "Продукты"}};
    if (page == "param schm") return {{"det_sch_name", "Бухгалтер"}};
    if (page == "param tovr")
        return {{"mode", "append"},        {"det_tovar_id", "null"},   {"det_tovar_name", "Хлеб"},
                {"det_klass_id", "10"},      {"det_tovar_price", "30.5"}, {"det_price_curr", "1"},
                {"det_tovar_group", "B"},    {"det_tovar_active", "Y"}};
    return {};
}

class BookPages : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_flag) values (10, 2, 'Продукты', 'N')");
        db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_flag) values (11, 1, 'Доходы', 'N')");
    }
};

TEST_F(BookPages, ChecksShowTheirNotesAtTheirControls) {
    const char* bad = "Недопустимый символ в строке.";
    struct {
        const char* page;
        key_values edits;   // control name, text typed
        std::string note;   // control|title|text, "" when accepted
    } cases[] = {
        {"param cntr", {{"ED_CountryName", ""}}, "ED_CountryName|Укажите название страны.|"},
        {"param cntr", {{"ED_CountryName", "Кот д'Ивуар"}}, std::string("ED_CountryName|") + bad + "|"},
        {"param cntr", {{"ED_CountryPcode", "+3'3"}}, std::string("ED_CountryPcode|") + bad + "|"},
        {"param curr", {{"ED_CurrName", ""}, {"ED_CurrSign", "a'"}}, "ED_CurrName|Укажите название валюты.|"},
        {"param curr", {{"ED_CurrName", "Фр'анк"}}, std::string("ED_CurrName|") + bad + "|"},
        {"param curr", {{"ED_CurrSign", "C'F"}}, std::string("ED_CurrSign|") + bad + "|"},
        {"param curr", {{"ED_CurrDisplay", "F'r"}}, std::string("ED_CurrDisplay|") + bad + "|"},
        // The apostrophe comes before the empty name here.
        {"param evtp", {{"ED_TypeName", "'"}}, std::string("ED_TypeName|") + bad + "|"},
        {"param evtp", {{"ED_TypeName", ""}}, "ED_TypeName|Укажите название типа события.|"},
        {"param adtp", {{"ED_AdtpName", "Ск'айп"}}, std::string("ED_AdtpName|") + bad + "|"},
        {"param adtp", {{"ED_AdtpName", ""}}, ""},   // no checks of its own
        {"param klas", {{"ED_KlassName", ""}}, "ED_KlassName|Укажите название класса|"},
        {"param klas", {{"ED_KlassName", "Е'да"}}, std::string("ED_KlassName|") + bad + "|"},
        {"param tvin", {{"ED_TovarName", ""}}, "ED_TovarName|Укажите название прихода|"},
        {"param tvin", {{"ED_TovarName", "Пре'мия"}}, std::string("ED_TovarName|") + bad + "|"},
        {"param tvcr", {{"ED_TovarName", ""}}, "ED_TovarName|Укажите название цели кредита|"},
        {"param tvcr", {{"ED_TovarName", "Дом'"}}, std::string("ED_TovarName|") + bad + "|"},
        {"param grop", {{"ED_GroupName", ""}}, ""},
        {"param grop", {{"ED_GroupName", "Д'ом"}}, std::string("ED_GroupName|") + bad + "|"},
        {"param schm", {{"ED_SchName", "Бух'"}}, std::string("ED_SchName|") + bad + "|"},
        {"param tovr", {{"ED_TovarName", ""}}, "ED_TovarName|Укажите название товара|"},
        {"param tovr", {{"CB_KlassId", "Нет такого"}},
         "CB_KlassId|Укажите класс товара|Если в списке нет необходимого класса,\rдобавьте его в справочнике классов."},
        {"param tovr", {{"ED_TovarPrice", "-1"}},
         "ED_TovarPrice|Недопустимое значение.|Значение должно быть неотрицательным числом."},
        {"param tovr", {{"ED_TovarPrice", "abc"}},
         "ED_TovarPrice|Недопустимое значение.|Значение должно быть неотрицательным числом."},
        {"param tovr", {{"ED_TovarName", "Хл'еб"}}, std::string("ED_TovarName|") + bad + "|"},
        {"param tovr", {{"CB_TovarGroup", "A'"}}, std::string("CB_TovarGroup|") + bad + "|"},
        {"param tovr", {{"CB_PriceCurr", ""}}, "<error>Элемент списка не выбран.  "},
        {"param tovr", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + (c.edits.empty() ? "" : c.edits[0].first + "=" + c.edits[0].second));
        EXPECT_EQ(save_with(c.page, base_list(c.page), c.edits), c.note);
    }
}

TEST_F(BookPages, KeysGoIntoTheControlsAndBack) {
    struct {
        const char* page;
        key_values edits;
        key_values written;   // keys expected after OK
        std::vector<const char*> unwritten = {};
    } cases[] = {
        {"param cntr", {{"ED_CountryName", "Италия"}}, {{"det_country_name", "Италия"}, {"det_country_pcode", "+33"}}},
        {"param curr", {{"CB_CurrPrecision", "Два знака"}},
         {{"det_curr_name", "Франк"}, {"det_curr_sign", "CHF"}, {"det_curr_display", "Fr"},
          {"det_curr_precision", "2"}, {"det_curr_flag", "N"}}},
        {"param curr", {}, {{"det_curr_precision", "4"}}},
        {"param adtp", {{"ED_AdtpOrder", ""}, {"CB_AdtpGroup", "Телефон"}},
         {{"det_adtp_name", "Скайп"}, {"det_adtp_order", "null"}, {"det_adtp_group", "P"}, {"det_adtp_show", "Y"}}},
        {"param adtp", {}, {{"det_adtp_order", "5"}, {"det_adtp_group", "M"}}},
        {"param grop", {{"ED_GroupChar", "Z"}, {"ED_GroupName", "Дом"}}, {{"det_group_name", "Дом"}, {"det_group_char", "A"}}},
        {"param klas", {}, {{"det_klass_name", "Еда"}, {"det_klass_color", "255"}}},
        {"param tvcr", {{"ED_TovarName", "Дача"}}, {{"det_tovar_name", "Дача"}, {"det_tovar_active", "Y"}}},
        {"param tovr", {{"CB_PriceCurr", "Евро"}, {"ED_TovarPrice", "0"}},
         {{"det_tovar_name", "Хлеб"}, {"det_klass_id", "10"}, {"det_tovar_price", "0"}, {"det_price_curr", "3"},
          {"det_tovar_group", "B"}, {"det_tovar_active", "Y"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        tb::TParam list;
        fill(list, base_list(c.page));
        auto d = open(c.page, list);
        for (const auto& [name, text] : c.edits) set_text(*d, name, text);
        ASSERT_EQ(save(*d), "");
        for (const auto& [key, value] : c.written) EXPECT_EQ(list.getvalue(key), value) << key;
    }
    // The loaded controls show the keys.
    tb::TParam list;
    fill(list, base_list("param curr"));
    auto d = open("param curr", list);
    EXPECT_EQ(d->findChild<tb::TEditX*>("ED_CurrSign")->text().toStdString(), "CHF");
    EXPECT_EQ(d->findChild<tb::TCombM*>("CB_CurrPrecision")->text().toStdString(), "Четыре знака");
    EXPECT_FALSE(d->findChild<tb::TChkbX*>("CH_CurrFlag")->isChecked());
    EXPECT_EQ(d->findChild<tb::TEditX*>("ED_CurrSign")->maxLength(), 7);
    // The countries page writes its keys before it checks: they stay after a failed check.
    tb::TParam country;
    fill(country, base_list("param cntr"));
    auto c = open("param cntr", country);
    set_text(*c, "ED_CountryName", "");
    set_text(*c, "ED_CountryPcode", "+39");
    EXPECT_NE(save(*c), "");
    EXPECT_EQ(country.getvalue("det_country_pcode"), "+39");
}

TEST_F(BookPages, SwitchesAtLoad) {
    db->execute("insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_flag) values (40, 'Скайп', 'M', 'U')");
    db->execute("insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_flag) values (41, 'ICQ', 'M', 'U')");
    db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (1, 41, '12345')");
    struct {
        key_values keys;
        bool name_enabled, group_enabled;
    } adtp[] = {
        {{{"mode", "append"}, {"det_adtp_id", "null"}, {"det_adtp_flag", "U"}}, true, true},
        {{{"mode", "update"}, {"det_adtp_id", "40"}, {"det_adtp_flag", "U"}}, true, false},
        {{{"mode", "update"}, {"det_adtp_id", "41"}, {"det_adtp_flag", "U"}}, false, false},   // in use
        {{{"mode", "update"}, {"det_adtp_id", "1"}, {"det_adtp_flag", "S"}}, false, false},    // the system's
    };
    for (const auto& c : adtp) {
        SCOPED_TRACE(c.keys[1].second);
        tb::TParam list;
        fill(list, base_list("param adtp"));
        fill(list, c.keys);
        auto d = open("param adtp", list);
        EXPECT_EQ(d->findChild<tb::TEditX*>("ED_AdtpName")->isEnabled(), c.name_enabled);
        EXPECT_EQ(d->findChild<tb::TCombM*>("CB_AdtpGroup")->isEnabled(), c.group_enabled);
    }
    {
        tb::TParam list;
        fill(list, base_list("param adtp"));
        list.setvalue("det_adtp_id", "1 or 1=1");
        EXPECT_THROW(open("param adtp", list), tb::e_error);
    }
    for (const char* flag : {"S", "N"}) {
        tb::TParam list;
        fill(list, base_list("param klas"));
        list.setvalue("det_klass_flag", flag);
        auto d = open("param klas", list);
        EXPECT_EQ(d->findChild<tb::TEditX*>("ED_KlassName")->isEnabled(), std::string(flag) != "S");
    }
    struct {
        const char* enable;   // null: no key
        bool enabled;
    } tovr[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const auto& c : tovr) {
        tb::TParam list;
        fill(list, base_list("param tovr"));
        if (c.enable) list.setvalue("tovar_active_enable", c.enable);
        auto d = open("param tovr", list);
        EXPECT_EQ(d->findChild<tb::TChkbX*>("CH_TovarActive")->isEnabled(), c.enabled) << (c.enable ? c.enable : "-");
    }
}

TEST_F(BookPages, ColourBoxShowsAndChoosesTheColour) {
    tb::TParam list;
    fill(list, base_list("param klas"));
    list.setvalue("det_klass_color", std::to_string(tb::vcl::rgb(0x10, 0x20, 0x30)));
    auto d = open("param klas", list);
    auto* box = d->findChild<tb::TCombM*>("CB_KlassColor");
    EXPECT_EQ(tb::vcl::to_qcolor(box->Color()), QColor(0x10, 0x20, 0x30));   // red in the low byte
    // The ellipsis opens the colour dialog preset to the colour; OK takes the chosen one.
    QColor preset;
    QTimer::singleShot(0, [&preset] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        preset = dialog->currentColor();
        dialog->setCurrentColor(QColor(0xFF, 0x80, 0x00));
        dialog->accept();
    });
    box->OnEllipsisClick(box);
    EXPECT_EQ(preset, QColor(0x10, 0x20, 0x30));
    ASSERT_EQ(save(*d), "");
    EXPECT_EQ(list.getvalue("det_klass_color"), std::to_string(0x0080FF));
    // Cancel keeps the colour.
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    box->OnEllipsisClick(box);
    ASSERT_EQ(save(*d), "");
    EXPECT_EQ(list.getvalue("det_klass_color"), std::to_string(0x0080FF));
}

TEST_F(BookPages, GoodsDuplicateWarning) {
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (20, 10, 'Хлеб', 1)");
    // An income kind of the same name is no goods item.
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (21, 11, 'Зарплата', 1)");
    const std::string warning =
        "Товар с данным наименованием уже есть в справочнике товара.\r"
        "В справочнике товара нежелательно существование дубликатов записей.  \r\rПродолжить?";
    struct {
        const char* mode;
        const char* id;
        const char* name;
        bool asked;
    } cases[] = {
        {"append", "null", "Хлеб", true},
        {"append", "null", "Зарплата", false},
        {"update", "20", "Хлеб", false},   // the item itself
        {"update", "22", "Хлеб", true},
        {"append", "null", "Хлеб' or ''='", false},   // refused before any lookup
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.id + " " + c.name);
        for (bool yes : {false, true}) {
            tb::TParam list;
            fill(list, base_list("param tovr"));
            fill(list, {{"mode", c.mode}, {"det_tovar_id", c.id}});
            auto d = open("param tovr", list);
            set_text(*d, "ED_TovarName", c.name);
            screen.clear();
            screen.answers.push_back(yes ? tb::box_answer::yes : tb::box_answer::no);
            const std::string result = save(*d);
            screen.answers.clear();
            if (!c.asked) {
                EXPECT_TRUE(screen.boxes.empty());
                continue;
            }
            ASSERT_EQ(screen.boxes.size(), 1u);
            EXPECT_EQ(screen.boxes[0].text, warning);
            EXPECT_EQ(result, yes ? "" : "<silent>");
        }
    }
}

TEST_F(BookPages, ShownGoodsPageSavesAfterYesAndStaysAfterNo) {
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (20, 10, 'Хлеб', 1)");
    tb::TParam list;
    fill(list, base_list("param tovr"));
    screen.answers = {tb::box_answer::no, tb::box_answer::yes};
    bool stayed = false;
    EXPECT_TRUE(show(list, "param tovr", [&stayed](tb::TV_FormUpdtN& d) {
        d.Button1->click();   // No: the dialog stays
        stayed = d.isVisible();
        d.Button1->click();   // Yes: saved
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(list.getvalue("det_tovar_name"), "Хлеб");
}

TEST_F(BookPages, GoodsGroupsPageNestedInTheGoodsPage) {
    db->execute("update groups set group_name='Еда' where group_char='A'");
    tb::TParam list;
    fill(list, base_list("param tovr"));
    list.setvalue("det_tovar_group", "BA");
    std::vector<std::string> checked_at_load;
    const bool ok = show(list, "param tovr", [&](tb::TV_FormUpdtN& d) {
        if (d.CurrentPage == "param tvgr") {
            auto* grid = d.findChild<tb::TMemoGridX*>("mg_main");
            tb::TMemoTableX* t = grid->table();
            for (int i = 0; i < t->count(); ++i) {
                tb::TMemoRecdX* r = t->get_item(i);
                const std::string letter = r->gettextbyname("group_char");
                if (r->checked) checked_at_load.push_back(letter);
                if (letter == "A") r->checked = false;
                if (letter == "D" || letter == "C") r->checked = true;
            }
            d.Button1->click();
            return;
        }
        auto* groups = d.findChild<tb::TCombM*>("CB_TovarGroup");
        EXPECT_EQ(groups->text().toStdString(), "BA");
        groups->OnEllipsisClick(groups);
        EXPECT_EQ(groups->text().toStdString(), "BCD");   // sorted by character code
        d.Button1->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(checked_at_load, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.getvalue("det_tovar_group"), "BCD");

    // Cancel on the groups page leaves the box as it was.
    tb::TParam other;
    fill(other, base_list("param tovr"));
    other.setvalue("det_tovar_group", "E");
    EXPECT_FALSE(show(other, "param tovr", [](tb::TV_FormUpdtN& d) {
        if (d.CurrentPage == "param tvgr") {
            d.Button2->click();
            return;
        }
        auto* groups = d.findChild<tb::TCombM*>("CB_TovarGroup");
        groups->OnEllipsisClick(groups);
        EXPECT_EQ(groups->text().toStdString(), "E");
        d.Button2->click();
    }));
}

TEST_F(BookPages, CaptionsAndHelpPages) {
    struct {
        const char* page;
        const char* caption;
        const char* help;
    } cases[] = {
        {"param cntr", " Страна", "bookcntr.html"}, {"param curr", " Валюта", "bookcurr.html"},
        {"param evtp", " Тип события", ""},          {"param adtp", " Тип адреса (новая запись)", ""},
        {"param klas", " Класс", ""},                {"param tovr", " Товар (новая запись)", ""},
        {"param tvgr", " Группы товара", ""},        {"param grop", " Группа товара", ""},
        {"param tvin", " Приход", ""},               {"param tvcr", " Цель кредита", ""},
        {"param schm", " Схема", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        tb::TParam list;
        fill(list, base_list(c.page));
        if (std::string(c.page) == "param tvgr") list.setvalue("det_tovar_group", "");
        auto d = open(c.page, list);
        EXPECT_EQ(d->windowTitle().toStdString(), c.caption);
        std::string help;
        d->GetHelpPage(help);
        if (*c.help)
            EXPECT_NE(help.find(c.help), std::string::npos) << help;
        else
            EXPECT_EQ(help, "");
    }
}

}  // namespace
