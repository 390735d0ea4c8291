#pragma once
// The first start of a new database: whoever starts it names the first
// administrator and sets the password. There is no built-in account. A
// conversion that must add its administrator asks the password with it too.

#include <QDialog>

class QLineEdit;

namespace app {

class FirstAdministratorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstAdministratorDialog(QWidget* parent = nullptr);
    // The name given and fixed: the dialog only takes the password, which save()
    // checks and keeps for password() instead of creating the user.
    FirstAdministratorDialog(const QString& fixedName, const QString& intro, QWidget* parent = nullptr);
    // Checks the entries and creates the administrator; false (with a message) when it can't.
    bool save();
    QString password() const { return accepted_; }

    // The password of the administrator `name` a conversion adds; empty when cancelled.
    static QString askPassword(const QString& name, QWidget* parent);

protected:
    void accept() override;

private:
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* again_;
    bool nameFixed_ = false;
    QString accepted_;
};

} // namespace app
