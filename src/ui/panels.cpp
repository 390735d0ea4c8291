/*
 * Builds the pages a record window shows for querying and for printing, and turns their buttons
 * into signals; neither page runs a query or prints by itself. On the query page the condition
 * frame lies over the grid and, opened by its button, holds the page's buttons disabled until 確定
 * or 取消 closes it. The window answers queryRequested by reading the condition, its text and the
 * dates, then fills the grid, whose rows come back as recordRequested. On the print page the
 * chosen option alone decides what range() returns, and setPrintParameters() copies that into the
 * shared application state.
 */
#include "ui/panels.h"

#include "core/rocdate.h"
#include "core/state.h"
#include "ui/fields.h"
#include "ui/list_grid.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>

namespace ui {

namespace {
QPushButton* panelButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}
// Sets both roles, as a style may paint a caption with either; the rest of the widget's palette is
// kept.
void setTextColor(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}
} // namespace

QueryPanel::QueryPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic查詢明細表"));
    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    conditionsButton_ = panelButton(QStringLiteral("scmd查詢條件"), QStringLiteral("查詢條件"), this);
    view_ = panelButton(QStringLiteral("scmd看此資料"), QStringLiteral("看此資料"), this);
    return_ = panelButton(QStringLiteral("scmd回前畫面_查詢"), QStringLiteral("回前畫面"), this);
    buttons->addWidget(conditionsButton_);
    buttons->addWidget(view_);
    buttons->addWidget(return_);
    buttons->addStretch();
    v->addLayout(buttons);

    auto* area = new QWidget(this);
    auto* stack = new QStackedLayout(area);
    // StackAll keeps the grid in sight beneath the frame instead of swapping the two pages. The
    // grid, added first, is the stack's current widget, which is why showConditionFrame() has to
    // raise the frame.
    stack->setStackingMode(QStackedLayout::StackAll);
    grid_ = new ListGrid(area);
    frame_ = new QFrame(area);
    frame_->setObjectName(QStringLiteral("span查詢條件"));
    frame_->setFrameShape(QFrame::Panel);
    frame_->setAutoFillBackground(true);
    auto* fv = new QVBoxLayout(frame_);
    fv->addWidget(new QLabel(QStringLiteral("選擇查詢條件"), frame_));
    optionBox_ = new QWidget(frame_);
    new QHBoxLayout(optionBox_);
    fv->addWidget(optionBox_);
    auto* line = new QHBoxLayout;
    label_ = new QLabel(frame_);
    label_->setObjectName(arrayName(QStringLiteral("lbl查詢名稱"), 0));
    box_ = new QLineEdit(frame_);
    box_->setObjectName(arrayName(QStringLiteral("txt查詢內容"), 0));
    line->addWidget(label_);
    line->addWidget(box_);
    fv->addLayout(line);
    auto* fb = new QHBoxLayout;
    auto* ok = panelButton(QStringLiteral("scmd確定"), QStringLiteral("確 定"), frame_);
    auto* cancel = panelButton(QStringLiteral("scmd取消"), QStringLiteral("取 消"), frame_);
    fb->addWidget(ok);
    fb->addWidget(cancel);
    fv->addLayout(fb);
    fv->addStretch();
    stack->addWidget(grid_);
    stack->addWidget(frame_);
    frame_->hide();
    v->addWidget(area, 1);

    // With the frame open, the list beneath can be neither viewed nor left through the buttons;
    // both 確定 and 取消 must enable them again.
    connect(conditionsButton_, &QPushButton::clicked, this, [this] {
        setButtonsEnabled(false);
        showConditionFrame(true);
    });
    // The frame is closed and the buttons are enabled before the signal, so a slot called directly
    // finds the page in its list state and what it sets on the buttons stays. The focus moves to
    // the grid last, once such a slot has returned.
    connect(ok, &QPushButton::clicked, this, [this] {
        showConditionFrame(false);
        setButtonsEnabled(true);
        emit queryRequested();
        grid_->setFocus();
    });
    // Only closes the frame: a text typed or an option chosen in it stays, as nothing is restored
    // here.
    connect(cancel, &QPushButton::clicked, this, [this] {
        showConditionFrame(false);
        setButtonsEnabled(true);
        view_->setEnabled(grid_->rowCount() > 0); // nothing listed, nothing to open
    });
    // With no current row the key sent is empty, so the receiver has to be ready for an empty key.
    connect(view_, &QPushButton::clicked, this,
            [this] { emit recordRequested(grid_->currentRow() < 0 ? QString() : grid_->currentKey()); });
    connect(return_, &QPushButton::clicked, this, &QueryPanel::returnRequested);
    connect(grid_, &ListGrid::recordRequested, this, &QueryPanel::recordRequested);
    // The header row is never current and the selection is the current row only.
    connect(grid_, &ListGrid::currentRowChanged, this, [this](int row) {
        if (row >= 0) grid_->selectRow(row);
    });
}

