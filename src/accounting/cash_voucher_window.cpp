/*
 * Runs the entry window for one kind of cash voucher, on top of a general document window that
 * drives loading, saving and moving between records. The hooks here move data between the header
 * boxes, the lines grid and the store, which makes the final checks inside its own transaction.
 * LineCount tells how many grid rows belong to the voucher, so whatever adds, loads or clears rows
 * has to keep it in step. Printing takes two steps: the rows are collected and counted first, then
 * laid out from what was kept.
 */
#include "accounting/cash_voucher_window.h"

#include "accounting/cash_voucher_lists.h"
#include "accounting/cash_voucher_print.h"
#include "accounting/voucher_layouts.h"
#include "admin/company_store.h"
#include "report/output.h"
#include "report/preview.h"

#include "accounting/ledger_lookups.h"
#include "accounting/ledger_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "core/text.h"
#include "db/control_characters.h"
#include "db/numbering.h"
#include "ui/code_field.h"
#include "ui/common_dialogs.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace accounting {

namespace {

constexpr int kCashGridRows = 200;
const char* const kCashHeadings[] = {"代號", "科目", "金額", "分類代號", "分類", "說明"};
// Widths are in digits of the grid's font, one for each heading above.
const double kCashWidths[] = {10, 28.5, 10, 10, 11, 29};
// The values Mode is compared with to tell an added voucher from an edited one.
const QString kCashAdd = QStringLiteral("新增"), kCashEdit = QStringLiteral("修改");

// Columns are told by their headings, as the grid's handlers compare them.
bool isCashColumn(const ui::SheetGrid* g, int col, const char* heading) {
    return g->ColText(col) == QString::fromUtf8(heading);
}

// A typed character: printable text without Ctrl or Alt.
bool typedCashCharacter(const QKeyEvent* e) {
    // Keys such as Enter or Backspace carry a control character as their text, so they do not
    // count as typing.
    const QString t = e->text();
    return !t.isEmpty() && !db::IsControlCharacterAt(t, 0) &&
           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// An amount as the grid keeps it: digits only, leading zeros dropped, empty stays empty.
QString wholeAmount(const QString& digits) {
    // The scan stops before the last digit so that a zero survives: "007" becomes "7" and "000"
    // becomes "0".
    if (digits.isEmpty()) return {};
    qsizetype i = 0;
    while (i < digits.size() - 1 && digits[i] == u'0')
        ++i;
    return digits.mid(i);
}

} // namespace

CashVoucherWindow::CashVoucherWindow(CashKind kind, QWidget* parent)
    : DocumentWindow(
          kind == CashKind::Receipt ? QStringLiteral("frm現金收入傳票") : QStringLiteral("frm現金支出傳票"),
          kind == CashKind::Receipt ? QStringLiteral("現金收入傳票") : QStringLiteral("現金支出傳票"),
          kCashGridRows, CashLineColumns, parent),
      kind_(kind) {
    buildHeader();
    buildLines();
    // The order of these conditions is the index QueryCashVouchers receives: 0 number, 1 code, 2
    // account name, 3 description. Moving one here without changing the field table there would
    // search the wrong column.
    queryPanel()->setConditions({{QStringLiteral("單　號"), 11, QStringLiteral("傳票單號:")},
                                 {QStringLiteral("代　號"), 10, QStringLiteral("代　　號:")},
                                 {QStringLiteral("科　目"), 50, QStringLiteral("科　　目:")},
                                 {QStringLiteral("說　明"), 50, QStringLiteral("說　　明:")}});
    queryPanel()->addDateRange({.defaults =
                                    [] {
                                        return std::pair{DefaultQueryFrom(), DefaultQueryTo()};
                                    },
                                .firstIndex = 2});
    ui::upperKeys(queryPanel()->conditionBox());
    // Counted from 0 over the columns of QueryCashVouchers, column 4 is the amount.
    listGrid()->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    setAction(QStringLiteral("save"), [this] { SaveVoucher(); });
    setAction(QStringLiteral("print"), [this] { ShowPrintPage(); });
    buildPrintChoices();
    setAction(QStringLiteral("add"), [this] { AddVoucher(); });

    auto* bar2 = addToolBar(QStringLiteral("Toolbar2"));
    bar2->setObjectName(QStringLiteral("Toolbar2"));
    bar2->setMovable(false);
    bar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The copy takes the voucher stored.
    copy_ = declareKey(
        ui::addToolbarKey(bar2, QStringLiteral("複製"), QStringLiteral("  複製  "), QStringLiteral("複製")),
        ui::KeyActs::Record);
    // The bar is off while the copy runs its dialogs, so the key cannot start a second copy on top
    // of the first.
    connect(copy_, &QAction::triggered, this, [this, bar2] {
        bar2->setEnabled(false);
        CopyVoucher();
        bar2->setEnabled(true);
    });

    resize(ui::twips(16500), ui::twips(8400));
    ui::CenterForm(this);
}

void CashVoucherWindow::buildHeader() {
    QWidget* h = headerArea();
    auto* g = new QGridLayout(h);
    g->setContentsMargins(0, 0, 0, 0);
    auto* number = new QLineEdit(h);
    number->setObjectName(QStringLiteral("txt傳票單號"));
    ui::setBoxLength(number, 11);
    ui::upperKeys(number);
    date_ = new QLineEdit(h);
    date_->setObjectName(QStringLiteral("txt日期"));
    ui::setBoxLength(date_, 7);
    ui::filterKeys(date_, 1);
    // A date typed with six digits gains its leading zero: 990105 becomes 0990105. Dates are
    // compared as text, so they need equal length.
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    audit_ = new QCheckBox(QStringLiteral("審單"), h);
    audit_->setObjectName(QStringLiteral("chk審單"));
    g->addWidget(new QLabel(QStringLiteral("傳票單號:"), h), 0, 0);
    g->addWidget(number, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("日期:"), h), 0, 2);
    g->addWidget(date_, 0, 3);
    g->addWidget(audit_, 0, 4);
    g->setColumnStretch(5, 1);
    setKeyField(number, QStringLiteral("傳票單號"));
    // The order names this kind's header table, so moving through the records never crosses into
    // the other kind's vouchers.
    setRecordOrder(CashVoucherRecordOrder(kind_));
    setFirstField(date_);

