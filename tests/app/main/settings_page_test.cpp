// The settings page from the main menu: every control loads its setting and
// saves it into the registry files; the enabled-state rules and the font
// message; the logo rows of blobs with their history; the last-balance
// date behind right 2007; a stored logo name that tries to leave the
// temporary folder.
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/main/main_window.h"
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/input_checks.h"
#include "shell/rights.h"
#include "tests/app/main/main_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"
#include "ui/vcl/fonts.h"

namespace {

using maintest::modal_driver;

class SettingsPage : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        connect_and_login();
        std::filesystem::create_directories(program->path() + "temp");
        main = tb::create_form<tb::TV_FormMainN>();
    }
    void TearDown() override {
        delete main;
        start_test::TearDown();
    }
    // Opens the page from the menu, runs the action in it, then OK (or the
    // page is left as the action left it).
    void edit(const std::function<void(tb::TV_FormUpdtN&)>& action, bool ok = true) {
        bool seen = false;
        modal_driver driver({[&](QWidget* w) {
                                 auto* d = dynamic_cast<tb::TV_FormUpdtN*>(w);
                                 if (!d) return false;
                                 seen = true;
                                 EXPECT_EQ(d->CurrentPage, "param pref");
                                 EXPECT_EQ(d->windowTitle().toStdString(), " Настройка");
                                 action(*d);
                                 if (d->isVisible()) (ok ? d->Button1 : d->Button2)->click();
                                 return true;
                             },
                             [&](QWidget* w) {
                                 auto* fd = qobject_cast<QFileDialog*>(w);
                                 if (!fd) return false;
                                 fd->selectFile(QString::fromStdString(chosen_file));
                                 QMetaObject::invokeMethod(fd, "accept");
                                 return true;
                             }});
        main->ClickItem("MM_FilePrefN");
        ASSERT_TRUE(seen);
    }
    template <class T>
    static T* control(tb::TV_FormUpdtN& d, const char* name) {
        T* c = d.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string picture(const char* name, int w, int h) {
        const std::string path = program->path() + name;
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(QString::fromStdString(path));
        return path;
    }
    int logo_history() { return std::stoi(value("select count(*) from history where history_comment='Смена логотипа для печатных форм'")); }

    tb::TV_FormMainN* main = nullptr;
    std::string chosen_file;
};

using field = std::string tb::t_registry::*;

TEST_F(SettingsPage, EveryControlLoadsAndSavesItsSetting) {
    struct check_case {
        const char* box;
        field setting;
    } checks[] = {{"ChkbX30", &tb::t_registry::OpenTovarOnAppend}, {"ChkbX52", &tb::t_registry::AutoAppendCred},
                  {"ChkbX53", &tb::t_registry::ShowOutAll},        {"ChkbX50", &tb::t_registry::MinimizeToTray},
                  {"ChkbX51", &tb::t_registry::AskPasswordOnTray}, {"ChkbX6", &tb::t_registry::ClearTempOnExit},
                  {"ChkbX31", &tb::t_registry::BackupOnExit},      {"ChkbX56", &tb::t_registry::BackupIfOld},
                  {"ChkbX46", &tb::t_registry::AutoConnect},       {"ChkbX47", &tb::t_registry::RasHandUp},
                  {"ChkbX32", &tb::t_registry::SelectSelfSklads},  {"ChkbX49", &tb::t_registry::RecordStatus},
                  {"ChkbX55", &tb::t_registry::ShowWriter},        {"ChkbX54", &tb::t_registry::OnceLaunch}};
    struct text_case {
        const char* control;
        const char* column;   // a chooser's stored column; null for an edit
        field setting;
        const char* before;
        const char* shown;    // what the control shows for `before`
        const char* after;
    } texts[] = {
        {"EditX70", nullptr, &tb::t_registry::ProxyServer, "", "", "proxy.home"},
        {"EditX71", nullptr, &tb::t_registry::ProxyPort, "80", "80", "3128"},
        {"EditX72", nullptr, &tb::t_registry::ProxyUser, "admin", "admin", "Пётр"},
        {"EditX73", nullptr, &tb::t_registry::ProxyPassword, "старый", "старый", "Нов'ый"},
        {"CombM6", "open_sign", &tb::t_registry::OpenListOnStart, "outs", "Расход", "note"},
        {"CombM11", "calc_sign", &tb::t_registry::CalcOuts, "ask", "Спросить", "never"},
        {"CombM22", "server_sign", &tb::t_registry::CourseServer, "cbr", "Центральный Банк России", "null"},
        {"CombM69", "days", &tb::t_registry::BackupOldDays, "4", "3 дней", "14"},
        {"CombM61", "inet_id", &tb::t_registry::InternetConnect, "none",
         "Не подключаться при отсутствии соединения", "win"},
    };
    tb::t_registry& s = tb::app_settings();
    for (const auto& c : checks) s.*c.setting = "1";
    for (const auto& c : texts) s.*c.setting = c.before;
    edit([&](tb::TV_FormUpdtN& d) {
        // TB_SHOT_DIR names a folder for pictures of the five tabs.
        if (const char* dir = std::getenv("TB_SHOT_DIR")) {
            auto* tabs = control<QTabWidget>(d, "NB_Pref");
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                d.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/pref_%1.png").arg(i));
            }
            tabs->setCurrentIndex(0);
        }
        for (const auto& c : checks) {
            auto* box = control<tb::TChkbX>(d, c.box);
            EXPECT_TRUE(box->isChecked()) << c.box;
            box->setChecked(false);
        }
        for (const auto& c : texts) {
            QLineEdit* e = control<QLineEdit>(d, c.control);
            EXPECT_EQ(e->text().toStdString(), c.shown) << c.control;
            if (c.column)
                static_cast<tb::TCombM*>(e)->locate(c.column, c.after);
            else
                e->setText(QString::fromStdString(c.after));
        }
        control<QLineEdit>(d, "EditX71")->clear();   // an empty port is "80"
    });
    // Read back from the registry files.
    tb::t_registry stored;
    stored.ReadUserSettings("admin");
    for (const auto& c : checks) EXPECT_EQ(stored.*c.setting, "0") << c.box;
    for (const auto& c : texts)
        EXPECT_EQ(stored.*c.setting, std::string(c.control) == "EditX71" ? "80" : c.after) << c.control;
    // The proxy password is stored enciphered.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(maintest::process_folder() + "registry"))
        if (entry.is_regular_file()) {
            EXPECT_EQ(tbtest::read_file(entry.path().string()).find("Нов'ый"), std::string::npos) << entry.path();
        }

    // Cancel writes nothing.
    s.ProxyServer = "kept";
    edit([&](tb::TV_FormUpdtN& d) { control<QLineEdit>(d, "EditX70")->setText("lost"); }, false);
    tb::t_registry again;
    again.ReadUserSettings("admin");
    EXPECT_EQ(again.ProxyServer, "proxy.home");
}

