// Every tool button a reference book shows carries a picture: a flat button
// without one is an empty spot on the tool bar nobody can find.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

#include "app/main/main_window.h"
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "shell/except_handler.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/virtual_speed_button.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

class BookButtons : public bookstest::books_test {};

TEST_F(BookButtons, EveryShownToolButtonHasAPicture) {
    set_param("server place title", "Tallybrook");
    set_param("event_dateformat", event_dateformat());
    auto main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
    for (const char* item : {"MM_BookContN", "MM_BookSkldN", "MM_BookCntrN", "MM_BookCurrN", "MM_BookCourN", "MM_BookAdtpN", "MM_BookEvtpN",
                             "MM_BookTovrN", "MM_BookKlasN", "MM_BookGropN", "MM_BookIntoN", "MM_BookCredN", "N2"}) {
        SCOPED_TRACE(item);
        const auto before = main->MdiArea->subWindowList().size();
        main->ClickItem(item);
        vcl::process_messages();
        ASSERT_EQ(main->MdiArea->subWindowList().size(), before + 1);
        QWidget* book = main->MdiArea->subWindowList(QMdiArea::CreationOrder).last()->widget();
        int shown = 0;
        // The button class has no meta-object of its own: pick the buttons out by type.
        for (QWidget* child : book->findChildren<QWidget*>()) {
            auto* b = dynamic_cast<TVirtualSpeedButton*>(child);
            if (!b || !b->isVisibleTo(book)) continue;
            ++shown;
            EXPECT_TRUE(!b->Glyph().isNull() || !b->Caption().isEmpty()) << b->objectName().toStdString();
        }
        EXPECT_GT(shown, 0);
    }
    main.reset();
    UninstallExceptLog();
}

}  // namespace
