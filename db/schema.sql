/* Tables, generators, keys and exceptions of the Tallybrook database.

   Run by tools/mkdb inside a dialect 1 connection with the UTF8 character
   set, right after CREATE DATABASE (default character set WIN1251).
   In dialect 1 a TIMESTAMP column is what the program calls a date: it holds
   a date and a time, and '31.12.2024'+1 adds one day.

   Types: ids and links INTEGER; amounts, prices, quantities and rates
   DOUBLE PRECISION; one-letter flags CHAR(1); names VARCHAR at least as long
   as the edit that types them; stored files BLOB SUB_TYPE 0.

   Foreign keys stand where a row must not be deleted while others use it
   (the program then reports "record in use"). There is none on blob_link
   (files hang on a number, not on a row), on the writers that deleting a
   contact hands over to the deleting user (contacts, moving, notes), nor on
   the history journal's contact. */

/* Generators: every key is drawn with gen_id(..., 1) just before its
   insert; gen_blid also numbers the attachment links. */
create generator gen_cont;
create generator gen_adtp;
create generator gen_sk;
create generator gen_sch;
create generator gen_cntr;
create generator gen_kl;
create generator gen_evtp;
create generator gen_tv;
create generator gen_curr;
create generator gen_blid;
create generator gen_mo;
create generator gen_note;
create generator gen_ev;
create generator gen_ques;
create generator gen_hist;

/* Raised by contact_update. */
create exception e_login_unknown 'Пользователь с таким именем не найден.';
create exception e_password_form 'Пароль передан не в виде хеша.';
/* Raised by the server's own checks of the logged-in user's rights. */
create exception e_no_right 'Нет права на это действие.';

/* ---------------------------------------------------------------- */
/* Named values: "meta_version", "LAST_BALANCE". */
create table constants (
  cons_sign   varchar(32) not null,
  cons_value  varchar(255),
  constraint pk_constants primary key (cons_sign)
);

/* ---------------------------------------------------------------- */
/* Reference books. */

/* People; they are also the users. cont_code is the login name,
   cont_dpass the moment of the last password change; the password's salt
   and hash are kept in passwords. */
create table contacts (
  cont_id         integer not null,
  cont_name       varchar(100),
  cont_nick       varchar(64),
  cont_org        varchar(64),
  cont_job        varchar(64),
  cont_assistant  varchar(64),
  cont_comment    varchar(4096),
  cont_bday       timestamp,
  cont_flag       char(1) default 'N' not null,
  cont_active     char(1) default 'Y' not null,
  cont_writer     integer,
  blob_link       integer,
  cont_code       varchar(32),
  cont_dpass      timestamp,
  constraint pk_contacts primary key (cont_id)
);

/* The salt and the Argon2id hash of a contact's password (lower-case hex,
   see seed.sql). Only the login procedures read and write this table: the
   program's role has no right on it. */
create table passwords (
  cont_id    integer not null,
  cont_salt  varchar(32),
  cont_hash  varchar(64),
  constraint pk_passwords primary key (cont_id),
  constraint fk_passwords_cont foreign key (cont_id) references contacts (cont_id) on delete cascade
);

/* The contact logged in on this attachment, written by contact_enter only. */
create global temporary table login_session (
  cont_id  integer not null
) on commit preserve rows;

/* Actions the logged-in contact was found to hold in this transaction
   (session_right), so that one user action is judged by the rights it
   started with. */
create global temporary table right_checks (
  ctrl_id  integer not null
) on commit delete rows;

/* Kinds of address; 1, 11 and 19 are read by number. */
create table addrtypes (
  adtp_id         integer not null,
  adtp_name       varchar(40),
  adtp_group      char(1),
  adtp_show       char(1) default 'Y',
  adtp_order      integer,
  adtp_flag       char(1) default 'U',
  adtp_csv        varchar(64),
  adtp_msoutlook  varchar(64),
  constraint pk_addrtypes primary key (adtp_id)
);

/* One value per contact and address type. */
create table addrbook (
  cont_id       integer not null,
  adtp_id       integer not null,
  addr_name     varchar(1024),
  addr_comment  varchar(1024),
  constraint pk_addrbook primary key (cont_id, adtp_id),
  constraint fk_addrbook_cont foreign key (cont_id) references contacts (cont_id),
  constraint fk_addrbook_adtp foreign key (adtp_id) references addrtypes (adtp_id)
);

/* Accounts: places that hold money; "S" rows are the counter-accounts. */
create table sklads (
  sklad_id       integer not null,
  sklad_name     varchar(64),
  sklad_comment  varchar(1000),
  sklad_addr     varchar(64),
  cont_id        integer not null,
  sklad_flag     char(1) default 'N' not null,
  sklad_active   char(1) default 'Y' not null,
  blob_link      integer,
  constraint pk_sklads primary key (sklad_id),
  constraint fk_sklads_cont foreign key (cont_id) references contacts (cont_id)
);

