#include "shell/book_names.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"

namespace tb {

namespace {

const char* book_select(t_namebook book) {
    switch (book) {
        case t_namebook::contacts: return "select cont_id,cont_name from contacts";
        case t_namebook::accounts: return "select sklad_id,sklad_name from sklads";
        case t_namebook::currencies: return "select curr_id,curr_display from currency";
        case t_namebook::goods: return "select tovar_id,tovar_name,tovar_group,klass_id from tovars";
    }
    return "";
}

// The rows of one book by id; small ids (all of them, as the books number
// their rows) in a plain array. Texts are kept as cells that the filled
// table's rows share.
class book_rows {
public:
    void load(t_namebook book, TMemoTableX& filled) {
        rows_ = memo_create(0);
        memo_open(rows_.get(), book_select(book), false);
        cells_.resize(static_cast<std::size_t>(std::max(rows_->fieldcount(), 2)));
        for (int i = 0; i < rows_->count(); ++i) {
            const TMemoRecdX* r = rows_->get_item(i);
            if (r->isnull(0)) continue;
            for (int k = 1; k < rows_->fieldcount(); ++k)
                cells_[static_cast<std::size_t>(k)].push_back(
                    r->isnull(k) || rows_->fieldtype_at(k) != ftChar ? nullptr : filled.sharedtext(r->textview(k)));
            const std::int32_t id = r->getint(0);
            const int at = static_cast<int>(cells_[1].size()) - 1;
            rec_.push_back(r);
            if (id >= 0 && id < kDense) {
                if (dense_.size() <= static_cast<std::size_t>(id)) dense_.resize(static_cast<std::size_t>(id) + 1, -1);
                dense_[static_cast<std::size_t>(id)] = at;
            } else {
                sparse_[id] = at;
            }
        }
    }
    // The position of the id's row, −1 when there is none.
    int find(std::int32_t id) const {
        if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) return dense_[static_cast<std::size_t>(id)];
        if (sparse_.empty()) return -1;
        const auto it = sparse_.find(id);
        return it == sparse_.end() ? -1 : it->second;
    }
    // Value k (1 …) of the row at the position into the record's field.
    void copy(int at, int k, TMemoRecdX& record, int field) const {
        if (const char* cell = cells_[static_cast<std::size_t>(k)][static_cast<std::size_t>(at)])
            record.setsharedcell(field, cell);
        else
            record.copyvalue(field, *rec_[static_cast<std::size_t>(at)], k);
    }

private:
    static constexpr std::int32_t kDense = 1 << 20;
    std::unique_ptr<TMemoTableX> rows_;
    std::vector<const TMemoRecdX*> rec_;
    std::vector<std::vector<const char*>> cells_;   // by value, by position
    std::vector<int> dense_;
    std::unordered_map<std::int32_t, int> sparse_;
};

}  // namespace

void fill_names(TMemoTableX& table, const std::vector<t_namecolumn>& columns) {
    struct column {
        int id, field, value;
        const book_rows* book;
    };
    std::array<std::unique_ptr<book_rows>, 4> books;
    std::vector<column> todo;
    for (const t_namecolumn& c : columns) {
        const int id = table.fieldindex(c.id_field), field = table.fieldindex(c.value_field);
        if (id < 0 || field < 0) continue;
        auto& book = books[static_cast<std::size_t>(c.book)];
        if (!book) {
            book = std::make_unique<book_rows>();
            book->load(c.book, table);
        }
        todo.push_back({id, field, c.value + 1, book.get()});
    }
    if (todo.empty()) return;
    for (int i = 0; i < table.count(); ++i) {
        TMemoRecdX* r = table.get_item(i);
        if (!r) continue;
        for (const column& c : todo) {
            if (r->isnull(c.id)) continue;
            const int at = c.book->find(r->getint(c.id));
            if (at >= 0) c.book->copy(at, c.value, *r, c.field);
        }
    }
}

}  // namespace tb
