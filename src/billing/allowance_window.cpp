/*
 * Runs the entry window for allowance certificates on top of DocumentWindow, whose overridden
 * methods read, show, collect, store, query and print a record. A stored certificate comes in
 * through readDocument and showDocument; on a save, documentOnScreen gathers the fields and
 * PrepareCertificate completes and checks them before storeDocument runs. Parties and clerk go
 * through CodeField objects that resolve a typed code or open a list, while the lines belong to
 * AllowanceSheet. Printing takes two steps in a fixed order: printRowCount fills the work table,
 * then printRoster runs the form over it. SQL and business rules stay in the store functions; this
 * code moves values between them and the widgets.
 */
#include "billing/allowance_window.h"

#include "admin/company_store.h"
#include "billing/allowance_form.h"
#include "billing/allowance_sheet.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/code_sources.h"
#include "lookups/lookup_windows.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace billing {

namespace {
// SaveCertificate compares the frame's Mode with these texts, so they must match the frame's
// wording exactly; with any other text in Mode the save does nothing.
const QString kAllowanceAdd = QStringLiteral("新增"), kAllowanceEdit = QStringLiteral("修改");

QLineEdit* allowanceBox(const QString& name, int maxLength, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    // The object name is more than a label: a CertificateCheck names its field by objectName and
    // SaveCertificate finds the box with findChild. Renaming a box here without the store's checks
    // loses the focus move after a refusal.
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    return b;
}

QLabel* allowanceNameLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(ui::twips(1800));
    return l;
}

QPushButton* allowanceLookupButton(const QString& name, QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(name);
    // Without a focus policy the button is skipped by Tab, and a click leaves the focus in the
    // box, so the click alone does not count as leaving the box.
    b->setFocusPolicy(Qt::NoFocus);
    // In a dialog, an auto-default button can be pressed by Enter in a neighbouring box; Enter in
    // these boxes has its own meaning.
    b->setAutoDefault(false);
    b->setFixedWidth(ui::twips(400));
    return b;
}

// Runs `act` when Enter reaches the box (the frame then moves on unless `act` moved the focus).
void onAllowanceEnter(QLineEdit* box, std::function<void()> act) {
    // The box is also the context object, so the connection ends with the box and `act` cannot run
    // after it is gone.
    QObject::connect(box, &QLineEdit::returnPressed, box, std::move(act));
}

// Copies the first `n` columns of the row the lookup window left in the shared application state,
// as trimmed text. `n` must stay within FoundRow; the party list asks for 7, the number of columns
// partyFromRow expects.
QStringList foundRowTexts(int n) {
    QStringList row;
    for (int i = 0; i < n; ++i)
        row << app::state().Lookup.FoundRow[i].toString().trimmed();
    return row;
}
} // namespace

