#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "books/csv_wizard.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "tests/books/books_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_editor.h"
#include "ui/grid/memo_grid.h"

namespace {

using namespace tb;

class CsvWizard : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        columns.setfieldnames({"csv_name", "csv_field"});
        columns.appendvalues({"Полное имя", "csv_0"});
        columns.appendvalues({"e-mail", "csv_1"});
        columns.appendvalues({"Телефон", "csv_2"});
        columns.appendvalues({"Полное имя", "csv_3"});   // a second match: the last wins
        rows.setfieldnames({"csv_0", "csv_1", "csv_2", "csv_3"});
        rows.appendvalues({"Иванов", "iv@example.org", "1", "Иванов И."});
        rows.appendvalues({"Петров", "", "2", "Петров П."});
        map.setfieldnames({"adtp_id", "adtp_csv", "impt_csv", "csv_field"});
        map.appendvalues({"-1", "Полное имя", "", ""});
        map.appendvalues({"-2", "Псевдоним", "", ""});
        map.appendvalues({"19", "E-Mail", "", ""});        // Latin letters in another case
        map.appendvalues({"11", "ТЕЛЕФОН", "", ""});       // Cyrillic must match exactly
    }
    std::vector<std::string> marks() {
        std::vector<std::string> out;
        for (int i = 0; i < map.count(); ++i) {
            const TMemoRecdX* m = map.get_item(i);
            out.push_back(std::string(m->checked ? "+" : "-") + m->gettextbyname("impt_csv") + "|" +
                          m->gettextbyname("csv_field"));
        }
        return out;
    }
    static TV_FormPcsvN* wizard(QWidget* w) { return dynamic_cast<TV_FormPcsvN*>(w); }
    TMemoTableX columns, rows, map;
};

TEST_F(CsvWizard, ProposesTheMatchingColumnsAndRefusesACheckedTargetWithoutOne) {
    std::vector<std::string> proposed, after_back;
    std::string shown_column, page_after_refusal, first_line;
    bool name_rechecked = false;
    on_modal([&](QWidget* w) {
        TV_FormPcsvN* f = wizard(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle().toStdString(), " Импорт CSV");
        proposed = marks();
        // The nickname checked by hand without a column blocks the next step.
        map.get_item(1)->checked = true;
        f->Button2->click();
        page_after_refusal = f->Notebook1->currentWidget()->objectName().toStdString();
        map.get_item(1)->checked = false;
        map.get_item(0)->checked = false;   // the name is checked again whatever the user did
        f->Button2->click();
        name_rechecked = map.get_item(0)->checked;
        shown_column = f->MemoGridX2->Columns().getitem(0)->FieldName();
        first_line = f->MemoGridX2->displaytext(1, f->MemoGridX2->FixedRows());
        f->Button4->click();
        after_back = marks();
        f->Button2->click();
        rows.get_item(1)->checked = false;
        f->Button3->click();
    });
    for (int i = 0; i < rows.count(); ++i) rows.get_item(i)->checked = true;
    EXPECT_TRUE(TV_FormPcsvN::Open(&columns, &rows, &map));
    EXPECT_EQ(proposed, (std::vector<std::string>{"+Полное имя|csv_3", "-|", "+e-mail|csv_1", "-|"}));
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Не выбрано текстовое поле для \"Псевдоним\"."}));
    EXPECT_EQ(page_after_refusal, "step_01");
    EXPECT_TRUE(name_rechecked);
    EXPECT_EQ(shown_column, "csv_3");
    EXPECT_EQ(first_line, "Иванов И.");
    EXPECT_EQ(after_back, proposed);
    EXPECT_TRUE(rows.get_item(0)->checked);
    EXPECT_FALSE(rows.get_item(1)->checked);
}

TEST_F(CsvWizard, AColumnPickedByHandMapsAndChecksTheTarget) {
    std::string cell;
    on_modal([&](QWidget* w) {
        TV_FormPcsvN* f = wizard(w);
        TMemoGridX& grid = *f->MemoGridX1;
        grid.movecell(2, grid.recordrow(1));   // "Текстовое поле" of the nickname
        grid.ShowEditor();
        t_editor* ed = grid.editor();
        ASSERT_NE(ed, nullptr);
        QTest::keyClick(ed, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(ed->listvisible);
        // The empty cell names no column: the first Down takes the first, the next the second.
        QTest::keyClick(ed, Qt::Key_Down);
        QTest::keyClick(ed, Qt::Key_Down);
        QTest::keyClick(ed, Qt::Key_Return);
        grid.postcurrent();
        cell = map.get_item(1)->gettextbyname("impt_csv");
        f->Button1->click();
    });
    EXPECT_FALSE(TV_FormPcsvN::Open(&columns, &rows, &map));
    EXPECT_EQ(cell, "e-mail");
    EXPECT_EQ(map.get_item(1)->gettextbyname("csv_field"), "csv_1");
    EXPECT_TRUE(map.get_item(1)->checked);
}

TEST_F(CsvWizard, CancelReturnsFalse) {
    on_modal([](QWidget* w) { wizard(w)->Button1->click(); });
    EXPECT_FALSE(TV_FormPcsvN::Open(&columns, &rows, &map));
}

}  // namespace