    auto* t = new QHBoxLayout(totalsArea());
    t->setContentsMargins(0, 0, 0, 0);
    t->addStretch();
    total_ = new QLineEdit(totalsArea());
    total_->setObjectName(QStringLiteral("txt合計"));
    total_->setAlignment(Qt::AlignRight);
    ui::setShownOnly(total_); // always the lines' sum, emptied with the voucher
    ui::LockFieldYellow(total_);
    t->addWidget(new QLabel(QStringLiteral("合計:"), totalsArea()));
    t->addWidget(total_);
}

void CashVoucherWindow::buildLines() {
    ui::SheetGrid* g = linesSheet();
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    g->setFont(font);
    // Cell texts count their columns from 1 while widths count from 0, hence the c - 1. With a
    // digit 8 pixels wide, the code column gets 8 * 10 + 6 = 86 pixels.
    for (int c = 1; c <= CashLineColumns; ++c) {
        g->setColText(c, QString::fromUtf8(kCashHeadings[c - 1]));
        g->setColumnWidth(c - 1,
                          int(g->fontMetrics().horizontalAdvance(QLatin1Char('0')) * kCashWidths[c - 1]) + 6);
    }
    // The class code is hidden but still part of the line: linesOnScreen reads it, and the save
    // checks it against the chart and stores it.
    g->setColHidden(4, true);
    g->setColNumberFormat(3, 0);
    g->setColExtendOnType(6, true);
    // Codes in capitals, amounts in digits; names and classes come from the chart only.
    g->setColCharRule(1, ui::UpperKeyAscii);
    g->setColCharRule(3, [](int k) { return ui::FilterKeyAscii(k, 1); });
    // Only Backspace (8) and Enter (13) pass in the name and class columns; any other character
    // becomes 0. gridEndEdit also puts the former text back, so an edit there changes nothing.
    for (int c : {2, 5})
        g->setColCharRule(c, [](int k) { return k == 8 || k == 13 ? k : 0; });
    ui::SetSheetRowHeight(400, g);
    connect(g, &ui::SheetGrid::keyPressed, this, &CashVoucherWindow::gridKey);
    // A line's account: a code typed is looked up, else the chart's list opens on it; one no
    // account has, not picked there, is refused in its cell. The account brings its class.
    accounts_ = new ui::CodeColumn(g, 1, 2, accountLookupSource(), this);
    accounts_->setMaxLength(10);
    accounts_->setEmptyOpensList(true);
    // An account comes as code, name, class code, class, so elements 2 and 3 go to columns 4 and
    // 5. A pick without an account empties both, leaving no class of an earlier account behind.
    // The move to the amount waits until the current event is over.
    connect(accounts_, &ui::CodeColumn::picked, this, [this](int row, const ui::CodePick& pick) {
        const auto* account = pick.as<QStringList>();
        grid()->setTextRC(row, 4, account ? account->value(2) : QString());
        grid()->setTextRC(row, 5, account ? account->value(3) : QString());
        ui::afterEvent(this, [this, row] { grid()->SetActiveCell(row, 3); });
    });
    connect(g, &ui::SheetGrid::endEdit, this, &CashVoucherWindow::gridEndEdit);
    connect(g, &ui::SheetGrid::selectionChanged, this, &CashVoucherWindow::gridSelection);

    help_ = new QPushButton(QStringLiteral("輔助(F9)"));
    help_->setObjectName(QStringLiteral("scmd輔助"));
    // Without focus of its own the button leaves the grid's current cell alone, and the lookup
    // depends on that cell.
    help_->setFocusPolicy(Qt::NoFocus);
    help_->setAutoDefault(false);
    connect(help_, &QPushButton::clicked, this, [this] {
        grid()->setFocus();
        LookupAtCell();
    });
    addToLinesBar(help_);
    deleteLine_ =
        addLineKey(QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"), [this] { DeleteLine(); });
}

void CashVoucherWindow::buildPrintChoices() {
    auto* choices = new QWidget(printPanel());
    auto* row = new QHBoxLayout(choices);
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), choices);
    auto* reportRow = new QHBoxLayout(reports);
    const char* const captions[] = {"單號", "日期", "傳票"};
    for (int i = 0; i < 3; ++i) {
        reports_[i] = new QRadioButton(QString::fromUtf8(captions[i]), reports);
        reports_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        reportRow->addWidget(reports_[i]);
        connect(reports_[i], &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    printerPanel_ = new QGroupBox(QStringLiteral("印表機:"), choices);
    printerPanel_->setObjectName(QStringLiteral("pic印表機"));
    auto* printerRow = new QHBoxLayout(printerPanel_);
    const char* const printers[] = {"點陣", "噴墨、雷射"};
    for (int i = 0; i < 2; ++i) {
        printer_[i] = new QRadioButton(QString::fromUtf8(printers[i]), printerPanel_);
        printer_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt印表機"), i));
        printerRow->addWidget(printer_[i]);
    }
    printer_[1]->setChecked(true); // as a print with no printer chosen would go
    row->addWidget(reports);
    row->addWidget(printerPanel_);
    row->addStretch();
    if (auto* l = qobject_cast<QBoxLayout*>(printPanel()->layout())) l->insertWidget(0, choices);
    // A single voucher or a range: the whole table is not offered.
    if (auto* all = printPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), 1)))
        all->hide();
    printPanel()->chooseOption(0);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(printPanel()->rangeBox(i));
    // Has to come after the report buttons and the printer group exist, since chooseReport sets
    // them all.
    chooseReport(2);
}

