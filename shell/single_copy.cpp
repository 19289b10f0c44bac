#include "shell/single_copy.h"

#include <cstdlib>
#include <memory>

#include "core/base/messages.h"
#include "platform/mutex/named_mutex.h"
#include "shell/app_settings.h"

namespace tb {

namespace {

std::unique_ptr<named_mutex>& launch_mutex() {
    static std::unique_ptr<named_mutex> held;
    return held;
}

}  // namespace

bool check_single_copy(const t_registry& settings) {
    if (settings.OnceLaunch != "1") return true;
    std::unique_ptr<named_mutex> mutex;
    try {
        mutex = std::make_unique<named_mutex>(launch_mutex_name);
    } catch (const std::exception&) {
        mutex.reset();
    }
    if (!mutex || mutex->existed()) {
        show_warning("Повторный запуск программы.\r\rНастройками запрещен запуск более одной копии программы.   \r");
        return false;
    }
    if (!launch_mutex()) launch_mutex() = std::move(mutex);
    return true;
}

void enforce_single_copy(const t_registry& settings) {
    if (!check_single_copy(settings)) std::exit(EXIT_FAILURE);
}

void release_single_copy() { launch_mutex().reset(); }

}  // namespace tb
