/*
 * Builds one record window that serves both paper receipts and paper issues, with the differences
 * between them decided by m_. The constructor lays out the second toolbar, the paper kind fields,
 * the query page and the print page, and firstActivation later fills their lists from the record
 * page. The query boxes are read by BuildQuery; the print boxes are read by printRowCount, which
 * keeps its rows in printRows_ for printRoster. For a save, checkRecord reports refusals found
 * before writing, and writeRecord hands the page to the movement store and takes back the code it
 * was saved under.
 */
#include "stock/paper_movement_window.h"

#include "admin/company_store.h"
#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/customer_lookup.h"
#include "report/output.h"
#include "report/preview.h"
#include "stock/paper_kind_fields.h"
#include "stock/paper_movement_reports.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace stock {

namespace {

// The word is also the front half of field names, so it must match the columns: 入庫 + 令數 gives 入庫令數
// for a receipt, 出庫令數 for an issue.
QString movementWord(Movement m) {
    return m == Movement::Receipt ? QStringLiteral("入庫") : QStringLiteral("出庫");
}

} // namespace

// The base class takes its description from the parameter m, because m_ is not initialised until
// the base constructor has returned.
PaperMovementWindow::PaperMovementWindow(Movement m, PaperMovementHooks hooks, QWidget* parent)
    : masters::MasterWindow(MovementDescription(m), parent), m_(m), hooks_(std::move(hooks)) {
    const QString w = movementWord(m);
    toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The first text is only the caption. The second is the key: it becomes the object name and
    // the tooltip, and runToolbar2 compares against it, so a changed key has to be changed there
    // too.
    const std::pair<const char16_t*, const char16_t*> links[] = {{u"  訂單  ", u"訂單作業系統"},
                                                                 {u"紙品", u"紙品基本資料"}};
    for (const auto& [caption, key] : links) {
        // Another window, opened with no record as well.
        QAction* a = declareKey(toolbar2_->addAction(QString::fromUtf16(caption)), ui::KeyActs::NoRecord);
        const QString k = QString::fromUtf16(key);
        a->setObjectName(k);
        a->setToolTip(k);
        connect(a, &QAction::triggered, this, [this, k] { runToolbar2(k); });
    }
    // These three names are the movement's own quantity fields, for a receipt 入庫令數, 入庫張數 and 入庫數量.
    kind_ = new PaperKindFields(this, w + QStringLiteral("令數"), w + QStringLiteral("張數"),
                                w + QStringLiteral("數量"));
    buildQueryPage();
    buildPrintPage();
    resize(ui::twips(9600), ui::twips(6000));
    ui::CenterForm(this);
}

