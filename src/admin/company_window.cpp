/*
 * Lets the user edit either company profile in a window built from one field table, and choose
 * between the two profiles in a small dialog. One class serves both profiles, with which_ deciding
 * the fields, the locking and the questions on leaving. Boxes are named txt plus the column name,
 * and loading and saving walk kFields to pair each box with its struct member by that name. Both
 * windows read the database at their first showing, not in the constructor. Database errors end in
 * a message box.
 */
#include "admin/company_window.h"

#include "admin/company_store.h"
#include "admin/windows.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/worked_out.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/record_window.h"
#include "ui/windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace admin {

QString StandardCreditLine() {
    return QStringLiteral("本報表由 Zanthe 印刷業管理系統製作");
}

namespace {

// column is both part of the box's name and the key into CompanyProfile, while label is only
// shown; the two may differ, as 稅藉編號 and 稅籍編號 do. bytes is the box's limit in Big5 bytes.
struct FieldSpec {
    const char16_t *column, *label;
    int bytes;
    bool firstOnly;
};
// Tab order of the first window; the second leaves out the first-only fields.
const FieldSpec kFields[] = {
    {u"公司名稱", u"公司名稱:", 36, false}, {u"啟用日期", u"啟用日期:", 7, true},
    {u"請款名稱", u"請款名稱:", 30, false}, {u"公司地址", u"公司地址:", 80, false},
    {u"電話", u"電　　話:", 19, false},     {u"傳真", u"傳　　真:", 19, false},
    {u"統一編號", u"統一編號:", 14, false}, {u"稅藉編號", u"稅籍編號:", 14, false},
    {u"系統設定", u"系統設定:", 60, true},
};

// Links a column name to its member of p. An unknown name gives nullptr and the callers use the
// result directly, so a column added to kFields needs a row here as well.
QString* profileField(CompanyProfile& p, const QString& column) {
    const std::pair<const char16_t*, QString*> map[] = {
        {u"公司名稱", &p.公司名稱}, {u"請款名稱", &p.請款名稱}, {u"公司地址", &p.公司地址},
        {u"電話", &p.電話},         {u"傳真", &p.傳真},         {u"統一編號", &p.統一編號},
        {u"稅藉編號", &p.稅藉編號}, {u"啟用日期", &p.啟用日期}, {u"系統設定", &p.系統設定}};
    for (const auto& [name, field] : map)
        if (column == QString::fromUtf16(name)) return field;
    return nullptr;
}

} // namespace

