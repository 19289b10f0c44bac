#include "tests/pages/page_fixture.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/base/errors.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "ui/vcl/application.h"
#include "ui/windows/cust_form.h"

namespace pagetest {

namespace {
std::string name_of(QWidget* w) { return w ? w->objectName().toStdString() : "-"; }
}  // namespace

void note_recorder::show_note(QWidget* control, const std::string& text) {
    notes.push_back({name_of(control), text, ""});
}
void note_recorder::note_error(QWidget* control, const std::string& title, const std::string& text) {
    notes.push_back({name_of(control), title, text});
}

void PageTest::SetUp() {
    db = std::make_unique<tbtest::schema_database>("pages");
    tb::memo_connect(db->path(), "");
    tb::set_param("people id", "1");
    tb::install_input_notes(&notes);
}

void PageTest::TearDown() {
    tb::vcl::set_modal_hook(nullptr);
    tb::vcl::process_messages();
    tb::install_input_notes(nullptr);
    tb::memo_disconnect();
    tb::set_param("people id", "null");
}

void PageTest::fill(tb::TParam& list, const key_values& values) {
    for (const auto& [k, v] : values) list.setvalue(k, v);
}

std::unique_ptr<tb::TV_FormUpdtN> PageTest::open(const std::string& page, tb::TParam& list) {
    auto d = std::unique_ptr<tb::TV_FormUpdtN>(tb::create_form<tb::TV_FormUpdtN>());
    d->SetParams(&list);
    d->SetupParamPage(page);
    return d;
}

void PageTest::set_text(tb::TV_FormUpdtN& d, const std::string& name, const std::string& text) {
    auto* e = d.findChild<QLineEdit*>(QString::fromStdString(name));
    ASSERT_NE(e, nullptr) << name;
    e->setText(QString::fromStdString(text));
}

std::string PageTest::save(tb::TV_FormUpdtN& d) {
    notes.notes.clear();
    try {
        if (!d.CanAccept()) return "<false>";
    } catch (const tb::e_abort&) {
        if (notes.notes.empty()) return "<silent>";
        const auto& n = notes.notes.back();
        return n.control + "|" + n.title + "|" + n.text;
    } catch (const tb::e_error& e) {
        return std::string("<error>") + e.what();
    }
    return "";
}

std::string PageTest::save_with(const std::string& page, const key_values& values, const key_values& edits) {
    tb::TParam list;
    fill(list, values);
    auto d = open(page, list);
    for (const auto& [name, text] : edits) set_text(*d, name, text);
    return save(*d);
}

bool PageTest::show(tb::TParam& list, const std::string& page, std::function<void(tb::TV_FormUpdtN&)> action) {
    tb::vcl::set_modal_hook([action](QWidget* w) {
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window, action] {
            if (auto* d = dynamic_cast<tb::TV_FormUpdtN*>(window.data())) action(*d);
        });
    });
    const bool ok = tb::ShowParamPage(&list, page);
    tb::vcl::set_modal_hook(nullptr);
    return ok;
}

}  // namespace pagetest
