#include "ui/windows/memo_atom.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

#include <algorithm>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/date_words.h"
#include "ui/markup/note.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/form.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"

namespace tb {

const char* calctype_name(t_calctype t) {
    switch (t) {
        case ctNone: return "ctNone";
        case ctBath: return "ctBath";
        case ctSolv: return "ctSolv";
        case ctLoad: return "ctLoad";
    }
    return "ctNone";
}

// ---- t_atom ----

t_atom::t_atom(t_atoms* collection) : collection_(collection) {}

std::string t_atom::ValueDef() {
    if (value_def_.empty() && kind_ == akComb && keys_.count() > 0) value_def_ = keys_[0];
    return value_def_;
}

std::string t_atom::getvalue() { return value_ == "null" ? ValueDef() : value_; }

void t_atom::setvalue(const std::string& text) {
    previous_ = getvalue();
    value_ = text;
}

bool t_atom::changed() { return getvalue() != previous_; }

std::string t_atom::displaytext() {
    std::string text = getvalue();
    if (kind_ == akDtpk) {
        // A value that is no date shows as it is: one such atom must not
        // break every refresh of its window.
        tdatetime date = 0;
        if (try_str_to_date(text, date)) return date_in_words(date);
        return text;
    }
    if (kind_ == akComb && nicks_.count() > 0 && nicks_.count() == keys_.count()) {
        const long i = keys_.index_of(text);
        if (i >= 0) return nicks_[static_cast<std::size_t>(i)];
    }
    return text;
}

void t_atom::addchoice(const std::string& nick, const std::string& key) {
    nicks_.add(nick);
    keys_.add(key);
}

void t_atom::clearchoices() {
    nicks_.clear();
    keys_.clear();
}

void t_atom::assign(t_atom& other) {
    if (&other == this) return;
    field_name_ = other.field_name_;
    caption_ = other.caption_;
    value_def_ = other.ValueDef();
    kind_ = other.kind_;
    kind_text_ = other.kind_text_;
    calc_type_ = other.calc_type_;
    enabled_ = other.enabled_;
    visible_ = other.visible_;
    nicks_.clear();
    nicks_.add_strings(other.nicks_);
    keys_.clear();
    keys_.add_strings(other.keys_);
}

std::string t_atom::displayname() const { return caption_.empty() ? std::string("t_atom") : caption_; }

// ---- t_atoms ----

t_atom* t_atoms::item(int i) const {
    if (i < 0 || i >= count()) raise_error("List index out of bounds (" + std::to_string(i) + ")");
    return items_[static_cast<std::size_t>(i)].get();
}

t_atom* t_atoms::add() {
    items_.push_back(std::make_unique<t_atom>(this));
    return items_.back().get();
}

void t_atoms::remove(int i) {
    item(i);
    items_.erase(items_.begin() + i);
}

// ---- the filter dialog ----

namespace {

class filter_dialog : public vcl::Form {
public:
    filter_dialog() {
        setObjectName(QStringLiteral("filter_dialog"));
        set_border_style(vcl::bsDialog);
        set_border_icons(vcl::biSystemMenu);
        set_position(vcl::poScreenCenter);
        setCaption(lang_russian ? QStringLiteral(" Фильтр") : QStringLiteral(" Filter"));
        resize(400, height());
        KeyPreview = true;
    }

    TButtonX* ok = nullptr;
    TButtonX* cancel = nullptr;

    void KeyDown(int& key, unsigned shift) override {
        vcl::Form::KeyDown(key, shift);
        // The default and cancel buttons of the dialog; an open drop-down
        // list takes these keys itself.
        if (QApplication::activePopupWidget()) return;
        if (key == vcl::VK_RETURN && shift == 0 && focusWidget() != cancel) {
            key = 0;
            setModalResult(vcl::mrOk);
        } else if (key == vcl::VK_ESCAPE && shift == 0) {
            key = 0;
            setModalResult(vcl::mrCancel);
        }
    }