create table country (
  country_id      integer not null,
  country_name    varchar(32),
  country_pcode   varchar(32),
  country_active  char(1) default 'Y',
  constraint pk_country primary key (country_id)
);

create table currency (
  curr_id         integer not null,
  curr_name       varchar(40),
  curr_sign       varchar(7),
  curr_display    varchar(16),
  curr_precision  integer default 2,
  curr_flag       char(1) default 'N' not null,
  constraint pk_currency primary key (curr_id)
);

/* Exchange rates: course_price is the price of course_numb units of
   curr_in in curr_out on course_date. */
create table course (
  curr_in       integer not null,
  curr_out      integer not null,
  course_date   timestamp not null,
  course_numb   integer default 1,
  course_price  double precision,
  constraint pk_course primary key (curr_in, curr_out, course_date),
  constraint fk_course_in foreign key (curr_in) references currency (curr_id),
  constraint fk_course_out foreign key (curr_out) references currency (curr_id)
);
/* The newest quote up to a day is the first entry of this index from the
   day back; the oldest after it comes from the primary key. */
create descending index ix_course_back on course (curr_in, curr_out, course_date);

/* Classes of goods: klass_type 2 goods, 1 income kinds, 5 credit purposes,
   4 the currency-exchange item, 0 serves every kind of document. */
create table klasses (
  klass_id      integer not null,
  klass_type    integer not null,
  klass_name    varchar(80),
  klass_parent  integer default 0,
  klass_flag    char(1) default 'N' not null,
  klass_color   integer default 16777215,
  constraint pk_klasses primary key (klass_id)
);

create table evetypes (
  type_id    integer not null,
  type_name  varchar(40),
  type_flag  char(1) default 'N' not null,
  constraint pk_evetypes primary key (type_id)
);

/* Goods groups: a fixed set of letters, only the names change. */
create table groups (
  group_char  char(1) not null,
  group_name  varchar(80) default '',
  constraint pk_groups primary key (group_char)
);

/* Goods, income kinds and credit purposes (by the class's type).
   tovar_group holds the letters of every group the item belongs to. */
create table tovars (
  tovar_id      integer not null,
  klass_id      integer not null,
  tovar_name    varchar(80),
  tovar_price   double precision default 0,
  price_curr    integer,
  tovar_group   varchar(32) default '',
  tovar_active  char(1) default 'Y' not null,
  tovar_flag    char(1) default 'N' not null,
  constraint pk_tovars primary key (tovar_id),
  constraint fk_tovars_klass foreign key (klass_id) references klasses (klass_id),
  constraint fk_tovars_curr foreign key (price_curr) references currency (curr_id)
);

/* Stored files: blob_type 0 attachment, 1 picture of the owner, 2 logo. */
create table blobs (
  blob_id      integer not null,
  blob_link    integer,
  blob_type    integer default 0 not null,
  blob_file    varchar(255),
  blob_name    varchar(1024),
  blob_data    blob sub_type 0,
  data_insert  timestamp,
  constraint pk_blobs primary key (blob_id)
);
create index ix_blobs_link on blobs (blob_link);

/* ---------------------------------------------------------------- */
/* Rights. */

/* The numbered actions; the program never writes this table. ctrl_group
   holds the letters of the groups the scheme editor files it under. */
create table controls (
  ctrl_id     integer not null,
  ctrl_name   varchar(128),
  ctrl_group  varchar(16),
  ctrl_order  integer,
  constraint pk_controls primary key (ctrl_id)
);

create table schemes (
  sch_id    integer not null,
  sch_name  varchar(80),
  constraint pk_schemes primary key (sch_id)
);

/* The flag of an action in a scheme: "2" allows it. */
create table detailschema (
  sch_id    integer not null,
  ctrl_id   integer not null,
  dsh_flag  char(1) default '0',
  constraint pk_detailschema primary key (sch_id, ctrl_id),
  constraint fk_detailschema_sch foreign key (sch_id) references schemes (sch_id),
  constraint fk_detailschema_ctrl foreign key (ctrl_id) references controls (ctrl_id)
);

/* A scheme given to a contact until righ_until. */
create table rights (
  sch_id      integer not null,
  cont_id     integer not null,
  righ_until  timestamp,
  constraint pk_rights primary key (sch_id, cont_id),
  constraint fk_rights_sch foreign key (sch_id) references schemes (sch_id),
  constraint fk_rights_cont foreign key (cont_id) references contacts (cont_id)
);

/* ---------------------------------------------------------------- */
/* Documents. */

