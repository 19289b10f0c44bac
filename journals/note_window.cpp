#include "journals/note_window.h"

#include <QAction>
#include <QMenu>

#include "core/base/text_utils.h"
#include "core/base/utf8.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/note_data.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/fixed_lists.h"
#include "shell/rights.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"
#include "ui/windows/memo_atom.h"

namespace tb {

namespace {

const t_notejournal notes_journal{
    .note_type = "1",
    .caption = "Заметки",
    .help_page = "nacdnote.html",
    .page_caption = nullptr,
    .status_prefix = " Заметки с ",
    .new_caption = "Новая заметка\t",
    .view_right = 1000,
    .edit_right = 1001,
    .others_right = 1002,
    .view_text = "Вы не можете просматривать заметки.  ",
    .edit_text = "Вы не можете редактировать заметки.  ",
    .others_text = "Вы не можете редактировать заметки других пользователей.  "};

const t_notejournal files_journal{
    .note_type = "2",
    .caption = "Коллекции",
    .help_page = "nacdfile.html",
    .page_caption = " Коллекция",
    .status_prefix = " Коллекции с ",
    .new_caption = "Новая коллекция\t",
    .view_right = 1004,
    .edit_right = 1005,
    .others_right = 1006,
    .view_text = "Вы не можете просматривать коллекции.  ",
    .edit_text = "Вы не можете редактировать коллекции.  ",
    .others_text = "Вы не можете редактировать коллекции других пользователей.  "};

// Both journals list others' rows by the notes' see-others right (the
// controls table has no own right for collections).
constexpr int see_others_right = 1003;

std::string shown_text(const TMemoRecdX& r, const char* column) {
    return r.isnullbyname(column) ? std::string() : tag_escape(r.gettextbyname(column));
}

}  // namespace

std::string note_preview(const TMemoRecdX& r) {
    const t_registry& s = app_settings();
    std::string text = "<s=" + std::to_string(s.FontCaptionSize) + "><n=" + s.FontCaptionName + "><c=#4>" +
                       shown_text(r, "note_comment") + "</n></c></s>\r\r" + shown_text(r, "note_text");
    if (s.ShowWriter == "1") text += "\r\r\r\r<s=6>Создано: " + shown_text(r, "writer_name");
    return text;
}

TV_NacdNoteN::TV_NacdNoteN(QWidget* owner) : TV_NacdNoteN(owner, notes_journal) {}

TV_NacdNoteN::TV_NacdNoteN(QWidget* owner, const t_notejournal& def) : TV_CustNacdN(owner), def_(def) {
    mg_main->setGUID(QStringLiteral("note"));
    mg_main->Columns().add("note_num", "Номер", 46, caRight);
    mg_main->Columns().add("note_comment", "Тема", 482);
    mg_main->Columns().add("blob_count", "Вл.", 20)->setSizing(false);
    mg_main->Columns().add("note_date", "Дата создания", 140);
    mg_main->Columns().add("note_change", "Дата изменения", 140);
    add_period_atoms();
    add_atom("note_attr", "Цвет", akComb, "null");
    TextEdit1->OnDblClick = [this](t_textcontrol&) { vcl::guarded([this] { TextEdit1DblClick(); }); };
}

TV_NacdNoteN::~TV_NacdNoteN() = default;

TV_NacdFileN::TV_NacdFileN(QWidget* owner) : TV_NacdNoteN(owner, files_journal) {}

void TV_NacdNoteN::GetHelpPage(std::string& page) { page = GetHelpPath(def_.help_page); }

void TV_NacdNoteN::InitForm() {
    TV_CustNacdN::InitForm();
    set_date_format("note_date");
    set_date_format("note_change");
    set_period_end();
    RequireRight(def_.view_right, def_.view_text);
    GetParams()->setvalue("note_other", GetRightFlag(see_others_right) == 2 ? "" : "null");
    t_atom* colour = ma_main->findatom("note_attr");
    colour->clearchoices();
    colour->addchoice("Все", "null");
    TMemoTableX& colours = note_colours();
    for (int i = 0; i < colours.count(); ++i)
        colour->addchoice(colours.get_item(i)->gettextbyname("attr_name"),
                          colours.get_item(i)->gettextbyname("attr_value"));
    colour->setValueDef("null");
    setCaption(QString::fromUtf8(def_.caption));
    data = t_custrept::create<t_nacdnote>(table.get(), def_.note_type);
    AddDropTarget(TextEdit1);
}

void TV_NacdNoteN::DataChanged() {
    TV_CustNacdN::DataChanged();
    TParam* p = GetParams();
    std::string status = def_.status_prefix + p->getvalue("date_1") + " по " + p->getvalue("date_2");
    if (p->getvalue("note_attr") != "null") status += " Цвет: " + p->getvalue("note_attr_name");
    SB_Main->set_text(3, QString::fromStdString(status));
}

void TV_NacdNoteN::RowChanged() {
    TV_CustNacdN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TMemoRecdX* r = Current();
    ShowPreview(r ? note_preview(*r) : std::string("нет содержания"));
}

void TV_NacdNoteN::GetNewCaption(std::string& caption) { caption = def_.new_caption; }

void TV_NacdNoteN::GetRecordName(std::string& name) {
    TMemoRecdX* r = Current();
    name = r ? r->gettextbyname("note_comment") : std::string();
}

void TV_NacdNoteN::require_edit_rights(const TMemoRecdX* record) {
    TV_CustNacdN::require_edit_rights(record, def_.edit_right, def_.edit_text, def_.others_right, def_.others_text);
}

void TV_NacdNoteN::AppendRecord() {
    RequireRight(def_.edit_right, def_.edit_text);
    TParam* p = GetParams();
    const std::string type = def_.note_type;
    std::string number = memo_value("select max(note_num)+1 from notes where note_type=" + type);
    if (number == "null") number = "1";
    const std::string filter = p->exists("note_attr") ? p->getvalue("note_attr") : std::string("null");
    const std::string colour =
        filter != "null" ? filter : note_colours().get_item(0)->gettextbyname("attr_value");
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {"det_note_id", "null"},
             {"det_note_type", type},
             {"det_note_num", number},
             {"det_note_comment", ""},
             {"det_note_text", ""},
             {"det_note_attr", colour},
             {"det_note_flag", "Y"},
             {"det_cont_writer", get_peopleid()}})
        p->setvalue(key, value);
    if (def_.page_caption) p->setvalue("param_caption", def_.page_caption);
    ShowParamPage(p, "param note", [this] { TV_CustNacdN::AppendRecord(); });
}

