#include "shell/process_guard.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <csignal>
#include <thread>

namespace tb {

namespace {

sigset_t end_signals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void disable_core_dumps() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

void install_end_signals(std::function<void()> on_signal) {
    const sigset_t set = end_signals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set, on_signal = std::move(on_signal)] {
        bool first = true;
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            if (!first) ::_exit(128 + signal);
            first = false;
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(app, on_signal, Qt::QueuedConnection);
            else
                ::_exit(128 + signal);
        }
    }).detach();
}

}  // namespace tb
