#include "reports/report_frame.h"

#include "core/tables/memo_table.h"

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
    return "select v.v_moving_id      ,v.v_moving_type    ,v.v_moving_num     ,v.v_moving_date    ,v.v_cont_out       "
           ",v.v_cont_outname   ,v.v_sklad_out      ,v.v_sklad_outname  ,v.v_cont_in        ,v.v_cont_inname    "
           ",v.v_sklad_in       ,v.v_sklad_inname   ,v.v_curr_id        ,v.v_curr_display   ,v.v_moving_sopl    "
           ",v.v_moving_comment ,v.v_moving_iw      from v_moving v     where v.v_moving_fix='Y'   and "
           "v.v_moving_type<20";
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
