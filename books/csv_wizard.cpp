#include "books/csv_wizard.h"

#include "core/base/messages.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "ui/controls/lbox_m.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_picklist.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/application.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

// Equal, with the Latin letters A to Z in any case; other letters exactly.
bool latin_iequals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (low(a[i]) != low(b[i])) return false;
    return true;
}

TButtonX* make_button(vcl::Form* form, QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* b = new TButtonX(parent);
    b->setObjectName(QString::fromUtf8(name));
    form->add_component(b);
    b->setText(QString::fromUtf8(text));
    b->setGeometry(x, y, 75, 25);
    return b;
}

TPanlX* make_panel(vcl::Form* form, QWidget* parent, const char* name) {
    auto* p = new TPanlX(parent);
    p->setObjectName(QString::fromUtf8(name));
    form->add_component(p);
    p->setBevelOuter(bvNone);
    p->setAreaStyle(asVGradient);
    p->resize(381, 37);
    p->setAlign(vcl::alBottom);
    return p;
}

TMemoGridX* make_grid(vcl::Form* form, QWidget* parent, const char* name) {
    auto* g = new TMemoGridX(parent);
    g->setObjectName(QString::fromUtf8(name));
    form->add_component(g);
    g->setviewstyle(vsCheck);
    vcl::set_align(g, vcl::alClient);
    return g;
}

}  // namespace

TV_FormPcsvN::TV_FormPcsvN(TMemoTableX* columns, TMemoTableX* rows, TMemoTableX* map, QWidget* parent)
    : vcl::Form(parent), columns_(columns), rows_(rows), map_(map) {
    setName(QStringLiteral("FormPcsvN"));
    set_border_style(vcl::bsDialog);
    set_border_icons(vcl::biSystemMenu);
    set_position(vcl::poScreenCenter);
    resize(381, 518);
    setCaption(QStringLiteral(" Импорт CSV"));

    auto* bottom = make_panel(this, this, "PN_Buttons");
    Button1 = make_button(this, bottom, "Button1", "Отмена", 298, 6);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    vcl::set_align(Notebook1, vcl::alClient);
    auto* step1 = new QWidget(Notebook1);
    step1->setObjectName(QStringLiteral("step_01"));
    auto* step2 = new QWidget(Notebook1);
    step2->setObjectName(QStringLiteral("step_02"));
    Notebook1->addWidget(step1);
    Notebook1->addWidget(step2);

    PanlX1 = make_panel(this, step1, "PanlX1");
    Button2 = make_button(this, PanlX1, "Button2", "Далее", 298, 6);
    MemoGridX1 = make_grid(this, step1, "MemoGridX1");
    MemoGridX1->setoptions(MemoGridX1->Options() | xo(xoEdit));
    t_columnitem* c = MemoGridX1->Columns().add("adtp_csv", "Поле контакта", 160);
    c->setTitleClick(false);
    c = MemoGridX1->Columns().add("impt_csv", "Текстовое поле", 160);
    c->setTitleClick(false);
    c->setEdit(true);
    c->setEditType(etButton);
    c->setButtonStyle(bsPickList);
    MemoGridX1->OnGetPickTable = [this](t_grid&) { MemoGridX1GetPickTable(); };
    MemoGridX1->OnSetPickValue = [this](t_grid&) { MemoGridX1SetPickValue(); };

    PanlX2 = make_panel(this, step2, "PanlX2");
    Button4 = make_button(this, PanlX2, "Button4", "Назад", 214, 6);
    Button3 = make_button(this, PanlX2, "Button3", "Импорт", 298, 6);
    MemoGridX2 = make_grid(this, step2, "MemoGridX2");
    MemoGridX2->Columns().add("", "Контакт", 256);

    QObject::connect(Button2, &QPushButton::clicked, this, [this] { vcl::guarded([this] { Button2Click(); }); });
    QObject::connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    QObject::connect(Button3, &QPushButton::clicked, this, [this] {
        vcl::guarded([this] {
            if (import_) import_();
            setModalResult(vcl::mrOk);
        });
    });
    set_form_msgfont(this);
}

TV_FormPcsvN::~TV_FormPcsvN() {
    // The grids go before the caller's tables.
    MemoGridX1->settable(nullptr);
    MemoGridX2->settable(nullptr);
}

bool TV_FormPcsvN::Open(TMemoTableX* columns, TMemoTableX* rows, TMemoTableX* map,
                        const std::function<void()>& import) {
    TV_FormPcsvN wizard(columns, rows, map);
    wizard.import_ = import;
    wizard.ProposeMapping();
    wizard.MemoGridX1->settable(map);
    wizard.MemoGridX2->settable(rows);
    wizard.Notebook1->setCurrentIndex(0);
    return wizard.show_modal() == vcl::mrOk;
}

void TV_FormPcsvN::ProposeMapping() {
    for (int i = 0; i < map_->count(); ++i) {
        TMemoRecdX* m = map_->get_item(i);
        for (int k = 0; k < columns_->count(); ++k) {
            const TMemoRecdX* col = columns_->get_item(k);
            if (!latin_iequals(col->gettextbyname("csv_name"), m->gettextbyname("adtp_csv"))) continue;
            m->settextbyname("impt_csv", col->gettextbyname("csv_name"));
            m->settextbyname("csv_field", col->gettextbyname("csv_field"));
        }
        m->checked = m->gettextbyname("adtp_id") == "-1" || !m->gettextbyname("csv_field").empty();
    }
}

void TV_FormPcsvN::MemoGridX1GetPickTable() {
    TLboxM* list = picklist_of(MemoGridX1->editinfo);
    const TMemoRecdX* m = MemoGridX1->currecord();
    if (!list) return;
    list->settable(columns_, "csv_name");
    if (m && columns_->count() > 0) {
        const std::string field = m->gettextbyname("csv_field");
        bool found = false;
        for (int k = 0; k < columns_->count() && !found; ++k)
            found = columns_->get_item(k)->gettextbyname("csv_field") == field;
        list->locate("csv_field", found ? field : columns_->get_item(0)->gettextbyname("csv_field"));
    }
}

void TV_FormPcsvN::MemoGridX1SetPickValue() {
    TLboxM* list = picklist_of(MemoGridX1->editinfo);
    TMemoRecdX* m = MemoGridX1->currecord();
    const TMemoRecdX* chosen = list ? list->selectedrecord() : nullptr;
    if (!m || !chosen) return;
    m->settextbyname("csv_field", chosen->gettextbyname("csv_field"));
    MemoGridX1->editinfo.value = chosen->gettextbyname("csv_name");
    m->checked = true;
    MemoGridX1->Invalidate();
}

void TV_FormPcsvN::Button2Click() {
    MemoGridX1->postcurrent();
    std::string name_field;
    for (int i = 0; i < map_->count(); ++i) {
        TMemoRecdX* m = map_->get_item(i);
        if (m->gettextbyname("adtp_id") == "-1") {
            m->checked = true;
            name_field = m->gettextbyname("csv_field");
        }
    }
    MemoGridX1->Invalidate();
    for (int i = 0; i < map_->count(); ++i) {
        const TMemoRecdX* m = map_->get_item(i);
        if (m->checked && m->gettextbyname("csv_field").empty())
            raise_error("Не выбрано текстовое поле для \"" + m->gettextbyname("adtp_csv") + "\".");
    }
    MemoGridX2->Columns().getitem(0)->setFieldName(name_field);
    MemoGridX2->datachanged();
    Notebook1->setCurrentIndex(1);
}

void TV_FormPcsvN::Button4Click() { Notebook1->setCurrentIndex(0); }

}  // namespace tb
