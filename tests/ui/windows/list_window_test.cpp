#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>
#include <memory>
#include <typeinfo>
#include <string>
#include <vector>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/filter_period.h"
#include "core/params/help_path.h"
#include "core/tables/memo_record.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/screen.h"
#include "ui/windows/cust_baza_memo.h"
#include "ui/windows/form_manager.h"
#include "ui/windows/grid_dialogs.h"
#include "tests/support/test_database.h"
#include "tests/ui/windows/windows_fixture.h"

namespace {

using namespace tb;

std::vector<std::string> g_calls;

// The data class of the demo list: loads the items from the first date on,
// and shows only those of the chosen kind.
class demo_data : public t_custrept {
public:
    explicit demo_data(TMemoTableX* t) : t_custrept(t) {}
    bool insert() override { return false; }
    bool insertitem() override { return false; }
    bool update(t_record*) override { return false; }
    bool delete_(t_record*) override { return false; }
    void init() override { g_calls.push_back("init"); }
    void load() override {
        g_calls.push_back("load");
        memo_open(table,
                  "select id, name, kind, amount, made from demo_items where made >= " +
                      sql_quote(params->getvalue("date_1")) + " order by id",
                  false);
    }
    void afterload() override { g_calls.push_back("afterload"); }
    void filter() override {
        g_calls.push_back("filter");
        const std::string kind = params->getvalue("kind");
        for (int i = 0; i < table->count(); ++i) {
            TMemoRecdX* r = table->get_item(i);
            r->visible = kind == "all" || r->gettextbyname("kind") == kind;
        }
    }
    void done() override { g_calls.push_back("done"); }
};

class TV_DemoListN : public TV_CustBazaMemoX {
public:
    TV_DemoListN() {
        setCaption(QStringLiteral("Демо"));
        t_atom* a = ma_main->atoms().add();
        a->setFieldName("date_1");
        a->setCaption("С даты");
        a->setKind(akDtpk);
        a->setCalcType(ctLoad);
        a->setValueDef("01.01.2024");
        a = ma_main->atoms().add();
        a->setFieldName("kind");
        a->setCaption("Вид");
        a->setKind(akComb);
        a->setCalcType(ctBath);
        a->addchoice("Все", "all");
        a->addchoice("Еда", "food");
        a->addchoice("Дом", "home");
        mg_main->Columns().add("id", "Код", 40);
        mg_main->Columns().add("name", "Наименование", 150);
        mg_main->Columns().add("kind", "Вид", 60);
        mg_main->Columns().add("amount", "Сумма", 80);
        PN_Left = make<TPanlX>(this, "PN_Left");
        PN_Left->resize(100, 100);
        PN_Left->setAlign(vcl::alLeft);
        PN_Left->setResized(true);
    }
    TPanlX* PN_Left;
    std::vector<int> applied;
    std::vector<bool> printed;
    int details = 0, no_record = 0, data_changed = 0, row_changed = 0;

    void InitForm() override {
        TV_CustBazaMemoX::InitForm();
        table = memo_create(0);
        data = t_custrept::create<demo_data>(table.get());
    }
    void ApplyFilter(int level) override {
        applied.push_back(level);
        TV_CustBazaMemoX::ApplyFilter(level);
    }
    void GetHelpPage(std::string& page) override { page = GetHelpPath("demo.html"); }
    void PrintForm(bool to_printer) override { printed.push_back(to_printer); }
    void ShowDetail() override { ++details; }
    void NoCurrentRecord() override { ++no_record; }
    void DataChanged() override { ++data_changed; }
    void RowChanged() override { ++row_changed; }
};

class ListWindow : public wintest::windows_test {
protected:
    void SetUp() override {
        windows_test::SetUp();
        set_lang_russian(true);
        g_calls.clear();
        db = std::make_unique<tbtest::test_database>("windows");
        db->execute(
            "create table demo_items (id integer not null primary key, name varchar(40), kind varchar(10), "
            "amount double precision, made date)");
        db->execute("insert into demo_items values (1, 'Хлеб', 'food', 40.5, '10.01.2024')");
        db->execute("insert into demo_items values (2, 'Лампа', 'home', 300, '15.01.2024')");
        db->execute("insert into demo_items values (3, 'Сыр', 'food', 250, '01.02.2024')");
        db->execute("insert into demo_items values (4, 'Стул', 'home', 1200, '05.02.2024')");
        db->execute("insert into demo_items values (5, 'Старое', 'food', 1, '31.12.2023')");
        memo_setdir(dir.path());
        memo_connect(db->path(), "");
    }
    void TearDown() override {
        windows_test::TearDown();
        try {
            memo_disconnect();
        } catch (...) {
        }
        memo_setdir("");
        db.reset();
    }

