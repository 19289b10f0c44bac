#include "ui/windows/cust_data.h"

#include <algorithm>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/params/filter_period.h"
#include "core/tables/memo_record.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/screen.h"
#include "ui/vcl/window_helpers.h"
#include "ui/windows/grid_dialogs.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

// The hourglass for the time of a refresh, taken back also on failure.
struct busy_cursor {
    busy_cursor() { vcl::Screen::set_cursor(vcl::crHourGlass); }
    ~busy_cursor() { vcl::Screen::set_cursor(vcl::crDefault); }
};

struct tool_button {
    TButnX* TV_CustDataM::*slot;
    const char* name;
    int left;
    t_toolglyph glyph;
    const char* hint_ru;
    const char* hint_en;   // null: the Russian hint stays
};

const tool_button tool_buttons[] = {
    {&TV_CustDataM::BT_Exit, "BT_Exit", 5, tgExit, "Выход  <b>Ctrl+Q", "Close  <b>Ctrl+Q"},
    {&TV_CustDataM::BT_Sort, "BT_Sort", 37, tgSort, "Сортировка  <b>Ctrl+S", "Sort  <b>Ctrl+S"},
    {&TV_CustDataM::BT_Find, "BT_Find", 69, tgFind, "Поиск  <b>Ctrl+F", "Find  <b>Ctrl+F"},
    {&TV_CustDataM::BT_Agan, "BT_Agan", 101, tgAgain, "Повтор поиска  <b>Ctrl+L", "Find Again  <b>Ctrl+L"},
    {&TV_CustDataM::BT_Limi, "BT_Limi", 133, tgFilter, "Фильтр  <b>Ctrl+W", "Filter  <b>Ctrl+W"},
    {&TV_CustDataM::BT_Lmno, "BT_Lmno", 165, tgNoFilter, "Отмена фильтра", "Cancel Filter"},
    {&TV_CustDataM::BT_Refr, "BT_Refr", 197, tgRefresh, "Обновить  <b>Ctrl+A", "Refresh  <b>Ctrl+A"},
    {&TV_CustDataM::BT_Prev, "BT_Prev", 229, tgPreview, "Просмотр  <b>Ctrl+R", "Preview  <b>Ctrl+R"},
    {&TV_CustDataM::BT_Prnt, "BT_Prnt", 261, tgPrint, "Печать  <b>Ctrl+P%13%%prn%", "Print  <b>Ctrl+P"},
    {&TV_CustDataM::BT_Detl, "BT_Detl", 293, tgDetail, "Карточка товара  <b>F6", "Detail  <b>F6"},
    {&TV_CustDataM::BT_SXML, "BT_SXML", 589, tgXml, "Сохранить в формате <b>XML", nullptr},
};

}  // namespace

TV_CustDataM::TV_CustDataM(QWidget* owner) : TV_CustFormX(owner) {
    resize(700, 500);

    PN_Butn = make<TPanlX>(this, "PN_Butn");
    PN_Butn->setBevelOuter(bvNone);
    PN_Butn->setAreaStyle(asVGradient);
    PN_Butn->setUseThemes(true);
    PN_Butn->resize(width(), 41);
    PN_Butn->setAlign(vcl::alTop);

    for (const tool_button& b : tool_buttons) {
        TButnX* button = make<TButnX>(PN_Butn, b.name);
        button->setGeometry(b.left, 5, 32, 32);
        button->setFlat(true);
        button->setGlyph(tool_glyph(b.glyph));
        button->setToolTip(QString::fromUtf8(b.hint_ru));
        this->*b.slot = button;
    }
    BT_SXML->hide();

    BT_Exit->OnClick = [this](TVirtualSpeedButton*) { BT_ExitClick(); };
    BT_Sort->OnClick = [this](TVirtualSpeedButton*) { BT_SortClick(); };
    BT_Find->OnClick = [this](TVirtualSpeedButton*) { BT_FindClick(); };
    BT_Agan->OnClick = [this](TVirtualSpeedButton*) { BT_AganClick(); };
    BT_Limi->OnClick = [this](TVirtualSpeedButton*) { BT_LimiClick(); };
    BT_Lmno->OnClick = [this](TVirtualSpeedButton*) { BT_LmnoClick(); };
    BT_Refr->OnClick = [this](TVirtualSpeedButton*) { BT_RefrClick(); };
    BT_Prev->OnClick = [this](TVirtualSpeedButton* s) { BT_PrevClick(s); };
    BT_Prnt->OnClick = [this](TVirtualSpeedButton* s) { BT_PrevClick(s); };
    BT_Detl->OnClick = [this](TVirtualSpeedButton*) { BT_DetlClick(); };
    BT_SXML->OnClick = [this](TVirtualSpeedButton*) { BT_SXMLClick(); };

    SB_Main = make<TInfoX>(this, "SB_Main");
    for (int w : {75, 150, 25, 50}) SB_Main->add_panel(w);
    SB_Main->resize(width(), SB_Main->sizeHint().height());
    vcl::set_align(SB_Main, vcl::alBottom);

    ma_main = new TMemoAtomX(this);
    ma_main->setObjectName(QStringLiteral("ma_main"));
    add_component(ma_main);
}

TV_CustDataM::~TV_CustDataM() {
    release_grids();
    data.reset();
    table.reset();
}

void TV_CustDataM::release_grids() {
    if (!table) return;
    for (QObject* c : components())
        if (auto* grid = dynamic_cast<t_grid*>(c); grid && grid->table() == table.get()) grid->settable(nullptr);
}

// ---- virtual operations ----