void PaperMovementWindow::buildQueryPage() {
    ui::QueryPanel* panel = queryPanel();
    const bool issue = m_ == Movement::Issue;
    // The receipt asks everything at once; the issue also by order number alone. The
    // condition box txt查詢內容(0) is the receipt's weight and the issue's order number.
    QList<ui::QueryCondition> conditions{
        {QStringLiteral("紙品名稱"), 10, issue ? QStringLiteral("類　　別:") : QStringLiteral("磅　　數:"), true}};
    if (issue) conditions << ui::QueryCondition{QStringLiteral("訂單單號"), 10, QStringLiteral("訂單單號:")};
    ui::upperKeys(panel->conditionBox());
    QWidget* frame = panel->conditionFrame();
    // The lists accept typed text as a condition, and NoInsert keeps that text from being added to
    // the choices.
    auto list = [frame](const char* name) {
        auto* c = new QComboBox(frame);
        c->setObjectName(QString::fromUtf8(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        ui::setExempt(c); // filled once per window
        return c;
    };
    queryCategory_ = list("cbo類別查詢");
    queryName_ = list("cbo紙品名稱查詢");
    querySize_ = list("cbo紙品尺寸查詢");
    // An issue numbers its boxes weight 1, customer 2, dates 3 and 4. A receipt already has its
    // weight in box 0, so customer is 1 and the dates are 2 and 3. The textBox lambda holds this
    // counter by reference, so the order of the calls below fixes the names.
    int next = issue ? 1 : 0; // txt查詢內容 index
    auto textBox = [frame, &next](int maxLength) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), next++));
        ui::setBoxLength(e, maxLength);
        return e;
    };
    // For a receipt this is the panel's own condition box under a second name, not a new widget.
    // That is why the receipt leaves it out of keepConditionTexts below.
    queryWeight_ = issue ? textBox(10) : panel->conditionBox();
    if (!issue) next = 1;
    queryCustomer_ = textBox(20);
    queryFrom_ = textBox(7);
    queryTo_ = textBox(7);
    if (!issue) ui::upperKeys(queryWeight_);
    for (QLineEdit* d : {queryFrom_, queryTo_}) {
        ui::filterKeys(d, 1);
        connect(d, &QLineEdit::editingFinished, this, [d] { ui::PadControlDate(d, 0); });
    }
    // A receipt labels category, name and size as 1 to 3. An issue has no label of its own for the
    // category, which uses the panel's caption, so name, size and weight are 1 to 3.
    int label = 1;
    auto caption = [frame, &label](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), frame);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), label++));
        return l;
    };
    // The issue's category list shares a place with the order number box; SetQueryCondition shows
    // one and hides the other.
    if (issue) {
        panel->addBesideConditionBox(queryCategory_);
        paperConditions_ = {queryCategory_};
    } else {
        QLabel* l = caption("類　　別:");
        panel->addConditionRow({l, queryCategory_}, true);
        paperConditions_ = {l, queryCategory_};
    }
    // Category first, then name, size and weight, customer and dates, in both windows.
    QList<std::pair<const char*, QWidget*>> paper{{"紙品名稱:", queryName_}, {"紙品尺寸:", querySize_}};
    if (issue) paper << std::pair<const char*, QWidget*>{"磅　　數:", queryWeight_};
    for (const auto& [text, input] : paper) {
        QLabel* l = caption(text);
        panel->addConditionRow({l, input}, !issue);
        paperConditions_ << l << input;
    }
    label = 4; // the customer's and the dates' labels are 4, 5 and 6 in both windows
    QLabel* customer = caption("客戶名稱:");
    QLabel* from = caption("起始日期:");
    QLabel* to = caption("結束日期:");
    panel->addConditionRow({customer, queryCustomer_});
    panel->addConditionRow({from, queryFrom_, to, queryTo_});
    // Labels are listed along with their inputs, otherwise captions would stay behind when the
    // issue switches to the order number.
    paperConditions_ << customer << queryCustomer_ << from << queryFrom_ << to << queryTo_;
    panel->keepConditionTexts(issue ? QList<QLineEdit*>{queryWeight_, queryCustomer_, queryFrom_, queryTo_}
                                    : QList<QLineEdit*>{queryCustomer_, queryFrom_, queryTo_});
    // Connected before setConditions, and after all widgets exist, so that a choice signalled
    // while the conditions are being set finds SetQueryCondition ready to run.
    connect(panel, &ui::QueryPanel::conditionChosen, this, &PaperMovementWindow::SetQueryCondition);
    panel->setConditions(conditions);
    for (int c : {6, 7})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

// Keeping five digits of a seven digit ROC date leaves year and month, so 1130318 becomes 1130301.
// Dates typed by the user are replaced on each choice.
void PaperMovementWindow::SetQueryCondition(int index) {
    // Every choice puts the dates back: from the first of the month 60 days ago to the month's end.
    queryFrom_->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryTo_->setText(core::MonthEndRoc());
    if (m_ != Movement::Issue) return;
    // Index 1 is the 訂單單號 condition, which buildQueryPage appends for the issue alone; index 0
    // asks by paper.
    const bool byOrder = index == 1;
    for (QWidget* w : paperConditions_)
        w->setVisible(!byOrder);
    queryPanel()->conditionBox()->setVisible(byOrder);
    if (byOrder)
        queryPanel()->conditionBox()->setFocus();
    else
        queryCategory_->setFocus();
}

