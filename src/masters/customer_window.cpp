/*
 * Builds the customer maintenance window, its roster print page and the dialog for a customer's
 * banks, and joins them to the store routines. Each column has one line edit, found by column
 * name: loading copies a Customer into these boxes, and checking and saving collect a new Customer
 * from them. The record as last loaded or saved is kept, so that an edit can be compared with the
 * row in the database. The print page gathers its texts into one filter that the count, the
 * export, the preview and the printer share. The bank dialog and the billing notes learn which
 * customer they serve from the shared application state, which must be set before they open.
 */
#include "masters/customer_window.h"

#include "admin/company_store.h"
#include "admin/window_registry.h"
#include "admin/windows.h"
#include "core/big5.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "core/text.h"
#include "db/db.h"
#include "masters/customer_rosters.h"
#include "masters/customer_store.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/export_dialog.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace masters {

namespace {
// The print text is both the key under which the roster page is registered with addMode and the
// key given to ShowMode, so the two uses must stay identical.
const QString kAdd = QStringLiteral("新增"), kEdit = QStringLiteral("修改"), kPrint = QStringLiteral("列印");

// Makes a thin coloured strip that serves as a lamp: it starts hidden and is shown when the
// customer has data of that kind. The fill has to be switched on, as a plain frame does not paint
// its palette's window colour by itself.
QFrame* markLine(QWidget* parent, const QString& name, const QColor& color) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedHeight(3);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, color);
    f->setPalette(p);
    f->setVisible(false);
    return f;
}
} // namespace

// One instance is shared by the whole program, created at the first call and handed out by
// reference so that other code can fill in its callbacks. The window looks at a callback when its
// button is pressed, so it may be set after the window was built.
CustomerWindowHooks& customerWindowHooks() {
    static CustomerWindowHooks hooks;
    return hooks;
}

// The pages are built first because the key field, the first field and the code box's limit are
// all looked up with box(), which finds nothing until the record page has registered its boxes.
CustomerWindow::CustomerWindow(QWidget* parent)
    : RecordWindow(QStringLiteral("frm客戶管理系統"), QStringLiteral("客戶管理系統"), parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    buildRecordPage();
    buildPrintPage();
    setKeyField(box(QStringLiteral("客戶代號")), QStringLiteral("客戶代號"));
    setRecordOrder(masterRecordOrder(CustomerMaster()));
    ui::holdCodeBox(keyField(), QStringLiteral("客戶代號")); // a code past the box refused, never cut
    setFirstField(box(QStringLiteral("客戶簡稱")));

    addButton(
        QStringLiteral("郵件"), QStringLiteral("郵件表"), QStringLiteral("列印大宗郵件明細"),
        ui::KeyActs::NoRecord,
        [this] { admin::openWindow(QStringLiteral("frm大宗郵件明細"), this, QStringLiteral("郵件表")); },
        QStringLiteral("reload"));

    // The position of a condition in this list is the index handed to QueryCustomers, 0 for the
    // code up to 5 for the closing day. Reordering the list without the store would search the
    // wrong column.
    queryPanel()->setConditions({{QStringLiteral("客戶代號"), 10},
                                 {QStringLiteral("客戶簡稱"), 20},
                                 {QStringLiteral("聯絡電話"), 19},
                                 {QStringLiteral("統一編號"), 14},
                                 {QStringLiteral("通訊地址"), 20},
                                 {QStringLiteral("結 帳 日"), 2}});
    // Puts the roster page in place of the action otherwise bound to the print button, so printing
    // begins with the filter fields prepared.
    setAction(QStringLiteral("print"), [this] { ShowCustomerPrintPanel(); });
    resize(ui::twips(11400), ui::twips(7800));
}

// Gives null for a name that has no box. Most callers use the result unchecked, so a column name
// misspelt in a literal fails at run time and not at compile time.
QLineEdit* CustomerWindow::box(const QString& column) const {
    return boxes_.value(column);
}

