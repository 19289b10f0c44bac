// Columns: automatic columns, captions, display formats, widths and the
// width rule, alignment, moving by the user, and the layout in the INI
// profile.
#include <QTest>

#include <fstream>
#include <sstream>

#include "core/base/formats.h"
#include "core/params/ini_file.h"
#include "grid_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/number_format.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/image_list.h"

using namespace tb;
using gridtest::grid_window;
using gridtest::make_table;

TEST(GridColumns, NumberPatterns) {
    struct number_case {
        const char* pattern;
        double value;
        const char* text;
    };
    const number_case cases[] = {
        {"#,##0.00", 1234567.891, "1 234 567.89"},
        {"#,##0.00", 0, "0.00"},
        {"#,##0.00", -1234.5, "-1 234.50"},
        {"#,##0.00", -0.001, "0.00"},   // no sign on a zero
        {"#,##0.00", 0.125, "0.13"},    // half away from zero
        {"#,##0.00", 2.675, "2.68"},
        {"#,##0", 1234567, "1 234 567"},
        {"#,##0", -7, "-7"},
        {"0", 12.5, "13"},
        {"0.0000", 3.14159265, "3.1416"},
        {"#,##0.00########################", 0.1, "0.10"},
        {"#,##0.00########################", 1234.56789, "1 234.56789"},
        {"#,##0.00########################", 1.0 / 3, "0.333333333333333"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"0.00 'руб.'", 5, "5.00 руб."},
        {"0.00;(0.00);ноль", -5, "(5.00)"},
        {"0.00;(0.00);ноль", 0, "ноль"},
        {"###,###,###,##0.00", 6.5, "6.50"},
        {"#,##0.00", 999.999, "1 000.00"},
        {"", 2.5, "2.5"},
    };
    for (const number_case& c : cases) EXPECT_EQ(format_number(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

TEST(GridColumns, AutomaticColumns) {
    TMemoTableX t;
    t.addfield("id", ftIntg, 0);
    t.addfield("name", ftChar, 40);
    t.addfield("note", ftChar, 1000);
    t.addfield("price", ftPres, 0);
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(&t);
    t_columns& cols = g.Columns();
    ASSERT_EQ(cols.count(), 4);
    EXPECT_EQ(cols[0]->FieldName(), "id");
    EXPECT_EQ(cols[0]->Caption(), "ID");
    EXPECT_EQ(cols[0]->Alignment(), caRight);
    EXPECT_EQ(cols[0]->Width(), g.text_width("ID") + 10);
    EXPECT_EQ(cols[1]->Caption(), "NAME");
    EXPECT_EQ(cols[1]->Alignment(), caLeft);
    EXPECT_EQ(cols[1]->Width(), std::min(40 * g.text_width("k"), 500));
    EXPECT_EQ(cols[2]->Width(), 500);
    EXPECT_EQ(cols[3]->Alignment(), caRight);
    EXPECT_EQ(cols[3]->Width(), g.text_width("PRICE") + 10);
    // The base grid carries the widths; the marker column its picture width.
    EXPECT_EQ(g.ColCount(), 5);
    EXPECT_EQ(g.ColWidth(0), 16);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.ColWidth(i + 1), cols[i]->Width());

    // A grid that already has columns keeps them.
    TMemoTableX other;
    other.addfield("x", ftChar, 5);
    g.settable(&other);
    EXPECT_EQ(cols.count(), 4);
    // A table without fields gets one empty column.
    grid_window w2;
    TMemoTableX none;
    w2.grid->settable(&none);
    ASSERT_EQ(w2.grid->Columns().count(), 1);
    EXPECT_EQ(w2.grid->Columns()[0]->Width(), 60);
}

TEST(GridColumns, CaptionsFormatsAlignmentAndNulls) {
    auto t = make_table(3);
    TMemoRecdX* r = t->get_item(0);
    r->setfloat(2, 1234.5);
    r->setint(0, 1234567);
    t->get_item(1)->setnull(2, true);
    t->get_item(1)->setnull(1, true);
    grid_window w;
    t_grid& g = *w.grid;
    t_columns& cols = g.Columns();
    cols.add("id", "Код", 50, caRight);
    cols.add("name", "", 100);
    cols.add("price", "Цена", 80, caRight);
    cols.add("day", "Дата", 80, caCenter)->setDisplayFormat("dd.mm.yyyy");
    cols.add("gone", "Нет поля", 60);
    g.settable(t.get());
    EXPECT_EQ(cols.count(), 5);
    EXPECT_EQ(g.ColCount(), 6);

    // Titles.
    EXPECT_EQ(g.displaytext(1, 0), "Код");
    EXPECT_EQ(g.displaytext(2, 0), "name");   // an empty caption reads as the field name
    EXPECT_EQ(g.celltext(5, 0), "Нет поля");
    // Formats: integer and float grouping, two decimals by default.
    EXPECT_EQ(g.celltext(1, 1), "1234567");
    EXPECT_EQ(g.displaytext(1, 1), "1 234 567");
    EXPECT_EQ(g.celltext(3, 1), "1234.5");
    EXPECT_EQ(g.displaytext(3, 1), "1 234.50");
    EXPECT_EQ(g.displaytext(4, 1), "01.01.2024");
    EXPECT_EQ(g.displaytext(4, 2), "02.01.2024");
    cols.findfield("price")->setDisplayFormat("0.0000");
    EXPECT_EQ(g.displaytext(3, 1), "1 234.5000");
    cols.findfield("price")->setDisplayFormat("");
    t->get_item(2)->setfloat(2, 2.0 / 3);
    g.setoptions(g.Options() | xo(xoShowRawData));
    EXPECT_EQ(g.displaytext(3, 3), "0.666666666666667");
    g.setoptions(g.Options() & ~xo(xoShowRawData));
    EXPECT_EQ(g.displaytext(3, 3), "0.67");
    // A date column without a format keeps the record's text.
    cols.findfield("day")->setDisplayFormat("");
    EXPECT_EQ(g.displaytext(4, 1), t->get_item(0)->gettext(3));

    // Nulls.
    EXPECT_TRUE(g.isnullcell(3, 2));
    EXPECT_EQ(g.celltext(3, 2), "");
    EXPECT_EQ(g.displaytext(3, 2), "<нет>");
    EXPECT_EQ(g.displaytext(2, 2), "<нет>");
    g.setoptions(g.Options() & ~xo(xoNullShow));
    EXPECT_EQ(g.displaytext(3, 2), "");
    g.setoptions(g.Options() | xo(xoNullShow));

    // A column whose field is missing shows nothing.
    EXPECT_EQ(g.displaytext(5, 1), "");
    EXPECT_FALSE(g.isnullcell(5, 1));
    EXPECT_EQ(cols[4]->fieldindex(), -1);
    EXPECT_EQ(cols[4]->getfield(), nullptr);

    // Alignment applies to data cells only.
    EXPECT_EQ(g.cellalign(1, 1), caRight);
    EXPECT_EQ(g.cellalign(1, 0), caLeft);
    EXPECT_EQ(g.cellalign(4, 1), caCenter);

    // Writing a cell goes into the record's field.
    g.setcelltext(2, 1, "Новое имя");
    EXPECT_EQ(t->get_item(0)->gettext(1), "Новое имя");
}

TEST(GridColumns, FindingItems) {
    grid_window w;
    t_columns& cols = w.grid->Columns();
    t_columnitem* a = cols.add("Name", "A");
    cols.add("id");
    t_columnitem* b = cols.add("NAME", "B");
    EXPECT_EQ(cols.finditem("name"), 2);   // the later of two
    EXPECT_EQ(cols.findfield("nAmE"), b);
    EXPECT_EQ(cols.finditem("none"), -1);
    EXPECT_EQ(cols.indexofitem(a), 0);
    EXPECT_EQ(cols.colitem(0), nullptr);
    EXPECT_EQ(cols.colitem(1), a);
    EXPECT_EQ(cols.colitem(4), nullptr);
    EXPECT_EQ(a->DisplayName(), "A");
    // The computed layout key; a set one wins.
    EXPECT_EQ(w.grid->GUID().toStdString(), std::to_string(('N' + 'a' + 'm' + 'e') + ('i' + 'd') + ('N' + 'A' + 'M' + 'E')));
    w.grid->setGUID(QStringLiteral("7"));
    EXPECT_EQ(w.grid->GUID(), QStringLiteral("7"));
    grid_window w2;
    w2.grid->Columns().add("");
    EXPECT_EQ(w2.grid->GUID(), QString());

    // Assign copies the displayed caption and the width through the rule.
    t_columnitem* c = cols.add();
    b->setWidth(77);
    b->setSizing(false);
    b->setMultiLine(true);
    c->Assign(*b);
    EXPECT_EQ(c->FieldName(), "NAME");
    EXPECT_EQ(c->own_caption(), "B");
    EXPECT_EQ(c->Width(), 77);
    EXPECT_FALSE(c->Sizing());
    EXPECT_TRUE(c->MultiLine());
    cols.getitem(1)->Assign(*c);   // a non-sizing source into a sizing item
    EXPECT_EQ(cols.getitem(1)->Width(), 77);
}

TEST(GridColumns, WidthRuleAndUserSizingAndMoving) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    t_columns& cols = g.Columns();
    cols.add("id", "", 40);
    t_columnitem* fixed = cols.add("name", "", 90);
    fixed->setSizing(false);
    cols.add("price", "", 70);
    g.settable(t.get());

    fixed->setWidth(200);
    EXPECT_EQ(fixed->Width(), 90);
    EXPECT_EQ(g.ColWidth(2), 90);
    // A column that may not be sized snaps back when its border is dragged.
    const int border = g.CellRect(2, 0).right;
    const int y = g.CellRect(2, 0).top + 3;
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border, y));
    QTest::mouseMove(g.viewport(), QPoint(border + 40, y));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border + 40, y));
    EXPECT_EQ(g.ColWidth(2), 90);
    EXPECT_EQ(fixed->Width(), 90);
    // Another column follows the drag.
    const int border3 = g.CellRect(3, 0).right;
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border3, y));
    QTest::mouseMove(g.viewport(), QPoint(border3 + 25, y));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(border3 + 25, y));
    EXPECT_EQ(cols.findfield("price")->Width(), 95);
    EXPECT_EQ(g.ColWidth(3), 95);

    // Dragging a title moves the column, and the collection follows.
    g.movecell(1, -1);
    const QPoint from = gridtest::cell_centre(g, 1, 0);
    const QPoint to = gridtest::cell_centre(g, 3, 0);
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(g.viewport(), to);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(cols[0]->FieldName(), "name");
    EXPECT_EQ(cols[1]->FieldName(), "price");
    EXPECT_EQ(cols[2]->FieldName(), "id");
    EXPECT_EQ(g.ColWidth(1), 90);
    EXPECT_EQ(g.ColWidth(2), 95);
    EXPECT_EQ(g.ColWidth(3), 40);
    EXPECT_EQ(g.displaytext(3, 1), "1");
    EXPECT_EQ(g.Col(), 3);   // the current column went with it
}

