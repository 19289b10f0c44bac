#pragma once
#include <string>
#include <vector>

// The version of the database's structure ("metadata version", the row
// "meta_version" of the table constants) and the update script "tbapp.mdu"
// in the program's folder that brings an older database up to the version
// the program is built for.
//
// The script: a line beginning with "#" opens a block and names, after the
// "#" (at most 32 characters), the version the block brings the database
// to; the lines up to the next "#" line, joined by CR LF, run as one
// statement, then the version is written. A block whose whole text is
// "RECONNECT" reconnects instead. Lines before the first block are ignored.
namespace tb {

// The version this program is built for.
inline constexpr const char* program_metadata_version = "1.17";
inline constexpr const char* metadata_script_name = "tbapp.mdu";

// 1 when a is above b, -1 when below, 0 when equal; the major numbers
// decide, then the minor ones. A version that is not two whole numbers
// joined by "." raises the conversion error.
int CompareVersion(const std::string& a, const std::string& b);

// The database's version into the parameter "metadata version" ("null"
// without the row).
void ReadMetaVersion();
// Writes the version into the row "meta_version" (one progress step).
void WriteMetaVersion(const std::string& version);

// The start-up step: no version ends the program; a newer one is refused;
// an older one is updated when the user agrees. True to go on.
bool CheckMetadata();
// Runs the script's blocks above the database's version, up to the
// program's; true when every block ran.
bool UpdateMetadata();
// Updates from the given script lines (the file's lines without line ends).
bool UpdateMetadataLines(const std::vector<std::string>& lines);
// One block: "RECONNECT" reconnects; anything else runs (when not empty)
// and writes the version (when not empty) in one transaction. A failure
// rolls back, shows the line number and passes on.
void RunMetaBlock(const std::string& text, const std::string& version, int line);

}  // namespace tb