// Lays the page out on a grid of six columns, a caption and a box three times over, and registers
// an edit for every customer column. The print page and the record hooks rely on these boxes being
// there.
void CustomerWindow::buildRecordPage() {
    QWidget* page = recordPage();
    auto* grid = new QGridLayout(page);
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    page->setFont(font);
    auto label = [page](const QString& text) {
        auto* l = new QLabel(text, page);
        l->setStyleSheet(QStringLiteral("color: blue"));
        return l;
    };
    // Creating a box and registering it under its column name go together. Loading and saving walk
    // CustomerColumns() and use each box directly, so a column added there needs a box made here,
    // even if it stays hidden.
    auto make = [this, page](const char* column, int maxLength) {
        auto* e = new QLineEdit(page);
        const QString c = QString::fromUtf8(column);
        e->setObjectName(QStringLiteral("txt") + c);
        ui::setBoxLength(e, maxLength);
        boxes_[c] = e;
        return e;
    };
    struct Cell {
        const char* caption;
        const char* column;
        int maxLength;
        int span;
    };
    // Rows of the page, in tab order.
    const QVector<QVector<Cell>> rows{
        {{"客戶代號:", "客戶代號", 10, 1}, {"客戶簡稱:", "客戶簡稱", 15, 1}, {"建檔日期:", "建檔日期", 7, 1}},
        {{"客戶全銜:", "客戶全銜", 50, 3}, {"收款方式:", "收款方式", 15, 1}},
        {{"負  責  人:", "負責人", 20, 1}, {"聯  絡  人:", "聯絡人", 20, 1}, {"發票稅率:", "發票稅率", 4, 1}},
        {{"電話 (一):", "電話1", 19, 1}, {"電話 (二):", "電話2", 19, 1}, {"結  帳  日:", "結帳日", 2, 1}},
        {{"行動電話:", "行動電話", 19, 1}, {"傳真號碼:", "傳真號碼", 19, 1}, {"統一編號:", "統一編號", 14, 1}},
    };
    int r = 0;
    for (const auto& row : rows) {
        int col = 0;
        for (const Cell& c : row) {
            grid->addWidget(label(QString::fromUtf8(c.caption)), r, col);
            QLineEdit* e = make(c.column, c.maxLength);
            if (QString::fromUtf8(c.column) == QStringLiteral("發票稅率")) {
                auto* h = new QHBoxLayout;
                e->setAlignment(Qt::AlignRight);
                h->addWidget(e);
                h->addWidget(new QLabel(QStringLiteral("%"), page));
                grid->addLayout(h, r, col + 1);
            } else {
                grid->addWidget(e, r, col + 1, 1, c.span);
            }
            // A cell takes one grid column for its caption plus its span. The full name starts at
            // 0 and spans 3, so the next caption lands at 0 + 1 + 3 = 4, under the third caption
            // of the row above (0, 2, 4).
            col += 1 + c.span;
        }
        ++r;
    }
    grid->addWidget(label(QStringLiteral("通訊地址:")), r, 0);
    grid->addWidget(make("郵遞區號", 10), r, 1);
    grid->addWidget(make("通訊地址", 80), r, 2, 1, 4);
    ++r;
    grid->addWidget(label(QStringLiteral("送貨地址:")), r, 0);
    // The row number moves on with each of the three boxes, so the caption stands beside the first
    // only and the e-mail row follows directly below the third.
    for (const char* c : {"送貨地址1", "送貨地址2", "送貨地址3"})
        grid->addWidget(make(c, 80), r++, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("E-MAIL  :")), r, 0);
    grid->addWidget(make("EMAIL", 80), r++, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("備　　註:")), r, 0);
    grid->addWidget(make("備註", 255), r++, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("現金折扣率:")), r, 0);
    QLineEdit* rate = make("現金折扣率", 10);
    rate->setAlignment(Qt::AlignRight);
    grid->addWidget(rate, r, 1);

    auto* sub = new QToolBar(QStringLiteral("Toolbar2"), page);
    sub->setObjectName(QStringLiteral("Toolbar2"));
    sub->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The banks and the billing notes are kept beside a stored customer; 公司別 fills the page's box.
    bankButton_ = declareKey(sub->addAction(QStringLiteral("  銀行  ")), ui::KeyActs::Record);
    bankButton_->setObjectName(QStringLiteral("銀行"));
    bankButton_->setToolTip(QStringLiteral("銀行資料"));
    notesButton_ = declareKey(sub->addAction(QStringLiteral("請款說明")), ui::KeyActs::Record);
    notesButton_->setObjectName(QStringLiteral("請款說明"));
    QAction* company = declareKey(sub->addAction(QStringLiteral("公司別")), ui::KeyActs::Page);
    company->setObjectName(QStringLiteral("公司別"));
    connect(bankButton_, &QAction::triggered, this, &CustomerWindow::showBanks);
    connect(notesButton_, &QAction::triggered, this, [this] {
        // The notes window is told its customer through the shared state, so the key is set before
        // the callback runs.
        app::state().SubFormKeys.SubFormKey = ShownCode;
        if (customerWindowHooks().billingNotes) {
            customerWindowHooks().billingNotes(this);
            // The notes may have been added or removed meanwhile, so the mark is asked from the
            // database again once the callback returns.
            lne請款說明->setVisible(CustomerHasBillingNotes(ShownCode));
        } else {
            ui::inform(QStringLiteral("「請款說明」功能尚未包含在這個版本中。"), QStringLiteral("訊息"), this);
        }
    });
    connect(company, &QAction::triggered, this, [this] {
        // The chooser starts from the company now in the hidden box and works on a copy; the box
        // changes only when a choice was made. The new company is stored with the next save of the
        // customer.
        QString chosen = box(QStringLiteral("公司"))->text();
        if (admin::ChooseCompany(chosen, this)) box(QStringLiteral("公司"))->setText(chosen);
    });
    auto* marks = new QHBoxLayout;
    lne銀行 = markLine(page, QStringLiteral("lne銀行"), Qt::red);
    lne請款說明 = markLine(page, QStringLiteral("lne請款說明"), Qt::red);
    lbl公司別 = new QLabel(page);
    lbl公司別->setObjectName(QStringLiteral("lbl公司別"));
    lbl公司別->setStyleSheet(QStringLiteral("color: blue; font-size: 9pt"));
    marks->addWidget(lne銀行);
    marks->addWidget(lne請款說明);
    marks->addWidget(lbl公司別);
    auto* subBox = new QVBoxLayout;
    subBox->addWidget(sub);
    subBox->addLayout(marks);
    grid->addLayout(subBox, r, 2, 1, 4);
    ++r;

    // Carried from loading to saving, never shown.
    QLineEdit* order = make("排序", 10);
    QLineEdit* companyBox = make("公司", 1);
    order->setVisible(false);
    companyBox->setVisible(false);
    // The hidden company box has no other sign on the page, so the label repeats its text in
    // brackets: "1" is shown as "( 1 )".
    connect(companyBox, &QLineEdit::textChanged, this,
            [this](const QString& t) { lbl公司別->setText(QStringLiteral("( ") + t + QStringLiteral(" )")); });

    ui::upperKeys(box(QStringLiteral("客戶代號")));
    for (const char* c : {"建檔日期", "結帳日", "排序"})
        ui::filterKeys(box(QString::fromUtf8(c)), 1);
    for (const char* c : {"發票稅率", "現金折扣率"})
        ui::filterKeys(box(QString::fromUtf8(c)), 4);
    // Lets the window see the date box lose the focus, which is when eventFilter completes a short
    // date.
    box(QStringLiteral("建檔日期"))->installEventFilter(this);

    // Enter in the short name proposes a full name: "甲乙" gives "甲乙有限公司". A full name already
    // present is kept, and leaving the box by mouse or Tab proposes nothing.
    connect(box(QStringLiteral("客戶簡稱")), &QLineEdit::returnPressed, this, [this] {
        if (box(QStringLiteral("客戶全銜"))->text().trimmed().isEmpty())
            box(QStringLiteral("客戶全銜"))->setText(box(QStringLiteral("客戶簡稱"))->text() + QStringLiteral("有限公司"));
    });
    // Enter in the postal address proposes the first delivery address as postcode, space, address.
    // Trimming removes the leading space when there is no postcode. An address already entered is
    // never overwritten.
    connect(box(QStringLiteral("通訊地址")), &QLineEdit::returnPressed, this, [this] {
        QLineEdit* delivery = box(QStringLiteral("送貨地址1"));
        const QString address =
            (box(QStringLiteral("郵遞區號"))->text() + u' ' + box(QStringLiteral("通訊地址"))->text())
                .trimmed();
        // A postcode and a long address may not fit the box together: it is then left to the clerk.
        if (delivery->text().trimmed().isEmpty() && ui::FitsBox(delivery, address))
            delivery->setText(address);
    });

    // Tab order, which Enter follows: the creation date before the full name (not the
    // column order), then the hidden two.
    QWidget* previous = nullptr;
    // setTabOrder links two widgets at a time, so the list is chained pair by pair and the first
    // box has nothing before it. A new box must be put in this list to get its place in the Enter
    // sequence.
    for (const char* c :
         {"客戶代號",  "客戶簡稱",  "建檔日期",  "客戶全銜", "收款方式", "負責人",     "聯絡人",   "發票稅率",
          "電話1",     "電話2",     "結帳日",    "行動電話", "傳真號碼", "統一編號",   "郵遞區號", "通訊地址",
          "送貨地址1", "送貨地址2", "送貨地址3", "EMAIL",    "備註",     "現金折扣率", "排序",     "公司"}) {
        QLineEdit* next = box(QString::fromUtf8(c));
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
}

