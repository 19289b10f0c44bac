#include "shell/child_forms.h"

namespace tb {

void CloseChildForms() { (void)close_mdi_children(); }

}  // namespace tb
