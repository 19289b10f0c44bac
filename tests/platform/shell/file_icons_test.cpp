#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include <string>

#include "platform/shell/file_icons.h"
#include "tests/support/temp_dir.h"

namespace {

using tbtest::temp_dir;

QColor centre_colour(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

int logical_width(const QPixmap& pixmap) { return static_cast<int>(pixmap.deviceIndependentSize().width()); }

// Without an icon theme (as under the offscreen platform) every file and
// folder still gets the style's icon, at the asked size.
TEST(file_icons, shell_icons_of_files_and_folders_without_a_theme) {
    temp_dir dir;
    tbtest::write_file(dir.file("заметки.txt"), "Семейный бюджет\n");
    const std::string folder = dir.file("Папка");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));

    struct shell_case {
        std::string path;
        bool plain, large, open;
        int size;
    };
    const shell_case cases[] = {
        {dir.file("заметки.txt"), false, false, false, tb::shell_icon_size(false)},
        {dir.file("заметки.txt"), false, true, false, tb::shell_icon_size(true)},
        {dir.file("заметки.txt"), true, false, false, tb::shell_icon_size(true)},   // plain means large
        {folder, false, false, false, tb::shell_icon_size(false)},
        {folder + "/", false, false, true, tb::shell_icon_size(false)},
        {folder, true, false, true, tb::shell_icon_size(true)},
        {"/", false, true, false, tb::shell_icon_size(true)},
    };
    for (const shell_case& c : cases) {
        SCOPED_TRACE(c.path + (c.plain ? " plain" : "") + (c.large ? " large" : "") + (c.open ? " open" : ""));
        const QPixmap icon = tb::get_shellicon(c.path, c.plain, c.large, c.open);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(logical_width(icon), c.size);
        EXPECT_EQ(icon.deviceIndependentSize().height(), c.size);
    }
    EXPECT_LT(tb::shell_icon_size(false), tb::shell_icon_size(true));

    // The shell has no icon for what does not exist.
    EXPECT_TRUE(tb::get_shellicon(dir.file("нет такого.txt"), false, false, false).isNull());
    EXPECT_TRUE(tb::get_shellicon("", true, true, false).isNull());
}

TEST(file_icons, file_type_icons_without_a_theme) {
    for (const char* ext : {".txt", ".TXT", ".xls", ".pdf", ".zzqq", ""}) {
        SCOPED_TRACE(ext);
        const QPixmap icon = tb::get_fileicon(ext);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(logical_width(icon), tb::shell_icon_size(false));
    }
}

// A small icon theme of one-colour pictures, so the test can tell which icon
// a routine chose.
class themed_icons : public ::testing::Test {
protected:
    static constexpr QRgb red = 0xffff0000;       // text-plain
    static constexpr QRgb green = 0xff00ff00;     // folder
    static constexpr QRgb yellow = 0xffffff00;    // folder-open
    static constexpr QRgb blue = 0xff0000ff;      // application-octet-stream
    static constexpr QRgb magenta = 0xffff00ff;   // image-x-generic (the generic icon of pictures)

    void SetUp() override {
        saved_paths_ = QIcon::themeSearchPaths();
        saved_theme_ = QIcon::themeName();
        const QString root = QString::fromStdString(dir_.file("icons/tbtest/"));
        ASSERT_TRUE(QDir().mkpath(root + "16x16/mimetypes"));
        ASSERT_TRUE(QDir().mkpath(root + "16x16/places"));
        tbtest::write_file(dir_.file("icons/tbtest/index.theme"),
                           "[Icon Theme]\nName=tbtest\nDirectories=16x16/mimetypes,16x16/places\n\n"
                           "[16x16/mimetypes]\nSize=16\nContext=MimeTypes\nType=Fixed\n\n"
                           "[16x16/places]\nSize=16\nContext=Places\nType=Fixed\n");
        picture(root + "16x16/mimetypes/text-plain.png", 16, red);
        picture(root + "16x16/mimetypes/application-octet-stream.png", 16, blue);
        picture(root + "16x16/mimetypes/image-x-generic.png", 16, magenta);
        picture(root + "16x16/places/folder.png", 16, green);
        picture(root + "16x16/places/folder-open.png", 16, yellow);
        QIcon::setThemeSearchPaths({QString::fromStdString(dir_.file("icons"))});
        QIcon::setThemeName("tbtest");
    }
    void TearDown() override {
        QIcon::setThemeName(saved_theme_);
        QIcon::setThemeSearchPaths(saved_paths_);
    }

