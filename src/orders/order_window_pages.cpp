/*
 * Creates the widgets of the record, query and print pages and gives them the object names by
 * which the rest of the window finds them, so a renamed widget breaks its users at run time and
 * not at compile time. The record page is laid out from nothing, while the query and print pages
 * add to panels the frame already owns and put this window's handlers in place of earlier ones.
 * Several lists are tied by position: the condition, filter and report numbers are indexes into
 * what is built here. ChooseReport then shows the print options that suit the chosen report.
 */
#include "orders/order_window.h"

// The order window's pages as built: the record page's fields, the query
// screen's conditions and filters, the print page's reports and options.

#include "orders/order_window_parts.h"
#include "ui/choice_box.h"
#include "ui/fields.h"
#include "ui/panels.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orders {

using namespace order_window_parts;

namespace {

// Counted in Big5 bytes, where a Chinese character takes two: 30 such characters fill the title,
// or 60 Latin letters.
constexpr int kJobTitleBytes = 60; // 印件名稱1: what the work tickets print
const QColor kChosenBlue(0, 0, 255), kUnchosenGrey(128, 128, 128);

// Both roles are set because frames and labels draw with WindowText while button text may use
// ButtonText, depending on the style. Starting from the widget's own palette keeps its other
// colours.
void setOrderTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

} // namespace

// Lays the fields out row by row; `row` moves on after each line and the small helpers take the
// position as arguments. It must run before connectFields, which looks these widgets up by name
// and uses them at once.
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
    // `b`: a list box that works something out on a choice from its list (ui/choice_box.h).
    const auto pick = [&](const QString& name, int r, int c, int span = 1, QComboBox* b = nullptr) {
        // The caller may hand in a ui::ChoiceBox; otherwise a plain combo is made. Either way the
        // name, the editing and the place in the grid are set here.
        if (!b) b = new QComboBox(page);
        b->setObjectName(name);
        b->setEditable(true);
        // Typed text stays in the field only: pressing Enter must not add it to the phrase list.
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
        // A button that takes no focus leaves it in the box being typed in, so a click does not
        // count as leaving that box and does not set off its editingFinished work.
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, r, c);
        return b;
    };
    const auto markLine = [&](const QString& name, int r, int c) {
        auto* l = new QFrame(page);
        l->setObjectName(name);
        l->setFrameShape(QFrame::HLine);
        l->setLineWidth(2);
        // A plain HLine is drawn in the WindowText colour, which is what makes the line red.
        setOrderTextColor(l, Qt::red);
        grid->addWidget(l, r, c);
        return l;
    };

    caption(QStringLiteral("訂單單號:"), row, 0);
    setKeyField(edit(QStringLiteral("txt訂單單號"), row, 1), QStringLiteral("訂單單號"));
    setRecordOrder(OrderRecordOrder());
    caption(QStringLiteral("接單日期:"), row, 2);
    ui::setBoxLength(edit(QStringLiteral("txt接單日期"), row, 3), 7);
    pick(QStringLiteral("cbo項目"), row, 4);
    caption(QStringLiteral("完工日期:"), row, 5);
    ui::setBoxLength(edit(QStringLiteral("txt完工日期"), row, 6), 7);
    button(QStringLiteral("cmd完工日期"), QStringLiteral("今日"), row, 7);
    ++row;
    caption(QStringLiteral("客戶名稱:"), row, 0);
    // The length limit and the lookup of this box come later, from the code field that
    // connectFields puts on it.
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
    // This has to be a ui::ChoiceBox, because connectFields looks it up as that type and uses its
    // chosen signal; a plain combo would not be found. The same holds for cbo完工數量1.
    pick(QStringLiteral("cbo台數"), row, 1, 1, new ui::ChoiceBox(page));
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
    pick(QStringLiteral("cbo完工數量1"), row, 1, 1, new ui::ChoiceBox(page));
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
    // The row advances together with the number, so the next block starts below the fifth remark.
    // The names run from txt備註1 to txt備註5, as LoadDefaultRemarks expects.
    for (int i = 1; i <= 5; ++i, ++row) {
        if (i == 1) caption(QStringLiteral("備　　註:"), row, 0);
        edit(QStringLiteral("txt備註%1").arg(i), row, 1, 6);
    }
    // Marks and their labels.
    const QStringList markCaptions{"審單", "請款", "紙到:", "版到:", "看印:"};
    // Both caption lists are read with the index of kMarkLabels, so they must keep its order and
    // have at least as many entries.
    const QStringList labelCaptions{" 已審單 ", " 已請款", "紙到", "版到", "看印"};
    for (int i = 0; i < kMarkLabels.size(); ++i) {
        caption(markCaptions[i], row, 0);
        // One character is enough, since connectFields tests the box for a single "V".
        ui::setBoxLength(edit(kMarkLabels[i].first, row, 1), 1);
        // The label starts hidden and appears once its box holds the mark.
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
    // The amount boxes below share one grid cell, which does no harm while they are hidden. Their
    // signals still work: a positive number put into txt頭手小計 shows the line lne加工.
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
    // Row 7 is the finished quantity line, whose widgets end with scmd車數 in column 5. The panel
    // takes the free columns 6 to 8, so it opens right beside its button.
    grid->addWidget(impressionsPanel_, 7, 6, 1, 3);
    connect(leave, &QPushButton::clicked, impressionsPanel_, &QWidget::hide);
    connect(field<QPushButton>(QStringLiteral("scmd車數")), &QPushButton::clicked, this, [this] {
        // The counts are worked out before the panel appears, and raise() puts it above
        // neighbouring widgets that might overlap it.
        ShowImpressionCounts();
        impressionsPanel_->show();
        impressionsPanel_->raise();
    });
    setFirstField(box(QStringLiteral("txt接單日期")));
}

