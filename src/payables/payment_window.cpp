/*
 * Builds the payment entry screen and carries one payment between its widgets and the store. The
 * sheet itself holds the lines: setLines writes them, linesOnScreen reads them back, and LineCount
 * says how many rows count. Edits to cheque, cash, vendor or sheet end in recalculateTotals, while
 * settingLines_ silences that path whenever code rather than the clerk is filling the widgets.
 * SavePayment checks the entries, then goes through the frame's storeDocument to writeDocument,
 * which saves and reads the payment back. Widgets are looked up by object name, so the names given
 * at creation and the names asked for must agree.
 */
#include "payables/payment_window.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "lookups/lookup_windows.h"
#include "masters/vendor_lookup.h"
#include "payables/payment_lookups.h"
#include "payables/payment_margin_dialog.h"
#include "payables/payment_print_page.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace payables {

namespace {

// The sheet's columns: the eleven columns of 付款銷帳明細 in table order.
enum PaymentColumn {
    // Sheet columns count from 1, so the heading of column c is kPaymentHeadings[c - 1]; a change
    // of order here must be made there too. The same order is used by the value list in setLines.
    pcMonth = 1,
    pcPayable,
    pcPaid,
    pcOpen,
    pcApplied,
    pcAllowance,
    // "Y" marks a line that came from a stored payment. From here on the columns are hidden, yet
    // linesOnScreen reads the flag, the two stored amounts and the payment number back from them.
    pcStored,
    pcStoredApplied,
    pcStoredAllowance,
    pcSeq,
    pcNumber,
};

// Headings as the key and entry rules match them (原本次沖漲 as the sheet has always read).
const char* const kPaymentHeadings[] = {"年月",       "應付金額", "已付金額", "未付金額",
                                        "本次沖帳",   "折讓金額", "原資料",   "原本次沖漲",
                                        "原折讓金額", "序",       "銷帳單號"};

// SavePayment compares Mode with these two captions and does nothing in any other mode, so they
// must match the frame's mode names to the character.
const QString kPaymentAdd = QStringLiteral("新增");
const QString kPaymentEdit = QStringLiteral("修改");

// An amount as the labels show it: plain decimal text.
QString paymentPlain(double v) {
    // Halves go away from zero, to two decimals: 0.125 becomes 0.13 and -0.125 becomes -0.13.
    return core::AmountText(core::RoundHalfAway(v, 2));
}

// Sums arrive here still exact and are rounded once, for display, so the rounding of single terms
// does not add up in a total.
QString paymentPlain(const core::Exact& v) {
    return core::AmountText(v.rounded(2));
}

// NoFocus leaves the keyboard focus where it is when the button is clicked, and turning
// autoDefault off keeps Enter from pressing it inside a dialog. The parent passed in owns the
// button.
QPushButton* paymentButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The vendor found by code or short name; the list shows vendors with unpaid months.
ui::LookupSource paymentVendorSource() {
    ui::LookupSource s = masters::vendorLookupSource();
    // The list window takes its search text and gives its answer through the shared Lookup state,
    // so the text is set before the call and the result read straight after it. An empty found
    // code means nothing was picked and gives nullopt; otherwise column 1 of the found row is the
    // name shown.
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(廠商輔助視窗_帳款(), caller);
        const QString code = lookups::foundCode();
        if (code.isEmpty()) return std::nullopt;
        return ui::CodePick{code, app::state().Lookup.FoundRow[1].toString().trimmed(), {}};
    };
    return s;
}

} // namespace

