// The interface of a control as other modules and the virtual machine hold
// it (IChamp), and its plain aggregate CIChamp. The interfaces are pure,
// without data or virtual destructor; slot order is part of the interface
// (callers built elsewhere call by position), so reserved slots keep their
// places. An IChamp object has two interface pointers: the first carries the
// IObjet, IFen, IFenCommun and IChamp slots, the second the object-with-code
// table (IObjet, IObjetAPCode, IObjetAPCodeOBJTable).
//
// The object-with-code face that the rest of the module already passes
// around (IObjetAPCodeOBJ, five slots) is a further base of the aggregate,
// after the two interface pointers: the control stores that face as its
// aggregate so that every existing user keeps working.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CAny;
class CChamp;
class CNomStandard;
class CObjet;
class CObjetAPCode;
class CObjetAPCodeOBJ;
class CSimpleBuffer;
class CXError;
class IAppelMethode;
class IConvertisseurUniteEcran;
class INQContextExtended;
class INiveauPile;
class IObjetAPCodeETA;
class IObjetAPCodeGRF;
class IObjetAPCodePage;
class IObjetBase;
class IPlateforme;
class IStyle;
class ISupplPropStyleEd;
class ISurchargeTraitement;
class IVM;
class IVisiteurLibAff;
class QWidget;
struct STIDSerializeTexte;

// Window-system handles as this system's layer has them: a window is its
// widget; menus, instances and cursors are opaque.
using HWND_CHAMP = QWidget*;
using HMENU_CHAMP = void*;
using HINSTANCE_CHAMP = void*;
using HCURSOR_CHAMP = void*;
// Property numbers and event-code kinds, as the object model numbers them.
using EPropriete = int;
using eTypeCodeOBJ = int;
using STIDFormatTexte = STIDSerializeTexte;

class IObjet {
public:
    virtual void DestroyAgregat() = 0;      // 0
    virtual void AddRef() = 0;              // 1
    virtual int Release() = 0;              // 2
    virtual CObjet* pclGetObjet() = 0;      // 3

protected:
    ~IObjet() = default;
};

class IFen : public IObjet {
public:
    virtual int Create(const wchar_t* pszNom, unsigned int nStyle, RECT rc, HWND_CHAMP hParent, HMENU_CHAMP hMenu,
                       HINSTANCE_CHAMP hInstance) = 0;  // 4
    virtual void Destroy() = 0;                         // 5
    virtual uint32_t dwGetId() = 0;                     // 6

protected:
    ~IFen() = default;
};

