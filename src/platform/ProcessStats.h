#pragma once
// Figures of the running process for the --bench-frames report.

namespace tl {

// Peak resident set size in bytes (VmHWM); 0 when unknown.
long long PeakRssBytes();
// Seconds since the process started, from the kernel's start time (10 ms
// resolution); negative when unknown.
double SecondsSinceProcessStart();

}  // namespace tl
