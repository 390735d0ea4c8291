/*
 * Runs the window that asks for a date range and a customer range and previews or prints the
 * quotation list. The first activation loads the customers into customers_ and fills in default
 * ranges; after that Enter moves from box to box, looking up a customer on the way. Printing
 * checks the entries again, builds the whole report and only then shows or prints it. customers_
 * is the shared list that the lookup and the final check both match against, and the name label
 * beside a code tells whether that code has been resolved.
 */
#include "quotes/quote_list_window.h"

#include "admin/company_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "quotes/quote_reports.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/record_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace quotes {

QuoteListWindow::QuoteListWindow(const QString& openMode, QWidget* parent)
    : QMainWindow(parent), openMode_(openMode) {
    setObjectName(QStringLiteral("frm報價明細表"));
    setWindowTitle(openMode);
    auto* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = ui::addToolbarKey(bar, QStringLiteral("exit"), QStringLiteral("   離開   "),
                                      QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    auto* box = new QGroupBox(QStringLiteral("條件設定"), central);
    auto* g = new QGridLayout(box);
    g->addWidget(new QLabel(QStringLiteral("報價日期:"), box), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("客　　戶:"), box), 1, 0);
    const QString dateNames[] = {QStringLiteral("txt報價日期_起"), QStringLiteral("txt報價日期_末")};
    for (int i = 0; i < 2; ++i) {
        date_[i] = new QLineEdit(box);
        date_[i]->setObjectName(dateNames[i]);
        ui::setBoxLength(date_[i], 7);
        ui::filterKeys(date_[i], 1);
        QLineEdit* d = date_[i];
        // Enter never reaches the date box, because eventFilter consumes it; the padding then
        // comes from the focus change, which also emits editingFinished.
        connect(d, &QLineEdit::editingFinished, this, [d] { ui::PadControlDate(d, 0); });
        code_[i] = new QLineEdit(box);
        code_[i]->setObjectName(ui::arrayName(QStringLiteral("txt客戶代號"), i));
        ui::setBoxLength(code_[i], 10);
        ui::upperKeys(code_[i]);
        // Qt calls the filter installed last first, so the window's own filter goes in before
        // holdCodeBox; swapped, Enter would move on before the code is judged.
        code_[i]->installEventFilter(this);
        ui::holdCodeBox(code_[i], QStringLiteral("客戶代號")); // judged before the window's Enter
        date_[i]->installEventFilter(this);
        name_[i] = new QLabel(box);
        name_[i]->setObjectName(ui::arrayName(QStringLiteral("lbl客戶簡稱"), i));
        name_[i]->setMinimumWidth(ui::twips(1500));
        // textEdited fires for typing but not for setText, so the name goes blank as soon as the
        // user changes the code, yet stays when lookupCustomer or normalise fills both.
        // lookupCustomer relies on that blank label.
        connect(code_[i], &QLineEdit::textEdited, name_[i], &QLabel::clear);
        // Each end of the range takes three grid columns: boxes in 1 and 4, names in 2 and 5, with
        // column 3 left for the ～.
        g->addWidget(date_[i], 0, 1 + 3 * i);
        g->addWidget(code_[i], 1, 1 + 3 * i);
        g->addWidget(name_[i], 1, 2 + 3 * i);
    }
    g->addWidget(new QLabel(QStringLiteral("～"), box), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("～"), box), 1, 3);
    v->addWidget(box);
    auto* b = new QHBoxLayout;
    const std::pair<const char*, const char*> keys[] = {
        {"ssc列印", "列印"}, {"ssc預覽列印", "預覽列印"}, {"ssc回前畫面_列印", "離　　開"}};
    for (const auto& [name, caption] : keys) {
        auto* k = new QPushButton(QString::fromUtf8(caption), central);
        k->setObjectName(QString::fromUtf8(name));
        b->addWidget(k);
    }
    v->addLayout(b);
    setCentralWidget(central);
    // The buttons are found by the object names set in the loop above; a name changed there has to
    // change here too, or findChild returns null.
    connect(findChild<QPushButton*>(QStringLiteral("ssc列印")), &QPushButton::clicked, this,
            [this] { PrintQuoteList(false); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc預覽列印")), &QPushButton::clicked, this,
            [this] { PrintQuoteList(true); });
    connect(findChild<QPushButton*>(QStringLiteral("ssc回前畫面_列印")), &QPushButton::clicked, this,
            &QWidget::close);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(new QLabel(QStringLiteral("系統日期"), statusBar()));
    statusBar()->addWidget(new QLabel(core::TodayRocSlashed(), statusBar()));
    // The loop creates the boxes as date, code, date, code. This order puts both dates first, and
    // Enter follows it through focusNextChild.
    setTabOrder(date_[0], date_[1]);
    setTabOrder(date_[1], code_[0]);
    setTabOrder(code_[0], code_[1]);
    ui::CenterForm(this);
}

