// zanthe_dbf_read: reads a dBase III file with shapelib and writes it to standard output.
// It runs as a child of the program, under limits it sets on itself, like the Access
// reader beside it: a damaged file never takes the program down.
//
//   zanthe_dbf_read FILE MEMORY-BYTES CPU-SECONDS OUTPUT-BYTES
//
// Output: records as the Access reader writes them (a uint32 field count, per field a
// uint32 length and its bytes as stored, then the end mark 0xFFFFFFFF): the field names,
// the field types (one letter each), then one record per row; a null value is empty.
// Exit codes: see ExitCode.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <shapefil.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

enum ExitCode { Done = 0, Usage = 2, CannotOpen = 3, TooMuchOutput = 6, Damaged = 7 };

unsigned long long g_outputLeft = 0;

void put(const void* data, size_t size) {
    if (size > g_outputLeft) std::exit(TooMuchOutput);
    g_outputLeft -= size;
    if (std::fwrite(data, 1, size, stdout) != size) std::exit(TooMuchOutput);
}

void putRecord(const std::vector<std::string>& fields) {
    const auto n = static_cast<uint32_t>(fields.size());
    put(&n, sizeof n);
    for (const std::string& f : fields) {
        const auto length = static_cast<uint32_t>(f.size());
        put(&length, sizeof length);
        put(f.data(), f.size());
    }
}

void limit(int resource, unsigned long long value) {
    if (value == 0) return;
    rlimit r{};
    r.rlim_cur = r.rlim_max = value;
    setrlimit(resource, &r);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) return Usage;
    limit(RLIMIT_AS, std::strtoull(argv[2], nullptr, 10));
    limit(RLIMIT_CPU, std::strtoull(argv[3], nullptr, 10));
    g_outputLeft = std::strtoull(argv[4], nullptr, 10);

    DBFHandle dbf = DBFOpen(argv[1], "rb");
    if (!dbf) return CannotOpen;
    const int fields = DBFGetFieldCount(dbf);
    const int rows = DBFGetRecordCount(dbf);
    if (fields <= 0 || rows < 0) return Damaged;
    std::vector<std::string> names(static_cast<size_t>(fields)), types(static_cast<size_t>(fields));
    for (int i = 0; i < fields; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(dbf, i, name, &width, &decimals);
        names[size_t(i)] = name;
        types[size_t(i)] = std::string(1, DBFGetNativeFieldType(dbf, i));
    }
    putRecord(names);
    putRecord(types);
    std::vector<std::string> row(static_cast<size_t>(fields));
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < fields; ++i) {
            if (DBFIsAttributeNULL(dbf, r, i)) {
                row[size_t(i)].clear();
                continue;
            }
            const char* v = DBFReadStringAttribute(dbf, r, i);
            if (!v) return Damaged;
            row[size_t(i)] = v;
        }
        putRecord(row);
    }
    const uint32_t end = 0xFFFFFFFF;
    put(&end, sizeof end);
    std::fflush(stdout);
    DBFClose(dbf);
    return Done;
}
