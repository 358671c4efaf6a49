#include "base/containers/Tableau.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "base/platform/XMalloc.h"

namespace {

// Elements up to this size are moved through a copy on the stack.
constexpr size_t kTAILLE_COPIE_PILE = 256;

// Copies one element (zero bytes for a null source); the two may overlap.
void CopieElement(unsigned char* pDest, const void* pSource, size_t nTaille) {
    if (pSource)
        std::memmove(pDest, pSource, nTaille);
    else
        std::memset(pDest, 0, nTaille);
}

int nVerifieCapacite(long long n) {
    if (n > INT_MAX) throw std::bad_alloc();
    return static_cast<int>(n);
}

}  // namespace

CTableauDeBuffer::CTableauDeBuffer(int nTailleElement, int nPas, int nSeuilCompactage)
    : m_nTailleElement(nTailleElement < 0 ? 0 : nTailleElement),
      m_nPas(nPas < 1 ? 1 : nPas),
      m_nSeuilCompactage(nSeuilCompactage) {}

CTableauDeBuffer::~CTableauDeBuffer() {
    XMALLOC_Del_(m_pData);
}

void CTableauDeBuffer::_ThrowIndexHorsTableau(int i) const {
    throw std::out_of_range("index " + std::to_string(i) + " outside an array of " +
                            std::to_string(m_nNbElement) + " elements");
}

// An element argument may be one of our own elements; growing moves the
// block, so such an argument is carried over as an offset.
namespace {
struct STSource {
    const void* p;
    bool bInterne = false;
    size_t nOffset = 0;
    STSource(const void* pElement, const unsigned char* pData, size_t nTailleUtilisee) : p(pElement) {
        auto a = reinterpret_cast<uintptr_t>(pElement);
        auto d = reinterpret_cast<uintptr_t>(pData);
        if (pElement && pData && a >= d && a < d + nTailleUtilisee) {
            bInterne = true;
            nOffset = a - d;
        }
    }
    const void* pApres(const unsigned char* pData) const { return bInterne ? pData + nOffset : p; }
};
}  // namespace

void CTableauDeBuffer::_xRealloue(int nCapacite) {
    if (nCapacite <= 0) {
        XMALLOC_Del_(m_pData);
        m_pData = nullptr;
        m_nNbAlloue = 0;
        m_nNbElement = 0;
        return;
    }
    m_pData = static_cast<unsigned char*>(
        XXMALLOC_pResize_(m_pData, static_cast<size_t>(nCapacite) * static_cast<size_t>(m_nTailleElement)));
    m_nNbAlloue = nCapacite;
    if (m_nNbElement > nCapacite) m_nNbElement = nCapacite;
}

void CTableauDeBuffer::xAgrandir() {
    int nPas = m_nPas;
    if (nPas == 1 && m_nTailleElement <= 256 && m_nNbAlloue > 100) nPas = 20;
    _xRealloue(nVerifieCapacite(static_cast<long long>(m_nNbAlloue) + nPas));
}

void CTableauDeBuffer::_xAgranditDe(int nPas) {
    const int nPasOrigine = m_nPas;
    m_nPas = nPas;
    try {
        xAgrandir();
    } catch (...) {
        m_nPas = nPasOrigine;
        throw;
    }
    m_nPas = nPasOrigine;
}

void CTableauDeBuffer::xAgranditMemoire(int n) {
    if (n <= 0) return;
    const long long nBesoin = static_cast<long long>(m_nNbElement) + n;
    if (nBesoin <= m_nNbAlloue) return;
    const long long nManque = nBesoin - m_nNbAlloue;
    const long long nCroissance = (nManque + m_nPas - 1) / m_nPas * m_nPas;
    nVerifieCapacite(m_nNbAlloue + nCroissance);
    _xAgranditDe(static_cast<int>(nCroissance));
}

void CTableauDeBuffer::xAlloueMemoire(int n) {
    if (m_nNbAlloue < n) _xAgranditDe(n - m_nNbAlloue);
}

