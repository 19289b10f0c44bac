// The notes and collections: the data class over a real database (period,
// visibility, colour, type, writes read back, the delete with its files and
// its refusal) and the two windows (opening, rights, preview, append
// defaults, the colour menu, cell pictures, the remembered start date).
#include <cmath>
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractButton>
#include <QMenu>

#include <algorithm>

#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/note_data.h"
#include "journals/note_window.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "tests/journals/journal_test_move.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/windows/memo_atom.h"

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

class Notes : public journaltest::journal_test {
protected:
    void add_note(int id, int type, const std::string& date, int writer = 1, const std::string& flag = "Y",
                  const std::string& attr = "W", int link = 0) {
        db->execute("insert into notes (note_id, note_type, note_num, note_date, note_change, note_comment, "
                    "note_text, note_attr, note_flag, cont_writer, blob_link) values (" +
                    std::to_string(id) + ", " + std::to_string(type) + ", " + std::to_string(id) + ", '" + date +
                    "', '" + date + "', 'Тема " + std::to_string(id) + "', 'Текст', '" + attr + "', '" + flag +
                    "', " + std::to_string(writer) + ", " + (link ? std::to_string(link) : std::string("null")) +
                    ")");
    }
    // A data class of the type over a table of its own with the filter.
    void load(const std::string& type, const std::string& attr, const std::string& other) {
        data = t_custrept::create<t_nacdnote>(table.get(), type);
        data->params = params.get();
        params->setvalue("date_1", "01.01.2026");
        params->setvalue("date_2", "31.12.2026");
        params->setvalue("note_attr", attr);
        params->setvalue("note_other", other);
        data->load();
    }
    std::unique_ptr<TMemoTableX> table = memo_create(0);
    std::unique_ptr<TParam> params = param_create();
    t_custrept::ptr<t_nacdnote> data;
};

TEST_F(Notes, ALoadListsItsTypeColourPeriodAndVisibleRows) {
    add_note(1, 1, "01.06.2026", 1, "Y", "R");
    add_note(2, 1, "02.06.2026", 1, "P", "W");
    add_note(3, 2, "03.06.2026", 1, "Y", "R");   // a collection
    add_note(4, 1, "04.06.2026", 40, "Y", "R");  // another's public note
    add_note(5, 1, "05.06.2026", 40, "P", "R");  // another's private note
    add_note(6, 1, "31.12.2026 23:59", 1, "Y", "G");
    add_note(7, 1, "01.01.2027 00:00", 1, "Y", "G");
    add_note(8, 2, "31.12.2025 23:59", 1, "Y", "R");
    struct {
        const char* type;
        const char* attr;
        const char* other;
        std::vector<std::string> ids;
    } cases[] = {
        {"1", "null", "null", {"1", "2", "6"}},
        {"1", "null", "", {"1", "2", "4", "6"}},
        {"1", "R", "", {"1", "4"}},
        {"1", "G", "null", {"6"}},
        {"2", "null", "", {"3"}},
        {"2", "W", "", {}},
    };
    for (const auto& c : cases) {
        table->clearorder();
        load(c.type, c.attr, c.other);
        EXPECT_EQ(ids(*table, "note_id"), c.ids) << c.type << " " << c.attr << " " << c.other;
    }
    ASSERT_EQ(table->count(), 0);
    load("1", "null", "");
    EXPECT_EQ(table->get_item(0)->gettextbyname("writer_name"), "Администратор");
    EXPECT_EQ(table->get_item(0)->gettextbyname("blob_count"), "0");
    // A colour value that is no key of the list is refused before any statement.
    params->setvalue("note_attr", "R' or 'a'='a");
    EXPECT_THROW(data->load(), e_error);
}

