// The handler's place in the application object of the screen layer.
#include "shell/except_handler.h"

#include "ui/vcl/application.h"

namespace tb {

t_except::t_except(std::string log_folder) : folder_(std::move(log_folder)) {
    previous_ = vcl::set_exception_handler([this](std::exception_ptr error) { HandleAppException(error); });
}

t_except::~t_except() { vcl::set_exception_handler(std::move(previous_)); }

}  // namespace tb