AllowanceWindow::AllowanceWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm開立折讓單作業"), QStringLiteral("開立折讓單作業"), kCertificateLines,
                     14, parent) {
    // Has to come before setKeyField and setFirstField below: it assigns number_ and clerkCode_,
    // which have no initial value in the class.
    buildHeader();
    lines_ = new AllowanceSheet(linesSheet(), this);
    addLineKey(QStringLiteral("scmd刪除"), QStringLiteral("明細刪除"),
               [this] { lines_->deleteCurrentLine(); });
    linesSheet()->setMinimumHeight(ui::twips(400 * 6 + 200));

    auto* totals = new QHBoxLayout(totalsArea());
    totals->setContentsMargins(0, 0, 0, 0);
    auto* assist = new QPushButton(QStringLiteral("輔助(F9)"), totalsArea());
    assist->setObjectName(QStringLiteral("scmd輔助"));
    assist->setEnabled(false); // no column of this sheet has a lookup
    assist->setFocusPolicy(Qt::NoFocus);
    totals->addWidget(assist);
    totals->addStretch();
    // Worked out from the lines, never typed: no length would cut a total short.
    total_ = allowanceBox(QStringLiteral("txt合計"), 32767, totalsArea());
    taxTotal_ = allowanceBox(QStringLiteral("txt稅額合計"), 32767, totalsArea());
    for (QLineEdit* b : {total_, taxTotal_}) {
        ui::setExempt(b);
        ui::LockFieldYellow(b);
        b->setAlignment(Qt::AlignRight);
        b->setFocusPolicy(Qt::NoFocus);
    }
    totals->addWidget(new QLabel(QStringLiteral("合計:"), totalsArea()));
    totals->addWidget(total_);
    totals->addWidget(new QLabel(QStringLiteral("營業稅額合計:"), totalsArea()));
    totals->addWidget(taxTotal_);

    setKeyField(number_, QStringLiteral("單號"));
    setRecordOrder(CertificateRecordOrder());
    setFirstField(clerkCode_);
    setAction(QStringLiteral("save"), [this] { SaveCertificate(); });
    // Replaces the plain add with addCertificate, which puts the focus in the seller's code and
    // not in the first field set above.
    setAction(QStringLiteral("add"), [this] { addCertificate(); });
    setAction(QStringLiteral("print"), [this] {
        ShowPrintPanel();
        printPanel()->chooseOption(0);
    });
    setAction(QStringLiteral("exit"), [this] {
        // Tells closeEvent not to ask. The flag is set only around close(), so if the window stays
        // open, a later close from the title bar asks again.
        closeAsked_ = true;
        close();
        closeAsked_ = false;
    });
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        // Asks here, before close(), and then raises the same flag so that closeEvent does not put
        // the question a second time.
        if (!askToClose()) return;
        closeAsked_ = true;
        close();
        closeAsked_ = false;
    });
    // The query page remembers its dates beside the condition text.
    setAction(QStringLiteral("search"), [this] {
        // Either fresh defaults, or the dates kept in each box's Tag property. Tag is written when
        // a query is built or the defaults are set, so dates typed but never searched with are
        // dropped here.
        if (ResetQueryConditions) {
            setQueryDatesToDefault();
        } else {
            for (QLineEdit* b : queryDate_)
                b->setText(b->property("Tag").toString());
        }
        EnterQueryMode();
    });

    // The order is part of the contract with queryCertificateLines, which gets the chosen
    // condition's number from BuildQuery: 0 number, 1 buyer, 2 seller, 3 item. Moving an entry
    // here alone would search the wrong column.
    queryPanel()->setConditions({{QStringLiteral("單　　號"), 10},
                                 {QStringLiteral("買　　方"), 20},
                                 {QStringLiteral("賣　　方"), 20},
                                 {QStringLiteral("品　　名"), 50}});
    buildQueryDates();
    listGrid()->setColumnAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    listGrid()->setColumnAlignment(7, Qt::AlignRight | Qt::AlignVCenter);
    listGrid()->setColumnAlignment(9, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {11, 12, 13})
        listGrid()->setColumnAlignment(c, Qt::AlignCenter);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(printPanel()->rangeBox(i));
    resize(ui::twips(15600), ui::twips(8400));
}

