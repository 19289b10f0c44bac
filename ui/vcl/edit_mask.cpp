#include "ui/vcl/edit_mask.h"

#include "core/base/formats.h"

namespace tb::vcl {

namespace {

bool is_class(QChar c) {
    switch (c.unicode()) {
        case u'L':
        case u'l':
        case u'A':
        case u'a':
        case u'C':
        case u'c':
        case u'0':
        case u'9':
        case u'#': return true;
        default: return false;
    }
}

}  // namespace

EditMask::EditMask(const QString& mask) : mask_(mask) {
    // The fields: mask; keep literals; blank. A "\;" belongs to the mask.
    QString body = mask;
    std::vector<int> seps;
    for (int i = 0; i < mask.size(); ++i) {
        if (mask[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (mask[i] == QLatin1Char(';')) seps.push_back(i);
    }
    if (seps.size() >= 2) {
        const int a = seps[seps.size() - 2], b = seps.back();
        const QString keep = mask.mid(a + 1, b - a - 1);
        const QString blank = mask.mid(b + 1);
        save_literals_ = keep != QLatin1String("0");
        if (!blank.isEmpty()) blank_ = blank[0];
        body = mask.left(a);
    } else if (seps.size() == 1) {
        save_literals_ = mask.mid(seps[0] + 1) != QLatin1String("0");
        body = mask.left(seps[0]);
    }
    letter_case cs = letter_case::none;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('!')) {
            leading_blanks_ = true;
        } else if (c == QLatin1Char('<') && i + 1 < body.size() && body[i + 1] == QLatin1Char('>')) {
            cs = letter_case::none;
            ++i;
        } else if (c == QLatin1Char('>')) {
            cs = letter_case::upper;
        } else if (c == QLatin1Char('<')) {
            cs = letter_case::lower;
        } else if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            slots_.push_back({kind::literal, body[++i], cs});
        } else if (c == QLatin1Char('/')) {
            slots_.push_back({kind::literal, QLatin1Char(formats().date_separator), cs});
        } else if (c == QLatin1Char(':')) {
            slots_.push_back({kind::literal, QLatin1Char(formats().time_separator), cs});
        } else if (c == QLatin1Char('_')) {
            slots_.push_back({kind::literal, QLatin1Char(' '), cs});
        } else if (is_class(c)) {
            slots_.push_back({kind::input, c, cs});
        } else {
            slots_.push_back({kind::literal, c, cs});
        }
    }
}

bool EditMask::is_literal(int pos) const {
    return pos >= 0 && pos < length() && slots_[static_cast<std::size_t>(pos)].k == kind::literal;
}

bool EditMask::is_required(int pos) const {
    if (pos < 0 || pos >= length()) return false;
    const slot& s = slots_[static_cast<std::size_t>(pos)];
    if (s.k != kind::input) return false;
    const char16_t c = s.ch.unicode();
    return c == u'L' || c == u'A' || c == u'C' || c == u'0';
}

bool EditMask::accepts(int pos, QChar c, QChar* converted) const {
    if (pos < 0 || pos >= length()) return false;
    const slot& s = slots_[static_cast<std::size_t>(pos)];
    if (s.k != kind::input) return false;
    bool ok = false;
    switch (s.ch.unicode()) {
        case u'L':
        case u'l': ok = c.isLetter(); break;
        case u'A':
        case u'a': ok = c.isLetterOrNumber(); break;
        case u'C':
        case u'c': ok = !c.isNull(); break;
        case u'0':
        case u'9': ok = c.unicode() >= u'0' && c.unicode() <= u'9'; break;
        case u'#': ok = (c.unicode() >= u'0' && c.unicode() <= u'9') || c == QLatin1Char('+') || c == QLatin1Char('-'); break;
    }
    if (ok && converted) *converted = s.cs == letter_case::upper ? c.toUpper() : s.cs == letter_case::lower ? c.toLower() : c;
    return ok;
}

QString EditMask::display(const QString& value) const {
    if (empty()) return value;
    QString out;
    int vi = 0;
    for (const slot& s : slots_) {
        if (s.k == kind::literal) {
            out += s.ch;
            if (save_literals_ && vi < value.size() && value[vi] == s.ch) ++vi;
            continue;
        }
        if (vi < value.size()) {
            const QChar c = value[vi++];
            out += c == QLatin1Char(' ') ? blank_ : c;
        } else {
            out += blank_;
        }
    }
    return out;
}

QString EditMask::value(const QString& display) const {
    if (empty()) return display;
    QString out;
    for (int i = 0; i < length(); ++i) {
        const QChar c = i < display.size() ? display[i] : blank_;
        if (is_literal(i)) {
            if (save_literals_) out += slots_[static_cast<std::size_t>(i)].ch;
            continue;
        }
        out += c == blank_ ? QLatin1Char(' ') : c;
    }
    return out;
}

bool EditMask::complete(const QString& display) const {
    for (int i = 0; i < length(); ++i) {
        if (is_literal(i)) continue;
        const QChar c = i < display.size() ? display[i] : blank_;
        const bool filled = c != blank_ && c != QLatin1Char(' ');
        if (is_required(i) && !filled) return false;
        if (filled && !accepts(i, c)) return false;
    }
    return true;
}

int EditMask::next_input(int pos) const {
    for (int i = std::max(pos, 0); i < length(); ++i)
        if (!is_literal(i)) return i;
    return length();
}

int EditMask::prev_input(int pos) const {
    for (int i = std::min(pos, length()) - 1; i >= 0; --i)
        if (!is_literal(i)) return i;
    return -1;
}

bool EditMask::type_char(QString& display, int& caret, QChar c) const {
    if (display.size() < length()) display = this->display(value(display));
    const int at = next_input(caret);
    // A literal typed before its place: the caret jumps past it.
    for (int i = caret; i < at && i < length(); ++i) {
        if (slots_[static_cast<std::size_t>(i)].ch == c) {
            caret = i + 1;
            return true;
        }
    }
    if (at < length()) {
        if (slots_[static_cast<std::size_t>(at)].k == kind::input) {
            QChar converted;
            if (accepts(at, c, &converted)) {
                display[at] = converted;
                caret = at + 1;
                return true;
            }
        }
        // The literal right after the place, typed early.
        for (int i = at + 1; i < length() && is_literal(i); ++i)
            if (slots_[static_cast<std::size_t>(i)].ch == c) {
                caret = i + 1;
                return true;
            }
    }
    return false;
}

void EditMask::erase_back(QString& display, int& caret) const {
    const int at = prev_input(caret);
    if (at < 0) return;
    if (at < display.size()) display[at] = blank_;
    caret = at;
}

void EditMask::erase_forward(QString& display, int& caret) const {
    const int at = next_input(caret);
    if (at >= length()) return;
    if (at < display.size()) display[at] = blank_;
    caret = at;
}

void EditMask::erase_range(QString& display, int from, int to) const {
    for (int i = std::max(from, 0); i < to && i < length() && i < display.size(); ++i)
        if (!is_literal(i)) display[i] = blank_;
}

}  // namespace tb::vcl
