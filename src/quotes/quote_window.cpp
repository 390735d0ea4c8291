/*
 * Runs the entry window for quotations, moving a Quote between the store and the boxes, lines
 * sheet and remark. A record comes in through readDocument() and showDocument(), and goes out
 * through checkRecord(), documentOnScreen() and writeDocument(), in that order, since the reading
 * relies on the checks. Besides the widgets the window holds three pieces of state: LineCount, the
 * number of sheet rows that count as lines; rate_, the customer's tax rate, which has no box; and
 * filling_, which stops recalculation while values are being written. Copying, querying, printing
 * and the Excel export build on the same pieces, and the lookups and the copy dialog pass their
 * values through app::state().
 */
#include "quotes/quote_window.h"

#include "admin/window_registry.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "masters/remark_store.h"
#include "quotes/calculator.h"
#include "quotes/quote_export.h"
#include "quotes/quote_reports.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/common_dialogs.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace quotes {

namespace {

// Sheet columns 1 to 6 in this order. sheetLines() and showDocument() address them by number while
// onEndEdit() and the key rules find them by heading, so a moved or renamed heading needs changes
// in both kinds of code.
const QStringList kQuoteHeadings{QStringLiteral("內容"), QStringLiteral("規格"), QStringLiteral("數量"),
                                 QStringLiteral("單位"), QStringLiteral("單價"), QStringLiteral("金額")};
// Widths in characters, one for each heading above. The constructor indexes this array by the
// number of headings, so the two must stay equally long.
const int kQuoteWidths[] = {35, 16, 10, 6, 10, 10};
constexpr int kQuoteSheetRows = 500;

// The value of a box for the live rules (a typed subtotal's tax, the deal total): its leading
// number, as they have always shown it; the save reads the boxes whole (checkRecord).
double boxValue(const QLineEdit* box) {
    return core::LeadingNumber(box->text());
}

// The exact counterpart of boxValue(), for the subtotal and tax rules, so that those sums are not
// worked out in binary floating point.
core::Exact boxFigure(const QLineEdit* box) {
    return core::Exact::leading(box->text());
}

// The header's number boxes with the captions their refusals name, in the order of the form.
const std::pair<QString, QString> kQuoteNumberBoxes[] = {
    {QStringLiteral("txt數量"), QStringLiteral("訂購數量")},
    {QStringLiteral("txt成交單價"), QStringLiteral("成交單價")},
    {QStringLiteral("txt成交總價"), QStringLiteral("成交總價")},
    {QStringLiteral("txt合計"), QStringLiteral("合計")},
    {QStringLiteral("txt稅額"), QStringLiteral("稅額")},
    {QStringLiteral("txt總計"), QStringLiteral("總計")}};

// Read from the settings at each call. Only "1", with blanks around it ignored, locks the totals;
// an empty setting leaves them open to typing.
bool totalsLockedBySetting() {
    return app::state().SystemSettings.Setting17.trimmed() == QStringLiteral("1");
}

} // namespace

