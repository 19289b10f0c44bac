#include "reports/totl_tovr.h"

#include <cstdint>
#include <unordered_map>

#include "core/base/formats.h"
#include "core/base/text_utils.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "shell/app_services.h"
#include "shell/book_names.h"
#include "shell/fixed_lists.h"
#include "shell/server_calls.h"
#include "ui/grid/grid_images.h"

namespace tb {

namespace {

// The period atoms of the purchase reports with their defaults.
void purchase_period(TMemoAtomX& atoms) {
    atoms.findatom("date_1")->setValueDef(report_ui::month_start());
    atoms.findatom("date_2")->setValueDef(GetServerToday());
}

}  // namespace

// ---- purchases by goods ----

// The goods lines of fixed expenses with the columns the window, its
// filters and its template read; the names come from the books. A list of
// lines: Esc may end a long load, leaving the lines read so far.
void t_totltovr::load() {
    const std::string kept = table->getorder();
    memo_open_interruptible(table,
              "select m.moving_id as v_moving_id,m.moving_date as v_moving_date,m.cont_out as v_cont_out,"
              "cast(null as varchar(100)) as v_cont_outname,m.sklad_out as v_sklad_out,"
              "cast(null as varchar(64)) as v_sklad_outname,m.cont_in as v_cont_in,"
              "cast(null as varchar(100)) as v_cont_inname,m.curr_id as v_curr_id,"
              "cast(null as varchar(16)) as v_curr_display,d.tovar_id as v_tovar_id,"
              "cast(null as varchar(80)) as v_tovar_name,cast(null as varchar(32)) as v_tovar_group,"
              "cast(null as integer) as v_klass_id,d.detail_total as v_detail_total,"
              "d.detail_price as v_detail_price,d.detail_sum as v_detail_sum "
              "from moving m join detailmoving d on d.moving_id=m.moving_id where m.moving_fix='Y'  and "
              "m.moving_type=2  and m.moving_date  >'" +
                  report_date(*params, "date_1") + "'" + "  and m.moving_date<'" + report_date(*params, "date_2") +
                  "'+1" + "  and (m.cont_writer=" + report_me() + kind_terms({2}, "m.") + ")");
    fill_names(*table, {{"v_cont_out", "v_cont_outname", t_namebook::contacts},
                        {"v_sklad_out", "v_sklad_outname", t_namebook::accounts},
                        {"v_cont_in", "v_cont_inname", t_namebook::contacts},
                        {"v_curr_id", "v_curr_display", t_namebook::currencies},
                        {"v_tovar_id", "v_tovar_name", t_namebook::goods, 0},
                        {"v_tovar_id", "v_tovar_group", t_namebook::goods, 1},
                        {"v_tovar_id", "v_klass_id", t_namebook::goods, 2}});
    table->acceptchanges();
    table->sortby(kept.empty() ? "v_moving_date,v_tovar_name" : kept);
    f_tovar_group_ = need_field(*table, "v_tovar_group");
    f_klass_id_ = need_field(*table, "v_klass_id");
}

void t_totltovr::filter() {
    t_reptcust::filter();
    const std::string group = params->getvalue("group"), klass = params->getvalue("klass");
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        if (!r) continue;
        r->visible = group == "null" || r->gettext(f_tovar_group_).find(group) != std::string::npos;
        if (r->visible) r->visible = klass == "null" || r->gettext(f_klass_id_) == klass;
    }
}

TV_TotlTovrN::TV_TotlTovrN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("totltovr"));
    right_ = 2002;
    template_ = "totltovr.frf";
    title_ = QStringLiteral("Покупки");
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoFindOnChar, xoNullShow, xoCanNote));
    column("v_moving_date", "Дата", 119);
    column("v_tovar_name", "Наименование", 250);
    column("v_detail_total", "Кол-во", 45, caRight)->setDisplayFormat("#,##0.##");
    column("v_detail_price", "Цена", 60, caRight);
    column("v_detail_sum", "Сумма", 60, caRight);
    column("v_curr_display", "Вал.", 26);
    column("v_cont_outname", "Покупатель", 129);
    column("v_sklad_outname", "Счет-покупатель", 92);
    column("v_cont_inname", "Продавец", 135);
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
    add_atom("klass", "Класс", akComb, ctBath);
    add_atom("group", "Группа", akComb, ctBath);
}

