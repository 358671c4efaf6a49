// The chart control's style: the image style with five fonts (the texts of
// the chart: title, legend, axis labels...; each font's colour is that
// text's colour), seven element colours and an optional colour palette of
// the chart series, recorded with the style.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/draw/Police.h"
#include "gui/style/StyleFenPrincipale.h"

class CFenCommun;
class CKVBuffer;
class CPaletteDonneCouleur;
class IPaletteDonneCouleur;
struct tagLOGFONTW;

// The chart's texts: the index of their fonts, 0 to 4.
enum eGraphePolice : int {
    GRAPHE_NB_POLICE = 5,
};

// The chart's elements: 0 to 7, element 3 without a colour of its own.
enum eGRAPHECOULEUR : int {
    GRAPHE_NB_ELEMENT = 8,
};

class CStyleChampGraphe : public CStyleChampImage {
public:
    // What the style asks of the chart control it migrates for: its chart
    // type. The controls install it, since this folder cannot see the
    // control's class; without it (or without a control) the type is 0.
    // The caller keeps the record alive.
    struct STCrochetsGraphe {
        int (*pfnTypeGraphe)(CFenCommun*);
    };
    static void s_SetCrochetsGraphe(const STCrochetsGraphe* pst);
    static const STCrochetsGraphe* s_pstGetCrochetsGraphe();

    static constexpr uint32_t nVERSION = 1005;
    // A first word outside these bounds starts a bare image style record.
    static constexpr uint32_t nVERSION_MIN_LU = 1001;
    static constexpr uint32_t nVERSION_MAX_LU = 1099;
    static constexpr int nNB_COULEUR = 7;

    // The fonts on the font context; every element colour unset; no palette.
    explicit CStyleChampGraphe(IContextePolice* piContexte = nullptr);
    CStyleChampGraphe(const CStyleChampGraphe&) = delete;
    CStyleChampGraphe& operator=(const CStyleChampGraphe&) = delete;
    // Releases the palette.
    ~CStyleChampGraphe() override;

    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count, plus this object's size unless bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The five fonts in index order.
    void _vVisitePoliceHorsLibelle(IVisiteurPolice* piVisiteur) override;

    // ---- Fonts and text colours: index 0 to 4; another index has no font
    // (null, colour not set, nothing set, the output left as it is).
    CPolice* pclGetPolice(int nIndice);
    const CPolice* pclGetPoliceConst(int nIndice) const;
    void SetCouleurTexte(int nIndice, CCouleur clCouleur);
    CCouleur clGetCouleurTexte(int nIndice) const;
    void SetPoliceTexte(int nIndice, const tagLOGFONTW& stLogFont);
    void GetPoliceTexte(int nIndice, tagLOGFONTW* pstLogFont) const;

    // ---- Element colours: element 3 and elements above 7 set nothing and
    // read the colour of element 0.
    void SetCouleurElement(int nElement, CCouleur clCouleur);
    CCouleur clGetCouleurElement(int nElement) const;

    // ---- Palette
    // The palette (made when absent) with one more reference.
    IPaletteDonneCouleur* piGetPalette();
    // The palette without a reference; null when absent.
    CPaletteDonneCouleur* pclGetPaletteNoRef() const { return m_pclPalette; }
    uint32_t nGetFlagPalette() const { return m_nFlagPalette; }
    void SetFlagPalette(uint32_t n) { m_nFlagPalette = n; }

    // The version of the last record read (its first word for a bare image
    // style record); 1005 before any.
    int32_t nGetVersionLueGraphe() const { return m_nVersionLueGraphe; }
    // A style read from a record of version 1003 or less: font 4 becomes a
    // copy of font 3, unless the control's chart type is 32 or 37.
    void MigreStyle(CFenCommun* pclChamp);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleChampGraphe&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleChampGraphe&);

    void _LiberePalette();

    CPolice m_tabPolice[GRAPHE_NB_POLICE];
    CCouleur m_tabCouleur[nNB_COULEUR];
    int32_t m_nVersionLueGraphe = static_cast<int32_t>(nVERSION);
    uint32_t m_nFlagPalette = 0;
    CPaletteDonneCouleur* m_pclPalette = nullptr;  // one reference
};

// The record: u32 version 1005, the image style record, u32 font count 5
// and the five fonts, u32 tail size (from itself to the end, patched), the
// seven colour slots, u32 palette flag, the palette with its presence flag.
//
// Reading: a first word outside 1001..1099 is stepped back over and only an
// image style record is read. Otherwise the image style and the font count:
// the first five fonts are kept, the others read and dropped (a count the
// bytes left cannot hold is a cut record). The tail size from 1003, the
// colours from 1002, the palette flag and palette from 1005 (replacing the
// current one); an older record leaves no palette and the flag 0. No version
// is refused; a cut record or an overrun tail raises 10011.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleChampGraphe& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleChampGraphe& clStyle);
