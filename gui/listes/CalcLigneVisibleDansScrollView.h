// Which lines of a list are visible for the current visible zone: the
// first one, the last one visible even in part, the last one visible
// whole, and the last one the zone could show counting places past the
// end of the list. Recalculated on scroll, size, content and count
// changes, or only recorded while the display is inactive.
#pragma once
#include <cstdint>

#include "gui/listes/LayoutManagerListe.h"

// Answers the visible zone in layout coordinates.
class IPourCalcLigneVisible {
public:
    virtual STRectD vclGetRectZoneVisible() = 0;

protected:
    ~IPourCalcLigneVisible() = default;
};

// A fixed zone: a point and a size.
class CIPourCalcLigneVisible : public IPourCalcLigneVisible {
public:
    CIPourCalcLigneVisible(const STPointD& pt, const STTailleD& st) : m_stPoint(pt), m_stTaille(st) {}
    STRectD vclGetRectZoneVisible() override { return {m_stPoint.x, m_stPoint.y, m_stTaille.cx, m_stTaille.cy}; }

private:
    STPointD m_stPoint;
    STTailleD m_stTaille;
};

class CCalcLigneVisibleDansScrollView {
public:
    // Makes sure the lines walked backwards over are in memory.
    class ILecteur {
    public:
        virtual void vInitSurPos(int64_t llPosition) = 0;
        virtual bool bVaPrecedent(int64_t llNombre) = 0;

    protected:
        ~ILecteur() = default;
    };

    void Init(CLayoutManager_Base* pclLayout, IPourCalcLigneVisible* piFournisseur);
    void SetNewLayout(CLayoutManager_Base* pclLayout) { m_pclLayout = pclLayout; }
    void SetListeOccurrenceDirect(int64_t llNombre) { m_llNbOccurrence = llNombre; }
    // Keeps the last displayable line.
    void ResetSaufMaxAffichable();

    void onScrollChangePos() { _Evenement(PENDANT_TOUT); }
    void onChangeDansLayout() { _Evenement(PENDANT_TOUT); }
    void onScrollChangeTaille() { _Evenement(PENDANT_SAUF_PREMIER); }
    void onChangeListeOccurrence(int64_t llNombre);
    void _CalculPosition();
    void _CalculPositionSaufPremierVisible();
    void SetAffichageActif(bool bActif);
    bool bAffichageInactif() const { return m_bAffichageInactif != 0; }

    // The lines a zone at a point and of a size would show, with a count.
    void InitPourCalcAtPos(CLayoutManager_Base* pclLayout, const STPointD& pt, const STTailleD& st, int64_t llNombre);

    int64_t nGetPosPremierVisible() const { return m_llPremierVisible; }
    int64_t nGetPosDernierVisibleEntierment() const { return m_llDernierEntier; }
    int64_t nGetPosDernierVisibleMemePartiel() const { return m_llDernierPartiel; }
    int64_t nGetPosDernierAffichable() const { return m_llDernierAffichable; }
    int64_t nGetListeOccurrence() const { return m_llNbOccurrence; }
    bool bDernierVisiblePartiel() const { return m_llDernierPartiel != m_llDernierEntier; }
    bool bAvecLigneVideEntierementAlaFin() const { return m_llDernierAffichable > m_llDernierEntier; }
    int32_t nGetNbVisiblePartiel() const { return static_cast<int32_t>(m_llDernierPartiel - m_llPremierVisible + 1); }
    int64_t nGetNbAffichablePartiel() const { return m_llDernierAffichable - m_llPremierVisible + 1; }

    // The first line that makes llDernier the last line shown, keeping
    // dDecalage pixels free; *pdReste is the part of that first line hidden
    // above the zone, *pllDelta the line step of the last move back.
    int64_t nCalculPositionPourFin(int64_t llDernier, double dDecalage, ILecteur* piLecteur, bool bReculeUn,
                                   double* pdReste, int64_t* pllDelta);

private:
    static constexpr uint32_t PENDANT_TOUT = 0x1;
    static constexpr uint32_t PENDANT_SAUF_PREMIER = 0x2;
    void _Evenement(uint32_t dwPendant);
    int64_t _nCalculPremierVisible();
    int64_t _nCalculDernierVisible(bool bBorne, bool bMemePartiel);

    CLayoutManager_Base* m_pclLayout = nullptr;         // not owned
    IPourCalcLigneVisible* m_piFournisseur = nullptr;  // not owned
    int64_t m_llNbOccurrence = 0;
    int64_t m_llPremierVisible = 0;
    int64_t m_llDernierPartiel = 0;
    int64_t m_llDernierEntier = 0;
    int64_t m_llDernierAffichable = 0;
    int32_t m_bAffichageInactif = 0;
    uint32_t m_dwPendant = 0;
};
