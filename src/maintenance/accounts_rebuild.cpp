#include "maintenance/accounts_rebuild.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace maintenance {

AccountsRebuildDialog::AccountsRebuildDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm帳款重整"));
    setWindowTitle(QStringLiteral("帳款重整"));
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    layout->addWidget(picture);
    file_ = new QLabel(QStringLiteral("帳款重整中...請稍待片刻..."), this);
    file_->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(file_);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setMinimumWidth(ui::twips(4800));
    layout->addWidget(bar_);
    ui::CenterForm(this);
}

void AccountsRebuildDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (started_) return;
    started_ = true;
    // After the window is on screen, as an activation would.
    ui::afterEvent(this, [this] {
        QPointer<AccountsRebuildDialog> self(this); // Esc may have closed it before the question
        RebuildAccounts();
        if (self) accept();
    });
}

void AccountsRebuildDialog::RebuildAccounts() {
    if (!ui::ask(QStringLiteral("執行前請先確認其他人都離開本系統,確定執行帳款重整?"), QStringLiteral("詢問"),
                 this))
        return;
    ui::BusyCursor busy;
    bar_->setValue(0);
    try {
        maintenance::RebuildAccounts([this](int step) {
            bar_->setValue(step >= kAccountsRebuildSteps ? 100 : step * 100 / kAccountsRebuildSteps);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("帳款重整錯誤"), this);
        return;
    }
    busy.done();
    ui::inform(QStringLiteral("帳款重整完畢!"), QStringLiteral("資料儲存"), this);
}

} // namespace maintenance
