// The history journal viewer over the seeded entries.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/base/errors.h"
#include "core/tables/memo_record.h"
#include "reports/serv_hist.h"
#include "shell/child_forms.h"
#include "shell/shared_bitmaps.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"

namespace {

using namespace tb;

class Journal : public reptest::report_test {
protected:
    void open() {
        ASSERT_TRUE(ShowChildForm(window));
        window->ma_main->findatom("date_1")->setvalue("01.03.2024");
        window->Refresh(3);
    }
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        for (int i = 0; i < window->mg_main->rowcount(); ++i) {
            const TMemoRecdX* r = window->mg_main->getrecord(i);
            out.push_back(r->gettextbyname("history_id") + " " + r->gettextbyname("cont_name") + " " +
                          r->gettextbyname("history_comment"));
        }
        return out;
    }
    QPointer<TV_ServHistN> window;
};

TEST_F(Journal, TheEntriesOfThePeriodNewestFirstWithTheirUsers) {
    login_as(3);   // every allowed user sees every user's entries
    open();
    EXPECT_EQ(window->Caption().toStdString(), "Журнал с 01.03.2024 по 14.03.2024");
    // The first moment of the day after the period is still listed; a user
    // who no longer exists leaves the name empty.
    EXPECT_EQ(entries(), (std::vector<std::string>{"3 null Ошибка связи", "2 Мария Изменен курс"}));
    t_grid& g = *window->mg_main;
    EXPECT_EQ(g.Columns().getitem(0)->DisplayFormat(), "dd.mm.yyyy hh:nn");
    struct icon_case {
        int row;
        const char* bitmap;
    } cases[] = {{0, "note_attr_r"}, {1, "note_attr_y"}};
    for (const icon_case& c : cases) {
        g.preparecell(g.itemcol(3), g.recordrow(c.row), 0, {});
        EXPECT_EQ(g.cellinfo.picture, GetBitmap(c.bitmap)) << c.row;
        EXPECT_EQ(g.cellinfo.textx, 22);
    }
    EXPECT_STREQ(history_bitmap(0), "note_attr_w");
    EXPECT_STREQ(history_bitmap(7), "note_attr_w");

    // The user's sort survives a reload.
    window->table->sortby("history_id");
    window->Refresh(3);
    EXPECT_EQ(entries(), (std::vector<std::string>{"2 Мария Изменен курс", "3 null Ошибка связи"}));

    // No printed form and no help page.
    std::string page = "x";
    window->GetHelpPage(page);
    EXPECT_EQ(page, "x");
    window->BT_PrevClick(window->BT_Prev);
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_EQ(screen->boxes.back().text, "Данная печатная форма не разработана.  ");
}

TEST_F(Journal, AUserWithoutTheRightGetsNoWindow) {
    sql("delete from detailschema where sch_id=2 and ctrl_id=96");
    login_as(3);
    EXPECT_THROW(ShowChildForm(window), e_abort);
    EXPECT_FALSE(window);
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_EQ(screen->boxes.back().text, "Вы не можете просматривать журнал.  ");
}

}  // namespace
