#pragma once
#include <string>

namespace tbtest {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away. path() ends with "/".
class temp_dir {
public:
    explicit temp_dir(const std::string& prefix = "tbtest");
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Writes a whole file (binary); throws on failure.
void write_file(const std::string& path, const std::string& data);
// Reads a whole file (binary); throws on failure.
std::string read_file(const std::string& path);

}  // namespace tbtest