// Builds the header first, then the lines sheet with its tab control, the totals, the toolbars and
// the panels. The order matters: field() finds a box only after addField() has registered it, and
// the rules connected further down look boxes up by name.
QuoteWindow::QuoteWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm報價作業系統"), QStringLiteral("報價作業系統"), kQuoteSheetRows, 6,
                     parent) {
    // Header: four rows of labelled boxes.
    auto* g = new QGridLayout(headerArea());
    g->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const QString& text) { return new QLabel(text, headerArea()); };
    QLineEdit* number = addField(QStringLiteral("txt報價單號"), 9);
    QLineEdit* code = addField(QStringLiteral("txt客戶代號"), 10);
    QLineEdit* date = addField(QStringLiteral("txt報價日期"), 7);
    QLineEdit* deal = addField(QStringLiteral("txt成交"), 1);
    QLineEdit* job = addField(QStringLiteral("txt印件名稱"), 50);
    QLineEdit* spec = addField(QStringLiteral("txt成品規格"), 20);
    QLineEdit* qty = addField(QStringLiteral("txt數量"), 8);
    QLineEdit* dealPrice = addField(QStringLiteral("txt成交單價"), 11);
    QLineEdit* dealTotal = addField(QStringLiteral("txt成交總價"), 10);
    QLineEdit* phone = addField(QStringLiteral("txt聯絡電話"), 19);
    QLineEdit* fax = addField(QStringLiteral("txt傳真電話"), 19);
    QLineEdit* contact = addField(QStringLiteral("txt聯絡人"), 20);
    name_ = new QLabel(headerArea());
    name_->setObjectName(QStringLiteral("lbl客戶簡稱"));
    name_->setMinimumWidth(ui::twips(2000));
    customerButton_ = new QPushButton(QStringLiteral("客戶視窗"), headerArea());
    customerButton_->setObjectName(QStringLiteral("scmd客戶代號"));
    // Without a focus policy the button is skipped by Tab, and a click on it leaves the cursor in
    // the box where the clerk was typing.
    customerButton_->setFocusPolicy(Qt::NoFocus);
    g->addWidget(label(QStringLiteral("報價單號:")), 0, 0);
    g->addWidget(number, 0, 1);
    g->addWidget(label(QStringLiteral("客戶名稱:")), 0, 2);
    auto* customerRow = new QHBoxLayout;
    customerRow->addWidget(code);
    customerRow->addWidget(customerButton_);
    customerRow->addWidget(name_, 1);
    g->addLayout(customerRow, 0, 3);
    g->addWidget(label(QStringLiteral("報價日期:")), 0, 4);
    g->addWidget(date, 0, 5);
    g->addWidget(label(QStringLiteral("成交:")), 0, 6);
    g->addWidget(deal, 0, 7);
    g->addWidget(label(QStringLiteral("印件名稱:")), 1, 0);
    g->addWidget(job, 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("成品規格:")), 1, 4);
    g->addWidget(spec, 1, 5, 1, 3);
    g->addWidget(label(QStringLiteral("訂購數量:")), 2, 0);
    g->addWidget(qty, 2, 1);
    g->addWidget(label(QStringLiteral("成交單價:")), 2, 2);
    g->addWidget(dealPrice, 2, 3);
    g->addWidget(label(QStringLiteral("成交總價:")), 2, 4);
    g->addWidget(dealTotal, 2, 5);
    g->addWidget(label(QStringLiteral("聯絡電話:")), 3, 0);
    g->addWidget(phone, 3, 1);
    g->addWidget(label(QStringLiteral("傳真電話:")), 3, 2);
    g->addWidget(fax, 3, 3);
    g->addWidget(label(QStringLiteral("聯  絡  人:")), 3, 4);
    g->addWidget(contact, 3, 5, 1, 3);
    for (QLineEdit* right : {qty, dealPrice, dealTotal})
        right->setAlignment(Qt::AlignRight);
    deal->setAlignment(Qt::AlignCenter);
    ui::upperKeys(number);
    ui::upperKeys(code);
    ui::filterKeys(date, 1);
    ui::filterKeys(qty, 1);
    ui::filterKeys(dealPrice, 4);
    // The key is turned to upper case before the filter judges it, so a typed "n" is tested, and
    // arrives, as "N".
    ui::filterText(deal, [](int k) { return ui::FilterKeyAscii(ui::UpperKeyAscii(k), 8); });
    connect(date, &QLineEdit::editingFinished, this, [date] { ui::PadControlDate(date, 7); });
    // Enter looks the customer up as the box sees it, else the list on it (nothing chosen
    // empties the customer and its rate); the frame then moves on. A code left typed is looked
    // up when the box is left or the quotation saved, one no customer has refused.
    ui::LookupSource customers;
    customers.master = QStringLiteral("客戶資料");
    customers.resolveErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
    // An empty row and a row with a blank code both come out as "not found", because value(0) of
    // an empty list is an empty string. The full row travels along in the pick, so applyCustomer()
    // needs no second read.
    customers.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const QStringList row = findCustomer(text);
        if (row.value(0).trimmed().isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0).trimmed(), row.value(1).trimmed(), row};
    };
    // The search text goes out and the chosen row comes back through the shared lookup state. The
    // 13 columns, 0 to 12, are copied in the layout findCustomer() returns, so a pick from either
    // route can be handed to applyCustomer().
    customers.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::客戶輔助視窗(), caller);
        QStringList row;
        for (int i = 0; i <= 12; ++i)
            row << app::state().Lookup.FoundRow[size_t(i)].toString().trimmed();
        if (row.value(0).isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0), row.value(1), row};
    };
    customer_ = new ui::CodeField(code, nullptr, name_, customers, this);
    customer_->setCaption(QStringLiteral("客戶名稱"));
    // A pick that carries no row is treated as no customer: applyCustomer() gets an empty list and
    // clears the customer instead of following a null pointer.
    connect(customer_, &ui::CodeField::picked, this, [this](const ui::CodePick& pick) {
        const QStringList* row = pick.as<QStringList>();
        applyCustomer(row ? *row : QStringList{});
    });
    connect(customer_, &ui::CodeField::emptied, this, [this] { applyCustomer({}); });
    code->installEventFilter(this);
    contact->installEventFilter(this);
    // Opens the list without a search text. Closing it with nothing chosen leaves the quotation's
    // customer as it was, unlike the lookup on Enter, where an empty choice clears it.
    connect(customerButton_, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::客戶輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        applyCustomer(findCustomer(lookups::foundCode()));
    });

    // The lines sheet and the remark share the tab control; the sheet sits on
    // page 明細.
    auto* page = qobject_cast<QVBoxLayout*>(recordPage()->layout());
    tab_ = new QTabWidget(recordPage());
    tab_->setObjectName(QStringLiteral("tab明細"));
    auto* linesPage = new QWidget(tab_);
    auto* lv = new QVBoxLayout(linesPage);
    lv->setContentsMargins(0, 0, 0, 0);
    // The sheet's place in the page is noted before the sheet is taken out. Once it is removed
    // indexOf() would give -1, and the tab control could not be put where the sheet stood.
    const int sheetIndex = page->indexOf(linesSheet());
    page->removeWidget(linesSheet());
    lv->addWidget(linesSheet());
    tab_->addTab(linesPage, QStringLiteral("明細"));
    remark_ = new QPlainTextEdit(tab_);
    remark_->setObjectName(QStringLiteral("txt備註"));
    tab_->addTab(remark_, QStringLiteral("備註"));
    page->insertWidget(sheetIndex, tab_, 1);

    ui::SheetGrid* sheet = linesSheet();
    // Sheet columns count from 1 and the arrays from 0, so column 3 takes entry 2, 數量.
    for (int c = 1; c <= kQuoteHeadings.size(); ++c) {
        sheet->setColText(c, kQuoteHeadings[c - 1]);
        sheet->setColWidthChars(c, kQuoteWidths[c - 1]);
    }
    sheet->setColExtendOnType(1, true);
    sheet->setColExtendOnType(2, true);
    sheet->setColExtendOnType(4, true);
    for (int c : {3, 5, 6}) // the figure columns hold what may be typed into them
        sheet->setColMaxBytes(c, QuoteCellLimit(kQuoteHeadings[c - 1]));
    ui::SetSheetRowHeight(450, sheet);
    connect(sheet, &ui::SheetGrid::endEdit, this, &QuoteWindow::onEndEdit);
    connect(sheet, &ui::SheetGrid::keyPressed, this, &QuoteWindow::onSheetKey);
    connect(sheet, &ui::SheetGrid::selectionChanged, this, &QuoteWindow::onSelection);
    addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] { deleteLine(); });
    helpButton_ = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    helpButton_->setObjectName(QStringLiteral("cmd輔助"));
    helpButton_->setFocusPolicy(Qt::NoFocus);
    // 輔助(F9) stands beside 明細刪除 on the lines bar.
    if (auto* del = recordPage()->findChild<QPushButton*>(QStringLiteral("cmd刪除")))
        for (QHBoxLayout* row : recordPage()->findChildren<QHBoxLayout*>())
            if (row->indexOf(del) >= 0) row->addWidget(helpButton_);
    // Focus goes to the sheet first because the phrase is meant for its current cell.
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        linesSheet()->setFocus();
        ShowPhraseLookup();
    });

    // Totals in one row at the bottom.
    auto* t = new QHBoxLayout(totalsArea());
    t->setContentsMargins(0, 0, 0, 0);
    t->addStretch();
    for (const auto& [name, caption] : {std::pair{QStringLiteral("txt合計"), QStringLiteral("合計:")},
                                        std::pair{QStringLiteral("txt稅額"), QStringLiteral("稅額:")},
                                        std::pair{QStringLiteral("txt總計"), QStringLiteral("總計:")}}) {
        QLineEdit* box = addField(name, 10);
        // addField() puts a new box in the header area, so the three totals are moved to the
        // bottom area here. They stay in fields_ and are found by name like the header boxes.
        box->setParent(totalsArea());
        box->setAlignment(Qt::AlignRight);
        ui::filterKeys(box, 4);
        t->addWidget(new QLabel(caption, totalsArea()));
        t->addWidget(box);
    }
    // The change rules of typed totals; written values (loads, sums) leave them
    // alone.
    // The subtotal as typed stays: only its tax and total follow ("1." on the way to "1.5").
    connect(field(QStringLiteral("txt合計")), &QLineEdit::textEdited, this, [this] {
        const QuoteTotals t = TotalsFromSubtotal(boxFigure(field(QStringLiteral("txt合計"))), rate_);
        ui::ShowWorkedOut(field(QStringLiteral("txt稅額")), core::AmountText(t.稅額));
        ui::ShowWorkedOut(field(QStringLiteral("txt總計")), core::AmountText(t.總計));
    });
    // A typed tax changes the total alone. The subtotal is left as it stands and the tax is not
    // worked out again from the rate, so a tax corrected by hand survives.
    connect(field(QStringLiteral("txt稅額")), &QLineEdit::textEdited, this,
            [this] { ui::ShowWorkedOut(field(QStringLiteral("txt總計")), totalOfSubtotalAndTax()); });
    // The deal's total follows its unit price as it is typed, and its quantity where a unit
    // price stands (a total typed without one stays the clerk's).
    connect(dealPrice, &QLineEdit::textEdited, this,
            [this] { ui::ShowWorkedOut(field(QStringLiteral("txt成交總價")), dealTotalText()); });
    connect(qty, &QLineEdit::textEdited, this, [this, dealPrice] {
        if (!dealPrice->text().trimmed().isEmpty())
            ui::ShowWorkedOut(field(QStringLiteral("txt成交總價")), dealTotalText());
    });

    setKeyField(number, QStringLiteral("報價單號"));
    setRecordOrder(QuoteRecordOrder());
    // Entry starts at the customer and not at the number, because a new quotation already comes
    // with a proposed number.
    setFirstField(code);
    // ShownCode is read when the key is pressed, not when the key is built. Passing a number makes
    // PrintQuote() pass over the choices of the print panel and take this one quotation.
    addButton(
        QStringLiteral("preview"), QStringLiteral("預覽"), QStringLiteral("預覽"), ui::KeyActs::Record,
        [this] { PrintQuote(true, ShownCode, {}); }, QStringLiteral("reload"));

    toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds one key to the second toolbar and binds it to a member function without arguments.
    // declareKey() is told what the key acts on, which differs between the four keys.
    const auto tool = [this](const QString& key, const QString& caption, const QString& tip, ui::KeyActs acts,
                             void (QuoteWindow::*act)()) {
        QAction* a = declareKey(toolbar2_->addAction(caption), acts);
        a->setObjectName(key);
        a->setToolTip(tip);
        // The toolbar is disabled while the action runs, so a second click cannot start another
        // action during the first, for example while the copy dialog is open.
        connect(a, &QAction::triggered, this, [this, act] {
            toolbar2_->setEnabled(false);
            (this->*act)();
            toolbar2_->setEnabled(true);
        });
        return a;
    };
    // The copy takes the quotation stored, the deal price is worked out of the page; the customer
    // window and the calculator open with none shown as well.
    copy_ = tool(QStringLiteral("複製報價單"), QStringLiteral("  複製  "), QStringLiteral("複製報價單"),
                 ui::KeyActs::Record, &QuoteWindow::CopyShownQuote);
    tool(QStringLiteral("客戶資料"), QStringLiteral("客戶"), QStringLiteral("客戶資料"),
         ui::KeyActs::NoRecord, &QuoteWindow::OpenCustomerMaster);
    tool(QStringLiteral("單價"), QStringLiteral("計算"), QStringLiteral("計算成交單價"), ui::KeyActs::Page,
         &QuoteWindow::ComputeDealUnitPrice);
    tool(QStringLiteral("算盤"), QStringLiteral("算盤"), QStringLiteral("小算盤"), ui::KeyActs::NoRecord,
         &QuoteWindow::StartCalculator);

    buildQueryExtras();
    buildPrintExtras();
}

