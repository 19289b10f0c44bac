#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/params_viewer.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_table.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/message_event.h"
#include "ui/vcl/screen.h"
#include "ui/windows/cust_baza_memo.h"
#include "ui/windows/cust_form.h"
#include "ui/windows/cust_modl.h"
#include "ui/windows/form_manager.h"
#include "ui/windows/param_grid.h"
#include "tests/ui/windows/windows_fixture.h"

namespace {

using namespace tb;
using wintest::force_close;

std::vector<std::string> g_log;

// A window that logs its hooks and answers the close query as told.
class TV_ProbeFormX : public TV_CustFormX {
public:
    TV_ProbeFormX() {
        resize(300, 200);
        edit = make<TEditX>(this, "ED_Text");
        edit->setGeometry(10, 10, 100, 21);
    }
    TEditX* edit;
    bool accept = true, cancel = true, can_show = true, throw_init = false, throw_start = false;

    void InitForm() override {
        g_log.push_back("InitForm");
        if (throw_init) raise_error("init failed");
    }
    bool CanShowForm() override {
        g_log.push_back("CanShowForm");
        return can_show;
    }
    void AfterLoadLayout() override { g_log.push_back("AfterLoadLayout"); }
    void PrepareForm() override { g_log.push_back("PrepareForm"); }
    void StartForm() override {
        TV_CustFormX::StartForm();
        g_log.push_back("StartForm");
        if (throw_start) {
            vcl::Screen::set_cursor(vcl::crHourGlass);
            raise_error("start failed");
        }
    }
    bool CanAccept() override {
        g_log.push_back("CanAccept");
        return accept || force_close;
    }
    bool CanCancel() override {
        g_log.push_back("CanCancel");
        return cancel || force_close;
    }
    void AfterAccept() override { g_log.push_back("AfterAccept"); }
    void BeforeSaveLayout() override { g_log.push_back("BeforeSaveLayout"); }
};

class TV_ProbeModlX : public TV_CustModlX {
public:
    TV_ProbeModlX() {
        resize(300, 200);
        panel = make<TPanlX>(this, "PN_Left");
        panel->resize(80, 100);
        panel->setAlign(vcl::alLeft);
        panel->setResized(true);
        grid = make<TMemoGridX>(this, "mg_list");
        grid->Columns().add("name", "Имя", 70);
        vcl::set_align(grid, vcl::alClient);
    }
    TPanlX* panel;
    TMemoGridX* grid;
};

// Records the numbered messages it receives.
class message_probe : public QWidget {
public:
    explicit message_probe(QWidget* parent) : QWidget(parent) {}
    std::vector<std::pair<int, std::intptr_t>> got;

protected:
    bool event(QEvent* e) override {
        if (vcl::MessageEvent* m = vcl::as_message(e)) {
            got.emplace_back(m->msg, m->lparam);
            m->result = 5;
            return true;
        }
        return QWidget::event(e);
    }
};

class TV_ProbeMessagesX : public TV_CustFormX {
public:
    TV_ProbeMessagesX() { probe = make<message_probe>(this, "probe"); }
    message_probe* probe;
};

class CustForm : public wintest::windows_test {
protected:
    void SetUp() override {
        windows_test::SetUp();
        g_log.clear();
        set_lang_russian(true);
    }
};

TEST_F(CustForm, ModalModesRunTheHooksInOrderAndAnswerWhetherOkClosedThem) {
    struct mode_case {
        int mode;
        bool ok;
    };
    for (const mode_case c : {mode_case{1, true}, mode_case{1, false}, mode_case{2, true}, mode_case{3, true}}) {
        SCOPED_TRACE(c.mode);
        g_log.clear();
        QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
        bool checked = false;
        on_modal([&](QWidget* w) {
            auto* form = static_cast<TV_ProbeFormX*>(w);
            EXPECT_TRUE(form->is_modal());
            EXPECT_EQ(form->ShowMode(), c.mode);
            switch (c.mode) {
                case 1: {
                    EXPECT_EQ(form->border_style(), vcl::bsDialog);
                    EXPECT_EQ(form->border_icons(), unsigned(vcl::biSystemMenu));
                    // The designed 300 by 200, scaled by the window's font.
                    const QSize designed = vcl::design_scale_for(form->font()).size({300, 200});
                    EXPECT_EQ(form->size(), designed);
                    const QRect wa = vcl::Screen::work_area();
                    EXPECT_EQ(form->pos(), QPoint(wa.x() + (wa.width() - designed.width()) / 2,
                                                  wa.y() + (wa.height() - designed.height()) / 2));
                    break;
                }
                case 2:
                    EXPECT_TRUE(form->isMaximized());
                    EXPECT_EQ(form->border_style(), vcl::bsSingle);
                    break;
                case 3:
                    EXPECT_EQ(form->size(), vcl::design_scale_for(form->font()).size({300, 200}));
                    EXPECT_EQ(form->border_style(), vcl::bsSizeable);
                    break;
            }
            checked = true;
            form->setModalResult(c.ok ? vcl::mrOk : vcl::mrCancel);
        });
        const bool result = f->ShowForm(c.mode);
        EXPECT_TRUE(checked);
        EXPECT_EQ(result, c.ok);
        std::vector<std::string> expected{"InitForm", "CanShowForm", "AfterLoadLayout", "PrepareForm", "StartForm"};
        expected.push_back(c.mode == 2 || c.ok ? "CanAccept" : "CanCancel");
        expected.push_back("BeforeSaveLayout");
        if (c.ok) expected.push_back("AfterAccept");
        EXPECT_EQ(g_log, expected);
        delete f.data();
    }
}

TEST_F(CustForm, ModeZeroIsAMaximisedMdiChildThatFreesItselfOnClose) {
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    EXPECT_TRUE(f->ShowForm(0));   // returns at once
    ASSERT_NE(f->mdi_window(), nullptr);
    EXPECT_EQ(f->mdi_window()->mdiArea(), mdi);
    EXPECT_TRUE(f->mdi_window()->isMaximized());
    EXPECT_EQ(f->form_style(), vcl::fsMDIChild);
    EXPECT_FALSE(f->is_modal());

    // Esc and Ctrl+Enter mean nothing to an MDI window.
    g_log.clear();
    press(f->edit, Qt::Key_Escape);
    press(f->edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(g_log.empty());
    EXPECT_TRUE(f->isVisible());

    // Every close asks CanAccept.
    f->accept = false;
    f->close();
    EXPECT_EQ(g_log, (std::vector<std::string>{"CanAccept"}));
    vcl::process_messages();
    ASSERT_TRUE(f);
    f->accept = true;
    f->close();
    vcl::process_messages();
    EXPECT_FALSE(f);
}

TEST_F(CustForm, CtrlWIsLeftToTheMdiWindowItselfAndCtrlF4ClosesIt) {
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    EXPECT_TRUE(f->ShowForm(0));
    f->accept = true;
    main_window->show();
    main_window->activateWindow();
    f->edit->setFocus();
    vcl::process_messages();
    // Ctrl+W is a list window's filter key: the frame must not take it.
    QTest::keyClick(f->edit, Qt::Key_W, Qt::ControlModifier);
    vcl::process_messages();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->edit, Qt::Key_F4, Qt::ControlModifier);
    vcl::process_messages();
    EXPECT_FALSE(f);
}

TEST_F(CustForm, OtherModesShowNothing) {
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    EXPECT_TRUE(f->ShowForm(7));
    EXPECT_FALSE(f->isVisible());
    delete f.data();
}

TEST_F(CustForm, ModeTwoStaysMaximisedWhenRestored) {
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    bool restored_maximised = false;
    on_modal([&](QWidget* w) {
        w->showNormal();
        QTimer::singleShot(50, w, [&, w] {
            restored_maximised = w->isMaximized();
            static_cast<TV_ProbeFormX*>(w)->setModalResult(vcl::mrOk);
        });
    });
    EXPECT_TRUE(f->ShowForm(2));
    EXPECT_TRUE(restored_maximised);
    delete f.data();
}

TEST_F(CustForm, EscAndCtrlEnterCloseModalDialogsThroughCanCancelAndCanAccept) {
    struct key_case {
        const char* what;
        int mode;
        int key;
        Qt::KeyboardModifiers mods;
        bool accept, cancel;
        bool closes;
        bool result;
        std::vector<std::string> asked;   // after StartForm
    };
    const key_case cases[] = {
        {"Esc asks CanCancel", 1, Qt::Key_Escape, Qt::NoModifier, true, true, true, false, {"CanCancel", "BeforeSaveLayout"}},
        {"Ctrl+Enter asks CanAccept", 1, Qt::Key_Return, Qt::ControlModifier, true, true, true, true,
         {"CanAccept", "BeforeSaveLayout"}},
        {"keypad Enter too", 3, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, true, true, true, true,
         {"CanAccept", "BeforeSaveLayout"}},
        {"a refused accept keeps it open and saves nothing", 1, Qt::Key_Return, Qt::ControlModifier, false, true,
         false, false, {"CanAccept"}},
        {"a refused cancel keeps it open", 3, Qt::Key_Escape, Qt::NoModifier, true, false, false, false, {"CanCancel"}},
        {"Shift+Esc is no Esc", 1, Qt::Key_Escape, Qt::ShiftModifier, true, true, false, false, {}},
        {"plain Enter is no Ctrl+Enter", 1, Qt::Key_Return, Qt::NoModifier, true, true, false, false, {}},
        {"mode 2 knows neither key", 2, Qt::Key_Escape, Qt::NoModifier, true, true, false, false, {}},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.clear();
        force_close = false;
        QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
        f->accept = c.accept;
        f->cancel = c.cancel;
        bool still_open = false;
        std::vector<std::string> asked;
        on_modal([&](QWidget* w) {
            auto* form = static_cast<TV_ProbeFormX*>(w);
            const std::size_t before = g_log.size();
            press(form->edit, c.key, c.mods);
            asked.assign(g_log.begin() + static_cast<long>(before), g_log.end());
            still_open = form->isVisible() && form->is_modal();
            if (still_open) {
                force_close = true;
                form->setModalResult(vcl::mrCancel);
            }
        });
        const bool result = f->ShowForm(c.mode);
        EXPECT_EQ(!still_open, c.closes);
        EXPECT_EQ(asked, c.asked);
        if (c.closes) {
            EXPECT_EQ(result, c.result);
            EXPECT_EQ(g_log.back() == "AfterAccept", c.result);
        }
        delete f.data();
    }
}

TEST_F(CustForm, AWindowThatRefusesOrFailsToShowIsFreed) {
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    f->can_show = false;
    EXPECT_FALSE(f->ShowForm(1));
    EXPECT_FALSE(f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"InitForm", "CanShowForm"}));

    f = create_form<TV_ProbeFormX>();
    f->throw_init = true;
    EXPECT_THROW(f->ShowForm(0), e_error);
    EXPECT_FALSE(f);

    f = create_form<TV_ProbeFormX>();
    f->throw_start = true;
    try {
        f->ShowForm(0);
        ADD_FAILURE() << "StartForm's error was swallowed";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "start failed");
    }
    EXPECT_FALSE(f);
    EXPECT_EQ(vcl::Screen::cursor(), vcl::crDefault);
}

