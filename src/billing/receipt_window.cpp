#include "billing/receipt_window.h"

#include "admin/company_store.h"
#include "billing/receipt_allowance_dialog.h"
#include "billing/receipt_reports.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/stations.h"
#include "core/text.h"
#include "lookups/lookup_windows.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/list_grid.h"
#include "ui/sheet_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace billing {

namespace {

enum ReceiptColumn {
    rcMonth = 1,
    rcBilled,
    rcReceived,
    rcOpen,
    rcApplied,
    rcAllowance,
    rcReason,
    rcStored,
    rcStoredApplied,
    rcStoredAllowance,
    rcSeq,
    rcNumber,
    rcMark,
    rcTemporaryKey,
};

const QString kReceiptAddMode = QStringLiteral("新增");
const QString kReceiptEditMode = QStringLiteral("修改");
const QString kReceiptQueryMode = QStringLiteral("查詢");
const QString kReceiptPrintMode = QStringLiteral("列印");

// A plain number as the amount labels show it: no grouping, its own decimals.
QString receiptPlainNumber(double v) {
    return core::AmountText(core::RoundHalfAway(v, 2));
}

QPushButton* receiptButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

lookups::LookupDef ReceiptCustomerLookup() {
    lookups::LookupDef d = lookups::客戶輔助視窗_帳款();
    d.fill = [](const QString& text, int) { return CustomersWithOpenReceivable(text); };
    return d;
}

ReceiptWindow::ReceiptWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm收款銷帳作業"), QStringLiteral("收款銷帳作業"), parent) {
    buildRecordPage();
    buildQueryPage();
    buildPrintPage();

    setAction(QStringLiteral("add"), [this] { AddReceipt(); });
    setAction(QStringLiteral("edit"), [this] { EditReceipt(); });
    setAction(QStringLiteral("del"), [this] { DeleteReceipt(ShownReceiptNumber); });
    setAction(QStringLiteral("search"), [this] { EnterQueryMode(); });
    setAction(QStringLiteral("print"), [this] { EnterPrintMode(); });
    setAction(QStringLiteral("save"), [this] { SaveReceipt(); });
    setAction(QStringLiteral("reload"), [this] {
        if (ui::message(
                {QStringLiteral("確定要還原此筆資料?"), QStringLiteral("還原詢問"), ui::Icon::Question, true},
                this))
            LoadReceiptInto(ShownReceiptNumber);
    });
    setAction(QStringLiteral("first"), [this] { move(QStringLiteral("第一筆")); });
    setAction(QStringLiteral("previous"), [this] { move(QStringLiteral("上一筆")); });
    setAction(QStringLiteral("next"), [this] { move(QStringLiteral("下一筆")); });
    setAction(QStringLiteral("last"), [this] { move(QStringLiteral("最末筆")); });
    // F1, F2 and F4 act whatever the toolbar shows; they run the same actions.
    resize(ui::twips(13200), ui::twips(8400));

    // Details a new receipt left under a temporary key a day ago belong to nobody.
    try {
        PurgeStaleAllowanceRows(db::now());
    } catch (const db::Error&) {
    }
}

QLineEdit* ReceiptWindow::box(const QString& name) const {
    return findChild<QLineEdit*>(name);
}
QLabel* ReceiptWindow::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