// Creates a box and registers it in fields_ under its object name. Names must be unique: a second
// box under the same name would replace the first in the map, and field() would no longer reach
// it.
QLineEdit* QuoteWindow::addField(const QString& name, int maxLength) {
    auto* box = new QLineEdit(headerArea());
    box->setObjectName(name);
    ui::setBoxLength(box, maxLength);
    fields_[name] = box;
    return box;
}

// Gives nullptr for a name that addField() was not called with. Callers use the result without a
// test, so a misspelt name shows up as a null access and not as a message.
QLineEdit* QuoteWindow::field(const QString& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : it->second;
}

// Only locks; it does not unlock. It runs after a new record is set up and after a quotation is
// shown. The lock covers the screen, while writeDocument() passes the same setting on so that the
// store enforces the rule too.
void QuoteWindow::lockTotalsBySetting() {
    if (!totalsLockedBySetting()) return;
    // These are narrow literals read with fromUtf8(), so the compiler has to encode them as UTF-8.
    // Otherwise the names would not match the QStringLiteral ones used in addField().
    for (const char* n : {"txt合計", "txt稅額", "txt總計"})
        ui::LockFieldYellow(field(QString::fromUtf8(n)));
}

// When GetNewestCode() gives 9 the inputs are locked and no new quotation is started. With other
// results the window opens on a fresh quotation, ready for entry.
void QuoteWindow::firstActivation() {
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    AddRecord();
}

