#include "journals/credit_window.h"

#include <QMenu>
#include <QPointer>

#include "app/shell/rights.h"
#include "app/shell/server_calls.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/db/sql_builder.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/credit_data.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/windows/memo_atom.h"

namespace tb {

namespace {

const money_rights kRights{1029,
                           1030,
                           1031,
                           1032,
                           "Вы не можете просматривать кредиты.  ",
                           "Вы не можете редактировать кредиты.  ",
                           "Вы не можете редактировать кредиты других пользователей.  "};

// The schedule area of the credit's preview.
constexpr int kScheduleArea = 1;

// A date of the row in the program's event format.
std::string event_date(const TMemoRecdX& r, const char* column) {
    if (r.isnullbyname(column)) return {};
    return tag_escape(format_datetime(get_param("event_dateformat"), r.getdttmbyname(column)));
}

}  // namespace

void mark_credit_state(t_cellinfo& c) {
    if (!c.record || !c.field || (c.state & cs_selected)) return;
    if (c.field->name == "v_moving_fix" && c.text == "Y") c.color = mark_green;
    if (c.field->name != "v_moving_odate") return;
    switch (c.record->getintbyname("v_credit_state")) {
        case 1: c.color = mark_green; break;
        case 2: c.color = mark_orange; break;
        case 3: c.color = mark_red; break;
        default: break;
    }
}

// ---- the credits ----

TV_NacdCredN::TV_NacdCredN(QWidget* owner) : TV_NacdMoneyN(owner, kRights) {
    setObjectName(QStringLiteral("V_NacdCredN"));
    add_columns("cred", {{"v_moving_num", "Номер", 47, caRight},
                         {"v_moving_date", "Дата выдачи", 113},
                         {"v_moving_odate", "Дата погашения", 113},
                         {"v_blob_count", "Вл.", 20, caLeft, false},
                         {"v_cont_outname", "Кредитор", 144},
                         {"v_cont_inname", "Получатель", 128},
                         {"v_tovar_name", "Цель", 172},
                         {"v_moving_sopl", "Сумма", 58, caRight},
                         {"v_curr_display", "Валюта", 45},
                         {"v_moving_comment", "Примечание", 237},
                         {"v_moving_fix", "Активно", 18, caCenter}});
    add_period_atoms();
    t_atom* show = ma_main->atoms().add();
    show->setFieldName("show_mode");
    show->setCaption("Показывать");
    show->setKind(akComb);
    show->setCalcType(ctBath);
    show->setValueDef("0");
    for (const auto& [text, key] : {std::pair{"Все", "0"}, {"Погашенные", "1"}, {"Срок погашения", "2"},
                                    {"Просроченные", "3"}, {"Непогашенные", "4"}})
        show->addchoice(text, key);
    BT_Detl->show();
    BT_Detl->setToolTip(QStringLiteral("График погашения  <b>F6"));
    TextEdit1->OnDblClick = [this](t_textcontrol&) { TextEdit1DblClick(); };
}

TV_NacdCredN::~TV_NacdCredN() { schedule_.reset(); }

void TV_NacdCredN::GetHelpPage(std::string& page) { page = GetHelpPath("nacdcred.html"); }

void TV_NacdCredN::InitForm() {
    TV_NacdMoneyN::InitForm();
    open_journal({"v_moving_date", "v_moving_odate"}, "Кредиты");
    data = t_custrept::create<t_nacdcred>(table.get());
    AddDropTarget(TextEdit1);
}

void TV_NacdCredN::DataChanged() {
    TV_NacdMoneyN::DataChanged();
    period_status(" Кредиты с ", " [" + GetParams()->getvalue("show_mode_name") + "]");
}

void TV_NacdCredN::LoadAttachments() {
    TV_NacdMoneyN::LoadAttachments();
    schedule_.reset();
    const TMemoRecdX* r = Current();
    if (!r) return;
    schedule_ = memo_create(0);
    memo_open(schedule_.get(),
              "select v.* from v_moving v where v.v_moving_type=5 and v.v_moving_iw=" +
                  whole_number(r->gettextbyname("v_moving_id")) + " order by v.v_moving_date",
              false);
}

std::string TV_NacdCredN::PreviewText(const TMemoRecdX* r, const TMemoTableX* schedule) {
    if (!r) return "нет содержания";
    std::string text = comment_head(*r) + "Кредит выдан <c=#1>" + preview_value(*r, "v_cont_inname") +
                       "</c> в размере <b>" + preview_value(*r, "v_moving_sum") + " " +
                       preview_value(*r, "v_curr_display") + "</b>\r";
    if (schedule && schedule->count() > 0) {
        text += "<id=1>\r<u>График погашения кредита</u>\r\r";
        for (int i = 0; i < schedule->count(); ++i) {
            const TMemoRecdX& p = *schedule->get_item(i);
            const bool paid = p.gettextbyname("v_moving_state") == "Y";
            text += std::string("<img=") + (paid ? "mgcheck" : "mgnocheck") + "><x=20>" +
                    event_date(p, "v_moving_odate") + "\t\t" + preview_value(p, "v_moving_sum") + " " +
                    preview_value(p, "v_curr_display") +
                    (paid ? "\tОплачено " + event_date(p, "v_moving_date") : std::string()) + "\r";
        }
        text += "<id=0>";
    }
    if (r->gettextbyname("v_moving_state") == "Y") text += "\r<c=#4><b>Кредит погашен.</b></c>\r";
    return text + writer_line(*r, "\r\r\r\r");
}

void TV_NacdCredN::RowChanged() {
    TV_NacdMoneyN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TextEdit1->addtagtext(PreviewText(Current(), schedule_.get()));
}

void TV_NacdCredN::GetNewCaption(std::string& caption) { caption = "Новый кредит\t"; }

void TV_NacdCredN::GetRecordName(std::string& name) {
    name = Current() ? Current()->gettextbyname("v_moving_sum") : std::string();
}

void TV_NacdCredN::AppendRecord() {
    RequireRight(rights_.edit, rights_.edit_text);
    const std::string me = user();
    const std::string now = GetServerNow();
    put({{"det_v_moving_id", "null"}, {"det_v_moving_type", "5"},
         {"det_v_moving_num", memo_value("select max(moving_num)+1 from moving where moving_type=5")},
         {"det_v_moving_date", now}, {"det_v_moving_dopl", "0"}, {"det_v_moving_odate", now},
         {"det_v_moving_sum", "0.00"}, {"det_v_moving_discount", "0"}, {"det_v_moving_comment", ""},
         {"det_v_moving_docum", ""}, {"det_v_moving_fix", "Y"}, {"det_v_moving_flag", "N"},
         {"det_v_moving_state", "N"}, {"det_v_cont_writer", me}, {"det_v_cont_out", me}});
    if (const TMemoRecdX* r = Current())
        put({{"det_v_sklad_out", own(*r, "v_cont_out", "v_sklad_out")}, {"det_v_cont_in", r->gettextbyname("v_cont_in")},
             {"det_v_sklad_in", r->gettextbyname("v_sklad_in")}, {"det_v_curr_id", r->gettextbyname("v_curr_id")},
             {"det_v_tovar_id", r->gettextbyname("v_tovar_id")}});
    else
        put({{"det_v_sklad_out", "null"}, {"det_v_cont_in", "null"}, {"det_v_sklad_in", "null"},
             {"det_v_curr_id", "null"}, {"det_v_tovar_id", "null"}});
    append_with("param cred");
}

void TV_NacdCredN::EditRecord() { edit_with("param cred"); }

void TV_NacdCredN::DeleteRecord() {
    if (!Current()) return;
    require_edit();
    TV_NacdMoneyN::DeleteRecord();
}

void TV_NacdCredN::ShowDetail() {
    TMemoRecdX* r = Current();
    if (!r) raise_error("Нет выбранного кредита.  ");
    QPointer<TV_NacdCrdtN> schedule = create_form<TV_NacdCrdtN>();
    RecordToParams("owner_", *schedule->GetParams(), *r);
    struct free_window {
        QPointer<TV_NacdCrdtN>& w;
        ~free_window() { delete w.data(); }
    } done{schedule};
    schedule->ShowCredit(1, r->gettextbyname("v_moving_id"));
    if (TMemoRecdX* again = Current()) journal_data().refreshrecord(again);
    mg_main->invalidatecurrent();
    RowChanged();
}

void TV_NacdCredN::mg_mainDrawCell(t_grid& grid) {
    draw_money_cell(grid, true);
    mark_credit_state(grid.cellinfo);
}

void TV_NacdCredN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_NacdMoneyN::mg_mainPopupMenu(grid, menu);
    QAction* top = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    auto* item = new QAction(QStringLiteral("График погашения\tF6"), menu);
    item->setEnabled(Current() != nullptr);
    QObject::connect(item, &QAction::triggered, this, [this] { vcl::guarded([this] { BT_DetlClick(); }); });
    auto* line = new QAction(menu);
    line->setSeparator(true);
    menu->insertAction(top, item);
    menu->insertAction(top, line);
}

