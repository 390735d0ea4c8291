#include "stock/paper_movement_window.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "stock/paper_kind_fields.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace stock {

namespace {

QString movementWord(Movement m) {
    return m == Movement::Receipt ? QStringLiteral("入庫") : QStringLiteral("出庫");
}

} // namespace

PaperMovementWindow::PaperMovementWindow(Movement m, QWidget* parent)
    : masters::MasterWindow(MovementDescription(m), parent), m_(m) {
    const QString w = movementWord(m);
    kind_ = new PaperKindFields(this, w + QStringLiteral("令數"), w + QStringLiteral("張數"),
                                w + QStringLiteral("數量"));
    QList<ui::QueryCondition> conditions{{QStringLiteral("紙品名稱"), 20}, {QStringLiteral("客戶"), 10}};
    if (m == Movement::Issue) conditions << ui::QueryCondition{QStringLiteral("訂單單號"), 11};
    queryPanel()->setConditions(conditions);
    for (int c : {6, 7})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    resize(ui::twips(9600), ui::twips(6000));
    ui::CenterForm(this);
}

PaperMovement PaperMovementWindow::onPage() const {
    const QString w = movementWord(m_);
    PaperMovement r;
    r.code = fieldText(MovementCodeColumn(m_)).trimmed();
    r.date = fieldText(QStringLiteral("日期")).trimmed();
    r.kind = {fieldText(QStringLiteral("類別")).trimmed(), fieldText(QStringLiteral("紙品名稱")).trimmed(),
              fieldText(QStringLiteral("紙品尺寸")).trimmed(), fieldText(QStringLiteral("磅數")).trimmed(),
              fieldText(QStringLiteral("客戶代號")).trimmed()};
    r.quantity = db::val(fieldText(w + QStringLiteral("數量")));
    if (m_ == Movement::Issue) r.orderNumber = fieldText(QStringLiteral("訂單單號")).trimmed();
    r.remark = fieldText(QStringLiteral("備註")).trimmed();
    return r;
}

void PaperMovementWindow::showRefusal(const masters::Refusal& r) {
    if (r.warning)
        ui::warn(r.message, r.title, this);
    else
        ui::error(r.message, r.title, this);
    if (QWidget* w = box(r.field == u"出庫令數" || r.field == u"入庫令數" ? r.field : r.field)) {
        w->setFocus();
        ui::SelectAllText(w);
    }
}

void PaperMovementWindow::lockOrderFields(bool forOrder) {
    // An issue made for an order keeps the order's paper, quantity and customer.
    const QString w = movementWord(m_);
    for (const char* c : {"類別", "紙品名稱", "紙品尺寸", "磅數", "客戶代號"})
        ui::setLocked(box(QString::fromUtf8(c)), forOrder);
    for (const QString& c : {w + QStringLiteral("令數"), w + QStringLiteral("張數")})
        ui::setLocked(box(c), forOrder);
    kind_->customerButton()->setEnabled(!forOrder && kind_->category()->currentText() != u"公司紙");
    if (m_ == Movement::Issue) ui::LockFieldYellow(box(QStringLiteral("訂單單號")));
}

bool PaperMovementWindow::readRecord(const QString& code) {
    kind_->customerName()->clear();
    if (!MasterWindow::readRecord(code)) return false;
    kind_->showStoredCustomer();
    lockOrderFields(m_ == Movement::Issue && !fieldText(QStringLiteral("訂單單號")).trimmed().isEmpty());
    return true;
}

void PaperMovementWindow::newRecordDefaults() {
    MasterWindow::newRecordDefaults();
    ui::EnableField(kind_->category());
    kind_->category()->setCurrentIndex(-1);
    kind_->categoryRule();
    lockOrderFields(false);
    setFieldText(QStringLiteral("日期"), core::TodayRoc());
}

bool PaperMovementWindow::checkRecord() {
    kind_->dropUnconfirmedCustomer();
    ui::PadControlDate(qobject_cast<QLineEdit*>(box(QStringLiteral("日期"))), 7);
    if (const auto refusal = CheckMovement(m_, onPage(), Mode == u"修改")) {
        showRefusal(*refusal);
        return false;
    }
    return true;
}

void PaperMovementWindow::writeRecord(const QString& oldCode) {
    QString saved;
    if (const auto refusal = SaveMovement(m_, onPage(), oldCode, &saved)) {
        showRefusal(*refusal);
        throw ui::SaveRefused();
    }
    keyField()->setText(saved);
    ShownCode = saved;
    if (!oldCode.isEmpty()) readRecord(saved); // the record as stored, under its code now
}

void PaperMovementWindow::removeRecord(const QString& code) {
    DeleteMovement(m_, code);
}

ui::RecordWindow::QuerySpec PaperMovementWindow::BuildQuery() {
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    QVector<int> widths{1300, 900, 800, 1400, 1100, 700, 800, 800, 1200};
    if (m_ == Movement::Issue) widths << 1300;
    widths << 3000 << 0;
    const Movement m = m_;
    return {[m, condition, text] { return QueryMovements(m, condition, text); }, widths};
}

void PaperMovementWindow::firstActivation() {
    kind_->fillCategories();
    fillChoices();
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    AddRecord();
}

void PaperMovementWindow::afterAddSaved() {
    ShowRecord(keyField()->text().trimmed());
}

QWidget* createPaperReceiptWindow() {
    static QPointer<PaperMovementWindow> instance;
    if (!instance) instance = new PaperMovementWindow(Movement::Receipt);
    return instance;
}

QWidget* createPaperIssueWindow() {
    static QPointer<PaperMovementWindow> instance;
    if (!instance) instance = new PaperMovementWindow(Movement::Issue);
    return instance;
}

} // namespace stock
