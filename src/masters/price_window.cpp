#include "masters/price_window.h"

#include "admin/company_store.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "masters/price_dialogs.h"
#include "masters/price_reports.h"
#include "masters/price_sheet.h"
#include "masters/price_store.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace masters {

namespace {
const QString kCopy = QStringLiteral("複製單價");
const QString kImport = QStringLiteral("轉檔");
} // namespace

PriceListWindow::PriceListWindow(QWidget* parent)
    : RecordWindow(QStringLiteral("frm單價基本資料"), QStringLiteral("單價基本資料"), parent) {
    setExitAsks(true);
    auto* v = new QVBoxLayout(recordPage());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("客戶代號:"), recordPage()));
    code_ = new QLineEdit(recordPage());
    code_->setObjectName(QStringLiteral("txt客戶代號"));
    code_->setMaxLength(10);
    ui::upperKeys(code_);
    top->addWidget(code_);
    customerButton_ = new QPushButton(QStringLiteral("客戶視窗"), recordPage());
    customerButton_->setObjectName(QStringLiteral("scmd客戶代號"));
    customerButton_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(customerButton_);
    top->addWidget(new QLabel(QStringLiteral("客戶名稱:"), recordPage()));
    name_ = new QLabel(recordPage());
    name_->setObjectName(QStringLiteral("lbl客戶簡稱"));
    name_->setMinimumWidth(ui::twips(2400));
    top->addWidget(name_, 1);
    deleteLine_ = new QPushButton(QStringLiteral("明細刪除"), recordPage());
    deleteLine_->setObjectName(QStringLiteral("cmd刪除"));
    deleteLine_->setFocusPolicy(Qt::NoFocus);
    top->addWidget(deleteLine_);
    v->addLayout(top);
    auto* grid = new ui::SheetGrid(16384, 6, recordPage());
    v->addWidget(grid, 1);
    lines_ = new PriceSheet(grid, deleteLine_, this);
    ui::SetSheetRowHeight(400, grid);
    lines_->clear();

    setKeyField(code_, QStringLiteral("客戶代號"));
    setFirstField(grid);

    toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    copy_ = toolbar2_->addAction(QStringLiteral("  複製  "));
    copy_->setObjectName(kCopy);
    copy_->setToolTip(kCopy);
    import_ = toolbar2_->addAction(kImport);
    import_->setObjectName(kImport);
    import_->setToolTip(kImport);
    connect(copy_, &QAction::triggered, this, &PriceListWindow::copyClicked);
    connect(import_, &QAction::triggered, this, &PriceListWindow::importClicked);
    // The copy follows the record buttons: on only while a stored list is shown for editing.
    connect(button(QStringLiteral("reload")), &QAction::changed, this, &PriceListWindow::syncCopyButton);
    syncCopyButton();

    connect(code_, &QLineEdit::textEdited, name_, &QLabel::clear);
    connect(code_, &QLineEdit::returnPressed, this, &PriceListWindow::codeEntered);
    connect(customerButton_, &QPushButton::clicked, this, &PriceListWindow::customerWindow);
    setAction(QStringLiteral("save"), [this] { SavePriceList(QString()); });

    queryPanel()->setConditions({{QStringLiteral("客戶代號"), 10}, {QStringLiteral("客戶名稱"), 20}});
    auto* sortBox = new QGroupBox(QStringLiteral("排序方式"), queryPanel());
    sortBox->setObjectName(QStringLiteral("fra排序"));
    auto* sb = new QHBoxLayout(sortBox);
    const QString sortCaptions[] = {QStringLiteral("印刷尺寸"), QStringLiteral("種　　類")};
    for (int i = 0; i < 2; ++i) {
        sort_[i] = new QRadioButton(sortCaptions[i], sortBox);
        sort_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), i));
        sb->addWidget(sort_[i]);
        connect(sort_[i], &QRadioButton::clicked, this, [this] { StartQuery(); });
    }
    sort_[0]->setChecked(true);
    if (auto* pv = qobject_cast<QVBoxLayout*>(queryPanel()->layout())) pv->insertWidget(0, sortBox);
    listGrid()->setColumnAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    printPanel()->chooseOption(0);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(printPanel()->rangeBox(i));
}

ui::SheetGrid* PriceListWindow::sheet() const {
    return lines_->sheet();
}

void PriceListWindow::syncCopyButton() {
    copy_->setEnabled(button(QStringLiteral("reload"))->isEnabled() && Mode == QStringLiteral("修改"));
}

QStringList PriceListWindow::recordCodes() {
    return priceListCodes();
}

bool PriceListWindow::readRecord(const QString& code) {
    lines_->clear();
    customerButton_->setEnabled(false);
    const std::optional<PriceList> list = readPriceList(code);
    if (!list) {
        name_->clear();
        return false;
    }
    code_->setText(list->客戶代號);
    name_->setText(list->客戶簡稱);
    lines_->load(list->lines);
    lines_->sheet()->SetActiveCell(1, 1);
    lines_->updateDeleteButton();
    syncCopyButton();
    return true;
}