void TV_NacdCredN::TextEdit1DblClick() {
    const t_textblock* b = TextEdit1->clickedblock();
    if (b && b->id == kScheduleArea)
        BT_DetlClick();
    else
        DoEdit();
}

// ---- the schedule of one credit ----

TV_NacdCrdtN::TV_NacdCrdtN(QWidget* owner) : TV_NacdMoneyN(owner, kRights) {
    setObjectName(QStringLiteral("V_NacdCrdtN"));
    resize(840, 498);
    remember_date_ = false;
    add_columns("crdt", {{"v_moving_date", "Дата выплаты", 113},
                         {"v_moving_odate", "Дата по графику", 113},
                         {"v_blob_count", "Вл.", 20, caLeft, false},
                         {"v_cont_outname", "Плательщик", 144},
                         {"v_cont_inname", "Получатель", 128},
                         {"v_moving_sopl", "Сумма", 58, caRight},
                         {"v_curr_display", "Валюта", 45},
                         {"v_moving_comment", "Примечание", 237},
                         {"v_moving_fix", "Активно", 18, caCenter}});
    BT_Detl->hide();
    TextEdit1->OnDblClick = [this](t_textcontrol&) { DoEdit(); };
}

void TV_NacdCrdtN::GetHelpPage(std::string& page) { page = GetHelpPath("nacdcred.html"); }

