#include "orders/order_window.h"

#include "core/money.h"
#include "core/rights.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "db/numbering.h"
#include "lookups/lookup_windows.h"
#include "orders/order_load.h"
#include "orders/order_numbers.h"
#include "orders/order_quantities.h"
#include "orders/order_query.h"
#include "orders/order_search_store.h"
#include "orders/pricing_store.h"
#include "ui/common_dialogs.h"
#include "ui/list_grid.h"
#include "ui/panels.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace orders {

namespace {

const QString kAddMode = QStringLiteral("新增"), kEditMode = QStringLiteral("修改"),
              kQueryMode = QStringLiteral("查詢"), kQuery2Mode = QStringLiteral("查詢2"),
              kPrintMode = QStringLiteral("列印");
const QString kReams = QStringLiteral("令　數");
constexpr int kJobTitleBytes = 60; // 印件名稱1: what the work tickets print

const QStringList kOrderBoundKeys{"複製訂單", "加工", "印工", "樣本", "預交",
                                  "紙版",     "版號", "耗時", "紙庫", "墨控"};
const QStringList kUnlockableCombos{
    "cbo台數",     "cbo用紙種類2", "cbo印件名稱2", "cbo色數正", "cbo色數反", "cbo完工數量1", "cbo車別",
    "cbo來紙尺寸", "cbo版別說明",  "cbo版務",      "cbo開數1",  "cbo顏色",   "cbo廠商"};
const QStringList kMarkLines{"lne加工", "lne批價", "lne樣本", "lne預交",
                             "lne紙版", "lne版號", "lne耗時", "lne紙庫"};
// Mark boxes and the labels that show while they hold "V".
const QList<QPair<QString, QString>> kMarkLabels{{"txt審單", "lbl已審單"},
                                                 {"txt請款", "lbl已請款"},
                                                 {"txt紙到", "lbl紙到"},
                                                 {"txt版到", "lbl版到"},
                                                 {"txt看印", "lbl看印"}};
const QColor kChosenBlue(0, 0, 255), kUnchosenGrey(128, 128, 128);

void setOrderTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

bool rightRefused(const QString& rights, int character) {
    return rights.size() < character || rights.at(character - 1) == u'0';
}

// Enter in a box runs `action` before the frame moves the focus on.
class OrderEnterFilter : public QObject {
public:
    OrderEnterFilter(QObject* parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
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

QStringList pickCustomerFromList(const QString& text, QWidget* caller) {
    app::state().Lookup.LookupSearchText = text;
    lookups::showLookup(lookups::客戶輔助視窗(), caller);
    QStringList row;
    if (lookups::foundCode().isEmpty()) return row;
    for (int i = 0; i < 13; ++i)
        row << app::state().Lookup.FoundRow[size_t(i)].toString().trimmed();
    return row;
}

QString quickSearchDialog(QWidget* caller) {
    app::state().CopyDialog.QuickLookupResult.clear();
    ui::showQuickSearch(caller, OrderNumberExists);
    return app::state().CopyDialog.QuickLookupResult.trimmed();
}

} // namespace

OrderWindow::OrderWindow(OrderWindowHooks hooks, QWidget* parent)
    : ui::RecordWindow(QStringLiteral("frm訂單作業系統"), QStringLiteral("印刷作業系統"), parent),
      hooks_(std::move(hooks)) {
    if (!hooks_.openWindow) hooks_.openWindow = [](const QString&, bool) { return false; };
    if (!hooks_.openOrderDialog)
        hooks_.openOrderDialog = [](const QString&, const QString&) {
            return std::optional<OrderDialogResult>();
        };
    if (!hooks_.pickCustomer) hooks_.pickCustomer = pickCustomerFromList;
    if (!hooks_.quickSearch) hooks_.quickSearch = quickSearchDialog;
    setExitAsks(true);
    buildToolbars();
    buildRecordPage();
    buildQueryPage();
    buildPrintPage();
    connectFields();
    resize(ui::twips(12900), ui::twips(8400));

    // Form load: the order-bound buttons off, impressions hidden, 收紙版 off when
    // the receiving window opened this one.
    ui::InitFormControls(this);
    DisableToolbar2();
    impressionsPanel_->hide();
    auto& open = app::state().OpenAtRecord;
    if (open.ViewRecordRequested) {
        button2(QStringLiteral("收紙版"))->setEnabled(false);
        open.ViewRecordRequested = false;
    }
}

QAction* OrderWindow::button2(const QString& key) const {
    for (QAction* a : toolbar2_->actions())
        if (a->objectName() == key) return a;
    return nullptr;
}
QLineEdit* OrderWindow::box(const QString& name) const {
    return field<QLineEdit>(name);
}
QComboBox* OrderWindow::combo(const QString& name) const {
    return field<QComboBox>(name);
}
QLabel* OrderWindow::label(const QString& name) const {
    return field<QLabel>(name);
}
QFrame* OrderWindow::line(const QString& name) const {
    return field<QFrame>(name);
}

void OrderWindow::buildToolbars() {
    button(QStringLiteral("search"))->setText(QStringLiteral("查詢1"));
    button(QStringLiteral("print"))->setText(QStringLiteral("傳票"));
    addButton(
        QStringLiteral("查詢2"), QStringLiteral("查詢2"), QStringLiteral("查詢"),
        [this] { EnterQuery2Mode(); }, QStringLiteral("print"));
    addButton(
        QStringLiteral("print2"), QStringLiteral("標示單"), QStringLiteral("標示單"),
        [this] { ShowPrintPanel(QStringLiteral("標示單")); }, QStringLiteral("reload"));
    addButton(
        QStringLiteral("發簡訊"), QStringLiteral("發簡訊"), QStringLiteral("發簡訊"),
        [this] { sendMessage(); }, QStringLiteral("exit"));
    addMode(kQuery2Mode, QStringLiteral("查詢2"), queryPanel());
    addMode(QStringLiteral("標示單"), QStringLiteral("print2"), printPanel());

    setAction(QStringLiteral("add"), [this] {
        if (confirmLeaveRecord()) AddOrder();
    });
    setAction(QStringLiteral("edit"), [this] {
        if (confirmLeaveRecord()) EditOrder();
    });
    setAction(QStringLiteral("search"), [this] { EnterQueryMode(); });
    setAction(QStringLiteral("print"), [this] { ShowPrintPanel(QStringLiteral("傳票")); });
    setAction(QStringLiteral("save"), [this] { SaveOrder(QString()); });
    setAction(QStringLiteral("del"), [this] { DeleteOrder(ShownCode); });
    // 還原 reloads the order on screen.
    setAction(QStringLiteral("reload"), [this] {
        if (!ShownCode.trimmed().isEmpty() && confirmLeaveRecord()) ShowOrder(ShownCode);
    });
    setAction(QStringLiteral("exit"), [this] {
        if (ui::ask(QStringLiteral("確定離開印刷作業系統嗎？"), ui::appTitle(), this)) exitWindow();
    });

    // The order's hot keys: F3 and F4 do nothing here; F5 to F12 follow their buttons.
    removeHotKey(Qt::Key_F3);
    removeHotKey(Qt::Key_F4);
    setHotKey(Qt::Key_F1, Qt::NoModifier, false, {}, [this] {
        if (confirmLeaveRecord()) AddOrder();
    });
    setHotKey(Qt::Key_F2, Qt::NoModifier, false, {}, [this] { EnterQueryMode(); });
    setHotKey(Qt::Key_F5, Qt::NoModifier, false, QStringLiteral("save"), [this] { quickSearch(); });
    const auto byButton = [this](const char* key) {
        return [this, key] {
            QAction* a = button2(QString::fromUtf8(key));
            if (a && a->isEnabled()) runToolbar2(a->objectName());
        };
    };
    setHotKey(Qt::Key_F6, Qt::NoModifier, false, {}, byButton("印工"));
    setHotKey(Qt::Key_F7, Qt::NoModifier, false, {}, byButton("複製訂單"));
    setHotKey(Qt::Key_F9, Qt::NoModifier, false, {}, byButton("樣本"));
    setHotKey(Qt::Key_F11, Qt::NoModifier, false, {}, byButton("耗時"));
    setHotKey(Qt::Key_F12, Qt::NoModifier, false, {}, byButton("紙庫"));
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ui::ask(QStringLiteral("確定離開印刷作業系統嗎？"), ui::appTitle(), this)) exitWindow();
    });

    addToolBarBreak();
    toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct B {
        const char *caption, *key, *tip;
    };
    const B defs[] = {{"複製F7", "複製訂單", "複製訂單(F7)"}, {"加工", "加工", "加工資料"},
                      {"批價F6", "印工", "批價資料(F6)"},     {"版號F9", "樣本", "版號資料(F9)"},
                      {"預交", "預交", "預交資料"},           {"審單", "紙版", "審單、紙版"},
                      {"版號", "版號", "版號資料"},           {"下車量", "耗時", "下車量、耗時(F11)"},
                      {"紙庫", "紙庫", "紙品庫存資料(F12)"},  {"客戶", "客戶", "客戶管理系統"},
                      {"排程", "排程", "排程作業系統"},       {"收紙版", "收紙版", "收紙收版作業"},
                      {"速查F5", "速查", "速查(F5)"},         {"墨控", "墨控", "墨控"},
                      {"未完工", "未完工", "未完工明細表"}};
    for (const B& b : defs) {
        QAction* a = ui::addToolbarKey(toolbar2_, QString::fromUtf8(b.key), QString::fromUtf8(b.caption),
                                       QString::fromUtf8(b.tip));
        const QString key = a->objectName();
        connect(a, &QAction::triggered, this, [this, key] {
            toolbar2_->setEnabled(false);
            QPointer<OrderWindow> self(this);
            runToolbar2(key);
            if (self) toolbar2_->setEnabled(true);
        });
    }
}

