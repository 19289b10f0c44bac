// The login dialog and the password-age check after it.
#include <QPointer>

#include "app/main/login_dialog.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "pages/form_updt.h"
#include "platform/registry/registry.h"
#include "shell/app_settings.h"
#include "shell/login_calls.h"
#include "shell/password_hash.h"
#include "shell/rights.h"
#include "tests/app/main/main_fixture.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"

namespace {

using maintest::modal_driver;
using maintest::type_text;

const char* const kWrong =
    "Неправильный пароль. \r\rПовторите ввод пароля. Пароли вводятся с учетом регистра. Проверьте, не нажата ли "
    "случайно клавиша Caps Lock.";
const char* const kExhausted = "Неправильный пароль. \r\rЧисло попыток ввода пароля исчерпано. \rПрограмма будет закрыта.";

class Login : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        tb::memo_connect(db->path(), "");
    }
    // A contact with a login name and password; returns its id.
    int add_user(int id, const std::string& login, const std::string& password, const char* active = "Y") {
        db->execute("insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, cont_writer, "
                    "cont_code) values (?, ?, ?, 'N', ?, 1, ?)",
                    {std::to_string(id), login, login, std::string(active), login});
        const std::string salt = tb::new_password_salt();
        db->set_password_hash(id, salt, tb::password_hash(password, salt));
        return id;
    }
    std::vector<std::string> box_texts() const {
        std::vector<std::string> t;
        for (const auto& b : screen->boxes) t.push_back(b.text);
        return t;
    }
};

// The dialog answered with several tries in turn, each typed and confirmed.
modal_driver::handler tries(std::vector<std::pair<std::string, std::string>> attempts) {
    return [attempts](QWidget* w) {
        auto* login = dynamic_cast<tb::TV_PassWordN*>(w);
        if (!login) return false;
        QPointer<tb::TV_PassWordN> alive(login);
        for (const auto& [name, password] : attempts) {
            if (!alive || !alive->isVisible()) break;
            type_text(alive->ED_User, name);
            type_text(alive->ED_Pass, password);
            alive->BT_Okey->click();
        }
        // A dialog still open after the last try is cancelled.
        if (alive && alive->isVisible() && alive->BT_None->isEnabled()) alive->BT_None->click();
        return true;
    };
}

TEST_F(Login, TwoWrongPasswordsThenTheRightOne) {
    modal_driver driver({tries({{"admin", "x"}, {"ADMIN", "Admin"}, {"Admin", "admin"}})});
    EXPECT_TRUE(tb::ShowLoginDialog());
    EXPECT_EQ(box_texts(), (std::vector<std::string>{kWrong, kWrong}));
    EXPECT_EQ(tb::get_param("people id"), "1");
    EXPECT_EQ(tb::get_param("people_name"), "Admin");
    EXPECT_EQ(tb::GetRightFlag(98), 2);
    EXPECT_EQ(tb::t_registry().LastUser, "Admin");
}

TEST_F(Login, ThirdWrongPasswordEndsTheStart) {
    modal_driver driver({tries({{"admin", "1"}, {"admin", "2"}, {"admin", "3"}})});
    EXPECT_FALSE(tb::ShowLoginDialog());
    EXPECT_EQ(box_texts(), (std::vector<std::string>{kWrong, kWrong, kExhausted}));
    EXPECT_EQ(tb::get_param("people id"), "null");
    EXPECT_EQ(tb::GetRightFlag(98), 1);   // no rights loaded
    EXPECT_EQ(value("select count(*) from history"), "0");
    EXPECT_EQ(tb::t_registry().LastUser, "user");
}

TEST_F(Login, UserWithoutPasswordOnlyConfirms) {
    add_user(10, "guest", "");
    tb::app_settings().LastUser = "guest";
    bool disabled_at_start = false, enabled_after_typing = false;
    modal_driver driver({[&](QWidget* w) {
        auto* login = dynamic_cast<tb::TV_PassWordN*>(w);
        if (!login) return false;
        disabled_at_start = !login->ED_Pass->isEnabled();
        type_text(login->ED_User, "guest");   // any change of the name
        enabled_after_typing = login->ED_Pass->isEnabled();
        login->BT_Okey->click();
        return true;
    }});
    EXPECT_TRUE(tb::ShowLoginDialog());
    EXPECT_TRUE(disabled_at_start);
    EXPECT_TRUE(enabled_after_typing);
    EXPECT_TRUE(screen->boxes.empty());
    EXPECT_EQ(tb::get_param("people id"), "10");
}

