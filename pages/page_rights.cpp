// "param shem": the rights schemes of one contact, marked when a grant is in
// force (righ_until later than the server's day); the caller writes the
// changed marks. "param pass": a contact's login name and new password; the
// caller stores the login and sets the password by its hash.
#include <QLineEdit>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/input_checks.h"
#include "shell/server_calls.h"
#include "shell/shared_bitmaps.h"
#include "shell/sql_ids.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/colors.h"

namespace tb {

namespace {

constexpr int kLoginLength = 16;
constexpr int kPasswordLength = 16;

class page_shem : public t_parampage {
public:
    using t_parampage::t_parampage;
    ~page_shem() override {
        if (grid_) grid_->settable(nullptr);
    }

    QSize DesignSize() const override { return {320, 300}; }
    std::string Caption() override { return " Схемы (" + params().getvalue("det_cont_name") + ")"; }

    void CreateControls(TPanlX* panel) override {
        grid_ = dialog().make<TMemoGridX>(panel, "mg_main");
        grid_->setviewstyle(vsCheck);
        grid_->setoptions(grid_->Options() | xo(xoHideTitle));
        grid_->setGeometry(12, 12, 296, 276);
        grid_->Columns().add("sch_name", "Схема", 260);
        grid_->OnDrawCell = [](t_grid& grid) {
            t_cellinfo& ci = grid.cellinfo;
            if (!ci.record || !ci.field || ci.field->name != "sch_name") return;
            ci.picture = GetBitmap("addr_pager");
            if (ci.picture) ci.textx = ci.picture->width() + 5;
        };
    }

    void Load() override {
        TMemoTableX* schemes = params().getobject<TMemoTableX>("table");
        if (!schemes) raise_error("Не найден параметр \"table\"");
        memo_open(schemes,
                  "select s.sch_id,s.sch_name,r.righ_until from schemes s left join rights r on r.sch_id=s.sch_id "
                  "and r.cont_id=" + sql_id(params().getvalue("det_cont_id")),
                  false);
        const tdatetime today = str_to_date(GetServerToday());
        const int until = schemes->fieldindex("righ_until");
        for (int i = 0; i < schemes->count(); ++i) {
            TMemoRecdX* r = schemes->get_item(i);
            r->checked = !r->isnull(until) && r->getdttm(until) > today;
        }
        grid_->settable(schemes);
    }

    bool Save() override { return true; }

private:
    TMemoGridX* grid_ = nullptr;
};

class page_pass : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {360, 170}; }
    std::string Caption() override { return " Изменение пароля"; }

    void CreateControls(TPanlX* panel) override {
        auto row = [&](const char* label_name, const char* caption, const char* edit_name, int top) {
            auto* l = dialog().make<TLablX>(panel, label_name);
            l->setText(QString::fromUtf8(caption));
            l->setGeometry(16, top + 4, 130, 17);
            auto* e = dialog().make<TEditX>(panel, edit_name);
            e->setGeometry(150, top, 190, 23);
            labels_.push_back(l);
            return e;
        };
        login_ = row("LB_Login", "Имя для входа", "ED_Login", 14);
        login_->setMaxLength(kLoginLength);
        pass_ = row("LB_Pass", "Пароль", "ED_Pass", 46);
        conf_ = row("LB_Conf", "Подтверждение", "ED_Conf", 78);
        for (TEditX* e : {pass_, conf_}) {
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(kPasswordLength);
        }
        change_ = dialog().make<TChkbX>(panel, "CB_Change");
        change_->setText(QStringLiteral("Сменить пароль при следующем входе"));
        change_->setValueOk("ok");
        change_->setValueNo("no");
        change_->setGeometry(150, 112, 200, 20);
        QObject::connect(login_, &QLineEdit::textChanged, login_, [this] { switch_password(); });
    }

    void Load() override {
        const std::string login =
            memo_recd_value("select cont_code from contacts where cont_id=" + sql_id(params().getvalue("det_cont_id")));
        login_->setText(login == "null" ? QString() : QString::fromStdString(login));
        pass_->clear();
        conf_->clear();
        change_->setvalue("ok");
        switch_password();
    }

    bool Save() override {
        const std::string login = login_->text().toStdString();
        CheckNoQuote(login_, login);
        std::string pass;
        if (!login.empty()) {
            if (memo_exists("select 0 from contacts where upper(cont_code)=upper(?) and cont_id<>?",
                            {sql_param::of_text(login), sql_param::of_text(sql_id(params().getvalue("det_cont_id")))}))
                input_note_abort(login_,
                                 "<c=clmaroon><b>Это имя уже назначено для другого контакта</c></b>\rУкажите другое имя");
            pass = pass_->text().toStdString();
            if (pass.empty()) input_note_abort(pass_, "Укажите пароль");
            if (utf8::length(pass) < 3) input_note_abort(pass_, "Пароль должен содержать не менее 3 символов");
            if (conf_->text().toStdString() != pass) input_note_abort(conf_, "Неверное подтверждение пароля");
        }
        params().setvalue("det_cont_pass", pass);
        // The typed password never shows in a parameter viewer.
        params().sethidden("det_cont_pass", true);
        params().setvalue("det_cont_code", login);
        params().setvalue("det_cont_rpass", login.empty() ? std::string() : change_->getvalue());
        return true;
    }

private:
    // Without a login name there is no password to set.
    void switch_password() {
        const bool on = !login_->text().isEmpty();
        for (QWidget* w : std::initializer_list<QWidget*>{pass_, conf_, change_, labels_[1], labels_[2]})
            w->setEnabled(on);
        const QPalette palette = on ? login_->palette() : dialog().PagePanel()->palette();
        for (TEditX* e : {pass_, conf_}) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, palette.color(on ? QPalette::Base : QPalette::Window));
            e->setPalette(p);
        }
    }

    TEditX* login_ = nullptr;
    TEditX* pass_ = nullptr;
    TEditX* conf_ = nullptr;
    TChkbX* change_ = nullptr;
    std::vector<TLablX*> labels_;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_shem(TV_FormUpdtN& dialog) { return std::make_unique<page_shem>(dialog); }
std::unique_ptr<t_parampage> make_page_pass(TV_FormUpdtN& dialog) { return std::make_unique<page_pass>(dialog); }

}  // namespace tb
