#pragma once
// frm開立折讓單作業: sales allowance certificates on the document-window frame. Seller
// and buyer (customers by Enter, customers or vendors through the lookup), the clerk,
// five lines on the sheet, the save with its checks and questions, the query page with
// its condition and date range, and the print page running the four-copy form.

#include "billing/allowance_store.h"
#include "ui/document_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class CodeField;
}

namespace billing {

class AllowanceSheet;

class AllowanceWindow : public ui::DocumentWindow<Certificate> {
    Q_OBJECT
public:
    explicit AllowanceWindow(QWidget* parent = nullptr);

    // Element 0 the seller, 1 the buyer.
    QLineEdit* partyCode(int i) const { return code_[i]; }
    QLabel* partyShortName(int i) const { return shortName_[i]; }
    QLineEdit* partyFullName(int i) const { return fullName_[i]; }
    QLineEdit* partyTaxId(int i) const { return taxId_[i]; }
    QLineEdit* partyAddress(int i) const { return address_[i]; }
    QPushButton* partyButton(int i) const { return partyButton_[i]; }
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* clerkCode() const { return clerkCode_; }
    QLabel* clerkName() const { return clerkName_; }
    QLineEdit* totalBox() const { return total_; }
    QLineEdit* taxTotalBox() const { return taxTotal_; }
    QLineEdit* queryDate(int i) const { return queryDate_[i]; } // 0 start, 1 end
    AllowanceSheet* lines() const { return lines_; }
    ui::SheetGrid* sheet() const;

    void SaveCertificate();
    void RecalcTotals() { linesChanged(); }

protected:
    std::optional<Certificate> readDocument(const QString& number) override;
    void showDocument(const Certificate& c) override;
    Certificate documentOnScreen() override;
    Certificate writeDocument(const Certificate& c, const Certificate* asLoaded) override;
    QString documentKey(const Certificate& c) const override { return c.流水單號; }
    int lineCount() const override;
    void recalculateTotals() override;
    void newRecordDefaults() override;
    void removeRecord(const QString& number) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildHeader();
    void buildQueryDates();
    void setQueryDatesToDefault();
    void showParty(int i, const CertificateParty& p);
    void partyButtonClicked(int i);
    void clerkButtonClicked();
    void addCertificate();
    bool askToClose();

    QLineEdit* code_[2];
    QLabel* shortName_[2];
    QLineEdit* fullName_[2];
    QLineEdit* taxId_[2];
    QLineEdit* address_[2];
    QPushButton* partyButton_[2];
    QLineEdit* number_;
    QLineEdit* date_;
    QLineEdit* clerkCode_;
    ui::CodeField* party_[2];
    ui::CodeField* clerk_;
    QLabel* clerkName_;
    QPushButton* clerkButton_;
    QLineEdit* total_;
    QLineEdit* taxTotal_;
    QLineEdit* queryDate_[2];
    AllowanceSheet* lines_ = nullptr;
    bool closeAsked_ = false;
};

QWidget* createAllowanceWindow();

} // namespace billing
