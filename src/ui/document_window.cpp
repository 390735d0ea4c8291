/*
 * Lays out a document page (header, a bar of line buttons, the line sheet, totals) and keeps the
 * totals in step with the sheet. Cell changes arrive through the sheet's signals and end in
 * linesChanged, directly for a typed edit and once after the event for a batch of writes.
 * SaveDocument runs the check, the question, the storing and the closing message in that order,
 * while storeWithMessages turns the store's known exceptions into a false result.
 */
#include "ui/document_window.h"

#include "db/db.h"
#include "ui/modal.h"
#include "ui/sheet_grid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

DocumentFrame::DocumentFrame(const QString& objectName, const QString& caption, int sheetRows,
                             int sheetColumns, QWidget* parent)
    : RecordWindow(objectName, caption, parent) {
    auto* v = new QVBoxLayout(recordPage());
    header_ = new QWidget(recordPage());
    v->addWidget(header_);
    linesBar_ = new QHBoxLayout;
    linesBar_->addStretch();
    v->addLayout(linesBar_);
    sheet_ = new SheetGrid(sheetRows, sheetColumns, recordPage());
    v->addWidget(sheet_, 1);
    totals_ = new QWidget(recordPage());
    v->addWidget(totals_);

    // A typed entry is committed right after endEdit: its totals follow at once. Rows the
    // window writes come cell by cell, so those are recomputed once when they are all in.
    connect(sheet_, &SheetGrid::endEdit, this, [this](int, int, QString*, bool* cancel) {
        if (!*cancel) typedEdit_ = true;
    });
    connect(sheet_, &QTableWidget::itemChanged, this, [this] {
        if (typedEdit_) {
            // Cleared before the call, so cells written during the recalculation are not taken for
            // typed entries.
            typedEdit_ = false;
            linesChanged();
        } else {
            scheduleLinesChanged();
        }
    });
    connect(sheet_, &SheetGrid::selectionChanged, this, &DocumentFrame::updateLineKeys);
    setAction(QStringLiteral("save"), [this] { SaveDocument(); });
}

DocumentFrame::~DocumentFrame() {
    // Closing the window below moves the sheet's cell; the window's hooks are gone by then.
    disconnect(sheet_, nullptr, this, nullptr);
}

QPushButton* DocumentFrame::addLineKey(const QString& objectName, const QString& caption,
                                       std::function<void()> action) {
    auto* b = new QPushButton(caption, recordPage());
    b->setObjectName(objectName);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    linesBar_->addWidget(b);
    lineKeys_ << b;
    sheet_->holdLineKey(b, [this] { return lineCount(); });
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        // Recalculates at once even if the action's cell writes have scheduled a run; pending_ is
        // cleared on the way, so the scheduled one then does nothing.
        linesChanged();
    });
    updateLineKeys();
    return b;
}

void DocumentFrame::addToLinesBar(QWidget* w) {
    w->setParent(recordPage());
    linesBar_->addWidget(w);
}

void DocumentFrame::newRecordDefaults() {
    ClearSheet(sheet_);
    linesChanged();
}

void DocumentFrame::updateLineKeys() {
    for (QPushButton* b : lineKeys_)
        EnableIfRowInRange(lineCount(), sheet_, b);
}

void DocumentFrame::scheduleLinesChanged() {
    // Many cell changes share one recalculation: 5 rows of 4 cells give 20 changes, of which the
    // first schedules and the other 19 return here.
    if (pending_) return;
    pending_ = true;
    afterEvent(this, [this] {
        if (pending_) linesChanged();
    });
}

void DocumentFrame::linesChanged() {
    pending_ = false;
    recalculateTotals();
    updateLineKeys();
}

bool DocumentFrame::storeWithMessages(const std::function<void()>& store, bool editing) {
    const QString title = editing ? QStringLiteral("更新錯誤") : QStringLiteral("儲存錯誤");
    try {
        BusyCursor busy;
        store();
    } catch (const db::StaleRecord& e) {
        // A stale record gets this title whatever `editing` says, unlike the general db::Error
        // below, whose title follows it.
        error(e.text(), QStringLiteral("更新錯誤"), this);
        return false;
    } catch (const SaveRefused&) {
        return false; // the window has told why
    } catch (const db::Error& e) {
        error(db::isDuplicateKey(e) ? keyCaption() + QStringLiteral("重複!") : e.text(), title, this);
        return false;
    }
    return true;
}

void DocumentFrame::SaveDocument() {
    if (!checkRecord()) return;
    const bool editing = Mode == QStringLiteral("修改");
    if (editing && !ask(QStringLiteral("確定更新此筆資料?"), QStringLiteral("詢問"), this)) return;
    QString key;
    // The store gets the shown key when editing and an empty one for a new document. On failure
    // ShownCode and Mode are not touched here, so the save can be tried again from the same state.
    if (!storeWithMessages([&] { key = storeDocument(editing ? ShownCode.trimmed() : QString()); }, editing))
        return;
    ShownCode = key;
    if (editing) {
        inform(QStringLiteral("資料更新完畢!"), QStringLiteral("資料更新"), this);
        markRecordClean();
    } else {
        inform(QStringLiteral("資料儲存完畢!"), QStringLiteral("資料儲存"), this);
        GetNewestCode();
        ShowRecord(key);
    }
}

} // namespace ui
