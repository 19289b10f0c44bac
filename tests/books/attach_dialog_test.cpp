// The attachments dialog over a fresh database: the listed files, add,
// rename and remove in the table, the preview pages of a picture, a sound
// and a text, the remembered folder and the save commands, open through the
// display and open with a program of a fake XDG tree.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <thread>

#include "books/attach_dialog.h"
#include "books/attach_files.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "tests/books/attach_test_files.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"
#include "ui/windows/cust_form.h"

namespace {

using namespace tb;

class AttachDialog : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        add_blob(1, 0, "b.txt", "второй", "text two", "02.01.2024");
        add_blob(2, 0, "a.png", "", bookstest::png_bytes(100, 80), "01.01.2024");
        add_blob(3, 1, "photo.png", "", bookstest::png_bytes(10, 10), "01.01.2024");   // a picture: not listed
        add_blob(4, 0, "other.txt", "", "x", "01.01.2024", 8);
    }
    void add_blob(int id, int type, const std::string& file, const std::string& name, const std::string& data,
                  const std::string& date, int link = 7) {
        memo_insert_blob("blobs",
                         {"blob_id", std::to_string(id), "blob_link", std::to_string(link), "blob_type",
                          std::to_string(type), "blob_file", file, "blob_name", name, "blob_data", tb::sql_block(),
                          "data_insert", date},
                         t_block(data));
    }
    // A dialog set up over the link, not shown.
    std::unique_ptr<TV_FormAtchN> open(const std::string& link) {
        list.setvalue("det_blob_link", link);
        list.setobject("table_doc", &table);
        auto d = std::unique_ptr<TV_FormAtchN>(create_form<TV_FormAtchN>());
        d->SetParams(&list);
        d->SetupAttachments();
        return d;
    }
    static std::vector<std::string> captions(TV_FormAtchN& d) {
        std::vector<std::string> out;
        for (int i = 0; i < d.ListView1->count(); ++i) out.push_back(d.ListView1->item(i)->text().toStdString());
        return out;
    }
    static void select(TV_FormAtchN& d, int row) { d.ListView1->setCurrentRow(row); }

    TParam list;
    TMemoTableX table;
};

TEST_F(AttachDialog, ListsTheOwnersFilesWithoutItsPicture) {
    auto d = open("7");
    EXPECT_EQ(captions(*d), (std::vector<std::string>{"a.png", "второй"}));
    EXPECT_EQ(d->nb_media->currentWidget(), d->pg_none);
    auto none = open("null");
    EXPECT_TRUE(captions(*none).empty());
    list.setvalue("det_blob_link", "7 or 1=1");
    EXPECT_THROW(open("7 or 1=1"), e_error);
}

TEST_F(AttachDialog, AddRenameRemoveEditTheTableOnly) {
    auto d = open("7");
    const std::string added = bookstest::write_test_file(folder->path(), "new file.doc", "doc bytes");
    d->AddFile(added);
    ASSERT_EQ(d->ListView1->count(), 3);
    TMemoRecdX* r = table.get_item(2);
    EXPECT_TRUE(r->isnullbyname("blob_id"));
    EXPECT_EQ(r->gettextbyname("blob_file"), "new file.doc");
    EXPECT_EQ(r->getblockbyname("blob_data").view(), "doc bytes");

    std::string long_name;
    for (int i = 0; i < 1100; ++i) long_name += "я";
    d->RenameTo(d->ListView1->item(0), QString::fromStdString("  " + long_name + "  "));
    const std::string cut = long_name.substr(0, 1024 * std::string("я").size());
    EXPECT_EQ(table.get_item(0)->gettextbyname("blob_name"), cut);
    EXPECT_TRUE(table.get_item(0)->modified);
    EXPECT_EQ(d->ListView1->item(0)->text().toStdString(), cut);

    select(*d, 1);
    d->Remove();
    EXPECT_FALSE(table.get_item(1)->visible);
    EXPECT_EQ(d->ListView1->count(), 2);
    // Nothing is written before the caller saves the table.
    EXPECT_EQ(value("select count(*) from blobs"), "4");
    EXPECT_EQ(value("select blob_name from blobs where blob_id=2"), "");
}

