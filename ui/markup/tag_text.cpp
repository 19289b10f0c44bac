#include "ui/markup/tag_text.h"

#include <algorithm>

#include "ui/vcl/pictures.h"

namespace tb {

using vcl::Rect;

namespace {

t_taghook g_hook = nullptr;
void* g_hook_data = nullptr;
int g_tag_id = 0;
int g_tab_width = 0;

// The platform's integer reading: blanks first, a sign, decimal digits or
// "$" and hexadecimal digits, nothing after them.
bool read_int(const QString& s, int& out) {
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (i < n && s[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) negative = s[i++] == QLatin1Char('-');
    bool hex = false;
    if (i < n && s[i] == QLatin1Char('$')) {
        hex = true;
        ++i;
    }
    if (i >= n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + d;
        if (v > 0xFFFFFFFFLL) return false;
    }
    if (!hex && v > (negative ? 0x80000000LL : 0x7FFFFFFFLL)) return false;
    out = static_cast<int>(static_cast<std::uint32_t>(negative ? -v : v));
    return true;
}

struct state {
    vcl::Canvas& canvas;
    const t_htmlstruct& style;
    int s;
    int size, spacing, indent;
    QString face;
    vcl::tcolor color;
    unsigned bits = 0;

    void apply_font() {
        canvas.font.name = face;
        canvas.font.size = size;
        canvas.font.color = color;
        canvas.font.style = bits;
    }
};

void report(const Rect& r, const QChar* text, int length, const QImage* picture) {
    if (!g_hook) return;
    t_tagrun run;
    run.rect = r;
    run.text = text;
    run.length = length;
    run.picture = picture;
    run.data = g_hook_data;
    run.id = g_tag_id;
    g_hook(run);
}

bool starts_with(const QString& lower_tag, const char* literal) { return lower_tag.startsWith(QLatin1String(literal)); }

// Layout arithmetic stops at the limit instead of overflowing.
int limited(long long v) { return static_cast<int>(std::clamp<long long>(v, -tag_coord_limit, tag_coord_limit)); }
int plus(int a, long long b) { return limited(a + b); }
int times(int v, int s) { return limited(static_cast<long long>(v) * s); }

}  // namespace

const t_htmlstruct& default_htmlstruct() {
    static const t_htmlstruct style = [] {
        t_htmlstruct h;
        h.fontname = QStringLiteral("Verdana");
        h.fontsize = 8;
        h.fontcolor = 0x444444;
        h.spacing = 2;
        h.palette[0] = 0x007700;
        h.palette[1] = 0x0464FC;
        h.palette[2] = 0xEC6735;
        h.palette[3] = 0x0000A4;
        h.indent = 0;
        return h;
    }();
    return style;
}

t_taghook set_tag_hook(t_taghook hook, void* data) {
    const t_taghook previous = g_hook;
    g_hook = hook;
    g_hook_data = data;
    return previous;
}

int current_tag_id() { return g_tag_id; }
void set_current_tag_id(int id) { g_tag_id = id; }
int last_tab_width() { return g_tab_width; }

QImage tag_picture(const QString& name) {
    QImage image;
    if (vcl::is_picture_name(name)) {
        image = vcl::load_picture(name);
        int number = 0;
        if (image.isNull() && read_int(name, number)) image = vcl::load_picture(number);
    }
    if (image.isNull()) image = vcl::load_picture(QStringLiteral("res_nofind"));
    return image;
}

QString tag_escape(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('<'), QStringLiteral("<lt>"));
    return out;
}

std::string tag_escape(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '<')
            out += "<lt>";
        else
            out += c;
    }
    return out;
}

void draw_tagtext(vcl::Canvas& canvas, Rect& rect, const std::string& text, bool measure_only,
                  const t_htmlstruct* style) {
    draw_tagtext(canvas, rect, QString::fromStdString(text), measure_only, style);
}

