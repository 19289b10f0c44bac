#include "books/attach_dialog.h"

#include <QAudioOutput>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMediaPlayer>
#include <QMenu>
#include <QMimeDatabase>
#include <QPainter>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "books/attach_files.h"
#include "books/book_data.h"
#include "core/base/display.h"
#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "core/base/text_utils.h"
#include "core/base/utf8.h"
#include "core/db/memo_facade.h"
#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/attach_items.h"
#include "pages/form_updt.h"
#include "pages/party_lists.h"
#include "platform/shell/file_icons.h"
#include "platform/shell/system_image_list.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/report/dialogs_ex.h"
#include "ui/report/picture_files.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"

namespace tb {

namespace {

constexpr int kListWidth = 350;
constexpr int kNameLimit = 1024;

std::string open_filter() {
    return "Все файлы|*.*|Документы MS Office|*.doc;*.xls|Текстовые файлы|*.txt;*.sql|Картинки|" +
           picture_filter().section(QLatin1Char('|'), 1, 1).toStdString() +
           "|Видео|*.avi;*.mpg;*.asf;*.mpg;*.mpeg;*.wmv|Музыка|*.mp3;*.wma;*.wav|Архивы|*.zip;*.arj;*.rar";
}

std::string caption_of(const TMemoRecdX& r) {
    const std::string name = r.isnullbyname("blob_name") ? std::string() : r.gettextbyname("blob_name");
    return name.empty() ? r.gettextbyname("blob_file") : name;
}

std::string read_whole_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) raise_error("Невозможно открыть файл \"" + path + "\".  ");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string start_folder() {
    std::string folder = profile_read("attach_folder");
    if (folder.empty()) folder = std::filesystem::current_path().string() + "/";
    return folder;
}

bool is_media(const std::string& path) {
    const QString type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path)).name();
    return type.startsWith(QLatin1String("audio/")) || type.startsWith(QLatin1String("video/"));
}

}  // namespace

report::Graphic load_any_picture(const std::string& path) {
    try {
        return load_picture_file(QString::fromStdString(path));
    } catch (const e_error&) {
    }
    // The formats Qt reads besides the registered ones (PNG and others).
    QImage image(QString::fromStdString(path));
    return image.isNull() ? report::Graphic() : report::Graphic(std::move(image));
}

void GetOpenWithPrograms(const std::string& ext, TMemoTableX& table) {
    table.clear();
    table.fieldsall_clear();
    for (const char* field : {"program_name", "program_title", "program_open"}) table.addfield(field, ftChar, 1024);
    for (const open_with_program& p : open_with_programs(ext)) table.appendvalues({p.name, p.title, p.open});
}

