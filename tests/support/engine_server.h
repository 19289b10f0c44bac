#pragma once
#include <string>

namespace tbtest {

// A private database server for what only a server does (the service
// manager's password check, "host/port:path" attachments): /usr/sbin/firebird
// started from its own engine root on a free port of 127.0.0.1, listening
// there only, with its own security database in which SYSDBA has the
// password below. Started on first use, stopped (SIGTERM, wait) at exit.
class engine_server {
public:
    static engine_server& get();

    int port() const { return port_; }
    const std::string& root() const { return root_; }   // ends with "/"
    // The SYSDBA password of this server's security database.
    static const std::string& password();
    // The connection string of a file on this server: "127.0.0.1/port:file".
    std::string connection(const std::string& file) const;
    // Creates a fresh dialect-1 WIN1251 database through the server and
    // returns its file path (inside the server's root).
    std::string create_database(const std::string& name);
    // A copy of the process's template database (tools/mkdb) in the
    // server's root; returns its path.
    std::string copy_template(const std::string& name);
    // Runs the script with isql-fb through this server as the account, in
    // the role when one is given (dialect 1, UTF8); returns what isql wrote,
    // its error messages included.
    std::string isql(const std::string& user, const std::string& password, const std::string& file,
                     const std::string& script, const std::string& role = "") const;

    // Kills the server at once (SIGKILL), as a server that goes away: its
    // clients' connections break. start_again() starts it on the same port.
    void kill_now();
    void start_again();
    bool running() const { return pid_ > 0; }

    ~engine_server();
    engine_server(const engine_server&) = delete;
    engine_server& operator=(const engine_server&) = delete;

private:
    engine_server();
    void start();
    void stop();

    std::string root_;
    int port_ = 0;
    int pid_ = 0;
};

}  // namespace tbtest
