#include "tests/db/sample_rows.h"

namespace tbtest {

void add_sample_rows(schema_database& db) {
    const char* rows[] = {
        "insert into contacts (cont_id, cont_name, cont_nick, cont_org, cont_job, cont_assistant,"
        " cont_comment, cont_bday, cont_flag, cont_active, cont_writer, blob_link, cont_code)"
        " values (10, 'Иванов Иван Петрович', 'Иванов', 'ООО \"Ромашка\"', 'Инженер', '', 'Сосед',"
        " '12.04.1970', 'P', 'Y', 1, 501, 'ivanov')",
        "insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, cont_writer)"
        " values (11, 'Магазин у дома', '', 'N', 'Y', 1)",
        "insert into addrbook (cont_id, adtp_id, addr_name, addr_comment) values (10, 19, 'ivanov@example.org', '')",
        "insert into addrbook (cont_id, adtp_id, addr_name, addr_comment) values (10, 11, '+7 (900) 123-45-67', '')",
        "insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active)"
        " values (10, 'Кошелек', '', '', 1, 'N', 'Y')",
        "insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active)"
        " values (11, 'Карта', '', '', 1, 'P', 'Y')",
        "insert into sklads (sklad_id, sklad_name, sklad_comment, sklad_addr, cont_id, sklad_flag, sklad_active)"
        " values (12, 'Касса', '', '', 11, 'N', 'Y')",
        "insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag, klass_color)"
        " values (10, 2, 'Продукты', 0, 'N', 65280)",
        "insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag)"
        " values (10, 10, 'Хлеб', 50, 1, 'A', 'Y', 'N')",
        "insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag)"
        " values (11, 10, 'Молоко', 50, 1, 'AB', 'N', 'N')",
        "insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag)"
        " values (12, 1, 'Зарплата', 1, 45, '', 'Y', 'N')",
        "insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, tovar_flag)"
        " values (13, 3, 'Ремонт', 1, 45, '', 'Y', 'N')",
        "insert into course (curr_in, curr_out, course_date, course_numb, course_price) values (2, 1, '30.12.2024 12:00:00', 1, 100.5)",
        "insert into course (curr_in, curr_out, course_date, course_numb, course_price) values (3, 1, '30.12.2024 12:00:00', 1, 110)",
        // documents
        "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_dopl, moving_odate, cont_out,"
        " sklad_out, cont_in, sklad_in, curr_id, moving_sum, moving_discount, moving_comment, moving_docum,"
        " moving_iw, moving_fix, moving_flag, moving_state, cont_writer, blob_link)"
        " values (100, 2, 1, '31.12.2024 10:00:00', 0, '31.12.2024 10:00:00', 1, 10, 11, 12, 1, 150, 0,"
        " 'Продукты', '', 0, 'Y', 'N', 'Y', 1, 500)",
        "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (100, 10, 2, 50, 100)",
        "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (100, 11, 1, 50, 50)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_dopl, moving_odate, cont_out,"
        " sklad_out, cont_in, sklad_in, curr_id, moving_sum, moving_discount, moving_comment, moving_docum,"
        " moving_fix, moving_flag, cont_writer)"
        " values (101, 1, 1, '31.12.2024 11:00:00', 0, '31.12.2024 11:00:00', 11, 12, 1, 10, 1, 1000, 0,"
        " '', '', 'Y', 'N', 1)",
        "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (101, 12, 0, 0, 0)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_dopl, moving_odate, cont_out,"
        " sklad_out, cont_in, sklad_in, curr_id, moving_sum, moving_discount, moving_comment, moving_docum,"
        " moving_iw, moving_fix, moving_flag, moving_state, cont_writer)"
        " values (102, 3, 1, '31.12.2024 12:00:00', 0, '31.12.2024 12:00:00', 1, 10, 1, 11, 1, 500, 0,"
        " '', '', 0, 'Y', 'N', 'Y', 1)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in,"
        " sklad_in, curr_id, moving_sum, moving_comment, moving_docum, moving_fix, moving_flag, cont_writer)"
        " values (103, 4, 1, '31.12.2024 13:00:00', 1, 10, 11, 12, 1, 1005, 'Обмен', '', 'Y', 'N', 1)",
        "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (103, 1, 0, 100.5, 0)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in,"
        " sklad_in, curr_id, moving_sum, moving_comment, moving_docum, moving_iw, moving_fix, moving_flag, cont_writer)"
        " values (104, 4, 1, '31.12.2024 13:00:00', 11, 12, 1, 11, 2, 10, 'Обмен', '', 103, 'Y', 'N', 1)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_dopl, moving_odate, cont_out,"
        " sklad_out, cont_in, sklad_in, curr_id, moving_sum, moving_discount, moving_comment, moving_docum,"
        " moving_fix, moving_flag, moving_state, cont_writer)"
        " values (105, 5, 1, '01.12.2024 09:00:00', 0, '01.06.2025 09:00:00', 11, 12, 1, 10, 1, 20000, 0,"
        " '', '', 'Y', 'N', 'N', 1)",
        "insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (105, 13, 0, 0, 0)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_dopl, moving_odate, cont_out,"
        " sklad_out, cont_in, sklad_in, curr_id, moving_sum, moving_discount, moving_comment, moving_docum,"
        " moving_iw, moving_fix, moving_flag, moving_state, cont_writer)"
        " values (106, 5, 1, '01.06.2025 09:00:00', 0, '01.06.2025 09:00:00', 1, 10, 11, 12, 1, 20000, 0,"
        " '', '', 105, 'N', 'Y', 'N', 1)",
        "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_dopl, moving_odate, cont_out,"
        " sklad_out, cont_in, sklad_in, curr_id, moving_sum, moving_discount, moving_comment, moving_docum,"
        " moving_iw, moving_fix, moving_flag, moving_state, cont_writer)"
        " values (107, 20, 1, '01.12.2024', 0, null, 2, 1, 1, 10, 1, 300, 0, '', '', 0, 'Y', 'N', 'Y', 1)",
        "set generator gen_mo to 107",
        // files
        "insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name, blob_data)"
        " values (gen_id(gen_blid, 1), 500, 0, 'чек.txt', 'Чек', 'text')",
        "insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name, blob_data)"
        " values (gen_id(gen_blid, 1), 501, 1, 'photo.jpg', 'Фотография', 'jpeg')",
        "set generator gen_blid to 501",
        // notes, events, history
        "insert into notes (note_id, note_type, note_num, note_comment, note_text, note_attr, note_flag, cont_writer)"
        " values (1, 1, 1, 'Тема', 'Текст заметки', 'R', 'N', 1)",
        "insert into notes (note_id, note_type, note_num, note_comment, note_text, note_attr, note_flag, cont_writer)"
        " values (2, 2, 1, 'Марки', '', 'W', 'P', 1)",
        "insert into events (event_id, event_type, event_num, event_date, event_place, event_comment, event_flag,"
        " event_fix, event_level, event_quality, event_interest, event_commitment, event_interaction,"
        " data_insert, data_change, cont_writer)"
        " values (1, 1, 1, '31.12.2024 18:00:00', 'Офис', '', 'N', 'N', 1, 0, 0, 0, 0, 'now', 'now', 1)",
        "insert into members (event_id, cont_id, memb_flag) values (1, 10, 'Y')",
        "insert into questions (que_id, event_id, que_name, que_answer, que_flag) values (1, 1, 'Вопрос', 'Ответ', 'N')",
        "insert into history (history_id, history_date, history_pc, cont_id, history_code, history_comment)"
        " values (null, null, 'pc', 1, 0, 'Вход в программу')",
    };
    for (const char* sql : rows) db.execute(sql);
}

}  // namespace tbtest
