/*
 * Extends the shared master window for materials with a copy button, a guarded name box, extra
 * print filters and a second sort for the query. The constructor builds the widgets and routes the
 * save and print actions here; the overridden methods then adjust the base window's steps.
 * readRecord puts the systems that use the material into UsedInSystems, from which it decides the
 * name box's lock and warnBeforeNameChange builds its question. The row count and the printed list
 * both start from printFilter, so they select by the same choices.
 */
#include "stock/material_window.h"

#include "admin/company_store.h"
#include "admin/window_registry.h"
#include "core/state.h"
#include "db/db.h"
#include "masters/phrase_store.h"
#include "masters/vendor_lookup.h"
#include "report/output.h"
#include "report/preview.h"
#include "stock/material_reports.h"
#include "stock/material_store.h"
#include "ui/common_dialogs.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

namespace stock::materials {

namespace {
const QString kMaterialNameColumn = QStringLiteral("材料名稱");
}

MaterialWindow::MaterialWindow(QWidget* parent) : masters::MasterWindow(MaterialTable(), parent) {
    toolbar2_ = new QToolBar(recordPage());
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    // The copy takes the material stored.
    copy_ = declareKey(toolbar2_->addAction(QStringLiteral("  複製  "), this, [this] { CopyMaterial(); }),
                       ui::KeyActs::Record);
    copy_->setObjectName(QStringLiteral("複製"));
    copy_->setToolTip(QStringLiteral("複製"));
    // rowCount is read before the toolbar is added, so it names the first row below those in use.
    // On a page without a grid layout the toolbar stays a child of the page that no layout places.
    if (auto* grid = qobject_cast<QGridLayout*>(recordPage()->layout()))
        grid->addWidget(toolbar2_, grid->rowCount(), 0, 1, grid->columnCount());
    // The print and sort pointers have no initial value in the class and are set only in here, so
    // this has to run before anything reads them, printFilter and BuildQuery included.
    buildPrintFilters();
    // Both actions go through wrappers of this class: SaveMaterial shows the record again after
    // SaveRecord, and showStockPrintPanel empties filters after ShowPrintPanel.
    setAction(QStringLiteral("save"), [this] { SaveMaterial(); });
    setAction(QStringLiteral("print"), [this] { showStockPrintPanel(); });
    box(kMaterialNameColumn)->installEventFilter(this);
    // Without tracking, a Qt widget gets MouseMove only while a button is held; eventFilter has to
    // see the plain hover.
    box(kMaterialNameColumn)->setMouseTracking(true);
    resize(ui::twips(11895), ui::twips(8205));
    ui::CenterForm(this);
}

bool MaterialWindow::readRecord(const QString& code) {
    UsedInSystems.clear();
    // The member has the same name as the free function and hides it inside the class, so the call
    // needs the full namespace. The list is built before the base reads the record, and a false
    // from the base leaves the name box's lock as it was.
    UsedInSystems = stock::materials::UsedInSystems(code);
    if (!masters::MasterWindow::readRecord(code)) return false;
    // A used material keeps its name until the user confirms the change.
    if (UsedInSystems.isEmpty())
        ui::UnlockFieldWhite(box(kMaterialNameColumn));
    else
        ui::LockFieldYellow(box(kMaterialNameColumn));
    return true;
}

// The code is noted only after the base write returns, so a write that throws leaves storedCode_
// empty for SaveMaterial to see.
void MaterialWindow::writeRecord(const QString& oldCode) {
    masters::MasterWindow::writeRecord(oldCode);
    storedCode_ = fieldText(QStringLiteral("材料代號")).trimmed();
}

// storedCode_ is the sign that the write took place. It is emptied first because a code left by an
// earlier save would otherwise reload that record after a save that stored nothing.
void MaterialWindow::SaveMaterial() {
    storedCode_.clear();
    SaveRecord();
    if (!storedCode_.isEmpty()) ShowRecord(storedCode_);
}

// A new record is not used anywhere yet. Without this reset it would inherit the usage list and
// the locked name of the material shown before.
void MaterialWindow::newRecordDefaults() {
    masters::MasterWindow::newRecordDefaults();
    UsedInSystems.clear();
    ui::UnlockFieldWhite(box(kMaterialNameColumn));
}

// Hovering over the locked name box asks the question and swallows the move. After a yes the box
// is unlocked, so later moves go to the base; after a no it stays locked and the next move asks
// again.
bool MaterialWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == box(kMaterialNameColumn) && e->type() == QEvent::MouseMove && ui::isLocked(box(kMaterialNameColumn))) {
        warnBeforeNameChange();
        return true;
    }
    return masters::MasterWindow::eventFilter(o, e);
}

