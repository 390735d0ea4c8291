#include "payables/payment_margin_dialog.h"

#include "db/db.h"
#include "payables/payment_print_store.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace payables {

ChequeMarginDialog::ChequeMarginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm支票_邊界設定"));
    setWindowTitle(QStringLiteral("支票邊界設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(3390), ui::twips(2490));
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    setFont(font);

    const char* captions[2] = {"上:", "左:"};
    const char* names[2] = {"txt上", "txt左"};
    QLineEdit* boxes[2];
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(QString::fromUtf8(captions[i]), this);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl代號"), i));
        QFont bold = font;
        bold.setBold(true);
        l->setFont(bold);
        l->setGeometry(ui::twips(780), ui::twips(300 + 600 * i), ui::twips(330), ui::twips(240));
        boxes[i] = new QLineEdit(this);
        boxes[i]->setObjectName(QString::fromUtf8(names[i]));
        boxes[i]->setGeometry(ui::twips(1260), ui::twips(240 + 600 * i), ui::twips(1215), ui::twips(375));
        boxes[i]->setMaxLength(8);
        ui::filterKeys(boxes[i], 1);
    }
    top_ = boxes[0];
    left_ = boxes[1];

    auto* ok = new QPushButton(QStringLiteral(" 確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setGeometry(ui::twips(180), ui::twips(1620), ui::twips(1395), ui::twips(645));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    cancel->setGeometry(ui::twips(1800), ui::twips(1620), ui::twips(1395), ui::twips(645));
    cancel->setAutoDefault(false);
    setTabOrder(top_, left_);
    setTabOrder(left_, ok);
    setTabOrder(ok, cancel);
    connect(ok, &QPushButton::clicked, this, [this] { 儲存資料(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Enter moves on as Tab does; text is selected on focus; the row is read when it first shows.
    auto* frameKeys = new ui::SingleRecordFrame(this);
    frameKeys->onFirstShow([this] { 取得資料(); });
    ui::CenterForm(this);
}

void ChequeMarginDialog::取得資料() {
    ui::BusyCursor busy;
    try {
        const ChequeMargins m = LoadChequeMargins();
        top_->setText(m.top);
        left_->setText(m.left);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("取得資料錯誤"), this);
    }
}

void ChequeMarginDialog::儲存資料() {
    ui::BusyCursor busy;
    try {
        SaveChequeMargins({top_->text(), left_->text()});
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("儲存資料錯誤"), this);
    }
    busy.done();
    accept();
}

} // namespace payables
