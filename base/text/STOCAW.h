// Conversion options between 8-bit and wide text, handed to the virtual
// machine's conversion routine. Modules fill only the code page; the other
// fields belong to the virtual machine's routine and are kept at 0.
#pragma once
#include <cstddef>
#include <cstdint>

struct STOCAW {
    uint32_t nCodePage = 0;      // Windows code page used between 8-bit and wide text
    uint32_t dwReserve[3] = {};  // passed on untouched
};
static_assert(offsetof(STOCAW, nCodePage) == 0);
static_assert(sizeof(STOCAW) == 16);
