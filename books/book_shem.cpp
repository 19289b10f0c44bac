#include "books/book_shem.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

#include "books/book_classes.h"
#include "books/book_data.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/help_path.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

TV_BookShemN::TV_BookShemN(QWidget* owner) : TV_CustBookN(owner) {
    mg_main->Columns().add("sch_name", "Название", 350);
    auto* bevel = make<QFrame>(PN_Butn, "Bevel2");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(436, 5, 2, 32);
    BT_Schm = make<TButnX>(PN_Butn, "BT_Schm");
    BT_Schm->setGeometry(441, 5, 32, 32);
    BT_Schm->setFlat(true);
    BT_Schm->setGlyph(tool_glyph(tgRights));
    BT_Schm->setToolTip(QStringLiteral("Список прав"));
    BT_Schm->OnClick = [this](TVirtualSpeedButton*) { BT_SchmClick(); };
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };
}

void TV_BookShemN::GetHelpPage(std::string& page) { page = GetHelpPath("bookshem.html"); }

void TV_BookShemN::InitForm() {
    TV_CustBookN::InitForm();
    setCaption(QStringLiteral("Схемы прав"));
    data = t_custrept::create<t_bookshem>(table.get());
}

void TV_BookShemN::CheckRights() { RequireRight(103, "Вы не можете редактировать справочник схем.  "); }

void TV_BookShemN::GetNewCaption(std::string& caption) { caption = "Новая схема\t"; }

void TV_BookShemN::GetRecordName(std::string& name) {
    name = Current() ? Current()->gettextbyname("sch_name") : std::string();
}

void TV_BookShemN::AppendRecord() {
    TParam& p = *GetParams();
    p.setvalue("det_sch_id", "null");
    p.setvalue("det_sch_name", "Новая схема");
    ShowParamPage(&p, "param schm", [this] { TV_CustBookN::AppendRecord(); });
}

void TV_BookShemN::EditRecord() {
    SetDetailParams();
    ShowParamPage(GetParams(), "param schm", [this] { TV_CustBookN::EditRecord(); });
}

void TV_BookShemN::ShortcutAction(int key, unsigned shift, t_action& action) {
    TV_CustBookN::ShortcutAction(key, shift, action);
    if (key == vcl::VK_F6 && shift == 0) action = [this] { BT_SchmClick(); };
}

void TV_BookShemN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_CustBookN::mg_mainPopupMenu(grid, menu);
    delete schm_item_.data();
    delete schm_separator_.data();
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    schm_item_ = new QAction(QStringLiteral("Список прав\tF6"), menu);
    schm_item_->setEnabled(Current() != nullptr);
    QObject::connect(schm_item_, &QAction::triggered, this, [this] { vcl::guarded([this] { BT_SchmClick(); }); });
    schm_separator_ = new QAction(menu);
    schm_separator_->setSeparator(true);
    menu->insertAction(first, schm_item_);
    menu->insertAction(first, schm_separator_);
}

void TV_BookShemN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    if (!ci.field || !ci.record || !utf8::iequals(ci.field->name, "sch_name")) return;
    ci.picture = GetBitmap("addr_pager");
    if (ci.picture) ci.textx = ci.picture->width() + 5;
}

void TV_BookShemN::BT_SchmClick() {
    RequireRight(104, "Вы не можете назначать действия для схемы.  ");
    // Without a current scheme the list would still hold the last one's id.
    if (!Current()) raise_error("Запись не выбрана.  ");
    SetDetailParams();
    TParam& p = *GetParams();
    const std::string scheme = whole_number(p.getvalue("det_sch_id"));
    auto actions = memo_create(0);
    p.setobject("table", actions.get());
    struct forget {
        TParam& p;
        ~forget() { p.setobject("table", nullptr); }
    } forget_table{p};
    const bool saved = ShowParamPage(&p, "param ctrl", [&] {
        memo_in_transaction([&] {
            for (int i = 0; i < actions->count(); ++i) {
                const TMemoRecdX* r = actions->get_item(i);
                const std::string ctrl = whole_number(r->gettextbyname("ctrl_id"));
                const bool stored = !r->isnullbyname("dsh_flag");
                if (r->checked && !stored)
                    memo_insert("detailschema", {"sch_id", scheme, "ctrl_id", ctrl, "dsh_flag", "2"});
                else if (stored)
                    memo_update("detailschema", {"dsh_flag", r->checked ? "2" : "0"},
                                {"sch_id", scheme, "ctrl_id", ctrl});
            }
            AddHistory(1, "Назначение действий для схемы \"" + p.getvalue("det_sch_name") + "\"");
        });
    });
    if (saved) LoadRights();
}

}  // namespace tb
