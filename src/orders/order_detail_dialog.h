#pragma once
// The frame of the order's production-detail dialogs: bound to one order key,
// loaded at the first showing, confirmed with a save status (0 saved and
// closed, 1 refused by a lock and closed, 9 failed and kept open), cancelled
// with 取 消 or Esc. The result goes back to the opener, which shows it.

#include "orders/order_guard.h"
#include "orders/order_window.h"

#include <QDialog>
#include <functional>

class QBoxLayout;
class QPushButton;

namespace orders {

class OrderDetailDialog : public QDialog {
    Q_OBJECT
public:
    OrderDetailDialog(const QString& windowName, const QString& caption, const QString& orderKey,
                      QWidget* parent = nullptr);

    QString orderKey() const { return key_; }
    const OrderDialogResult& result() const { return result_; }
    // Runs the save and ends the dialog by its status; returns the status.
    int confirm();

protected:
    virtual void load() = 0; // at the first showing; throws db::Error
    virtual int save() = 0;  // the status
    // Brings the figures worked out from what was typed up to date, once the cell edits have
    // ended and before the save: the save stores them as this shows them.
    virtual void settleFigures() {}
    // Runs a write: 0 done, 1 refused by a lock (its message shown), 9 failed
    // (the error shown under "儲存錯誤"; another station's change under "更新錯誤",
    // the dialog kept with what was typed).
    int runSave(const std::function<void()>& write);
    // The 確 定 and 取 消 buttons under the dialog's fields.
    void addButtons(QBoxLayout* layout, const QString& okCaption = QStringLiteral("確 定"),
                    const QString& cancelCaption = QStringLiteral("取 消"));
    void showEvent(QShowEvent* e) override;
    // A failed load leaves a partial copy: the dialog then only closes.
    bool loadFailed() const { return loadFailed_; }

    OrderDialogResult result_;
    OrderSnapshot asLoaded_; // what load() read of the stored order, for the save to compare

private:
    QString key_;
    bool loaded_ = false, loadFailed_ = false;
};

// The production-detail dialog `windowName` for the order key, shown modally;
// nullopt for a dialog this version does not have. The press and default output
// of the press-time dialog are taken from the order context the opener set.
std::optional<OrderDialogResult> OpenProductionDialog(const QString& windowName, const QString& orderKey,
                                                      QWidget* parent);

} // namespace orders
