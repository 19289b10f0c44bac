// The text view: laying out mark-up, plain runs and SQL text into blocks,
// zooming, selecting with the mouse, copying with line breaks and tabs,
// the context menu, the clicked block and printing into a PDF file; and the
// tag label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/base/lang.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"
#include "ui/markup/tag_label.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/printers.h"

using namespace tb;

namespace {

struct view_fixture : ::testing::Test {
    void SetUp() override {
        set_lang_russian(true);
        view = std::make_unique<TTextEdit>();
        view->resize(400, 300);
        view->show();
        QApplication::processEvents();
    }

    // The client point of a layout point.
    QPoint client(QPoint layout) const {
        return QPoint(view->todevice(layout.x(), false) + view->scrolloffset().x(),
                      view->todevice(layout.y(), true) - view->scrolloffset().y());
    }

    std::vector<QString> texts() const {
        std::vector<QString> out;
        for (int i = 0; i < view->blocks().count(); ++i) out.push_back(view->blocks().block(i)->chars);
        return out;
    }

    tbtest::recording_display screen;
    std::unique_ptr<TTextEdit> view;
};

using texts_t = std::vector<QString>;

int page_count(const std::string& pdf) {
    QFile f(QString::fromStdString(pdf));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    int n = 0;
    for (qsizetype at = data.indexOf("/Type /Page"); at >= 0; at = data.indexOf("/Type /Page", at + 1))
        if (data.mid(at + 11, 1) != "s") ++n;
    return n;
}

}  // namespace

TEST_F(view_fixture, MarkupStartsAtTheMarginsAndFollowsOneLineBelow) {
    EXPECT_EQ(view->Zoom(), 100);
    view->addtagtext(QStringLiteral("first line"));
    ASSERT_EQ(view->blocks().count(), 1);
    const t_textblock* a = view->blocks().block(0);
    EXPECT_EQ(a->rect.left, view->tolayout(20, false));
    EXPECT_EQ(a->rect.top, view->tolayout(10, true));
    EXPECT_EQ(a->chars, "first line");
    const int height = a->rect.bottom - a->rect.top;
    EXPECT_GT(height, 0);
    view->addtagtext(QStringLiteral("second"));
    ASSERT_EQ(view->blocks().count(), 2);
    const t_textblock* b = view->blocks().block(1);
    // One empty line of the last block's height lies between them (to a
    // device pixel).
    EXPECT_NEAR(b->rect.top, a->rect.bottom + height, view->tolayout(1, true));
    EXPECT_EQ(b->rect.left, a->rect.left);
    EXPECT_EQ(view->lastblock(), b);
    // Content width is the greatest right + 20.
    EXPECT_EQ(view->blocks().contentwidth(), std::max(a->rect.right, b->rect.right) + 20);

    view->clear();
    EXPECT_EQ(view->blocks().count(), 0);
    EXPECT_EQ(view->lastblock(), nullptr);
    EXPECT_EQ(view->blocks().contentwidth(), view->tolayout(20, false));
}

TEST_F(view_fixture, RunsInOneFontJoinAndShareTheirFontRecord) {
    view->addtagtext(QStringLiteral("plain <b>bold</b> plain<c=#2> blue</c><id=7><u>link</u><id=0>"));
    EXPECT_EQ(texts(), (texts_t{"plain ", "bold", " plain", " blue", "link"}));
    // Two plain runs share one record; bold, blue and underlined have theirs.
    EXPECT_EQ(view->blocks().fontcount(), 4);
    EXPECT_EQ(view->blocks().block(0)->font, view->blocks().block(2)->font);
    EXPECT_EQ(view->blocks().block(4)->id, 7);
    EXPECT_EQ(view->blocks().block(3)->font->color, default_htmlstruct().palette[1]);

    view->clear();
    view->addtext(0, QStringLiteral("ab"));
    view->addtext(0, QStringLiteral("cd"));
    EXPECT_EQ(texts(), (texts_t{"abcd"}));
    view->settextstyle(vcl::clRed, vcl::fsBold);
    view->addtext(0, QStringLiteral("ef"));
    EXPECT_EQ(texts(), (texts_t{"abcd", "ef"}));
    EXPECT_EQ(view->blocks().block(1)->font->color, vcl::clRed);
    EXPECT_EQ(view->blocks().block(1)->font->style, unsigned(vcl::fsBold));
}

