#include "books/book_cont.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

#include "books/book_contacts.h"
#include "books/contact_card.h"
#include "books/csv_wizard.h"
#include "core/base/display.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/contact_import.h"
#include "shell/login_calls.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/dialogs_ex.h"
#include "ui/vcl/application.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

constexpr const char* kNoRecord = "Запись не выбрана.  ";
constexpr int kAddressLink = 1;

// Forgets an object put into the list when the command ends.
struct forget_object {
    TParam& list;
    const char* key;
    ~forget_object() { list.setobject(key, nullptr); }
};

bool no_birthday(const std::string& text) { return text == "01.01.1900" || utf8::iequals(text, "null"); }

void open_or_report(const std::string& target) {
    if (target.empty() || !current_display().open_document(target)) show_lasterror();
}

}  // namespace

std::string mail_link(const std::string& address) { return "mailto:" + address.substr(0, address.find('?')); }

std::string web_link(const std::string& text) {
    std::size_t at = text.find("http://");
    const std::size_t secure = text.find("https://");
    if (secure < at) at = secure;
    if (at == std::string::npos) return {};
    const std::size_t end = text.find_first_of(" \t\r\n", at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TV_BookContN::TV_BookContN(QWidget* owner) : TV_CustBookB(owner) {
    t_columns& cols = mg_main->Columns();
    cols.add("cont_name", "Контакт", 187);
    cols.add("blob_count", "Вл.", 20)->setSizing(false);
    cols.add("addr_19", "Почта", 173);
    cols.add("cont_org", "Организация", 158);
    cols.add("cont_job", "Должность", 106);
    cols.add("cont_bday", "День рождения", 96);
    cols.add("cont_active", "Активн.", 46, caCenter);
    mg_main->setGUID(QStringLiteral("cont"));
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoFindOnChar, xoShowNoFocus, xoCanNote));
    mg_main->OnDrawCell = [this](t_grid& grid) { mg_mainDrawCell(grid); };

    auto* bevel = make<QFrame>(PN_Butn, "Bevel2");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(436, 5, 2, 32);
    auto button = [this](const char* name, const char* hint, int left, t_toolglyph glyph) {
        auto* b = make<TButnX>(PN_Butn, name);
        b->setGeometry(left, 5, 32, 32);
        b->setFlat(true);
        b->setGlyph(tool_glyph(glyph));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    BT_Shem = button("BT_Shem", "Схемы прав", 441, tgRights);
    BT_Pass = button("BT_Pass", "Смена пароля", 475, tgPassword);
    BT_ImAb = button("BT_ImAb", "Импорт из адресной книги", 509, tgImport);
    BT_Shem->OnClick = [this](TVirtualSpeedButton*) { BT_ShemClick(); };
    BT_Pass->OnClick = [this](TVirtualSpeedButton*) { ChangePassword(); };
    BT_ImAb->OnClick = [this](TVirtualSpeedButton*) { BT_ImAbClick(); };
    TextEdit1->OnDblClick = [this](t_textcontrol&) { vcl::guarded([this] { TextEdit1DblClick(); }); };
}

TV_BookContN::~TV_BookContN() = default;

void TV_BookContN::GetHelpPage(std::string& page) { page = GetHelpPath("bookcont.html"); }

void TV_BookContN::InitForm() {
    TV_CustBookB::InitForm();
    setCaption(QStringLiteral("Контакты"));
    data = t_custrept::create<t_bookcont>(table.get());
}

void TV_BookContN::LoadAttachments() {
    TV_CustBookB::LoadAttachments();
    addresses_.reset();
    TMemoRecdX* r = Current();
    if (!r) return;
    addresses_ = memo_create(0);
    memo_open(addresses_.get(),
              "select a.addr_name,t.adtp_name,t.adtp_group,t.adtp_show from addrbook a, addrtypes t where a.cont_id=" +
                  whole_number(r->gettextbyname("cont_id")) + "  and a.adtp_id=t.adtp_id order by t.adtp_order",
              false);
}

void TV_BookContN::CheckRights() { RequireRight(2, "Вы не можете редактировать справочник контактов.  "); }

void TV_BookContN::GetNewCaption(std::string& caption) { caption = "Новый контакт\t"; }

void TV_BookContN::GetRecordName(std::string& name) {
    name = Current() ? Current()->gettextbyname("cont_name") : std::string();
}

bool TV_BookContN::run_card(bool append) {
    TParam& p = *GetParams();
    auto addresses = memo_create(0);
    t_memstream stream;
    p.setobject("table_address", addresses.get());
    p.setobject("det_image_stream", &stream);
    forget_object forget_table{p, "table_address"}, forget_stream{p, "det_image_stream"};
    // The data class writes while the card, the table and the stream still exist.
    return TV_FormUserN::Execute(&p, [this, append] {
        if (append)
            TV_CustBookB::AppendRecord();
        else
            TV_CustBookB::EditRecord();
    });
}

void TV_BookContN::AppendRecord() {
    TParam& p = *GetParams();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"det_cont_id", "null"},   {"det_cont_name", ""},     {"det_cont_nick", ""},
             {"det_cont_comment", ""},  {"det_cont_flag", "N"},    {"det_cont_active", "Y"},
             {"det_blob_link", "null"}, {"det_cont_bday", "01.01.1900"}, {"det_cont_org", ""},
             {"det_cont_assistant", ""}, {"det_cont_job", ""},     {"det_blob_file", "null"}})
        p.setvalue(key, value);
    p.setvalue("det_cont_writer", get_peopleid());
    run_card(true);
}

