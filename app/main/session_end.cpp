#include "app/main/session_end.h"

#include <unistd.h>

#include "app/main/start_steps.h"
#include "core/base/display.h"
#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/params/profile_hooks.h"
#include "shell/child_forms.h"
#include "shell/login_calls.h"
#include "shell/rights.h"

namespace tb {

namespace {

// Each step runs whatever the one before it did.
template <class F>
void quietly(F&& step) {
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

void EndSessionBySignal(const std::function<void(int)>& exit_process) {
    static bool ending = false;
    if (ending) return;
    ending = true;
    // Nobody is there to answer a box: each one takes its default answer.
    install_display(nullptr);
    quietly([] {
        while (ib_counter() > 0) memo_rollback();
    });
    quietly([] { CloseChildForms(); });
    quietly([] {
        while (ib_counter() > 0) memo_rollback();
    });
    quietly([] { memo_disconnect(); });
    FreeRights();
    ForgetLogin();
    quietly([] { profile_save(); });
    quietly([] { ClearTempOnExit(); });
    quietly([] { stats_save(); });
    ending = false;
    exit_process(0);
}

}  // namespace tb