    // A demo list shown as an MDI child, its rows' status shown.
    TV_DemoListN* open_list() {
        QPointer<TV_DemoListN> w = create_form<TV_DemoListN>();
        EXPECT_TRUE(w->ShowForm(0));
        vcl::process_messages();
        return w;
    }

    static std::vector<std::string> shown_names(t_grid* grid) {
        std::vector<std::string> names;
        for (int i = 0; i < grid->rowcount(); ++i) names.push_back(grid->getrecord(i)->gettextbyname("name"));
        return names;
    }

    std::unique_ptr<tbtest::test_database> db;
};

TEST_F(ListWindow, TheFirstLoadAndTheFourRefreshLevels) {
    QPointer<TV_DemoListN> w = open_list();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "load", "afterload", "filter"}));
    ASSERT_EQ(w->mg_main->table(), w->table.get());
    EXPECT_EQ(shown_names(w->mg_main), (std::vector<std::string>{"Хлеб", "Лампа", "Сыр", "Стул"}));
    // The atoms reached the data class as parameters, with display texts.
    EXPECT_EQ(w->data->params, w->GetParams());
    EXPECT_EQ(w->GetParams()->getvalue("date_1"), "01.01.2024");
    EXPECT_EQ(w->GetParams()->getvalue("date_1_name"), "1 января 2024 г.");
    EXPECT_EQ(w->GetParams()->getvalue("kind"), "all");
    EXPECT_EQ(w->GetParams()->getvalue("kind_name"), "Все");

    db->execute("insert into demo_items values (6, 'Молоко', 'food', 80, '10.02.2024')");
    struct level_case {
        int level;
        std::vector<std::string> calls;
        int records, rows;
    };
    const level_case cases[] = {
        {0, {}, 4, 4},                                // the atoms stored, nothing applied
        {1, {"filter"}, 4, 2},                        // re-filtered
        {2, {"afterload", "filter"}, 4, 2},           // recomputed and re-filtered
        {3, {"load", "afterload", "filter"}, 5, 3},   // reloaded
    };
    for (const level_case& c : cases) {
        SCOPED_TRACE(c.level);
        g_calls.clear();
        const int changes = w->data_changed;
        w->ma_main->findatom("kind")->setvalue("food");
        w->Refresh(c.level);
        EXPECT_EQ(g_calls, c.calls);
        EXPECT_EQ(w->GetParams()->getvalue("kind"), "food");
        EXPECT_EQ(w->GetParams()->getvalue("kind_name"), "Еда");
        EXPECT_EQ(w->table->count(), c.records);
        EXPECT_EQ(w->mg_main->rowcount(), c.rows);
        EXPECT_EQ(w->data_changed, changes + 1);
        w->ma_main->findatom("kind")->clearvalue();
        w->Refresh(1);
    }
    EXPECT_EQ(vcl::Screen::cursor(), vcl::crDefault);
}

