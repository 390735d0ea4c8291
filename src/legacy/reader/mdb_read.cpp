// zanthe_mdb_read: reads one thing from an Access file with libmdb and writes it to
// standard output. It runs as a child of the program, under limits it sets on itself,
// because libmdb can loop or grow without end on a damaged file.
//
//   zanthe_mdb_read FILE MEMORY-BYTES CPU-SECONDS OUTPUT-BYTES tables|columns TABLE|rows TABLE
//
// Output: records, each a uint32 field count and per field a uint32 length and its UTF-8
// bytes (native byte order), then the end mark 0xFFFFFFFF. `tables` and `columns` write one
// record, `rows` one per row. Exit codes: see ExitCode.

#include "child_output.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <glib.h> // before mdbtools.h, which would include it inside extern "C"
#include <mdbtools.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

enum ExitCode {
    Done = 0,
    Usage = 2,
    CannotOpen = 3,
    NoCatalogue = 4,
    NoTable = 5,
    TooMuchOutput = reader::kTooMuchOutput
};

using reader::g_outputLeft;
using reader::limit;
using reader::put;
using reader::putRecord;

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

MdbTableDef* openTable(MdbHandle* mdb, const char* name) {
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (mdb_is_user_table(e) && std::strcmp(e->object_name, name) == 0) {
            MdbTableDef* t = mdb_read_table(e);
            if (t) mdb_read_columns(t);
            return t;
        }
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 6) return Usage;
    const std::string command = argv[5];
    if (command != "tables" && argc < 7) return Usage;
    // The address space, not the resident size: what a runaway reader asks for is refused.
    // (A sanitizer reserves terabytes of shadow memory up front; there only time limits it.)
    if (!sanitized()) limit(RLIMIT_AS, std::strtoull(argv[2], nullptr, 10));
    limit(RLIMIT_CPU, std::strtoull(argv[3], nullptr, 10));
    g_outputLeft = std::strtoull(argv[4], nullptr, 10);

    // Older (Jet 3) files of this system hold their texts in Big5.
    setenv("MDB_JET3_CHARSET", "CP950", 1);
    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) return CannotOpen;
    mdb_set_date_fmt(mdb, "%Y/%m/%d %H:%M:%S");
    if (!mdb_read_catalog(mdb, MDB_TABLE)) return NoCatalogue;

    if (command == "tables") {
        std::vector<std::string> names;
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (mdb_is_user_table(e)) names.emplace_back(e->object_name);
        }
        putRecord(names);
    } else {
        MdbTableDef* t = openTable(mdb, argv[6]);
        if (!t) return NoTable;
        const unsigned n = t->num_cols;
        if (command == "columns") {
            std::vector<std::string> names;
            for (unsigned i = 0; i < n; ++i)
                names.emplace_back(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i))->name);
            putRecord(names);
        } else {
            std::vector<std::vector<char>> buffers(n, std::vector<char>(MDB_BIND_SIZE + 1, '\0'));
            std::vector<int> lengths(n, 0);
            for (unsigned i = 0; i < n; ++i)
                mdb_bind_column(t, int(i) + 1, buffers[i].data(), &lengths[i]);
            mdb_rewind_table(t);
            std::vector<std::string> row(n);
            while (mdb_fetch_row(t)) {
                for (unsigned i = 0; i < n; ++i) {
                    const size_t length = lengths[i] > 0 ? strnlen(buffers[i].data(), size_t(lengths[i])) : 0;
                    row[i].assign(buffers[i].data(), length);
                }
                putRecord(row);
            }
        }
        mdb_free_tabledef(t);
    }
    const uint32_t end = 0xFFFFFFFF;
    put(&end, sizeof end);
    std::fflush(stdout);
    mdb_close(mdb);
    return Done;
}
