/*
 * Provides the windows that print the invoice number list, the monthly or daily invoice list and
 * the turnover summary. They share one frame: printWindowFrame builds the toolbar, keys and
 * buttons, and calls back into the window's own print method with a preview flag. That method
 * gathers the boxes into a filter, stops with a message when no rows match, and otherwise builds a
 * layout and passes the finished document to sendDocument. A replaceable sink there can take the
 * document in place of the preview window and the print dialog.
 */
#include "invoices/invoice_list_windows.h"

#include "core/rocdate.h"
#include "core/state.h"
#include "invoices/invoice_dialogs.h"
#include "invoices/invoice_lists.h"
#include "invoices/invoice_number_list.h"
#include "invoices/invoice_print.h"
#include "invoices/invoice_store.h"
#include "lookups/lookup_dialog.h"
#include "lookups/lookup_windows.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace invoices {

namespace {

// Returned by reference from a function-local static, so that the setter and sendDocument share
// one sink. It starts empty, which means the normal windows are used.
DocumentSink& documentSink() {
    static DocumentSink sink;
    return sink;
}

void sendDocument(const report::Document& doc, bool preview, QWidget* parent, const QString& title) {
    // A sink that is set takes printed and previewed documents alike, and no window opens. The
    // preview flag is passed on so it can tell them apart.
    if (documentSink()) return documentSink()(doc, preview, parent);
    if (preview)
        ui::runModal(report::PreviewWindow(doc, parent, title));
    else
        report::printWithDialog(doc, parent, title);
}

// Toolbar1 with "exit", Esc closing at once, Enter moving on, the three buttons of the print panel.
QGridLayout* printWindowFrame(QMainWindow* w, const QString& name, const QString& caption,
                              const std::function<void(bool)>& print) {
    w->setObjectName(name);
    w->setWindowTitle(caption);
    QToolBar* bar = w->addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    QAction* exit = bar->addAction(QStringLiteral("   離開   "), w, &QWidget::close);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開"));
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    // Escape goes through close(), the same path as the toolbar action and the third button.
    QObject::connect(esc, &QShortcut::activated, w, &QWidget::close);
    ui::installFormKeys(w);
    w->statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    auto* central = new QWidget(w);
    central->setObjectName(QStringLiteral("pic明細表"));
    auto* grid = new QGridLayout(central);
    grid->addWidget(new QLabel(QStringLiteral("條件設定"), central), 0, 0, 1, 4);
    // The callers fetch this widget again through centralWidget() and use it as the parent of
    // their boxes, so it has to be set before this function returns.
    w->setCentralWidget(central);
    auto* buttons = new QWidget(central);
    auto* row = new QHBoxLayout(buttons);
    for (const auto& [objectName, text, preview] :
         {std::tuple{"ssc列印", "列印", 0}, std::tuple{"ssc預覽列印", "預覽列印", 1},
          std::tuple{"ssc回前畫面_列印", "離　　開", 2}}) {
        auto* b = new QPushButton(QString::fromUtf8(text), buttons);
        b->setObjectName(QString::fromUtf8(objectName));
        row->addWidget(b);
        // The third tuple value is a code, not a flag: 0 prints, 1 previews and 2 closes. The
        // print callback is captured by value, because the reference passed in is gone by the time
        // a button is clicked. Both entry checks must pass before it is called, so a refused box
        // stops the print.
        if (preview == 2)
            QObject::connect(b, &QPushButton::clicked, w, &QWidget::close);
        else
            QObject::connect(b, &QPushButton::clicked, w, [w, print, preview] {
                // A code or a figure past its box, refused in it.
                if (ui::EndCodeLengths(w) && ui::EndFigureEntries(w)) print(preview == 1);
            });
    }
    // Row 20 keeps the buttons below the rows each window adds for itself, which start at 1.
    grid->addWidget(buttons, 20, 0, 1, 4);
    return grid;
}

QLineEdit* listBox(QWidget* parent, const QString& name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::setBoxLength(box, maxLength);
    return box;
}

// Puts dashes into the seven-digit date text: "1130415" gives "113-04-01". The result has nine
// characters, the length allowed in the date boxes.
QString dashedMonthStart() {
    return core::TodayRoc().left(3) + u'-' + core::TodayRoc().mid(3, 2) + QStringLiteral("-01");
}
// Here the day comes from the text as well, so "1130430" gives "113-04-30".
QString dashedMonthEnd() {
    const QString e = core::MonthEndRoc();
    return e.left(3) + u'-' + e.mid(3, 2) + u'-' + e.mid(5, 2);
}

} // namespace

