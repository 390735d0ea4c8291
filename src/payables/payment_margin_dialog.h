#pragma once
// frm支票_邊界設定 "支票邊界設定": the cheque's top and left margins in twips, which
// shift the printed cheque on the bank's form.

#include <QDialog>

class QLineEdit;

namespace payables {

class ChequeMarginDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChequeMarginDialog(QWidget* parent = nullptr);

    void 取得資料();
    void 儲存資料(); // closes the dialog afterwards, also when the save failed

private:
    QLineEdit* top_;
    QLineEdit* left_;
};

} // namespace payables
