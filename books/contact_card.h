#pragma once
#include <QMenu>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/cust_modl.h"

class QTabWidget;
class QGroupBox;

// The card in which a contact is added or changed: names, organisation,
// comment, flags, birthday and photo, and the addresses in fixed slots
// grouped by kind (telephones, e-mail, postal address, documents). Each slot
// shows one address type chosen from a menu of its group's types; the card
// remembers per contact which type each slot shows. It changes only the
// caller's list, address table ("table_address") and picture stream
// ("det_image_stream"); the contacts data class writes them afterwards.
namespace tb {

class TButtonX;
class t_photo_frame;
class TChkbX;
class TDtpkX;
class TEditX;
class TLablX;
class TMemoRecdX;
class TMemoTableX;
class TMemoX;
class TParam;
class TV_FormUserN;

// One slot: its caption control, type button and edit, and the address type
// it shows (an adtp_id; empty for none).
struct t_groupitem {
    QWidget* caption = nullptr;   // a button or a label
    TButtonX* type_button = nullptr;
    QWidget* edit = nullptr;      // an edit or a memo
    std::string type;

    std::string text() const;
    void set_text(const std::string& text);
    bool modified() const;
    void set_modified(bool on);
};

// One group of slots of one letter ("p" telephones, "m" e-mail, "a" postal
// address, "d" documents).
class t_group {
public:
    t_group(TV_FormUserN& card, char letter) : card_(card), letter_(letter) {}
    virtual ~t_group();

    char letter() const { return letter_; }
    std::vector<t_groupitem>& items() { return slots_; }

    void AddSlot(QWidget* caption, TButtonX* type_button, QWidget* edit);
    // The slots take the layout's types in order ("-" none); the slots past
    // it take the group's next types in adtp_order.
    void ApplyLayout(const std::string& layout);
    std::string GetLayout() const;
    void Show(t_groupitem& slot);
    void SetType(t_groupitem& slot, const std::string& id);
    // The menu of the group's types, an item checked when the contact has a
    // non-empty address of it.
    QMenu* BuildTypeMenu();
    void ShowTypes(t_groupitem& slot);
    void TypeChosen(const std::string& id);
    // The address of the type into every slot of it, a row made when none.
    void SetAddress(const std::string& id, const std::string& text);
    // A changed edit: an apostrophe refused with the note (the card stays
    // open), else its text stored as the slot type's address.
    void EditExit(t_groupitem& slot);
    // The page that edits a slot's address in parts; nothing here.
    virtual void EditSlot(t_groupitem& slot);

protected:
    // Edits the slot's address on the page.
    void edit_on_page(t_groupitem& slot, const char* page);

    TV_FormUserN& card_;

private:
    char letter_;
    std::vector<t_groupitem> slots_;
    std::unique_ptr<QMenu> menu_;
    t_groupitem* pressed_ = nullptr;
};

class t_group_p : public t_group {
public:
    using t_group::t_group;
    void EditSlot(t_groupitem& slot) override;
};

class t_group_a : public t_group {
public:
    using t_group::t_group;
    void EditSlot(t_groupitem& slot) override;
};

class t_group_m : public t_group {
public:
    using t_group::t_group;
};

class TV_FormUserN : public TV_CustModlX {
public:
    explicit TV_FormUserN(QWidget* owner = nullptr);
    ~TV_FormUserN() override;

    // The card over the caller's list (not owned); true after OK. The
    // caller's write runs on OK while the card is open: when it fails, the
    // error is shown and the card stays open with everything typed.
    static bool Execute(TParam* list, const std::function<void()>& write = {});

    void InitForm() override;
    bool CanAccept() override;

    // The group of the letter (exactly); another letter raises it as error.
    t_group& Group(char letter);
    // The contact's row of the address type, null when it has none.
    TMemoRecdX* AddressRow(const std::string& id) const;
    // A new row of the type in the address table, linked to it.
    TMemoRecdX* NewAddressRow(const std::string& id);
    // The shared address-type row of the id, null when absent.
    static const TMemoRecdX* AddressType(const std::string& id);

    void ButtonX13Click();
    void ButtonX7Click();
    void N2Click();
    void DtpkX2Change();
    void DtpkX2UserClick();
    void FitPicture();

    t_photo_frame& Photo() const { return *photo_; }

    QTabWidget* PageControl1 = nullptr;
    TEditX* EditX32 = nullptr;
    TEditX* EditX30 = nullptr;
    TEditX* EditX7 = nullptr;
    TEditX* EditX8 = nullptr;
    TEditX* EditX9 = nullptr;
    TMemoX* Memo1 = nullptr;
    TMemoX* Memo2 = nullptr;
    TChkbX* ChkbX7 = nullptr;
    TChkbX* ChkbX9 = nullptr;
    TDtpkX* DtpkX2 = nullptr;
    TLablX* Label3 = nullptr;
    TButtonX* ButtonX13 = nullptr;
    TButtonX* Button1 = nullptr;
    TButtonX* Button2 = nullptr;

private:
    void build_controls();
    void load_contact();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TMemoTableX* addresses_ = nullptr;
    std::map<std::string, TMemoRecdX*> links_;   // adtp_id: the contact's row
    std::vector<std::unique_ptr<t_group>> groups_;
    std::unique_ptr<t_photo_frame> photo_;
    std::function<void()> write_;
};

}  // namespace tb