TEST_F(Notes, InsertUpdateAndDeleteAreReadBack) {
    load("2", "null", "");
    params->setvalue("det_note_id", "null");
    for (const auto& [k, v] : std::vector<std::pair<std::string, std::string>>{
             {"det_note_type", "2"}, {"det_note_num", "3"}, {"det_note_comment", "Марки"}, {"det_note_text", "Альбом"},
             {"det_note_attr", "B"}, {"det_note_flag", "Y"}, {"det_cont_writer", "1"}})
        params->setvalue(k, v);
    data->insert();
    ASSERT_EQ(table->count(), 1);
    TMemoRecdX* r = table->get_item(0);
    const std::string id = params->getvalue("det_note_id");
    EXPECT_EQ(r->gettextbyname("note_id"), id);
    EXPECT_EQ(rows("select note_type, note_num, note_comment, note_text, note_attr, note_flag, cont_writer from notes"),
              (rows_t{{"2", "3", "Марки", "Альбом", "B", "Y", "1"}}));
    EXPECT_EQ(r->gettextbyname("writer_name"), "Администратор");
    // The creation time is the server's; the change time starts equal to it.
    EXPECT_EQ(value("select count(*) from notes where note_date > current_timestamp - 1 and note_change = note_date"),
              "1");

    db->execute("update notes set note_date='01.01.2026', note_change='01.01.2026'");
    params->setvalue("det_note_comment", "Монеты");
    params->setvalue("det_note_type", "1");     // never written by an update
    params->setvalue("det_cont_writer", "40");  // nor this
    params->setvalue("det_note_flag", "P");
    data->update(r);
    EXPECT_EQ(rows("select note_type, note_comment, note_flag, cont_writer, note_date from notes"),
              (rows_t{{"2", "Монеты", "P", "1", "01-JAN-2026"}}));   // the creation time kept
    EXPECT_EQ(value("select count(*) from notes where note_change > current_timestamp - 1"), "1");
    EXPECT_EQ(r->gettextbyname("note_comment"), "Монеты");
    EXPECT_FALSE(r->modified);
}

TEST_F(Notes, ADeleteRemovesTheFilesOrIsRefusedWhole) {
    add_note(1, 1, "01.06.2026", 1, "Y", "W", 70);
    add_note(2, 1, "02.06.2026", 1, "Y", "W");   // no link: no file goes
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 70, 0, 'a.txt')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (2, 70, 0, 'b.txt')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (3, 71, 0, 'c.txt')");
    load("1", "null", "");
    ASSERT_EQ(table->count(), 2);
    EXPECT_EQ(table->get_item(0)->gettextbyname("blob_count"), "2");

    // The database refuses the second delete: the rows and the record stay.
    db->execute("create exception e_test_note 'kept'");
    db->execute("create trigger t_test_note for notes before delete as begin "
                "if (old.note_id = 2) then exception e_test_note; end");
    record_toparams(*table->get_item(1), *params, "det_");
    try {
        data->delete_(table->get_item(1));
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), record_in_use_text);
    }
    EXPECT_EQ(table->count(), 2);
    EXPECT_EQ(value("select count(*) from notes"), "2");

    record_toparams(*table->get_item(0), *params, "det_");
    data->delete_(table->get_item(0));
    EXPECT_EQ(ids(*table, "note_id"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(rows("select blob_id from blobs"), (rows_t{{"3"}}));
    EXPECT_EQ(value("select count(*) from notes"), "1");
}

}  // namespace

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

class NoteWindows : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        app_settings().FontCaptionSize = 12;
        app_settings().FontCaptionName = "Serif";
        app_settings().ShowWriter = "0";
    }
    void add_note(int id, int type, int writer, const std::string& flag, const std::string& attr,
                  const std::string& text = "'Текст'", int link = 0) {
        db->execute("insert into notes (note_id, note_type, note_num, note_date, note_comment, note_text, note_attr, "
                    "note_flag, cont_writer, blob_link) values (" +
                    std::to_string(id) + ", " + std::to_string(type) + ", " + std::to_string(id) +
                    ", '0" + std::to_string(id) + ".06.2026', 'Тема " + std::to_string(id) + "', " + text + ", '" + attr + "', '" + flag +
                    "', " + std::to_string(writer) + ", " + (link ? std::to_string(link) : std::string("null")) + ")");
    }
    template <class W>
    QPointer<W> open() {
        QPointer<W> w = create_form<W>();
        EXPECT_TRUE(w->ShowForm(0));
        vcl::process_messages();
        return w;
    }
    static void go(TV_CustNacdN& w, int row) {
        w.mg_main->setRow(w.mg_main->recordrow(row));
        vcl::process_messages();
    }
    // The page dialog: the action on it, then OK (or Cancel).
    void on_page(std::function<void(TV_FormUpdtN&)> action, bool ok = true) {
        on_modal([action, ok](QWidget* w) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(w);
            ASSERT_NE(d, nullptr);
            action(*d);
            (ok ? d->Button1 : d->Button2)->click();
        });
    }
    static std::vector<std::string> column_texts(TV_CustNacdN& w) {
        std::vector<std::string> out;
        const double scale = vcl::design_scale_for(w.mg_main->font()).x;   // the widths as designed
        for (int i = 0; i < w.mg_main->Columns().count(); ++i) {
            const t_columnitem* c = w.mg_main->Columns()[i];
            out.push_back(c->FieldName() + ":" + c->Caption() + ":" + std::to_string(std::lround(c->Width() / scale)));
        }
        return out;
    }
};

