// Objects with code of the GUI module: the base of every window, control,
// column and menu option. On top of CObjetAPCode it gives the dynamic-object
// interface, the event-code tables and the running of event code, the focus
// protocol with entry and exit codes, full and telemetry names, type names
// and the property path: bGetPropriete / bSetPropriete take a property
// number, look it up in gTabProp (TabProp.h) and call the accessor pair that
// the entry names. Every accessor pair is a virtual that throws
// CXPropNomImplemente until a window or control class overrides it.
#pragma once
#include <cstdint>

#include "base/abi/IDumpMemoire.h"
#include "base/abi/IObjetBase.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ListeProprietes.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/objet/TabProp.h"

class CDescPolice;
class IImagePNT;
class CPolice;
struct CLogFont96;
class INiveauPile;
class CObjetAPCodeOBJ;
class IVisiteurTraduction;

// The interface of an object with code that leaves the module (its
// aggregate). Order chosen here, once.
class IObjetAPCodeOBJ {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // The object behind the interface.
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() = 0;
    virtual bool bGetProprieteGen(int nPropriete, CAny* pclResultat, CXError* pclErreur) = 0;
    virtual bool bSetProprieteGen(int nPropriete, const CAny& clValeur, CXError* pclErreur) = 0;

protected:
    ~IObjetAPCodeOBJ() = default;
};

// The aggregate of an object with code: a back pointer, sharing the
// object's reference count.
class CIObjetAPCodeOBJ : public IObjetAPCodeOBJ {
public:
    explicit CIObjetAPCodeOBJ(CObjetAPCodeOBJ* pclObjet) : m_pclObjet(pclObjet) {}
    virtual ~CIObjetAPCodeOBJ() = default;
    int vAddRef() override;
    int vRelease() override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() override { return m_pclObjet; }
    bool bGetProprieteGen(int nPropriete, CAny* pclResultat, CXError* pclErreur) override;
    bool bSetProprieteGen(int nPropriete, const CAny& clValeur, CXError* pclErreur) override;

private:
    CObjetAPCodeOBJ* m_pclObjet;
};

// Classes the casts name; each is built with its own control.
#define KV_CASTS_OBJ_1(C)                                                                                       \
    C(vpclCastToFenCommunWin32, CFenCommunWin32) C(pclGetFenCommunBase, CFenCommun) C(pclCastToChamp, CChamp)    \
    C(pclGetoptionMenu, COptionMenu) C(pclCastToColonneDeTable, CColonneDeTable)                                  \
    C(pclCastToGroupeChamp, CGroupeChamp) C(vpclCastToVoletBase, CVoletBase) C(pclCastToVoletOnglet, CVoletOnglet) \
    C(pclCastToVoletSideBar, CVoletSideBar) C(pclCastToSuperChamp, CSuperChamp)                                   \
    C(pclCastToChampConteneurChamp, CChampConteneurChamp) C(pclCastToOptionInterrupteur, COptionInterrupteur)     \
    C(pclGetConteneur, CConteneurChamp) C(vpclCastToChampSaisie, CSaisie) C(vpclCastToCombo, CChampCombo)    \
    C(vpclCastToComboEnSaisie, CChampComboEnSaisie) C(pclCastToChampAx, CChampAx) C(pclCastToChampHtml, CChampHtml) \
    C(vpclCastToChampImage, CChampImage) C(vpclCastToFenPrincipale, CFenPrincipale)                               \
    C(vpclCastToAscenceur, CAscenseur) C(vpclCastToRangeSlider, CChampRangeSlider)                                \
    C(vpclCastToChampAVoletBase, CChampAVoletBase) C(vpclCastToChampGraphe, CChampGraphe)                         \
    C(vpclCastToRegroupementRuban, CRegroupementRuban) C(vpclCastToChampRuban, CChampRuban)                       \
    C(vpclCastToConteneurChamps, CConteneurChamp) C(vpclCastToRuptureZR, CRuptureZR)
