// The extended file dialogs: the initial folder, the name while open, the
// type change of save dialogs, and the information and picture panes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include <sys/stat.h>

#include "tests/support/engine_root.h"
#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/dialogs_ex.h"
#include "ui/report/page_writers.h"

namespace {

using tb::TOpenDialogEx;

class DialogsTest : public rtest::ui_report_test {
protected:
    QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
    // Runs the dialog with the action inside it; the dialog is cancelled
    // afterwards unless the action closed it.
    bool run(TOpenDialogEx& d, std::function<void(QFileDialog&)> action) {
        rtest::on_modal([action](QWidget* w) {
            auto* fd = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(fd, nullptr);
            action(*fd);
            if (fd->isVisible()) fd->reject();
        });
        return d.Execute();
    }
    // As the user chooses a file type.
    static void choose_type(QFileDialog& fd, int index) {
        auto* types = fd.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(index);
        emit types->activated(index);
    }
};

TEST_F(DialogsTest, InitialDirKeepsOnlyTheRoot) {
    TOpenDialogEx d;
    struct case_ {
        const char* in;
        const char* stored;
    } cases[] = {{"/home/user/", "/home/user"}, {"/home/user", "/home/user"}, {"/", "/"}, {"C:\\", "C:\\"},
                 {"D:\\data\\", "D:\\data"}};
    for (const case_& c : cases) {
        d.setinitialdir(QString::fromLatin1(c.in));
        EXPECT_EQ(d.InitialDir(), QString::fromLatin1(c.stored)) << c.in;
    }
}

TEST_F(DialogsTest, TypeChangeRule) {
    struct case_ {
        const char* name;
        const char* pattern;
        const char* result;
    } cases[] = {
        {"name.png", "*.bmp;*.jpg", "name.jpg"}, {"name.bmp", "*.bmp;*.jpg", "name.bmp"},
        {"name", "*.bmp;*.jpg", "name"},         {"name.PNG", "*.gif", "name.gif"},
        {"name.png", "*.*", "name.png"},         {"dir.v1/name", "*.gif", "dir.v1/name"},
        {"", "*.gif", ""},
    };
    for (const case_& c : cases)
        EXPECT_EQ(TOpenDialogEx::adjust_type_name(QString::fromUtf8(c.name), QString::fromLatin1(c.pattern)),
                  QString::fromUtf8(c.result))
            << c.name << " " << c.pattern;
}

TEST_F(DialogsTest, SaveDialogChangesTheTypedExtension) {
    tb::TSaveInfoDialog d;
    d.Filter = QStringLiteral("PNG (*.png)|*.png|Рисунки|*.bmp;*.jpg|Все|*.*");
    d.setInitialDir(QString::fromStdString(dir.path()));
    int type_changes = 0;
    d.OnTypeChange = [&] { ++type_changes; };
    const bool ok = run(d, [&](QFileDialog& fd) {
        QLineEdit* box = d.name_box();
        ASSERT_NE(box, nullptr);
        box->setText(QStringLiteral("name.png"));
        choose_type(fd, 1);
        EXPECT_EQ(box->text(), QStringLiteral("name.jpg"));
        EXPECT_EQ(d.FilterIndex, 2);
        box->setText(QStringLiteral("name.bmp"));
        choose_type(fd, 0);
        EXPECT_EQ(box->text(), QStringLiteral("name.png"));
        choose_type(fd, 1);
        box->setText(QStringLiteral("name.bmp"));
        choose_type(fd, 1);
        EXPECT_EQ(box->text(), QStringLiteral("name.bmp"));
        box->setText(QStringLiteral("name"));
        choose_type(fd, 2);
        EXPECT_EQ(box->text(), QStringLiteral("name"));
        // The name while open is the dialog's.
        box->setText(QStringLiteral("chosen.bmp"));
        EXPECT_EQ(d.FileName(), QDir(QString::fromStdString(dir.path())).filePath(QStringLiteral("chosen.bmp")));
        static_cast<QDialog&>(fd).accept();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(type_changes, 5);
    EXPECT_EQ(d.FileName(), path("chosen.bmp"));
    EXPECT_EQ(d.Files(), QStringList{path("chosen.bmp")});
    EXPECT_EQ(d.FilterIndex, 3);
}

TEST_F(DialogsTest, CancelKeepsTheFileName) {
    tb::TOpenInfoDialog d;
    d.setFileName(QStringLiteral("kept.txt"));
    bool shown = false, closed = false;
    d.OnShow = [&] { shown = true; };
    d.OnClose = [&] { closed = true; };
    EXPECT_FALSE(run(d, [](QFileDialog&) {}));
    EXPECT_EQ(d.FileName(), QStringLiteral("kept.txt"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(closed);
    EXPECT_EQ(d.InfoPanel, nullptr);
}

TEST_F(DialogsTest, InformationPane) {
    tbtest::write_file(dir.file("notes.txt"), "some text");
    tb::TOpenInfoDialog d;
    d.setInitialDir(QString::fromStdString(dir.path()));
    QString info_for;
    d.OnInfo = [&](const QString& sel, QString& text) {
        info_for = sel;
        if (sel.endsWith(QStringLiteral("replace.txt"))) text = QStringLiteral("свой текст");
    };
    int changes = 0;
    d.OnSelectionChange = [&] { ++changes; };
    run(d, [&](QFileDialog& fd) {
        changes = 0;
        ASSERT_NE(d.InfoPanel, nullptr);
        EXPECT_EQ(d.PaintBox->size(), QSize(50, 42));
        // Below the standard controls, across the dialog.
        EXPECT_GT(d.InfoPanel->geometry().top(), fd.findChild<QWidget*>(QStringLiteral("fileNameEdit"))->geometry().top());
        emit fd.currentChanged(path("notes.txt"));
        EXPECT_EQ(d.selection(), path("notes.txt"));
        EXPECT_FALSE(d.icon().isNull());
        EXPECT_TRUE(d.InfoLabel->text().endsWith(QStringLiteral("\nnotes.txt"))) << d.InfoLabel->text().toStdString();
        // A folder shows its own name.
        emit fd.currentChanged(QString::fromStdString(dir.path()));
        EXPECT_TRUE(d.InfoLabel->text().endsWith(QDir(QString::fromStdString(dir.path())).dirName()));
        // A name that does not exist in an existing folder selects the folder.
        emit fd.currentChanged(path("missing.txt"));
        EXPECT_EQ(QDir(d.selection()), QDir(QString::fromStdString(dir.path())));
        // A pattern selects its folder too; a path in no folder shows nothing.
        emit fd.currentChanged(QStringLiteral("/no/such/folder/x.txt"));
        EXPECT_TRUE(d.InfoLabel->text().isEmpty());
        EXPECT_TRUE(d.icon().isNull());
        tbtest::write_file(dir.file("replace.txt"), "x");
        emit fd.currentChanged(path("replace.txt"));
        EXPECT_EQ(d.InfoLabel->text(), QStringLiteral("свой текст"));
    });
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(info_for.endsWith(QStringLiteral("replace.txt")));
}

TEST_F(DialogsTest, TheSaveDialogShowsItsColumnsWholeAndThePaneAtItsDesignedHeight) {
    tbtest::write_file(dir.file("tbdata_2026-12-27_backup_of_the_household.fbk"), "x");
    tb::TSaveInfoDialog d;
    d.Filter = QStringLiteral("Резервные копии (*.fbk)|*.fbk|Все файлы|*.*");
    d.setInitialDir(QString::fromStdString(dir.path()));
    run(d, [&](QFileDialog& fd) {
        auto* view = fd.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QElapsedTimer clock;
        clock.start();
        while (view->model()->rowCount(view->rootIndex()) == 0 && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::processEvents();
        ASSERT_GT(view->model()->rowCount(view->rootIndex()), 0);
        // Every text of the list fits its column (the name beside its icon).
        const QAbstractItemModel& model = *view->model();
        for (int row = 0; row < model.rowCount(view->rootIndex()); ++row)
            for (int column = 0; column < view->header()->count(); ++column) {
                const QModelIndex index = model.index(row, column, view->rootIndex());
                const QString text = index.data().toString();
                const int needed = view->fontMetrics().horizontalAdvance(text) +
                                   (column == 0 ? view->iconSize().width() : 0);
                EXPECT_GE(view->visualRect(index).width(), needed) << text.toStdString();
            }
        EXPECT_LE(view->header()->length(), view->viewport()->width());
        EXPECT_EQ(d.InfoPanel->height(), 42 + 2 * 20);
        fd.grab().save(QString::fromStdString(tbtest::engine_root::binary_dir() + "save_dialog.png"));
    });
}

TEST_F(DialogsTest, PicturePreviewPane) {
    rtest::filled_image(600, 300, Qt::red).save(path("big.bmp"), "BMP");
    tb::save_gif_file(rtest::filled_image(20, 10, Qt::blue), path("small.gif"));
    tbtest::write_file(dir.file("damaged.jpg"), "no picture here");
    ::mkdir((dir.path() + "folder").c_str(), 0700);
    tb::TOpenViewDialog d;
    d.setInitialDir(QString::fromStdString(dir.path()));
    run(d, [&](QFileDialog& fd) {
        ASSERT_NE(d.PicturePanel, nullptr);
        // Right of the standard controls.
        EXPECT_GT(d.PicturePanel->geometry().left(),
                  fd.findChild<QWidget*>(QStringLiteral("fileNameEdit"))->geometry().left());
        d.PaintBox->resize(200, 200);

        emit fd.currentChanged(path("big.bmp"));
        EXPECT_TRUE(d.valid_picture());
        EXPECT_FALSE(d.showing_icon());
        EXPECT_EQ(d.picture_rect(), QRect(0, 50, 200, 100));   // shrunk, proportions kept, centred

        emit fd.currentChanged(path("small.gif"));
        EXPECT_TRUE(d.valid_picture());
        EXPECT_EQ(d.picture_rect(), QRect(90, 95, 20, 10));

        emit fd.currentChanged(path("damaged.jpg"));
        EXPECT_FALSE(d.valid_picture());
        EXPECT_TRUE(d.showing_icon());
        EXPECT_EQ(d.shown_name(), QStringLiteral("damaged.jpg"));

        emit fd.currentChanged(path("folder") + QStringLiteral("/"));
        EXPECT_TRUE(d.showing_icon());
        EXPECT_EQ(d.shown_name(), QStringLiteral("folder"));
        // The pane paints without trouble.
        EXPECT_FALSE(d.PaintBox->grab().isNull());
    });
}

TEST_F(DialogsTest, OldStyleSaveViewDialogHasNoPane) {
    tb::TSaveViewDialog d;
    d.Options |= tb::ofOldStyleDialog;
    run(d, [&](QFileDialog&) { EXPECT_EQ(d.PicturePanel, nullptr); });
}

}  // namespace
