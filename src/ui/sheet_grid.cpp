#include "ui/sheet_grid.h"

#include "core/money.h"
#include "core/state.h"
#include "core/text.h"
#include "db/control_characters.h"
#include "ui/box_guard.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/modal.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <utility>

namespace ui {

// Ends an edit through the grid (SheetGrid::commitData), hands Enter in a cell's editor to
// the grid, and paints the row borders.
class SheetDelegate : public QStyledItemDelegate {
public:
    explicit SheetDelegate(SheetGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opt,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, opt, index);
        if (auto* le = qobject_cast<QLineEdit*>(editor))
            if (const auto& rule = grid_->ColCharRule(index.column() + 1)) filterUserText(le, rule);
        grid_->editor_ = editor;
        grid_->editorIndex_ = index;
        grid_->refusedOnLeaving_ = QString();
        if (auto* le = qobject_cast<QLineEdit*>(editor)) grid_->watchEntry(le);
        return editor;
    }

    // The grid is being destroyed: what its editors hear last (the focus-out of an editor that
    // ~QWidget deletes after the grid's own destructor ran) passes without the grid.
    void standDown() { grid_ = nullptr; }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (!grid_) return false;
        if (e->type() == QEvent::KeyPress && o == grid_->editor_) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                grid_->enterFromEditor(static_cast<QWidget*>(o), k->modifiers());
                return true;
            }
        }
        if (e->type() == QEvent::FocusOut && o == grid_->editor_) {
            // The end of edit a click elsewhere makes on its way to what was clicked.
            const bool was = std::exchange(grid_->leavingByFocus_, true);
            const bool handled = QStyledItemDelegate::eventFilter(o, e);
            grid_->leavingByFocus_ = was;
            return handled;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

    void initStyleOption(QStyleOptionViewItem* opt, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(opt, index);
        if (grid_->ColNumberFormat(index.column() + 1) < 0) return;
        opt->text = grid_->ShownTextRC(index.row() + 1, index.column() + 1);
        opt->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, opt, index);
        const QVariant top = index.data(BorderTopRole), bottom = index.data(BorderBottomRole);
        if (top.isValid()) {
            p->setPen(top.value<QColor>());
            p->drawLine(opt.rect.topLeft(), opt.rect.topRight());
        }
        if (bottom.isValid()) {
            p->setPen(bottom.value<QColor>());
            p->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        }
    }

private:
    SheetGrid* grid_;
};

void SheetGrid::watchEntry(QLineEdit* le) {
    entryReplaced_ = false;
    entryLast_.clear();
    entrySpan_ = {};
    const QPointer<SheetGrid> self(this);
    const auto track = [self, le] {
        if (self && self->editor_ == le) self->entrySpan_ = EditSpan::of(le);
    };
    connect(le, &QLineEdit::selectionChanged, le, track);
    connect(le, &QLineEdit::cursorPositionChanged, le, track);
    // textChanged comes before the selection and the cursor move of the same change.
    connect(le, &QLineEdit::textChanged, le, [self, le](const QString& now) {
        if (!self || self->editor_ != le) return;
        const bool clerks = le->isUndoAvailable(); // the text the cell gave the editor is none
        if (clerks && (now.isEmpty() || self->entrySpan_.coversAll(self->entryLast_)))
            self->entryReplaced_ = true;
        self->entryLast_ = now;
    });
}

SheetGrid::SheetGrid(int rows, int columns, QWidget* parent, const QString& name)
    : QTableWidget(rows, columns, parent) {
    setObjectName(name);
    setItemDelegate(new SheetDelegate(this));
    setSelectionMode(ContiguousSelection);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (r >= 0 && c >= 0) emit selectionChanged(r + 1, c + 1);
        updateLineKeys(); // after the window's own handlers: what they left is judged too
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) { emit clicked(r + 1, c + 1); });
    // Every way a text reaches a cell passes the model: setTextRC, an item's setText, setItem.
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { checkSetCells(from, to); });
}

