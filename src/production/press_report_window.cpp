/*
 * Runs the entry window for daily press reports on top of DocumentWindow: the constructor wires
 * header fields, line sheet, query panel and toolbar, and the overridden methods carry a
 * PressReport between the screen and the store functions. A report comes in through readDocument
 * and showDocument and goes out through documentOnScreen and writeDocument, with SaveReport
 * checking it and choosing between add and update. The line sheet reports changes through
 * rowsChanged and borrows the help button and discount panel that this window builds. Lookup
 * windows exchange their search text and result through the shared app::state().Lookup. The last
 * query dates live in the Tag property of the two date boxes.
 */
#include "production/press_report_window.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_windows.h"
#include "production/press_report_dialogs.h"
#include "production/press_report_rules.h"
#include "production/press_report_sheet.h"
#include "ui/code_field.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/panels.h"
#include "ui/sheet_grid.h"
#include "ui/worked_out.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace production {

namespace {
// SaveReport compares these with Mode to tell an add from an update, and does nothing in any other
// mode.
const QString kAdd = QStringLiteral("新增"), kEdit = QStringLiteral("修改");
constexpr int kSheetRows = 100;

// The objectName matters beyond styling: CheckPressReport answers with one, and SaveReport finds
// the box to focus by it.
QLineEdit* reportBox(const QString& name, int maxLength, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    ui::setBoxLength(b, maxLength);
    return b;
}

QLabel* figureLabel(const QString& name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips(1400));
    return l;
}

// The staff member whose code or name is typed, else the staff lookup.
ui::LookupSource operatorSource() {
    // Two ways to a staff member: resolve takes typed text straight to FetchOperator, while pick
    // opens the lookup window.
    ui::LookupSource s;
    s.resolve = [](const QString& text) -> std::optional<ui::CodePick> {
        const std::optional<QStringList> row = FetchOperator(text);
        if (!row) return std::nullopt;
        return ui::CodePick{row->value(0), row->value(1), {}};
    };
    s.pick = [](const QString& text, QWidget* caller) -> std::optional<ui::CodePick> {
        // The search text has to be in the shared lookup state before the window opens, and the
        // choice is read back from that state right after it returns. An empty found code counts
        // as nothing picked; the name is taken from column 1 of the found row.
        app::state().Lookup.LookupSearchText = text;
        lookups::showLookup(lookups::業務輔助視窗(), caller);
        const QString code = lookups::foundCode();
        if (code.isEmpty()) return std::nullopt;
        return ui::CodePick{code, app::state().Lookup.FoundRow[1].toString().trimmed(), {}};
    };
    s.resolveErrorTitle = QStringLiteral("依業務代號取得業務資料錯誤");
    s.master = QStringLiteral("業務資料");
    return s;
}
} // namespace

