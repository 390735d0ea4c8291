/*
 * Builds the record, query and print pages and connects their controls' signals to the window's
 * methods. Controls are given object names, and later code finds many of them again through box(),
 * label() or findChild, so a name changed here must be changed wherever it is looked up. The query
 * and print pages join the stacked widget that already holds the record page, each registered
 * under the mode name that ShowMode is later called with. Lookup windows are driven through the
 * shared app::state().Lookup, so a handler sets its inputs just before opening one and reads the
 * result straight after.
 */
#include "billing/receipt_window.h"

// The receipt window's pages as built: the record page with its lookups, the
// query page's conditions, the print page's lists and ranges.

#include "billing/receipt_window_parts.h"
#include "core/state.h"
#include "lookups/code_sources.h"
#include "lookups/lookup_windows.h"
#include "ui/fields.h"
#include "ui/code_field.h"
#include "ui/list_grid.h"
#include "ui/sheet_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace billing {

using namespace receipt_window_parts;

namespace {

// With no focus policy a click leaves the focus in the box being typed in, so the click by itself
// does not make that box emit editingFinished. With autoDefault off, Enter typed in a box of a
// dialog does not press the button.
QPushButton* receiptButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

void ReceiptWindow::buildRecordPage() {
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    // Places a caption and its box. Each logical column takes three grid columns: caption at col *
    // 3, box at col * 3 + 1, and the third left free for a button. The width grows with the length
    // up to 12 characters: a length of 7 gives 7 * 120 + 240 = 1080 twips, and 20 gives the same
    // 1680 as 12.
    auto field = [&](const QString& name, int maxLength, int row, int col, const QString& caption) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        ui::setBoxLength(e, maxLength);
        e->setMinimumWidth(ui::twips(qMin(maxLength, 12) * 120 + 240));
        auto* l = new QLabel(caption, page);
        grid->addWidget(l, row, col * 3);
        grid->addWidget(e, row, col * 3 + 1);
        return e;
    };
    // The read-only counterpart of field: it uses the same three-column cells, so figures line up
    // with the boxes above and below them.
    auto valueLabel = [&](const QString& name, int row, int col, const QString& caption) {
        auto* v = new QLabel(page);
        v->setObjectName(name);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(new QLabel(caption, page), row, col * 3);
        grid->addWidget(v, row, col * 3 + 1);
        return v;
    };
    QLineEdit* number = field(QStringLiteral("txt銷帳單號"), 10, 0, 0, QStringLiteral("銷帳單號:"));
    ui::upperKeys(number);
    setKeyField(number, QStringLiteral("銷帳單號"));
    setRecordOrder(ReceiptRecordOrder());
    QLineEdit* customer = field(QStringLiteral("txt客戶代號"), 10, 0, 1, QStringLiteral("客戶名稱:"));
    ui::upperKeys(customer);
    auto* customerButton = receiptButton(page, QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"));
    // Grid column 5 is the free third cell of logical column 1 (1 * 3 + 2). The short name then
    // takes column 6, which stays open because row 0 has no field in logical column 2.
    grid->addWidget(customerButton, 0, 5);
    auto* shortName = new QLabel(page);
    shortName->setObjectName(QStringLiteral("lbl客戶簡稱"));
    grid->addWidget(shortName, 0, 6);
    // Enter looks the customer's code or short name up, else the list of customers with months
    // to receive (closed without a choice, the box keeps what was typed); a code left typed is
    // looked up when the box is left or the receipt saved, one no customer has refused.
    customer_ = new ui::CodeField(customer, nullptr, shortName,
                                  lookups::codeSource(QStringLiteral("客戶資料"), QStringLiteral("依客戶代號取得客戶資料錯誤"),
                                                      LookupReceiptCustomer, ReceiptCustomerLookup),
                                  this);
    customer_->setCaption(QStringLiteral("客戶名稱"));
    customer_->setMaxLength(10);
    customer_->setKeepTypedOnCancel(true);
    QLineEdit* date = field(QStringLiteral("txt日期"), 7, 0, 3, QStringLiteral("日期:"));
    QLineEdit* cheque = field(QStringLiteral("txt支票金額"), 10, 1, 0, QStringLiteral("支票金額:"));
    QLineEdit* chequeNo = field(QStringLiteral("txt支票號碼"), 14, 1, 1, QStringLiteral("支票號碼:"));
    ui::upperKeys(chequeNo);
    QLineEdit* due = field(QStringLiteral("txt到期日"), 7, 1, 3, QStringLiteral("到期日:"));
    field(QStringLiteral("txt入帳銀行"), 20, 2, 0, QStringLiteral("入帳銀行:"));
    auto* depositButton = receiptButton(page, QStringLiteral("scmd入帳銀行"), QStringLiteral("銀行視窗"));
    grid->addWidget(depositButton, 2, 2);
    QLineEdit* cash = field(QStringLiteral("txt現金"), 10, 2, 1, QStringLiteral("現金:"));
    valueLabel(QStringLiteral("lbl合計"), 2, 3, QStringLiteral("合計:"));
    QLineEdit* month = field(QStringLiteral("txt請款年月"), 5, 3, 0, QStringLiteral("請款年月:"));
    auto* fetch = receiptButton(page, QStringLiteral("scmd確定請款年月"), QStringLiteral("確定"));
    auto* batch = receiptButton(page, QStringLiteral("scmd整批銷帳"), QStringLiteral("整批銷帳"));
    // Both month buttons share one layout because the month box has a single free cell beside it,
    // grid column 2; column 3 already belongs to the next caption.
    auto* monthButtons = new QHBoxLayout;
    monthButtons->addWidget(fetch);
    monthButtons->addWidget(batch);
    grid->addLayout(monthButtons, 3, 2);
    field(QStringLiteral("txt票面銀行"), 20, 3, 1, QStringLiteral("票面銀行:"));
    auto* chequeBankButton = receiptButton(page, QStringLiteral("scmd票面銀行"), QStringLiteral("銀行視窗"));
    grid->addWidget(chequeBankButton, 3, 5);
    valueLabel(QStringLiteral("lbl收款未銷"), 3, 3, QStringLiteral("收款未銷:"));
    auto* remark = new QLineEdit(page);
    remark->setObjectName(QStringLiteral("txt備註"));
    ui::setBoxLength(remark, 250);
    grid->addWidget(new QLabel(QStringLiteral("備註:"), page), 4, 0);
    grid->addWidget(remark, 4, 1, 1, 7);
    for (QLineEdit* e : {cheque, cash}) {
        e->setAlignment(Qt::AlignRight);
        ui::filterKeys(e, 1);
    }
    for (QLineEdit* e : {date, due, month})
        ui::filterKeys(e, 1);

    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("fra明細"));
    grid_ = new ui::SheetGrid(100, 14, frame);
    auto* frameLayout = new QVBoxLayout(frame);
    auto* frameTop = new QHBoxLayout;
    auto* open = new QLabel(frame);
    open->setObjectName(QStringLiteral("lbl未收金額"));
    frameTop->addWidget(new QLabel(QStringLiteral("未收金額:"), frame));
    frameTop->addWidget(open);
    frameTop->addStretch();
    auto* deleteLine = receiptButton(frame, QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"));
    auto* helper = receiptButton(frame, QStringLiteral("scmd輔助"), QStringLiteral("輔助(F9)"));
    frameTop->addWidget(deleteLine);
    // The count is passed as a function because LineCount changes while the window is in use; a
    // number taken here would stay at its value from when the page was built.
    grid_->holdLineKey(deleteLine, [this] { return LineCount; }); // a line's key, though it deletes none
    frameTop->addWidget(helper);
    frameLayout->addLayout(frameTop);
    frameLayout->addWidget(grid_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(new QLabel(QStringLiteral("總未收款:"), page));
    auto* openAll = new QLabel(page);
    openAll->setObjectName(QStringLiteral("lbl總未收款"));
    openAll->setMinimumWidth(ui::twips(1500));
    openAll->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(openAll);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    // Needs grid_, so it has to come after the frame is built.
    configureGrid();

    // Leaving a date or the month pads a short entry.
    for (auto [e, n] : {std::pair{date, 7}, std::pair{due, 7}, std::pair{month, 5}})
        connect(e, &QLineEdit::editingFinished, this, [e, n] { ui::PadControlDate(e, n); });
    // textChanged fires for setText as well as for typing, so any change of the customer's code
    // empties the short name and the lines and puts the sheet back to 100 rows. Code that loads a
    // receipt must therefore set the customer first and fill the lines afterwards, or the lines
    // are lost.
    connect(customer, &QLineEdit::textChanged, this, [this] {
        label(QStringLiteral("lbl客戶簡稱"))->clear();
        LineCount = 0;
        ui::ClearSheet(grid_);
        grid_->setRowCount(100);
    });
    // Also fires when a receipt is loaded into the boxes, not just on typing, so RecalcTotals has
    // to cope with amounts that are only partly filled in.
    connect(cheque, &QLineEdit::textChanged, this, [this] { RecalcTotals(); });
    connect(cash, &QLineEdit::textChanged, this, [this] { RecalcTotals(); });
    connect(customerButton, &QPushButton::clicked, this, [this] {
        if (customer_->openLookup(QString())) box(QStringLiteral("txt支票金額"))->setFocus();
    });
    // The search text is cleared first because it is shared, and a text left by another lookup
    // would otherwise still be there. An empty found code leaves the box and the focus alone. The
    // box receives column 1 of the found row, not the code itself.
    connect(depositButton, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::銀行輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        box(QStringLiteral("txt入帳銀行"))->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
        box(QStringLiteral("txt現金"))->setFocus();
    });
    // This lookup also gets a customer: the code now in the customer box goes into
    // DetailLookupKey, which must be set before the window opens. Unlike the deposit bank, the box
    // receives the found code.
    connect(chequeBankButton, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        app::state().Lookup.DetailLookupKey = box(QStringLiteral("txt客戶代號"))->text().trimmed();
        lookups::showLookup(lookups::銀行輔助視窗_客戶(), this);
        if (lookups::foundCode().isEmpty()) return;
        box(QStringLiteral("txt票面銀行"))->setText(lookups::foundCode());
        box(QStringLiteral("txt備註"))->setFocus();
    });
    connect(fetch, &QPushButton::clicked, this, [this] { FetchOpenMonths(); });
    connect(batch, &QPushButton::clicked, this, [this] { BatchWriteOff(); });
    connect(helper, &QPushButton::clicked, this, [this] { grid_->setFocus(); });
}