void CustomerWindow::buildPrintPage() {
    // The frame's generic print page gives way to the roster page.
    printPanel()->setObjectName(QStringLiteral("picFramePrint"));
    // The roster page is added to the same stack that holds the generic print panel, so the panel
    // must sit directly in a QStackedWidget; the result of the cast is used at once.
    auto* stack = qobject_cast<QStackedWidget*>(printPanel()->parentWidget());
    printPage_ = new QWidget(stack);
    printPage_->setObjectName(QStringLiteral("pic列印"));
    stack->addWidget(printPage_);
    addMode(kPrint, QStringLiteral("print"), printPage_);

    auto* outer = new QHBoxLayout(printPage_);
    auto* left = new QVBoxLayout;
    auto* choices = new QGroupBox(printPage_);
    choices->setObjectName(QStringLiteral("SSPanel2"));
    auto* cl = new QVBoxLayout(choices);
    auto* heading = new QLabel(QStringLiteral("選擇報表"), choices);
    heading->setObjectName(ui::arrayName(QStringLiteral("Label22"), 0));
    cl->addWidget(heading);
    const char* captions[4] = {"簡易報表1", "簡易(依排序)", "簡易報表2", "詳細報表"};
    // The button's index is the report number kept in report_, and PrintRoster picks the layout by
    // it. The hidden second button therefore keeps its place: without it the numbers 2 and 3 would
    // shift.
    for (int i = 0; i < 4; ++i) {
        reports_[i] = new QRadioButton(QString::fromUtf8(captions[i]), choices);
        reports_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        cl->addWidget(reports_[i]);
        connect(reports_[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    reports_[1]->setVisible(false); // the sorted list is not offered
    reports_[0]->setChecked(true);
    left->addWidget(choices);

    auto* filter = new QGroupBox(printPage_);
    filter->setObjectName(QStringLiteral("SSPanel5"));
    auto* fl = new QGridLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("條件設定"), filter), 0, 0, 1, 4);
    // The four filter boxes are, by index, code from, code to, short name and address; PrintRoster
    // reads them by these numbers. The two codes take 10, the same as the code box on the record
    // page, the others 20.
    for (int i = 0; i < 4; ++i) {
        ranges_[i] = new QLineEdit(filter);
        ranges_[i]->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), i));
        ui::setBoxLength(ranges_[i], i < 2 ? 10 : 20);
    }
    ui::upperKeys(ranges_[0]);
    ui::upperKeys(ranges_[1]);
    fl->addWidget(new QLabel(QStringLiteral("客戶代號:"), filter), 1, 0);
    fl->addWidget(ranges_[0], 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("～"), filter), 1, 2);
    fl->addWidget(ranges_[1], 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("客戶簡稱:"), filter), 2, 0);
    fl->addWidget(ranges_[2], 2, 1, 1, 3);
    fl->addWidget(new QLabel(QStringLiteral("通訊地址:"), filter), 3, 0);
    fl->addWidget(ranges_[3], 3, 1, 1, 3);
    closingDay_ = new QLineEdit(filter);
    closingDay_->setObjectName(QStringLiteral("txt結帳日列印"));
    ui::setBoxLength(closingDay_, 2);
    ui::filterKeys(closingDay_, 1);
    fl->addWidget(new QLabel(QStringLiteral("結 帳 日:"), filter), 4, 0);
    fl->addWidget(closingDay_, 4, 1);
    optionLabel_ = new QLabel(QStringLiteral("選項:"), filter);
    optionLabel_->setObjectName(QStringLiteral("lbl選項"));
    withAddress_ = new QCheckBox(QStringLiteral("列印通訊地址"), filter);
    withAddress_->setObjectName(QStringLiteral("schk列印"));
    sizes_[0] = new QRadioButton(QStringLiteral("大"), filter);
    sizes_[1] = new QRadioButton(QStringLiteral("小"), filter);
    for (int i = 0; i < 2; ++i) {
        sizes_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt字體"), i));
        sizes_[i]->setVisible(false);
    }
    // The large type is the standing choice, so the detailed report uses the small layout only
    // after 小 has been picked.
    sizes_[0]->setChecked(true);
    auto* companion = new QHBoxLayout;
    companion->addWidget(optionLabel_);
    companion->addWidget(withAddress_);
    companion->addWidget(sizes_[0]);
    companion->addWidget(sizes_[1]);
    companion->addStretch();
    fl->addLayout(companion, 5, 0, 1, 4);
    left->addWidget(filter);
    outer->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), printPage_);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* print = button("ssc列印", "列印");
    QPushButton* preview = button("ssc預覽列印", "預覽列印");
    exportButton_ = button("ssc轉Excel檔", "轉Excel檔");
    returnButton_ = button("ssc回前畫面_列印", "回前畫面");
    buttons->addStretch();
    outer->addLayout(buttons);
    // The three buttons share one routine and are told apart by these texts, which PrintRoster
    // compares literally. A changed text here must be changed there too, otherwise the action
    // falls through to the printer.
    connect(print, &QPushButton::clicked, this, [this] { PrintRoster(QStringLiteral("列印")); });
    connect(preview, &QPushButton::clicked, this, [this] { PrintRoster(QStringLiteral("預覽列印")); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { PrintRoster(QStringLiteral("轉Excel檔")); });
    connect(returnButton_, &QPushButton::clicked, this, &CustomerWindow::ReturnToPreviousMode);
    // Runs once all the widgets it shows or hides exist, and brings the options into line with the
    // first report.
    chooseReport(0);
}

