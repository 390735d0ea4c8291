/*
 * Keeps the order's derived fields in step with what is typed or chosen in the record panel.
 * connectFields ties box signals to the methods below it, finding the widgets by name, so the
 * pages must be built first. Paper figures pass through orderPaperInputs into
 * ConvertFinishedQuantity and ShowImpressionCounts, which leave the old result standing when an
 * input cannot be read. Customer choices end in takeCustomer, which also puts the customer's rates
 * into the shared application state. The list, size and remark methods read the database and
 * report a failure in a message box.
 */
#include "orders/order_window.h"

// What typing in the order window's fields does: dates and keys, the customer
// by code or from the list, the quantities converted as they are typed, the
// phrase lists and the default remarks.

#include "core/money.h"
#include "core/state.h"
#include "orders/order_load.h"
#include "orders/order_window_parts.h"
#include "ui/choice_box.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/figure_box.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orders {

using namespace order_window_parts;

namespace {

// Enter in a box runs `action` before the frame moves the focus on.
class OrderEnterFilter : public QObject {
public:
    // The parent owns the filter, so it lives as long as the window that installs it.
    OrderEnterFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    // Returning false lets the key travel on to the box after the action has run; returning true
    // would swallow Enter and the focus would stay put.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) action_();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void OrderWindow::connectFields() {
    ui::upperKeys(box(QStringLiteral("txt訂單單號")));
    ui::upperKeys(box(QStringLiteral("txt客戶代號")));
    for (const char* n : {"txt接單日期", "txt完工日期"}) {
        QLineEdit* b = box(QString::fromUtf8(n));
        ui::filterKeys(b, 1);
        // The padding waits for editingFinished, that is Enter or leaving the box, because padding
        // on each keystroke would rewrite a date while it is still half typed.
        connect(b, &QLineEdit::editingFinished, this, [b] { ui::PadControlDate(b, 0); });
    }
    ui::filterKeys(box(QStringLiteral("txt開數2")), 1);
    for (const char* n : {"txt用紙數量1", "txt用紙數量2", "txt用紙種類1", "txt完工數量2"})
        ui::filterKeys(box(QString::fromUtf8(n)), 4);

