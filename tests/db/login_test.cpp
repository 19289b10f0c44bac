// Login through the database's procedures with the seeded administrator
// and the password hash scheme the seed documents.
#include <gtest/gtest.h>
#include <sodium.h>

#include <stdexcept>
#include <string>

#include "tests/db/sample_rows.h"
#include "tests/support/schema_database.h"

namespace {

const char* kSaltSelect =
    "select first 1 cont_salt from contacts where cont_code<>'' and upper(cont_code)=upper(?) "
    "order by cont_id";

// The scheme of the seed: Argon2id (crypto_pwhash, interactive limits),
// 16-byte salt and 32-byte hash as lower-case hex.
std::string password_hash(const std::string& salt_hex, const std::string& password) {
    if (sodium_init() < 0) throw std::runtime_error("sodium_init");
    unsigned char salt[crypto_pwhash_SALTBYTES];
    size_t len = 0;
    if (salt_hex.size() != 2 * sizeof salt ||
        sodium_hex2bin(salt, sizeof salt, salt_hex.data(), salt_hex.size(), nullptr, &len, nullptr) != 0 ||
        len != sizeof salt)
        throw std::runtime_error("bad salt " + salt_hex);
    unsigned char out[32];
    if (crypto_pwhash(out, sizeof out, password.data(), password.size(), salt,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("crypto_pwhash");
    char hex[2 * sizeof out + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

// What the program does: read the salt, derive the hash, call the procedure.
std::string enter(tbtest::schema_database& db, const std::string& login, const std::string& password) {
    auto salt = db.query(kSaltSelect, {login});
    std::string hash = salt.empty() ? std::string(64, '0') : password_hash(salt[0][0], password);
    return db.query("execute procedure contact_enter(?,?)", {login, hash}).at(0).at(0);
}

void update_password(tbtest::schema_database& db, const std::string& login, const std::string& password,
                     const char* flag) {
    auto salt = db.query(kSaltSelect, {login});
    ASSERT_EQ(salt.size(), 1u) << login;
    db.execute(std::string("execute procedure contact_update(?,?,'") + flag + "')",
               {login, password_hash(salt[0][0], password)});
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
    auto row = db.query("select cont_salt, cont_hash from contacts where cont_id=1").at(0);
    EXPECT_EQ(row[0].size(), 32u);
    EXPECT_EQ(row[1], password_hash(row[0], "admin"));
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
    struct bad {
        const char* login;
        std::string hash;
        const char* message;
    } cases[] = {
        {"nobody", std::string(64, 'a'), "Пользователь с таким именем не найден"},
        {"", std::string(64, 'a'), "Пользователь с таким именем не найден"},
        {"admin", "admin", "Пароль передан не в виде хеша"},
        {"admin", std::string(64, 'g'), "Пароль передан не в виде хеша"},
        {"admin", std::string(63, 'a'), "Пароль передан не в виде хеша"},
    };
    for (const auto& c : cases) {
        try {
            db.execute("execute procedure contact_update(?,?,'0')", {std::string(c.login), c.hash});
            ADD_FAILURE() << "accepted " << c.login << " / " << c.hash;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Nothing changed: the first password still works.
    EXPECT_EQ(enter(db, "admin", "admin"), "1");
}

TEST(PasswordProcedures, EveryNewContactGetsItsOwnSalt) {
    tbtest::schema_database db;
    db.execute("insert into contacts(cont_id,cont_name,cont_writer)values('30','Первый','1')");
    db.execute("insert into contacts(cont_id,cont_name,cont_writer)values('31','Второй','1')");
    auto rows = db.query("select cont_salt, cont_dpass from contacts where cont_id in (30,31) order by cont_id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].size(), 32u);
    EXPECT_EQ(rows[0][0].find_first_not_of("0123456789abcdef"), std::string::npos) << rows[0][0];
    EXPECT_NE(rows[0][0], rows[1][0]);
    EXPECT_NE(rows[0][1], "<null>");
    // A login given later works with that salt.
    db.execute("update contacts set cont_code='first' where cont_id='30'");
    update_password(db, "first", "abc", "0");
    EXPECT_EQ(enter(db, "first", "abc"), "30");
}

}  // namespace
