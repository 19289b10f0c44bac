#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The system's dial-up services as the internet connection uses them: the
// automatic dialling for internet use, and the remote access phone book with
// its dial dialog and active connections.
//
// Linux has neither: its phone book is empty, nothing dials and nothing is
// hung up; a network interface that is up counts as the internet connection.
// Direct and proxy connections work without any of this. Tests install a
// stand-in phone book through set_dialup.
namespace tb {

using ras_handle = std::uintptr_t;

// The status and hang-up answer for a handle that names no connection.
inline constexpr int ras_invalid_handle = 6;

struct ras_connection {
    ras_handle handle = 0;
    std::string entry;   // the phone-book entry name
};

class dialup_system {
public:
    virtual ~dialup_system() = default;
    // Whether the system has a connection to the network.
    virtual bool internet_connected() = 0;
    // The system's automatic dialling, forced online (and without asking the
    // user when unattended); true when it connected.
    virtual bool internet_autodial(bool unattended) = 0;
    virtual void internet_autodial_hangup() = 0;
    // The phone-book entry the system dials for internet use; empty when none.
    virtual std::string default_entry() = 0;
    virtual std::vector<ras_connection> active_connections() = 0;
    // The system's dial dialog for the entry (dialling at once when
    // unattended); true when the line came up.
    virtual bool dial_dialog(const std::string& entry, bool unattended) = 0;
    // 0 while the connection is up; ras_invalid_handle once it is gone.
    virtual int connect_status(ras_handle handle) = 0;
    // Starts hanging up; 0 when accepted.
    virtual int hang_up(ras_handle handle) = 0;
};

// The installed services: the system's own unless a test set others.
dialup_system& dialup();
// Installs services (not owned); nullptr puts the system's own back.
void set_dialup(dialup_system* system);

// The system's own services on Linux.
class linux_dialup : public dialup_system {
public:
    bool internet_connected() override;
    bool internet_autodial(bool) override { return false; }
    void internet_autodial_hangup() override {}
    std::string default_entry() override { return {}; }
    std::vector<ras_connection> active_connections() override { return {}; }
    bool dial_dialog(const std::string&, bool) override { return false; }
    int connect_status(ras_handle) override { return ras_invalid_handle; }
    int hang_up(ras_handle) override { return ras_invalid_handle; }
};

}  // namespace tb
