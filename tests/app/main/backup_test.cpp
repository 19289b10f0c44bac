// Backup to a numbered file, the restore that keeps the replaced file, and
// the backup offer when the program is left.
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/main/backup.h"
#include "app/main/main_window.h"
#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/db/ib_base.h"
#include "core/db/ib_service.h"
#include "core/db/isc_error.h"
#include "core/params/app_params.h"
#include "platform/registry/registry.h"
#include "shell/app_settings.h"
#include "tests/app/main/main_fixture.h"

namespace {

namespace fs = std::filesystem;

class Backup : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        tb::set_param("server name", db->path());
        tb::set_hidden_param("server password", "");
    }
};

// Accepts the next file dialog with the file it proposes, telling which.
void accept_file_dialog(std::string& proposed) {
    QTimer::singleShot(50, [&proposed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            return;
        }
        const QStringList files = dialog->selectedFiles();
        proposed = files.isEmpty() ? std::string() : files.first().toStdString();
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(BackupFile, ProposalIsNumberedAfterTheLastBackup) {
    tbtest::temp_dir dir;
    const std::string d = dir.path();
    EXPECT_EQ(tb::ProposedBackupFile(d + "tbdata.gbk"), d + "tbdata.gbk");
    tbtest::write_file(d + "tbdata.gbk", "x");
    EXPECT_EQ(tb::ProposedBackupFile(d + "tbdata.gbk"), d + "tbdata[1].gbk");
    tbtest::write_file(d + "tbdata[1].gbk", "x");
    tbtest::write_file(d + "tbdata[2].gbk", "x");
    EXPECT_EQ(tb::ProposedBackupFile(d + "tbdata[2].gbk"), d + "tbdata[3].gbk");
    // "(Нет)": tbdata.gbk in the current folder.
    const fs::path was = fs::current_path();
    fs::current_path(d);
    EXPECT_EQ(tb::ProposedBackupFile("(Нет)"), d + "tbdata[3].gbk");
    fs::current_path(was);
}

TEST_F(Backup, NumberedBackupAndRestoreKeepARow) {
    connect_and_login();
    db->execute("insert into country (country_id, country_name) values (900, 'Атлантида')");
    const std::string folder = program->path();
    tbtest::write_file(folder + "tbdata.gbk", "an older backup");
    tb::app_settings().BackupFile = folder + "tbdata.gbk";

    screen->answers = {tb::box_answer::yes};
    std::string proposed;
    accept_file_dialog(proposed);
    tb::BackupDatabase();
    const std::string file = folder + "tbdata[1].gbk";
    EXPECT_EQ(proposed, file);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 1000u);
    ASSERT_EQ(screen->boxes.size(), 2u);
    EXPECT_EQ(screen->boxes[1].text, "Резервная копия базы данных создана.  \r\r" + file + "\r");
    // The backup is recorded: settings, registry and history.
    EXPECT_EQ(tb::app_settings().BackupFile, file);
    tb::tdatetime when;
    ASSERT_TRUE(tb::try_str_to_datetime(tb::app_settings().BackupDate, when));
    EXPECT_LT(tb::now() - when, 0.01);
    EXPECT_EQ(tb::t_registry().BackupFile, file);
    EXPECT_EQ(value("select history_comment from history where history_code=1"), "Резервное копирование (" + file + ")");

    // The row goes; the restore brings it back.
    db->execute("delete from country where country_id=900");
    screen->clear();
    screen->answers = {tb::box_answer::yes};
    // While the database is open the file is not replaced.
    EXPECT_THROW(tb::RestoreDatabase("", "", file, db->path()), tb::e_error);
    EXPECT_EQ(screen->boxes.back().text, "При восстановлении базы данных из копии произошла ошибка.  ");

    tb::memo_disconnect();
    db->detach();
    screen->clear();
    screen->answers = {tb::box_answer::yes};
    EXPECT_TRUE(tb::RestoreDatabase("", "", file, db->path()));
    ASSERT_EQ(screen->boxes.size(), 2u);
    EXPECT_EQ(screen->boxes[0].text,
              "Сейчас будет произведена попытка восстановления базы данных из резервной копии.  \r\rПеред началом "
              "рекомендуется сохранить текущюю базу данных в архив. Текущий файл базы данных будет переписан при "
              "восстановлении из копии. Все изменения, которые были внесены в базу данных с момента создания "
              "резервной копии будут потеряны.\r\rНачать восстановление из копии \"" +
                  file + "\"?  \r");
    const std::string kept = tb::last_restore_keep_file();
    EXPECT_EQ(kept, db->path() + ".bak");
    EXPECT_EQ(screen->boxes[1].text,
              "Восстановление базы данных завершено.  \r\rПрежний файл базы данных сохранен:\r" + kept);
    // The restored database passes the start's check (forced writes on).
    EXPECT_EQ(tb::memo_dbstate(db->path(), ""), 0);
    db->attach();
    EXPECT_EQ(value("select country_name from country where country_id=900"), "Атлантида");
    ASSERT_TRUE(fs::exists(kept));
    fs::remove(kept);
}

// The backup holds the whole database: it is its owner's alone, and a link
// planted under its name is replaced, never written through.
TEST_F(Backup, TheBackupIsPrivateAndFollowsNoLink) {
    connect_and_login();
    const std::string folder = program->path();
    tbtest::temp_dir elsewhere;
    tbtest::write_file(elsewhere.file("victim"), "victim");
    const std::string file = folder + "planted.gbk";
    ASSERT_EQ(::symlink(elsewhere.file("victim").c_str(), file.c_str()), 0);
    const mode_t was = ::umask(022);
    tb::BackupDatabaseTo(file);
    tb::BackupDatabaseTo(folder + "plain.gbk");
    ::umask(was);
    EXPECT_EQ(tbtest::read_file(elsewhere.file("victim")), "victim");
    for (const std::string& f : {file, folder + "plain.gbk"}) {
        EXPECT_FALSE(fs::is_symlink(f)) << f;
        EXPECT_GT(fs::file_size(f), 1000u) << f;
        EXPECT_EQ(fs::status(f).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write) << f;
    }
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

TEST_F(Backup, DeclinedOrFailedRestoreLeavesTheDatabase) {
    db->detach();
    const std::string before = tbtest::read_file(db->path());
    // No: nothing happens.
    EXPECT_FALSE(tb::RestoreDatabase("", "", program->file("none.gbk"), db->path()));
    // A broken backup: the error, and the database file untouched.
    tbtest::write_file(program->file("broken.gbk"), "not a backup");
    screen->clear();
    screen->answers = {tb::box_answer::yes};
    EXPECT_THROW(tb::RestoreDatabase("", "", program->file("broken.gbk"), db->path()), tb::e_isc_error);
    EXPECT_EQ(screen->boxes.back().text, "При восстановлении базы данных из копии произошла ошибка.  ");
    EXPECT_TRUE(tbtest::read_file(db->path()) == before);
    for (const auto& e : fs::directory_iterator(fs::path(db->path()).parent_path()))
        EXPECT_EQ(e.path().string().find(".restore"), std::string::npos) << e.path();
}

TEST(BackupOffer, FollowsTheSettings) {
    tb::t_registry& s = tb::app_settings();
    const tb::tdatetime now = tb::encode_date(2024, 6, 10) + 0.5;
    struct {
        const char* what;
        const char* server;
        const char* on_exit;
        const char* if_old;
        const char* old_days;
        double age;   // days since the last backup; < 0: "(Нет)"
        bool offer;
    } cases[] = {
        {"no backup yet", "", "1", "1", "3", -1, true},
        {"3.4 days rounds to 0", "", "1", "1", "3", 3.4, false},
        {"3.6 days rounds to 1", "", "1", "1", "3", 3.6, true},
        {"3.5 days rounds to the even 0", "", "1", "1", "3", 3.5, false},
        {"not only when old", "", "1", "0", "3", 0.1, true},
        {"old days no number", "", "1", "1", "drei", 0.1, true},
        {"backup on exit off", "", "0", "1", "3", -1, false},
        {"database on a server", "srv", "1", "1", "3", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.DBServer = c.server;
        s.BackupOnExit = c.on_exit;
        s.BackupIfOld = c.if_old;
        s.BackupOldDays = c.old_days;
        s.BackupDate = c.age < 0 ? "(Нет)" : tb::datetime_to_str(now - c.age);
        EXPECT_EQ(tb::backup_offer_due(s, now), c.offer);
    }
    s.DBServer.clear();
    s.BackupOnExit = s.BackupIfOld = "1";
    s.BackupOldDays = "3";
    s.BackupDate = "(Нет)";
}

TEST_F(Backup, LeavingOffersTheBackupOnlyWhenDue) {
    connect_and_login();
    struct {
        const char* on_exit;
        bool asked;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto& c : cases) {
        tb::app_settings().BackupOnExit = c.on_exit;
        screen->clear();
        auto* main = tb::create_form<tb::TV_FormMainN>();
        main->show_form();
        main->close();
        ASSERT_FALSE(main->isVisible());   // the offer never keeps the window open
        ASSERT_EQ(screen->boxes.size(), c.asked ? 1u : 0u) << c.on_exit;
        if (c.asked) {
            EXPECT_EQ(screen->boxes[0].text, "Выполнить резервное копирование базы данных?  \r");
        }
        delete main;
    }
}

}  // namespace