void AllowanceWindow::buildHeader() {
    auto* v = new QVBoxLayout(headerArea());
    v->setContentsMargins(0, 0, 0, 0);
    auto* sides = new QHBoxLayout;
    const char16_t* frames[] = {u"賣        方:", u"買        方:"};
    const char16_t* fullCaptions[] = {u"賣方全銜:", u"買方全銜:"};
    const char16_t* addressCaptions[] = {u"賣方地址:", u"買方地址:"};
    // Index 0 is the seller and 1 the buyer, as in Certificate::party. The handlers below capture
    // `i` by value because they run long after the loop has ended.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QGroupBox(headerArea());
        auto* g = new QGridLayout(box);
        code_[i] = allowanceBox(ui::arrayName(QStringLiteral("txt客戶代號"), i), 10, box);
        partyButton_[i] = allowanceLookupButton(ui::arrayName(QStringLiteral("scmd客戶代號"), i), box);
        shortName_[i] = allowanceNameLabel(ui::arrayName(QStringLiteral("lbl客戶簡稱"), i), box);
        fullName_[i] = allowanceBox(ui::arrayName(QStringLiteral("txt客戶全銜"), i), 100, box);
        taxId_[i] = allowanceBox(ui::arrayName(QStringLiteral("txt統一編號"), i), 10, box);
        address_[i] = allowanceBox(ui::arrayName(QStringLiteral("txt客戶地址"), i), 100, box);
        ui::upperKeys(code_[i]);
        g->addWidget(new QLabel(QString::fromUtf16(frames[i]), box), 0, 0);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(code_[i]);
        codeRow->addWidget(partyButton_[i]);
        codeRow->addWidget(shortName_[i], 1);
        g->addLayout(codeRow, 0, 1);
        g->addWidget(new QLabel(QString::fromUtf16(fullCaptions[i]), box), 1, 0);
        g->addWidget(fullName_[i], 1, 1);
        g->addWidget(new QLabel(QStringLiteral("統一編號:"), box), 2, 0);
        g->addWidget(taxId_[i], 2, 1);
        g->addWidget(new QLabel(QString::fromUtf16(addressCaptions[i]), box), 3, 0);
        g->addWidget(address_[i], 3, 1);
        sides->addWidget(box, 1);
        // Typing a code drops what the side held; a lookup fills it again afterwards.
        connect(code_[i], &QLineEdit::textEdited, this, [this, i] {
            // textEdited comes only from the user's typing, not from setText. That is why
            // showParty, and SaveCertificate writing a code back, can set the code box without
            // wiping the rest of the side.
            shortName_[i]->clear();
            fullName_[i]->clear();
            address_[i]->clear();
            taxId_[i]->clear();
        });
        // The party: a customer's or vendor's code or short name, else the list of both on the
        // text (closed without a choice, the box keeps what was typed); a code left typed is
        // looked up when the box is left or the certificate saved, one naming nobody refused.
        ui::LookupSource parties;
        parties.master = QStringLiteral("客戶資料");
        parties.noun = QStringLiteral("對象");
        parties.resolveErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
        parties.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
            ui::BusyCursor busy;
            QStringList row = LookupCustomer(text);
            // Vendors are tried only when no customer matches, so a text that fits both gives the
            // customer; that vendor has to be chosen from the list. value(0) on an empty row gives
            // an empty string, so no size test is needed.
            if (row.value(0).isEmpty()) row = LookupVendor(text);
            // The whole row travels with the pick, because the handler of `picked` needs its
            // address and tax number as well as the code and short name.
            if (row.value(0).isEmpty()) return std::nullopt;
            return ui::CodePick{row.value(0), row.value(1), row};
        };
        parties.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
            // The search text and the chosen row both pass through the shared Lookup state, so the
            // row is copied out straight after the window closes, before another lookup can
            // replace it.
            app::state().Lookup.LookupSearchText = text;
            lookups::showLookup(lookups::對象輔助視窗(), caller);
            if (lookups::foundCode().isEmpty()) return std::nullopt;
            const QStringList row = foundRowTexts(7);
            return ui::CodePick{row.value(0), row.value(1), row};
        };
        party_[i] = new ui::CodeField(code_[i], nullptr, shortName_[i], parties, this);
        // Strips the blanks and the colon that space out the label: "賣        方:" becomes "賣方".
        party_[i]->setCaption(QString::fromUtf16(frames[i]).remove(u' ').remove(u':'));
        party_[i]->setMaxLength(10);
        party_[i]->setKeepTypedOnCancel(true);
        connect(party_[i], &ui::CodeField::picked, this, [this, i](const ui::CodePick& pick) {
            // Only a pick that carries a lookup row fills the side. Picks set by showParty have no
            // row, so they cannot overwrite names and addresses loaded from a stored certificate.
            if (const auto* row = pick.as<QStringList>()) showParty(i, partyFromRow(*row));
        });
        // Enter's customer or pick moves on to the date; one not found keeps the clerk in the box.
        onAllowanceEnter(code_[i], [this, i] {
            // date_ is created further down; the handler reads it through `this` when Enter is
            // pressed, by which time it is set.
            if (!party_[i]->code().isEmpty() && party_[i]->resolved())
                date_->setFocus();
            else
                ui::afterEvent(code_[i], [box = code_[i]] { box->setFocus(); });
        });
        connect(partyButton_[i], &QPushButton::clicked, this, [this, i] { partyButtonClicked(i); });
    }
    v->addLayout(sides);

    auto* row = new QHBoxLayout;
    number_ = allowanceBox(QStringLiteral("txt流水單號"), 10, headerArea());
    ui::upperKeys(number_);
    date_ = allowanceBox(QStringLiteral("txt日期"), 7, headerArea());
    ui::filterKeys(date_, 1);
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 0); });
    clerkCode_ = allowanceBox(QStringLiteral("txt作業人員代號"), 10, headerArea());
    ui::upperKeys(clerkCode_);
    clerkButton_ = allowanceLookupButton(QStringLiteral("scmd作業人員代號"), headerArea());
    clerkName_ = allowanceNameLabel(QStringLiteral("lbl作業人員"), headerArea());
    // The clerk: a staff member's code or name, else the staff list on it (closed without a
    // choice, the box is emptied); the clerk stays in the box.
    clerk_ = new ui::CodeField(clerkCode_, nullptr, clerkName_,
                               lookups::codeSource(QStringLiteral("業務資料"), QStringLiteral("依員工代號取得員工資料錯誤"),
                                                   LookupStaff, lookups::業務輔助視窗),
                               this);
    clerk_->setCaption(QStringLiteral("開票人員"));
    clerk_->setMaxLength(10);
    // Enter never leaves this box, whether or not the clerk was found: the focus is put back once
    // the frame has handled the key.
    onAllowanceEnter(clerkCode_,
                     [this] { ui::afterEvent(clerkCode_, [box = clerkCode_] { box->setFocus(); }); });
    connect(clerkButton_, &QPushButton::clicked, this, &AllowanceWindow::clerkButtonClicked);
    row->addWidget(new QLabel(QStringLiteral("流水單號:"), headerArea()));
    row->addWidget(number_);
    row->addWidget(new QLabel(QStringLiteral("日　　期:"), headerArea()));
    row->addWidget(date_);
    row->addWidget(new QLabel(QStringLiteral("開票人員:"), headerArea()));
    row->addWidget(clerkCode_);
    row->addWidget(clerkButton_);
    row->addWidget(clerkName_);
    row->addStretch();
    v->addLayout(row);

    // Tab order: seller, buyer, number, date, clerk.
    QList<QWidget*> order;
    for (int i = 0; i < 2; ++i)
        order << code_[i] << fullName_[i] << taxId_[i] << address_[i];
    // The line sheet closes the chain, so Tab from the clerk goes on to the lines. The lookup
    // buttons are left out, as they take no focus.
    order << number_ << date_ << clerkCode_ << linesSheet();
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void AllowanceWindow::buildQueryDates() {
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    auto* layout = frame ? qobject_cast<QVBoxLayout*>(frame->layout()) : nullptr;
    auto* row = new QHBoxLayout;
    const char16_t* captions[] = {u"起始日期:", u"結束日期:"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromUtf16(captions[i]), frame);
        // The object names count from 1 here while queryDate_ counts from 0: the start date is
        // queryDate_[0] but element 1 by name.
        label->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i + 1));
        queryDate_[i] = allowanceBox(ui::arrayName(QStringLiteral("txt查詢內容"), i + 1), 7, frame);
        ui::filterKeys(queryDate_[i], 1);
        QLineEdit* box = queryDate_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 0); });
        row->addWidget(label);
        row->addWidget(box);
    }
    if (layout) layout->insertLayout(3, row);
    // Choosing a condition sets the dates back to their defaults.
    for (auto* option : queryPanel()->findChildren<QRadioButton*>())
        if (option->objectName().startsWith(QStringLiteral("sopt查詢條件")))
            connect(option, &QRadioButton::clicked, this, [this] {
                // This also overwrites the remembered dates in Tag, so the range of an earlier
                // query is gone once another condition is clicked.
                setQueryDatesToDefault();
                queryPanel()->conditionBox()->setFocus();
            });
    // "看此資料" stays off while the list is empty, also after cancelling the conditions.
    if (auto* cancel = queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd取消")))
        connect(cancel, &QPushButton::clicked, this,
                [this] { queryPanel()->viewButton()->setEnabled(listGrid()->rowCount() > 0); });
}