// Replaces the options and chooses the first, which also emits conditionChosen(0): a window that
// wants to hear of it connects before calling this. An empty list leaves the frame without options
// and emits nothing.
void QueryPanel::setConditions(const QList<QueryCondition>& conditions) {
    conditions_ = conditions;
    qDeleteAll(options_);
    options_.clear();
    for (int i = 0; i < conditions.size(); ++i) {
        auto* o = new QRadioButton(conditions[i].caption, optionBox_);
        o->setObjectName(arrayName(QStringLiteral("sopt查詢條件"), i));
        optionBox_->layout()->addWidget(o);
        options_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { SetQueryCondition(i); });
    }
    if (!conditions.isEmpty()) SetQueryCondition(0);
}

// Serves both clicks and calls from code. setChecked() does not emit clicked, so marking the
// options here does not call this method again. An index outside the list changes nothing.
void QueryPanel::SetQueryCondition(int index) {
    if (index < 0 || index >= conditions_.size()) return;
    condition_ = index;
    for (int i = 0; i < options_.size(); ++i) {
        options_[i]->setChecked(i == index);
        setTextColor(options_[i], i == index ? QColor(255, 0, 0) : QColor(128, 128, 128));
    }
    const QueryCondition& c = conditions_[index];
    label_->setText(c.label.isEmpty() ? c.caption + QStringLiteral(":") : c.label);
    if (!c.keepsText) box_->clear();
    // A condition without a length of its own gets 32767, the limit a QLineEdit starts with, so
    // the limit of the option chosen before does not linger.
    ui::setBoxLength(box_, c.maxLength > 0 ? c.maxLength : 32767);
    // Each choice of an option puts the default dates back over what was typed; without a defaults
    // function the typed dates stay.
    if (dates_[0] && dateDefaults_) {
        const auto [from, to] = dateDefaults_();
        dates_[0]->setText(from);
        dates_[1]->setText(to);
    }
    box_->setFocus();
    // Comes last, so that a slot finds label, box and dates already set and can still change them
    // or move the focus.
    emit conditionChosen(index);
}

// Adds one line to the frame, which takes over the widgets. The two counters keep the places
// right: the condition box's line starts at row 2, so a first row above goes in at 2 and pushes it
// to 3, and a first row below then goes in at 3 + 1 + 0 = 4, right under it. A row put into this
// layout by other means would upset the count.
void QueryPanel::addConditionRow(const QList<QWidget*>& widgets, bool aboveConditionBox) {
    auto* fv = static_cast<QVBoxLayout*>(frame_->layout());
    auto* line = new QHBoxLayout;
    for (QWidget* w : widgets) {
        w->setParent(frame_);
        line->addWidget(w);
    }
    // Rows: the caption, the options, the rows above, the condition box's line, the rows below.
    fv->insertLayout(aboveConditionBox ? 2 + rowsAbove_++ : 3 + rowsAbove_ + rowsBelow_++, line);
}

// The line holding the condition box is not kept as a member, so it is looked up among the frame's
// layouts. The place is always the one right after the box: of two widgets added in turn, the
// second stands nearer to it.
void QueryPanel::addBesideConditionBox(QWidget* w) {
    for (QBoxLayout* l : frame_->findChildren<QBoxLayout*>())
        if (int i = l->indexOf(box_); i >= 0) {
            w->setParent(frame_);
            l->insertWidget(i + 1, w);
            return;
        }
}

// Adds to the boxes given earlier. Only the pointers are kept, so the boxes must still exist
// whenever the conditions are remembered or restored.
void QueryPanel::keepConditionTexts(const QList<QLineEdit*>& boxes) {
    keptBoxes_ << boxes;
}

QString QueryPanel::conditionText() const {
    return box_->text().trimmed();
}

