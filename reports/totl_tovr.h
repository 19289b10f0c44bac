#pragma once
#include <memory>

#include "reports/report_base.h"
#include "reports/report_window.h"

// Purchases of a period: every goods line of the fixed expenses, shown by
// goods class and goods group, with a total per currency; and the same
// lines summed per goods class in the base currency with each class's share.
namespace tb {

class t_totltovr : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
    void filter() override;

private:
    int f_tovar_group_ = -1, f_klass_id_ = -1;
};

class TV_TotlTovrN : public TV_ReptCustN {
public:
    explicit TV_TotlTovrN(QWidget* owner = nullptr);
    ~TV_TotlTovrN() override;
    void DataChanged() override;

protected:
    void InitReport() override;
    void mg_mainDrawCell(t_grid& grid) override;

private:
    std::unique_ptr<TMemoTableX> currencies_;
};

class t_totlklas : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
    void afterload() override;
    // Every visible class's share of the visible classes' total; the total
    // as the parameter "sum_v_klass_sum".
    void calcpercents();
};

class TV_TotlKlasN : public TV_ReptCustN {
public:
    explicit TV_TotlKlasN(QWidget* owner = nullptr);
    void DataChanged() override;

protected:
    void InitReport() override;
};

}  // namespace tb
