/*
 * Lays out a small fixed dialog of two figure boxes and steers the reading and storing of their
 * contents, while a derived class supplies the actual access through load and store. The boxes are
 * filled when the dialog first shows. Confirming checks the entries, stores them and closes;
 * cancelling closes at once.
 */
#include "ui/margin_dialog.h"

#include "db/db.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

MarginDialog::MarginDialog(const QString& objectName, const QString& title, const Captions& captions,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The layout is drawn for a caption 330 twips wide. One of 630 gives a shift of 300: the
    // dialog becomes 3690 wide, the boxes start at 1560 and the cancel button at 2100, while the
    // confirm button stays put.
    const int shift = captions.labelWidth - 330; // a longer caption widens the dialog
    setFixedSize(twips(3390 + shift), twips(2490));
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);

    const QString texts[2] = {captions.top, captions.left};
    const char* names[2] = {"txt上", "txt左"};
    QLineEdit* boxes[2];
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(texts[i], this);
        l->setObjectName(arrayName(QStringLiteral("lbl代號"), i));
        QFont bold = font;
        bold.setBold(true);
        l->setFont(bold);
        // The second row lies 600 twips below the first. The box starts 60 higher than its caption
        // because it is taller, 375 against 240.
        l->setGeometry(twips(780), twips(300 + 600 * i), twips(captions.labelWidth), twips(240));
        boxes[i] = new QLineEdit(this);
        boxes[i]->setObjectName(QString::fromUtf8(names[i]));
        boxes[i]->setGeometry(twips(1260 + shift), twips(240 + 600 * i), twips(1215), twips(375));
        ui::setBoxLength(boxes[i], 8);
        filterKeys(boxes[i], 1);
    }
    top_ = boxes[0];
    left_ = boxes[1];

    auto* ok = new QPushButton(QStringLiteral(" 確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setGeometry(twips(180), twips(1620), twips(1395), twips(645));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setGeometry(twips(1800 + shift), twips(1620), twips(1395), twips(645));
    cancel->setAutoDefault(false);
    setTabOrder(top_, left_);
    setTabOrder(left_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, [this] { 儲存資料(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on as Tab does; text is selected on focus; the row is read when it first shows.
    auto* frameKeys = new SingleRecordFrame(this);
    // load is pure virtual and the derived object does not exist yet while this constructor runs,
    // so the reading has to wait until the dialog shows.
    frameKeys->onFirstShow([this] { 取得資料(); });
    CenterForm(this);
}

void MarginDialog::取得資料() {
    BusyCursor busy;
    try {
        load();
    } catch (const db::Error& e) {
        // The busy state ends before the message appears. The dialog stays open after a failed
        // read.
        busy.done();
        error(e.text(), QStringLiteral("取得資料錯誤"), this);
    }
}

void MarginDialog::儲存資料() {
    // Comes before anything is stored: on false the dialog stays open and nothing has been
    // written.
    if (!EndFigureEntries(this)) return; // a figure past its box, refused in it
    BusyCursor busy;
    try {
        store();
    } catch (const db::Error& e) {
        busy.done();
        error(e.text(), QStringLiteral("儲存資料錯誤"), this);
    }
    // A failed store arrives here too, having already called done() once, so that call has to bear
    // being repeated.
    busy.done();
    accept();
}

} // namespace ui
