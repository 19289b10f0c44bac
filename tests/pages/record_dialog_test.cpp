// The record dialog: pages by name, the refusals, the caption of a new
// record, and the pages of the start (connection, restore, new password).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/calc_menu.h"
#include "pages/form_updt.h"
#include "pages/param_page.h"
#include "pages/party_lists.h"
#include "shell/app_settings.h"
#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"

namespace {

struct process_environment {
    tbtest::temp_dir folder{"tbpages"};
    process_environment() {
        ::setenv("TALLYBROOK_REGISTRY_DIR", (folder.path() + "registry/").c_str(), 1);
        ::mkdir((folder.path() + "runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (folder.path() + "runtime").c_str(), 1);
        tb::set_lang_russian(true);
    }
};
const process_environment& environment() {
    static process_environment env;
    return env;
}
const bool made_early = (environment(), true);

class RecordDialog : public ::testing::Test {
protected:
    void SetUp() override { (void)made_early; }
    void TearDown() override {
        tb::vcl::set_modal_hook(nullptr);
        tb::vcl::process_messages();
    }
    // A dialog set up on the page, not shown.
    std::unique_ptr<tb::TV_FormUpdtN> dialog(const std::string& page, tb::TParam* list) {
        auto d = std::unique_ptr<tb::TV_FormUpdtN>(tb::create_form<tb::TV_FormUpdtN>());
        if (list) d->SetParams(list);
        d->SetupParamPage(page);
        return d;
    }
    template <class T>
    static T* control(tb::TV_FormUpdtN& d, const char* name) {
        T* c = d.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    tbtest::recording_display screen;
};

std::string error_text(const std::function<void()>& f) {
    try {
        f();
    } catch (const tb::e_error& e) {
        return e.what();
    }
    return "<no error>";
}

TEST_F(RecordDialog, OpensThePageByNameWithoutRegardToCase) {
    tb::TParam list;
    auto d = dialog("PARAM PASC", &list);
    EXPECT_EQ(d->CurrentPage, "param pasc");
    EXPECT_EQ(d->windowTitle().toStdString(), " Смена пароля");
    ASSERT_NE(d->PagePanel(), nullptr);
    EXPECT_EQ(d->PagePanel()->objectName().toStdString(), "pn_parmpasc");
    EXPECT_EQ(d->NB_Main->size(), d->Page()->DesignSize());
    EXPECT_EQ(d->size().height(), d->Page()->DesignSize().height() + d->PN_Modl->height());
    EXPECT_FALSE(d->Button2->isHidden());
    EXPECT_EQ(d->Button1->text().toStdString(), "Да");
    EXPECT_EQ(d->Button2->text().toStdString(), "Отмена");
}

TEST_F(RecordDialog, RefusesPagesItCannotShow) {
    const size_t forms = tb::vcl::Screen::forms().size();
    tb::TParam list;
    EXPECT_EQ(error_text([&] { tb::ShowParamPage(&list, "param xxxx"); }),
              "Неверно задана страница параметров \"param xxxx\"");
    EXPECT_EQ(error_text([&] { tb::ShowParamPage(&list, "Param Ques"); }),
              "Cтраница параметров \"param ques\" не обработана.  ");
    tb::vcl::process_messages();
    EXPECT_EQ(tb::vcl::Screen::forms().size(), forms);   // no dialog left behind
}

TEST_F(RecordDialog, NewRecordCaption) {
    struct {
        const char* mode;   // null: no "mode" in the list
        const char* caption;
    } cases[] = {
        {"append", " Смена пароля (новая запись)"},
        {"Append", " Смена пароля"},
        {"update", " Смена пароля"},
        {nullptr, " Смена пароля"},
    };
    for (const auto& c : cases) {
        tb::TParam list;
        if (c.mode) list.setvalue("mode", c.mode);
        EXPECT_EQ(dialog("param pasc", &list)->windowTitle().toStdString(), c.caption) << (c.mode ? c.mode : "-");
    }
    // Without a list at all.
    EXPECT_EQ(dialog("param pasc", nullptr)->windowTitle().toStdString(), " Смена пароля");
}

TEST_F(RecordDialog, NewPasswordPageChecksItsValues) {
    struct {
        const char* pass;
        const char* confirm;
        const char* note;   // null: accepted
    } cases[] = {
        {"", "", "Введите новый пароль"},
        {"аб", "аб", "Пароль должен содержать не менее 3 символов"},
        {"абв", "абг", "Не совпадает"},
        {"абв", "абв", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pass);
        tb::TParam list;
        auto d = dialog("param pasc", &list);
        control<tb::TEditX>(*d, "ED_NewPass")->setText(QString::fromUtf8(c.pass));
        control<tb::TEditX>(*d, "ED_ConfPass")->setText(QString::fromUtf8(c.confirm));
        screen.clear();
        if (c.note) {
            EXPECT_THROW(d->CanAccept(), tb::e_abort);
            ASSERT_EQ(screen.boxes.size(), 1u);
            EXPECT_EQ(screen.boxes[0].text, c.note);
            EXPECT_FALSE(list.exists("det_cont_pass"));
        } else {
            EXPECT_TRUE(d->CanAccept());
            EXPECT_EQ(list.getvalue("det_cont_pass"), c.pass);
        }
    }
}

TEST_F(RecordDialog, ShownModallyReturnsTheCheckedValues) {
    tb::TParam list;
    // The first OK fails its check and keeps the dialog open; the second passes.
    tb::vcl::set_modal_hook([](QWidget* w) {
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window] {
            auto* d = dynamic_cast<tb::TV_FormUpdtN*>(window.data());
            if (!d) return;
            auto* pass = d->findChild<tb::TEditX*>("ED_NewPass");
            auto* confirm = d->findChild<tb::TEditX*>("ED_ConfPass");
            pass->setText("secret");
            confirm->setText("secreT");
            d->Button1->click();
            if (!d->isVisible()) return;
            confirm->setText("secret");
            d->Button1->click();
        });
    });
    EXPECT_TRUE(tb::ShowParamPage(&list, "param pasc"));
    EXPECT_EQ(list.getvalue("det_cont_pass"), "secret");
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Не совпадает");

    // Cancel returns false.
    tb::vcl::set_modal_hook([](QWidget* w) {
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window] {
            if (auto* d = dynamic_cast<tb::TV_FormUpdtN*>(window.data())) d->Button2->click();
        });
    });
    tb::TParam other;
    EXPECT_FALSE(tb::ShowParamPage(&other, "param pasc"));
    EXPECT_FALSE(other.exists("det_cont_pass"));
}

