#include "accounting/ledger_windows.h"

#include "accounting/ledger_lookups.h"
#include "accounting/ledger_rosters.h"
#include "accounting/ledger_store.h"
#include "admin/company_store.h"
#include "core/state.h"
#include "report/output.h"
#include "report/preview.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace accounting {

AccountWindow::AccountWindow(QWidget* parent) : masters::MasterWindow(AccountTable(), parent) {
    auto* classBox = qobject_cast<QLineEdit*>(box(QStringLiteral("分類代號")));
    auto* classText = qobject_cast<QLineEdit*>(box(QStringLiteral("科目分類")));
    classText->setObjectName(QStringLiteral("lbl科目分類"));
    classText->setReadOnly(true);
    ui::setExempt(classText); // a label: never unlocked for typing
    ui::LockField(classText);
    auto* pick = new QPushButton(QStringLiteral("分類視窗"), recordPage());
    pick->setObjectName(QStringLiteral("scmd分類視窗"));
    pick->setFocusPolicy(Qt::NoFocus);
    if (auto* form = qobject_cast<QFormLayout*>(recordPage()->layout())) form->addRow(QString(), pick);
    connect(pick, &QPushButton::clicked, this, &AccountWindow::pickClass);
    // A class code typed or set drops the description: only a confirmed code has one.
    connect(classBox, &QLineEdit::textEdited, classText, &QLineEdit::clear);
    classBox->installEventFilter(this);
    fillSides();
}

void AccountWindow::fillSides() {
    auto* side = qobject_cast<QComboBox*>(box(QStringLiteral("借貸")));
    const QSignalBlocker block(side);
    side->clear();
    side->addItems({QStringLiteral("借方"), QStringLiteral("貸方")});
}

void AccountWindow::setClass(const QString& code, const QString& text) {
    setFieldText(QStringLiteral("分類代號"), code);
    setFieldText(QStringLiteral("科目分類"), text);
}

void AccountWindow::confirmClass() {
    const QString code = fieldText(QStringLiteral("分類代號")).trimmed();
    QStringList found;
    try {
        found = AccountClassByCode(code);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依分類代號取得科目分類錯誤"), this);
    }
    if (found.isEmpty()) {
        app::state().Lookup.LookupSearchText = code;
        lookups::showLookup(分類輔助視窗(), this);
        const auto& row = app::state().Lookup.FoundRow;
        if (row[0].toString().trimmed().isEmpty()) return;
        found = {row[0].toString().trimmed(), row[1].toString().trimmed()};
    }
    setClass(found[0], found[1]);
}

void AccountWindow::pickClass() {
    app::state().Lookup.LookupSearchText.clear();
    lookups::showLookup(分類輔助視窗(), this);
    const auto& row = app::state().Lookup.FoundRow;
    if (row[0].toString().trimmed().isEmpty()) return;
    setClass(row[0].toString().trimmed(), row[1].toString().trimmed());
}

bool AccountWindow::readRecord(const QString& code) {
    fillSides();
    return masters::MasterWindow::readRecord(code);
}

void AccountWindow::newRecordDefaults() {
    fillSides();
    masters::MasterWindow::newRecordDefaults();
    setFieldText(QStringLiteral("借貸"), QStringLiteral("借方"));
}

bool AccountWindow::checkRecord() {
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
    RemoveAccount(code);
}

bool AccountWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == box(QStringLiteral("分類代號")) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) confirmClass();
    }
    return masters::MasterWindow::eventFilter(o, e);
}

SummaryWindow::SummaryWindow(QWidget* parent) : masters::MasterWindow(SummaryTable(), parent) {}

void SummaryWindow::printRoster(bool preview) {
    auto& letterhead = app::state().CompanyLetterhead;
    admin::ReadCompanyLetterhead(letterhead, false);
    const ui::PrintPanel::Range r = printPanel()->range();
    SummaryRoster roster(r.from, r.to, letterhead.CompanyName.trimmed());
    const report::Document doc = roster.run();
    if (preview)
        report::PreviewWindow(doc, this, windowTitle()).exec();
    else
        report::printWithDialog(doc, this, windowTitle());
}

QWidget* createAccountWindow() {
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
