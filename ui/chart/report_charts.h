#pragma once
#include <QStringList>

#include <string_view>

#include "core/tables/memo_table.h"
#include "platform/report/object_view.h"
#include "ui/chart/simple_chart.h"

// The charts that report templates carry: a picture object whose first text
// line is "DIAGRAMM_CURR" gets the rates of one currency over the period as a
// three-dimensional line, one marked "DIAGRAMM_KLASS" the shares of the goods
// classes as a three-dimensional pie. The report runner calls the entry
// points from its object event with the object's text lines, the object and
// the table of the report's main data set.
//
// The chart replaces the picture object's content (a logo the runner put
// there never covers it); when no chart can be drawn the object shows
// nothing. The marker line is blanked in every case, so the object prints no
// text. Only the table's visible records count.
namespace tb::chart {

// Reads "course_date" and "course_price".
void ReportCurrencyChart(QStringList& lines, report::ObjectView& object, const TMemoTableX* table);
// Reads "v_klass_sum", "v_klass_name", "v_klass_percent" and "v_klass_color".
void ReportKlassChart(QStringList& lines, report::ObjectView& object, const TMemoTableX* table);

// The two charts over the chart source (set by the entry points).
void DrawCurrencyChart(QStringList& lines, report::ObjectView& object);
void DrawKlassChart(QStringList& lines, report::ObjectView& object);

// The chart models of the two charts from the chart source: the model's
// settings and columns. build_klass_chart is false when the classes give no
// picture (no positive sum).
void build_currency_chart(TSimpleChart& model);
bool build_klass_chart(TSimpleChart& model);

// The table being charted during a call of an entry point; null between
// calls (the entry points let go of it when they end).
const TMemoTableX* chart_source();
// Makes the table the chart source while it lives (not owned); the source is
// null again afterwards, also after an error.
class chart_source_scope {
public:
    explicit chart_source_scope(const TMemoTableX* table);
    ~chart_source_scope();
    chart_source_scope(const chart_source_scope&) = delete;
    chart_source_scope& operator=(const chart_source_scope&) = delete;
};
// The largest value of the field over the visible records of the source,
// never below 0.
double ChartMaxValue(std::string_view field);
// The smallest value of the field over the visible records of the source
// from 2147483647 on; 0 for a source without records.
double ChartMinValue(std::string_view field);

}  // namespace tb::chart
