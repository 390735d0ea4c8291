/*
 * Shows one order's contract job in a modal dialog, lets the clerk edit header and vendor lines,
 * and hands the result to the store's save. The constructor fills in unset hooks and builds the
 * window; the first show loads the job. Edits pass through key rules, then the end-of-edit checks,
 * then a delayed recount of the cost totals. ItemLineCount says how many grid rows belong to the
 * job, and loading, deleting, reading and saving lines rely on it. The snapshot and order facts
 * kept from the load feed the save and the payment month.
 */
#include "orders/contract_job_window.h"

#include "admin/window_registry.h"
#include "core/big5.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "lookups/code_sources.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "masters/codes.h"
#include "orders/order_detail_report.h"
#include "orders/outsourcing_dialog.h"
#include "orders/outsourcing_store.h"
#include "ui/figure_box.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orders {

namespace {

// Numbered from 1 like the grid's columns, so a column's definition is kJobColumns[column - 1].
enum JobColumn { kItem = 1, kContent, kQuantity, kUnit, kPrice, kAmount, kVendor, kVendorName, kPayMonth };

struct JobColumnDef {
    const char* caption;
    int limit; // Big5 bytes; 0: the month test limits it
    int widthChars;
};
// The order must follow JobColumn, since captions, limits and widths are found by position.
const JobColumnDef kJobColumns[] = {{"項目", 6, 8},      {"內容", 100, 24},    {"數量", 10, 8},
                                    {"單位", 6, 6},      {"單價", 10, 8},      {"金額", 10, 9},
                                    {"廠商代號", 20, 9}, {"廠商簡稱", 20, 10}, {"付款年月", 0, 8}};

// The lookup windows leave their choice in shared state. An empty found code means nothing was
// picked, and the test keeps an earlier row from being taken for a new choice.
QStringList jobFoundRow(int columns) {
    QStringList row;
    if (lookups::foundCode().isEmpty()) return row;
    for (int i = 0; i < columns; ++i)
        row << app::state().Lookup.FoundRow[size_t(i)].toString().trimmed();
    return row;
}

QStringList pickVendorFromList(const QString& text, const QString& nature, QWidget* caller) {
    auto& lookup = app::state().Lookup;
    lookup.LookupSearchText = text;
    // Handed to the list through shared state and cleared right after it closes, so the next
    // lookup does not inherit this line's item.
    lookup.OrderPartnerText = nature;
    lookups::showLookup(lookups::廠商輔助視窗(), caller);
    lookup.OrderPartnerText.clear();
    return jobFoundRow(6);
}

QStringList pickStaffFromList(const QString& text, QWidget* caller) {
    app::state().Lookup.LookupSearchText = text;
    lookups::showLookup(lookups::業務輔助視窗(), caller);
    return jobFoundRow(2);
}

// For phrases the search text carries the category, and the found code is the phrase itself.
QString pickPhraseFromList(const QString& category, QWidget* caller) {
    app::state().Lookup.LookupSearchText = category;
    lookups::showLookup(lookups::片語輔助視窗(), caller);
    return lookups::foundCode();
}

} // namespace

ContractJobWindow::ContractJobWindow(const QString& orderNo, ContractJobHooks hooks, QWidget* parent)
    : QDialog(parent), orderNo_(orderNo.trimmed()), hooks_(std::move(hooks)) {
    // Each hook left unset gets a default here, so the rest of the window calls hooks without
    // testing them. A default that returns nullopt or false stands for a function that is not
    // there, and the caller answers with a message.
    if (!hooks_.editPricingFlag)
        hooks_.editPricingFlag = [](const QString&, QWidget*) { return std::optional<bool>(); };
    if (!hooks_.fillOutsourcingLines)
        hooks_.fillOutsourcingLines = [](const QString& order) {
            // The default fills the report table for this order alone and reports success by
            // returning true; a database error passes through to PrintContractJobReport, which
            // shows it.
            FillOrderDetailReport(PrintRange::single(order), DetailRows::WholePagesOfFive);
            return true;
        };
    if (!hooks_.showCostAnalysis) hooks_.showCostAnalysis = [](const QString&, QWidget*) { return false; };
    if (!hooks_.pickVendor) hooks_.pickVendor = pickVendorFromList;
    if (!hooks_.pickStaff) hooks_.pickStaff = pickStaffFromList;
    if (!hooks_.pickPhrase) hooks_.pickPhrase = pickPhraseFromList;
    if (!hooks_.output) hooks_.output = DefaultDocumentOutput();
    setObjectName(QStringLiteral("frm訂單頭手"));
    setWindowTitle(QStringLiteral("加工"));
    setModal(true);
    // The order matters: buildToolbars creates the main layout that buildFields extends, and
    // connectGrid needs the grid buildFields makes.
    buildToolbars();
    buildFields();
    connectGrid();
    resize(ui::twips(11400), ui::twips(8400));
    ui::CenterForm(this);
}

