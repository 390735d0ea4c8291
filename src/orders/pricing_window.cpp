/*
 * Lets the user price the printing work of one order and hands the result to the save in the
 * pricing store. The constructor builds the widgets and reads the order's job; the first show then
 * loads either the stored pricing or a proposal worked out from the order. A changed unit converts
 * the quantity and looks up a price, and a changed factor works the subtotal out again through
 * textChanged signals. Widgets are found by object name, so the names given while building are
 * what the rest of the code depends on. The flag loading_ holds these reactions back during a
 * load, asLoaded_ carries the stored state a save compares against, and shownFields_ tells whether
 * closing would lose typing.
 */
#include "orders/pricing_window.h"

#include "masters/price_store.h"

#include "accounting/posting.h"
#include "admin/window_registry.h"
#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "lookups/lookup_windows.h"
#include "orders/extra_charges_window.h"
#include "orders/pricing_flag_dialog.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/worked_out.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/record_window.h"
#include "ui/windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace orders {

namespace {

QString pricingWindowNumber(double v) {
    return core::AmountText(v);
}

QString pricingWindowNumber(const core::Exact& v) {
    return core::AmountText(v);
}

} // namespace

// Building has to come first, since the later lines find their labels by name. A failed read is
// reported and order_ keeps its default values, so the window still opens, with empty job labels.
// The pricing itself is not read here but at the first show.
PricingWindow::PricingWindow(const QString& orderNo, PricingWindowHooks hooks, QWidget* parent)
    : QDialog(parent), orderNo_(orderNo.trimmed()), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("frm訂單印工"));
    setWindowTitle(QStringLiteral("印工資料"));
    if (!hooks_.showPrintPanel) hooks_.showPrintPanel = [](const QString&, const QString&) { return false; };
    build();
    ui::installFormKeys(this);
    ui::InitFormControls(this);
    label(QStringLiteral("lbl加工"))->hide();

    // The job as stored; the order window saved (or dropped) its typing first.
    try {
        order_ = ReadPricingOrder(orderNo_);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("錯誤"), this);
    }
    label(QStringLiteral("lbl訂單單號"))->setText(orderNo_);
    label(QStringLiteral("lbl客戶名稱"))->setText(order_.客戶代號 + QChar(0x3000) + order_.客戶簡稱);
    label(QStringLiteral("lbl印件名稱"))->setText(order_.印件名稱1);
    label(QStringLiteral("lbl印刷尺寸"))->setText(order_.開數1);
    label(QStringLiteral("lbl版別說明"))->setText(order_.版別說明);
    label(QStringLiteral("lbl來紙尺寸"))->setText(order_.來紙尺寸);
    label(QStringLiteral("lbl用紙種類1"))->setText(order_.用紙種類1);
    label(QStringLiteral("lbl用紙種類2"))->setText(order_.用紙種類2);
    // Picture1(1) is the bottom band with the open amount. LoadOrderPricing tests the same setting
    // and then skips the query too, so both places must change together.
    if (app::state().SystemSettings.Setting18 == u"1")
        findChild<QWidget*>(QStringLiteral("Picture1(1)"))->hide();
}

// Gives nullptr for an unknown name, and callers use the result unchecked. Renaming a box in
// build() therefore means changing every text that asks for it.
QLineEdit* PricingWindow::box(const QString& name) const {
    return findChild<QLineEdit*>(name);
}
QLabel* PricingWindow::label(const QString& name) const {
    return findChild<QLabel*>(name);
}

