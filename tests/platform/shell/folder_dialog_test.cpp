#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <string>

#include "platform/shell/folder_dialog.h"
#include "tests/support/temp_dir.h"

namespace {

// Records what select_folder asked and answers with a fixed text.
struct recorded_dialog {
    QWidget* owner = nullptr;
    QString title, folder;
    int calls = 0;
};

class folder_dialog : public ::testing::Test {
protected:
    void answer(const QString& chosen) {
        tb::set_folder_dialog([this, chosen](QWidget* owner, const QString& title, const QString& folder) {
            seen_.owner = owner;
            seen_.title = title;
            seen_.folder = folder;
            ++seen_.calls;
            return chosen;
        });
    }
    void TearDown() override { tb::set_folder_dialog({}); }

    recorded_dialog seen_;
};

TEST_F(folder_dialog, chosen_folder_ends_with_a_slash) {
    struct choice_case {
        QString chosen;
        std::string expected;
    };
    const choice_case cases[] = {
        {QString::fromUtf8("/home/ольга/Документы"), "/home/ольга/Документы/"},
        {"/srv/files/", "/srv/files/"},
        {"/", "/"},
    };
    for (const choice_case& c : cases) {
        SCOPED_TRACE(c.expected);
        answer(c.chosen);
        std::string folder = "/home/ольга/Старая папка/";
        ASSERT_TRUE(tb::select_folder(folder));
        EXPECT_EQ(folder, c.expected);
        EXPECT_EQ(seen_.title, QString::fromUtf8("Выбор папки."));
        EXPECT_EQ(seen_.folder, QString::fromUtf8("/home/ольга/Старая папка/"));   // opened at the given folder
    }
    EXPECT_EQ(seen_.calls, 3);
}

TEST_F(folder_dialog, cancel_leaves_the_folder) {
    answer(QString());
    std::string folder = "/home/ольга/";
    EXPECT_FALSE(tb::select_folder(folder));
    EXPECT_EQ(folder, "/home/ольга/");
    EXPECT_EQ(seen_.calls, 1);
}

TEST_F(folder_dialog, owned_by_the_active_window_else_the_main_window) {
    answer("/tmp");
    QMainWindow main;
    main.show();
    QApplication::setActiveWindow(nullptr);
    std::string folder;
    ASSERT_TRUE(tb::select_folder(folder));
    EXPECT_EQ(seen_.owner, &main);

    QDialog dialog(&main);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(tb::select_folder(folder));
    EXPECT_EQ(seen_.owner, &dialog);
}

// The desktop's own dialog, answered from a timer as soon as it is up. A
// dialog that never shows fails the test instead of hanging it.
class desktop_folder_dialog : public ::testing::Test {
protected:
    void when_dialog_shows(std::function<void(QFileDialog*)> act) {
        auto* timer = new QTimer;
        auto* clock = new QElapsedTimer;
        clock->start();
        QObject::connect(timer, &QTimer::timeout, [this, timer, clock, act] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                title_ = dialog->windowTitle();
                directory_ = dialog->directory().absolutePath();
                dirs_only_ = dialog->fileMode() == QFileDialog::Directory &&
                             dialog->testOption(QFileDialog::ShowDirsOnly);
                act(dialog);
            } else if (clock->elapsed() < 5000) {
                return;
            } else {
                ADD_FAILURE() << "the folder dialog never showed";
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            }
            timer->stop();
            timer->deleteLater();
            delete clock;
        });
        timer->start(10);
    }

    QString title_, directory_;
    bool dirs_only_ = false;
};

TEST_F(desktop_folder_dialog, accepts_and_cancels) {
    tbtest::temp_dir dir;
    const std::string start = dir.file("Выгрузка");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(start)));

    std::string folder = start + "/";
    when_dialog_shows([](QFileDialog* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    ASSERT_TRUE(tb::select_folder(folder));
    EXPECT_EQ(folder, start + "/");
    EXPECT_EQ(title_, QString::fromUtf8("Выбор папки."));
    EXPECT_EQ(directory_, QString::fromStdString(start));
    EXPECT_TRUE(dirs_only_);

    folder = dir.path();
    when_dialog_shows([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(tb::select_folder(folder));
    EXPECT_EQ(folder, dir.path());
}

}  // namespace