// The header is built before the sheet and query page, and the totals labels after them. Nothing
// here may trigger recalculateTotals before those labels exist, because it writes to them without
// testing for null.
PaymentWindow::PaymentWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm付款銷帳作業"), QStringLiteral("付款銷帳作業"), 100, 11, parent) {
    buildHeader();
    configureSheet();
    buildQueryPage();
    addLineKey(QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), [this] { DeleteLine(); });
    auto* assist = paymentButton(QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"), recordPage());
    addToLinesBar(assist);
    // The key only moves the focus into the sheet; it opens no list of its own.
    connect(assist, &QPushButton::clicked, this, [this] { linesSheet()->setFocus(); });

    auto* totals = new QHBoxLayout(totalsArea());
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(new QLabel(QStringLiteral("未付金額:"), totalsArea()));
    auto* rowOpen = new QLabel(totalsArea());
    rowOpen->setObjectName(QStringLiteral("lbl未付金額"));
    rowOpen->setMinimumWidth(ui::twips(1500));
    totals->addWidget(rowOpen);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("總未付款:"), totalsArea()));
    auto* openAll = new QLabel(totalsArea());
    openAll->setObjectName(QStringLiteral("lbl總未付款"));
    openAll->setMinimumWidth(ui::twips(1500));
    openAll->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    openAll->setFrameShape(QFrame::Panel);
    openAll->setFrameShadow(QFrame::Sunken);
    totals->addWidget(openAll);

    addButton(
        QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("設定"), ui::KeyActs::NoRecord,
        [this] { ui::runModal(ChequeMarginDialog(this)); }, QStringLiteral("reload"));
    setAction(QStringLiteral("save"), [this] { SavePayment(); });

    // The payment's own print page in place of the frame's roster page.
    auto* stack = qobject_cast<QStackedWidget*>(recordPage()->parentWidget());
    // The record page has to sit in a QStackedWidget: the cast result is used without a test. The
    // stack becomes the print page's parent and so deletes it.
    printPage_ = new PaymentPrintPage(stack);
    stack->addWidget(printPage_);
    addMode(QStringLiteral("列印"), QStringLiteral("print"), printPage_);
    setAction(QStringLiteral("print"), [this] { ShowPaymentPrintPanel(); });
    connect(printPage_, &PaymentPrintPage::returnRequested, this, &PaymentWindow::ReturnToPreviousMode);
    connect(printPage_, &PaymentPrintPage::printRequested, this, &PaymentWindow::PrintPayments);
    resize(ui::twips(13200), ui::twips(8400));
}

// Gives null when no line edit has that object name, and callers use the result directly. Renaming
// a box therefore means changing each string that asks for it.
QLineEdit* PaymentWindow::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

QLabel* PaymentWindow::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

