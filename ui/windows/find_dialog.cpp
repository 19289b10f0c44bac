#include "ui/windows/find_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/text_utils.h"
#include "core/base/utf8.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_table.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

namespace {

constexpr const char* history_key = "memofindlines";

template <class T>
T* place(vcl::Form* form, QWidget* parent, const char* name, int x, int y, int w, int h) {
    T* c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(x, y, w, h);
    form->add_component(c);
    return c;
}

}  // namespace

TV_FormMemoFindX::TV_FormMemoFindX(QWidget* parent) : vcl::Form(parent) {
    setName(QStringLiteral("FormMemoFindX"));
    set_border_style(vcl::bsDialog);
    set_border_icons(vcl::biSystemMenu);
    set_position(vcl::poScreenCenter);
    KeyPreview = true;
    resize(396, 222);

    LB_Name = place<TLablX>(this, this, "LB_Name", 12, 14, 120, 17);
    CB_Find = place<QComboBox>(this, this, "CB_Find", 12, 32, 372, 23);
    CB_Find->setEditable(true);
    CB_Find->setInsertPolicy(QComboBox::NoInsert);
    CB_Find->setMaxVisibleItems(15);
    // The text stays as typed: no completion from the history, which would
    // change the case of a text that a history item matches.
    CB_Find->setCompleter(nullptr);
    LB_Labl = place<TLablX>(this, this, "LB_Labl", 12, 64, 180, 17);
    CB_Fild = place<QComboBox>(this, this, "CB_Fild", 12, 82, 180, 23);
    CB_Fild->setMaxVisibleItems(20);
    LB_Dirc = place<TLablX>(this, this, "LB_Dirc", 204, 64, 180, 17);
    CB_Dirc = place<QComboBox>(this, this, "CB_Dirc", 204, 82, 180, 23);
    CK_Case = place<TChkbX>(this, this, "CK_Case", 12, 118, 220, 19);
    CK_Hole = place<TChkbX>(this, this, "CK_Hole", 12, 142, 220, 19);

    PanlX1 = new TPanlX(this);
    PanlX1->setObjectName(QStringLiteral("PanlX1"));
    add_component(PanlX1);
    PanlX1->setBevelOuter(bvNone);
    PanlX1->setAreaStyle(asVGradient);
    PanlX1->resize(width(), 37);
    PanlX1->setAlign(vcl::alBottom);
    Bevel1 = place<QFrame>(this, PanlX1, "Bevel1", 0, 0, width(), 2);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    BT_Okey = place<TButtonX>(this, PanlX1, "BT_Okey", 228, 7, 75, 25);
    BT_Okey->setDefault(true);
    BT_Cans = place<TButtonX>(this, PanlX1, "BT_Cans", 312, 7, 75, 25);
    QObject::connect(BT_Okey, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(BT_Cans, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });
    QObject::connect(CB_Fild, &QComboBox::currentIndexChanged, this, [this] { CB_FildChange(); });
    OnKeyDown = [this](int& key, unsigned shift) {
        if (QApplication::activePopupWidget() || shift != 0) return;
        if (key == vcl::VK_RETURN) {
            key = 0;
            setModalResult(vcl::mrOk);
        } else if (key == vcl::VK_ESCAPE) {
            key = 0;
            setModalResult(vcl::mrCancel);
        }
    };

    const bool ru = lang_russian;
    setCaption(ru ? QStringLiteral(" Поиск") : QStringLiteral(" Find text"));
    LB_Name->setCaption(ru ? QStringLiteral("Найти") : QStringLiteral("Text to find"));
    LB_Labl->setCaption(ru ? QStringLiteral("Поиск по полю") : QStringLiteral("Column"));
    LB_Dirc->setCaption(ru ? QStringLiteral("Направление") : QStringLiteral("Direction"));
    CK_Case->setText(ru ? QStringLiteral("Учитывать регистр") : QStringLiteral("Case sensitive"));
    CK_Hole->setText(ru ? QStringLiteral("Слово целиком") : QStringLiteral("Whole words only"));
    BT_Okey->setText(ru ? QStringLiteral("Да") : QStringLiteral("OK"));
    BT_Cans->setText(ru ? QStringLiteral("Нет") : QStringLiteral("Cancel"));
    if (ru)
        CB_Dirc->addItems({QStringLiteral("Вниз"), QStringLiteral("Вверх"), QStringLiteral("С начала"),
                           QStringLiteral("С конца")});
    else
        CB_Dirc->addItems({QStringLiteral("Forward"), QStringLiteral("Backward"), QStringLiteral("From begin"),
                           QStringLiteral("From end")});
    set_form_msgfont(this);

    tslst history;
    profile_readlist(history, history_key);
    for (std::size_t i = 0; i < history.count(); ++i) CB_Find->addItem(QString::fromStdString(history[i]));
}

TV_FormMemoFindX::~TV_FormMemoFindX() {
    tslst history;
    for (int i = 0; i < CB_Find->count(); ++i) history.add(CB_Find->itemText(i).toStdString());
    profile_writelist(history, history_key);
    grid_ = nullptr;
}

t_grid* TV_FormMemoFindX::grid() const { return grid_; }