void QuoteWindow::newRecordDefaults() {
    DocumentWindow::newRecordDefaults();
    // Has to go back to 0 with a new record: sheetLines() reads rows up to LineCount, so an old
    // count would carry rows into the new quotation.
    LineCount = 0;
    rate_ = 0; // a new quotation has no customer yet, so no rate
    name_->clear();
    field(QStringLiteral("txt報價日期"))->setText(core::TodayRoc());
    field(QStringLiteral("txt成交"))->setText(QStringLiteral("N"));
    // A failure to read the default remark is reported but does not stop the new quotation; the
    // date, the deal flag and the lock of the totals are set regardless.
    try {
        remark_->setPlainText(masters::LoadDefaultRemark().trimmed());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得預設值資料錯誤"), this);
    }
    lockTotalsBySetting();
    tab_->setCurrentIndex(0);
}

// Clears lines, rate and customer name before reading. If the quotation is gone or the read
// throws, nothing of the previous one is left to be mixed into later totals. Only a missing
// quotation empties the customer code here; a found one is filled in by showDocument().
std::optional<Quote> QuoteWindow::readDocument(const QString& key) {
    LineCount = 0;
    rate_ = 0;
    ui::ClearSheet(linesSheet());
    name_->clear();
    std::optional<Quote> q = readQuote(key);
    if (!q) field(QStringLiteral("txt客戶代號"))->clear();
    return q;
}

// Writes a Quote to the screen with filling_ raised, so recalculateTotals() does nothing
// meanwhile. The stored totals are shown even where they differ from the lines: with lines adding
// up to 990 and a typed subtotal of 1000, the box shows 1000.
void QuoteWindow::showDocument(const Quote& q) {
    filling_ = true;
    const std::pair<const char*, QString> texts[] = {{"txt報價單號", q.報價單號},
                                                     {"txt報價日期", q.報價日期},
                                                     {"txt成交", q.成交},
                                                     {"txt客戶代號", q.客戶代號},
                                                     {"txt聯絡電話", q.聯絡電話},
                                                     {"txt傳真電話", q.傳真電話},
                                                     {"txt聯絡人", q.聯絡人},
                                                     {"txt印件名稱", q.印件名稱},
                                                     {"txt成品規格", q.成品規格},
                                                     {"txt數量", core::AmountText(q.數量)},
                                                     {"txt成交單價", core::AmountText(q.成交單價)},
                                                     {"txt成交總價", core::AmountText(q.成交總價)},
                                                     {"txt合計", core::AmountText(q.合計)},
                                                     {"txt稅額", core::AmountText(q.稅額)},
                                                     {"txt總計", core::AmountText(q.總計)}};
    for (const auto& [name, value] : texts)
        field(QString::fromUtf8(name))->setText(value);
    // The customer as the quotation names it, not looked up again.
    customer_->setPick({q.客戶代號, q.客戶簡稱, {}});
    // The rate has no box of its own. It is kept here for the tax that later changes to the lines
    // or the subtotal work out.
    rate_ = q.稅率;
    remark_->setPlainText(q.備註);
    // The values follow the column order of kQuoteHeadings, the same order in which sheetLines()
    // reads them back.
    ui::SheetRows rows;
    for (const QuoteLine& l : q.lines)
        rows << QVariantList{l.內容,
                             l.規格,
                             core::AmountText(l.數量),
                             l.單位,
                             core::AmountText(l.單價),
                             core::AmountText(l.金額)};
    ui::WriteRowsToSheet(linesSheet(), rows);
    // Set from the quotation and not from the sheet, which has 500 rows whether filled or not.
    // From here on it marks where the lines end.
    LineCount = int(q.lines.size());
    linesSheet()->SetActiveCell(1, 1);
    lockTotalsBySetting();
    filling_ = false;
}

// Reads rows 1 to LineCount and keeps a blank row in between as an empty line. The braces fill
// QuoteLine by position, so the order of its members and of the sheet columns must agree.
QVector<QuoteLine> QuoteWindow::sheetLines() const {
    QVector<QuoteLine> lines;
    const ui::SheetGrid* s = linesSheet();
    for (int r = 1; r <= LineCount; ++r)
        // The number cells hold what the end of their edit took whole, or the stored numbers.
        lines << QuoteLine{s->TextRC(r, 1).trimmed(), s->TextRC(r, 2).trimmed(), s->NumberRC(r, 3),
                           s->TextRC(r, 4).trimmed(), s->NumberRC(r, 5),         s->NumberRC(r, 6)};
    return lines;
}

// Collects the screen into a Quote. checkRecord() must have passed first, because the numbers are
// read strictly here and not by their leading digits as the live rules do.
Quote QuoteWindow::documentOnScreen() {
    Quote q;
    const auto text = [this](const char* n) { return field(QString::fromUtf8(n))->text().trimmed(); };
    // Read whole, as checkRecord has taken them: the store is handed what the boxes show.
    const auto number = [this](const char* n) {
        // The caption for the reader comes from the table of number boxes. A name not in that
        // table yields 0, so a new number box has to be entered there or it would be saved as 0.
        for (const auto& [name, caption] : kQuoteNumberBoxes)
            if (name == QString::fromUtf8(n)) return core::StrictNumber(field(name)->text(), caption);
        return 0.0;
    };
    q.報價單號 = text("txt報價單號");
    q.報價日期 = text("txt報價日期");
    q.成交 = text("txt成交");
    q.客戶代號 = text("txt客戶代號");
    q.聯絡電話 = text("txt聯絡電話");
    q.傳真電話 = text("txt傳真電話");
    q.聯絡人 = text("txt聯絡人");
    q.印件名稱 = text("txt印件名稱");
    q.成品規格 = text("txt成品規格");
    q.數量 = number("txt數量");
    q.成交單價 = number("txt成交單價");
    q.成交總價 = number("txt成交總價");
    q.合計 = number("txt合計");
    q.稅額 = number("txt稅額");
    q.總計 = number("txt總計");
    q.備註 = remark_->toPlainText().trimmed();
    q.lines = sheetLines();
    // Short name and rate are not stored with the quotation, but they belong to the Quote and take
    // part in its default comparison, so they are filled in as well.
    q.客戶簡稱 = name_->text().trimmed();
    q.稅率 = rate_;
    return q;
}

// Turns the screen's Quote into a save request. Without a loaded quotation `replacing` stays empty
// and the store adds a new one. With one it holds the number it was loaded under, so a number
// changed on screen renumbers that quotation instead of adding a second.
Quote QuoteWindow::writeDocument(const Quote& q, const Quote* asLoaded) {
    SaveRequest r;
    r.quote = q;
    r.replacing = asLoaded ? asLoaded->報價單號 : QString();
    // Only a new quotation has a proposal. For an edit it must be empty, since a number equal to
    // the proposal is drawn anew by the store.
    r.proposal = Mode == QStringLiteral("新增") ? ProposedCode : QString();
    r.asLoaded = asLoaded;
    r.totalsLocked = totalsLockedBySetting();
    // The stored quotation is returned because its number may differ from the one on screen, when
    // another station took the proposed number first.
    return SaveQuote(r);
}