void OrderWindow::buildRecordPage() {
    QWidget* page = recordPage();
    auto* grid = new QGridLayout(page);
    int row = 0;
    const auto caption = [&](const QString& text, int r, int c) {
        grid->addWidget(new QLabel(text, page), r, c);
    };
    const auto edit = [&](const QString& name, int r, int c, int span = 1) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        grid->addWidget(e, r, c, 1, span);
        return e;
    };
    const auto pick = [&](const QString& name, int r, int c, int span = 1) {
        auto* b = new QComboBox(page);
        b->setObjectName(name);
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        ui::setExempt(b);
        grid->addWidget(b, r, c, 1, span);
        return b;
    };
    const auto tag = [&](const QString& name, const QString& text, int r, int c) {
        auto* l = new QLabel(text, page);
        l->setObjectName(name);
        grid->addWidget(l, r, c);
        return l;
    };
    const auto button = [&](const QString& name, const QString& text, int r, int c) {
        auto* b = new QPushButton(text, page);
        b->setObjectName(name);
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, r, c);
        return b;
    };
    const auto markLine = [&](const QString& name, int r, int c) {
        auto* l = new QFrame(page);
        l->setObjectName(name);
        l->setFrameShape(QFrame::HLine);
        l->setLineWidth(2);
        setOrderTextColor(l, Qt::red);
        grid->addWidget(l, r, c);
        return l;
    };

    caption(QStringLiteral("訂單單號:"), row, 0);
    setKeyField(edit(QStringLiteral("txt訂單單號"), row, 1), QStringLiteral("訂單單號"));
    caption(QStringLiteral("接單日期:"), row, 2);
    edit(QStringLiteral("txt接單日期"), row, 3)->setMaxLength(7);
    pick(QStringLiteral("cbo項目"), row, 4);
    caption(QStringLiteral("完工日期:"), row, 5);
    edit(QStringLiteral("txt完工日期"), row, 6)->setMaxLength(7);
    button(QStringLiteral("cmd完工日期"), QStringLiteral("今日"), row, 7);
    ++row;
    caption(QStringLiteral("客戶名稱:"), row, 0);
    edit(QStringLiteral("txt客戶代號"), row, 1);
    tag(QStringLiteral("lbl客戶簡稱"), QString(), row, 2);
    button(QStringLiteral("scmd客戶代號"), QStringLiteral("客戶視窗"), row, 3);
    caption(QStringLiteral("客戶單號:"), row, 4);
    edit(QStringLiteral("txt下單號碼"), row, 5);
    caption(QStringLiteral("請款年月:"), row, 6);
    edit(QStringLiteral("txt請款年月"), row, 7);
    ++row;
    caption(QStringLiteral("印件名稱:"), row, 0);
    // The tickets print the title on two lines of 30 Big5 bytes; the column is unbounded.
    ui::limitBig5Bytes(edit(QStringLiteral("txt印件名稱1"), row, 1, 3), kJobTitleBytes);
    pick(QStringLiteral("cbo印件名稱2"), row, 4, 2);
    caption(QStringLiteral("前單單號:"), row, 6);
    edit(QStringLiteral("txt前單單號"), row, 7);
    button(QStringLiteral("scmd前單單號"), QStringLiteral("..."), row, 8);
    ++row;
    caption(QStringLiteral("來紙張數:"), row, 0);
    edit(QStringLiteral("txt用紙數量1"), row, 1);
    caption(QStringLiteral("張"), row, 2);
    edit(QStringLiteral("txt用紙數量2"), row, 3);
    button(QStringLiteral("scmd來紙數量"), QStringLiteral("來紙資料"), row, 4);
    caption(QStringLiteral("來紙種類:"), row, 5);
    edit(QStringLiteral("txt用紙種類1"), row, 6);
    pick(QStringLiteral("cbo用紙種類2"), row, 7, 2);
    ++row;
    caption(QStringLiteral("來紙尺寸:"), row, 0);
    pick(QStringLiteral("cbo來紙尺寸"), row, 1);
    caption(QStringLiteral("印刷尺寸:"), row, 2);
    pick(QStringLiteral("cbo開數1"), row, 3);
    edit(QStringLiteral("txt開數2"), row, 4);
    caption(QStringLiteral("裁切尺寸:"), row, 5);
    pick(QStringLiteral("cbo裁切尺寸"), row, 6);
    button(QStringLiteral("scmd裁切尺寸"), QStringLiteral("..."), row, 7);
    ++row;
    caption(QStringLiteral("台　　數:"), row, 0);
    pick(QStringLiteral("cbo台數"), row, 1);
    caption(QStringLiteral("色　　數:"), row, 2);
    caption(QStringLiteral("正"), row, 3);
    pick(QStringLiteral("cbo色數正"), row, 4);
    caption(QStringLiteral("反"), row, 5);
    pick(QStringLiteral("cbo色數反"), row, 6);
    pick(QStringLiteral("cbo顏色"), row, 7, 2);
    ++row;
    caption(QStringLiteral("版別說明:"), row, 0);
    pick(QStringLiteral("cbo版別說明"), row, 1);
    caption(QStringLiteral("版　　務:"), row, 2);
    pick(QStringLiteral("cbo版務"), row, 3);
    caption(QStringLiteral("車　　別:"), row, 4);
    pick(QStringLiteral("cbo車別"), row, 5);
    pick(QStringLiteral("cbo廠商"), row, 6, 2);
    ++row;
    caption(QStringLiteral("完工數量:"), row, 0);
    pick(QStringLiteral("cbo完工數量1"), row, 1);
    edit(QStringLiteral("txt完工數量2"), row, 2);
    tag(QStringLiteral("lbl單位"), QString(), row, 3);
    edit(QStringLiteral("txt版號"), row, 4);
    button(QStringLiteral("scmd車數"), QStringLiteral("車數"), row, 5);
    ++row;
    caption(QStringLiteral("紙品類別:"), row, 0);
    edit(QStringLiteral("txt紙品類別"), row, 1);
    caption(QStringLiteral("紙品尺寸:"), row, 2);
    edit(QStringLiteral("txt紙品尺寸"), row, 3);
    caption(QStringLiteral("出庫代號:"), row, 4);
    edit(QStringLiteral("txt出庫代號"), row, 5);
    ++row;
    for (int i = 1; i <= 5; ++i, ++row) {
        if (i == 1) caption(QStringLiteral("備　　註:"), row, 0);
        edit(QStringLiteral("txt備註%1").arg(i), row, 1, 6);
    }
    // Marks and their labels.
    const QStringList markCaptions{"審單", "請款", "紙到:", "版到:", "看印:"};
    const QStringList labelCaptions{" 已審單 ", " 已請款", "紙到", "版到", "看印"};
    for (int i = 0; i < kMarkLabels.size(); ++i) {
        caption(markCaptions[i], row, 0);
        edit(kMarkLabels[i].first, row, 1)->setMaxLength(1);
        tag(kMarkLabels[i].second, labelCaptions[i], row, 2)->hide();
        ++row;
    }
    tag(QStringLiteral("lbl印工"), QString(), row, 0)->hide();
    tag(QStringLiteral("lbl另收"), QString(), row, 1)->hide();
    tag(QStringLiteral("lbl單價"), QString(), row, 2)->hide();
    ++row;
    // Marker lines, one under each place of the sub-form toolbar.
    for (int i = 0; i < kMarkLines.size(); ++i)
        markLine(kMarkLines[i], row, i)->hide();
    ++row;
    // Amounts held for the order, not typed here.
    for (const char* n : {"txt印工小計", "txt另收小計1", "txt另收小計2", "txt頭手小計", "txt明細總計",
                          "txt明細稅額", "txt明細合計", "txt印工數量", "txt印工台數"})
        edit(QString::fromUtf8(n), row, 0)->hide();

    // The impressions panel over the record panel.
    impressionsPanel_ = new QFrame(page);
    impressionsPanel_->setObjectName(QStringLiteral("pic車數"));
    auto* ip = new QHBoxLayout(impressionsPanel_);
    ip->addWidget(new QLabel(QStringLiteral("實數:"), impressionsPanel_));
    auto* net = new QLabel(impressionsPanel_);
    net->setObjectName(QStringLiteral("lbl實數"));
    ip->addWidget(net);
    ip->addWidget(new QLabel(QStringLiteral("車"), impressionsPanel_));
    ip->addWidget(new QLabel(QStringLiteral("放數:"), impressionsPanel_));
    auto* spare = new QLabel(impressionsPanel_);
    spare->setObjectName(QStringLiteral("lbl放數"));
    ip->addWidget(spare);
    ip->addWidget(new QLabel(QStringLiteral("車"), impressionsPanel_));
    auto* leave = new QPushButton(QStringLiteral("離開"), impressionsPanel_);
    leave->setObjectName(QStringLiteral("scmd離開車數"));
    ip->addWidget(leave);
    grid->addWidget(impressionsPanel_, 7, 6, 1, 3);
    connect(leave, &QPushButton::clicked, impressionsPanel_, &QWidget::hide);
    connect(field<QPushButton>(QStringLiteral("scmd車數")), &QPushButton::clicked, this, [this] {
        ShowImpressionCounts();
        impressionsPanel_->show();
        impressionsPanel_->raise();
    });
    setFirstField(box(QStringLiteral("txt接單日期")));
}