TEST_F(Login, BlockedUserNeedsRightOne) {
    add_user(11, "blocked", "secret", "N");
    db->execute("insert into schemes (sch_id, sch_name) values (2, 'Блок')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (2, 11, '01.01.3000')");
    {
        // Without right 1 the login is refused, and nothing of the user kept.
        modal_driver driver({tries({{"blocked", "secret"}})});
        EXPECT_FALSE(tb::ShowLoginDialog());
        EXPECT_EQ(box_texts(), (std::vector<std::string>{kWrong}));
        EXPECT_EQ(tb::get_param("people id"), "null");
        EXPECT_EQ(tb::GetRightFlag(1), 1);
        EXPECT_EQ(tb::t_registry().LastUser, "user");
    }
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (2, 1, '2')");
    screen->clear();
    modal_driver driver({tries({{"blocked", "secret"}})});
    EXPECT_TRUE(tb::ShowLoginDialog());
    EXPECT_EQ(tb::get_param("people id"), "11");
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(Login, NameWithQuoteReachesTheProcedure) {
    add_user(12, "o'neil", "pa'ss");
    EXPECT_EQ(tb::ContactEnter("O'NEIL", "pa'ss"), "12");
    EXPECT_EQ(tb::ContactEnter("o'neil", "pass"), "null");
    EXPECT_EQ(tb::ContactEnter("nobody", "pa'ss"), "null");
    modal_driver driver({tries({{"o'neil", "pa'ss"}})});
    EXPECT_TRUE(tb::ShowLoginDialog());
    EXPECT_EQ(tb::get_param("people id"), "12");
}

TEST_F(Login, APasswordChangeMakesANewSalt) {
    add_user(13, "petrov", "old");
    const std::string old_salt = db->password_hash_of(13)[0];
    EXPECT_TRUE(tb::ContactUpdate("PETROV", "new", true));
    const auto row = db->password_hash_of(13);
    EXPECT_NE(row[0], old_salt);
    EXPECT_EQ(row[0].size(), 32u);
    EXPECT_EQ(row[1], tb::password_hash("new", row[0]));
    EXPECT_EQ(tb::ContactEnter("petrov", "new"), "13");
    EXPECT_EQ(tb::ContactEnter("petrov", "old"), "null");
    // A refused change keeps salt and hash together.
    EXPECT_THROW(tb::ContactUpdate("nobody", "x", false), tb::e_error);
    EXPECT_EQ(db->password_hash_of(13), row);
}

// Unknown names reach the login procedure like known ones, so both take
// the same time.
TEST_F(Login, AnUnknownNameStillCallsTheProcedure) {
    add_user(14, "known", "pw");
    db->execute("create table probe (name varchar(64), hash varchar(64))");
    db->execute("grant insert on probe to procedure contact_enter");
    db->execute(
        "alter procedure contact_enter (login_name varchar(64), password_hash varchar(64)) returns (v_cont_id "
        "integer) as begin insert into probe values (:login_name, :password_hash); v_cont_id = null; suspend; end");
    tb::memo_disconnect();
    tb::memo_connect(db->path(), "");
    for (const char* name : {"known", "nobody"}) EXPECT_EQ(tb::ContactEnter(name, "pw"), "null") << name;
    const auto calls = db->query("select name, char_length(hash) from probe");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"known", "64"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"nobody", "64"}));
}

TEST(PasswordAge, MoreThanThirtyDaysIsTooOld) {
    struct {
        const char* age;
        bool old;
    } cases[] = {{"0", false}, {"30", false}, {"30.0", false}, {"30.01", true}, {"400", true}, {"null", true}};
    for (const auto& c : cases) EXPECT_EQ(tb::password_age_too_old(c.age), c.old) << c.age;
}

class PasswordCheck : public maintest::start_test {};

TEST_F(PasswordCheck, AgeIsReadOnTheDatabase) {
    connect_and_login();
    EXPECT_TRUE(tb::PasswordTooOld());   // the seeded date lies in 2000
    db->execute("update contacts set cont_dpass=cast('now' as timestamp)-29.9 where cont_id=1");
    EXPECT_FALSE(tb::PasswordTooOld());
    db->execute("update contacts set cont_dpass=cast('now' as timestamp)-30.1 where cont_id=1");
    EXPECT_TRUE(tb::PasswordTooOld());
    db->execute("update contacts set cont_dpass=null where cont_id=1");
    EXPECT_TRUE(tb::PasswordTooOld());
}

TEST_F(PasswordCheck, CancelledPageChangesNothingAndLogsOut) {
    connect_and_login();
    const auto hash = db->password_hash_of(1);
    modal_driver driver({});
    EXPECT_FALSE(tb::CheckPasswordAge());
    EXPECT_EQ(tb::get_param("people id"), "null");
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Действие пароля закончилось. Необходимо сменить пароль.  ");
    EXPECT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(db->password_hash_of(1), hash);
}

TEST_F(PasswordCheck, RightOneIsNeverAsked) {
    connect_and_login();
    db->execute("update detailschema set dsh_flag='2' where sch_id=1 and ctrl_id=1");
    tb::LoadRights();
    modal_driver driver({});
    EXPECT_TRUE(tb::CheckPasswordAge());
    EXPECT_TRUE(screen->boxes.empty());
    EXPECT_TRUE(driver.seen.empty());
}

TEST_F(PasswordCheck, FailureIsABoxAndEndsTheStart) {
    connect_and_login();
    tb::set_param("people id", "999");   // no such contact: the age select finds no row
    EXPECT_FALSE(tb::CheckPasswordAge());
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].caption, " Ошибка");
}

}  // namespace
