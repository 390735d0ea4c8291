/*
 * Reads a legacy source into a table of texts, then stages and appends its rows one by one.
 * FindRun picks the description of a master and source kind, ReadSource loads the file by it, and
 * RunImport takes both. RunImport resolves the columns once, orders the rows, and for each row
 * stages the values, settles the code and calls AppendStaged. A row the database or the code rules
 * turn down is counted and listed, and the run goes on; a row that cannot be staged ends it.
 * Failures leave as ImportFailed, which FailureMessage turns into the text to show.
 */
#include "import/legacy_import.h"

#include "core/money.h"
#include "core/rocdate.h"
#include "db/db.h"
#include "db/numbering.h"
#include "import/import_append.h"
#include "import/run_descriptions.h"
#include "legacy/dbf_reader.h"
#include "legacy/mdb_reader.h"
#include "legacy/text_reader.h"
#include "masters/customer_store.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <optional>

namespace import_ {

using legacy::DbfError;
using legacy::MdbError;
using legacy::MdbReader;
using legacy::TextFileError;

namespace {

// Rows written between commits: a failure keeps every row before it all the same.
constexpr int kCommitEvery = 250;
// Runs of a row that lost its code or lock to another station importing at once.
constexpr int kAttempts = 5;

QString masterWord(Master m) {
    switch (m) {
    case Master::Customer:
        return QStringLiteral("客戶");
    case Master::Vendor:
        return QStringLiteral("廠商");
    case Master::Staff:
        break;
    }
    return QStringLiteral("業務");
}

// A dBase date (YYYYMMDD) or a date text as a 7-digit ROC date; an empty text is today.
// A date before 1912 has no ROC form and stages empty.
QString rocDateOfText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return core::TodayRoc();
    QDate d;
    // The formats are tried in turn and the first that fits the whole text wins: 20240315 and
    // 2024-03-15 both become 1130315.
    for (const char* f : {"yyyyMMdd", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) break;
    }
    // This ends the whole import, not just the row, because RunImport passes a staging failure on.
    if (!d.isValid()) throw ImportFailed(ImportFailed::Other, QStringLiteral("「%1」不是日期").arg(t));
    return d.year() <= 1911 ? QString() : core::RocOf(d);
}

// The field texts by target column, and the name under which the row is listed if it is refused.
struct Staged {
    QHash<QString, QString> values;
    QString listed;
};

// Resolves each field to a column index once, so that staging a row needs no name lookups. It
// keeps a reference to the run, which must outlive it.
class Stager {
public:
    Stager(const RunDescription& run, const SourceTable& source) : run_(run) {
        for (const StagedField& f : run.fields) {
            if (!f.source.isEmpty()) {
                // Stays -1 when the source lacks the column. That is no error yet: stage() raises
                // it for a required field, so a source without rows passes.
                int at = -1;
                for (int i = 0; i < source.columns.size(); ++i)
                    if (source.columns[i].compare(f.source, Qt::CaseInsensitive) == 0) at = i;
                columns_ << at;
            } else {
                columns_ << f.position;
            }
        }
        // A source without column names takes its width from its first row. A later, shorter row
        // reads as empty in the places it lacks, and values beyond the width are ignored.
        width_ = source.columns.isEmpty() ? (source.rows.isEmpty() ? 0 : int(source.rows.first().size()))
                                          : int(source.columns.size());
    }