// Creates the widgets and their connections but puts no order data in them. Signals are connected
// while the boxes are still empty, so later fills by code set off the same calculations as typing
// does.
void PricingWindow::build() {
    auto* outer = new QVBoxLayout(this);
    auto* bar1 = new QToolBar(QStringLiteral("Toolbar1"), this);
    bar1->setObjectName(QStringLiteral("Toolbar1"));
    bar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    outer->addWidget(bar1);
    struct Key {
        const char *caption, *key, *tip;
    };
    // The key text becomes part of the connection and is what runKey compares. Two toolbars may
    // carry the same key, as with 另收2 and 不批價, and then do the same thing.
    const auto addKeys = [this](QToolBar* bar, std::initializer_list<Key> keys) {
        for (const Key& k : keys) {
            QAction* a = ui::addToolbarKey(bar, QString::fromUtf8(k.key), QString::fromUtf8(k.caption),
                                           QString::fromUtf8(k.tip));
            const QString key = QString::fromUtf8(k.key);
            connect(a, &QAction::triggered, this, [this, bar, key] {
                // The bar stays disabled while the key's work runs, which may be a modal window,
                // so a second click cannot start it again. The window may be deleted during that
                // work and the bar goes with it, hence the guarded pointer before enabling.
                bar->setEnabled(false);
                QPointer<PricingWindow> self(this);
                runKey(key);
                if (self) bar->setEnabled(true);
            });
        }
    };
    addKeys(bar1, {{"   離開   ", "exit", "離開(ESC)"},
                   {"儲存", "save", "儲存(F8)"},
                   {"列印", "print", "列印(F4)"},
                   {"送貨單", "送貨單", "送貨單"}});

    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pic基本資料"));
    outer->addWidget(page);
    auto* grid = new QGridLayout(page);
    const auto caption = [&](const QString& text, int r, int c) {
        grid->addWidget(new QLabel(text, page), r, c);
    };
    const auto tag = [&](const QString& name, int r, int c, int span = 1) {
        auto* l = new QLabel(page);
        l->setObjectName(name);
        grid->addWidget(l, r, c, 1, span);
        return l;
    };
    caption(QStringLiteral("訂單單號:"), 0, 0);
    tag(QStringLiteral("lbl訂單單號"), 0, 1);

    // The info box: customer band, job band, open-amount band.
    auto* info = new QFrame(page);
    info->setObjectName(QStringLiteral("pic產品視窗"));
    info->setFrameShape(QFrame::Box);
    auto* infoLayout = new QVBoxLayout(info);
    const auto band = [&](int index) {
        auto* b = new QFrame(info);
        b->setObjectName(ui::arrayName(QStringLiteral("Picture1"), index));
        b->setFrameShape(QFrame::StyledPanel);
        return b;
    };
    // The index is part of the object name and not the position: 2 is on top, 0 in the middle and
    // 1 at the bottom.
    QFrame* top = band(2);
    QFrame* middle = band(0);
    QFrame* bottom = band(1);
    for (QFrame* b : {top, middle, bottom})
        infoLayout->addWidget(b);
    const auto infoRow = [&](QFrame* b, QGridLayout* g, int r, const QString& text, const QString& name) {
        g->addWidget(new QLabel(text, b), r, 0);
        auto* l = new QLabel(b);
        l->setObjectName(name);
        g->addWidget(l, r, 1, 1, 3);
        return l;
    };
    auto* topGrid = new QGridLayout(top);
    infoRow(top, topGrid, 0, QStringLiteral("客戶名稱："), QStringLiteral("lbl客戶名稱"));
    infoRow(top, topGrid, 1, QStringLiteral("聯  絡  人："), QStringLiteral("lbl聯絡人"));
    infoRow(top, topGrid, 2, QStringLiteral("聯絡電話："), QStringLiteral("lbl聯絡電話"));
    auto* midGrid = new QGridLayout(middle);
    infoRow(middle, midGrid, 0, QStringLiteral("印件名稱："), QStringLiteral("lbl印件名稱"));
    infoRow(middle, midGrid, 1, QStringLiteral("印刷尺寸："), QStringLiteral("lbl印刷尺寸"));
    infoRow(middle, midGrid, 2, QStringLiteral("版別說明："), QStringLiteral("lbl版別說明"));
    infoRow(middle, midGrid, 3, QStringLiteral("來紙尺寸："), QStringLiteral("lbl來紙尺寸"));
    midGrid->addWidget(new QLabel(QStringLiteral("來紙種類："), middle), 4, 0);
    for (auto [name, col] : {std::pair{"lbl用紙種類1", 1}, std::pair{"lbl用紙種類2", 3}}) {
        auto* l = new QLabel(middle);
        l->setObjectName(QString::fromUtf8(name));
        midGrid->addWidget(l, 4, col);
    }
    midGrid->addWidget(new QLabel(QStringLiteral("P"), middle), 4, 2);
    auto* bottomGrid = new QGridLayout(bottom);
    infoRow(bottom, bottomGrid, 0, QStringLiteral("未收金額："), QStringLiteral("lbl未收金額"));
    // The box spans nine rows of the first two columns, beside the pricing fields, which take
    // columns 2 to 4.
    grid->addWidget(info, 1, 0, 9, 2);

    // The pricing fields.
    int row = 1;
    // Adds one captioned box at the current row and then moves row on. Whatever belongs beside the
    // box just made therefore goes to row - 1. A negative mode installs no key filter, as for the
    // invoice number.
    const auto edit = [&](const QString& name, const QString& text, int maxLength, int mode, bool right) {
        caption(text, row, 2);
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        ui::setBoxLength(e, maxLength);
        if (right) e->setAlignment(Qt::AlignRight);
        if (mode >= 0) ui::filterKeys(e, mode);
        grid->addWidget(e, row++, 3);
        return e;
    };
    QLineEdit* front = edit(QStringLiteral("txt正色"), QStringLiteral("正　　色:"), 10, 4, true);
    QLineEdit* back = edit(QStringLiteral("txt反色"), QStringLiteral("反　　色:"), 10, 4, true);
    QLineEdit* forms = edit(QStringLiteral("txt台數"), QStringLiteral("台　　數:"), 10, 4, true);
    {
        auto* unrounded = new QWidget(page);
        auto* h = new QHBoxLayout(unrounded);
        h->setContentsMargins(0, 0, 0, 0);
        for (auto [name, text] : {std::pair{"Label11(0)", "( 印刷台數="}, std::pair{"lbl原台數", ""},
                                  std::pair{"Label11(1)", ")"}}) {
            auto* l = new QLabel(QString::fromUtf8(text), unrounded);
            l->setObjectName(QString::fromUtf8(name));
            l->setStyleSheet(QStringLiteral("color: red"));
            h->addWidget(l);
        }
        // Never shown: this label stores the "1" or "0" that says whether the unrounded 台數 is
        // displayed, and the save reads it back from here as 顯示原台數.
        auto* shown = new QLabel(unrounded);
        shown->setObjectName(QStringLiteral("lbl顯示原台數"));
        shown->hide();
        h->addStretch();
        grid->addWidget(unrounded, row - 1, 4);
    }
    QLineEdit* quantity = edit(QStringLiteral("txt計價數量1"), QStringLiteral("計價數量:"), 10, 4, true);
    unit_ = new QComboBox(page);
    unit_->setObjectName(QStringLiteral("cbo計價數量2"));
    unit_->setEditable(true);
    unit_->setInsertPolicy(QComboBox::NoInsert);
    ui::setExempt(unit_);
    grid->addWidget(unit_, row - 1, 4);
    QLineEdit* price = edit(QStringLiteral("txt單價"), QStringLiteral("單　　價:"), 10, 4, true);
    auto* priceButton = new QPushButton(QStringLiteral("單價視窗"), page);
    priceButton->setObjectName(QStringLiteral("scmd單價"));
    grid->addWidget(priceButton, row - 1, 4, Qt::AlignLeft);
    connect(priceButton, &QPushButton::clicked, this, [this, price] {
        // The price lines of this customer (or the standard list); a chosen price of 0 changes nothing.
        auto& lookup = app::state().Lookup;
        // The lookup window takes its input from the shared state and leaves the chosen row there,
        // so the customer has to be set before the call and FoundRow read after it.
        lookup.DetailLookupKey = order_.客戶代號;
        lookup.LookupSearchText = QString();
        lookups::showLookup(lookups::單價輔助視窗(), this);
        const double chosen = core::LeadingNumber(lookup.FoundRow[3].toString());
        if (chosen == 0) return;
        // Setting the text fires textChanged, so the subtotal follows the chosen price without a
        // further call.
        price->setText(pricingWindowNumber(chosen));
        price->setFocus();
    });
    edit(QStringLiteral("txt印工小計"), QStringLiteral("印工小計:"), 10, 1, true);
    QLineEdit* month = edit(QStringLiteral("txt請款年月"), QStringLiteral("請款年月:"), 5, 1, false);
    QLineEdit* invoice = edit(QStringLiteral("txt發票號碼"), QStringLiteral("發票號碼:"), 20, -1, false);
    ui::upperKeys(invoice);
    connect(month, &QLineEdit::editingFinished, this, [month] { ui::PadControlDate(month, 5); });

    auto* discount = tag(QStringLiteral("lbl現金折扣率"), row, 2, 2);
    Q_UNUSED(discount);
    auto* contract = tag(QStringLiteral("lbl加工"), row++, 4);
    contract->setText(QStringLiteral("本筆有加工資料！"));
    contract->setStyleSheet(QStringLiteral("color: red"));

    // The subtotal box is left out on purpose of the calculation: a subtotal typed by hand stands
    // until one of these five boxes or the unit changes, and is then overwritten.
    for (QLineEdit* e : {front, back, forms, quantity, price})
        connect(e, &QLineEdit::textChanged, this, [this] { PriceAmount(); });
    // The text signal covers typing and a new choice, while activated also fires when the current
    // unit is picked again, which converts the quantity afresh. Picking a different unit may run
    // unitChosen twice, with the same inputs both times.
    connect(unit_, &QComboBox::currentTextChanged, this, [this] { unitChosen(); });
    connect(unit_, QOverload<int>::of(&QComboBox::activated), this, [this] { unitChosen(); });
    // Enter in the quantity looks its price up (the quantity itself is not converted).
    connect(quantity, &QLineEdit::returnPressed, this, [this, quantity] {
        PriceByQuantityBand(PriceKindOfUnit(unit_->currentText()), core::LeadingNumber(quantity->text()));
    });

    // Toolbars 2 to 4 in one row, each with its red marker line below a button.
    auto* buttons = new QWidget(page);
    auto* rowLayout = new QGridLayout(buttons);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    // A marker's column is given by hand and must match the order in which the toolbars are added,
    // since toolbar() counts col up by itself.
    const auto marker = [&](const QString& name, int col) {
        auto* l = new QFrame(buttons);
        l->setObjectName(name);
        l->setFixedHeight(3);
        l->setStyleSheet(QStringLiteral("background: red"));
        l->hide();
        rowLayout->addWidget(l, 1, col);
    };
    int col = 0;
    const auto toolbar = [&](const QString& name, std::initializer_list<Key> keys) {
        auto* bar = new QToolBar(name, buttons);
        bar->setObjectName(name);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        addKeys(bar, keys);
        rowLayout->addWidget(bar, 0, col++);
        return bar;
    };
    toolbar(QStringLiteral("Toolbar2"), {{"  單價  ", "單價資料", "單價資料"},
                                         {"算盤", "算盤", "小算盤"},
                                         {"另收", "另收1", "另收"},
                                         {"輪轉台", "另收2", "輪轉台"},
                                         {"不批價", "不批價", "不批價"}});
    marker(QStringLiteral("lne另收1"), 0);
    toolbar(QStringLiteral("Toolbar3"), {{"滿版.特別色.輪轉台", "另收2", "滿版.特別色.輪轉台"}});
    marker(QStringLiteral("lne另收2"), 1);
    toolbar(QStringLiteral("Toolbar4"), {{" 不批價 ", "不批價", "不批價"}});
    marker(QStringLiteral("lne不批價"), 2);
    grid->addWidget(buttons, row, 0, 1, 5);
    outer->addStretch();
    resize(ui::twips(9600), ui::twips(6600));
}