// Writes the three totals with filling_ raised and then restores the earlier value instead of
// clearing it, so a call made during a load does not end the protection too soon.
void QuoteWindow::setTotals(const QuoteTotals& t) {
    const bool was = filling_;
    filling_ = true;
    // A total past its box is not shown cut: the box stays empty and the save refuses it.
    ui::ShowWorkedOut(field(QStringLiteral("txt合計")), core::AmountText(t.合計));
    ui::ShowWorkedOut(field(QStringLiteral("txt稅額")), core::AmountText(t.稅額));
    ui::ShowWorkedOut(field(QStringLiteral("txt總計")), core::AmountText(t.總計));
    filling_ = was;
}

// Adds the boxes as they stand, so a tax typed by hand counts: 1000 and 50 give 1050, whatever the
// rate would have given.
QString QuoteWindow::totalOfSubtotalAndTax() const {
    return core::AmountText(TotalOfSubtotalAndTax(boxFigure(field(QStringLiteral("txt合計"))),
                                                  boxFigure(field(QStringLiteral("txt稅額")))));
}

// Quantity times deal unit price from the boxes, in whole units: 300 at 2.5 gives 750.
QString QuoteWindow::dealTotalText() const {
    return core::AmountText(DealTotal(boxValue(field(QStringLiteral("txt數量"))),
                                      boxValue(field(QStringLiteral("txt成交單價")))));
}

// Returns true when the save must stop. A quantity of 20000000 at 600 makes 12000000000, eleven
// digits for a box of ten, so the box was left empty; working the figure out again lets the clerk
// see why.
bool QuoteWindow::refuseUnfitFigures() {
    // What the window worked out and left empty, worked out again as it was: the first past
    // its box refuses the save. A box the clerk filled holds the clerk's figure.
    const auto refused = [this](const QString& name, const QString& caption, const QString& figure) {
        QLineEdit* b = field(name);
        // The test for an empty box comes first, so a filled box is not measured against a figure
        // the clerk chose to replace.
        return b->text().trimmed().isEmpty() && ui::RefuseUnfitFigure(b, caption, figure, this);
    };
    const QuoteTotals fromLines = TotalsFromLines(sheetLines(), rate_);
    const QuoteTotals fromSubtotal = TotalsFromSubtotal(boxFigure(field(QStringLiteral("txt合計"))), rate_);
    // The order follows how the figures depend on each other, subtotal before tax before total,
    // and || stops at the first refusal, so the clerk gets one message.
    return refused(QStringLiteral("txt成交總價"), QStringLiteral("成交總價"), dealTotalText()) ||
           refused(QStringLiteral("txt合計"), QStringLiteral("合計"), core::AmountText(fromLines.合計)) ||
           refused(QStringLiteral("txt稅額"), QStringLiteral("稅額"), core::AmountText(fromSubtotal.稅額)) ||
           refused(QStringLiteral("txt總計"), QStringLiteral("總計"), totalOfSubtotalAndTax());
}

void QuoteWindow::recalculateTotals() {
    if (filling_) return; // a load shows the stored totals
    // Overwrites the three totals with the sum of the lines, so a subtotal or tax typed earlier
    // gives way once the lines are worked out again.
    setTotals(TotalsFromLines(sheetLines(), rate_));
}

