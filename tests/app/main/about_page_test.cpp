// The About page from the help menu: the values of its four tabs against
// the test's database, its links and the engine's licence text.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <functional>

#include "app/main/main_window.h"
#include "core/base/lang.h"
#include "core/db/ib_info.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "shell/user_name.h"
#include "tests/app/main/main_fixture.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/tag_label.h"
#include "ui/vcl/application.h"

namespace {

using maintest::modal_driver;

class AboutPage : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        connect_and_login();
        tb::set_param("server version", tb::tibinfo().version());
        tb::set_param("server name", db->path());
        tb::set_param("metadata version", "1.15");
        tb::app_settings().BackupFile = "/home/u/tbdata.gbk";
        tb::app_settings().BackupDate = "01.02.2024 10:00:00";
        main = tb::create_form<tb::TV_FormMainN>();
    }
    void TearDown() override {
        delete main;
        start_test::TearDown();
    }
    void open(const std::function<void(tb::TV_FormUpdtN&)>& action) {
        bool seen = false;
        modal_driver driver({[&](QWidget* w) {
            auto* d = dynamic_cast<tb::TV_FormUpdtN*>(w);
            if (!d) return false;
            seen = true;
            action(*d);
            d->Button1->click();
            return true;
        }});
        main->ClickItem("MM_HelpProg");
        ASSERT_TRUE(seen);
    }
    static std::string text(tb::TV_FormUpdtN& d, const char* name) {
        auto* e = d.findChild<QLineEdit*>(name);
        EXPECT_NE(e, nullptr) << name;
        return e ? e->text().toStdString() : std::string();
    }
    tb::TV_FormMainN* main = nullptr;
};

TEST_F(AboutPage, ShowsTheProgramTheDatabaseAndTheLinks) {
    const std::string page_size = value("select mon$page_size from mon$database");
    open([&](tb::TV_FormUpdtN& d) {
        EXPECT_EQ(d.CurrentPage, "param info");
        EXPECT_EQ(d.windowTitle().toStdString(), " Информация");
        EXPECT_TRUE(d.Button2->isHidden());
        EXPECT_EQ(d.Button1->text(), "Закрыть");
        auto* tabs = d.findChild<QTabWidget*>("NB_Info");
        ASSERT_NE(tabs, nullptr);
        std::vector<std::string> captions;
        for (int i = 0; i < tabs->count(); ++i) captions.push_back(tabs->tabText(i).toStdString());
        EXPECT_EQ(captions, (std::vector<std::string>{" Программа ", " База данных ", " Компоненты ", " Права "}));
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(d.findChild<tb::TTagLabel*>("LB_Title")->Caption().toStdString(),
                  "<s=14>Tallybrook 1.5</s><m=10>\rДата выпуска:  " + tb::get_param("compiler date"));
        EXPECT_EQ(d.findChild<tb::TTagLabel*>("LB_Version")->Caption().toStdString(),
                  "<b>" + tb::get_param("server version"));
        EXPECT_EQ(text(d, "ED_File"), db->path());
        EXPECT_TRUE(d.findChild<QLineEdit*>("ED_File")->isReadOnly());
        EXPECT_EQ(text(d, "ED_Metadata"), "1.15");
        EXPECT_EQ(text(d, "ED_Backup"), "/home/u/tbdata.gbk");
        EXPECT_EQ(text(d, "ED_BackupDate"), "01.02.2024 10:00:00");
        EXPECT_EQ(text(d, "ED_Dialect"), "1");
        EXPECT_EQ(text(d, "ED_PageSize"), page_size);
        // The help page belongs to the database tab.
        std::string help;
        d.GetHelpPage(help);
        EXPECT_TRUE(help.empty());
        tabs->setCurrentIndex(1);
        d.GetHelpPage(help);
        EXPECT_NE(help.find("filebase.html"), std::string::npos);

        screen->clear();
        for (const char* name : {"LB_Site", "LB_Mail"})
            QMetaObject::invokeMethod(d.findChild<QLabel*>(name), "linkActivated", Q_ARG(QString, "#"));
        d.findChild<QPushButton*>("BT_Licence")->click();
        screen->open_result = false;
        d.findChild<QPushButton*>("BT_Licence")->click();
    });
    EXPECT_EQ(screen->opened, (std::vector<std::string>{tb::help_site(), "mailto:" + tb::contact_mail(),
                                                        program->path() + "iblicense.txt",
                                                        program->path() + "iblicense.txt"}));
    ASSERT_EQ(screen->boxes.size(), 1u);   // the failed open: the system's error text
    EXPECT_EQ(screen->boxes[0].caption, " Ошибка");
}

TEST_F(AboutPage, RightsListEachActionOnceWithItsFirstFlag) {
    // Action 1 (refused to everybody, flag 0), then a second scheme with
    // flag 1 for every action: each action is listed once, with the flag of
    // its first row, the best one.
    EXPECT_NE(tb::UserRightsText().find("<img=mgnocheck><x=20>Администратор\r"), std::string::npos);
    db->execute("insert into schemes (sch_id, sch_name) values (2, 'Гость')");
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) select 2, ctrl_id, '1' from controls");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (2, 1, '01.01.3000')");
    tb::LoadRights();
    const std::string text = tb::UserRightsText();
    ASSERT_EQ(text.rfind("<s=14><c=#4><x=10>Администратор</c></s>\r\r", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 3), "\r\r ");
    // One line per action, by name.
    const auto names = db->query("select ctrl_name, ctrl_id from controls");
    std::vector<std::string> lines;
    std::string body = text.substr(text.find("\r\r") + 2);
    body.resize(body.size() - 3);
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find('\r', at);
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    EXPECT_EQ(lines.size(), names.size());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<img=mgdischeck><x=20>Администратор"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "<img=mgcheck><x=20>Изменение даты последнего баланса"), lines.end());
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const QString a = QString::fromStdString(lines[i - 1].substr(lines[i - 1].find("<x=20>") + 6));
        const QString b = QString::fromStdString(lines[i].substr(lines[i].find("<x=20>") + 6));
        EXPECT_LE(QString::localeAwareCompare(a, b), 0) << lines[i - 1] << " / " << lines[i];
    }
    // Nobody logged in: no rights.
    tb::set_param("people id", "null");
    EXPECT_EQ(tb::UserRightsText(), "");
}

}  // namespace
