#include "tests/udf/attachment.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "tests/support/test_database.h"

namespace tbudf_test {

namespace {
constexpr unsigned short kDialect = 1;
}

attachment::attachment(const std::string& path) {
    std::string dpb;
    dpb.push_back(isc_dpb_version1);
    auto add = [&](char tag, const std::string& v) {
        dpb.push_back(tag);
        dpb.push_back(static_cast<char>(v.size()));
        dpb += v;
    };
    add(isc_dpb_user_name, "SYSDBA");
    add(isc_dpb_lc_ctype, "UTF8");
    ISC_STATUS_ARRAY st{};
    isc_attach_database(st, 0, path.c_str(), &db_, static_cast<short>(dpb.size()), dpb.data());
    tbtest::check_status(st, "isc_attach_database " + path);
}

attachment::~attachment() {
    ISC_STATUS_ARRAY st{};
    if (db_) isc_detach_database(st, &db_);
}

std::vector<std::string> attachment::row(const std::string& sql) {
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    isc_start_transaction(st, &tr, 1, &db_, 0, nullptr);
    tbtest::check_status(st, "isc_start_transaction");
    struct guard {
        isc_tr_handle* tr;
        isc_stmt_handle stmt = 0;
        ~guard() {
            ISC_STATUS_ARRAY s{};
            if (stmt) isc_dsql_free_statement(s, &stmt, DSQL_drop);
            if (*tr) isc_rollback_transaction(s, tr);
        }
    } g{&tr};
    isc_dsql_allocate_statement(st, &db_, &g.stmt);
    tbtest::check_status(st, "isc_dsql_allocate_statement");

    constexpr short kColumns = 16;
    std::unique_ptr<XSQLDA, decltype(&std::free)> out(
        static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(kColumns))), &std::free);
    out->version = SQLDA_VERSION1;
    out->sqln = kColumns;
    isc_dsql_prepare(st, &tr, &g.stmt, 0, sql.c_str(), kDialect, out.get());
    tbtest::check_status(st, sql);
    if (out->sqld > kColumns) throw std::runtime_error("too many columns: " + sql);
    const int cols = out->sqld;
    std::vector<std::vector<char>> bufs(cols);
    std::vector<short> nulls(cols);
    for (int i = 0; i < cols; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        const short len = static_cast<short>(std::clamp<int>(v.sqllen * 4, 256, 32000));
        v.sqltype = SQL_VARYING + 1;
        v.sqllen = len;
        v.sqlsubtype = 0;
        bufs[i].assign(static_cast<std::size_t>(len) + 2, 0);
        v.sqldata = bufs[i].data();
        v.sqlind = &nulls[i];
    }
    isc_dsql_execute(st, &tr, &g.stmt, kDialect, nullptr);
    tbtest::check_status(st, sql);
    std::vector<std::string> result;
    if (isc_dsql_fetch(st, &g.stmt, kDialect, out.get()) == 0) {
        for (int i = 0; i < cols; ++i) {
            if (nulls[i] < 0) {
                result.emplace_back("<null>");
                continue;
            }
            unsigned short n = 0;
            std::memcpy(&n, bufs[i].data(), 2);
            result.emplace_back(bufs[i].data() + 2, n);
        }
    }
    tbtest::check_status(st, "isc_dsql_fetch");
    return result;
}

}  // namespace tbudf_test