// Decides whether the screen may be stored, stopping at the first objection with its message. The
// number boxes come first because refuseUnfitFigures() and documentOnScreen() work on what they
// hold.
bool QuoteWindow::checkRecord() {
    // A number box that holds no number is refused first, its refusal the only word.
    for (const auto& [name, caption] : kQuoteNumberBoxes)
        if (!ui::ReadBoxNumber(field(name), caption, this)) return false;
    if (refuseUnfitFigures()) return false;
    // Padded here as well as on leaving the box, because a save can be started while the cursor is
    // still in it. It must come before the date check further down, which reads the padded text.
    ui::PadControlDate(field(QStringLiteral("txt報價日期")), 7);
    // The customer is judged by the code the field holds, not by the short name beside it.
    // Whichever of the two is blank, the cursor goes to the number.
    if (field(QStringLiteral("txt報價單號"))->text().trimmed().isEmpty() || customer_->code().isEmpty()) {
        ui::error(QStringLiteral("「報價單號」、「客戶」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        field(QStringLiteral("txt報價單號"))->setFocus();
        return false;
    }
    // CheckRocDate() gives 0 for a valid date; other results are refused.
    if (core::CheckRocDate(field(QStringLiteral("txt報價日期"))->text().trimmed()) != 0) {
        ui::warn(QStringLiteral("「報價日期」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
        field(QStringLiteral("txt報價日期"))->setFocus();
        return false;
    }
    return true;
}

// --- customer ---

void QuoteWindow::applyCustomer(const QStringList& row) {
    // A scratch Quote carrying just the subtotal goes through WithCustomer() to get the customer's
    // fields and rate. The tax and total it brings back are not used: they are worked out again
    // below from the exact subtotal.
    Quote shown;
    shown.合計 = boxValue(field(QStringLiteral("txt合計")));
    Quote q = WithCustomer(shown, row);
    filling_ = true;
    // An empty row ends up here without a code and clears the field. The lines below then still
    // write phone, fax, contact and rate, so nothing of the former customer stays behind.
    if (q.客戶代號.trimmed().isEmpty())
        customer_->clear();
    else
        customer_->setPick({q.客戶代號, q.客戶簡稱, {}});
    field(QStringLiteral("txt聯絡電話"))->setText(q.聯絡電話);
    field(QStringLiteral("txt傳真電話"))->setText(q.傳真電話);
    field(QStringLiteral("txt聯絡人"))->setText(q.聯絡人);
    filling_ = false;
    // Must precede setTotals(), which works with rate_. The subtotal on screen is the base, not
    // the lines, so a typed one is kept: 1000 going from rate 0 to rate 5 changes the tax from 0
    // to 50 and the total to 1050.
    rate_ = q.稅率;
    setTotals(TotalsFromSubtotal(boxFigure(field(QStringLiteral("txt合計"))), rate_));
}

// Enter in the contact box, the last of the header, moves to the first cell of the lines. Other
// events, including those of the customer code box, go to DocumentWindow.
bool QuoteWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && o == field(QStringLiteral("txt聯絡人"))) {
            // The 明細 page has to be in front before the sheet is given the focus, since a widget
            // on a hidden page does not receive it. Returning true keeps the key from moving the
            // focus once more.
            tab_->setCurrentIndex(0);
            linesSheet()->setFocus();
            linesSheet()->SetActiveCell(1, 1);
            return true;
        }
    }
    return DocumentWindow::eventFilter(o, e);
}

// --- lines ---

// The end of a cell edit: an over-long entry cut with the column's message (a cut number stays
// unformatted and leaves the amount alone), a number read whole or refused, the clerk then
// kept in the cell with the text, and what ended the edit stops there.
void QuoteWindow::onEndEdit(int row, int col, QString* text, bool* cancel) {
    // An edit already cancelled is left alone: no check, no amount and no change to LineCount.
    if (*cancel) return;
    ui::SheetGrid* s = linesSheet();
    const QString heading = s->ColText(col);
    // Used for its decimals: -1 marks a text column, 0 or more a number column and its rounding.
    const CellResult r = CheckQuoteCell(heading, *text);
    // A figure past its cell is refused in it, never cut; a text is cut, that message the only word.
    const int limit = QuoteCellLimit(heading);
    // Three outcomes steer the rest: Refused ends the edit here, a cut text skips the number rules
    // but still counts its row, and Fits goes on. A heading without a limit counts as fitting.
    const ui::EntryLength fit =
        limit > 0 ? ui::FitEntryLength(s, row, col, text, limit, QStringLiteral("最多只可輸入%1個字!").arg(limit), this,
                                       r.decimals >= 0)
                  : ui::EntryLength::Fits;
    if (fit == ui::EntryLength::Refused) return;
    if (fit == ui::EntryLength::Fits && r.decimals >= 0) {
        // An emptied number cell stays empty.
        const std::optional<QString> n =
            text->trimmed().isEmpty() ? QString()
                                      : ui::ReadSheetNumber(*text, row, heading, r.decimals, this, false);
        // No value means the entry was not accepted as a number. The clerk stays in the cell, and
        // the return comes before the row is counted as a line.
        if (!n) {
            s->keepEditing();
            return;
        }
        *text = *n;
        // The edited cell does not hold the new value yet, so that one is taken from the entry and
        // the other factor from the sheet. With 300 in 數量, typing 2.5 in 單價 gives 750. An entry in
        // 金額 itself does not pass through here and stands as typed.
        if (heading == u"數量" || heading == u"單價") {
            const double taken = core::StrictNumber(*n, heading);
            const double qty = heading == u"數量" ? taken : s->NumberRC(row, 3);
            const double price = heading == u"單價" ? taken : s->NumberRC(row, 5);
            const QString amount = core::AmountText(LineAmount(qty, price));
            // An amount too long for column 6 stops here, before it is written and before the row
            // is counted.
            if (ui::RefuseUnfitCellFigure(s, row, 6, amount, this)) return;
            ui::ShowWorkedOut(s, row, 6, amount);
        }
    }
    // LineCount rises to the lowest row on the sheet that was edited: an entry in row 4 makes 3
    // lines into 4, an entry in row 2 changes nothing. Without this sheetLines() would not see the
    // new row.
    if (row > LineCount) LineCount = row;
}

void QuoteWindow::onSheetKey(int key, Qt::KeyboardModifiers mods, bool* handled) {
    ui::SheetGrid* s = linesSheet();
    if (key == Qt::Key_F9) {
        ShowPhraseLookup();
        *handled = true;
        return;
    }
    // Ctrl and Alt combinations are left to the sheet, so what they put into a cell meets its
    // checks at the end of the edit and not here.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Qt numbers its special keys from Key_Escape upward, so this range covers characters and
    // leaves out arrows, function keys and the like. Those return below and can move about the
    // sheet freely.
    const bool printable = key >= 0x20 && key < Qt::Key_Escape;
    if (!enter && !printable) return;
    // Keeps the lines free of gaps: neither typing nor Enter goes on in a row while the one before
    // it is empty.
    if (!ui::IsPreviousRowFilled(s)) {
        ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        *handled = true;
        return;
    }
    // From column 6 Enter goes to column 1 of the next row. In the last cell of the last row it
    // stays put, yet the key still counts as handled.
    if (enter) {
        // Enter moves along the row, then to the next row.
        if (s->Col() < s->MaxCol())
            s->SetActiveCell(s->Row(), s->Col() + 1);
        else if (s->Row() < s->MaxRow())
            s->SetActiveCell(s->Row() + 1, 1);
        *handled = true;
        return;
    }
    const QString heading = s->ColText(s->Col());
    // 數量 and 單價 take digits and the period, 金額 digits alone because amounts are whole units.
    // Setting handled swallows the other characters, a minus sign for instance.
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    if ((heading == u"數量" || heading == u"單價") && !digit && key != Qt::Key_Period) *handled = true;
    if (heading == u"金額" && !digit) *handled = true;
}

void QuoteWindow::ShowPhraseLookup() {
    ui::SheetGrid* s = linesSheet();
    // F9 and the button both arrive here, so the gap rule is tested again, this time without a
    // warning.
    if (!ui::IsPreviousRowFilled(s)) return;
    const QString heading = s->ColText(s->Col());
    if (heading != u"內容" && heading != u"單位") return;
    // For 單位 the list opens on the unit phrases, for 內容 with an empty search text. The text is set
    // in both cases, otherwise the one from the previous lookup would still apply.
    app::state().Lookup.LookupSearchText = heading == u"單位" ? QStringLiteral("G-單位") : QString();
    lookups::showLookup(lookups::片語輔助視窗(), this);
    const QString phrase = app::state().Lookup.FoundRow[0].toString();
    if (phrase.trimmed().isEmpty()) return;
    const int row = s->Row(), col = s->Col();
    s->setTextRC(row, col, phrase);
    if (col < s->MaxCol()) s->SetActiveCell(row, col + 1);
    // The phrase is put in by code and not by an edit, so the row is counted here. That has to
    // happen before linesChanged(), because sheetLines() stops at LineCount.
    if (row > LineCount) LineCount = row;
    linesChanged();
    s->setFocus();
}

// The button is live in the two columns that ShowPhraseLookup() serves. F9 does not depend on it,
// as that method tests the heading itself.
void QuoteWindow::onSelection(int, int col) {
    const QString heading = linesSheet()->ColText(col);
    helpButton_->setEnabled(heading == u"內容" || heading == u"單位");
}

void QuoteWindow::deleteLine() {
    ui::SheetGrid* s = linesSheet();
    if (ui::DeleteSheetLine(LineCount, s)) s->setFocus();
}

// --- Toolbar2 ---

void QuoteWindow::CopyShownQuote() {
    if (!ui::EndSheetEdits(this)) return; // the copy takes the lines as typed
    // The dialog and this method talk through shared state: kind and number go in; the
    // confirmation, the date and the possibly changed number come back.
    auto& c = app::state().CopyDialog;
    c.CopySourceKind = QStringLiteral("報價單");
    // Cleared before the dialog opens, so that a confirmation left from an earlier copy is not
    // taken for this one.
    c.CopyConfirmed = false;
    QString proposal;
    // If no number can be drawn the message is shown and the dialog opens with an empty number for
    // the clerk to fill in.
    try {
        proposal = NewQuoteNumber();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得報價單號流水號錯誤"), this);
    }
    c.CopySourceKey = proposal;
    ui::showCopyDialog(this);
    if (!c.CopyConfirmed || !checkRecord()) return;
    Quote copy;
    // Both the number from the dialog and the original proposal are passed. If they are equal the
    // store draws the number anew inside its transaction; if the clerk changed it, the typed one
    // is used and may fail as a duplicate.
    if (!storeWithMessages(
            [&] { copy = CopyQuote(documentOnScreen(), c.CopySourceKey, c.PickedDate, proposal); },
            Mode == QStringLiteral("修改")))
        return;
    ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
    // Uses the number of the stored copy, which can differ from the one shown in the dialog.
    ShowRecord(copy.報價單號);
}

// Works the deal price back from the subtotal: 1000 over a quantity of 3 gives 333.33. Both
// results are checked before either box is written, so a refusal leaves the page as it was.
void QuoteWindow::ComputeDealUnitPrice() {
    const std::optional<QString> price =
        DealUnitPrice(boxValue(field(QStringLiteral("txt合計"))), boxValue(field(QStringLiteral("txt數量"))));
    if (!price) return;
    // The deal's unit price and total are worked out together, or neither: past a box, refused.
    if (ui::RefuseUnfitFigure(field(QStringLiteral("txt成交單價")), QStringLiteral("成交單價"), *price, this))
        return;
    // Worked out from the rounded price and not from the subtotal, so that the total agrees with
    // the price shown beside it.
    const QString total =
        core::AmountText(DealTotal(boxValue(field(QStringLiteral("txt數量"))), db::val(*price)));
    if (ui::RefuseUnfitFigure(field(QStringLiteral("txt成交總價")), QStringLiteral("成交總價"), total, this))
        return;
    field(QStringLiteral("txt成交單價"))->setText(*price);
    // Written explicitly because setText() does not emit textEdited, so the rule that ties the
    // total to a typed price does not run.
    field(QStringLiteral("txt成交總價"))->setText(total);
}

void QuoteWindow::OpenCustomerMaster() {
    // The customer window opens at the quotation's customer.
    const auto handOver = [this] {
        QString code;
        try {
            const QStringList row = findCustomer(field(QStringLiteral("txt客戶代號"))->text());
            code = row.value(0);
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), this);
        }
        app::state().Lookup.PickedCode = code;
        return true;
    };
    admin::openWindow(QStringLiteral("frm客戶管理系統"), this, {}, handOver);
}

