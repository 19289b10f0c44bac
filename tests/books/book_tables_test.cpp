// The tables the book data classes write: every column and generator their
// statements name exists in a database made from db/.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/schema_database.h"

namespace {

TEST(BookTables, TheColumnsAndGeneratorsTheBooksNameExist) {
    tbtest::schema_database db("tables");
    const struct {
        const char* table;
        std::vector<const char*> columns;
    } tables[] = {
        {"CONTACTS", {"CONT_ID", "CONT_NAME", "CONT_NICK", "CONT_ORG", "CONT_JOB", "CONT_ASSISTANT", "CONT_COMMENT",
                      "CONT_BDAY", "CONT_FLAG", "CONT_ACTIVE", "CONT_WRITER", "BLOB_LINK", "CONT_CODE", "CONT_DPASS"}},
        {"ADDRBOOK", {"CONT_ID", "ADTP_ID", "ADDR_NAME", "ADDR_COMMENT"}},
        {"ADDRTYPES", {"ADTP_ID", "ADTP_NAME", "ADTP_GROUP", "ADTP_SHOW", "ADTP_ORDER", "ADTP_FLAG", "ADTP_CSV",
                       "ADTP_MSOUTLOOK"}},
        {"SKLADS", {"SKLAD_ID", "SKLAD_NAME", "SKLAD_COMMENT", "SKLAD_ADDR", "CONT_ID", "SKLAD_FLAG", "SKLAD_ACTIVE",
                    "BLOB_LINK"}},
        {"SCHEMES", {"SCH_ID", "SCH_NAME"}},
        {"COUNTRY", {"COUNTRY_ID", "COUNTRY_NAME", "COUNTRY_PCODE", "COUNTRY_ACTIVE"}},
        {"KLASSES", {"KLASS_ID", "KLASS_TYPE", "KLASS_NAME", "KLASS_PARENT", "KLASS_FLAG", "KLASS_COLOR"}},
        {"EVETYPES", {"TYPE_ID", "TYPE_NAME", "TYPE_FLAG"}},
        {"GROUPS", {"GROUP_CHAR", "GROUP_NAME"}},
        {"TOVARS", {"TOVAR_ID", "KLASS_ID", "TOVAR_NAME", "TOVAR_PRICE", "PRICE_CURR", "TOVAR_GROUP", "TOVAR_ACTIVE",
                    "TOVAR_FLAG"}},
        {"CURRENCY", {"CURR_ID", "CURR_NAME", "CURR_SIGN", "CURR_DISPLAY", "CURR_PRECISION", "CURR_FLAG"}},
        {"COURSE", {"CURR_IN", "CURR_OUT", "COURSE_DATE", "COURSE_NUMB", "COURSE_PRICE"}},
        {"BLOBS", {"BLOB_ID", "BLOB_LINK", "BLOB_TYPE", "BLOB_FILE", "BLOB_NAME", "BLOB_DATA", "DATA_INSERT"}},
    };
    for (const auto& t : tables) {
        std::set<std::string> have;
        for (const auto& row : db.query("select trim(rdb$field_name) from rdb$relation_fields where "
                                        "rdb$relation_name=?",
                                        {std::string(t.table)}))
            have.insert(row[0]);
        for (const char* c : t.columns) EXPECT_EQ(have.count(c), 1u) << t.table << "." << c;
    }
    for (const char* g : {"GEN_CONT", "GEN_ADTP", "GEN_SK", "GEN_SCH", "GEN_CNTR", "GEN_KL", "GEN_EVTP", "GEN_TV",
                          "GEN_CURR", "GEN_BLID"})
        EXPECT_EQ(db.query("select count(*) from rdb$generators where rdb$generator_name=?", {std::string(g)})[0][0],
                  "1")
            << g;
    // The procedure the reports multiply amounts by.
    EXPECT_EQ(db.query("select count(*) from rdb$procedures where rdb$procedure_name='GET_COURSE'")[0][0], "1");
    // The logo row's type and the data_insert default come from the database.
    db.execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 0, 2, 'logo.bmp')");
    EXPECT_NE(db.query("select data_insert from blobs where blob_id=1")[0][0], "<null>");
}

}  // namespace