/* Money documents, told apart by moving_type: 1 income, 2 expense,
   3 transfer, 4 exchange leg, 5 credit (moving_iw 0) or scheduled payment
   (moving_iw = the credit), 20 initial balance. moving_sopl is the amount
   everything lists and sums; it never turns null. */
create table moving (
  moving_id        integer not null,
  moving_type      integer not null,
  moving_num       integer,
  moving_date      timestamp,
  moving_dopl      double precision default 0,
  moving_odate     timestamp,
  cont_out         integer,
  sklad_out        integer,
  cont_in          integer,
  sklad_in         integer,
  curr_id          integer,
  moving_sum       double precision default 0,
  moving_discount  double precision default 0,
  moving_sopl      computed by (coalesce(moving_sum, 0) - coalesce(moving_discount, 0)),
  moving_comment   varchar(1024),
  moving_docum     varchar(255),
  moving_iw        integer default 0 not null,
  moving_fix       char(1) default 'Y',
  moving_flag      char(1) default 'N',
  moving_state     char(1) default 'N',
  cont_writer      integer,
  data_change      timestamp,
  blob_link        integer,
  constraint pk_moving primary key (moving_id),
  constraint fk_moving_cont_out foreign key (cont_out) references contacts (cont_id),
  constraint fk_moving_sklad_out foreign key (sklad_out) references sklads (sklad_id),
  constraint fk_moving_cont_in foreign key (cont_in) references contacts (cont_id),
  constraint fk_moving_sklad_in foreign key (sklad_in) references sklads (sklad_id),
  constraint fk_moving_curr foreign key (curr_id) references currency (curr_id)
);
create index ix_moving_type_date on moving (moving_type, moving_date);
create index ix_moving_date on moving (moving_date);
create index ix_moving_iw on moving (moving_iw);
create index ix_moving_writer on moving (cont_writer);

/* Goods lines of a document. */
create table detailmoving (
  moving_id     integer not null,
  tovar_id      integer not null,
  detail_total  double precision,
  detail_price  double precision,
  detail_sum    double precision,
  constraint pk_detailmoving primary key (moving_id, tovar_id),
  constraint fk_detailmoving_moving foreign key (moving_id) references moving (moving_id),
  constraint fk_detailmoving_tovar foreign key (tovar_id) references tovars (tovar_id)
);

/* Notes (note_type 1) and collections (2). */
create table notes (
  note_id       integer not null,
  note_type     integer not null,
  note_num      integer,
  note_date     timestamp,
  note_change   timestamp,
  note_comment  varchar(1024),
  note_text     varchar(4096),
  note_attr     char(1) default 'W',
  note_flag     char(1) default 'N',
  cont_writer   integer,
  blob_link     integer,
  constraint pk_notes primary key (note_id)
);
create index ix_notes_type_date on notes (note_type, note_date);
create index ix_notes_writer on notes (cont_writer);

/* Events. The writer is not handed over when a contact is deleted, so a
   contact who wrote events stays in use. */
create table events (
  event_id           integer not null,
  event_type         integer,
  event_num          integer,
  event_date         timestamp,
  event_place        varchar(80),
  event_comment      varchar(4096),
  event_flag         char(1) default 'N',
  event_fix          char(1) default 'N',
  event_level        integer default 0,
  event_quality      integer default 0,
  event_interest     integer default 0,
  event_commitment   integer default 0,
  event_interaction  integer default 0,
  data_insert        timestamp,
  data_change        timestamp,
  cont_writer        integer,
  blob_link          integer,
  constraint pk_events primary key (event_id),
  constraint fk_events_type foreign key (event_type) references evetypes (type_id),
  constraint fk_events_writer foreign key (cont_writer) references contacts (cont_id)
);
create index ix_events_date on events (event_date);

create table members (
  event_id   integer not null,
  cont_id    integer not null,
  memb_flag  char(1) default 'N',
  constraint pk_members primary key (event_id, cont_id),
  constraint fk_members_event foreign key (event_id) references events (event_id),
  constraint fk_members_cont foreign key (cont_id) references contacts (cont_id)
);

create table questions (
  que_id      integer not null,
  event_id    integer not null,
  que_name    varchar(4096),
  que_answer  varchar(4096),
  que_flag    char(1) default 'N',
  constraint pk_questions primary key (que_id),
  constraint fk_questions_event foreign key (event_id) references events (event_id)
);

/* ---------------------------------------------------------------- */
/* History journal: history_id and history_date are filled by the
   database (the program sends null). */
create table history (
  history_id       integer not null,
  history_date     timestamp,
  history_pc       varchar(255),
  cont_id          integer,
  history_code     integer,
  history_comment  varchar(1024),
  constraint pk_history primary key (history_id)
);
create index ix_history_date on history (history_date);
