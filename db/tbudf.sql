/* Declarations of the server functions of libtbudf.so (module 'tbudf').
   Text arguments and results are WIN1251, the database's character set;
   results allocated by the library with ib_util_malloc are FREE_IT.
   The numbers are the functions' ordinals in the library's export table
   (ELF binds by name; the ordinals are kept here for reference). */

/* 1 */
declare external function gen_ean13
  integer, integer
  returns cstring(14) character set win1251 free_it
  entry_point 'gen_ean13' module_name 'tbudf';

/* 2 */
declare external function check_ean13
  cstring(1024) character set win1251
  returns integer by value
  entry_point 'check_ean13' module_name 'tbudf';

/* 3 */
declare external function crc_ean13
  cstring(1024) character set win1251
  returns integer by value
  entry_point 'crc_ean13' module_name 'tbudf';

/* 4 */
declare external function int_found
  cstring(1024) character set win1251, integer
  returns integer by value
  entry_point 'int_found' module_name 'tbudf';

/* 5 */
declare external function ibpassword
  cstring(1024) character set win1251
  returns cstring(33) character set win1251 free_it
  entry_point 'ibpassword' module_name 'tbudf';

/* 6 */
declare external function word_substr
  cstring(1024) character set win1251, integer, integer
  returns cstring(1024) character set win1251 free_it
  entry_point 'word_substr' module_name 'tbudf';

/* 7 */
declare external function word_item
  cstring(1024) character set win1251, cstring(1024) character set win1251, integer
  returns cstring(1024) character set win1251 free_it
  entry_point 'word_item' module_name 'tbudf';

/* 8 */
declare external function word_count
  cstring(1024) character set win1251, cstring(1024) character set win1251
  returns integer by value
  entry_point 'word_count' module_name 'tbudf';

/* 9 */
declare external function str_pos
  cstring(1024) character set win1251, cstring(1024) character set win1251, integer
  returns integer by value
  entry_point 'str_pos' module_name 'tbudf';

/* 10 */
declare external function word_lrtrim
  cstring(1024) character set win1251
  returns cstring(1024) character set win1251 free_it
  entry_point 'word_lrtrim' module_name 'tbudf';

/* 11 */
declare external function calc_hour
  timestamp
  returns integer by value
  entry_point 'calc_hour' module_name 'tbudf';

/* 12 */
declare external function calc_day_week
  timestamp
  returns integer by value
  entry_point 'calc_day_week' module_name 'tbudf';

/* 13 */
declare external function calc_week_iso
  timestamp
  returns cstring(9) character set win1251 free_it
  entry_point 'calc_week_iso' module_name 'tbudf';

/* 14 */
declare external function calc_week_year
  timestamp
  returns integer by value
  entry_point 'calc_week_year' module_name 'tbudf';

/* 15 */
declare external function calc_week_month
  timestamp
  returns integer by value
  entry_point 'calc_week_month' module_name 'tbudf';

/* 16 */
declare external function calc_month
  timestamp
  returns integer by value
  entry_point 'calc_month' module_name 'tbudf';

/* 17 */
declare external function calc_year
  timestamp
  returns integer by value
  entry_point 'calc_year' module_name 'tbudf';

/* 18 */
declare external function decode_date
  timestamp, integer
  returns integer by value
  entry_point 'decode_date' module_name 'tbudf';

/* 19 */
declare external function calc_bank_day_c
  timestamp, timestamp
  returns integer by value
  entry_point 'calc_bank_day_c' module_name 'tbudf';

/* 20 */
declare external function calc_date_opl_c
  timestamp, integer
  returns timestamp free_it
  entry_point 'calc_date_opl_c' module_name 'tbudf';

/* 21 */
declare external function forpricends
  double precision, double precision, integer
  returns double precision by value
  entry_point 'forpricends' module_name 'tbudf';

/* 22 */
declare external function rounddouble
  double precision, integer
  returns double precision by value
  entry_point 'rounddouble' module_name 'tbudf';

/* 23 */
declare external function roundprice
  double precision
  returns double precision by value
  entry_point 'roundprice' module_name 'tbudf';

/* 24 */
declare external function calc_abs
  double precision
  returns double precision by value
  entry_point 'calc_abs' module_name 'tbudf';

/* 25 */
declare external function truncate
  double precision
  returns integer by value
  entry_point 'truncate' module_name 'tbudf';
