#pragma once
// frm訂單墨控 ("墨控"): the plate list of an order, written back on leaving,
// and the copying of each plate's ink-control files to and from a medium.

#include "orders/ink_control_store.h"
#include "orders/order_detail_dialog.h"
#include "ui/sheet_grid.h"

class QPushButton;

namespace orders {

class InkControlDialog : public OrderDetailDialog {
    Q_OBJECT
public:
    InkControlDialog(const QString& orderNo, const InkFolders& folders, QWidget* parent = nullptr);

    int RowCount = 0;
    ui::SheetGrid* sheet() const { return grid_; }
    void cellClicked(int row, int col);
    void ImportInkFiles(const QString& plate);
    void ExportInkFiles(const QString& plate);
    void deleteRow();
    void reject() override; // leaving also writes the list back

protected:
    void load() override;
    int save() override;

private:
    bool askForMedium(const QString& prompt);
    bool copy(const QVector<QPair<QString, QString>>& files);
    void stampRow();

    InkFolders folders_;
    ui::SheetGrid* grid_;
    QPushButton *delete_, *lookup_;
};

} // namespace orders
