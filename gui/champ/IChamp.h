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
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "gui/champ/CIFenCommunT.h"

class IFen : public IObjet {
public:
    virtual int Create(const wchar_t* pszNom, unsigned int nStyle, RECT rc, HWND_CHAMP hParent, HMENU_CHAMP hMenu,
                       HINSTANCE_CHAMP hInstance) = 0;  // 4
    virtual void Destroy() = 0;                         // 5
    virtual uint32_t dwGetId() = 0;                     // 6

protected:
    ~IFen() = default;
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
// interface derived from it that a control kind adds slots to): the slots
// shared with windows are CIFenCommunT's (gui/champ/CIFenCommunT.h), which
// also holds the back pointer to the control; this class adds the IChamp
// slots and the shared ones a control answers in its own way. It is also
// the control's five-slot object-with-code face (a further base, after the
// two interface pointers), which is what the control stores as its
// aggregate.
//
// A template so that the slots an interface adds after IChamp's follow them
// directly in the first pointer; the aggregate's own entries come after
// them, its destructor first (slot 135 for IChamp itself). Its members are
// in gui/champ/CIChampT.h, instantiated once for each interface.
template <class TInterface>
class CIChampT : public CIFenCommunT<TInterface, CChamp> {
public:
    explicit CIChampT(CChamp* pclChamp);
    // Frees the aggregate only.
    ~CIChampT() override;
    CIChampT(const CIChampT&) = delete;
    CIChampT& operator=(const CIChampT&) = delete;

    // An interface with a container table (ISuperChamp) also has the slot
    // pclGetChamp(int): both stay, each with its own arguments.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    CChamp* pclGetChamp() const { return m_pclFenCommun; }
#pragma GCC diagnostic pop

    // IFen: the control's own destruction.
    void Destroy() override;
    // IFenCommun: a control reads its stored size and state directly.
    int nGetLargeur() override;
    int nGetHauteur() override;
    int nGetLargeurInitiale() override;
    IFenCommun::FEN_ETAT eGetState() override;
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
    using CIFenCommunT<TInterface, CChamp>::m_pclFenCommun;
};

// The plain aggregate of a control, for the kinds without an interface of
// their own.
class CIChamp : public CIChampT<IChamp> {
public:
    explicit CIChamp(CChamp* pclChamp) : CIChampT<IChamp>(pclChamp) {}
};

extern template class CIObjetAPCodeOBJTableT<IChamp, CIFenCommunT<IChamp, CChamp>>;
extern template class CIFenCommunT<IChamp, CChamp>;
extern template class CIChampT<IChamp>;
