/*
 * Picks the block of the requested language and binary-searches its offset index, reading one
 * entry head per probe. The request is written only after every check has passed, and its data
 * pointer then refers into the block's buffer, not to a copy.
 */
#include "base/resources/RessourceModule.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "message entries are read as little-endian records");

namespace {

const STMessageBloc& stBloc(const STMessageTable& stTable, uint32_t nLangue) {
    if (nLangue == RES_LANGUE_ESPAGNOL) return stTable.stES;
    if (nLangue == RES_LANGUE_FRANCAIS) return stTable.stFR;
    return stTable.stUS;
}

// The head of the entry at nOffset; false when it would reach past the buffer.
bool bLitEntete(const STMessageBloc& stBloc, uint32_t nOffset, STMessageEntete& stEntete) {
    // The offset is tested first so that the unsigned subtraction cannot wrap. With a 20-byte
    // buffer, offset 13 leaves exactly the 7 bytes needed and 14 is refused.
    if (nOffset > stBloc.nTailleBuffer || stBloc.nTailleBuffer - nOffset < sizeof(STMessageEntete)) return false;
    // Copied because an entry may start at any byte, aligned or not.
    std::memcpy(&stEntete, stBloc.pbyBuffer + nOffset, sizeof stEntete);
    return true;
}

}  // namespace

bool bGetResAnsi(const STMessageTable* pstTable, STRessourceModule* pstRes) {
    if (!pstTable || !pstRes) return false;
    const STMessageBloc& stB = stBloc(*pstTable, pstRes->nLangue);
    if (!stB.pbyBuffer || !stB.pnIndex) return false;
    uint32_t nBas = 0, nHaut = stB.nNbMessage;  // search [nBas, nHaut)
    while (nBas < nHaut) {
        const uint32_t nMilieu = nBas + (nHaut - nBas) / 2;
        const uint32_t nOffset = stB.pnIndex[nMilieu];
        STMessageEntete stEntete;
        if (!bLitEntete(stB, nOffset, stEntete)) return false;
        if (stEntete.wNumero == pstRes->nNumero) {
            const uint32_t nDebut = nOffset + sizeof(STMessageEntete);
            // bLitEntete has ensured nDebut <= nTailleBuffer, so this cannot wrap either.
            if (stB.nTailleBuffer - nDebut < stEntete.wLongueur) return false;
            pstRes->pbyDonnees = stB.pbyBuffer + nDebut;
            pstRes->nTaille = stEntete.wLongueur;
            pstRes->nEncodage = (stEntete.byFlags & RES_FLAG_UTF16) ? RES_ENCODAGE_UTF16LE : RES_ENCODAGE_UTF8;
            pstRes->nUtilisation = stEntete.byFlags & RES_FLAG_UTILISATION;
            return true;
        }
        // Both branches drop nMilieu from the range, so the loop ends.
        if (stEntete.wNumero < pstRes->nNumero) nBas = nMilieu + 1;
        else nHaut = nMilieu;
    }
    return false;
}