TEST_F(ListWindow, WithoutADataObjectTheLevelsShowEveryRecordAgain) {
    class TV_PlainListN : public TV_CustBazaMemoX {
    public:
        void InitForm() override {
            TV_CustBazaMemoX::InitForm();
            table = memo_create(0);
            table->addfield("name", ftChar, 20);
            for (const char* n : {"a", "b", "c"}) table->appendvalues({n});
        }
    };
    QPointer<TV_PlainListN> w = create_form<TV_PlainListN>();
    ASSERT_TRUE(w->ShowForm(0));
    EXPECT_EQ(w->mg_main->rowcount(), 3);
    w->table->get_item(1)->visible = false;
    w->Refresh(0);
    EXPECT_EQ(w->mg_main->rowcount(), 2);
    for (int level : {1, 2, 3}) {
        w->table->get_item(1)->visible = false;
        w->Refresh(level);
        EXPECT_EQ(w->mg_main->rowcount(), 3) << level;
    }
}

TEST_F(ListWindow, TheStatusLineShowsTheRowAndTheRowCount) {
    QPointer<TV_DemoListN> w = open_list();
    EXPECT_EQ(w->SB_Main->panel_count(), 4);
    // The designed panel widths, scaled by the bar's font.
    const vcl::design_scale bar = vcl::design_scale_for(w->SB_Main->font());
    EXPECT_EQ(w->SB_Main->panel_width(0), bar.sx(75));
    EXPECT_EQ(w->SB_Main->panel_width(1), bar.sx(150));
    EXPECT_EQ(w->SB_Main->panel_width(2), bar.sx(25));
    EXPECT_EQ(w->SB_Main->text(0), QStringLiteral("1 из 4"));
    const int rows_changed = w->row_changed;
    EXPECT_GT(rows_changed, 0);
    w->SetActiveGrid(w->mg_main, 1, w->mg_main->recordrow(2));
    vcl::process_messages();
    EXPECT_EQ(w->SB_Main->text(0), QStringLiteral("3 из 4"));
    EXPECT_GT(w->row_changed, rows_changed);

    // An empty grid reads 0, the separator, 0.
    w->ma_main->findatom("kind")->setvalue("nothing");
    w->Refresh(1);
    vcl::process_messages();
    EXPECT_EQ(w->SB_Main->text(0), QStringLiteral("0 из 0"));

    set_lang_russian(false);
    w->ShowRowStatus(w->mg_main);
    EXPECT_EQ(w->SB_Main->text(0), QStringLiteral("0 / 0"));
    set_lang_russian(true);
}

TEST_F(ListWindow, FilterDialogLevelsDecideWhatRefreshes) {
    QPointer<TV_DemoListN> w = open_list();
    // A changed choice atom of level 1 only re-filters.
    g_calls.clear();
    on_modal([](QWidget* dlg) {
        auto combos = dlg->findChildren<TCombX*>();
        ASSERT_EQ(combos.size(), 1);
        combos[0]->setCurrentIndex(1);   // "Еда"
        static_cast<vcl::Form*>(dlg)->setModalResult(vcl::mrOk);
    });
    w->BT_Limi->Click();
    EXPECT_EQ(w->applied, (std::vector<int>{1}));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"filter"}));
    EXPECT_EQ(shown_names(w->mg_main), (std::vector<std::string>{"Хлеб", "Сыр"}));

    // A changed date atom of level 3 reloads with the new date.
    g_calls.clear();
    on_modal([](QWidget* dlg) {
        // The picker is a line edit: found by its own class, not Qt's.
        for (QWidget* w : dlg->findChildren<QWidget*>())
            if (auto* picker = dynamic_cast<TDtpkX*>(w)) picker->setvalue("01.02.2024");
        static_cast<vcl::Form*>(dlg)->setModalResult(vcl::mrOk);
    });
    w->BT_Limi->Click();
    EXPECT_EQ(w->applied.back(), 3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load", "afterload", "filter"}));
    EXPECT_EQ(shown_names(w->mg_main), (std::vector<std::string>{"Сыр"}));
    EXPECT_EQ(w->GetParams()->getvalue("date_1"), "01.02.2024");

    // Cancelled: level 0, nothing loaded or filtered.
    g_calls.clear();
    on_modal([](QWidget* dlg) {
        dlg->findChildren<TCombX*>().at(0)->setCurrentIndex(2);
        static_cast<vcl::Form*>(dlg)->setModalResult(vcl::mrCancel);
    });
    w->BT_Limi->Click();
    EXPECT_EQ(w->applied.back(), 0);
    EXPECT_TRUE(g_calls.empty());

    // Cancel filter: every atom back to its default; the date reloads.
    g_calls.clear();
    w->BT_Lmno->Click();
    EXPECT_EQ(w->applied.back(), 3);
    EXPECT_EQ(shown_names(w->mg_main), (std::vector<std::string>{"Хлеб", "Лампа", "Сыр", "Стул"}));

    // No atom changed, but the grid's own extended filter is undone.
    g_calls.clear();
    w->mg_main->filtered = true;
    w->BT_Lmno->Click();
    EXPECT_EQ(w->applied.back(), 1);
    EXPECT_FALSE(w->mg_main->filtered);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"filter"}));
    w->BT_Lmno->Click();
    EXPECT_EQ(w->applied.back(), 0);
}