// Names the database cannot store are refused where they come in: a file
// added is not taken, a rename keeps the stored name; both say why.
TEST_F(AttachDialog, NamesTheDatabaseCannotStoreAreRefusedByName) {
    auto d = open("7");
    const int before = d->ListView1->count();
    const std::string added = bookstest::write_test_file(folder->path(), "报告.doc", "doc bytes");
    try {
        d->AddFile(added);
        ADD_FAILURE() << "added";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Имя файла «报告.doc» нельзя сохранить в базе данных: символ «报» (U+62A5).  ");
    }
    EXPECT_EQ(d->ListView1->count(), before);
    const std::string old = table.get_item(0)->gettextbyname("blob_name");
    d->RenameTo(d->ListView1->item(0), QString::fromUtf8("Чек 100 ₽"));
    EXPECT_EQ(table.get_item(0)->gettextbyname("blob_name"), old);
    EXPECT_FALSE(table.get_item(0)->modified);
    EXPECT_EQ(d->ListView1->item(0)->text().toStdString(), old);
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_EQ(screen->boxes.back().text,
              "Символ «₽» (U+20BD) нельзя сохранить в базе данных.\r\rИмя не изменено.  ");
}

TEST_F(AttachDialog, PreviewPagesOfAPictureASoundAndAText) {
    add_blob(5, 0, "tone.wav", "", bookstest::wav_bytes(400), "03.01.2024");
    auto d = open("7");
    d->show();
    ASSERT_EQ(captions(*d), (std::vector<std::string>{"a.png", "второй", "tone.wav"}));
    select(*d, 0);
    EXPECT_EQ(d->nb_media->currentWidget(), d->pg_picture);
    EXPECT_EQ(d->Picture().size(), QSize(100, 80));
    EXPECT_FALSE(d->Image7->pixmap().isNull());

    select(*d, 2);
    EXPECT_EQ(d->nb_media->currentWidget(), d->pg_video);
    EXPECT_GT(d->MediaPlayer1->duration(), 300);
    EXPECT_EQ(d->PercentBar1->maximum(), int(d->MediaPlayer1->duration()));

    select(*d, 1);   // a text shows the file's icon
    EXPECT_EQ(d->nb_media->currentWidget(), d->pg_picture);
    EXPECT_FALSE(d->Picture().isEmpty());

    // Without the preview the list covers the notebook's place.
    const int narrow = d->ListView1->width();
    d->ChkbX1->setChecked(false);
    d->CheckBox1Click();
    EXPECT_EQ(d->nb_media->currentWidget(), d->pg_none);
    EXPECT_GT(d->ListView1->width(), narrow);
    d->ChkbX1->setChecked(true);
    d->CheckBox1Click();
    EXPECT_EQ(d->nb_media->currentWidget(), d->pg_picture);
}

