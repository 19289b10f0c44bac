#pragma once
#include "reports/report_base.h"
#include "reports/report_window.h"

// Incomes and expenses month by month in the base currency, with each
// month's balance; optionally only the incomes received by one contact and
// the expenses paid by one contact.
namespace tb {

class t_totlitog : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
};

class TV_TotlItogN : public TV_ReptCustN {
public:
    explicit TV_TotlItogN(QWidget* owner = nullptr);
    void DataChanged() override;

protected:
    void InitReport() override;
    void mg_mainDrawCell(t_grid& grid) override;
};

}  // namespace tb