TEST_F(ListWindow, PeriodAtomsWithoutDefaultTakeTheProgramsPeriod) {
    class TV_PeriodN : public TV_CustDataM {
    public:
        TV_PeriodN() {
            for (const char* f : {"date_1", "DATE_2", "date_3"}) {
                t_atom* a = ma_main->atoms().add();
                a->setFieldName(f);
                a->setKind(akDtpk);
            }
            t_atom* kept = ma_main->atoms().add();
            kept->setFieldName("Date_1");
            kept->setValueDef("02.03.2004");
        }
    };
    QPointer<TV_PeriodN> w = create_form<TV_PeriodN>();
    ASSERT_TRUE(w->ShowForm(0));
    t_atoms& atoms = w->ma_main->atoms();
    EXPECT_EQ(atoms[0]->ValueDef(), filter_date1());
    EXPECT_EQ(atoms[1]->ValueDef(), filter_date2());
    EXPECT_EQ(atoms[2]->ValueDef(), "");
    EXPECT_EQ(atoms[3]->ValueDef(), "02.03.2004");
    // The last of two atoms of a field gives the parameter.
    EXPECT_EQ(w->GetParams()->getvalue("date_1"), "02.03.2004");
}

TEST_F(ListWindow, ToolBarAndHintsFollowTheLanguage) {
    QPointer<TV_DemoListN> ru = open_list();
    const vcl::design_scale s = vcl::design_scale_for(ru->font());
    EXPECT_EQ(ru->PN_Butn->height(), s.sy(41));
    EXPECT_EQ(ru->BT_Refr->geometry(), s.rect(QRect(197, 5, 32, 32)));
    EXPECT_EQ(ru->BT_Prnt->toolTip(), QStringLiteral("Печать  <b>Ctrl+P%13%%prn%"));
    EXPECT_TRUE(ru->BT_SXML->isHidden());
    EXPECT_EQ(ru->BT_SXML->x(), s.sx(589));
    set_lang_russian(false);
    QPointer<TV_DemoListN> en = create_form<TV_DemoListN>();
    en->ShowForm(7);
    EXPECT_EQ(en->BT_Prnt->toolTip(), QStringLiteral("Print  <b>Ctrl+P"));
    EXPECT_EQ(en->BT_Lmno->toolTip(), QStringLiteral("Cancel Filter"));
    EXPECT_EQ(en->BT_SXML->toolTip(), QStringLiteral("Сохранить в формате <b>XML"));
    set_lang_russian(true);
    delete en.data();
}

