#pragma once
#include <string>

class QPlainTextEdit;
class QWidget;

// Control placement for the record dialog's pages: one labelled control per
// row, the label on the left and the control beside it, rows going down
// the page. Every control is a component of the dialog under its name.
namespace tb {

class TChkbX;
class TCombM;
class TEditX;
class TLablX;
class TPanlX;
class TV_FormUpdtN;

class page_rows {
public:
    page_rows(TV_FormUpdtN& dialog, TPanlX* panel, int label_width = 130, int control_width = 240);

    // A labelled edit of at most limit characters (0: no limit).
    TEditX* edit(const char* name, const char* caption, int limit, int width = 0);
    // A check box with its own caption and its two values.
    TChkbX* check(const char* name, const char* caption, const char* checked, const char* unchecked);
    // A labelled combo: a drop list, or a text with an ellipsis button.
    TCombM* combo(const char* name, const char* caption, int width = 0);
    TCombM* ellipsis(const char* name, const char* caption, int width = 0);
    // A labelled control made by the caller (its name gives the label's).
    template <class T>
    T* put(T* control, const char* caption, int width = 0, int height = 23) {
        place(control, caption, width, height);
        return control;
    }
    // The label of the last row made by edit, combo or ellipsis.
    TLablX* label() const { return label_; }

    // Where the next row goes.
    int top() const { return top_; }
    void skip(int pixels) { top_ += pixels; }
    // Moves the next control right of the last one, on the same row.
    void beside(int left) { beside_ = left; }
    int left() const { return left_ + label_width_; }

    static constexpr int row_height = 30;

private:
    TLablX* make_label(const char* name, const char* caption);
    void place(QWidget* control, const char* caption, int width, int height);

    TV_FormUpdtN& dialog_;
    TPanlX* panel_;
    int label_width_;
    int control_width_;
    int left_ = 12;
    int top_ = 14;
    int beside_ = -1;
    TLablX* label_ = nullptr;
};

// The value of the combo's chosen row; false when the list is empty or the
// text names none of its rows.
bool combo_chosen(TCombM& combo, const std::string& field, std::string& value);

// Keeps a memo within limit characters as the user types.
void limit_memo(QPlainTextEdit* memo, int limit);

}  // namespace tb
