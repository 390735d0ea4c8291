// The query page of frm排程作業系統: four conditions, a date range, one list row
// per schedule line.

#include "core/rocdate.h"
#include "production/schedule_window.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace production {

// Adds the two date boxes to the query panel and wires up the radio buttons and the search action.
// The boxes must exist before setQueryCondition() runs, because it writes to both of them.
void ScheduleWindow::buildQueryExtras() {
    queryPanel()->setConditions({{QStringLiteral("排程單號"), 10},
                                 {QStringLiteral("訂單單號"), 10},
                                 {QStringLiteral("客戶名稱"), 20},
                                 {QStringLiteral("印件名稱"), 50}});
    ui::upperKeys(queryPanel()->conditionBox());
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    // Without the named frame the date boxes go straight into the query panel.
    QWidget* host = frame ? static_cast<QWidget*>(frame) : queryPanel();
    auto* extra = new QWidget(host);
    auto* h = new QHBoxLayout(extra);
    h->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QStringLiteral("起始日期:"), QStringLiteral("結束日期:")};
    for (int i = 0; i < 2; ++i) {
        queryDateLabel_[i] = new QLabel(captions[i], extra);
        // Numbered 1 and 2 although the arrays start at 0.
        queryDateLabel_[i]->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i + 1));
        queryDate_[i] = new QLineEdit(extra);
        queryDate_[i]->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), i + 1));
        ui::setBoxLength(queryDate_[i], 7);
        ui::filterKeys(queryDate_[i], 1);
        ui::setExempt(queryDate_[i]); // loading a schedule keeps the query inputs
        QLineEdit* box = queryDate_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 7); });
        h->addWidget(queryDateLabel_[i]);
        h->addWidget(queryDate_[i]);
    }
    if (host->layout()) host->layout()->addWidget(extra);
    for (int i = 0; i < 4; ++i)
        if (auto* o = queryPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(o, &QRadioButton::clicked, this, [this, i] { setQueryCondition(i); });
    // The first query after a mode set-up starts from condition 0 and the default dates.
    setAction(QStringLiteral("search"), [this] {
        if (ResetQueryConditions) {
            setQueryCondition(0);
        } else {
            // The dates of the last query run come back, as the condition text does.
            for (QLineEdit* box : queryDate_)
                box->setText(box->property("Tag").toString());
        }
        EnterQueryMode();
    });
    setQueryCondition(0);
}

// Puts both dates back to their defaults, so dates typed earlier are lost when a condition is
// picked. The start is the first day of the month that held the day 60 days ago: 1130115 is cut to
// 11301 and becomes 1130101.
void ScheduleWindow::setQueryCondition(int index) {
    for (int i = 0; i < 2; ++i) {
        queryDate_[i]->setText(i == 0 ? core::TodayMinus60Roc().left(5) + QStringLiteral("01") : core::MonthEndRoc());
        // Condition 1, the order number, is asked for without a date range.
        queryDate_[i]->setVisible(index != 1);
        queryDateLabel_[i]->setVisible(index != 1);
    }
    queryPanel()->conditionBox()->setFocus();
}

ui::RecordWindow::QuerySpec ScheduleWindow::BuildQuery() {
    // Remembered on the boxes themselves, where the search action picks the dates up again.
    for (QLineEdit* box : queryDate_)
        box->setProperty("Tag", box->text().trimmed());
    const ScheduleQuery q{queryPanel()->condition(), queryPanel()->conditionText(), queryDate_[0]->text().trimmed(),
                          queryDate_[1]->text().trimmed()};
    // These are the narrow columns, those with 400 and 500 in the list returned below.
    for (int c = 7; c <= 12; ++c)
        listGrid()->setColumnAlignment(c, Qt::AlignCenter);
    // The conditions are captured by value, so later edits in the boxes do not alter a query
    // already built.
    return {[q] { return QuerySchedules(q); }, {0, 900, 1000, 900, 2100, 1300, 1000, 400, 400, 400, 500, 500, 500, 0}};
}

} // namespace production
