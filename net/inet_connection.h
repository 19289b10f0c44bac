#pragma once
#include <memory>
#include <string>

#include "net/ras_dial.h"
#include "platform/mutex/named_mutex.h"

// The process's shared, counted internet connection. inet_connect joins the
// connection that is up, or brings one up of the asked kind, and counts a
// reference; inet_disconnect gives one back, and the last one hangs up what
// this process dialled. All changes are serialised across every running copy
// of the program by the named mutex "connect_mutex".
//
// Kinds: "win" (the system's automatic dialling for internet use), "ras"
// (the phone book's default entry); anything else means: do not dial. The
// shell passes its settings: inet_connect(InternetConnect, AutoConnect ==
// "1"). On Linux nothing dials (platform/dialup): "win" joins a network that
// is up, "ras" finds an empty phone book.
namespace tb {

// The choices of the setting InternetConnect, in this order: id and name.
struct inet_kind {
    const char* id;
    const char* name;
};
inline constexpr inet_kind inet_kinds[3] = {
    {"", "Не подключаться при отсутствии соединения"},
    {"ras", "Сетевое подключение по-умолчанию"},
    {"win", "Подключение используемое Internet Explorer"},
};

inline constexpr const char* inet_mutex_name = "connect_mutex";
inline constexpr int inet_mutex_wait_ms = 60000;

class t_inet {
public:
    // The mutex is the caller's and outlives the object.
    explicit t_inet(named_mutex& mutex);
    // Gives back every reference still counted, hanging up what this
    // process dialled.
    ~t_inet();
    t_inet(const t_inet&) = delete;
    t_inet& operator=(const t_inet&) = delete;

    // Under the mutex: joins a connection that is up or dials one of the
    // kind; true when a reference was counted. False, changing nothing,
    // when the mutex is not obtained in time.
    bool ConnectKind(const std::string& kind, bool unattended);
    bool IsConnected(const std::string& kind);
    // Under the mutex: one reference back; the last hangs up what this
    // process dialled. Raises "Неверное число вызовов соединения с интернет.  "
    // without a reference; does nothing when the mutex is not obtained.
    void Release();
    bool AutodialConnect(bool unattended);
    void AutodialHangUp();

    int refcount = 0;
    std::string kind;          // what this process dialled: "", "win" or "ras"
    std::unique_ptr<t_ras> ras;
    std::string last_error;
    int mutex_wait_ms = inet_mutex_wait_ms;

private:
    t_ras& the_ras();
    void hang_up();

    named_mutex& mutex_;
};

// Program start: creates the mutex "connect_mutex" (not owned). Called by
// inet_connect when the program has not.
void inet_startup();
// Program end: frees the connection object (giving back its references),
// then closes the mutex.
void inet_shutdown();

// One reference on the connection of the kind; true when the caller holds a
// reference to give back with inet_disconnect.
bool inet_connect(const std::string& kind, bool unattended);
void inet_disconnect();

// The process's connection object; null before the first inet_connect.
t_inet* inet_object();

}  // namespace tb
