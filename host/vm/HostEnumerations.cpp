/*
 * Turns the text of a language value into an integer by looking its names up in a declared list,
 * and turns a combination's integer back into stored bytes. Both classes share one case-blind
 * search, whose zero-based index becomes either a number starting at 1 or a bit position. A
 * refused text leaves the output value untouched and adds a message when an error object is given.
 */
#include "host/vm/HostEnumerations.h"

#include <cstring>
#include <cwctype>

#include "base/errors/XError.h"
#include "base/values/Any.h"

namespace {

bool bMemeNom(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i]))) return false;
    }
    return true;
}

// The first match wins, so a name listed twice keeps its lowest index.
int nIndice(const std::vector<std::wstring>& v, const std::wstring& s) {
    for (size_t i = 0; i < v.size(); ++i) {
        if (bMemeNom(v[i], s)) return static_cast<int>(i);
    }
    return -1;
}

void Refuse(CXError* pclErreur, const wchar_t* pszTexte, const wchar_t* pszGenre) {
    if (pclErreur) pclErreur->AddDebugMessagePrintf(L"<%ls> is no value of the %ls", pszTexte, pszGenre);
}

}  // namespace

bool CHostEnumerationVM::vbVerifie(const wchar_t* pszTexte, CAny* pclValeur, CXError* pclErreur) {
    const int i = nIndice(m_vValeurs, pszTexte ? pszTexte : L"");
    if (i < 0) {
        Refuse(pclErreur, pszTexte ? pszTexte : L"", L"enumeration");
        return false;
    }
    if (pclValeur) {
        const int32_t n = i + 1;
        pclValeur->__SetType(ANYTYPE_KLI4);
        pclValeur->SetValue(&n);
    }
    return true;
}

int CHostEnumerationVM::vnGetNumero(const CAny* pclValeur) {
    int n = 0;
    // 0 stands for no value, as numbering starts at 1.
    return pclValeur && pclValeur->nGetI4(&n) == 0 ? n : 0;
}

CHostCombinaisonVM::CHostCombinaisonVM(std::vector<std::wstring> vOptions, uint32_t nTailleStockage)
    : m_vOptions(std::move(vOptions)), m_nTaille(nTailleStockage) {
    // Each option needs its own bit in a 64-bit set.
    if (m_vOptions.size() > 64) m_vOptions.resize(64);
    // Room for every option's bit.
    const auto nMin = static_cast<uint32_t>((m_vOptions.size() + 7) / 8);
    if (m_nTaille < nMin) m_nTaille = nMin;
}

bool CHostCombinaisonVM::vbVerifie(const wchar_t* pszTexte, CAny* pclValeur, CXError* pclErreur) {
    const std::wstring s = pszTexte ? pszTexte : L"";
    uint64_t nBits = 0;
    size_t nDebut = 0;
    for (;;) {
        const size_t nFin = s.find(L'+', nDebut);
        const std::wstring sOption = s.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut);
        const int i = nIndice(m_vOptions, sOption);
        if (i < 0) {
            Refuse(pclErreur, s.c_str(), L"combination");
            return false;
        }
        // With options A, B, C, "A+C" sets bits 0 and 2, giving 5. Repeating an option changes
        // nothing; an empty piece, as after a final "+", is looked up like a name.
        nBits |= uint64_t{1} << i;
        if (nFin == std::wstring::npos) break;
        nDebut = nFin + 1;
    }
    if (pclValeur) {
        pclValeur->__SetType(ANYTYPE_KLUI8);
        pclValeur->SetValue(&nBits);
    }
    return true;
}

void CHostCombinaisonVM::vGetFormeStockee(const CAny* pclValeur, void* pSortie) {
    // The output must have room for the whole storage size; bytes beyond the eighth stay zero, as
    // does everything when the value cannot be read.
    std::memset(pSortie, 0, m_nTaille);
    uint64_t nBits = 0;
    if (!pclValeur || pclValeur->nGetBitField_64(nBits) != 0) return;
    unsigned char aby[8];
    for (int i = 0; i < 8; ++i) aby[i] = static_cast<unsigned char>(nBits >> (8 * i));
    std::memcpy(pSortie, aby, m_nTaille < 8 ? m_nTaille : 8);
}
