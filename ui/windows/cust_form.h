#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/tables/tparam.h"
#include "ui/vcl/align_layout.h"
#include "ui/vcl/form.h"

// The base of every application window: its parameter list, one way of
// showing it (modes 0 to 3) with a fixed order of hooks, a close query that
// accepts or cancels by the mode and saves the grid and panel layouts,
// shortcut keys resolved through two virtual lookups, the help page on F1
// and the broadcast of messages to all its controls.
//
// Windows live on the heap and are held through QPointer: a window whose
// InitForm, CanShowForm or StartForm refuses or fails frees itself inside
// ShowForm, and an MDI window frees itself when it closes.
namespace tb {

class t_grid;
class TMemoRecdX;

// What the application's hint handler hands a window before one of its
// controls shows a hint.
struct t_hintinfo {
    QWidget* HintControl = nullptr;
    std::string HintStr;   // tag mark-up
};

// The hint text with the first "%prn%" replaced by the printer's name in
// navy on a line of its own and then the first "%13%" by a carriage return;
// at most 1024 characters of what followed a replaced place remain.
std::string prepare_hint_text(std::string text, const std::string& printer);

// The window's parameters as the viewer (Ctrl+Shift+O) may show them: only
// the visible ones, and every value whose parameter's name holds "password"
// masked.
std::unique_ptr<TParam> viewable_params(const TParam& params);

// An action named by a shortcut key.
using t_action = std::function<void()>;

// Option bits of a window.
enum : std::uint8_t { fo_freeonclose = 1, fo_gridlayouts = 2, fo_shortcuts = 4 };

class TV_CustFormX : public vcl::Form {
public:
    explicit TV_CustFormX(QWidget* owner = nullptr);
    ~TV_CustFormX() override;

    // ---- virtual operations, in slot order ----
    // The document F1 opens (GetHelpPath of the page's file name); empty:
    // no help.
    virtual void GetHelpPage(std::string& page);
    virtual void PrepareHint(t_hintinfo& hint);
    // Called by the list window's preview, print, detail and XML buttons
    // before their action.
    virtual void ActionClick(QObject* sender);
    // Shows the listed grids with the alignment at the same position (the
    // last position of a grid listed twice counts) and hides the others;
    // the first shown grid in component order becomes active at (0, 0).
    virtual void ShowGrids(const std::vector<t_grid*>& grids, const std::vector<vcl::Align>& alignments);
    virtual void PrepareForm();
    virtual bool CanShowForm();
    // PrepareForm, then an immediate repaint.
    virtual void StartForm();
    virtual void InitForm();
    // Mode 0 MDI child (true at once), 1 modal dialog centred, 2 modal
    // maximised, 3 modal as designed (true when closed with OK); another
    // mode shows nothing and gives true. False also when the window refused
    // to show, after which it no longer exists.
    virtual bool ShowForm(int mode);
    virtual bool CanAccept();
    virtual bool CanCancel();
    virtual void AfterAccept();
    virtual void AfterLoadLayout();
    virtual void BeforeSaveLayout();
    virtual void KeyNotHandled(int key, unsigned shift);
    virtual void ShortcutControl(int key, unsigned shift, QWidget*& control);
    // Ctrl+Shift+O the parameter viewer; in modes 1 and 3 Ctrl+Enter OK and
    // Esc Cancel.
    virtual void ShortcutAction(int key, unsigned shift, t_action& action);

    // ---- parameters ----
    // The window's list, made (and owned) on first use; never null.
    TParam* GetParams();
    // Attaches a list the window does not own; null frees an owned list.
    // Replacing an owned list raises and keeps it.
    void SetParams(TParam* params);
    bool OwnsParams() const { return owns_params_; }
    bool HasParams() const { return params_ != nullptr; }
    // prefix + field name = the field's display text, for every field.
    void RecordToParams(const std::string& prefix, t_param& params, const TMemoRecdX& record);

    // ---- options and state ----
    void SetFreeOnClose(bool on);
    void SetGridLayouts(bool on);
    void SetShortcuts(bool on);
    std::uint8_t Options() const { return options_; }
    int ShowMode() const { return show_mode_; }

    // Sends the message to every windowed control the window owns, in
    // component order (when to_controls), then to the window itself; the
    // window's result.
    std::intptr_t BroadcastMessage(int msg, std::intptr_t wparam, std::intptr_t lparam, bool to_controls);
    // The grid becomes the active control with its cursor at the cell.
    void SetActiveGrid(t_grid* grid, int column, int row);

    // F1: opens the help page with the desktop's default program; a page
    // that cannot be opened shows the system's error text.
    void WMHelp();

    // Reads the grid layouts (when the option says so), the panel layouts,
    // then AfterLoadLayout; and writes them back, then BeforeSaveLayout.
    void LoadLayouts();
    void SaveLayouts();

    // Finishes the construction once the whole window exists: the name
    // (the class name without its leading "T" unless one is set), the
    // grids' hint and link switches, the system message font. create_form
    // and ShowForm call it; later calls do nothing.
    void FormCreated();

    // Makes a control of the window's "form resource": a child of parent,
    // named, and registered as a component of the window in order.
    template <class T, class... A>
    T* make(QWidget* parent, const char* name, A&&... args) {
        T* c = new T(std::forward<A>(args)..., parent);
        c->setObjectName(QString::fromLatin1(name));
        add_component(c);
        return c;
    }

    // Handling of the close query that close_mdi_children uses: an error
    // raised by CanAccept or CanCancel is kept for the caller instead of
    // being shown.
    void keep_close_error(bool on) { keep_close_error_ = on; }
    std::exception_ptr take_close_error() { return std::exchange(close_error_, nullptr); }

    void KeyDown(int& key, unsigned shift) override;

protected:
    void closeEvent(QCloseEvent* e) override;

    // The window's own close-query and close events.
    void FormCloseQuery(bool& can_close);
    void FormClose(vcl::CloseAction& action);

    std::uint8_t options_ = fo_freeonclose | fo_gridlayouts | fo_shortcuts;

private:
    void keep_window_keys();

    TParam* params_ = nullptr;
    bool owns_params_ = false;
    int show_mode_ = 0;
    bool created_ = false;
    bool keep_close_error_ = false;
    std::exception_ptr close_error_;
};

// Makes a window of the class and finishes its construction.
template <class T, class... A>
T* create_form(A&&... args) {
    T* form = new T(std::forward<A>(args)...);
    form->FormCreated();
    return form;
}

// A tool button with OnClick, or any push button.
bool has_click_handler(QWidget* control);
// Clicks a control the way a shortcut does: false when it has no click
// handler.
bool click_control(QWidget* control);

}  // namespace tb
