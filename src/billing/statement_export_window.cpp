#include "billing/statement_export_window.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace billing {

namespace {
const QString kStmtExportIdle = QStringLiteral("請輸入Excel檔存放路徑及檔名!!");
}

StatementExportWindow::StatementExportWindow(StatementRequest request, StatementWork openMode,
                                             QWidget* parent)
    : QDialog(parent), request_(std::move(request)) {
    request_.work = openMode; // finishing work gets its own export whatever the layout options
    setObjectName(QStringLiteral("frm請款單轉Excel"));
    setWindowTitle(QStringLiteral("請款單轉Excel"));
    auto* v = new QVBoxLayout(this);
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setFrameShape(QFrame::StyledPanel);
    auto* bannerLayout = new QVBoxLayout(banner);
    auto* title = new QLabel(QStringLiteral("將請款明細表轉成Excel檔格式"), banner);
    title->setObjectName(QStringLiteral("Label2"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    bannerLayout->addWidget(title);
    v->addWidget(banner);
    auto* caption = new QLabel(QStringLiteral("請輸入Excel檔存放路徑及檔名:"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    v->addWidget(caption);
    auto* h = new QHBoxLayout;
    path_ = new QLineEdit(DefaultStatementExportPath(), this);
    path_->setObjectName(QStringLiteral("txt存放Excel檔路徑"));
    path_->setMinimumWidth(ui::twips(5400));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    h->addWidget(path_, 1);
    h->addWidget(browse);
    v->addLayout(h);
    auto* b = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("開始轉檔"), this);
    start_->setObjectName(QStringLiteral("scmd開始"));
    leave_ = new QPushButton(QStringLiteral("回前畫面"), this);
    leave_->setObjectName(QStringLiteral("scmd離開"));
    start_->setAutoDefault(false);
    leave_->setAutoDefault(false);
    b->addWidget(start_);
    b->addWidget(leave_);
    v->addLayout(b);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    status_->showMessage(kStmtExportIdle);
    v->addWidget(status_);
    connect(browse, &QPushButton::clicked, this, &StatementExportWindow::ChooseFile);
    connect(start_, &QPushButton::clicked, this, &StatementExportWindow::Start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::accept);
    ui::CenterForm(this);
}

void StatementExportWindow::ChooseFile() {
    // The save dialog asks before it lets an existing file be chosen.
    const QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), path_->text(),
                                                        QStringLiteral("Microsoft Excel 活頁簿(*.xlsx)"));
    if (!chosen.isEmpty()) path_->setText(chosen);
}

void StatementExportWindow::Start() {
    const QString path = path_->text().trimmed();
    if (path.isEmpty()) {
        ui::error(QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"), QStringLiteral("訊息"), this);
        return;
    }
    const StatementExportKind kind = StatementExportFor(request_);
    start_->setEnabled(false);
    leave_->setEnabled(false);
    status_->showMessage(QStringLiteral("轉檔中請稍候!!"));
    if (kind != StatementExportKind::None) {
        try {
            ui::BusyCursor busy;
            const int lines = ExportStatementWorkbook(request_, kind, path);
            busy.done();
            if (lines == 0)
                ui::inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
            else
                ui::warn(QStringLiteral("檔案存放在：") + path, QStringLiteral("轉Excel成功"), this);
        } catch (const db::Error& e) {
            ui::error(e.text(), StatementExportErrorTitle(kind), this);
        } catch (const std::exception& e) {
            ui::error(QString::fromUtf8(e.what()), StatementExportErrorTitle(kind), this);
        }
    }
    status_->showMessage(kStmtExportIdle);
    start_->setEnabled(true);
    leave_->setEnabled(true);
}

void ShowStatementExport(const StatementRequest& request, StatementWork openMode, QWidget* parent) {
    StatementExportWindow w(request, openMode, parent);
    w.exec();
}

void OpenStatementExport(const StatementRequest& request, QWidget* parent) {
    ShowStatementExport(request, request.work, parent);
}

} // namespace billing
