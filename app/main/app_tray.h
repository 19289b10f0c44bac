#pragma once
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <string>
#include <vector>

class QWidget;

// The program hidden in the tray: while the object lives the program's
// windows are hidden and an icon sits in the desktop's notification area.
// Its menu restores the program (behind the user's password when the
// setting AskPasswordOnTray is "1"), optionally opening the expenses, the
// contacts or the notes at once, or ends the program. At most one object
// exists; after a restore it lives 500 ms longer, so a second minimise in
// that time stays an ordinary one. When the tray host restarts, Qt adds the
// icon again.
namespace tb {

class TPMenuM;
class TV_FormMainN;

// The longest tip the notification area shows, in characters.
inline constexpr std::size_t tray_tip_length = 63;
// The tip of the icon: the title cut to tray_tip_length characters.
std::string tray_tip(const std::string& title);

class t_apptray : public QObject {
public:
    // Hides the program into the tray; nothing when an object exists. The
    // main window comes back in the state it had before the minimise.
    static void Create(TV_FormMainN* main, Qt::WindowStates old_state);
    // The one object, null when there is none.
    static t_apptray* Current();

    ~t_apptray() override;
    t_apptray(const t_apptray&) = delete;
    t_apptray& operator=(const t_apptray&) = delete;

    QSystemTrayIcon* Icon() const { return icon_; }
    TPMenuM* Menu() const { return menu_; }

    // A mouse event on the icon.
    void IconActivated(QSystemTrayIcon::ActivationReason reason);
    // The menu items: restore, then the main window's command of the tag
    // (0: none); "Выход" ends the program.
    void Restore(int tag);
    void Exit();

private:
    t_apptray(TV_FormMainN* main, Qt::WindowStates old_state);
    void hide_program();
    // An open record dialog comes forward with the information sound; true
    // when there was one.
    static bool raise_record_dialog();

    QPointer<TV_FormMainN> main_;
    Qt::WindowStates main_state_;
    QPointer<QWidget> active_;
    std::vector<QPointer<QWidget>> hidden_;
    QSystemTrayIcon* icon_ = nullptr;
    TPMenuM* menu_ = nullptr;
    QTimer timer_;        // frees the object after a restore
    QTimer hide_timer_;   // hides the program after the minimise
};

}  // namespace tb
