/*
 * Puts one purchase on the page, with its header boxes, a sheet of lines and totals, and carries
 * it to and from the purchase store. readDocument and showDocument fill the page, and
 * documentOnScreen reads it back for the totals, the checks and the save. Vendor, material,
 * quantity and price entries feed the line subtotals and through them the totals, with vendorRate_
 * and closingDay_ held beside the widgets because no box shows them. DetailLineCount decides how
 * many sheet rows count as lines, so code that fills a row must raise it. saving_ has to be set
 * before checkRecord and storePurchase, since both the checks and writeDocument act on it.
 */
#include "stock/purchase_window.h"

#include "stock/purchase_print_page.h"

#include "accounting/default_accounts_dialog.h"
#include "accounting/ledger_lookups.h"
#include "accounting/posting.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "lookups/lookup_dialog.h"
#include "masters/vendor_lookup.h"
#include "stock/material_lookup.h"
#include "stock/material_store.h"
#include "stock/material_window.h"
#include "ui/code_field.h"
#include "ui/common_dialogs.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QChildEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>

namespace stock::purchases {

namespace {
// Row count the base window is built with; showDocument caps DetailLineCount at the sheet's last
// row.
constexpr int kPurchaseSheetRows = 500;
// These texts double as keys: columnOf finds a column by its heading, so a heading changed here
// must change in those calls too. The order must stay that of the PurchaseLine fields and of
// kPurchaseLimits, because documentOnScreen reads the columns by number.
const char* const kPurchaseHeadings[] = {"材料代號", "材料名稱", "數量", "單位", "單價", "小計"};

// The object name is more than a label: box() finds the field by it when a refused check names the
// field to focus.
QLineEdit* purchaseBox(const QString& name, int maxLength, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    return b;
}

// Big5 byte limits of the six columns.
constexpr int kPurchaseLimits[] = {15, 40, 10, 6, 10, 10};

QString purchaseFigure(const core::Exact& x) {
    return core::AmountText(x);
}
} // namespace

// The header is built first because the key field, the first field and the add field below are set
// from its widgets. The material lookup made in buildSheet reads the vendor when it is asked, not
// when it is built, so it follows later vendor changes.
PurchaseWindow::PurchaseWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm材料入庫作業"), QStringLiteral("採購作業系統"), kPurchaseSheetRows, 6,
                     parent) {
    buildHeader();
    buildSheet();
    buildBars();
    buildQueryPage();
    printPage_ = new PurchasePrintPage(this);
    setKeyField(number_, QStringLiteral("入庫單號"));
    setRecordOrder(PurchaseRecordOrder());
    setFirstField(vendor_->box());
    setAddField(vendor_->box()); // the number stays open but is usually drawn at the save
    setAction(QStringLiteral("save"), [this] { SavePurchase(); });
    resize(ui::twips(13500), ui::twips(9600));
    ui::CenterForm(this);
}

// Null when no line edit has that name, which showCheck tests before it sets the focus.
QLineEdit* PurchaseWindow::box(const QString& objectName) const {
    return findChild<QLineEdit*>(objectName);
}

