/*
 * Serves two forms with one window class, whose differences, from the captions and boxes to the
 * load and save functions, are data in a RemarkWindowDef. The constructor creates the boxes and
 * wires the frame, the first show fills them through def_.load, and saving hands their texts to
 * def_.save. Texts and boxes are matched purely by position, so the order of def.boxes is the
 * order of the stored lines.
 */
#include "masters/remark_window.h"

#include "db/db.h"
#include "masters/remark_store.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QAction>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace masters {

// The static def lives until the program ends, as RemarkWindow needs: it keeps a reference to its
// def, not a copy.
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

// Fits a single text to the list interface: load wraps it in a one-item list, and save takes
// value(0), which is an empty text if the list is empty.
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

RemarkWindow::RemarkWindow(const RemarkWindowDef& def, QWidget* parent) : QMainWindow(parent), def_(def) {
    setObjectName(def.objectName);
    setWindowTitle(def.caption);
    // Closing destroys the window, which clears the QPointer in the create functions, so the next
    // opening builds a new window and reads the stored row again.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new ui::SingleRecordFrame(this);
    frame->addToolbar();
    frame->onExit([this] { close(); });
    frame->onSave([this] { SaveRemarks(); });
    frame->onFirstShow([this] { LoadRemarks(); });
    // Enter moves on, also out of the large box.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        frame->setHotKey(key, [this] { focusNextChild(); });

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->addWidget(new QLabel(def.label, central), 0, 0, Qt::AlignTop);
    int row = 0;
    for (const QString& name : def.boxes) {
        QWidget* box;
        if (def.multiLine) {
            auto* e = new QPlainTextEdit(central);
            // Without this, Tab would insert a tab character into the text instead of leaving the
            // box.
            e->setTabChangesFocus(true);
            e->setMinimumSize(ui::twips(7200), ui::twips(2400));
            box = e;
        } else {
            auto* e = new QLineEdit(central);
            if (def.maxLength > 0) ui::setBoxLength(e, def.maxLength);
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
    // Read once at construction; a window kept open past midnight goes on showing the old date.
    statusBar()->addPermanentWidget(
        new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), this));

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

// value(i) gives an empty text beyond the end of the list, so one text for three boxes fills the
// first and clears the other two.
void RemarkWindow::setTexts(const QStringList& texts) {
    for (int i = 0; i < boxes_.size(); ++i) {
        if (auto* e = qobject_cast<QLineEdit*>(boxes_[i]))
            e->setText(texts.value(i));
        else if (auto* p = qobject_cast<QPlainTextEdit*>(boxes_[i]))
            p->setPlainText(texts.value(i));
    }
}

void RemarkWindow::LoadRemarks() {
    ui::InitFormControls(this);
    {
        ui::BusyCursor busy;
        try {
            setTexts(def_.load());
        } catch (const db::Error& e) {
            // busy is still in scope in this handler, so it is ended by hand before the message
            // appears.
            busy.done();
            ui::error(e.text(), def_.loadErrorTitle, this);
        }
    }
    setEnabled(true);
    if (!boxes_.isEmpty()) boxes_.first()->setFocus();
}

void RemarkWindow::SaveRemarks() {
    try {
        // Declared inside the try, so unwinding destroys it before the handler shows its message.
        ui::BusyCursor busy;
        def_.save(texts());
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        // The window stays open with the typed texts, and the success message is skipped.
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
