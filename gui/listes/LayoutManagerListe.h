// Layouts that place the lines of a list in its data space (doubles, the
// scroll view's coordinates): CLayoutManager_SimpleVertical stacks the
// lines downward, CLayoutManager_MultiColHorizontal fills columns of equal
// lines from top to bottom and puts the columns side by side (its data
// axis is horizontal: it scrolls by columns). Both ask the list for counts
// and sizes through ILayoutDataProviderListe. Only what the list's visible
// lines, heights and scrolling need is here; the table views bring the rest.
#pragma once
#include <cstdint>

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

struct STPointD {
    double x = 0;
    double y = 0;
};
struct STTailleD {
    double cx = 0;
    double cy = 0;
};
struct STRectD {
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
    bool bVide() const { return cx <= 0 && cy <= 0; }
};

// A change handed by the list to its layout and its scroll view: kind
// (EChangementListe), line, line count, flags and an extra size (kind 11).
struct STModifChamp {
    int32_t eType = 0;
    int64_t llLigne = -1;
    int64_t llNbLigne = 0;
    uint32_t dwFlags = 0;
    double dTailleSupplementaire = 0;
};

// What a layout asks of its list.
class ILayoutDataProviderListe {
public:
    virtual int64_t vllGetNbLigneLayout() = 0;
    virtual int vnGetHauteurLigneLayout(int64_t llLigne) = 0;
    // True when every line has the same size (given).
    virtual bool vbToutLigneMemeTailleLayout(STTailleD* pstTaille) = 0;
    // Lines in one row on the secondary axis (1 in a single column).
    virtual int vnGetNbLigneFixeLayout() = 0;
    // Width of a line of a single-column layout.
    virtual int vnGetLargeurLigneLayout() = 0;

protected:
    ~ILayoutDataProviderListe() = default;
};

// Handed each line of a visited range with its rectangle; false stops.
class IVisiteurPlageLayout {
public:
    virtual bool vbVisite(int64_t llLigne, const STRectD& rc) = 0;

protected:
    ~IVisiteurPlageLayout() = default;
};

class CLayoutManager_Base : public CAddRefRelease {
public:
    explicit CLayoutManager_Base(ILayoutDataProviderListe* piFournisseur) : m_piFournisseur(piFournisseur) {}

    virtual STRectD vclGetRectFromLigne(int64_t llLigne, unsigned nFlags) = 0;
    // -1 the point lies before the rectangle on the data axis (then on the
    // secondary axis), 0 inside, +1 after.
    virtual int vnComparePositionDansRect(const STPointD& pt, const STRectD& rc);
    // Lines from llDebut while below llFin, until the visitor answers false.
    virtual void vVisitePlage(int64_t llDebut, int64_t llFin, IVisiteurPlageLayout& clVisiteur);
    // Size of all the lines (the cache keeps the total height of a column).
    virtual STTailleD vclGetTailleTouteLigne(CCacheHauteurListe* pclCache);
    // The line under a point, -1 when none.
    virtual int64_t vnGetLigneFromPos(const STPointD& pt, unsigned nFlags);
    // 2 (from a line) for kind 4, else 0.
    virtual int veOnUpdateLayout(const STModifChamp& stModif) { return stModif.eType == 4 ? 2 : 0; }
    virtual bool vbAxeDataY() { return true; }
    virtual void vReduitZoneVisible(STRectD*) {}
    // First line of the row holding the line (-1 for a negative line).
    virtual int64_t vnModuloAxeData(int64_t llLigne) { return llLigne < 0 ? -1 : llLigne; }
    virtual int64_t vnGetSuivantAxeData(int64_t llLigne);
    virtual int64_t vnGetPrecedentAxeData(int64_t llLigne);
    // The line at a point's data-axis position (the point centred on the
    // secondary axis); -1 when none.
    virtual int64_t vnGetNumLigneMinAtPosData(const STPointD& pt);
    virtual void veSetAffichageActif(bool) {}

    // Line at a data-axis position (flag 8: the last line past the end, else -1).
    int64_t nGetNumLigneFromPosData(double dPosition, unsigned nFlags);
    double dGetPosFromNumLigne(int64_t llLigne);
    double dGetTailleFromNumLigne(int64_t llLigne);
    // The start of the line at a data-axis position.
    double ForcePosSurDebutLigne(double dPosition);
    ILayoutDataProviderListe* piGetFournisseur() const { return m_piFournisseur; }

protected:
    double _dPos(const STRectD& rc) { return vbAxeDataY() ? rc.y : rc.x; }
    double _dTaille(const STRectD& rc) { return vbAxeDataY() ? rc.cy : rc.cx; }
    ILayoutDataProviderListe* m_piFournisseur;  // not owned
};

class CLayoutManager_SimpleVertical : public CLayoutManager_Base {
public:
    using CLayoutManager_Base::CLayoutManager_Base;
    STRectD vclGetRectFromLigne(int64_t llLigne, unsigned nFlags) override;
    int64_t vnGetLigneFromPos(const STPointD& pt, unsigned nFlags) override;
};

class CLayoutManager_MultiColHorizontal : public CLayoutManager_Base {
public:
    using CLayoutManager_Base::CLayoutManager_Base;
    STRectD vclGetRectFromLigne(int64_t llLigne, unsigned nFlags) override;
    STTailleD vclGetTailleTouteLigne(CCacheHauteurListe* pclCache) override;
    // The line of the column and row under the point.
    int64_t vnGetLigneFromPos(const STPointD& pt, unsigned nFlags) override;
    bool vbAxeDataY() override { return false; }
    int64_t vnModuloAxeData(int64_t llLigne) override;
    int64_t vnGetSuivantAxeData(int64_t llLigne) override;
    int64_t vnGetPrecedentAxeData(int64_t llLigne) override;

private:
    int64_t _nParColonne();
};
