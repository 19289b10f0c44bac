#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <vector>

#include "core/base/data_list.h"
#include "core/base/errors.h"
#include "core/tables/memo_table.h"
#include "tests/support/recording_display.h"
#include "tests/ui/controls/mouse_util.h"
#include "tests/ui/controls/type_keys.h"
#include "ui/controls/lbox_m.h"
#include "ui/controls/virtual_list_box.h"

namespace {

using namespace tb;

// A list over texts of its own, with check marks.
class TextList : public TVirtualListBox {
public:
    explicit TextList(const QStringList& items, QWidget* parent = nullptr) : TVirtualListBox(parent), items_(items) {
        checks.assign(static_cast<std::size_t>(items.size()), false);
        setCount(static_cast<int>(items.size()));
    }
    void GetItemText(int index, QString& text) override { text = items_.value(index); }
    bool GetChecked(int index) override { return checks.at(static_cast<std::size_t>(index)); }
    void SetChecked(int index, bool on) override {
        checks.at(static_cast<std::size_t>(index)) = on;
        TVirtualListBox::SetChecked(index, on);
    }
    std::vector<bool> checks;

private:
    QStringList items_;
};

const QStringList fruits = {QStringLiteral("Яблоко"),  QStringLiteral("Банан"),  QStringLiteral("Брусника"),
                            QStringLiteral("Вишня"),   QStringLiteral("Брокколи"), QStringLiteral("Груша")};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = std::make_unique<TextList>(fruits);
        list->resize(200, 8 * 16 + 4);
        list->show();
        list->setClock([this] { return clock_ms; });
    }
    std::unique_ptr<TextList> list;
    std::int64_t clock_ms = 100000;
    tbtest::recording_display screen;
};