TEST_F(view_fixture, PlainRunsLineUpInColumns) {
    view->addtext(0, QStringLiteral("name"));
    const t_textblock* first = view->blocks().block(0);
    EXPECT_EQ(first->rect.left, view->tolayout(20, false));
    EXPECT_EQ(first->rect.top, view->tolayout(10, true));
    view->addtext(300, QStringLiteral("value"));
    const t_textblock* second = view->blocks().block(1);
    EXPECT_EQ(second->rect.left, view->tolayout(320, false));
    EXPECT_EQ(second->rect.top, first->rect.top);
    view->addline(0, 4, QStringLiteral("next"));
    const t_textblock* third = view->blocks().block(2);
    EXPECT_EQ(third->rect.top, second->rect.bottom + view->tolayout(4, true));
    view->addtext(300, QStringLiteral("v2"));
    EXPECT_EQ(view->blocks().block(3)->rect.left, second->rect.left);
}

TEST_F(view_fixture, ZoomStepsAndClamps) {
    struct row {
        int from;
        bool up;
        int to;
    };
    for (const row& r : {row{200, true, 500}, row{25, false, 25}, row{2000, true, 2000}, row{100, false, 75},
                         row{120, true, 150}, row{120, false, 100}})
        EXPECT_EQ(t_textcontrol::zoomstep(r.from, r.up), r.to) << r.from;
    for (int i = 0; i < 40; ++i) view->addline(0, 0, QStringLiteral("line %1").arg(i));
    const int width = view->blocks().block(0)->width;
    view->setzoom(10);
    EXPECT_EQ(view->Zoom(), 25);
    view->setzoom(3000);
    EXPECT_EQ(view->Zoom(), 2000);
    view->setzoom(200);
    // The layout stays; the device size doubles.
    EXPECT_EQ(view->blocks().block(0)->width, width);
    EXPECT_EQ(view->todevice(1440, false), 2 * view->logicalDpiX());
    // The offset keeps the same layout point at the top.
    view->verticalScrollBar()->setValue(200);
    const int top = view->tolayout(view->scrolloffset().y(), true);
    view->zoomin();
    EXPECT_EQ(view->Zoom(), 500);
    EXPECT_NEAR(view->tolayout(view->scrolloffset().y(), true), top, view->tolayout(1, true));
    view->clear();
    EXPECT_EQ(view->Zoom(), 100);
}

TEST_F(view_fixture, MouseSelectionCopiesTailBreakAndHead) {
    view->addtagtext(QStringLiteral("first line\nsecond line"));
    ASSERT_EQ(view->blocks().count(), 2);
    const t_textblock* a = view->blocks().block(0);
    const t_textblock* b = view->blocks().block(1);
    // From inside "line" of the first to inside "second" of the next.
    const QPoint from = client(QPoint((a->rect.left + a->rect.right) / 2 + 20, (a->rect.top + a->rect.bottom) / 2));
    const QPoint to =
        client(QPoint(b->rect.left + (b->rect.right - b->rect.left) / 4, (b->rect.top + b->rect.bottom) / 2));
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view->viewport(), to);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(view->blocks().hasselection());
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    const int cr = static_cast<int>(copied.indexOf(QStringLiteral("\r\n")));
    ASSERT_GT(cr, 0) << copied.toStdString();
    EXPECT_TRUE(QStringLiteral("first line").endsWith(copied.left(cr))) << copied.toStdString();
    EXPECT_LT(cr, 10);
    const QString head = copied.mid(cr + 2);
    EXPECT_FALSE(head.isEmpty());
    EXPECT_TRUE(QStringLiteral("second line").startsWith(head)) << copied.toStdString();
    EXPECT_LT(head.size(), 11);
    // The click landed on the first block.
    EXPECT_EQ(view->clickedblock(), a);

    // Select all takes everything; an empty line doubles the break.
    view->clear();
    view->addtagtext(QStringLiteral("one\r\n\r\ntwo"));
    view->selectall();
    view->copytoclipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\r\n\r\ntwo");
    // Nothing selected copies an empty text.
    view->clear();
    view->addtagtext(QStringLiteral("three"));
    view->copytoclipboard();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

TEST_F(view_fixture, BlocksOnALineCopyWithATabOnlyForAGapOfMoreThanFour) {
    struct row {
        int gap;
        const char* expected;
    };
    for (const row& r : {row{5, "ab\tcd"}, row{4, "abcd"}}) {
        view->clear();
        t_blocks& blocks = view->blocks();
        view->withcanvas([&](vcl::Canvas& c) {
            c.font.size = 120;
            const t_textblock* left = blocks.addrun(c, QStringLiteral("ab"), vcl::Rect{300, 150, 300, 400}, 0);
            const int x = left->rect.right + r.gap;
            blocks.addrun(c, QStringLiteral("cd"), vcl::Rect{x, 150, x, 400}, 0);
        });
        ASSERT_EQ(blocks.count(), 2);
        view->selectall();
        EXPECT_EQ(view->selectedtext(), r.expected) << r.gap;
    }
}

