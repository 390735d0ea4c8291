/*
 * Runs the entry, query and print pages for uniform invoices on top of RecordWindow, leaving
 * storage and tax rules to the invoice store functions. A stored invoice is read into loaded_ and
 * the widgets; a save gathers the widgets into a new Invoice, runs the checks and, for an update,
 * hands over both copies. LineCount says how many sheet rows belong to the invoice and
 * InvoiceEditable whether they may change, and the sheet handlers depend on these two. Cell
 * changes, tax choices and selection moves lead to RecalculateInvoiceTotals, which keeps the three
 * totals in step with the lines.
 */
#include "invoices/invoice_window.h"

#include "core/big5.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "core/text.h"
#include "invoices/invoice_dialogs.h"
#include "invoices/invoice_form_layout.h"
#include "invoices/invoice_numbers.h"
#include "invoices/invoice_print.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace invoices {

namespace {

// Indexed by sheet column minus 1. A Chinese character takes two bytes in Big5, so the 50 of the
// name column hold 25 of them.
const int kLineLimits[] = {20, 50, 8, 8, 8}; // Big5 bytes per sheet column

// The object name matters beyond styling: CheckInvoice returns such names as the field to focus,
// and SaveInvoice finds the box by them. Renaming a box means changing both.
QLineEdit* invoiceBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    ui::setBoxLength(box, maxLength);
    return box;
}

QLabel* invoiceLabel(QWidget* parent, const char* name, int width = 0) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (width) l->setMinimumWidth(ui::twips(width));
    return l;
}

QPushButton* invoiceButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

// Works on the seven digits of the date: "1040620" becomes "104-06-01".
QString firstOfMonth60DaysAgo() {
    const QString d = core::TodayMinus60Roc();
    return d.left(3) + u'-' + d.mid(3, 2) + QStringLiteral("-01");
}

// Expects seven digits without separators: "1040819" becomes "104-08-19".
QString dashed(const QString& roc) {
    return roc.left(3) + u'-' + roc.mid(3, 2) + u'-' + roc.mid(5, 2);
}

} // namespace

InvoiceWindow::InvoiceWindow(QWidget* parent)
    : RecordWindow(QStringLiteral("frm發票列印作業"), QStringLiteral("發票列印作業"), parent) {
    addButton(
        QStringLiteral("設定"), QStringLiteral("設定"), QStringLiteral("設定"), ui::KeyActs::NoRecord,
        [this] { ui::runModal(InvoiceMarginDialog(this)); }, QStringLiteral("reload"));
    // Has to run before the key field and the first field are set, because it creates number_ and
    // date_.
    buildPage();
    setKeyField(number_, QStringLiteral("發票號碼"));
    setRecordOrder(InvoiceRecordOrder());
    setFirstField(date_);
    setAction(QStringLiteral("save"), [this] { SaveInvoice(); });
    for (const QString& key : {QStringLiteral("first"), QStringLiteral("previous"), QStringLiteral("next"),
                               QStringLiteral("last")}) {
        // Translates the button keys into the direction words that move() and MoveFrom work with;
        // move() compares against these texts, so they must match exactly.
        static const QHash<QString, QString> directions{
            {QStringLiteral("first"), QStringLiteral("第一筆")},
            {QStringLiteral("previous"), QStringLiteral("上一筆")},
            {QStringLiteral("next"), QStringLiteral("下一筆")},
            {QStringLiteral("last"), QStringLiteral("最末筆")}};
        const QString direction = directions.value(key);
        // A step asks itself once it knows an invoice comes; at an end nothing is replaced.
        setAction(
            key, [this, direction] { move(direction); }, key == u"previous" || key == u"next");
    }
    // The position in this list is the condition number that QueryInvoices switches on, 0 for the
    // invoice number up to 4 for the tax class. Reordering the list alone would search the wrong
    // column.
    queryPanel()->setConditions({{QStringLiteral("發票號碼"), 10},
                                 {QStringLiteral("客戶名稱"), 20},
                                 {QStringLiteral("統一編號"), 15},
                                 {QStringLiteral("發票月份"), 7},
                                 {QStringLiteral("課稅別"), 6}});
    buildQueryOptions();
    setAction(QStringLiteral("search"), [this] {
        for (QLineEdit* d : queryDate_)
            ui::setLocked(d, false); // kept out of the entry page's locking
        EnterQueryMode();
    });
    // Drops every connection made to this signal so far; without it an earlier handler would run
    // next to PrintInvoices for the same click.
    disconnect(printPanel(), &ui::PrintPanel::printRequested, nullptr, nullptr);
    connect(printPanel(), &ui::PrintPanel::printRequested, this,
            [this](const QString& kind) { PrintInvoices(kind == u"預覽列印"); });
    resize(ui::twips(13800), ui::twips(7400));
}

