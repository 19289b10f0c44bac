// The dialogs of the grid menu and of the parameter store: the table
// properties, the extended filter and the parameter viewer.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>

#include "core/base/errors.h"
#include "core/params/params_viewer.h"
#include "core/tables/tparam.h"
#include "tests/ui/windows/export_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_filtm.h"
#include "ui/windows/form_tablx.h"
#include "ui/markup/text_view.h"
#include "ui/windows/param_grid.h"

using namespace tb;

namespace wintest {
namespace {

// The lines of a text view: its blocks grouped by their top, joined with a
// blank where a block starts right of the one before.
struct view_line {
    std::string text;
    std::vector<const t_textblock*> blocks;
    int top = 0, bottom = 0;
};

std::vector<view_line> lines_of(const t_textcontrol& v) {
    std::vector<view_line> out;
    for (int i = 0; i < v.blocks().count(); ++i) {
        const t_textblock* b = v.blocks().block(i);
        if (b->kind != t_textblock::text) continue;
        if (out.empty() || out.back().top != b->rect.top) {
            out.push_back({});
            out.back().top = b->rect.top;
        } else if (!out.back().blocks.empty() && b->rect.left > out.back().blocks.back()->rect.right) {
            out.back().text += " ";
        }
        out.back().text += b->chars.toStdString();
        out.back().blocks.push_back(b);
        out.back().bottom = std::max(out.back().bottom, b->rect.bottom);
    }
    return out;
}

int find_line(const std::vector<view_line>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
}

class GridDialogs : public export_test {
protected:
    // Runs the filter dialog with the choices, confirming with OK.
    bool run_filter(TV_FormFiltM& dialog, const QString& value, int comparison, int data, bool ok = true,
                    bool whole = false) {
        on_modal([=, &dialog](QWidget*) {
            dialog.CB_Valu->setEditText(value);
            dialog.CB_Comp->setCurrentIndex(comparison);
            dialog.CB_Data->setCurrentIndex(data);
            dialog.CK_Hole->setChecked(whole);
            (ok ? dialog.BT_Okey : dialog.BT_Cans)->click();
        });
        return filtm_run(&dialog, grid);
    }
    std::vector<int> shown_ids() const {
        std::vector<int> out;
        for (int i = 0; i < grid->rowcount(); ++i) out.push_back(grid->getrecord(i)->getint(0));
        return out;
    }
};

// ---------------------------------------------------------------- properties

TEST(PlanLines, BreaksAtLineEndsAndAtCommasFromThe71stCharacter) {
    const std::string head(70, 'x');
    const auto lines = plan_lines("PLAN (A NATURAL)\r\nB," + head + ",C,tail");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (std::pair<int, std::string>{0, "PLAN (A NATURAL)"}));
    EXPECT_EQ(lines[1], (std::pair<int, std::string>{0, ""}));   // CR LF: an empty line
    EXPECT_EQ(lines[2], (std::pair<int, std::string>{0, "B," + head + ","}));
    EXPECT_EQ(lines[3], (std::pair<int, std::string>{10, "C,tail"}));
    EXPECT_EQ(plan_lines(""), (std::vector<std::pair<int, std::string>>{{0, ""}}));
    // Cyrillic counts in characters.
    const std::string ru(69, 'x');
    EXPECT_EQ(plan_lines(ru + "ю,z").size(), 2u);
}

TEST_F(GridDialogs, PropertiesShowTheStatementFieldsAndRecords) {
    table->sqltext().add("select id, name, price, day");
    table->sqltext().add("from goods where price > 0");
    table->plan = "PLAN (GOODS NATURAL)";
    table->relations = "GOODS";
    table->querytime = 1.5 / 86400;
    table->fields(2)->direction = -1;
    table->get_item(1)->visible = false;
    make_window();
    grid->Columns().remove(3);   // the date is not shown
    grid->Columns()[1]->setCaption("Товар");
    grid->datachanged();

    QPointer<TV_FormTablX> seen;
    on_modal([&](QWidget* w) {
        auto* d = dynamic_cast<TV_FormTablX*>(w);
        ASSERT_NE(d, nullptr);
        seen = d;
        EXPECT_EQ(d->Caption().toStdString(), " Свойства");
        EXPECT_EQ(d->pc_main->currentIndex(), 0);
        EXPECT_EQ(d->pc_main->tabText(2).toStdString(), "  Данные  ");
        const std::vector<view_line> q = lines_of(*d->te_sqls);
        ASSERT_GE(q.size(), 2u);
        EXPECT_NE(q[0].text.find("select"), std::string::npos) << q[0].text;
        const int plan = find_line(q, "PLAN (GOODS NATURAL)");
        ASSERT_GE(plan, 1);
        const auto& plan_line = q[static_cast<std::size_t>(plan)];
        // The gap is counted from the last word before it, whatever the
        // heights of the other words on that line.
        EXPECT_EQ(plan_line.top - q[static_cast<std::size_t>(plan) - 1].blocks.back()->rect.bottom,
                  d->te_sqls->tolayout(20, true));
        EXPECT_EQ(plan_line.blocks[0]->font->color, 0x800000u);
        EXPECT_GE(find_line(q, "Время выполнения: 1сек. 500мсек."), 0);
        EXPECT_GE(find_line(q, "Количество записей: 3"), 0);
        EXPECT_GE(find_line(q, "Количество видимых записей: 2"), 0);
        const int rel = find_line(q, "Отношение: GOODS");
        ASSERT_GE(rel, 0);
        EXPECT_EQ(q[static_cast<std::size_t>(rel)].blocks.front()->font->color, 0u);   // the label in black
        EXPECT_EQ(q[static_cast<std::size_t>(rel)].blocks.back()->font->color, 0x800000u);

        const std::vector<view_line> f = lines_of(*d->te_fild);
        ASSERT_EQ(f.size(), 5u);
        EXPECT_EQ(f[0].text, "field type size sort display");
        EXPECT_TRUE(f[0].blocks[0]->font->style & vcl::fsBold);
        EXPECT_EQ(f[0].blocks[0]->font->color, 0x000080u);
        EXPECT_EQ(f[1].text, "ID ftIntg 0 ID");
        EXPECT_EQ(f[1].top - f[0].bottom, d->te_fild->tolayout(10, true));
        EXPECT_EQ(f[2].text, "NAME ftChar 20 Товар");
        EXPECT_EQ(f[3].text, "PRICE ftPres 0 desc PRICE");
        EXPECT_EQ(f[4].text, "DAY ftDttm 0");
        EXPECT_EQ(f[4].blocks[0]->font->color, 0x808080u);   // not shown by the grid
        EXPECT_EQ(f[2].blocks[0]->font->color, 0u);
        EXPECT_FALSE(f[2].blocks[0]->font->style & vcl::fsBold);
        EXPECT_EQ(f[2].blocks.back()->font->color, 0x008000u);

        // The data page shows every record of the shared table, hidden ones grey.
        TMemoGridX& g = *d->mg_data;
        EXPECT_EQ(g.table(), table.get());
        EXPECT_EQ(g.rowcount(), 3);
        EXPECT_FALSE(g.Columns()[0]->TitleClick());
        const int hidden_row = g.recordrow(g.recordindex(table->get_item(1)));
        g.preparecell(g.itemcol(1), hidden_row, pm_nocurrent, g.CellRect(g.itemcol(1), hidden_row));
        EXPECT_EQ(g.cellinfo.fontcolor, vcl::clGrayText);
        g.preparecell(g.itemcol(1), g.recordrow(0), pm_nocurrent, g.CellRect(g.itemcol(1), g.recordrow(0)));
        EXPECT_NE(g.cellinfo.fontcolor, vcl::clGrayText);
        d->BT_Okey->click();
    });
    tablx_show(new TV_FormTablX(), grid);
    vcl::process_messages();
    EXPECT_TRUE(seen.isNull());   // freed on closing
    EXPECT_EQ(grid->table(), table.get());
}

TEST_F(GridDialogs, PropertiesOfATableFilledByCode) {
    make_window();
    on_modal([&](QWidget* w) {
        auto* d = dynamic_cast<TV_FormTablX*>(w);
        ASSERT_NE(d, nullptr);
        const std::vector<view_line> q = lines_of(*d->te_sqls);
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].text, "Данные сформированы динамически.");
        EXPECT_EQ(q[0].blocks[0]->font->color, 0x000080u);
        EXPECT_EQ(q[1].text, "Количество записей: 3");
        EXPECT_EQ(q[1].top - q[0].bottom, d->te_sqls->tolayout(20, true));
        d->close();
    });
    tablx_show(new TV_FormTablX(), grid);
    vcl::process_messages();

    // Without a grid nothing is shown.
    QPointer<TV_FormTablX> none = new TV_FormTablX();
    tablx_show(none, nullptr);
    vcl::process_messages();
    EXPECT_TRUE(none.isNull());
}