TEST_F(view_fixture, ContextMenuOffersItsItemsByState) {
    view->addtagtext(QStringLiteral("text"));
    QMenu* m = view->buildmenu();
    std::vector<std::string> items;
    std::vector<bool> enabled;
    for (QAction* a : m->actions()) {
        items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        enabled.push_back(a->isEnabled());
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Копировать", "Увеличить", "Уменьшить", "Масштаб 100%", "Печать", "-",
                                               "Выделить все"}));
    EXPECT_FALSE(enabled[0]);
    EXPECT_TRUE(enabled[1]);
    view->setzoom(25);
    view->selectall();
    m = view->buildmenu();
    EXPECT_TRUE(m->actions()[0]->isEnabled());
    EXPECT_FALSE(m->actions()[2]->isEnabled());
    m->actions()[3]->trigger();
    EXPECT_EQ(view->Zoom(), 100);
}

TEST_F(view_fixture, SqlTextBreaksAtClausesAndColoursByKeyword) {
    view->addsql(0, 0, 2, QStringLiteral("select a, b from t where x = 'y' and z is null"));
    // Lines by their tops.
    std::vector<QString> lines;
    int top = -1;
    for (int i = 0; i < view->blocks().count(); ++i) {
        const t_textblock* b = view->blocks().block(i);
        if (b->rect.top != top) {
            lines.emplace_back();
            top = b->rect.top;
        }
        lines.back() += b->chars;
    }
    EXPECT_EQ(lines, (std::vector<QString>{"select a , b", "from t", "where x = 'y'", "  and z is null"}));
    auto font_of = [&](const QString& text) -> const t_fontrecord* {
        for (int i = 0; i < view->blocks().count(); ++i)
            if (view->blocks().block(i)->chars.trimmed() == text) return view->blocks().block(i)->font;
        return nullptr;
    };
    ASSERT_TRUE(font_of("select") && font_of("'y'") && font_of("null") && font_of("and") && font_of("t"));
    EXPECT_EQ(font_of("select")->color, vcl::tcolor(0x008000));
    EXPECT_EQ(font_of("select")->style, unsigned(vcl::fsBold));
    EXPECT_EQ(font_of("and")->color, vcl::tcolor(0x008000));
    EXPECT_EQ(font_of("'y'")->color, vcl::tcolor(0x800000));
    EXPECT_EQ(font_of("'y'")->style, 0u);
    EXPECT_EQ(font_of("null")->color, vcl::tcolor(0x000080));
    EXPECT_EQ(font_of("null")->style, unsigned(vcl::fsBold));
    EXPECT_EQ(font_of("t")->color, vcl::tcolor(0));
    // The view font is as it was.
    EXPECT_EQ(view->ViewFont.style, 0u);
}

TEST_F(view_fixture, SqlJoinsCommentsAndLongLines) {
    auto lines_of = [&] {
        std::vector<QString> lines;
        int top = -1;
        for (int i = 0; i < view->blocks().count(); ++i) {
            const t_textblock* b = view->blocks().block(i);
            if (b->rect.top != top) {
                lines.emplace_back();
                top = b->rect.top;
            }
            lines.back() += b->chars;
        }
        return lines;
    };
    view->addsql(0, 0, 0, QStringLiteral("select a from t left join u on t.id = u.id"));
    EXPECT_EQ(lines_of(), (std::vector<QString>{"select a", "from t", "left join u on t.id = u.id"}));

    // Comments of either kind, however written, are grey to their end.
    view->clear();
    view->addsql(0, 0, 0, QStringLiteral("select a,/*note select*/b -- tail where\nfrom t"));
    EXPECT_EQ(lines_of(), (std::vector<QString>{"select a ,", "/* note select */ b", "-- tail where", "from t"}));
    for (int i = 0; i < view->blocks().count(); ++i) {
        const t_textblock* b = view->blocks().block(i);
        const bool comment = b->chars.contains(QLatin1String("note")) || b->chars.contains(QLatin1String("*/")) ||
                             b->chars.contains(QLatin1String("/*")) || b->chars.contains(QLatin1String("tail")) ||
                             b->chars.contains(QLatin1String("--"));
        if (comment) {
            EXPECT_EQ(b->font->color, vcl::tcolor(0x808080)) << b->chars.toStdString();
        }
    }
    // A comment mark inside a string is no comment.
    view->clear();
    view->addsql(0, 0, 0, QStringLiteral("select '--x' from t"));
    EXPECT_EQ(lines_of(), (std::vector<QString>{"select '--x'", "from t"}));

    // A comma after a long line starts the next line, the comma first.
    view->clear();
    view->resize(200, 300);
    view->addsql(0, 0, 0, QStringLiteral("select a_rather_long_column_name, b"));
    EXPECT_EQ(lines_of(), (std::vector<QString>{"select a_rather_long_column_name", ", b"}));
}

