#include "ui/controls/typed_edit.h"

#include "ui/vcl/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>

#include <cmath>

#include "ui/controls/datetime_text.h"
#include "ui/vcl/fonts.h"

namespace tb {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

bool is_separator(QChar c) { return is_datetime_separator_char(c.unicode()); }

bool has_digit(const QString& s) {
    for (QChar c : s)
        if (c.isDigit() && c.unicode() < 128) return true;
    return false;
}

}  // namespace

TVirtualTypeEdit::TVirtualTypeEdit(QWidget* parent) : QLineEdit(parent) {}

void TVirtualTypeEdit::setTyped(TEditTyped kind) {
    typed_ = kind;
    if (kind != etdText) setText(text());
}

QString TVirtualTypeEdit::editformat() const {
    switch (typed_) {
        case etdDate: return QStringLiteral("dd/mm/yyyy");
        case etdTime: return QStringLiteral("hh:nn");
        case etdDateTime: return QStringLiteral("dd/mm/yyyy hh:nn");
        default: return QString();
    }
}

QString TVirtualTypeEdit::datetimetotext(tdatetime x) const { return qs(format_datetime(ss(editformat()), x)); }

QString TVirtualTypeEdit::numbertotext(double x) const {
    if (typed_ == etdInteger) return QString::number(static_cast<long long>(std::trunc(x)));
    if (typed_ == etdFloat) return qs(float_to_str(x));
    return QString();
}

tdatetime TVirtualTypeEdit::defaultvalue() const {
    switch (typed_) {
        case etdDate: return today();
        case etdTime: return now() - std::floor(now());
        case etdDateTime: return now();
        default: return 0;
    }
}

int TVirtualTypeEdit::caretpart(const QString& text, int caret) const {
    int part = typed_ == etdTime ? dtp_hour : dtp_day;
    for (int i = 0; i < caret && i < text.size(); ++i)
        if (is_separator(text[i])) ++part;
    return part;
}

QString TVirtualTypeEdit::normalizetext(const QString& text_in) const {
    if (typed_ == etdText) return text_in;
    if (is_date_kind(typed_)) {
        std::string text = ss(text_in);
        if (time_part(text).empty()) {
            const std::string old_time = time_part(ss(this->text()));
            if (!old_time.empty()) text += " " + old_time;
        }
        // A day the month lacks or an hour past 23, typed in full, stays as
        // typed: the page that reads it refuses it with a note, instead of
        // the date moving on in silence.
        t_dtparts p;
        split_datetime(text, p);
        bool impossible = false;
        if (typed_ != etdTime && p.day > 0 && p.month > 0 && p.year > 0)
            impossible = p.month > 12 || p.day > days_in_month(p.year, p.month);
        if (typed_ != etdDate) impossible = impossible || p.hour > 23 || p.minute > 59;
        if (impossible) return text_in;
        tdatetime v;
        try {
            v = text_to_datetime(text);
        } catch (const std::exception&) {
            v = defaultvalue();
        }
        return datetimetotext(v);
    }
    return numbertotext(text_to_number(ss(text_in)));
}

void TVirtualTypeEdit::filterkey(QChar& key) {
    const char16_t c = key.unicode();
    if (is_date_kind(typed_) && c == 8) {
        const int caret = getcaret();
        const QString t = text();
        if (!hasSelectedText() && caret > 0 && caret <= t.size() && is_separator(t[caret - 1])) {
            setcaret(caret - 1);
            key = QChar();
            return;
        }
    }
    const QChar ds = QLatin1Char(formats().date_separator), ts = QLatin1Char(formats().time_separator);
    const QChar dec = QLatin1Char(formats().decimal_separator);
    const bool digit = c >= u'0' && c <= u'9';
    bool keep = true;
    switch (typed_) {
        case etdDate: keep = digit || key == ds; break;
        case etdTime: keep = digit || key == ts; break;
        case etdDateTime: keep = digit || c == u' ' || key == ds || key == ts; break;
        case etdInteger: keep = digit || c == u'-'; break;
        case etdFloat: keep = digit || c == u'-' || key == dec; break;
        case etdText: break;
    }
    if (c == 3 || c == 8 || c == 22 || c == 24) keep = true;
    if (!keep) key = QChar();
    if (OnCanEditAcceptKey) OnCanEditAcceptKey(this, key);
}