TEST_F(RecordDialog, RestorePageNeedsAnExistingFile) {
    tbtest::temp_dir dir;
    tbtest::write_file(dir.file("tbdata.gbk"), "backup");
    struct {
        std::string file;
        const char* note;
    } cases[] = {
        {"", "Укажите файл."},
        {dir.file("none.gbk"), "Файл не найден."},
        {dir.path(), "Файл не найден."},   // a folder is no file
        {dir.file("tbdata.gbk"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        tb::TParam list;
        list.setvalue("backup_file", "(Нет)");
        auto d = dialog("param rest", &list);
        EXPECT_EQ(d->windowTitle().toStdString(), " Восстановление базы данных из резервной копии.");
        auto* edit = control<tb::TEditX>(*d, "ED_BackupFile");
        EXPECT_EQ(edit->text().toStdString(), "(Нет)");
        edit->setText(QString::fromStdString(c.file));
        screen.clear();
        if (c.note) {
            EXPECT_THROW(d->CanAccept(), tb::e_abort);
            ASSERT_EQ(screen.boxes.size(), 1u);
            EXPECT_EQ(screen.boxes[0].text, c.note);
            EXPECT_EQ(list.getvalue("backup_file"), "(Нет)");
        } else {
            EXPECT_TRUE(d->CanAccept());
            EXPECT_EQ(list.getvalue("backup_file"), c.file);
        }
    }
}

TEST_F(RecordDialog, ConnectionPageWritesTheSettings) {
    tb::t_registry& s = tb::app_settings();
    s.DBServer = "";
    s.DBFile = "tbdata.fdb";
    s.DBPassword = "";
    auto d = dialog("param base", nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), " Подключение к базе данных InterBase");
    EXPECT_EQ(control<tb::TEditX>(*d, "ED_File")->text().toStdString(), "tbdata.fdb");
    EXPECT_EQ(control<tb::TEditX>(*d, "ED_User")->text().toStdString(), "SYSDBA");
    control<tb::TEditX>(*d, "ED_User")->setText("clerk");
    control<tb::TEditX>(*d, "ED_Server")->setText("dbhost");
    control<tb::TEditX>(*d, "ED_File")->setText("/srv/Data/TB.fdb");
    control<tb::TEditX>(*d, "ED_Password")->setText("masterkey");
    EXPECT_TRUE(d->CanAccept());
    EXPECT_EQ(s.DBServer, "dbhost");
    EXPECT_EQ(s.DBFile, "/srv/Data/TB.fdb");
    EXPECT_EQ(s.DBPassword, "masterkey");
    // A fresh settings object reads the same from the registry, where the
    // password is kept only enciphered.
    tb::t_registry fresh;
    EXPECT_EQ(fresh.DBServer, "dbhost");
    EXPECT_EQ(fresh.DBFile, "/srv/Data/TB.fdb");
    EXPECT_EQ(fresh.DBUser, "clerk");
    EXPECT_EQ(fresh.DBPassword, "masterkey");
    bool clear_text_found = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(environment().folder.path() + "registry/"))
        if (e.is_regular_file() && tbtest::read_file(e.path().string()).find("masterkey") != std::string::npos)
            clear_text_found = true;
    EXPECT_FALSE(clear_text_found);
    s.DBServer = "";
    s.DBFile = "tbdata.fdb";
    s.DBPassword = "";
    s.DBUser = "SYSDBA";
    s.WriteDatabaseSettings();
}

