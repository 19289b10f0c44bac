#include "reports/totl_rems.h"

#include <cstdint>
#include <unordered_map>

#include "core/base/text_utils.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "reports/report_frame.h"
#include "shell/server_calls.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"

namespace tb {

// ---- data ----

// The movements are read first: when Esc ends their reading the report
// keeps the balances it showed.
void t_totlrems::load() {
    const std::string me = report_me(), d2 = report_date(*params, "date_2");
    if (!read_work(movements_select() + "  and m.moving_date<'" + d2 + "'+1" + "  and (m.cont_writer=" + me +
                   kind_terms({1, 2, 3, 4, 5}, "m.") + ")"))
        return;
    me_ = me;
    d2_ = d2;
    const std::string kept = table->getorder();
    memo_open(table,
              frame_select(me_,
                           ",0.00           as v_remain       ,0.00           as v_total_in     "
                           ",0.00           as v_total_out    ,0.00           as v_total_remain ",
                           " ,cast(null as date) as v_remain_date"),
              false);
    f_remain_date_ = need_field(*table, "v_remain_date");
    f_remain_ = need_field(*table, "v_remain");
    f_total_in_ = need_field(*table, "v_total_in");
    f_sklad_id_ = need_field(*table, "v_sklad_id");
    f_total_out_ = need_field(*table, "v_total_out");
    f_curr_id_ = need_field(*table, "v_curr_id");
    f_total_remain_ = need_field(*table, "v_total_remain");
    addbalances();
    addmovements();
    drop_unmarked(*table);
    calctotals();
    sort_kept(*table, kept, "v_cont_name,v_sklad_name,v_curr_display");
}

void t_totlrems::addbalances() {
    auto balances = memo_create(0);
    memo_open(balances.get(),
              "select moving_date,sklad_in,moving_sopl,curr_id from moving where moving_type=20 and "
              "moving_fix='Y'   and (cont_writer=" +
                  me_ + single_kind_term(20, "") + ")" + "  and moving_date<='" + d2_ + "'",
              false);
    balances->sortby("sklad_in,curr_id,moving_date-");
    table->sortby("v_sklad_id,v_curr_id");
    balances->setorder("sklad_in,curr_id");
    const int f_date = need_field(*balances, "moving_date"), f_sopl = need_field(*balances, "moving_sopl");
    keyed_merge(*table, *balances, [&](TMemoRecdX& row, TMemoRecdX& balance) {
        if (!row.marked) {
            row.copyvalue(f_remain_date_, balance, f_date);
            row.copyvalue(f_remain_, balance, f_sopl);
            row.copyvalue(f_total_in_, balance, f_sopl);
            row.marked = true;
        }
        return merge_step::both;
    });
}

void t_totlrems::addmovements() {
    fill_movement_names(*work_);
    take_statement(*table, *work_);
    // The report's rows by account and currency; one pass over the movements
    // adds each to the row it came into and to the row it went out of.
    auto key = [](std::int32_t account, std::int32_t currency) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(account)) << 32 |
               static_cast<std::uint32_t>(currency);
    };
    std::unordered_map<std::uint64_t, TMemoRecdX*> rows;
    for (int i = 0; i < table->count(); ++i)
        if (TMemoRecdX* r = table->get_item(i); r && !r->isnull(f_sklad_id_) && !r->isnull(f_curr_id_))
            rows.emplace(key(r->getint(f_sklad_id_), r->getint(f_curr_id_)), r);
    const int f_date = need_field(*work_, "v_moving_date"), f_sopl = need_field(*work_, "v_moving_sopl"),
              f_in = need_field(*work_, "v_sklad_in"), f_out = need_field(*work_, "v_sklad_out"),
              f_curr = need_field(*work_, "v_curr_id");
    auto add = [&](const TMemoRecdX& move, int f_account, int column) {
        if (move.isnull(f_account)) return;
        const auto it = rows.find(key(move.getint(f_account), move.getint(f_curr)));
        if (it == rows.end()) return;
        TMemoRecdX& row = *it->second;
        if (row.isnull(f_remain_date_) || move.getdttm(f_date) > row.getdttm(f_remain_date_)) {
            row.addfloat(column, move.isnull(f_sopl) ? 0.0 : move.getfloat(f_sopl));
            row.marked = true;
        }
    };
    for (int i = 0; i < work_->count(); ++i) {
        const TMemoRecdX* move = work_->get_item(i);
        if (!move || move->isnull(f_curr)) continue;
        add(*move, f_in, f_total_in_);
        add(*move, f_out, f_total_out_);
    }
}

void t_totlrems::calctotals() {
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        if (!r) continue;
        const double in = r->isnull(f_total_in_) ? 0.0 : r->getfloat(f_total_in_);
        const double out = r->isnull(f_total_out_) ? 0.0 : r->getfloat(f_total_out_);
        r->setfloat(f_total_remain_, in - out);
    }
}

