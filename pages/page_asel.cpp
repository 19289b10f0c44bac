// "param asel": which attachments to save and into which folder. The
// caller's list of files rides in the list as "listview"; the chosen
// records get their check mark, "folder" the folder.
#include <QListWidget>

#include <filesystem>

#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "pages/attach_items.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "platform/shell/file_icons.h"
#include "platform/shell/folder_dialog.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/form.h"

namespace tb {

namespace {

bool folder_exists(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

class page_asel : public t_parampage {
public:
    using t_parampage::t_parampage;
    // A folder to save into: nothing typed here is stored as text.
    bool StoresTexts() const override { return false; }

    QSize DesignSize() const override { return {420, 330}; }
    std::string Caption() override { return " Сохранить файлы"; }

    void CreateControls(TPanlX* panel) override {
        auto* label = dialog().make<TLablX>(panel, "LB_Files");
        label->setText(QStringLiteral("Файлы:"));
        label->setGeometry(12, 8, 200, 17);
        list_ = dialog().make<QListWidget>(panel, "LV_Files");
        list_->setSelectionMode(QAbstractItemView::MultiSelection);
        list_->setGeometry(12, 28, 396, 200);
        set_sysimagelist(*list_);
        auto* all = button(panel, "BT_All", "Выделить все", 12, 234);
        QObject::connect(all, &QPushButton::clicked, list_, [this] { list_->selectAll(); });
        auto* folder_label = dialog().make<TLablX>(panel, "LB_Folder");
        folder_label->setText(QStringLiteral("Папка:"));
        folder_label->setGeometry(12, 268, 60, 17);
        folder_ = dialog().make<TEditX>(panel, "ED_Folder");
        folder_->setGeometry(70, 264, 250, 23);
        auto* browse = button(panel, "BT_Browse", "Обзор...", 328, 263);
        QObject::connect(browse, &QPushButton::clicked, browse, [this] { Browse(); });
        auto* save = button(panel, "BT_Save", "Сохранить", 228, 298);
        QObject::connect(save, &QPushButton::clicked, save, [this] { dialog().setModalResult(vcl::mrOk); });
        auto* cancel = button(panel, "BT_Cancel", "Отмена", 328, 298);
        QObject::connect(cancel, &QPushButton::clicked, cancel,
                         [this] { dialog().setModalResult(vcl::mrCancel); });
    }

    void Load() override {
        folder_->setText(QString::fromStdString(params().getvalue("folder")));
        QListWidget* source = params().getobject<QListWidget>("listview");
        if (!source) return;
        for (int i = 0; i < source->count(); ++i) {
            const QListWidgetItem* from = source->item(i);
            auto* item = new QListWidgetItem(from->icon(), from->text(), list_);
            set_item_record(*item, item_record(*from));
            item->setSelected(true);
        }
    }

    bool Save() override {
        std::string folder = folder_->text().toStdString();
        if (!folder_exists(folder)) {
            if (!ask_question("Папка для сохранения файлов не существует.  \r\rСоздать?\r")) throw e_abort();
            make_path(folder);
        }
        for (int i = 0; i < list_->count(); ++i)
            if (TMemoRecdX* r = item_record(*list_->item(i))) r->checked = list_->item(i)->isSelected();
        params().setvalue("folder", folder);
        return true;
    }

private:
    TButtonX* button(TPanlX* panel, const char* name, const char* caption, int left, int top) {
        auto* b = dialog().make<TButtonX>(panel, name);
        b->setText(QString::fromUtf8(caption));
        b->setGeometry(left, top, 90, 25);
        return b;
    }

    void Browse() {
        std::string folder = folder_->text().toStdString();
        if (select_folder(folder)) folder_->setText(QString::fromStdString(folder));
    }

    QListWidget* list_ = nullptr;
    TEditX* folder_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_asel(TV_FormUpdtN& dialog) { return std::make_unique<page_asel>(dialog); }

}  // namespace tb
