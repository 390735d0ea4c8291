#pragma once
// The first start of a new database: whoever starts it names the first
// administrator and sets the password. There is no built-in account.

#include <QDialog>

class QLineEdit;

namespace app {

class FirstAdministratorDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstAdministratorDialog(QWidget* parent = nullptr);
    // Checks the entries and creates the administrator; false (with a message) when it can't.
    bool save();

protected:
    void accept() override;

private:
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* again_;
};

} // namespace app
