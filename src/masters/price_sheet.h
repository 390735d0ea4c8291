#pragma once
// The price-line sheet fml明細 of the price-list window: six columns found by heading,
// rows counted from 1 that belong to the list (PriceLineCount), the row rule (a row takes
// typing only under a filled row), Big5 limits and number forms at the end of an edit,
// the drop-downs of 印刷尺寸 and 種類, and deleting a row.

#include "masters/price_store.h"
#include "ui/sheet_grid.h"

#include <QObject>

class QKeyEvent;

namespace masters {

class PriceSheet : public QObject {
    Q_OBJECT
public:
    PriceSheet(ui::SheetGrid* sheet, QObject* parent = nullptr);

    int PriceLineCount = 0;
    ui::SheetRows PhraseRows; // 片語資料 rows (代號, 類別, 內容, 備註), read once per opening

    ui::SheetGrid* sheet() const { return sheet_; }
    void clear();                                 // empty sheet, count 0
    void load(const QVector<PriceLine>& lines);   // from row 1, count = lines
    QVector<PriceLine> lines();                   // rows 1 … PriceLineCount
    void deleteCurrentRow();
    int columnOf(const QString& heading) const; // 1-based, 0 when none

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool rowRuleFails();
    bool onKey(QKeyEvent* k); // true: the key is dropped
    void onEndEdit(int row, int col, QString* text, bool* cancel);
    void onSelection(int row, int col);
    void onDropDown(int value);
    bool numberColumn(int col) const;

    ui::SheetGrid* sheet_;
    int dropDownId_ = 0;
};

} // namespace masters
