#include "books/drop_window.h"

#include <QShowEvent>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/base/storable_text.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_stream.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/message_event.h"

namespace tb {

namespace {

// Stored names are cut to this many characters.
constexpr std::size_t max_name_length = 64;

}  // namespace

std::string dropped_file_name(const std::string& name) {
    std::string out = name;
    const std::size_t length = utf8::length(out);
    if (length > max_name_length) {
        const std::size_t dot = out.rfind('.');
        const std::string ext = dot == std::string::npos ? std::string() : out.substr(dot);
        const std::size_t ext_length = utf8::length(ext);
        const std::size_t keep = ext_length >= 62 ? 0 : 62 - ext_length;
        out = utf8::cut(out, keep) + ".." + ext;
    }
    for (char& c : out)
        if (c == '\'') c = '"';
    return out;
}

TV_CustDataN::~TV_CustDataN() {
    drops_.clear();
    ClearDroppedFiles();
}

TMemoRecdX* TV_CustDataN::Current() const {
    t_grid* grid = MainGrid();
    return grid && grid->table() && grid->rowcount() > 0 ? grid->currecord() : nullptr;
}

void TV_CustDataN::FilesDropped(QWidget*) {}

void TV_CustDataN::GetBlobLink(std::string& link) { link = "0"; }

void TV_CustDataN::InitForm() {
    TV_CustBazaMemoX::InitForm();
    targets_.clear();
}

void TV_CustDataN::RowChanged() { TV_CustBazaMemoX::RowChanged(); }

void TV_CustDataN::AddDropTarget(QWidget* control) {
    if (control && static_cast<int>(targets_.size()) < max_targets) targets_.push_back(control);
}

void TV_CustDataN::showEvent(QShowEvent* e) {
    TV_CustBazaMemoX::showEvent(e);
    FormShow();
}

void TV_CustDataN::FormShow() {
    if (!drops_.empty()) return;
    for (QWidget* control : targets_) {
        auto drop = std::make_unique<t_drop>(control, [this](t_drop& sender, int state) { DropEvent(sender, state); });
        drop->register_target();
        drops_.push_back(std::move(drop));
    }
}

void TV_CustDataN::DropEvent(t_drop& sender, int state) {
    if (!Current()) return;
    switch (state) {
        case dsBegin: ClearDroppedFiles(); break;
        case dsFile: {
            const t_memstream* content = sender.content();
            AddDroppedFile(sender.file_name(), content ? std::string_view(content->data()) : std::string_view());
            break;
        }
        case dsEnd:
            dropped_on_ = sender.control();
            vcl::post_message(this, msg_files_dropped, 0, 0);
            break;
        default: break;
    }
}

void TV_CustDataN::message(vcl::MessageEvent& m) {
    if (m.msg != msg_files_dropped) {
        TV_CustBazaMemoX::message(m);
        return;
    }
    QWidget* target = dropped_on_;
    dropped_on_ = nullptr;
    struct clear_after {
        TV_CustDataN* w;
        ~clear_after() { w->ClearDroppedFiles(); }
    } clear{this};
    // A target gone by now drops the files. The message arrives from the
    // event loop: what FilesDropped raises is shown there.
    if (target) vcl::guarded([this, target] { FilesDropped(target); });
}

void TV_CustDataN::AddDroppedFile(const std::string& name, std::string_view content) {
    if (overflow_) return;
    if (static_cast<int>(files_.size()) >= max_files) {
        show_warning("Слишком много файлов.\r\rНе все файлы будут записаны.  \r");
        overflow_ = true;
        return;
    }
    t_droppedfile entry;
    entry.name = dropped_file_name(name);
    entry.size = static_cast<std::int64_t>(content.size());
    entry.data.assign(content);
    files_.push_back(std::move(entry));
}

void TV_CustDataN::GetDroppedFile(int index, t_droppedfile& entry) const {
    if (index < 0 || index >= DroppedCount()) raise_error("Неверный индекс файла.  ");
    entry = files_[static_cast<std::size_t>(index)];
}

void TV_CustDataN::WriteDroppedFiles() {
    if (files_.empty()) return;
    const bool progress = files_.size() > 2;
    if (progress) show_progress(" Запись файлов...", DroppedCount());
    struct close_progress {
        bool on;
        ~close_progress() {
            if (on) hide_progress();
        }
    } closer{progress};
    // All or nothing: a name the database cannot store stops the lot first.
    for (const t_droppedfile& f : files_) require_storable_file_name(f.name);
    memo_start();
    try {
        for (const t_droppedfile& f : files_) {
            std::string link;
            GetBlobLink(link);
            memo_insert_blob("blobs",
                             {"blob_id", sql_gen_id("gen_blid", 1), "blob_link", link, "blob_type", "0", "blob_file", f.name,
                              "blob_name", f.name, "blob_data", sql_block()},
                             t_block(f.data));
            if (progress) step_progress();
        }
        memo_commit();
    } catch (...) {
        memo_rollback();
        throw;
    }
}

void TV_CustDataN::ClearDroppedFiles() {
    files_.clear();
    overflow_ = false;
}

}  // namespace tb
