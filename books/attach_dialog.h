#pragma once
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

#include "platform/report/report_graphic.h"
#include "platform/shell/open_with.h"
#include "ui/windows/cust_modl.h"

class QAudioOutput;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMediaPlayer;
class QMenu;
class QSlider;
class QStackedWidget;
class QTimer;
class QVideoWidget;

// The modal dialog " Вложенные файлы": the files of one record of a book or
// journal in a list, with a preview of pictures, videos and sounds; open,
// open with another program, add, save, rename, remove and properties. It
// edits the caller's table under "table_doc" only; the caller writes it.
namespace tb {

class TButtonX;
class TMemoRecdX;
class TMemoTableX;
class TPanlX;
class TParam;

// The file as a picture: the registered picture formats by extension, else
// any image Qt reads; empty when it is none.
report::Graphic load_any_picture(const std::string& path);

class TV_FormAtchN : public TV_CustModlX {
public:
    explicit TV_FormAtchN(QWidget* owner = nullptr);
    ~TV_FormAtchN() override;

    // Makes, fills, shows and frees the dialog over the caller's list; true
    // when it was closed with OK.
    static bool ShowAttachments(TParam* params);

    void SetupAttachments();

    // ---- commands ----
    void OpenFile();
    void OpenWith(const open_with_program& program);
    // The chooser over every application entry, then OpenWith.
    void ChooseProgram();
    // The open dialog, then AddFile for each chosen file.
    void AddFiles();
    void AddFile(const std::string& path);
    // The save dialog in the remembered folder, then SaveAs.
    void SaveFileAs();
    void SaveAs(const std::string& path);
    // "param asel", then SaveAll.
    void SaveAllFiles();
    // Every marked record into the folder, never over an existing file.
    void SaveAll(const std::string& folder);
    void Rename();
    void RenameTo(QListWidgetItem* item, const QString& text);
    void Remove();
    void Properties();

    // The selected item's record; null without one.
    TMemoRecdX* Selected() const;
    // The record's file in the temporary folder; its path.
    std::string WriteTempFile(const TMemoRecdX& record, bool show_wait);
    // The submenu "Открыть с помощью" for the selected file.
    void BuildOpenWithMenu();
    const std::vector<open_with_program>& Programs() const { return programs_; }

    void ShowCurrentFile();
    void CheckBox1Click();

    // ---- controls ----
    TButtonX* Button1 = nullptr;   // "Да"
    TButtonX* Button2 = nullptr;   // "Отмена"
    TPanlX* pn_parmatch = nullptr;
    QListWidget* ListView1 = nullptr;
    TButtonX* Button3 = nullptr;   // "Добавить"
    TButtonX* Button5 = nullptr;   // "Сохранить как..."
    TButtonX* Button6 = nullptr;   // "Сохранить все"
    TButtonX* Button4 = nullptr;   // "Удалить"
    QCheckBox* ChkbX1 = nullptr;   // "Просмотр"
    QStackedWidget* nb_media = nullptr;
    QWidget* pg_none = nullptr;
    QWidget* pg_picture = nullptr;
    QWidget* pg_video = nullptr;
    QWidget* pg_wait = nullptr;
    QLabel* Image7 = nullptr;
    QVideoWidget* pn_video = nullptr;
    QSlider* PercentBar1 = nullptr;
    QMediaPlayer* MediaPlayer1 = nullptr;
    QMenu* PMenuM2 = nullptr;
    QMenu* N1 = nullptr;           // "Открыть с помощью"

    // The picture shown on "pg_picture".
    const report::Graphic& Picture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    TMemoTableX& files() const;
    void add_item(TMemoRecdX* record, const QString& caption);
    void show_page(QWidget* page);
    void page_changed();
    void set_picture(report::Graphic picture);
    bool try_media(const std::string& path);
    void follow_selection();

    report::Graphic picture_;
    std::vector<open_with_program> programs_;
    TMemoRecdX* shown_ = nullptr;
    bool has_shown_ = false;
    QAudioOutput* audio_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace tb
