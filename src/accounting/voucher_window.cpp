/*
 * Enters and edits transfer vouchers by hand on a record window with a ten-column grid, debit on
 * the left and credit on the right, plus query, copy and print. Vouchers come from ReadVoucher
 * into the controls and go back through SaveVoucher, which gathers the screen into a VoucherSave
 * and lets the voucher store check and write it. LineCount says how many grid rows belong to the
 * voucher; totals, saving and line deletion all work from it, so it must be right before they run.
 * loaded_ keeps the voucher as read, for detecting a change made by another station. Copying
 * passes its number and date through the shared CopyDialog state, and printing uses the rows that
 * printRowCount left in printRows_.
 */
#include "accounting/voucher_window.h"

#include "accounting/ledger_lookups.h"
#include "accounting/ledger_store.h"
#include "accounting/posting.h"
#include "accounting/voucher_layouts.h"
#include "accounting/voucher_print.h"
#include "accounting/voucher_store.h"
#include "core/rocdate.h"
#include "core/selection.h"
#include "core/state.h"
#include "core/text.h"
#include "db/numbering.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/common_dialogs.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace accounting {

namespace {

constexpr int kGridRows = 200;
// Grid columns count from 1 in the order of VoucherColumn, so heading c - 1 belongs to column c.
// The headings are more than captions: the column tests below compare them, so a changed text here
// must be changed there too, or the column loses its key rule, checks and lookup.
const char* const kHeadings[] = {"代號", "借方科目", "金額", "單號", "借方說明",
                                 "代號", "貸方科目", "金額", "單號", "貸方說明"};
const int kWidths[] = {8, 20, 10, 10, 22, 8, 20, 10, 10, 22};

// Column kinds are told by heading, so one test covers both sides: 代號 matches columns 1 and 6, 金額
// matches 3 and 8. The name and description headings differ by side and need two comparisons.
bool isHeading(ui::SheetGrid* g, int col, const char* heading) {
    return g->ColText(col) == QString::fromUtf8(heading);
}

bool isCodeColumn(ui::SheetGrid* g, int col) {
    return isHeading(g, col, "代號");
}
bool isNameColumn(ui::SheetGrid* g, int col) {
    return isHeading(g, col, "借方科目") || isHeading(g, col, "貸方科目");
}
bool isAmountColumn(ui::SheetGrid* g, int col) {
    return isHeading(g, col, "金額");
}
bool isTextColumn(ui::SheetGrid* g, int col) {
    return isHeading(g, col, "借方說明") || isHeading(g, col, "貸方說明");
}

// Qt gives printable keys codes below Key_Escape and puts function, arrow and editing keys above
// it. So A counts as typed, while F9, Delete and Ctrl+C do not.
bool typedCharacter(int key, Qt::KeyboardModifiers mods) {
    return key >= Qt::Key_Space && key < Qt::Key_Escape && !(mods & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

VoucherWindow::VoucherWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm傳票輸入作業"), QStringLiteral("傳票輸入作業"), parent) {
    // Closing destroys the window, which also empties the QPointer in createVoucherWindow, so the
    // next opening starts with a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    buildRecordPage();
    queryPanel()->setConditions({{QStringLiteral("傳票單號"), 11},
                                 {QStringLiteral("會計科目"), 30},
                                 {QStringLiteral("說　　明"), 50}});
    // The defaults are given as a function, not as two fixed dates, because they depend on the
    // current day.
    queryPanel()->addDateRange({.defaults =
                                    [] {
                                        return std::pair{DefaultQueryFrom(), DefaultQueryTo()};
                                    },
                                .firstIndex = 2});
    buildPrintChoices();
    // The empty kind means an ordinary save; SaveVoucher then tells add from edit by Mode. Only
    // CopyVoucher passes 複製.
    setAction(QStringLiteral("save"), [this] { SaveVoucher({}); });
    setExitAsks(false);

    auto* bar2 = new QToolBar(this);
    bar2->setObjectName(QStringLiteral("Toolbar2"));
    // The copy takes the voucher stored.
    copy_ = declareKey(bar2->addAction(QStringLiteral("複製")), ui::KeyActs::Record);
    copy_->setObjectName(QStringLiteral("複製"));
    connect(copy_, &QAction::triggered, this, &VoucherWindow::CopyVoucher);
    addToolBar(bar2);
    for (int c : {4, 8})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {2, 6})
        listGrid()->setColumnAlignment(c, Qt::AlignCenter);
    resize(ui::twips(16800), ui::twips(8400));
    ui::CenterForm(this);
}

void VoucherWindow::buildRecordPage() {
    auto* page = recordPage();
    auto* top = new QGridLayout;
    auto* number = new QLineEdit(page);
    number->setObjectName(QStringLiteral("txt單號"));
    ui::setBoxLength(number, 11);
    ui::upperKeys(number);
    date_ = new QLineEdit(page);
    date_->setObjectName(QStringLiteral("txt日期"));
    ui::setBoxLength(date_, 7);
    ui::filterKeys(date_, 1);
    // Dates are held as text of seven characters and the query compares them as text, which
    // follows date order only when the widths are equal. SaveVoucher pads once more, for a save
    // started while the cursor is still in this box.
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    postingKey_ = new QLineEdit(page);
    postingKey_->setObjectName(QStringLiteral("txt單號1"));
    // An automatic posting's key: no save reads it, so it is never opened to typing.
    ui::setShownOnly(postingKey_);
    audit_ = new QCheckBox(QStringLiteral("審單"), page);
    audit_->setObjectName(QStringLiteral("chk審單"));
    top->addWidget(new QLabel(QStringLiteral("傳票單號:"), page), 0, 0);
    top->addWidget(number, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("日期:"), page), 0, 2);
    top->addWidget(date_, 0, 3);
    top->addWidget(postingKey_, 0, 4);
    top->addWidget(audit_, 0, 5);
    setKeyField(number, QStringLiteral("單號"));
    setRecordOrder(VoucherRecordOrder());
    setFirstField(date_);