void CTableauDeBuffer::xInitialise(const void* pElement, int n) {
    if (n <= 0) {
        SupprimeToutEtLibere();
        return;
    }
    // The new block is filled before the old one goes, so the element may
    // be one of ours.
    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    auto* pNouveau = static_cast<unsigned char*>(XXMALLOC_pNew_(static_cast<size_t>(n) * nTaille));
    for (int i = 0; i < n; ++i) CopieElement(pNouveau + static_cast<size_t>(i) * nTaille, pElement, nTaille);
    XMALLOC_Del_(m_pData);
    m_pData = pNouveau;
    m_nNbElement = m_nNbAlloue = n;
}

void CTableauDeBuffer::xCompacter() {
    _xRealloue(m_nNbElement);
}

int CTableauDeBuffer::xAjoute(const void* pElement) {
    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    STSource source(pElement, m_pData, static_cast<size_t>(m_nNbElement) * nTaille);
    if (m_nNbElement >= m_nNbAlloue) {
        xAgrandir();
        if (m_nNbElement >= m_nNbAlloue) throw std::bad_alloc();
    }
    CopieElement(_pAt(m_nNbElement), source.pApres(m_pData), nTaille);
    return m_nNbElement++;
}

bool CTableauDeBuffer::xInsere(const void* pElement, int i) {
    if (i < 0 || i > m_nNbElement) return false;
    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    STSource source(pElement, m_pData, static_cast<size_t>(m_nNbElement) * nTaille);
    if (m_nNbElement >= m_nNbAlloue) {
        xAgrandir();
        if (m_nNbElement >= m_nNbAlloue) throw std::bad_alloc();
    }
    std::memmove(_pAt(i + 1), _pAt(i), static_cast<size_t>(m_nNbElement - i) * nTaille);
    // An own element at or after i has moved up by one.
    if (source.bInterne && source.nOffset >= static_cast<size_t>(i) * nTaille) source.nOffset += nTaille;
    CopieElement(_pAt(i), source.pApres(m_pData), nTaille);
    ++m_nNbElement;
    return true;
}

bool CTableauDeBuffer::xEtend(int i, const void* pElement, const void* pRemplissage) {
    if (i < 0) return false;
    if (i < m_nNbElement) return SetAt(pElement, i);
    if (i == m_nNbElement) {
        xAjoute(pElement);
        return true;
    }
    if (!pRemplissage) return false;
    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    const size_t nUtilise = static_cast<size_t>(m_nNbElement) * nTaille;
    STSource element(pElement, m_pData, nUtilise);
    STSource remplissage(pRemplissage, m_pData, nUtilise);
    if (i >= m_nNbAlloue) {
        const int nCapacite = nVerifieCapacite(static_cast<long long>(i) + m_nPas);
        _xAgranditDe(nCapacite - m_nNbAlloue);
        if (i >= m_nNbAlloue) throw std::bad_alloc();
    }
    const void* pR = remplissage.pApres(m_pData);
    for (int k = m_nNbElement; k < i; ++k) CopieElement(_pAt(k), pR, nTaille);
    CopieElement(_pAt(i), element.pApres(m_pData), nTaille);
    m_nNbElement = i + 1;
    return true;
}

bool CTableauDeBuffer::SetAt(const void* pElement, int i) {
    if (i < 0 || i >= m_nNbElement) return false;
    CopieElement(_pAt(i), pElement, static_cast<size_t>(m_nTailleElement));
    return true;
}

bool CTableauDeBuffer::Swap(int i, int j) {
    if (i < 0 || i >= m_nNbElement || j < 0 || j >= m_nNbElement) return false;
    if (i == j) return true;
    unsigned char* a = _pAt(i);
    unsigned char* b = _pAt(j);
    unsigned char tmp[kTAILLE_COPIE_PILE];
    for (size_t nReste = static_cast<size_t>(m_nTailleElement); nReste > 0;) {
        const size_t n = std::min(nReste, sizeof tmp);
        std::memcpy(tmp, a, n);
        std::memcpy(a, b, n);
        std::memcpy(b, tmp, n);
        a += n;
        b += n;
        nReste -= n;
    }
    return true;
}

