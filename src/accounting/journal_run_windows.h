#pragma once
// frm整批審單作業 (audit every voucher of a range of months) and frm票據兌現作業
// (cash the cheques due by a date): a field or two and 確 定 / 取 消.

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace accounting {

class BatchAuditWindow : public QWidget {
    Q_OBJECT
public:
    explicit BatchAuditWindow(QWidget* parent = nullptr);
    QLineEdit* firstMonth() const { return from_; } // txt年月_起
    QLineEdit* lastMonth() const { return to_; }    // txt年月_末
    void run();                                     // scmd確定

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit *from_, *to_;
    bool firstActivation_ = true;
};

class ChequeCashingWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChequeCashingWindow(QWidget* parent = nullptr);
    QLineEdit* limit() const { return limit_; } // txt年月
    void run();                                 // scmd結轉

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* limit_;
    QPushButton* start_;
    bool firstActivation_ = true;
};

QWidget* createBatchAuditWindow();
QWidget* createChequeCashingWindow();

} // namespace accounting
