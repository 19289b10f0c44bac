#pragma once
#include <QIcon>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "books/drop_window.h"
#include "ui/vcl/image_list.h"

class QAction;
class QFrame;
class QMenu;

// The base window of every reference book and document journal: the
// commands append, edit and delete on tool buttons, keys and the grid's
// menu, run through one protocol (the right, the record dialog's page, the
// data class's write, the grid after the change); and the attachments of
// the current row in a menu, opened from the temporary folder.
namespace tb {

class TPMenuM;
class TParam;

// The attachments dialog, installed by the part of the program that has it:
// shows the files of the row in "det_blob_link" (or "det_v_blob_link") with
// the table under "table_doc"; true on OK. Without one the file manager does
// nothing.
using attachments_dialog = bool (*)(TParam* params);
attachments_dialog install_attachments_dialog(attachments_dialog dialog);

class TV_CustBookN : public TV_CustDataN {
public:
    explicit TV_CustBookN(QWidget* owner = nullptr);
    ~TV_CustBookN() override;

    QFrame* Bevel1 = nullptr;
    TButnX* BT_Apnd = nullptr;
    TButnX* BT_Edit = nullptr;
    TButnX* BT_Dele = nullptr;
    TPMenuM* PM_Atch = nullptr;
    vcl::ImageList IL_BookN;

    // ---- virtual operations added here, in slot order ----
    // Writes back the table the attachments dialog edited. Empty here.
    virtual void SaveAttachments(TMemoTableX& files);
    // (Re)loads the current row's attachment list.
    virtual void LoadAttachments();
    // The name of the link column: "blob_link" here.
    virtual void GetBlobLinkField(std::string& name);
    // Asked before every append, edit and delete. Empty here.
    virtual void CheckRights();
    // The caption of the grid menu's new-record item. Empty here.
    virtual void GetNewCaption(std::string& caption);
    // What names the current record in the delete question. Empty here.
    virtual void GetRecordName(std::string& name);
    // The write steps of the protocol.
    virtual void AppendRecord();
    virtual void DeleteRecord();
    virtual void EditRecord();

    // ---- overrides ----
    void InitForm() override;
    void ShortcutAction(int key, unsigned shift, t_action& action) override;

    // ---- commands ----
    void DoAppend();
    void DoEdit();
    void DoDelete();

    // The grid's own menu with the four items of the book on top.
    virtual void mg_mainPopupMenu(t_grid& grid, QMenu* menu);
    // Rebuilds the attachments menu.
    void PM_AtchPopup();
    // Opens the file of the attachment list's entry.
    void OpenAttachment(int index);
    // The attachments dialog for the current row.
    void ShowFileManager();

    // The attachment list (null before the first load or without a row).
    TMemoTableX* Attachments() const { return attachments_.get(); }

private:
    std::unique_ptr<TMemoTableX> attachments_;
    std::vector<QIcon> icons_;
    std::vector<QPointer<QAction>> popup_items_;
};

// The name under which an attachment is written into the temporary folder:
// its stored name as a plain file name ("/" read as "."); an empty, "." or
// ".." name, or one holding control characters, becomes "file".
std::string attachment_file_name(const std::string& blob_file);

}  // namespace tb
