#pragma once
// What the file readers' child processes share: the record stream on stdout with
// its size limit, and the resource limits they run under.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace reader {

// The exit code of a child whose output went past its limit.
constexpr int kTooMuchOutput = 6;

inline unsigned long long g_outputLeft = 0;

inline void put(const void* data, size_t size) {
    if (size > g_outputLeft) std::exit(kTooMuchOutput);
    g_outputLeft -= size;
    if (std::fwrite(data, 1, size, stdout) != size) std::exit(kTooMuchOutput);
}

// A record: its field count, then each field's length and bytes.
inline void putRecord(const std::vector<std::string>& fields) {
    const auto n = static_cast<uint32_t>(fields.size());
    put(&n, sizeof n);
    for (const std::string& f : fields) {
        const auto length = static_cast<uint32_t>(f.size());
        put(&length, sizeof length);
        put(f.data(), f.size());
    }
}

inline void limit(int resource, unsigned long long value) {
    if (value == 0) return;
    rlimit r{};
    r.rlim_cur = r.rlim_max = value;
    setrlimit(resource, &r);
}

} // namespace reader