// The record page must already sit directly in the stacked widget, since the stack is found
// through its parent. The condition frame starts hidden and shares the page with the list, so the
// rows stay in view while conditions are being chosen.
void ReceiptWindow::buildQueryPage() {
    auto* stack = qobject_cast<QStackedWidget*>(recordPage()->parentWidget());
    queryPage_ = new QWidget(stack);
    queryPage_->setObjectName(QStringLiteral("pic查詢明細表"));
    stack->addWidget(queryPage_);
    addMode(kReceiptQueryMode, QStringLiteral("search"), queryPage_);

    auto* buttons = new QHBoxLayout;
    auto* conditions = receiptButton(queryPage_, QStringLiteral("scmd查詢條件"), QStringLiteral("查詢條件"));
    auto* view = receiptButton(queryPage_, QStringLiteral("scmd看此資料"), QStringLiteral("看此資料"));
    auto* back = receiptButton(queryPage_, QStringLiteral("scmd回前畫面_查詢"), QStringLiteral("回前畫面"));
    for (QPushButton* b : {conditions, view, back})
        buttons->addWidget(b);
    buttons->addStretch();
    list_ = new ui::ListGrid(queryPage_);
    list_->applyGridColors();

    conditionFrame_ = new QGroupBox(QStringLiteral("選擇查詢條件"), queryPage_);
    conditionFrame_->setObjectName(QStringLiteral("pic查詢條件"));
    auto* frameLayout = new QGridLayout(conditionFrame_);
    // The order is a contract: the index becomes QueryConditionIndex, goes to QueryReceipts, and
    // selects the box length in SetQueryCondition. Index 3, for example, is the billing month,
    // with a box of 5 characters. A caption moved here needs the same move there.
    const char* captions[] = {"銷帳單號", "客戶代號", "客戶簡稱", "請款年月", "支票號碼"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[i]), conditionFrame_);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt查詢條件"), i));
        frameLayout->addWidget(o, 0, i);
        conditionOptions_ << o;
        // clicked is emitted for the user's clicks but not for setChecked, so SetQueryCondition
        // can set the buttons itself without calling this handler again. Choosing an option
        // prepares the boxes; the search waits for the confirm button.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            SetQueryCondition(i);
            QueryConditionIndex = i;
        });
    }
    // Box 0 takes the value searched for, box 1 is kept hidden by SetQueryCondition, and boxes 2
    // and 3 hold the start and end dates, hence their key filter. rememberedConditions_ must get
    // its four entries here, because StartQuery assigns to them by index.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(conditionFrame_);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i));
        auto* e = new QLineEdit(conditionFrame_);
        e->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), i));
        if (i >= 2) ui::filterKeys(e, 1);
        frameLayout->addWidget(l, 1 + i, 0);
        frameLayout->addWidget(e, 1 + i, 1, 1, 3);
        rememberedConditions_ << QString();
    }
    auto* ok = receiptButton(conditionFrame_, QStringLiteral("scmd確定"), QStringLiteral(" 確 定     "));
    auto* cancel = receiptButton(conditionFrame_, QStringLiteral("scmd取消"), QStringLiteral(" 取 消     "));
    frameLayout->addWidget(ok, 5, 3);
    frameLayout->addWidget(cancel, 5, 4);
    conditionFrame_->hide();

    auto* layout = new QVBoxLayout(queryPage_);
    layout->addLayout(buttons);
    layout->addWidget(conditionFrame_);
    layout->addWidget(list_, 1);

    // The buttons are captured by value because the handlers below keep copies of this function
    // long after the local variables are gone.
    auto setButtons = [conditions, view, back](bool on) {
        for (QPushButton* b : {conditions, view, back})
            b->setEnabled(on);
    };
    connect(conditions, &QPushButton::clicked, this, [this, setButtons] {
        setButtons(false);
        conditionFrame_->show();
    });
    // The buttons are enabled before StartQuery, which then turns the view button off again if no
    // row was found. In the other order an empty list would leave it enabled.
    connect(ok, &QPushButton::clicked, this, [this, setButtons] {
        conditionFrame_->hide();
        setButtons(true);
        StartQuery();
        list_->setFocus();
    });
    connect(cancel, &QPushButton::clicked, this, [this, setButtons] {
        conditionFrame_->hide();
        setButtons(true);
    });
    // A pick replaces the receipt on screen: typing not saved is asked about first.
    const auto pick = [this](const QString& key) {
        // The empty key is tested first, so with no row chosen the clerk is not asked about
        // unsaved typing for nothing.
        if (key.isEmpty() || !confirmLeaveRecord()) return;
        rememberListedPlace(list_, key); // where a receipt gone stood
        ShowReceipt(key);
    };
    connect(view, &QPushButton::clicked, this, [this, pick] { pick(list_->currentKey()); });
    connect(list_, &ui::ListGrid::recordRequested, this, pick);
    connect(back, &QPushButton::clicked, this, [this] { returnToPrevious(); });
}