TEST_F(NoteWindows, OpenWithTheirCaptionColumnsAndAtoms) {
    struct {
        bool collections;
        const char* caption;
        const char* form;
        const char* help;
    } cases[] = {{false, "Заметки", "V_NacdNoteN", "nacdnote.html"}, {true, "Коллекции", "V_NacdFileN", "nacdfile.html"}};
    for (const auto& c : cases) {
        QPointer<TV_NacdNoteN> w = c.collections ? QPointer<TV_NacdNoteN>(open<TV_NacdFileN>().data())
                                                 : open<TV_NacdNoteN>();
        EXPECT_EQ(w->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(w->objectName().toStdString(), c.form);
        std::string help;
        w->GetHelpPage(help);
        EXPECT_NE(help.find(c.help), std::string::npos) << help;
        EXPECT_EQ(w->mg_main->GUID().toStdString().find("note"), 0u);
        EXPECT_EQ(column_texts(*w), (std::vector<std::string>{"note_num:Номер:46", "note_comment:Тема:482",
                                                              "blob_count:Вл.:20", "note_date:Дата создания:140",
                                                              "note_change:Дата изменения:140"}));
        t_atom* colour = w->ma_main->findatom("note_attr");
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour->Caption(), "Цвет");
        EXPECT_EQ(colour->Nicks().text(), "Все\nБелый\nКрасный\nЗеленый\nСиний\nЖелтый\n");
        EXPECT_EQ(colour->getvalue(), "null");
        EXPECT_EQ(w->ma_main->findatom("date_1")->getvalue(), "01.01.2005");
        EXPECT_EQ(w->ma_main->findatom("date_2")->Caption(), "Конец периода");
        EXPECT_EQ(w->GetParams()->getvalue("note_other"), "");   // the administrator sees others' rows
        w->close();
        vcl::process_messages();
    }
}

TEST_F(NoteWindows, ThePreviewAndTheStatusLine) {
    add_note(1, 1, 1, "Y", "W", "'Хлеб <b>'");
    add_note(2, 1, 1, "Y", "W", "null");
    QPointer<TV_NacdNoteN> w = open<TV_NacdNoteN>();
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Заметки с 01.01.2005 по 31.12.2026");
    go(*w, 0);
    EXPECT_EQ(w->PreviewText(), "<s=12><n=Serif><c=#4>Тема 1</n></c></s>\r\rХлеб <lt>b>");
    app_settings().ShowWriter = "1";
    go(*w, 1);
    EXPECT_EQ(w->PreviewText(), "<s=12><n=Serif><c=#4>Тема 2</n></c></s>\r\r\r\r\r\r<s=6>Создано: Администратор");
    // A colour chosen in the filter shows in the status line.
    w->ma_main->findatom("note_attr")->setvalue("R");
    w->Refresh(3);
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Заметки с 01.01.2005 по 31.12.2026 Цвет: Красный");
    EXPECT_EQ(w->table->count(), 0);
    EXPECT_EQ(w->PreviewText(), "нет содержания");
}

TEST_F(NoteWindows, AppendProposesTheNextNumberAndTheFilterColour) {
    add_note(4, 1, 1, "Y", "W");   // a note: the collections start afresh
    QPointer<TV_NacdFileN> w = open<TV_NacdFileN>();
    std::map<std::string, std::string> seen;
    on_page([&](TV_FormUpdtN& d) {
        for (const char* k : {"det_note_id", "det_note_type", "det_note_num", "det_note_attr", "det_note_flag",
                              "det_cont_writer", "param_caption"})
            seen[k] = d.GetParams()->getvalue(k);
        d.findChild<TEditX*>("ED_NoteComment")->setText(QStringLiteral("Марки"));
    });
    w->DoAppend();
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"det_note_id", "null"}, {"det_note_type", "2"},
                                                        {"det_note_num", "1"}, {"det_note_attr", "W"},
                                                        {"det_note_flag", "Y"}, {"det_cont_writer", "1"},
                                                        {"param_caption", " Коллекция"}}));
    EXPECT_EQ(rows("select note_type, note_num, note_comment, note_attr, note_flag from notes where note_type=2"),
              (rows_t{{"2", "1", "Марки", "W", "Y"}}));
    EXPECT_EQ(w->Current()->gettextbyname("note_comment"), "Марки");

    // With a colour chosen the new note takes it; the number follows the
    // last; Cancel writes nothing.
    w->ma_main->findatom("note_attr")->setvalue("G");
    w->Refresh(3);
    on_page([&](TV_FormUpdtN& d) {
        seen["det_note_attr"] = d.GetParams()->getvalue("det_note_attr");
        seen["det_note_num"] = d.GetParams()->getvalue("det_note_num");
    }, false);
    w->DoAppend();
    EXPECT_EQ(seen["det_note_attr"], "G");
    EXPECT_EQ(seen["det_note_num"], "2");
    EXPECT_EQ(value("select count(*) from notes"), "2");
}

