// Row layouts: the objects that place the rows of a list, a table or a
// looper in the control's data space (doubles, the scroll view's
// coordinates) and find the row under a point. The control creates one when
// its layout is (re)built, tells it of every change (veOnUpdateLayout) and
// answers its questions through the small provider faces below.
//
// - CLayoutManager_Base: the interface and its generic walks.
// - CLayoutManager_AvecCache: keeps the whole-element rectangle of each row
//   once computed and forgets the part a change touches; while the display
//   is inactive, changes are merged into one and applied on reactivation.
// - CLayoutManager_SimpleVertical: one row per line, rows stacked downward.
// - CLayoutManager_SimpleHorizontal: one row per line, rows side by side (a
//   table rotated by 90 degrees).
// - CLayoutManager_MultiColHorizontal: a list in several columns of equal
//   rows, filled from top to bottom, the columns side by side.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/gdi/Rectangle2D.h"
#include "base/objects/AddRefRelease.h"

class CCacheHauteurListe;

// Holds one reference on a counted object and drops it when replaced or
// destroyed.
template <typename T>
struct CPtrCompteListe {
    T* p = nullptr;
    CPtrCompteListe() = default;
    CPtrCompteListe(const CPtrCompteListe&) = delete;
    CPtrCompteListe& operator=(const CPtrCompteListe&) = delete;
    ~CPtrCompteListe() { Set(nullptr); }
    // Takes over the reference the caller holds.
    void Set(T* pNouveau) {
        T* pAncien = p;
        p = pNouveau;
        if (pAncien) pAncien->Release();
    }
};

// The list's older names of the geometry values.
using STPointD = CPointF;
using STTailleD = CSizeF;
using STRectD = CRectF;

// Row query flags of vclGetRectFromLigne and vnGetLigneFromPos. Without any
// of the break flags (0x02 to 0x10) a query is about the row alone.
namespace layout_flag {
constexpr unsigned TOUT_INDICE = 0x01;      // any row number, no range check
constexpr unsigned HAUT_RUPTURE = 0x02;     // only the break header above the row
constexpr unsigned BAS_RUPTURE = 0x04;      // only the break footer below the row
constexpr unsigned AVEC_HAUT = 0x08;        // the row with its header, without its footer
constexpr unsigned ELEMENT = 0x10;          // the whole element: header, row and footer
constexpr unsigned SANS_RUPTURE_VIDE = 0x20;  // (layout with breaks) no header nor footer: empty
constexpr unsigned RUPTURES = 0x3E;         // any of 0x02 to 0x20
}  // namespace layout_flag

// Answers of veOnUpdateLayout and veSetAffichageActif: what to redraw.
namespace reorg_layout {
constexpr int RIEN = 0;           // nothing
constexpr int TOUT = 1;           // everything
constexpr int DEPUIS_ELEMENT = 2;  // from the modified element on
constexpr int TOUT_MEME_TAILLE = 3;  // everything, row sizes unchanged
}  // namespace reorg_layout

// A change handed by the control to its layout and its scroll view: kind
// (2 a change at the end of the rows, the element being the last row; 4 a
// change from the element on, flag 0x08 also touching the row before; any
// other kind everything; 11 the content grows past the estimated end by the
// extra size), element, row count after the change, flags and the extra size.
struct STModifChamp {
    int32_t eType = 0;
    int64_t llLigne = -1;
    int64_t llNbLigne = 0;
    uint32_t dwFlags = 0;
    double dTailleSupplementaire = 0;
};

// A range of rows: first and end (excluded).
struct STPlageLayout {
    int64_t llDebut = 0;
    int64_t llFin = 0;
    bool bEstVide() const { return llFin <= llDebut; }
};

// What every layout asks of its control.
class ILayoutDataProvider {
public:
    // The rows the layout covers: option 0 the rows shown, option 1 the rows
    // the positions after the end are counted from.
    virtual STPlageLayout vstGetPlageLayout(int nOption) = 0;
    // The next visible row after a row (flag 16: skipping the rows not
    // shown), -1 when none.
    virtual int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t llLigne, unsigned nFlags) = 0;