// Creates and names the header boxes first, lays them out next and connects them last, so that
// setting them up fires none of this window's slots.
void PaymentWindow::buildHeader() {
    QWidget* h = headerArea();
    auto* g = new QGridLayout(h);
    g->setContentsMargins(0, 0, 0, 0);
    auto box = [h](const QString& name, int maxLength) {
        auto* e = new QLineEdit(h);
        e->setObjectName(name);
        ui::setBoxLength(e, maxLength);
        // The width follows the length but stops growing at 12 characters: a 7-character date gets
        // 7 * 120 + 240 = 1080 twips, while the 250-character remark gets 1680 and relies on the
        // stretching column.
        e->setMinimumWidth(ui::twips(qMin(maxLength, 12) * 120 + 240));
        return e;
    };
    auto caption = [h](const char* text) { return new QLabel(QString::fromUtf8(text), h); };
    auto valueLabel = [h](const QString& name) {
        auto* v = new QLabel(h);
        v->setObjectName(name);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(ui::twips(1500));
        return v;
    };

    QLineEdit* number = box(QStringLiteral("txt付款單號"), 10);
    ui::upperKeys(number);
    setKeyField(number, QStringLiteral("付款單號"));
    setRecordOrder(PaymentRecordOrder());
    vendor_ = new ui::CodeField({QStringLiteral("txt廠商代號"), QStringLiteral("scmd廠商代號"),
                                 QStringLiteral("lbl廠商簡稱"), QStringLiteral("廠商視窗")},
                                paymentVendorSource(), h);
    vendor_->setMaxLength(10);
    vendor_->setCaption(QStringLiteral("廠商名稱"));
    vendor_->box()->setFixedWidth(ui::twips(1300));
    vendor_->setButtonSearchesTyped(false);
    ui::upperKeys(vendor_->box());
    vendor_->nameLabel()->setMinimumWidth(ui::twips(1800));
    QLineEdit* date = box(QStringLiteral("txt日期"), 7);
    QLineEdit* cheque = box(QStringLiteral("txt支票金額"), 10);
    QLineEdit* chequeNumber = box(QStringLiteral("txt支票號碼"), 14);
    ui::upperKeys(chequeNumber);
    QLineEdit* due = box(QStringLiteral("txt到期日"), 7);
    QLineEdit* bank = box(QStringLiteral("txt付款銀行"), 20);
    auto* bankButton = paymentButton(QStringLiteral("scmd付款銀行"), QStringLiteral("銀行視窗"), h);
    QLineEdit* cash = box(QStringLiteral("txt現金"), 10);
    QLineEdit* month = box(QStringLiteral("txt請款年月"), 5);
    openMonths_ = paymentButton(QStringLiteral("scmd確定請款年月"), QStringLiteral("確定"), h);
    batch_ = paymentButton(QStringLiteral("scmd整批銷帳"), QStringLiteral("整批銷帳"), h);
    QLineEdit* remark = box(QStringLiteral("txt備註"), 250);
    // Filtering works on single keys and cannot tell whether the finished text is a number, which
    // is why SavePayment reads both boxes again before saving.
    for (QLineEdit* e : {cheque, cash}) {
        e->setAlignment(Qt::AlignRight);
        ui::filterKeys(e, 3);
    }
    for (auto [e, n] : {std::pair{date, 7}, std::pair{due, 7}, std::pair{month, 5}}) {
        ui::filterKeys(e, 1);
        connect(e, &QLineEdit::editingFinished, this, [e, n] { ui::PadControlDate(e, n); });
    }

    g->addWidget(caption("付款單號:"), 0, 0);
    g->addWidget(number, 0, 1);
    g->addWidget(caption("廠商名稱:"), 0, 2);
    auto* vendorCells = new QHBoxLayout;
    vendorCells->addWidget(vendor_->box());
    vendorCells->addWidget(vendor_->button());
    vendorCells->addWidget(vendor_->nameLabel(), 1);
    g->addLayout(vendorCells, 0, 3);
    g->addWidget(caption("日        期:"), 0, 4);
    g->addWidget(date, 0, 5);
    g->addWidget(caption("支票金額:"), 1, 0);
    g->addWidget(cheque, 1, 1);
    g->addWidget(caption("支票號碼:"), 1, 2);
    g->addWidget(chequeNumber, 1, 3);
    g->addWidget(caption("到  期  日:"), 1, 4);
    g->addWidget(due, 1, 5);
    g->addWidget(caption("付款銀行:"), 2, 0);
    auto* bankCells = new QHBoxLayout;
    bankCells->addWidget(bank);
    bankCells->addWidget(bankButton);
    g->addLayout(bankCells, 2, 1);
    g->addWidget(caption("現        金:"), 2, 2);
    g->addWidget(cash, 2, 3);
    g->addWidget(caption("合        計:"), 2, 4);
    g->addWidget(valueLabel(QStringLiteral("lbl合計")), 2, 5);
    g->addWidget(caption("付款年月:"), 3, 0);
    auto* monthCells = new QHBoxLayout;
    monthCells->addWidget(month);
    monthCells->addWidget(openMonths_);
    monthCells->addWidget(batch_);
    g->addLayout(monthCells, 3, 1);
    g->addWidget(caption("備        註:"), 3, 2);
    g->addWidget(remark, 3, 3);
    g->addWidget(caption("付款未銷:"), 3, 4);
    g->addWidget(valueLabel(QStringLiteral("lbl付款未銷")), 3, 5);
    g->setColumnStretch(3, 1);

    // The chain runs in the order of entry and leaves out the buttons. A box added to the header
    // must be put in here to take its place in the tab order.
    QWidget* order[] = {number, vendor_->box(), date, cheque, chequeNumber, due, bank, cash, month, remark};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    setFirstField(date);
    remark->installEventFilter(this);

    // The lines belong to the vendor they were fetched for, so a change of the code, even by one
    // typed character, discards them.
    connect(vendor_->box(), &QLineEdit::textChanged, this, [this] { vendorChanged(); });
    // The vendor button goes on to the cheque amount once a vendor is picked.
    connect(vendor_->button(), &QPushButton::clicked, this, [this, cheque] {
        if (vendor_->current()) cheque->setFocus();
    });
    // Only the bank's name, column 1 of the found row, is kept; the code just tells whether a bank
    // was picked. With none picked, the box and the focus stay as they were.
    connect(bankButton, &QPushButton::clicked, this, [this, bank, cash] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::銀行輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        bank->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
        cash->setFocus();
    });
    connect(cheque, &QLineEdit::textChanged, this, [this] { recalculateTotals(); });
    connect(cash, &QLineEdit::textChanged, this, [this] { recalculateTotals(); });
    connect(openMonths_, &QPushButton::clicked, this, [this] { LoadOpenMonths(); });
    connect(batch_, &QPushButton::clicked, this, [this] { WriteOffInOrder(); });
}

