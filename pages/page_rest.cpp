// "param rest": the backup file to restore the database from ("backup_file").
#include "core/base/file_helpers.h"
#include "core/params/safe_file.h"
#include "core/tables/tparam.h"
#include "pages/file_dialogs.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/input_checks.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

constexpr const char* kBackupFilter = "Файлы GBK|*.gbk|Все файлы|*.*";

class page_rest : public t_parampage {
public:
    using t_parampage::t_parampage;
    // Settings, paths and passwords: nothing typed here is stored as text.
    bool StoresTexts() const override { return false; }

    QSize DesignSize() const override { return {460, 92}; }

    void CreateControls(TPanlX* panel) override {
        auto* label = dialog().make<TLablX>(panel, "LB_BackupFile");
        label->setText(QStringLiteral("Укажите файл резервной копии из которого надо восстановить базу данных."));
        label->setGeometry(12, 14, 436, 17);
        file_ = dialog().make<TEditX>(panel, "ED_BackupFile");
        file_->setGeometry(12, 40, 340, 23);
        auto* browse = dialog().make<TButtonX>(panel, "BT_Browse");
        browse->setText(QStringLiteral("Обзор..."));
        browse->setGeometry(360, 39, 88, 25);
        QObject::connect(browse, &QPushButton::clicked, browse, [this] { Browse(); });
    }

    std::string Caption() override { return " Восстановление базы данных из резервной копии."; }

    void Load() override { file_->setText(QString::fromStdString(params().getvalue("backup_file"))); }

    bool Save() override {
        const std::string file = file_->text().toStdString();
        if (file.empty()) input_note_abort(file_, "Укажите файл.");
        if (!is_regular_file(file)) input_note_abort(file_, "Файл не найден.");
        params().setvalue("backup_file", file);
        return true;
    }

private:
    void Browse() {
        std::string file = file_->text().toStdString();
        if (choose_open_file("", kBackupFilter, file)) file_->setText(QString::fromStdString(file));
    }

    TEditX* file_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_rest(TV_FormUpdtN& dialog) { return std::make_unique<page_rest>(dialog); }

}  // namespace tb
