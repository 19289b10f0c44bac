#pragma once
#include <string>

#include "books/book_data.h"

// Goods, income kinds and credit purposes: rows of tovars told apart by the
// type of their class (2, 1 and 5).
namespace tb {

class t_booktovr : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
    // The select of the class's rows (conditions follow with " and ").
    virtual void selecttext(std::string& select);

private:
    std::string by_key();
};

class t_bookinto : public t_booktovr {
public:
    using t_booktovr::t_booktovr;
    void selecttext(std::string& select) override;
};

class t_bookcred : public t_booktovr {
public:
    using t_booktovr::t_booktovr;
    void selecttext(std::string& select) override;
};

}  // namespace tb