TEST_F(AttachDialog, SoundPlaysToItsEnd) {
    add_blob(5, 0, "tone.wav", "", bookstest::wav_bytes(300), "03.01.2024");
    auto d = open("7");
    d->show();
    select(*d, 2);
    ASSERT_EQ(d->nb_media->currentWidget(), d->pg_video);
    for (int i = 0; i < 100 && d->MediaPlayer1->mediaStatus() != QMediaPlayer::EndOfMedia; ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(d->MediaPlayer1->mediaStatus(), QMediaPlayer::EndOfMedia);
}

TEST_F(AttachDialog, TemporaryFilesArePrivateAndStayInTheFolder) {
    add_blob(5, 0, "../../x.png", "", "bytes", "03.01.2024");
    add_blob(6, 0, std::string("bad\x01name.txt"), "", "b", "04.01.2024");
    // 130 Cyrillic letters are 260 bytes: more than a file name may hold.
    std::string letters;
    for (int i = 0; i < 130; ++i) letters += "д";
    add_blob(7, 0, letters + ".pdf", "", "long", "05.01.2024");
    auto d = open("7");
    const std::string temp = get_param("temp dir");
    const std::string cut = letters.substr(0, 125 * 2) + ".pdf";
    struct {
        int row;
        std::string name;
    } cases[] = {{2, "......x.png"}, {3, "file"}, {0, "a.png"}, {4, cut}};
    for (const auto& c : cases) {
        const std::string path = d->WriteTempFile(*table.get_item(c.row), false);
        EXPECT_EQ(path, temp + c.name);
        struct stat st{};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777u, 0600u);
    }
    // A link planted under the name is replaced, its target untouched.
    const std::string target = bookstest::write_test_file(folder->path(), "target.txt", "keep");
    ::unlink((temp + "a.png").c_str());
    ASSERT_EQ(::symlink(target.c_str(), (temp + "a.png").c_str()), 0);
    d->WriteTempFile(*table.get_item(0), false);
    EXPECT_EQ(tbtest::read_file(target), "keep");
    EXPECT_EQ(tbtest::read_file(temp + "a.png"), bookstest::png_bytes(100, 80));
}

TEST_F(AttachDialog, OpenGoesThroughTheDisplayAndAVanishedRowIsReported) {
    auto d = open("7");
    select(*d, 1);
    d->OpenFile();
    ASSERT_EQ(screen->opened.size(), 1u);
    EXPECT_EQ(screen->opened[0], get_param("temp dir") + "b.txt");
    EXPECT_EQ(tbtest::read_file(screen->opened[0]), "text two");

    db->execute("delete from blobs where blob_id=1");
    try {
        d->OpenFile();
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Файл не найден в базе данных.  ");
    }
}

TEST_F(AttachDialog, PropertiesOfAStoredAndANewFile) {
    auto d = open("7");
    d->AddFile(bookstest::write_test_file(folder->path(), "n.txt", "n"));
    select(*d, 1);
    d->Properties();
    select(*d, 2);
    d->Properties();
    const auto texts = box_texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Имя: второй\r\rФайл: b.txt\r\rСоздан: 02.01.2024", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "Имя: n.txt\r\rФайл: n.txt\r\rНовый файл");
}

TEST_F(AttachDialog, SaveAsAndSaveAllRememberTheFolderAndKeepExistingFiles) {
    auto d = open("7");
    const std::string out = folder->path() + "out/";
    std::filesystem::create_directories(out);
    select(*d, 1);
    d->SaveAs(out + "saved.txt");
    EXPECT_EQ(tbtest::read_file(out + "saved.txt"), "text two");
    EXPECT_EQ(profile_read("attach_folder"), out);

    // Save all: the page opens in the remembered folder; a missing folder is
    // made on Yes; an existing file of a name is kept and the new one numbered.
    const std::string target = folder->path() + "all/inner/";
    std::string offered;
    on_modal([&](QWidget* w) {
        auto* page = dynamic_cast<TV_FormUpdtN*>(w);
        ASSERT_NE(page, nullptr);
        auto* edit = page->findChild<TEditX*>(QStringLiteral("ED_Folder"));
        offered = edit->text().toStdString();
        edit->setText(QString::fromStdString(target));
        screen->answers.push_back(box_answer::yes);
        page->findChild<QPushButton*>(QStringLiteral("BT_Save"))->click();
    });
    std::filesystem::create_directories(folder->path() + "all");
    d->SaveAllFiles();
    EXPECT_EQ(offered, out);
    EXPECT_EQ(tbtest::read_file(target + "b.txt"), "text two");
    EXPECT_EQ(tbtest::read_file(target + "a.png"), bookstest::png_bytes(100, 80));
    EXPECT_EQ(profile_read("attach_folder"), target);

    d->SaveAll(target);   // again into the same folder
    EXPECT_EQ(tbtest::read_file(target + "b.txt"), "text two");
    EXPECT_EQ(tbtest::read_file(target + "b[1].txt"), "text two");
}

