#include "ui/controls/dtpk_x.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/base/messages.h"
#include "ui/controls/date_picker.h"
#include "ui/vcl/fonts.h"

namespace tb {

namespace {

bool is_separator_key(QChar c) {
    static const QString separators = QStringLiteral(".,:/\\- ");
    return separators.contains(c);
}

// The largest first digit of a two-digit part that a second digit could
// still follow within the part's range.
int largest_open_first_digit(int kind) {
    switch (kind) {
        case 0: return 3;   // day: 31
        case 1: return 1;   // month: 12
        case 3: return 2;   // hour: 23
        case 4:
        case 5: return 5;   // minute, second: 59
        default: return 9;
    }
}

int wrap(int v, int low, int high) {
    const int n = high - low + 1;
    return low + ((v - low) % n + n) % n;
}

}  // namespace

TDtpkX::TDtpkX(QWidget* parent) : QLineEdit(parent) {
    setFont(vcl::default_control_font());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setAcceptDrops(false);
    button_ = new QToolButton(this);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setCursor(Qt::ArrowCursor);
    button_->setAutoRaise(false);
    connect(button_, &QToolButton::clicked, this, [this] { DropDown(); });
    take_value(today());
    setValueType(vtDate);
}

TDtpkX::~TDtpkX() {
    if (popup_) delete popup_.data();
}

// ---- kind and format ----

void TDtpkX::setValueType(TValueType t) {
    value_type_ = t;
    switch (t) {
        case vtDate: setFormat(QString()); break;
        case vtTime: setFormat(QStringLiteral("HH:mm")); break;
        case vtDateTime: setFormat(QStringLiteral("dd.MM.yyyy HH:mm")); break;
    }
    button_->setVisible(calendarPopup());
    place_button();
}

void TDtpkX::setFormat(const QString& format) {
    commit_buffer();
    format_ = format;
    shown_format_ = !format.isEmpty() ? format
                                      : value_type_ == vtTime ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd.MM.yyyy");
    parse_format();
    current_ = std::clamp(current_, 0, std::max(0, PartCount() - 1));
    passed_on_ = false;
    render();
}

void TDtpkX::parse_format() {
    sections_.clear();
    QString literal;
    const QString& f = shown_format_;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == u'\'') {
            const int end = f.indexOf(u'\'', i + 1);
            literal += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        int n = 1;
        while (i + n < f.size() && f[i + n] == c) ++n;
        part_kind kind = pk_count;
        int width = 2;
        switch (c.unicode()) {
            case u'd': kind = pk_day; break;
            case u'M': kind = pk_month; break;
            case u'y':
                kind = pk_year;
                width = n >= 3 ? 4 : 2;
                break;
            case u'H':
            case u'h': kind = pk_hour; break;
            case u'm': kind = pk_minute; break;
            case u's': kind = pk_second; break;
            default: break;
        }
        if (kind == pk_count) {
            literal += f.mid(i, n);
        } else {
            sections_.push_back({kind, width, literal});
            literal.clear();
        }
        i += n;
    }
    tail_ = literal;
}

// ---- values ----

bool TDtpkX::to_value(const parts& p, tdatetime& out) {
    tdatetime date = 0;
    if (!try_encode_date(p.v[pk_year], p.v[pk_month], p.v[pk_day], date)) return false;
    if (p.v[pk_hour] < 0 || p.v[pk_hour] > 23 || p.v[pk_minute] < 0 || p.v[pk_minute] > 59 || p.v[pk_second] < 0 ||
        p.v[pk_second] > 59)
        return false;
    out = compose_datetime(date, encode_time(p.v[pk_hour], p.v[pk_minute], p.v[pk_second], p.msec));
    return true;
}

int TDtpkX::year_of(const section& s, const QString& digits) const {
    const int n = digits.toInt();
    // One or two digits of a year: 1950 to 2049, as the date texts read them.
    if (digits.size() <= 2 || s.width == 2) return n < 50 ? 2000 + n : 1900 + n;
    return n;
}

