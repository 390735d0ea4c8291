/*
 * Runs the conversion from a modal dialog: the user picks the older file, start() does the work,
 * and showOutcome() carries the result into the application state and the closing messages.
 * Everything happens on the GUI thread inside start(), so the progress callbacks call
 * processEvents to keep the window painted. The older file is read first, then a SQLite database
 * is backed up, and only then does ConvertOldDatabase begin. Errors from any of these steps end up
 * in the same ConversionResult.
 */
#include "maintenance/conversion_window.h"

#include "admin/installation_settings.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "maintenance/conversion_store.h"
#include "maintenance/maintenance_store.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace maintenance {

namespace {

QString s(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Copies the settings into the process so that they hold without a restart. A field absent from
// r.settings becomes an empty text.
void applySettings(const ConversionResult& r) {
    auto& st = app::state().SystemSettings;
    QString* fields[] = {&st.Setting1,  &st.Setting2,  &st.Setting3,  &st.Setting4,  &st.Setting5,
                         &st.Setting6,  &st.Setting7,  &st.Setting8,  &st.Setting9,  &st.Setting10,
                         &st.Setting11, &st.Setting12, &st.Setting13, &st.Setting14, &st.Setting15,
                         &st.Setting16, &st.Setting17, &st.Setting18, &st.Setting19, &st.Setting20};
    // The position in the array makes the field name: i = 10 reads 設定11 into Setting11. An entry
    // out of order would shift settings silently; 設定4_1 and 月數 do not fit the pattern and follow
    // separately.
    for (int i = 0; i < 20; ++i)
        *fields[i] = r.settings.value(s(u"設定") + QString::number(i + 1));
    st.Setting4_1 = r.settings.value(s(u"設定4_1"));
    st.SettingMonths = r.settings.value(s(u"月數"));
    st.DecimalFormat = r.decimalFormat;
}

} // namespace

ConversionWindow::ConversionWindow(ConversionWindowHooks hooks, QWidget* parent)
    : QDialog(parent), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frm資料轉檔"));
    setWindowTitle(s(u"資料轉檔"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(s(u"將舊資料庫轉換成目前資料庫格式"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);

    auto* row = new QHBoxLayout;
    auto* label = new QLabel(s(u"來源檔路徑:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    path_->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("cmd開啟舊資料庫檔案"));
    row->addWidget(label);
    row->addWidget(path_, 1);
    row->addWidget(browse);
    layout->addLayout(row);

    auto* frame = new QGroupBox(s(u"完成進度"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto* fl = new QHBoxLayout(frame);
    progress_ = new QProgressBar(frame);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    // The percentage is shown by the label beside the bar instead.
    progress_->setTextVisible(false);
    total_ = new QLabel(frame);
    total_->setObjectName(QStringLiteral("lbl總進度"));
    total_->setMinimumWidth(60);
    fl->addWidget(progress_, 1);
    fl->addWidget(total_);
    layout->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(s(u"開始轉檔"), this);
    start_->setObjectName(QStringLiteral("scmd開始"));
    leave_ = new QPushButton(s(u"回前畫面"), this);
    leave_->setObjectName(QStringLiteral("scmd離開"));
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    layout->addLayout(buttons);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    // The first panel holds the standing warning and gets three parts of the width; the second
    // shows the table's name and the third the percentage of its rows.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1_panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        bl->addWidget(panels_[i], i == 0 ? 3 : 1);
    }
    panels_[0]->setText(s(u"執行轉檔前請先確認其他電腦已經退出軟體!"));
    layout->addWidget(bar);

    // Enter in the path box opens no file dialog and starts nothing: it moves on.
    for (QPushButton* b : {browse, start_, leave_})
        b->setAutoDefault(false);
    ui::installFormKeys(this);
    connect(browse, &QPushButton::clicked, this, &ConversionWindow::chooseFile);
    connect(start_, &QPushButton::clicked, this, &ConversionWindow::start);
    connect(leave_, &QPushButton::clicked, this, &QDialog::reject);
}

void ConversionWindow::chooseFile() {
    const QString chosen =
        ui::askOpenFileName(this, windowTitle(), path_->text(),
                            s(u"Microsoft Access 資料庫(*.mdb)") + QStringLiteral(" (*.mdb)"));
    // A cancelled dialog returns an empty name and leaves the path as it was.
    if (!chosen.isEmpty()) path_->setText(chosen);
}

void ConversionWindow::start() {
    const QString path = path_->text().trimmed();
    if (path.isEmpty()) {
        ui::message({s(u"請選擇來源檔路徑!"), s(u"訊息"), ui::Icon::Error}, this);
        return;
    }
    // Disabled before the work begins, because processEvents in the callbacks delivers clicks: a
    // second press would otherwise start another run inside this one.
    start_->setEnabled(false);
    leave_->setEnabled(false);
    ConversionResult r;
    {
        ui::BusyCursor busy;
        try {
            // Opened ahead of the backup and the run, so an unreadable file throws while the
            // current database is still unchanged.
            const auto source = OpenAccessSource(path, hooks_.databasePassword);
            // The run empties every table: on SQLite a backup of the database comes first.
            if (db::backend() == db::Backend::SQLite) {
                auto& company = app::state().CompanyLetterhead.CompanyName;
                const MaintenanceResult backup =
                    BackupDatabase(DefaultBackupPath(hooks_.backupFolder, company, core::TodayRoc()));
                // Without a finished backup the run does not start; the throw goes to the handler
                // below and its message is shown as the outcome.
                if (backup.kind != MaintenanceResult::Done) throw db::Error(backup.message);
            }
            ConversionOptions o;
            o.profile = LoadProfileDefaults();
            o.siteKeys = admin::LoadSiteKeys();
            o.currentAdminName = app::state().UserRights.AdminUserName;
            // With no hook the answer is empty, which ConvertOldDatabase takes as a refusal and
            // stops.
            o.askAdminPassword = [this] {
                return hooks_.askAdminPassword ? hooks_.askAdminPassword(this) : QString();
            };
            ConversionProgress p;
            p.table = [this](int position, int count) {
                progress_->setRange(1, count);
                progress_->setValue(position);
                // Reported as a table begins, so 100 % appears while the last one is still being
                // copied. The third of 40 tables gives 7.5, which lround makes 8.
                total_->setText(QString::number(std::lround(position * 100.0 / count)) +
                                QStringLiteral(" %"));
                QApplication::processEvents();
            };
            // Needs no processEvents of its own; the new text is painted at the next call from one
            // of the other two callbacks.
            p.tableName = [this](const QString& t) { panels_[1]->setText(t); };
            p.rows = [this](int percent) {
                panels_[2]->setText(QString::number(percent) + QStringLiteral(" %"));
                QApplication::processEvents();
            };
            r = ConvertOldDatabase(*source, o, app::state().CompanyLetterhead.CompanyName, p);
        } catch (const std::runtime_error& e) {
            // `r` is still as constructed when something throws, so done is false and showOutcome
            // takes the error path. For a db::Error, text() replaces what().
            r.error = QString::fromUtf8(e.what());
            if (const auto* d = dynamic_cast<const db::Error*>(&e)) r.error = d->text();
        }
    }
    showOutcome(r);
    start_->setEnabled(true);
    leave_->setEnabled(true);
    // Closes the dialog after a failed run as well; only an empty path keeps it open.
    accept();
}

// A run that stopped changes nothing in the application state. A finished one updates the state
// first, then shows what went wrong in the recompute and the check, and the summary after that.
void ConversionWindow::showOutcome(const ConversionResult& r) {
    if (!r.done) {
        ui::message({r.error, s(u"資料庫轉檔錯誤"), ui::Icon::Error}, this);
        return;
    }
    applySettings(r);
    auto& state = app::state();
    // Both names move together, and an empty one means the run settled no administrator, so the
    // user stays who they were.
    if (!r.adminUserName.isEmpty())
        state.UserRights.CurrentUserName = state.UserRights.AdminUserName = r.adminUserName;
    if (r.companyNameRead) state.CompanyLetterhead.CompanyName = r.companyName;
    if (!r.recomputeError.isEmpty())
        ui::message({r.recomputeError, s(u"重整訂單作業之另收金額錯誤"), ui::Icon::Error}, this);
    for (const StepFailure& f : r.check.failures)
        ui::error(f.text, f.title, this);
    ui::message({ConversionDoneText(r), s(u"訊息"), ui::Icon::Information}, this);
    if (r.rightsReset)
        ui::message({s(u"為了加強軟體細部權限控管功能，\r\n\r\n所以請您要重新設定使用者權限！\r\n\r\n"
                       u"※   造成不便之處敬請見諒   ※"),
                     s(u"訊息"), ui::Icon::Information},
                    this);
}

QString ConversionDoneText(const ConversionResult& r) {
    QString done = s(u"資料轉檔完畢！");
    if (r.refused.empty()) return done;
    done += s(u"\n\n下列資料無法轉入:");
    constexpr int kListed = 10; // rows (and fields) named a table, the first among them
    for (const RefusedRows& t : r.refused) {
        // The reason is filled in last, since a percent sign followed by a digit inside it would
        // be taken for a placeholder by a later arg().
        done += s(u"\n%1: %2 筆, %3 欄 %4").arg(t.table).arg(t.rows).arg(t.fields).arg(t.firstReason);
        // Takes the list by value because removeOne changes it. The first reason already stands on
        // the table's line and is dropped from whichever list holds it; in the other list nothing
        // is removed.
        const auto list = [&](QStringList reasons, const QString& unit) {
            reasons.removeOne(t.firstReason);
            for (const QString& reason : reasons.mid(0, kListed - 1))
                done += s(u"\n    ") + reason;
            // Nine more are listed under the table's line. Of 25 row reasons, one is on that line
            // and nine follow, so the closing line counts 24 - 10 + 1 = 15.
            if (reasons.size() > kListed - 1)
                done += s(u"\n    …另有 %1 %2").arg(reasons.size() - kListed + 1).arg(unit);
        };
        list(t.rowReasons, s(u"筆"));
        list(t.fieldReasons, s(u"欄"));
    }
    return done;
}

// The hooks move into the window, which holds them until the modal run is over.
void openConversionWindow(ConversionWindowHooks hooks, QWidget* parent) {
    ConversionWindow w(std::move(hooks), parent);
    ui::runModal(w);
}

} // namespace maintenance
