#pragma once
#include <string>

#include "journals/journal_window.h"

// The journals of notes and of collections: the rows of one note type of a
// period, optionally of one colour, with the subject and text in the
// preview, the record page "param note" and the colour menu.
namespace tb {

// What tells the two journals apart.
struct t_notejournal {
    const char* note_type;        // "1", "2"
    const char* caption;          // "Заметки"
    const char* help_page;        // "nacdnote.html"
    const char* page_caption;     // "param_caption" of the record page; null for none
    const char* status_prefix;    // " Заметки с "
    const char* new_caption;      // "Новая заметка\t"
    int view_right, edit_right, others_right;
    const char* view_text;
    const char* edit_text;
    const char* others_text;
};

class TV_NacdNoteN : public TV_CustNacdN {
public:
    explicit TV_NacdNoteN(QWidget* owner = nullptr);
    ~TV_NacdNoteN() override;

    // ---- overrides ----
    void GetHelpPage(std::string& page) override;
    void InitForm() override;
    void DataChanged() override;
    void RowChanged() override;
    void GetNewCaption(std::string& caption) override;
    void GetRecordName(std::string& name) override;
    void AppendRecord() override;
    void DeleteRecord() override;
    void EditRecord() override;
    void mg_mainPopupMenu(t_grid& grid, QMenu* menu) override;
    void mg_mainDrawCell(t_grid& grid) override;

    // The current row takes the colour (a key of the note colours).
    void SetNoteAttr(const std::string& colour);
    void TextEdit1DblClick();

    const t_notejournal& journal() const { return def_; }

protected:
    TV_NacdNoteN(QWidget* owner, const t_notejournal& def);

private:
    // The edit right, and the others' right for another writer's row.
    void require_edit_rights(const TMemoRecdX* record);

    const t_notejournal& def_;
};

// The collections: the same journal over note type "2".
class TV_NacdFileN : public TV_NacdNoteN {
public:
    explicit TV_NacdFileN(QWidget* owner = nullptr);
    // The detail command does nothing here.
    void ShowDetail() override {}
};

// The preview of a note: its subject in the caption font, its text, the
// author line when the setting asks for it. Stored values are escaped.
std::string note_preview(const TMemoRecdX& record);

}  // namespace tb