// Makes the buttons, their colours, the selection boxes and the printer group agree with the
// chosen report. The buttons are wired to clicked, which setChecked does not emit, so setting them
// here does not call this again. Each choice refills the boxes and overwrites what was typed in
// them.
void CashVoucherWindow::chooseReport(int index) {
    if (index < 0 || index > 2) return;
    report_ = index;
    for (int i = 0; i < 3; ++i) {
        reports_[i]->setChecked(i == index);
        QPalette p = reports_[i]->palette();
        p.setColor(QPalette::WindowText, i == index ? QColor(0, 0, 255) : QColor(128, 128, 128));
        p.setColor(QPalette::ButtonText, p.color(QPalette::WindowText));
        reports_[i]->setPalette(p);
    }
    if (index == 1) {
        // The list by date: the shown voucher's date, from the first of its month.
        const QString date = date_->text().trimmed();
        // The first five digits are year and month: for 1130515 the range becomes 1130501 to
        // 1130515.
        printPanel()->singleLabel()->setText(date);
        printPanel()->rangeBox(0)->setText(date.left(5) + QStringLiteral("01"));
        printPanel()->rangeBox(1)->setText(date);
    } else {
        // From the shown voucher to the last one.
        printPanel()->singleLabel()->setText(shownRecordKey());
        printPanel()->rangeBox(0)->setText(shownRecordKey());
        // Numbers are compared as text, and z sorts after the digits a drawn number consists of,
        // so this end takes in the last voucher. Eleven is the length of the number box: seven
        // digits of date and four of serial.
        printPanel()->rangeBox(1)->setText(QString(11, u'z'));
    }
    printerPanel_->setVisible(index == 2);
}

