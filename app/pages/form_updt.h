#pragma once
#include <array>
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
// The dialog never writes a record itself.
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
    // The save routine of the active page (a page without one accepts).
    bool CanAccept() override;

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

}  // namespace tb