    // The customer: Enter looks the code or short name up, else the list on it (nothing found or
    // chosen empties the customer); a code left typed is looked up when the box is left or
    // the order saved, one no customer has refused.
    ui::LookupSource customers;
    customers.master = QStringLiteral("客戶資料");
    customers.resolveErrorTitle = QStringLiteral("依客戶代號取得客戶資料錯誤");
    // An empty row and a row with a blank first column both count as no customer, because value(0)
    // gives empty text for a missing column. The whole row travels in the pick, since takeCustomer
    // needs columns beyond the code and the name.
    customers.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const QStringList row = orders::LookupCustomer(text);
        if (row.value(0).trimmed().isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0).trimmed(), row.value(1).trimmed(), row};
    };
    customers.pick = [this](const QString& text, QWidget*) -> std::optional<ui::CodePick> {
        const QStringList row = hooks_.pickCustomer(text, this);
        if (row.value(0).trimmed().isEmpty()) return std::nullopt;
        return ui::CodePick{row.value(0).trimmed(), row.value(1).trimmed(), row};
    };
    customer_ = new ui::CodeField(box(QStringLiteral("txt客戶代號")), nullptr,
                                  label(QStringLiteral("lbl客戶簡稱")), customers, this);
    customer_->setCaption(QStringLiteral("客戶名稱"));
    customer_->setMaxLength(10); // a customer's code
    // Any change of the code drops the short name at once, so the name of one customer does not
    // stay beside the half-typed code of another.
    connect(box(QStringLiteral("txt客戶代號")), &QLineEdit::textChanged, this,
            [this] { label(QStringLiteral("lbl客戶簡稱"))->clear(); });
    // A pick without a full row still sets the code and the name; the missing columns then read as
    // empty text in takeCustomer.
    connect(customer_, &ui::CodeField::picked, this, [this](const ui::CodePick& pick) {
        const QStringList* row = pick.as<QStringList>();
        takeCustomer(row ? *row : QStringList{pick.code, pick.name});
    });
    connect(customer_, &ui::CodeField::emptied, this, [this] { takeCustomer({}); });
    connect(field<QPushButton>(QStringLiteral("scmd客戶代號")), &QPushButton::clicked, this,
            [this] { customerButton(); });
    connect(field<QPushButton>(QStringLiteral("scmd來紙數量")), &QPushButton::clicked, this,
            [this] { incomingPaper(); });
    connect(field<QPushButton>(QStringLiteral("scmd前單單號")), &QPushButton::clicked, this,
            [this] { openOrderDialog(QStringLiteral("前單單號"), QStringLiteral("frm訂單前單單號")); });
    connect(field<QPushButton>(QStringLiteral("scmd裁切尺寸")), &QPushButton::clicked, this,
            [this] { openOrderDialog(QStringLiteral("裁切尺寸"), QStringLiteral("frm訂單裁切尺寸")); });
    connect(field<QPushButton>(QStringLiteral("cmd完工日期")), &QPushButton::clicked, this,
            [this] { finishDateButton(); });

    // The figures follow the paper as it is typed, and the plate sets and the unit as one is
    // chosen from their lists (the plate sets on Enter as well): a number typed there and left
    // converts nothing, and a finished quantity typed by hand stands until then. What the
    // figures are worked out of is read to its column first (ui/figure_box.h).
    for (qsizetype i = 0; i < kPaperBoxes.size(); ++i)
        ui::holdFigureBox(field<QWidget>(kPaperBoxes[i]), kPaperInputCaptions[i]);
    // A new sheet count, pieces per sheet or plate set touches both results, so these share one
    // handler.
    const auto both = [this] {
        ConvertFinishedQuantity();
        ShowImpressionCounts();
    };
    connect(box(QStringLiteral("txt用紙數量1")), &QLineEdit::textChanged, this, both);
    connect(box(QStringLiteral("txt開數2")), &QLineEdit::textChanged, this, both);
    // A change here refreshes only the impression counts and leaves the finished quantity as it
    // stands, even one typed by hand.
    connect(box(QStringLiteral("txt用紙數量2")), &QLineEdit::textChanged, this,
            [this] { ShowImpressionCounts(); });
    auto* plateSets = field<ui::ChoiceBox>(QStringLiteral("cbo台數"));
    connect(plateSets, &ui::ChoiceBox::chosen, this, both);
    plateSets->installEventFilter(new OrderEnterFilter(this, both));
    connect(field<ui::ChoiceBox>(QStringLiteral("cbo完工數量1")), &ui::ChoiceBox::chosen, this,
            [this] { ConvertFinishedQuantity(); });
    // The activated signal comes only from a user's choice, so refilling the list in
    // FillPhraseLists starts no lookup. A size that is found goes into txt開數2, whose own
    // textChanged then recalculates both results.
    connect(combo(QStringLiteral("cbo開數1")), &QComboBox::activated, this,
            [this] { LookupPiecesPerSheet(combo(QStringLiteral("cbo開數1"))->currentText().trimmed()); });

    for (const auto& [boxName, labelName] : kMarkLabels) {
        QLineEdit* b = box(boxName);
        QLabel* l = label(labelName);
        // The label follows the text both ways and also when code sets the box: "V" or " V" shows
        // it, while a small "v" or an empty box hides it.
        connect(b, &QLineEdit::textChanged, this,
                [l](const QString& t) { l->setVisible(t.trimmed() == QStringLiteral("V")); });
    }
    connect(box(QStringLiteral("txt頭手小計")), &QLineEdit::textChanged, this, [this](const QString& t) {
        // This only turns the line on: "12" shows it, but a later "0" or empty text leaves it as
        // it was. The line for txt出庫代號 below goes both ways.
        if (core::LeadingNumber(t) > 0) line(QStringLiteral("lne加工"))->show();
    });
    connect(box(QStringLiteral("txt出庫代號")), &QLineEdit::textChanged, this, [this](const QString& t) {
        line(QStringLiteral("lne紙庫"))->setVisible(!t.trimmed().isEmpty());
    });
}

// --- lists, quantities, lookups ---

void OrderWindow::FillPhraseLists() {
    PhraseLists lists;
    // All the lists are read before the first combo is cleared, so a database error leaves the old
    // lists in place.
    try {
        lists = orders::FillPhraseLists();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
        return;
    }
    const auto fill = [](QComboBox* c, const QStringList& items) {
        // Clearing also drops the text shown in the combo, and the first phrase added becomes
        // current. Values of a record must therefore be put in after a refill.
        c->clear();
        c->addItems(items);
    };
    fill(combo(QStringLiteral("cbo印件名稱2")), lists.印名);
    fill(combo(QStringLiteral("cbo版別說明")), lists.版別);
    fill(combo(QStringLiteral("cbo用紙種類2")), lists.用紙);
    fill(combo(QStringLiteral("cbo開數1")), lists.開數);
    // The query screen offers the same sizes as the record panel; its combo must exist by now, so
    // buildQueryPage has to come before this call.
    fill(sizeQuery_, lists.開數);
    fill(combo(QStringLiteral("cbo版務")), lists.版務);
    fill(combo(QStringLiteral("cbo顏色")), lists.顏色);
    fill(combo(QStringLiteral("cbo車別")), lists.車別);
    fill(pressQuery_, lists.車別);
    fill(combo(QStringLiteral("cbo來紙尺寸")), lists.來紙尺寸);
    fill(combo(QStringLiteral("cbo廠商")), lists.廠商);
}

