#include "platform/report/format_float.h"

#include <gtest/gtest.h>

#include "core/base/formats.h"

namespace {

using tb::report::format_float;

TEST(ReportFormatFloat, PatternsOfTheTemplates) {
    tb::set_date_formats();
    struct {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        // grouping with a blank, two decimals always
        {"#,##0.00", 1234567.891, "1 234 567.89"},
        {"#,##0.00", 0, "0.00"},
        {"#,##0.00", 999.995, "1 000.00"},
        {"#,##0.00", -1234.5, "-1 234.50"},
        {"#,##0.00", 12, "12.00"},
        {"#,##0.00", 2.675, "2.68"},   // half away from zero on the shown digits
        {"#,##0.00", -0.001, "0.00"},  // no minus sign on a value that rounds to zero
        // one decimal
        {"0.0", 2.25, "2.3"},
        {"0.0", -2.25, "-2.3"},
        {"0.0", 0.04, "0.0"},
        {"0.0", 100, "100.0"},
        // two decimals at least, six at most
        {"0.00####", 1.5, "1.50"},
        {"0.00####", 1.123456789, "1.123457"},
        {"0.00####", 3.1000001, "3.10"},
        {"0.00####", 0.0000004, "0.00"},
        // optional decimals: the point only when a digit follows
        {"###,###,##0.####", 0, "0"},
        {"###,###,##0.####", 1234.5, "1 234.5"},
        {"###,###,##0.####", 1000000000, "1 000 000 000"},
        {"###,###,##0.####", 0.12345, "0.1235"},
        {"###,###,##0.####", -98765.4321, "-98 765.4321"},
        // no grouping, plain integers, literals, sections
        {"0", 1234567.5, "1234568"},
        {"#", 0, ""},
        {"000", 7, "007"},
        {"0.00' руб.'", 5, "5.00 руб."},
        {"0.00 шт", 3, "3.00 шт"},
        {"0.00;(0.00);'ноль'", -5, "(5.00)"},
        {"0.00;(0.00);'ноль'", 0, "ноль"},
        {"0.00;(0.00);'ноль'", 5, "5.00"},
        {"#,##0", 1e15, "1 000 000 000 000 000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_float(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.text))
            << c.pattern << " " << c.value;
}

TEST(ReportFormatFloat, EmptyPatternAndSpecialValues) {
    EXPECT_EQ(format_float(QString(), 0.1), "0.1");
    EXPECT_EQ(format_float(QString(), 1234.5), "1234.5");
    EXPECT_EQ(format_float("0.00", std::nan("")), "NAN");
    EXPECT_EQ(format_float("0.00", -INFINITY), "-INF");
}

}  // namespace
