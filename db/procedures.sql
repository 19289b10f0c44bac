/* Triggers and stored procedures of the Tallybrook database.
   Run by tools/mkdb after schema.sql and views.sql. */

set term ^ ;

/* ---------------------------------------------------------------- */
/* Values the database fills itself. */

/* A contact never has a null password date, so that the age check at
   login always reads a number. */
create trigger contacts_bi for contacts active before insert position 0 as
begin
  if (new.cont_dpass is null) then
    new.cont_dpass = 'now';
  if (new.cont_flag is null) then new.cont_flag = 'N';
  if (new.cont_active is null) then new.cont_active = 'Y';
end^

create trigger blobs_bi for blobs active before insert position 0 as
begin
  if (new.blob_id is null) then new.blob_id = gen_id(gen_blid, 1);
  if (new.data_insert is null) then new.data_insert = 'now';
  if (new.blob_type is null) then new.blob_type = 0;
end^

/* A document of its own links to 0; the amounts never stay null. */
create trigger moving_bi for moving active before insert position 0 as
begin
  if (new.moving_iw is null) then new.moving_iw = 0;
  if (new.moving_dopl is null) then new.moving_dopl = 0;
  if (new.moving_discount is null) then new.moving_discount = 0;
  if (new.data_change is null) then new.data_change = 'now';
end^

create trigger moving_bu for moving active before update position 0 as
begin
  if (new.moving_iw is null) then new.moving_iw = 0;
end^

/* A note's creation time is the server's; its change time starts equal. */
create trigger notes_bi for notes active before insert position 0 as
begin
  if (new.note_date is null) then new.note_date = 'now';
  if (new.note_change is null) then new.note_change = new.note_date;
end^

create trigger history_bi for history active before insert position 0 as
begin
  if (new.history_id is null) then new.history_id = gen_id(gen_hist, 1);
  if (new.history_date is null) then new.history_date = 'now';
end^

/* ---------------------------------------------------------------- */
/* Login.

   Salts and hashes live in passwords, which only these procedures read and
   write. The program asks contact_salt for the user's salt, derives the
   password's hash (see seed.sql) and passes it as a bound parameter. All
   three find the contact by the same rule: the login name without regard
   to case, the lowest id first. */

/* The salt of the login name's password, null when it has none. */
create procedure contact_salt (
  login_name  varchar(64))
returns (
  v_salt varchar(32))
as
begin
  v_salt = null;
  if (login_name is not null and login_name <> '') then
    select first 1 p.cont_salt
      from contacts c left join passwords p on p.cont_id = c.cont_id
     where c.cont_code <> '' and upper(c.cont_code) = upper(:login_name)
     order by c.cont_id
      into :v_salt;
  suspend;
end^

/* Whether the contact logged in on this attachment holds the action
   through a scheme in force (flag "2"): 1 or 0. The server's administrators
   (SYSDBA, RDB$ADMIN, the database's owner) hold everything. An action
   found held stays held for the rest of the transaction. */
create procedure session_right (
  ctrl integer)
returns (
  v_allowed integer)
as
  declare variable who integer;
begin
  v_allowed = 0;
  if (current_user = 'SYSDBA' or current_role = 'RDB$ADMIN' or current_user =
      (select trim(rdb$owner_name) from rdb$relations where rdb$relation_name = 'RDB$DATABASE')) then
    v_allowed = 1;
  else if (exists(select 1 from right_checks where ctrl_id = :ctrl)) then
    v_allowed = 1;
  else
  begin
    select first 1 cont_id from login_session into :who;
    if (who is not null and exists(
          select 1
            from rights r
            join detailschema d on d.sch_id = r.sch_id
            join controls c on c.ctrl_id = d.ctrl_id
           where r.cont_id = :who and r.righ_until >= 'now'
             and d.ctrl_id = :ctrl and d.dsh_flag = '2')) then
    begin
      v_allowed = 1;
      insert into right_checks (ctrl_id) values (:ctrl);
    end
  end
  suspend;
end^