// Adds the paper filters to the base window's print panel, turns its range boxes into dates, and
// routes the print action to EnterPrintMode so that the page is reset on each entry.
void PaperMovementWindow::buildPrintPage() {
    ui::PrintPanel* panel = printPanel();
    auto* group = new QGroupBox(panel);
    auto* form = new QGridLayout(group);
    auto list = [group](const char* name) {
        auto* c = new QComboBox(group);
        c->setObjectName(QString::fromUtf8(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        ui::setExempt(c);
        return c;
    };
    printCategory_ = list("cbo類別列印");
    printName_ = list("cbo紙品名稱列印");
    printSize_ = list("cbo紙品尺寸列印");
    printWeight_ = new QLineEdit(group);
    // The panel's own range boxes are 0 and 1, so the two added here go on with 2 and 3.
    printWeight_->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), 2));
    ui::setBoxLength(printWeight_, 7);
    ui::filterKeys(printWeight_, 4);
    printCustomer_ = new QLineEdit(group);
    printCustomer_->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), 3));
    ui::setBoxLength(printCustomer_, 20);
    ui::upperKeys(printCustomer_);
    auto* lookup = new QPushButton(QStringLiteral("客戶視窗"), group);
    lookup->setObjectName(QStringLiteral("scmd客戶"));
    lookup->setAutoDefault(false);
    const std::pair<const char*, QWidget*> rows[] = {{"類　　別:", printCategory_},
                                                     {"紙品名稱:", printName_},
                                                     {"紙品尺寸:", printSize_},
                                                     {"磅　　數:", printWeight_},
                                                     {"客戶名稱:", printCustomer_}};
    int row = 0;
    for (const auto& [caption, w] : rows) {
        form->addWidget(new QLabel(QString::fromUtf8(caption), group), row, 0);
        form->addWidget(w, row++, 1);
    }
    // Row 4 is the customer's row in the table above. A row inserted before it means moving this
    // button as well.
    form->addWidget(lookup, 4, 2);
    // The cast is unchecked: the panel's top layout has to be a box layout. Index 1 puts the group
    // right after the layout's first item.
    static_cast<QBoxLayout*>(panel->layout())->insertWidget(1, group);

    // The range boxes are the movement dates, open whatever option is chosen.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* date = panel->rangeBox(i);
        ui::setBoxLength(date, 7);
        ui::filterKeys(date, 1);
        connect(date, &QLineEdit::editingFinished, this, [date] { ui::PadControlDate(date, 7); });
    }
    // The date caption belongs in the line that holds the first range box. That line is found by
    // asking each nested layout for the box, as indexOf gives -1 in all the others.
    for (QBoxLayout* l : panel->findChildren<QBoxLayout*>())
        if (l->indexOf(panel->rangeBox(0)) >= 0) {
            l->insertWidget(0, new QLabel(movementWord(m_) + QStringLiteral("日期:"), panel->rangeBox(0)->parentWidget()));
            break;
        }
    // Qt runs slots in the order they were connected, so this one comes after those the panel
    // connected while it was being built, and its enabling has the last word.
    for (auto* o : panel->findChildren<QRadioButton*>())
        connect(o, &QRadioButton::clicked, this, [panel] {
            ui::EnableField(panel->rangeBox(0));
            ui::EnableField(panel->rangeBox(1));
        });
    connect(lookup, &QPushButton::clicked, this, [this] {
        const auto pick = masters::customerLookupSource().pick(QString(), this);
        // A cancelled pick, or a customer without a name, leaves the typed text as it was.
        if (!pick || pick->name.isEmpty()) return;
        printCustomer_->setText(pick->name); // the short name, not the code
        printCustomer_->setFocus();
    });
    setAction(QStringLiteral("print"), [this] { EnterPrintMode(); });
}

// Resets the dates and the weight, while the customer and the three lists keep their last choice.
// The single label receives the shown record's key, which printRowCount reads back for option 0.
void PaperMovementWindow::EnterPrintMode() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
    ui::PrintPanel* panel = printPanel();
    for (QLineEdit* b : {panel->rangeBox(0), panel->rangeBox(1), printWeight_, printCustomer_})
        ui::EnableField(b);
    panel->singleLabel()->setText(shownRecordKey());
    panel->rangeBox(0)->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    panel->rangeBox(1)->setText(core::MonthEndRoc());
    printWeight_->clear();
}

