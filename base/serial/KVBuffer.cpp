#include "base/serial/KVBuffer.h"

#include "base/serial/SimpleBuffer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cwchar>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>

#include "base/codecs/Crypt.h"
#include "base/compress/Compresseur.h"
#include "base/errors/XError.h"
#include "base/platform/WinGDI.h"
#include "base/platform/XMalloc.h"
#include "base/serial/STRStandard.h"
#include "base/strings/kldstr.h"
#include "base/strings/NomStandard.h"
#include "base/strings/Tstring.h"
#include "base/text/CodePage.h"
#include "base/text/STR.h"

// Fixed-width values are stored as their own bytes: this is only the stored
// little-endian form on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

namespace {
// Growth by half the capacity, at most this much at a time.
constexpr size_t kCroissanceMax = 1048576;
// Largest content the 32-bit packed-block format can hold with the coder's
// worst-case output.
constexpr size_t kTaillePackMax = 0xFFFFFFFFu - 7;
constexpr unsigned kCP_UTF8 = 65001;
constexpr unsigned kCP_1252 = 1252;

uint32_t dwLit32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void Ecrit32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

// pos + n, saturated: the end of a range that may not even exist.
size_t nFinSature(size_t nPos, size_t n) { return n > SIZE_MAX - nPos ? SIZE_MAX : nPos + n; }

// -1 is the current code page of the virtual machine's locale service.
unsigned nPageEffective(unsigned nCodePage) {
    return nCodePage == 0xFFFFFFFFu ? static_cast<unsigned>(STR_nGetCurrentCodePage()) : nCodePage;
}

// True when the n bytes are all below 0x80 (read eight at a time).
bool bAscii(const uint8_t* p, size_t n) {
    constexpr uint64_t kHaut = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t m;
        std::memcpy(&m, p + i, 8);
        if (m & kHaut) return false;
    }
    uint8_t c = 0;
    for (; i < n; ++i) c |= p[i];
    return c < 0x80;
}

// Length of a wide text for the conversion functions, which count in int.
int nLongueurTexte(const wchar_t* psz) {
    size_t n = psz ? std::wcslen(psz) : 0;
    if (n > static_cast<size_t>(INT_MAX) / 4) throw std::length_error("text too long to store");
    return static_cast<int>(n);
}

struct CLibereMalloc {
    void operator()(void* p) const { XMALLOC_Del_(p); }
};
}  // namespace

// Where a stored string lies: its text (encoded bytes) and the whole stored
// form, offsets in the data.
struct CKVBuffer::STChaine {
    size_t nTexte = 0;
    size_t nOctets = 0;
    size_t nTotal = 0;
    unsigned nCodePage = kCP_UTF8;
};

// ---------------------------------------------------------------------------
// Construction

CKVBuffer::CKVBuffer(size_t nTaille, size_t nPas) : m_nPas(nPas) { __vAllocBuffer(nTaille); }

CKVBuffer::CKVBuffer(eBUFFER_PACKMETHOD eMethode, size_t nTaille, size_t nPas) : m_nPas(nPas) {
    try {
        __vAllocBuffer(nTaille);
        __InitPack(eMethode);
    } catch (...) {
        __LibereTout();
        throw;
    }
}

CKVBuffer::CKVBuffer(eBUFFER_CRYPTMETHOD eCrypt, eBUFFER_PACKMETHOD ePack, size_t nTaille, size_t nPas,
                     const wchar_t* pszMotDePasse)
    : CKVBuffer(ePack, nTaille, nPas) {
    __InitCrypt(__s_eMethodeAdmise(eCrypt), pszMotDePasse, nullptr, nullptr);
}

CKVBuffer::CKVBuffer(eBUFFER_CRYPTMETHOD eCrypt, eBUFFER_PACKMETHOD ePack, size_t nTaille, size_t nPas,
                     const char* pszMotDePasse, const uint8_t* pbyCle)
    : CKVBuffer(ePack, nTaille, nPas) {
    __InitCrypt(__s_eMethodeAdmise(eCrypt), nullptr, pszMotDePasse, pbyCle);
}

CKVBuffer::CKVBuffer(eBUFFER_CRYPTMETHOD eCrypt, eBUFFER_PACKMETHOD ePack, size_t nTaille, size_t nPas,
                     const uint8_t abyCle[16])
    : CKVBuffer(ePack, nTaille, nPas) {
    __InitCrypt(__s_eMethodeAdmise(eCrypt), nullptr, nullptr, abyCle);
}

CKVBuffer::CKVBuffer(const CSimpleBuffer& clSource) {
    SetAll(clSource.pGetBuffer(), static_cast<size_t>(clSource.nGetSize()));
}

CKVBuffer::CKVBuffer(CKVBuffer& clSource) : CKVUnknown() {
    try {
        __CopieDepuis(clSource);
    } catch (...) {
        __LibereTout();
        throw;
    }
}

CKVBuffer& CKVBuffer::operator=(CKVBuffer& clSource) {
    if (&clSource == this) return *this;
    // Unpack the source before giving anything up, so that a source that
    // does not unpack leaves this buffer as it was.
    if (clSource.m_bCode) clSource.__xUncode();
    __LibereTout();
    __CopieDepuis(clSource);
    return *this;
}

CKVBuffer::~CKVBuffer() { __LibereTout(); }

void CKVBuffer::__CopieDepuis(CKVBuffer& clSource) {
    if (clSource.m_bCode) clSource.__xUncode();
    m_nPas = clSource.m_nPas;
    m_nPremierOctetCode = clSource.m_nPremierOctetCode;
    __vAllocBuffer(clSource.m_nCapacite);
    __InitPack(clSource.m_ePackMethod);
    // The key is copied as a key: no password is rebuilt.
    uint8_t abyCle[16];
    std::memcpy(abyCle, clSource.m_abyCle, sizeof abyCle);
    __InitCrypt(clSource.m_eCryptMethod, nullptr, nullptr, abyCle);
    clSource.GetAll(this);
}

// Frees everything without going through the virtual operations (used by
// the destructor, where a derived buffer is already gone).
void CKVBuffer::__LibereTout() {
    if (!m_bMemoirePretee) XMALLOC_Del_(m_pbyData);
    m_pbyData = nullptr;
    m_bMemoirePretee = false;
    m_nCapacite = m_nTailleUtilisee = m_nPosition = 0;
    XMALLOC_Del_(m_pbyZBuffer);
    m_pbyZBuffer = nullptr;
    m_nTailleZBuffer = 0;
    delete m_pclCompresseur;
    m_pclCompresseur = nullptr;
    delete m_pclCrypt;
    m_pclCrypt = nullptr;
    m_bCode = m_bPacke = m_bChiffre = false;
}

// ---------------------------------------------------------------------------
// Memory placement

size_t CKVBuffer::__nTailleZBuffer(size_t n) const {
    if (!m_pclCompresseur) return 0;
    return m_pclCompresseur->m_pclMethode->dwTailleBufferCompression(
        static_cast<uint32_t>(std::min(n, kTaillePackMax)));
}

void CKVBuffer::__vAllocBuffer(size_t nTaille) {
    m_pbyData = nTaille ? static_cast<uint8_t*>(XXMALLOC_pNew_(nTaille)) : nullptr;
    m_bMemoirePretee = false;
    m_nCapacite = nTaille;
    m_nTailleUtilisee = nTaille;
    m_nPosition = 0;
    if (m_pclCompresseur) {
        __vAllocZBuffer();
        __ChangeBufferPack();
    }
}

