#pragma once
// frm材料基本資料: the material master on the one master window, with what it adds:
// the copy button, and the name locked while purchase or issue lines hold the
// material, unlocked after the warning.

#include "masters/master_window.h"
#include "stock/material_store.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace stock::materials {

class MaterialWindow : public masters::MasterWindow {
    Q_OBJECT
public:
    explicit MaterialWindow(QWidget* parent = nullptr);

    QString UsedInSystems; // as built when the shown material was loaded
    QAction* copyButton() const { return copy_; }
    void CopyMaterial(); // Toolbar2's 複製
    QRadioButton* querySort(int i) const { return querySort_[i]; }
    void SaveMaterial();                 // the save key: the stored material is shown after it
    StockListFilter printFilter() const; // the print page's choice
    QLineEdit* printNameBox() const { return printName_; }
    QLineEdit* printVendorBox() const { return printVendor_; }
    QComboBox* printCategory() const { return printCategory_; }
    QCheckBox* stockCheck() const { return stockCheck_; }
    QCheckBox* safetyCheck() const { return safetyCheck_; }

protected:
    bool readRecord(const QString& code) override;
    void writeRecord(const QString& oldCode) override;
    void newRecordDefaults() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QuerySpec BuildQuery() override;
    int printRowCount() override;
    void printRoster(bool preview) override;
    void firstActivation() override;

private:
    void warnBeforeNameChange();
    void buildPrintFilters();
    void showStockPrintPanel();
    QString storedCode_; // set by a save that went through
    QLineEdit *printName_, *printVendor_;
    QComboBox* printCategory_;
    QCheckBox *stockCheck_, *safetyCheck_;
    QRadioButton* printSort_[2];
    QRadioButton* querySort_[2]; // opt排序: by code, by category

    QToolBar* toolbar2_;
    QAction* copy_;
};

// The window's single instance, created when missing.
QWidget* createMaterialWindow();
// The material master opened from another window's button (frm材料基本資料, modeless),
// through the opening routine that tests its right.
void openMaterialMasterFrom(QWidget* caller);

} // namespace stock::materials
