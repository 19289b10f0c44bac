#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/desktop_driver.h"
#include "tests/support/desktop_session.h"
#include "tests/support/temp_dir.h"

namespace maintest {

// Starts the built tbapp on the desktop with the database, as a user who
// logged in as the administrator before (the login name is filled in):
// its settings, profile and runtime folders are inside home.
std::unique_ptr<tbtest::child_process> start_on_desktop(const tbtest::desktop_session& desk, const std::string& db,
                                                        const tbtest::temp_dir& home,
                                                        const std::vector<std::string>& args = {});

// The administrator's first login on a fresh database: "admin", the notice
// of the expired password, the new password "Secret12" twice, and the main
// window up (a fatal failure when a step does not come).
void first_login(const tbtest::desktop_driver& d);

}  // namespace maintest
