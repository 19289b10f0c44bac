#pragma once
#include <string>

// The desktop's secret store (the Secret Service, through QtKeychain) for
// the passwords the program must reuse: the database server's and the
// proxy's. Entries belong to the service "Tallybrook" under a key the
// caller names. A job runs to its end in a local event loop, for at most
// the time-out: a service that hangs cannot freeze the program, and a store
// that did not answer is not asked again in this process. Without a Qt
// application object or a D-Bus session (DBUS_SESSION_BUS_ADDRESS) there is
// no store. Values are never logged.
namespace tb {

enum class secret_status {
    found,      // the store holds the key; the value is set
    missing,    // the store answered and holds no such key
    no_store,   // no store answered
};

secret_status secret_read(const std::string& key, std::string& value);
// True when the store took the value.
bool secret_write(const std::string& key, const std::string& value);
// True when the store holds no entry of the key afterwards.
bool secret_delete(const std::string& key);

// The time a job may take, in milliseconds (10000 unless set).
void set_secret_timeout(int milliseconds);
// Forgets that the store did not answer, so that it is asked again.
void reset_secret_store();

}  // namespace tb
