#include <gtest/gtest.h>

#include <QImage>

#include <climits>

#include <string>
#include <vector>

#include "ui/markup/tag_text.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/pictures.h"

namespace {

using tb::draw_tagtext;
using tb::t_tagrun;
using tb::vcl::Canvas;
using tb::vcl::Rect;

struct run {
    Rect rect;
    QString text;
    int length;
    int id;
    bool picture;
};

std::vector<run>* g_runs = nullptr;

void record(t_tagrun r) {
    ASSERT_EQ(r.size, int(sizeof(t_tagrun)));
    ASSERT_EQ(r.data, static_cast<void*>(&g_runs));
    g_runs->push_back({r.rect, r.length >= 0 ? QString(r.text, r.length) : QString(), r.length, r.id, r.picture != nullptr});
}

// Lays out a text with the layout hook and keeps what it reported.
class TagText : public ::testing::Test {
protected:
    QImage image{400, 300, QImage::Format_RGB32};
    std::vector<run> runs;

    void SetUp() override {
        image.fill(Qt::white);
        tb::set_current_tag_id(0);
    }

    Rect lay(const QString& text, Rect start = {10, 20, 0, 0}, bool measure = true, const tb::t_htmlstruct* style = nullptr,
             int stretch = 1) {
        runs.clear();
        g_runs = &runs;
        tb::set_tag_hook(record, &g_runs);
        Canvas c(&image);
        if (stretch != 1) c.set_mapping(QSize(stretch, stretch), QSize(1, 1));
        draw_tagtext(c, start, text, measure, style);
        tb::set_tag_hook(nullptr, nullptr);
        return start;
    }

    // Width and height of a text in a font of the default style.
    QSize extent(const QString& text, unsigned style = 0, int size = 8) {
        Canvas c(&image);
        c.font.name = tb::default_htmlstruct().fontname;
        c.font.size = size;
        c.font.style = style;
        return c.TextExtent(text);
    }

    std::vector<run> text_runs() const {
        std::vector<run> out;
        for (const run& r : runs)
            if (r.length > 0) out.push_back(r);
        return out;
    }
};

TEST_F(TagText, EmptyTextKeepsTheCornerAndHasNoWidth) {
    const Rect r = lay("", Rect{10, 20, 99, 99});
    EXPECT_EQ(r, (Rect{10, 20, 0, 20}));
}

TEST_F(TagText, BoldRunFollowsPlainRunOnOneLine) {
    const Rect r = lay("a<b>b</b>");
    const auto t = text_runs();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QString("a"));
    EXPECT_EQ(t[1].text, QString("b"));
    const int wa = extent("a").width(), wb = extent("b", tb::vcl::fsBold).width();
    EXPECT_EQ(t[0].rect.left, 10);
    EXPECT_EQ(t[1].rect.left, 10 + wa);
    EXPECT_EQ(t[0].rect.top, t[1].rect.top);
    EXPECT_EQ(r.right, 10 + wa + wb);
    EXPECT_EQ(r.bottom, 20 + extent("b", tb::vcl::fsBold).height());
    // Tags compare without regard to case.
    const Rect upper = lay("a<B>b</B>");
    EXPECT_EQ(upper, r);
}

TEST_F(TagText, LineBreaks) {
    struct row {
        const char* text;
        int lines;
    };
    const row rows[] = {{"один\r\nдва", 2}, {"один\nдва", 2}, {"один\rдва", 2}, {"один\n\rдва", 3}, {"один\r\rдва", 3}};
    const int h = extent("H").height();
    const int spacing = tb::default_htmlstruct().spacing;
    for (const row& rw : rows) {
        SCOPED_TRACE(rw.text);
        const Rect r = lay(QString::fromUtf8(rw.text));
        EXPECT_EQ(r.bottom, 20 + rw.lines * h + (rw.lines - 1) * spacing);
        const auto t = text_runs();
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[1].text, QString("два"));
        EXPECT_EQ(t[1].rect.top, 20 + (rw.lines - 1) * (h + spacing));
        EXPECT_EQ(t[1].rect.left, 10);
    }
}

