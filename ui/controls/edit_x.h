#pragma once
#include <QLineEdit>

class QAction;

#include <cstdint>
#include <string>

// The form edit: a plain single-line edit with the program's look, an
// empty value, and a typing filter by character class. What the filter or
// the length limit refuses is never dropped in silence: a note at the edit
// names the character or the limit. A blank typed into a number is taken as
// the thousands separator it is and left out.
namespace tb {

enum t_textkind : std::uint8_t { tkNone, tkSyst, tkEngl, tkRuss, tkIntg, tkPres, tkDate, tkTime, tkDttm };

// True when the typed character passes the filter of the kind (sign: "+"
// and "-" allowed as well). Backspace, Tab, Enter and Escape always pass.
bool text_kind_accepts(t_textkind kind, bool sign, char32_t c);
// The paste command of a line edit's standard context menu.
bool is_paste_action(const QAction* action);

class TEditX : public QLineEdit {
public:
    explicit TEditX(QWidget* parent = nullptr);

    std::string EmptyValue() const { return empty_value_; }
    void setEmptyValue(const std::string& v) { empty_value_ = v; }
    t_textkind KindText() const { return kind_; }
    void setKindText(t_textkind k) { kind_ = k; }
    bool SignYes() const { return sign_yes_; }
    void setSignYes(bool on) { sign_yes_ = on; }

    // The text, or EmptyValue when the text is empty.
    std::string getvalue() const;
    void setvalue(const std::string& text);

    // Pastes the clipboard text when it fits the length limit; otherwise
    // the limit's note and nothing pasted.
    void PasteChecked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    std::string empty_value_;
    t_textkind kind_ = tkNone;
    bool sign_yes_ = false;
};

}  // namespace tb
