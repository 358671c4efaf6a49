// What the chart control of the GUI objects module reaches without linking
// against this module: the gate (proxy 42, "GrfGate"), the edit-time chart
// factory (the run-time one, CGRFInterfaceExec, is in
// charts/series/CreeSerie.h beside its series reader), and CGrapheInterface,
// the chart interface over one chart object.
//
// Reference counts change atomically; everything else runs on the caller's
// thread (the GUI thread of the chart control).
#pragma once
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/platform/KVUnknown.h"
#include "base/strings/Tstring.h"
#include "charts/module/DonneesGRF.h"
#include "charts/series/CreeSerie.h"

class CGRF;
class Graphe;

// The gate: no data. Made for each request of proxy 42, freed by Release.
class CGrfGate final : public IGrfGate {
public:
    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 6; }
    void Release() override { delete this; }
    IGrf* piGetGrfLibrary(IKLLibrary* piLibrairie) override;
    IGrf* piGetGrfVM(IVM* piVM, CXError* pclErreur, int nAttache) override;
    IGrf* piGetGrfEdition(ILibShop* piBoutique) override;

private:
    ~CGrfGate() = default;
};

// The edit-time factory: its own module data (edit-time mode, the given
// shop, no module object); its charts are not registered.
class CGRFInterfaceEdition final : public IGrf, public CKVUnknown {
public:
    explicit CGRFInterfaceEdition(ILibShop* piBoutique) { m_clDonnees.SetBoutique(piBoutique); }

    int nGetVersion() override { return 3; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 6; }
    void AddRefGrf() override { AddRef(); }
    uint32_t dwReleaseGrf() override { return dwRelease(); }
    bool bValide() override { return true; }
    IGraphe* piCreeGraphe(const wchar_t* pszNom, int nType) override;
    void LibereGraphe(IGraphe* piGraphe) override;
    IGraphe* piGetGraphe_OBSOLETE(CTString*) override { return nullptr; }
    ISerie* piCreeSerie(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo, IGraphe* piGraphe,
                        uint32_t dwCodePage) override;
    ISerie* piCreeSerie() override { return CGRFInterfaceExec::s_piCreeSerieVide(); }
    ISerie* piCreeSerieEtiquettesCategories(const uint8_t* pbyBloc, uint32_t nLongueur, stSERIESOURCEINFO* pstInfo,
                                            IGraphe* piGraphe, uint32_t dwCodePage) override;
    ISerie* piCreeSerieEtiquettesCategories() override { return CGRFInterfaceExec::s_piCreeSerieEtiquettesVide(); }
    IGraphe* vpiGetGraphe(const wchar_t*) override { return nullptr; }

    CGrfData& clGetDonnees() { return m_clDonnees; }

private:
    ~CGRFInterfaceEdition() override = default;
    CGrfData m_clDonnees;
};

// The chart interface (version 11) over a chart object. The chart may go
// (deleted by its registry, or replaced by an object of another class, to
// which the interface then moves): every operation then answers its value
// for a missing chart. Construction stores the interface in the chart.
class CGrapheInterface final : public IGraphe, public CKVUnknown {
public:
    // The zone number that means "none".
    static constexpr int ZONE_AUCUNE = 6;

    CGrapheInterface(Graphe* pclGraphe, bool bLienFort, bool bModeEdition);