TEST_F(SettingsPage, EnabledStatesAndTheFontMessage) {
    tb::t_registry& s = tb::app_settings();
    s.MinimizeToTray = "0";
    s.BackupOnExit = "1";
    s.BackupIfOld = "0";
    s.InternetConnect = "ras";
    const int grid_size = s.FontGridSize;
    const char* const message =
        "Чтобы изменения для некоторых шрифтов вступили в силу, следует закрыть и затем заново запустить программу.  ";
    edit([&](tb::TV_FormUpdtN& d) {
        auto* tray = control<tb::TChkbX>(d, "ChkbX50");
        EXPECT_FALSE(control<QWidget>(d, "ChkbX51")->isEnabled());
        tray->click();
        EXPECT_TRUE(control<QWidget>(d, "ChkbX51")->isEnabled());
        EXPECT_TRUE(control<QWidget>(d, "ChkbX56")->isEnabled());
        EXPECT_FALSE(control<QWidget>(d, "CombM69")->isEnabled());
        control<tb::TChkbX>(d, "ChkbX56")->click();
        EXPECT_TRUE(control<QWidget>(d, "CombM69")->isEnabled());
        control<tb::TChkbX>(d, "ChkbX31")->click();
        EXPECT_FALSE(control<QWidget>(d, "ChkbX56")->isEnabled());
        EXPECT_FALSE(control<QWidget>(d, "CombM69")->isEnabled());
        auto* kind = control<tb::TCombM>(d, "CombM61");
        EXPECT_TRUE(control<QWidget>(d, "ChkbX46")->isEnabled());
        kind->locate("inet_id", "");
        EXPECT_FALSE(control<QWidget>(d, "ChkbX46")->isEnabled());
        EXPECT_FALSE(control<QWidget>(d, "ChkbX47")->isEnabled());
        auto* source = control<tb::TCombM>(d, "CombM22");
        source->locate("server_sign", "oth");
        EXPECT_EQ(control<QLabel>(d, "LablX43")->text(), "Другие серверы курсов валют пока не поддерживаются.");
    });
    EXPECT_TRUE(screen->boxes.empty()) << "no font changed";
    EXPECT_EQ(s.MinimizeToTray, "1");

    // Sizes keep their digits; none gives the default of the kind.
    struct {
        const char* typed;
        int saved;
    } sizes[] = {{"1x4", 14}, {"", tb::t_registry::DefaultFontSize(tb::font_grid)}, {"72", 72},
                   {"99999999999", tb::t_registry::DefaultFontSize(tb::font_grid)}};
    for (const auto& c : sizes) {
        screen->clear();
        s.FontGridSize = grid_size == 11 ? 10 : 11;
        edit([&](tb::TV_FormUpdtN& d) { control<QLineEdit>(d, "CombM64")->setText(c.typed); });
        EXPECT_EQ(s.FontGridSize, c.saved) << c.typed;
        ASSERT_EQ(screen->boxes.size(), 1u) << c.typed;
        EXPECT_EQ(screen->boxes[0].text, message);
    }
}

