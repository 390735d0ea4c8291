#include "lookups/lookup_dialog.h"

#include "core/state.h"
#include "db/db.h"
#include "lookups/lookup_store.h"
#include "ui/fields.h"
#include "ui/list_grid.h"
#include "ui/messages.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>

namespace lookups {

namespace {

const QString kPickHint = QStringLiteral("選取時請按[ENTER]或滑鼠右鍵一下!!");
constexpr int kFilterRowHeight = 480; // twips

void eraseFoundRow() {
    for (QVariant& v : app::state().Lookup.FoundRow)
        v = QVariant();
}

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

LookupDialog::LookupDialog(const LookupDef& def, QWidget* caller) : QDialog(caller), def_(def) {
    setObjectName(def.name);
    setWindowTitle(def.caption);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ui::twips(def.width), ui::twips(def.height));

    const int top = def.filter == LookupDef::Filter::None ? 0 : ui::twips(kFilterRowHeight);
    if (def.filter != LookupDef::Filter::None) {
        auto* label = new QLabel(def.filterLabel, this);
        label->setObjectName(QStringLiteral("Label1"));
        label->setGeometry(ui::twips(120), ui::twips(120), ui::twips(900), ui::twips(300));
        filterBox_ = new QLineEdit(this);
        filterBox_->setObjectName(QStringLiteral("txt篩選"));
        filterBox_->setMaxLength(20);
        filterBox_->setGeometry(ui::twips(1020), ui::twips(90), ui::twips(1500), ui::twips(330));
        filterBox_->installEventFilter(this);
        const bool confirm = def.filter == LookupDef::Filter::Confirm;
        filterButton_ = new QPushButton(confirm ? QStringLiteral("確定") : QStringLiteral("篩選"), this);
        filterButton_->setObjectName(confirm ? QStringLiteral("scmd確定") : QStringLiteral("scmd篩選"));
        filterButton_->setAutoDefault(false);
        filterButton_->setGeometry(ui::twips(2580), ui::twips(75), ui::twips(800), ui::twips(360));
        connect(filterButton_, &QPushButton::clicked, this, &LookupDialog::runFilterBox);
        int x = 3450;
        for (int i = 0; i < def.sources.size(); ++i) {
            auto* b = new QRadioButton(def.sources[i], this);
            b->setObjectName(QStringLiteral("opt來源_%1").arg(i));
            b->setGeometry(ui::twips(x), ui::twips(90), ui::twips(800), ui::twips(330));
            b->setChecked(i == def.initialSource);
            x += 850;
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
    grid_ = new ui::ListGrid(panel_);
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

    // Loading: the result is erased, so closing without a pick hands back nothing.
    eraseFoundRow();
    auto& lookup = app::state().Lookup;
    if (def.multi) {
        lookup.PickedRows = QVector<QVariantList>(1001, QVariantList(31));
        lookup.DialogConfirmed = false;
    }
    grid_->applyGridColors();

    if (caller) {
        QWidget* reference = caller->window();
        if (def.passedOver.contains(reference->objectName()) && reference->parentWidget())
            reference = reference->parentWidget()->window();
        const QRect screen =
            (reference->screen() ? reference->screen() : QApplication::primaryScreen())->geometry();
        if (def.fixedOffset)
            move(reference->x() + ui::twips(11850) - width(), reference->y() + ui::twips(1150));
        else
            move(placeBeside(reference->frameGeometry(), frameGeometry().size(), screen));
    }
}

void LookupDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!firstActivation_) return;
    firstActivation_ = false;
    setEnabled(false);
    const QString& request = app::state().Lookup.LookupSearchText;
    if (filterBox_ && def_.filterFromRequest) filterBox_->setText(request);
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

void LookupDialog::FillLookupGrid(const QString& text) {
    ui::BusyCursor busy;
    if (!def_.busyStatus.isEmpty()) status_->showMessage(def_.busyStatus);
    try {
        ui::ListRows rows = def_.fill(text, source());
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
    auto& found = app::state().Lookup.FoundRow;
    const int row = grid_->currentRow();
    for (int c = 0; c < grid_->columnCount() && c < int(found.size()); ++c)
        found[c] = QVariant(row < 0 ? QStringLiteral("") : grid_->cellText(row, c));
    accept();
}

void LookupDialog::toggleMark(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    QTableWidgetItem* it = grid_->item(row, 0);
    if (!it) {
        it = new QTableWidgetItem;
        grid_->setItem(row, 0, it);
    }
    it->setText(it->text().isEmpty() ? kPickMark : QString());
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
    auto& lookup = app::state().Lookup;
    // More rows than the 1001 of the protocol are handed back too: the vector grows.
    while (picked.size() < 1001)
        picked << QVariantList(31);
    lookup.PickedRows = picked;
    lookup.DialogConfirmed = true;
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
            QMetaObject::invokeMethod(filterBox_, &QLineEdit::selectAll, Qt::QueuedConnection);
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
        if (isEnabled()) reject();
        return;
    }
    // Enter belongs to the grid and the filter box, never to a default button.
    if (isEnter(e)) return;
    QDialog::keyPressEvent(e);
}

void showLookup(const LookupDef& def, QWidget* caller) {
    LookupDialog dialog(def, caller);
    dialog.exec();
}

QString foundCode() {
    const QVariant& v = app::state().Lookup.FoundRow[0];
    return v.isValid() ? v.toString().trimmed() : QString();
}

} // namespace lookups
