#include "core/params/params_getters.h"

#include "core/base/messages.h"
#include "core/params/app_params.h"

namespace tb {

std::string get_programdir() { return get_param("program_dir"); }
std::string get_helpdir() { return get_param("help_dir"); }
std::string get_errordir() { return get_param("error dir"); }
std::string get_tempdir() { return get_param("temp dir"); }
std::string get_peoplename() { return get_param("people_name"); }
std::string get_peopleid() { return get_param("people id"); }
std::string get_mashname() { return get_param("mashname"); }
std::string get_servername() { return get_param("server name"); }
std::string get_serverpassword() { return get_hidden_param("server password"); }

bool param_gridlink() { return get_param("grid link") == boln_text[true]; }
bool param_gridhint() { return get_param("grid hint") == boln_text[true]; }

}  // namespace tb