TEST_F(TagText, LineOfTagsOnlyIsAsHighAsH) {
    const Rect r = lay("<s=20><b></s>");
    EXPECT_EQ(r.bottom, 20 + extent("H").height());
    EXPECT_EQ(r.right, 10);
}

TEST_F(TagText, UnknownTagsVanishAndALoneLessThanEndsTheLine) {
    const Rect plain = lay("ab");
    EXPECT_EQ(lay("a<unknown tag>b").right, plain.right);
    EXPECT_EQ(lay("ab<cd").right, plain.right);
    const Rect two = lay("ab<cd\r\nx");
    const auto t = text_runs();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1].text, QString("x"));
    EXPECT_EQ(two.right, plain.right);
}

TEST_F(TagText, EscapedValuesStayText) {
    const QString value = QString::fromUtf8("Иванов <b>Пётр</b> & <c=#2>");
    EXPECT_EQ(tb::tag_escape(std::string("a<b")), "a<lt>b");
    lay(tb::tag_escape(value));
    QString shown;
    for (const run& r : text_runs()) shown += r.text;
    EXPECT_EQ(shown, value);
    EXPECT_NEAR(lay(tb::tag_escape(value)).right, 10 + extent(value).width(), 2);
}

TEST_F(TagText, TabsGoToTheNextInch) {
    const int inch = Canvas(&image).dpi_x();
    lay("a\tb\tc", Rect{0, 0, 0, 0});
    EXPECT_EQ(tb::last_tab_width(), inch);
    const auto t = text_runs();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].rect.left, inch);
    EXPECT_EQ(t[2].rect.left, 2 * inch);
    // Measured from x = 0, not from the starting left.
    lay("a\tb", Rect{inch - 5, 0, 0, 0});
    EXPECT_EQ(text_runs()[1].rect.left, 2 * inch);
}

TEST_F(TagText, PositionsIndentSpacingAndReset) {
    lay("<t=7>a<x=25>b");
    auto t = text_runs();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].rect.left, 17);
    EXPECT_EQ(t[1].rect.left, 35);

    // The indent takes effect from the next line and is what left returns.
    const Rect r = lay("<o=20>a\nb\n</o>c");
    t = text_runs();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].rect.left, 10);
    EXPECT_EQ(t[1].rect.left, 30);
    EXPECT_EQ(t[2].rect.left, 30);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(lay("<o=20>a").left, 30);

    const int h = extent("H").height();
    lay("<m=10>a\nb");
    t = text_runs();
    EXPECT_EQ(t[1].rect.top, 20 + h + 10);

    // <r> gives back size, colour, spacing and plain style, not the indent.
    lay("<b><s=20><m=30><o=5>a<r>\nb");
    t = text_runs();
    EXPECT_EQ(t[1].rect.top, t[0].rect.bottom + tb::default_htmlstruct().spacing);
    EXPECT_EQ(t[1].rect.right - t[1].rect.left, extent("b").width());
    EXPECT_EQ(t[1].rect.left, 15);
}

TEST_F(TagText, SizesAreClampedToASaneRange) {
    const int big = lay("<s=96>W").bottom;
    EXPECT_EQ(lay("<s=5000>W").bottom, big);
    EXPECT_EQ(lay("<s=0>W").bottom, lay("<s=1>W").bottom);
    EXPECT_EQ(lay("<s=abc>W").bottom, lay("W").bottom);   // not a number: unchanged
}

