#pragma once
// frm現金支出傳票 and frm現金收入傳票: one window built for either kind of cash voucher,
// on the document-window frame. The lines grid fml明細 takes an account (code typed
// and looked up, or picked), an amount and a text per line; the cash side is implied.

#include "accounting/cash_voucher_print.h"
#include "accounting/cash_voucher_store.h"
#include "ui/document_window.h"

class QAction;
class QCheckBox;
class QRadioButton;
class QLineEdit;
class QPushButton;

namespace ui {
class CodeColumn;
}

namespace accounting {

class CashVoucherWindow : public ui::DocumentWindow<CashVoucher> {
    Q_OBJECT
public:
    explicit CashVoucherWindow(CashKind kind, QWidget* parent = nullptr);

    int LineCount = 0; // rows 1 … LineCount of the grid are the voucher's lines

    CashKind kind() const { return kind_; }
    ui::SheetGrid* grid() const { return linesSheet(); }
    QLineEdit* numberField() const { return keyField(); } // txt傳票單號
    QLineEdit* dateField() const { return date_; }        // txt日期
    QLineEdit* totalField() const { return total_; }      // txt合計
    QCheckBox* auditBox() const { return audit_; }        // chk審單
    QPushButton* lookupButton() const { return help_; }   // scmd輔助
    QPushButton* deleteLineButton() const { return deleteLine_; }
    QAction* copyButton() const { return copy_; } // Toolbar2 "複製"

    void AddVoucher();    // add and F1: a blank voucher, the focus on its date
    void SaveVoucher();   // save and F8
    void ShowPrintPage(); // print and F4: the voucher report chosen, the number defaults
    // The print page's report: 0 the list by number, 1 the list by date, 2 the vouchers.
    void chooseReport(int index);
    int report() const { return report_; }
    QRadioButton* printerOption(int i) const { return printer_[i]; } // 0 點陣, 1 噴墨、雷射
    void CopyVoucher();                                              // Toolbar2 "複製"
    void LookupAtCell();                                             // F9 and 輔助(F9)
    void DeleteLine();                                               // 明細刪除

protected:
    std::optional<CashVoucher> readDocument(const QString& number) override;
    void showDocument(const CashVoucher& v) override;
    CashVoucher documentOnScreen() override;
    CashVoucher writeDocument(const CashVoucher& v, const CashVoucher* asLoaded) override;
    QString documentKey(const CashVoucher& v) const override { return v.number; }
    int lineCount() const override { return LineCount; }
    void recalculateTotals() override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    bool canDelete(const QString& number) override;
    void removeRecord(const QString& number) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildHeader();
    void buildLines();
    void buildPrintChoices();
    CashPrintSelection printSelection() const;
    void gridKey(int key, Qt::KeyboardModifiers mods, bool* handled);
    bool gridCharacter(QObject* target, QKeyEvent* e);
    void gridEndEdit(int row, int col, QString* text, bool* cancel);
    void gridSelection(int row, int col);
    void fillAccount(int row, const QStringList& account);
    QVector<CashLineCells> linesOnScreen() const;
    CashVoucherSave saveOf(CashSaveKind kind) const;
    // Runs a store call; refusals and number overflows are told with their own titles.
    template <class F> auto told(F&& store) -> decltype(store());
    void showRefusal(const VoucherRefused& r);

    CashKind kind_;
    QLineEdit *date_, *total_;
    QCheckBox* audit_;
    ui::CodeColumn* accounts_ = nullptr; // the lines' account codes
    QPushButton *help_, *deleteLine_;
    QAction* copy_;
    QRadioButton* reports_[3];
    QRadioButton* printer_[2];
    QWidget* printerPanel_;
    int report_ = 2;
    QVector<QStringList> printRows_;
    db::ListRows listRows_;
    bool showingStoredTotal_ = false;
    bool saved_ = false;
};

// The single window of each kind.
QWidget* createCashVoucherWindow(CashKind kind);

} // namespace accounting