// Boxes are found by object name, so the names given in buildFields are part of the code's wiring.
// A name that matches no box gives a null pointer, which the callers do not expect.
QLineEdit* ContractJobWindow::box(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

void ContractJobWindow::buildToolbars() {
    auto* top = new QVBoxLayout(this);
    auto* bars = new QHBoxLayout;
    struct Button {
        const char *bar, *caption, *key, *tip;
    };
    // Buttons of one bar must stand together: the loop starts a new bar whenever the bar name
    // differs from the one before. The key doubles as object name and as the word runToolbar acts
    // on.
    const Button buttons[] = {
        {"Toolbar1", "   離開   ", "exit", "離開(ESC)"},
        {"Toolbar1", "儲存", "save", "儲存(F8)"},
        {"Toolbar2", "送貨單", "送貨單", "列印送貨單"},
        {"Toolbar2", "外發單", "外發單", "列印外發單"},
        {"Toolbar2", "成本", "成本分析表", "成本分析表"},
        {"Toolbar2", "不批價", "不批價", "不批價"},
        {"Toolbar3", " 發票 ", "發票列印作業", "發票列印作業"},
    };
    QToolBar* bar = nullptr;
    for (const Button& b : buttons) {
        const QString name = QString::fromUtf8(b.bar);
        if (!bar || bar->objectName() != name) {
            bar = new QToolBar(this);
            bar->setObjectName(name);
            bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
            bars->addWidget(bar);
            // Kept so that runToolbar can disable this bar while a save runs.
            if (name == u"Toolbar1") toolbar1_ = bar;
        }
        QAction* a = bar->addAction(QString::fromUtf8(b.caption));
        a->setObjectName(QString::fromUtf8(b.key));
        a->setData(QString::fromUtf8(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        // A copy of its own, since the lambda outlives the button table, which is local to this
        // method.
        const QString key = QString::fromUtf8(b.key);
        connect(a, &QAction::triggered, this, [this, key] { runToolbar(key); });
    }
    bars->addStretch();
    top->addLayout(bars);
}

void ContractJobWindow::buildFields() {
    // The cast relies on buildToolbars having installed a QVBoxLayout on the dialog.
    auto* top = static_cast<QVBoxLayout*>(layout());
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pic頭手"));
    auto* g = new QGridLayout(panel);
    auto caption = [&](const QString& text, int row, int col) {
        auto* l = new QLabel(text, panel);
        g->addWidget(l, row, col);
    };
    auto edit = [&](const char* name, int maxLength, int row, int col, bool right = false) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QString::fromUtf8(name));
        ui::setBoxLength(e, maxLength);
        if (right) e->setAlignment(Qt::AlignRight);
        g->addWidget(e, row, col);
        return e;
    };
    caption(QStringLiteral("業務代號:"), 0, 0);
    QLineEdit* sales = edit("txt業務代號", 10, 0, 1);
    auto* staffButton = new QPushButton(QStringLiteral("業務視窗"), panel);
    staffButton->setObjectName(QStringLiteral("scmd業務代號"));
    g->addWidget(staffButton, 0, 2);
    caption(QStringLiteral("業務名稱:"), 0, 3);
    staffName_ = new QLabel(panel);
    staffName_->setObjectName(QStringLiteral("lbl業務名稱"));
    g->addWidget(staffName_, 0, 4);
    caption(QStringLiteral("訂單單號:"), 0, 5);
    auto* orderLabel = new QLabel(orderNo_, panel);
    orderLabel->setObjectName(QStringLiteral("lbl訂單單號"));
    g->addWidget(orderLabel, 0, 6);

    caption(QStringLiteral("印件名稱:"), 1, 0);
    QLineEdit* name = edit("txt印件名稱", 30, 1, 1);
    // edit() placed the box in a single cell; adding it again lets it span four columns.
    g->addWidget(name, 1, 1, 1, 4);
    caption(QStringLiteral("數　　量:"), 2, 0);
    QLineEdit* quantity = edit("txt數量", 8, 2, 1, true);
    caption(QStringLiteral("單　　位:"), 2, 3);
    unit_ = new QComboBox(panel);
    unit_->setObjectName(QStringLiteral("cbo單位"));
    unit_->setEditable(true);
    g->addWidget(unit_, 2, 4);
    caption(QStringLiteral("完成尺寸:"), 2, 5);
    size_ = new QComboBox(panel);
    size_->setObjectName(QStringLiteral("cbo完成尺寸"));
    size_->setEditable(true);
    g->addWidget(size_, 2, 6);
    caption(QStringLiteral("單　　價:"), 3, 0);
    QLineEdit* price = edit("txt單價", 8, 3, 1, true);
    caption(QStringLiteral("小　　計:"), 3, 3);
    QLineEdit* subtotal = edit("txt小計", 8, 3, 4, true);
    caption(QStringLiteral("請款年月:"), 3, 5);
    QLineEdit* month = edit("txt請款年月", 5, 3, 6);
    caption(QStringLiteral("備　　註:"), 4, 0);
    QLineEdit* remark = edit("txt備註", 30, 4, 1);
    g->addWidget(remark, 4, 1, 1, 6);
    // A thin red line, hidden until the order is marked as not priced.
    notPriced_ = new QFrame(panel);
    notPriced_->setObjectName(QStringLiteral("lne不批價"));
    notPriced_->setFrameShape(QFrame::HLine);
    notPriced_->setStyleSheet(QStringLiteral("color: red; background: red;"));
    notPriced_->setFixedHeight(3);
    notPriced_->hide();
    g->addWidget(notPriced_, 5, 0, 1, 7);
    top->addWidget(panel);

    // 200 rows are there for typing; how many of them are job lines is counted in ItemLineCount.
    grid_ = new ui::SheetGrid(200, 9, this);
    for (int c = 1; c <= 9; ++c) {
        grid_->setColText(c, QString::fromUtf8(kJobColumns[c - 1].caption));
        grid_->setColWidthChars(c, kJobColumns[c - 1].widthChars);
    }
    for (int c : {kItem, kContent, kVendor, kVendorName})
        grid_->setColExtendOnType(c, true);
    // Quantities and prices in digits and a point, amounts and the month in digits, typed or pasted.
    for (int c : {kQuantity, kPrice})
        grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 4); });
    for (int c : {kAmount, kPayMonth})
        grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 1); });
    grid_->setColCharRule(kVendor, ui::UpperKeyAscii); // the code shows as it is looked up
    for (int c : {kQuantity, kPrice, kAmount})
        grid_->setColMaxBytes(c, kJobColumns[c - 1].limit);
    // A vendor's code or short name typed into a line is looked up, else the list opens on it,
    // the vendors of the line's item first.
    vendorColumn_ = new ui::CodeColumn(grid_, kVendor, kVendorName,
                                       lookups::codeSource(QStringLiteral("廠商資料"),
                                                           QStringLiteral("依廠商代號取得廠商資料錯誤"),
                                                           FindVendorByCodeOrName, lookups::廠商輔助視窗),
                                       this);
    vendorColumn_->setMaxLength(kJobColumns[kVendor - 1].limit);
    vendorColumn_->setNameMaxLength(kJobColumns[kVendorName - 1].limit);
    vendorColumn_->setNameLooksUp(true);
    vendorColumn_->setEmptyOpensList(true);
    // The list opens on the typed text with the line's item beside it. A row without a code counts
    // as no choice, which leaves the entry unresolved.
    vendorColumn_->setPicker([this](int row, const QString& text, QWidget*) -> std::optional<ui::CodePick> {
        const QStringList v = hooks_.pickVendor(text, grid_->TextRC(row, kItem).trimmed(), this);
        if (v.value(0).isEmpty()) return std::nullopt;
        return ui::CodePick{v.value(0), v.value(1), {}};
    });
    // The customer's closing day and the order date, not the vendor's own day.
    connect(vendorColumn_, &ui::CodeColumn::picked, this,
            [this](int row, const ui::CodePick&) { grid_->setTextRC(row, kPayMonth, payMonth()); });
    top->addWidget(grid_, 1);

    auto* below = new QHBoxLayout;
    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("cmd刪除"));
    helper_ = new QPushButton(QStringLiteral("輔助(F9)"), this);
    helper_->setObjectName(QStringLiteral("cmd輔助"));
    below->addWidget(delete_);
    below->addWidget(helper_);
    below->addStretch();
    // Read-only boxes named txt合計, txt稅額 and txt總計; RecomputeCostTotals and the save look them up
    // by these names.
    for (const char* n : {"合計", "稅額", "總計"}) {
        below->addWidget(new QLabel(QString::fromUtf8(n) + u':', this));
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txt") + QString::fromUtf8(n));
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        e->setMaximumWidth(ui::twips(1500));
        below->addWidget(e);
    }
    top->addLayout(below);

    ui::upperKeys(sales);
    // The salesperson: Enter looks the code or name up, else the list on it; the button lists all.
    ui::LookupSource staff;
    staff.master = QStringLiteral("業務資料");
    staff.resolveErrorTitle = QStringLiteral("依業務代號取得業務資料錯誤");
    // Typed text is resolved in the database first; nullopt tells the field that nobody matched.
    staff.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const QStringList row = FindStaffByCodeOrName(text);
        if (row.value(0).isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0), row.value(1), {}};
    };
    // Goes through the hook, so a caller can replace the list. Closing it without a choice gives
    // an empty row and so nullopt.
    staff.pick = [this](const QString& text, QWidget*) -> std::optional<ui::CodePick> {
        const QStringList row = hooks_.pickStaff(text, this);
        if (row.value(0).isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0), row.value(1), {}};
    };
    staff_ = new ui::CodeField(sales, staffButton, staffName_, staff, this);
    staff_->setCaption(QStringLiteral("業務代號"));
    staff_->setMaxLength(10);
    staff_->setButtonSearchesTyped(false);
    ui::filterKeys(quantity, 4);
    ui::filterKeys(price, 4);
    ui::filterKeys(subtotal, 1);
    ui::filterKeys(month, 1);
    // Enter moves on (a code refused as too long takes the clerk back after).
    connect(sales, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // textChanged also fires for setText, so filling quantity or price from code recalculates the
    // subtotal as well. Whoever sets all three must set the subtotal last.
    connect(quantity, &QLineEdit::textChanged, this, &ContractJobWindow::UpdateJobSubtotal);
    connect(price, &QLineEdit::textChanged, this, &ContractJobWindow::UpdateJobSubtotal);
    connect(month, &QLineEdit::editingFinished, this, [month] { ui::PadControlDate(month, 5); });
    connect(delete_, &QPushButton::clicked, this, [this] {
        // False means no line was removed, and nothing needs refreshing. After a removal the
        // totals are recounted at once, without waiting for the timer.
        if (!ui::DeleteSheetLine(ItemLineCount, grid_)) return;
        updateButtons();
        RecomputeCostTotals();
        grid_->setFocus();
    });
    grid_->holdLineKey(delete_, [this] { return ItemLineCount; });
    // Clicking the button took the focus; it goes back to the grid first, as F9 works on the
    // grid's current cell.
    connect(helper_, &QPushButton::clicked, this, [this] {
        grid_->setFocus();
        f9();
    });
}