// Sets up the columns and the editing rules. An entry passes three gates: startEdit decides
// whether a cell opens, keyPressed whether a key gets through, and endEdit whether the finished
// value is accepted.
void PaymentWindow::configureSheet() {
    ui::SheetGrid* s = linesSheet();
    s->setObjectName(QStringLiteral("fml明細"));
    // There are widths for the six visible columns only; columns 7 to 11 are hidden and must not
    // index this array.
    const int widths[] = {12, 15, 15, 15, 15, 15};
    for (int c = 1; c <= 11; ++c) {
        s->setColText(c, QString::fromUtf8(kPaymentHeadings[c - 1]));
        if (c <= 6)
            s->setColWidthChars(c, widths[c - 1]);
        else
            s->setColHidden(c, true);
    }
    for (int c = pcPayable; c <= pcAllowance; ++c)
        s->setColNumberFormat(c, 0);
    ui::SetSheetRowHeight(400, s);
    ui::ClearSheet(s);

    // Rules go by heading, as the sheet's handlers always matched them.
    const auto heading = [s](int col) { return s->ColText(col); };
    const auto isAmount = [heading](int col) {
        return heading(col) == u"本次沖帳" || heading(col) == u"折讓金額";
    };
    // Digits and a sign in the amounts, typed or pasted.
    for (int c = 1; c <= s->MaxCol(); ++c)
        if (isAmount(c)) s->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 3); });
    // Rows past LineCount are blank space rather than lines of the payment, and in real lines only
    // the two amount columns open. The check for an unfilled previous row comes first because it
    // alone gives the clerk a message.
    connect(s, &ui::SheetGrid::startEdit, this, [this, s, isAmount](int row, int col, bool* cancel) {
        if (!ui::IsPreviousRowFilled(s)) {
            *cancel = true;
            ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
            return;
        }
        *cancel = row > LineCount || !isAmount(col);
    });
    // Setting handled to true swallows the key. F2 is swallowed in each column, and Delete in the
    // four columns that come from the ledger.
    connect(s, &ui::SheetGrid::keyPressed, this,
            [this, s, heading, isAmount](int key, Qt::KeyboardModifiers, bool* handled) {
                const int col = s->Col();
                if (key == Qt::Key_F2) {
                    *handled = true;
                    return;
                }
                if (key == Qt::Key_Delete) {
                    static const QStringList fixed{QStringLiteral("年月"), QStringLiteral("應付金額"),
                                                   QStringLiteral("已付金額"), QStringLiteral("未付金額")};
                    if (fixed.contains(heading(col))) *handled = true;
                    return;
                }
                // Printable ASCII only. Arrows, Enter and the function keys have Qt codes far
                // above this range, so they leave here and keep their usual effect.
                const bool typed = key >= 0x20 && key < 0x7f;
                if (!typed) return;
                if (!ui::IsPreviousRowFilled(s)) {
                    *handled = true;
                    ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
                    return;
                }
                const bool withinLines = LineCount > 0 && s->Row() <= LineCount;
                // The order of the tests matters: only the amount columns were given a character
                // rule, so isAmount must be known true before ColCharRule is called. A rule that
                // returns 0 rejects the key.
                if (!withinLines || !isAmount(col) || s->ColCharRule(col)(key) == 0) *handled = true;
            });
    connect(s, &ui::SheetGrid::endEdit, this, [this, s, isAmount](int row, int col, QString* text, bool*) {
        if (!isAmount(col)) return;
        // Neither cut nor read by its leading digits: the clerk corrects the entry in the cell.
        if (ui::RefuseLongEntry(*text, 10, QStringLiteral("最多只可輸入10個字元!"), s, this)) return;
        const std::optional<QString> n = ui::ReadSheetNumber(*text, row, s->ColText(col), 0, this);
        if (!n) {
            s->keepEditing();
            return;
        }
        // The edited column takes the number just read, and the other amount comes from the sheet,
        // so both are judged together whichever was typed last.
        const double applied = col == pcApplied ? db::val(*n) : s->NumberRC(row, pcApplied);
        const double allowance = col == pcAllowance ? db::val(*n) : s->NumberRC(row, pcAllowance);
        // Compared exactly and rounded to two decimals, so that binary fractions cannot refuse an
        // exact match. With 1000 open and 900 applied, an allowance of 100 leaves 0 and passes;
        // 150 leaves 50 over and is refused, and the cell stays in edit.
        if ((core::Exact(applied) + core::Exact(allowance) - core::Exact(s->NumberRC(row, pcOpen)))
                .rounded(2) > core::Exact()) {
            // Refused as a line, so a save that ended the edit stops at this one box.
            ui::error(QStringLiteral("「本次沖帳」+「折讓金額」不可大於「未付金額」!"),
                      QStringLiteral("錯誤"), this);
            s->keepEditing();
            return;
        }
        *text = *n;
    });
    // Moving to another row changes the remainder label alone; the payment's totals do not depend
    // on the current row.
    connect(s, &ui::SheetGrid::selectionChanged, this, [this](int row, int) { showLineRemainder(row); });
}