void InvoiceWindow::buildPage() {
    QWidget* page = recordPage();
    auto* grid = new QGridLayout(page);
    number_ = invoiceBox(page, "txt發票號碼", 10);
    ui::upperKeys(number_);
    date_ = invoiceBox(page, "txt建檔日期", 10);
    period_ = invoiceBox(page, "txt發票月份", 7);
    time_ = invoiceLabel(page, "lbl建檔時間", 900);
    customer_ = invoiceBox(page, "txt客戶代號", 10);
    ui::upperKeys(customer_);
    customerButton_ = invoiceButton(page, "scmd客戶代號", QStringLiteral("..."));
    shortName_ = invoiceLabel(page, "lbl客戶簡稱", 2000);
    taxClass_ = new QComboBox(page);
    taxClass_->setObjectName(QStringLiteral("cbo課稅別"));
    voided_ = new QComboBox(page);
    voided_->setObjectName(QStringLiteral("cbo作廢"));
    for (int i = 0; i < 3; ++i)
        remark_[i] = invoiceBox(page, i == 0 ? "txt備註1" : i == 1 ? "txt備註2" : "txt備註3", 50);
    taxId_ = invoiceBox(page, "txt統一編號", 14);
    billingMonth_ = invoiceBox(page, "txt請款年月", 5);
    ui::filterKeys(billingMonth_, 1);
    billingButton_ = invoiceButton(page, "scmd確定請款年月", QStringLiteral("確定"));
    // Four rows and five columns; the sheet's rows and columns are addressed from 1, hence the c -
    // 1 into the arrays below.
    sheet_ = new ui::SheetGrid(kInvoiceLines, 5, page, QStringLiteral("fml明細"));
    const char* headings[] = {"品名代號", "發票品名", "數量", "單價", "金額"};
    const int widths[] = {18, 40, 11, 12, 11};
    for (int c = 1; c <= 5; ++c) {
        sheet_->setColText(c, QString::fromUtf8(headings[c - 1]));
        sheet_->setColWidthChars(c, widths[c - 1]);
    }
    // Quantity and unit price in digits and a point, the amount in digits, typed or pasted.
    for (int c : {3, 4})
        sheet_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
    // The amount takes no point because LineAmount rounds to whole units.
    sheet_->setColCharRule(5, [](int k) { return ui::FilterKeyAscii(k, 1); });
    // The figure columns hold what the clerk may type into them, worked-out amounts too.
    for (int c : {3, 4, 5})
        sheet_->setColMaxBytes(c, kLineLimits[c - 1]);
    ui::SetSheetRowHeight(500, sheet_);
    deleteLine_ = invoiceButton(page, "scmd刪除", QStringLiteral("明細刪除"));
    helpButton_ = invoiceButton(page, "scmd輔助", QStringLiteral("輔助(F9)"));
    net_ = invoiceLabel(page, "lbl合計", 1500);
    tax_ = invoiceLabel(page, "lbl稅額", 1500);
    total_ = invoiceLabel(page, "lbl總計", 1500);
    taxIncluded_ = new QCheckBox(QStringLiteral("內稅"), page);
    taxIncluded_->setObjectName(QStringLiteral("chk內稅"));

    auto caption = [page](const char* text) { return new QLabel(QString::fromUtf8(text), page); };
    auto pair = [page](QWidget* a, QWidget* b, QWidget* c = nullptr) {
        auto* w = new QWidget(page);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        if (c) h->addWidget(c);
        h->addStretch();
        return w;
    };
    grid->addWidget(caption("發票號碼:"), 0, 0);
    grid->addWidget(number_, 0, 1);
    grid->addWidget(caption("建檔日期:"), 0, 2);
    grid->addWidget(date_, 0, 3);
    grid->addWidget(caption("發票月份:"), 1, 0);
    grid->addWidget(period_, 1, 1);
    grid->addWidget(caption("建檔時間:"), 1, 2);
    grid->addWidget(time_, 1, 3);
    grid->addWidget(caption("客戶名稱:"), 2, 0);
    grid->addWidget(pair(customer_, customerButton_, shortName_), 2, 1, 1, 3);
    grid->addWidget(caption("課  稅  別:"), 3, 0);
    grid->addWidget(taxClass_, 3, 1);
    grid->addWidget(caption("作　　廢:"), 3, 2);
    grid->addWidget(voided_, 3, 3);
    grid->addWidget(caption("備　　註:"), 4, 0);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(remark_[i], 4 + i, 1, 1, 3);
    grid->addWidget(caption("統一編號:"), 7, 0);
    grid->addWidget(taxId_, 7, 1);
    grid->addWidget(caption("請款年月:"), 7, 2);
    grid->addWidget(pair(billingMonth_, billingButton_), 7, 3);
    grid->addWidget(sheet_, 8, 0, 1, 4);
    grid->addWidget(pair(deleteLine_, helpButton_, taxIncluded_), 9, 0, 1, 2);
    auto* totals = new QWidget(page);
    auto* t = new QHBoxLayout(totals);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(caption("合計:"));
    t->addWidget(net_);
    t->addWidget(caption("稅額:"));
    t->addWidget(tax_);
    t->addWidget(caption("總計:"));
    t->addWidget(total_);
    grid->addWidget(totals, 9, 2, 1, 2);
    grid->setRowStretch(8, 1);
    QWidget::setTabOrder(number_, date_);
    QWidget::setTabOrder(date_, period_);
    QWidget::setTabOrder(period_, customer_);
    QWidget::setTabOrder(customer_, taxClass_);
    QWidget::setTabOrder(taxClass_, voided_);
    QWidget::setTabOrder(voided_, remark_[0]);
    QWidget::setTabOrder(remark_[0], remark_[1]);
    QWidget::setTabOrder(remark_[1], remark_[2]);
    QWidget::setTabOrder(remark_[2], taxId_);
    QWidget::setTabOrder(taxId_, billingMonth_);

    // The customer: Enter looks the code or short name up, else the list on it (nothing chosen
    // empties the customer); a code left typed is looked up when the box is left or the invoice
    // saved, one no customer has refused. A customer brings its tax number.
    ui::LookupSource customers;
    customers.master = QStringLiteral("客戶資料");
    customers.resolveErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
    // Exact match on code or short name. The whole hit travels along in the pick, so that the
    // `picked` handler below can read the tax number from it.
    customers.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        CustomerHit hit;
        if (!FindCustomer(text, hit) || hit.code.isEmpty()) return std::nullopt;
        return ui::CodePick{hit.code, hit.shortName, hit};
    };
    customers.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        // The lookup window takes its search text from the shared state and leaves the chosen row
        // there, so the text has to be set before the window opens and the row read after it
        // closes.
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::客戶輔助視窗(), caller);
        const auto& found = app::state().Lookup.FoundRow;
        // Columns 0, 1 and 6 of the lookup row hold code, short name and tax number.
        const CustomerHit hit{found[0].toString().trimmed(), found[1].toString().trimmed(),
                              found[6].toString().trimmed()};
        // An empty code means that the list was closed without a choice.
        if (hit.code.isEmpty()) return std::nullopt;
        return ui::CodePick{hit.code, hit.shortName, hit};
    };
    customerField_ = new ui::CodeField(customer_, nullptr, shortName_, customers, this);
    customerField_->setCaption(QStringLiteral("客戶名稱"));
    customerField_->setMaxLength(10);
    connect(customerField_, &ui::CodeField::picked, this, [this](const ui::CodePick& pick) {
        const auto* hit = pick.as<CustomerHit>();
        // A pick that carries no CustomerHit clears the tax number, so one customer's number
        // cannot stay behind with another.
        taxId_->setText(hit ? hit->taxId : QString());
    });
    connect(customerField_, &ui::CodeField::emptied, taxId_, &QLineEdit::clear);
    connect(customerButton_, &QPushButton::clicked, this, [this] {
        if (customerField_->openLookup(QString())) date_->setFocus();
    });
    // Enter validates the date and then derives the invoice period from it. Leaving the box in
    // another way does not touch the period; a mismatch is then asked about by CheckInvoice at the
    // save.
    connect(date_, &QLineEdit::returnPressed, this, [this] {
        const QString d = date_->text().trimmed();
        if (d.size() != 9) {
            ui::warn(QStringLiteral("建檔日期不是9碼,請修改! 格式參考( 999-99-99 )"), QStringLiteral("錯誤"),
                     this);
            return;
        }
        if (core::CheckRocDate(d.left(3) + d.mid(4, 2) + d.mid(7, 2)) == 9) {
            ui::warn(QStringLiteral("「建檔日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
            ui::SelectAllText(date_);
            return;
        }
        period_->setText(core::InvoicePeriodOf(d));
    });
    // This also fires while the list is cleared and refilled in code, which is one reason why
    // readRecord writes the stored totals last.
    connect(taxClass_, &QComboBox::currentIndexChanged, this, [this] { RecalculateInvoiceTotals(); });
    // `clicked` comes from the user and not from setChecked, so RecalculateInvoiceTotals can
    // untick the box without calling itself again.
    connect(taxIncluded_, &QCheckBox::clicked, this, [this] { RecalculateInvoiceTotals(); });
    connect(billingButton_, &QPushButton::clicked, this, [this] { fillBillingMonth(); });
    connect(sheet_, &ui::SheetGrid::endEdit, this, &InvoiceWindow::endEdit);
    connect(sheet_, &ui::SheetGrid::keyPressed, this, &InvoiceWindow::sheetKey);
    // Fires for cells written by code as well as typed ones. The recalculation writes labels and
    // no cells, so it does not trigger itself; code that fills several cells blocks the signal.
    connect(sheet_, &QTableWidget::itemChanged, this, [this] { RecalculateInvoiceTotals(); });
    connect(sheet_, &ui::SheetGrid::selectionChanged, this, [this](int row, int col) {
        // The product lookup belongs to the code and name columns, and a row can be deleted only
        // if it lies within LineCount.
        helpButton_->setEnabled(InvoiceEditable && col <= 2);
        deleteLine_->setEnabled(InvoiceEditable && LineCount >= row);
        RecalculateInvoiceTotals();
    });
    connect(deleteLine_, &QPushButton::clicked, this, [this] {
        if (!ui::DeleteSheetLine(LineCount, sheet_)) return;
        RecalculateInvoiceTotals();
        sheet_->setFocus();
    });
    // Passed as functions so that the values are read when the key is held, not when the page is
    // built.
    sheet_->holdLineKey(
        deleteLine_, [this] { return LineCount; }, [this] { return InvoiceEditable; });
    // The button takes the same path as F9, so both follow the same rules. Focus goes back to the
    // sheet first, as the key acts on its current cell.
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        sheet_->setFocus();
        bool handled = false;
        sheetKey(Qt::Key_F9, Qt::NoModifier, &handled);
    });
}

