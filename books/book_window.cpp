#include "books/book_window.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QFont>
#include <QFrame>
#include <QMenu>

#include "books/book_data.h"
#include "core/base/display.h"
#include "core/base/errors.h"
#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "platform/shell/file_icons.h"
#include "shell/app_settings.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/pmenu_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"
#include "ui/windows/tool_glyphs.h"

namespace tb {

namespace {

attachments_dialog& installed_dialog() {
    static attachments_dialog dialog = nullptr;
    return dialog;
}

// Writes the bytes into a new file readable and writable by the user only.
bool write_private_file(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

attachments_dialog install_attachments_dialog(attachments_dialog dialog) {
    return std::exchange(installed_dialog(), dialog);
}

std::string attachment_file_name(const std::string& blob_file) {
    std::string name = blob_file;
    for (char& c : name)
        if (c == '/' || c == '\0') c = '.';
    // A control character would reach the program that opens the file.
    const bool control = std::any_of(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (control || name.empty() || name == "." || name == "..") name = "file";
    return name;
}

TV_CustBookN::TV_CustBookN(QWidget* owner) : TV_CustDataN(owner) {
    Bevel1 = make<QFrame>(PN_Butn, "Bevel1");
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(329, 5, 2, 32);
    struct button {
        TButnX* TV_CustBookN::*slot;
        const char* name;
        int left;
        const char* hint;
        t_toolglyph glyph;
    };
    for (const button& b : {button{&TV_CustBookN::BT_Apnd, "BT_Apnd", 335, "Добавить   <b>Insert", tgAppend},
                            button{&TV_CustBookN::BT_Edit, "BT_Edit", 367, "Изменить   <b>Enter", tgEdit},
                            button{&TV_CustBookN::BT_Dele, "BT_Dele", 399, "Удалить   <b>Delete", tgDelete}}) {
        TButnX* bt = make<TButnX>(PN_Butn, b.name);
        bt->setGeometry(b.left, 5, 32, 32);
        bt->setFlat(true);
        bt->setGlyph(tool_glyph(b.glyph));
        bt->setToolTip(QString::fromUtf8(b.hint));
        this->*b.slot = bt;
    }
    BT_Detl->hide();
    mg_main->setviewstyle(vsNone);
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoCanNote));
    mg_main->OnPopupMenu = [this](t_grid& grid, QMenu* menu) { mg_mainPopupMenu(grid, menu); };
    PM_Atch = make<TPMenuM>(this, "PM_Atch");
    PM_Atch->TrackPosition = mpLeftBottom;
    PM_Atch->OnPopup = [this](QObject*) { PM_AtchPopup(); };

    const t_registry& settings = app_settings();
    QFont font = mg_main->font();
    if (!settings.FontGridName.empty()) font.setFamily(QString::fromStdString(settings.FontGridName));
    if (settings.FontGridSize > 0) font.setPointSize(settings.FontGridSize);
    mg_main->setFont(font);
}

TV_CustBookN::~TV_CustBookN() {
    icons_.clear();
    attachments_.reset();
}

// ---- virtual operations ----

void TV_CustBookN::SaveAttachments(TMemoTableX&) {}

void TV_CustBookN::LoadAttachments() {
    attachments_.reset();
    TMemoRecdX* record = Current();
    if (!record) return;
    std::string field;
    GetBlobLinkField(field);
    const std::string link = record->gettextbyname(field);
    std::string select = "select        b.blob_id   ,b.blob_file ,b.blob_name from blobs b where b.blob_link ";
    select += link == "null" ? std::string(" is null") : "=" + whole_number(link);
    select += " order by b.data_insert,b.blob_file";
    auto list = memo_create(0);
    memo_open(list.get(), select, false);
    attachments_ = std::move(list);
}

void TV_CustBookN::GetBlobLinkField(std::string& name) { name = "blob_link"; }

void TV_CustBookN::CheckRights() {}

void TV_CustBookN::GetNewCaption(std::string& caption) { caption.clear(); }

void TV_CustBookN::GetRecordName(std::string& name) { name.clear(); }

void TV_CustBookN::AppendRecord() {
    if (!data) return;
    data->params = GetParams();
    data->insert();
    mg_main->datachanged();
    mg_main->golast();
}

void TV_CustBookN::DeleteRecord() {
    TMemoRecdX* record = Current();
    if (!record || !data) return;
    std::string name;
    GetRecordName(name);
    confirm_question("Удалить запись?\r\r" + name + "  \r");
    SetDetailParams();
    data->params = GetParams();
    data->delete_(record);
    mg_main->datachanged();
}

void TV_CustBookN::EditRecord() {
    TMemoRecdX* record = Current();
    if (!record || !data) return;
    data->params = GetParams();
    data->update(record);
    mg_main->invalidatecurrent();
    RowChanged();
}

// ---- overrides ----

void TV_CustBookN::InitForm() {
    TV_CustDataN::InitForm();
    AddBitmapToList(IL_BookN, "menu_prop");
    icons_.clear();
    table = memo_create(0);
    if (app_settings().RecordStatus == "1") mg_main->setviewstyle(vsStandart);
    BT_Apnd->OnClick = [this](TVirtualSpeedButton*) { DoAppend(); };
    BT_Edit->OnClick = [this](TVirtualSpeedButton*) { DoEdit(); };
    BT_Dele->OnClick = [this](TVirtualSpeedButton*) { DoDelete(); };
}

void TV_CustBookN::ShortcutAction(int key, unsigned shift, t_action& action) {
    TV_CustDataN::ShortcutAction(key, shift, action);
    switch (key) {
        case vcl::VK_RETURN: action = [this] { DoEdit(); }; break;
        case vcl::VK_INSERT: action = [this] { DoAppend(); }; break;
        case vcl::VK_DELETE: action = [this] { DoDelete(); }; break;
        default: break;
    }
}

// ---- commands ----

void TV_CustBookN::DoAppend() {
    CheckRights();
    AppendRecord();
}

void TV_CustBookN::DoEdit() {
    if (!Current()) raise_error("Нет записи для изменения.  ");
    CheckRights();
    EditRecord();
}

void TV_CustBookN::DoDelete() {
    if (!Current()) raise_error("Нет записи для удаления.  ");
    CheckRights();
    DeleteRecord();
}

void TV_CustBookN::mg_mainPopupMenu(t_grid&, QMenu* menu) {
    for (const QPointer<QAction>& a : popup_items_) delete a.data();
    popup_items_.clear();
    const bool has_record = Current() != nullptr;
    std::string caption;
    GetNewCaption(caption);
    if (caption.empty() || caption.back() != '\t') caption += '\t';
    caption += "Ins";
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    auto add = [&](const std::string& text, bool enabled, void (TV_CustBookN::*run)()) {
        auto* a = new QAction(QString::fromStdString(text), menu);
        if (text == "-")
            a->setSeparator(true);
        else
            QObject::connect(a, &QAction::triggered, this, [this, run] { vcl::guarded([this, run] { (this->*run)(); }); });
        a->setEnabled(enabled);
        menu->insertAction(before, a);
        popup_items_.emplace_back(a);
    };
    add("Редактировать\tEnter", has_record, &TV_CustBookN::DoEdit);
    add(caption, true, &TV_CustBookN::DoAppend);
    add("Удалить\tDel", has_record, &TV_CustBookN::DoDelete);
    add("-", true, nullptr);
}

void TV_CustBookN::PM_AtchPopup() {
    PM_Atch->clear();
    icons_.clear();
    if (!Current() || !attachments_) return;
    if (attachments_->count() == 0) {
        ShowFileManager();
        return;
    }
    QAction* manager = PM_Atch->addAction(QStringLiteral("Менеджер файлов"));
    QObject::connect(manager, &QAction::triggered, this, [this] { vcl::guarded([this] { ShowFileManager(); }); });
    PM_Atch->addSeparator();
    for (int i = 0; i < attachments_->count(); ++i) {
        const TMemoRecdX* f = attachments_->get_item(i);
        std::string caption = f->gettextbyname("blob_name");
        const std::string file = f->isnullbyname("blob_file") ? std::string() : f->gettextbyname("blob_file");
        if (f->isnullbyname("blob_name") || caption.empty()) caption = file;
        const std::string name = attachment_file_name(file);
        const std::size_t dot = name.rfind('.');
        icons_.emplace_back(get_fileicon(dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot)));
        QAction* item = PM_Atch->addAction(icons_.back(), QString::fromStdString(caption));
        item->setData(i);
        QObject::connect(item, &QAction::triggered, this, [this, i] { vcl::guarded([this, i] { OpenAttachment(i); }); });
    }
}

void TV_CustBookN::OpenAttachment(int index) {
    if (!attachments_ || index < 0 || index >= attachments_->count()) return;
    const TMemoRecdX* f = attachments_->get_item(index);
    const std::string id = whole_number(f->gettextbyname("blob_id"));
    const std::string path = unique_filename(get_tempdir(), attachment_file_name(f->gettextbyname("blob_file")), true);
    auto data_row = memo_create(0);
    memo_open_max(data_row.get(), "select blob_data from blobs where blob_id=" + id, 1);
    const std::string_view bytes =
        data_row->count() > 0 ? data_row->get_item(0)->getblock(0).view() : std::string_view();
    if (!write_private_file(path, bytes) || !current_display().open_document(path)) show_lasterror();
}

void TV_CustBookN::ShowFileManager() {
    if (!Current()) raise_error("Запись не выбрана.  ");
    SetDetailParams();
    attachments_dialog dialog = installed_dialog();
    if (!dialog) return;
    auto files = memo_create(0);
    TParam* params = GetParams();
    params->setobject("table_doc", files.get());
    struct forget {
        TParam* p;
        ~forget() { p->setobject("table_doc", nullptr); }
    } forget_table{params};
    if (dialog(params)) {
        SaveAttachments(*files);
        RowChanged();
        mg_main->invalidatecurrent();
    }
}

}  // namespace tb
