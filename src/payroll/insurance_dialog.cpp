/*
 * Edits one employee's thirteen insurance columns in a modal dialog and writes them back together.
 * The boxes, the column list and the value lists share one index order: 0 to 5 are dates, 6 to 11
 * amounts and 12 the transfer-out date. What load read stays in loaded_ and is handed to the save,
 * which uses it to detect a row changed meanwhile. A refused value or a failed save leaves the
 * dialog open with the entries in place.
 */
#include "payroll/insurance_dialog.h"

#include "payroll/employee_store.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/record_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace payroll {

InsuranceDialog::InsuranceDialog(const QString& code, QWidget* parent) : QDialog(parent), code_(code.trimmed()) {
    setObjectName(QStringLiteral("frm人事勞健保"));
    setWindowTitle(QStringLiteral("勞健保"));
    setModal(true);
    const QFont font(QStringLiteral("新細明體"), 12);
    setFont(font);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("加保日期:"), frame), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("加保金額:"), frame), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("勞健保轉出日:"), frame), 2, 0);
    const QStringList columns = InsuranceColumns();
    for (int i = 0; i < columns.size(); ++i) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QStringLiteral("txt") + columns[i]);
        e->setFixedWidth(ui::twips(1035));
        // The same index test stands in confirm, so a change to the column order must be made in
        // both.
        const bool date = i < 6 || i == 12;
        ui::setBoxLength(e, date ? 7 : 10);
        ui::filterKeys(e, 1);
        if (date) {
            connect(e, &QLineEdit::editingFinished, this, [e] { ui::PadControlDate(e, 7); });
        } else {
            e->setAlignment(Qt::AlignRight);
        }
        // Each amount sits under its date: box 8 goes to row 1, column 1 + 8 % 6 = 3, below box 2
        // in row 0.
        if (i < 12)
            grid->addWidget(e, i < 6 ? 0 : 1, 1 + i % 6);
        else
            grid->addWidget(e, 2, 1, 1, 2, Qt::AlignLeft);
        boxes_ << e;
    }
    auto* ok = new QPushButton(QStringLiteral(" 確 定     "), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        // In a QDialog, Enter would press an auto-default button; with this off it is free to move
        // between the boxes.
        b->setAutoDefault(false);
        b->setMinimumSize(ui::twips(1395), ui::twips(645));
    }
    connect(ok, &QPushButton::clicked, this, &InsuranceDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Enter moves on, text is selected on focus; loaded at the first showing.
    frame_ = new ui::SingleRecordFrame(this);
    frame_->onFirstShow([this] { load(); });
    ui::CenterForm(this);
}

// Relies on the object names given in the constructor, txt plus the column name, which is how a
// refusal's field leads back to its box.
QLineEdit* InsuranceDialog::box(const QString& column) const {
    return findChild<QLineEdit*>(QStringLiteral("txt") + column);
}

void InsuranceDialog::load() {
    // With no stored row the boxes stay empty and loaded_ holds no value, which tells the save
    // that there was no row.
    for (QLineEdit* e : boxes_)
        e->clear();
    try {
        // Scoped to the try block, so the wait cursor has ended before the catch shows its
        // message.
        ui::BusyCursor busy;
        loaded_ = ReadInsurance(code_);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("顯示資料錯誤"), this);
        return;
    }
    if (loaded_)
        for (int i = 0; i < boxes_.size(); ++i)
            boxes_[i]->setText(loaded_->value(i));
    boxes_.first()->setFocus();
}

void InsuranceDialog::confirm() {
    if (!ui::EndFigureEntries(this)) return; // a figure past its box, refused in it
    // Dates are completed as on leaving their box, also the one still being typed in.
    QStringList values;
    for (int i = 0; i < boxes_.size(); ++i) {
        if (i < 6 || i == 12) ui::PadControlDate(boxes_[i], 7);
        values << boxes_[i]->text();
    }
    // CheckInsurance may complete dates inside values, so the save and the mark below use this
    // list rather than the box texts.
    if (std::optional<masters::Refusal> refusal = CheckInsurance(values)) {
        QLineEdit* e = box(refusal->field);
        ui::warn(refusal->message, QStringLiteral("錯誤"), this);
        e->setFocus();
        ui::SelectAllText(e);
        return;
    }
    try {
        ui::BusyCursor busy;
        SaveInsurance(code_, values, loaded_);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("更新錯誤"), this);
        return;
    }
    // Set after the save has succeeded and before accept, because the employee window reads
    // marked() as soon as the dialog returns accepted.
    marked_ = InsuranceMarked(values);
    accept();
}

} // namespace payroll
