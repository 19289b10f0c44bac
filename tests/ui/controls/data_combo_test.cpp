#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/tables/memo_table.h"
#include "tests/ui/controls/calendar_util.h"
#include "tests/ui/controls/mouse_util.h"
#include "tests/ui/controls/type_keys.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/combo_popups.h"
#include "ui/vcl/themes.h"

namespace {

using namespace tb;

std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const e_error& e) {
        return e.what();
    }
    return "(no error)";
}

// A reference book as the record dialog binds it: ids and names.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.addfield("id", ftIntg, 0);
        table.addfield("name", ftChar, 40);
        table.appendvalues({"1", "Наличные"});
        table.appendvalues({"2", "Карта Мир"});
        table.appendvalues({"3", "Вклад"});
        table.appendvalues({"4", "Кошелёк"});
        host.resize(400, 200);
        host.move(20, 20);
        combo = new TCombM(&host);
        combo->move(10, 10);
        host.show();
        combo->settable(&table, "name");
    }
    QPoint drop_button() const { return combo->ButtonRect(combo->button_index(ebtDropList)).center(); }
    TPopupListbox* list() const { return combo->existing_list(); }
    QPoint item_centre(int i) const { return list()->ItemRect(i).center(); }

    TMemoTableX table;
    QWidget host;
    TCombM* combo = nullptr;
};

TEST_F(ComboTest, ConstructedAsTheWindowsUseIt) {
    TCombM fresh;
    EXPECT_EQ(fresh.size(), QSize(200, 25));
    EXPECT_EQ(fresh.Style(), csDropDownList);
    EXPECT_TRUE(fresh.isReadOnly());
    EXPECT_EQ(fresh.EditButtons(), TEditButtons{ebtDropList});
    EXPECT_EQ(fresh.ButtonCount(), 1);
    EXPECT_TRUE(fresh.EnableEdit());
    EXPECT_EQ(fresh.Typed(), etdText);
    EXPECT_EQ(fresh.existing_list(), nullptr);
    fresh.setStyle(csSimple);
    EXPECT_EQ(fresh.Style(), csDropDown);
    EXPECT_FALSE(fresh.isReadOnly());
}

TEST_F(ComboTest, LocateShowsTheRecordAndGetfieldReadsItBack) {
    combo->locate("id", "3");
    EXPECT_EQ(combo->text(), QStringLiteral("Вклад"));
    EXPECT_EQ(combo->getfield("id"), "3");

    // "null" shows the first record.
    combo->locate("id", "null");
    EXPECT_EQ(combo->text(), QStringLiteral("Наличные"));
    EXPECT_EQ(combo->getfield("id"), "1");

    // A value that no record has selects nothing: nothing can be saved with
    // a wrong reference.
    combo->locate("id", "42");
    EXPECT_TRUE(combo->text().isEmpty());
    EXPECT_EQ(list()->ItemIndex(), -1);
    EXPECT_EQ(error_of([&] { combo->getfield("id"); }), "Элемент списка не выбран.  ");

    // An empty table: no text.
    TMemoTableX empty;
    empty.addfield("id", ftIntg, 0);
    empty.addfield("name", ftChar, 40);
    combo->settable(&empty, "name");
    combo->locate("id", "null");
    EXPECT_TRUE(combo->text().isEmpty());

    // Errors of the binding.
    TCombM unbound;
    EXPECT_EQ(error_of([&] { unbound.locate("id", "1"); }), "Не определена таблица данных.");
    EXPECT_EQ(error_of([&] { unbound.getfield("id"); }), "Не определена таблица данных.");
    EXPECT_EQ(error_of([&] { unbound.settable(&table, "title"); }), "Неверно определено поле таблицы.");

    // settable leaves the text alone.
    combo->setText(QStringLiteral("что было"));
    combo->settable(&table, "name");
    EXPECT_EQ(combo->text(), QStringLiteral("что было"));
}

TEST_F(ComboTest, TypedTextInAnotherCaseReadsThatRecord) {
    combo->setStyle(csDropDown);
    combo->locate("id", "1");
    combo->setFocus();
    combo->selectAll();
    type_keys(combo, QStringLiteral("КОШЕЛЁК"));
    EXPECT_EQ(combo->text(), QStringLiteral("КОШЕЛЁК"));
    EXPECT_EQ(combo->getfield("id"), "4");
    EXPECT_EQ(list()->ItemIndex(), 3);

    // A text no record has: an error, and the list's selection is cleared.
    combo->setText(QStringLiteral("Кошел"));
    EXPECT_EQ(error_of([&] { combo->getfield("id"); }), "Элемент списка не выбран.  ");
    EXPECT_EQ(list()->ItemIndex(), -1);
}

