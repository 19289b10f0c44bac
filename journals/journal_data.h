#pragma once
#include <string>

#include "books/book_data.h"

// The data classes of the document journals (money documents, notes,
// collections, events): each loads the window's period, keeps the rows a
// user may see, writes the record dialog's "det_" values and keeps the rows'
// attached files. They share the attachment rules of the books.
namespace tb {

// The column of the money documents' rows that holds the version of the
// document's row of moving as read.
inline constexpr const char* journal_version = "v_rec_version";
// The select's join and column that read it for a view aliased v whose key
// column is v_moving_id: " join moving rv on rv.moving_id=v.v_moving_id"
// and "rv.rdb$record_version as v_rec_version".
inline constexpr const char* journal_version_join = " join moving rv on rv.moving_id=v.v_moving_id ";
inline constexpr const char* journal_version_column = "rv.rdb$record_version as v_rec_version";

// Which rows of other users a journal lists, and how its period is read.
struct t_journalquery {
    std::string date_column;    // "n.note_date"
    std::string writer_column;  // "n.cont_writer"
    std::string flag_column;    // "n.note_flag"
    std::string other_param;    // "note_other"
    std::string order;          // the first load's order: "note_date"
    // Money documents load a bound only where its parameter exists (the
    // payment schedule of one credit has none).
    bool optional_period = false;
};

class t_nacdcust : public t_bookblob {
public:
    using t_bookblob::t_bookblob;

    // ---- virtual operations added here, in slot order ----
    // The computed columns of the record, or of every row for null. Nothing
    // here.
    virtual void calcfields(TMemoRecdX* record);
    // refreshrecord, saveattachments and ensurebloblink come from the books'
    // attachment base.

    // Journal rows own no picture.
    void updatebloblink() override {}

protected:
    // The period and visibility conditions of the parameter list, appended
    // to the select (which ends in a condition); a class's own condition
    // (" and …") goes between them.
    std::string journal_where(const t_journalquery& query, const std::string& own = {}) const;
    // The whole load: the select with its conditions into the table (a load
    // the user may stop with Esc, keeping the rows read so far), calcfields
    // for every row, sorted by the order the table had or by the query's
    // order.
    void load_journal(const std::string& select, const t_journalquery& query, const std::string& own = {});
    // The select + " and " + key column + "=" + the record's key into the
    // record, then calcfields for it; a row gone keeps the values with the
    // re-read warning.
    void refresh_by_key(TMemoRecdX* record, const std::string& select, const std::string& key_column);
    // The same where the record's key field is named otherwise than the
    // select's key column.
    void refresh_by_key(TMemoRecdX* record, const std::string& select, const std::string& key_column,
                        const std::string& key_field);
    // A new record appended to the table with the key "det_" + key, filled
    // by refreshrecord.
    TMemoRecdX* append_by_key(const std::string& key);
};

// A date value glued into a statement: only digits, '.', ':', ' ' and '-';
// otherwise the error "Неверная дата".
std::string statement_date(const std::string& text);

}  // namespace tb
