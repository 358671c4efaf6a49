#include "base/gdi/FormatTexte.h"

#include "base/gdi/Stylo.h"
#include "base/serial/KVBufferMark.h"
#include "base/strings/Tstring.h"

namespace {
constexpr uint32_t nVERSION_FORMAT = 1;
}  // namespace

void CFormatTexte::GetDebugString(CTString& s) const {
    s = CTStringFormat(L"%d, %d, %d, %d, %d, %d", eAlignementV, eAlignementH, bMultiLigne, bRetourLigne, anOption[2],
                       nGetTailleTabulations());
}

void CFormatTexte::Serialise(CKVBuffer& clBuffer) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    const int nOpac = nGetOpacite();
    const int32_t* pn = pnGetTabPositionTabulations();
    const int32_t nNb = pn && nGetNbPositionsTabulation() > 0 ? nGetNbPositionsTabulation() : 0;
    clBuffer << nVERSION_FORMAT << eAlignementV << eAlignementH << bMultiLigne << bRetourLigne << anOption[0]
             << anOption[1] << anOption[2]
             << dwCouleurOpaciteVersMot(clCouleur, static_cast<uint8_t>(nOpac < 0 ? 255 : nOpac))
             << int32_t{bGetGereEtCommercial()} << int32_t{nGetCodePage()} << int32_t{bGetTabulationsVariables()}
             << int32_t{nGetTailleTabulations()} << nNb;
    for (int32_t i = 0; i < nNb; ++i) clBuffer << pn[i];
    clBuffer << int32_t{nGetEspacementCaracteres()};
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CFormatTexte::bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur) {
    CSectionTrace s(clBuffer, pclErreur);
    int32_t an[7];
    uint32_t dwCouleur = 0;
    int32_t nEt = 0, nCP = 0, nVar = 0, nTab = 0, nNb = 0, nEsp = 0;
    if (!s.bOuvre(nVERSION_FORMAT, nVERSION_FORMAT) || !s.bGet(an, sizeof an) || !s.bLit(dwCouleur) ||
        !s.bLit(nEt) || !s.bLit(nCP) || !s.bLit(nVar) || !s.bLit(nTab) || !s.bLit(nNb))
        return s.bFerme(false);
    // The count comes from outside: it must fit the section before the
    // positions are skipped.
    // (A negative count is refused as a section too short for it.)
    const uint64_t nOctets = nNb < 0 ? ~uint64_t{0} : uint64_t(nNb) * 4;
    if (!s.bSaute(nOctets) || !s.bLit(nEsp)) return s.bFerme(false);
    eAlignementV = an[0], eAlignementH = an[1], bMultiLigne = an[2], bRetourLigne = an[3];
    anOption[0] = an[4], anOption[1] = an[5], anOption[2] = an[6];
    CCouleur cl;
    uint8_t nOpac = 255;
    MotVersCouleurOpacite(dwCouleur, &cl, &nOpac);
    clCouleur = cl;
    SetOpacite(nOpac);
    SetGereEtCommercial(nEt != 0);
    SetCodePage(nCP);
    SetTabulationsVariables(nVar != 0);
    SetTailleTabulations(nTab);
    // The positions are not read: the format keeps its own array, and its
    // count never grows past what that array was given with (none without an
    // array), so that a painter never reads beyond it.
    if (nTaille >= 57) {
        const int32_t nAvant = pnPositionsTabulation ? nNbPositionsTabulation : 0;
        nNbPositionsTabulation = nNb < nAvant ? nNb : nAvant;
    }
    SetEspacementCaracteres(nEsp);
    return s.bFerme(true);
}
