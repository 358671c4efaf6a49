// libFuzzer target of the file layer's readers of outside data. The first
// byte chooses:
//   0: a file's bytes loaded as text (byte-order mark, UTF-8 or a code page
//      given by the second byte);
//   1: path functions on two paths made of the following bytes (a small
//      alphabet of slashes, dots, drive marks, "~" and letters; at most 259
//      characters each, the Windows path limit their callers respect);
//   2: line reading of the following bytes through a memory stream, 8-bit and
//      wide, with the capacity and the mode given by the second byte;
//   3: wildcard matching of a name against a pattern (bytes index a small
//      alphabet of stars, question marks, dots and letters; 0xFF separates
//      them), checked against a plain dynamic-programming matcher.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/DiskFile.h"
#include "base/files/FSPath.h"
#include "base/files/MemoryStream.h"
#include "base/strings/kldstr.h"

namespace {

constexpr size_t kCHEMIN_MAX = 259;
constexpr size_t kSORTIE = 4096;  // output buffers far beyond what 259 characters need

void Texte(const uint8_t* p, size_t n) {
    if (n < 1) return;
    static const unsigned kCodePages[] = {1252, 65001, 1200, 1201, 28591, 932, 1251, 0};
    CXYString<wchar_t> s;
    etxType eType{};
    CDiskFile::bChargeTexteBOMFromBuffer(s, p + 1, int64_t(n - 1), kCodePages[p[0] % 8], &eType);
}

std::wstring Chemin(const uint8_t*& p, const uint8_t* pFin) {
    static const wchar_t kAlphabet[] = L"/\\.:~aB z\x00E9" L"..//";
    std::wstring s;
    while (p < pFin && s.size() < kCHEMIN_MAX) {
        const uint8_t b = *p++;
        if (b == 0xFF) break;  // separator between the two paths
        s += kAlphabet[b % (sizeof(kAlphabet) / sizeof(wchar_t) - 1)];
    }
    return s;
}

void Chemins(const uint8_t* p, size_t n) {
    const uint8_t* pFin = p + n;
    const std::wstring a = Chemin(p, pFin), b = Chemin(p, pFin);
    std::vector<wchar_t> dir(kSORTIE), nom(kSORTIE), ext(kSORTIE), dst(kSORTIE);
    CDiskFile::__SplitPath(a.c_str(), dir.data(), nom.data(), ext.data());
    CDiskFile::MakePath(dst.data(), dir.data(), nom.data(), ext.data());
    std::vector<wchar_t> copie(a.begin(), a.end());
    copie.resize(kSORTIE, 0);
    CDiskFile::SimplifyPath(copie.data());
    std::copy(a.begin(), a.end(), copie.begin());
    copie[a.size()] = 0;
    CDiskFile::_ReplaceDotInFullPathName(copie.data());
    CDiskFile::bPathRelativePathTo(dst.data(), a.c_str(), b.c_str(), 0);
    CDiskFile::bPathRelativePathTo(dst.data(), a.c_str(), b.c_str(), 1);
    CDiskFile::bIsSubDirectory(a.c_str(), b.c_str());
    CDiskFile::bSameFileName(a.c_str(), b.c_str());
    CDiskFile::pszGetPtrToExtension(a.c_str());
    CDiskFile::bValidFullName(a.c_str());
    CFSPath clPath(a.c_str());
    CFSPath clRel;
    CFSPath::s_bPathRelativePathTo(clRel, a.c_str(), b.c_str(), 0);
}

template <typename T>
void LitLignes(std::vector<uint8_t>& bloc, uint32_t nCapacite, uint32_t nFlags) {
    CMemoryStream* pFlux = new CMemoryStream;  // counted: freed by its last release
    CMemoryStream& flux = *pFlux;
    flux.AddRef();
    if (flux.bAssociate(bloc.data(), uint32_t(bloc.size())) &&
        flux.bOpen(L"fuzz", IXStream::eACCESS_READ, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_OPEN,
                   IXStream::eFLAG_NONE, nullptr)) {
        std::vector<T> ligne(nCapacite);
        int nTronque = 0;
        // Every line read moves the position (a one-character target is
        // refused): a line that leaves it in place is a fault.
        for (int64_t o = flux.oGetOffset(); flux.bReadLine(ligne.data(), nCapacite, &nTronque, nFlags);) {
            const int64_t oApres = flux.oGetOffset();
            if (oApres == o) __builtin_trap();
            o = oApres;
        }
        flux.Close();
    }
    flux.dwRelease();
}

void Lignes(const uint8_t* p, size_t n) {
    if (n < 1) return;
    const uint32_t nCapacite = 1u + (p[0] & 0x7F);
    const uint32_t nFlags = (p[0] & 0x80) ? IXStream::nREADLINE_CRLF_SEULEMENT : 0;
    std::vector<uint8_t> bloc(p + 1, p + n);
    LitLignes<char>(bloc, nCapacite, nFlags);
    bloc.resize(bloc.size() & ~size_t(3));  // whole 4-byte characters for the wide form
    LitLignes<wchar_t>(bloc, nCapacite, nFlags);
}

// Whole name against whole pattern by table: m[i][j] tells whether the
// first i characters of the name match the first j of the pattern.
bool bFiltreReference(const std::wstring& n, const std::wstring& p) {
    std::vector<std::vector<char>> m(n.size() + 1, std::vector<char>(p.size() + 1, 0));
    m[0][0] = 1;
    for (size_t j = 1; j <= p.size(); ++j) m[0][j] = p[j - 1] == L'*' && m[0][j - 1];
    for (size_t i = 1; i <= n.size(); ++i)
        for (size_t j = 1; j <= p.size(); ++j) {
            const wchar_t c = p[j - 1];
            m[i][j] = c == L'*' ? (m[i - 1][j] || m[i][j - 1])
                                : ((c == L'?' || c == n[i - 1]) && m[i - 1][j - 1]);
        }
    return m[n.size()][p.size()] != 0;
}

void Filtres(const uint8_t* p, size_t n) {
    static const wchar_t kAlphabet[] = L"*?.aAb";
    const uint8_t* pFin = p + n;
    std::wstring s[2];
    for (std::wstring& t : s)
        while (p < pFin && t.size() < 64) {
            const uint8_t b = *p++;
            if (b == 0xFF) break;
            t += kAlphabet[b % (sizeof(kAlphabet) / sizeof(wchar_t) - 1)];
        }
    if (CDiskFile::_bFiltreFileName(s[0].c_str(), s[1].c_str()) != bFiltreReference(s[0], s[1])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1) return 0;
    switch (pData[0] % 4) {
    case 0: Texte(pData + 1, nTaille - 1); break;
    case 1: Chemins(pData + 1, nTaille - 1); break;
    case 3: Filtres(pData + 1, nTaille - 1); break;
    default: Lignes(pData + 1, nTaille - 1); break;
    }
    return 0;
}
