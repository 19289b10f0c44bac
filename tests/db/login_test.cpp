// Login through the database's procedures with the seeded administrator
// and the password hash scheme the seed documents.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/db/login_hash.h"
#include "tests/db/sample_rows.h"
#include "tests/support/schema_database.h"

namespace {

using tbtest::login_hash;

// What the program does: ask for the salt, derive the hash, call the procedure.
std::string salt_of(tbtest::schema_database& db, const std::string& login) {
    return db.query("execute procedure contact_salt(?)", {login}).at(0).at(0);
}

std::string enter(tbtest::schema_database& db, const std::string& login, const std::string& password) {
    const std::string salt = salt_of(db, login);
    std::string hash = salt == "<null>" ? std::string(64, '0') : login_hash(salt, password);
    return db.query("execute procedure contact_enter(?,?)", {login, hash}).at(0).at(0);
}

// A password change as the program makes it: a new salt with the hash.
void update_password(tbtest::schema_database& db, const std::string& login, const std::string& password,
                     const char* flag) {
    const std::string salt = tbtest::login_salt();
    db.execute(std::string("execute procedure contact_update(?,?,'") + flag + "',?)",
               {login, login_hash(salt, password), salt});
}

double password_age(tbtest::schema_database& db, const std::string& id) {
    return std::stod(db.query("select 'now'-cont_dpass from contacts where cont_id=" + id).at(0).at(0));
}

TEST(SeededLogin, AdministratorLogsInWithDocumentedPasswordAndMustChangeIt) {
    tbtest::schema_database db;
    EXPECT_EQ(enter(db, "admin", "admin"), "1");
    EXPECT_EQ(enter(db, "ADMIN", "admin"), "1");        // login names ignore case
    EXPECT_EQ(enter(db, "admin", "Admin"), "<null>");   // passwords do not
    EXPECT_EQ(enter(db, "admin", ""), "<null>");
    EXPECT_EQ(enter(db, "nobody", "admin"), "<null>");
    // The first password is too old at once: the age check asks for a new one.
    EXPECT_GT(password_age(db, "1"), 30.0);
    // No clear text is stored: the row holds the salt and the 64-digit hash.
    auto row = db.query("select cont_salt, cont_hash from passwords where cont_id=1").at(0);
    EXPECT_EQ(row[0].size(), 32u);
    EXPECT_EQ(row[1], login_hash(row[0], "admin"));
    EXPECT_EQ(salt_of(db, "Admin"), row[0]);
    EXPECT_EQ(salt_of(db, "nobody"), "<null>");
}

TEST(SeededLogin, AdministratorSchemeGrantsEveryActionButTheAgeExemption) {
    tbtest::schema_database db;
    // The rights select of the login: the best flag of each action first.
    auto rows = db.query(
        "select c.ctrl_id,d.dsh_flag,c.ctrl_name,r.cont_id,s.sch_name from controls c "
        "left join detailschema d on d.ctrl_id=c.ctrl_id left join schemes s on s.sch_id=d.sch_id "
        "left join rights r on r.sch_id=s.sch_id and r.cont_id=1 and r.righ_until>='now' "
        "order by c.ctrl_id, r.cont_id desc nulls last, d.dsh_flag desc");
    ASSERT_GT(rows.size(), 70u);
    std::string last;
    int granted = 0;
    for (const auto& r : rows) {
        if (r[0] == last) continue;  // first row of each action decides
        last = r[0];
        EXPECT_EQ(r[3], "1") << "action " << r[0];
        if (r[0] == "1") {
            EXPECT_NE(r[1], "2");
        } else {
            EXPECT_EQ(r[1], "2") << "action " << r[0];
            ++granted;
        }
    }
    EXPECT_GT(granted, 70);
    for (const char* action : {"2", "13", "96", "105", "1008", "1044", "2000", "2007"})
        EXPECT_EQ(db.query(std::string("select count(*) from controls where ctrl_id=") + action).at(0).at(0), "1")
            << action;
}

TEST(PasswordProcedures, ChangeStoresNewHashAndDatesIt) {
    tbtest::schema_database db;
    update_password(db, "admin", "Новый пароль 1", "0");
    EXPECT_EQ(enter(db, "admin", "Новый пароль 1"), "1");
    EXPECT_EQ(enter(db, "admin", "admin"), "<null>");
    EXPECT_LT(password_age(db, "1"), 1.0);
    // "Change at next login" dates the password past the age limit.
    update_password(db, "admin", "другой", "1");
    EXPECT_EQ(enter(db, "admin", "другой"), "1");
    EXPECT_GT(password_age(db, "1"), 30.0);
}

TEST(PasswordProcedures, NamesWithQuotesAndCyrillicTravelAsParameters) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    const std::string login = "о'Брайен \"Ё\"";
    db.execute("update contacts set cont_code=? where cont_id=10", {login});
    update_password(db, login, "пароль", "0");
    EXPECT_EQ(enter(db, "О'БРАЙЕН \"ё\"", "пароль"), "10");
}