void PurchaseWindow::buildHeader() {
    QWidget* h = headerArea();
    auto* g = new QGridLayout(h);
    g->setContentsMargins(0, 0, 0, 0);
    // Nine characters hold a drawn number exactly: five digits of ROC year and month and a
    // four-digit serial, as in 11305 and 0012 giving 113050012.
    number_ = purchaseBox(QStringLiteral("txt入庫單號"), 9, h);
    ui::upperKeys(number_);
    date_ = purchaseBox(QStringLiteral("txt日期"), 7, h);
    ui::filterKeys(date_, 1);
    // Qt emits editingFinished on Enter or when the focus leaves, so a save started with the focus
    // still here would miss the padding; checkRecord pads both date boxes again for that reason.
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    phone_ = purchaseBox(QStringLiteral("txt聯絡電話"), 19, h);
    invoice_ = purchaseBox(QStringLiteral("txt發票號碼"), 10, h);
    ui::upperKeys(invoice_);
    month_ = purchaseBox(QStringLiteral("txt請款年月"), 5, h);
    ui::filterKeys(month_, 1);
    connect(month_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(month_, 5); });
    // Enter in the last header field goes to the first cell of the lines.
    connect(month_, &QLineEdit::returnPressed, this, [this] {
        // The sheet takes the focus first, then the cell is chosen; rows and columns count from 1.
        linesSheet()->setFocus();
        linesSheet()->SetActiveCell(1, 1);
    });
    remark_ = purchaseBox(QStringLiteral("txt備註"), 40, h);

    vendor_ = new ui::CodeField({QStringLiteral("txt廠商代號"), QStringLiteral("scmd廠商代號"),
                                 QStringLiteral("lbl廠商簡稱"), QStringLiteral("...")},
                                masters::vendorLookupSource(), h);
    vendor_->setMaxLength(10);
    vendor_->setCaption(QStringLiteral("廠商名稱"));
    vendor_->setButtonSearchesTyped(false);
    // A pick and an emptied box end in the same method: the empty pick carries no vendor data, so
    // takeVendor clears the phone, rate and closing day of the vendor before.
    connect(vendor_, &ui::CodeField::picked, this, &PurchaseWindow::takeVendor);
    connect(vendor_, &ui::CodeField::emptied, this, [this] { takeVendor({}); });
    staff_ = new ui::CodeField({QStringLiteral("txt業務代號"), QStringLiteral("scmd業務代號"),
                                QStringLiteral("lbl業務名稱"), QStringLiteral("...")},
                               masters::staffLookupSource(), h);
    staff_->setMaxLength(10);
    staff_->setCaption(QStringLiteral("採購人員"));
    staff_->setButtonSearchesTyped(false);
    // Index 0 is the debit account and 1 the credit account throughout the window;
    // documentOnScreen, showDocument and EditAccounts rely on it.
    for (int i = 0; i < 2; ++i) {
        accounts_[i] =
            new ui::CodeField({ui::arrayName(QStringLiteral("txt會計科目"), i),
                               ui::arrayName(QStringLiteral("scmd會計科目"), i),
                               ui::arrayName(QStringLiteral("lbl科目名稱"), i), QStringLiteral("...")},
                              accounting::accountLookupSource(), h);
        accounts_[i]->setMaxLength(10);
        accounts_[i]->setCaption(i == 0 ? QStringLiteral("借方科目") : QStringLiteral("貸方科目"));
        accounts_[i]->setButtonSearchesTyped(false);
        ui::upperKeys(accounts_[i]->box());
    }
    for (ui::CodeField* f : {vendor_, staff_, accounts_[0], accounts_[1]}) {
        ui::upperKeys(f->box());
        f->box()->setFixedWidth(ui::twips(1300));
        f->button()->setFixedWidth(ui::twips(400));
        f->nameLabel()->setMinimumWidth(ui::twips(1800));
    }
    // Widths are in twips and go through ui::twips like the other sizes here.
    const std::pair<QLineEdit*, int> widths[] = {
        {number_, 1500}, {date_, 1500}, {phone_, 2400}, {invoice_, 2400}, {month_, 2400}};
    for (const auto& [b, w] : widths)
        b->setFixedWidth(ui::twips(w));

    auto label = [h](const char* text) { return new QLabel(QString::fromUtf8(text), h); };
    // Box, button and name label share one grid cell, with the spare width going to the name;
    // column 3 of the grid stretches for the same purpose.
    auto codeCells = [g](ui::CodeField* f, int row, int col) {
        auto* r = new QHBoxLayout;
        r->addWidget(f->box());
        r->addWidget(f->button());
        r->addWidget(f->nameLabel(), 1);
        g->addLayout(r, row, col);
    };
    g->addWidget(label("採購單號:"), 0, 0);
    g->addWidget(number_, 0, 1);
    g->addWidget(label("廠商名稱:"), 0, 2);
    codeCells(vendor_, 0, 3);
    g->addWidget(label("聯絡電話:"), 0, 4);
    g->addWidget(phone_, 0, 5);
    g->addWidget(label("採購日期:"), 1, 0);
    g->addWidget(date_, 1, 1);
    g->addWidget(label("採購人員:"), 1, 2);
    codeCells(staff_, 1, 3);
    g->addWidget(label("發票號碼:"), 1, 4);
    g->addWidget(invoice_, 1, 5);
    g->addWidget(label("備　　註:"), 2, 0);
    g->addWidget(remark_, 2, 1, 1, 3);
    g->addWidget(label("付款年月:"), 2, 4);
    g->addWidget(month_, 2, 5);
    g->addWidget(label("借方科目:"), 3, 0);
    codeCells(accounts_[0], 3, 1);
    g->addWidget(label("貸方科目:"), 3, 2);
    codeCells(accounts_[1], 3, 3);
    g->setColumnStretch(3, 1);

    // The tab order is set by hand because it departs from the grid: the phone, at the right of
    // the first row, comes before the date in the second. A header field added to the grid needs a
    // place in this list as well.
    QWidget* order[] = {number_,
                        vendor_->box(),
                        phone_,
                        date_,
                        staff_->box(),
                        invoice_,
                        remark_,
                        month_,
                        accounts_[0]->box(),
                        accounts_[1]->box()};
    // Links each field to its successor, so the loop stops one short of the end; the ten fields
    // give nine links.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

void PurchaseWindow::buildSheet() {
    ui::SheetGrid* s = linesSheet();
    s->setObjectName(QStringLiteral("fml明細"));
    const int widths[] = {14, 36, 10, 8, 10, 12};
    // Headings go in before anything else on the sheet, since columnOf reads them back and the
    // rules, limits and code column below all ask it for their columns. Sheet columns count from 1
    // and the arrays from 0, hence c - 1.
    for (int c = 1; c <= 6; ++c) {
        s->setColText(c, QString::fromUtf8(kPurchaseHeadings[c - 1]));
        s->setColWidthChars(c, widths[c - 1]);
    }
    s->setColExtendOnType(1, true);
    s->setColExtendOnType(2, true);
    // Codes in capitals; digits and a point in the unit price, digits in the line amount.
    s->setColCharRule(columnOf("材料代號"), ui::UpperKeyAscii);
    s->setColCharRule(columnOf("單價"), [](int k) { return ui::FilterKeyAscii(k, 4); });
    s->setColCharRule(columnOf("小計"), [](int k) { return ui::FilterKeyAscii(k, 1); });
    // The figure columns hold what may be typed into them, the worked-out subtotal too.
    for (const char* h : {"數量", "單價", "小計"})
        s->setColMaxBytes(columnOf(h), kPurchaseLimits[columnOf(h) - 1]);
    ui::SetSheetRowHeight(450, s);
    // A material's code or name typed into a line is looked up, else the list opens on it, the
    // vendor's materials first; a code no material has is refused in its cell.
    materials_ =
        new ui::CodeColumn(s, columnOf("材料代號"), columnOf("材料名稱"),
                           materials::materialLookupSource([this] { return vendor_->code(); }), this);
    materials_->setMaxLength(kPurchaseLimits[0]);
    // Runs after a typed code or name has found its material. A pick without material data blanks
    // the unit and price, so those of the earlier material do not stay on the line. The price must
    // be in its cell before followSubtotal reads it.
    connect(materials_, &ui::CodeColumn::picked, this, [this](int row, const ui::CodePick& pick) {
        const auto* m = pick.as<materials::MaterialPick>();
        linesSheet()->setTextRC(row, columnOf("單位"), m ? m->unit : QString());
        linesSheet()->setTextRC(row, columnOf("單價"), m ? m->unitPrice : QString());
        followSubtotal(row);
    });
    connect(s, &ui::SheetGrid::endEdit, this, &PurchaseWindow::onEndEdit);
    connect(s, &ui::SheetGrid::selectionChanged, this, &PurchaseWindow::onCellChanged);
    // Keys arrive at the sheet while no cell is being edited and at the cell editor otherwise. The
    // viewport is watched too because the editors are created as its children, and eventFilter
    // hooks each one as it appears.
    s->installEventFilter(this);
    s->viewport()->installEventFilter(this);
}