void MaterialWindow::warnBeforeNameChange() {
    // The list may end in its separator: "A、B、" becomes "A、B". This trims the member itself, and a
    // second call finds no separator at the end and changes nothing.
    if (UsedInSystems.endsWith(u'、')) UsedInSystems.chop(1);
    const QString text = UsedInSystems + QStringLiteral("\r\n") +
                         QStringLiteral("中包含此筆材料資料, 若修改材料名稱各系統會同步修改, 確定修改材料名稱?");
    if (!ui::ask(text, ui::appTitle(), this)) return;
    ui::UnlockFieldWhite(box(kMaterialNameColumn));
    box(kMaterialNameColumn)->setFocus();
}

// The proposed code and the answer travel through the shared CopyDialog state: this method fills
// it, shows the dialog, then reads the flag and the code back. The toolbar is disabled meanwhile,
// so a second copy cannot be started from it.
void MaterialWindow::CopyMaterial() {
    toolbar2_->setEnabled(false);
    auto& copy = app::state().CopyDialog;
    copy.CopySourceKind = QStringLiteral("材料");
    // Cleared before the dialog opens, so that a yes from an earlier copy cannot count for this
    // one.
    copy.CopyConfirmed = false;
    try {
        copy.CopySourceKey = NewMaterialCode();
    } catch (const db::Error& e) {
        // Failing to get a number does not stop the copy: the dialog still opens, with an empty
        // code instead of a proposal.
        ui::error(e.text(), QStringLiteral("取得材料代號流水號錯誤"), this);
        copy.CopySourceKey.clear();
    }
    ui::showCopyDialog(this);
    if (copy.CopyConfirmed) {
        const QString code = copy.CopySourceKey.trimmed();
        // The mode does not change what is copied; it only picks the title of the error box.
        const bool adding = Mode == u"新增";
        try {
            ui::BusyCursor busy;
            stock::materials::CopyMaterial(record(), code);
        } catch (const db::Error& e) {
            ui::error(db::isDuplicateKey(e) ? QStringLiteral("材料代號重複!") : e.text(),
                      adding ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), this);
            // The early return skips the last line of the method, so the toolbar has to be enabled
            // here too.
            toolbar2_->setEnabled(true);
            return;
        }
        ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        ShowRecord(code);
    }
    toolbar2_->setEnabled(true);
}

void MaterialWindow::buildPrintFilters() {
    auto* group = new QGroupBox(printPanel());
    auto* g = new QGridLayout(group);
    printName_ = new QLineEdit(group);
    printName_->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), 2));
    ui::setBoxLength(printName_, 40);
    printVendor_ = new QLineEdit(group);
    printVendor_->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), 3));
    ui::setBoxLength(printVendor_, 20);
    ui::upperKeys(printVendor_);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(printPanel()->rangeBox(i));
    auto* vendorButton = new QPushButton(QStringLiteral("廠商視窗"), group);
    vendorButton->setObjectName(QStringLiteral("scmd廠商"));
    // The button takes no focus by click or Tab, and with auto-default off Enter in a dialog does
    // not press it.
    vendorButton->setFocusPolicy(Qt::NoFocus);
    vendorButton->setAutoDefault(false);
    connect(vendorButton, &QPushButton::clicked, this, [this] {
        const ui::LookupSource source = masters::vendorLookupSource();
        // The vendor's name goes into the box, not its code, because the filter carries this text
        // as the vendor name. Without a pick the box keeps what it held.
        if (const auto pick = source.pick(QString(), this)) {
            printVendor_->setText(pick->name);
            printVendor_->setFocus();
        }
    });
    printCategory_ = new QComboBox(group);
    printCategory_->setObjectName(QStringLiteral("cbo類別列印"));
    printCategory_->setEditable(true);
    ui::setExempt(printCategory_);
    stockCheck_ = new QCheckBox(QStringLiteral("庫存  < ０不印"), group);
    stockCheck_->setObjectName(QStringLiteral("schk庫存"));
    safetyCheck_ = new QCheckBox(QStringLiteral("列印庫存 < 安全存量"), group);
    safetyCheck_->setObjectName(QStringLiteral("schk安全存量"));
    printSort_[0] = new QRadioButton(QStringLiteral("依材料代號"), group);
    printSort_[1] = new QRadioButton(QStringLiteral("依類別"), group);
    for (int i = 0; i < 2; ++i)
        printSort_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), i));
    printSort_[0]->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("材料名稱:"), group), 0, 0);
    g->addWidget(printName_, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("廠商名稱:"), group), 1, 0);
    g->addWidget(printVendor_, 1, 1);
    g->addWidget(vendorButton, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("類別:"), group), 2, 0);
    g->addWidget(printCategory_, 2, 1, 1, 2);
    g->addWidget(stockCheck_, 3, 0, 1, 2);
    g->addWidget(safetyCheck_, 4, 0, 1, 2);
    auto* sort = new QHBoxLayout;
    sort->addWidget(new QLabel(QStringLiteral("排　　序:"), group));
    sort->addWidget(printSort_[0]);
    sort->addWidget(printSort_[1]);
    g->addLayout(sort, 5, 0, 1, 3);
    // Index 1 puts the group after the first item of the print panel's layout.
    if (auto* v = qobject_cast<QBoxLayout*>(printPanel()->layout())) v->insertWidget(1, group);

    // The query page's sort, beside its buttons; a click runs the query again.
    auto* sortFrame = new QGroupBox(QStringLiteral("排序"), queryPanel());
    sortFrame->setObjectName(QStringLiteral("Frame1"));
    auto* sv = new QHBoxLayout(sortFrame);
    const QStringList sortCaptions{QStringLiteral("材料代號"), QStringLiteral("類　　別")};
    for (int i = 0; i < 2; ++i) {
        querySort_[i] = new QRadioButton(sortCaptions[i], sortFrame);
        querySort_[i]->setObjectName(ui::arrayName(QStringLiteral("opt排序"), i));
        sv->addWidget(querySort_[i]);
        // clicked comes from the user alone, so the setChecked below starts no query while the
        // window is being built. A click on the button already chosen runs the query again.
        connect(querySort_[i], &QRadioButton::clicked, this, [this] { StartQuery(); });
    }
    querySort_[0]->setChecked(true);
    if (auto* v = qobject_cast<QBoxLayout*>(queryPanel()->layout())) v->insertWidget(0, sortFrame);
}