// Adds the order's own conditions, date boxes, drop-downs and filters to the frame's query panel.
// FillPhraseLists fills the two drop-downs later, so they have to be created here first.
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
    // The index serves both as the number in the object names and as the grid row, row 0 being
    // taken by the drop-downs.
    for (int i = 1; i <= 2; ++i) {
        auto* l = new QLabel(frame);
        l->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i));
        auto* b = new QLineEdit(frame);
        b->setObjectName(ui::arrayName(QStringLiteral("txt查詢內容"), i));
        ui::setBoxLength(b, 7);
        ui::filterKeys(b, 1);
        connect(b, &QLineEdit::editingFinished, this, [b] { ui::PadControlDate(b, 0); });
        extra->addWidget(l, i, 0);
        extra->addWidget(b, i, 1);
    }
    // The cast is unchecked, so the frame's layout must be a box layout, and position 3 counts the
    // items already in it. A change in the panel's own arrangement has to be carried over to here.
    static_cast<QBoxLayout*>(frame->layout())->insertLayout(3, extra);

    // The six filters beside the panel's buttons.
    auto* filters = new QGroupBox(panel);
    filters->setObjectName(QStringLiteral("SSFrame1"));
    auto* fl = new QHBoxLayout(filters);
    // The order fixes the indexes in filters_: 0 and 1 are one pair, 4 and 5 the other, while 2
    // and 3 stand alone. The pairUp calls below depend on it.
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
    // Relies on the first item of the panel's layout being itself a box layout, the one that holds
    // the buttons.
    static_cast<QBoxLayout*>(panel->layout()->itemAt(0)->layout())->insertWidget(3, filters);
    // Ticking one of a pair unticks the other; every tick or untick runs the query.
    const auto pairUp = [this](int a, int b) {
        // The clicked signal is not sent when code calls setChecked, so unticking the partner does
        // not run the partner's handler and the query starts once. With 已完工 ticked, ticking 未完工
        // clears 已完工 and then queries; unticking 未完工 again leaves both off.
        connect(filters_[a], &QCheckBox::clicked, this, [this, a, b] {
            if (filters_[a]->isChecked() && filters_[b]->isChecked()) filters_[b]->setChecked(false);
            StartQuery();
        });
    };
    // Each call covers a click on its first box only, so a pair needs both directions.
    pairUp(0, 1);
    pairUp(1, 0);
    pairUp(4, 5);
    pairUp(5, 4);
    for (int i : {2, 3})
        connect(filters_[i], &QCheckBox::clicked, this, [this] { StartQuery(); });

    // With no slot named, each call drops every connection from that signal to this window. It
    // must come before the connects below, or it would remove them too; without it an earlier
    // handler would run beside the new one.
    disconnect(panel, &ui::QueryPanel::queryRequested, this, nullptr);
    disconnect(panel, &ui::QueryPanel::recordRequested, this, nullptr);
    disconnect(panel, &ui::QueryPanel::returnRequested, this, nullptr);
    connect(panel, &ui::QueryPanel::queryRequested, this, [this] { StartQuery(); });
    connect(panel, &ui::QueryPanel::recordRequested, this, [this](const QString& key) {
        // An empty key is dropped before the user is asked about leaving the record, and a refusal
        // keeps the present order on screen.
        if (!key.isEmpty() && confirmLeaveRecord()) ShowOrder(key);
    });
    connect(panel, &ui::QueryPanel::returnRequested, this, [this] { ReturnToPreviousMode(); });
}

