#include "shell/rights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "shell/except_handler.h"
#include "tests/shell/shell_fixture.h"

namespace {

class RightsTest : public shelltest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        db->execute("insert into contacts(cont_id,cont_name) values(10,'Без схем')");
        db->execute("insert into contacts(cont_id,cont_name) values(11,'Две схемы')");
        db->execute("insert into contacts(cont_id,cont_name) values(12,'Старая схема')");
        db->execute("insert into schemes(sch_id,sch_name) values(2,'Запрет')");
        db->execute("insert into schemes(sch_id,sch_name) values(3,'Контакты')");
        db->execute("insert into detailschema(sch_id,ctrl_id,dsh_flag) values(2,2,'0')");
        db->execute("insert into detailschema(sch_id,ctrl_id,dsh_flag) values(2,3,'0')");
        db->execute("insert into detailschema(sch_id,ctrl_id,dsh_flag) values(3,2,'2')");
        db->execute("insert into rights(sch_id,cont_id,righ_until) values(2,11,'01.01.3000')");
        db->execute("insert into rights(sch_id,cont_id,righ_until) values(3,11,'01.01.2100')");
        db->execute("insert into rights(sch_id,cont_id,righ_until) values(3,12,'01.01.2001')");
    }

    std::vector<int> controls() {
        std::vector<int> ids;
        for (const auto& row : db->query("select ctrl_id from controls order by ctrl_id")) ids.push_back(std::stoi(row[0]));
        return ids;
    }

    // RequireRight's outcome: true when it returned, false when it refused
    // (the box checked, the silent abort raised).
    bool required(int action) {
        const std::size_t boxes = screen->boxes.size();
        try {
            tb::RequireRight(action);
        } catch (const tb::e_abort&) {
            EXPECT_EQ(screen->boxes.size(), boxes + 1);
            const tb::box_request& box = screen->boxes.back();
            EXPECT_EQ(box.caption, " Права");
            EXPECT_EQ(box.icon, tb::box_icon::user);
            EXPECT_EQ(box.icon_resource, "XNOACCESS");
            EXPECT_EQ(box.text, tb::right_refusal_text(action));
            return false;
        }
        EXPECT_EQ(screen->boxes.size(), boxes);
        return true;
    }
};

// The guarded actions and their refusal texts.
const std::vector<std::pair<int, std::string>> kGuarded = {
    {2, "Вы не можете редактировать справочник контактов.  "},
    {13, "Вы не можете редактировать справочник целей кредита.  "},
    {96, "Вы не можете просматривать журнал.  "},
    {97, "У Вас нет прав на изменение логотипа.  "},
    {105, "Вы не можете назначать схемы администрирования.  "},
    {1002, "Вы не можете редактировать заметки других пользователей.  "},
    {1010, "Вы не можете редактировать расход других пользователей.  "},
    {1042, "Вы не можете редактировать начальные остатки других пользователей.  "},
    {2000, "Вы не можете просматривать этот отчет.  "},
    {2006, "Вы не можете просматривать этот отчет.  "},
};

TEST_F(RightsTest, WithoutARightsTableEveryFlagReadsOneAndNothingIsAllowed) {
    for (int action : {1, 2, 1011, 2007, 5000}) EXPECT_EQ(tb::GetRightFlag(action), 1) << action;
    EXPECT_FALSE(required(2));
    EXPECT_EQ(screen->beeps, 1);

    login_as(1, "admin");
    ASSERT_TRUE(tb::LoadRights());
    EXPECT_EQ(tb::GetRightFlag(2), 2);
    ASSERT_TRUE(tb::FreeRights());
    EXPECT_EQ(tb::GetRightFlag(2), 1);
    EXPECT_FALSE(required(2));
}

