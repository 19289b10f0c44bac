#include "journals/credit_window.h"

#include <QPointer>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/credit_data.h"
#include "shell/app_settings.h"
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

constexpr const char* kView = "Вы не можете просматривать кредиты.  ";
constexpr const char* kEdit = "Вы не можете редактировать кредиты.  ";
constexpr const char* kOthers = "Вы не можете редактировать кредиты других пользователей.  ";

const t_moneydef kCredits{
    .caption = "Кредиты",
    .help = "nacdcred.html",
    .page = "param cred",
    .status = " Кредиты с ",
    .new_caption = "Новый кредит\t",
    .guid = "cred",
    .type = 5,
    .view_right = 1029,
    .view_text = kView,
    .edit_right = 1030,
    .edit_text = kEdit,
    .others_right = 1031,
    .others_text = kOthers,
    .see_right = 1032,
    .event_dates = true,
    .user_field = "v_moving_num",
    .own_accounts = {},
    .columns = {{"v_moving_num", "Номер", 47},
                {"v_moving_date", "Дата выдачи", 113},
                {"v_moving_odate", "Дата погашения", 113},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_outname", "Кредитор", 144},
                {"v_cont_inname", "Получатель", 128},
                {"v_tovar_name", "Цель", 172},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

const t_moneydef kSchedule{
    .caption = "График погашения кредита",
    .help = "nacdcred.html",
    .page = "param crdt",
    .status = "",
    .new_caption = "Новая позиция\t",
    .guid = "crdt",
    .type = 5,
    .view_right = 1029,
    .view_text = kView,
    .edit_right = 1030,
    .edit_text = kEdit,
    .others_right = 1031,
    .others_text = kOthers,
    .see_right = 1032,
    .event_dates = true,
    .user_field = nullptr,
    .own_accounts = {},
    .columns = {{"v_moving_date", "Дата выплаты", 113},
                {"v_moving_odate", "Дата по графику", 113},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_outname", "Плательщик", 144},
                {"v_cont_inname", "Получатель", 128},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

// The schedule area of the credit's preview.
constexpr int kScheduleArea = 1;

// A date of the row in the program's event format.
std::string event_date(const TMemoRecdX& r, const char* column) {
    if (r.isnullbyname(column)) return {};
    return tag_escape(format_datetime(get_param("event_dateformat"), r.getdttmbyname(column)));
}

void format_due_dates(t_grid& grid) {
    if (t_columnitem* c = grid.Columns().findfield("v_moving_odate")) c->setDisplayFormat(get_param("event_dateformat"));
}

}  // namespace

void mark_credit_state(t_cellinfo& c) {
    if (!c.record || !c.field || (c.state & cs_selected) || c.field->name != "v_moving_odate") return;
    switch (c.record->getintbyname("v_credit_state")) {
        case 1: c.color = mark_green; break;
        case 2: c.color = mark_orange; break;
        case 3: c.color = mark_red; break;
        default: break;
    }
}

// ---- the credits ----

TV_NacdCredN::TV_NacdCredN(QWidget* owner) : TV_NacdMoneyN(kCredits, owner) {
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
}

TV_NacdCredN::~TV_NacdCredN() { schedule_.reset(); }

t_custrept::ptr<t_nacdouts> TV_NacdCredN::CreateData() { return t_custrept::create<t_nacdcred>(table.get()); }

void TV_NacdCredN::InitForm() {
    TV_NacdMoneyN::InitForm();
    format_due_dates(*mg_main);
}

void TV_NacdCredN::DataChanged() {
    TV_NacdMoneyN::DataChanged();
    SB_Main->set_text(3, SB_Main->text(3) + QString::fromStdString(" [" + GetParams()->getvalue("show_mode_name") + "]"));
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

std::string TV_NacdCredN::PreviewBody(TMemoRecdX& r) {
    std::string text = "Кредит выдан <c=#1>" + shown(r, "v_cont_inname") + "</c> в размере <b>" +
                       shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</b>\r";
    if (schedule_ && schedule_->count() > 0) {
        text += "<id=1>\r<u>График погашения кредита</u>\r\r";
        for (int i = 0; i < schedule_->count(); ++i) {
            TMemoRecdX& p = *schedule_->get_item(i);
            const bool paid = p.gettextbyname("v_moving_state") == "Y";
            text += std::string("<img=") + (paid ? "mgcheck" : "mgnocheck") + "><x=20>" +
                    event_date(p, "v_moving_odate") + "\t\t" + shown(p, "v_moving_sum") + " " +
                    shown(p, "v_curr_display") +
                    (paid ? "\tОплачено " + event_date(p, "v_moving_date") : std::string()) + "\r";
        }
        text += "<id=0>";
    }
    if (r.gettextbyname("v_moving_state") == "Y") text += "\r<c=#4><b>Кредит погашен.</b></c>\r";
    return text + WriterLine(r);
}

void TV_NacdCredN::NewRecordDefaults(TParam& p, TMemoRecdX* row) {
    CommonDefaults(p);
    p.setvalue("det_v_moving_odate", p.getvalue("det_v_moving_date"));
    p.setvalue("det_v_moving_state", "N");
    p.setvalue("det_v_cont_out", user_);
    if (!row) {
        for (const char* key : {"det_v_sklad_out", "det_v_cont_in", "det_v_sklad_in", "det_v_curr_id", "det_v_tovar_id"})
            p.setvalue(key, "null");
        return;
    }
    p.setvalue("det_v_sklad_out", IsUser(*row, "v_cont_out") ? row->gettextbyname("v_sklad_out") : "null");
    for (const char* f : {"cont_in", "sklad_in", "curr_id", "tovar_id"})
        p.setvalue(std::string("det_v_") + f, row->gettextbyname(std::string("v_") + f));
}

void TV_NacdCredN::ShowDetail() {
    TMemoRecdX* r = Current();
    if (!r) raise_error("Нет выбранного кредита.  ");
    QPointer<TV_NacdCrdtN> schedule = create_form<TV_NacdCrdtN>();
    struct free_window {
        QPointer<TV_NacdCrdtN>& w;
        ~free_window() { delete w.data(); }
    } done{schedule};
    RecordToParams("owner_", *schedule->GetParams(), *r);
    schedule->ShowCredit(1, r->gettextbyname("v_moving_id"));
    if (TMemoRecdX* again = Current()) journal_data().refreshrecord(again);
    mg_main->invalidatecurrent();
    RowChanged();
}

void TV_NacdCredN::mg_mainDrawCell(t_grid& grid) {
    TV_NacdMoneyN::mg_mainDrawCell(grid);
    mark_credit_state(grid.cellinfo);
}

void TV_NacdCredN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_NacdMoneyN::mg_mainPopupMenu(grid, menu);
    popup_.start(menu);
    popup_.add("График погашения\tF6", Current() != nullptr, this, [this] { BT_DetlClick(); });
    popup_.add("-", true, this, nullptr);
}

void TV_NacdCredN::TextEdit1DblClick() {
    const t_textblock* b = TextEdit1->clickedblock();
    if (b && b->id == kScheduleArea)
        BT_DetlClick();
    else
        DoEdit();
}

// ---- the schedule of one credit ----

TV_NacdCrdtN::TV_NacdCrdtN(QWidget* owner) : TV_NacdMoneyN(kSchedule, owner) {
    resize(840, 498);
    // The schedule lists every payment of its credit: no period.
    ma_main->atoms().clear();
    BT_Detl->hide();
}

bool TV_NacdCrdtN::ShowCredit(int mode, const std::string& credit_id) {
    credit_id_ = credit_id;
    return ShowForm(mode);
}

t_custrept::ptr<t_nacdouts> TV_NacdCrdtN::CreateData() {
    return t_custrept::create<t_nacdcrdt>(table.get(), credit_id_);
}

void TV_NacdCrdtN::InitForm() {
    TV_NacdMoneyN::InitForm();
    format_due_dates(*mg_main);
}

void TV_NacdCrdtN::DataChanged() { TV_CustNacdN::DataChanged(); }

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

std::string TV_NacdCrdtN::PreviewBody(TMemoRecdX& r) {
    std::string text;
    if (r.gettextbyname("v_moving_state") != "Y")
        text = "Оплата по графику " + event_date(r, "v_moving_odate") + " на сумму <b>" + shown(r, "v_moving_sum") +
               " " + shown(r, "v_curr_display") + "</b>";
    else
        text = "От <c=#1>" + shown(r, "v_cont_outname") + "</c> на счет <c=#1>" + shown(r, "v_sklad_inname") +
               "</c> получено <b>" + shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</b>";
    if (app_settings().ShowWriter == "1") text += "\r\r\r\r\r<s=6>Создано: " + shown(r, "v_writer_name");
    return text;
}

void TV_NacdCrdtN::NewRecordDefaults(TParam& p, TMemoRecdX*) {
    CommonDefaults(p);
    p.setvalue("det_v_moving_odate", p.getvalue("det_v_moving_date"));
    p.setvalue("det_v_moving_state", "N");
    const auto* d = dynamic_cast<const t_nacdcrdt*>(data.get());
    const TMemoRecdX* credit = d ? d->creditrecord() : nullptr;
    if (!credit) raise_error(credit_missing_text);
    auto of = [credit](const char* column) { return credit->isnullbyname(column) ? "null" : credit->gettextbyname(column); };
    const std::pair<const char*, const char*> from_credit[] = {
        {"det_v_moving_num", "moving_num"}, {"det_v_cont_in", "cont_out"}, {"det_v_sklad_in", "sklad_out"},
        {"det_v_curr_id", "curr_id"},       {"det_v_moving_iw", "moving_id"}, {"det_v_sklad_out", "sklad_in"},
        {"det_v_cont_out", "cont_in"}};
    for (const auto& [key, column] : from_credit) p.setvalue(key, of(column));
}

void TV_NacdCrdtN::mg_mainDrawCell(t_grid& grid) {
    TV_NacdMoneyN::mg_mainDrawCell(grid);
    mark_credit_state(grid.cellinfo);
}

}  // namespace tb