void CKVBuffer::__vReallocBuffer(size_t nTaille) {
    uint8_t* p;
    if (m_bMemoirePretee) {
        // A lent block is never resized: the content moves to a block of our own.
        p = nTaille ? static_cast<uint8_t*>(XXMALLOC_pNew_(nTaille)) : nullptr;
        if (p) std::memcpy(p, m_pbyData, std::min(nTaille, m_nTailleUtilisee));
        m_bMemoirePretee = false;
    } else {
        p = static_cast<uint8_t*>(XXMALLOC_pResize_(m_pbyData, nTaille));
    }
    m_pbyData = p;
    m_nCapacite = nTaille;
    if (m_nTailleUtilisee > nTaille) m_nTailleUtilisee = nTaille;
    if (m_nPosition > nTaille) m_nPosition = 0;
    if (m_pclCompresseur) {
        size_t nZ = __nTailleZBuffer(nTaille);
        m_pbyZBuffer = static_cast<uint8_t*>(XXMALLOC_pResize_(m_pbyZBuffer, nZ));
        m_nTailleZBuffer = nZ;
    }
}

void CKVBuffer::__vFreeBuffer() {
    if (!m_bMemoirePretee) XMALLOC_Del_(m_pbyData);
    m_pbyData = nullptr;
    m_bMemoirePretee = false;
    m_nCapacite = m_nTailleUtilisee = m_nPosition = 0;
    if (m_pclCompresseur) __vFreeZBuffer();
}

void CKVBuffer::__vAllocZBuffer() {
    XMALLOC_Del_(m_pbyZBuffer);
    m_pbyZBuffer = nullptr;
    m_nTailleZBuffer = 0;
    size_t nZ = __nTailleZBuffer(m_nCapacite);
    m_pbyZBuffer = static_cast<uint8_t*>(XXMALLOC_pNew_(nZ));
    m_nTailleZBuffer = nZ;
}

void CKVBuffer::__vFreeZBuffer() {
    XMALLOC_Del_(m_pbyZBuffer);
    m_pbyZBuffer = nullptr;
    m_nTailleZBuffer = 0;
}

void CKVBuffer::__vAllocPackObject() { m_pclCompresseur = new CCompresseur(KVCOMPRESSION_ZLW); }

void CKVBuffer::__vFreePackObject() {
    delete m_pclCompresseur;
    m_pclCompresseur = nullptr;
}

// ---------------------------------------------------------------------------
// Whole-buffer operations

void CKVBuffer::__Vide() {
    m_nTailleUtilisee = 0;
    m_nPosition = 0;
    m_bCode = m_bPacke = m_bChiffre = false;
    __ChangeBufferPack();
}

void CKVBuffer::InitMemoire(size_t nTaille, size_t nPas) {
    m_nPas = nPas;
    if (nTaille != 0 && nTaille != m_nCapacite) __vReallocBuffer(nTaille);
    m_nTailleUtilisee = 0;
    m_nPosition = 0;
    __ChangeBufferPack();
}

void CKVBuffer::SetAll(const void* pData, size_t nTaille) {
    __Vide();
    Set(pData, nTaille);
    m_nPosition = 0;
}

void CKVBuffer::SetAll(CKVBuffer* pclSource) {
    if (pclSource) pclSource->GetAll(this);
}

void CKVBuffer::ClearAll() {
    __Vide();
    SetPackMethod(eBUFFER_PACKMETHOD_AUCUNE);
    __vFreeCryptObject();
    m_eCryptMethod = eBUFFER_CRYPTMETHOD_AUCUNE;
}

void CKVBuffer::GetAll(CKVBuffer* pclCible) {
    if (m_bCode) __xUncode();
    m_nPosition = 0;
    if (!pclCible || pclCible == this) return;
    pclCible->__Vide();
    pclCible->Set(m_pbyData, m_nTailleUtilisee);
    pclCible->m_nPosition = 0;
}

void CKVBuffer::Transfert(CKVBuffer* pclSource) {
    if (!pclSource || pclSource == this) return;
    __LibereTout();
    m_eCryptMethod = pclSource->m_eCryptMethod;
    m_ePackMethod = pclSource->m_ePackMethod;
    m_bChiffre = pclSource->m_bChiffre;
    m_bPacke = pclSource->m_bPacke;
    m_bCode = pclSource->m_bCode;
    m_bMemoirePretee = pclSource->m_bMemoirePretee;
    m_nCapacite = pclSource->m_nCapacite;
    m_nTailleUtilisee = pclSource->m_nTailleUtilisee;
    m_nPremierOctetCode = pclSource->m_nPremierOctetCode;
    m_nPas = pclSource->m_nPas;
    m_pbyData = pclSource->m_pbyData;
    m_nPosition = pclSource->m_nPosition;
    m_pbyZBuffer = pclSource->m_pbyZBuffer;
    m_nTailleZBuffer = pclSource->m_nTailleZBuffer;
    m_pclCompresseur = pclSource->m_pclCompresseur;
    m_pclCrypt = pclSource->m_pclCrypt;
    std::memcpy(m_abyCle, pclSource->m_abyCle, sizeof m_abyCle);

    pclSource->m_pbyData = nullptr;
    pclSource->m_pbyZBuffer = nullptr;
    pclSource->m_pclCompresseur = nullptr;
    pclSource->m_pclCrypt = nullptr;
    pclSource->m_eCryptMethod = eBUFFER_CRYPTMETHOD_AUCUNE;
    std::memset(pclSource->m_abyCle, 0, sizeof pclSource->m_abyCle);
    pclSource->m_bMemoirePretee = false;
    pclSource->m_nCapacite = pclSource->m_nTailleUtilisee = pclSource->m_nPosition = 0;
    pclSource->m_nTailleZBuffer = 0;
    pclSource->m_ePackMethod = eBUFFER_PACKMETHOD_AUCUNE;
    pclSource->m_bCode = pclSource->m_bPacke = pclSource->m_bChiffre = false;
    pclSource->m_nPremierOctetCode = 0;
}

void CKVBuffer::TransfertMemory(void* pBlock, size_t nTaille) {
    __vFreeBuffer();
    m_pbyData = static_cast<uint8_t*>(pBlock);
    m_nCapacite = m_nTailleUtilisee = pBlock ? nTaille : 0;
    m_nPosition = 0;
    m_bCode = m_bPacke = m_bChiffre = false;
    if (m_pclCompresseur) {
        __vAllocZBuffer();
        __ChangeBufferPack();
    }
}

void CKVBuffer::LeakMemory() {
    m_pbyData = nullptr;
    m_bMemoirePretee = false;
    m_nCapacite = m_nTailleUtilisee = m_nPosition = 0;
    m_bCode = m_bPacke = m_bChiffre = false;
    __vFreeZBuffer();
    __ChangeBufferPack();
}

void CKVBuffer::_ForceMemory(void* pBlock, size_t nTaille) {
    __LibereTout();
    m_eCryptMethod = eBUFFER_CRYPTMETHOD_AUCUNE;
    m_ePackMethod = eBUFFER_PACKMETHOD_AUCUNE;
    m_nPremierOctetCode = 0;
    m_nPas = 0;
    m_pbyData = static_cast<uint8_t*>(pBlock);
    m_nCapacite = m_nTailleUtilisee = pBlock ? nTaille : 0;
    m_nPosition = 0;
    m_bMemoirePretee = pBlock != nullptr;
}