// Calls the free function startCalculator(), which differs from this method in its first letter
// only. An empty answer means it started; otherwise the text is shown to the clerk.
void QuoteWindow::StartCalculator() {
    const QString problem = startCalculator();
    if (!problem.isEmpty()) ui::inform(problem, QStringLiteral("訊息"), this);
}

// --- query panel ---

void QuoteWindow::buildQueryExtras() {
    // The position in this list is the condition number that QuoteQuery carries, 0 for 報價單號 up to
    // 4 for 成交. Reordering the entries would make the store search another column.
    queryPanel()->setConditions({{QStringLiteral("報價單號"), 9},
                                 {QStringLiteral("客戶名稱"), 20},
                                 {QStringLiteral("印件名稱"), 50},
                                 {QStringLiteral("成品規格"), 20},
                                 {QStringLiteral("成　　交"), 1}});
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    // Where the frame is not found the panel itself takes the extra inputs.
    QWidget* host = frame ? static_cast<QWidget*>(frame) : queryPanel();
    auto* extra = new QWidget(host);
    auto* h = new QHBoxLayout(extra);
    h->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QStringLiteral("起始報價日期:"), QStringLiteral("結束報價日期:")};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(captions[i], extra);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i + 1));
        queryDate_[i] = new QLineEdit(extra);
        queryDate_[i]->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), i + 1));
        ui::setBoxLength(queryDate_[i], 7);
        ui::filterKeys(queryDate_[i], 1);
        ui::setExempt(queryDate_[i]); // loading a quotation keeps the query inputs
        QLineEdit* box = queryDate_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 7); });
        h->addWidget(l);
        h->addWidget(queryDate_[i]);
    }
    dealBox_ = new QComboBox(extra);
    dealBox_->setObjectName(QStringLiteral("cbo成交查詢"));
    dealBox_->addItems({QStringLiteral("N"), QStringLiteral("Y")});
    ui::setExempt(dealBox_);
    h->addWidget(dealBox_);
    if (host->layout()) host->layout()->addWidget(extra);
    // Choosing a condition puts the date range back to its default. clicked is not emitted when a
    // button is set by code, so the first call is made separately below.
    for (int i = 0; i < 5; ++i)
        if (auto* o =
                queryPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(o, &QRadioButton::clicked, this, [this] { resetQueryDates(); });
    resetQueryDates();
}

