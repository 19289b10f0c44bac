#include "ui/controls/panl_x.h"

#include "core/params/ini_file.h"
#include "ui/vcl/form.h"

namespace tb {

namespace {

// The component owner: the form the panel sits on.
QString owner_name(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (dynamic_cast<const vcl::Form*>(p)) return p->objectName();
    return w->window() != w ? w->window()->objectName() : QString();
}

}  // namespace

TPanlX::TPanlX(QWidget* parent) : TVirtualPanel(parent) {}

std::string TPanlX::layout_section() const {
    return (owner_name(this) + QLatin1Char('\\') + objectName() + guid_).toStdString();
}

void TPanlX::savelayout(t_inifile* profile) const {
    if (!profile || isHidden() || !Resized()) return;
    const std::string section = layout_section();
    switch (Align()) {
        case vcl::alTop:
        case vcl::alBottom:
            profile->write_integer(section, "height", height());
            profile->write_integer(section, "top", y());
            break;
        case vcl::alLeft:
        case vcl::alRight:
            profile->write_integer(section, "width", width());
            profile->write_integer(section, "left", x());
            break;
        default: break;
    }
}

void TPanlX::loadlayout(t_inifile* profile) {
    if (!profile) return;
    const std::string section = layout_section();
    switch (Align()) {
        case vcl::alTop:
        case vcl::alBottom: {
            const int h = profile->read_integer(section, "height", height());
            const int t = profile->read_integer(section, "top", y());
            set_bounds_keeping(QRect(x(), t, width(), std::max(h, 0)));
            break;
        }
        case vcl::alLeft:
        case vcl::alRight: {
            const int w = profile->read_integer(section, "width", width());
            const int l = profile->read_integer(section, "left", x());
            set_bounds_keeping(QRect(l, y(), std::max(w, 0), height()));
            break;
        }
        default: break;
    }
}

}  // namespace tb