void draw_tagtext(vcl::Canvas& canvas, Rect& rect, const QString& text, bool measure_only,
                  const t_htmlstruct* style_in) {
    const t_htmlstruct& style = style_in ? *style_in : default_htmlstruct();

    // One inch of the device, in layout units.
    const int tab = std::max(canvas.device_to_layout(QPoint(canvas.dpi_x(), 0)).x(), 1);
    g_tab_width = tab;

    int s = 1;
    if (canvas.stretched_x()) {
        const QPoint lt = canvas.device_to_layout(QPoint(rect.left, rect.top));
        const QPoint rb = canvas.device_to_layout(QPoint(rect.right, rect.bottom));
        rect = Rect{lt.x(), lt.y(), rb.x(), rb.y()};
        s = std::max(canvas.device_to_layout(QPoint(1, 1)).x(), 1);
    }

    const vcl::Font saved_font = canvas.font;
    state st{canvas, style, s, times(style.fontsize, s), times(style.spacing, s), times(style.indent, s), style.fontname,
             style.fontcolor};
    st.apply_font();
    canvas.brush.style = vcl::bsClear;

    const int left0 = limited(rect.left);
    const int top0 = limited(rect.top);
    int bottom = top0;
    int maxright = 0;
    int x = left0;
    int top = top0;

    const int n = static_cast<int>(text.size());
    const QChar* chars = text.constData();
    int line_start = 0;
    bool any_line = n > 0;
    while (any_line) {
        // The line is [line_start, line_end); next_start follows its break.
        int line_end = line_start;
        while (line_end < n && chars[line_end] != QLatin1Char('\r') && chars[line_end] != QLatin1Char('\n')) ++line_end;
        int next_start = line_end;
        bool last_line = line_end >= n;
        if (!last_line) {
            next_start = line_end + 1;
            if (chars[line_end] == QLatin1Char('\r') && next_start < n && chars[next_start] == QLatin1Char('\n'))
                ++next_start;
        }

        int lineheight = 0;
        const int plainheight = canvas.TextExtent(QStringLiteral("H")).height();
        auto line_bottom = [&] { return plus(top, lineheight > 0 ? lineheight : plainheight); };
        auto run = [&](int from, int count) {
            const QString piece = QString(chars + from, count);
            const QSize ext = canvas.TextExtent(piece);
            lineheight = std::max(lineheight, ext.height());
            Rect r{x, top, plus(x, ext.width()), line_bottom()};
            if (!measure_only && count > 0)
                canvas.DrawText(piece, r, vcl::dtSingleLine | vcl::dtVCenter | vcl::dtNoClip | vcl::dtNoPrefix);
            report(r, chars + from, count, nullptr);
            x = plus(x, ext.width());
        };

        int p = line_start;
        while (true) {
            int q = p;
            while (q < line_end && chars[q] != QLatin1Char('\t') && chars[q] != QLatin1Char('<')) ++q;
            int close = -1;
            if (q < line_end && chars[q] == QLatin1Char('<')) {
                for (int k = q + 1; k < line_end; ++k)
                    if (chars[k] == QLatin1Char('>')) {
                        close = k;
                        break;
                    }
            }
            run(p, q - p);
            if (q >= line_end) break;
            if (chars[q] == QLatin1Char('\t')) {
                x = limited((plus(x, tab) / tab) * static_cast<long long>(tab));
                p = q + 1;
                continue;
            }
            if (close < 0) break;   // a "<" without ">": the rest of the line is dropped

            const QString tag = QString(chars + q, close - q + 1);
            const QString lower = tag.toLower();
            auto param = [&](int literal_length) { return tag.mid(literal_length, tag.size() - literal_length - 1); };
            int v = 0;
            if (lower == QLatin1String("<b>")) {
                st.bits |= vcl::fsBold;
            } else if (lower == QLatin1String("</b>")) {
                st.bits &= ~vcl::fsBold;
            } else if (lower == QLatin1String("<u>")) {
                st.bits |= vcl::fsUnderline;
            } else if (lower == QLatin1String("</u>")) {
                st.bits &= ~vcl::fsUnderline;
            } else if (lower == QLatin1String("<i>")) {
                st.bits |= vcl::fsItalic;
            } else if (lower == QLatin1String("</i>")) {
                st.bits &= ~vcl::fsItalic;
            } else if (lower == QLatin1String("<lt>")) {
                run(q, 1);
            } else if (starts_with(lower, "<c=")) {
                const QString value = param(3);
                if (value.startsWith(QLatin1Char('#'))) {
                    if (read_int(value.mid(1), v) && v >= 1 && v <= 16) st.color = style.palette[static_cast<std::size_t>(v - 1)];
                } else {
                    vcl::tcolor c;
                    if (vcl::color_from_name(value.toStdString(), c))
                        st.color = c;
                    else if (read_int(value, v))
                        st.color = static_cast<vcl::tcolor>(v);
                }
            } else if (lower == QLatin1String("</c>")) {
                st.color = style.fontcolor;
            } else if (starts_with(lower, "<img=")) {
                const QImage picture = tag_picture(param(5));
                const QPoint size = canvas.device_to_layout(QPoint(picture.width(), picture.height()));
                const int h = size.y();
                const int ptop = limited((static_cast<long long>(top) + line_bottom() - h) / 2);
                const Rect r{x, ptop, plus(x, size.x()), plus(ptop, h)};
                if (!measure_only) canvas.DrawTransparent(r, picture);
                report(r, nullptr, -1, &picture);
                x = plus(x, size.x());
            } else if (starts_with(lower, "<m=")) {
                if (read_int(param(3), v)) st.spacing = times(v, s);
            } else if (lower == QLatin1String("</m>")) {
                st.spacing = times(style.spacing, s);
            } else if (starts_with(lower, "<s=")) {
                if (read_int(param(3), v)) st.size = times(std::clamp(v, tag_min_size, tag_max_size), s);
            } else if (lower == QLatin1String("</s>")) {
                st.size = times(style.fontsize, s);
            } else if (starts_with(lower, "<n=")) {
                st.face = param(3);
            } else if (lower == QLatin1String("</n>")) {
                st.face = style.fontname;
            } else if (starts_with(lower, "<t=")) {
                if (read_int(param(3), v)) x = plus(x, times(v, s));
            } else if (starts_with(lower, "<x=")) {
                if (read_int(param(3), v)) x = plus(left0, times(v, s));
            } else if (starts_with(lower, "<o=")) {
                if (read_int(param(3), v)) st.indent = times(v, s);
            } else if (lower == QLatin1String("</o>")) {
                st.indent = times(style.indent, s);
            } else if (lower == QLatin1String("<r>")) {
                st.size = times(style.fontsize, s);
                st.color = style.fontcolor;
                st.spacing = times(style.spacing, s);
                st.bits = 0;
            } else if (starts_with(lower, "<id=")) {
                g_tag_id = read_int(param(4), v) ? v : 0;
            }
            st.apply_font();
            p = close + 1;
        }

        maxright = std::max(maxright, x);
        bottom = line_bottom();
        x = plus(left0, st.indent);
        top = plus(bottom, st.spacing);
        if (last_line) break;
        line_start = next_start;
    }

    rect.top = top0;
    rect.right = maxright;
    if (n > 0) {
        rect.bottom = bottom;
        rect.left = plus(left0, st.indent);
    } else {
        rect.bottom = top0;
        rect.left = left0;
    }
    canvas.font = saved_font;
    canvas.brush.style = vcl::bsClear;
}

}  // namespace tb
