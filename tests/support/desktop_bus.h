#pragma once

namespace tbtest {

// Tests never reach the desktop session they were started in: without a
// D-Bus session address no secret store of the user's is written. Only a
// test run by tests/support/with-secret-service (which sets
// TB_TEST_SECRET_SERVICE) keeps the private session that script made.
void leave_the_desktop_session();

}  // namespace tbtest
