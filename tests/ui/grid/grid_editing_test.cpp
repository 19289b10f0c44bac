// In-place editing of grid cells: preparation by field type, masks, typing,
// committing and posting, OnBeforePost refusals with undo, the ellipsis
// button, the pick list and the calendar.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <cmath>

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/tables/memo_table.h"
#include "grid_fixture.h"
#include "tests/support/recording_display.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/grid_picklist.h"
#include "ui/markup/note.h"
#include "ui/vcl/keys.h"

using namespace tb;
using gridtest::grid_window;
using gridtest::make_table;

namespace {

// The grid columns of make_table: 1 id, 2 name, 3 price, 4 day.
constexpr int c_id = 1, c_name = 2, c_price = 3, c_day = 4;

struct edit_fixture : ::testing::Test {
    void SetUp() override {
        set_lang_russian(true);
        table = make_table(5);
        w = std::make_unique<grid_window>(500, 300);
        g = w->grid;
        g->settable(table.get());
        for (int i = 0; i < g->Columns().count(); ++i) g->Columns().getitem(i)->setEdit(true);
        g->movecell(c_name, 1);
    }

    // Opens the editor on a cell of the first row and gives it the focus.
    t_editor* open(int col, int row = 1) {
        g->movecell(col, row);
        g->ShowEditor();
        QApplication::processEvents();
        t_editor* ed = g->editor();
        EXPECT_TRUE(ed && ed->isVisible());
        return ed;
    }

    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(target, k, mods);
        QApplication::processEvents();
    }

    tbtest::recording_display screen;
    std::unique_ptr<TMemoTableX> table;
    std::unique_ptr<grid_window> w;
    t_grid* g = nullptr;
};

// A plain move of the mouse over a widget (no button held).
void hover(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A table of n pick-list entries "item1" ...
std::unique_ptr<TMemoTableX> pick_table(int n) {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("caption", ftChar, 20);
    for (int i = 1; i <= n; ++i) t->append()->settext(0, "item" + std::to_string(i));
    return t;
}

}  // namespace

TEST_F(edit_fixture, PreparationByFieldType) {
    struct row {
        int col;
        std::string mask;
        std::string accepted;
        std::string refused;
    };
    const row cases[] = {
        {c_id, "", "+-0123456789", "a.,"},
        {c_day, "!99/99/0000;1; ", ".0123456789", "a-/"},
        {c_price, "", "+-.0123456789", "a,e"},
        {c_name, "", "aZ ~Жё№'", ""},
    };
    for (const row& r : cases) {
        SCOPED_TRACE(r.col);
        EXPECT_TRUE(g->canedit(r.col, 1));
        EXPECT_EQ(g->editinfo.editmask, r.mask);
        EXPECT_EQ(g->editinfo.record, table->get_item(0));
        EXPECT_EQ(g->editinfo.fieldindex, r.col - 1);
        EXPECT_EQ(g->editinfo.passwordchar, 0u);
        for (char32_t c : QString::fromStdString(r.accepted).toUcs4()) EXPECT_TRUE(g->acceptschar(c)) << char(c);
        for (char32_t c : QString::fromStdString(r.refused).toUcs4()) EXPECT_FALSE(g->acceptschar(c)) << char(c);
    }
    // The text field's size limits the editor; marker and title cells are
    // never edited.
    g->canedit(c_name, 1);
    EXPECT_EQ(g->editinfo.maxlength, 40);
    EXPECT_FALSE(g->canedit(0, 1));

    // A button-only column takes no typing; OnEditCell may change anything.
    g->Columns().getitem(c_name - 1)->setEditType(etButton);
    EXPECT_TRUE(g->canedit(c_name, 1));
    EXPECT_TRUE(g->editinfo.charset.empty());
    EXPECT_EQ(g->editinfo.maxlength, -1);
    g->Columns().getitem(c_name - 1)->setEditType(etEdit);
    g->OnEditCell = [](t_grid& s) { s.editinfo.passwordchar = U'*'; };
    g->canedit(c_name, 1);
    EXPECT_EQ(g->editinfo.passwordchar, U'*');

    // Without xoEdit no cell opens an editor.
    g->OnEditCell = nullptr;
    g->setoptions(g->Options() & ~xo(xoEdit));
    EXPECT_FALSE(g->canedit(c_name, 1));
    g->ShowEditor();
    EXPECT_FALSE(g->editorvisible());
    key(g, Qt::Key_Return);
    EXPECT_FALSE(g->editorvisible());
}

