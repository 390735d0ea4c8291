#include "import/import_window.h"

#include "core/state.h"
#include "db/db.h"
#include "import/legacy_import.h"
#include "ui/fields.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace import_ {

namespace {

struct WindowTexts {
    const char16_t* name;
    const char16_t* caption;
    const char16_t* list;
    const char16_t* listCaption;
    int kinds;
    const char16_t* dbfFilter;
    const char16_t* txtFilter;
};

const WindowTexts& textsOf(Master m) {
    static const WindowTexts customer{u"frm客戶基本資料_轉檔", u"匯入「客戶基本資料」", u"lst重複客戶名稱",
                                      u"重複客戶名稱", 4, u"客戶資料(cust.dbf) (cust.dbf CUST.DBF)",
                                      u"客戶資料(客戶.txt) (*.txt *.TXT)"};
    static const WindowTexts vendor{u"frm廠商基本資料_轉檔", u"匯入「廠商基本資料」", u"lst重複廠商名稱",
                                    u"重複廠商名稱", 4, u"廠商資料(vender.dbf) (vender.dbf VENDER.DBF)",
                                    u"廠商資料(廠商.txt) (*.txt *.TXT)"};
    static const WindowTexts staff{u"frm業務基本資料_轉檔", u"匯入「業務基本資料」", u"lst重複業務名稱",
                                   u"重複業務員", 3, u"業務員資料(empno.dbf) (empno.dbf EMPNO.DBF)",
                                   u"業務員資料(業務員.txt) (*.txt *.TXT)"};
    return m == Master::Customer ? customer : m == Master::Vendor ? vendor : staff;
}

QString S(const char16_t* s) {
    return QString::fromUtf16(s);
}

const char16_t* const kKindCaptions[] = {u"DBF 資料", u"MDB 資料", u"TXT 資料", u"MDB 英文資料"};

QLabel* counter(const QString& name, QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips(1200));
    return l;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString databasePassword() {
    const QString p = app::state().Connection.DatabasePassword;
    return p.isEmpty() ? QString::fromLatin1(db::kDefaultDatabasePassword) : p;
}

} // namespace