TV_FormAtchN::TV_FormAtchN(QWidget* owner) : TV_CustModlX(owner) {
    resize(640, 400);
    Button1 = make<TButtonX>(PN_Modl, "Button1");
    Button1->setText(QStringLiteral("Да"));
    Button1->setDefault(true);
    Button1->setGeometry(440, 8, 90, 25);
    Button2 = make<TButtonX>(PN_Modl, "Button2");
    Button2->setText(QStringLiteral("Отмена"));
    Button2->setGeometry(540, 8, 90, 25);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });

    pn_parmatch = make<TPanlX>(this, "pn_parmatch");
    pn_parmatch->setBevelOuter(bvNone);
    pn_parmatch->setAlign(vcl::alClient);
    ListView1 = make<QListWidget>(pn_parmatch, "ListView1");
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView1->installEventFilter(this);
    auto button = [this](const char* name, const char* text, int left) {
        auto* b = make<TButtonX>(pn_parmatch, name);
        b->setText(QString::fromUtf8(text));
        b->setGeometry(left, 320, 110, 25);
        return b;
    };
    Button3 = button("Button3", "Добавить", 8);
    Button5 = button("Button5", "Сохранить как...", 124);
    Button6 = button("Button6", "Сохранить все", 240);
    Button4 = button("Button4", "Удалить", 356);
    ChkbX1 = make<QCheckBox>(pn_parmatch, "ChkbX1");
    ChkbX1->setText(QStringLiteral("Просмотр"));
    ChkbX1->setChecked(true);
    ChkbX1->setGeometry(370, 6, 200, 20);

    nb_media = make<QStackedWidget>(pn_parmatch, "nb_media");
    nb_media->setGeometry(370, 30, 262, 282);
    auto page = [this](const char* name) {
        auto* p = new QWidget(nb_media);
        p->setObjectName(QString::fromLatin1(name));
        nb_media->addWidget(p);
        return p;
    };
    pg_none = page("pg_none");
    auto* none = new QLabel(QStringLiteral("(Нет)"), pg_none);
    none->setGeometry(0, 120, 262, 20);
    none->setAlignment(Qt::AlignCenter);
    pg_picture = page("pg_picture");
    Image7 = make<QLabel>(pg_picture, "Image7");
    Image7->setScaledContents(true);
    pg_video = page("pg_video");
    pn_video = make<QVideoWidget>(pg_video, "pn_video");
    pn_video->installEventFilter(this);
    PercentBar1 = make<QSlider>(pg_video, "PercentBar1");
    PercentBar1->setOrientation(Qt::Horizontal);
    PercentBar1->setGeometry(4, 258, 254, 20);
    MediaPlayer1 = new QMediaPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    audio_ = new QAudioOutput(this);
    MediaPlayer1->setAudioOutput(audio_);
    MediaPlayer1->setVideoOutput(pn_video);
    pg_wait = page("pg_wait");
    auto* wait = new QLabel(QStringLiteral("Загрузка..."), pg_wait);
    wait->setGeometry(0, 120, 262, 20);
    wait->setAlignment(Qt::AlignCenter);

    PMenuM2 = new QMenu(this);
    PMenuM2->setObjectName(QStringLiteral("PMenuM2"));
    auto item = [this](const char* name, const char* text, auto slot) {
        QAction* a = PMenuM2->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, this, [this, slot] { vcl::guarded([this, slot] { (this->*slot)(); }); });
        return a;
    };
    QAction* open = item("N7", "Открыть", &TV_FormAtchN::OpenFile);
    PMenuM2->setDefaultAction(open);
    N1 = PMenuM2->addMenu(QStringLiteral("Открыть с помощью"));
    N1->menuAction()->setObjectName(QStringLiteral("N1"));
    PMenuM2->addSeparator();
    item("N4", "Добавить", &TV_FormAtchN::AddFiles);
    item("N6", "Сохранить как...", &TV_FormAtchN::SaveFileAs);
    item("N9", "Сохранить все", &TV_FormAtchN::SaveAllFiles);
    item("N8", "Переименовать", &TV_FormAtchN::Rename);
    item("N5", "Удалить", &TV_FormAtchN::Remove);
    PMenuM2->addSeparator();
    item("N3", "Свойства", &TV_FormAtchN::Properties);
    QObject::connect(PMenuM2, &QMenu::aboutToShow, this, [this] { vcl::guarded([this] { PMenuM2Popup(); }); });

    auto guard = [this](void (TV_FormAtchN::*slot)()) {
        return [this, slot] { vcl::guarded([this, slot] { (this->*slot)(); }); };
    };
    QObject::connect(Button3, &QPushButton::clicked, this, guard(&TV_FormAtchN::AddFiles));
    QObject::connect(Button5, &QPushButton::clicked, this, guard(&TV_FormAtchN::SaveFileAs));
    QObject::connect(Button6, &QPushButton::clicked, this, guard(&TV_FormAtchN::SaveAllFiles));
    QObject::connect(Button4, &QPushButton::clicked, this, guard(&TV_FormAtchN::Remove));
    QObject::connect(ChkbX1, &QCheckBox::clicked, this, guard(&TV_FormAtchN::CheckBox1Click));
    QObject::connect(ListView1, &QListWidget::itemSelectionChanged, this, guard(&TV_FormAtchN::ShowCurrentFile));
    QObject::connect(ListView1, &QListWidget::itemDoubleClicked, this, guard(&TV_FormAtchN::OpenFile));
    QObject::connect(ListView1, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        vcl::guarded([this, i] { RenameTo(i, i->text()); });
    });
    QObject::connect(ListView1, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { PMenuM2->popup(ListView1->viewport()->mapToGlobal(at)); });
    QObject::connect(nb_media, &QStackedWidget::currentChanged, this, [this] { page_changed(); });
    QObject::connect(PercentBar1, &QSlider::sliderMoved, this, [this](int value) {
        MediaPlayer1->setPosition(value);
        MediaPlayer1->play();
    });
    timer_ = new QTimer(this);
    timer_->setInterval(300);
    QObject::connect(timer_, &QTimer::timeout, this, [this] {
        if (nb_media->currentWidget() == pg_video && !PercentBar1->isSliderDown())
            PercentBar1->setValue(int(MediaPlayer1->position()));
    });
}

