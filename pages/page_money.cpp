#include "pages/page_money.h"

#include <QLineEdit>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_rows.h"
#include "pages/party_lists.h"
#include "shell/app_services.h"
#include "shell/input_checks.h"
#include "shell/rights.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

// Document numbers are INTEGER columns: nine digits always fit.
constexpr int kNumberDigits = 9;
constexpr int kSumLength = 12;
constexpr int kCommentLength = 64;
constexpr int kCurrencyTable = 0;
constexpr int kKindsTable = 7;

std::string capitalised(const char* suffix) {
    std::string s = suffix;
    if (!s.empty()) s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

}  // namespace

money_page::money_page(TV_FormUpdtN& dialog, const money_page_def& def) : t_parampage(dialog), def_(def) {}

QSize money_page::DesignSize() const { return {480, def_.height}; }

TMemoTableX& money_page::table(int index) { return dialog().Table(index); }

void money_page::CreateControls(TPanlX* panel) {
    page_rows rows(dialog(), panel, 130, 330);
    date_ = rows.put(dialog().make<TDtpkX>(panel, "DT_MovingDate"), "Дата", 160);
    date_->setValueType(def_.date_only ? vtDate : vtDateTime);
    if (def_.has_number) {
        number_ = rows.edit("ED_MovingNum", "Номер", kNumberDigits, 100);
        number_->setKindText(tkIntg);
        number_->setEmptyValue("1");
    }
    sum_ = rows.edit("ED_MovingSum", def_.sum_label, kSumLength, 120);
    sum_->setKindText(tkPres);
    sum_->setEmptyValue(def_.sum_empty);
    rows.beside(rows.left() + 130);
    currency_ = rows.combo("CB_CurrId", nullptr, 100);
    for (const money_party_def& d : def_.parties) {
        party p;
        p.def = &d;
        const std::string suffix = capitalised(d.suffix);
        p.contact = rows.combo(("CB_Cont" + suffix).c_str(), d.contact_label);
        p.account = rows.combo(("CB_Sklad" + suffix).c_str(), d.account_label);
        parties_.push_back(p);
    }
    CreateExtras(rows);
    comment_ = rows.edit("ED_MovingComment", "Примечание", kCommentLength);
    private_ = rows.check("CH_MovingFlag", "Частное", "P", "Y");
    reports_ = rows.check("CH_MovingFix", "Использовать в отчетах", "Y", "N");
}

money_page::party& money_page::party_of(const std::string& suffix) {
    for (party& p : parties_)
        if (suffix == p.def->suffix) return p;
    raise_error("Неизвестная сторона документа \"" + suffix + "\"");
}

std::string money_page::stored(const std::string& key) const { return params().getvalue(key); }

void money_page::reload_accounts(party& p) {
    const std::string suffix = p.def->suffix;
    LoadAccountList(*p.accounts, *p.contact, *p.account, stored("det_v_cont_" + suffix),
                    stored("det_v_sklad_" + suffix), p.def->fallback);
}

void money_page::Load() {
    loading_ = true;
    date_->setvalue(stored("det_v_moving_date"));
    if (number_) {
        const std::string n = stored("det_v_moving_num");
        number_->setvalue(n == "null" ? "1" : n);
    }
    sum_->setvalue(stored("det_v_moving_sum"));
    const std::string comment = stored("det_v_moving_comment");
    comment_->setvalue(comment == "null" ? "" : comment);
    private_->setvalue(stored("det_v_moving_flag"));
    reports_->setvalue(stored("det_v_moving_fix"));

    TMemoTableX& currencies = table(kCurrencyTable);
    memo_open(&currencies, "select * from currency where curr_flag<>'S' order by curr_id", false);
    currency_->settable(&currencies, "curr_display");
    currency_->locate("curr_id", stored("det_v_curr_id"));

    const std::string user = get_param("people id");
    for (std::size_t i = 0; i < parties_.size(); ++i) {
        party& p = parties_[i];
        const std::string suffix = p.def->suffix;
        p.contacts = &table(1 + 2 * static_cast<int>(i));
        p.accounts = &table(2 + 2 * static_cast<int>(i));
        LoadContactList(*p.contacts, stored("det_v_cont_" + suffix), p.def->owners_only, p.def->system_contacts);
        p.contact->settable(p.contacts, "cont_nick");
        p.contact->locate("cont_id", stored("det_v_cont_" + suffix));
        reload_accounts(p);
        QObject::connect(p.contact, &QLineEdit::textChanged, p.contact, [this, i] {
            if (loading_) return;
            try {
                reload_accounts(parties_[i]);
            } catch (...) {
                vcl::handle_exception(std::current_exception());
            }
        });
        if (p.def->right != 0 && GetRightFlag(p.def->right) != 2) {
            p.contact->setEnabled(false);
            p.account->setEnabled(chosen_contact(suffix) == user);
        }
    }
    private_->setEnabled(stored("det_v_cont_writer") == user);
    LoadExtras();
    loading_ = false;
}