// The object-with-code face: 66 slots after those of IObjet.
class IObjetAPCode : public IObjet {
public:
    // Identity (4..10)
    virtual const wchar_t* pszGetName() = 0;
    virtual void SetName(const wchar_t* psz) = 0;
    virtual uint64_t qwGetID() = 0;
    virtual void GenerateNewID() = 0;
    virtual INQContextExtended* pclGetNQContext() = 0;
    virtual CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) = 0;
    virtual IVM* piGetVM() = 0;
    // Lookups and casts (11..26)
    virtual IObjetAPCodeOBJ* PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) = 0;
    virtual IObjetAPCodeOBJ* PIGetObjetAPCodeOBJ() = 0;
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) = 0;
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() = 0;
    virtual IObjetAPCodeETA* PIGetObjetAPCodeETA() = 0;
    virtual const wchar_t* pszGetNomSource(CXError* pclErreur) = 0;
    virtual IObjetAPCodePage* PIGetObjetAPCodePage() = 0;
    virtual void* vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) = 0;
    virtual void* vpclGetObjetAPCodePage() = 0;
    virtual int eGetFamille() = 0;
    virtual int nGetIDObjet() = 0;
    virtual IObjetAPCodeOBJ* PIGetParent() = 0;
    virtual IObjetAPCodeGRF* PIGetObjetAPCodeGRF() = 0;
    virtual IObjetAPCodeOBJ* PIGetObjetAPCodeOBJOwner() = 0;
    virtual void SetQWID(uint64_t qwID) = 0;
    virtual IObjetBase* piGetObjetBase() = 0;
    // Processing overrides and sub-objects (27..35)
    virtual int vbSetTraitementChamp(ISurchargeTraitement* pi) = 0;
    virtual void* vpiGetTraitementChamp() = 0;
    virtual IObjetBase* piGetObjetCourantMosa() = 0;
    virtual int veGetOperationSousObjet() = 0;
    virtual CObjetAPCode* piGetSousObjetIndice(int nIndice, CXError* pclErreur) = 0;
    virtual CObjetAPCode* piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) = 0;
    virtual void* vpclGetObjetAPCodeETA() = 0;
    virtual int vbNePasGarderEnCache() = 0;
    virtual void* vpiGetInterfaceGenerique(int n) = 0;
    // Model casts and naming (36..54)
    virtual void* vpiCastToIModeleAgendaAddRef() = 0;
    virtual int vbEnModeFaa(unsigned int n) = 0;
    virtual void* vpiCastToIModeleTimeligneAddRef() = 0;
    virtual IObjetAPCodeOBJ* vpiGetParentGpu() = 0;
    virtual void vGetNomTypeEnClair(CTString* ps) = 0;
    virtual void* vpiCastToIModeleGanttAddRef() = 0;
    virtual int vbIsValidExec() = 0;
    virtual void vOnTraitementChampChange(int n) = 0;
    virtual uint16_t vwGetTypePourPropriete(int n) = 0;
    virtual int vbTraitementExiste(int n) = 0;
    virtual void* vpiGetITestableControleur() = 0;
    virtual IConvertisseurUniteEcran* vpiGetConvertisseurUniteEcran() = 0;
    virtual const wchar_t* vpszGetNomOrigineClone() = 0;
    virtual void vGetNomPourTelemetrie(CTString* ps) = 0;
    virtual void* vpiGetExportOuImpressionNoRef() = 0;
    virtual void* vpiCastToIModeleDocTexteAddRef() = 0;
    virtual void GetIDSerializeTexte(STIDFormatTexte* pst) = 0;
    virtual IObjetAPCodeOBJ* PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) = 0;
    virtual void vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) = 0;
    // Reserved (55..69)
    virtual void _OAP18_RESERVED5() = 0;
    virtual void _OAP18_RESERVED6() = 0;
    virtual void _OAP18_RESERVED7() = 0;
    virtual void _OAP18_RESERVED8() = 0;
    virtual void _OAP18_RESERVED9() = 0;
    virtual void _OAP18_RESERVED11() = 0;
    virtual void _OAP18_RESERVED12() = 0;
    virtual void _OAP18_RESERVED13() = 0;
    virtual void _OAP18_RESERVED14() = 0;
    virtual void _OAP18_RESERVED15() = 0;
    virtual void _OAP18_RESERVED16() = 0;
    virtual void _OAP18_RESERVED17() = 0;
    virtual void _OAP18_RESERVED18() = 0;
    virtual void _OAP18_RESERVED19() = 0;
    virtual void _OAP18_RESERVED20() = 0;

protected:
    ~IObjetAPCode() = default;
};

// The full object-with-code table of GUI objects: 32 slots after those of
// IObjetAPCode (the second interface pointer of a control).
class IObjetAPCodeOBJTable : public IObjetAPCode {
public:
    // 70..85
    virtual CObjetAPCode* pclGetObjetAPCode() = 0;
    virtual CObjetAPCode* pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) = 0;
    virtual void* pclCreateIFenCommun() = 0;
    virtual void* PIGetFenPrincipale() = 0;
    virtual void* hGetFenPrincipale() = 0;
    virtual HMENU_CHAMP hGetMenuHandle() = 0;
    virtual void* PIGetAutomDriver() = 0;
    virtual CTString clGetNomType() = 0;
    virtual IObjetAPCodeOBJ* PIGetParentKL() = 0;
    virtual HWND_CHAMP hGetHwndChamp() = 0;
    virtual uint32_t dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) = 0;
    virtual const wchar_t* _OAPO_LIBRE() = 0;
    virtual const wchar_t* pszNomSourceIFrame() = 0;
    virtual int bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) = 0;
    virtual int bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) = 0;
    virtual void ForceCodePageEdionObjet(int nCodePage) = 0;
    // 86..95 (the two property slots share the signatures of the module's
    // five-slot face, so one operation answers both tables)
    virtual void* vpiGetInterfJaugeExe() = 0;
    virtual int vbDansZROUZML() = 0;
    virtual void* PICastToChampTBLR() = 0;
    virtual bool bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur, CXError* pclErreur) = 0;
    virtual bool bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) = 0;
    virtual void* vpiCastToIChampEditeurImage() = 0;
    virtual int vbInitOK() = 0;
    virtual void* PICastToMenu() = 0;
    virtual int vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) = 0;
    virtual int vbEstChampDansRuban() = 0;
    // Reserved (96..101)
    virtual void _OAPO9_RESERVED8() = 0;
    virtual void _OAPO9_RESERVED9() = 0;
    virtual void _OAPO9_RESERVED10() = 0;
    virtual void _OAPO9_RESERVED11() = 0;
    virtual void _OAPO9_RESERVED12() = 0;
    virtual void _OAPO9_RESERVED13() = 0;

