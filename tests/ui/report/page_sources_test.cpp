// The picture page source: one picture a sheet, the copies asked for, the
// job named after the picture, and pictures fitted into the sheet.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QSpinBox>

#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/page_sources.h"
#include "ui/report/page_view.h"
#include "ui/report/platform_printer.h"
#include "ui/vcl/application.h"

namespace {

QByteArray utf16be(const QString& s) {
    QByteArray out;
    for (QChar c : s) {
        out.append(static_cast<char>(c.unicode() >> 8));
        out.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return out;
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PicturesTest : public rtest::ui_report_test {};

TEST_F(PicturesTest, FitRect) {
    const QRect area(0, 0, 200, 100);
    struct case_ {
        QRect in, out;
    } cases[] = {
        {QRect(0, 0, 50, 20), QRect(75, 40, 50, 20)},      // fits: own size, centred
        {QRect(0, 0, 400, 100), QRect(0, 25, 200, 50)},    // too wide: halved both ways
        {QRect(0, 0, 100, 300), QRect(83, 0, 33, 100)},    // too high
        {QRect(0, 0, 1000, 1000), QRect(50, 0, 100, 100)}, // both
    };
    for (const case_& c : cases) {
        const QRect r = tb::fit_rect(c.in, area);
        EXPECT_EQ(r, c.out) << c.in.width() << "x" << c.in.height();
        EXPECT_TRUE(area.contains(r));
    }
}

TEST_F(PicturesTest, PrintsOneSheetAPictureTimesTheCopies) {
    tb::report::Graphic a(rtest::filled_image(300, 200, Qt::red));
    tb::report::Graphic b(rtest::filled_image(5000, 4000, Qt::blue));   // larger than the sheet
    tb::tslst list;
    list.add("/photos/first.jpg", &a);
    list.add("/photos/second.jpg", &b);
    std::unique_ptr<tb::t_pictures> src(tb::t_pictures::createlist(QStringLiteral("Фотографии"), &list));
    EXPECT_EQ(src->pagecount(), 2);
    EXPECT_EQ(src->pagewidth(1), 5000);
    EXPECT_FALSE(src->canrebuild());

    const QString all = print_to("all.pdf");
    src->print(1, 2, 3, true);
    EXPECT_EQ(rtest::pdf_page_count(all), 6);
    EXPECT_TRUE(file_bytes(all).contains(utf16be(QStringLiteral("Фотографии"))));

    const QString one = print_to("one.pdf");
    src->print(1, 1, 2, false);
    EXPECT_EQ(rtest::pdf_page_count(one), 2);
    EXPECT_TRUE(file_bytes(one).contains(utf16be(QStringLiteral("/photos/first.jpg"))));
}

TEST_F(PicturesTest, PrintingFromTheViewNeverPreparesAgain) {
    tb::report::Graphic photo(rtest::filled_image(320, 240, Qt::green));
    std::unique_ptr<tb::t_pictures> src(
        tb::t_pictures::createpicture(QStringLiteral("Фото"), QStringLiteral("photo.jpg"), &photo));
    tb::t_preview view;
    view.resize(400, 300);
    view.set_source(src.get());
    const int other = tb::report::ReportPrinter::addPdfPrinter(QStringLiteral("Ещё PDF"), QPageSize(QPageSize::A5));
    const QString pdf = print_to("photo.pdf");
    int rebuilt = 0;
    view.OnPagesRebuilt = [&] { ++rebuilt; };
    rtest::on_modal([other](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        d->findChild<QComboBox*>(QStringLiteral("printer"))->setCurrentIndex(other);
        d->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
        d->accept();
    });
    view.print();
    EXPECT_EQ(rebuilt, 0);
    EXPECT_EQ(tb::platform_printer().index(), other);
    EXPECT_EQ(rtest::pdf_page_count(pdf), 2);
}

TEST_F(PicturesTest, OwnedPicturesGoWithTheSource) {
    auto* list = new tb::tslst;
    list->add("a.jpg", new tb::report::Graphic(rtest::filled_image(2, 2, Qt::red)));
    std::unique_ptr<tb::t_pictures> src(tb::t_pictures::createlist(QStringLiteral("x"), list));
    src->owns_pictures = true;
    src->owns_list = true;
    EXPECT_EQ(src->pagegraphic(0).size(), QSize(2, 2));
    EXPECT_TRUE(src->pagegraphic(5).isNone());
    src.reset();   // frees both (checked by the sanitizers and leak checkers)
}

}  // namespace
