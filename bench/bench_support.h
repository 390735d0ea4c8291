#pragma once
// What every benchmark does around its figures: the two backends in turn and
// the median of repeated runs.

#include <functional>

namespace bench {

// Runs `run` on SQLite, then on PostgreSQL when ZANTHE_TEST_PG_PORT names a
// server, each on a fresh test database dropped afterwards. Returns main()'s
// status: 1 on a database error, else the highest status `run` returned.
int OnBothBackends(const std::function<int(const char* backend)>& run);

// The same, each backend in a child process of this program, so windows,
// fonts and process-wide state start fresh for each.
int OnBothBackendsInChildren(int argc, char** argv, const std::function<int(const char* backend)>& run);

// Milliseconds of the median of `runs` runs of `step`, after one warm-up run.
double MedianMs(int runs, const std::function<void()>& step);

// The process's peak resident memory since the last reset (Linux), in megabytes:
// reset before a step and read after it for the step's own peak.
void ResetPeakMemory();
double PeakMemoryMb();
double ResidentMemoryMb();

// Prints one figure against its limit, and beside it a naive form's time of the same
// work in the same run when one is given; true when under the limit.
bool Figure(const char* backend, const char* what, double ms, double limitMs, double naiveMs = 0);

} // namespace bench
