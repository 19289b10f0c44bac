// The metadata version check and the update script.
#include "app/main/metadata.h"
#include "core/base/errors.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "tests/app/main/main_fixture.h"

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
    EXPECT_EQ(tb::get_param("metadata version"), "1.15");
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(Metadata, OlderVersionIsUpdatedByTheScriptWithAReconnect) {
    set_version("1.13");
    write_script(
        "Lines before the first block are no statement.\n"
        "#1.12\n"
        "this would fail\n"
        "#1.14\n"
        "create table upd_one (id integer,\n"
        "  name varchar(20))\n"
        "#\n"
        "RECONNECT\n"
        "#1.15\n"
        "insert into upd_one (id, name) values (1, 'после')\n"
        "#1.16\n"
        "never run\n");
    screen->answers.push_back(tb::box_answer::yes);
    EXPECT_TRUE(tb::CheckMetadata());
    EXPECT_EQ(version(), "1.15");
    EXPECT_EQ(tb::get_param("metadata version"), "1.15");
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
    EXPECT_EQ(version(), "1.15");   // nothing was written
    EXPECT_TRUE(tb::memo_connection()->connected);
}

}  // namespace
