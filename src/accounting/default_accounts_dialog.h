#pragma once
// frm會計科目: the debit and credit accounts a purchase or a pay run posts with.
// The opener hands its two accounts in and takes the confirmed two back; the
// dialog writes no table and touches no other window.

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace ui {
class CodeField;
}

namespace accounting {

struct AccountPair {
    QString debitCode, debitName, creditCode, creditName;
    bool operator==(const AccountPair&) const = default;
};

class DefaultAccountsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DefaultAccountsDialog(const AccountPair& accounts, QWidget* parent = nullptr);
    AccountPair accounts() const;

    QLineEdit* codeBox(int i) const { return codes_[i]; } // txt會計科目(0) debit, (1) credit
    QLabel* nameLabel(int i) const { return names_[i]; }  // lbl科目名稱
    void confirmCode(int i);                              // Enter in a code box
    void pick(int i);                                     // scmd會計科目: the lookup over the whole chart
    void confirm();                                       // 確 定

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit* codes_[2];
    QLabel* names_[2];
    ui::CodeField* fields_[2];
};

// Shows the dialog modally; the two accounts as confirmed, or nothing after 取消.
std::optional<AccountPair> EditDefaultAccounts(const AccountPair& accounts, QWidget* parent);

} // namespace accounting