void PurchaseWindow::buildBars() {
    addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] { DeleteCurrentRow(); });
    auto* row = new QHBoxLayout(totalsArea());
    row->setContentsMargins(0, 0, 0, 0);
    assist_ = new QPushButton(QStringLiteral("輔助(F9)"), totalsArea());
    assist_->setObjectName(QStringLiteral("cmd輔助"));
    // The button takes no focus itself; its handler puts the focus on the sheet and then looks up
    // the current cell.
    assist_->setFocusPolicy(Qt::NoFocus);
    assist_->setAutoDefault(false);
    connect(assist_, &QPushButton::clicked, this, [this] {
        linesSheet()->setFocus();
        LookupCurrentRow();
    });
    row->addWidget(assist_);
    toolbar2_ = new QToolBar(totalsArea());
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    // The copy takes the purchase stored; the material master opens with none shown as well.
    declareKey(
        ui::addToolbarKey(toolbar2_, QStringLiteral("複製"), QStringLiteral("複製"), QStringLiteral("複製")),
        ui::KeyActs::Record);
    declareKey(ui::addToolbarKey(toolbar2_, QStringLiteral("材料"), QStringLiteral("材料"),
                                 QStringLiteral("材料基本資料")),
               ui::KeyActs::NoRecord);
    toolbar3_ = new QToolBar(totalsArea());
    toolbar3_->setObjectName(QStringLiteral("Toolbar3"));
    // The accounts of the purchase on the page.
    declareKey(ui::addToolbarKey(toolbar3_, QStringLiteral("會計科目"), QStringLiteral("會計科目"),
                                 QStringLiteral("會計科目")),
               ui::KeyActs::Page);
    // The keys are told apart by object name, so a key added to this bar does nothing until it has
    // a branch here.
    connect(toolbar2_, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (a->objectName() == u"複製")
            CopyPurchase();
        else if (a->objectName() == u"材料")
            OpenMaterialMaster();
    });
    // This bar has a single key, so the action is not examined; a second key would open the
    // accounts as well.
    connect(toolbar3_, &QToolBar::actionTriggered, this, [this] { EditAccounts(); });
    row->addWidget(toolbar2_);
    row->addWidget(toolbar3_);
    row->addStretch();
    const char* names[] = {"lbl合計", "lbl稅額", "lbl總計"};
    const char* captions[] = {"合計:", "稅額:", "總計:"};
    // The order total, tax, grand total is the one recalculateTotals writes by index.
    for (int i = 0; i < 3; ++i) {
        row->addWidget(new QLabel(QString::fromUtf8(captions[i]), totalsArea()));
        totals_[i] = new QLabel(QStringLiteral("0"), totalsArea());
        totals_[i]->setObjectName(QString::fromUtf8(names[i]));
        totals_[i]->setMinimumWidth(ui::twips(1400));
        totals_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals_[i]->setFrameShape(QFrame::Panel);
        totals_[i]->setFrameShadow(QFrame::Sunken);
        row->addWidget(totals_[i]);
    }
}

