#pragma once
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "books/picture_book.h"

class QAction;

// The book "Контакты": the household's people and organisations, who are
// also the program's users. A contact is added and changed through the
// contact card; the preview shows its addresses; its own commands set a
// contact's login and password, write a letter, assign rights schemes and
// import contacts from the mail client or a text file.
namespace tb {

class TV_BookContN : public TV_CustBookB {
public:
    explicit TV_BookContN(QWidget* owner = nullptr);
    ~TV_BookContN() override;

    TButnX* BT_Shem = nullptr;
    TButnX* BT_Pass = nullptr;
    TButnX* BT_ImAb = nullptr;

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void LoadAttachments() override;
    void CheckRights() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void EditRecord() override;
    void GetPreviewTitle(TMemoRecdX* record, std::string& title) override;
    void GetPreviewText(TMemoRecdX* record, std::string& text) override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;

    void ChangePassword();
    void SendMail();
    void BT_ShemClick();
    void BT_ImAbClick();
    void mg_mainDrawCell(t_grid& grid);
    void TextEdit1DblClick();

    // The current contact's addresses (null without a record).
    TMemoTableX* Addresses() const { return addresses_.get(); }

private:
    // The card over a fresh address table and picture stream, then the
    // base's append or edit; true on OK.
    bool run_card(bool append);
    void import_csv();

    std::unique_ptr<TMemoTableX> addresses_;
    std::vector<QPointer<QAction>> popup_items_;
};

// "mailto:" + the address alone: everything from a "?" on is dropped.
std::string mail_link(const std::string& address);
// The http or https address that starts at "http://" (or "https://") in the
// text, up to the next blank; empty when there is none.
std::string web_link(const std::string& text);

}  // namespace tb
