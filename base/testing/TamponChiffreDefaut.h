// A serialisation buffer written ciphered (method 1) and packed (LZW) with
// the base library's default pass phrase: its content (a marked string,
// then a 32-bit 42) and the coded image it was written as. Every module's
// build reads the image back to that content; a change of the phrase
// setting or of the stored forms shows here.
#pragma once
#include <cstdint>

inline constexpr const wchar_t* kszTamponChiffreTexte = L"Tampon chiffré, phrase par défaut";
inline constexpr uint32_t knTamponChiffreNombre = 42;
inline constexpr const char* kszTamponChiffreImageHex =
    "6c9642146f9f7af3a400be28819db793ff8aefd26b00b51d7030a82bf5a3aa552bdf86e4415b4837254719cb794054f3ebfa118c6896cc0de9";
