#pragma once
#include "tests/support/schema_database.h"

namespace tbtest {

// Rows a used database holds beside the seed, for the statements to find:
//   contacts 10 "Иванов Иван Петрович" (login "ivanov", private) and
//            11 "Магазин у дома", written by the administrator (1);
//   accounts 10 "Кошелек" and 11 "Карта" of contact 1, 12 "Касса" of 11;
//   goods class 10 (type 2), goods 10 "Хлеб" and 11 "Молоко" (group "AB"),
//   income kind 12 "Зарплата", credit purpose 13 "Ремонт";
//   rates of USD (2) and EUR (3) in roubles on 30.12.2024;
//   documents: 100 expense (lines 10 and 11, 150 roubles), 101 income (kind
//   12), 102 transfer, 103/104 exchange of 1005 roubles for 10 USD at
//   100.5, 105 credit (purpose 13) with payment 106, 107 initial balance;
//   files under link 500 (document 100) and 501 (contact 10's picture);
//   note 1, collection 2, event 1 with member 10 and question 1, one
//   history entry.
void add_sample_rows(schema_database& db);

}  // namespace tbtest
