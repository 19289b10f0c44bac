#include "platform/report/expression.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <map>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/lang.h"
#include "platform/report/report_value.h"
#include "tests/platform/report/report_fixture.h"

namespace {

using namespace tb::report;

// Names from a map; user functions answered by a callback; page values fixed.
class Host : public ExpressionHost {
public:
    std::map<QString, QVariant> values;
    QStringList asked;   // every name asked for
    std::vector<std::pair<QString, QStringList>> calls;
    std::function<QVariant(const QString&, const QStringList&)> function;

    QVariant nameValue(const QString& name) override {
        asked << name;
        auto it = values.find(name);
        return it == values.end() ? QVariant() : it->second;
    }
    QVariant userFunction(const QString& name, const QStringList& args) override {
        calls.emplace_back(name, args);
        if (function) return function(name, args);
        throw tb::e_error("unknown function " + name.toStdString());
    }
    int pageNumber() override { return 2; }
    int totalPages() override { return 5; }
    int lineNumber() override { return 7; }
};

class ReportExpression : public ::testing::Test {
protected:
    void SetUp() override {
        tb::set_date_formats();
        host.values = {
            {"v_sum", 1234.5},
            {"v_count", 3},
            {"v_name", QStringLiteral("Иванов")},
            {"v_date", dateTimeValue(tb::encode_date(2024, 3, 5))},
            {"v_stamp", dateTimeValue(tb::encode_date(2009, 1, 1) + tb::encode_time(14, 7, 0, 0))},
            {"v_null", QVariant()},
            {"v_zero_text", QStringLiteral("12.5")},
        };
    }
    QString expand(const QString& text, const QString& number = {}, const QString& date = {}) {
        return expandText(text, host, number, date);
    }
    Host host;
};

TEST_F(ReportExpression, TextWithExpressionsTable) {
    struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"Без выражений", "Без выражений"},
        {"[1 + 2]", "3"},
        {"[7 / 2]", "3.5"},
        {"[2 * 3 - 1]", "5"},
        {"[(1 + 2) * 3]", "9"},
        {"[-(2 + 3)]", "-5"},
        {"[10 - 2 - 3]", "5"},
        {"[1.25 * 4]", "5"},
        {"['a' + 'b']", "ab"},
        {"['Итого: ' + [v_count]]", "Итого: 3"},
        {"['it''s']", "it's"},
        {"['a]b']", "a]b"},
        {"[v_sum]", "1234.5"},
        {"[[v_sum] * 2]", "2469"},
        {"[v_zero_text * 2]", "25"},
        {"Всего: [v_count] шт.", "Всего: 3 шт."},
        {"[v_name], [v_count]", "Иванов, 3"},
        {"a[v_null]b", "ab"},
        {"[v_null + 1]", ""},
        {"[v_date]", "05.03.2024"},
        {"[v_stamp]", "01.01.2009 14:07:00"},
        {"[v_date + 1]", "06.03.2024"},
        {"[IIF(3 > 2, 'да', 'нет')]", "да"},
        {"[IIF(1 = 2 or 2 = 2, 'y', 'n')]", "y"},
        {"[IIF(not (1 < 2), 'y', 'n')]", "n"},
        {"[IIF('abc' = 'abc' and 2 <> 3, 1, 0)]", "1"},
        {"[IIF(2 >= 2 and 1 <= 0, 1, 0)]", "0"},
        {"[IIF([v_null] = [v_null], 'равны', 'нет')]", "равны"},
        {"[IIF([v_null] = 0, 'равны', 'нет')]", "нет"},
        {"[IIF([v_stamp] < [v_date], 'раньше', 'позже')]", "раньше"},
        {"[IIF('10' > 9, 'число', 'текст')]", "число"},
        {"[IIF(1, 1 / 1, 1 / 0)]", "1"},   // only the chosen branch is evaluated
        {"[FORMATFLOAT('#,##0.00', 1234567.891)]", "1 234 567.89"},
        {"[FORMATFLOAT('0.0', [v_sum])]", "1234.5"},
        {"[FORMATDATETIME('dd.mm.yyyy', [v_date])]", "05.03.2024"},
        {"[FORMATDATETIME('dd/mm/yyyy hh:nn', [v_stamp])]", "01.01.2009 14:07"},
        {"[formatfloat('0', 2.5)]", "3"},
        {"Стр. [PAGE#] из [TOTALPAGES], строка [LINE#]", "Стр. 2 из 5, строка 7"},
        {"цена [ без скобки", "цена [ без скобки"},
        {"[]", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(QString::fromUtf8(c.text)), QString::fromUtf8(c.printed)) << c.text;
}

TEST_F(ReportExpression, DisplayFormatsApplyToNumbersAndDates) {
    EXPECT_EQ(expand("Сумма: [v_sum] руб.", "#,##0.00"), "Сумма: 1 234.50 руб.");
    EXPECT_EQ(expand("[v_count]", "0.0"), "3.0");
    EXPECT_EQ(expand("[v_name]", "0.0"), "Иванов");
    EXPECT_EQ(expand("[v_stamp]", {}, "dd.mm.yyyy"), "01.01.2009");
    EXPECT_EQ(expand("[v_stamp]", {}, "hh:nn"), "14:07");
}

