// The portable part shared by every window and every control (CFenCommun):
// geometry (current, initial, limits, anchoring reference), state and
// visibility, note, message and context-menu texts, the processing
// override, the view and controller it owns, its streamed common record and
// its access to the virtual machine through which its event code runs. It
// carries no widget: CFenCommunQT (FenCommunQT.h) joins it to the Qt side;
// the main window and the control base derive from that.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/application/BitOptionFaa.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CAnimateurObj;
class CChamp;
class CChampFenetreInterne;
class CChampLibelle;
class CChampListe;
class CColonneDeTable;
class CComposanteOBJ;
class CControleurBase;
class CDescriptionQuestionExec;
class CFenPrincipale;
class CInfoCreationFen;
class CInfoDessin;
class CKLMemoImage;
class CMasque;
class CMenu;
class CStyle;
class CTabLibelleFaa;
class CVueBase;
class IContextePolice;
class IImagePNT;
class IInfoLangue;
class IObjetAPCode;
class IPeintre;
class IPolice;
class ITestFactory;
class QWidget;

// Options of the common record's writer and reader. Mode 1 leaves out the
// object's name and 64-bit value (the record of a template copy).
struct COptionsSerializeObj {
    int32_t nMode = 0;
};
struct COptionsDeserializeObj {
    int32_t nMode = 0;
    // A copy made while the application runs (xFromBuffer, clones): the
    // record comes from this module's own writer, so the parts that writer
    // leaves out are not expected.
    bool bCopie = false;
};

// An execution request for the module-wide ExecutePCode: the virtual
// machine that runs the code, null when the object has no code context.
struct CExecutionPCode {
    IVM* m_piVM = nullptr;
    CExecutionPCode() = default;
    explicit CExecutionPCode(IVM* piVM) : m_piVM(piVM) {}
};

// Runs the object's event code in the request's virtual machine: the code
// handle is the object's identity, with its processing override, the error
// object receiving the code's errors and nParametre optional parameters
// pushed before. piCible is the object the code runs for (null: the
// object's own interface). Nothing without a virtual machine. Raises
// nothing.
void ExecutePCode(const CExecutionPCode& clExecution, eID_FEN_TRAITEMENT eEvenement, CObjetAPCodeOBJ* pclObjet,
                  int nParametre, CXError* pclErreur, IObjetAPCode* piCible);

// What replaces an object's default processing (vbSetTraitementChamp); the
// object owns it.
class ISurchargeTraitement {
public:
    virtual ~ISurchargeTraitement() = default;
};

// The handlers of system-message events of an object (AddWMEvent); held by
// one reference, given back with vRelease.
class ITableEvenementWM {
public:
    virtual void vAjouteEvenement(uint32_t nMessage, void* pHandler) = 0;
    virtual void vRelease() = 0;

protected:
    ~ITableEvenementWM() = default;
};

class CFenCommun : public CObjetAPCodeOBJ {
public:
    // 0 active, 1 read-only, 3 and 4 greyed (2 is kept for the record).
    enum FEN_ETAT : int32_t { FEN_ACTIF = 0, FEN_LECTURE_SEULE = 1, FEN_ETAT_2 = 2, FEN_GRISE = 3, FEN_GRISE_4 = 4 };
    // No maximum width or height.
    static constexpr int32_t TAILLE_MAX_AUCUNE = 2147483647;
    // Version of the common record written by _vSerialize, and the range read.
    static constexpr uint32_t VERSION_FLUX = 607;
    static constexpr uint32_t VERSION_FLUX_MIN = 602;
    static constexpr uint32_t VERSION_FLUX_MAX = 704;

    CFenCommun();
    // Deletes the processing override, the aggregate, the animator and the
    // custom captions; the view and controller are the control's to delete.
    ~CFenCommun() override;

