#include "tests/support/test_fonts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tbtest {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kCoreFonts[] = {"DejaVuSans.ttf",      "DejaVuSans-Bold.ttf",  "DejaVuSerif.ttf",
                                      "DejaVuSerif-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf"};

// A pattern without a generic family ends in sans-serif (so a request without
// a family has one), and the generic families and the usual other names map
// onto the three DejaVu families.
constexpr const char* kConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>@DIR@</dir>
  <cachedir>@DIR@cache</cachedir>
  <match target="pattern">
    <test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>serif</string></test>
    <test qual="all" name="family" compare="not_eq"><string>monospace</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit>
  </match>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias><family>Courier New</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias><family>Courier</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias><family>Times New Roman</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>Times</family><prefer><family>DejaVu Serif</family></prefer></alias>
</fontconfig>
)";

fs::path& pinned_dir() {
    static fs::path dir;
    return dir;
}

void remove_pinned_dir() {
    std::error_code ec;
    if (!pinned_dir().empty()) fs::remove_all(pinned_dir(), ec);
}

}  // namespace

void pin_test_fonts() {
    if (!pinned_dir().empty()) return;
    for (const char* name : kCoreFonts)
        if (!fs::exists(fs::path(kFontDir) / name)) return;
    std::string pattern = (fs::temp_directory_path() / "tbfonts.XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    const fs::path dir(pattern);
    std::error_code ec;
    for (const char* name : kCoreFonts) fs::create_symlink(fs::path(kFontDir) / name, dir / name, ec);
    std::string config = kConfig;
    const std::string slash_dir = dir.string() + "/";
    for (std::size_t at; (at = config.find("@DIR@")) != std::string::npos;) config.replace(at, 5, slash_dir);
    std::ofstream(dir / "fonts.conf") << config;
    pinned_dir() = dir;
    std::atexit(remove_pinned_dir);
    setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
}

}  // namespace tbtest
