/*
 * Turns a report's spec, a list of field descriptions, into a condition window and hands what the
 * user entered to a run callback. The ReportField factories describe the fields; build() makes
 * their widgets once, in the constructor, and files them by name in maps that the later steps look
 * them up in. The first show loads lists, default dates and customer ends. A press of an output
 * button then goes through the checks, a snapshot of the widgets as a ReportRequest and the
 * customer lookups, in that order, and a refusal at one of them stops it before the callback.
 */
#include "ui/report_dialog.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "ui/fields.h"
#include "ui/figure_box.h"
#include "ui/messages.h"
#include "ui/windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace ui {

// Both boxes share one description. An empty `to` leaves name2 empty, and build() then makes a
// single date box. `message` is what checkDates() shows when a date is refused.
ReportField ReportField::dates(const QString& label, const QString& from, const QString& to,
                               const QString& message) {
    ReportField f;
    f.kind = Dates;
    f.label = label;
    f.name = from;
    f.name2 = to;
    f.message = message;
    // request() sends this for an empty end box; compared as text, no seven-digit date sorts after
    // it.
    f.filler = QStringLiteral("9999999");
    return f;
}

// Where emptyPasses is set on the field, checkDates() lets an empty month through, and with no
// filler the request then carries an empty text for it.
ReportField ReportField::months(const QString& label, const QString& from, const QString& to,
                                const QString& message) {
    ReportField f = dates(label, from, to, message);
    f.kind = Months;
    f.filler.clear(); // an empty month is refused, never filled
    return f;
}

// A maxLength of 0 means the default of lengthOf(), 10 here. The filler stands in for an empty end
// box only; an empty start box stays empty in the request.
ReportField ReportField::range(const QString& label, const QString& from, const QString& to, int maxLength,
                               const QString& filler) {
    ReportField f;
    f.kind = Range;
    f.label = label;
    f.name = from;
    f.name2 = to;
    f.maxLength = maxLength;
    f.filler = filler;
    return f;
}

ReportField ReportField::text(const QString& label, const QString& name, int maxLength) {
    ReportField f;
    f.kind = Text;
    f.label = label;
    f.name = name;
    f.maxLength = maxLength;
    return f;
}

// name2 is the object name of the lookup button here, not of a second box.
ReportField ReportField::customer(const QString& label, const QString& box, const QString& button) {
    ReportField f;
    f.kind = Customer;
    f.label = label;
    f.name = box;
    f.name2 = button;
    f.maxLength = 20;
    return f;
}

// `box` and `names` are base names: build() makes two boxes and two name labels, and files each
// box under arrayName(box, 0) and arrayName(box, 1), so look them up by those keys.
ReportField ReportField::customerRange(const QString& label, const QString& box, const QString& names,
                                       const QString& filler) {
    ReportField f;
    f.kind = CustomerRange;
    f.label = label;
    f.name = box;
    f.name2 = names;
    f.filler = filler;
    f.maxLength = 10;
    return f;
}

// Several members change their meaning for this kind: name2 and name3 are the base names of the
// buttons and name labels, and message is the buttons' tooltip, not a refusal.
ReportField ReportField::codeRange(const QString& label, const QString& box, const QString& button,
                                   const QString& names, const QString& tip, LookupSource source, int maxLength,
                                   const QString& filler) {
    ReportField f;
    f.kind = CodeRange;
    f.label = label;
    f.name = box;
    f.name2 = button;
    f.name3 = names;
    f.message = tip;
    f.source = std::move(source);
    f.maxLength = maxLength;
    f.filler = filler;
    return f;
}

// `items` isn't called here but at the first show, so a failing query is reported in a window that
// already exists; message is the title of that error box.
ReportField ReportField::list(const QString& label, const QString& name, std::function<QStringList()> items,
                              const QString& failureTitle) {
    ReportField f;
    f.kind = List;
    f.label = label;
    f.name = name;
    f.items = std::move(items);
    f.message = failureTitle;
    return f;
}

