#pragma once
#include <string>

#include "journals/journal_data.h"

// Events: rows of the table events with their type, writer, responsible
// member, level name and number of attached files; the member and question
// lists the event pages edit are written here.
namespace tb {

class t_nacdeven : public t_nacdcust {
public:
    using t_nacdcust::t_nacdcust;

    // The select of the events, ending in a condition.
    static std::string selecttext();

    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
    // level_name from the fixed list of levels; a level outside it gives an
    // empty name and an error-log line.
    void calcfields(TMemoRecdX* record) override;
    void refreshrecord(TMemoRecdX* record) override;
    void ensurebloblink(TMemoRecdX* record, std::string& link) override;

    // The members list of the page (cont_id, memb_flag, old_flag, the check
    // mark: a member now) written for the event, all or nothing.
    void savemembers(TMemoRecdX* event, TMemoTableX& members);
    // The questions list of the page (new rows without que_id, removed ones
    // invisible) written for the event, all or nothing.
    void savequestions(TMemoRecdX* event, TMemoTableX& questions);

private:
    void level_name(TMemoRecdX* record);
};

}  // namespace tb
