#include "import/mdb_reader.h"

#include <QFile>
#include <cstring>
#include <mdbtools.h>

namespace import_ {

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
    if (!f.open(QIODevice::ReadOnly)) throw MdbError(QStringLiteral("無法開啟檔案 %1：%2").arg(path, f.errorString()));
    QByteArray page = f.read(0x100);
    if (page.size() < 0x100 || !(page.mid(4, 15) == "Standard Jet DB" || page.mid(4, 15) == "Standard ACE DB"))
        throw MdbError(QStringLiteral("%1 不是 Access 資料庫檔案。").arg(path));
    return page;
}

struct TableHandle {
    MdbTableDef* t = nullptr;
    ~TableHandle() {
        if (t) mdb_free_tabledef(t);
    }
};

} // namespace

struct MdbReader::Impl {
    MdbHandle* mdb = nullptr;
    QStringList tables;

    MdbTableDef* open(const QString& table) const {
        QByteArray name = table.toUtf8();
        MdbTableDef* t = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
        if (!t) throw MdbError(QStringLiteral("來源資料庫沒有資料表 %1。").arg(table));
        mdb_read_columns(t);
        return t;
    }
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
        const char16_t c = static_cast<char16_t>((p[0x42 + i] ^ mask[i % 4]) | ((p[0x43 + i] ^ mask[(i + 1) % 4]) << 8));
        if (c == 0) break;
        pw += QChar(c);
    }
    return pw;
}

MdbReader::MdbReader(const QString& path, const QString& password) : d(std::make_unique<Impl>()) {
    const QString stored = storedPassword(path);
    if (!stored.isEmpty() && stored != password)
        throw MdbError(QStringLiteral("來源資料庫設有密碼，與本系統的資料庫密碼不符，無法開啟。"));
    // Older (Jet 3) files of this system hold their texts in Big5.
    qputenv("MDB_JET3_CHARSET", "CP950");
    const QByteArray file = QFile::encodeName(path);
    d->mdb = mdb_open(file.constData(), MDB_NOFLAGS);
    if (!d->mdb) throw MdbError(QStringLiteral("無法讀取 Access 資料庫 %1。").arg(path));
    mdb_set_date_fmt(d->mdb, "%Y/%m/%d %H:%M:%S");
    if (!mdb_read_catalog(d->mdb, MDB_TABLE)) throw MdbError(QStringLiteral("無法讀取 %1 的資料表目錄。").arg(path));
    for (unsigned i = 0; i < d->mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(d->mdb->catalog, i));
        if (mdb_is_user_table(e)) d->tables << QString::fromUtf8(e->object_name);
    }
}

MdbReader::~MdbReader() {
    if (d->mdb) mdb_close(d->mdb);
}

int MdbReader::jetVersion() const {
    return d->mdb->f->jet_version == MDB_VER_JET3 ? 3 : 4;
}

QStringList MdbReader::tables() const {
    return d->tables;
}

bool MdbReader::hasTable(const QString& table) const {
    return d->tables.contains(table);
}

QStringList MdbReader::columns(const QString& table) const {
    if (!hasTable(table)) throw MdbError(QStringLiteral("來源資料庫沒有資料表 %1。").arg(table));
    TableHandle h{d->open(table)};
    QStringList names;
    for (unsigned i = 0; i < h.t->num_cols; ++i)
        names << QString::fromUtf8(static_cast<MdbColumn*>(g_ptr_array_index(h.t->columns, i))->name);
    return names;
}

QVector<QStringList> MdbReader::rows(const QString& table) const {
    if (!hasTable(table)) throw MdbError(QStringLiteral("來源資料庫沒有資料表 %1。").arg(table));
    TableHandle h{d->open(table)};
    const int n = int(h.t->num_cols);
    std::vector<QByteArray> buffers(n, QByteArray(MDB_BIND_SIZE, '\0'));
    std::vector<int> lengths(n, 0);
    for (int i = 0; i < n; ++i)
        mdb_bind_column(h.t, i + 1, buffers[i].data(), &lengths[i]);
    mdb_rewind_table(h.t);
    QVector<QStringList> out;
    while (mdb_fetch_row(h.t)) {
        QStringList row;
        for (int i = 0; i < n; ++i)
            row << (lengths[i] > 0 ? QString::fromUtf8(buffers[i].constData(), qstrnlen(buffers[i].constData(), lengths[i]))
                                   : QString());
        out << row;
    }
    return out;
}

} // namespace import_
