#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ui/markup/percent_bar.h"
#include "ui/markup/splash.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/application.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/form.h"
#include "ui/vcl/pictures.h"
#include "ui/vcl/themes.h"

namespace {

using namespace tb;

TEST(Splash, NsAsFirstOrSecondArgumentSuppressesIt) {
    EXPECT_FALSE(splash_suppressed({"tbapp"}));
    EXPECT_TRUE(splash_suppressed({"tbapp", "/ns"}));
    EXPECT_TRUE(splash_suppressed({"tbapp", "/b", "/NS"}));
    EXPECT_FALSE(splash_suppressed({"tbapp", "/b", "/r", "/ns"}));
    EXPECT_FALSE(splash_suppressed({"/ns"}));   // the program's own name does not count

    splash_create({"tbapp", "/r", "/Ns"});
    EXPECT_EQ(splash_window(), nullptr);
    splash_status("Запуск программы...");   // nothing without a splash
    splash_pause(10000);                      // returns at once
    splash_destroy();
}

TEST(Splash, ShowsBitmapAndStatusStripCentred) {
    splash_create({"tbapp"});
    QWidget* w = splash_window();
    ASSERT_NE(w, nullptr);
    const QImage bitmap = vcl::load_picture(501);
    EXPECT_EQ(w->size(), QSize(bitmap.width(), bitmap.height() + 30));
    const QRect sr = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w->pos(), QPoint((sr.width() - bitmap.width()) / 2, (sr.height() - bitmap.height() - 70) / 2));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(w->windowTitle(), QString("Splash"));

    splash_create({"tbapp"});   // one splash only
    EXPECT_EQ(splash_window(), w);

    splash_status(std::string("Подключение к базе данных..."));
    EXPECT_EQ(splash_text(), QString("Подключение к базе данных..."));
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), bitmap.pixelColor(5, 5));
    EXPECT_EQ(shot.pixelColor(3, bitmap.height() + 2), vcl::to_qcolor(vcl::clBtnFace));
    int ink = 0;
    for (int x = 10; x < shot.width(); ++x)
        for (int y = bitmap.height(); y < shot.height(); ++y) ink += qGray(shot.pixel(x, y)) < 100;
    EXPECT_GT(ink, 20);

    splash_destroy();
    EXPECT_EQ(splash_window(), nullptr);
    // A later creation makes a new splash (shut-down shows its steps).
    splash_show();
    if (!splash_suppressed(QCoreApplication::arguments())) {
        EXPECT_NE(splash_window(), nullptr);
    }
    splash_close();
}

TEST(Splash, ADialogOpenedWhileItShowsIsActiveWithItsFocus) {
    splash_create({"tbapp"});
    QWidget* splash = splash_window();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));

    vcl::Form dialog;
    dialog.resize(300, 140);
    auto* user = new QLineEdit(&dialog);
    auto* password = new QLineEdit(&dialog);
    password->move(0, 40);
    password->setFocus();
    bool checked = false;
    const vcl::modal_hook previous = vcl::set_modal_hook([&](QWidget*) {
        QTimer::singleShot(0, &dialog, [&] {
            checked = true;
            EXPECT_TRUE(splash->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog, 2000));
            EXPECT_EQ(QApplication::activeWindow(), &dialog);
            EXPECT_EQ(dialog.focusWidget(), password);
            EXPECT_NE(dialog.focusWidget(), user);
            dialog.setModalResult(vcl::mrOk);
        });
    });
    EXPECT_EQ(dialog.show_modal(), vcl::mrOk);
    vcl::set_modal_hook(previous);
    EXPECT_TRUE(checked);
    splash_destroy();
}

