#include "journals/journal_writes.h"

#include "books/book_data.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"

namespace tb {


void journal_insert(TMemoTableX& table, const std::function<void(TMemoRecdX*& appended)>& steps) {
    TMemoRecdX* record = nullptr;
    try {
        memo_in_transaction([&] { steps(record); });
    } catch (...) {
        if (record) {
            const int i = table.indexof(record);
            if (i >= 0) table.delete_(i);
        }
        throw;
    }
}

void save_kind_line(const std::string& moving_id, const std::string& kind) {
    const std::string id = whole_number(moving_id);
    auto lines = memo_create(0);
    memo_open(lines.get(), "select * from detailmoving where moving_id=" + id, false);
    bool found = false;
    for (int i = 0; i < lines->count(); ++i) {
        const std::string tovar = lines->get_item(i)->gettextbyname("tovar_id");
        if (tovar == kind)
            found = true;
        else
            memo_delete("detailmoving", {"moving_id", id, "tovar_id", tovar});
    }
    if (!found && kind != "null")
        memo_insert("detailmoving", {"moving_id", id, "tovar_id", kind, "detail_total", "0", "detail_price", "0",
                                     "detail_sum", "0"});
}

}  // namespace tb
