#include "journals/goods_list.h"

#include <QApplication>

#include <algorithm>
#include <vector>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/params/help_path.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/fixed_lists.h"
#include "shell/rights.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/grid/number_format.h"
#include "ui/markup/amount_reading.h"
#include "ui/markup/amount_words.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/screen.h"
#include "ui/vcl/window_helpers.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

const char* const kLineFields[] = {"detail_total", "detail_price", "detail_sum"};

bool is_line_field(const std::string& name) {
    for (const char* f : kLineFields)
        if (name == f) return true;
    return false;
}

// The group atom as the choice fillers see it.
struct atom_filler {
    t_atom* atom;
    std::string ValueDef;
    void addchoice(const std::string& nick, const std::string& key) { atom->addchoice(nick, key); }
};

t_atom* add_atom(t_memoatom& atoms, const char* field, const char* caption) {
    t_atom* a = atoms.atoms().add();
    a->setFieldName(field);
    a->setCaption(caption);
    a->setKind(akComb);
    a->setCalcType(ctBath);
    return a;
}

const char* const kTovarKeys[] = {"tovar_id",    "klass_id",    "tovar_name",   "tovar_price",
                                  "price_curr",  "tovar_group", "tovar_active", "tovar_flag"};

}  // namespace

// ---- the data class ----

std::string t_nacdtovr::selecttext() const {
    return "select t.tovar_id,t.tovar_name,t.tovar_group,t.klass_id,k.klass_name,d.detail_total,d.detail_price,"
           "d.detail_sum ,d.rdb$record_version as rec_version from klasses k, tovars t left join detailmoving d on d.tovar_id=t.tovar_id and "
           "d.moving_id=" +
           whole_number(params->getvalue("det_v_moving_id")) + " " +
           "where t.tovar_flag<>'S' and k.klass_id=t.klass_id and k.klass_type in (0," +
           whole_number(params->getvalue("det_v_moving_type")) + ") " +
           "  and (t.tovar_active='Y' or d.detail_total is not null) ";
}

void t_nacdtovr::load() {
    const std::string order = table->getorder();
    memo_open(table, selecttext(), false);
    table->sortby(order.empty() ? "tovar_name" : order);
}

void t_nacdtovr::filter() {
    table->acceptchanges();
    const bool all = params->getvalue("show_mode") != "1";
    const std::string group = params->getvalue("show_group");
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        r->visible = (all || !r->isnullbyname("detail_total")) &&
                     (group == "null" || r->gettextbyname("tovar_group").find(group) != std::string::npos);
    }
}

void t_nacdtovr::saveline(TMemoRecdX* record) {
    const std::string moving = whole_number(params->getvalue("det_v_moving_id"));
    const std::string tovar = whole_number(record->gettextbyname("tovar_id"));
    bool empty = true;
    for (const char* f : kLineFields) empty = empty && record->isnullbyname(f);
    auto value = [&](const char* f) { return record->isnullbyname(f) ? std::string("null") : record->gettextbyname(f); };
    const sql_pairs keys{"moving_id", moving, "tovar_id", tovar};
    // The version of the line as the list read it; null: there was none.
    const std::string version = record->isnullbyname(book_version) ? std::string("null") : record->gettextbyname(book_version);
    try {
        memo_in_transaction([&] {
            // The document is held for the line and its sum: another user's
            // delete or change of it waits, and a deleted one takes no line.
            if (memo_exec_count("update moving set moving_type=moving_type where moving_id=" + moving, {}) == 0)
                throw e_write_conflict(row_deleted_text, isc_failure::row_deleted);
            const bool line = memo_exists("select * from detailmoving where moving_id=" + moving + "  and tovar_id =" + tovar);
            // A line another user added or removed since the list read it.
            if (line && version == "null") raise_row_conflict("detailmoving", keys);
            if (!line && version != "null" && !empty) raise_row_conflict("detailmoving", keys);
            if (line && empty)
                memo_delete_checked("detailmoving", keys, version);
            else if (line)
                memo_update_checked("detailmoving",
                                    {"detail_total", value("detail_total"), "detail_price", value("detail_price"),
                                     "detail_sum", value("detail_sum")},
                                    keys, version);
            else if (!empty)
                memo_insert("detailmoving", {"moving_id", moving, "tovar_id", tovar, "detail_total",
                                             value("detail_total"), "detail_price", value("detail_price"),
                                             "detail_sum", value("detail_sum")});
            // The document's sum follows its lines in the same transaction.
            if (app_settings().CalcOuts == "always") memo_exec("execute procedure recalc_move(" + moving + ")");
            refreshitem(record);
        });
    } catch (const e_write_conflict& conflict) {
        // The typed values stay in the row; it takes the line's present
        // version, so that posting it again writes them over.
        if (conflict.kind() == isc_failure::row_changed) {
            try {
                const std::string now = memo_value("select rdb$record_version from detailmoving where moving_id=" +
                                                   moving + " and tovar_id=" + tovar);
                if (now == "null")
                    record->setnullbyname(book_version, true);
                else
                    record->settextbyname(book_version, now);
            } catch (const std::exception&) {
            }
        }
        throw;
    }
}

