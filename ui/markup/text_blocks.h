#pragma once
#include <QImage>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

#include "ui/vcl/canvas.h"

// The laid-out content of a text view: runs of text and pictures at
// rectangles in layout units (twips), the fonts they share, the selection
// between two points and what it copies.
namespace tb {

class t_textcontrol;

// A font shared by all blocks drawn in it.
struct t_fontrecord {
    QString face;            // at most 32 characters
    int size = 0;            // as set on the measuring canvas (scaled points)
    vcl::tcolor color = 0;
    unsigned style = 0;      // vcl::font_style bits
    int refcount = 0;
    int ppi = 96;            // vertical pixels per inch of the canvas it was taken on

    // Equal to the canvas font: size, colour and style, faces without
    // regard to case.
    bool equals(const vcl::Font& f) const;
    // The record on a canvas: the face (when set), the size scaled by the
    // record's resolution over the canvas's (when set), the colour (unless
    // none) and the style, so that a text keeps its height in layout units
    // on another device.
    void apply(vcl::Canvas& canvas) const;
};

struct t_textblock {
    enum kind_t : unsigned char { text = 0, picture = 1 };
    kind_t kind = text;
    vcl::Rect rect;                   // layout units
    QString chars;                    // the run's own copy (text blocks)
    std::unique_ptr<QImage> graphic;  // the picture's own copy; null when it could not be copied
    t_fontrecord* font = nullptr;     // text blocks
    int length = 0;                   // characters
    int width = 0;                    // measured, layout units; 0 for a picture
    int id = 0;                       // the block id of the mark-up when it was made
};

class t_blocks {
public:
    explicit t_blocks(t_textcontrol* owner) : owner_(owner) {}
    t_blocks(const t_blocks&) = delete;
    t_blocks& operator=(const t_blocks&) = delete;
    ~t_blocks();

    t_textcontrol* owner() const { return owner_; }
    int count() const { return static_cast<int>(blocks_.size()); }
    t_textblock* block(int i) const { return blocks_[static_cast<std::size_t>(i)].get(); }
    t_textblock* last() const { return blocks_.empty() ? nullptr : blocks_.back().get(); }
    int fontcount() const { return static_cast<int>(fonts_.size()); }

    // Frees every block and font record; the selection goes to (0, 0) and
    // the sizes to the margins (layout units) given.
    void clear(int content_width, int content_height);

    // Adds a run measured on the canvas in its current font: it joins the
    // last block when that one is text in the same font ending where the run
    // starts; otherwise it becomes a new block. Returns the block.
    t_textblock* addrun(vcl::Canvas& canvas, const QString& text, const vcl::Rect& rect, int id);
    // Adds a copy of the picture at the rectangle (layout units).
    t_textblock* addpicture(const QImage& picture, const vcl::Rect& rect, int id);
    // Measures the block again on the canvas and grows the sizes to cover it.
    void measure(vcl::Canvas& canvas, t_textblock& b);
    // After a change of the canvas's mapping: every block measured again,
    // runs that followed each other on a line kept together.
    void reflow(vcl::Canvas& canvas);

    // ---- sizes, layout units ----
    int contentwidth() const { return content_width_; }
    int contentheight() const { return content_height_; }
    int linestep() const { return line_step_; }

    // ---- selection, layout units ----
    QPoint anchor, caret;
    bool hasselection() const { return anchor != caret; }
    // The selected characters [from, to) of a text block; false when none.
    bool selectedpart(vcl::Canvas& canvas, const t_textblock& b, int& from, int& to) const;
    // The selected text: parts joined by line breaks and tabs as they lie.
    QString selectedtext(vcl::Canvas& canvas) const;
    // The block whose rectangle holds the point; null when none.
    t_textblock* blockat(QPoint p) const;

private:
    t_fontrecord* takefont(const vcl::Canvas& canvas);
    void grow(const t_textblock& b);
    // The number of leading characters whose extent first reaches dx.
    static int position(vcl::Canvas& canvas, const t_textblock& b, int dx);

    t_textcontrol* owner_;
    std::vector<std::unique_ptr<t_textblock>> blocks_;
    std::vector<std::unique_ptr<t_fontrecord>> fonts_;
    int content_width_ = 0;
    int content_height_ = 0;
    int line_step_ = 0;
};

}  // namespace tb
