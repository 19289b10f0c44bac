#include "reports/report_window.h"

#include <QFont>

#include <algorithm>

#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "ui/controls/simple_controls.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/screen.h"

namespace tb {

namespace report_ui {

bool plain_cell(const t_cellinfo& cell) {
    return cell.record && cell.field && (cell.state & (cs_selected | cs_focused | cs_fixed | cs_marker)) == 0;
}

std::string cell_field(const t_cellinfo& cell) { return cell.field ? cell.field->name : std::string(); }

bool colour_own_accounts() { return app_settings().SelectSelfSklads == "1"; }

void date_columns(t_grid& grid, std::initializer_list<const char*> fields) {
    const std::string format = get_param("event_dateformat");
    for (int i = 0; i < grid.Columns().count(); ++i) {
        t_columnitem* item = grid.Columns().getitem(i);
        for (const char* f : fields)
            if (item->FieldName() == f) item->setDisplayFormat(format);
    }
}

void user_grid(t_grid& grid) {
    const t_registry& settings = app_settings();
    if (settings.RecordStatus == "1") grid.setviewstyle(vsStandart);
    if (!settings.FontGridName.empty() && settings.FontGridSize > 0) {
        QFont font(QString::fromStdString(settings.FontGridName));
        font.setPointSize(settings.FontGridSize);
        grid.setFont(font);
    }
}

void set_status(TV_CustDataM& window, const std::string& text) {
    window.SB_Main->set_text(3, QString::fromStdString(text));
}

double shown_sum(const t_grid& grid, const std::string& field, const std::function<bool(const TMemoRecdX&)>& test) {
    double sum = 0;
    for (int i = 0; i < grid.rowcount(); ++i) {
        const TMemoRecdX* r = grid.getrecord(i);
        if (test && !test(*r)) continue;
        const int f = r->fieldindex(field);
        if (f >= 0 && !r->isnull(f)) sum += r->getfloat(f);
    }
    return sum;
}

std::string month_start(int months_back) {
    int y, m, d;
    decode_date(today(), y, m, d);
    m -= months_back;
    while (m < 1) {
        m += 12;
        --y;
    }
    return date_to_str(encode_date(y, m, 1));
}

std::string year_start(int years_back) {
    int y, m, d;
    decode_date(today(), y, m, d);
    return date_to_str(encode_date(y - years_back, 1, 1));
}

void print_template(TV_CustBazaMemoX& window, const std::string& file, bool to_printer) {
    const std::string title = window.Caption().toStdString();
    window.GetParams()->setvalue("title", title);
    run_report(file, title, window.GetParams(), window.table.get(), to_printer ? 1 : 0);
}

}  // namespace report_ui

// ---- report windows ----

TV_ReptCustN::TV_ReptCustN(QWidget* owner) : TV_CustBazaMemoX(owner) {
    mg_main->setviewstyle(vsNone);
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
}

void TV_ReptCustN::GetHelpPage(std::string& page) {
    if (help_) page = GetHelpPath("reports.html");
}

void TV_ReptCustN::PrintForm(bool to_printer) {
    if (template_.empty()) {
        TV_CustBazaMemoX::PrintForm(to_printer);
        return;
    }
    report_ui::print_template(*this, template_, to_printer);
}

void TV_ReptCustN::InitForm() {
    TV_CustBazaMemoX::InitForm();
    RequireRight(right_, refusal_);
    if (check_base_) GetBaseCurrency(true, base_currency_);
    user_id_ = get_peopleid();
    InitReport();
    setCaption(title_);
    report_ui::user_grid(*mg_main);
}

t_atom* TV_ReptCustN::add_atom(const char* field, const char* caption, t_atomkind kind, t_calctype calc) {
    t_atom* a = ma_main->atoms().add();
    a->setFieldName(field);
    a->setCaption(caption);
    a->setKind(kind);
    a->setCalcType(calc);
    return a;
}

QString TV_ReptCustN::period_caption(const QString& prefix) {
    return prefix + QStringLiteral(" с ") + QString::fromStdString(GetParams()->getvalue("date_1")) +
           QStringLiteral(" по ") + QString::fromStdString(GetParams()->getvalue("date_2"));
}

t_columnitem* TV_ReptCustN::column(const char* field, const char* caption, int width, t_alignment align) {
    return mg_main->Columns().add(field, caption, width, align);
}

bool TV_ReptCustN::own_row(const TMemoRecdX& row, const char* field) const {
    return row.gettextbyname(field) == user_id_;
}

// ---- detail windows ----

TV_ReptDetlN::TV_ReptDetlN(QWidget* owner, QSize designed) : TV_CustBazaMemoX(owner) {
    resize(designed);
    mg_main->setviewstyle(vsNone);
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoCanNote));
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
    BT_Detl->hide();
}

TV_ReptDetlN::~TV_ReptDetlN() { DropTable(); }

void TV_ReptDetlN::HandTable(TMemoTableX* details) {
    DropTable();
    table.reset(details);
}

void TV_ReptDetlN::DropTable() {
    if (!table) return;
    release_grids();
    (void)table.release();
}

void TV_ReptDetlN::InitForm() {
    TV_CustBazaMemoX::InitForm();
    report_ui::date_columns(*mg_main, {"v_moving_date"});
    SetFreeOnClose(true);
    const QRect screen = vcl::Screen::work_area();
    if (!screen.isEmpty()) resize(std::min(width(), screen.width()), std::min(height(), screen.height()));
    setCaption(DetailCaption());
    report_ui::user_grid(*mg_main);
}

void TV_ReptDetlN::PrintForm(bool to_printer) { report_ui::print_template(*this, template_, to_printer); }

t_columnitem* TV_ReptDetlN::column(const char* field, const char* caption, int width, t_alignment align) {
    return mg_main->Columns().add(field, caption, width, align);
}

QString TV_ReptDetlN::detail_names() {
    const TParam& p = *GetParams();
    return QString::fromStdString(p.getvalue("det_v_cont_name") + "\\" + p.getvalue("det_v_sklad_name") + "\\" +
                                  p.getvalue("det_v_curr_sign"));
}

}  // namespace tb
