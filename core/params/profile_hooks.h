#pragma once
#include <functional>

#include "core/params/ini_file.h"

// Start and save hooks of the INI profile: any unit registers a loader that
// reads its settings from the profile at start-up and a saver that writes
// them back at shut-down. This unit's own loader and saver come first: they
// keep the default filter period ("date_1", "date_2", "dlist_1",
// "dlist_2") in section "Application" under "Begin date", "End date",
// "dlist_1" and "dlist_2".
namespace tb {

using profile_hook = std::function<void(t_inifile& profile)>;

void add_profile_loader(profile_hook hook);
void add_profile_saver(profile_hook hook);

// Opens the profile, then runs every loader in the order of registration.
// The own loader raises 'Не могу прочитать "INI" файл.' on any error; an
// error of another loader passes on. True.
bool profile_load();
// Opens the profile, then runs every saver in the order of registration.
// An error of the own saver is shown ('Не могу сохранить данные в "INI"
// файл.') and the save goes on; an error of another saver passes on. True.
bool profile_save();

}  // namespace tb
