// The money-document pages: each check in its order with its note at its
// control, the keys written, the rights that fix a party's contact, the
// counter-accounts fallback, the writer's private flag, the period lock on
// the stored and the new date, and the initial-balance duplicate.
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "tests/pages/money_fixture.h"
#include "tests/support/layout_check.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

using pagetest::key_values;
using pagetest::MoneyPages;

const std::string kNoAccount = "Если в списке счетов нет нужного счета\rдобавьте его в справочнике счетов.";
const std::string kNegative = "Недопустимое значение.|Значение должно быть неотрицательным числом.";

// Every label, box and button of each page shows its whole text within the
// dialog, in the font the dialog draws with (pictures: build/page_*.png).
TEST_F(MoneyPages, EveryPageShowsItsTextsWhole) {
    for (const char* page :
         {"param outs", "param into", "param move", "param ncrm", "param exch", "param cred", "param crdt"}) {
        tb::TParam list;
        fill(list, base_list(page));
        bool shown = false;
        show(list, page, [&](tb::TV_FormUpdtN& d) {
            shown = true;
            tbtest::save_picture(&d, std::string("page_") + (page + 6));
            EXPECT_EQ(tbtest::cut_texts(&d), std::vector<std::string>{}) << page;
            d.Button2->click();
        });
        EXPECT_TRUE(shown) << page;
    }
}

