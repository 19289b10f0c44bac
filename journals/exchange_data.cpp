#include "journals/exchange_data.h"

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/journal_writes.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

// The columns both legs carry as the out leg writes them.
const std::vector<std::string> kShared{"moving_comment", "moving_docum", "moving_fix", "moving_flag", "cont_writer"};

}  // namespace

std::string t_nacdexch::selecttext() const {
    // The in leg's version beside the out leg's.
    std::string select = select_from("v_moving_e", "1=1");
    const std::string view = " from v_moving_e v";
    select.replace(select.find(view), view.size(),
                   ",re.rdb$record_version as v_rec_eversion" + view + " left join moving re on re.moving_id=v.v_moving_eid");
    return select;
}

bool t_nacdexch::insert() {
    auto item = memo_create(0);
    memo_open_max(item.get(),
                  "select t.tovar_id from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=" +
                      whole_number(det("v_moving_type")),
                  1);
    if (item->count() == 0) raise_error(no_exchange_item_text);
    const std::string tovar = item->get_item(0)->gettextbyname("tovar_id");
    const std::string out_id = new_key("v_moving_id", "gen_mo");
    const std::string in_id = new_key("v_moving_eid", "gen_mo");
    journal_insert(*table, [&](TMemoRecdX*& appended) {
        sql_pairs out = moving_pairs({"moving_id", "moving_type", "moving_num", "moving_date", "cont_out",
                                      "sklad_out", "cont_in", "sklad_in", "curr_id", "moving_sum"});
        const sql_pairs shared = moving_pairs(kShared);
        out.insert(out.end(), shared.begin(), shared.end());
        memo_insert("moving", out);
        memo_insert("detailmoving", {"moving_id", out_id, "tovar_id", tovar, "detail_total", "0", "detail_price",
                                     det("v_detail_price"), "detail_sum", "0"});
        sql_pairs in{"moving_id",   in_id,                 "moving_type", det("v_moving_type"),
                     "moving_num",  det("v_moving_num"),   "moving_date", det("v_moving_date"),
                     "cont_out",    det("v_cont_in"),      "sklad_out",   det("v_sklad_in"),
                     "cont_in",     det("v_cont_ein"),     "sklad_in",    det("v_sklad_ein"),
                     "curr_id",     det("v_curr_eid"),     "moving_sum",  det("v_moving_esum"),
                     "moving_iw",   out_id};
        in.insert(in.end(), shared.begin(), shared.end());
        memo_insert("moving", in);
        appended = table->append();
        appended->settextbyname("v_moving_id", out_id);
        refreshrecord(appended);
    });
    return true;
}

bool t_nacdexch::update(t_record* record) {
    const std::string out_id = whole_number(det("v_moving_id"));
    const std::string in_id = whole_number(det("v_moving_eid"));
    auto* r = static_cast<TMemoRecdX*>(record);
    update_checked(r, [&] {
        const std::string now = GetServerNow();
        sql_pairs out = moving_pairs({"moving_num", "moving_date", "cont_out", "sklad_out", "cont_in", "sklad_in",
                                      "curr_id", "moving_sum"});
        const sql_pairs shared = moving_pairs(kShared);
        out.insert(out.end(), shared.begin(), shared.end());
        out.insert(out.end(), {"data_change", now});
        memo_update_checked("moving", out, {"moving_id", out_id}, det_version());
        memo_update("detailmoving", {"detail_price", det("v_detail_price")}, {"moving_id", out_id});
        sql_pairs in{"moving_num", det("v_moving_num"), "moving_date", det("v_moving_date"),
                     "cont_out",   det("v_cont_in"),    "sklad_out",   det("v_sklad_in"),
                     "cont_in",    det("v_cont_ein"),   "sklad_in",    det("v_sklad_ein"),
                     "curr_id",    det("v_curr_eid"),   "moving_sum",  det("v_moving_esum")};
        in.insert(in.end(), shared.begin(), shared.end());
        in.insert(in.end(), {"data_change", now});
        memo_update_checked("moving", in, {"moving_id", in_id}, det_value("v_rec_eversion"));
    }, [&] {
        refreshrecord(r);
        params->setvalue("det_v_rec_eversion", r->gettextbyname("v_rec_eversion"));
    });
    return true;
}

bool t_nacdexch::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        memo_delete("blobs", {"blob_link", det("v_blob_link")});
        memo_delete("detailmoving", {"moving_id", det("v_moving_id")});
        memo_delete("detailmoving", {"moving_id", det("v_moving_eid")});
        memo_delete_checked("moving", {"moving_id", det("v_moving_eid")}, det_value("v_rec_eversion"));
        memo_delete_checked("moving", {"moving_id", det("v_moving_id")}, det_version());
    });
    return true;
}

}  // namespace tb
