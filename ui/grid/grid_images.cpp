#include "ui/grid/grid_images.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <memory>

#include "ui/vcl/pictures.h"

namespace tb {

vcl::tcolor grid_colors[8] = {0x0000FF, 0xB1D8BB, 0x8582FF, 0x76BEEF, 0xA6D0D0, vcl::clHighlight, vcl::clHighlight,
                              0xF99B8A};

void grid_choose_colors(int depth) {
    if (depth > 0 && depth <= 8) {
        const vcl::tcolor palette[8] = {0x0000FF, 0x00FF00, 0x0000FF, 0x00FFFF,
                                        0x008080, vcl::clHighlight, vcl::clHighlight, 0xFFFF00};
        std::copy(std::begin(palette), std::end(palette), grid_colors);
    } else {
        const vcl::tcolor true_colour[8] = {0x0000FF, 0xB1D8BB, 0x8582FF, 0x76BEEF,
                                            0xA6D0D0, vcl::clHighlight, vcl::clHighlight, 0xF99B8A};
        std::copy(std::begin(true_colour), std::end(true_colour), grid_colors);
    }
}

void grid_choose_colors() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    grid_choose_colors(screen ? screen->depth() : 32);
}

namespace {

// Bookmark picture k: the notebook with digit k of the strip laid over it at
// (5, 4), the strip's background left out; k = 10 has no digit.
QImage bookmark_picture(const QImage& notebook, const QImage& strip, int k) {
    QImage img = notebook.copy();
    if (strip.isNull() || img.isNull()) return img;
    const QRgb back = strip.pixel(0, 0);
    for (int y = 0; y < 8 && y < strip.height(); ++y)
        for (int x = 0; x < 5; ++x) {
            const int sx = 5 * k + x;
            if (sx >= strip.width()) continue;
            const QRgb p = strip.pixel(sx, y);
            if (p == back) continue;
            if (5 + x < img.width() && 4 + y < img.height()) img.setPixel(5 + x, 4 + y, p);
        }
    return img;
}

}  // namespace

vcl::ImageList& grid_images() {
    static std::unique_ptr<vcl::ImageList> list;
    if (!list) {
        const QImage first = vcl::load_picture(QStringLiteral("MGARROW"));
        list = std::make_unique<vcl::ImageList>(first.isNull() ? 16 : first.width(),
                                                first.isNull() ? 16 : first.height());
        for (const char* name : {"MGARROW", "MGEDIT", "MGSORTDESC", "MGSORTASC", "MGCHECK", "MGNOCHECK",
                                 "MGRADIOCHECK", "MGRADIONOCHECK"})
            list->add_resource(QString::fromLatin1(name));
        const QImage notebook = vcl::load_picture(QStringLiteral("MGNOTEBOOK"));
        const QImage strip = vcl::load_picture(QStringLiteral("MGNOTEBOOKNUM"));
        for (int k = 0; k <= 10; ++k) list->add(bookmark_picture(notebook, strip, k));
        list->add_resource(QStringLiteral("MGSORTING"));
        list->add_resource(QStringLiteral("MGFILT"));
    }
    return *list;
}

void draw_scaledicon(vcl::Canvas& canvas, int x, int y, const QIcon& icon, int width) {
    if (icon.isNull() || width <= 0) return;
    QSize natural = icon.actualSize(QSize(256, 256));
    if (natural.isEmpty()) natural = QSize(width, width);
    const int height = static_cast<int>(std::lround(double(width) * natural.height() / natural.width()));
    const QRect target(x, y, width, height);
    canvas.painter().fillRect(target, vcl::to_qcolor(canvas.brush.color));
    icon.paint(&canvas.painter(), target);
}

}  // namespace tb
