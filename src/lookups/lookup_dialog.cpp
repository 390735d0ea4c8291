#include "lookups/lookup_dialog.h"

#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_store.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/windows.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>

namespace lookups {

namespace {

const QString kPickHint = QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!");
constexpr int kFilterRowHeight = 480; // twips

bool isEnter(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

QPoint placeBeside(const QRect& reference, const QSize& size, const QRect& screen) {
    const int centredX = screen.x() + (screen.width() - size.width()) / 2;
    const int centredY = screen.y() + (screen.height() - size.height() - ui::twips(420)) / 2;
    const int x = reference.x() + reference.width() - size.width() - ui::twips(200);
    const int y = reference.y() + ui::twips(1300);
    return {x > 0 ? x : centredX, y > 0 ? y : centredY};
}

// The marks of a multi-select window live in column 0, not in the base's selection.
LookupDialog::LookupDialog(const LookupDef& def, QWidget* caller)
    : ui::LookupDialog(def.name, def.caption, false, caller), def_(def), grid_(grid()) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ui::twips(def.width), ui::twips(def.height));

    const int top = def.filter == LookupDef::Filter::None ? 0 : ui::twips(kFilterRowHeight);
    if (def.filter != LookupDef::Filter::None) {
        auto* label = new QLabel(def.filterLabel, this);
        label->setObjectName(QStringLiteral("Label1"));
        // Every caption fits its text: a longer one moves what follows it to the right.
        const int labelWidth =
            qMax(ui::twips(900), label->fontMetrics().horizontalAdvance(label->text()) + 2);
        const int shift = labelWidth - ui::twips(900);
        label->setGeometry(ui::twips(120), ui::twips(120), labelWidth, ui::twips(300));
        filterBox_ = new QLineEdit(this);
        filterBox_->setObjectName(QStringLiteral("txt篩選"));
        ui::setBoxLength(filterBox_, 20);
        filterBox_->setGeometry(ui::twips(1020) + shift, ui::twips(90), ui::twips(1500), ui::twips(330));
        filterBox_->installEventFilter(this);
        const bool confirm = def.filter == LookupDef::Filter::Confirm;
        filterButton_ = new QPushButton(confirm ? QStringLiteral("確定") : QStringLiteral("篩選"), this);
        filterButton_->setObjectName(confirm ? QStringLiteral("scmd確定") : QStringLiteral("scmd篩選"));
        filterButton_->setAutoDefault(false);
        filterButton_->setGeometry(ui::twips(2580) + shift, ui::twips(75), ui::twips(800), ui::twips(360));
        connect(filterButton_, &QPushButton::clicked, this, &LookupDialog::runFilterBox);
        int x = ui::twips(3450) + shift;
        for (int i = 0; i < def.sources.size(); ++i) {
            auto* b = new QRadioButton(def.sources[i], this);
            b->setObjectName(QStringLiteral("opt來源_%1").arg(i));
            const int width = qMax(ui::twips(800), b->sizeHint().width());
            b->setGeometry(x, ui::twips(90), width, ui::twips(330));
            b->setChecked(i == def.initialSource);
            x += width + ui::twips(50);
            connect(b, &QRadioButton::clicked, this, [this] {
                FillLookupGrid(def_.sourceRunsRequest ? app::state().Lookup.LookupSearchText
                                                      : filterBox_->text());
                if (def_.sourceRunsRequest) grid_->setFocus();
            });
            sourceButtons_ << b;
        }
    }

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("SSPanel1"));
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    panel_->setGeometry(0, top, width(), height() - top - ui::twips(360));
    grid_->setParent(panel_);
    grid_->setGeometry(ui::twips(120), ui::twips(120), panel_->width() - 2 * ui::twips(120),
                       panel_->height() - 2 * ui::twips(120));
    if (def.rightAligned >= 0) grid_->setColumnAlignment(def.rightAligned, Qt::AlignRight | Qt::AlignVCenter);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    status_->setGeometry(0, height() - ui::twips(360), width(), ui::twips(360));
    status_->showMessage(kPickHint);

    // Loading erased the result (the base), so closing without a pick hands back nothing.
    auto& lookup = app::state().Lookup;
    if (def.multi) {
        lookup.PickedRows = QVector<QVariantList>(1001, QVariantList(31));
        lookup.DialogConfirmed = false;
    }

    if (caller) {
        QWidget* reference = caller->window();
        if (def.passedOver.contains(reference->objectName()) && reference->parentWidget())
            reference = reference->parentWidget()->window();
        const bool fixed = def.fixedOffset;
        // Placed again as it shows and when it is framed: the caller may have gone by then.
        ui::placeWindow(
            this, [reference = QPointer<QWidget>(reference), fixed](QSize frame, const QRect& screen) {
                if (!reference) return ui::centredOnScreen(frame, screen);
                const QRect r = ui::frameOf(reference);
                if (fixed) return QPoint(r.x() + ui::twips(11850) - frame.width(), r.y() + ui::twips(1150));
                return placeBeside(r, frame, screen);
            });
    }
}

void LookupDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    setEnabled(false);
    const QString& request = app::state().Lookup.LookupSearchText;
    if (filterBox_ && def_.filterFromRequest) {
        // The caller's text is shown whole, as the list is filtered by it, however long.
        if (ui::boxLength(filterBox_) < request.size()) ui::setBoxLength(filterBox_, int(request.size()));
        filterBox_->setText(request);
    }
    // The windows with a filter box but no request start unfiltered.
    FillLookupGrid(filterBox_ && !def_.filterFromRequest ? filterBox_->text() : request);
    setEnabled(true);
    grid_->setFocus();
}

int LookupDialog::source() const {
    for (int i = 0; i < sourceButtons_.size(); ++i)
        if (sourceButtons_[i]->isChecked()) return i;
    return 0;
}

QString LookupDialog::listedMaster() const {
    return def_.masters.value(def_.masters.size() > 1 ? source() : 0);
}

void LookupDialog::FillLookupGrid(const QString& text) {
    ui::BusyCursor busy;
    if (!def_.busyStatus.isEmpty()) status_->showMessage(def_.busyStatus);
    try {
        db::ListRows rows = def_.fill(text, source());
        grid_->setRows(rows);
        grid_->setColumnWidthsTwips(def_.widths);
        if (grid_->rowCount() > 0 && grid_->currentRow() < 0) {
            grid_->setCurrentCell(0, 0);
            grid_->selectRow(0);
        }
    } catch (const db::Error& err) {
        busy.done();
        status_->showMessage(kPickHint);
        ui::message({err.text(), def_.errorTitle, ui::Icon::Error}, this);
        return;
    }
    status_->showMessage(kPickHint);
    if (def_.focusGridAfterFill) grid_->setFocus();
}

void LookupDialog::runFilterBox() {
    FillLookupGrid(def_.trimFilter ? filterBox_->text().trimmed() : filterBox_->text());
    if (def_.filter == LookupDef::Filter::Confirm && def_.sourceRunsRequest) grid_->setFocus();
}

void LookupDialog::pickCurrentRow() {
    handBackRow(grid_->currentRow(), false);
    accept();
}

void LookupDialog::toggleMark(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    grid_->setCellText(row, 0, grid_->cellText(row, 0).isEmpty() ? kPickMark : QString());
}

void LookupDialog::ConfirmPicks() {
    QVector<QVariantList> picked;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        if (grid_->cellText(r, 0) != kPickMark) continue;
        QVariantList row(31);
        for (int c = 0; c < grid_->columnCount() && c < 31; ++c)
            row[c] = grid_->cellText(r, c);
        picked << row;
    }
    if (picked.isEmpty()) {
        ui::message({def_.noMarkWarning, QStringLiteral("警告"), ui::Icon::Warning}, this);
        return;
    }
    // More rows than the 1001 of the protocol are handed back too: the vector grows.
    while (picked.size() < 1001)
        picked << QVariantList(31);
    handBackRows(picked);
    accept();
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* e) {
    if (!isEnabled()) return QDialog::eventFilter(watched, e);
    if (watched == filterBox_) {
        if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
            runFilterBox();
            return true;
        }
        if (e->type() == QEvent::FocusIn)
            ui::afterEvent(filterBox_, [box = filterBox_] { box->selectAll(); });
        return false;
    }
    if (watched == grid_ && e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        if (grid_->currentRow() >= 0) pickCurrentRow();
        return true;
    }
    if (watched == grid_->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::RightButton) {
                if (def_.multi)
                    ConfirmPicks();
                else
                    pickCurrentRow();
                return true;
            }
            if (def_.multi && m->button() == Qt::LeftButton) {
                const int row = grid_->rowAt(m->position().toPoint().y());
                if (row >= 0) {
                    grid_->setCurrentCell(row, grid_->currentColumn() < 0 ? 0 : grid_->currentColumn());
                    toggleMark(row);
                }
                return true;
            }
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (def_.doubleClickPicks && grid_->currentRow() >= 0) pickCurrentRow();
            return !def_.doubleClickPicks ? false : true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void LookupDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (isEnabled()) cancel();
        return;
    }
    // Enter belongs to the grid and the filter box, never to a default button.
    if (isEnter(e)) return;
    QDialog::keyPressEvent(e);
}

void showLookup(const LookupDef& def, QWidget* caller) {
    LookupDialog dialog(def, caller);
    LookupDialog::runModal(dialog);
}

QString foundCode() {
    return foundElement(0);
}

QString foundElement(int i) {
    const QVariant& v = app::state().Lookup.FoundRow[i];
    return v.isValid() ? v.toString().trimmed() : QString();
}

} // namespace lookups
