#include "ui/export_dialog.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

ExportDialog::ExportDialog(const QString& who, bool nameChoice, const QString& defaultPath, Run run,
                           QWidget* parent)
    : QDialog(parent), run_(std::move(run)) {
    setObjectName(QStringLiteral("frm%1轉Excel").arg(who));
    setWindowTitle(QStringLiteral("%1轉Excel").arg(who));
    auto* v = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("將%1名冊轉成Excel檔格式").arg(who), this);
    heading->setObjectName(QStringLiteral("Label2"));
    v->addWidget(heading);
    if (nameChoice) {
        auto* options = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            auto* o =
                new QRadioButton(who + (i == 0 ? QStringLiteral("簡稱") : QStringLiteral("全銜")), this);
            o->setObjectName(arrayName(QStringLiteral("sopt") + who, i));
            o->setChecked(i == 0);
            options->addWidget(o);
            if (i == 1) fullName_ = o;
        }
        v->addLayout(options);
    }
    auto* prompt = new QLabel(QStringLiteral("請輸入Excel檔存放路徑及檔名:"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    v->addWidget(prompt);
    auto* line = new QHBoxLayout;
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txt存放Excel檔路徑"));
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    line->addWidget(path_, 1);
    line->addWidget(browse);
    v->addLayout(line);
    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("開始轉檔"), this);
    start_->setObjectName(QStringLiteral("scmd開始"));
    leave_ = new QPushButton(QStringLiteral("回前畫面"), this);
    leave_->setObjectName(QStringLiteral("scmd離開"));
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    v->addLayout(buttons);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    v->addWidget(status_);

    path_->setText(defaultPath);
    status_->setText(QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, windowTitle(), path_->text(),
                                                          QStringLiteral("Microsoft Excel 活頁簿(*.xlsx)"));
        if (!file.isEmpty()) path_->setText(file);
    });
    connect(start_, &QPushButton::clicked, this, &ExportDialog::start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);
    installFormKeys(this);
}

void ExportDialog::start() {
    const QString path = path_->text().trimmed();
    if (path.isEmpty()) {
        error(QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"), QStringLiteral("訊息"), this);
        return;
    }
    start_->setEnabled(false);
    leave_->setEnabled(false);
    status_->setText(QStringLiteral("轉檔中請稍候!!"));
    try {
        BusyCursor busy;
        const int n = run_(path, fullName_ && fullName_->isChecked());
        busy.done();
        if (n == 0)
            inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
        else
            warn(QStringLiteral("檔案存放在：") + path, QStringLiteral("轉Excel成功"), this);
    } catch (const db::Error& e) {
        error(e.text(), QStringLiteral("表一轉Excel錯誤"), this);
    } catch (const std::exception& e) {
        error(QString::fromUtf8(e.what()), QStringLiteral("表一轉Excel錯誤"), this);
    }
    status_->setText(QStringLiteral("請輸入Excel檔存放路徑及檔名!!"));
    start_->setEnabled(true);
    leave_->setEnabled(true);
}

} // namespace ui
