#pragma once
#include <string>
#include <string_view>

#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"

namespace tb {

class TMemoTableX;

// One condition of the list windows' filter, prepared once for a walk over
// a table's records: the filter text is folded and read as a number once,
// and each record's value is read in place and folded into a buffer the
// filter keeps. pass(record) is filter_field's answer for a record of the
// table the filter was made for.
class t_fieldfilter {
public:
    t_fieldfilter(const TMemoTableX& table, const TMemoFieldX& descriptor, std::string_view text, int op,
                  bool casesens, bool whole);

    bool pass(const TMemoRecdX& record);

private:
    // The record's display text, folded unless the case counts.
    std::string_view value_of(const TMemoRecdX& record);

    int field_;
    int op_;
    bool casesens_;
    bool whole_;
    t_fieldtype type_;
    std::string text_;   // the filter text, folded unless the case counts
    // A whole-value comparison of a number: the filter text read in the
    // field's type.
    bool numeric_ = false;
    double number_ = 0;
    std::string raw_, folded_;
};

// Case folding into a buffer (out is replaced), as fold_text does.
void fold_text_into(std::string_view text, std::string& out);

}  // namespace tb
