#include "core/params/date_formats.h"

#include "core/base/formats.h"
#include "core/params/app_params.h"

namespace tb {

void SetDateFormats() {
    set_date_formats();
    set_param("event_timeformat", event_timeformat());
    set_param("event_dateformat", event_dateformat());
}

}  // namespace tb
