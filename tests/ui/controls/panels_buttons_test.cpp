#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "core/params/ini_file.h"
#include "tests/support/temp_dir.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/controls/virtual_checkbox.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/form.h"
#include "ui/vcl/pictures.h"
#include "ui/vcl/themes.h"

namespace {

using namespace tb;
using vcl::alBottom;
using vcl::alClient;
using vcl::alLeft;
using vcl::alTop;

void press(QWidget* w, QPoint at) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at); }
void release(QWidget* w, QPoint at) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at); }
void drag_to(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

class Themes : public ::testing::Test {
protected:
    bool was = vcl::themes_active();
    void TearDown() override { vcl::set_themes_active(was); }
};

TEST(VirtualPanel, UserDragsTheInnerEdgeBetweenMinSizeAndWhatTheClientLeaves) {
    QWidget parent;
    parent.resize(300, 400);
    auto* panel = new TVirtualPanel(&parent);
    panel->resize(300, 100);
    panel->setAlign(alTop);
    panel->setResized(true);
    auto* grid = new QWidget(&parent);
    vcl::set_align(grid, alClient);
    parent.show();
    ASSERT_EQ(grid->height(), 300);
    EXPECT_EQ(panel->strip_rect(), QRect(0, 96, 300, 4));
    EXPECT_EQ(panel->max_drag_size(), 370);

    press(panel, QPoint(150, 98));
    drag_to(panel, QPoint(150, 98 - 500));
    EXPECT_EQ(panel->height(), 30);
    EXPECT_EQ(grid->geometry(), QRect(0, 30, 300, 370));
    drag_to(panel, QPoint(150, 98 + 500));
    EXPECT_EQ(panel->height(), 370);
    EXPECT_EQ(grid->height(), 30);
    drag_to(panel, QPoint(150, 98 + 20));
    EXPECT_EQ(panel->height(), 120);
    release(panel, QPoint(150, 118));
    // Off the strip a press drags nothing.
    press(panel, QPoint(150, 10));
    drag_to(panel, QPoint(150, 200));
    release(panel, QPoint(150, 200));
    EXPECT_EQ(panel->height(), 120);
}

TEST(VirtualPanel, LeftPanelStripAndGripFaceTheRest) {
    QWidget parent;
    parent.resize(400, 200);
    auto* panel = new TVirtualPanel(&parent);
    panel->resize(120, 200);
    panel->setAlign(alLeft);
    panel->setResized(true);
    panel->setBevelOuter(bvNone);
    parent.show();
    EXPECT_EQ(panel->strip_rect(), QRect(116, 0, 4, 200));
    EXPECT_EQ(panel->max_drag_size(), 400);   // no client control: the parent's size
    const QImage img = panel->grab().toImage();
    int marks = 0;
    for (int y = 0; y < 200; ++y) marks += img.pixelColor(117, y) != vcl::to_qcolor(vcl::clBtnFace);
    EXPECT_GE(marks, 4);
    EXPECT_LE(marks, 16);
    auto* child = new QWidget(panel);
    vcl::set_align(child, alClient);
    child->show();
    EXPECT_EQ(child->geometry(), QRect(0, 0, 116, 200));
}

TEST(VirtualPanel, CaptionBandSitsAboveTheChildren) {
    TVirtualPanel panel;
    panel.resize(200, 100);
    panel.setBevelOuter(bvNone);
    panel.setCaption("Фильтр");
    panel.setShowCaption(scText);
    auto* child = new QWidget(&panel);
    vcl::set_align(child, alClient);
    const int band = QFontMetrics(panel.font()).boundingRect("Hg").height() + 2;
    EXPECT_EQ(panel.caption_height(), band);
    EXPECT_EQ(child->geometry(), QRect(0, band, 200, 100 - band));
    panel.setShowCaption(scNone);
    EXPECT_EQ(child->geometry(), QRect(0, 0, 200, 100));
    panel.setBevelOuter(bvRaised);
    panel.setBevelBorder(bvLowered);
    EXPECT_EQ(child->geometry(), QRect(3, 3, 194, 94));
}

TEST(VirtualPanel, GradientRunsFromNearWhiteToThePanelColour) {
    TVirtualPanel panel;
    panel.resize(50, 101);
    panel.setBevelOuter(bvNone);
    panel.setColor(vcl::rgb(0, 100, 200));
    panel.setAreaStyle(asVGradient);
    QImage img = panel.grab().toImage();
    const QColor top = img.pixelColor(25, 0), bottom = img.pixelColor(25, 100);
    const QColor light = vcl::to_qcolor(blend_colors(vcl::clWhite, vcl::rgb(0, 100, 200), 88));
    EXPECT_NEAR(top.red(), light.red(), 3);
    EXPECT_NEAR(top.blue(), light.blue(), 3);
    EXPECT_NEAR(bottom.red(), 0, 3);
    EXPECT_NEAR(bottom.blue(), 200, 3);
    panel.setAreaStyle(asHGradient);
    img = panel.grab().toImage();
    EXPECT_NEAR(img.pixelColor(0, 50).red(), light.red(), 6);
    EXPECT_NEAR(img.pixelColor(49, 50).red(), 0, 6);
    panel.setAreaStyle(asSolid);
    img = panel.grab().toImage();
    EXPECT_EQ(img.pixelColor(25, 50), QColor(0, 100, 200));
}

TEST(VirtualPanel, OnMessageCanTakeAnEventFromThePanel) {
    QWidget parent;
    parent.resize(300, 300);
    auto* panel = new TVirtualPanel(&parent);
    panel->resize(300, 100);
    panel->setAlign(alTop);
    panel->setResized(true);
    parent.show();
    int seen = 0;
    panel->OnMessage = [&](QEvent* e, bool& handled) {
        if (e->type() == QEvent::MouseButtonPress) {
            ++seen;
            handled = true;
        }
    };
    press(panel, QPoint(150, 98));
    drag_to(panel, QPoint(150, 150));
    release(panel, QPoint(150, 150));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(panel->height(), 100);   // the panel never started its drag
    panel->OnMessage = nullptr;
    press(panel, QPoint(150, 98));
    drag_to(panel, QPoint(150, 150));
    release(panel, QPoint(150, 150));
    EXPECT_EQ(panel->height(), 152);
}

class LayoutForm : public vcl::Form {
public:
    TPanlX* top;
    TPanlX* second;
    TPanlX* left;
    TPanlX* fixed;
    TPanlX* hidden;
    QWidget* client;
    LayoutForm() {
        setName("V_ServSqlsM");
        resize(600, 500);
        top = make("PN_Top", 600, 100, alTop, true);
        second = make("PN_Second", 600, 50, alTop, true);
        left = make("PN_Left", 150, 10, alLeft, true);
        fixed = make("PN_Fixed", 600, 40, alBottom, false);
        hidden = make("PN_Hidden", 600, 60, alBottom, true);
        hidden->hide();
        client = new QWidget(this);
        vcl::set_align(client, alClient);
    }
    TPanlX* make(const char* name, int w, int h, vcl::Align a, bool resized) {
        auto* p = new TPanlX(this);
        p->setObjectName(name);
        p->resize(w, h);
        p->setAlign(a);
        p->setResized(resized);
        add_component(p);
        return p;
    }
    void save(t_inifile& ini) {
        for (QObject* c : components())
            if (auto* p = dynamic_cast<TPanlX*>(c)) p->savelayout(&ini);
    }
    void load(t_inifile& ini) {
        auto* layout = vcl::align_layout(this);
        layout->disable_align();
        for (QObject* c : components())
            if (auto* p = dynamic_cast<TPanlX*>(c)) p->loadlayout(&ini);
        layout->enable_align();
    }
};

TEST(PanlX, SizesSurviveCloseAndReopenThroughTheProfile) {
    tbtest::temp_dir dir;
    const std::string file = dir.file("tbapp.ini");
    {
        LayoutForm form;
        form.show();
        form.top->resize(600, 140);
        form.left->resize(210, 10);
        form.fixed->resize(600, 70);
        t_inifile ini(file);
        form.save(ini);
        EXPECT_EQ(form.top->layout_section(), "V_ServSqlsM\\PN_Top");
        form.top->setGUID("#2");
        EXPECT_EQ(form.top->layout_section(), "V_ServSqlsM\\PN_Top#2");
    }
    {
        t_inifile ini(file);
        EXPECT_EQ(ini.read_integer("V_ServSqlsM\\PN_Top", "height", 0), 140);
        EXPECT_EQ(ini.read_integer("V_ServSqlsM\\PN_Top", "top", -1), 0);
        EXPECT_EQ(ini.read_integer("V_ServSqlsM\\PN_Second", "top", -1), 140);
        EXPECT_EQ(ini.read_integer("V_ServSqlsM\\PN_Left", "width", 0), 210);
        EXPECT_EQ(ini.read_integer("v_servsqlsm\\pn_left", "left", -1), 0);
        EXPECT_FALSE(ini.section_exists("V_ServSqlsM\\PN_Fixed"));    // not resizable
        EXPECT_FALSE(ini.section_exists("V_ServSqlsM\\PN_Hidden"));   // hidden
    }
    {
        LayoutForm form;
        form.show();
        t_inifile ini(file);
        form.load(ini);
        EXPECT_EQ(form.top->height(), 140);
        EXPECT_EQ(form.second->y(), 140);
        EXPECT_EQ(form.left->width(), 210);
        EXPECT_EQ(form.client->geometry(), QRect(210, 190, 390, 500 - 190 - 40));
    }
    {
        // Stored values apply to a panel that is not resizable as well.
        t_inifile ini(file);
        ini.write_integer("V_ServSqlsM\\PN_Fixed", "height", 25);
        LayoutForm form;
        form.show();
        form.load(ini);
        EXPECT_EQ(form.fixed->height(), 25);
        form.fixed->savelayout(nullptr);
        form.fixed->loadlayout(nullptr);
    }
}

TEST(PanlX, SiblingsOfTheSameSideKeepTheirOrder) {
    LayoutForm form;
    form.show();
    ASSERT_EQ(form.second->y(), 100);
    // The first top panel moves its top edge down: the second moves with it
    // and stays below.
    form.top->set_bounds_keeping(QRect(0, 30, 600, 80));
    EXPECT_EQ(form.top->geometry(), QRect(0, 0, 600, 80));
    EXPECT_EQ(form.second->y(), 80);
}

TEST_F(Themes, SpeedButtonHotTrackingAndColours) {
    vcl::set_themes_active(false);
    QWidget parent;
    parent.resize(100, 40);
    auto* b = new TButnX(&parent);
    b->setFlat(true);
    b->resize(32, 32);
    parent.show();
    auto colour = [&] { return b->grab().toImage().pixelColor(16, 16); };
    const QColor plain = colour();
    QEnterEvent enter(QPointF(16, 16), QPointF(16, 16), b->mapToGlobal(QPointF(16, 16)));
    QApplication::sendEvent(b, &enter);
    EXPECT_TRUE(b->hot());
    EXPECT_EQ(colour(), vcl::to_qcolor(13811126));
    press(b, QPoint(16, 16));
    EXPECT_EQ(colour(), vcl::to_qcolor(blend_colors(13811126, vcl::clBlack, 90)));
    int clicks = 0;
    b->OnClick = [&](TVirtualSpeedButton*) { ++clicks; };
    release(b, QPoint(16, 16));
    EXPECT_TRUE(b->hot());   // released over the button: still hot
    EXPECT_EQ(clicks, 1);
    press(b, QPoint(16, 16));
    release(b, QPoint(60, 16));   // dragged off first
    EXPECT_FALSE(b->hot());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(colour(), plain);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &enter);
    QApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->hot());
}