TEST_F(edit_fixture, MemoTakesEveryCharacterBlobNone) {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("note", ftMemo, 0);
    t->addfield("data", ftBlob, 0);
    t->append();
    g->Columns().clear();
    g->settable(t.get());
    for (int i = 0; i < g->Columns().count(); ++i) g->Columns().getitem(i)->setEdit(true);
    // The blob cell prepared first must not leave its set to the memo cell,
    // nor the other way round.
    g->canedit(2, 1);
    g->canedit(1, 1);
    EXPECT_TRUE(g->acceptschar(U'Ж'));
    EXPECT_TRUE(g->acceptschar(U'{'));
    g->canedit(2, 1);
    EXPECT_FALSE(g->acceptschar(U'a'));
    g->settable(nullptr);
}

TEST_F(edit_fixture, DateCellTypesThroughItsMaskAndChecksIt) {
    t_editor* ed = open(c_day);
    EXPECT_EQ(ed->text(), "01.01.2024");
    ed->selectAll();
    QTest::keyClicks(ed, "15x0a32024");   // letters are refused
    EXPECT_EQ(ed->text(), "15.03.2024");
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(0)->gettext(3), "15.03.2024");
    EXPECT_TRUE(table->get_item(0)->modified);
    EXPECT_TRUE(screen.boxes.empty());

    // A date that does not fill the mask is refused with the date message;
    // the cell keeps its value and the editor shows it again.
    ed = open(c_day);
    ed->selectAll();
    QTest::keyClicks(ed, "0104");
    EXPECT_EQ(ed->text(), "01.04.    ");
    key(ed, Qt::Key_Return);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Неверный формат даты.  ");
    EXPECT_EQ(table->get_item(0)->gettext(3), "15.03.2024");
    EXPECT_EQ(ed->text(), "15.03.2024");

    // A mask of the column's own: its own message.
    screen.clear();
    g->Columns().getitem(c_name - 1)->setEditMask("000;1;_");
    ed = open(c_name);
    ed->selectAll();
    QTest::keyClicks(ed, "12");
    key(ed, Qt::Key_Return);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Вводимые данные не соответствуют маске ввода.  ");
    EXPECT_EQ(table->get_item(0)->gettext(1), "name0");
}

TEST_F(edit_fixture, FloatCommaBecomesPointAndLettersNeverReachANumber) {
    t_editor* ed = open(c_price);
    ed->selectAll();
    QTest::keyClicks(ed, "1,5");
    EXPECT_EQ(ed->text(), "1.5");
    key(ed, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(table->get_item(0)->getfloat(2), 1.5);

    // Typing on the grid opens the editor with the character.
    g->movecell(c_id, 2);
    QTest::keyClicks(g, "7x");
    ed = g->editor();
    ASSERT_TRUE(g->editorvisible());
    EXPECT_EQ(ed->text(), "7");
    // The letter was refused with a note, not dropped in silence.
    QTest::qWait(30);
    ASSERT_NE(current_note(), nullptr);
    EXPECT_NE(current_note()->text().toStdString().find("Недопустимый символ «x»."), std::string::npos);
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(1)->getint(0), 7);
}

