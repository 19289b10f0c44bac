#pragma once
#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "journals/expense_window.h"
#include "journals/money_windows.h"
#include "shell/child_forms.h"
#include "tests/journals/journal_test_move.h"
#include "ui/vcl/application.h"

// The money journals' tests: the administrator (contact 1) with an account
// of his own, another writer (contact 40) with one, the system contact and
// accounts of a fresh database, and documents added row by row.
namespace journaltest {

// What a document row holds; empty texts stay null.
struct money_row {
    money_row(int id_, int type_, std::string date_, std::string sum_ = "100", int cont_out_ = 1, int sklad_out_ = 10,
              int cont_in_ = 2, int sklad_in_ = 1, int writer_ = 1, std::string flag_ = "N",
              std::string comment_ = {})
        : id(id_), type(type_), date(std::move(date_)), sum(std::move(sum_)), cont_out(cont_out_),
          sklad_out(sklad_out_), cont_in(cont_in_), sklad_in(sklad_in_), writer(writer_), flag(std::move(flag_)),
          comment(std::move(comment_)) {}
    int id;
    int type;
    std::string date;
    std::string sum;
    int cont_out;   // 0: null
    int sklad_out;
    int cont_in;
    int sklad_in;
    int writer;
    std::string flag;
    std::string comment;
    int num = 0;   // 0: the id
};

class money_test : public journal_test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Gives contact 1 only these actions (again and again).
    void grant(const std::vector<int>& actions);
    void add(const money_row& row);
    void add_line(int moving, int tovar, const std::string& total, const std::string& price, const std::string& sum);
    // Opens the journal through the program's child-window command.
    template <class T>
    QPointer<T> open_journal() {
        QPointer<T> w;
        ShowChildForm(w);
        tb::vcl::process_messages();
        return w;
    }
    // The record page the next command opens: its page name, the values it
    // got, filled by the action and closed with OK or Cancel.
    struct page_seen {
        std::string page;
        std::map<std::string, std::string> values;
    };
    void answer_page(page_seen& seen, bool ok, std::function<void(QWidget*)> fill = nullptr);
};

// The grid's column captions in order.
std::vector<std::string> captions(tb::t_grid& grid);

}  // namespace journaltest
