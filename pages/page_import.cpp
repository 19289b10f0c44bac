// The two pages of a contacts import: "param abls" chooses the source (the
// mail client or a text file) into "addr_sign"; "param imab" has the mail
// client's contacts read into the caller's table ("table_import") and shows
// them by name for review.
#include <QApplication>

#include "core/base/messages.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "platform/automation/mail_contacts.h"
#include "shell/contact_import.h"
#include "shell/input_checks.h"
#include "ui/controls/panl_x.h"
#include "ui/grid/memo_grid.h"

namespace tb {

namespace {

TMemoGridX* make_list(TV_FormUpdtN& dialog, TPanlX* panel, const char* name, int width, int height) {
    auto* grid = dialog.make<TMemoGridX>(panel, name);
    grid->setGeometry(12, 12, width - 24, height - 24);
    return grid;
}

class page_abls : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_abls() override {
        if (grid_) grid_->settable(nullptr);
    }

    QSize DesignSize() const override { return {320, 120}; }
    std::string Caption() override { return " Источник импорта"; }

    void CreateControls(TPanlX* panel) override {
        grid_ = make_list(dialog(), panel, "mg_main", 320, 120);
        grid_->setoptions(grid_->Options() | xo(xoHideTitle));
        grid_->Columns().add("addr_book", "Источник", 270);
    }

    void Load() override {
        TMemoTableX& sources = dialog().Table(0);
        sources.addfield("addr_sign", ftChar, 16);
        sources.addfield("addr_book", ftChar, 64);
        sources.appendvalues({"MS_OUTLOOK", "Адресная книга MS Outlook"});
        sources.appendvalues({"CSV", "Текстовый файл с разделителями"});
        grid_->settable(&sources);
    }

    bool Save() override {
        const TMemoRecdX* r = grid_->currecord();
        if (!r) return false;
        params().setvalue("addr_sign", r->gettextbyname("addr_sign"));
        return true;
    }

private:
    TMemoGridX* grid_ = nullptr;
};

class page_imab : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_imab() override {
        if (grid_) grid_->settable(nullptr);
    }

    QSize DesignSize() const override { return {360, 400}; }
    std::string Caption() override { return " Импорт из адресной книги MS Outlook"; }

    void CreateControls(TPanlX* panel) override {
        grid_ = make_list(dialog(), panel, "mg_main", 360, 400);
        grid_->setviewstyle(vsCheck);
        grid_->setoptions(grid_->Options() | xo(xoEdit));
        grid_->Columns().add("fullname", "Контакт", 300)->setEdit(true);
    }

    void Load() override {
        contacts_ = params().getobject<TMemoTableX>("table_import");
        if (!contacts_) raise_error("Не найден параметр \"table_import\"");
        outlook_read_contacts(*contacts_);
        // Every contact is offered for import; the user unchecks what to leave.
        for (int i = 0; i < contacts_->count(); ++i) contacts_->get_item(i)->checked = true;
        // The client may have come to the front while it was read.
        if (!QApplication::activeWindow() && dialog().window()) dialog().window()->activateWindow();
        grid_->settable(contacts_);
    }

    bool Save() override {
        grid_->postcurrent();
        // A contact the database cannot store keeps the page open at its row,
        // with the names as the user edited them.
        const contact_fault fault = FindUnstorableOutlookContact(*contacts_);
        if (fault.record >= 0) {
            const int index = grid_->recordindex(contacts_->get_item(fault.record));
            if (index >= 0) grid_->setrow(grid_->recordrow(index));
            input_note_abort(grid_, fault.note);
        }
        return true;
    }

private:
    TMemoGridX* grid_ = nullptr;
    TMemoTableX* contacts_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_abls(TV_FormUpdtN& dialog) { return std::make_unique<page_abls>(dialog); }
std::unique_ptr<t_parampage> make_page_imab(TV_FormUpdtN& dialog) { return std::make_unique<page_imab>(dialog); }

}  // namespace tb
