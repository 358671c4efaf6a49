// The drawer of the mixed charts with axes (kinds 1, 2, 5 to 9, 24 and 35):
// every series carries its own kind, and the composite holds one drawer per
// kind present, in the order in which their first series appear, made afresh
// before every drawing. Each operation of IDessinGrapheAvecAxe is answered by
// the reference drawer (axis layout), by the drawer of a given series, by
// every drawer in turn, or by combining all their answers.
//
// Kinds accepted: 1 bars, 2 line, 5 scatter, 6 candlesticks, 7 stock bars,
// 8 min-max bars, 9 stacked bars, 24 area, 32 bubbles, 35 waterfall; the
// series of any other kind are not drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "charts/drawing/DessinGrapheAvecAxe.h"

class CDessinGrapheComposite : public CImplInterfaceAddRefRelease<IDessinGrapheAvecAxe, CAddRefRelease> {
public:
    CDessinGrapheComposite() = default;
    // Releases every drawer.
    ~CDessinGrapheComposite() override;
    CDessinGrapheComposite(const CDessinGrapheComposite&) = delete;
    CDessinGrapheComposite& operator=(const CDessinGrapheComposite&) = delete;

    // True exactly for the ten kinds above.
    static bool s_bTypeValidePourComposite(int eType);

    void vPrepareDessin(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesDouble vstCalculeBornesOptimales(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    STPas vstCalculePas(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesEntier vstCalculeBornesGraduations(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe,
                                               STBornesDouble& stBornes) override;
    double vdGetPositionOptimaleAxe(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    STBornesEntier vstCalculeBornesCategorie(CGraphe2DAvecAxe* pclGraphe) override;
    int veGetPositionnementValeurs(CGraphe2DAvecAxe* pclGraphe) override;
    void vAjusteParams(CGraphe2DAvecAxe* pclGraphe) override;
    double vdGetOffsetGraduationsX(CGraphe2DAvecAxe* pclGraphe) override;
    void vDessine(CGraphe2DAvecAxe* pclGraphe) override;
    void vDessineValeurs(CGraphe2DAvecAxe* pclGraphe) override;
    STBornesDouble vstGetBornesValeurs(const CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) const override;
    void vGetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte, int nIndice, int nNiveau,
                             const CMasqueNumerique* pclMasque, eGRAPHEAXE eAxe) override;
    int veGetTypeCalculPosGraduation(CGraphe2DAvecAxe* pclGraphe, eGRAPHEAXE eAxe) override;
    void vGetInfoXY(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt, int nFiltreSerie,
                    CGrapheInfoXY& clInfo) override;
    bool vbGetPositionPixel(const CGraphe2DAvecAxe* pclGraphe, EProvenanceInfo eProvenance, int nSerie,
                            int nCategorie, CPoint2D& pt, CXError* pclErreur) override;
    int vnGetTailleGraduationDefaut(CGraphe2DAvecAxe* pclGraphe, Graphe::CGrapheMasqueAuto& clMasque) override;
    int vnGetNbItemLegende(const CGraphe2DAvecAxe* pclGraphe) override;
    int vnGetItemLegendeSuivant(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    const wchar_t* vpzGetItemLegende(const CGraphe2DAvecAxe* pclGraphe, int nItem) override;
    bool vbLegendeValeur(CGraphe2DAvecAxe*) override { return false; }
    bool vbDessineAxeSurDonnees(CGraphe2DAvecAxe* pclGraphe) override;
    bool vbAfficheZeroOrdonnees(CGraphe2DAvecAxe* pclGraphe) override;
    double vdOffsetTexteGraduation(CGraphe2DAvecAxe* pclGraphe, double dValeur, eGRAPHEAXE eAxe,
                                   int nNiveau) override;
    bool vbValeursXY(CGraphe2DAvecAxe* pclGraphe) override;
    int vnNbBarres(CGraphe2DAvecAxe* pclGraphe) override;
    bool vbBarresSuperposees() override;
    bool vbUpdateToolTip(CGraphe2DAvecAxe* pclGraphe, CTString* psTexte) override;
    int vnGetCategorieFromScreen(CGraphe2DAvecAxe* pclGraphe, const CPoint2D& pt) override;
    int vnGetPasSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie) const override;
    int veGetTypeGraphique() override { return -1; }
    bool vbTraceCarreLegende(CGraphe2DAvecAxe* pclGraphe, int nItem, const tagRECT* prc) override;
    bool vbCalculeValeurAnim(const CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie,
                             double* pdValeur) const override;
    uint32_t vcrGetCouleurCategorieWaterfall(const CGraphe2DAvecAxe* pclGraphe, int nSerie,
                                             int nCategorie) override;
    double vdGetValeurGlobaleCategorie(CGraphe2DAvecAxe* pclGraphe, int nCategorie) override;
    const wchar_t* vcszGetFormatBulleCategorieDefaut(const CGraphe2DAvecAxe* pclGraphe) const override;
    uint32_t vcrGetCouleurDonneeHeatMap(CGraphe2DAvecAxe* pclGraphe, int nSerie, int nCategorie) override;
    bool vbEstMultiType(const CGraphe2DAvecAxe*) const override { return true; }
    bool vbDonneesAgregees(const CGraphe2DAvecAxe* pclGraphe) const override;

    // ---- Read by the tests ----
    // The number of drawers, drawer i (null past the end: reading never
    // grows the array) and the reference drawer (null when none).
    int nGetNbSousGraphe() const { return static_cast<int>(m_tabSousGraphes.size()); }
    IDessinGrapheAvecAxe* piGetSousGraphe(int64_t i) const;
    IDessinGrapheAvecAxe* __piGetGrapheReference() const { return m_piReference; }

private:
    // A new drawer of the kind (count 1), null for a kind without one.
    static IDessinGrapheAvecAxe* __piCreeSousGraphe(int eType);
    // The first drawer whose kind is eType, or null.
    IDessinGrapheAvecAxe* __pclGetSousGraphe(int eType) const;
    // The drawer of the series' kind, or null.
    IDessinGrapheAvecAxe* __pclGetDessinPourSerie(const CGraphe2DAvecAxe* pclGraphe, int nSerie) const;
    void __VideSousGraphes();
    void __ConstruitSousGraphes(const CGraphe2DAvecAxe* pclGraphe);
    void __ChoisitGrapheReference(CGraphe2DAvecAxe* pclGraphe);

    // The drawers, one reference each. vnGetPasSerie (const) may build them
    // before the first drawing.
    mutable std::vector<IDessinGrapheAvecAxe*> m_tabSousGraphes;
    mutable IDessinGrapheAvecAxe* m_piReference = nullptr;
    // Set while the drawers are being built (the walk asks the series step).
    mutable bool m_bConstruction = false;
};
