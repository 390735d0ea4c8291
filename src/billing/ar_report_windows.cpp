// frm應收帳齡分析, frm應收票據明細, frm業績統計表 and frm每日銷貨明細.

#include "billing/ar_report_windows.h"

#include "admin/company_store.h"
#include "billing/ar_notes_receivable.h"
#include "billing/ar_receivables.h"
#include "billing/ar_sales_performance.h"
#include "billing/ar_staff_box.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "lookups/party_box.h"
#include "lookups/party_months_window.h"
#include "report/deliver.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/selection_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace billing {

namespace {

// Shared by the print paths below. Each caller ends its busy cursor first, so that the wait cursor
// does not stay up while the message is open.
void noRows(QWidget* parent) {
    ui::message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), ui::Icon::Warning}, parent);
}

// Takes year and month from the 7-digit ROC date and appends day 01: "1040815" gives "10408" and
// then "1040801". It relies on the year having three digits.
QString monthStart() {
    return core::TodayRoc().left(5) + QStringLiteral("01");
}

// Supplies only texts and the print step; the input boxes and their checks belong to
// PartyMonthsWindow, which hands the choices over as a PartyMonthsChoice.
class ReceivablesWindow : public lookups::PartyMonthsWindow {
public:
    // The last two lists are parallel: first the captions of the state buttons, then the values
    // they stand for. They differ in the fourth entry, where the button reads 折讓表 but the value is
    // 折讓, the text ReceivableRows compares with. A value it does not know would list every state.
    ReceivablesWindow()
        : lookups::PartyMonthsWindow(QStringLiteral("frm應收帳齡分析"), QStringLiteral("應收帳齡分析"),
                                     lookups::customerParty(),
                                     {QStringLiteral("請款年月:"),
                                      QStringLiteral("「請款年月」日期輸入錯誤!"),
                                      QStringLiteral("客　　戶:"),
                                      QStringLiteral("txt客戶代號"),
                                      QStringLiteral("lbl客戶簡稱"),
                                      QStringLiteral("收款狀態:"),
                                      {QStringLiteral("已收款"), QStringLiteral("未收款"),
                                       QStringLiteral("全部"), QStringLiteral("折讓表")},
                                      {QStringLiteral("已收款"), QStringLiteral("未收款"),
                                       QStringLiteral("全部"), QStringLiteral("折讓")}}) {}

protected:
    // Reads the rows first and gives the same rows to the report, so the test for an empty result
    // costs no second query. A db::Error from reading or running ends in the handler; by then
    // unwinding has already destroyed busy, as it lives inside the try block.
    void print(const lookups::PartyMonthsChoice& c, bool preview) override {
        try {
            ui::BusyCursor busy;
            ReceivablesFilter f;
            f.monthFrom = c.monthFrom;
            f.monthTo = c.monthTo;
            f.customerFrom = c.partyFrom;
            f.customerTo = c.partyTo;
            f.state = c.state;
            f.layout = c.layout;
            const db::ListRows rows = ReceivableRows(f);
            if (rows.rows.isEmpty()) {
                busy.done();
                noRows(this);
                return;
            }
            ReceivablesReport r(f, rows, admin::ReportCompanyName());
            const report::Document doc = r.run();
            // The report is finished at this point, so the wait cursor ends before a preview or
            // print dialog can open.
            busy.done();
            report::deliver(doc, preview, this, QStringLiteral("應收帳齡分析表"));
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }
};

class NotesReceivableWindow : public ui::SelectionWindow {
public:
    // range_ is built in the initialiser list because the body already uses its boxes: the tab
    // order hangs on range_.to and range_.kinds[0].
    NotesReceivableWindow()
        : ui::SelectionWindow(QStringLiteral("frm應收票據明細"), QStringLiteral("應收票據明細")),
          range_(dateKindRange(QStringLiteral("收款日期:"),
                               {QStringLiteral("收款日期"), QStringLiteral("到期日")},
                               {QStringLiteral("收 款 日:"), QStringLiteral("到 期 日:")}, 3)) {
        QWidget* c = centralWidget();
        auto* bankLabel = new QLabel(QStringLiteral("入帳銀行:"), c);
        bankLabel->setObjectName(ui::arrayName(QStringLiteral("lbl銷帳日"), 1));
        grid()->addWidget(bankLabel, 2, 0);
        bank_ = box(QStringLiteral("txt入帳銀行"), 40, 2, 1);
        auto* pick = new QPushButton(QStringLiteral("銀行視窗"), c);
        pick->setObjectName(QStringLiteral("scmd入帳銀行"));
        grid()->addWidget(pick, 2, 3);
        // The bank comes after the dates and before the kinds, as the window reads.
        setTabOrder(range_.to, bank_);
        // Each call places its second widget behind its first, so the chain has to be linked from
        // front to back: end date, bank, bank button, first kind.
        setTabOrder(bank_, pick);
        setTabOrder(pick, range_.kinds[0]);
        // The lookup passes its result through the shared application state, so this must be a
        // reference; a copy would not see the row picked. The search text is cleared first, or the
        // text of an earlier lookup would still be in it. FoundRow is read once showLookup has
        // returned, and an empty name leaves the box as it was.
        connect(pick, &QPushButton::clicked, this, [this] {
            auto& lookup = app::state().Lookup;
            lookup.LookupSearchText.clear();
            lookups::showLookup(lookups::銀行輔助視窗(), this);
            const QString name = lookup.FoundRow[1].toString().trimmed();
            if (name.isEmpty()) return;
            bank_->setText(name);
            bank_->setFocus();
        });
        addPrintButtons([this](bool preview) { PrintNotes(preview); });
    }