void PaymentWindow::buildQueryPage() {
    ui::QueryPanel* q = queryPanel();
    q->setConditions({{QStringLiteral("銷帳單號"), 10, QStringLiteral("付款單號:")},
                      {QStringLiteral("廠商代號"), 10},
                      {QStringLiteral("廠商簡稱"), 20},
                      {QStringLiteral("付款年月"), 5},
                      {QStringLiteral("支票號碼"), 10}});
    ui::QueryPanel::DateRange range;
    // The range starts on the first of the month that lay 60 days back and runs to the end of the
    // month: if that day was 1130215, it starts at 1130201.
    range.defaults = [] {
        return std::pair{core::TodayMinus60Roc().left(5) + QStringLiteral("01"), core::MonthEndRoc()};
    };
    range.firstIndex = 2;
    q->addDateRange(range);
    // The index follows the order of the conditions above. Number, vendor code and short name (0
    // to 2) are narrowed by dates; the month and the cheque number are not. Choosing the month (3)
    // fills in the current one, 11304 for a day in 1130415's month.
    connect(q, &ui::QueryPanel::conditionChosen, this, [q](int index) {
        q->setDateRangeShown(index <= 2);
        if (index == 3) q->conditionBox()->setText(core::TodayRoc().left(5));
    });
}

bool PaymentWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && o == field(QStringLiteral("txt備註"))) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Enter in the remark goes on into the first cell of the lines.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            linesSheet()->setFocus();
            linesSheet()->SetActiveCell(1, 1);
            // True stops the event here, so the line edit does not handle the same Enter as well.
            return true;
        }
    }
    return DocumentWindow::eventFilter(o, e);
}

// Drops the lines fetched for the previous vendor. While code fills the screen the guard returns
// at once, otherwise showing a stored payment or clearing the box for a new one would run this as
// if the clerk had typed.
void PaymentWindow::vendorChanged() {
    if (settingLines_) return;
    LineCount = 0;
    ui::ClearSheet(linesSheet());
    linesSheet()->setRowCount(100);
    ui::SetSheetRowHeight(400, linesSheet());
    linesChanged();
}

// A stored payment keeps its vendor and month: both boxes and the two keys that would refetch
// lines are locked. The batch key stays usable, since it only redistributes amounts over the lines
// already there.
void PaymentWindow::setKeysOfStored(bool stored) {
    for (QWidget* w :
         {static_cast<QWidget*>(vendor_->box()), static_cast<QWidget*>(field(QStringLiteral("txt請款年月")))})
        stored ? ui::LockFieldYellow(w) : ui::UnlockFieldWhite(w);
    vendor_->button()->setEnabled(!stored);
    openMonths_->setEnabled(!stored);
}

// Replaces the whole sheet and sets LineCount to match. Callers hold settingLines_ during the call
// and bring the totals up to date themselves where needed.
void PaymentWindow::setLines(const QVector<PaymentLine>& lines) {
    ui::SheetGrid* s = linesSheet();
    ui::ClearSheet(s);
    ui::SheetRows rows;
    // A zero amount is left blank on a line not yet stored but written out on a stored one. The
    // stored columns are filled only for stored lines, so a fresh month carries neither flag nor
    // old amounts.
    for (const PaymentLine& l : lines)
        rows << QVariantList{l.month,
                             core::AmountText(l.payable),
                             core::AmountText(l.paid),
                             core::AmountText(l.open),
                             l.stored || l.applied != 0 ? core::AmountText(l.applied) : QString(),
                             l.stored || l.allowance != 0 ? core::AmountText(l.allowance) : QString(),
                             l.stored ? QStringLiteral("Y") : QString(),
                             l.stored ? core::AmountText(l.storedApplied) : QString(),
                             l.stored ? core::AmountText(l.storedAllowance) : QString(),
                             l.stored ? QString::number(l.seq) : QString(),
                             l.paymentNumber};
    ui::WriteRowsToSheet(s, rows);
    LineCount = int(lines.size());
    // The sheet keeps one row even without lines; LineCount is then 0, and the row does not count
    // as a line.
    s->setRowCount(qMax(1, LineCount));
    ui::SetSheetRowHeight(400, s);
}

