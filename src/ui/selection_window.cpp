/*
 * Builds the common shell of a report selection window and hands subclasses the pieces to fill it
 * with. The constructor lays the toolbar, status bar and a grid whose row 0 is the heading; the
 * helpers then put boxes, ranges, options and buttons into that grid at rows the subclass chooses.
 * Entries are padded when a box is left, and padded and tested again when the subclass calls a
 * check, normally from its print callback. The presets write this month's values and are meant for
 * firstActivation, which showEvent runs once, when the subclass is fully constructed.
 */
#include "ui/selection_window.h"

#include "core/rocdate.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/report_dialog.h"
#include "ui/windows.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace ui {

SelectionWindow::SelectionWindow(const QString& name, const QString& caption, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    QAction* exit = bar->addAction(QStringLiteral("   離開   "), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setToolTip(QStringLiteral("離開(ESC)"));
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    auto* central = new QWidget(this);
    grid_ = new QGridLayout(central);
    auto* heading = new QLabel(QStringLiteral("條件設定"), central);
    heading->setObjectName(QStringLiteral("Label21"));
    // Spans columns 0 to 3, the width the conditions use; column 4 stays free for a button column
    // on the right.
    grid_->addWidget(heading, 0, 0, 1, 4);
    setCentralWidget(central);
}

QLineEdit* SelectionWindow::box(const QString& name, int maxLength, int row, int column) {
    auto* b = new QLineEdit(centralWidget());
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    grid_->addWidget(b, row, column);
    return b;
}

QLineEdit* SelectionWindow::dateBox(const QString& name, int length, int row, int column) {
    QLineEdit* b = box(name, length, row, column);
    ui::filterKeys(b, 1);
    // The box is also the connection's context, so the padding ends with the box. Text set by code
    // does not emit editingFinished and is not padded here.
    connect(b, &QLineEdit::editingFinished, b, [b, length] { ui::PadControlDate(b, length); });
    return b;
}

// The buttons get a parent but no place in a layout: the caller must add them to one. A `chosen`
// outside the captions leaves no button checked.
QList<QRadioButton*> SelectionWindow::options(const QString& name, const QStringList& captions, int chosen) {
    QList<QRadioButton*> group;
    // One exclusive group however the buttons are laid out.
    auto* exclusive = new QButtonGroup(this);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], centralWidget());
        b->setObjectName(ui::arrayName(name, i));
        b->setChecked(i == chosen);
        exclusive->addButton(b, i);
        group << b;
    }
    // Connected only once the list is complete, because each lambda keeps its own copy of it;
    // connecting in the loop above would colour a partial group.
    for (QRadioButton* b : group)
        connect(b, &QRadioButton::toggled, this, [group] { colourOptions(group); });
    colourOptions(group);
    return group;
}

// Call it after the conditions are in the grid, since the right-hand column takes its height from
// the rows present now. Both print buttons share one callback, told apart by its preview flag.
QList<QPushButton*> SelectionWindow::addPrintButtons(const std::function<void(bool)>& print,
                                                     const QList<ExtraButton>& extra, ButtonsAt at) {
    auto* buttons = new QWidget(centralWidget());
    buttons->setObjectName(QStringLiteral("pic列印按鈕"));
    QBoxLayout* line = at == ButtonsAt::Right ? static_cast<QBoxLayout*>(new QVBoxLayout(buttons))
                                              : new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, buttons);
        b->setObjectName(name);
        line->addWidget(b);
        return b;
    };
    connect(button(QStringLiteral("ssc列印"), QStringLiteral("列印")), &QPushButton::clicked, this,
            [print] { print(false); });
    connect(button(QStringLiteral("ssc預覽列印"), QStringLiteral("預覽列印")), &QPushButton::clicked, this,
            [print] { print(true); });
    QList<QPushButton*> extras;
    for (const ExtraButton& e : extra) {
        QPushButton* b = button(e.name, e.caption);
        connect(b, &QPushButton::clicked, this, e.clicked);
        extras << b;
    }
    connect(button(QStringLiteral("ssc回前畫面_列印"), QStringLiteral("離　　開")), &QPushButton::clicked,
            this, &QWidget::close);
    if (at == ButtonsAt::Right) {
        // Stacked from the top however many buttons a mode hides.
        line->addStretch();
        // With conditions in rows 1 to 6, rowCount() is 7 and the column spans 6 rows. With the
        // heading alone the difference is 0, so the span is raised to 1.
        grid_->addWidget(buttons, 1, 4, qMax(1, grid_->rowCount() - 1), 1);
    } else {
        auto* label = new QLabel(QStringLiteral("選擇報表"), centralWidget());
        label->setObjectName(QStringLiteral("Label22"));
        // Rows 29 and 30 are fixed, so conditions must stay in rows 1 to 28; unused rows in
        // between take no height.
        grid_->addWidget(label, 29, 0, 1, 4);
        grid_->addWidget(buttons, 30, 0, 1, 4);
    }
    return extras;
}