void TV_CustDataM::FindResult(t_grid*, const std::string&, bool found, const std::string& text) {
    if (found) return;
    show_info(lang_russian ? "Запись \"" + text + "\" не найдена." : "Search string \"" + text + "\" not found.");
}

t_grid* TV_CustDataM::CurrentGrid() { return dynamic_cast<t_grid*>(focusWidget()); }

TMemoRecdX* TV_CustDataM::CurrentRecord() {
    t_grid* grid = CurrentGrid();
    return grid ? grid->currecord() : nullptr;
}

void TV_CustDataM::ApplyFilter(int level) { Refresh(level); }

void TV_CustDataM::PrintForm(bool) {
    show_info(lang_russian ? "Данная печатная форма не разработана.  " : "Printed form not designed.  ");
}

void TV_CustDataM::ShowDetail() {}

void TV_CustDataM::SaveXML() {
    show_info(lang_russian ? "Для данной формы сохранение в формате XML не предусмотрено.  " : "XML not designed.  ");
}

void TV_CustDataM::DataChanged() {}

void TV_CustDataM::BeforeRefresh() {}

void TV_CustDataM::Refresh(int level) {
    busy_cursor busy;
    t_grid* grid = CurrentGrid();
    if (grid) grid->savepos();
    StoreAtoms();
    BeforeRefresh();
    if (grid) {
        if (grid->table() && level >= 1 && level <= 3) grid->table()->showall();
        grid->datachanged();
        grid->restorepos();
    }
}

// ---- overrides ----

void TV_CustDataM::InitForm() {
    TV_CustFormX::InitForm();
    if (!lang_russian)
        for (const tool_button& b : tool_buttons)
            if (b.hint_en) (this->*b.slot)->setToolTip(QString::fromUtf8(b.hint_en));
    for (t_atom* a : ma_main->atoms()) {
        if (!a->ValueDef().empty()) continue;
        const std::string name = utf8::lower(a->FieldName());
        if (name == "date_1")
            a->setValueDef(filter_date1());
        else if (name == "date_2")
            a->setValueDef(filter_date2());
    }
}

void TV_CustDataM::StartForm() {
    TV_CustFormX::StartForm();
    Refresh(3);
}

void TV_CustDataM::ShortcutControl(int key, unsigned shift, QWidget*& control) {
    TV_CustFormX::ShortcutControl(key, shift, control);
    if (shift == 0) {
        if (key == vcl::VK_F6) control = BT_Detl;
        return;
    }
    if (shift != ss_ctrl) return;
    switch (key) {
        case 'W': control = BT_Limi; break;
        case 'Q': control = BT_Exit; break;
        case 'S': control = BT_Sort; break;
        case 'F': control = BT_Find; break;
        case 'L': control = BT_Agan; break;
        case 'A': control = BT_Refr; break;
        case 'R': control = BT_Prev; break;
        case 'P': control = BT_Prnt; break;
        default: break;
    }
}

void TV_CustDataM::StoreAtoms() {
    TParam* params = GetParams();
    for (t_atom* a : ma_main->atoms()) {
        params->setvalue(a->FieldName(), a->getvalue());
        params->setvalue(a->FieldName() + "_name", a->displaytext());
    }
}

void TV_CustDataM::LoadData(int level) {
    if (!data) return;
    switch (level) {
        case 1: data->filter(); break;
        case 2:
            data->afterload();
            data->filter();
            break;
        case 3:
            data->params = GetParams();
            data->load();
            data->afterload();
            data->filter();
            break;
        default: break;
    }
}

void TV_CustDataM::ShowRowStatus(t_grid* grid) {
    if (!grid) return;
    const int current = grid->currentindex() + 1;
    const QString sep = lang_russian ? QStringLiteral(" из ") : QStringLiteral(" / ");
    SB_Main->set_text(0, QString::number(current) + sep + QString::number(grid->rowcount()));
}

// ---- button handlers ----

void TV_CustDataM::BT_ExitClick() { close(); }

void TV_CustDataM::BT_SortClick() {
    const grid_dialogs& d = installed_grid_dialogs();
    if (d.sort) d.sort(CurrentGrid());
}

void TV_CustDataM::BT_FindClick() {
    const grid_dialogs& d = installed_grid_dialogs();
    if (!d.find) return;
    QPointer<TV_CustDataM> self(this);
    d.find(CurrentGrid(), [self](t_grid* grid, const std::string& field, bool found, const std::string& text) {
        if (self) self->FindResult(grid, field, found, text);
    });
}

void TV_CustDataM::BT_AganClick() {
    const grid_dialogs& d = installed_grid_dialogs();
    if (d.findagain) d.findagain();
}

void TV_CustDataM::BT_LimiClick() { ApplyFilter(ma_main->execute()); }

t_grid* TV_CustDataM::FilterGrid() { return CurrentGrid(); }

void TV_CustDataM::BT_LmnoClick() {
    int level = ma_main->reset();
    if (t_grid* grid = FilterGrid(); grid && grid->filtered) {
        level = std::max(level, 1);
        grid->filtered = false;
    }
    ApplyFilter(level);
}

void TV_CustDataM::BT_RefrClick() { Refresh(3); }

void TV_CustDataM::BT_PrevClick(QObject* sender) {
    ActionClick(sender);
    GetParams()->setvalue("title", Caption().toStdString());
    PrintForm(sender == BT_Prnt);
}

void TV_CustDataM::BT_DetlClick() {
    ActionClick(BT_Detl);
    ShowDetail();
}

void TV_CustDataM::BT_SXMLClick() {
    ActionClick(BT_SXML);
    SaveXML();
}

}  // namespace tb
