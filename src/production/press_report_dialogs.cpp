/*
 * Two modal dialogs of the press report and the functions that run them. One edits three
 * maintenance notes; the other lists orders matching a text and a date range and hands back the
 * texts of the row picked. Callers get an optional, which is empty when the user backed out, so
 * they need not look at dialog codes. The picker fills its list once while being built and again
 * at each press of its button.
 */
#include "production/press_report_dialogs.h"

#include "core/rocdate.h"
#include "db/db.h"
#include "production/press_report_store.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace production {

// Works on copies of the notes in the boxes; the caller's values stay untouched, and the edited
// ones are available through notes(). Boxes are indexed from 0 but named from 1, so boxes_[0] is
// txt機器保養1.
MaintenanceDialog::MaintenanceDialog(const MaintenanceNotes& notes, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm工作機器保養"));
    setWindowTitle(QStringLiteral("備註"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    auto* g = new QVBoxLayout(frame);
    for (int i = 0; i < 3; ++i) {
        boxes_[i] = new QLineEdit(frame);
        boxes_[i]->setObjectName(QStringLiteral("txt機器保養%1").arg(i + 1));
        ui::setBoxLength(boxes_[i], 255);
        boxes_[i]->setMinimumWidth(ui::twips(6000));
        boxes_[i]->setText(notes[i]);
        g->addWidget(boxes_[i]);
    }
    v->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral(" 確 定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    auto* cancel = new QPushButton(QStringLiteral(" 取 消     "), this);
    cancel->setObjectName(QStringLiteral("scmd取消"));
    for (QPushButton* b : {ok, cancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text
        // box would then click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::installFormKeys(this);
    ui::CenterForm(this);
}

MaintenanceNotes MaintenanceDialog::notes() const {
    return {boxes_[0]->text(), boxes_[1]->text(), boxes_[2]->text()};
}

// Three empty strings are a valid result, meaning the notes were cleared; only a cancelled dialog
// gives an empty optional.
std::optional<MaintenanceNotes> EditMaintenanceNotes(const MaintenanceNotes& notes, QWidget* parent) {
    MaintenanceDialog d(notes, parent);
    if (ui::runModal(d) != QDialog::Accepted) return std::nullopt;
    return d.notes();
}

namespace {
const QString kFiltering = QStringLiteral("資料篩選中,請稍候...");
const QString kPickHint = QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!!");
} // namespace

OrderPickerDialog::OrderPickerDialog(const QString& text, QWidget* caller)
    : ui::LookupDialog(QStringLiteral("frm訂單輔助視窗_工作日報"), QStringLiteral("訂單輔助視窗(工作日報)"), false,
                       caller) {
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("txt篩選"));
    top->addWidget(new QLabel(QStringLiteral("篩選單號或品名:"), this));
    top->addWidget(filter_, 1);
    top->addWidget(new QLabel(QStringLiteral("接單日期:"), this));
    for (int i = 0; i < 2; ++i) {
        dates_[i] = new QLineEdit(this);
        dates_[i]->setObjectName(QStringLiteral("txt日期%1").arg(i + 1));
        ui::setBoxLength(dates_[i], 7);
        dates_[i]->setFixedWidth(ui::twips(900));
        ui::filterKeys(dates_[i], 1);
        QLineEdit* box = dates_[i];
        // editingFinished comes on Enter or when the box loses focus, so a short date is padded to
        // seven digits then and not during typing.
        connect(box, &QLineEdit::editingFinished, this, [box] { ui::PadControlDate(box, 7); });
        top->addWidget(dates_[i]);
        if (i == 0) top->addWidget(new QLabel(QStringLiteral("～"), this));
    }
    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QStringLiteral("scmd確定"));
    ok->setAutoDefault(false);
    top->addWidget(ok);
    v->addLayout(top);
    v->addWidget(grid(), 1);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    v->addWidget(status_);

    grid()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid()->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ok, &QPushButton::clicked, this, [this] { FillOrderList(filter_->text().trimmed()); });
    connect(grid(), &ui::ListGrid::recordRequested, this, [this] { pickCurrent(); });

    filter_->setText(text);
    // The range starts on the first day of the month that TodayMinus30Roc falls in: from 1130214
    // the left five digits are 11302, which gives 1130201.
    dates_[0]->setText(core::TodayMinus30Roc().left(5) + QStringLiteral("01"));
    dates_[1]->setText(core::MonthEndRoc());
    resize(ui::twips(9600), ui::twips(6600));
    // Beside the caller, right edges 200 twips apart and 1300 twips below its top.
    if (caller) {
        const QRect c = ui::frameOf(caller->window());
        // The left edge is the caller's right edge less this window's width and the gap: 100 +
        // 1000 - 600 - 13 = 487. A result of zero or below, as with a caller narrower than this
        // window at the screen's left edge, is replaced by a centred position, for each axis
        // separately.
        ui::placeWindow(this, [c](QSize frame, const QRect& screen) {
            int left = c.left() + c.width() - frame.width() - ui::twips(200);
            int top = c.top() + ui::twips(1300);
            if (left <= 0) left = (screen.width() - frame.width()) / 2;
            if (top <= 0) top = (screen.height() - frame.height() - ui::twips(420)) / 2;
            return QPoint(left, top);
        });
    } else {
        ui::CenterForm(this);
    }
    // Must come last, because the fill reads the date boxes and uses the grid and the status bar
    // set up above.
    FillOrderList(text);
}

void OrderPickerDialog::FillOrderList(const QString& text) {
    status_->showMessage(kFiltering);
    try {
        // Lives inside the try block, so it is destroyed before the handler shows its message box.
        // If the query throws, setRows is not reached and the earlier rows stay.
        ui::BusyCursor busy;
        grid()->setRows(pickerOrders(text, dates_[0]->text(), dates_[1]->text()));
        // Positions count the zero-width columns too, so columns 8 to 11 aligned below are those
        // of 500, 500, 500 and 700 twips.
        grid()->setColumnWidthsTwips({1000, 900, 0, 1000, 2400, 0, 0, 0, 500, 500, 500, 700, 500, 0, 0, 0, 0});
        for (int c : {8, 9, 10, 11})
            grid()->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    } catch (const db::Error& e) {
        ui::error(e.text(), QStringLiteral("取得所有訂單資料錯誤"), this);
    }
    status_->showMessage(kPickHint);
}

void OrderPickerDialog::pickCurrent() {
    const int row = grid()->currentRow();
    // Without a current row the dialog stays open.
    if (row < 0) return;
    picked_ = grid()->currentRowTexts();
    for (QString& t : picked_)
        t = t.trimmed();
    // A row whose first cell is blank counts as no pick, yet the dialog still closes as accepted.
    // value(0) gives an empty string even for an empty list.
    if (picked_.value(0).isEmpty()) picked_.clear();
    accept();
}

void OrderPickerDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        picked_.clear();
        reject();
        return;
    }
    // Enter in the filter box does not run the filter; only the button does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return;
    ui::LookupDialog::keyPressEvent(e);
}

// Judges by the picked texts and not by the dialog's result, since pickCurrent accepts with an
// empty list when the first cell is blank.
std::optional<QStringList> PickPressOrder(const QString& text, QWidget* caller) {
    OrderPickerDialog d(text, caller);
    ui::runModal(d);
    if (d.picked().isEmpty()) return std::nullopt;
    return d.picked();
}

} // namespace production
