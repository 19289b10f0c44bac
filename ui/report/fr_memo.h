#pragma once
#include <QString>
#include <QVariant>

#include <cstdint>

#include "core/tables/memo_table.h"
#include "platform/report/report_dataset.h"

// The report data set over an in-memory table: a data band prints the rows a
// window already holds, in its order and with its filter, without a second
// query. A record passes when it is visible and, under a master data set
// that stands on a record, when it is a copy of that record (its source
// link). Neither the table nor the master is owned.
namespace tb {

class t_frmemo : public report::Dataset {
public:
    t_frmemo() = default;

    // Another data set whose current record the records of this one belong
    // to; none by default.
    t_frmemo* master = nullptr;

    void first() override;
    void next() override;
    bool eof() const override;
    // After the last record: no current record, so that summaries printed
    // afterwards show no row (the last one looked at may be a hidden one).
    void clearCurrent() override;

    TMemoTableX* table() const { return table_; }
    // Sets the table walked (null for none) and forgets the position.
    void set_table(TMemoTableX* table);
    TMemoRecdX* current() const { return current_; }
    int index() const { return index_; }

    // The row number shown by the report function "mn": 1 at the first
    // record, counted while the counting flag is set.
    std::int32_t rowno = 0;
    bool counting = false;

    // The named field of the current record (looked up without regard to
    // case): null without a table, field or current record; a null value is
    // 0 for integers, 0.0 for amounts and "-" for every other type; else an
    // integer, a date-time, a floating-point value or the display text.
    QVariant fieldvalue(const QString& name) const;
    void fieldvalue(const QString& name, QVariant& value) const { value = fieldvalue(name); }

private:
    void advance();
    bool passes(const TMemoRecdX* record) const;

    TMemoTableX* table_ = nullptr;
    TMemoRecdX* current_ = nullptr;
    int index_ = -1;
};

// The kind that windows place as the report's data set.
class TfrMemoDataset : public t_frmemo {};

}  // namespace tb