bool SelectionWindow::checkDate(QLineEdit* box, int length, bool emptyPasses, const QString& message) {
    ui::PadControlDate(box, length);
    const QString t = box->text().trimmed();
    // A month is tested as the first day of that month: "11305" becomes "1130501". The size test
    // applies to the text without the added day, so a month of four digits fails whatever the date
    // check says.
    const bool ok = t.isEmpty() ? emptyPasses
                                : core::CheckRocDate(length == 5 ? t + QStringLiteral("01") : t) == 0 &&
                                      t.size() == length;
    if (ok) return true;
    ui::message({message, QStringLiteral("錯誤"), ui::Icon::Warning}, this);
    box->setFocus();
    box->selectAll();
    return false;
}

// Fills row 1 and uses fixed object names, so a window has room for one such range. The kinds take
// one column each from column 0 of `kindsRow`.
SelectionWindow::DateKindRange SelectionWindow::dateKindRange(const QString& caption,
                                                              const QStringList& kinds,
                                                              const QStringList& kindCaptions, int kindsRow) {
    DateKindRange r;
    QWidget* c = centralWidget();
    r.caption = new QLabel(caption, c);
    r.caption->setObjectName(arrayName(QStringLiteral("lbl銷帳日"), 0));
    grid_->addWidget(r.caption, 1, 0);
    r.from = dateBox(QStringLiteral("txt日期_起"), 7, 1, 1);
    auto* dash = new QLabel(QStringLiteral("～"), c);
    dash->setObjectName(QStringLiteral("lbl1"));
    grid_->addWidget(dash, 1, 2);
    r.to = dateBox(QStringLiteral("txt日期_末"), 7, 1, 3);
    r.kinds = options(QStringLiteral("sopt選擇報表"), kinds, 0);
    for (int i = 0; i < r.kinds.size(); ++i) {
        grid_->addWidget(r.kinds[i], kindsRow, i);
        QLabel* label = r.caption;
        // A kind with no entry in `kindCaptions` gives an empty text, which blanks the caption
        // when clicked.
        const QString text = kindCaptions.value(i);
        // clicked, unlike toggled, is not emitted by setChecked, so the caption passed in stands
        // until the user picks a kind.
        connect(r.kinds[i], &QRadioButton::clicked, this, [label, text] { label->setText(text); });
    }
    return r;
}

bool SelectionWindow::checkDateRange(const DateKindRange& range) {
    const QString message = QStringLiteral("「日期」輸入錯誤!");
    // The second date is tested only if the first passes, so one press shows at most one message.
    return checkDate(range.from, 7, true, message) && checkDate(range.to, 7, true, message);
}

void SelectionWindow::presetThisMonth(const DateKindRange& range) {
    // The first five digits are year and month: "1130515" gives "11305", then "1130501".
    range.from->setText(core::TodayRoc().left(5) + QStringLiteral("01"));
    range.to->setText(core::MonthEndRoc());
    range.from->setFocus();
    range.from->selectAll();
}

SelectionWindow::MonthRange SelectionWindow::monthRange(const QString& caption, const QString& fromName,
                                                        const QString& toName, int row) {
    MonthRange r;
    r.caption = new QLabel(caption, centralWidget());
    grid_->addWidget(r.caption, row, 0);
    r.from = dateBox(fromName, 5, row, 1);
    grid_->addWidget(new QLabel(QStringLiteral("～"), centralWidget()), row, 2);
    r.to = dateBox(toName, 5, row, 3);
    return r;
}

bool SelectionWindow::checkMonthRange(const MonthRange& range, const QString& message) {
    // Unlike the dates above, an empty month is refused.
    return checkDate(range.from, 5, false, message) && checkDate(range.to, 5, false, message);
}

void SelectionWindow::presetThisMonth(const MonthRange& range) {
    range.from->setText(core::TodayRoc().left(5));
    range.to->setText(core::TodayRoc().left(5));
    range.from->setFocus();
    range.from->selectAll();
}

// Occupies `row` and `row` + 1, so the next condition starts at `row` + 2. The name labels start
// empty; filling them is left to the caller.
SelectionWindow::CodeRange SelectionWindow::codeRange(const QString& caption, const QString& codeBox,
                                                      const QString& nameLabel, int row) {
    CodeRange r;
    grid_->addWidget(new QLabel(caption, centralWidget()), row, 0);
    for (int i = 0; i < 2; ++i) {
        r.codes[i] = box(arrayName(codeBox, i), 10, row + i, 1);
        r.names[i] = new QLabel(centralWidget());
        r.names[i]->setObjectName(arrayName(nameLabel, i));
        grid_->addWidget(r.names[i], row + i, 2, 1, 2);
    }
    return r;
}

SelectionWindow::SortPanel SelectionWindow::sortPanel(const QStringList& captions, int chosen, int row) {
    SortPanel p;
    p.panel = new QWidget(centralWidget());
    p.panel->setObjectName(QStringLiteral("pic排序"));
    auto* line = new QHBoxLayout(p.panel);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("排序方式:"), p.panel));
    p.options = options(QStringLiteral("sopt排序方式"), captions, chosen);
    // options() made the buttons children of the central widget; adding them to this layout moves
    // them into the panel, so hiding the panel hides them too. Their button group is unaffected by
    // the move.
    for (QRadioButton* b : p.options)
        line->addWidget(b);
    grid_->addWidget(p.panel, row, 0, 1, 4);
    return p;
}

void SelectionWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activated_) return;
    // Set before the work below, so a further show event arriving while firstActivation runs, say
    // from a box it opens, does not start it again.
    activated_ = true;
    ui::installFormKeys(this);
    firstActivation();
}

} // namespace ui
