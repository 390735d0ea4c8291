/*
 * Runs one invoice register as a window with an entry page, a query with a date range and its own
 * print page, on top of the record and mode handling of ui::RecordWindow. A picked or loaded party
 * leaves its tax rate in partyRate_, and the amount box works out tax and total from it, with
 * amountTyped_ marking an amount whose figures are still due. readRecord keeps the row as read in
 * loaded_, and writeRecord passes it to saveEntry to detect changes made elsewhere. The print
 * page's choice becomes a RegisterFilter that feeds both the row count and the report.
 */
#include "invoices/register_window.h"

#include "admin/company_store.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "invoices/register_print_panel.h"
#include "invoices/register_reports.h"
#include "lookups/lookup_store.h"
#include "lookups/lookup_windows.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace invoices {

namespace {

// The party's lookup window. The vendor list is never narrowed by a nature another
// window left in OrderPartnerText.
lookups::LookupDef registerPartyLookup(const RegisterKind& k) {
    if (!k.isVendor()) return lookups::客戶輔助視窗();
    // A copy of the definition, so replacing its fill does not touch what other windows get.
    lookups::LookupDef d = lookups::廠商輔助視窗();
    d.fill = [](const QString& text, int) { return lookups::findVendors(text, QString()); };
    return d;
}

// Shows the lookup with `text`; the chosen row, or nothing.
std::optional<QStringList> pickRegisterParty(const RegisterKind& k, const QString& text, QWidget* caller) {
    // The search text goes in and the chosen row comes back through the shared application state,
    // so the result has to be read right after the lookup closes. An empty found code means it was
    // closed without a choice.
    app::state().Lookup.LookupSearchText = text;
    lookups::showLookup(registerPartyLookup(k), caller);
    if (lookups::foundCode().isEmpty()) return std::nullopt;
    QStringList row;
    for (const QVariant& v : app::state().Lookup.FoundRow)
        row << v.toString().trimmed();
    return row;
}

// Both functions hold the kind by reference, so it must outlive the code box that uses them.
ui::LookupSource registerPartySource(const RegisterKind& k) {
    ui::LookupSource s;
    s.resolve = [&k](const QString& text) -> std::optional<ui::CodePick> {
        const std::optional<Party> p = findParty(k, text);
        if (!p) return std::nullopt;
        // The third value has to remain a double: buildEntryPage reads it with any_cast<double>,
        // and with another type the rate would silently not be taken over.
        return ui::CodePick{p->code, p->name, p->rate};
    };
    s.pick = [&k](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        const std::optional<QStringList> row = pickRegisterParty(k, text, caller);
        if (!row) return std::nullopt;
        // Position 0 is the code and 1 the short name. QStringList::value gives an empty text for
        // a position the row does not have, so a short row does not fail here.
        return ui::CodePick{row->value(0), row->value(1), core::LeadingNumber(row->value(k.rateElement))};
    };
    s.resolveErrorTitle = k.partyErrorTitle;
    s.master = k.partyTable;
    return s;
}

// The object name is more than a label: field() finds the entry boxes by it.
QLineEdit* registerBox(const QString& name, int maxLength, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    ui::setBoxLength(e, maxLength);
    return e;
}

} // namespace

RegisterWindow::RegisterWindow(const RegisterKind& kind, QWidget* parent)
    : ui::RecordWindow(kind.objectName, kind.caption, parent), kind_(kind) {
    buildEntryPage();

    // The order sets the condition number that queryEntries turns into a column: 0 number, 1 party
    // code, 2 short name.
    queryPanel()->setConditions({{QStringLiteral("發票號碼"), kNumberLength},
                                 {kind.partyCode, 10},
                                 {kind.party + QStringLiteral("名稱"), 20}});
    ui::upperKeys(queryPanel()->conditionBox());
    // Columns 3 to 5 of queryEntries are the amount, the tax and the total.
    for (int i = 3; i <= 5; ++i)
        listGrid()->setColumnAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    buildQueryDates();
    setAction("search", [this] { enterQuery(); });

    // The register's own print page takes the place of the frame's.
    print_ = new RegisterPrintPanel(kind, this);
    // Relies on the frame's central widget being a QStackedWidget. The page is added to it before
    // addMode ties it to the print mode.
    qobject_cast<QStackedWidget*>(centralWidget())->addWidget(print_);
    addMode(QStringLiteral("列印"), QStringLiteral("print"), print_);
    setAction("print", [this] { EnterPrintMode(); });
    connect(print_, &RegisterPrintPanel::printRequested, this, &RegisterWindow::PrintRecords);
    connect(print_, &RegisterPrintPanel::returnRequested, this, &RegisterWindow::ReturnToPreviousMode);
    connect(print_->partyButton(), &QPushButton::clicked, this, [this] {
        const std::optional<QStringList> row =
            pickRegisterParty(kind_, print_->box(4)->text().trimmed(), this);
        if (!row) return;
        // The short name goes into the box, which works because the range print matches its text
        // against code or short name. Closing the lookup without a choice leaves the box as it
        // was.
        print_->box(4)->setText(row->value(1));
        print_->box(4)->setFocus();
    });

    resize(ui::twips(11000), ui::twips(6600));
    ui::CenterForm(this);
}