void CKVBuffer::_UnforceMemory() {
    if (m_bMemoirePretee) {
        m_pbyData = nullptr;
        m_bMemoirePretee = false;
        m_nCapacite = m_nTailleUtilisee = m_nPosition = 0;
    } else {
        __vFreeBuffer();
    }
}

namespace {
// Hands the data block over and leaves the buffer empty.
void s_Remet(uint8_t*& pbyData, bool& bPretee, size_t& nCapacite, size_t& nUtilisee, size_t& nPosition,
                    void** ppBlock, size_t* pnTaille) {
    uint8_t* p = pbyData;
    if (bPretee) {
        // The block is not ours to give: hand a copy.
        p = static_cast<uint8_t*>(XXMALLOC_pNew_(std::max<size_t>(nUtilisee, 1)));
        if (nUtilisee) std::memcpy(p, pbyData, nUtilisee);
        bPretee = false;
    }
    if (ppBlock) {
        *ppBlock = p;
    } else {
        XMALLOC_Del_(p);
    }
    if (pnTaille) *pnTaille = nUtilisee;
    pbyData = nullptr;
    nCapacite = nUtilisee = nPosition = 0;
}
}  // namespace

void CKVBuffer::TakeCodedMemory(void** ppBlock, size_t* pnTaille) {
    __CodeBuffer();
    s_Remet(m_pbyData, m_bMemoirePretee, m_nCapacite, m_nTailleUtilisee, m_nPosition, ppBlock, pnTaille);
    m_bCode = m_bPacke = m_bChiffre = false;
    __vFreeZBuffer();
    __ChangeBufferPack();
}

void CKVBuffer::TakeUncodedMemory(void** ppBlock, size_t* pnTaille) {
    if (m_bCode) __xUncode();
    s_Remet(m_pbyData, m_bMemoirePretee, m_nCapacite, m_nTailleUtilisee, m_nPosition, ppBlock, pnTaille);
    m_bCode = m_bPacke = m_bChiffre = false;
    __vFreeZBuffer();
    __ChangeBufferPack();
}

// ---------------------------------------------------------------------------
// Position and size

void CKVBuffer::__ResizeBuffer(size_t n) {
    const size_t c = m_nCapacite;
    if (n > c) {
        size_t nExtra = std::min(c / 2, kCroissanceMax);
        nExtra = std::max(nExtra, m_nPas);
        nExtra = std::max(nExtra, n - c);
        if (nExtra > SIZE_MAX - c) throw std::bad_alloc();
        __vReallocBuffer(c + nExtra);
        m_nTailleUtilisee = n;
    } else if (n > m_nTailleUtilisee) {
        m_nTailleUtilisee = n;
    } else {
        // Memory goes back only when the spare room reaches the growth step
        // (and never from a lent block, which is not ours).
        if (c - n >= m_nPas && !m_bMemoirePretee) __vReallocBuffer(n);
        m_nTailleUtilisee = n;
        if (m_nPosition > n) m_nPosition = 0;
    }
    __ChangeBufferPack();
}

void CKVBuffer::SetSize(size_t nTaille) {
    if (nTaille == 0) {
        __vFreeBuffer();
        __vAllocBuffer(0);
    } else {
        __ResizeBuffer(nTaille);
    }
}

void CKVBuffer::Resize(size_t nTaille) {
    if (nTaille > m_nTailleUtilisee - m_nPosition) {
        if (nTaille > SIZE_MAX - m_nPosition) throw std::bad_alloc();
        SetSize(m_nPosition + nTaille);
    }
}

void CKVBuffer::__SetUsedSize(size_t nTaille) {
    m_nTailleUtilisee = std::min(nTaille, m_nCapacite);
    if (m_nPosition > m_nTailleUtilisee) m_nPosition = 0;
    __ChangeBufferPack();
}

bool CKVBuffer::__xbCibleSeek(long nOffset, eBUFFER_SEEK eOrigine, size_t& nCible) {
    size_t nBase;
    switch (eOrigine) {
    case eBUFFER_SEEK_DEBUT: nBase = 0; break;
    case eBUFFER_SEEK_COURANT: nBase = m_nPosition; break;
    case eBUFFER_SEEK_FIN:
        // The end of the plain content.
        if (m_bCode) __xUncode();
        nBase = m_nTailleUtilisee;
        break;
    default: return false;
    }
    if (nOffset < 0) {
        size_t nRecul = 0 - static_cast<unsigned long>(nOffset);
        nCible = nRecul > nBase ? 0 : nBase - nRecul;
    } else {
        nCible = nFinSature(nBase, static_cast<size_t>(nOffset));
    }
    __xPlainSi(nCible);
    return true;
}

void CKVBuffer::Seek(long nOffset, eBUFFER_SEEK eOrigine) {
    size_t nCible;
    if (!__xbCibleSeek(nOffset, eOrigine, nCible)) return;
    if (nCible > m_nTailleUtilisee) SetSize(nCible);
    m_nPosition = nCible;
}

void CKVBuffer::SeekNoResize(long nOffset, eBUFFER_SEEK eOrigine) {
    size_t nCible;
    if (!__xbCibleSeek(nOffset, eOrigine, nCible)) return;
    m_nPosition = std::min(nCible, m_nTailleUtilisee);
}

bool CKVBuffer::MoveData(size_t nVers, size_t nDepuis, size_t n) {
    if (n == 0) return true;
    if (m_bCode && (nFinSature(nVers, n) > m_nPremierOctetCode || nFinSature(nDepuis, n) > m_nPremierOctetCode))
        __xUncode();
    if (nDepuis > m_nTailleUtilisee || n > m_nTailleUtilisee - nDepuis || nVers > SIZE_MAX - n) return false;
    if (nVers + n > m_nTailleUtilisee) __ResizeBuffer(nVers + n);
    std::memmove(m_pbyData + nVers, m_pbyData + nDepuis, n);
    m_nPosition = 0;
    return true;
}

// ---------------------------------------------------------------------------
// Raw bytes

[[noreturn]] void CKVBuffer::__s_xErreur(const wchar_t* pszDetail) {
    throw CXErrorModule(pszDetail, KVERR_ENREGISTREMENT_ENDOMMAGE);
}

void CKVBuffer::__xUncode() {
    if (!__UncodeBuffer()) __s_xErreur(L"the packed content of the buffer cannot be unpacked");
}

void CKVBuffer::__xPlainSi(size_t nFin) {
    if (m_bCode && nFin > m_nPremierOctetCode) __xUncode();
}

uint8_t* CKVBuffer::__pbyReserve(size_t n) {
    if (n > SIZE_MAX - m_nPosition) throw std::bad_alloc();
    const size_t nFin = m_nPosition + n;
    __xPlainSi(nFin);
    if (nFin > m_nTailleUtilisee) __ResizeBuffer(nFin);
    uint8_t* p = m_pbyData + m_nPosition;
    m_nPosition = nFin;
    return p;
}

void CKVBuffer::Set(const void* pData, size_t n) {
    if (n == 0) return;
    const uintptr_t nSource = reinterpret_cast<uintptr_t>(pData);
    const uintptr_t nDebut = reinterpret_cast<uintptr_t>(m_pbyData);
    if (m_pbyData && nSource >= nDebut && nSource < nDebut + m_nCapacite) {
        // Bytes of this very buffer: growing may move them, so keep their
        // offset, and the ranges may overlap.
        const size_t nOffset = nSource - nDebut;
        uint8_t* p = __pbyReserve(n);
        std::memmove(p, m_pbyData + nOffset, n);
        return;
    }
    std::memcpy(__pbyReserve(n), pData, n);
}