TEST_F(Themes, SpeedButtonGreysItsGlyphWhenDisabled) {
    vcl::set_themes_active(false);
    QWidget parent;
    auto* b = new TButnX(&parent);
    b->setFlat(true);
    b->resize(32, 32);
    QImage glyph(16, 16, QImage::Format_RGB32);
    glyph.fill(QColor(255, 0, 255));
    glyph.setPixelColor(8, 8, Qt::black);
    b->setGlyph(glyph);
    parent.show();
    EXPECT_EQ(b->grab().toImage().pixelColor(16, 16), QColor(Qt::black));
    b->setEnabled(false);
    const QColor grey = b->grab().toImage().pixelColor(16, 16);
    EXPECT_EQ(grey, QColor(153, 153, 153));   // 20 % black, 80 % silver
    EXPECT_EQ(b->grab().toImage().pixelColor(10, 10), b->grab().toImage().pixelColor(2, 2));
}

TEST_F(Themes, ButtonOnPushFiresOnPressAndKeepsThePushedLook) {
    QWidget parent;
    auto* b = new TButtonX(&parent);
    b->setText("Обзор");
    parent.show();
    int pushes = 0, clicks = 0;
    bool down_inside = false;
    b->OnPush = [&](TVirtualButton* sender) {
        ++pushes;
        down_inside = sender->isDown() && sender->pushing();
        sender->setDown(false);   // a request to change the state while pushing
    };
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(down_inside);
    EXPECT_FALSE(b->isDown());
    EXPECT_EQ(clicks, 0);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(pushes, 2);
    b->OnPush = nullptr;
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Themes, ButtonCaptionFollowsTheAlignment) {
    vcl::set_themes_active(false);
    QWidget parent;
    auto* b = new TButtonX(&parent);
    b->resize(120, 25);
    b->setText("Ш");
    parent.show();
    auto first_ink = [&] {
        const QImage img = b->grab().toImage();
        for (int x = 2; x < img.width() - 2; ++x)
            for (int y = 3; y < img.height() - 3; ++y)
                if (qGray(img.pixel(x, y)) < 80) return x;
        return -1;
    };
    b->setAlignment(taLeftJustify);
    const int left = first_ink();
    b->setAlignment(taCenter);
    const int centre = first_ink();
    b->setAlignment(taRightJustify);
    const int right = first_ink();
    EXPECT_GE(left, 4);
    EXPECT_LE(left, 7);
    EXPECT_GT(centre, 40);
    EXPECT_GT(right, 95);
}

