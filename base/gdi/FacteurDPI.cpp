#include "base/gdi/FacteurDPI.h"

#include <cwchar>
#include <string>
#include <string_view>

#include "base/files/DiskFile.h"
#include "base/strings/kldstr.h"

namespace {
// Tried in this order; index = class.
const wchar_t* const gapszSuffixeFacteur[] = {L"@dpi1x", L"@dpi1_5x", L"@dpi2x", L"@dpi3x", L"@dpi4x"};
// Must keep the same order as the factor table, and five entries, the count nCherche walks
// through.
const wchar_t* const gapszSuffixeNombre[] = {L"@dpi160", L"@dpi240", L"@dpi320", L"@dpi480", L"@dpi640"};

int nCherche(const CXYString<wchar_t>& sBase, const wchar_t* const* apszSuffixe) {
    for (int i = 0; i < 5; ++i)
        if (sBase.bTermineParSouple(apszSuffixe[i], -1)) return i;
    return -1;
}
}  // namespace

double DPI_dGetFacteurFromDPI(int eDPI) {
    switch (eDPI) {
    case DPI_IMAGE_1_5X: return 1.5;
    case DPI_IMAGE_2X: return 2.0;
    case DPI_IMAGE_3X: return 3.0;
    case DPI_IMAGE_4X: return 4.0;
    default: return 1.0;
    }
}

EFacteurDPIImage DPI_eGetDPIFromFacteur(double dFacteur) {
    // Factors between two classes go to the higher one: 1.25 gives class 1, whose factor is 1.5.
    if (dFacteur <= 1.0) return DPI_IMAGE_1X;
    if (dFacteur <= 1.5) return DPI_IMAGE_1_5X;
    if (dFacteur <= 2.0) return DPI_IMAGE_2X;
    if (dFacteur <= 3.0) return DPI_IMAGE_3X;
    if (dFacteur <= 4.0) return DPI_IMAGE_4X;
    return DPI_IMAGE_1X;
}

EFacteurDPIImage DPI_eGetDpiFromName(const wchar_t* pszNom, ESelectImageDPIModeSuffixe* peMode, int* pnPosition) {
    CXYString<wchar_t> sNom(pszNom ? pszNom : L"");
    // Works on the local copy, before any pointer into it is taken.
    if (std::wcschr(sNom.pszGet(), L'\\')) CDiskFile::pszBackSlash2Slash(sNom);

    const wchar_t* pszFichier = sNom.pszGet();
    // The folder goes first, so that a dot in a folder name is not taken for the extension.
    if (const wchar_t* pszSlash = std::wcsrchr(pszFichier, L'/')) pszFichier = pszSlash + 1;
    const wchar_t* pszPoint = std::wcsrchr(pszFichier, L'.');
    const size_t nBase = pszPoint ? static_cast<size_t>(pszPoint - pszFichier) : std::wcslen(pszFichier);
    const std::wstring_view svBase(pszFichier, nBase);

    const size_t nArobase = svBase.find(L'@');
    const int nPosition = nArobase == std::wstring_view::npos ? -1 : static_cast<int>(nArobase);
    if (pnPosition) *pnPosition = nPosition;

    ESelectImageDPIModeSuffixe eMode = DPI_SUFFIXE_AUCUN;
    int nClasse = -1;
    // A name that starts with "@", such as "@dpi2x.png", has nothing before the suffix: it reports
    // position 0 but no class.
    if (nPosition > 0) {
        const CXYString<wchar_t> sBase(std::wstring(svBase).c_str());
        if ((nClasse = nCherche(sBase, gapszSuffixeFacteur)) >= 0) eMode = DPI_SUFFIXE_FACTEUR;
        else if ((nClasse = nCherche(sBase, gapszSuffixeNombre)) >= 0) eMode = DPI_SUFFIXE_NOMBRE;
    }
    if (peMode) *peMode = eMode;
    return static_cast<EFacteurDPIImage>(nClasse);
}
