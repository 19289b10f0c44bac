#pragma once
#include <string>
#include <vector>

#include "pages/param_page.h"

class QWidget;

// The shared base of the money-document pages: a date, a number, an amount
// with its currency, one to three parties (a contact and one of its
// accounts each), a comment, a private flag and a reports flag. The
// journal fills the list with the document's view row under "det_v_" keys
// and "mode"; on OK the page writes the keys back in its own order.
namespace tb {

class TChkbX;
class TCombM;
class TDtpkX;
class TEditX;
class TMemoTableX;
class page_rows;

// One party of a document: its labels, its keys' suffix ("out", "in",
// "ein"), the flags of its contact and account lists and the action whose
// flag 2 unlocks its contact (0: always unlocked).
struct money_party_def {
    const char* contact_label;
    const char* account_label;
    const char* suffix;
    bool owners_only;
    bool system_contacts;
    bool fallback;
    int right;
};

struct money_page_def {
    const char* caption;
    int height;
    bool date_only;
    bool has_number;
    const char* sum_label;
    const char* sum_empty;
    std::vector<money_party_def> parties;
    // The keys written on OK, in order.
    std::vector<const char*> keys;
};

class money_page : public t_parampage {
public:
    money_page(TV_FormUpdtN& dialog, const money_page_def& def);

    QSize DesignSize() const override;
    std::string Caption() override { return def_.caption; }
    void CreateControls(TPanlX* panel) override;
    void Load() override;
    bool Save() override;

    // The party of that suffix.
    struct party {
        const money_party_def* def = nullptr;
        TCombM* contact = nullptr;
        TCombM* account = nullptr;
        TMemoTableX* contacts = nullptr;
        TMemoTableX* accounts = nullptr;
    };
    party& party_of(const std::string& suffix);

protected:
    // Controls after the parties, before the comment.
    virtual void CreateExtras(page_rows&) {}
    // Runs after the common load.
    virtual void LoadExtras() {}
    // The page's checks after the period lock, in order.
    virtual void Check() = 0;
    // The period lock: the stored and the new date must lie after the last balance.
    virtual bool Locked() const { return true; }
    // The value written under a key the base does not know.
    virtual std::string ExtraValue(const std::string& key);

    // The stored value of a key of the list.
    std::string stored(const std::string& key) const;
    // The note at the control, then the silent abort.
    [[noreturn]] static void refuse(QWidget* control, const char* title, const char* text);
    // A party without a chosen account is refused with the title.
    void require_account(const std::string& suffix, const char* title);
    // The chosen contact or account of a party ("" when none).
    std::string chosen_contact(const std::string& suffix);
    std::string chosen_account(const std::string& suffix);
    std::string value_of(const std::string& key);
    // A private list table of the dialog.
    TMemoTableX& table(int index);
    void reload_accounts(party& p);

    // The kinds list (income kinds, credit purposes): "(Нет)" first.
    TCombM* make_kinds(page_rows& rows, const char* caption);
    void load_kinds();

    const money_page_def& def_;
    TDtpkX* date_ = nullptr;
    TEditX* number_ = nullptr;
    TEditX* sum_ = nullptr;
    TCombM* currency_ = nullptr;
    TEditX* comment_ = nullptr;
    TChkbX* private_ = nullptr;
    TChkbX* reports_ = nullptr;
    TCombM* kinds_ = nullptr;
    std::vector<party> parties_;
    bool loading_ = false;
};

// The note shown when a party lacks its account.
inline constexpr const char* kNoAccountText = "Если в списке счетов нет нужного счета\rдобавьте его в справочнике счетов.";

}  // namespace tb
