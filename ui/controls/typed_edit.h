#pragma once
#include <QLineEdit>
#include <QString>

#include <functional>

#include "core/base/formats.h"

// The single-line edit at the bottom of the own edit controls: its text
// holds a value of one kind (free text, date, time, date with time, integer
// or floating-point number). Typed kinds filter the characters that may be
// typed, step the part under the caret with Up and Down, keep the caret
// from deleting separators, and bring every assigned text and the text left
// behind on exit into the kind's display form.
namespace tb {

enum TEditTyped : std::uint8_t { etdText = 0, etdDate, etdTime, etdDateTime, etdInteger, etdFloat };

inline bool is_date_kind(TEditTyped k) { return k == etdDate || k == etdTime || k == etdDateTime; }
inline bool is_number_kind(TEditTyped k) { return k == etdInteger || k == etdFloat; }

class TVirtualTypeEdit : public QLineEdit {
public:
    explicit TVirtualTypeEdit(QWidget* parent = nullptr);

    TEditTyped Typed() const { return typed_; }
    void setTyped(TEditTyped kind);

    // Called for every typed character after the kind's filter (a null
    // character when the filter refused it); may change or clear it.
    std::function<void(QObject* sender, QChar& key)> OnCanEditAcceptKey;

    // The display form of a date kind ("dd/mm/yyyy", "hh:nn", both); empty
    // for the others.
    QString editformat() const;
    QString datetimetotext(tdatetime x) const;
    // etdInteger: the integer text of x truncated; etdFloat: its general
    // form; empty otherwise.
    QString numbertotext(double x) const;
    // Today, the time of day, or now; 0 for the other kinds.
    tdatetime defaultvalue() const;
    // The part under the caret: 1 (4 for etdTime) plus one for every
    // separator among the first `caret` characters.
    int caretpart(const QString& text, int caret) const;
    // The kind's display form of a text (see the class comment). Raises the
    // conversion error for a number text that cannot be read.
    QString normalizetext(const QString& text) const;
    // The typing filter; sets key to null to refuse it.
    virtual void filterkey(QChar& key);
    // The end of the selection; setcaret collapses the selection to pos.
    int getcaret() const;
    void setcaret(int pos);

    // Text assignment: typed kinds store the normalised text, the caret stays.
    void setText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool step(int delta);

    TEditTyped typed_ = etdText;
};

}  // namespace tb
