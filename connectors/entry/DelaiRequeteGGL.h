// The time-out of the module's HTTP requests. Each request is given the
// module's setting (GGL_nGetDelaiRequeteMs, AdressesGGL.h) on the HTTP
// service just before it is sent, so that a provider that never answers
// holds a language call no longer than that; a request that failed once its
// time-out passed answers the module's error 600004 rather than the
// transport's.
#pragma once
#include <chrono>

class CXError;
class IHTTP;

class CDelaiRequeteGGL {
public:
    // Sets the time-out on the service (when there is one); the clock starts.
    explicit CDelaiRequeteGGL(IHTTP* piHTTP);
    // After a request that failed: true when it ran for its whole time-out;
    // the error then holds 600004 (in place of what it held).
    bool bExpire(CXError* pclErreur) const;
    // True when a request that failed after nEcouleUs microseconds ran its
    // time-out of nDelaiMs: the transport measures it on a clock of its own
    // (libcurl reads the raw monotonic clock, which the system's time
    // keeping slews apart from the steady one by up to half a millisecond a
    // second), so a request it ended at its time-out can read a little short
    // of it here. A hundredth of the time-out, and at least a millisecond,
    // is allowed for that.
    static bool s_bDelaiAtteint(long long nEcouleUs, int nDelaiMs);

private:
    std::chrono::steady_clock::time_point m_tDebut;
    int m_nDelaiMs;
};
