// "param ctrl": the actions a rights scheme allows. The caller's table
// ("table") receives every action with the scheme's flag; a row's check
// mark means allowed. A group filter shows the actions of one group; the
// marks of hidden rows stay as they are.
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/shared_bitmaps.h"
#include "shell/sql_ids.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"

namespace tb {

namespace {

struct action_group {
    const char* name;
    const char* letter;
};
constexpr action_group kGroups[] = {
    {"Все действия", ""},          {"Справочники", "B"},
    {"Администрирование", "A"},    {"Начальные остатки", "R"},
    {"Движение", "U"},             {"Обмен валюты и кредиты", "C"},
    {"Коллекции, заметки, события", "N"}, {"Отчеты", "O"},
};

class page_ctrl : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_ctrl() override {
        if (grid_) grid_->settable(nullptr);
    }

    QSize DesignSize() const override { return {380, 400}; }
    std::string Caption() override { return " Действия (" + params().getvalue("det_sch_name") + ")"; }

    void CreateControls(TPanlX* panel) override {
        auto* group_label = dialog().make<TLablX>(panel, "LB_Group");
        group_label->setText(QStringLiteral("Группа"));
        group_label->setGeometry(12, 14, 60, 17);
        group_ = dialog().make<TCombM>(panel, "CB_Group");
        group_->setStyle(csDropDownList);
        group_->setGeometry(80, 10, 288, 23);
        auto* label = dialog().make<TLablX>(panel, "LB_Actions");
        label->setText(QStringLiteral("Действия:"));
        label->setGeometry(12, 42, 200, 17);
        grid_ = dialog().make<TMemoGridX>(panel, "mg_main");
        grid_->setviewstyle(vsCheck);
        grid_->setoptions(grid_->Options() | xo(xoHideTitle));
        grid_->setGeometry(12, 62, 356, 326);
        grid_->Columns().add("ctrl_name", "Действие", 320);
        grid_->OnFiltered = [this](t_grid&, TMemoRecdX* record, bool& accept) {
            accept = letter_.empty() || record->gettextbyname("ctrl_group").find(letter_) != std::string::npos;
        };
        group_->OnChange = [this](QObject*) { refilter(); };
        // The action's icon before its name.
        grid_->OnDrawCell = [](t_grid& grid) {
            t_cellinfo& ci = grid.cellinfo;
            if (!ci.record || !ci.field || ci.field->name != "ctrl_name") return;
            ci.picture = GetBitmap("addr_cell");
            if (ci.picture) ci.textx += ci.picture->width() + 4;
        };
    }

    void Load() override {
        TMemoTableX& groups = dialog().Table(0);
        groups.addfield("group_name", ftChar, 40);
        groups.addfield("group_letter", ftChar, 1);
        for (const action_group& g : kGroups) groups.appendvalues({g.name, g.letter});
        group_->settable(&groups, "group_name");
        group_->locate("group_letter", "");

        TMemoTableX* actions = params().getobject<TMemoTableX>("table");
        memo_open(actions,
                  "select c.ctrl_id,c.ctrl_name,c.ctrl_group,d.dsh_flag from controls c left join detailschema d "
                  "on d.ctrl_id=c.ctrl_id and d.sch_id=" + sql_id(params().getvalue("det_sch_id")) +
                      " order by ctrl_order",
                  false);
        const int flag = actions->fieldindex("dsh_flag");
        for (int i = 0; i < actions->count(); ++i) actions->get_item(i)->checked = actions->get_item(i)->gettext(flag) == "2";
        grid_->settable(actions);
        refilter();
    }

    bool Save() override { return true; }

private:
    void refilter() {
        std::string letter;
        try {
            letter = group_->getfield("group_letter");
        } catch (const e_error&) {
            letter.clear();
        }
        letter_ = letter;
        grid_->datachanged();
    }

    TCombM* group_ = nullptr;
    TMemoGridX* grid_ = nullptr;
    std::string letter_;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_ctrl(TV_FormUpdtN& dialog) { return std::make_unique<page_ctrl>(dialog); }

}  // namespace tb
