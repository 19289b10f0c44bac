#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/tables/memo_table.h"

// Shared helpers of the table tests.
namespace tbtest_tables {

// Runs f and returns the message of the e_error it raises ("" when none).
template <class F>
std::string error_of(F&& f) {
    try {
        f();
    } catch (const tb::e_error& e) {
        return e.what();
    }
    return "";
}

// The display texts of field i of every record, in table order.
inline std::vector<std::string> column(const tb::TMemoTableX& t, int i) {
    std::vector<std::string> out;
    for (int r = 0; r < t.count(); ++r) out.push_back(t.get_item(r)->gettext(i));
    return out;
}

}  // namespace tbtest_tables
