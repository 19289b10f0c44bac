#pragma once
#include <string>

#include "ui/windows/cust_modl.h"

// The login of the start: the modal login dialog, and the password-age
// check that follows it.
namespace tb {

class TButtonX;
class TEditX;
class TLablX;

// " Вход в программу": the user's name and password, checked by the
// database (ContactEnter). Nothing about a user is kept before the login is
// accepted: only closing with OK after a successful check sets "people
// id", "people_name", the user's preferences, the last user and the rights.
class TV_PassWordN : public TV_CustModlX {
public:
    explicit TV_PassWordN(QWidget* owner = nullptr);
    ~TV_PassWordN() override;

    TLablX* LB_User = nullptr;
    TLablX* LB_Pass = nullptr;
    TEditX* ED_User = nullptr;
    TEditX* ED_Pass = nullptr;
    TLablX* Label58 = nullptr;   // "Помощь"
    TButtonX* BT_Okey = nullptr;
    TButtonX* BT_None = nullptr;

    // The help page "index.html" the link opens.
    const std::string& HelpPath() const { return help_path_; }
    int Attempts() const { return attempts_; }
    const std::string& LastContactId() const { return last_id_; }
    // True once the login was accepted with OK.
    bool Accepted() const { return accepted_; }

    void FormCreate();
    void ED_UserChange();
    void Label58Click();
    // ContactEnter with the two edits; the id (or "null" for a wrong name
    // or password, or a blocked user without right 1) becomes the last
    // contact id. While the id is not "null", "people id" and the rights
    // are the user's; otherwise "people id" is "null" and no rights are
    // loaded.
    void TryLogin();
    // TryLogin and one attempt more; a wrong password raises (the third
    // ends the dialog with Cancel).
    void CheckLoginAttempt();
    void SetLoginInputsEnabled(bool enabled);

    void InitForm() override;
    bool CanAccept() override;

private:
    void paint_password(bool active);
    // The accepted login: the user's values, preferences, last user.
    void accept_login();

    std::string help_path_;
    int attempts_ = 0;
    std::string last_id_ = "null";
    bool accepted_ = false;
    bool created_ = false;
    QPalette pass_palette_;
};

// Shows the login dialog; true when the user logged in. Cancel leaves
// nobody logged in.
bool ShowLoginDialog();

// The password's age text (days since the last change, "null" when there
// is no date) is too old: above 30 days; a missing date counts as too old.
bool password_age_too_old(const std::string& age);
// The logged-in user's password is older than 30 days.
bool PasswordTooOld();
// When the password is too old and the user does not hold right 1: the
// information box, the page "param pasc" and the new password; true when the
// password is fresh or was changed. A cancelled page or a failed change
// (its error shown) logs the user out and answers false: the start ends.
bool CheckPasswordAge();

}  // namespace tb
