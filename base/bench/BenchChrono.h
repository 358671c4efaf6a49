// Timing of the side-by-side benchmark rows: thread CPU time, so that load
// from other processes on a shared machine weighs on neither side.
#pragma once
#include <ctime>

// CPU time of the calling thread, in seconds.
inline double dTempsCPU() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Times nRep calls of f: small inputs are repeated so that the clock's own
// cost stays out of the measure.
template <typename F>
double dSecondes(int nRep, F f) {
    const double d0 = dTempsCPU();
    for (int i = 0; i < nRep; ++i) f();
    return dTempsCPU() - d0;
}