void InvoiceWindow::buildQueryOptions() {
    // The creation-date range inside the condition frame, the sort and the void box over the list.
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    auto* dates = new QWidget(frame);
    auto* d = new QHBoxLayout(dates);
    d->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"起始建檔日期:", "結束建檔日期:"};
    for (int i = 0; i < 2; ++i) {
        queryDate_[i] = new QLineEdit(dates);
        queryDate_[i]->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), i + 2));
        ui::setBoxLength(queryDate_[i], 9);
        d->addWidget(new QLabel(QString::fromUtf8(captions[i]), dates));
        d->addWidget(queryDate_[i]);
        ui::setExempt(queryDate_[i]); // kept through the entry page's clearing
    }
    auto* fv = static_cast<QVBoxLayout*>(frame->layout());
    // Puts the dates ahead of the last two items of the frame's layout.
    fv->insertWidget(fv->count() - 2, dates);
    auto* options = new QWidget(queryPanel());
    auto* o = new QHBoxLayout(options);
    o->setContentsMargins(0, 0, 0, 0);
    o->addWidget(new QLabel(QStringLiteral("排序方式"), options));
    const char* orders[] = {"發票號碼", "建檔日期", "客        戶", "總        計"};
    for (int i = 0; i < 4; ++i) {
        queryOrder_[i] = new QRadioButton(QString::fromUtf8(orders[i]), options);
        queryOrder_[i]->setObjectName(ui::arrayName(QStringLiteral("opt排序"), i));
        o->addWidget(queryOrder_[i]);
        // `clicked` is not emitted by setChecked, so preselecting the date order below does not
        // start a query.
        connect(queryOrder_[i], &QRadioButton::clicked, this, [this] { StartQuery(); });
    }
    // The same default as InvoiceQuery::order, sorting by creation date.
    queryOrder_[1]->setChecked(true);
    queryVoid_ = new QCheckBox(QStringLiteral("作廢"), options);
    queryVoid_->setObjectName(QStringLiteral("chk作廢"));
    o->addWidget(queryVoid_);
    o->addStretch();
    connect(queryVoid_, &QCheckBox::clicked, this, [this] { StartQuery(); });
    static_cast<QVBoxLayout*>(queryPanel()->layout())->insertWidget(1, options);
    // Choosing another condition puts the standard date range back, discarding dates typed for the
    // previous one.
    for (QRadioButton* option : queryPanel()->findChildren<QRadioButton*>())
        if (option->objectName().startsWith(QStringLiteral("sopt查詢條件")))
            connect(option, &QRadioButton::clicked, this, [this] { resetQueryDates(); });
    resetQueryDates();
}

