#include "tests/support/test_database.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "tests/support/engine_root.h"

namespace tbtest {

namespace {
constexpr unsigned short kDialect = 1;

std::string dpb_for_attach(const std::string& user) {
    std::string dpb;
    dpb.push_back(isc_dpb_version1);
    auto add = [&](char tag, const std::string& v) {
        dpb.push_back(tag);
        dpb.push_back(static_cast<char>(v.size()));
        dpb += v;
    };
    add(isc_dpb_user_name, user);
    add(isc_dpb_lc_ctype, "UTF8");
    return dpb;
}

}  // namespace

test_transaction::test_transaction(isc_db_handle* db) {
    isc_start_transaction(st, &tr, 1, db, 0, nullptr);
    check_status(st, "isc_start_transaction");
}

void test_transaction::commit() {
    isc_commit_transaction(st, &tr);
    check_status(st, "isc_commit_transaction");
}

test_transaction::~test_transaction() {
    if (tr) {
        ISC_STATUS_ARRAY s2{};
        isc_rollback_transaction(s2, &tr);
    }
}

void check_status(const ISC_STATUS* status, const std::string& what) {
    if (!(status[0] == 1 && status[1] > 0)) return;
    std::string msg = what + ":";
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        msg += " ";
        msg += buf;
    }
    throw std::runtime_error(msg);
}

test_database::test_database(const std::string& name) {
    static std::atomic<int> counter{0};
    engine_root& root = engine_root::get();
    path_ = root.data_dir() + name + "_" + std::to_string(getpid()) + "_" +
            std::to_string(counter++) + ".fdb";
    std::remove(path_.c_str());
    std::string sql = "CREATE DATABASE '" + path_ +
                      "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251";
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    isc_dsql_execute_immediate(st, &db_, &tr, 0, sql.c_str(), kDialect, nullptr);
    check_status(st, "create database " + path_);
    // Re-attach with the connection character set the program uses.
    detach();
    attach();
}

test_database::~test_database() {
    detach();
    std::remove(path_.c_str());
}

void test_database::attach() {
    if (db_) return;
    ISC_STATUS_ARRAY st{};
    std::string dpb = dpb_for_attach("SYSDBA");
    isc_attach_database(st, 0, path_.c_str(), &db_, static_cast<short>(dpb.size()), dpb.data());
    check_status(st, "isc_attach_database " + path_);
}

void test_database::detach() {
    if (!db_) return;
    ISC_STATUS_ARRAY st{};
    isc_detach_database(st, &db_);
    db_ = 0;
}

void test_database::execute(const std::string& sql) {
    test_transaction t(&db_);
    ISC_STATUS_ARRAY st{};
    isc_dsql_execute_immediate(st, &db_, &t.tr, 0, sql.c_str(), kDialect, nullptr);
    check_status(st, sql);
    t.commit();
}

std::vector<std::vector<std::string>> test_database::query(const std::string& sql) {
    test_transaction t(&db_);
    ISC_STATUS_ARRAY st{};
    isc_stmt_handle stmt = 0;
    isc_dsql_allocate_statement(st, &db_, &stmt);
    check_status(st, "isc_dsql_allocate_statement");
    struct stmt_guard {
        isc_stmt_handle* h;
        ~stmt_guard() {
            ISC_STATUS_ARRAY s{};
            isc_dsql_free_statement(s, h, DSQL_drop);
        }
    } guard{&stmt};

    auto alloc = [](short n) {
        auto* p = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n)));
        p->version = SQLDA_VERSION1;
        p->sqln = n;
        return std::unique_ptr<XSQLDA, decltype(&std::free)>(p, &std::free);
    };
    auto out = alloc(1);
    isc_dsql_prepare(st, &t.tr, &stmt, 0, sql.c_str(), kDialect, out.get());
    check_status(st, sql);
    if (out->sqld > out->sqln) {
        short n = out->sqld;
        out = alloc(n);
        isc_dsql_describe(st, &stmt, 1, out.get());
        check_status(st, "isc_dsql_describe");
    }
    const int cols = out->sqld;
    std::vector<std::vector<char>> bufs(cols);
    std::vector<short> nulls(cols);
    for (int i = 0; i < cols; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        short len = static_cast<short>(std::max<int>(v.sqllen, 64));
        if ((v.sqltype & ~1) == SQL_BLOB) len = 32000;
        v.sqltype = SQL_VARYING + 1;
        v.sqllen = len;
        v.sqlsubtype = 0;
        bufs[i].assign(static_cast<size_t>(len) + 2, 0);
        v.sqldata = bufs[i].data();
        v.sqlind = &nulls[i];
    }
    isc_dsql_execute(st, &t.tr, &stmt, kDialect, nullptr);
    check_status(st, sql);
    std::vector<std::vector<std::string>> rows;
    while (true) {
        ISC_STATUS rc = isc_dsql_fetch(st, &stmt, kDialect, out.get());
        if (rc == 100) break;
        check_status(st, "isc_dsql_fetch");
        std::vector<std::string> row;
        for (int i = 0; i < cols; ++i) {
            if (nulls[i] < 0) {
                row.emplace_back("<null>");
                continue;
            }
            unsigned short n = 0;
            std::memcpy(&n, bufs[i].data(), 2);
            row.emplace_back(bufs[i].data() + 2, n);
        }
        rows.push_back(std::move(row));
    }
    t.commit();
    return rows;
}

}  // namespace tbtest
