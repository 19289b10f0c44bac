#include "ui/markup/text_blocks.h"

#include <algorithm>

#include "core/base/errors.h"
#include "ui/markup/draw_helpers.h"

namespace tb {

namespace {

constexpr int face_max = 32;

// Where a point lies against a block.
enum class place { above, below, left, right, inside };

place classify(QPoint p, const vcl::Rect& r) {
    if (p.y() <= r.top) return place::above;
    if (p.y() > r.bottom) return place::below;
    if (p.x() < r.left) return place::left;
    if (p.x() > r.right) return place::right;
    return place::inside;
}

bool in_band(QPoint p, const vcl::Rect& r) { return p.y() > r.top && p.y() <= r.bottom; }

}  // namespace

// ---------------------------------------------------------------- font records

bool t_fontrecord::equals(const vcl::Font& f) const {
    return size == f.size && color == f.color && style == f.style &&
           face.compare(f.name.left(face_max), Qt::CaseInsensitive) == 0;
}

void t_fontrecord::apply(vcl::Canvas& canvas) const {
    if (!face.isEmpty()) canvas.font.name = face;
    if (size != 0) {
        const int target = std::max(canvas.dpi_y(), 1);
        const long long scaled = static_cast<long long>(size) * ppi;
        canvas.font.size = static_cast<int>((scaled + target / 2) / target);
    }
    if (color != vcl::clNone) canvas.font.color = color;
    canvas.font.style = style;
}

// ---------------------------------------------------------------- blocks

t_blocks::~t_blocks() { clear(0, 0); }

void t_blocks::clear(int content_width, int content_height) {
    blocks_.clear();
    fonts_.clear();
    anchor = caret = QPoint(0, 0);
    content_width_ = content_width;
    content_height_ = content_height;
    line_step_ = 0;
}

t_fontrecord* t_blocks::takefont(const vcl::Canvas& canvas) {
    for (const auto& f : fonts_)
        if (f->equals(canvas.font)) {
            ++f->refcount;
            return f.get();
        }
    auto f = std::make_unique<t_fontrecord>();
    f->face = canvas.font.name.left(face_max);
    f->size = canvas.font.size;
    f->color = canvas.font.color;
    f->style = canvas.font.style;
    f->ppi = canvas.dpi_y();
    f->refcount = 1;
    fonts_.push_back(std::move(f));
    return fonts_.back().get();
}

void t_blocks::grow(const t_textblock& b) {
    content_width_ = std::max(content_width_, b.rect.right + 20);
    content_height_ = std::max(content_height_, b.rect.bottom + 2);
    line_step_ = std::max(line_step_, b.rect.bottom - b.rect.top);
}

void t_blocks::measure(vcl::Canvas& canvas, t_textblock& b) {
    if (b.kind == t_textblock::text && b.font) {
        b.font->apply(canvas);
        const QSize ext = canvas.TextExtent(b.chars);
        b.width = ext.width();
        b.rect.right = b.rect.left + b.width;
        b.rect.top = b.rect.bottom - ext.height();
    }
    grow(b);
}

t_textblock* t_blocks::addrun(vcl::Canvas& canvas, const QString& text, const vcl::Rect& rect, int id) {
    t_textblock* b = last();
    if (b && b->kind == t_textblock::text && b->rect.right == rect.left && b->font && b->font->equals(canvas.font)) {
        b->chars += text;
        b->length += static_cast<int>(text.size());
    } else {
        auto fresh = std::make_unique<t_textblock>();
        fresh->kind = t_textblock::text;
        fresh->rect = rect;
        fresh->chars = text;
        fresh->length = static_cast<int>(text.size());
        fresh->font = takefont(canvas);
        blocks_.push_back(std::move(fresh));
        b = blocks_.back().get();
    }
    b->id = id;
    const vcl::Font kept = canvas.font;
    measure(canvas, *b);
    canvas.font = kept;
    return b;
}

t_textblock* t_blocks::addpicture(const QImage& picture, const vcl::Rect& rect, int id) {
    auto b = std::make_unique<t_textblock>();
    b->kind = t_textblock::picture;
    b->rect = rect;
    b->id = id;
    blocks_.push_back(std::move(b));
    t_textblock* added = blocks_.back().get();
    grow(*added);
    // The block keeps its place even when the picture cannot be copied.
    QImage copy = copy_graphic(picture);
    if (!picture.isNull() && copy.isNull()) throw e_error("Cannot copy the picture");
    added->graphic = std::make_unique<QImage>(std::move(copy));
    return added;
}

void t_blocks::reflow(vcl::Canvas& canvas) {
    content_width_ = content_height_ = line_step_ = 0;
    int shift = 0;
    vcl::Rect previous{};   // the previous block as it was before this re-flow
    bool have_previous = false;
    for (const auto& p : blocks_) {
        t_textblock& b = *p;
        const vcl::Rect before = b.rect;
        const bool follows = have_previous && before.left == previous.right && before.top <= previous.bottom &&
                             previous.top <= before.bottom;
        if (follows) {
            b.rect.left += shift;
            b.rect.right += shift;
        } else {
            shift = 0;
        }
        const int old_width = b.width;
        const vcl::Font kept = canvas.font;
        measure(canvas, b);
        canvas.font = kept;
        if (b.kind == t_textblock::text) shift += b.width - old_width;
        previous = before;
        have_previous = true;
    }
}

// ---------------------------------------------------------------- selection

int t_blocks::position(vcl::Canvas& canvas, const t_textblock& b, int dx) {
    if (b.font) b.font->apply(canvas);
    for (int k = 0; k <= b.length; ++k)
        if (canvas.TextExtent(b.chars.left(k)).width() >= dx) return k;
    return b.length;
}

bool t_blocks::selectedpart(vcl::Canvas& canvas, const t_textblock& b, int& from, int& to) const {
    from = to = 0;
    if (b.kind != t_textblock::text || !hasselection()) return false;
    QPoint s = anchor, e = caret;
    if (in_band(s, b.rect) && in_band(e, b.rect)) {
        if (e.x() < s.x()) std::swap(s, e);
    } else if (e.y() < s.y() || (e.y() == s.y() && e.x() < s.x())) {
        std::swap(s, e);
    }
    const place ps = classify(s, b.rect), pe = classify(e, b.rect);
    const bool s_before = ps == place::above || ps == place::left;
    const bool e_after = pe == place::below || pe == place::right;
    const vcl::Font kept = canvas.font;
    if (s_before && e_after) {
        from = 0;
        to = b.length;
    } else if (s_before && pe == place::inside) {
        from = 0;
        to = position(canvas, b, e.x() - b.rect.left);
    } else if (ps == place::inside && e_after) {
        from = position(canvas, b, s.x() - b.rect.left);
        to = b.length;
    } else if (ps == place::inside && pe == place::inside) {
        from = position(canvas, b, s.x() - b.rect.left);
        to = position(canvas, b, e.x() - b.rect.left);
    }
    canvas.font = kept;
    return to > from;
}

QString t_blocks::selectedtext(vcl::Canvas& canvas) const {
    QString out;
    if (!hasselection()) return out;
    const t_textblock* prev = nullptr;
    for (const auto& p : blocks_) {
        const t_textblock& b = *p;
        int from = 0, to = 0;
        if (!selectedpart(canvas, b, from, to)) continue;
        if (prev) {
            if (b.rect.top >= prev->rect.bottom) {
                out += QStringLiteral("\r\n");
                if (b.rect.top - prev->rect.bottom > b.rect.bottom - b.rect.top) out += QStringLiteral("\r\n");
            } else if (b.rect.left > prev->rect.right + 4) {
                out += QLatin1Char('\t');
            }
        }
        out += b.chars.mid(from, to - from);
        prev = &b;
    }
    return out;
}

t_textblock* t_blocks::blockat(QPoint p) const {
    for (const auto& b : blocks_)
        if (p.x() >= b->rect.left && p.x() < b->rect.right && p.y() >= b->rect.top && p.y() < b->rect.bottom)
            return b.get();
    return nullptr;
}

}  // namespace tb