// Extreme positions, spacings and indents stop at the layout's limit
// instead of running past the integer range (also on a stretched canvas,
// where every value is multiplied).
TEST_F(TagText, ExtremeValuesStopAtTheLimit) {
    const int limit = tb::tag_coord_limit;
    const int any = INT_MIN;   // not compared
    const int w = extent("a").width();
    const int h = extent("H").height();
    struct row {
        const char* text;
        int stretch;
        Rect expected;   // left, top, right, bottom as returned
    };
    const row rows[] = {
        {"<x=2147483647>a", 1, {10, 20, limit, 20 + h}},
        {"<x=-2147483648>a", 1, {10, 20, 0, 20 + h}},
        {"<t=2147483647><t=2147483647>a", 1, {10, 20, limit, 20 + h}},
        {"<t=-2147483648><t=-2147483648>a\tb", 1, {10, 20, 0, 20 + h}},
        {"<o=2147483647>a\nb", 1, {limit, 20, limit, 20 + 2 * h + 2}},
        {"<o=-2147483648>a\nb", 1, {10 - limit, 20, 10 + w, 20 + 2 * h + 2}},
        {"<m=2147483647>a\nb\nc", 1, {10, 20, 10 + w, limit}},
        {"<m=-2147483648>a\nb\nc", 1, {10, 20, 10 + w, -limit + h}},
        {"<x=200000000>a", 15, {150, 300, limit, any}},
        {"<m=200000000>a\nb", 15, {150, 300, any, limit}},
    };
    for (const row& rw : rows) {
        SCOPED_TRACE(rw.text);
        const Rect r = lay(QString::fromUtf8(rw.text), Rect{10, 20, 0, 0}, true, nullptr, rw.stretch);
        EXPECT_EQ(r.left, rw.expected.left);
        EXPECT_EQ(r.top, rw.expected.top);
        if (rw.expected.right != any) {
            EXPECT_EQ(r.right, rw.expected.right);
        }
        if (rw.expected.bottom != any) {
            EXPECT_EQ(r.bottom, rw.expected.bottom);
        }
        for (const run& t : runs) {
            EXPECT_LE(t.rect.right, limit);
            EXPECT_GE(t.rect.left, -limit);
            EXPECT_LE(t.rect.bottom, limit);
            EXPECT_GE(t.rect.top, -limit);
        }
    }
}

TEST_F(TagText, BlockIdsMarkRunsAndSurviveTheCall) {
    lay("a<id=3>b<id=0>c");
    auto t = text_runs();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].id, 0);
    EXPECT_EQ(t[1].id, 3);
    EXPECT_EQ(t[2].id, 0);
    lay("x<id=7>");
    EXPECT_EQ(tb::current_tag_id(), 7);
    lay("y");
    EXPECT_EQ(text_runs()[0].id, 7);
    lay("<id=zz>y");
    EXPECT_EQ(tb::current_tag_id(), 0);
    lay("<id=$10>");
    EXPECT_EQ(tb::current_tag_id(), 16);
}

TEST_F(TagText, PicturesComeFromTheBundleOnly) {
    lay("<img=res_warn><x=25>text");
    ASSERT_GE(runs.size(), 2u);
    const run* pic = nullptr;
    for (const run& r : runs)
        if (r.picture) pic = &r;
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->length, -1);
    EXPECT_EQ(pic->rect.width(), 16);
    EXPECT_EQ(pic->rect.left, 10);
    const auto t = text_runs();
    EXPECT_EQ(t.back().rect.left, 35);

    const QImage nofind = tb::vcl::load_picture("res_nofind");
    EXPECT_EQ(tb::tag_picture("res_warn"), tb::vcl::load_picture("RES_WARN"));
    EXPECT_EQ(tb::tag_picture("501"), tb::vcl::load_picture(501));
    for (const char* bad : {"no_such", "../resources/pictures/res_warn", "/etc/hosts", "res_warn.png", "a\\b", ""})
        EXPECT_EQ(tb::tag_picture(bad), nofind) << bad;
}

TEST_F(TagText, PictureIsCentredOnTheLineSoFar) {
    const int h = extent("H").height();
    lay("<s=20>Ab<img=bullet_01>");
    const int line = extent("Ab", 0, 20).height();
    const run* pic = nullptr;
    for (const run& r : runs)
        if (r.picture) pic = &r;
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->rect.top, (20 + 20 + line - 8) / 2);
    EXPECT_EQ(pic->rect.height(), 8);
    (void)h;
}