    grid_ = new ui::SheetGrid(kGridRows, 10, page);
    // The headings must be set before the key rules further down, since those loops find their
    // columns by heading text.
    for (int c = 1; c <= 10; ++c) {
        grid_->setColText(c, QString::fromUtf8(kHeadings[c - 1]));
        grid_->setColWidthChars(c, kWidths[c - 1]);
    }
    // Columns 4 and 9 hold the 單號 of each side. They are hidden but still part of the line, so
    // their values are read and saved with the other cells.
    grid_->setColHidden(4, true);
    grid_->setColHidden(9, true);
    grid_->setColExtendOnType(5, true);
    grid_->setColExtendOnType(10, true);
    // Codes in capitals, amounts in digits; names come from the chart only.
    for (int c = 1; c <= 10; ++c) {
        if (isCodeColumn(grid_, c))
            grid_->setColCharRule(c, ui::UpperKeyAscii);
        else if (isAmountColumn(grid_, c))
            grid_->setColCharRule(c, [](int k) { return ui::FilterKeyAscii(k, 1); });
        else if (isNameColumn(grid_, c))
            grid_->setColCharRule(c, [](int k) { return k == 8 || k == 13 ? k : 0; });
    }
    ui::SetSheetRowHeight(400, grid_);
    connect(grid_, &ui::SheetGrid::keyPressed, this, &VoucherWindow::gridKey);
    // Each side's account: a code typed is looked up, else the chart's list opens on it; one no
    // account has, not picked there, is refused in its cell.
    for (const int c : {1, 6}) {
        // Index 0 is the debit side (code in column 1, name in 2) and index 1 the credit side
        // (code in 6, name in 7). gridEndEdit picks the side by the same rule.
        accounts_[c == 1 ? 0 : 1] = new ui::CodeColumn(grid_, c, c + 1, accountLookupSource(), this);
        accounts_[c == 1 ? 0 : 1]->setMaxLength(10);
        accounts_[c == 1 ? 0 : 1]->setCaptions(
            c == 1 ? QStringLiteral("借方代號") : QStringLiteral("貸方代號"),
            c == 1 ? QStringLiteral("借方科目") : QStringLiteral("貸方科目"));
        connect(accounts_[c == 1 ? 0 : 1], &ui::CodeColumn::picked, this,
                [this, c](int row, const ui::CodePick&) {
                    // After a pick the cursor skips the name, which is already filled, and goes to
                    // the amount: from column 1 to 3, from 6 to 8. The move is put off until the
                    // current event is over, so that it does not interfere with the edit that is
                    // just ending.
                    ui::afterEvent(this, [this, row, c] { grid_->SetActiveCell(row, c + 2); });
                });
    }
    connect(grid_, &ui::SheetGrid::endEdit, this, &VoucherWindow::gridEndEdit);
    connect(grid_, &ui::SheetGrid::selectionChanged, this, &VoucherWindow::gridSelection);
    // QTableWidget sends itemChanged for cells set by code as well as for typed ones. The totals
    // go to separate boxes, not into the grid, so this cannot call itself again. Rows beyond
    // LineCount are left out, which is why code that fills cells first and raises LineCount later
    // must recalculate itself.
    connect(grid_, &QTableWidget::itemChanged, this, [this] { RecalculateVoucherTotals(); });

