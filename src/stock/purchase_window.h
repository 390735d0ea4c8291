#pragma once
// frm材料入庫作業 (採購作業系統): purchases on the document-window frame. Header fields
// with the vendor, staff and account code fields, the six-column lines sheet, the totals,
// Toolbar2 (複製, 材料) and Toolbar3 (會計科目); the store saves and deletes.

#include "stock/purchase_store.h"
#include "ui/document_window.h"

#include <optional>

class QKeyEvent;
class QLabel;
class QPushButton;
class QLineEdit;
class QToolBar;

namespace ui {
class CodeColumn;
class CodeField;
struct CodePick;
} // namespace ui

namespace stock::purchases {

class PurchasePrintPage;

class PurchaseWindow : public ui::DocumentWindow<Purchase> {
    Q_OBJECT
public:
    explicit PurchaseWindow(QWidget* parent = nullptr);

    int DetailLineCount = 0; // sheet rows in use, from row 1

    QLineEdit* box(const QString& objectName) const;
    ui::CodeField* vendorField() const { return vendor_; }
    ui::CodeField* staffField() const { return staff_; }
    ui::CodeField* accountField(int i) const { return accounts_[i]; }
    QLabel* totalLabel(int i) const { return totals_[i]; } // 0 合計, 1 稅額, 2 總計
    QToolBar* toolbar2() const { return toolbar2_; }
    QToolBar* toolbar3() const { return toolbar3_; }

    void SavePurchase();
    void CopyPurchase();       // Toolbar2 複製
    void OpenMaterialMaster(); // Toolbar2 材料
    void EditAccounts();       // Toolbar3 會計科目
    void DeleteCurrentRow();   // cmd刪除
    void LookupCurrentRow();   // F9 and cmd輔助
    QPushButton* assistButton() const { return assist_; }
    QLineEdit* queryDate(int i) const; // txt查詢內容(1) start, (2) end
    PurchasePrintPage* printPage() const { return printPage_; }

protected:
    std::optional<Purchase> readDocument(const QString& number) override;
    void showDocument(const Purchase& p) override;
    Purchase documentOnScreen() override;
    Purchase writeDocument(const Purchase& p, const Purchase* asLoaded) override;
    QString documentKey(const Purchase& p) const override { return p.number; }
    int lineCount() const override { return DetailLineCount; }
    void recalculateTotals() override;
    void newRecordDefaults() override;
    bool checkRecord() override;
    bool canDelete(const QString& number) override;
    void removeRecord(const QString& number) override;
    void firstActivation() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QuerySpec BuildQuery() override;

private:
    void buildHeader();
    void buildSheet();
    void buildBars();
    void buildQueryPage();
    void showQueryCondition(int index); // the date boxes' defaults; hidden for the invoice number
    void showQueryCount();
    void followSubtotal(int row); // the line's subtotal after its price was filled
    void takeVendor(const ui::CodePick& pick);
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onCellChanged(int row, int col);
    void pickMaterial(int row, const QString& searchText);
    // The line's subtotal with `entry` in the quantity or unit price column (nullopt: neither, or no number).
    std::optional<QString> subtotalWith(int row, int col, const QString& entry) const;
    int columnOf(const char* heading) const;
    bool sheetKey(QKeyEvent* k, bool inEditor);
    bool storePurchase(SaveKind kind);
    bool lockBilled() const;
    void showCheck(const PurchaseCheck& c);

    QLineEdit *number_, *phone_, *date_, *invoice_, *month_, *remark_;
    ui::CodeField *vendor_, *staff_, *accounts_[2];
    QLabel* totals_[3];
    QPushButton* assist_;
    QToolBar *toolbar2_, *toolbar3_;
    double vendorRate_ = 0; // 發票稅率 of the vendor on screen
    QString closingDay_;    // its 結帳日
    SaveKind saving_ = SaveKind::New;
    ui::CodeColumn* materials_ = nullptr; // the lines' 材料代號 and 材料名稱
    QString copyProposal_;
    int queryCount_ = -1; // lines the last query found
    PurchasePrintPage* printPage_ = nullptr;
};

QWidget* createPurchaseWindow();

} // namespace stock::purchases
