#pragma once
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "ui/grid/memo_grid.h"
#include "ui/windows/cust_baza_memo.h"
#include "ui/windows/form_manager.h"

// The report windows: read-only list windows over one in-memory table. The
// base asks the window's right, checks the base currency, keeps the user's
// id, lets the window set its defaults, lists and data class, and applies
// the user's grid settings; it answers the help page and prints the
// window's template. The detail windows show a table they are handed and
// never free it.
namespace tb {

// Shared pieces of both kinds of window.
namespace report_ui {

// A cell drawn in the plain state (no selection, focus or fixed cell) of a
// data row.
bool plain_cell(const t_cellinfo& cell);
// The name of the cell's field; empty without one.
std::string cell_field(const t_cellinfo& cell);
// The user's setting SelectSelfSklads is "1".
bool colour_own_accounts();
// The columns of the fields take the display format "event_dateformat".
void date_columns(t_grid& grid, std::initializer_list<const char*> fields);
// RecordStatus "1" shows the marker column; the grid font of FontGrid.
void user_grid(t_grid& grid);
// Writes the text into the fourth panel of the window's status bar.
void set_status(TV_CustDataM& window, const std::string& text);
// The sum of a field over the rows the grid shows (null counts as 0).
double shown_sum(const t_grid& grid, const std::string& field,
                 const std::function<bool(const TMemoRecdX&)>& test = {});
// The first day of the computer's current month (months_back earlier) and
// 1 January of its current year (years_back earlier), as date texts.
std::string month_start(int months_back = 0);
std::string year_start(int years_back = 0);
// The template printed by the preview (0) or print (1) button.
void print_template(TV_CustBazaMemoX& window, const std::string& file, bool to_printer);

// The view of a filter atom that the value-list fillers of the shell work on.
struct atom_filler {
    struct default_ref {
        t_atom* atom;
        default_ref& operator=(const std::string& v) {
            atom->setValueDef(v);
            return *this;
        }
    };
    explicit atom_filler(t_atom* a) : ValueDef{a}, atom(a) {}
    void addchoice(const std::string& nick, const std::string& key) { atom->addchoice(nick, key); }
    default_ref ValueDef;
    t_atom* atom;
};

}  // namespace report_ui

class TV_ReptCustN : public TV_CustBazaMemoX {
public:
    explicit TV_ReptCustN(QWidget* owner = nullptr);

    void GetHelpPage(std::string& page) override;
    void PrintForm(bool to_printer) override;
    void InitForm() override;

    // The logged-in user's contact id kept when the window opened.
    const std::string& UserId() const { return user_id_; }
    // The base currency's id found when the window opened ("null" for the
    // windows that do not check it).
    const std::string& BaseCurrency() const { return base_currency_; }

protected:
    // Fixed by each window's constructor.
    int right_ = 0;
    std::string refusal_ = "Вы не можете просматривать этот отчет.  ";
    bool check_base_ = true;
    bool help_ = true;
    std::string template_;
    QString title_;

    // The window's own steps of the opening: date formats, defaults of the
    // atoms, value lists, the report table and the data class.
    virtual void InitReport() = 0;
    // The grid's cell event.
    virtual void mg_mainDrawCell(t_grid&) {}

    t_atom* add_atom(const char* field, const char* caption, t_atomkind kind, t_calctype calc);
    // prefix + " с " + date_1 + " по " + date_2.
    QString period_caption(const QString& prefix);
    // A grid column.
    t_columnitem* column(const char* field, const char* caption, int width, t_alignment align = caLeft);
    // The user's cell is the row's owner.
    bool own_row(const TMemoRecdX& row, const char* field) const;

    // The drill-down: "Нет данных.  " without a current row; else the
    // table built for the current row is shown in the detail window
    // (modal) with a copy of this window's parameters, and freed after it.
    template <class D>
    void open_detail(QPointer<D>& window, const std::function<void(TMemoTableX&, TMemoRecdX&)>& build) {
        TMemoRecdX* row = MainGrid() && MainGrid()->rowcount() > 0 ? MainGrid()->currecord() : nullptr;
        if (!row) raise_error("Нет данных.  ");
        std::unique_ptr<TMemoTableX> details = memo_create(0);
        build(*details, *row);
        if (!open_form(window)) return;
        window->GetParams()->assign(*GetParams());
        window->HandTable(details.get());
        QPointer<D> shown = window;
        try {
            shown->ShowForm(1);
        } catch (...) {
            if (shown) shown->DropTable();
            throw;
        }
        // The closed window frees itself; not waiting for the event loop
        // lets the next drill-down make a fresh one.
        if (shown) {
            shown->DropTable();
            if (!shown->isVisible()) delete shown.data();
        }
    }

private:
    std::string user_id_;
    std::string base_currency_ = "null";
};

class TV_ReptDetlN : public TV_CustBazaMemoX {
public:
    TV_ReptDetlN(QWidget* owner, QSize designed);
    ~TV_ReptDetlN() override;

    void InitForm() override;
    void PrintForm(bool to_printer) override;

    // The table to show (not owned) and letting go of it.
    void HandTable(TMemoTableX* details);
    void DropTable();

protected:
    std::string template_;
    virtual QString DetailCaption() = 0;
    virtual void mg_mainDrawCell(t_grid&) {}
    t_columnitem* column(const char* field, const char* caption, int width, t_alignment align = caLeft);
    // The values of the detail parameters joined by "\".
    QString detail_names();
};

}  // namespace tb