    auto* bar = new QHBoxLayout;
    help_ = new QPushButton(QStringLiteral("輔助(F9)"), page);
    help_->setObjectName(QStringLiteral("scmd輔助"));
    deleteLine_ = new QPushButton(QStringLiteral("明細刪除"), page);
    deleteLine_->setObjectName(QStringLiteral("scmd刪除"));
    for (QPushButton* b : {help_, deleteLine_}) {
        // Without focus of their own the buttons leave the cursor in the grid, so a click works on
        // the cell or line the clerk was in.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    connect(help_, &QPushButton::clicked, this, [this] {
        grid_->setFocus();
        LookupAtCell();
    });
    connect(deleteLine_, &QPushButton::clicked, this, &VoucherWindow::DeleteLine);
    // The count is passed as a function because it changes with each voucher and each added line.
    grid_->holdLineKey(deleteLine_, [this] { return LineCount; });
    debitTotal_ = new QLineEdit(page);
    debitTotal_->setObjectName(QStringLiteral("txt借方金額"));
    creditTotal_ = new QLineEdit(page);
    creditTotal_->setObjectName(QStringLiteral("txt貸方金額"));
    for (QLineEdit* t : {debitTotal_, creditTotal_}) {
        t->setAlignment(Qt::AlignRight);
        ui::setExempt(t); // totals are always locked
        ui::LockFieldYellow(t);
    }
    bar->addWidget(help_);
    bar->addWidget(deleteLine_);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("借方合計:"), page));
    bar->addWidget(debitTotal_);
    bar->addWidget(new QLabel(QStringLiteral("貸方合計:"), page));
    bar->addWidget(creditTotal_);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(bar);
}

void VoucherWindow::buildPrintChoices() {
    auto* choices = new QWidget(printPanel());
    auto* row = new QHBoxLayout(choices);
    // Radio buttons exclude each other within one parent, so the two group boxes give two
    // independent choices: the voucher format and the printer type.
    auto* sheets = new QGroupBox(QStringLiteral("選擇報表"), choices);
    auto* sheetRow = new QVBoxLayout(sheets);
    sheet1_ = new QRadioButton(QStringLiteral("傳票格式1"), sheets);
    sheet2_ = new QRadioButton(QStringLiteral("傳票格式2"), sheets);
    sheet1_->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), 0));
    sheet2_->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), 1));
    sheetRow->addWidget(sheet1_);
    sheetRow->addWidget(sheet2_);
    auto* printers = new QGroupBox(QStringLiteral("印表機:"), choices);
    auto* printerRow = new QVBoxLayout(printers);
    dotMatrix_ = new QRadioButton(QStringLiteral("點陣"), printers);
    inkJet_ = new QRadioButton(QStringLiteral("噴墨、雷射"), printers);
    dotMatrix_->setObjectName(ui::arrayName(QStringLiteral("sopt印表機"), 0));
    inkJet_->setObjectName(ui::arrayName(QStringLiteral("sopt印表機"), 1));
    printerRow->addWidget(dotMatrix_);
    printerRow->addWidget(inkJet_);
    sheet1_->setChecked(true);
    dotMatrix_->setChecked(true);
    row->addWidget(sheets);
    row->addWidget(printers);
    // The choices go to the top of a box layout, or across a new last row of a grid layout,
    // whichever the panel has.
    if (auto* l = qobject_cast<QBoxLayout*>(printPanel()->layout()))
        l->insertWidget(0, choices);
    else if (auto* g = qobject_cast<QGridLayout*>(printPanel()->layout()))
        g->addWidget(choices, g->rowCount(), 0, 1, g->columnCount());
    printPanel()->chooseOption(0);
}