/* Raises e_no_right with the refusal unless the logged-in contact holds
   one of the actions (ctrl_b to ctrl_d: 0 stands for none). */
create procedure require_right (
  ctrl_a   integer,
  ctrl_b   integer,
  ctrl_c   integer,
  ctrl_d   integer,
  refusal  varchar(255))
as
  declare variable allowed integer;
begin
  select v_allowed from session_right(:ctrl_a) into :allowed;
  if (allowed = 0 and ctrl_b > 0) then select v_allowed from session_right(:ctrl_b) into :allowed;
  if (allowed = 0 and ctrl_c > 0) then select v_allowed from session_right(:ctrl_c) into :allowed;
  if (allowed = 0 and ctrl_d > 0) then select v_allowed from session_right(:ctrl_d) into :allowed;
  if (allowed = 0) then
    exception e_no_right refusal;
end^

/* The contact id of the user whose login name (case ignored) and password
   hash match, else null. A contact marked inactive is blocked: its id comes
   back negative, which only an administrator (action 1) may use to log in.
   A login that the program accepts becomes the attachment's user. */
create procedure contact_enter (
  login_name     varchar(64),
  password_hash  varchar(64))
returns (
  v_cont_id integer)
as
  declare variable found_id integer;
  declare variable stored_hash varchar(64);
  declare variable active char(1);
begin
  v_cont_id = null;
  if (login_name is not null and login_name <> '' and password_hash is not null) then
  begin
    select first 1 c.cont_id, p.cont_hash, c.cont_active
      from contacts c left join passwords p on p.cont_id = c.cont_id
     where c.cont_code <> '' and upper(c.cont_code) = upper(:login_name)
     order by c.cont_id
      into :found_id, :stored_hash, :active;
    if (found_id is not null and stored_hash is not null
        and stored_hash = lower(:password_hash)) then
    begin
      if (active = 'N') then
        v_cont_id = -found_id;
      else
        v_cont_id = found_id;
      if (active <> 'N' or exists(
            select 1
              from rights r
              join detailschema d on d.sch_id = r.sch_id
              join controls c on c.ctrl_id = d.ctrl_id
             where r.cont_id = :found_id and r.righ_until >= 'now'
               and d.ctrl_id = 1 and d.dsh_flag = '2')) then
      begin
        delete from login_session;
        delete from right_checks;
        insert into login_session (cont_id) values (:found_id);
      end
    end
  end
  suspend;
end^

/* Stores a new password hash for the login name, with new_salt as its salt
   (the stored salt when none is given). change_flag '1' makes the user
   change the password at the next login (the password date is moved past
   the 30-day limit of the age check); any other value dates the password
   now. Only a 32-byte hash and a 16-byte salt in hex are accepted, so a
   password can never be stored in clear. Allowed for the contact logged in
   on this attachment and for a logged-in contact holding action 101. */
create procedure contact_update (
  login_name     varchar(64),
  password_hash  varchar(64),
  change_flag    varchar(8),
  new_salt       varchar(32) = null)
as
  declare variable found_id integer;
  declare variable who integer;
  declare variable salt varchar(32);
  declare variable pass_date timestamp;
begin
  if (password_hash is null or not (lower(password_hash) similar to '[0-9a-f]{64}')) then
    exception e_password_form;
  if (new_salt is not null and not (lower(new_salt) similar to '[0-9a-f]{32}')) then
    exception e_password_form 'Соль пароля передана не в виде 32 шестнадцатеричных цифр.';
  found_id = null;
  if (login_name is not null and login_name <> '') then
    select first 1 cont_id
      from contacts
     where cont_code <> '' and upper(cont_code) = upper(:login_name)
     order by cont_id
      into :found_id;
  if (found_id is null) then
    exception e_login_unknown;
  select first 1 cont_id from login_session into :who;
  if (who is distinct from found_id) then
    execute procedure require_right(101, 0, 0, 0, 'Вы не можете менять пароли других контактов.');
  salt = lower(new_salt);
  if (salt is null) then
    select cont_salt from passwords where cont_id = :found_id into :salt;
  if (salt is null) then
    exception e_password_form 'Для пароля не передана соль.';
  if (change_flag = '1') then
    pass_date = cast('now' as timestamp) - 31;
  else
    pass_date = 'now';
  update or insert into passwords (cont_id, cont_salt, cont_hash)
    values (:found_id, :salt, lower(:password_hash))
    matching (cont_id);
  update contacts
     set cont_dpass = :pass_date
   where cont_id = :found_id;