TEST_F(ListWindow, KeysWorkWhateverTheKeyboardLayout) {
    QPointer<TV_DemoListN> w = open_list();
    QWidget* grid = w->mg_main;
    // Ctrl+W on the Russian layout: the key reports "Ц", its place is W.
    bool opened = false;
    on_modal([&](QWidget* dlg) {
        opened = true;
        static_cast<vcl::Form*>(dlg)->setModalResult(vcl::mrCancel);
    });
    press(grid, 0x0426, Qt::ControlModifier, 25, QStringLiteral("ц"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(w->applied, (std::vector<int>{0}));
    vcl::set_modal_hook(nullptr);

    // The shift state must be exactly Ctrl.
    press(grid, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->applied.size(), 1u);

    // F6: the current record as "det_" parameters, then the detail.
    press(grid, Qt::Key_F6);
    EXPECT_EQ(w->details, 1);
    EXPECT_EQ(w->GetParams()->getvalue("det_name"), "Хлеб");
    EXPECT_EQ(w->GetParams()->getvalue("det_id"), "1");
    w->ClearDetailParams();
    EXPECT_EQ(w->GetParams()->getvalue("det_name"), "null");

    // Ctrl+R previews, Ctrl+P prints, both with the caption as "title".
    press(grid, Qt::Key_R, Qt::ControlModifier);
    press(grid, 0x0417, Qt::ControlModifier, 33, QStringLiteral("з"));   // "З" is P's place
    EXPECT_EQ(w->printed, (std::vector<bool>{false, true}));
    EXPECT_EQ(w->GetParams()->getvalue("title"), "Демо");

    // Ctrl+A reloads.
    g_calls.clear();
    press(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"load", "afterload", "filter"}));

    // A disabled button's key does nothing.
    w->BT_Refr->setEnabled(false);
    g_calls.clear();
    press(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(g_calls.empty());

    // Ctrl+Q closes the window, which frees itself and its data object.
    g_calls.clear();
    press(grid, Qt::Key_Q, Qt::ControlModifier);
    vcl::process_messages();
    EXPECT_FALSE(w);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"done"}));
}

TEST_F(ListWindow, DetailWithoutRowsCallsNoCurrentRecord) {
    QPointer<TV_DemoListN> w = open_list();
    w->ma_main->findatom("kind")->setvalue("nothing");
    w->Refresh(1);
    ASSERT_EQ(w->mg_main->rowcount(), 0);
    w->BT_Detl->Click();
    EXPECT_EQ(w->no_record, 1);
    EXPECT_EQ(w->details, 1);
    EXPECT_FALSE(w->GetParams()->exists("det_name"));
}

TEST_F(ListWindow, BasePrintAndXmlOnlyInform) {
    class TV_BareN : public TV_CustBazaMemoX {};
    QPointer<TV_BareN> w = create_form<TV_BareN>();
    ASSERT_TRUE(w->ShowForm(0));
    w->BT_Prnt->Click();
    w->BT_SXMLClick();
    ASSERT_EQ(screen->boxes.size(), 2u);
    EXPECT_EQ(screen->boxes[0].text, "Данная печатная форма не разработана.  ");
    EXPECT_EQ(screen->boxes[1].text, "Для данной формы сохранение в формате XML не предусмотрено.  ");
    w->FindResult(w->mg_main, "name", false, "Сыр");
    EXPECT_EQ(screen->boxes.back().text, "Запись \"Сыр\" не найдена.");
    w->FindResult(w->mg_main, "name", true, "Сыр");
    EXPECT_EQ(screen->boxes.size(), 3u);
}

TEST_F(ListWindow, SortAndFindRunTheInstalledDialogsOnTheCurrentGrid) {
    std::vector<std::string> runs;
    t_grid* sorted = nullptr;
    grid_dialogs previous = set_grid_dialogs({
        [&](t_grid* g) {
            runs.push_back("sort");
            sorted = g;
            return true;
        },
        [&](t_grid* g, const t_findresult& result) {
            runs.push_back("find");
            result(g, "name", false, "Нет такого");
            return true;
        },
        [&] { runs.push_back("again"); },
    });
    QPointer<TV_DemoListN> w = open_list();
    press(w->mg_main, Qt::Key_S, Qt::ControlModifier);
    press(w->mg_main, Qt::Key_F, Qt::ControlModifier);
    press(w->mg_main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(runs, (std::vector<std::string>{"sort", "find", "again"}));
    EXPECT_EQ(sorted, w->mg_main);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Запись \"Нет такого\" не найдена.");
    set_grid_dialogs(previous);
}