// Clears the grid first, so a voucher that is gone leaves no old lines behind, and returns false
// in that case with the other boxes untouched.
bool VoucherWindow::readRecord(const QString& code) {
    ui::ClearSheet(grid_);
    LineCount = 0;
    const std::optional<HandVoucher> v = ReadVoucher(code);
    // Kept even when nothing was found, so that loaded_ never still holds the previous voucher.
    // SaveVoucher hands it to an edit for comparison with the stored one.
    loaded_ = v;
    if (!v) return false;
    keyField()->setText(v->id);
    date_->setText(v->date);
    postingKey_->setText(v->key);
    audit_->setChecked(v->audited);
    ui::WriteRowsToSheet(grid_, v->lines);
    // While the rows were being written LineCount was still 0, so the totals triggered by those
    // changes covered no lines. They are right only after the count is set here and
    // RecalculateVoucherTotals runs below.
    LineCount = int(v->lines.size());
    grid_->SetActiveCell(1, 1);
    ui::EnableIfRowInRange(LineCount, grid_, deleteLine_);
    RecalculateVoucherTotals();
    return true;
}

// Leaves the voucher number alone: an add may go out with an empty number, and the store then
// draws one from the date.
void VoucherWindow::newRecordDefaults() {
    ui::ClearSheet(grid_);
    LineCount = 0;
    audit_->setChecked(false);
    postingKey_->clear();
    date_->setText(core::TodayRoc());
    RecalculateVoucherTotals();
    // Called directly to bring the help and delete buttons in line with the emptied grid, as if
    // the cursor had just entered the first code cell.
    gridSelection(1, 1);
}

// Gives the audit message before the delete goes any further. A voucher that is missing or cannot
// be read returns true, and DeleteHandVoucher then decides, since it makes the audit check itself.
bool VoucherWindow::canDelete(const QString& code) {
    // Judged from the stored voucher, whatever the box shows.
    try {
        const std::optional<HandVoucher> v = ReadVoucher(code);
        if (v && v->audited) {
            ui::error(AuditedVoucherMessage(), QStringLiteral("錯誤"), this);
            return false;
        }
    } catch (const db::Error&) {
        // the delete itself reports the failure
    }
    return true;
}

void VoucherWindow::removeRecord(const QString& code) {
    DeleteHandVoucher(code);
}

ui::RecordWindow::QuerySpec VoucherWindow::BuildQuery() {
    const int choice = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    const QString from = queryPanel()->dateBox(0)->text().trimmed(),
                  to = queryPanel()->dateBox(1)->text().trimmed();
    // The conditions are captured by value, so the query runs with what the panel held when it was
    // built, even if the boxes change afterwards.
    return {[choice, text, from, to] { return QueryVouchers(choice, text, from, to); },
            {1200, 0, 900, 1500, 850, 3000, 900, 1500, 850, 3000, 0}};
}

// Collects the print rows as well as counting them. printRoster prints exactly these rows, so this
// must run first, with the same format chosen: the rows are filled for 8 or 12 lines a page, and
// printRoster sets its page by the same test.
int VoucherWindow::printRowCount() {
    const ui::PrintPanel::Range r = printPanel()->range();
    const int lines = sheet2_->isChecked() ? 12 : 8;
    VoucherPrintChoice choice = VoucherPrintChoice::Range;
    // The panel marks a single voucher or all vouchers by putting -8 or -9 where the starting
    // number would stand. Anything else is a range from r.from to r.to.
    if (r.from == QStringLiteral("-8")) choice = VoucherPrintChoice::Single;
    if (r.from == QStringLiteral("-9")) choice = VoucherPrintChoice::All;
    printRows_ = FillTransferVoucherPrint(choice, r.to, r.from, r.to, lines);
    return int(printRows_.size());
}