bool CKVBuffer::Get(void* pCible, size_t n) {
    if (n == 0) return true;
    __xPlainSi(nFinSature(m_nPosition, n));
    if (n > m_nTailleUtilisee - m_nPosition) return false;
    std::memcpy(pCible, m_pbyData + m_nPosition, n);
    m_nPosition += n;
    return true;
}

size_t CKVBuffer::dwGet(void* pCible, size_t n) {
    if (n == 0) return 0;
    __xPlainSi(nFinSature(m_nPosition, n));
    const size_t k = std::min(n, m_nTailleUtilisee - m_nPosition);
    if (k) std::memcpy(pCible, m_pbyData + m_nPosition, k);
    m_nPosition += k;
    return k;
}

void CKVBuffer::__xGetLent(void* pCible, size_t n) {
    __xPlainSi(nFinSature(m_nPosition, n));
    if (n > m_nTailleUtilisee - m_nPosition) __s_xErreur(L"read past the end of the serialised data");
    std::memcpy(pCible, m_pbyData + m_nPosition, n);
    m_nPosition += n;
}

bool CKVBuffer::Set(CKVBuffer* pclSource, size_t n) {
    if (n == 0) return true;
    if (!pclSource || pclSource == this) return false;
    uint8_t* p = __pbyReserve(n);
    return pclSource->Get(p, n);
}

void CKVBuffer::SetCodedData(const void* pData, size_t n) {
    if (n == 0) return;
    if (n > SIZE_MAX - m_nPosition) throw std::bad_alloc();
    if (!m_bCode && m_nPosition + n > m_nPremierOctetCode) __CodeBuffer();
    const size_t nFin = m_nPosition + n;
    if (nFin > m_nTailleUtilisee) __ResizeBuffer(nFin);
    std::memcpy(m_pbyData + m_nPosition, pData, n);
    m_nPosition = nFin;
}

// ---------------------------------------------------------------------------
// Tables and placeholders

void CKVBuffer::SetTableau(const void* pElements, uint32_t n, size_t nTailleElement) {
    size_t nOctets;
    if (__builtin_mul_overflow(static_cast<size_t>(n), nTailleElement, &nOctets)) throw std::bad_alloc();
    SetValeur(n);
    Set(pElements, nOctets);
}

uint32_t CKVBuffer::GetTableau(void* pCible, uint32_t nCapacite, size_t nTailleElement, const void* pRemplissage) {
    uint32_t c;
    xGetValeur(c);
    const uint32_t k = std::min(nCapacite, c);
    size_t nOctets;
    if (__builtin_mul_overflow(static_cast<size_t>(k), nTailleElement, &nOctets) || !Get(pCible, nOctets))
        __s_xErreur(L"table cut short");
    if (c > nCapacite) {
        size_t nSaut;
        if (__builtin_mul_overflow(static_cast<size_t>(c - nCapacite), nTailleElement, &nSaut)) nSaut = SIZE_MAX;
        const size_t nCible = nFinSature(m_nPosition, nSaut);
        __xPlainSi(nCible);
        m_nPosition = std::min(nCible, m_nTailleUtilisee);
    } else if (pRemplissage && nTailleElement) {
        uint8_t* p = static_cast<uint8_t*>(pCible);
        for (uint32_t i = c; i < nCapacite; ++i) std::memcpy(p + size_t(i) * nTailleElement, pRemplissage, nTailleElement);
    }
    return c;
}

size_t CKVBuffer::dwReserveNombreElement() {
    const size_t nOffset = m_nPosition;
    SetValeur(uint32_t(0));
    return nOffset;
}

size_t CKVBuffer::nReserveTaillePartie() { return dwReserveNombreElement(); }

void CKVBuffer::SetNombreElement(size_t nOffset, uint32_t n) {
    __xPlainSi(nFinSature(nOffset, 4));
    const size_t nAvant = m_nPosition;
    if (nOffset > m_nTailleUtilisee) __ResizeBuffer(nOffset);
    m_nPosition = nOffset;
    Set(&n, 4);
    m_nPosition = nAvant;
}

void CKVBuffer::SetTaillePartie(size_t nOffset) {
    const int64_t n = static_cast<int64_t>(m_nPosition) - static_cast<int64_t>(nOffset) - 4;
    SetNombreElement(nOffset, static_cast<uint32_t>(n));
}

// ---------------------------------------------------------------------------
// Nested buffers

void CKVBuffer::SerialiseBuffer(CKVBuffer* pclCible) {
    if (m_bCode) __xUncode();
    if (m_nTailleUtilisee > 0xFFFFFFFFu) throw std::length_error("buffer too large to nest");
    if (!pclCible) return;
    const uint32_t n = static_cast<uint32_t>(m_nTailleUtilisee);
    if (pclCible == this) {
        // Writing the count may overwrite the content: copy it first.
        std::unique_ptr<void, CLibereMalloc> copie(n ? XXMALLOC_pNew_(n) : nullptr);
        if (n) std::memcpy(copie.get(), m_pbyData, n);
        SetValeur(n);
        Set(copie.get(), n);
        return;
    }
    pclCible->SetValeur(n);
    pclCible->Set(m_pbyData, n);
}

void CKVBuffer::g_SerialiseBuffer(CKVBuffer* pclSource, CKVBuffer* pclCible) {
    if (pclSource) pclSource->SerialiseBuffer(pclCible);
}

void CKVBuffer::DeserialiseBuffer(CKVBuffer* pclCible) {
    if (!pclCible || pclCible == this) throw std::invalid_argument("a nested buffer is read into another buffer");
    pclCible->__Vide();
    const size_t nAvant = m_nPosition;
    uint32_t n;
    xGetValeur(n);
    if (n) {
        __xPlainSi(nFinSature(m_nPosition, n));
        if (n > m_nTailleUtilisee - m_nPosition) {
            m_nPosition = nAvant;
            __s_xErreur(L"nested buffer cut short");
        }
        pclCible->Set(m_pbyData + m_nPosition, n);
        m_nPosition += n;
    }
    pclCible->m_nPosition = 0;
}

void CKVBuffer::g_DeserialiseBuffer(CKVBuffer* pclSource, CKVBuffer* pclCible) {
    if (pclSource) pclSource->DeserialiseBuffer(pclCible);
}

// ---------------------------------------------------------------------------
// Writing strings

void CKVBuffer::SaveStringNewUtf8Mark(const wchar_t* pszTexte, bool bVideZero, unsigned int) {
    const int nCar = nLongueurTexte(pszTexte);
    if (nCar == 0 && bVideZero) {
        const uint8_t byZero = 0;
        Set(&byZero, 1);
        return;
    }
    int b = 0;
    if (nCar) {
        b = WideCharToMultiByte(kCP_UTF8, 0, pszTexte, nCar, nullptr, 0, nullptr, nullptr);
        if (b <= 0) throw std::length_error("text too long to store");
    }
    const uint32_t L = static_cast<uint32_t>(b) + KVBUFFER_TAILLE_ENVELOPPE_CHAINE;
    uint8_t* p = __pbyReserve(L);
    Ecrit32(p, nMARK_START_TSTRINGUTF8);
    Ecrit32(p + 4, L);
    if (b) WideCharToMultiByte(kCP_UTF8, 0, pszTexte, nCar, reinterpret_cast<char*>(p + 8), b, nullptr, nullptr);
    p[8 + b] = 0;
    Ecrit32(p + 9 + b, nMARK_END_TSTRINGUTF8);
}