// Works once per panel; a further call is ignored, its captions and defaults with it.
void QueryPanel::addDateRange(DateRange range) {
    if (dates_[0]) return;
    dateDefaults_ = std::move(range.defaults);
    auto* fv = static_cast<QVBoxLayout*>(frame_->layout());
    const QString captions[2] = {range.fromCaption, range.toCaption};
    // Index 0 of both control arrays belongs to the condition box, so firstIndex has to start
    // above it: with 1, the start date gets (1) and the end date (2).
    for (int i = 0; i < 2; ++i) {
        auto* line = new QHBoxLayout;
        auto* label = dateLabels_[i] = new QLabel(captions[i], frame_);
        label->setObjectName(arrayName(QStringLiteral("lbl查詢名稱"), range.firstIndex + i));
        label->setMinimumWidth(label_->minimumWidth());
        QLineEdit* box = dates_[i] = new QLineEdit(frame_);
        box->setObjectName(arrayName(QStringLiteral("txt查詢內容"), range.firstIndex + i));
        ui::setBoxLength(box, 7);
        setExempt(box); // loading a record leaves the conditions alone
        filterKeys(box, 1);
        connect(box, &QLineEdit::editingFinished, box, [box] { PadControlDate(box, 0); });
        line->addWidget(label);
        line->addWidget(box);
        line->addStretch();
        // Under the condition box's line and the rows added below it, above 確定 and 取消.
        fv->insertLayout(3 + rowsAbove_ + rowsBelow_++, line);
    }
    // The defaults are filled in here too, so it does not matter whether the conditions were set
    // before or after the range was added.
    if (dateDefaults_) {
        const auto [from, to] = dateDefaults_();
        dates_[0]->setText(from);
        dates_[1]->setText(to);
    }
}

// Hiding does not empty the boxes: dateText() still returns their dates, so a window has to go by
// the condition when it decides whether they count.
void QueryPanel::setDateRangeShown(bool shown) {
    for (int i = 0; i < 2; ++i)
        if (dates_[i]) {
            dateLabels_[i]->setVisible(shown);
            dates_[i]->setVisible(shown);
        }
}

QString QueryPanel::dateText(int i) const {
    return dates_[i] ? dates_[i]->text().trimmed() : QString();
}

// Call this before a record is read into the window and restoreConditions() after it.
void QueryPanel::rememberConditions() {
    box_->setProperty("Tag", box_->text().trimmed());
    for (QLineEdit* b : keptBoxes_)
        b->setProperty("Tag", b->text().trimmed());
    for (QLineEdit* d : dates_)
        if (d) d->setProperty("Tag", d->text().trimmed());
}
// A box whose text was never remembered has no Tag and comes back empty.
void QueryPanel::restoreConditions() {
    box_->setText(box_->property("Tag").toString().trimmed());
    for (QLineEdit* b : keptBoxes_)
        b->setText(b->property("Tag").toString().trimmed());
    for (QLineEdit* d : dates_)
        if (d) d->setText(d->property("Tag").toString().trimmed());
}

void QueryPanel::showConditionFrame(bool shown) {
    frame_->setVisible(shown);
    if (shown) frame_->raise();
}
// Asks for the frame's own hidden flag, as isVisible() would also be false while the whole panel
// is not on screen.
bool QueryPanel::conditionFrameShown() const {
    return !frame_->isHidden();
}

void QueryPanel::setButtonsEnabled(bool on) {
    conditionsButton_->setEnabled(on);
    view_->setEnabled(on);
    return_->setEnabled(on);
}

PrintPanel::PrintPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pic列印"));
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("條件設定"), this);
    auto* gv = new QVBoxLayout(group);
    const QStringList captions{QStringLiteral("列印單筆"), QStringLiteral("列印全部"),
                               QStringLiteral("列印範圍")};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(captions[i], group);
        o->setObjectName(arrayName(QStringLiteral("sopt條件設定"), i));
        gv->addWidget(o);
        options_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
    }
    single_ = new QLabel(group);
    single_->setObjectName(QStringLiteral("lbl列印單筆"));
    single_->setAutoFillBackground(true);
    gv->addWidget(single_);
    auto* range = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        range_[i] = new QLineEdit(group);
        range_[i]->setObjectName(arrayName(QStringLiteral("txt列印範圍"), i));
        range->addWidget(range_[i]);
        if (i == 0) range->addWidget(new QLabel(QStringLiteral("～"), group));
    }
    gv->addLayout(range);
    v->addWidget(group);
    auto* b = new QHBoxLayout;
    auto* print = panelButton(QStringLiteral("ssc列印"), QStringLiteral("列印"), this);
    auto* preview = panelButton(QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印"), this);
    auto* back = panelButton(QStringLiteral("ssc回前畫面_列印"), QStringLiteral("回前畫面"), this);
    b->addWidget(print);
    b->addWidget(preview);
    b->addWidget(back);
    v->addLayout(b);
    v->addStretch();
    connect(print, &QPushButton::clicked, this, [this] { emit printRequested(QStringLiteral("列印")); });
    connect(preview, &QPushButton::clicked, this,
            [this] { emit printRequested(QStringLiteral("預覽列印")); });
    connect(back, &QPushButton::clicked, this, &PrintPanel::returnRequested);
    // Has to follow the building of the page, since it touches the options, the label and both
    // range boxes. It leaves the range boxes locked.
    chooseOption(1);
}