    // The interface object of a chart: its own, or a new one (weak link) for
    // which the chart then holds the reference (Graphe::s_pfnCreeInterface).
    static IGraphe* s_piCreePourGraphe(Graphe* pclGraphe);
    // The chart module's interface behind an IGraphe, or null for any other
    // object.
    static CGrapheInterface* s_pclDe(IGraphe* piGraphe);
    Graphe* pclGetGraphe() const { return m_pclGraphe; }
    void SetGraphe(Graphe* pclGraphe) { m_pclGraphe = pclGraphe; }
    // The edit-time factory whose module data the chart points at: the
    // interface holds a reference on it while it lives.
    void SetFabriqueEdition(CGRFInterfaceEdition* pclFabrique);
    bool bModeEdition() const { return m_bModeEdition; }
    // Makes the chart datum of a path (set by the language type's area).
    static void* (*s_pfnDonneePourChemin)(IGraphe* piGraphe, const wchar_t* pszChemin);
    // The language properties of such a datum (315 Valeur, 316 Couleur) and
    // the release of the reference it came with (set by the same area).
    static bool (*s_pfnGetProprieteDonnee)(void* pDonnee, int nPropriete, CAny* pclValeur, CXError* pclErreur);
    static bool (*s_pfnSetProprieteDonnee)(void* pDonnee, int nPropriete, const CAny& clValeur, CXError* pclErreur);
    static void (*s_pfnLibereDonnee)(void* pDonnee);

    // ---- Version and counting ----
    int nGetVersion() override { return kvgraphe::VERSION_GRAPHE; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 6; }
    void AddRefGrf() override { AddRef(); }
    uint32_t dwReleaseGrf() override { return dwRelease(); }
    uint32_t dwGetRefGrf() override { return dwGetRefCount(); }
    bool bValide() override { return m_pclGraphe != nullptr; }
    // The dynamic-object counting: the same count.
    int vAddRef() override;
    int vRelease() override;
    bool bLienFort() override { return m_bLienFort; }
    void LibereLien() override;

    // ---- Identity, destination, drawing ----
    const wchar_t* pcszGetNomKL() override;
    void SetNomKL(const wchar_t* pszNom) override;
    void SetDestinationNULL(bool bEfface) override;
    void Dessine(IVM* piVM, INQContext* piNQ) override;
    void SetVMetNQ(IVM* piVM, INQContext* piNQ) override;
    bool bGetModifieUser() override;
    void SetModifieUser(bool b) override;
    int eGetZone(const tagPOINT& pt, tagRECT* prc, int eZone) override;

    // ---- Texts and parameter blocks ----
    const wchar_t* pcszGetTexte(int eTexte) override;
    bool bSetTexte(int eTexte, const wchar_t* pszTexte) override;
    bool bGetPolice(int ePolice, void** ppBloc) override;
    bool bSetPolice(int ePolice, const void* pBloc) override;
    bool bGetAxes(void** ppBloc) override;
    bool bSetAxes(const void* pBloc) override;
    bool bGetDivers(void** ppBloc) override;
    bool bSetDivers(const void* pBloc) override;
    bool bGet3D(void** ppBloc) override;
    bool bSet3D(const void* pBloc) override;
    bool bGetEtatComplements(int32_t* pnEtats, int eComplement) override;
    bool bSetEtatComplements(const int32_t* pnEtats, int eComplement) override;
    bool bGetAxeSecondaire(void** ppBloc) override;

    // ---- Series ----
    ISerie* piGetSerie(int i) override;
    int nGetNumSeries() override;
    ISerie* piCreeSerie(int i, const void* pInfo) override;
    bool bAjouteSerie(int i, ISerie* piSerie) override;
    bool bSupprimeSerie(int i) override;
    bool bSupprimeSerie(ISerie* piSerie) override;
    bool bSupprimeToutesSeries() override;
    ISerie* piGetSerieEtiquettesCategories() override;
    void SetSerieEtiquettesCategories(ISerie* piSerie) override;
    bool bDonneesModifiees() override;
    int MAJValeurs() override;
    void vMAJValeurs() override { MAJValeurs(); }

    void AttacheSansDessin(IVM* piVM, INQContext* piNQ) override;
    int eGetMode2DFrom3DS(int eType) override;
    void OnDestroy() override;