PressReportWindow::PressReportWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm工作日報作業"), QStringLiteral("工作日報作業"), kSheetRows, kPressColumns,
                     parent) {
    // Must come first: it creates the total labels, discount panel, number box and date box that
    // the rest of the constructor hands out or lays out.
    buildHeader();
    lines_ = new PressReportSheet(linesSheet(), this);
    lines_->DecimalFormat = app::state().SystemSettings.DecimalFormat.isEmpty()
                                ? QStringLiteral("0.00")
                                : app::state().SystemSettings.DecimalFormat;
    // Given as a function so that the sheet gets the clock at the moment it asks, not the time the
    // window was opened.
    lines_->now = [] { return QDateTime(core::pcToday(), core::pcTime()); };
    // A pickOrder function set on the window takes the place of the dialog. It is tested at each
    // call, so it may be set after construction.
    lines_->pickOrder = [this](const QString& text) {
        return pickOrder ? pickOrder(text) : PickPressOrder(text, this);
    };
    // Like pickOrder, this can be replaced by a function on the window. Otherwise the customer
    // goes in as the detail key, the search text left by an earlier lookup is cleared, and the
    // price is the leading number of column 3 of the found row.
    lines_->pickUnitPrice = [this](const QString& customer) -> double {
        if (pickUnitPrice) return pickUnitPrice(customer);
        auto& l = app::state().Lookup;
        l.DetailLookupKey = customer;
        l.LookupSearchText.clear();
        lookups::showLookup(lookups::單價輔助視窗(), this);
        return core::LeadingNumber(l.FoundRow[3].toString());
    };
    connect(lines_, &PressReportSheet::rowsChanged, this, [this] { linesChanged(); });

    addLineKey(QStringLiteral("cmd刪除"), QStringLiteral("明細刪除"), [this] { lines_->deleteRow(); });
    assist_ = new QPushButton(QStringLiteral("輔助(F9)"), recordPage());
    assist_->setObjectName(QStringLiteral("cmd輔助"));
    // Without focus policy a click leaves the focus on the cell that wants help. The handler then
    // puts the focus on the sheet before assist() runs, for the case where it was in a header
    // field.
    assist_->setFocusPolicy(Qt::NoFocus);
    assist_->setAutoDefault(false);
    assist_->setEnabled(false);
    connect(assist_, &QPushButton::clicked, this, [this] {
        sheet()->setFocus();
        lines_->assist();
    });
    // From here on the sheet holds the button and the discount panel as well; the button starts
    // disabled.
    lines_->setControls(assist_, ratePanel_, rateLabel_);

    auto* totals = new QHBoxLayout(totalsArea());
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(assist_);
    totals->addStretch();
    // The captions follow the index order of totals_: 0 金額, 1 下車數, 2 另收金額. PressReport and
    // PressReportTotals declare the last two the other way round, so match by name, not by
    // position.
    const char16_t* captions[] = {u"金額:", u"下車數:", u"另收金額:"};
    for (int i = 0; i < 3; ++i) {
        totals->addWidget(new QLabel(QString::fromUtf16(captions[i]), totalsArea()));
        totals->addWidget(totals_[i]);
    }
    sheet()->setMinimumHeight(ui::twips(400 * 9));

    toolbar2_ = new QToolBar(this);
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    // The machines' notes, not the report's: on with no report shown as well.
    QAction* notes = declareKey(toolbar2_->addAction(QStringLiteral("備註")), ui::KeyActs::NoRecord);
    notes->setObjectName(QStringLiteral("機器保養"));
    notes->setToolTip(QStringLiteral("備註"));
    connect(notes, &QAction::triggered, this, [this] {
        // The toolbar is off while the notes are open, so 備註 cannot be triggered a second time
        // before the first call returns.
        toolbar2_->setEnabled(false);
        OpenMaintenanceNotes();
        toolbar2_->setEnabled(true);
    });
    addToolBar(Qt::TopToolBarArea, toolbar2_);

    setKeyField(number_, QStringLiteral("工作單號"));
    setRecordOrder(PressReportRecordOrder());
    setFirstField(date_);
    setAction(QStringLiteral("save"), [this] { SaveReport(); });
    setAction(QStringLiteral("add"), [this] { addReport(); });
    setAction(QStringLiteral("exit"), [this] {
        // closeAsked_ makes closeEvent skip its question for this one close(). It is reset
        // afterwards because the close can still be refused, for instance by a cell entry, and a
        // later close must ask again.
        closeAsked_ = true;
        close();
        closeAsked_ = false;
    });
    // Escape puts the question itself and, once confirmed, closes with closeAsked_ set so that the
    // user is not asked twice.
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (!askToClose()) return;
        closeAsked_ = true;
        close();
        closeAsked_ = false;
    });
    setAction(QStringLiteral("search"), [this] {
        // Either the dates start again from their defaults, or the range kept in Tag comes back,
        // which drops anything typed since the last query or reset.
        if (ResetQueryConditions) {
            setQueryDatesToDefault();
        } else {
            for (QLineEdit* b : queryDate_)
                b->setText(b->property("Tag").toString());
        }
        EnterQueryMode();
        // A kept condition 4 searches without dates, so its date boxes are hidden again.
        if (ResetQueryConditions == false && queryPanel()->condition() == 4) setQueryConditionFields(4);
    });

    // The position in this list is the condition number given to queryPressReportLines (0 工作單號 to
    // 6 印件名稱), and 4 is also tested by number in this window. Adding or moving an entry means
    // changing those places too.
    queryPanel()->setConditions({{QStringLiteral("工作單號"), 10},
                                 {QStringLiteral("機　　號"), 10},
                                 {QStringLiteral("班　　別"), 10},
                                 {QStringLiteral("機　　長"), 20},
                                 {QStringLiteral("訂單單號"), 10},
                                 {QStringLiteral("客戶名稱"), 20},
                                 {QStringLiteral("印件名稱"), 50}});
    ui::upperKeys(queryPanel()->conditionBox());
    buildQueryDates();
    buildPrintPage();
    for (int c : {8, 9, 10, 11, 13, 14, 17})
        listGrid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    resize(ui::twips(20000), ui::twips(10400));
}