TEST(FitPicture, ShrinksKeepingTheRatioAndCentre) {
    struct {
        QRect rect, frame, fitted;
    } cases[] = {
        {{0, 0, 100, 50}, {0, 0, 200, 200}, {0, 0, 100, 50}},   // fits already
        {{0, 0, 200, 100}, {0, 0, 100, 100}, {50, 25, 100, 50}},
        {{0, 0, 100, 200}, {0, 0, 100, 100}, {25, 50, 50, 100}},
    };
    for (const auto& c : cases) {
        QRect r = c.rect;
        tb::FitPictureRect(r, c.frame);
        EXPECT_EQ(r, c.fitted);
    }
}

class ContactList : public ::testing::Test {
protected:
    void SetUp() override {
        (void)made_early;
        db = std::make_unique<tbtest::schema_database>("pages");
        tb::memo_connect(db->path(), "");
        tb::set_param("people id", "1");
        const char* rows[] = {
            "(20, 'Видимый', '', 'N', 'Y', 1)",    // active, public: listed, nick from name
            "(21, 'Чужой личный', 'ч', 'P', 'Y', 5)",   // private to another user
            "(22, 'Свой личный', 'с', 'P', 'Y', 1)",    // private to the user
            "(23, 'Неактивный', 'н', 'N', 'N', 1)",     // inactive
        };
        for (const char* r : rows)
            db->execute(std::string("insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, "
                                    "cont_writer) values ") + r);
    }
    void TearDown() override {
        tb::memo_disconnect();
        tb::set_param("people id", "null");
    }
    std::vector<std::string> ids(const std::string& extra) {
        tb::TMemoTableX t;
        tb::LoadContactList(t, extra, false, false);
        std::vector<std::string> out;
        for (int i = 0; i < t.count(); ++i) out.push_back(t.get_item(i)->gettextbyname("cont_id"));
        std::sort(out.begin(), out.end());
        return out;
    }
    std::unique_ptr<tbtest::schema_database> db;
    tbtest::recording_display screen;
};

