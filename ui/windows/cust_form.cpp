#include "ui/windows/cust_form.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QMenu>
#include <QMdiSubWindow>

#include <cxxabi.h>
#include <cstdlib>
#include <algorithm>
#include <typeinfo>

#include "core/base/display.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/base/win_helpers.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "core/params/help_path.h"
#include "core/params/params_viewer.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/virtual_button.h"
#include "ui/controls/virtual_speed_button.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/application.h"
#include "ui/vcl/cancel_mode.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/message_event.h"
#include "ui/vcl/screen.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr std::size_t hint_rest_max = 1024;

// Replaces the first occurrence of what by with; at most hint_rest_max
// characters of what followed remain.
void replace_first(std::string& text, std::string_view what, const std::string& with) {
    const std::size_t p = text.find(what);
    if (p == std::string::npos) return;
    text = text.substr(0, p) + with + utf8::cut(std::string_view(text).substr(p + what.size()), hint_rest_max);
}

std::string printer_name() {
    TParam& store = app_params();
    return store.exists("printer name") && !store.gethidden("printer name") ? store.getvalue("printer name")
                                                                             : std::string();
}

// The class name of the window without namespaces and without its leading "T".
QString form_class_name(const QObject* form) {
    const char* mangled = typeid(*form).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && plain) ? plain : mangled;
    std::free(plain);
    const std::size_t colon = name.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    if (!name.empty() && name[0] == 'T') name.erase(0, 1);
    return QString::fromStdString(name);
}

bool contains_password(const std::string& text) { return utf8::lower(text).find("password") != std::string::npos; }

}  // namespace

std::string prepare_hint_text(std::string text, const std::string& printer) {
    replace_first(text, "%prn%", "<r><c=clnavy>" + printer + "<r>");
    replace_first(text, "%13%", "\r");
    return text;
}

std::unique_ptr<TParam> viewable_params(const TParam& params) {
    std::unique_ptr<TParam> shown = visible_params(params);
    TMemoTableX& t = shown->table();
    for (int i = 0; i < t.count(); ++i) {
        TMemoRecdX* r = t.get_item(i);
        if (contains_password(r->gettext(TParam::fi_id)) || contains_password(r->gettext(TParam::fi_name)))
            if (!r->isnull(TParam::fi_value)) r->settext(TParam::fi_value, "********");
    }
    return shown;
}

bool has_click_handler(QWidget* control) {
    if (auto* speed = dynamic_cast<TVirtualSpeedButton*>(control)) return static_cast<bool>(speed->OnClick);
    return qobject_cast<QAbstractButton*>(control) != nullptr;
}

bool click_control(QWidget* control) {
    if (!has_click_handler(control)) return false;
    if (auto* speed = dynamic_cast<TVirtualSpeedButton*>(control)) {
        speed->Click();
        return true;
    }
    auto* push = dynamic_cast<TVirtualButton*>(control);
    if (push && push->OnPush)
        push->OnPush(push);
    else
        qobject_cast<QAbstractButton*>(control)->click();
    return true;
}

// ---- construction ----

TV_CustFormX::TV_CustFormX(QWidget* owner) : vcl::Form(owner) {
    KeyPreview = true;
    set_position(vcl::poScreenCenter);
    OnCloseQuery = [this](bool& can_close) { FormCloseQuery(can_close); };
    OnClose = [this](vcl::CloseAction& action) { FormClose(action); };
}

TV_CustFormX::~TV_CustFormX() { SetParams(nullptr); }

void TV_CustFormX::FormCreated() {
    if (created_) return;
    created_ = true;
    if (objectName().isEmpty()) setName(form_class_name(this));
    BroadcastMessage(vcl::msg_grid_hint, 0, param_gridhint() ? 1 : 0, true);
    BroadcastMessage(vcl::msg_grid_link, 0, param_gridlink() ? 1 : 0, true);
    set_form_msgfont(this);
}

// ---- virtual operations ----

void TV_CustFormX::GetHelpPage(std::string&) {}

void TV_CustFormX::PrepareHint(t_hintinfo& hint) { hint.HintStr = prepare_hint_text(hint.HintStr, printer_name()); }

void TV_CustFormX::ActionClick(QObject*) {}

void TV_CustFormX::ShowGrids(const std::vector<t_grid*>& grids, const std::vector<vcl::Align>& alignments) {
    if (alignments.size() < grids.size()) raise_error("List index out of bounds (" + std::to_string(alignments.size()) + ")");
    bool first = true;
    for (QObject* c : components()) {
        auto* grid = dynamic_cast<t_grid*>(c);
        if (!grid) continue;
        int at = -1;
        for (std::size_t i = 0; i < grids.size(); ++i)
            if (grids[i] == grid) at = static_cast<int>(i);
        if (at < 0) {
            grid->hide();
            continue;
        }
        grid->show();
        vcl::set_align(grid, alignments[static_cast<std::size_t>(at)]);
        if (first) {
            first = false;
            SetActiveGrid(grid, 0, 0);
        }
    }
}

