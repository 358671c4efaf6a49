// The chart control (control type 33): the chart model of
// CChampGrapheBaseCommun (its blocks, texts and series, the chart module's
// gate) in a window: its type, controller and view, the hooks the model
// asks of the window, the chart's listener and drawing support, mouse zoom
// and range sliders, the crosshair, fonts and colours from the chart style,
// its language properties and sub-objects, and its record
// (ChampGrapheEnregistrement.cpp, after the image control's part).
#pragma once

#include <cstdint>

#include "base/gdi/Couleur.h"
#include "gui/controles/ChampGrapheBaseCommun.h"

class CStyleChampGraphe;

class CChampGraphe : public CChampGrapheBaseCommun,
                     // Listener and drawing support of the chart.
                     public IGrapheListener,
                     public ISupportDessinGraphe
{
public:
    uint32_t dwGetId() override { return 33; }
    int nGetIDObjet() override { return 33; }
    CChampGraphe* vpclCastToChampGraphe() override { return this; }
    CControleurBase* vpclCreateControleur(int nType) override;

    // ---- Chart record ----
    static constexpr uint32_t VERSION_GRAPHE_ECRITE = 1025;
    static constexpr uint32_t VERSION_GRAPHE_MIN = 1001;
    static constexpr uint32_t VERSION_GRAPHE_MAX = 1099;

    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChampImage::_vDeserialize;
    using CChampImage::_vSerialize;
    // The chart record that follows the image control's part.
    void SerialiseGraphe(CKVBuffer& clBuffer);
    // Reads it whole before applying anything: a record that fails leaves
    // the control as it was.
    void xDeserialiseGraphe(CKVBuffer& clBuffer);

    bool bGetAnimation() const { return m_bAnimation != 0; }
    bool bGetAvecMire() const { return m_bAvecMire != 0; }
    bool bGetAvecMireMultiple() const { return m_bAvecMireMultiple != 0; }
    int32_t nGetValeurEnregistree() const { return m_nValeurEnregistree; }

    // The database context a chart drawn in the control reads: its window's.
    static INQContextExtended* s_piContexteFenetre(CChampImage* pclChamp);

    // The interface aggregate (CIChampGraphe.cpp).
    void CreateAgregat() override;
    // The three flags as the aggregate writes them: stored, nothing redrawn.
    void SetAnimation(bool b) { m_bAnimation = b ? 1 : 0; }
    void SetAvecMire(bool b) { m_bAvecMire = b ? 1 : 0; }
    void SetAvecMireMultiple(bool b) { m_bAvecMireMultiple = b ? 1 : 0; }

protected:
    // Edit mode is the window's (no window counts as edit mode).
    bool _vbModeEdition() override { return bModeEdition(); }
    IVM* _vpiGetVM() override { return piGetVM(); }
    // The database context of the control's window.
    INQContext* _vpclGetNQContext() override;
    void _vOnModifRangeSlider_ForceDessin() override;
    // Old windows are never migrated to the new look in this system.
    bool _vbEnModeMigreVersNouveau() override { return false; }
    ILibShop* _vpiGetILibShop() override;
    // Fonts: the chart's own blocks are pulled (the control then points at
    // them) and the control's pushed.
    bool _vbSynchroPolice(int i, int nSens, bool bStyle) override;
    // Style colours and palette (ChampGraphe.cpp).
    void _vSynchroStyleCouleursVersGraphe() override;
    void _vRechargeStyleSynchroDivers() override;
    void _vSynchroPaletteVersGraphe() override;

public:
    // Construction turns click handling on.
    CChampGraphe();
    // The bound chart forgets the control (listener and drawing support)
    // before the model releases it.
    ~CChampGraphe() override;
    // The factory's creation of a type-33 control: a new control with one
    // reference, answered through its initialisation (0x80004005 when it
    // fails, else 0).
    static int32_t hResCreateInstance(void** ppObjet);
    int hResCreateStyle() override;
    CStyleChampGraphe* pclGetStyleGraphe() const;
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;

    // Window life.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    void InitApresPCodeInit() override;
    void onModifStyle() override;
    void xStyleFromBuffer(CSimpleBuffer* pclEntree) override;
    // The image control's attach; another chart replaces the bound one (told
    // to draw nowhere and handed back to the factory); none clears it.
    void AttacheGraphe(IGraphe* piGraphe) override;
    void SetPosition(int nX, int nY) override;
    void Redessine();
    void SetForceDessin(int b);
    void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) override;
    void Invalidate(const tagRECT* pRect, unsigned nFlags) override;
    void SetName(const wchar_t* psz) override;
    CVueBase* vpclCreateVue(int nType) override;
    bool bDoubleBuffer() override;
    bool bOuvertureMenuContextuel(int nX, int nY, int nCause) override;
    CMenu* vpclGetMenuContextuel() override { return nullptr; }
    void DesactiveMenuFAA() {}
    void ExecutePCodeZoom() {}
    bool bTracking() const { return false; }
    using CChampImage::vpiGetInterfaceGenerique;
    void* vpiGetInterfaceGenerique(int n);
    IGraphe* _vpiGetGrapheChampGraphe() override { return m_pclGraphe; }

    // Hooks that do nothing here.
    virtual void AjusteStyle() {}
    void vOnChangeVoletActif(int) override {}
    void vOnChangeSuperChampParentVisible() override {}
    void vOnFenetreVisible() override {}
    void Redraw(CInfoDessin&, int, int) override {}
    void vCopiePropNonSerialApresClonage(CChamp*) override {}
    bool vbBulleAvanceesGraphe() override { return false; }
    bool vbIgnoreSouris() override { return false; }
    bool vbWantCtrlMouseWheeld() override { return true; }
    bool vbSupporteRangeSliders() override { return false; }  //

    // The view's cached picture of the chart is out of date. The chart view
    // serves it; without a view nothing is cached and nothing is done.
    virtual void vInvalideCacheGraphe();  // defined with the view

    // Crosshair.
    uint32_t clGetCouleurMire();
    int nGetEpaisseurMire() const { return m_nEpaisseurMire; }
    int nGetOpaciteMire() const { return m_nOpaciteMire; }
    int nGetDureeAnim() const { return m_nDureeAnim; }
    bool bGetDessinSurcouche() const { return m_bDessinSurcouche != 0; }
    // Options of the drawing support: option 0 is the crosshair.
    bool vbIgnoreCategorieDansBulle() override { return bMireMultiple(); }
    virtual bool vbOptionDispo(int nOption);
    bool vbOptionActive(int nOption) override;
    void vActiveOption(int nOption, bool b) override;

    // Drawing support of the chart: the image control's conversion factors.
    // The control owns the chart and outlives it: the support's counting
    // does not touch the control's references.
    bool vbGetFacteurConversion(int nContexte, double* pdX, double* pdY) override {
        return CChampImage::vbGetFacteurConversion(nContexte, pdX, pdY);
    }
    void AddRefSupport() override {}
    uint32_t dwReleaseSupport() override { return 1; }
    // The painter the chart draws into: the view's chart cache (none
    // without view); the chart gives it back through vLiberePeintreGraphe.
    IPeintre* vpiGetPeintreGraphe() override;
    void vLiberePeintreGraphe(IPeintre* pi) override;
    // The image control's answers for the rest of the support.
    void vInvalidate() override { CChampImage::vInvalidate(1); }
    bool vbGetTailleDessin(tagSIZE* pst) override { return CChampImage::vbGetTailleDessin(pst); }
    void vEffaceDessin() override { vInvalideCacheGraphe(); CChampImage::vEffaceDessin(); }
    void vNotifieModif(const tagRECT* prc, int bInvalide) override { CChampImage::vNotifieModif(prc, bInvalide != 0); }
    double vdFacteurPolice(const tagLOGFONTW*) override { return CChampImage::vdFacteurPolice(); }
    int veGetTypeFacteurConversion() override { return CChampImage::veGetTypeFacteurConversion(); }

    // ---- Zoom (ChampGrapheZoom.cpp) ----
    void vActiveZoomHorizontal(bool b) override;
    void vActiveZoomVertical(bool b) override;
    void vUpdateZoomHorizontal(double dMin, double dMax) override;
    void vUpdateZoomVertical(double dMin, double dMax) override;
    void vRestaureZoomInitial() override;
    void RestaureZoomInitial() { vRestaureZoomInitial(); }
    void RetireEspaceRangeSliders(tagRECT* pr);
    void GetZoomableRect(tagRECT* pr);
    int __eGetPCodeZoom(int nEvenement);
    // The mouse rectangle as two vertical (a1, a2) and two horizontal (a3,
    // a4) coordinates turned into axis ranges; false for a drag of at most
    // 4 pixels both ways.
    bool bApplyZoom(int a1, int a2, int a3, int a4);
    bool bZoomHorizontalAutorise() const { return m_bZoomHAutorise; }
    bool bZoomVerticalAutorise() const { return m_bZoomVAutorise; }
    bool bZoomApplique() const { return m_bZoomApplique; }
    bool bZoomHApplique() const { return m_bZoomHApplique; }
    bool bZoomVApplique() const { return m_bZoomVApplique; }
    bool bGetZoomCourantH(double* pdMin, double* pdMax) const;
    bool bGetZoomCourantV(double* pdMin, double* pdMax) const;

    // ---- Properties and sub-objects (ChampGrapheProprietes.cpp) ----
    // A value of the wrong type for a numeric property (control, property).
    static constexpr unsigned ERREUR_TYPE_PROPRIETE = 10705;
    // Series numbers above this are refused as sub-objects: the chart is
    // never asked to fill a gap up to a number the application made up.
    static constexpr int64_t NUM_SERIE_MAX = 10000;
    void xSet_PropNom(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    virtual void xSet_PropBulle(const CAny& clValeur, const STProp* pstProp = nullptr);
    virtual void xGet_PropBulle(CAny* pclResultat, const STProp* pstProp = nullptr);
    void xSet_PropModifie(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    bool vbGetProp_Modifie() override;
    int vnGetProp_Occurrence() override;
    void xGet_PropVide(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropTitre(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropTitre(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropImageFond(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropImageFond(CAny* pclResultat, const STProp* pstProp = nullptr) override;
#define KV_GRAPHE_PROP_AXE(NOM)                                                               \
    void xSet_Prop##NOM(const CAny&, const STProp* = nullptr) override {}                     \
    void xGet_Prop##NOM(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    KV_GRAPHE_PROP_AXE(AxeXMin)
    KV_GRAPHE_PROP_AXE(AxeXMax)
    KV_GRAPHE_PROP_AXE(AxeYMin)
    KV_GRAPHE_PROP_AXE(AxeYMax)
    KV_GRAPHE_PROP_AXE(AxeZMin)
    KV_GRAPHE_PROP_AXE(AxeZMax)
#undef KV_GRAPHE_PROP_AXE
    void xSet_PropDureeAnim(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropDureeAnim(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropCouleurMire(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropCouleurMire(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropEpaisseurMire(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropEpaisseurMire(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropOpaciteMire(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropOpaciteMire(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropAnimation(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropAnimation(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropAnimationInitial(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void xGet_PropAnimationInitial(CAny* pclResultat, const STProp* pstProp = nullptr) override;
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp = nullptr) override;
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    int veGetOperationSousObjet() override { return 3; }
    // A series by its 1-based number (the next one created at run time), or
    // for chart kind 36 the chart's data at a text path, as a language object
    // with the caller's reference (CSousObjetGraphe); none otherwise.
    CObjetAPCode* piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) override;
    // What that sub-object designates in the chart module: the series (also
    // given in *ppiSerie, not counted) or the data object at the path; null
    // for none.
    void* pvGetSousObjetGraphe(const CAny& clValeur, ISerie** ppiSerie);

protected:
    // Whether the control is shown by a window that runs (not edited).
    bool _bFenetreEnExecution();
    // An integer property value; a value of another kind raises
    // ERREUR_TYPE_PROPRIETE naming the property.
    int _xnEntierPropriete(const CAny& clValeur, int nPropriete);
    // The language object (with the caller's reference) of series nSerie
    // (from 0) of the chart, or of a datum the chart handed out (whose
    // reference passes to it, or goes back to the chart when there is none).
    virtual CObjetAPCode* _vpclObjetDeSerie(int nSerie);
    virtual CObjetAPCode* _vpclObjetDeDonnee(void* pDonnee);

    int32_t m_nDureeAnim = 300;
    // The chart view draws its overlay only while this is set; the control
    // never sets it.
    int32_t m_bDessinSurcouche = 0;
    int32_t m_nEpaisseurMire = 1;
    int32_t m_nOpaciteMire = 255;
    CCouleur m_clCouleurMire{0xFF000001u};

    // Zoom state.
    bool m_bZoomHAutorise = false;
    bool m_bZoomVAutorise = false;
    bool m_bZoomApplique = false;
    double m_dZoomHMin = 0, m_dZoomHMax = 0;
    bool m_bZoomHCourant = false;
    double m_dZoomVMin = 0, m_dZoomVMax = 0;
    bool m_bZoomVCourant = false;
    int32_t m_nEspaceRangeSliderHMemo = 0;
    int32_t m_nEspaceRangeSliderVMemo = 0;
    // The four stored zoom bounds: 0 from construction on (no operation
    // sets them).
    double m_dBorneZoomXMin = 0, m_dBorneZoomXMax = 0, m_dBorneZoomYMin = 0, m_dBorneZoomYMax = 0;
    bool m_bZoomHApplique = false;
    bool m_bZoomVApplique = false;

    // Redraws after a change: the view's cache and the control.
    void _InvalideCacheEtChamp();
    // The blocks a chart lent copied into the control's own, which the

private:
    // The stored series records set aside while a record is read, given
    // back when the reading fails.
    class CSeriesMisesDeCote;
};
