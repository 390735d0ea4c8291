/*
 * Puts up the selection window of a billing statement and turns its boxes into a printed,
 * previewed or exported run. The constructor builds either the printing or the finishing form;
 * some controls are made for printing work only, so code that touches them must first look at the
 * kind of work. The first showing fills in the current month. The output buttons go through
 * output(): check and pad the range, resolve the customers, take a StatementRequest, load texts
 * and rows, then lay out or hand over to the export.
 */
#include "billing/statement_window.h"

#include "billing/statement_export_window.h"

#include "admin/installation_settings.h"
#include "billing/statement_dialogs.h"
#include "billing/statement_layouts.h"
#include "billing/statement_store.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/party_box.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace billing {

namespace {

QLineEdit* statementBox(QWidget* parent, const QString& name, int maxLength, bool digits) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    ui::setBoxLength(e, maxLength);
    e->setFixedWidth(ui::twips(maxLength > 5 ? 1300 : 900));
    if (digits) ui::filterKeys(e, 1);
    return e;
}

// A pair of option buttons named name0, name1; the first selected.
std::array<QRadioButton*, 2> statementOptions(QWidget* parent, QGridLayout* grid, int row,
                                              const QString& label, const QString& name, const QString& first,
                                              const QString& second) {
    // One holder widget per pair lets callers reach the whole row through parentWidget() of a
    // button, which is how the type and paper rows are hidden. The button group keeps the choice
    // exclusive within the pair.
    auto* holder = new QWidget(parent);
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(holder);
    std::array<QRadioButton*, 2> b{new QRadioButton(first, holder), new QRadioButton(second, holder)};
    for (int i = 0; i < 2; ++i) {
        b[i]->setObjectName(name + QString::number(i));
        group->addButton(b[i]);
        h->addWidget(b[i]);
    }
    h->addStretch();
    b[0]->setChecked(true);
    // The caption goes with its buttons: hiding an option hides both.
    auto* caption = new QLabel(label, holder);
    caption->setFixedWidth(ui::twips(1300));
    h->insertWidget(0, caption);
    grid->addWidget(holder, row, 0, 1, 2);
    return b;
}

QCheckBox* statementCheck(QWidget* parent, const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

// zanthe.ini [statements] TaxIdShiftFirmPrefix: the billing names that start with it
// open with the tax id moved down.
QString taxIdShiftFirmPrefix() {
    // A missing key gives an empty text, which showEvent takes as no firm wanting the shift.
    QSettings ini(admin::installationSettingsPath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("statements/TaxIdShiftFirmPrefix")).toString().trimmed();
}

} // namespace

