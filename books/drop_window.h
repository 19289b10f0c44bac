#pragma once
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/windows/cust_baza_memo.h"
#include "ui/windows/drop_target.h"

class QShowEvent;

// The list window whose rows can own files: it keeps the main grid's current
// record at hand, lets controls of the window take files dragged onto them,
// collects the files of a drop and writes them as attachments of the current
// row. The descendants decide which controls take drops and what a finished
// drop does (FilesDropped).
namespace tb {

// The message a window posts to itself when a drop has finished.
inline constexpr int msg_files_dropped = 1031;

// One collected file.
struct t_droppedfile {
    std::string name;
    std::int64_t size = 0;
    std::string data;
};

class TV_CustDataN : public TV_CustBazaMemoX {
public:
    static constexpr int max_targets = 9;
    static constexpr int max_files = 64;

    using TV_CustBazaMemoX::TV_CustBazaMemoX;
    ~TV_CustDataN() override;

    // The main grid's current record; null when the grid shows no row.
    TMemoRecdX* Current() const;

    // ---- virtual operations added here, in slot order ----
    // After a drop onto one of the targets has finished. Empty here.
    virtual void FilesDropped(QWidget* target);
    // The link under which the current row's files are stored: "0" here.
    virtual void GetBlobLink(std::string& link);

    // ---- overrides ----
    void InitForm() override;
    void RowChanged() override;
    void message(vcl::MessageEvent& m) override;

    // Adds a control that takes drops (in InitForm, at most 9).
    void AddDropTarget(QWidget* control);
    // The drop-target objects for the registered controls (once).
    void FormShow();
    // The handler of every drop-target object.
    void DropEvent(t_drop& sender, int state);

    // Collects one file of a drop by the rules of the collection: at most 64
    // (one warning when more come), names cut to 64 characters keeping the
    // extension, apostrophes turned into double quotes.
    void AddDroppedFile(const std::string& name, std::string_view content);
    int DroppedCount() const { return static_cast<int>(files_.size()); }
    // A copy of entry index; an index outside raises "Неверный индекс файла.  ".
    void GetDroppedFile(int index, t_droppedfile& entry) const;
    // Every collected file as an attachment of the current row, all or none.
    void WriteDroppedFiles();
    void ClearDroppedFiles();

    const std::vector<QWidget*>& DropTargets() const { return targets_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::vector<QWidget*> targets_;
    std::vector<std::unique_ptr<t_drop>> drops_;
    std::vector<t_droppedfile> files_;
    bool overflow_ = false;
    // The control of the drop whose message is on its way.
    QPointer<QWidget> dropped_on_;
};

// The stored form of a dropped file's name.
std::string dropped_file_name(const std::string& name);

}  // namespace tb