TDtpkX::parts TDtpkX::effective() const {
    parts p = parts_;
    if (!buffer_.isEmpty() && current_ < PartCount()) {
        const section& s = sections_[static_cast<std::size_t>(current_)];
        p.v[s.kind] = s.kind == pk_year ? year_of(s, buffer_) : buffer_.toInt();
    }
    return p;
}

bool TDtpkX::IsValid() const {
    tdatetime v;
    return to_value(effective(), v);
}

tdatetime TDtpkX::value() const {
    tdatetime v;
    return to_value(effective(), v) ? v : value_;
}

void TDtpkX::take_value(tdatetime v) {
    parts p;
    int ms = 0;
    decode_date(v, p.v[pk_year], p.v[pk_month], p.v[pk_day]);
    decode_time(v, p.v[pk_hour], p.v[pk_minute], p.v[pk_second], ms);
    p.msec = ms;
    parts_ = p;
    buffer_.clear();
    passed_on_ = false;
    render();
    value_changed();
}

void TDtpkX::set_value(tdatetime v) { take_value(v); }

void TDtpkX::value_changed() {
    tdatetime v;
    if (!to_value(parts_, v) || v == value_) return;
    value_ = v;
    if (OnChange) OnChange(this);
}

std::string TDtpkX::getvalue() const {
    if (!IsValid()) raise_error("Неверная дата: " + text().trimmed().toStdString() + ".  ");
    const tdatetime v = value();
    const tdatetime day = std::trunc(v);
    switch (value_type_) {
        case vtDate: return date_to_str(day);
        case vtTime: return time_to_str(std::fabs(v - day));
        case vtDateTime: return datetime_to_str(v);
    }
    return std::string();
}

void TDtpkX::setvalue(const std::string& text) {
    const tdatetime v = str_to_datetime(text);
    const tdatetime whole = std::trunc(v);
    const tdatetime fraction = std::fabs(v - whole);
    const tdatetime current = value();
    const tdatetime current_day = std::trunc(current);
    const tdatetime current_time = std::fabs(current - current_day);
    switch (value_type_) {
        case vtDate: take_value(compose_datetime(whole, current_time)); break;
        case vtTime: take_value(compose_datetime(current_day, fraction)); break;
        case vtDateTime: take_value(compose_datetime(whole, fraction)); break;
    }
}

// ---- the text ----

void TDtpkX::render() {
    QString t;
    for (int i = 0; i < PartCount(); ++i) {
        const section& s = sections_[static_cast<std::size_t>(i)];
        t += s.before;
        if (i == current_ && !buffer_.isEmpty()) {
            t += buffer_;
            continue;
        }
        int v = parts_.v[s.kind];
        if (s.kind == pk_year && s.width == 2) v %= 100;
        t += QString::number(v).rightJustified(s.width, u'0');
    }
    t += tail_;
    QLineEdit::setText(t);
    if (hasFocus()) select_current();
    else setCursorPosition(0);
}

void TDtpkX::select_current() {
    int pos = 0;
    for (int i = 0; i < PartCount(); ++i) {
        const section& s = sections_[static_cast<std::size_t>(i)];
        pos += static_cast<int>(s.before.size());
        const int len = i == current_ && !buffer_.isEmpty() ? static_cast<int>(buffer_.size()) : s.width;
        if (i == current_) {
            // Digits being typed show the caret after them; a whole part is selected.
            if (buffer_.isEmpty()) setSelection(pos, len);
            else setCursorPosition(pos + len);
            return;
        }
        pos += len;
    }
}