protected:
    ~ILayoutDataProvider() = default;
};

// What a caching layout adds.
class ILayoutDataProviderAvecCache : public ILayoutDataProvider {
public:
    // Whether rectangles may be cached now.
    virtual bool vbCacheLayoutValide() = 0;
    // Whether rows have break footers.
    virtual bool vbAvecBasDeRuptureLayout() = 0;

protected:
    ~ILayoutDataProviderAvecCache() = default;
};

// What the row layouts of lists and tables ask. The faces above get the
// answers of a plain list of vllGetNbLigneLayout rows, all shown, without
// breaks; a control replaces what differs.
class ILayoutDataProviderListe : public ILayoutDataProviderAvecCache {
public:
    virtual int64_t vllGetNbLigneLayout() = 0;
    // True when all rows have one size (width, height), given.
    virtual bool vbToutLigneMemeTailleLayout(CSizeF* pstTaille) = 0;
    // Extent of a row along the data axis, breaks included.
    virtual int vnGetHauteurLigneLayout(int64_t llLigne) = 0;
    virtual int vnGetHauteurDefautLigneLayout() { return vnGetHauteurLigneLayout(-1); }
    // Extent of the rows across the data axis.
    virtual int vnGetLargeurLigneLayout() = 0;
    virtual int vnGetNbColonneFixeLayout() { return 1; }
    // Rows in one column of a multi-column list (1 in a single column).
    virtual int vnGetNbLigneFixeLayout() = 0;
    // Heights of the break header and footer shown on a row; false when the
    // row shows no break part.
    virtual bool vbGetTailleRuptureLayout(int64_t, int* pnHaut, int* pnBas) {
        *pnHaut = *pnBas = 0;
        return false;
    }
    // Offset of the rows on the secondary axis (centring).
    virtual int vnGetMargePourCentrageAlign() { return 0; }

    STPlageLayout vstGetPlageLayout(int) override { return {0, vllGetNbLigneLayout()}; }
    int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t llLigne, unsigned) override {
        return llLigne + 1 < vllGetNbLigneLayout() ? llLigne + 1 : -1;
    }
    bool vbCacheLayoutValide() override { return true; }
    bool vbAvecBasDeRuptureLayout() override { return false; }

protected:
    ~ILayoutDataProviderListe() = default;
};

// The layout parameters a looper in several cells per line gives its
// layouts: cells per line, default row height (the default cell width when
// the looper scrolls horizontally) and centring margin.
struct STParamLayoutMCV {
    int64_t llNbCellParLigne = 0;
    int64_t llHauteurDefaut = 0;
    int64_t llMarge = 0;
    bool operator==(const STParamLayoutMCV&) const = default;
};

// A cell's extent along x and along y.
struct STTailleCellLayout {
    int32_t cx = 0;
    int32_t cy = 0;
};

// What the layouts of a looper in several columns ask of the looper, beside
// its list face.
class ILayoutDataProviderZR {
public:
    virtual STParamLayoutMCV vstGetParamLayoutMCV() = 0;
    // For a looper scrolling horizontally: its row height along x and its
    // cell width along y.
    virtual STTailleCellLayout vstGetTailleCellLayout(int64_t llLigne) = 0;

protected:
    ~ILayoutDataProviderZR() = default;
};

// Handed each row of a visited range with its rectangle; false stops.
class IVisiteurPlageLayout {
public:
    virtual bool vbVisite(int64_t llLigne, const CRectF& rc) = 0;

protected:
    ~IVisiteurPlageLayout() = default;
};

class CLayoutManager_Base : public CAddRefRelease {
public:
    explicit CLayoutManager_Base(ILayoutDataProvider* piFournisseur) : m_piDataProvider(piFournisseur) {}