// Does more than count: it gathers the filter, copies it to the shared state and keeps the rows
// found. printRoster depends on both, so it has to run after this.
int PaperMovementWindow::printRowCount() {
    ui::PrintPanel* panel = printPanel();
    MovementListFilter f;
    f.dateFrom = panel->rangeBox(0)->text().trimmed();
    f.dateTo = panel->rangeBox(1)->text().trimmed();
    // An open end becomes the highest seven digit text, so no real date lies beyond it. An empty
    // start stays empty.
    if (f.dateTo.isEmpty()) f.dateTo = QStringLiteral("9999999");
    f.category = printCategory_->currentText().trimmed();
    f.paperName = printName_->currentText().trimmed();
    f.paperSize = printSize_->currentText().trimmed();
    f.weight = printWeight_->text().trimmed();
    f.customer = printCustomer_->text().trimmed();
    auto& st = app::state();
    // printRoster takes the two dates from here rather than from the boxes, so the heading agrees
    // with the rows counted.
    st.PrintParameters.PrintDateFrom = f.dateFrom;
    st.PrintParameters.PrintDateTo = f.dateTo;
    st.PrintParameters.PrintRangeFrom = f.customer;
    st.Misc.DetailKind = f.category;
    st.OrderContext.PaperNameFilter = f.paperName;
    st.Misc.PaperSizeFilter = f.paperSize;
    st.OrderContext.PaperWeightFilter = f.weight;
    // Cleared before the early return below, so that a count of 0 doesn't leave the rows of an
    // earlier count to be printed.
    printRows_ = {};
    // 列印單筆: the record of the record page alone; none shown prints nothing.
    if (panel->option() == 0) {
        f.singleCode = panel->singleLabel()->text().trimmed();
        if (f.singleCode.isEmpty()) return 0;
    }
    printRows_ = MovementListRows(m_, f);
    return int(printRows_.rows.size());
}

// Prints the rows of the last count without querying again. The letterhead is read afresh into the
// shared state first, because the layout takes its company name from there. An end date left empty
// reaches the layout as 9999999.
void PaperMovementWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    admin::ReadCompanyLetterhead(letterhead, false);
    const auto& pp = app::state().PrintParameters;
    std::unique_ptr<report::Report> layout =
        MovementListReport(m_, printRows_, {pp.PrintDateFrom, pp.PrintDateTo, letterhead.CompanyName});
    const QString title =
        m_ == Movement::Receipt ? QStringLiteral("紙品入庫明細表") : QStringLiteral("紙品出庫明細表");
    if (preview)
        ui::runModal(report::PreviewWindow(layout->run(), this, title));
    else
        report::printWithDialog(*layout, this, title);
}

// Goes through PrintRecords instead of calling printRoster, which by itself would lay out whatever
// rows the last count left.
void PaperMovementWindow::PrintMovementList(bool preview) {
    PrintRecords(preview ? QStringLiteral("預覽列印") : QStringLiteral("列印"));
}

// Built anew from the page at each call, so it includes edits not yet saved; loadedRecord in
// writeRecord is the counterpart as read.
PaperMovement PaperMovementWindow::onPage() const {
    return MovementOfRecord(m_, record());
}

// The message comes first, then the focus moves to the field at fault with its text selected. If
// the page has no box for that field, only the message appears.
void PaperMovementWindow::showRefusal(const masters::Refusal& r) {
    if (r.warning)
        ui::warn(r.message, r.title, this);
    else
        ui::error(r.message, r.title, this);
    if (QWidget* w = box(r.field == u"出庫令數" || r.field == u"入庫令數" ? r.field : r.field)) {
        w->setFocus();
        ui::SelectAllText(w);
    }
}

void PaperMovementWindow::lockOrderFields(bool forOrder) {
    // An issue made for an order keeps the order's paper, quantity and customer.
    const QString w = movementWord(m_);
    for (const char* c : {"類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號"})
        ui::setLocked(box(QString::fromUtf8(c)), forOrder);
    for (const QString& c : {w + QStringLiteral("令數"), w + QStringLiteral("張數")})
        ui::setLocked(box(c), forOrder);
    // The shop's own paper (公司紙) has no customer, so the button needs both no order and another
    // category. It reads the category list, so callers must have set the category before calling.
    kind_->customerButton()->setEnabled(!forOrder && kind_->category()->currentText() != u"公司紙");
    // Done last and whatever forOrder says: the order number of an issue is locked even when there
    // is no order.
    if (m_ == Movement::Issue) ui::LockFieldYellow(box(QStringLiteral("訂單單號")));
}

