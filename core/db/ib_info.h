#pragma once
#include <ibase.h>

#include <string>

// Facts of the attached database, each read with one information request.
namespace tb {

class tibinfo {
public:
    // The server's first version string ("LI-V3.0.11.33703 Firebird 3.0").
    std::string version();
    // The database's SQL dialect; 1 when the server does not say.
    int dialect();
    // The page size in bytes; 0 when the server does not say.
    int pagesize();

    ISC_STATUS_ARRAY status{};
    ISC_STATUS result = 0;

private:
    // Asks for one item into a 512-byte answer; true when the answer starts with it.
    bool ask(char item, char (&answer)[512]);
};

// Reads an information answer's item length (2 bytes after the item code)
// and the integer value that follows; decoding is little-endian.
int info_length(const char* item);
int info_integer(const char* item);

}  // namespace tb
