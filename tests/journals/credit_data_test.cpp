// The credit and schedule data classes over a fresh database: the first
// payment a new credit adds, the renumbered payments and the purpose line,
// the delete of a credit with everything it owns, a schedule of a credit
// that is gone, and the repayment states against the engine's own clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/credit_data.h"
#include "shell/app_settings.h"
#include "shell/server_calls.h"
#include "tests/journals/money_window_fixture.h"

namespace {

using namespace tb;

class CreditData : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        journaltest::add_money_parties(*db);
        params->setvalue("date_1", "01.01.2000");
        params->setvalue("date_2", "31.12.2100");
        params->setvalue("outs_other", "1");
        params->setvalue("show_mode", "0");
        saved_auto = app_settings().AutoAppendCred;
    }
    void TearDown() override {
        app_settings().AutoAppendCred = saved_auto;
        journal_test::TearDown();
    }
    t_custrept::ptr<t_nacdcred> credits() {
        auto d = t_custrept::create<t_nacdcred>(table.get());
        d->params = params.get();
        d->load();
        return d;
    }
    // A credit of 1000 dollars from contact 1 (account 10) to contact 40
    // (account 11), due on 01.06.2026, for the house.
    void credit() {
        const std::pair<const char*, const char*> values[] = {
            {"det_v_moving_id", "null"},    {"det_v_moving_type", "5"},      {"det_v_moving_num", "12"},
            {"det_v_moving_date", "01.03.2026 09:00"}, {"det_v_moving_dopl", "0"},
            {"det_v_moving_odate", "01.06.2026 00:00"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "10"},
            {"det_v_cont_in", "40"},        {"det_v_sklad_in", "11"},        {"det_v_curr_id", "2"},
            {"det_v_moving_sum", "1000"},   {"det_v_moving_discount", "0"},  {"det_v_moving_comment", "Ремонт"},
            {"det_v_moving_docum", ""},     {"det_v_moving_fix", "Y"},       {"det_v_moving_flag", "N"},
            {"det_v_moving_state", "N"},    {"det_v_cont_writer", "1"},      {"det_v_tovar_id", "20"}};
        for (const auto& [key, v] : values) params->setvalue(key, v);
    }
    std::string joined(const std::string& sql) {
        std::string text;
        for (const auto& r : rows(sql)) {
            for (const std::string& v : r) text += v + "|";
            text += ";";
        }
        return text;
    }
    std::string id() const { return params->getvalue("det_v_moving_id"); }

    std::unique_ptr<TMemoTableX> table = memo_create(0);
    std::unique_ptr<TParam> params = param_create();
    std::string saved_auto;
};

TEST_F(CreditData, ANewCreditAddsItsFirstPaymentOnlyWhenAsked) {
    for (const char* automatic : {"1", "0", "yes"}) {
        SCOPED_TRACE(automatic);
        app_settings().AutoAppendCred = automatic;
        db->execute("delete from detailmoving");
        db->execute("delete from moving");
        table = memo_create(0);
        auto d = credits();
        credit();
        ASSERT_TRUE(d->insert());
        ASSERT_EQ(table->count(), 1);
        EXPECT_EQ(table->get_item(0)->gettextbyname("v_tovar_name"), "Дом");
        const std::string credit_row = joined("select moving_id, moving_num, moving_odate, cont_in, sklad_in, cont_out, "
                                              "sklad_out, curr_id, moving_sum, moving_iw from moving where moving_id=" +
                                              id());
        // The payment the credit's own row asks for: from the borrower back
        // to the lender, the whole sum on the repayment date, not counted.
        const auto c = rows("select moving_id, moving_num, moving_odate, cont_in, sklad_in, cont_out, sklad_out, "
                            "curr_id, moving_sum from moving where moving_id=" + id())[0];
        const std::string built = "5|" + c[1] + "|" + c[2] + "|0|" + c[2] + "|" + c[3] + "|" + c[4] + "|" + c[5] + "|" +
                                  c[6] + "|" + c[7] + "|" + c[8] + "|0|||" + c[0] + "|N|Y|N|1|;";
        const std::string payments =
            joined("select moving_type, moving_num, moving_date, cast(moving_dopl as integer), moving_odate, cont_out, sklad_out, "
                   "cont_in, sklad_in, curr_id, moving_sum, cast(moving_discount as integer), moving_comment, moving_docum, moving_iw, "
                   "moving_fix, moving_flag, moving_state, cont_writer from moving where moving_iw=" + id());
        EXPECT_EQ(payments, std::string(automatic) == "1" ? built : "");
        EXPECT_NE(credit_row.find("|0|;"), std::string::npos) << credit_row;   // the credit's own moving_iw
    }
}

