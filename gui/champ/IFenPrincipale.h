// The interface of a main window as the virtual machine and the other
// modules hold it (IFenPrincipale), and the interface of a container of
// controls (IConteneurChamp). Like IChamp, the interfaces are pure, without
// data or virtual destructor, and their slot order is part of the interface
// (callers built elsewhere call by position): reserved slots keep their
// places. A window's interface object carries three tables: the first holds
// the IObjet, IFen, IFenCommun and IFenPrincipale slots, the second the
// object-with-code table (IObjetAPCodeOBJTable), the third the container
// table. The aggregate that implements them is CIFenPrincipale
// (gui/champ/CIFenPrincipale.h).
#pragma once
#include <cstdint>

#include "gui/champ/IChamp.h"

// Forward declarations are enough because these types appear below only behind pointers. The names
// not declared here, such as IPlateforme, IVM and CSimpleBuffer, reach this header through
// IChamp.h, so it depends on that include.
class CFenPrincipale;
class CPaletteDonneCouleur;
class IFondDegrade;
class IMenu;
class IParametreFenetre;
class IParamResultatTlm;
class IPeintre;
class IPlanDeLaFenetre;

// The controls of a window or of a control that holds controls: 17 slots
// and four reserved ones, after those of IObjet.
class IConteneurChamp : public IObjet {
public:
    // IObjet's four slots hold places 0..3, so the container's own slots start at 4. With 8-byte
    // entries, a caller by position finds this one at byte 4 * 8 = 32 of the container table.
    virtual int nGetNbChamp() = 0;                                   // 4
    // CIndexCadresChamps walks the CConteneurChamp members of the same names from 0 to
    // nGetNbChamp() - 1 and skips null answers; a caller of this slot should be ready for null
    // too.
    virtual CChamp* pclGetChamp(int i) = 0;                          // 5
    virtual IObjetAPCodeOBJ* pICreateAndGetChamp(int i) = 0;         // 6
    virtual CChamp* pclGetChampFromName(const wchar_t* pszNom) = 0;  // 7
    virtual void AddChamp(CChamp* pclChamp) = 0;                     // 8
    virtual void DelChamp(CChamp* pclChamp) = 0;                     // 9
    virtual int nGetNbChampTotal() = 0;                              // 10
    // Slots 5, 11 and 13 each take a plain int, so the compiler can't catch an index of one
    // numbering passed to the slot of another.
    virtual CChamp* pclGetChampProfondeur(int i) = 0;                // 11
    virtual void InitListeZOrder() = 0;                              // 12
    virtual CChamp* pclGetChampFromZOrder(int nZOrder) = 0;          // 13
    virtual void ChangeOrdreCreation(CChamp* pclChamp, int nPosition) = 0;  // 14
    virtual void DelChampRecursif(CChamp* pclChamp) = 0;             // 15
    virtual IObjetAPCodeOBJ* piGetChampProfondeur(int i) = 0;        // 16
    // These four close the table at slot 20. A new operation can take over one of these places;
    // inserted higher up, it would move each slot below it by one.
    virtual void _CC_RESERVERD3() = 0;                               // 17
    virtual void _CC_RESERVERD4() = 0;                               // 18
    virtual void _CC_RESERVERD5() = 0;                               // 19
    virtual void _CC_RESERVERD6() = 0;                               // 20

protected:
    // Protected and not virtual: a delete through this interface doesn't compile, and the table
    // gets no destructor entries that would shift the slots of a derived interface.
    ~IConteneurChamp() = default;
};

// What a main window adds: 237 slots (66..302) on the first pointer. Flags
// pass as int (0 or not); rectangles and points as the system layer's.
class IFenPrincipale : public IFenCommun, public IConteneurChamp {
public:
    // The four IObjet slots are the same operations on all three pointers.
    void DestroyAgregat() override = 0;
    // Declared again here because several bases bring these names: without it, a call on an
    // IFenPrincipale pointer would be ambiguous. One implementation then serves all three tables,
    // so a reference taken through one pointer may be released through another.
    void AddRef() override = 0;
    int Release() override = 0;
    CObjet* pclGetObjet() override = 0;

