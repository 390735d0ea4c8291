#pragma once
// frm客戶發票登錄 and frm廠商發票登錄: the one register window over a RegisterKind, on the
// record-window frame. The entry page (number, date, party, amount, tax, total, remark),
// the query page (a condition and a date range over the frame's list) and the print page.

#include "invoices/register_store.h"
#include "ui/record_window.h"

#include <functional>

class QLineEdit;

namespace ui {
class CodeField;
}

namespace invoices {

class RegisterPrintPanel;
struct RegisterFilter;

class RegisterWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit RegisterWindow(const RegisterKind& kind, QWidget* parent = nullptr);

    const RegisterKind& kind() const { return kind_; }
    QLineEdit* field(const QString& column) const; // 發票號碼, 發票日期, 金額 … and the party code
    ui::CodeField* partyField() const { return party_; }
    RegisterPrintPanel* registerPrintPanel() const { return print_; }
    // The invoice tax rate (%) of the party on screen: this window's own, set by a load or a
    // pick, whatever other windows look up meanwhile.
    double partyRate() const { return partyRate_; }

    // The amount's edit ended: tax at the party's rate and the total.
    void ComputeTaxAndTotal();
    bool refuseUnfitFigures(); // the save's check of the tax and total worked out
    void EnterPrintMode();
    // The entry as the fields hold it.
    RegisterEntry entryOnScreen() const;

    // Where previews and prints go; tests replace it.
    std::function<void(const RegisterFilter& filter, bool preview)> showReport;

protected:
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    void settleFigures() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;

private:
    void buildEntryPage();
    void buildQueryDates();
    void resetQueryDates();
    void enterQuery();
    RegisterFilter currentPrintFilter() const;

    const RegisterKind& kind_;
    ui::CodeField* party_ = nullptr;
    QLineEdit* queryDates_[2] = {nullptr, nullptr};
    RegisterPrintPanel* print_ = nullptr;
    double partyRate_ = 0;
    bool amountTyped_ = false; // the amount typed since its tax and total were worked out
    int picks_ = 0, picksAtPress_ = 0;
    RegisterEntry loaded_;
};

// The openers the main screen registers.
QWidget* createCustomerRegisterWindow();
QWidget* createVendorRegisterWindow();

} // namespace invoices