TEST_F(ListTest, ConstructedLikeTheStandardListBox) {
    TextList fresh({});
    EXPECT_EQ(fresh.size(), QSize(121, 97));
    EXPECT_EQ(fresh.ItemIndex(), -1);
    EXPECT_EQ(fresh.ItemHeight(), 16);
    EXPECT_EQ(fresh.BorderStyle(), TVirtualListBox::bsSingle);
    EXPECT_TRUE(fresh.ExtendedSelect());
    EXPECT_FALSE(fresh.MultiSelect());
    EXPECT_TRUE(fresh.focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(fresh.MinTrackWidth(), 100);
    fresh.setItemHeight(0);   // ignored
    EXPECT_EQ(fresh.ItemHeight(), 16);
    fresh.setItemHeight(20);
    EXPECT_EQ(fresh.MinTrackHeight(), 20 + 2 * fresh.BorderSize());
    fresh.setTabWidth(-3);
    EXPECT_EQ(fresh.TabWidth(), 0);
}

TEST_F(ListTest, TypeAheadFindsTheTypedPrefixWithinTwoSeconds) {
    list->resize(200, 3 * 16 + 2 * list->BorderSize());
    type_keys(list.get(), QStringLiteral("б"));
    EXPECT_EQ(list->ItemIndex(), 1);   // Банан
    clock_ms += 1500;
    type_keys(list.get(), QStringLiteral("р"));
    EXPECT_EQ(list->ItemIndex(), 2);   // Брусника
    EXPECT_EQ(list->SearchText(), QStringLiteral("бр"));
    EXPECT_EQ(list->TopIndex(), 2);    // scrolled to the top

    // A pause of more than two seconds starts a new search.
    clock_ms += 2001;
    type_keys(list.get(), QStringLiteral("в"));
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(list->SearchText(), QStringLiteral("в"));

    // A letter that continues no item beeps and leaves the selection.
    EXPECT_EQ(screen.beeps, 0);
    type_keys(list.get(), QStringLiteral("ж"));
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(screen.beeps, 1);
    EXPECT_EQ(list->SearchText(), QStringLiteral("в"));

    // Backspace clears the typed text.
    QTest::keyClick(list.get(), Qt::Key_Backspace);
    EXPECT_TRUE(list->SearchText().isEmpty());
}

TEST_F(ListTest, FindPrefixShrinksAndStartsAtTheSelection) {
    EXPECT_EQ(list->FindPrefix(QStringLiteral("брикет"), true), 2);   // only "бр" matches
    EXPECT_EQ(list->FindPrefix(QStringLiteral("брикет"), false), -1);
    EXPECT_EQ(list->FindPrefix(QStringLiteral("БРО"), false), 4);
    list->setItemIndex(3);
    EXPECT_EQ(list->FindPrefix(QStringLiteral("бр"), false), 4);        // from the selected item on
    list->setItemIndex(5);
    EXPECT_EQ(list->FindPrefix(QStringLiteral("бр"), false), 2);        // and round
    EXPECT_EQ(list->FindText(QStringLiteral("вишня")), 3);
    EXPECT_EQ(list->FindText(QStringLiteral("виш")), -1);
    EXPECT_TRUE(list->SelectPrefix(QStringLiteral("Гр")));
    EXPECT_EQ(list->ItemIndex(), 5);
    EXPECT_FALSE(list->SelectPrefix(QStringLiteral("Ф")));
    EXPECT_EQ(list->ItemIndex(), 5);
}

TEST_F(ListTest, CheckSquareFlipsTheCheckWithoutMovingTheSelection) {
    list->setShowCheckbox(true);
    list->setItemIndex(0);
    int changes = 0, clicks = 0;
    list->OnChange = [&](QObject*) { ++changes; };
    list->OnClick = [&](QObject*) { ++clicks; };
    const QRect square = list->CheckRect(2);
    EXPECT_EQ(square, QRect(0, 32, 16, 16));
    mouse::click(list->viewport(), square.center());
    EXPECT_TRUE(list->checks[2]);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(clicks, 0);

    // Clicking the text selects the item.
    mouse::click(list->viewport(), QPoint(80, 40));
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_TRUE(list->checks[2]);
    EXPECT_EQ(clicks, 1);

    // Space flips the selected item's check while nothing is being typed.
    QTest::keyClick(list.get(), Qt::Key_Space);
    EXPECT_FALSE(list->checks[2]);
    EXPECT_EQ(changes, 2);

    // Without check boxes the left pixels are text.
    list->setShowCheckbox(false);
    EXPECT_TRUE(list->CheckRect(2).isNull());
    mouse::click(list->viewport(), QPoint(4, 8));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_FALSE(list->checks[0]);
}

TEST_F(ListTest, PositionsRectanglesAndErasing) {
    const int ih = list->ItemHeight();
    const int client_h = list->viewport()->height();
    EXPECT_EQ(list->ItemAtPos(QPoint(10, ih + 1), true), 1);
    EXPECT_EQ(list->ItemAtPos(QPoint(10, 6 * ih + 2), true), -1);
    EXPECT_EQ(list->ItemAtPos(QPoint(10, 6 * ih + 2), false), 6);
    EXPECT_EQ(list->ItemAtPos(QPoint(-1, 2), false), -1);
    EXPECT_EQ(list->ItemRect(6), QRect(0, 6 * ih, list->viewport()->width(), ih));
    EXPECT_TRUE(list->ItemRect(7).isNull());

    // Item rows are not erased; the area below them is, and all of it
    // without items.
    EXPECT_EQ(list->EraseRegion(), QRegion(QRect(0, 6 * ih, list->viewport()->width(), client_h - 6 * ih)));
    TextList empty({});
    empty.resize(100, 80);
    empty.show();
    EXPECT_EQ(empty.EraseRegion(), QRegion(empty.viewport()->rect()));

    // The picture: a selected row in the highlight colour, the ground below.
    list->setItemIndex(1);
    const QImage img = list->viewport()->grab().toImage();
    EXPECT_EQ(img.pixelColor(list->viewport()->width() - 3, ih + 2).rgb(), vcl::to_qcolor(vcl::clHighlight).rgb());
    EXPECT_EQ(img.pixelColor(5, client_h - 2).rgb(), vcl::to_qcolor(vcl::clWindow).rgb());
}

TEST_F(ListTest, CountSelectionAndTheListIndexError) {
    int changes = 0;
    list->OnChange = [&](QObject*) { ++changes; };
    list->setItemIndex(3);
    list->setCount(6);
    EXPECT_EQ(list->ItemIndex(), 3);
    EXPECT_EQ(changes, 1);
    list->setCount(3);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(changes, 2);
    list->setCount(6);
    EXPECT_THROW(list->Selected(6), e_list_error);
    EXPECT_THROW(list->Selected(-1), e_list_error);
    list->setSelected(4, true);
    EXPECT_TRUE(list->Selected(4));
    EXPECT_EQ(list->ItemIndex(), 4);

    // Keys move the selection and tell the user's change.
    int clicks = 0;
    list->OnClick = [&](QObject*) { ++clicks; };
    QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 5);
    QTest::keyClick(list.get(), Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 5);
    QTest::keyClick(list.get(), Qt::Key_Home);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 2);

    // Extended multi-selection: Shift widens from the anchor, Ctrl toggles.
    list->setMultiSelect(true);
    mouse::click(list->viewport(), QPoint(50, 8));
    mouse::click(list->viewport(), QPoint(50, 3 * 16 + 8), Qt::ShiftModifier);
    EXPECT_EQ(list->SelCount(), 4);
    mouse::click(list->viewport(), QPoint(50, 16 + 8), Qt::ControlModifier);
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_FALSE(list->Selected(1));
    EXPECT_TRUE(list->Selected(3));
}