void ReceiptWindow::buildRecordPage() {
    QWidget* page = recordPage();
    auto* grid = new QGridLayout;
    auto field = [&](const QString& name, int maxLength, int row, int col, const QString& caption) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setMinimumWidth(ui::twips(qMin(maxLength, 12) * 120 + 240));
        auto* l = new QLabel(caption, page);
        grid->addWidget(l, row, col * 3);
        grid->addWidget(e, row, col * 3 + 1);
        return e;
    };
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
    QLineEdit* customer = field(QStringLiteral("txt客戶代號"), 10, 0, 1, QStringLiteral("客戶名稱:"));
    ui::upperKeys(customer);
    auto* customerButton = receiptButton(page, QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"));
    grid->addWidget(customerButton, 0, 5);
    auto* shortName = new QLabel(page);
    shortName->setObjectName(QStringLiteral("lbl客戶簡稱"));
    grid->addWidget(shortName, 0, 6);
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
    remark->setMaxLength(250);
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
    configureGrid();

    // Leaving a date or the month pads a short entry.
    for (auto [e, n] : {std::pair{date, 7}, std::pair{due, 7}, std::pair{month, 5}})
        connect(e, &QLineEdit::editingFinished, this, [e, n] { ui::PadControlDate(e, n); });
    connect(customer, &QLineEdit::textChanged, this, [this] {
        label(QStringLiteral("lbl客戶簡稱"))->clear();
        LineCount = 0;
        ui::ClearSheet(grid_);
        grid_->setRowCount(100);
    });
    connect(cheque, &QLineEdit::textChanged, this, [this] { RecalcTotals(); });
    connect(cash, &QLineEdit::textChanged, this, [this] { RecalcTotals(); });
    connect(customerButton, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(ReceiptCustomerLookup(), this);
        if (lookups::foundCode().isEmpty()) return;
        box(QStringLiteral("txt客戶代號"))->setText(lookups::foundCode());
        label(QStringLiteral("lbl客戶簡稱"))->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
        box(QStringLiteral("txt支票金額"))->setFocus();
    });
    connect(depositButton, &QPushButton::clicked, this, [this] {
        app::state().Lookup.LookupSearchText.clear();
        lookups::showLookup(lookups::銀行輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        box(QStringLiteral("txt入帳銀行"))->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
        box(QStringLiteral("txt現金"))->setFocus();
    });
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

void ReceiptWindow::configureGrid() {
    struct Col {
        const char* heading;
        int width; // characters; 0 hides
    };
    const Col cols[] = {{"年月", 10},      {"應收金額", 11},  {"已收金額", 11}, {"未收金額", 11},
                        {"本次沖帳", 11},  {"折讓金額", 11},  {"折讓理由", 16}, {"原資料", 0},
                        {"原本次沖帳", 0}, {"原折讓金額", 0}, {"序", 0},        {"銷帳單號", 0},
                        {"折讓表", 6},     {"暫存單號", 0}};
    for (int c = 1; c <= 14; ++c) {
        grid_->setColText(c, QString::fromUtf8(cols[c - 1].heading));
        if (cols[c - 1].width == 0)
            grid_->setColHidden(c, true);
        else
            grid_->setColWidthChars(c, cols[c - 1].width);
    }
    for (int c : {rcBilled, rcReceived, rcOpen, rcApplied})
        grid_->setColNumberFormat(c, 0);
    grid_->setColNumberFormat(rcAllowance, 2);
    // 本次沖帳 and 折讓金額 take whole numbers and a sign only, typed or pasted.
    for (int c : {rcApplied, rcAllowance})
        grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 3); });
    ui::SetSheetRowHeight(400, grid_);
    ui::ClearSheet(grid_);

    const auto editable = [](int col) { return col == rcApplied || col == rcAllowance || col == rcReason; };
    connect(grid_, &ui::SheetGrid::startEdit, this, [this, editable](int row, int col, bool* cancel) {
        if (!ui::IsPreviousRowFilled(grid_)) {
            *cancel = true;
            ui::message({QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning},
                        this);
            return;
        }
        *cancel = row > LineCount || !editable(col);
    });
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        const int col = grid_->Col();
        const bool typed = key >= 0x20 && key < 0x7f;
        if (const auto& rule = grid_->ColCharRule(col); typed && rule && rule(key) == 0) *handled = true;
        if (key == Qt::Key_F2 ||
            (key == Qt::Key_Delete && col != rcApplied && col != rcAllowance && col != rcReason))
            *handled = true;
    });
    connect(grid_, &ui::SheetGrid::endEdit, this, [this](int row, int col, QString* text, bool*) {
        if (col == rcApplied || col == rcAllowance) {
            if (ui::big5Width(*text) > 10) {
                *text = core::AmountText(core::LeadingNumber(core::CutToByteLength(*text, 10)));
                ui::message(
                    {QStringLiteral("最多只可輸入10個字元!"), QStringLiteral("訊息"), ui::Icon::Warning},
                    this);
            } else {
                const double v = core::LeadingNumber(*text);
                *text = core::AmountText(col == rcApplied ? core::RoundHalfAway(v, 0)
                                                          : core::RoundHalfAway(v, 2));
                const double applied =
                    col == rcApplied ? core::LeadingNumber(*text) : grid_->NumberRC(row, rcApplied);
                const double allowance =
                    col == rcAllowance ? core::LeadingNumber(*text) : grid_->NumberRC(row, rcAllowance);
                if (core::RoundHalfAway(applied + allowance - grid_->NumberRC(row, rcOpen), 2) > 0)
                    ui::error(QStringLiteral("「本次沖帳」+「折讓金額」不可大於「未收金額」!"),
                              QStringLiteral("錯誤"), this);
            }
        } else if (col == rcReason && ui::big5Width(*text) > 50) {
            *text = core::CutToByteLength(*text, 50);
            ui::message({QStringLiteral("最多只可輸入50個字元!"), QStringLiteral("訊息"), ui::Icon::Warning},
                        this);
        }
        ui::EnableIfRowInRange(LineCount, grid_, findChild<QPushButton*>(QStringLiteral("scmd刪除")));
    });
    connect(grid_, &QTableWidget::cellChanged, this, [this] {
        if (!settingLines_) RecalculateWriteOffTotals();
    });
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this](int row, int) { showLineRemainder(row); });
    connect(grid_, &ui::SheetGrid::clicked, this, [this](int row, int col) {
        if (col == rcMark) OpenAllowanceDetails(row);
    });
}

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
    const char* captions[] = {"銷帳單號", "客戶代號", "客戶簡稱", "請款年月", "支票號碼"};
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(captions[i]), conditionFrame_);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt查詢條件"), i));
        frameLayout->addWidget(o, 0, i);
        conditionOptions_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] {
            SetQueryCondition(i);
            QueryConditionIndex = i;
        });
    }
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

    auto setButtons = [conditions, view, back](bool on) {
        for (QPushButton* b : {conditions, view, back})
            b->setEnabled(on);
    };
    connect(conditions, &QPushButton::clicked, this, [this, setButtons] {
        setButtons(false);
        conditionFrame_->show();
    });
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
    connect(view, &QPushButton::clicked, this, [this] { ShowReceipt(list_->currentKey()); });
    connect(list_, &ui::ListGrid::recordRequested, this, [this](const QString& key) { ShowReceipt(key); });
    connect(back, &QPushButton::clicked, this, [this] { returnToPrevious(); });
}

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
    listOptions_[0]->setChecked(true);
    auto* ranges = new QGroupBox(QStringLiteral("條件設定"), printPage_);
    auto* rangesLayout = new QGridLayout(ranges);
    for (int i = 0; i < 2; ++i) {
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
        e->setMaxLength(i < 2 ? 7 : 10);
        if (i < 2) {
            ui::filterKeys(e, 1);
            connect(e, &QLineEdit::editingFinished, this, [e] { ui::PadControlDate(e, 7); });
        } else {
            ui::upperKeys(e);
        }
        if (i < 4) {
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

void ReceiptWindow::firstActivation() {
    EditReceipt();
}

bool ReceiptWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter in the remark goes on into the first cell of the lines.
        if (enter && o == box(QStringLiteral("txt備註"))) {
            grid_->setFocus();
            grid_->SetActiveCell(1, 1);
            return true;
        }
        // Enter in the customer code finds the customer by code or short name first.
        if (enter && o == box(QStringLiteral("txt客戶代號"))) lookupCustomerEntered();
    }
    return ui::RecordWindow::eventFilter(o, e);
}

