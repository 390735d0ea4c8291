#include "core/writeoff.h"

#include "core/rocdate.h"

namespace core {

std::optional<WriteOffCheck> CheckWriteOffEntries(const QString& number, const QString& partyName,
                                                  const QString& date, const QString& dueDate,
                                                  bool anythingWritten, const WriteOffWords& words) {
    const QString error = QStringLiteral("錯誤");
    if (number.trimmed().isEmpty())
        return WriteOffCheck{QStringLiteral("「%1」欄位不可為空白!").arg(words.numberCaption), error,
                             words.numberField};
    if (partyName.trimmed().isEmpty() || date.trimmed().isEmpty())
        return WriteOffCheck{QStringLiteral("「%1」、「日期」欄位不可為空白!").arg(words.partyCaption), error,
                             words.partyField};
    if (CheckRocDate(date.trimmed()) == 9)
        return WriteOffCheck{QStringLiteral("「日期」日期輸入錯誤!"), error, QStringLiteral("txt日期"), true};
    if (CheckRocDate(dueDate.trimmed()) == 9)
        return WriteOffCheck{QStringLiteral("「到期日」日期輸入錯誤!"), error, QStringLiteral("txt到期日"), true};
    if (!anythingWritten) return WriteOffCheck{words.nothingWritten, QStringLiteral("警告"), {}, true};
    return std::nullopt;
}

} // namespace core
