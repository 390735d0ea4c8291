#include "orders/order_detail_dialog.h"

#include "db/db.h"
#include "orders/order_locks.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/sheet_grid.h"
#include "ui/windows.h"
#include "ui/worked_out.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>

namespace orders {

OrderDetailDialog::OrderDetailDialog(const QString& windowName, const QString& caption,
                                     const QString& orderKey, QWidget* parent)
    : QDialog(parent), key_(orderKey.trimmed()) {
    setObjectName(windowName);
    setWindowTitle(caption);
    setModal(true);
    result_.reload = false;
}

void OrderDetailDialog::addButtons(QBoxLayout* layout, const QString& okCaption,
                                   const QString& cancelCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(okCaption, this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    row->addWidget(ok);
    if (!cancelCaption.isEmpty()) {
        auto* cancel = new QPushButton(cancelCaption, this);
        cancel->setObjectName(QStringLiteral("scmd取消"));
        cancel->setAutoDefault(false);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        row->addWidget(cancel);
    }
    layout->addLayout(row);
}

void OrderDetailDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (loaded_) return;
    loaded_ = true;
    // Enter moves on; no button takes it as the dialog's default.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    ui::installFormKeys(this);
    setEnabled(false);
    QApplication::processEvents();
    try {
        ui::BusyCursor busy;
        load();
    } catch (const db::Error& err) {
        loadFailed_ = true;
        ui::error(err.text(), QStringLiteral("錯誤"), this);
    }
    setEnabled(true);
    // Placed once loaded: the messages let through above may carry the size the window
    // system gave the dialog before its layout did.
    ui::CenterForm(this);
}

int OrderDetailDialog::runSave(const std::function<void()>& write) {
    try {
        ui::BusyCursor busy;
        write();
    } catch (const OrderLocked& e) {
        ui::message({e.message(), QStringLiteral("警告"), ui::Icon::Warning, false}, this);
        return 1;
    } catch (const db::StaleRecord& e) {
        ui::error(e.message(), QStringLiteral("更新錯誤"), this);
        return 9;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return 9;
    }
    return 0;
}

int OrderDetailDialog::confirm() {
    if (loadFailed_) {
        // What is shown may be a partial copy of the stored rows: never save it.
        reject();
        return 1;
    }
    // A cell refusing what was typed keeps the dialog open with the clerk in it; a figure the
    // end of its edit works out anew follows on the screen, and is stored as shown.
    if (!ui::EndSheetEdits(this) || !ui::EndFigureEntries(this)) return 9;
    settleFigures();
    const int status = save();
    if (status == 0) {
        result_.confirmed = true;
        accept();
    } else if (status == 1) {
        reject();
    }
    return status;
}

} // namespace orders
