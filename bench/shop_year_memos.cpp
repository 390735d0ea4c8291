// The generator's memo section: a few memos a day, numbered by the day they were
// written (ROC date + two-digit serial), going back from the last year's end.

#include "core/rocdate.h"
#include "db/db.h"
#include "shop_year.h"

namespace bench {

void GenerateMemos(const ShopYearSize& size) {
    if (size.memos <= 0) return;
    db::Transaction tx;
    Dice dice(43);
    static const char* const addressees[] = {"全體同仁", "業務部", "印務部", "會計部", "外務"};
    static const char* const texts[] = {"週五下午大掃除，請準時參加。", "本月起加班需事先申請。",
                                        "颱風停班時請留意公司公告。", "新版報價單格式已啟用。",
                                        "Printer maintenance on Monday."};
    BatchInsert rows(QStringLiteral("備忘錄"), {QStringLiteral("代號"), QStringLiteral("日期"),
                                                QStringLiteral("對象"), QStringLiteral("摘要")});
    QDate day(size.rocYear + 1911, 12, 31);
    int left = size.memos;
    while (left > 0) {
        const QString roc = core::RocOf(day);
        const int today = qMin(left, 1 + dice.below(40));
        for (int k = 1; k <= today; ++k)
            rows.add({roc + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), roc,
                      QString::fromUtf8(dice.pick(addressees)), QString::fromUtf8(dice.pick(texts))});
        left -= today;
        day = day.addDays(-1);
    }
    rows.finish();
    tx.commit();
}

} // namespace bench