TV_TotlTovrN::~TV_TotlTovrN() = default;

void TV_TotlTovrN::InitReport() {
    report_ui::date_columns(*mg_main, {"v_moving_date"});
    purchase_period(*ma_main);
    report_ui::atom_filler group(ma_main->findatom("group"));
    FillGroupAtoms(group);
    report_ui::atom_filler klass(ma_main->findatom("klass"));
    FillClassAtoms(klass);
    currencies_ = memo_create(0);
    memo_open(currencies_.get(), "select curr_id,curr_display,0.00 as curr_sum from currency", false);
    table = memo_create(0);
    data = t_custrept::create<t_totltovr>(table.get());
}

void TV_TotlTovrN::DataChanged() {
    setCaption(period_caption(QStringLiteral("Покупки")));
    if (!currencies_) return;
    TMemoTableX& cur = *currencies_;
    const int f_id = need_field(cur, "curr_id"), f_sum = need_field(cur, "curr_sum");
    // The currency rows by id; one pass over the lines shown adds each line's
    // amount to its currency's row.
    std::unordered_map<std::int32_t, TMemoRecdX*> by_id;
    for (int i = 0; i < cur.count(); ++i) {
        TMemoRecdX* c = cur.get_item(i);
        c->setfloat(f_sum, 0.0);
        if (!c->isnull(f_id)) by_id.emplace(c->getint(f_id), c);
    }
    cur.acceptchanges();
    if (table && table->fieldcount() > 0) {
        const int f_curr = need_field(*table, "v_curr_id"), f_line = need_field(*table, "v_detail_sum");
        for (int k = 0; k < mg_main->rowcount(); ++k) {
            const TMemoRecdX* r = mg_main->getrecord(k);
            if (!r || r->isnull(f_curr)) continue;
            const auto it = by_id.find(r->getint(f_curr));
            if (it != by_id.end()) it->second->addfloat(f_sum, r->isnull(f_line) ? 0.0 : r->getfloat(f_line));
        }
    }
    std::string totals;
    for (int i = 0; i < cur.count(); ++i) {
        const TMemoRecdX* c = cur.get_item(i);
        if (!c->modified) continue;
        if (!totals.empty()) totals += "     ";
        totals += format_money(c->getfloat(f_sum)) + " " + c->gettextbyname("curr_display");
    }
    GetParams()->setvalue("sum_v_detail_sum", totals);
    report_ui::set_status(*this, " ИТОГО: " + totals);
}

void TV_TotlTovrN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (report_ui::plain_cell(cell) && report_ui::cell_field(cell) == "v_sklad_outname" &&
        report_ui::colour_own_accounts() && own_row(*cell.record, "v_cont_out"))
        cell.color = mark_green;
}

// ---- purchases by classes ----

void t_totlklas::load() {
    std::string base;
    GetBaseCurrency(false, base);
    // When Esc ends the reading of the lines the report keeps what it showed.
    // A line in the base currency asks for no rate.
    const std::string lines =
        "select t.klass_id,d.detail_sum,m.cont_out,case when m.curr_id=" + base +
        " then 1 else (select v_course_sum from get_course(m.moving_date,m.curr_id," + base + ")) end as course_sum " +
        "from detailmoving d, moving m, tovars t, klasses k " + "where m.moving_fix='Y'" +
        "  and m.moving_type=2" + "  and m.moving_date  >'" + report_date(*params, "date_1") + "'" +
        "  and m.moving_date<'" + report_date(*params, "date_2") + "'+1" + "  and (m.cont_writer=" + report_me() +
        single_kind_term(2, "m.") + ")" + "  and m.moving_id=d.moving_id" + "  and d.tovar_id =t.tovar_id " +
        "  and t.klass_id =k.klass_id " + "order by klass_id";
    if (!read_work(lines)) return;
    work_->setorder("klass_id");
}