TEST_F(NoteWindows, EditAndDeleteNameTheSubjectAndAskTheRights) {
    add_note(1, 1, 1, "Y", "W");
    add_note(2, 1, 40, "Y", "W");   // another's public note
    QPointer<TV_NacdNoteN> w = open<TV_NacdNoteN>();
    go(*w, 0);
    on_page([](TV_FormUpdtN& d) { d.findChild<TEditX*>("ED_NoteComment")->setText(QStringLiteral("Новая тема")); });
    w->TextEdit1DblClick();   // a double click on the preview edits
    EXPECT_EQ(value("select note_comment from notes where note_id=1"), "Новая тема");
    EXPECT_NE(w->PreviewText().find("Новая тема"), std::string::npos);

    screen->answers.push_back(box_answer::no);
    EXPECT_THROW(w->DoDelete(), std::exception);   // No ends the command
    EXPECT_EQ(box_texts().back(), "Удалить запись?\r\rНовая тема  \r");
    EXPECT_EQ(value("select count(*) from notes"), "2");

    // Only the notes' edit right: another's note is refused before any question.
    regrant({1000, 1001, 1003});
    go(*w, 1);
    screen->boxes.clear();
    EXPECT_THROW(w->DoDelete(), std::exception);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Вы не можете редактировать заметки других пользователей.  "}));
    EXPECT_EQ(screen->boxes[0].caption, " Права");
}

TEST_F(NoteWindows, TheColourMenuWritesUnderBothRights) {
    add_note(1, 1, 1, "Y", "W");
    add_note(2, 1, 40, "Y", "W");
    QPointer<TV_NacdNoteN> w = open<TV_NacdNoteN>();
    auto choose = [&](int row, const char* colour_name) {
        go(*w, row);
        QMenu menu;
        w->mg_mainPopupMenu(*w->mg_main, &menu);
        QAction* colours = menu.actions().value(0);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->text().toStdString(), "Цвет");
        ASSERT_NE(colours->menu(), nullptr);
        EXPECT_TRUE(menu.actions().value(1)->isSeparator());
        EXPECT_EQ(menu.actions().value(2)->text().toStdString(), "Редактировать\tEnter");
        for (QAction* a : colours->menu()->actions())
            if (a->text().toStdString() == colour_name) a->trigger();
    };
    struct {
        std::vector<int> rights;   // empty: all
        int row;
        const char* colour;
        const char* stored;
        const char* refusal;   // null: none
    } cases[] = {
        {{}, 0, "Красный", "R", nullptr},
        {{}, 1, "Синий", "B", nullptr},
        {{1000, 1003}, 0, "Желтый", "R", "Вы не можете редактировать заметки.  "},
        {{1000, 1001, 1003}, 1, "Желтый", "B", "Вы не можете редактировать заметки других пользователей.  "},
        {{1000, 1001, 1003}, 0, "Зеленый", "G", nullptr},
    };
    for (const auto& c : cases) {
        if (!c.rights.empty()) regrant(c.rights);
        screen->boxes.clear();
        choose(c.row, c.colour);
        const std::string id = c.row == 0 ? "1" : "2";
        EXPECT_EQ(value("select note_attr from notes where note_id=" + id), c.stored) << c.colour;
        EXPECT_EQ(box_texts(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
            << c.colour;
        EXPECT_EQ(w->Current()->gettextbyname("note_attr"), c.stored);
    }
}

TEST_F(NoteWindows, CellPicturesFollowTheFlagColourAndFiles) {
    add_note(1, 1, 1, "P", "r", "'x'", 80);
    add_note(2, 1, 1, "Y", "X");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 80, 0, 'a.txt')");
    QPointer<TV_NacdNoteN> w = open<TV_NacdNoteN>();
    go(*w, 1);   // the cells of row 0 are not selected
    struct {
        int row;
        int col;
        const char* picture;   // null: none
        int textx;             // -1: not checked
        const char* display;   // null: not checked
    } cases[] = {
        {0, 1, "addr_userlock", -1, nullptr},
        {1, 1, "addr_user", -1, nullptr},
        {0, 2, "note_attr_r", 20, nullptr},
        {1, 2, "note_attr_w", 20, nullptr},
        {0, 3, "type_meet", -1, ""},
        {1, 3, nullptr, -1, ""},
    };
    for (const auto& c : cases) {
        w->mg_main->preparecell(c.col, w->mg_main->recordrow(c.row), 0, vcl::Rect{0, 0, 100, 20});
        const t_cellinfo& cell = w->mg_main->cellinfo;
        EXPECT_EQ(cell.picture, c.picture ? GetBitmap(c.picture) : nullptr) << c.row << ":" << c.col;
        if (c.picture) {
            EXPECT_NE(cell.picture, nullptr) << c.picture;
        }
        if (c.textx >= 0) {
            EXPECT_EQ(cell.textx, c.textx);
        }
        if (c.display) {
            EXPECT_EQ(cell.display, c.display);
        }
    }
    w->mg_main->preparecell(3, w->mg_main->recordrow(0), 0, vcl::Rect{0, 0, 100, 20});
    EXPECT_EQ(w->mg_main->cellinfo.textx, 18);   // 16 further right
}