TEST_F(MoneyPages, ChecksInOrderAtTheirControls) {
    struct {
        const char* page;
        key_values edits;
        std::string note;
    } cases[] = {
        {"param outs", {}, ""},
        {"param outs", {{"CB_SkladOut", "Нет такого"}, {"ED_MovingSum", "-1"}},
         "CB_SkladOut|Укажите счет-источник.|" + kNoAccount},
        {"param outs", {{"CB_ContIn", "Администратор"}, {"ED_MovingSum", "-1"}},
         "CB_ContIn|Покупатель и продавец совпадают.|В расходе покупатель и продавец не могут совпадать.\r"
         "Укажите другого продавца."},
        {"param outs", {{"ED_MovingSum", "-1"}, {"ED_MovingComment", "'"}}, "ED_MovingSum|" + kNegative},
        {"param outs", {{"ED_MovingComment", "чек 'А'"}}, "ED_MovingComment|Недопустимый символ в строке.|"},
        {"param into", {}, ""},
        {"param into", {{"CB_SkladIn", "Нет такого"}, {"CB_ContOut", "Администратор"}},
         "CB_SkladIn|Укажите счет-получатель.|" + kNoAccount},
        {"param into", {{"CB_ContOut", "Администратор"}, {"CB_TovarId", "Нет такого"}},
         "CB_ContOut|Получатель и источник совпадают.|В приходе получатель и источник не могут совпадать.\r"
         "Укажите другой источник."},
        {"param into", {{"CB_TovarId", "Нет такого"}, {"ED_MovingSum", "x"}},
         "CB_TovarId|Не определен вид прихода.|Если в списке нет нужного вида прихода\r"
         "добавьте его в справочнике прихода."},
        {"param into", {{"ED_MovingSum", "x"}}, "ED_MovingSum|" + kNegative},
        {"param into", {{"ED_MovingComment", "'"}}, "ED_MovingComment|Недопустимый символ в строке.|"},
        {"param move", {}, ""},
        {"param move", {{"CB_SkladOut", "Нет такого"}, {"CB_SkladIn", "Нет такого"}},
         "CB_SkladOut|Укажите счет-источник.|" + kNoAccount},
        {"param move", {{"CB_SkladIn", "Нет такого"}}, "CB_SkladIn|Укажите счет-получатель.|" + kNoAccount},
        {"param move", {{"CB_SkladIn", "Кошелек"}, {"ED_MovingSum", "-1"}},
         "CB_SkladIn|Счет-источник и счет-получатель совпадают.|При перемещении счет-источник и счет-получатель не "
         "могут совпадать.\rЕсли в списке счетов нет нужного счета добавьте его в справочнике счетов."},
        {"param move", {{"ED_MovingSum", "-1"}}, "ED_MovingSum|" + kNegative},
        {"param ncrm", {}, ""},
        {"param ncrm", {{"CB_SkladIn", "Нет такого"}, {"ED_MovingSum", "-1"}}, "CB_SkladIn|Укажите счет.|" + kNoAccount},
        {"param ncrm", {{"ED_MovingSum", "-1"}}, "ED_MovingSum|" + kNegative},
        {"param ncrm", {{"ED_MovingComment", "'"}}, "ED_MovingComment|Недопустимый символ в строке.|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + (c.edits.empty() ? "" : c.edits[0].first + "=" + c.edits[0].second));
        EXPECT_EQ(save_with(c.page, base_list(c.page), c.edits), c.note);
    }
}

TEST_F(MoneyPages, KeysWritten) {
    struct {
        const char* page;
        key_values edits;
        key_values written;
    } cases[] = {
        {"param outs",
         {{"ED_MovingNum", ""}, {"ED_MovingSum", "12.5"}, {"CB_CurrId", "$"}, {"ED_MovingComment", "обед"}},
         {{"det_v_moving_date", "10.03.2026 12:30:00"}, {"det_v_moving_odate", "10.03.2026 12:30:00"},
          {"det_v_moving_num", "1"}, {"det_v_moving_comment", "обед"}, {"det_v_moving_sum", "12.5"},
          {"det_v_curr_id", "2"}, {"det_v_cont_out", "1"}, {"det_v_cont_in", "30"}, {"det_v_sklad_out", "41"},
          {"det_v_sklad_in", "40"}, {"det_v_moving_flag", "Y"}, {"det_v_moving_fix", "Y"}}},
        // A recipient without accounts: the system counter-accounts, the first chosen.
        {"param outs", {{"CB_ContIn", "Вера"}, {"ED_MovingSum", ""}},
         {{"det_v_cont_in", "31"}, {"det_v_sklad_in", "1"}, {"det_v_moving_sum", "0"}}},
        {"param into", {{"CB_TovarId", "Премия"}},
         {{"det_v_tovar_id", "61"}, {"det_v_cont_in", "1"}, {"det_v_sklad_in", "41"}, {"det_v_cont_out", "30"},
          {"det_v_sklad_out", "40"}, {"det_v_moving_odate", "10.03.2026 12:30:00"}}},
        {"param into", {{"CB_TovarId", "(Нет)"}}, {{"det_v_tovar_id", "null"}}},
        {"param move", {}, {{"det_v_sklad_out", "41"}, {"det_v_sklad_in", "42"}, {"det_v_moving_num", "7"}}},
        {"param ncrm", {}, {{"det_v_moving_date", "10.03.2026"}, {"det_v_sklad_in", "41"}, {"det_v_moving_sum", "100"}}},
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
}

TEST_F(MoneyPages, IncomeKeepsItsDeactivatedKind) {
    db->execute("update tovars set tovar_active='N' where tovar_id=61");
    tb::TParam list;
    fill(list, base_list("param into"));
    list.setvalue("det_v_tovar_id", "61");
    auto d = open("param into", list);
    auto* kinds = d->findChild<tb::TCombM*>("CB_TovarId");
    EXPECT_EQ(kinds->text().toStdString(), "Премия");
    EXPECT_EQ(kind_names(*d), (std::vector<std::string>{"(Нет)", "Зарплата", "Премия"}));
    tb::TParam fresh;
    fill(fresh, base_list("param into"));
    auto n = open("param into", fresh);
    EXPECT_EQ(n->findChild<tb::TCombM*>("CB_TovarId")->text().toStdString(), "(Нет)");
    EXPECT_EQ(kind_names(*n), (std::vector<std::string>{"(Нет)", "Зарплата"}));
}

TEST_F(MoneyPages, RightsFixTheContact) {
    // Contact 30 logs in without any right; the administrator holds them all.
    struct {
        const char* page;
        const char* user;
        const char* contact;   // the fixed party's contact
        bool contact_enabled, account_enabled;
    } cases[] = {
        {"param outs", "1", "1", true, true},
        {"param outs", "30", "30", false, true},   // the user's own: its account can change
        {"param outs", "30", "1", false, false},   // somebody else's
        {"param into", "30", "1", false, false},
        {"param move", "30", "30", false, true},
        {"param ncrm", "30", "1", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " user " + c.user + " contact " + c.contact);
        tb::set_param("people id", c.user);
        tb::LoadRights();
        tb::TParam list;
        fill(list, base_list(c.page));
        const std::string fixed = std::string(c.page) == "param outs" || std::string(c.page) == "param move" ? "Out" : "In";
        list.setvalue(fixed == "Out" ? "det_v_cont_out" : "det_v_cont_in", c.contact);
        list.setvalue(fixed == "Out" ? "det_v_sklad_out" : "det_v_sklad_in", std::string(c.contact) == "30" ? "40" : "41");
        auto d = open(c.page, list);
        EXPECT_EQ(d->findChild<tb::TCombM*>(("CB_Cont" + fixed).c_str())->isEnabled(), c.contact_enabled);
        EXPECT_EQ(d->findChild<tb::TCombM*>(("CB_Sklad" + fixed).c_str())->isEnabled(), c.account_enabled);
        // The other party stays free.
        if (std::string(c.page) != "param ncrm") {
            const std::string other = fixed == "Out" ? "In" : "Out";
            EXPECT_TRUE(d->findChild<tb::TCombM*>(("CB_Cont" + other).c_str())->isEnabled());
        }
    }
    tb::FreeRights();
}

TEST_F(MoneyPages, PrivateFlagOnlyForTheWriter) {
    for (const char* writer : {"1", "30"}) {
        tb::TParam list;
        fill(list, base_list("param outs"));
        list.setvalue("det_v_cont_writer", writer);
        auto d = open("param outs", list);
        EXPECT_EQ(d->findChild<tb::TChkbX*>("CH_MovingFlag")->isEnabled(), std::string(writer) == "1") << writer;
    }
}

TEST_F(MoneyPages, PeriodLockOnTheStoredAndTheNewDate) {
    tb::app_settings().LastBalance = tb::str_to_date("05.03.2026");
    struct {
        const char* page;
        const char* stored;
        const char* typed;
        bool locked;
    } cases[] = {
        {"param outs", "10.03.2026 12:30", "10.03.2026 12:30", false},
        {"param outs", "05.03.2026 18:00", "10.03.2026 12:30", true},   // on the day of the last balance
        {"param outs", "10.03.2026 12:30", "01.03.2026 12:30", true},
        {"param into", "01.03.2026", "10.03.2026", true},
        {"param move", "10.03.2026", "05.03.2026", true},
        {"param ncrm", "10.03.2026", "04.03.2026", true},
        {"param ncrm", "10.03.2026", "06.03.2026", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.stored + " -> " + c.typed);
        tb::TParam list;
        fill(list, base_list(c.page));
        list.setvalue("det_v_moving_date", c.stored);
        auto d = open(c.page, list);
        d->findChild<tb::TDtpkX*>("DT_MovingDate")->setvalue(c.typed);
        set_text(*d, "ED_MovingSum", "-1");   // the lock comes first
        screen.clear();
        const std::string result = save(*d);
        if (c.locked) {
            EXPECT_EQ(result, "<silent>");
            ASSERT_EQ(screen.boxes.size(), 1u);
        } else {
            EXPECT_EQ(result, "ED_MovingSum|" + kNegative);
        }
    }
    tb::app_settings().LastBalance = 0;
}

TEST_F(MoneyPages, AnotherInitialBalance) {
    // An initial balance of the account on that day, and an income received there at 00:00.
    db->execute("insert into moving (moving_id, moving_type, moving_date, cont_in, sklad_in, curr_id, moving_sum) "
                "values (500, 20, '10.03.2026', 1, 41, 1, 50)");
    db->execute("insert into moving (moving_id, moving_type, moving_date, cont_in, sklad_in, curr_id, moving_sum) "
                "values (501, 1, '11.03.2026', 1, 41, 1, 50)");
    const std::string refused = "DT_MovingDate|Найден другой начальный остаток на эту дату.|Укажите другую дату, "
                                "счет или валюту.\rПри необходимости измените уже существующий начальный остаток.";
    struct {
        const char* id;
        const char* date;
        const char* currency;
        const char* account;
        std::string note;
    } cases[] = {
        {"null", "10.03.2026", "руб.", "Кошелек", refused},
        {"500", "10.03.2026", "руб.", "Кошелек", ""},    // the balance itself
        {"null", "10.03.2026", "$", "Кошелек", ""},      // another currency
        {"null", "10.03.2026", "руб.", "Сейф", ""},       // another account
        {"null", "11.03.2026", "руб.", "Кошелек", ""},    // only an income that day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.date + " " + c.currency + " " + c.account);
        tb::TParam list;
        fill(list, base_list("param ncrm"));
        fill(list, {{"det_v_moving_id", c.id}, {"mode", std::string(c.id) == "null" ? "append" : "update"}});
        auto d = open("param ncrm", list);
        d->findChild<tb::TDtpkX*>("DT_MovingDate")->setvalue(c.date);
        set_text(*d, "CB_CurrId", c.currency);
        set_text(*d, "CB_SkladIn", c.account);
        EXPECT_EQ(save(*d), c.note);
    }
}

}  // namespace

namespace {

TEST_F(MoneyPages, NumberAndAmountEdits) {
    tb::TParam list;
    fill(list, pagetest::MoneyPages::base_list("param outs"));
    list.setvalue("det_v_moving_num", "null");
    auto d = open("param outs", list);
    auto* number = d->findChild<QLineEdit*>("ED_MovingNum");
    EXPECT_EQ(number->text().toStdString(), "1");
    // A number always fits the INTEGER column.
    EXPECT_EQ(number->maxLength(), 9);
    EXPECT_EQ(d->findChild<QLineEdit*>("ED_MovingSum")->maxLength(), 12);
    EXPECT_EQ(d->findChild<QLineEdit*>("ED_MovingComment")->maxLength(), 64);
    EXPECT_EQ(d->findChild<QLineEdit*>("CB_CurrId")->text().toStdString(), "руб.");
    EXPECT_EQ(d->findChild<QLineEdit*>("CB_ContIn")->text().toStdString(), "Борис");   // by nick
    // The initial balance has no number and a date without time.
    tb::TParam balance;
    fill(balance, pagetest::MoneyPages::base_list("param ncrm"));
    auto b = open("param ncrm", balance);
    EXPECT_EQ(b->findChild<QLineEdit*>("ED_MovingNum"), nullptr);
    EXPECT_EQ(b->findChild<tb::TDtpkX*>("DT_MovingDate")->ValueType(), tb::vtDate);
}

}  // namespace

namespace {

// What every record page checks before its own checks, each with its note
// at the field: a day the calendar lacks, a character the database cannot
// store, a whole number holding more than digits; and amounts as people
// write them.
TEST_F(MoneyPages, FieldsHoldingWhatCannotBeStoredAreRefusedAtTheField) {
    struct {
        const char* date_keys;   // typed into the date field, "" for none
        key_values edits;
        std::string note;
    } cases[] = {
        {"31.02.2025", {}, "DT_MovingDate|Неверная дата.|Такой даты нет в календаре: 31.02.2025 10:00."},
        {"", {{"ED_MovingComment", "Кофе ☕"}},
         "ED_MovingComment|Символ «☕» (U+2615) нельзя сохранить в базе данных.|Удалите его или замените другим."},
        {"", {{"ED_MovingComment", "100 ₽"}},
         "ED_MovingComment|Символ «₽» (U+20BD) нельзя сохранить в базе данных.|Удалите его или замените другим."},
        {"", {{"ED_MovingSum", "1e15"}}, "ED_MovingSum|" + kNegative},   // pasted: no exponent in an amount
        {"", {{"ED_MovingSum", "1 250"}}, "ED_MovingSum|" + kNegative},
        {"", {{"ED_MovingNum", "12a"}}, "ED_MovingNum|Недопустимое значение.|Введите целое число."},
        {"01.11.2026 18:30", {{"ED_MovingSum", "1250.50"}, {"ED_MovingComment", "Кофе, «ёлка» — €"}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        tb::TParam list;
        fill(list, base_list("param outs"));
        list.setvalue("det_v_moving_date", "15.01.2026 10:00");
        auto d = open("param outs", list);
        for (const auto& [name, text] : c.edits) set_text(*d, name, text);
        auto* date = d->findChild<tb::TDtpkX*>("DT_MovingDate");
        for (QChar k : QString::fromUtf8(c.date_keys)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(k));
            QApplication::sendEvent(date, &press);
        }
        EXPECT_EQ(save(*d), c.note);
        if (c.note.empty()) {
            EXPECT_EQ(list.getvalue("det_v_moving_date"), "01.11.2026 18:30:00");
            EXPECT_EQ(list.getvalue("det_v_moving_sum"), "1250.50");
        }
    }
}

}  // namespace
