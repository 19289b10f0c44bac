#include "platform/report/expression.h"

#include <QDateTime>

#include <limits>
#include <memory>
#include <vector>

#include "platform/report/format_float.h"
#include "platform/report/report_text.h"
#include "platform/report/report_value.h"

namespace tb::report {

namespace {

// The text is not a valid expression (it is then taken as a name).
struct parse_error {};
// A fault of the expression while it is evaluated.
struct eval_fault {
    QString detail;
};

[[noreturn]] void fault(const char* ru, const char* en) { throw eval_fault{tr_text(ru, en)}; }

enum class Op { Add, Sub, Mul, Div, Eq, Ne, Lt, Gt, Le, Ge, And, Or, Not, Neg };
enum class Builtin { Page, TotalPages, Line, Date, Time, Iif, FormatFloat, FormatDateTime };

struct Node {
    enum Kind { Literal, Name, Bracket, Unary, Binary, Value, Function, UserCall } kind;
    QVariant value;       // Literal
    QString text;         // Name, Bracket (its content), UserCall (function name)
    Op op = Op::Add;      // Unary, Binary
    Builtin builtin = Builtin::Page;
    std::vector<std::unique_ptr<Node>> kids;
    QStringList args;     // UserCall: argument texts
};
using NodePtr = std::unique_ptr<Node>;

NodePtr make(Node::Kind k) {
    auto n = std::make_unique<Node>();
    n->kind = k;
    return n;
}

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

// Finds the "]" closing the bracket whose content starts at `from`: brackets
// nest, and with quotes a ' ... ' stretch may hold brackets. -1 when none.
qsizetype closingBracket(const QString& s, qsizetype from, bool quotes) {
    int depth = 0;
    bool inQuote = false;
    for (qsizetype i = from; i < s.size(); ++i) {
        QChar c = s[i];
        if (inQuote) {
            if (c == u'\'') inQuote = false;
        } else if (quotes && c == u'\'') {
            inQuote = true;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            if (depth == 0) return i;
            --depth;
        }
    }
    return -1;
}

qsizetype closingBracketAny(const QString& s, qsizetype from) {
    qsizetype e = closingBracket(s, from, true);
    return e >= 0 ? e : closingBracket(s, from, false);
}

class Parser {
public:
    explicit Parser(const QString& s) : s_(s) {}

    NodePtr parseAll() {
        NodePtr n = parseOr();
        skipWs();
        if (pos_ != s_.size()) throw parse_error{};
        return n;
    }

private:
    void skipWs() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool eat(QStringView token) {
        skipWs();
        if (QStringView(s_).mid(pos_).startsWith(token)) {
            pos_ += token.size();
            return true;
        }
        return false;
    }
    // A keyword as a whole word, without regard to case.
    bool eatWord(QStringView word) {
        skipWs();
        qsizetype e = pos_;
        while (e < s_.size() && identPart(s_[e])) ++e;
        if (e - pos_ == word.size() && QStringView(s_).mid(pos_, e - pos_).compare(word, Qt::CaseInsensitive) == 0) {
            pos_ = e;
            return true;
        }
        return false;
    }

    NodePtr binary(Op op, NodePtr a, NodePtr b) {
        NodePtr n = make(Node::Binary);
        n->op = op;
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return n;
    }