void TV_BookContN::EditRecord() {
    SetDetailParams();
    run_card(false);
}

void TV_BookContN::GetPreviewTitle(TMemoRecdX* record, std::string& title) {
    title = record->gettextbyname("cont_name");
}

void TV_BookContN::GetPreviewText(TMemoRecdX* record, std::string& text) {
    const t_registry& s = app_settings();
    const std::string name = record->gettextbyname("cont_name");
    text = "<s=" + std::to_string(s.FontCaptionSize) + "><n=" + s.FontCaptionName + "><c=#4>" +
           (name.empty() ? std::string("(контакт без имени)") : tag_escape(name)) + "</n></c></s>" + "\r";
    const std::string job = record->gettextbyname("cont_job"), org = record->gettextbyname("cont_org");
    if (!job.empty()) text += "<b>" + tag_escape(job) + "</b>\r";
    if (!org.empty()) text += tag_escape(org) + "\r";
    text += "<id=1>";
    bool first = true;
    for (int i = 0; addresses_ && i < addresses_->count(); ++i) {
        const TMemoRecdX* a = addresses_->get_item(i);
        if (a->gettextbyname("adtp_show") != "Y") continue;
        if (first) text += "\r";
        first = false;
        std::string address = a->isnullbyname("addr_name") ? std::string() : a->gettextbyname("addr_name");
        for (char& c : address)
            if (c == '\r') c = ',';
        for (char& c : address)
            if (c == '\n') c = ' ';
        text += tag_escape(a->gettextbyname("adtp_name")) + "<x=160><u><c=clnavy>" + tag_escape(address) +
                "</c></u>\r";
    }
    text += "<id=0>\r" + tag_escape(record->gettextbyname("cont_comment"));
    if (s.ShowWriter == "1") text += "\r\r\r\r<s=6>Создано: " + tag_escape(record->gettextbyname("writer_name"));
}

