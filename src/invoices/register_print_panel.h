#pragma once
// pic列印 of the register windows: 條件設定 sopt條件設定(0) 列印單筆, (1) 列印全部,
// (2) 列印範圍; lbl列印單筆 (the entry on screen); txt列印範圍(0)/(1) invoice dates,
// (2)/(3) invoice numbers, (4) the party text with its lookup button; ssc列印,
// ssc預覽列印, ssc回前畫面_列印.

#include "invoices/register_store.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace invoices {

class RegisterPrintPanel : public QWidget {
    Q_OBJECT
public:
    explicit RegisterPrintPanel(const RegisterKind& kind, QWidget* parent = nullptr);

    // Entering print mode: the shown entry in the label, the default bounds (from the first
    // of the month 60 days back to this month's end, every number, every party), 列印範圍.
    void prepare(const QString& shownNumber);
    void chooseOption(int index);
    int option() const { return option_; }
    PrintChoice choice() const;

    QLineEdit* box(int i) const { return boxes_[i]; }
    QLabel* singleLabel() const { return single_; }
    QPushButton* partyButton() const { return partyButton_; }

signals:
    void printRequested(const QString& printKind); // "列印" or "預覽列印"
    void returnRequested();

private:
    QList<QRadioButton*> options_;
    int option_ = 2;
    QLabel* single_;
    QLineEdit* boxes_[5];
    QPushButton* partyButton_;
};

} // namespace invoices