TV_FormAtchN::~TV_FormAtchN() {
    if (MediaPlayer1) MediaPlayer1->stop();
}

bool TV_FormAtchN::ShowAttachments(TParam* params) {
    QPointer<TV_FormAtchN> dialog(create_form<TV_FormAtchN>());
    try {
        dialog->setCaption(QStringLiteral(" Вложенные файлы"));
        dialog->SetParams(params);
        dialog->SetupAttachments();
        dialog->timer_->start();
        const bool ok = dialog->ShowModalForm();
        delete dialog.data();
        return ok;
    } catch (...) {
        delete dialog.data();
        throw;
    }
}

TMemoTableX& TV_FormAtchN::files() const {
    TMemoTableX* table = const_cast<TV_FormAtchN*>(this)->GetParams()->getobject<TMemoTableX>("table_doc");
    if (!table) raise_error("Не задана таблица вложенных файлов.  ");
    return *table;
}

void TV_FormAtchN::SetupAttachments() {
    show_page(pg_none);
    TParam& p = *GetParams();
    std::string link = p.exists("det_blob_link") ? p.getvalue("det_blob_link") : p.getvalue("det_v_blob_link");
    if (link == "null" || link.empty()) link = "-1";
    TMemoTableX& table = files();
    memo_open(&table,
              "select blob_id,blob_link,blob_file,blob_name,data_insert from blobs where blob_type=0 and blob_link=" +
                  whole_number(link) + " order by data_insert,blob_file",
              false);
    table.addfield("blob_data", ftBlob, 0);
    set_sysimagelist(*ListView1);
    ListView1->clear();
    for (int i = 0; i < table.count(); ++i) add_item(table.get_item(i), QString::fromStdString(caption_of(*table.get_item(i))));
    CheckBox1Click();
}

void TV_FormAtchN::add_item(TMemoRecdX* record, const QString& caption) {
    const QSignalBlocker quiet(ListView1);
    const int icon = get_sysiconindex(attachment_disk_name(record->gettextbyname("blob_file")), false);
    auto* item = new QListWidgetItem(system_image_list::instance().icon(icon), caption, ListView1);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    set_item_record(*item, record);
}

TMemoRecdX* TV_FormAtchN::Selected() const {
    const QList<QListWidgetItem*> items = ListView1->selectedItems();
    return items.isEmpty() ? nullptr : item_record(*items.front());
}

std::string TV_FormAtchN::WriteTempFile(const TMemoRecdX& record, bool show_wait) {
    QWidget* before = nb_media->currentWidget();
    if (show_wait) {
        nb_media->setCurrentWidget(pg_wait);
        pg_wait->repaint();
    }
    struct restore {
        TV_FormAtchN* d;
        QWidget* page;
        bool on;
        ~restore() {
            if (on && d->nb_media->currentWidget() == d->pg_wait) d->nb_media->setCurrentWidget(page);
        }
    } back{this, before, show_wait};
    const std::string path = temp_attachment_path(record.gettextbyname("blob_file"));
    write_new_file(path, attachment_bytes(record));
    return path;
}