void CKVBuffer::SaveStringOldAnsi(const char* pszTexte) {
    if (!pszTexte) pszTexte = "";
    Set(pszTexte, std::strlen(pszTexte) + 1);
}

bool CKVBuffer::__bSaveConvertiZero(const wchar_t* pszTexte, unsigned int nCodePage) {
    const int nCar = nLongueurTexte(pszTexte);
    int b = 0;
    if (nCar) {
        b = WideCharToMultiByte(nCodePage, 0, pszTexte, nCar, nullptr, 0, nullptr, nullptr);
        if (b <= 0) return false;
    }
    uint8_t* p = __pbyReserve(static_cast<size_t>(b) + 1);
    int nEcrit = b ? WideCharToMultiByte(nCodePage, 0, pszTexte, nCar, reinterpret_cast<char*>(p), b, nullptr, nullptr)
                   : 0;
    // A conversion that wrote fewer bytes than it measured leaves zeros.
    if (nEcrit < b) std::memset(p + nEcrit, 0, static_cast<size_t>(b - nEcrit));
    p[b] = 0;
    return true;
}

void CKVBuffer::SaveStringOldAnsi(const wchar_t* pszTexte, unsigned int nCodePage) {
    // Writing nothing in place of the text would lose it without a word.
    if (!__bSaveConvertiZero(pszTexte, nPageEffective(nCodePage)))
        throw std::runtime_error("text cannot be converted to the code page");
}

void CKVBuffer::SaveStringUtf8NoMark(const wchar_t* pszTexte) {
    if (!__bSaveConvertiZero(pszTexte, kCP_UTF8)) throw std::length_error("text too long to store");
}

void CKVBuffer::SaveString(const wchar_t* pszTexte, EModeTString eMode, unsigned int nCodePage) {
    switch (eMode) {
    case EMTS_UTF8_MARQUE: SaveStringNewUtf8Mark(pszTexte, true, nCodePage); break;
    case EMTS_ANSI: SaveStringOldAnsi(pszTexte, nCodePage); break;
    case EMTS_UTF8_MARQUE_TOUJOURS: SaveStringNewUtf8Mark(pszTexte, false, nCodePage); break;
    case EMTS_UTF8_SANS_MARQUE: SaveStringUtf8NoMark(pszTexte); break;
    default: break;
    }
}

void CKVBuffer::SetString(const wchar_t* pszTexte) { SaveStringNewUtf8Mark(pszTexte, true, kCP_1252); }

CKVBuffer& CKVBuffer::operator<<(const CTString& sTexte) {
    SetString(sTexte.pszGet());
    return *this;
}

CKVBuffer& CKVBuffer::operator<<(const CNomStandard& clNom) {
    SetString(clNom.pszGetNom());
    return *this;
}

// ---------------------------------------------------------------------------
// Reading strings

// Checks for a marked string at the position, looking no further than nFin.
// *pbIncomplet tells that the answer depends on bytes at or after nFin.
bool CKVBuffer::__bReadEnteteString(size_t nFin, bool bVideZero, const uint8_t** ppTexte, uint32_t* pnLongueur,
                                    bool* pbIncomplet) const {
    *pbIncomplet = false;
    const size_t p = m_nPosition;
    if (p >= nFin) {
        *pbIncomplet = true;
        return false;
    }
    const size_t nDispo = nFin - p;
    const uint8_t* pby = m_pbyData + p;
    if (bVideZero && pby[0] == 0) {
        *ppTexte = pby;
        *pnLongueur = 1;
        return true;
    }
    // A marked string holds at least one character when an empty one would
    // have been written as a lone zero.
    const uint32_t m = bVideZero ? 14 : 13;
    if (nDispo >= 4 && dwLit32(pby) != nMARK_START_TSTRINGUTF8) return false;
    if (nDispo < m) {
        *pbIncomplet = true;
        return false;
    }
    const uint32_t L = dwLit32(pby + 4);
    if (L < m) return false;
    if (L > nDispo) {
        *pbIncomplet = true;
        return false;
    }
    if (dwLit32(pby + L - 4) != nMARK_END_TSTRINGUTF8) return false;
    // The text runs exactly to its zero: no zero inside it.
    const size_t nTexte = L - KVBUFFER_TAILLE_ENVELOPPE_CHAINE;
    if (pby[8 + nTexte] != 0 || std::memchr(pby + 8, 0, nTexte)) return false;
    *ppTexte = pby + 8;
    *pnLongueur = L;
    return true;
}

// Finds the stored string of the mode at the position within [position,
// nFin). bFinale: nFin is the end of the data, so a header cut by it is no
// header; otherwise any answer that would need more bytes sets *pbIncomplet.
bool CKVBuffer::__bLocaliseDans(size_t nFin, EModeTString eMode, unsigned int nCodePage, STChaine& st,
                                bool* pbIncomplet) const {
    const bool bFinale = pbIncomplet == nullptr;
    bool bIncomplet = false;
    auto ChercheZero = [&](unsigned nPage) {
        const size_t p = m_nPosition;
        const void* pZero = p < nFin ? std::memchr(m_pbyData + p, 0, nFin - p) : nullptr;
        if (!pZero) {
            bIncomplet = true;
            return false;
        }
        st.nTexte = p;
        st.nOctets = static_cast<size_t>(static_cast<const uint8_t*>(pZero) - (m_pbyData + p));
        st.nTotal = st.nOctets + 1;
        st.nCodePage = nPage;
        return true;
    };
    bool bTrouve = false;
    switch (eMode) {
    case EMTS_UTF8_SANS_MARQUE: bTrouve = ChercheZero(kCP_UTF8); break;
    case EMTS_ANSI: bTrouve = ChercheZero(nCodePage); break;
    case EMTS_AUTOMATIQUE:
    case EMTS_UTF8_MARQUE:
    case EMTS_UTF8_MARQUE_TOUJOURS: {
        const uint8_t* pbyTexte = nullptr;
        uint32_t L = 0;
        bool bEnteteIncomplete = false;
        if (__bReadEnteteString(nFin, eMode != EMTS_UTF8_MARQUE_TOUJOURS, &pbyTexte, &L, &bEnteteIncomplete)) {
            st.nTexte = static_cast<size_t>(pbyTexte - m_pbyData);
            st.nOctets = L == 1 ? 0 : L - KVBUFFER_TAILLE_ENVELOPPE_CHAINE;
            st.nTotal = L;
            st.nCodePage = kCP_UTF8;
            bTrouve = true;
        } else if (bEnteteIncomplete && !bFinale) {
            bIncomplet = true;
        } else if (eMode == EMTS_AUTOMATIQUE) {
            bTrouve = ChercheZero(nCodePage);
        }
        break;
    }
    default: break;
    }
    if (pbIncomplet) *pbIncomplet = !bTrouve && bIncomplet;
    return bTrouve;
}

bool CKVBuffer::__bLocaliseChaine(EModeTString eMode, unsigned int nCodePage, STChaine& st) {
    if (m_bCode && m_nTailleUtilisee > m_nPremierOctetCode) {
        // A string that lies wholly before the packed part is read without
        // unpacking; one that needs bytes from it unpacks first.
        if (m_nPosition < m_nPremierOctetCode) {
            bool bIncomplet = false;
            if (__bLocaliseDans(m_nPremierOctetCode, eMode, nCodePage, st, &bIncomplet)) return true;
            if (!bIncomplet) return false;
        }
        __xUncode();
    }
    return __bLocaliseDans(m_nTailleUtilisee, eMode, nCodePage, st, nullptr);
}