TEST_F(CreditData, AnUpdateRenumbersThePaymentsAndKeepsThePurposeLine) {
    app_settings().AutoAppendCred = "1";
    auto d = credits();
    credit();
    ASSERT_TRUE(d->insert());
    TMemoRecdX* r = table->get_item(0);
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_iw, moving_state) values (900, 5, 12, " +
                id() + ", 'Y')");
    // Another credit's payment keeps its number.
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_iw) values (901, 5, 12, 77)");
    const struct {
        const char* number;
        const char* purpose;
        const char* lines;
        const char* name;
    } steps[] = {{"13", "21", "21|;", "Машина"}, {"14", "null", "", "(Нет)"}, {"15", "20", "20|;", "Дом"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.number);
        params->setvalue("det_v_moving_num", s.number);
        params->setvalue("det_v_tovar_id", s.purpose);
        ASSERT_TRUE(d->update(r));
        EXPECT_EQ(joined("select distinct moving_num from moving where moving_id=" + id() + " or moving_iw=" + id()),
                  std::string(s.number) + "|;");
        EXPECT_EQ(joined("select tovar_id from detailmoving where moving_id=" + id()), s.lines);
        EXPECT_EQ(r->gettextbyname("v_tovar_name"), s.name);
    }
    EXPECT_EQ(value("select moving_num from moving where moving_id=901"), "12");
}

TEST_F(CreditData, ADeleteRemovesTheCreditWithItsPaymentsLinesAndFiles) {
    app_settings().AutoAppendCred = "1";
    auto d = credits();
    credit();
    ASSERT_TRUE(d->insert());
    const std::string credit_id = id();
    const std::string payment = value("select moving_id from moving where moving_iw=" + credit_id);
    db->execute("update moving set blob_link=71 where moving_id=" + credit_id);
    db->execute("update moving set blob_link=72 where moving_id=" + payment);
    for (const char* b : {"71", "72"})
        db->execute(std::string("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) values (") +
                    b + ", " + b + ", 0, 'a.txt', 'a')");
    db->execute("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (" +
                payment + ", 21, 1, 1, 1)");
    // Another credit stays as it is.
    credit();
    ASSERT_TRUE(d->insert());
    const std::string other = id();
    params->setvalue("det_v_moving_id", credit_id);
    ASSERT_TRUE(d->delete_(table->get_item(0)));
    EXPECT_EQ(value("select count(*) from moving where moving_id in (" + credit_id + "," + payment + ")"), "0");
    EXPECT_EQ(value("select count(*) from detailmoving where moving_id in (" + credit_id + "," + payment + ")"), "0");
    EXPECT_EQ(value("select count(*) from blobs"), "0");
    EXPECT_EQ(value("select count(*) from moving where moving_id=" + other + " or moving_iw=" + other), "2");
    ASSERT_EQ(table->count(), 1);
    EXPECT_EQ(table->get_item(0)->gettextbyname("v_moving_id"), other);
}

TEST_F(CreditData, TheScheduleOfACreditAnotherConnectionRemovedIsRefused) {
    app_settings().AutoAppendCred = "1";
    auto d = credits();
    credit();
    ASSERT_TRUE(d->insert());
    const std::string credit_id = id();
    TMemoTableX schedule;
    {
        auto s = t_custrept::create<t_nacdcrdt>(&schedule, credit_id);
        s->params = params.get();
        s->load();
        ASSERT_EQ(schedule.count(), 1);
        EXPECT_EQ(s->creditrecord()->gettextbyname("moving_num"), "12");
    }
    db->execute("delete from detailmoving");
    db->execute("delete from moving where moving_iw=" + credit_id + " or moving_id=" + credit_id);
    try {
        t_custrept::create<t_nacdcrdt>(&schedule, credit_id);
        ADD_FAILURE() << "a schedule without its credit";
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), credit_missing_text);
    }
    EXPECT_THROW(t_custrept::create<t_nacdcrdt>(&schedule, "1 or 1=1"), e_error);
}

// The rules at a fixed moment (noon of a day).
TEST(CreditStates, TheRulesAtAFixedMoment) {
    const tdatetime now = 46000.5, hour = 1.0 / 24;
    const struct {
        const char* name;
        bool settled;
        tdatetime repay;
        std::optional<tdatetime> unpaid;
        int state;
    } credits[] = {
        {"due in 47 hours", false, now + 47 * hour, std::nullopt, 2},
        {"due in 49 hours", false, now + 49 * hour, std::nullopt, 0},
        {"far, a payment due yesterday", false, now + 90, now - 1, 3},
        {"far, a payment due tomorrow", false, now + 90, now + 1, 2},
        {"repaid late but settled", true, now - 90, now - 1, 1},
        {"no repayment date", false, 0, std::nullopt, 3},
        {"due this very moment", false, now, std::nullopt, 2},
    };
    for (const auto& c : credits) EXPECT_EQ(credit_state(c.settled, c.repay, c.unpaid, now), c.state) << c.name;
    const struct {
        double days;
        bool paid;
        int state;
    } payments[] = {{0.9, false, 2}, {-0.4, false, 2}, {2.4, false, 2}, {3, false, 0}, {-1, false, 3}, {-5, true, 1}};
    for (const auto& p : payments) EXPECT_EQ(payment_state(p.paid, now + p.days, now), p.state) << p.days;
}

