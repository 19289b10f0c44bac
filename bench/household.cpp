#include "bench/household.h"

#include <ibase.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/main/metadata.h"
#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "tests/support/schema_database.h"

namespace tbbench {

namespace {

// Ten years of days.
constexpr int kDays = 3652;
// Initial balances, one per account of the family, on the first day.
constexpr int kAccounts = 20;

// The books: the family (the admin and four members), shops, employers,
// banks, accounts, goods of twenty classes, kinds of income, purposes of
// credits and the daily rates of two currencies.
const char* const kBooks[] = {
    "execute block as declare variable i integer = 1; begin while (i < 5) do begin "
    "insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_writer) values "
    "(10 + :i, 'Член семьи ' || :i, 'Член ' || :i, 'N', 1); i = i + 1; end end",
    "execute block as declare variable i integer = 0; begin while (i < 300) do begin "
    "insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_writer) values "
    "(100 + :i, 'Магазин «Товары для дома» № ' || :i, 'Магазин ' || :i, 'N', 1); i = i + 1; end "
    "i = 0; while (i < 10) do begin insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values "
    "(400 + :i, 'Работодатель ' || :i, 'N', 1); i = i + 1; end "
    "i = 0; while (i < 5) do begin insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values "
    "(410 + :i, 'Банк ' || :i, 'N', 1); "
    "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (30 + :i, 'Кредитный счет ' || :i, "
    "410 + :i, 'N'); i = i + 1; end end",
    // Account 10 + k belongs to member k mod 5 (member 0 is the admin).
    "execute block as declare variable k integer = 0; begin while (k < 20) do begin "
    "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (10 + :k, "
    "case when :k < 10 then 'Кошелек ' else 'Банковская карта ' end || :k, "
    "case mod(:k, 5) when 0 then 1 else 10 + mod(:k, 5) end, 'N'); k = k + 1; end end",
    "execute block as declare variable i integer = 0; begin "
    "while (i < 20) do begin insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) "
    "values (20 + :i, 2, 'Класс товаров ' || :i, 0, 'N'); i = i + 1; end "
    "insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
    "(40, 1, 'Доходы', 0, 'N'); "
    "insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
    "(41, 5, 'Цели кредитов', 0, 'N'); "
    "i = 0; while (i < 1000) do begin insert into tovars (tovar_id, klass_id, tovar_name, price_curr, tovar_group) "
    "values (1000 + :i, 20 + mod(:i, 20), 'Товар номер ' || :i, 1, ascii_char(65 + mod(:i, 5))); i = i + 1; end "
    "i = 0; while (i < 10) do begin insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values "
    "(2000 + :i, 40, 'Вид дохода ' || :i, 1); i = i + 1; end "
    "i = 0; while (i < 5) do begin insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values "
    "(2100 + :i, 41, 'Цель кредита ' || :i, 1); i = i + 1; end end",
};

// The documents: ids from 1000 on, dated evenly over the ten years that end
// today. Of every hundred: 67 expenses, 15 incomes, 12 transfers, one credit
// and its five scheduled payments.
std::string documents_block(int n) {
    const int rest = n - kAccounts;
    return "execute block as "
           "declare variable first_day timestamp; declare variable i integer = 0; declare variable r integer; "
           "declare variable k integer; declare variable lines integer; declare variable w integer; "
           "declare variable w2 integer; declare variable acct integer; declare variable acct2 integer; "
           "declare variable d timestamp; declare variable cur integer; declare variable total double precision; "
           "declare variable link integer; declare variable id integer; "
           "begin "
           "first_day = cast('today' as timestamp) - " + std::to_string(kDays - 1) + "; "
           "k = 0; while (k < " + std::to_string(kAccounts) + ") do begin "
           "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
           "sklad_in, curr_id, moving_sum, moving_fix, moving_flag, moving_state, cont_writer, data_change) values "
           "(100 + :k, 20, :k + 1, :first_day, 2, 1, case mod(:k, 5) when 0 then 1 else 10 + mod(:k, 5) end, "
           "10 + :k, 1, 10000, 'Y', 'N', 'Y', 1, :first_day); k = k + 1; end "
           "k = 0; while (k < " + std::to_string(kDays) + ") do begin "
           "insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
           "(2, 1, :first_day + :k, 1, 60 + mod(:k, 40)); "
           "insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
           "(3, 1, :first_day + :k, 1, 70 + mod(:k, 40)); k = k + 1; end "
           "while (i < " + std::to_string(rest) + ") do begin "
           "id = 1000 + i; r = mod(i, 100); "
           "d = first_day + (i * " + std::to_string(kDays) + ".0) / " + std::to_string(rest) + "; "
           "w = mod(i, 5); "
           "acct = 10 + w + 5 * mod(i * 3, 4); "
           "w = case w when 0 then 1 else 10 + w end; "
           "cur = case when mod(i, 25) = 0 then 2 when mod(i, 40) = 1 then 3 else 1 end; "
           "link = case when mod(i, 50) = 0 then id else null end; "
           "if (link is not null) then insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) "
           "values (:id, :id, 0, 'chek.jpg', 'Чек'); "
           "if (r < 67) then begin "
           "lines = 1 + mod(i * 13, 5); total = 0; k = 0; "
           "while (k < lines) do begin total = total + (1 + mod(i + k, 3)) * (10 + mod(i * (k + 1), 500)); "
           "k = k + 1; end "
           "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
           "sklad_in, curr_id, moving_sum, moving_comment, moving_fix, moving_flag, moving_state, cont_writer, "
           "data_change, blob_link) values (:id, 2, :i + 1, :d, :w, :acct, 100 + mod(:i * 7, 300), null, :cur, "
           ":total, case when mod(:i, 4) = 0 then 'Покупка по списку ' || :i else null end, "
           "case when mod(:i, 97) = 0 then 'N' else 'Y' end, case when mod(:i * 7, 10) = 3 then 'P' else 'N' end, "
           "'Y', :w, :d, :link); "
           "k = 0; while (k < lines) do begin "
           "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values "
           "(:id, 1000 + mod(:i * 7 + :k * 131, 1000), 1 + mod(:i + :k, 3), 10 + mod(:i * (:k + 1), 500), "
           "(1 + mod(:i + :k, 3)) * (10 + mod(:i * (:k + 1), 500))); k = k + 1; end "
           "end else if (r < 82) then begin "
           "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
           "sklad_in, curr_id, moving_sum, moving_comment, moving_fix, moving_flag, cont_writer, data_change, "
           "blob_link) values (:id, 1, :i + 1, :d, 400 + mod(:i, 10), null, :w, :acct, 1, 50000 + mod(:i, 1000) * 10, "
           "case when mod(:i, 3) = 0 then 'Зарплата ' || :i else null end, 'Y', "
           "case when mod(:i * 7, 10) = 3 then 'P' else 'N' end, :w, :d, :link); "
           "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values "
           "(:id, 2000 + mod(:i, 10), 0, 0, 0); "
           "end else if (r < 94) then begin "
           "w2 = mod(i + 1, 5); acct2 = 10 + w2 + 5 * mod(i * 3 + 1, 4); "
           "w2 = case w2 when 0 then 1 else 10 + w2 end; "
           "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
           "sklad_in, curr_id, moving_sum, moving_comment, moving_fix, moving_flag, moving_state, cont_writer, "
           "data_change, blob_link) values (:id, 3, :i + 1, :d, :w, :acct, :w2, :acct2, 1, 1000 + mod(:i, 100) * 10, "
           "null, 'Y', 'N', 'Y', :w, :d, :link); "
           "end else if (r = 94) then begin "
           "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
           "cont_in, sklad_in, curr_id, moving_sum, moving_comment, moving_iw, moving_fix, moving_flag, moving_state, "
           "cont_writer, data_change, blob_link) values (:id, 5, :i + 1, :d, :d + 180, 410 + mod(:i, 5), "
           "30 + mod(:i, 5), :w, :acct, 1, 100000, 'Кредит ' || :i, 0, 'Y', 'N', 'N', :w, :d, :link); "
           "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values "
           "(:id, 2100 + mod(:i, 5), 0, 0, 0); "
           "end else begin "
           "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
           "cont_in, sklad_in, curr_id, moving_sum, moving_iw, moving_fix, moving_flag, moving_state, cont_writer, "
           "data_change, blob_link) values (:id, 5, :i - :r + 95, :d, :d + 30, :w, :acct, 410 + mod(:i - :r + 94, 5), "
           "30 + mod(:i - :r + 94, 5), 1, 20000, :id - :r + 94, 'Y', 'N', "
           "case when :d + 30 < cast('now' as timestamp) then 'Y' else 'N' end, :w, :d, :link); "
           "end "
           "i = i + 1; end "
           "end";
}

std::string data_folder() { return TB_BENCH_DATA_DIR; }

std::string day_text(const std::string& value) { return value.substr(0, 10); }

// A household kept from before the last change of the database's structure
// gets it through the program's own update script.
void bring_up_to_date() {
    tb::ReadMetaVersion();
    if (tb::CompareVersion(tb::get_param("metadata version"), tb::program_metadata_version) >= 0) return;
    std::ifstream in(TB_UPDATE_SCRIPT, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    std::fprintf(stderr, "Updating the kept household's structure to %s...\n", tb::program_metadata_version);
    if (!in.eof() || !tb::UpdateMetadataLines(lines)) throw std::runtime_error("the kept household was not updated");
}

household make(int documents) {
    household h;
    h.documents = documents;
    h.path = data_folder() + "/household-" + std::to_string(documents) + ".fdb";
    if (!std::filesystem::exists(h.path)) {
        std::filesystem::create_directories(data_folder());
        std::fprintf(stderr, "Making the household of %d documents in %s (once)...\n", documents, h.path.c_str());
        tbtest::schema_database db("bench_household");
        for (const char* statement : kBooks) db.execute(statement);
        db.execute(documents_block(documents));
        db.execute("set generator gen_mo to " + std::to_string(1000 + documents));
        db.detach();
        const std::string part = h.path + ".part";
        std::filesystem::copy_file(db.path(), part, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(part, h.path);
    }
    tb::memo_connect(h.path, "");
    bring_up_to_date();
    auto span = tb::memo_create(0);
    tb::memo_open(span.get(), "select min(moving_date), max(moving_date), count(*) from moving", false);
    h.first_day = day_text(span->get_item(0)->gettext(0));
    h.last_day = day_text(span->get_item(0)->gettext(1));
    if (span->get_item(0)->getint(2) != documents) throw std::runtime_error("the kept household is incomplete");
    return h;
}

void check(const ISC_STATUS* st, const char* what) {
    if (st[0] == 1 && st[1]) throw std::runtime_error(std::string("client call failed: ") + what);
}

long status_value(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n);
    return 0;
}

}  // namespace

void household_sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
}

const household& use_household(int documents) {
    static std::map<int, household> made;
    static int current = 0;
    if (current == documents) return made.at(documents);
    if (current != 0) tb::memo_disconnect();
    auto it = made.find(documents);
    if (it == made.end()) {
        it = made.emplace(documents, make(documents)).first;
    } else {
        tb::memo_connect(it->second.path, "");
    }
    current = documents;
    return it->second;
}

long bare_fetch(const std::string& select) {
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    isc_start_transaction(st, &tr, 1, tb::ib_database(), static_cast<short>(sizeof tpb), tpb);
    check(st, "isc_start_transaction");
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, tb::ib_database(), &stmt);
    check(st, "isc_dsql_allocate_statement");
    std::unique_ptr<XSQLDA, decltype(&std::free)> out(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(1))),
                                                      &std::free);
    out->version = SQLDA_VERSION1;
    out->sqln = 1;
    isc_dsql_prepare(st, &tr, &stmt, 0, select.c_str(), 1, out.get());
    check(st, "isc_dsql_prepare");
    if (out->sqld > out->sqln) {
        const short n = out->sqld;
        out.reset(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n))));
        out->version = SQLDA_VERSION1;
        out->sqln = n;
        isc_dsql_describe(st, &stmt, 1, out.get());
        check(st, "isc_dsql_describe");
    }
    std::vector<std::vector<char>> bufs(static_cast<std::size_t>(out->sqld));
    std::vector<short> nulls(static_cast<std::size_t>(out->sqld));
    for (int i = 0; i < out->sqld; ++i) {
        bufs[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(out->sqlvar[i].sqllen) + 3);
        out->sqlvar[i].sqldata = bufs[static_cast<std::size_t>(i)].data();
        out->sqlvar[i].sqlind = &nulls[static_cast<std::size_t>(i)];
    }
    isc_dsql_execute(st, &tr, &stmt, 1, nullptr);
    check(st, "isc_dsql_execute");
    long rows = 0;
    while (isc_dsql_fetch(st, &stmt, 1, out.get()) == 0) ++rows;
    isc_dsql_free_statement(st, &stmt, DSQL_drop);
    isc_commit_transaction(st, &tr);
    return rows;
}

void fetch_books(bool with_goods) {
    for (const char* book : {"select cont_id,cont_name from contacts", "select sklad_id,sklad_name from sklads",
                             "select curr_id,curr_display from currency"})
        bare_fetch(book);
    if (with_goods) bare_fetch("select tovar_id,tovar_name,tovar_group,klass_id from tovars");
}

std::string add_days(const std::string& day, int days) {
    tb::tdatetime d = 0;
    if (!tb::try_str_to_datetime(day, d)) throw std::runtime_error("not a date: " + day);
    return day_text(tb::datetime_to_str(d + days));
}

double resident_bytes() { return static_cast<double>(status_value("VmRSS:")) * 1024.0; }

double peak_resident_bytes() { return static_cast<double>(status_value("VmHWM:")) * 1024.0; }

void reset_peak_resident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

}  // namespace tbbench
