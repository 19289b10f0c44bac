#pragma once
#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/memo_table.h"
#include "platform/report/prepared_page.h"
#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

class QMdiArea;

// The reports' tests: a fresh database from db/ seeded with a small
// household, the program's one connection to it, the server's clock fixed
// at 14.03.2024 12:00, a recording display, an INI profile, the MDI area of
// a stand-in main window, the templates of resources/reports and a report
// runner printing PDF files into a temporary folder.
namespace reptest {

// The household (ids fixed):
//   users: 1 "Администратор" (every right), 3 "Мария" (reports and the
//   journal, no see-others' flags);
//   accounts: 10 "Кошелек" and 11 "Карта" of 1, 12 "Копилка" of 3 (private),
//   13 "Касса магазина" of 4 "Магазин"; contact 5 "Банк";
//   currencies 1 RUB (base), 2 USD; rates of USD for the 40 days up to
//   15.03.2024;
//   documents: see report_fixture.cpp.
class report_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "people id", "people_name" and the user's rights.
    void login_as(int id);
    // Runs the action inside the next modal loop; a window still modal
    // some seconds later fails the test and is closed.
    void on_modal(std::function<void(QWidget* window)> action);
    // A statement on the test's database (own handle, own transaction).
    void sql(const std::string& statement);
    // Makes the platform printer write this PDF file.
    QString print_to(const std::string& name);

    tbtest::temp_dir dir{"tbreports"};
    std::unique_ptr<tbtest::recording_display> screen;
    std::unique_ptr<tbtest::schema_database> db;
    std::unique_ptr<QWidget> main_window;
    QMdiArea* mdi = nullptr;
};

// The values of one column over the rows the grid-less table shows, in
// table order ("null" for null values).
std::vector<std::string> column_texts(const tb::TMemoTableX& table, const std::string& field);
// The text items of a prepared page, in drawing order.
std::vector<QString> page_texts(const tb::report::PreparedPage& page);
// The number of pages of a PDF file.
int pdf_page_count(const QString& path);

}  // namespace reptest