ImportWindow::ImportWindow(Master master, QWidget* parent) : QDialog(parent), master_(master) {
    const WindowTexts& t = textsOf(master);
    setObjectName(S(t.name));
    setWindowTitle(S(t.caption));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QGridLayout;

    auto* kindRow = new QHBoxLayout;
    kinds_ = new QButtonGroup(this);
    kinds_->setObjectName(QStringLiteral("opt資料"));
    for (int i = 0; i < t.kinds; ++i) {
        auto* r = new QRadioButton(S(kKindCaptions[i]), this);
        r->setObjectName(ui::arrayName(QStringLiteral("opt資料"), i));
        kinds_->addButton(r, i);
        kindRow->addWidget(r);
    }
    kinds_->button(0)->setChecked(true);
    kindRow->addStretch();
    left->addWidget(new QLabel(QStringLiteral("資料庫格式:"), this), 0, 0);
    left->addLayout(kindRow, 0, 1);

    source_ = new QLineEdit(this);
    source_->setObjectName(QStringLiteral("txt舊資料庫路徑"));
    source_->setMinimumWidth(ui::twips(5200));
    // The documents folder stands in for the drive root the older system started from.
    source_->setText(QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)) +
                     QDir::separator());
    pickSource_ = button(QStringLiteral("cmd開啟舊資料庫檔案"), QStringLiteral("..."), this);
    connect(pickSource_, &QPushButton::clicked, this, &ImportWindow::ChooseSource);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(source_, 1);
    sourceRow->addWidget(pickSource_);
    left->addWidget(new QLabel(QStringLiteral("來源檔路徑:"), this), 1, 0);
    left->addLayout(sourceRow, 1, 1);

    // The target is the database this program works on; another file cannot be chosen.
    target_ = new QLineEdit(db::settings().describe(), this);
    target_->setObjectName(QStringLiteral("txt新資料庫路徑"));
    target_->setReadOnly(true);
    ui::LockFieldGrey(target_);
    auto* pickTarget = button(QStringLiteral("cmd開啟新資料庫檔案"), QStringLiteral("..."), this);
    pickTarget->setEnabled(false);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target_, 1);
    targetRow->addWidget(pickTarget);
    left->addWidget(new QLabel(QStringLiteral("資料庫路徑:"), this), 2, 0);
    left->addLayout(targetRow, 2, 1);

    start_ = button(QStringLiteral("cmd開始"), QStringLiteral("開始匯入"), this);
    leave_ = button(QStringLiteral("cmd離開"), QStringLiteral("回前畫面"), this);
    connect(start_, &QPushButton::clicked, this, &ImportWindow::Start);
    connect(leave_, &QPushButton::clicked, this, &ImportWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(start_);
    buttons->addWidget(leave_);
    buttons->addStretch();
    left->addLayout(buttons, 3, 0, 1, 2);
    top->addLayout(left, 1);

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    auto* counts = new QGridLayout(panel);
    total_ = counter(QStringLiteral("lbl資料總筆數"), panel);
    imported_ = counter(QStringLiteral("lbl已轉檔筆數"), panel);
    refused_ = counter(QStringLiteral("lbl重複筆數"), panel);
    const char16_t* captions[] = {u"資料總筆數:", u"已匯入筆數:", u"重複的筆數:"};
    QLabel* values[] = {total_, imported_, refused_};
    for (int i = 0; i < 3; ++i) {
        counts->addWidget(new QLabel(S(captions[i]), panel), i, 0);
        counts->addWidget(values[i], i, 1);
    }
    top->addWidget(panel);
    v->addLayout(top);

    auto* frame = new QGroupBox(S(t.listCaption), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fv = new QVBoxLayout(frame);
    list_ = new QListWidget(frame);
    list_->setObjectName(S(t.list));
    fv->addWidget(list_);
    v->addWidget(frame, 1);
    resize(ui::twips(10500), ui::twips(6600));
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

void ImportWindow::ChooseSource() {
    const WindowTexts& t = textsOf(master_);
    const int kind = kinds_->checkedId();
    const QString filter = kind == 0   ? S(t.dbfFilter)
                           : kind == 2 ? S(t.txtFilter)
                                       : QStringLiteral("Microsoft Access 資料庫(*.mdb) (*.mdb *.MDB)");
    const QString chosen = ui::askOpenFileName(this, windowTitle(), QString(), filter);
    if (!chosen.isEmpty()) source_->setText(QDir::toNativeSeparators(chosen));
}

void ImportWindow::showCounts(const ImportCounts& c) {
    total_->setText(QString::number(c.total));
    imported_->setText(QString::number(c.imported));
    refused_->setText(QString::number(c.refused));
    for (; listed_ < c.refusedNames.size(); ++listed_)
        list_->addItem(c.refusedNames[listed_]);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ImportWindow::Start() {
    if (running_) return;
    const int kind = kinds_->checkedId();
    const RunDescription* run = FindRun(master_, SourceKind(kind));
    if (!run) {
        ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(kinds_->button(kind)->text()),
                   QStringLiteral("訊息"), this);
        return;
    }
    running_ = true;
    for (QLabel* l : {total_, imported_, refused_})
        l->setText(QStringLiteral("0"));
    list_->clear();
    listed_ = 0;
    // The kind is taken now; changing it during the run starts nothing.
    const QList<QAbstractButton*> options = kinds_->buttons();
    for (QWidget* w : {static_cast<QWidget*>(start_), static_cast<QWidget*>(leave_)})
        w->setEnabled(false);
    for (QAbstractButton* b : options)
        b->setEnabled(false);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    ImportCounts counts;
    {
        ui::BusyCursor busy;
        try {
            const SourceTable source = ReadSource(*run, source_->text(), databasePassword());
            RunImport(*run, source, counts, [this](const ImportCounts& c) { showCounts(c); });
            busy.done();
            ui::message({QStringLiteral("轉檔完畢!"), QStringLiteral("訊息"), ui::Icon::Information}, this);
        } catch (const ImportFailed& f) {
            busy.done();
            showCounts(counts);
            const bool warning = run->warnIcon && f.kind() != ImportFailed::Other;
            ui::message({FailureMessage(master_, f), QStringLiteral("轉檔錯誤"),
                         warning ? ui::Icon::Warning : ui::Icon::Error},
                        this);
        }
    }
    start_->setEnabled(true);
    leave_->setEnabled(true);
    for (QAbstractButton* b : options)
        b->setEnabled(true);
    running_ = false;
}

void ImportWindow::reject() {
    if (!running_) QDialog::reject();
}

QWidget* createImportWindow(Master master) {
    return new ImportWindow(master);
}

} // namespace import_
