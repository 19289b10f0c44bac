// The simple reference-book pages: one row of a book, each control bound to
// one "det_" key. Load copies the keys into the controls; save runs the
// page's checks in order, refuses an apostrophe in every text it writes
// back (the facade would refuse it after the dialog closed) and writes the
// keys.
#include <QColorDialog>

#include <vector>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "pages/party_lists.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/vcl/colors.h"

namespace tb {

namespace {

enum class field_kind { text, digits, shown_only, flag, choice, colour };

struct field_def {
    field_kind kind;
    const char* name;
    const char* caption;
    const char* key;
    int limit = 0;
    const char* on = "Y";     // flag: checked / unchecked values
    const char* off = "N";
    TMemoTableX& (*list)() = nullptr;   // choice: the fixed list, its shown and stored fields
    const char* shown = nullptr;
    const char* value = nullptr;
};

enum class check_kind { empty, quote };

struct check_def {
    check_kind kind;
    int field;
    const char* note;
};

struct page_def {
    const char* caption;
    const char* help;
    QSize size;
    bool write_first;   // the keys are written before the checks run
    std::vector<field_def> fields;
    std::vector<check_def> checks;
};

constexpr const char* kBadChar = "Недопустимый символ в строке.";

class book_page : public t_parampage {
public:
    book_page(TV_FormUpdtN& dialog, const page_def& def) : t_parampage(dialog), def_(def) {}

    QSize DesignSize() const override { return def_.size; }
    std::string Caption() override { return def_.caption; }
    std::string HelpPage() override { return def_.help ? def_.help : ""; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 150, def_.size.width() - 180);
        for (const field_def& f : def_.fields) {
            switch (f.kind) {
                case field_kind::text:
                case field_kind::digits:
                case field_kind::shown_only: {
                    TEditX* e = rows.edit(f.name, f.caption, f.limit);
                    if (f.kind == field_kind::digits) {
                        e->setKindText(tkIntg);
                        // An empty position is no position, not an empty number.
                        e->setEmptyValue("null");
                    }
                    if (f.kind == field_kind::shown_only) e->setReadOnly(true);
                    controls_.push_back(e);
                    break;
                }
                case field_kind::flag: controls_.push_back(rows.check(f.name, f.caption, f.on, f.off)); break;
                case field_kind::choice: {
                    TCombM* c = rows.combo(f.name, f.caption);
                    c->settable(&f.list(), f.shown);
                    controls_.push_back(c);
                    break;
                }
                case field_kind::colour: {
                    TCombM* c = rows.ellipsis(f.name, f.caption, 80);
                    c->setEnableEdit(false);
                    c->OnEllipsisClick = [this, c](QObject*) { choose_colour(*c); };
                    controls_.push_back(c);
                    break;
                }
            }
        }
    }

    void Load() override {
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            const field_def& f = def_.fields[i];
            const std::string v = params().getvalue(f.key);
            QWidget* w = controls_[i];
            switch (f.kind) {
                case field_kind::text:
                case field_kind::digits:
                case field_kind::shown_only: static_cast<TEditX*>(w)->setvalue(v == "null" ? "" : v); break;
                case field_kind::flag: static_cast<TChkbX*>(w)->setvalue(v); break;
                case field_kind::choice: static_cast<TCombM*>(w)->locate(f.value, v); break;
                case field_kind::colour: set_colour(*static_cast<TCombM*>(w), colour_of(v)); break;
            }
        }
        AfterLoad();
    }

    bool Save() override {
        if (def_.write_first) write();
        for (const check_def& c : def_.checks) {
            QWidget* w = controls_[static_cast<std::size_t>(c.field)];
            const std::string text = static_cast<TEditX*>(w)->text().toStdString();
            if (c.kind == check_kind::empty && text.empty()) input_note_abort(w, c.note);
            if (c.kind == check_kind::quote) CheckNoQuote(w, text);
        }
        for (std::size_t i = 0; i < def_.fields.size(); ++i)
            if (def_.fields[i].kind == field_kind::text)
                CheckNoQuote(controls_[i], static_cast<TEditX*>(controls_[i])->text().toStdString());
        if (!def_.write_first) write();
        return true;
    }

protected:
    virtual void AfterLoad() {}

