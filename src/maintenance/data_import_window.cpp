/*
 * Lets the user pick one kind of data to import and either runs the import here or hands a window
 * name to the caller's openOther_ callback. Both local imports go through runImport, which reports
 * success or a database error. A click on the small label leads instead to the pass code dialog,
 * which answers through the shared DialogConfirmed flag. When the code is right the import dialog
 * closes itself and leaves conversionRequested() true for its caller.
 */
#include "maintenance/data_import_window.h"

#include "admin/default_tables_store.h"
#include "admin/installation_settings.h"
#include "core/state.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace maintenance {

namespace {

struct ImportChoice {
    const char16_t* caption;
    const char16_t* window; // importer window of another area; empty: done here or nothing
};
// A row's position is also its radio button's id and the index runChosenImport looks up, so the
// order matters.
const ImportChoice kChoices[] = {
    {u"客戶資料", u"frm客戶基本資料_轉檔"},
    {u"廠商資料", u"frm廠商基本資料_轉檔"},
    {u"業務員資料", u"frm業務基本資料_轉檔"},
    {u"產品資料", u""},
    {u"開數資料", u""},
    {u"會計科目", u""},
    {u"材料資料", u"frm物料基本資料_轉檔"},
};
// Positions in kChoices, counted from 0; they must move with the rows for 開數資料 and 會計科目.
enum { CuttingTables = 4, ChartOfAccounts = 5 };

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a QDialog, Return also presses an auto-default button. In the pass code dialog that would
    // run CheckPassCode a second time, after the field's own returnPressed.
    b->setAutoDefault(false);
    return b;
}

} // namespace

DataImportDialog::DataImportDialog(OpenOtherWindow openOther, QWidget* parent)
    : QDialog(parent), openOther_(std::move(openOther)) {
    setObjectName(QStringLiteral("frm資料匯入"));
    setWindowTitle(QStringLiteral("資料匯入"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("選擇一項欲匯入的資料"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* column = new QVBoxLayout(frame);
    options_ = new QButtonGroup(this);
    options_->setObjectName(QStringLiteral("opt匯入資料"));
    for (int i = 0; i < int(std::size(kChoices)); ++i) {
        auto* r = new QRadioButton(QString::fromUtf16(kChoices[i].caption), frame);
        r->setObjectName(ui::arrayName(QStringLiteral("opt匯入資料"), i));
        options_->addButton(r, i);
        column->addWidget(r);
    }
    // One option is checked from the start, so checkedId() begins at 0 instead of -1.
    options_->button(0)->setChecked(true);
    layout->addWidget(frame);

    auto* row = new QHBoxLayout;
    auto* conversion = new QLabel(QStringLiteral("."), this);
    conversion->setObjectName(QStringLiteral("lbl轉檔"));
    conversion->setFixedSize(ui::twips(180), ui::twips(180));
    // QLabel has no clicked signal, so the mouse release is caught in eventFilter, which knows the
    // label by its object name.
    conversion->installEventFilter(this);
    auto* ok = button(this, QStringLiteral("scmd確定"), QStringLiteral("確     定 "));
    auto* leave = button(this, QStringLiteral("scmd離開"), QStringLiteral("回前畫面"));
    connect(ok, &QPushButton::clicked, this, &DataImportDialog::runChosenImport);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(conversion, 0, Qt::AlignBottom | Qt::AlignLeft);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(leave);
    layout->addLayout(row);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

bool DataImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QStringLiteral("lbl轉檔")) {
        openConversion();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DataImportDialog::runChosenImport() {
    const int chosen = options_->checkedId();
    // checkedId() is -1 when nothing is checked, which would index before the start of kChoices.
    if (chosen < 0) return;
    // These two are taken out before the window lookup; their window text is empty, so further
    // down they would end without doing anything.
    if (chosen == CuttingTables) return ImportCuttingTables();
    if (chosen == ChartOfAccounts) return ImportChartOfAccounts();
    const QString window = QString::fromUtf16(kChoices[chosen].window);
    if (window.isEmpty()) return; // 產品資料 has no import
    // An empty callback is tested first because calling an empty std::function throws. No callback
    // and a callback that returns false end in the same message.
    if (!openOther_ || !openOther_(window))
        ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。")
                       .arg(QString::fromUtf16(kChoices[chosen].caption)),
                   QStringLiteral("訊息"), this);
}

void DataImportDialog::ImportCuttingTables() {
    runImport(admin::ImportCuttingTables, QStringLiteral("資料匯入完畢!"),
              QStringLiteral("匯入開數計算資料錯誤"));
}

void DataImportDialog::ImportChartOfAccounts() {
    runImport(admin::ImportChartOfAccounts, QStringLiteral("會計科目匯入完畢!"),
              QStringLiteral("匯入會計科目資料錯誤"));
}

void DataImportDialog::runImport(void (*import)(), const QString& done, const QString& failureTitle) {
    ui::BusyCursor busy;
    try {
        import();
    } catch (const db::Error& e) {
        // Ended by hand on both paths, so that the busy state does not last while the message
        // waits for the user.
        busy.done();
        ui::error(e.text(), failureTitle, this);
        return;
    }
    busy.done();
    ui::inform(done, QStringLiteral("訊息"), this);
}

void DataImportDialog::openConversion() {
    // The flag is shared application state; a true left from an earlier dialog would otherwise
    // count as a right code when this one is cancelled.
    app::state().Lookup.DialogConfirmed = false;
    {
        ServicePassCodeDialog pass(admin::installationSettingsPath(), this);
        ui::runModal(pass);
    }
    if (!app::state().Lookup.DialogConfirmed) return;
    // Set before accept(), so the caller finds it true as soon as the modal call returns. After a
    // cancelled pass code neither happens and the import dialog stays open.
    conversion_ = true;
    accept();
}

ServicePassCodeDialog::ServicePassCodeDialog(const QString& iniPath, QWidget* parent)
    : QDialog(parent), iniPath_(iniPath) {
    setObjectName(QStringLiteral("frm通關密碼1"));
    setWindowTitle(QStringLiteral("Zir (PS)"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("PS:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("txt密碼"));
    code_->setEchoMode(QLineEdit::Password);
    connect(code_, &QLineEdit::returnPressed, this, &ServicePassCodeDialog::CheckPassCode);
    row->addWidget(label);
    row->addWidget(code_);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* ok = button(this, QStringLiteral("cmd確定"), QStringLiteral("OK"));
    auto* cancel = button(this, QStringLiteral("cmd取消"), QStringLiteral("EXIT"));
    connect(ok, &QPushButton::clicked, this, &ServicePassCodeDialog::CheckPassCode);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    ui::CenterForm(this);
}

// A wrong code leaves the dialog open with the typed text in place, so the user can try again or
// leave with EXIT.
void ServicePassCodeDialog::CheckPassCode() {
    ui::BusyCursor busy;
    const bool right = admin::ServicePassCodeMatches(code_->text(), iniPath_);
    busy.done();
    if (!right) {
        ui::warn(QStringLiteral("PS Error！"), QStringLiteral("訊息"), this);
        return;
    }
    // This flag carries the answer; openConversion does not look at the dialog's result code, so
    // accept() alone would count as a refusal.
    app::state().Lookup.DialogConfirmed = true;
    accept();
}

} // namespace maintenance
