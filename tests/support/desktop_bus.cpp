#include "tests/support/desktop_bus.h"

#include <cstdlib>

namespace tbtest {

void leave_the_desktop_session() {
    const char* own = std::getenv("TB_TEST_SECRET_SERVICE");
    if (own && *own) return;
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace tbtest