void PurchaseWindow::buildQueryPage() {
    ui::QueryPanel* q = queryPanel();
    // The order must match PurchaseCondition, because BuildQuery casts the chosen index straight
    // to that enum: index 4 is the invoice number in both.
    q->setConditions({{QStringLiteral("採購單號"), 10},
                      {QStringLiteral("廠商名稱"), 20},
                      {QStringLiteral("材料代號"), 15},
                      {QStringLiteral("材料名稱"), 40},
                      {QStringLiteral("發票號碼"), 10},
                      {QStringLiteral("採購人員"), 20}});
    q->addDateRange({});
    ui::upperKeys(q->conditionBox());
    // Each option hands its own index on, so choosing a condition also resets the dates and shows
    // or hides their range.
    for (int i = 0; i < 6; ++i)
        if (auto* option = q->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(option, &QRadioButton::clicked, this, [this, i] { showQueryCondition(i); });
    // Counted from 0 in the query's columns: 5 is 數量, 6 is 單價 and 7 is 小計.
    for (int c : {5, 6, 7})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The count is shown after EnterQueryMode, so that a query run there has already set
    // queryCount_.
    setAction(QStringLiteral("search"), [this] {
        // 新增 or 修改 since the last query: condition 0 and its dates again.
        if (ResetQueryConditions) showQueryCondition(0);
        EnterQueryMode();
        showQueryCount();
    });
    // After the frame's run of the query: the count of all lines, not of the page read.
    connect(q, &ui::QueryPanel::queryRequested, this, [this] { showQueryCount(); });
    showQueryCondition(0);
}

// A negative count stands for no count to show and leaves the status panel as it is.
void PurchaseWindow::showQueryCount() {
    if (queryCount_ >= 0) statusPanel(2)->setText(QString::number(queryCount_));
}

// 0 is the first day of the range and 1 the last.
QLineEdit* PurchaseWindow::queryDate(int i) const {
    return queryPanel()->dateBox(i);
}

// Puts both dates back to their defaults, over whatever was typed. The range starts on the first
// of the month that lies 60 days back: if that day is 1130314, left(5) gives 11303 and the box
// shows 1130301. It ends with the current month. The range is hidden for the invoice number, which
// is searched without dates.
void PurchaseWindow::showQueryCondition(int index) {
    queryDate(0)->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryDate(1)->setText(core::MonthEndRoc());
    queryPanel()->setDateRangeShown(index != int(PurchaseCondition::InvoiceNo));
}

ui::RecordWindow::QuerySpec PurchaseWindow::BuildQuery() {
    // The index is clamped to 0 to 5 first, so the cast cannot make a value outside the enum.
    const auto condition = PurchaseCondition(qBound(0, queryPanel()->condition(), 5));
    const QString text = queryPanel()->conditionText();
    const QString from = queryDate(0)->text(), to = queryDate(1)->text();
    // The condition, text and dates are captured by value, so the query runs on what the page held
    // when it was built, even if the boxes change meanwhile. queryCount_ is set only when the
    // lambda runs, which is why showQueryCount has to follow the run. The widths stand in the
    // order of the query's eleven columns, with 0 for 日期 and H入庫單號.
    return {[=, this] {
                PurchaseQueryPage page = PurchaseQueryRows(condition, text, from, to);
                queryCount_ = page.count;
                return page.rows;
            },
            {1300, 0, 1000, 1100, 2500, 800, 800, 800, 700, 1200, 0}};
}

// Overwrites the phone and the payable month, also when they were typed by hand. The month comes
// from the vendor's closing day and the date on the page at this moment; changing the date
// afterwards leaves it alone. linesChanged follows because a new rate changes the tax even though
// no line changed.
void PurchaseWindow::takeVendor(const ui::CodePick& pick) {
    const masters::VendorPick* v = pick.as<masters::VendorPick>();
    phone_->setText(v ? v->phone : QString());
    vendorRate_ = v ? v->rate : 0;
    closingDay_ = v ? v->closingDay : QString();
    month_->setText(core::BillingMonthOf(closingDay_, date_->text().trimmed()));
    linesChanged();
}

// Returns 0 when no heading matches, which is no real column since they count from 1. The headings
// are read from the sheet, so this works only after buildSheet has set them.
int PurchaseWindow::columnOf(const char* heading) const {
    for (int c = 1; c <= linesSheet()->MaxCol(); ++c)
        if (linesSheet()->ColText(c) == QString::fromUtf8(heading)) return c;
    return 0;
}

// A key of the sheet or of its cell editor; true when it was dealt with. The columns'
// character rules are the sheet's own.
bool PurchaseWindow::sheetKey(QKeyEvent* k, bool inEditor) {
    ui::SheetGrid* s = linesSheet();
    // Arrows, Enter, function keys and the like carry no printable text and pass, so the user can
    // still move about while the row above is unfilled.
    const bool typed = !k->text().isEmpty() && k->text()[0].isPrint();
    // Tested only before an editor opens: typing is what opens a cell, so stopping the first
    // character keeps a line from being started below an empty one.
    if (!inEditor && typed && !ui::IsPreviousRowFilled(s)) {
        ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        return true;
    }
    if (k->key() == Qt::Key_F9) {
        // An open editor is committed first, because the lookup searches with the text the cell
        // holds. When the commit is refused there is no lookup, yet the key still counts as dealt
        // with.
        if (!inEditor || s->commitEdit()) LookupCurrentRow();
        return true;
    }
    return false;
}

// The end of a cell edit: a code (or a name on a line without one) looked up by the code
// column, refused there when no material has it or it is too long; a figure past its cell
// refused in it, any other over-long text cut to the column's Big5 limit with its message, then
// the entry taken as the column takes one: numbers rounded and the line amount recomputed,
// every rounding half away from zero.
void PurchaseWindow::onEndEdit(int row, int col, QString* text, bool* cancel) {
    ui::SheetGrid* s = linesSheet();
    // An unchanged entry is left alone, so passing through a cell neither rounds its stored figure
    // nor recomputes a subtotal typed by hand.
    if (*cancel || *text == s->TextRC(row, col)) return;
    // A line is stored under its material: a name typed on a line without a code is looked up
    // as a code is, never cut.
    const bool uncoded =
        col == columnOf("材料名稱") && s->TextRC(row, columnOf("材料代號")).trimmed().isEmpty();
    // Both cases go to the code column, which handles the entry itself; the figure steps below do
    // not apply to them.
    if (col == columnOf("材料代號") || uncoded) {
        if (uncoded &&
            ui::RefuseLongEntry(*text, kPurchaseLimits[col - 1],
                                QStringLiteral("最多只可輸入%1個字!").arg(kPurchaseLimits[col - 1]), s, this))
            return;
        // A refused code returns before the line count grows, so the row does not become a line
        // because of it.
        if (!materials_->endEdit(row, col, text)) return;
        ui::ExtendRowCount(DetailLineCount, s);
        return;
    }
    // Limits are indexed from 0 and columns from 1; a column outside the six gets 0, which skips
    // the length check.
    const int limit = col >= 1 && col <= 6 ? kPurchaseLimits[col - 1] : 0;
    const bool figure = col == columnOf("數量") || col == columnOf("單價") || col == columnOf("小計");
    // A figure past its cell is refused in it, never cut; a text is cut with the column's word.
    if (limit > 0 && ui::FitEntryLength(s, row, col, text, limit, QStringLiteral("最多只可輸入%1個字!").arg(limit),
                                        this, figure) == ui::EntryLength::Refused)
        return;
    // Quantity is kept to 2 decimals, unit price to 3 and the line amount to none; subtotalWith
    // rounds an entry in the same way, and the two must agree.
    if (figure) {
        // Read as the save reads them: a text that is no number is refused, not taken as 0.
        const int decimals = col == columnOf("數量") ? 2 : col == columnOf("單價") ? 3 : 0;
        const std::optional<QString> n = ui::ReadSheetNumber(*text, row, s->ColText(col), decimals, this);
        if (!n) {
            // The editor stays open on the refused text, and the return leaves subtotal and line
            // count untouched.
            s->keepEditing();
            return;
        }
        *text = *n;
    }
    // Only a quantity or price works out the subtotal, so an amount typed into 小計 stands until one
    // of those two changes. The entry is passed along because the sheet still holds the cell's old
    // text at this point.
    if (col == columnOf("數量") || col == columnOf("單價")) {
        // The entry was read whole above; the other cell holds what its own edit took.
        const QString subtotal = *subtotalWith(row, col, *text);
        // A subtotal too large for its cell refuses the entry that caused it, before the subtotal
        // cell or the line count is touched.
        if (ui::RefuseUnfitCellFigure(s, row, columnOf("小計"), subtotal, this)) return;
        ui::ShowWorkedOut(s, row, columnOf("小計"), subtotal);
    }
    // Rows beyond DetailLineCount are not read by documentOnScreen, so an accepted entry on a new
    // row has to extend it or the line would be missing from totals and save.
    ui::ExtendRowCount(DetailLineCount, s);
}

// A material's price filled into a line that has a quantity: the subtotal follows it.
void PurchaseWindow::followSubtotal(int row) {
    ui::SheetGrid* s = linesSheet();
    // Without a quantity there is nothing to multiply, and the subtotal cell keeps what it has.
    if (s->TextRC(row, columnOf("數量")).trimmed().isEmpty()) return;
    // Both factors are read from the sheet, so callers must have written the new price first.
    const double q = s->NumberRC(row, columnOf("數量")), price = s->NumberRC(row, columnOf("單價"));
    const QString subtotal = core::AmountText(PurchaseLineSubtotal(core::Exact(q), core::Exact(price)));
    if (ui::RefuseUnfitCellFill(s, row, columnOf("小計"), subtotal, this)) return;
    ui::ShowWorkedOut(s, row, columnOf("小計"), subtotal);
}

// Works out the subtotal as if the entry were already in its cell, without changing the sheet.
// Gives nothing for a column other than quantity or unit price, or for a text that is no number.
std::optional<QString> PurchaseWindow::subtotalWith(int row, int col, const QString& entry) const {
    ui::SheetGrid* s = linesSheet();
    const bool quantity = col == columnOf("數量");
    if ((!quantity && col != columnOf("單價")) || !core::IsStrictNumber(entry)) return std::nullopt;
    // The entry is rounded before it is multiplied, as the cell will hold it. A price of 10.1666
    // becomes 10.167, and with a quantity of 3 the product 30.501 gives a subtotal of 31.
    const core::Exact taken = core::Exact(core::StrictNumber(entry, QString())).rounded(quantity ? 2 : 3);
    const core::Exact q = quantity ? taken : core::Exact(s->NumberRC(row, columnOf("數量")));
    const core::Exact price = quantity ? core::Exact(s->NumberRC(row, columnOf("單價"))) : taken;
    return core::AmountText(PurchaseLineSubtotal(q, price));
}

// The button is live only on the code column, the same condition LookupCurrentRow tests.
void PurchaseWindow::onCellChanged(int, int col) {
    const bool onCode = col == columnOf("材料代號");
    assist_->setEnabled(onCode);
    ui::setBackColor(assist_, onCode ? palette().color(QPalette::Button) : ui::silver());
}

// F9 and 輔助(F9): the material list with the cell's text.
void PurchaseWindow::LookupCurrentRow() {
    ui::SheetGrid* s = linesSheet();
    // F9 reaches this from whatever cell is current, past the disabled button, so the column is
    // tested here too.
    if (!ui::IsPreviousRowFilled(s) || s->Col() != columnOf("材料代號")) return;
    pickMaterial(s->Row(), s->Text());
}

// The material list on `searchText`, the vendor's materials first: a pick fills the line's
// code, name, unit and unit price; nothing picked changes nothing.
void PurchaseWindow::pickMaterial(int row, const QString& searchText) {
    // Unlike a typed code, this path fills the row outside a cell edit, so it raises the line
    // count and reports the change itself.
    ui::SheetGrid* s = linesSheet();
    const std::optional<ui::CodePick> pick = materials_->source().pick(searchText, this);
    if (!pick) return;
    // Code and name go in first, then unit and price, and the subtotal last, since it is worked
    // out from the price cell.
    materials_->take(row, *pick);
    const auto* m = pick->as<materials::MaterialPick>();
    s->setTextRC(row, columnOf("單位"), m ? m->unit : QString());
    s->setTextRC(row, columnOf("單價"), m ? m->unitPrice : QString());
    followSubtotal(row);
    // Raised before linesChanged, so the totals include the row: with 3 lines, a pick on row 4
    // makes it 4, while a pick on row 2 leaves it at 3.
    DetailLineCount = qMax(DetailLineCount, row);
    linesChanged();
    s->SetActiveCell(row, columnOf("材料名稱"));
}

void PurchaseWindow::DeleteCurrentRow() {
    ui::SheetGrid* s = linesSheet();
    if (ui::DeleteSheetLine(DetailLineCount, s)) s->setFocus();
}

bool PurchaseWindow::eventFilter(QObject* o, QEvent* e) {
    ui::SheetGrid* s = linesSheet();
    // An editor is hooked as soon as the viewport gains it. At ChildAdded the child may still be
    // under construction, so it can be asked only whether it is a widget; whether it is a line
    // edit is tested later, at the key press. Returning false lets the viewport handle the event
    // as usual.
    if (o == s->viewport() && e->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key that sheetKey dealt with is swallowed here; otherwise the sheet or its editor
        // would act on it a second time.
        if (o == s && sheetKey(k, false)) return true;
        if (qobject_cast<QLineEdit*>(o) && o->parent() == s->viewport() && sheetKey(k, true)) return true;
    }
    return DocumentWindow::eventFilter(o, e);
}

std::optional<Purchase> PurchaseWindow::readDocument(const QString& number) {
    // The lines, their count and the vendor values are cleared before the read, so a purchase that
    // is not found leaves nothing of the one shown before. showDocument sets them again.
    ui::ClearSheet(linesSheet());
    DetailLineCount = 0;
    vendorRate_ = 0;
    closingDay_.clear();
    return LoadPurchase(number);
}

// The vendor goes in before the rate, closing day, phone and payable month. takeVendor writes
// those same values, so setting them afterwards makes sure the stored ones stand. Keep that order
// when adding fields.
void PurchaseWindow::showDocument(const Purchase& p) {
    number_->setText(p.number);
    // An empty name means the vendor master no longer gives one. The stored code is then put into
    // the box as plain text, so it stays visible and documentOnScreen can still read the vendor
    // field.
    if (p.vendorName.isEmpty()) {
        vendor_->clear();
        vendor_->box()->setText(p.vendor);
    } else {
        vendor_->setPick({p.vendor, p.vendorName, masters::VendorPick{p.phone, p.vendorRate, p.closingDay}});
    }
    vendorRate_ = p.vendorRate;
    closingDay_ = p.closingDay;
    phone_->setText(p.phone);
    date_->setText(p.date);
    if (p.staffCode.isEmpty() && p.staffName.isEmpty())
        staff_->clear();
    else
        staff_->setPick({p.staffCode, p.staffName, {}});
    invoice_->setText(p.invoiceNo);
    month_->setText(p.billingMonth);
    remark_->setText(p.remark);
    accounts_[0]->setPick({p.debitCode, p.debitName, {}});
    accounts_[1]->setPick({p.creditCode, p.creditName, {}});
    ui::SheetRows rows;
    for (const PurchaseLine& l : p.lines)
        rows << QVariantList{l.code, l.name, l.quantity, l.unit, l.unitPrice, l.amount};
    ui::WriteRowsToSheet(linesSheet(), rows);
    // Rows past the sheet's last one cannot be read back, so the count stops there.
    DetailLineCount = int(qMin<qsizetype>(p.lines.size(), linesSheet()->MaxRow()));
    linesSheet()->SetActiveCell(1, 1);
}

// Reads the page without checking it; CheckPurchase judges the result. The total, tax and grand
// total are left at 0, since the save works them out from the lines. Rate and closing day come
// from the members, as no box holds them.
Purchase PurchaseWindow::documentOnScreen() {
    Purchase p;
    p.number = number_->text().trimmed();
    p.date = date_->text().trimmed();
    p.vendorName = vendor_->name().trimmed();
    p.vendor = vendor_->code().trimmed();
    p.phone = phone_->text().trimmed();
    p.staffName = staff_->name().trimmed();
    p.staffCode = staff_->code().trimmed();
    p.invoiceNo = invoice_->text().trimmed();
    p.billingMonth = month_->text().trimmed();
    p.remark = remark_->text().trimmed();
    p.debitCode = accounts_[0]->code().trimmed();
    p.debitName = accounts_[0]->name().trimmed();
    p.creditCode = accounts_[1]->code().trimmed();
    p.creditName = accounts_[1]->name().trimmed();
    p.vendorRate = vendorRate_;
    p.closingDay = closingDay_;
    ui::SheetGrid* s = linesSheet();
    // Columns 1 to 6 fill PurchaseLine by position, so the sheet's columns and the struct's fields
    // must be reordered together. With a count of 0 the purchase has no lines.
    for (int r = 1; r <= DetailLineCount; ++r)
        p.lines.push_back({s->TextRC(r, 1).trimmed(), s->TextRC(r, 2).trimmed(), s->TextRC(r, 3).trimmed(),
                           s->TextRC(r, 4).trimmed(), s->TextRC(r, 5).trimmed(), s->TextRC(r, 6).trimmed()});
    return p;
}

// Works from the page as it stands, and keeps the stored figures in one case: an edited purchase
// whose vendor and lines are unchanged. If it was stored with total 1000 and tax 50 and the
// vendor's rate has since become 0, the tax still shows 50; once a quantity changes, it is worked
// out anew at the present rate.
void PurchaseWindow::recalculateTotals() {
    const Purchase p = documentOnScreen();
    const auto& loaded = loadedDocument();
    core::Exact total, tax, grand;
    if (Mode == QStringLiteral("修改") && loaded && loaded->vendor == p.vendor && [&] {
            // Both sides are copies, and their numbers pass through the same NumericText, so a
            // figure merely written differently is not taken for an edit. Code, name and unit are
            // compared as they are.
            QVector<PurchaseLine> a = p.lines, b = loaded->lines;
            for (auto* v : {&a, &b})
                for (PurchaseLine& l : *v)
                    l = {l.code,
                         l.name,
                         materials::NumericText(l.quantity),
                         l.unit,
                         materials::NumericText(l.unitPrice),
                         materials::NumericText(l.amount)};
            return a == b;
        }()) {
        // A stored purchase keeps its tax while its lines and vendor stay.
        total = core::Exact(loaded->total), tax = core::Exact(loaded->tax),
        grand = core::Exact(loaded->grandTotal);
    } else {
        // Any other case, a changed vendor included, takes the rate last set by takeVendor,
        // showDocument or checkRecord.
        const PurchaseTotals t = ComputePurchaseTotals(p.lines, vendorRate_);
        total = t.total, tax = t.tax, grand = t.grandTotal;
    }
    ui::ShowWorkedOut(totals_[0], purchaseFigure(total));
    ui::ShowWorkedOut(totals_[1], purchaseFigure(tax));
    ui::ShowWorkedOut(totals_[2], purchaseFigure(grand));
}

// Turns the page's purchase and the kind in saving_ into the store's save request. For a new
// purchase the proposed number stays empty, so an empty number box counts as left as proposed and
// a number is drawn.
Purchase PurchaseWindow::writeDocument(const Purchase& p, const Purchase* asLoaded) {
    PurchaseSave how;
    how.kind = saving_;
    how.lockBilled = lockBilled();
    Purchase doc = p;
    if (saving_ == SaveKind::Edit) {
        // The number box may have been changed while editing; ShownCode still names the stored row
        // that is to be replaced.
        how.oldNumber = ShownCode.trimmed();
        how.asLoaded = asLoaded;
    } else if (saving_ == SaveKind::Copy) {
        // A copy is the page's purchase under the number and date from the copy dialog; vendor,
        // lines and accounts are taken over unchanged.
        const auto& copy = app::state().CopyDialog;
        doc.number = copy.CopySourceKey.trimmed();
        doc.date = copy.PickedDate.trimmed();
        // Lets the store tell a proposal left as it was, which may be drawn again if another
        // station took it, from a number the user typed, which must be kept or refused.
        how.proposedNumber = copyProposal_;
    }
    // The namespace has to be spelled out: inside the class the plain name finds the member
    // SavePurchase, which takes no arguments and hides the store's function.
    return stock::purchases::SavePurchase(doc, how);
}

bool PurchaseWindow::lockBilled() const {
    return app::state().SystemSettings.Setting7.trimmed() == u"1";
}

void PurchaseWindow::showCheck(const PurchaseCheck& c) {
    if (c.warning)
        ui::warn(c.message, c.title, this);
    else
        ui::error(c.message, c.title, this);
    // The message comes first and the focus after it, so the cursor ends in the field to correct.
    // A check may name no field.
    if (c.focus.isEmpty()) return;
    if (QLineEdit* b = box(c.focus)) {
        b->setFocus();
        if (c.selectText) ui::SelectAllText(b);
    }
}

// Expects saving_ to be set. Besides checking, it changes the page: the vendor's rate and closing
// day are refreshed and both dates padded, so what is checked is also what will be stored.
bool PurchaseWindow::checkRecord() {
    // The vendor is looked up again: its rate and closing day as the master has them now.
    try {
        // When no vendor is found the values already held stay and CheckPurchase decides about the
        // vendor. A database error is shown, but the checks go on.
        if (const auto v = FindVendor(vendor_->code())) {
            vendorRate_ = v->rate;
            closingDay_ = v->closingDay;
        }
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依廠商代號取得廠商資料錯誤"), this);
    }
    // Reported after the refresh, so the totals on the page follow a rate changed in the vendor
    // master.
    linesChanged();
    ui::PadControlDate(date_, 7);
    ui::PadControlDate(month_, 5);
    const auto& loaded = loadedDocument();
    Purchase p = documentOnScreen();
    // The copy is stored under the dialog's date, so that one is checked and not the date on the
    // page.
    if (saving_ == SaveKind::Copy) p.date = app::state().CopyDialog.PickedDate.trimmed();
    // The loaded purchase is handed over only when editing; for a new purchase or a copy the
    // pointer is null and the payable month lock has nothing to compare with.
    if (auto c = CheckPurchase(p, saving_, saving_ == SaveKind::Edit && loaded ? &*loaded : nullptr,
                               lockBilled())) {
        showCheck(*c);
        return false;
    }
    return true;
}

bool PurchaseWindow::storePurchase(SaveKind kind) {
    const bool adding = Mode != QStringLiteral("修改");
    const QString title = adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
    // The handlers run from special to general: PurchaseRefused derives from db::Error, so placed
    // after it, it would lose its title and the field to focus.
    try {
        // Lives inside the try block, so it is destroyed before a handler runs and the message
        // appears under the normal cursor.
        ui::BusyCursor busy;
        // An edit names the stored row; a new purchase or a copy passes an empty key.
        storeDocument(kind == SaveKind::Edit ? ShownCode.trimmed() : QString());
    } catch (const PurchaseRefused& e) {
        showCheck(e.check);
        return false;
    } catch (const db::StaleRecord& e) {
        ui::error(e.text(), QStringLiteral("更新錯誤"), this);
        return false;
    } catch (const db::Error& e) {
        // The store may also meet a taken number as a key violation from the database, which is
        // shown here in the same words as its own refusal.
        ui::error(db::isDuplicateKey(e) ? DuplicateNumberMessage() : e.text(), title, this);
        return false;
    }
    return true;
}

void PurchaseWindow::SavePurchase() {
    const bool editing = Mode == QStringLiteral("修改");
    // In any mode but adding and editing there is nothing to save, and the call does nothing.
    if (!editing && Mode != QStringLiteral("新增")) return;
    // Set before checkRecord, which reads it, as does writeDocument later.
    saving_ = editing ? SaveKind::Edit : SaveKind::New;
    if (!checkRecord()) return;
    // Asked after the checks, so the user confirms only an update that has passed them; adding is
    // not confirmed.
    if (editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    if (!storePurchase(saving_)) return;
    ui::inform(editing ? QStringLiteral("資料更新完畢!") : QStringLiteral("資料儲存完畢!"),
               QStringLiteral("資料更新"), this);
    // The number comes from the loaded document and not from the box, which may have been empty
    // when the save drew one.
    ShowRecord(loadedDocument()->number);
}

void PurchaseWindow::CopyPurchase() {
    if (!ui::EndSheetEdits(this)) return; // the copy takes the lines as typed
    auto& copy = app::state().CopyDialog;
    copy.CopySourceKind = QStringLiteral("採購");
    // Reset before the dialog opens, because this state is shared by the application and a
    // confirmation left from an earlier copy would count for this one.
    copy.CopyConfirmed = false;
    try {
        // If no number can be proposed, the error is shown and the dialog still opens, with the
        // number empty.
        copy.CopySourceKey = NextPurchaseNo();
    } catch (const db::Error& e) {
        copy.CopySourceKey.clear();
        ui::error(e.text(), QStringLiteral("取得入庫單號流水號錯誤"), this);
    }
    // Kept apart because the dialog works on CopySourceKey itself; writeDocument passes both on so
    // the two can be compared.
    copyProposal_ = copy.CopySourceKey;
    ui::showCopyDialog(this);
    if (!copy.CopyConfirmed) return;
    saving_ = SaveKind::Copy;
    // The write is tried only when the checks pass. saving_ then goes back to New whatever the
    // outcome, before the early return.
    const bool ok = checkRecord() && storePurchase(SaveKind::Copy);
    saving_ = SaveKind::New;
    if (!ok) return;
    ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
    ShowRecord(loadedDocument()->number);
}

void PurchaseWindow::OpenMaterialMaster() {
    materials::openMaterialMasterFrom(this);
}

void PurchaseWindow::EditAccounts() {
    const accounting::AccountPair now{accounts_[0]->code(), accounts_[0]->name(), accounts_[1]->code(),
                                      accounts_[1]->name()};
    // Nothing chosen leaves both accounts as they are. A choice changes the two fields on the
    // page, and the purchase stores them when it is next saved.
    const std::optional<accounting::AccountPair> chosen = accounting::EditDefaultAccounts(now, this);
    if (!chosen) return;
    accounts_[0]->setPick({chosen->debitCode, chosen->debitName, {}});
    accounts_[1]->setPick({chosen->creditCode, chosen->creditName, {}});
}

// The base runs first, so the purchase's own defaults are laid over its result. The number is not
// filled in, only marked, and the date starts as today.
void PurchaseWindow::newRecordDefaults() {
    DocumentWindow::newRecordDefaults();
    DetailLineCount = 0;
    vendorRate_ = 0;
    closingDay_.clear();
    vendor_->clear();
    staff_->clear();
    date_->setText(core::TodayRoc());
    ui::MarkFieldYellow(number_);
    try {
        ui::BusyCursor busy;
        // A failed read is reported and the new purchase stays open, so the accounts can still be
        // entered by hand.
        const PurchaseAccounts a = LoadPreviousAccounts();
        accounts_[0]->setPick({a.debitCode, a.debitName, {}});
        accounts_[1]->setPick({a.creditCode, a.creditName, {}});
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得前次會計科目錯誤"), this);
    }
    // Comes last, when count and rate are 0, so the totals of the previous purchase give way to
    // zeros.
    linesChanged();
}

// Judges the purchase as loaded, not the month box, so emptying the box does not lift the lock.
// With nothing loaded it lets the delete go on, and removeRecord passes the same setting to
// DeletePurchase.
bool PurchaseWindow::canDelete(const QString&) {
    const auto& loaded = loadedDocument();
    if (lockBilled() && loaded && !loaded->billingMonth.isEmpty()) {
        showCheck(BilledLockCheck());
        return false;
    }
    return true;
}

void PurchaseWindow::removeRecord(const QString& number) {
    // A purchase that no longer exists is raised as an error, so the caller does not take the
    // delete for done.
    if (!DeletePurchase(number, lockBilled())) throw db::Error(PurchaseGoneMessage());
}

void PurchaseWindow::firstActivation() {
    // A result of 9 leaves the window open with its inputs locked; any other starts a new purchase
    // at once.
    if (GetNewestCode() == 9)
        ui::LockAllInputs(this);
    else
        AddRecord();
}

QWidget* createPurchaseWindow() {
    // One window at a time: while it exists, each call returns the same one. Closing deletes it
    // through WA_DeleteOnClose, the QPointer then turns null by itself, and the next call builds a
    // fresh window. A plain pointer would be left dangling after the first close.
    static QPointer<PurchaseWindow> instance;
    if (!instance) {
        instance = new PurchaseWindow;
        instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return instance;
}

} // namespace stock::purchases