    // The rectangle of a row for the flags; pclPrecedent, when given and not
    // empty, is the rectangle of the previous row, from which the row may be
    // placed. The empty rectangle when the row has none.
    virtual CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) = 0;
    // 0 when the rectangle holds the point; else, comparing lines first on a
    // vertical data axis (y then x), columns first otherwise: -1 before the
    // rectangle on the first axis compared, 1 at or after its end, and the
    // same on the second axis.
    virtual int vnComparePositionDansRect(const CPointF& pt, const CRectF& rc);
    // The visible rows of the range in order with their whole elements,
    // until the visitor answers false.
    virtual void vVisitePlage(const STPlageLayout& stPlage, IVisiteurPlageLayout& clVisiteur);
    // The size of the bounding box of the rows of range 0.
    virtual CSizeF vclGetTailleTouteLigne(CCacheHauteurListe* pclCache);
    // Right and bottom edges of the row's whole element.
    virtual CSizeF vclGetTailleJusquaLigne(int64_t llLigne);
    // The row under a point, -1 when none (see the flags).
    virtual int64_t vnGetLigneFromPos(const CPointF& pt, unsigned nFlags);
    // What the change asks to redraw (reorg_layout): 2 for kind 4, else 0.
    virtual int veOnUpdateLayout(const STModifChamp& stModif) { return stModif.eType == 4 ? 2 : 0; }
    virtual bool vbAxeDataY() { return true; }
    virtual void vReduitZoneVisible(CRectF*) {}
    // First row of the line holding the row (-1 for a negative row).
    virtual int64_t vnModuloAxeData(int64_t llLigne);
    virtual int64_t vnGetSuivantAxeData(int64_t llLigne);
    virtual int64_t vnGetPrecedentAxeData(int64_t llLigne);
    virtual bool vbEstPremierSurAxeSecondaire(int64_t llLigne) { return vnModuloAxeData(llLigne) == llLigne; }
    virtual bool vbEstDernierSurAxeSecondaire(int64_t llLigne) {
        return vnModuloAxeData(llLigne + 1) == llLigne + 1;
    }
    // Moves a point to the start of the secondary axis.
    virtual void vCentrageSurAxeSecondaire(CPointF*) {}
    // The first row at a point's data-axis position.
    virtual int64_t vnGetNumLigneMinAtPosData(const CPointF& pt);
    // Display made active or inactive; the change to apply is copied into
    // pstModif when the answer is not 0.
    virtual int veSetAffichageActif(bool, STModifChamp* = nullptr) { return 0; }

    // The row at a data-axis position (0 on the other axis).
    int64_t nGetNumLigneFromPosData(double dPosition, unsigned nFlags);
    // The row's start on the data axis (with its header).
    double dGetPosFromNumLigne(int64_t llLigne);
    // The whole element's extent on the data axis.
    double dGetTailleFromNumLigne(int64_t llLigne);
    // A data-axis position moved to the start of the row found there,
    // unchanged when none.
    double ForcePosSurDebutLigne(double dPosition);
    // Sets the height on a vertical data axis, else the width.
    void SetLouH(CSizeF& st, double dValeur) { (vbAxeDataY() ? st.cy : st.cx) = dValeur; }

    ILayoutDataProvider* piGetDataProvider() const { return m_piDataProvider; }
    // The list's provider face, null when the layout has another one.
    ILayoutDataProviderListe* piGetFournisseur() const;