void ContractJobWindow::connectGrid() {
    // The totals follow every change of the grid, once the change has settled.
    auto* recompute = new QTimer(this);
    // A single shot with no delay runs when control returns to the event loop. Restarting it for
    // each changed cell folds a burst, such as price, amount and vendor together, into one recount
    // and fewer vendor queries.
    recompute->setSingleShot(true);
    recompute->setInterval(0);
    connect(recompute, &QTimer::timeout, this, &ContractJobWindow::RecomputeCostTotals);
    // While a load fills the grid its cell changes are ignored; the load does one recount at its
    // end.
    connect(grid_, &QTableWidget::cellChanged, recompute, [this, recompute] {
        if (!loading_) recompute->start();
    });
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this] { updateButtons(); });
    // gridKey answers true for a key that is dealt with or refused, and the grid then leaves it
    // alone.
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        if (gridKey(key)) *handled = true;
    });
    connect(grid_, &ui::SheetGrid::endEdit, this,
            [this](int row, int col, QString* text, bool*) { endEdit(row, col, text); });
}

// Loads once, at the first showing; later show events must not overwrite what the clerk has typed.
// Handling pending events first lets the window paint before the database is read.
void ContractJobWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    QApplication::processEvents();
    LoadContractJob();
}

// Enter moves to the next field instead of pressing a default button, as QDialog would have it.
void ContractJobWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_F8:
        SaveContractJob();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The salesperson box runs its own lookup on Enter.
        if (focusWidget() != box(QStringLiteral("txt業務代號"))) focusNextChild();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// A failed read is reported and leaves the list empty. The box is editable, so a unit or size can
