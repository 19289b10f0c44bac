#include "bench/desk.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QStyleFactory>

#include <cstdlib>
#include <memory>

#include "bench/alternating.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "shell/rights.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/screen.h"

namespace tbbench {

namespace {

struct desk {
    tbtest::temp_dir folder{"tbbenchdesk"};
    tbtest::recording_display screen;
    std::unique_ptr<QMdiArea> mdi;
};

std::unique_ptr<desk>& held() {
    static std::unique_ptr<desk> d;
    return d;
}

}  // namespace

const household& open_desk(int documents) {
    std::unique_ptr<desk>& d = held();
    if (!d) {
        d = std::make_unique<desk>();
        tb::set_param("temp dir", d->folder.path());
        tb::set_param("error dir", d->folder.path());
        tb::set_param("profile user", d->folder.file("bench.ini"));
        tb::set_param("event_dateformat", "dd.mm.yyyy hh:nn");
        tb::profile_open();
        tb::memo_setdir(d->folder.path());
        d->mdi = std::make_unique<QMdiArea>();
        d->mdi->resize(1200, 800);
        d->mdi->show();
        tb::vcl::Screen::set_mdi_area(d->mdi.get());
    }
    const household& h = use_household(documents);
    tb::set_param("people id", kUser);
    tb::set_param("people_name", "admin");
    tb::LoadRights();
    return h;
}

void close_desk() {
    if (!held()) return;
    tb::vcl::Screen::set_mdi_area(nullptr);
    held()->mdi.reset();
    tb::FreeRights();
    tb::memo_disconnect();
    tb::profile_close();
    held().reset();
}

int run_window_benchmarks(int argc, char** argv, const std::function<void()>& release) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tb::vcl::install_font_substitutions();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(tb::vcl::default_control_font());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    goal_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (release) release();
    close_desk();
    return 0;
}

}  // namespace tbbench
