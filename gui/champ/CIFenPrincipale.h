// The interface aggregate of a main window: the slots shared with controls
// are CIFenCommunT's (gui/champ/CIFenCommunT.h), which also holds the back
// pointer to the window (not counted, not owned); this class adds the
// window's own slots, those of its container, and the shared ones a window
// answers in its own way. AddRef and Release are the window's count, so an
// interface handed out keeps the window alive; DestroyAgregat frees the
// aggregate only (the window calls it when it is destroyed). Every slot of
// the three tables forwards to the window, its common part, its
// object-with-code part or its container, stores a window setting, or
// answers this platform's neutral value.
//
// It is also the window's five-slot object-with-code face (a further base,
// after the three interface pointers), which is what the window stores as
// its aggregate, so that every existing user of that face keeps working.
#pragma once

#include "gui/champ/CIConteneurChampT.h"
#include "gui/champ/CIFenCommunT.h"
#include "gui/champ/IFenPrincipale.h"

// Lets code that knows only the interfaces drive a main window through virtual slots. A call
// enters by one of the tables, lands in an override here or in a base, and goes on to the window.
// The bases are layered: CIFenCommunT supplies the shared slots, and CIConteneurChampT wraps it
// and receives this class as a parameter, so that it can obtain the container through pclConteneur
// without a further virtual call. The overrides are grouped in slot order, with the numbers in the
// group comments, but the table layout itself is fixed by the interfaces and not by the order
// here.
class CIFenPrincipale final
    : public CIConteneurChampT<CIFenCommunT<IFenPrincipale, CFenPrincipale>, CIFenPrincipale> {
public:
    // Explicit, so that a window pointer is not silently converted into a temporary aggregate
    // where one is expected.
    explicit CIFenPrincipale(CFenPrincipale* pclFen);
    ~CIFenPrincipale() override;
    // Copying is forbidden because a copy would be a second aggregate pointing at the same window,
    // while the window stores one aggregate and destroys that one. The copy would be left with a
    // back pointer that nobody manages.
    CIFenPrincipale(const CIFenPrincipale&) = delete;
    CIFenPrincipale& operator=(const CIFenPrincipale&) = delete;

    // Not a slot: a plain inline accessor for code that already holds the concrete class. It adds
    // no reference, and it gives a modifiable window even from a const aggregate, since const
    // covers the pointer and not the object behind it.
    CFenPrincipale* pclGetFen() const { return m_pclFenCommun; }

    // IFen: the window part's destruction.
    void Destroy() override;
    // IFenCommun: a window answers its size and state through its accessors.
    int nGetLargeur() override;
    // Like its neighbours, this replaces the version inherited from CIFenCommunT for windows only;
    // removing it would still compile if the base has a body, but the answer would then come from
    // the shared code.
    int nGetHauteur() override;
    int nGetLargeurInitiale() override;
    IFenCommun::FEN_ETAT eGetState() override;
    // IFenPrincipale
    // Controls, record, opening (66..74); AddChamp, slot 66, is also slot 8
    // of the container table (CIConteneurChampT).
    void xSauve(CSimpleBuffer* pclBuffer) override;
    // Counting from AddChamp at 66, xSauve is slot 67 and this one is 68. A null buffer is
    // accepted and ignored.
    void xCree(CSimpleBuffer* pclBuffer) override;
    int bOuvre(int nFlag, IVM* piVM) override;
    int bDoModal() override;
    // The order argument is a plain int here, so the compiler does not stop a caller from
    // exchanging it with nPosition.
    void ChangePositionChamp(CChamp* pclChamp, int nPosition, int eOrdre) override;
    void SetModeOuverture(int eMode) override;
    int eGetModeOuverture() override;
    // Returns the implementation class itself, which takes the caller out of the interface. The
    // pointer comes without a reference.
    CFenPrincipale* pclGetFenPrincipale() override;
    // User context, background, style, icon (75..81)
    void SetUSerContext(uint32_t dwContexte) override;
    void SetImageFond(const wchar_t* pszNom) override;
    const wchar_t* pszGetImageFond() override;
    // Takes no name: it works on the one given earlier to SetImageFond, so the name has to be set
    // first.
    void ChargeImageFond() override;
    IStyle* pICreateAndGetStyle() override;
    void SetIcone(const wchar_t* pszNom) override;
    const wchar_t* pszGetIcone() override;
    // Frame elements (82..95)
    void SetBarreMessage(int b) override;
    int bGetBarreMessage() override;
    void SetBarreDeTitre(int b) override;
    int bGetBarreDeTitre() override;
    void SetMenuSysteme(int b) override;
    int bGetMenuSysteme() override;
    // From here to the end of the group the setters do take effect, unlike the three before them,
    // which are empty on this platform.
    void SetIconeReduction(int b) override;
    int bGetIconeReduction() override;
    void SetIconeAgrandissement(int b) override;
    int bGetIconeAgrandissement() override;
    void SetAscenceurAuto(int b) override;
    int bGetAscenceurAuto() override;
    void SetGenreMDI(int eGenre) override;
    int eGetGenreMDI() override;
    // Menus, data context, parent (96..106)
    IMenu* pIGetMenu() override;
    IMenu* pIGetCtxMenu(const wchar_t* pszNom) override;
    void AddCtxMenu(IMenu* piMenu) override;
    void SetReductionZoneMDI(const RECT* prc) override;
    void GetReductionZoneMDI(RECT* prc) override;
    void SetCreateNewNQContext(int b) override;
    int bGetCreateNewNQContext() override;
    // The parent is given as an interface and not as a CFenPrincipale, so it can come from code
    // that does not know the window class.
    void SetParent(IFenPrincipale* piParent) override;
    const wchar_t* pszGetCtxMenuName(int i) override;
    // Nonzero means yes; the value is not normalised to 1.
    int bDeleteCtxMenu(const wchar_t* pszNom) override;
    void MAJPresenceMenu() override;
    // Groups (107..111)
    int CreeGroupe(const wchar_t* pszNom) override;
    void SupprimeGroupe(const wchar_t* pszNom) override;
    int RenommeGroupe(const wchar_t* pszAncien, const wchar_t* pszNouveau) override;
    const wchar_t* pszGetNomGroupe(int i) override;
    int bGroupeExiste(const wchar_t* pszNom) override;
    // Frame and settings (112..148)
    int nGetHauteurBarreMessage() override;
    int bGetRedimentionnable() override;
    // Reads and writes of this setting take different routes: the setter writes the window's
    // member, while the getter asks its accessor. A change to how the accessor computes its answer
    // must take the stored value into account.
    void SetRedimentionnable(int b) override;
    void SetTypeCadre(int eType) override;
    int eGetTypeCadre() override;
    void FermeToutesLesFilles() override;
    void SetDessinGrip(int b) override;
    int bGetMDessinGrip() override;
    void SetGestionGrandePolice(int eGestion) override;
    int eGetGestionGrandePolice() override;
    void SetUseDecorFond9image(int b) override;
    int bGetUseDecorFond9image() override;
    // Untyped, and null on this platform; nothing should be cast from it without a test.
    void* PIGetDecor9Images() override;
    void SetDeplaceParZoneClient(int b) override;
    int bDeplaceParZoneClient() override;
    void CopieTo(IFenPrincipale* piDestination) override;
    void SetContextHelpBtn(int b) override;
    int bGetContextHelpBtn() override;
    void SetNomFicherAideCtx(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomFicherAideCtx() override;
    void SetGripInvisible(int b) override;
    int bGetGripInvisible() override;
    void SetResolutionPolice(int nResolution) override;
    int nGetResolutionPolice() override;
    // Sets two values in one call, and the two getters that follow read them back separately.
    void SetFermetureAuto(const wchar_t* pszBouton, int nDelai) override;
    int nGetDelaisFermetureAuto() override;
    const wchar_t* pszGetBoutonFermetureAuto() override;
    void GetRectGrip(RECT* prc) override;
    void SetSauvePositionFenetre(int b) override;
    int bGetSauvePositionFenetre() override;
    void SetGroupeVisibleSiActif(const wchar_t* pszGroupes) override;
    const wchar_t* pszGetGroupesVisibleSiActif() override;
    // There is no parameter and no opposite slot in this class.
    void SetModeEditionVrai() override;
    void SetAjouteLibFermeAuto(int b) override;
    int bGetAjouteLibFermeAuto() override;
    void SetNomImagePersonnaliseeGrip(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomImagePersonnaliseeGrip() override;
    // Status bar cells (149..160)
    void AjouteCaseBarreMessage(const wchar_t* pszNom, int nLargeur) override;
    void SupprimeCaseBarreMessage(int nCase) override;
    int nGetNumCaseBarreFromName(const wchar_t* pszNom) override;
    // This count and pIGetCaseBarreMessage ask the window, while the slots that add, remove or
    // measure cells do nothing here. Adding a cell through this interface therefore does not raise
    // the count.
    int nGetNbCaseBarreMessage() override;
    void* pIGetCaseBarreMessage(int nCase) override;
    void GetRectCaseBarreMessage(int nCase, RECT* prc) override;
    void SetDetoureFenetre(int b) override;
    int bGetDetoureFenetre() override;
    void SetStyleCadreCaseBarreMessage(int nCase, int eStyle) override;
    int eSetStyleCadreCaseBarreMessage(int nCase) override;
    void AjoutePICaseBarreMessage(void* piCase) override;
    IObjetAPCodeOBJ* pIGetChampPopUp(int n) override;
    // Named streams (161..166)
    void* piCreeFlux(const wchar_t* pszNom) override;
    void SupprimeFlux(const wchar_t* pszNom) override;
    void RenommeFlux(const wchar_t* pszAncien, const wchar_t* pszNouveau) override;
    // Gives the number of streams for a loop over piGetFlux. Read it again after a creation or a
    // deletion.
    int nGetNbFlux() override;
    void* piGetFlux(int i) override;
    int bFluxExiste(const wchar_t* pszNom) override;
    // Pocket platform, anchoring, code of user functions (167..179)
    void SetTypeCE(int eType) override;
    int eGetTypeCE() override;
    void SetBtnOKBarreDeTitreCE(int b) override;
    int bGetBtnOKBarreDeTitreCE() override;
    void SetDesactiveAncrage(int b) override;
    // Width comes first, then height; both are ints, so an inversion is not caught at compile
    // time.
    void SetSizeBaseAncrage(int nLargeur, int nHauteur) override;
    void DeclareCodeCUF(int nCode) override;
    void SetCUFAutorise(int b) override;
    int bGetCUFAutorise() override;
    void UnDeclareCodeCUF(int nCode) override;
    int bLettreAppelUtilisee(unsigned int nLettre) override;
    void ForceAlphabetEdition(int nAlphabet) override;
    void GetRectBoutonMCU(RECT* prc) override;
    // Opening and closing animations (180..187)
    void SetTypeAnimOuverture(uint32_t dwType) override;
    uint32_t dwGetTypeAnimOuverture() override;
    void SetDureeAnimOuverture(uint32_t dwDuree) override;
    // The spelling is that of the interface. Because of override, changing it here alone stops the
    // build instead of silently creating a new function, and callers through the interface depend
    // on it too.
    uint32_t dwGettDureeAnimOuverture() override;
    void SetTypeAnimFermeture(uint32_t dwType) override;
    uint32_t dwGetTypeAnimFermeture() override;
    void SetDureeAnimFermeture(uint32_t dwDuree) override;
    uint32_t dwGettDureeAnimFermeture() override;
    // Settings (188..213)
    void SetAdapterTaille(int b) override;
    int bGetAdapterTaille() override;
    void SetEffetSurFenInactives(int b) override;
    int bGetEffetSurFenInactives() override;
    void SetNomPhysique(const wchar_t* pszNom) override;
    const wchar_t* pszGetNomPhysique() override;
    void SetPosMenuSiDetoure(int nX, int nY) override;
    void GetPosMenuSiDetoure(int* pnX, int* pnY) override;
    void GetRectMenuPourEdition(RECT* prc) override;
    void SetDeplaceSourisSurBtnDefaut(int b) override;
    int bGetDeplaceSourisSurBtnDefaut() override;
    void SetEmuleCadreVista(int b) override;
    int bGetEmuleCadreVista() override;
    void SetReductionCadreKV(const RECT* prc) override;
    void GetReductionCadreKVI(RECT* prc) override;
    int bFenDansComposant() override;
    void SetListeModele(const wchar_t* pszListe) override;
    const wchar_t* pszGetListeModele() override;
    void SetDesactiveFAA_OBSOLETE(uint32_t dw) override;
    uint32_t dwGetDesactiveFAA_OBSOLETE() override;
    int bGetCadreSystemeSousVista() override;
    void SetCadreSystemeSousVista(int b) override;
    // Far from its setter because the list follows the slots: the group starts at 188 with
    // SetAdapterTaille, which puts this getter at 210, while SetUSerContext is slot 75. Keep the
    // position, or the numbers in the group comments no longer match.
    uint32_t dwGetUSerContext() override;
    void SetFondeDegrade(int b) override;
    int bGetFondeDegrade() override;
    IFondDegrade* piGetFondDegrade() override;
    // Images, templates, migration, toolbar (214..228)
    void SetModeAucuneImagePourRAD(int b) override;
    int bGetModeAucuneImagePourRAD() override;
    void SetModeMigreVersNouveau(int b) override;
    void SetParamPlateformeCE_OBSOLETE(void* pParam) override;
    void SetRectUtileGabarit(const RECT* prc) override;
    // The caller provides the rectangle. With null the call does nothing, so no default is
    // produced.
    void GetRectUtileGabarit(RECT* prc) override;
    void* piGetTableEveAnimChampOB() override;
    void SetAutoCompacteBarreDOutil(int b) override;
    int bGetAutoCompacteBarreDOutil() override;
    int bBarreDOutilPresente() override;
    void SetThumbnailButtonCallback(void* pCallback) override;
    int VisiteTout(void* piVisiteur, int eMode) override;
    void SetIPlateformeCE(IPlateforme* pi) override;
    // The rectangle is required: without it nothing is drawn. It is const, so the caller's copy is
    // not adjusted to the size of the text.
    void DessineChaineGraphique(IPeintre* piPeintre, const wchar_t* pszTexte, const RECT* prc,
                                        unsigned int nFlags) override;
    void ForceCodePageEdition(int nCodePage) override;
    // Mobile platforms (229..249)
    void SetOrienationFenAndroid(int eOrientation) override;
    int eGetOrienationFenAndroid() override;
    void SetBackNeFermePasAndroid(int b) override;
    int bGetBackNeFermePasAndroid() override;
    void FermeFen() override;
    void FenEtat1erPlan() override;
    void SetNbOptionMenuPrincipalePhone7(int n) override;
    int nGetNbOptionMenuPrincipalePhone7() override;
    void SetAvecActionBar(int b) override;
    int bGetAvecActionBar() override;
    void* piGetActionBar() override;
    int bGetPopover() override;
    void SetPopover(int b) override;
    void SetCBOnOuvreSansContexteKLE(void* pCallback) override;
    void* pGetIOSViewController() override;
    int bGetWidgetAndroid() override;
    void SetWidgetAndroid(int b) override;
    int nGetFrequenceRefreshWidget() override;
    // Spelled as in the interface; a search for the usual setter prefix misses it.
    void SeFrequenceRefreshWidget(int n) override;
    const wchar_t* pszGetImagePreviewWidget() override;
    void SetImagePreviewWidget(const wchar_t* pszImage) override;
    // Density, layouts, sliding menus, edition (250..270)
    int nGetFacteurVga() override;
    void SetFacteurVga(int n) override;
    void SetPlatformeMobile_PourMigrationPre21(int b) override;
    void* piGetTableAgencementFen() override;
    void* piGetSlidingMenu() override;
    void* piGetMaFenetreCoulissanteGauche() override;
    void* piGetMaFenetreCoulissanteDroite() override;
    void SetBarreSysIos(int eBarre) override;
    int eGetTBarreSysIos() override;
    void* piGetIFIPourFSelecteur() override;
    void SetImageLoaderEd(void* pi) override;
    void SetAvecGabaritEd(int n) override;
    void SetInfoSimulationObj(void* pi) override;
    int VisiteGroupe(void* piVisiteur) override;
    IParametreFenetre* piGetParametreOuvre() override;
    int nGetDpiEd() override;
    void* vpiImageFenetre() override;
    int bAppliqueModifEditionEnExec() override;
    int nConvertPoint(POINT* ppt, int nOptions) override;
    int nConvertRect(RECT* prc, int nOptions) override;
    void* piGetModifE3() override;
    // Telemetry, units, templates, keyboard (271..286)
    void SetParamResultTlm(IParamResultatTlm* piParametres) override;
    int bGetUniteMultiplateforme() override;
    void SetUniteMultiplateforme(int b) override;
    // The units are ints because the interface does not expose the window's EUnite2D type. Callers
    // must pass the numeric values of that enum, source before target.
    int nConvertUnite2D(int nValeur, int eDe, int eVers) override;
    void GetResultTlmEd(void* pResultat) override;
    void SetGabaritFaaEd(void* pGabarit) override;
    int eGetModeChangeGabaritSurOuvre() override;
    void SetModeChangeGabaritSurOuvre(int eMode) override;
    int eGetModeClavierVirtuel() override;
    void SetModeClavierVirtuel(int eMode) override;
    void* piGetPullToRefresh() override;
    IPlanDeLaFenetre* piGetPlanDeLaFenetre() override;
    void vSetInfoFenetreProjet(void* pInfo) override;
    int bHasOffsetSystemBarIphoneX() override;
    void SetOffsetSystemBarIphoneX(int b) override;
    CPaletteDonneCouleur* piGetPaletteSiGabarit(int bCree) override;
    // Edition, themes, page sheet (287..302)
    void SetInfoLangueEd(void* pInfo) override;
    int bSauveConfigPanneauEd() override;
    int bRestaureConfigPanneauEd() override;
    void GetRectInterneSansPanneau(RECT* prc) override;
    int SetRegleMetierEd(void* pRegles) override;
    int onModifRegleMetierEd() override;
    void SetEst1ereFenetreDuProjetEd(int b) override;
    // Empty on this platform, as is the text reader that follows; a caller must not expect data in
    // the buffer after this call.
    void xSauve_New(CSimpleBuffer* pclBuffer) override;
    void xCree_DeserialisationTexte(const wchar_t* pszTexte) override;
    void SetInvalidateObserver(void* pObservateur) override;
    int VisiteChampDuGroupe(const wchar_t* pszGroupe, void* piVisiteur) override;
    // The flags in this last part use bool where earlier slots use int. The types must match the
    // interface exactly, since an override with another parameter or return type does not compile,
    // so do not align them with the rest of the class.
    bool bGetIgnoreThemeSombre() override;
    void SetbIgnoreThemeSombre(bool b) override;
    bool bChangeThemeVersFonceEd() override;
    void SetModePageSheet(bool b) override;
    bool bGetModePageSheet() override;
    // IConteneurChamp: the window's container (CIConteneurChampT).

private:
    // The base is a template over this class and needs pclConteneur, which is private. The
    // arguments must repeat those of the base clause exactly: with others, a different
    // specialisation would become the friend and the real base would lose access.
    friend class CIConteneurChampT<CIFenCommunT<IFenPrincipale, CFenPrincipale>, CIFenPrincipale>;
    // Gives the window seen as its container, for the container table. It is defined in the source
    // file because the conversion from CFenPrincipale to its base requires the complete window
    // class. It does not test the pointer or add a reference.
    CConteneurChamp* pclConteneur() const;
};

// Tells including units not to instantiate the shared tables themselves, which saves building them
// repeatedly; the definitions are in gui/champ/CIFenPrincipale.cpp. The arguments here and there
// must stay identical, or the promised instantiation would not be the one provided.
extern template class CIObjetAPCodeOBJTableT<IFenPrincipale, CIFenCommunT<IFenPrincipale, CFenPrincipale>>;
// Needs its own line because instantiating the table template above does not explicitly
// instantiate this class, even though it appears among its arguments.
extern template class CIFenCommunT<IFenPrincipale, CFenPrincipale>;
