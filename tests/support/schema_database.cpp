#include "tests/support/schema_database.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "tests/support/engine_root.h"
#include "tests/support/test_database.h"

namespace tbtest {

namespace {
constexpr unsigned short kDialect = 1;

using sqlda_ptr = std::unique_ptr<XSQLDA, decltype(&std::free)>;

sqlda_ptr alloc_sqlda(short n) {
    if (n < 1) n = 1;
    auto* p = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
    p->version = SQLDA_VERSION1;
    p->sqln = n;
    return sqlda_ptr(p, &std::free);
}

struct statement {
    isc_stmt_handle h = 0;
    ~statement() {
        if (h) {
            ISC_STATUS_ARRAY s{};
            isc_dsql_free_statement(s, &h, DSQL_drop);
        }
    }
};

int statement_type(isc_stmt_handle* stmt) {
    ISC_STATUS_ARRAY st{};
    char req[] = {isc_info_sql_stmt_type};
    char buf[16] = {};
    isc_dsql_sql_info(st, stmt, sizeof req, req, sizeof buf, buf);
    check_status(st, "isc_dsql_sql_info");
    if (buf[0] != isc_info_sql_stmt_type) return 0;
    short len = static_cast<short>(isc_vax_integer(buf + 1, 2));
    return static_cast<int>(isc_vax_integer(buf + 3, len));
}

std::string read_blob(isc_db_handle* db, isc_tr_handle* tr, ISC_QUAD* id) {
    ISC_STATUS_ARRAY st{};
    isc_blob_handle blob = 0;
    isc_open_blob2(st, db, tr, &blob, id, 0, nullptr);
    check_status(st, "isc_open_blob2");
    std::string data;
    char seg[8192];
    while (true) {
        unsigned short got = 0;
        ISC_STATUS rc = isc_get_segment(st, &blob, &got, sizeof seg, seg);
        if (rc != 0 && rc != isc_segment) break;
        data.append(seg, got);
    }
    ISC_STATUS_ARRAY s2{};
    isc_close_blob(s2, &blob);
    return data;
}

ISC_QUAD write_blob(isc_db_handle* db, isc_tr_handle* tr, const std::string& bytes) {
    ISC_STATUS_ARRAY st{};
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    isc_create_blob2(st, db, tr, &blob, &id, 0, nullptr);
    check_status(st, "isc_create_blob2");
    for (size_t pos = 0; pos < bytes.size(); pos += 32000) {
        auto n = static_cast<unsigned short>(std::min<size_t>(32000, bytes.size() - pos));
        isc_put_segment(st, &blob, n, bytes.data() + pos);
        check_status(st, "isc_put_segment");
    }
    isc_close_blob(st, &blob);
    check_status(st, "isc_close_blob");
    return id;
}

// Prepares and runs one statement with text parameters; returns its rows
// (a select's rows, or the one output row of an executed procedure).
std::vector<std::vector<std::string>> run(isc_db_handle* db, const std::string& sql,
                                          const std::vector<sql_param>& params) {
    test_transaction t(db);
    ISC_STATUS_ARRAY st{};
    statement stmt;
    isc_dsql_allocate_statement(st, db, &stmt.h);
    check_status(st, "isc_dsql_allocate_statement");

    auto out = alloc_sqlda(1);
    isc_dsql_prepare(st, &t.tr, &stmt.h, 0, sql.c_str(), kDialect, out.get());
    check_status(st, sql);
    if (out->sqld > out->sqln) {
        out = alloc_sqlda(out->sqld);
        isc_dsql_describe(st, &stmt.h, kDialect, out.get());
        check_status(st, "isc_dsql_describe");
    }

    // Input parameters: every value as text (the server converts it), a
    // blob parameter as a new blob holding the text's bytes.
    auto in = alloc_sqlda(static_cast<short>(params.size()));
    isc_dsql_describe_bind(st, &stmt.h, kDialect, in.get());
    check_status(st, "isc_dsql_describe_bind");
    if (in->sqld != static_cast<short>(params.size()))
        throw std::runtime_error(sql + ": the statement has " + std::to_string(in->sqld) +
                                 " parameters, " + std::to_string(params.size()) + " given");
    std::vector<short> in_nulls(params.size());
    std::vector<ISC_QUAD> in_blobs(params.size());
    std::vector<std::string> in_values(params.size());
    char dummy[8] = {};
    for (size_t i = 0; i < params.size(); ++i) {
        XSQLVAR& v = in->sqlvar[i];
        v.sqlind = &in_nulls[i];
        if (!params[i]) {
            in_nulls[i] = -1;
            v.sqltype = static_cast<short>(v.sqltype | 1);
            v.sqldata = dummy;
            if ((v.sqltype & ~1) != SQL_BLOB) {
                v.sqltype = SQL_TEXT + 1;
                v.sqllen = 0;
                v.sqlsubtype = 0;
            }
            continue;
        }
        in_nulls[i] = 0;
        if ((v.sqltype & ~1) == SQL_BLOB) {
            in_blobs[i] = write_blob(db, &t.tr, *params[i]);
            v.sqltype = SQL_BLOB + 1;
            v.sqldata = reinterpret_cast<char*>(&in_blobs[i]);
            continue;
        }
        in_values[i] = *params[i];
        v.sqltype = SQL_TEXT + 1;
        v.sqllen = static_cast<short>(in_values[i].size());
        v.sqlsubtype = 0;
        v.sqlscale = 0;
        v.sqldata = in_values[i].empty() ? dummy : in_values[i].data();
    }

    // Output columns: text, blobs read afterwards.
    const int cols = out->sqld;
    std::vector<std::vector<char>> bufs(cols);
    std::vector<short> nulls(cols);
    std::vector<bool> is_blob(cols);
    for (int i = 0; i < cols; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        is_blob[i] = (v.sqltype & ~1) == SQL_BLOB;
        if (is_blob[i]) {
            v.sqltype = SQL_BLOB + 1;
            bufs[i].assign(sizeof(ISC_QUAD), 0);
        } else {
            short len = static_cast<short>(std::max<int>(v.sqllen, 64));
            v.sqltype = SQL_VARYING + 1;
            v.sqllen = len;
            v.sqlsubtype = 0;
            v.sqlscale = 0;
            bufs[i].assign(static_cast<size_t>(len) + 2, 0);
        }
        v.sqldata = bufs[i].data();
        v.sqlind = &nulls[i];
    }
    auto take_row = [&] {
        std::vector<std::string> row;
        for (int i = 0; i < cols; ++i) {
            if (nulls[i] < 0) {
                row.emplace_back("<null>");
            } else if (is_blob[i]) {
                row.push_back(read_blob(db, &t.tr, reinterpret_cast<ISC_QUAD*>(bufs[i].data())));
            } else {
                unsigned short n = 0;
                std::memcpy(&n, bufs[i].data(), 2);
                row.emplace_back(bufs[i].data() + 2, n);
            }
        }
        return row;
    };

    std::vector<std::vector<std::string>> rows;
    XSQLDA* in_da = params.empty() ? nullptr : in.get();
    const int type = statement_type(&stmt.h);
    if (type == isc_info_sql_stmt_exec_procedure) {
        isc_dsql_execute2(st, &t.tr, &stmt.h, kDialect, in_da, cols > 0 ? out.get() : nullptr);
        check_status(st, sql);
        if (cols > 0) rows.push_back(take_row());
    } else if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
        isc_dsql_execute(st, &t.tr, &stmt.h, kDialect, in_da);
        check_status(st, sql);
        while (true) {
            ISC_STATUS rc = isc_dsql_fetch(st, &stmt.h, kDialect, out.get());
            if (rc == 100) break;
            check_status(st, sql + " (fetch)");
            rows.push_back(take_row());
        }
    } else {
        isc_dsql_execute(st, &t.tr, &stmt.h, kDialect, in_da);
        check_status(st, sql);
    }
    t.commit();
    return rows;
}

std::string attach_dpb() {
    std::string dpb;
    dpb.push_back(isc_dpb_version1);
    auto add = [&](char tag, const std::string& v) {
        dpb.push_back(tag);
        dpb.push_back(static_cast<char>(v.size()));
        dpb += v;
    };
    add(isc_dpb_user_name, "SYSDBA");
    add(isc_dpb_lc_ctype, "UTF8");
    return dpb;
}
}  // namespace