TEST_F(ContactList, UserAndRecordContactAlwaysOthersWhenVisible) {
    EXPECT_EQ(ids("null"), (std::vector<std::string>{"1", "20", "22"}));
    EXPECT_EQ(ids("23"), (std::vector<std::string>{"1", "20", "22", "23"}));
    EXPECT_THROW(ids("1) or (1=1"), tb::e_error);
    tb::TMemoTableX t;
    tb::LoadContactList(t, "", false, false);
    // The password's salt and hash never reach a list.
    EXPECT_LT(t.fieldindex("cont_salt"), 0);
    EXPECT_LT(t.fieldindex("cont_hash"), 0);
    EXPECT_GE(t.fieldindex("cont_code"), 0);
    for (int i = 0; i < t.count(); ++i)
        if (t.get_item(i)->gettextbyname("cont_id") == "20") {
            EXPECT_EQ(t.get_item(i)->gettextbyname("cont_nick"), "Видимый");
        }
}

}  // namespace

namespace {

TEST_F(ContactList, AccountListKeepsTheDocumentsOwnAccount) {
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                "(30, 'Старый счет', 20, 'N', 'N')");
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                "(31, 'Карта', 20, 'N', 'Y')");
    tb::TMemoTableX contacts, accounts;
    tb::LoadContactList(contacts, "null", false, false);
    tb::TCombM contact, account;
    contact.settable(&contacts, "cont_name");
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < accounts.count(); ++i) out.push_back(accounts.get_item(i)->gettextbyname("sklad_name"));
        return out;
    };
    // The document's inactive account stays while its contact is chosen.
    contact.locate("cont_id", "20");
    tb::LoadAccountList(accounts, contact, account, "20", "30", false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Карта", "Старый счет"}));
    EXPECT_EQ(account.getfield("sklad_id"), "30");
    // Another contact: its own accounts only; none, so the system ones.
    contact.locate("cont_id", "22");
    tb::LoadAccountList(accounts, contact, account, "20", "30", true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Наличные", "Безналичный расчет"}));
    EXPECT_EQ(account.getfield("sklad_id"), "1");   // the first row
    EXPECT_THROW(tb::account_list_select("20", "20", "30 or 1=1"), tb::e_error);
}

TEST_F(RecordDialog, CalculatorWorksOneValueOutOfTheOtherTwo) {
    tb::TParam list;
    auto d = dialog("param pasc", &list);
    QLineEdit amount, received, rate;
    d->AmountEdit = &amount;
    d->ReceivedEdit = &received;
    d->RateEdit = &rate;
    struct {
        const char* item;
        const char* amount;
        const char* received;
        const char* rate;
        QLineEdit* target;
        const char* result;
    } cases[] = {
        {"Сумма * Курс", "100", "", "92.5", &received, "9250.00"},
        {"Сумма / Курс", "100", "", "3", &received, "33.33"},
        {"Получено * Курс", "", "10", "2.5", &amount, "25.00"},
        {"Получено / Курс", "", "10", "4", &amount, "2.50"},
        {"Сумма / Получено", "100", "3", "", &rate, "33.3333"},
        {"Получено / Сумма", "100", "250", "", &rate, "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        amount.setText(c.amount);
        received.setText(c.received);
        rate.setText(c.rate);
        tb::apply_calc_item(*d, c.item);
        EXPECT_EQ(c.target->text().toStdString(), c.result);
    }
    EXPECT_EQ(tb::calc_menu_items(tb::calc_button::rate),
              (std::vector<std::string>{"Сумма / Получено", "Получено / Сумма"}));
    // Received 0: the division error, the rate left as it was.
    amount.setText("100");
    received.setText("0");
    rate.setText("1.5");
    EXPECT_THROW(tb::apply_calc_item(*d, "Сумма / Получено"), tb::e_error);
    EXPECT_EQ(rate.text().toStdString(), "1.5");
    received.setText("abc");
    EXPECT_THROW(tb::apply_calc_item(*d, "Получено * Курс"), tb::e_error);
}

}  // namespace