TEST_F(Themes, FlatCheckBoxDrawsItsOwnGlyph) {
    vcl::set_themes_active(false);
    QWidget parent;
    auto* box = new TChkbX(&parent);
    box->setCtl3D(false);
    box->setText("Скрытая");
    box->resize(120, 16);
    parent.show();
    auto ink = [&] {
        const QImage img = box->grab().toImage();
        int n = 0;
        for (int y = 2; y < 13; ++y)
            for (int x = 1; x < 11; ++x) n += qGray(img.pixel(x, y)) < 100;
        return n;
    };
    EXPECT_EQ(ink(), 0);
    box->setvalue("1");
    const int checked = ink();
    EXPECT_GT(checked, 4);
    box->setEnabled(false);   // the grey glyph
    EXPECT_LT(ink(), checked);
}

TEST_F(Themes, GroupBoxFrameLeavesRoomForTheCaption) {
    vcl::set_themes_active(true);
    QWidget parent;
    auto* g = new TGrBoxX(&parent);
    g->setTitle("Период");
    g->resize(150, 80);
    parent.show();
    const QImage img = g->grab().toImage();
    const int h = QFontMetrics(g->font()).height();
    // Some frame ink along the top at half the caption height, right of the caption.
    const QRgb back = img.pixel(140, h / 2 + 10);
    int frame = 0;
    for (int y = h / 2 - 1; y <= h / 2 + 1; ++y) frame += img.pixel(140, y) != back;
    EXPECT_GT(frame, 0);
    // The caption's area is cut out of the frame line.
    int cut = 0;
    for (int y = h / 2 - 1; y <= h / 2 + 1; ++y) cut += img.pixel(9, y) != back;
    EXPECT_EQ(cut, 0);
}

}  // namespace
