#pragma once
// What the record window's files share: its mode names and Enter moving on to the next field.

#include <QString>
#include <QStringList>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui::record_window_parts {

inline const QString kAdd = QStringLiteral("新增"), kEdit = QStringLiteral("修改"),
                     kQuery = QStringLiteral("查詢"), kPrint = QStringLiteral("列印");

// A cell's editor, in-cell list or a view's own parts: no field of `page`, whose record is
// what the cells hold (record_window_records.cpp).
bool insideItemView(const QWidget* w, const QWidget* page);

// Enter or the keypad's Enter, with no other modifier (record_window_keys.cpp).
bool isEnter(const QKeyEvent* e);
// Enter in a field handed to the box, then `moveOn` (record_window_keys.cpp).
bool forwardEnter(QKeyEvent* e, QWidget* target, bool& forwarding, const std::function<void()>& moveOn);
// True for a key the sheet grid that `target` lies in keeps from the window's hot keys
// (Esc ending its cell edit, F2 opening one) (record_window_keys.cpp).
bool sheetTakes(const QKeyEvent* e, QWidget* target);

} // namespace ui::record_window_parts