// Loads at the first show only; showing the window again keeps what is typed. The window is
// disabled while pending events run, so it can paint before the reads without taking input. The
// snapshot comes after the load, otherwise the loaded values would count as unsaved changes.
void PricingWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    setEnabled(false);
    QApplication::processEvents();
    LoadOrderPricing();
    setEnabled(true);
    shownFields_ = ui::fieldsSnapshot(this);
}

// Escape, the exit key and closing the dialog come through here. An empty snapshot means the first
// load has not finished, so nothing is asked. Answering no keeps the window open with its typing.
void PricingWindow::reject() {
    if (!shownFields_.isEmpty() && ui::fieldsSnapshot(this) != shownFields_ &&
        !ui::ask(QStringLiteral("資料尚未儲存, 確定放棄修改嗎?"), QStringLiteral("詢問"), this))
        return;
    QDialog::reject();
}

void PricingWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F8) {
        SaveOrderPricing();
    } else if (e->key() == Qt::Key_F4) {
        hooks_.showPrintPanel(orderNo_, QString());
    } else if (e->key() == Qt::Key_Escape) {
        reject();
    } else {
        QDialog::keyPressEvent(e);
    }
}

void PricingWindow::showUnroundedForms(bool shown) {
    for (const char* n : {"Label11(0)", "lbl原台數", "Label11(1)"})
        label(QString::fromUtf8(n))->setVisible(shown);
}

