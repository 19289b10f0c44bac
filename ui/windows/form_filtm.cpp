#include "ui/windows/form_filtm.h"

#include <QFrame>
#include <QLineEdit>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/tables/field_filter.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_table.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

template <class T>
T* named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

TLablX* label(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = named(new TLablX(parent), name);
    l->setText(QString::fromUtf8(text));
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace

TV_FormFiltM::TV_FormFiltM(QWidget* owner) : vcl::Form(owner) {
    setName(QStringLiteral("V_FormFiltM"));
    setCaption(QStringLiteral(" Расширенный фильтр"));
    set_border_style(vcl::bsDialog);
    set_position(vcl::poScreenCenter);
    resize(402, 238);
    KeyPreview = true;

    PanlX1 = named(new TPanlX(this), "PanlX1");
    PanlX1->setGeometry(0, 0, 402, 190);
    PanlX1->setBevelOuter(bvNone);

    LB_Fild = label(PanlX1, "LB_Fild", "Поле", 16, 16);
    CB_Fild = named(new TCombX(PanlX1), "CB_Fild");
    CB_Fild->setGeometry(120, 12, 264, 22);
    CB_Fild->setEnabled(false);

    LB_Comp = label(PanlX1, "LB_Comp", "Сравнение", 16, 48);
    CB_Comp = named(new TCombX(PanlX1), "CB_Comp");
    CB_Comp->setGeometry(120, 44, 264, 22);
    for (const char* t : {"Равно", "Не равно", "Больше", "Меньше", "Строго больше", "Строго меньше", "В списке"})
        CB_Comp->addItem(QString::fromUtf8(t));

    LB_Russ = label(PanlX1, "LB_Russ", "Значение", 16, 80);
    CB_Valu = named(new TCombX(PanlX1), "CB_Valu");
    CB_Valu->setGeometry(120, 76, 264, 22);
    CB_Valu->setEditable(true);
    CB_Valu->setInsertPolicy(QComboBox::NoInsert);

    LB_Data = label(PanlX1, "LB_Data", "Данные", 16, 112);
    CB_Data = named(new TCombX(PanlX1), "CB_Data");
    CB_Data->setGeometry(120, 108, 264, 22);
    CB_Data->addItem(QStringLiteral("Все"));
    CB_Data->addItem(QStringLiteral("Видимые"));

    CK_Hole = named(new TChkbX(PanlX1), "CK_Hole");
    CK_Hole->setText(QStringLiteral("Слово целиком"));
    CK_Hole->setGeometry(120, 140, 264, 18);
    CK_Case = named(new TChkbX(PanlX1), "CK_Case");
    CK_Case->setText(QStringLiteral("Учитывать регистр"));
    CK_Case->setGeometry(120, 162, 264, 18);

    Bevel1 = named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 192, 386, 4);

    BT_Okey = named(new TButtonX(this), "BT_Okey");
    BT_Okey->setText(QStringLiteral("Да"));
    BT_Okey->setDefault(true);
    BT_Okey->setGeometry(224, 204, 80, 25);
    BT_Cans = named(new TButtonX(this), "BT_Cans");
    BT_Cans->setText(QStringLiteral("Нет"));
    BT_Cans->setGeometry(312, 204, 80, 25);
    QObject::connect(BT_Okey, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(BT_Cans, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });

    set_form_msgfont(this);
}

void TV_FormFiltM::KeyDown(int& key, unsigned shift) {
    if (key == vcl::VK_RETURN && shift == ss_ctrl) {
        key = 0;
        setModalResult(vcl::mrOk);
        return;
    }
    if (key == vcl::VK_ESCAPE && shift == 0) {
        key = 0;
        setModalResult(vcl::mrCancel);
        return;
    }
    vcl::Form::KeyDown(key, shift);
}

bool filtm_run(TV_FormFiltM* dialog, t_grid* grid) {
    if (!dialog || !grid) return false;
    if (!lang_russian) {
        dialog->setCaption(QStringLiteral(" Extended Filter"));
        dialog->BT_Okey->setText(QStringLiteral("OK"));
        dialog->BT_Cans->setText(QStringLiteral("Cancel"));
        dialog->CK_Hole->setText(QStringLiteral("Whole words only"));
        dialog->CK_Case->setText(QStringLiteral("Case sensitive"));
        dialog->LB_Data->setText(QStringLiteral("All"));
        dialog->LB_Comp->setText(QStringLiteral("Restriction"));
    }
    dialog->grid = grid;
    TMemoTableX* table = grid->table();
    const t_columnitem* column = grid->Columns().colitem(grid->Col());
    const int fi = column && table ? column->fieldindex() : -1;
    if (fi < 0) {
        const std::string caption = column ? column->Caption() : std::string();
        raise_error(lang_russian ? "Колонка \"" + caption + "\" не связана с полем таблицы: фильтр по ней невозможен."
                                 : "The column \"" + caption + "\" has no field in the table: it cannot be filtered.");
    }
    const TMemoFieldX& field = *table->fields(fi);
    const std::string name = utf8::lower(field.name);

    const QString current =
        grid->rowcount() > 0 && grid->currecord() ? QString::fromStdString(grid->curvalue(name)) : QString();
    dialog->CB_Valu->setEditText(current);
    dialog->CB_Comp->setCurrentIndex(0);
    dialog->CB_Data->setCurrentIndex(1);
    dialog->CB_Fild->clear();
    dialog->CB_Fild->addItem(QString::fromStdString(column->Caption()));
    dialog->CB_Fild->setCurrentIndex(0);
    dialog->CK_Hole->setChecked(field.type() == ftIntg || field.type() == ftDttm || field.type() == ftPres);
    dialog->CB_Valu->setFocus();

    if (dialog->show_modal() != vcl::mrOk) return false;

    const QString typed = dialog->CB_Valu->currentText();
    TCombX* history = dialog->CB_Valu;
    if (history->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        history->insertItem(0, typed);
        while (history->count() > TV_FormFiltM::history_size) history->removeItem(history->count() - 1);
        history->setEditText(typed);
    }
    const bool casesens = dialog->CK_Case->isChecked();
    const bool whole = dialog->CK_Hole->isChecked();
    const int op = dialog->CB_Comp->currentIndex();
    const bool within_shown = dialog->CB_Data->currentIndex() == 1;
    std::string value = typed.toStdString();
    if (!casesens) value = utf8::lower(value);

    grid->savepos();
    t_fieldfilter filter(*table, field, value, op, casesens, whole);
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        if (!r) continue;
        if (within_shown && !r->visible) continue;
        r->visible = filter.pass(*r);
    }
    grid->datachanged();
    grid->filtered = true;
    grid->restorepos();
    return true;
}

}  // namespace tb
