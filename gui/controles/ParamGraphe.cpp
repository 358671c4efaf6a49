// Reading of a parameter block stored with a length of its own.
#include "gui/controles/ParamGraphe.h"

#include <algorithm>
#include <cstring>

size_t nCopieBlocGraphe(void* pBloc, size_t nTailleBloc, const void* pSource, size_t nLongueur) {
    const size_t nPris = std::min(nLongueur, nTailleBloc);
    if (nPris > 0 && pSource) std::memcpy(pBloc, pSource, nPris);
    // The size field always names this version's block, whatever was stored.
    const int32_t nTaille = static_cast<int32_t>(nTailleBloc);
    if (nTailleBloc >= sizeof(nTaille)) std::memcpy(pBloc, &nTaille, sizeof(nTaille));
    return nPris;
}
