#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "platform/report/object_view.h"
#include "platform/report/prepared_page.h"
#include "platform/report/report_dataset.h"
#include "platform/report/report_printer.h"
#include "platform/report/report_template.h"

// The report: a loaded template, the data sets its bands walk, the events
// through which the program supplies values, user functions and drawing, the
// prepared pages and the printer they are laid out for.
//
// Preparing lays the bands out page by page: the report title on the first
// page, then the page header (on the first page by option), the column header
// above the data and again on every page the data goes on to, one master data
// band per record with its detail bands, the master footer after the
// records, the report summary after everything, and the page footer at the
// bottom of each page. A band that does not fit ends the page. A template
// that uses TOTALPAGES is laid out twice, so that the second layout knows the
// count.
namespace tb::report {

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // ----- template -----
    // Loads a template file in place of the loaded one; raises tb::e_error
    // when it cannot be read or is not a valid template.
    void loadFromFile(const QString& path);
    void clearTemplate();
    bool hasTemplate() const;
    const Template& templateModel() const;   // the loaded template (empty when none)
    QString templatePath() const;

    void setTitle(const QString& title);
    const QString& title() const;

    // ----- data sets: registered by name (compared without regard to case), not owned -----
    void addDataset(const QString& name, Dataset* dataset);
    void removeDataset(const QString& name);
    Dataset* dataset(const QString& name) const;

    // ----- events -----
    // A name the engine does not resolve itself (built-ins and template
    // variables it does); value starts null, and null prints as empty.
    std::function<void(const QString& name, QVariant& value)> onGetValue;
    // A user function with its argument texts unevaluated; the result is an
    // expression text that is evaluated again. A result left null means the
    // function is unknown, and preparing fails.
    std::function<void(const QString& name, const QString& p1, const QString& p2, const QString& p3, QVariant& result)>
        onUserFunction;
    // Every object of every page, before it is drawn, while the data sets are
    // on the records being printed; the lines are a copy of the object's
    // lines, and what is drawn follows the changes.
    std::function<void(QStringList& lines, ObjectView& view)> onEnterRect;

    // The shared progress window while preparing.
    bool showProgress = true;

    // ----- preparing -----
    // True on success. Any error of an event, data set or expression is
    // caught: its message is kept in lastError(), no pages are left, and the
    // result is false. Called from one of the report's own events it raises,
    // which fails the preparing under way.
    bool prepare();
    const QString& lastError() const;
    // The value of an expression text (within preparing, on the current page
    // and record).
    QVariant calc(const QString& text);

    // ----- prepared pages -----
    int pageCount() const;
    const PreparedPage& page(int index) const;   // 0-based; raises when out of range
    const std::vector<PreparedPage>& pages() const;
    void clearPrepared();

    // ----- printer -----
    // -1 selects the default printer; raises on an index of no printer.
    void setPrinter(int index);
    int printerIndex() const;
    ReportPrinter& printer();
    // Binds the new printer, so that the next preparing lays the pages out for
    // it. On failure shows the error box, goes back to the old printer and
    // returns false.
    bool changePrinter(int oldIndex, int newIndex);
    // True while the template that made the prepared pages is still loaded.
    bool canRebuild() const;
    // Prints the prepared pages first..last (1-based, inclusive) on the bound
    // printer without a dialog, under the title as the job's name. False when
    // nothing was printed (an empty range, or no PDF file chosen).
    bool printPrepared(int first, int last, int copies, bool collate);

    struct State;

private:
    std::unique_ptr<State> d_;
};

}  // namespace tb::report
