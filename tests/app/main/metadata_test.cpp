// The metadata version check and the update script.
#include <filesystem>
#include <map>

#include "app/main/metadata.h"
#include "core/base/errors.h"
#include "core/db/ib_base.h"
#include "core/db/ib_service.h"
#include "core/params/app_params.h"
#include "shell/login_calls.h"
#include "shell/password_hash.h"
#include "tests/app/main/main_fixture.h"
#include "tests/support/engine_root.h"

namespace {

class Metadata : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        tb::memo_connect(db->path(), "");
    }
    void set_version(const std::string& v) {
        db->execute("update constants set cons_value=? where cons_sign='meta_version'", {v});
    }
    std::string version() { return value("select cons_value from constants where cons_sign='meta_version'"); }
    bool table_exists(const std::string& name) {
        return value("select count(*) from rdb$relations where rdb$relation_name='" + name + "'") == "1";
    }
};

TEST(MetadataVersion, ComparesMajorThenMinorAsNumbers) {
    struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {{"1.15", "1.15", 0}, {"1.15", "1.9", 1}, {"1.9", "1.15", -1}, {"2.0", "1.99", 1}, {"0.99", "1.0", -1}};
    for (const auto& c : cases) EXPECT_EQ(tb::CompareVersion(c.a, c.b), c.order) << c.a << " " << c.b;
    EXPECT_THROW(tb::CompareVersion("1", "1.15"), tb::e_error);
    EXPECT_THROW(tb::CompareVersion("1.x", "1.15"), tb::e_error);
}