void money_page::refuse(QWidget* control, const char* title, const char* text) {
    note_error_abort(control, title, text);
}

std::string money_page::chosen_contact(const std::string& suffix) {
    std::string id;
    return combo_chosen(*party_of(suffix).contact, "cont_id", id) ? id : "";
}

std::string money_page::chosen_account(const std::string& suffix) {
    std::string id;
    return combo_chosen(*party_of(suffix).account, "sklad_id", id) ? id : "";
}

void money_page::require_account(const std::string& suffix, const char* title) {
    if (chosen_account(suffix).empty()) refuse(party_of(suffix).account, title, kNoAccountText);
}

bool money_page::Save() {
    if (Locked()) RequireBalanceDates(stored("det_v_moving_date"), date_->getvalue());
    Check();
    CheckNoQuote(comment_, comment_->text().toStdString());
    // Every value is read before the first key is written.
    std::vector<std::string> values;
    for (const char* key : def_.keys) values.push_back(value_of(key));
    for (std::size_t i = 0; i < values.size(); ++i) params().setvalue(def_.keys[i], values[i]);
    return true;
}

std::string money_page::value_of(const std::string& key) {
    if (key == "det_v_moving_date") return date_->getvalue();
    if (key == "det_v_moving_num") return number_->getvalue();
    if (key == "det_v_moving_sum") return sum_->getvalue();
    if (key == "det_v_curr_id") return currency_->getfield("curr_id");
    if (key == "det_v_moving_comment") return comment_->getvalue();
    if (key == "det_v_moving_flag") return private_->getvalue();
    if (key == "det_v_moving_fix") return reports_->getvalue();
    if (key == "det_v_tovar_id" && kinds_) return kinds_->getfield("tovar_id");
    for (const char* prefix : {"det_v_cont_", "det_v_sklad_"}) {
        if (key.rfind(prefix, 0) != 0) continue;
        party& p = party_of(key.substr(std::string(prefix).size()));
        return std::string(prefix) == "det_v_cont_" ? p.contact->getfield("cont_id") : p.account->getfield("sklad_id");
    }
    return ExtraValue(key);
}

std::string money_page::ExtraValue(const std::string& key) { raise_error("Не найден параметр \"" + key + "\""); }

TCombM* money_page::make_kinds(page_rows& rows, const char* caption) {
    kinds_ = rows.combo("CB_TovarId", caption);
    return kinds_;
}

void money_page::load_kinds() {
    const std::string kind = stored("det_v_tovar_id");
    TMemoTableX& kinds = table(kKindsTable);
    memo_open(&kinds,
              "select t.* from tovars t, klasses k where t.klass_id=k.klass_id   and (t.tovar_active='Y'    or t.tovar_id" +
                  (kind == "null" ? std::string(" is null") : "=" + statement_id(kind)) + ") " +
                  "  and k.klass_type=" + statement_id(stored("det_v_moving_type")),
              false);
    TMemoRecdX* none = kinds.insert(0);
    none->settextbyname("tovar_name", "(Нет)");
    kinds.acceptchanges();
    kinds_->settable(&kinds, "tovar_name");
    kinds_->locate("tovar_id", kind);
}

}  // namespace tb
