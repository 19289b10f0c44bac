#pragma once
#include <string>

// The steps of the program's start and end: the folders and the database
// location, the server's and the database's checks, the connection, the
// database's own values, and the release at the end. Each returns true to
// go on; the start stops at the first false.
namespace tb {

class t_registry;

// The database file the settings name, resolved: an absolute path as it
// is; a relative one under the program folder, or, with a data folder of
// its own (a program the user cannot write), under that folder (a file of
// the program folder is copied there once, never over an existing one).
// The environment variable TALLYBROOK_DB, when set, stands for DBFile.
std::string resolve_database_path(const t_registry& settings, const std::string& program_dir,
                                  const std::string& data_dir);

// SetDateFormats, the folders ("error dir", "temp dir", "res dir"; the
// first two made when missing), the statement files' folder, the database
// path of the settings, "server name" (the server setting with its ":" and
// the path; case kept) and the hidden "server password". True.
bool InitFolders();
// The folder ClearTempOnExit empties: the temporary folder InitFolders
// resolved; empty before.
const std::string& own_temp_folder();

// "Сервер недоступен "<host>"" when the database's host does not resolve.
bool CheckServer();
// The database's header statistics must show no fault; otherwise the box
// of the first fault (password, error, no database, shutdown, forced
// writes off, any other).
bool CheckDatabase();
// The message of CheckDatabase for the flags of memo_dbstate ("" for 0).
std::string database_state_message(int flags, const std::string& server_name);
bool ConnectDatabase();
// ConnectDatabase, then "server version".
bool ReadServerVersion();
// CheckDatabase, and only when it passed, ReadServerVersion.
bool ConnectAndReadVersion();
// The INI profile, the base currency, the date of the last balance (a
// missing one ends the program).
bool ReadDatabaseParams();
// Deletes the files of the temporary folder unless ClearTempOnExit is "0";
// only inside the program's own temporary folder. True when it deleted.
bool ClearTempOnExit();
// Closes the connection, runs the profile savers, empties the temporary
// folder and unloads the client library. True.
bool ShutdownApp();

}  // namespace tb