void QuoteWindow::resetQueryDates() {
    // The first five characters are the ROC year and month of the day 60 days ago; adding 01 makes
    // it the first of that month. The range ends with the date from MonthEndRoc().
    queryDate_[0]->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryDate_[1]->setText(core::MonthEndRoc());
    // Condition 4 compares the deal flag, so the N/Y box takes the place of the text box; the
    // other four conditions show the text box.
    dealBox_->setVisible(queryPanel()->condition() == 4);
    queryPanel()->conditionBox()->setVisible(queryPanel()->condition() != 4);
}

ui::RecordWindow::QuerySpec QuoteWindow::BuildQuery() {
    QuoteQuery q{queryPanel()->condition(), queryPanel()->conditionText(), queryDate_[0]->text().trimmed(),
                 queryDate_[1]->text().trimmed(), dealBox_->currentText()};
    // The query is captured by value, so it runs with the inputs as they were when it was built.
    // The eight widths belong to the eight columns of QueryQuotes() in order.
    return {[q] { return QueryQuotes(q); }, {1300, 0, 1300, 3600, 1200, 1200, 1300, 0}};
}

// --- print panel ---

void QuoteWindow::buildPrintExtras() {
    ui::PrintPanel* p = printPanel();
    // 列印全部 is not offered; 列印單筆 is the first choice.
    if (auto* all = p->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), 1)))
        all->hide();
    p->chooseOption(0);
    auto* group = new QFrame(p);
    auto* gl = new QHBoxLayout(group);
    auto* title = new QLabel(QStringLiteral("選擇報表"), group);
    title->setObjectName(QStringLiteral("Label22(0)"));
    gl->addWidget(title);
    const QString captions[] = {QStringLiteral("報價單"), QStringLiteral("不印單價")};
    for (int i = 0; i < 2; ++i) {
        layout_[i] = new QRadioButton(captions[i], group);
        layout_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        gl->addWidget(layout_[i]);
    }
    // One layout must be chosen from the start, because PrintQuote() reads this button to decide
    // on unit prices, for the sheets and for the Excel export.
    layout_[0]->setChecked(true);
    if (auto* v = qobject_cast<QVBoxLayout*>(p->layout())) v->insertWidget(0, group);
    // The Excel key stands beside the others; 回前畫面 keeps a place of its own.
    excel_ = new QPushButton(QStringLiteral("轉Excel檔"), p);
    excel_->setObjectName(QStringLiteral("ssc轉Excel檔"));
    if (auto* back = p->findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印"))) {
        // The key is inserted at the index of the back key, which moves that one a place to the
        // right.
        for (QHBoxLayout* row : p->findChildren<QHBoxLayout*>())
            if (int i = row->indexOf(back); i >= 0) row->insertWidget(i, excel_);
    }
    // Removes the connections from this signal to this window, so a print request runs
    // PrintQuote() alone. It has to come before the connect below, or it would cut that one as
    // well.
    disconnect(p, &ui::PrintPanel::printRequested, this, nullptr);
    connect(p, &ui::PrintPanel::printRequested, this,
            [this](const QString& kind) { PrintQuote(kind == QStringLiteral("預覽列印"), {}, {}); });
    // PrintQuote() tests the last argument for being empty, not for its wording; with this text it
    // goes to the export, and the preview flag has no effect.
    connect(excel_, &QPushButton::clicked, this, [this] { PrintQuote(true, {}, QStringLiteral("轉EXCEL")); });
    // Range ends are compared as texts, and the number box of the form takes upper case too, so
    // both sides are written alike.
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(p->rangeBox(i));
}

// A given number wins over the panel. Otherwise the panel's option decides: 0 the single quotation
// named on its label, 1 all of them, the rest a range whose ends are trimmed.
PrintChoice QuoteWindow::printChoice(const QString& number) const {
    if (!number.isEmpty()) return {PrintChoice::Single, number};
    const ui::PrintPanel* p = printPanel();
    switch (p->option()) {
    case 0:
        return {PrintChoice::Single, p->singleLabel()->text().trimmed()};
    case 1:
        return {PrintChoice::All};
    default:
        return {PrintChoice::Range, {}, p->rangeBox(0)->text().trimmed(), p->rangeBox(1)->text().trimmed()};
    }
}

// Common path of preview, printing and export: settle the choice, prepare the rows, then hand them
// to one of the three. Preparing refills this station's print rows in the database, so even a
// preview writes there.
void QuoteWindow::PrintQuote(bool preview, const QString& number, const QString& outputKind) {
    if (!number.isEmpty()) layout_[0]->setChecked(true); // the toolbar's preview shows unit prices
    const bool withPrices = layout_[0]->isChecked();
    const PrintChoice choice = printChoice(number);
    db::ListRows rows;
    try {
        // Lives inside the try block, so the busy cursor is gone before an error message appears.
        ui::BusyCursor busy;
        rows = PrepareQuotePrint(choice);
    } catch (const db::Error& e) {
        ui::inform(e.text(), QStringLiteral("印表錯誤"), this);
        return;
    }
    if (rows.rows.isEmpty()) {
        ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
        return;
    }
    if (!outputKind.isEmpty()) {
        ShowQuoteExport(rows, withPrices, this);
        return;
    }
    try {
        QuoteSheet sheet(withPrices);
        // The sheet needs its rows before run() turns them into the document. Preview and printer
        // both use that same document.
        sheet.取得欲列印陣列資料(rows);
        const report::Document doc = sheet.run();
        if (preview) {
            QString title = QStringLiteral("報價單");
            if (choice.kind == PrintChoice::Single)
                title = core::RangeTitle(title, QStringLiteral("-8"), choice.number);
            else if (choice.kind == PrintChoice::Range)
                title = core::RangeTitle(title, choice.from, choice.to);
            ui::runModal(report::PreviewWindow(doc, this, title));
        } else {
            // Straight to the default printer, as the shop prints its sheets.
            QPrinter printer;
            if (!report::printDocument(doc, printer))
                ui::inform(QStringLiteral("印表機無法列印!"), QStringLiteral("印表錯誤"), this);
        }
    } catch (const std::exception& e) {
        // Catches std::exception and not just database errors, since this block lays out, shows
        // and prints the sheet. The window stays open after the message.
        ui::inform(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

// The window is created without a parent, so whoever calls this has to take charge of it.
QWidget* createQuoteWindow() {
    return new QuoteWindow;
}

} // namespace quotes
