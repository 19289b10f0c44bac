// "param skld": one account with its owner and picture. The owner stays
// fixed once a document uses the account; only the owner may make an
// account private. The picture goes into the caller's stream on OK.
#include <memory>

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "pages/party_lists.h"
#include "pages/photo_frame.h"
#include "shell/input_checks.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"

namespace tb {

namespace {

class page_skld : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_skld() override {
        if (owner_) owner_->settable(nullptr, "cont_name");
    }

    QSize DesignSize() const override { return {560, 250}; }
    std::string Caption() override { return " Счет"; }
    std::string HelpPage() override { return "bookskld.html"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 100, 260);
        name_ = rows.edit("ED_SkladName", "Название", 64);
        comment_ = rows.edit("ED_SkladComment", "Примечание", 1000);
        addr_ = rows.edit("ED_SkladAddr", "Адрес", 64);
        owner_ = rows.combo("CB_Owner", "Владелец");
        active_ = rows.check("CB_Active", "Отображать в списке счетов", "Y", "N");
        private_ = rows.check("CB_Private", "Частное", "P", "N");
        photo_ = std::make_unique<t_photo_frame>(dialog(), panel, QRect(400, 14, 140, 170), "Image1", "ButtonX7");
        owner_->OnChange = [this](QObject*) { owner_changed(); };
    }

    void Load() override {
        TParam& p = params();
        p.setvalue("image_change", "0");
        name_->setText(QString::fromStdString(p.getvalue("det_sklad_name")));
        comment_->setText(QString::fromStdString(p.getvalue("det_sklad_comment")));
        addr_->setText(QString::fromStdString(p.getvalue("det_sklad_addr")));
        active_->setvalue(p.getvalue("det_sklad_active"));
        private_->setvalue(p.getvalue("det_sklad_flag"));
        TMemoTableX& contacts = dialog().Table(0);
        LoadContactList(contacts, p.getvalue("det_cont_id"), false, false);
        owner_->settable(&contacts, "cont_name");
        loading_ = true;
        owner_->locate("cont_id", p.getvalue("det_cont_id"));
        loading_ = false;
        const std::string id = p.getvalue("det_sklad_id");
        owner_->setEnabled(id == "null" || !memo_exists("select 0 from moving where sklad_in=" + statement_id(id) +
                                                        " or sklad_out=" + statement_id(id)));
        photo_->attach(p);
        photo_->load_stored(p, p.exists("det_blob_link") ? p.getvalue("det_blob_link") : "null");
    }

    bool Save() override {
        const std::string name = name_->text().toStdString();
        if (name.empty()) input_note_abort(name_, "Укажите название счета");
        std::string owner;
        if (!combo_chosen(*owner_, "cont_id", owner)) owner = "null";
        if (owner != get_peopleid() && private_->getvalue() == "P")
            note_error_abort(private_, "Уберите отметку",
                             "Вы не можете определить чужой счет как частный.\rТолько сам владелец счета может сделать это.");
        TParam& p = params();
        p.setvalue("det_sklad_name", name);
        p.setvalue("det_sklad_comment", comment_->text().toStdString());
        p.setvalue("det_sklad_addr", addr_->text().toStdString());
        p.setvalue("det_sklad_active", active_->getvalue());
        p.setvalue("det_sklad_flag", private_->getvalue());
        p.setvalue("det_cont_id", owner);
        photo_->write_stream(p);
        return true;
    }

private:
    // A contact the user wrote brings its own private flag along.
    void owner_changed() {
        if (loading_) return;
        std::string writer, flag;
        if (!combo_chosen(*owner_, "cont_writer", writer) || writer != get_peopleid()) return;
        if (combo_chosen(*owner_, "cont_flag", flag)) private_->setvalue(flag == "P" ? "P" : "N");
    }

    TEditX* name_ = nullptr;
    TEditX* comment_ = nullptr;
    TEditX* addr_ = nullptr;
    TCombM* owner_ = nullptr;
    TChkbX* active_ = nullptr;
    TChkbX* private_ = nullptr;
    std::unique_ptr<t_photo_frame> photo_;
    bool loading_ = false;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_skld(TV_FormUpdtN& dialog) { return std::make_unique<page_skld>(dialog); }

}  // namespace tb
