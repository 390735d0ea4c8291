#pragma once
// frm訂單頭手 ("加工"): the contract job of one order, its header, its item lines
// with vendors and payment months, and the vendor cost totals; opened modally
// from the order window's "加工" button. It reads the stored order; the save hands
// the amounts back as its result and touches no control of the order window.

#include "orders/contract_job_store.h"
#include "orders/delivery_note_dialog.h"
#include "orders/order_window.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QFrame;

namespace ui {
class CodeColumn;
class CodeField;
class SheetGrid;
} // namespace ui

namespace orders {

// What the window opens of other areas; the program supplies them (tests script them).
struct ContractJobHooks {
    // The pricing flag dialog on 訂單作業.頭手批價: the stored mark afterwards ("Y" shown
    // as the red line), nullopt while that dialog is not built.
    std::function<std::optional<bool>(const QString& orderNo, QWidget* parent)> editPricingFlag;
    // Fills this station's 訂單明細報表 with the order's item lines, padded to whole
    // pages of five (default: the one fill routine of that table).
    std::function<bool(const QString& orderNo)> fillOutsourcingLines;
    // The cost analysis of one order, previewed; false while it is not built.
    std::function<bool(const QString& orderNo, QWidget* parent)> showCostAnalysis;
    // Lookup windows (defaults: the vendor, staff and phrase lookups). A chosen row, empty when none.
    std::function<QStringList(const QString& text, const QString& nature, QWidget* parent)> pickVendor;
    std::function<QStringList(const QString& text, QWidget* parent)> pickStaff;
    std::function<QString(const QString& category, QWidget* parent)> pickPhrase;
    // Where the notes and the outsourcing order go (default: preview or printer).
    DocumentOutput output;
};

class ContractJobWindow : public QDialog {
    Q_OBJECT
public:
    ContractJobWindow(const QString& orderNo, ContractJobHooks hooks = {}, QWidget* parent = nullptr);

    int ItemLineCount = 0;

    int LoadContractJob(); // 0 loaded, 9 failed (reported)
    void UpdateJobSubtotal();
    QString jobSubtotal() const; // 小計 from the boxes as they stand
    void RecomputeCostTotals();
    bool SaveContractJob(); // true when saved
    void PrintContractJobReport(const QString& kind);
    // The last save's amounts, for the order window.
    const std::optional<ContractJobResult>& saved() const { return saved_; }

    ui::SheetGrid* grid() const { return grid_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildToolbars();
    void buildFields();
    void connectGrid();
    void runToolbar(const QString& key);
    void fillPhraseCombo(const QString& category, QComboBox* combo);
    bool gridKey(int key);
    void endEdit(int row, int col, QString* text);
    // After the save found no vendor or salesperson of `code`: the clerk back where it was
    // typed, a line's vendor cell open with it.
    void backToCode(const QString& code);
    void takeVendor(int row, const QStringList& vendor);
    void f9();
    void afterEdit(int row);
    void updateButtons();
    QVector<ContractJobLine> lines() const;
    QString payMonth() const;
    QLineEdit* box(const QString& name) const;

    QString orderNo_;
    ContractJobHooks hooks_;
    ContractJobOrder order_;
    bool firstActivation_ = true;
    bool loading_ = false;
    std::optional<ContractJobResult> saved_;
    OrderSnapshot asLoaded_; // the stored job as loaded, for the save to compare
    ui::SheetGrid* grid_ = nullptr;
    QLabel* staffName_ = nullptr;
    ui::CodeField* staff_ = nullptr;
    ui::CodeColumn* vendorColumn_ = nullptr;
    QComboBox* unit_ = nullptr;
    QComboBox* size_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* helper_ = nullptr;
    QFrame* notPriced_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
};

// Runs the window for the order window's "加工" button: confirmed when a save
// happened, the order window then shows the stored amounts.
std::optional<OrderDialogResult> RunContractJob(const QString& orderNo, ContractJobHooks hooks,
                                                QWidget* parent);

} // namespace orders