protected:
    // Start and extent along the data axis, and the same across it.
    double _dPos(const CRectF& rc) { return vbAxeDataY() ? rc.y : rc.x; }
    double _dTaille(const CRectF& rc) { return vbAxeDataY() ? rc.cy : rc.cx; }
    double _dPos(const CPointF& pt) { return vbAxeDataY() ? pt.y : pt.x; }
    double _dPosSecondaire(const CRectF& rc) { return vbAxeDataY() ? rc.x : rc.y; }
    double _dTailleSecondaire(const CRectF& rc) { return vbAxeDataY() ? rc.cx : rc.cy; }
    double _dPosSecondaire(const CPointF& pt) { return vbAxeDataY() ? pt.x : pt.y; }
    // -1 when a position lies before [start, start + extent), 1 at or after
    // its end, 0 within.
    static int _snCmpIntervalle(double dPos, double dDebut, double dTaille) {
        return dPos < dDebut ? -1 : dPos >= dDebut + dTaille ? 1 : 0;
    }
    // What the grid layouts redraw when their cells change: a new cell
    // height everything, a new width or centring margin everything with
    // the row sizes kept. False (nothing taken) when the rows are no longer
    // all of one size.
    static bool _sbMAJTailleCellule(ILayoutDataProviderListe* pi, int32_t& nLargeur, int32_t& nHauteur,
                                    int& eResultat);
    static void _sMAJMarge(ILayoutDataProviderListe* pi, int& nMarge, int& eResultat);
    ILayoutDataProvider* m_piDataProvider;  // not owned
};

class CLayoutManager_AvecCache : public CLayoutManager_Base {
public:
    explicit CLayoutManager_AvecCache(ILayoutDataProviderAvecCache* piFournisseur)
        : CLayoutManager_Base(piFournisseur), m_piFournisseurCache(piFournisseur) {}

    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
    int veOnUpdateLayout(const STModifChamp& stModif) override;
    int veSetAffichageActif(bool bActif, STModifChamp* pstModif = nullptr) override;

    // The cached whole element of a row, null when none is cached.
    const CRectF* pclGetRectCache(int64_t llLigne) const {
        if (llLigne < 0 || llLigne >= m_tabRect.nGetNbElement()) return nullptr;
        const CRectF* p = m_tabRect.pGetData() + llLigne;
        return p->bEstVide() ? nullptr : p;
    }
    int nGetNbRectCache() const { return m_tabRect.nGetNbElement(); }
    bool bAffichageInactif() const { return m_bAffichageInactif != 0; }

protected:
    virtual CRectF _vclGetRectFromLigneSansCache(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent) = 0;
    virtual bool _vbIndiceOKPourGetRectFromLigne(int64_t llLigne, unsigned nFlags) = 0;
    virtual int _veOnUpdateLayoutSansCache(const STModifChamp& stModif) = 0;
    virtual void _vReduitSelonFlagRupture(int64_t llLigne, unsigned nFlags, CRectF* pclRect) = 0;

    // Forgets the cached rows from a row on (all of them from 0 or below).
    void _CoupeCache(int64_t llLigne);

private:
    // Keeps a row's whole element; false when it is not kept (no room, an
    // empty rectangle or a row number the cache does not hold).
    bool _bStocke(int64_t llLigne, const CRectF& rc);
    CRectF _clElementEnCache(int64_t llLigne, const CRectF* pclPrecedent);
    // The element of the row before llLigne, each row from the end of the
    // cached run to it placed from the one before and kept.
    CRectF _clParcoursDepuisPrefixe(int64_t llLigne, int64_t llDebutPlage);
    // A row of no extent at the end of a row's rectangle.
    CRectF _clSansEtendue(const CRectF& rc);

    CTTableau<CRectF> m_tabRect{256};
    ILayoutDataProviderAvecCache* m_piFournisseurCache;  // not owned
    int32_t m_bAffichageInactif = 0;
    int32_t m_bModifEnAttente = 0;
    STModifChamp m_stModifEnAttente;
    // Rows [m_nDebutPrefixe, m_nPrefixe) are all in the cache, the first
    // being the range start: a row after them is computed from the last of
    // them, each row from the one before.
    int32_t m_nDebutPrefixe = 0;
    int32_t m_nPrefixe = 0;
};

class CLayoutManager_SimpleVertical : public CLayoutManager_AvecCache {
public:
    explicit CLayoutManager_SimpleVertical(ILayoutDataProviderListe* piFournisseur);

    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
    int64_t vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) override;
    CSizeF vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) override;
    int vnComparePositionDansRect(const CPointF& pt, const CRectF& rc) override;
    int64_t vnModuloAxeData(int64_t llLigne) override { return llLigne < 0 ? -1 : llLigne; }
    bool vbEstPremierSurAxeSecondaire(int64_t) override { return true; }
    bool vbEstDernierSurAxeSecondaire(int64_t) override { return true; }

    double dGetHauteurDefaut() const { return m_dHauteurDefaut; }
    int nGetMarge() const { return m_nMarge; }

