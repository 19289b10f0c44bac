#pragma once
#include <string>

#include "books/book_window.h"

// The base window of every document journal: a reference-book window with a
// preview of the current record under the grid (files dropped on it become
// the record's attachments), buttons for the attachments menu and the
// attached pictures, attachments kept through the journal's data class, and
// the period lock on money documents: a document dated on or before the last
// balance is drawn in the lock colour and cannot be deleted.
namespace tb {

class TTextEdit;
class t_nacdcust;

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
    void FilesDropped(QWidget* target) override;
    void GetBlobLink(std::string& link) override;
    void SaveAttachments(TMemoTableX& files) override;
    // "blob_link", or "v_blob_link" in the money documents' views.
    void GetBlobLinkField(std::string& name) override;
    void DeleteRecord() override;

    // The lock colouring; every journal's own drawing handler runs it first.
    virtual void mg_mainDrawCell(t_grid& grid);
    void BT_AtchClick();
    void BT_ViewClick();

protected:
    // The window's data object as a journal class.
    t_nacdcust& journal_data();
};

}  // namespace tb