// The sink stays in place for every window until it is replaced. Passing an empty one brings the
// normal preview and print dialog back.
void setDocumentSinkForTests(DocumentSink sink) {
    documentSink() = std::move(sink);
}

InvoiceNumberListWindow::InvoiceNumberListWindow(QWidget* parent) : QMainWindow(parent) {
    QGridLayout* grid =
        printWindowFrame(this, QStringLiteral("frm統一發票明細"), QStringLiteral("統一發票明細"),
                         [this](bool preview) { PrintInvoiceNumberList(preview); });
    QWidget* c = centralWidget();
    period_ = listBox(c, QStringLiteral("txt發票月份"), 7);
    ui::filterKeys(period_, 1);
    first_ = listBox(c, QStringLiteral("txt發票號碼"), 10);
    ui::upperKeys(first_);
    auto* pick = new QPushButton(QStringLiteral("..."), c);
    pick->setObjectName(QStringLiteral("scmd發票號碼"));
    grid->addWidget(new QLabel(QStringLiteral("發票月份:"), c), 1, 0);
    grid->addWidget(period_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("發票號碼:"), c), 2, 0);
    grid->addWidget(first_, 2, 1);
    grid->addWidget(pick, 2, 2);
    // A first number belongs to its period, so any change of the period text empties it.
    // textChanged also fires for setText, which fixes the order of the two assignments in the
    // lookup handler below.
    connect(period_, &QLineEdit::textChanged, first_, &QLineEdit::clear);
    connect(pick, &QPushButton::clicked, this, [this] {
        // The number is passed as an empty text, so only the period narrows the rows offered.
        InvoicePeriodLookup lookup(period_->text().trimmed(), QString(), this);
        ui::LookupDialog::runModal(lookup);
        const auto& found = app::state().Lookup.FoundRow;
        // The lookup clears FoundRow when it is built, so an empty first entry means nothing was
        // picked, and both boxes keep their text.
        if (found[0].toString().trimmed().isEmpty()) return;
        // The period goes first, since setting it clears the number box. In the other order the
        // picked number would be lost.
        period_->setText(found[0].toString().trimmed());
        first_->setText(found[1].toString().trimmed());
    });
    period_->setText(core::CurrentInvoicePeriod());
}

void InvoiceNumberListWindow::PrintInvoiceNumberList(bool preview) {
    // Runs before the box is read, so the query gets the adjusted text and the user sees the same
    // value.
    ui::PadControlDate(period_, 7);
    InvoiceNumberList list;
    Letterhead company;
    // The list and the letterhead are read in a block of their own. The busy cursor ends with the
    // block, before any message or preview opens.
    try {
        ui::BusyCursor busy;
        list = BuildInvoiceNumberList(period_->text(), first_->text());
        company = ReadLetterhead();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("查詢錯誤"), this);
        return;
    }
    if (list.rows.isEmpty()) {
        ui::inform(QStringLiteral("查無任何符合資料!"), QStringLiteral("訊息"), this);
        return;
    }
    // A separate block with a wider catch, because building and sending the document can fail for
    // reasons other than the database.
    try {
        auto layout = MakeNumberListLayout(list, company);
        sendDocument(layout->run(), preview, this, QStringLiteral("營業人使用收銀機專用統一發票明細表"));
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("錯誤"), this);
    }
}

