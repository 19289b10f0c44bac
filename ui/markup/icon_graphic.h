#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

// The icon graphic of the program's pictures (files with the extension
// ICO: attachment previews, photo pages, the logo). It reads and writes
// the icon file format; before loading it can be asked for an image of a
// given size, and of a multi-image file it chooses the image by size and
// colour depth. Copies share one reference-counted image.
//
// Icon files come from attachments, that is from outside: every offset and
// size in them is checked against the file before anything is read, a
// width or height byte of 0 means 256, and PNG-compressed images are
// decoded as PNG.
namespace tb {

// One entry of an icon file's directory.
struct icon_entry {
    int width = 0;       // 1..256
    int height = 0;
    int colors = 0;      // the colour count byte; 0 for more than 256
    int planes = 0;
    int bits = 0;        // bits per pixel
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// The directory of an icon file (type 1); raises "Icon image is not valid"
// for a file too short for its header or directory, or an entry whose
// bytes lie outside the file.
std::vector<icon_entry> icon_directory(const QByteArray& file);

// The entry to draw at the desired size on a display of that many colours
// (0 for unlimited): the first entry, replaced by each further one whose
// colour count fits the display and is not below the current choice's and
// whose size is not worse.
int choose_icon_entry(const std::vector<icon_entry>& entries, QSize desired, std::int64_t display_colors);

// The entry's picture with its mask as transparency, at the entry's size;
// raises "Icon image is not valid" for data that do not decode.
QImage decode_icon_entry(const QByteArray& file, const icon_entry& entry);

// The desktop's icon size (32 when the style does not tell) and its colour
// count (0 for more than 256 colours).
int icon_system_size();
std::int64_t icon_display_colors();

// The shared image of icons.
class TIconImageEx {
public:
    QImage handle;            // the icon as drawn; null until made
    bool has_handle = false;
    bool default_icon = false;   // the application's icon (a file of type 0)
    QByteArray bytes;         // the file's bytes; empty for an icon made from a handle
    QSize size;               // the chosen image's size; (0, 0) until chosen
};

class TIconEx {
public:
    TIconEx();

    // From another icon the image is shared; from null the icon becomes
    // empty. The change is signalled.
    void Assign(const TIconEx* source);
    // The icon stretched into the rectangle, with its mask.
    void Draw(QPainter& painter, const QRect& rect);
    // Neither a handle nor file bytes.
    bool Empty() const;

    // The chosen image's size; before one is chosen, the desktop's icon size.
    int Width() const;
    int Height() const;
    // The size asked for before loading; with a handle made, raises
    // "Cannot change the size of an icon".
    void setWidth(int w);
    void setHeight(int h);
    int RequestedWidth() const { return req_w_; }
    int RequestedHeight() const { return req_h_; }
    // Icons are always drawn with their mask: setting it changes nothing.
    bool Transparent() const { return true; }
    void setTransparent(bool) {}

    // The rest of the stream from its position becomes the icon's bytes; a
    // type word of 2 or more raises "Icon image is not valid". The handle
    // is made on first use.
    void LoadFromStream(QIODevice& stream);
    void LoadFromBytes(const QByteArray& bytes);
    void LoadFromFile(const QString& path);
    // The file bytes; an icon made from a handle is written as a file of
    // one 32-bit image, the application's icon as a header of zeros.
    void SaveToStream(QIODevice& stream);
    QByteArray SaveToBytes();
    void SaveToFile(const QString& path);
    // Raise "Clipboard does not support Icons".
    void LoadFromClipboard();
    void SaveToClipboard();

    // The icon as drawn, made from the bytes on first use.
    const QImage& Handle();
    bool HandleAllocated() const;
    // An icon of this picture alone (no file bytes).
    void SetHandle(const QImage& image);

    // The number of icons sharing the image.
    long ShareCount() const { return image_.use_count(); }

    std::function<void()> OnChange;

private:
    void changed();
    void make_handle();

    std::shared_ptr<TIconImageEx> image_;
    int req_w_ = 0, req_h_ = 0;
};

}  // namespace tb