void PressReportWindow::buildHeader() {
    auto* g = new QGridLayout(headerArea());
    g->setContentsMargins(0, 0, 0, 0);
    number_ = reportBox(QStringLiteral("txt工作單號"), 9, headerArea());
    ui::upperKeys(number_);
    date_ = reportBox(QStringLiteral("txt日期"), 7, headerArea());
    ui::filterKeys(date_, 1);
    // Pads the date once the box is left; SaveReport pads again for a save started from inside the
    // box.
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    press_ = new QComboBox(headerArea());
    press_->setObjectName(QStringLiteral("cbo車別"));
    shift_ = new QComboBox(headerArea());
    shift_->setObjectName(QStringLiteral("cbo班別"));
    for (QComboBox* c : {press_, shift_}) {
        // Being editable lets the box show a press or shift that is not in the phrase list:
        // setCurrentText in showDocument would otherwise ignore a text without a matching entry.
        c->setEditable(true);
        c->setMinimumWidth(ui::twips(1800));
        ui::setExempt(c); // their lists stay while the window changes modes
    }
    ui::CodeField::Names names{QStringLiteral("txt機長代號"), QStringLiteral("scmd機長代號"), QStringLiteral("lbl機長"),
                               QStringLiteral("...")};
    operator_ = new ui::CodeField(names, operatorSource(), headerArea());
    operator_->setMaxLength(10);
    operator_->setCaption(QStringLiteral("機長"));
    operator_->setButtonSearchesTyped(false);
    operator_->nameLabel()->setMinimumWidth(ui::twips(1600));
    // Once an operator is picked the header is done, and typing goes on in the first cell of the
    // sheet.
    connect(operator_, &ui::CodeField::picked, this, [this] {
        sheet()->setFocus();
        sheet()->SetActiveCell(1, 1);
    });

    // Same index order as the captions in the constructor, which also places these labels in the
    // totals row.
    const char* figureNames[] = {"lbl金額", "lbl下車數", "lbl另收金額"};
    for (int i = 0; i < 3; ++i)
        totals_[i] = figureLabel(QString::fromUtf8(figureNames[i]), totalsArea());

    ratePanel_ = new QFrame(headerArea());
    ratePanel_->setObjectName(QStringLiteral("pic現金折扣率"));
    auto* rateRow = new QHBoxLayout(ratePanel_);
    rateRow->setContentsMargins(4, 0, 4, 0);
    auto* rateCaption = new QLabel(QStringLiteral("現金折扣率:"), ratePanel_);
    rateLabel_ = new QLabel(ratePanel_);
    rateLabel_->setObjectName(QStringLiteral("lbl現金折扣率"));
    for (QLabel* l : {rateCaption, rateLabel_})
        l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    rateRow->addWidget(rateCaption);
    rateRow->addWidget(rateLabel_);
    ratePanel_->hide();

    marker_ = new QFrame(headerArea());
    marker_->setObjectName(QStringLiteral("lne機器保養"));
    marker_->setFrameShape(QFrame::HLine);
    marker_->setLineWidth(3);
    marker_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    marker_->setFixedWidth(ui::twips(1200));
    marker_->hide();
    // These three boxes stay hidden and serve as storage for the maintenance notes: showDocument
    // fills them, OpenMaintenanceNotes edits them and documentOnScreen reads them. Their
    // textChanged signal drives the red marker line.
    for (int i = 0; i < 3; ++i) {
        notes_[i] = reportBox(QStringLiteral("txt機器保養%1").arg(i + 1), 255, headerArea());
        notes_[i]->hide();
        connect(notes_[i], &QLineEdit::textChanged, this, &PressReportWindow::notesChanged);
    }

    g->addWidget(new QLabel(QStringLiteral("工作單號:"), headerArea()), 0, 0);
    g->addWidget(number_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("日　　期:"), headerArea()), 0, 2);
    g->addWidget(date_, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("機　　號:"), headerArea()), 0, 4);
    g->addWidget(press_, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("班　　別:"), headerArea()), 0, 6);
    g->addWidget(shift_, 0, 7);
    g->addWidget(new QLabel(QStringLiteral("機　　長:"), headerArea()), 1, 0);
    auto* op = new QHBoxLayout;
    op->addWidget(operator_->box());
    op->addWidget(operator_->button());
    op->addWidget(operator_->nameLabel(), 1);
    g->addLayout(op, 1, 1, 1, 3);
    g->addWidget(ratePanel_, 1, 4, 1, 2);
    g->addWidget(marker_, 1, 6, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(8, 1);

    // Tab runs through the header in reading order and ends in the sheet; the operator's search
    // button is not part of the chain.
    QList<QWidget*> order{number_, date_, press_, shift_, operator_->box(), linesSheet()};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PressReportWindow::buildQueryDates() {
    // The date boxes are added to the query panel's own frame, which is found by its objectName,
    // so renaming it there breaks the look-up here.
    auto* frame = queryPanel()->findChild<QFrame*>(QStringLiteral("span查詢條件"));
    auto* layout = frame ? qobject_cast<QVBoxLayout*>(frame->layout()) : nullptr;
    auto* row = new QHBoxLayout;
    const char16_t* captions[] = {u"起始日期:", u"結束日期:"};
    for (int i = 0; i < 2; ++i) {
        queryDateLabel_[i] = new QLabel(QString::fromUtf16(captions[i]), frame);
        queryDateLabel_[i]->setObjectName(ui::arrayName(QStringLiteral("lbl查詢名稱"), i + 1));
        queryDate_[i] = reportBox(ui::arrayName(QStringLiteral("txt查詢內容"), i + 1), 7, frame);
        ui::filterKeys(queryDate_[i], 1);
        QLineEdit* box = queryDate_[i];
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 7); });
        row->addWidget(queryDateLabel_[i]);
        row->addWidget(box);
    }
    if (layout) layout->insertLayout(3, row);
    for (auto* option : queryPanel()->findChildren<QRadioButton*>()) {
        const QString name = option->objectName();
        if (!name.startsWith(QStringLiteral("sopt查詢條件"))) continue;
        // Takes the condition number out of the object name: for "sopt查詢條件(4)" the text after the
        // bracket is "4)", and without its last character it gives 4.
        const int index = name.mid(name.indexOf(u'(') + 1).chopped(1).toInt();
        connect(option, &QRadioButton::clicked, this, [this, index] { setQueryConditionFields(index); });
    }
    // After a cancelled query the view button is usable only if an earlier query left rows in the
    // list.
    if (auto* cancel = queryPanel()->findChild<QPushButton*>(QStringLiteral("scmd取消")))
        connect(cancel, &QPushButton::clicked, this,
                [this] { queryPanel()->viewButton()->setEnabled(listGrid()->rowCount() > 0); });
}