void CustomerWindow::chooseReport(int index) {
    // Ignores a number outside the four reports, as it indexes the button array and is kept for
    // the print.
    if (index < 0 || index > 3) return;
    report_ = index;
    for (int i = 0; i < 4; ++i) {
        // Qt does not let the checked button of an exclusive group be unchecked directly, but
        // checking the chosen one releases the former. The loop thus ends with exactly one
        // checked, whichever way the choice moves.
        reports_[i]->setChecked(i == index);
        reports_[i]->setStyleSheet(i == index ? QStringLiteral("color: blue") : QStringLiteral("color: grey"));
    }
    // The address option and the export belong to the simple list (0), the type size to the
    // detailed report (3). Report 2 has neither, so its option caption is hidden as well.
    const bool list = index == 0, block = index == 3;
    optionLabel_->setVisible(list || block);
    optionLabel_->setText(block ? QStringLiteral("字體大小:") : QStringLiteral("選項:"));
    withAddress_->setVisible(list);
    sizes_[0]->setVisible(block);
    sizes_[1]->setVisible(block);
    // The return button takes the export button's place when that is hidden.
    exportButton_->setVisible(list);
}

// Asks the database for both marks each time, so they show what is stored now and not what was
// known when the window opened.
void CustomerWindow::showMarks(const QString& code) {
    lne銀行->setVisible(CustomerHasBanks(code));
    lne請款說明->setVisible(CustomerHasBillingNotes(code));
}

