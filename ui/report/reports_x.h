#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "platform/report/object_view.h"
#include "platform/report/report_engine.h"
#include "ui/report/fr_memo.h"
#include "ui/vcl/form.h"

// The report runner: the one place that turns a report template, the calling
// window's parameter list and its in-memory table into prepared pages and
// previews or prints them. One hidden window of this class is made at
// start-up; run_report works on it.
//
// Templates may rely on: the variable "print_time" (the time of the run);
// names beginning with "%" (a value of the program-wide parameter store) and
// "$" (a parameter of the caller's list); any other name is a field of the
// current record of "ds_main"; the functions mn() (the row number) and
// fdt(expression) (a date-time in the program's event format); picture
// objects without a picture get the logo of printed forms; a picture object
// whose first text line is "DIAGRAMM_CURR" or "DIAGRAMM_KLASS" gets its chart.
namespace tb {

class TV_ReportsX : public vcl::Form {
public:
    explicit TV_ReportsX(QWidget* owner = nullptr);
    ~TV_ReportsX() override;
    TV_ReportsX(const TV_ReportsX&) = delete;
    TV_ReportsX& operator=(const TV_ReportsX&) = delete;

    report::Report rp_main;
    TfrMemoDataset ds_main;

    // One run (see run_report). Refused while a run is going on. The
    // references to the caller's list and table are dropped when it ends,
    // whatever the outcome.
    void run(const std::string& file, const std::string& title, TParam* variables, TMemoTableX* table, int mode);

    // Steps of a run.
    void setup_report_printer();
    void load_report_logo();
    void preview_report();

    // The engine's events.
    void rp_mainGetValue(const QString& name, QVariant& value);
    void rp_mainUserFunction(const QString& name, const QString& p1, const QString& p2, const QString& p3,
                             QVariant& result);
    void rp_mainEnterRect(QStringList& lines, report::ObjectView& view);

    // The caller's list of the run going on; null between runs.
    TParam* variables() const { return variables_; }
    bool running() const { return running_; }
    // The logo of printed forms, or an empty metafile.
    const report::Graphic& logo() const { return logo_; }

private:
    void FormCreate();
    void FormDestroy();

    TParam* variables_ = nullptr;
    std::unique_ptr<TParam> own_variables_;
    report::Graphic logo_;
    bool running_ = false;
};

// The runner that run_report works on: the last one made that still exists;
// null before the program made one.
TV_ReportsX* ReportsX();

// Runs the template file (a name in the folder "reports/" of the program
// folder) over the table with the caller's list: mode 0 preview, 1 print at
// once on the default printer, any other value prepares and shows nothing.
// The title captions the preview and names saved pages and print jobs.
void run_report(const std::string& file, const std::string& title, TParam* variables, TMemoTableX* table, int mode);

// The next run loads the logo of printed forms again.
void reset_report_logo();

// True when there is a default printer to lay reports out for (the PDF
// printer is one when the system has none).
bool check_default_printer();

// ----- for tests -----
// The millisecond clock that spaces logo loads (a steady clock by default);
// returns the previous one. An empty function restores the default.
using report_clock = std::function<std::int64_t()>;
report_clock set_report_clock(report_clock clock);
// What check_default_printer answers; an empty function restores the
// default answer.
using printer_check = std::function<bool()>;
printer_check set_printer_check(printer_check check);

}  // namespace tb
