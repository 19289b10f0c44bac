// Draws the application shell's own pictures into resources/app_bitmaps:
// the shared bitmaps (16 x 16, opaque on a magenta background, the colour of
// the top-left pixel counting as transparent) and the icons of the refusal
// boxes (32 x 32, with alpha). Not part of the build: run it by hand after a
// change, from the top folder,
//   g++ -std=c++20 -fPIC -I. resources/app_bitmaps/draw_app_bitmaps.cpp ui/vcl/drawing_kit.cpp $(pkg-config --cflags --libs Qt6Gui) -o draw_app_bitmaps
//   QT_QPA_PLATFORM=offscreen ./draw_app_bitmaps resources/app_bitmaps
#include <QGuiApplication>
#include <QString>

#include "ui/vcl/drawing_kit.h"

namespace {

using namespace tb::vcl;

QString folder;
const QColor black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128), dark(64, 64, 64);
const QColor red(210, 30, 30), green(40, 150, 40), blue(40, 90, 210), yellow(245, 205, 20);
const QColor skin(240, 200, 160), brown(150, 90, 40), navy(0, 0, 128), orange(240, 140, 20);

void save(const QString& name, const draw_steps& draw) {
    draw_picture(QSize(16, 16), key_colour(), draw).save(folder + "/" + name + ".png");
}

void save_icon(const QString& name, const draw_steps& draw) {
    draw_clear_picture(QSize(32, 32), draw).save(folder + "/icons/" + name + ".png");
}

// A folded note sheet of one colour.
void note(QPainter& p, const QColor& face) {
    p.fillPath(polygon({{2, 1}, {10, 1}, {14, 5}, {14, 15}, {2, 15}}), grey);
    p.fillPath(polygon({{3, 2}, {10, 2}, {13, 5}, {13, 14}, {3, 14}}), face);
    p.fillRect(10, 2, 1, 4, grey);
    p.fillRect(10, 5, 4, 1, grey);
}

// A head and shoulders.
void person(QPainter& p, const QColor& body, int dx = 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(2 + dx, 9, 10, 10);
    p.setBrush(skin);
    p.drawEllipse(4 + dx, 2, 6, 7);
}

// A small padlock at the bottom right.
void lock(QPainter& p) {
    p.setPen(QPen(dark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(10, 7, 4, 4);
    p.fillRect(9, 10, 7, 6, yellow);
    p.fillRect(12, 12, 1, 2, black);
}

// A store box with a band across, `w` wide from `x`.
void store(QPainter& p, int x, int w) {
    framed_rect(p, QRect(x, 4, w, 9), green, QColor(170, 230, 170));
    p.fillRect(x, 7, w, 2, dark);
}

void building(QPainter& p, const QColor& wall, int floors) {
    p.fillRect(3, 15 - floors * 3, 10, floors * 3 + 1, wall);
    for (int f = 0; f < floors; ++f)
        for (int x = 4; x < 12; x += 3) p.fillRect(x, 16 - (f + 1) * 3, 2, 2, white);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    folder = argc > 1 ? argv[1] : ".";

    // The missing-resource picture: a framed cross.
    save("bmp_none", [](QPainter& p) {
        framed_rect(p, QRect(1, 1, 14, 14), grey, white);
        cross(p, QPen(red, 1), 4, 4, 11, 11);
    });

    // Note colours.
    save("note_attr_w", [](QPainter& p) { note(p, white); });
    save("note_attr_r", [](QPainter& p) { note(p, QColor(250, 120, 120)); });
    save("note_attr_g", [](QPainter& p) { note(p, QColor(130, 210, 130)); });
    save("note_attr_b", [](QPainter& p) { note(p, QColor(130, 170, 250)); });
    save("note_attr_y", [](QPainter& p) { note(p, QColor(250, 230, 110)); });

    // People and address kinds.
    save("addr_user", [](QPainter& p) { person(p, blue); });
    save("addr_userlock", [](QPainter& p) {
        person(p, blue, -2);
        lock(p);
    });
    save("menu_contact", [](QPainter& p) { person(p, green); });
    save("menu_contactlock", [](QPainter& p) {
        person(p, green, -2);
        lock(p);
    });
    save("addr_work", [](QPainter& p) {
        framed_rect(p, QRect(2, 5, 12, 9), brown, orange);
        p.fillRect(6, 3, 4, 2, brown);
        p.fillRect(2, 9, 12, 1, brown);
    });
    save("addr_pager", [](QPainter& p) {
        p.fillRect(2, 4, 12, 9, dark);
        p.fillRect(3, 5, 8, 4, QColor(170, 220, 170));
        p.fillRect(12, 10, 1, 2, white);
    });
    save("addr_cell", [](QPainter& p) {
        framed_rect(p, QRect(2, 2, 12, 12), navy, white);
        p.fillRect(5, 7, 6, 2, navy);
    });

    // Places, accounts and the rest.
    save("menu_office", [](QPainter& p) { building(p, grey, 4); });
    save("menu_company", [](QPainter& p) {
        building(p, blue, 3);
        p.fillRect(7, 2, 2, 4, red);
    });
    save("menu_portfolio", [](QPainter& p) {
        framed_rect(p, QRect(1, 5, 14, 9), brown, QColor(200, 140, 70));
        p.fillRect(6, 3, 4, 2, brown);
        p.fillRect(7, 8, 2, 2, yellow);
    });
    save("menu_sklad", [](QPainter& p) { store(p, 2, 12); });
    save("menu_skladlock", [](QPainter& p) {
        store(p, 0, 11);
        lock(p);
    });
    save("menu_prop", [](QPainter& p) {
        framed_rect(p, QRect(3, 1, 10, 14), grey, white);
        for (int y = 4; y < 13; y += 3) {
            p.fillRect(5, y, 2, 2, blue);
            p.fillRect(8, y, 3, 1, black);
        }
    });
    save("type_meet", [](QPainter& p) {
        person(p, orange, -2);
        person(p, blue, 4);
    });
    save("micalc2", [](QPainter& p) { calculator(p, dark, orange); });

    // Icons of the refusal boxes.
    save_icon("XNOACCESS", [](QPainter& p) {
        p.setPen(QPen(QColor(150, 0, 0), 2));
        p.setBrush(red);
        p.drawEllipse(2, 2, 28, 28);
        p.fillRect(8, 14, 16, 4, white);
    });
    save_icon("XLASTBALANCE", [](QPainter& p) {
        p.setPen(QPen(dark, 2));
        p.setBrush(white);
        p.drawRect(4, 5, 22, 22);
        p.fillRect(5, 6, 21, 5, red);
        p.setPen(QPen(black, 1));
        for (int y = 15; y < 26; y += 4)
            for (int x = 8; x < 24; x += 5) p.drawRect(x, y, 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        p.drawRoundedRect(18, 17, 12, 12, 2, 2);
        p.fillRect(23, 20, 2, 6, black);
    });
    return 0;
}