TEST_F(ComboTest, ListDropsWithTheRecordsAndAClickChooses) {
    combo->locate("id", "2");
    mouse::press(combo, drop_button());
    mouse::release(combo, drop_button());
    ASSERT_TRUE(combo->Dropped());
    TPopupListbox* l = list();
    EXPECT_TRUE(l->isVisible());
    EXPECT_TRUE(l->isWindow());
    EXPECT_EQ(l->Count(), 4);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(l->height(), 4 * l->ItemHeight() + 2 * l->BorderSize());
    EXPECT_GE(l->width(), combo->width());
    EXPECT_EQ(l->ItemHeight(), QFontMetrics(combo->font()).height() + 2);
    EXPECT_TRUE(combo->hasFocus() || !l->hasFocus());

    mouse::click(l->viewport(), item_centre(2));
    EXPECT_FALSE(combo->Dropped());
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(combo->text(), QStringLiteral("Вклад"));
    EXPECT_EQ(combo->getfield("id"), "3");

    // Hovering moves the selection; Escape puts it back and keeps the text.
    mouse::press(combo, drop_button());
    mouse::release(combo, drop_button());
    mouse::hover(l->viewport(), item_centre(0));
    EXPECT_EQ(l->ItemIndex(), 0);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(combo->text(), QStringLiteral("Вклад"));

    // Keys move in the list while it is down; Enter takes the item.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->Dropped());
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->text(), QStringLiteral("Кошелёк"));

    // A release outside the list cancels.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    mouse::press(l->viewport(), item_centre(0));
    mouse::release(l->viewport(), QPoint(-20, -20));
    EXPECT_FALSE(combo->Dropped());
    EXPECT_EQ(combo->text(), QStringLiteral("Кошелёк"));
}

TEST_F(ComboTest, DraggingFromTheButtonIntoTheListPicksAtOnce) {
    combo->locate("id", "1");
    mouse::press(combo, drop_button());
    ASSERT_TRUE(combo->Dropped());
    TPopupListbox* l = list();
    const QPoint over = combo->mapFromGlobal(l->viewport()->mapToGlobal(item_centre(1)));
    mouse::drag(combo, over);
    mouse::release(combo, over);
    EXPECT_FALSE(combo->Dropped());
    EXPECT_EQ(combo->text(), QStringLiteral("Карта Мир"));
}

TEST_F(ComboTest, UpAndDownStepThroughTheRecords) {
    combo->setStyle(csDropDown);
    combo->locate("id", "4");
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), QStringLiteral("Наличные"));
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->text(), QStringLiteral("Кошелёк"));

    // A typed text: the item it names, else the longest prefix, else the
    // first record.
    combo->setText(QStringLiteral("вклад"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), QStringLiteral("Вклад"));
    combo->setText(QStringLiteral("Карп"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), QStringLiteral("Карта Мир"));
    combo->setText(QStringLiteral("Юань"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), QStringLiteral("Наличные"));

    // Not without the drop-list button or with editing off.
    combo->setEnableEdit(false);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->text(), QStringLiteral("Наличные"));
}

TEST_F(ComboTest, EnableEditOffLeavesOnlyTheOpenButton) {
    combo->setEditButtons({ebtDropList, ebtOpen});
    combo->setShowCheckbox(true);
    combo->setEnableEdit(false);
    int opens = 0;
    combo->OnOpenClick = [&](QObject* sender) {
        EXPECT_EQ(sender, combo);
        ++opens;
    };
    EXPECT_FALSE(combo->CanButtonDown(combo->button_index(ebtDropList)));
    EXPECT_TRUE(combo->CanButtonDown(combo->button_index(ebtOpen)));
    mouse::click(combo, drop_button());
    EXPECT_FALSE(combo->Dropped());
    mouse::click(combo, combo->ButtonRect(combo->button_index(ebtOpen)).center());
    EXPECT_EQ(opens, 1);
    mouse::click(combo, combo->CheckboxRect().center());
    EXPECT_TRUE(combo->Checked());
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(combo->Dropped());
}

