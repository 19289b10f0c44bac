#pragma once
// Grids on a captioned window over a table built in code, for the export,
// menu and dialog tests; the exports' temporary folder is the test's own.
#include <memory>
#include <string>

#include "core/tables/memo_table.h"
#include "tests/ui/windows/windows_fixture.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/form.h"

namespace wintest {

// Fields id (integer), name (text 20), price (float), day (date-time).
// Records: 1 "Хлеб" 40.5 10.01.2024; 2 "Сыр \"Российский\"" null 15.01.2024;
// 3 "=SUM(A1)" 1234.25 null.
std::unique_ptr<tb::TMemoTableX> export_table_sample();

class export_test : public windows_test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window "Покупки <дом> & Ко/2024" with one grid over the sample.
    void make_window(const std::string& caption = "Покупки <дом> & Ко/2024");

    std::unique_ptr<tb::TMemoTableX> table;
    std::unique_ptr<tb::vcl::Form> window;
    tb::TMemoGridX* grid = nullptr;
    std::string temp;   // the exports' temporary folder
};

// The bytes of a file decoded from windows-1251.
std::string cp1251_file(const std::string& path);

}  // namespace wintest
