#pragma once
#include <string>

#include "books/book_data.h"

// The data classes of the contacts book and the accounts book. Both rows own
// files and a picture. A contact also keeps its addresses (addrbook), and
// its delete takes everything that hangs on it and hands the rows it wrote
// over to the deleting user. Every write binds its values, so any text a
// user or an import brings (an apostrophe too) can be stored and changed.
namespace tb {

class t_bookcont : public t_bookblob {
public:
    using t_bookblob::t_bookblob;
    // Every column of contacts but the password's salt and hash, the
    // writer's name, the first non-empty address of the types 1, 11 and 19
    // and the number of files; system contacts left out.
    static const char* select_text();

    // Into one transaction with the addresses of "table_address" and the
    // picture of "det_image_stream": a failure writes nothing, leaves the
    // table as it was and passes the database error on.
    bool insert() override;
    bool update(t_record* record) override;
    // Never the user himself; files, schemes and addresses go with the
    // contact, the contacts he wrote become their own writers, his documents
    // and notes pass to the user. All or nothing.
    bool delete_(t_record* record) override;
    // Private contacts only to their writer and to the contact himself.
    void load() override;
    void refreshrecord(TMemoRecdX* record) override;
    void updatebloblink() override;
    void ensurebloblink(TMemoRecdX* record, std::string& link) override;

    // Writes the card's address table of the contact "det_cont_id": hidden
    // rows are deleted, changed rows inserted or updated (an empty value
    // deletes), the rest stay.
    void saveaddresses(TMemoTableX* addresses);

private:
    void save_parts();
};

class t_bookskld : public t_bookblob {
public:
    using t_bookblob::t_bookblob;
    static constexpr const char* select_text =
        "select s.*,s.rdb$record_version as rec_version,c.cont_name,(select count(*)  from blobs b      where b.blob_link=s.blob_link) as blob_count "
        "from sklads s,contacts c where c.cont_id=s.cont_id ";

    // A new key from gen_sk always; the row and its picture in one
    // transaction.
    bool insert() override;
    bool update(t_record* record) override;
    // The account's files and picture go with it.
    bool delete_(t_record* record) override;
    // No system accounts; private accounts only to their owner.
    void load() override;
    void refreshrecord(TMemoRecdX* record) override;
    void updatebloblink() override;
    void ensurebloblink(TMemoRecdX* record, std::string& link) override;
};

}  // namespace tb