CompanyProfileWindow::CompanyProfileWindow(int which, QWidget* parent) : QMainWindow(parent), which_(which) {
    setObjectName(which == 1 ? QStringLiteral("frm公司基本資料") : QStringLiteral("frm公司基本資料1"));
    setWindowTitle(which == 1 ? QStringLiteral("公司基本資料") : QStringLiteral("公司基本資料２"));
    // Closing deletes the window, so it has to be created with new, as the second one is below.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new ui::SingleRecordFrame(this);
    toolbar_ = frame->addToolbar();
    frame->onSave([this] { SaveProfile(); });
    frame->onExit([this] {
        if (which_ == 2 || confirmLeave()) {
            // Set before close(), because close() runs closeEvent, which would otherwise put the
            // same question a second time.
            closingAsked_ = true;
            close();
        }
    });
    // Esc asks on both windows, the toolbar's exit on the first only.
    frame->setHotKey(Qt::Key_Escape, [this] {
        if (confirmLeave()) {
            closingAsked_ = true;
            close();
        }
    });
    frame->onFirstShow([this] { firstActivation(); });

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    int row = 0;
    for (const auto& f : kFields) {
        // The second window has no such boxes, and field() would give nullptr for them; loading
        // and saving skip the same entries.
        if (f.firstOnly && which_ != 1) continue;
        const QString column = QString::fromUtf16(f.column);
        auto* box = new QLineEdit(central);
        box->setObjectName(QStringLiteral("txt") + column);
        ui::limitBig5Bytes(box, f.bytes);
        auto* label = new QLabel(QString::fromUtf16(f.label), central);
        if (column == QStringLiteral("啟用日期")) {
            // Beside the company name on the first line.
            grid->addWidget(label, 0, 2);
            grid->addWidget(box, 0, 3);
            // Leaves row unchanged, since the date takes no line of its own. 請款名稱 then lands on
            // row 1, right below the company name.
            continue;
        }
        // Wide enough to show a whole name or address as its byte limit allows (a Chinese
        // character takes two); the address takes the line's whole width.
        if (f.bytes >= 30)
            box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QChar(0x4E2D)) * qMin(f.bytes, 80) / 2 +
                                 12);
        grid->addWidget(label, row, 0);
        // These two span columns 1 to 3, the last two of which hold the date's label and box on
        // the first line.
        if (column == QStringLiteral("公司地址") || column == QStringLiteral("系統設定"))
            grid->addWidget(box, row, 1, 1, 3);
        else
            grid->addWidget(box, row, 1);
        ++row;
    }
    if (which_ == 1) {
        auto* second = new QPushButton(QStringLiteral("公司資料２"), central);
        second->setObjectName(QStringLiteral("scmd公司資料1"));
        second->setAutoDefault(false);
        grid->addWidget(second, row, 1, Qt::AlignLeft);
        connect(second, &QPushButton::clicked, this, [this] {
            // Modal while open: both windows edit the same letterhead fields.
            ui::openWindow(QStringLiteral("frm公司基本資料1"), [this] {
                // Having this window as parent, the second is deleted with it at the latest.
                auto* profile2 = new CompanyProfileWindow(2, this);
                profile2->setWindowModality(Qt::ApplicationModal);
                return profile2;
            });
        });
        // Only this box gets the filter, so eventFilter sees its focus events and not those of the
        // other boxes.
        QLineEdit* credit = field(QStringLiteral("txt系統設定"));
        credit->installEventFilter(this);
    }
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // The date is taken once and stays as it was at opening, even past midnight.
    statusBar()->addPermanentWidget(
        new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), this));

    // Enter in the company name also fills the billing name.
    // A name longer than the billing name holds is not copied cut: the clerk is told.
    connect(field(QStringLiteral("txt公司名稱")), &QLineEdit::returnPressed, this, [this] {
        // The copy replaces whatever the billing name held. The limits are 36 and 30 bytes:
        // sixteen Chinese characters take 32, so they fit the company name but are refused here,
        // while fifteen are copied.
        QLineEdit* billing = field(QStringLiteral("txt請款名稱"));
        const QString name = field(QStringLiteral("txt公司名稱"))->text();
        if (!ui::FitsBox(billing, name)) {
            ui::warn(QStringLiteral("「公司名稱」超過「請款名稱」的欄位長度, 請自行輸入「請款名稱」!"),
                     QStringLiteral("訊息"), this);
            return;
        }
        billing->setText(name);
    });

    ui::CenterForm(this);
}

QLineEdit* CompanyProfileWindow::field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

bool CompanyProfileWindow::confirmLeave() {
    const QString text = which_ == 1 ? QStringLiteral("確定離開公司基本資料嗎？")
                                     : QStringLiteral("確定離開公司基本資料２嗎？");
    return ui::ask(text, ui::appTitle(), this);
}

// The flag limits loading to the first call; a second load would overwrite text typed but not yet
// saved.
void CompanyProfileWindow::firstActivation() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    LoadProfile();
}