    // ---- Lifetime and identity (overrides of CObject and CObjetAPCodeOBJ) ----
    void XAssertValid() const override {}
    // The aggregate (made by CreateAgregat when there is none) with one more
    // reference on the object.
    void* pIQueryInterface() override;
    // Atomic; nRelease deletes the object when the count falls to 0 and
    // answers the new count.
    void AddRef() override;
    int nRelease() override;
    int vAddRef() override;
    int32_t nGetRefFen() const { return __atomic_load_n(&m_nRefCount, __ATOMIC_ACQUIRE); }
    void CreateAgregat() override;
    // The virtual machine of the main window; null without one.
    IVM* piGetVM() override;
    bool vbSetTraitementChamp(void* piSurcharge) override;
    void* vpiGetTraitementChamp() override { return m_piSurcharge; }
    // True when the object has a main window that is alive.
    bool vbIsValidExec() override;
    void* vpiGetITestableControleur() override { return nullptr; }
    // The aggregate's interface part with one more reference.
    void* PIGetInterface() override;
    // The common record with default options (see the two-argument forms).
    void _vSerialize(CKVBuffer& clBuffer) override;
    void _vDeserialize(CKVBuffer& clBuffer) override;
    bool bInDessinZR() override { return false; }
    void* pclCreateIFenCommun() override { return pIQueryInterface(); }
    // Kind 0 the virtual bPCodeEstUtilise, 1 the base's optional table, 2 the
    // zero-terminated system-message table; other kinds false.
    bool bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, int nGenre) override;
    CFenCommun* pclGetFenCommunBase() override { return this; }
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    CFenPrincipale* _vpclGetFenPrincipale() override { return pclGetFenPrincipale(); }
    // The base's size (with flag 1), the object's own (not with flag 1), the
    // style's (not with flag 2) and the lengths of the ten texts.
    int vnGetTaillePourDump(unsigned nFlags) override;
    // The style's image, when there is a style.
    void vDumpSuppl(void* pDump) override;
    unsigned vdwGetCodePageDeserial() override;
    CFenCommunWin32* vpclCastToFenCommunWin32() override = 0;

    // The common record: version 607 written; 602 to 704 read (10014 below,
    // 10084 above, the object unchanged); a cut record raises 10011.
    virtual void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    virtual void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);

    // ---- Virtual operations added, in slot order ----
    const uint32_t* pclGetTableWMCodeUtilise() override { return nullptr; }
    virtual bool vbEstDansWPObjEd() { return false; }
    // Creates the style through hResCreateStyle when there is none; 0, or
    // 0x80004005 when hResCreateStyle answered a negative value.
    virtual int hResInit();
    virtual int hResCreateStyle() = 0;
    virtual void vPreCreate() {}
    virtual void vGetRectCreationEcran(tagRECT* prc);  // geometry
    virtual int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) = 0;
    virtual void vTermSurOnDestroy() = 0;
    virtual void InitApresPCodeInit() {}
    virtual QWidget* hGetHwnd() { return pGetFenetre(); }
    virtual bool bCreeALEcran() { return false; }
    virtual void SetPosition(int nX, int nY) = 0;
    virtual void SetPositionInitialeEd(int nX, int nY);  // geometry
    virtual void SetSize(int nLargeur, int nHauteur) = 0;
    virtual void SetSizeInitialeEd(int nLargeur, int nHauteur);  // geometry
    virtual int nGetHauteurInitiale();                           // geometry
    virtual void GetOffsetZoneClient(tagPOINT* pst);             // geometry
    virtual void ShowWindow(int nCommande) = 0;
    virtual void EnableWindow(int bActive) = 0;
    virtual bool bIsWindowVisible() { return bIsVisible(); }
    virtual bool bIsWindowEnabled() = 0;
    virtual void SetState(FEN_ETAT eEtat) = 0;
    virtual void SetCursor(int /*nCurseur*/) {}
    virtual void GetCadreInterne(tagRECT* prc) = 0;
    virtual void DonneTailleCorrecte(tagRECT* prc) = 0;
    // The base's own table (kind 0).
    virtual bool bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement);
    virtual void MAJZoneNC() = 0;
    virtual void* hGetMemoryDC() { return nullptr; }
    virtual int nGetNumHelp() { return 0; }
    virtual void SetNumHelp(int /*nNumero*/) {}
    // Hands the handler to the message-event table when there is one.
    virtual void AddWMEvent(uint32_t nMessage, void* pHandler);
    virtual bool _vbGetTailleTexte(const wchar_t* /*pszTexte*/, tagSIZE* /*pstTaille*/, int /*bMultiLigne*/) {
        return false;
    }
    virtual void GetCheminCleConfiguration(CTString& /*sChemin*/) {}
    virtual void GetCheckSumConfiguration(CTString& /*sCheckSum*/) {}
    virtual void* PIGetMenuFaa() { return nullptr; }
    virtual void SetPositionEx(int nX, int nY, unsigned /*nFlags*/) { SetPosition(nX, nY); }
    virtual void* piCreeTableFaa() = 0;
    virtual bool vbCopieHdcWin32VersChamp(void* /*hDC*/) { return false; }
    virtual bool vbCodeInitExecuteEntierement() { return false; }
    // The full name (GetNomComplet) for test automation; empty name, empty output.
    virtual void vGetNomCompletPourTest(CTString& sNom);
    virtual void SetSizeInitiale(int nLargeur, int nHauteur);  // geometry
    // Forwards to _vbGetTailleTexte with flag 1.
    virtual bool vbGetTailleOptimalePourTexte(const wchar_t* pszTexte, tagSIZE* pstTaille, int nLargeurBoite,
                                              int nHauteurBoite, unsigned nFormat);
    virtual void vMAJZoneNcMemeNonCree() { MAJZoneNC(); }
    virtual CBitOptionFaa _dwGetDesactiFAAEffectif() { return CBitOptionFaa(0, 0); }
    virtual bool bOuvertureMenuContextuel(int /*nX*/, int /*nY*/, int /*nCause*/) { return false; }
    virtual bool bVivant() = 0;
    virtual void onModifStyle() {}
    virtual bool vbCreeALEcranGenerique(const CInfoCreationFen& clInfo, int nOptions, CTString* psErreur,
                                        tagRECT* prc) = 0;
    virtual void vDestruitChampSystemeGenerique() {}
    virtual void* vplGetGestMonoSelection() { return nullptr; }
    virtual void Invalidate(const tagRECT* pRect, unsigned nFlags) = 0;
    virtual bool bStateValide(int nEtat) { return nEtat >= 0 && nEtat <= 4; }
    virtual bool vbIgnoreSouris() { return vbDansTdbEnModeModif(1); }
    virtual bool vbIgnoreSourisNC() { return vbIgnoreSouris(); }
    virtual bool bPtInwindow(int nX, int nY) = 0;
    virtual bool bIHaveFocus() = 0;
    virtual void SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags);  // geometry
    virtual int nGetHauteurRefAncrage();                                            // geometry
    virtual CFenPrincipale* pclGetFenPrincipale() = 0;
    virtual bool bIsEnabled();                                // geometry
    virtual bool bIsGrayed();                                 // geometry
    virtual bool bIsVisible();                                // geometry
    virtual bool bIsReadOnly();                               // geometry
    virtual bool vbIsVisibleParam(unsigned nFlags);           // geometry
    virtual tagSIZE stGetTailleMin();                         // geometry
    virtual void vSetHauteurMinKV(int nHauteur);              // geometry
    virtual void vSetLargeurMinKV(int nLargeur);              // geometry
    virtual void SetRectNcOrigClientParent(const tagRECT& rc);  // geometry
    virtual void vReduitDesDimentionsDuCadre(tagRECT* prc);   // geometry
    virtual void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions);  // geometry
    virtual bool vbIsKorvanCtrl() { return false; }
    // 0xFF000000: no colour.
    virtual uint32_t _vclGetBackGroundColor() { return 0xFF000000u; }
    virtual CChamp* vpclGetChamp() { return nullptr; }
    virtual bool bAscenceurVNeeded() { return false; }
    virtual void SetModifie(int bModifie);  // geometry
    virtual bool bSysAscenceurV() { return false; }
    virtual bool bSysAscenceurH() { return false; }
    virtual void vRedrawNC() {}
    virtual void SetVisible(int bVisible, void** ppReserve, void* hApres) = 0;
    virtual void TraiteOnSize(int nLargeurClient, int nHauteurClient);  // geometry
    virtual bool vbClientTransparent();                                 // geometry
    virtual bool vbNCTransparent() { return false; }
    virtual bool bEstTranslucide() { return false; }
    // Deletes the style.
    virtual void DeleteStyle();
    virtual void SetLockWindowUpdate(int bVerrouille, int nOptions);  // geometry
    virtual void vResetLienNQ() {}
    virtual bool bEraseBackground(const CInfoDessin& clDessin);  // geometry
    virtual void SetPopupFilleOuverte(int /*bOuverte*/) {}
    // Deletes the view, then the controller.
    virtual void _LibereVueEtControleur();
    virtual CVueBase* vpclCreateVue(int /*nType*/) { return nullptr; }
    virtual CControleurBase* vpclCreateControleur(int /*nType*/) { return nullptr; }
    virtual void vOnTailleClientChange() {}
    virtual void vGestionCodeDoublelClik() {}
    virtual bool vbGereOptionMenuContextuel(int /*nIdOption*/) { return false; }
    virtual void* vpclGetChampNonMVCWin32() { return nullptr; }
    virtual CChampListe* vpclCastToListe() { return nullptr; }
    virtual CChampTable* vpclCastToTable() { return nullptr; }
    virtual CChampLibelle* vpclCastToLibelle() { return nullptr; }
    virtual bool vbEstJaugeCirculaire() { return false; }
    virtual bool vbJaugeCadranAvecAiguilleZOrderSpecial() { return false; }
    virtual void vSetModeDessinQueAiguille(int /*bMode*/) {}
    virtual bool vbGetModeDessinQueAiguille() { return false; }
    virtual void vSetModeDessinSansAiguille(int /*bMode*/) {}
    virtual bool vbPeutAfficherMenuCtxFaa() { return false; }
    virtual CMenu* vpclGetMenuContextuel() { return nullptr; }
    virtual bool bModeEdition() { return false; }
    virtual void _ForceMinMaxDimention(tagRECT* prc);  // geometry
    virtual void _vSetChampContextuel();               // geometry
    virtual bool bRecoisFleche() { return false; }
    virtual void UpdateGeometry(int /*nDeltaLargeur*/, int /*nDeltaHauteur*/) {}
    virtual int _vnGetDecalageXOnglet() { return 0; }
    virtual int _vnGetDecalageYOnglet() { return 0; }
    virtual bool bDoubleBuffer() { return false; }
    // The base form writes a 16-bit zero and an empty text, and reads and
    // drops the same (from version 604 on).
    virtual void vSerialiseCurseurSurvol(CKVBuffer& clBuffer);
    virtual void vDeSerialiseCurseurSurvol(CKVBuffer& clBuffer, unsigned nVersion);
    virtual bool vbGestionMenuCtxAuto(int /*nIdOption*/) { return false; }
    virtual QWidget* pGetFenetre() { return nullptr; }
    virtual QWidget* pGetSystemeConteneur() { return pGetFenetre(); }
    virtual int nGetZOrder() { return 0; }
    virtual int nGetPosAscenceurV() { return 0; }
    virtual int nGetPosAscenceurH() { return 0; }
    virtual bool vbValidePourDessinFilsParEnumChild() { return false; }
    virtual bool vbClipChampEnDessousAFaire() { return true; }
    virtual IContextePolice* piGetContextePolice() { return nullptr; }
    virtual IContextePolice* vpiGetContextePoliceMenuContextuel() { return piGetContextePolice(); }
    virtual void vSetCodePage(unsigned /*nCodePage*/) {}
    // The module-wide forced code page.
    virtual unsigned dwGetCodePage();
    virtual bool vbEnModeVGA() { return false; }
    virtual int vnMulDivTaillePourModeVGA(int nValeur);  // geometry
    virtual int vnGetDeviceCapsLogPixels(int /*nUsage*/) { return 96; }
    virtual int nConvertCODEKLVersAPI(int nValeur, int /*nGenre*/) { return nValeur; }
    virtual int nConvertAPIVersCODEKL(int nValeur, int nGenre);  // geometry
    virtual int nConvertSansZoomVersZoom(int nValeur) { return nValeur; }
    virtual void ConvertSizeNCToClient(tagSIZE* /*pst*/) {}
    virtual int nGetZoomFenParent() { return 100; }
    // Whether the object is the control of a table column (and which).
    virtual bool vbEstChampColTable(CColonneDeTable** ppclColonne = nullptr) {
        if (ppclColonne) *ppclColonne = nullptr;
        return false;
    }
    // The machine's language information, no reference kept; null without one.
    virtual IInfoLangue* vpiGetInfoLangue();
    virtual void _CheckDestroyWndOnDelete() {}
    virtual bool vbEstAscenceur() { return false; }
    virtual bool vbPossedePCodeEntreOuSortieSurvol() { return false; }
    virtual bool vbMenuContextuelAuLookOfficeXP() { return false; }
    virtual bool vbEstDansModeleDeChamp() { return false; }
    virtual bool vbEstBoutonEnInterruption() { return false; }
    virtual void vOnPreExecActionOptionMenu() {}
    virtual int vnGetLargeurMinMenuPopup() { return 0; }
    virtual bool vbEstPourDessinVueFC() { return false; }
    virtual CObjetAPCodeOBJ* piGetZROuColConteneurParentNoRef() { return nullptr; }
    virtual bool vbDansFIPourDessinVue() { return false; }
    virtual bool vbDansTdbEnModeModif(int /*nOptions*/) { return false; }
    virtual bool bDansFenetreInterne(int /*nOptions*/, CChampFenetreInterne** ppclFI) {
        if (ppclFI) *ppclFI = nullptr;
        return false;
    }
    // The machine images load through: the object's, else its main window's
    // (FenCommunImages.cpp).
    virtual IVM* _vpiGetVMChargeImage();
    // That machine's image loader (an IImageLoader), null without a machine.
    virtual void* vpiGetImageLoader();
    virtual void vGetRectPourTexteHauteur(tagRECT* prc);  // geometry
    virtual bool vbEstInstanceParLigne() { return false; }
    virtual bool vbCadreNCEstFondZoneClient() { return false; }
    virtual bool bPreEvenementSouris() { return true; }
    virtual bool vbAutoriseMasquageActionBar() { return false; }
    virtual bool vbUniteMultipletforme();  // geometry
    virtual bool bGrandePoliceOuZoom();    // geometry
    virtual bool bAnimationKVEnCours() { return false; }
    virtual bool bAxeXInverse() { return false; }
    // Shows the error through the machine unless it is already showing one.
    virtual void vShowRuntimeErrorUser(CXError* pclErreur);
    virtual bool vbInSetProValeurrImageParCode() { return false; }
    // Marks the object modified and runs its event 17.
    virtual void vChampExecuteModificationUtilisateur();
    virtual IPeintre* vpiGetPeintreCalcTailleCache();  // geometry (the application's measuring painter)
    virtual tagSIZE vstGetDecalageSiDansSC() { return tagSIZE{0, 0}; }
    virtual void vOnFermeMenuAvantExecOption() {}
    virtual void vDrawFocusRect(const CInfoDessin& /*clDessin*/) {}
    virtual bool vbForceVueHtmlIEEnModeEdge() { return false; }
    virtual int veTypeMenuContextuel() { return 0; }
    virtual void onChangeGabaritNatif() {}
    virtual void _vGetPosOuvertureMenuContextuelClavier(tagPOINT* /*pst*/) {}
    virtual bool _vbMenuCtxParDefautExiste() { return false; }
    virtual void _vAjouteOptionMenuCtxParDefaut(CMenu* /*pclMenu*/) {}
    virtual void _vAjouteOptionMenuCtxE3(CMenu* /*pclMenu*/) {}
    virtual bool _vbInCreate() { return false; }
    // Copies the initial state into the state (creation on screen).
    virtual void _vInitStateOnCreate();

    // ---- Identity, animator, processing ----
    CAnimateurObj* pclGetAnimateur();
    ITableEvenementWM* piGetTableEvenementWM() const { return m_piTableWM; }
    // Takes one reference of the table (the previous one is released).
    void SetTableEvenementWM(ITableEvenementWM* pi);
    CStyle* pclGetStyle() const { return m_pclStyle; }
    // Sets a standard name (its text and its mapped form); null or empty clears it.
    static void s_SetNomStandard(CSTRStandard& clNom, const wchar_t* psz);
    // From a widget to its bound object's common part, or the control it is;
    // null for a null or unbound widget.
    static CFenCommun* s_pclGetFenCommunFromFenSysteme(QWidget* pWidget);
    static CChamp* s_pclGetChampFromFenSysteme(QWidget* pWidget);
    // The module's count of changes to what a control's place in the tab
    // order is read from (visible flag, state, tab-stop flag, planes,
    // parent, container and window): the containers' tab-stop notes are
    // valid while it stays (GUI thread only). Every write of those fields
    // counts one.
    static uint64_t s_nGenerationEtats;
    static void s_EtatModifie() { ++s_nGenerationEtats; }

    // ---- Virtual machine ----
    // The module object as the machine knows it (module 1), or null.
    CComposanteOBJ* pclGetComposanteOBJ();
    // The application runs in ANSI mode (string modes 1 and 2).
    bool bCompatAnsi();
    ITestFactory* _piGetTestFactory();

    // ---- persistent user values (R) ----
    // The user's values kept between runs, through the application object's
    // persistence (FenCommunPersistance.cpp): pszSection is the owner's
    // persistence name, pszNom the value's key. The machine is the object's,
    // or the application's when it has none; in ANSI mode the texts go
    // 8-bit in the object's code page. Nothing without an application object.
    void SavePersistantUserValue(const wchar_t* pszSection, const wchar_t* pszNom, const wchar_t* pszTexte);
    void SavePersistantUserValue_Int(const wchar_t* pszSection, const wchar_t* pszNom, int nValeur);
    // False when nothing is stored (or no application object); *psTexte is
    // then empty or left as it was.
    bool bReadPersistantUserValue(const wchar_t* pszSection, const wchar_t* pszNom, CTString* psTexte);
    // The stored integer, nDefaut when none is stored, 0 without an
    // application object.
    int nReadPersistantUserValue_Int(const wchar_t* pszSection, const wchar_t* pszNom, int nDefaut);
    // The name of a file to save, asked of the machine given or the main
    // window's (gui/champ/FenPrincipaleSelection.cpp): true with the chosen
    // name in *psResultat; false when cancelled, empty or without a machine.
    // Flags: 1 and 2 choose the dialog's option and title; 4 leaves out the
    // application's default directory.
    bool bGetNomFicEnregistrerSous(const wchar_t* pszFiltre, const wchar_t* pszExtension, CTString* psResultat,
                                   const wchar_t* pszNomDefaut, IVM* piVM, unsigned nFlags, int* pnEntier);
    // Pushes a text as a language call's return value, 8-bit in the object's
    // code page in ANSI mode, else wide.
    void SetRetValAouWSelonCompat(class INiveauPile* piNiveau, const wchar_t* pszTexte);
    // ---- end (R) ----

    // ---- automatic features (F) ----
    // The automatic features of the application for this object
    // (FenCommunFaa.cpp, over gui/application/FaaApplication.h): the disable
    // mask of a feature id (empty for an id the table does not know).
    static const CBitOptionFaa& snGetMaqueFAAFromID(int nIdFaa);
    // Active unless its mask meets the effective disable set
    // (_dwGetDesactiFAAEffectif); a feature without a mask always is.
    bool bFaaEstActive(int nIdFaa);
    // The object's own context-menu options and the ids 29900 to 32228.
    bool bEstIdFaa(int nId);
    // The object's custom captions: the table is made by the first one and
    // freed with the object; Supprime answers false when there is no table.
    void AjouteLibelleFaaPerso(int nIdFaa, const wchar_t* pszLibelle);
    bool SupprimeLibelleFaaPerso(int nIdFaa);
    // The caption of a feature entry: the resource text, then the
    // application's custom caption, then the object's.
    void _GetLibelleMenuFaaGestSubtitution(unsigned nIdRessource, int nIdFaa, CTString* psLibelle);
    CTabLibelleFaa* pclGetTabLibelleFaa() const { return m_pclTabLibelleFaa; }
    void _LibereTabLibelleFaa();
    // ---- end (F) ----

    // ---- fonts and text values (Q) ----
    // The font properties of every window and control (FenCommunPolice.cpp),
    // over the object's font (vpclGetGetPolice; a class without fonts has
    // none) and vSetFont. Setters do nothing without a font; getters then
    // answer the zero record's values.
    static constexpr uint32_t COULEUR_NON_DONNEE = 0xFBADC0DE;  // vSetFont: keep the colour
    // Clears *pst, then copies the object's logical font (and its resolution
    // when asked). False without a font.
    bool _bGetLogFontPolice(CLogFont96* pst, int* pnResolution = nullptr);
    // Points: height x 72 / -96; 0 without a font.
    double _dGetPoliceTaille();
    // Height -(int)(points x 96 / 72 + 0.5), applied without a colour.
    void _SetPoliceTaille(double dPoints);
    // A new painter font from the logical font, with the font's colour and
    // resolution; null without a font or a painter. The caller releases it.
    IPolice* _piGetPolicePeintreDeLogFont();
    // The character set of the code page through the PoliceAlphabet setter;
    // nothing for a code page without one. Errors are ignored.
    void vForceCodePage(unsigned nCodePage) override;
    void ForceCodePageEdionObjet(unsigned nCodePage) { vForceCodePage(nCodePage); }