void VoucherWindow::printRoster(bool preview) {
    VoucherSheetOptions options;
    options.linesPerPage = sheet2_->isChecked() ? 12 : 8;
    options.halfSheet = dotMatrix_->isChecked();
    options.halfSheetPaper = app::state().SystemSettings.HalfSheetPaper;
    VoucherSheetReport sheet(sheet2_->isChecked() ? VoucherSheet::Format2 : VoucherSheet::Format1, printRows_,
                             options);
    const report::Document doc = sheet.run();
    const ui::PrintPanel::Range r = printPanel()->range();
    const QString title = core::RangeTitle(QStringLiteral("轉帳傳票"), r.from, r.to);
    if (preview)
        ui::runModal(report::PreviewWindow(doc, this, title));
    else
        report::printWithDialog(doc, this, title);
}

// The grid has far more rows than a voucher has lines, so the result is cut to LineCount. The qMin
// keeps resize from adding empty lines when fewer rows were read than LineCount says.
QVector<QStringList> VoucherWindow::linesOnScreen() {
    QVector<QStringList> cells;
    ui::ReadSheetToArray(grid_, cells);
    cells.resize(qMin<qsizetype>(LineCount, cells.size()));
    return cells;
}

void VoucherWindow::RecalculateVoucherTotals() {
    const auto [debit, credit] = VoucherTotals(linesOnScreen());
    debitTotal_->setText(debit.text());
    creditTotal_->setText(credit.text());
}

// Handles add, edit and copy. A copy is recognised by kind alone and wins over Mode, so copying
// while in 修改 mode still stores a new voucher. Refusals and database errors are shown here and not
// passed on; the screen then keeps what was typed.
void VoucherWindow::SaveVoucher(const QString& kind) {
    const bool copy = kind == QStringLiteral("複製");
    const bool editing = Mode == QStringLiteral("修改");
    ui::PadControlDate(date_, 7);
    RecalculateVoucherTotals();
    VoucherSave s;
    s.kind = copy ? VoucherSaveKind::Copy : editing ? VoucherSaveKind::Edit : VoucherSaveKind::Add;
    // For a copy, CopySourceKey holds the number for the new voucher, not that of the voucher
    // being copied; the lines and the audit mark come from the screen.
    s.id = copy ? app::state().CopyDialog.CopySourceKey : keyField()->text();
    s.shownId = ShownCode;
    s.date = copy ? app::state().CopyDialog.PickedDate : date_->text();
    if (copy) s.proposal = copyProposal_;
    s.audited = audit_->isChecked();
    s.lines = linesOnScreen();
    // The store works on loaded_ itself through this pointer. After a successful edit it holds the
    // voucher as stored, so a second save without reloading is compared with the first save and
    // not taken for another station's change.
    if (s.kind == VoucherSaveKind::Edit && loaded_) s.asLoaded = &*loaded_;
    const QString errorTitle = editing && !copy ? QStringLiteral("更新錯誤") : QStringLiteral("儲存錯誤");
    try {
        // Checking before the question means the clerk is not asked to confirm an update that
        // would be refused anyway. SaveHandVoucher repeats the checks when it writes, because the
        // stored voucher may change while the question is open.
        CheckHandVoucher(s);
        if (editing && !copy && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this))
            return;
        ui::BusyCursor busy;
        const QString id = SaveHandVoucher(s);
        // Ends the busy cursor before the message box opens, so the clerk does not answer it under
        // a wait cursor.
        busy.done();
        if (copy) {
            ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
            ShowRecord(id);
        } else if (!editing) {
            ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
            ShowRecord(id);
        } else {
            ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
            const bool renumbered = CodeUnlocked;
            // The next edit sends ShownCode as shownId, so it must follow a changed number at
            // once. With the number unlocked the voucher is then read again under its ID;
            // otherwise the screen already matches and is only marked clean.
            ShownCode = id;
            // The voucher on screen is the one stored: leaving it asks nothing more.
            if (renumbered)
                ShowRecord(id);
            else
                markRecordClean();
        }
    } catch (const VoucherRefused& r) {
        if (r.warning())
            ui::warn(r.message(), r.title(), this);
        else
            ui::error(r.message(), r.title(), this);
        if (r.focus() == u"txt日期") date_->setFocus();
    } catch (const db::SerialOverflow& e) {
        ui::error(e.text(), QStringLiteral("取得單號流水號錯誤"), this);
    } catch (const db::Error& e) {
        ui::error(VoucherSaveErrorText(e), errorTitle, this);
    }
}

