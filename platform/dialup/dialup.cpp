#include "platform/dialup/dialup.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace tb {

namespace {

dialup_system* installed = nullptr;

}  // namespace

dialup_system& dialup() {
    static linux_dialup system_own;
    return installed ? *installed : system_own;
}

void set_dialup(dialup_system* system) { installed = system; }

bool linux_dialup::internet_connected() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up;
}

}  // namespace tb