void TV_FormAtchN::show_page(QWidget* page) {
    if (nb_media->currentWidget() == page) page_changed();
    else nb_media->setCurrentWidget(page);
}

void TV_FormAtchN::set_picture(report::Graphic picture) {
    picture_ = std::move(picture);
    if (picture_.isEmpty()) {
        show_page(pg_none);
        return;
    }
    QImage image(picture_.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        picture_.draw(painter, QRectF(QPointF(0, 0), QSizeF(picture_.size())));
    }
    Image7->setPixmap(QPixmap::fromImage(image));
    show_page(pg_picture);
}

void TV_FormAtchN::page_changed() {
    QWidget* page = nb_media->currentWidget();
    const QRect frame = page->rect().adjusted(4, 4, -4, -4);
    if (page == pg_none) {
        picture_ = report::Graphic();
        Image7->clear();
        MediaPlayer1->stop();
        MediaPlayer1->setSource(QUrl());
        PercentBar1->setValue(0);
    } else if (page == pg_picture) {
        QRect r(QPoint(0, 0), picture_.size());
        r.moveCenter(frame.center());
        FitPictureRect(r, frame);
        Image7->setGeometry(r);
    } else if (page == pg_video) {
        PercentBar1->setMaximum(int(MediaPlayer1->duration()));
        pn_video->setGeometry(frame.adjusted(0, 0, 0, -28));
        MediaPlayer1->play();
    }
}

bool TV_FormAtchN::try_media(const std::string& path) {
    if (!is_media(path)) return false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(MediaPlayer1, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus s) {
        if (s != QMediaPlayer::LoadingMedia) loop.quit();
    });
    MediaPlayer1->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    if (MediaPlayer1->mediaStatus() == QMediaPlayer::LoadingMedia) {
        limit.start(5000);
        loop.exec();
    }
    const QMediaPlayer::MediaStatus s = MediaPlayer1->mediaStatus();
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::BufferingMedia ||
           s == QMediaPlayer::EndOfMedia;
}

void TV_FormAtchN::ShowCurrentFile() {
    TMemoRecdX* record = Selected();
    Button4->setEnabled(record != nullptr);
    Button5->setEnabled(record != nullptr);
    if (has_shown_ && record == shown_) return;
    has_shown_ = true;
    shown_ = record;
    if (!record || !ChkbX1->isChecked()) {
        show_page(pg_none);
        return;
    }
    const std::string path = WriteTempFile(*record, true);
    report::Graphic picture = load_any_picture(path);
    if (!picture.isEmpty()) {
        set_picture(std::move(picture));
        return;
    }
    if (try_media(path)) {
        show_page(pg_video);
        return;
    }
    MediaPlayer1->setSource(QUrl());
    set_picture(report::Graphic(get_shellicon(path, true, true, false).toImage()));
}

void TV_FormAtchN::CheckBox1Click() {
    const int height = 310;
    ListView1->setGeometry(8, 8, ChkbX1->isChecked() ? kListWidth : 624, height);
    nb_media->setVisible(ChkbX1->isChecked());
    has_shown_ = false;
    shown_ = nullptr;
    ShowCurrentFile();
}

void TV_FormAtchN::OpenFile() {
    TMemoRecdX* record = Selected();
    if (!record) return;
    const std::string path = WriteTempFile(*record, false);
    if (!current_display().open_document(path)) show_lasterror();
}