// The chosen option stays as it was, so range() goes on following it whatever the boxes hold.
void PrintPanel::prepare(const QString& shownCode, int keyMaxLength) {
    EnableField(range_[0]);
    EnableField(range_[1]);
    single_->setText(shownCode);
    if (!rangeHoldsCodes_) return;
    range_[0]->setText(shownCode);
    // Upper end of the range: a length of 3 gives "zzz", which in plain character order no code of
    // up to three digits or ASCII letters exceeds. A negative length counts as 0 and leaves the
    // box empty.
    range_[1]->setText(QString(qMax(keyMaxLength, 0), QLatin1Char('z')));
}

// The label shows the current record's code in red on the button colour when that record alone is
// printed, and greyed otherwise. The range boxes take input only under option 2; locking them does
// not clear them.
void PrintPanel::chooseOption(int index) {
    option_ = index;
    for (int i = 0; i < options_.size(); ++i) {
        options_[i]->setChecked(i == index);
        setTextColor(options_[i], i == index ? QColor(0, 0, 255) : QColor(128, 128, 128));
    }
    QPalette p = single_->palette();
    if (index == 0) {
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        p.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
    } else {
        p.setColor(QPalette::WindowText, QColor(128, 128, 128));
        p.setColor(QPalette::Window, silver());
    }
    single_->setPalette(p);
    if (index == 2) {
        EnableField(range_[0]);
        EnableField(range_[1]);
        range_[0]->setFocus();
    } else {
        LockField(range_[0]);
        LockField(range_[1]);
    }
}

void PrintPanel::setReportChoices(const QStringList& captions) {
    qDeleteAll(reports_);
    reports_.clear();
    // A group box of its own keeps these radio buttons apart from the print options: buttons with
    // the same parent exclude each other, so a shared one would allow a single choice across both
    // sets.
    auto* group = new QGroupBox(QStringLiteral("選擇報表"), this);
    auto* gv = new QVBoxLayout(group);
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], group);
        o->setObjectName(arrayName(QStringLiteral("sopt選擇報表"), i));
        gv->addWidget(o);
        reports_ << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { chooseReport(i); });
    }
    // Row 0 is the box of print options, so row 1 puts the reports between it and the buttons.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, group);
    chooseReport(0);
}

void PrintPanel::chooseReport(int index) {
    if (index < 0 || index >= reports_.size()) return;
    report_ = index;
    for (int i = 0; i < reports_.size(); ++i) {
        reports_[i]->setChecked(i == index);
        setTextColor(reports_[i], i == index ? QColor(0, 0, 255) : QColor(128, 128, 128));
    }
}

// The first member tells the cases apart: with "A01" in the label, option 0 gives "-8" and "A01",
// while option 1 gives "-9" and an empty end. A typed range is returned without a check, so either
// end may be empty or the two in reverse order.
PrintPanel::Range PrintPanel::range() const {
    switch (option_) {
    case 0:
        return {QStringLiteral("-8"), single_->text().trimmed()};
    case 1:
        return {QStringLiteral("-9"), QString()};
    default:
        return {range_[0]->text().trimmed(), range_[1]->text().trimmed()};
    }
}

// Copies the range as it stands now; a later change on the page reaches the shared state only
// through another call.
void PrintPanel::setPrintParameters() const {
    auto& pp = app::state().PrintParameters;
    const Range r = range();
    pp.PrintRangeFrom = r.from;
    pp.PrintRangeTo = r.to;
}

} // namespace ui
