// The part of an interface aggregate that windows and controls share:
// CIFenCommunT<TInterface, TObjet> implements every slot of IObjet, IFen,
// IObjetAPCode, IObjetAPCodeOBJTable and IFenCommun whose answer is the
// same for a window and a control, each by calling the operation of that
// name on the object (TObjet: CChamp, CFenPrincipale). It holds the back
// pointer to the object (not counted, not owned) and nothing else.
//
// The aggregates derive from it: CIChampT (gui/champ/IChamp.h) for
// controls, CIFenPrincipale (gui/champ/CIFenPrincipale.h) for main windows.
// Each adds its interface's own slots and the few common ones a window and
// a control answer differently (Destroy, nGetLargeur, nGetHauteur,
// nGetLargeurInitiale, eGetState).
//
// TInterface derives from IFenCommun; its slots keep their places. The
// overriders of the second pointer's slots declared here take entries of
// their own in the first table, after the interface's slots, the
// destructor first among them, as they did when each aggregate declared
// them itself. Members are in gui/champ/CIFenCommunT_impl.h, instantiated
// once for each interface next to the aggregate that uses it.
#pragma once
#include <cstdint>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

template <class TInterface, class TObjet>
class CIFenCommunT : public TInterface, public CIObjetAPCodeOBJ {
public:
    explicit CIFenCommunT(TObjet* pclObjet);
    // Frees the aggregate only (the first slot after the interface's).
    ~CIFenCommunT() override;
    CIFenCommunT(const CIFenCommunT&) = delete;
    CIFenCommunT& operator=(const CIFenCommunT&) = delete;

    // IObjet
    void DestroyAgregat() override;
    void AddRef() override;
    int Release() override;
    CObjet* pclGetObjet() override;
    // IFen
    int Create(const wchar_t* pszNom, unsigned int nStyle, RECT rc, HWND_CHAMP hParent, HMENU_CHAMP hMenu,
               HINSTANCE_CHAMP hInstance) override;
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
    int nGetHauteurInitiale() override;
    int nGetLargeurInt() override;
    int nGetHauteurInt() override;
    void GetOffsetZoneClient(int* pnX, int* pnY) override;
    void ShowWindow(int nCommande) override;
    void EnableWindow(int bActive) override;
    int bIsWindowVisible() override;
    int bIsWindowEnabled() override;
    void SetState(typename TInterface::FEN_ETAT eEtat) override;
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

protected:
    TObjet* const m_pclFenCommun;
};