void TV_CustFormX::PrepareForm() {}

bool TV_CustFormX::CanShowForm() { return true; }

void TV_CustFormX::StartForm() {
    PrepareForm();
    repaint();
}

void TV_CustFormX::InitForm() {}

// The frame's system menu closes on the platform's close keys, which here
// include Ctrl+W, the list windows' filter key: the frame keeps Ctrl+F4 only.
void TV_CustFormX::keep_window_keys() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->systemMenu()) return;
    for (QAction* a : frame->systemMenu()->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
            a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
}

bool TV_CustFormX::ShowForm(int mode) {
    FormCreated();
    show_mode_ = mode;
    QPointer<TV_CustFormX> self(this);
    bool ok = false;
    try {
        InitForm();
        ok = CanShowForm();
    } catch (...) {
        delete self.data();
        throw;
    }
    if (!ok) {
        delete this;
        return false;
    }
    // Saved layouts are the user's own sizes: they apply to the scaled design.
    scale_to_font();
    try {
        LoadLayouts();
    } catch (...) {
        // The window shows with its designed layout.
    }
    try {
        StartForm();
    } catch (...) {
        delete self.data();
        vcl::Screen::set_cursor(vcl::crDefault);
        throw;
    }
    bool result = true;
    switch (mode) {
        case 0: {
            const bool animate = get_minanimate();
            if (animate) set_minanimate(false);
            set_window_state(vcl::wsMaximized);
            set_form_style(vcl::fsMDIChild);
            set_border_style(vcl::bsSizeable);
            set_position(vcl::poDesigned);
            set_border_icons(vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize);
            show_mdi();
            keep_window_keys();
            if (animate) set_minanimate(true);
            return true;
        }
        case 1:
            set_window_state(vcl::wsNormal);
            set_form_style(vcl::fsNormal);
            set_border_style(vcl::bsDialog);
            set_position(vcl::poScreenCenter);
            set_border_icons(vcl::biSystemMenu);
            result = show_modal() == vcl::mrOk;
            break;
        case 2:
            set_form_style(vcl::fsNormal);
            set_border_style(vcl::bsSingle);
            set_position(vcl::poDesigned);
            set_border_icons(vcl::biSystemMenu | vcl::biMaximize);
            set_window_state(vcl::wsMaximized);
            // A restore from the system menu or a double click on the
            // caption keeps the window maximised.
            set_keep_maximized(true);
            result = show_modal() == vcl::mrOk;
            break;
        case 3: result = show_modal() == vcl::mrOk; break;
        default: break;
    }
    if (self && result) AfterAccept();
    return result;
}

bool TV_CustFormX::CanAccept() { return true; }
bool TV_CustFormX::CanCancel() { return true; }
void TV_CustFormX::AfterAccept() {}
void TV_CustFormX::AfterLoadLayout() {}
void TV_CustFormX::BeforeSaveLayout() {}
void TV_CustFormX::KeyNotHandled(int, unsigned) {}
void TV_CustFormX::ShortcutControl(int, unsigned, QWidget*&) {}

void TV_CustFormX::ShortcutAction(int key, unsigned shift, t_action& action) {
    if (key == 'O' && shift == (ss_ctrl | ss_shift)) {
        action = [this] { show_params(*viewable_params(*GetParams())); };
        return;
    }
    if (show_mode_ != 1 && show_mode_ != 3) return;
    if (key == vcl::VK_RETURN && shift == ss_ctrl) {
        action = [this] {
            vcl::cancel_mode();
            setModalResult(vcl::mrOk);
        };
    } else if (key == vcl::VK_ESCAPE && shift == 0) {
        action = [this] {
            vcl::cancel_mode();
            setModalResult(vcl::mrCancel);
        };
    }
}

// ---- parameters ----

TParam* TV_CustFormX::GetParams() {
    if (!params_) {
        params_ = param_create().release();
        owns_params_ = true;
    }
    return params_;
}

void TV_CustFormX::SetParams(TParam* params) {
    if (params) {
        if (params_ && owns_params_) raise_error("Объект t_param не может быть заменен другим.  ");
        params_ = params;
        owns_params_ = false;
        return;
    }
    TParam* held = params_;
    const bool owned = owns_params_;
    params_ = nullptr;
    owns_params_ = false;
    if (owned) delete held;
}

void TV_CustFormX::RecordToParams(const std::string& prefix, t_param& params, const TMemoRecdX& record) {
    record_toparams(record, params, prefix);
}

// ---- options, messages ----

void TV_CustFormX::SetFreeOnClose(bool on) {
    options_ = on ? (options_ | fo_freeonclose) : (options_ & ~fo_freeonclose);
}

void TV_CustFormX::SetGridLayouts(bool on) {
    options_ = on ? (options_ | fo_gridlayouts) : (options_ & ~fo_gridlayouts);
}

