#pragma once
#include <QPointer>

#include <string>
#include <vector>

#include "journals/journal_data.h"
#include "journals/journal_window.h"
#include "tests/books/books_fixture.h"

// A small journal over the expenses of v_moving for the tests of the
// journal base: the period, the visibility, the link rule, the delete, the
// lock colour and the preview's drops.
namespace journaltest {

class t_testmove : public tb::t_nacdcust {
public:
    using t_nacdcust::t_nacdcust;
    static constexpr const char* select = "select v.* from v_moving v where v.v_moving_type=2 ";
    bool insert() override { return false; }
    bool update(tb::t_record*) override { return false; }
    bool delete_(tb::t_record* record) override;
    void load() override;
    void refreshrecord(tb::TMemoRecdX* record) override;
    void ensurebloblink(tb::TMemoRecdX* record, std::string& link) override;
};

class TV_TestMoveN : public tb::TV_CustNacdN {
public:
    void InitForm() override;
};

class journal_test : public bookstest::books_test {
protected:
    void SetUp() override;
    // An expense of contact 1 (or the writer) on the date; flag 'N' or 'P'.
    void add_move(int id, const std::string& date, int writer = 1, const std::string& flag = "N", int link = 0);
    QPointer<TV_TestMoveN> open_move();
    // The ids of the table's records, in table order.
    static std::vector<std::string> ids(tb::TMemoTableX& table, const std::string& key);
    // Files of the names (each holding its own name) dropped on the control.
    void drop(QWidget* control, const std::vector<std::string>& names);

    tbtest::temp_dir files{"tbjournal"};
};

}  // namespace journaltest
