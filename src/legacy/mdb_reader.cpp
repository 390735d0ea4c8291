#include "legacy/mdb_reader.h"

#include "legacy/guarded_child.h"

#include <QFile>
#include <cstring>

namespace legacy {

namespace {

// The header of page 0 is scrambled with RC4 under a fixed key, in every Access file.
void rc4(const unsigned char* key, int keyLength, unsigned char* data, int length) {
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLength]) & 0xff;
        std::swap(s[i], s[j]);
    }
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[i]) & 0xff;
        std::swap(s[i], s[j]);
        data[n] ^= s[(s[i] + s[j]) & 0xff];
    }
}

QByteArray readHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw MdbError(QStringLiteral("無法開啟檔案 %1：%2").arg(path, f.errorString()));
    QByteArray page = f.read(0x100);
    if (page.size() < 0x100 ||
        !(page.mid(4, 15) == "Standard Jet DB" || page.mid(4, 15) == "Standard ACE DB"))
        throw MdbError(QStringLiteral("%1 不是 Access 資料庫檔案。").arg(path));
    return page;
}

QString damaged(const QString& path) {
    return QStringLiteral("無法讀取 Access 資料庫 %1：檔案已損壞。").arg(path);
}

// Runs the child that reads with libmdb (src/import/reader) for one command; its records,
// each a list of texts.
QVector<QStringList> readInChild(const QString& path, const QString& command, const QString& table = {}) {
    GuardedChild child{besideProgram(QStringLiteral("zanthe_mdb_read")), path, {command}};
    if (!table.isEmpty()) child.commandArgs << table;
    QVector<QByteArrayList> raw;
    try {
        raw = runGuardedChild(child);
    } catch (const ChildNotStarted& e) {
        throw MdbError(QStringLiteral("無法啟動 Access 讀取程式 %1：%2").arg(child.program, e.reason));
    } catch (const ChildFailed& e) {
        switch (e.exitCode) {
        case 3:
            throw MdbError(QStringLiteral("無法讀取 Access 資料庫 %1。").arg(path));
        case 4:
            throw MdbError(QStringLiteral("無法讀取 %1 的資料表目錄。").arg(path));
        case 5:
            throw MdbError(QStringLiteral("來源資料庫沒有資料表 %1。").arg(table));
        default:
            throw MdbError(damaged(path));
        }
    }
    QVector<QStringList> records;
    for (const QByteArrayList& r : raw) {
        QStringList record;
        for (const QByteArray& f : r)
            record << (f.isEmpty() ? QString() : QString::fromUtf8(f));
        records << record;
    }
    return records;
}

} // namespace

struct MdbReader::Impl {
    QString path;
    int jet = 4;
    QStringList tables;
};

QString MdbReader::storedPassword(const QString& path) {
    QByteArray page = readHeader(path);
    auto* p = reinterpret_cast<unsigned char*>(page.data());
    const bool jet3 = p[0x14] == 0;
    static const unsigned char key[] = {0xc7, 0xda, 0x39, 0x6b};
    rc4(key, 4, p + 0x18, jet3 ? 126 : 128);
    if (jet3) return QString::fromLatin1(reinterpret_cast<const char*>(p + 0x42), 20).section(QChar(0), 0, 0);
    // Jet 4 keeps 20 UTF-16 characters, masked again with the whole days of the creation date.
    double created = 0;
    std::memcpy(&created, p + 0x72, sizeof created);
    const qint32 days = static_cast<qint32>(created);
    unsigned char mask[4];
    for (int i = 0; i < 4; ++i)
        mask[i] = static_cast<unsigned char>((static_cast<quint32>(days) >> (8 * i)) & 0xff);
    QString pw;
    for (int i = 0; i < 40; i += 2) {
        const char16_t c =
            static_cast<char16_t>((p[0x42 + i] ^ mask[i % 4]) | ((p[0x43 + i] ^ mask[(i + 1) % 4]) << 8));
        if (c == 0) break;
        pw += QChar(c);
    }
    return pw;
}

MdbReader::MdbReader(const QString& path, const QString& password) : d(std::make_unique<Impl>()) {
    const QString stored = storedPassword(path);
    if (!stored.isEmpty() && stored != password)
        throw MdbError(QStringLiteral("來源資料庫設有密碼，與本系統的資料庫密碼不符，無法開啟。"));
    d->path = path;
    d->jet = static_cast<unsigned char>(readHeader(path).at(0x14)) == 0 ? 3 : 4;
    const QVector<QStringList> records = readInChild(path, QStringLiteral("tables"));
    if (records.size() != 1) throw MdbError(damaged(path));
    d->tables = records.first();
}

MdbReader::~MdbReader() = default;

int MdbReader::jetVersion() const {
    return d->jet;
}

QStringList MdbReader::tables() const {
    return d->tables;
}

bool MdbReader::hasTable(const QString& table) const {
    return d->tables.contains(table);
}

QStringList MdbReader::columns(const QString& table) const {
    if (!hasTable(table)) throw MdbError(QStringLiteral("來源資料庫沒有資料表 %1。").arg(table));
    const QVector<QStringList> records = readInChild(d->path, QStringLiteral("columns"), table);
    if (records.size() != 1) throw MdbError(damaged(d->path));
    return records.first();
}

QVector<QStringList> MdbReader::rows(const QString& table) const {
    if (!hasTable(table)) throw MdbError(QStringLiteral("來源資料庫沒有資料表 %1。").arg(table));
    return readInChild(d->path, QStringLiteral("rows"), table);
}

} // namespace legacy