void PaperMovementWindow::runToolbar2(const QString& key) {
    if (key == u"訂單作業系統") {
        // A new order form starts at the issue's order (a new order when there is none).
        QString order;
        // Fills order for prepare below. A failed lookup shows its error but still returns true,
        // so the form opens with an empty order, that is, a new one. A receipt has no order number
        // and leaves it empty too.
        const auto handOver = [this, &order] {
            if (m_ == Movement::Issue) {
                try {
                    order = LookupOrder(fieldText(QStringLiteral("訂單單號")).trimmed());
                } catch (const db::Error& e) {
                    ui::error(e.text(), QStringLiteral("依訂單單號取得訂單資料錯誤"), this);
                }
            }
            return true;
        };
        // Both lambdas hold order by reference, so they may run only while openWindow is running,
        // and handOver must come before prepare. The hook is tested because calling an empty
        // std::function throws.
        const auto prepare = [this, &order](QWidget* form) {
            if (hooks_.startOrderAt) hooks_.startOrderAt(form, order);
        };
        admin::OpenRequest request;
        request.parent = this;
        request.caption = QStringLiteral("訂單作業系統");
        request.handOver = handOver;
        request.prepare = prepare;
        admin::openWindow(QStringLiteral("frm訂單作業系統"), request);
    } else if (key == u"紙品基本資料") {
        admin::openWindow(QStringLiteral("frm紙品基本資料"), this, QStringLiteral("紙品基本資料"));
    }
}

// The customer name is cleared before reading, so a failed read doesn't leave the previous
// record's name on the page. The locks are set last, since they depend on the order number and
// category just read.
bool PaperMovementWindow::readRecord(const QString& code) {
    kind_->customerName()->clear();
    if (!MasterWindow::readRecord(code)) return false;
    kind_->showStoredCustomer();
    lockOrderFields(m_ == Movement::Issue && !fieldText(QStringLiteral("訂單單號")).trimmed().isEmpty());
    return true;
}

void PaperMovementWindow::newRecordDefaults() {
    MasterWindow::newRecordDefaults();
    ui::EnableField(kind_->category());
    // No category is chosen at first. categoryRule then adjusts the fields to that, and
    // lockOrderFields(false) lifts locks left by an issue that was made for an order.
    kind_->category()->setCurrentIndex(-1);
    kind_->categoryRule();
    lockOrderFields(false);
    setFieldText(QStringLiteral("日期"), core::TodayRoc());
}

// The checks run in turn and the first refusal ends them, so the user sees one message at a time.
bool PaperMovementWindow::checkRecord() {
    if (kind_->refuseUnfitTotal()) return false;
    // Pads the text in the box itself, and before onPage() is called, so the checks and the later
    // save see the same padded date.
    ui::PadControlDate(qobject_cast<QLineEdit*>(box(QStringLiteral("日期"))), 7);
    std::optional<masters::Refusal> refusal = CheckMovement(m_, onPage(), Mode == u"修改");
    if (!refusal) refusal = CheckMovementBeforeAsking(m_, onPage());
    if (!refusal) return true;
    showRefusal(*refusal);
    return false;
}

// An empty oldCode means a new record, which has no earlier state to compare and passes nullptr.
void PaperMovementWindow::writeRecord(const QString& oldCode) {
    QString saved;
    // An edit hands over the record as it was read: another station's save since then is refused.
    const PaperMovement loaded = MovementOfRecord(m_, loadedRecord());
    if (const auto refusal =
            SaveMovement(m_, onPage(), oldCode, &saved, oldCode.isEmpty() ? nullptr : &loaded)) {
        showRefusal(*refusal);
        // The message has already been shown. Returning normally instead would look like a
        // finished save to the caller.
        throw ui::SaveRefused();
    }
    // The store decides the code, since NewCode returns nothing. afterAddSaved reads it from the
    // key field and afterEditSaved from ShownCode, so both are set.
    keyField()->setText(saved);
    ShownCode = saved;
}

