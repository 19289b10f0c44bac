// "param clrs": what the database clean-up removes and for which period.
// Removing contacts takes everything that hangs on them, removing accounts
// or goods the documents that use them, for the whole period: the rule
// checks and locks the dependent boxes. Writes "date_1", "date_2" ("null"
// for a bound switched off) and "data" (the codes, comma-separated).
#include <QLabel>

#include <array>

#include "core/base/formats.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/note.h"
#include "ui/markup/tag_label.h"

namespace tb {

namespace {

// The boxes in the order their codes are written.
enum box { cont, skld, cour, into, outs, move, exch, cred, rems, even, note, file, tovr, hist, box_count };

struct box_def {
    const char* name;
    const char* caption;
    const char* code;
    int section;   // 0 books, 1 documents, 2 events and files
};
constexpr std::array<box_def, box_count> kBoxes = {{
    {"CB_Cont", "Контакты", "bookcont", 0},    {"CB_Skld", "Счета", "bookskld", 0},
    {"CB_Cour", "Курсы валют", "bookcour", 0}, {"CB_Into", "Приход", "nacdinto", 1},
    {"CB_Outs", "Расход", "nacdouts", 1},      {"CB_Move", "Перемещение", "nacdmove", 1},
    {"CB_Exch", "Обмен валюты", "nacdexch", 1}, {"CB_Cred", "Кредиты", "nacdcred", 1},
    {"CB_Rems", "Начальные остатки", "nacdrems", 1}, {"CB_Even", "События", "nacdeven", 2},
    {"CB_Note", "Заметки", "nacdnote", 2},     {"CB_File", "Коллекции", "nacdfile", 2},
    {"CB_Tovr", "Товары", "booktovr", 0},      {"CB_Hist", "Журнал", "history", 2},
}};

constexpr const char* kAdvice =
    "Данные - это очень ценная штука.\rЕсли Вас уже не остановить, обязательно\rсделайте резервную копию базы "
    "данных,\rтак... на всякий случай.\r\rОсторожнее с контактами. В следующий раз\rВы можете не войти в программу.";

class page_clrs : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {470, 300}; }

    std::string Caption() override { return " Очистка базы данных"; }

    void CreateControls(TPanlX* panel) override {
        const char* sections[] = {"Справочники", "Движение", "События и файлы"};
        int rows[3] = {0, 0, 0};
        for (int s = 0; s < 3; ++s) {
            auto* title = dialog().make<TTagLabel>(panel, ("LB_Section" + std::to_string(s)).c_str());
            title->setCaption(QStringLiteral("<b>") + QString::fromUtf8(sections[s]) + QStringLiteral("</b>"));
            title->setGeometry(12 + s * 152, 10, 150, 17);
        }
        for (int i = 0; i < box_count; ++i) {
            const box_def& d = kBoxes[static_cast<std::size_t>(i)];
            TChkbX* b = dialog().make<TChkbX>(panel, d.name);
            b->setText(QString::fromUtf8(d.caption));
            b->setValueOk(d.code);
            b->setValueNo("");
            b->setGeometry(12 + d.section * 152, 34 + 24 * rows[d.section]++, 148, 20);
            QObject::connect(b, &QCheckBox::clicked, b, [this] { apply_rule(); });
            boxes_[static_cast<std::size_t>(i)] = b;
        }
        auto* period = dialog().make<TTagLabel>(panel, "LB_Period");
        period->setCaption(QStringLiteral("<b>Период</b>"));
        period->setGeometry(12, 194, 150, 17);
        for (int k = 0; k < 2; ++k) {
            on_[k] = dialog().make<TChkbX>(panel, k == 0 ? "CB_Date1" : "CB_Date2");
            on_[k]->setText(k == 0 ? QStringLiteral("Начало") : QStringLiteral("Конец"));
            on_[k]->setGeometry(12 + k * 200, 218, 80, 20);
            date_[k] = dialog().make<TDtpkX>(panel, k == 0 ? "DT_Date1" : "DT_Date2");
            date_[k]->setGeometry(92 + k * 200, 216, 110, 23);
            QObject::connect(on_[k], &QCheckBox::clicked, on_[k], [this] { apply_rule(); });
            date_[k]->OnChange = [this](QObject*) { apply_rule(); };
        }
        advice_ = dialog().make<TLablX>(panel, "LB_Advice");
        advice_->setTextFormat(Qt::RichText);
        advice_->setText(QStringLiteral("<a href=\"#\">Совет</a>"));
        advice_->setGeometry(12, 262, 100, 17);
        QObject::connect(advice_, &QLabel::linkActivated, advice_, [this] {
            show_note(advice_, note_error_text("Не надо этого делать.", kAdvice));
        });
    }

    void Load() override {
        int year = 0, month = 0, day = 0;
        decode_date(today(), year, month, day);
        date_[0]->set_value(encode_date(year - 1, 1, 1));
        date_[1]->set_value(encode_date(year, 1, 1));
        on_[0]->setChecked(true);
        on_[1]->setChecked(true);
        apply_rule();
    }

    bool Save() override {
        std::string data;
        for (const TChkbX* b : boxes_) {
            const std::string code = b->getvalue();
            if (code.empty()) continue;
            if (!data.empty()) data += ',';
            data += code;
        }
        params().setvalue("date_1", on_[0]->isChecked() ? date_[0]->getvalue() : std::string("null"));
        params().setvalue("date_2", on_[1]->isChecked() ? date_[1]->getvalue() : std::string("null"));
        params().setvalue("data", data);
        return true;
    }

private:
    TChkbX* at(box b) const { return boxes_[static_cast<std::size_t>(b)]; }

    void check(std::initializer_list<box> list) {
        for (box b : list) at(b)->setChecked(true);
    }
    void dates_off() {
        on_[0]->setChecked(false);
        on_[1]->setChecked(false);
    }

    void apply_rule() {
        if (in_rule_) return;
        in_rule_ = true;
        const bool contacts = at(cont)->isChecked();
        if (contacts) {
            check({skld, into, outs, move, exch, cred, rems, even, note, file});
            dates_off();
        }
        const bool accounts = at(skld)->isChecked();
        if (accounts) {
            check({into, outs, move, exch, cred, rems});
            dates_off();
        }
        const bool goods = at(tovr)->isChecked();
        if (goods) {
            check({outs});
            dates_off();
        }
        for (box b : {skld, even, note, file}) at(b)->setEnabled(!contacts);
        for (box b : {into, move, exch, cred, rems}) at(b)->setEnabled(!contacts && !accounts);
        const bool dated = !contacts && !accounts && !goods;
        at(outs)->setEnabled(dated);
        for (int k = 0; k < 2; ++k) {
            on_[k]->setEnabled(dated);
            date_[k]->setEnabled(dated && on_[k]->isChecked());
        }
        in_rule_ = false;
    }

    std::array<TChkbX*, box_count> boxes_{};
    TChkbX* on_[2] = {};
    TDtpkX* date_[2] = {};
    TLablX* advice_ = nullptr;
    bool in_rule_ = false;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_clrs(TV_FormUpdtN& dialog) { return std::make_unique<page_clrs>(dialog); }

}  // namespace tb