void OrderWindow::buildQueryPage() {
    ui::QueryPanel* panel = queryPanel();
    panel->setConditions({{QStringLiteral("訂單單號"), 10},
                          {QStringLiteral("客戶名稱"), 20},
                          {QStringLiteral("印件名稱"), 50},
                          {QStringLiteral("開　　數"), 0},
                          {QStringLiteral("車　　別"), 0},
                          {QStringLiteral("客戶單號"), 12},
                          {QStringLiteral("版　　號"), 10}});
    for (int i = 0; i < 7; ++i)
        if (auto* o = panel->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt查詢條件"), i)))
            connect(o, &QRadioButton::clicked, this, [this, i] { SetQueryCondition(i); });

    // Dates and the two drop-downs in the condition frame, before its buttons.
    auto* frame = panel->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    auto* extra = new QGridLayout;
    sizeQuery_ = new QComboBox(frame);
    sizeQuery_->setObjectName(QStringLiteral("cbo開數查詢"));
    pressQuery_ = new QComboBox(frame);
    pressQuery_->setObjectName(QStringLiteral("cbo車別查詢"));
    for (QComboBox* c : {sizeQuery_, pressQuery_})
        ui::setExempt(c);
    extra->addWidget(sizeQuery_, 0, 0);
    extra->addWidget(pressQuery_, 0, 1);
    for (int i = 1; i <= 2; ++i) {
        auto* l = new QLabel(frame);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i));
        auto* b = new QLineEdit(frame);
        b->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), i));
        b->setMaxLength(7);
        ui::filterKeys(b, 1);
        connect(b, &QLineEdit::editingFinished, this, [b] { ui::PadControlDate(b, 0); });
        extra->addWidget(l, i, 0);
        extra->addWidget(b, i, 1);
    }
    static_cast<QBoxLayout*>(frame->layout())->insertLayout(3, extra);

    // The six filters beside the panel's buttons.
    auto* filters = new QGroupBox(panel);
    filters->setObjectName(QStringLiteral("SSFrame1"));
    auto* fl = new QHBoxLayout(filters);
    const QList<QPair<QString, QString>> boxes{{"chk未完工", "未完工"}, {"chk已完工", "已完工"},
                                               {"chk審單", "未審單"},   {"chk批價", "未批價"},
                                               {"chk未請款", "未請款"}, {"chk已請款", "已請款"}};
    for (const auto& [name, text] : boxes) {
        auto* c = new QCheckBox(text, filters);
        c->setObjectName(name);
        ui::setExempt(c);
        fl->addWidget(c);
        filters_ << c;
    }
    static_cast<QBoxLayout*>(panel->layout()->itemAt(0)->layout())->insertWidget(3, filters);
    // Ticking one of a pair unticks the other; every tick or untick runs the query.
    const auto pairUp = [this](int a, int b) {
        connect(filters_[a], &QCheckBox::clicked, this, [this, a, b] {
            if (filters_[a]->isChecked() && filters_[b]->isChecked()) filters_[b]->setChecked(false);
            StartQuery();
        });
    };
    pairUp(0, 1);
    pairUp(1, 0);
    pairUp(4, 5);
    pairUp(5, 4);
    for (int i : {2, 3})
        connect(filters_[i], &QCheckBox::clicked, this, [this] { StartQuery(); });

    disconnect(panel, &ui::QueryPanel::queryRequested, this, nullptr);
    disconnect(panel, &ui::QueryPanel::recordRequested, this, nullptr);
    disconnect(panel, &ui::QueryPanel::returnRequested, this, nullptr);
    connect(panel, &ui::QueryPanel::queryRequested, this, [this] { StartQuery(); });
    connect(panel, &ui::QueryPanel::recordRequested, this, [this](const QString& key) {
        if (!key.trimmed().isEmpty() && confirmLeaveRecord()) ShowOrder(key.trimmed());
    });
    connect(panel, &ui::QueryPanel::returnRequested, this, [this] { ReturnToPreviousMode(); });
}