void PaperMovementWindow::removeRecord(const QString& code) {
    DeleteMovement(m_, code);
}

ui::RecordWindow::QuerySpec PaperMovementWindow::BuildQuery() {
    MovementQuery q;
    // Boxes hidden by SetQueryCondition are still read below; for an issue, the option tells the
    // store whether to ask by paper (0) or by order number (1).
    q.option = m_ == Movement::Issue ? queryPanel()->condition() : 0;
    q.category = queryCategory_->currentText().trimmed();
    q.paperName = queryName_->currentText().trimmed();
    q.paperSize = querySize_->currentText().trimmed();
    q.weight = queryWeight_->text().trimmed();
    q.customer = queryCustomer_->text().trimmed();
    q.dateFrom = queryFrom_->text().trimmed();
    q.dateTo = queryTo_->text().trimmed();
    // For a receipt the condition box holds the weight, already taken above, so it must not be
    // passed as an order number.
    if (m_ == Movement::Issue) q.orderNumber = queryPanel()->conditionText();
    // One width for each list column, 11 for an issue and 10 for a receipt; they have to keep step
    // with the columns QueryMovements returns.
    const QVector<int> widths = m_ == Movement::Issue
                                    ? QVector<int>{1000, 800, 800, 1500, 1300, 600, 900, 900, 1000, 1100, 0}
                                    : QVector<int>{1000, 800, 800, 1800, 1500, 1000, 1000, 1000, 1000, 0};
    // The query captures copies, so it needs neither the window nor its boxes when it runs, and
    // later typing doesn't change it.
    const Movement m = m_;
    return {[m, q] { return QueryMovements(m, q); }, widths};
}

// The record page's lists must be filled first, as the query and print lists are copied from them
// once, here.
void PaperMovementWindow::firstActivation() {
    kind_->fillCategories();
    fillChoices();
    // The query page's lists take the record page's categories and phrases.
    const std::pair<QComboBox*, QComboBox*> copies[] = {
        {kind_->category(), queryCategory_},
        {kind_->category(), printCategory_},
        {qobject_cast<QComboBox*>(box(QStringLiteral("紙品名稱"))), queryName_},
        {qobject_cast<QComboBox*>(box(QStringLiteral("紙品名稱"))), printName_},
        {qobject_cast<QComboBox*>(box(QStringLiteral("紙品尺寸"))), querySize_},
        {qobject_cast<QComboBox*>(box(QStringLiteral("紙品尺寸"))), printSize_}};
    for (const auto& [from, to] : copies) {
        if (!from) continue;
        to->clear();
        for (int i = 0; i < from->count(); ++i)
            to->addItem(from->itemText(i));
        // Adding to an empty combo box selects its first item, which would act as a filter nobody
        // chose.
        to->setCurrentIndex(-1);
    }
    // A result of 9 ends the activation with every input locked, and no new record is started.
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    AddRecord();
}

void PaperMovementWindow::afterAddSaved() {
    ShowRecord(keyField()->text().trimmed());
}

void PaperMovementWindow::afterEditSaved() {
    // The saved record, under the code it has now, stays the current one.
    ShowRecord(ShownCode);
}

// Keeps one receipt window at a time. QPointer turns null when the window is destroyed, so the
// next call builds a new one; while it lives, hooks passed by later calls are ignored.
QWidget* createPaperReceiptWindow(PaperMovementHooks hooks) {
    static QPointer<PaperMovementWindow> instance;
    if (!instance) instance = new PaperMovementWindow(Movement::Receipt, std::move(hooks));
    return instance;
}

// Has its own static pointer, so an issue window can be open beside a receipt window.
QWidget* createPaperIssueWindow(PaperMovementHooks hooks) {
    static QPointer<PaperMovementWindow> instance;
    if (!instance) instance = new PaperMovementWindow(Movement::Issue, std::move(hooks));
    return instance;
}

} // namespace stock