TEST_F(CustForm, ParameterListsAreOwnedOrAttached) {
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    EXPECT_FALSE(f->HasParams());
    TParam* own = f->GetParams();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(f->OwnsParams());
    EXPECT_EQ(f->GetParams(), own);

    // An owned list cannot be replaced.
    TParam foreign;
    try {
        f->SetParams(&foreign);
        ADD_FAILURE() << "replaced an owned list";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Объект t_param не может быть заменен другим.  ");
    }
    EXPECT_EQ(f->GetParams(), own);

    // Freed, then an attached list: shared, never freed by the window.
    f->SetParams(nullptr);
    EXPECT_FALSE(f->HasParams());
    f->SetParams(&foreign);
    EXPECT_FALSE(f->OwnsParams());
    f->GetParams()->setvalue("mode", "append");
    delete f.data();
    EXPECT_EQ(foreign.getvalue("mode"), "append");
}

TEST_F(CustForm, TheParameterViewerNeverSeesHiddenParametersOrPasswords) {
    std::vector<std::pair<std::string, std::string>> shown;
    int calls = 0;
    set_param_viewer([&](TParam& list) {
        ++calls;
        shown.clear();
        for (int i = 0; i < list.table().count(); ++i)
            shown.emplace_back(list.table().get_item(i)->gettext(TParam::fi_id),
                               list.table().get_item(i)->gettext(TParam::fi_value));
    });
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    f->ShowForm(0);
    // Ctrl+Shift+O on a window that never asked for its list makes an empty,
    // owned one and shows it.
    press(f->edit, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(f->OwnsParams());

    TParam* p = f->GetParams();
    p->setvalue("people_name", "ivan");
    p->setvalue("DB Password", "secret");
    p->setvalue("proxy", "x");
    p->setname("proxy", "Proxy password");
    p->setvalue("token", "hidden value");
    p->sethidden("token", true);
    p->setvalue("password_age", "null");
    press(f->edit, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{
                         {"people_name", "ivan"}, {"DB Password", "********"}, {"proxy", "********"},
                         {"password_age", "null"}}));
    // The window's own list is untouched.
    EXPECT_EQ(p->getvalue("DB Password"), "secret");
    // Ctrl+O alone is no shortcut.
    press(f->edit, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(calls, 2);
    set_param_viewer(nullptr);
}

TEST_F(CustForm, TheParameterViewerClosesOnEscAndStaysClosed) {
    install_param_viewer();
    int opened = 0;
    bool closed_by_esc = false;
    vcl::set_modal_hook([&](QWidget* w) {
        ++opened;
        QPointer<QWidget> viewer(w);
        QTimer::singleShot(0, w, [&, viewer] {
            if (!viewer) return;
            auto* form = static_cast<vcl::Form*>(viewer.data());
            if (opened > 1) {   // it came back: closed here so that the test ends
                form->close();
                return;
            }
            auto* grid = form->findChild<TMemoGridX*>();
            ASSERT_NE(grid, nullptr);
            grid->setFocus();
            press(grid, Qt::Key_Escape);
            closed_by_esc = !form->isVisible();
            if (!closed_by_esc) form->close();
        });
    });
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    f->ShowForm(0);
    f->GetParams()->setvalue("people_name", "ivan");
    press(f->edit, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    vcl::process_messages();
    vcl::set_modal_hook(nullptr);
    set_param_viewer(nullptr);
    EXPECT_TRUE(closed_by_esc);
    EXPECT_EQ(opened, 1);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(HintText, PrinterAndLineBreakPlacesAreReplacedOnce) {
    struct hint_case {
        std::string in, out;
    };
    const std::string tail(2000, 'x');
    const hint_case cases[] = {
        {"Печать  <b>Ctrl+P%13%%prn%", "Печать  <b>Ctrl+P\r<r><c=clnavy>HP 1100<r>"},
        {"no places", "no places"},
        {"%13%a%13%b", "\ra%13%b"},
        {"%prn%|%prn%", "<r><c=clnavy>HP 1100<r>|%prn%"},
        {"%13%" + tail, "\r" + std::string(1024, 'x')},
        {"%13%" + repeat("ж", 1030), "\r" + repeat("ж", 1024)},
    };
    for (const hint_case& c : cases) EXPECT_EQ(prepare_hint_text(c.in, "HP 1100"), c.out) << c.in.substr(0, 40);
}

TEST_F(CustForm, PrepareHintShowsThePrinterOfTheParameterStore) {
    set_param("printer name", "Laser");
    QPointer<TV_ProbeFormX> f = create_form<TV_ProbeFormX>();
    t_hintinfo hint{f->edit, "Печать  <b>Ctrl+P%13%%prn%"};
    f->PrepareHint(hint);
    EXPECT_EQ(hint.HintStr, "Печать  <b>Ctrl+P\r<r><c=clnavy>Laser<r>");
    delete f.data();
}

TEST_F(CustForm, NewWindowsSwitchTheirControlsByGridHintAndLink) {
    QPointer<TV_ProbeMessagesX> f = create_form<TV_ProbeMessagesX>();
    EXPECT_EQ(f->Name(), QStringLiteral("V_ProbeMessagesX"));
    EXPECT_EQ(f->probe->got, (std::vector<std::pair<int, std::intptr_t>>{{0xB12C, 1}, {0xB12D, 0}}));
    // Finishing twice does nothing.
    f->FormCreated();
    EXPECT_EQ(f->probe->got.size(), 2u);
    EXPECT_EQ(f->BroadcastMessage(0xB200, 0, 9, false), 0);
    EXPECT_EQ(f->probe->got.size(), 2u);
    f->BroadcastMessage(0xB200, 0, 9, true);
    EXPECT_EQ(f->probe->got.back(), (std::pair<int, std::intptr_t>{0xB200, 9}));
    delete f.data();

    set_param("grid link", "Да");
    set_param("grid hint", "Нет");
    f = create_form<TV_ProbeMessagesX>();
    EXPECT_EQ(f->probe->got, (std::vector<std::pair<int, std::intptr_t>>{{0xB12C, 0}, {0xB12D, 1}}));
    delete f.data();
    set_param("grid link", "Нет");
    set_param("grid hint", "Да");
}

TEST_F(CustForm, ShowGridsShowsTheListedGridsWithTheAlignmentOfTheirLastPosition) {
    class TV_GridsX : public TV_CustFormX {
    public:
        TV_GridsX() {
            resize(400, 300);
            for (const char* n : {"mg_a", "mg_b", "mg_c"}) grids.push_back(make<TMemoGridX>(this, n));
        }
        std::vector<TMemoGridX*> grids;
    };
    QPointer<TV_GridsX> f = create_form<TV_GridsX>();
    f->show();
    TMemoGridX *a = f->grids[0], *b = f->grids[1], *c = f->grids[2];
    f->ShowGrids({c, b, c}, {vcl::alTop, vcl::alLeft, vcl::alClient});
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(b->isHidden());
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(vcl::align_of(b), vcl::alLeft);
    EXPECT_EQ(vcl::align_of(c), vcl::alClient);
    // The first shown grid in component order is the active one.
    EXPECT_EQ(f->focusWidget(), b);
    EXPECT_THROW(f->ShowGrids({a, b}, {vcl::alTop}), e_error);
    delete f.data();
}

TEST_F(CustForm, ModalDialogsKeepTheirPanelsButNoGridLayoutAndDoNotFreeThemselves) {
    auto table = std::make_unique<TMemoTableX>();
    table->addfield("name", ftChar, 20);
    table->appendvalues({"a"});
    QPointer<TV_ProbeModlX> d = create_form<TV_ProbeModlX>();
    EXPECT_EQ(d->Options(), fo_shortcuts);
    ASSERT_NE(d->PN_Modl, nullptr);
    EXPECT_EQ(d->PN_Modl->height(), 40);
    EXPECT_EQ(d->PN_Modl->Align(), vcl::alBottom);
    d->grid->settable(table.get());
    on_modal([&](QWidget* w) {
        auto* dlg = static_cast<TV_ProbeModlX*>(w);
        EXPECT_EQ(dlg->border_style(), vcl::bsDialog);
        dlg->panel->set_bounds_keeping(QRect(dlg->panel->x(), dlg->panel->y(), 130, dlg->panel->height()));
        dlg->grid->Columns()[0]->setWidth(111);
        press(dlg->grid, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(d->ShowModalForm());
    vcl::process_messages();
    ASSERT_TRUE(d);   // the creator frees it
    d->grid->settable(nullptr);
    delete d.data();

    const std::string ini = profile_text();
    EXPECT_NE(ini.find("[V_ProbeModlX\\PN_Left]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("width=130"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("111"), std::string::npos) << ini;

    d = create_form<TV_ProbeModlX>();
    on_modal([&](QWidget* w) {
        EXPECT_EQ(static_cast<TV_ProbeModlX*>(w)->panel->width(), 130);
        static_cast<TV_ProbeModlX*>(w)->setModalResult(vcl::mrCancel);
    });
    EXPECT_FALSE(d->ShowModalForm());
    delete d.data();
}

class TV_FailingX : public TV_ProbeFormX {
public:
    bool CanAccept() override {
        if (!force_close) raise_error("cannot close");
        return true;
    }
};

TEST_F(CustForm, CloseMdiChildrenStopsAtAWindowThatStaysOpen) {
    QPointer<TV_ProbeFormX> a = create_form<TV_ProbeFormX>();
    QPointer<TV_ProbeFormX> b = create_form<TV_ProbeFormX>();
    a->ShowForm(0);
    b->ShowForm(0);
    b->accept = false;
    EXPECT_FALSE(close_mdi_children());
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    b->accept = true;
    EXPECT_TRUE(close_mdi_children());
    EXPECT_FALSE(b);
    EXPECT_TRUE(close_mdi_children());   // none left
}

TEST_F(CustForm, AnErrorWhileClosingPassesOnAndBringsTheWindowForward) {
    QPointer<TV_FailingX> failing = create_form<TV_FailingX>();
    QPointer<TV_ProbeFormX> other = create_form<TV_ProbeFormX>();
    failing->ShowForm(0);
    other->ShowForm(0);
    mdi->setActiveSubWindow(other->mdi_window());
    try {
        close_mdi_children();
        ADD_FAILURE() << "the error was swallowed";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "cannot close");
    }
    ASSERT_TRUE(failing);
    EXPECT_TRUE(other);
    EXPECT_EQ(mdi->activeSubWindow(), failing->mdi_window());
    EXPECT_TRUE(screen->boxes.empty());   // passed on, not shown

    // Closed by the user instead, the error goes to the application's handler.
    failing->close();
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "cannot close");
    EXPECT_TRUE(failing);
    force_close = true;
    EXPECT_TRUE(close_mdi_children());
    EXPECT_FALSE(failing);
    EXPECT_FALSE(other);
}

TEST_F(CustForm, F1OpensTheHelpPageThroughTheDesktop) {
    class TV_HelpX : public TV_ProbeFormX {
    public:
        std::string page;
        void GetHelpPage(std::string& p) override { p = page; }
    };
    QPointer<TV_HelpX> f = create_form<TV_HelpX>();
    f->ShowForm(0);
    press(f->edit, Qt::Key_F1);
    EXPECT_TRUE(screen->opened.empty());   // no page, no help

    f->page = "/help/page.html";
    press(f->edit, Qt::Key_F1);
    EXPECT_EQ(screen->opened, (std::vector<std::string>{"/help/page.html"}));
    EXPECT_TRUE(screen->boxes.empty());
    press(f->edit, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(screen->opened.size(), 1u);
    // Help is no shortcut: it works without the shortcut option too.
    f->SetShortcuts(false);
    press(f->edit, Qt::Key_F1);
    EXPECT_EQ(screen->opened.size(), 2u);
    f->SetShortcuts(true);

    // No program opens it: the program's own help window shows the page.
    screen->open_result = false;
    screen->help_result = true;
    press(f->edit, Qt::Key_F1);
    EXPECT_EQ(screen->helped, (std::vector<std::string>{"/help/page.html"}));
    EXPECT_TRUE(screen->boxes.empty());

    // Neither can: the error names the page.
    screen->help_result = false;
    press(f->edit, Qt::Key_F1);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].caption, " Ошибка");
    EXPECT_EQ(screen->boxes[0].text, "Не удалось открыть страницу справки \"page.html\".  ");
}

TEST_F(CustForm, ShortcutsClickNamedControlsRunActionsOrFallThrough) {
    class TV_KeysX : public TV_ProbeFormX {
    public:
        TV_KeysX() {
            button = make<TButnX>(this, "BT_Go");
            button->OnClick = [this](TVirtualSpeedButton*) { ++clicks; };
            mute = make<TButnX>(this, "BT_Mute");
        }
        TButnX* button;
        TButnX* mute;
        int clicks = 0, actions = 0;
        std::vector<int> not_handled;
        void ShortcutControl(int key, unsigned shift, QWidget*& control) override {
            if (key == vcl::VK_F5 && shift == 0) control = button;   // F5
            if (key == vcl::VK_F7 && shift == 0) control = mute;     // F7
        }
        void ShortcutAction(int key, unsigned shift, t_action& action) override {
            TV_ProbeFormX::ShortcutAction(key, shift, action);
            if (key == vcl::VK_F5) action = [this] { ++actions; };
        }
        void KeyNotHandled(int key, unsigned) override { not_handled.push_back(key); }
    };
    QPointer<TV_KeysX> f = create_form<TV_KeysX>();
    f->ShowForm(0);
    press(f->edit, Qt::Key_F5);
    EXPECT_EQ(f->clicks, 1);
    EXPECT_EQ(f->actions, 0);   // a clicked control takes the key alone
    press(f->edit, Qt::Key_F7);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Действие не определено.");

    // A hidden button falls through to the action.
    f->button->hide();
    press(f->edit, Qt::Key_F5);
    EXPECT_EQ(f->clicks, 1);
    EXPECT_EQ(f->actions, 1);
    press(f->edit, Qt::Key_F8);
    EXPECT_EQ(f->not_handled, (std::vector<int>{vcl::VK_F8}));

    // Without the shortcut option nothing of this runs.
    f->SetShortcuts(false);
    f->button->show();
    press(f->edit, Qt::Key_F5);
    EXPECT_EQ(f->clicks, 1);
    // The key still reached the focused control's handling.
    f->SetShortcuts(true);
}

TEST_F(CustForm, ShowGridsChoosesTheMainGridOfAListWindow) {
    class TV_TwoGridsN : public TV_CustBazaMemoX {
    public:
        TV_TwoGridsN() { second = make<TMemoGridX>(PN_Main, "mg_second"); }
        TMemoGridX* second;
        void InitForm() override {
            TV_CustBazaMemoX::InitForm();
            table = memo_create(0);
            table->addfield("name", ftChar, 20);
            for (const char* n : {"a", "b"}) table->appendvalues({n});
        }
    };
    QPointer<TV_TwoGridsN> w = create_form<TV_TwoGridsN>();
    ASSERT_TRUE(w->ShowForm(0));
    EXPECT_EQ(w->MainGrid(), w->mg_main);
    w->ShowGrids({w->second}, {vcl::alClient});
    EXPECT_EQ(w->MainGrid(), w->second);
    EXPECT_TRUE(w->mg_main->isHidden());
    // The refresh now binds the window's table to the new main grid.
    w->Refresh(0);
    EXPECT_EQ(w->second->table(), w->table.get());
    EXPECT_EQ(w->CurrentGrid(), w->second);
    vcl::process_messages();
    EXPECT_EQ(w->SB_Main->text(0), QStringLiteral("1 из 2"));
}

}  // namespace