void OrderWindow::buildPrintPage() {
    ui::PrintPanel* panel = printPanel();
    auto* v = static_cast<QBoxLayout*>(panel->layout());
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), panel);
    auto* rl = new QGridLayout(reports);
    const QStringList captions{"全張1",       "半張點陣1", "全張2",       "紙品標示單1", "紙品標示單2",
                               "留版標示單1", "半張點陣2", "留版標示單2", "合併",        "全張3"};
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], reports);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        rl->addWidget(o, i / 5, i % 5);
        reports_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { ChooseReport(i); });
    }
    v->insertWidget(0, reports);
    auto* opts = new QWidget(panel);
    auto* ol = new QGridLayout(opts);
    const QList<QPair<QString, QString>> checks{{"chk大哥大", "印電話,手機"},
                                                {"chk完工數量", "列印完工數量"},
                                                {"chk不印明細", "不印明細"},
                                                {"chk記錄", "台數完工記錄"}};
    int col = 0;
    for (const auto& [name, text] : checks) {
        auto* c = new QCheckBox(text, opts);
        c->setObjectName(name);
        ui::setExempt(c);
        setOrderTextColor(c, kUnchosenGrey);
        ol->addWidget(c, 0, col++);
        connect(c, &QCheckBox::clicked, this,
                [c] { setOrderTextColor(c, c->isChecked() ? kChosenBlue : kUnchosenGrey); });
    }
    auto* nameLabel = new QLabel(QStringLiteral("印件名稱:"), opts);
    nameLabel->setObjectName(QStringLiteral("lbl印件名稱列印"));
    auto* nameBox = new QLineEdit(opts);
    nameBox->setObjectName(QStringLiteral("txt印件名稱列印"));
    ol->addWidget(nameLabel, 1, 0);
    ol->addWidget(nameBox, 1, 1, 1, 3);
    const auto optionPanel = [&](const QString& name, const QString& arrayName, const QStringList& texts,
                                 int c) {
        auto* p = new QGroupBox(opts);
        p->setObjectName(name);
        auto* pl = new QHBoxLayout(p);
        QList<QRadioButton*> group;
        for (int i = 0; i < texts.size(); ++i) {
            auto* o = new QRadioButton(texts[i], p);
            o->setObjectName(ui::arrayName(arrayName, i));
            pl->addWidget(o);
            group << o;
        }
        for (int i = 0; i < group.size(); ++i)
            connect(group[i], &QRadioButton::clicked, this, [group, i] {
                for (int j = 0; j < group.size(); ++j)
                    setOrderTextColor(group[j], j == i ? kChosenBlue : kUnchosenGrey);
            });
        group[0]->click();
        ol->addWidget(p, 2, c, 1, 2);
    };
    optionPanel(QStringLiteral("pic字體"), QStringLiteral("opt字體"),
                {QStringLiteral("大"), QStringLiteral("小")}, 0);
    optionPanel(QStringLiteral("pic印表機"), QStringLiteral("opt選擇印表機"),
                {QStringLiteral("點陣"), QStringLiteral("噴墨")}, 2);
    v->insertWidget(2, opts);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(panel->rangeBox(i));
    for (int i = 0; i < 3; ++i)
        if (auto* o = panel->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), i)))
            connect(o, &QRadioButton::clicked, this, [this] {
                for (QRadioButton* r : reports_)
                    if (r->isChecked()) ChooseReport(int(reports_.indexOf(r)));
            });

    disconnect(panel, &ui::PrintPanel::printRequested, this, nullptr);
    disconnect(panel, &ui::PrintPanel::returnRequested, this, nullptr);
    connect(panel, &ui::PrintPanel::printRequested, this,
            [this](const QString& kind) { PrintWorkTicket(kind == QStringLiteral("預覽列印")); });
    connect(panel, &ui::PrintPanel::returnRequested, this, [this] { ReturnToPreviousMode(); });
}

void OrderWindow::ChooseReport(int k) {
    for (int i = 0; i < reports_.size(); ++i) {
        if (i == k) reports_[i]->setChecked(true);
        setOrderTextColor(reports_[i], i == k ? kChosenBlue : kUnchosenGrey);
    }
    const bool labels = k == 3 || k == 4 || k == 8;
    const bool single = printPanel()->option() == 0;
    field<QWidget>(QStringLiteral("chk記錄"))->setVisible(k == 1);
    field<QWidget>(QStringLiteral("chk不印明細"))->setVisible(k == 0);
    field<QWidget>(QStringLiteral("chk完工數量"))->setVisible(labels);
    field<QWidget>(QStringLiteral("lbl印件名稱列印"))->setVisible(labels && single);
    field<QWidget>(QStringLiteral("txt印件名稱列印"))->setVisible(labels && single);
    field<QWidget>(QStringLiteral("pic印表機"))->setVisible(k == 5);
    field<QWidget>(QStringLiteral("pic字體"))->setVisible(k == 5);
    auto* phones = field<QCheckBox>(QStringLiteral("chk大哥大"));
    phones->setVisible(k != 5 && k != 7);
    phones->setText(labels ? QStringLiteral("列印下游廠電話") : QStringLiteral("印電話,手機"));
    field<QWidget>(QStringLiteral("ssc預覽列印"))->setVisible(k != 8);
}

void OrderWindow::connectFields() {
    ui::upperKeys(box(QStringLiteral("txt訂單單號")));
    ui::upperKeys(box(QStringLiteral("txt客戶代號")));
    for (const char* n : {"txt接單日期", "txt完工日期"}) {
        QLineEdit* b = box(QString::fromUtf8(n));
        ui::filterKeys(b, 1);
        connect(b, &QLineEdit::editingFinished, this, [b] { ui::PadControlDate(b, 0); });
    }
    ui::filterKeys(box(QStringLiteral("txt開數2")), 1);
    for (const char* n : {"txt用紙數量1", "txt用紙數量2", "txt用紙種類1", "txt完工數量2"})
        ui::filterKeys(box(QString::fromUtf8(n)), 4);

    connect(box(QStringLiteral("txt客戶代號")), &QLineEdit::textChanged, this,
            [this] { label(QStringLiteral("lbl客戶簡稱"))->clear(); });
    box(QStringLiteral("txt客戶代號"))->installEventFilter(new OrderEnterFilter(this, [this] {
        customerEnter();
    }));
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

    const auto both = [this] {
        ConvertFinishedQuantity();
        ShowImpressionCounts();
    };
    connect(box(QStringLiteral("txt用紙數量1")), &QLineEdit::textChanged, this, both);
    connect(box(QStringLiteral("txt開數2")), &QLineEdit::textChanged, this, both);
    connect(box(QStringLiteral("txt用紙數量2")), &QLineEdit::textChanged, this,
            [this] { ShowImpressionCounts(); });
    connect(combo(QStringLiteral("cbo台數")), &QComboBox::activated, this, both);
    combo(QStringLiteral("cbo台數"))->installEventFilter(new OrderEnterFilter(this, both));
    connect(combo(QStringLiteral("cbo完工數量1")), &QComboBox::activated, this,
            [this] { ConvertFinishedQuantity(); });
    connect(combo(QStringLiteral("cbo開數1")), &QComboBox::activated, this,
            [this] { LookupPiecesPerSheet(combo(QStringLiteral("cbo開數1"))->currentText().trimmed()); });

    for (const auto& [boxName, labelName] : kMarkLabels) {
        QLineEdit* b = box(boxName);
        QLabel* l = label(labelName);
        connect(b, &QLineEdit::textChanged, this,
                [l](const QString& t) { l->setVisible(t.trimmed() == QStringLiteral("V")); });
    }
    connect(box(QStringLiteral("txt頭手小計")), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (core::LeadingNumber(t) > 0) line(QStringLiteral("lne加工"))->show();
    });
    connect(box(QStringLiteral("txt出庫代號")), &QLineEdit::textChanged, this, [this](const QString& t) {
        line(QStringLiteral("lne紙庫"))->setVisible(!t.trimmed().isEmpty());
    });
}

// --- lists, quantities, lookups ---

void OrderWindow::FillPhraseLists() {
    PhraseLists lists;
    try {
        lists = orders::FillPhraseLists();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
        return;
    }
    const auto fill = [](QComboBox* c, const QStringList& items) {
        c->clear();
        c->addItems(items);
    };
    fill(combo(QStringLiteral("cbo印件名稱2")), lists.印名);
    fill(combo(QStringLiteral("cbo版別說明")), lists.版別);
    fill(combo(QStringLiteral("cbo用紙種類2")), lists.用紙);
    fill(combo(QStringLiteral("cbo開數1")), lists.開數);
    fill(sizeQuery_, lists.開數);
    fill(combo(QStringLiteral("cbo版務")), lists.版務);
    fill(combo(QStringLiteral("cbo顏色")), lists.顏色);
    fill(combo(QStringLiteral("cbo車別")), lists.車別);
    fill(pressQuery_, lists.車別);
    fill(combo(QStringLiteral("cbo來紙尺寸")), lists.來紙尺寸);
    fill(combo(QStringLiteral("cbo廠商")), lists.廠商);
}