    // Controls, record, opening (66..74); AddChamp is also slot 8 of the
    // container table.
    void AddChamp(CChamp* pclChamp) override = 0;
    // This is slot 67, not 66: AddChamp overrides only a slot of the container, which isn't the
    // first base, so its declaration also takes a place in the first table. AddRef and Release
    // override slots already in that table and take none. A slot added to IFenCommun would shift
    // this whole range.
    virtual void xSauve(CSimpleBuffer* pclBuffer) = 0;
    virtual void xCree(CSimpleBuffer* pclBuffer) = 0;
    virtual int bOuvre(int nFlag, IVM* piVM) = 0;
    virtual int bDoModal() = 0;
    virtual void ChangePositionChamp(CChamp* pclChamp, int nPosition, int eOrdre) = 0;
    virtual void SetModeOuverture(int eMode) = 0;
    virtual int eGetModeOuverture() = 0;
    // Answers the implementation class, which is only declared here: code that includes just this
    // header can keep or pass the pointer but not call its members.
    virtual CFenPrincipale* pclGetFenPrincipale() = 0;
    // User context, background, style, icon (75..81)
    virtual void SetUSerContext(uint32_t dwContexte) = 0;
    virtual void SetImageFond(const wchar_t* pszNom) = 0;
    virtual const wchar_t* pszGetImageFond() = 0;
    virtual void ChargeImageFond() = 0;
    virtual IStyle* pICreateAndGetStyle() = 0;
    virtual void SetIcone(const wchar_t* pszNom) = 0;
    virtual const wchar_t* pszGetIcone() = 0;
    // Frame elements (82..95)
    virtual void SetBarreMessage(int b) = 0;
    // In this group each setter has the even slot and its getter the odd one after it, from 82/83
    // to 94/95. Other groups don't all keep that order.
    virtual int bGetBarreMessage() = 0;
    virtual void SetBarreDeTitre(int b) = 0;
    virtual int bGetBarreDeTitre() = 0;
    virtual void SetMenuSysteme(int b) = 0;
    virtual int bGetMenuSysteme() = 0;
    virtual void SetIconeReduction(int b) = 0;
    virtual int bGetIconeReduction() = 0;
    virtual void SetIconeAgrandissement(int b) = 0;
    virtual int bGetIconeAgrandissement() = 0;
    virtual void SetAscenceurAuto(int b) = 0;
    virtual int bGetAscenceurAuto() = 0;
    virtual void SetGenreMDI(int eGenre) = 0;
    virtual int eGetGenreMDI() = 0;
    // Menus, data context, parent (96..106)
    // The menus' interfaces (each answer with one reference); AddCtxMenu
    // takes its own reference on the menu.
    virtual IMenu* pIGetMenu() = 0;
    // The caller owes one Release for each answer, so two calls for the same menu need two. A menu
    // obtained here and handed to AddCtxMenu then has two references, the caller's and the
    // window's, and the caller must still release its own.
    virtual IMenu* pIGetCtxMenu(const wchar_t* pszNom) = 0;
    virtual void AddCtxMenu(IMenu* piMenu) = 0;
    // Const shows the direction of a rectangle: this one is read, while the RECT of
    // GetReductionZoneMDI is filled in by the call and must point to storage of the caller.
    virtual void SetReductionZoneMDI(const RECT* prc) = 0;
    virtual void GetReductionZoneMDI(RECT* prc) = 0;
    virtual void SetCreateNewNQContext(int b) = 0;
    virtual int bGetCreateNewNQContext() = 0;
    virtual void SetParent(IFenPrincipale* piParent) = 0;
    // Context menus are listed by index but fetched and deleted by name, so this slot gives the
    // key for pIGetCtxMenu and bDeleteCtxMenu. This group has no slot for their count.
    virtual const wchar_t* pszGetCtxMenuName(int i) = 0;
    virtual int bDeleteCtxMenu(const wchar_t* pszNom) = 0;
    virtual void MAJPresenceMenu() = 0;
    // Groups (107..111)
    virtual int CreeGroupe(const wchar_t* pszNom) = 0;
    virtual void SupprimeGroupe(const wchar_t* pszNom) = 0;
    virtual int RenommeGroupe(const wchar_t* pszAncien, const wchar_t* pszNouveau) = 0;
    virtual const wchar_t* pszGetNomGroupe(int i) = 0;
    virtual int bGroupeExiste(const wchar_t* pszNom) = 0;
    // Frame and settings (112..148)
    virtual int nGetHauteurBarreMessage() = 0;
    // Here the getter comes first (113) and the setter second (114). Swapping them to match the
    // other pairs would make callers by position write where they meant to read.
    virtual int bGetRedimentionnable() = 0;
    virtual void SetRedimentionnable(int b) = 0;
    virtual void SetTypeCadre(int eType) = 0;
    virtual int eGetTypeCadre() = 0;
    virtual void FermeToutesLesFilles() = 0;
    virtual void SetDessinGrip(int b) = 0;
    virtual int bGetMDessinGrip() = 0;
    virtual void SetGestionGrandePolice(int eGestion) = 0;
    virtual int eGetGestionGrandePolice() = 0;
    virtual void SetUseDecorFond9image(int b) = 0;
    virtual int bGetUseDecorFond9image() = 0;
    // A void pointer carries no type, and converting from it adjusts nothing. An object with
    // several tables has a different address for each, so the caller must cast to exactly the
    // interface that was converted to void.
    virtual void* PIGetDecor9Images() = 0;
    virtual void SetDeplaceParZoneClient(int b) = 0;
    virtual int bDeplaceParZoneClient() = 0;
    // The destination is passed by its first pointer. Starting from a container pointer, a plain
    // reinterpretation would select the wrong table.
    virtual void CopieTo(IFenPrincipale* piDestination) = 0;
    virtual void SetContextHelpBtn(int b) = 0;
    virtual int bGetContextHelpBtn() = 0;
    virtual void SetNomFicherAideCtx(const wchar_t* pszNom) = 0;
    virtual const wchar_t* pszGetNomFicherAideCtx() = 0;
    virtual void SetGripInvisible(int b) = 0;
    virtual int bGetGripInvisible() = 0;
    virtual void SetResolutionPolice(int nResolution) = 0;
    virtual int nGetResolutionPolice() = 0;
    // One call sets both values, which are read back separately through slots 137 and 138. To
    // change only the delay, a caller has to pass the button again.
    virtual void SetFermetureAuto(const wchar_t* pszBouton, int nDelai) = 0;
    virtual int nGetDelaisFermetureAuto() = 0;
    virtual const wchar_t* pszGetBoutonFermetureAuto() = 0;
    virtual void GetRectGrip(RECT* prc) = 0;
    virtual void SetSauvePositionFenetre(int b) = 0;
    virtual int bGetSauvePositionFenetre() = 0;
    virtual void SetGroupeVisibleSiActif(const wchar_t* pszGroupes) = 0;
    virtual const wchar_t* pszGetGroupesVisibleSiActif() = 0;
    // It takes no value, and these slots have no counterpart to read the mode or to leave it.
    virtual void SetModeEditionVrai() = 0;
    virtual void SetAjouteLibFermeAuto(int b) = 0;
    virtual int bGetAjouteLibFermeAuto() = 0;
    virtual void SetNomImagePersonnaliseeGrip(const wchar_t* pszNom) = 0;
    virtual const wchar_t* pszGetNomImagePersonnaliseeGrip() = 0;
    // Status bar cells (149..160)
    virtual void AjouteCaseBarreMessage(const wchar_t* pszNom, int nLargeur) = 0;
    virtual void SupprimeCaseBarreMessage(int nCase) = 0;
    // Turns a name into the cell number that the removal, rectangle and style slots take. Cells
    // are added by name but otherwise addressed by number.
    virtual int nGetNumCaseBarreFromName(const wchar_t* pszNom) = 0;
    virtual int nGetNbCaseBarreMessage() = 0;
    virtual void* pIGetCaseBarreMessage(int nCase) = 0;
    virtual void GetRectCaseBarreMessage(int nCase, RECT* prc) = 0;
    virtual void SetDetoureFenetre(int b) = 0;
    virtual int bGetDetoureFenetre() = 0;
    virtual void SetStyleCadreCaseBarreMessage(int nCase, int eStyle) = 0;
    // Receives only the cell number and answers an int, unlike slot 157 just before it, which
    // receives the style as well.
    virtual int eSetStyleCadreCaseBarreMessage(int nCase) = 0;
    virtual void AjoutePICaseBarreMessage(void* piCase) = 0;
    virtual IObjetAPCodeOBJ* pIGetChampPopUp(int n) = 0;
    // Named streams (161..166)
    virtual void* piCreeFlux(const wchar_t* pszNom) = 0;
    virtual void SupprimeFlux(const wchar_t* pszNom) = 0;
    virtual void RenommeFlux(const wchar_t* pszAncien, const wchar_t* pszNouveau) = 0;
    virtual int nGetNbFlux() = 0;
    // Streams can be reached by index here, with nGetNbFlux for their count, while creating,
    // removing, renaming and testing go by name.
    virtual void* piGetFlux(int i) = 0;
    virtual int bFluxExiste(const wchar_t* pszNom) = 0;
    // Pocket platform, anchoring, code of user functions (167..179)
    virtual void SetTypeCE(int eType) = 0;
    virtual int eGetTypeCE() = 0;
    virtual void SetBtnOKBarreDeTitreCE(int b) = 0;
    virtual int bGetBtnOKBarreDeTitreCE() = 0;
    virtual void SetDesactiveAncrage(int b) = 0;
    // Neither this slot nor the one before it has a getter in this interface, so a caller that
    // needs these values later must keep them.
    virtual void SetSizeBaseAncrage(int nLargeur, int nHauteur) = 0;
    virtual void DeclareCodeCUF(int nCode) = 0;
    virtual void SetCUFAutorise(int b) = 0;
    virtual int bGetCUFAutorise() = 0;
    // The counterpart of DeclareCodeCUF is three slots further on (176 against 173), with the
    // permission pair between them.
    virtual void UnDeclareCodeCUF(int nCode) = 0;
    virtual int bLettreAppelUtilisee(unsigned int nLettre) = 0;
    virtual void ForceAlphabetEdition(int nAlphabet) = 0;
    virtual void GetRectBoutonMCU(RECT* prc) = 0;
    // Opening and closing animations (180..187)
    virtual void SetTypeAnimOuverture(uint32_t dwType) = 0;
    virtual uint32_t dwGetTypeAnimOuverture() = 0;
    virtual void SetDureeAnimOuverture(uint32_t dwDuree) = 0;
    virtual uint32_t dwGettDureeAnimOuverture() = 0;
    // The closing slots repeat the opening ones four places later: type 180/181 and 184/185,
    // duration 182/183 and 186/187.
    virtual void SetTypeAnimFermeture(uint32_t dwType) = 0;
    virtual uint32_t dwGetTypeAnimFermeture() = 0;
    virtual void SetDureeAnimFermeture(uint32_t dwDuree) = 0;
    virtual uint32_t dwGettDureeAnimFermeture() = 0;
    // Settings (188..213)
    virtual void SetAdapterTaille(int b) = 0;
    virtual int bGetAdapterTaille() = 0;
    virtual void SetEffetSurFenInactives(int b) = 0;
    virtual int bGetEffetSurFenInactives() = 0;
    virtual void SetNomPhysique(const wchar_t* pszNom) = 0;
    virtual const wchar_t* pszGetNomPhysique() = 0;
    virtual void SetPosMenuSiDetoure(int nX, int nY) = 0;
    // Both coordinates come back through pointers, so the caller supplies two ints; the setter
    // takes the same pair by value.
    virtual void GetPosMenuSiDetoure(int* pnX, int* pnY) = 0;
    virtual void GetRectMenuPourEdition(RECT* prc) = 0;
    virtual void SetDeplaceSourisSurBtnDefaut(int b) = 0;
    virtual int bGetDeplaceSourisSurBtnDefaut() = 0;
    virtual void SetEmuleCadreVista(int b) = 0;
    virtual int bGetEmuleCadreVista() = 0;
    virtual void SetReductionCadreKV(const RECT* prc) = 0;
    virtual void GetReductionCadreKVI(RECT* prc) = 0;
    virtual int bFenDansComposant() = 0;
    virtual void SetListeModele(const wchar_t* pszListe) = 0;
    virtual const wchar_t* pszGetListeModele() = 0;
    // The obsolete pair still occupies slots 206 and 207. Deleting it would bring
    // bGetCadreSystemeSousVista from 208 down to 206, and each later slot with it.
    virtual void SetDesactiveFAA_OBSOLETE(uint32_t dw) = 0;
    virtual uint32_t dwGetDesactiveFAA_OBSOLETE() = 0;
    virtual int bGetCadreSystemeSousVista() = 0;
    virtual void SetCadreSystemeSousVista(int b) = 0;
    // The getter for SetUSerContext, which is far away at slot 75. Moving it from 210 to sit
    // beside the setter would push slots 76..209 up by one.
    virtual uint32_t dwGetUSerContext() = 0;
    virtual void SetFondeDegrade(int b) = 0;
    virtual int bGetFondeDegrade() = 0;
    virtual IFondDegrade* piGetFondDegrade() = 0;
    // Images, templates, migration, toolbar (214..228)
    virtual void SetModeAucuneImagePourRAD(int b) = 0;
    virtual int bGetModeAucuneImagePourRAD() = 0;
    virtual void SetModeMigreVersNouveau(int b) = 0;
    virtual void SetParamPlateformeCE_OBSOLETE(void* pParam) = 0;
    virtual void SetRectUtileGabarit(const RECT* prc) = 0;
    virtual void GetRectUtileGabarit(RECT* prc) = 0;
    virtual void* piGetTableEveAnimChampOB() = 0;
    virtual void SetAutoCompacteBarreDOutil(int b) = 0;
    virtual int bGetAutoCompacteBarreDOutil() = 0;
    virtual int bBarreDOutilPresente() = 0;
    // The callback passes as an untyped pointer, so the compiler doesn't check its signature; the
    // same holds for SetCBOnOuvreSansContexteKLE.
    virtual void SetThumbnailButtonCallback(void* pCallback) = 0;
    // The visitor is untyped too. Of the three visiting slots, this one takes a mode, VisiteGroupe
    // (263) takes the visitor alone and VisiteChampDuGroupe (297) a group name.
    virtual int VisiteTout(void* piVisiteur, int eMode) = 0;
    virtual void SetIPlateformeCE(IPlateforme* pi) = 0;
    virtual void DessineChaineGraphique(IPeintre* piPeintre, const wchar_t* pszTexte, const RECT* prc,
                                        unsigned int nFlags) = 0;
    virtual void ForceCodePageEdition(int nCodePage) = 0;
    // Mobile platforms (229..249)
    virtual void SetOrienationFenAndroid(int eOrientation) = 0;
    virtual int eGetOrienationFenAndroid() = 0;
    virtual void SetBackNeFermePasAndroid(int b) = 0;
    virtual int bGetBackNeFermePasAndroid() = 0;
    virtual void FermeFen() = 0;
    virtual void FenEtat1erPlan() = 0;
    virtual void SetNbOptionMenuPrincipalePhone7(int n) = 0;
    virtual int nGetNbOptionMenuPrincipalePhone7() = 0;
    virtual void SetAvecActionBar(int b) = 0;
    virtual int bGetAvecActionBar() = 0;
    virtual void* piGetActionBar() = 0;
    // The getter again precedes its setter (240, 241), as it does for the widget slots that
    // follow.
    virtual int bGetPopover() = 0;
    virtual void SetPopover(int b) = 0;
    virtual void SetCBOnOuvreSansContexteKLE(void* pCallback) = 0;
    virtual void* pGetIOSViewController() = 0;
    virtual int bGetWidgetAndroid() = 0;
    virtual void SetWidgetAndroid(int b) = 0;
    virtual int nGetFrequenceRefreshWidget() = 0;
    virtual void SeFrequenceRefreshWidget(int n) = 0;
    virtual const wchar_t* pszGetImagePreviewWidget() = 0;
    virtual void SetImagePreviewWidget(const wchar_t* pszImage) = 0;
    // Density, layouts, sliding menus, edition (250..270)
    virtual int nGetFacteurVga() = 0;
    virtual void SetFacteurVga(int n) = 0;
    virtual void SetPlatformeMobile_PourMigrationPre21(int b) = 0;
    virtual void* piGetTableAgencementFen() = 0;
    virtual void* piGetSlidingMenu() = 0;
    virtual void* piGetMaFenetreCoulissanteGauche() = 0;
    virtual void* piGetMaFenetreCoulissanteDroite() = 0;
    virtual void SetBarreSysIos(int eBarre) = 0;
    virtual int eGetTBarreSysIos() = 0;
    virtual void* piGetIFIPourFSelecteur() = 0;
    virtual void SetImageLoaderEd(void* pi) = 0;
    virtual void SetAvecGabaritEd(int n) = 0;
    virtual void SetInfoSimulationObj(void* pi) = 0;
    virtual int VisiteGroupe(void* piVisiteur) = 0;
    virtual IParametreFenetre* piGetParametreOuvre() = 0;
    virtual int nGetDpiEd() = 0;
    virtual void* vpiImageFenetre() = 0;
    virtual int bAppliqueModifEditionEnExec() = 0;
    // The point is not const and there is no separate output: the conversion works on the caller's
    // own structure, as nConvertRect does. A caller that still needs the original values must copy
    // them first.
    virtual int nConvertPoint(POINT* ppt, int nOptions) = 0;
    virtual int nConvertRect(RECT* prc, int nOptions) = 0;
    virtual void* piGetModifE3() = 0;
    // Telemetry, units, templates, keyboard (271..286)
    virtual void SetParamResultTlm(IParamResultatTlm* piParametres) = 0;
    virtual int bGetUniteMultiplateforme() = 0;
    virtual void SetUniteMultiplateforme(int b) = 0;
    // Unlike the point and rectangle conversions, this one takes its value by copy and answers
    // through the result. Both units are plain ints, so swapping eDe and eVers compiles without
    // complaint.
    virtual int nConvertUnite2D(int nValeur, int eDe, int eVers) = 0;
    virtual void GetResultTlmEd(void* pResultat) = 0;
    virtual void SetGabaritFaaEd(void* pGabarit) = 0;
    virtual int eGetModeChangeGabaritSurOuvre() = 0;
    virtual void SetModeChangeGabaritSurOuvre(int eMode) = 0;
    virtual int eGetModeClavierVirtuel() = 0;
    virtual void SetModeClavierVirtuel(int eMode) = 0;
    virtual void* piGetPullToRefresh() = 0;
    virtual IPlanDeLaFenetre* piGetPlanDeLaFenetre() = 0;
    virtual void vSetInfoFenetreProjet(void* pInfo) = 0;
    virtual int bHasOffsetSystemBarIphoneX() = 0;
    virtual void SetOffsetSystemBarIphoneX(int b) = 0;
    // Answers a class pointer, despite the pi prefix, not an interface with reference counting
    // slots declared here.
    virtual CPaletteDonneCouleur* piGetPaletteSiGabarit(int bCree) = 0;
    // Edition, themes, page sheet (287..302)
    virtual void SetInfoLangueEd(void* pInfo) = 0;
    virtual int bSauveConfigPanneauEd() = 0;
    virtual int bRestaureConfigPanneauEd() = 0;
    virtual void GetRectInterneSansPanneau(RECT* prc) = 0;
    virtual int SetRegleMetierEd(void* pRegles) = 0;
    virtual int onModifRegleMetierEd() = 0;
    virtual void SetEst1ereFenetreDuProjetEd(int b) = 0;
    // A second writer beside xSauve (slot 67), with the same argument. The next slot reads from
    // text rather than from a buffer, so the two don't fit together by type as xSauve and xCree
    // do.
    virtual void xSauve_New(CSimpleBuffer* pclBuffer) = 0;
    virtual void xCree_DeserialisationTexte(const wchar_t* pszTexte) = 0;
    virtual void SetInvalidateObserver(void* pObservateur) = 0;
    virtual int VisiteChampDuGroupe(const wchar_t* pszGroupe, void* piVisiteur) = 0;
    // The last five slots use bool where the others pass flags as int. A caller by position must
    // declare bool as well: on common ABIs only the low byte of such a result is defined, and
    // reading it as an int could turn false into nonzero.
    virtual bool bGetIgnoreThemeSombre() = 0;
    virtual void SetbIgnoreThemeSombre(bool b) = 0;
    virtual bool bChangeThemeVersFonceEd() = 0;
    virtual void SetModePageSheet(bool b) = 0;
    virtual bool bGetModePageSheet() = 0;

protected:
    // As for the container, deleting through the interface doesn't compile. New slots belong after
    // 302, where they leave the places of the existing ones unchanged.
    ~IFenPrincipale() = default;
};