// ---------------------------------------------------------------- store hooks

bool CustomerWindow::readRecord(const QString& code) {
    // The marks go dark before the read, so a customer that is not found does not keep those of
    // the one shown before.
    lne銀行->setVisible(false);
    lne請款說明->setVisible(false);
    Customer c;
    if (!ReadCustomer(code, c)) return false;
    // Kept as the image of the row at loading time. writeRecord hands it to the save, which
    // refuses with db::StaleRecord when the stored row has changed since.
    loaded_ = c;
    for (int i = 0; i < CustomerColumns().size(); ++i) {
        const QString& col = CustomerColumns()[i];
        const Customer* p = &c;
        // The values are matched to CustomerColumns() by position alone, so this array must list
        // all 24 columns in exactly that order. A column inserted there but not here would put
        // every later value into the wrong box.
        const QString values[] = {p->客戶代號, p->客戶簡稱, p->客戶全銜, p->建檔日期, p->收款方式, p->負責人,
                                  p->聯絡人, p->發票稅率, p->電話1, p->電話2, p->結帳日, p->行動電話,
                                  p->傳真號碼, p->統一編號, p->郵遞區號, p->通訊地址, p->送貨地址1,
                                  p->送貨地址2, p->送貨地址3, p->EMAIL, p->備註, p->排序, p->現金折扣率, p->公司};
        box(col)->setText(values[i]);
    }
    // The label follows the box's changes; a customer whose box reads as the last one's changes none.
    lbl公司別->setText(QStringLiteral("( ") + box(QStringLiteral("公司"))->text() + QStringLiteral(" )"));
    // Uses the code as it was read from the row, not the text that was asked for.
    showMarks(c.客戶代號);
    return true;
}

// Only a proposal for the screen: nothing is reserved, and another user may take the same code
// before the save.
QString CustomerWindow::NewCode() {
    return NewCustomerCode();
}

// Only the five columns named here are taken from the defaults; a default added to
// NewCustomerDefaults for another column needs its own line. Both marks go dark, since banks and
// notes are kept beside a stored customer.
void CustomerWindow::newRecordDefaults() {
    lne銀行->setVisible(false);
    lne請款說明->setVisible(false);
    const Customer d = NewCustomerDefaults(core::TodayRoc());
    box(QStringLiteral("建檔日期"))->setText(d.建檔日期);
    box(QStringLiteral("發票稅率"))->setText(d.發票稅率);
    box(QStringLiteral("結帳日"))->setText(d.結帳日);
    box(QStringLiteral("現金折扣率"))->setText(d.現金折扣率);
    box(QStringLiteral("公司"))->setText(d.公司);
}

