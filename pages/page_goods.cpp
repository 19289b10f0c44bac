// The goods page and its nested goods-groups page. The groups page shares
// the goods page's parameter list: its OK changes "det_tovar_group" even
// when the goods page is cancelled afterwards.
#include <algorithm>

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "shell/input_checks.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr const char* kDuplicate =
    "Товар с данным наименованием уже есть в справочнике товара.\r"
    "В справочнике товара нежелательно существование дубликатов записей.  \r\rПродолжить?";

class page_tovr : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {460, 190}; }
    std::string Caption() override { return " Товар"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 110, 330);
        name_ = rows.edit("ED_TovarName", "Наименование", 80);
        klass_ = rows.combo("CB_KlassId", "Класс");
        price_ = rows.edit("ED_TovarPrice", "Цена", 10, 120);
        price_->setKindText(tkPres);
        rows.beside(rows.left() + 130);
        curr_ = rows.combo("CB_PriceCurr", nullptr, 200);
        groups_ = rows.ellipsis("CB_TovarGroup", "Группы");
        groups_->setMaxLength(32);
        groups_->OnEllipsisClick = [this](QObject*) { choose_groups(); };
        active_ = rows.check("CH_TovarActive", "Отображать в списке товара", "Y", "N");
    }

    void Load() override {
        TMemoTableX& classes = dialog().Table(0);
        memo_open(&classes, "select * from klasses where klass_type=2 order by klass_name", false);
        klass_->settable(&classes, "klass_name");
        TMemoTableX& currencies = dialog().Table(1);
        memo_open(&currencies, "select * from currency where curr_flag<>'S' order by curr_id", false);
        curr_->settable(&currencies, "curr_name");

        TParam& p = params();
        name_->setvalue(p.getvalue("det_tovar_name"));
        klass_->locate("klass_id", p.getvalue("det_klass_id"));
        price_->setvalue(p.getvalue("det_tovar_price"));
        curr_->locate("curr_id", p.getvalue("det_price_curr"));
        const std::string group = p.getvalue("det_tovar_group");
        groups_->setText(QString::fromStdString(group == "null" ? "" : group));
        active_->setvalue(p.getvalue("det_tovar_active"));
        if (p.exists("tovar_active_enable")) active_->setEnabled(p.getvalue("tovar_active_enable") == "1");
    }

    bool Save() override {
        const std::string name = name_->text().toStdString();
        if (name.empty()) input_note_abort(name_, "Укажите название товара");
        std::string klass;
        if (!combo_chosen(*klass_, "klass_id", klass))
            note_error_abort(klass_, "Укажите класс товара",
                             "Если в списке нет необходимого класса,\rдобавьте его в справочнике классов.");
        const std::string price = price_->text().toStdString();
        CheckNonNegative(price_, price);
        const std::string groups = groups_->text().toStdString();
        CheckNoQuote(name_, name);
        CheckNoQuote(groups_, groups);
        // Without a price currency the item would drop out of the book,
        // whose select joins the currency: the combo's own refusal.
        const std::string currency = curr_->getfield("curr_id");

        TParam& p = params();
        p.setvalue("det_tovar_name", name);
        p.setvalue("det_tovar_group", groups);
        p.setvalue("det_tovar_price", price);
        p.setvalue("det_tovar_active", active_->getvalue());
        p.setvalue("det_klass_id", klass);
        p.setvalue("det_price_curr", currency);

        if (has_duplicate(name) && !ask_question(kDuplicate)) throw e_abort();
        return true;
    }

private:
    // Another goods item of that name (on append any item counts).
    bool has_duplicate(const std::string& name) {
        std::string sql =
            "select first 1 t.tovar_id from tovars t, klasses k "
            "where t.klass_id=k.klass_id and k.klass_type=2 and t.tovar_name=?";
        sql_params values{sql_param::of_text(name)};
        const std::string id = params().exists("det_tovar_id") ? params().getvalue("det_tovar_id") : "null";
        if (params().getvalue("mode") != "append" && id != "null" && !id.empty()) {
            sql += " and t.tovar_id<>?";
            values.push_back(sql_param::of_text(id));
        }
        return memo_value(sql, values) != "null";
    }

    void choose_groups() {
        params().setvalue("det_tovar_group", groups_->text().toStdString());
        if (ShowParamPage(&params(), "param tvgr"))
            groups_->setText(QString::fromStdString(params().getvalue("det_tovar_group")));
    }

    TEditX* name_ = nullptr;
    TCombM* klass_ = nullptr;
    TEditX* price_ = nullptr;
    TCombM* curr_ = nullptr;
    TCombM* groups_ = nullptr;
    TChkbX* active_ = nullptr;
};

class page_tvgr : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_tvgr() override {
        if (grid_) grid_->settable(nullptr);
    }

    QSize DesignSize() const override { return {340, 300}; }
    std::string Caption() override { return " Группы товара"; }

    void CreateControls(TPanlX* panel) override {
        grid_ = dialog().make<TMemoGridX>(panel, "mg_main");
        grid_->setviewstyle(vsCheck);
        vcl::set_align(grid_, vcl::alClient);
        t_columns& cols = grid_->Columns();
        cols.add("group_char", "Группа", 60, caCenter);
        cols.add("group_name", "Наименование", 230);
    }

    void Load() override {
        TMemoTableX& groups = dialog().Table(0);
        memo_open(&groups, "select * from groups order by group_char", false);
        const std::string chosen = params().getvalue("det_tovar_group");
        const int letter = groups.fieldindex("group_char");
        for (int i = 0; i < groups.count(); ++i) {
            const std::string c = groups.get_item(i)->gettext(letter);
            groups.get_item(i)->checked = !c.empty() && chosen != "null" && chosen.find(c) != std::string::npos;
        }
        grid_->settable(&groups);
    }

    bool Save() override {
        TMemoTableX& groups = dialog().Table(0);
        const int letter = groups.fieldindex("group_char");
        std::string letters;
        for (int i = 0; i < groups.count(); ++i)
            if (groups.get_item(i)->checked) letters += groups.get_item(i)->gettext(letter);
        std::sort(letters.begin(), letters.end(),
                  [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
        params().setvalue("det_tovar_group", letters);
        return true;
    }

private:
    TMemoGridX* grid_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_tovr(TV_FormUpdtN& dialog) { return std::make_unique<page_tovr>(dialog); }
std::unique_ptr<t_parampage> make_page_tvgr(TV_FormUpdtN& dialog) { return std::make_unique<page_tvgr>(dialog); }

}  // namespace tb