void SheetGrid::setColMaxBytes(int col, int bytes) {
    if (bytes < 0)
        maxBytes_.remove(col);
    else
        maxBytes_.insert(col, bytes);
}

bool SheetGrid::fitsCol(int col, const QString& text) const {
    const int bytes = ColMaxBytes(col);
    if (bytes < 0) return true;
    const int decimals = ColNumberFormat(col);
    const bool figure = decimals >= 0 && !text.trimmed().isEmpty() && core::IsStrictNumber(text);
    return big5Width(
               figure ? core::AmountText(core::RoundHalfAway(core::StrictNumber(text, QString()), decimals))
                      : text) <= bytes;
}

void SheetGrid::checkSetCells(const QModelIndex& from, const QModelIndex& to) const {
    if (clerkEntry_ || maxBytes_.isEmpty() || !from.isValid() || !to.isValid()) return;
    for (int c = from.column(); c <= to.column(); ++c) {
        const int bytes = ColMaxBytes(c + 1);
        if (bytes < 0) continue;
        for (int r = from.row(); r <= to.row(); ++r) {
            const QString text = TextRC(r + 1, c + 1);
            if (!fitsCol(c + 1, text))
                qCCritical(programFault).noquote()
                    << QStringLiteral(
                           "程式放入「%1」第 %2 列「%3」的文字長於欄位 (可容 %4 位元組, 放入 %5): %6")
                           .arg(faultPlace(this))
                           .arg(r + 1)
                           .arg(ColText(c + 1))
                           .arg(bytes)
                           .arg(big5Width(text))
                           .arg(faultText(text));
        }
    }
}

SheetGrid::~SheetGrid() {
    if (auto* delegate = dynamic_cast<SheetDelegate*>(itemDelegate())) delegate->standDown();
    // The view's own end may still move the current cell: nothing is told of it any more.
    disconnect(this, &QTableWidget::currentCellChanged, this, nullptr);
}

QString SheetGrid::TextRC(int row, int col) const {
    const QTableWidgetItem* it = item(row - 1, col - 1);
    return it ? it->text() : QString();
}

void SheetGrid::setTextRC(int row, int col, const QString& t) {
    if (row < 1 || col < 1 || row > rowCount() || col > columnCount()) return;
    if (QTableWidgetItem* it = item(row - 1, col - 1))
        it->setText(t);
    else
        setItem(row - 1, col - 1, new QTableWidgetItem(t));
}

double SheetGrid::NumberRC(int row, int col) const {
    // Read as the stores read a figure: "1e5" is none, not 100000.
    const QString text = TextRC(row, col);
    return core::IsStrictNumber(text) ? core::StrictNumber(text, QString()) : 0.0;
}

void SheetGrid::setNumberRC(int row, int col, double v, int decimals) {
    setTextRC(row, col,
              decimals < 0 ? core::AmountText(v) : core::RoundHalfAwayText(core::AmountText(v), decimals));
}

QString SheetGrid::ColText(int col) const {
    const QTableWidgetItem* h = horizontalHeaderItem(col - 1);
    return h ? h->text() : QString();
}

void SheetGrid::setColText(int col, const QString& heading) {
    setHorizontalHeaderItem(col - 1, new QTableWidgetItem(heading));
}

void SheetGrid::setColNumberFormat(int col, int decimals) {
    if (col < 1) return;
    if (decimals_.size() < col) decimals_.resize(col, -1);
    decimals_[col - 1] = decimals;
    viewport()->update();
}

QString SheetGrid::ShownTextRC(int row, int col) const {
    const QString text = TextRC(row, col);
    const int decimals = ColNumberFormat(col);
    if (decimals < 0) return text;
    // Only a plain figure takes the format: "1e5" shows as typed, never as 100000.
    if (text.trimmed().isEmpty() || !core::IsStrictNumber(text)) return text;
    return core::RoundHalfAwayText(text, decimals); // on the digits: 2.675 shows 2.68
}

void SheetGrid::setColWidthChars(int col, int chars) {
    setColumnWidth(col - 1, fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 6);
}