// One class serves both lists. The flag sets the names, the title, the range boxes and their
// defaults here, and is kept for the filter built in PrintInvoiceList.
InvoiceListWindow::InvoiceListWindow(bool monthly, QWidget* parent) : QMainWindow(parent), monthly_(monthly) {
    QGridLayout* grid = printWindowFrame(
        this, monthly ? QStringLiteral("frm依單號排發票明細") : QStringLiteral("frm依客戶排發票明細"),
        monthly ? QStringLiteral("發票月報明細") : QStringLiteral("發票日報明細"),
        [this](bool preview) { PrintInvoiceList(preview); });
    QWidget* c = centralWidget();
    const QString range = monthly ? QStringLiteral("txt發票月份") : QStringLiteral("txt建檔日期");
    from_ = listBox(c, range + QStringLiteral("_起"), monthly ? 7 : 9);
    to_ = listBox(c, range + QStringLiteral("_末"), monthly ? 7 : 9);
    // Only the periods are limited by this key filter. The daily boxes hold dates with dashes,
    // such as "113-04-01", which is also why they take nine characters and not seven.
    if (monthly) {
        ui::filterKeys(from_, 1);
        ui::filterKeys(to_, 1);
    }
    numberFrom_ = listBox(c, QStringLiteral("txt發票號碼_起"), 10);
    numberTo_ = listBox(c, QStringLiteral("txt發票號碼_末"), 10);
    ui::upperKeys(numberFrom_);
    ui::upperKeys(numberTo_);
    grid->addWidget(new QLabel(monthly ? QStringLiteral("發票月份:") : QStringLiteral("建檔日期:"), c), 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(to_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("發票號碼:"), c), 2, 0);
    grid->addWidget(numberFrom_, 2, 1);
    grid->addWidget(numberTo_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("客　　戶:"), c), 3, 0);
    // Index 0 is the lower end of the customer range and index 1 the upper. Each handler captures
    // i by value, so it keeps its own side after the loop.
    for (int i = 0; i < 2; ++i) {
        customer_[i] = listBox(c, ui::arrayName(QStringLiteral("txt客戶代號"), i), 10);
        ui::holdCodeBox(customer_[i], QStringLiteral("客戶代號"));
        ui::upperKeys(customer_[i]);
        shortName_[i] = new QLabel(c);
        shortName_[i]->setObjectName(ui::arrayName(QStringLiteral("lbl客戶簡稱"), i));
        grid->addWidget(customer_[i], 3 + i, 1);
        grid->addWidget(shortName_[i], 3 + i, 2);
        // textEdited fires for typing but not for setText. A short name is therefore dropped as
        // soon as the user changes the code, yet survives when the program fills in both.
        // checkCustomer relies on this.
        connect(customer_[i], &QLineEdit::textEdited, shortName_[i], &QLabel::clear);
        connect(customer_[i], &QLineEdit::returnPressed, this, [this, i] { checkCustomer(i); });
    }
    // Kept only as a local: the two radio buttons exclude each other, so the print method needs to
    // read just byCustomer_.
    auto* byNumber = new QRadioButton(QStringLiteral("發票號碼"), c);
    byNumber->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), 0));
    byNumber->setChecked(true);
    byCustomer_ = new QRadioButton(QStringLiteral("客戶"), c);
    byCustomer_->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), 1));
    grid->addWidget(new QLabel(QStringLiteral("排序方式:"), c), 5, 0);
    grid->addWidget(byNumber, 5, 1);
    grid->addWidget(byCustomer_, 5, 2);
    includeVoid_ = new QCheckBox(QStringLiteral("作廢要列印"), c);
    includeVoid_->setObjectName(QStringLiteral("chk作廢要列印"));
    withItems_ = new QCheckBox(QStringLiteral("列印品名"), c);
    withItems_->setObjectName(QStringLiteral("chk印品名"));
    withRemark_ = new QCheckBox(QStringLiteral("列印備註"), c);
    withRemark_->setObjectName(QStringLiteral("chk印備註"));
    grid->addWidget(includeVoid_, 6, 0);
    grid->addWidget(withItems_, 6, 1);
    grid->addWidget(withRemark_, 6, 2);

    if (monthly) {
        from_->setText(core::CurrentInvoicePeriod());
        to_->setText(core::CurrentInvoicePeriod());
    } else {
        from_->setText(dashedMonthStart());
        to_->setText(dashedMonthEnd());
    }
    // Ten z characters fill the box and sort after digits and capital letters in ASCII order. With
    // the lower box left empty, the default range is meant to take in every number.
    numberTo_->setText(QStringLiteral("zzzzzzzzzz"));
    // The whole customer file is the default range.
    try {
        CustomerHit first, last;
        // With no customers on file the window still opens after the message, with its customer
        // boxes empty.
        if (!FirstAndLastCustomer(first, last)) {
            ui::inform(QStringLiteral("請先新增「客戶資料」!"), QStringLiteral("訊息"), this);
            return;
        }
        customer_[0]->setText(first.code);
        shortName_[0]->setText(first.shortName);
        customer_[1]->setText(last.code);
        shortName_[1]->setText(last.shortName);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有客戶資料錯誤"), this);
    }
}

// Turns the typed text into a customer. A direct match is used at once; otherwise the lookup
// window opens with the text as its search, and the picked row supplies code and short name. Both
// boxes are then rewritten together, so they always name the same customer.
void InvoiceListWindow::checkCustomer(int i) {
    CustomerHit hit;
    if (!FindCustomer(customer_[i]->text().trimmed(), hit)) {
        app::state().Lookup.LookupSearchText = customer_[i]->text().trimmed();
        lookups::showLookup(lookups::客戶輔助視窗(), this);
        const auto& found = app::state().Lookup.FoundRow;
        if (found[0].toString().trimmed().isEmpty()) {
            // Nothing was picked. An empty short name means the code was edited and never matched,
            // so it is cleared. A short name still showing means the code is unchanged since it
            // was last filled in, and it stays.
            if (shortName_[i]->text().isEmpty()) customer_[i]->clear();
            return;
        }
        hit = {found[0].toString().trimmed(), found[1].toString().trimmed(), {}};
    }
    customer_[i]->setText(hit.code);
    shortName_[i]->setText(hit.shortName);
}

