/*
 * Builds the receiving window's header and moves records between its grid and the store. A new
 * record goes from newRecordDefaults through sortChosen to FillOpenOrders, which lists the open
 * orders; a stored one is read by readDocument and drawn by showDocument. Both paths set LineCount
 * to the number of filled grid rows, counted from 1, and SaveRecord collects exactly those rows.
 * ShownCode keeps the number a record was loaded under, and SubFormKey2 in the shared application
 * state carries an order number to ViewOrder.
 */
#include "production/receiving_window.h"

#include "admin/window_registry.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "db/numbering.h"
#include "masters/price_store.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace production {

namespace {
// Mode is compared with these texts, so they must stay equal to what the window frame puts there.
const QString kReceivingAdd = QStringLiteral("新增"), kReceivingEdit = QStringLiteral("修改");
} // namespace

ReceivingWindow::ReceivingWindow(bool fromOrderWindow, QWidget* parent)
    : DocumentWindow(QStringLiteral("frm收紙收版作業"), QStringLiteral("收紙收版作業"), 100, rc::Count, parent),
      fromOrderWindow_(fromOrderWindow) {
    // The toolbar's print and F4 open the print page, which the sheet preparation needs.
    // The order search lists orders of its own, with no receiving shown as well.
    addButton(
        QStringLiteral("訂單查詢"), QStringLiteral("訂單查詢"), QStringLiteral("訂單查詢"),
        ui::KeyActs::NoRecord, [this] { AskOrderSearch(); }, QStringLiteral("reload"));
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ui::ask(QStringLiteral("確定離開收紙收版作業嗎？"), ui::appTitle(), this)) close();
    });
    setAction(QStringLiteral("save"), [this] { SaveRecord(); });
    setAction(QStringLiteral("add"), [this] {
        AddRecord();
        linesSheet()->setFocus();
    });
    // Clearing first also empties RemovedRows, so an edit does not start with deletions left from
    // what was shown before.
    setAction(QStringLiteral("edit"), [this] {
        clearReceiving();
        EditRecord();
    });

    auto* g = new QGridLayout(headerArea());
    g->setContentsMargins(0, 0, 0, 0);
    number_ = new QLineEdit(headerArea());
    number_->setObjectName(QStringLiteral("txt單號"));
    ui::setBoxLength(number_, 10);
    number_->setFixedWidth(ui::twips(1500));
    ui::upperKeys(number_);
    date_ = new QLineEdit(headerArea());
    date_->setObjectName(QStringLiteral("txt日期"));
    ui::setBoxLength(date_, 7);
    date_->setFixedWidth(ui::twips(1000));
    ui::filterKeys(date_, 1);
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    setKeyField(number_, QStringLiteral("單號"));
    setRecordOrder(ReceivingRecordOrder());
    setFirstField(linesSheet());
    setAddField(linesSheet());
    g->addWidget(new QLabel(QStringLiteral("單號:"), headerArea()), 0, 0);
    g->addWidget(number_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("日期:"), headerArea()), 1, 0);
    g->addWidget(date_, 1, 1);

    auto* sortPanel = new QFrame(headerArea());
    sortPanel->setObjectName(QStringLiteral("pic排序"));
    auto* sh = new QHBoxLayout(sortPanel);
    sh->setContentsMargins(4, 2, 4, 2);
    sh->addWidget(new QLabel(QStringLiteral("排序:"), sortPanel));
    leftButton_ = new QPushButton(QStringLiteral("<"), sortPanel);
    leftButton_->setObjectName(QStringLiteral("cmd左"));
    leftButton_->setToolTip(QStringLiteral("關閉"));
    rightButton_ = new QPushButton(QStringLiteral(">"), sortPanel);
    rightButton_->setObjectName(QStringLiteral("cmd右"));
    rightButton_->setToolTip(QStringLiteral("展開"));
    for (QPushButton* b : {leftButton_, rightButton_}) {
        b->setFixedWidth(ui::twips(300));
        b->setFocusPolicy(Qt::NoFocus);
    }
    sh->addWidget(leftButton_);
    const QString captions[] = {QStringLiteral("未到紙"), QStringLiteral("未到版"), QStringLiteral("兩者未到"),
                                QStringLiteral("客戶"),   QStringLiteral("單號"),   QStringLiteral("紙品"),
                                QStringLiteral("尺寸")};
    // The index is cast straight to ReceivingSort, so the captions must keep the enum's order:
    // button 5, 紙品, is ReceivingSort::Paper. The clicked signal fires for the user's clicks, also
    // on the button already chosen, but not for setChecked in code.
    for (int i = 0; i < 7; ++i) {
        sort_[i] = new QRadioButton(captions[i], sortPanel);
        sort_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), i));
        sort_[i]->setFocusPolicy(Qt::NoFocus);
        keepChoice(sort_[i]); // the lines' order, chosen for every sheet shown
        sh->addWidget(sort_[i]);
        connect(sort_[i], &QRadioButton::clicked, this, [this, i] { sortChosen(i); });
    }
    sh->addWidget(rightButton_);
    connect(leftButton_, &QPushButton::clicked, this, [this] { showSortPage(false); });
    connect(rightButton_, &QPushButton::clicked, this, [this] { showSortPage(true); });
    listButton_ = new QPushButton(QStringLiteral("確定"), sortPanel);
    listButton_->setObjectName(QStringLiteral("scmd顯示資料"));
    listButton_->setFocusPolicy(Qt::NoFocus);
    connect(listButton_, &QPushButton::clicked, this, [this] { FillOpenOrders(); });
    sh->addWidget(listButton_);
    g->addWidget(sortPanel, 0, 2, 2, 1);

    auto* panel = new QFrame(headerArea());
    panel->setObjectName(QStringLiteral("pic產品視窗"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pg = new QHBoxLayout(panel);
    pg->setContentsMargins(4, 2, 4, 2);
    auto valueLabel = [panel, pg](const QString& caption, const QString& name, int width) {
        auto* l = new QLabel(panel);
        l->setObjectName(name);
        l->setMinimumWidth(ui::twips(width));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        pg->addWidget(new QLabel(caption, panel));
        pg->addWidget(l);
        return l;
    };
    front_ = valueLabel(QStringLiteral("正:"), QStringLiteral("lbl正色"), 400);
    back_ = valueLabel(QStringLiteral("反:"), QStringLiteral("lbl反色"), 400);
    size_ = valueLabel(QStringLiteral("印刷尺寸:"), QStringLiteral("lbl印刷尺寸"), 1200);
    g->addWidget(panel, 0, 3, 2, 1);

    viewOrder_ = new QPushButton(QStringLiteral("看此記錄"), headerArea());
    viewOrder_->setObjectName(QStringLiteral("scmd看此記錄"));
    viewOrder_->setFocusPolicy(Qt::NoFocus);
    viewOrder_->setEnabled(!fromOrderWindow_);
    connect(viewOrder_, &QPushButton::clicked, this, [this] { ViewOrder(); });
    arrivedList_ = new QPushButton(QStringLiteral("到紙明細表"), headerArea());
    arrivedList_->setObjectName(QStringLiteral("scmd到紙明細表"));
    arrivedList_->setFocusPolicy(Qt::NoFocus);
    connect(arrivedList_, &QPushButton::clicked, this, [this] { OpenArrivedList(); });
    g->addWidget(viewOrder_, 0, 4);
    g->addWidget(arrivedList_, 1, 4);
    g->setColumnStretch(5, 1);

    setUpSheet();
    buildPages();
    // Has to come before the hide below, because showSortPage(false) makes buttons 0 to 4 visible,
    // number 2 among them.
    showSortPage(false);
    sort_[2]->hide(); // chosen by every new record, shown again by "<"
    resize(ui::twips(19800), ui::twips(9600));
    ui::CenterForm(this);
}

// Turns the checked button's index into the enum value; with no button checked the result is None,
// and the store keeps the database's order.
ReceivingSort ReceivingWindow::chosenSort() const {
    for (int i = 0; i < 7; ++i)
        if (sort_[i]->isChecked()) return ReceivingSort(i);
    return ReceivingSort::None;
}

void ReceivingWindow::showSortPage(bool second) {
    for (int i = 0; i < 7; ++i)
        sort_[i]->setVisible(second ? i >= 5 : i < 5);
    leftButton_->setEnabled(second);
    rightButton_->setEnabled(!second);
}

// A failed phrase read only shows its message inside LoadPhrases, so the new record still opens.
void ReceivingWindow::firstActivation() {
    LoadPhrases();
    AddRecord();
    linesSheet()->setFocus();
}

void ReceivingWindow::LoadPhrases() {
    try {
        // Rows are gathered in a local list and assigned at the end, so a read that fails halfway
        // leaves the previous PhraseRows whole.
        ui::SheetRows rows;
        for (const QStringList& r : masters::readPhraseRows())
            rows << QVariantList(r.begin(), r.end());
        PhraseRows = rows;
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
    }
}

// RemovedRows goes together with the lines: SaveRecord passes it to the store, and entries left
// over would retire free lines on behalf of another record.
void ReceivingWindow::clearReceiving() {
    LineCount = 0;
    RemovedRows.clear();
    ui::ClearSheet(linesSheet());
    for (QLabel* l : {front_, back_, size_})
        l->clear();
    linesChanged();
}

void ReceivingWindow::newRecordDefaults() {
    clearReceiving();
    DocumentWindow::newRecordDefaults();
    linesSheet()->setRowCount(100);
    ui::UnlockFieldWhite(number_);
    ui::MarkFieldYellow(number_);
    number_->clear();
    ShownCode.clear();
    listButton_->setEnabled(true);
    date_->setText(core::TodayRoc());
    // "兩者未到" lists the open orders at once.
    sort_[2]->setChecked(true);
    // setChecked does not emit clicked, so the list has to be filled by this direct call. It
    // reaches FillOpenOrders only if Mode is already 新增 at this point.
    sortChosen(2);
}

// The argument is unused; both branches read the choice again through chosenSort. While adding,
// the grid is cleared and refilled, so marks typed but not saved are lost. In other modes nothing
// is read now, and the choice applies at the next load.
void ReceivingWindow::sortChosen(int) {
    if (Mode == kReceivingAdd)
        FillOpenOrders();
    else if (Mode == kReceivingEdit)
        LoadRecord(ShownCode); // one another station deleted meanwhile is gone: the page shows none
}

void ReceivingWindow::FillOpenOrders() {
    ui::SheetGrid* sheet = linesSheet();
    // Emptied before the query, so a failure leaves an empty grid with LineCount 0 and a later
    // save cannot pick up the old lines.
    LineCount = 0;
    ui::ClearSheet(sheet);
    QVector<ReceivingRow> rows;
    try {
        ui::BusyCursor busy;
        // The namespace is needed: inside the class the plain name finds this member function,
        // which hides the store's.
        rows = production::FillOpenOrders(chosenSort());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("顯示資料錯誤"), this);
        linesChanged();
        return;
    }
    if (rows.isEmpty()) {
        ui::inform(QStringLiteral("資料庫中沒有符合條件的資料！"), QStringLiteral("訊息"), this);
    } else {
        // Data sits in rows 1 to LineCount, which is why one more is asked for: 12 open orders set
        // a row count of 13.
        LineCount = int(rows.size());
        sheet->setRowCount(LineCount + 1);
        ui::WriteRowsToSheet(sheet, rows);
        ui::ExtendRowCount(LineCount, sheet);
    }
    statusPanel(1)->setText(QStringLiteral("資料筆數"));
    statusPanel(2)->setText(QString::number(LineCount));
    linesChanged();
    sheet->setFocus();
}