// `chosen` is an index into captions. One outside the list leaves no button ticked, and request()
// then reports choice 0.
ReportField ReportField::options(const QString& label, const QString& name, const QStringList& captions,
                                 int chosen) {
    ReportField f;
    f.kind = Choice;
    f.label = label;
    f.name = name;
    f.captions = captions;
    f.chosen = chosen;
    return f;
}

// The caption goes on the check box itself, so build() puts no label in front of it. `chosen`
// doubles as the tick, 0 or 1.
ReportField ReportField::check(const QString& name, const QString& caption, bool ticked) {
    ReportField f;
    f.kind = Check;
    f.name = name;
    f.label = caption;
    f.chosen = ticked ? 1 : 0;
    return f;
}

// Ties a field to button `o` of the Choice field named `g`: that button becomes the field's label,
// and rangeInUse() asks whether it is ticked. Returns the object itself so the call can follow a
// factory; on a temporary, copy the result within the same expression.
ReportField& ReportField::of(const QString& g, int o) {
    group = g;
    option = o;
    return *this;
}

// Shows the ticked option in blue and the others in grey. It repaints the whole group, since a new
// choice changes two buttons at once.
void colourOptions(const QList<QRadioButton*>& group) {
    for (QRadioButton* b : group)
        b->setStyleSheet(b->isChecked() ? QStringLiteral("color: rgb(0, 0, 255);")
                                        : QStringLiteral("color: rgb(128, 128, 128);"));
}

// Only widgets are made here. Whatever needs the database waits for the first show, so
// constructing the window runs no query.
ReportDialog::ReportDialog(ReportDialogSpec spec, Run run, QWidget* parent)
    : QMainWindow(parent), spec_(std::move(spec)), run_(std::move(run)) {
    setObjectName(spec_.objectName);
    setWindowTitle(spec_.caption);
    build();
}

// A length given by the field wins; otherwise the kind decides: 7 for a date such as 1130501, 5
// for a month such as 11305. checkDates() pads and measures with the same number, so the box and
// the check agree.
int ReportDialog::lengthOf(const ReportField& f) const {
    if (f.maxLength > 0) return f.maxLength;
    switch (f.kind) {
    case ReportField::Dates: return 7;
    case ReportField::Months: return 5;
    case ReportField::Range: return 10;
    default: return 20;
    }
}

