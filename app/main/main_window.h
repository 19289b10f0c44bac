#pragma once
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

#include "ui/windows/cust_form.h"

class QAction;
class QMdiArea;
class QMenu;
class QMenuBar;

// The one MDI frame of the program: the maximised main window with the
// menu bar from which every journal, reference book, report and service
// opens, one child window per class. Commands whose windows are not part of
// the program yet are disabled.
namespace tb {

// The tray's command to the main window (wparam 1 expenses, 2 contacts,
// 3 notes).
inline constexpr int msg_tray_command = 1050;
// The developer marker beside the program that enables the SQL console:
// the program's name with this extension.
inline constexpr const char* developer_marker_ext = ".dev";

class TV_FormMainN : public TV_CustFormX {
public:
    explicit TV_FormMainN(QWidget* owner = nullptr);
    ~TV_FormMainN() override;

    QMenuBar* MM_MainN = nullptr;
    QMenu* MM_Wind = nullptr;
    QMdiArea* MdiArea = nullptr;

    // The menu item of that name ("MM_FileBackN"); null when none.
    QAction* MenuItem(const std::string& name) const;
    // Runs the item's command as a click does (nothing when disabled).
    void ClickItem(const std::string& name);

    // Leaving the program: the backup offer (never keeps it open).
    bool CanAccept() override;
    void message(vcl::MessageEvent& m) override;

    // The system's settings changed: the printer name follows the default
    // printer, and a changed number of printers replaces the list in use.
    void SettingsChanged();

    // Called once the window has closed.
    std::function<void()> OnClosed;

    // The backup command (BackupDatabase).
    void MM_FileBackNClick();
    // The database clean-up: right 99, two questions, the child windows
    // closed, the choices of "param clrs", ClearDatabase.
    void MM_FileEmptNClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void build_menus();
    void fit_menu_bar();
    void FormShow();
    void update_printer_name();
    void fill_window_menu();

    std::map<std::string, QAction*> items_;
    QMenu* window_list_ = nullptr;
    bool shown_once_ = false;
    QStringList printers_;   // the printer list in use
};

// Opens a help page by its file name ("index.html") with the desktop's
// default program; a failure shows the system's error text.
void OpenHelpPage(const std::string& page);

}  // namespace tb