    Staged stage(const QStringList& row) const {
        Staged s;
        for (int i = 0; i < run_.fields.size(); ++i) {
            const StagedField& f = run_.fields[i];
            QString v;
            if (f.staging == Staging::Constant) {
                v = f.constant;
            } else {
                const int at = columns_[i];
                const bool present = at >= 0 && at < width_;
                if (!present && !f.optional) throw ImportFailed(ImportFailed::Other, missing(f));
                const QString text = present ? row.value(at).trimmed() : QString();
                v = converted(f, text, present);
            }
            // The key is left uncut so that RunImport can refuse a code that is too long. Cutting
            // it could turn it into another record's code.
            if (f.limit > 0 && f.target != run_.keyField()) v = v.left(f.limit);
            // Every field is written as text: a missing column or date stages the empty
            // text, which the database keeps apart from NULL.
            if (v.isNull()) v = QStringLiteral("");
            s.values.insert(f.target, v);
        }
        // Taken from the staged values, so a long name is listed as cut to its limit.
        s.listed = s.values.value(run_.listedField()).trimmed();
        return s;
    }

private:
    // Receives trimmed text, empty when an optional column is missing. DbfDate turns an empty text
    // into today, while DbfDateOrEmpty leaves it empty.
    static QString converted(const StagedField& f, const QString& text, bool present) {
        switch (f.staging) {
        case Staging::Number:
            return core::AmountText(core::LeadingNumber(text));
        case Staging::DbfDate:
            return rocDateOfText(text);
        case Staging::DbfDateOrEmpty:
            return text.isEmpty() ? QString() : rocDateOfText(text);
        case Staging::CompanyOrOne:
            return text.isEmpty() || !present ? QStringLiteral("1") : text;
        case Staging::CompanyTwoOrOne:
            return text == u"2" ? QStringLiteral("2") : QStringLiteral("1");
        case Staging::Text:
        case Staging::Constant:
            break;
        }
        return text;
    }
    static QString missing(const StagedField& f) {
        if (!f.source.isEmpty()) return QStringLiteral("來源沒有欄位 %1").arg(f.source);
        // Positions count from 0 and the message from 1: a missing position 19 is reported as
        // column 20.
        return QStringLiteral("來源的欄數不足, 沒有第 %1 欄").arg(f.position + 1);
    }

    const RunDescription& run_;
    QVector<int> columns_;
    int width_ = 0;
};

// The rows in ascending text order of `column` (file order when none).
QVector<qsizetype> rowOrder(const SourceTable& t, const QString& column) {
    // Holds row indexes, so the source rows are never moved: keys B, A, A give the order 1, 2, 0.
    QVector<qsizetype> order(t.rows.size());
    std::iota(order.begin(), order.end(), 0);
    if (column.isEmpty()) return order;
    int at = -1;
    for (int i = 0; i < t.columns.size() && at < 0; ++i)
        if (t.columns[i].compare(column, Qt::CaseInsensitive) == 0) at = i;
    // Raised even for a source without rows, unlike a missing field column.
    if (at < 0) throw ImportFailed(ImportFailed::BadFormat, QStringLiteral("來源沒有欄位 %1").arg(column));
    QVector<QString> keys;
    keys.reserve(t.rows.size());
    for (const QStringList& r : t.rows)
        keys << r.value(at).trimmed();
    // Stable, so rows with equal keys keep their file order. Blank keys sort first: where the sort
    // column is the code, rows that need one are numbered before the file's own codes are
    // appended, and a later row bearing a code just assigned is refused as a duplicate.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a] < keys[b]; });
    return order;
}

SourceTable readDbfSource(const QString& path) {
    SourceTable t;
    try {
        legacy::DbfTable d = legacy::readDbf(path);
        t.columns = d.fields;
        t.rows = std::move(d.rows);
    } catch (const DbfError& e) {
        // The kind decides what the user reads: the first three become fixed messages in
        // FailureMessage, while Other shows the reader's own text.
        switch (e.kind()) {
        case DbfError::Folder:
            throw ImportFailed(ImportFailed::Engine, e.message());
        case DbfError::File:
            throw ImportFailed(ImportFailed::BadPath, e.message());
        case DbfError::Format:
            throw ImportFailed(ImportFailed::BadFormat, e.message());
        case DbfError::Program:
            break;
        }
        throw ImportFailed(ImportFailed::Other, e.message());
    }
    return t;
}

SourceTable readTextSource(const QString& path) {
    SourceTable t;
    try {
        // The columns stay empty, which makes the stager measure the first row; a run on this
        // source must not name a sort column, or rowOrder fails.
        t.rows = legacy::readLegacyText(path);
    } catch (const TextFileError& e) {
        throw ImportFailed(e.kind() == TextFileError::Folder ? ImportFailed::Engine : ImportFailed::BadPath,
                           e.message());
    }
    return t;
}

SourceTable readAccessSource(const QString& path, const QString& table, const QString& password) {
    SourceTable t;
    try {
        MdbReader mdb(path, password);
        // This failure is not an MdbError, so it passes the catch below and stays a path error
        // instead of becoming an engine one.
        if (!mdb.hasTable(table))
            throw ImportFailed(ImportFailed::BadPath, QStringLiteral("來源沒有資料表 %1").arg(table));
        t.columns = mdb.columns(table);
        t.rows = mdb.rows(table);
    } catch (const MdbError& e) {
        throw ImportFailed(ImportFailed::Engine, e.message());
    }
    return t;
}

} // namespace