// Does nothing for a name without a marker, which matters because runKey puts the name together
// from the key.
void PricingWindow::setMarker(const QString& name, bool shown) {
    if (auto* f = findChild<QFrame*>(name)) f->setVisible(shown);
}

// Fills the window by one of two roads: an order with a price or subtotal shows its stored texts,
// any other gets a proposal from the order's own figures. Returns 0, or 9 after a database error
// that has already been reported.
int PricingWindow::LoadOrderPricing() {
    ui::BusyCursor busy;
    auto& st = app::state();
    // Emptying and refilling the unit list changes its text; without this flag unitChosen would
    // run on half-loaded data and overwrite the quantity and the price.
    loading_ = true;
    unit_->clear();
    unit_->addItems({QStringLiteral("千車"), QStringLiteral("令"), QStringLiteral("車")});
    // Adding items to an empty combo box selects the first one, so the selection is taken back;
    // otherwise 千車 would look like the user's choice.
    unit_->setCurrentIndex(-1);
    unit_->setEditText(QString());
    PricingSaved = false;
    // Today is proposed only when the order has no finish date and Setting3 is not "1". With "1"
    // the date stays empty, and a save with an empty work date posts nothing.
    WorkDateText =
        order_.完工日期.isEmpty() && st.SystemSettings.Setting3 != u"1" ? core::TodayRoc() : order_.完工日期;
    st.OrderContext.WorkDateText = WorkDateText;
    st.OrderContext.PricePercent = order_.pricePercent;
    label(QStringLiteral("lbl聯絡人"))->setText(order_.聯絡人);
    label(QStringLiteral("lbl聯絡電話"))->setText(order_.電話1);
    QLabel* discount = label(QStringLiteral("lbl現金折扣率"));
    discount->setText(QStringLiteral("現金折扣率: ") + pricingWindowNumber(order_.pricePercent) +
                      QStringLiteral(" %"));
    discount->setVisible(order_.pricePercent != 100);
    // What the read shows is what the stores gave back: a figure longer than its box shows whole.
    const ui::ShowingStored showing(this);
    try {
        if (st.SystemSettings.Setting18 != u"1") {
            // The open amount of this customer; empty while the receivables are not there.
            const auto open = CustomerOpenAmount(order_.客戶代號);
            // Rounded to whole units with thousands separators: 12345.5 shows as "12,346 元". When
            // there is no amount to read the label is empty rather than 0.
            label(QStringLiteral("lbl未收金額"))
                ->setText(open ? QLocale(QLocale::English).toString(core::RoundHalfAway(*open, 0), 'f', 0) +
                                     QStringLiteral(" 元")
                               : QString());
        }
        const StoredPricing stored = ReadStoredPricing(orderNo_);
        asLoaded_ = stored.asLoaded;
        // True as soon as a 訂單印工 row exists, even with price and subtotal 0. Such an order takes
        // the proposal road below and may still open the extra charges.
        PricingSaved = stored.found;
        // Also taken for a stored row whose price and subtotal are both 0; its stored texts are
        // then not shown, the order's figures are.
        if (!stored.priced) {
            box(QStringLiteral("txt正色"))->setText(order_.色數正);
            box(QStringLiteral("txt反色"))->setText(order_.色數反);
            const double forms = core::LeadingNumber(order_.台數);
            // A 台數 of 2.5 becomes 3 here, and stays 2.5 when Setting2 is "1". The label next to it
            // keeps the order's own text, so the unrounded figure goes along with the save.
            box(QStringLiteral("txt台數"))
                ->setText(pricingWindowNumber(
                    st.SystemSettings.Setting2 == u"1" ? forms : core::RoundHalfAway(forms, 0)));
            label(QStringLiteral("lbl原台數"))->setText(order_.台數);
            // The lengths of the two texts are compared, not their values: "2.5" against "3" is
            // three characters against one, so the unrounded figure is displayed.
            const bool differ = order_.台數.size() != box(QStringLiteral("txt台數"))->text().size();
            label(QStringLiteral("lbl顯示原台數"))
                ->setText(differ ? QStringLiteral("1") : QStringLiteral("0"));
            showUnroundedForms(differ);
            // Reactions are switched on before the remaining fields are set, because the subtotal
            // of the proposal comes out of the textChanged signals and is not set anywhere in this
            // branch.
            loading_ = false;
            const QString unit = UnitOfPriceKind(order_.完工數量1);
            if (!unit.isEmpty()) ui::SetComboText(unit_, unit);
            // Has to follow the unit: setting the unit can run unitChosen, which fills in a
            // quantity converted from the paper figures. The finished quantity of the order must
            // replace that one.
            box(QStringLiteral("txt計價數量1"))->setText(order_.完工數量2);
            box(QStringLiteral("txt請款年月"))->setText(core::BillingMonthOf(order_.結帳日, WorkDateText));
            // Looks the price up last, for the finished quantity and with 完工數量1 as the price-list
            // kind. This replaces a price found for the converted quantity a few lines earlier.
            PriceByQuantityBand(order_.完工數量1, core::LeadingNumber(order_.完工數量2));
        } else {
            const PricingFields& f = stored.fields;
            loading_ = false;
            box(QStringLiteral("txt正色"))->setText(f.正色);
            box(QStringLiteral("txt反色"))->setText(f.反色);
            box(QStringLiteral("txt台數"))->setText(f.台數);
            // The order of these fills matters, as reactions are already on. The unit can rewrite
            // quantity and price, so the stored quantity and price are put in after it.
            ui::SetComboText(unit_, f.計價數量2);
            box(QStringLiteral("txt計價數量1"))->setText(f.計價數量1);
            box(QStringLiteral("txt單價"))->setText(f.單價);
            // Comes after every field that sets off PriceAmount; earlier, the calculation would
            // replace a stored subtotal that was entered by hand.
            box(QStringLiteral("txt印工小計"))->setText(f.印工小計);
            box(QStringLiteral("txt請款年月"))->setText(f.請款年月);
            box(QStringLiteral("txt發票號碼"))->setText(f.發票號碼.value_or(QString()));
            label(QStringLiteral("lbl顯示原台數"))->setText(f.顯示原台數);
            // A row without 原台數 uses its 台數 for both. The texts are then equally long, so when the
            // display flag is empty too it becomes "0" and the red figure is hidden.
            label(QStringLiteral("lbl原台數"))->setText(f.原台數.isEmpty() ? f.台數 : f.原台數);
            if (f.顯示原台數.isEmpty()) {
                const bool differ = box(QStringLiteral("txt台數"))->text().size() !=
                                    label(QStringLiteral("lbl原台數"))->text().size();
                label(QStringLiteral("lbl顯示原台數"))
                    ->setText(differ ? QStringLiteral("1") : QStringLiteral("0"));
                showUnroundedForms(differ);
            } else {
                showUnroundedForms(f.顯示原台數 == u"1");
            }
        }
        // More than a notice: whether this label is visible is later passed on to the
        // extra-charges window.
        if (stored.hasContractLines) label(QStringLiteral("lbl加工"))->show();
        if (stored.hasExtra1) setMarker(QStringLiteral("lne另收1"), true);
        if (stored.hasExtra2) setMarker(QStringLiteral("lne另收2"), true);
        if (order_.印工批價 == u"Y") setMarker(QStringLiteral("lne不批價"), true);
    } catch (const db::Error& e) {
        // Reactions must come back on after a failure too, or typing would no longer work out a
        // subtotal.
        loading_ = false;
        busy.done();
        ui::error(e.text(), QStringLiteral("錯誤"), this);
        return 9;
    }
    loading_ = false;
    return 0;
}