TEST_F(ComboTest, FifteenRowsOfFortyThatCanBeDraggedToAll) {
    TMemoTableX many;
    many.addfield("id", ftIntg, 0);
    many.addfield("name", ftChar, 40);
    for (int i = 1; i <= 40; ++i) many.appendvalues({std::to_string(i), "Счёт " + std::to_string(i)});
    combo->settable(&many, "name");
    combo->locate("id", "1");
    mouse::click(combo, drop_button());
    TPopupListbox* l = list();
    ASSERT_TRUE(l->isVisible());
    const int ih = l->ItemHeight(), b = l->BorderSize();
    EXPECT_EQ(l->height(), 15 * ih + 2 * b);
    EXPECT_EQ(l->MaxTrackHeight(), 40 * ih + 2 * b);
    EXPECT_EQ(l->MinTrackHeight(), ih + 2 * b);
    EXPECT_EQ(l->MinTrackWidth(), combo->width());

    const QPoint edge(l->width() / 2, l->height() - 2);
    mouse::press(l, edge);
    mouse::drag(l, edge + QPoint(0, 2000));
    mouse::release(l, edge + QPoint(0, 2000));
    EXPECT_EQ(l->height(), 40 * ih + 2 * b);
    EXPECT_TRUE(combo->Dropped());   // resizing does not choose
    combo->CloseUp(false);

    const struct {
        int count, rows;
    } rows[] = {{10, 10}, {50, 40}, {0, 15}};
    for (const auto& r : rows) {
        combo->setDropDownCount(r.count);
        combo->layout_list();
        EXPECT_EQ(l->height(), r.rows * ih + 2 * b) << r.count;
    }
}

TEST_F(ComboTest, ButtonsTheirOrderHintsAndEvents) {
    combo->setEditButtons({ebtUser, ebtNone, ebtDropList, ebtEllipsis});
    EXPECT_EQ(combo->ButtonCount(), 3);
    EXPECT_EQ(combo->button_index(ebtDropList), 0);
    EXPECT_EQ(combo->button_index(ebtEllipsis), 1);
    EXPECT_EQ(combo->button_index(ebtUser), 2);
    EXPECT_EQ(combo->button_index(ebtOpen), -1);
    combo->setUserHint(QStringLiteral("<b>Калькулятор</b>"));
    QString hint;
    combo->GetButtonHint(0, hint);
    EXPECT_TRUE(hint.isEmpty());
    combo->GetButtonHint(1, hint);
    EXPECT_EQ(hint, QStringLiteral("Выбрать"));
    combo->GetButtonHint(2, hint);
    EXPECT_EQ(hint, QStringLiteral("<b>Калькулятор</b>"));
    combo->setEditButtons({ebtOpen});
    combo->GetButtonHint(0, hint);
    EXPECT_EQ(hint, QStringLiteral("Открыть"));

    // Without a drop-list button Alt+Down clicks the ellipsis.
    combo->setEditButtons({ebtEllipsis, ebtUser});
    int ellipsis = 0, user = 0;
    combo->OnEllipsisClick = [&](QObject*) { ++ellipsis; };
    combo->OnUserClick = [&](QObject*) { ++user; };
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(ellipsis, 1);
    mouse::click(combo, combo->ButtonRect(1).center());
    EXPECT_EQ(user, 1);
    EXPECT_FALSE(combo->Dropped());

    // The ellipsis button shows three dark dots.
    const bool was = vcl::themes_active();
    vcl::set_themes_active(false);
    const QImage img = combo->grab().toImage();
    vcl::set_themes_active(was);
    EXPECT_GE(mouse::pixels_like(img, combo->ButtonRect(0), QColor(0, 0, 0), 0), 3);

    // No buttons at all: the text reaches the right edge.
    combo->setEditButtons({});
    EXPECT_EQ(combo->ButtonCount(), 0);
    EXPECT_EQ(combo->TextRect().right(), combo->ClientRect().right());
}

TEST_F(ComboTest, DateKindsDropACalendar) {
    combo->setStyle(csDropDown);
    combo->setTyped(etdDate);
    combo->setText(QStringLiteral("15.03.2024"));
    mouse::click(combo, drop_button());
    ASSERT_TRUE(combo->Dropped());
    TPopupDate* cal = combo->existing_calendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(combo->existing_list(), list());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(cal->Date(), encode_date(2024, 3, 15));
    ASSERT_TRUE(calendar_util::click_day(cal, 20));
    EXPECT_FALSE(combo->Dropped());
    EXPECT_EQ(combo->text(), QStringLiteral("20.03.2024"));

    // A date with time keeps its time.
    combo->setTyped(etdDateTime);
    combo->setText(QStringLiteral("15.03.2024 10:30"));
    mouse::click(combo, drop_button());
    EXPECT_EQ(cal->Date(), encode_date(2024, 3, 15));
    ASSERT_TRUE(calendar_util::click_day(cal, 1));
    EXPECT_EQ(combo->text(), QStringLiteral("01.03.2024 10:30"));

    // Escape leaves the text; an unreadable text leaves the calendar's day.
    mouse::click(combo, drop_button());
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->text(), QStringLiteral("01.03.2024 10:30"));

    // Number kinds drop nothing.
    combo->setTyped(etdInteger);
    mouse::click(combo, drop_button());
    EXPECT_FALSE(combo->Dropped());
}

}  // namespace