QListWidget* SheetGrid::createDropDown() {
    if (!list_) {
        list_ = new QListWidget(viewport());
        list_->setObjectName(objectName());
        list_->hide();
        list_->installEventFilter(this);
        connect(list_, &QListWidget::currentRowChanged, this, [this](int r) {
            if (list_->isVisible()) emit dropDownChanged(r);
        });
    }
    return list_;
}

void SheetGrid::placeDropDown(const QRect& cells) {
    dropCells_ = cells;
    if (!list_) return;
    // Edges are positions between columns/rows; hidden columns take no width.
    auto colX = [this](int pos) {
        return pos <= 0
                   ? 0
                   : columnViewportPosition(pos - 1) + (isColumnHidden(pos - 1) ? 0 : columnWidth(pos - 1));
    };
    const int left = columnViewportPosition(cells.left());
    const int top = rowViewportPosition(cells.top());
    const int rowH = verticalHeader()->defaultSectionSize();
    list_->setGeometry(left, top, qMax(colX(cells.right()) - left, 40),
                       rowH * (cells.bottom() - cells.top()));
}

bool SheetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Arriving in a cell selects it, whatever triggers a window sets: typing or F2 edits.
    if (trigger == CurrentChanged) return false;
    if (trigger & editTriggers() || trigger == AllEditTriggers) {
        bool cancel = false;
        if (index.isValid() && state() != EditingState) {
            emit startEdit(index.row() + 1, index.column() + 1, &cancel);
            if (cancel) return false;
            if (trigger == AnyKeyPressed && event && extendCols_.contains(index.column() + 1)) {
                // Open the editor on the cell's text with the cursor at its end, then type.
                if (!QTableWidget::edit(index, AllEditTriggers, nullptr)) return false;
                if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
                    line->deselect();
                    line->end(false);
                    QCoreApplication::sendEvent(line, event);
                }
                return true;
            }
        }
    }
    return QTableWidget::edit(index, trigger, event);
}

void SheetGrid::setColExtendOnType(int col, bool extend) {
    extendCols_.removeAll(col);
    if (extend) extendCols_ << col;
}

void SheetGrid::setColCharRule(int col, std::function<int(int)> rule) {
    if (rule)
        charRules_.insert(col, std::move(rule));
    else
        charRules_.remove(col);
}

const std::function<int(int)>& SheetGrid::ColCharRule(int col) const {
    static const std::function<int(int)> none;
    const auto it = charRules_.constFind(col);
    return it == charRules_.cend() ? none : *it;
}

void SheetGrid::commitData(QWidget* editor) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return QTableWidget::commitData(editor);
    // Another editor than the open one is gone already; a second end while the
    // handler runs (its box took the focus) is the same end.
    if (line != editor_ || committing_ || standingDown() || !editorIndex_.isValid()) return;
    const QPersistentModelIndex index = editorIndex_;
    // An edit opened and left untouched (F2 or a double-click, then away or an action) is no
    // entry: the cell keeps what it holds, and nothing is worked out of it. Enter in it is the
    // clerk's entry (an empty code cell so opens its lookup).
    if (!entering_ && !line->isModified() && line->text() == index.data(Qt::EditRole).toString()) return;
    QPointer<QLineEdit> guard(line);
    QString text = line->text();
    const QString typed = text;
    bool cancel = false;
    keepEditing_ = keepTyped_ = false;
    committing_ = line;
    line->removeEventFilter(itemDelegate()); // the handler's boxes take the focus from it
    QPointer<SheetGrid> self(this);
    const int notices = noticesShown();
    emit endEdit(index.row() + 1, index.column() + 1, &text, &cancel);
    if (!self) return; // closed with its window while a box was up
    committing_ = nullptr;
    if (noticesShown() != notices) {
        // The handler said something of the entry (a cut, a code looked up in vain): the
        // action this end of edit is for, or the one of the button a click away pressed,
        // stops there, its own checks and boxes after the entry's box unseen.
        if (forAction_) spoke_ = true;
        if (leavingByFocus_ && !spokeOnLeaving_) {
            spokeOnLeaving_ = true;
            afterEvent(this, [this] { spokeOnLeaving_ = false; });
        }
    }
    const std::optional<QAbstractItemDelegate::EndEditHint> asked = std::exchange(closeAsked_, std::nullopt);
    if (!guard) return;
    guard->installEventFilter(itemDelegate());
    refusedOnLeaving_.clear();
    if (std::exchange(keepEditing_, false)) {
        if (std::exchange(keepTyped_, false)) text = typed;
        held_ = guard;
        guard->setText(text);
        guard->deselect();
        guard->end(false);
        if (leavingByFocus_) {
            // For the click that took the focus away, until the event loop turns again.
            refusedOnLeaving_ = text;
            afterEvent(this, [this] { refusedOnLeaving_ = QString(); });
        }
        return;
    }
    if (!cancel) {
        clerkEntry_ = true;
        model()->setData(index, text, Qt::EditRole);
        clerkEntry_ = false;
    }
    // The handler moved the current cell: the edit ends there, as the move asked.
    if (asked) closeAndMove(guard, *asked);
}

