/*
 * Keeps an order's plate list in 訂單墨控 and copies plate files from one place to another. A save
 * replaces the whole list, so InkPlatesAsLoaded takes a snapshot at load time and SaveInkPlates
 * has it compared, under the same scope, before the old rows go. The copying half works on paths
 * alone: ExportSources finds the files of a plate, and CopyFiles goes through pairs of source and
 * target, leaving questions and progress to the caller's hooks.
 */
#include "orders/ink_control_store.h"

#include "core/text.h"
#include "core/whole_file.h"
#include "db/control_characters.h"
#include "db/db.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace orders {

InkFolders InkFoldersFrom(const QString& iniPath) {
    QSettings ini(iniPath, QSettings::IniFormat);
    InkFolders f;
    f.folder = ini.value(QStringLiteral("ink_control/folder")).toString().trimmed();
    f.media = ini.value(QStringLiteral("ink_control/media")).toString().trimmed();
    // A missing key and a blank value both end up empty after trimming, so either one takes the
    // default.
    if (f.folder.isEmpty()) f.folder = QDir::home().filePath(QStringLiteral("墨控"));
    if (f.media.isEmpty()) f.media = QStringLiteral("/media/floppy");
    return f;
}

QString PlateNameProblem(const QString& plate) {
    const QString p = plate.trimmed();
    if (p.isEmpty() || p == u"." || p == u"..") return QStringLiteral("版號不可作為資料夾名稱!");
    for (qsizetype i = 0; i < p.size(); ++i)
        if (p[i] == u'/' || p[i] == u'\\' || db::IsControlCharacterAt(p, i))
            return QStringLiteral("版號不可作為資料夾名稱!");
    // The cut text equals the whole one only when it fits: 50 characters of two Big5 bytes pass,
    // 51 make 102 bytes and are refused.
    if (core::CutToByteLength(p, 100) != p) return QStringLiteral("最多只可輸入100個字!");
    return {};
}

QVector<InkPlate> LoadInkPlates(const QString& orderNo) {
    QSqlQuery q = db::exec(
        QStringLiteral(R"(SELECT "版號", "最後異動日期" FROM "訂單墨控" WHERE "訂單單號" = ? ORDER BY "序")"),
        {orderNo.trimmed()});
    QVector<InkPlate> plates;
    while (q.next())
        plates << InkPlate{db::text(q, 0), db::text(q, 1)};
    return plates;
}

namespace {
const OrderScope& inkPlatesScope() {
    // No columns of the order row, just the plate table. Load and save share this scope, so both
    // look at the same rows.
    static const OrderScope scope{{}, {{"訂單墨控", {}}}};
    return scope;
}
} // namespace

OrderSnapshot InkPlatesAsLoaded(const QString& orderNo) {
    return ReadOrderSnapshot(orderNo, inkPlatesScope());
}

void SaveInkPlates(const QString& orderNo, const QVector<InkPlate>& plates, const OrderSnapshot* asLoaded) {
    const QString no = orderNo.trimmed();
    db::Transaction tx;
    // Has to come before the DELETE, which removes the very rows to be compared. A throw here
    // skips the commit and the stored list stays.
    GuardOrderSnapshot(no, inkPlatesScope(), asLoaded);
    db::exec(QStringLiteral(R"(DELETE FROM "訂單墨控" WHERE "訂單單號" = ?)"), {no});
    int seq = 0;
    // Numbers follow the position in the list, so taking out the second of three plates stores the
    // rest as 1 and 2. An empty list leaves the order without rows.
    for (const InkPlate& p : plates)
        db::exec(
            QStringLiteral(
                R"(INSERT INTO "訂單墨控" ("訂單單號", "序", "版號", "最後異動日期") VALUES (?, ?, ?, ?))"),
            {no, ++seq, p.value(0).trimmed(), p.value(1).trimmed()});
    tx.commit();
}

QStringList ExportSources(const QString& folder, const QString& plate) {
    const QString wanted = plate.trimmed().toUpper();
    QStringList files;
    const QDir root(folder);
    for (const QFileInfo& sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // A match anywhere in the name counts: plate "a12" takes the folders "A12" and "XA123".
        if (!sub.fileName().toUpper().contains(wanted)) continue;
        for (const QFileInfo& f : QDir(sub.filePath()).entryInfoList(QDir::Files, QDir::Name))
            files << f.filePath();
    }
    return files;
}

CopyResult CopyFiles(const QVector<QPair<QString, QString>>& pairs, const CopyHooks& hooks, QString* error) {
    const int total = int(pairs.size());
    for (int i = 0; i < total; ++i) {
        // Asked between files, so a cancel never interrupts one; files already copied stay.
        // Skipped files count as done.
        if (hooks.progress && !hooks.progress(i, total)) return CopyResult::Cancelled;
        const auto& [source, target] = pairs[i];
        if (QFileInfo::exists(target) && hooks.overwrite && !hooks.overwrite(target)) continue;
        try {
            core::CopyWholeFile(source, target);
        } catch (const core::FileWriteError& e) {
            // The first failure ends the run, and earlier copies remain in place.
            if (error) *error = e.message();
            return CopyResult::Failed;
        }
    }
    // The answer is ignored because nothing is left to cancel. An empty list also gets this call,
    // as 0 of 0.
    if (hooks.progress) hooks.progress(total, total);
    return CopyResult::Done;
}

} // namespace orders
