/*
 * Builds the three ledger master windows, of which the chart of accounts departs furthest from the
 * shared one. AccountWindow lets the base build its pages from AccountTable and then reworks them:
 * the class code gets a lookup field, the print page four filters and the query page a side list.
 * Overrides then steer the base's reading, checking, deleting, querying and printing. The print
 * filters travel through app::state().Misc, stored by printRowCount and read back by printRoster,
 * so the count has to come first. The create functions keep one live window of each kind.
 */
#include "accounting/ledger_windows.h"

#include "accounting/ledger_lookups.h"
#include "accounting/ledger_rosters.h"
#include "accounting/ledger_store.h"
#include "admin/company_store.h"
#include "core/state.h"
#include "lookups/code_sources.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace accounting {

AccountWindow::AccountWindow(QWidget* parent) : masters::MasterWindow(AccountTable(), parent) {
    // box finds a field by its column name in AccountTable and the casts are used as they come, so
    // both fields have to stay line edits under these names.
    auto* classBox = qobject_cast<QLineEdit*>(box(QStringLiteral("分類代號")));
    auto* classText = qobject_cast<QLineEdit*>(box(QStringLiteral("科目分類")));
    classText->setObjectName(QStringLiteral("lbl科目分類"));
    ui::setShownOnly(classText); // a label: never unlocked for typing, emptied with the account
    ui::LockField(classText);
    auto* pick = new QPushButton(QStringLiteral("分類視窗"), recordPage());
    pick->setObjectName(QStringLiteral("scmd分類視窗"));
    // Without focus of its own the button leaves the keyboard where it was, so clicking it does
    // not count as leaving the class box.
    pick->setFocusPolicy(Qt::NoFocus);
    if (auto* form = qobject_cast<QFormLayout*>(recordPage()->layout())) form->addRow(QString(), pick);
    connect(pick, &QPushButton::clicked, this, &AccountWindow::pickClass);
    // Enter looks the class code up, else the class list on it (closed without a choice, the box
    // keeps what was typed); a code left typed is looked up when the box is left or the account
    // saved, one no class has refused. A class code typed drops the description: only a
    // confirmed code has one.
    class_ = new ui::CodeField(classBox, nullptr, nullptr,
                               lookups::codeSource(QStringLiteral("科目分類資料"), QStringLiteral("依分類代號取得科目分類錯誤"),
                                                   AccountClassByCode, 分類輔助視窗),
                               this);
    class_->setCaption(QStringLiteral("科目分類"));
    class_->setMaxLength(10);
    class_->setKeepTypedOnCancel(true);
    connect(class_, &ui::CodeField::picked, this,
            [this](const ui::CodePick& p) { setClass(p.code, p.name); });
    // textEdited fires for typing and not for text set by the program, so filling in a pick or a
    // stored record does not empty the description.
    connect(classBox, &QLineEdit::textEdited, classText, &QLineEdit::clear);
    fillSides();
    buildAccountPrintPage();
    buildSideCondition();
    setAction(QStringLiteral("print"), [this] { ShowAccountPrintPanel(); });
}

// The chart prints by four filters instead of a code range: the frame's two range
// boxes become the code and name filters, joined by the class box and the side list.
void AccountWindow::buildAccountPrintPage() {
    ui::PrintPanel* panel = printPanel();
    auto* group = panel->findChild<QGroupBox*>();
    for (QRadioButton* o : group->findChildren<QRadioButton*>())
        o->hide();
    panel->singleLabel()->hide();
    for (QLabel* l : group->findChildren<QLabel*>())
        if (l->text() == u"～") l->hide();
    auto* grid = new QGridLayout;
    const char* captions[] = {"會計科目:", "科目名稱:", "科目分類:"};
    const int lengths[] = {20, 15, 15};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* e = i < 2 ? panel->rangeBox(i) : new QLineEdit(group);
        if (i < 2) {
            // A widget sits in one layout at a time, and removeWidget looks at a layout's direct
            // items, so the nested rows are asked as well before the box goes into the grid.
            if (QLayout* old = e->parentWidget()->layout()) old->removeWidget(e);
            for (auto* row : group->findChildren<QHBoxLayout*>())
                row->removeWidget(e);
        } else {
            e->setObjectName(ui::arrayName(QStringLiteral("txt列印範圍"), 2));
        }
        ui::setBoxLength(e, lengths[i]);
        printBoxes_[i] = e;
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i, 0);
        grid->addWidget(e, i, 1);
    }
    printSide_ = new QComboBox(group);
    printSide_->setObjectName(QStringLiteral("cbo科目借貸列印"));
    grid->addWidget(new QLabel(QStringLiteral("借 ／ 貸 :"), group), 3, 0);
    grid->addWidget(printSide_, 3, 1);
    if (auto* gv = qobject_cast<QBoxLayout*>(group->layout())) gv->addLayout(grid);
}