void PriceListWindow::newRecordDefaults() {
    lines_->clear();
    name_->clear();
    customerButton_->setEnabled(true);
    syncCopyButton();
}

bool PriceListWindow::canDelete(const QString& code) {
    if (mayDeletePriceList(code_->text()) && mayDeletePriceList(code)) return true;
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
    return {[option, text, sort] { return queryPriceLines(option, text, sort); }, {1400, 1500, 1500, 2500, 1200, 1800, 0}};
}

int PriceListWindow::printRowCount() {
    // The letterhead is read before the check, so it is fresh even when nothing prints.
    admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    return int(priceRosterRows(r.from, r.to).rows.size());
}

void PriceListWindow::printRoster(bool preview) {
    const ui::PrintPanel::Range r = printPanel()->range();
    PriceRoster roster(r.from, r.to, app::state().CompanyLetterhead.CompanyName);
    const report::Document doc = roster.run();
    if (preview)
        report::PreviewWindow(doc, this, QStringLiteral("單價名冊資料表")).exec();
    else
        report::printWithDialog(doc, this, QStringLiteral("單價名冊資料表"));
}

void PriceListWindow::firstActivation() {
    try {
        lines_->PhraseRows.clear();
        for (const QStringList& p : readPhraseRows())
            lines_->PhraseRows << QVariantList(p.begin(), p.end());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
    }
    ShowPickedOrEdit();
    syncCopyButton();
}

void PriceListWindow::LookupCustomer(const QString& text) {
    auto& found = app::state().Lookup.FoundRow;
    found.fill(QVariant());
    try {
        const QStringList row = findCustomerByCodeOrName(text);
        for (int i = 0; i < row.size() && i < int(found.size()); ++i)
            found[i] = row[i];
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), this);
    }
}

void PriceListWindow::codeEntered() {
    if (code_->isReadOnly()) return;
    const QString text = code_->text().trimmed();
    LookupCustomer(text);
    auto& found = app::state().Lookup.FoundRow;
    if (found[0].toString().trimmed().isEmpty()) {
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::客戶輔助視窗(), this);
    }
    code_->setText(found[0].toString().trimmed());
    name_->setText(found[1].toString().trimmed());
}

void PriceListWindow::customerWindow() {
    app::state().Lookup.LookupSearchText.clear();
    lookups::showLookup(lookups::客戶輔助視窗(), this);
    const QString code = lookups::foundCode();
    if (code.isEmpty()) return;
    code_->setText(code);
    name_->setText(app::state().Lookup.FoundRow[1].toString().trimmed());
    sheet()->setFocus();
}

void PriceListWindow::SavePriceList(const QString& kind) {
    const bool copying = kind == kCopy;
    lines_->endEdit();
    if (name_->text().trimmed().isEmpty()) code_->clear();
    if (code_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「客戶代號」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        code_->setFocus();
        return;
    }
    const bool editing = Mode == QStringLiteral("修改");
    if (!copying && editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    PriceList list{code_->text().trimmed(), name_->text().trimmed(), lines_->lines()};
    QString replacing;
    if (copying) {
        const auto& copy = app::state().CopyDialog;
        list.客戶代號 = copy.QuickLookupResult.trimmed();
        list.客戶簡稱 = copy.PickedDate.trimmed();
    } else if (editing) {
        replacing = ShownCode.trimmed();
    }
    try {
        ui::BusyCursor busy;
        savePriceList(list, replacing);
    } catch (const db::Error& e) {
        const QString text = db::isDuplicateKey(e) ? QStringLiteral("客戶代號重複!") : e.text();
        ui::error(text, Mode == QStringLiteral("新增") ? QStringLiteral("儲存錯誤") : QStringLiteral("更新錯誤"), this);
        return;
    }
    ShownCode = list.客戶代號;
    if (copying) {
        ui::inform(QStringLiteral("資料複製完畢!"), QStringLiteral("資料更新"), this);
        GetNewestCode();
        ShowRecord(list.客戶代號);
    } else if (editing) {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        markRecordClean();
    } else {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        GetNewestCode();
        ShowRecord(list.客戶代號);
    }
    syncCopyButton();
}

void PriceListWindow::copyClicked() {
    toolbar2_->setEnabled(false);
    auto& copy = app::state().CopyDialog;
    copy.CopyConfirmed = false;
    copy.QuickLookupResult.clear();
    copy.PickedDate.clear();
    {
        CopyPriceDialog dialog(this);
        dialog.exec();
    }
    if (copy.CopyConfirmed) SavePriceList(kCopy);
    toolbar2_->setEnabled(true);
}

void PriceListWindow::importClicked() {
    toolbar2_->setEnabled(false);
    app::state().Lookup.DialogConfirmed = false;
    {
        PriceImportDialog dialog(this);
        dialog.exec();
    }
    if (app::state().Lookup.DialogConfirmed) EditRecord();
    toolbar2_->setEnabled(true);
}

QWidget* createPriceListWindow() {
    return new PriceListWindow;
}

} // namespace masters
