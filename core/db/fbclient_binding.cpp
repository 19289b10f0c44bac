#include "core/db/fbclient_binding.h"

#include <dlfcn.h>

#include <cstdlib>

#include "core/base/messages.h"

namespace tb {

namespace {

void* g_library = nullptr;
ibapi_entries g_entries;
std::string g_library_setting;

constexpr const char* kDefaultLibrary = "libfbclient.so.2";

}  // namespace

const ibapi_entries& ibapi() { return g_entries; }
bool ibapi_loaded() { return g_library != nullptr; }

void set_ibapi_library(const std::string& file) { g_library_setting = file; }

std::string ibapi_library() {
    if (!g_library_setting.empty()) return g_library_setting;
    const char* env = std::getenv("TALLYBROOK_FBCLIENT");
    if (env && *env) return env;
    return kDefaultLibrary;
}

bool load_ibapi() {
    if (g_library) return true;
    // The client library starts threads and registers exit handlers of its
    // own, so its code stays mapped after dlclose: unloading only drops our
    // handle and entry points, and a later load binds them again.
    void* lib = dlopen(ibapi_library().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!lib) return false;
    ibapi_entries found;
    bool complete = true;
#define TB_IBAPI_LOOKUP(name)                                                     \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(lib, #name));      \
    if (!found.name) complete = false;
    TB_IBAPI_ENTRIES(TB_IBAPI_LOOKUP)
#undef TB_IBAPI_LOOKUP
    if (!complete) {
        // A library without the whole interface is as good as none.
        dlclose(lib);
        return false;
    }
    g_entries = found;
    g_library = lib;
    return true;
}

void free_ibapi() {
    if (g_library) dlclose(g_library);
    g_library = nullptr;
    g_entries = ibapi_entries{};
}

void unload_ibapi() { free_ibapi(); }

void ensure_ibapi() {
    if (!load_ibapi()) halt_error("Невозможно загрузить функции библиотеки Interbase.  ");
}

}  // namespace tb