int TDtpkX::section_at(int cursor) const {
    int pos = 0;
    for (int i = 0; i < PartCount(); ++i) {
        const section& s = sections_[static_cast<std::size_t>(i)];
        pos += static_cast<int>(s.before.size());
        pos += i == current_ && !buffer_.isEmpty() ? static_cast<int>(buffer_.size()) : s.width;
        if (cursor <= pos) return i;
    }
    return std::max(0, PartCount() - 1);
}

void TDtpkX::go_to(int index) {
    commit_buffer();
    passed_on_ = false;
    current_ = std::clamp(index, 0, std::max(0, PartCount() - 1));
    select_current();
}

// ---- typing ----

void TDtpkX::commit_buffer() {
    if (buffer_.isEmpty()) return;
    parts_ = effective();
    buffer_.clear();
    render();
    value_changed();
}

void TDtpkX::type_digit(int digit) {
    if (PartCount() == 0) return;
    passed_on_ = false;
    const section& s = sections_[static_cast<std::size_t>(current_)];
    buffer_ += QChar(u'0' + digit);
    bool full = buffer_.size() >= s.width;
    if (!full && buffer_.size() == 1 && s.width == 2) full = digit > largest_open_first_digit(s.kind);
    render();
    if (!full) return;
    commit_buffer();
    if (current_ + 1 < PartCount()) current_ += 1;
    passed_on_ = true;
    select_current();
}

void TDtpkX::type_separator() {
    if (passed_on_) {
        // The part was finished by its last digit: this separator is the one
        // the user typed after it.
        passed_on_ = false;
        return;
    }
    go_to(current_ + 1);
}

void TDtpkX::step(int delta) {
    commit_buffer();
    passed_on_ = false;
    if (PartCount() == 0) return;
    int* v = parts_.v;
    const auto month_length = [&] { return v[pk_month] >= 1 && v[pk_month] <= 12 ? days_in_month(v[pk_year], v[pk_month]) : 31; };
    switch (sections_[static_cast<std::size_t>(current_)].kind) {
        case pk_day: v[pk_day] = wrap(std::min(v[pk_day], month_length()) + delta, 1, month_length()); break;
        case pk_month:
            v[pk_month] = wrap(v[pk_month] + delta, 1, 12);
            v[pk_day] = std::clamp(v[pk_day], 1, month_length());
            break;
        case pk_year:
            v[pk_year] = std::clamp(v[pk_year] + delta, 1, 9999);
            v[pk_day] = std::clamp(v[pk_day], 1, month_length());
            break;
        case pk_hour: v[pk_hour] = wrap(v[pk_hour] + delta, 0, 23); break;
        case pk_minute: v[pk_minute] = wrap(v[pk_minute] + delta, 0, 59); break;
        case pk_second: v[pk_second] = wrap(v[pk_second] + delta, 0, 59); break;
        default: break;
    }
    render();
    value_changed();
}

void TDtpkX::paste_text(const QString& text) {
    // The numbers of the text fill the parts in the order of the format.
    QStringList numbers;
    QString run;
    for (QChar c : text + QChar(u' ')) {
        if (c.isDigit() && c.unicode() < 128) {
            run += c;
        } else if (is_separator_key(c) || c.isSpace()) {
            if (!run.isEmpty()) numbers << run;
            run.clear();
        } else {
            QApplication::beep();
            return;
        }
    }
    if (numbers.isEmpty()) return;
    parts p = parts_;
    for (int i = 0; i < PartCount() && i < numbers.size(); ++i) {
        const section& s = sections_[static_cast<std::size_t>(i)];
        p.v[s.kind] = s.kind == pk_year ? year_of(s, numbers[i]) : numbers[i].toInt();
    }
    parts_ = p;
    buffer_.clear();
    passed_on_ = false;
    render();
    value_changed();
}