TEST_F(ListWindow, PanelSizesAndGridLayoutsSurviveACloseAndReopen) {
    QPointer<TV_DemoListN> w = open_list();
    // The designed sizes scaled by the fonts in use, until the user sizes them.
    EXPECT_EQ(w->PN_Left->width(), vcl::design_scale_for(w->font()).sx(100));
    const vcl::design_scale grid = vcl::design_scale_for(w->mg_main->font());
    EXPECT_EQ(w->mg_main->Columns().findfield("name")->Width(), grid.sx(150));
    EXPECT_EQ(w->mg_main->Columns().findfield("amount")->Width(), grid.sx(80));
    w->PN_Left->set_bounds_keeping(QRect(w->PN_Left->x(), w->PN_Left->y(), 170, w->PN_Left->height()));
    w->mg_main->Columns()[1]->setWidth(222);
    w->mg_main->Columns().move(3, 0);   // "amount" first
    w->BT_Exit->Click();
    vcl::process_messages();
    ASSERT_FALSE(w);
    const std::string ini = profile_text();
    EXPECT_NE(ini.find("[V_DemoListN\\PN_Left]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("width=170"), std::string::npos) << ini;

    w = open_list();
    EXPECT_EQ(w->PN_Left->width(), 170);
    ASSERT_EQ(w->mg_main->Columns().count(), 4);
    EXPECT_EQ(w->mg_main->Columns()[0]->FieldName(), "amount");
    t_columnitem* name = w->mg_main->Columns().findfield("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Width(), 222);   // the user's own width, as saved
    EXPECT_EQ(w->mg_main->Columns().findfield("amount")->Width(), grid.sx(80));   // not scaled twice
}

TEST_F(ListWindow, OpenFormBringsAnOpenWindowForward) {
    QPointer<TV_DemoListN> w;
    EXPECT_TRUE(open_form(w));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ShowForm(0));
    QPointer<TV_DemoListN> other = create_form<TV_DemoListN>();
    other->ShowForm(0);
    EXPECT_EQ(mdi->activeSubWindow(), other->mdi_window());
    EXPECT_EQ(find_form<TV_DemoListN>(), other.data());

    TV_DemoListN* before = w;
    EXPECT_FALSE(open_form(w));
    EXPECT_EQ(w.data(), before);
    EXPECT_EQ(mdi->activeSubWindow(), w->mdi_window());

    // A minimised one comes back maximised.
    w->mdi_window()->showMinimized();
    EXPECT_EQ(w->window_state(), vcl::wsMinimized);
    EXPECT_FALSE(open_form(w));
    EXPECT_EQ(w->window_state(), vcl::wsMaximized);

    // A variable that holds a window of another class gets a new window.
    QPointer<TV_CustBazaMemoX> base = w.data();
    EXPECT_TRUE(open_form(base));
    EXPECT_NE(base.data(), static_cast<TV_CustBazaMemoX*>(w.data()));
    EXPECT_EQ(typeid(*base), typeid(TV_CustBazaMemoX));
    delete base.data();
}

TEST_F(ListWindow, F1OpensTheWindowsHelpPage) {
    set_param("help_dir", dir.path());
    tbtest::write_file(dir.file("demo.html"), "<html></html>");
    QPointer<TV_DemoListN> w = open_list();
    press(w->mg_main, Qt::Key_F1);
    ASSERT_EQ(screen->opened.size(), 1u);
    EXPECT_EQ(screen->opened[0], dir.file("demo.html"));
    std::remove(dir.file("demo.html").c_str());
    press(w->mg_main, Qt::Key_F1);
    ASSERT_EQ(screen->opened.size(), 2u);
    EXPECT_EQ(screen->opened[1], help_site() + "/tb/help/demo.html");
    EXPECT_TRUE(screen->boxes.empty());

    // Nothing opens: the box names the page instead of a system error.
    screen->open_result = false;
    press(w->mg_main, Qt::Key_F1);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Не удалось открыть страницу справки \"demo.html\".  ");
}

}  // namespace
