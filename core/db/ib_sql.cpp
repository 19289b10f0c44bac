#include "core/db/ib_sql.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/fbclient_binding.h"
#include "core/db/ib_base.h"
#include "core/db/ib_info.h"
#include "core/db/isc_error.h"

namespace tb {

namespace {

constexpr int kAreaCapacity = 65;        // columns described without growing
constexpr std::size_t kSegment = 16384;  // bytes per written blob segment
constexpr int kPlanAnswer = 16385;

unsigned short dialect() { return static_cast<unsigned short>(memo_dialect()); }

int even(int type) { return type & ~1; }

std::size_t align8(std::size_t n) { return (n + 7) & ~std::size_t(7); }

// The text of a fixed-size name field, up to its stated length or first zero.
std::string name_text(const char* name, short length) {
    std::size_t n = 0;
    std::size_t limit = length > 0 && length <= 32 ? static_cast<std::size_t>(length) : 32;
    while (n < limit && name[n] != 0) ++n;
    return std::string(name, n);
}

double scaled(long long value, int scale) {
    double v = static_cast<double>(value);
    for (int i = 0; i < -scale; ++i) v /= 10.0;
    return v;
}

int round_to_int(double v) {
    double r = std::nearbyint(v);   // halves to even under the default rounding mode
    if (!(r >= std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

std::string message(const std::string& ru, const std::string& en) { return lang_russian() ? ru : en; }

}  // namespace

void tibsql::area_deleter::operator()(XSQLDA* p) const { std::free(p); }

tibsql::area_ptr tibsql::make_area(int capacity) {
    auto* p = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(capacity)));
    if (!p) throw std::bad_alloc();
    p->version = SQLDA_VERSION1;
    p->sqln = static_cast<ISC_SHORT>(capacity);
    return area_ptr(p);
}

tibsql::tibsql() : out_(make_area(kAreaCapacity)), in_(make_area(1)) {}

tibsql::~tibsql() {
    try {
        close();
    } catch (...) {
        // Dropping a statement of a lost connection can fail; nothing to report.
    }
}

void tibsql::fail(const char* function) { raise_isc_error(status, function); }

const XSQLVAR& tibsql::var(int index) const {
    if (index < 0 || index >= column_count())
        raise_error(message("Недопустимый номер столбца " + std::to_string(index) + " запроса.",
                            "Column " + std::to_string(index) + " is not in the statement's result."));
    return out_->sqlvar[index];
}

void tibsql::exec_query(const sql_params& params) {
    for (int i = 0; i < out_->sqln; ++i) out_->sqlvar[i].sqltype = 0;
    out_->sqld = 0;
    eof_ = true;
    plan_.clear();
    relations_.clear();
    type_ = 0;
    affected_ = 0;
    text_.clear();
    for (const auto& line : sql_) {
        text_ += line.text;
        text_ += "\r\n";
    }
    result = ibapi().isc_dsql_allocate_statement(status, ib_database(), &handle_);
    if (result) fail("isc_dsql_allocate_statement");
    try {
        prepare();
        read_plan();
        read_type();
        bind_params(params);
        XSQLDA* in = in_->sqld > 0 ? in_.get() : nullptr;
        if (type_ == kSelect || type_ == kSelectForUpdate) {
            describe();
            allocate_buffers();
            result = ibapi().isc_dsql_execute(status, ib_transaction(), &handle_, dialect(), in);
            if (result) fail("isc_dsql_execute");
            eof_ = false;
            fetch();
            read_relations();
        } else if (type_ == kExecProcedure) {
            describe();
            allocate_buffers();
            XSQLDA* out = out_->sqld > 0 ? out_.get() : nullptr;
            result = ibapi().isc_dsql_execute2(status, ib_transaction(), &handle_, dialect(), in, out);
            if (result) fail("isc_dsql_execute2");
            eof_ = false;   // the procedure's one row is in the buffers
            read_relations();
        } else {
            result = ibapi().isc_dsql_execute(status, ib_transaction(), &handle_, dialect(), in);
            if (result) fail("isc_dsql_execute");
            read_relations();
            read_affected();
        }
    } catch (...) {
        ISC_STATUS_ARRAY drop{};
        ibapi().isc_dsql_free_statement(drop, &handle_, DSQL_drop);
        handle_ = 0;
        release_buffers();
        eof_ = true;
        throw;
    }
}

void tibsql::execute_with_blob(const void* data, std::size_t size) {
    exec_query({sql_param::of_block(data, size)});
    close();
}

void tibsql::prepare() {
    // Lengths are 16-bit; a longer text goes zero-terminated.
    unsigned short length = text_.size() <= 0xFFFF ? static_cast<unsigned short>(text_.size()) : 0;
    result = ibapi().isc_dsql_prepare(status, ib_transaction(), &handle_, length, text_.c_str(),
                                      dialect(), nullptr);
    if (result) fail("isc_dsql_prepare");
}

void tibsql::read_plan() {
    std::string answer(kPlanAnswer, '\0');
    char item = isc_info_sql_get_plan;
    ISC_STATUS_ARRAY st{};
    ibapi().isc_dsql_sql_info(st, &handle_, 1, &item, kPlanAnswer, answer.data());
    plan_.clear();
    if (answer[0] != item) return;
    int length = info_length(answer.data());
    // The plan text starts with a line break, which is left out.
    if (length > 1 && 3 + length <= kPlanAnswer) plan_.assign(answer.data() + 4, length - 1);
}

void tibsql::read_type() {
    char answer[8] = {};
    char item = isc_info_sql_stmt_type;
    result = ibapi().isc_dsql_sql_info(status, &handle_, 1, &item, sizeof answer, answer);
    if (answer[0] != item) fail("isc_dsql_sql_info");
    type_ = info_integer(answer);
}

void tibsql::read_affected() {
    // isc_info_sql_records, its length, then counts: item, 2-byte length,
    // value; isc_info_end closes them.
    char answer[64] = {};
    char item = isc_info_sql_records;
    ISC_STATUS_ARRAY st{};
    if (ibapi().isc_dsql_sql_info(st, &handle_, 1, &item, sizeof answer, answer) || answer[0] != item) return;
    const int length = static_cast<int>(ibapi().isc_vax_integer(answer + 1, 2));
    int total = 0;
    for (int i = 3; i < 3 + length && i < static_cast<int>(sizeof answer) - 3 && answer[i] != isc_info_end;) {
        const char count_item = answer[i];
        const int n = static_cast<int>(ibapi().isc_vax_integer(answer + i + 1, 2));
        if (n <= 0 || i + 3 + n > static_cast<int>(sizeof answer)) break;
        const int value = static_cast<int>(ibapi().isc_vax_integer(answer + i + 3, static_cast<short>(n)));
        if (count_item == isc_info_req_insert_count || count_item == isc_info_req_update_count ||
            count_item == isc_info_req_delete_count)
            total += value;
        i += 3 + n;
    }
    affected_ = total;
}

void tibsql::describe() {
    result = ibapi().isc_dsql_describe(status, &handle_, 1, out_.get());
    if (result) fail("isc_dsql_describe - 1");
    if (out_->sqld > out_->sqln) {
        // More columns than the area holds: grow it to the real count.
        out_ = make_area(out_->sqld);
        result = ibapi().isc_dsql_describe(status, &handle_, 1, out_.get());
        if (result) fail("isc_dsql_describe - 2");
        if (out_->sqld > out_->sqln)
            raise_isc_text(message("Число столбцов запроса превышает размер области описания.",
                                   "The statement has more columns than its descriptor area holds."));
    }
}

void tibsql::allocate_buffers() {
    const int n = out_->sqld;
    std::vector<std::size_t> offsets(n);
    std::size_t total = 0;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = out_->sqlvar[i];
        std::size_t size;
        switch (even(v.sqltype)) {
            case SQL_VARYING: size = static_cast<std::size_t>(v.sqllen) + 3; break;
            case SQL_TEXT: size = static_cast<std::size_t>(v.sqllen) + 1; break;
            case SQL_BLOB: size = 8; break;
            default: size = static_cast<std::size_t>(v.sqllen > 0 ? v.sqllen : 1); break;
        }
        offsets[i] = total;
        total += align8(size);
    }
    data_.assign(total ? total : 1, 0);   // zero-filled: every last byte is 0
    nulls_.assign(n ? n : 1, 0);
    for (int i = 0; i < n; ++i) {
        out_->sqlvar[i].sqldata = data_.data() + offsets[i];
        out_->sqlvar[i].sqlind = &nulls_[i];
    }
    allocated_ = true;
}

void tibsql::release_buffers() {
    for (int i = 0; i < out_->sqld && i < out_->sqln; ++i) {
        out_->sqlvar[i].sqldata = nullptr;
        out_->sqlvar[i].sqlind = nullptr;
    }
    data_.clear();
    nulls_.clear();
    in_data_.clear();
    in_nulls_.clear();
    in_blobs_.clear();
    allocated_ = false;
}

void tibsql::bind_params(const sql_params& params) {
    in_->sqld = 0;
    result = ibapi().isc_dsql_describe_bind(status, &handle_, 1, in_.get());
    if (result) fail("isc_dsql_describe_bind");
    if (in_->sqld > in_->sqln) {
        in_ = make_area(in_->sqld);
        result = ibapi().isc_dsql_describe_bind(status, &handle_, 1, in_.get());
        if (result) fail("isc_dsql_describe_bind");
    }
    const int n = in_->sqld;
    if (static_cast<std::size_t>(n) != params.size())
        raise_isc_text(message("Число значений параметров (" + std::to_string(params.size()) +
                                   ") не совпадает с числом параметров запроса (" + std::to_string(n) + ").",
                               "The statement has " + std::to_string(n) + " parameters, but " +
                                   std::to_string(params.size()) + " values were given."));
    if (n == 0) return;
    in_nulls_.assign(n, 0);
    in_blobs_.assign(n, ISC_QUAD{});
    // Room for a value of the described size, for the parameters left null.
    std::size_t null_room = 8;
    for (int i = 0; i < n; ++i)
        null_room = std::max<std::size_t>(null_room, static_cast<std::size_t>(in_->sqlvar[i].sqllen) + 2);
    in_data_.assign(null_room, 0);
    static char empty_text = 0;
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = in_->sqlvar[i];
        const sql_param& p = params[i];
        const int described = even(v.sqltype);
        v.sqlind = &in_nulls_[i];
        if (p.type == sql_param::kind::null) {
            v.sqltype = static_cast<ISC_SHORT>(described | 1);
            v.sqldata = in_data_.data();
            in_nulls_[i] = -1;
        } else if (described == SQL_BLOB || p.type == sql_param::kind::block) {
            const void* bytes = p.type == sql_param::kind::block ? p.data : p.text.data();
            std::size_t size = p.type == sql_param::kind::block ? p.size : p.text.size();
            create_blob(bytes, size, {}, in_blobs_[i]);
            v.sqltype = SQL_BLOB + 1;
            v.sqllen = sizeof(ISC_QUAD);
            v.sqldata = reinterpret_cast<char*>(&in_blobs_[i]);
        } else {
            if (p.text.size() > 32767)
                raise_isc_text(message("Значение параметра " + std::to_string(i + 1) +
                                           " длиннее 32767 байт.",
                                       "The value of parameter " + std::to_string(i + 1) +
                                           " is longer than 32767 bytes."));
            // The server converts the text to the parameter's type.
            if (described != SQL_TEXT && described != SQL_VARYING) v.sqlsubtype = 0;
            v.sqltype = SQL_TEXT + 1;
            v.sqlscale = 0;
            v.sqllen = static_cast<ISC_SHORT>(p.text.size());
            v.sqldata = p.text.empty() ? &empty_text : const_cast<char*>(p.text.data());
        }
    }
}

