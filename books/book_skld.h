#pragma once
#include <string>

#include "books/picture_book.h"

// The book "Счета": the accounts that hold the household's money, each with
// its owner, files and picture. Private accounts are listed only to their
// owner; the user's own accounts can be shown green.
namespace tb {

class TV_BookSkldN : public TV_CustBookB {
public:
    explicit TV_BookSkldN(QWidget* owner = nullptr);

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void CheckRights() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    // Both over a picture stream for the page, freed afterwards.
    void AppendRecord() override;
    void EditRecord() override;
    void GetPreviewTitle(TMemoRecdX* record, std::string& title) override;
    void GetPreviewText(TMemoRecdX* record, std::string& text) override;

    void mg_mainDrawCell(t_grid& grid);
    void TextEdit1DblClick();

private:
    void run_page(bool append);
};

}  // namespace tb
