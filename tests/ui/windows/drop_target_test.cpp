// Files dropped on a control: synthesised drops of a file list reach the
// owner's handler with each file's name and content.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "core/base/lang.h"
#include "tests/ui/windows/windows_fixture.h"
#include "ui/windows/drop_target.h"

using namespace tb;

namespace wintest {
namespace {

class DropTarget : public windows_test {
protected:
    struct call {
        int state;
        std::string name;
        std::string content;
    };

    void SetUp() override {
        windows_test::SetUp();
        set_lang_russian(true);
        target = std::make_unique<QWidget>();
        target->resize(100, 100);
        drop = new t_drop(target.get(), [this](t_drop& sender, int state) {
            EXPECT_EQ(sender.control(), target.get());
            calls.push_back({state, sender.file_name(), sender.content() ? sender.content()->data() : std::string()});
        });
        drop->register_target();
    }
    void TearDown() override {
        target.reset();
        windows_test::TearDown();
    }

    // Enters and drops the data on the target; true when the entry was accepted.
    bool drag_and_drop(QMimeData& data) {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.get(), &dropped);
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        return true;
    }

    std::unique_ptr<QWidget> target;
    t_drop* drop = nullptr;
    std::vector<call> calls;
};

TEST_F(DropTarget, SeveralFilesReachTheHandlerBetweenBeginAndEnd) {
    tbtest::write_file(dir.file("первый.txt"), "один");
    tbtest::write_file(dir.file("second.bin"), std::string("\0\1\2", 3));
    tbtest::write_file(dir.file("empty"), "");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("первый.txt"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("second.bin"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("empty")))});
    EXPECT_TRUE(target->acceptDrops());
    ASSERT_TRUE(drag_and_drop(data));
    ASSERT_EQ(calls.size(), 5u);
    std::vector<int> states;
    for (const call& c : calls) states.push_back(c.state);
    EXPECT_EQ(states, (std::vector<int>{dsBegin, dsFile, dsFile, dsFile, dsEnd}));
    EXPECT_EQ(calls[1].name, "первый.txt");   // without the folder
    EXPECT_EQ(calls[1].content, "один");
    EXPECT_EQ(calls[2].name, "second.bin");
    EXPECT_EQ(calls[2].content, std::string("\0\1\2", 3));
    EXPECT_EQ(calls[3].name, "empty");
    EXPECT_EQ(calls[4].name, "");
    EXPECT_EQ(drop->content(), nullptr);   // gone once the handler returned
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(DropTarget, TextAndRemoteAddressesAreNoDrop) {
    QMimeData text;
    text.setText(QStringLiteral("just text"));
    EXPECT_FALSE(drag_and_drop(text));
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
    EXPECT_FALSE(drag_and_drop(remote));
    EXPECT_TRUE(calls.empty());

    drop->revoke();
    EXPECT_FALSE(target->acceptDrops());
    tbtest::write_file(dir.file("a.txt"), "a");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("a.txt")))});
    EXPECT_FALSE(drag_and_drop(files));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DropTarget, LargeAndUnreadableFilesAreRefusedAndTheOthersHandedOver) {
    drop->size_limit = 1000;
    tbtest::write_file(dir.file("big.dat"), std::string(1001, 'x'));
    tbtest::write_file(dir.file("fits.dat"), std::string(1000, 'y'));
    tbtest::write_file(dir.file("locked.dat"), "z");
    ::chmod(dir.file("locked.dat").c_str(), 0);
    ::mkdir(dir.file("folder").c_str(), 0700);
    const bool root = ::geteuid() == 0;   // root reads files of mode 0
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("big.dat"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("locked.dat"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("folder"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("missing.dat"))),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("fits.dat")))});
    ASSERT_TRUE(drag_and_drop(data));
    std::vector<std::string> files;
    for (const call& c : calls)
        if (c.state == dsFile) files.push_back(c.name);
    const std::vector<std::string> expected =
        root ? std::vector<std::string>{"locked.dat", "fits.dat"} : std::vector<std::string>{"fits.dat"};
    EXPECT_EQ(files, expected);
    EXPECT_EQ(calls.front().state, dsBegin);
    EXPECT_EQ(calls.back().state, dsEnd);
    ASSERT_GE(screen->boxes.size(), 3u);
    EXPECT_EQ(screen->boxes[0].caption, " Внимание");
    EXPECT_NE(screen->boxes[0].text.find("\"big.dat\""), std::string::npos) << screen->boxes[0].text;
    ::chmod(dir.file("locked.dat").c_str(), 0600);
}

// A named pipe among the files is refused at once: opening one to read
// would wait for a writer. Should it wait, a writer comes after a while, so
// the test fails instead of hanging.
TEST_F(DropTarget, ANamedPipeIsRefusedWithoutWaiting) {
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    tbtest::write_file(dir.file("after.dat"), "a");
    std::atomic<bool> done{false}, unblocked{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 100 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done) return;
        unblocked = true;
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(pipe)),
                  QUrl::fromLocalFile(QString::fromStdString(dir.file("after.dat")))});
    drag_and_drop(data);
    done = true;
    watchdog.join();
    EXPECT_FALSE(unblocked);
    std::vector<std::string> files;
    for (const call& c : calls)
        if (c.state == dsFile) files.push_back(c.name);
    EXPECT_EQ(files, std::vector<std::string>{"after.dat"});
}

}  // namespace
}  // namespace wintest