void tibsql::create_blob(const void* data, std::size_t size, const std::string& bpb, ISC_QUAD& id) {
    isc_blob_handle blob = 0;
    id = ISC_QUAD{};
    result = ibapi().isc_create_blob2(status, ib_database(), ib_transaction(), &blob, &id,
                                      static_cast<short>(bpb.size()), bpb.empty() ? nullptr : bpb.data());
    if (result) fail("isc_create_blob2");
    const char* p = static_cast<const char*>(data);
    std::size_t left = size;
    while (left > 0) {
        unsigned short chunk = static_cast<unsigned short>(std::min(left, kSegment));
        result = ibapi().isc_put_segment(status, &blob, chunk, p);
        if (result) {
            ISC_STATUS_ARRAY st{};
            ibapi().isc_close_blob(st, &blob);
            fail("isc_put_segment");
        }
        p += chunk;
        left -= chunk;
    }
    result = ibapi().isc_close_blob(status, &blob);
    if (result) fail("isc_close_blob");
}

void tibsql::fetch() {
    result = ibapi().isc_dsql_fetch(status, &handle_, dialect(), out_.get());
    eof_ = result == 100;
    if (result != 0 && result != 100) fail("isc_dsql_fetch");
}

void tibsql::next() {
    if (type_ == kSelect || type_ == kSelectForUpdate)
        fetch();
    else
        eof_ = true;
}