    NodePtr parseOr() {
        NodePtr n = parseAnd();
        while (eatWord(u"or")) n = binary(Op::Or, std::move(n), parseAnd());
        return n;
    }
    NodePtr parseAnd() {
        NodePtr n = parseNot();
        while (eatWord(u"and")) n = binary(Op::And, std::move(n), parseNot());
        return n;
    }
    NodePtr parseNot() {
        if (eatWord(u"not")) {
            NodePtr n = make(Node::Unary);
            n->op = Op::Not;
            n->kids.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    NodePtr parseCompare() {
        NodePtr n = parseAdd();
        static const std::pair<const char16_t*, Op> ops[] = {{u"<=", Op::Le}, {u">=", Op::Ge}, {u"<>", Op::Ne},
                                                             {u"=", Op::Eq},  {u"<", Op::Lt},  {u">", Op::Gt}};
        for (const auto& o : ops)
            if (eat(o.first)) return binary(o.second, std::move(n), parseAdd());
        return n;
    }
    NodePtr parseAdd() {
        NodePtr n = parseMul();
        for (;;) {
            if (eat(u"+"))
                n = binary(Op::Add, std::move(n), parseMul());
            else if (eat(u"-"))
                n = binary(Op::Sub, std::move(n), parseMul());
            else
                return n;
        }
    }
    NodePtr parseMul() {
        NodePtr n = parseUnary();
        for (;;) {
            if (eat(u"*"))
                n = binary(Op::Mul, std::move(n), parseUnary());
            else if (eat(u"/"))
                n = binary(Op::Div, std::move(n), parseUnary());
            else
                return n;
        }
    }
    NodePtr parseUnary() {
        if (eat(u"-")) {
            NodePtr n = make(Node::Unary);
            n->op = Op::Neg;
            n->kids.push_back(parseUnary());
            return n;
        }
        if (eat(u"+")) return parseUnary();
        return parsePrimary();
    }

    NodePtr parsePrimary() {
        skipWs();
        if (pos_ >= s_.size()) throw parse_error{};
        QChar c = s_[pos_];
        if (c.isDigit()) return parseNumber();
        if (c == u'\'') return parseString();
        if (c == u'[') {
            qsizetype e = closingBracketAny(s_, pos_ + 1);
            if (e < 0) throw parse_error{};
            NodePtr n = make(Node::Bracket);
            n->text = s_.mid(pos_ + 1, e - pos_ - 1);
            pos_ = e + 1;
            return n;
        }
        if (c == u'(') {
            ++pos_;
            NodePtr n = parseOr();
            if (!eat(u")")) throw parse_error{};
            return n;
        }
        if (identStart(c)) return parseName();
        throw parse_error{};
    }

    NodePtr parseNumber() {
        qsizetype b = pos_;
        while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
        bool real = false;
        if (pos_ + 1 < s_.size() && s_[pos_] == u'.' && s_[pos_ + 1].isDigit()) {
            real = true;
            ++pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
        }
        if (pos_ < s_.size() && identPart(s_[pos_])) throw parse_error{};
        QString t = s_.mid(b, pos_ - b);
        NodePtr n = make(Node::Literal);
        bool ok = false;
        if (!real) {
            qlonglong v = t.toLongLong(&ok);
            if (ok) n->value = v;
        }
        if (!ok) n->value = t.toDouble();
        return n;
    }

    NodePtr parseString() {
        QString out;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) throw parse_error{};
            QChar c = s_[pos_++];
            if (c == u'\'') {
                if (pos_ < s_.size() && s_[pos_] == u'\'') {
                    out += u'\'';
                    ++pos_;
                } else {
                    break;
                }
            } else {
                out += c;
            }
        }
        NodePtr n = make(Node::Literal);
        n->value = out;
        return n;
    }

    NodePtr parseName() {
        qsizetype b = pos_;
        while (pos_ < s_.size() && identPart(s_[pos_])) ++pos_;
        QString name = s_.mid(b, pos_ - b);
        const QString upper = name.toUpper();
        if (upper == u"AND" || upper == u"OR" || upper == u"NOT") throw parse_error{};
        skipWs();
        const bool call = pos_ < s_.size() && s_[pos_] == u'(';
        if (!call) {
            static const std::pair<const char16_t*, Builtin> values[] = {{u"PAGE#", Builtin::Page},
                                                                         {u"TOTALPAGES", Builtin::TotalPages},
                                                                         {u"LINE#", Builtin::Line},
                                                                         {u"DATE", Builtin::Date},
                                                                         {u"TIME", Builtin::Time}};
            for (const auto& v : values)
                if (upper == v.first) {
                    NodePtr n = make(Node::Value);
                    n->builtin = v.second;
                    return n;
                }
            NodePtr n = make(Node::Name);
            n->text = name;
            return n;
        }
        ++pos_;   // "("
        static const std::pair<const char16_t*, Builtin> functions[] = {
            {u"IIF", Builtin::Iif}, {u"FORMATFLOAT", Builtin::FormatFloat}, {u"FORMATDATETIME", Builtin::FormatDateTime}};
        for (const auto& f : functions)
            if (upper == f.first) {
                NodePtr n = make(Node::Function);
                n->builtin = f.second;
                n->text = name;
                if (!eat(u")")) {
                    do n->kids.push_back(parseOr());
                    while (eat(u","));
                    if (!eat(u")")) throw parse_error{};
                }
                return n;
            }
        NodePtr n = make(Node::UserCall);
        n->text = name;
        n->args = rawArguments();
        return n;
    }

