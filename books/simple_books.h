#pragma once
#include <string>
#include <utility>
#include <vector>

#include "books/book_window.h"
#include "ui/grid/grid_types.h"

// The simple reference-book windows: countries, currencies, address types,
// goods classes, goods, income kinds, credit purposes, event types and goods
// groups. Each names its data class, help page, edit right, record page and
// the defaults of a new record, and decorates its grid; everything else is
// the reference-book window's.
namespace tb {

struct t_bookcolumn {
    const char* field;
    const char* caption;
    int width;
    t_alignment align = caLeft;
};

// What tells one simple book from another.
struct t_bookdef {
    const char* caption;
    const char* help;
    int right;
    const char* refusal;
    const char* page;
    const char* new_caption;
    const char* name_field;   // null: the delete question names nothing
    const char* guid;         // null: the grid's computed layout key
    std::vector<t_bookcolumn> columns;
    // The "det_" values of a new record that are fixed texts.
    std::vector<std::pair<const char*, const char*>> defaults;
    t_xoptions options = 0;   // 0: the reference-book window's
};

class TV_SimpleBookN : public TV_CustBookN {
public:
    explicit TV_SimpleBookN(const t_bookdef& def, QWidget* owner = nullptr);

    const t_bookdef& Definition() const { return def_; }

    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void CheckRights() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    // The defaults of a new record and "mode" "append", the page; the row
    // is written only when the page was confirmed. True then.
    void AppendRecord() override;
    // The current record and "mode" "update", the page, the write.
    void EditRecord() override;

    // The grid's cell decoration; none here.
    virtual void mg_mainDrawCell(t_grid& grid);

protected:
    // The "det_" values of a new record: the definition's fixed ones here.
    virtual void NewRecordDefaults(TParam& params);
    virtual t_custrept::ptr<t_custrept> CreateData() = 0;
    // Whether the last append or edit got past its page.
    bool PageConfirmed() const { return confirmed_; }

private:
    const t_bookdef& def_;
    bool confirmed_ = false;
};

class TV_BookCntrN : public TV_SimpleBookN {
public:
    explicit TV_BookCntrN(QWidget* owner = nullptr);
    void mg_mainDrawCell(t_grid& grid) override;

protected:
    t_custrept::ptr<t_custrept> CreateData() override;
};

// After every append, edit and delete the base currency is read again: none
// or several show the warning and end the command (the row is stored).
class TV_BookCurrN : public TV_SimpleBookN {
public:
    explicit TV_BookCurrN(QWidget* owner = nullptr);
    void AppendRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void mg_mainDrawCell(t_grid& grid) override;

protected:
    t_custrept::ptr<t_custrept> CreateData() override;
};

class TV_BookAdtpN : public TV_SimpleBookN {
public:
    explicit TV_BookAdtpN(QWidget* owner = nullptr);
    void mg_mainDrawCell(t_grid& grid) override;

protected:
    void NewRecordDefaults(TParam& params) override;
    t_custrept::ptr<t_custrept> CreateData() override;
};

class TV_BookKlasN : public TV_SimpleBookN {
public:
    explicit TV_BookKlasN(QWidget* owner = nullptr);
    void mg_mainDrawCell(t_grid& grid) override;

protected:
    t_custrept::ptr<t_custrept> CreateData() override;
};

class TV_BookTovrN : public TV_SimpleBookN {
public:
    explicit TV_BookTovrN(QWidget* owner = nullptr);
    void mg_mainDrawCell(t_grid& grid) override;

protected:
    explicit TV_BookTovrN(const t_bookdef& def, QWidget* owner);
    void NewRecordDefaults(TParam& params) override;
    t_custrept::ptr<t_custrept> CreateData() override;
};

class TV_BookIntoN : public TV_BookTovrN {
public:
    explicit TV_BookIntoN(QWidget* owner = nullptr);

protected:
    void NewRecordDefaults(TParam& params) override;
    t_custrept::ptr<t_custrept> CreateData() override;
};

class TV_BookCredN : public TV_BookTovrN {
public:
    explicit TV_BookCredN(QWidget* owner = nullptr);

protected:
    void NewRecordDefaults(TParam& params) override;
    t_custrept::ptr<t_custrept> CreateData() override;
};

class TV_BookEvtpN : public TV_SimpleBookN {
public:
    explicit TV_BookEvtpN(QWidget* owner = nullptr);
    void mg_mainDrawCell(t_grid& grid) override;

protected:
    t_custrept::ptr<t_custrept> CreateData() override;
};

// The fixed goods groups: renamed only; adding and deleting end in the data
// class's refusal, and the grid menu offers neither.
class TV_BookGropN : public TV_SimpleBookN {
public:
    explicit TV_BookGropN(QWidget* owner = nullptr);
    void AppendRecord() override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;

protected:
    t_custrept::ptr<t_custrept> CreateData() override;
};

}  // namespace tb
