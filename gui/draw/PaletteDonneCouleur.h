// Colour series and the colour palette. Controls and language functions that
// need the n-th colour of a harmonious series (chart series, the module's
// colour function) take it from a short table of base colours cycled with
// growing, then shrinking lightness, so that any index gives a colour and
// neighbouring indexes stay distinct. A series comes from a built-in table
// or from a palette of eleven colours (CPaletteDonneCouleur), which a chart
// style holds and records; the chart module sees the palette through
// IPaletteCouleurGraphe.
//
// Colours are 32-bit values 0x00BBGGRR.
#pragma once
#include "base/abi/IPaletteCouleurGraphe.h"
#include <cstdint>

#include "base/abi/ITTableau.h"
#include "base/objects/AddRefRelease.h"

class CKVBuffer;

// The series of colours. Any value below 1 or above 3 is the default series.
enum ESerieCouleur : int {
    SERIE_COULEUR_DEFAUT = 0,     // TabCouleurSympa
    SERIE_COULEUR_TMAP = 1,       // TabCouleurSympa_TMap
    SERIE_COULEUR_TMAP_PALE = 2,  // the same table, every colour lightened (80 to 99 percent)
    SERIE_COULEUR_PALETTE = 3,    // the colours of a palette; without one, the default series
};

// The number of colours of the built-in tables and of a palette.
constexpr int NB_COULEUR_PALETTE = 11;

extern const unsigned int TabCouleurSympa[NB_COULEUR_PALETTE];
extern const unsigned int TabCouleurSympa_TMap[NB_COULEUR_PALETTE];

// The palette's face for the controls and the language; the slot order is a
// calling contract.
class IPaletteDonneCouleur {
public:
    virtual int AddRef() = 0;
    // Deletes the palette when the count reaches 0.
    virtual int Release() = 0;
    // 11.
    virtual int vnGetNbCouleur() = 0;
    // The colour of index 0 to 10; 0xFBADC0DE (not set) for another index.
    virtual unsigned int vnGetCouleur(long nIndice) = 0;
    // Stores the colour of index 0 to 10; another index is ignored.
    virtual void SetCouleur(long nIndice, unsigned int nCouleur) = 0;

protected:
    ~IPaletteDonneCouleur() = default;
};

// A series read as a small array, without copying.
template <typename T>
class CITTableauC_SansCopie final : public ITTableau<T> {
public:
    CITTableauC_SansCopie(const T* pElements, int nNbElement) : m_pElements(pElements), m_nNbElement(nNbElement) {}
    int vnGetVersionITTableau() override { return 1; }
    // The array is not held: nothing to give back.
    void vRelease() override {}
    int vnGetNbElement() override { return m_nNbElement; }
    T vGetElement(int nIndice) override { return m_pElements[nIndice]; }

private:
    const T* m_pElements;
    int m_nNbElement;
};

// A palette's colours read as a series (none without a palette). The caller
// holds the palette's reference.
class CITTableauPaletteDonneCouleur final : public ITTableau<unsigned int> {
public:
    explicit CITTableauPaletteDonneCouleur(IPaletteDonneCouleur* piPalette) : m_piPalette(piPalette) {}
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return m_piPalette ? m_piPalette->vnGetNbCouleur() : 0; }
    unsigned int vGetElement(int nIndice) override { return m_piPalette ? m_piPalette->vnGetCouleur(nIndice) : 0; }

private:
    IPaletteDonneCouleur* m_piPalette;
};

// The colour of an index in a series of colours: a negative index gives 0;
// the first colours as they are, then the same colours lighter and darker by
// cycle (see the .cpp); series 2 is pale from index 0 on. An empty series
// gives 0.
unsigned int nGetCouleurModuloDansPalette(long nIndice, ESerieCouleur eSerie, ITTableau<unsigned int>& tabCouleurs);
// The colour of an index in a series: TabCouleurSympa_TMap for series 1 and
// 2, the palette's colours for series 3 with a palette, else TabCouleurSympa.
unsigned int nGetCouleurSympa(long nIndice, ESerieCouleur eSerie, IPaletteDonneCouleur* piPalette = nullptr);
// An index from a text: 0 for a null or empty text; n - 1 when the text
// starts with a positive decimal integer n; else from the sum of its
// upper-cased characters h: h modulo 11 for series 3, else (h * 743 + 89)
// modulo 33 in 32-bit arithmetic.
long nGetIndiceCouleurFromStr(const wchar_t* pszTexte, ESerieCouleur eSerie);
unsigned int nGetCouleurSympaFromStr(const wchar_t* pszTexte, ESerieCouleur eSerie,
                                     IPaletteDonneCouleur* piPalette = nullptr);

// A palette of eleven colours (all 0 when made), reference counted from 1.
class CPaletteDonneCouleur final : public CAddRefRelease, public IPaletteDonneCouleur, public IPaletteCouleurGraphe {
public:
    CPaletteDonneCouleur() = default;
    ~CPaletteDonneCouleur() override;

    // ---- IPaletteDonneCouleur ----
    int AddRef() override { return CAddRefRelease::AddRef(); }
    int Release() override { return CAddRefRelease::Release(); }
    int vnGetNbCouleur() override { return NB_COULEUR_PALETTE; }
    unsigned int vnGetCouleur(long nIndice) override;
    void SetCouleur(long nIndice, unsigned int nCouleur) override;
    // ---- IPaletteCouleurGraphe ----
    int vAddRef() override { return CAddRefRelease::AddRef(); }
    int vRelease() override { return CAddRefRelease::Release(); }
    unsigned int vcrGetCouleur(long nIndice) override { return nGetCouleurSympa(nIndice); }

    // The colour of an index in the palette's series (series 3).
    unsigned int nGetCouleurSympa(long nIndice);
    // The colour of a text's index, the index taken with the default
    // series' rule.
    unsigned int nGetCouleurFinaleFromSt(const wchar_t* pszTexte);

    // A new palette (count 1) with the same colours.
    CPaletteDonneCouleur* xpclGetCopie() const;

    // A 32-bit presence flag (1 when there is a palette), then its record.
    static void sSerialise(CKVBuffer& clBuffer, CPaletteDonneCouleur* pclPalette);
    // Reads the flag: null for 0, else a new palette (count 1, the caller's)
    // read from its record. A record that does not read throws, nothing
    // kept.
    static CPaletteDonneCouleur* sxclDerialise(CKVBuffer& clBuffer);

    friend CKVBuffer& operator<<(CKVBuffer& clBuffer, const CPaletteDonneCouleur& clPalette);
    friend CKVBuffer& operator>>(CKVBuffer& clBuffer, CPaletteDonneCouleur& clPalette);

private:
    unsigned int m_tabCouleur[NB_COULEUR_PALETTE] = {};
};

// The palette record, 32-bit words: reserved (0, ignored on reading), block
// size (52: from the start of this word to the end of the record), colour
// count (11, ignored on reading), the eleven colours. A non-zero block size
// is checked after the colours: a longer block is skipped to its end, a
// shorter one throws module error 10011. A record (or a presence flag) cut
// short throws 10011 too, the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CPaletteDonneCouleur& clPalette);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CPaletteDonneCouleur& clPalette);