TEST_F(NoteWindows, TheStartDateIsRemembered) {
    QPointer<TV_NacdNoteN> w = open<TV_NacdNoteN>();
    w->ma_main->findatom("date_1")->setvalue("01.03.2026");
    w->close();
    vcl::process_messages();
    EXPECT_EQ(profile_read("V_NacdNoteN/date_1"), "01.03.2026");
    QPointer<TV_NacdNoteN> again = open<TV_NacdNoteN>();
    EXPECT_EQ(again->ma_main->findatom("date_1")->getvalue(), "01.03.2026");
    EXPECT_EQ(again->GetParams()->getvalue("date_1"), "01.03.2026");
    // An empty remembered value keeps the default.
    again->close();
    vcl::process_messages();
    profile_write("V_NacdNoteN/date_1", "");
    profile_write("V_NacdFileN/date_1", "");
    QPointer<TV_NacdFileN> files = open<TV_NacdFileN>();
    EXPECT_EQ(files->ma_main->findatom("date_1")->getvalue(), "01.01.2005");
}

}  // namespace


namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

using TwoWriters = NoteWindows;

// A second user writes a private and a public note through the window; the
// administrator sees the public one, the second user without the see-others
// right only its own.
TEST_F(TwoWriters, EachUserSeesOwnNotesAndOthersPublicOnes) {
    add_note(9, 1, 1, "Y", "W");   // the administrator's public note
    db->execute("set generator gen_note to 100");
    db->execute("insert into schemes (sch_id, sch_name) values (901, 'Заметки')");
    for (int a : {1000, 1001})
        db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (901, " + std::to_string(a) + ", '2')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (901, 40, '31.12.2999')");
    set_param("people id", "40");
    LoadRights();
    {
        QPointer<TV_NacdNoteN> w = open<TV_NacdNoteN>();
        EXPECT_EQ(w->GetParams()->getvalue("note_other"), "null");
        EXPECT_EQ(ids(*w->table, "note_id"), std::vector<std::string>{});
        for (bool private_note : {true, false}) {
            on_page([private_note](TV_FormUpdtN& d) {
                d.findChild<TEditX*>("ED_NoteComment")->setText(private_note ? QStringLiteral("Тайна")
                                                                            : QStringLiteral("Для всех"));
                d.findChild<QAbstractButton*>("CH_NoteFlag")->setChecked(private_note);
            });
            w->DoAppend();
        }
        EXPECT_EQ(w->table->count(), 2);
        w->close();
        vcl::process_messages();
    }
    EXPECT_EQ(rows("select note_comment, note_flag, cont_writer from notes where cont_writer=40 order by note_id"),
              (rows_t{{"Тайна", "P", "40"}, {"Для всех", "Y", "40"}}));
    set_param("people id", "1");
    LoadRights();
    QPointer<TV_NacdNoteN> admin = open<TV_NacdNoteN>();
    std::vector<std::string> subjects;
    for (int i = 0; i < admin->table->count(); ++i) subjects.push_back(admin->table->get_item(i)->gettextbyname("note_comment"));
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ(subjects, (std::vector<std::string>{"Для всех", "Тема 9"}));
}

}  // namespace
