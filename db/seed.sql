/* Seed rows of a fresh Tallybrook database. Run by tools/mkdb last.

   The administrator
     login name      admin
     first password  admin
   The password date lies far back, so the program asks for a new password
   right after the first login (the 30-day age check). The seeded scheme
   "Администратор" therefore allows every action except 1: action 1 exempts
   a user from the age check; an administrator may grant it to the scheme
   once the first password is changed.

   Password hashes (passwords.cont_salt, passwords.cont_hash):
     libsodium crypto_pwhash, algorithm crypto_pwhash_ALG_ARGON2ID13,
     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
     a 16-byte random salt and a 32-byte hash of the password's UTF-8 bytes,
     both kept as lower-case hex text (32 and 64 characters).
   The program reads the salt through contact_salt (procedures.sql),
   derives the hash and passes it to contact_enter and contact_update as a
   bound parameter; the password itself never reaches the database. Every
   password change brings a new random salt of the program's. tools/mkdb
   gives the administrator a fresh salt and hash of "admin" after these
   rows, so no two databases share them; the pair below only stands until
   then. */

/* ---------------------------------------------------------------- */
/* Metadata version and the date of the last balance. */
insert into constants (cons_sign, cons_value) values ('meta_version', '1.17');
insert into constants (cons_sign, cons_value) values ('LAST_BALANCE', '01.01.2000');

