#pragma once
#include <ibase.h>

#include <string>

// The run-time binding of the database client library. The program binds
// libfbclient by name when the first database request needs it, so that it
// starts (and can say so) on a machine where the library is missing. Every
// call of the library goes through the entry points held here; <ibase.h>
// gives only the types and constants.
namespace tb {

// The entry points, in the order they are looked up. Each X(name) is one
// function of the library's published interface.
#define TB_IBAPI_ENTRIES(X)                                                          \
    X(isc_attach_database) X(isc_detach_database)                                    \
    X(isc_start_transaction) X(isc_commit_transaction) X(isc_rollback_transaction)   \
    X(isc_dsql_execute_immediate) X(isc_dsql_allocate_statement)                     \
    X(isc_dsql_free_statement) X(isc_dsql_prepare) X(isc_dsql_execute)              \
    X(isc_dsql_execute2) X(isc_dsql_describe) X(isc_dsql_fetch)                      \
    X(isc_sqlcode) X(isc_print_sqlerror) X(isc_sql_interprete) X(isc_interprete)     \
    X(isc_database_info) X(isc_vax_integer)                                          \
    X(isc_event_block) X(isc_event_counts) X(isc_que_events) X(isc_cancel_events)    \
    X(isc_dsql_sql_info)                                                             \
    X(isc_service_attach) X(isc_service_detach) X(isc_service_start)                 \
    X(isc_service_query)                                                             \
    X(isc_free)                                                                      \
    X(isc_open_blob2) X(isc_create_blob2) X(isc_close_blob) X(isc_blob_info)         \
    X(isc_get_segment) X(isc_put_segment)                                            \
    /* status lines with a buffer size, and the input parameters of a statement */  \
    X(fb_interpret) X(isc_dsql_describe_bind)

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
struct ibapi_entries {
#define TB_IBAPI_FIELD(name) decltype(&::name) name = nullptr;
    TB_IBAPI_ENTRIES(TB_IBAPI_FIELD)
#undef TB_IBAPI_FIELD
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The bound entry points; only valid while ibapi_loaded().
const ibapi_entries& ibapi();
bool ibapi_loaded();

// The library file to load: the one set by set_ibapi_library, else the
// environment variable TALLYBROOK_FBCLIENT, else "libfbclient.so.2".
void set_ibapi_library(const std::string& file);
std::string ibapi_library();

// Loads the library and looks up every entry point; true at once when it is
// loaded already. False (and nothing loaded) when the file cannot be loaded
// or lacks one of the entry points.
bool load_ibapi();
// Unloads the library when it is loaded; a later request loads it again.
void free_ibapi();
void unload_ibapi();
// load_ibapi, or the "cannot load" error box and the end of the process.
void ensure_ibapi();

}  // namespace tb