namespace {
PaperInputs orderPaperInputs(const OrderWindow* w) {
    const auto text = [w](const char* n) { return w->findChild<QLineEdit*>(QString::fromUtf8(n))->text(); };
    return {text("txt用紙數量1"), text("txt用紙數量2"), text("txt開數2"),
            w->findChild<QComboBox*>(QStringLiteral("cbo台數"))->currentText()};
}
} // namespace

void OrderWindow::ConvertFinishedQuantity() {
    const auto r =
        orders::ConvertFinishedQuantity(combo(QStringLiteral("cbo完工數量1"))->currentText(),
                                        orderPaperInputs(this), app::state().SystemSettings.DecimalFormat);
    if (!r) return;
    box(QStringLiteral("txt完工數量2"))->setText(r->quantity);
    label(QStringLiteral("lbl單位"))->setText(r->unit);
}

void OrderWindow::ShowImpressionCounts() {
    const ImpressionCounts c = orders::ShowImpressionCounts(orderPaperInputs(this));
    label(QStringLiteral("lbl實數"))->setText(c.net);
    label(QStringLiteral("lbl放數"))->setText(c.spare);
}

void OrderWindow::LookupPiecesPerSheet(const QString& size) {
    try {
        ui::BusyCursor busy;
        if (const auto pieces = orders::LookupPiecesPerSheet(size))
            box(QStringLiteral("txt開數2"))->setText(*pieces);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得開數2錯誤"), this);
    }
}

void OrderWindow::LoadDefaultRemarks() {
    try {
        if (const auto remarks = orders::LoadDefaultRemarks())
            for (int i = 0; i < 5; ++i)
                box(QStringLiteral("txt備註%1").arg(i + 1))->setText(remarks->at(size_t(i)));
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得訂單備註預設錯誤"), this);
    }
}

void OrderWindow::takeCustomer(const QStringList& row) {
    auto& st = app::state();
    box(QStringLiteral("txt客戶代號"))->setText(row.value(0).trimmed());
    label(QStringLiteral("lbl客戶簡稱"))->setText(row.value(1).trimmed());
    const double rate = core::LeadingNumber(row.value(5));
    st.Lookup.PickedNumber = rate == 0 ? 0 : rate / 100;
    st.Lookup.PickedText = row.value(8).trimmed();
    st.OrderContext.PricePercent = core::LeadingNumber(row.value(12));
}

void OrderWindow::customerEnter() {
    const QString code = box(QStringLiteral("txt客戶代號"))->text().trimmed();
    QStringList row;
    try {
        row = orders::LookupCustomer(code);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), this);
    }
    if (row.value(0).isEmpty()) row = hooks_.pickCustomer(code, this);
    // Nothing found or chosen empties the customer.
    takeCustomer(row);
}

void OrderWindow::customerButton() {
    const QStringList row = hooks_.pickCustomer(box(QStringLiteral("txt客戶代號"))->text().trimmed(), this);
    if (row.value(0).isEmpty()) return;
    takeCustomer(row);
    box(QStringLiteral("txt印件名稱1"))->setFocus();
}

// --- modes and records ---

void OrderWindow::hideMarks() {
    impressionsPanel_->hide();
    for (const QString& n : kMarkLines)
        line(n)->hide();
    for (const char* n :
         {"lbl已審單", "lbl已請款", "lbl紙到", "lbl版到", "lbl看印", "lbl單價", "lbl印工", "lbl另收"})
        label(QString::fromUtf8(n))->hide();
    label(QStringLiteral("lbl客戶簡稱"))->clear();
    label(QStringLiteral("lbl單位"))->clear();
}

void OrderWindow::AddOrder() {
    auto& st = app::state();
    Mode = kAddMode;
    ResetQueryConditions = true;
    ShownCode.clear();
    ShowMode(kAddMode);
    setRecordButtons(false);
    refilling_ = true;
    ui::InitFormControls(this);
    ui::UnlockInputs(this);
    EnableDetailButtons();
    DisableToolbar2();
    QLineEdit* number = box(QStringLiteral("txt訂單單號"));
    ui::UnlockFieldWhite(number);
    ui::MarkFieldYellow(number);
    CodeUnlocked = false;
    LoadedFinishDate.clear();
    st.Lookup.PickedNumber = 0;
    st.Lookup.PickedText.clear();
    st.OrderContext.PricePercent = 100;
    st.OrderContext.TempTableName.clear();
    st.OrderContext.PaperInValue1 = 0;
    st.OrderContext.PaperInValue2 = 0;
    hideMarks();
    if (NoOrdersYet) UnlockCombos();
    LoadDefaultRemarks();
    st.OrderContext.CurrentOrderNo.clear();
    st.OrderContext.OrderBillingMonth.clear();
    st.Lookup.DetailLookupKey.clear();
    st.OrderContext.ExtraChargeText.clear();
    st.OrderContext.PaperNameFilter.clear();
    st.OrderContext.PaperWeightFilter.clear();
    st.OrderContext.OrderSampleText.clear();
    st.OrderContext.PaperPickQty = 0;
    for (QComboBox* c : recordPage()->findChildren<QComboBox*>())
        c->setEditText(QString());
    combo(QStringLiteral("cbo項目"))->setEditText(QStringLiteral("印工"));
    combo(QStringLiteral("cbo車別"))->setEditText(QStringLiteral("A"));
    combo(QStringLiteral("cbo台數"))->setEditText(QStringLiteral("1"));
    box(QStringLiteral("txt開數2"))->setText(QStringLiteral("1"));
    combo(QStringLiteral("cbo完工數量1"))->setEditText(kReams);
    box(QStringLiteral("txt完工數量2"))->clear(); // stays empty until sheets are typed
    label(QStringLiteral("lbl單位"))->clear();
    refilling_ = false;
    button(QStringLiteral("save"))->setEnabled(true);
    setEnabled(true);
    box(QStringLiteral("txt接單日期"))->setText(core::TodayRoc());
    box(QStringLiteral("txt客戶代號"))->setFocus();
    markRecordClean();
}

void OrderWindow::EditOrder() {
    Mode = kEditMode;
    ResetQueryConditions = true;
    ShowMode(kEditMode);
    setRecordButtons(false);
    ui::InitFormControls(this);
    ui::UnlockInputs(this);
    EnableDetailButtons();
    switch (GetNewestCode()) {
    case 0:
        setRecordButtons(true);
        if (LoadRecord(ShownCode) != 0) {
            ui::LockAllInputs(this);
            ui::error(QStringLiteral("依訂單單號顯示資料發生錯誤!"), QStringLiteral("錯誤"), this);
        }
        break;
    case 1:
        ui::LockAllInputs(this);
        DisableDetailButtons();
        NoOrdersYet = true;
        ui::inform(QStringLiteral("資料庫無任何資料, 請先新增資料!"), QStringLiteral("訊息"), this);
        break;
    default:
        ui::LockAllInputs(this);
        DisableDetailButtons();
    }
}

void OrderWindow::ShowOrder(const QString& orderNumber) {
    EnableDetailButtons();
    ShowRecord(orderNumber);
}

QString OrderWindow::newestCode() {
    return LastOrderNumber();
}
QString OrderWindow::firstCode() {
    return FirstOrderNumber();
}
QString OrderWindow::codeBefore(const QString& code) {
    return OrderNumberBefore(code);
}
QString OrderWindow::codeAfter(const QString& code) {
    return OrderNumberAfter(code);
}

