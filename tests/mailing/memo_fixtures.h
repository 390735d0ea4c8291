/*
 * Puts one memo row straight into 備忘錄, past the store's own numbering and trimming, so a test can
 * seed whatever code and date it needs.
 */
#pragma once
// Memos made straight in the table.

#include "testdb.h"

#include <QStringList>

namespace memofixtures {

inline void memo(const QString& code, const QString& date = QStringLiteral("1141215"),
                 const QString& addressee = QString(), const QString& text = QString()) {
    testsupport::insertRow(QStringLiteral("備忘錄"), {"代號", "日期", "對象", "摘要"},
                           QStringList{code, date, addressee, text});
}

} // namespace memofixtures
