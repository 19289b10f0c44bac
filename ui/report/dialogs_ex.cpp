#include "ui/report/dialogs_ex.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPainter>
#include <QScreen>
#include <QHeaderView>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/base/utf8.h"
#include "platform/report/report_text.h"
#include "ui/report/picture_files.h"
#include "ui/vcl/application.h"

namespace tb {

using report::tr_text;

namespace {

constexpr int max_selected_path = 261;
// The file dialogs open at least this wide: the list shows its columns whole.
constexpr int kFileDialogWidth = 720;

// A widget that paints through a function.
class paint_box : public QWidget {
public:
    paint_box(QWidget* parent, std::function<void(QWidget*)> paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (paint_) paint_(this);
    }

private:
    std::function<void(QWidget*)> paint_;
};

QIcon large_icon(const QFileInfo& info) {
    QIcon icon = QFileIconProvider().icon(info);
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
    return icon;
}

// The last extension of a pattern text ("*.bmp;*.jpg" gives ".jpg").
QString pattern_extension(const QString& pattern) {
    const qsizetype dot = pattern.lastIndexOf(u'.');
    return dot < 0 ? QString() : pattern.mid(dot);
}

// The extension of a file name with its dot; empty when it has none.
QString name_extension(const QString& name) {
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > slash ? name.mid(dot) : QString();
}

}  // namespace

// ----- TOpenDialogEx -----

TOpenDialogEx::TOpenDialogEx() = default;
TOpenDialogEx::~TOpenDialogEx() = default;

QString TOpenDialogEx::getfilename() const {
    if (dialog_) {
        const QStringList chosen = dialog_->selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.first().left(max_selected_path);
    }
    return file_name_;
}

void TOpenDialogEx::setinitialdir(const QString& dir) {
    QString d = dir;
    if (d.size() > 1 && (d.endsWith(u'/') || d.endsWith(u'\\')) && d.at(d.size() - 2) != u':') d.chop(1);
    initial_dir_ = d;
}

QLineEdit* TOpenDialogEx::name_box() const {
    return dialog_ ? dialog_->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
}

QString TOpenDialogEx::adjust_type_name(const QString& name, const QString& pattern) {
    const QString ext = pattern_extension(pattern);
    if (ext.isEmpty() || ext == u".*" || name.isEmpty()) return name;
    const QString own = name_extension(name);
    if (own.isEmpty()) return name;
    if ((pattern.toLower() + u';').contains(own.toLower() + u';')) return name;
    return name.left(name.size() - own.size()) + ext;
}

QString TOpenDialogEx::display_name(const QString& path) {
    if ((path.endsWith(u'/') || path.endsWith(u'\\')) && QFileInfo(path).isDir()) {
        const QString name = QDir(path).dirName();
        return QDir(path).isRoot() || name.isEmpty() ? path : name;
    }
    return QFileInfo(path).fileName();
}

void TOpenDialogEx::build_pane(QFileDialog&) {}
void TOpenDialogEx::pane_gone() {}

void TOpenDialogEx::selection_changed() {
    if (OnSelectionChange) OnSelectionChange();
}

void TOpenDialogEx::current_changed(const QString& path) {
    QString s = path;
    if (!s.isEmpty()) {
        const QFileInfo info(s);
        if (s.contains(u'*') || s.contains(u'?'))
            s = info.path();
        else if (!info.exists() && QFileInfo(info.path()).isDir())
            s = info.path();
    }
    selection_ = s;
    selection_changed();
}

void TOpenDialogEx::type_chosen(int index) {
    if (!dialog_ || index < 0 || index >= qt_filters_.size()) return;
    QLineEdit* box = name_box();
    const QString before = box ? box->text() : QString();
    dialog_->selectNameFilter(qt_filters_[index]);
    FilterIndex = index + 1;
    if (save_ && box) {
        const QString after = adjust_type_name(before, patterns_[index]);
        if (box->text() != after) box->setText(after);
    }
    if (OnTypeChange) OnTypeChange();
}

bool TOpenDialogEx::Execute() {
    files_.clear();
    QFileDialog dlg(QApplication::activeWindow());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::HideNameFilterDetails);
    dlg.setWindowTitle(!Title.isEmpty() ? Title
                       : save_       ? tr_text("Сохранить как", "Save as")
                                     : tr_text("Открыть", "Open"));
    dlg.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save_)
        dlg.setFileMode(QFileDialog::AnyFile);
    else if (Options & ofAllowMultiSelect)
        dlg.setFileMode(QFileDialog::ExistingFiles);
    else if (Options & ofFileMustExist)
        dlg.setFileMode(QFileDialog::ExistingFile);
    else
        dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, (Options & ofOverwritePrompt) == 0);
    dlg.setOption(QFileDialog::DontResolveSymlinks, (Options & ofNoDereferenceLinks) != 0);

    // Filter pairs as the toolkit's name filters.
    qt_filters_.clear();
    patterns_.clear();
    const QStringList parts = Filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        patterns_ << parts[i + 1];
        qt_filters_ << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + QStringLiteral(")");
    }
    if (!qt_filters_.isEmpty()) {
        dlg.setNameFilters(qt_filters_);
        dlg.selectNameFilter(qt_filters_[std::clamp(FilterIndex, 1, static_cast<int>(qt_filters_.size())) - 1]);
    }

    QString suffix = DefaultExt;
    if (suffix.isEmpty() && (Options & ofOldStyleDialog)) suffix = name_extension(file_name_);
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    dlg.setDefaultSuffix(suffix);

    const QFileInfo preset(file_name_);
    if (!initial_dir_.isEmpty())
        dlg.setDirectory(initial_dir_);
    else if (!file_name_.isEmpty() && preset.path() != u"." && QFileInfo(preset.path()).isDir())
        dlg.setDirectory(preset.path());
    if (!file_name_.isEmpty()) dlg.selectFile(preset.fileName());

    // No places bar.
    dlg.setSidebarUrls({});
    if (QWidget* bar = dlg.findChild<QWidget*>(QStringLiteral("sidebar"))) bar->hide();

    build_pane(dlg);

    QObject::connect(&dlg, &QFileDialog::currentChanged, &dlg, [this](const QString& path) { current_changed(path); });
    QObject::connect(&dlg, &QFileDialog::directoryEntered, &dlg, [this](const QString&) {
        if (OnFolderChange) OnFolderChange();
    });
    if (auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        // The type change is ours: the dialog's own renaming of the typed
        // name follows another rule.
        QObject::disconnect(types, &QComboBox::activated, &dlg, nullptr);
        QObject::connect(types, &QComboBox::activated, &dlg, [this](int index) { type_chosen(index); });
    }

    // The file list's columns fit their texts once a folder is read.
    if (auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        if (auto* model = qobject_cast<QFileSystemModel*>(view->model())) {
            QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view](const QString&) {
                for (int column = 0; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
            });
        }
    }

    // Centred horizontally, a third of the remaining height from the top;
    // wide enough for the file list's columns.
    dlg.adjustSize();
    dlg.resize(std::max(dlg.width(), kFileDialogWidth), dlg.height());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dlg.move(area.left() + (area.width() - dlg.width()) / 2, area.top() + (area.height() - dlg.height()) / 3);
    }

    dialog_ = &dlg;
    selection_.clear();
    struct closing {
        TOpenDialogEx& d;
        ~closing() {
            d.dialog_ = nullptr;
            d.pane_gone();
            if (d.OnClose) d.OnClose();
        }
    } later{*this};
    if (OnShow) OnShow();

    vcl::run_modal_hook(&dlg);
    if (dlg.exec() != QDialog::Accepted) return false;

    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty()) return false;
    if (Options & ofAllowMultiSelect)
        files_ = chosen;
    else
        files_ = QStringList{chosen.first()};
    file_name_ = files_.first();
    const QString ext = name_extension(file_name_);
    QString wanted = DefaultExt;
    if (!wanted.isEmpty() && !wanted.startsWith(u'.')) wanted.prepend(u'.');
    if (!wanted.isEmpty() && !ext.isEmpty() && ext.compare(wanted, Qt::CaseInsensitive) != 0)
        Options |= ofExtensionDifferent;
    else
        Options &= ~ofExtensionDifferent;
    if (auto* types = dlg.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")); types && types->currentIndex() >= 0)
        FilterIndex = types->currentIndex() + 1;
    return true;
}

