#pragma once
#include <QImage>
#include <QString>

#include <array>
#include <string>

#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

// The tag mark-up renderer: one pass over a text that lays out runs of
// plain text and pictures line by line, drawing them on a canvas or only
// measuring them. Tags, compared without regard to case: <b> <u> <i> and
// their closing forms, <c=...> </c>, <img=name>, <s=n> </s>, <n=face> </n>,
// <m=n> </m>, <o=n> </o>, <t=n>, <x=n>, <r>, <id=n>, and <lt> for a literal
// "<". Lines break at carriage returns and line feeds; a tab goes to the
// next inch.
namespace tb {

// The starting style of a text.
struct t_htmlstruct {
    QString fontname;
    int fontsize = 8;                       // points
    vcl::tcolor fontcolor = 0;
    int spacing = 0;                        // extra space between lines, layout units
    std::array<vcl::tcolor, 16> palette{};  // "<c=#1>" .. "<c=#16>"
    int indent = 0;                         // left offset of every line after the first
};

// The process-wide default style: "Verdana", 8, 0x444444, spacing 2, palette
// 1..4 = 0x007700, 0x0464FC, 0xEC6735, 0x0000A4, the rest black, indent 0.
const t_htmlstruct& default_htmlstruct();

// One run or picture, as the layout hook gets it.
struct t_tagrun {
    int size = sizeof(t_tagrun);
    vcl::Rect rect;                 // layout units
    const QChar* text = nullptr;    // the run's first character inside the caller's text
    int length = 0;                 // characters (UTF-16 units) of the run; -1 for a picture
    const QImage* picture = nullptr;   // the picture (valid during the call only)
    void* data = nullptr;           // the value given with the hook
    int id = 0;                     // the current block id
};

using t_taghook = void (*)(t_tagrun run);

// Sets the layout hook and its data; returns the previous hook.
t_taghook set_tag_hook(t_taghook hook, void* data);
// The current block id ("<id=n>"); it survives from one call to the next.
int current_tag_id();
void set_current_tag_id(int id);
// The tab width of the last call, layout units.
int last_tab_width();

// Draws (or with measure_only only measures) the text from rect's left and
// top. On return rect holds: top as given, bottom the last line's bottom,
// right the greatest x reached at the end of any line (0 for an empty
// text), left the starting left plus the indent in force at the end. The
// canvas font is restored; the brush is left hollow. style null: the default.
void draw_tagtext(vcl::Canvas& canvas, vcl::Rect& rect, const QString& text, bool measure_only,
                  const t_htmlstruct* style = nullptr);
void draw_tagtext(vcl::Canvas& canvas, vcl::Rect& rect, const std::string& text, bool measure_only,
                  const t_htmlstruct* style = nullptr);
inline void draw_tagtext(vcl::Canvas& canvas, vcl::Rect& rect, const char* text, bool measure_only,
                         const t_htmlstruct* style = nullptr) {
    draw_tagtext(canvas, rect, QString::fromUtf8(text), measure_only, style);
}

// A value to be put into mark-up as plain text: every "<" becomes "<lt>",
// so that names and comments from the database never act as tags.
QString tag_escape(const QString& value);
std::string tag_escape(const std::string& value);

// The picture that "<img=name>" shows: the bundled picture of that name (or
// number), else "res_nofind". Only plain resource names are looked up.
QImage tag_picture(const QString& name);

// The size a "<s=n>" tag may set, in points.
inline constexpr int tag_min_size = 1;
inline constexpr int tag_max_size = 96;

// Positions, spacings and indents of the layout stay within plus or minus
// this many layout units: extreme "<x=>", "<t=>", "<o=>" and "<m=>" values
// stop there, and the difference of two positions still fits an int.
inline constexpr int tag_coord_limit = (1 << 30) - 1;

}  // namespace tb