void tibsql::close() {
    release_buffers();
    eof_ = true;
    if (!handle_) return;
    result = ibapi().isc_dsql_free_statement(status, &handle_, DSQL_drop);
    handle_ = 0;
    if (result) fail("isc_dsql_free_statement");
}

void tibsql::read_relations() {
    relations_.clear();
    std::vector<std::string> seen;
    for (int i = 0; i < column_count(); ++i) {
        const XSQLVAR& v = out_->sqlvar[i];
        std::string name = utf8::upper(name_text(v.relname, v.relname_length));
        if (name.empty()) continue;
        bool known = false;
        for (const auto& s : seen) known = known || s == name;
        if (known) continue;
        seen.push_back(name);
        if (!relations_.empty()) relations_ += ",";
        relations_ += name;
    }
}

sql_column_info tibsql::column_info(int index) const {
    const XSQLVAR& v = var(index);
    sql_column_info info;
    info.alias = name_text(v.aliasname, v.aliasname_length);
    info.type = v.sqltype;
    info.length = v.sqllen;
    info.subtype = v.sqlsubtype;
    info.scale = v.sqlscale;
    return info;
}

bool tibsql::is_null(int index) const {
    const XSQLVAR& v = var(index);
    return (v.sqltype & 1) && *v.sqlind == -1;
}

