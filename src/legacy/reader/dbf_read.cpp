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

#include "child_output.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <shapefil.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

enum ExitCode { Done = 0, Usage = 2, CannotOpen = 3, TooMuchOutput = reader::kTooMuchOutput, Damaged = 7 };

using reader::g_outputLeft;
using reader::limit;
using reader::put;
using reader::putRecord;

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