TEST_F(Metadata, EqualVersionNeverOpensTheScript) {
    // No script in the program folder: opening it would end the process.
    EXPECT_TRUE(tb::CheckMetadata());
    EXPECT_EQ(tb::get_param("metadata version"), "1.17");
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(Metadata, OlderVersionIsUpdatedByTheScriptWithAReconnect) {
    set_version("1.14");
    write_script(
        "Lines before the first block are no statement.\n"
        "#1.13\n"
        "this would fail\n"
        "#1.15\n"
        "create table upd_one (id integer,\n"
        "  name varchar(20))\n"
        "#\n"
        "RECONNECT\n"
        "#1.17\n"
        "insert into upd_one (id, name) values (1, 'после')\n"
        "#1.18\n"
        "never run\n");
    screen->answers.push_back(tb::box_answer::yes);
    EXPECT_TRUE(tb::CheckMetadata());
    EXPECT_EQ(version(), "1.17");
    EXPECT_EQ(tb::get_param("metadata version"), "1.17");
    EXPECT_EQ(value("select name from upd_one where id=1"), "после");
    ASSERT_EQ(screen->boxes.size(), 2u);
    EXPECT_EQ(screen->boxes[0].caption, " Вопрос");
    EXPECT_EQ(screen->boxes[0].text,
              "Версия метаданных базы ниже чем версия поддерживаемая программой.  \rНеобходимо выполнить операцию "
              "изменения метаданных базы.\r\rВсе пользователи, которые в данный момент работают с программой должны "
              "ее закрыть.\r\rВыполнить обновление метаданных базы сейчас?\r");
    EXPECT_EQ(screen->boxes[1].text, "Обновление метаданных базы завершено.  ");
    // The connection was opened again and still works.
    ASSERT_NE(tb::memo_connection(), nullptr);
    EXPECT_TRUE(tb::memo_connection()->connected);
}

TEST_F(Metadata, DeclinedUpdateStopsTheStart) {
    set_version("1.14");
    write_script("#1.15\ncreate table upd_two (id integer)\n");
    EXPECT_FALSE(tb::CheckMetadata());   // the question answered No
    EXPECT_EQ(version(), "1.14");
    EXPECT_FALSE(table_exists("UPD_TWO"));
}

TEST_F(Metadata, FailingBlockKeepsTheVersionOfTheBlockBefore) {
    set_version("1.13");
    write_script("#1.14\ncreate table upd_three (id integer)\n#1.15\ninsert into no_such_table values (1)\n");
    screen->answers.push_back(tb::box_answer::yes);
    EXPECT_THROW(tb::CheckMetadata(), tb::e_error);
    EXPECT_EQ(version(), "1.14");
    EXPECT_TRUE(table_exists("UPD_THREE"));
    ASSERT_EQ(screen->boxes.size(), 2u);
    // The block's last line is the script's fourth.
    EXPECT_EQ(screen->boxes[1].text, "Ошибка при обновлении метаданных базы.  \r\rСтрока: 4");
}

TEST_F(Metadata, EmptyLastBlockOnlyMovesTheVersion) {
    set_version("1.14");
    write_script("#1.15");
    screen->answers.push_back(tb::box_answer::yes);
    EXPECT_TRUE(tb::CheckMetadata());
    EXPECT_EQ(version(), "1.15");
}

TEST_F(Metadata, ReconnectBlockLeavesTheVersion) {
    tb::set_param("metadata version", "1.10");
    EXPECT_TRUE(tb::UpdateMetadataLines({"#1.11", "RECONNECT"}));
    EXPECT_EQ(version(), "1.17");   // nothing was written
    EXPECT_TRUE(tb::memo_connection()->connected);
}

// The structure of a database as rows of text: tables and their columns,
// procedures with their parameters and source, triggers, exceptions, the
// indexes named in the scripts and the rights granted on them. Sources compare without regard to layout.
std::map<std::string, std::string> structure(tbtest::schema_database& db) {
    const char* const selects[] = {
        "select 'column ' || trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name), "
        "f.rdb$field_type || ' ' || coalesce(f.rdb$field_length, 0) || ' ' || coalesce(rf.rdb$null_flag, 0) || ' ' || "
        "coalesce(r.rdb$relation_type, 0) from rdb$relation_fields rf "
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name where coalesce(r.rdb$system_flag, 0) = 0",
        "select 'parameter ' || trim(rdb$procedure_name) || '.' || trim(rdb$parameter_name), "
        "rdb$parameter_type || ' ' || rdb$parameter_number || ' ' || coalesce(rdb$default_source, '') "
        "from rdb$procedure_parameters where coalesce(rdb$system_flag, 0) = 0",
        "select 'procedure ' || trim(rdb$procedure_name), rdb$procedure_source from rdb$procedures "
        "where coalesce(rdb$system_flag, 0) = 0",
        "select 'trigger ' || trim(rdb$trigger_name), trim(rdb$relation_name) || ' ' || rdb$trigger_type || ' ' || "
        "rdb$trigger_inactive || ' ' || rdb$trigger_source from rdb$triggers where coalesce(rdb$system_flag, 0) = 0",
        "select 'exception ' || trim(rdb$exception_name), rdb$message from rdb$exceptions "
        "where coalesce(rdb$system_flag, 0) = 0",
        "select 'constraint ' || trim(rdb$relation_name) || '.' || trim(rdb$constraint_name), rdb$constraint_type "
        "from rdb$relation_constraints where rdb$constraint_name not starting 'INTEG_'",
        "select 'grant ' || trim(rdb$user) || ' ' || rdb$user_type || ' ' || trim(rdb$relation_name) || ' ' || "
        "trim(rdb$privilege) || ' ' || coalesce(trim(rdb$field_name), ''), coalesce(rdb$grant_option, 0) from rdb$user_privileges "
        "where rdb$relation_name not starting 'RDB$' and rdb$relation_name not starting 'MON$' "
        "and rdb$relation_name not starting 'SEC$'",
        "select 'index ' || trim(i.rdb$index_name), trim(i.rdb$relation_name) || ' ' || coalesce(i.rdb$index_type, 0) "
        "|| ' ' || coalesce(i.rdb$unique_flag, 0) || ' ' || (select list(trim(s.rdb$field_name)) from "
        "(select rdb$field_name from rdb$index_segments where rdb$index_name = i.rdb$index_name "
        "order by rdb$field_position) s) from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0 "
        "and i.rdb$index_name not starting 'RDB$'",
    };
    std::map<std::string, std::string> rows;
    for (const char* select : selects)
        for (const auto& row : db.query(select)) {
            std::string text;
            bool blank = false;
            for (char c : row.at(1)) {
                const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
                if (space && !text.empty()) blank = true;
                if (space) continue;
                if (blank) text += ' ';
                text += c;
                blank = false;
            }
            rows[row.at(0)] = text;
        }
    return rows;
}

class MetadataFrom115 : public Metadata {
protected:
    // The test's database becomes one made at 1.15 (tools/mkdb of that
    // version, kept as a backup).
    void restore_115() {
        tb::memo_disconnect();
        db->detach();
        std::filesystem::remove(db->path());
        tb::memo_restore("", "", source + "tests/db/tbdata-1.15.gbk", db->path());
        db->attach();
        ASSERT_EQ(version(), "1.15");
    }
    // Through the program's own update script, with the user's yes.
    void update() {
        std::filesystem::copy_file(source + "db/tbapp.mdu", program->file("tbapp.mdu"));
        tb::memo_connect(db->path(), "");
        screen->answers.push_back(tb::box_answer::yes);
        EXPECT_TRUE(tb::CheckMetadata());
        EXPECT_EQ(version(), "1.17");
        ASSERT_EQ(screen->boxes.size(), 2u);
        EXPECT_EQ(screen->boxes[1].text, "Обновление метаданных базы завершено.  ");
    }
    const std::string source = tbtest::engine_root::source_dir();
};

// A database made at 1.15 goes through the update script to the structure
// of a new database, its passwords moved out of the contacts, and every
// login and password change still works.
TEST_F(MetadataFrom115, GetsTheStructureOfANewOne) {
    tbtest::schema_database fresh("fresh");
    restore_115();
    // A member whose password 1.15 keeps in contacts.
    const std::string salt = tb::new_password_salt();
    db->execute("insert into contacts (cont_id, cont_name, cont_writer, cont_code, cont_salt, cont_hash) "
                "values (10, 'Член семьи', 1, 'member', ?, ?)",
                {salt, tb::password_hash("пароль члена", salt)});
    update();

    const auto updated = structure(*db), made = structure(fresh);
    EXPECT_GT(made.size(), 500u);
    for (const auto& [name, text] : made) {
        const auto found = updated.find(name);
        if (found == updated.end())
            ADD_FAILURE() << "missing after the update: " << name;
        else
            EXPECT_EQ(found->second, text) << name;
    }
    for (const auto& [name, text] : updated)
        if (!made.count(name)) ADD_FAILURE() << "left over after the update: " << name << " " << text;

    EXPECT_EQ(value("select cont_salt from passwords where cont_id=10"), salt);
    EXPECT_EQ(tb::ContactEnter("member", "пароль члена"), "10");
    EXPECT_EQ(tb::ContactEnter("admin", "admin"), "1");
    tb::set_param("people id", "1");
    EXPECT_TRUE(tb::ContactUpdate("member", "новый", false));
    EXPECT_EQ(tb::ContactEnter("member", "новый"), "10");
    EXPECT_NE(value("select cont_salt from passwords where cont_id=10"), salt);
}

// The rate look-up the update brings gives the factors the one before it
// gave: on a quote's day, between two quotes, before the first one, after a
// quote that cannot be used, in both directions of a pair and through the
// base currency.
TEST_F(MetadataFrom115, TheRatesStayTheSameThroughTheUpdate) {
    restore_115();
    // 2 USD and 3 EUR against the base 1 RUB, 7 AMD per 100; one quote of
    // rubles in dollars, one of dollars at no price.
    for (const char* quote : {"2, 1, '10.01.2025 12:00', 1, 90", "2, 1, '20.01.2025 09:00', 1, 95",
                              "1, 2, '15.01.2025 18:00', 100, 1.1", "2, 1, '25.01.2025 10:00', 1, 0",
                              "3, 1, '12.01.2025 00:00', 1, 101.25", "7, 1, '11.01.2025 10:00', 100, 23"})
        db->execute(std::string("insert into course (curr_in, curr_out, course_date, course_numb, course_price) "
                                "values (") +
                    quote + ")");
    const char* const days[] = {"01.01.2025", "10.01.2025 08:00", "12.01.2025", "15.01.2025 00:00",
                                "16.01.2025", "20.01.2025 23:59", "26.01.2025", "01.01.2030"};
    const char* const pairs[] = {"2,1", "1,2", "2,3", "3,2", "7,2", "3,1", "5,1"};
    auto factors = [&] {
        std::vector<std::string> out;
        for (const char* day : days)
            for (const char* pair : pairs)
                out.push_back(std::string(day) + " " + pair + " " +
                              value(std::string("select cast(v_course_sum as varchar(40)) from get_course('") + day +
                                    "'," + pair + ")"));
        return out;
    };
    const std::vector<std::string> before = factors();
    EXPECT_EQ(before.front(), "01.01.2025 2,1 90.00000000000000");
    update();
    EXPECT_EQ(factors(), before);
}

}  // namespace