// The reverse of readRecord: collects the texts as they stand in the boxes, untrimmed and
// unchecked. The pointers follow the order of CustomerColumns() by position, under the same rule
// as the values there.
Customer CustomerWindow::fromBoxes() const {
    Customer c;
    QString* f[] = {&c.客戶代號, &c.客戶簡稱, &c.客戶全銜,  &c.建檔日期,  &c.收款方式,  &c.負責人,
                    &c.聯絡人,   &c.發票稅率, &c.電話1,     &c.電話2,     &c.結帳日,    &c.行動電話,
                    &c.傳真號碼, &c.統一編號, &c.郵遞區號,  &c.通訊地址,  &c.送貨地址1, &c.送貨地址2,
                    &c.送貨地址3, &c.EMAIL,   &c.備註,      &c.排序,      &c.現金折扣率, &c.公司};
    for (int i = 0; i < CustomerColumns().size(); ++i)
        *f[i] = box(CustomerColumns()[i])->text();
    return c;
}

// Checks a copy built from the boxes, so whatever CheckCustomer completes must be put back on the
// page: writeRecord collects the boxes anew and would otherwise save the shorter date. "990101"
// comes back as "0990101".
bool CustomerWindow::checkRecord() {
    Customer c = fromBoxes();
    const std::optional<Refusal> r = CheckCustomer(c);
    box(QStringLiteral("建檔日期"))->setText(c.建檔日期); // the completed date stays, as on leaving the box
    if (!r) return true;
    ui::message({r->message, QStringLiteral("錯誤"), r->warning ? ui::Icon::Warning : ui::Icon::Error, false}, this);
    // A refusal that names no column finds no box here, so the message is shown and the focus
    // stays where it was.
    if (QLineEdit* b = boxes_.value(r->field)) {
        b->setFocus();
        b->selectAll();
    }
    return false;
}

// An empty old code means a new customer, which has no loaded image to compare with, hence the
// null. The result replaces loaded_, so a second save in the same window is compared with what the
// first one stored. A throw leaves loaded_ as it was and passes to the caller.
void CustomerWindow::writeRecord(const QString& oldCode) {
    loaded_ = SaveCustomer(fromBoxes(), oldCode, oldCode.isEmpty() ? nullptr : &loaded_, keyProposed());
    // The save may have drawn another code than the one proposed on screen, so the box takes the
    // stored one.
    box(QStringLiteral("客戶代號"))->setText(loaded_.客戶代號);
}

// Nothing is caught here: the refusal for a customer still in use and any database error reach the
// caller.
void CustomerWindow::removeRecord(const QString& code) {
    DeleteCustomer(code);
}

// The condition and its text are copied into the returned function, so a query run later still
// uses what was entered when it was built.
ui::RecordWindow::QuerySpec CustomerWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    return {[condition, text] { return QueryCustomers(condition, text); }, QueryColumnWidths()};
}

void CustomerWindow::firstActivation() {
    ShowPickedOrEdit();
}

// On leaving the creation date, completes it to seven characters. The event is still handed on, so
// the box and the base window handle the loss of focus as usual.
bool CustomerWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut && o == box(QStringLiteral("建檔日期")))
        ui::PadControlDate(box(QStringLiteral("建檔日期")), 7);
    return RecordWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------- print page

void CustomerWindow::ShowCustomerPrintPanel() {
    Mode = kPrint;
    ShowMode(kPrint);
    for (QLineEdit* b : ranges_)
        ui::EnableField(b);
    ui::EnableField(closingDay_);
    ranges_[0]->clear();
    ranges_[2]->clear();
    ranges_[3]->clear();
    // Opens the code range wide: the lower end is empty and the upper end is as many "z" as the
    // code box holds, ten for its length of 10.
    ranges_[1]->setText(QString(ui::boxLength(box(QStringLiteral("客戶代號"))), u'z'));
}

