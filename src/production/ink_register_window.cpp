/*
 * The editing window of the ink register: it lays out three fields and supplies the record, query
 * and print steps that the base window calls. Reading fills the fields and keeps the entry as
 * loaded_; saving passes that copy along so the store can notice a change made elsewhere, then
 * reloads it. Printing and its row count take the same range from the print panel. SQL stays in
 * the store; this code moves values between it and the widgets.
 */
#include "production/ink_register_window.h"

#include "core/rocdate.h"
#include "masters/customer_lookup.h"
#include "production/ink_register_sheet.h"
#include "production/ink_register_store.h"
#include "report/deliver.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace production {

namespace {
// Captions sit 60 twips below the given top, which brings their text level with the taller input
// box of that row.
QLabel* inkCaption(QWidget* page, const QString& text, int top) {
    auto* l = new QLabel(text, page);
    l->setGeometry(ui::twips(600), ui::twips(top + 60), ui::twips(1200), ui::twips(270));
    return l;
}
} // namespace

InkRegisterWindow::InkRegisterWindow(QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm墨控檔案儲存資料表"), QStringLiteral("墨控檔案儲存資料表"),
                       parent) {
    QWidget* page = recordPage();
    inkCaption(page, QStringLiteral("單　　號:"), 600);
    number_ = new QLineEdit(page);
    number_->setObjectName(QStringLiteral("txt單號"));
    number_->setGeometry(ui::twips(1900), ui::twips(600), ui::twips(1500), ui::twips(360));
    // Ten characters is also the longest number the store will draw.
    ui::setBoxLength(number_, 10);
    ui::upperKeys(number_);

    inkCaption(page, QStringLiteral("客　　戶:"), 1200);
    customer_ = new ui::CodeField({QStringLiteral("txt客戶代號"), QStringLiteral("scmd客戶代號"),
                                   QStringLiteral("lbl客戶簡稱"), QStringLiteral("客戶視窗")},
                                  masters::customerLookupSource(), page);
    customer_->box()->setGeometry(ui::twips(1900), ui::twips(1200), ui::twips(1500), ui::twips(360));
    customer_->setMaxLength(10);
    customer_->setCaption(QStringLiteral("客戶"));
    ui::upperKeys(customer_->box());
    customer_->nameLabel()->setGeometry(ui::twips(3500), ui::twips(1200), ui::twips(2400), ui::twips(360));
    customer_->button()->setGeometry(ui::twips(6000), ui::twips(1170), ui::twips(1200), ui::twips(420));
    // The button lists every customer; a pick moves on to the job name.
    customer_->setButtonSearchesTyped(false);
    // The focus moves on only when the pick came through the button. A code completed while typing
    // leaves the focus where the user put it.
    connect(customer_, &ui::CodeField::picked, this, [this] {
        if (customer_->button()->hasFocus()) job_->setFocus();
    });

    inkCaption(page, QStringLiteral("印件名稱:"), 1800);
    job_ = new QLineEdit(page);
    job_->setObjectName(QStringLiteral("txt印件名稱"));
    job_->setGeometry(ui::twips(1900), ui::twips(1800), ui::twips(8000), ui::twips(360));
    ui::setBoxLength(job_, 100);
    setTabOrder(number_, customer_->box());
    setTabOrder(customer_->box(), job_);
    setKeyField(number_, QStringLiteral("單號"));
    setRecordOrder(InkEntryRecordOrder());
    setFirstField(customer_->box());
    setAddField(customer_->box());

    // The order is the contract with QueryInkEntries: the position of a condition here is the
    // number its switch tests.
    queryPanel()->setConditions({{QStringLiteral("單　　號"), 10, {}, true},
                                 {QStringLiteral("客　　戶"), 20, {}, true},
                                 {QStringLiteral("印件名稱"), 50, {}, true}});
    printPanel()->chooseOption(1);
    // Escape closes the window only after the question is answered with yes.
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ui::ask(QStringLiteral("確定離開墨控檔案儲存資料表嗎？"), ui::appTitle(), this)) close();
    });
    resize(ui::twips(11910), ui::twips(6600));
    ui::CenterForm(this);
}

// loaded_ is replaced even when nothing is found, so a failed read leaves no older entry to
// compare a save with.
bool InkRegisterWindow::readRecord(const QString& code) {
    loaded_ = LoadInkEntry(code);
    const std::optional<InkEntry>& e = loaded_;
    if (!e) return false;
    number_->setText(e->單號);
    // A code without a customer arrives here already emptied by the load, and the field is cleared
    // instead of showing the previous record's customer.
    if (e->客戶代號.isEmpty())
        customer_->clear();
    else
        customer_->setPick({e->客戶代號, e->客戶簡稱, {}});
    job_->setText(e->印件名稱);
    return true;
}

// The first five digits of today's ROC date are the month: "1040815" gives "10408".
QString InkRegisterWindow::NewCode() {
    return NewInkEntryNumber(core::TodayRoc().left(5));
}

void InkRegisterWindow::writeRecord(const QString& oldCode) {
    InkEntrySave s;
    // The save looked a typed code up first, or refused it.
    const QString code = customer_->code();
    // The short name stays empty because it belongs to the customer table and is not stored with
    // the entry.
    s.entry = {number_->text(), code, {}, job_->text()};
    s.oldNumber = oldCode;
    // The pointer leads into loaded_, so loaded_ must not be assigned before SaveInkEntry has
    // returned.
    if (!oldCode.isEmpty() && loaded_) s.asLoaded = &*loaded_;
    s.proposed = keyProposed();
    s.month = core::TodayRoc().left(5);
    // The stored number can differ from the one on the page when a proposal was drawn again, hence
    // the box is refilled from the result.
    const QString number = SaveInkEntry(s);
    number_->setText(number);
    // After a renumbering edit the window must follow the new number, as the old one no longer
    // exists.
    if (!oldCode.isEmpty()) ShownCode = number;
    // What is stored now is what the next save of the page compares with.
    loaded_ = LoadInkEntry(number);
}

// A finished add goes straight into editing the entry just stored.
void InkRegisterWindow::afterAddSaved() {
    EditRecord();
}

void InkRegisterWindow::removeRecord(const QString& code) {
    DeleteInkEntry(code);
}

// The panel is read now and the lambda holds copies, so the query can run later without touching
// the widgets. The five widths follow the selected columns; the last, 0, hides the repeated
// number.
ui::RecordWindow::QuerySpec InkRegisterWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    return {[condition, text] { return QueryInkEntries(condition, text); }, {1300, 1200, 1400, 6000, 0}};
}

int InkRegisterWindow::printRowCount() {
    const ui::PrintPanel::Range r = printPanel()->range();
    return CountInkSheetRows(r.from, r.to);
}

void InkRegisterWindow::printRoster(bool preview) {
    const ui::PrintPanel::Range r = printPanel()->range();
    // The sheet takes the query text and its arguments; the rows are read when run() builds the
    // pages.
    InkRegisterSheet sheet(InkSheetRows(r.from, r.to));
    report::deliver(sheet.run(), preview, this, windowTitle());
}

// Made without a parent, so no other widget deletes it.
QWidget* createInkRegisterWindow() {
    return new InkRegisterWindow;
}

} // namespace production