// still be typed.
void ContractJobWindow::fillPhraseCombo(const QString& category, QComboBox* combo) {
    combo->clear();
    ui::BusyCursor busy;
    try {
        combo->addItems(PhrasesOf(category));
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("依類別取得片語資料錯誤"), ui::Icon::Error}, this);
    }
}

// Returns 0 when the job was read and 9 when the read failed; the error has then been shown
// already.
int ContractJobWindow::LoadContractJob() {
    ui::BusyCursor busy;
    // Holds back the recount timer until the grid is filled. It is reset after the catch, so a
    // failed load does not leave the totals frozen.
    loading_ = true;
    ItemLineCount = 0;
    staff_->clear();
    ui::ClearSheet(grid_);
    // Reaches each line edit under the dialog, the totals and the editable combo boxes included,
    // so nothing of an earlier load stays.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->clear();
    fillPhraseCombo(QStringLiteral("G-單位"), unit_);
    fillPhraseCombo(QStringLiteral("O-完成尺寸"), size_);
    unit_->setCurrentText(QString());
    size_->setCurrentText(QString());
    int result = 0;
    try {
        // What the read shows is what the store gave back: a figure longer than its box shows whole.
        const ui::ShowingStored showing(this);
        const ContractJob job = orders::LoadContractJob(orderNo_);
        // Kept for the save, which compares it with the stored job to notice a change from another
        // station.
        asLoaded_ = job.asLoaded;
        // payMonth() reads the closing day and order date from here.
        order_ = job.order;
        if (job.order.notPriced) notPriced_->show();
        const ContractJobHeader& h = job.header;
        if (h.salesCode.isEmpty())
            staff_->clear();
        else
            staff_->setPick({h.salesCode, h.salesName, {}});
        box(QStringLiteral("txt印件名稱"))->setText(h.pieceName);
        box(QStringLiteral("txt數量"))->setText(h.quantity);
        unit_->setCurrentText(h.unit);
        box(QStringLiteral("txt單價"))->setText(h.unitPrice);
        // Set after quantity and price: the stored amount shows even where it differs.
        box(QStringLiteral("txt小計"))->setText(h.subtotal);
        size_->setCurrentText(h.finishedSize);
        box(QStringLiteral("txt備註"))->setText(h.remark);
        box(QStringLiteral("txt請款年月"))->setText(h.billingMonth);
        ui::SheetRows rows;
        for (const ContractJobLine& l : job.lines)
            rows << QVariantList{l.item,   l.content,    l.quantity,   l.unit,    l.unitPrice,
                                 l.amount, l.vendorCode, l.vendorName, l.payMonth};
        ui::WriteRowsToSheet(grid_, rows);
        // The rows just written are the job's lines; a new line goes to the row after them.
        ItemLineCount = int(rows.size());
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("錯誤"), ui::Icon::Error}, this);
        result = 9;
    }
    loading_ = false;
    updateButtons();
    // Runs after a failed read too: with no lines counted, the totals come out as zero.
    RecomputeCostTotals();
    return result;
}

