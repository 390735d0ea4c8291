#pragma once
// frm收款銷帳折讓明細 (折讓表): the allowance documents of one write-off line,
// stored at once when confirmed, independently of saving the receipt.

#include "billing/receipt_store.h"

#include <QDialog>

class QPushButton;

namespace ui {
class SheetGrid;
}

namespace billing {

class ReceiptAllowanceDialog : public QDialog {
    Q_OBJECT
public:
    // `key`: the stored receipt's number or a new receipt's temporary key; `lineNo`: the line's row.
    ReceiptAllowanceDialog(const QString& key, int lineNo, QWidget* parent = nullptr);

    int AllowanceRowCount = 0;
    bool DialogConfirmed = false;
    QString mark() const { return mark_; } // "V" or empty after a confirmed store

    ui::SheetGrid* grid() const { return grid_; }
    int SaveAllowanceRows(); // 0 stored, 9 failed (reported)
    void confirm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LoadAllowanceRows();
    void updateDeleteButton();

    QString key_;
    int lineNo_;
    QString mark_;
    std::optional<QVector<AllowanceRow>> storedRows_; // the stored rows as read, for the save to compare
    bool loaded_ = false;
    ui::SheetGrid* grid_;
    QPushButton* delete_;
};

} // namespace billing
