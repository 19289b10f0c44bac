#include "shell/shared_bitmaps.h"

#include <gtest/gtest.h>

#include <QFile>

#include "ui/vcl/image_list.h"
#include "ui/vcl/pictures.h"

namespace {

TEST(SharedBitmaps, EachNameIsLoadedOnceAndShared) {
    const QImage* note = tb::GetBitmap("note_attr_y");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isNull());
    EXPECT_EQ(note->size(), QSize(16, 16));
    EXPECT_EQ(tb::GetBitmap("note_attr_y"), note);   // the same object

    // Names are looked up without regard to case; each spelling is a row of
    // its own in the cache with the same picture.
    const QImage* upper = tb::GetBitmap("NOTE_ATTR_Y");
    EXPECT_NE(upper, note);
    EXPECT_EQ(*upper, *note);
    EXPECT_EQ(*tb::GetBitmap("BMP_NONE"), *tb::GetBitmap("bmp_none"));

    // Every picture the shell's callers name is there.
    for (const char* name : {"note_attr_w", "note_attr_r", "note_attr_g", "note_attr_b", "addr_user",
                             "addr_userlock", "addr_work", "addr_pager", "addr_cell", "menu_contact",
                             "menu_contactlock", "menu_office", "menu_company", "menu_portfolio", "menu_sklad",
                             "menu_skladlock", "menu_prop", "type_meet", "micalc2", "mgcheck", "mgnocheck"}) {
        const QImage* image = tb::GetBitmap(name);
        EXPECT_FALSE(image->isNull()) << name;
        EXPECT_NE(*image, *tb::GetBitmap("bmp_none")) << name;
    }
}

TEST(SharedBitmaps, NumbersAndMissingNamesFallBack) {
    // "501" is the splash picture's resource number; a name spelling that
    // number in another way finds it too.
    const QImage expected = tb::vcl::load_picture(501);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(*tb::GetBitmap("501"), expected);
    EXPECT_EQ(*tb::GetBitmap("0501"), expected);

    const QImage* missing = tb::GetBitmap("no_such_picture");
    EXPECT_FALSE(missing->isNull());
    EXPECT_EQ(*missing, *tb::GetBitmap("bmp_none"));
    EXPECT_EQ(tb::GetBitmap("no_such_picture"), missing);   // cached under the asked name
    for (const char* bad : {"../etc/passwd", "a.png", "", ":/app_bitmaps/addr_user.png"})
        EXPECT_EQ(*tb::GetBitmap(bad), *tb::GetBitmap("bmp_none")) << bad;
}

TEST(SharedBitmaps, AddedToAnImageListWithTheTopLeftColourTransparent) {
    tb::vcl::ImageList list;
    tb::AddBitmapToList(list, "menu_prop");
    tb::AddBitmapToList(list, "no_such_picture");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.image(0).pixelColor(0, 0), tb::GetBitmap("menu_prop")->pixelColor(0, 0));
    EXPECT_EQ(list.image(0).pixelColor(8, 8), tb::GetBitmap("menu_prop")->pixelColor(8, 8));
}

TEST(SharedBitmaps, TheRefusalIconsAreBundled) {
    tb::init_app_bitmaps();
    for (const char* icon : {":/icons/XNOACCESS", ":/icons/XLASTBALANCE", ":/icons/XDBERROR"}) {
        EXPECT_TRUE(QFile::exists(icon)) << icon;
        EXPECT_FALSE(QImage(icon).isNull()) << icon;
    }
}

}  // namespace
