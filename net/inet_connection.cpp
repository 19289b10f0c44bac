#include "net/inet_connection.h"

#include "core/base/messages.h"

namespace tb {

namespace {

std::unique_ptr<named_mutex> connect_mutex;
std::unique_ptr<t_inet> inet;

// Ownership of the mutex for one scope, given back also when an error passes.
class mutex_hold {
public:
    mutex_hold(named_mutex& m, int wait_ms) : m_(m), owned_(m.wait(wait_ms)) {}
    ~mutex_hold() {
        if (owned_) m_.release();
    }
    explicit operator bool() const { return owned_; }

private:
    named_mutex& m_;
    bool owned_;
};

}  // namespace

t_inet::t_inet(named_mutex& mutex) : mutex_(mutex) {}

t_inet::~t_inet() {
    if (refcount <= 0) return;
    mutex_hold hold(mutex_, mutex_wait_ms);
    if (!hold) return;
    refcount = 0;
    try {
        hang_up();
    } catch (...) {
        // Nothing can be reported at program end.
    }
}

t_ras& t_inet::the_ras() {
    if (!ras) ras = std::make_unique<t_ras>();
    return *ras;
}

bool t_inet::IsConnected(const std::string& asked) {
    if (kind == "win" || asked == "win") return dialup().internet_connected();
    if (kind == "ras" || asked == "ras") return !the_ras().ActiveEntries().empty();
    return false;
}

bool t_inet::ConnectKind(const std::string& asked, bool unattended) {
    mutex_hold hold(mutex_, mutex_wait_ms);
    if (!hold) return false;
    bool up = IsConnected(asked);
    if (!up) {
        last_error.clear();
        if (asked == "win") {
            up = AutodialConnect(unattended);
            if (up) kind = "win";
        } else if (asked == "ras") {
            up = the_ras().RasDialDefault(unattended);
            if (up) kind = "ras";
        }
    }
    if (up) ++refcount;
    return up;
}

void t_inet::hang_up() {
    if (kind == "win")
        AutodialHangUp();
    else if (kind == "ras")
        the_ras().RasHangUpAndWait();
    kind.clear();
}

void t_inet::Release() {
    mutex_hold hold(mutex_, mutex_wait_ms);
    if (!hold) return;
    if (refcount < 1) raise_error("Неверное число вызовов соединения с интернет.  ");
    if (--refcount == 0) hang_up();
}

bool t_inet::AutodialConnect(bool unattended) {
    dialup_system& system = dialup();
    if (system.internet_connected()) return true;
    return system.internet_autodial(unattended);
}

void t_inet::AutodialHangUp() {
    dialup_system& system = dialup();
    if (system.internet_connected()) system.internet_autodial_hangup();
}

void inet_startup() {
    if (!connect_mutex) connect_mutex = std::make_unique<named_mutex>(inet_mutex_name);
}

void inet_shutdown() {
    inet.reset();
    connect_mutex.reset();
}

bool inet_connect(const std::string& kind, bool unattended) {
    inet_startup();
    if (!inet) inet = std::make_unique<t_inet>(*connect_mutex);
    return inet->ConnectKind(kind, unattended);
}

void inet_disconnect() {
    if (inet) inet->Release();
}

t_inet* inet_object() { return inet.get(); }

}  // namespace tb