void SheetGrid::closeAndMove(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Arriving in a cell selects it; its editor opens when the user types or presses F2.
    const bool next = hint == QAbstractItemDelegate::EditNextItem,
               previous = hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, next || previous ? QAbstractItemDelegate::NoHint : hint);
    // Closed: Qt's own end of the same edit, still queued behind a moved cell, finds none open.
    if (editor_ == editor) editor_ = nullptr;
    if (!next && !previous) return;
    const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (to.isValid()) setCurrentIndex(to);
}

void SheetGrid::enterFromEditor(QWidget* editor, Qt::KeyboardModifiers modifiers) {
    // Enter ends the edit as leaving the cell does, then acts as Enter on the grid: the
    // window's meaning of it first, else on to the next cell. A refused entry keeps the
    // user in the cell; an end of edit that moved the current cell has gone where it chose.
    const QPersistentModelIndex at = currentIndex();
    QPointer<QWidget> guard(editor);
    QPointer<SheetGrid> self(this);
    entering_ = true;
    commitData(editor);
    if (!self) return;
    entering_ = false;
    if (guard) closeEditor(guard, QAbstractItemDelegate::NoHint);
    if (guard && guard == editor_) return;
    if (QModelIndex(at) != currentIndex()) return;
    setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, modifiers);
    QCoreApplication::sendEvent(this, &enter);
}

void SheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!editor || editor != editor_) return; // gone already
    if (editor == committing_) {
        closeAsked_ = hint; // closed once its handler is done
        return;
    }
    if (editor == held_) {
        held_ = nullptr;
        if (hint != QAbstractItemDelegate::RevertModelCache) {
            // The user stays in the cell, also when a click took the current cell elsewhere.
            afterEvent(this, [this, guard = QPointer<QWidget>(editor)] {
                if (!guard || guard != editor_ || !editorIndex_.isValid()) return;
                if (currentIndex() != editorIndex_) setCurrentIndex(editorIndex_);
                guard->setFocus();
            });
            editor->setFocus();
            return;
        }
    }
    closeAndMove(editor, hint);
}

void SheetGrid::abandonEdit() {
    if (!editor_) return;
    if (editor_ == held_) held_ = nullptr;
    closeAndMove(editor_, QAbstractItemDelegate::RevertModelCache);
}

bool SheetGrid::commitEdit(bool forAction) {
    QPointer<SheetGrid> self(this);
    // A click away ended the edit on its way to the button whose action this is, and what
    // the entry's handler said then stops the action.
    if (forAction && spokeOnLeaving_) return false;
    const bool wasForAction = std::exchange(forAction_, forAction);
    spoke_ = false;
    const auto restore = qScopeGuard([&] {
        if (self) forAction_ = wasForAction;
    });
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        if (!editor->isVisible()) continue;
        // Clicked away from a refused entry: the click's focus-out said so already, the action
        // of the button clicked need not say it again.
        if (editor == editor_ && !refusedOnLeaving_.isNull() && editor->text() == refusedOnLeaving_)
            return false;
        QPointer<QLineEdit> guard(editor);
        commitData(editor);
        if (!self) return true;
        if (guard) closeEditor(guard, QAbstractItemDelegate::NoHint);
    }
    if (forAction && spoke_) return false;
    return !editor_ || !editor_->isVisible();
}

