#pragma once
// The money pages' database: the user (1) with two accounts, a second
// contact (30) with one, a third (31) without accounts, two income kinds,
// and the lists a journal passes for each page.
#include <string>
#include <vector>

#include "tests/pages/page_fixture.h"

namespace pagetest {

class MoneyPages : public PageTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The view row of a new document of the page.
    static key_values base_list(const std::string& page);
    // The names the kinds combo offers.
    static std::vector<std::string> kind_names(tb::TV_FormUpdtN& d);
};

}  // namespace pagetest
