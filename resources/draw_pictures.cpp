// Draws the program's own small pictures into resources/pictures and
// resources/icons. Not part of the build: run it by hand after a change,
// from the top folder,
//   g++ -std=c++20 -fPIC -I. resources/draw_pictures.cpp ui/vcl/drawing_kit.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw_pictures
//   QT_QPA_PLATFORM=offscreen ./draw_pictures resources
// Small pictures are opaque with a magenta background: the program treats
// the colour of the top-left pixel as transparent.
#include <QGuiApplication>
#include <QString>

#include "ui/vcl/drawing_kit.h"

namespace {

using namespace tb::vcl;

QString folder;

void save(const QString& name, int w, int h, const draw_steps& draw, bool keyed = true,
          const QString& sub = "pictures") {
    draw_picture(QSize(w, h), keyed ? key_colour() : QColor(Qt::white), draw)
        .save(folder + "/" + sub + "/" + name + ".png");
}

void box(QPainter& p, const QColor& face, const QColor& frame) { framed_rect(p, QRect(1, 1, 11, 11), frame, face); }

void funnel(QPainter& p, const QColor& c) { p.fillPath(polygon({{2, 3}, {14, 3}, {9, 8}, {9, 14}, {7, 12}, {7, 8}}), c); }

void tick(QPainter& p, const QColor& c, int dx = 0, int dy = 0) {
    p.setPen(QPen(c, 1));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(3 + dx, 5 + i + dy, 5 + dx, 7 + i + dy);
        p.drawLine(5 + dx, 7 + i + dy, 9 + dx, 3 + i + dy);
    }
}