void SheetGrid::holdLineKey(QWidget* key, std::function<int()> lines, std::function<bool()> allowed) {
    lineKeys_.append({key, std::move(lines), std::move(allowed)});
}

void SheetGrid::updateLineKeys(bool mayEnable) {
    // A window never shown, or being torn down, is asked for its counts by nobody.
    if (!windowClass_ || standingDown()) return;
    for (const LineKey& k : std::as_const(lineKeys_)) {
        if (!k.key) continue;
        const bool on = IsRowInRange(k.lines(), this) && (!k.allowed || k.allowed());
        if (!on || mayEnable) k.key->setEnabled(on);
    }
}

bool SheetGrid::standingDown() const {
    // A window's class shrinks back to its bases while it is destroyed.
    return windowClass_ && window()->metaObject() != windowClass_;
}

void SheetGrid::showEvent(QShowEvent* e) {
    QTableWidget::showEvent(e);
    windowClass_ = window()->metaObject(); // whole while shown; moved grids learn their new window
    updateLineKeys(false);
}

void SheetGrid::hideDropDown() {
    if (list_) list_->hide();
    setFocus();
}

bool SheetGrid::eventFilter(QObject* o, QEvent* e) {
    // Esc on the in-cell list closes the list, not the window behind it.
    if (o == list_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        hideDropDown();
        return true;
    }
    return QTableWidget::eventFilter(o, e);
}

void SheetGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && list_ && list_->isVisible()) {
        hideDropDown();
        e->accept();
        return;
    }
    bool handled = false;
    emit keyPressed(e->key(), e->modifiers(), &handled);
    if (handled) return;
    const bool modified = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Enter moves on as Tab does, where the window gave it no meaning of its own.
    if (!isEditing() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QTableWidget::keyPressEvent(&tab);
        e->accept();
        return;
    }
    if (!isEditing() && !modified && currentIndex().isValid()) {
        if (e->key() == Qt::Key_F2) {
            // F2 edits the cell as it stands, the cursor after its text.
            if (edit(currentIndex(), EditKeyPressed, e))
                if (auto* line = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
                    line->deselect();
                    line->end(false);
                }
            e->accept();
            return;
        }
        const QString text = e->text();
        if (!text.isEmpty() && db::IsControlCharacterAt(text, 0)) {
            // A control character that is no key of the grid's starts no edit: no box takes one.
            if (e->key() == 0 || e->key() == Qt::Key_unknown) {
                e->accept();
                return;
            }
        } else if (!text.isEmpty()) {
            // A typed character starts the edit with that character, as in any spreadsheet;
            // a cell that may not be edited takes nothing (no jump to a matching cell), nor
            // does a column whose rule refuses the character. The editor applies the rule.
            if (const auto& rule = ColCharRule(currentIndex().column() + 1))
                for (QChar c : text)
                    if (rule(c.unicode()) == 0) {
                        e->accept();
                        return;
                    }
            edit(currentIndex(), AnyKeyPressed, e);
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

void SheetGrid::inputMethodEvent(QInputMethodEvent* e) {
    // A character composed by an input method starts the edit too and lands in the cell.
    if (!isEditing() && !e->commitString().isEmpty() && currentIndex().isValid()) {
        const QString commit = e->commitString();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, commit);
        if (edit(currentIndex(), AnyKeyPressed, &key)) {
            e->accept();
            return;
        }
    }
    QTableWidget::inputMethodEvent(e);
}

void SetSheetRowHeight(int heightTwips, SheetGrid* grid) {
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(twips(heightTwips));
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, twips(heightTwips));
}