// A generated fixture around the engine's clock: every state and credit
// date the classes compute equals the rules worked out here over the same
// rows, with due dates a minute or more away from the two-day bounds.
TEST_F(CreditData, StatesAndCreditDatesFollowTheRulesOverAGeneratedFixture) {
    const tdatetime now = str_to_datetime(GetServerNow());
    const double hour = 1.0 / 24;
    const double repay_offsets[] = {-60 * hour, -47 * hour, -3 * hour, 3 * hour, 47 * hour, 49 * hour, 30.0};
    // Each schedule: offsets of its payments' due dates and whether paid.
    const std::vector<std::vector<std::pair<double, bool>>> schedules = {
        {},
        {{-2 * hour, false}},
        {{20 * hour, false}, {-5 * hour, true}},
        {{50 * hour, false}, {4.0, false}},
        {{-49 * hour, true}, {46 * hour, false}, {-30 * hour, false}},
    };
    struct row {
        double due;
        bool paid;
    };
    struct expected_credit {
        int state;
        std::optional<tdatetime> date;
    };
    std::map<std::string, expected_credit> expected;
    // Each payment's due date and paid mark; its state is worked out against
    // the day the schedule was loaded in, so a run across midnight holds.
    std::map<std::string, std::pair<tdatetime, bool>> payment_rows;
    int next = 1000;
    auto stamp = [](tdatetime t) { return format_datetime("dd.mm.yyyy hh:nn:ss", t); };
    for (double repay : repay_offsets)
        for (const auto& schedule : schedules)
            for (bool settled : {false, true}) {
                const std::string cid = std::to_string(next++);
                const tdatetime repay_date = now + repay;
                db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, "
                            "moving_state, cont_writer) values (" + cid + ", 5, 1, '01.01.2026', '" +
                            stamp(repay_date) + "', '" + (settled ? "Y" : "N") + "', 1)");
                std::optional<tdatetime> first;
                for (const auto& [offset, paid] : schedule) {
                    const std::string pid = std::to_string(next++);
                    const tdatetime due = now + offset;
                    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, "
                                "moving_state, moving_iw, cont_writer) values (" + pid + ", 5, 1, '01.01.2026', '" +
                                stamp(due) + "', '" + (paid ? "Y" : "N") + "', " + cid + ", 1)");
                    if (!paid && due <= now + 2 && (!first || due < *first)) first = due;
                    payment_rows[pid] = {due, paid};
                }
                int state = 0;
                if (settled)
                    state = 1;
                else if (repay_date < now)
                    state = 3;
                else if (repay_date < now + 2)
                    state = 2;
                else if (first)
                    state = *first < now ? 3 : 2;
                expected[cid] = {state, first};
            }
    auto d = credits();
    ASSERT_EQ(static_cast<std::size_t>(table->count()), expected.size());
    for (int i = 0; i < table->count(); ++i) {
        const TMemoRecdX* r = table->get_item(i);
        const expected_credit& e = expected.at(r->gettextbyname("v_moving_id"));
        EXPECT_EQ(r->getintbyname("v_credit_state"), e.state) << r->gettextbyname("v_moving_id");
        ASSERT_EQ(r->isnullbyname("v_credit_date"), !e.date.has_value()) << r->gettextbyname("v_moving_id");
        if (e.date) {
            EXPECT_NEAR(r->getdttmbyname("v_credit_date"), *e.date, 1.0 / 86400);
        }
        // Every credit's payments through its schedule.
        TMemoTableX schedule;
        auto s = t_custrept::create<t_nacdcrdt>(&schedule, r->gettextbyname("v_moving_id"));
        s->params = params.get();
        s->load();
        const tdatetime day = std::floor(str_to_datetime(GetServerNow()));
        for (int j = 0; j < schedule.count(); ++j) {
            const auto& [due, paid] = payment_rows.at(schedule.get_item(j)->gettextbyname("v_moving_id"));
            const double days = std::floor(due) - day;
            EXPECT_EQ(schedule.get_item(j)->getintbyname("v_credit_state"),
                      paid ? 1 : days < 0 ? 3 : days < 3 ? 2 : 0);
        }
    }
    EXPECT_EQ(payment_rows.size(), 7u * 2 * 8);

    // show_mode filters the loaded rows without asking the database again:
    // the rows deleted meanwhile are still filtered.
    std::map<int, int> per_state;
    for (const auto& [cid, e] : expected) ++per_state[e.state];
    db->execute("delete from moving");
    const struct {
        const char* mode;
        int visible;
    } modes[] = {{"0", static_cast<int>(expected.size())},
                 {"1", per_state[1]},
                 {"2", per_state[2]},
                 {"3", per_state[3]},
                 {"4", per_state[0] + per_state[2] + per_state[3]},
                 {"5", 0},
                 {"-1", 0}};
    for (const auto& m : modes) {
        params->setvalue("show_mode", m.mode);
        d->filter();
        int visible = 0;
        for (int i = 0; i < table->count(); ++i) visible += table->get_item(i)->visible ? 1 : 0;
        EXPECT_EQ(visible, m.visible) << m.mode;
    }
    EXPECT_GT(per_state[0], 0);
    EXPECT_GT(per_state[2], 0);
    EXPECT_GT(per_state[3], 0);
}

}  // namespace
