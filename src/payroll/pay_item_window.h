#pragma once
// frm加項自訂項目 and frm減項自訂項目: the names of the two custom additions or the two
// custom deductions, one window class with the side as its data.

#include "payroll/pay_item_store.h"

#include <QMainWindow>

class QLineEdit;

namespace payroll {

class PayItemWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PayItemWindow(PayItemSide side, QWidget* parent = nullptr);

    QLineEdit* nameBox(int i) const { return boxes_[i]; } // txt加項(0), (1) / txt減項
    void LoadNames();
    void SaveNames();

private:
    PayItemSide side_;
    QLineEdit* boxes_[2];
    PayItemPair loaded_; // the stored pair as read, for the save to compare
};

QWidget* createAdditionNamesWindow();
QWidget* createDeductionNamesWindow();

} // namespace payroll