// Asks when the close came by another way than the toolbar or Esc, such as the title bar, and on
// the first window only; the second closes from there without a question. Ignoring the event keeps
// the window open.
void CompanyProfileWindow::closeEvent(QCloseEvent* e) {
    if (which_ == 1 && !closingAsked_ && !confirmLeave()) {
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

// The test is for focus and not for the mouse, so focus arriving by other means replaces the text
// too. The event still goes on to the base class.
bool CompanyProfileWindow::eventFilter(QObject* o, QEvent* e) {
    // A click on the credit line puts the standard one there; the next save stores it.
    if (e->type() == QEvent::FocusIn && o == field(QStringLiteral("txt系統設定")))
        field(QStringLiteral("txt系統設定"))->setText(StandardCreditLine());
    return QMainWindow::eventFilter(o, e);
}

void CompanyProfileWindow::LoadProfile() {
    if (which_ == 1) {
        ui::InitFormControls(this);
        ui::LockField(field(QStringLiteral("txt系統設定")));
        ui::LockFieldGrey(field(QStringLiteral("txt系統設定")));
    }
    ui::BusyCursor busy;
    try {
        // A failed read throws before a box is written, so the boxes keep what they held.
        CompanyProfile p = LoadCompanyProfile(which_);
        for (const auto& f : kFields) {
            if (f.firstOnly && which_ != 1) continue;
            const QString column = QString::fromUtf16(f.column);
            field(QStringLiteral("txt") + column)->setText(*profileField(p, column));
        }
    } catch (const db::Error& e) {
        // Ends the busy cursor before the message opens, so that it does not show while the clerk
        // answers.
        busy.done();
        ui::error(e.text(), QStringLiteral("取得公司基本資料錯誤"), this);
    }
    QLineEdit* first = field(QStringLiteral("txt公司名稱"));
    first->setFocus();
    first->selectAll();
}

// On the second window 啟用日期 and 系統設定 stay empty in p, and the store leaves them out for profile 2.
// Trimming is done there on a copy, so the boxes keep their spaces as typed.
void CompanyProfileWindow::SaveProfile() {
    CompanyProfile p;
    for (const auto& f : kFields) {
        if (f.firstOnly && which_ != 1) continue;
        const QString column = QString::fromUtf16(f.column);
        *profileField(p, column) = field(QStringLiteral("txt") + column)->text();
    }
    ui::BusyCursor busy;
    try {
        SaveCompanyProfile(which_, p);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        // Leaves out the success message; the window stays open with its text, and the save can be
        // repeated.
        return;
    }
    busy.done();
    ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
}

CompanyChoiceDialog::CompanyChoiceDialog(const QString& current, QWidget* parent)
    : QDialog(parent), current_(current) {
    setObjectName(QStringLiteral("frm公司"));
    setWindowTitle(QStringLiteral("公司"));
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    list_ = new QComboBox(frame);
    list_->setObjectName(QStringLiteral("cbo公司名稱"));
    name_ = new QLineEdit(frame);
    name_->setObjectName(QStringLiteral("txt公司名稱"));
    name_->setReadOnly(true);
    grid->addWidget(list_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("公司名稱："), frame), 0, 1);
    grid->addWidget(name_, 0, 2);
    auto* ok = new QPushButton(QStringLiteral(" 確 定 "), frame);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消 "), frame);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    // Buttons in a QDialog are auto-default from the start, and Enter elsewhere in the dialog
    // could press one of them.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    outer->addWidget(frame);
    connect(ok, &QPushButton::clicked, this, [this] {
        chosen_ = list_->currentText().trimmed();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Filling the list changes its index too. Without the guard, opening on "2" would read the
    // first profile and then the second before the name is wanted at all.
    connect(list_, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!firstActivation_) ShowCompanyName();
    });
    auto* keys = new ui::SingleRecordFrame(this);
    keys->onExit([this] { reject(); });
    keys->onFirstShow([this] { firstActivation(); });
    ui::CenterForm(this);
}

void CompanyChoiceDialog::firstActivation() {
    if (!firstActivation_) return;
    list_->clear();
    list_->addItems({QStringLiteral("1"), QStringLiteral("2")});
    // Any other stored number opens on "1": its statements are headed by the first profile.
    list_->setCurrentIndex(current_.trimmed() == QLatin1String("2") ? 1 : 0);
    // Cleared only once the index is set. As the guarded signal did nothing until now, the name is
    // then read by a direct call, once.
    firstActivation_ = false;
    ShowCompanyName();
}

void CompanyChoiceDialog::ShowCompanyName() {
    ui::BusyCursor busy;
    // Emptied first, so a failed read leaves the box blank instead of showing the other profile's
    // name.
    name_->clear();
    try {
        name_->setText(
            LoadCompanyProfile(list_->currentText() == QLatin1String("1") ? 1 : 2).公司名稱.trimmed());
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("錯誤"), ui::Icon::Information, false}, this);
    }
}

// company goes in as the stored choice and is replaced only on acceptance; on cancel or Esc it
// stays untouched and the result is false.
bool ChooseCompany(QString& company, QWidget* parent) {
    CompanyChoiceDialog dialog(company, parent);
    if (ui::runModal(dialog) != QDialog::Accepted) return false;
    company = dialog.chosenCompany();
    return true;
}

} // namespace admin
