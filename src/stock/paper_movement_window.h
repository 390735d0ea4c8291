#pragma once
// frm紙品入庫作業 and frm紙品出庫作業: one window over the paper kind fields, the
// receipt and issue differences taken from the movement. Saves and deletes go
// through the movement store, which moves the stock of the kinds.

#include "masters/master_window.h"
#include "stock/paper_movement_store.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QToolBar;

namespace stock {

class PaperKindFields;

// What the program supplies for Toolbar2's order form, a window of a later area (tests
// script it): a new frm訂單作業系統 told to start at this order (a new order when empty).
// An open order form only comes to the front.
struct PaperMovementHooks {
    std::function<void(QWidget* orderForm, const QString& orderNumber)> startOrderAt;
};

class PaperMovementWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit PaperMovementWindow(Movement m, PaperMovementHooks hooks = {}, QWidget* parent = nullptr);
    Movement movement() const { return m_; }
    QToolBar* toolbar2() const { return toolbar2_; }
    // A click on Toolbar2 by key: "訂單作業系統" or "紙品基本資料".
    void runToolbar2(const QString& key);
    // The print page's list: true previews, false prints with the printer dialog.
    void PrintMovementList(bool preview);

protected:
    bool readRecord(const QString& code) override;
    QString NewCode() override { return {}; } // numbered when saved
    void newRecordDefaults() override;
    bool checkRecord() override;
    void writeRecord(const QString& oldCode) override;
    void removeRecord(const QString& code) override;
    QuerySpec BuildQuery() override;
    void firstActivation() override;
    void afterAddSaved() override;
    void afterEditSaved() override;
    int printRowCount() override;
    void printRoster(bool preview) override;

private:
    void buildQueryPage();
    void buildPrintPage();
    void EnterPrintMode();
    void SetQueryCondition(int index); // after the panel chose option `index`
    PaperMovement onPage() const;
    void showRefusal(const masters::Refusal& r);
    void lockOrderFields(bool forOrder);

    Movement m_;
    PaperMovementHooks hooks_;
    PaperKindFields* kind_;
    QToolBar* toolbar2_;
    // Query page: the category, name and size lists and txt查詢內容(1…) by meaning.
    QComboBox *queryCategory_, *queryName_, *querySize_;
    QLineEdit *queryWeight_, *queryCustomer_, *queryFrom_, *queryTo_;
    QList<QWidget*> paperConditions_; // hidden while the issue asks by order number
    // Print page: txt列印範圍(2) weight and (3) customer, and the three lists.
    QComboBox *printCategory_, *printName_, *printSize_;
    QLineEdit *printWeight_, *printCustomer_;
    db::ListRows printRows_; // of the last count, printed by printRoster
};

QWidget* createPaperReceiptWindow(PaperMovementHooks hooks = {});
QWidget* createPaperIssueWindow(PaperMovementHooks hooks = {});

} // namespace stock