void AllowanceWindow::setQueryDatesToDefault() {
    // Keeps the year and month of a seven-digit ROC date and sets the day to 01: 1130115 gives
    // "11301" and then 1130101. The lower bound is thus the first day of a month.
    queryDate_[0]->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryDate_[1]->setText(core::MonthEndRoc());
    // Remembers the defaults too, so that the search action can bring them back even if no query
    // has been run with them.
    for (QLineEdit* b : queryDate_)
        b->setProperty("Tag", b->text().trimmed());
}

ui::SheetGrid* AllowanceWindow::sheet() const {
    return linesSheet();
}

int AllowanceWindow::lineCount() const {
    // lines_ stays null until the constructor has made the sheet; until then the count is zero.
    return lines_ ? lines_->LineCount : 0;
}

// Refreshes the two display boxes only. documentOnScreen does not read them back, and
// saveCertificate adds up the lines itself, so a stored total never comes from this text.
void AllowanceWindow::recalculateTotals() {
    const CertificateTotals t = TotalsOfCertificate(lines_->lines());
    ui::ShowWorkedOut(total_, core::AmountText(t.amount));
    ui::ShowWorkedOut(taxTotal_, core::AmountText(t.tax));
}

void AllowanceWindow::showParty(int i, const CertificateParty& p) {
    // The party as shown: not looked up again at the save, which keeps what was typed beside it.
    if (p.code.trimmed().isEmpty()) {
        // A party without a code can still have a short name. It is written after clear(), because
        // the label belongs to the field being cleared.
        party_[i]->clear();
        shortName_[i]->setText(p.shortName);
    } else {
        party_[i]->setPick({p.code, p.shortName, {}});
    }
    fullName_[i]->setText(p.fullName);
    taxId_[i]->setText(p.taxId);
    address_[i]->setText(p.address);
}

