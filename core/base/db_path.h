#pragma once
#include <string>
#include <string_view>

// Database connection strings. A local database is its absolute file path
// ("/home/u/tbdata.fdb"), attached through the embedded engine; a database on
// a server is "host:/abs/path.fdb" or "host/port:/abs/path.fdb". Paths keep
// their case.
namespace tb {

// True when the text names a server: the text before its first ":" is a
// host name (letters, digits, ".", "-", "_"), optionally followed by "/" and
// a port or service name.
bool db_names_server(std::string_view path);
// The server part: the text before the first ":" when the text names a
// server; "" for a local file.
std::string db_server(std::string_view path);
// The file part: the text after the first ":" when the text names a server;
// the whole text for a local file.
std::string db_file(std::string_view path);
// The connection string of a database path: a text that names a server is
// returned unchanged; a local path becomes absolute (relative to the current
// folder). Empty stays empty.
std::string db_connectpath(std::string_view path);

}  // namespace tb