// Uses the same rounding as the lines' amounts. An empty box reads as 0, so a missing quantity or
// price makes the subtotal 0.
QString ContractJobWindow::jobSubtotal() const {
    return core::AmountText(ContractJobAmount(core::Exact::leading(box(QStringLiteral("txt數量"))->text()),
                                              core::Exact::leading(box(QStringLiteral("txt單價"))->text())));
}

void ContractJobWindow::UpdateJobSubtotal() {
    // A subtotal past its box is not shown cut: the box stays empty and the save refuses it.
    ui::ShowWorkedOut(box(QStringLiteral("txt小計")), jobSubtotal());
}

// The vendors' payment month follows the date the order was taken, while the job's own billing
// month follows its completion date.
QString ContractJobWindow::payMonth() const {
    return core::BillingMonthOf(order_.closingDay, order_.takenDate);
}

bool ContractJobWindow::gridKey(int key) {
    // Qt's key codes for the printable ASCII characters equal their character codes, so 0x20 to
    // 0x7e covers space to tilde.
    const bool printable = key >= 0x20 && key < 0x7f;
    if (key == Qt::Key_F9 || key == Qt::Key_Delete || printable) {
        // Lines must be filled without gaps, as ItemLineCount takes the first rows to be the job.
        // Typing gets a warning; F9 and Delete are swallowed without a word.
        if (!ui::IsPreviousRowFilled(grid_)) {
            if (printable)
                ui::message(
                    {QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning}, this);
            return true;
        }
    }
    const int col = grid_->Col();
    if (key == Qt::Key_F9) {
        f9();
        return true;
    }
    // Code, name and payment month belong together, so Delete on either vendor cell clears the
    // three at once. In other columns Delete is left to the grid.
    if (key == Qt::Key_Delete && (col == kVendor || col == kVendorName)) {
        for (int c : {kVendor, kVendorName, kPayMonth})
            grid_->setTextRC(grid_->Row(), c, QString());
        return true;
    }
    if (!printable) return false;
    const auto& rule = grid_->ColCharRule(col);
    // A rule giving 0 refuses the character; true then swallows the key before an editor opens on
    // it.
    return rule && rule(key) == 0;
}

