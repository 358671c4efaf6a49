// The clock of the connectors benchmarks: a benchmark starts one before its
// loop and reads the mean time of an iteration after it, to give its ratio
// over the reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace kvggl_banc {

class CChronoBanc {
public:
    CChronoBanc() : m_t0(std::chrono::steady_clock::now()) {}
    // Mean seconds of an iteration of the loop run since construction.
    double dParIteration(const benchmark::State& st) const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_t0).count() /
               static_cast<double>(st.iterations());
    }

private:
    std::chrono::steady_clock::time_point m_t0;
};

}  // namespace kvggl_banc