TEST_F(AttachDialog, OpenWithPassesAStrangeNameAsOneArgument) {
    tbtest::temp_dir xdg{"tbxdg"};
    std::filesystem::create_directories(xdg.path() + "data/applications");
    std::filesystem::create_directories(xdg.path() + "sys");
    ::symlink("/usr/share/mime", (xdg.path() + "sys/mime").c_str());
    const std::string script = xdg.file("args.sh"), out = xdg.file("argv.txt");
    tbtest::write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + out + "'; done\n");
    ::chmod(script.c_str(), 0700);
    tbtest::write_file(xdg.path() + "data/applications/args.desktop",
                       "[Desktop Entry]\nType=Application\nName=Аргументы\nExec=" + script + " %f\n");
    tbtest::write_file(xdg.path() + "data/applications/mimeapps.list",
                       "[Added Associations]\ntext/plain=args.desktop;\n");
    struct env {
        const char* name;
        std::string old;
        env(const char* n, const std::string& v) : name(n), old(std::getenv(n) ? std::getenv(n) : "") { ::setenv(n, v.c_str(), 1); }
        ~env() { ::setenv(name, old.c_str(), 1); }
    } data_home{"XDG_DATA_HOME", xdg.path() + "data"}, data_dirs{"XDG_DATA_DIRS", xdg.path() + "sys"},
        config_home{"XDG_CONFIG_HOME", xdg.path() + "config"}, config_dirs{"XDG_CONFIG_DIRS", xdg.path() + "config"};

    const std::string strange = "my file \"1\" $(id).txt";
    add_blob(5, 0, strange, "", "strange", "03.01.2024");
    auto d = open("7");
    select(*d, 2);
    d->PMenuM2Popup();
    ASSERT_EQ(d->Programs().size(), 1u);
    TMemoTableX programs;
    GetOpenWithPrograms(".txt", programs);
    ASSERT_EQ(programs.count(), 1);
    EXPECT_EQ(programs.get_item(0)->gettextbyname("program_name"), "args.desktop");
    EXPECT_EQ(programs.get_item(0)->gettextbyname("program_open"), script + " %f");
    EXPECT_EQ(d->Programs()[0].title, "Аргументы");
    const QList<QAction*> items = d->N1->actions();
    ASSERT_EQ(items.size(), 3);   // the program, "-", the chooser
    EXPECT_EQ(items.back()->text().toStdString(), "Выбрать программу...");
    items.front()->trigger();
    std::string text;
    for (int i = 0; i < 100 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (::access(out.c_str(), F_OK) == 0) text = tbtest::read_file(out);
    }
    EXPECT_EQ(text, get_param("temp dir") + strange + "\n");

    // "Выбрать программу...": our chooser over every entry, started the same way.
    ::unlink(out.c_str());
    on_modal([](QWidget* window) {
        auto* list = window->findChild<QListWidget*>(QStringLiteral("LV_Programs"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text().toStdString(), "Аргументы");
        list->setCurrentRow(0);
        static_cast<QDialog*>(window)->accept();
    });
    d->N1->actions().back()->trigger();
    text.clear();
    for (int i = 0; i < 100 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (::access(out.c_str(), F_OK) == 0) text = tbtest::read_file(out);
    }
    EXPECT_EQ(text, get_param("temp dir") + strange + "\n");

    // An entry that would run the file's name as a shell command is refused
    // with its reason.
    d->OpenWith({"sh.desktop", "Оболочка", "sh -c"});
    const auto texts = box_texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Программа \"Оболочка\" не запущена: строка запуска передала бы имя файла оболочке как "
                            "команду.  ");

    // An unknown type offers only the chooser.
    add_blob(6, 0, "data.zzqq", "", "z", "04.01.2024");
    auto other = open("7");
    select(*other, 3);
    other->PMenuM2Popup();
    ASSERT_EQ(other->N1->actions().size(), 1);
}