    // Checks the dates before any database work. The test for rows and the report each get the
    // same filter f, and the title is taken from it as well, so that the document's name follows
    // the kind of date chosen.
    void PrintNotes(bool preview) {
        if (!checkDateRange(range_)) return;
        try {
            ui::BusyCursor busy;
            // The fields are filled by position: byDueDate, dateFrom, dateTo, bank. The last three
            // are all texts, so a reordering in NotesReceivableFilter would still compile and swap
            // their meaning. kinds[1] is the 到期日 button.
            const NotesReceivableFilter f{range_.kinds[1]->isChecked(), range_.from->text().trimmed(),
                                          range_.to->text().trimmed(), bank_->text().trimmed()};
            if (!NotesReceivableHasRows(f)) {
                busy.done();
                noRows(this);
                return;
            }
            NotesReceivableReport r(f, admin::ReportCompanyName());
            const report::Document doc = r.run();
            busy.done();
            report::deliver(doc, preview, this, NotesReceivableTitle(f));
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    void firstActivation() override { presetThisMonth(range_); }

private:
    DateKindRange range_;
    QLineEdit* bank_;
};

class SalesPerformanceWindow : public ui::SelectionWindow {
public:
    SalesPerformanceWindow()
        : ui::SelectionWindow(QStringLiteral("frm業績統計表"), QStringLiteral("業績統計表")) {
        QWidget* c = centralWidget();
        grid()->addWidget(new QLabel(QStringLiteral("接單日期:"), c), 1, 0);
        from_ = dateBox(QStringLiteral("txt接單日期_起"), 7, 1, 1);
        grid()->addWidget(new QLabel(QStringLiteral("～"), c), 1, 2);
        to_ = dateBox(QStringLiteral("txt接單日期_末"), 7, 1, 3);
        grid()->addWidget(new QLabel(QStringLiteral("業　　務:"), c), 2, 0);
        // Row 2 holds the first salesperson and row 3 the last; staff_[0] and staff_[1] keep that
        // meaning in PrintPerformance and firstActivation. The mode buttons therefore start on row
        // 4.
        for (int i = 0; i < 2; ++i) {
            QLineEdit* b = box(ui::arrayName(QStringLiteral("txt業務員代號"), i), 10, 2 + i, 1);
            auto* l = new QLabel(c);
            l->setObjectName(ui::arrayName(QStringLiteral("lbl業務員名稱"), i));
            grid()->addWidget(l, 2 + i, 2, 1, 2);
            staff_[i] = new StaffBox(b, l, this);
        }
        modes_ = options(QStringLiteral("sopt選擇報表"),
                         {QStringLiteral("已完工"), QStringLiteral("未完工"), QStringLiteral("全部")}, 1);
        for (int i = 0; i < 3; ++i)
            grid()->addWidget(modes_[i], 4, i);
        addPrintButtons([this](bool preview) { PrintPerformance(preview); });
    }

    // Dates are checked first and the staff codes resolved after them, and either can end the
    // print without a query for rows.
    void PrintPerformance(bool preview) {
        for (QLineEdit* b : {from_, to_})
            if (!checkDate(b, 7, true, QStringLiteral("「接單日期」日期輸入錯誤!"))) return;
        try {
            ui::BusyCursor busy;
            SalesPerformanceFilter f;
            f.dateFrom = from_->text().trimmed();
            f.dateTo = to_->text().trimmed();
            for (int i = 0; i < 2; ++i) {
                // The result is tested for being there, not for being empty: no result stops the
                // print, while an empty code is accepted. An empty upper code is later widened to
                // the open bound by performanceConditions.
                const auto code = staff_[i]->resolveForPrint();
                if (!code) return;
                (i == 0 ? f.staffFrom : f.staffTo) = *code;
            }
            // The caption is also the filter value. performanceConditions compares it with 已完工 and
            // 未完工, so a reworded button would match neither and list everything, as 全部 does.
            for (QRadioButton* b : modes_)
                if (b->isChecked()) f.mode = b->text();
            // This test and the report's own query build their conditions with the same function,
            // so they select the same orders unless the data changes in between.
            if (!SalesPerformanceHasRows(f)) {
                busy.done();
                noRows(this);
                return;
            }
            SalesPerformanceReport r(f, admin::ReportCompanyName());
            const report::Document doc = r.run();
            busy.done();
            report::deliver(doc, preview, this, windowTitle());
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    // The staff range comes first because the report cannot be asked for without it. When there
    // are no salespeople, or reading them fails, the method returns after the message and the
    // dates stay unset.
    void firstActivation() override {
        try {
            if (!StaffBox::fillRange(*staff_[0], *staff_[1])) {
                ui::message(
                    {QStringLiteral("請先新增「業務資料」!"), QStringLiteral("訊息"), ui::Icon::Information},
                    this);
                return;
            }
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("取得所有業務資料錯誤"), this);
            return;
        }
        from_->setText(monthStart());
        to_->setText(core::MonthEndRoc());
        // The preset date is selected so that typing replaces it.
        from_->setFocus();
        from_->selectAll();
    }

private:
    QLineEdit *from_, *to_;
    StaffBox* staff_[2];
    QList<QRadioButton*> modes_;
};

class DailySalesWindow : public ui::SelectionWindow {
public:
    DailySalesWindow()
        : ui::SelectionWindow(QStringLiteral("frm每日銷貨明細"), QStringLiteral("每日銷貨明細")) {
        QWidget* c = centralWidget();
        grid()->addWidget(new QLabel(QStringLiteral("完工日期:"), c), 1, 0);
        from_ = dateBox(QStringLiteral("txt日期_起"), 7, 1, 1);
        grid()->addWidget(new QLabel(QStringLiteral("～"), c), 1, 2);
        to_ = dateBox(QStringLiteral("txt日期_末"), 7, 1, 3);
        grid()->addWidget(new QLabel(QStringLiteral("客戶名稱:"), c), 2, 0);
        customer_ = box(QStringLiteral("txt客戶代號"), 20, 2, 1);
        ui::upperKeys(customer_);
        auto* pick = new QPushButton(QStringLiteral("客戶視窗"), c);
        pick->setObjectName(QStringLiteral("scmd客戶代號"));
        grid()->addWidget(pick, 2, 3);
        // The lookup starts with what is already typed. Column 0 of the found row only tells
        // whether a row was picked; the box gets the text of column 1, which later goes into the
        // report's customerText. Without a pick the typed text stays.
        connect(pick, &QPushButton::clicked, this, [this] {
            auto& lookup = app::state().Lookup;
            lookup.LookupSearchText = customer_->text().trimmed();
            lookups::showLookup(lookups::客戶輔助視窗(), this);
            if (lookup.FoundRow[0].toString().trimmed().isEmpty()) return;
            customer_->setText(lookup.FoundRow[1].toString().trimmed());
            customer_->setFocus();
        });
        grid()->addWidget(new QLabel(QStringLiteral("批價狀態:"), c), 3, 0);
        priced_ =
            options(QStringLiteral("sopt選擇報表"), {QStringLiteral("已批價"), QStringLiteral("全部")}, 0);
        grid()->addWidget(priced_[0], 3, 1);
        grid()->addWidget(priced_[1], 3, 2);
        grid()->addWidget(new QLabel(QStringLiteral("明細印否:"), c), 4, 0);
        lines_ = options(QStringLiteral("sopt明細印否"), {QStringLiteral("印"), QStringLiteral("不印")}, 0);
        grid()->addWidget(lines_[0], 4, 1);
        grid()->addWidget(lines_[1], 4, 2);
        smallName_ = new QCheckBox(QStringLiteral("印小品名"), c);
        smallName_->setObjectName(QStringLiteral("schk印小品名"));
        grid()->addWidget(smallName_, 4, 3);
        addPrintButtons([this](bool preview) { Print(preview); });
    }

    // Only checks the dates and collects the options. There is no try block because
    // PrintDailySales catches the database errors and shows the messages itself.
    void Print(bool preview) {
        for (QLineEdit* b : {from_, to_})
            if (!checkDate(b, 7, true, QStringLiteral("「完工日期」日期輸入錯誤!"))) return;
        DailySalesOptions o;
        o.dateFrom = from_->text().trimmed();
        o.dateTo = to_->text().trimmed();
        o.customerText = customer_->text().trimmed();
        // These choices are read by position, not by caption: priced_[0] is 已批價 and lines_[0] is
        // 印. Reordering the texts given to options would turn the meaning round.
        o.pricedOnly = priced_[0]->isChecked();
        o.printLines = lines_[0]->isChecked();
        o.smallName = smallName_->isChecked();
        PrintDailySales(o, preview, this);
    }

protected:
    void firstActivation() override {
        from_->setText(monthStart());
        to_->setText(core::MonthEndRoc());
        from_->setFocus();
        from_->selectAll();
    }

private:
    QLineEdit *from_, *to_, *customer_;
    QList<QRadioButton*> priced_, lines_;
    QCheckBox* smallName_;
};

} // namespace

// Callers need not handle db::Error; other exceptions pass through. The parent serves both as the
// owner of the messages and as the window given to deliver, so openers other than DailySalesWindow
// pass themselves. Rows are looked for before the report is built, so an empty selection does not
// open a blank document.
void PrintDailySales(const DailySalesOptions& options, bool preview, QWidget* parent) {
    try {
        ui::BusyCursor busy;
        if (!DailySalesHasRows(options)) {
            busy.done();
            noRows(parent);
            return;
        }
        DailySalesReport r(options, admin::ReportCompanyName());
        const report::Document doc = r.run();
        busy.done();
        report::deliver(doc, preview, parent, QStringLiteral("每日銷貨明細表"));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("印表錯誤"), parent);
    }
}

// The window classes are private to this file, so these four functions are the way to open them.
// Each call builds a new window and callers see just a QWidget.
QWidget* createReceivablesWindow() {
    return new ReceivablesWindow;
}
QWidget* createNotesReceivableWindow() {
    return new NotesReceivableWindow;
}
QWidget* createSalesPerformanceWindow() {
    return new SalesPerformanceWindow;
}
QWidget* createDailySalesWindow() {
    return new DailySalesWindow;
}

} // namespace billing
