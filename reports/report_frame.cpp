#include "reports/report_frame.h"

#include "core/tables/memo_table.h"
#include "shell/book_names.h"

namespace tb {

std::string frame_select(const std::string& me, const std::string& amounts, const std::string& tail) {
    return "select           c.cont_id      as v_cont_id      ,c.cont_name    as v_cont_name    "
           ",s.sklad_id     as v_sklad_id     ,s.sklad_name   as v_sklad_name   " +
           amounts +
           ",r.curr_id      as v_curr_id      ,r.curr_sign    as v_curr_sign    ,r.curr_display as v_curr_display" +
           tail + " from sklads s, contacts c, currency r where s.sklad_flag<>'S'   and r.curr_flag<>'S'   and (s.cont_id=" +
           me + " or s.sklad_flag<>'P')" + "  and (c.cont_writer=" + me + " or c.cont_flag<>'P' or c.cont_id=" + me +
           ")" + "  and c.cont_id=s.cont_id";
}

std::string movements_select() {
    return "select m.moving_id as v_moving_id,m.moving_type as v_moving_type,m.moving_num as v_moving_num,"
           "m.moving_date as v_moving_date,m.cont_out as v_cont_out,cast(null as varchar(100)) as v_cont_outname,"
           "m.sklad_out as v_sklad_out,cast(null as varchar(64)) as v_sklad_outname,m.cont_in as v_cont_in,"
           "cast(null as varchar(100)) as v_cont_inname,m.sklad_in as v_sklad_in,"
           "cast(null as varchar(64)) as v_sklad_inname,m.curr_id as v_curr_id,"
           "cast(null as varchar(16)) as v_curr_display,m.moving_sopl as v_moving_sopl,"
           "m.moving_comment as v_moving_comment,m.moving_iw as v_moving_iw from moving m where m.moving_fix='Y' "
           "and m.moving_type<20";
}

void fill_movement_names(TMemoTableX& movements) {
    fill_names(movements, {{"v_cont_out", "v_cont_outname", t_namebook::contacts},
                           {"v_sklad_out", "v_sklad_outname", t_namebook::accounts},
                           {"v_cont_in", "v_cont_inname", t_namebook::contacts},
                           {"v_sklad_in", "v_sklad_inname", t_namebook::accounts},
                           {"v_curr_id", "v_curr_display", t_namebook::currencies}});
}

void copy_document(TMemoRecdX& target, const TMemoRecdX& movement) {
    for (const char* f : {"v_moving_id", "v_moving_type", "v_moving_num", "v_moving_date", "v_moving_sopl",
                          "v_moving_comment"})
        target.setvaluerec(f, movement, f);
}

void add_document_fields(TMemoTableX& table) {
    table.clear();
    table.fieldsall_clear();
    table.addfield("v_moving_id", ftIntg, 0);
    table.addfield("v_moving_type", ftIntg, 0);
    table.addfield("v_moving_num", ftIntg, 0);
    table.addfield("v_moving_date", ftDttm, 0);
    table.addfield("v_moving_sopl", ftPres, 0);
    table.addfield("v_moving_comment", ftChar, 64);
}

}  // namespace tb
