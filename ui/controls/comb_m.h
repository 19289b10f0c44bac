#pragma once
#include <QImage>
#include <QString>

#include <functional>
#include <set>
#include <string>

#include "core/tables/memo_table.h"
#include "ui/controls/virtual_edit.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

// The combo edit of the program's windows: an edit with buttons whose
// drop-list button opens a list over an in-memory table (text kind) or a
// month calendar (date kinds), with optional ellipsis, open and user buttons
// that raise events. The record dialog binds each combo to a reference
// table, puts the current value in with locate and reads the chosen
// record's fields back with getfield.
namespace tb {

class TPopupListbox;
class TPopupDate;

enum TEditButtonType { ebtNone, ebtDropList, ebtEllipsis, ebtOpen, ebtUser };
using TEditButtons = std::set<TEditButtonType>;

enum TComboStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCombM : public TVirtualEdit {
public:
    explicit TCombM(QWidget* parent = nullptr);
    ~TCombM() override;

    // ---- the table ----
    // Binds the drop-down list to the table shown by the field; the text
    // stays as it is.
    void settable(TMemoTableX* table, const std::string& field);
    // Selects the record whose field holds the value ("null": the first
    // record) and shows it; a value no record holds selects nothing and
    // empties the text.
    void locate(const std::string& field, const std::string& value);
    // The field of the record the text names: the selected record when its
    // text is the text, else the first record whose text equals it without
    // regard to case. Raises "Элемент списка не выбран.  " when none does.
    std::string getfield(const std::string& field);
    // Shows the selected record's text.
    void showcurrent();

    // The drop-down list and calendar, made on first need.
    TPopupListbox* list();
    TPopupDate* calendar();
    // As they are (null before first need).
    TPopupListbox* existing_list() const { return list_; }
    TPopupDate* existing_calendar() const { return calendar_; }

    // ---- properties ----
    // Rows shown; 0 = every row up to 15.
    int DropDownCount() const { return drop_down_count_; }
    void setDropDownCount(int n) { drop_down_count_ = std::max(0, n); }
    TComboStyle Style() const { return style_; }
    // Other styles than csDropDown and csDropDownList are stored as
    // csDropDown; csDropDownList makes the text read-only.
    void setStyle(TComboStyle s);
    bool EnableEdit() const { return enable_edit_; }
    void setEnableEdit(bool on);
    const QImage& UserBitmap() const { return user_bitmap_; }
    void setUserBitmap(const QImage& b);
    const QImage& ImageBitmap() const { return image_bitmap_; }
    void setImageBitmap(const QImage& b);
    const TEditButtons& EditButtons() const { return buttons_; }
    void setEditButtons(const TEditButtons& buttons);
    const QString& UserHint() const { return user_hint_; }
    void setUserHint(const QString& hint) { user_hint_ = hint; }
    vcl::tcolor Color() const { return color_; }
    void setColor(vcl::tcolor c);

    // The place of a kind of button (-1 when absent) and the kind at a place.
    int button_index(TEditButtonType kind) const;
    TEditButtonType button_kind(int index) const;

    std::function<void(QObject* sender)> OnDropDown;
    std::function<void(QObject* sender)> OnOpenClick;
    std::function<void(QObject* sender)> OnUserClick;
    std::function<void(QObject* sender)> OnEllipsisClick;

    // Sizes the list and finds the text's item before it drops down.
    void layout_list();

    // ---- the edit's operations ----
    void ButtonDown() override;
    void ButtonClick() override;
    bool CanButtonDown(int index) override;
    void GetButtonHint(int index, QString& text) override;
    void DoDropDown() override;
    void DoCloseUp(bool accept) override;
    bool KeyStep(bool down) override;
    int DropButtonIndex() override;
    int DefaultButtonIndex() override;
    QWidget* GetDropDownControl() override;
    void DrawButton(vcl::Canvas& canvas, int index, bool hot, bool enabled, bool pressed, bool flat,
                    const QRect& rect) override;

private:
    bool drop_pressed() const;
    void draw_glyph_button(vcl::Canvas& canvas, TEditButtonType kind, bool hot, bool enabled, bool pressed,
                           bool flat, const QRect& rect);

    TPopupListbox* list_ = nullptr;
    TPopupDate* calendar_ = nullptr;
    int saved_index_ = -1;
    int drop_down_count_ = 0;
    TComboStyle style_ = csDropDownList;
    bool enable_edit_ = true;
    QImage user_bitmap_;
    QImage image_bitmap_;
    vcl::Bitmap glyph_cache_;
    TEditButtons buttons_{ebtDropList};
    QString user_hint_;
    vcl::tcolor color_ = vcl::clWindow;
};

}  // namespace tb