bool CTableauDeBuffer::Deplace(int nDe, int nVers) {
    if (nDe < 0 || nDe >= m_nNbElement || nVers < 0 || nVers >= m_nNbElement) return false;
    if (nDe == nVers) return true;
    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    if (nTaille > kTAILLE_COPIE_PILE) {
        // Large elements: rotate the run in place rather than copy one aside.
        if (nDe < nVers)
            std::rotate(_pAt(nDe), _pAt(nDe + 1), _pAt(nVers + 1));
        else
            std::rotate(_pAt(nVers), _pAt(nDe), _pAt(nDe + 1));
        return true;
    }
    unsigned char tmp[kTAILLE_COPIE_PILE];
    std::memcpy(tmp, _pAt(nDe), nTaille);
    if (nDe < nVers)
        std::memmove(_pAt(nDe), _pAt(nDe + 1), static_cast<size_t>(nVers - nDe) * nTaille);
    else
        std::memmove(_pAt(nVers + 1), _pAt(nVers), static_cast<size_t>(nDe - nVers) * nTaille);
    std::memcpy(_pAt(nVers), tmp, nTaille);
    return true;
}

void CTableauDeBuffer::Supprime(int nDebut, int n) {
    if (n <= 0 || nDebut < 0 || nDebut >= m_nNbElement) return;
    if (n > m_nNbElement - nDebut) n = m_nNbElement - nDebut;
    std::memmove(_pAt(nDebut), _pAt(nDebut + n),
                 static_cast<size_t>(m_nNbElement - nDebut - n) * static_cast<size_t>(m_nTailleElement));
    m_nNbElement -= n;
}

void CTableauDeBuffer::SupprimeDernier(int n) {
    if (n <= 0) return;
    m_nNbElement = n >= m_nNbElement ? 0 : m_nNbElement - n;
}

bool CTableauDeBuffer::xSupprimeCompacte(int i) {
    if (i < 0 || i >= m_nNbElement) return false;
    Supprime(i, 1);
    if (m_nNbAlloue - m_nNbElement > m_nSeuilCompactage) xCompacter();
    return true;
}

void CTableauDeBuffer::SupprimeToutEtLibere() {
    _xRealloue(0);
}

bool CTableauDeBuffer::EchangeTableau(CTableauDeBuffer& a, CTableauDeBuffer& b) {
    if (a.m_nTailleElement != b.m_nTailleElement) return false;
    std::swap(a.m_nNbElement, b.m_nNbElement);
    std::swap(a.m_nNbAlloue, b.m_nNbAlloue);
    std::swap(a.m_nPas, b.m_nPas);
    std::swap(a.m_nSeuilCompactage, b.m_nSeuilCompactage);
    std::swap(a.m_pData, b.m_pData);
    return true;
}

bool CTableauDeBuffer::_RecupereDonnees(CTableauDeBuffer& other) {
    if (&other == this || other.m_nTailleElement != m_nTailleElement) return false;
    XMALLOC_Del_(m_pData);
    m_pData = other.m_pData;
    m_nNbElement = other.m_nNbElement;
    m_nNbAlloue = other.m_nNbAlloue;
    other.m_pData = nullptr;
    other.m_nNbElement = other.m_nNbAlloue = 0;
    return true;
}

bool CTableauDeBuffer::Recupere(CTableauDeBuffer& other) {
    return _RecupereDonnees(other);
}

bool CTableauDeBuffer::_Duplique(const CTableauDeBuffer& other) {
    if (&other == this) return true;
    if (other.m_nTailleElement != m_nTailleElement) return false;
    unsigned char* pNouveau = nullptr;
    const size_t nOctets = static_cast<size_t>(other.m_nNbElement) * static_cast<size_t>(m_nTailleElement);
    if (other.m_nNbElement > 0) {
        pNouveau = static_cast<unsigned char*>(XXMALLOC_pNew_(nOctets));
        std::memcpy(pNouveau, other.m_pData, nOctets);
    }
    XMALLOC_Del_(m_pData);
    m_pData = pNouveau;
    m_nNbElement = m_nNbAlloue = other.m_nNbElement;
    return true;
}