#define KV_CASTS_OBJ_2(C)                                                                                       \
    C(vpclCastToCelluleTable, CCelluleTable) C(vpclCastToFenetreInterne, CChampFenetreInterne)                    \
    C(vpclCastToModeleDeChamp, CModeleDeChamp) C(vpclCastToChampJauge, CChampJauge)                               \
    C(vpclCastToChampJaugeInfinie, CChampJaugeInfinie) C(vpclCastToZML, CChampZML)                                \
    C(vpclCastToChampTable, CChampTable) C(vpclCastToChampTableHierachique, CChampTableHierarchique)              \
    C(vpclCastToChampZR, CChampZR) C(vpclCastToActionBar, CActionBar) C(vpclCastToChampOnglet, CChampOnglet)       \
    C(vpclCastToChampSideBar, CChampSideBar) C(vpclCastToChampInterrupteur, CInterrupteur)                   \
    C(vpclCastToChampSelecteur, CSelecteur) C(vpclCastToChampPotIt, CChampPotIt)                             \
    C(vpclCastToChampBouton, CChampBouton) C(vpclCastToChampFil, CChampFil) C(vpclCastToChampTiroir, CChampTiroir) \
    C(vpclCastToChampLayout, CChampLayout) C(vpclCastToPlan, CPlan) C(vpclCastToPanneau, CPanneau)                 \
    C(vpclCastToCelluleZRChamp, CCelluleZRChamp)
#define KV_DECLARE_CLASSE_CAST(nom, Classe) class Classe;
KV_CASTS_OBJ_1(KV_DECLARE_CLASSE_CAST)
KV_CASTS_OBJ_2(KV_DECLARE_CLASSE_CAST)
#undef KV_DECLARE_CLASSE_CAST

class CObjetAPCodeOBJ : public CObjetAPCode, public virtual IObjetBase {
public:
    CObjetAPCodeOBJ() = default;
    ~CObjetAPCodeOBJ() override;

    // The hooks towards windows, application and back end (module-wide; null
    // puts the neutral ones back). The caller keeps it alive.
    static void s_SetEnvironnement(IEnvironnementObjet* pi);
    static IEnvironnementObjet& s_Environnement();
    // The property's internal language name for errors 10017 (the gate sets
    // it; an empty name without it).
    using PFN_NOMPROP = void (*)(int nPropriete, CTString& sNom);
    static void s_SetNomPropLangInterne(PFN_NOMPROP pfn);
    static PFN_NOMPROP s_pfnGetNomPropLangInterne();
    static void s_GetNomPropLangInterne(int nPropriete, CTString& sNom);

