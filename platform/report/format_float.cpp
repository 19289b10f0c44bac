#include "platform/report/format_float.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/formats.h"

namespace tb::report {

namespace {

// One item of a pattern section.
struct item {
    enum kind_t { digit_zero, digit_hash, literal } kind;
    QString text;   // literal
};

struct section {
    std::vector<item> integral;   // before the decimal point
    std::vector<item> fraction;   // after it
    bool has_point = false;
    bool grouping = false;
    int min_integral = 0;   // placeholders from the first "0" to the point
    int min_fraction = 0;   // placeholders up to the last "0" after the point
    int max_fraction = 0;   // all placeholders after the point
};

// Splits the pattern into sections at ";" outside quotes.
std::vector<QString> split_sections(const QString& pattern) {
    std::vector<QString> out(1);
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

section parse_section(const QString& s) {
    section out;
    std::vector<item>* target = &out.integral;
    auto add_literal = [&](const QString& text) {
        if (!target->empty() && target->back().kind == item::literal)
            target->back().text += text;
        else
            target->push_back({item::literal, text});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == u'"' || c == u'\'') {
            qsizetype e = s.indexOf(c, i + 1);
            if (e < 0) e = s.size();
            add_literal(s.mid(i + 1, e - i - 1));
            i = e;
        } else if (c == u'0') {
            target->push_back({item::digit_zero, {}});
        } else if (c == u'#') {
            target->push_back({item::digit_hash, {}});
        } else if (c == u'.' && !out.has_point) {
            out.has_point = true;
            target = &out.fraction;
        } else if (c == u',' && !out.has_point) {
            out.grouping = true;
        } else {
            add_literal(QString(c));
        }
    }
    bool zero_seen = false;
    for (const item& it : out.integral) {
        if (it.kind == item::digit_zero) zero_seen = true;
        if (zero_seen && it.kind != item::literal) ++out.min_integral;
    }
    int n = 0;
    for (const item& it : out.fraction) {
        if (it.kind == item::literal) continue;
        ++n;
        if (it.kind == item::digit_zero) out.min_fraction = n;
    }
    out.max_fraction = n;
    return out;
}

// The decimal digits of |value| rounded half away from zero to the decimals,
// from its 15 significant digits: integral digits (no leading zeros, empty
// for zero) and exactly `decimals` fraction digits.
void decimal_digits(double value, int decimals, QString& integral, QString& fraction) {
    value = std::fabs(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // buf: d.dddddddddddddde[+-]xx
    QByteArray digits;
    digits += buf[0];
    const char* p = buf + 2;
    while (*p && *p != 'e') digits += *p++;
    int exponent = std::atoi(p + 1);
    if (value == 0) {
        exponent = 0;
        digits = "0";
    }
    int point = exponent + 1;   // digits before the decimal point
    const int keep = point + decimals;
    QByteArray kept;
    if (keep >= 0) {
        kept = digits.left(keep);
        while (kept.size() < keep) kept += '0';
        if (keep < digits.size() && digits[keep] >= '5') {
            qsizetype i = kept.size() - 1;
            while (i >= 0 && kept[i] == '9') kept[i--] = '0';
            if (i >= 0) {
                kept[i] = static_cast<char>(kept[i] + 1);
            } else {
                kept.prepend('1');
                ++point;
            }
        }
    }
    // Place the digits around the point.
    if (point > 0) {
        QByteArray in = kept.left(point);
        while (in.size() < point) in += '0';
        integral = QString::fromLatin1(in);
        fraction = QString::fromLatin1(kept.mid(point));
    } else {
        integral.clear();
        fraction = QString(-point, u'0') + QString::fromLatin1(kept);
    }
    fraction = fraction.left(decimals);
    while (fraction.size() < decimals) fraction += u'0';
    qsizetype lead = 0;
    while (lead < integral.size() && integral[lead] == u'0') ++lead;
    integral = integral.mid(lead);
}

QString render(const section& s, double value, bool sign) {
    QString integral, fraction;
    decimal_digits(value, s.max_fraction, integral, fraction);
    while (fraction.size() > s.min_fraction && fraction.endsWith(u'0')) fraction.chop(1);
    while (integral.size() < s.min_integral) integral.prepend(u'0');

    const QChar thousands = QChar::fromLatin1(formats().thousand_separator);
    const QChar point = QChar::fromLatin1(formats().decimal_separator);

    // Integral part from the right: each placeholder takes one digit, the
    // leftmost one takes all that are left.
    int leftmost = -1;
    for (int i = 0; i < static_cast<int>(s.integral.size()); ++i)
        if (s.integral[i].kind != item::literal) {
            leftmost = i;
            break;
        }
    QString out_rev;
    int di = static_cast<int>(integral.size()) - 1;
    int emitted = 0;
    auto emit_digit = [&](QChar d) {
        if (s.grouping && emitted > 0 && emitted % 3 == 0 && thousands != u'\0') out_rev += thousands;
        out_rev += d;
        ++emitted;
    };
    for (int i = static_cast<int>(s.integral.size()) - 1; i >= 0; --i) {
        const item& it = s.integral[i];
        if (it.kind == item::literal) {
            for (qsizetype k = it.text.size() - 1; k >= 0; --k) out_rev += it.text[k];
        } else if (i == leftmost) {
            while (di >= 0) emit_digit(integral[di--]);
        } else if (di >= 0) {
            emit_digit(integral[di--]);
        }
    }
    if (leftmost < 0)   // no placeholder before the point: the digits go in front
        while (di >= 0) emit_digit(integral[di--]);
    QString out;
    out.reserve(out_rev.size());
    for (qsizetype k = out_rev.size() - 1; k >= 0; --k) out += out_rev[k];

    // Fraction from the left; the point only when a digit follows.
    if (s.has_point) {
        if (!fraction.isEmpty()) out += point;
        qsizetype fi = 0;
        for (const item& it : s.fraction) {
            if (it.kind == item::literal)
                out += it.text;
            else if (fi < fraction.size())
                out += fraction[fi++];
        }
    }
    if (sign) out.prepend(u'-');
    return out;
}

bool is_zero_digits(const section& s, double value) {
    QString integral, fraction;
    decimal_digits(value, s.max_fraction, integral, fraction);
    for (QChar c : integral + fraction)
        if (c != u'0') return false;
    return true;
}

}  // namespace

QString format_float(const QString& pattern, double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (pattern.isEmpty()) return QString::fromStdString(float_to_str(value));

    std::vector<QString> texts = split_sections(pattern);
    std::vector<section> sections;
    for (const QString& t : texts) sections.push_back(parse_section(t));

    const section& first = sections[0];
    const bool zero = is_zero_digits(first, value);
    if (zero && sections.size() >= 3 && !texts[2].isEmpty()) return render(sections[2], 0, false);
    if (value < 0 && !zero) {
        if (sections.size() >= 2 && !texts[1].isEmpty()) return render(sections[1], value, false);
        return render(first, value, true);
    }
    return render(first, value, false);
}

}  // namespace tb::report
