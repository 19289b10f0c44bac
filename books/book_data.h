#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/db/sql_builder.h"
#include "core/tables/memo_table.h"
#include "core/tables/table_contracts.h"

// The data classes of the reference books: each fills the window's
// in-memory table from the database and writes the user's changes back.
// Values arrive from the record dialog as "det_" + column in the window's
// parameter list.
namespace tb {

class TMemoRecdX;
class t_memstream;

// The text every failed delete of a book or journal row reports.
inline constexpr const char* record_in_use_text = "Запись уже используется... Нельзя удалить эту запись.  ";
// The column of the books' rows that holds the row's version as read
// (version_column), which the checked writes compare.
inline constexpr const char* book_version = "rec_version";

// The warning of a re-read whose row has gone.
inline constexpr const char* cannot_refresh_text = "Невозможно обновить запись.  ";

// The text when it is a whole number ("-12", "7"); otherwise the error
// "Неверный номер записи" with the text, so that no parameter value is
// glued into a statement unchecked.
std::string whole_number(const std::string& text);

class t_bookcust : public t_custrept {
public:
    explicit t_bookcust(TMemoTableX* owner_table) : t_custrept(owner_table) {}

    bool insertitem() override { return false; }
    void init() override {}
    void afterload() override {}
    // Change flags cleared, every record visible: books filter in the
    // database.
    void filter() override;
    void done() override {}

protected:
    // The parameter "det_" + column.
    std::string det(const std::string& column) const;
    // Column, "det_" + column, ... for each column.
    sql_pairs det_pairs(const std::vector<std::string>& columns) const;
    // The key from the generator into "det_" + key; the new key.
    std::string new_key(const std::string& key, const std::string& generator);
    // The class's version column: "det_" + it holds the version the record
    // was read with.
    virtual std::string version_name() const { return book_version; }
    std::string det_version() const { return det_value(version_name()); }
    // The parameter "det_" + column, "null" when the list has none.
    std::string det_value(const std::string& column) const;
    // A user's change of the record: the writes in one transaction, then the
    // re-read. A conflict (the row changed or deleted by another user, or
    // held by another user's open write) rolls everything back; a row still
    // there is re-read into the record and "det_" + version column takes its
    // new version, so that saving the same values again writes them over
    // it. The conflict passes on.
    void update_checked(TMemoRecdX* record, const std::function<void()>& writes,
                        const std::function<void()>& reread_row);
    // Runs the statements in one transaction and removes the record from the
    // table. A conflict, a lost connection or a failure of the database
    // file passes on as it is; any other failure rolls everything back,
    // writes the server's report to the error log and raises the
    // record-in-use text.
    void delete_in_transaction(t_record* record, const std::function<void()>& statements);
    // The select (at most one row) into the record: found, the record takes
    // its values; not found, the re-read warning. Change flags are cleared.
    void reread(TMemoRecdX* record, const std::string& select, const sql_params& params = {});
    // The select's row into the record (null: a new record appended to the
    // table); a missing row raises the table's index error. The change flags
    // of the record (of the whole table for a new one) are cleared.
    // A new record appended to the table, given the key "det_" + key, and
    // re-read by the select.
    TMemoRecdX* append_reread(const std::string& key, const std::string& select, const sql_params& params = {});
    TMemoRecdX* reread_scratch(TMemoRecdX* record, const std::string& select, const sql_params& params = {});
};

// The book data classes whose rows own files: the owner's link, its picture
// and its attachments.
class t_bookblob : public t_bookcust {
public:
    using t_bookcust::t_bookcust;

    // Reads the record's row again into it.
    virtual void refreshrecord(TMemoRecdX* record) = 0;
    // Gives the owner row named by "det_" + key the link "det_blob_link".
    virtual void updatebloblink() = 0;
    // The record's link, made when it has none.
    virtual void ensurebloblink(TMemoRecdX* record, std::string& link) = 0;

    // Stores, replaces or removes the owner's picture from the stream (null:
    // no stream, nothing to store).
    void savepicture(const t_memstream* picture);
    // Writes back the attachment table of the attachments dialog in one
    // transaction with the link it may need; a failure rolls every change
    // back and passes the database error on. The record is re-read.
    void saveattachments(TMemoRecdX* record, TMemoTableX& files);

protected:
    // The ensure-link rule on the owner table: the link the record holds,
    // else the one the row holds now, else a new one from gen_blid written
    // only where the row still has none; the row's link is read back, so two
    // programs attaching at once end with one link. The record takes it.
    // Records of views name the link and the key in their own columns.
    std::string ensure_link(TMemoRecdX* record, const std::string& owner_table, const std::string& key,
                            const std::string& record_link = "blob_link", const std::string& record_key = {});
    // updatebloblink on the owner table: the link "det_blob_link" written
    // where the row "det_" + key has none yet, then "det_blob_link" := the
    // row's link.
    void write_link(const std::string& owner_table, const std::string& key);
};

}  // namespace tb
