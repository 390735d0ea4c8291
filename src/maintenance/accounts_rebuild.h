#pragma once
// 帳款重整: the small window that asks, shows the rebuild's progress and reports.

#include "maintenance/accounts_rebuild_store.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace maintenance {

class AccountsRebuildDialog : public QDialog {
    Q_OBJECT
public:
    explicit AccountsRebuildDialog(QWidget* parent = nullptr);
    // The question, the rebuild and its message; the window then closes.
    void RebuildAccounts();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* file_;
    QProgressBar* bar_;
    bool started_ = false;
};

} // namespace maintenance