// On 104-08-19 the day 60 days earlier is 104-06-20, so the range runs from 104-06-01 to
// 104-08-31.
void InvoiceWindow::resetQueryDates() {
    queryDate_[0]->setText(firstOfMonth60DaysAgo());
    queryDate_[1]->setText(dashed(core::MonthEndRoc()));
}

bool InvoiceWindow::readRecord(const QString& code) {
    Invoice inv;
    // Nothing on the page has changed up to here, so a number that cannot be loaded leaves the old
    // record standing.
    if (!LoadInvoice(code, inv)) return false;
    // Kept untouched as the snapshot that UpdateInvoice compares with the stored row; edits live
    // in the widgets.
    loaded_ = inv;
    shortName_->clear();
    // Closed while the page is being filled, so selection changes caused by the filling cannot
    // enable the delete and lookup buttons.
    InvoiceEditable = false;
    // Set to zero together with the sheet, so a recalculation triggered during the refill adds up
    // no rows of the previous invoice.
    LineCount = 0;
    ui::ClearSheet(sheet_);
    voided_->clear();
    voided_->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    taxClass_->clear();
    taxClass_->addItems({QStringLiteral("應稅"), QStringLiteral("零稅率"), QStringLiteral("免稅")});
    // The customer as the invoice names it, not looked up again at the save.
    if (inv.customerCode.trimmed().isEmpty())
        customerField_->clear();
    else
        customerField_->setPick({inv.customerCode, inv.customerShortName, {}});
    number_->setText(inv.number);
    date_->setText(inv.date);
    time_->setText(inv.time);
    period_->setText(inv.period);
    taxClass_->setCurrentText(inv.taxClass);
    // Set after the customer pick, so the number stored with the invoice stands even if the
    // customer now has another one.
    taxId_->setText(inv.taxId);
    voided_->setCurrentText(inv.voided);
    remark_[0]->setText(inv.remark1);
    remark_[1]->setText(inv.remark2);
    remark_[2]->setText(inv.remark3);
    billingMonth_->setText(inv.billingMonth);
    taxIncluded_->setChecked(inv.taxIncluded);
    // A printed invoice stays as issued: only 作廢 remains open.
    InvoiceEditable = !inv.isPrinted();
    // voided_ is not among the fields that setEntryOpen handles, which is what keeps 作廢 open on a
    // printed invoice.
    setEntryOpen(InvoiceEditable);
    // Comes from the billing month only while an invoice is new; on a stored one the month is
    // shown but cannot refill the lines.
    ui::LockFieldYellow(billingMonth_);
    billingButton_->setEnabled(false);
    ui::SheetRows rows;
    for (const InvoiceLine& l : inv.lines)
        rows << QVariantList{l.productCode, l.name, core::AmountText(l.quantity),
                             core::AmountText(l.unitPrice), core::AmountText(l.amount)};
    LineCount = int(rows.size());
    ui::WriteRowsToSheet(sheet_, rows);
    // Written after the sheet, whose itemChanged signals have recalculated the labels, so the page
    // shows the figures as stored.
    net_->setText(core::AmountText(inv.net));
    tax_->setText(core::AmountText(inv.tax));
    total_->setText(core::AmountText(inv.total));
    ui::EnableIfRowInRange(LineCount, sheet_, deleteLine_);
    // Both stay off until a cell is selected; the selectionChanged handler then turns them on
    // where they apply.
    helpButton_->setEnabled(false);
    deleteLine_->setEnabled(false);
    // On a printed invoice the focus goes to 作廢, the one value that UpdateInvoice still accepts.
    setFirstField(InvoiceEditable ? static_cast<QWidget*>(date_) : voided_);
    return true;
}

