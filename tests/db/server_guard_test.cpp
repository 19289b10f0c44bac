// The database's own guard on a shared server: household members attach
// with the program's account in the role TALLYBROOK, but through isql-fb,
// outside the program, to a loopback server. Salts and hashes stay out of
// their reach; the server knows who logged in on the attachment and lets
// only that contact, or one holding the right, change passwords, rights,
// schemes and the history journal; the account cannot switch the guard off.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/db/login_hash.h"
#include "tests/support/engine_server.h"

namespace {

const char* const kAccount = "clerk";
const char* const kAccountPassword = "Clerk-pw1";

struct person {
    std::string login;
    std::string password;
    std::string salt;
};

class ServerGuard : public ::testing::Test {
protected:
    void SetUp() override {
        file = server.copy_template("guard");
        // The server's administrator makes the account and the household:
        // the administrator (contact 1, every action but 1), a member (10)
        // without any scheme, and a blocked contact (11).
        std::string script = std::string("create or alter user ") + kAccount + " password '" + kAccountPassword +
                             "';\ngrant tallybrook to " + kAccount + ";\n"
                             "insert into contacts (cont_id, cont_name, cont_writer, cont_code) "
                             "values (10, 'Член семьи', 1, 'member');\n"
                             "insert into contacts (cont_id, cont_name, cont_writer, cont_code, cont_active) "
                             "values (11, 'Заблокирован', 1, 'blocked', 'N');\n"
                             "insert into history (history_pc, cont_id, history_code, history_comment) "
                             "values ('pc', 1, 0, 'Вход в программу');\n";
        const std::pair<int, person*> people[] = {{1, &admin}, {10, &member}, {11, &blocked}};
        for (const auto& [id, p] : people) {
            p->salt = tbtest::login_salt();
            script += "update or insert into passwords (cont_id, cont_salt, cont_hash) values (" + std::to_string(id) +
                      ", '" + p->salt + "', '" + tbtest::login_hash(p->salt, p->password) + "') matching (cont_id);\n";
        }
        const std::string out = sysdba(script + "commit;\n");
        ASSERT_EQ(out.find("Statement failed"), std::string::npos) << out;
    }

    std::string sysdba(const std::string& script) { return server.isql("SYSDBA", server.password(), file, script); }
    // The value of one scalar select, as the server's administrator sees it.
    std::string value(const std::string& select) {
        const std::string out = sysdba("set list on;\nselect '[' || coalesce(cast((" + select +
                                       ") as varchar(8000)), 'null') || ']' as v from rdb$database;\n");
        const std::size_t a = out.find('['), b = out.rfind(']');
        return a == std::string::npos || b == std::string::npos ? "(no value: " + out + ")" : out.substr(a + 1, b - a - 1);
    }
    // What the guarded tables hold.
    std::string guarded_rows() {
        return value("(select list(sch_id || ':' || cont_id || ':' || righ_until) from rights) || ' | ' || "
                     "(select list(sch_id || ':' || sch_name) from schemes) || ' | ' || "
                     "(select list(sch_id || ':' || ctrl_id || ':' || dsh_flag) from detailschema) || ' | ' || "
                     "(select list(history_id || ':' || history_comment) from history)");
    }
    // The login line of a person: contact_enter with the hash, as the program sends it.
    static std::string enter(const person& p, const std::string& password = "") {
        return "execute procedure contact_enter('" + p.login + "', '" +
               tbtest::login_hash(p.salt, password.empty() ? p.password : password) + "');\n";
    }
    // A session of the program's account, outside the program.
    std::string session(const std::string& script) {
        return server.isql(kAccount, kAccountPassword, file, script, "TALLYBROOK");
    }
    std::string change_password(const person& p, const std::string& password, const std::string& salt) {
        return "execute procedure contact_update('" + p.login + "', '" +
               tbtest::login_hash(salt, password) + "', '0', '" + salt + "');\n";
    }
    // True when the person logs in with the password.
    bool logs_in(const person& p, const std::string& password) {
        const std::string salt =
            value("select p.cont_salt from passwords p join contacts c on c.cont_id = p.cont_id where c.cont_code='" +
                  p.login + "'");
        const std::string out = session("set list on;\nexecute procedure contact_enter('" + p.login + "', '" +
                                        tbtest::login_hash(salt, password) + "');\n");
        return std::regex_search(out, std::regex("V_CONT_ID +-?[0-9]+"));
    }