    // ---- CObjetAPCode ----
    void CreateAgregat() override;
    // The language parent's database context; null without a parent.
    INQContextExtended* pclGetNQContext() override;
    IObjetAPCodeOBJ* PIGetObjetAPCodeOBJ() override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() override { return this; }
    IObjetAPCodeOBJ* PIGetParent() override { return PIGetParentKL(); }
    IObjetAPCodeOBJ* vpiGetParentGpu() override { return PIGetParentKL(); }
    bool vbTraitementExiste(uint32_t n) override;
    void vGetNomPourTelemetrie(CTString& sNom) override;
    void vGetNomTypeEnClairPourLangue(CTString& sNom, int nLangue) override;
    CObjetAPCode* pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) override;
    CObjetAPCode* vpclGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) override;
    // A converter bound to the object, through the window that owns it
    // (ConvertisseurUniteEcran.h); it must not outlive the object.
    IConvertisseurUniteEcran* vpiGetConvertisseurUniteEcran() override;

    // ---- Virtual operations added, in slot order ----
    virtual void* pclCreateIFenCommun() { return nullptr; }
    virtual void* hGetMenuHandle() { return nullptr; }
    virtual void* PIGetAutomDriver() { return nullptr; }
    // The language parent's interface with one more reference, or null.
    virtual IObjetAPCodeOBJ* PIGetParentKL();
    virtual QWidget* hGetHwndChamp() { return nullptr; }
    virtual const wchar_t* pszNomSourceIFrame() { return nullptr; }
    // Kind 0: the used event codes; 1: the optional ones; other kinds false.
    virtual bool bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, int nGenre);
    virtual void* vpiGetInterfJaugeExe() { return nullptr; }
    virtual bool vbDansZROUZML() { return false; }
    virtual void* PICastToChampTBLR() { return nullptr; }
    virtual void* vpiCastToIChampEditeurImage() { return nullptr; }
    virtual bool vbInitOK();
    virtual void* PICastToMenu() { return nullptr; }
    // Whether the window-message table holds the message.
    virtual bool vbEvenementKLSurMessageWin32Existe(uint32_t nMessage);
    virtual bool vbEstChampDansRuban() { return false; }
    // Entry nPropriete of gTabProp called on the object; CXPropNomImplemente
    // and CXError pass. A number outside 0..381 throws CXPropNomImplemente.
    virtual void xSetPropriete(int nPropriete, const CAny& clValeur);
    virtual void xGetPropriete(int nPropriete, CAny* pclResultat);
    int vAddRef() override;
    int vRelease() override;
    int veGetFamille() override { return 1; }
    IObjetAPCodeOBJ* vpiGetIObjetAPCodeOBJ() override { return PIGetObjetAPCodeOBJ(); }
    virtual int eGetIdType() { return nGetIDObjet(); }
    virtual const CNomStandard* vczGetNomCacheRechKL() { return &clGetNomStandard(); }
    virtual const wchar_t* vpszGetNameEnumereChamp() { return pszGetName(); }
    // The object itself when nFlags without bit 4 is not 0 and the name
    // matches; containers search their children.
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags);
#define KV_DECLARE_CAST(nom, Classe) \
    virtual Classe* nom() { return nullptr; }
    KV_CASTS_OBJ_1(KV_DECLARE_CAST)
    virtual bool vbSupporteNULLNQ() { return false; }
    KV_CASTS_OBJ_2(KV_DECLARE_CAST)
#undef KV_DECLARE_CAST
    // The main window seen as an object with code, or null.
    virtual CObjetAPCodeOBJ* vpclGetParentKL();
    virtual CFenCommun* vpclGetFenCommunProtegeDelThis() { return pclGetFenCommunBase(); }
    // Both throw CXPropNomImplemente. vSetFont applies a logical font and a
    // colour (0xFBADC0DE: no colour given, the object keeps its own).
    virtual CPolice* vpclGetGetPolice();
    virtual void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur);
    virtual bool vbEstColonneDeTable() { return false; }
    virtual void vSetRestrictionGPU(int) {}
    // The main window of the window part, or null.
    virtual CFenPrincipale* _vpclGetFenPrincipale();
    virtual bool vbInPcodeDeSortie() { return false; }
    virtual bool vbInPcodeDEntree() { return false; }
    virtual bool vbInPcodeDeModif() { return false; }
    virtual bool vbOwnHwnd() { return false; }
    virtual void* vhGetHandleKL() { return nullptr; }
    virtual bool vbValeurEstNULLNQ() { return false; }
    virtual CObjetAPCodeOBJ* vpclGetObjetSiTrouveParNom() { return this; }
    virtual void vAddFilsToTableRechAnyChild(CObjetAPCodeOBJ*) {}
    virtual void vDelFilsToTableRechAnyChild(CObjetAPCodeOBJ*) {}
    virtual bool vbInPCodeAffichageDeLigne() { return false; }
    // The parent's full name, "." when not empty, then the display name.
    virtual void GetNomComplet(CTString& sNom);
    // The full name after its first "." (all of it without one).
    virtual void vGetNomCompletPourTrad(CTString& sNom);
    // These nine throw CXPropNomImplemente.
    virtual void vxGetPropIPile_Valeur(INiveauPile* piNiveau);
    virtual bool vbGetProp_Visible();
    virtual int vnGetProp_Occurrence();
    virtual int vnGetProp_Etat();
    virtual bool vbGetProp_Modifie();
    virtual int vnGetProp_X();
    virtual int vnGetProp_Y();
    virtual int vnGetProp_Largeur();
    virtual int vnGetProp_Hauteur();
    // The accessor pairs (ListeProprietes.h).