// The colour of the block character drawn by a text.
QColor drawn_colour(const QString& markup) {
    QImage img(200, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        Canvas c(&img);
        Rect r{0, 0, 0, 0};
        draw_tagtext(c, r, QStringLiteral("<s=20>") + markup + QString::fromUtf8("█"), false);
    }
    // The middle of the block: a solid pixel.
    QImage probe(200, 60, QImage::Format_RGB32);
    probe.fill(Qt::white);
    int x0 = -1;
    {
        Canvas c(&probe);
        Rect r{0, 0, 0, 0};
        draw_tagtext(c, r, QStringLiteral("<s=20>") + markup, true);
        x0 = r.right;
    }
    Canvas m(&probe);
    m.font.name = tb::default_htmlstruct().fontname;
    m.font.size = 20;
    const QSize block = m.TextExtent(QString::fromUtf8("█"));
    return img.pixelColor(x0 + block.width() / 2, block.height() / 2);
}

TEST(TagColours, PaletteNamesAndNumbers) {
    const auto& pal = tb::default_htmlstruct().palette;
    const QColor base = tb::vcl::to_qcolor(tb::default_htmlstruct().fontcolor);
    EXPECT_EQ(drawn_colour(""), base);
    EXPECT_EQ(drawn_colour("<c=#3>"), tb::vcl::to_qcolor(pal[2]));
    EXPECT_EQ(drawn_colour("<c=#1>"), tb::vcl::to_qcolor(pal[0]));
    for (const char* kept : {"<c=#0>", "<c=#17>", "<c=#-1>", "<c=#>", "<c=nonsense>"})
        EXPECT_EQ(drawn_colour(kept), base) << kept;
    EXPECT_EQ(drawn_colour("<c=clnavy>"), QColor(0, 0, 128));
    EXPECT_EQ(drawn_colour("<C=CLNAVY>"), QColor(0, 0, 128));
    EXPECT_EQ(drawn_colour("<c=255>"), QColor(255, 0, 0));
    EXPECT_EQ(drawn_colour("<c=$FF0000>"), QColor(0, 0, 255));
    EXPECT_EQ(drawn_colour("<c=#2></c>"), base);
    EXPECT_EQ(drawn_colour("<c=#2><r><s=20>"), base);
    tb::t_htmlstruct own = tb::default_htmlstruct();
    own.palette[4] = tb::vcl::clRed;
    QImage img(200, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    Rect r{0, 0, 0, 0};
    {
        Canvas c(&img);
        draw_tagtext(c, r, QString::fromUtf8("<s=20><c=#5>█"), false, &own);
    }
    EXPECT_EQ(img.pixelColor(r.right / 2, (r.bottom - r.top) / 2), QColor(255, 0, 0));
}

TEST(TagDrawing, BoldDrawsHeavierThanPlainAndMeasuringDrawsNothing) {
    auto ink = [](const QString& text, bool measure) {
        QImage img(200, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        Canvas c(&img);
        Rect r{0, 0, 0, 0};
        draw_tagtext(c, r, text, measure);
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_EQ(ink("<s=14>Текст", true), 0);
    const int plain = ink("<s=14>Текст", false);
    EXPECT_GT(plain, 0);
    EXPECT_GT(ink("<s=14><b>Текст", false), plain);
}

TEST(TagDrawing, StretchedMappingScalesSizesAndMoves) {
    QImage img(400, 100, QImage::Format_RGB32);
    int h = 0;
    {
        Canvas plain(&img);
        plain.font.name = tb::default_htmlstruct().fontname;
        plain.font.size = 8;
        h = plain.TextExtent("H").height();
    }

    std::vector<run> runs;
    g_runs = &runs;
    tb::set_tag_hook(record, &g_runs);
    Canvas c(&img);
    c.set_mapping(QSize(15, 15), QSize(1, 1));
    Rect r{2, 1, 0, 0};   // device pixels: taken to layout units
    draw_tagtext(c, r, "<t=10>H", true);
    tb::set_tag_hook(nullptr, nullptr);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].rect.left, 30 + 150);
    EXPECT_EQ(runs[1].rect.top, 15);
    EXPECT_NEAR(runs[1].rect.height(), 15 * h, 15 * 2);
    EXPECT_EQ(r.top, 15);
}

}  // namespace
