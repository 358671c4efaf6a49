// A list of values handed by value to a language function: the address of
// the first value and the number of values.
#pragma once
#include <cstdint>

class CAny;

struct STTabAny {
    CAny* pclAny;
    int32_t nNbAny;
};
static_assert(sizeof(STTabAny) == 16);