void t_nacdtovr::refreshitem(TMemoRecdX* record) {
    reread(record, selecttext() + " and t.tovar_id=" + whole_number(record->gettextbyname("tovar_id")));
}

TMemoRecdX* t_nacdtovr::insertitem(TMemoRecdX* position) {
    new_key("tovar_id", "gen_tv");
    memo_insert("tovars", det_pairs(std::vector<std::string>(std::begin(kTovarKeys), std::end(kTovarKeys))));
    const int at = position ? table->indexof(position) : -1;
    TMemoRecdX* record = at >= 0 ? table->insert(at) : table->append();
    record->settextbyname("tovar_id", det("tovar_id"));
    refreshitem(record);
    return record;
}

bool t_nacdtovr::update(t_record* record) {
    // The list's rows carry the version of their line; the goods item's own
    // comes with the item's values (EditTovar).
    memo_update_checked("tovars",
                        det_pairs({"klass_id", "tovar_name", "tovar_price", "price_curr", "tovar_group",
                                   "tovar_active", "tovar_flag"}),
                        {"tovar_id", whole_number(det("tovar_id"))}, det_value("tovar_version"));
    refreshitem(static_cast<TMemoRecdX*>(record));
    return true;
}

// ---- the window ----

TV_NacdTovrN::TV_NacdTovrN(QWidget* owner) : TV_CustBazaMemoX(owner) {
    struct button {
        TButnX* TV_NacdTovrN::*slot;
        const char* name;
        int left;
        const char* hint;
        t_toolglyph glyph;
    };
    for (const button& b : {button{&TV_NacdTovrN::BT_Apnd, "BT_Apnd", 335, "Добавить   <b>Insert", tgAppend},
                            button{&TV_NacdTovrN::BT_Edit, "BT_Edit", 367, "Изменить", tgEdit}}) {
        TButnX* bt = make<TButnX>(PN_Butn, b.name);
        bt->setGeometry(b.left, 5, 32, 32);
        bt->setFlat(true);
        bt->setGlyph(tool_glyph(b.glyph));
        bt->setToolTip(QString::fromUtf8(b.hint));
        this->*b.slot = bt;
    }
    BT_Detl->hide();
    mg_main->setGUID(QStringLiteral("nctv"));
    mg_main->setviewstyle(vsNone);
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoFindOnChar, xoNullShow, xoCanNote));
    const struct {
        const char* field;
        const char* caption;
        int width;
        bool number;
    } columns[] = {{"tovar_name", "Наименование", 280, false}, {"klass_name", "Класс", 151, false},
                   {"tovar_group", "Группа", 65, false},       {"detail_total", "Количество", 73, true},
                   {"detail_price", "Цена", 57, true},         {"detail_sum", "Сумма", 85, true}};
    for (const auto& c : columns) {
        t_columnitem* item = mg_main->Columns().add(c.field, c.caption, c.width, c.number ? caRight : caLeft);
        item->setEdit(c.number);
    }
    mg_main->Columns().getitem(3)->setDisplayFormat("###,###,##0.####");
    mg_main->OnSetValue = [this](t_grid& g) { mg_mainSetValue(g); };
    mg_main->OnBeforePost = [this](t_grid& g, bool& accept) { mg_mainBeforePost(g, accept); };
    mg_main->OnDrawCell = [this](t_grid& g) { mg_mainDrawCell(g); };
    mg_main->OnPopupMenu = [this](t_grid& g, QMenu* m) { mg_mainPopupMenu(g, m); };
    add_atom(*ma_main, "show_mode", "Показывать");
    add_atom(*ma_main, "show_group", "Группа");
}