void ReceiptWindow::AddReceipt() {
    Mode = kReceiptAddMode;
    ResetQueryConditions = true;
    LineCount = 0;
    ShowMode(kReceiptAddMode);
    setRecordButtons(false);
    ui::InitFormControls(this);
    ui::UnlockInputs(this);
    ui::UnlockFieldWhite(keyField());
    label(QStringLiteral("lbl合計"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl收款未銷"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl未收金額"))->clear();
    label(QStringLiteral("lbl總未收款"))->clear();
    ui::ClearSheet(grid_);
    ui::UnlockFieldWhite(box(QStringLiteral("txt客戶代號")));
    ui::UnlockFieldWhite(box(QStringLiteral("txt請款年月")));
    for (const char* b : {"scmd客戶代號", "scmd確定請款年月"})
        findChild<QPushButton*>(QString::fromUtf8(b))->setEnabled(true);
    ShownReceiptNumber.clear();
    try {
        proposedNumber_ = ProposeReceiptNumber(core::TodayRoc());
    } catch (const db::Error& e) {
        proposedNumber_.clear();
        ui::error(e.text(), QStringLiteral("取得銷帳單號流水號錯誤"), this);
    }
    keyField()->setText(proposedNumber_);
    box(QStringLiteral("txt日期"))->setText(core::TodayRoc());
    button(QStringLiteral("save"))->setEnabled(true);
    setEnabled(true);
    keyField()->setFocus();
    keyField()->selectAll();
    markRecordClean();
}