// The inverse of setLines, covering rows 1 to LineCount. Rows beyond that are ignored whatever
// they contain.
QVector<PaymentLine> PaymentWindow::linesOnScreen() const {
    const ui::SheetGrid* s = linesSheet();
    QVector<PaymentLine> out;
    for (int r = 1; r <= LineCount; ++r) {
        PaymentLine l;
        l.month = s->TextRC(r, pcMonth).trimmed();
        l.payable = s->NumberRC(r, pcPayable);
        l.paid = s->NumberRC(r, pcPaid);
        l.open = s->NumberRC(r, pcOpen);
        l.applied = s->NumberRC(r, pcApplied);
        l.allowance = s->NumberRC(r, pcAllowance);
        l.stored = s->TextRC(r, pcStored).trimmed() == QLatin1String("Y");
        l.storedApplied = s->NumberRC(r, pcStoredApplied);
        l.storedAllowance = s->NumberRC(r, pcStoredAllowance);
        l.seq = r;
        l.paymentNumber = s->TextRC(r, pcNumber).trimmed();
        out << l;
    }
    return out;
}

// Empties the lines and labels before the load, so that if no payment is found the previous one's
// lines are not left standing under the new number.
std::optional<Payment> PaymentWindow::readDocument(const QString& number) {
    settingLines_ = true;
    LineCount = 0;
    ui::ClearSheet(linesSheet());
    for (const char* l : {"lbl廠商簡稱", "lbl未付金額", "lbl總未付款"})
        label(QString::fromUtf8(l))->clear();
    label(QStringLiteral("lbl合計"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl付款未銷"))->setText(QStringLiteral("0"));
    setKeysOfStored(true);
    settingLines_ = false;
    return LoadPayment(number);
}

// The guard covers the whole fill. Without it a changed vendor box could clear the lines, and each
// amount set would recompute totals against lines that are not yet the payment's own.
void PaymentWindow::showDocument(const Payment& p) {
    settingLines_ = true;
    keyField()->setText(p.number);
    field(QStringLiteral("txt日期"))->setText(p.date);
    vendor_->setPick({p.vendor, p.vendorName, {}});
    field(QStringLiteral("txt支票金額"))->setText(core::AmountText(p.cheque));
    field(QStringLiteral("txt支票號碼"))->setText(p.chequeNumber);
    field(QStringLiteral("txt到期日"))->setText(p.dueDate);
    field(QStringLiteral("txt付款銀行"))->setText(p.bank);
    field(QStringLiteral("txt現金"))->setText(core::AmountText(p.cash));
    field(QStringLiteral("txt請款年月"))->setText(p.monthFilter);
    field(QStringLiteral("txt備註"))->setText(p.remark);
    setLines(p.lines);
    setKeysOfStored(true);
    settingLines_ = false;
    // Done after the guard is lifted and the lines are in place, since the label is worked out
    // from the sheet's first row.
    if (LineCount > 0) showLineRemainder(1);
}

// The labels as stored, once the frame has recomputed them for the lines shown.
bool PaymentWindow::readRecord(const QString& number) {
    if (!DocumentWindow::readRecord(number)) return false;
    // The loaded document may be dereferenced only because the frame's read has just succeeded.
    const Payment& p = *loadedDocument();
    label(QStringLiteral("lbl合計"))->setText(paymentPlain(p.storedTotal));
    label(QStringLiteral("lbl付款未銷"))->setText(paymentPlain(p.unapplied));
    label(QStringLiteral("lbl總未付款"))->setText(paymentPlain(p.totalOpen));
    return true;
}

// Collects the payment from the widgets. The stored total, unapplied amount and total open are not
// filled in, so they cannot be relied on in the result.
Payment PaymentWindow::documentOnScreen() {
    Payment p;
    p.number = keyField()->text().trimmed();
    p.vendor = vendor_->box()->text().trimmed();
    p.vendorName = vendor_->nameLabel()->text().trimmed();
    p.date = field(QStringLiteral("txt日期"))->text().trimmed();
    p.cheque = core::StrictNumber(field(QStringLiteral("txt支票金額"))->text(), QStringLiteral("支票金額"));
    p.chequeNumber = field(QStringLiteral("txt支票號碼"))->text().trimmed();
    p.dueDate = field(QStringLiteral("txt到期日"))->text().trimmed();
    p.bank = field(QStringLiteral("txt付款銀行"))->text().trimmed();
    p.cash = core::StrictNumber(field(QStringLiteral("txt現金"))->text(), QStringLiteral("現金"));
    p.monthFilter = field(QStringLiteral("txt請款年月"))->text().trimmed();
    p.remark = field(QStringLiteral("txt備註"))->text().trimmed();
    p.lines = linesOnScreen();
    return p;
}

// A null asLoaded means a new payment: the stored number stays empty and the proposed number goes
// along. For an existing payment it is the reverse, and the state as loaded is handed over too.
Payment PaymentWindow::writeDocument(const Payment& p, const Payment* asLoaded) {
    PaymentSave save;
    save.payment = p;
    save.storedNumber = asLoaded ? asLoaded->number : QString();
    save.proposedNumber = asLoaded ? QString() : ProposedCode;
    if (asLoaded) save.asLoaded = *asLoaded;
    // The qualifier is needed: inside the class the plain name finds the member SavePayment, which
    // takes no arguments.
    const QString number = payables::SavePayment(save);
    // Loads by the number the save returned, not by the one on screen, and returns the payment as
    // the store now has it.
    return *LoadPayment(number);
}

// One definition of the labels: 合計 = cash + cheque, 付款未銷 = 合計 − Σ 本次沖帳,
// 總未付款 = Σ (未付 − 本次 − 折讓), after every change.
void PaymentWindow::recalculateTotals() {
    // With cheque 5000 and cash 1000 the total is 6000. Lines with 4000 and 3000 open, 4000 and
    // 1500 applied and an allowance of 100 on the second leave 500 unapplied and 1400 open: the
    // allowance lowers what is owed but uses up no payment.
    if (settingLines_) return;
    const QVector<PaymentLine> lines = linesOnScreen();
    // Reads the leading digits rather than insisting on a number, because this runs on each
    // keystroke while an entry may be half typed.
    const core::Exact total = core::Exact::leading(field(QStringLiteral("txt支票金額"))->text()) +
                              core::Exact::leading(field(QStringLiteral("txt現金"))->text());
    ui::ShowWorkedOut(label(QStringLiteral("lbl合計")), paymentPlain(total));
    ui::ShowWorkedOut(label(QStringLiteral("lbl付款未銷")),
                      paymentPlain(UnappliedOf(total.toDouble(), lines)));
    ui::ShowWorkedOut(label(QStringLiteral("lbl總未付款")), paymentPlain(TotalOpenAfter(lines)));
    showLineRemainder(linesSheet()->Row());
}

// Shows open less applied less allowance for one row. Outside the lines it shows 0 if the payment
// has lines and nothing if it has none.
void PaymentWindow::showLineRemainder(int row) {
    QLabel* l = label(QStringLiteral("lbl未付金額"));
    if (row < 1 || row > LineCount) {
        l->setText(LineCount > 0 ? QStringLiteral("0") : QString());
        return;
    }
    const ui::SheetGrid* s = linesSheet();
    l->setText(paymentPlain(core::Exact(s->NumberRC(row, pcOpen)) - core::Exact(s->NumberRC(row, pcApplied)) -
                            core::Exact(s->NumberRC(row, pcAllowance))));
}

// The frame's defaults run first and this window's are laid over them. Totals are recomputed once
// at the end, after the guard is lifted, because recalculateTotals returns early while it is set.
void PaymentWindow::newRecordDefaults() {
    DocumentWindow::newRecordDefaults();
    settingLines_ = true;
    LineCount = 0;
    ShownCode.clear(); // no payment on screen until it is saved
    vendor_->clear();
    setKeysOfStored(false);
    for (const char* l : {"lbl未付金額", "lbl總未付款"})
        label(QString::fromUtf8(l))->clear();
    field(QStringLiteral("txt日期"))->setText(core::TodayRoc());
    settingLines_ = false;
    recalculateTotals();
    label(QStringLiteral("lbl未付金額"))->clear();
}

// The old lines go before the query starts, so a failed query leaves an empty sheet and not months
// of an earlier request.
void PaymentWindow::LoadOpenMonths() {
    settingLines_ = true;
    LineCount = 0;
    ui::ClearSheet(linesSheet());
    settingLines_ = false;
    try {
        ui::BusyCursor busy;
        const QVector<PaymentLine> lines =
            OpenPaymentMonths(vendor_->box()->text(), field(QStringLiteral("txt請款年月"))->text());
        settingLines_ = true;
        setLines(lines);
        settingLines_ = false;
    } catch (const db::Error& e) {
        // The guard must come off on this path too, or later edits would no longer update the
        // totals. linesChanged then runs after success and failure alike.
        settingLines_ = false;
        ui::error(e.text(), QStringLiteral("依廠商與請款年月取得未銷帳明細資料錯誤"), this);
    }
    linesChanged();
}

// Spreads the total of cheque and cash over the lines through BatchWriteOff, which changes the
// copy read from the sheet. A total of 0 or an empty sheet changes nothing.
void PaymentWindow::WriteOffInOrder() {
    const double amount = core::LeadingNumber(label(QStringLiteral("lbl合計"))->text());
    if (amount == 0 || LineCount == 0) return;
    QVector<PaymentLine> lines = linesOnScreen();
    BatchWriteOff(lines, amount);
    settingLines_ = true;
    // Only the two amount columns are rewritten, and allowances typed earlier are replaced by 0.
    // The guard holds back recalculation until linesChanged has the finished set.
    for (int r = 1; r <= LineCount; ++r) {
        linesSheet()->setTextRC(r, pcApplied, core::AmountText(lines[r - 1].applied));
        linesSheet()->setTextRC(r, pcAllowance, QStringLiteral("0"));
    }
    settingLines_ = false;
    linesChanged();
}

// Removes the current line; its stored amounts come off the ledger at the save,
// which reads what was stored rather than this sheet.
void PaymentWindow::DeleteLine() {
    ui::SheetGrid* s = linesSheet();
    if (!ui::IsRowInRange(LineCount, s)) return;
    const int row = s->Row();
    // Goes through a full read and rewrite, so amounts typed but not yet saved on the other lines
    // survive and LineCount stays in step with the rows.
    QVector<PaymentLine> lines = linesOnScreen();
    lines.removeAt(row - 1);
    settingLines_ = true;
    setLines(lines);
    settingLines_ = false;
    // Keeps the cursor on the same row, or on the new last one: deleting row 3 of 3 goes to row 2,
    // and deleting the only line goes to row 1.
    s->SetActiveCell(qMin(row, qMax(1, LineCount)), pcApplied);
}

// Runs from cheap checks to the store: numbers, entries, over-writing-off, the clerk's consent,
// then the write. Each refusal returns with the entries still on screen.
void PaymentWindow::SavePayment() {
    const bool editing = Mode == kPaymentEdit;
    if (!editing && Mode != kPaymentAdd) return;
    // The amounts' boxes take a sign anywhere: what is no number is refused in its box.
    for (const QString& amount : {QStringLiteral("支票金額"), QStringLiteral("現金")})
        if (!ui::ReadBoxNumber(field(QStringLiteral("txt") + amount), amount, this)) return;
    // Padding must precede documentOnScreen, which copies the date boxes as they stand.
    ui::PadControlDate(field(QStringLiteral("txt日期")), 7);
    ui::PadControlDate(field(QStringLiteral("txt到期日")), 7);
    // The save looked a typed vendor's code up first, or refused it: an empty box is no vendor.
    const Payment p = documentOnScreen();
    if (const auto check = CheckPaymentEntries(p, vendor_->code())) {
        ui::message({check->message, check->title, check->warning ? ui::Icon::Warning : ui::Icon::Error},
                    this);
        // The focus is an object name and must name a widget of this window, since the search
        // result is not tested.
        if (!check->focus.isEmpty()) findChild<QWidget*>(check->focus)->setFocus();
        return;
    }
    if (const std::optional<QString> over = PaymentOverWrittenOff(p)) {
        ui::error(*over, editing ? QStringLiteral("更新錯誤") : QStringLiteral("儲存錯誤"), this);
        return;
    }
    // Asked only once the checks have passed, so the clerk does not confirm an update that is then
    // refused. A new payment is saved without a question.
    if (editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    QString key;
    // An empty key means a new payment, while an edit passes the number shown. On failure the
    // window keeps its mode, its entries and ShownCode.
    if (!storeWithMessages([&] { key = storeDocument(editing ? ShownCode.trimmed() : QString()); }, editing))
        return;
    // Set before the window moves on, because the next save in edit mode passes ShownCode as the
    // key of the payment to update.
    ShownCode = key;
    if (editing) {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        // Shown again, so the hidden columns hold what was just stored.
        ShowRecord(key);
    } else {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        EditRecord();
    }
}

// The print page starts from the payment on screen, with its key and date as presets.
void PaymentWindow::ShowPaymentPrintPanel() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
    printPage_->preset(shownRecordKey(), field(QStringLiteral("txt日期"))->text());
}

ui::RecordWindow::QuerySpec PaymentWindow::BuildQuery() {
    ui::QueryPanel* q = queryPanel();
    const int condition = q->condition();
    const QString text = q->conditionText(), from = q->dateText(0), to = q->dateText(1);
    // Condition, text and dates are captured by value, so the query uses what was entered when it
    // was built and touches no widget when it runs.
    return {[=] { return QueryPayments(condition, text, from, to); },
            {1500, 1500, 1200, 0, 1500, 1400, 1400, 1400, 0}};
}

QWidget* createPaymentWindow() {
    // Created without a parent, so the caller has to take care of its lifetime.
    return new PaymentWindow;
}

} // namespace payables
