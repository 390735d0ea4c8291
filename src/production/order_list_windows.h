#pragma once
// The report dialogs of the order history, plate keeping and the two order audits.

#include "ui/report_dialog.h"

namespace production {

ui::ReportDialog* createOrderHistoryDialog(); // frm歷史工單明細
ui::ReportDialog* createPlateKeepingDialog(); // frm留版明細表
ui::ReportDialog* createOrderAuditDialog();   // frm訂單稽核表

// frm未批價稽核表 for printing work ("印工") or finishing work ("加工"). Opened again from
// the other entry it takes that entry's mode, caption and list together.
class UnpricedAuditDialog : public ui::ReportDialog {
    Q_OBJECT
public:
    UnpricedAuditDialog(ui::ReportDialogSpec spec, Run run, const QString& mode);
    QString mode() const { return mode_; }
    void setMode(const QString& mode);

public Q_SLOTS:
    void reopened(); // takes the mode the opener has just set

private:
    QString mode_;
};
UnpricedAuditDialog* createUnpricedAuditDialog(const QString& mode);

} // namespace production
