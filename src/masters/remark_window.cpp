#include "masters/remark_window.h"

#include "admin/window_keys.h"
#include "db/db.h"
#include "masters/remark_store.h"
#include "ui/fields.h"
#include "ui/messages.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace masters {

const RemarkWindowDef& FooterRemarkWindow() {
    static const RemarkWindowDef def{
        QStringLiteral("frm表尾備註預設"),
        QStringLiteral("表尾備註預設"),
        QStringLiteral("備　　註:"),
        {QStringLiteral("txt備註1"), QStringLiteral("txt備註2"), QStringLiteral("txt備註3")},
        false,
        255,
        QStringLiteral("顯示資料錯誤"),
        [] { return LoadFooterRemarks(); },
        [](const QStringList& t) { SaveFooterRemarks(t); }};
    return def;
}

const RemarkWindowDef& DefaultRemarkWindow() {
    static const RemarkWindowDef def{QStringLiteral("frm備註預設值"),
                                     QStringLiteral("備註預設值"),
                                     QStringLiteral("備　　註:"),
                                     {QStringLiteral("txt備註")},
                                     true,
                                     0,
                                     QStringLiteral("取得備註預設值錯誤"),
                                     [] { return QStringList{LoadDefaultRemark()}; },
                                     [](const QStringList& t) { SaveDefaultRemark(t.value(0)); }};
    return def;
}

namespace {
QAction* addToolButton(QToolBar* bar, const QString& key, const QString& caption, const QString& tip) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(key);
    a->setToolTip(tip);
    if (QWidget* w = bar->widgetForAction(a)) w->setObjectName(key);
    return a;
}
} // namespace

RemarkWindow::RemarkWindow(const RemarkWindowDef& def, QWidget* parent) : QMainWindow(parent), def_(def) {
    setObjectName(def.objectName);
    setWindowTitle(def.caption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(
        addToolButton(bar, QStringLiteral("exit"), QStringLiteral("   離開   "), QStringLiteral("離開(ESC)")),
        &QAction::triggered, this, &QWidget::close);
    connect(addToolButton(bar, QStringLiteral("save"), QStringLiteral("儲存"), QStringLiteral("儲存(F8)")),
            &QAction::triggered, this, &RemarkWindow::SaveRemarks);

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->addWidget(new QLabel(def.label, central), 0, 0, Qt::AlignTop);
    int row = 0;
    for (const QString& name : def.boxes) {
        QWidget* box;
        if (def.multiLine) {
            auto* e = new QPlainTextEdit(central);
            e->setTabChangesFocus(true);
            e->setMinimumSize(ui::twips(7200), ui::twips(2400));
            box = e;
        } else {
            auto* e = new QLineEdit(central);
            if (def.maxLength > 0) e->setMaxLength(def.maxLength);
            e->setMinimumWidth(ui::twips(7200));
            box = e;
        }
        box->setObjectName(name);
        grid->addWidget(box, row++, 1);
        boxes_ << box;
    }
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("系統日期"), this));
    statusBar()->addPermanentWidget(
        new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), this));

    new admin::WindowKeys(this, [this](QKeyEvent* k) {
        if (k->key() == Qt::Key_F8) {
            SaveRemarks();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            focusNextChild(); // Enter moves on, also out of the large box
            return true;
        }
        return false;
    });
    ui::InitFormControls(this);
    ui::CenterForm(this);
}

QStringList RemarkWindow::texts() const {
    QStringList out;
    for (QWidget* w : boxes_) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out << e->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            out << p->toPlainText();
    }
    return out;
}

void RemarkWindow::setTexts(const QStringList& texts) {
    for (int i = 0; i < boxes_.size(); ++i) {
        if (auto* e = qobject_cast<QLineEdit*>(boxes_[i]))
            e->setText(texts.value(i));
        else if (auto* p = qobject_cast<QPlainTextEdit*>(boxes_[i]))
            p->setPlainText(texts.value(i));
    }
}

void RemarkWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    setEnabled(false);
    LoadRemarks();
    setEnabled(true);
}

void RemarkWindow::LoadRemarks() {
    ui::InitFormControls(this);
    {
        ui::BusyCursor busy;
        try {
            setTexts(def_.load());
        } catch (const db::Error& e) {
            busy.done();
            ui::error(e.text(), def_.loadErrorTitle, this);
        }
    }
    setEnabled(true);
    if (!boxes_.isEmpty()) boxes_.first()->setFocus();
}

void RemarkWindow::SaveRemarks() {
    try {
        ui::BusyCursor busy;
        def_.save(texts());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return;
    }
    ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
}

QWidget* createFooterRemarkWindow() {
    static QPointer<RemarkWindow> instance;
    if (!instance) instance = new RemarkWindow(FooterRemarkWindow());
    return instance;
}

QWidget* createDefaultRemarkWindow() {
    static QPointer<RemarkWindow> instance;
    if (!instance) instance = new RemarkWindow(DefaultRemarkWindow());
    return instance;
}

} // namespace masters