TEST(PasswordProcedures, InactiveContactComesBackBlocked) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    update_password(db, "ivanov", "secret", "0");
    EXPECT_EQ(enter(db, "ivanov", "secret"), "10");
    db.execute("update contacts set cont_active='N' where cont_id=10");
    EXPECT_EQ(enter(db, "ivanov", "secret"), "-10");
    EXPECT_EQ(enter(db, "ivanov", "wrong"), "<null>");
}

TEST(PasswordProcedures, RefusesUnknownLoginsAndClearPasswords) {
    tbtest::schema_database db;
    const std::string salt(32, 'a');
    struct bad {
        const char* login;
        std::string hash;
        tbtest::sql_param salt;
        const char* message;
    } cases[] = {
        {"nobody", std::string(64, 'a'), salt, "Пользователь с таким именем не найден"},
        {"", std::string(64, 'a'), salt, "Пользователь с таким именем не найден"},
        {"admin", "admin", salt, "Пароль передан не в виде хеша"},
        {"admin", std::string(64, 'g'), salt, "Пароль передан не в виде хеша"},
        {"admin", std::string(63, 'a'), salt, "Пароль передан не в виде хеша"},
        {"admin", std::string(64, 'a'), std::string(31, 'a'), "Соль пароля передана не в виде 32 шестнадцатеричных цифр"},
        {"admin", std::string(64, 'a'), std::string(32, 'x'), "Соль пароля передана не в виде 32 шестнадцатеричных цифр"},
    };
    for (const auto& c : cases) {
        try {
            db.execute("execute procedure contact_update(?,?,'0',?)", {std::string(c.login), c.hash, c.salt});
            ADD_FAILURE() << "accepted " << c.login << " / " << c.hash;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Nothing changed: the first password still works.
    EXPECT_EQ(enter(db, "admin", "admin"), "1");
}

// A contact has no salt until its first password; without a new salt a
// change keeps the stored one, and a contact that has none is refused.
TEST(PasswordProcedures, SaltsComeWithThePasswords) {
    tbtest::schema_database db;
    db.execute("insert into contacts(cont_id,cont_name,cont_writer,cont_code)values('30','Первый','1','first')");
    db.execute("insert into contacts(cont_id,cont_name,cont_writer,cont_code)values('31','Второй','1','second')");
    EXPECT_NE(db.query("select cont_dpass from contacts where cont_id=30").at(0).at(0), "<null>");
    EXPECT_EQ(salt_of(db, "first"), "<null>");
    EXPECT_EQ(enter(db, "first", ""), "<null>");
    try {
        db.execute("execute procedure contact_update('first',?,'0')", {std::string(64, 'a')});
        ADD_FAILURE() << "a password without a salt was stored";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Для пароля не передана соль"), std::string::npos) << e.what();
    }
    update_password(db, "first", "abc", "0");
    update_password(db, "second", "abc", "0");
    EXPECT_EQ(enter(db, "first", "abc"), "30");
    EXPECT_NE(salt_of(db, "first"), salt_of(db, "second"));
    // The three-value call of the first versions keeps the stored salt.
    const std::string salt = salt_of(db, "first");
    db.execute("execute procedure contact_update('first',?,'0')", {login_hash(salt, "xyz")});
    EXPECT_EQ(enter(db, "first", "xyz"), "30");
    // Deleting the contact takes its password with it.
    db.execute("delete from contacts where cont_id=30");
    EXPECT_EQ(db.query("select count(*) from passwords where cont_id=30").at(0).at(0), "0");
}

}  // namespace