// Decodes the string's text into at most nPlace wide characters (no
// terminator); with a null target, the number of characters. -1 when the
// text cannot be converted.
int CKVBuffer::__nDecode(const STChaine& st, wchar_t* pszCible, int nPlace) const {
    if (st.nOctets == 0) return 0;
    if (st.nOctets > static_cast<size_t>(INT_MAX)) return -1;
    // Bytes below 0x80 are their own characters in UTF-8 and in the table
    // pages (0, 1252): a name or a short text of them widens byte by byte,
    // as the converters would make it.
    const uint8_t* pby = m_pbyData + st.nTexte;
    if ((st.nCodePage == kCP_UTF8 || st.nCodePage == 0 || st.nCodePage == kCP_1252) && bAscii(pby, st.nOctets)) {
        const int n = static_cast<int>(st.nOctets);
        if (!pszCible || nPlace == 0) return n;
        const int k = std::min(n, nPlace);
        for (int i = 0; i < k; ++i) pszCible[i] = static_cast<wchar_t>(pby[i]);
        return k;
    }
    const int n = MultiByteToWideChar(st.nCodePage, 0, reinterpret_cast<const char*>(m_pbyData + st.nTexte),
                                      static_cast<int>(st.nOctets), pszCible, pszCible ? nPlace : 0);
    // A page whose every byte was skipped gives an empty text.
    return n < 0 ? -1 : n;
}

int CKVBuffer::__nLocaliseTexte(EModeTString eMode, unsigned int nCodePage, STChaine& st) {
    // An empty text stored as a lone zero, as every form but the always
    // marked one reads it, in bytes that need no unpacking: most of a
    // record's texts are empty.
    if (__bTexteVideIci(eMode)) {
        st = STChaine{m_nPosition, 0, 1, kCP_UTF8};
        return 0;
    }
    if (!__bLocaliseChaine(eMode, nPageEffective(nCodePage), st)) return -1;
    return __nDecode(st, nullptr, 0);
}

int CKVBuffer::nReadString(wchar_t* pszCible, int nPlace, EModeTString eMode, unsigned int nCodePage) {
    STChaine st;
    const int nCar = __nLocaliseTexte(eMode, nCodePage, st);
    if (nCar < 0) return -1;
    if (nPlace < 0) return nCar + 1;
    int nResultat = 0;
    if (nPlace > 0 && pszCible) {
        int nEcrits;
        if (nCar < nPlace) {
            nEcrits = __nDecode(st, pszCible, nCar);
        } else {
            // Too long for the room: decode whole, keep what fits.
            std::unique_ptr<wchar_t[]> tout(new wchar_t[static_cast<size_t>(nCar)]);
            nEcrits = std::min(__nDecode(st, tout.get(), nCar), nPlace - 1);
            if (nEcrits > 0) std::wmemcpy(pszCible, tout.get(), static_cast<size_t>(nEcrits));
        }
        if (nEcrits < 0) nEcrits = 0;
        pszCible[nEcrits] = 0;
        nResultat = nEcrits + 1;
    }
    m_nPosition += st.nTotal;
    return nResultat;
}

bool CKVBuffer::bReadString(CXYString<wchar_t>& sCible, EModeTString eMode, unsigned int nCodePage) {
    STChaine st;
    const int nCar = __nLocaliseTexte(eMode, nCodePage, st);
    if (nCar < 0) return false;
    if (nCar == 0) {
        sCible.Attache(nullptr);
        m_nPosition += st.nTotal;
        return true;
    }
    CXYString<wchar_t> s;
    if (s.nSetLength(nCar) != 0) return false;
    const int n = __nDecode(st, s.pGetBuffer(), nCar);
    s.SetUtilLength(n > 0 ? n : 0);
    sCible = std::move(s);
    m_nPosition += st.nTotal;
    return true;
}

bool CKVBuffer::bReadString(IStringFiller& iCible, EModeTString eMode, unsigned int nCodePage) {
    STChaine st;
    const int nCar = __nLocaliseTexte(eMode, nCodePage, st);
    if (nCar < 0) return false;
    wchar_t* p = iCible.pszGetBuffer(nCar);
    if (!p && nCar) return false;
    if (p) {
        const int n = nCar ? __nDecode(st, p, nCar) : 0;
        p[n > 0 ? n : 0] = 0;
    }
    m_nPosition += st.nTotal;
    return true;
}

bool CKVBuffer::bReadString(CTString& sCible, EModeTString eMode, unsigned int nCodePage) {
    STChaine st;
    const int nCar = __nLocaliseTexte(eMode, nCodePage, st);
    if (nCar < 0) return false;
    if (nCar == 0) {
        sCible.Vide();
        m_nPosition += st.nTotal;
        return true;
    }
    wchar_t* p = static_cast<wchar_t*>(XXMALLOC_pNew_((static_cast<size_t>(nCar) + 1) * sizeof(wchar_t)));
    const int n = __nDecode(st, p, nCar);
    p[n > 0 ? n : 0] = 0;
    sCible.SetBuffer(p);
    m_nPosition += st.nTotal;
    return true;
}

bool CKVBuffer::bReadString(CXYString<char>& sCible) {
    STChaine st;
    if (!__bLocaliseChaine(EMTS_ANSI, kCP_1252, st)) return false;
    if (st.nOctets == 0) {
        sCible.Attache(nullptr);
        m_nPosition += st.nTotal;
        return true;
    }
    bool bLu = false;
    if (st.nOctets <= static_cast<size_t>(CXYString<char>::nLONGUEUR_MAX)) {
        const int n = static_cast<int>(st.nOctets);
        try {
            CXYString<char> s;
            if (s.nSetLength(n) == 0) {
                std::memcpy(s.pGetBuffer(), m_pbyData + st.nTexte, st.nOctets);
                s.SetUtilLength(n);
                sCible = std::move(s);
                bLu = true;
            }
        } catch (const std::bad_alloc&) {
            // The string is skipped below, as for a target that is too long.
        }
    }
    m_nPosition += st.nTotal;
    return bLu;
}

bool CKVBuffer::bReadString(CSTRStandard& sCible, EModeTString eMode, unsigned int nCodePage) {
    constexpr int kLongueurMax = 32768;
    STChaine st;
    const int nCar = __nLocaliseTexte(eMode, nCodePage, st);
    if (nCar < 0 || nCar > kLongueurMax) return false;
    if (nCar == 0) {
        sCible.Set(nullptr);
        m_nPosition += st.nTotal;
        return true;
    }
    // A name of a usual length is decoded on the stack.
    wchar_t szCourt[64];
    std::unique_ptr<wchar_t[]> texte;
    wchar_t* psz = szCourt;
    if (static_cast<size_t>(nCar) >= std::size(szCourt)) {
        texte.reset(new wchar_t[static_cast<size_t>(nCar) + 1]);
        psz = texte.get();
    }
    int n = __nDecode(st, psz, nCar);
    if (n < 0) n = 0;
    psz[n] = 0;
    sCible.Set(psz, n);
    m_nPosition += st.nTotal;
    return true;
}

wchar_t* CKVBuffer::pszReadCreateString(bool bNullSiVide, EModeTString eMode, unsigned int nCodePage) {
    STChaine st;
    const int nCar = __nLocaliseTexte(eMode, nCodePage, st);
    if (nCar < 0) return nullptr;
    if (nCar == 0 && bNullSiVide) {
        m_nPosition += st.nTotal;
        return nullptr;
    }
    wchar_t* p = STR_pszCreate(nCar);
    if (!p) return nullptr;
    const int n = nCar ? __nDecode(st, p, nCar) : 0;
    p[n > 0 ? n : 0] = 0;
    m_nPosition += st.nTotal;
    return p;
}

