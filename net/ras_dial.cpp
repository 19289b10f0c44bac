#include "net/ras_dial.h"

#include <chrono>
#include <thread>

namespace tb {

std::string t_ras::ActiveEntries() {
    std::string names;
    for (const ras_connection& c : dialup().active_connections()) {
        if (!names.empty()) names += separator;
        names += c.entry;
    }
    return names;
}

std::string t_ras::DefaultRasEntry() { return dialup().default_entry(); }

bool t_ras::RasDialDefault(bool unattended) {
    entry = DefaultRasEntry();
    dial_flags = unattended ? 2 : 0;
    bool ok = dialup().dial_dialog(entry, unattended);
    if (ok) {
        handle = 0;
        for (const ras_connection& c : dialup().active_connections()) {
            if (entry.empty() || c.entry == entry) {
                handle = c.handle;
                break;
            }
        }
    }
    return ok;
}

void t_ras::RasHangUpAndWait(int poll_ms, int limit_ms) {
    if (handle > 0) {
        dialup_system& system = dialup();
        if (system.connect_status(handle) != ras_invalid_handle) {
            system.hang_up(handle);
            using clock = std::chrono::steady_clock;
            const auto deadline = clock::now() + std::chrono::milliseconds(limit_ms);
            while (system.connect_status(handle) != ras_invalid_handle && clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
        }
    }
    handle = 0;
}

}  // namespace tb
