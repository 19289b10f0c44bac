#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/base/string_list.h"
#include "core/tables/memo_arena.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/table_contracts.h"

// The in-memory table on which every query result, lookup list, parameter
// list, grid, export and report works: field descriptors, records (owned),
// sort keys, the text of the statement that filled it, and an optional edit
// table that keeps the first state of every changed record.
//
// Errors are raised through raise_error with the texts of the table
// framework ("… метод "<operation>""); record and field indexes count from 0.
namespace tb {

class t_memstream;
namespace memo_detail {
class stream_reader;
class stream_writer;
}  // namespace memo_detail

class TMemoTableX : public t_table {
public:
    // A test on a record for addfrom/copyfrom; an empty function lets every
    // record pass.
    using t_recordtest = std::function<bool(const TMemoRecdX&)>;

    TMemoTableX();
    ~TMemoTableX() override;
    TMemoTableX(const TMemoTableX&) = delete;
    TMemoTableX& operator=(const TMemoTableX&) = delete;

    // ---- records ----
    int count() const { return static_cast<int>(records_.size()); }
    // Record i; null for a slot emptied by freerecord.
    TMemoRecdX* get_item(int i) const;
    // A new record of the table's record class, not yet in the table.
    virtual std::unique_ptr<TMemoRecdX> newrecord();
    TMemoRecdX* append();
    TMemoRecdX* insert(int i);
    TMemoRecdX* appendvalues(const std::vector<std::string>& texts);
    TMemoRecdX* insertvalues(int i, const std::vector<std::string>& texts);
    void putvalues(int i, const std::vector<std::string>& texts);
    void delete_(int i);
    void freerecord(int i);
    void pack();
    void clear();
    void exchange(int i, int j);
    int indexof(const t_record* record) const;
    void setcapacity(int n);
    void acceptchanges();
    void showall();

    // ---- fields ----
    TMemoFieldX* addfield(std::string_view name, t_fieldtype type, std::int32_t size);
    void newfields(int n);
    void setfieldnames(const std::vector<std::string>& names);
    void fieldsall_clear();
    void setfield(int i, const TMemoFieldX& descriptor);
    int fieldcount() const { return static_cast<int>(fields_.size()); }
    TMemoFieldX* fields(int i) const;
    int fieldindex(std::string_view name) const;
    int fieldindexof(const TMemoFieldX* descriptor) const;
    TMemoFieldX* fieldbyname(std::string_view name) const;
    void copyfields(const TMemoTableX& table);
    void add_fieldskey(const std::vector<std::string>& names);
    const std::vector<std::unique_ptr<TMemoFieldX>>& fieldlist() const { return fields_; }
    std::vector<int>& keyfieldlist() { return keyfields_; }
    const std::vector<int>& orderlist() const { return order_; }
    tslst& sqltext() { return sqltext_; }
    const tslst& sqltext() const { return sqltext_; }
    // The type of field i, unchecked (records use it on every access).
    t_fieldtype fieldtype_at(int i) const { return types_[static_cast<std::size_t>(i)]; }

    // ---- sort keys and searching ----
    void clearorder();
    void addorder(int i, bool ascending);
    void setorder(std::string_view text);
    std::string getorder() const;
    void sort();
    void sortby(std::string_view text);
    int keycount() const { return static_cast<int>(order_.size()); }
    int keyitem(int k) const;
    // Record i against a record, key by key: this table's k-th sort key
    // against the record's table's k-th sort key (the same field when the
    // record is of this table, or its table has fewer keys), times the key's
    // direction; the first result that is not 0.
    int comparerecord(int i, const TMemoRecdX& record) const;
    int find(const std::vector<std::string>& names, const std::vector<std::string>& texts) const;
    bool findorder(const std::vector<std::string>& texts, int& index) const;