void ReportDialog::build() {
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
    grid_->addWidget(heading, 0, 0, 1, 4);
    setCentralWidget(central);

    // Option groups first, so that a range can take its option button as its label.
    QSet<QString> labelGroups;
    // Collects the groups that fields refer to while making the buttons, because the second pass
    // must know both before it places the first label, whatever order the spec lists them in.
    for (const ReportField& f : spec_.fields) {
        if (!f.group.isEmpty()) labelGroups.insert(f.group);
        if (f.kind != ReportField::Choice) continue;
        QList<QRadioButton*> buttons;
        // Buttons used as range labels stay side by side in `central`, and Qt treats radio buttons
        // of one parent as a single exclusive set. A group of its own lets each Choice keep its
        // own ticked button.
        auto* exclusive = new QButtonGroup(this);
        for (int i = 0; i < f.captions.size(); ++i) {
            auto* b = new QRadioButton(f.captions[i], central);
            b->setObjectName(arrayName(f.name, i));
            b->setChecked(i == f.chosen);
            exclusive->addButton(b, i);
            buttons << b;
        }
        if (f.coloured) {
            for (QRadioButton* b : buttons)
                connect(b, &QRadioButton::toggled, this, [buttons] { colourOptions(buttons); });
            colourOptions(buttons);
        }
        groups_.insert(f.name, buttons);
    }

    // Makes a box and files it under its name. Dates and months take the fixed key filter whatever
    // the field says; for the others keyMode comes before upper, so a field with both set gets
    // only the filter.
    auto newBox = [&](const QString& name, const ReportField& f) {
        auto* b = new QLineEdit(central);
        b->setObjectName(name);
        ui::setBoxLength(b, lengthOf(f));
        boxes_.insert(name, b);
        if (f.kind == ReportField::Dates || f.kind == ReportField::Months) filterKeys(b, 1);
        else if (f.keyMode) filterKeys(b, f.keyMode);
        else if (f.upper) upperKeys(b);
        if (f.kind == ReportField::Dates || f.kind == ReportField::Months) {
            const int length = lengthOf(f);
            // Pads as the user leaves the box or presses Enter. Text set by code raises no
            // editingFinished, which is one reason checkDates() pads again.
            connect(b, &QLineEdit::editingFinished, b, [b, length] { PadControlDate(b, length); });
        }
        return b;
    };

    // Row 0 holds the heading.
    int row = 1;
    for (const ReportField& f : spec_.fields) {
        QWidget* label = nullptr;
        // A group that doesn't exist, or an option past its last button, falls through to a plain
        // label with the field's own text.
        if (!f.group.isEmpty() && groups_.contains(f.group) && f.option < groups_[f.group].size()) {
            label = groups_[f.group][f.option];
            // Choosing the option puts the focus on its range.
            const QString from = f.name;
            // Uses clicked, not toggled, so that ticking the option from code doesn't move the
            // focus. The box is looked up at the click because it is only made further down; where
            // no box has exactly this name, the focus stays.
            connect(groups_[f.group][f.option], &QRadioButton::clicked, this, [this, from] {
                if (QLineEdit* b = box(from)) b->setFocus();
            });
        } else if (f.kind != ReportField::Check && !(f.kind == ReportField::Choice && labelGroups.contains(f.name))) {
            label = new QLabel(f.label, central);
            if (f.kind == ReportField::Choice) label->setObjectName(QStringLiteral("lbl") + f.name);
        }
        if (label) grid_->addWidget(label, row, 0);

        switch (f.kind) {
        case ReportField::Dates:
        case ReportField::Months:
        case ReportField::Range: {
            grid_->addWidget(newBox(f.name, f), row, 1);
            if (f.name2.isEmpty()) break; // a single date or month
            grid_->addWidget(new QLabel(QStringLiteral("～"), central), row, 2);
            grid_->addWidget(newBox(f.name2, f), row, 3);
            break;
        }
        case ReportField::Text: grid_->addWidget(newBox(f.name, f), row, 1, 1, 3); break;
        case ReportField::Customer: {
            // customer_ is the only holder of this kind, and request() and press() read nothing
            // else, so a spec may hold one Customer field at most.
            customer_ = new CodeField({f.name, f.name2, QStringLiteral("lbl客戶簡稱"), QStringLiteral("客戶視窗")},
                                      spec_.customers, central);
            customer_->setButtonSearchesTyped(spec_.lookupSearchesTyped);
            ui::setBoxLength(customer_->box(), lengthOf(f));
            customer_->button()->setToolTip(QStringLiteral("客戶視窗"));
            upperKeys(customer_->box());
            boxes_.insert(f.name, customer_->box());
            grid_->addWidget(customer_->box(), row, 1);
            grid_->addWidget(customer_->button(), row, 2);
            grid_->addWidget(customer_->nameLabel(), row, 3);
            break;
        }
        case ReportField::CustomerRange: {
            // The two ends stand one above the other and take two grid rows, hence the extra ++row
            // below; without it the next field would land on the second end.
            for (int i = 0; i < 2; ++i) {
                auto* field = new CodeField({arrayName(f.name, i), arrayName(f.name, i) + QStringLiteral("_button"),
                                             arrayName(f.name2, i), QStringLiteral("客戶視窗")},
                                            spec_.customers, central);
                field->button()->hide(); // Enter and F9 open the lookup
                ui::setBoxLength(field->box(), lengthOf(f));
                upperKeys(field->box());
                rangeFields_.insert(arrayName(f.name, i), field);
                boxes_.insert(arrayName(f.name, i), field->box());
                grid_->addWidget(field->box(), row + i, 1);
                grid_->addWidget(field->nameLabel(), row + i, 2, 1, 2);
            }
            grid_->addWidget(new QLabel(QStringLiteral("～"), central), row + 1, 0, Qt::AlignRight);
            ++row;
            break;
        }
        case ReportField::CodeRange: {
            for (int i = 0; i < 2; ++i) {
                auto* field = new CodeField({arrayName(f.name, i), arrayName(f.name2, i), arrayName(f.name3, i),
                                             QStringLiteral("…")},
                                            f.source, central);
                field->setButtonSearchesTyped(false);
                field->button()->setToolTip(f.message);
                field->button()->setFixedWidth(field->button()->fontMetrics().horizontalAdvance(QStringLiteral("……")) + 12);
                ui::setBoxLength(field->box(), lengthOf(f));
                upperKeys(field->box());
                // A pick from the button leaves the focus in its box.
                connect(field, &CodeField::picked, field->box(), [box = field->box()] { box->setFocus(); });
                rangeFields_.insert(arrayName(f.name, i), field);
                boxes_.insert(arrayName(f.name, i), field->box());
            }
            // Both ends share one row here, so a nested layout holds them; the box, button and
            // label of each end move from `central` into it as they are added.
            auto* line = new QWidget(central);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            for (int i = 0; i < 2; ++i) {
                CodeField* field = rangeFields_[arrayName(f.name, i)];
                if (i == 1) h->addWidget(new QLabel(QStringLiteral("～"), line));
                h->addWidget(field->box());
                h->addWidget(field->button());
                h->addWidget(field->nameLabel(), 1);
            }
            grid_->addWidget(line, row, 1, 1, 3);
            break;
        }
        case ReportField::List: {
            auto* c = new QComboBox(central);
            c->setObjectName(f.name);
            // The user may type a text that isn't in the list, so request() reads the current text
            // and not an index.
            c->setEditable(true);
            lists_.insert(f.name, c);
            grid_->addWidget(c, row, 1, 1, 3);
            break;
        }
        case ReportField::Choice: {
            // This continue belongs to the for loop, so it also skips the ++row at its end and
            // leaves no blank row.
            if (labelGroups.contains(f.name)) continue; // its buttons label the ranges
            auto* line = new QWidget(central);
            // The option name's first four letters are replaced: soptX gives a line named picX.
            if (f.name.startsWith(QStringLiteral("sopt"))) line->setObjectName(QStringLiteral("pic") + f.name.mid(4));
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            for (QRadioButton* b : groups_[f.name])
                h->addWidget(b);
            h->addStretch();
            grid_->addWidget(line, row, 1, 1, 3);
            break;
        }
        case ReportField::Check: {
            auto* c = new QCheckBox(f.label, central);
            c->setObjectName(f.name);
            c->setChecked(f.chosen != 0);
            checks_.insert(f.name, c);
            grid_->addWidget(c, row, 1, 1, 3);
            break;
        }
        }
        ++row;
    }

    auto* buttons = new QWidget(central);
    buttons->setObjectName(QStringLiteral("pic列印按鈕"));
    auto* h = new QHBoxLayout(buttons);
    h->setContentsMargins(0, 0, 0, 0);
    auto addButton = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), buttons);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        h->addWidget(b);
        return b;
    };
    connect(addButton("ssc列印", "列印"), &QPushButton::clicked, this, [this] { press(ReportOutput::Print); });
    connect(addButton("ssc預覽列印", "預覽列印"), &QPushButton::clicked, this,
            [this] { press(ReportOutput::Preview); });
    if (spec_.excel)
        connect(addButton("ssc轉Excel檔", "轉Excel檔"), &QPushButton::clicked, this,
                [this] { press(ReportOutput::Excel); });
    connect(addButton("ssc回前畫面_列印", "離　　開"), &QPushButton::clicked, this, &QWidget::close);
    // The buttons go one row below the next free one, and that free row takes all spare height,
    // which keeps the fields together at the top and the buttons at the bottom.
    grid_->addWidget(buttons, row + 1, 0, 1, 4);
    grid_->setRowStretch(row, 1);
}

