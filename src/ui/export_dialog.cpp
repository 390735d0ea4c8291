/*
 * Builds a modal-style form around a caller's export function and reports how that export ended.
 * The constructor lays out the form from the texts it is given, and the browse key only fills the
 * path box. The start key reads that box, settles the final path, runs the export synchronously
 * and turns its row count or exception into one message. The dialog then returns to its idle
 * state, so the same form can run the export again.
 */
#include "ui/export_dialog.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace ui {

namespace {
const QString kExportIdle = QStringLiteral("請輸入Excel檔存放路徑及檔名!!");

// Derives the texts of a list export from one word: 客戶 gives the object name "frm客戶轉Excel" and the
// caption "客戶轉Excel". Without nameChoice that field stays empty, which leaves out the radio
// buttons. The message titles keep their defaults.
ExportTexts listExportTexts(const QString& who, bool nameChoice, const QString& defaultPath) {
    ExportTexts t;
    t.objectName = QStringLiteral("frm%1轉Excel").arg(who);
    t.caption = QStringLiteral("%1轉Excel").arg(who);
    t.heading = QStringLiteral("將%1名冊轉成Excel檔格式").arg(who);
    t.defaultPath = defaultPath;
    if (nameChoice) t.nameChoice = who;
    return t;
}
} // namespace

ExportDialog::ExportDialog(const QString& who, bool nameChoice, const QString& defaultPath, Run run,
                           QWidget* parent)
    : ExportDialog(listExportTexts(who, nameChoice, defaultPath), std::move(run), parent) {}

// The body must read texts_, since texts has been moved from by then.
ExportDialog::ExportDialog(ExportTexts texts, Run run, QWidget* parent)
    : QDialog(parent), texts_(std::move(texts)), run_(std::move(run)) {
    setObjectName(texts_.objectName);
    setWindowTitle(texts_.caption);
    auto* v = new QVBoxLayout(this);
    auto* banner = new QFrame(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    banner->setFrameShape(QFrame::StyledPanel);
    auto* bannerLayout = new QVBoxLayout(banner);
    auto* heading = new QLabel(texts_.heading, banner);
    heading->setObjectName(QStringLiteral("Label2"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    bannerLayout->addWidget(heading);
    v->addWidget(banner);
    if (!texts_.nameChoice.isEmpty()) {
        const QString who = texts_.nameChoice;
        auto* options = new QHBoxLayout;
        // Button 0 (簡稱) starts checked, and sharing a parent makes the two exclusive. Only button
        // 1 is kept in fullName_, because its state alone answers the question; for 客戶 its object
        // name is "sopt客戶(1)".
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
    path_ = new QLineEdit(texts_.defaultPath, this);
    path_->setObjectName(QStringLiteral("txt存放Excel檔路徑"));
    path_->setMinimumWidth(twips(5400));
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
    // Keeps QDialog from taking either key as its default button for Enter.
    start_->setAutoDefault(false);
    leave_->setAutoDefault(false);
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    v->addLayout(buttons);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    status_->showMessage(kExportIdle);
    v->addWidget(status_);

    connect(browse, &QPushButton::clicked, this, &ExportDialog::chooseFile);
    connect(start_, &QPushButton::clicked, this, &ExportDialog::start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);
    installFormKeys(this);
    CenterForm(this);
}

void ExportDialog::chooseFile() {
    // The save dialog asks before it lets an existing file be chosen.
    const QString file = ui::askSaveFileName(this, windowTitle(), path_->text(),
                                             QStringLiteral("Microsoft Excel 活頁簿(*.xlsx)"));
    // An empty name means the dialog was cancelled, so the path typed before stays.
    if (!file.isEmpty()) path_->setText(file);
}

void ExportDialog::start() {
    QString path = path_->text().trimmed();
    if (path.isEmpty()) {
        error(QStringLiteral("請先選擇轉好之Excel檔存放路徑及檔名!"), QStringLiteral("訊息"), this);
        return;
    }
    // The writer makes .xlsx files; an .xls name gets the matching suffix.
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) path += u'x';
    // Tested after the suffix change, so the question concerns the file that will be written:
    // "a.xls" asks about "a.xlsx". Declining returns before any key is disabled.
    if (texts_.askBeforeReplace && QFileInfo::exists(path) &&
        !ask(QStringLiteral("「%1」已存在，是否取代?").arg(path), QStringLiteral("詢問"), this))
        return;
    // Both keys stay off until the result message is closed, so neither can be clicked while the
    // export or its message is running.
    start_->setEnabled(false);
    leave_->setEnabled(false);
    status_->showMessage(QStringLiteral("轉檔中請稍候!!"));
    // Stays -1 when run_ throws, so a failure is not mistaken for 0, which means no matching rows.
    int rows = -1;
    QString failure;
    {
        // The block ends the busy cursor before a message box opens.
        BusyCursor busy;
        try {
            // Without the radio buttons fullName_ is null and the export gets false. Exceptions
            // stop here, so the keys are enabled again below.
            rows = run_(path, fullName_ && fullName_->isChecked());
        } catch (const db::Error& e) {
            failure = e.text();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    // A failure comes first, then the row count decides; a count below 0 shows nothing.
    if (!failure.isEmpty())
        error(failure, texts_.failureTitle, this);
    else if (rows == 0)
        inform(QStringLiteral("資料庫中沒有符合條件的資料!"), QStringLiteral("訊息"), this);
    else if (rows > 0)
        warn(QStringLiteral("檔案存放在：") + path, texts_.successTitle, this);
    status_->showMessage(kExportIdle);
    start_->setEnabled(true);
    leave_->setEnabled(true);
}

} // namespace ui