// Prints, previews or exports the roster. All three take the same way up to the letterhead:
// filter, count, company check. Only then do they part.
void CustomerWindow::PrintRoster(const QString& action) {
    const RosterFilterTexts filter{
        ranges_[0]->text().trimmed(), PadRangeTo(ranges_[1]->text(), ui::boxLength(ranges_[1])),
        ranges_[2]->text().trimmed(), ranges_[3]->text().trimmed(), closingDay_->text().trimmed()};
    // The same texts are also left in the shared print parameters, while the count and the reports
    // below are handed the filter itself.
    auto& p = app::state().PrintParameters;
    p.PrintOption1 = filter.closingDay;
    p.PrintRangeFrom = filter.rangeFrom;
    p.PrintRangeTo = filter.rangeTo;
    p.PrintDateFrom = filter.shortName;
    p.PrintDateTo = filter.address;
    // The routine is called from button slots, and Qt does not support exceptions leaving a slot.
    // The queries, the layout and the printing therefore run inside the try and end in a message.
    try {
        ui::BusyCursor busy;
        // Counting first turns an empty selection into a warning instead of a report without
        // lines. The busy cursor is ended before the box opens, as the user has to act on it.
        if (CountRoster(filter) == 0) {
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        RosterCompanyName(); // a missing profile stops the print with its message
        auto& letterhead = app::state().CompanyLetterhead;
        admin::ReadCompanyLetterhead(letterhead, false);
        busy.done();
        if (action == QStringLiteral("轉Excel檔")) {
            p.PrintAddressOption = withAddress_->isChecked() ? QStringLiteral("印地址") : QStringLiteral("不印地址");
            // The export function holds its own copies of the filter, the address option and the
            // company name, so it does not depend on the shared state while the dialog is open.
            ui::ExportDialog dialog(
                QStringLiteral("客戶"), true,
                DefaultCustomerExportPath(p.PrintAddressOption, core::TodayRoc()),
                [filter, variant = p.PrintAddressOption,
                 company = letterhead.CompanyName](const QString& path, bool fullName) {
                    return ExportCustomerRoster(path, variant, fullName, filter, company,
                                                core::TodayRocSlashed());
                },
                this);
            ui::runModal(dialog);
            return;
        }
        CustomerRosterKind kind = CustomerRosterKind::List;
        // The report number and its option give the layout: report 0 with the address ticked is
        // ListWithAddress, report 3 with 小 chosen is BlockSmall. Any number without a branch keeps
        // the plain list.
        if (report_ == 0)
            kind = withAddress_->isChecked() ? CustomerRosterKind::ListWithAddress : CustomerRosterKind::List;
        else if (report_ == 2)
            kind = CustomerRosterKind::ListLarge;
        else if (report_ == 3)
            kind = sizes_[1]->isChecked() ? CustomerRosterKind::BlockSmall : CustomerRosterKind::Block;
        auto roster = MakeCustomerRoster(kind, filter, {letterhead.CompanyName, core::TodayRocSlashed()});
        // The preview keeps its pages; the printer gets them one at a time as they are laid out.
        if (action == QStringLiteral("預覽列印"))
            ui::runModal(report::PreviewWindow(roster->run(), this, QStringLiteral("客戶名冊資料表")));
        else
            report::printWithDialog(*roster, this, QStringLiteral("客戶名冊資料表"));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

void CustomerWindow::showBanks() {
    // The dialog reads this key when it loads and again when it saves, so it must hold the shown
    // customer before the dialog opens.
    app::state().SubFormKeys.SubFormKey = ShownCode;
    CustomerBanksDialog dialog(this);
    // After a confirmed save RowCount is the number of rows handed to the store, so clearing the
    // list turns the mark off. After a cancel the count may include entries that were never saved,
    // so the mark is left alone.
    if (ui::runModal(dialog) == QDialog::Accepted) lne銀行->setVisible(dialog.RowCount > 0);
}

// ---------------------------------------------------------------- banks

CustomerBanksDialog::CustomerBanksDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm客戶銀行資料"));
    setWindowTitle(QStringLiteral("銀行資料"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new ui::SheetGrid(20, 1, this);
    grid_->setColText(1, QStringLiteral("銀行名稱"));
    grid_->setColWidthChars(1, 40);
    layout->addWidget(grid_);
    auto* row = new QHBoxLayout;
    delete_ = new QPushButton(QStringLiteral("明細刪除"), this);
    delete_->setObjectName(QStringLiteral("cmd刪除"));
    helper_ = new QPushButton(QStringLiteral("輔助(F9)"), this);
    helper_->setObjectName(QStringLiteral("cmd輔助"));
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Switching that
    // off leaves Enter to the grid.
    for (QPushButton* b : {delete_, helper_, ok, cancel}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    layout->addLayout(row);
    ui::ClearSheet(grid_);
    ui::SetSheetRowHeight(400, grid_);
    resize(ui::twips(5200), ui::twips(5400));

    // Keeps the list without gaps while it is typed: a character key is swallowed with a warning
    // while the row above is still blank.
    connect(grid_, &ui::SheetGrid::keyPressed, this, [this](int key, Qt::KeyboardModifiers, bool* handled) {
        if (key == Qt::Key_F9) {
            if (ui::IsPreviousRowFilled(grid_)) *handled = true;
            return;
        }
        // Qt numbers its character keys from Space upwards and its special keys from Escape
        // upwards, so this range takes in letters, digits and signs but not arrows, Enter or
        // function keys.
        const bool typing = key >= Qt::Key_Space && key < Qt::Key_Escape;
        if (typing && !ui::IsPreviousRowFilled(grid_)) {
            *handled = true;
            ui::message({QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), ui::Icon::Warning, false}, this);
        }
    });
    // The same rule for a cell opened in some other way than by typing; here the edit is refused
    // without a message.
    connect(grid_, &ui::SheetGrid::startEdit, this, [this](int, int, bool* cancel) {
        if (!ui::IsPreviousRowFilled(grid_)) *cancel = true;
    });
    // Runs when an entry is finished. The length is settled first, so an entry that is refused
    // leaves before the row count and the delete button are brought up to date.
    connect(grid_, &ui::SheetGrid::endEdit, this, [this](int row, int col, QString* text, bool* cancel) {
        if (*cancel) return;
        // A name past the cell is cut, a figure refused in it.
        if (ui::FitEntryLength(grid_, row, col, text, 20, QStringLiteral("最多只可輸入20個字!"), this) ==
            ui::EntryLength::Refused)
            return;
        ui::ExtendRowCount(RowCount, grid_);
        ui::EnableIfRowInRange(RowCount, grid_, delete_);
    });
    connect(grid_, &ui::SheetGrid::selectionChanged, this, [this](int, int) {
        helper_->setEnabled(false);
        ui::EnableIfRowInRange(RowCount, grid_, delete_);
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        ui::DeleteSheetLine(RowCount, grid_);
        grid_->setFocus();
    });
    // The count is passed as a function, so the grid gets the value of the moment and not the one
    // at construction, when no banks are loaded yet.
    grid_->holdLineKey(delete_, [this] { return RowCount; });
    connect(helper_, &QPushButton::clicked, this, [this] { grid_->setFocus(); });
    // The dialog closes only when the save reports 0. After a refused cell or a database error it
    // stays open with the entries in place.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (SaveBanks() == 0) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A dialog can be shown more than once, for instance after being hidden, so the flag limits the
// loading to the first time; loading again would write over entries not yet saved.
void CustomerBanksDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (FirstActivation) {
        FirstActivation = false;
        LoadBanks();
    }
}

// Fills the sheet with the banks of the customer in the shared key, one name to a row. Gives 0, or
// 9 after an error has been shown.
int CustomerBanksDialog::LoadBanks() {
    ui::BusyCursor busy;
    RowCount = 0;
    try {
        const QStringList names = CustomerBanks(app::state().SubFormKeys.SubFormKey);
        ui::SheetRows rows;
        for (const QString& n : names)
            rows << QVariantList{n};
        RowCount = int(names.size());
        // A customer without banks leaves the sheet as it was cleared, with a count of 0.
        if (RowCount > 0) {
            ui::WriteRowsToSheet(grid_, rows);
            ui::ExtendRowCount(RowCount, grid_);
        }
        ui::EnableIfRowInRange(RowCount, grid_, delete_);
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("顯示資料錯誤"), ui::Icon::Error, false}, this);
        return 9;
    }
    return 0;
}

// Replaces the customer's stored banks with the sheet's rows; gives 0 when stored and 9 when not.
// An open cell is closed first, because its text would otherwise be missing from the rows read
// below.
int CustomerBanksDialog::SaveBanks() {
    if (!ui::EndSheetEdits(this)) return 9; // the cell refused its entry and said why
    QStringList names;
    int last = 0;
    // Sheet rows count from 1, and both limits apply so that no row past the sheet's end is read.
    // With "甲", blank, "乙", blank and a count of 4, last ends at 3: the closing blank is dropped,
    // the one in between stays in the list.
    for (int r = 1; r <= RowCount && r <= grid_->MaxRow(); ++r) {
        names << grid_->TextRC(r, 1).trimmed();
        if (!names.last().isEmpty()) last = r;
    }
    // Counted rows below the last name hold nothing to keep.
    names = names.mid(0, last);
    try {
        ui::BusyCursor busy;
        SaveCustomerBanks(app::state().SubFormKeys.SubFormKey, names);
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("儲存錯誤"), ui::Icon::Error, false}, this);
        return 9;
    }
    // Set only after a successful save, since showBanks decides from it whether the bank mark is
    // lit.
    RowCount = int(names.size());
    return 0;
}

} // namespace masters
