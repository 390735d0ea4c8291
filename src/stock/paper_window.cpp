/*
 * Puts the paper kinds on the generic master window and adds list-based queries and two printed
 * reports. The base window builds the boxes from PaperTable(), and the constructor then picks out
 * those it needs, so the pointers hold for the overrides called later. The first activation fills
 * the phrase lists, copies them to the query and print lists and opens a new record. A print run
 * takes its filter from the print page, leaves it in the shared application state, fetches the
 * rows and hands the finished layout to preview or printer.
 */
#include "stock/paper_window.h"

#include "admin/company_store.h"
#include "core/money.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/customer_lookup.h"
#include "report/output.h"
#include "report/preview.h"
#include "stock/paper_kind_fields.h"
#include "stock/paper_print_page.h"
#include "stock/paper_report_store.h"
#include "stock/paper_reports.h"
#include "stock/paper_store.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>

namespace stock {

namespace {

QString numberText(const QString& stored) {
    return core::AmountText(db::val(stored));
}

} // namespace

PaperWindow::PaperWindow(QWidget* parent) : masters::MasterWindow(PaperTable(), parent) {
    kind_ = new PaperKindFields(this, QStringLiteral("庫存令數"), QStringLiteral("庫存張數"),
                                QStringLiteral("庫存數量"));
    // The casts rest on the field kinds in PaperTable(): a Choice is a combo box here, a Text a
    // line edit. A cast to the wrong type gives null, and these pointers are used without a test,
    // so a change of kind there needs one here.
    name_ = qobject_cast<QComboBox*>(box(QStringLiteral("紙品名稱")));
    size_ = qobject_cast<QComboBox*>(box(QStringLiteral("紙品尺寸")));
    reams_ = qobject_cast<QLineEdit*>(box(QStringLiteral("庫存令數")));
    sheets_ = qobject_cast<QLineEdit*>(box(QStringLiteral("庫存張數")));
    quantity_ = qobject_cast<QLineEdit*>(box(QStringLiteral("庫存數量")));

    // Query: paper name and size from their lists, the customer typed.
    queryPanel()->setConditions({{QStringLiteral("紙品名稱"), 0},
                                 {QStringLiteral("紙品尺寸"), 0},
                                 {QStringLiteral("客戶名稱"), 10}});
    QLineEdit* conditionBox = queryPanel()->conditionBox();
    queryName_ = new QComboBox(conditionBox->parentWidget());
    queryName_->setObjectName(QStringLiteral("cbo紙品名稱查詢"));
    querySize_ = new QComboBox(conditionBox->parentWidget());
    querySize_->setObjectName(QStringLiteral("cbo紙品尺寸查詢"));
    for (QComboBox* c : {queryName_, querySize_}) {
        // Editable, so part of a name can be typed for the contains search; NoInsert keeps such
        // typed text out of the list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        ui::setExempt(c);
        // Looks for the layout that holds the condition box; indexOf() is -1 in the others. The
        // lists land right beside the box, and as one of the three inputs shows at a time they
        // seem to share its place.
        for (QBoxLayout* l : conditionBox->parentWidget()->findChildren<QBoxLayout*>())
            if (int i = l->indexOf(conditionBox); i >= 0) l->insertWidget(i + 1, c);
    }
    for (int i = 0; i < 3; ++i)
        if (auto* o = queryPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
                // The button being switched off also sends toggled, so only the one going on may
                // choose the input.
                if (on) showConditionInput(i);
            });
    // Set by hand once, since no toggled signal has come through the new connections yet.
    showConditionInput(0);
    // Reams and sheets, counted from 0 in the column order of QueryPapers().
    for (int c : {5, 6})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);

    // The paper print page takes the place of the frame's.
    auto* stack = qobject_cast<QStackedWidget*>(centralWidget());
    print_ = new PaperPrintPage(stack);
    stack->addWidget(print_);
    addMode(QStringLiteral("列印"), QStringLiteral("print"), print_);
    setAction(QStringLiteral("print"), [this] { enterPrintMode(); });
    connect(print_, &PaperPrintPage::printRequested, this, &PaperWindow::PrintStockReport);
    connect(print_, &PaperPrintPage::returnRequested, this, &PaperWindow::ReturnToPreviousMode);

    resize(ui::twips(9600), ui::twips(5400));
    ui::CenterForm(this);
}

void PaperWindow::lockStockBoxes() {
    ui::LockFieldYellow(reams_);
    ui::LockFieldYellow(sheets_);
}

bool PaperWindow::readRecord(const QString& code) {
    // Cleared before the read, so a read that fails does not leave the former paper's customer
    // name standing.
    kind_->customerName()->clear();
    if (!MasterWindow::readRecord(code)) return false;
    // The category's rule holds for every paper shown, also one of the category shown before it.
    kind_->categoryRule();
    lockStockBoxes();
    // Taken before the reams and sheets boxes are rewritten and put back after them, so whatever a
    // change of those boxes does to the total, the stored figure is the one that remains.
    const QString stored = quantity_->text();
    reams_->setText(numberText(reams_->text()));
    sheets_->setText(numberText(sheets_->text()));
    quantity_->setText(numberText(stored)); // the stored total stays in the hidden box
    kind_->showStoredCustomer();
    return true;
}

