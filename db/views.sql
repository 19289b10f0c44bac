/* Read-only views over the money documents. Run by tools/mkdb after
   schema.sql. Every column carries the prefix v_. Plain SQL only (no server
   functions), so the views work whether or not the functions library is
   declared. Names of parties come from left joins: a document whose party
   is missing keeps its row, and its amount (v_moving_sopl) is never null. */

/* One row per document: every column of moving and the display names. */
create view v_moving (
  v_moving_id, v_moving_type, v_moving_num, v_moving_date, v_moving_dopl,
  v_moving_odate, v_cont_out, v_sklad_out, v_cont_in, v_sklad_in, v_curr_id,
  v_moving_sum, v_moving_discount, v_moving_sopl, v_moving_comment,
  v_moving_docum, v_moving_iw, v_moving_fix, v_moving_flag, v_moving_state,
  v_cont_writer, v_blob_link,
  v_cont_outname, v_cont_inname, v_sklad_outname, v_sklad_inname,
  v_curr_display, v_writer_name, v_data_change)
as
select
  m.moving_id, m.moving_type, m.moving_num, m.moving_date, m.moving_dopl,
  m.moving_odate, m.cont_out, m.sklad_out, m.cont_in, m.sklad_in, m.curr_id,
  m.moving_sum, m.moving_discount, m.moving_sopl, m.moving_comment,
  m.moving_docum, m.moving_iw, m.moving_fix, m.moving_flag, m.moving_state,
  m.cont_writer, m.blob_link,
  co.cont_name, ci.cont_name, so.sklad_name, si.sklad_name,
  r.curr_display, w.cont_name, m.data_change
from moving m
  left join contacts co on co.cont_id = m.cont_out
  left join contacts ci on ci.cont_id = m.cont_in
  left join sklads so on so.sklad_id = m.sklad_out
  left join sklads si on si.sklad_id = m.sklad_in
  left join currency r on r.curr_id = m.curr_id
  left join contacts w on w.cont_id = m.cont_writer;

/* Income documents with the kind of income of their one goods line
   (both null when there is no line). */
create view v_moving_i (
  v_moving_id, v_moving_type, v_moving_num, v_moving_date, v_moving_dopl,
  v_moving_odate, v_cont_out, v_sklad_out, v_cont_in, v_sklad_in, v_curr_id,
  v_moving_sum, v_moving_discount, v_moving_sopl, v_moving_comment,
  v_moving_docum, v_moving_iw, v_moving_fix, v_moving_flag, v_moving_state,
  v_cont_writer, v_blob_link,
  v_cont_outname, v_cont_inname, v_sklad_outname, v_sklad_inname,
  v_curr_display, v_writer_name, v_data_change,
  v_tovar_id, v_tovar_name)
as
select
  v.v_moving_id, v.v_moving_type, v.v_moving_num, v.v_moving_date, v.v_moving_dopl,
  v.v_moving_odate, v.v_cont_out, v.v_sklad_out, v.v_cont_in, v.v_sklad_in, v.v_curr_id,
  v.v_moving_sum, v.v_moving_discount, v.v_moving_sopl, v.v_moving_comment,
  v.v_moving_docum, v.v_moving_iw, v.v_moving_fix, v.v_moving_flag, v.v_moving_state,
  v.v_cont_writer, v.v_blob_link,
  v.v_cont_outname, v.v_cont_inname, v.v_sklad_outname, v.v_sklad_inname,
  v.v_curr_display, v.v_writer_name, v.v_data_change,
  (select min(d.tovar_id) from detailmoving d where d.moving_id = v.v_moving_id),
  (select t.tovar_name from tovars t
    where t.tovar_id = (select min(d.tovar_id) from detailmoving d
                         where d.moving_id = v.v_moving_id))
from v_moving v
where v.v_moving_type = 1;

/* Credits and their scheduled payments with the purpose of the credit's
   one goods line (both null when there is none). */
create view v_moving_c (
  v_moving_id, v_moving_type, v_moving_num, v_moving_date, v_moving_dopl,
  v_moving_odate, v_cont_out, v_sklad_out, v_cont_in, v_sklad_in, v_curr_id,
  v_moving_sum, v_moving_discount, v_moving_sopl, v_moving_comment,
  v_moving_docum, v_moving_iw, v_moving_fix, v_moving_flag, v_moving_state,
  v_cont_writer, v_blob_link,
  v_cont_outname, v_cont_inname, v_sklad_outname, v_sklad_inname,
  v_curr_display, v_writer_name, v_data_change,
  v_tovar_id, v_tovar_name)