    template <class T>
    T* control(const char* key) const {
        for (std::size_t i = 0; i < def_.fields.size(); ++i)
            if (std::string(def_.fields[i].key) == key) return static_cast<T*>(controls_[i]);
        return nullptr;
    }

private:
    void write() {
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            const field_def& f = def_.fields[i];
            QWidget* w = controls_[i];
            switch (f.kind) {
                case field_kind::text:
                case field_kind::digits: params().setvalue(f.key, static_cast<TEditX*>(w)->getvalue()); break;
                case field_kind::shown_only: break;
                case field_kind::flag: params().setvalue(f.key, static_cast<TChkbX*>(w)->getvalue()); break;
                case field_kind::choice: params().setvalue(f.key, static_cast<TCombM*>(w)->getfield(f.value)); break;
                case field_kind::colour:
                    params().setvalue(f.key, std::to_string(static_cast<std::int32_t>(colour_)));
                    break;
            }
        }
    }

    // Colours travel as whole numbers, red in the low byte.
    static vcl::tcolor colour_of(const std::string& text) {
        long long n = 0;
        double x;
        if (try_str_to_float(text, x)) n = static_cast<long long>(x);
        return static_cast<vcl::tcolor>(static_cast<std::uint32_t>(n));
    }

    void set_colour(TCombM& box, vcl::tcolor c) {
        colour_ = c;
        box.setColor(c);
        box.update();
    }

    void choose_colour(TCombM& box) {
        const QColor chosen = QColorDialog::getColor(vcl::to_qcolor(colour_), &dialog());
        if (chosen.isValid()) set_colour(box, vcl::from_qcolor(chosen));
    }

    const page_def& def_;
    std::vector<QWidget*> controls_;
    vcl::tcolor colour_ = vcl::clWhite;
};

// ---- the pages ----

const page_def kCountry{" Страна", "bookcntr.html", {380, 80}, true,
                        {{field_kind::text, "ED_CountryName", "Страна", "det_country_name", 32},
                         {field_kind::text, "ED_CountryPcode", "Тел. код", "det_country_pcode", 32}},
                        {{check_kind::empty, 0, "Укажите название страны."}}};

const page_def kCurrency{" Валюта", "bookcurr.html", {400, 170}, false,
                         {{field_kind::text, "ED_CurrName", "Валюта", "det_curr_name", 30},
                          {field_kind::text, "ED_CurrSign", "Сигнатура", "det_curr_sign", 7},
                          {field_kind::text, "ED_CurrDisplay", "Отображать как", "det_curr_display", 16},
                          {field_kind::choice, "CB_CurrPrecision", "Точность", "det_curr_precision", 0, "Y", "N",
                           &precisions, "pres_name", "pres_number"},
                          {field_kind::flag, "CH_CurrFlag", "Считать основной валютой", "det_curr_flag"}},
                         {{check_kind::empty, 0, "Укажите название валюты."},
                          {check_kind::quote, 0, kBadChar},
                          {check_kind::quote, 1, kBadChar},
                          {check_kind::quote, 2, kBadChar}}};

const page_def kEventType{" Тип события", nullptr, {400, 50}, false,
                          {{field_kind::text, "ED_TypeName", "Название", "det_type_name", 40}},
                          {{check_kind::quote, 0, kBadChar}, {check_kind::empty, 0, "Укажите название типа события."}}};

const page_def kAddressType{" Тип адреса", nullptr, {420, 140}, false,
                            {{field_kind::text, "ED_AdtpName", "Название", "det_adtp_name", 40},
                             {field_kind::digits, "ED_AdtpOrder", "Позиция сортировки", "det_adtp_order", 7},
                             {field_kind::choice, "CB_AdtpGroup", "Группа", "det_adtp_group", 0, "Y", "N",
                              &address_groups, "group_name", "group_value"},
                             {field_kind::flag, "CH_AdtpShow", "Отображать в информации о контакте", "det_adtp_show"}},
                            {}};