const RunDescription* FindRun(Master master, SourceKind kind) {
    switch (master) {
    case Master::Customer:
        return customerRun(kind);
    case Master::Vendor:
        return vendorRun(kind);
    case Master::Staff:
        break;
    }
    return staffRun(kind);
}

// Puts back the separator SplitSourcePath removed: a slash if the folder contains one, else a
// backslash. A folder that kept its own separator gets no second one.
QString SourcePath::joined() const {
    if (folder.isEmpty()) return file;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\')) return folder + file;
    return folder + (folder.contains(u'/') ? u'/' : u'\\') + file;
}

SourcePath SplitSourcePath(const QString& path) {
    const QString p = path.trimmed();
    const qsizetype at = std::max(p.lastIndexOf(u'\\'), p.lastIndexOf(u'/'));
    if (at < 0) return {QString(), p};
    SourcePath s{p.left(at + 1), p.mid(at + 1)};
    if (s.folder.size() > 4) s.folder.chop(1);
    return s;
}

// The target column holding the master's code. The stager exempts it from cutting, and RunImport
// tests it and fills it when blank.
QString RunDescription::keyField() const {
    switch (master) {
    case Master::Customer:
        return QStringLiteral("客戶代號");
    case Master::Vendor:
        return QStringLiteral("廠商代號");
    case Master::Staff:
        break;
    }
    return QStringLiteral("業務員代號");
}

// Has to be a target of the run's field map, or refused rows are listed without a name.
QString RunDescription::listedField() const {
    switch (master) {
    case Master::Customer:
        return QStringLiteral("客戶全銜");
    case Master::Vendor:
        return QStringLiteral("廠商全銜");
    case Master::Staff:
        break;
    }
    return QStringLiteral("業務員名稱");
}

QString FailureMessage(Master master, const ImportFailed& failure) {
    switch (failure.kind()) {
    case ImportFailed::BadPath:
        return QStringLiteral("%1檔路徑錯誤!").arg(masterWord(master));
    case ImportFailed::Engine:
        return QStringLiteral("資料庫路徑錯誤!");
    case ImportFailed::BadFormat:
        return QStringLiteral("%1檔格式錯誤!").arg(masterWord(master));
    case ImportFailed::Other:
        break;
    }
    // Shown word for word, so texts thrown with Other are written for the user.
    return failure.description();
}

// The password and the run's table matter for Access sources alone.
SourceTable ReadSource(const RunDescription& run, const QString& path, const QString& password) {
    SourceTable t;
    switch (run.kind) {
    case SourceKind::Dbf:
        t = readDbfSource(SplitSourcePath(path).joined());
        break;
    case SourceKind::Txt:
        t = readTextSource(SplitSourcePath(path).joined());
        break;
    case SourceKind::Mdb:
    case SourceKind::EnglishMdb:
        t = readAccessSource(path.trimmed(), run.table, password);
        break;
    }
    return t;
}

