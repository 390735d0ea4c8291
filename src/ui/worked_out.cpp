#include "ui/worked_out.h"

#include "core/money.h"
#include "ui/fields.h"
#include "ui/messages.h"
#include "ui/sheet_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <utility>

namespace ui {

namespace {

// The figures shown anew while a save's watch runs.
QStringList* g_changed = nullptr;
int g_shown = 0;

void note(const QString& caption) {
    ++g_shown;
    if (g_changed && !caption.isEmpty() && !g_changed->contains(caption)) *g_changed << caption;
}

// A box is named by its control's name without the kind before it (txt合計, lbl總計).
QString captionOf(const QWidget* w) {
    const QString name = w->objectName();
    qsizetype i = 0;
    while (i < name.size() && name[i] >= u'a' && name[i] <= u'z')
        ++i;
    return name.mid(i);
}

} // namespace

bool FitsBox(const QWidget* box, const QString& text) {
    const int chars = boxLength(box), bytes = boxBytes(box);
    return text.size() <= chars && (bytes < 0 || big5Width(text) <= bytes);
}

bool RefuseUnfitFigure(const QWidget* box, const QString& caption, const QString& text, QWidget* parent) {
    if (FitsBox(box, text)) return false;
    warn(core::FigureTooLongMessage(caption, text), QStringLiteral("訊息"), parent);
    return true;
}

bool FitsCell(const SheetGrid* grid, int col, const QString& text) {
    return grid->fitsCol(col, text);
}

bool RefuseUnfitCellFill(const SheetGrid* grid, int row, int col, const QString& text, QWidget* parent) {
    if (FitsCell(grid, col, text)) return false;
    warn(core::FigureTooLongMessage(QStringLiteral("第 %1 列的%2").arg(row).arg(grid->ColText(col)), text),
         QStringLiteral("訊息"), parent);
    return true;
}

bool RefuseUnfitCellFigure(SheetGrid* grid, int row, int col, const QString& text, QWidget* parent) {
    if (!RefuseUnfitCellFill(grid, row, col, text, parent)) return false;
    grid->keepEditingAsTyped();
    return true;
}

void ShowWorkedOut(SheetGrid* grid, int row, int col, const QString& text) {
    if (grid->TextRC(row, col) != text) note(grid->ColText(col).trimmed());
    grid->setTextRC(row, col, text);
}

bool ShowWorkedOut(QLineEdit* box, const QString& text) {
    const bool fits = FitsBox(box, text);
    const QString shown = fits ? text : QString();
    if (box->text() != shown) note(captionOf(box));
    box->setText(shown);
    return fits;
}

void ShowWorkedOut(QLabel* label, const QString& text) {
    if (label->text() != text) note(captionOf(label));
    label->setText(text);
}

int workedOutShown() {
    return g_shown;
}

WorkedOutWatch::WorkedOutWatch() : outer_(std::exchange(g_changed, &changed_)) {}

WorkedOutWatch::~WorkedOutWatch() {
    if (watching_) g_changed = outer_;
}

bool WorkedOutWatch::confirm(QWidget* parent) {
    if (watching_) g_changed = outer_;
    watching_ = false;
    if (changed_.isEmpty()) return true;
    return ask(
        QStringLiteral("「%1」已依輸入重新計算, 確定要儲存嗎?").arg(changed_.join(QStringLiteral("」、「"))),
        QStringLiteral("詢問"), parent);
}

bool EndSheetEditsToSave(QWidget* window) {
    WorkedOutWatch watch;
    if (!EndSheetEdits(window)) return false;
    return watch.confirm(window);
}

} // namespace ui