    // ---- copying ----
    void assign(const TMemoTableX& table);
    void addfrom(const TMemoTableX& table, const t_recordtest& test = {});
    void copyfrom(const TMemoTableX& table, const t_recordtest& test = {});
    // Attaches (or with null detaches) the table that receives the first
    // state of every record changed from now on. Not owned.
    void setedittable(TMemoTableX* table);
    TMemoTableX* edittable() const { return edittable_; }

    // ---- "MT1.1" streams and files ----
    void savetostream(t_memstream& stream) const;
    void loadfromstream(t_memstream& stream);
    void savetofile(const std::string& file) const;
    void loadfromfile(const std::string& file);

    // ---- storage operations of the records ----
    // size bytes; from the arena here, from the general allocator in the
    // variant that allocates one by one.
    virtual void* allocmem(std::size_t size, std::size_t align = alignof(std::uint64_t));
    // Releases an allocmem block (nothing for arena memory).
    virtual void freemem(void* p);
    // A text cell holding the text; the old cell is reused when it is not
    // shorter. Returns the cell.
    virtual const char* storetext(const char* old, std::string_view text);
    // The one cell of the text that records of this table share through
    // setsharedcell (names repeated on many rows): made in the arena on first
    // use, never changed in place nor released alone, kept until the table is
    // cleared. The text is stored as settext stores it.
    const char* sharedtext(std::string_view text);
    // A block holding the bytes, reusing the old one when it is not smaller.
    char* storeblock(char* old, std::string_view bytes);
    void freeblock(char* block);

protected:
    friend class TMemoRecdX;

    // Puts a copy of the record as it is now into the edit table, once.
    void logedit(TMemoRecdX* record);
    void checkrecord(int i, bool allow_end = false) const;
    [[noreturn]] void fielderror(int i) const;
    void rebuildall();
    // An upper bound of the stream's size.
    std::size_t estimate_bytes() const;

    // A new record of the table's record class with a null slot per field:
    // cut from the arena with its slots when that class is one of ours,
    // else made by newrecord.
    TMemoRecdX* make_record();
    // Ends a record made by make_record (or newrecord).
    void droprecord(TMemoRecdX* record);
    // Ends every record and empties the record list (the arena stays).
    void droprecords();
    // A block of the bytes cut from the arena (for loaded values, which
    // are rarely replaced); storeblock reuses it and freeblock leaves it.
    char* arenablock(std::string_view bytes);
    // A new text cell in the arena: what storetext makes for a null value.
    const char* newtext(std::string_view text);
    // The stream's elements, read from and written to their carriers.
    void loaditems(memo_detail::stream_reader& in);
    void saveitems(memo_detail::stream_writer& out) const;

    // True when texts are released one by one (freemem does something).
    bool frees_texts_ = false;

private:
    std::vector<TMemoRecdX*> records_;
    memo_arena arena_;
    std::vector<std::unique_ptr<TMemoFieldX>> fields_;
    std::vector<t_fieldtype> types_;
    std::vector<int> keyfields_;
    std::vector<int> order_;
    tslst sqltext_;
    TMemoTableX* edittable_ = nullptr;
    // Records of this table with a copy in the edit table, and the edit
    // table's size when that was last known to be true.
    std::unordered_set<const t_record*> logged_;
    int logged_count_ = 0;
    bool has_blocks_ = false;
    // The cells of sharedtext by their text.
    std::unordered_map<std::string, const char*> shared_;
    // Where make_record puts records: in the arena (a TMemoRecdX or, for
    // link tables, a TMemoLinkRecdX), on the heap as our own records (the
    // table frees its values one by one), or as newrecord makes them (a
    // table class derived elsewhere). Settled on first use.
    enum class record_home : std::uint8_t { unknown, plain, link, own_heap, other };
    record_home home_ = record_home::unknown;
    record_home home();
    // Records and blocks from the general allocator: while there are none,
    // ending the records is left to the arena.
    std::size_t heap_records_ = 0;
    std::size_t heap_blocks_ = 0;
};

}  // namespace tb