bool OrderWindow::readRecord(const QString& code) {
    auto& st = app::state();
    refilling_ = true;
    hideMarks();
    LoadedFinishDate.clear();
    st.OrderContext.CurrentOrderNo.clear();
    st.Lookup.PickedText.clear();
    st.OrderContext.TempTableName.clear();
    st.Lookup.PickedNumber = 0;
    st.OrderContext.PaperInValue1 = 0;
    st.OrderContext.PaperInValue2 = 0;
    st.OrderContext.PricePercent = 100;
    for (QComboBox* c : recordPage()->findChildren<QComboBox*>())
        c->setEditText(QString());
    const auto& rights = st.UserRights.DetailRightsOrders;
    const LoadViewer viewer{rights.size() >= 8 && rights.at(7) == u'1',
                            st.SystemSettings.Setting5 == QStringLiteral("1")};
    const std::optional<LoadedOrder> loaded = LoadOrderRecord(code, viewer);
    refilling_ = false;
    asLoaded_ = {};
    if (!loaded) return false;
    asLoaded_ = loaded->asLoaded;
    const LoadedOrder& o = *loaded;
    const OrderFields& f = o.fields;
    const auto set = [this](const char* name, const QString& text) {
        const QString n = QString::fromUtf8(name);
        if (QLineEdit* b = box(n))
            b->setText(text);
        else if (QComboBox* c = combo(n))
            c->setEditText(text);
    };
    // In the order of the field table: quantities convert as they are set, then the
    // stored finished quantity and unit replace what was computed.
    set("txt客戶代號", f.客戶代號);
    label(QStringLiteral("lbl客戶簡稱"))->setText(o.客戶簡稱);
    set("txt訂單單號", f.訂單單號);
    set("txt接單日期", f.接單日期);
    set("txt下單號碼", f.下單號碼);
    set("txt印件名稱1", f.印件名稱1);
    set("cbo印件名稱2", f.印件名稱2);
    set("cbo項目", f.項目);
    set("txt用紙數量1", f.用紙數量1);
    set("txt用紙數量2", f.用紙數量2);
    set("txt用紙種類1", f.用紙種類1);
    set("cbo用紙種類2", f.用紙種類2);
    set("cbo開數1", f.開數1);
    set("txt開數2", f.開數2);
    set("cbo色數正", f.色數正);
    set("cbo色數反", f.色數反);
    set("cbo顏色", f.顏色);
    set("cbo台數", f.台數);
    set("cbo來紙尺寸", f.來紙尺寸);
    set("cbo版別說明", f.版別說明);
    set("cbo車別", f.車別);
    set("cbo完工數量1", f.完工數量1);
    set("txt完工數量2", f.完工數量2);
    label(QStringLiteral("lbl單位"))->setText(f.單位);
    set("cbo版務", f.版務);
    set("txt完工日期", f.完工日期);
    for (int i = 0; i < 5; ++i)
        box(QStringLiteral("txt備註%1").arg(i + 1))->setText(f.備註[size_t(i)]);
    set("txt版號", f.版號);
    set("txt紙品尺寸", o.紙品尺寸);
    set("txt紙品類別", o.紙品類別);
    set("txt出庫代號", o.出庫代號);
    set("cbo廠商", f.廠商);
    set("txt審單", o.審單);
    set("txt請款", o.請款);
    set("txt紙到", o.紙到);
    set("txt版到", o.版到);
    set("txt看印", o.看印);
    set("cbo裁切尺寸", f.裁切尺寸);
    set("txt前單單號", f.前單單號);
    set("txt印工小計", o.印工小計);
    set("txt另收小計1", o.另收小計1);
    set("txt另收小計2", o.另收小計2);
    set("txt頭手小計", o.頭手小計);
    set("txt明細合計", o.明細合計);
    set("txt明細稅額", o.明細稅額);
    set("txt明細總計", o.明細總計);
    set("txt請款年月", o.請款年月);
    set("txt印工台數", o.印工台數);
    set("txt印工數量", o.印工數量);
    const auto showLabel = [this](const char* name, const QString& caption) {
        QLabel* l = label(QString::fromUtf8(name));
        l->setText(caption);
        l->setVisible(!caption.isEmpty());
    };
    showLabel("lbl印工", o.印工Label);
    showLabel("lbl另收", o.另收Label);
    showLabel("lbl單價", o.單價Label);
    const std::pair<const char*, bool> marks[] = {{"lne加工", o.marks.加工}, {"lne批價", o.marks.批價},
                                                  {"lne樣本", o.marks.樣本}, {"lne預交", o.marks.預交},
                                                  {"lne紙版", o.marks.紙版}, {"lne耗時", o.marks.耗時}};
    for (const auto& [name, shown] : marks)
        if (shown) line(QString::fromUtf8(name))->show();
    line(QStringLiteral("lne版號"))->hide();

    st.Lookup.PickedText = o.PickedText;
    st.Lookup.PickedNumber = o.PickedNumber;
    st.OrderContext.PricePercent = o.PricePercent;
    st.OrderContext.PaperInValue1 = o.PaperInValue1;
    st.OrderContext.PaperInValue2 = o.PaperInValue2;
    ShownCode = f.訂單單號;
    st.OrderContext.CurrentOrderNo = f.訂單單號;
    st.OrderContext.OrderBillingMonth = f.接單日期;
    st.Lookup.DetailLookupKey = f.客戶代號;
    st.OrderContext.ExtraChargeText = o.客戶簡稱;
    st.OrderContext.PaperNameFilter = f.用紙種類2;
    st.OrderContext.PaperWeightFilter = f.用紙種類1;
    st.OrderContext.PaperPickQty = core::LeadingNumber(f.用紙數量1) + core::LeadingNumber(f.用紙數量2);
    LoadedFinishDate = f.完工日期;
    return true;
}

void OrderWindow::firstActivation() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FillPhraseLists();
    QComboBox* item = combo(QStringLiteral("cbo項目"));
    item->clear();
    item->addItems({QStringLiteral("印工"), QStringLiteral("加工")});
    QStringList counts{QString()};
    for (int i = 1; i <= 15; ++i)
        counts << QString::number(i);
    for (const char* n : {"cbo台數", "cbo色數正", "cbo色數反"}) {
        combo(QString::fromUtf8(n))->clear();
        combo(QString::fromUtf8(n))->addItems(counts);
    }
    QComboBox* unit = combo(QStringLiteral("cbo完工數量1"));
    unit->clear();
    unit->addItems({QStringLiteral("千車計"), kReams, QStringLiteral("車")});
    QString& picked = app::state().Lookup.PickedCode;
    if (!StartOrder.isEmpty()) {
        picked.clear();
        ShowOrder(StartOrder);
    } else if (picked.isEmpty()) {
        AddOrder();
    } else {
        const QString number = picked;
        picked.clear();
        ShowOrder(number);
    }
}

void OrderWindow::UnlockCombos() {
    for (const QString& n : kUnlockableCombos)
        ui::setLocked(combo(n), false);
}

void OrderWindow::DisableToolbar2() {
    for (const QString& k : kOrderBoundKeys)
        button2(k)->setEnabled(false);
}

void OrderWindow::DisableDetailButtons() {
    field<QWidget>(QStringLiteral("scmd客戶代號"))->setEnabled(false);
    field<QWidget>(QStringLiteral("scmd來紙數量"))->setEnabled(false);
    DisableToolbar2();
}

void OrderWindow::EnableDetailButtons() {
    field<QWidget>(QStringLiteral("scmd客戶代號"))->setEnabled(true);
    field<QWidget>(QStringLiteral("scmd來紙數量"))->setEnabled(true);
    for (const QString& k : kOrderBoundKeys)
        button2(k)->setEnabled(true);
}

// --- query screen ---

void OrderWindow::SetQueryCondition(int i) {
    // The frame has put label 0 and the search box; dates and drop-downs are ours.
    ui::QueryPanel* panel = queryPanel();
    const auto q = [panel](const char* name, int index) {
        return panel->findChild<QWidget*>(ui::arrayName(QString::fromUtf8(name), index));
    };
    auto* from = static_cast<QLineEdit*>(q("txt查詢內容", 1));
    auto* to = static_cast<QLineEdit*>(q("txt查詢內容", 2));
    static_cast<QLabel*>(q("lbl查詢名稱", 1))->setText(QStringLiteral("起始日期:"));
    static_cast<QLabel*>(q("lbl查詢名稱", 2))->setText(QStringLiteral("結束日期:"));
    const auto& s = app::state().SystemSettings;
    from->setText(s.Setting11 == QStringLiteral("2")
                      ? QString()
                      : core::TodayMinusMonthsRoc(core::LeadingNumber(s.SettingMonths)).left(5) +
                            QStringLiteral("01"));
    to->setText(core::MonthEndRoc());
    const bool dated = i < 5;
    for (QWidget* w : {q("lbl查詢名稱", 1), q("txt查詢內容", 1), q("lbl查詢名稱", 2), q("txt查詢內容", 2)})
        w->setVisible(dated);
    const QStringList labels{
        "訂單單號:", "客戶簡稱:", "印件名稱:", "開　　數:", "車　　別:", "客戶單號:", "版　　號:"};
    static_cast<QLabel*>(q("lbl查詢名稱", 0))->setText(labels.value(i));
    sizeQuery_->setVisible(i == 3);
    pressQuery_->setVisible(i == 4);
    panel->conditionBox()->setVisible(i != 3 && i != 4);
    if (i == 3) sizeQuery_->setFocus();
    if (i == 4) pressQuery_->setFocus();
}

