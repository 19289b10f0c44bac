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

    // Both sums with their currencies.
    void GetRecordName(std::string& name) override;
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;
};

}  // namespace tb