void ClearSheet(SheetGrid* grid) {
    grid->setUpdatesEnabled(false);
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* it = grid->item(r, c))
                it->setText(QString()); // values only; the looks stay
    grid->SetActiveCell(1, 1);
    grid->scrollToTop();
    grid->horizontalScrollBar()->setValue(0);
    grid->setUpdatesEnabled(true);
    // The lines are gone, the window's count with them once its step is done.
    afterEvent(grid, [grid] { grid->updateLineKeys(false); });
}

void WriteRowsToSheet(SheetGrid* grid, const SheetRows& rows) {
    grid->setUpdatesEnabled(false);
    for (int r = 0; r < rows.size(); ++r)
        for (int f = 0; f < rows[r].size(); ++f)
            grid->setTextRC(r + 1, f + 1, core::TrimmedText(rows[r][f]));
    grid->setUpdatesEnabled(true);
}

void WriteRowsToSheet(SheetGrid* grid, const QVector<QStringList>& rows) {
    SheetRows values;
    values.reserve(rows.size());
    for (const QStringList& r : rows) {
        QVariantList cells;
        for (const QString& c : r)
            cells << c;
        values << cells;
    }
    WriteRowsToSheet(grid, values);
}

void ReadSheetToArray(SheetGrid* grid, QVector<QStringList>& array) {
    int last = 0;
    for (int r = grid->MaxRow(); r >= 1 && last == 0; --r)
        for (int c = 1; c <= grid->MaxCol(); ++c)
            if (!grid->TextRC(r, c).isEmpty()) {
                last = r;
                break;
            }
    array.clear();
    if (last == 0) {
        array << QStringList{QString()};
        return;
    }
    for (int r = 1; r <= last; ++r) {
        QStringList row;
        for (int c = 1; c <= grid->MaxCol(); ++c)
            row << grid->TextRC(r, c);
        array << row;
    }
}

void DeleteSheetRow(SheetGrid* grid, int row) {
    if (row <= 0) row = grid->Row();
    if (row < 1 || row > grid->MaxRow()) return;
    // The rows below move up; the grid keeps its size.
    for (int r = row; r < grid->MaxRow(); ++r)
        for (int c = 1; c <= grid->MaxCol(); ++c)
            grid->setTextRC(r, c, grid->TextRC(r + 1, c));
    for (int c = 1; c <= grid->MaxCol(); ++c)
        grid->setTextRC(grid->MaxRow(), c, QString());
}

bool IsPreviousRowFilled(SheetGrid* grid) {
    const int row = grid->Row();
    if (row <= 1) return true;
    for (int c = 1; c <= grid->MaxCol(); ++c)
        if (!grid->TextRC(row - 1, c).trimmed().isEmpty()) return true;
    return false;
}

void ExtendRowCount(int& rowCounter, SheetGrid* grid) {
    if (grid->Row() > rowCounter) ++rowCounter;
}

bool IsRowInRange(int rowCounter, SheetGrid* grid) {
    return grid->Row() >= 1 && grid->Row() <= rowCounter;
}

void EnableIfRowInRange(int rowCounter, SheetGrid* grid, QWidget* control) {
    control->setEnabled(IsRowInRange(rowCounter, grid));
}

bool DeleteSheetLine(int& rowCounter, SheetGrid* grid) {
    const bool line = IsRowInRange(rowCounter, grid);
    if (line) {
        DeleteSheetRow(grid, grid->Row());
        --rowCounter;
    }
    grid->updateLineKeys();
    return line;
}

void EnableIfPreviousRowFilled(QWidget* control, SheetGrid* grid) {
    control->setEnabled(IsPreviousRowFilled(grid));
}

bool EndSheetEdits(QWidget* window) {
    QList<QPointer<SheetGrid>> grids;
    for (SheetGrid* g : window->findChildren<SheetGrid*>())
        grids << g;
    for (const QPointer<SheetGrid>& g : grids)
        if (g && !g->commitEdit(true)) return false;
    return true;
}