void CashVoucherWindow::ShowPrintPage() {
    ShowPrintPanel();
    // Run after the panel is shown, so each opening starts with the voucher form and the boxes
    // filled from the voucher now on screen.
    chooseReport(2);
    if (auto* single =
            printPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), 0)))
        single->setFocus();
}

CashPrintSelection CashVoucherWindow::printSelection() const {
    const ui::PrintPanel::Range r = printPanel()->range();
    CashPrintSelection s;
    // With the whole-table option hidden, whatever is not option 0 is a range. The single number
    // is taken from the end of the panel's range.
    s.choice = printPanel()->option() == 0 ? VoucherPrintChoice::Single : VoucherPrintChoice::Range;
    s.single = r.to;
    s.from = r.from;
    s.to = r.to;
    return s;
}

// Collects the rows as well as counting them: printRoster lays out what is kept here and does not
// query again, so this has to run first with the same report chosen. Both stores are emptied
// beforehand so that rows of an earlier choice cannot be printed. For the voucher form this also
// rewrites the station's work table.
int CashVoucherWindow::printRowCount() {
    printRows_.clear();
    listRows_ = {};
    if (report_ == 2) {
        printRows_ = FillCashVoucherPrint(kind_, printSelection());
        return int(printRows_.size());
    }
    listRows_ = CashVoucherListRows(kind_, report_ == 1 ? CashListOrder::ByDate : CashListOrder::ByNumber,
                                    printSelection());
    return int(listRows_.rows.size());
}

void CashVoucherWindow::printRoster(bool preview) {
    std::unique_ptr<report::Report> layout;
    if (report_ == 2) {
        VoucherSheetOptions options;
        options.title = CashVoucherTitle(kind_);
        // Has to be the page size FillCashVoucherPrint padded to, or vouchers would no longer
        // begin on a page of their own. With 8 to a page, an expense voucher of 9 lines and its
        // cash row makes 10 rows, padded to 16 and printed on two pages.
        options.linesPerPage = kCashVoucherLinesPerPage;
        options.halfSheet = printer_[0]->isChecked();
        layout = std::make_unique<VoucherSheetReport>(VoucherSheet::Format1, printRows_, options);
    } else {
        core::CompanyLetterheadChannel letterhead;
        admin::ReadCompanyLetterhead(letterhead, false);
        layout = std::make_unique<CashVoucherListReport>(
            kind_, report_ == 1 ? CashListOrder::ByDate : CashListOrder::ByNumber, printSelection(),
            listRows_, letterhead.CompanyName.trimmed());
    }
    // The report is run once into a document, and preview and printer both take that same result.
    const report::Document doc = layout->run();
    const ui::PrintPanel::Range r = printPanel()->range();
    const QString title =
        report_ == 2 ? core::RangeTitle(CashVoucherTitle(kind_), r.from, r.to) : CashVoucherListTitle(kind_);
    if (preview)
        ui::runModal(report::PreviewWindow(doc, this, title));
    else
        report::printWithDialog(doc, this, title);
}

// --- records ---

