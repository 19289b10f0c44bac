#include "journals/expense_window.h"

#include <QFrame>
#include <QMenu>

#include "books/book_data.h"
#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/goods_list.h"
#include "journals/money_docs.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_aggregates.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

const t_moneydef kExpenses{
    .caption = "Расход",
    .help = "nacdouts.html",
    .page = "param outs",
    .status = " Расход с ",
    .new_caption = "Новый расход\t",
    .guid = "outs",
    .type = 2,
    .view_right = 1008,
    .view_text = "Вы не можете просматривать расход.  ",
    .edit_right = 1009,
    .edit_text = "Вы не можете редактировать расход.  ",
    .others_right = 1010,
    .others_text = "Вы не можете редактировать расход других пользователей.  ",
    .see_right = 1011,
    .event_dates = true,
    .user_field = "v_moving_num",
    .own_accounts = {{"v_sklad_outname", "v_cont_out"}},
    .columns = {{"v_moving_num", "Номер", 47},
                {"v_moving_date", "Дата", 113},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_outname", "Источник", 144},
                {"v_sklad_outname", "Счет-источник", 128},
                {"v_cont_inname", "Получатель", 142},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

}  // namespace

TV_NacdOutsN::TV_NacdOutsN(QWidget* owner) : TV_NacdMoneyN(kExpenses, owner) {
    Bevel2 = make<QFrame>(PN_Butn, "Bevel2");
    Bevel2->setFrameShape(QFrame::VLine);
    Bevel2->setFrameShadow(QFrame::Sunken);
    Bevel2->setGeometry(435, 5, 2, 32);
    BT_Detl->setGeometry(441, 5, 32, 32);
    BT_Detl->setToolTip(QStringLiteral("Список товара   <b>F6"));
    BT_Detl->show();
}

TV_NacdOutsN::~TV_NacdOutsN() { goods_.reset(); }

t_custrept::ptr<t_nacdouts> TV_NacdOutsN::CreateData() { return t_custrept::create<t_nacdouts>(table.get()); }

void TV_NacdOutsN::PrintForm(bool to_printer) {
    TParam* p = GetParams();
    // One total per currency: roubles and dollars do not add up.
    p->setvalue("sum_v_moving_sopl",
                keyed_sums_text(grid_sums_by(*mg_main, "v_curr_id", "v_curr_display", "v_moving_sopl")));
    run_report("nacdouts.frf", Caption().toStdString(), p, table.get(), to_printer ? 1 : 0);
}

void TV_NacdOutsN::LoadAttachments() {
    TV_NacdMoneyN::LoadAttachments();
    goods_.reset();
    TMemoRecdX* r = Current();
    if (!r) return;
    auto goods = memo_create(0);
    memo_open(goods.get(),
              "select d.*,t.tovar_name from detailmoving d, tovars t where t.tovar_id=d.tovar_id and d.moving_id=" +
                  whole_number(r->gettextbyname("v_moving_id")),
              false);
    goods_ = std::move(goods);
}

std::string TV_NacdOutsN::PreviewBody(TMemoRecdX& r) {
    std::string text = "<id=1>";
    const int lines = goods_ ? goods_->count() : 0;
    for (int i = 0; i < lines; ++i) {
        TMemoRecdX* g = goods_->get_item(i);
        text += "<img=bullet_01><x=20>" + tag_escape(g->gettextbyname("tovar_name"));
        if (g->isnullbyname("detail_total") || g->getfloatbyname("detail_total") != 1.0)
            text += " (" + tag_escape(g->gettextbyname("detail_total")) + ")";
        text += "  -  <c=#1>" + tag_escape(g->gettextbyname("detail_sum")) + "</c>\r";
    }
    text += "<id=0>";
    if (lines > 0) text += "\r";
    return text + "<b><c=#>Итого: " + shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</c></b>" +
           WriterLine(r);
}

void TV_NacdOutsN::NewRecordDefaults(TParam& p, TMemoRecdX* row) {
    CommonDefaults(p);
    p.setvalue("det_v_moving_iw", "0");
    p.setvalue("det_v_cont_out", user_);
    if (row) {
        p.setvalue("det_v_sklad_out", IsUser(*row, "v_cont_out") ? row->gettextbyname("v_sklad_out") : "null");
        for (const char* f : {"cont_in", "sklad_in", "curr_id"})
            p.setvalue(std::string("det_v_") + f, row->gettextbyname(std::string("v_") + f));
    } else {
        for (const char* f : {"sklad_out", "cont_in", "sklad_in", "curr_id"}) p.setvalue(std::string("det_v_") + f, "null");
    }
}

void TV_NacdOutsN::AppendRecord() {
    TV_NacdMoneyN::AppendRecord();
    if (!PageConfirmed() || app_settings().OpenTovarOnAppend != "1") return;
    BT_DetlClick();
}

void TV_NacdOutsN::ShowDetail() {
    TMemoRecdX* r = Current();
    if (!r) raise_error("Нет выбранного расхода.  ");
    TParam* p = GetParams();
    p->setvalue("updated", "no");
    QPointer<TV_NacdTovrN> list = create_form<TV_NacdTovrN>();
    list->SetParams(p);
    try {
        list->ShowForm(1);
    } catch (...) {
        if (list) delete list.data();
        throw;
    }
    if (list) delete list.data();
    if (p->getvalue("updated") == "no") return;
    const std::string mode = app_settings().CalcOuts;
    const bool recalc = mode == "always" ||
                        (mode == "ask" && ask_question("Список товара изменился. Пересчитать общую сумму расхода?  "));
    if (recalc) {
        RequireBalanceDates(r->gettextbyname("v_moving_date"), "null");
        Recalculate();
    }
    ShowRowAgain();
}

void TV_NacdOutsN::Recalculate() {
    TMemoRecdX* r = Current();
    if (!r) return;
    memo_exec("execute procedure recalc_move(" + whole_number(GetParams()->getvalue("det_v_moving_id")) + ")");
    journal_data().refreshrecord(r);
}

void TV_NacdOutsN::ShowRowAgain() {
    mg_main->invalidatecurrent();
    RowChanged();
}

void TV_NacdOutsN::RecalcDocumentSum() {
    TMemoRecdX* r = Current();
    if (!r) return;
    CheckRights();
    RequireOwnOrOthers(*r);
    // A locked expense keeps its amount.
    RequireBalanceDates(r->gettextbyname("v_moving_date"), "null");
    SetDetailParams();
    if (!memo_exists_keys("detailmoving", {"moving_id", whole_number(GetParams()->getvalue("det_v_moving_id"))})) {
        show_info("По выбранному расходу нет информации о товарах.  \r");
        return;
    }
    confirm_question("Пересчитать общую сумму для выбранного расхода?  \r");
    Recalculate();
    ShowRowAgain();
}

void TV_NacdOutsN::TextEdit1DblClick() {
    const t_textblock* b = TextEdit1->clickedblock();
    if (b && b->id == 1)
        BT_DetlClick();
    else
        DoEdit();
}

void TV_NacdOutsN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_NacdMoneyN::mg_mainPopupMenu(grid, menu);
    const bool has_record = Current() != nullptr;
    popup_.start(menu);
    popup_.add("Список товара\tF6", has_record, this, [this] { BT_DetlClick(); });
    popup_.add("Пересчитать сумму", has_record, this, [this] { RecalcDocumentSum(); });
    popup_.add("-", true, this, nullptr);
}

}  // namespace tb
