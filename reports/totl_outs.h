#pragma once
#include <QPointer>

#include "reports/report_base.h"
#include "reports/report_window.h"

// Expenses of a period: the money that left every visible account in each
// currency, all outgoing documents or purchases only; the details list the
// documents behind one row.
namespace tb {

class t_totlouts : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
    void afterload() override;
    void filter() override;
    // Fills the details table (owned by the caller) for one report row
    // from the documents of the last load.
    void builddetails(TMemoTableX& details, const TMemoRecdX& row) const;

private:
    bool all_kinds() const;
    int f_total_out_ = -1, f_moving_type_ = -1, f_moving_sopl_ = -1;
};

class TV_OutsDetlN;

class TV_TotlOutsN : public TV_ReptCustN {
public:
    explicit TV_TotlOutsN(QWidget* owner = nullptr);
    void DataChanged() override;
    void ShowDetail() override;

protected:
    void InitReport() override;
    void mg_mainDrawCell(t_grid& grid) override;

private:
    QPointer<TV_OutsDetlN> detail_;
};

class TV_OutsDetlN : public TV_ReptDetlN {
public:
    explicit TV_OutsDetlN(QWidget* owner = nullptr);
    void DataChanged() override;

protected:
    QString DetailCaption() override;
    void mg_mainDrawCell(t_grid& grid) override;
};

}  // namespace tb
