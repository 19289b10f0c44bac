// The exchange data class over a fresh database: both legs and the rate
// line written, changed and deleted together, and every failure leaving
// neither half an exchange in the database nor its row in the table.
#include <gtest/gtest.h>

#include <memory>

#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/exchange_data.h"
#include "tests/journals/money_window_fixture.h"

namespace {

using namespace tb;

class ExchangeData : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        journaltest::add_money_parties(*db);
        params->setvalue("outs_other", "1");
        data = t_custrept::create<t_nacdexch>(table.get());
        data->params = params.get();
        data->load();
    }
    // 100 dollars from account 10 through the exchanger 40 (account 11) for
    // 3000 roubles into account 1 of contact 2, at the rate 30.
    void exchange() {
        const std::pair<const char*, const char*> values[] = {
            {"det_v_moving_id", "null"},   {"det_v_moving_eid", "null"},  {"det_v_moving_type", "4"},
            {"det_v_moving_num", "3"},     {"det_v_moving_date", "05.06.2026 10:30"},
            {"det_v_cont_out", "1"},       {"det_v_sklad_out", "10"},     {"det_v_cont_in", "40"},
            {"det_v_sklad_in", "11"},      {"det_v_curr_id", "2"},        {"det_v_moving_sum", "100"},
            {"det_v_cont_ein", "2"},       {"det_v_sklad_ein", "1"},      {"det_v_curr_eid", "1"},
            {"det_v_moving_esum", "3000"}, {"det_v_detail_price", "30"},  {"det_v_moving_comment", "Поездка"},
            {"det_v_moving_docum", ""},    {"det_v_moving_fix", "Y"},     {"det_v_moving_flag", "N"},
            {"det_v_cont_writer", "1"},    {"det_v_blob_link", "null"}};
        for (const auto& [key, v] : values) params->setvalue(key, v);
    }
    std::string legs() {
        std::string text;
        for (const auto& r : rows("select moving_id, moving_iw, moving_num, cont_out, sklad_out, cont_in, sklad_in, "
                                  "curr_id, cast(moving_sum as integer), moving_comment from moving "
                                  "where moving_type=4 order by moving_id"))
            for (const std::string& v : r) text += v + "|";
        return text;
    }
    std::string lines() {
        std::string text;
        for (const auto& r : rows("select moving_id, tovar_id, cast(detail_total as integer), cast(detail_price as integer), "
                                  "cast(detail_sum as integer) from detailmoving order by moving_id"))
            for (const std::string& v : r) text += v + "|";
        return text;
    }
    std::string out_id() const { return params->getvalue("det_v_moving_id"); }
    std::string in_id() const { return params->getvalue("det_v_moving_eid"); }

    std::unique_ptr<TMemoTableX> table = memo_create(0);
    std::unique_ptr<TParam> params = param_create();
    t_custrept::ptr<t_nacdexch> data;
};

TEST_F(ExchangeData, AnInsertWritesBothLegsAndTheRateLineListedAsOneRow) {
    exchange();
    ASSERT_TRUE(data->insert());
    const std::string out = out_id(), in = in_id();
    EXPECT_EQ(legs(), out + "|0|3|1|10|40|11|2|100|Поездка|" + in + "|" + out + "|3|40|11|2|1|1|3000|Поездка|");
    EXPECT_EQ(lines(), out + "|1|0|30|0|");
    EXPECT_EQ(value("select count(*) from v_moving_e"), "1");
    ASSERT_EQ(table->count(), 1);
    const TMemoRecdX* r = table->get_item(0);
    const std::pair<const char*, std::string> expected[] = {
        {"v_moving_id", out},       {"v_moving_eid", in},         {"v_moving_sum", "100"},
        {"v_moving_esum", "3000"},  {"v_detail_price", "30"},     {"v_curr_display", "$"},
        {"v_curr_edisplay", "руб."}, {"v_sklad_outname", "Кошелек"}, {"v_sklad_einname", "Наличные"},
        {"v_cont_inname", "Другой"}, {"v_blob_count", "0"}};
    for (const auto& [column, v] : expected) EXPECT_EQ(r->gettextbyname(column), v) << column;
}

TEST_F(ExchangeData, FailedWritesLeaveNoHalfExchange) {
    // The in leg names an account no row has: the foreign key refuses it
    // after the out leg and the line were written.
    exchange();
    params->setvalue("det_v_sklad_ein", "9999");
    EXPECT_THROW(data->insert(), std::exception);
    EXPECT_EQ(legs(), "");
    EXPECT_EQ(lines(), "");
    EXPECT_EQ(table->count(), 0);

    // Without a goods item of an exchange class nothing is tried.
    db->execute("delete from tovars where tovar_id=1");
    exchange();
    try {
        data->insert();
        ADD_FAILURE() << "inserted without an exchange item";
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), no_exchange_item_text);
    }
    EXPECT_EQ(legs(), "");
    EXPECT_EQ(params->getvalue("det_v_moving_id"), "null");
}

TEST_F(ExchangeData, AnUpdateChangesBothLegsAndTheRateOrNothing) {
    exchange();
    ASSERT_TRUE(data->insert());
    TMemoRecdX* r = table->get_item(0);
    const std::string before = legs() + lines();

    params->setvalue("det_v_moving_sum", "200");
    params->setvalue("det_v_detail_price", "31");
    params->setvalue("det_v_sklad_ein", "9999");
    EXPECT_THROW(data->update(r), std::exception);
    EXPECT_EQ(legs() + lines(), before);

    params->setvalue("det_v_sklad_ein", "10");
    params->setvalue("det_v_cont_ein", "1");
    params->setvalue("det_v_moving_esum", "6200");
    params->setvalue("det_v_moving_num", "4");
    ASSERT_TRUE(data->update(r));
    const std::string out = out_id(), in = in_id();
    EXPECT_EQ(legs(), out + "|0|4|1|10|40|11|2|200|Поездка|" + in + "|" + out + "|4|40|11|1|10|1|6200|Поездка|");
    EXPECT_EQ(lines(), out + "|1|0|31|0|");
    EXPECT_EQ(value("select count(distinct data_change) from moving where moving_type=4 and data_change is not null"),
              "1");
    EXPECT_EQ(r->gettextbyname("v_moving_esum"), "6200");
    EXPECT_EQ(r->gettextbyname("v_detail_price"), "31");
}

TEST_F(ExchangeData, ADeleteRemovesBothLegsTheLineAndTheFiles) {
    exchange();
    ASSERT_TRUE(data->insert());
    db->execute("update moving set blob_link=77 where moving_id=" + out_id());
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) values (77, 77, 0, 'a.txt', 'a')");
    // An exchange of another sum stays.
    const std::string first_out = out_id(), first_in = in_id();
    exchange();
    ASSERT_TRUE(data->insert());
    const std::string kept = out_id();
    params->setvalue("det_v_moving_id", first_out);
    params->setvalue("det_v_moving_eid", first_in);
    params->setvalue("det_v_blob_link", "77");
    ASSERT_TRUE(data->delete_(table->get_item(0)));
    EXPECT_EQ(value("select count(*) from moving where moving_id in (" + first_out + "," + first_in + ")"), "0");
    EXPECT_EQ(value("select count(*) from detailmoving where moving_id=" + first_out), "0");
    EXPECT_EQ(value("select count(*) from blobs"), "0");
    EXPECT_EQ(value("select count(*) from moving where moving_type=4"), "2");
    ASSERT_EQ(table->count(), 1);
    EXPECT_EQ(table->get_item(0)->gettextbyname("v_moving_id"), kept);
}

}  // namespace
