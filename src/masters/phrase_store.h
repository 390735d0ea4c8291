#pragma once
// Pick-list phrases (片語資料) of seventeen categories; codes are the category's
// letter, "-" and a serial within the category.

#include "masters/master_table.h"

namespace masters {

const MasterDescription& PhraseTable();

// "A-印名" … "Q-罐頭簡訊", in list order.
const QStringList& PhraseCategories();

// The contents of a category's phrases, in code order (pick lists of other masters).
QStringList PhraseContents(const QString& category);

// The next code of a category: its two leading characters and the serial after the
// highest one with that prefix ("A-001" when there is none). Empty when the next
// serial no longer fits the five-character code.
QString NextPhraseCode(const QString& category);

} // namespace masters