// Converts the order's paper figures into the chosen unit and then looks the price up. With 開數2 4,
// 用紙數量1 5000 and 台數 2, 千車 gives 4 × 5000 ÷ 1000 ÷ 2 = 10 and 令 gives 5000 ÷ 500 ÷ 2 = 5. The 台數 is
// the stored one, so typing in its box does not alter the conversion. A text that is no unit
// leaves the quantity alone and searches with an empty kind.
void PricingWindow::unitChosen() {
    if (loading_) return;
    const QString unit = unit_->currentText();
    const auto q = OrderQuantityInUnit(unit,
                                       {core::LeadingNumber(order_.用紙數量1),
                                        core::LeadingNumber(order_.開數2), core::LeadingNumber(order_.台數)},
                                       app::state().SystemSettings.DecimalFormat);
    // A quantity past its box is refused as it is worked out; the box keeps what it had.
    if (q && ui::RefuseUnfitFigure(box(QStringLiteral("txt計價數量1")), QStringLiteral("計價數量"), *q, this))
        return;
    if (q) box(QStringLiteral("txt計價數量1"))->setText(*q);
    PriceByQuantityBand(PriceKindOfUnit(unit),
                        core::LeadingNumber(box(QStringLiteral("txt計價數量1"))->text()));
}

// The price box is emptied first, so a quantity outside the bands or a failed read leaves no price
// of an earlier quantity behind; a price typed by hand is lost as well. Both emptying and filling
// set off PriceAmount. The store's function of the same name needs its orders:: prefix, because
// this member hides it.
void PricingWindow::PriceByQuantityBand(const QString& kind, double quantity) {
    ui::BusyCursor busy;
    QLineEdit* price = box(QStringLiteral("txt單價"));
    price->setText(QString());
    try {
        const auto p = orders::PriceByQuantityBand(order_.客戶代號, kind, quantity, order_.開數1);
        if (p) price->setText(pricingWindowNumber(*p));
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("依完工數量取得單價錯誤"), ui::Icon::Error, false}, this);
    }
}