const std::string& schema_database::template_path() {
    static std::string path;
    static std::once_flag once;
    std::call_once(once, [] {
        engine_root& root = engine_root::get();
        std::string file = root.data_dir() + "template_" + std::to_string(getpid()) + ".fdb";
        std::filesystem::remove(file);
        // tools/mkdb declares the server functions too when the library is built.
        setenv("TB_UDF_DIR", engine_root::udf_dir().c_str(), 1);
        setenv("TB_PWSEED", (engine_root::binary_dir() + "tbpwseed").c_str(), 1);
        std::string tool = engine_root::source_dir() + "tools/mkdb";
        if (run_program(tool, {file}) != 0 || !std::filesystem::exists(file))
            throw std::runtime_error("tools/mkdb failed to make " + file);
        path = file;
    });
    return path;
}

schema_database::schema_database(const std::string& name) : schema_database(name, template_path()) {}

schema_database::schema_database(const std::string& name, const std::string& from) {
    static std::atomic<int> counter{0};
    path_ = engine_root::get().data_dir() + name + "_" + std::to_string(getpid()) + "_" +
            std::to_string(counter++) + ".fdb";
    std::filesystem::remove(path_);
    std::filesystem::copy_file(from, path_);
    attach();
}

schema_database::~schema_database() {
    detach();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void schema_database::attach() {
    if (db_) return;
    ISC_STATUS_ARRAY st{};
    std::string dpb = attach_dpb();
    isc_attach_database(st, 0, path_.c_str(), &db_, static_cast<short>(dpb.size()), dpb.data());
    check_status(st, "isc_attach_database " + path_);
}

void schema_database::detach() {
    if (!db_) return;
    ISC_STATUS_ARRAY st{};
    isc_detach_database(st, &db_);
    db_ = 0;
}

void schema_database::execute(const std::string& sql, const std::vector<sql_param>& params) {
    run(&db_, sql, params);
}

std::vector<std::vector<std::string>> schema_database::query(const std::string& sql,
                                                             const std::vector<sql_param>& params) {
    return run(&db_, sql, params);
}

void schema_database::set_password_hash(int cont_id, const std::string& salt, const std::string& hash) {
    execute("update or insert into passwords (cont_id, cont_salt, cont_hash) values (?, ?, ?) matching (cont_id)",
            {std::to_string(cont_id), salt, hash});
}

std::vector<std::string> schema_database::password_hash_of(int cont_id) {
    const auto rows = query("select cont_salt, cont_hash from passwords where cont_id=?", {std::to_string(cont_id)});
    return rows.empty() ? std::vector<std::string>{"<null>", "<null>"} : rows[0];
}

}  // namespace tbtest