std::optional<Certificate> AllowanceWindow::readDocument(const QString& number) {
    // The old lines and names go before the read, so a number that is not found, or a read that
    // throws, does not leave them beside another certificate's number.
    lines_->clear();
    for (QLabel* l : {shortName_[0], shortName_[1], clerkName_})
        l->clear();
    return readCertificate(number);
}

void AllowanceWindow::showDocument(const Certificate& c) {
    number_->setText(c.流水單號);
    date_->setText(c.日期);
    for (int i = 0; i < 2; ++i)
        showParty(i, c.party[i]);
    if (c.作業人員代號.trimmed().isEmpty())
        clerk_->clear();
    else
        clerk_->setPick({c.作業人員代號, c.作業人員, {}});
    lines_->load(c.lines);
    sheet()->SetActiveCell(1, 1);
}

Certificate AllowanceWindow::documentOnScreen() {
    Certificate c;
    c.流水單號 = number_->text();
    c.日期 = date_->text();
    // The braces follow CertificateParty's member order, where the address comes before the tax
    // number, although the screen shows them the other way round. All five are strings, so a swap
    // would compile and store them in each other's place.
    for (int i = 0; i < 2; ++i)
        c.party[i] = {code_[i]->text(), shortName_[i]->text(), fullName_[i]->text(), address_[i]->text(),
                      taxId_[i]->text()};
    c.作業人員代號 = clerkCode_->text();
    c.作業人員 = clerkName_->text();
    c.lines = lines_->lines();
    return c;
}

