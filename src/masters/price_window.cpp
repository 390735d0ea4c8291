/*
 * Builds the price-list window on the document frame and supplies the steps peculiar to price
 * lists. A stored list comes in through readDocument and is put on screen by showDocument;
 * documentOnScreen gathers the same values again and writeDocument hands them to savePriceList.
 * The customer button is enabled for a new record and disabled while a stored one is read. Copying
 * stores the lines on screen as a new list under another code, and importing is left to its own
 * dialog.
 */
#include "masters/price_window.h"

#include "admin/company_store.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/customer_lookup.h"
#include "masters/price_dialogs.h"
#include "masters/price_reports.h"
#include "masters/price_sheet.h"
#include "masters/price_store.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace masters {

namespace {
const QString kCopy = QStringLiteral("複製單價");
const QString kImport = QStringLiteral("轉檔");
} // namespace

PriceListWindow::PriceListWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm單價基本資料"), QStringLiteral("單價基本資料"), 16384, 6, parent) {
    setExitAsks(true);
    auto* top = new QHBoxLayout(headerArea());
    top->setContentsMargins(0, 0, 0, 0);
    customer_ = new ui::CodeField({QStringLiteral("txt客戶代號"), QStringLiteral("scmd客戶代號"),
                                   QStringLiteral("lbl客戶簡稱"), QStringLiteral("客戶視窗")},
                                  customerLookupSource(), headerArea());
    customer_->setButtonSearchesTyped(false);
    customer_->setMaxLength(10);
    ui::upperKeys(codeBox());
    nameLabel()->setMinimumWidth(ui::twips(2400));
    top->addWidget(new QLabel(QStringLiteral("客戶代號:"), headerArea()));
    top->addWidget(codeBox());
    top->addWidget(customer_->button());
    top->addWidget(new QLabel(QStringLiteral("客戶名稱:"), headerArea()));
    top->addWidget(nameLabel(), 1);
    // The focus moves on to the lines only when the field holds a customer; otherwise it stays
    // where it is.
    connect(customer_->button(), &QPushButton::clicked, this, [this] {
        if (customer_->current()) sheet()->setFocus();
    });
    lines_ = new PriceSheet(linesSheet(), this);
    ui::SetSheetRowHeight(400, linesSheet());
    lines_->clear();
    addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] { lines_->deleteCurrentRow(); });

    setKeyField(codeBox(), QStringLiteral("客戶代號"));
    setRecordOrder(PriceListRecordOrder());
    setFirstField(linesSheet());

    toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The copy takes the stored list shown; price lists come in from a file into an empty table too.
    copy_ = declareKey(toolbar2_->addAction(QStringLiteral("  複製  ")), ui::KeyActs::Record);
    copy_->setObjectName(kCopy);
    copy_->setToolTip(kCopy);
    import_ = declareKey(toolbar2_->addAction(kImport), ui::KeyActs::NoRecord);
    import_->setObjectName(kImport);
    import_->setToolTip(kImport);
    connect(copy_, &QAction::triggered, this, &PriceListWindow::copyClicked);
    connect(import_, &QAction::triggered, this, &PriceListWindow::importClicked);

    // The order matters: BuildQuery passes the condition's index to queryPriceLines, which takes 0
    // as the code and anything else as the name.
    queryPanel()->setConditions({{QStringLiteral("客戶代號"), 10}, {QStringLiteral("客戶名稱"), 20}});
    auto* sortBox = new QGroupBox(QStringLiteral("排序方式"), queryPanel());
    sortBox->setObjectName(QStringLiteral("fra排序"));
    auto* sb = new QHBoxLayout(sortBox);
    const QString sortCaptions[] = {QStringLiteral("印刷尺寸"), QStringLiteral("種　　類")};
    for (int i = 0; i < 2; ++i) {
        sort_[i] = new QRadioButton(sortCaptions[i], sortBox);
        sort_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), i));
        sb->addWidget(sort_[i]);
        // Connected to clicked, which setChecked does not emit, so choosing the first button below
        // starts no query while the window is still being built.
        connect(sort_[i], &QRadioButton::clicked, this, [this] { StartQuery(); });
    }
    sort_[0]->setChecked(true);
    if (auto* pv = qobject_cast<QVBoxLayout*>(queryPanel()->layout())) pv->insertWidget(0, sortBox);
    // Counted from 0, column 4 of the query list is 單價.
    listGrid()->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    printPanel()->chooseOption(0);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(printPanel()->rangeBox(i));

    // Wide enough to show every column of the lines, the price too, without scrolling
    // sideways, as far as the screen allows.
    ui::SheetGrid* s = linesSheet();
    // Adds up all that takes width beside the cells: row headings, scroll bar, the frame on both
    // sides and 40 pixels to spare. Hidden columns are left out of the sum.
    int wide = s->verticalHeader()->sizeHint().width() + s->verticalScrollBar()->sizeHint().width() +
               2 * s->frameWidth() + 40;
    for (int c = 0; c < s->columnCount(); ++c)
        if (!s->isColumnHidden(c)) wide += s->columnWidth(c);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 20 : wide;
    // The window grows but never shrinks here. With 1000 needed, 800 present and room for 1260 it
    // becomes 1000; with room for only 780 it stays at 800.
    resize(qMax(width(), qMin(wide, room)), height());
    ui::CenterForm(this);
}

QLineEdit* PriceListWindow::codeBox() const {
    return customer_->box();
}

QLabel* PriceListWindow::nameLabel() const {
    return customer_->nameLabel();
}

ui::SheetGrid* PriceListWindow::sheet() const {
    return linesSheet();
}

int PriceListWindow::lineCount() const {
    // lines_ is null until the constructor has made the sheet, so a count asked for before that is
    // 0.
    return lines_ ? lines_->PriceLineCount : 0;
}

