#pragma once
// frm紙品基本資料: the paper kinds on the master window — category rule, customer by
// Enter or the lookup, stock shown but never typed — with a query by paper name,
// size or customer and the stock list and movement report on the print page.

#include "masters/master_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stock {

class PaperKindFields;
class PaperPrintPage;

class PaperWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit PaperWindow(QWidget* parent = nullptr);

    PaperPrintPage* paperPrintPage() const { return print_; }
    // The print run of the print page: false prints (with the printer dialog), true previews.
    void PrintStockReport(bool preview);

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override { return {}; } // drawn when the kind is saved
    void newRecordDefaults() override;
    bool checkRecord() override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    void afterAddSaved() override;

private:
    void enterPrintMode();
    void showConditionInput(int condition);
    void lockStockBoxes();

    PaperKindFields* kind_;
    QComboBox *name_, *size_;
    QLineEdit *reams_, *sheets_, *quantity_;
    QComboBox *queryName_, *querySize_;
    PaperPrintPage* print_;
};

QWidget* createPaperWindow();

} // namespace stock