    // ---- Values, axes and coordinates ----
    int nGetMinCategorie() override;
    int nGetMaxCategorie() override;
    double dGetMinValeur() override;
    double dGetMaxvaleur() override;
    void SetOrigine(double dMin, double dMax, int eAxe) override;
    void ResetOrigine(int eAxe) override;
    bool bValeursXY() override;
    double dGetMinValeurX() override;
    double dGetMaxValeurX() override;
    double dGetMinValeurY() override;
    double dGetMaxValeurY() override;
    double dScreenToX(int n) override;
    double dScreenToY(int n) override;
    int nXToScreen(double d) override;
    int nYToScreen(double d) override;
    void GetRectTitre(tagRECT* prc) override;
    void GetRectLegende(tagRECT* prc) override;
    void GetRectGraphe(tagRECT* prc) override;
    void GetOrigineX(double* pdMin, double* pdMax) override;
    void GetOrigineY(double* pdMin, double* pdMax) override;
    void GetOrigineZ(double* pdMin, double* pdMax) override;
    bool bTypeZoomable(int eType) override;
    void GetBorneZoomX(double* pdMin, double* pdMax) override;
    void GetBorneZoomY(double* pdMin, double* pdMax) override;
    void SauveBornesZoom() override;
    void ResetBornesZoom() override;
    int vnGetExcentrage(int nSecteur) override;
    bool vbIsTracking() override;
    // ---- The chart's down-sampler and the chart as its source (null without chart) ----
    IEchantilloneurGraphe* vpiGetEchantilloneur() override;
    ISourceEchantillon* vpiAsSourceEchantillon() override;

    // ---- Links ----
    void SetListener(IGrapheListener* piListener) override;
    void SetDroiteAGauche(int b) override;
    int bDroiteAGauche() override;
    Graphe* pclCastToGrapheImpl() override { return m_pclGraphe; }
    IGraphe* pclClone() override;
    IGraphe* piGetFils() override;
    bool vbPossedeFils() override;
    void SetSupportDessin(ISupportDessinGraphe* piSupport) override;
    ISupportDessinGraphe* piGetSupportDessin() override;
    void SetNbEtapesAnim(int n) override;
    void SetEtapeAnim(int n) override;
    void DessineClone() override;
    bool bGetInfoTooltip(int x, int y, STInfoBulleGraphe& st) override;
    bool bGetInfoTooltipEx(int x, int y, STInfoBulleGraphe& st, int nSerie) override;
    bool bGetInfoPointSerie(int eInfo, int nSerie, int nCategorie, CAny* pclSortie, CXError* pclErreur) override;
    void* vpiDonneeGraphePourChemin(const wchar_t* pszChemin) override;
    CLibelleGraduation* piGetLibelleGraduation() override;
    CCouleurAltitude* piGetCouleurAltitude() override;
    void vSetPaletteCouleur(const void* pPalette) override;
    int vnGetNiveauMaxSunburst() override;
    bool vbEstSunburstInteractif() override;
    const wchar_t* vpcsGetRacineSunburst() override;
    // A series' language property (305 to 313) through the series' own
    // answers; a datum's through the language type's area.
    bool bGetProprieteSerie(int nSerie, int nPropriete, CAny* pclValeur, CXError* pclErreur) override;
    bool bSetProprieteSerie(int nSerie, int nPropriete, const CAny& clValeur, CXError* pclErreur) override;
    bool bGetProprieteDonnee(void* pDonnee, int nPropriete, CAny* pclValeur, CXError* pclErreur) override;
    bool bSetProprieteDonnee(void* pDonnee, int nPropriete, const CAny& clValeur, CXError* pclErreur) override;
    void LibereDonnee(void* pDonnee) override;
    // The number a series answers to (CSerie::bGetPropriete) for a language
    // property of a series, -1 for any other number.
    static int s_nIndexProprieteSerie(int nPropriete);

private:
    // Cuts the chart's pointer back when the interface goes first.
    ~CGrapheInterface() override;
    // Marks the requested parameters changed.
    void _Modifie();

    Graphe* m_pclGraphe;
    CGRFInterfaceEdition* m_pclFabriqueEdition = nullptr;
    bool m_bLienFort;
    bool m_bModeEdition;
    CTString m_sRacineSunburst;  // the text vpcsGetRacineSunburst hands out
};