protected:
    CRectF _vclGetRectFromLigneSansCache(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent) override;
    bool _vbIndiceOKPourGetRectFromLigne(int64_t llLigne, unsigned nFlags) override;
    int _veOnUpdateLayoutSansCache(const STModifChamp& stModif) override;
    void _vReduitSelonFlagRupture(int64_t llLigne, unsigned nFlags, CRectF* pclRect) override;
    // 1 when the row starts after the point on the data axis, 0 when the
    // point lies within it, -1 when the point lies after it.
    virtual int _nCmpElementAvecPos(int64_t llLigne, const CPointF& pt);
    // The same for a row's element already known.
    int _nCmpRectAvecPos(const CRectF& rc, const CPointF& pt) {
        return -_snCmpIntervalle(_dPos(pt), _dPos(rc), _dTaille(rc));
    }

    // Top of a row (mode 1: without looking into the cache).
    double _dGetYHautLigne(int64_t llLigne, const CRectF* pclPrecedent, int nMode);
    // The bisection of rows of various sizes.
    int64_t _nGetLigneFromPosDiverse(const CPointF& pt, unsigned nFlags);
    // Sum of the data-axis extents of the visible rows from the range start
    // up to the row, after min(start, row) default extents.
    double _dSommeJusqua(int64_t llLigne);

    ILayoutDataProviderListe* m_piFournisseurListe;  // not owned
    double m_dHauteurDefaut = 0;
    int32_t m_nMarge = 0;
};

// The hit test, the comparisons and the total size are the vertical
// layout's, written along the data axis.
class CLayoutManager_SimpleHorizontal : public CLayoutManager_SimpleVertical {
public:
    using CLayoutManager_SimpleVertical::CLayoutManager_SimpleVertical;

    bool vbAxeDataY() override { return false; }

protected:
    CRectF _vclGetRectFromLigneSansCache(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent) override;
    double _dGetXGaucheLigne(int64_t llLigne, const CRectF* pclPrecedent);
};

// The cell size, the rows per column and the margin are read at creation
// and at each change when all rows have one size; they stay 0 otherwise.
class CLayoutManager_MultiColHorizontal : public CLayoutManager_Base {
public:
    explicit CLayoutManager_MultiColHorizontal(ILayoutDataProviderListe* piFournisseur);
    CRectF vclGetRectFromLigne(int64_t llLigne, unsigned nFlags, const CRectF* pclPrecedent = nullptr) override;
    CSizeF vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) override;
    // The row of the column and line under the point (flag 0x08: the last
    // row when past the end).
    int64_t vnGetLigneFromPos(const CPointF& pt, unsigned nFlags) override;
    int veOnUpdateLayout(const STModifChamp& stModif) override;
    bool vbAxeDataY() override { return false; }
    int64_t vnModuloAxeData(int64_t llLigne) override;
    int64_t vnGetSuivantAxeData(int64_t llLigne) override;
    int64_t vnGetPrecedentAxeData(int64_t llLigne) override;
    void vCentrageSurAxeSecondaire(CPointF* pt) override { pt->y = 0; }

    int nGetMarge() const { return m_nMarge; }

private:
    int64_t _nParColonne() const { return m_nNbLigne > 0 ? m_nNbLigne : 1; }
    // First row of the column at an x position (flag 0x08: the last column
    // when past the end), -1 when none.
    int64_t _nColonneFromX(double dX, unsigned nFlags);
    ILayoutDataProviderListe* m_piFournisseurListe;  // not owned
    int32_t m_nLargeur = 0;
    int32_t m_nHauteur = 0;
    int32_t m_nNbLigne = 0;
    int32_t m_nMarge = 0;
};
