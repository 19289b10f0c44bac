#pragma once
#include <QComboBox>
#include <QString>
#include <QStringList>

// The form combo box: a drop-down list of 20 rows with the program's look.
// FirstYes, FirstName and Strings are kept for the forms that set them.
namespace tb {

class TCombX : public QComboBox {
public:
    explicit TCombX(QWidget* parent = nullptr);

    bool FirstYes() const { return first_yes_; }
    void setFirstYes(bool on) { first_yes_ = on; }
    QString FirstName() const { return first_name_; }
    void setFirstName(const QString& name) { first_name_ = name; }
    QStringList& Strings() { return strings_; }

private:
    bool first_yes_ = false;
    QString first_name_ = QStringLiteral("Все");
    QStringList strings_;
};

}  // namespace tb