// The accessors of a property (its setter and getter), declared once here
// for the font properties and the common properties below.
#define KV_FENCOMMUN_PROP(nom)                                                 \
    void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp) override; \
    void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp) override;
    KV_FENCOMMUN_PROP(Police)
    KV_FENCOMMUN_PROP(PoliceGras)
    KV_FENCOMMUN_PROP(PoliceItalique)
    KV_FENCOMMUN_PROP(PoliceSouligne)
    KV_FENCOMMUN_PROP(PoliceBarre)
    KV_FENCOMMUN_PROP(PoliceNom)
    KV_FENCOMMUN_PROP(PoliceTaille)
    KV_FENCOMMUN_PROP(PoliceAlphabet)
    KV_FENCOMMUN_PROP(PoliceCondensee)
    KV_FENCOMMUN_PROP(PoliceEtendue)
    KV_FENCOMMUN_PROP(PoliceLarge)
    // Language colours: -3 the default, -2 the button face, else the number
    // (0 for a value that is not one).
    static uint32_t _clGetCouleurFromKL(const CAny& clValeur, uint32_t clDefaut);
    // -1 for -1 and for transparent, else the colour's language value.
    static int _nGetKLReturnValueFromCCouleur(uint32_t clCouleur);
    // Text values in the application's string mode: 8-bit (type 19) in the
    // code page in compatibility mode, else wide (type 110).
    void AffecteAouWSerlonCompat(const wchar_t* pszTexte, CAny* pclResultat, unsigned nCodePage);
    // Wide text types to their 8-bit forms: 16 -> 19, 24 -> 128, 25 -> 129,
    // 81 -> 17, 110 -> 18; other types stay.
    static void __GetProp_CastA(unsigned nCodePage, CAny* pclValeur);
    // __GetProp_CastA when the flag is set and in compatibility mode.
    void _GetProp_AW(unsigned nCodePage, bool bFlag, CAny* pclValeur);
    // The same for types 16, 20, 24, 25, 81 and 110, in compatibility mode;
    // the _Cur forms take the object's code page (dwGetCodePage).
    void _GetProp_AWVM(unsigned nCodePage, CAny* pclValeur);
    void _GetProp_AWVM_Cur(CAny* pclValeur) { _GetProp_AWVM(dwGetCodePage(), pclValeur); }
    void _GetProp_AWCH(unsigned nCodePage, CAny* pclValeur) { _GetProp_AWVM(nCodePage, pclValeur); }
    void _GetProp_AWCH_Cur(CAny* pclValeur) { _GetProp_AWVM(dwGetCodePage(), pclValeur); }
    // The code page of the object's window part: its own.
    unsigned __dwGetCodePageFenCommun() { return dwGetCodePage(); }
    // The value's text as a wide string: types 110 and 16 as they are, any
    // other read as text in the object's code page (the compatibility
    // option 64 in compatibility mode). Empty when it has no text.
    void _SetProp_AWVM_Cur(const CAny& clValeur, CTString* psTexte);
    // The value's wide text: its own when it has one; with bBinaire a
    // binary value (type 28, not null) read in the code page (-1: the
    // current one) into the temporary; otherwise the value copied into the
    // temporary as type 110 (with the code page unless -1). "" without text.
    // The text lives as long as the value or the temporary.
    static const wchar_t* pszGetCSTRFromCAny(const CAny& clValeur, CAny* pclTemp, int nCodePage, bool bBinaire);
    // A binary value (type 28, not null) becomes a wide string (type 16)
    // read in the code page (-1: the current one); other values stay.
    static void ConvertBin2StrwCompatAnsi(CAny* pclValeur, int nCodePage);
    // The value's data size in bytes (memory dumps); 0 when it has none.
    static size_t _nTAILLEDUMP_CAny(const CAny& clValeur);
    // ---- end (Q) ----

    // ---- Event code ----
    // 0 without a main window, false when it is not alive, 0 when the window
    // refuses (vbPreExecutePcode); else runs the code and answers true.
    bool ExecutePCode(const CExecutionPCode& clExecution, eID_FEN_TRAITEMENT eEvenement, int nOption);
    bool ExecutePCode(eID_FEN_TRAITEMENT eEvenement);
    // The same checks (option 0), a new call on the machine, then the code
    // with nParametre pushed parameters and the error record.
    void ExecutePCodeAvecParamOptionnel(eID_FEN_TRAITEMENT eEvenement, int nParametre, CXError* pclErreur);
    // The event in the zero-terminated system-message table; false without one.
    bool _bPCodeWM_XXEstUtilise(eID_FEN_TRAITEMENT eEvenement);

    // ---- Texts ----
    // Flag 4 on a control measures in a box (client width or 10000 by 10000);
    // else _vbGetTailleTexte(text, size, flags == 1).
    bool bGetTailleTexte(const wchar_t* pszTexte, tagSIZE* pstTaille, unsigned nFlags);

    // ---- View and controller ----
    // Creates the view then the controller of kind 3 when there is no view.
    void _CreeVueEtControleur();
    void _LibereVue();
    CVueBase* pclGetVue() const { return m_pclVue; }
    CControleurBase* pclGetControleur() const { return m_pclControleur; }
    CVueBase* _pclGetVueWin32();
    void* _pclGetControleurWin32();

    // ---- Message boxes ----
    // 0 without a machine; else the answer of the module object's box over
    // the main window's widget.
    int __nMessageBoxEtDialogueObj(const wchar_t* pszTexte, unsigned nFlags, CDescriptionQuestionExec* pclQuestion);
    int nMessageBoxObj(const wchar_t* pszTexte, unsigned nFlags);
    int nDialogueObj(CDescriptionQuestionExec* pclQuestion);
    void MessageBoxCOmposanteObj(const wchar_t* pszTexte, const wchar_t* pszTitre);
    bool bOkAnnnumlerCOmposanteObj(const wchar_t* pszTexte, const wchar_t* pszTitre);

    // ---- Common texts (filled by the derived classes) ----
    const CTString& sGetTexte1() const { return m_sTexte1; }
    const CTString& sGetTexte2() const { return m_sTexte2; }
    const CTString& sGetTexte3() const { return m_sTexte3; }
    int nGetEntierCommun() const { return m_nEntierCommun; }
    const CTString& sGetMessage() const { return m_sMessage; }
    const CTString& sGetNote() const { return m_sNote; }
    const CTString& sGetTitreNote() const { return m_sTitreNote; }
    const CTString& sGetMenuContextuel() const { return m_sMenuContextuel; }
    const CSTRStandard& clGetNomClicDroit() const { return m_clNomClicDroit; }
    const CSTRStandard& clGetNomDoubleClic() const { return m_clNomDoubleClic; }
    int nGetEtatInitial() const { return m_nEtatInitial; }
    bool bGetVisibleInitial() const { return m_bVisibleInitial != 0; }

    // ---- Geometry, state and common properties (FenCommunGeometrie.cpp) ----
    // The virtual operations above marked "geometry" have their bodies there
    // too.
    // Units: language (CODEKL), product (KV), screen (API), pixels (PX) and
    // mobile units (KVKM); all screen pixels at 96 DPI on this platform.
    double dConvertCODEKLVersAPI(double dValeur, int nGenre);
    int nConvertKVVersAPI(int nValeur);
    int nConvertAPIVersPX(int nValeur);
    int nConvertSysMetricVersAPI(int nValeur);
    int nConvertVersGrandePolice(int nValeur);
    int nConvertValeurEnDurVersKV(int nValeur);
    int nConvertValeurEnDurVersAPI(int nValeur);
    tagPOINT stConvertPtKVVersAPI(const tagPOINT& st);
    tagSIZE stConvertSizeKVVersAPI(const tagSIZE& st);
    tagRECT stConvertRectKVVersAPI(const tagRECT& rc);
    int nConvertAPIVersKV(int nValeur);
    tagSIZE stConvertSizeAPIVersKV(const tagSIZE& st);
    tagRECT stConvertRectAPIVersKV(const tagRECT& rc);
    tagPOINT stConvertPointAPIVersKV(const tagPOINT& st);
    double dConvertKVVersAPI(float fValeur);
    double dConvertDoubleKVVersAPI(double dValeur);
    int nConvertKVFloatVersAPI(float fValeur);
    int nConvertPXVersAPI(int nPixels);
    double dGetEchelleDessinPeintre();
    int nConvertKVKMVersAPI(int nValeur);
    int nConvertAPIVersKVKM(int nValeur);
    int nConvertKVKMVersKV(int nValeur);
    int nConvertKVVersKVKM(int nValeur);
    int nGetDPIImage();
    // ---- Images loaded by name (FenCommunImages.cpp) ----
    // Loads the image through the application object with the object's
    // image loader; null (warning 10600 for a non-empty name) when it does
    // not load. The size (may be null) is the image's in its own pixels.
    void ChargeImagePNT(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille, int nOption, int eFacteur);
    // True when an image of that name loads (no warning for an empty name).
    bool bImageExiste(const wchar_t* pszNom);
    // Decodes an image held in memory: null when it does not decode.
    IImagePNT* _piChargeImagePNTFromBuffer(const void* pData, int nTaille, IPeintre* piPeintre, tagSIZE* pstTaille);
    // The same with the painter the image is made for (null: the scratch
    // painter's), and the form answering the image.
    void ChargeImagePNT(const wchar_t* pszNom, IPeintre* piPeintre, IImagePNT** ppiImage, tagSIZE* pstTaille,
                        int nOption, int eFacteur);
    IImagePNT* piChargeImagePNT(const wchar_t* pszNom, IPeintre* piPeintre, tagSIZE* pstTaille, int nOption,
                                int eFacteur);
    // With the screen's factor; the size comes back in the product's units,
    // (0, 0) when nothing loaded.
    void ChargeImagePNT_SizeAPI(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille, int nOption);
    // The image an image memo holds, fitted to the box (null: the object's
    // client size).
    void ChargeImageMemoPNT(CKLMemoImage* pclMemo, IPeintre* piPeintre, IImagePNT** ppiImage, tagSIZE* pstTaille,
                            int nStyle, int* pnResultat, const tagSIZE* pstBoite);
    // A hook of the controls that hold an image in memory: none here.
    virtual IImagePNT* _piChargeImageFromBuffer(const void* /*pData*/, int /*nTaille*/) { return nullptr; }
    // The main window's mode without images: nothing loads by name in it.
    virtual bool vbModeAucuneImagePourRAD() { return false; }
    // The named DPI factor of the screen (the scratch painter's surface), -1
    // without a painter or a surface.
    int eGetFacteurImageDpi();
    // Sizes between an image's own pixels and the product's units (96 for
    // an image that gives no factor).
    static int s_nConvertTailleImageVersKV(IImagePNT* piImage, int nValeur);
    static int s_nConvertTailleKVVersImage(IImagePNT* piImage, int nValeur);
    static void s_ConvertTailleImageVersKV(IImagePNT* piImage, tagRECT* prc);
    static void s_ConvertTailleKVVersImage(IImagePNT* piImage, tagRECT* prc);
    int nConvertTailleImageVersAPI(IImagePNT* piImage, int nValeur) {
        return s_nConvertTailleImageVersKV(piImage, nValeur);
    }
    int nConvertTailleImageVersKV(IImagePNT* piImage, int nValeur) {
        return s_nConvertTailleImageVersKV(piImage, nValeur);
    }
    void ConvertTailleImageVersKV(IImagePNT* piImage, tagRECT* prc) { s_ConvertTailleImageVersKV(piImage, prc); }
    int nConvertTailleImageIMGVersAPI(int nValeur) { return nValeur; }
    // The module's own image library, loaded through the application's
    // machine on first need.
    void ChargeImageKvlObj(const wchar_t* pszNom, IImagePNT** ppiImage, tagSIZE* pstTaille);
    // ---- end of images ----
    int eGetPlateformeMobile();
    bool bEmuleMobileAvecSouris();
    // Property values: kind 0 sizes, 1 positions; KV kind 2 unchanged.
    int nGetXYLHPourPourPropAPI(const CAny& clValeur, int nGenre);
    int nGetXYLHPourPourPropKV(const CAny& clValeur, int nGenre);
    int nGetXYLHPourPourPropKVKM(const CAny& clValeur, int nGenre);
    void RenvoieXYLHPourPourPropAPI(int nValeur, CAny* pclResultat);
    // Kind 3 with 2147483647 answers 2147483647 unconverted.
    void RenvoieXYLHPourPourPropKV(int nValeur, CAny* pclResultat, int nGenre);
    void RenvoieXYLHPourPourPropKVKM(int nValeur, CAny* pclResultat);
    // Plain reads of the fields.
    int nGetPosX();
    int nGetPosY();
    int nGetLargeur();
    int nGetHauteur();
    int nGetLargeurInt();
    int nGetHauteurInt();
    int nGetPosXInitial();
    int nGetPosYInitial();
    int nGetPosXInitialAPI();
    int nGetPosYInitialAPI();
    int nGetLargeurInitiale();
    int nGetLargeurInitialeAPI();
    int nGetHauteurInitialeAPI();
    int nGetLargeurMin_DirectAPI();
    int nGetHauteurMin_DirectAPI();
    int nGetLargeurMaxAPI();
    int nGetHauteurMaxAPI();
    tagSIZE stGetTailleMax();
    int nGetPosXRefAncrage();
    int nGetPosYRefAncrage();
    int nGetLargeurRefAncrage();
    // Rectangles.
    void GetCadreExterne(tagRECT* prc);
    void GetRectNcOrigClientParent(tagRECT* prc);
    void GetCadreExterneInitialEcr(tagRECT* prc);
    void GetRectNCInitialOrigineNCEcr(tagRECT* prc);
    void GetRectClient(tagRECT* prc);
    tagRECT clGetRectClient();
    void GetRectClientOrigClientParent(tagRECT* prc);
    // Stores without touching the widget.
    void SetPosition_NoWindowCall(int nX, int nY);
    void SetDimention_NoWindowCall(int nLargeur, int nHauteur);
    void SetDimentionInt_NoWindowCall(int nLargeurClient, int nHauteurClient);
    // Initial position and anchoring reference; flags 0x20 (no reference),
    // 4 (not the reference X), 2 (not the reference Y).
    void SetPositionInitiale(int nX, int nY);
    void SetPositionInitialeEx(int nX, int nY, unsigned nFlags);
    void SetPositionInitialeAPI(int nX, int nY, unsigned nFlags);
    void SetPositionRefAncrage(int nX, int nY, unsigned nFlags);
    // Colonne and XInitial, then Ligne and YInitial written in one step (nX,
    // nY in screen units, as those properties read them): the object moves
    // once, to its place, and its initial position and anchoring reference
    // end as the four writes leave them. Only for an object whose class
    // keeps this class's setters of those properties (below). The tab
    // pane's offsets and the super-control's are the ones the caller asked
    // of this object (_vnGetDecalageXOnglet, _vnGetDecalageYOnglet,
    // vstGetDecalageSiDansSC), once for the values and the move.
    void SetPositionEtInitialeParProp(int nX, int nY, int nOngletX, int nOngletY, const tagSIZE& stSC);
    // Whether the control already stands where SetPositionEtInitialeParProp
    // would leave it (current and initial position, anchoring reference).
    bool bPositionEtInitialeParPropFaite(int nX, int nY, int nOngletX, int nOngletY, const tagSIZE& stSC) const {
        return m_nX == nX - stSC.cx - nOngletX && m_nY == nY - stSC.cy - nOngletY && m_nXInitial == nX - nOngletX &&
               m_nYInitial == nY - nOngletY && m_nXRefAncrage == m_nXInitial && m_nYRefAncrage == m_nYInitial;
    }
    // True while the class keeps this class's setters of Colonne, Ligne,
    // XInitial and YInitial; a class that replaces one of them answers false.
    virtual bool vbPositionParProprietesDeBase() const { return true; }
    void SetSizeInitialeAPI(int nLargeur, int nHauteur);
    void SetSizeInitialeDirectAPI(int nLargeur, int nHauteur);
    void SetSizeInitialeDirectKV(int nLargeur, int nHauteur);
    void CopieRectCourantVersInitial();
    void ConvertPointEcranToClient(tagPOINT* pst);
    // State and visibility.
    FEN_ETAT eGetState();
    bool bEstDansFenetreOuverte();
    void OnModifPropModele(int nPropriete, intptr_t nParam = 0);
    void SetInfoLangueDansMasque(CMasque* pclMasque, int nFlags);
    // The minimum (negative counts as 0) but never less than the frame.
    int nGetSafeLargeurMinAPI();
    int nGetSafeHauteurMinAPI();
    int nGetSafeLargeurMinKV();
    int nGetSafeHauteurMinKV();
    // The common properties.
    bool vbGetProp_Visible() override;
    int vnGetProp_Etat() override;
    bool vbGetProp_Modifie() override;
    int vnGetProp_X() override;
    int vnGetProp_Y() override;
    int vnGetProp_Largeur() override;
    int vnGetProp_Hauteur() override;
    KV_FENCOMMUN_PROP(Note)
    KV_FENCOMMUN_PROP(TitreNote)
    KV_FENCOMMUN_PROP(Message)
    KV_FENCOMMUN_PROP(ClicDroit)
    KV_FENCOMMUN_PROP(Etat)
    KV_FENCOMMUN_PROP(EtatInitial)
    KV_FENCOMMUN_PROP(Modifie)
    KV_FENCOMMUN_PROP(Visible)
    KV_FENCOMMUN_PROP(VisibleInitial)
    KV_FENCOMMUN_PROP(Largeur)
    KV_FENCOMMUN_PROP(Hauteur)
    KV_FENCOMMUN_PROP(Colonne)
    KV_FENCOMMUN_PROP(Ligne)
    KV_FENCOMMUN_PROP(XInitial)
    KV_FENCOMMUN_PROP(YInitial)
    KV_FENCOMMUN_PROP(LargeurInitiale)
    KV_FENCOMMUN_PROP(HauteurInitiale)
    KV_FENCOMMUN_PROP(LargeurMin)
    KV_FENCOMMUN_PROP(HauteurMin)
    KV_FENCOMMUN_PROP(LargeurMax)
    KV_FENCOMMUN_PROP(HauteurMax)