bool CKVBuffer::bSeekString(EModeTString eMode) {
    // Every mode but 1, 2 and 3 takes a header when there is one, else skips
    // to the next zero.
    if (eMode != EMTS_UTF8_MARQUE && eMode != EMTS_ANSI && eMode != EMTS_UTF8_MARQUE_TOUJOURS)
        eMode = EMTS_AUTOMATIQUE;
    STChaine st;
    if (!__bLocaliseChaine(eMode, kCP_1252, st)) return false;
    m_nPosition += st.nTotal;
    return true;
}

int CKVBuffer::nReadStringOldAnsi(wchar_t* pszCible, int nPlace, unsigned int nCodePage) {
    return nReadString(pszCible, nPlace, EMTS_ANSI, nCodePage);
}

void CKVBuffer::xReadStringOldAnsi(wchar_t** ppszCible, unsigned int nCodePage) {
    nCodePage = nPageEffective(nCodePage);
    STChaine st;
    if (!__bLocaliseChaine(EMTS_ANSI, nCodePage, st)) __s_xErreur(L"8-bit string not terminated");
    const int nCar = __nDecode(st, nullptr, 0);
    if (nCar < 0) __s_xErreur(L"8-bit string cannot be converted");
    wchar_t* p = static_cast<wchar_t*>(XXMALLOC_pResize_(*ppszCible, (static_cast<size_t>(nCar) + 1) * sizeof(wchar_t)));
    *ppszCible = p;
    const int n = nCar ? __nDecode(st, p, nCar) : 0;
    p[n > 0 ? n : 0] = 0;
    m_nPosition += st.nTotal;
}

const char* CKVBuffer::pszGetStringOldAnsi() {
    STChaine st;
    if (!__bLocaliseChaine(EMTS_ANSI, kCP_1252, st)) return nullptr;
    const char* psz = reinterpret_cast<const char*>(m_pbyData + st.nTexte);
    m_nPosition += st.nTotal;
    return psz;
}

CKVBuffer& CKVBuffer::operator>>(CXYString<wchar_t>& sCible) {
    if (!bReadString(sCible, EMTS_AUTOMATIQUE, kCP_1252)) __s_xErreur(L"no stored string at the position");
    return *this;
}

CKVBuffer& CKVBuffer::operator>>(CTString& sCible) {
    if (!bReadString(sCible, m_eModeTString, kCP_1252)) __s_xErreur(L"no stored string at the position");
    return *this;
}

CKVBuffer& CKVBuffer::operator>>(CSTRStandard& sCible) {
    if (!bReadString(sCible, m_eModeTString, kCP_1252)) __s_xErreur(L"no stored name at the position");
    return *this;
}

// ---------------------------------------------------------------------------
// Packing

int CKVBuffer::g_eGetCompresseurType(eBUFFER_PACKMETHOD eMethode) {
    return eMethode < eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET ? eCOMPRESSEURTYPE_ZLW : eCOMPRESSEURTYPE_INCONNU;
}

void CKVBuffer::__ChangeBufferPack() {
    if (!m_pclCompresseur) return;
    if (m_nPremierOctetCode < m_nTailleUtilisee) {
        m_pclCompresseur->m_pbyEntree = m_pbyData + m_nPremierOctetCode;
        m_pclCompresseur->m_dwTailleEntree =
            static_cast<uint32_t>(std::min<size_t>(m_nTailleUtilisee - m_nPremierOctetCode, 0xFFFFFFFFu));
    } else {
        m_pclCompresseur->m_pbyEntree = nullptr;
        m_pclCompresseur->m_dwTailleEntree = 0;
    }
    m_pclCompresseur->m_pbySortie = m_pbyZBuffer;
    m_pclCompresseur->m_dwTailleSortie = static_cast<uint32_t>(std::min<size_t>(m_nTailleZBuffer, 0xFFFFFFFFu));
}

void CKVBuffer::__InitPack(eBUFFER_PACKMETHOD eMethode) {
    if (eMethode != m_ePackMethod && m_pclCompresseur) {
        __vFreeZBuffer();
        __vFreePackObject();
    }
    m_ePackMethod = eMethode;
    if (eMethode != eBUFFER_PACKMETHOD_AUCUNE && !m_pclCompresseur) {
        __vAllocPackObject();
        __vAllocZBuffer();
        __ChangeBufferPack();
    }
}

bool CKVBuffer::SetPackMethod(eBUFFER_PACKMETHOD eMethode) {
    if (eMethode == m_ePackMethod) return true;
    if (m_bCode && !__UncodeBuffer()) return false;
    __InitPack(eMethode);
    return true;
}

void CKVBuffer::ChangePackMethod(eBUFFER_PACKMETHOD eMethode, bool bContenuPacke) {
    if (eMethode == m_ePackMethod) return;
    m_bPacke = bContenuPacke;
    m_bCode = m_bChiffre || m_bPacke;
    __InitPack(eMethode);
}

void CKVBuffer::DefineFirstCodedByte(size_t nOffset) {
    m_nPremierOctetCode = nOffset;
    __ChangeBufferPack();
}

void CKVBuffer::ChangeFirstCodedByte(size_t nOffset) {
    if (m_bCode) __xUncode();
    DefineFirstCodedByte(nOffset);
}

// Packs [first coded byte, used size) into one packed block in place.
void CKVBuffer::__Pack() {
    const size_t n = m_nTailleUtilisee - m_nPremierOctetCode;
    if (n > kTaillePackMax) throw std::length_error("content too large to pack");
    if (!m_pbyZBuffer || m_nTailleZBuffer < __nTailleZBuffer(n)) {
        __vFreeZBuffer();
        __vAllocZBuffer();
    }
    m_pclCompresseur->m_pbyEntree = m_pbyData + m_nPremierOctetCode;
    m_pclCompresseur->m_dwTailleEntree = static_cast<uint32_t>(n);
    m_pclCompresseur->m_pbySortie = m_pbyZBuffer;
    m_pclCompresseur->m_dwTailleSortie = static_cast<uint32_t>(std::min<size_t>(m_nTailleZBuffer, 0xFFFFFFFFu));
    const uint32_t k = m_pclCompresseur->dwCompression();
    if (k == 0) throw std::runtime_error("packing failed");
    const size_t nPacke = m_nPremierOctetCode + k;
    // A block that did not shrink (stored data) needs room first; the
    // plain content stays whole until the packed bytes are copied.
    if (nPacke > m_nTailleUtilisee) __ResizeBuffer(nPacke);
    std::memcpy(m_pbyData + m_nPremierOctetCode, m_pbyZBuffer, k);
    m_bPacke = true;
    if (nPacke < m_nTailleUtilisee) __ResizeBuffer(nPacke);
}