// Null for a name that has no box. The ends of a customer or code range are filed under
// arrayName(name, 0) and arrayName(name, 1).
QLineEdit* ReportDialog::box(const QString& name) const {
    return boxes_.value(name);
}

// Null both for an unknown group and for an index outside it; rangeInUse() relies on this.
QRadioButton* ReportDialog::option(const QString& group, int index) const {
    return groups_.value(group).value(index);
}

QCheckBox* ReportDialog::check(const QString& name) const {
    return checks_.value(name);
}

QComboBox* ReportDialog::list(const QString& name) const {
    return lists_.value(name);
}

// Runs the filling once. A window hidden and shown again keeps what the user entered instead of
// going back to the defaults.
void ReportDialog::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (activated_) return;
    activated_ = true;
    installFormKeys(this);
    firstActivation();
}

// Works in the order lists, customer ends, defaults, focus, hook. A failed list is reported and
// left empty while the rest goes on, but a failure in the customer ends returns at once, so no
// default dates, focus or activated hook follow.
void ReportDialog::firstActivation() {
    BusyCursor busy;
    for (const ReportField& f : spec_.fields) {
        if (f.kind != ReportField::List || !f.items) continue;
        QComboBox* c = lists_.value(f.name);
        c->clear();
        try {
            c->addItems(f.items());
        } catch (const db::Error& e) {
            // Ended before the box opens, since the box waits for the user while `busy` is still
            // in scope.
            busy.done();
            error(e.text(), f.message, this);
        }
        // Adding items to an empty combo box selects the first one; this takes it back so that the
        // list starts blank and nothing is chosen unseen.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (const ReportField& f : spec_.fields) {
        if (f.kind != ReportField::CustomerRange || !spec_.customerEnds) continue;
        try {
            const auto ends = spec_.customerEnds();
            // No ends means there are no customers to choose between, so the user is told to add
            // some first.
            if (!ends) {
                busy.done();
                message({QStringLiteral("請先新增「客戶資料」!"), QStringLiteral("訊息"), Icon::Information}, this);
                return;
            }
            rangeFields_[arrayName(f.name, 0)]->setPick(ends->first);
            rangeFields_[arrayName(f.name, 1)]->setPick(ends->second);
        } catch (const db::Error& e) {
            busy.done();
            error(e.text(), QStringLiteral("取得所有客戶資料錯誤"), this);
            return;
        }
    }
    const QString today = core::TodayRoc();
    QLineEdit* first = nullptr;
    for (const ReportField& f : spec_.fields) {
        QLineEdit* from = boxes_.value(f.name);
        QLineEdit* to = boxes_.value(f.name2);
        if (f.kind == ReportField::Dates && !f.noDefault) {
            // From the first of the current month to its end: with 1130515 as today, left(5) gives
            // 11305 and the start is 1130501.
            from->setText(today.left(5) + QStringLiteral("01"));
            if (to) to->setText(core::MonthEndRoc());
        } else if (f.kind == ReportField::Months && !f.noDefault) {
            from->setText(today.left(5));
            if (to) to->setText(today.left(5));
        } else if (f.kind == ReportField::Range && f.fillerShown) {
            // Shows the filler instead of applying it silently in request(). `to` is used without
            // a test, so a Range with fillerShown needs a second box.
            to->setText(f.filler);
        }
        // The first field with a box gets the focus, customer fields aside, unless the spec names
        // another box that exists.
        if (!first && from && f.kind != ReportField::Customer && f.kind != ReportField::CustomerRange) first = from;
    }
    if (!spec_.firstFocus.isEmpty() && boxes_.contains(spec_.firstFocus)) first = boxes_[spec_.firstFocus];
    if (first) {
        first->setFocus();
        first->selectAll();
    }
    // Last, so that the hook can replace the defaults and the focus set above.
    if (spec_.activated) spec_.activated(*this);
}

