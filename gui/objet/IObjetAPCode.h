// The interfaces of GUI objects with code as the virtual machine and the
// other modules hold them: IObjet (the four slots every interface pointer
// starts with), IObjetAPCode (the object-with-code face, 66 slots after
// IObjet's) and IObjetAPCodeOBJTable (the full object-with-code table of
// GUI objects, 32 slots more). The interfaces are pure, without data or
// virtual destructor; slot order is part of the interface (callers built
// elsewhere call by position), so reserved slots keep their places. The
// aggregates of windows and controls carry this table as their second
// interface pointer (gui/champ/IChamp.h, gui/champ/IFenPrincipale.h).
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