// The side is chosen from a list instead of typed.
void AccountWindow::buildSideCondition() {
    QLineEdit* box = queryPanel()->conditionBox();
    querySide_ = new QComboBox(box->parentWidget());
    querySide_->setObjectName(QStringLiteral("cbo科目借貸查詢"));
    querySide_->hide();
    // The condition box may lie in a nested line, so the layout holding it is searched for. The
    // list goes right behind it, where showSideList can swap the two in place.
    for (auto* line : box->parentWidget()->findChildren<QBoxLayout*>())
        if (line->indexOf(box) >= 0) {
            line->insertWidget(line->indexOf(box) + 1, querySide_);
            break;
        }
    for (int i = 0; i < 4; ++i) {
        auto* o = queryPanel()->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i));
        if (!o) continue;
        connect(o, &QRadioButton::clicked, this, [this, i] {
            showSideList(i == 3);
            if (i != 3) return;
            if (auto* label =
                    queryPanel()->findChild<QLabel*>(ui::arrayName(QStringLiteral("lbl查詢名稱"), 0)))
                label->setText(QStringLiteral("科目借貸:"));
            // Refilling an emptied list selects its first entry, so a click on the side condition
            // starts from 借方.
            querySide_->clear();
            querySide_->addItems({QStringLiteral("借方"), QStringLiteral("貸方")});
        });
    }
}

void AccountWindow::showSideList(bool shown) {
    queryPanel()->conditionBox()->setVisible(!shown);
    querySide_->setVisible(shown);
}

ui::RecordWindow::QuerySpec AccountWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    showSideList(condition == 3); // the frame resets to the first condition without a click
    const QString text = condition == 3 ? querySide_->currentText().trimmed() : queryPanel()->conditionText();
    QVector<int> widths;
    for (const masters::MasterListColumn& c : description().listColumns)
        widths << c.width;
    // The query holds its own copies of the condition and text, so later changes on the panel do
    // not alter one already built.
    return {[condition, text] { return QueryAccounts(condition, text); }, widths};
}

void AccountWindow::ShowAccountPrintPanel() {
    // The base opens the panel first; the loop then leaves the three boxes empty and enabled,
    // whatever state that put them in.
    ShowPrintPanel();
    for (QLineEdit* e : printBoxes_) {
        e->clear();
        ui::EnableField(e);
    }
    // The list has no blank entry and starts on 借方, so a roster covers one side of the chart.
    printSide_->clear();
    printSide_->addItems({QStringLiteral("借方"), QStringLiteral("貸方")});
    printBoxes_[0]->setFocus();
}

int AccountWindow::printRowCount() {
    // The members are filled in the order code, name, class, side, whatever they are called, and
    // printRoster passes them on in that order. Keeping them here makes the roster use the filters
    // that were counted, not the present contents of the boxes.
    auto& s = app::state().Misc;
    s.AccountFilterName = printBoxes_[0]->text().trimmed();
    s.AccountFilterClass = printBoxes_[1]->text().trimmed();
    s.AccountFilterCategory = printBoxes_[2]->text().trimmed();
    s.AccountFilterOrder = printSide_->currentText().trimmed();
    return AccountRosterCount(
        {s.AccountFilterName, s.AccountFilterClass, s.AccountFilterCategory, s.AccountFilterOrder});
}

void AccountWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    admin::ReadCompanyLetterhead(letterhead, false);
    const auto& s = app::state().Misc;
    AccountRoster roster(
        {s.AccountFilterName, s.AccountFilterClass, s.AccountFilterCategory, s.AccountFilterOrder},
        letterhead.CompanyName.trimmed());
    // The preview keeps its pages; the printer gets them one at a time as they are laid out.
    if (preview)
        ui::runModal(report::PreviewWindow(roster.run(), this, description().rosterTitle));
    else
        report::printWithDialog(roster, this, description().rosterTitle);
}

void AccountWindow::fillSides() {
    auto* side = qobject_cast<QComboBox*>(box(QStringLiteral("借貸")));
    // Emptying and refilling the list would otherwise signal changes of the side that the user did
    // not make.
    const QSignalBlocker block(side);
    side->clear();
    side->addItems({QStringLiteral("借方"), QStringLiteral("貸方")});
}

void AccountWindow::setClass(const QString& code, const QString& text) {
    setFieldText(QStringLiteral("分類代號"), code);
    setFieldText(QStringLiteral("科目分類"), text);
}

void AccountWindow::pickClass() {
    class_->openLookup(QString());
}

bool AccountWindow::readRecord(const QString& code) {
    // The entries have to be there before the base reads the record, so that the stored side can
    // be selected among them.
    fillSides();
    if (!masters::MasterWindow::readRecord(code)) return false;
    // The class as the account names it, not looked up again at the save.
    const QString stored = fieldText(QStringLiteral("分類代號")).trimmed();
    if (!stored.isEmpty()) class_->setPick({stored, fieldText(QStringLiteral("科目分類")), {}});
    return true;
}

void AccountWindow::newRecordDefaults() {
    fillSides();
    masters::MasterWindow::newRecordDefaults();
    // Set after the base defaults, so that they cannot undo it.
    setFieldText(QStringLiteral("借貸"), QStringLiteral("借方"));
}

bool AccountWindow::checkRecord() {
    // The guard concerns a change of an existing account, so it applies to 修改 alone. It compares
    // ShownCode with the boxes and refuses ahead of the base's own checks, by the same rule as
    // SaveAccount.
    if (Mode == QStringLiteral("修改")) {
        const QString refusal = AccountEditRefusal(ShownCode, record());
        if (!refusal.isEmpty()) {
            ui::error(refusal, QStringLiteral("錯誤"), this);
            return false;
        }
    }
    return masters::MasterWindow::checkRecord();
}

bool AccountWindow::canDelete(const QString& code) {
    const QString refusal = AccountDeleteRefusal(code);
    if (refusal.isEmpty()) return true;
    ui::error(refusal, QStringLiteral("錯誤"), this);
    return false;
}

void AccountWindow::removeRecord(const QString& code) {
    // Goes through RemoveAccount instead of the plain master delete, so the guard that canDelete
    // shows as a message also holds at the delete itself.
    RemoveAccount(code);
}

SummaryWindow::SummaryWindow(QWidget* parent) : masters::MasterWindow(SummaryTable(), parent) {}

void SummaryWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    admin::ReadCompanyLetterhead(letterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    SummaryRoster roster(r.from, r.to, letterhead.CompanyName.trimmed());
    // The roster goes by the panel's code range and is laid out once; preview and printer get the
    // same document.
    const report::Document doc = roster.run();
    if (preview)
        ui::runModal(report::PreviewWindow(doc, this, description().rosterTitle));
    else
        report::printWithDialog(doc, this, description().rosterTitle);
}

QWidget* createAccountWindow() {
    // QPointer turns null when the window is destroyed, so the next call creates a new one, while
    // a living window is returned again as it stands. The two functions below work the same way.
    static QPointer<AccountWindow> instance;
    if (!instance) instance = new AccountWindow;
    return instance;
}

QWidget* createAccountClassWindow() {
    static QPointer<masters::MasterWindow> instance;
    if (!instance) instance = new masters::MasterWindow(AccountClassTable());
    return instance;
}

QWidget* createSummaryWindow() {
    static QPointer<SummaryWindow> instance;
    if (!instance) instance = new SummaryWindow;
    return instance;
}

} // namespace accounting