// Proposes a number for today, lets the dialog change number and date through the shared
// CopyDialog state, and saves only if the dialog confirmed.
void VoucherWindow::CopyVoucher() {
    if (!ui::EndSheetEdits(this)) return; // the copy takes the lines as typed
    auto& handover = app::state().CopyDialog;
    handover.CopySourceKind = QStringLiteral("傳票");
    // Reset on each call, because the state is shared and outlives the dialog; a confirmation from
    // an earlier copy would otherwise turn a cancelled one into a save.
    handover.CopyConfirmed = false;
    try {
        handover.CopySourceKey = NewVoucherId(core::TodayRoc());
    } catch (const db::Error& e) {
        // The dialog still opens when no number could be drawn, with an empty one instead of a
        // value left from an earlier copy.
        handover.CopySourceKey.clear();
        ui::error(e.text(), QStringLiteral("取得單號流水號錯誤"), this);
    }
    // Remembered before the dialog can overwrite CopySourceKey. If the clerk keeps the proposal,
    // the store draws the number anew, as another station may have taken it or the date may have
    // changed; a number typed by hand is used as given.
    copyProposal_ = handover.CopySourceKey;
    ui::CopyRecordDialog dialog(this);
    ui::runModal(dialog);
    if (handover.CopyConfirmed) SaveVoucher(QStringLiteral("複製"));
}

void VoucherWindow::gridKey(int key, Qt::KeyboardModifiers mods, bool* handled) {
    // Lines must be filled without gaps. Every key is marked handled while the row above is empty,
    // but only a typed character brings the warning, so arrows and function keys do not raise a
    // message each time.
    if (!ui::IsPreviousRowFilled(grid_)) {
        *handled = true;
        if (typedCharacter(key, mods))
            ui::warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), this);
        return;
    }
    const int col = grid_->Col();
    switch (key) {
    case Qt::Key_F9:
        *handled = true;
        LookupAtCell();
        return;
    case Qt::Key_F2:
        *handled = true;
        return;
    case Qt::Key_Delete: {
        *handled = true;
        const int row = grid_->Row();
        grid_->setTextRC(row, col, QString());
        // A code and its name go together.
        const int partner = col == 1 ? 2 : col == 6 ? 7 : col == 2 ? 1 : col == 7 ? 6 : 0;
        if (partner) grid_->setTextRC(row, partner, QString());
        return;
    }
    default:
        break;
    }
}

// Checks and rewrites the entry through text before the grid keeps it. A refused entry returns
// early, so it does not count as a new line.
void VoucherWindow::gridEndEdit(int row, int col, QString* text, bool* cancel) {
    // An amount is never taken cut: refused once, the clerk corrects it in the cell (a code past
    // its cell the account column refuses).
    if (isAmountColumn(grid_, col) &&
        ui::RefuseLongEntry(*text, 10, QStringLiteral("最多只可輸入10個字元!"), grid_, this))
        return;
    if (isCodeColumn(grid_, col)) {
        *text = text->toUpper();
        // No account has it and none was chosen: refused, and what ended the edit stops.
        if (!accounts_[col == 1 ? 0 : 1]->endEdit(row, col, text)) return;
    } else if (isAmountColumn(grid_, col)) {
        // Reduces the amount to plain digits: 0120 becomes 120, and an empty cell stays empty
        // instead of turning into 0. Format f with no decimals matters for large amounts, since
        // the default format would write 1000000000 as 1e+09.
        QString digits;
        for (QChar c : *text)
            if (c.isDigit()) digits += c;
        // At most ten digits (the column takes no other key): exact as a number.
        *text = digits.isEmpty() ? QString() : QString::number(db::val(digits), 'f', 0);
    } else if (isTextColumn(grid_, col) &&
               ui::FitEntryLength(grid_, row, col, text, 50, QStringLiteral("最多只可輸入50個字元!"), this) ==
                   ui::EntryLength::Refused) {
        return; // a figure past the cell; a text is cut
    }
    if (*cancel) return;
    // Typing below the last line extends the voucher: with 3 lines, an entry in row 4 makes
    // LineCount 4, while one in row 2 leaves it at 3. Raising it here lets the totals include the
    // row once its text is in the cell.
    if (row > LineCount) LineCount = row;
    ui::afterEvent(this, [this] { ui::EnableIfRowInRange(LineCount, grid_, deleteLine_); });
}

