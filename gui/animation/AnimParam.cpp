/*
 * Gives an animation's parameters one numbering, with the parent's parameters first and the
 * class's own after them, and saves and reloads them. The state in m_clEtat is common to the
 * family. The scrolling and multi-image classes each add a small block, and pass it m_clEtat when
 * it sets a parameter or does its transformation. Their stream methods write and read the common
 * state and the block's two values together.
 */
#include "gui/animation/AnimParam.h"

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"

namespace {
// The display texts of the family's parameters and types share one string.
CTString& sTexteGenerique() {
    // pszNomParam and pszNomTypeAnimation both pass this string to the text lookup, so copy a
    // returned text before calling either again.
    static CTString s;
    return s;
}
}  // namespace

CAnimParam::CAnimParam() : CKVUnknown(1) {}

CAnimParam::~CAnimParam() = default;

CAnimParam& CAnimParam::operator=(const CAnimParam& cl) {
    // Only the common state is assigned: the CKVUnknown base and a derived class's own block stay
    // as they were.
    m_clEtat = cl.m_clEtat;
    return *this;
}

const wchar_t* CAnimParam::pszNomParam(int i) {
    const STParamMap* pst =
        kvanim::pstParamDeNumero(i, pstGetParentMap(0), nNbParamParent(0), pstGetMap(), nNbParamMap());
    return pst ? kvanim::pszTexteRessource(pst->nRessource, sTexteGenerique()) : nullptr;
}

void CAnimParam::SetParam(int i, const CAny& clValeur) {
    const int nParent = nNbParamParent(0);
    // With 3 parent parameters and 5 in total, index 2 goes to the parent as 2, index 4 becomes
    // local 1, and index 5 is ignored.
    if (i < 0 || i >= nNbParamTotal()) return;
    if (i < nParent)
        SetParamParent(0, i, clValeur);
    else
        SetLocalParam(i - nParent, clValeur);
}

CAny CAnimParam::clGetParam(int i) {
    const int nParent = nNbParamParent(0);
    if (i < 0 || i >= nNbParamTotal()) return CAny();
    return i < nParent ? clGetParamParent(0, i) : clGetLocalParam(i - nParent);
}

void CAnimParam::Serialize(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return;
    CKVBuffer clBuffer;
    Serialize(clBuffer);
    // The transfer takes a coded buffer, so the coding comes after the last write and before it.
    clBuffer.__CodeBuffer();
    pclBuffer->TransfertCodedBufferFromKVBuffer(clBuffer);
}

bool CAnimParam::DeSerialize(CSimpleBuffer* pclBuffer) {
    if (!pclBuffer) return false;
    CKVBuffer clBuffer(*pclBuffer);
    try {
        DeSerialize(clBuffer);
    } catch (const CXError&) {
        // Only CXError becomes a false result; any other exception reaches the caller.
        return false;
    }
    return true;
}

const wchar_t* CAnimParam::pszNomTypeAnimation(int i) {
    if (i < 0 || i >= kvanim::nNB_TYPE_ANIMATION) return nullptr;
    return kvanim::pszTexteRessource(s_stTypeAnimation[i].nRessource, sTexteGenerique());
}

int CAnimParam::nGetAssociatedParam(const wchar_t* pszNom) {
    return kvanim::nNumeroDeNom(pszNom, pstGetParentMap(0), nNbParamParent(0), pstGetMap(), nNbParamMap());
}

void CAnimParam::Serialize(CKVBuffer& clBuffer) { clBuffer << *this; }
void CAnimParam::DeSerialize(CKVBuffer& clBuffer) { clBuffer >> *this; }

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CAnimParam& cl) {
    // Streaming with the operator covers the common state alone, even when the object is of a
    // derived class.
    cl.m_clEtat.Ecrit(clBuffer);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CAnimParam& cl) {
    cl.m_clEtat.Lit(clBuffer);
    return clBuffer;
}

// ---- Scrolling ----

void CAnimParamScrolling::TransformeDestination(tagRECT* pstRect) { m_stDefilement.TransformeDestination(pstRect, m_clEtat); }

void CAnimParamScrolling::SetLocalParam(int i, const CAny& clValeur) { m_stDefilement.SetLocal(i, clValeur, m_clEtat); }

CAny CAnimParamScrolling::clGetLocalParam(int i) { return m_stDefilement.clGetLocal(i); }

void CAnimParamScrolling::Serialize(CKVBuffer& clBuffer) {
    // The order of these two values must match DeSerialize. A count of -1 is written as 4294967295
    // and cast back to -1 on reading.
    kvanim::EcritBlocDerive(clBuffer, m_clEtat, m_stDefilement.nSens, static_cast<uint32_t>(m_stDefilement.nNbEtape));
}

void CAnimParamScrolling::DeSerialize(CKVBuffer& clBuffer) {
    uint32_t nEtape = 0;
    kvanim::LitBlocDerive(clBuffer, m_clEtat, m_stDefilement.nSens, nEtape);
    m_stDefilement.nNbEtape = static_cast<int32_t>(nEtape);
}

// ---- Multi-image animation ----

void CAnimParamAnimationMultiImage::TransformeDecoupage(IStyleImage* piStyle) {
    m_stMulti.TransformeDecoupage(piStyle, m_clEtat);
}

void CAnimParamAnimationMultiImage::SetLocalParam(int i, const CAny& clValeur) {
    m_stMulti.SetLocal(i, clValeur, m_clEtat);
}

CAny CAnimParamAnimationMultiImage::clGetLocalParam(int i) { return m_stMulti.clGetLocal(i); }

void CAnimParamAnimationMultiImage::Serialize(CKVBuffer& clBuffer) {
    kvanim::EcritBlocDerive(clBuffer, m_clEtat, static_cast<uint32_t>(m_stMulti.nNbImageX),
                            static_cast<uint32_t>(m_stMulti.nNbImageY));
}

void CAnimParamAnimationMultiImage::DeSerialize(CKVBuffer& clBuffer) {
    // Both counts are read into temporaries, so if the read throws, the grid keeps its former
    // pair.
    uint32_t nX = 0, nY = 0;
    kvanim::LitBlocDerive(clBuffer, m_clEtat, nX, nY);
    m_stMulti.nNbImageX = static_cast<int32_t>(nX);
    m_stMulti.nNbImageY = static_cast<int32_t>(nY);
}