end^

/* ---------------------------------------------------------------- */
/* The server's check of the rights the program asks for: writes to the
   rights and the scheme tables, and changes of the history journal, need
   the matching action of the contact logged in on the attachment. A grant
   or an action row also goes when its contact or scheme is deleted (the
   contacts book, the schemes book, the clean-up). */

create trigger rights_biud for rights active before insert or update or delete position 0 as
begin
  execute procedure require_right(105, iif(deleting, 2, 0), iif(deleting, 103, 0), iif(deleting, 99, 0),
    'Вы не можете назначать схемы администрирования.');
end^

create trigger schemes_biud for schemes active before insert or update or delete position 0 as
begin
  execute procedure require_right(103, 0, 0, 0, 'Вы не можете редактировать справочник схем.');
end^

create trigger detailschema_biud for detailschema active before insert or update or delete position 0 as
begin
  execute procedure require_right(104, iif(deleting, 103, 0), 0, 0, 'Вы не можете назначать действия для схемы.');
end^

create trigger history_bud for history active before update or delete position 0 as
begin
  execute procedure require_right(99, 0, 0, 0, 'Вы не можете выполнять очистку базы.');
end^

/* The server's current date and time. */
create procedure get_now
returns (
  v_now timestamp)
as
begin
  v_now = 'now';
  suspend;
end^

/* ---------------------------------------------------------------- */
/* Exchange rates. */

/* The price of one unit of curr_a in curr_b from the stored quotes of the
   pair, in either direction: the newest of the date's day or before it,
   else the oldest after it; null when the pair has no usable quote. A rate
   holds for its whole day, whatever the time of day it was stored at. */
create procedure course_rate (
  on_date  timestamp,
  curr_a   integer,
  curr_b   integer)
returns (
  v_rate double precision)
as
  declare variable day_end timestamp;
  declare variable date_ab timestamp;
  declare variable date_ba timestamp;
  declare variable rate_ab double precision;
  declare variable rate_ba double precision;
begin
  /* Each direction is looked up on its own, one step along an index (a
     sort of both together reads every quote of the pair). Of two quotes of
     the same moment the one of curr_a in curr_b counts. */
  v_rate = null;
  day_end = cast(extract(day from on_date) || '.' || extract(month from on_date) || '.' ||
                 extract(year from on_date) as timestamp) + 1;
  select first 1 c.course_date, c.course_price / c.course_numb
    from course c
   where c.curr_in = :curr_a and c.curr_out = :curr_b and c.course_date < :day_end
     and c.course_numb <> 0 and c.course_price <> 0
   order by c.curr_in desc, c.curr_out desc, c.course_date desc
    into :date_ab, :rate_ab;
  select first 1 c.course_date, c.course_numb / c.course_price
    from course c
   where c.curr_in = :curr_b and c.curr_out = :curr_a and c.course_date < :day_end
     and c.course_numb <> 0 and c.course_price <> 0
   order by c.curr_in desc, c.curr_out desc, c.course_date desc
    into :date_ba, :rate_ba;
  if (date_ab is null and date_ba is null) then
  begin
    select first 1 c.course_date, c.course_price / c.course_numb
      from course c
     where c.curr_in = :curr_a and c.curr_out = :curr_b and c.course_date >= :day_end
       and c.course_numb <> 0 and c.course_price <> 0
     order by c.curr_in, c.curr_out, c.course_date
      into :date_ab, :rate_ab;
    select first 1 c.course_date, c.course_numb / c.course_price
      from course c
     where c.curr_in = :curr_b and c.curr_out = :curr_a and c.course_date >= :day_end
       and c.course_numb <> 0 and c.course_price <> 0
     order by c.curr_in, c.curr_out, c.course_date
      into :date_ba, :rate_ba;
    if (date_ab is not null and (date_ba is null or date_ab <= date_ba)) then
      v_rate = rate_ab;
    else
      v_rate = rate_ba;
  end
  else if (date_ab is not null and (date_ba is null or date_ab >= date_ba)) then
    v_rate = rate_ab;
  else
    v_rate = rate_ba;
  suspend;
