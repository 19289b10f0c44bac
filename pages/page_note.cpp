// The page of a note or a collection item: subject, text, colour, number
// and the private flag, which only the note's writer may change.
#include <QPlainTextEdit>

#include "core/params/app_params.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/panl_x.h"

namespace tb {

namespace {

constexpr int kSubjectLength = 1024;
constexpr int kTextLength = 4096;
// note_num is an INTEGER column: nine digits always fit.
constexpr int kNumberDigits = 9;

class page_note : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {520, 380}; }
    std::string Caption() override {
        return params().exists("param_caption") ? params().getvalue("param_caption") : " Заметка";
    }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 100, 400);
        subject_ = rows.edit("ED_NoteComment", "Тема", kSubjectLength);
        text_ = dialog().make<TMemoX>(panel, "ME_NoteText");
        text_->setGeometry(12, rows.top(), 496, 180);
        limit_memo(text_, kTextLength);
        rows.skip(188);
        colour_ = rows.combo("CB_NoteAttr", "Цвет", 160);
        number_ = rows.edit("ED_NoteNum", "Номер", kNumberDigits, 100);
        number_->setKindText(tkIntg);
        number_->setEmptyValue("1");
        flag_ = rows.check("CH_NoteFlag", "Частное", "P", "Y");
    }

    void Load() override {
        colour_->settable(&note_colours(), "attr_name");
        TParam& p = params();
        subject_->setvalue(shown(p.getvalue("det_note_comment")));
        text_->setText(QString::fromStdString(shown(p.getvalue("det_note_text"))));
        colour_->locate("attr_value", p.getvalue("det_note_attr"));
        number_->setvalue(shown(p.getvalue("det_note_num")));
        flag_->setvalue(p.getvalue("det_note_flag"));
        flag_->setEnabled(p.getvalue("det_cont_writer") == get_param("people id"));
    }

    bool Save() override {
        CheckNoQuote(subject_, subject_->text().toStdString());
        CheckNoQuote(text_, text_->Text().toStdString());
        TParam& p = params();
        p.setvalue("det_note_comment", subject_->getvalue());
        p.setvalue("det_note_text", text_->Text().toStdString());
        p.setvalue("det_note_attr", colour_->getfield("attr_value"));
        p.setvalue("det_note_num", number_->getvalue());
        p.setvalue("det_note_flag", flag_->getvalue());
        return true;
    }

private:
    static std::string shown(const std::string& v) { return v == "null" ? "" : v; }

    TEditX* subject_ = nullptr;
    TMemoX* text_ = nullptr;
    TCombM* colour_ = nullptr;
    TEditX* number_ = nullptr;
    TChkbX* flag_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_note(TV_FormUpdtN& dialog) { return std::make_unique<page_note>(dialog); }

}  // namespace tb