void TV_FormAtchN::PMenuM2Popup() {
    N1->clear();
    TMemoRecdX* record = Selected();
    programs_.clear();
    if (record) {
        const std::string name = attachment_disk_name(record->gettextbyname("blob_file"));
        programs_ = open_with_programs(extract_ext(name));
    }
    for (const open_with_program& p : programs_) {
        QAction* a = N1->addAction(QString::fromStdString(p.title));
        QObject::connect(a, &QAction::triggered, this, [this, p] { vcl::guarded([this, p] { OpenWith(p); }); });
    }
    if (!programs_.empty()) N1->addSeparator();
    QAction* choose = N1->addAction(QStringLiteral("Выбрать программу..."));
    QObject::connect(choose, &QAction::triggered, this, [this] { vcl::guarded([this] { ChooseProgram(); }); });
    for (const char* name : {"N7", "N6", "N8", "N5", "N3"})
        if (QAction* a = PMenuM2->findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(record != nullptr);
    N1->menuAction()->setEnabled(record != nullptr);
}

void TV_FormAtchN::OpenWith(const open_with_program& program) {
    TMemoRecdX* record = Selected();
    if (!record) return;
    const std::string path = WriteTempFile(*record, false);
    std::string refusal;
    if (start_open_with(program, path, &refusal)) return;
    if (!refusal.empty())
        show_error("Программа \"" + program.title + "\" не запущена: " + refusal + ".  ");
    else
        show_error("Не удалось запустить программу \"" + program.title + "\".  ");
}

void TV_FormAtchN::ChooseProgram() {
    TMemoRecdX* record = Selected();
    if (!record) return;
    const std::vector<open_with_program> all = all_applications();
    QDialog chooser(this);
    chooser.setObjectName(QStringLiteral("ProgramChooser"));
    chooser.setWindowTitle(QStringLiteral(" Выбрать программу"));
    auto* layout = new QVBoxLayout(&chooser);
    auto* list = new QListWidget(&chooser);
    list->setObjectName(QStringLiteral("LV_Programs"));
    for (const open_with_program& p : all) list->addItem(QString::fromStdString(p.title));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &chooser);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &chooser, &QDialog::accept);
    vcl::run_modal_hook(&chooser);
    if (chooser.exec() != QDialog::Accepted || list->currentRow() < 0) return;
    OpenWith(all[std::size_t(list->currentRow())]);
}

void TV_FormAtchN::AddFiles() {
    TOpenViewDialog dialog;
    dialog.Filter = QString::fromStdString(open_filter());
    dialog.Options = ofAllowMultiSelect | ofFileMustExist | ofHideReadOnly;
    if (!dialog.Execute()) return;
    for (const QString& file : dialog.Files()) AddFile(file.toStdString());
}

void TV_FormAtchN::AddFile(const std::string& path) {
    const std::string name = extract_name(path);
    require_storable_file_name(name);
    const std::string bytes = read_whole_file(path);
    TMemoRecdX* record = files().append();
    record->settextbyname("blob_file", name);
    record->settextbyname("blob_name", name);
    record->setblockbyname("blob_data", t_block(bytes));
    add_item(record, QString::fromStdString(name));
}

void TV_FormAtchN::SaveFileAs() {
    TMemoRecdX* record = Selected();
    if (!record) return;
    GetParams()->setvalue("folder", start_folder());
    TSaveViewDialog dialog;
    dialog.Filter = QStringLiteral("Все файлы|*.*");
    dialog.FilterIndex = 1;
    dialog.Options = ofOverwritePrompt | ofPathMustExist | ofHideReadOnly;
    dialog.setInitialDir(QString::fromStdString(GetParams()->getvalue("folder")));
    dialog.setFileName(QString::fromStdString(attachment_disk_name(record->gettextbyname("blob_file"))));
    if (!dialog.Execute()) return;
    SaveAs(dialog.FileName().toStdString());
}

void TV_FormAtchN::SaveAs(const std::string& path) {
    TMemoRecdX* record = Selected();
    if (!record) return;
    profile_write("attach_folder", extract_path(path));
    write_new_file(path, attachment_bytes(*record));
}