void TV_CustFormX::SetShortcuts(bool on) { options_ = on ? (options_ | fo_shortcuts) : (options_ & ~fo_shortcuts); }

std::intptr_t TV_CustFormX::BroadcastMessage(int msg, std::intptr_t wparam, std::intptr_t lparam, bool to_controls) {
    if (to_controls) {
        // Guarded copies: a control may make or free components while it
        // handles the message.
        std::vector<QPointer<QObject>> list;
        for (QObject* c : components()) list.emplace_back(c);
        for (const QPointer<QObject>& c : list)
            if (c && c->isWidgetType()) vcl::send_message(c, msg, wparam, lparam);
    }
    return vcl::send_message(this, msg, wparam, lparam);
}

void TV_CustFormX::SetActiveGrid(t_grid* grid, int column, int row) {
    if (!grid) return;
    grid->setFocus();
    grid->movecell(column, row);
}

// ---- help ----

void TV_CustFormX::WMHelp() {
    std::string page;
    GetHelpPage(page);
    if (!page.empty()) open_help_path(page);
}

// ---- layouts ----

void TV_CustFormX::LoadLayouts() {
    t_inifile* profile = user_profile();
    if (profile) {
        if (options_ & fo_gridlayouts)
            for (QObject* c : components())
                if (auto* grid = dynamic_cast<t_grid*>(c); grid && !grid->isHidden()) grid->loadlayout(profile);
        std::vector<TPanlX*> panels;
        std::vector<vcl::AlignLayout*> parents;
        for (QObject* c : components()) {
            auto* panel = dynamic_cast<TPanlX*>(c);
            if (!panel || panel->isHidden() || !panel->Resized() || panel->Align() == vcl::alNone) continue;
            panels.push_back(panel);
            vcl::AlignLayout* layout = vcl::align_layout(panel->parentWidget());
            if (layout && std::find(parents.begin(), parents.end(), layout) == parents.end()) parents.push_back(layout);
        }
        for (vcl::AlignLayout* l : parents) l->disable_align();
        struct realign {
            std::vector<vcl::AlignLayout*>& list;
            ~realign() {
                for (vcl::AlignLayout* l : list) l->enable_align();
            }
        } again{parents};
        for (TPanlX* p : panels) p->loadlayout(profile);
    }
    AfterLoadLayout();
}

void TV_CustFormX::SaveLayouts() {
    t_inifile* profile = user_profile();
    if (profile) {
        if (options_ & fo_gridlayouts)
            for (QObject* c : components())
                if (auto* grid = dynamic_cast<t_grid*>(c); grid && !grid->isHidden() && grid->table())
                    grid->savelayout(profile);
        for (QObject* c : components()) {
            auto* panel = dynamic_cast<TPanlX*>(c);
            if (panel && !panel->isHidden() && panel->Resized() && panel->Align() != vcl::alNone) panel->savelayout(profile);
        }
    }
    BeforeSaveLayout();
}

// ---- closing and keys ----

void TV_CustFormX::FormCloseQuery(bool& can_close) {
    try {
        switch (show_mode_) {
            case 0:
            case 2: can_close = CanAccept(); break;
            case 1:
            case 3: can_close = ModalResult() == vcl::mrOk ? CanAccept() : CanCancel(); break;
            default: break;
        }
        if (can_close) SaveLayouts();
    } catch (...) {
        can_close = false;
        close_error_ = std::current_exception();
    }
}

void TV_CustFormX::FormClose(vcl::CloseAction& action) {
    if (options_ & fo_freeonclose) action = vcl::caFree;
}

void TV_CustFormX::closeEvent(QCloseEvent* e) {
    vcl::Form::closeEvent(e);
    // Errors cannot travel through the event delivery: unless a caller
    // collects them, they go to the application's handler.
    if (close_error_ && !keep_close_error_) vcl::handle_exception(take_close_error());
}

void TV_CustFormX::KeyDown(int& key, unsigned shift) {
    vcl::Form::KeyDown(key, shift);
    if (key == 0) return;
    const int pressed = key;
    QPointer<TV_CustFormX> self(this);
    if (options_ & fo_shortcuts) {
        QWidget* control = nullptr;
        t_action action;
        ShortcutControl(pressed, shift, control);
        ShortcutAction(pressed, shift, action);
        if (control && !control->isHidden() && control->isEnabled()) {
            if (has_click_handler(control)) {
                vcl::cancel_mode();
                key = 0;   // used: the focused control never sees it
                click_control(control);
            } else {
                show_info("Действие не определено.");
            }
        } else if (action) {
            vcl::cancel_mode();
            key = 0;
            action();
        } else {
            KeyNotHandled(pressed, shift);
        }
    }
    // The help key works whatever the shortcut option says.
    if (self && pressed == vcl::VK_F1 && shift == 0) WMHelp();
}

}  // namespace tb
