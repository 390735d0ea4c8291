#include "accounting/default_accounts_dialog.h"

#include "accounting/ledger_lookups.h"
#include "accounting/ledger_store.h"
#include "core/state.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace accounting {

DefaultAccountsDialog::DefaultAccountsDialog(const AccountPair& accounts, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm會計科目"));
    setWindowTitle(QStringLiteral("會計科目"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    auto* grid = new QGridLayout(frame);
    const char* captions[] = {"借方科目:", "貸方科目:"};
    for (int i = 0; i < 2; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), frame);
        caption->setStyleSheet(QStringLiteral("color: blue"));
        codes_[i] = new QLineEdit(frame);
        codes_[i]->setObjectName(ui::arrayName(QStringLiteral("txt會計科目"), i));
        ui::setBoxLength(codes_[i], 10);
        ui::upperKeys(codes_[i]);
        codes_[i]->installEventFilter(this);
        auto* button = new QToolButton(frame);
        button->setObjectName(ui::arrayName(QStringLiteral("scmd會計科目"), i));
        button->setText(QStringLiteral("…"));
        button->setToolTip(QStringLiteral("科目視窗"));
        button->setFocusPolicy(Qt::NoFocus);
        names_[i] = new QLabel(frame);
        names_[i]->setObjectName(ui::arrayName(QStringLiteral("lbl科目名稱"), i));
        names_[i]->setMinimumWidth(ui::twips(2280));
        names_[i]->setStyleSheet(QStringLiteral("background: white"));
        grid->addWidget(caption, i, 0);
        grid->addWidget(codes_[i], i, 1);
        grid->addWidget(button, i, 2);
        grid->addWidget(names_[i], i, 3);
        // Any change of a code drops its name: only a confirmed code has one. A code left typed
        // is looked up when the box is left or the dialog confirmed, one no account has refused.
        fields_[i] = new ui::CodeField(codes_[i], nullptr, names_[i], accountLookupSource(), this);
        fields_[i]->setCaption(QString::fromUtf8(captions[i]).remove(u':'));
        fields_[i]->setMaxLength(10);
        connect(codes_[i], &QLineEdit::textChanged, names_[i], [this, i] { names_[i]->clear(); });
        connect(button, &QToolButton::clicked, this, [this, i] { pick(i); });
    }
    auto* ok = new QPushButton(QStringLiteral(" 確 定     "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &DefaultAccountsDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0, 1, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
    // The accounts as handed over, not looked up again.
    const std::pair<QString, QString> given[] = {{accounts.debitCode, accounts.debitName},
                                                 {accounts.creditCode, accounts.creditName}};
    for (int i = 0; i < 2; ++i)
        if (!given[i].first.trimmed().isEmpty()) fields_[i]->setPick({given[i].first, given[i].second, {}});
    ui::CenterForm(this);
}

AccountPair DefaultAccountsDialog::accounts() const {
    return {codes_[0]->text().trimmed(), names_[0]->text().trimmed(), codes_[1]->text().trimmed(),
            names_[1]->text().trimmed()};
}

void DefaultAccountsDialog::confirmCode(int i) {
    fields_[i]->resolveTyped();
}

void DefaultAccountsDialog::pick(int i) {
    if (fields_[i]->openLookup(QString())) codes_[i]->setFocus();
}

void DefaultAccountsDialog::confirm() {
    if (!ui::EndCodeEntries(this)) return; // a code no account has, refused in its box
    if (fields_[0]->code().isEmpty() || fields_[1]->code().isEmpty()) {
        ui::error(QStringLiteral("「會計科目」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        codes_[0]->setFocus();
        return;
    }
    accept();
}

bool DefaultAccountsDialog::eventFilter(QObject* o, QEvent* e) {
    for (int i = 0; i < 2; ++i)
        if (o == codes_[i]) {
            if (e->type() == QEvent::FocusIn) ui::SelectAllText(codes_[i]);
            if (e->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(e)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    confirmCode(i);
                    focusNextChild();
                    return true;
                }
            }
        }
    return QDialog::eventFilter(o, e);
}

std::optional<AccountPair> EditDefaultAccounts(const AccountPair& accounts, QWidget* parent) {
    DefaultAccountsDialog d(accounts, parent);
    if (ui::runModal(d) != QDialog::Accepted) return std::nullopt;
    return d.accounts();
}

} // namespace accounting