TEST_F(edit_fixture, PasteChecksEveryCharacterAndShortensTheMessage) {
    t_editor* ed = open(c_id);
    ed->selectAll();
    QGuiApplication::clipboard()->setText("42");
    key(ed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ed->text(), "42");
    // Ctrl+V with the Russian layout is the same key.
    ed->selectAll();
    QGuiApplication::clipboard()->setText("17");
    QKeyEvent russian(QEvent::KeyPress, 0x041C, Qt::ControlModifier, QStringLiteral("м"));
    QApplication::sendEvent(ed, &russian);
    EXPECT_EQ(ed->text(), "17");
    ed->selectAll();
    QGuiApplication::clipboard()->setText("42");
    key(ed, Qt::Key_V, Qt::ControlModifier);

    const std::string long_text = "12345678901234567890123456789012345678901234567890abc";
    QGuiApplication::clipboard()->setText(QString::fromStdString(long_text));
    key(ed, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Нельзя вставить строку '" + long_text.substr(0, 40) + "...'.");
    EXPECT_EQ(ed->text(), "42");
}

TEST_F(edit_fixture, EscRestoresTheTextOnlyOfAnUnchangedRecord) {
    t_editor* ed = open(c_name);
    ed->selectAll();
    QTest::keyClicks(ed, "abc");
    EXPECT_EQ(ed->text(), "abc");
    key(ed, Qt::Key_Escape);
    EXPECT_EQ(ed->text(), "name0");
    EXPECT_EQ(ed->selectedText(), "name0");
    EXPECT_EQ(table->get_item(0)->gettext(1), "name0");

    // Once a cell of the record was committed, Esc undoes nothing.
    QTest::keyClicks(ed, "first");
    key(ed, Qt::Key_Return);
    EXPECT_TRUE(table->get_item(0)->modified);
    ed = open(c_name);
    ed->selectAll();
    QTest::keyClicks(ed, "second");
    key(ed, Qt::Key_Escape);
    EXPECT_EQ(ed->text(), "second");
    EXPECT_EQ(table->get_item(0)->gettext(1), "first");
}

TEST_F(edit_fixture, RefusedPostRestoresTheRecordsOwnValues) {
    // Values that would not survive a trip through their texts.
    const double exact = 0.1 + 0.2;
    table->get_item(0)->setfloat(2, exact);
    table->get_item(0)->acceptchanges();
    int asked = 0;
    bool allow = false;
    g->OnBeforePost = [&](t_grid&, bool& accept) {
        ++asked;
        accept = allow;
    };
    t_editor* ed = open(c_name);
    ed->selectAll();
    QTest::keyClicks(ed, "changed");
    ed = open(c_id);   // moving to another cell commits
    EXPECT_EQ(table->get_item(0)->gettext(1), "changed");
    ed->selectAll();
    QTest::keyClicks(ed, "99");
    // Leaving the row commits and posts it; the refusal puts both cells back.
    key(ed, Qt::Key_Down);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(g->currentindex(), 1);
    const TMemoRecdX* r = table->get_item(0);
    EXPECT_EQ(r->gettext(1), "name0");
    EXPECT_EQ(r->getint(0), 1);
    EXPECT_EQ(r->getfloat(2), exact);
    EXPECT_FALSE(r->modified);

    // An accepted post keeps the change and clears the edit mark.
    allow = true;
    ed = open(c_name, 2);
    ed->selectAll();
    QTest::keyClicks(ed, "kept");
    key(ed, Qt::Key_Up);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(table->get_item(1)->gettext(1), "kept");
    EXPECT_FALSE(table->get_item(1)->modified);

    // An error raised by the handler also restores, and is shown.
    g->OnBeforePost = [](t_grid&, bool&) { throw e_error("refused by the page"); };
    ed = open(c_name, 1);
    ed->selectAll();
    QTest::keyClicks(ed, "lost");
    key(ed, Qt::Key_Down);
    EXPECT_EQ(table->get_item(0)->gettext(1), "name0");
    ASSERT_FALSE(screen.boxes.empty());
    EXPECT_EQ(screen.boxes.back().text, "refused by the page");
}

TEST_F(edit_fixture, ButtonColumnRunsTheEllipsisActionOnTyping) {
    t_columnitem* item = g->Columns().getitem(c_name - 1);
    item->setEditType(etButton);
    item->setButtonStyle(bsEllipsis);
    int runs = 0;
    g->OnEditButton = [&](t_grid& s) {
        ++runs;
        s.editinfo.value = "chosen";
    };
    g->movecell(c_name, 1);
    QTest::keyClicks(g, "q");
    ASSERT_TRUE(g->editorvisible());
    t_editor* ed = g->editor();
    EXPECT_TRUE(ed->hasbutton);
    EXPECT_TRUE(ed->isReadOnly());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ed->text(), "chosen");
    EXPECT_TRUE(ed->isModified());
    // A character outside the trigger set does nothing; Alt+Down runs it.
    QTest::keyClicks(ed, "~");
    EXPECT_EQ(runs, 1);
    key(ed, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(runs, 2);
    // A release over the pressed button runs it too.
    const QPoint b = ed->buttonrect().center();
    QTest::mousePress(ed, Qt::LeftButton, {}, b);
    QTest::mouseRelease(ed, Qt::LeftButton, {}, b);
    EXPECT_EQ(runs, 3);
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(0)->gettext(1), "chosen");
}