    static void picture(const QString& path, int size, QRgb colour) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path));
    }

    temp_dir dir_;
    QStringList saved_paths_;
    QString saved_theme_;
};

TEST_F(themed_icons, file_type_icon_falls_back_as_the_registry_would) {
    struct type_case {
        const char* ext;
        QRgb colour;
    };
    const type_case cases[] = {
        {".txt", red},
        {".TXT", red},       // lower-cased first
        {".jpg", magenta},   // no own icon: the type's generic one
        {".pdf", red},       // a known type the theme has no icon for: the icon of ".txt"
        {".zzqq", blue},     // an extension nobody registered: the plain file icon
        {"", blue},
    };
    for (const type_case& c : cases) {
        SCOPED_TRACE(c.ext);
        const QPixmap icon = tb::get_fileicon(c.ext);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(logical_width(icon), tb::shell_icon_size(false));
        EXPECT_EQ(centre_colour(icon).rgba(), c.colour);
    }
}

TEST_F(themed_icons, shell_icon_follows_the_file_and_the_open_state) {
    tbtest::write_file(dir_.file("заметки"), "Семейный бюджет на месяц\n");   // text, judged by content
    const std::string folder = dir_.file("icons");
    struct shell_case {
        std::string path;
        bool large, open;
        QRgb colour;
    };
    const shell_case cases[] = {
        {dir_.file("заметки"), false, false, red},
        {dir_.file("заметки"), true, false, red},   // a 16-pixel picture brought to the large size
        {folder, false, false, green},
        {folder, false, true, yellow},
    };
    for (const shell_case& c : cases) {
        SCOPED_TRACE(c.path + (c.large ? " large" : "") + (c.open ? " open" : ""));
        const QPixmap icon = tb::get_shellicon(c.path, false, c.large, c.open);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(logical_width(icon), tb::shell_icon_size(c.large));
        EXPECT_EQ(centre_colour(icon).rgba(), c.colour);
    }
}

TEST_F(themed_icons, extract_icon_reads_files_and_theme_names) {
    const QString file = QString::fromStdString(dir_.file("значок.png"));
    picture(file, 48, 0xff00ffff);
    const std::string path = file.toStdString();

    struct extract_case {
        std::string location;
        int index;
        bool small;
        bool found;
        QRgb colour;
    };
    const extract_case cases[] = {
        {path, 0, true, true, 0xff00ffff},
        {path, 0, false, true, 0xff00ffff},
        {"  \"" + path + "\" ", 0, true, true, 0xff00ffff},   // blanks and quotes stripped
        {"text-plain", 0, true, true, red},                  // a theme name, as desktop entries write it
        {" \"folder\"", 0, false, true, green},
        {path, 1, true, false, 0},                           // a file holds one icon
        {dir_.file("нет.png"), 0, true, false, 0},
        {dir_.file("icons/tbtest/index.theme"), 0, true, false, 0},   // not a picture
        {"no-such-icon-name", 0, true, false, 0},
        {" \"\" ", 0, true, false, 0},
    };
    for (const extract_case& c : cases) {
        SCOPED_TRACE(c.location + " #" + std::to_string(c.index) + (c.small ? " small" : " large"));
        const QPixmap icon = tb::extract_icon(c.location, c.index, c.small);
        ASSERT_EQ(!icon.isNull(), c.found);
        if (!c.found) continue;
        EXPECT_EQ(logical_width(icon), tb::shell_icon_size(!c.small));
        EXPECT_EQ(centre_colour(icon).rgba(), c.colour);
    }
}

}  // namespace
