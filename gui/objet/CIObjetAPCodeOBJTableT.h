// The object-with-code table of an interface aggregate
// (CIObjetAPCodeOBJTableT): slots 0 to 101 of IObjetAPCodeOBJTable, each
// calling the operation of the same name on the aggregate's object, the
// reserved ones doing nothing. Shared by the aggregates of menu options and
// menus (CIOptionMenuT, gui/menu/CIOptionMenu.h), of windows and controls
// (CIFenCommunT, gui/champ/CIFenCommunT.h) and of tab panes (CIVoletOnglet,
// gui/champ/CIVoletOnglet.h).
//
// TBase derives from IObjetAPCodeOBJTable, as its first table (an option's
// or a pane's interface) or as a further one (the second pointer of a
// window's or a control's). TAggregat is the aggregate, which answers its
// object through `pclObjet() const` (private is fine: it names this
// template its friend); the object's own class is what the forwarders call
// the names on. The template is also the object's five-slot
// object-with-code face (CIObjetAPCodeOBJ, after TBase), which is what the
// object stores as its aggregate; vpclGetObjetAPCodeOBJ and the two
// property slots answer both tables.
//
// Its destructor is declared first: where the table is not the first one,
// its two forms and then the overriders of the further table's slots are
// the entries this template adds to the first table after TBase's, in
// declaration order. Members are in gui/objet/CIObjetAPCodeOBJTableT_impl.h.
#pragma once
#include <cstdint>

#include "gui/objet/IObjetAPCode.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

template <class TBase, class TAggregat>
class CIObjetAPCodeOBJTableT : public TBase, public CIObjetAPCodeOBJ {
public:
    explicit CIObjetAPCodeOBJTableT(CObjetAPCodeOBJ* pclObjet) : CIObjetAPCodeOBJ(pclObjet) {}
    // Frees the aggregate only.
    ~CIObjetAPCodeOBJTableT() override;
    CIObjetAPCodeOBJTableT(const CIObjetAPCodeOBJTableT&) = delete;
    CIObjetAPCodeOBJTableT& operator=(const CIObjetAPCodeOBJTableT&) = delete;

    // IObjet: the object's count; DestroyAgregat frees the aggregate only.
    void DestroyAgregat() override;
    void AddRef() override;
    int Release() override;
    CObjet* pclGetObjet() override;
    // IObjetAPCode (4..69)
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
    // The type name in the module's language.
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
    // IObjetAPCodeOBJTable (70..101)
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
    // The clone-origin name of the object-with-code level, not the object's.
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

private:
    // The aggregate's object, typed as the aggregate has it.
    auto* pclObj() const { return static_cast<const TAggregat*>(this)->pclObjet(); }
};
