// The interface aggregates of menu options and menus: what other modules
// and the virtual machine hold in place of the option. CIOptionMenuT holds
// only the back pointer to its option (not counted, not owned); AddRef and
// Release are the option's count, so the last release frees the option,
// and with it the aggregate. Every slot forwards to the option's operation
// of the same name; reserved slots do nothing.
//
// CIOptionMenuT<TInterface> implements the object-with-code table and the
// option's slots for IOptionMenu and for IMenu, which extends it, so that
// CIOptionMenu (an option's aggregate) and CIMenu (a menu's,
// gui/menu/CIMenu.h) share these forwarders. The destructor takes the
// slots that follow the interface's.
//
// It is also the option's five-slot object-with-code face (a further base),
// which is what the option stores as its aggregate, so that every existing
// user of that face (PIGetObjetAPCodeOBJ) keeps working.
#pragma once
#include <cstdint>

#include "gui/menu/IOptionMenu.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class COptionMenu;

template <class TInterface>
class CIOptionMenuT : public TInterface, public CIObjetAPCodeOBJ {
public:
    explicit CIOptionMenuT(COptionMenu* pclOption);
    // Frees the aggregate only.
    ~CIOptionMenuT() override;
    CIOptionMenuT(const CIOptionMenuT&) = delete;
    CIOptionMenuT& operator=(const CIOptionMenuT&) = delete;

    COptionMenu* pclGetOption() const { return m_pclOption; }
    // The aggregate behind the five-slot face an option hands out (its
    // PIGetObjetAPCodeOBJ, the window's pIGetMenu); null for any other.
    static CIOptionMenuT* s_pclDepuis(IObjetAPCodeOBJ* pi);

    // IObjet. DestroyAgregat frees the aggregate and detaches it from the
    // option, which makes a new one on the next request.
    void DestroyAgregat() override;
    void AddRef() override;
    int Release() override;
    CObjet* pclGetObjet() override;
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
    // IOptionMenu (102..135)
    void SetID(uint16_t wID) override;
    uint16_t wGetID() override;
    void SetTexte(const wchar_t* pszLibelle) override;
    const wchar_t* pszGetTexte() override;
    void SetSeparateur(int b) override;
    int bGetSeparateur() override;
    void SetCoche(int b) override;
    int bGetCoche() override;
    void SetLettreAppel(uint32_t nLettre) override;
    uint32_t dwGetLettreAppel() override;
    void SerialiseOption(CSimpleBuffer* pclSimple) override;
    void DeserialiseOption(CSimpleBuffer* pclSimple) override;
    int bMenu() override;
    void GetNeededSize(void* hDC, int* pnLargeur, int* pnHauteur) override;
    void DrawItem(void*) override {}
    IStyle* PIGetStyleMenu() override;
    void SetStyleMenu(IStyle* piStyle) override;
    void ForceAlphabetEdition(int) override {}
    uint32_t clGetCouleurFondSelonEtat(int nStyleLibelle) override;
    uint32_t clGetCouleurTexteSelonEtat(int nStyleLibelle) override;
    void ForceCodePageEdition(int) override {}
    void SetVaDansActionBarAndroid(int) override {}
    int bGetVaDansActionBarAndroid() override { return 0; }
    void SetResSystemeIos(int) override {}
    int eGetResSystemeIos() override { return -1; }
    void vVisiteLibelleAffiche(IVisiteurLibAff* piVisiteur) override;
    void zz_RESERVED_OPM_1() override {}
    void zz_RESERVED_OPM_2() override {}
    void zz_RESERVED_OPM_3() override {}
    void zz_RESERVED_OPM_4() override {}
    void zz_RESERVED_OPM_5() override {}
    void zz_RESERVED_OPM_6() override {}
    void zz_RESERVED_OPM_7() override {}
    void zz_RESERVED_OPM_8() override {}

protected:
    // The option seen as an object with code.
    CObjetAPCodeOBJ* pclObjet() const;

    COptionMenu* m_pclOption;
};

class CIOptionMenu final : public CIOptionMenuT<IOptionMenu> {
public:
    explicit CIOptionMenu(COptionMenu* pclOption) : CIOptionMenuT<IOptionMenu>(pclOption) {}
};

extern template class CIOptionMenuT<IOptionMenu>;
extern template class CIOptionMenuT<IMenu>;
