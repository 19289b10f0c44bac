#include "books/preview_pane.h"

#include "shell/app_settings.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/windows/cust_form.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

t_previewpane make_preview_pane(TV_CustFormX& window) {
    t_previewpane p;
    p.PanlX1 = window.make<TPanlX>(&window, "PanlX1");
    p.PanlX1->setBevelOuter(bvNone);
    p.PanlX1->resize(window.width(), 120);
    p.PanlX1->setAlign(vcl::alBottom);
    p.PanlX1->setResized(true);   // the user's height is kept with the window's layout
    p.Panel1 = window.make<TPanlX>(p.PanlX1, "Panel1");
    p.Panel1->setBevelOuter(bvNone);
    p.Panel1->resize(34, 120);
    p.Panel1->setAlign(vcl::alRight);
    p.Panel1->set_opaque(true);
    p.TextEdit1 = window.make<TTextEdit>(p.PanlX1, "TextEdit1");
    p.TextEdit1->setColor(vcl::clWhite);
    vcl::set_align(p.TextEdit1, vcl::alClient);
    const t_registry& s = app_settings();
    p.TextEdit1->ViewFont.name = QString::fromStdString(s.FontTextName);
    p.TextEdit1->ViewFont.size = s.FontTextSize;
    p.TextEdit1->ViewFont.color = vcl::tcolor(0x444444);
    auto button = [&](const char* name, const char* hint, int top, t_toolglyph glyph) {
        auto* b = window.make<TButnX>(p.Panel1, name);
        b->setFlat(true);
        b->setGeometry(1, top, 32, 32);
        b->setGlyph(tool_glyph(glyph));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    p.BT_Atch = button("BT_Atch", attachments_hint, 2, tgAttach);
    p.BT_View = button("BT_View", "Просмотр картинок", 36, tgPictures);
    return p;
}

}  // namespace tb