/* ---------------------------------------------------------------- */
/* Currencies: the base currency (curr_flag 'Y'), the currencies of the
   central bank's daily feed, and one system row (never listed) that prices
   the income kinds, the credit purposes and the exchange item. */
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (1, 'Российский рубль', 'RUB', 'руб.', 2, 'Y');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (2, 'Доллар США', 'USD', '$', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (3, 'Евро', 'EUR', '€', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (4, 'Австралийский доллар', 'AUD', 'AUD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (5, 'Азербайджанский манат', 'AZN', 'AZN', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (6, 'Фунт стерлингов', 'GBP', 'GBP', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (7, 'Армянский драм', 'AMD', 'AMD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (8, 'Белорусский рубль', 'BYN', 'BYN', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (9, 'Болгарский лев', 'BGN', 'BGN', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (10, 'Бразильский реал', 'BRL', 'BRL', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (11, 'Венгерский форинт', 'HUF', 'HUF', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (12, 'Вьетнамский донг', 'VND', 'VND', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (13, 'Гонконгский доллар', 'HKD', 'HKD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (14, 'Грузинский лари', 'GEL', 'GEL', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (15, 'Датская крона', 'DKK', 'DKK', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (16, 'Дирхам ОАЭ', 'AED', 'AED', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (17, 'Египетский фунт', 'EGP', 'EGP', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (18, 'Индийская рупия', 'INR', 'INR', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (19, 'Индонезийская рупия', 'IDR', 'IDR', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (20, 'Казахстанский тенге', 'KZT', 'KZT', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (21, 'Канадский доллар', 'CAD', 'CAD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (22, 'Катарский риал', 'QAR', 'QAR', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (23, 'Киргизский сом', 'KGS', 'KGS', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (24, 'Китайский юань', 'CNY', 'CNY', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (25, 'Молдавский лей', 'MDL', 'MDL', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (26, 'Новозеландский доллар', 'NZD', 'NZD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (27, 'Новый туркменский манат', 'TMT', 'TMT', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (28, 'Норвежская крона', 'NOK', 'NOK', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (29, 'Польский злотый', 'PLN', 'PLN', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (30, 'Румынский лей', 'RON', 'RON', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (31, 'СДР', 'XDR', 'XDR', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (32, 'Сербский динар', 'RSD', 'RSD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (33, 'Сингапурский доллар', 'SGD', 'SGD', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (34, 'Таджикский сомони', 'TJS', 'TJS', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (35, 'Таиландский бат', 'THB', 'THB', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (36, 'Турецкая лира', 'TRY', 'TRY', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (37, 'Узбекский сум', 'UZS', 'UZS', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (38, 'Украинская гривна', 'UAH', 'UAH', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (39, 'Чешская крона', 'CZK', 'CZK', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (40, 'Шведская крона', 'SEK', 'SEK', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (41, 'Швейцарский франк', 'CHF', 'CHF', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (42, 'Южноафриканский рэнд', 'ZAR', 'ZAR', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (43, 'Вон Республики Корея', 'KRW', 'KRW', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (44, 'Японская иена', 'JPY', 'JPY', 2, 'N');
insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values (45, 'Без валюты', '', '', 2, 'S');
set generator gen_curr to 45;

/* ---------------------------------------------------------------- */
/* Contacts: the administrator and the system contact that owns the
   counter-accounts (initial balances come from it; the document pages fall
   back to its accounts for a party without accounts of its own). */
insert into contacts (cont_id, cont_name, cont_nick, cont_org, cont_job, cont_assistant, cont_comment,
    cont_bday, cont_flag, cont_active, cont_writer, blob_link, cont_code, cont_dpass)
  values (1, 'Администратор', 'Администратор', '', '', '', '', '01.01.1900', 'N', 'Y', 1, null,
    'admin', '01.01.2000');
insert into passwords (cont_id, cont_salt, cont_hash)
  values (1, '96147c7e8a7dd5d02260c0fe5811bbf2',
    '2ba1e212736bbfc21368a65025e20bbdfdf0f7aa8e7c51c68dcfe1fa0d25e1c2');
insert into contacts (cont_id, cont_name, cont_nick, cont_org, cont_job, cont_assistant, cont_comment,
    cont_bday, cont_flag, cont_active, cont_writer, blob_link)
  values (2, 'Внешние расчеты', 'Внешние расчеты', '', '', '', '', '01.01.1900', 'S', 'Y', 1, null);
set generator gen_cont to 2;

/* System counter-accounts. */
insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active, blob_link) values (1, 'Наличные', '', '', 2, 'S', 'Y', null);
insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active, blob_link) values (2, 'Безналичный расчет', '', '', 2, 'S', 'Y', null);
set generator gen_sk to 2;

/* ---------------------------------------------------------------- */
/* Address types. The contacts list reads 1 (work telephone), 11 (mobile
   telephone) and 19 (the main e-mail address) by number. adtp_csv is the
   column header the text-file import maps to the type (the type's own
   name); adtp_msoutlook the mail client's contact property. adtp_order puts
   the common types first: the contact card fills its slots in that order
   (four telephones, two e-mail addresses, one address, eight documents). */
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (1, 'Рабочий телефон', 'P', 'Y', 30, 'S', 'Рабочий телефон', 'BusinessTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (2, 'Рабочий телефон 2', 'P', 'N', 50, 'S', 'Рабочий телефон 2', 'Business2TelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (3, 'Рабочий факс', 'P', 'N', 40, 'S', 'Рабочий факс', 'BusinessFaxNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (4, 'Телефон организации', 'P', 'N', 60, 'S', 'Телефон организации', 'CompanyMainTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (5, 'Домашний телефон', 'P', 'Y', 20, 'S', 'Домашний телефон', 'HomeTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (6, 'Домашний телефон 2', 'P', 'N', 70, 'S', 'Домашний телефон 2', 'Home2TelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (7, 'Домашний факс', 'P', 'N', 80, 'S', 'Домашний факс', 'HomeFaxNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (8, 'Основной телефон', 'P', 'N', 90, 'S', 'Основной телефон', 'PrimaryTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (9, 'Другой телефон', 'P', 'N', 100, 'S', 'Другой телефон', 'OtherTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (10, 'Другой факс', 'P', 'N', 110, 'S', 'Другой факс', 'OtherFaxNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (11, 'Мобильный телефон', 'P', 'Y', 10, 'S', 'Мобильный телефон', 'MobileTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (12, 'Пейджер', 'P', 'N', 120, 'S', 'Пейджер', 'PagerNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (13, 'Автомобильный телефон', 'P', 'N', 130, 'S', 'Автомобильный телефон', 'CarTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (14, 'Телефон помощника', 'P', 'N', 140, 'S', 'Телефон помощника', 'AssistantTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (15, 'Телефон обратного вызова', 'P', 'N', 150, 'S', 'Телефон обратного вызова', 'CallbackTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (16, 'Радиотелефон', 'P', 'N', 160, 'S', 'Радиотелефон', 'RadioTelephoneNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (17, 'Телефон ISDN', 'P', 'N', 170, 'S', 'Телефон ISDN', 'ISDNNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (18, 'Телекс', 'P', 'N', 180, 'S', 'Телекс', 'TelexNumber');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (19, 'Электронная почта', 'M', 'Y', 200, 'S', 'Электронная почта', 'Email1Address');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (20, 'Электронная почта 2', 'M', 'N', 210, 'S', 'Электронная почта 2', 'Email2Address');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (21, 'Электронная почта 3', 'M', 'N', 220, 'S', 'Электронная почта 3', 'Email3Address');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (22, 'Веб-страница', 'M', 'N', 230, 'S', 'Веб-страница', 'WebPage');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (23, 'Личная веб-страница', 'M', 'N', 240, 'S', 'Личная веб-страница', 'PersonalHomePage');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (24, 'Рабочий адрес', 'A', 'Y', 310, 'S', 'Рабочий адрес', 'BusinessAddress');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (25, 'Домашний адрес', 'A', 'Y', 300, 'S', 'Домашний адрес', 'HomeAddress');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (26, 'Другой адрес', 'A', 'N', 320, 'S', 'Другой адрес', 'OtherAddress');
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (27, 'Паспорт', 'D', 'N', 400, 'S', 'Паспорт', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (28, 'Заграничный паспорт', 'D', 'N', 410, 'S', 'Заграничный паспорт', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (29, 'ИНН', 'D', 'N', 420, 'S', 'ИНН', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (30, 'СНИЛС', 'D', 'N', 430, 'S', 'СНИЛС', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (31, 'Водительское удостоверение', 'D', 'N', 440, 'S', 'Водительское удостоверение', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (32, 'Полис ОМС', 'D', 'N', 450, 'S', 'Полис ОМС', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (33, 'Свидетельство о рождении', 'D', 'N', 460, 'S', 'Свидетельство о рождении', null);
insert into addrtypes (adtp_id, adtp_name, adtp_group, adtp_show, adtp_order, adtp_flag, adtp_csv, adtp_msoutlook) values (34, 'Военный билет', 'D', 'N', 470, 'S', 'Военный билет', null);
set generator gen_adtp to 34;

/* ---------------------------------------------------------------- */
/* Countries with their telephone codes. */
insert into country (country_id, country_name, country_pcode, country_active) values (1, 'Россия', '7', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (2, 'Украина', '380', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (3, 'Беларусь', '375', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (4, 'Казахстан', '7', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (5, 'Армения', '374', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (6, 'Азербайджан', '994', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (7, 'Грузия', '995', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (8, 'Молдова', '373', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (9, 'Узбекистан', '998', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (10, 'Киргизия', '996', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (11, 'Таджикистан', '992', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (12, 'Туркменистан', '993', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (13, 'Латвия', '371', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (14, 'Литва', '370', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (15, 'Эстония', '372', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (16, 'Финляндия', '358', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (17, 'Польша', '48', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (18, 'Чехия', '420', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (19, 'Германия', '49', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (20, 'Франция', '33', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (21, 'Италия', '39', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (22, 'Испания', '34', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (23, 'Великобритания', '44', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (24, 'Израиль', '972', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (25, 'Турция', '90', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (26, 'Китай', '86', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (27, 'Япония', '81', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (28, 'США', '1', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (29, 'Канада', '1', 'Y');
insert into country (country_id, country_name, country_pcode, country_active) values (30, 'Австралия', '61', 'Y');
set generator gen_cntr to 30;

/* ---------------------------------------------------------------- */
/* Goods classes of the special kinds with their system rows: 1 income
   kinds, 4 the currency-exchange item, 5 credit purposes. Classes of goods
   (type 2) are the user's. */
insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag, klass_color) values (1, 1, 'Виды прихода', 0, 'S', 16777215);
insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag, klass_color) values (2, 4, 'Обмен валюты', 0, 'S', 16777215);
insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag, klass_color) values (3, 5, 'Цели кредита', 0, 'S', 16777215);
set generator gen_kl to 3;

/* The exchange item: the goods line of every currency exchange keeps the rate on it. */
insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag) values (1, 2, 'Обмен валюты', 0, 45, '', 'Y', 'S');
set generator gen_tv to 1;

/* ---------------------------------------------------------------- */
/* Goods groups: the fixed letters; the user names the groups he uses
   (a group without a name is not offered in the filters). */
insert into groups (group_char, group_name) values ('A', '');
insert into groups (group_char, group_name) values ('B', '');
insert into groups (group_char, group_name) values ('C', '');
insert into groups (group_char, group_name) values ('D', '');
insert into groups (group_char, group_name) values ('E', '');
insert into groups (group_char, group_name) values ('F', '');
insert into groups (group_char, group_name) values ('G', '');
insert into groups (group_char, group_name) values ('H', '');
insert into groups (group_char, group_name) values ('I', '');
insert into groups (group_char, group_name) values ('J', '');
insert into groups (group_char, group_name) values ('K', '');
insert into groups (group_char, group_name) values ('L', '');
insert into groups (group_char, group_name) values ('M', '');
insert into groups (group_char, group_name) values ('N', '');
insert into groups (group_char, group_name) values ('O', '');
insert into groups (group_char, group_name) values ('P', '');
insert into groups (group_char, group_name) values ('Q', '');
insert into groups (group_char, group_name) values ('R', '');
insert into groups (group_char, group_name) values ('S', '');
insert into groups (group_char, group_name) values ('T', '');
insert into groups (group_char, group_name) values ('U', '');
insert into groups (group_char, group_name) values ('V', '');
insert into groups (group_char, group_name) values ('W', '');
insert into groups (group_char, group_name) values ('X', '');
insert into groups (group_char, group_name) values ('Y', '');
insert into groups (group_char, group_name) values ('Z', '');

/* ---------------------------------------------------------------- */
/* Event types. */
insert into evetypes (type_id, type_name, type_flag) values (1, 'Встреча', 'N');
insert into evetypes (type_id, type_name, type_flag) values (2, 'Телефонный звонок', 'N');
insert into evetypes (type_id, type_name, type_flag) values (3, 'Переговоры', 'N');
insert into evetypes (type_id, type_name, type_flag) values (4, 'Письмо', 'N');
insert into evetypes (type_id, type_name, type_flag) values (5, 'День рождения', 'N');
insert into evetypes (type_id, type_name, type_flag) values (6, 'Праздник', 'N');
insert into evetypes (type_id, type_name, type_flag) values (7, 'Поездка', 'N');
insert into evetypes (type_id, type_name, type_flag) values (8, 'Прочее', 'N');
set generator gen_evtp to 8;

/* ---------------------------------------------------------------- */
/* The numbered actions. ctrl_group letters: B reference books,
   A administration, R initial balances, U money movement, C currency
   exchange and credits, N collections, notes and events, O reports. */
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1, 'Администратор', 'A', 10);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2, 'Редактирование справочника контактов', 'B', 20);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (3, 'Редактирование справочника валют', 'B', 30);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (4, 'Редактирование справочника стран', 'B', 40);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (5, 'Редактирование справочника счетов', 'B', 50);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (6, 'Редактирование справочника курсов валют', 'B', 60);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (7, 'Редактирование справочника типов адресов', 'B', 70);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (8, 'Редактирование справочника типов событий', 'B', 80);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (9, 'Редактирование справочника классов', 'B', 90);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (10, 'Редактирование справочника групп товаров', 'B', 100);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (11, 'Редактирование справочника товаров', 'B', 110);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (12, 'Редактирование справочника видов прихода', 'B', 120);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (13, 'Редактирование справочника целей кредита', 'B', 130);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (96, 'Просмотр журнала', 'A', 140);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (97, 'Изменение логотипа печатных форм', 'A', 150);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (98, 'Резервное копирование базы данных', 'A', 160);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (99, 'Очистка базы данных', 'A', 170);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (100, 'Изменение своего пароля', 'A', 180);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (101, 'Изменение паролей других контактов', 'A', 190);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (102, 'Импорт контактов', 'AB', 200);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (103, 'Редактирование справочника схем', 'A', 210);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (104, 'Назначение действий для схемы', 'A', 220);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (105, 'Назначение схем контактам', 'A', 230);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1000, 'Просмотр заметок', 'N', 240);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1001, 'Редактирование заметок', 'N', 250);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1002, 'Редактирование заметок других пользователей', 'N', 260);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1003, 'Просмотр заметок и коллекций других пользователей', 'N', 270);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1004, 'Просмотр коллекций', 'N', 280);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1005, 'Редактирование коллекций', 'N', 290);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1006, 'Редактирование коллекций других пользователей', 'N', 300);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1008, 'Просмотр расхода', 'U', 310);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1009, 'Редактирование расхода', 'U', 320);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1010, 'Редактирование расхода других пользователей', 'U', 330);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1011, 'Просмотр расхода других пользователей', 'U', 340);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1012, 'Изменение источника расхода', 'U', 350);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1013, 'Просмотр прихода', 'U', 360);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1014, 'Редактирование прихода', 'U', 370);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1015, 'Редактирование прихода других пользователей', 'U', 380);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1016, 'Просмотр прихода других пользователей', 'U', 390);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1017, 'Изменение получателя прихода', 'U', 400);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1018, 'Просмотр перемещений', 'U', 410);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1019, 'Редактирование перемещений', 'U', 420);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1020, 'Редактирование перемещений других пользователей', 'U', 430);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1021, 'Просмотр перемещений других пользователей', 'U', 440);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1022, 'Изменение источника перемещения', 'U', 450);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1023, 'Просмотр обмена валют', 'C', 460);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1024, 'Редактирование обмена валют', 'C', 470);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1025, 'Редактирование обмена валют других пользователей', 'C', 480);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1026, 'Просмотр обмена валют других пользователей', 'C', 490);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1027, 'Изменение источника обмена валют', 'C', 500);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1028, 'Изменение получателя обмена валют', 'C', 510);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1029, 'Просмотр кредитов', 'C', 520);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1030, 'Редактирование кредитов', 'C', 530);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1031, 'Редактирование кредитов других пользователей', 'C', 540);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1032, 'Просмотр кредитов других пользователей', 'C', 550);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1033, 'Изменение кредитора и плательщика по кредиту', 'C', 560);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1034, 'Изменение получателя кредита и выплаты', 'C', 570);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1035, 'Просмотр событий', 'N', 580);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1036, 'Редактирование событий', 'N', 590);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1037, 'Редактирование событий других пользователей', 'N', 600);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1038, 'Просмотр событий других пользователей', 'N', 610);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1040, 'Просмотр начальных остатков', 'R', 620);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1041, 'Редактирование начальных остатков', 'R', 630);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1042, 'Редактирование начальных остатков других пользователей', 'R', 640);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1043, 'Просмотр начальных остатков других пользователей', 'R', 650);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (1044, 'Изменение получателя начального остатка', 'R', 660);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2000, 'Отчет: остатки на дату', 'O', 670);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2001, 'Отчет: расход за период', 'O', 680);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2002, 'Отчет: покупки за период по товарам', 'O', 690);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2003, 'Отчет: покупки за период по классам', 'O', 700);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2004, 'Отчет: долги по кредитам', 'O', 710);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2005, 'Отчет: динамика курса валюты', 'O', 720);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2006, 'Отчет: приход и расход по месяцам', 'O', 730);
insert into controls (ctrl_id, ctrl_name, ctrl_group, ctrl_order) values (2007, 'Изменение даты последнего баланса', 'A', 740);

/* ---------------------------------------------------------------- */
/* The administrator's scheme: every action but 1 (see the top), given to
   the administrator without end. */
insert into schemes (sch_id, sch_name) values (1, 'Администратор');
set generator gen_sch to 1;
insert into detailschema (sch_id, ctrl_id, dsh_flag)
  select 1, ctrl_id, case when ctrl_id = 1 then '0' else '2' end from controls;
insert into rights (sch_id, cont_id, righ_until) values (1, 1, '01.01.3000');

commit;