TEST_F(edit_fixture, PickListFillsLaysOutAndAccepts) {
    auto entries = pick_table(40);
    int asked = 0;
    g->OnGetPickTable = [&](t_grid& s) {
        ++asked;
        picklist_of(s.editinfo)->settable(entries.get(), "caption");
    };
    t_columnitem* item = g->Columns().getitem(c_name - 1);
    item->setEditType(etEditButton);
    item->setButtonStyle(bsPickList);
    t_editor* ed = open(c_name);
    EXPECT_TRUE(ed->hasbutton);
    key(ed, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ed->listvisible);
    grid_popups::TPopupListbox* list = ed->picklist;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(asked, 1);
    // Fifteen rows of 40, at least as wide as the editor, below it.
    EXPECT_EQ(list->height(), 15 * list->ItemHeight() + 2 * list->BorderSize());
    EXPECT_GE(list->width(), ed->width());
    EXPECT_EQ(list->geometry().top(), ed->mapToGlobal(QPoint(0, ed->height())).y());
    // The keys go to the list; Enter accepts.
    key(ed, Qt::Key_Down);
    key(ed, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 1);
    key(ed, Qt::Key_Return);
    EXPECT_FALSE(ed->listvisible);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(ed->text(), "item2");
    EXPECT_TRUE(ed->isModified());
    // A second drop-down of the same cell does not fill again and selects
    // the entry of the text; Esc cancels.
    key(ed, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list->ItemIndex(), 1);
    key(ed, Qt::Key_Down);
    key(ed, Qt::Key_Escape);
    EXPECT_EQ(ed->text(), "item2");
    // OnSetPickValue decides the value and may write further fields.
    g->OnSetPickValue = [](t_grid& s) {
        s.editinfo.value = picklist_of(s.editinfo)->getfield("caption") + "!";
        s.editinfo.record->setint(0, 77);
    };
    key(ed, Qt::Key_Down, Qt::AltModifier);
    key(ed, Qt::Key_Down);
    key(ed, Qt::Key_Down, Qt::AltModifier);   // Alt+Down closes, accepting
    EXPECT_EQ(ed->text(), "item3!");
    EXPECT_EQ(table->get_item(0)->getint(0), 77);
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(0)->gettext(1), "item3!");
}

TEST_F(edit_fixture, EmptyPickListShowsOneRowAndDoubleClicksCycle) {
    t_columnitem* item = g->Columns().getitem(c_name - 1);
    item->setEditType(etEditButton);
    item->setButtonStyle(bsPickList);
    t_editor* ed = open(c_name);
    key(ed, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ed->listvisible);
    EXPECT_EQ(ed->picklist->Count(), 0);
    EXPECT_EQ(ed->picklist->height(), ed->picklist->ItemHeight() + 2 * ed->picklist->BorderSize());
    key(ed, Qt::Key_Escape);

    auto entries = pick_table(3);
    int asked = 0;
    g->OnGetPickTable = [&](t_grid& s) {
        ++asked;
        picklist_of(s.editinfo)->settable(entries.get(), "caption");
    };
    ed = open(c_name, 2);
    const QPoint text_point(5, ed->height() / 2);
    std::vector<QString> seen;
    for (int i = 0; i < 4; ++i) {
        QTest::mouseDClick(ed, Qt::LeftButton, {}, text_point);
        seen.push_back(ed->text());
    }
    EXPECT_EQ(seen, (std::vector<QString>{"item1", "item2", "item3", "item1"}));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(ed->listvisible);
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(1)->gettext(1), "item1");
}

TEST_F(edit_fixture, PickListNearTheScreensBottomOpensAbove) {
    const QRect screen_rect = QGuiApplication::primaryScreen()->geometry();
    w->form.move(0, screen_rect.bottom() - w->form.frameGeometry().height() - 5);
    QApplication::processEvents();
    auto entries = pick_table(40);
    g->OnGetPickTable = [&](t_grid& s) { picklist_of(s.editinfo)->settable(entries.get(), "caption"); };
    t_columnitem* item = g->Columns().getitem(c_name - 1);
    item->setEditType(etEditButton);
    item->setButtonStyle(bsPickList);
    t_editor* ed = open(c_name, 5);
    const QPoint b = ed->buttonrect().center();
    QTest::mousePress(ed, Qt::LeftButton, {}, b);
    QTest::mouseRelease(ed, Qt::LeftButton, {}, b);
    ASSERT_TRUE(ed->listvisible);
    const QRect list = ed->picklist->geometry();
    EXPECT_EQ(list.bottom() + 1, ed->mapToGlobal(QPoint(0, 0)).y());
    // A press on the button again closes it without accepting.
    QTest::mousePress(ed, Qt::LeftButton, {}, b);
    QTest::mouseRelease(ed, Qt::LeftButton, {}, b);
    EXPECT_FALSE(ed->listvisible);
    EXPECT_EQ(ed->text(), "name4");
}