Certificate AllowanceWindow::writeDocument(const Certificate& c, const Certificate* asLoaded) {
    // asLoaded is null for a new certificate; otherwise it is the copy the store compares with its
    // own to notice a change by another station.
    return saveCertificate(c, asLoaded);
}

void AllowanceWindow::newRecordDefaults() {
    // The frame's defaults go first; the values set below would otherwise be at risk of being
    // overwritten by them.
    DocumentWindow::newRecordDefaults();
    for (QLabel* l : {shortName_[0], shortName_[1], clerkName_})
        l->clear();
    ui::MarkFieldYellow(number_);
    date_->setText(core::TodayRoc());
    const auto& rights = app::state().UserRights;
    // The signed-in user becomes the clerk only when both code and name are filled in, so a new
    // certificate does not start with half a clerk.
    if (!rights.UserSalesCode.trimmed().isEmpty() && !rights.CurrentUserName.trimmed().isEmpty()) {
        clerk_->setPick({rights.UserSalesCode, rights.CurrentUserName, {}});
    }
    lines_->startNew();
    // Brings the totals in line with the fresh sheet; otherwise those of the previous certificate
    // could stay on show.
    linesChanged();
}

void AllowanceWindow::addCertificate() {
    AddRecord();
    // Comes after AddRecord so that the seller's code has the last word on the focus, and its text
    // is selected for overtyping.
    code_[0]->setFocus();
    ui::SelectAllText(code_[0]);
}

void AllowanceWindow::removeRecord(const QString& number) {
    deleteCertificate(number);
}

