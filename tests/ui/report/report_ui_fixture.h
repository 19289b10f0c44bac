#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/tables/memo_table.h"
#include "platform/report/prepared_page.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace rtest {

// Every test here: a recording display (no box ever shows), the program and
// temporary folders in a fresh folder, Russian texts, and the platform
// printer writing PDF files only where a test says (a print that would ask
// for a file fails the test instead of blocking).
class ui_report_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes reports/<name> of the program folder.
    void write_template(const std::string& name, const QString& body, const QString& page = exact_page());
    // A template document around bands.
    static QString template_xml(const QString& body, const QString& page = exact_page());
    // A page 480 x 960 pixels without margins.
    static QString exact_page();
    // Makes the platform printer write this PDF file.
    QString print_to(const std::string& name);

    tbtest::temp_dir dir{"tbuireport"};
    std::unique_ptr<tbtest::recording_display> screen;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_params_;
};

// Runs the action inside the next modal loop (a form or a dialog) once it
// runs. A modal window still open some seconds later fails the test and is
// closed, so that no test ever blocks.
void on_modal(std::function<void(QWidget* window)> action);

// Presses a key on the widget as the keyboard would.
void press(QWidget* target, int qt_key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString());
// Clicks the widget's point with the left button (double: a double click).
void click(QWidget* target, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier, bool twice = false);

// The number of pages of a PDF file (0 when it cannot be read).
int pdf_page_count(const QString& path);

// A table with the fields v_name (text), v_sum (amount), v_int (integer)
// and v_date (date-time).
std::unique_ptr<tb::TMemoTableX> sample_table();
tb::TMemoRecdX* add_row(tb::TMemoTableX& t, const char* name, std::optional<double> sum = std::nullopt,
                        std::optional<int> number = std::nullopt, std::optional<double> date = std::nullopt);

// The text items of a page, in drawing order.
std::vector<QString> page_texts(const tb::report::PreparedPage& page);

// A picture of the size, filled with the colour.
QImage filled_image(int w, int h, QColor colour);

}  // namespace rtest

#include "ui/report/page_view.h"

namespace rtest {

// A page source of metafile pages of given sizes that records what the
// viewer asks of it.
class test_source : public tb::t_objpreview {
public:
    // Pages of w x h pixels, each filled with a colour of its own.
    explicit test_source(std::vector<QSize> sizes, QString title = QStringLiteral("Проба"));

    struct print_call {
        int first, last, copies;
        bool collate;
    };
    std::vector<print_call> prints;
    std::vector<std::pair<int, int>> printer_changes;
    int prepares = 0;
    bool rebuild = false;
    bool change_result = true;
    // What prepare makes the pages (when set).
    std::vector<QSize> sizes_after_prepare;

    bool changeprinter(int old_index, int new_index) override;
    bool canrebuild() override { return rebuild; }
    void prepare() override;
    void print(int first, int last, int copies, bool collate) override;
    int pagecount() override { return static_cast<int>(pages_.size()); }
    tb::report::Graphic pagegraphic(int page) override;
    int pagewidth(int page) override;
    int pageheight(int page) override;
    void title(QString& text) override { text = title_; }
    void pagefilename(int page, QString& text) override;

private:
    void make(const std::vector<QSize>& sizes);
    std::vector<tb::report::Graphic> pages_;
    QString title_;
};

}  // namespace rtest
