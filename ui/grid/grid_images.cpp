#include "ui/grid/grid_images.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <memory>
#include <mutex>

static void init_grid_resources() { Q_INIT_RESOURCE(grid); }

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

QImage grid_picture(const QString& name) {
    static std::once_flag once;
    std::call_once(once, [] { init_grid_resources(); });
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) return QImage();
    const QString path = QStringLiteral(":/grid/") + name.toLower() + QStringLiteral(".png");
    if (name.isEmpty() || !QFile::exists(path)) return QImage();
    return QImage(path).convertToFormat(QImage::Format_RGB32);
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
        const QImage first = grid_picture(QStringLiteral("MGARROW"));
        list = std::make_unique<vcl::ImageList>(first.isNull() ? 16 : first.width(),
                                                first.isNull() ? 16 : first.height());
        for (const char* name : {"MGARROW", "MGEDIT", "MGSORTDESC", "MGSORTASC", "MGCHECK", "MGNOCHECK",
                                 "MGRADIOCHECK", "MGRADIONOCHECK"})
            list->add(grid_picture(QString::fromLatin1(name)));
        const QImage notebook = grid_picture(QStringLiteral("MGNOTEBOOK"));
        const QImage strip = grid_picture(QStringLiteral("MGNOTEBOOKNUM"));
        for (int k = 0; k <= 10; ++k) list->add(bookmark_picture(notebook, strip, k));
        list->add(grid_picture(QStringLiteral("MGSORTING")));
        list->add(grid_picture(QStringLiteral("MGFILT")));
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