int TVirtualTypeEdit::getcaret() const { return hasSelectedText() ? selectionEnd() : cursorPosition(); }

void TVirtualTypeEdit::setcaret(int pos) {
    pos = std::clamp(pos, 0, static_cast<int>(text().size()));
    deselect();
    setCursorPosition(pos);
}

void TVirtualTypeEdit::setText(const QString& text_in) {
    const QString t = typed_ == etdText ? text_in : normalizetext(text_in);
    const int caret = cursorPosition();
    QLineEdit::setText(t);
    setCursorPosition(std::min(caret, static_cast<int>(t.size())));
}

bool TVirtualTypeEdit::step(int delta) {
    if (is_date_kind(typed_)) {
        QString result;
        try {
            const std::string t = ss(text());
            if (!has_digit(text())) throw std::runtime_error("no value");
            // The stepped part moves; parts the user left out are filled in,
            // so that a value being typed is never replaced by the clock.
            t_dtparts p;
            split_datetime(t, p);
            const int part = caretpart(text(), getcaret());
            step_datetime_part(p, part, delta);
            for (int k = dtp_day; k <= dtp_minute; ++k)
                if (k != part) step_datetime_part(p, k, 0);
            tdatetime v;
            if (!parts_to_datetime(p, v)) throw std::runtime_error("no date");
            result = datetimetotext(v);
        } catch (const std::exception&) {
            result = datetimetotext(typed_ == etdTime ? now() - std::floor(now()) : now());
        }
        const int caret = getcaret();
        QLineEdit::setText(result);
        setcaret(caret);
        return true;
    }
    if (is_number_kind(typed_)) {
        QString result;
        try {
            result = numbertotext(text_to_number(ss(text())) + delta);
        } catch (const std::exception&) {
            result = QStringLiteral("0");
        }
        const int caret = getcaret();
        QLineEdit::setText(result);
        setcaret(caret);
        return true;
    }
    return false;
}

void TVirtualTypeEdit::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!isReadOnly() && mods == Qt::NoModifier && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        if (step(e->key() == Qt::Key_Up ? 1 : -1)) {
            e->accept();
            return;
        }
    }
    if (is_date_kind(typed_)) {
        if (e->key() == Qt::Key_Delete && mods == Qt::NoModifier && !hasSelectedText()) {
            const int caret = getcaret();
            const QString t = text();
            if (caret < t.size() && is_separator(t[caret])) {
                setcaret(caret + 1);
                e->accept();
                return;
            }
        }
        if (vcl::clipboard_key_of(e) == vcl::clipboard_key::cut) {
            // Cutting would break the form: the selection is only copied.
            if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
            e->accept();
            return;
        }
    }
    // The clipboard keys are commands, not characters: they pass as they are.
    switch (vcl::clipboard_key_of(e)) {
        case vcl::clipboard_key::copy: copy(); e->accept(); return;
        case vcl::clipboard_key::paste: paste(); e->accept(); return;
        case vcl::clipboard_key::cut: cut(); e->accept(); return;
        case vcl::clipboard_key::none: break;
    }
    const QString text = e->text();
    if (text.size() == 1 && (text[0].unicode() >= 32 || text[0].unicode() == 8) && !(mods & Qt::ControlModifier)) {
        QChar key = text[0];
        filterkey(key);
        if (key.isNull()) {
            e->accept();
            return;
        }
        if (key != text[0]) {
            if (key.unicode() == 8)
                backspace();
            else
                insert(QString(key));
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TVirtualTypeEdit::focusOutEvent(QFocusEvent* e) {
    if (typed_ != etdText) {
        const QString t = normalizetext(text());
        if (t != text()) QLineEdit::setText(t);
    }
    QLineEdit::focusOutEvent(e);
}

}  // namespace tb
