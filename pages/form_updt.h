#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/windows/cust_modl.h"

class QFrame;
class QLineEdit;
class QStackedWidget;

// The record dialog: the one modal dialog through which records are added
// and changed and the shell asks for settings, passwords, dates and service
// choices. A caller fills a parameter list ("det_" + column, "mode"
// "append" or "update", the page's own keys), calls ShowParamPage with it
// and a page name, and on true finds the checked values in the same list.
// The dialog never writes a record itself: a caller that writes hands its
// write to ShowParamPage, which runs it while the page is still open.
namespace tb {

namespace vcl {
class ImageList;
}

class TButtonX;
class TMemoTableX;
class TPMenuM;
class TPanlX;
class t_parampage;

class TV_FormUpdtN : public TV_CustModlX {
public:
    explicit TV_FormUpdtN(QWidget* owner = nullptr);
    ~TV_FormUpdtN() override;

    // The active page's help page, as a full path; empty for none.
    void GetHelpPage(std::string& page) override;
    // The fields' common checks (see CheckPageInput), the save routine of
    // the active page (a page without one accepts), then Write.
    bool CanAccept() override;

    // The caller's write of the checked values (empty: none). An error it
    // raises is shown and the dialog stays open with everything typed.
    std::function<void()> Write;

    // Makes the named page (any case) the active one and loads it: raises
    // "Неверно задана страница параметров "<name>"" for a name the notebook
    // lacks and "Cтраница параметров "<name>" не обработана.  " for a page
    // without routines.
    void SetupParamPage(const std::string& page);

    // The active page's name as the notebook spells it.
    std::string CurrentPage;

    QStackedWidget* NB_Main = nullptr;
    QFrame* BV_Butn = nullptr;
    TPanlX* pn_butn = nullptr;
    TButtonX* Button1 = nullptr;   // "Да", OK
    TButtonX* Button2 = nullptr;   // "Отмена", Cancel

    // The active page's panel ("pn_parm" + code) and routines; null before
    // SetupParamPage.
    TPanlX* PagePanel() const { return panel_; }
    t_parampage* Page() const { return page_.get(); }

    // The dialog's private tables for the pages' lists (0 to 24), made on
    // first use and freed with the dialog.
    static constexpr int table_count = 25;
    TMemoTableX& Table(int index);

    // The edits of the active page that the calculator menu works on.
    QLineEdit* AmountEdit = nullptr;
    QLineEdit* RateEdit = nullptr;
    QLineEdit* ReceivedEdit = nullptr;
    // The calculator menu (owner-drawn, image 0 "micalc2" for every item).
    TPMenuM* CalcMenu() const { return PMenuM1; }

private:
    void apply_frame_changes(bool before_load);

    TPanlX* panel_ = nullptr;
    std::unique_ptr<t_parampage> page_;
    std::array<std::unique_ptr<TMemoTableX>, table_count> tables_;
    std::unique_ptr<vcl::ImageList> ImageList1;
    TPMenuM* PMenuM1 = nullptr;
};

// Shows the page of that name over the list (null: the dialog's own empty
// list) as a modal dialog centred on the screen, and frees the dialog, also
// when an error passes. True when it was closed with OK and the page's save
// routine passed.
bool ShowParamPage(TParam* params, const std::string& page);
// The same for a caller that writes what the page returns: the write runs
// on OK after the page's save routine, while the page is still open. When
// it fails (the engine refuses the record, another user changed it, the
// connection is lost) the error is shown and the page stays open with what
// was typed, to be corrected and saved again or cancelled. True when the
// write went through.
bool ShowParamPage(TParam* params, const std::string& page, const std::function<void()>& write);

// The checks every record page gets before its own: a text field holding a
// character the database cannot store, a whole-number edit holding no such
// number and a date field whose day the calendar lacks are refused with a
// note at the
// field (the silent abort). Text fields of pages whose texts never reach
// the database are left out of the first.
void CheckPageInput(QWidget* panel, bool texts);

}  // namespace tb
