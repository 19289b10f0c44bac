#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Report expressions. Text objects hold literal text with [expressions]; an
// expression holds literals ('text' with '' for a quote, 12, 1.5), names,
// [bracketed] names or expressions, + - * / (+ joins texts), comparisons
// (= <> < > <= >=), and, or, not, parentheses, the built-in values PAGE#,
// TOTALPAGES, LINE#, DATE and TIME, the built-in functions IIF(c, a, b),
// FORMATFLOAT(pattern, v) and FORMATDATETIME(pattern, v), and user functions
// (any other name followed by parentheses), which get their argument texts
// unevaluated. A bracket or text that is not a valid expression is taken
// whole as a name, so names may hold blanks or begin with "%" or "$".
namespace tb::report {

// What an expression needs from the report being prepared.
class ExpressionHost {
public:
    virtual ~ExpressionHost() = default;
    // A name that is not built in; null when unknown.
    virtual QVariant nameValue(const QString& name) = 0;
    // A user function with its argument texts (at most three). Returns the
    // value of its result; raises when the function is unknown.
    virtual QVariant userFunction(const QString& name, const QStringList& args) = 0;
    virtual int pageNumber() = 0;
    virtual int totalPages() = 0;
    virtual int lineNumber() = 0;
};

// The value of the text as one expression (a text that is not a valid
// expression is a name). An empty text is null. Errors of the expression
// itself raise tb::e_error naming the expression; errors of the host pass
// through unchanged.
QVariant evaluate(const QString& text, ExpressionHost& host);

// The text with every [expression] replaced by its value's printed text (see
// valueText). A "[" without its closing "]" is kept as it is.
QString expandText(const QString& text, ExpressionHost& host, const QString& numberFormat = {},
                   const QString& dateFormat = {});

// True when the text parses as an expression.
bool isExpression(const QString& text);

}  // namespace tb::report
