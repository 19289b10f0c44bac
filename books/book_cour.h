#pragma once
#include <QPointer>

#include <string>

#include "books/book_window.h"

// The book "Курсы валют": the rates of the currencies against the base
// currency, one row per currency and day, with a filter for a period, a
// currency and the newest rate only, and the download of one day's rates of
// every currency from the exchange-rate service.
namespace tb {

class TV_BookCourN : public TV_CustBookN {
public:
    explicit TV_BookCourN(QWidget* owner = nullptr);

    TButnX* BT_Inet = nullptr;

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void AfterLoadLayout() override;
    void BeforeSaveLayout() override;
    void DataChanged() override;
    void CheckRights() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void EditRecord() override;

    void mg_mainDrawCell(t_grid& grid);
    // Downloads the rates of the chosen day.
    void BT_InetClick();

    // The day the window was prepared; its rates are marked.
    tdatetime Today() const { return today_; }

private:
    tdatetime today_ = 0;
};

// Opens the book as a child window (one per program).
void ShowBookCour();

}  // namespace tb
