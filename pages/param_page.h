#pragma once
#include <QSize>

#include <memory>
#include <string>
#include <vector>

// One page of the record dialog: it makes its controls on its panel, copies
// the values of the dialog's parameter list into them (Load) and, on OK,
// checks them and writes them back into the list (Save). A failed check
// shows a note at the control and ends the OK silently (e_abort), so that
// the dialog stays open.
namespace tb {

class TPanlX;
class TParam;
class TV_FormUpdtN;

class t_parampage {
public:
    explicit t_parampage(TV_FormUpdtN& dialog) : dialog_(dialog) {}
    virtual ~t_parampage() = default;
    t_parampage(const t_parampage&) = delete;
    t_parampage& operator=(const t_parampage&) = delete;

    // The panel's size as designed: the dialog's size for the page.
    virtual QSize DesignSize() const = 0;
    // Makes the page's controls on its panel.
    virtual void CreateControls(TPanlX* panel) = 0;
    // The dialog's caption while the page is shown.
    virtual std::string Caption() = 0;
    virtual void Load() = 0;
    // Pages without a save routine accept at once.
    virtual bool HasSave() const { return true; }
    // True when the values passed (a failed check raises the silent abort).
    virtual bool Save() { return true; }
    // The help page's file name ("bookcurr.html"); empty for none.
    virtual std::string HelpPage() { return {}; }
    // Whether the texts typed on the page are written to the database (and
    // so must be characters it can store); password fields never count.
    // Pages of settings and paths say no.
    virtual bool StoresTexts() const { return true; }

    TV_FormUpdtN& dialog() const { return dialog_; }
    // The dialog's parameter list.
    TParam& params() const;

private:
    TV_FormUpdtN& dialog_;
};

using param_page_factory = std::unique_ptr<t_parampage> (*)(TV_FormUpdtN& dialog);

// One page of the notebook: its name as the notebook spells it, and the
// maker of its routines (null for a page that exists without controls or
// routines).
struct param_page_entry {
    const char* name;
    param_page_factory make;
};

// Every page of the notebook, in order.
const std::vector<param_page_entry>& param_notebook();

// The notebook's page whose name equals the text without regard to case;
// null when there is none.
const param_page_entry* find_param_page(const std::string& name);

}  // namespace tb