protected:
    ~IObjetAPCodeOBJTable() = default;
};

// What windows and controls share: 59 slots after those of IFen (7..65) on
// the first pointer; the object-with-code table is the second pointer.
class IFenCommun : public IFen, public IObjetAPCodeOBJTable {
public:
    enum FEN_ETAT : int32_t { FEN_ACTIF = 0, FEN_LECTURE_SEULE = 1, FEN_ETAT_2 = 2, FEN_GRISE = 3, FEN_GRISE_4 = 4 };

    // The four IObjet slots are the same operations on both pointers (they
    // keep slots 0 to 3 of each).
    void DestroyAgregat() override = 0;
    void AddRef() override = 0;
    int Release() override = 0;
    CObjet* pclGetObjet() override = 0;

    // Window on screen (7, 8)
    virtual HWND_CHAMP hGetHwnd() = 0;
    virtual int bCreeALEcran(HWND_CHAMP hParent, int n) = 0;
    // Geometry (9..23)
    virtual void SetPosition(int nX, int nY) = 0;
    virtual void SetPositionInitialeEd(int nX, int nY) = 0;
    virtual void SetSize(int nLargeur, int nHauteur) = 0;
    virtual void SetSizeInitialeEd(int nLargeur, int nHauteur) = 0;
    virtual int nGetPosX() = 0;
    virtual int nGetPosY() = 0;
    virtual int nGetPosXInitial() = 0;
    virtual int nGetPosYInitial() = 0;
    virtual int nGetLargeur() = 0;
    virtual int nGetHauteur() = 0;
    virtual int nGetLargeurInitiale() = 0;
    virtual int nGetHauteurInitiale() = 0;
    virtual int nGetLargeurInt() = 0;
    virtual int nGetHauteurInt() = 0;
    virtual void GetOffsetZoneClient(int* pnX, int* pnY) = 0;
    // Visibility and state (24..32)
    virtual void ShowWindow(int nCommande) = 0;
    virtual void EnableWindow(int bActive) = 0;
    virtual int bIsWindowVisible() = 0;
    virtual int bIsWindowEnabled() = 0;
    virtual void SetState(FEN_ETAT eEtat) = 0;
    virtual FEN_ETAT eGetState() = 0;
    virtual void SetCursor(HCURSOR_CHAMP hCurseur) = 0;
    virtual void GetCadreInterne(RECT* prc) = 0;
    virtual void DonneTailleCorrecte(RECT* prc) = 0;
    // Event code, drawing and configuration (33..50)
    virtual int bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) = 0;
    virtual void MAJZoneNC() = 0;
    virtual void ExecutePCode(eID_FEN_TRAITEMENT eEvenement) = 0;
    virtual IVM* piGetVM() override = 0;
    virtual void* hGetMemoryDC(CXError* pclErreur) = 0;
    virtual int nGetNumHelp() = 0;
    virtual void SetNumHelp(int n) = 0;
    virtual const uint32_t* pclGetTableWMCodeUtilise() = 0;
    virtual void AddWMEvent(unsigned int nMessage, IAppelMethode* pi) = 0;
    virtual int bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) = 0;
    virtual void GetCheminCleConfiguration(CTString* ps) = 0;
    virtual void GetCheckSumConfiguration(CTString* ps) = 0;
    virtual void* PIGetMenuFaa() = 0;
    virtual void SetPositionEx(int nX, int nY, int n) = 0;
    virtual void* piCreeTableFaa() = 0;
    virtual int vbCopieHdcWin32VersChamp(void* hdc, int nX, int nY, CXError* pclErreur) = 0;
    virtual int vbCodeInitExecuteEntierement() = 0;
    virtual void vGetNomCompletPourTest(CTString* ps) = 0;
    // Reserved (51..65)
    virtual void _FC_RESERVED1() = 0;
    virtual void _FC_RESERVED2() = 0;
    virtual void _FC_RESERVED3() = 0;
    virtual void _FC_RESERVED4() = 0;
    virtual void _FC_RESERVED5() = 0;
    virtual void _FC_RESERVED6() = 0;
    virtual void _FC_RESERVED7() = 0;
    virtual void _FC_RESERVED8() = 0;
    virtual void _FC_RESERVED9() = 0;
    virtual void _FC_RESERVED10() = 0;
    virtual void _FC_RESERVED11() = 0;
    virtual void _FC_RESERVED12() = 0;
    virtual void _FC_RESERVED13() = 0;
    virtual void _FC_RESERVED14() = 0;
    virtual void _FC_RESERVED15() = 0;

