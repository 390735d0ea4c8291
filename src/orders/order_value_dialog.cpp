/*
 * Builds small order dialogs from descriptions and moves their values between the stored order and
 * the order window. For OrderValueDialog the constructor makes one control per described field,
 * load fills them and keeps a snapshot, and save writes the columns against that snapshot before
 * filling result_ for the order window. Fields, controls and values share one index throughout, so
 * their order must stay the same. PreviousOrderDialog skips the database and only hands its text
 * back.
 */
#include "orders/order_value_dialog.h"

#include "masters/phrase_store.h"
#include "orders/order_details_store.h"
#include "ui/fields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orders {

// Field entries are positional: label, control, column, length, upper case, phrase category, fixed
// items, order window control. The closing 3 lets any of the three values switch the mark on. The
// description is static because the dialog keeps only a reference to it.
const OrderValueDialogDef& SamplesDialog() {
    static const OrderValueDialogDef def{QStringLiteral("frm訂單樣本"),
                                         QStringLiteral("樣本"),
                                         {{"樣　　本:", "cbo樣本", "樣本", 0, false, "I-樣本", {}, {}},
                                          {"成品數量:", "txt成品數量", "成品數量", 20, false, {}, {}, {}},
                                          {"版　　號:", "txt版號", "版號", 15, false, {}, {}, "txt版號"}},
                                         QStringLiteral("lne樣本"),
                                         3};
    return def;
}

// With 1 as the mark count, the plate number alone decides the mark; a chosen 印工 or 加工 does not.
const OrderValueDialogDef& PlateNumberDialog() {
    static const OrderValueDialogDef def{
        QStringLiteral("frm訂單版號"),
        QStringLiteral("版號"),
        {{"版　　號:", "txt版號", "版號", 10, true, {}, {}, "txt版號"},
         {"單　　別:", "cbo項目", "項目", 0, false, {}, {"印工", "加工"}, "cbo項目"}},
        QStringLiteral("lne版號"),
        1};
    return def;
}

// No mark line is named, so save reports no mark for this dialog.
const OrderValueDialogDef& CuttingSizeDialog() {
    static const OrderValueDialogDef def{
        QStringLiteral("frm訂單裁切尺寸"),
        QStringLiteral("裁切尺寸"),
        {{"裁切尺寸:", "cbo裁切尺寸", "裁切尺寸", 0, false, "D-開數", {}, "cbo裁切尺寸"}},
        {},
        0};
    return def;
}

namespace {

// The cast relies on the constructor making only combo boxes and line edits.
QString valueOf(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
    return static_cast<QLineEdit*>(w)->text().trimmed();
}

void setValueOf(QWidget* w, const QString& v) {
    if (auto* c = qobject_cast<QComboBox*>(w))
        ui::SetComboText(c, v); // a value outside the list still shows
    else
        static_cast<QLineEdit*>(w)->setText(v);
}

} // namespace

OrderValueDialog::OrderValueDialog(const OrderValueDialogDef& def, const QString& orderNo, QWidget* parent)
    : OrderDetailDialog(def.windowName, def.caption, orderNo, parent), def_(def) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (const OrderValueField& f : def.fields) {
        QWidget* w;
        if (!f.phraseCategory.isEmpty() || !f.items.isEmpty()) {
            auto* c = new QComboBox(this);
            c->setEditable(true);
            // Text typed into the combo is used as the value but not added to its list on Enter.
            c->setInsertPolicy(QComboBox::NoInsert);
            w = c;
        } else {
            auto* b = new QLineEdit(this);
            if (f.maxLength > 0) ui::setBoxLength(b, f.maxLength);
            if (f.upper) ui::upperKeys(b);
            w = b;
        }
        w->setObjectName(f.control);
        w->setMinimumWidth(ui::twips(3000));
        form->addRow(new QLabel(f.label, this), w);
        controls_ << w;
    }
    layout->addLayout(form);
    addButtons(layout, QStringLiteral("確定"), QStringLiteral("取消"));
}

void OrderValueDialog::load() {
    QStringList columns;
    for (int i = 0; i < def_.fields.size(); ++i) {
        const OrderValueField& f = def_.fields[i];
        columns << f.column;
        if (auto* c = qobject_cast<QComboBox*>(controls_[i])) {
            c->clear();
            if (!f.items.isEmpty()) {
                c->addItems(f.items);
            } else {
                // Phrase lists start with an empty item so that a value can be cleared by
                // choosing; fixed lists have none.
                c->addItem(QString());
                c->addItems(masters::PhraseContents(f.phraseCategory));
            }
            // Filling an empty combo selects its first item, so without this 印工 would show for an
            // order that has no stored value.
            c->setEditText(QString());
        }
    }
    // Columns are read in field order, which lets the loop below match them by index. If the order
    // is not found, the controls stay blank.
    asLoaded_ = ReadOrderSnapshot(orderKey(), {columns, {}});
    if (asLoaded_.found)
        for (int i = 0; i < controls_.size(); ++i)
            setValueOf(controls_[i], asLoaded_.columns.at(i));
    if (!controls_.isEmpty()) controls_.first()->setFocus();
}

QStringList OrderValueDialog::values() const {
    QStringList v;
    for (QWidget* w : controls_)
        v << valueOf(w);
    return v;
}

int OrderValueDialog::save() {
    QStringList columns;
    for (const OrderValueField& f : def_.fields)
        columns << f.column;
    // Read once, so the values stored and those reported to the order window are the same.
    const QStringList v = values();
    // An order not stored yet keeps the values in the window; its save stores them.
    const int status =
        runSave([&] { WriteOrderColumns(orderKey(), columns, v, DetailLockRules(), &asLoaded_); });
    // A failed write leaves before result_ is touched, and the order window is given nothing that
    // was not saved.
    if (status != 0) return status;
    for (int i = 0; i < def_.fields.size(); ++i)
        if (!def_.fields[i].orderControl.isEmpty()) result_.fields[def_.fields[i].orderControl] = v[i];
    if (!def_.markLine.isEmpty()) {
        bool any = false;
        // In the samples dialog a blank sample with quantity 500 still sets the mark; with all
        // three blank it is reported as false, which tells the order window to hide it.
        for (int i = 0; i < def_.markFields; ++i)
            any = any || !v[i].isEmpty();
        result_.marks[def_.markLine] = any;
    }
    return 0;
}

// The order key passed on is empty and load does nothing, so the box keeps the text set here.
PreviousOrderDialog::PreviousOrderDialog(const QString& shownNumber, QWidget* parent)
    : OrderDetailDialog(QStringLiteral("frm訂單前單單號"), QStringLiteral("前單單號"), QString(), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    box_ = new QLineEdit(this);
    box_->setObjectName(QStringLiteral("txt前單單號"));
    // The limit counts Big5 bytes: ten ASCII characters, or five Chinese ones at two bytes each.
    ui::limitBig5Bytes(box_, 10);
    ui::upperKeys(box_);
    box_->setText(shownNumber.trimmed());
    form->addRow(new QLabel(QStringLiteral("前單單號:"), this), box_);
    layout->addLayout(form);
    addButtons(layout, QStringLiteral("確定"), QStringLiteral("取消"));
    // Enter in the field confirms at once.
    connect(box_, &QLineEdit::returnPressed, this, [this] { confirm(); });
}

// Nothing is stored here; 0 reports success, and the number reaches the order row with the order's
// own save.
int PreviousOrderDialog::save() {
    result_.fields[QStringLiteral("txt前單單號")] = box_->text().trimmed();
    return 0;
}

} // namespace orders