TEST_F(ListTest, ColumnsShareTheWidth) {
    TextList wide(fruits);
    wide.resize(300, 60);
    wide.setColumns(3);
    EXPECT_EQ(wide.ColumnWidth(), 100);
    wide.show();
    const int rows = wide.viewport()->height() / wide.ItemHeight();
    ASSERT_GE(rows, 1);
    EXPECT_EQ(wide.ItemRect(rows), QRect(100, 0, 100, wide.ItemHeight()));
    EXPECT_EQ(wide.ItemAtPos(QPoint(150, 2), true), rows);
}

TEST_F(ListTest, ResizedByTheBottomAndRightEdges) {
    list->setResizing(true);
    const int w = list->width(), h = list->height();
    EXPECT_EQ(list->HitTest(QPoint(w - 2, h - 8)), TVirtualListBox::heBottomRight);
    EXPECT_EQ(list->HitTest(QPoint(w / 2, h - 3)), TVirtualListBox::heBottom);
    EXPECT_EQ(list->HitTest(QPoint(w - 3, 10)), TVirtualListBox::heRight);
    EXPECT_EQ(list->HitTest(QPoint(w / 2, h / 2)), TVirtualListBox::heNone);

    list->setMinTrackHeight(40);
    list->setMaxTrackHeight(200);
    // The bottom edge is dragged within the tracking sizes.
    mouse::press(list.get(), QPoint(w / 2, h - 2));
    mouse::drag(list.get(), QPoint(w / 2, h - 2 + 500));
    EXPECT_EQ(list->height(), 200);
    mouse::drag(list.get(), QPoint(w / 2, h - 2 - 500));
    EXPECT_EQ(list->height(), 40);
    EXPECT_EQ(list->width(), w);
    mouse::release(list.get(), QPoint(w / 2, 0));
    // The right edge, never narrower than the smallest width.
    mouse::press(list.get(), QPoint(w - 2, 10));
    mouse::drag(list.get(), QPoint(w - 2 - 500, 10));
    EXPECT_EQ(list->width(), 100);
    mouse::release(list.get(), QPoint(0, 10));

    // The zones reach into the client area: a press there resizes too.
    const int vh = list->viewport()->height();
    mouse::press(list->viewport(), QPoint(20, vh - 1));
    mouse::drag(list->viewport(), QPoint(20, vh - 1 + 30));
    mouse::release(list->viewport(), QPoint(20, vh - 1 + 30));
    EXPECT_EQ(list->height(), 40 + 30);

    list->setResizing(false);
    EXPECT_EQ(list->HitTest(QPoint(w - 2, 2)), TVirtualListBox::heNone);
}

// The list over a table: records are items, their check marks the boxes.
TEST(LboxM, ItemsAreRecordsAndChecksAreTheirMarks) {
    TMemoTableX table;
    table.addfield("id", ftIntg, 0);
    table.addfield("name", ftChar, 40);
    table.appendvalues({"1", "Наличные"});
    table.appendvalues({"2", "null"});
    table.appendvalues({"3", "Карта"});
    table.get_item(2)->checked = true;

    TLboxM list;
    QString text;
    EXPECT_THROW(list.GetItemText(0, text), e_error);
    try {
        list.locate("id", "1");
        FAIL();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Не определена таблица данных.");
    }
    try {
        list.settable(&table, "nosuch");
        FAIL();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Неверно определено поле таблицы.");
    }
    EXPECT_EQ(list.table(), &table);
    EXPECT_EQ(list.displayfield(), -1);

    list.settable(&table, "NAME");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.ItemText(0), QStringLiteral("Наличные"));
    EXPECT_EQ(list.ItemText(1), QStringLiteral("null"));
    EXPECT_TRUE(list.GetChecked(2));
    EXPECT_FALSE(list.GetChecked(0));

    int changes = 0;
    list.OnChange = [&](QObject*) { ++changes; };
    list.SetChecked(0, true);
    list.SetChecked(0, true);   // unchanged: no event
    EXPECT_TRUE(table.get_item(0)->checked);
    EXPECT_EQ(changes, 1);

    list.locate("id", "3");
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.getfield("name"), "Карта");
    list.locate("id", "2");
    EXPECT_EQ(list.getfield("name"), "null");
    list.locate("id", "null");
    EXPECT_EQ(list.ItemIndex(), 0);
    // A value no record holds selects nothing.
    list.locate("id", "77");
    EXPECT_EQ(list.ItemIndex(), -1);
    try {
        (void)list.getfield("id");
        FAIL();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Элемент списка не выбран.  ");
    }

    // Refreshing follows the table; without select the selection stays.
    list.setItemIndex(1);
    table.appendvalues({"4", "Вклад"});
    list.refresh(false);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.refresh(true);
    EXPECT_EQ(list.ItemIndex(), 0);
    list.settable(nullptr, "");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
}

}  // namespace