protected:
    ~IFenCommun() = default;
};

// What controls add: 69 slots (66..134) on the first pointer.
class IChamp : public IFenCommun {
public:
    // Style, caption and description (66..72)
    virtual IStyle* pICreateAndGetStyle() = 0;
    virtual void SetLibelle(const wchar_t* psz) = 0;
    virtual const wchar_t* pszGetLibelle() = 0;
    virtual void xToBuffer(CSimpleBuffer* pcl) = 0;
    virtual void xFromBuffer(const CSimpleBuffer* pcl) = 0;
    virtual void xStyleToBuffer(CSimpleBuffer* pcl) = 0;
    virtual void xStyleFromBuffer(CSimpleBuffer* pcl) = 0;
    // Keyboard and grouping (73..82)
    virtual void SetTabStop(int b) = 0;
    virtual int bGetTabStop() = 0;
    virtual void SetLettreAppel(unsigned int n) = 0;
    virtual uint32_t dwGetLettreAppel() = 0;
    virtual void GetOrigineFenetreParent(int* pnX, int* pnY) = 0;
    virtual const wchar_t* pszGetNomGroupe() = 0;
    virtual void AffecteGroupe(const wchar_t* psz) = 0;
    virtual void RechargeImage() = 0;
    virtual wchar_t cGetSeparateurMillier() = 0;
    virtual wchar_t cGetSeparateurDecimal() = 0;
    // Z-order, data and focus (83..89)
    virtual int nGetZOrder() = 0;
    virtual void SetZOrder(int n) = 0;
    virtual void SetZOrderDirect(int n) = 0;
    virtual void FichierVersChamp(INQContextExtended* pi) = 0;
    virtual void onModifStyle() = 0;
    virtual void SetPrendFocus(int b) = 0;
    virtual int bGetPrendFocus() = 0;
    // Help and persistence (90..98)
    virtual void SetTitreAide(const wchar_t* psz) = 0;
    virtual const wchar_t* pszGetTitreAide() = 0;
    virtual void SetTexteAide(const wchar_t* psz) = 0;
    virtual const wchar_t* pszGetTexteAide() = 0;
    virtual void SetValeurPersistante(int b) = 0;
    virtual int bGetValeurPersistantee() = 0;
    virtual void SetSize_AvecAncrage(int nLargeur, int nHauteur) = 0;
    virtual void _CHAMP_LIBRE01() = 0;
    virtual void _CHAMP_LIBRE02() = 0;
    // Templates and run-time creation (99..102)
    virtual void SetChampModeleBase(const wchar_t* psz) = 0;
    virtual const wchar_t* pszGetChampModeleBase() = 0;
    virtual void InitApresCreateEnExec() = 0;
    virtual void DestroyCreateEnExec() = 0;
    // Coordinates and conditional formatting (103..115)
    virtual void ConvertPointClientParentToClientFen(POINT* pst) = 0;
    virtual void ConvertPointClientFenToClientParent(POINT* pst) = 0;
    virtual void* piGetMiseEnFormeConditonnelle() = 0;
    virtual int bGetRectAfficheImageEtoileMef(RECT* prc, int n) = 0;
    virtual void OnModifEnFormeConditonnelleEd() = 0;
    virtual void SetIPlateformeCE(IPlateforme* pi) = 0;
    virtual int nGetFacteurVgaEd() = 0;
    virtual void SetFacteurVgaEd(int n) = 0;
    virtual int vbChampNatif() = 0;
    virtual void vSetChampNatif(int b) = 0;
    virtual void* piCreeMiseEnFormeConditonnelleVide() = 0;
    virtual void SetInterfMoreStyleEd(ISupplPropStyleEd* pi) = 0;
    virtual void vVisiteLibelleAffiche(IVisiteurLibAff* pi) = 0;
    // Telemetry, anchoring and companion pictogram (116..123)
    virtual int bResultatTlmPossibleEd() = 0;
    virtual void SetColonneBaseAncrage(const wchar_t* psz) = 0;
    virtual const wchar_t* pszGetColonneBaseAncrage() = 0;
    virtual void SetForceDessinFocusEd(int b) = 0;
    virtual void* piGetInfoPictoAmi() = 0;
    virtual int bGetRectDessinPictoAmi(RECT* prc) = 0;
    virtual bool bGetAccepteChangeGabaritExec() = 0;
    virtual void SetAccepteChangeGabaritExec(bool b) = 0;
    // Reserved (124..134)
    virtual void xzz_RESERVED_CHP_7() = 0;
    virtual void xzz_RESERVED_CHP_8() = 0;
    virtual void xzz_RESERVED_CHP_9() = 0;
    virtual void xzz_RESERVED_CHP_10() = 0;
    virtual void xzz_RESERVED_CHP_11() = 0;
    virtual void xzz_RESERVED_CHP_12() = 0;
    virtual void xzz_RESERVED_CHP_13() = 0;
    virtual void xzz_RESERVED_CHP_14() = 0;
    virtual void xzz_RESERVED_CHP_15() = 0;
    virtual void xzz_RESERVED_CHP_16() = 0;
    virtual void xzz_RESERVED_CHP_17() = 0;

protected:
    ~IChamp() = default;
};

