#pragma once
#include <ibase.h>

#include <string>
#include <vector>

namespace tbudf_test {

// One more attachment to an existing database (UTF8 connection, dialect 1),
// so that several threads can each work through their own.
class attachment {
public:
    explicit attachment(const std::string& path);
    ~attachment();
    attachment(const attachment&) = delete;
    attachment& operator=(const attachment&) = delete;

    // The first row of a select, every value as text, SQL NULL as "<null>".
    std::vector<std::string> row(const std::string& sql);

private:
    isc_db_handle db_ = 0;
};

}  // namespace tbudf_test
