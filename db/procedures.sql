/* Triggers and stored procedures of the Tallybrook database.
   Run by tools/mkdb after schema.sql and views.sql. */

set term ^ ;

/* ---------------------------------------------------------------- */
/* Values the database fills itself. */

/* Every contact gets a password salt of its own (16 random bytes as
   lower-case hex) and never a null password date, so that the age check at
   login always reads a number. */
create trigger contacts_bi for contacts active before insert position 0 as
begin
  if (new.cont_salt is null) then
    new.cont_salt = lower(replace(uuid_to_char(gen_uuid()), '-', ''));
  if (new.cont_dpass is null) then
    new.cont_dpass = 'now';
  if (new.cont_flag is null) then new.cont_flag = 'N';
  if (new.cont_active is null) then new.cont_active = 'Y';
end^

create trigger contacts_bu for contacts active before update position 0 as
begin
  if (new.cont_salt is null) then
    new.cont_salt = coalesce(old.cont_salt, lower(replace(uuid_to_char(gen_uuid()), '-', '')));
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

   The program reads the user's salt with
     select first 1 cont_salt from contacts
      where cont_code<>'' and upper(cont_code)=upper(?) order by cont_id
   derives the password's hash (see seed.sql) and passes it as a bound
   parameter. Both procedures find the contact by the same rule. */

/* The contact id of the user whose login name (case ignored) and password
   hash match, else null. A contact marked inactive is blocked: its id comes
   back negative, which only an administrator (action 1) may use to log in. */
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
    select first 1 cont_id, cont_hash, cont_active
      from contacts
     where cont_code <> '' and upper(cont_code) = upper(:login_name)
     order by cont_id
      into :found_id, :stored_hash, :active;
    if (found_id is not null and stored_hash is not null
        and stored_hash = lower(:password_hash)) then
    begin
      if (active = 'N') then
        v_cont_id = -found_id;
      else
        v_cont_id = found_id;
    end
  end
  suspend;
end^

/* Stores a new password hash for the login name. change_flag '1' makes the
   user change the password at the next login (the password date is moved
   past the 30-day limit of the age check); any other value dates the
   password now. Only a 32-byte hash in hex is accepted, so a password can
   never be stored in clear. */
create procedure contact_update (
  login_name     varchar(64),
  password_hash  varchar(64),
  change_flag    varchar(8))
as
  declare variable found_id integer;
  declare variable pass_date timestamp;
begin
  if (password_hash is null or not (lower(password_hash) similar to '[0-9a-f]{64}')) then
    exception e_password_form;
  found_id = null;
  if (login_name is not null and login_name <> '') then
    select first 1 cont_id
      from contacts
     where cont_code <> '' and upper(cont_code) = upper(:login_name)
     order by cont_id
      into :found_id;
  if (found_id is null) then
    exception e_login_unknown;
  if (change_flag = '1') then
    pass_date = cast('now' as timestamp) - 31;
  else
    pass_date = 'now';
  update contacts
     set cont_hash = lower(:password_hash),
         cont_dpass = :pass_date
   where cont_id = :found_id;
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
begin
  v_rate = null;
  day_end = cast(extract(day from on_date) || '.' || extract(month from on_date) || '.' ||
                 extract(year from on_date) as timestamp) + 1;
  select first 1 q.rate
    from (select c.course_date as d, c.course_price / c.course_numb as rate
            from course c
           where c.curr_in = :curr_a and c.curr_out = :curr_b
             and c.course_numb <> 0 and c.course_price <> 0
          union all
          select c.course_date, c.course_numb / c.course_price
            from course c
           where c.curr_in = :curr_b and c.curr_out = :curr_a
             and c.course_numb <> 0 and c.course_price <> 0) q
   where q.d < :day_end
   order by q.d desc
    into :v_rate;
  if (v_rate is null) then
    select first 1 q.rate
      from (select c.course_date as d, c.course_price / c.course_numb as rate
              from course c
             where c.curr_in = :curr_a and c.curr_out = :curr_b
               and c.course_numb <> 0 and c.course_price <> 0
            union all
            select c.course_date, c.course_numb / c.course_price
              from course c
             where c.curr_in = :curr_b and c.curr_out = :curr_a
               and c.course_numb <> 0 and c.course_price <> 0) q
     where q.d >= :day_end
     order by q.d
      into :v_rate;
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
