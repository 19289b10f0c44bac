#pragma once
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/report/report_dataset.h"
#include "platform/report/report_engine.h"
#include "tests/support/temp_dir.h"

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }

// Test helpers: a data set over rows held in the test, and templates written
// as files.
namespace report_test {

using Row = std::map<QString, QVariant>;

// Walks its rows; a filter skips rows (hidden rows, detail rows of other
// masters).
class RowsDataset : public tb::report::Dataset {
public:
    std::vector<Row> rows;
    std::function<bool(const Row&)> filter;
    int inits = 0, exits = 0, firsts = 0, clears = 0;

    void init() override { ++inits; }
    void exit() override { ++exits; }
    void first() override;
    void next() override;
    bool eof() const override { return index_ >= static_cast<int>(rows.size()); }
    void clearCurrent() override;

    // The current row's value of the name; null when there is no current row.
    QVariant value(const QString& name) const;
    bool hasCurrent() const { return current_ >= 0; }
    int current() const { return current_; }

private:
    void advance();
    int index_ = -1;
    int current_ = -1;
};

// A whole template document around the body (bands and variables), with a
// page element.
QString templateXml(const QString& body, const QString& page = QStringLiteral("<page size=\"A4\"/>"));

// Writes the text to a file in the folder and returns its path.
QString writeFile(const tbtest::temp_dir& dir, const std::string& name, const QByteArray& data);

// Loads the XML as a template of the report (through a file).
void loadXml(tb::report::Report& report, const tbtest::temp_dir& dir, const QString& xml);

// A page 480 x 960 pixels (127 x 254 mm) without margins, for exact layouts.
QString exactPage();

// A report of all band kinds on the exact page: title 100, page header 50
// (not on the first page), column header 30, rows of 100 over "ds_main"
// showing "Строка [LINE#]: [v_name]", master footer 100, page footer 60 with
// "Стр. [PAGE#] из [TOTALPAGES]", summary 100. Twenty rows make three pages:
// rows 1-7, 8-15 and 16-20.
QString pagedTemplate();
// Rows with "v_name" = "Имя 1" ... "Имя n".
std::vector<Row> namedRows(int n);

// The pages of a PDF file and their media boxes (width and height in points),
// in file order.
struct PdfPages {
    int count = 0;
    std::vector<std::pair<int, int>> boxes;
};
PdfPages readPdfPages(const QString& path);

}  // namespace report_test