// Builds the choice of list, the ranges and the output buttons. The range boxes get no values
// here; EnterPrintMode fills them each time the page is entered.
void ReceiptWindow::buildPrintPage() {
    auto* stack = qobject_cast<QStackedWidget*>(recordPage()->parentWidget());
    printPage_ = new QWidget(stack);
    printPage_->setObjectName(QStringLiteral("pic列印"));
    stack->addWidget(printPage_);
    addMode(kReceiptPrintMode, QStringLiteral("print"), printPage_);

    auto* layout = new QGridLayout(printPage_);
    auto* lists = new QGroupBox(QStringLiteral("選擇報表"), printPage_);
    auto* listsLayout = new QHBoxLayout(lists);
    const char* listCaptions[] = {"銷帳明細表", "折讓表"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(listCaptions[i]), lists);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        listsLayout->addWidget(o);
        listOptions_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseList(i); });
    }
    // setChecked does not emit clicked, so chooseList does not run here. It must not, as it writes
    // to range boxes that are created further down.
    listOptions_[0]->setChecked(true);
    auto* ranges = new QGroupBox(QStringLiteral("條件設定"), printPage_);
    auto* rangesLayout = new QGridLayout(ranges);
    for (int i = 0; i < 2; ++i) {
        // Radio buttons exclude one another within the same parent. These belong to their own
        // group box, so choosing a range leaves the chosen list alone.
        auto* o =
            new QRadioButton(i == 0 ? QStringLiteral("收款日期:") : QStringLiteral("銷帳單號:"), ranges);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt條件設定"), i));
        rangesLayout->addWidget(o, i, 0);
        rangeOptions_ << o;
    }
    rangeOptions_[0]->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(ranges);
        e->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), i));
        ui::setBoxLength(e, i < 2 ? 7 : 10);
        if (i < 2) {
            ui::filterKeys(e, 1);
            connect(e, &QLineEdit::editingFinished, this, [e] { ui::PadControlDate(e, 7); });
        } else {
            ui::upperKeys(e);
        }
        if (i < 4) {
            // Boxes 0 to 3 form two rows of from and to: box 3 goes to row 3 / 2 = 1, column 1 + 1
            // * 2 = 3, and the mark between the pair sits in column 2. Boxes 0 and 1 belong to
            // range option 0, boxes 2 and 3 to option 1, and box 4 is the customer.
            rangesLayout->addWidget(e, i / 2, 1 + (i % 2) * 2);
            if (i % 2 == 0) rangesLayout->addWidget(new QLabel(QStringLiteral("～"), ranges), i / 2, 2);
        } else {
            rangesLayout->addWidget(new QLabel(QStringLiteral("客戶名稱:"), ranges), 2, 0);
            rangesLayout->addWidget(e, 2, 1, 1, 3);
        }
    }
    auto* customer = receiptButton(ranges, QStringLiteral("scmd客戶"), QStringLiteral("客戶視窗"));
    rangesLayout->addWidget(customer, 2, 4);
    auto* print = receiptButton(printPage_, QStringLiteral("ssc列印"), QStringLiteral("列印"));
    auto* preview = receiptButton(printPage_, QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"));
    auto* back = receiptButton(printPage_, QStringLiteral("ssc回前畫面_列印"), QStringLiteral("回前畫面"));
    layout->addWidget(lists, 0, 0, 1, 3);
    layout->addWidget(ranges, 1, 0, 1, 3);
    layout->addWidget(print, 2, 0);
    layout->addWidget(preview, 2, 1);
    layout->addWidget(back, 2, 2);
    layout->setRowStretch(3, 1);

    // Puts column 1 of the found row into the box rather than the code; PrintReceiptList hands
    // that text on as customerText. A lookup closed without a choice keeps what was typed.
    connect(customer, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::客戶輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        QLineEdit* e = box(ui::arrayName(QStringLiteral("txt列印範圍"), 4));
        e->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
        e->setFocus();
    });
    connect(print, &QPushButton::clicked, this, [this] { PrintReceiptList(false); });
    connect(preview, &QPushButton::clicked, this, [this] { PrintReceiptList(true); });
    connect(back, &QPushButton::clicked, this, [this] { returnToPrevious(); });
}

} // namespace billing
