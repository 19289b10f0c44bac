#pragma once
#include <string>

#include "journals/journal_data.h"

// Notes (type "1") and collection items (type "2"): rows of the table
// notes with their writer's name and the number of attached files.
namespace tb {

class t_nacdnote : public t_nacdcust {
public:
    t_nacdnote(TMemoTableX* owner_table, std::string note_type)
        : t_nacdcust(owner_table), note_type_(std::move(note_type)) {}

    const std::string& note_type() const { return note_type_; }
    // The select of this type's rows, ending in a condition.
    std::string selecttext() const;

    bool insert() override;
    bool update(t_record* record) override;
    bool delete_(t_record* record) override;
    void load() override;
    void refreshrecord(TMemoRecdX* record) override;
    void ensurebloblink(TMemoRecdX* record, std::string& link) override;

private:
    std::string note_type_;
};

}  // namespace tb