TEST_F(RightsTest, AUserWithoutSchemesIsRefusedEveryActionWithItsText) {
    login_as(10, "none");
    ASSERT_TRUE(tb::LoadRights());
    for (int action : controls()) EXPECT_EQ(tb::GetRightFlag(action), 0) << action;
    EXPECT_EQ(tb::GetRightFlag(5000), 1);   // not an action of the database
    for (const auto& [action, text] : kGuarded) {
        EXPECT_EQ(tb::right_refusal_text(action), text);
        EXPECT_FALSE(required(action)) << action;
    }
    for (int flag_only : {1, 1003, 1011, 1044, 2007}) EXPECT_EQ(tb::right_refusal_text(flag_only), "") << flag_only;

    // A caller's own text reaches the box as it is.
    EXPECT_THROW(tb::RequireRight(1036, "Вы не можете редактировать события.  "), tb::e_abort);
    EXPECT_EQ(screen->boxes.back().text, "Вы не можете редактировать события.  ");
}

TEST_F(RightsTest, TheAdministratorHoldsEveryActionButOne) {
    login_as(1, "admin");
    ASSERT_TRUE(tb::LoadRights());
    for (int action : controls()) {
        EXPECT_EQ(tb::GetRightFlag(action), action == 1 ? 0 : 2) << action;
        if (action != 1) {
            EXPECT_TRUE(required(action)) << action;
        }
    }
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(RightsTest, TheBestValidGrantDecides) {
    login_as(11, "two");
    ASSERT_TRUE(tb::LoadRights());
    EXPECT_EQ(tb::GetRightFlag(2), 2);   // "0" from one scheme, "2" from the other
    EXPECT_EQ(tb::GetRightFlag(3), 0);
    EXPECT_EQ(tb::GetRightFlag(4), 0);   // in no scheme of the user

    login_as(12, "expired");
    ASSERT_TRUE(tb::LoadRights());
    EXPECT_EQ(tb::GetRightFlag(2), 0);   // a grant in the past counts as absent
    EXPECT_FALSE(required(2));

    // The copy for the About page.
    tb::TMemoTableX copy;
    tb::AssignRightsTable(copy);
    EXPECT_EQ(copy.fieldcount(), 5);
    EXPECT_EQ(copy.fields(0)->name, "ctrl_id");
    EXPECT_EQ(copy.fields(4)->name, "sch_name");
    EXPECT_GE(copy.count(), static_cast<int>(controls().size()));
    for (int i = 0; i < copy.count(); ++i) {
        EXPECT_EQ(copy.get_item(i)->gettextbyname("dsh_flag"), "0");
        EXPECT_EQ(copy.get_item(i)->gettextbyname("sch_name"), "");
    }
    tb::FreeRights();
    tb::TMemoTableX untouched;
    untouched.addfield("x", tb::ftChar, 1);
    tb::AssignRightsTable(untouched);
    EXPECT_EQ(untouched.fieldcount(), 1);
}

TEST_F(RightsTest, TheIdReachesTheStatementOnlyAsANumber) {
    tb::set_param("people id", "1 or 1=1");
    ASSERT_TRUE(tb::LoadRights());
    for (int action : controls()) EXPECT_EQ(tb::GetRightFlag(action), 0) << action;
}

TEST_F(RightsTest, AFailedSelectRaisesTheDatabaseError) {
    login_as(1, "admin");
    db->execute("alter table schemes alter sch_name to sch_title");
    EXPECT_THROW(tb::LoadRights(), tb::e_isc_error);
    EXPECT_EQ(tb::GetRightFlag(2), 1);
}

TEST(RuleBoxes, TheBalanceRuleHasItsOwnCaptionAndIcon) {
    tbtest::recording_display screen;
    tb::ShowBalanceRule("Правило");
    EXPECT_THROW(tb::RaiseBalanceRule("Нельзя"), tb::e_abort);
    ASSERT_EQ(screen.boxes.size(), 2u);
    for (const tb::box_request& box : screen.boxes) {
        EXPECT_EQ(box.caption, " Правило");
        EXPECT_EQ(box.icon_resource, "XLASTBALANCE");
        EXPECT_EQ(box.buttons, tb::box_buttons::ok);
    }
    EXPECT_EQ(screen.boxes[1].text, "Нельзя");
    EXPECT_EQ(screen.beeps, 2);
}

}  // namespace
