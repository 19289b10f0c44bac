#pragma once
#include "reports/report_base.h"
#include "reports/report_window.h"

// The stored rates of one currency over a period; the chosen currency is
// remembered in the user's profile.
namespace tb {

class t_totlcurr : public t_reptcust {
public:
    using t_reptcust::t_reptcust;
    void load() override;
};

class TV_TotlCurrN : public TV_ReptCustN {
public:
    explicit TV_TotlCurrN(QWidget* owner = nullptr);
    void DataChanged() override;
    void AfterLoadLayout() override;
    void BeforeSaveLayout() override;

protected:
    void InitReport() override;

private:
    std::string profile_key() const;
};

}  // namespace tb
