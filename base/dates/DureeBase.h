// The language's duration value: a signed count of milliseconds.
#pragma once
#include <cstdint>

class CDureeBase {
public:
    int64_t m_llDuree;  // milliseconds, negative allowed
};
static_assert(sizeof(CDureeBase) == 8);