as
select
  v.v_moving_id, v.v_moving_type, v.v_moving_num, v.v_moving_date, v.v_moving_dopl,
  v.v_moving_odate, v.v_cont_out, v.v_sklad_out, v.v_cont_in, v.v_sklad_in, v.v_curr_id,
  v.v_moving_sum, v.v_moving_discount, v.v_moving_sopl, v.v_moving_comment,
  v.v_moving_docum, v.v_moving_iw, v.v_moving_fix, v.v_moving_flag, v.v_moving_state,
  v.v_cont_writer, v.v_blob_link,
  v.v_cont_outname, v.v_cont_inname, v.v_sklad_outname, v.v_sklad_inname,
  v.v_curr_display, v.v_writer_name, v.v_data_change,
  (select min(d.tovar_id) from detailmoving d where d.moving_id = v.v_moving_id),
  (select t.tovar_name from tovars t
    where t.tovar_id = (select min(d.tovar_id) from detailmoving d
                         where d.moving_id = v.v_moving_id))
from v_moving v
where v.v_moving_type = 5;

/* One row per currency exchange: the out leg's columns, the in leg
   (moving_iw = the out leg) and the rate of the out leg's goods line.
   An exchange without its in leg is not listed. */
create view v_moving_e (
  v_moving_id, v_moving_type, v_moving_num, v_moving_date, v_moving_dopl,
  v_moving_odate, v_cont_out, v_sklad_out, v_cont_in, v_sklad_in, v_curr_id,
  v_moving_sum, v_moving_discount, v_moving_sopl, v_moving_comment,
  v_moving_docum, v_moving_iw, v_moving_fix, v_moving_flag, v_moving_state,
  v_cont_writer, v_blob_link,
  v_cont_outname, v_cont_inname, v_sklad_outname, v_sklad_inname,
  v_curr_display, v_writer_name, v_data_change,
  v_moving_eid, v_cont_ein, v_cont_einname, v_sklad_ein, v_sklad_einname,
  v_curr_eid, v_curr_edisplay, v_moving_esum, v_moving_esopl, v_detail_price)
as
select
  v.v_moving_id, v.v_moving_type, v.v_moving_num, v.v_moving_date, v.v_moving_dopl,
  v.v_moving_odate, v.v_cont_out, v.v_sklad_out, v.v_cont_in, v.v_sklad_in, v.v_curr_id,
  v.v_moving_sum, v.v_moving_discount, v.v_moving_sopl, v.v_moving_comment,
  v.v_moving_docum, v.v_moving_iw, v.v_moving_fix, v.v_moving_flag, v.v_moving_state,
  v.v_cont_writer, v.v_blob_link,
  v.v_cont_outname, v.v_cont_inname, v.v_sklad_outname, v.v_sklad_inname,
  v.v_curr_display, v.v_writer_name, v.v_data_change,
  e.moving_id, e.cont_in, ec.cont_name, e.sklad_in, es.sklad_name,
  e.curr_id, er.curr_display, e.moving_sum, e.moving_sopl,
  coalesce((select max(d.detail_price) from detailmoving d
             where d.moving_id = v.v_moving_id), 0)
from v_moving v
  join moving e on e.moving_iw = v.v_moving_id and e.moving_type = 4
  left join contacts ec on ec.cont_id = e.cont_in
  left join sklads es on es.sklad_id = e.sklad_in
  left join currency er on er.curr_id = e.curr_id
where v.v_moving_type = 4 and v.v_moving_iw = 0;

/* One row per goods line with its document and its goods item. */
create view v_detailmoving (
  v_moving_id, v_moving_type, v_moving_num, v_moving_date, v_moving_dopl,
  v_moving_odate, v_cont_out, v_sklad_out, v_cont_in, v_sklad_in, v_curr_id,
  v_moving_sum, v_moving_discount, v_moving_sopl, v_moving_comment,
  v_moving_docum, v_moving_iw, v_moving_fix, v_moving_flag, v_moving_state,
  v_cont_writer, v_blob_link,
  v_cont_outname, v_cont_inname, v_sklad_outname, v_sklad_inname,
  v_curr_display, v_writer_name, v_data_change,
  v_tovar_id, v_tovar_name, v_tovar_group, v_klass_id,
  v_detail_total, v_detail_price, v_detail_sum)
as
select
  v.v_moving_id, v.v_moving_type, v.v_moving_num, v.v_moving_date, v.v_moving_dopl,
  v.v_moving_odate, v.v_cont_out, v.v_sklad_out, v.v_cont_in, v.v_sklad_in, v.v_curr_id,
  v.v_moving_sum, v.v_moving_discount, v.v_moving_sopl, v.v_moving_comment,
  v.v_moving_docum, v.v_moving_iw, v.v_moving_fix, v.v_moving_flag, v.v_moving_state,
  v.v_cont_writer, v.v_blob_link,
  v.v_cont_outname, v.v_cont_inname, v.v_sklad_outname, v.v_sklad_inname,
  v.v_curr_display, v.v_writer_name, v.v_data_change,
  t.tovar_id, t.tovar_name, t.tovar_group, t.klass_id,
  d.detail_total, d.detail_price, d.detail_sum
from detailmoving d
  join v_moving v on v.v_moving_id = d.moving_id
  join tovars t on t.tovar_id = d.tovar_id;