std::optional<CashVoucher> CashVoucherWindow::readDocument(const QString& number) {
    // A voucher that cannot be shown leaves the window cleared.
    ui::ClearSheet(grid());
    // Reset together with the sheet, because linesOnScreen reads as many rows as this says.
    LineCount = 0;
    return ReadCashVoucher(kind_, number);
}

// LineCount is set from the stored lines right after they are written to the sheet. Without that
// the window would read back too few rows, or blank ones, as the voucher's lines.
void CashVoucherWindow::showDocument(const CashVoucher& v) {
    keyField()->setText(v.number);
    date_->setText(v.date);
    total_->setText(core::AmountText(db::val(v.total)));
    audit_->setChecked(v.audited);
    ui::WriteRowsToSheet(grid(), v.lines);
    LineCount = int(v.lines.size());
    grid()->SetActiveCell(1, 1);
    gridSelection(1, 1);
    showingStoredTotal_ = true; // the stored 合計 stays until the lines change
}

// Grid rows count from 1. A blank row among the first LineCount is passed on as it is; the store
// skips it yet still counts it, so the row named in a refusal is the row on screen.
QVector<CashLineCells> CashVoucherWindow::linesOnScreen() const {
    QVector<CashLineCells> lines;
    for (int r = 1; r <= LineCount; ++r) {
        CashLineCells cells;
        for (int c = 1; c <= CashLineColumns; ++c)
            cells << grid()->TextRC(r, c).trimmed();
        lines << cells;
    }
    return lines;
}

CashVoucher CashVoucherWindow::documentOnScreen() {
    return {keyField()->text().trimmed(), date_->text().trimmed(), total_->text().trimmed(),
            audit_->isChecked(), linesOnScreen()};
}

// Gathers the save from the boxes as they stand, so a cell edit has to be finished first. The
// number box may hold a new number while ShownCode keeps the one loaded, which is how the store
// finds the voucher to renumber.
CashVoucherSave CashVoucherWindow::saveOf(CashSaveKind kind) const {
    CashVoucherSave s;
    s.kind = kind;
    s.number = keyField()->text();
    s.shownNumber = ShownCode;
    s.date = date_->text();
    s.audited = audit_->isChecked();
    s.lines = linesOnScreen();
    // This points at the window's loaded document and does not copy it, so the save has to be used
    // while that document stays loaded.
    if (kind == CashSaveKind::Edit && loadedDocument()) s.asLoaded = &*loadedDocument();
    return s;
}

void CashVoucherWindow::showRefusal(const VoucherRefused& r) {
    if (r.warning())
        ui::warn(r.message(), r.title(), this);
    else
        ui::error(r.message(), r.title(), this);
    if (r.focus() == u"txt日期") date_->setFocus();
}

// Runs a store action and passes its result on. A refusal or an exhausted serial is shown to the
// clerk here and then turned into SaveRefused, so the caller stops without a second message. Other
// errors pass through untouched.
template <class F> auto CashVoucherWindow::told(F&& store) -> decltype(store()) {
    try {
        return store();
    } catch (const VoucherRefused& r) {
        showRefusal(r);
    } catch (const db::SerialOverflow& e) {
        ui::error(e.text(), QStringLiteral("取得傳票單號流水號錯誤"), this);
    }
    throw ui::SaveRefused();
}

// The document handed in is not used; the save is built from the window because it also needs the
// number as loaded and the mode. The comparison voucher given by the caller replaces the one
// saveOf filled in.
CashVoucher CashVoucherWindow::writeDocument(const CashVoucher&, const CashVoucher* asLoaded) {
    CashVoucherSave s = saveOf(Mode == kCashEdit ? CashSaveKind::Edit : CashSaveKind::Add);
    s.asLoaded = asLoaded;
    const CashVoucher stored = told([&] { return SaveCashVoucher(kind_, s); });
    // Reached only when the store returned, so SaveVoucher can tell a finished save from a refused
    // one.
    saved_ = true;
    return stored;
}

