#pragma once
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "books/book_window.h"
#include "ui/windows/memo_atom.h"

class QAction;
class QMenu;

// The base window of every document journal: a reference-book window with a
// preview of the current record under the grid (files dropped on it become
// the record's attachments), buttons for the attachments menu and the
// attached pictures, attachments kept through the journal's data class, and
// the period lock on money documents: a document dated on or before the last
// balance is drawn in the lock colour and cannot be deleted.
namespace tb {

class TTextEdit;
class t_nacdcust;
struct t_cellinfo;

// The background of a locked date cell (red F1, green E9, blue CF).
inline constexpr unsigned locked_date_color = 0xCFE9F1;

class TV_CustNacdN : public TV_CustBookN {
public:
    explicit TV_CustNacdN(QWidget* owner = nullptr);
    ~TV_CustNacdN() override;

    TPanlX* PanlX1 = nullptr;
    TTextEdit* TextEdit1 = nullptr;
    TPanlX* Panel1 = nullptr;
    TButnX* BT_Atch = nullptr;
    TButnX* BT_View = nullptr;

    // ---- overrides ----
    void StartForm() override;
    // The start of the period (atom date_1) as the user left it, under the
    // window's name + "/date_1" in the INI profile; journals without the atom
    // remember nothing.
    void AfterLoadLayout() override;
    void BeforeSaveLayout() override;
    void FilesDropped(QWidget* target) override;
    void GetBlobLink(std::string& link) override;
    void SaveAttachments(TMemoTableX& files) override;
    // "blob_link", or "v_blob_link" in the money documents' views.
    void GetBlobLinkField(std::string& name) override;
    void DeleteRecord() override;
    // A reload that leaves no row clears what showed the last one.
    void DataChanged() override;

    // Removes the items the window put into the grid's menu last time, then
    // the book's items.
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;

    // The lock colouring; every journal's own drawing handler runs it first.
    virtual void mg_mainDrawCell(t_grid& grid);
    void BT_AtchClick();
    void BT_ViewClick();

    // The preview's mark-up as last shown.
    const std::string& PreviewText() const { return preview_; }
    // The mark-up into the cleared preview.
    void ShowPreview(const std::string& text);

protected:
    // The window's data object as a journal class.
    t_nacdcust& journal_data();
    // A filter atom whose change reloads the rows.
    t_atom* add_atom(const char* field, const char* caption, t_atomkind kind, const char* value_def);
    // The period atoms date_1 ("01.01.2005") and date_2 (its default, the
    // year's last day, is set by set_period_end in InitForm).
    void add_period_atoms();
    void set_period_end();
    // The column's display format := the program value "event_dateformat".
    void set_date_format(const char* column);
    // An item put into the grid's menu before `before` (null: at the end),
    // gone at the next popup; run is guarded.
    QAction* add_popup_item(QMenu* menu, QAction* before, const std::string& text, bool enabled,
                            std::function<void()> run);
    // The number of attached files: no text, the picture "type_meet" when
    // there are any and the text 16 pixels further right.
    static void draw_file_count(t_cellinfo& cell);
    // The shared bitmap at 2 pixels from the cell's left edge, centred
    // vertically.
    static void place_picture(t_cellinfo& cell, const std::string& bitmap);
    // The writer's picture at 2 pixels from the cell's left edge:
    // "addr_userlock" for a private row, else "addr_user".
    static void draw_writer_mark(t_cellinfo& cell, bool private_row);
    // The record's column is the user's id (texts compared).
    static bool is_users(const TMemoRecdX& record, const std::string& column);
    // The edit right, and the others' right when the record (if any) was
    // written by someone else (its writer column is not the user's id).
    static void require_edit_rights(const TMemoRecdX* record, int edit, const char* edit_text, int others,
                                    const char* others_text, const std::string& writer_column = "cont_writer");

private:
    std::string preview_;
    std::vector<QPointer<QAction>> popup_items_;
};

}  // namespace tb