int BuildCellDropDown(const QString& kind, SheetGrid* grid, int listId, const SheetRows& rows) {
    QListWidget* list = grid->createDropDown();
    list->hide();
    list->clear();
    const QString current = grid->Text().trimmed();
    list->addItem(current);
    auto add = [list](const QStringList& items) {
        for (const QString& s : items)
            list->addItem(s);
    };
    static const QStringList fieldOne{QStringLiteral("單位"), QStringLiteral("尺寸"), QStringLiteral("機別")};
    for (const QVariantList& rec : rows) {
        if (rec.size() < 2) continue;
        if (fieldOne.contains(kind)) {
            list->addItem(rec[1].toString().trimmed());
            continue;
        }
        if (kind == QStringLiteral("數字")) {
            for (int i = 1; i <= 15; ++i)
                list->addItem(QString::number(i));
            break;
        }
        const QString ling = QStringLiteral("令"), qianChe = QStringLiteral("千車"),
                      che = QStringLiteral("車");
        if (kind == QStringLiteral("另收單位")) {
            if (current == ling)
                add({qianChe});
            else if (current == qianChe)
                add({ling});
            else
                add({ling, qianChe});
            break;
        }
        if (kind == QStringLiteral("完工數量")) {
            const QString a = QStringLiteral("千車計"), b = QStringLiteral("令　數");
            if (current == a)
                add({b, che});
            else if (current == b)
                add({a, che});
            else if (current == che)
                add({a, b});
            else
                add({a, b, che});
            break;
        }
        if (kind == QStringLiteral("工作單位")) {
            if (current == qianChe)
                add({ling, che});
            else if (current == ling)
                add({qianChe, che});
            else if (current == che)
                add({qianChe, ling});
            else
                add({qianChe, ling, che});
            break;
        }
        // A phrase category: field 1 the category, field 2 the text.
        if (rec.size() > 2 && rec[1].toString().trimmed() == kind) {
            const QString text = rec[2].toString().trimmed();
            if (text != current) list->addItem(text);
        }
    }
    list->hide();
    return listId != 0 ? listId : 1;
}

void ShowCellDropDown(int listId, SheetGrid* grid) {
    QListWidget* list = grid->dropDown();
    if (listId == 0 || !list || grid->Row() > 16350) return;
    int k = 0;
    for (int c = grid->Col() + 1; c <= grid->MaxCol() && grid->ColHidden(c); ++c)
        ++k;
    const int n = list->count();
    // A list with nothing to pick would only cover the rows below the cell.
    bool any = false;
    for (int i = 0; i < n && !any; ++i)
        any = !list->item(i)->text().trimmed().isEmpty();
    if (!any) {
        list->hide();
        return;
    }
    grid->placeDropDown(
        QRect(QPoint(grid->Col() - 1, grid->Row() - 1), QPoint(grid->Col() + k, grid->Row() + n + 1)));

    const QString text = grid->Text();
    int chosen = -1;
    if (!text.isEmpty()) {
        const bool printing = app::state().Misc.DetailKind == QStringLiteral("印刷");
        const QString heading = grid->ColText(grid->Col());
        const bool printColumn =
            heading == QStringLiteral("印刷尺寸") || heading == QStringLiteral("印刷色數");
        for (int i = n - 1; i >= 0 && (!printing || printColumn); --i) {
            const QString item = list->item(i)->text();
            bool match;
            if (printing) {
                const int blank = item.indexOf(QLatin1Char(' '));
                match = blank >= 0 && item.left(blank + 1).trimmed() == text;
            } else {
                match = item == text;
            }
            if (match) {
                chosen = i;
                break;
            }
        }
    }
    const QSignalBlocker quiet(list);
    list->setCurrentRow(chosen);
    if (chosen < 0) list->clearSelection();
    list->show();
    list->raise();
}