// The first call after a voucher is shown only clears the flag, and later calls add up the lines.
// A voucher stored with 500 whose lines come to 480 thus shows 500 until its lines change.
void CashVoucherWindow::recalculateTotals() {
    if (showingStoredTotal_) {
        showingStoredTotal_ = false;
        return;
    }
    ui::ShowWorkedOut(total_, core::AmountText(CashVoucherTotal(linesOnScreen())));
}

void CashVoucherWindow::newRecordDefaults() {
    LineCount = 0;
    // Without this, a flag left by the voucher shown before would swallow the first calculation of
    // the new one.
    showingStoredTotal_ = false;
    DocumentWindow::newRecordDefaults();
    ui::MarkFieldYellow(keyField());
    audit_->setChecked(false);
    date_->setText(core::TodayRoc());
    gridSelection(1, 1);
}

void CashVoucherWindow::AddVoucher() {
    AddRecord();
    // The date is where a new voucher begins; the number is drawn at the save.
    date_->setFocus();
    date_->selectAll();
}

// Brings date and total up to date, then lets the store make its checks in a transaction that
// writes nothing, so a refusal comes before any question about saving. It is no guarantee: another
// station may act in between, and SaveCashVoucher therefore checks again.
bool CashVoucherWindow::checkRecord() {
    ui::PadControlDate(date_, 7);
    linesChanged();
    try {
        CheckCashVoucher(kind_, saveOf(Mode == kCashEdit ? CashSaveKind::Edit : CashSaveKind::Add));
    } catch (const VoucherRefused& r) {
        showRefusal(r);
        return false;
    } catch (const db::StaleRecord& e) {
        ui::error(e.text(), QStringLiteral("更新錯誤"), this);
        return false;
    } catch (const db::Error& e) {
        ui::error(e.text(), Mode == kCashAdd ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), this);
        return false;
    }
    return true;
}

void CashVoucherWindow::SaveVoucher() {
    // Mode and the code lock are read before the save, because what follows depends on how the
    // voucher stood when the save began.
    const bool adding = Mode == kCashAdd;
    const bool renumbering = Mode == kCashEdit && CodeUnlocked;
    // Cleared first, so a save that is refused or given up is not taken for the success of an
    // earlier one.
    saved_ = false;
    SaveDocument();
    if (!saved_) return;
    if (adding) {
        AddVoucher(); // ready for the next voucher
    } else if (renumbering) {
        GetNewestCode();
        ShowFirstRecord();
    }
}

// Stores the lines on screen as a new voucher, with the number and date from the copy dialog. The
// dialog talks through shared state, so the confirmation is cleared before it opens; otherwise a
// yes from an earlier copy would still count. At the end the window moves to the copy, under the
// number it was really stored with.
void CashVoucherWindow::CopyVoucher() {
    if (!ui::EndSheetEdits(this)) return; // the copy takes the lines as typed
    auto& handover = app::state().CopyDialog;
    handover.CopySourceKind = QStringLiteral("傳票");
    handover.CopyConfirmed = false;
    QString proposal;
    try {
        // No transaction is open here, so the number is only proposed and not held. If it cannot
        // be drawn, the message is shown and the dialog still opens with an empty number.
        proposal = NextCashVoucherNumber(kind_, core::TodayRoc());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得傳票單號流水號錯誤"), this);
    }
    handover.CopySourceKey = proposal;
    ui::showCopyDialog(this);
    if (!handover.CopyConfirmed) return;
    linesChanged();
    CashVoucherSave s = saveOf(CashSaveKind::Copy);
    // The dialog returns the number in the field that carried the proposal. The proposal goes
    // along so the store can compare them: left unchanged, the number is drawn again at the save;
    // a typed one is kept and refused if taken.
    s.number = handover.CopySourceKey;
    s.date = handover.PickedDate;
    s.proposal = proposal;
    CashVoucher copy;
    if (!storeWithMessages([&] { copy = told([&] { return SaveCashVoucher(kind_, s); }); },
                           Mode == kCashEdit))
        return;
    ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
    GetNewestCode();
    ShowRecord(copy.number);
}