// Works from what the boxes hold now, not from the stored order, except for the discount percent.
// The colours go in as text because "0" and empty mean different things. With both colours "0", 台數
// 2, quantity 3000, price 500, unit 車 and 90 percent: 500 × 2 × 3000 ÷ 1000 × 0.9 = 2700.
QString PricingWindow::workedAmount() const {
    return pricingWindowNumber(
        orders::PriceAmount({box(QStringLiteral("txt正色"))->text(), box(QStringLiteral("txt反色"))->text(),
                             core::LeadingNumber(box(QStringLiteral("txt台數"))->text()),
                             core::LeadingNumber(box(QStringLiteral("txt計價數量1"))->text()),
                             core::LeadingNumber(box(QStringLiteral("txt單價"))->text()),
                             unit_->currentText(), order_.pricePercent}));
}

void PricingWindow::PriceAmount() {
    if (loading_) return;
    // A subtotal past the box is not shown cut: the box stays empty and the save refuses it.
    ui::ShowWorkedOut(box(QStringLiteral("txt印工小計")), workedAmount());
}

// Checks the boxes first, then collects their texts for the store, which does the writing. Each
// check that fails returns with the typing intact. Only a completed save changes PricingSaved and
// the snapshot.
void PricingWindow::SaveOrderPricing() {
    // A figure past its box is refused in it first; then a figure box that holds no number, its
    // refusal the only word.
    if (!ui::EndFigureEntries(this)) return;
    // The first box that fails ends the save, so the order of this list decides which one the user
    // hears about.
    for (const auto& [name, caption] : {std::pair{"txt正色", "正色"}, std::pair{"txt反色", "反色"},
                                        std::pair{"txt台數", "台數"}, std::pair{"txt計價數量1", "計價數量"},
                                        std::pair{"txt單價", "單價"}, std::pair{"txt印工小計", "印工小計"}})
        if (!ui::ReadBoxNumber(box(QString::fromUtf8(name)), QString::fromUtf8(caption), this, false)) return;
    // The subtotal the pricing worked out, where it left the box empty: past the box, refused.
    if (QLineEdit* amount = box(QStringLiteral("txt印工小計"));
        amount->text().trimmed().isEmpty() &&
        ui::RefuseUnfitFigure(amount, QStringLiteral("印工小計"), workedAmount(), this))
        return;
    QLineEdit* month = box(QStringLiteral("txt請款年月"));
    // F8 saves without leaving the box, so the padding tied to editingFinished may not have run
    // yet.
    ui::PadControlDate(month, 5);
    const auto& st = app::state();
    PricingFields f;
    f.正色 = box(QStringLiteral("txt正色"))->text();
    f.反色 = box(QStringLiteral("txt反色"))->text();
    f.台數 = box(QStringLiteral("txt台數"))->text();
    f.計價數量1 = box(QStringLiteral("txt計價數量1"))->text();
    f.計價數量2 = unit_->currentText();
    f.單價 = box(QStringLiteral("txt單價"))->text();
    f.印工小計 = box(QStringLiteral("txt印工小計"))->text();
    f.請款年月 = month->text();
    // A text is given even when the box is empty; nullopt would mean keeping the stored invoice
    // number, so a user could not clear it.
    f.發票號碼 = box(QStringLiteral("txt發票號碼"))->text();
    f.原台數 = label(QStringLiteral("lbl原台數"))->text();
    f.顯示原台數 = label(QStringLiteral("lbl顯示原台數"))->text();
    // Filled by position, so the values must follow the member order of PricingSave. The two flags
    // are the price write-back, off when Setting9 is "1", and onlyWhenNotPriced, false here
    // because the window may price an order again. The save refreshes asLoaded_ with what it
    // stored, which lets a second save from the same window compare against its own result.
    const PricingSave save{orderNo_,
                           f,
                           WorkDateText,
                           st.SystemSettings.Setting9 != u"1",
                           LockInputsOf(st.SystemSettings, st.UserRights),
                           false,
                           &asLoaded_};
    ui::BusyCursor busy;
    try {
        // The result can be ignored: false comes only with onlyWhenNotPriced. PricingRefused is a
        // db::Error, so its handler has to stand before the general one to keep its own title.
        orders::SaveOrderPricing(save);
    } catch (const PricingRefused& e) {
        busy.done();
        // The title is the one thing that tells a bad billing month from a lock, and only the
        // month sends the focus back to its box. Changing that title in the store would lose this.
        const bool monthError = e.title() == u"錯誤";
        ui::message({e.message(), e.title(), ui::Icon::Warning, false}, this);
        if (monthError) month->setFocus();
        return;
    } catch (const db::StaleRecord& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("更新錯誤"), ui::Icon::Error, false}, this);
        return;
    } catch (const OrderSettled& e) {
        busy.done();
        ui::message({e.message(), QStringLiteral("警告"), ui::Icon::Warning, false}, this);
        return;
    } catch (const db::Error& e) {
        busy.done();
        ui::message({e.text(), QStringLiteral("儲存錯誤"), ui::Icon::Error, false}, this);
        return;
    }
    busy.done();
    PricingSaved = true;
    // The saved texts become the new starting point, so closing right after a save asks nothing.
    shownFields_ = ui::fieldsSnapshot(this);
    ui::message({QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), ui::Icon::Information, false},
                this);
}