// ----- information pane -----

void TOpenInfoDialog::build_pane(QFileDialog& dlg) {
    auto* grid = qobject_cast<QGridLayout*>(dlg.layout());
    InfoPanel = new QWidget(&dlg);
    // The designed height (the icon box and the borders): the file list, not
    // the pane, takes any height the dialog has to spare.
    InfoPanel->setFixedHeight(42 + 2 * 20);
    InfoPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    auto* row = new QHBoxLayout(InfoPanel);
    row->setContentsMargins(20, 20, 20, 20);
    PaintBox = new paint_box(InfoPanel, [this](QWidget* box) {
        if (icon_.isNull()) return;
        QPainter p(box);
        p.drawPixmap(0, 0, icon_.pixmap(32, 32));
    });
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setFixedSize(50, 42);
    InfoLabel = new QLabel(InfoPanel);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    InfoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(PaintBox, 0, Qt::AlignTop);
    row->addWidget(InfoLabel, 1);
    if (grid)
        grid->addWidget(InfoPanel, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dlg.layout())
        dlg.layout()->addWidget(InfoPanel);
}

void TOpenInfoDialog::selection_changed() {
    icon_ = QIcon();
    const QString& sel = selection();
    const QFileInfo info(sel);
    QString text;
    if (!sel.isEmpty() && info.exists()) {
        icon_ = large_icon(info);
        const QString type = QMimeDatabase().mimeTypeForFile(info).comment();
        text = type + (type.isEmpty() ? QString() : QStringLiteral("\n")) + display_name(sel);
    }
    if (OnInfo) OnInfo(sel, text);
    if (InfoLabel) InfoLabel->setText(text);
    if (PaintBox) PaintBox->update();
    TOpenDialogEx::selection_changed();
}

