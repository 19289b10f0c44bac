#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "core/base/formats.h"
#include "ui/controls/date_picker.h"

class QToolButton;

// The form date and time picker: a date with a drop-down calendar, a time,
// or both, read and written as text.
//
// The text is made of parts (day, month, year, hour, minute, second) laid
// out by the display format. The keyboard works on one part at a time: the
// digits typed replace the part's value; a part that is full, or that no
// further digit could make valid, passes on to the next; a separator ("."
// ":" "/" "," "-" or a blank) passes on to the next part too, but one that
// follows such a pass is taken as already done, so "01.11.2026" and
// "01112026" both give 01.11.2026. Nothing typed ever leaves the control:
// Tab and Shift+Tab do. Left and Right walk the parts, Up and Down step the
// current one, Alt+Down (or F4) drops the calendar.
//
// Typed parts are kept as typed: a day that the month lacks (31.02.2025)
// stays shown, the picker counts as invalid and its value cannot be read
// until it is corrected.
namespace tb {

enum TValueType { vtDate, vtTime, vtDateTime };


class TDtpkX : public QLineEdit {
public:
    explicit TDtpkX(QWidget* parent = nullptr);
    ~TDtpkX() override;

    TValueType ValueType() const { return value_type_; }
    // vtDate: a date with the calendar, "dd.MM.yyyy"; vtTime: a time,
    // "HH:mm"; vtDateTime: a date with the calendar, "dd.MM.yyyy HH:mm".
    void setValueType(TValueType t);
    QString Format() const { return format_; }
    // The display format in the usual codes (dd MM yy yyyy HH mm ss); empty
    // gives the kind's own form.
    void setFormat(const QString& format);
    // The format the text is laid out by.
    QString displayFormat() const { return shown_format_; }
    bool calendarPopup() const { return value_type_ != vtTime; }

    // The value: vtDate the short date, vtTime the long time, vtDateTime
    // date and time (the time left out at midnight). Raises e_error while
    // the typed parts form no date.
    std::string getvalue() const;
    // Reads the text as a date and time (raises the conversion error when it
    // cannot): vtDate takes its whole days, vtTime the absolute value of its
    // fraction, vtDateTime both.
    void setvalue(const std::string& text);

    // The value of the parts; while they form no date, the last value they
    // formed.
    tdatetime value() const;
    void set_value(tdatetime v);
    // The typed parts form a date and a time of day.
    bool IsValid() const;

    // The value changed: by typing, by the calendar or by the program.
    std::function<void(QObject* sender)> OnChange;

    // The calendar below the picker (above when it would leave the screen).
    void DropDown();
    void CloseUp();
    bool Dropped() const;

    // The part the keyboard works on (0 = the first of the format).
    int CurrentPart() const { return current_; }
    int PartCount() const { return static_cast<int>(sections_.size()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    enum part_kind { pk_day, pk_month, pk_year, pk_hour, pk_minute, pk_second, pk_count };
    struct section {
        part_kind kind;
        int width;            // digits shown
        QString before;       // the literal text before it
    };
    struct parts {
        int v[pk_count] = {};
        int msec = 0;
    };

    void parse_format();
    void render();
    void select_current();
    int section_at(int cursor) const;
    void go_to(int index);
    // The digits typed into the current part become its value.
    void commit_buffer();
    void type_digit(int digit);
    void type_separator();
    void step(int delta);
    void paste_text(const QString& text);
    // The parts with the digits being typed applied.
    parts effective() const;
    static bool to_value(const parts& p, tdatetime& out);
    void take_value(tdatetime v);
    // Fires OnChange when the value the parts form differs from the last one.
    void value_changed();
    int year_of(const section& s, const QString& digits) const;
    void place_button();

    TValueType value_type_ = vtDate;
    QString format_;
    QString shown_format_;
    QString tail_;        // the literal text after the last part
    std::vector<section> sections_;
    parts parts_;
    tdatetime value_ = 0;
    int current_ = 0;
    QString buffer_;      // digits typed into the current part
    bool passed_on_ = false;   // the last digit filled its part and moved on
    QToolButton* button_ = nullptr;
    QPointer<QWidget> popup_;
    QPointer<TDatePicker> calendar_;
};

}  // namespace tb
