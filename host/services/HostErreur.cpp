/*
 * Reads and fills error objects by byte offset and table slot, without the class definition of
 * CXError. The readers copy values out through Lit, and Tableau adds the embedded arrays on top of
 * it. The fillers write level and code straight into the object but leave texts to the object's
 * own slots, so that the memory of a text is allocated and freed by the same side. RemplitErreurVM
 * or RemplitErreurTexte sets an error, and EffaceErreurVM puts it back before the next call.
 */
#include "host/services/HostErreur.h"

#include <cstring>
#include <cwchar>

namespace kvhost {
namespace {

const unsigned char* pOctets(const CXError* e) { return reinterpret_cast<const unsigned char*>(e); }

// Goes through memcpy rather than a cast pointer, so a read breaks neither alignment nor aliasing
// rules whatever the offset and type.
template <typename T>
T Lit(const void* p, size_t nOffset) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + nOffset, sizeof v);
    return v;
}

// An embedded array: element size @8, count @12, data @32.
struct CVueTableau {
    int32_t nTaille, nNb;
    const unsigned char* pData;
};
// The offsets count from the array, not from the error object: for ERR_OFS_IDS = 72 the count is
// read at 84 and the data pointer at 104.
CVueTableau Tableau(const void* p) {
    return {Lit<int32_t>(p, 8), Lit<int32_t>(p, 12), Lit<const unsigned char*>(p, 32)};
}

void* const* pTable(const CXError* e) { return Lit<void* const*>(e, 0); }

}  // namespace

uint32_t nErreurU32(const CXError* e, size_t nOffset) { return Lit<uint32_t>(pOctets(e), nOffset); }
uint16_t nErreurU16(const CXError* e, size_t nOffset) { return Lit<uint16_t>(pOctets(e), nOffset); }
uint8_t nErreurU8(const CXError* e, size_t nOffset) { return Lit<uint8_t>(pOctets(e), nOffset); }

std::wstring sErreurTexte(const CXError* e, size_t nOffset, bool* pbNull) {
    const auto* psz = Lit<const wchar_t*>(pOctets(e), nOffset);
    if (pbNull) *pbNull = psz == nullptr;
    return psz ? std::wstring(psz) : std::wstring();
}

std::vector<uint32_t> ErreurIds(const CXError* e) {
    const CVueTableau t = Tableau(pOctets(e) + ERR_OFS_IDS);
    std::vector<uint32_t> v;
    for (int32_t i = 0; i < t.nNb; ++i) v.push_back(Lit<uint32_t>(t.pData, static_cast<size_t>(i) * 4));
    return v;
}

std::vector<std::pair<uint32_t, uint64_t>> ErreurInfos(const CXError* e) {
    const CVueTableau t = Tableau(pOctets(e) + ERR_OFS_INFOS);
    std::vector<std::pair<uint32_t, uint64_t>> v;
    for (int32_t i = 0; i < t.nNb; ++i) {
        // Entry i starts at i * 16; for i = 2 the kind is read at 32 and the value at 40, the four
        // bytes between them being padding.
        const size_t o = static_cast<size_t>(i) * 16;
        v.emplace_back(Lit<uint32_t>(t.pData, o), Lit<uint64_t>(t.pData, o + 8));
    }
    return v;
}

std::vector<const CXError*> ErreurSousErreurs(const CXError* e) {
    std::vector<const CXError*> v;
    const auto* pTab = Lit<const unsigned char*>(pOctets(e), ERR_OFS_SOUS_ERREURS);
    if (!pTab) return v;
    const CVueTableau t = Tableau(pTab);
    // The pointers are borrowed: no reference is taken, so they last no longer than the parent
    // error.
    for (int32_t i = 0; i < t.nNb; ++i) v.push_back(Lit<const CXError*>(t.pData, static_cast<size_t>(i) * 8));
    return v;
}

uint32_t nReleaseErreur(CXError* e) {
    using PFN = uint32_t (*)(CXError*);
    // In the Itanium ABI a virtual method is called like a plain function whose first argument is
    // the object.
    return reinterpret_cast<PFN>(pTable(e)[ERR_SLOT_RELEASE])(e);
}

void RemplitErreurVM(CXError* e, int nGenre, int a, int b) {
    if (!e) return;
    auto* p = reinterpret_cast<unsigned char*>(e);
    const uint32_t nNiveau = 3, nCode = static_cast<uint32_t>(nGenre);
    std::memcpy(p + ERR_OFS_NIVEAU, &nNiveau, 4);
    std::memcpy(p + ERR_OFS_CODE, &nCode, 4);
    // Three numbers of 11 characters each make a line of about 70 characters, well within 128.
    wchar_t sz[128];
    if (nGenre == 100) std::wcscpy(sz, L"Mémoire insuffisante.");
    else std::swprintf(sz, 128, L"Erreur %d de la machine virtuelle (%d, %d).", nGenre, a, b);
    using PFN = wchar_t* (*)(CXError*, wchar_t**, const wchar_t*);
    reinterpret_cast<PFN>(pTable(e)[ERR_SLOT_ALLOC_STRING])(e, reinterpret_cast<wchar_t**>(p + ERR_OFS_MSG_UTILISATEUR), sz);
}

void RemplitErreurTexte(CXError* e, int nNiveau, uint32_t nCode, const wchar_t* pszMessage) {
    if (!e) return;
    auto* p = reinterpret_cast<unsigned char*>(e);
    const uint32_t n = static_cast<uint32_t>(nNiveau);
    std::memcpy(p + ERR_OFS_NIVEAU, &n, 4);
    std::memcpy(p + ERR_OFS_CODE, &nCode, 4);
    using PFN = wchar_t* (*)(CXError*, wchar_t**, const wchar_t*);
    reinterpret_cast<PFN>(pTable(e)[ERR_SLOT_ALLOC_STRING])(e, reinterpret_cast<wchar_t**>(p + ERR_OFS_MSG_UTILISATEUR),
                                                           pszMessage ? pszMessage : L"");
}

void EffaceErreurVM(CXError* e) {
    if (!e) return;
    auto* p = reinterpret_cast<unsigned char*>(e);
    const uint32_t nNiveau = 1, nCode = 0;
    std::memcpy(p + ERR_OFS_NIVEAU, &nNiveau, 4);
    std::memcpy(p + ERR_OFS_CODE, &nCode, 4);
    using PFN = void (*)(CXError*, wchar_t**);
    for (size_t ofs : {ERR_OFS_MSG_UTILISATEUR, ERR_OFS_MSG_DEBUG})
        reinterpret_cast<PFN>(pTable(e)[ERR_SLOT_DELETE_STRING])(e, reinterpret_cast<wchar_t**>(p + ofs));
}

}  // namespace kvhost