    tbtest::engine_server& server = tbtest::engine_server::get();
    std::string file;
    person admin{"admin", "admin-pw", ""}, member{"member", "member-pw", ""}, blocked{"blocked", "blocked-pw", ""};
};

TEST_F(ServerGuard, SaltsAndHashesCannotBeReadThroughTheRole) {
    const std::string out = session(enter(member) +
                                    "select cont_salt, cont_hash from contacts;\n"
                                    "select cont_id, cont_salt, cont_hash from passwords;\n"
                                    "select * from login_session;\n"
                                    "select * from right_checks;\n");
    EXPECT_FALSE(std::regex_search(out, std::regex("[0-9a-f]{64}"))) << out;
    for (const person* p : {&admin, &member, &blocked}) {
        EXPECT_EQ(out.find(p->salt), std::string::npos) << out;
    }
    EXPECT_NE(out.find("Column unknown"), std::string::npos) << out;
    EXPECT_NE(out.find("no permission for SELECT access to TABLE PASSWORDS"), std::string::npos) << out;
    EXPECT_NE(out.find("no permission for SELECT access to TABLE LOGIN_SESSION"), std::string::npos) << out;
    EXPECT_NE(out.find("no permission for SELECT access to TABLE RIGHT_CHECKS"), std::string::npos) << out;
    // The login itself reads them: the member is contact 10.
    EXPECT_NE(out.find("10"), std::string::npos) << out;
    // Neither can they be written around the procedures.
    const std::string salt = tbtest::login_salt();
    const std::string writes = session(enter(member) + "update passwords set cont_hash='" +
                                       tbtest::login_hash(salt, "x") + "', cont_salt='" + salt + "' where cont_id=1;\n"
                                       "insert into login_session (cont_id) values (1);\n");
    EXPECT_NE(writes.find("access to TABLE PASSWORDS"), std::string::npos) << writes;
    EXPECT_NE(writes.find("no permission for INSERT access to TABLE LOGIN_SESSION"), std::string::npos) << writes;
    EXPECT_TRUE(logs_in(admin, "admin-pw"));
}

// contact_update: the contact itself, or a logged-in contact that holds the
// right to change other contacts' passwords (101).
TEST_F(ServerGuard, PasswordsChangeForTheContactItselfOrWithTheRight) {
    const std::string refused = "Вы не можете менять пароли других контактов.";
    struct row {
        const char* what;
        std::string logins;   // contact_enter lines before the change
        person* target;
        bool allowed;
    };
    const row rows[] = {
        {"nobody logged in", "", &member, false},
        {"the member himself", enter(member), &member, true},
        {"the member for the administrator", enter(member), &admin, false},
        {"still the member after a wrong administrator login", enter(member) + enter(admin, "wrong"), &admin, false},
        {"a blocked contact without action 1", enter(blocked), &blocked, false},
        {"the administrator for the member", enter(admin), &member, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        const std::string salt = tbtest::login_salt();
        const std::string password = "new-" + r.target->login + std::to_string(&r - rows);
        const std::string out = session(r.logins + change_password(*r.target, password, salt) + "commit;\n");
        EXPECT_EQ(out.find(refused) == std::string::npos, r.allowed) << out;
        EXPECT_EQ(logs_in(*r.target, password), r.allowed);
        if (r.allowed) r.target->salt = salt, r.target->password = password;
    }
    EXPECT_TRUE(logs_in(admin, "admin-pw"));
    // A blocked contact that holds action 1 is a logged-in user for the server.
    sysdba("insert into schemes (sch_id, sch_name) values (60, 'Блок');\n"
           "insert into detailschema (sch_id, ctrl_id, dsh_flag) values (60, 1, '2');\n"
           "insert into rights (sch_id, cont_id, righ_until) values (60, 11, '01.01.3000');\ncommit;\n");
    const std::string salt = tbtest::login_salt();
    const std::string out = session(enter(blocked) + change_password(blocked, "new-blocked", salt) + "commit;\n");
    EXPECT_EQ(out.find(refused), std::string::npos) << out;
}

// Writes to rights and the scheme tables, and changes of the history
// journal, need the matching right of the contact logged in on the
// attachment; the program's own writes stay possible for one who holds it.
TEST_F(ServerGuard, RightsSchemesAndHistoryNeedTheirRights) {
    struct row {
        const char* sql;
        const char* refusal;
    };
    const row rows[] = {
        {"insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000')",
         "Вы не можете назначать схемы администрирования."},
        {"update rights set righ_until='01.01.2000' where cont_id=1", "Вы не можете назначать схемы администрирования."},
        {"delete from rights where cont_id=1", "Вы не можете назначать схемы администрирования."},
        {"insert into schemes (sch_id, sch_name) values (50, 'Своя')", "Вы не можете редактировать справочник схем."},
        {"update schemes set sch_name='Своя' where sch_id=1", "Вы не можете редактировать справочник схем."},
        {"update detailschema set dsh_flag='2' where sch_id=1 and ctrl_id=1", "Вы не можете назначать действия для схемы."},
        {"delete from detailschema where sch_id=1", "Вы не можете назначать действия для схемы."},
        {"delete from history", "Вы не можете выполнять очистку базы."},
        {"update history set history_comment=''", "Вы не можете выполнять очистку базы."},
    };
    const std::string before = guarded_rows();
    const std::string refused_logins[] = {std::string(), enter(member), enter(blocked)};
    const std::string admin_login = enter(admin);
    for (const row& r : rows) {
        SCOPED_TRACE(r.sql);
        // Nobody logged in, or the member without any scheme: refused.
        for (const std::string& login : refused_logins) {
            const std::string out = session(login + r.sql + ";\ncommit;\n");
            EXPECT_NE(out.find(r.refusal), std::string::npos) << out;
        }
        EXPECT_EQ(guarded_rows(), before);
        // The administrator holds the rights; his change is undone again.
        const std::string out = session(admin_login + r.sql + ";\nrollback;\n");
        EXPECT_EQ(out.find("Statement failed"), std::string::npos) << out;
    }
    // A login in the middle of a transaction leaves the rights found for
    // the user before it behind.
    const std::string relogin = session(admin_login + "update rights set righ_until=righ_until where cont_id=1;\n" +
                                        enter(member) +
                                        "insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000');\n"
                                        "rollback;\n");
    EXPECT_NE(relogin.find("Вы не можете назначать схемы администрирования."), std::string::npos) << relogin;
    // A member given only the clean-up's right may clear the journal, and
    // still not give himself a scheme.
    sysdba("insert into schemes (sch_id, sch_name) values (61, 'Очистка');\n"
           "insert into detailschema (sch_id, ctrl_id, dsh_flag) values (61, 99, '2');\n"
           "insert into rights (sch_id, cont_id, righ_until) values (61, 10, '01.01.3000');\ncommit;\n");
    const std::string out = session(enter(member) + "delete from history;\n"
                                    "insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000');\n"
                                    "commit;\n");
    EXPECT_EQ(value("select count(*) from history"), "0");
    EXPECT_NE(out.find("Вы не можете назначать схемы администрирования."), std::string::npos) << out;
    EXPECT_EQ(value("select count(*) from rights where cont_id=10 and sch_id=1"), "0");
    // An expired grant counts for nothing.
    sysdba("update rights set righ_until='01.01.2000' where sch_id=61;\n"
           "insert into history (history_pc, cont_id, history_code, history_comment) values ('pc', 10, 0, 'x');\n"
           "commit;\n");
    EXPECT_NE(session(enter(member) + "delete from history;\n").find("Вы не можете выполнять очистку базы."),
              std::string::npos);
}

TEST_F(ServerGuard, TheAccountCannotSwitchTheGuardOff) {
    const std::string out = session(enter(member) +
                                    "alter trigger rights_biud inactive;\n"
                                    "drop trigger history_bud;\n"
                                    "set term ^ ;\n"
                                    "create or alter procedure session_right (ctrl_id integer) returns (v_allowed integer) "
                                    "as begin v_allowed = 1; suspend; end^\n"
                                    "set term ; ^\n"
                                    "grant select on passwords to clerk;\n"
                                    "insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000');\n"
                                    "commit;\n");
    EXPECT_NE(out.find("Вы не можете назначать схемы администрирования."), std::string::npos) << out;
    EXPECT_EQ(value("select count(*) from rights where cont_id=10"), "0");
    EXPECT_EQ(value("select count(*) from rdb$triggers where rdb$trigger_name in ('RIGHTS_BIUD','HISTORY_BUD') "
                    "and rdb$trigger_inactive=0"),
              "2");
}

}  // namespace
