#pragma once
// frm傳票輸入作業: transfer vouchers entered, changed, copied, deleted, browsed,
// queried and printed one at a time, on the record-window frame. The lines grid
// fml明細 has the journal's ten line columns (the two 單號 columns hidden).

#include "accounting/voucher_store.h"
#include "ui/record_window.h"

#include <QVector>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace ui {
class CodeColumn;
class SheetGrid;
} // namespace ui

namespace accounting {

class VoucherWindow : public ui::RecordWindow {
    Q_OBJECT
public:
    explicit VoucherWindow(QWidget* parent = nullptr);

    int LineCount = 0; // rows 1 … LineCount of the grid are the voucher's lines

    ui::SheetGrid* grid() const { return grid_; }
    QLineEdit* numberField() const { return keyField(); } // txt單號
    QLineEdit* dateField() const { return date_; }        // txt日期
    QCheckBox* auditBox() const { return audit_; }        // chk審單
    QLineEdit* debitTotal() const { return debitTotal_; } // txt借方金額
    QLineEdit* creditTotal() const { return creditTotal_; }
    QPushButton* lookupButton() const { return help_; }           // scmd輔助
    QPushButton* deleteLineButton() const { return deleteLine_; } // scmd刪除

    void SaveVoucher(const QString& kind); // "" from save and F8, "複製" from the copy button
    void CopyVoucher();                    // Toolbar2 "複製"
    void RecalculateVoucherTotals();
    void LookupAtCell(); // F9 and 輔助(F9)
    void DeleteLine();   // 明細刪除

protected:
    bool readRecord(const QString& code) override;
    void newRecordDefaults() override;
    bool canDelete(const QString& code) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    void buildRecordPage();
    void buildPrintChoices();
    void gridKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    void gridEndEdit(int row, int col, QString* text, bool* cancel);
    void gridSelection(int row, int col);
    void afterCellFilled(int nextCol);
    QVector<QStringList> linesOnScreen();

    ui::SheetGrid* grid_;
    ui::CodeColumn* accounts_[2] = {}; // the debit and credit code columns
    QLineEdit *date_, *postingKey_, *debitTotal_, *creditTotal_;
    QCheckBox* audit_;
    QPushButton *help_, *deleteLine_;
    QAction* copy_;
    QString copyProposal_; // the number the copy dialog was opened with
    QRadioButton *sheet1_, *sheet2_, *dotMatrix_, *inkJet_;
    QVector<QStringList> printRows_;
    std::optional<HandVoucher> loaded_; // the shown voucher as loaded, for the save to compare
};

QWidget* createVoucherWindow();

} // namespace accounting