void PressReportWindow::setQueryDatesToDefault() {
    // The first five digits are the ROC year and month, so the range starts on the first of the
    // month that lay 60 days ago: on 1040615 that day is 1040416 and the box gets 1040401.
    queryDate_[0]->setText(core::TodayMinus60Roc().left(5) + QStringLiteral("01"));
    queryDate_[1]->setText(core::MonthEndRoc());
    // Kept in Tag so that the search action can bring the range back after the boxes were changed.
    for (QLineEdit* b : queryDate_)
        b->setProperty("Tag", b->text().trimmed());
    for (int i = 0; i < 2; ++i) {
        queryDate_[i]->setVisible(true);
        queryDateLabel_[i]->setVisible(true);
    }
}

// Choosing a condition resets the dates to their defaults, so a range typed before the choice is
// lost.
void PressReportWindow::setQueryConditionFields(int option) {
    setQueryDatesToDefault();
    // The order number is looked for in every report, whatever its date.
    for (int i = 0; i < 2; ++i) {
        queryDate_[i]->setVisible(option != 4);
        queryDateLabel_[i]->setVisible(option != 4);
    }
    queryPanel()->conditionBox()->setFocus();
}

ui::SheetGrid* PressReportWindow::sheet() const { return linesSheet(); }

// Zero until the constructor has created the line sheet.
int PressReportWindow::lineCount() const { return lines_ ? lines_->DetailRowCount : 0; }

