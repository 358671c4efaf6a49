/*
 * Places a button whose rectangle was laid out for a reference size, moving or stretching it in
 * proportion as the real size differs, and stores that layout as eleven 32-bit words. The layout
 * is kept at 96 dpi; a font context only scales the input down and the result up.
 */
#include "gui/style/InfoPosLibreBtn.h"

#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/draw/Police.h"

namespace {

// dx x rate / 1000 in 64 bits, truncated toward zero, cut to 32 bits as
// the rectangle's own arithmetic: sizes and rates come from records.
int32_t nIPLNPart(int64_t nDelta, int32_t nTaux) {
    // A difference of -15 at rate 500 gives -7.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(nDelta * nTaux / 1000)));
}
int32_t nIPLNSomme(int64_t a, int64_t b) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a + b))); }

}  // namespace

void CInfoPosLibreBtn::GetRectSelonAncrage(const tagSIZE& stTaille, tagRECT* pr, IContextePolice* piContexte) const {
    if (!pr) return;
    const int nDPI = piContexte ? piContexte->nGetResolutionContextePolice() : 96;
    int32_t w = stTaille.cx, h = stTaille.cy;
    if (piContexte) w = MulDiv(w, 96, nDPI), h = MulDiv(h, 96, nDPI);
    // With a reference width of 400 and a width of 500, dx is 100; at a move rate of 1000, a
    // rectangle from 100 to 180 goes to 200 to 280. At 144 dpi a width of 750 first becomes 500,
    // and the result is scaled to 300 to 420.
    const int64_t dx = int64_t(w) - m_stTailleRef.cx, dy = int64_t(h) - m_stTailleRef.cy;
    int32_t l = m_rRect.left, t = m_rRect.top;
    int32_t nLargeur = nIPLNSomme(m_rRect.right, -int64_t(m_rRect.left));
    int32_t nHauteur = nIPLNSomme(m_rRect.bottom, -int64_t(m_rRect.top));
    if (m_dwFlags & IPLN_DEPLACE_X) l = nIPLNSomme(l, nIPLNPart(dx, m_nTauxXDroite));
    if (m_dwFlags & IPLN_DEPLACE_Y) t = nIPLNSomme(t, nIPLNPart(dy, m_nTauxYBas));
    if (m_dwFlags & IPLN_ETIRE_LARGEUR) nLargeur = nIPLNSomme(nLargeur, nIPLNPart(dx, m_nTauxXLargeur));
    if (m_dwFlags & IPLN_ETIRE_HAUTEUR) nHauteur = nIPLNSomme(nHauteur, nIPLNPart(dy, m_nTauxYHauteur));
    // Right and bottom are rebuilt from the extent, so a move alone keeps the size.
    tagRECT r{l, t, nIPLNSomme(l, nLargeur), nIPLNSomme(t, nHauteur)};
    if (piContexte) {
        r.left = MulDiv(r.left, nDPI, 96);
        r.top = MulDiv(r.top, nDPI, 96);
        r.right = MulDiv(r.right, nDPI, 96);
        r.bottom = MulDiv(r.bottom, nDPI, 96);
    }
    *pr = r;
}

void CInfoPosLibreBtn::SerialiseIPLN(CKVBuffer& clBuffer) const {
    // This order is the record format and must match the indices read in DeserialiseIPLN.
    clBuffer << int32_t(m_rRect.left) << int32_t(m_rRect.top) << int32_t(m_rRect.right) << int32_t(m_rRect.bottom)
             << int32_t(m_stTailleRef.cx) << int32_t(m_stTailleRef.cy) << m_dwFlags << m_nTauxXDroite << m_nTauxXLargeur
             << m_nTauxYBas << m_nTauxYHauteur;
}

void CInfoPosLibreBtn::DeserialiseIPLN(CKVBuffer& clBuffer) {
    int32_t an[11];
    // Checked before any member is assigned, so a record shorter than 44 bytes leaves the object
    // unchanged.
    if (clBuffer.nGetRemaining() < sizeof(an)) {
        const int nLu = static_cast<int>(clBuffer.nGetRemaining());
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, nLu, static_cast<int>(sizeof(an)));
    }
    clBuffer.Get(an, sizeof(an));
    m_rRect = tagRECT{an[0], an[1], an[2], an[3]};
    m_stTailleRef = tagSIZE{an[4], an[5]};
    m_dwFlags = static_cast<uint32_t>(an[6]);
    m_nTauxXDroite = an[7];
    m_nTauxXLargeur = an[8];
    m_nTauxYBas = an[9];
    m_nTauxYHauteur = an[10];
}
