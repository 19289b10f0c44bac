#include "journals/note_data.h"

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"

namespace tb {

std::string t_nacdnote::selecttext() const {
    return "select n.*,c.cont_name as writer_name ,(select count(*) from blobs b where b.blob_link=n.blob_link and "
           "b.blob_type=0) as blob_count ,n.rdb$record_version as rec_version from notes n,contacts c where n.note_type=" +
           whole_number(note_type_) + " and c.cont_id=n.cont_writer ";
}

void t_nacdnote::load() {
    std::string colour_condition;
    const std::string colour = params->getvalue("note_attr");
    if (colour != "null") {
        // A key of the fixed colour list: one letter.
        if (colour.size() != 1 || colour[0] < 'A' || colour[0] > 'Z') raise_error("Неверный цвет.  ");
        colour_condition = " and n.note_attr='" + colour + "'";
    }
    load_journal(selecttext(),
                 {.date_column = "n.note_date",
                  .writer_column = "n.cont_writer",
                  .flag_column = "n.note_flag",
                  .other_param = "note_other",
                  .order = "note_date"},
                 colour_condition);
}

void t_nacdnote::refreshrecord(TMemoRecdX* record) { refresh_by_key(record, selecttext(), "note_id"); }

void t_nacdnote::ensurebloblink(TMemoRecdX* record, std::string& link) {
    link = ensure_link(record, "notes", "note_id");
}

bool t_nacdnote::insert() {
    new_key("note_id", "gen_note");
    memo_insert("notes", det_pairs({"note_id", "note_type", "note_num", "note_comment", "note_text", "note_attr",
                                    "note_flag", "cont_writer"}));
    append_by_key("note_id");
    return true;
}

bool t_nacdnote::update(t_record* record) {
    sql_pairs set = det_pairs({"note_num", "note_comment", "note_text", "note_attr", "note_flag"});
    set.insert(set.end(), {"note_change", "now"});
    auto* r = static_cast<TMemoRecdX*>(record);
    update_checked(
        r, [&] { memo_update_checked("notes", set, det_pairs({"note_id"}), det_version()); },
        [&] { refreshrecord(r); });
    return true;
}

bool t_nacdnote::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        memo_delete("blobs", {"blob_link", det("blob_link")});
        memo_delete_checked("notes", det_pairs({"note_id"}), det_version());
    });
    return true;
}

}  // namespace tb
