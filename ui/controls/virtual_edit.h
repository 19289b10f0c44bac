#pragma once
#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <string>

#include "ui/controls/typed_edit.h"
#include "ui/vcl/cancel_mode.h"
#include "ui/vcl/canvas.h"

class QVariantAnimation;

// The typed edit with an optional check box at its left, an optional
// picture area right of it and a row of push buttons at its right edge, and
// the machinery to drop a popup control (a list, a calendar) below or above
// the edit. The combo edit (TCombM) decides what the buttons are and what
// drops down; this class lays out, paints, tracks the mouse and the keys and
// calls its virtual operations. An empty text reads as EmptyValue.
//
// The popup is a top-level window that never takes the focus: the edit
// keeps it and passes the keys on to the popup while it shows.
namespace tb {

class TVirtualEdit : public TVirtualTypeEdit, public vcl::CancelModeTarget {
public:
    enum border_style { bsNone, bsSingle };

    // Every button is the base width plus one pixel wide.
    static constexpr int button_size = 17;

    explicit TVirtualEdit(QWidget* parent = nullptr);
    ~TVirtualEdit() override;

    // ---- values ----
    // The text, or EmptyValue when the text is empty.
    std::string getvalue() const;
    // Assigns the text (the typed normalisation applies).
    void setvalue(const std::string& text);
    const std::string& EmptyValue() const { return empty_value_; }
    void setEmptyValue(const std::string& v) { empty_value_ = v; }

    // ---- look ----
    // Always 17 (the layout's width); a write stores at least 10.
    int ButtonWidth() const { return button_size; }
    void setButtonWidth(int w);
    int ImageWidth() const { return image_width_; }
    // Held within 0..50.
    void setImageWidth(int w);
    bool ShowCheckbox() const { return show_checkbox_; }
    void setShowCheckbox(bool on);
    bool Checked() const { return checked_; }
    // Repaints the check box and fires OnChange while it is shown.
    void setChecked(bool on);
    int ButtonCount() const { return button_count_; }
    void setButtonCount(int n);
    bool Ctl3D() const { return ctl3d_; }
    void setCtl3D(bool on);
    border_style BorderStyle() const { return hasFrame() ? bsSingle : bsNone; }
    void setBorderStyle(border_style b);

    // ---- areas, in widget coordinates ----
    QRect ClientRect() const;
    QRect CheckboxRect() const;
    QRect ImageRect() const;
    QRect TextRect() const;
    QRect ButtonsRect() const;
    QRect ButtonRect(int index) const;
    // The button under a point; -1 when none.
    int ButtonAt(QPoint point) const;

    // ---- state ----
    bool Dropped() const { return dropped_; }
    bool DroppedUp() const { return drop_up_; }
    int PressedButton() const { return pressed_; }
    int HotButton() const { return hot_; }
    bool Tracking() const { return tracking_; }
    bool PressedLook() const { return pressed_look_; }
    // The popup that is showing (null when none).
    QWidget* Popup() const { return popup_; }

    // Shows the popup control (GetDropDownControl) below the edit, or above
    // it when it would leave the screen.
    void DropDown();
    // Hides it; DoCloseUp(accept) follows.
    void CloseUp(bool accept);
    // Pastes the clipboard text when every character passes filterkey;
    // raises "Строка содержит недопустимый символ. " otherwise.
    void Paste();

    // Fired by the default ButtonDown and ButtonClick.
    std::function<void(QObject* sender)> OnButtonDown;
    std::function<void(QObject* sender)> OnButtonClick;
    // The text changed, or the shown check box was switched.
    std::function<void(QObject* sender)> OnChange;

    // ---- operations the combo fills ----
    // Drops line feed and Enter, then the typed edit's filter.
    void filterkey(QChar& key) override;
    virtual void DblClickHook();
    virtual void ButtonDown();
    virtual void ButtonClick();
    virtual bool CanButtonDown(int index);
    virtual void GetButtonHint(int index, QString& text);
    virtual void DoDropDown();
    virtual void DoCloseUp(bool accept);
    virtual bool KeyStep(bool down);
    virtual int DropButtonIndex();
    virtual int DefaultButtonIndex();
    virtual QWidget* GetDropDownControl();
    // index -1 the picture area, -2 the check box (pressed = checked),
    // 0.. a button.
    virtual void DrawButton(vcl::Canvas& canvas, int index, bool hot, bool enabled, bool pressed, bool flat,
                            const QRect& rect);

    // Ends the mouse tracking and closes the popup without accepting.
    void cancelMode() override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // The press on a button or the check box (a double click outside the
    // text area counts as one).
    void left_press(QMouseEvent* e);
    // Relays out the text area between the check box, the picture and the
    // buttons.
    void layout_areas();

private:
    void set_hot(int index);
    void forward_mouse(QMouseEvent* e, QEvent::Type type);
    void stop_animation();

    std::string empty_value_;
    int written_button_width_ = button_size;
    int image_width_ = 0;
    int pressed_ = -1;
    bool tracking_ = false;
    int button_count_ = 1;
    int hint_button_ = -1;
    bool pressed_look_ = false;
    bool dropped_ = false;
    bool checked_ = true;
    bool show_checkbox_ = false;
    bool drop_up_ = false;
    int hot_ = -1;
    bool ctl3d_ = true;
    QPointer<QWidget> popup_;
    QPointer<QWidget> forward_to_;
    QPointer<QVariantAnimation> slide_;
};

}  // namespace tb
