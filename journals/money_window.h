#pragma once
#include <string>

#include "journals/journal_window.h"
#include "ui/grid/grid_columns.h"

// The common shape of the money-document journals: the period atoms with
// the remembered start date, the rights of viewing, editing and editing
// other users' documents, the preview's comment head and author line, and
// the pictures of the attached-files count and the private flag.
namespace tb {

class t_custrept;

struct money_rights {
    int view;
    int edit;
    int others;
    int see_others;   // asked with GetRightFlag: other users' documents listed
    const char* view_text;
    const char* edit_text;
    const char* others_text;
};

struct money_column {
    const char* field;
    const char* caption;
    int width;
    t_alignment align = caLeft;
    bool sizing = true;
};

class TV_NacdMoneyN : public TV_CustNacdN {
public:
    TV_NacdMoneyN(QWidget* owner, const money_rights& rights);

    void GetBlobLinkField(std::string& name) override { name = "v_blob_link"; }
    void AfterLoadLayout() override;
    void BeforeSaveLayout() override;

    // The logged-in user's contact id as text.
    static std::string user();

protected:
    // The grid's GUID and columns.
    void add_columns(const char* guid, const std::vector<money_column>& columns);
    // The atoms date_1 ("01.01.2005") and date_2 (31 December).
    void add_period_atoms();
    // After the inherited opening: the date columns in the event format,
    // date_2's default, the view right, "outs_other", the caption; then the
    // window's data class and the preview as a drop target.
    void open_journal(const std::vector<const char*>& date_columns, const char* caption);
    // The edit right, and the right of others' documents when the current
    // row is another user's.
    void require_edit();
    // The comment head of a present, non-empty comment.
    static std::string comment_head(const TMemoRecdX& r);
    // The author line under ShowWriter "1", after the returns given.
    static std::string writer_line(const TMemoRecdX& r, const char* returns);
    // The status line's fourth panel: prefix + " с " date_1 " по " date_2.
    void period_status(const std::string& prefix, const std::string& tail = {});
    // The pictures of v_blob_count and, when asked, of v_moving_num, and the
    // green v_moving_fix.
    void draw_money_cell(t_grid& grid, bool user_picture);
    // A current row's party: its value when the row's contact is the user,
    // else "null".
    static std::string own(const TMemoRecdX& r, const char* contact, const char* account);
    // Writes the keys of the list.
    void put(const std::vector<std::pair<const char*, std::string>>& values);
    // The record dialog's page for an edit of the current row.
    void edit_with(const char* page);
    void append_with(const char* page);

    money_rights rights_;
    bool remember_date_ = true;
};

// A value as preview mark-up text.
std::string preview_value(const TMemoRecdX& r, const char* column);

}  // namespace tb
