#pragma once
#include <string>

#include "books/book_data.h"

// The exchange rates of the window's period: every rate quoted in the base
// currency and every rate of the base currency quoted in another. The
// window's "curr_id" and "show_type" ("1": only the newest rate of each
// currency) filter the loaded rows.
namespace tb {

class t_bookcour : public t_bookcust {
public:
    using t_bookcust::t_bookcust;
    static constexpr const char* select_text =
        "select c.*,c.rdb$record_version as rec_version, x.curr_sign    from course c, currency x  where x.curr_id =c.curr_in ";
    // One rate per pair and day: the time of "det_course_date" is cut
    // first; a second rate is refused.
    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
    void filter() override;

private:
    TMemoRecdX* reread_rate(TMemoRecdX* record);
};

// The day of a date text ("dd.mm.yyyy hh:mm:ss" gives "dd.mm.yyyy").
std::string date_part(const std::string& text);

}  // namespace tb