bool CashVoucherWindow::canDelete(const QString& number) {
    // The lock is the stored mark with the box still ticked; the delete judges it again.
    try {
        // An early look so the clerk is told before the delete starts. A voucher already gone
        // passes here, and DeleteCashVoucher then reports it.
        const std::optional<CashVoucher> v = ReadCashVoucher(kind_, number);
        if (v && v->audited && audit_->isChecked()) {
            ui::error(AuditedVoucherMessage(), QStringLiteral("錯誤"), this);
            return false;
        }
    } catch (const db::Error&) {
        // the delete itself reports the failure
    }
    return true;
}

void CashVoucherWindow::removeRecord(const QString& number) {
    DeleteCashVoucher(kind_, number, audit_->isChecked());
}

// The panel's values are copied into the query, so later typing does not change a query already
// built. The nine widths follow the nine columns of QueryCashVouchers; the date and the repeated
// number at the end have width 0.
ui::RecordWindow::QuerySpec CashVoucherWindow::BuildQuery() {
    const CashKind kind = kind_;
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    const QString from = queryPanel()->dateBox(0)->text().trimmed(),
                  to = queryPanel()->dateBox(1)->text().trimmed();
    return {[=] { return QueryCashVouchers(kind, condition, text, from, to); },
            {1500, 0, 1000, 3000, 800, 1200, 2400, 300, 0}}; // the number whole on screen
}

// --- the lines grid ---

bool CashVoucherWindow::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isEnabled()) {
        ui::SheetGrid* g = grid();
        auto* w = qobject_cast<QWidget*>(o);
        // The cell editor is a child of the grid's viewport, so a key may arrive at either of the
        // two.
        const bool inGrid = w && (w == g || w->parentWidget() == g->viewport());
        if (inGrid && gridCharacter(o, static_cast<QKeyEvent*>(e))) return true;
    }
    return DocumentWindow::eventFilter(o, e);
}

// Characters typed into the grid or its cell editor: none below a blank row; true: taken.
// What each column takes is the grid's column rule.
bool CashVoucherWindow::gridCharacter(QObject* target, QKeyEvent* e) {
    if (!typedCashCharacter(e)) return false;
    ui::SheetGrid* g = grid();
    // Only a character sent to the grid itself is stopped, before it can open an editor. Typing in
    // a cell already open goes on.
    if (target == g && !ui::IsPreviousRowFilled(g)) {
        ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        return true;
    }
    return false;
}

// F2 is handled before the check for a blank row above, so the query page opens from any cell.
// Below a blank row the other keys are swallowed. Delete empties an amount or a description; in
// the remaining columns it is taken without effect, so a code cannot be cleared apart from its
// name and class.
void CashVoucherWindow::gridKey(int key, Qt::KeyboardModifiers, bool* handled) {
    ui::SheetGrid* g = grid();
    if (key == Qt::Key_F2) {
        // The grid never edits by F2; the window's F2 opens the query page.
        *handled = true;
        clickButton(QStringLiteral("search"));
        return;
    }
    if (!ui::IsPreviousRowFilled(g)) {
        *handled = true;
        return;
    }
    const int col = g->Col();
    if (key == Qt::Key_F9) {
        *handled = true;
        LookupAtCell();
    } else if (key == Qt::Key_Delete) {
        *handled = true;
        if (isCashColumn(g, col, "金額") || isCashColumn(g, col, "說明")) g->setText(QString());
    }
}

// Takes code, name, class code and class in that order and leaves amount and description alone. An
// empty list clears all four cells, since value() gives an empty text past the end.
void CashVoucherWindow::fillAccount(int row, const QStringList& account) {
    ui::SheetGrid* g = grid();
    g->setTextRC(row, 1, account.value(0));
    g->setTextRC(row, 2, account.value(1));
    g->setTextRC(row, 4, account.value(2));
    g->setTextRC(row, 5, account.value(3));
}