t_nacdtovr& TV_NacdTovrN::goods() { return static_cast<t_nacdtovr&>(*data); }

void TV_NacdTovrN::GetHelpPage(std::string& page) { page = GetHelpPath("nacdouts.html"); }

void TV_NacdTovrN::InitForm() {
    TV_CustBazaMemoX::InitForm();
    TParam* p = GetParams();
    const std::string id = whole_number(p->getvalue("det_v_moving_id"));
    bool only_bought = app_settings().ShowOutAll == "0" && memo_exists_keys("detailmoving", {"moving_id", id});
    if (!CheckBalanceDates(p->getvalue("det_v_moving_date"), "null")) only_bought = true;
    t_atom* mode = ma_main->findatom("show_mode");
    mode->clearchoices();
    mode->addchoice("Весь товар", "0");
    mode->addchoice("Только из расхода", "1");
    mode->setValueDef(only_bought ? "1" : "0");
    t_atom* group = ma_main->findatom("show_group");
    group->clearchoices();
    atom_filler filler{group, {}};
    FillGroupAtoms(filler);
    group->setValueDef(filler.ValueDef);
    setCaption(QString::fromStdString("Список товара для расхода №" + p->getvalue("det_v_moving_num")));
    table = memo_create(0);
    data = t_custrept::create<t_nacdtovr>(table.get());
    if (app_settings().RecordStatus == "1") mg_main->setviewstyle(vsStandart);
    BT_Apnd->OnClick = [this](TVirtualSpeedButton*) { DoAppendTovar(); };
    BT_Edit->OnClick = [this](TVirtualSpeedButton*) { DoEditTovar(); };
}

void TV_NacdTovrN::AfterLoadLayout() {
    TV_CustBazaMemoX::AfterLoadLayout();
    const int needed = width() - mg_main->width() + mg_main->full_width();
    if (needed > width()) resize(std::min(needed, vcl::Screen::work_area().width()), height());
}

double TV_NacdTovrN::TotalSum(bool shown_only) const {
    if (shown_only) return mg_main->sumfield("detail_sum");
    double sum = 0;
    for (int i = 0; table && i < table->count(); ++i) {
        const TMemoRecdX* r = table->get_item(i);
        if (!r->isnullbyname("detail_sum")) sum += r->getfloatbyname("detail_sum");
    }
    return sum;
}

void TV_NacdTovrN::DataChanged() {
    TV_CustBazaMemoX::DataChanged();
    SB_Main->set_text(3, QString::fromStdString(" Сумма: " + format_number("###,###,###,##0.00", TotalSum(false)) +
                                                " " + GetParams()->getvalue("det_v_curr_display")));
}

