#include "gui/draw/PaletteDonneCouleur.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/ConversionHLS.h"
#include "base/serial/KVBuffer.h"
#include "gui/valeurs/ValeursOBJ.h"

const unsigned int TabCouleurSympa[NB_COULEUR_PALETTE] = {
    0x0069BFFF, 0x00C79DFF, 0x00F89DD7, 0x00FFA3B2, 0x00E8AF67, 0x00E6C365,
    0x00CBD75E, 0x0071E388, 0x0033E4B0, 0x002BEBD8, 0x0040D4FF,
};

const unsigned int TabCouleurSympa_TMap[NB_COULEUR_PALETTE] = {
    0x002DBF8E, 0x00E3BC6A, 0x00CC8433, 0x008F8F8F, 0x00FB5DAB, 0x00F0298D,
    0x0066B3FF, 0x002F90D6, 0x0040D4FF, 0x00B164D7, 0x00AD33CC,
};

namespace {

// The lightness steps of the cycles, in percent.
constexpr double kPasLuminosite = 4.5;
// The number of cycles before the series repeats.
constexpr long kNbCycle = 11;

// The palette record's block size (from its own word to the end) and the
// colour count it announces.
constexpr uint32_t kTailleBlocPalette = 4 + 4 + 4 * NB_COULEUR_PALETTE;

bool bIndiceValide(long n) { return n >= 0 && n < NB_COULEUR_PALETTE; }

// A record cut short, as every description reader of the module reports it.
constexpr unsigned kERREUR_TAILLE_BLOC = 10011;

// Fewer than nBesoin bytes left: the reader goes to the buffer's end and
// 10011 gives the bytes of the record read (from nDebut) and those needed.
// A packed buffer that does not unpack is left to the reads' own error.
void xVerifieReste(CKVBuffer& clBuffer, size_t nDebut, size_t nBesoin) {
    if (clBuffer.bEstCode() && !clBuffer.__UncodeBuffer()) return;
    const size_t nReste = clBuffer.nGetRemaining();
    if (nReste >= nBesoin) return;
    const size_t nLu = clBuffer.nGetSize() > nDebut ? clBuffer.nGetSize() - nDebut : 0;
    clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
    throw CXErrorModule(kERREUR_TAILLE_BLOC, static_cast<int>(nLu), static_cast<unsigned>(nLu + nBesoin - nReste));
}

}  // namespace

// ---------------------------------------------------------------------------
// Colour series

unsigned int nGetCouleurModuloDansPalette(long nIndice, ESerieCouleur eSerie, ITTableau<unsigned int>& tabCouleurs) {
    if (nIndice < 0) return 0;
    const long n = tabCouleurs.vnGetNbElement();
    // No colour to cycle through (a series over no palette).
    if (n <= 0) return 0;
    const bool bPale = eSerie == SERIE_COULEUR_TMAP_PALE;
    if (!bPale && nIndice < n) return tabCouleurs.vGetElement(static_cast<int>(nIndice));
    const unsigned int nBase = tabCouleurs.vGetElement(static_cast<int>(nIndice % n));
    const long k = (nIndice / n) % kNbCycle;
    if (!bPale && k == 0) return nBase;

    stHLSCOLOR_DOUBLE stHLS;
    RGBToHLS_DOUBLE(&stHLS, stRGBFromCouleur(nBase));
    double l = stHLS.dLuminosite;
    l = k <= 2 ? l + kPasLuminosite * static_cast<double>(k) : l - kPasLuminosite * static_cast<double>(k - 2);
    if (bPale) l = std::clamp(l * 1.5, 80.0, 99.0);
    else l = std::clamp(l, 10.0, 92.0);
    stRGBCOLOR stRGB;
    HLSToRGB_DOUBLE(&stRGB, stHLS.dTeinte, l, stHLS.dSaturation);
    return nCouleurFromRGB(stRGB);
}

unsigned int nGetCouleurSympa(long nIndice, ESerieCouleur eSerie, IPaletteDonneCouleur* piPalette) {
    if (eSerie == SERIE_COULEUR_TMAP || eSerie == SERIE_COULEUR_TMAP_PALE) {
        CITTableauC_SansCopie<unsigned int> tab(TabCouleurSympa_TMap, NB_COULEUR_PALETTE);
        return nGetCouleurModuloDansPalette(nIndice, eSerie, tab);
    }
    if (eSerie == SERIE_COULEUR_PALETTE && piPalette) {
        // Held for the call: the series reads the palette through its face.
        piPalette->AddRef();
        CITTableauPaletteDonneCouleur tab(piPalette);
        const unsigned int nCouleur = nGetCouleurModuloDansPalette(nIndice, SERIE_COULEUR_PALETTE, tab);
        piPalette->Release();
        return nCouleur;
    }
    CITTableauC_SansCopie<unsigned int> tab(TabCouleurSympa, NB_COULEUR_PALETTE);
    return nGetCouleurModuloDansPalette(nIndice, eSerie, tab);
}

