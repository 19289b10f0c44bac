#pragma once
#include <QPointer>

#include "reports/report_base.h"
#include "reports/report_window.h"

// Balances at a date: every visible account and currency with its newest
// initial balance up to the day and the money that came in and went out
// after it; the account card lists the documents behind one row.
namespace tb {

class t_totlrems : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
    // Fills the card table (owned by the caller) for one report row from
    // the movements of the last load.
    void buildcard(TMemoTableX& card, const TMemoRecdX& row) const;

private:
    void addbalances();
    void addmovements();
    void calctotals();

    std::string me_, d2_;
    int f_remain_date_ = -1, f_remain_ = -1, f_total_in_ = -1, f_sklad_id_ = -1, f_total_out_ = -1,
        f_curr_id_ = -1, f_total_remain_ = -1;
};

class TV_RemsDetlN;

class TV_TotlRemsN : public TV_ReptCustN {
public:
    explicit TV_TotlRemsN(QWidget* owner = nullptr);
    void DataChanged() override;
    void ShowDetail() override;

protected:
    void InitReport() override;
    void mg_mainDrawCell(t_grid& grid) override;

private:
    QPointer<TV_RemsDetlN> detail_;
};

class TV_RemsDetlN : public TV_ReptDetlN {
public:
    explicit TV_RemsDetlN(QWidget* owner = nullptr);
    void DataChanged() override;

protected:
    QString DetailCaption() override;
    void mg_mainDrawCell(t_grid& grid) override;
};

}  // namespace tb