// Unpacks the block at the first coded byte in place. False, the coded
// image untouched, when the block is unreadable.
bool CKVBuffer::__bUnpack() {
    const size_t nAvant = m_nTailleUtilisee;
    const uint32_t dwDispo = static_cast<uint32_t>(std::min<size_t>(nAvant - m_nPremierOctetCode, 0xFFFFFFFFu));
    CCompresseurBase* pclMethode = m_pclCompresseur->m_pclMethode;
    const uint8_t* pbyBloc = m_pbyData + m_nPremierOctetCode;
    // Both queries refuse a block that claims more bytes than are here, or a
    // plain length its code stream could never produce: nothing is sized
    // from a length that damaged data merely claims.
    const uint32_t dwTotal = pclMethode->vdwTailleEntree(pbyBloc, dwDispo);
    const uint32_t dwPlain = pclMethode->dwTailleDecompression(pbyBloc, dwDispo);
    if (dwTotal == KVCOMPRESSION_ERREUR || dwPlain == KVCOMPRESSION_ERREUR) return false;
    try {
        // Room for the larger of the two, never less than what is there, so
        // that the coded image stays whole until the plain bytes are in.
        const size_t nPlace = m_nPremierOctetCode + std::max(dwTotal, dwPlain);
        if (nPlace > m_nTailleUtilisee) __ResizeBuffer(nPlace);
        if (!m_pbyZBuffer || m_nTailleZBuffer < dwPlain) {
            __vFreeZBuffer();
            __vAllocZBuffer();
        }
        m_pclCompresseur->m_pbyEntree = m_pbyData + m_nPremierOctetCode;
        m_pclCompresseur->m_dwTailleEntree =
            m_ePackMethod == eBUFFER_PACKMETHOD_ZLW_TAILLE_PAQUET
                ? dwDispo
                : static_cast<uint32_t>(std::min<size_t>(m_nTailleUtilisee - m_nPremierOctetCode, 0xFFFFFFFFu));
        m_pclCompresseur->m_pbySortie = m_pbyZBuffer;
        m_pclCompresseur->m_dwTailleSortie = dwPlain;
        const uint32_t r = m_pclCompresseur->dwDecompression(
            static_cast<eCOMPRESSEURTYPE>(g_eGetCompresseurType(m_ePackMethod)));
        // Anything but the announced length is a failure, a short result too.
        if (r != dwPlain) {
            m_nTailleUtilisee = nAvant;
            __ChangeBufferPack();
            return false;
        }
    } catch (...) {
        m_nTailleUtilisee = nAvant;
        __ChangeBufferPack();
        throw;
    }
    if (dwPlain) std::memcpy(m_pbyData + m_nPremierOctetCode, m_pbyZBuffer, dwPlain);
    m_bPacke = false;
    m_nTailleUtilisee = m_nPremierOctetCode + dwPlain;
    if (m_nPosition > m_nTailleUtilisee) m_nPosition = 0;
    try {
        // Give spare memory back by the resize rule; failing to is harmless.
        if (m_nTailleUtilisee) __ResizeBuffer(m_nTailleUtilisee);
    } catch (const std::bad_alloc&) {
    }
    __ChangeBufferPack();
    return true;
}

void CKVBuffer::__CodeBuffer() {
    if (m_bCode) return;
    if (m_ePackMethod != eBUFFER_PACKMETHOD_AUCUNE && m_pclCompresseur) {
        if (m_nPremierOctetCode < m_nTailleUtilisee) {
            m_bPacke = false;
            try {
                __Pack();
            } catch (...) {
                // Back to plain form; when the content was already replaced
                // by its packed form, unpack it again. Should that fail too,
                // the buffer stays coded: the packed form still holds all.
                if (m_bPacke) {
                    bool bRetour = false;
                    try {
                        bRetour = __bUnpack();
                    } catch (...) {
                    }
                    if (!bRetour) {
                        m_bCode = true;
                        throw;
                    }
                }
                m_bPacke = false;
                m_bCode = false;
                throw;
            }
        } else {
            m_bPacke = true;
        }
    }
    if (m_eCryptMethod != eBUFFER_CRYPTMETHOD_AUCUNE && m_pclCrypt) {
        try {
            __Crypt();
        } catch (...) {
            // Nothing was ciphered (the cipher works in place once the room
            // is there): undo the packing.
            if (m_bPacke && m_nPremierOctetCode < m_nTailleUtilisee) {
                bool bRetour = false;
                try {
                    bRetour = __bUnpack();
                } catch (...) {
                }
                if (!bRetour) {
                    m_bCode = true;
                    throw;
                }
            }
            m_bPacke = false;
            m_bCode = false;
            throw;
        }
    }
    m_bCode = true;
}

bool CKVBuffer::__UncodeBuffer() {
    if (!m_bCode) return true;
    if (m_eCryptMethod != eBUFFER_CRYPTMETHOD_AUCUNE && m_pclCrypt && m_bChiffre) __Uncrypt();
    if (m_ePackMethod != eBUFFER_PACKMETHOD_AUCUNE && m_pclCompresseur) {
        // A failed unpacking leaves the buffer coded, deciphered: a second
        // attempt does not decipher again.
        if (m_bPacke && m_nPremierOctetCode < m_nTailleUtilisee) {
            if (!__bUnpack()) return false;
        }
        m_bPacke = false;
    }
    m_bCode = false;
    return true;
}

void CKVBuffer::ForceCode() {
    __CodeBuffer();
    __InitPack(eBUFFER_PACKMETHOD_AUCUNE);
    __vFreeCryptObject();
    m_eCryptMethod = eBUFFER_CRYPTMETHOD_AUCUNE;
    m_bCode = m_bPacke = m_bChiffre = false;
    m_nPremierOctetCode = 0;
}

void CKVBuffer::SetCodedSize(size_t nTaille) {
    m_bCode = true;
    m_bPacke = m_ePackMethod != eBUFFER_PACKMETHOD_AUCUNE;
    m_bChiffre = m_eCryptMethod != eBUFFER_CRYPTMETHOD_AUCUNE;
    SetSize(nTaille);
}

// ---------------------------------------------------------------------------
// LOGFONT

bool bKVBuffer_SerialiseLogFont(CKVBuffer& clBuffer, const tagLOGFONTW& stLogFont) {
    uint8_t aby[28];
    std::memcpy(aby, &stLogFont, 28);  // 5 LONGs then 8 bytes, no padding (WinGDI.h)
    clBuffer.Set(aby, sizeof aby);
    wchar_t szNom[LF_FACESIZE + 1];
    const size_t n = wcsnlen(stLogFont.lfFaceName, LF_FACESIZE);
    std::wmemcpy(szNom, stLogFont.lfFaceName, n);
    szNom[n] = 0;
    clBuffer.SaveStringNewUtf8Mark(szNom, false);
    return true;
}

bool bKVBuffer_DeserialiseLogFont(CKVBuffer& clBuffer, tagLOGFONTW& stLogFont) {
    const size_t nDebut = clBuffer.nGetOffset();
    tagLOGFONTW st{};
    uint8_t aby[28];
    if (!clBuffer.Get(aby, sizeof aby)) return false;
    std::memcpy(&st, aby, sizeof aby);
    if (clBuffer.nReadString(st.lfFaceName, LF_FACESIZE, CKVBuffer::EMTS_UTF8_MARQUE_TOUJOURS, kCP_UTF8) < 0) {
        // The older form: 32 bytes of 8-bit text in code page 1252.
        char szAncien[LF_FACESIZE];
        if (!clBuffer.Get(szAncien, sizeof szAncien)) {
            clBuffer.SeekNoResize(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
            return false;
        }
        const int nOctets = static_cast<int>(strnlen(szAncien, sizeof szAncien));
        int n = nOctets ? MultiByteToWideChar(kCP_1252, 0, szAncien, nOctets, st.lfFaceName, LF_FACESIZE - 1) : 0;
        st.lfFaceName[n > 0 ? n : 0] = 0;
    }
    stLogFont = st;
    return true;
}