void TOpenInfoDialog::pane_gone() {
    InfoPanel = nullptr;
    PaintBox = nullptr;
    InfoLabel = nullptr;
    icon_ = QIcon();
}

// ----- picture preview pane -----

void TOpenViewDialog::build_pane(QFileDialog& dlg) {
    auto* grid = qobject_cast<QGridLayout*>(dlg.layout());
    PicturePanel = new QWidget(&dlg);
    PicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    PicturePanel->setMinimumWidth(220);
    auto* box = new QVBoxLayout(PicturePanel);
    box->setContentsMargins(20, 20, 20, 20);
    PaintBox = new paint_box(PicturePanel, [this](QWidget* w) { paint(w); });
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    box->addWidget(PaintBox);
    if (grid)
        grid->addWidget(PicturePanel, 0, grid->columnCount(), grid->rowCount(), 1);
    else if (dlg.layout())
        dlg.layout()->addWidget(PicturePanel);
}

void TSaveViewDialog::build_pane(QFileDialog& dlg) {
    if (Options & ofOldStyleDialog) return;
    TOpenViewDialog::build_pane(dlg);
}

void TOpenViewDialog::selection_changed() {
    picture_ = report::Graphic();
    valid_ = false;
    icon_shown_ = false;
    shown_name_.clear();
    const QString& sel = selection();
    const QFileInfo info(sel);
    if (!sel.isEmpty() && info.isFile() && info.isReadable()) {
        try {
            picture_ = load_picture_file(sel);
            valid_ = !picture_.isEmpty();
        } catch (...) {
            picture_ = report::Graphic();
        }
    }
    if (!valid_ && !sel.isEmpty()) {
        picture_ = report::Graphic(large_icon(info).pixmap(32, 32).toImage());
        icon_shown_ = true;
        shown_name_ = display_name(sel);
    }
    if (PaintBox) PaintBox->update();
    TOpenDialogEx::selection_changed();
}

QRect TOpenViewDialog::picture_rect() const {
    if (picture_.isEmpty() || !PaintBox) return {};
    const QSize area = PaintBox->size();
    double w = picture_.size().width(), h = picture_.size().height();
    if (w <= 0 || h <= 0) return {};
    if (w > area.width()) {
        h = h * area.width() / w;
        w = area.width();
    }
    if (h > area.height()) {
        w = w * area.height() / h;
        h = area.height();
    }
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    return QRect((area.width() - iw) / 2, (area.height() - ih) / 2, iw, ih);
}

void TOpenViewDialog::paint(QWidget* box) {
    if (picture_.isEmpty()) return;
    QPainter p(box);
    const QRect r = picture_rect();
    picture_.draw(p, QRectF(r));
    if (icon_shown_) {
        const QFontMetrics fm(box->font());
        const int y = r.bottom() + 1 + 10;
        p.drawText(QRect(0, y, box->width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, shown_name_);
    }
}

void TOpenViewDialog::pane_gone() {
    PicturePanel = nullptr;
    PaintBox = nullptr;
}

}  // namespace tb