bool TV_NacdCrdtN::ShowCredit(int mode, const std::string& credit_id) {
    credit_id_ = credit_id;
    return ShowForm(mode);
}

void TV_NacdCrdtN::InitForm() {
    TV_NacdMoneyN::InitForm();
    open_journal({"v_moving_date", "v_moving_odate"}, "График погашения кредита");
    data = t_custrept::create<t_nacdcrdt>(table.get(), credit_id_);
    AddDropTarget(TextEdit1);
}

void TV_NacdCrdtN::PrintForm(bool to_printer) {
    // The totals of the printed schedule: every payment and the paid ones.
    double plan = 0, paid = 0;
    for (int i = 0; i < table->count(); ++i) {
        const TMemoRecdX* r = table->get_item(i);
        const double sum = r->isnullbyname("v_moving_sum") ? 0 : r->getfloatbyname("v_moving_sum");
        plan += sum;
        if (r->gettextbyname("v_moving_state") == "Y") paid += sum;
    }
    GetParams()->setfloat("crdt_plan_sum", plan);
    GetParams()->setfloat("crdt_paid_sum", paid);
    run_report("nacdcrdt.frf", Caption().toStdString(), GetParams(), table.get(), to_printer ? 1 : 0);
}

std::string TV_NacdCrdtN::PreviewText(const TMemoRecdX* r) {
    if (!r) return "нет содержания";
    std::string text = comment_head(*r);
    if (r->gettextbyname("v_moving_state") != "Y")
        text += "Оплата по графику " + event_date(*r, "v_moving_odate") + " на сумму <b>" +
                preview_value(*r, "v_moving_sum") + " " + preview_value(*r, "v_curr_display") + "</b>";
    else
        text += "От <c=#1>" + preview_value(*r, "v_cont_outname") + "</c> на счет <c=#1>" +
                preview_value(*r, "v_sklad_inname") + "</c> получено <b>" + preview_value(*r, "v_moving_sum") + " " +
                preview_value(*r, "v_curr_display") + "</b>";
    return text + writer_line(*r, "\r\r\r\r\r");
}

void TV_NacdCrdtN::RowChanged() {
    TV_NacdMoneyN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TextEdit1->addtagtext(PreviewText(Current()));
}

void TV_NacdCrdtN::GetNewCaption(std::string& caption) { caption = "Новая позиция\t"; }

void TV_NacdCrdtN::GetRecordName(std::string& name) {
    name = Current() ? Current()->gettextbyname("v_moving_sum") : std::string();
}

void TV_NacdCrdtN::AppendRecord() {
    RequireRight(rights_.edit, rights_.edit_text);
    const std::string me = user();
    const std::string now = GetServerNow();
    put({{"det_v_moving_id", "null"}, {"det_v_moving_type", "5"}, {"det_v_moving_date", now},
         {"det_v_moving_dopl", "0"}, {"det_v_moving_odate", now}, {"det_v_moving_sum", "0.00"},
         {"det_v_moving_discount", "0"}, {"det_v_moving_comment", ""}, {"det_v_moving_docum", ""},
         {"det_v_moving_fix", "Y"}, {"det_v_moving_flag", "N"}, {"det_v_moving_state", "N"},
         {"det_v_cont_writer", me}});
    const auto* d = dynamic_cast<const t_nacdcrdt*>(data.get());
    const TMemoRecdX* credit = d ? d->creditrecord() : nullptr;
    if (!credit) raise_error(credit_missing_text);
    auto of = [credit](const char* column) { return credit->isnullbyname(column) ? "null" : credit->gettextbyname(column); };
    put({{"det_v_moving_num", of("moving_num")}, {"det_v_cont_in", of("cont_out")},
         {"det_v_sklad_in", of("sklad_out")}, {"det_v_curr_id", of("curr_id")},
         {"det_v_moving_iw", of("moving_id")}, {"det_v_sklad_out", of("sklad_in")},
         {"det_v_cont_out", of("cont_in")}});
    append_with("param crdt");
}

void TV_NacdCrdtN::EditRecord() { edit_with("param crdt"); }

void TV_NacdCrdtN::DeleteRecord() {
    if (!Current()) return;
    require_edit();
    TV_NacdMoneyN::DeleteRecord();
}

void TV_NacdCrdtN::mg_mainDrawCell(t_grid& grid) {
    draw_money_cell(grid, false);
    mark_credit_state(grid.cellinfo);
}

}  // namespace tb