// The menu's file commands and the two buttons need a selected file; the
// list's keys run the commands, and while a name is edited they are the
// editor's.
TEST_F(AttachDialog, MenuButtonsAndKeysFollowTheSelection) {
    auto d = open("7");
    d->show();
    const auto states = [&] {
        d->PMenuM2Popup();
        std::vector<bool> out;
        for (const char* name : {"N7", "N1", "N6", "N8", "N5", "N3", "N4", "N9"})
            out.push_back(d->PMenuM2->findChild<QAction*>(QString::fromLatin1(name))->isEnabled());
        out.push_back(d->Button4->isEnabled());
        out.push_back(d->Button5->isEnabled());
        return out;
    };
    ASSERT_EQ(d->ListView1->selectedItems().size(), 0);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false, false, false, true, true, false, false}));
    select(*d, 1);
    EXPECT_EQ(states(), std::vector<bool>(10, true));

    const auto key = [&](QWidget* target, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    // Enter: save as, the save dialog proposes the stored file name.
    std::string proposed;
    on_modal([&](QWidget* w) {
        auto* dialog = dynamic_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        proposed = dialog->selectedFiles().value(0).toStdString();
        dialog->reject();
    });
    key(d->ListView1, Qt::Key_Return);
    EXPECT_NE(proposed.find("b.txt"), std::string::npos) << proposed;

    // Insert: the open dialog for several existing files.
    bool opened = false;
    on_modal([&](QWidget* w) {
        auto* dialog = dynamic_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        opened = dialog->acceptMode() == QFileDialog::AcceptOpen && dialog->fileMode() == QFileDialog::ExistingFiles;
        dialog->reject();
    });
    key(d->ListView1, Qt::Key_Insert);
    EXPECT_TRUE(opened);
    d->AddFile(bookstest::write_test_file(folder->path(), "key.txt", "key bytes"));

    // F2 edits the name; the editor's Enter ends the edit and is no save as
    // (a save dialog would stay open here), its Insert adds no file.
    int dialogs = 0;   // a command the editor's keys ran by mistake
    vcl::set_modal_hook([&dialogs](QWidget* w) {
        ++dialogs;
        QTimer::singleShot(0, w, [window = QPointer<QWidget>(w)] {
            if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->reject();
        });
    });
    select(*d, 1);
    key(d->ListView1, Qt::Key_F2);
    auto* editor = d->ListView1->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("  новое имя  "));
    key(editor, Qt::Key_Insert);
    key(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    vcl::set_modal_hook(nullptr);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(table.get_item(1)->gettextbyname("blob_name"), "новое имя");
    EXPECT_TRUE(table.get_item(1)->modified);
    EXPECT_EQ(captions(*d), (std::vector<std::string>{"a.png", "новое имя", "key.txt"}));

    // Delete removes the selected file from the list, nothing from the database.
    select(*d, 0);
    key(d->ListView1, Qt::Key_Delete);
    EXPECT_FALSE(table.get_item(0)->visible);
    EXPECT_EQ(captions(*d), (std::vector<std::string>{"новое имя", "key.txt"}));
    EXPECT_EQ(value("select count(*) from blobs"), "4");
}

TEST_F(AttachDialog, ShownModallyTheTableComesBackOnOk) {
    list.setvalue("det_blob_link", "7");
    list.setobject("table_doc", &table);
    on_modal([&](QWidget* w) {
        auto* d = dynamic_cast<TV_FormAtchN*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle().toStdString(), " Вложенные файлы");
        d->Button1->click();
    });
    EXPECT_TRUE(TV_FormAtchN::ShowAttachments(&list));
    EXPECT_EQ(table.count(), 2);
    on_modal([&](QWidget* w) { dynamic_cast<TV_FormAtchN*>(w)->Button2->click(); });
    EXPECT_FALSE(TV_FormAtchN::ShowAttachments(&list));
}

}  // namespace
