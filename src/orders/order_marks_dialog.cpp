/*
 * Shows an order's five status marks as check boxes and writes them back as "V" or empty text. The
 * boxes, the loaded snapshot and the values to save all share the index order of OrderMarkColumns,
 * which is what ties a box to its column. load fills the snapshot that save passes on for
 * comparison, so it has to run first.
 */
#include "orders/order_marks_dialog.h"

#include "orders/order_details_store.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orders {

const QStringList& OrderMarkColumns() {
    static const QStringList c{"審單", "請款", "紙到", "版到", "看印"};
    return c;
}

OrderMarksDialog::OrderMarksDialog(const QString& orderNo, QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單紙版"), QStringLiteral("審單"), orderNo, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* row1 = new QHBoxLayout(frame1);
    auto* row2 = new QHBoxLayout(frame2);
    // The boxes are laid out in another order than the columns; this map lets boxes_ be filled in
    // column order afterwards.
    QMap<QString, QCheckBox*> byName;
    const auto add = [&](QHBoxLayout* row, const QString& mark) {
        auto* c = new QCheckBox(mark, this);
        c->setObjectName(QStringLiteral("chk") + mark);
        row->addWidget(c);
        byName[mark] = c;
    };
    for (const char* m : {"請款", "看印", "版到", "紙到"})
        add(row1, QString::fromUtf8(m));
    add(row2, QStringLiteral("審單"));
    for (const QString& m : OrderMarkColumns())
        boxes_ << byName[m];
    layout->addWidget(frame1);
    layout->addWidget(frame2);
    addButtons(layout);
}

void OrderMarksDialog::load() {
    asLoaded_ = ReadOrderSnapshot(orderKey(), {OrderMarkColumns(), {}});
    // For an order not stored the boxes stay as they are, since the snapshot has no columns to
    // index.
    if (asLoaded_.found)
        for (int i = 0; i < boxes_.size(); ++i)
            boxes_[i]->setChecked(asLoaded_.columns.at(i) == u"V");
}

int OrderMarksDialog::save() {
    QStringList values;
    for (QCheckBox* c : boxes_)
        values << (c->isChecked() ? QStringLiteral("V") : QString());
    const int status = runSave(
        [&] { WriteOrderColumns(orderKey(), OrderMarkColumns(), values, MarksLockRules(), &asLoaded_); });
    // A failed save leaves result_ untouched, so the order window is not given marks that were not
    // stored.
    if (status != 0) return status;
    bool any = false;
    for (int i = 0; i < values.size(); ++i) {
        result_.fields[QStringLiteral("txt") + OrderMarkColumns()[i]] = values[i];
        any = any || !values[i].isEmpty();
    }
    // One mark is enough, 審單 included: with only 看印 checked the values are four empty texts and
    // "V", and the line shows.
    result_.marks[QStringLiteral("lne紙版")] = any;
    return 0;
}

} // namespace orders
