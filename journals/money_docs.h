#pragma once
#include <string>

#include "journals/journal_data.h"

// The money documents of table moving: expenses, incomes, transfers and
// initial balances. Each class loads its documents from a view with the
// count of their attached files, re-reads one, and writes the record
// dialog's "det_v_" values; the credit and exchange classes build on the
// expense class.
namespace tb {

class t_nacdouts : public t_nacdcust {
public:
    using t_nacdcust::t_nacdcust;

    // ---- virtual operations added here ----
    // The select of the class's documents, ending in a condition and a blank
    // so that conditions beginning with " and " may follow.
    virtual std::string selecttext() const;
    // The kind of document whose list reads table moving itself, with the
    // names from the books, and only the columns the list windows read; 0
    // when the list is read from the class's view (selecttext).
    virtual int listkind() const { return 2; }

    // ---- overrides ----
    void load() override;
    void refreshrecord(TMemoRecdX* record) override;
    // The names of every row of a list read from moving; nothing for one
    // record (its select names them).
    void calcfields(TMemoRecdX* record) override;
    void ensurebloblink(TMemoRecdX* record, std::string& link) override;
    // A new document: its key from gen_mo, every column of moving, the row
    // appended and re-read. One statement.
    bool insert() override;
    // Every column but the key and moving_iw, data_change the server's time.
    bool update(t_record* record) override;
    // The document with its files and goods lines, in one transaction.
    bool delete_(t_record* record) override;

    // The record's "det_v_" values of the columns a list read from moving
    // leaves out (the record dialog and the writes need them), read from the
    // class's view by the record's key; what the list holds stays as it was
    // loaded. Nothing for a list read from the view.
    void detailparams(TMemoRecdX& record, TParam& into);

    // The list select of listkind's documents from moving, ending like
    // selecttext: the names as nulls to be filled from the books, or (for
    // one row) read by the server.
    std::string listtext(bool with_names) const;

protected:
    // The select over the view with the count of attached files (pictures
    // do not count), the document's version (v_rec_version) and the first
    // condition.
    static std::string select_from(const std::string& view, const std::string& condition);
    // The moving columns as column, "det_v_" + column pairs.
    sql_pairs moving_pairs(const std::vector<std::string>& columns) const;
    // The rows of the views carry the document's version in v_rec_version.
    std::string version_name() const override { return journal_version; }
};

// Income: one income kind per document, kept as its only goods line.
class t_nacdinto : public t_nacdouts {
public:
    using t_nacdouts::t_nacdouts;
    std::string selecttext() const override;
    int listkind() const override { return 0; }
    // The document without moving_iw and moving_state, and its kind line,
    // in one transaction.
    bool insert() override;
    bool update(t_record* record) override;
    // v_tovar_name "(Нет)" where the document has no kind.
    void calcfields(TMemoRecdX* record) override;
    // The kind line: lines of other goods removed, the chosen kind's line
    // added when missing.
    void savetovar();
};

class t_nacdmove : public t_nacdouts {
public:
    using t_nacdouts::t_nacdouts;
    std::string selecttext() const override;
    int listkind() const override { return 3; }
};

class t_nacdrems : public t_nacdouts {
public:
    using t_nacdouts::t_nacdouts;
    std::string selecttext() const override;
    int listkind() const override { return 20; }
};

}  // namespace tb
