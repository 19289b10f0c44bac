#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/tables/table_contracts.h"

// The undo copy of a record being edited in a grid: the record's own values,
// typed, so that putting them back restores every field exactly (a float is
// not rounded through its text, a block is not cut at a zero byte).
namespace tb {

class TMemoRecdX;

struct t_undovalue {
    bool null = true;
    t_fieldtype type = ftChar;
    std::int32_t integer = 0;
    double number = 0;     // ftDttm and ftPres
    std::string bytes;     // ftChar, ftMemo and ftBlob
};

class t_undocopy {
public:
    // Copies every value of the record.
    void take(const TMemoRecdX& record);
    // Puts the values back into the record they were taken from; false (and
    // nothing changed) for another record or after clear.
    bool put(TMemoRecdX& record) const;
    void clear();
    const TMemoRecdX* record() const { return record_; }
    const std::vector<t_undovalue>& values() const { return values_; }

private:
    const TMemoRecdX* record_ = nullptr;
    std::vector<t_undovalue> values_;
};

}  // namespace tb