void arrow_right(QPainter& p, const QColor& c) {
    for (int i = 0; i < 4; ++i) p.fillRect(6 + i, 4 + i, 1, 8 - 2 * i, c);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    folder = argc > 1 ? argv[1] : ".";
    const QColor black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128), navy(0, 0, 128);
    const QColor red(200, 0, 0), green(0, 130, 0), yellow(250, 210, 0), blue(30, 90, 200);

    // Mark-up pictures.
    save("res_warn", 16, 16, [&](QPainter& p) {
        p.fillPath(polygon({{8, 1}, {15, 14}, {1, 14}}), black);
        p.fillPath(polygon({{8, 3}, {13.5, 13}, {2.5, 13}}), yellow);
        p.fillRect(7, 5, 2, 5, black);
        p.fillRect(7, 11, 2, 2, black);
    });
    save("res_info", 16, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(1, 1, 14, 14);
        p.fillRect(7, 4, 2, 2, white);
        p.fillRect(7, 7, 2, 5, white);
    });
    save("res_nofind", 16, 16, [&](QPainter& p) {
        framed_rect(p, QRect(1, 1, 14, 14), grey, white);
        cross(p, QPen(red, 2), 4, 4, 11, 11);
    });
    save("bullet_01", 8, 8, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        p.drawEllipse(1, 1, 6, 6);
    });
    save("mgcheck", 13, 13, [&](QPainter& p) {
        box(p, white, grey);
        tick(p, black);
    });
    save("mgdischeck", 13, 13, [&](QPainter& p) {
        box(p, QColor(224, 224, 224), grey);
        tick(p, grey);
    });
    save("mgnocheck", 13, 13, [&](QPainter& p) { box(p, white, grey); });
    save("btn_mglass", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(navy, 2));
        p.setBrush(QColor(200, 220, 255));
        p.drawEllipse(2, 2, 8, 8);
        p.setPen(QPen(black, 3));
        p.drawLine(10, 10, 14, 14);
    });

    // Grid images, 16 x 16.
    save("mgarrow", 16, 16, [&](QPainter& p) { arrow_right(p, black); });
    save("mgedit", 16, 16, [&](QPainter& p) {
        p.fillRect(4, 11, 8, 1, black);
        p.setPen(QPen(black, 2));
        p.drawLine(5, 10, 11, 4);
    });
    save("mgsortdesc", 16, 16, [&](QPainter& p) {
        for (int i = 0; i < 4; ++i) p.fillRect(4 + i, 6 + i, 8 - 2 * i, 1, grey);
    });
    save("mgsortasc", 16, 16, [&](QPainter& p) {
        for (int i = 0; i < 4; ++i) p.fillRect(4 + i, 9 - i, 8 - 2 * i, 1, grey);
    });
    save("mgradiocheck", 16, 16, [&](QPainter& p) {
        p.setPen(grey);
        p.setBrush(white);
        p.drawEllipse(2, 2, 11, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(black);
        p.drawEllipse(5, 5, 5, 5);
    });
    save("mgradionocheck", 16, 16, [&](QPainter& p) {
        p.setPen(grey);
        p.setBrush(white);
        p.drawEllipse(2, 2, 11, 11);
    });
    save("mgnotebook", 16, 16, [&](QPainter& p) {
        framed_rect(p, QRect(4, 2, 8, 12), navy, QColor(120, 160, 230));
    });
    // The bookmark digits: ten of 5 by 8 pixels side by side, laid by the
    // grid onto "mgnotebook" at (5, 4), inside its light face.
    save("mgnotebooknum", 50, 8, [&](QPainter& p) {
        static const char* digits[10][8] = {
            {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##.", "...."},
            {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###", "...."},
            {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####", "...."},
            {".##.", "#..#", "...#", "..#.", "...#", "#..#", ".##.", "...."},
            {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#.", "...."},
            {"####", "#...", "###.", "...#", "...#", "#..#", ".##.", "...."},
            {".##.", "#...", "###.", "#..#", "#..#", "#..#", ".##.", "...."},
            {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#..", "...."},
            {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##.", "...."},
            {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##.", "...."},
        };
        for (int k = 0; k < 10; ++k)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; digits[k][y][x]; ++x)
                    if (digits[k][y][x] == '#') p.fillRect(5 * k + x, y, 1, 1, black);
    });
    save("mgsorting", 16, 16, [&](QPainter& p) {
        p.setPen(QPen(blue, 2));
        p.drawArc(3, 3, 10, 10, 30 * 16, 300 * 16);
        p.fillRect(11, 2, 3, 3, blue);
    });
    save("mgfilt", 16, 16, [&](QPainter& p) { funnel(p, navy); });
    // Menu images.
    save("minone", 16, 16, [&](QPainter&) {});
    save("misave", 16, 16, [&](QPainter& p) {
        p.fillRect(2, 2, 12, 12, navy);
        p.fillRect(4, 3, 8, 4, white);
        p.fillRect(5, 10, 6, 4, grey);
    });
    save("mimemo", 16, 16, [&](QPainter& p) {
        framed_rect(p, QRect(3, 2, 10, 12), grey, white);
        for (int y = 5; y < 12; y += 2) p.fillRect(5, y, 6, 1, black);
    });
    save("mibof", 16, 16, [&](QPainter& p) {
        p.fillRect(4, 3, 8, 2, black);
        for (int i = 0; i < 4; ++i) p.fillRect(4 + i, 12 - i * 2, 8 - 2 * i, 2, black);
    });
    save("mieof", 16, 16, [&](QPainter& p) {
        p.fillRect(4, 11, 8, 2, black);
        for (int i = 0; i < 4; ++i) p.fillRect(4 + i, 3 + i * 2, 8 - 2 * i, 2, black);
    });
    save("micalc", 16, 16, [&](QPainter& p) { calculator(p, grey); });
    save("mifilt", 16, 16, [&](QPainter& p) { funnel(p, green); });
    save("micheck", 16, 16, [&](QPainter& p) { tick(p, black, 1, 2); });
    save("miuncheck", 16, 16, [&](QPainter& p) { cross(p, QPen(black, 2), 4, 4, 11, 11); });
    const char* sums[] = {"micsum", "micmax", "micave", "micmin"};
    const char* marks[] = {"\u03A3", "\u2191", "\u2248", "\u2193"};
    for (int i = 0; i < 4; ++i) {
        save(sums[i], 16, 16, [&](QPainter& p) {
            p.setFont(picture_font(13));
            p.setPen(navy);
            p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(marks[i]));
        });
    }

    // Splash: bitmap 501.
    save("501", 360, 160, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, 160);
        g.setColorAt(0, QColor(232, 240, 250));
        g.setColorAt(1, QColor(120, 150, 200));
        p.fillRect(0, 0, 360, 160, g);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 80, 150));
        p.drawRoundedRect(24, 40, 64, 64, 10, 10);
        p.setBrush(QColor(250, 210, 60));
        p.drawEllipse(40, 56, 32, 32);
        p.setFont(picture_font(34));
        p.setPen(QColor(20, 40, 90));
        p.drawText(QRect(104, 40, 250, 44), Qt::AlignLeft | Qt::AlignVCenter, "Tallybrook");
        p.setFont(picture_font(14, false));
        p.drawText(QRect(106, 84, 250, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("Домашняя бухгалтерия"));
    }, false);

    // The database error box icon.
    save("XDBERROR", 32, 32, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(navy, 1.5));
        p.setBrush(QColor(150, 180, 230));
        p.drawRect(6, 8, 18, 18);
        p.drawEllipse(6, 4, 18, 8);
        p.setBrush(red);
        p.setPen(Qt::NoPen);
        p.drawEllipse(17, 17, 14, 14);
        cross(p, QPen(white, 2.5), 21, 21, 27, 27);
    }, false, "icons");

    // The program's own window icon, with a clear ground.
    draw_clear_picture(QSize(64, 64), [&](QPainter& p) {
        p.setPen(QPen(navy, 2));
        p.setBrush(QColor(40, 90, 170));
        p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        p.drawEllipse(QRectF(30, 30, 26, 26));
        p.setBrush(QColor(200, 150, 0));
        p.drawEllipse(QRectF(35, 35, 16, 16));
        p.setFont(picture_font(34));
        p.setPen(white);
        p.drawText(QRect(6, 4, 36, 40), Qt::AlignCenter, QStringLiteral("T"));
    }).save(folder + "/icons/tbapp.png");
    return 0;
}
