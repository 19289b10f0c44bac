#include <gtest/gtest.h>

#include <QDir>
#include <QListWidget>

#include <string>

#include "platform/shell/file_icons.h"
#include "platform/shell/system_image_list.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(system_image_list, one_index_per_file_kind_judged_by_name_alone) {
    tbtest::temp_dir dir;
    // A folder named like a text file: given as a file, it counts as one.
    const std::string text_named_folder = dir.file("отчёт.txt");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(text_named_folder)));

    const int text = tb::get_sysiconindex("a.txt", false);
    struct same_case {
        std::string path;
        bool is_folder;
        int index;
    };
    const same_case same[] = {
        {"/нет/такой/папки/Б.TXT", false, text},
        {text_named_folder, false, text},
        {"p.jpeg", false, tb::get_sysiconindex("q.JPG", false)},
        {"notes", false, tb::get_sysiconindex("x.zzqq", false)},   // both of no known type
        {"/нет/папки/", true, tb::get_sysiconindex("архив.zip", true)},
    };
    for (const same_case& c : same) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(tb::get_sysiconindex(c.path, c.is_folder), c.index);
    }

    const int kinds[] = {text, tb::get_sysiconindex("a", true), tb::get_sysiconindex("a.xls", false),
                         tb::get_sysiconindex("a.zzqq", false), tb::get_sysiconindex("a.jpg", false)};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        for (std::size_t j = i + 1; j < std::size(kinds); ++j) EXPECT_NE(kinds[i], kinds[j]) << i << " " << j;

    const tb::system_image_list& list = tb::system_image_list::instance();
    for (const int index : kinds) {
        SCOPED_TRACE(index);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, list.count());
        EXPECT_FALSE(list.icon(index).isNull());
        const QPixmap small = list.pixmap(index);
        ASSERT_FALSE(small.isNull());
        EXPECT_EQ(small.deviceIndependentSize().toSize(), list.icon_size());
    }
}

TEST(system_image_list, grows_only_for_a_new_kind) {
    tb::system_image_list& list = tb::system_image_list::instance();
    const int odt = tb::get_sysiconindex("письмо.odt", false);
    const int known = list.count();
    EXPECT_LT(odt, known);
    EXPECT_EQ(tb::get_sysiconindex("/home/письмо2.ODT", false), odt);
    EXPECT_EQ(list.count(), known);

    // A new kind is appended once; asked again, it keeps its first icon.
    static int runs = 0;
    const QString kind = QString("test/kind-%1").arg(++runs);
    const int added = list.index_of(kind, [] { return QIcon(); });
    EXPECT_EQ(added, known);
    EXPECT_EQ(list.count(), known + 1);
    bool made = false;
    EXPECT_EQ(list.index_of(kind, [&made] { made = true; return QIcon::fromTheme("folder"); }), added);
    EXPECT_FALSE(made);
    EXPECT_EQ(list.count(), known + 1);

    for (const int index : {-1, list.count()}) {
        EXPECT_TRUE(list.icon(index).isNull());
        EXPECT_TRUE(list.pixmap(index).isNull());
    }
}

TEST(system_image_list, list_view_shows_small_icons) {
    QListWidget view;
    view.setIconSize(QSize(48, 48));
    tb::set_sysimagelist(view);
    EXPECT_EQ(view.iconSize(), tb::system_image_list::instance().icon_size());
    EXPECT_EQ(view.iconSize().width(), tb::shell_icon_size(false));

    auto* item = new QListWidgetItem(tb::system_image_list::instance().icon(tb::get_sysiconindex("Смета.xls", false)),
                                     QString::fromUtf8("Смета.xls"), &view);
    EXPECT_FALSE(item->icon().isNull());
}

}  // namespace