// A range under an unticked option isn't checked by press(), so a bad date there doesn't stop the
// report. request() still includes its texts; the choice tells which range counts.
bool ReportDialog::rangeInUse(const ReportField& f) const {
    if (f.group.isEmpty()) return true;
    QRadioButton* b = option(f.group, f.option);
    return b && b->isChecked();
}

// Pads every box before judging any, then refuses the first bad one, start before end. Only the
// months kind honours emptyPasses.
bool ReportDialog::checkDates(const ReportField& f) {
    const int length = lengthOf(f);
    QList<QLineEdit*> pair{boxes_.value(f.name)};
    if (!f.name2.isEmpty()) pair << boxes_.value(f.name2);
    for (QLineEdit* b : pair)
        PadControlDate(b, length);
    for (QLineEdit* b : pair) {
        const QString t = b->text().trimmed();
        bool ok;
        // A month is checked as its first day: 11305 becomes 1130501, while 11313 becomes 1131301
        // and fails for its month 13. The size test comes first so that a month of the wrong
        // length can't form a date with the added digits.
        if (f.kind == ReportField::Months)
            ok = (t.isEmpty() && f.emptyPasses) ||
                 (t.size() == length && core::CheckRocDate(t + QStringLiteral("01")) == 0);
        else
            ok = core::CheckRocDate(t) == 0;
        if (ok) continue;
        message({f.message, QStringLiteral("錯誤"), Icon::Warning}, this);
        // Set after the box has closed: when the message names no field, the put-back that follows
        // a refusal keeps the clerk where the step moved the focus.
        b->setFocus();
        b->selectAll();
        return false;
    }
    return true;
}