std::optional<Receiving> ReceivingWindow::readDocument(const QString& key) {
    clearReceiving();
    // The button would replace a stored record's lines with open orders, so it stays off until
    // newRecordDefaults turns it on again.
    listButton_->setEnabled(false);
    return LoadReceiving(key, chosenSort());
}

void ReceivingWindow::showDocument(const Receiving& r) {
    number_->setText(r.單號);
    date_->setText(r.日期);
    ui::SheetGrid* sheet = linesSheet();
    LineCount = int(r.rows.size());
    sheet->setRowCount(LineCount + 1);
    if (LineCount > 0) ui::WriteRowsToSheet(sheet, r.rows);
    ShownCode = r.單號;
    statusPanel(1)->setText(QStringLiteral("此單筆數"));
    statusPanel(2)->setText(QString::number(LineCount));
    const QString first = sheet->TextRC(1, rc::訂單單號).trimmed();
    // Hands over the first line's order number, so ViewOrder has a target before the user picks a
    // line. A sheet whose first line is a free line hands over an empty text, and ViewOrder then
    // asks for a choice.
    app::state().SubFormKeys.SubFormKey2 = first;
    ShowOrderInfo(first);
}

// Column c lands at index c - 1, so 訂單單號, column 1, is r[0]. Trimming makes a cell of spaces count
// as empty in the store's checks.
ReceivingRow ReceivingWindow::gridRow(int row) const {
    ReceivingRow r;
    for (int c = 1; c <= rc::Count; ++c)
        r << linesSheet()->TextRC(row, c).trimmed();
    return r;
}

