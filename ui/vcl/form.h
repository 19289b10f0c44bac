#pragma once
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QEventLoop;
class QMdiArea;


// The base form: a top-level window (or an MDI child) with the state and
// the show modes of the desktop's form class. Derived from QWidget, not
// QDialog, so that one form can be an MDI child as well as a modal window,
// and so that keys reach the form's own key handling. As in a dialog, Enter
// that the focused control leaves alone presses the focused button, else the
// default button; Esc that nothing took presses the cancel button.
namespace tb::vcl {

class MessageEvent;

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };
enum CloseAction { caNone, caHide, caFree, caMinimize };
enum FormStyle { fsNormal, fsMDIChild };
enum WindowState { wsNormal, wsMinimized, wsMaximized };
enum BorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow };
enum BorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum Position { poDesigned, poScreenCenter };

class Form : public QWidget {
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // The name: the class name without its leading "T" (INI sections use it).
    QString Name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& text) { setWindowTitle(text); }

    // Setting a result other than mrNone on a modal form closes it.
    int ModalResult() const { return modal_result_; }
    void setModalResult(int result);
    bool is_modal() const { return loop_ != nullptr; }

    FormStyle form_style() const { return form_style_; }
    WindowState window_state() const;
    void set_window_state(WindowState s);
    BorderStyle border_style() const { return border_style_; }
    unsigned border_icons() const { return border_icons_; }
    Position position() const { return position_; }
    void set_form_style(FormStyle s) { form_style_ = s; }
    void set_border_style(BorderStyle s) { border_style_ = s; }
    void set_border_icons(unsigned icons) { border_icons_ = icons; }
    void set_position(Position p) { position_ = p; }
    // Turns the border style and icons into window flags (for a window that
    // is not an MDI child). A dialog border fixes the size.
    void apply_border();
    // While set, a restore of the window puts it back to maximised.
    void set_keep_maximized(bool on) { keep_maximized_ = on; }

    // Key preview: every key pressed in the form reaches KeyDown first.
    bool KeyPreview = false;
    std::function<void(int& key, unsigned shift)> OnKeyDown;
    std::function<void(CloseAction& action)> OnClose;
    std::function<void(bool& can_close)> OnCloseQuery;

    // The form's key handling of a previewed or own key; the base fires
    // OnKeyDown. Setting key to 0 keeps the key from the focused control.
    virtual void KeyDown(int& key, unsigned shift);
    // May the form close? The base asks OnCloseQuery.
    virtual bool CloseQuery();
    // What closing does; the base asks OnClose.
    virtual void DoClose(CloseAction& action);
    // A numbered message sent to the form; the base does nothing.
    virtual void message(MessageEvent& m);

    // Components owned by the form, in creation order.
    void add_component(QObject* c);
    const std::vector<QObject*>& components() const { return components_; }

    // Shows the form as a maximised child of the MDI area (the main
    // window's when none is given).
    void show_mdi(QMdiArea* area = nullptr);
    QMdiSubWindow* mdi_window() const { return sub_; }
    // Shows the form as a modal window and returns the modal result when
    // it closes (mrCancel when closed otherwise).
    int show_modal();
    // Shows the form by its border, position and window state.
    void show_form();
    // Scales the designed geometry of the form and its controls by the
    // form's font; only the first call does anything. Showing the form
    // calls it.
    void scale_to_font();
    // A form laid out by measuring its texts in its own font has nothing
    // designed to scale.
    void set_measured_layout() { scaled_ = true; }

    // The form's own visible, enabled button marked default, or null.
    QPushButton* default_button() const;
    // What Enter does when no control took it; false when no button is there.
    bool press_default_button();
    // The button that Esc presses when no control took the key.
    void set_cancel_button(QPushButton* button) { cancel_button_ = button; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class key_preview_filter;
    bool preview_key(QKeyEvent* e);

    int modal_result_ = mrNone;
    FormStyle form_style_ = fsNormal;
    BorderStyle border_style_ = bsSizeable;
    unsigned border_icons_ = biSystemMenu | biMinimize | biMaximize;
    Position position_ = poDesigned;
    WindowState wanted_state_ = wsNormal;
    bool keep_maximized_ = false;
    bool centre_pending_ = false;
    bool scaled_ = false;
    QEventLoop* loop_ = nullptr;
    QPointer<QMdiSubWindow> sub_;
    QPointer<QPushButton> cancel_button_;
    std::vector<QObject*> components_;
};

}  // namespace tb::vcl