const page_def kClass{" Класс", nullptr, {440, 80}, false,
                      {{field_kind::text, "ED_KlassName", "Название", "det_klass_name", 80},
                       {field_kind::colour, "CB_KlassColor", "Цвет", "det_klass_color"}},
                      {{check_kind::empty, 0, "Укажите название класса"}}};

const page_def kIncomeKind{" Приход", nullptr, {440, 80}, false,
                           {{field_kind::text, "ED_TovarName", "Наименование", "det_tovar_name", 80},
                            {field_kind::flag, "CH_TovarActive", "Отображать в списке видов прихода", "det_tovar_active"}},
                           {{check_kind::empty, 0, "Укажите название прихода"}}};

const page_def kCreditPurpose{
    " Цель кредита", nullptr, {440, 80}, false,
    {{field_kind::text, "ED_TovarName", "Название", "det_tovar_name", 80},
     {field_kind::flag, "CH_TovarActive", "Отображать в списке целей кредита", "det_tovar_active"}},
    {{check_kind::empty, 0, "Укажите название цели кредита"}}};

const page_def kGroup{" Группа товара", nullptr, {440, 80}, false,
                      {{field_kind::shown_only, "ED_GroupChar", "Буква группы", "det_group_char", 1},
                       {field_kind::text, "ED_GroupName", "Наименование", "det_group_name", 80}},
                      {}};

const page_def kScheme{" Схема", nullptr, {440, 50}, false,
                       {{field_kind::text, "ED_SchName", "Название", "det_sch_name", 80}},
                       {{check_kind::quote, 0, kBadChar}}};

// A user's address type that no address uses may be renamed; the group is
// chosen only for a new type.
class page_adtp : public book_page {
public:
    explicit page_adtp(TV_FormUpdtN& dialog) : book_page(dialog, kAddressType) {}

protected:
    void AfterLoad() override {
        const std::string id = params().getvalue("det_adtp_id");
        const bool used = statement_id(id) != "null" &&
                          memo_value("select first 1 0 from addrbook where adtp_id=?", {sql_param::of_text(id)}) != "null";
        control<TEditX>("det_adtp_name")->setEnabled(params().getvalue("det_adtp_flag") == "U" && !used);
        control<TCombM>("det_adtp_group")->setEnabled(params().getvalue("mode") == "append");
    }
};

// A system class keeps its name.
class page_klas : public book_page {
public:
    explicit page_klas(TV_FormUpdtN& dialog) : book_page(dialog, kClass) {}

protected:
    void AfterLoad() override {
        control<TEditX>("det_klass_name")->setEnabled(params().getvalue("det_klass_flag") != "S");
    }
};

template <const page_def& Def>
std::unique_ptr<t_parampage> make_simple(TV_FormUpdtN& dialog) {
    return std::make_unique<book_page>(dialog, Def);
}

}  // namespace

std::unique_ptr<t_parampage> make_page_cntr(TV_FormUpdtN& dialog) { return make_simple<kCountry>(dialog); }
std::unique_ptr<t_parampage> make_page_curr(TV_FormUpdtN& dialog) { return make_simple<kCurrency>(dialog); }
std::unique_ptr<t_parampage> make_page_evtp(TV_FormUpdtN& dialog) { return make_simple<kEventType>(dialog); }
std::unique_ptr<t_parampage> make_page_adtp(TV_FormUpdtN& dialog) { return std::make_unique<page_adtp>(dialog); }
std::unique_ptr<t_parampage> make_page_klas(TV_FormUpdtN& dialog) { return std::make_unique<page_klas>(dialog); }
std::unique_ptr<t_parampage> make_page_tvin(TV_FormUpdtN& dialog) { return make_simple<kIncomeKind>(dialog); }
std::unique_ptr<t_parampage> make_page_tvcr(TV_FormUpdtN& dialog) { return make_simple<kCreditPurpose>(dialog); }
std::unique_ptr<t_parampage> make_page_grop(TV_FormUpdtN& dialog) { return make_simple<kGroup>(dialog); }
std::unique_ptr<t_parampage> make_page_schm(TV_FormUpdtN& dialog) { return make_simple<kScheme>(dialog); }

}  // namespace tb