// Reads the paper boxes in the order of kPaperBoxes, which must match the member order of
// PaperInputs because the texts are handed over by position. One unreadable box gives nullopt for
// the whole set, so no figure is worked out from a partial input.
std::optional<PaperInputs> order_window_parts::orderPaperInputs(const OrderWindow* w) {
    QStringList in;
    for (const QString& name : kPaperBoxes) {
        const std::optional<QString> text = ui::FigureInput(w->findChild<QWidget*>(name));
        if (!text) return std::nullopt;
        in << *text;
    }
    return PaperInputs{in[0], in[1], in[2], in[3]};
}

void OrderWindow::ConvertFinishedQuantity() {
    const std::optional<PaperInputs> in = orderPaperInputs(this);
    if (!in) return;
    // The unit chosen in cbo完工數量1 decides the conversion. Without a result both the quantity and
    // its unit label stay, so the two still belong together.
    const auto r = orders::ConvertFinishedQuantity(combo(QStringLiteral("cbo完工數量1"))->currentText(), *in,
                                                   app::state().SystemSettings.DecimalFormat);
    if (!r) return;
    box(QStringLiteral("txt完工數量2"))->setText(r->quantity);
    label(QStringLiteral("lbl單位"))->setText(r->unit);
}

// The labels are updated whether or not their panel is open.
void OrderWindow::ShowImpressionCounts() {
    const std::optional<PaperInputs> in = orderPaperInputs(this);
    if (!in) return;
    const std::optional<ImpressionCounts> c = orders::ShowImpressionCounts(*in);
    if (!c) return;
    label(QStringLiteral("lbl實數"))->setText(c->net);
    label(QStringLiteral("lbl放數"))->setText(c->spare);
}

void OrderWindow::LookupPiecesPerSheet(const QString& size) {
    try {
        // The cursor object ends with the try block, before the handler runs, so the error message
        // is not shown under a busy cursor. A size with no entry leaves txt開數2 unchanged.
        ui::BusyCursor busy;
        if (const auto pieces = orders::LookupPiecesPerSheet(size))
            box(QStringLiteral("txt開數2"))->setText(*pieces);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得開數2錯誤"), this);
    }
}

void OrderWindow::LoadDefaultRemarks() {
    try {
        // When defaults are found they replace whatever the five boxes hold, entry 0 going to
        // txt備註1 and entry 4 to txt備註5.
        if (const auto remarks = orders::LoadDefaultRemarks())
            for (int i = 0; i < 5; ++i)
                box(QStringLiteral("txt備註%1").arg(i + 1))->setText(remarks->at(size_t(i)));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得訂單備註預設錯誤"), this);
    }
}

// Every customer change wired in connectFields arrives here, an emptied one as an empty row. That
// row runs through the same assignments, so nothing of the previous customer is left in the shared
// state.
void OrderWindow::takeCustomer(const QStringList& row) {
    auto& st = app::state();
    if (row.value(0).trimmed().isEmpty())
        customer_->clear();
    else
        customer_->setPick({row.value(0).trimmed(), row.value(1).trimmed(), row});
    const double rate = core::LeadingNumber(row.value(5));
    // Column 5 holds a percentage and is kept as a fraction: "5" becomes 0.05. PricePercent below
    // is kept undivided.
    st.Lookup.PickedNumber = rate == 0 ? 0 : rate / 100;
    st.Lookup.PickedText = row.value(8).trimmed();
    st.OrderContext.PricePercent = core::LeadingNumber(row.value(12));
}

void OrderWindow::customerButton() {
    // The typed code is the search text. The focus moves on to the job title only when the lookup
    // reports success, so otherwise the user stays where they were.
    if (!customer_->openLookup(customer_->code())) return;
    box(QStringLiteral("txt印件名稱1"))->setFocus();
}
} // namespace orders
