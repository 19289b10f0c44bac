#pragma once
#include <QChar>
#include <QString>

#include <vector>

// Input masks with the desktop's semantics (not Qt's): "0" is a required
// digit and "9" an optional one, "L"/"l" letters, "A"/"a" letters or digits,
// "C"/"c" any character, "#" an optional digit or sign, ">" and "<" change
// case, "\" takes the next character literally, "/" and ":" are the date and
// time separators, "!" asks for blanks before optional characters. After
// the mask, ";1" (or ";0") keeps (or drops) the literals in the value and a
// third field gives the blank character: "!99/99/0000;1; ".
namespace tb::vcl {

class EditMask {
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool empty() const { return slots_.empty(); }
    const QString& mask() const { return mask_; }
    QChar blank() const { return blank_; }
    bool save_literals() const { return save_literals_; }
    int length() const { return static_cast<int>(slots_.size()); }
    bool is_literal(int pos) const;
    bool is_required(int pos) const;

    // The text shown for a value: literals in place, missing characters blank.
    QString display(const QString& value) const;
    // The value of a shown text: with the literals when they are kept (blanks
    // as spaces), otherwise only the typed characters.
    QString value(const QString& display) const;
    // Every required place holds a character of its class.
    bool complete(const QString& display) const;

    // Whether c may stand at pos; converted gives it in the place's case.
    bool accepts(int pos, QChar c, QChar* converted = nullptr) const;
    // The first place for typing at or after pos, or length() when none.
    int next_input(int pos) const;
    // The last place for typing before pos, or -1.
    int prev_input(int pos) const;

    // Typing c at the caret: it fills the next place that takes it (a
    // literal typed before its place skips to after it); false when refused.
    bool type_char(QString& display, int& caret, QChar c) const;
    // Backspace and Delete: blank the place before or at the caret.
    void erase_back(QString& display, int& caret) const;
    void erase_forward(QString& display, int& caret) const;
    // Blanks the typed places of [from, to).
    void erase_range(QString& display, int from, int to) const;

private:
    enum class kind { literal, input };
    enum class letter_case { none, upper, lower };
    struct slot {
        kind k;
        QChar ch;   // the literal, or the class of an input place
        letter_case cs;
    };
    QString mask_;
    std::vector<slot> slots_;
    QChar blank_ = QLatin1Char('_');
    bool save_literals_ = true;
    bool leading_blanks_ = false;
};

}  // namespace tb::vcl
