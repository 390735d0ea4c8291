#include "payables/payables_report_windows.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "lookups/party_months_window.h"
#include "payables/payables_age_store.h"
#include "payables/payables_notes_store.h"
#include "payables/payables_reports.h"
#include "report/deliver.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/selection_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace payables {

namespace {

void noRows(QWidget* parent) {
    ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning}, parent);
}

class PayablesAgeWindow : public lookups::PartyMonthsWindow {
public:
    PayablesAgeWindow()
        : lookups::PartyMonthsWindow(QStringLiteral("frm應付帳齡分析"), QStringLiteral("應付帳齡分析"),
                                     lookups::vendorParty(),
                                     {QStringLiteral("付款年月:"),
                                      QStringLiteral("「付款年月」日期輸入錯誤!"),
                                      QStringLiteral("廠　　商:"),
                                      QStringLiteral("txt廠商代號"),
                                      QStringLiteral("lbl廠商簡稱"),
                                      QStringLiteral("付款狀態:"),
                                      {QStringLiteral("已付款"), QStringLiteral("未付款"),
                                       QStringLiteral("全部"), QStringLiteral("折讓表")},
                                      {QStringLiteral("已付款"), QStringLiteral("未付款"),
                                       QStringLiteral("全部"), QStringLiteral("折讓")}}) {}

protected:
    void print(const lookups::PartyMonthsChoice& c, bool preview) override {
        PayablesAgeFilter f;
        f.bounds = {c.monthFrom, c.monthTo, c.partyFrom, c.partyTo};
        f.state = c.state;
        f.layout = c.layout;
        db::ListRows rows;
        try {
            ui::BusyCursor busy;
            rows = PayablesAgeRows(f);
        } catch (const PayablesRefillFailed& e) {
            ui::error(e.text(), QStringLiteral("處理付款資料錯誤"), this);
            return;
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
            return;
        }
        if (rows.rows.isEmpty()) return noRows(this);
        try {
            ui::BusyCursor busy;
            auto r = PayablesAgeReport(f.layout, rows, f.state, admin::ReportCompanyName());
            const report::Document doc = r->run();
            busy.done();
            report::deliver(doc, preview, this, windowTitle());
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }
};

class NotesPayableWindow : public ui::SelectionWindow {
public:
    NotesPayableWindow()
        : ui::SelectionWindow(QStringLiteral("frm應付票據明細"), QStringLiteral("應付票據明細")) {
        QWidget* c = centralWidget();
        dateLabel_ = new QLabel(QStringLiteral("付 款 日:"), c);
        dateLabel_->setObjectName(ui::arrayName(QStringLiteral("lbl銷帳日"), 0));
        grid()->addWidget(dateLabel_, 1, 0);
        from_ = dateBox(QStringLiteral("txt日期_起"), 7, 1, 1);
        auto* dash = new QLabel(QStringLiteral("～"), c);
        dash->setObjectName(QStringLiteral("lbl1"));
        grid()->addWidget(dash, 1, 2);
        to_ = dateBox(QStringLiteral("txt日期_末"), 7, 1, 3);
        kinds_ = options(QStringLiteral("sopt選擇報表"),
                         {QStringLiteral("付款日期"), QStringLiteral("到期日")}, 0);
        grid()->addWidget(kinds_[0], 2, 0);
        grid()->addWidget(kinds_[1], 2, 1);
        for (int i = 0; i < 2; ++i)
            connect(kinds_[i], &QRadioButton::clicked, this, [this, i] {
                dateLabel_->setText(i == 0 ? QStringLiteral("付 款 日:") : QStringLiteral("到 期 日:"));
            });
        addPrintButtons([this](bool preview) { PrintNotes(preview); });
    }

    void PrintNotes(bool preview) {
        const QString bad = QStringLiteral("「日期」輸入錯誤!");
        if (!checkDate(from_, 7, true, bad) || !checkDate(to_, 7, true, bad)) return;
        try {
            ui::BusyCursor busy;
            const NotesPayableFilter f{kinds_[1]->isChecked(), from_->text().trimmed(),
                                       to_->text().trimmed()};
            const db::ListRows rows = NotesPayableRows(f);
            if (rows.rows.isEmpty()) {
                busy.done();
                return noRows(this);
            }
            NotesPayableReport r(f, rows, admin::ReportCompanyName());
            const report::Document doc = r.run();
            busy.done();
            report::deliver(doc, preview, this, windowTitle());
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    void firstActivation() override {
        from_->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
        to_->setText(core::MonthEndRoc());
        from_->setFocus();
        from_->selectAll();
    }

private:
    QLabel* dateLabel_;
    QLineEdit *from_, *to_;
    QList<QRadioButton*> kinds_;
};

} // namespace

QWidget* createPayablesAgeWindow() {
    return new PayablesAgeWindow;
}

QWidget* createNotesPayableWindow() {
    return new NotesPayableWindow;
}

} // namespace payables
