#pragma once
#include <string>

#include "core/base/formats.h"

// Backup and restore of a local database through the server's service
// manager, in the server's own backup format (".gbk"). The settings
// BackupFile and BackupDate remember the last backup.
namespace tb {

class t_registry;

// The file the backup dialog proposes: the last backup's folder (the
// current folder for a name without one; "tbdata.gbk" while there was
// none) and its name without any "[...]" parts, numbered "[1]", "[2]" ...
// before the extension when that file exists.
std::string ProposedBackupFile(const std::string& backup_file);

// The backup command: asks, checks right 98, proposes the file in a save
// dialog, writes the backup, records it (history, BackupFile, BackupDate)
// and says where it is. Cancel or No end it silently.
void BackupDatabase();
// The backup itself, into the chosen file, and its record.
void BackupDatabaseTo(const std::string& file);

// Whether leaving the program offers a backup: for a local database with
// BackupOnExit "1" when the result of backup_offer_days is above 0.
bool backup_offer_due(const t_registry& settings, tdatetime now);
// 1 unless BackupIfOld is "1"; then the age of the last backup in days less
// BackupOldDays, rounded half to even; 1 when BackupDate is no date or
// BackupOldDays no whole number.
int backup_offer_days(const t_registry& settings, tdatetime now);

// The restore offered at start-up for a local database: after the user's
// explicit Yes, the backup is restored into a new file beside the database;
// only when that succeeded does it take the database's name, the file it
// replaces being kept beside it under a numbered ".bak" name. A database
// that another program has open is not replaced. True when restored; a
// failure shows its box and passes on.
bool RestoreDatabase(const std::string& server, const std::string& password, const std::string& backup_file,
                     const std::string& database_path);

// The name the replaced database file is kept under by the last restore
// (empty when none was replaced).
const std::string& last_restore_keep_file();

}  // namespace tb
