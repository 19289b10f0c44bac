#include "ui/windows/sort_dialog.h"

#include <QApplication>

#include <algorithm>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/tables/memo_table.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/grid_picklist.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/screen.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr std::size_t order_max = 1024;

enum : int { f_name, f_caption, f_type, f_sign, f_number };

struct busy_cursor {
    busy_cursor() { vcl::Screen::set_cursor(vcl::crHourGlass); }
    ~busy_cursor() { vcl::Screen::set_cursor(vcl::crDefault); }
};

}  // namespace

TV_FormMemoSortX::TV_FormMemoSortX(QWidget* parent) : vcl::Form(parent) {
    setName(QStringLiteral("FormMemoSortX"));
    set_border_style(vcl::bsDialog);
    set_border_icons(vcl::biSystemMenu);
    set_position(vcl::poScreenCenter);
    KeyPreview = true;
    resize(374, 406);

    types_ = std::make_unique<TMemoTableX>();
    types_->addfield("sort_type", ftChar, 40);
    types_->addfield("sort_sign", ftChar, 1);
    types_->appendvalues({lang_russian ? "По возрастанию" : "ascending", ""});
    types_->appendvalues({lang_russian ? "По убыванию" : "descending", "-"});

    table_ = std::make_unique<TMemoTableX>();
    table_->addfield("field_name", ftChar, 32);
    table_->addfield("field_caption", ftChar, 100);
    table_->addfield("sort_type", ftChar, 40);
    table_->addfield("sort_sign", ftChar, 1);
    table_->addfield("sort_number", ftChar, 10);

    Panel1 = new TPanlX(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    add_component(Panel1);
    Panel1->setBevelOuter(bvNone);
    Panel1->setAreaStyle(asVGradient);
    Panel1->resize(width(), 37);
    Panel1->setAlign(vcl::alBottom);
    BT_Okey = new TButtonX(Panel1);
    BT_Okey->setObjectName(QStringLiteral("BT_Okey"));
    add_component(BT_Okey);
    BT_Okey->setGeometry(206, 6, 75, 25);
    BT_Okey->setDefault(true);
    BT_Cans = new TButtonX(Panel1);
    BT_Cans->setObjectName(QStringLiteral("BT_Cans"));
    add_component(BT_Cans);
    BT_Cans->setGeometry(290, 6, 75, 25);
    QObject::connect(BT_Okey, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(BT_Cans, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });

    mg_main = new TMemoGridX(this);
    mg_main->setObjectName(QStringLiteral("mg_main"));
    add_component(mg_main);
    mg_main->setviewstyle(vsCheck);
    mg_main->setoptions(xo(xoEdit, xoNullShow));
    vcl::set_align(mg_main, vcl::alClient);
    t_columns& cols = mg_main->Columns();
    t_columnitem* c = cols.add("field_caption", "Поле", 140);
    c->setTitleClick(false);
    c = cols.add("sort_type", "Тип сортировки", 107);
    c->setTitleClick(false);
    c->setEdit(true);
    c->setEditType(etButton);
    c->setButtonStyle(bsPickList);
    c = cols.add("sort_number", "Порядок", 49, caCenter);
    c->setTitleClick(false);
    mg_main->OnCheckRecord = [this](t_grid&, TMemoRecdX* r) { mg_mainCheckRecord(r); };
    mg_main->OnGetPickTable = [this](t_grid&) { mg_mainGetPickTable(); };
    mg_main->OnSetPickValue = [this](t_grid&) { mg_mainSetPickValue(); };
    OnKeyDown = [this](int& key, unsigned shift) { FormKeyDown(key, shift); };

    if (lang_russian) {
        setCaption(QStringLiteral(" Сортировка"));
        BT_Okey->setText(QStringLiteral("Да"));
        BT_Cans->setText(QStringLiteral("Нет"));
    } else {
        setCaption(QStringLiteral(" Sorting"));
        BT_Okey->setText(QStringLiteral("OK"));
        BT_Cans->setText(QStringLiteral("Cancel"));
        cols.getitem(0)->setCaption("Filed");
        cols.getitem(1)->setCaption("Type");
        cols.getitem(2)->setCaption("Order");
    }
    set_form_msgfont(this);
    mg_main->settable(table_.get());
    mg_main->setFocus(Qt::OtherFocusReason);
}

TV_FormMemoSortX::~TV_FormMemoSortX() {
    // The grid goes before the tables it shows.
    if (mg_main) mg_main->settable(nullptr);
}

bool TV_FormMemoSortX::execute(t_grid* grid) {
    if (!grid || !grid->table())
        raise_error(lang_russian ? "Нет данных для сортировки.  " : "No data for sorting.  ");
    grid_ = grid;
    TMemoTableX* source = grid->table();
    mg_main->settable(nullptr);
    order_.clear();
    table_->clear();
    const TMemoRecdX* ascending = types_->get_item(0);
    const TMemoRecdX* descending = types_->get_item(1);
    const t_columns& cols = grid->Columns();
    for (int i = 0; i < cols.count(); ++i) {
        const t_columnitem* item = cols.getitem(i);
        TMemoRecdX* r = table_->append();
        r->settext(f_name, item->FieldName());
        r->settext(f_caption, item->Caption());
        r->copyvalue(f_type, *ascending, 0);
        r->copyvalue(f_sign, *ascending, 1);
    }
    mg_main->settable(table_.get());
    mg_mainCheckRecord(nullptr);
    // The table's keys, matched to the columns without regard to case (the
    // table's field names are lower case, the columns' as written).
    for (int k = 0; k < source->keycount(); ++k) {
        const TMemoFieldX* f = source->fields(source->keyitem(k));
        int found = -1;
        for (int i = 0; i < table_->count(); ++i)
            if (utf8::iequals(table_->get_item(i)->gettext(f_name), f->name)) found = i;
        if (found < 0) continue;
        TMemoRecdX* r = table_->get_item(found);
        const TMemoRecdX* type = f->direction < 0 ? descending : ascending;
        r->copyvalue(f_type, *type, 0);
        r->copyvalue(f_sign, *type, 1);
        if (!r->checked) mg_main->togglecheck(mg_main->recordindex(r));
    }
    table_->acceptchanges();
    mg_main->gofirst();

    const bool ok = show_modal() == vcl::mrOk;
    if (ok) {
        mg_main->postcurrent();
        busy_cursor busy;
        const std::string order = ordertext();
        if (!order.empty()) grid->sortby(order);
    }
    grid_ = nullptr;
    return ok;
}

std::string TV_FormMemoSortX::ordertext() const {
    std::string order;
    for (const TMemoRecdX* r : order_) {
        order += ',';
        order += r->gettext(f_name);
        if (!r->isnull(f_sign)) order += r->gettext(f_sign);
    }
    if (!order.empty()) order.erase(0, 1);
    return utf8::cut(order, order_max);
}

void TV_FormMemoSortX::FormKeyDown(int& key, unsigned shift) {
    if (QApplication::activePopupWidget()) return;
    const t_editor* ed = mg_main->editor();
    if (ed && ed->listvisible) return;
    if (key == vcl::VK_RETURN && shift == ss_ctrl) {
        key = 0;
        setModalResult(vcl::mrOk);
    } else if (key == vcl::VK_ESCAPE && shift == 0) {
        key = 0;
        setModalResult(vcl::mrCancel);
    }
}

void TV_FormMemoSortX::mg_mainCheckRecord(TMemoRecdX* record) {
    auto update = [this](TMemoRecdX* r) {
        const auto at = std::find(order_.begin(), order_.end(), r);
        if (r->checked && at == order_.end()) order_.push_back(r);
        if (!r->checked && at != order_.end()) order_.erase(at);
    };
    if (record) {
        update(record);
    } else {
        for (int i = 0; i < mg_main->rowcount(); ++i) update(mg_main->getrecord(i));
    }
    for (int i = 0; i < mg_main->rowcount(); ++i) {
        TMemoRecdX* r = mg_main->getrecord(i);
        const auto at = std::find(order_.begin(), order_.end(), r);
        const bool was = r->modified;
        r->settext(f_number, at == order_.end() ? "null" : std::to_string(at - order_.begin() + 1));
        r->modified = was;
    }
    mg_main->Invalidate();
}

void TV_FormMemoSortX::mg_mainGetPickTable() {
    if (TLboxM* list = picklist_of(mg_main->editinfo)) list->settable(types_.get(), "sort_type");
}

void TV_FormMemoSortX::mg_mainSetPickValue() {
    TLboxM* list = picklist_of(mg_main->editinfo);
    TMemoRecdX* r = mg_main->currecord();
    const TMemoRecdX* chosen = list ? list->selectedrecord() : nullptr;
    if (!r || !chosen) return;
    r->copyvalue(f_type, *chosen, 0);
    r->copyvalue(f_sign, *chosen, 1);
    mg_main->editinfo.value = chosen->gettext(0);
}

}  // namespace tb