void HighlightSheetRow(int previousRow, SheetGrid* grid) {
    grid->setUpdatesEnabled(false);
    QFont font(QStringLiteral("新細明體"));
    font.setPointSize(12);
    auto look = [&](int row, bool highlighted) {
        if (row < 1 || row > grid->MaxRow()) return;
        for (int c = 1; c <= grid->MaxCol(); ++c) {
            QTableWidgetItem* it = grid->item(row - 1, c - 1);
            if (!it) {
                it = new QTableWidgetItem;
                grid->setItem(row - 1, c - 1, it);
            }
            it->setFont(font);
            if (highlighted) {
                // Dark text: white marks on the pale yellow could not be read.
                it->setBackground(lightYellow());
                it->setForeground(QColor(Qt::black));
                it->setData(BorderTopRole, QColor(255, 0, 255));
                it->setData(BorderBottomRole, QColor(255, 0, 255));
            } else {
                it->setData(Qt::BackgroundRole, QVariant());
                it->setForeground(QColor(Qt::black));
                it->setData(BorderTopRole, QColor(Qt::black));
                it->setData(BorderBottomRole, QColor(Qt::black));
            }
        }
    };
    const int row = grid->Row();
    look(previousRow == 0 ? 1 : previousRow, false);
    look(row, true);
    grid->SetActiveCell(row, 2);
    grid->setUpdatesEnabled(true);
}

bool PickCellDropDown(int index, int& rowCounter, SheetGrid* grid) {
    QListWidget* list = grid->dropDown();
    if (!list || index < 0 || index >= list->count()) return false;
    grid->setText(list->item(index)->text());
    ExtendRowCount(rowCounter, grid);
    return true;
}

bool IsCharTypedIntoSheet(QObject* target, const QKeyEvent* k, SheetGrid* grid) {
    const bool inSheet =
        target == grid || (target->parent() == grid->viewport() && qobject_cast<QLineEdit*>(target));
    return inSheet && k->text().size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool TypeFilteredChar(QObject* target, const QKeyEvent* k, int filtered, SheetGrid* grid, QWidget* parent) {
    if (!IsPreviousRowFilled(grid)) {
        warn(QStringLiteral("前一列資料尚未輸入!"), QStringLiteral("警告"), parent);
        return true;
    }
    if (filtered == 0) return true;
    if (filtered == k->text()[0].unicode()) return false;
    // Changed (upper-cased, say): the box gets the changed character instead.
    QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers(), QString(QChar(filtered)));
    QCoreApplication::sendEvent(target, &copy);
    return true;
}

std::optional<QString> ReadSheetNumber(const QString& text, int row, const QString& heading, int decimals,
                                       QWidget* parent, bool negativeAllowed) {
    try {
        const double v =
            core::StrictNumber(text, QStringLiteral("第 %1 列的%2").arg(row).arg(heading),
                               negativeAllowed ? core::Negative::Allowed : core::Negative::Refused);
        return core::AmountText(core::RoundHalfAway(v, decimals));
    } catch (const core::AmountRefused& e) {
        warn(e.text(), QStringLiteral("訊息"), parent);
        return std::nullopt;
    }
}

bool RefuseLongEntry(const QString& text, int bytes, const QString& message, SheetGrid* grid,
                     QWidget* parent) {
    if (big5Width(text) <= bytes) return false;
    warn(message, QStringLiteral("訊息"), parent);
    grid->keepEditing();
    return true;
}

EntryLength FitEntryLength(SheetGrid* grid, int row, int col, QString* text, int bytes, const QString& message,
                           QWidget* parent, bool figureCell) {
    const QString shown = grid->TextRC(row, col);
    const int room =
        core::IsFigureText(shown) && !grid->entryReplacedShown() ? qMax(bytes, big5Width(shown)) : bytes;
    const bool figure = figureCell || core::IsFigureText(*text);
    if (big5Width(*text) <= (figure ? room : bytes)) return EntryLength::Fits;
    warn(message, QStringLiteral("訊息"), parent);
    if (figure) {
        grid->keepEditingAsTyped();
        return EntryLength::Refused;
    }
    *text = core::CutToByteLength(*text, bytes);
    return EntryLength::Cut;
}

} // namespace ui