int tibsql::get_int(int index) const {
    const XSQLVAR& v = var(index);
    if (is_null(index)) return 0;
    switch (even(v.sqltype)) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // By the declared length; the scale is not applied.
            if (v.sqllen == 2) { short x; std::memcpy(&x, v.sqldata, 2); return x; }
            if (v.sqllen == 4) { int x; std::memcpy(&x, v.sqldata, 4); return x; }
            if (v.sqllen == 8) { int x; std::memcpy(&x, v.sqldata, 4); return x; }
            return 0;
        case SQL_DOUBLE:
        case SQL_FLOAT:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            return round_to_int(even(v.sqltype) == SQL_DOUBLE || even(v.sqltype) == SQL_FLOAT
                                    ? get_float(index) : get_dttm(index));
        case SQL_TEXT:
        case SQL_VARYING: {
            int x = 0;
            return try_str_to_int(get_text(index), x) ? x : 0;
        }
        default:
            return 0;
    }
}

double tibsql::get_float(int index) const {
    const XSQLVAR& v = var(index);
    if (is_null(index)) return 0.0;
    switch (even(v.sqltype)) {
        case SQL_FLOAT: { float x; std::memcpy(&x, v.sqldata, 4); return x; }
        case SQL_DOUBLE: { double x; std::memcpy(&x, v.sqldata, 8); return x; }
        case SQL_SHORT: { short x; std::memcpy(&x, v.sqldata, 2); return scaled(x, v.sqlscale); }
        case SQL_LONG: { int x; std::memcpy(&x, v.sqldata, 4); return scaled(x, v.sqlscale); }
        case SQL_INT64: { long long x; std::memcpy(&x, v.sqldata, 8); return scaled(x, v.sqlscale); }
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            return get_dttm(index);
        case SQL_TEXT:
        case SQL_VARYING: {
            double x = 0;
            return try_str_to_float(get_text(index), x) ? x : 0.0;
        }
        default:
            return 0.0;
    }
}

tdatetime tibsql::get_dttm(int index) const {
    const XSQLVAR& v = var(index);
    if (is_null(index)) return 0.0;
    switch (even(v.sqltype)) {
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP x;
            std::memcpy(&x, v.sqldata, sizeof x);
            return server_stamp_to_dttm(x);
        }
        case SQL_TYPE_TIME: { ISC_TIME x; std::memcpy(&x, v.sqldata, sizeof x); return server_time_to_dttm(x); }
        case SQL_TYPE_DATE: { ISC_DATE x; std::memcpy(&x, v.sqldata, sizeof x); return server_date_to_dttm(x); }
        case SQL_TEXT:
        case SQL_VARYING: {
            tdatetime x = 0;
            return try_str_to_datetime(get_text(index), x) ? x : 0.0;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_DOUBLE:
        case SQL_FLOAT:
            return get_float(index);
        default:
            return 0.0;
    }
}