TEST_F(SettingsPage, FontChoosersAndTheirDefaults) {
    tb::t_registry& s = tb::app_settings();
    s.FontGridName = "Grid Face";
    s.FontTextName = "Text Face";
    s.FontCaptionName = "Caption Face";
    s.FontGridSize = 9;
    s.FontTextSize = 11;
    s.FontCaptionSize = 16;
    edit([&](tb::TV_FormUpdtN& d) {
        // Shown as set: names CombM63/65/67, sizes CombM64/66/68.
        const std::pair<const char*, const char*> shown[] = {{"CombM63", "Grid Face"}, {"CombM64", "9"},
                                                             {"CombM65", "Text Face"}, {"CombM66", "11"},
                                                             {"CombM67", "Caption Face"}, {"CombM68", "16"}};
        for (const auto& [name, text] : shown) EXPECT_EQ(control<QLineEdit>(d, name)->text().toStdString(), text) << name;
        // The font names: the system's families once each, sorted, with the
        // message font's family among them.
        tb::TMemoTableX& names = d.Table(1);
        std::vector<QString> list;
        for (int i = 0; i < names.count(); ++i) list.push_back(QString::fromStdString(names.get_item(i)->gettextbyname("name")));
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
        EXPECT_NE(std::find(list.begin(), list.end(), tb::vcl::message_font().family()), list.end());
        control<QPushButton>(d, "ButtonX7")->click();
        EXPECT_EQ(control<QLineEdit>(d, "CombM65")->text().toStdString(), tb::t_registry::DefaultFontName(tb::font_text));
        EXPECT_EQ(control<QLineEdit>(d, "CombM68")->text().toStdString(),
                  std::to_string(tb::t_registry::DefaultFontSize(tb::font_caption)));
        control<QLineEdit>(d, "CombM63")->setText("Другой шрифт");
    });
    tb::t_registry stored;
    stored.ReadUserSettings("admin");
    EXPECT_EQ(stored.FontGridName, "Другой шрифт");
    EXPECT_EQ(stored.FontTextName, tb::t_registry::DefaultFontName(tb::font_text));
    EXPECT_EQ(stored.FontCaptionSize, tb::t_registry::DefaultFontSize(tb::font_caption));
}

TEST_F(SettingsPage, LogoAddReplaceRemove) {
    const auto logo_rows = [this] {
        return db->query("select blob_file, blob_link, blob_name, octet_length(blob_data) from blobs where blob_type=2");
    };
    // No change writes nothing.
    edit([](tb::TV_FormUpdtN&) {});
    EXPECT_TRUE(logo_rows().empty());
    EXPECT_EQ(logo_history(), 0);

    chosen_file = picture("first.png", 40, 20);
    const auto size_of = [](const std::string& f) { return std::to_string(std::filesystem::file_size(f)); };
    edit([&](tb::TV_FormUpdtN& d) {
        control<QPushButton>(d, "Button13")->click();
        EXPECT_TRUE(control<QWidget>(d, "Button13")->isHidden());
        EXPECT_FALSE(control<QLabel>(d, "Image8")->isHidden());
    });
    ASSERT_EQ(logo_rows(), (std::vector<std::vector<std::string>>{{"first.png", "0", "Логотип для печати", size_of(chosen_file)}}));
    EXPECT_EQ(logo_history(), 1);

    chosen_file = picture("second.bmp", 10, 10);
    edit([&](tb::TV_FormUpdtN& d) {
        EXPECT_FALSE(control<QLabel>(d, "Image8")->isHidden());   // the stored logo is shown
        QMetaObject::invokeMethod(control<QLabel>(d, "LB_LogoChange"), "linkActivated", Q_ARG(QString, "#"));
    });
    ASSERT_EQ(logo_rows(), (std::vector<std::vector<std::string>>{{"second.bmp", "0", "Логотип для печати", size_of(chosen_file)}}));
    EXPECT_EQ(logo_history(), 2);

    edit([&](tb::TV_FormUpdtN& d) {
        QMetaObject::invokeMethod(control<QLabel>(d, "LB_LogoRemove"), "linkActivated", Q_ARG(QString, "#"));
        EXPECT_FALSE(control<QWidget>(d, "Button13")->isHidden());
    });
    EXPECT_TRUE(logo_rows().empty());
    EXPECT_EQ(logo_history(), 3);
}

