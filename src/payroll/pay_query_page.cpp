#include "payroll/pay_window.h"

// The pay-run window's query page: pay records of a pay-date range, newest first,
// optionally of matching employees.

#include "core/rocdate.h"
#include "payroll/payslip_store.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace payroll {

void PayRunWindow::setupQueryPage() {
    ui::QueryPanel* q = queryPanel();
    q->setConditions({{QStringLiteral("發薪日期"), 7}});
    // The range's last date beside the first; its Tag keeps it with the first's.
    queryTo_ = new QLineEdit(q);
    queryTo_->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), 1));
    ui::setBoxLength(queryTo_, 7);
    auto* tilde = new QLabel(QStringLiteral("～"), q);
    tilde->setObjectName(QStringLiteral("Label1"));
    q->addBesideConditionBox(queryTo_);
    q->addBesideConditionBox(tilde);
    q->keepConditionTexts({queryTo_});
    connect(q, &ui::QueryPanel::conditionChosen, this, [this, q](int) {
        q->conditionBox()->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
        queryTo_->clear();
        ui::setBoxLength(queryTo_, 7);
        queryTo_->setText(core::MonthEndRoc());
        q->conditionBox()->setFocus();
    });
    q->SetQueryCondition(0);

    // The employee box keeps its list and text through record loads.
    queryEmployees_ = new QComboBox(q);
    queryEmployees_->setObjectName(QStringLiteral("cbo員工代號"));
    queryEmployees_->setEditable(true);
    queryEmployees_->setMinimumContentsLength(20);
    ui::setExempt(queryEmployees_);
    auto* caption = new QLabel(QStringLiteral("員工名稱:"), q);
    caption->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), 1));
    q->addConditionRow({caption, queryEmployees_});
    listGrid()->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
}

ui::RecordWindow::QuerySpec PayRunWindow::BuildQuery() {
    const QString from = queryPanel()->conditionText();
    const QString to = queryTo_->text().trimmed();
    const QString employee = queryEmployees_->currentText();
    return {[from, to, employee] { return PayRecordList(from, to, employee); }, {0, 1500, 3000, 2900, 2500, 0}};
}

} // namespace payroll
