#pragma once
// The kind fields the paper windows share on their record page: the category
// list with its rule (company paper locks and empties the customer, silver name),
// the customer's lookup button and short name beside the code box, the customer
// by Enter, and the hidden sheets total kept at reams × 500 + sheets.

#include <QObject>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace masters {
class MasterWindow;
}
namespace ui {
class CodeField;
}

namespace stock {

class PaperKindFields : public QObject {
    Q_OBJECT
public:
    // Works on the window's boxes cbo類別, txt客戶代號 and the three quantity boxes.
    PaperKindFields(masters::MasterWindow* window, const QString& reamsColumn, const QString& sheetsColumn,
                    const QString& totalColumn);

    QComboBox* category() const { return category_; }
    QLineEdit* customer() const { return customer_; }
    QLabel* customerName() const { return customerName_; }
    QPushButton* customerButton() const { return customerButton_; }

    void fillCategories();     // "公司紙", "客戶紙"
    void categoryRule();       // run on every change of the category text
    void showStoredCustomer(); // after a record is shown: its short name, or no customer
    // The save's check of the total it works out from reams and sheets: true when refused.
    bool refuseUnfitTotal();

private:
    QString totalText() const;

    masters::MasterWindow* window_;
    ui::CodeField* field_;
    QString totalColumn_; // what the total's refusal calls it
    QComboBox* category_;
    QLineEdit *customer_, *reams_, *sheets_, *total_;
    QPushButton* customerButton_;
    QLabel* customerName_;
};

} // namespace stock
