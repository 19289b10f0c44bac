#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/tables/memo_table.h"
#include "core/tables/table_contracts.h"
#include "core/tables/tparam.h"

// What the report data classes share: the names of document kinds, the
// visibility terms of other users' documents, the values the statements
// take (all made by the program), the keyed merge of two sorted tables and
// the data-class base t_reptcust with its work table.
namespace tb {

// The name of a document kind as the account card and the details list it:
// outgoing tells an expense from a sale, payment a credit payment from a
// credit.
std::string MovingTypeName(int moving_type, bool outgoing, bool payment);

// True when the user's flag of the see-others' action of the document kind
// (1 income, 2 expense, 3 transfer, 4 exchange, 5 credit, 20 initial
// balance) is 2.
bool see_others(int moving_type);
// The see-others' action of a document kind; 0 for another kind.
int see_others_action(int moving_type);

// The terms that open other users' rows to the writer test of a statement
// listing several kinds: " or (" + alias + "moving_type=K and " + alias +
// "moving_flag<>'P')" for every listed kind (in the order given) whose flag
// is set (alias "v.v_" over v_moving, "m." over moving).
std::string kind_terms(std::initializer_list<int> kinds, std::string_view alias = "v.v_");
// The term of a statement listing one kind: " or " + alias + "moving_flag<>'P'"
// when the flag is set (alias "v.v_", "m.", "d." or "").
std::string single_kind_term(int moving_type, std::string_view alias);

// The logged-in user's contact id as statement text ("null" before login).
std::string report_me();
// The date parameter reformatted from its parsed date (the short date
// format); a text that is no date raises the conversion error.
std::string report_date(const TParam& params, std::string_view id);

// The keyed merge: both tables sorted on matching keys, walked together;
// a smaller report row advances the report index, a larger one the other
// index; on equality the action runs and says which index advances. A skip
// test may pass over rows of the other table before they are compared. The
// action must not change key fields: numeric keys are read once, before the
// walk.
enum class merge_step { report, other, both };
using merge_action = std::function<merge_step(TMemoRecdX& row, TMemoRecdX& other)>;
using merge_skip = std::function<bool(const TMemoRecdX& other)>;
void keyed_merge(TMemoTableX& report, TMemoTableX& other, const merge_action& on_equal,
                 const merge_skip& skip = {});

// The target takes over the source's statement text and load statistics.
void take_statement(TMemoTableX& target, const TMemoTableX& source);
// Sorts by the kept order text, or by the default order when it is empty.
void sort_kept(TMemoTableX& table, const std::string& kept, std::string_view default_order);
// Frees every record without the mark and packs the table.
void drop_unmarked(TMemoTableX& table);

// The base of the report data classes: reports never write; the work table
// lives from init to done; filter accepts every change and shows every row.
class t_reptcust : public t_custrept {
public:
    bool insert() override { return false; }
    bool insertitem() override { return false; }
    bool update(t_record*) override { return false; }
    bool delete_(t_record*) override { return false; }
    void init() override;
    void afterload() override {}
    void filter() override;
    void done() override;

    TMemoTableX* worktable() const { return work_.get(); }

protected:
    using t_custrept::t_custrept;
    // The long read of the report's documents into the work table, which Esc
    // may end once the progress window shows (a total over part of them
    // would mislead): the rows replace the work table only when the read
    // came to its end. False when Esc ended it: the report keeps what it
    // showed and the period parameters it was read for.
    bool read_work(const std::string& select);

    std::unique_ptr<TMemoTableX> work_;

private:
    // The period parameters of the last read that came to its end.
    std::vector<std::pair<std::string, std::string>> shown_period_;
};

// A field index that must exist: a missing column raises the table's error.
int need_field(const TMemoTableX& table, std::string_view name);

}  // namespace tb
