#pragma once
#include <string>

#include "platform/dialup/dialup.h"

// The default dial-up entry of the system's remote access phone book: dial
// it through the system's dial dialog, list the active connections, hang up
// and wait until the line is down. On Linux the phone book is empty
// (platform/dialup), so nothing ever dials.
namespace tb {

class t_ras {
public:
    ras_handle handle = 0;        // the line this object dialled; 0 while none
    std::string entry;            // the phone-book entry last dialled
    int dial_flags = 0;           // 2: dial without prompting
    std::string separator = ",";  // between entry names in ActiveEntries

    // The entry names of the active connections, joined by the separator.
    std::string ActiveEntries();
    // Dials the default entry through the dial dialog; on success the handle
    // becomes that of the active connection of the entry (an empty entry
    // name takes the first one; 0 when none matches). The dialog's answer.
    bool RasDialDefault(bool unattended);
    // The entry the system dials for internet use.
    static std::string DefaultRasEntry();
    // Hangs the handle's line up (unless it is already gone) and polls its
    // status every poll_ms until it is gone or limit_ms have passed; the
    // handle becomes 0 in any case.
    void RasHangUpAndWait(int poll_ms = 100, int limit_ms = 30000);
};

}  // namespace tb