TEST_F(view_fixture, PrintsEveryBlockIntoAPdfFileWithPageBreaks) {
    tbtest::temp_dir dir("tbview");
    const std::string pdf = dir.file("text.pdf");
    auto previous = vcl::set_printer_factory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(QString::fromStdString(pdf));
        return p;
    });
    for (int i = 0; i < 150; ++i) view->addline(0, 2, QStringLiteral("Строка %1").arg(i));
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    view->addpicture(picture, QRect(20, 5000, 40, 40));
    view->print();
    vcl::set_printer_factory(previous);
    EXPECT_GE(page_count(pdf), 3);
    std::vector<std::string> captions;
    for (const auto& c : screen.progress)
        if (c.kind == tbtest::recording_display::call::caption) captions.push_back(c.text);
    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(captions[0], " Печать... Страница 1");
    EXPECT_EQ(captions[1], " Печать... Страница 2");
    EXPECT_FALSE(screen.progress_visible);
}

TEST(TagLabel, SizesItselfToTheDrawnMarkupAndShowsItsParentsBackground) {
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette white = page.palette();
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.resize(400, 200);
    auto* label = new TTagLabel(&page);
    const int line = label->fontMetrics().height();
    label->setCaption(QStringLiteral("<s=14>Заголовок</s><m=10>\rДата выпуска:  01.01.2026"));
    // Two lines, the first in the large size, and the gap between them.
    EXPECT_GE(label->height(), 2 * line + 10);
    label->setCaption(QStringLiteral("<b>коротко</b>"));
    EXPECT_LT(label->height(), 2 * line);
    EXPECT_LT(label->width(), label->fontMetrics().horizontalAdvance(QStringLiteral("<b>коротко</b>")));
    const QImage img = page.grab().toImage();
    EXPECT_EQ(img.pixelColor(label->x() + label->width() - 1, label->y() + label->height() - 1), QColor(Qt::white));
}

// Extreme positions, spacings and indents stop at the renderer's limit,
// and the view and the label lay them out and paint them without an integer
// overflow (the sanitizer run checks).
TEST_F(view_fixture, ExtremeMarkupStaysWithinTheLimit) {
    const char* const texts[] = {"<x=2147483647>a", "<t=2147483647><t=2147483647>a", "<o=-2147483648>a\nb",
                                 "<m=2147483647>a\nb\nc", "<m=-2147483648>a\nb", "<x=-2147483648>a\tb"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        view->addtagtext(QString::fromUtf8(text));
        // A block is measured again in the view's own font: it may end a
        // run's width beyond the limit, never wrap round.
        for (int i = 0; i < view->blocks().count(); ++i) {
            const auto& r = view->blocks().block(i)->rect;
            EXPECT_GE(r.right, r.left);
            EXPECT_GE(r.left, -tag_coord_limit);
            EXPECT_LE(r.right, tag_coord_limit + 100000);
        }
        view->grab();
        view->clear();
        TTagLabel label;
        label.setCaption(QString::fromUtf8(text));
        (void)label.sizeHint();
        label.resize(200, 30);
        label.grab();
    }
}

TEST(TagLabel, DrawsItsCaptionAsMarkup) {
    TTagLabel label;
    label.setCaption(QStringLiteral("<b>Жирный</b> <c=clRed>красный</c>"));
    EXPECT_TRUE(label.AutoSize());
    EXPECT_FALSE(label.Transparent());
    label.resize(200, 30);
    label.setColor(vcl::clWhite);
    const QImage img = label.grab().toImage();
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++red;
        }
    EXPECT_GT(red, 5);   // the red word is drawn, not the tag
    EXPECT_EQ(img.pixelColor(img.width() - 2, img.height() - 2), QColor(Qt::white));
}
