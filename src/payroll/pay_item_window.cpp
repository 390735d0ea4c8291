/*
 * Edits the two names of one side, additions or deductions, in a window whose captions, object
 * names and error titles follow from that side. The constructor only builds the controls; the
 * first show triggers LoadNames, and the save button runs SaveNames. Both share loaded_, the pair
 * last known to be stored, which the store compares before it writes.
 */
#include "payroll/pay_item_window.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStatusBar>

namespace payroll {

PayItemWindow::PayItemWindow(PayItemSide side, QWidget* parent) : QMainWindow(parent), side_(side) {
    const QString item = side == PayItemSide::Additions ? QStringLiteral("加項") : QStringLiteral("減項");
    setObjectName(QStringLiteral("frm") + item + QStringLiteral("自訂項目"));
    setWindowTitle(item + QStringLiteral("自訂項目"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new ui::SingleRecordFrame(this);
    frame->addToolbar();
    frame->onExit([this] { close(); });
    frame->onSave([this] { SaveNames(); });
    frame->onFirstShow([this] { LoadNames(); });

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    const QString captions[] = {QStringLiteral("名稱一:"), QStringLiteral("名稱二:")};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(item + captions[i], central), i, 0);
        boxes_[i] = new QLineEdit(central);
        boxes_[i]->setObjectName(ui::arrayName(QStringLiteral("txt") + item, i));
        ui::setBoxLength(boxes_[i], 10);
        boxes_[i]->setMinimumWidth(ui::twips(2400));
        grid->addWidget(boxes_[i], i, 1);
    }
    grid->setRowStretch(2, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("系統日期"), this));
    statusBar()->addPermanentWidget(new QLabel(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), this));

    ui::InitFormControls(this);
    ui::CenterForm(this);
}

void PayItemWindow::LoadNames() {
    ui::InitFormControls(this);
    // Cleared before the read, so after a failed load a save can't match a table that holds names,
    // and they are not overwritten.
    loaded_ = {};
    {
        ui::BusyCursor busy;
        try {
            loaded_ = LoadPayItemNames(side_);
            boxes_[0]->setText(loaded_.first);
            boxes_[1]->setText(loaded_.second);
        } catch (const db::Error& e) {
            // The message waits for the user, so the busy state has to end before it opens.
            busy.done();
            ui::error(e.text(),
                      side_ == PayItemSide::Additions ? QStringLiteral("取得加項自訂項目錯誤")
                                                      : QStringLiteral("取得減項自訂項目錯誤"),
                      this);
        }
    }
    setEnabled(true);
    boxes_[0]->setFocus();
    boxes_[0]->selectAll();
}

void PayItemWindow::SaveNames() {
    const PayItemPair names{boxes_[0]->text().trimmed(), boxes_[1]->text().trimmed()};
    try {
        // Declared inside the try block, so it is destroyed before the handler shows its message;
        // no done() call is needed here as in LoadNames.
        ui::BusyCursor busy;
        SavePayItemNames(side_, names, loaded_);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("儲存錯誤"), this);
        return;
    }
    // The pair just written becomes the base of the next comparison. Without this, a second save
    // from the same window would be refused because of its own first one.
    loaded_ = names;
    ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
}

QWidget* createAdditionNamesWindow() {
    // Closing the window deletes it, which sets the QPointer to null, so the next call builds a
    // new window. While it is open, further calls return the same one.
    static QPointer<PayItemWindow> instance;
    if (!instance) instance = new PayItemWindow(PayItemSide::Additions);
    return instance;
}

QWidget* createDeductionNamesWindow() {
    static QPointer<PayItemWindow> instance;
    if (!instance) instance = new PayItemWindow(PayItemSide::Deductions);
    return instance;
}

} // namespace payroll