// The aggregate of a control over its interface TInterface (IChamp, or an
// interface derived from it that a control kind adds slots to): a back
// pointer (not counted, not owned) and nothing else of its own; every IChamp
// slot forwards to the control. It is also the control's five-slot
// object-with-code face (a third base, after the two interface pointers),
// which is what the control stores as its aggregate.
//
// A template so that the slots an interface adds after IChamp's follow them
// directly in the first pointer: the overriders of the second pointer's
// slots that this class declares take entries of their own in the first
// table, after the interface's slots, and its destructor comes first among
// them (slot 135 for IChamp itself). Its members are in
// gui/champ/CIChampT.h, instantiated once for each interface.
template <class TInterface>
class CIChampT : public TInterface, public CIObjetAPCodeOBJ {
public:
    explicit CIChampT(CChamp* pclChamp);
    // Frees the aggregate only (the first slot after the interface's).
    ~CIChampT() override;
    CIChampT(const CIChampT&) = delete;
    CIChampT& operator=(const CIChampT&) = delete;

    CChamp* pclGetChamp() const { return m_pclChamp; }

    // IObjet
    void DestroyAgregat() override;
    void AddRef() override;
    int Release() override;
    CObjet* pclGetObjet() override;
    // IFen
    int Create(const wchar_t* pszNom, unsigned int nStyle, RECT rc, HWND_CHAMP hParent, HMENU_CHAMP hMenu,
               HINSTANCE_CHAMP hInstance) override;
    void Destroy() override;
    uint32_t dwGetId() override;
    // IObjetAPCode
    const wchar_t* pszGetName() override;
    void SetName(const wchar_t* psz) override;
    uint64_t qwGetID() override;
    void GenerateNewID() override;
    INQContextExtended* pclGetNQContext() override;
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    IVM* piGetVM() override;
    IObjetAPCodeOBJ* PIGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) override;
    IObjetAPCodeOBJ* PIGetObjetAPCodeOBJ() override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJ() override;
    IObjetAPCodeETA* PIGetObjetAPCodeETA() override;
    const wchar_t* pszGetNomSource(CXError* pclErreur) override;
    IObjetAPCodePage* PIGetObjetAPCodePage() override;
    void* vpclGetObjetAPCodePageFromName(const wchar_t* psz, int nFlags) override;
    void* vpclGetObjetAPCodePage() override;
    int eGetFamille() override;
    int nGetIDObjet() override;
    IObjetAPCodeOBJ* PIGetParent() override;
    IObjetAPCodeGRF* PIGetObjetAPCodeGRF() override;
    IObjetAPCodeOBJ* PIGetObjetAPCodeOBJOwner() override;
    void SetQWID(uint64_t qwID) override;
    IObjetBase* piGetObjetBase() override;
    int vbSetTraitementChamp(ISurchargeTraitement* pi) override;
    void* vpiGetTraitementChamp() override;
    IObjetBase* piGetObjetCourantMosa() override;
    int veGetOperationSousObjet() override;
    CObjetAPCode* piGetSousObjetIndice(int nIndice, CXError* pclErreur) override;
    CObjetAPCode* piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) override;
    void* vpclGetObjetAPCodeETA() override;
    int vbNePasGarderEnCache() override;
    void* vpiGetInterfaceGenerique(int n) override;
    void* vpiCastToIModeleAgendaAddRef() override;
    int vbEnModeFaa(unsigned int n) override;
    void* vpiCastToIModeleTimeligneAddRef() override;
    IObjetAPCodeOBJ* vpiGetParentGpu() override;
    void vGetNomTypeEnClair(CTString* ps) override;
    void* vpiCastToIModeleGanttAddRef() override;
    int vbIsValidExec() override;
    void vOnTraitementChampChange(int n) override;
    uint16_t vwGetTypePourPropriete(int n) override;
    int vbTraitementExiste(int n) override;
    void* vpiGetITestableControleur() override;
    IConvertisseurUniteEcran* vpiGetConvertisseurUniteEcran() override;
    const wchar_t* vpszGetNomOrigineClone() override;
    void vGetNomPourTelemetrie(CTString* ps) override;
    void* vpiGetExportOuImpressionNoRef() override;
    void* vpiCastToIModeleDocTexteAddRef() override;
    void GetIDSerializeTexte(STIDFormatTexte* pst) override;
    IObjetAPCodeOBJ* PIGetObjetAPCodeFromNameStandard(const CNomStandard& clNom, int nFlags) override;
    void vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) override;
    void _OAP18_RESERVED5() override {}
    void _OAP18_RESERVED6() override {}
    void _OAP18_RESERVED7() override {}
    void _OAP18_RESERVED8() override {}
    void _OAP18_RESERVED9() override {}
    void _OAP18_RESERVED11() override {}
    void _OAP18_RESERVED12() override {}
    void _OAP18_RESERVED13() override {}
    void _OAP18_RESERVED14() override {}
    void _OAP18_RESERVED15() override {}
    void _OAP18_RESERVED16() override {}
    void _OAP18_RESERVED17() override {}
    void _OAP18_RESERVED18() override {}
    void _OAP18_RESERVED19() override {}
    void _OAP18_RESERVED20() override {}
    // IObjetAPCodeOBJTable
    CObjetAPCode* pclGetObjetAPCode() override;
    CObjetAPCode* pclGetObjetAPCodeFromName(const wchar_t* psz, int nFlags) override;
    void* pclCreateIFenCommun() override;
    void* PIGetFenPrincipale() override;
    void* hGetFenPrincipale() override;
    HMENU_CHAMP hGetMenuHandle() override;
    void* PIGetAutomDriver() override;
    CTString clGetNomType() override;
    IObjetAPCodeOBJ* PIGetParentKL() override;
    HWND_CHAMP hGetHwndChamp() override;
    uint32_t dwActionGenerique(uint64_t qwAction, uint64_t qwArgument) override;
    const wchar_t* _OAPO_LIBRE() override;
    const wchar_t* pszNomSourceIFrame() override;
    int bGetValPropDansNiveauPile(int nPropriete, INiveauPile* piNiveau, CXError* pclErreur) override;
    int bPCodeInfo(eID_FEN_TRAITEMENT eEvenement, eTypeCodeOBJ eType) override;
    void ForceCodePageEdionObjet(int nCodePage) override;
    void* vpiGetInterfJaugeExe() override;
    int vbDansZROUZML() override;
    void* PICastToChampTBLR() override;
    bool bSetProprieteGen(EPropriete ePropriete, const CAny& clValeur, CXError* pclErreur) override;
    bool bGetProprieteGen(EPropriete ePropriete, CAny* pclResultat, CXError* pclErreur) override;
    void* vpiCastToIChampEditeurImage() override;
    int vbInitOK() override;
    void* PICastToMenu() override;
    int vbEvenementKLSurMessageWin32Existe(unsigned int nMessage) override;
    int vbEstChampDansRuban() override;
    void _OAPO9_RESERVED8() override {}
    void _OAPO9_RESERVED9() override {}
    void _OAPO9_RESERVED10() override {}
    void _OAPO9_RESERVED11() override {}
    void _OAPO9_RESERVED12() override {}
    void _OAPO9_RESERVED13() override {}
    // IFenCommun
    HWND_CHAMP hGetHwnd() override;
    int bCreeALEcran(HWND_CHAMP hParent, int n) override;
    void SetPosition(int nX, int nY) override;
    void SetPositionInitialeEd(int nX, int nY) override;
    void SetSize(int nLargeur, int nHauteur) override;
    void SetSizeInitialeEd(int nLargeur, int nHauteur) override;
    int nGetPosX() override;
    int nGetPosY() override;
    int nGetPosXInitial() override;
    int nGetPosYInitial() override;
    int nGetLargeur() override;
    int nGetHauteur() override;
    int nGetLargeurInitiale() override;
    int nGetHauteurInitiale() override;
    int nGetLargeurInt() override;
    int nGetHauteurInt() override;
    void GetOffsetZoneClient(int* pnX, int* pnY) override;
    void ShowWindow(int nCommande) override;
    void EnableWindow(int bActive) override;
    int bIsWindowVisible() override;
    int bIsWindowEnabled() override;
    void SetState(IFenCommun::FEN_ETAT eEtat) override;
    IFenCommun::FEN_ETAT eGetState() override;
    void SetCursor(HCURSOR_CHAMP hCurseur) override;
    void GetCadreInterne(RECT* prc) override;
    void DonneTailleCorrecte(RECT* prc) override;
    int bPCodeEstUtilise(eID_FEN_TRAITEMENT eEvenement) override;
    void MAJZoneNC() override;
    void ExecutePCode(eID_FEN_TRAITEMENT eEvenement) override;
    void* hGetMemoryDC(CXError* pclErreur) override;
    int nGetNumHelp() override;
    void SetNumHelp(int n) override;
    const uint32_t* pclGetTableWMCodeUtilise() override;
    void AddWMEvent(unsigned int nMessage, IAppelMethode* pi) override;
    int bGetTailleTexte(const wchar_t* psz, tagSIZE* pst, int bMultiLigne) override;
    void GetCheminCleConfiguration(CTString* ps) override;
    void GetCheckSumConfiguration(CTString* ps) override;
    void* PIGetMenuFaa() override;
    void SetPositionEx(int nX, int nY, int n) override;
    void* piCreeTableFaa() override;
    int vbCopieHdcWin32VersChamp(void* hdc, int nX, int nY, CXError* pclErreur) override;
    int vbCodeInitExecuteEntierement() override;
    void vGetNomCompletPourTest(CTString* ps) override;
    void _FC_RESERVED1() override {}
    void _FC_RESERVED2() override {}
    void _FC_RESERVED3() override {}
    void _FC_RESERVED4() override {}
    void _FC_RESERVED5() override {}
    void _FC_RESERVED6() override {}
    void _FC_RESERVED7() override {}
    void _FC_RESERVED8() override {}
    void _FC_RESERVED9() override {}
    void _FC_RESERVED10() override {}
    void _FC_RESERVED11() override {}
    void _FC_RESERVED12() override {}
    void _FC_RESERVED13() override {}
    void _FC_RESERVED14() override {}
    void _FC_RESERVED15() override {}
    // IChamp
    IStyle* pICreateAndGetStyle() override;
    void SetLibelle(const wchar_t* psz) override;
    const wchar_t* pszGetLibelle() override;
    void xToBuffer(CSimpleBuffer* pcl) override;
    void xFromBuffer(const CSimpleBuffer* pcl) override;
    void xStyleToBuffer(CSimpleBuffer* pcl) override;
    void xStyleFromBuffer(CSimpleBuffer* pcl) override;
    void SetTabStop(int b) override;
    int bGetTabStop() override;
    void SetLettreAppel(unsigned int n) override;
    uint32_t dwGetLettreAppel() override;
    void GetOrigineFenetreParent(int* pnX, int* pnY) override;
    const wchar_t* pszGetNomGroupe() override;
    void AffecteGroupe(const wchar_t* psz) override;
    void RechargeImage() override;
    wchar_t cGetSeparateurMillier() override;
    wchar_t cGetSeparateurDecimal() override;
    int nGetZOrder() override;
    void SetZOrder(int n) override;
    void SetZOrderDirect(int n) override;
    void FichierVersChamp(INQContextExtended* pi) override;
    void onModifStyle() override;
    void SetPrendFocus(int b) override;
    int bGetPrendFocus() override;
    void SetTitreAide(const wchar_t* psz) override;
    const wchar_t* pszGetTitreAide() override;
    void SetTexteAide(const wchar_t* psz) override;
    const wchar_t* pszGetTexteAide() override;
    void SetValeurPersistante(int b) override;
    int bGetValeurPersistantee() override;
    void SetSize_AvecAncrage(int nLargeur, int nHauteur) override;
    void _CHAMP_LIBRE01() override {}
    void _CHAMP_LIBRE02() override {}
    void SetChampModeleBase(const wchar_t* psz) override;
    const wchar_t* pszGetChampModeleBase() override;
    void InitApresCreateEnExec() override;
    void DestroyCreateEnExec() override;
    void ConvertPointClientParentToClientFen(POINT* pst) override;
    void ConvertPointClientFenToClientParent(POINT* pst) override;
    void* piGetMiseEnFormeConditonnelle() override;
    int bGetRectAfficheImageEtoileMef(RECT* prc, int n) override;
    void OnModifEnFormeConditonnelleEd() override;
    void SetIPlateformeCE(IPlateforme* pi) override;
    int nGetFacteurVgaEd() override;
    void SetFacteurVgaEd(int n) override;
    int vbChampNatif() override;
    void vSetChampNatif(int b) override;
    void* piCreeMiseEnFormeConditonnelleVide() override;
    void SetInterfMoreStyleEd(ISupplPropStyleEd* pi) override;
    void vVisiteLibelleAffiche(IVisiteurLibAff* pi) override;
    int bResultatTlmPossibleEd() override;
    void SetColonneBaseAncrage(const wchar_t* psz) override;
    const wchar_t* pszGetColonneBaseAncrage() override;
    void SetForceDessinFocusEd(int b) override;
    void* piGetInfoPictoAmi() override;
    int bGetRectDessinPictoAmi(RECT* prc) override;
    bool bGetAccepteChangeGabaritExec() override;
    void SetAccepteChangeGabaritExec(bool b) override;
    void xzz_RESERVED_CHP_7() override {}
    void xzz_RESERVED_CHP_8() override {}
    void xzz_RESERVED_CHP_9() override {}
    void xzz_RESERVED_CHP_10() override {}
    void xzz_RESERVED_CHP_11() override {}
    void xzz_RESERVED_CHP_12() override {}
    void xzz_RESERVED_CHP_13() override {}
    void xzz_RESERVED_CHP_14() override {}
    void xzz_RESERVED_CHP_15() override {}
    void xzz_RESERVED_CHP_16() override {}
    void xzz_RESERVED_CHP_17() override {}

protected:
    CChamp* const m_pclChamp;
};

// The plain aggregate of a control, for the kinds without an interface of
// their own.
class CIChamp : public CIChampT<IChamp> {
public:
    explicit CIChamp(CChamp* pclChamp) : CIChampT<IChamp>(pclChamp) {}
};

extern template class CIChampT<IChamp>;
