// Draws the grid's own pictures into this folder. Run once by hand after a
// change (the PNG files are kept in the repository):
//   g++ -std=c++20 -fPIC draw_grid_pictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/dgp
//   QT_QPA_PLATFORM=offscreen /tmp/dgp resources/grid
// Every picture has a magenta background, which the image list leaves
// transparent (the colour of the top-left pixel).
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

const QColor key(255, 0, 255);
const QColor ink(0, 0, 0);
QString folder;

QImage blank(int w = 16, int h = 16) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(key);
    return img;
}

void save(const QImage& img, const char* name) {
    const QString path = folder + "/" + name + ".png";
    if (!img.save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Pixels from rows of text: '#' ink, '+' the second colour, anything else
// stays background.
void pixels(QImage& img, int x0, int y0, std::initializer_list<const char*> rows, QColor c = ink,
            QColor c2 = QColor(128, 128, 128)) {
    int y = y0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == '#') img.setPixelColor(x0 + x, y, c);
            if (row[x] == '+') img.setPixelColor(x0 + x, y, c2);
        }
        ++y;
    }
}

void arrow() {
    QImage img = blank();
    pixels(img, 5, 3, {"#", "##", "###", "####", "#####", "####", "###", "##", "#"});
    save(img, "mgarrow");
}

void edit_mark() {
    // A text cursor (I-beam).
    QImage img = blank();
    pixels(img, 5, 3, {"##.##", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "##.##"});
    save(img, "mgedit");
}

void sort_marks() {
    const QColor grey(96, 96, 96);
    QImage desc = blank();
    pixels(desc, 3, 6, {"#########", ".#######.", "..#####..", "...###...", "....#...."}, grey);
    save(desc, "mgsortdesc");
    QImage asc = blank();
    pixels(asc, 3, 5, {"....#....", "...###...", "..#####..", ".#######.", "#########"}, grey);
    save(asc, "mgsortasc");
}

void box(QImage& img, bool round, bool checked) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (round) {
        p.setPen(QColor(64, 64, 64));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
        }
        return;
    }
    p.fillRect(QRect(2, 2, 12, 12), QColor(64, 64, 64));
    p.fillRect(QRect(3, 3, 10, 10), Qt::white);
    p.end();
    if (checked) pixels(img, 4, 5, {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."});
}

void checks() {
    QImage a = blank(), b = blank(), c = blank(), d = blank();
    box(a, false, true);
    box(b, false, false);
    box(c, true, true);
    box(d, true, false);
    save(a, "mgcheck");
    save(b, "mgnocheck");
    save(c, "mgradiocheck");
    save(d, "mgradionocheck");
}

void notebook() {
    // A small yellow tab with a dark outline; the digit goes at (5, 4), 5 by 8.
    QImage img = blank();
    const QColor fill(255, 236, 130), line(120, 90, 0);
    for (int y = 2; y < 14; ++y)
        for (int x = 3; x < 13; ++x) img.setPixelColor(x, y, (x == 3 || x == 12 || y == 2 || y == 13) ? line : fill);
    img.setPixelColor(12, 13, key);
    img.setPixelColor(11, 13, line);
    save(img, "mgnotebook");

    // The digit strip: ten digits of 5 by 8 pixels.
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
    QImage strip = blank(50, 8);
    for (int k = 0; k < 10; ++k)
        pixels(strip, 5 * k, 0,
               {digits[k][0], digits[k][1], digits[k][2], digits[k][3], digits[k][4], digits[k][5], digits[k][6],
                digits[k][7]});
    save(strip, "mgnotebooknum");
}

void sorting() {
    // An hourglass.
    QImage img = blank();
    pixels(img, 3, 1,
           {"#########", "#+++++++#", ".#+++++#.", "..#+++#..", "...#+#...", "....#....", "...#+#...", "..#...#..",
            ".#..+..#.", "#..+++..#", "#+++++++#", "#########"},
           ink, QColor(200, 150, 40));
    save(img, "mgsorting");
}

void filter_mark() {
    // A funnel.
    QImage img = blank();
    pixels(img, 2, 3,
           {"############", ".#++++++++#.", "..#++++++#..", "...#++++#...", "....#++#....", "....#++#....", "....#++#....",
            "....#++#....", ".....##....."},
           ink, QColor(80, 140, 220));
    save(img, "mgfilt");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    arrow();
    edit_mark();
    sort_marks();
    checks();
    notebook();
    sorting();
    filter_mark();
    return 0;
}