void TV_NacdTovrN::PrintForm(bool to_printer) {
    TParam* p = GetParams();
    const double sum = TotalSum(true);
    p->setvalue("sum_detail_sum", format_number("0.00", sum));
    const std::string code =
        memo_value("select curr_sign from currency where curr_id=" + whole_number(p->getvalue("det_v_curr_id")));
    std::string words;
    amount_in_words(code, 0, words, sum);
    p->setvalue("str_sum_detail_sum", words);
    run_report("nacdtovr.frf", Caption().toStdString(), p, table.get(), to_printer ? 1 : 0);
}

void TV_NacdTovrN::ShortcutAction(int key, unsigned shift, t_action& action) {
    TV_CustBazaMemoX::ShortcutAction(key, shift, action);
    QWidget* focus = QApplication::focusWidget();
    const bool in_grid = focus && (focus == mg_main || mg_main->isAncestorOf(focus));
    if (in_grid && ((key == vcl::VK_TAB && (shift == 0 || shift == ss_shift)) || (key == vcl::VK_RETURN && shift == 0))) {
        const bool back = shift == ss_shift;
        // A refused value (a locked expense) is shown where the key was pressed.
        action = [this, back] { vcl::guarded([this, back] { NextCell(back); }); };
        return;
    }
    if (mg_main->editorvisible()) return;
    if (key == vcl::VK_INSERT) action = [this] { DoAppendTovar(); };
    if (key == vcl::VK_DELETE && shift == 0) action = [this] { ClearLine(); };
}

void TV_NacdTovrN::NextCell(bool back) {
    t_grid& g = *mg_main;
    if (!g.currecord()) return;
    // The line's columns in the order they are shown.
    std::vector<int> columns;
    for (int c = g.FixedCols(); c < g.ColCount(); ++c) {
        const t_columnitem* item = g.Columns().colitem(c);
        if (item && item->Edit() && is_line_field(item->FieldName())) columns.push_back(c);
    }
    if (columns.empty()) return;
    g.commitcell();
    const auto at = std::find(columns.begin(), columns.end(), g.Col());
    int col, row = g.Row();
    if (at == columns.end()) {
        col = back ? columns.back() : columns.front();
    } else if (!back && at + 1 != columns.end()) {
        col = *(at + 1);
    } else if (back && at != columns.begin()) {
        col = *(at - 1);
    } else {
        // Past the line's end: the next (or previous) row, which posts this one.
        const int next = row + (back ? -1 : 1);
        if (next < g.FixedRows() || next >= g.RowCount()) {
            g.postcurrent();
            return;
        }
        row = next;
        col = back ? columns.back() : columns.front();
    }
    g.movecell(col, row);
    g.ShowEditor();
}

void TV_NacdTovrN::PostPendingLine() {
    if (!mg_main->currecord()) return;
    mg_main->commitcell();
    if (mg_main->currecord()->modified) mg_main->postcurrent();
}

bool TV_NacdTovrN::CanAccept() {
    PostPendingLine();
    return TV_CustBazaMemoX::CanAccept();
}

bool TV_NacdTovrN::CanCancel() {
    PostPendingLine();
    return TV_CustBazaMemoX::CanCancel();
}

void TV_NacdTovrN::RequireOpenDate() { RequireBalanceDates(GetParams()->getvalue("det_v_moving_date"), "null"); }

void TV_NacdTovrN::RequireTovarRight() { RequireRight(11, "Вы не можете редактировать справочник товаров.  "); }

void TV_NacdTovrN::mg_mainSetValue(t_grid& grid) {
    RequireOpenDate();
    std::string number;
    if (parse_amount(grid.editinfo.value, number) && number != "0")
        grid.editinfo.value = number;
    else
        grid.editinfo.value.clear();
}

void TV_NacdTovrN::mg_mainBeforePost(t_grid& grid, bool& accept) {
    RequireOpenDate();
    GetParams()->setvalue("updated", "ok");
    if (TMemoRecdX* r = grid.currecord()) goods().saveline(r);
    DataChanged();
    accept = true;
}