// Lays out seven rows and wires the boxes together. The object names are txt plus the column name,
// which field() depends on.
void RegisterWindow::buildEntryPage() {
    auto* grid = new QGridLayout(recordPage());
    auto* number = registerBox(QStringLiteral("txt發票號碼"), kNumberLength, recordPage());
    ui::upperKeys(number);
    auto* date = registerBox(QStringLiteral("txt發票日期"), 7, recordPage());
    ui::filterKeys(date, 1);
    connect(date, &QLineEdit::editingFinished, this, [date] { ui::PadControlDate(date, 7); });

    party_ =
        new ui::CodeField({QStringLiteral("txt") + kind_.partyCode, QStringLiteral("scmd") + kind_.partyCode,
                           QStringLiteral("lbl") + kind_.partyName, kind_.party + QStringLiteral("視窗")},
                          registerPartySource(kind_), recordPage());
    party_->setButtonSearchesTyped(false);
    party_->setMaxLength(10);
    party_->setCaption(kind_.party + QStringLiteral("名稱"));
    ui::upperKeys(party_->box());

    QLineEdit* amounts[3];
    const char* amountNames[3] = {"txt金額", "txt發票稅額", "txt發票總額"};
    for (int i = 0; i < 3; ++i) {
        // The tax and the total are worked out from a ten-digit amount too: room for them whole.
        amounts[i] = registerBox(QString::fromUtf8(amountNames[i]), i == 0 ? 10 : 15, recordPage());
        amounts[i]->setAlignment(Qt::AlignRight);
        ui::filterKeys(amounts[i], 1);
    }
    auto* remark = registerBox(QStringLiteral("txt說明"), 50, recordPage());

    const QString captions[] = {
        QStringLiteral("發票號碼:"), QStringLiteral("發票日期:"), kind_.party + QStringLiteral("名稱:"),
        QStringLiteral("金　　額:"), QStringLiteral("發票稅額:"), QStringLiteral("發票總額:"),
        QStringLiteral("說　　明:")};
    // Runs parallel to the captions: the same index is the same row. The remark in row 6 spans
    // three columns, while in row 2 those places hold the party's button and name.
    QWidget* boxes[] = {number, date, party_->box(), amounts[0], amounts[1], amounts[2], remark};
    for (int row = 0; row < 7; ++row) {
        grid->addWidget(new QLabel(captions[row], recordPage()), row, 0);
        grid->addWidget(boxes[row], row, 1, 1, row == 6 ? 3 : 1);
    }
    grid->addWidget(party_->button(), 2, 2);
    grid->addWidget(party_->nameLabel(), 2, 3);
    party_->nameLabel()->setMinimumWidth(ui::twips(2400));
    grid->setColumnMinimumWidth(1, ui::twips(1800));
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(7, 1);
    setKeyField(number, QStringLiteral("發票號碼"));
    setRecordOrder(RegisterRecordOrder(kind_));
    setFirstField(date);

    // Any change of the code box (typed, emptied, filled) takes the name with it; the
    // pick that follows puts the name back.
    connect(party_->box(), &QLineEdit::textChanged, party_->nameLabel(), &QLabel::clear);
    connect(party_, &ui::CodeField::picked, this, [this](const ui::CodePick& pick) {
        // The pointer form of any_cast gives null instead of throwing when the pick carries no
        // double, and the rate then stays as it was.
        if (const double* rate = std::any_cast<double>(&pick.record)) partyRate_ = *rate;
    });
    // Enter that found nobody (the list closed without a choice) leaves no rate either.
    connect(party_->box(), &QLineEdit::returnPressed, this, [this] {
        // A read-only box is skipped, so Enter while a record is merely shown does not wipe its
        // rate.
        if (!party_->box()->isReadOnly() && !party_->current()) partyRate_ = 0;
    });
    // The button moves on to the amount once a party was picked (the pick comes between
    // the press and the click).
    connect(party_, &ui::CodeField::picked, this, [this] { ++picks_; });
    // The counter tells a pick from a closed list: with 4 at the press, a pick makes it 5 and the
    // click moves on; without one it is still 4 and the focus stays.
    connect(party_->button(), &QPushButton::pressed, this, [this] { picksAtPress_ = picks_; });
    connect(party_->button(), &QPushButton::clicked, this, [this, amounts] {
        if (picks_ != picksAtPress_) amounts[0]->setFocus();
    });
    // The tax and total follow the amount when its edit ends (Enter, or leaving the box), and
    // at a save pressed while it is still in edit.
    connect(amounts[0], &QLineEdit::textEdited, this, [this] { amountTyped_ = true; });
    // Enter recomputes even if the amount was not typed, which puts a tax changed by hand back to
    // the party's rate. Qt emits editingFinished on Enter as well, but ComputeTaxAndTotal has
    // cleared amountTyped_ by then, so the work is not done twice.
    connect(amounts[0], &QLineEdit::returnPressed, this, [this] {
        if (!field(QStringLiteral("金額"))->isReadOnly()) ComputeTaxAndTotal();
    });
    // Leaving the box untouched must not recompute, or walking through a stored entry would
    // overwrite a tax that was typed by hand.
    connect(amounts[0], &QLineEdit::editingFinished, this, [this] {
        if (amountTyped_ && !field(QStringLiteral("金額"))->isReadOnly()) ComputeTaxAndTotal();
    });
    // The total is the amount and the tax as they stand, following either as it is typed.
    for (QLineEdit* typed : {amounts[0], amounts[1]})
        connect(typed, &QLineEdit::textEdited, this, [this] {
            // While the amount is being typed the tax box still holds its old figure: going from
            // 1000 to 2000 with a tax of 50 shows 2050, and ending the edit at 5 percent makes it
            // 100 and 2100.
            const core::Exact total =
                TotalOf(core::Exact::leading(field(QStringLiteral("金額"))->text()),
                        core::Exact::leading(field(QStringLiteral("發票稅額"))->text()));
            ui::ShowWorkedOut(field(QStringLiteral("發票總額")), core::AmountText(total));
        });
}