void VoucherWindow::gridSelection(int, int col) {
    if (!ui::IsPreviousRowFilled(grid_)) return;
    // These are the column kinds LookupAtCell has a list for; on an amount or reference column the
    // help button is off.
    const bool helps = isCodeColumn(grid_, col) || isNameColumn(grid_, col) || isTextColumn(grid_, col);
    if (helps)
        ui::EnableIfPreviousRowFilled(help_, grid_);
    else
        help_->setEnabled(false);
    ui::EnableIfRowInRange(LineCount, grid_, deleteLine_);
}

// Finishes a cell filled from a lookup, which does not pass through gridEndEdit. The line count is
// extended first because the totals triggered by setting the cells may have left out a new last
// row; hence the recalculation at the end.
void VoucherWindow::afterCellFilled(int nextCol) {
    ui::ExtendRowCount(LineCount, grid_);
    ui::EnableIfRowInRange(LineCount, grid_, deleteLine_);
    grid_->SetActiveCell(grid_->Row(), nextCol);
    RecalculateVoucherTotals();
}

// Opens the account list on a code or name cell and the description list on a text cell, searching
// for what the cell already holds. An empty first element means nothing was picked, and the cell
// stays as it was.
void VoucherWindow::LookupAtCell() {
    if (!ui::IsPreviousRowFilled(grid_)) return;
    const int row = grid_->Row(), col = grid_->Col();
    auto& lookup = app::state().Lookup;
    if (isCodeColumn(grid_, col) || isNameColumn(grid_, col)) {
        // Code and name are filled together from either cell. From name column 7 the code column
        // is 6, and the cursor then goes to amount column 8.
        const int codeCol = isCodeColumn(grid_, col) ? col : col - 1;
        lookup.LookupSearchText = grid_->TextRC(row, col).trimmed();
        lookups::showLookup(會計科目輔助視窗(), this);
        if (lookups::foundElement(0).isEmpty()) return;
        grid_->setTextRC(row, codeCol, lookups::foundElement(0));
        grid_->setTextRC(row, codeCol + 1, lookups::foundElement(1));
        afterCellFilled(codeCol + 2);
    } else if (isTextColumn(grid_, col)) {
        lookup.LookupSearchText = grid_->TextRC(row, col).trimmed();
        lookups::showLookup(摘要輔助視窗(), this);
        if (lookups::foundElement(0).isEmpty()) return;
        grid_->setTextRC(row, col, lookups::foundElement(1));
        // From debit text column 5 the cursor moves on to credit code column 6; from column 10 it
        // stays, as there is no column 11.
        afterCellFilled(qMin(col + 1, 10));
    }
}

void VoucherWindow::DeleteLine() {
    // LineCount goes to the helper with the grid so that both stay in step; the totals are redone
    // only when a line was really removed.
    if (ui::DeleteSheetLine(LineCount, grid_)) RecalculateVoucherTotals();
    grid_->setFocus();
}

// Keeps one voucher window at a time: a further call returns the open one, and a new one is made
// only after the last was destroyed.
QWidget* createVoucherWindow() {
    static QPointer<VoucherWindow> instance;
    if (!instance) instance = new VoucherWindow;
    return instance;
}

} // namespace accounting
