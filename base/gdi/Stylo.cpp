#include "base/gdi/Stylo.h"

#include <cmath>
#include <limits>

#include "base/errors/XError.h"
#include "base/serial/KVBufferMark.h"

namespace {
// The module tag named by the version errors.
constexpr const wchar_t* pszTAG_MODULE = L"KVOBJ";
constexpr uint32_t nVERSION_STYLO = 1;


// The ceiling of a stored width, kept inside the 32-bit range (a NaN gives 0).
// The caller's error object receives the module's error.
void Signale(CXError* pclErreur, const CXErrorModule& clErreur) {
    pclErreur->RAZ();
    pclErreur->Copy(clErreur);
}

int32_t nPlafond(double d) {
    if (!(d == d)) return 0;
    const double c = std::ceil(d);
    if (c >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (c <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(c);
}
}  // namespace

// ---- Colour-with-opacity word

uint32_t dwCouleurOpaciteVersMot(CCouleur cl, uint8_t nOpacite) {
    const uint32_t v = cl.nGetValeur();
    return uint32_t{nOpacite} << 24 | (v & 0xFFu) << 16 | (v & 0xFF00u) | (v >> 16 & 0xFFu);
}

void MotVersCouleurOpacite(uint32_t dw, CCouleur* pclCouleur, uint8_t* pnOpacite) {
    *pclCouleur = CCouleur((dw & 0xFFu) << 16 | (dw & 0xFF00u) | (dw >> 16 & 0xFFu));
    *pnOpacite = static_cast<uint8_t>(dw >> 24);
}

// ---- CSectionTrace

bool CSectionTrace::bErreur(unsigned nCode) {
    m_bErreur = true;
    if (!m_pclErreur) return false;
    if (nCode == nERR_TAILLE_BLOC) {
        const uint64_t nAnnonce = m_nFin - m_nDebut;
        Signale(m_pclErreur, CXErrorModule(nCode, static_cast<int>(m_clBuffer.nGetOffset() - m_nDebut),
                                           static_cast<unsigned>(nAnnonce > 0xFFFFFFFFu ? 0xFFFFFFFFu : nAnnonce)));
    } else {
        Signale(m_pclErreur, CXErrorModule(nCode, pszTAG_MODULE));
    }
    return false;
}

bool CSectionTrace::bOuvre(uint32_t nMin, uint32_t nMax, uint32_t* pnVersion) {
    // A packed buffer is read in its plain form; one that does not unpack
    // has nothing to read.
    if (m_clBuffer.bEstCode() && !m_clBuffer.__UncodeBuffer()) {
        m_nDebut = m_nFinLue = m_clBuffer.nGetSize();
        m_nFin = m_nDebut;
        m_clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        return bErreur(nERR_TAILLE_BLOC);
    }
    m_nDebut = m_clBuffer.nGetOffset();
    uint32_t nLongueur = 0;
    if (!m_clBuffer.Get(&nLongueur, 4)) {
        m_nFin = m_nFinLue = m_clBuffer.nGetSize();
        return bErreur(nERR_TAILLE_BLOC);
    }
    m_nFin = uint64_t{m_nDebut} + nLongueur;
    m_nFinLue = m_nFin > m_clBuffer.nGetSize() ? m_clBuffer.nGetSize() : static_cast<size_t>(m_nFin);
    // The section must hold its length word, and lie within the data. A
    // length below 4 ends the section after its length word, so that a
    // reader never moves back.
    if (nLongueur < 4) {
        m_nFinLue = m_nDebut + 4;
        return bErreur(nERR_TAILLE_BLOC);
    }
    if (m_nFin > m_clBuffer.nGetSize()) return bErreur(nERR_TAILLE_BLOC);
    uint32_t nVersion = 0;
    if (!bLit(nVersion)) return false;
    if (pnVersion) *pnVersion = nVersion;
    if (nVersion < nMin) return bErreur(nERR_VERSION_ANCIENNE);
    if (nVersion > nMax) return bErreur(nERR_VERSION_RECENTE);
    return true;
}

size_t CSectionTrace::nGetReste() const {
    const size_t n = m_clBuffer.nGetOffset();
    return n >= m_nFinLue ? 0 : m_nFinLue - n;
}

bool CSectionTrace::bGet(void* p, size_t n) {
    if (m_bErreur) return false;
    if (n > nGetReste() || !m_clBuffer.Get(p, n)) return bErreur(nERR_TAILLE_BLOC);
    return true;
}

bool CSectionTrace::bSaute(uint64_t n) {
    if (m_bErreur) return false;
    if (n > nGetReste()) return bErreur(nERR_TAILLE_BLOC);
    m_clBuffer.SeekNoResize(static_cast<long>(n), CKVBuffer::eBUFFER_SEEK_COURANT);
    return true;
}

bool CSectionTrace::bFerme(bool b) {
    // The section's end, or the data's end when the section claims more.
    CKVBufferMark::s_ReadEndMark(m_clBuffer, m_nFinLue);
    return b && !m_bErreur;
}

bool __bLectureEntete(CKVBufferMark& clBuffer, uint32_t nVersionLecteur, uint32_t nVersionMin, uint32_t* pnVersion,
                      CXError* pclErreur) {
    // The record's own version is the first value; the lowest reader version
    // able to read it the second.
    uint32_t nVersion = 0, nLecteurMin = 0;
    const int n = CKVBufferMark::s_nReadEntete(clBuffer, nVersionLecteur, nVersionMin, &nVersion, &nLecteurMin);
    if (pnVersion) *pnVersion = nVersion;
    if (n == CKVBufferMark::nENTETE_OK) return true;
    if (pclErreur) Signale(pclErreur, CXErrorModule(static_cast<unsigned>(CKVBufferMark::s_nMessageEntete(n))));
    return false;
}

// ---- CStylo

CStylo::CStylo(const CStylo& o)
    : nTaille(72), eType(o.eType), nLargeur(o.nLargeur), clCouleur(o.clCouleur), nRendu(o.nRendu),
      nOpacite(o.nOpacite), eTerminaison(o.eTerminaison), eJointure(o.eJointure), dLimitePointe(o.dLimitePointe),
      eTerminaisonTiret(o.eTerminaisonTiret), pdTirets(o.pdTirets), nNbTirets(o.nNbTirets), dLargeurF(o.dLargeurF) {}

CStylo& CStylo::operator=(const CStylo& o) {
    if (this == &o) return *this;
    eType = o.eType;
    nLargeur = o.nLargeur;
    clCouleur = o.clCouleur;
    nRendu = o.nRendu;
    nOpacite = o.nOpacite;
    eTerminaison = o.eTerminaison;
    eJointure = o.nTaille > 28 ? o.eJointure : 3;
    dLimitePointe = o.nTaille >= 33 ? o.dLimitePointe : 10.0;
    if (o.nTaille > 56) {
        pdTirets = o.pdTirets;
        nNbTirets = o.nNbTirets;
    } else {
        pdTirets = nullptr;
        nNbTirets = 0;
    }
    dLargeurF = o.dGetLargeurF();
    return *this;
}

int CStylo::nGetTypeStylo() const {
    if (bSansCouleurTrace(clCouleur) || nLargeur <= 0) return STYLO_AUCUN;
    return eType;
}

const double* CStylo::pdGetTabTirets(int* pnNb) const {
    const bool b = nTaille >= 57;
    if (pnNb) *pnNb = b ? nNbTirets : 0;
    return b ? pdTirets : nullptr;
}

double CStylo::dGetLargeurF() const {
    if (nTaille > 64 && nPlafond(dLargeurF) == nLargeur) return dLargeurF;
    return nLargeur;
}

void CStylo::SetLargeurF(double w) {
    nLargeur = nPlafond(w);
    if (nTaille > 64) dLargeurF = w;
}

void CStylo::Serialise(CKVBuffer& clBuffer) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    int nNb = 0;
    const double* pd = pdGetTabTirets(&nNb);
    if (!pd || nNb < 0) nNb = 0;
    clBuffer << nVERSION_STYLO << eType << dGetLargeurF() << dwCouleurOpaciteVersMot(clCouleur, nOpacite) << nRendu
             << eTerminaison << eGetTypeJointureStylo() << dGetLimitePointe() << int32_t{nNb};
    for (int i = 0; i < nNb; ++i) clBuffer << pd[i];
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

bool CStylo::bDeserialise(CKVBuffer& clBuffer, CXError* pclErreur) {
    CSectionTrace s(clBuffer, pclErreur);
    int32_t nType = 0, nFlag = 0, nCap = 0, nJoin = 0, nNb = 0;
    double dLargeur = 0, dLimite = 0;
    uint32_t dwCouleur = 0;
    if (!s.bOuvre(nVERSION_STYLO, nVERSION_STYLO) || !s.bLit(nType) || !s.bLit(dLargeur) || !s.bLit(dwCouleur) ||
        !s.bLit(nFlag) || !s.bLit(nCap) || !s.bLit(nJoin) || !s.bLit(dLimite) || !s.bLit(nNb))
        return s.bFerme(false);
    // The dash count comes from outside: it must fit the section's bytes
    // before anything is sized or skipped by it.
    // (A negative count is refused as a section too short for it.)
    const uint64_t nOctets = nNb < 0 ? ~uint64_t{0} : uint64_t(nNb) * sizeof(double);
    if (!s.bSaute(nOctets)) return s.bFerme(false);
    eType = nType;
    nLargeur = nPlafond(dLargeur);
    dLargeurF = dLargeur;
    MotVersCouleurOpacite(dwCouleur, &clCouleur, &nOpacite);
    nRendu = nFlag;
    eTerminaison = nCap;
    eJointure = nJoin;
    dLimitePointe = dLimite;
    return s.bFerme(true);
}
