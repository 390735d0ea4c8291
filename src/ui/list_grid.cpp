#include "ui/list_grid.h"

#include "core/state.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

QColor colorFromNumber(const QString& text) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF) return {};
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

ListGrid::ListGrid(QWidget* parent, const QString& name) : QTableWidget(parent) {
    setObjectName(name);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    verticalHeader()->hide();
    setTabKeyNavigation(false);
}

void ListGrid::applyGridColors() {
    const auto& g = app::state().GridColors;
    const QColor outside = colorFromNumber(g.GridColor1), cells = colorFromNumber(g.GridColor2),
                 headBack = colorFromNumber(g.GridColor3), headText = colorFromNumber(g.GridColor4),
                 selBack = colorFromNumber(g.GridColor5), selText = colorFromNumber(g.GridColor6),
                 lines = colorFromNumber(g.GridColor7);
    QPalette p = palette();
    if (outside.isValid()) p.setColor(QPalette::Window, outside);
    if (cells.isValid()) p.setColor(QPalette::Base, cells);
    if (selBack.isValid()) p.setColor(QPalette::Highlight, selBack);
    if (selText.isValid()) p.setColor(QPalette::HighlightedText, selText);
    setPalette(p);
    QPalette hp = horizontalHeader()->palette();
    if (headBack.isValid()) hp.setColor(QPalette::Button, headBack);
    if (headText.isValid()) hp.setColor(QPalette::ButtonText, headText);
    horizontalHeader()->setPalette(hp);
    QString css;
    if (headBack.isValid() || headText.isValid()) {
        css += QStringLiteral("QHeaderView::section {");
        if (headBack.isValid()) css += QStringLiteral(" background-color: %1;").arg(headBack.name());
        if (headText.isValid()) css += QStringLiteral(" color: %1;").arg(headText.name());
        css += QStringLiteral(" }");
    }
    horizontalHeader()->setStyleSheet(css);
    if (lines.isValid()) {
        setProperty("gridLineColor", lines);
        setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(lines.name()));
    }
}

int ListGrid::setRows(const ListRows& r) {
    const int remembered = currentRow() < 0 ? 0 : currentRow();
    clearContents();
    setColumnCount(int(r.columns.size()));
    setHorizontalHeaderLabels(r.columns);
    setRowCount(int(r.rows.size()));
    for (int i = 0; i < r.rows.size(); ++i) {
        const QVariantList& row = r.rows[i];
        for (int c = 0; c < r.columns.size() && c < row.size(); ++c) {
            auto* item = new QTableWidgetItem(row[c].isNull() ? QString() : row[c].toString());
            if (c < align_.size() && align_[c]) item->setTextAlignment(align_[c]);
            setItem(i, c, item);
        }
    }
    setColumnWidthsTwips(widths_);
    if (rowCount() > 0) {
        const int row = remembered < rowCount() ? remembered : rowCount() - 1;
        setCurrentCell(row, 0);
        selectRow(row);
    }
    return rowCount();
}

void ListGrid::setColumnWidthsTwips(const QVector<int>& widths) {
    widths_ = widths;
    for (int c = 0; c < columnCount(); ++c) {
        if (c >= widths.size()) continue;
        setColumnHidden(c, widths[c] <= 0);
        if (widths[c] > 0) setColumnWidth(c, widths[c] / 15);
    }
}

void ListGrid::setColumnAlignment(int column, Qt::Alignment a) {
    if (align_.size() <= column) align_.resize(column + 1);
    align_[column] = a;
    for (int r = 0; r < rowCount(); ++r)
        if (auto* it = item(r, column)) it->setTextAlignment(a);
}

QString ListGrid::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

QString ListGrid::currentKey() const {
    if (currentRow() < 0 || columnCount() == 0) return {};
    return cellText(currentRow(), columnCount() - 1).trimmed();
}

QStringList ListGrid::currentRowTexts() const {
    QStringList out;
    if (currentRow() < 0) return out;
    for (int c = 0; c < columnCount(); ++c)
        out << cellText(currentRow(), c);
    return out;
}

void ListGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        const QString key = currentKey();
        if (!key.isEmpty()) emit recordRequested(key);
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void ListGrid::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        const QString key = currentKey();
        if (!key.isEmpty()) emit recordRequested(key);
        return;
    }
    QTableWidget::mousePressEvent(e);
}

} // namespace ui
