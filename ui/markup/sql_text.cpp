// SQL text in the text view: the statement cut into tokens and laid out
// over several lines, a clause keyword opening each, keywords green and
// bold, strings navy, null maroon, comments grey. Comments are found in the
// text itself ("--" to the end of the line, "/*" to "*/", outside quoted
// strings), however they are written, since the tokenizer drops line breaks
// and glues comment marks to other operator characters.
#include <QStringList>

#include <string>
#include <vector>

#include "core/base/tokenizer.h"
#include "ui/markup/text_view.h"

namespace tb {

namespace {

constexpr vcl::tcolor sql_green = 0x008000;
constexpr vcl::tcolor sql_maroon = 0x000080;
constexpr vcl::tcolor sql_navy = 0x800000;
constexpr vcl::tcolor sql_grey = 0x808080;
constexpr vcl::tcolor sql_black = 0x000000;

bool one_of(const QString& t, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (t == QLatin1String(w)) return true;
    return false;
}

bool is_clause(const QString& t) {
    return one_of(t, {"order", "select", "where", "from", "union", "group", "begin", "end"});
}
bool is_join(const QString& t) { return one_of(t, {"join", "left", "right"}); }
bool is_keyword(const QString& t) {
    return one_of(t, {"on", "as", "cast", "in", "not", "or", "by", "asc", "desc", "any"});
}

// A piece of the statement: code, a block comment's inside, or a line
// comment's inside.
struct piece {
    enum kind_t { code, block, line } kind;
    QString text;
    bool closed = false;   // a block comment that ends with "*/"
};

std::vector<piece> split_comments(const QString& sql) {
    std::vector<piece> out;
    QString code;
    const int n = static_cast<int>(sql.size());
    auto flush = [&] {
        if (!code.isEmpty()) out.push_back({piece::code, code});
        code.clear();
    };
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted string up to its closing quote or the line's end.
            int j = i + 1;
            while (j < n && sql[j] != c && sql[j] != QLatin1Char('\r') && sql[j] != QLatin1Char('\n')) ++j;
            if (j < n && sql[j] == c) ++j;
            code += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            flush();
            int j = i + 2;
            while (j < n && sql[j] != QLatin1Char('\r') && sql[j] != QLatin1Char('\n')) ++j;
            out.push_back({piece::line, sql.mid(i + 2, j - i - 2)});
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            flush();
            const int end = static_cast<int>(sql.indexOf(QStringLiteral("*/"), i + 2));
            if (end < 0) {
                out.push_back({piece::block, sql.mid(i + 2), false});
                i = n;
            } else {
                out.push_back({piece::block, sql.mid(i + 2, end - i - 2), true});
                i = end + 2;
            }
            continue;
        }
        code += c;
        ++i;
    }
    flush();
    return out;
}

std::vector<QString> tokens_of(const QString& text) {
    std::vector<QString> out;
    const std::string utf8 = text.toStdString();
    split_tokens(utf8, [&](std::string_view t) {
        out.push_back(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    });
    return out;
}

}  // namespace

void t_textcontrol::sqltoken(const QString& token, bool in_comment, bool line_comment) {
    const QString t = token.toLower();
    bool brk = false;
    vcl::tcolor color = sql_black;
    unsigned style = 0;
    QString shown = token;
    bool clause_or_join = false;
    if (in_comment) {
        color = sql_grey;
        brk = (line_comment && t == QLatin1String("--")) || t == QLatin1String("/*");
    } else if (is_clause(t)) {
        color = sql_green;
        style = vcl::fsBold;
        brk = true;
        clause_or_join = true;
    } else if (is_join(t)) {
        color = sql_green;
        style = vcl::fsBold;
        brk = !sqlafterclause_;
        clause_or_join = true;
    } else if (is_keyword(t)) {
        color = sql_green;
        style = vcl::fsBold;
    } else if (t == QLatin1String("and")) {
        color = sql_green;
        style = vcl::fsBold;
        brk = true;
        shown = QStringLiteral("  ") + token;
    } else if (t == QLatin1String("null")) {
        color = sql_maroon;
        style = vcl::fsBold;
    } else if (t.startsWith(QLatin1Char('"')) || t.startsWith(QLatin1Char('\''))) {
        color = sql_navy;
    }
    if (sqlbreak_) brk = true;
    sqlbreak_ = false;
    // A comma past two thirds of the width starts a new line.
    if (!brk && t == QLatin1String(",") && blocks_.count() > 0 &&
        blocks_.last()->rect.right > tolayout(viewport()->width() * 2 / 3 - LeftMargin, false))
        brk = true;
    settextstyle(color, style);
    if (brk)
        addline(sqlx_, sqlnextgap_, shown);
    else
        addtext(0, QStringLiteral(" ") + shown);
    sqlnextgap_ = sqlgap_;
    sqlafterclause_ = clause_or_join;
}

void t_textcontrol::addsql(int x, int first_gap, int gap, const QString& text) {
    sqlx_ = x;
    sqlnextgap_ = first_gap;
    sqlgap_ = gap;
    sqlbreak_ = false;
    sqlcomment_ = false;
    sqlafterclause_ = false;
    const vcl::Font kept = ViewFont;
    for (const piece& p : split_comments(text)) {
        if (p.kind == piece::code) {
            sqlcomment_ = false;
            for (const QString& t : tokens_of(p.text)) sqltoken(t, false, false);
            continue;
        }
        sqlcomment_ = true;
        const bool line = p.kind == piece::line;
        sqltoken(line ? QStringLiteral("--") : QStringLiteral("/*"), true, line);
        for (const QString& t : tokens_of(p.text)) sqltoken(t, true, line);
        if (!line && p.closed) sqltoken(QStringLiteral("*/"), true, false);
        sqlcomment_ = false;
        // What follows a line comment is on a line of its own.
        if (line) sqlbreak_ = true;
        sqlafterclause_ = false;
    }
    ViewFont = kept;
}

}  // namespace tb