StatementWindow::StatementWindow(StatementWork work, QWidget* parent)
    : QWidget(parent, Qt::Window), work_(work) {
    const bool printing = work == StatementWork::Printing;
    setObjectName(printing ? QStringLiteral("frm請款明細表") : QStringLiteral("frm請款明細表_加工"));
    setWindowTitle(printing ? QStringLiteral("請款明細表-印工") : QStringLiteral("請款明細表-加工"));
    // Closing deletes the window, so it must live on the heap, and a plain pointer kept elsewhere
    // goes stale.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* exit = toolbar->addAction(QStringLiteral("離開"));
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    if (printing) {
        QAction* settings = toolbar->addAction(QStringLiteral("設定"));
        settings->setObjectName(QStringLiteral("設定"));
        settings->setToolTip(QStringLiteral("設定"));
        connect(settings, &QAction::triggered, this, &StatementWindow::openSettings);
    }
    layout->addWidget(toolbar);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(ui::twips(120), ui::twips(120), ui::twips(120), ui::twips(120));
    layout->addLayout(body);

    // Conditions.
    auto* conditions = new QGroupBox(QStringLiteral("條件設定"), this);
    conditions->setObjectName(QStringLiteral("SSPanel10"));
    auto* grid = new QGridLayout(conditions);
    int row = 0;
    auto* customerRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* box = statementBox(conditions, QStringLiteral("txt客戶代號%1").arg(i), 10, false);
        auto* label = new QLabel(conditions);
        label->setObjectName(QStringLiteral("lbl客戶簡稱%1").arg(i));
        label->setMinimumWidth(ui::twips(1200));
        customers_[i] = new lookups::CustomerBox(box, label, this);
        if (i == 1) customerRow->addWidget(new QLabel(QStringLiteral("～"), conditions));
        customerRow->addWidget(box);
        customerRow->addWidget(label);
    }
    grid->addWidget(new QLabel(QStringLiteral("客　　戶:"), conditions), row, 0);
    grid->addLayout(customerRow, row++, 1);

    // Captures row by reference and moves it on only after both the lead and the boxes are placed,
    // so the two share one grid row.
    const auto rangeRow = [&](QWidget* lead, QLineEdit* from, QLineEdit* to) {
        auto* h = new QHBoxLayout;
        h->addWidget(from);
        h->addWidget(new QLabel(QStringLiteral("～"), conditions));
        h->addWidget(to);
        h->addStretch();
        grid->addWidget(lead, row, 0);
        grid->addLayout(h, row++, 1);
    };
    if (printing) {
        monthFrom_ = statementBox(conditions, QStringLiteral("txt年月_起"), 5, true);
        monthTo_ = statementBox(conditions, QStringLiteral("txt年月_末"), 5, true);
        dateFrom_ = statementBox(conditions, QStringLiteral("txt日期_起"), 7, true);
        dateTo_ = statementBox(conditions, QStringLiteral("txt日期_末"), 7, true);
        auto* group = new QButtonGroup(conditions);
        byMonth_ = {new QRadioButton(QStringLiteral("請款年月:"), conditions),
                    new QRadioButton(QStringLiteral("接單日期:"), conditions)};
        for (int i = 0; i < 2; ++i) {
            byMonth_[i]->setObjectName(QStringLiteral("sopt年月%1").arg(i));
            group->addButton(byMonth_[i]);
        }
        byMonth_[0]->setChecked(true);
        rangeRow(byMonth_[0], monthFrom_, monthTo_);
        rangeRow(byMonth_[1], dateFrom_, dateTo_);
        // clicked fires for the user's choice, not for a setChecked from code, so the focus moves
        // only when someone picks a kind of range.
        connect(byMonth_[0], &QRadioButton::clicked, this, [this] { monthFrom_->setFocus(); });
        connect(byMonth_[1], &QRadioButton::clicked, this, [this] { dateFrom_->setFocus(); });
        for (QLineEdit* d : {dateFrom_, dateTo_})
            connect(d, &QLineEdit::editingFinished, d, [d] { ui::PadControlDate(d, 7); });

        options_ = statementCheck(conditions, QStringLiteral("chk選項"), QStringLiteral("選項"));
        grid->addWidget(options_, row++, 0);
        // The options start folded away but still take effect: request() reads them whether or not
        // the frame is open.
        optionsFrame_ = new QWidget(conditions);
        optionsFrame_->setObjectName(QStringLiteral("pic選項"));
        optionsFrame_->hide();
        auto* og = new QGridLayout(optionsFrame_);
        og->setContentsMargins(0, 0, 0, 0);
        int o = 0;
        unbilled_ =
            statementOptions(optionsFrame_, og, o++, QStringLiteral("請款狀態:"), QStringLiteral("sopt請款"),
                             QStringLiteral("未請款"), QStringLiteral("全部(含已請款)"));
        sort_ =
            statementOptions(optionsFrame_, og, o++, QStringLiteral("排　　序:"), QStringLiteral("sopt排序"),
                             QStringLiteral("接單日期"), QStringLiteral("客戶單號"));
        typeSize_ = statementOptions(optionsFrame_, og, o++, QStringLiteral("字體大小:"),
                                     QStringLiteral("sopt字體"), QStringLiteral("大"), QStringLiteral("小"));
        // Overrides the helper's rule that the first is selected: small type is the default, and
        // index 0, 大, is what request() reads as largeType.
        typeSize_[1]->setChecked(true);
        typeFrame_ = typeSize_[0]->parentWidget();
        typeFrame_->setObjectName(QStringLiteral("pic字體"));
        paper_ = statementOptions(optionsFrame_, og, o++, QStringLiteral("紙張大小:"),
                                  QStringLiteral("sopt紙張"), QStringLiteral("全張"), QStringLiteral("半張"));
        paperFrame_ = paper_[0]->parentWidget();
        paperFrame_->setObjectName(QStringLiteral("pic紙張"));
        dateField_ =
            statementOptions(optionsFrame_, og, o++, QStringLiteral("列印日期:"), QStringLiteral("sopt日期"),
                             QStringLiteral("接單日期"), QStringLiteral("完工日期"));
        // Sorting by date uses the same column that is printed, see StatementRequest::dateColumn,
        // so the caption of the sort option follows the choice. One connection is enough: picking
        // the other button unchecks this one, and toggled arrives with false.
        connect(dateField_[1], &QRadioButton::toggled, this, [this](bool finish) {
            sort_[0]->setText(finish ? QStringLiteral("完工日期") : QStringLiteral("接單日期"));
        });
        finishedQty_ = statementCheck(optionsFrame_, QStringLiteral("schk成品數量"),
                                      QStringLiteral("顏色欄改印成品數量"));
        withoutNo_ =
            statementCheck(optionsFrame_, QStringLiteral("schk列印備註"), QStringLiteral("不印客戶單號"));
        noSmallName_ =
            statementCheck(optionsFrame_, QStringLiteral("schk不印小品名"), QStringLiteral("不印小品名"));
        noSeparator_ =
            statementCheck(optionsFrame_, QStringLiteral("schk不印區隔線"), QStringLiteral("不印間隔線"));
        taxIdDown_ =
            statementCheck(optionsFrame_, QStringLiteral("schk統編下移"), QStringLiteral("統一編號下移"));
        // Two columns below the five option rows: the counter puts box 0 in row 5, column 0, box 1
        // in row 5, column 1, and box 4 in row 7, column 0.
        int c = 0;
        for (QCheckBox* box : {finishedQty_, withoutNo_, noSmallName_, noSeparator_, taxIdDown_})
            og->addWidget(box, o + c / 2, c % 2), ++c;
        grid->addWidget(optionsFrame_, row++, 0, 1, 2);
        connect(options_, &QCheckBox::toggled, optionsFrame_, &QWidget::setVisible);
    } else {
        monthFrom_ = statementBox(conditions, QStringLiteral("txt請款年月_起"), 5, true);
        monthTo_ = statementBox(conditions, QStringLiteral("txt請款年月_末"), 5, true);
        rangeRow(new QLabel(QStringLiteral("請款年月:"), conditions), monthFrom_, monthTo_);
        dateField_ =
            statementOptions(conditions, grid, row++, QStringLiteral("列印日期:"), QStringLiteral("sopt日期"),
                             QStringLiteral("接單日期"), QStringLiteral("完工日期"));
    }
    // row is now the first unused one; giving it the stretch keeps the filled rows together at the
    // top.
    grid->setRowStretch(row, 1);
    body->addWidget(conditions, 1);

    // Output.
    auto* outputPanel = new QGroupBox(printing ? QStringLiteral("選擇報表") : QString(), this);
    outputPanel->setObjectName(QStringLiteral("SSPanel2"));
    auto* out = new QVBoxLayout(outputPanel);
    if (printing) {
        auto* tables = new QGridLayout;
        auto* group = new QButtonGroup(outputPanel);
        // Index i is one below the table number, so 表5 is index 4 and lands in row 1, column 1.
        for (int i = 0; i < 6; ++i) {
            tables_[i] = new QRadioButton(QStringLiteral("表%1").arg(i + 1), outputPanel);
            tables_[i]->setObjectName(QStringLiteral("sopt選擇報表%1").arg(i));
            group->addButton(tables_[i]);
            tables->addWidget(tables_[i], i / 3, i % 3);
            connect(tables_[i], &QRadioButton::clicked, this, [this, i] { chooseTable(i); });
        }
        tables_[0]->setChecked(true);
        out->addLayout(tables);
    }
    const auto outputButton = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, outputPanel);
        b->setObjectName(name);
        b->setAutoDefault(false);
        out->addWidget(b);
        return b;
    };
    QPushButton* print = outputButton(QStringLiteral("ssc列印"), QStringLiteral("列印"));
    QPushButton* preview = outputButton(QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"));
    excel_ = outputButton(QStringLiteral("ssc轉Excel檔"), QStringLiteral("轉Excel檔"));
    QPushButton* close = outputButton(QStringLiteral("ssc回前畫面_列印"), QStringLiteral("離　　開"));
    out->addStretch();
    // output() tells the actions apart by these exact texts, and one it does not know is printed.
    // The export's text is 轉Excel, without the 檔 of its button.
    connect(print, &QPushButton::clicked, this, [this] { output(QStringLiteral("列印")); });
    connect(preview, &QPushButton::clicked, this, [this] { output(QStringLiteral("預覽列印")); });
    connect(excel_, &QPushButton::clicked, this, [this] { output(QStringLiteral("轉Excel")); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    body->addWidget(outputPanel);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(status);

    ui::installFormKeys(this);
    // setChecked(true) on the first table emits no clicked, so its visibility rules are applied by
    // hand. This has to come after the panels are built, as chooseTable reaches excel_ and the
    // option frames.
    if (printing) chooseTable(0);
}

StatementWindow::~StatementWindow() = default;

// Qt calls this on later showings too. The flag is cleared before the defaults are set, so they
// are filled in at most once and do not overwrite what the user typed, even if openRange ends the
// method early.
void StatementWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    const QString today = core::TodayRoc();
    if (!lookups::CustomerBox::openRange(*customers_[0], *customers_[1], this)) return;
    monthFrom_->setText(today.left(5));
    monthTo_->setText(today.left(5));
    // Null in the finishing window, like taxIdDown_ below, so both blocks are for printing work
    // alone. With 1040815 as today the first date becomes 1040801.
    if (dateFrom_) {
        dateFrom_->setText(today.left(5) + QStringLiteral("01"));
        dateTo_->setText(core::MonthEndRoc());
    }
    if (taxIdDown_ && app::state().SystemSettings.Setting8 == QLatin1String("1")) {
        try {
            // A throwaway request, loaded just for the first letterhead's name; a run loads its
            // own.
            StatementRequest r;
            LoadStatementTexts(r);
            const QString prefix = taxIdShiftFirmPrefix();
            // The two leading characters decide, on both sides. An empty prefix is ruled out
            // first, because it would match a firm without a name.
            if (!prefix.isEmpty() && r.first.name.left(2) == prefix.left(2)) taxIdDown_->setChecked(true);
        } catch (const db::Error&) {
            // Only a convenience; the box stays unticked.
        }
    }
    monthFrom_->setFocus();
    monthFrom_->selectAll();
}

// Sets which options the chosen table offers. It only shows and hides: a hidden box keeps its
// tick, and request() still reads it. With 表4, for instance, the quantity box appears while paper
// size, type size and the tax id box go.
void StatementWindow::chooseTable(int index) {
    const int table = index + 1;
    for (int i = 0; i < 6; ++i) {
        QPalette p = tables_[i]->palette();
        p.setColor(QPalette::WindowText, i == index ? QColor(0, 0, 255) : QColor(0x80, 0x80, 0x80));
        tables_[i]->setPalette(p);
    }
    const bool setting8 = app::state().SystemSettings.Setting8 == QLatin1String("1");
    typeFrame_->setVisible(table <= 2);
    excel_->setVisible(table <= 2);
    withoutNo_->setVisible(table <= 4);
    noSmallName_->setVisible(table <= 3 || table == 6);
    noSeparator_->setVisible(table != 5);
    finishedQty_->setVisible(table == 4);
    paperFrame_->setVisible(table != 4);
    taxIdDown_->setVisible(setting8 && table != 4);
}

// Checks only the kind of range in use and writes the padded text back, since request() reads the
// boxes afterwards. An empty month is refused; an empty date passes and leaves that end open.
bool StatementWindow::checkRange() {
    const bool printing = work_ == StatementWork::Printing;
    if (!printing || byMonth_[0]->isChecked()) {
        for (QLineEdit* box : {monthFrom_, monthTo_}) {
            QString t = box->text();
            const bool ok = CheckStatementMonth(t);
            box->setText(t);
            if (!ok) {
                ui::warn(QStringLiteral("「請款年月」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
                box->setFocus();
                return false;
            }
        }
        return true;
    }
    for (QLineEdit* box : {dateFrom_, dateTo_}) {
        QString t = box->text();
        const bool ok = CheckStatementDate(t);
        box->setText(t);
        if (!ok) {
            ui::warn(QStringLiteral("「接單日期」日期輸入錯誤!"), QStringLiteral("錯誤"), this);
            box->setFocus();
            return false;
        }
    }
    return true;
}

// Must run after checkRange() and resolveForPrint(), which settle the boxes it copies from.
// Statement settings, letterheads, remark and print date stay at their defaults until
// LoadStatementTexts fills them.
StatementRequest StatementWindow::request() const {
    StatementRequest r;
    r.work = work_;
    const bool printing = work_ == StatementWork::Printing;
    // Finishing work knows only months; byMonth_ is tested second because its buttons do not exist
    // there.
    r.byMonth = !printing || byMonth_[0]->isChecked();
    r.dateFrom = (r.byMonth ? monthFrom_ : dateFrom_)->text().trimmed();
    r.dateTo = (r.byMonth ? monthTo_ : dateTo_)->text().trimmed();
    r.customerFrom = customers_[0]->code();
    r.customerTo = customers_[1]->code();
    r.byFinishDate = dateField_[1]->isChecked();
    const auto& settings = app::state().SystemSettings;
    r.noPreviousUnpaid = settings.Setting8 == QLatin1String("1");
    r.thousandRunsAtLeastOne = settings.Setting16 == QLatin1String("1");
    r.halfSheetPaper = settings.HalfSheetPaper;
    // The option controls read below are not created for finishing work, so this return must stay
    // ahead of them.
    if (!printing) {
        r.unbilledOnly = false;
        return r;
    }
    r.unbilledOnly = unbilled_[0]->isChecked();
    r.byCustomerOrderNo = sort_[1]->isChecked();
    for (int i = 0; i < 6; ++i)
        if (tables_[i]->isChecked()) r.table = i + 1;
    r.largeType = typeSize_[0]->isChecked();
    r.withoutCustomerOrderNo = withoutNo_->isChecked();
    r.halfSheet = !paper_[0]->isChecked();
    r.noSmallName = noSmallName_->isChecked();
    r.noSeparator = noSeparator_->isChecked();
    // The tick counts only with Setting8 "1", the condition under which chooseTable shows the box.
    r.taxIdDown = r.noPreviousUnpaid && taxIdDown_->isChecked();
    r.finishedQtyForColour = finishedQty_->isChecked();
    return r;
}

// Runs its steps in a fixed order: the range check comes before the busy pointer, the customer
// boxes before request() takes their codes, and the texts before the layout is chosen. Nothing is
// laid out when no line matches.
void StatementWindow::output(const QString& action) {
    if (!checkRange()) return;
    // Declared outside the try block so that the handler can end it too. done() comes before the
    // messages, the preview and the print dialog below, which wait for the user.
    ui::BusyCursor busy;
    try {
        // A filled customer box naming nobody stops the run; an empty one is an open end.
        for (lookups::CustomerBox* box : customers_)
            if (!box->resolveForPrint()) return;
        StatementRequest r = request();
        LoadStatementTexts(r);
        const db::ListRows rows = StatementRows(r);
        if (rows.rows.isEmpty()) {
            busy.done();
            ui::warn(QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), this);
            return;
        }
        if (action == QStringLiteral("轉Excel")) {
            busy.done();
            // The export gets only the request; the rows read here have served to tell whether
            // there is anything to export.
            OpenStatementExport(r, this);
            return;
        }
        StatementExtras extras = LoadStatementExtras(r, rows);
        const StatementLayoutDesc& desc = ChooseStatementLayout(r);
        // extras is moved away here and must not be used afterwards; r and rows are locals of this
        // block and outlive run().
        StatementLayout layout(desc, r, rows, std::move(extras));
        lastDocument_ = layout.run();
        busy.done();
        // Both kinds of work print the one title.
        const QString title = QStringLiteral("請款明細表");
        if (action == QStringLiteral("預覽列印")) {
            ui::runModal(report::PreviewWindow(lastDocument_, this, title));
        } else {
            report::printWithDialog(lastDocument_, this, title);
        }
    } catch (const db::Error& e) {
        // A failed read of the texts, rows or extras ends here before a layout is built, so a
        // statement is not printed with part of its data.
        busy.done();
        ui::error(e.text(), QStringLiteral("印表錯誤"), this);
    }
}

// Needs no refresh afterwards: the next output() reads the saved row through LoadStatementTexts.
void StatementWindow::openSettings() {
    StatementSettingsDialog dialog(this);
    ui::runModal(dialog);
}

} // namespace billing