bool TV_FormMemoFindX::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return vcl::Form::event(e);
}

void TV_FormMemoFindX::FormActivate() {
    CB_Find->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* edit = CB_Find->lineEdit()) edit->selectAll();
}

void TV_FormMemoFindX::CB_FildChange() {
    if (!grid_ || !grid_->table()) return;
    const int i = CB_Fild->currentIndex();
    const t_columns& cols = grid_->Columns();
    if (i < 0 || i >= cols.count()) return;
    const TMemoFieldX* f = cols.getitem(i)->getfield();
    if (!f) return;
    const t_fieldtype t = f->type();
    CK_Hole->setChecked(t == ftIntg || t == ftDttm || t == ftPres);
}

bool TV_FormMemoFindX::execute(t_grid* grid) {
    if (!grid || !grid->table())
        raise_error(lang_russian ? "Нет данных для поиска.  " : "No data for searching.  ");
    grid_ = grid;
    {
        const QSignalBlocker quiet(CB_Fild);
        CB_Fild->clear();
        const t_columns& cols = grid->Columns();
        for (int i = 0; i < cols.count(); ++i) CB_Fild->addItem(QString::fromStdString(cols.getitem(i)->Caption()));
        CB_Fild->setCurrentIndex(std::max(0, cols.indexofitem(grid->curcolumn())));
    }
    CB_Find->setEditText(CB_Find->count() > 0 ? CB_Find->itemText(0) : QString());
    CB_Dirc->setCurrentIndex(2);
    CK_Case->setChecked(false);
    CK_Hole->setChecked(false);
    CB_FildChange();

    const bool ok = show_modal() == vcl::mrOk;
    if (ok && grid_) {
        take_search();
        run_search(false);
    }
    return ok;
}

void TV_FormMemoFindX::take_search() {
    text_ = (CB_Find->lineEdit() ? CB_Find->lineEdit()->text() : CB_Find->currentText()).toStdString();
    const int col = CB_Fild->currentIndex();
    const t_columns& cols = grid_->Columns();
    const t_columnitem* item = col >= 0 && col < cols.count() ? cols.getitem(col) : nullptr;
    fieldname_ = item ? item->FieldName() : std::string();
    fieldindex_ = grid_->table() && item ? grid_->table()->fieldindex(fieldname_) : -1;
    direction_ = std::max(0, CB_Dirc->currentIndex());
    case_ = CK_Case->isChecked();
    whole_ = CK_Hole->isChecked();
    // At most ten words: the search text keeps them, further words are
    // not searched for.
    words_.clear();
    const int n = count_items(text_, U' ');
    for (int i = 1; i <= n && static_cast<int>(words_.size()) < words_max; ++i) {
        std::string w = utf8::cut(extract_item(text_, U' ', i), word_size);
        words_.push_back(case_ ? w : utf8::upper(w));
    }
    // The history: the text first, once.
    const QString t = QString::fromStdString(text_);
    const int at = CB_Find->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) CB_Find->removeItem(at);
    CB_Find->insertItem(0, t);
    if (CB_Find->count() >= history_max) CB_Find->removeItem(CB_Find->count() - 1);
    CB_Find->setCurrentIndex(0);
}

bool TV_FormMemoFindX::matches(int index) const {
    if (!grid_ || fieldindex_ < 0 || index < 0 || index >= grid_->rowcount()) return false;
    const TMemoRecdX* r = grid_->getrecord(index);
    if (!r || fieldindex_ >= r->count()) return false;
    std::string value = r->isnull(fieldindex_) ? std::string() : utf8::cut(r->gettext(fieldindex_), word_size);
    if (!case_) value = utf8::upper(value);
    for (const std::string& w : words_) {
        const bool hit = whole_ ? value == w : value.find(w) != std::string::npos;
        if (!hit) return false;
    }
    return true;
}

void TV_FormMemoFindX::run_search(bool again) {
    t_grid* g = grid_;
    // The grid searches with this dialog's comparison for the time of this
    // search only; its own find handler is put back afterwards.
    t_findevent previous = g->OnFind;
    g->OnFind = [this](t_grid&, int index, bool& found) { found = matches(index); };
    bool found = false;
    try {
        if (again)
            found = direction_ == 0 || direction_ == 2 ? g->findnext() : g->findprior();
        else
            switch (direction_) {
                case 0: found = g->findnext(); break;
                case 1: found = g->findprior(); break;
                case 3: found = g->findlast(); break;
                default: found = g->findfirst(); break;
            }
    } catch (...) {
        g->OnFind = previous;
        throw;
    }
    g->OnFind = previous;
    if (result) result(g, fieldname_, found, text_);
}

void TV_FormMemoFindX::findagain() {
    QWidget* focus = QApplication::focusWidget();
    const bool focused = grid_ && focus && (focus == grid_ || grid_->isAncestorOf(focus));
    if (!grid_ || !focused) {
        show_warning(lang_russian ? "Повтор поиска невозможен.\r\n\r\nДля повторного поиска необходимо произвести "
                                    "первичный поиск.  "
                                  : "Primary searching produce for reseek.  ");
        return;
    }
    run_search(true);
}

}  // namespace tb
