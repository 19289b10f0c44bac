#include "books/picture_book.h"

#include <unistd.h>

#include <QPainter>

#include <memory>

#include "books/attach_dialog.h"
#include "books/attach_files.h"
#include "books/attached_pictures.h"
#include "books/book_data.h"
#include "books/preview_pane.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "shell/app_settings.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/pmenu_m.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/report/page_sources.h"
#include "ui/report/preview_window.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

constexpr int kPictureWidth = 140;

}  // namespace

TV_CustBookB::TV_CustBookB(QWidget* owner) : TV_CustBookN(owner) {
    mg_main->RowInterval = 10;
    mg_main->setoptions(xo(xoEdit) | xo(xoAddFilter) | xo(xoNullShow) | xo(xoShowNoFocus) | xo(xoCanNote));
    const t_previewpane pane = make_preview_pane(*this);
    PanlX1 = pane.PanlX1;
    TextEdit1 = pane.TextEdit1;
    Panel1 = pane.Panel1;
    BT_Atch = pane.BT_Atch;
    BT_View = pane.BT_View;
    BT_Atch->OnClick = [this](TVirtualSpeedButton*) { BT_AtchClick(); };
    BT_View->OnClick = [this](TVirtualSpeedButton*) { BT_ViewClick(); };
}

TV_CustBookB::~TV_CustBookB() = default;

void TV_CustBookB::InitForm() {
    TV_CustBookN::InitForm();
    AddDropTarget(TextEdit1);
}

t_bookblob& TV_CustBookB::blob_data() {
    auto* d = dynamic_cast<t_bookblob*>(data.get());
    if (!d) raise_error("Справочник не хранит файлы.  ");
    return *d;
}

void TV_CustBookB::GetBlobLink(std::string& link) {
    TMemoRecdX* r = Current();
    if (!r) raise_error("Запись не выбрана.  ");
    blob_data().ensurebloblink(r, link);
}

void TV_CustBookB::FilesDropped(QWidget* target) {
    if (target != TextEdit1) return;
    WriteDroppedFiles();
    LoadAttachments();
    if (TMemoRecdX* r = Current()) blob_data().refreshrecord(r);
    mg_main->invalidatecurrent();
}

void TV_CustBookB::SaveAttachments(TMemoTableX& files) {
    TMemoRecdX* r = Current();
    if (r) blob_data().saveattachments(r, files);
}

void TV_CustBookB::LoadAttachments() {
    TV_CustBookN::LoadAttachments();
    LoadPicture();
}

void TV_CustBookB::LoadPicture() {
    picture_ = report::Graphic();
    picture_file_.clear();
    TMemoRecdX* r = Current();
    if (!r || r->isnullbyname("blob_link")) return;
    auto rows = memo_create(0);
    memo_open_max(rows.get(),
                  "select blob_file,blob_data from blobs where blob_type=1 and blob_link=" +
                      whole_number(r->gettextbyname("blob_link")),
                  1);
    if (rows->count() == 0) return;
    const TMemoRecdX* row = rows->get_item(0);
    picture_file_ = row->gettextbyname("blob_file");
    const std::string path = temp_attachment_path(picture_file_);
    try {
        write_new_file(path, row->getblockbyname("blob_data").view());
        picture_ = load_any_picture(path);
    } catch (const e_error&) {
        picture_ = report::Graphic();   // an unreadable picture shows none
    }
    ::unlink(path.c_str());
}

void TV_CustBookB::RowChanged() {
    TV_CustBookN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TMemoRecdX* r = Current();
    std::string text = "нет содержания";
    if (r) GetPreviewText(r, text);
    const bool has_picture = !picture_.isEmpty();
    TextEdit1->LeftMargin = has_picture ? 170 : 20;
    TextEdit1->addtagtext(text);
    if (!has_picture) return;
    const QSize size = picture_.size();
    QRect rect;
    if (size.width() > kPictureWidth)
        rect = QRect(10, 15, kPictureWidth, size.height() * kPictureWidth / size.width());
    else
        rect = QRect(10 + (kPictureWidth - size.width()) / 2, 15, size.width(), size.height());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        picture_.draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    TextEdit1->addpicture(image, rect);
    if (t_textblock* b = TextEdit1->lastblock()) b->id = picture_click_id;
}

void TV_CustBookB::BT_AtchClick() {
    const QPoint at = BT_Atch->mapToGlobal(QPoint(0, -2));
    PM_Atch->Popup(at.x(), at.y());
}

void TV_CustBookB::BT_ViewClick() { ShowAttachedPictures(Current(), attachments_hint); }

void TV_CustBookB::PrintPreview() {
    std::string title;
    if (TMemoRecdX* r = Current()) GetPreviewTitle(r, title);
    std::unique_ptr<t_pictures> source(t_pictures::createpicture(
        QString::fromStdString(title), QString::fromStdString(picture_file_), &picture_));
    std::unique_ptr<TV_frPreview> viewer(create_form<TV_frPreview>());
    viewer->ShowPreview(source.get());
}

}  // namespace tb