// Saves a new or edited certificate in fixed steps: complete and check, write the completed values
// back, ask, store, then refresh the window. Each early return leaves the record unsaved and the
// typed data on screen.
void AllowanceWindow::SaveCertificate() {
    const bool editing = Mode == kAllowanceEdit;
    if (!editing && Mode != kAllowanceAdd) return;
    RecalcTotals();
    Certificate c = documentOnScreen();
    const QVector<CertificateCheck> checks = PrepareCertificate(c, editing);
    // PrepareCertificate may have dropped an unresolved code or padded the date. storeDocument
    // below is not given `c`, so these values must stand in the fields before it runs. They also
    // stay there when a later question is answered No.
    for (int i = 0; i < 2; ++i)
        code_[i]->setText(c.party[i].code);
    clerkCode_->setText(c.作業人員代號);
    date_->setText(c.日期);
    for (const CertificateCheck& k : checks) {
        // Stays false for a refusal or a warning, so only a question answered Yes leads to the
        // next check. Otherwise the field named by the check gets the focus and nothing is stored.
        bool goOn = false;
        if (k.kind == CertificateCheck::Refusal)
            ui::error(k.message, k.title, this);
        else if (k.kind == CertificateCheck::Warning)
            ui::warn(k.message, k.title, this);
        else
            goOn = ui::ask(k.message, k.title, this);
        if (goOn) continue;
        if (auto* field = findChild<QWidget*>(k.field)) field->setFocus();
        return;
    }
    // Asked only for an edit, and only once the checks have passed.
    if (editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    QString key;
    // An edit is stored under ShownCode, the number it was read by, not the one now in the box. If
    // 1130315001 was loaded and 1130315002 typed, the store still finds the old record and can
    // renumber it. Adding passes an empty key.
    if (!storeWithMessages([&] { key = storeDocument(editing ? ShownCode.trimmed() : QString()); }, editing))
        return;
    // Taken from the result, not from the box: a number left empty is drawn during the save, and a
    // typed one is trimmed and upper-cased.
    ShownCode = key;
    if (!editing) {
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        GetNewestCode();
        // Reads the stored certificate back, so the screen shows the number and totals as they
        // were saved.
        ShowRecord(key);
    } else {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        // With CodeUnlocked set, the newest number is fetched again and the record reread under
        // its returned key. Otherwise the fields stay as they are and only the mark for unsaved
        // changes is reset.
        if (CodeUnlocked) {
            GetNewestCode();
            ShowRecord(key);
        } else {
            markRecordClean();
        }
    }
}

void AllowanceWindow::partyButtonClicked(int i) {
    // Opens the list with an empty search text, whatever the box holds, while the clerk's button
    // below searches on the typed text. Closed without a choice, the focus stays where it was.
    if (!party_[i]->openLookup(QString())) return;
    linesSheet()->setFocus();
}

void AllowanceWindow::clerkButtonClicked() {
    if (clerk_->openLookup(clerkCode_->text())) clerkCode_->setFocus();
}

ui::RecordWindow::QuerySpec AllowanceWindow::BuildQuery() {
    // Running a query is what makes its dates the remembered ones for the next visit to the query
    // page.
    for (QLineEdit* b : queryDate_)
        b->setProperty("Tag", b->text().trimmed());
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    const QString from = queryDate_[0]->text().trimmed(), to = queryDate_[1]->text().trimmed();
    // The query captures copies of the four values, so it touches no widget when it runs, and
    // later typing in the boxes cannot change it.
    return {[=] { return queryCertificateLines(condition, text, from, to); },
            {1000, 0, 1000, 1000, 500, 400, 400, 400, 1900, 800, 800, 500, 700, 500, 0}};
}

// Does more than count: it refills this connection's work table and rereads the letterhead, both
// before the form is run. Rows come in fives, so two certificates with 3 and 5 lines give 10.
int AllowanceWindow::printRowCount() {
    const ui::PrintPanel::Range r = printPanel()->range();
    const int rows = fillCertificatePrintRows({r.from, r.to});
    admin::ReadCompanyLetterhead(app::state().CompanyLetterhead, false);
    return rows;
}

void AllowanceWindow::printRoster(bool preview) {
    const ui::PrintPanel::Range r = printPanel()->range();
    // Reads the rows printRowCount has already prepared and does not refill them, so that call
    // must come first with the same range.
    AllowanceForm form({r.from, r.to});
    // Set before either branch below starts the form, so an error while reading lines is shown
    // over this window.
    form.onLineError = [this](const QString& text) {
        ui::error(text, QStringLiteral("取得明細資料錯誤"), this);
    };
    if (preview) {
        ui::runModal(report::PreviewWindow(form.run(), this, QStringLiteral("折讓證明單")));
    } else {
        report::printWithDialog(form, this, QStringLiteral("折讓證明單"));
    }
}

void AllowanceWindow::firstActivation() {
    // On a result of 9 the inputs are locked and no certificate is started; any other result opens
    // the window on a new one.
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    addCertificate();
}

bool AllowanceWindow::askToClose() {
    return ui::ask(QStringLiteral("確定離開") + windowTitle() + QStringLiteral("嗎？"), ui::appTitle(), this);
}

void AllowanceWindow::closeEvent(QCloseEvent* e) {
    // Reached by every way of closing. Only a close that has not raised closeAsked_, such as the
    // title bar's, is asked about here; answering No ignores the event and the window stays open.
    if (!closeAsked_ && !askToClose()) {
        e->ignore();
        return;
    }
    DocumentWindow::closeEvent(e);
}

QWidget* createAllowanceWindow() {
    // Made without a parent, so the caller takes over its lifetime.
    return new AllowanceWindow;
}

} // namespace billing
