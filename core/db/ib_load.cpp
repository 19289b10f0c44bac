#include "core/db/ib_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

#include "core/base/display.h"
#include "core/base/messages.h"
#include "core/base/private_file.h"
#include "core/base/progress.h"
#include "core/base/utf8.h"
#include "core/db/fbclient_binding.h"
#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/db/sql_secrets.h"

namespace tb {

namespace {

std::string g_memo_dir;
TMemoTableX* g_stats = nullptr;   // made on first use, saved at the end

constexpr const char* kStatsFile = "ibxsql.sql";
constexpr const char* kLastFile = "ibxlast.sql";
constexpr const char* kSecretNotKept = "the statement names a password and is not kept";
constexpr int kUnknownCount = 100000;
constexpr double kSlowLoadDays = 0.0002;   // 17.28 seconds
constexpr double kPurgeDays = 100.0;
constexpr auto kSlowLookup = std::chrono::milliseconds(500);
// How often a long load lets the windows repaint.
constexpr auto kPollEvery = std::chrono::milliseconds(40);

double days_since(std::chrono::steady_clock::time_point start) {
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - start;
    return d.count() / 86400.0;
}

// Writes the bytes to the file, readable and writable by its owner only.
bool write_private_file(const std::string& file, const std::string& bytes) {
    return replace_private_file(file, bytes);
}

std::string statement_text(const tslst& sql) { return sql.text(); }

// Bytes per character of a text column in the connection's character set.
int bytes_per_char(int subtype) {
    switch (subtype & 0xFF) {
        case 3: return 3;   // UNICODE_FSS
        case 4: return 4;   // UTF8
        default: return 1;
    }
}

// Drops the entries last written more than 100 days ago, and those whose
// date does not read as one.
void purge_stats(TMemoTableX& table) {
    const tdatetime limit = now() - kPurgeDays;
    const int date = table.fieldindex("date");
    if (date < 0) return;
    for (int i = 0; i < table.count(); ++i) {
        TMemoRecdX* r = table.get_item(i);
        if (!r) continue;
        tdatetime written = 0;
        if (!try_str_to_datetime(r->gettext(date), written) || written < limit) table.freerecord(i);
    }
    table.pack();
}

int find_entry(TMemoTableX& table, const std::string& key) {
    const int sql = table.fieldindex("sql");
    if (sql < 0) return -1;
    for (int i = 0; i < table.count(); ++i) {
        const TMemoRecdX* r = table.get_item(i);
        if (r && !r->isnull(sql) && r->gettext(sql) == key) return i;
    }
    return -1;
}

// The end of the process: the order of the unit's finalisation.
struct finaliser {
    ~finaliser() {
        try {
            memo_disconnect();
        } catch (...) {
        }
        free_ibapi();
        try {
            stats_save();
        } catch (...) {
        }
        g_memo_dir.clear();
    }
} g_finaliser;

}  // namespace

// --- files ------------------------------------------------------------------

void memo_setdir(const std::string& folder) {
    g_memo_dir = folder;
    if (!g_memo_dir.empty() && g_memo_dir.back() != '/') g_memo_dir += '/';
}

const std::string& memo_getdir() { return g_memo_dir; }

void save_lastsql(const tslst& sql) {
    if (g_memo_dir.empty()) return;
    try {
        std::string bytes;
        for (const auto& line : sql) {
            bytes += line.text;
            bytes += "\r\n";
        }
        // A statement that names a password is not written down.
        if (sql_names_secret(bytes)) bytes = "-- " + std::string(kSecretNotKept) + "\r\n";
        write_private_file(g_memo_dir + kLastFile, bytes);
    } catch (...) {
    }
}

// --- statistics ---------------------------------------------------------------

std::string sql_normalize(const std::string& text) {
    std::string s = text;
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    std::string out;
    out.reserve(s.size());
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote == 0 && (c == '\'' || c == '"')) quote = c;
        else if (quote != 0 && c == quote) quote = 0;
        // A blank after a blank goes, outside quotes.
        if (c == ' ' && i > 0 && s[i - 1] == ' ' && quote == 0) continue;
        out += c;
    }
    std::size_t b = 0, e = out.size();
    while (b < e && static_cast<unsigned char>(out[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(out[e - 1]) <= ' ') --e;
    return out.substr(b, e - b);
}

TMemoTableX& stats_table() {
    if (!g_stats) {
        auto table = std::make_unique<TMemoTableX>();
        bool loaded = false;
        if (!g_memo_dir.empty()) {
            try {
                table->loadfromfile(g_memo_dir + kStatsFile);
                loaded = table->fieldindex("sql") >= 0 && table->fieldindex("count") >= 0 &&
                         table->fieldindex("date") >= 0;
            } catch (...) {
            }
        }
        if (!loaded) {
            table = std::make_unique<TMemoTableX>();
            table->setfieldnames({"sql", "count", "time", "date"});
        }
        g_stats = table.release();
    }
    return *g_stats;
}

int stats_expected(const tslst& sql) {
    const auto start = std::chrono::steady_clock::now();
    TMemoTableX& table = stats_table();
    const int i = find_entry(table, sql_normalize(statement_text(sql)));
    if (i < 0) return kUnknownCount;
    int count = kUnknownCount;
    try {
        count = table.get_item(i)->getint(table.fieldindex("count"));
    } catch (const std::exception&) {
    }
    if (std::chrono::steady_clock::now() - start > kSlowLookup) purge_stats(table);
    return count;
}

void stats_update(const tslst& sql, int count) {
    const std::string text = statement_text(sql);
    if (sql_names_secret(text)) return;   // never kept in the statistics file
    TMemoTableX& table = stats_table();
    const std::string key = sql_normalize(text);
    int i = find_entry(table, key);
    TMemoRecdX* r = i >= 0 ? table.get_item(i) : table.insert(0);
    r->settext(table.fieldindex("sql"), key);
    r->setint(table.fieldindex("count"), count);
    r->setdttm(table.fieldindex("time"), 0.0);
    r->setdttm(table.fieldindex("date"), now());
}

void stats_save() {
    if (!g_stats) return;
    std::unique_ptr<TMemoTableX> table(g_stats);
    g_stats = nullptr;
    if (g_memo_dir.empty()) return;
    t_memstream stream;
    table->savetostream(stream);
    write_private_file(g_memo_dir + kStatsFile, stream.data());
}

// --- loader ---------------------------------------------------------------------

TIBLoadX::TIBLoadX(TMemoTableX* table) : table_(table) {}

TIBLoadX::~TIBLoadX() = default;

void TIBLoadX::run() {
    std::string joined;
    for (const auto& line : sql()) joined += line.text;
    if (joined.empty()) raise_error("Не определен текст запроса.  \r");
    save_lastsql(sql());
    if (showprogress) show_progress(" Запрос данных...", stats_expected(sql()));
    const auto started = std::chrono::steady_clock::now();
    stopped_ = false;
    table_->sqltext().clear();
    table_->sqltext().add_strings(sql());
    // Runs also on failure: closes the progress level and records how many
    // rows the statement gave.
    auto finish = [&] {
        if (!showprogress) return;
        if (progress_active()) hide_progress();
        stats_update(sql(), table_->count());
    };
    try {
        memo_start_read();
        try {
            statement_.exec_query(params);
            table_->plan = statement_.plan();
            table_->relations = statement_.relations();
            if (showprogress) set_progress_text(" Чтение данных...");
            if (!appendmode) {
                table_->clear();
                table_->fieldsall_clear();
            }
            if (table_->fieldcount() == 0) load_fields();
            plan_readers();
            fetch();
            statement_.close();
            table_->acceptchanges();
            table_->querytime = days_since(started);
            if (table_->querytime > kSlowLoadDays) current_display().beep();
            memo_commit();
        } catch (...) {
            try {
                statement_.close();
            } catch (...) {
            }
            memo_rollback();
            throw;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TIBLoadX::load_fields() {
    const int n = statement_.column_count();
    for (int i = 0; i < n; ++i) {
        sql_column_info c = statement_.column_info(i);
        t_fieldtype type = ftChar;
        std::int32_t size = c.length;
        switch (c.type & ~1) {
            case SQL_VARYING:
            case SQL_TEXT:
                type = ftChar;
                size = c.length / bytes_per_char(c.subtype);
                break;
            case SQL_DOUBLE:
                type = ftPres;
                size = 16;
                break;
            case SQL_LONG:
            case SQL_SHORT:
            case SQL_INT64:
                // Exact numerics with decimals are floating point to the program.
                type = c.scale < 0 ? ftPres : ftIntg;
                size = c.scale < 0 ? 16 : ((c.type & ~1) == SQL_INT64 ? 26 : 16);
                break;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIME:
            case SQL_TYPE_DATE:
                type = ftDttm;
                size = 16;
                break;
            case SQL_BLOB:
                type = c.subtype == 1 ? ftMemo : ftBlob;
                size = c.length;
                break;
            default:
                show_info("Необрабатываемый тип данных " + std::to_string(c.type) + " метод \"load_fields\"");
                type = ftChar;
                size = c.length;
                break;
        }
        table_->addfield(utf8::lower(c.alias), type, size);
    }
}

void TIBLoadX::plan_readers() {
    using kind = column_reader::kind;
    readers_.clear();
    const int n = std::min(table_->fieldcount(), statement_.column_count());
    for (int i = 0; i < n; ++i) {
        column_reader r;
        r.field = table_->fieldtype_at(i);
        r.var = &statement_.column(i);
        const int type = r.var->sqltype & ~1;
        const bool unscaled = r.var->sqlscale == 0;
        switch (r.field) {
            case ftIntg:
                if (type == SQL_SHORT && r.var->sqllen == 2) r.how = kind::int16;
                else if (type == SQL_LONG && r.var->sqllen == 4) r.how = kind::int32;
                else if (type == SQL_INT64 && r.var->sqllen == 8) r.how = kind::int64_low;
                break;
            case ftPres:
                if (type == SQL_DOUBLE && unscaled) r.how = kind::float64;
                break;
            case ftDttm:
                if (type == SQL_TIMESTAMP) r.how = kind::stamp;
                break;
            case ftChar:
                if (type == SQL_VARYING) r.how = kind::varying;
                break;
            default:
                break;
        }
        readers_.push_back(r);
    }
}

void TIBLoadX::fetch() {
    if (interruptible && !showprogress) {
        fetch_watched();
        return;
    }
    if (!showprogress) {
        while (!statement_.eof() && (rowlimit == -1 || table_->count() < rowlimit)) read_row();
        return;
    }
    // With its progress window shown the windows keep repainting; the load
    // goes on to its end (a total over part of the rows would mislead).
    using clock = std::chrono::steady_clock;
    auto last_poll = clock::now() - kPollEvery;
    int rows = 0;
    while (!statement_.eof() && (rowlimit == -1 || table_->count() < rowlimit)) {
        read_row();
        if ((++rows & 255) != 0) continue;
        const auto t = clock::now();
        if (t - last_poll < kPollEvery) continue;
        last_poll = t;
        current_display().progress_poll();
    }
}

void TIBLoadX::fetch_watched() {
    using clock = std::chrono::steady_clock;
    const auto started = clock::now();
    const auto delay = std::chrono::milliseconds(progress_delay());
    auto last_poll = started;
    bool shown = false;
    // The window's level closes also when the reading fails.
    struct level {
        bool& shown;
        ~level() {
            if (shown) hide_progress();
        }
    } close_level{shown};
    int rows = 0;
    while (!statement_.eof() && (rowlimit == -1 || table_->count() < rowlimit)) {
        read_row();
        // The clock is read every 256 rows only.
        if ((++rows & 255) != 0) continue;
        const auto t = clock::now();
        if (!shown && t - started < delay) continue;
        if (!shown) {
            show_progress(" Чтение данных...", stats_expected(sql()));
            shown = true;
        } else if (t - last_poll < kPollEvery) {
            continue;
        }
        set_progress_pos(table_->count());
        last_poll = t;
        if (current_display().progress_poll()) {
            stopped_ = true;
            break;
        }
    }
    // A load stopped half-way says nothing about the statement's row count.
    if (!stopped_) stats_update(sql(), table_->count());
}

void TIBLoadX::read_row() {
    using kind = column_reader::kind;
    if (showprogress) step_progress();
    TMemoRecdX* r = table_->append();
    std::string scratch;
    const int n = static_cast<int>(readers_.size());
    for (int i = 0; i < n; ++i) {
        const column_reader& c = readers_[static_cast<std::size_t>(i)];
        const XSQLVAR& v = *c.var;
        if ((v.sqltype & 1) && *v.sqlind == -1) continue;   // null stays null
        const char* data = v.sqldata;
        switch (c.how) {
            case kind::int16: { short x; std::memcpy(&x, data, 2); r->setint(i, x); continue; }
            case kind::int32:
            case kind::int64_low: { std::int32_t x; std::memcpy(&x, data, 4); r->setint(i, x); continue; }
            case kind::float64: { double x; std::memcpy(&x, data, 8); r->setfloat(i, x); continue; }
            case kind::stamp: {
                ISC_TIMESTAMP x;
                std::memcpy(&x, data, sizeof x);
                r->setdttm(i, server_stamp_to_dttm(x));
                continue;
            }
            case kind::varying: {
                unsigned short len;
                std::memcpy(&len, data, 2);
                if (len > static_cast<unsigned short>(v.sqllen)) len = static_cast<unsigned short>(v.sqllen);
                r->settext(i, std::string_view(data + 2, len));
                continue;
            }
            case kind::other:
                break;
        }
        switch (c.field) {
            case ftIntg: r->setint(i, statement_.get_int(i)); break;
            case ftDttm: r->setdttm(i, statement_.get_dttm(i)); break;
            case ftPres: r->setfloat(i, statement_.get_float(i)); break;
            case ftChar: r->settext(i, statement_.get_textview(i, scratch)); break;
            case ftMemo:
            case ftBlob: {
                std::string bytes = (v.sqltype & ~1) == SQL_BLOB ? statement_.read_blob(i)
                                                                 : std::string(statement_.get_textview(i, scratch));
                if (!bytes.empty()) r->setblock(i, t_block(bytes));   // an empty blob stays null
                break;
            }
        }
    }
    statement_.next();
}

// --- executor -------------------------------------------------------------------

TIBExecSQL::TIBExecSQL() = default;
TIBExecSQL::~TIBExecSQL() = default;

void TIBExecSQL::run() {
    save_lastsql(sql());
    memo_start_write();
    try {
        statement_.exec_query(params);
        statement_.close();
        memo_commit();
    } catch (...) {
        try {
            statement_.close();
        } catch (...) {
        }
        memo_rollback();
        throw;
    }
}

void TIBExecSQL::exec_blob(t_block block) {
    params = {sql_param::of_block(block.data, block.size > 0 ? static_cast<std::size_t>(block.size) : 0)};
    run();
}

}  // namespace tb