    // A date whose day the month lacks keeps the dialog open with a note
    // at the field, as typed.
    bool CloseQuery() override {
        if (ModalResult() == vcl::mrOk)
            for (QWidget* w : findChildren<QWidget*>())
                if (auto* d = dynamic_cast<TDtpkX*>(w); d && d->isEnabled() && !d->IsValid()) {
                    show_note(d, note_error_text(lang_russian ? "Неверная дата." : "Bad date.",
                                                 (lang_russian ? "Такой даты нет в календаре: " : "No such date: ") +
                                                     d->text().trimmed().toStdString() + "."));
                    return false;
                }
        return vcl::Form::CloseQuery();
    }
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

void build_dialog(filter_dialog& dlg, const t_atoms& atoms) {
    int top = 10;
    int label_width = 60;
    int editor_width = 200;
    const QFontMetrics fm(dlg.font());
    for (t_atom* a : atoms) {
        if (!a->Visible()) continue;
        label_width = std::max(label_width, fm.horizontalAdvance(qs(a->Caption())));
        for (const auto& nick : a->Nicks()) editor_width = std::max(editor_width, fm.horizontalAdvance(qs(nick.text)) + 30);
    }

    for (t_atom* a : atoms) {
        if (!a->Visible()) continue;
        QWidget* editor = nullptr;
        switch (a->Kind()) {
            case akNone:
            case akEdit: {
                auto* e = new TEditX(&dlg);
                e->setKindText(a->KindText());
                e->setText(qs(a->getvalue()));
                editor = e;
                break;
            }
            case akDtpk: {
                auto* d = new TDtpkX(&dlg);
                // A value that is no date leaves the picker at today.
                try {
                    d->setvalue(a->getvalue());
                } catch (const std::exception&) {
                }
                editor = d;
                break;
            }
            case akComb: {
                auto* c = new TCombX(&dlg);
                for (const auto& nick : a->Nicks()) c->addItem(qs(nick.text));
                const long i = a->Keys().index_of(a->getvalue());
                c->setCurrentIndex(i < c->count() ? static_cast<int>(i) : -1);
                editor = c;
                break;
            }
        }
        auto* label = new QLabel(qs(a->Caption()), &dlg);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, top + 3, label_width + 20, 16);
        const int h = std::max(editor->sizeHint().height(), 21);
        editor->setGeometry(label_width + 30, top, editor_width, h);
        editor->setEnabled(a->Enabled());
        a->editor = editor;
        top += h + 7;
    }
    dlg.resize(label_width + editor_width + 40, top + 50);

    auto* panel = new TPanlX(&dlg);
    panel->setObjectName(QStringLiteral("PN_Butn"));
    panel->setBevelOuter(bvNone);
    panel->setAreaStyle(asVGradient);
    panel->resize(dlg.width(), 40);
    panel->setAlign(vcl::alBottom);
    auto* bevel = new QFrame(panel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->resize(panel->width(), 3);
    vcl::set_align(bevel, vcl::alTop);

    dlg.ok = new TButtonX(panel);
    dlg.ok->setText(lang_russian ? QStringLiteral("Да") : QStringLiteral("OK"));
    dlg.ok->setDefault(true);
    dlg.ok->move(panel->width() / 2 - dlg.ok->width() - 5, 9);
    QObject::connect(dlg.ok, &QPushButton::clicked, &dlg, [&dlg] { dlg.setModalResult(vcl::mrOk); });
    dlg.cancel = new TButtonX(panel);
    dlg.cancel->setText(lang_russian ? QStringLiteral("Отмена") : QStringLiteral("Cancel"));
    dlg.cancel->move(panel->width() / 2 + 5, 9);
    QObject::connect(dlg.cancel, &QPushButton::clicked, &dlg, [&dlg] { dlg.setModalResult(vcl::mrCancel); });
}

void read_back(const t_atoms& atoms) {
    for (t_atom* a : atoms) {
        QWidget* editor = a->editor;
        if (!a->Visible() || !editor) {
            a->setvalue(a->getvalue());
            continue;
        }
        switch (a->Kind()) {
            case akNone:
            case akEdit: a->setvalue(static_cast<TEditX*>(editor)->text().toStdString()); break;
            case akDtpk: a->setvalue(static_cast<TDtpkX*>(editor)->getvalue()); break;
            case akComb: {
                const int i = static_cast<TCombX*>(editor)->currentIndex();
                if (i >= 0 && static_cast<std::size_t>(i) < a->Keys().count())
                    a->setvalue(a->Keys()[static_cast<std::size_t>(i)]);
                else
                    a->setvalue(a->getvalue());
                break;
            }
        }
    }
}

}  // namespace

// ---- t_memoatom ----

t_memoatom::t_memoatom(QObject* owner) : QObject(owner), atoms_(this) {}

t_atom* t_memoatom::findatom(const std::string& field_name) const {
    t_atom* found = nullptr;
    for (t_atom* a : atoms_)
        if (utf8::iequals(a->FieldName(), field_name)) found = a;
    return found;
}

t_calctype t_memoatom::reset() {
    for (t_atom* a : atoms_) a->clearvalue();
    return calctype();
}

t_calctype t_memoatom::calctype() const {
    t_calctype level = ctNone;
    for (t_atom* a : atoms_)
        if (a->changed() && a->CalcType() > level) level = a->CalcType();
    return level;
}

t_calctype t_memoatom::execute() {
    bool any_visible = false;
    for (t_atom* a : atoms_) any_visible = any_visible || a->Visible();
    if (!any_visible) {
        show_info(lang_russian ? "Фильтр не определен.  " : "Filter not defined.  ");
        return ctNone;
    }
    t_calctype result = ctNone;
    auto dlg = std::make_unique<filter_dialog>();
    // The dialog's font first, so that the captions are measured as shown.
    set_form_msgfont(dlg.get());
    build_dialog(*dlg, atoms_);
    dlg->set_measured_layout();
    struct forget_editors {
        const t_atoms& atoms;
        ~forget_editors() {
            for (t_atom* a : atoms) a->editor = nullptr;
        }
    } forget{atoms_};
    if (dlg->show_modal() == vcl::mrOk) {
        read_back(atoms_);
        result = calctype();
    }
    return result;
}

}  // namespace tb
