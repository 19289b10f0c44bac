// The logo of printed forms: read from the database's blobs row of type 2 at
// most once a minute, written under a plain name into the temporary folder,
// and given to picture objects without a picture.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "core/db/ib_base.h"
#include "core/tables/memo_record.h"
#include "tests/support/schema_database.h"
#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/reports_x.h"

namespace {

std::string bmp_bytes(int w, int h, QColor colour) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    rtest::filled_image(w, h, colour).save(&buf, "BMP");
    return bytes.toStdString();
}

class LogoTest : public rtest::ui_report_test {
protected:
    void SetUp() override {
        ui_report_test::SetUp();
        db = std::make_unique<tbtest::schema_database>("uireport");
        tb::memo_connect(db->path(), "");
        tb::set_report_clock([this] { return clock_ms; });
        write_template("logo.frf", QStringLiteral(R"(
  <band kind="report-title" name="Title" height="100">
    <picture name="Logo" x="0" y="0" width="200" height="100"/>
  </band>)"));
    }
    void TearDown() override {
        try {
            tb::memo_disconnect();
        } catch (...) {
        }
        db.reset();
        ui_report_test::TearDown();
    }

    void store_logo(const std::string& name, const std::string& bytes) {
        db->execute("insert into blobs (blob_id, blob_type, blob_file, blob_data) values (?, 2, ?, ?)",
                    {std::to_string(++ids), name, bytes});
    }
    void run() { tb::run_report("logo.frf", "Логотип", &vars, nullptr, 2); }
    bool has_logo() const { return runner.logo().isImage() && !runner.logo().isEmpty(); }
    QStringList temp_files() const {
        return QDir(QString::fromStdString(dir.path() + "temp")).entryList(QDir::Files, QDir::Name);
    }

    std::unique_ptr<tbtest::schema_database> db;
    std::int64_t clock_ms = 1000;
    int ids = 0;
    tb::TParam vars;
    tb::TV_ReportsX runner;
};

TEST_F(LogoTest, ReadAtMostOnceAMinute) {
    store_logo("logo.bmp", bmp_bytes(4, 3, Qt::red));
    run();
    ASSERT_TRUE(has_logo());
    EXPECT_EQ(runner.logo().size(), QSize(4, 3));
    EXPECT_EQ(temp_files(), QStringList{QStringLiteral("logo.bmp")});

    // Gone from the database and from the folder: within the minute neither
    // is looked at again.
    db->execute("delete from blobs");
    QFile::remove(QString::fromStdString(dir.path() + "temp/logo.bmp"));
    clock_ms += 59999;
    run();
    EXPECT_TRUE(has_logo());
    EXPECT_TRUE(temp_files().isEmpty());

    // A minute after the last load: read again, and there is no logo now.
    clock_ms += 1;
    run();
    EXPECT_FALSE(has_logo());
    EXPECT_TRUE(runner.logo().isMetafile());
    EXPECT_TRUE(runner.logo().isEmpty());

    store_logo("logo.bmp", bmp_bytes(5, 5, Qt::blue));
    clock_ms += 10;
    run();
    EXPECT_FALSE(has_logo());
    tb::reset_report_logo();
    run();
    ASSERT_TRUE(has_logo());
    EXPECT_EQ(runner.logo().size(), QSize(5, 5));
}

TEST_F(LogoTest, TheStoredNameIsOnlyAPlainNameInTheTemporaryFolder) {
    tbtest::write_file(dir.path() + "temp/other.bmp", "keep me");
    struct case_ {
        const char* stored;
        const char* written;
    } cases[] = {
        {"../../outside.bmp", "outside.bmp"},
        {"C:\\Pictures\\firm.bmp", "firm.bmp"},
        {"*.bmp", "_.bmp"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.stored);
        db->execute("delete from blobs");
        store_logo(c.stored, bmp_bytes(2, 2, Qt::green));
        tb::reset_report_logo();
        run();
        EXPECT_TRUE(has_logo());
        EXPECT_TRUE(temp_files().contains(QString::fromLatin1(c.written))) << temp_files().join(u',').toStdString();
        EXPECT_EQ(tbtest::read_file(dir.path() + "temp/other.bmp"), "keep me");
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.path() + "outside.bmp")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.path() + "../outside.bmp")));
}

TEST_F(LogoTest, DamagedLogoPrintsWithoutOne) {
    store_logo("logo.bmp", "this is no bitmap");
    run();
    EXPECT_FALSE(has_logo());
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(LogoTest, PictureObjectsWithoutPictureShowTheLogo) {
    store_logo("logo.bmp", bmp_bytes(4, 3, Qt::red));
    std::vector<tb::report::PreparedPage> pages;
    rtest::on_modal([&](QWidget* w) {
        pages = runner.rp_main.pages();
        w->close();
    });
    tb::run_report("logo.frf", "Логотип", &vars, nullptr, 0);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].items.size(), 1u);
    EXPECT_TRUE(pages[0].items[0].pictureDrawn);
    // Drawn centred in its place at its own size: red at the centre, white at the corner.
    QImage img(pages[0].size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        pages[0].metafile.draw(p, QRectF(QPointF(0, 0), QSizeF(pages[0].size())));
    }
    EXPECT_EQ(img.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
}

}  // namespace