void t_totlrems::buildcard(TMemoTableX& card, const TMemoRecdX& row) const {
    add_document_fields(card);
    card.addfield("v_type", ftChar, 1);
    card.addfield("v_type_name", ftChar, 32);
    card.addfield("v_cont_id", ftIntg, 0);
    card.addfield("v_cont_name", ftChar, 80);
    card.addfield("v_sklad_name", ftChar, 64);

    const bool has_balance = !row.isnullbyname("v_remain_date");
    const tdatetime since = has_balance ? row.getdttmbyname("v_remain_date") : 0;
    if (has_balance) {
        TMemoRecdX* first = card.append();
        first->setdttmbyname("v_moving_date", since);
        first->setfloatbyname("v_moving_sopl", row.getfloatbyname("v_remain"));
        first->settextbyname("v_moving_comment", "Начальный остаток");
    }
    const std::int32_t account = row.getintbyname("v_sklad_id");
    const std::int32_t currency = row.getintbyname("v_curr_id");
    const TMemoTableX& w = *work_;
    if (w.fieldcount() > 0) {
        const int f_date = need_field(w, "v_moving_date"), f_curr = need_field(w, "v_curr_id"),
                  f_in = need_field(w, "v_sklad_in"), f_out = need_field(w, "v_sklad_out");
        for (int i = 0; i < w.count(); ++i) {
            const TMemoRecdX* m = w.get_item(i);
            if (!m || m->isnull(f_curr) || m->getint(f_curr) != currency) continue;
            if (has_balance && !(m->getdttm(f_date) > since)) continue;
            const bool outgoing = !m->isnull(f_out) && m->getint(f_out) == account;
            const bool incoming = !m->isnull(f_in) && m->getint(f_in) == account;
            if (!outgoing && !incoming) continue;
            TMemoRecdX* c = card.append();
            copy_document(*c, *m);
            c->settextbyname("v_type", outgoing ? "Р" : "П");
            const char* side = outgoing ? "in" : "out";
            c->setvaluerec("v_cont_id", *m, std::string("v_cont_") + side);
            c->setvaluerec("v_cont_name", *m, std::string("v_cont_") + side + "name");
            c->setvaluerec("v_sklad_name", *m, std::string("v_sklad_") + side + "name");
            c->settextbyname("v_type_name", MovingTypeName(m->getintbyname("v_moving_type"), outgoing,
                                                           m->getintbyname("v_moving_iw") != 0));
        }
    }
    take_statement(card, w);
    card.acceptchanges();
    card.sortby("v_moving_date");
}

// ---- balances window ----

TV_TotlRemsN::TV_TotlRemsN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("totlrems"));
    right_ = 2000;
    template_ = "totlrems.frf";
    title_ = QStringLiteral("Остатки");
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoShowNoFocus, xoCanNote));
    column("v_cont_name", "Владелец", 224);
    column("v_sklad_name", "Счет", 140);
    column("v_total_in", "Приход", 80, caRight);
    column("v_total_out", "Расход", 80, caRight);
    column("v_total_remain", "Остаток", 80, caRight);
    column("v_curr_display", "Валюта", 46);
    BT_Detl->setToolTip(QStringLiteral("Карточка счета   <b>F6"));
    add_atom("date_2", "Дата", akDtpk, ctLoad);
}

void TV_TotlRemsN::InitReport() {
    ma_main->findatom("date_2")->setValueDef(GetServerToday());
    table = memo_create(0);
    data = t_custrept::create<t_totlrems>(table.get());
}

void TV_TotlRemsN::DataChanged() {
    setCaption(QStringLiteral("Остатки на ") + QString::fromStdString(GetParams()->getvalue("date_2")));
}

void TV_TotlRemsN::ShowDetail() {
    auto* rems = static_cast<t_totlrems*>(data.get());
    open_detail(detail_, [rems](TMemoTableX& card, TMemoRecdX& row) { rems->buildcard(card, row); });
}

void TV_TotlRemsN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (!report_ui::plain_cell(cell)) return;
    const std::string field = report_ui::cell_field(cell);
    if (field == "v_total_remain" && !cell.record->isnullbyname(field) && cell.record->getfloatbyname(field) < 0.0)
        cell.color = mark_orange;
    else if (field == "v_sklad_name" && report_ui::colour_own_accounts() && own_row(*cell.record, "v_cont_id"))
        cell.color = mark_green;
}

// ---- account card ----

TV_RemsDetlN::TV_RemsDetlN(QWidget* owner) : TV_ReptDetlN(owner, QSize(916, 683)) {
    template_ = "remsdetl.frf";
    column("v_moving_date", "Дата", 114);
    column("v_type", "Тип", 26, caCenter);
    column("v_type_name", "Вид", 86);
    column("v_cont_name", "Контакт", 173);
    column("v_sklad_name", "Счет", 122);
    column("v_moving_sopl", "Сумма", 69, caRight);
    column("v_moving_comment", "Примечание", 171);
}

QString TV_RemsDetlN::DetailCaption() {
    return QStringLiteral(" Карточка счета ") + detail_names() + QStringLiteral(" на ") +
           QString::fromStdString(GetParams()->getvalue("date_2"));
}

void TV_RemsDetlN::DataChanged() {
    auto typed = [](const char* t) { return [t](const TMemoRecdX& r) { return r.gettextbyname("v_type") == t; }; };
    const double in = report_ui::shown_sum(*mg_main, "v_moving_sopl", typed("П"));
    const double out = report_ui::shown_sum(*mg_main, "v_moving_sopl", typed("Р"));
    GetParams()->setfloat("sum_v_in", in);
    GetParams()->setfloat("sum_v_out", out);
    report_ui::set_status(*this, " ПРИХОД: " + format_money(in) + "    РАСХОД: " + format_money(out));
}

void TV_RemsDetlN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (!report_ui::plain_cell(cell)) return;
    const std::string field = report_ui::cell_field(cell);
    if (field == "v_type") {
        const std::string t = cell.record->gettextbyname("v_type");
        if (t == "П") cell.color = mark_green;
        else if (t == "Р") cell.color = mark_khaki;
    } else if (field == "v_sklad_name" && report_ui::colour_own_accounts() &&
               cell.record->gettextbyname("v_cont_id") == get_peopleid()) {
        cell.color = mark_green;
    }
}

}  // namespace tb
