// The interface aggregate of a tab pane (CIVoletOnglet): what other
// modules, the virtual machine and the language functions that create or
// move panes hold in place of the pane. It holds the back pointer to its
// pane (not counted, not owned) and nothing else. Every slot of the
// object-with-code table forwards to the pane as a control's aggregate
// forwards to its control; the pane's own slots reach the pane's
// operations of the same name, and the container slots its container part.
// AddRef and Release count the pane; DestroyAgregat frees the aggregate
// only.
//
// It is also the pane's five-slot object-with-code face (a further base,
// after the two interface pointers), which is what the pane stores as its
// aggregate, so that every existing user of that face keeps working.
#pragma once
#include <cstdint>

#include "gui/champ/CIConteneurChampT.h"
#include "gui/champ/IVoletOnglet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CConteneurChamp;
class CVoletOnglet;

class CIVoletOnglet final : public CIConteneurChampT<IVoletOnglet, CIVoletOnglet>, public CIObjetAPCodeOBJ {
public:
    explicit CIVoletOnglet(CVoletOnglet* pclVolet);
    // Frees the aggregate only. Declared first: its two forms are the
    // first-table slots that follow the pane's own (105, 106).
    ~CIVoletOnglet() override;
    CIVoletOnglet(const CIVoletOnglet&) = delete;
    CIVoletOnglet& operator=(const CIVoletOnglet&) = delete;

    CVoletOnglet* pclGetVolet() const { return m_pclVolet; }

    // IObjet (both pointers)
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
    // IVoletBase
    HWND_CHAMP hGetHwnd() override;
    // IVoletOnglet
    void AddChampExterne(CChamp* pclChamp) override;
    int vbEstVoletDynamique() override;
    // IConteneurChamp: the pane's container part (CIConteneurChampT).

private:
    friend class CIConteneurChampT<IVoletOnglet, CIVoletOnglet>;
    // The pane seen as an object with code, and as a container.
    CObjetAPCodeOBJ* pclObjet() const;
    CConteneurChamp* pclConteneur() const;

    CVoletOnglet* m_pclVolet;
};