TEST_F(edit_fixture, CalendarShowsTheCellsDateAndTakesTheChosenDay) {
    t_columnitem* item = g->Columns().getitem(c_day - 1);
    item->setEditType(etEditButton);
    item->setButtonStyle(bsPickDate);
    t_editor* ed = open(c_day, 3);
    key(ed, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ed->listvisible);
    grid_popups::TPopupDate* cal = ed->calendar;
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->selectedDate(), QDate(2024, 1, 3));
    EXPECT_EQ(cal->monthShown(), 1);
    // A click on a day accepts it.
    emit cal->clicked(QDate(2024, 2, 29));
    EXPECT_FALSE(ed->listvisible);
    EXPECT_EQ(ed->text(), "29.02.2024");
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(2)->gettext(3), "29.02.2024");

    // A text that is no date opens on today.
    table->get_item(3)->setnull(3, true);
    ed = open(c_day, 4);
    key(ed, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(qdate_to_tdatetime(ed->calendar->selectedDate()), std::floor(today()));
    key(ed, Qt::Key_Escape);
    EXPECT_FALSE(ed->listvisible);
    EXPECT_EQ(ed->text(), "  .  .    ");
}

TEST_F(edit_fixture, PickListByMouseHoverClickAndClickOutside) {
    auto entries = pick_table(5);
    g->OnGetPickTable = [&](t_grid& s) { picklist_of(s.editinfo)->settable(entries.get(), "caption"); };
    t_columnitem* item = g->Columns().getitem(c_name - 1);
    item->setEditType(etEditButton);
    item->setButtonStyle(bsPickList);
    t_editor* ed = open(c_name);
    key(ed, Qt::Key_Down, Qt::AltModifier);
    grid_popups::TPopupListbox* list = ed->picklist;
    ASSERT_TRUE(ed->listvisible);
    // The entry under the mouse is selected; a click released on it accepts.
    const QPoint third = list->ItemRect(2).center();
    hover(list->viewport(), third);
    EXPECT_EQ(list->ItemIndex(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_FALSE(ed->listvisible);
    EXPECT_EQ(ed->text(), "item3");
    // A press elsewhere cancels.
    key(ed, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ed->listvisible);
    hover(list->viewport(), list->ItemRect(4).center());
    EXPECT_EQ(list->ItemIndex(), 4);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, gridtest::cell_centre(*g, c_id, 3));
    EXPECT_FALSE(ed->listvisible);
    EXPECT_EQ(table->get_item(0)->gettext(1), "item3");   // the edit was committed by the press
}

// A date typed with its dots, as people type it, fills the mask's places;
// a day the month lacks is refused in words, and the cell keeps its value.
TEST_F(edit_fixture, DatesTypedWithTheirDotsAndDaysTheMonthLacks) {
    for (const char* typed : {"01.11.2026", "01112026", "1.11.2026"}) {
        SCOPED_TRACE(typed);
        t_editor* ed = open(c_day);
        ed->selectAll();
        QTest::keyClicks(ed, typed);
        key(ed, Qt::Key_Return);
        EXPECT_EQ(table->get_item(0)->gettext(3), "01.11.2026");
    }
    EXPECT_TRUE(screen.boxes.empty());
    t_editor* ed = open(c_day);
    ed->selectAll();
    QTest::keyClicks(ed, "31.02.2025");
    key(ed, Qt::Key_Return);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Неверная дата: 31.02.2025.  ");
    EXPECT_EQ(table->get_item(0)->gettext(3), "01.11.2026");
    // The mask shows the date alone: a new date keeps the cell's time.
    g->HideEditor();
    table->get_item(0)->settext(3, "01.01.1800 18:00");
    ed = open(c_day);
    EXPECT_EQ(ed->text(), "01.01.1800");
    ed->selectAll();
    QTest::keyClicks(ed, "5.3.1850");
    key(ed, Qt::Key_Return);
    EXPECT_EQ(table->get_item(0)->getdttm(3), str_to_datetime("05.03.1850 18:00"));
}

// A character of a text cell that the database cannot store is refused by
// name, typed or pasted.
TEST_F(edit_fixture, ATextCellRefusesCharactersTheDatabaseCannotStoreByName) {
    t_editor* ed = open(c_name);
    ed->selectAll();
    for (const QString& c : {QString::fromUtf8("Ч"), QString::fromUtf8("а"), QString::fromUtf8("й"), QString::fromUtf8("☕")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(ed, &press);
    }
    EXPECT_EQ(ed->text(), QString::fromUtf8("Чай"));
    QTest::qWait(30);   // the note shows 10 ms after it is made
    ASSERT_NE(current_note(), nullptr);
    EXPECT_NE(current_note()->text().toStdString().find("Символ «☕» (U+2615) нельзя сохранить в базе данных."),
              std::string::npos)
        << current_note()->text().toStdString();
    close_note();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Цена 5 ₽"));
    key(ed, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text,
              "Нельзя вставить строку 'Цена 5 ₽'.\r\rСимвол «₽» (U+20BD) нельзя сохранить в базе данных.");
    EXPECT_EQ(ed->text(), QString::fromUtf8("Чай"));
}