// A designed column holds its whole title in the grid's font beside a sort
// mark, a narrow check column too; a wide one keeps its scaled width.
TEST(GridColumns, DesignedWidthsHoldTheirTitles) {
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    g.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    t_columns& cols = g.Columns();
    t_columnitem* currency = cols.add("id", "Валюта", 40);
    t_columnitem* check = cols.add("name", "Отображать", 24);
    t_columnitem* wide = cols.add("price", "Цена", 300);
    g.settable(t.get());
    const int designed_wide = vcl::design_scale_for(g.font()).sx(300);
    g.scale_design();
    const int mark = grid_images().width();
    EXPECT_GE(currency->Width(), g.text_width(QStringLiteral("Валюта")) + mark + 4);
    EXPECT_GE(check->Width(), g.text_width(QStringLiteral("Отображать")) + mark + 4);
    EXPECT_EQ(wide->Width(), designed_wide);
}

namespace {

std::string read_text(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GridColumns, LayoutInTheProfile) {
    tbtest::temp_dir dir("gridlayout");
    const std::string file = dir.file("tallybrook.ini");
    auto t = make_table(3);
    const bool fontswitch = grid_fontswitch;
    grid_fontswitch = true;
    {
        grid_window w;
        t_grid& g = *w.grid;
        g.Columns().add("id", "", 40);
        g.Columns().add("name", "", 90);
        g.Columns().add("price", "", 70);
        g.settable(t.get());
        // The computed key part: the sum of the characters of the names.
        int sum = 0;
        for (const char* n : {"id", "name", "price"})
            for (const char* p = n; *p; ++p) sum += *p;
        EXPECT_EQ(g.GUID().toStdString(), std::to_string(sum));
        EXPECT_EQ(g.layout_section(), "V_Test_mg_main" + std::to_string(sum));

        // The user's changes: widths and order.
        g.Columns().findfield("name")->setWidth(120);
        g.Columns().findfield("price")->setIndex(0);
        t_inifile ini(file);
        g.savelayout(&ini);
        g.savelayout(nullptr);   // nothing without a profile
    }
    const int sum = 'i' + 'd' + 'n' + 'a' + 'm' + 'e' + 'p' + 'r' + 'i' + 'c' + 'e';
    const std::string section = "[V_Test_mg_main" + std::to_string(sum) + "]";
    const std::string text = read_text(file);
    EXPECT_NE(text.find(section), std::string::npos) << text;
    for (const char* line : {"price#index=0", "price#width=70", "id#index=1", "id#width=40", "name#index=2",
                             "name#width=120"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("fontsize="), std::string::npos);
    // Keys in collection order.
    EXPECT_LT(text.find("price#index"), text.find("id#index"));
    EXPECT_LT(text.find("id#width"), text.find("name#index"));

    // A fresh window in its designed layout reads the user's back.
    {
        grid_window w;
        t_grid& g = *w.grid;
        g.Columns().add("id", "", 40);
        g.Columns().add("name", "", 90);
        g.Columns().add("price", "", 70);
        g.settable(t.get());
        t_inifile ini(file);
        g.loadlayout(&ini);
        ASSERT_EQ(g.Columns().count(), 3);
        EXPECT_EQ(g.Columns()[0]->FieldName(), "price");
        EXPECT_EQ(g.Columns()[1]->FieldName(), "id");
        EXPECT_EQ(g.Columns()[2]->FieldName(), "name");
        EXPECT_EQ(g.Columns()[2]->Width(), 120);
        EXPECT_EQ(g.ColWidth(3), 120);
        EXPECT_EQ(g.ColWidth(1), 70);
        g.loadlayout(nullptr);
    }
    grid_fontswitch = fontswitch;
}

TEST(GridColumns, LayoutReadsHandEditedValuesSafely) {
    tbtest::temp_dir dir("gridlayout");
    const std::string file = dir.file("tallybrook.ini");
    auto t = make_table(3);
    grid_window w;
    t_grid& g = *w.grid;
    g.Columns().add("id", "", 40);
    g.Columns().add("name", "", 90);
    t_columnitem* fixed = g.Columns().add("price", "", 70);
    g.Columns().add("day", "", 60);
    fixed->setSizing(false);
    g.settable(t.get());
    const std::string section = g.layout_section();
    tbtest::write_file(file, "[" + section +
                                 "]\n"
                                 "id#index=-5\n"
                                 "id#width=0\n"
                                 "name#index=99\n"
                                 "name#width=abc\n"
                                 "price#width=500\n"
                                 "gone#index=0\n"
                                 "gone#width=10\n");
    t_inifile ini(file);
    g.loadlayout(&ini);
    // A negative index is the first place, one past the end the last; a
    // width below 2 is 2; an unreadable width keeps the current one; a
    // column that may not be sized keeps its width; keys of missing fields
    // are ignored.
    ASSERT_EQ(g.Columns().count(), 4);
    EXPECT_EQ(g.Columns()[0]->FieldName(), "id");
    EXPECT_EQ(g.Columns()[0]->Width(), 2);
    EXPECT_EQ(g.Columns()[3]->FieldName(), "name");
    EXPECT_EQ(g.Columns()[3]->Width(), 90);
    EXPECT_EQ(g.Columns().findfield("price")->Width(), 70);
    EXPECT_EQ(g.Columns().findfield("day")->Width(), 60);
}

TEST(GridColumns, FontSizeKeyFollowsTheSwitch) {
    tbtest::temp_dir dir("gridlayout");
    const std::string file = dir.file("tallybrook.ini");
    auto t = make_table(1);
    const bool fontswitch = grid_fontswitch;
    grid_window w;
    t_grid& g = *w.grid;
    g.settable(t.get());

    grid_fontswitch = false;
    {
        t_inifile ini(file);
        g.savelayout(&ini);
    }
    EXPECT_EQ(read_text(file).find("fontsize"), std::string::npos);
    const int size = g.font().pointSize();

    grid_fontswitch = true;
    {
        t_inifile ini(file);
        ini.write_integer(g.layout_section(), "fontsize", size + 4);
        g.loadlayout(&ini);
    }
    EXPECT_EQ(g.font().pointSize(), size + 4);
    EXPECT_EQ(g.fontstep(), size + 4 <= g.fontsizes[1] ? (size + 4 <= g.fontsizes[0] ? 0 : 1) : 2);
    // The row height follows the font.
    EXPECT_EQ(g.DefaultRowHeight(), g.text_height() + 3);
    g.setfontstep(0);
    EXPECT_EQ(g.font().pointSize(), g.fontsizes[0]);
    EXPECT_EQ(g.fontstep(), 0);
    grid_fontswitch = false;
    g.setfontstep(2);
    EXPECT_EQ(g.font().pointSize(), g.fontsizes[0]);
    grid_fontswitch = fontswitch;
}

TEST(GridColumns, AutoWidthsFromTheTexts) {
    auto t = make_table(3);
    t->get_item(2)->settext(1, "a much longer name than the others");
    grid_window w;
    t_grid& g = *w.grid;
    g.Columns().add("name", "N", 10);
    g.Columns().add("id", "A long title", 10);
    g.settable(t.get());
    g.autowidths();
    EXPECT_EQ(g.Columns()[0]->Width(), g.text_width("a much longer name than the others") + 10);
    // The title counts: never narrower than it.
    EXPECT_EQ(g.Columns()[1]->Width(), g.text_width("A long title") + 10);
}
