/*
 * Routes parameter access and record reading or writing for painter animations to the shared
 * animation state and to each kind's own fields. A global parameter number covers the parent's
 * parameters first, then the kind's own; the virtual map and count calls supply the split, so the
 * base code serves every kind. Records take the same route: the simple-buffer calls wrap a
 * CKVBuffer around vSerialiseBuffer and vDeserialiseBuffer, which the kinds override. The helpers
 * in kvanim do the layout and geometry work on m_clEtat.
 */
#include "gui/animation/AnimParamPNT.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
// The display texts of the family's parameters and types share one string.
CTString& sTextePNT() {
    static CTString s;
    return s;
}
}  // namespace

CAnimParamPNT::~CAnimParamPNT() = default;

CAnimParamPNT& CAnimParamPNT::operator=(const CAnimParamPNT& cl) {
    // Only the state is copied: the reference count stays with each object, and a call through
    // base references leaves the kind's own fields alone.
    m_clEtat = cl.m_clEtat;
    return *this;
}

const wchar_t* CAnimParamPNT::vpszNomParam(int i) {
    const STParamMap* pst =
        kvanim::pstParamDeNumero(i, _vpstGetParentMap(0), _vnNbParamParent(0), _vpstGetMap(), _vnNbParamMap());
    return pst ? kvanim::pszTexteRessource(pst->nRessource, sTextePNT()) : nullptr;
}

void CAnimParamPNT::vSetParam(int i, const CAny& clValeur) {
    const int nParent = _vnNbParamParent(0);
    if (i < 0 || i >= _vnNbParamTotal()) return;
    // For a scrolling object nParent is 4 and the total 6: number 3 goes to the parent as 3,
    // number 5 becomes local parameter 1, and 6 was already refused.
    if (i < nParent)
        _vSetParamParent(0, i, clValeur);
    else
        vSetLocalParam(i - nParent, clValeur);
}

CAny CAnimParamPNT::vclGetParam(int i) {
    const int nParent = _vnNbParamParent(0);
    if (i < 0 || i >= _vnNbParamTotal()) return CAny();
    return i < nParent ? _vclGetParamParent(0, i) : _vclGetLocalParam(i - nParent);
}

void CAnimParamPNT::vSerialize(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return;
    CKVBuffer clBuffer;
    vSerialiseBuffer(clBuffer);
    // Coding comes after the virtual call has written the whole record and before the transfer,
    // which takes the coded buffer.
    clBuffer.__CodeBuffer();
    pclBuffer->TransfertCodedBufferFromKVBuffer(clBuffer);
}

bool CAnimParamPNT::vDeSerialize(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return false;
    CKVBuffer clBuffer(*pclBuffer);
    try {
        vDeserialiseBuffer(clBuffer);
    } catch (const CXError&) {
        return false;
    }
    return true;
}

const wchar_t* CAnimParamPNT::vpszNomTypeAnimation(int i) {
    if (i < 0 || i >= kvanim::nNB_TYPE_ANIMATION) return nullptr;
    return kvanim::pszTexteRessource(s_stTypeAnimation[i].nRessource, sTextePNT());
}

int CAnimParamPNT::vnGetAssociatedParam(const wchar_t* pszNom) {
    return kvanim::nNumeroDeNom(pszNom, _vpstGetParentMap(0), _vnNbParamParent(0), _vpstGetMap(), _vnNbParamMap());
}

bool CAnimParamPNT::vbAnimationPossible(IImagePNT* piImage) {
    return _bEstGifAnimee(piImage, nullptr) || m_clEtat.m_nNbImage > 1;
}

void CAnimParamPNT::vSerialiseBuffer(CKVBuffer& clBuffer) { clBuffer << *this; }
void CAnimParamPNT::vDeserialiseBuffer(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CAnimParamPNT& cl) {
    // Writes the state part alone, whatever the object's real kind; vSerialiseBuffer is the call
    // that includes a kind's own fields.
    cl.m_clEtat.Ecrit(clBuffer);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CAnimParamPNT& cl) {
    cl.m_clEtat.Lit(clBuffer);
    return clBuffer;
}

// ---- Scrolling ----

void CAnimParamScrollingPNT::vTransformeDestination(tagRECT* pstRect) { m_stDefilement.TransformeDestination(pstRect, m_clEtat); }

void CAnimParamScrollingPNT::_vSetLocalParam(int i, CAny& clValeur) { m_stDefilement.SetLocal(i, clValeur, m_clEtat); }

CAny CAnimParamScrollingPNT::_vclGetLocalParam(int i) { return m_stDefilement.clGetLocal(i); }

void CAnimParamScrollingPNT::vSerialiseBuffer(CKVBuffer& clBuffer) {
    kvanim::EcritBlocDerive(clBuffer, m_clEtat, m_stDefilement.nSens, static_cast<uint32_t>(m_stDefilement.nNbEtape));
}

void CAnimParamScrollingPNT::vDeserialiseBuffer(CKVBuffer& clBuffer) {
    // The helper fills unsigned values, so the signed step count goes through a local and keeps
    // its old value if the read throws.
    uint32_t nEtape = 0;
    kvanim::LitBlocDerive(clBuffer, m_clEtat, m_stDefilement.nSens, nEtape);
    m_stDefilement.nNbEtape = static_cast<int32_t>(nEtape);
}

// ---- Multi-image animation ----

void CAnimParamAnimationMultiImagePNT::vTransformeDecoupage(IStyleImage* piStyle) {
    m_stMulti.TransformeDecoupage(piStyle, m_clEtat);
}

void CAnimParamAnimationMultiImagePNT::_vSetLocalParam(int i, CAny& clValeur) {
    m_stMulti.SetLocal(i, clValeur, m_clEtat);
}

CAny CAnimParamAnimationMultiImagePNT::_vclGetLocalParam(int i) { return m_stMulti.clGetLocal(i); }

void CAnimParamAnimationMultiImagePNT::vSerialiseBuffer(CKVBuffer& clBuffer) {
    // The order X then Y must match the read below.
    kvanim::EcritBlocDerive(clBuffer, m_clEtat, static_cast<uint32_t>(m_stMulti.nNbImageX),
                            static_cast<uint32_t>(m_stMulti.nNbImageY));
}

void CAnimParamAnimationMultiImagePNT::vDeserialiseBuffer(CKVBuffer& clBuffer) {
    uint32_t nX = 0, nY = 0;
    kvanim::LitBlocDerive(clBuffer, m_clEtat, nX, nY);
    m_stMulti.nNbImageX = static_cast<int32_t>(nX);
    m_stMulti.nNbImageY = static_cast<int32_t>(nY);
}
