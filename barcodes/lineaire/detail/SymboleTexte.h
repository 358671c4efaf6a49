// The symbol type of the bars drawn with their human-readable text under
// them, the one the linear symbologies add most, under a short name.
#pragma once
#include "barcodes/lineaire/Barre.h"

inline constexpr auto TEXTE = CSymbole::SYMBOLE_TEXTE;