void OrderWindow::enterQuery(const QString& mode) {
    ui::QueryPanel* panel = queryPanel();
    panel->setButtonsEnabled(true);
    Mode = mode;
    panel->showConditionFrame(false);
    ShowMode(mode);
    setRecordButtons(false);
    const auto conditionBox = [panel](int i) {
        return panel->findChild<QLineEdit*>(ui::arrayName(QStringLiteral("txt查詢內容"), i));
    };
    if (ResetQueryConditions) {
        ResetQueryConditions = false;
        panel->SetQueryCondition(0);
        SetQueryCondition(0);
        for (int i = 0; i < 3; ++i)
            conditionBox(i)->setProperty("Tag", conditionBox(i)->text().trimmed());
    } else {
        for (int i = 0; i < 3; ++i)
            conditionBox(i)->setText(conditionBox(i)->property("Tag").toString().trimmed());
    }
    StartQuery();
    listGrid()->setFocus();
}

void OrderWindow::EnterQueryMode() {
    enterQuery(kQueryMode);
}
void OrderWindow::EnterQuery2Mode() {
    enterQuery(kQuery2Mode);
}

void OrderWindow::StartQuery() {
    ui::QueryPanel* panel = queryPanel();
    const auto conditionBox = [panel](int i) {
        return panel->findChild<QLineEdit*>(ui::arrayName(QStringLiteral("txt查詢內容"), i));
    };
    for (int i = 0; i < 3; ++i)
        conditionBox(i)->setProperty("Tag", conditionBox(i)->text().trimmed());
    const auto& st = app::state();
    OrderQuery q;
    q.condition = panel->condition();
    q.text = q.condition == 3   ? sizeQuery_->currentText().trimmed()
             : q.condition == 4 ? pressQuery_->currentText().trimmed()
                                : conditionBox(0)->text().trimmed();
    q.from = conditionBox(1)->text().trimmed();
    q.to = conditionBox(2)->text().trimmed();
    q.unfinished = filters_[0]->isChecked();
    q.finished = filters_[1]->isChecked();
    q.unaudited = filters_[2]->isChecked();
    q.unpriced = filters_[3]->isChecked();
    q.unbilled = filters_[4]->isChecked();
    q.billed = filters_[5]->isChecked();
    q.secondLayout = button(kQuery2Mode)->isChecked();
    const QString& rights = st.UserRights.DetailRightsOrders;
    q.amountColumn = rights.size() >= 8 && rights.at(7) == u'1';
    q.byNumberOnly = st.SystemSettings.Setting6 == QStringLiteral("2");

    ui::BusyCursor busy;
    OrderQueryResult r;
    try {
        r = RunOrderQuery(q);
    } catch (const db::Error& e) {
        busy.done();
        ui::error(e.text(), QStringLiteral("開始查詢錯誤"), this);
        return;
    }
    ui::ListGrid* grid = listGrid();
    const int remembered = qMax(grid->currentRow(), 0);
    grid->setProperty("Tag", QString::number(remembered + 1));
    const int loaded = grid->setRows(r.rows);
    grid->setColumnWidthsTwips(r.widths);
    for (int c = 0; c < r.alignments.size(); ++c)
        if (r.alignments[c] != ColumnAlign::Left)
            grid->setColumnAlignment(c, r.alignments[c] == ColumnAlign::Centre
                                            ? Qt::AlignCenter
                                            : (Qt::AlignRight | Qt::AlignVCenter));
    statusPanel(2)->setText(QString::number(r.count));
    if (loaded > 0) grid->setCurrentCell(qMin(remembered, loaded - 1), 0);
    panel->viewButton()->setEnabled(r.count > 0);
}

void OrderWindow::ReturnToPreviousMode() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != this) focus = nullptr;
    QString previous = PreviousMode;
    // Entered by F2 before any toolbar action: back to the record panel.
    if (previous.isEmpty()) previous = ShownCode.trimmed().isEmpty() ? kAddMode : kEditMode;
    Mode = previous;
    if (previous == kAddMode || previous == kEditMode) {
        ShowMode(previous);
        if (PreviousControl && PreviousControl->window() == this) PreviousControl->setFocus();
        if (previous == kAddMode)
            button(QStringLiteral("save"))->setEnabled(true);
        else
            setRecordButtons(true);
    } else if (previous == kQueryMode || previous == kQuery2Mode) {
        PreviousMode = kPrintMode;
        PreviousControl = focus;
        ShowMode(previous);
    } else if (previous == kPrintMode) {
        PreviousMode = kQueryMode;
        PreviousControl = focus;
        ShowMode(kPrintMode);
    }
}

void OrderWindow::ShowPrintPanel(const QString& kind) {
    Mode = kPrintMode;
    ShowMode(kPrintMode);
    button(kind == QStringLiteral("標示單") ? QStringLiteral("print2") : QStringLiteral("print"))
        ->setChecked(true);
    setRecordButtons(false);
    printPanel()->prepare(ShownCode, box(QStringLiteral("txt訂單單號"))->maxLength() < 32767
                                         ? box(QStringLiteral("txt訂單單號"))->maxLength()
                                         : 10);
    const QList<int> shown =
        kind == QStringLiteral("標示單") ? QList<int>{3, 4, 5, 7, 8} : QList<int>{0, 1, 2, 6, 9};
    for (int i = 0; i < reports_.size(); ++i)
        reports_[i]->setVisible(shown.contains(i));
    ChooseReport(shown.first());
    field<QLineEdit>(QStringLiteral("txt印件名稱列印"))
        ->setText(box(QStringLiteral("txt印件名稱1"))->text().trimmed());
}

// --- sub-form toolbar ---

void OrderWindow::notInVersion(const QString& caption) {
    ui::inform(QStringLiteral("「%1」功能尚未包含在這個版本中。").arg(caption), QStringLiteral("訊息"), this);
}

bool OrderWindow::refuse(bool refused) {
    if (refused)
        ui::message(
            {QStringLiteral("你的權限無法使用該項功能!"), QStringLiteral("訊息"), ui::Icon::Warning, false},
            this);
    return refused;
}

void OrderWindow::openOrderDialog(const QString& caption, const QString& windowName) {
    // The previous-order dialog edits the shown field, not a stored order.
    const bool previous = windowName == QStringLiteral("frm訂單前單單號");
    const QString key = box(previous ? QStringLiteral("txt前單單號") : QStringLiteral("txt訂單單號"))->text().trimmed();
    const std::optional<OrderDialogResult> r = hooks_.openOrderDialog(windowName, key);
    if (!r) {
        notInVersion(caption);
        return;
    }
    if (!r->reload) {
        if (!r->confirmed) return;
        for (auto it = r->fields.begin(); it != r->fields.end(); ++it) {
            // What the dialog stored is the order's state now; the previous-order
            // dialog only edits the field.
            if (!previous) asLoaded_.setColumn(OrderSaveScope(), it.key().mid(3), it.value());
            if (QLineEdit* b = field<QLineEdit>(it.key()))
                b->setText(it.value());
            else if (QComboBox* c = combo(it.key()))
                c->setEditText(it.value());
        }
        for (auto it = r->marks.begin(); it != r->marks.end(); ++it)
            line(it.key())->setVisible(it.value());
        return;
    }
    // The dialog wrote its rows; the order shows them.
    if (!ShownCode.trimmed().isEmpty() && Mode == kEditMode) ShowOrder(ShownCode);
}