void PricingWindow::openPriceList() {
    // The price-list window opens at this customer when the customer has a list.
    const auto handOver = [this] {
        // Stays empty when the customer has no list or the look-up fails, and is handed over all
        // the same, so no code from an earlier lookup remains in the shared state.
        QString code;
        try {
            if (masters::hasPriceList(order_.客戶代號)) code = order_.客戶代號;
        } catch (const db::Error& e) {
            ui::message({e.text(), QStringLiteral("依客戶代號取得單價資料錯誤"), ui::Icon::Error, false},
                        this);
        }
        app::state().Lookup.PickedCode = code;
        return true;
    };
    const admin::Opened opened =
        admin::openModalWindow(QStringLiteral("frm單價基本資料"), this, {}, handOver);
    if (opened == admin::Opened::NotInVersion)
        ui::message({QStringLiteral("單價畫面已開啟,故無法再按此鈕開啟單價基資料!"),
                     QStringLiteral("顯示資料錯誤"), ui::Icon::Error, false},
                    this);
}

// Compares the key texts given to the toolbars in build(); a text that matches none does nothing.
void PricingWindow::runKey(const QString& key) {
    if (key == u"exit") {
        reject();
    } else if (key == u"save") {
        SaveOrderPricing();
    } else if (key == u"print" || key == u"送貨單") {
        // The plain print key passes an empty text and the delivery note passes its own key, which
        // is how the hook tells them apart.
        if (!hooks_.showPrintPanel(orderNo_, key == u"print" ? QString() : key))
            ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。")
                           .arg(key == u"print" ? QStringLiteral("列印") : key),
                       QStringLiteral("訊息"), this);
    } else if (key == u"單價資料") {
        openPriceList();
    } else if (key == u"算盤") {
        if (hooks_.startCalculator) hooks_.startCalculator();
    } else if (key == u"另收1" || key == u"另收2") {
        // Extra charges need a stored 訂單印工 row: either the load found one or a save in this window
        // has made one.
        if (!PricingSaved) {
            ui::message(
                {QStringLiteral("請先儲存此筆資料!"), QStringLiteral("警告"), ui::Icon::Warning, false},
                this);
            return;
        }
        ExtraChargesWindow w(key == u"另收1" ? ExtraCharges::Receipts : ExtraCharges::Rotary, orderNo_,
                             WorkDateText, label(QStringLiteral("lbl加工"))->isVisible(), this);
        ui::runModal(w);
        // The marker's name is "lne" plus the key, so both must be renamed together. The marker
        // goes out when no lines remain, and closing without a save leaves it as it was.
        if (w.saved()) setMarker(QStringLiteral("lne") + key, w.linesRemain());
    } else if (key == u"不批價") {
        PricingFlagDialog d(orderNo_, PricingFlag::Printing, this);
        ui::runModal(d);
        // No value means the dialog saved nothing, and the marker then keeps its state; a saved
        // false hides it.
        if (d.savedFlag()) setMarker(QStringLiteral("lne不批價"), *d.savedFlag());
    }
}

} // namespace orders