// ---------------------------------------------------------------- extended filter

TEST_F(GridDialogs, FilterWithinTheShownRowsNarrowsAndOverAllStartsAfresh) {
    table->appendvalues({"4", "Чай", "10", "20.01.2024"});
    table->appendvalues({"5", "Кофе", "99", "21.01.2024"});
    table->get_item(1)->setfloat(2, 5);   // prices 40.5, 5, 1234.25, 10, 99
    make_window();
    grid->movecell(grid->itemcol(2), grid->recordrow(0));
    TV_FormFiltM dialog;

    ASSERT_TRUE(run_filter(dialog, QStringLiteral("10"), 2, 1, true, true));   // >= 10 within the shown
    EXPECT_EQ(shown_ids(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_TRUE(grid->filtered);
    ASSERT_TRUE(run_filter(dialog, QStringLiteral("99"), 3, 1, true, true));   // <= 99 within those
    EXPECT_EQ(shown_ids(), (std::vector<int>{1, 4, 5}));
    ASSERT_TRUE(run_filter(dialog, QStringLiteral("99"), 3, 0, true, true));   // <= 99 over all
    EXPECT_EQ(shown_ids(), (std::vector<int>{1, 2, 4, 5}));

    // Cancelling changes nothing.
    EXPECT_FALSE(run_filter(dialog, QStringLiteral("1"), 0, 0, false));
    EXPECT_EQ(shown_ids(), (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(GridDialogs, FilterStartsFromTheCurrentValueAndKeepsAHistory) {
    make_window();
    grid->movecell(grid->itemcol(1), grid->recordrow(1));
    TV_FormFiltM dialog;
    on_modal([&](QWidget*) {
        EXPECT_EQ(dialog.CB_Valu->currentText().toStdString(), "Сыр \"Российский\"");
        EXPECT_EQ(dialog.CB_Comp->currentText().toStdString(), "Равно");
        EXPECT_EQ(dialog.CB_Data->currentText().toStdString(), "Видимые");
        EXPECT_EQ(dialog.CB_Fild->currentText().toStdString(), "NAME");
        EXPECT_FALSE(dialog.CB_Fild->isEnabled());
        EXPECT_FALSE(dialog.CK_Hole->isChecked());   // a text column
        dialog.CB_Valu->setEditText(QStringLiteral("СЫР"));
        dialog.CB_Comp->setCurrentIndex(0);
        press(&dialog, Qt::Key_Return, Qt::ControlModifier);   // Ctrl+Enter confirms
    });
    ASSERT_TRUE(filtm_run(&dialog, grid));
    EXPECT_EQ(shown_ids(), (std::vector<int>{2}));   // "contains", without regard to case

    for (int i = 0; i < 16; ++i) run_filter(dialog, QString::number(i), 0, 0);
    EXPECT_EQ(dialog.CB_Valu->count(), TV_FormFiltM::history_size);
    EXPECT_EQ(dialog.CB_Valu->itemText(0).toStdString(), "15");
    EXPECT_EQ(dialog.CB_Valu->itemText(13).toStdString(), "2");
    run_filter(dialog, QStringLiteral("7"), 0, 0);   // already there: not added again
    EXPECT_EQ(dialog.CB_Valu->count(), TV_FormFiltM::history_size);
    EXPECT_EQ(dialog.CB_Valu->itemText(0).toStdString(), "15");
}

TEST_F(GridDialogs, AColumnWithoutAFieldIsRefused) {
    make_window();
    grid->Columns().add("missing", "Нет такого", 60);
    grid->datachanged();
    grid->movecell(grid->itemcol(4), grid->recordrow(0));
    TV_FormFiltM dialog;
    try {
        filtm_run(&dialog, grid);
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"Нет такого\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(grid->rowcount(), 3);
}

// ---------------------------------------------------------------- parameter viewer

TEST_F(GridDialogs, TheViewerHidesHiddenParametersAndMasksPasswords) {
    TParam list;
    list.setvalue("people id", "7");
    list.setname("people id", "Пользователь");
    list.setvalue("server password", "secret");
    list.sethidden("server password", true);
    list.setvalue("proxy password", "p@ss");
    list.setvalue("db", "tbdata.fdb");
    list.setname("db", "Пароль администратора password");
    std::vector<std::string> shown;
    int rows = 0;
    on_modal([&](QWidget* w) {
        auto* g = w->findChild<TMemoGridX*>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(w->windowTitle().toStdString(), " Параметры");
        EXPECT_EQ(g->ViewStyle(), vsNone);
        ASSERT_EQ(g->Columns().count(), 4);
        EXPECT_EQ(g->Columns()[0]->Caption(), "Параметр");
        EXPECT_EQ(g->Columns()[3]->Caption(), "Тип");
        rows = g->rowcount();
        for (int i = 0; i < g->rowcount(); ++i)
            shown.push_back(g->getrecord(i)->gettext(TParam::fi_id) + "=" + g->getrecord(i)->gettext(TParam::fi_value));
        static_cast<vcl::Form*>(w)->close();
    });
    show_paramgrid(list);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"people id=7", "proxy password=********", "db=********"}));
    EXPECT_EQ(list.getvalue("proxy password"), "p@ss");   // the list itself is untouched
}

TEST_F(GridDialogs, ALongListOpensAsTallAsTheScreenAllows) {
    TParam list;
    for (int i = 0; i < 100; ++i) list.setvalue("p" + std::to_string(i), std::to_string(i));
    int height = 0;
    on_modal([&](QWidget* w) {
        height = w->height();
        static_cast<vcl::Form*>(w)->close();
    });
    show_paramgrid(list);
    EXPECT_EQ(height, QGuiApplication::primaryScreen()->size().height() - 40);

    // The store hands its lists to the installed viewer.
    install_param_viewer();
    bool opened = false;
    on_modal([&](QWidget* w) {
        opened = w->findChild<TMemoGridX*>() != nullptr;
        static_cast<vcl::Form*>(w)->close();
    });
    show_params(list);
    EXPECT_TRUE(opened);
    set_param_viewer(nullptr);
}

}  // namespace
}  // namespace wintest