#undef KV_FENCOMMUN_PROP
    // The setter of MenuContextuel belongs to the context menus.
    void xGet_PropMenuContextuel(CAny* pclResultat, const STProp* pstProp) override;
    // DoubleClic, for the derived classes that carry it.
    void _SetPropDoubleClic(const CAny& clValeur);
    void _clGetPropDoubleClic(CAny* pclResultat);

protected:
    // In declaration order.
    CStyle* m_pclStyle = nullptr;
    int32_t m_nRefCount = 1;  // changed atomically
    CVueBase* m_pclVue = nullptr;
    CControleurBase* m_pclControleur = nullptr;
    int32_t m_nX = 0, m_nY = 0;
    int32_t m_nLargeurClient = 0, m_nHauteurClient = 0;
    int32_t m_nLargeur = 0, m_nHauteur = 0;
    int32_t m_nXInitial = 0, m_nYInitial = 0;
    int32_t m_nLargeurInitiale = 0, m_nHauteurInitiale = 0;
    int32_t m_nLargeurMin = 0, m_nHauteurMin = 0;
    int32_t m_nLargeurMax = TAILLE_MAX_AUCUNE, m_nHauteurMax = TAILLE_MAX_AUCUNE;
    int32_t m_bVisibleInitial = 1;
    int32_t m_nXRefAncrage = 0, m_nYRefAncrage = 0;
    int32_t m_nLargeurRefAncrage = 0, m_nHauteurRefAncrage = 0;
    int32_t m_nDecalageClientX = 0, m_nDecalageClientY = 0;
    FEN_ETAT m_eEtat = FEN_ACTIF;
    int32_t m_nEtatInitial = 0;
    int32_t m_bVisible = 1;
    CTString m_sTexte1, m_sTexte2, m_sTexte3;
    int32_t m_nEntierCommun = 0;
    CTString m_sMessage;
    CSTRStandard m_clNomClicDroit;
    CSTRStandard m_clNomDoubleClic;
    CTString m_sNote;
    CTString m_sTitreNote;
    CTString m_sMenuContextuel;
    // Bit 1 (0x02): modified; bit 6 (0x40): window updates locked.
    uint8_t m_byFlags = 0;
    uint8_t m_byFlags2 = 0;
    CIObjetAPCodeOBJ* m_pclAgregat = nullptr;
    ISurchargeTraitement* m_piSurcharge = nullptr;
    uint64_t m_qwMot1 = 0;
    uint32_t m_dwMot = 0x20000;
    CTabLibelleFaa* m_pclTabLibelleFaa = nullptr;
    uint64_t m_qwMot2 = 0;
    ITableEvenementWM* m_piTableWM = nullptr;
    CAnimateurObj* m_pclAnimateur = nullptr;
    // Whether the widget is meant to be shown now (the Qt side's SetVisible).
    int32_t m_bVisibleApplique = 1;

    static constexpr uint8_t FLAG_MODIFIE = 0x02;
    static constexpr uint8_t FLAG_VERROU_MAJ = 0x40;
};