end^

/* The factor that turns an amount in curr_from into curr_to at on_date:
   1 for a currency to itself; else the stored rate of the pair, or the
   cross rate through the base currency (curr_flag 'Y'). Always one row and
   never null: without any rate, or without a currency, the factor is 1, so
   that no document drops out of a report's sum. Works both as
   "execute procedure get_course(...)" and inside selects. */
create procedure get_course (
  on_date    timestamp,
  curr_from  integer,
  curr_to    integer)
returns (
  v_course_sum double precision)
as
  declare variable base_id integer;
  declare variable rate_from double precision;
  declare variable rate_to double precision;
begin
  v_course_sum = null;
  if (on_date is null) then on_date = 'now';
  if (curr_from is null or curr_to is null or curr_from = curr_to) then
    v_course_sum = 1;
  else
  begin
    select v_rate from course_rate(:on_date, :curr_from, :curr_to) into :v_course_sum;
    if (v_course_sum is null) then
    begin
      select min(curr_id) from currency where curr_flag = 'Y' into :base_id;
      if (base_id is not null) then
      begin
        if (curr_from = base_id) then
          rate_from = 1;
        else
          select v_rate from course_rate(:on_date, :curr_from, :base_id) into :rate_from;
        if (curr_to = base_id) then
          rate_to = 1;
        else
          select v_rate from course_rate(:on_date, :curr_to, :base_id) into :rate_to;
        if (rate_from is not null and rate_to is not null and rate_to <> 0) then
          v_course_sum = rate_from / rate_to;
      end
    end
    if (v_course_sum is null) then v_course_sum = 1;
  end
  suspend;
end^

/* ---------------------------------------------------------------- */
/* Documents. */

/* Sets the amount of a document to the total of its goods lines (a line
   without an amount counts 0); rounded to 6 decimals so that the sum of
   binary fractions does not show noise such as 0.30000000000000004. */
create procedure recalc_move (
  doc_id integer)
as
  declare variable total double precision;
begin
  select sum(coalesce(d.detail_sum, 0))
    from detailmoving d
   where d.moving_id = :doc_id
    into :total;
  total = round(coalesce(total, 0), 6);
  update moving
     set moving_sum = :total
   where moving_id = :doc_id;
end^

set term ; ^

/* ---------------------------------------------------------------- */
/* What the procedures and triggers above may touch whoever calls them: the
   login data only through the login procedures. */
grant select on contacts to procedure contact_salt;
grant select on passwords to procedure contact_salt;
grant select on contacts to procedure contact_enter;
grant select on passwords to procedure contact_enter;
grant select on rights to procedure contact_enter;
grant select on detailschema to procedure contact_enter;
grant select on controls to procedure contact_enter;
grant select, insert, delete on login_session to procedure contact_enter;
grant delete on right_checks to procedure contact_enter;
grant select, update on contacts to procedure contact_update;
grant select, insert, update on passwords to procedure contact_update;
grant select on login_session to procedure contact_update;
grant execute on procedure require_right to procedure contact_update;
grant execute on procedure session_right to procedure require_right;
grant select on login_session to procedure session_right;
grant select, insert on right_checks to procedure session_right;
grant select on rights to procedure session_right;
grant select on detailschema to procedure session_right;
grant select on controls to procedure session_right;
grant execute on procedure require_right to trigger rights_biud;
grant execute on procedure require_right to trigger schemes_biud;
grant execute on procedure require_right to trigger detailschema_biud;
grant execute on procedure require_right to trigger history_bud;