ui::RecordWindow::QuerySpec MaterialWindow::BuildQuery() {
    QuerySpec spec = masters::MasterWindow::BuildQuery();
    // Sorting by code keeps the base query whole; sorting by category replaces only its fetch.
    if (querySort_[1]->isChecked()) {
        const int condition = queryPanel()->condition();
        const QString text = queryPanel()->conditionText();
        // Condition and text are captured by value, so the fetch uses what was entered when the
        // query was built, whatever the panel holds when it runs. Materials of one category follow
        // each other by code.
        spec.fetch = [condition, text] {
            return masters::queryMasters(MaterialTable(), condition, text,
                                         {QStringLiteral("類別"), QStringLiteral("材料代號")});
        };
    }
    return spec;
}

void MaterialWindow::firstActivation() {
    masters::MasterWindow::firstActivation();
    try {
        // Cleared before the phrases are read, so a failed read leaves an empty list; the box is
        // editable and still takes a typed category.
        printCategory_->clear();
        printCategory_->addItems(masters::PhraseContents(QStringLiteral("P-材料類別")));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有單位資料錯誤"), this);
    }
}

void MaterialWindow::showStockPrintPanel() {
    ShowPrintPanel();
    // Only the first code box, the name and the vendor are emptied here; the category, the two
    // checks and the sort are not touched.
    printPanel()->rangeBox(0)->clear();
    printName_->clear();
    printVendor_->clear();
    for (QLineEdit* e : {printName_, printVendor_})
        ui::EnableField(e);
}

StockListFilter MaterialWindow::printFilter() const {
    StockListFilter f;
    // Option 0 prints the shown record and option 1 all codes. Any other option sets neither,
    // which leaves the code range filled in below. The range and the other filters are copied
    // under each option.
    if (printPanel()->option() == 0)
        f.code = shownRecordKey();
    else if (printPanel()->option() == 1)
        f.allCodes = true;
    f.codeFrom = printPanel()->rangeBox(0)->text().trimmed();
    f.codeTo = CodeRangeTo(printPanel()->rangeBox(1)->text());
    f.name = printName_->text().trimmed();
    f.vendor = printVendor_->text().trimmed();
    f.category = printCategory_->currentText().trimmed();
    f.stockAboveZero = stockCheck_->isChecked();
    f.belowSafety = safetyCheck_->isChecked();
    f.byCategory = printSort_[1]->isChecked();
    return f;
}

int MaterialWindow::printRowCount() {
    return CountRows(StockListSelect(printFilter()));
}

void MaterialWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    // The letterhead is read again for each print into the shared state, so the report carries the
    // company name as it is now stored.
    admin::ReadCompanyLetterhead(letterhead, false);
    std::unique_ptr<report::Report> r = StockListReport(printFilter(), letterhead.CompanyName.trimmed());
    if (preview)
        ui::runModal(report::PreviewWindow(r->run(), this, QStringLiteral("材料庫存明細表")));
    else
        report::printWithDialog(*r, this, QStringLiteral("材料庫存明細表"));
}

QWidget* createMaterialWindow() {
    // QPointer turns null when the window is destroyed, so the next call creates a new one; a
    // plain static pointer would be left dangling.
    static QPointer<MaterialWindow> instance;
    if (!instance) instance = new MaterialWindow;
    return instance;
}

void openMaterialMasterFrom(QWidget* caller) {
    admin::openWindow(QStringLiteral("frm材料基本資料"), caller, QStringLiteral("材料基本資料"));
}

} // namespace stock::materials
