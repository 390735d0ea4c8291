#pragma once
// pic列印 of the purchase window: the output (採購單, 不印單價, 明細表, 彙總表), the
// purchases and paper of an order (span採購單), the list conditions (span明細表), and
// the print, preview and workbook export they lead to.

#include "stock/purchase_print_store.h"

#include <QObject>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace ui {
class RecordWindow;
}

namespace stock::purchases {

class PurchasePrintPage : public QObject {
    Q_OBJECT
public:
    explicit PurchasePrintPage(ui::RecordWindow* window);

    // F4 and the toolbar's print key: the panel with its starting values.
    void EnterPrintMode();
    void chooseOutput(int index);
    // The options of the panel as chosen now (letterhead and half-sheet paper not read).
    PurchasePrintOptions options(bool forExport) const;
    // ssc列印 (preview false), ssc預覽列印 (true), ssc轉Excel檔 (export true).
    void PrintPurchases(bool preview, bool exportWorkbook);

    QLineEdit* rangeBox(int i) const; // txt列印範圍(0) … (7)
    QPushButton* exportButton() const { return export_; }
    QWidget* orderSpan() const { return orderSpan_; }
    QWidget* listSpan() const { return listSpan_; }

private:
    void pickVendor();

    ui::RecordWindow* window_;
    QWidget *orderSpan_, *listSpan_;
    QRadioButton* paper_[2];
    QLineEdit* lists_[6]; // txt列印範圍(2) … (7)
    QPushButton* export_;
};

} // namespace stock::purchases