void PressReportWindow::recalculateTotals() {
    if (!lines_) return;
    const PressReportSheet::Totals t = lines_->totals();
    ui::ShowWorkedOut(totals_[0], core::AmountText(t.amount));
    ui::ShowWorkedOut(totals_[1], core::AmountText(t.impressions));
    ui::ShowWorkedOut(totals_[2], core::AmountText(t.extra));
}

// Notes made up of blanks alone do not count, in line with documentOnScreen, which trims them.
void PressReportWindow::notesChanged() {
    bool any = false;
    for (QLineEdit* n : notes_)
        any = any || !n->text().trimmed().isEmpty();
    marker_->setVisible(any);
}

void PressReportWindow::OpenMaintenanceNotes() {
    const MaintenanceNotes current{notes_[0]->text(), notes_[1]->text(), notes_[2]->text()};
    // An editNotes function set on the window replaces the dialog. No result means the edit was
    // given up, and the notes stay as they were.
    const std::optional<MaintenanceNotes> edited =
        editNotes ? editNotes(current) : EditMaintenanceNotes(current, this);
    if (!edited) return;
    for (int i = 0; i < 3; ++i)
        notes_[i]->setText((*edited)[i]);
}

// Fills the header boxes and those of the print page from one read. When the read fails the
// message is shown and the boxes get just their blank entry, so a press or shift can still be
// typed.
void PressReportWindow::LoadPhraseLists() {
    PressPhraseLists lists;
    try {
        ui::BusyCursor busy;
        // The qualifier is needed: inside the class the plain name means this method, not the
        // store's function.
        lists = production::LoadPhraseLists();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有片語資料錯誤"), this);
    }
    press_->clear();
    press_->addItem(QString());
    press_->addItems(lists.presses);
    shift_->clear();
    shift_->addItem(QString());
    shift_->addItems(lists.shifts);
    pressPrint_->clear();
    pressPrint_->addItem(QString());
    pressPrint_->addItems(lists.presses);
    shiftPrint_->clear();
    shiftPrint_->addItem(QString());
    shiftPrint_->addItems(lists.shifts);
}

// The previous report's lines are cleared before the read, so they do not remain on screen when
// the number is not found or the read throws.
std::optional<PressReport> PressReportWindow::readDocument(const QString& number) {
    lines_->clear();
    ratePanel_->hide();
    marker_->hide();
    return readPressReport(number);
}

void PressReportWindow::showDocument(const PressReport& r) {
    number_->setText(r.工作單號);
    date_->setText(r.日期);
    press_->setCurrentText(r.車別);
    shift_->setCurrentText(r.班別);
    // A report that has a name without a code, or the reverse, still goes through setPick, so that
    // the half it has is shown.
    if (r.機長代號.isEmpty() && r.機長.isEmpty())
        operator_->clear();
    else
        operator_->setPick({r.機長代號, r.機長, {}});
    notes_[0]->setText(r.機器保養1);
    notes_[1]->setText(r.機器保養2);
    notes_[2]->setText(r.機器保養3);
    lines_->load(r.lines);
    // Written after the lines are loaded, so the stored totals are what is shown, whatever the
    // load itself worked out.
    totals_[0]->setText(core::AmountText(r.金額));
    totals_[1]->setText(core::AmountText(r.下車數));
    totals_[2]->setText(core::AmountText(r.另收金額));
}

PressReport PressReportWindow::documentOnScreen() {
    PressReport r;
    r.工作單號 = number_->text().trimmed();
    r.日期 = date_->text().trimmed();
    r.車別 = press_->currentText().trimmed();
    r.班別 = shift_->currentText().trimmed();
    r.機長代號 = operator_->box()->text().trimmed();
    r.機長 = operator_->nameLabel()->text().trimmed();
    r.機器保養1 = notes_[0]->text().trimmed();
    r.機器保養2 = notes_[1]->text().trimmed();
    r.機器保養3 = notes_[2]->text().trimmed();
    r.lines = lines_->lines();
    // The totals are summed from the lines just read and not parsed back from the labels, whose
    // texts are formatted for display.
    const PressReportTotals t = totalsOfLines(r.lines);
    r.金額 = t.金額;
    r.另收金額 = t.另收金額;
    r.下車數 = t.下車數;
    return r;
}

PressReport PressReportWindow::writeDocument(const PressReport& r, const PressReport* asLoaded) {
    return savePressReport(r, asLoaded);
}