void TV_NacdTovrN::ClearLine() {
    TMemoRecdX* r = mg_main->currecord();
    if (!r) return;
    RequireOpenDate();
    mg_main->savecurrent();
    for (const char* f : kLineFields) r->setnullbyname(f, true);
    r->modified = true;
    mg_main->postcurrent();
}

void TV_NacdTovrN::DoAppendTovar() {
    RequireTovarRight();
    AppendTovar();
}

void TV_NacdTovrN::AppendTovar() {
    TParam* p = GetParams();
    std::string base;
    GetBaseCurrency(false, base);
    for (const auto& [key, value] : {std::pair<const char*, std::string>{"det_tovar_id", "null"},
                                     {"det_klass_id", "null"},
                                     {"det_tovar_name", ""},
                                     {"det_tovar_price", "0"},
                                     {"det_price_curr", base},
                                     {"det_tovar_group", ""},
                                     {"det_tovar_active", "Y"},
                                     {"det_tovar_flag", "N"}})
        p->setvalue(key, value);
    TMemoRecdX* current = mg_main->currecord();
    if (current) {
        p->setvalue("det_klass_id", current->gettextbyname("klass_id"));
        p->setvalue("det_tovar_name", current->gettextbyname("tovar_name") + " (копия)");
    }
    p->setvalue("mode", "append");
    p->setvalue("tovar_active_enable", "0");
    if (!ShowParamPage(p, "param tovr", [&] {
            goods().params = p;
            goods().insertitem(current);
        }))
        return;
    mg_main->datachanged();
    mg_main->locate({"tovar_id"}, {p->getvalue("det_tovar_id")});
    TMemoRecdX* r = mg_main->currecord();
    if (!r || r->gettextbyname("tovar_id") != p->getvalue("det_tovar_id")) return;
    mg_main->movecell(mg_main->itemcol(3), mg_main->currentrow());
    mg_main->savecurrent();
    r->settextbyname("detail_total", "1");
    r->modified = true;
    mg_main->invalidatecurrent();
    mg_main->ShowEditor();
}

void TV_NacdTovrN::DoEditTovar() {
    if (!mg_main->currecord()) raise_error("Нет записи для изменения.  ");
    RequireTovarRight();
    EditTovar();
}

void TV_NacdTovrN::EditTovar() {
    TMemoRecdX* current = mg_main->currecord();
    auto row = memo_create(0);
    memo_open_max(row.get(),
                  "select t.*,t.rdb$record_version as tovar_version from tovars t where t.tovar_id=" +
                      whole_number(current->gettextbyname("tovar_id")),
                  1);
    if (row->count() == 0) raise_error("Запись не найдена в базе данных.  ");
    TParam* p = GetParams();
    for (const char* key : kTovarKeys) p->setvalue(std::string("det_") + key, row->get_item(0)->gettextbyname(key));
    p->setvalue("det_tovar_version", row->get_item(0)->gettextbyname("tovar_version"));
    p->setvalue("mode", "update");
    p->setvalue("tovar_active_enable", "0");
    if (!ShowParamPage(p, "param tovr", [&] {
            goods().params = p;
            goods().update(current);
        }))
        return;
    mg_main->invalidatecurrent();
    RowChanged();
}

void TV_NacdTovrN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& c = grid.cellinfo;
    if (!c.record || !c.field || (c.state & cs_selected) || c.isnull) return;
    if (is_line_field(c.field->name) && GetParams()->getvalue("show_mode") == "0") c.color = mark_khaki;
}

void TV_NacdTovrN::mg_mainPopupMenu(t_grid&, QMenu* menu) {
    popup_.start(menu);
    popup_.add("Новый товар\tIns", true, this, [this] { DoAppendTovar(); });
    popup_.add("Редактировать товар", mg_main->currecord() != nullptr, this, [this] { DoEditTovar(); });
    popup_.add("-", true, this, nullptr);
}

}  // namespace tb