std::optional<PriceList> PriceListWindow::readDocument(const QString& code) {
    // The sheet is emptied before the read, so a missing list or a database error leaves no lines
    // of the previous customer on screen.
    lines_->clear();
    customer_->button()->setEnabled(false);
    std::optional<PriceList> list = readPriceList(code);
    if (!list) customer_->nameLabel()->clear();
    return list;
}

void PriceListWindow::showDocument(const PriceList& list) {
    customer_->setPick({list.客戶代號, list.客戶簡稱, {}});
    lines_->load(list.lines);
    // Rows and columns count from 1, so this is the first size cell.
    sheet()->SetActiveCell(1, 1);
}

PriceList PriceListWindow::documentOnScreen() {
    return {codeBox()->text().trimmed(), nameLabel()->text().trimmed(), lines_->lines()};
}

PriceList PriceListWindow::writeDocument(const PriceList& list, const PriceList* asLoaded) {
    // The code to replace is the one loaded, not the one on screen, so an edited code renames the
    // stored list. Without a loaded list the empty code makes savePriceList insert a new header.
    return savePriceList(list, asLoaded ? asLoaded->客戶代號 : QString(), asLoaded);
}

bool PriceListWindow::checkRecord() {
    // Only an empty code is caught here; whether the customer exists is settled in savePriceList,
    // under its lock.
    if (codeBox()->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「客戶代號」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        codeBox()->setFocus();
        return false;
    }
    return true;
}

void PriceListWindow::newRecordDefaults() {
    DocumentWindow::newRecordDefaults();
    lines_->clear();
    customer_->nameLabel()->clear();
    customer_->button()->setEnabled(true);
}

bool PriceListWindow::canDelete(const QString& code) {
    // Both the code on screen and the one passed in are tested, because they can differ while the
    // box is being edited; either one being the standard list refuses the deletion.
    if (mayDeletePriceList(codeBox()->text()) && mayDeletePriceList(code)) return true;
    ui::warn(QStringLiteral("標準牌價不可刪除!"), QStringLiteral("警告"), this);
    return false;
}

void PriceListWindow::removeRecord(const QString& code) {
    deletePriceList(code);
}

ui::RecordWindow::QuerySpec PriceListWindow::BuildQuery() {
    const int option = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    const int sort = sort_[1]->isChecked() ? 1 : 0;
    // The choices are captured by value, so the query keeps the conditions it was started with
    // even if the panel changes later. The widths follow the column order of queryPriceLines, the
    // last one, 0, being that of H客戶代號.
    return {[option, text, sort] { return queryPriceLines(option, text, sort); },
            {1400, 1500, 1500, 2500, 1200, 1800, 0}};
}

int PriceListWindow::printRowCount() {
    // The letterhead is read before the check, so it is fresh even when nothing prints.
    admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    // Counts by running the roster's own query on the chosen range, so the count follows the same
    // rules as the printed rows.
    return int(priceRosterRows(r.from, r.to).rows.size());
}

void PriceListWindow::printRoster(bool preview) {
    const ui::PrintPanel::Range r = printPanel()->range();
    // The company name comes from the shared state that printRowCount refreshes; without that call
    // first, the roster carries whatever name the state already holds.
    PriceRoster roster(r.from, r.to, app::state().CompanyLetterhead.CompanyName);
    // The preview keeps its pages; the printer gets them one at a time as they are laid out.
    if (preview)
        ui::runModal(report::PreviewWindow(roster.run(), this, QStringLiteral("單價名冊資料表")));
    else
        report::printWithDialog(roster, this, QStringLiteral("單價名冊資料表"));
}

void PriceListWindow::firstActivation() {
    try {
        // Cleared first, and readPhraseRows returns only a complete result, so after an error the
        // phrases are empty rather than half filled. The window still opens, just without them.
        lines_->PhraseRows.clear();
        for (const QStringList& p : readPhraseRows())
            lines_->PhraseRows << QVariantList(p.begin(), p.end());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
    }
    ShowPickedOrEdit();
}

void PriceListWindow::CopyPriceList(const QString& code, const QString& name) {
    if (!checkRecord()) return;
    // Code and name are the target's, but the lines come from the sheet, so changes not yet saved
    // to the source list go into the copy. checkRecord above tests the source code on screen, not
    // this target.
    const PriceList list{code.trimmed(), name.trimmed(), lines_->lines()};
    // No code to replace is passed, so a target that already has a list is refused by the key and
    // not overwritten. On failure the window stays on the source list.
    if (!storeWithMessages([&] { savePriceList(list); }, Mode == QStringLiteral("修改"))) return;
    ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
    GetNewestCode();
    ShowRecord(list.客戶代號);
}

void PriceListWindow::copyClicked() {
    if (!ui::EndSheetEdits(this)) return; // the copy takes the lines as typed
    // The sub-toolbar is off while the dialog is open and comes back on whether a customer was
    // picked or not.
    toolbar2_->setEnabled(false);
    if (const std::optional<ui::CodePick> target = CopyPriceDialog::choose(this))
        CopyPriceList(target->code, target->name);
    toolbar2_->setEnabled(true);
}

void PriceListWindow::importClicked() {
    toolbar2_->setEnabled(false);
    // Declared outside the block so that it outlives the dialog, which is destroyed before
    // EditRecord runs.
    int result;
    {
        PriceImportDialog dialog(this);
        result = ui::runModal(dialog);
    }
    if (result == QDialog::Accepted) EditRecord();
    toolbar2_->setEnabled(true);
}

QWidget* createPriceListWindow() {
    // Made without a parent, so the caller has to take ownership.
    return new PriceListWindow;
}

} // namespace masters