bool QuoteListWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && firstActivation_) {
        // Cleared before the call, because a message box opened inside it gives the activation
        // back to this window when it closes and would start the loading again.
        firstActivation_ = false;
        firstActivation();
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QMainWindow::event(e);
}

// Loads the customers and sets the default ranges. On a database error or an empty customer table
// it tells the user and leaves the boxes blank; it is not tried again, as the flag is already
// cleared.
void QuoteListWindow::firstActivation() {
    try {
        ui::BusyCursor busy;
        customers_ = QuoteListCustomers();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有客戶資料錯誤"), this);
        return;
    }
    if (customers_.rows.isEmpty()) {
        ui::inform(QStringLiteral("請先新增「客戶資料」!"), QStringLiteral("訊息"), this);
        return;
    }
    // The first five characters of today's date are year and month; adding 01 gives the first of
    // the month in the seven characters the box holds.
    date_[0]->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
    date_[1]->setText(core::MonthEndRoc());
    // Column 0 is the code and column 1 the short name. First to last row spans all customers only
    // if the rows come in code order.
    const QVariantList& first = customers_.rows.first();
    const QVariantList& last = customers_.rows.last();
    code_[0]->setText(first[0].toString().trimmed());
    name_[0]->setText(first[1].toString().trimmed());
    code_[1]->setText(last[0].toString().trimmed());
    name_[1]->setText(last[1].toString().trimmed());
    date_[0]->setFocus();
    date_[0]->selectAll();
}

bool QuoteListWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            for (int i = 0; i < 2; ++i)
                if (o == code_[i]) lookupCustomer(i);
            // Focus moves on even when the lookup found nothing. Returning true keeps the key from
            // the box itself.
            focusNextChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

// Resolves box i from its text: an exact code or short name in customers_ is taken at once, the
// first match winning; anything else opens the lookup window with the text as its search.
void QuoteListWindow::lookupCustomer(int i) {
    const QString typed = code_[i]->text().trimmed();
    for (const QVariantList& r : customers_.rows)
        if (r[0].toString().trimmed() == typed || r[1].toString().trimmed() == typed) {
            code_[i]->setText(r[0].toString().trimmed());
            name_[i]->setText(r[1].toString().trimmed());
            return;
        }
    app::state().Lookup.LookupSearchText = typed;
    lookups::showLookup(lookups::客戶輔助視窗(), this);
    const QString code = lookups::foundCode();
    if (!code.isEmpty()) {
        code_[i]->setText(code);
        name_[i]->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
    } else if (name_[i]->text().isEmpty()) {
        code_[i]->clear();
    }
}

void QuoteListWindow::normalise(int i) {
    const QString typed = code_[i]->text().trimmed();
    for (const QVariantList& r : customers_.rows)
        if (!typed.isEmpty() && (r[0].toString().trimmed() == typed || r[1].toString().trimmed() == typed)) {
            code_[i]->setText(r[0].toString().trimmed());
            name_[i]->setText(r[1].toString().trimmed());
            return;
        }
    code_[i]->clear();
    name_[i]->clear();
}

void QuoteListWindow::PrintQuoteList(bool preview) {
    if (!ui::EndCodeLengths(this) || !ui::EndFigureEntries(this)) return; // a code or a figure past its box
    for (int i = 0; i < 2; ++i) {
        // Padded once more, since a date put in by setText has not been through editingFinished.
        ui::PadControlDate(date_[i], 0);
        if (core::CheckRocDate(date_[i]->text().trimmed()) != 0) {
            ui::warn(QStringLiteral("「報價日期」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
            date_[i]->setFocus();
            return;
        }
    }
    // Catches a code typed without Enter, which lookupCustomer has not seen. It opens no window;
    // text that matches no customer is cleared.
    normalise(0);
    normalise(1);
    // Only this exact title selects the won quotations; any other openMode_ gives false, the
    // not-won list.
    const QuoteListRange range{openMode_ == QStringLiteral("已成交明細表"), date_[0]->text().trimmed(),
                               date_[1]->text().trimmed(), code_[0]->text().trimmed(),
                               code_[1]->text().trimmed()};
    try {
        ui::BusyCursor busy;
        admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
        QuoteListReport list(openMode_, range, app::state().CompanyLetterhead.CompanyName);
        const report::Document doc = list.run();
        // Ends the wait cursor before a message, preview or print dialog waits for the user.
        busy.done();
        if (doc.isEmpty()) {
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        if (preview)
            ui::runModal(report::PreviewWindow(doc, this, openMode_));
        else
            report::printWithDialog(doc, this, openMode_);
    } catch (const std::exception& e) {
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

// No parent is passed, so Qt's object tree does not delete the window; that is left to the caller.
QWidget* createQuoteListWindow(const QString& openMode) {
    return new QuoteListWindow(openMode);
}

} // namespace quotes