std::string_view tibsql::get_textview(int index, std::string& scratch) const {
    const XSQLVAR& v = var(index);
    if (is_null(index)) return {};
    switch (even(v.sqltype)) {
        case SQL_VARYING: {
            unsigned short n;
            std::memcpy(&n, v.sqldata, 2);
            if (n > static_cast<unsigned short>(v.sqllen)) n = static_cast<unsigned short>(v.sqllen);
            return std::string_view(v.sqldata + 2, n);
        }
        case SQL_TEXT: {
            std::size_t n = 0;
            std::size_t limit = static_cast<std::size_t>(v.sqllen);
            while (n < limit && v.sqldata[n] != 0) ++n;
            while (n > 0 && static_cast<unsigned char>(v.sqldata[n - 1]) <= ' ') --n;
            return std::string_view(v.sqldata, n);
        }
        default:
            scratch = get_text(index);
            return scratch;
    }
}

std::string tibsql::get_text(int index) const {
    const XSQLVAR& v = var(index);
    if (is_null(index)) return {};
    switch (even(v.sqltype)) {
        case SQL_VARYING:
        case SQL_TEXT: {
            std::string unused;
            return std::string(get_textview(index, unused));
        }
        case SQL_DOUBLE:
            return float_to_str(get_float(index));
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            if (v.sqlscale < 0) return float_to_str(get_float(index));
            return std::to_string(get_int(index));
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            return datetime_to_str(get_dttm(index));
        default:
            return {};   // blobs and the rest have no text form
    }
}

std::string tibsql::read_blob(int index) {
    const XSQLVAR& v = var(index);
    if (is_null(index) || even(v.sqltype) != SQL_BLOB) return {};
    ISC_QUAD id;
    std::memcpy(&id, v.sqldata, sizeof id);
    isc_blob_handle blob = 0;
    result = ibapi().isc_open_blob2(status, ib_database(), ib_transaction(), &blob, &id, 0, nullptr);
    if (result) fail("isc_open_blob2");
    auto close_blob = [&] {
        ISC_STATUS_ARRAY st{};
        ibapi().isc_close_blob(st, &blob);
    };
    const char items[] = {isc_info_blob_total_length, isc_info_blob_max_segment};
    char answer[100] = {};
    result = ibapi().isc_blob_info(status, &blob, sizeof items, items, sizeof answer, answer);
    if (result) {
        close_blob();
        fail("isc_blob_info");
    }
    long long total = 0;
    long long largest = 0;
    for (const char* p = answer; p < answer + sizeof answer - 3 && *p != isc_info_end;) {
        char item = *p;
        int length = info_length(p);
        if (length < 0 || p + 3 + length > answer + sizeof answer) break;
        long long value = length > 0 ? ibapi().isc_vax_integer(p + 3, static_cast<short>(length)) : 0;
        if (item == isc_info_blob_total_length) total = value;
        else if (item == isc_info_blob_max_segment) largest = value;
        else break;
        p += 3 + length;
    }
    // The stored length sizes the block; a text blob transliterated to the
    // connection's character set may come out longer, so segments are read
    // until the blob says it has ended.
    std::string bytes;
    if (total > 0) {
        bytes.resize(static_cast<std::size_t>(total));
        if (largest <= 0 || largest > 0xFFFF) largest = 0xFFFF;
        std::size_t got = 0;
        while (true) {
            if (got == bytes.size()) bytes.resize(bytes.size() + static_cast<std::size_t>(largest));
            unsigned short want =
                static_cast<unsigned short>(std::min<std::size_t>(0xFFFF, bytes.size() - got));
            unsigned short actual = 0;
            result = ibapi().isc_get_segment(status, &blob, &actual, want, bytes.data() + got);
            got += actual;
            if (result == isc_segstr_eof) break;
            if (result && result != isc_segment) {
                close_blob();
                fail("isc_get_segment");
            }
        }
        bytes.resize(got);
    }
    result = ibapi().isc_close_blob(status, &blob);
    if (result) fail("isc_close_blob");
    return bytes;
}

}  // namespace tb