// Opens or closes the fields that follow the printed state. The number, 作廢 and the billing month
// are not included, and the callers set the month themselves.
void InvoiceWindow::setEntryOpen(bool open) {
    for (QWidget* w : std::initializer_list<QWidget*>{date_, period_, customer_, taxId_, taxClass_,
                                                      remark_[0], remark_[1], remark_[2]}) {
        if (open)
            ui::UnlockFieldWhite(w);
        else
            ui::LockFieldYellow(w);
    }
    customerButton_->setEnabled(open);
    taxIncluded_->setEnabled(open);
    // This stops editing in the cells; the keys that act on a row are stopped separately in
    // sheetKey.
    sheet_->setEditTriggers(open ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// The period is set first because the proposed number is drawn from that period's range. An empty
// result is passed on: the clerk then types a number.
QString InvoiceWindow::NewCode() {
    period_->setText(core::CurrentInvoicePeriod());
    const NumberProposal p = NextInvoiceNumber(period_->text());
    if (!p.problem.isEmpty()) throw db::Error(p.problem);
    return p.number;
}

// The period is not set here because NewCode has already chosen it for the proposed number.
void InvoiceWindow::newRecordDefaults() {
    loaded_ = Invoice();
    InvoiceEditable = true;
    LineCount = 0;
    ui::ClearSheet(sheet_);
    setEntryOpen(true);
    ui::UnlockFieldWhite(billingMonth_);
    billingButton_->setEnabled(true);
    shortName_->clear();
    date_->setText(dashed(core::TodayRoc()));
    time_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    voided_->clear();
    voided_->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    taxClass_->clear();
    taxClass_->addItems({QStringLiteral("應稅"), QStringLiteral("零稅率"), QStringLiteral("免稅")});
    taxIncluded_->setChecked(false);
    // With LineCount at zero this shows zero in all three totals, replacing those of the previous
    // invoice.
    RecalculateInvoiceTotals();
    setFirstField(date_);
}

void InvoiceWindow::removeRecord(const QString& code) {
    DeleteInvoice(code);
}

// Works on a copy of ShownCode, which is replaced once a target is found and the clerk agrees to
// leave the record. From MoveFrom, 9 means that the user was already told, 2 that there are no
// records and 1 that the end was reached.
void InvoiceWindow::move(const QString& direction) {
    QString number = ShownCode;
    const int status = MoveFrom(direction, number);
    if (status == 9) return; // said
    if (status == 2) {
        FoundNoRecord(); // none left: the page stays as it is
        return;
    }
    if (status == 1) {
        SayAtEnd(direction == u"上一筆");
        return;
    }
    if ((direction == u"上一筆" || direction == u"下一筆") && !confirmLeaveRecord()) return;
    ShownCode = number;
    if (LoadRecord(ShownCode) != 0)
        ui::error(QStringLiteral("依發票號碼顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
}

// Reads the widgets as they are; trimming and the date form are left to the store. The printed
// mark keeps its default "N", which does no harm because a save does not write it.
Invoice InvoiceWindow::invoiceOnPage() const {
    Invoice inv;
    inv.number = number_->text();
    inv.date = date_->text();
    inv.period = period_->text();
    inv.time = time_->text();
    inv.customerCode = customer_->text();
    inv.taxId = taxId_->text();
    inv.taxClass = taxClass_->currentText();
    inv.voided = voided_->currentText();
    inv.remark1 = remark_[0]->text();
    inv.remark2 = remark_[1]->text();
    inv.remark3 = remark_[2]->text();
    inv.billingMonth = billingMonth_->text();
    inv.taxIncluded = taxIncluded_->isChecked();
    inv.net = db::val(net_->text());
    inv.tax = db::val(tax_->text());
    inv.total = db::val(total_->text());
    // Rows past LineCount are not part of the invoice, even if a cell there holds text.
    for (int r = 1; r <= LineCount; ++r)
        inv.lines.push_back({sheet_->TextRC(r, 1).trimmed(), sheet_->TextRC(r, 2).trimmed(),
                             db::val(sheet_->TextRC(r, 3)), db::val(sheet_->TextRC(r, 4)),
                             db::val(sheet_->TextRC(r, 5))});
    return inv;
}

// Sums the amount column and not quantity times price, so an amount typed over by hand counts.
// Switching a ticked 內稅 invoice of 1050 from 應稅 to 免稅 changes 1000, 50 and 1050 into 1050, 0 and
// 1050.
void InvoiceWindow::RecalculateInvoiceTotals() {
    core::Exact sum;
    for (int r = 1; r <= LineCount && r <= sheet_->MaxRow(); ++r)
        sum += core::Exact(db::val(sheet_->TextRC(r, 5)));
    const InvoiceTotals t = ComputeInvoiceTotals(taxClass_->currentText(), taxIncluded_->isChecked(), sum);
    // 內稅 has no meaning without tax, so the tick goes as soon as the class is not 應稅.
    if (!t.taxIncluded && taxIncluded_->isChecked()) taxIncluded_->setChecked(false);
    ui::ShowWorkedOut(net_, core::AmountText(t.net));
    ui::ShowWorkedOut(tax_, core::AmountText(t.tax));
    ui::ShowWorkedOut(total_, core::AmountText(t.total));
}

void InvoiceWindow::SaveInvoice() {
    // Totals and date are brought up to date before invoiceOnPage reads the widgets; the other way
    // round the old figures would be stored.
    RecalculateInvoiceTotals();
    ui::PadControlDate(date_, 7);
    const Invoice inv = invoiceOnPage();
    QVector<QStringList> texts;
    // The texts are read separately because invoiceOnPage turns cells into numbers, where an empty
    // quantity can no longer be told from a zero.
    ui::ReadSheetToArray(sheet_, texts);
    const bool editing = Mode == u"修改";
    for (const SaveCheck& c :
         CheckInvoice(inv, !customerField_->code().isEmpty(), AreLinesFilled(texts, LineCount), editing)) {
        const bool question = c.kind == SaveCheck::Question;
        const ui::Icon icon = c.warning ? ui::Icon::Warning : ui::Icon::Question;
        // A Yes to a question goes on to the next check. A refusal, like a No, ends the save here.
        if (ui::message({c.message, c.title, icon, question}, this) && question) continue;
        // A null name would match any child widget, hence the test for an empty focus before it is
        // used.
        if (QWidget* f = findChild<QWidget*>(c.focus); f && !c.focus.isEmpty()) f->setFocus();
        return;
    }
    QString saved;
    try {
        // Lives inside the try block, so it is gone before the catch block shows its message.
        ui::BusyCursor busy;
        if (editing)
            UpdateInvoice(loaded_, inv);
        else
            saved = SaveNewInvoice(inv, ProposedCode);
    } catch (const db::Error& e) {
        // The duplicate and stale messages are shown as they are; other errors go through text().
        const bool own = e.message() == DuplicateNumberMessage() || dynamic_cast<const db::StaleRecord*>(&e);
        ui::error(own ? e.message() : e.text(),
                  editing ? QStringLiteral("更新錯誤") : QStringLiteral("儲存錯誤"), this);
        return;
    }
    if (!editing) {
        // It may differ from the number on the page if another station took the proposal
        // meanwhile.
        number_->setText(saved); // the number it was stored under
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        if (ui::ask(QStringLiteral("確定要列印嗎?"), QStringLiteral("詢問"), this))
            PrintInvoices(true, saved);
        GetNewestCode();
        AddRecord();
        return;
    }
    ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
    // With the number unlocked the invoice may have been stored under a new one, so the page goes
    // to the first record instead of rereading ShownCode.
    if (CodeUnlocked) {
        GetNewestCode();
        move(QStringLiteral("第一筆"));
    } else {
        LoadRecord(ShownCode); // one gone meanwhile: the page shows none
    }
}

// A given number prints that one invoice, as after a save; without one the range of the print
// panel counts. There "-8" stands for the single number in r.to, and "-9" for all, from empty up
// to a text of ten z as the upper end.
void InvoiceWindow::PrintInvoices(bool preview, const QString& number) {
    PrintChoice choice;
    QString title = core::RangeTitle(QStringLiteral("統一發票"), QStringLiteral("-8"), number);
    if (!number.isEmpty()) {
        choice = PrintChoice::single(number);
    } else {
        const ui::PrintPanel::Range r = printPanel()->range();
        title = core::RangeTitle(QStringLiteral("統一發票"), r.from, r.to);
        if (r.from == u"-8")
            choice = PrintChoice::single(r.to);
        else if (r.from == u"-9")
            choice = {QString(), QStringLiteral("zzzzzzzzzz")};
        else
            choice = {r.from, r.to};
    }
    InvoicePrintResult result;
    try {
        ui::BusyCursor busy;
        const QString halfSheetPaper = app::state().SystemSettings.HalfSheetPaper;
        // The callback shows the finished document and returns whether it was really sent. The
        // busy cursor ends first, so the dialogs do not open under it.
        result = RunInvoicePrint(choice, MarginStation(), halfSheetPaper, [&](const report::Document& doc) {
            busy.done();
            if (!preview) return report::printWithDialog(doc, this, title);
            report::PreviewWindow w(doc, this, title);
            // Set by the preview's signal, so closing the preview without printing returns false.
            // The reference stays valid because runModal returns only after the window closes.
            bool sent = false;
            connect(&w, &report::PreviewWindow::printed, &w, [&sent] { sent = true; });
            ui::runModal(w);
            return sent;
        });
    } catch (const std::exception& e) {
        // Other exceptions than database errors can come out of a print run, and these have just
        // what() to show.
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        ui::inform(dbError ? dbError->text() : QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
        return;
    }
    // Leaves before the locking below, so an empty run does not close the invoice on the page.
    if (result == InvoicePrintResult::NothingFound) {
        ui::inform(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
        return;
    }
    // After a run the shown invoice is closed; a printed one opens closed from now on.
    InvoiceEditable = false;
    // Reached after any result but NothingFound, whatever became of the preview.
    ui::LockFieldYellow(number_);
    setEntryOpen(false);
}

void InvoiceWindow::fillLineFromProduct(int row, const ProductHit& p) {
    {
        // Without the blocker each cell would trigger a recalculation on a half-filled row. The
        // inner braces end it before the single recalculation afterwards.
        const QSignalBlocker block(sheet_);
        sheet_->setTextRC(row, 1, p.code);
        sheet_->setTextRC(row, 2, p.name);
        sheet_->setTextRC(row, 4, core::AmountText(p.unitPrice));
        // A quantity typed before: the amount follows the product's price.
        const QString quantity = sheet_->TextRC(row, 3).trimmed();
        // With quantity 3 and a price of 12.5 the amount becomes 38, rounded from 37.5. Without a
        // quantity the amount is left alone until one is typed.
        if (!quantity.isEmpty())
            ui::ShowWorkedOut(sheet_, row, 5, core::AmountText(LineAmount(db::val(quantity), p.unitPrice)));
    }
    RecalculateInvoiceTotals();
}

void InvoiceWindow::fillBillingMonth() {
    ui::PadControlDate(billingMonth_, 5);
    const QString month = billingMonth_->text().trimmed();
    if (month.isEmpty()) {
        ui::error(QStringLiteral("「請款年月」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        billingMonth_->setFocus();
        return;
    }
    // The month is tested as a full date by adding the first day: "10408" is checked as "1040801".
    if (core::CheckRocDate(month + QStringLiteral("01")) == 9) {
        ui::warn(QStringLiteral("「請款年月」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
        billingMonth_->setFocus();
        return;
    }
    // The lines on the page go before the query runs, so an error or an empty month leaves an
    // empty sheet and not the lines of another month.
    LineCount = 0;
    ui::ClearSheet(sheet_);
    QVector<InvoiceLine> lines;
    try {
        lines = BillingMonthLines(customer_->text(), month);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依客戶與請款年月取得批價金額錯誤"), this);
        return;
    }
    if (lines.isEmpty()) {
        ui::inform(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
        return;
    }
    ui::SheetRows rows;
    // Takes at most the four rows that the sheet has. They are collected first and written
    // together, so a refused figure leaves the sheet empty rather than partly filled.
    for (const InvoiceLine& l : lines.mid(0, kInvoiceLines)) {
        // A billed figure past its column is not taken cut: the month is not filled in.
        const int row = int(rows.size()) + 1;
        for (const auto& [col, figure] :
             {std::pair{4, core::AmountText(l.unitPrice)}, std::pair{5, core::AmountText(l.amount)}})
            if (ui::RefuseUnfitCellFill(sheet_, row, col, figure, this)) return;
        rows << QVariantList{QString(), l.name, QStringLiteral("1"), core::AmountText(l.unitPrice),
                             core::AmountText(l.amount)};
    }
    // Set before the rows are written, so recalculations triggered by the writing already count
    // them.
    LineCount = int(rows.size());
    ui::WriteRowsToSheet(sheet_, rows);
    RecalculateInvoiceTotals();
}

// The caller puts the search text into the shared state beforehand. Closing the list without a
// choice leaves the row as it was, and callers test foundCode() to tell.
void InvoiceWindow::lookupProduct(int row, bool fromName) {
    Q_UNUSED(fromName);
    lookups::showLookup(lookups::品名輔助視窗(), this);
    if (lookups::foundCode().isEmpty()) return;
    const auto& f = app::state().Lookup.FoundRow;
    fillLineFromProduct(row, {f[0].toString().trimmed(), f[1].toString().trimmed(), db::val(f[2])});
}

// `text` goes both ways: it comes in as typed and is changed to what the cell should hold. Each
// refusal returns early, so a refused entry does not raise LineCount.
void InvoiceWindow::endEdit(int row, int col, QString* text, bool* cancel) {
    if (*cancel || col < 1 || col > 5) return;
    const int limit = kLineLimits[col - 1];
    const QString tooLong = QStringLiteral("最多只可輸入%1個字!").arg(limit);
    // A code or a number is never taken cut: the clerk corrects it in the cell. A name is cut.
    if (col == 1 && ui::RefuseLongEntry(*text, limit, tooLong, sheet_, this)) return;
    const ui::EntryLength fit = col == 1 ? ui::EntryLength::Fits
                                         : ui::FitEntryLength(sheet_, row, col, text, limit, tooLong, this, col != 2);
    if (fit == ui::EntryLength::Refused) return;
    const bool over = fit == ui::EntryLength::Cut;
    if (col == 1 || col == 2) {
        // A cut name is not looked up.
        ProductHit p;
        // A known code or name fills the whole row. An unknown name stays as free text, while an
        // unknown code opens the product list.
        if (!over && FindProduct(text->trimmed(), p)) {
            fillLineFromProduct(row, p);
            *text = col == 1 ? p.code : p.name;
        } else if (!over && col == 1) {
            app::state().Lookup.LookupSearchText = text->trimmed();
            lookupProduct(row, false);
            // The row was filled by the lookup, so the typed text must be replaced too, or it
            // would overwrite the chosen code.
            if (!lookups::foundCode().isEmpty()) *text = sheet_->TextRC(row, 1);
        }
    } else {
        // Read whole, as the save reads it: "1.2.3" is no quantity.
        const int decimals = col == 3 ? 2 : col == 4 ? 3 : 0;
        const std::optional<QString> n =
            ui::ReadSheetNumber(*text, row, sheet_->ColText(col), decimals, this);
        // An unreadable number keeps the editor open, and neither the amount nor LineCount
        // changes.
        if (!n) {
            sheet_->keepEditing();
            return;
        }
        const QSignalBlocker block(sheet_);
        *text = col == 4 ? core::RoundHalfAwayText(*n, 3) : *n;
        if (col == 3 || col == 4) {
            // The cell being edited still holds its old value in the sheet, so that figure comes
            // from `text` and the other one from the sheet. Quantity 3 at 12.345 gives 37.035,
            // shown as 37.
            const double quantity = db::val(col == 3 ? *text : sheet_->TextRC(row, 3));
            const double price = db::val(col == 4 ? *text : sheet_->TextRC(row, 4));
            const QString amount = core::AmountText(LineAmount(quantity, price));
            // Two figures that fit can give an amount that does not: 99999 × 9999 has nine digits,
            // one more than the column takes.
            if (ui::RefuseUnfitCellFigure(sheet_, row, 5, amount, this)) return;
            ui::ShowWorkedOut(sheet_, row, 5, amount);
        }
    }
    // Grows to the last row entered and does not shrink here. A gap above it is found at the save
    // by AreLinesFilled.
    if (LineCount < row) LineCount = row;
    ui::EnableIfRowInRange(LineCount, sheet_, deleteLine_);
}

void InvoiceWindow::sheetKey(int key, Qt::KeyboardModifiers, bool* handled) {
    if (!InvoiceEditable) {
        *handled = true;
        return;
    }
    const int row = sheet_->Row(), col = sheet_->Col();
    // Code and name describe the same product, so deleting one also clears the other and no
    // mismatched pair stays behind.
    if (key == Qt::Key_Delete) {
        if (col == 1) sheet_->setTextRC(row, 2, QString());
        if (col == 2) sheet_->setTextRC(row, 1, QString());
        return;
    }
    // The printable ASCII range. Typing or F9 in a row is refused while the row before it is
    // unfilled, and only typing gets the warning.
    const bool typed = key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde;
    if ((key == Qt::Key_F9 || typed) && !ui::IsPreviousRowFilled(sheet_)) {
        *handled = true;
        if (typed) ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        return;
    }
    if (typed && col >= 3) {
        // The column rule returns 0 for a character that it does not allow; the key is then
        // swallowed.
        if (sheet_->ColCharRule(col)(key) == 0) *handled = true;
        return;
    }
    if (key != Qt::Key_F9) return;
    *handled = true;
    // F9 in a figure column is swallowed and does nothing.
    if (col > 2) return;
    app::state().Lookup.LookupSearchText = sheet_->Text();
    lookupProduct(row, col == 2);
    if (lookups::foundCode().isEmpty()) return;
    // A row picked from the list counts as entered even though no cell edit has ended in it.
    if (LineCount < row) LineCount = row;
    ui::EnableIfRowInRange(LineCount, sheet_, deleteLine_);
    // The recalculation inside fillLineFromProduct ran before LineCount grew, so a new row was not
    // yet in the sum; this one includes it.
    RecalculateInvoiceTotals();
    // On to the quantity, the next figure that the product does not supply.
    sheet_->SetActiveCell(row, 3);
}

ui::RecordWindow::QuerySpec InvoiceWindow::BuildQuery() {
    // A plain copy of the query page's settings; the returned function holds it by value, so later
    // changes to the widgets do not affect a query already built.
    InvoiceQuery q;
    q.condition = queryPanel()->condition();
    q.text = queryPanel()->conditionText();
    q.dateFrom = queryDate_[0]->text();
    q.dateTo = queryDate_[1]->text();
    q.voidOnly = queryVoid_->isChecked();
    for (int i = 0; i < 4; ++i)
        if (queryOrder_[i]->isChecked()) q.order = i;
    // 建檔時間 hidden: with 建檔日期 it places an invoice picked from the list in the window's order.
    return {[q] { return QueryInvoices(q); }, {1500, 1200, 1100, 1500, 1000, 600, 1000, 1000, 1000, 0, 0}};
}

} // namespace invoices
