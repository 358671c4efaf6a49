// The type code of an integer in the test module's signatures and results,
// which both its functions and its objects use.
#pragma once
#include <cstdint>

inline constexpr uint32_t kEntier = 0x08;
