#pragma once
#include <string>

#include "books/book_data.h"

// The data classes of the books whose rows own no files: rights schemes,
// countries, goods classes, event types, goods groups, address types and
// currencies. Each loads its select into the window's table, and writes
// the "det_" values of the record dialog back through the facade.
namespace tb {

class t_bookshem : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    // The rows with their versions; conditions follow with " where ".
    static constexpr const char* select_text = "select s.*,s.rdb$record_version as rec_version from schemes s";
    bool insert() override;
    bool update(t_record* record) override;
    // The scheme's actions and its users go with it.
    bool delete_(t_record* record) override;
    void load() override;
};

class t_bookcntr : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text = "select c.*,c.rdb$record_version as rec_version from country c";
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
};

// Goods classes of expenses (klass_type 2) only.
class t_bookklas : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text = "select k.*,k.rdb$record_version as rec_version from klasses k where klass_type=2 ";
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
};

// Event types without the system ones.
class t_bookevtp : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text = "select e.*,e.rdb$record_version as rec_version from evetypes e where 1=1  and e.type_flag<>'S'";
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
};

// The fixed goods groups: only their names change; adding and deleting are
// refused with the rule box.
class t_bookgrop : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text = "select g.*,g.rdb$record_version as rec_version from groups g where 1=1 ";
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
};

// Address types, with the display name of their group.
class t_bookadtp : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text =
        "select a.*,a.rdb$record_version as rec_version,cast(null as char(1)) as group_name from addrtypes a where 1=1 ";
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    // Keeps the sort the table had, else sorts by adtp_order.
    void load() override;

private:
    void reread_type(TMemoRecdX* record);
};

// Currencies without the system ones.
class t_bookcurr : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text = "select c.*,c.rdb$record_version as rec_version from currency c";
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
};

}  // namespace tb