void TV_FormAtchN::SaveAllFiles() {
    TParam& p = *GetParams();
    p.setvalue("folder", start_folder());
    p.setobject("listview", ListView1);
    struct forget {
        TParam& p;
        ~forget() { p.setobject("listview", nullptr); }
    } forget_list{p};
    TMemoTableX& table = files();
    for (int i = 0; i < table.count(); ++i) table.get_item(i)->checked = false;
    if (!ShowParamPage(&p, "param asel")) return;
    SaveAll(p.getvalue("folder"));
}

void TV_FormAtchN::SaveAll(const std::string& folder_text) {
    std::string folder = folder_text;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    profile_write("attach_folder", folder);
    TMemoTableX& table = files();
    for (int i = 0; i < table.count(); ++i) {
        TMemoRecdX* r = table.get_item(i);
        if (!r->visible || !r->checked) continue;
        // A file of the user's folder is never replaced: a free "[n]" name.
        write_new_file(unique_filename(folder, attachment_disk_name(r->gettextbyname("blob_file")), false),
                       attachment_bytes(*r));
    }
}

void TV_FormAtchN::Rename() {
    const QList<QListWidgetItem*> items = ListView1->selectedItems();
    if (!items.isEmpty()) ListView1->editItem(items.front());
}

void TV_FormAtchN::RenameTo(QListWidgetItem* item, const QString& text) {
    TMemoRecdX* record = item ? item_record(*item) : nullptr;
    if (!record) return;
    std::string name = utf8::cut(strip_char(text.toStdString(), U' '), kNameLimit);
    const std::string stored = record->isnullbyname("blob_name") ? std::string() : record->gettextbyname("blob_name");
    if (const char32_t bad = find_unstorable_char(name)) {
        // Refused by name: the entry keeps its stored name.
        {
            const QSignalBlocker quiet(ListView1);
            item->setText(QString::fromStdString(stored));
        }
        show_warning(unstorable_char_text(bad) + "\r\rИмя не изменено.  ");
        return;
    }
    {
        const QSignalBlocker quiet(ListView1);
        item->setText(QString::fromStdString(name));
    }
    if (name == stored) return;
    record->settextbyname("blob_name", name);
    record->modified = true;
}

void TV_FormAtchN::Remove() {
    const QList<QListWidgetItem*> items = ListView1->selectedItems();
    if (items.isEmpty()) return;
    if (TMemoRecdX* r = item_record(*items.front())) r->visible = false;
    delete items.front();
    ShowCurrentFile();
}

void TV_FormAtchN::Properties() {
    TMemoRecdX* r = Selected();
    if (!r) return;
    std::string text = "Имя: " + r->gettextbyname("blob_name") + "\r\rФайл: " + r->gettextbyname("blob_file") + "\r\r";
    text += r->isnullbyname("blob_id") ? std::string("Новый файл") : "Создан: " + r->gettextbyname("data_insert");
    show_info(text);
}

bool TV_FormAtchN::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pn_video && event->type() == QEvent::MouseButtonPress) {
        if (MediaPlayer1->playbackState() == QMediaPlayer::PlayingState) MediaPlayer1->pause();
        else MediaPlayer1->play();
        return true;
    }
    // While a name is edited the keys belong to the editor; those it leaves
    // unused still come up to the list and must not run a command.
    if (watched == ListView1 && event->type() == QEvent::KeyPress &&
        !ListView1->indexWidget(ListView1->currentIndex())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        void (TV_FormAtchN::*command)() = nullptr;
        if (key == Qt::Key_Insert) command = &TV_FormAtchN::AddFiles;
        else if (key == Qt::Key_Return || key == Qt::Key_Enter) command = &TV_FormAtchN::SaveFileAs;
        else if (key == Qt::Key_F2) command = &TV_FormAtchN::Rename;
        else if (key == Qt::Key_Delete) command = &TV_FormAtchN::Remove;
        if (command) {
            vcl::guarded([this, command] { (this->*command)(); });
            return true;
        }
    }
    return TV_CustModlX::eventFilter(watched, event);
}

void TV_FormAtchN::keyPressEvent(QKeyEvent* e) { TV_CustModlX::keyPressEvent(e); }

}  // namespace tb
