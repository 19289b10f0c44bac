#include "pages/photo_frame.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "pages/party_lists.h"
#include "ui/controls/simple_controls.h"
#include "ui/report/dialogs_ex.h"
#include "ui/report/picture_files.h"
#include "ui/vcl/application.h"
#include "ui/windows/cust_form.h"

namespace tb {

namespace {

class photo_box : public QWidget {
public:
    photo_box(const report::Graphic& photo, QWidget* parent) : QWidget(parent), photo_(photo) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (photo_.isEmpty()) return;
        QPainter painter(this);
        photo_.draw(painter, QRectF(rect()));
    }

private:
    const report::Graphic& photo_;
};

// A double click on the picture chooses another.
class double_click : public QObject {
public:
    double_click(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick) return false;
        vcl::guarded(action_);
        return true;
    }

private:
    std::function<void()> action_;
};

// The stored name as a plain file name in the temporary folder.
std::string plain_name(const std::string& stored) {
    std::string name = stored.substr(stored.find_last_of("/\\") == std::string::npos ? 0 : stored.find_last_of("/\\") + 1);
    if (name.empty() || name == "." || name == "..") name = "picture";
    return name;
}

// The registered picture formats by extension, else any image Qt reads.
report::Graphic load_photo(const std::string& path) {
    try {
        return load_picture_file(QString::fromStdString(path));
    } catch (const e_error&) {
        QImage image(QString::fromStdString(path));
        if (image.isNull()) throw;
        return report::Graphic(std::move(image));
    }
}

std::string read_bytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) raise_error("Не удалось открыть файл \"" + path + "\".  ");
    return f.readAll().toStdString();
}

}  // namespace

t_photo_frame::t_photo_frame(TV_CustFormX& form, QWidget* parent, const QRect& frame, const char* image_name,
                             const char* button_name)
    : frame_(frame) {
    button_ = form.make<TButtonX>(parent, button_name);
    button_->setText(QStringLiteral("  (Фотография)"));
    button_->setGeometry(frame);
    image_ = new photo_box(photo_, parent);
    image_->setObjectName(QString::fromLatin1(image_name));
    form.add_component(image_);
    image_->setGeometry(frame);
    image_->setContextMenuPolicy(Qt::CustomContextMenu);
    menu_ = new QMenu(image_);
    auto choose_action = [this] {
        if (list_) choose(*list_);
    };
    QObject::connect(button_, &QPushButton::clicked, image_, [choose_action] { vcl::guarded(choose_action); });
    QObject::connect(menu_->addAction(QStringLiteral("Изменить рисунок")), &QAction::triggered, image_,
                     [choose_action] { vcl::guarded(choose_action); });
    QObject::connect(menu_->addAction(QStringLiteral("Удалить рисунок")), &QAction::triggered, image_, [this] {
        if (list_) remove(*list_);
    });
    QObject::connect(image_, &QWidget::customContextMenuRequested, image_,
                     [this](const QPoint& at) { menu_->popup(image_->mapToGlobal(at)); });
    filter_ = new double_click(image_, choose_action);
    image_->installEventFilter(filter_);
}

t_photo_frame::~t_photo_frame() = default;

void t_photo_frame::load_stored(TParam& list, const std::string& link) {
    list_ = &list;
    auto rows = memo_create(0);
    memo_open_max(rows.get(),
                  "select blob_file,blob_data from blobs where blob_link=" + statement_id(link == "null" ? "-1" : link) +
                      " and blob_type=1",
                  2);
    if (rows->count() != 1) {
        list.setvalue("det_blob_file", "null");
        fit();
        return;
    }
    const TMemoRecdX* r = rows->get_item(0);
    list.setvalue("det_blob_file", r->gettextbyname("blob_file"));
    bytes_ = std::string(r->getblockbyname("blob_data").view());
    try {
        const std::string path = unique_filename(get_tempdir(), plain_name(r->gettextbyname("blob_file")), true);
        save_block_tofile(path, t_block(bytes_));
        photo_ = load_photo(path);
    } catch (const e_error&) {
        photo_ = report::Graphic();
    }
    fit();
}

void t_photo_frame::choose(TParam& list) {
    TOpenViewDialog dialog;
    dialog.Filter = picture_filter();
    dialog.Options |= ofFileMustExist | ofPathMustExist;
    if (!dialog.Execute() || dialog.FileName().isEmpty()) return;
    take_file(list, dialog.FileName().toStdString());
}

void t_photo_frame::take_file(TParam& list, const std::string& path) {
    require_storable_file_name(extract_name(path));
    list_ = &list;
    report::Graphic photo = load_photo(path);
    bytes_ = read_bytes(path);
    photo_ = std::move(photo);
    list.setvalue("det_blob_file", extract_name(path));
    list.setvalue("image_change", "1");
    fit();
}

void t_photo_frame::remove(TParam& list) {
    photo_ = report::Graphic();
    bytes_.clear();
    list.setvalue("det_blob_file", "null");
    fit();
}

void t_photo_frame::write_stream(TParam& list) const {
    if (list.getvalue("det_blob_file") == "null") return;
    if (t_memstream* stream = list.getobject<t_memstream>("det_image_stream")) {
        stream->clear();
        stream->write(bytes_);
    }
}

void t_photo_frame::fit() {
    button_->setVisible(photo_.isEmpty());
    QRect r = frame_;
    if (!photo_.isEmpty()) {
        r = QRect(QPoint(0, 0), photo_.size());
        r.moveCenter(frame_.center());
        FitPictureRect(r, frame_);
    }
    image_->setGeometry(r);
    image_->update();
}

}  // namespace tb
