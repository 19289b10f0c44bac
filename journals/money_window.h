#pragma once
#include <string>
#include <vector>

#include "journals/journal_window.h"

// The journal windows of money documents share everything but what their
// definition and a few virtual steps say: the period atoms with the
// remembered start date, the rights of viewing, editing and other users'
// documents, the record page, the status line, the preview of the current
// document, the cell pictures and marks, and the defaults of a new document.
namespace tb {

class t_nacdouts;

struct t_moneycolumn {
    const char* field;
    const char* caption;
    int width;
};

struct t_moneydef {
    const char* caption;
    const char* help;
    const char* page;
    const char* status;        // " Расход с "
    const char* new_caption;   // "Новый расход\t"
    const char* guid;
    int type;                  // moving_type
    int view_right;
    const char* view_text;
    int edit_right;
    const char* edit_text;
    int others_right;
    const char* others_text;
    int see_right;             // GetRightFlag 2: other users' documents are listed
    bool event_dates;          // v_moving_date in the program's event format
    const char* user_field;    // the column that shows the author's picture
    // Account columns marked green when their contact is the user.
    std::vector<std::pair<const char*, const char*>> own_accounts;
    std::vector<t_moneycolumn> columns;
};

class TV_NacdMoneyN : public TV_CustNacdN {
public:
    explicit TV_NacdMoneyN(const t_moneydef& def, QWidget* owner = nullptr);

    const t_moneydef& Definition() const { return def_; }

    // ---- overrides ----
    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void AfterLoadLayout() override;
    void BeforeSaveLayout() override;
    void DataChanged() override;
    void RowChanged() override;
    void CheckRights() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void DeleteRecord() override;
    void EditRecord() override;
    // The row's values, with those the list leaves out read by its key.
    void SetDetailParams() override;
    void mg_mainDrawCell(t_grid& grid) override;

    // ---- virtual operations added here ----
    // The "det_v_" values of a new document from the current row (null
    // without one).
    virtual void NewRecordDefaults(TParam& params, TMemoRecdX* row) = 0;
    // The preview after the comment head; the record is the current one.
    virtual std::string PreviewBody(TMemoRecdX& record) = 0;
    // A double click on the preview: the edit command.
    virtual void TextEdit1DblClick();

    // Whether the last append or edit got past its page.
    bool PageConfirmed() const { return confirmed_; }
    // The tag text of the current document's preview.
    std::string PreviewText();

protected:
    virtual t_custrept::ptr<t_nacdouts> CreateData() = 0;
    // The right of other users' documents when the row is not the user's.
    void RequireOwnOrOthers(TMemoRecdX& row);
    // The defaults every money document shares, in their order; the type and
    // the next number of the type ("null" when there is none).
    void CommonDefaults(TParam& params);
    // The row's display text of the field, escaped for the tag mark-up.
    static std::string shown(TMemoRecdX& row, const char* field);
    // "\r\r\r\r<s=6>Создано: " + the author when the setting asks for it.
    static std::string WriterLine(TMemoRecdX& row);
    static bool IsUser(TMemoRecdX& row, const char* contact_field);
    std::string user_;

private:
    std::string ProfileKey() const;

    const t_moneydef& def_;
    bool confirmed_ = false;
};

}  // namespace tb
