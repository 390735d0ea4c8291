/*
 * Builds the two selection windows that turn the user's ranges into filters, read the matching
 * payables and hand a finished report document to delivery. Both take the same path: read the rows
 * under a busy cursor, stop with a warning when there are none, run the report, then deliver it as
 * a preview or a print. A database error ends the attempt with a message box over the window. The
 * two factories at the end are the way in, since the window classes sit in an unnamed namespace.
 */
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
    // The second list of state words differs from the first in its last entry, "折讓" against "折讓表";
    // "折讓" is the spelling PayablesAgeReport documents for its state word.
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
    // Reading and reporting have separate try blocks, so an empty result can leave between them,
    // when no busy cursor of this method is active.
    void print(const lookups::PartyMonthsChoice& c, bool preview) override {
        PayablesAgeFilter f;
        f.bounds = {c.monthFrom, c.monthTo, c.partyFrom, c.partyTo};
        f.state = c.state;
        f.layout = c.layout;
        db::ListRows rows;
        // A failed refill is told apart from other database errors by its own box title; either
        // way no report is started.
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
            // The cursor is given back before deliver(), because the scope of `busy` would
            // otherwise last until delivery has returned.
            busy.done();
            report::deliver(doc, preview, this, QStringLiteral("應付帳齡分析表"));
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }
};

class NotesPayableWindow : public ui::SelectionWindow {
public:
    NotesPayableWindow()
        : ui::SelectionWindow(QStringLiteral("frm應付票據明細"), QStringLiteral("應付票據明細")),
          range_(dateKindRange(QStringLiteral("付 款 日:"),
                               {QStringLiteral("付款日期"), QStringLiteral("到期日")},
                               {QStringLiteral("付 款 日:"), QStringLiteral("到 期 日:")}, 2)) {
        addPrintButtons([this](bool preview) { PrintNotes(preview); });
    }

    void PrintNotes(bool preview) {
        // A rejected range ends here, before any query runs.
        if (!checkDateRange(range_)) return;
        try {
            ui::BusyCursor busy;
            // kinds[1] is the second choice, 到期日. With the first choice checked byDueDate is false
            // and the range applies to the payment date.
            const NotesPayableFilter f{range_.kinds[1]->isChecked(), range_.from->text().trimmed(),
                                       range_.to->text().trimmed()};
            const db::ListRows rows = NotesPayableRows(f);
            if (rows.rows.isEmpty()) {
                // The warning waits for the user, so the busy cursor has to go first.
                busy.done();
                return noRows(this);
            }
            NotesPayableReport r(f, rows, admin::ReportCompanyName());
            const report::Document doc = r.run();
            busy.done();
            report::deliver(doc, preview, this, QStringLiteral("應付票據明細表"));
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("印表錯誤"), this);
        }
    }

protected:
    void firstActivation() override { presetThisMonth(range_); }

private:
    DateKindRange range_;
};

} // namespace

QWidget* createPayablesAgeWindow() {
    return new PayablesAgeWindow;
}

QWidget* createNotesPayableWindow() {
    return new NotesPayableWindow;
}

} // namespace payables