// `text` is both input and output: what is left in it goes into the cell. A path that returns
// without afterEdit neither counts the row as a line nor refreshes the buttons.
void ContractJobWindow::endEdit(int row, int col, QString* text) {
    // An editor left without a change (the grid opens one on the cell it moves to) is no edit.
    if (*text == grid_->TextRC(row, col)) return;
    if (col == kVendor || col == kVendorName) {
        // Key rules act on typed characters; this also covers a code that arrived another way,
        // such as pasting.
        if (col == kVendor) *text = text->toUpper();
        // A vendor that is not found nor picked, or a code or name past its cell, is refused in
        // its cell.
        if (!vendorColumn_->endEdit(row, col, text)) return;
        afterEdit(row);
        return;
    }
    const int limit = kJobColumns[col - 1].limit;
    const bool number = col == kQuantity || col == kPrice || col == kAmount;
    // A figure past its cell is refused in it, never cut; a text is cut, that message the only
    // word.
    if (limit > 0) {
        // Only a number may be refused for its length, which the last argument says, since a cut
        // figure would be a different amount. The payment month has limit 0 and skips this test.
        const ui::EntryLength fit = ui::FitEntryLength(
            grid_, row, col, text, limit, QStringLiteral("最多只可輸入%1個字!").arg(limit), this, number);
        if (fit == ui::EntryLength::Refused) return;
        if (fit == ui::EntryLength::Cut) {
            afterEdit(row);
            return;
        }
    }
    if (number) {
        // Read whole, as the save reads it: what is no number is refused here, the clerk left
        // in the cell with the text.
        const std::optional<QString> n = ui::ReadSheetNumber(*text, row, grid_->ColText(col),
                                                             col == kQuantity ? 2
                                                             : col == kPrice  ? 3
                                                                              : 0,
                                                             this, false);
        if (!n) {
            // Keeps the cell open and leaves before the amount is worked out from a text that is
            // no number.
            grid_->keepEditing();
            return;
        }
        *text = *n;
    }
    if (col == kQuantity || col == kPrice) {
        // The edited cell's new value is not in the grid yet, so it comes from `text` and only the
        // other factor is read from the grid. Typing 100 as quantity beside a price of 2.5 gives
        // an amount of 250.
        const double other = grid_->NumberRC(row, col == kQuantity ? kPrice : kQuantity);
        const QString amount = core::AmountText(
            ContractJobAmount(core::Exact(core::StrictNumber(*text, {})), core::Exact(other)));
        // Checked before it is shown: an amount too long for its cell refuses the entry that
        // caused it, and the old amount stays.
        if (ui::RefuseUnfitCellFigure(grid_, row, kAmount, amount, this)) return;
        ui::ShowWorkedOut(grid_, row, kAmount, amount);
    } else if (col == kPayMonth) {
        // Padded to five characters, then tested as the first day of that month, as the save tests
        // the billing month.
        core::PadRocDate(*text, 5);
        if (text->isEmpty() || core::CheckRocDate(*text + QStringLiteral("01")) != 0)
            ui::message(
                {QStringLiteral("付款年月輸入錯誤!"), QStringLiteral("日期輸入錯誤"), ui::Icon::Warning},
                this);
    }
    afterEdit(row);
}

// Puts the clerk on the code the save could not find. The vendor column is searched first; if no
// line carries the code it must be the salesperson's, the other code the save requires.
void ContractJobWindow::backToCode(const QString& code) {
    for (int r = 1; r <= ItemLineCount; ++r) {
        if (grid_->TextRC(r, kVendor).trimmed() != code) continue;
        grid_->setFocus();
        grid_->SetActiveCell(r, kVendor);
        // The cast reaches the edit(index) of QAbstractItemView, which opens an editor on the
        // current cell.
        static_cast<QAbstractItemView*>(grid_)->edit(grid_->currentIndex()); // from the cell's text
        return;
    }
    QWidget* staff = box(QStringLiteral("txt業務代號"));
    staff->setFocus();
    ui::SelectAllText(staff);
}

// Writes code and short name as one pair, so the name in the line is the one that belongs to the
// code.
void ContractJobWindow::takeVendor(int row, const QStringList& vendor) {
    grid_->setTextRC(row, kVendor, vendor.value(0));
    grid_->setTextRC(row, kVendorName, vendor.value(1));
    // The customer's closing day and the order date, not the vendor's own day.
    grid_->setTextRC(row, kPayMonth, payMonth());
}

void ContractJobWindow::afterEdit(int row) {
    grid_->setFocus();
    // The edited row, not the current one: a Tab has already moved on when the edit ends.
    if (ItemLineCount < row) ++ItemLineCount;
    updateButtons();
}

// Also called by the helper button, which does not pass through gridKey, so the test for a filled
// previous row is repeated here.
void ContractJobWindow::f9() {
    if (!ui::IsPreviousRowFilled(grid_)) return;
    const int row = grid_->Row(), col = grid_->Col();
    if (col == kItem || col == kContent || col == kUnit) {
        // Indexed by column - 1; the empty third entry stands for the quantity column, which the
        // condition above keeps out.
        const char* categories[] = {"K-項目", "E-內容", "", "G-單位"};
        const QString phrase = hooks_.pickPhrase(QString::fromUtf8(categories[col - 1]), this);
        if (phrase.isEmpty()) return;
        grid_->setTextRC(row, col, phrase);
        afterEdit(row);
        // A chosen phrase moves the clerk to the next cell, a chosen vendor to the start of the
        // next line.
        grid_->SetActiveCell(row, col + 1);
    } else if (col == kVendor || col == kVendorName) {
        const QStringList vendor = hooks_.pickVendor(grid_->TextRC(row, kVendor).trimmed(),
                                                     grid_->TextRC(row, kItem).trimmed(), this);
        // Closing the list without a choice leaves the line's vendor as it was.
        if (vendor.isEmpty()) return;
        takeVendor(row, vendor);
        afterEdit(row);
        grid_->SetActiveCell(row + 1, kItem);
    }
}

