#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/base/formats.h"
#include "journals/money_docs.h"

// Credits and their payment schedules. A credit is a money document of type
// 5 with moving_iw 0 and at most one goods line naming its purpose; each
// scheduled payment is a document of type 5 whose moving_iw is the credit,
// paid when its moving_state is "Y". Both classes compute v_credit_state:
// 0 open, 1 settled or paid, 2 falling due within two days, 3 overdue.
namespace tb {

// The state of a credit at the moment now (every comparison strict):
// settled 1; a repayment date (0 for none) before now 3, before now + 2 days
// 2; else the earliest unpaid payment due by now + 2 days, if any, 3 when
// it is before now, else 2; else 0.
int credit_state(bool settled, tdatetime repay_date, std::optional<tdatetime> unpaid_due, tdatetime now);
// The state of a scheduled payment on the day today: paid 1; else by the
// whole days from today to its due day: below 0 3, below 3 2, else 0.
int payment_state(bool paid, tdatetime due, tdatetime today);

// The refusal of a schedule whose credit is gone.
inline constexpr const char* credit_missing_text = "Кредит для графика выплат не найден.  ";

class t_nacdcred : public t_nacdouts {
public:
    using t_nacdouts::t_nacdouts;

    std::string selecttext() const override;
    int listkind() const override { return 0; }
    // show_mode: 0 every row, 1 to 3 that state, 4 all but the settled, any
    // other value no row.
    void filter() override;
    void calcfields(TMemoRecdX* record) override;
    // The credit, its first payment under AutoAppendCred "1" and its purpose
    // line, in one transaction.
    bool insert() override;
    // The credit and its purpose line; its payments take its number.
    bool update(t_record* record) override;
    // The credit with every payment, their lines and files, all or nothing;
    // the rows are read inside the transaction.
    bool delete_(t_record* record) override;
    // The purpose line: det_v_tovar_id as the only goods line.
    void savetovar();
};

class t_nacdcrdt : public t_nacdouts {
public:
    // Reads the credit's own row; a credit that no longer exists is refused.
    t_nacdcrdt(TMemoTableX* table, const std::string& credit_id);

    std::string selecttext() const override;
    int listkind() const override { return 0; }
    void calcfields(TMemoRecdX* record) override;
    void done() override;
    // The credit's row of table moving (null after done).
    TMemoRecdX* creditrecord() const;

private:
    std::unique_ptr<TMemoTableX> credit_;
};

}  // namespace tb