#define KV_DECLARE_PROP(nom, g, s)                                  \
    virtual void xSet_Prop##nom(const CAny& clValeur, const STProp* pstProp); \
    virtual void xGet_Prop##nom(CAny* pclResultat, const STProp* pstProp);
    KV_LISTE_PROPRIETES(KV_DECLARE_PROP)
#undef KV_DECLARE_PROP
    // The name's length plus 64 (not with bit 1 of nFlags); 64 or 0 unnamed.
    virtual int vnGetTaillePourDump(unsigned nFlags);
    virtual void vDumpSuppl(void*) {}
    virtual void vGetIdPourDump(CTString& sId);
    // Calls vSetFont; CXPropNomImplemente is swallowed.
    virtual void vForceCodePage(unsigned nCodePage);
    virtual bool vbMemeQWID(uint64_t qwID) { return qwID == qwGetID(); }
    virtual void* _piGetLocalisation();
    virtual void* _piGetLocalisation(IVM* piVM, const wchar_t* pszNom);
    virtual void vAjusteRectOuverturePopUp(CFenPrincipale*, int, void*) {}
    virtual unsigned vdwGetCodePageDeserial() { return 1252; }
    virtual void vSetAttAnimation(void*) {}
    virtual bool vbModeEdition();
    virtual void vSetInChangeAgencement(bool) {}
    virtual int vnExecuteFaaDialogueFermeture() { return 0; }
    // Hands the object's translatable texts to the visitor (VisiteurTraduction.h).
    virtual void vVisiteChaineATraduire(IVisiteurTraduction*) {}
    virtual bool vbInAccepteEntree() { return false; }
    // Run the entry and exit codes; true when the code accepted.
    virtual bool _vbAccepteEntree(int /*nCause*/) { return true; }
    virtual bool _vbAccepteSortie() { return true; }
    // The resource number of the type name.
    virtual int _nvGetNomTypeID() { return 747; }
    // Event tables: events ending with -1, window messages ending with 0.
    virtual const int32_t* pclGetTablePcodeUtilise() { return nullptr; }
    virtual const int32_t* _vpclGetTablePcodeOptionnelUtilise() { return nullptr; }
    virtual const uint32_t* pclGetTableWMCodeUtilise() { return nullptr; }

    // ---- Property path ----
    // True on success; false with the error filled (when given): 10017,
    // 10020, 10021, or a setter's own error. A getter's CXError passes.
    bool bGetPropriete(int nPropriete, CAny* pclResultat, CXError* pclErreur);
    bool bSetPropriete(int nPropriete, const CAny& clValeur, CXError* pclErreur);
    bool bGetProprieteGen(int nPropriete, CAny* pclResultat, CXError* pclErreur) {
        return bGetPropriete(nPropriete, pclResultat, pclErreur);
    }
    bool bSetProprieteGen(int nPropriete, const CAny& clValeur, CXError* pclErreur) {
        return bSetPropriete(nPropriete, clValeur, pclErreur);
    }
    // The property read straight into a stack level of the virtual machine.
    bool bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur);
    // The not-available pair of the entries this platform does not carry.
    void xGet_Prop_NonCE(CAny* pclResultat, const STProp* pstProp);
    void xSet_Prop_NonCE(const CAny& clValeur, const STProp* pstProp);
    // Copies the property from pclSource onto pclCible unless the program
    // changed it there (pclCible differs from pclReference); *pnChange 1
    // when copied, else 0.
    static void SetPropSiNonModifieEnProg(int nPropriete, CObjetAPCodeOBJ* pclCible, CObjetAPCodeOBJ* pclReference,
                                          CObjetAPCodeOBJ* pclSource, int* pnChange);

    // ---- Description readers ----
    // Reads one stored text of the object's description in the buffer's
    // string form, decoded in the object's code page for descriptions
    // (vdwGetCodePageDeserial); false, nothing moved, when none is there.
    bool bDeserialiseStrCurrentCP(CKVBuffer& clBuffer, CTString& sTexte);

    // ---- Names and types ----
    // The type name: resource string _nvGetNomTypeID() of the module.
    CTString clGetNomType();
    IObjetAPCodeOBJ* PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags);
    IObjetAPCodeOBJ* PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags);
    // True when psz equals, ignoring case, an item of the comma-separated list.
    static bool _bEstDansGroupe(const wchar_t* psz, const wchar_t* pszListe);

    // ---- Parents and context ----
    void* PIGetFenPrincipale();
    void* hGetFenPrincipale() { return nullptr; }
    unsigned dwActionGenerique(int, intptr_t) { return 0; }

    // ---- Event codes ----
    // True when the event is in the -1-terminated table; null answers false.
    static bool sbPCodeEstDansTable(const int32_t* pTable, eID_FEN_TRAITEMENT eEvenement);
    // Whether the object has event code for the event: kind 0 its own table
    // of used codes, 1 its optional table; other kinds false.
    bool bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement, int nGenre);
    // The predefined action number of the event's compiled code, or 0.
    int eGetActionPredefiniSurPCode(eID_FEN_TRAITEMENT eEvenement);
    // Runs the event code with its nParametre optional parameters when the
    // main window lives and accepts the run.
    void ExecutePCodeAvecParamOptionnel(eID_FEN_TRAITEMENT eEvenement, int nParametre, CXError* pclErreur);
    // Runs the event code: true when it ran and did not refuse. Flag 1: the
    // code's return value is collected (and copied into pclResultat when
    // given); flag 2: the pending resume-input request is preserved.
    enum : int { PCODE_AVEC_RETOUR = 1, PCODE_GARDE_REPRISE_SAISIE = 2 };
    bool bExecutePCodeAvecTest(eID_FEN_TRAITEMENT eEvenement, int nFlags, int nParametre, CAny* pclResultat);
    static STSauvePRS _stRazLastParamRepriseSaisie();
    static void _RestaureLastParamRepriseSaisie(const STSauvePRS& st);

    // ---- Focus ----
    // Moves the focus to pWidget of this object (cause 1 to 10), running the
    // holder's exit code and this object's entry code. False when a code
    // refused or the window cannot become active.
    bool bSetFocusObjet(int nCause, QWidget* pWidget, CObjetAPCodeOBJ* pclDetenteur, CObjetAPCodeOBJ* pclEnCours);
    // The object whose exit code ran last, null when none.
    static CObjetAPCodeOBJ* s_pclGetLastObjetCodeSortieExecute();
    static void s_SetLastObjetCodeSortieExecute(CObjetAPCodeOBJ* pcl);

    // ---- Warnings ----
    // Raises run-time warning nWarning about the object: the module's
    // message nWarning formatted with the printf-style arguments, at the
    // non-fatal level, handed to the environment's LeveWarningExec.
    void LeveWarningExecChamp(ePORTEE_WARNING_EXEC ePortee, int nWarning, ...);
    void LeveWarningExecChampCXError(ePORTEE_WARNING_EXEC, CXError*) {}

    // ---- Dump ----
    // A dump receiver: kind, label, size in bytes, owner; the virtual
    // machine's memory dump itself (base/abi/IDumpMemoire.h).
    using IDumpObjet = IDumpMemoire;
    // Reports an image (kind 22, bits per pixel x width x height / 8 bytes),
    // then the object as its owner. Nothing without an image.
    void DumpImage(IDumpObjet* piDump, const void* pImage, int nBitsParPixel, int nLargeur, int nHauteur,
                   const wchar_t* pszLibelle);
    // The same for a painter image, sized through its interface (32 bits
    // per pixel).
    void DumpImagePNT(IDumpObjet* piDump, IImagePNT* piImage, const wchar_t* pszLibelle);
};