void InvoiceListWindow::PrintInvoiceList(bool preview) {
    InvoiceListFilter f;
    f.monthly = monthly_;
    f.from = from_->text();
    f.to = to_->text();
    f.numberFrom = numberFrom_->text();
    f.numberTo = numberTo_->text();
    f.includeVoid = includeVoid_->isChecked();
    f.byCustomer = byCustomer_->isChecked();
    f.withItems = withItems_->isChecked();
    f.withRemark = withRemark_->isChecked();
    try {
        ui::BusyCursor busy;
        // A box that names no customer (by code or short name) leaves its side open.
        for (int i = 0; i < 2; ++i) {
            CustomerHit hit;
            // Resetting the hit makes sure both the code and the short name end up empty when
            // there is no match.
            if (!FindCustomer(customer_[i]->text().trimmed(), hit)) hit = {};
            customer_[i]->setText(hit.code);
            shortName_[i]->setText(hit.shortName);
        }
        // Read only after the loop, so the filter carries the resolved codes and not the typed
        // text.
        f.customerFrom = customer_[0]->text();
        f.customerTo = customer_[1]->text();
        // Checked before the layout is built, so an empty selection ends in a message and not in
        // an empty report.
        if (InvoiceListRowCount(f) == 0) {
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        auto layout = MakeInvoiceListLayout(f, ReadLetterhead().name);
        const report::Document doc = layout->run();
        // Ended before sending, since the preview runs modally and would otherwise keep the busy
        // cursor for as long as it is open.
        busy.done();
        sendDocument(doc, preview, this, windowTitle());
    } catch (const std::exception& e) {
        // One handler serves both kinds of failure. A database error shows its own text(), and any
        // other exception shows what() read as UTF-8.
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        ui::error(dbError ? dbError->text() : QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

InvoiceTurnoverWindow::InvoiceTurnoverWindow(QWidget* parent) : QMainWindow(parent) {
    QGridLayout* grid =
        printWindowFrame(this, QStringLiteral("frm發票營業額總表"), QStringLiteral("發票營業額總表"),
                         [this](bool preview) { PrintTurnover(preview); });
    QWidget* c = centralWidget();
    from_ = listBox(c, QStringLiteral("txt建檔日期_起"), 9);
    to_ = listBox(c, QStringLiteral("txt建檔日期_末"), 9);
    rollUp_ = new QCheckBox(QStringLiteral("客戶合併"), c);
    rollUp_->setObjectName(QStringLiteral("chk客戶合併"));
    perPeriod_ = new QCheckBox(QStringLiteral("依發票月份印表"), c);
    perPeriod_->setObjectName(QStringLiteral("chk依發票月份印表"));
    auto* byCustomer = new QRadioButton(QStringLiteral("客戶"), c);
    byCustomer->setObjectName(ui::arrayName(QStringLiteral("opt排序方式"), 0));
    byCustomer->setChecked(true);
    byTotal_ = new QRadioButton(QStringLiteral("金額"), c);
    byTotal_->setObjectName(ui::arrayName(QStringLiteral("opt排序方式"), 1));
    grid->addWidget(new QLabel(QStringLiteral("建檔日期:"), c), 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(to_, 1, 2);
    grid->addWidget(rollUp_, 2, 0);
    grid->addWidget(perPeriod_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("排序方式:"), c), 3, 0);
    grid->addWidget(byCustomer, 3, 1);
    grid->addWidget(byTotal_, 3, 2);
    // The default range is the whole current month, from its first day to its last.
    from_->setText(dashedMonthStart());
    to_->setText(dashedMonthEnd());
}

void InvoiceTurnoverWindow::PrintTurnover(bool preview) {
    TurnoverFilter f;
    f.from = from_->text();
    f.to = to_->text();
    f.rollUp = rollUp_->isChecked();
    f.perPeriod = perPeriod_->isChecked();
    f.byTotal = byTotal_->isChecked();
    try {
        ui::BusyCursor busy;
        // Comes before the layout, which receives only the filter and the company name and no
        // rows. A result of 0 ends the run with a message.
        if (FillTurnover(f) == 0) {
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        auto layout = MakeTurnoverLayout(f, ReadLetterhead().name);
        const report::Document doc = layout->run();
        // As in the invoice list, the busy cursor must be gone before a modal preview or print
        // dialog opens.
        busy.done();
        sendDocument(doc, preview, this, windowTitle());
    } catch (const std::exception& e) {
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        ui::error(dbError ? dbError->text() : QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

} // namespace invoices