TEST_F(ReportExpression, NamesThatAreNoExpressionGoWholeToTheHost) {
    host.values["%firm name"] = QStringLiteral("ООО Ромашка");
    host.values["$date_1"] = QStringLiteral("01.01.2009");
    host.values["%people_fio"] = QStringLiteral("Петров П.П.");
    EXPECT_EQ(expand("Фирма: [%firm name]"), "Фирма: ООО Ромашка");
    EXPECT_EQ(expand("Остатки на [$date_1]"), "Остатки на 01.01.2009");
    EXPECT_EQ(expand("[ %people_fio ]"), "Петров П.П.");
    EXPECT_EQ(expand("[no such name here]"), "");
    EXPECT_EQ(host.asked, (QStringList{"%firm name", "$date_1", "%people_fio", "no such name here"}));
}

TEST_F(ReportExpression, BuiltInValuesAndLiterals) {
    EXPECT_EQ(evaluate("PAGE#", host).toInt(), 2);
    EXPECT_EQ(evaluate("page# + totalpages", host).toInt(), 7);
    EXPECT_EQ(evaluate("12", host).typeId(), QMetaType::LongLong);
    EXPECT_EQ(evaluate("12.5", host).toDouble(), 12.5);
    EXPECT_EQ(*toDateTime(evaluate("DATE", host)), tb::today());
    EXPECT_EQ(evaluate("TIME", host).typeId(), QMetaType::QTime);
    EXPECT_TRUE(isNullValue(evaluate("", host)));
    EXPECT_TRUE(evaluate("1 < 2", host).toBool());
}

TEST_F(ReportExpression, UserFunctionsGetTheirArgumentTextsUnevaluated) {
    host.function = [](const QString&, const QStringList&) { return QVariant(QStringLiteral("ok")); };
    EXPECT_EQ(expand("[fdt([v_moving_date])]"), "ok");
    EXPECT_EQ(expand("[mn()]"), "ok");
    EXPECT_EQ(expand("[f(1 + 2, 'x,y', (3, 4))]"), "ok");
    EXPECT_EQ(expand("[h(1, )]"), "ok");
    EXPECT_EQ(expand("[g([%firm name], IIF(1, 2, 3))]"), "ok");
    ASSERT_EQ(host.calls.size(), 5u);
    EXPECT_EQ(host.calls[0].first, "fdt");
    EXPECT_EQ(host.calls[0].second, QStringList{"[v_moving_date]"});
    EXPECT_EQ(host.calls[1].first, "mn");
    EXPECT_TRUE(host.calls[1].second.isEmpty());
    EXPECT_EQ(host.calls[2].second, (QStringList{"1 + 2", "'x,y'", "(3, 4)"}));
    EXPECT_EQ(host.calls[3].second, (QStringList{"1", ""}));
    EXPECT_EQ(host.calls[4].second, (QStringList{"[%firm name]", "IIF(1, 2, 3)"}));
    // The arguments are never evaluated by the engine itself.
    EXPECT_FALSE(host.asked.contains("v_moving_date"));
}

TEST_F(ReportExpression, FaultsNameTheExpression) {
    tb::set_lang_russian(false);
    struct {
        const char* text;
        const char* detail;
    } cases[] = {
        {"[1 / 0]", "Error in the expression \"1 / 0\": division by zero"},
        {"['a' - 1]", "Error in the expression \"'a' - 1\": the value is not a number: 'a'"},
        {"[IIF(1, 2)]", "wrong number of arguments of function IIF"},
        {"[FORMATDATETIME('dd', 'весна')]", "the value is not a date: 'весна'"},
        {"[v_date + 10000000.5]", "Error in the expression \"v_date + 10000000.5\": the value is not a date: '"},
        {"[v_date - 99999999.5]", "Error in the expression \"v_date - 99999999.5\": the value is not a date"},
        {"[f(1, 2, 3, 4)]", "more than three arguments of function f"},
    };
    for (const auto& c : cases) {
        try {
            expand(QString::fromUtf8(c.text));
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const tb::e_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
        }
    }
    tb::set_lang_russian(true);
    try {
        expand("[1 / 0]");
        ADD_FAILURE();
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Ошибка в выражении \"1 / 0\": деление на ноль");
    }
    // The host's own errors pass unchanged.
    try {
        expand("[zz()]");
        ADD_FAILURE();
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "unknown function zz");
    }
}

TEST_F(ReportExpression, RecursionIsBounded) {
    // A function whose result calls it again ends with an error, not a crash.
    host.function = [this](const QString&, const QStringList&) { return evaluate("loop()", host); };
    EXPECT_THROW(expand("[loop()]"), tb::e_error);
}

TEST_F(ReportExpression, ValidExpressions) {
    EXPECT_TRUE(isExpression("a + b"));
    EXPECT_TRUE(isExpression("[x y] * 2"));
    EXPECT_FALSE(isExpression("firm name"));
    EXPECT_FALSE(isExpression("%people_fio"));
    EXPECT_FALSE(isExpression("$date_1"));
    EXPECT_FALSE(isExpression("1 +"));
    EXPECT_FALSE(isExpression("12abc"));
}

}  // namespace