void TV_BookContN::TextEdit1DblClick() {
    const t_textblock* block = TextEdit1->clickedblock();
    int id = block ? block->id : 5;
    std::string target;
    if (id == kAddressLink && block->kind == t_textblock::text) {
        const std::string chars = block->chars.toStdString();
        const std::size_t at = chars.find('@');
        if (at != std::string::npos && at > 0) {
            id = 2;
        } else if (chars.find("http://") != std::string::npos) {
            id = 3;
        }
        if (id == 2) target = mail_link(chars);
        if (id == 3) target = web_link(chars);
    }
    if (id == 2 || id == 3)
        open_or_report(target);
    else if (id == picture_click_id)
        PrintPreview();
    else
        DoEdit();
}

void TV_BookContN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& ci = grid.cellinfo;
    if (!ci.record || !ci.field) return;
    const std::string& field = ci.field->name;
    const bool plain = ci.state == 0;
    bool bitmap = false;
    if (field == "cont_active") {
        if (plain && ci.display == "Y") ci.color = mark_green;
    } else if (field == "cont_name") {
        ci.picture = GetBitmap(ci.record->gettextbyname("cont_flag") == "P" ? "menu_contactlock" : "menu_contact");
        bitmap = true;
        if (plain && ci.record->gettextbyname("cont_id") == get_peopleid()) ci.color = mark_green;
    } else if (field == "blob_count") {
        if (ci.record->getintbyname("blob_count") > 0) {
            ci.picture = GetBitmap("type_meet");
            bitmap = true;
            ci.textx -= 4;
        }
        ci.display.clear();
    } else if (field == "cont_bday") {
        if (no_birthday(ci.display)) {
            ci.display.clear();
        } else {
            bool near = false;
            std::string age;
            GetContactAge("null", near, age, ci.record->getdttmbyname("cont_bday"));
            if (age != "null") ci.display += "  (" + age + ")";
            if (plain && near) ci.color = mark_green;
        }
    }
    if (bitmap && ci.picture) ci.textx = ci.picture->width() + ci.textx + 5;
}

void TV_BookContN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_CustBookB::mg_mainPopupMenu(grid, menu);
    for (auto& item : popup_items_) delete item.data();
    popup_items_.clear();
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    auto add = [&](const char* caption, void (TV_BookContN::*command)()) {
        auto* item = new QAction(QString::fromUtf8(caption), menu);
        item->setEnabled(Current() != nullptr);
        QObject::connect(item, &QAction::triggered, this, [this, command] { vcl::guarded([&] { (this->*command)(); }); });
        menu->insertAction(first, item);
        popup_items_.emplace_back(item);
    };
    add("Схемы прав", &TV_BookContN::BT_ShemClick);
    add("Сменить пароль...", &TV_BookContN::ChangePassword);
    add("Послать письмо", &TV_BookContN::SendMail);
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    menu->insertAction(first, separator);
    popup_items_.emplace_back(separator);
}

void TV_BookContN::ChangePassword() {
    TMemoRecdX* r = Current();
    if (!r) raise_error(kNoRecord);
    if (r->gettextbyname("cont_id") == get_peopleid())
        RequireRight(100, "Вы не можете изменить свой пароль.  ");
    else
        RequireRight(101, "Вы не можете менять пароли других контактов.  ");
    SetDetailParams();
    auto fresh = param_create();
    fresh->setvalue("det_cont_id", GetParams()->getvalue("det_cont_id"));
    struct wipe {
        TParam& p;
        ~wipe() {
            if (p.exists("det_cont_pass")) p.setvalue("det_cont_pass", "");
        }
    } wipe_password{*fresh};
    std::string login;
    const bool saved = ShowParamPage(fresh.get(), "param pass", [&] {
        login = fresh->getvalue("det_cont_code");
        // The login name and its password are one change.
        memo_in_transaction([&] {
            memo_update_bound("contacts", {"cont_code", login},
                              {"cont_id", whole_number(fresh->getvalue("det_cont_id"))});
            if (!login.empty())
                ContactUpdate(login, fresh->getvalue("det_cont_pass"), fresh->getvalue("det_cont_rpass") == "ok");
        });
    });
    if (saved && !login.empty()) show_info("Пароль изменен.  ");
}

