#pragma once
#include <string>

#include "journals/money_window.h"

// The journals of incomes (one income kind each), of transfers between
// accounts and of initial balances: money journals with their own defaults
// of a new document and their own preview.
namespace tb {

class TV_NacdIntoN : public TV_NacdMoneyN {
public:
    explicit TV_NacdIntoN(QWidget* owner = nullptr);
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;
};

class TV_NacdMoveN : public TV_NacdMoneyN {
public:
    explicit TV_NacdMoveN(QWidget* owner = nullptr);
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;
};

class TV_NacdRemsN : public TV_NacdMoneyN {
public:
    explicit TV_NacdRemsN(QWidget* owner = nullptr);
    // The date, the sum and the currency.
    void GetRecordName(std::string& name) override;
    void NewRecordDefaults(TParam& params, TMemoRecdX* row) override;
    std::string PreviewBody(TMemoRecdX& record) override;

protected:
    t_custrept::ptr<t_nacdouts> CreateData() override;
};

}  // namespace tb
