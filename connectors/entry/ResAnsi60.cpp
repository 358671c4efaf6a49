#include "connectors/entry/ResAnsi60.h"

#include <cstring>

#include "base/resources/RessourceModule.h"

// Written by the message packer from connectors/messages.txt and the base
// library's messages.
extern const STMessageTable gstMessageTable60;

namespace {
constexpr size_t kTAILLE_ENTETE = sizeof(STMessageEntete);

uint16_t wLit16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

void CResAnsi60::CLangue::_ConstruitIndex() const {
    // Slot 0 is the first entry; after each entry walked, the offset of the
    // next. The walk ends at a zero entry length, at the end of the buffer,
    // or at an entry that would not fit in it.
    m_tabOffset.clear();
    m_tabOffset.push_back(0);
    m_nNbEntree = 0;
    if (!m_pbyBuffer) return;
    size_t nOffset = 0;
    while (m_nTaille - nOffset >= 2) {
        const uint16_t wTaille = wLit16(m_pbyBuffer + nOffset);
        if (wTaille == 0) break;
        if (wTaille < kTAILLE_ENTETE || wTaille > m_nTaille - nOffset) break;
        // The text length must agree with the entry length.
        if (wLit16(m_pbyBuffer + nOffset + 5) != wTaille - kTAILLE_ENTETE) break;
        nOffset += wTaille;
        m_tabOffset.push_back(static_cast<uint32_t>(nOffset));
        ++m_nNbEntree;
    }
}

int CResAnsi60::CLangue::nGetNbEntree() const {
    std::call_once(m_clIndex, [this] { _ConstruitIndex(); });
    return m_nNbEntree;
}

int64_t CResAnsi60::CLangue::nGetOffset(int i) const {
    const int n = nGetNbEntree();
    if (i < 0 || i > n) return -1;
    return m_tabOffset[static_cast<size_t>(i)];
}

bool CResAnsi60::CLangue::bCherche(STRessourceModule* pstRes) const {
    if (!pstRes) return false;
    const int nNb = nGetNbEntree();
    // Binary search over the entries after the first, which heads the
    // buffer and is not looked up. Numbers are compared whole: a request
    // above 65535 matches nothing.
    int nBas = 0, nHaut = nNb - 1;
    while (nBas < nHaut) {
        const int nMilieu = nBas + (nHaut - nBas) / 2;
        const uint8_t* pEntree = m_pbyBuffer + m_tabOffset[static_cast<size_t>(nMilieu) + 1];
        const uint32_t nNumero = wLit16(pEntree + 2);
        if (pstRes->nNumero < nNumero) {
            nHaut = nMilieu;
        } else if (pstRes->nNumero > nNumero) {
            nBas = nMilieu + 1;
        } else {
            const uint8_t byFlags = pEntree[4];
            pstRes->pbyDonnees = pEntree + kTAILLE_ENTETE;
            pstRes->nTaille = wLit16(pEntree + 5);
            pstRes->nEncodage = (byFlags & RES_FLAG_UTF16) ? RES_ENCODAGE_UTF16LE : RES_ENCODAGE_UTF8;
            pstRes->nUtilisation = byFlags & RES_FLAG_UTILISATION;
            return true;
        }
    }
    return false;
}

const CResAnsi60::CLangue& CResAnsi60::s_rclFR() {
    static const CLangue cl(gstMessageTable60.stFR.pbyBuffer, gstMessageTable60.stFR.nTailleBuffer);
    return cl;
}
const CResAnsi60::CLangue& CResAnsi60::s_rclUS() {
    static const CLangue cl(gstMessageTable60.stUS.pbyBuffer, gstMessageTable60.stUS.nTailleBuffer);
    return cl;
}
const CResAnsi60::CLangue& CResAnsi60::s_rclES() {
    static const CLangue cl(gstMessageTable60.stES.pbyBuffer, gstMessageTable60.stES.nTailleBuffer);
    return cl;
}
const CResAnsi60::CLangue& CResAnsi60::s_rclLangue(uint32_t nLangue) {
    if (nLangue == RES_LANGUE_ESPAGNOL) return s_rclES();
    if (nLangue == RES_LANGUE_FRANCAIS) return s_rclFR();
    return s_rclUS();
}

bool bGetResAnsi60(STRessourceModule* pstRes) {
    if (!pstRes) return false;
    return CResAnsi60::s_rclLangue(pstRes->nLangue).bCherche(pstRes);
}
