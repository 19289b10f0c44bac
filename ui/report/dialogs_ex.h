#pragma once
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/report/report_graphic.h"

#include <QFileDialog>
class QLabel;
class QLineEdit;
class QWidget;

// The program's own file dialogs: an open/save dialog whose file name can be
// read while it is open, and variants with a pane: an information pane below
// the standard controls (the selected item's icon, type and name) and a
// picture preview to their right. The dialogs are the toolkit's own (not the
// desktop's), so that the panes can be added; while a dialog runs, the
// program's modal hook sees it (tests drive it from there).
namespace tb {

// Options of the file dialogs.
enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0,
    ofOverwritePrompt = 1u << 1,
    ofHideReadOnly = 1u << 2,
    ofNoChangeDir = 1u << 3,
    ofShowHelp = 1u << 4,
    ofNoValidate = 1u << 5,
    ofAllowMultiSelect = 1u << 6,
    ofExtensionDifferent = 1u << 7,
    ofPathMustExist = 1u << 8,
    ofFileMustExist = 1u << 9,
    ofCreatePrompt = 1u << 10,
    ofShareAware = 1u << 11,
    ofNoReadOnlyReturn = 1u << 12,
    ofNoTestFileCreate = 1u << 13,
    ofNoNetworkButton = 1u << 14,
    ofNoLongNames = 1u << 15,
    ofOldStyleDialog = 1u << 16,
    ofNoDereferenceLinks = 1u << 17,
};

class TCommonDialogEx {
public:
    virtual ~TCommonDialogEx() = default;

    bool Ctl3D = true;
    int HelpContext = 0;
    // When the dialog has been made and placed, and when it is gone.
    std::function<void()> OnShow;
    std::function<void()> OnClose;
};

class TOpenDialogEx : public TCommonDialogEx {
public:
    TOpenDialogEx();
    ~TOpenDialogEx() override;

    QString DefaultExt;
    // "description|pattern" pairs joined by "|"; patterns separated by ";".
    QString Filter;
    // 1-based; while open the type last chosen.
    int FilterIndex = 1;
    unsigned Options = ofHideReadOnly;
    QString Title;
    std::function<void()> OnFolderChange;
    std::function<void()> OnSelectionChange;
    std::function<void()> OnTypeChange;

    // While open, the path selected in the dialog; otherwise the stored name.
    QString FileName() const { return getfilename(); }
    QString getfilename() const;
    void setFileName(const QString& name) { file_name_ = name; }
    QString InitialDir() const { return initial_dir_; }
    // Stored without one trailing "/" (the root keeps it).
    void setinitialdir(const QString& dir);
    void setInitialDir(const QString& dir) { setinitialdir(dir); }

    // The chosen files (several with ofAllowMultiSelect).
    const QStringList& Files() const { return files_; }
    QStringList& History() { return history_; }
    // The path the user has selected at this moment: a folder for a pattern
    // or for a name that does not exist in an existing folder.
    const QString& selection() const { return selection_; }

    // True when the user confirmed.
    virtual bool Execute();

    // While Execute runs: the dialog, and its file-name box.
    QFileDialog* dialog() const { return dialog_; }
    QLineEdit* name_box() const;

    // The name the file-name box shows after the type changed to a filter
    // with that pattern text (save variants): its extension becomes the
    // pattern's last one unless the pattern takes it already; a name without
    // extension and the pattern ".*" leave it alone.
    static QString adjust_type_name(const QString& name, const QString& pattern);
    // The file-name part of a path; for a folder path ending in "/" the
    // folder's own name (the root itself).
    static QString display_name(const QString& path);

protected:
    // Adds the pane to the dialog being made.
    virtual void build_pane(QFileDialog& dlg);
    // The selection changed: panes update, then OnSelectionChange.
    virtual void selection_changed();
    virtual void pane_gone();

    bool save_ = false;

private:
    void current_changed(const QString& path);
    void type_chosen(int index);

    QString file_name_;
    QString initial_dir_;
    QStringList files_;
    QStringList history_;
    QString selection_;
    QStringList qt_filters_;
    QStringList patterns_;
    QPointer<QFileDialog> dialog_;
};

// The information variants: a pane below the standard controls with the
// selection's icon and its type and name.
class TOpenInfoDialog : public TOpenDialogEx {
public:
    // May replace the label's text for the selection.
    std::function<void(const QString& selection, QString& text)> OnInfo;

    // While open.
    QWidget* InfoPanel = nullptr;
    QWidget* PaintBox = nullptr;
    QLabel* InfoLabel = nullptr;
    const QIcon& icon() const { return icon_; }

protected:
    void build_pane(QFileDialog& dlg) override;
    void selection_changed() override;
    void pane_gone() override;

private:
    QIcon icon_;
};

class TSaveInfoDialog : public TOpenInfoDialog {
public:
    TSaveInfoDialog() { save_ = true; }
};

// The preview variants: a pane right of the standard controls showing the
// selected picture, or the selection's icon and name when it is none.
class TOpenViewDialog : public TOpenDialogEx {
public:
    // While open.
    QWidget* PicturePanel = nullptr;
    QWidget* PaintBox = nullptr;

    const report::Graphic& picture() const { return picture_; }
    bool valid_picture() const { return valid_; }
    bool showing_icon() const { return icon_shown_; }
    const QString& shown_name() const { return shown_name_; }
    // Where the picture is drawn in the paint box: its own size centred,
    // shrunk to fit with its proportions kept.
    QRect picture_rect() const;

    void paint(QWidget* box);

protected:
    void build_pane(QFileDialog& dlg) override;
    void selection_changed() override;
    void pane_gone() override;

private:
    report::Graphic picture_;
    bool valid_ = false;
    bool icon_shown_ = false;
    QString shown_name_;
};

class TSaveViewDialog : public TOpenViewDialog {
public:
    TSaveViewDialog() { save_ = true; }

protected:
    // The old-style save dialog has no pane.
    void build_pane(QFileDialog& dlg) override;
};

}  // namespace tb