// Only reads the widgets and checks nothing, so it must run after checkDates() has padded the
// dates. Fields under unticked options are included too.
ReportRequest ReportDialog::request(ReportOutput output) const {
    ReportRequest r;
    r.output = output;
    for (const ReportField& f : spec_.fields) {
        switch (f.kind) {
        case ReportField::Dates:
        case ReportField::Months:
        case ReportField::Range: {
            r.texts.insert(f.name, boxes_[f.name]->text().trimmed());
            if (f.name2.isEmpty()) break;
            QString to = boxes_[f.name2]->text().trimmed();
            // Only the end is filled: a date range with an empty end box goes out with 9999999, an
            // empty start as an empty text.
            if (to.isEmpty()) to = f.filler;
            r.texts.insert(f.name2, to);
            break;
        }
        case ReportField::Text: r.texts.insert(f.name, boxes_[f.name]->text().trimmed()); break;
        case ReportField::Customer:
            r.customerText = customer_->code();
            r.texts.insert(f.name, r.customerText);
            // The last pick counts only while the box still shows its code. If the user has typed
            // over it, customerCode stays empty, which tells press() to look the text up again.
            if (customer_->current() && customer_->current()->code == r.customerText)
                r.customerCode = r.customerText;
            break;
        case ReportField::CustomerRange:
        case ReportField::CodeRange: {
            r.texts.insert(arrayName(f.name, 0), boxes_[arrayName(f.name, 0)]->text().trimmed());
            QString to = boxes_[arrayName(f.name, 1)]->text().trimmed();
            r.texts.insert(arrayName(f.name, 1), to.isEmpty() ? f.filler : to);
            break;
        }
        case ReportField::List: r.texts.insert(f.name, lists_[f.name]->currentText().trimmed()); break;
        case ReportField::Choice: {
            // Stays 0 when no button is ticked, which the reader of the request can't tell from
            // the first option.
            int chosen = 0;
            const auto& buttons = groups_[f.name];
            for (int i = 0; i < buttons.size(); ++i)
                if (buttons[i]->isChecked()) {
                    chosen = i;
                    break;
                }
            r.choices.insert(f.name, chosen);
            break;
        }
        case ReportField::Check: r.checks.insert(f.name, checks_[f.name]->isChecked()); break;
        }
    }
    return r;
}

