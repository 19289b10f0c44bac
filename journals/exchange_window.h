#pragma once
#include <string>

#include "journals/money_window.h"

// The journal "Обмен валюты": one row per exchange of a period with both
// sums, their currencies and the rate; both legs are written through the
// record page "param exch".
namespace tb {

class TV_NacdExchN : public TV_NacdMoneyN {
public:
    explicit TV_NacdExchN(QWidget* owner = nullptr);

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void DataChanged() override;
    void RowChanged() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void mg_mainDrawCell(t_grid& grid) override;

    // The preview of the record ("нет содержания" without one).
    static std::string PreviewText(const TMemoRecdX* r);
};

}  // namespace tb