bool CTableauDeBuffer::PermuteMultiple(int n, const _STBlocATrier* pBlocs, int nNbBloc) {
    if (n < 0 || n > m_nNbElement || nNbBloc < 0 || (nNbBloc > 0 && !pBlocs)) return false;
    long long nTotal = n;
    for (int k = 0; k < nNbBloc; ++k) {
        const _STBlocATrier& b = pBlocs[k];
        if (b.nPremier < 0 || b.nNbElement < 0 ||
            static_cast<long long>(b.nPremier) + b.nNbElement > m_nNbElement)
            return false;
        nTotal += b.nNbElement;
    }
    if (nTotal > m_nNbElement) return false;
    if (m_nNbElement == 0) return true;

    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    auto* pNouveau = static_cast<unsigned char*>(XXMALLOC_pNew_(static_cast<size_t>(m_nNbAlloue) * nTaille));
    std::memcpy(pNouveau, m_pData, static_cast<size_t>(n) * nTaille);
    size_t nPosition = static_cast<size_t>(n);
    for (int k = 0; k < nNbBloc;) {
        // A block that continues the run before it is copied with it.
        const int nPremier = pBlocs[k].nPremier;
        int nFin = nPremier + pBlocs[k].nNbElement;
        for (++k; k < nNbBloc && pBlocs[k].nPremier == nFin; ++k) nFin += pBlocs[k].nNbElement;
        const size_t nNb = static_cast<size_t>(nFin - nPremier);
        std::memcpy(pNouveau + nPosition * nTaille, _pAt(nPremier), nNb * nTaille);
        nPosition += nNb;
    }
    const size_t nCompte = static_cast<size_t>(m_nNbElement);
    std::memcpy(pNouveau + nPosition * nTaille, m_pData + nPosition * nTaille, (nCompte - nPosition) * nTaille);
    XMALLOC_Del_(m_pData);
    m_pData = pNouveau;
    return true;
}

int CTableauDeBuffer::nRechercheLineaireCriterePointeur(const void* pCle, PFNCOMPAREPOINTEUR fnCompare) const {
    if (!fnCompare || m_nTailleElement != static_cast<int>(sizeof(void*))) return -1;
    for (int i = 0; i < m_nNbElement; ++i) {
        void* p;
        std::memcpy(&p, _pAt(i), sizeof p);
        if (fnCompare(pCle, p) == 0) return i;
    }
    return -1;
}

void* CTableauDeBuffer::pRechercheLineaireCriterePointeur(const void* pCle, PFNCOMPAREPOINTEUR fnCompare) const {
    const int i = nRechercheLineaireCriterePointeur(pCle, fnCompare);
    if (i < 0) return nullptr;
    void* p;
    std::memcpy(&p, _pAt(i), sizeof p);
    return p;
}

// ---------------------------------------------------------------------------
// Non-throwing forms: every growth above leaves the block, count and
// capacity as they were when it throws, so catching is enough.

namespace {
template <typename F>
bool bSansException(F&& f) {
    try {
        f();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}
}  // namespace

bool CTableauDeBuffer::Initialise(const void* pElement, int n) {
    if (bSansException([&] { xInitialise(pElement, n); })) return true;
    SupprimeToutEtLibere();
    return false;
}

bool CTableauDeBuffer::Agrandir() {
    return bSansException([&] { xAgrandir(); });
}

bool CTableauDeBuffer::Compacter() {
    return bSansException([&] { xCompacter(); });
}

bool CTableauDeBuffer::AgranditMemoire(int n) {
    return bSansException([&] { xAgranditMemoire(n); });
}

bool CTableauDeBuffer::AlloueMemoire(int n) {
    return bSansException([&] { xAlloueMemoire(n); });
}

int CTableauDeBuffer::Ajoute(const void* pElement) {
    int n = -1;
    if (!bSansException([&] { n = xAjoute(pElement); })) return -1;
    return n;
}

bool CTableauDeBuffer::Insere(const void* pElement, int i) {
    bool b = false;
    return bSansException([&] { b = xInsere(pElement, i); }) && b;
}

bool CTableauDeBuffer::Etend(int i, const void* pElement, const void* pRemplissage) {
    bool b = false;
    return bSansException([&] { b = xEtend(i, pElement, pRemplissage); }) && b;
}

bool CTableauDeBuffer::SupprimeCompacte(int i) {
    if (i < 0 || i >= m_nNbElement) return false;
    Supprime(i, 1);
    if (m_nNbAlloue - m_nNbElement > m_nSeuilCompactage) Compacter();
    return true;
}