// True means that nothing was refused and the callback, if set, has run; it says nothing of
// whether the report found rows. The first refusal ends the press, so the user sees one at a time.
bool ReportDialog::press(ReportOutput output) {
    // A code or a figure past its box, refused in it.
    if (!EndCodeLengths(this) || !EndFigureEntries(this)) return false;
    for (const ReportField& f : spec_.fields)
        if ((f.kind == ReportField::Dates || f.kind == ReportField::Months) && rangeInUse(f) && !checkDates(f))
            return false;
    // Taken once the dates are padded and accepted. The steps below change only this copy's
    // customer entries, so later edits to the boxes don't reach it.
    ReportRequest r = request(output);
    for (const ReportField& f : spec_.fields)
        if (f.kind == ReportField::CustomerRange && !resolveRange(f, r)) return false;
    if (customer_ && !r.customerText.isEmpty() && r.customerCode.isEmpty()) {
        // Resolved again now: the box may hold anything the user typed since.
        try {
            std::optional<CodePick> found;
            if (spec_.customers.resolve) found = spec_.customers.resolve(r.customerText);
            if (found) {
                // Three outcomes: a resolved text gives its code; a text that only customerExists
                // accepts goes on with customerCode empty and customerText as typed; anything else
                // is refused.
                r.customerCode = found->code;
            } else if (!spec_.customerExists || !spec_.customerExists(r.customerText)) {
                message({QStringLiteral("查無此客戶: ") + r.customerText, QStringLiteral("訊息"), Icon::Warning},
                        this);
                customer_->box()->setFocus();
                customer_->box()->selectAll();
                return false;
            }
        } catch (const db::Error& e) {
            printError(e.text());
            return false;
        }
    }
    if (run_) run_(r, *this);
    return true;
}

// Replaces the typed ends in `r` with the codes found and shows each pick in its box. Without a
// resolve function, any text typed is refused as unknown.
bool ReportDialog::resolveRange(const ReportField& f, ReportRequest& r) {
    for (int i = 0; i < 2; ++i) {
        CodeField* field = rangeFields_[arrayName(f.name, i)];
        const QString text = field->code();
        // Leaves what request() stored: an empty start, or the filler for the end.
        if (text.isEmpty()) continue; // an open end
        try {
            const std::optional<CodePick> found = spec_.customers.resolve ? spec_.customers.resolve(text) : std::nullopt;
            if (!found) {
                message({QStringLiteral("查無此客戶: ") + text, QStringLiteral("訊息"), Icon::Warning}, this);
                field->box()->setFocus();
                field->box()->selectAll();
                return false;
            }
            // The first end keeps its resolved pick even if the second is then refused.
            field->setPick(*found);
            r.texts.insert(arrayName(f.name, i), found->code);
        } catch (const db::Error& e) {
            printError(e.text());
            return false;
        }
    }
    return true;
}

// The text quotes no caption, so NamedField() finds nothing and, unless the focus has moved since,
// the clerk returns to the field last typed into in this window.
void ReportDialog::noRows() {
    message({QStringLiteral("查無任何資料!"), QStringLiteral("訊息"), Icon::Warning}, this);
}

// Database errors from the customer lookups in press() and resolveRange() also come here, so this
// title can appear before the callback has started.
void ReportDialog::printError(const QString& text) {
    message({text, QStringLiteral("印表錯誤"), Icon::Error}, this);
}

} // namespace ui