void ContractJobWindow::updateButtons() {
    const int col = grid_->Col();
    // These are the columns f9() has a list for; the two conditions must change together.
    const bool lookup =
        col == kItem || col == kContent || col == kUnit || col == kVendor || col == kVendorName;
    helper_->setEnabled(lookup);
    // The delete button works only on a row that is one of the job's lines.
    ui::EnableIfRowInRange(ItemLineCount, grid_, delete_);
}

// Reads the counted rows only. A row beyond ItemLineCount would be neither totaled nor saved,
// which is why edits go through afterEdit.
QVector<ContractJobLine> ContractJobWindow::lines() const {
    QVector<ContractJobLine> out;
    for (int r = 1; r <= ItemLineCount; ++r) {
        auto t = [&](int c) { return grid_->TextRC(r, c).trimmed(); };
        out << ContractJobLine{t(kItem),   t(kContent), t(kQuantity),   t(kUnit),    t(kPrice),
                               t(kAmount), t(kVendor),  t(kVendorName), t(kPayMonth)};
    }
    return out;
}

void ContractJobWindow::RecomputeCostTotals() {
    CostTotals t;
    try {
        // If a vendor's rate cannot be read, the assignment does not happen: `t` keeps its initial
        // value, and no half-finished sum is shown.
        t = ComputeCostTotals(lines(), VendorTaxPercent);
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("依廠商代號取得廠商資料錯誤"), ui::Icon::Error}, this);
    }
    ui::ShowWorkedOut(box(QStringLiteral("txt合計")), core::AmountText(t.total));
    ui::ShowWorkedOut(box(QStringLiteral("txt稅額")), core::AmountText(t.tax));
    ui::ShowWorkedOut(box(QStringLiteral("txt總計")), core::AmountText(t.grand));
}

// Open entries are closed first, then the boxes are checked, then the store is called. True means
// the job was committed; each false follows a refusal that put its message or focus before the
// clerk. The window stays open either way.
bool ContractJobWindow::SaveContractJob() {
    // The cell in edit ends first, and the cost totals follow it at once (they wait for the
    // grid to settle otherwise): the save posts them as shown.
    if (!ui::EndSheetEdits(this)) return false;  // the cell refused its entry and said why
    if (!ui::EndCodeEntries(this)) return false; // a salesperson's code no staff member has
    if (!ui::EndFigureEntries(this)) return false; // a figure past its box
    RecomputeCostTotals();
    // A number box that holds no number is refused before anything else is said.
    for (const char* n : {"數量", "單價", "小計"})
        if (!ui::ReadBoxNumber(box(QStringLiteral("txt") + QString::fromUtf8(n)), QString::fromUtf8(n), this,
                               false))
            return false;
    // An empty subtotal box can mean that the product did not fit. Working it out again tells that
    // apart from a box the clerk emptied: only the unfit figure is refused here.
    if (QLineEdit* subtotal = box(QStringLiteral("txt小計"));
        subtotal->text().trimmed().isEmpty() &&
        ui::RefuseUnfitFigure(subtotal, QStringLiteral("小計"), jobSubtotal(), this))
        return false;
    ContractJobHeader h;
    h.salesCode = staff_->code();
    h.salesName = staff_->name();
    h.pieceName = box(QStringLiteral("txt印件名稱"))->text();
    h.quantity = box(QStringLiteral("txt數量"))->text();
    h.unit = unit_->currentText();
    h.unitPrice = box(QStringLiteral("txt單價"))->text();
    h.subtotal = box(QStringLiteral("txt小計"))->text();
    h.finishedSize = size_->currentText();
    h.remark = box(QStringLiteral("txt備註"))->text();
    h.billingMonth = box(QStringLiteral("txt請款年月"))->text();
    ui::BusyCursor busy;
    try {
        // The snapshot goes in by pointer: the store compares with it and, after a commit,
        // replaces it, so a second save from this window starts from the new state. The handlers
        // below run from special errors to db::Error, which as the base class would catch
        // ContractJobRefused if it stood first. busy.done() precedes each message so that the
        // dialog does not open under a wait cursor.
        saved_ = orders::SaveContractJob(orderNo_, h, lines(), CurrentLockInputs(), &asLoaded_);
    } catch (const ContractJobRefused& e) {
        busy.done();
        if (e.reason() == ContractJobRefused::BillingMonth) {
            ui::message({e.message(), QStringLiteral("錯誤"), ui::Icon::Warning}, this);
            box(QStringLiteral("txt請款年月"))->setFocus();
        } else {
            ui::message({e.message(), QStringLiteral("警告"), ui::Icon::Warning}, this);
        }
        return false;
    } catch (const db::StaleRecord& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("更新錯誤"), ui::Icon::Error}, this);
        return false;
    } catch (const OrderSettled& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("警告"), ui::Icon::Warning}, this);
        return false;
    } catch (const masters::CodeMissing& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("儲存錯誤"), ui::Icon::Error}, this);
        // After the message, so the focus ends on the missing code and not where the message box
        // returned it.
        backToCode(e.code());
        return false;
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("儲存錯誤"), ui::Icon::Error}, this);
        return false;
    }
    busy.done();
    // The totals as the store computed and saved them.
    const ui::ShowingStored showing(this);
    box(QStringLiteral("txt合計"))->setText(core::AmountText(saved_->costs.total));
    box(QStringLiteral("txt稅額"))->setText(core::AmountText(saved_->costs.tax));
    box(QStringLiteral("txt總計"))->setText(core::AmountText(saved_->costs.grand));
    ui::message({QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), ui::Icon::Information}, this);
    return true;
}

