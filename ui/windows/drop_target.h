#pragma once
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "core/tables/memo_stream.h"

// A drop target for one control: files dragged from the desktop's file
// manager arrive as a list of addresses (text/uri-list); each local file is
// read into memory and handed to the owner's handler, between a call that
// opens the drop and one that closes it. Mail clients' virtual attachments
// have no counterpart on this desktop. A file larger than the size limit
// is refused with a message instead of being read whole into memory; a
// file that cannot be read is refused too, and the other files of the drop
// are still handed over.
namespace tb {

class t_drop;

// Handler states, in the order of the calls of one drop.
enum t_dropstate : int {
    dsFile = 0,     // one dropped file is ready: file_name() and content()
    dsEnd = 1,      // the drop has ended
    dsStream = 2,   // one stream of a dropped storage (not produced here)
    dsBegin = 3,    // a drop begins
};

using t_drophandler = std::function<void(t_drop& sender, int state)>;

class t_drop : public QObject {
public:
    // Files larger than this are refused (64 MB).
    static constexpr std::int64_t default_size_limit = 64ll * 1024 * 1024;

    t_drop(QWidget* target, t_drophandler handler);
    ~t_drop() override;

    // Makes the control accept drops through this object; revoke undoes it
    // (the destructor too).
    void register_target();
    void revoke();

    QWidget* control() const { return target_; }
    // The name of the file handed to the handler, without its folder.
    const std::string& file_name() const { return file_name_; }
    // Its content; valid only during the handler's call of state 0.
    t_memstream* content() const { return content_; }

    std::int64_t size_limit = default_size_limit;

    // What a drop brings; true when it offers local files (the only
    // format accepted).
    static bool accepts(const QMimeData* data);
    // The drop itself (the drop event calls it): the handler with 3, then
    // 0 per readable file, then 1.
    void drop(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read_files(const QMimeData* data);

    QPointer<QWidget> target_;
    t_drophandler handler_;
    std::string file_name_;
    t_memstream* content_ = nullptr;
    bool registered_ = false;
};

}  // namespace tb