    // The argument texts of a user function up to its ")": split at commas
    // outside quotes, brackets and parentheses, each trimmed.
    QStringList rawArguments() {
        QStringList args;
        qsizetype start = pos_;
        int parens = 0;
        bool commas = false;
        while (pos_ < s_.size()) {
            QChar c = s_[pos_];
            if (c == u'\'') {
                qsizetype e = s_.indexOf(u'\'', pos_ + 1);
                while (e >= 0 && e + 1 < s_.size() && s_[e + 1] == u'\'') e = s_.indexOf(u'\'', e + 2);
                if (e < 0) throw parse_error{};
                pos_ = e + 1;
                continue;
            }
            if (c == u'[') {
                qsizetype e = closingBracketAny(s_, pos_ + 1);
                if (e < 0) throw parse_error{};
                pos_ = e + 1;
                continue;
            }
            if (c == u'(') {
                ++parens;
            } else if (c == u')') {
                if (parens == 0) {
                    QString last = s_.mid(start, pos_ - start).trimmed();
                    if (commas || !last.isEmpty()) args << last;
                    ++pos_;
                    return args;
                }
                --parens;
            } else if (c == u',' && parens == 0) {
                args << s_.mid(start, pos_ - start).trimmed();
                commas = true;
                start = pos_ + 1;
            }
            ++pos_;
        }
        throw parse_error{};
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

// ----- evaluation -----

bool truth(const QVariant& v) {
    if (isNullValue(v)) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (isNumberValue(v)) return v.toDouble() != 0;
    if (isTextValue(v)) {
        QString t = v.toString().trimmed();
        if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
        if (t.compare(u"false", Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
    }
    if (auto d = toNumber(v)) return *d != 0;
    fault("значение не является логическим: ", "the value is not a Boolean: ");
}

double number(const QVariant& v) {
    if (auto d = toNumber(v)) return *d;
    throw eval_fault{tr_text("значение не является числом: '", "the value is not a number: '") + valueText(v) +
                     QStringLiteral("'")};
}

QVariant integerOrDouble(qlonglong a, qlonglong b, Op op) {
    qlonglong r;
    bool overflow = op == Op::Add ? __builtin_add_overflow(a, b, &r)
                  : op == Op::Sub ? __builtin_sub_overflow(a, b, &r)
                                  : __builtin_mul_overflow(a, b, &r);
    if (!overflow) return r;
    double x = static_cast<double>(a), y = static_cast<double>(b);
    return op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
}

// A date moved by a number of days; one outside 01.01.0001..31.12.9999 is
// a fault of the expression.
QVariant moved_date(double v) {
    constexpr double first_day = -693593, after_last_day = 2958466;
    if (!(v > first_day - 1 && v < after_last_day))
        throw eval_fault{tr_text("значение не является датой: '", "the value is not a date: '") +
                         QString::number(v, 'g', 15) + QStringLiteral("'")};
    return dateTimeValue(v);
}

QVariant arithmetic(Op op, const QVariant& a, const QVariant& b) {
    if (isNullValue(a) || isNullValue(b)) return {};
    if (op == Op::Add && (isTextValue(a) || isTextValue(b))) return valueText(a) + valueText(b);
    const bool da = isDateTimeValue(a), db = isDateTimeValue(b);
    if (op == Op::Add && (da || db) && !(da && db)) return moved_date(number(a) + number(b));
    if (op == Op::Sub && da) {
        if (db) return number(a) - number(b);
        return moved_date(number(a) - number(b));
    }
    if (op == Op::Div) {
        double y = number(b);
        if (y == 0) fault("деление на ноль", "division by zero");
        return number(a) / y;
    }
    if (isIntegerValue(a) && isIntegerValue(b)) return integerOrDouble(a.toLongLong(), b.toLongLong(), op);
    double x = number(a), y = number(b);
    return op == Op::Add ? x + y : op == Op::Sub ? x - y : x * y;
}

// -1, 0, 1; a and b not null.
int compareValues(const QVariant& a, const QVariant& b) {
    auto cmp = [](double x, double y) { return x < y ? -1 : x > y ? 1 : 0; };
    if (isDateTimeValue(a) || isDateTimeValue(b)) {
        auto x = toDateTime(a), y = toDateTime(b);
        if (x && y) return cmp(*x, *y);
    }
    const bool ta = isTextValue(a), tb = isTextValue(b);
    if (!ta || !tb) {
        auto x = toNumber(a), y = toNumber(b);
        if (x && y) return cmp(*x, *y);
    }
    int c = valueText(a).compare(valueText(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QVariant comparison(Op op, const QVariant& a, const QVariant& b) {
    const bool na = isNullValue(a), nb = isNullValue(b);
    if (na || nb) {
        if (op == Op::Eq) return na && nb;
        if (op == Op::Ne) return !(na && nb);
        return false;
    }
    int c = compareValues(a, b);
    switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        default: return c >= 0;
    }
}

QVariant evalInner(const QString& text, ExpressionHost& host);

QVariant eval(const Node& n, ExpressionHost& host) {
    switch (n.kind) {
        case Node::Literal: return n.value;
        case Node::Name: return host.nameValue(n.text);
        case Node::Bracket: return evalInner(n.text, host);
        case Node::Value:
            switch (n.builtin) {
                case Builtin::Page: return host.pageNumber();
                case Builtin::TotalPages: return host.totalPages();
                case Builtin::Line: return host.lineNumber();
                case Builtin::Date: return dateTimeValue(today());
                default: {
                    QTime t = QTime::currentTime();
                    return QTime(t.hour(), t.minute(), t.second());
                }
            }
        case Node::Unary: {
            QVariant v = eval(*n.kids[0], host);
            if (n.op == Op::Not) return !truth(v);
            if (isNullValue(v)) return {};
            if (isIntegerValue(v) && v.toLongLong() != std::numeric_limits<qlonglong>::min()) return -v.toLongLong();
            return -number(v);
        }
        case Node::Binary: {
            if (n.op == Op::And) return truth(eval(*n.kids[0], host)) && truth(eval(*n.kids[1], host));
            if (n.op == Op::Or) return truth(eval(*n.kids[0], host)) || truth(eval(*n.kids[1], host));
            QVariant a = eval(*n.kids[0], host);
            QVariant b = eval(*n.kids[1], host);
            switch (n.op) {
                case Op::Add:
                case Op::Sub:
                case Op::Mul:
                case Op::Div: return arithmetic(n.op, a, b);
                default: return comparison(n.op, a, b);
            }
        }
        case Node::Function: {
            auto need = [&](std::size_t count) {
                if (n.kids.size() != count)
                    throw eval_fault{tr_text("неверное число аргументов функции ", "wrong number of arguments of function ") +
                                     n.text};
            };
            if (n.builtin == Builtin::Iif) {
                need(3);
                return truth(eval(*n.kids[0], host)) ? eval(*n.kids[1], host) : eval(*n.kids[2], host);
            }
            need(2);
            QString pattern = valueText(eval(*n.kids[0], host));
            QVariant v = eval(*n.kids[1], host);
            if (isNullValue(v)) return QString();
            if (n.builtin == Builtin::FormatFloat) return format_float(pattern, number(v));
            auto dt = toDateTime(v);
            if (!dt)
                throw eval_fault{tr_text("значение не является датой: '", "the value is not a date: '") + valueText(v) +
                                 QStringLiteral("'")};
            return QString::fromStdString(format_datetime(pattern.toStdString(), *dt));
        }
        case Node::UserCall:
            if (n.args.size() > 3)
                throw eval_fault{tr_text("у функции больше трех аргументов: ", "more than three arguments of function ") +
                                 n.text};
            return host.userFunction(n.text, n.args);
    }
    return {};
}

// A bracket's content or a whole text: an expression, else a name.
QVariant evalInner(const QString& text, ExpressionHost& host) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    NodePtr tree;
    try {
        tree = Parser(trimmed).parseAll();
    } catch (const parse_error&) {
        return host.nameValue(trimmed);
    }
    return eval(*tree, host);
}

// Re-entry guard: user functions and template variables evaluate again.
thread_local int g_depth = 0;

struct depth_guard {
    depth_guard() {
        if (++g_depth > 64) {
            --g_depth;
            raise_report_error(tr_text("Слишком глубокая вложенность выражений отчета.",
                                       "Report expressions are nested too deeply."));
        }
    }
    ~depth_guard() { --g_depth; }
};

}  // namespace

QVariant evaluate(const QString& text, ExpressionHost& host) {
    depth_guard guard;
    try {
        return evalInner(text, host);
    } catch (const eval_fault& f) {
        raise_report_error(tr_text("Ошибка в выражении \"", "Error in the expression \"") + text.trimmed() +
                           QStringLiteral("\": ") + f.detail);
    }
}

QString expandText(const QString& text, ExpressionHost& host, const QString& numberFormat, const QString& dateFormat) {
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype b = text.indexOf(u'[', i);
        if (b < 0) break;
        qsizetype e = closingBracketAny(text, b + 1);
        if (e < 0) break;
        out += QStringView(text).mid(i, b - i);
        out += valueText(evaluate(text.mid(b + 1, e - b - 1), host), numberFormat, dateFormat);
        i = e + 1;
    }
    out += QStringView(text).mid(i);
    return out;
}

bool isExpression(const QString& text) {
    try {
        Parser(text.trimmed()).parseAll();
        return true;
    } catch (const parse_error&) {
        return false;
    }
}

}  // namespace tb::report