// Serves two toolbar keys: 外發單 is handled in the branch below, and the rest of the method is the
// cost analysis.
void ContractJobWindow::PrintContractJobReport(const QString& kind) {
    if (kind == u"外發單") {
        bool filled = false;
        bool hasRows = false;
        {
            // The block ends the wait cursor before any of the following dialogs opens.
            ui::BusyCursor busy;
            try {
                filled = hooks_.fillOutsourcingLines(orderNo_);
                // The rows are looked for only after the fill succeeded. The two flags keep apart
                // a function that is not there and an order with nothing to print, which get
                // different messages.
                hasRows = filled && !OutsourcingOrderRows(orderNo_).isEmpty();
            } catch (const db::Error& e) {
                busy.done();
                ui::message({e.text(), QStringLiteral("印表錯誤"), ui::Icon::Information}, this);
                return;
            }
        }
        if (!filled) {
            ui::inform(QStringLiteral("「外發單」功能尚未包含在這個版本中。"), QStringLiteral("訊息"), this);
            return;
        }
        if (!hasRows) {
            ui::message({QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"),
                         ui::Icon::Information},
                        this);
            return;
        }
        ui::runModal(OutsourcingDialog(orderNo_, hooks_.output, this));
        return;
    }
    // The 成本分析表 function's report, under its right.
    if (!admin::MayOpenWindow(QStringLiteral("frm成本分析表"), {}, this)) return;
    // Set before the hook runs, because the mode is passed through shared state and not as an
    // argument.
    app::state().OpenMode.OpenMode = QStringLiteral("1");
    if (!hooks_.showCostAnalysis(orderNo_, this))
        ui::inform(QStringLiteral("「成本分析表」功能尚未包含在這個版本中。"), QStringLiteral("訊息"), this);
}

void ContractJobWindow::runToolbar(const QString& key) {
    if (key == u"exit") {
        reject();
        return;
    }
    if (key == u"save") {
        // The save shows message boxes, whose event loops would let a second click on the toolbar
        // through; the bar stays disabled until the save has returned.
        toolbar1_->setEnabled(false);
        SaveContractJob();
        toolbar1_->setEnabled(true);
    } else if (key == u"送貨單") {
        ui::runModal(DeliveryNoteDialog(orderNo_, hooks_.output, this));
    } else if (key == u"外發單" || key == u"成本分析表") {
        PrintContractJobReport(key);
    } else if (key == u"不批價") {
        // Names the flag to be edited, in shared state, before the hook opens its editor.
        app::state().PrintParameters.PrintOption1 = QStringLiteral("頭手批價");
        // nullopt means there is no such function, which is told to the clerk; otherwise the value
        // is the flag's state, and the red line follows it.
        const std::optional<bool> notPriced = hooks_.editPricingFlag(orderNo_, this);
        if (!notPriced)
            ui::inform(QStringLiteral("「不批價」功能尚未包含在這個版本中。"), QStringLiteral("訊息"), this);
        else
            notPriced_->setVisible(*notPriced);
    } else if (key == u"發票列印作業") {
        admin::openModalWindow(QStringLiteral("frm發票列印作業"), this, QStringLiteral("發票列印作業"));
    }
}

std::optional<OrderDialogResult> RunContractJob(const QString& orderNo, ContractJobHooks hooks,
                                                QWidget* parent) {
    ContractJobWindow w(orderNo, std::move(hooks), parent);
    ui::runModal(w);
    OrderDialogResult r;
    // Confirmed means at least one save was committed while the window was open, even if it was
    // left with ESC afterwards. The caller can tell from it whether the order needs reading again.
    r.confirmed = w.saved().has_value();
    return r;
}

} // namespace orders