// The base class sets its defaults first; what follows adds to them and must stay after that call.
void PressReportWindow::newRecordDefaults() {
    DocumentWindow::newRecordDefaults();
    lines_->clear();
    operator_->clear();
    ui::MarkFieldYellow(number_);
    marker_->hide();
    ratePanel_->hide();
    for (QComboBox* c : {press_, shift_}) {
        ui::setLocked(c, false);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    date_->setText(core::TodayRoc());
    linesChanged();
}

// The focus goes past the number and the date: the date is already today's, and an empty number is
// drawn while saving.
void PressReportWindow::addReport() {
    AddRecord();
    press_->setFocus();
}

void PressReportWindow::removeRecord(const QString& number) { deletePressReport(number); }

void PressReportWindow::SaveReport() {
    const bool editing = Mode == kEdit;
    if (!editing && Mode != kAdd) return;
    if (!lines_->endEdit()) return; // the cell refused its entry and said why
    lines_->RecalcQuantity = lines_->RecalcPrice = lines_->RecalcCharge = false;
    linesChanged();
    ui::PadControlDate(date_, 7);
    PressReport r = documentOnScreen();
    // Only the first problem is reported. The message box comes before the focus change, so the
    // cursor ends up in the field with its text selected, ready to be typed over.
    if (const std::optional<PressReportCheck> check = CheckPressReport(r, editing)) {
        if (check->exclamation)
            ui::warn(check->message, QStringLiteral("錯誤"), this);
        else
            ui::error(check->message, QStringLiteral("錯誤"), this);
        if (auto* field = findChild<QWidget*>(check->field)) {
            field->setFocus();
            ui::SelectAllText(field);
        }
        return;
    }
    // Asked after the check, so the user does not confirm an update that would then be refused.
    if (editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    QString key;
    // An update passes the number the report was opened under, not the one in the box; that is how
    // a changed number reaches the right stored report. An add passes an empty text. On failure
    // ShownCode and the mode stay as they are, and the user can correct and save again.
    if (!storeWithMessages([&] { key = storeDocument(editing ? ShownCode.trimmed() : QString()); }, editing))
        return;
    ShownCode = key;
    if (!editing) {
        // The number may have been drawn during the save, so the box is filled from the returned
        // key before the window goes on to edit the stored report.
        number_->setText(key);
        ui::inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        EditRecord();
    } else {
        ui::inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        // If the number was open for change the window moves to the first record; otherwise the
        // report stays on screen and counts as unchanged from here on.
        if (CodeUnlocked) {
            ShowFirstRecord();
        } else {
            markRecordClean();
        }
    }
}

ui::RecordWindow::QuerySpec PressReportWindow::BuildQuery() {
    for (QLineEdit* b : queryDate_)
        b->setProperty("Tag", b->text().trimmed());
    const int condition = queryPanel()->condition();
    const QString text = queryPanel()->conditionText();
    const QString from = queryDate_[0]->text().trimmed(), to = queryDate_[1]->text().trimmed();
    // The lambda holds copies of the condition, text and dates, so the query uses the values of
    // this moment even if the boxes change before it runs. For condition 4 the hidden dates are
    // passed along too, but that search takes no date range.
    return {[=] { return queryPressReportLines(condition, text, from, to); },
            {1000, 800, 800, 800, 800, 1000, 1000, 2200, 500, 500, 500, 700, 500, 0, 0, 1000, 1000, 900, 0}};
}

void PressReportWindow::firstActivation() {
    // With this result every input is locked, and neither the phrase lists nor a new report are
    // loaded.
    if (GetNewestCode() == 9) {
        ui::LockAllInputs(this);
        return;
    }
    // Comes before addReport because refilling the boxes clears whatever text they hold.
    LoadPhraseLists();
    addReport();
}

bool PressReportWindow::askToClose() {
    return ui::ask(QStringLiteral("確定離開工作日報作業嗎？"), QStringLiteral("詢問"), this);
}

void PressReportWindow::closeEvent(QCloseEvent* e) {
    // Open cell edits are ended first: a refused entry keeps the window open without the question
    // being asked. The base class sees the event only once the close is agreed.
    if (!ui::EndSheetEdits(this) || (!closeAsked_ && !askToClose())) {
        e->ignore();
        return;
    }
    DocumentWindow::closeEvent(e);
}

// The window has no parent, so the caller takes ownership.
QWidget* createPressReportWindow() { return new PressReportWindow; }

} // namespace production