// What is left in text is what the cell keeps. The two length checks return before the row is
// counted, so a refused entry adds no line. After them LineCount grows by one at most: with 3
// lines, an edit in row 4 makes it 4 and an edit in row 2 leaves it at 3.
void CashVoucherWindow::gridEndEdit(int row, int col, QString* text, bool*) {
    ui::SheetGrid* g = grid();
    const QString before = g->TextRC(row, col);
    // A code or an amount is never taken cut: refused once, the clerk corrects it in the cell (a
    // code as every code cell refuses one).
    if (isCashColumn(g, col, "代號") && accounts_->refusePast(col, text->toUpper())) return;
    if (isCashColumn(g, col, "金額") &&
        ui::RefuseLongEntry(*text, 10, QStringLiteral("最多只可輸入10個字元!"), g, this))
        return;
    // A row joins the lines whatever the edit stored (the edited row: a click elsewhere
    // has moved the active cell already).
    if (LineCount < row) ++LineCount;
    auto moveTo = [this, row](int column) {
        ui::afterEvent(this, [this, row, column] { grid()->SetActiveCell(row, column); });
    };
    if (isCashColumn(g, col, "代號")) {
        *text = text->toUpper();
        if (!accounts_->endEdit(row, col, text)) return;
        // An emptied code takes its name and class with it, so the line keeps no trace of the old
        // account.
        if (text->isEmpty()) fillAccount(row, {});
    } else if (isCashColumn(g, col, "金額")) {
        // Pasted text can hold more than digits: "1,200" is kept as "1200", and a text without
        // digits leaves the cell empty.
        QString digits;
        for (QChar c : *text)
            if (c >= u'0' && c <= u'9') digits += c;
        *text = wholeAmount(digits);
        moveTo(5);
    } else if (isCashColumn(g, col, "說明")) {
        // A text past the cell is cut, a figure refused in it.
        if (ui::FitEntryLength(g, row, col, text, 50, QStringLiteral("最多只可輸入50個字元!"), this) ==
            ui::EntryLength::Refused)
            return;
    } else {
        *text = before; // names and classes come from the chart
    }
}

// The help key is live only in the two columns LookupAtCell serves, code and description. Below a
// blank row it is left as it was.
void CashVoucherWindow::gridSelection(int, int col) {
    ui::SheetGrid* g = grid();
    if (!ui::IsPreviousRowFilled(g)) return;
    if (isCashColumn(g, col, "代號") || isCashColumn(g, col, "說明")) {
        ui::EnableIfPreviousRowFilled(help_, g);
    } else {
        help_->setEnabled(false);
        ui::setBackColor(help_, ui::silver());
    }
}

// Opens the list that belongs to the current column, searching from what the cell holds. An empty
// found code means nothing was picked, and the line stays untouched. Row and column are read
// before the list opens, so the pick goes to the cell it was asked for.
void CashVoucherWindow::LookupAtCell() {
    ui::SheetGrid* g = grid();
    if (!ui::IsPreviousRowFilled(g)) return;
    const int row = g->Row(), col = g->Col();
    auto& lookup = app::state().Lookup;
    if (isCashColumn(g, col, "代號")) {
        lookup.LookupSearchText = g->TextRC(row, col).trimmed();
        lookups::showLookup(會計科目輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        QStringList account;
        for (int i = 0; i < 4; ++i)
            account << lookups::foundElement(i);
        ui::ExtendRowCount(LineCount, g);
        fillAccount(row, account);
        g->SetActiveCell(row, 3);
    } else if (isCashColumn(g, col, "說明")) {
        lookup.LookupSearchText = g->TextRC(row, col).trimmed();
        lookups::showLookup(摘要輔助視窗(), this);
        if (lookups::foundCode().isEmpty()) return;
        ui::ExtendRowCount(LineCount, g);
        g->setTextRC(row, col, lookups::foundElement(1));
    } else {
        return;
    }
    // Reached only after a pick. The cells were filled by code and not by typing, so the change is
    // announced here.
    linesChanged();
}

void CashVoucherWindow::DeleteLine() {
    ui::DeleteSheetLine(LineCount, grid());
    grid()->setFocus();
}

// Keeps one window for each kind and returns it again while it is open. Closing deletes the window
// and the QPointer then reads null, so the next call builds a fresh one.
QWidget* createCashVoucherWindow(CashKind kind) {
    static QPointer<CashVoucherWindow> expense, receipt;
    QPointer<CashVoucherWindow>& instance = kind == CashKind::Receipt ? receipt : expense;
    if (!instance) {
        instance = new CashVoucherWindow(kind);
        instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    return instance;
}

} // namespace accounting