void ReceiptWindow::EditReceipt() {
    Mode = kReceiptEditMode;
    ResetQueryConditions = true;
    ShowMode(kReceiptEditMode);
    setRecordButtons(false);
    ui::InitFormControls(this);
    LineCount = 0;
    ui::ClearSheet(grid_);
    ui::UnlockInputs(this);
    QString newest;
    try {
        newest = NewestReceiptNumber();
    } catch (const db::Error& e) {
        ui::LockAllInputs(this);
        ui::error(e.text(), QStringLiteral("取得所有銷帳單號錯誤"), this);
        return;
    }
    if (newest.isEmpty()) {
        // Rebuilding the ledger is the maintenance's work; an empty receipt table says nothing about it.
        ui::LockAllInputs(this);
        ui::inform(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"), this);
        return;
    }
    ShownReceiptNumber = newest;
    setRecordButtons(true);
    if (LoadReceiptInto(ShownReceiptNumber) == 9) {
        ui::LockAllInputs(this);
        ui::error(QStringLiteral("依銷帳單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
    }
}

void ReceiptWindow::setLines(const QVector<ReceiptLine>& lines) {
    settingLines_ = true;
    ui::ClearSheet(grid_);
    ui::SheetRows rows;
    for (const ReceiptLine& l : lines)
        rows << QVariantList{l.month,
                             core::AmountText(l.billed),
                             core::AmountText(l.received),
                             core::AmountText(l.open),
                             l.stored || l.applied != 0 ? core::AmountText(l.applied) : QString(),
                             l.stored || l.allowance != 0 ? core::AmountText(l.allowance) : QString(),
                             l.reason,
                             l.stored ? QStringLiteral("Y") : QString(),
                             l.stored ? core::AmountText(l.storedApplied) : QString(),
                             l.stored ? core::AmountText(l.storedAllowance) : QString(),
                             l.stored ? QString::number(l.seq) : QString(),
                             l.receiptNumber,
                             l.allowanceMark,
                             l.temporaryKey};
    ui::WriteRowsToSheet(grid_, rows);
    LineCount = int(lines.size());
    grid_->setRowCount(qMax(1, LineCount));
    ui::SetSheetRowHeight(400, grid_);
    settingLines_ = false;
}

QVector<ReceiptLine> ReceiptWindow::linesOnScreen() const {
    QVector<ReceiptLine> out;
    for (int r = 1; r <= LineCount; ++r) {
        ReceiptLine l;
        l.month = grid_->TextRC(r, rcMonth).trimmed();
        l.billed = grid_->NumberRC(r, rcBilled);
        l.received = grid_->NumberRC(r, rcReceived);
        l.open = grid_->NumberRC(r, rcOpen);
        l.applied = grid_->NumberRC(r, rcApplied);
        l.allowance = grid_->NumberRC(r, rcAllowance);
        l.reason = grid_->TextRC(r, rcReason).trimmed();
        l.stored = grid_->TextRC(r, rcStored).trimmed() == QLatin1String("Y");
        l.storedApplied = grid_->NumberRC(r, rcStoredApplied);
        l.storedAllowance = grid_->NumberRC(r, rcStoredAllowance);
        l.seq = r;
        l.receiptNumber = grid_->TextRC(r, rcNumber).trimmed();
        l.allowanceMark = grid_->TextRC(r, rcMark).trimmed();
        l.temporaryKey = grid_->TextRC(r, rcTemporaryKey).trimmed();
        out << l;
    }
    return out;
}

int ReceiptWindow::LoadReceiptInto(const QString& shown) {
    const QString number = shown.trimmed(); // the caller may pass ShownReceiptNumber, emptied below
    ui::BusyCursor busy;
    LineCount = 0;
    ui::ClearSheet(grid_);
    ui::InitFormControls(this);
    for (const char* f : {"txt銷帳單號", "txt客戶代號", "txt請款年月"})
        ui::LockFieldYellow(box(QString::fromUtf8(f)));
    for (const char* b : {"scmd客戶代號", "scmd確定請款年月"})
        findChild<QPushButton*>(QString::fromUtf8(b))->setEnabled(false);
    CodeUnlocked = false;
    ShownReceiptNumber.clear();
    for (const char* l : {"lbl客戶簡稱", "lbl未收金額", "lbl總未收款"})
        label(QString::fromUtf8(l))->clear();
    label(QStringLiteral("lbl合計"))->setText(QStringLiteral("0"));
    label(QStringLiteral("lbl收款未銷"))->setText(QStringLiteral("0"));
    std::optional<Receipt> r;
    loaded_.reset();
    try {
        r = LoadReceipt(number);
    } catch (const db::Error&) {
        return 9;
    }
    if (!r) return 9;
    loaded_ = r;
    box(QStringLiteral("txt銷帳單號"))->setText(r->number);
    box(QStringLiteral("txt日期"))->setText(r->date);
    box(QStringLiteral("txt客戶代號"))->setText(r->customer);
    box(QStringLiteral("txt支票金額"))->setText(core::AmountText(r->cheque));
    box(QStringLiteral("txt支票號碼"))->setText(r->chequeNumber);
    box(QStringLiteral("txt到期日"))->setText(r->dueDate);
    box(QStringLiteral("txt入帳銀行"))->setText(r->depositBank);
    box(QStringLiteral("txt現金"))->setText(core::AmountText(r->cash));
    label(QStringLiteral("lbl合計"))->setText(receiptPlainNumber(r->total()));
    box(QStringLiteral("txt請款年月"))->setText(r->monthFilter);
    box(QStringLiteral("txt票面銀行"))->setText(r->chequeBank);
    box(QStringLiteral("txt備註"))->setText(r->remark);
    label(QStringLiteral("lbl收款未銷"))->setText(receiptPlainNumber(r->unapplied));
    label(QStringLiteral("lbl總未收款"))->setText(receiptPlainNumber(r->totalOpen));
    label(QStringLiteral("lbl客戶簡稱"))->setText(r->customerName);
    setLines(r->lines);
    ShownReceiptNumber = r->number;
    if (LineCount > 0) showLineRemainder(1);
    setEnabled(true);
    box(QStringLiteral("txt日期"))->setFocus();
    markRecordClean();
    return 0;
}

void ReceiptWindow::ShowReceipt(const QString& number) {
    if (number.trimmed().isEmpty()) return;
    Mode = kReceiptEditMode;
    ShownReceiptNumber = number.trimmed();
    ShowMode(kReceiptEditMode);
    setRecordButtons(true);
    ui::UnlockInputs(this);
    if (LoadReceiptInto(ShownReceiptNumber) == 9) {
        ui::LockAllInputs(this);
        ui::error(QStringLiteral("依銷帳單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
    }
}

void ReceiptWindow::move(const QString& direction) {
    ui::UnlockInputs(this);
    QStringList numbers;
    int result = 0;
    try {
        numbers = ReceiptNumbers();
        result = MoveInReceiptNumbers(numbers, ShownReceiptNumber, direction);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("移動資料錯誤"), this);
        result = 9;
    }
    const bool stepping = direction == QLatin1String("上一筆") || direction == QLatin1String("下一筆");
    if (result != 0) {
        // At an end the receipt stays, with its keys locked as a load leaves them.
        for (const char* f : {"txt銷帳單號", "txt客戶代號", "txt請款年月"})
            ui::LockFieldYellow(box(QString::fromUtf8(f)));
        CodeUnlocked = false;
        if (stepping)
            ui::inform(direction == QLatin1String("上一筆") ? QStringLiteral("目前的資料錄位置在第一筆!")
                                                            : QStringLiteral("目前的資料錄位置在最後一筆!"),
                       QStringLiteral("訊息"), this);
        return;
    }
    if (LoadReceiptInto(ShownReceiptNumber) == 9) {
        ui::LockAllInputs(this);
        ui::error(QStringLiteral("依銷帳單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
    }
}

void ReceiptWindow::lookupCustomerEntered() {
    QLineEdit* code = box(QStringLiteral("txt客戶代號"));
    const QString text = code->text().trimmed();
    QStringList found;
    try {
        found = LookupReceiptCustomer(text);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), this);
    }
    QString name;
    if (found.isEmpty()) {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(ReceiptCustomerLookup(), this);
        if (lookups::foundCode().isEmpty()) return;
        found = {lookups::foundCode(), app::state().Lookup.FoundRow[1].toString().trimmed()};
    }
    code->setText(found[0]);
    label(QStringLiteral("lbl客戶簡稱"))->setText(found[1]);
}

void ReceiptWindow::FetchOpenMonths() {
    LineCount = 0;
    ui::ClearSheet(grid_);
    ui::BusyCursor busy;
    try {
        setLines(OpenMonths(box(QStringLiteral("txt客戶代號"))->text(),
                            box(QStringLiteral("txt請款年月"))->text()));
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("依客戶與請款年月取得未銷帳明細資料錯誤"), this);
    }
    RecalculateWriteOffTotals();
}

void ReceiptWindow::BatchWriteOff() {
    if (LineCount == 0) {
        // No month fetched: there is nothing to spread the amount over.
        ui::message({QStringLiteral("請先輸入「請款年月」!"), QStringLiteral("訊息"), ui::Icon::Warning},
                    this);
        box(QStringLiteral("txt請款年月"))->setFocus();
        return;
    }
    const double amount = core::LeadingNumber(label(QStringLiteral("lbl合計"))->text());
    if (amount == 0) return;
    QVector<ReceiptLine> lines = linesOnScreen();
    billing::BatchWriteOff(lines, amount);
    settingLines_ = true;
    for (int r = 1; r <= LineCount; ++r) {
        grid_->setTextRC(r, rcApplied, core::AmountText(lines[r - 1].applied));
        grid_->setTextRC(r, rcAllowance, QStringLiteral("0"));
    }
    settingLines_ = false;
    RecalculateWriteOffTotals();
}

void ReceiptWindow::RecalcTotals() {
    WrittenOffTotal = AppliedTotal(linesOnScreen()) + AllowanceTotal(linesOnScreen());
    const double total = core::LeadingNumber(box(QStringLiteral("txt支票金額"))->text()) +
                         core::LeadingNumber(box(QStringLiteral("txt現金"))->text());
    label(QStringLiteral("lbl合計"))->setText(receiptPlainNumber(total));
    label(QStringLiteral("lbl收款未銷"))->setText(receiptPlainNumber(total - AppliedTotal(linesOnScreen())));
}

void ReceiptWindow::RecalculateWriteOffTotals() {
    const QVector<ReceiptLine> lines = linesOnScreen();
    const double total = core::LeadingNumber(label(QStringLiteral("lbl合計"))->text());
    label(QStringLiteral("lbl收款未銷"))->setText(receiptPlainNumber(total - AppliedTotal(lines)));
    label(QStringLiteral("lbl總未收款"))->setText(receiptPlainNumber(TotalOpenAfter(lines)));
    showLineRemainder(grid_->Row());
}

void ReceiptWindow::showLineRemainder(int row) {
    if (row < 1 || row > LineCount) return;
    label(QStringLiteral("lbl未收金額"))
        ->setText(receiptPlainNumber(grid_->NumberRC(row, rcOpen) - grid_->NumberRC(row, rcApplied) -
                                     grid_->NumberRC(row, rcAllowance)));
}

void ReceiptWindow::OpenAllowanceDetails(int row) {
    if (row < 1 || row > LineCount) return;
    QString key = ShownReceiptNumber;
    if (Mode == kReceiptAddMode) {
        key = grid_->TextRC(row, rcTemporaryKey).trimmed();
        if (key.isEmpty()) key = NewTemporaryAllowanceKey(db::now(), core::CurrentStationId());
    }
    ReceiptAllowanceDialog dialog(key, row, this);
    dialog.exec();
    if (!dialog.DialogConfirmed) return;
    settingLines_ = true;
    grid_->setTextRC(row, rcMark, dialog.mark());
    if (Mode == kReceiptAddMode) grid_->setTextRC(row, rcTemporaryKey, key);
    settingLines_ = false;
}

Receipt ReceiptWindow::receiptOnScreen() const {
    Receipt r;
    r.number = box(QStringLiteral("txt銷帳單號"))->text().trimmed();
    r.customer = box(QStringLiteral("txt客戶代號"))->text().trimmed();
    r.date = box(QStringLiteral("txt日期"))->text().trimmed();
    r.cheque = core::LeadingNumber(box(QStringLiteral("txt支票金額"))->text());
    r.chequeNumber = box(QStringLiteral("txt支票號碼"))->text().trimmed();
    r.dueDate = box(QStringLiteral("txt到期日"))->text().trimmed();
    r.depositBank = box(QStringLiteral("txt入帳銀行"))->text().trimmed();
    r.cash = core::LeadingNumber(box(QStringLiteral("txt現金"))->text());
    r.monthFilter = box(QStringLiteral("txt請款年月"))->text().trimmed();
    r.chequeBank = box(QStringLiteral("txt票面銀行"))->text().trimmed();
    r.remark = box(QStringLiteral("txt備註"))->text().trimmed();
    r.lines = linesOnScreen();
    return r;
}

void ReceiptWindow::SaveReceipt() {
    EndSheetEdit(grid_);
    ui::PadControlDate(box(QStringLiteral("txt日期")), 7);
    ui::PadControlDate(box(QStringLiteral("txt到期日")), 7);
    const QString name = label(QStringLiteral("lbl客戶簡稱"))->text().trimmed();
    if (name.isEmpty()) box(QStringLiteral("txt客戶代號"))->clear();
    const Receipt r = receiptOnScreen();
    if (const auto check = CheckReceiptEntries(r, name)) {
        ui::message({check->message, check->title, check->warning ? ui::Icon::Warning : ui::Icon::Error},
                    this);
        if (!check->focus.isEmpty()) findChild<QWidget*>(check->focus)->setFocus();
        return;
    }
    const bool adding = Mode != kReceiptEditMode;
    if (!adding && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    ReceiptSave save{r, adding ? QString() : ShownReceiptNumber, adding ? proposedNumber_ : QString(),
                     adding ? std::nullopt : loaded_};
    QString number;
    {
        ui::BusyCursor busy;
        try {
            number = billing::SaveReceipt(save);
        } catch (const db::Error& e) {
            busy.done();
            const QString title =
                Mode == kReceiptAddMode ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤");
            ui::error(db::isDuplicateKey(e) ? DuplicateReceiptMessage() : e.message(), title, this);
            return;
        }
    }
    ShownReceiptNumber = number;
    if (adding) {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        EditReceipt();
        // The newest receipt may be another station's; show the one just saved.
        if (ShownReceiptNumber != number) ShowReceipt(number);
    } else {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        LoadReceiptInto(number);
    }
}

void ReceiptWindow::DeleteReceipt(const QString& number) {
    if (!ui::message(
            {QStringLiteral("確定要刪除此筆資料?"), QStringLiteral("刪除詢問"), ui::Icon::Question, true},
            this))
        return;
    {
        ui::BusyCursor busy;
        try {
            billing::DeleteReceipt(number);
        } catch (const db::Error& e) {
            busy.done();
            ui::error(e.message(), QStringLiteral("刪除錯誤"), this);
            return;
        }
    }
    ui::inform(QStringLiteral("資料刪除完畢!"), QStringLiteral("資料刪除"), this);
    EditReceipt();
}

void ReceiptWindow::SetQueryCondition(int index) {
    for (int i = 0; i < conditionOptions_.size(); ++i)
        conditionOptions_[i]->setChecked(i == index);
    auto boxAt = [this](int i) { return box(ui::arrayName(QStringLiteral("txt查詢內容"), i)); };
    auto labelAt = [this](int i) { return label(ui::arrayName(QStringLiteral("lbl查詢名稱"), i)); };
    labelAt(1)->hide();
    boxAt(1)->hide();
    const bool dated = index <= 2;
    for (int i : {2, 3}) {
        labelAt(i)->setVisible(dated);
        boxAt(i)->setVisible(dated);
        boxAt(i)->setMaxLength(7);
    }
    labelAt(2)->setText(QStringLiteral("起始日期:"));
    boxAt(2)->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    labelAt(3)->setText(QStringLiteral("結束日期:"));
    boxAt(3)->setText(core::MonthEndRoc());
    const int lengths[] = {10, 10, 20, 5, 10};
    if (index < 0 || index > 4) return;
    labelAt(0)->setText(conditionOptions_[index]->text() + u':');
    boxAt(0)->setMaxLength(lengths[index]);
    boxAt(0)->setText(index == 3 ? core::TodayRoc().left(5) : QString());
    boxAt(0)->setFocus();
}

void ReceiptWindow::EnterQueryMode() {
    Mode = kReceiptQueryMode;
    conditionFrame_->hide();
    for (const char* b : {"scmd查詢條件", "scmd看此資料", "scmd回前畫面_查詢"})
        findChild<QPushButton*>(QString::fromUtf8(b))->setEnabled(true);
    ShowMode(kReceiptQueryMode);
    statusPanel(1)->setText(QStringLiteral("查詢筆數"));
    setRecordButtons(false);
    if (ResetQueryConditions) {
        ResetQueryConditions = false;
        QueryConditionIndex = 0;
        SetQueryCondition(0);
    } else {
        for (int i = 0; i < 4; ++i)
            box(ui::arrayName(QStringLiteral("txt查詢內容"), i))->setText(rememberedConditions_[i]);
    }
    StartQuery();
}

void ReceiptWindow::StartQuery() {
    for (int i = 0; i < 4; ++i)
        rememberedConditions_[i] = box(ui::arrayName(QStringLiteral("txt查詢內容"), i))->text().trimmed();
    ui::BusyCursor busy;
    try {
        const int n = list_->setRows(QueryReceipts(QueryConditionIndex, rememberedConditions_[0],
                                                   rememberedConditions_[2], rememberedConditions_[3]));
        list_->setColumnWidthsTwips({1500, 1500, 1200, 0, 1500, 1400, 1400, 1400, 0});
        statusPanel(2)->setText(QString::number(n));
        findChild<QPushButton*>(QStringLiteral("scmd看此資料"))->setEnabled(n > 0);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("開始查詢錯誤"), this);
    }
}

void ReceiptWindow::returnToPrevious() {
    Mode = PreviousMode;
    if (Mode == kReceiptAddMode || Mode == kReceiptEditMode) {
        ShowMode(Mode);
        if (PreviousControl) PreviousControl->setFocus();
        if (Mode == kReceiptAddMode)
            button(QStringLiteral("save"))->setEnabled(true);
        else
            setRecordButtons(true);
    } else if (Mode == kReceiptQueryMode || Mode == kReceiptPrintMode) {
        PreviousMode = Mode == kReceiptQueryMode ? kReceiptPrintMode : kReceiptQueryMode;
        ShowMode(Mode);
        if (Mode == kReceiptQueryMode) statusPanel(1)->setText(QStringLiteral("查詢筆數"));
    }
}

void ReceiptWindow::chooseList(int index) {
    listOptions_[index]->setChecked(true);
    const QString month = box(QStringLiteral("txt日期"))->text().trimmed().left(5);
    QLineEdit* from = box(ui::arrayName(QStringLiteral("txt列印範圍"), 0));
    QLineEdit* to = box(ui::arrayName(QStringLiteral("txt列印範圍"), 1));
    if (index == 1) {
        rangeOptions_[0]->setChecked(true);
        rangeOptions_[0]->setText(QStringLiteral("請款年月:"));
        from->setText(month);
        to->setText(month);
    } else {
        rangeOptions_[0]->setText(QStringLiteral("收款日期:"));
        from->setText(month + QStringLiteral("01"));
        to->setText(month + QStringLiteral("31"));
    }
}

void ReceiptWindow::EnterPrintMode() {
    Mode = kReceiptPrintMode;
    ShowMode(kReceiptPrintMode);
    setRecordButtons(false);
    chooseList(listOptions_[1]->isChecked() ? 1 : 0);
    for (int i : {2, 3})
        box(ui::arrayName(QStringLiteral("txt列印範圍"), i))->setText(ShownReceiptNumber);
    box(ui::arrayName(QStringLiteral("txt列印範圍"), 4))->clear();
}

void ReceiptWindow::PrintReceiptList(bool preview) {
    auto text = [this](int i) {
        return box(ui::arrayName(QStringLiteral("txt列印範圍"), i))->text().trimmed();
    };
    ReceiptListFilter f;
    f.allowanceList = listOptions_[1]->isChecked();
    f.byRange = rangeOptions_[0]->isChecked();
    f.from = f.byRange ? text(0) : text(2);
    f.to = f.byRange ? text(1) : text(3);
    f.customerText = text(4);
    try {
        ui::BusyCursor busy;
        auto& params = app::state().PrintParameters;
        params.PrintDateFrom = text(0);
        params.PrintRangeFrom = text(2);
        params.PrintRange2From = f.customerText;
        params.PrintOption1 = f.byRange ? QStringLiteral("1") : QStringLiteral("2");
        auto& letterhead = app::state().CompanyLetterhead;
        admin::ReadCompanyLetterhead(letterhead, false);
        if (ReceiptListRows(f).rows.isEmpty()) {
            busy.done();
            ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
            return;
        }
        ReceiptListReport report(f, letterhead.CompanyName);
        busy.done();
        const QString title =
            f.allowanceList ? QStringLiteral("收款銷帳折讓表") : QStringLiteral("收款銷帳明細表");
        if (preview)
            report::PreviewWindow(report.run(), this, title).exec();
        else
            report::printWithDialog(report, this, title);
    } catch (const std::exception& e) {
        const auto* d = dynamic_cast<const db::Error*>(&e);
        ui::message(
            {d ? d->text() : QString::fromUtf8(e.what()), QStringLiteral("錯誤印表"), ui::Icon::Information},
            this);
    }
}

} // namespace billing