long nGetIndiceCouleurFromStr(const wchar_t* pszTexte, ESerieCouleur eSerie) {
    if (!pszTexte || !*pszTexte) return 0;
    // The leading integer, held to the 32-bit range the index has.
    long n = std::wcstol(pszTexte, nullptr, 10);
    if (n > INT_MAX) n = INT_MAX;
    if (n > 0) return n - 1;
    const uint32_t h = dwHashValTi(pszTexte);
    if (eSerie == SERIE_COULEUR_PALETTE) return static_cast<long>(h % 11u);
    return static_cast<long>((h * 743u + 89u) % 33u);
}

unsigned int nGetCouleurSympaFromStr(const wchar_t* pszTexte, ESerieCouleur eSerie,
                                     IPaletteDonneCouleur* piPalette) {
    return nGetCouleurSympa(nGetIndiceCouleurFromStr(pszTexte, eSerie), eSerie, piPalette);
}

// ---------------------------------------------------------------------------
// The palette

CPaletteDonneCouleur::~CPaletteDonneCouleur() = default;

unsigned int CPaletteDonneCouleur::vnGetCouleur(long nIndice) {
    // Other modules reach the palette by index through its face: an index
    // outside the eleven colours is answered as a colour that is not set.
    return bIndiceValide(nIndice) ? m_tabCouleur[nIndice] : COULEUR_INDEFINIE;
}

void CPaletteDonneCouleur::SetCouleur(long nIndice, unsigned int nCouleur) {
    if (bIndiceValide(nIndice)) m_tabCouleur[nIndice] = nCouleur;
}

unsigned int CPaletteDonneCouleur::nGetCouleurSympa(long nIndice) {
    CITTableauPaletteDonneCouleur tab(this);
    return nGetCouleurModuloDansPalette(nIndice, SERIE_COULEUR_PALETTE, tab);
}

unsigned int CPaletteDonneCouleur::nGetCouleurFinaleFromSt(const wchar_t* pszTexte) {
    return nGetCouleurSympa(nGetIndiceCouleurFromStr(pszTexte, SERIE_COULEUR_DEFAUT));
}

CPaletteDonneCouleur* CPaletteDonneCouleur::xpclGetCopie() const {
    CPaletteDonneCouleur* p = new CPaletteDonneCouleur();
    std::copy(std::begin(m_tabCouleur), std::end(m_tabCouleur), p->m_tabCouleur);
    return p;
}

void CPaletteDonneCouleur::sSerialise(CKVBuffer& clBuffer, CPaletteDonneCouleur* pclPalette) {
    clBuffer << static_cast<int32_t>(pclPalette ? 1 : 0);
    if (pclPalette) clBuffer << *pclPalette;
}

CPaletteDonneCouleur* CPaletteDonneCouleur::sxclDerialise(CKVBuffer& clBuffer) {
    xVerifieReste(clBuffer, clBuffer.nGetOffset(), 4);
    int32_t nPresente = 0;
    clBuffer >> nPresente;
    if (nPresente == 0) return nullptr;
    CPaletteDonneCouleur* p = new CPaletteDonneCouleur();
    try {
        clBuffer >> *p;
    } catch (...) {
        p->Release();
        throw;
    }
    return p;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CPaletteDonneCouleur& clPalette) {
    clBuffer << static_cast<int32_t>(0);
    clBuffer << kTailleBlocPalette;
    clBuffer << static_cast<int32_t>(NB_COULEUR_PALETTE);
    for (unsigned int n : clPalette.m_tabCouleur) clBuffer << static_cast<uint32_t>(n);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CPaletteDonneCouleur& clPalette) {
    // The reserved word and the block, whatever size the block announces.
    xVerifieReste(clBuffer, clBuffer.nGetOffset(), 4 + kTailleBlocPalette);
    int32_t nReserve = 0;
    clBuffer >> nReserve;
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t nTaille = 0;
    clBuffer >> nTaille;
    int32_t nNbCouleur = 0;
    clBuffer >> nNbCouleur;
    for (unsigned int& n : clPalette.m_tabCouleur) {
        uint32_t v = 0;
        clBuffer >> v;
        n = v;
    }
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, static_cast<unsigned>(nDebut), nTaille);
    return clBuffer;
}
