#pragma once
// The company profile windows 公司基本資料 (first profile, with its credit line)
// and 公司基本資料1 (second profile), and the company choice dialog 公司.

#include <QDialog>
#include <QMainWindow>

class QComboBox;
class QLineEdit;
class QToolBar;

namespace admin {

// The credit line the billing statements print when the user asks for the standard one.
QString StandardCreditLine();

class CompanyProfileWindow : public QMainWindow {
    Q_OBJECT
public:
    // which = 1 (公司基本資料) or 2 (公司基本資料1).
    explicit CompanyProfileWindow(int which, QWidget* parent = nullptr);

    void firstActivation();
    void LoadProfile();
    void SaveProfile();
    QLineEdit* field(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool confirmLeave();

    int which_;
    bool firstActivation_ = true;
    bool closingAsked_ = false;
    QToolBar* toolbar_;
};

class CompanyChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // `current` is the customer's company number as its window shows it.
    explicit CompanyChoiceDialog(const QString& current, QWidget* parent = nullptr);

    void firstActivation();
    QString chosenCompany() const { return chosen_; } // set by 確定

private:
    void ShowCompanyName();

    QString current_, chosen_;
    bool firstActivation_ = true;
    QComboBox* list_;
    QLineEdit* name_;
};

} // namespace admin