void RegisterWindow::buildQueryDates() {
    // The date range joins the condition frame under the searched text.
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    auto* layout = frame ? qobject_cast<QBoxLayout*>(frame->layout()) : nullptr;
    auto* row = new QHBoxLayout;
    const QString captions[2] = {QStringLiteral("起始日期:"), QStringLiteral("結束日期:")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(captions[i], frame);
        // Named with the indexes 2 and 3 of the panel's label and text names.
        label->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i + 2));
        queryDates_[i] = registerBox(ui::arrayName(QStringLiteral("txt查詢內容"), i + 2), 7, frame);
        ui::filterKeys(queryDates_[i], 1);
        QLineEdit* box = queryDates_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 0); });
        row->addWidget(label);
        row->addWidget(box);
    }
    if (layout) layout->insertLayout(3, row);
    // Choosing a condition resets the dates along with the searched text.
    for (QRadioButton* o : queryPanel()->findChildren<QRadioButton*>())
        if (o->objectName().startsWith(u"sopt查詢條件"))
            connect(o, &QRadioButton::clicked, this, [this] { resetQueryDates(); });
    // Fills the dates for the first query; both boxes have to exist by now.
    resetQueryDates();
}

void RegisterWindow::resetQueryDates() {
    // The first five digits are year and month, so a day 60 days back such as 1130415 becomes
    // 1130401.
    queryDates_[0]->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryDates_[1]->setText(core::MonthEndRoc());
}

// The Tag of each date box is written by BuildQuery, so restoring brings back the dates of the
// last search and drops anything typed since.
void RegisterWindow::enterQuery() {
    // The frame resets or restores the searched text; the dates follow the same rule.
    if (ResetQueryConditions) {
        resetQueryDates();
    } else {
        for (QLineEdit* d : queryDates_)
            d->setText(d->property("Tag").toString().trimmed());
    }
    EnterQueryMode();
}