void ReceivingWindow::SaveRecord() {
    // editingFinished comes only with Enter or loss of focus, so a save started while the cursor
    // is still in the date box would otherwise test an unpadded date.
    ui::PadControlDate(date_, 7);
    const bool editing = Mode == kReceivingEdit;
    // Only an edit needs a number here; a new record may leave it blank, and the store then draws
    // one from today's date.
    if (editing && number_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「單號」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        number_->setFocus();
        return;
    }
    if (core::CheckRocDate(date_->text()) != 0) {
        ui::warn(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
        date_->setFocus();
        ui::SelectAllText(date_);
        return;
    }
    ReceivingSave save;
    for (int r = 1; r <= LineCount; ++r)
        save.rows << gridRow(r);
    // A new record needs at least one line the store would keep. An edit skips this test and asks
    // for confirmation instead.
    if (!editing) {
        bool any = false;
        for (const ReceivingRow& row : std::as_const(save.rows))
            any = any || IsQualifyingLine(row);
        if (!any) {
            ui::warn(QStringLiteral("至少要有一筆到紙到版資料才可儲存!"), QStringLiteral("警告"), this);
            return;
        }
    } else if (!ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) {
        return;
    }
    save.adding = !editing;
    save.loadedNumber = ShownCode;
    save.number = number_->text();
    save.date = date_->text();
    save.removed = RemovedRows;
    const std::optional<Receiving>& loaded = loadedDocument();
    // This points into the loaded document and copies nothing, so that document must stay in place
    // until SaveReceiving has returned.
    if (editing && loaded) save.asLoaded = &*loaded;
    save.today = core::TodayRoc();
    save.decimalFormat = app::state().SystemSettings.DecimalFormat;
    QString number;
    // After a failed store this returns without the success message or the reload, so this method
    // leaves the typed lines alone for another try.
    if (!storeWithMessages([&] { number = SaveReceiving(save); }, editing)) return;
    ui::inform(editing ? QStringLiteral("資料更新完畢!") : QStringLiteral("資料儲存完畢!"),
               editing ? QStringLiteral("資料更新") : QStringLiteral("資料儲存"), this);
    // Uses the number the store returned, since the box is blank when the number was drawn.
    ShowRecord(number);
}

void ReceivingWindow::removeRecord(const QString& number) {
    // Deletion comes first: if it throws, the lines stay on screen.
    DeleteReceiving(number);
    clearReceiving();
}

void ReceivingWindow::ShowOrderInfo(const QString& orderNo) {
    // Cleared before any early return, so a blank, unknown or unreadable order never shows the
    // previous order's colours and size.
    for (QLabel* l : {front_, back_, size_})
        l->clear();
    if (orderNo.trimmed().isEmpty()) return;
    ReceivingOrderInfo info;
    try {
        info = ReadReceivingOrderInfo(orderNo);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依訂單單號取得訂單資料錯誤"), this);
        return;
    }
    if (!info.found) return;
    front_->setText(info.正色);
    back_->setText(info.反色);
    size_->setText(info.印刷尺寸);
}

void ReceivingWindow::ViewOrder() {
    // The order window opens at the chosen line's order.
    const auto handOver = [this] {
        const QString orderNo = app::state().SubFormKeys.SubFormKey2.trimmed();
        if (orderNo.isEmpty()) {
            ui::warn(QStringLiteral("請選擇欲看紀錄之資料列!"), QStringLiteral("訊息"), this);
            return false;
        }
        bool exists = false;
        try {
            exists = OrderExists(orderNo);
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("取得訂單單號錯誤"), this);
        }
        if (!exists) {
            ui::warn(QStringLiteral("找不到訂單單號： ") + orderNo, QStringLiteral("錯誤"), this);
            return false;
        }
        app::state().Lookup.PickedCode = orderNo;
        app::state().OpenAtRecord.ViewRecordRequested = true;
        return true;
    };
    // handOver sets the request flag before the outcome is known. Any result other than Opened
    // takes it back, so that it does not linger and affect a later opening of the order window.
    if (admin::openWindow(QStringLiteral("frm訂單作業系統"), this, {}, handOver) != admin::Opened::Opened)
        app::state().OpenAtRecord.ViewRecordRequested = false;
}

QWidget* createReceivingWindow(bool fromOrderWindow) {
    return new ReceivingWindow(fromOrderWindow);
}

} // namespace production
