// Internal to the UTF-8 decoder (UTF8.cpp) and its tests: which block
// decoder turns UTF-8 into wide text. The vector decoder is chosen at first
// use from what the processor offers; tests force each path in turn so that
// both are checked on any machine that can run them.
#pragma once

namespace utf8_detail {

enum class EVoie {
    SSE2,  // baseline x86-64: 16-byte ASCII runs, other bytes one at a time
    AVX2,  // 64-byte blocks of well-formed UTF-8 decoded with 32-byte shuffles
};

// The path in use.
EVoie eVoie();

// Makes the decoder use e; false (nothing changed) when this processor
// cannot run it.
bool bForceVoie(EVoie e);

// Back to the best path for this processor.
void RetablitVoie();

}  // namespace utf8_detail