void t_totlklas::afterload() {
    const std::string kept = table->getorder();
    memo_open(table,
              "select klass_id as v_klass_id,klass_name as v_klass_name, klass_color as v_klass_color,0.00 as "
              "v_klass_percent,0.00 as v_klass_sum from klasses where klass_type=2",
              false);
    table->sortby("v_klass_id");
    const std::string buyer = params->getvalue("cont_id");
    if (work_->fieldcount() > 0) {
        const int f_sum = need_field(*work_, "detail_sum"), f_rate = need_field(*work_, "course_sum"),
                  f_buyer = need_field(*work_, "cont_out"), f_total = need_field(*table, "v_klass_sum");
        keyed_merge(
            *table, *work_,
            [&](TMemoRecdX& row, TMemoRecdX& line) {
                row.marked = true;
                const double sum = line.isnull(f_sum) ? 0.0 : line.getfloat(f_sum);
                const double rate = line.isnull(f_rate) ? 0.0 : line.getfloat(f_rate);
                row.addfloat(f_total, sum * rate);
                return merge_step::other;
            },
            [&](const TMemoRecdX& line) { return buyer != "null" && line.gettext(f_buyer) != buyer; });
    }
    drop_unmarked(*table);
    calcpercents();
    sort_kept(*table, kept, "v_klass_id");
}

void t_totlklas::calcpercents() {
    const int f_sum = need_field(*table, "v_klass_sum"), f_percent = need_field(*table, "v_klass_percent");
    double total = 0;
    for (int i = 0; i < table->count(); ++i)
        if (const TMemoRecdX* r = table->get_item(i); r && r->visible && !r->isnull(f_sum)) total += r->getfloat(f_sum);
    if (total != 0)
        for (int i = 0; i < table->count(); ++i)
            if (TMemoRecdX* r = table->get_item(i); r && r->visible)
                r->setfloat(f_percent, (r->isnull(f_sum) ? 0.0 : r->getfloat(f_sum)) * 100 / total);
    params->setfloat("sum_v_klass_sum", total);
    table->acceptchanges();
}

TV_TotlKlasN::TV_TotlKlasN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("totlklas"));
    right_ = 2003;
    template_ = "totlklas.frf";
    title_ = QStringLiteral("Покупки");
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoFindOnChar, xoNullShow, xoShowNoFocus, xoCanNote));
    column("v_klass_name", "Класс товаров", 307);
    column("v_klass_percent", "Процент", 57, caRight)->setDisplayFormat("0.0");
    column("v_klass_sum", "Сумма", 91, caRight);
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
    add_atom("cont_id", "Покупатель", akComb, ctSolv);
}

void TV_TotlKlasN::InitReport() {
    purchase_period(*ma_main);
    report_ui::atom_filler buyer(ma_main->findatom("cont_id"));
    FillContactAtoms(buyer);
    table = memo_create(0);
    data = t_custrept::create<t_totlklas>(table.get());
}

void TV_TotlKlasN::DataChanged() {
    setCaption(period_caption(QStringLiteral("Покупки")));
    auto* klas = static_cast<t_totlklas*>(data.get());
    if (!klas || !table || table->fieldcount() == 0) return;
    klas->calcpercents();
    report_ui::set_status(*this, "  ИТОГО: " + format_money(GetParams()->getfloat("sum_v_klass_sum")) +
                                     "   Покупатель: " + GetParams()->getvalue("cont_id_name"));
}

}  // namespace tb
