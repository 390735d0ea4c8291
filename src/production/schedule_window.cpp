/*
 * Runs the press schedule window: builds its header, second toolbar and sort options, and carries
 * a schedule between the screen and the store. The document frame drives it through overrides:
 * readDocument empties the screen and loads, showDocument fills the sheet, newRecordDefaults
 * starts a blank schedule and lists the open orders. DetailRowCount says how many sheet rows count
 * as lines, ShownCode holds the number a schedule was loaded under, and filledWith_ keeps the rows
 * as first shown. SaveSchedule hands all three to the store's save, so code that empties or
 * refills the sheet must keep the count and filledWith_ in step with it.
 */
#include "production/schedule_window.h"

#include "core/rocdate.h"
#include "core/state.h"
#include "db/db.h"
#include "orders/order_hours_dialog.h"
#include "orders/order_hours_store.h"
#include "production/schedule_print.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace production {

namespace {
const QString kScheduleAdd = QStringLiteral("新增"), kScheduleEdit = QStringLiteral("修改");
// Each text is at once the key's name, its caption and the orientation passed to
// OpenLayoutChooser, so changing one changes what the chooser receives.
const QStringList kSchedulePrintKeys{QStringLiteral("直印"), QStringLiteral("橫印")};
} // namespace

ScheduleWindow::ScheduleWindow(QWidget* parent)
    : DocumentWindow(QStringLiteral("frm排程作業系統"), QStringLiteral("印刷排程作業"), 100, sc::Count, parent) {
    // Toolbar1: the two print keys stand in for "print"; nothing prints on F4.
    if (QAction* print = button(QStringLiteral("print"))) print->setVisible(false);
    removeHotKey(Qt::Key_F4);
    // They print the schedule stored.
    for (const QString& key : kSchedulePrintKeys)
        addButton(
            key, key, key, ui::KeyActs::Record, [this, key] { OpenLayoutChooser(key); },
            QStringLiteral("reload"));
    setHotKey(Qt::Key_Escape, Qt::NoModifier, false, {}, [this] {
        if (ui::ask(QStringLiteral("確定離開排程作業系統嗎？"), ui::appTitle(), this)) close();
    });
    setAction(QStringLiteral("save"), [this] { SaveSchedule(); });
    // The old lines, filledWith_ and the order panel are emptied before the frame enters its edit
    // mode.
    setAction(QStringLiteral("edit"), [this] {
        clearSchedule();
        EditRecord();
    });
    setAction(QStringLiteral("add"), [this] {
        AddRecord();
        linesSheet()->setFocus();
    });

    toolbar2_ = new QToolBar(QStringLiteral("Toolbar2"), this);
    toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
    toolbar2_->setMovable(false);
    toolbar2_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(toolbar2_);
    // The hours of the order on the line chosen: on while the line holds one.
    hours_ = declareKey(ui::addToolbarKey(toolbar2_, QStringLiteral("耗時"), QStringLiteral("耗時"),
                                          QStringLiteral("耗時資料")),
                        ui::KeyActs::Page);
    hours_->setEnabled(false);
    // The toolbar is off while the modal dialog runs, and comes back on even when ShowOrderHours
    // returns at once for a line without an order.
    connect(hours_, &QAction::triggered, this, [this] {
        toolbar2_->setEnabled(false);
        ShowOrderHours();
        toolbar2_->setEnabled(true);
    });

    // Header: number and date, the order panel, the sort panel.
    auto* g = new QGridLayout(headerArea());
    g->setContentsMargins(0, 0, 0, 0);
    number_ = new QLineEdit(headerArea());
    number_->setObjectName(QStringLiteral("txt排程單號"));
    // Ten characters hold a generated number exactly: a 7-digit ROC date plus a 3-digit serial.
    ui::setBoxLength(number_, 10);
    number_->setFixedWidth(ui::twips(1500));
    ui::upperKeys(number_);
    date_ = new QLineEdit(headerArea());
    date_->setObjectName(QStringLiteral("txt排程日期"));
    ui::setBoxLength(date_, 7);
    date_->setFixedWidth(ui::twips(1000));
    ui::filterKeys(date_, 1);
    connect(date_, &QLineEdit::editingFinished, this, [this] { ui::PadControlDate(date_, 7); });
    setKeyField(number_, QStringLiteral("排程單號"));
    setRecordOrder(ScheduleRecordOrder());
    setFirstField(date_);
    g->addWidget(new QLabel(QStringLiteral("排程單號:"), headerArea()), 0, 0);
    g->addWidget(number_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("日期:"), headerArea()), 1, 0);
    g->addWidget(date_, 1, 1);

    auto* panel = new QFrame(headerArea());
    panel->setObjectName(QStringLiteral("pic產品視窗"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* pg = new QGridLayout(panel);
    pg->setContentsMargins(4, 2, 4, 2);
    const std::pair<const char*, const char*> labels[] = {
        {"訂單單號:", "lbl訂單單號"}, {"小品名:", "lbl小品名"},     {"車數:", "lbl車數"},
        {"版務:", "lbl版務"},         {"客戶單號:", "lbl下單號碼"}, {"預交日期:", "lbl預交日期"}};
    // Three pairs to a grid row, each pair taking a caption column and a value column: i = 4 gives
    // row 1, caption in column 2, value in column 3. The object name doubles as the key into
    // info_.
    for (int i = 0; i < 6; ++i) {
        auto* value = new QLabel(panel);
        value->setObjectName(QString::fromUtf8(labels[i].second));
        value->setMinimumWidth(ui::twips(1800));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        info_.insert(value->objectName(), value);
        pg->addWidget(new QLabel(QString::fromUtf8(labels[i].first), panel), i / 3, (i % 3) * 2);
        pg->addWidget(value, i / 3, (i % 3) * 2 + 1);
    }
    g->addWidget(panel, 0, 2, 2, 1);

    auto* sortPanel = new QFrame(headerArea());
    sortPanel->setObjectName(QStringLiteral("pic排序"));
    auto* sh = new QHBoxLayout(sortPanel);
    sh->setContentsMargins(4, 2, 4, 2);
    sh->addWidget(new QLabel(QStringLiteral("排序:"), sortPanel));
    const QString sortCaptions[] = {QStringLiteral("序"), QStringLiteral("車別"), QStringLiteral("客戶"),
                                    QStringLiteral("單號")};
    // The button index is the ScheduleSort value, so the captions must stay in the order of that
    // enum.
    for (int i = 0; i < 4; ++i) {
        sort_[i] = new QRadioButton(sortCaptions[i], sortPanel);
        sort_[i]->setObjectName(ui::arrayName(QStringLiteral("sopt排序"), i));
        sort_[i]->setFocusPolicy(Qt::NoFocus);
        keepChoice(sort_[i]); // the lines' order, chosen for every schedule shown
        sh->addWidget(sort_[i]);
        // clicked fires for the user's clicks but not for setChecked, which is why
        // newRecordDefaults calls sortChosen itself after checking a button.
        connect(sort_[i], &QRadioButton::clicked, this, [this, i] { sortChosen(i); });
    }
    listButton_ = new QPushButton(QStringLiteral("確定"), sortPanel);
    listButton_->setObjectName(QStringLiteral("scmd顯示資料"));
    listButton_->setFocusPolicy(Qt::NoFocus);
    connect(listButton_, &QPushButton::clicked, this, [this] { ListOpenOrders(); });
    sh->addWidget(listButton_);
    g->addWidget(sortPanel, 0, 3, 2, 1);
    g->setColumnStretch(4, 1);

    setUpSheet();
    buildQueryExtras();
    // Wide enough for the sheet's shown columns on a 1366 × 768 screen.
    resize(ui::twips(19800), ui::twips(9600));
    ui::CenterForm(this);
}

// Gives a null pointer for a name that is not one of the panel's six labels.
QLabel* ScheduleWindow::infoLabel(const QString& name) const {
    return info_.value(name);
}

// Only the first three buttons are tested; the fourth, or no button checked at all, falls through
// to order-number sorting.
ScheduleSort ScheduleWindow::chosenSort() const {
    for (int i = 0; i < 3; ++i)
        if (sort_[i]->isChecked()) return ScheduleSort(i);
    return ScheduleSort::OrderNumber;
}

void ScheduleWindow::emptyInfoLabels() {
    for (QLabel* l : std::as_const(info_))
        l->clear();
}

// The press list is read before the first blank schedule is set up. A database error there is only
// reported, so the window still opens, with PressPhrases as it was.
void ScheduleWindow::firstActivation() {
    LoadPressList();
    AddRecord();
    linesSheet()->setFocus();
}

void ScheduleWindow::LoadPressList() {
    try {
        PressPhrases = orders::PressPhrases();
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有車別資料錯誤"), this);
    }
}

void ScheduleWindow::newRecordDefaults() {
    // Zeroed before the base class runs, so lineCount() already reports no lines during its reset.
    DetailRowCount = 0;
    DocumentWindow::newRecordDefaults();
    linesSheet()->setRowCount(100);
    ui::MarkFieldYellow(number_);
    ShownCode.clear();
    listButton_->setEnabled(true);
    SequenceCounter = 0;
    emptyInfoLabels();
    filledWith_.clear();
    date_->setText(core::TodayRoc());
    // The first sort option lists the open orders at once.
    sort_[0]->setChecked(true);
    sortChosen(0);
}

// The screen is emptied before the read, so a number that is not found or a failed read leaves no
// lines of the previous schedule behind. The list button goes off because open orders are listed
// into a new schedule, where newRecordDefaults turns it on again.
std::optional<Schedule> ScheduleWindow::readDocument(const QString& key) {
    DetailRowCount = 0;
    ui::ClearSheet(linesSheet());
    listButton_->setEnabled(false);
    SequenceCounter = 0;
    emptyInfoLabels();
    filledWith_.clear();
    return LoadSchedule(key, chosenSort());
}

void ScheduleWindow::showDocument(const Schedule& s) {
    number_->setText(s.排程單號);
    date_->setText(s.排程日期);
    ui::SheetGrid* sheet = linesSheet();
    // Without any line to show, one blank row is left and DetailRowCount stays at the 0 set by
    // readDocument, so that row is not saved as a line.
    if (s.rows.isEmpty()) {
        sheet->setRowCount(1);
    } else {
        DetailRowCount = int(s.rows.size());
        sheet->setRowCount(DetailRowCount);
        ui::SheetRows rows;
        for (const ScheduleRow& r : s.rows) {
            rows << QVariantList(r.begin(), r.end());
            // r[0] is the order number. A split order can fill several rows and the first one
            // wins: orders A, B, A leave two entries, A from row 1 and B from row 2.
            if (!filledWith_.contains(r[0])) filledWith_.insert(r[0], r);
        }
        ui::WriteRowsToSheet(sheet, rows);
        ui::ExtendRowCount(DetailRowCount, sheet);
    }
    ShownCode = s.排程單號;
    ShowOrderInfo(sheet->TextRC(1, sc::訂單單號).trimmed());
    // OrderInfo carries no due date, so this label is filled from the first sheet row.
    info_.value(QStringLiteral("lbl預交日期"))->setText(sheet->TextRC(1, sc::預交日期));
}

void ScheduleWindow::SaveSchedule() {
    // Padded here as well, because a save started from a shortcut need not take the focus off the
    // date box, and then editingFinished has not run.
    ui::PadControlDate(date_, 7);
    const bool editing = Mode == kScheduleEdit;
    if (editing && number_->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("「排程單號」欄位不可為空白!"), QStringLiteral("錯誤"), this);
        number_->setFocus();
        return;
    }
    if (core::CheckRocDate(date_->text().trimmed()) != 0) {
        ui::warn(QStringLiteral("「日期」輸入錯誤!"), QStringLiteral("錯誤"), this);
        date_->setFocus();
        ui::SelectAllText(date_);
        return;
    }
    ui::SheetGrid* sheet = linesSheet();
    // Only a new schedule needs a line with a non-zero 序; with DetailRowCount 0 the loop never
    // runs and the save is refused. An edit may be stored with no sequenced line.
    if (!editing) {
        bool confirmed = false;
        for (int r = 1; r <= DetailRowCount && !confirmed; ++r)
            confirmed = sheet->NumberRC(r, sc::序) != 0; // read whole at the end of its edit
        if (!confirmed) {
            ui::warn(QStringLiteral("至少要有一筆確認明細資料才可儲存!"), QStringLiteral("警告"), this);
            return;
        }
    }
    if (editing && !ui::ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;

    production::ScheduleSave save;
    save.adding = !editing;
    // Taken from ShownCode and not from the box, since the number may have been retyped during the
    // edit; the store needs the old one to find the schedule.
    save.loadedNumber = ShownCode;
    save.number = number_->text().trimmed();
    save.date = date_->text().trimmed();
    // Rows without a 序 go along too. Column c lands at index c - 1, so all 25 cells must be
    // appended, blank ones included.
    for (int r = 1; r <= DetailRowCount; ++r) {
        ScheduleRow row;
        for (int c = 1; c <= sc::Count; ++c)
            row << sheet->TextRC(r, c).trimmed();
        save.rows << row;
    }
    save.filledWith = filledWith_;
    const std::optional<Schedule>& loaded = loadedDocument();
    // A pointer, not a copy: the document must stay in place until the store call below returns.
    // It stays null when adding, as there is no earlier state to compare with.
    if (editing && loaded) save.asLoaded = &*loaded;
    save.today = core::TodayRoc();
    save.writeCompletion = app::state().SystemSettings.Setting15.trimmed() != u"1";
    save.locks = orders::CurrentLockInputs();
    ScheduleSaveResult result;
    // The production:: prefix is needed because this member function hides the store function of
    // the same name. On failure the method returns with the sheet untouched, so the user can
    // correct it and save again.
    if (!storeWithMessages([&] { result = production::SaveSchedule(save); }, editing)) return;
    QString text = editing ? QStringLiteral("資料更新完畢!") : QStringLiteral("資料儲存完畢!");
    // The schedule itself is stored at this point; only the write-back into the listed orders was
    // held back.
    if (!result.lockedOrders.isEmpty())
        text += QStringLiteral("\n下列訂單已審單, 未回寫訂單資料: ") + result.lockedOrders.join(QStringLiteral(", "));
    ui::inform(text, editing ? QStringLiteral("資料更新") : QStringLiteral("資料儲存"), this);
    // Uses the number returned by the store, because a new schedule's box may have been empty and
    // its number drawn during the save.
    ShowRecord(result.number);
}

// The delete comes first: if it throws, the clearing is not reached and the lines stay on screen.
void ScheduleWindow::removeRecord(const QString& number) {
    production::DeleteSchedule(number);
    clearSchedule(); // the frame goes on to the newest schedule, if one is left
}

// Empties the lines and the order panel but leaves the number, the date and ShownCode alone. The
// count is zeroed before linesChanged() so that the frame sees no lines.
void ScheduleWindow::clearSchedule() {
    DetailRowCount = 0;
    ui::ClearSheet(linesSheet());
    filledWith_.clear();
    emptyInfoLabels();
    linesChanged();
}

void ScheduleWindow::ShowOrderHours() {
    // The chosen row's order and press go to the dialog as its arguments.
    const int row = linesSheet()->Row();
    const QString orderNo = linesSheet()->TextRC(row, sc::訂單單號).trimmed();
    if (orderNo.isEmpty()) return;
    const QString press = linesSheet()->TextRC(row, sc::車別).trimmed();
    orders::OrderHoursDialog d(orderNo, press, 0, this);
    ui::runModal(d);
}

// Prints by ShownCode, so a number typed but not yet saved has no effect. The shared state is set
// before the chooser is constructed, and the chooser also gets both values as arguments.
void ScheduleWindow::OpenLayoutChooser(const QString& orientation) {
    if (!ui::EndSheetEdits(this)) return; // a refused cell entry first
    app::state().PrintParameters.PrintOption1 = orientation;
    app::state().SubFormKeys.SubFormKey = ShownCode;
    ScheduleLayoutChooser chooser(orientation, ShownCode, this);
    ui::runModal(chooser);
}

// The window is made without a parent, so the caller takes over its lifetime.
QWidget* createScheduleWindow() {
    return new ScheduleWindow;
}

} // namespace production