void PaperWindow::newRecordDefaults() {
    MasterWindow::newRecordDefaults();
    // Comes after the base has set its defaults, so the boxes of a new record end up empty
    // whatever the base put there.
    for (QLineEdit* e : {reams_, sheets_, quantity_})
        e->clear();
    lockStockBoxes();
    for (QComboBox* c : {kind_->category(), queryName_, querySize_, print_->categoryList(), print_->nameList(),
                         print_->sizeList()})
        ui::EnableField(c);
    kind_->category()->setCurrentIndex(-1);
    kind_->categoryRule();
    ui::afterEvent(kind_->category(), [this] { kind_->category()->setFocus(); });
}

bool PaperWindow::checkRecord() {
    // True means refused here, the opposite of this method's own result. The total is tested
    // before the base runs its checks.
    if (kind_->refuseUnfitTotal()) return false;
    return MasterWindow::checkRecord();
}

void PaperWindow::afterAddSaved() {
    // NewCode() gives nothing beforehand, so the code comes from the key box after the save and
    // the record is shown again by it.
    ShowRecord(keyField()->text().trimmed());
}

void PaperWindow::showConditionInput(int condition) {
    queryPanel()->conditionBox()->setVisible(condition == 2);
    queryName_->setVisible(condition == 0);
    querySize_->setVisible(condition == 1);
}

ui::RecordWindow::QuerySpec PaperWindow::BuildQuery() {
    // Condition and text are read now and captured by value, so the query runs with what stood in
    // the boxes at this moment. The eleven widths below match the columns of QueryPapers() one by
    // one.
    const int condition = queryPanel()->condition();
    const QString text = condition == 0   ? queryName_->currentText()
                         : condition == 1 ? querySize_->currentText()
                                          : queryPanel()->conditionText();
    // 客戶代號 hidden: with the kind's other columns it places a paper picked from the list in the window's order.
    return {[condition, text] { return QueryPapers(condition, text); },
            {0, 1000, 1600, 1400, 800, 1100, 1100, 1200, 5000, 0, 0}};
}

void PaperWindow::firstActivation() {
    // Leaves before any list is filled or a new record is opened; the window stays up with its
    // inputs locked.
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    // Both fills must come before the copying below, which takes whatever the name and size boxes
    // hold by then.
    kind_->fillCategories();
    fillChoices();
    // The query and print lists take the same phrases.
    const std::pair<QComboBox*, QList<QComboBox*>> copies[] = {{name_, {queryName_, print_->nameList()}},
                                                               {size_, {querySize_, print_->sizeList()}}};
    for (const auto& [from, to] : copies)
        for (QComboBox* c : to) {
            c->clear();
            for (int i = 0; i < from->count(); ++i)
                c->addItem(from->itemText(i));
            // The first item added to an empty combo box becomes the current one, so the choice is
            // taken back; otherwise a query would start with the first phrase already set.
            c->setCurrentIndex(-1);
        }
    AddRecord();
}

void PaperWindow::enterPrintMode() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
    print_->prepare();
}

void PaperWindow::PrintStockReport(bool preview) {
    ui::BusyCursor busy;
    const PaperReportFilter f = print_->filter();
    // A reference into the shared application state: what is written here outlasts the run.
    auto& print = app::state().PrintParameters;
    print.PrintDateFrom = f.dateFrom;
    print.PrintDateTo = f.dateTo;
    print.PrintRangeFrom = f.customer;
    app::state().Misc.DetailKind = f.category;
    try {
        const bool stockList = print_->stockListChosen();
        db::ListRows rows;
        QHash<QString, double> openings;
        if (stockList) {
            rows = StockListRows(f);
        } else {
            try {
                // Has to run before MovementRows(), which reports the rows put there. Its own try
                // gives a failure here a title of its own and ends the run.
                FillMovementWorkTable(f);
            } catch (const db::Error& e) {
                // Never a report of rows this run did not put there.
                busy.done();
                ui::error(e.text(), QStringLiteral("處理資料錯誤"), this);
                return;
            }
            rows = MovementRows(f);
            openings = OpeningBalances(f);
        }
        if (rows.rows.isEmpty()) {
            // The busy cursor ends before a message or dialog opens, here and at the other exits,
            // so the user does not answer it under a waiting cursor.
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        auto& letterhead = app::state().CompanyLetterhead;
        // Passed by reference into the shared state and read before the layout is built, which
        // takes the company name from it.
        admin::ReadCompanyLetterhead(letterhead, false);
        std::unique_ptr<report::Report> layout =
            stockList ? StockListReport(rows, letterhead.CompanyName)
                      : MovementReport(rows, openings,
                                       {print_->optionTicked(), f.dateFrom, f.dateTo, letterhead.CompanyName});
        const QString title = stockList ? QStringLiteral("紙品庫存明細表") : QStringLiteral("紙品異動表");
        busy.done();
        if (preview)
            ui::runModal(report::PreviewWindow(layout->run(), this, title));
        else
            report::printWithDialog(*layout, this, title);
    } catch (const db::Error& e) {
        // Handlers are tried in order, so the database error stands before the general one and
        // shows its own text().
        busy.done();
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
    } catch (const std::exception& e) {
        busy.done();
        ui::error(QString::fromUtf8(e.what()), QStringLiteral("印表錯誤"), this);
    }
}

QWidget* createPaperWindow() {
    // QPointer turns null when the window is destroyed, so the next call builds a new one; until
    // then each call returns the same window.
    static QPointer<PaperWindow> instance;
    if (!instance) instance = new PaperWindow;
    return instance;
}

} // namespace stock