void TV_BookContN::SendMail() {
    TMemoRecdX* r = Current();
    if (!r) raise_error(kNoRecord);
    if (r->isnullbyname("addr_19")) raise_error("Для контакта не определен основной адрес электронной почты.  ");
    open_or_report(mail_link(r->gettextbyname("addr_19")));
}

void TV_BookContN::BT_ShemClick() {
    RequireRight(105, "Вы не можете назначать схемы администрирования.  ");
    if (!Current()) raise_error(kNoRecord);
    SetDetailParams();
    TParam& p = *GetParams();
    const std::string contact = whole_number(p.getvalue("det_cont_id"));
    auto schemes = memo_create(0);
    p.setobject("table", schemes.get());
    forget_object forget_table{p, "table"};
    ShowParamPage(&p, "param shem", [&] {
        memo_in_transaction([&] {
            for (int i = 0; i < schemes->count(); ++i) {
                const TMemoRecdX* s = schemes->get_item(i);
                const std::string scheme = whole_number(s->gettextbyname("sch_id"));
                const bool stored = !s->isnullbyname("righ_until");
                const sql_pairs keys{"cont_id", contact, "sch_id", scheme};
                if (s->checked && !stored)
                    memo_insert("rights", {"cont_id", contact, "sch_id", scheme, "righ_until", "01.01.3000"});
                else if (stored)
                    memo_update("rights", {"righ_until", s->checked ? "01.01.3000" : "01.01.2000"}, keys);
            }
            AddHistory(1, "Назначение схем для \"" + p.getvalue("det_cont_name") + "\"");
        });
    });
}

void TV_BookContN::BT_ImAbClick() {
    CheckRights();
    RequireRight(102, "Вы не можете импортировать контакты.  ");
    TParam& p = *GetParams();
    if (!ShowParamPage(&p, "param abls")) return;
    const std::string sign = p.getvalue("addr_sign");
    if (sign == "MS_OUTLOOK") {
        auto contacts = memo_create(0);
        p.setobject("table_import", contacts.get());
        forget_object forget_table{p, "table_import"};
        if (!ShowParamPage(&p, "param imab", [&] { ImportOutlookContacts(*contacts); })) return;
        Refresh(3);
    } else if (sign == "CSV") {
        import_csv();
    }
}

void TV_BookContN::import_csv() {
    TOpenInfoDialog dialog;
    dialog.Filter = QStringLiteral("Файлы CSV|*.csv|Текстовые файлы|*.txt|Все файлы|*.*");
    dialog.Options |= ofFileMustExist | ofPathMustExist;
    if (!dialog.Execute() || dialog.FileName().isEmpty()) return;
    auto columns = memo_create(0), rows = memo_create(0), map = memo_create(0);
    csv_read_file(*columns, *rows, dialog.FileName().toStdString());
    // Every line is offered for import; the user unchecks what to leave.
    for (int i = 0; i < rows->count(); ++i) rows->get_item(i)->checked = true;
    memo_open(map.get(),
              "select adtp_id,adtp_csv,'' as impt_csv,'' as csv_field from addrtypes where adtp_flag='S' order by "
              "adtp_order",
              false);
    const std::pair<const char*, const char*> own[] = {{"-1", "Полное имя"}, {"-2", "Псевдоним"},
                                                       {"-3", "Организация"}, {"-4", "Должность"},
                                                       {"-5", "Ассистент"}, {"-6", "День рождения"}};
    const int positions[] = {0, 1, 2, 3, 3, 3};
    for (int i = 0; i < 6; ++i) map->insertvalues(positions[i], {own[i].first, own[i].second, "", ""});
    if (!TV_FormPcsvN::Open(columns.get(), rows.get(), map.get(), [&] { ImportCsvContacts(*rows, *map); })) return;
    Refresh(3);
}

}  // namespace tb