// The party code box belongs to the CodeField and is answered directly; other columns are found by
// object name. An unknown column gives null.
QLineEdit* RegisterWindow::field(const QString& column) const {
    if (column == kind_.partyCode) return party_->box();
    return recordPage()->findChild<QLineEdit*>(QStringLiteral("txt") + column);
}

// Texts are trimmed to the form in which registerValues stores them, so an entry taken from here
// can later be compared with its row.
RegisterEntry RegisterWindow::entryOnScreen() const {
    RegisterEntry e;
    e.number = field(QStringLiteral("發票號碼"))->text().trimmed();
    e.date = field(QStringLiteral("發票日期"))->text().trimmed();
    e.partyCode = party_->code();
    e.partyName = party_->name();
    e.amount = core::LeadingNumber(field(QStringLiteral("金額"))->text());
    e.tax = core::LeadingNumber(field(QStringLiteral("發票稅額"))->text());
    e.total = core::LeadingNumber(field(QStringLiteral("發票總額"))->text());
    e.remark = field(QStringLiteral("說明"))->text().trimmed();
    return e;
}

// Uses the rate left by the last pick or load. Picking another party does not call this by itself;
// the new rate takes effect when the amount is next edited or Enter is pressed in it.
void RegisterWindow::ComputeTaxAndTotal() {
    amountTyped_ = false;
    const TaxAndTotal t =
        TaxAndTotalOf(core::Exact::leading(field(QStringLiteral("金額"))->text()), partyRate_);
    // A figure past its box is not shown cut: the box stays empty and the save refuses it.
    ui::ShowWorkedOut(field(QStringLiteral("發票稅額")), core::AmountText(t.tax));
    ui::ShowWorkedOut(field(QStringLiteral("發票總額")), core::AmountText(t.total));
}

// A save by key does not move the focus, so editingFinished has not fired and tax and total would
// still belong to the previous amount.
void RegisterWindow::settleFigures() {
    if (amountTyped_ && !field(QStringLiteral("金額"))->isReadOnly()) ComputeTaxAndTotal();
}

// Looks just at empty boxes, where ShowWorkedOut may have withheld a figure too long to show, and
// works that figure out again for the message. The tax is tested first because the total is
// computed from the tax box. Returns true when the save is refused.
bool RegisterWindow::refuseUnfitFigures() {
    QLineEdit* tax = field(QStringLiteral("發票稅額"));
    QLineEdit* total = field(QStringLiteral("發票總額"));
    const core::Exact amount = core::Exact::leading(field(QStringLiteral("金額"))->text());
    if (tax->text().trimmed().isEmpty() &&
        ui::RefuseUnfitFigure(tax, QStringLiteral("發票稅額"),
                              core::AmountText(TaxAndTotalOf(amount, partyRate_).tax), this))
        return true;
    return total->text().trimmed().isEmpty() &&
           ui::RefuseUnfitFigure(total, QStringLiteral("發票總額"),
                                 core::AmountText(TotalOf(amount, core::Exact::leading(tax->text()))), this);
}

// Returns false when the number is not stored; the party is cleared by then, but the other boxes
// keep their contents.
bool RegisterWindow::readRecord(const QString& code) {
    amountTyped_ = false;
    party_->clear();
    const std::optional<LoadedEntry> loaded = readEntry(kind_, code);
    if (!loaded) return false;
    if (loaded->party) {
        // Shows the master's present short name, not the one stored in the entry, because
        // saveEntry checks the name against the master.
        party_->setPick(ui::CodePick{loaded->party->code, loaded->party->name, loaded->party->rate});
        partyRate_ = loaded->party->rate;
    }
    const RegisterEntry& e = loaded->entry;
    field(QStringLiteral("發票號碼"))->setText(e.number);
    field(QStringLiteral("發票日期"))->setText(e.date);
    // setText does not emit textEdited, so filling the boxes neither marks the amount as typed nor
    // recalculates the stored tax and total.
    field(QStringLiteral("金額"))->setText(core::AmountText(e.amount));
    field(QStringLiteral("發票稅額"))->setText(core::AmountText(e.tax));
    field(QStringLiteral("發票總額"))->setText(core::AmountText(e.total));
    field(QStringLiteral("說明"))->setText(e.remark);
    // The entry as stored, not as shown: the party name can differ from the master's, and the
    // comparison at the save is against the stored row.
    loaded_ = e;
    return true;
}

void RegisterWindow::newRecordDefaults() {
    amountTyped_ = false;
    party_->clear();
    loaded_ = {};
    field(QStringLiteral("發票日期"))->setText(core::TodayRoc());
}

