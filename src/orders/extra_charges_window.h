#pragma once
// frm訂單另收1 / frm訂單另收2: the extra charges of an order on a sheet grid.
// One window; what differs between the two is data (ExtraChargesOf).

#include "orders/extra_charges_store.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace ui {
class SheetGrid;
}

namespace orders {

class ExtraChargesWindow : public QDialog {
    Q_OBJECT
public:
    // hasContractLines: the pricing window shows "本筆有加工資料！" (複製加工 offered).
    ExtraChargesWindow(ExtraCharges kind, const QString& orderNo, const QString& workDate,
                       bool hasContractLines, QWidget* parent = nullptr);

    int LineCount = 0;
    int LoadExtraChargeLines(); // 0 loaded, 9 failed
    int SaveExtraCharges();     // 0 saved or refused, 9 failed
    void CopyContractLines();
    void LineAmount(int row);
    int amountColumn() const; // 小計
    // The line's subtotal with `text` in column `col` (0: the line as it stands).
    QString lineAmount(int row, int col, const QString& text) const;
    ui::SheetGrid* grid() const { return grid_; }

    // After the window closed: whether a save went through, and whether lines remain.
    bool saved() const { return saved_; }
    bool linesRemain() const { return linesRemain_; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void updateTotal();
    void deleteRule();
    void phraseLookup();
    QVector<ExtraLine> gridLines() const;

    const ExtraChargesKind& kind_;
    QString orderNo_, workDate_;
    double pricePercent_ = 100;
    ui::SheetGrid* grid_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton *delete_ = nullptr, *helper_ = nullptr;
    QStringList units_;
    OrderSnapshot asLoaded_; // the stored charges as loaded, for the save to compare
    int dropDown_ = 0;
    bool firstActivation_ = true, saved_ = false, linesRemain_ = false;
};

} // namespace orders