void OrderWindow::finishDateButton() {
    const auto& st = app::state();
    const QString number = ShownCode.trimmed();
    bool price = st.SystemSettings.Setting10 == u"1" && Mode == kEditMode && !number.isEmpty() &&
                 core::MayPriceOrders(st.UserRights.DetailRightsOrders);
    if (price) {
        try {
            price = !ReadStoredOrderMarks(number).priced();
        } catch (const db::Error&) {
            price = false;
        }
        // Pricing shows the order again from the database, so other typing would be lost.
        if (price && hasUnsavedChanges() && !confirmLeaveRecord()) price = false;
    }
    QLineEdit* date = box(QStringLiteral("txt完工日期"));
    date->setText(core::TodayRoc());
    if (!price) return;
    try {
        if (AutoPriceOrder(number, date->text(), {st.SystemSettings.Setting2, CurrentLockInputs()}) ==
            AutoPriced::Priced)
            ShowOrder(number);
    } catch (const PricingRefused& e) {
        ui::message({e.message(), e.title(), ui::Icon::Warning, false}, this);
    } catch (const db::Error& e) {
        ui::message({e.text(), QStringLiteral("批價錯誤"), ui::Icon::Error, false}, this);
    }
}

void OrderWindow::prepareHours() {
    auto& st = app::state();
    st.Misc.UnfinishedFilter = combo(QStringLiteral("cbo車別"))->currentText().trimmed();
    st.OrderContext.OrderHoursTotal = OrderHoursTotal(orderPaperInputs(this));
}

void OrderWindow::runToolbar2(const QString& key) {
    const auto& rights = app::state().UserRights;
    if (key == QStringLiteral("複製訂單")) {
        copyOrder();
    } else if (key == QStringLiteral("印工")) {
        if (refuse(rightRefused(rights.DetailRightsOrders, 8))) return;
        // The pricing window reads the stored order: typing not saved is dropped first.
        if (!confirmLeaveRecord()) return;
        openOrderDialog(QStringLiteral("批價資料"), QStringLiteral("frm訂單印工"));
    } else if (key == QStringLiteral("耗時")) {
        prepareHours();
        openOrderDialog(QStringLiteral("下車量、耗時"), QStringLiteral("frm訂單耗時"));
    } else if (key == QStringLiteral("客戶")) {
        if (refuse(rightRefused(rights.DetailRightsMasterData, 1))) return;
        QStringList row;
        try {
            row = orders::LookupCustomer(box(QStringLiteral("txt客戶代號"))->text().trimmed());
        } catch (const db::Error& e) {
            ui::error(e.text(), QStringLiteral("依客戶代號取得客戶資料錯誤"), this);
        }
        app::state().Lookup.PickedCode = row.value(0).trimmed();
        if (!hooks_.openWindow(QStringLiteral("frm客戶管理系統"), false))
            notInVersion(QStringLiteral("客戶管理系統"));
    } else if (key == QStringLiteral("排程")) {
        if (refuse(rightRefused(rights.DetailRightsProduction, 1))) return;
        if (!hooks_.openWindow(QStringLiteral("frm排程作業系統"), false))
            notInVersion(QStringLiteral("排程作業系統"));
    } else if (key == QStringLiteral("收紙版")) {
        if (refuse(rightRefused(rights.DetailRightsOrders, 6))) return;
        app::state().OpenAtRecord.ViewRecordRequested = true;
        if (!hooks_.openWindow(QStringLiteral("frm收紙收版作業"), false)) {
            app::state().OpenAtRecord.ViewRecordRequested = false;
            notInVersion(QStringLiteral("收紙收版作業"));
        }
    } else if (key == QStringLiteral("速查")) {
        quickSearch();
    } else if (key == QStringLiteral("未完工")) {
        // Character 2 of the order rights, for every user.
        if (refuse(rightRefused(rights.DetailRightsOrders, 2))) return;
        if (!hooks_.openWindow(QStringLiteral("frm未完工明細表"), false))
            notInVersion(QStringLiteral("未完工明細表"));
    } else {
        const QMap<QString, QPair<QString, QString>> dialogs{
            {"加工", {"加工資料", "frm訂單頭手"}}, {"樣本", {"版號資料", "frm訂單樣本"}},
            {"預交", {"預交資料", "frm訂單預交"}}, {"紙版", {"審單、紙版", "frm訂單紙版"}},
            {"版號", {"版號資料", "frm訂單版號"}}, {"紙庫", {"紙品庫存資料", "frm訂單紙庫"}},
            {"墨控", {"墨控", "frm訂單墨控"}}};
        if (dialogs.contains(key)) openOrderDialog(dialogs[key].first, dialogs[key].second);
    }
}

void OrderWindow::quickSearch() {
    const QString number = hooks_.quickSearch(this);
    if (!number.isEmpty() && confirmLeaveRecord()) ShowOrder(number);
}

void OrderWindow::copyOrder() {
    auto& copy = app::state().CopyDialog;
    copy.CopySourceKind = QStringLiteral("訂單");
    copy.CopyConfirmed = false;
    try {
        copy.CopySourceKey = NewOrderNumber();
    } catch (const db::Error& e) {
        // The dialog still opens: the copy's number is then typed.
        copy.CopySourceKey.clear();
        ui::warn(e.text(), QStringLiteral("取得訂單單號流水號錯誤"), this);
    }
    copyProposal_ = copy.CopySourceKey;
    ui::showCopyDialog(this);
    if (copy.CopyConfirmed) SaveOrder(QStringLiteral("複製訂單"));
}

void OrderWindow::incomingPaper() {
    auto& ctx = app::state().OrderContext;
    QString key = box(QStringLiteral("txt訂單單號"))->text().trimmed();
    if (key.isEmpty()) {
        if (ctx.TempTableName.isEmpty()) {
            try {
                ctx.TempTableName = NewTemporaryOrderKey();
            } catch (const db::Error& e) {
                ui::error(e.text(), QStringLiteral("錯誤"), this);
                return;
            }
        }
        key = ctx.TempTableName;
    }
    ctx.CurrentOrderNo = key;
    const std::optional<OrderDialogResult> r = hooks_.openOrderDialog(QStringLiteral("frm訂單來紙"), key);
    if (!r) {
        notInVersion(QStringLiteral("來紙資料"));
    } else if (r->confirmed) {
        ctx.PaperInValue1 = r->value1;
        ctx.PaperInValue2 = r->value2;
        box(QStringLiteral("txt用紙數量1"))->setText(core::AmountText(r->value1));
        box(QStringLiteral("txt用紙數量2"))->setText(core::AmountText(r->value2));
    }
    box(QStringLiteral("txt用紙數量2"))->setFocus();
}

void OrderWindow::sendMessage() {
    const auto& rights = app::state().UserRights;
    if (rights.AdminUserName.isEmpty() && rights.DetailRightsMasterData.mid(5, 1) != QStringLiteral("1")) {
        ui::message(
            {QStringLiteral("您的權限無法使用此功能！"), QStringLiteral("警告"), ui::Icon::Warning, false},
            this);
        return;
    }
    app::state().OrderContext.MessageFields = {QStringLiteral("訂單"),
                                               box(QStringLiteral("txt客戶代號"))->text().trimmed(),
                                               box(QStringLiteral("txt印件名稱1"))->text().trimmed()};
    if (!hooks_.openWindow(QStringLiteral("frm手機簡訊作業1"), true)) notInVersion(QStringLiteral("發簡訊"));
}

// SaveOrder and DeleteOrder: order_window_save.cpp.

// --- closing ---

void OrderWindow::exitWindow() {
    closeConfirmed_ = true;
    close();
    closeConfirmed_ = false;
}

void OrderWindow::closeEvent(QCloseEvent* e) {
    if (!closeConfirmed_ && e->spontaneous() &&
        !ui::ask(QStringLiteral("確定離開訂單作業系統？"), ui::appTitle(), this)) {
        e->ignore();
        return;
    }
    ui::RecordWindow::closeEvent(e);
    if (e->isAccepted()) app::state().OpenAtRecord.ViewRecordRequested = false;
}

QWidget* createOrderWindow(OrderWindowHooks hooks) {
    return new OrderWindow(std::move(hooks));
}

} // namespace orders
