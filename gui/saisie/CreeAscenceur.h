// When a scroll bar of a control is created (edit controls, lists), 32-bit;
// apart from the edit control's class so that interfaces can name it.
#pragma once
#include <cstdint>

enum ECreeAscenceur : int32_t {
    CREEASC_TOUJOURS = 0,
    CREEASC_SI_BESOIN = 1,
    CREEASC_JAMAIS = 2,
};