// The counts are updated in place, so the caller still has them when this throws. Only the total
// is set here; the others are added to, so pass fresh counts.
void RunImport(const RunDescription& run, const SourceTable& source, ImportCounts& counts,
               const ImportProgress& progress) {
    const Stager stager(run, source);
    const QVector<qsizetype> order = rowOrder(source, run.sortColumn);
    const QString key = run.keyField();
    counts.total = int(source.rows.size());
    if (progress) progress(counts);

    auto refuse = [&counts](const QString& listed, const QString& reason) {
        ++counts.refused;
        // An empty reason lists the bare name, which is how a duplicate code appears.
        counts.refusedNames << (reason.isEmpty() ? listed : QStringLiteral("%1 (%2)").arg(listed, reason));
    };
    const db::ReusePrepared reuse; // one parse of the insert for the whole run
    std::optional<db::Transaction> tx;
    auto commitAndGoOn = [&tx] {
        tx->commit();
        tx.emplace();
    };
    try {
        tx.emplace();
        int sinceCommit = 0;
        for (const qsizetype r : order) {
            Staged s;
            try {
                s = stager.stage(source.rows[r]);
            } catch (const ImportFailed&) {
                // Keeps the rows appended since the last commit before the failure ends the run.
                tx->commit();
                throw;
            }
            for (int attempt = 1;; ++attempt) {
                // Each attempt starts from the staged values again, so a code assigned in a failed
                // attempt is not reused.
                QHash<QString, QString> values = s.values;
                bool assigned = false;
                try {
                    // Wraps code assignment and append for this row alone; it is released only
                    // once the append has succeeded.
                    db::Savepoint row;
                    QString refusal;
                    if (run.assignsCodes && values.value(key).trimmed().isEmpty()) {
                        const AssignedCode a =
                            AssignImportCode(run.master, values.value(QStringLiteral("電話1")),
                                             values.value(QStringLiteral("傳真號碼")));
                        values[key] = a.code;
                        // Remembers that the code came from here and not from the source, which
                        // decides below whether a duplicate is worth another attempt.
                        assigned = !a.code.isEmpty();
                        refusal = a.numberOnFile ? QStringLiteral("電話或傳真已有資料") : a.refusal;
                    }
                    const QString code = values.value(key).trimmed();
                    if (refusal.isEmpty() && code.isEmpty()) refusal = QStringLiteral("沒有代號");
                    if (refusal.isEmpty() && code.size() > 10)
                        refusal = QStringLiteral("代號 %1 超過 10 個字").arg(code);
                    // A refused row leaves the attempt loop at once, as trying again would give
                    // the same answer.
                    if (!refusal.isEmpty()) {
                        refuse(s.listed, refusal);
                        break;
                    }
                    AppendStaged(run.master, values);
                    row.release();
                    ++counts.imported;
                    break;
                } catch (const db::Error& e) {
                    // Another station took the code or held the lock: commit what stands, then again.
                    if (attempt < kAttempts && db::isRetryable(e) && (!db::isDuplicateKey(e) || assigned)) {
                        commitAndGoOn();
                        continue;
                    }
                    refuse(s.listed, db::isDuplicateKey(e) ? QString() : e.text());
                    break;
                }
            }
            if (progress) progress(counts);
            // Counts refused rows too. For 600 rows it commits after 250 and 500, and the last 100
            // are committed after the loop.
            if (++sinceCommit >= kCommitEvery) {
                commitAndGoOn();
                sinceCommit = 0;
            }
        }
        tx->commit();
    } catch (const db::Error& e) {
        // Reached by errors outside a single row's handling, such as a failed commit; these end
        // the run.
        throw ImportFailed(ImportFailed::Other, e.text());
    }
}

} // namespace import_
