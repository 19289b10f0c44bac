// The journals as the main window's "Просмотр" menu opens them: one window
// per journal, the view right asked first.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/main/main_window.h"
#include "core/params/app_params.h"
#include "journals/event_window.h"
#include "journals/note_window.h"
#include "tests/journals/journal_test_move.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"


namespace {

using namespace tb;

using JournalMenu = journaltest::journal_test;

// The windows of the class among the program's forms.
template <class W>
std::vector<W*> windows_of() {
    std::vector<W*> out;
    for (vcl::Form* f : vcl::Screen::forms())
        if (auto* w = dynamic_cast<W*>(f); w && typeid(*w) == typeid(W)) out.push_back(w);
    return out;
}

TEST_F(JournalMenu, TheViewMenuOpensEachJournalOnceAndAsksTheViewRight) {
    set_param("server place title", "Tallybrook");
    QPointer<TV_FormMainN> main = create_form<TV_FormMainN>();
    main->show();
    vcl::process_messages();
    main->ClickItem("MM_NacdNoteN");
    main->ClickItem("MM_NacdFileN");
    main->ClickItem("MM_NacdEvenN");
    vcl::process_messages();
    ASSERT_EQ(windows_of<TV_NacdEvenN>().size(), 1u);
    EXPECT_EQ(windows_of<TV_NacdEvenN>()[0]->windowTitle().toStdString(), "События");
    ASSERT_EQ(windows_of<TV_NacdNoteN>().size(), 1u);
    ASSERT_EQ(windows_of<TV_NacdFileN>().size(), 1u);
    EXPECT_EQ(windows_of<TV_NacdNoteN>()[0]->windowTitle().toStdString(), "Заметки");
    EXPECT_EQ(windows_of<TV_NacdFileN>()[0]->windowTitle().toStdString(), "Коллекции");
    // A second click brings the open window forward.
    main->ClickItem("MM_NacdNoteN");
    vcl::process_messages();
    EXPECT_EQ(windows_of<TV_NacdNoteN>().size(), 1u);
    EXPECT_EQ(main->MdiArea->activeSubWindow()->widget(), windows_of<TV_NacdNoteN>()[0]);
    for (TV_NacdNoteN* w : windows_of<TV_NacdNoteN>()) w->close();
    for (TV_NacdFileN* w : windows_of<TV_NacdFileN>()) w->close();
    for (TV_NacdEvenN* w : windows_of<TV_NacdEvenN>()) w->close();
    vcl::process_messages();

    // Without the view rights: the rights box and no window.
    regrant({1001, 1005, 1036});
    screen->boxes.clear();
    main->ClickItem("MM_NacdNoteN");
    main->ClickItem("MM_NacdFileN");
    main->ClickItem("MM_NacdEvenN");
    vcl::process_messages();
    EXPECT_TRUE(windows_of<TV_NacdEvenN>().empty());
    EXPECT_TRUE(windows_of<TV_NacdNoteN>().empty());
    EXPECT_TRUE(windows_of<TV_NacdFileN>().empty());
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Вы не можете просматривать заметки.  ",
                                                     "Вы не можете просматривать коллекции.  ",
                                                     "Вы не можете просматривать события.  "}));
    for (const box_request& b : screen->boxes) EXPECT_EQ(b.caption, " Права");
    delete main.data();
}

}  // namespace