TEST_F(SettingsPage, StoredLogoNameStaysInTheTemporaryFolder) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string source = picture("x.png", 8, 8);
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name, blob_data) values "
                "(gen_id(gen_blid, 1), 0, 2, '../../x.png', 'Логотип для печати', ?)",
                {tbtest::read_file(source)});
    std::filesystem::remove(source);
    // A link of that name in the temporary folder is replaced, not followed.
    const std::string outside = program->path() + "outside.txt";
    tbtest::write_file(outside, "keep");
    const std::string temp = program->path() + "temp/x.png";
    std::filesystem::create_symlink(outside, temp);
    edit([&](tb::TV_FormUpdtN& d) { EXPECT_FALSE(control<QLabel>(d, "Image8")->isHidden()); }, false);
    EXPECT_EQ(tbtest::read_file(outside), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(temp));
    EXPECT_TRUE(std::filesystem::exists(temp));
    EXPECT_EQ(std::filesystem::status(temp).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(program->path() + "x.png"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(program->path()).parent_path().parent_path() / "x.png"));
}

TEST_F(SettingsPage, LastBalanceNeedsRight2007) {
    tb::app_settings().LastBalance = tb::encode_date(2020, 1, 1);
    // With the right: written from the parsed date.
    edit([&](tb::TV_FormUpdtN& d) {
        auto* date = control<QLineEdit>(d, "CombM62");
        EXPECT_TRUE(date->isEnabled());
        EXPECT_EQ(date->text(), "01.01.2020");
        date->setText("5.3.2021");
    });
    EXPECT_EQ(value("select cons_value from constants where cons_sign='LAST_BALANCE'"), "05.03.2021");
    EXPECT_EQ(tb::app_settings().LastBalance, tb::encode_date(2021, 3, 5));
    // Without it: shown, locked.
    db->execute("update detailschema set dsh_flag=0 where ctrl_id=2007");
    tb::LoadRights();
    edit([&](tb::TV_FormUpdtN& d) {
        auto* date = control<QLineEdit>(d, "CombM62");
        EXPECT_FALSE(date->isEnabled());
        EXPECT_EQ(date->text(), "05.03.2021");
    });
    EXPECT_EQ(value("select cons_value from constants where cons_sign='LAST_BALANCE'"), "05.03.2021");
}

}  // namespace

namespace {

// A typed balance date that is no date keeps the page open with a note and
// writes nothing: no setting, no logo, no constant.
TEST_F(SettingsPage, AWrongBalanceDateWritesNothing) {
    // The notes the page shows, with the control they point at.
    struct recorded_notes : tb::input_notes {
        std::vector<std::pair<QWidget*, std::string>> notes;
        void show_note(QWidget* control, const std::string& text) override { notes.emplace_back(control, text); }
        void note_error(QWidget* control, const std::string& title, const std::string&) override {
            notes.emplace_back(control, title);
        }
    } recorded;
    tb::input_notes* previous = tb::install_input_notes(&recorded);
    tb::app_settings().LastBalance = tb::encode_date(2020, 1, 1);
    db->execute("update constants set cons_value='01.01.2020' where cons_sign='LAST_BALANCE'");
    tb::app_settings().ProxyServer = "kept";
    tb::app_settings().WriteUserSettings("admin");
    const int logos = std::stoi(value("select count(*) from blobs where blob_type=2"));
    chosen_file = picture("wrong_date.png", 20, 10);
    for (const char* typed : {"31.02.2021", "", "5", "1.13.2021"}) {
        recorded.notes.clear();
        bool stayed = false;
        QWidget* date = nullptr;
        edit(
            [&](tb::TV_FormUpdtN& d) {
                control<QLineEdit>(d, "EditX70")->setText("lost");
                control<QPushButton>(d, "Button13")->click();   // a new logo
                date = control<QLineEdit>(d, "CombM62");
                static_cast<QLineEdit*>(date)->setText(QString::fromUtf8(typed));
                auto* tabs = control<QTabWidget>(d, "NB_Pref");
                tabs->setCurrentIndex(4);
                d.Button1->click();
                stayed = d.isVisible();
                EXPECT_EQ(tabs->currentIndex(), 0) << typed;   // back on the tab of the date
            },
            false);
        EXPECT_TRUE(stayed) << typed;
        EXPECT_EQ(recorded.notes, (std::vector<std::pair<QWidget*, std::string>>{{date, "Неверная дата."}})) << typed;
    }
    tb::install_input_notes(previous);
    EXPECT_EQ(value("select cons_value from constants where cons_sign='LAST_BALANCE'"), "01.01.2020");
    EXPECT_EQ(std::stoi(value("select count(*) from blobs where blob_type=2")), logos);
    EXPECT_EQ(tb::app_settings().LastBalance, tb::encode_date(2020, 1, 1));
    tb::t_registry stored;
    stored.ReadUserSettings("admin");
    EXPECT_EQ(stored.ProxyServer, "kept");
}

}  // namespace
