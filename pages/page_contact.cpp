// The pages that edit one piece of a contact in parts: the full name
// ("param fnam", "det_cont_name"), a postal address ("param addr") and a
// telephone number ("param phon", both "det_addr_name"). The parts live only
// in the controls; the text forms are those of text_forms.h.
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <vector>

#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "shell/app_services.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "shell/text_forms.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

constexpr int kPartLength = 32;

// The edit's text without blanks at its ends, put back into the edit.
std::string trimmed(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text != edit->text()) edit->setText(text);
    return text.toStdString();
}

// Trimmed, then refused when it holds an apostrophe.
std::string checked_part(QLineEdit* edit) {
    const std::string text = trimmed(edit);
    CheckNoQuote(edit, text);
    return text;
}

TLablX* make_preview(TV_FormUpdtN& dialog, TPanlX* panel, int top, int width, int height, bool centred) {
    auto* label = dialog.make<TLablX>(panel, "LB_Preview");
    label->setGeometry(12, top, width - 24, height);
    label->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

class page_fnam : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {380, 112}; }
    std::string Caption() override { return " Полное имя"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 100, 250);
        surname_ = rows.edit("ED_Surname", "Фамилия", kPartLength);
        first_ = rows.edit("ED_FirstName", "Имя", kPartLength);
        patronymic_ = rows.edit("ED_Patronymic", "Отчество", kPartLength);
    }

    void Load() override {
        std::string first, surname, patronymic;
        SplitFullName(params().getvalue("det_cont_name"), first, surname, patronymic);
        first_->setText(QString::fromStdString(first));
        surname_->setText(QString::fromStdString(surname));
        patronymic_->setText(QString::fromStdString(patronymic));
    }

    bool Save() override {
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{surname_, first_, patronymic_}) trimmed(e);
        const std::string surname = checked_part(surname_);
        const std::string first = checked_part(first_);
        const std::string patronymic = checked_part(patronymic_);
        std::string name;
        JoinFullName(first, surname, patronymic, name);
        params().setvalue("det_cont_name", name);
        return true;
    }

private:
    TEditX* surname_ = nullptr;
    TEditX* first_ = nullptr;
    TEditX* patronymic_ = nullptr;
};

class page_addr : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_addr() override {
        if (country_) country_->settable(nullptr, "country_name");
    }

    QSize DesignSize() const override { return {400, 250}; }
    std::string Caption() override { return " Адрес"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 110, 260);
        street_ = rows.edit("ED_Street", "Улица", kPartLength);
        city_ = rows.edit("ED_City", "Город", kPartLength);
        region_ = rows.edit("ED_Region", "Область, край", kPartLength);
        postcode_ = rows.edit("ED_Postcode", "Индекс", kPartLength);
        country_ = rows.combo("CB_Country", "Страна");
        country_->setStyle(csDropDown);
        preview_ = make_preview(dialog(), panel, rows.top() + 4, 400, 64, false);
        for (QLineEdit* e : {street_, city_, region_, postcode_})
            QObject::connect(e, &QLineEdit::textChanged, e, [this] { redraw(); });
        country_->OnChange = [this](QObject*) { redraw(); };
    }

    void Load() override {
        LoadCountries(true);
        country_->settable(&countries(), "country_name");
        std::string street, city, country, postcode, region;
        ParseAddress(params().getvalue("det_addr_name"), street, city, country, postcode, region);
        street_->setText(QString::fromStdString(street));
        city_->setText(QString::fromStdString(city));
        region_->setText(QString::fromStdString(region));
        postcode_->setText(QString::fromStdString(postcode));
        country_->setText(QString::fromStdString(country));
        redraw();
    }

    bool Save() override {
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{street_, city_, region_, postcode_, country_}) trimmed(e);
        const std::string street = checked_part(street_);
        const std::string city = checked_part(city_);
        const std::string region = checked_part(region_);
        const std::string postcode = checked_part(postcode_);
        const std::string country = checked_part(country_);
        std::string text;
        ComposeAddress(street, city, region, text, country, postcode);
        params().setvalue("det_addr_name", text);
        return true;
    }

private:
    void redraw() {
        std::string text;
        ComposeAddress(street_->text().toStdString(), city_->text().toStdString(), region_->text().toStdString(),
                       text, country_->text().toStdString(), postcode_->text().toStdString());
        preview_->setText(QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    TEditX* street_ = nullptr;
    TEditX* city_ = nullptr;
    TEditX* region_ = nullptr;
    TEditX* postcode_ = nullptr;
    TCombM* country_ = nullptr;
    TLablX* preview_ = nullptr;
};

class page_phon : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_phon() override {
        if (country_) country_->settable(nullptr, "country_name");
    }

    QSize DesignSize() const override { return {380, 150}; }
    std::string Caption() override { return " Номер телефона"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 110, 240);
        country_ = rows.combo("CB_Country", "Страна");
        city_ = rows.edit("ED_CityCode", "Код города", kPartLength);
        city_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), city_));
        number_ = rows.edit("ED_Number", "Номер телефона", kPartLength);
        preview_ = make_preview(dialog(), panel, rows.top() + 4, 380, 23, true);
        for (QLineEdit* e : {city_, number_}) QObject::connect(e, &QLineEdit::textChanged, e, [this] { redraw(); });
        country_->OnChange = [this](QObject*) { redraw(); };
    }

    void Load() override {
        LoadCountries(true);
        country_->settable(&countries(), "country_name");
        std::string code, city, number;
        ParsePhone(params().getvalue("det_addr_name"), code, city, number);
        bool found = false;
        for (int i = 0; i < countries().count() && !found; ++i) {
            const TMemoRecdX* r = countries().get_item(i);
            found = !code.empty() && !r->isnullbyname("country_pcode") && r->gettextbyname("country_pcode") == code;
        }
        country_->locate("country_pcode", found ? code : "null");
        city_->setText(QString::fromStdString(city));
        number_->setText(QString::fromStdString(number));
        redraw();
    }

    bool Save() override {
        for (QLineEdit* e : std::initializer_list<QLineEdit*>{city_, number_}) trimmed(e);
        const std::string city = checked_part(city_);
        const std::string number = checked_part(number_);
        params().setvalue("det_addr_name", compose(city, number));
        return true;
    }

private:
    // The chosen country's code; none for "(Нет)" or a text naming no row.
    std::string country_code() {
        std::string code;
        if (!combo_chosen(*country_, "country_pcode", code)) return "null";
        return code.empty() ? "null" : code;
    }
    std::string compose(const std::string& city, const std::string& number) {
        std::string text;
        ComposePhone(country_code(), city, number, text);
        return text;
    }
    void redraw() {
        preview_->setText(QString::fromStdString(compose(city_->text().toStdString(), number_->text().toStdString())));
    }

    TCombM* country_ = nullptr;
    TEditX* city_ = nullptr;
    TEditX* number_ = nullptr;
    TLablX* preview_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_fnam(TV_FormUpdtN& dialog) { return std::make_unique<page_fnam>(dialog); }
std::unique_ptr<t_parampage> make_page_addr(TV_FormUpdtN& dialog) { return std::make_unique<page_addr>(dialog); }
std::unique_ptr<t_parampage> make_page_phon(TV_FormUpdtN& dialog) { return std::make_unique<page_phon>(dialog); }

}  // namespace tb