void TV_NacdNoteN::EditRecord() {
    TMemoRecdX* r = Current();
    if (!r) return;
    require_edit_rights(r);
    SetDetailParams();
    if (def_.page_caption) GetParams()->setvalue("param_caption", def_.page_caption);
    ShowParamPage(GetParams(), "param note", [this] { TV_CustNacdN::EditRecord(); });
}

void TV_NacdNoteN::DeleteRecord() {
    TMemoRecdX* r = Current();
    if (!r) return;
    require_edit_rights(r);
    TV_CustNacdN::DeleteRecord();
}

void TV_NacdNoteN::mg_mainPopupMenu(t_grid& grid, QMenu* menu) {
    TV_CustNacdN::mg_mainPopupMenu(grid, menu);
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    QAction* colours_item = add_popup_item(menu, before, "Цвет", Current() != nullptr, nullptr);
    auto* sub = new QMenu(menu);
    colours_item->setMenu(sub);
    TMemoTableX& colours = note_colours();
    for (int i = 0; i < colours.count(); ++i) {
        const std::string value = colours.get_item(i)->gettextbyname("attr_value");
        QAction* item = sub->addAction(QString::fromStdString(colours.get_item(i)->gettextbyname("attr_name")));
        QObject::connect(item, &QAction::triggered, this,
                         [this, value] { vcl::guarded([this, value] { SetNoteAttr(value); }); });
    }
    QObject::connect(colours_item, &QObject::destroyed, sub, [sub] { sub->deleteLater(); });
    add_popup_item(menu, before, "-", true, nullptr);
}

void TV_NacdNoteN::SetNoteAttr(const std::string& colour) {
    TMemoRecdX* r = Current();
    if (!r) return;
    require_edit_rights(r);
    memo_update("notes", {"note_attr", colour}, {"note_id", whole_number(r->gettextbyname("note_id"))});
    journal_data().refreshrecord(r);
    mg_main->invalidatecurrent();
}

void TV_NacdNoteN::mg_mainDrawCell(t_grid& grid) {
    TV_CustNacdN::mg_mainDrawCell(grid);
    t_cellinfo& cell = grid.cellinfo;
    if (!cell.record || !cell.field) return;
    const std::string& field = cell.field->name;
    if (field == "note_num") {
        draw_writer_mark(cell, cell.record->gettextbyname("note_flag") == "P");
    } else if (field == "note_comment") {
        TMemoTableX& colours = note_colours();
        const std::string attr = utf8::upper(cell.record->gettextbyname("note_attr"));
        int row = 0;
        for (int i = 0; i < colours.count(); ++i)
            if (colours.get_item(i)->gettextbyname("attr_value") == attr) row = i;
        if (colours.count() > 0) place_picture(cell, colours.get_item(row)->gettextbyname("res_name"));
        cell.textx = 20;
    } else if (field == "blob_count") {
        draw_file_count(cell);
    }
}

void TV_NacdNoteN::TextEdit1DblClick() { DoEdit(); }

}  // namespace tb