// Figures are checked before the entry, so a total that does not fit is reported ahead of a wrong
// date.
bool RegisterWindow::checkRecord() {
    if (refuseUnfitFigures()) return false;
    RegisterEntry e = entryOnScreen();
    const std::optional<EntryRefusal> refusal = checkEntry(e);
    // Written back before the verdict is looked at, so the box shows the padded date even when the
    // save is refused.
    field(QStringLiteral("發票日期"))->setText(e.date);
    if (!refusal) return true;
    if (refusal->warning)
        ui::warn(refusal->message, QStringLiteral("錯誤"), this);
    else
        ui::error(refusal->message, QStringLiteral("錯誤"), this);
    // The refusal names a column, which field() turns into the box that gets the focus.
    if (QLineEdit* f = field(refusal->field)) f->setFocus();
    return false;
}

void RegisterWindow::writeRecord(const QString& oldCode) {
    RegisterEntry e = entryOnScreen();
    // Called for its trimming and padding; its verdict is not looked at, so checkRecord must have
    // passed first.
    checkEntry(e);
    // A new entry has no earlier row to compare with, hence the null.
    saveEntry(kind_, e, oldCode, oldCode.isEmpty() ? nullptr : &loaded_);
    // The next save compares with what was just stored. With the old copy kept, a second save
    // would take the user's own change for someone else's.
    if (!oldCode.isEmpty()) loaded_ = e;
}

void RegisterWindow::removeRecord(const QString& code) {
    deleteEntry(kind_, code);
}

// Remembers the dates in the boxes' Tag for enterQuery and returns the query as a function. The
// criteria are captured by value, so typing in the panel afterwards does not alter a query that
// runs later.
ui::RecordWindow::QuerySpec RegisterWindow::BuildQuery() {
    for (QLineEdit* d : queryDates_)
        d->setProperty("Tag", d->text().trimmed());
    const RegisterQuery q{queryPanel()->condition(), queryPanel()->conditionText(), queryDates_[0]->text(),
                          queryDates_[1]->text()};
    // Captured as a pointer, so the kind has to remain alive as long as the returned function.
    const RegisterKind* k = &kind_;
    return {[k, q] { return queryEntries(*k, q); }, queryColumnWidths()};
}

// prepare runs on each entry, so bounds typed during an earlier visit are replaced by the
// defaults.
void RegisterWindow::EnterPrintMode() {
    Mode = QStringLiteral("列印");
    ShowMode(Mode);
    print_->prepare(shownRecordKey());
}

// Read afresh from the print page by both the count and the report, so the page must not change
// between the two.
RegisterFilter RegisterWindow::currentPrintFilter() const {
    return printFilter(print_->choice());
}

// Also publishes the bounds in the shared print parameters. For a single entry both ends are its
// number, because the filter's own bounds would read as empty to ten z.
int RegisterWindow::printRowCount() {
    const RegisterFilter f = currentPrintFilter();
    auto& pp = app::state().PrintParameters;
    pp.PrintDateFrom = f.dateFrom;
    pp.PrintDateTo = f.dateTo;
    pp.PrintRangeFrom = f.scope == RegisterFilter::One ? f.number : f.numberFrom;
    pp.PrintRangeTo = f.scope == RegisterFilter::One ? f.number : f.numberTo;
    pp.PrintRange2From = f.party;
    return countSelected(registerSelection(kind_, f));
}

void RegisterWindow::printRoster(bool preview) {
    // Has to come first: the company name passed to the report below is taken from this
    // letterhead.
    admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    const RegisterFilter f = currentPrintFilter();
    // A showReport function, when set, takes the place of the built-in report and receives the
    // same filter.
    if (showReport)
        showReport(f, preview);
    else
        showRegisterReport(kind_, f, app::state().CompanyLetterhead.CompanyName, preview, this);
}

// Returning before AddRecord leaves a window whose first read failed locked instead of ready for
// input.
void RegisterWindow::firstActivation() {
    // The newest number is read first (its failure locks the window); the window opens adding.
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    AddRecord();
}

// The window is created without a parent here, so the caller takes charge of it. Its kind is a
// static and outlives it.
QWidget* createCustomerRegisterWindow() {
    return new RegisterWindow(customerRegister());
}

QWidget* createVendorRegisterWindow() {
    return new RegisterWindow(vendorRegister());
}

} // namespace invoices
