#pragma once
#include <string>

#include "journals/money_docs.h"

// A currency exchange: two money documents of type 4 and one goods line.
// The out leg takes the given sum from the source to the exchanger, the in
// leg (moving_iw = the out leg) brings the received sum in the other
// currency from the exchanger to the recipient, and the out leg's line keeps
// the rate. The journal lists one row per exchange from v_moving_e; every
// write covers both legs and the line in one transaction.
namespace tb {

// The refusal of a new exchange when no goods item of an exchange class exists.
inline constexpr const char* no_exchange_item_text = "Не найден товар для обмена валюты.  ";

class t_nacdexch : public t_nacdouts {
public:
    using t_nacdouts::t_nacdouts;

    std::string selecttext() const override;
    int listkind() const override { return 0; }
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
};

}  // namespace tb