// Puts the report choice above the frame's print panel content and the options further down. The
// buttons only ask: printing goes to PrintWorkTicket and the visible options are decided in
// ChooseReport.
void OrderWindow::buildPrintPage() {
    ui::PrintPanel* panel = printPanel();
    auto* v = static_cast<QBoxLayout*>(panel->layout());
    auto* reports = new QGroupBox(QStringLiteral("選擇報表"), panel);
    auto* rl = new QGridLayout(reports);
    // The position is the report number that ChooseReport tests, for example 5 for 留版標示單1 and 8
    // for 合併. Inserting or moving a caption means changing those tests as well.
    const QStringList captions{"全張1",       "半張點陣1", "全張2",       "紙品標示單1", "紙品標示單2",
                               "留版標示單1", "半張點陣2", "留版標示單2", "合併",        "全張3"};
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], reports);
        o->setObjectName(ui::arrayName(QStringLiteral("sopt選擇報表"), i));
        // Five reports to a row: number 7 lands in the second row, third column.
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
        // The colour changes on a user's click only; a tick set by code sends no clicked signal
        // and leaves the colour as it was.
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
        // Each group has its own box as parent, so its radio buttons exclude one another without
        // affecting the other group or the reports.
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
        // The handlers are connected in a second loop because each one keeps its own copy of the
        // list, which has to be complete by then. A reference would not do, since the list is gone
        // when the helper returns.
        for (int i = 0; i < group.size(); ++i)
            connect(group[i], &QRadioButton::clicked, this, [group, i] {
                for (int j = 0; j < group.size(); ++j)
                    setOrderTextColor(group[j], j == i ? kChosenBlue : kUnchosenGrey);
            });
        // A click, unlike setChecked, also runs the colour handler, so the first option starts
        // both chosen and blue.
        group[0]->click();
        ol->addWidget(p, 2, c, 1, 2);
    };
    optionPanel(QStringLiteral("pic字體"), QStringLiteral("opt字體"),
                {QStringLiteral("大"), QStringLiteral("小")}, 0);
    optionPanel(QStringLiteral("pic印表機"), QStringLiteral("opt選擇印表機"),
                {QStringLiteral("點陣"), QStringLiteral("噴墨")}, 2);
    // The report box now stands at 0 and the panel's former first item at 1, so the options go
    // directly after that item.
    v->insertWidget(2, opts);
    for (int i = 0; i < 2; ++i)
        ui::upperKeys(panel->rangeBox(i));
    for (int i = 0; i < 3; ++i)
        if (auto* o = panel->findChild<QRadioButton*>(ui::arrayName(QStringLiteral("sopt條件設定"), i)))
            connect(o, &QRadioButton::clicked, this, [this] {
                // Whether the job title can be entered depends on the range option as well as the
                // report, so a change of option applies the chosen report again. With no report
                // chosen nothing happens.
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
        // Needed when the report is chosen by code and not by a click. It sends no clicked signal,
        // so the method does not call itself again.
        if (i == k) reports_[i]->setChecked(true);
        setOrderTextColor(reports_[i], i == k ? kChosenBlue : kUnchosenGrey);
    }
    const bool labels = k == 3 || k == 4 || k == 8;
    // The title on the labels can be entered only with range option 0. For report 4 that shows the
    // title box and 列印完工數量; with another option only the latter remains.
    const bool single = printPanel()->option() == 0;
    // Hiding an option does not untick it: a tick made for report 1 is still there when that
    // report is chosen again.
    field<QWidget>(QStringLiteral("chk記錄"))->setVisible(k == 1);
    field<QWidget>(QStringLiteral("chk不印明細"))->setVisible(k == 0);
    field<QWidget>(QStringLiteral("chk完工數量"))->setVisible(labels);
    field<QWidget>(QStringLiteral("lbl印件名稱列印"))->setVisible(labels && single);
    field<QWidget>(QStringLiteral("txt印件名稱列印"))->setVisible(labels && single);
    field<QWidget>(QStringLiteral("pic印表機"))->setVisible(k == 5);
    field<QWidget>(QStringLiteral("pic字體"))->setVisible(k == 5);
    auto* phones = field<QCheckBox>(QStringLiteral("chk大哥大"));
    // Reports 5 and 7 have no telephone option. For the others the same check box serves two
    // meanings, so its text must change along with the report.
    phones->setVisible(k != 5 && k != 7);
    phones->setText(labels ? QStringLiteral("列印下游廠電話") : QStringLiteral("印電話,手機"));
    // The preview button belongs to the frame's panel and is found by name; report 8 is the one
    // report that hides it.
    field<QWidget>(QStringLiteral("ssc預覽列印"))->setVisible(k != 8);
}
} // namespace orders
