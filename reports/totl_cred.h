#pragma once
#include "reports/report_base.h"
#include "reports/report_window.h"

// Open credits of a period: how much of each has been paid back in the
// credit's currency, and by when the next payment is due, coloured by how
// soon that is.
namespace tb {

// The state of a due date: 3 due today or overdue, 2 due within two days,
// 0 otherwise; the days ahead are taken to the nearest whole number (a half
// to the even neighbour).
int credit_state(tdatetime due, tdatetime now);

class t_totlcred : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
    void calcdebts();
};

class TV_TotlCredN : public TV_ReptCustN {
public:
    explicit TV_TotlCredN(QWidget* owner = nullptr);
    void DataChanged() override;

protected:
    void InitReport() override;
    void mg_mainDrawCell(t_grid& grid) override;
};

}  // namespace tb