void TDtpkX::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const int key = e->key();
    if ((mods == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) || (mods == 0 && key == Qt::Key_F4)) {
        DropDown();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        paste_text(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) {
        e->ignore();
        return;
    }
    switch (key) {
        case Qt::Key_Left: go_to(current_ - 1); e->accept(); return;
        case Qt::Key_Right: go_to(current_ + 1); e->accept(); return;
        case Qt::Key_Home: go_to(0); e->accept(); return;
        case Qt::Key_End: go_to(PartCount() - 1); e->accept(); return;
        case Qt::Key_Up: step(1); e->accept(); return;
        case Qt::Key_Down: step(-1); e->accept(); return;
        case Qt::Key_Backspace:
            passed_on_ = false;
            if (!buffer_.isEmpty()) {
                buffer_.chop(1);
                render();
            } else if (current_ > 0) {
                go_to(current_ - 1);
            }
            e->accept();
            return;
        case Qt::Key_Delete: e->accept(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // The dialog's keys: what is being typed counts first.
            if (key != Qt::Key_Escape) commit_buffer();
            e->ignore();
            return;
        default: break;
    }
    const QString t = e->text();
    if (t.size() == 1) {
        const QChar c = t[0];
        if (c >= u'0' && c <= u'9') type_digit(c.unicode() - u'0');
        else if (is_separator_key(c)) type_separator();
        else if (c.isPrint()) QApplication::beep();
        else {
            e->ignore();
            return;
        }
        e->accept();
        return;
    }
    e->ignore();
}

void TDtpkX::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    buffer_.clear();
    passed_on_ = false;
    if (e->reason() == Qt::TabFocusReason) current_ = 0;
    else if (e->reason() == Qt::BacktabFocusReason) current_ = std::max(0, PartCount() - 1);
    render();
}

void TDtpkX::focusOutEvent(QFocusEvent* e) {
    commit_buffer();
    passed_on_ = false;
    QLineEdit::focusOutEvent(e);
    deselect();
}

void TDtpkX::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    go_to(section_at(cursorPositionAt(e->position().toPoint())));
    e->accept();
}

void TDtpkX::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
void TDtpkX::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

void TDtpkX::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) go_to(section_at(cursorPositionAt(e->position().toPoint())));
    e->accept();
}

void TDtpkX::contextMenuEvent(QContextMenuEvent* e) { e->accept(); }
void TDtpkX::inputMethodEvent(QInputMethodEvent* e) { e->accept(); }

// ---- the calendar ----

void TDtpkX::place_button() {
    const int size = std::max(8, std::min(17, height() - 4));
    button_->setGeometry(width() - size - 2, 2, size, height() - 4);
    setTextMargins(0, 0, button_->isVisible() ? size + 2 : 0, 0);
}

void TDtpkX::resizeEvent(QResizeEvent* e) {
    QLineEdit::resizeEvent(e);
    place_button();
}

bool TDtpkX::Dropped() const { return popup_ && popup_->isVisible(); }

void TDtpkX::DropDown() {
    if (!calendarPopup() || !isEnabled() || Dropped()) return;
    commit_buffer();
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    calendar_ = new TDatePicker(popup);
    calendar_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(calendar_);
    // The calendar shows any day the picker can hold.
    calendar_->setMinimumDate(QDate(1, 1, 1));
    calendar_->setMaximumDate(QDate(9999, 12, 31));
    calendar_->setDate(std::trunc(value()));
    calendar_->OnSelect = [this](QObject*) {
        if (!calendar_) return;
        int y, m, d;
        decode_date(calendar_->Date(), y, m, d);
        parts_.v[pk_year] = y;
        parts_.v[pk_month] = m;
        parts_.v[pk_day] = d;
        render();
        value_changed();
        CloseUp();
    };
    popup_ = popup;
    popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (at.y() + popup->height() > area.bottom()) at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popup->width())));
    }
    popup->move(at);
    popup->show();
    calendar_->setFocus();
}

void TDtpkX::CloseUp() {
    if (popup_) popup_->close();
    calendar_ = nullptr;
    setFocus(Qt::PopupFocusReason);
}

}  // namespace tb