TEST(PercentBar, BoundsAndPercent) {
    TPercentBar bar;
    EXPECT_EQ(bar.size(), QSize(60, 21));
    EXPECT_EQ(bar.MaxValue(), 100);
    EXPECT_EQ(bar.Color(), vcl::clWhite);
    EXPECT_EQ(bar.BarColor(), vcl::clHighlight);
    bar.setValue(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.setValue(-4);
    EXPECT_EQ(bar.Value(), 0);

    bar.setMaxValue(200);
    bar.setValue(50);
    EXPECT_EQ(bar.Percent(), 25);
    bar.setMaxValue(400);
    EXPECT_EQ(bar.Value(), 100);   // the percentage stays
    EXPECT_EQ(bar.Percent(), 25);

    bar.setMaxValue(-10);          // below the minimum: the minimum
    EXPECT_EQ(bar.MaxValue(), 0);
    EXPECT_EQ(bar.Percent(), 0);   // an empty range shows 0 %
    bar.setMaxValue(10);
    bar.setMinValue(20);           // above the maximum: the maximum
    EXPECT_EQ(bar.MinValue(), 10);
    bar.setMinValue(0);
    bar.setPercent(45);
    EXPECT_EQ(bar.Value(), 4);     // 4.5 rounds to the even 4
    bar.setPercent(55);
    EXPECT_EQ(bar.Value(), 6);
}

TEST(PercentBar, MouseSetsThePercentAndReportsIt) {
    QWidget parent;
    auto* bar = new TPercentBar(&parent);
    bar->resize(104, 21);
    int changes = 0;
    bar->OnChange = [&](t_bar* sender) {
        EXPECT_EQ(sender, bar);
        ++changes;
    };
    parent.show();
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(0, 10));
    EXPECT_EQ(bar->Percent(), 0);
    QTest::mouseMove(bar, QPoint(52, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(52, 10), bar->mapToGlobal(QPointF(52, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_EQ(bar->Percent(), 50);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(52, 10));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(102, 10));
    EXPECT_EQ(bar->Percent(), 100);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(102, 10));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    EXPECT_EQ(bar->Percent(), 100);
    EXPECT_GE(changes, 4);
}

TEST(PercentBar, DrawnWithItsColoursAndGreyWhenDisabled) {
    QWidget parent;
    auto* bar = new TPercentBar(&parent);
    bar->resize(104, 21);
    bar->setBarColor(vcl::clRed);
    bar->setValue(50);
    parent.show();
    QImage img = bar->grab().toImage();
    // Inside the frame: bar colour up to the percentage, background after.
    const int end = static_cast<int>(std::nearbyint((103 - 0 - 2 - 1) * 0.5 + 0 + 1 + 1));
    EXPECT_EQ(img.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(end - 1, 10), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(end, 10), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(100, 10), QColor(Qt::white));
    // The outline in the shadow colour, its corners cut; the inner line in the background.
    EXPECT_EQ(img.pixelColor(50, 0), vcl::to_qcolor(vcl::clBtnShadow));
    EXPECT_EQ(img.pixelColor(0, 10), vcl::to_qcolor(vcl::clBtnShadow));
    EXPECT_NE(img.pixelColor(0, 0), vcl::to_qcolor(vcl::clBtnShadow));
    EXPECT_EQ(img.pixelColor(10, 1), QColor(Qt::white));
    bar->setEnabled(false);
    img = bar->grab().toImage();
    EXPECT_EQ(img.pixelColor(10, 10), vcl::to_qcolor(vcl::clGrayText));
}

TEST(WindowAdapt, MessageFontReplacesTheFormsOldFace) {
    QWidget form;
    form.setFont(vcl::default_control_font());
    auto* same = new QWidget(&form);
    same->setFont(vcl::default_control_font());
    auto* other = new QWidget(&form);
    QFont mono("DejaVu Sans Mono");
    mono.setPointSize(8);
    other->setFont(mono);
    auto* inherit = new QWidget(&form);
    set_form_msgfont(&form);
    const QFont msg = vcl::message_font();
    EXPECT_EQ(form.font().family(), msg.family());
    EXPECT_EQ(form.font().pointSize(), msg.pointSize());
    EXPECT_EQ(same->font().family(), msg.family());
    EXPECT_EQ(other->font().family(), QString("DejaVu Sans Mono"));   // its own face stays
    EXPECT_EQ(other->font().pointSize(), msg.pointSize());             // the old size moves on
    EXPECT_EQ(inherit->font().family(), msg.family());
    QFont f("MS Sans Serif");
    f.setPointSize(20);
    set_font_msgfont(f, false, true);
    EXPECT_EQ(f.family(), QString("MS Sans Serif"));
    EXPECT_EQ(f.pointSize(), msg.pointSize());
}

TEST(WindowAdapt, SystemCommandsMinimiseAndRestore) {
    QWidget w;
    w.show();
    EXPECT_TRUE(vista_syscommand(sc_minimize + 2, &w));
    EXPECT_TRUE(w.isMinimized());
    EXPECT_TRUE(vista_syscommand(sc_restore, &w));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(vista_syscommand(sc_maximize, &w));
    EXPECT_FALSE(vista_syscommand(sc_restore, nullptr));
    QEvent other(QEvent::Show);
    EXPECT_FALSE(vista_activate(&other, &w));
}

TEST(WindowAdapt, HookedControlShowsItsParentsBackground) {
    QWidget parent;
    auto* label = new QWidget(&parent);
    label->setAutoFillBackground(true);
    hook_control(label);
    hook_control(label);
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_EQ(label->findChildren<QObject*>("t_controlhook").size(), 1);
}

}  // namespace
