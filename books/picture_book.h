#pragma once
#include <string>

#include "books/book_window.h"
#include "platform/report/report_graphic.h"

// The base window of the books whose records own a picture and files
// (contacts, accounts): below the grid a preview in tag mark-up with the
// record's picture on the left; files dropped on the preview become the
// record's attachments; buttons for the attachments menu and the picture
// viewer. Its data class derives from t_bookblob.
namespace tb {

class TTextEdit;
class t_bookblob;

class TV_CustBookB : public TV_CustBookN {
public:
    // The click id of the picture block in the preview.
    static constexpr int picture_click_id = 4;

    explicit TV_CustBookB(QWidget* owner = nullptr);
    ~TV_CustBookB() override;

    TPanlX* PanlX1 = nullptr;
    TTextEdit* TextEdit1 = nullptr;
    TPanlX* Panel1 = nullptr;
    TButnX* BT_Atch = nullptr;
    TButnX* BT_View = nullptr;

    // ---- virtual operations added here, in slot order ----
    // The record's name, the picture viewer's title.
    virtual void GetPreviewTitle(TMemoRecdX* record, std::string& title) = 0;
    // The record's preview in tag mark-up.
    virtual void GetPreviewText(TMemoRecdX* record, std::string& text) = 0;

    // ---- overrides ----
    void InitForm() override;
    void RowChanged() override;
    void FilesDropped(QWidget* target) override;
    void GetBlobLink(std::string& link) override;
    void SaveAttachments(TMemoTableX& files) override;
    void LoadAttachments() override;

    // The current record's picture (blob_type 1), empty when it has none or
    // it cannot be read.
    void LoadPicture();
    void BT_AtchClick();
    void BT_ViewClick();
    // The picture alone in the page viewer.
    void PrintPreview();

    const report::Graphic& Picture() const { return picture_; }
    const std::string& PictureFile() const { return picture_file_; }

protected:
    // The window's data class as the picture books have it.
    t_bookblob& blob_data();

private:
    report::Graphic picture_;
    std::string picture_file_;
};

}  // namespace tb
