// The stand-in of the web pages module's gate ("PageGate", proxy 19 of
// module 31), which the library shop answers for every module's tests run
// without the pages module: the properties of page objects read from a
// table tests fill (14 the row count of a list, 1 the value of a row), and
// pages described by small indented text fixtures, with their objects, the
// page walk, the modal opening whose answer the test gives and the web
// library made available.
//
// A page fixture: one object per line, indented deeper than its owner (any
// indentation; "#" starts a comment line). The first line is the page:
//     NAME ELEMENT-TYPE [key=value ...]
// every other line an object of the page:
//     NAME TYPE-CODE ["caption"] [key=value ...] [flags]
// Keys: groups= (on the page: its groups of controls; on a control: its
// group list, as given), state= (whether the state can change, 1 by
// default), typename= (the type in clear words, "type N" by default),
// events=n:k,... (the table of event code: event n with code kind k),
// role=column|attr|attrtarget (a column of its table or looper, the first
// or the second object of an attribute of its looper), parent=PATH (the
// rights parent: a path that starts with the page's name, "none" or "self";
// by default the owner, the page for top-level objects). Flags: nopage (the object has no page
// interface), web (it has a common web interface), fail=n,... (these
// property reads fail).
// The children of an object are its lines below it; a table's (type 9) are
// its columns unless a role says otherwise; a tab control's (44) are its
// panes; a menu's (type 18, or an entry with children) are its entries: an
// entry with children is a sub-menu, one without an option.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/IPageGate.h"
#include "base/values/Any.h"
#include "host/services/HostObjGate.h"

namespace kvhost {

class CPageHote;

// One object of a page fixture (the page itself too). Its count starts at 1
// (the fixture's own reference) and never deletes: the fixture owns it.
class CObjetPageHote final : public IObjetAPCodePage {
public:
    enum class ERole { Controle, Colonne, Attribut, AttributCible };

    void AddRef() override { nRef++; }
    int Release() override { return --nRef; }
    const wchar_t* pszGetName() override { return sNom.c_str(); }
    IObjetAPCodePage* PIGetObjetAPCodeFromName(const wchar_t* pszNom, int nFlags) override;
    IObjetAPCodePage* PIGetObjetAPCodePage() override;
    void* vpclGetObjetAPCodePage() override { return bSansPage ? nullptr : this; }
    int nGetIDObjet() override { return nType; }
    IObjetAPCodePage* vpiGetParentGpu() override;
    void vGetNomTypeEnClair(CTString* ps) override;
    void vGetNomTypeEnClairPourLangue(CTString* ps, int nLangue) override;
    IPageWebCommun* piGetWebCommun() override;
    int nGetTypeChamp() override { return nType; }
    const STTraitementPage* pGetTabTraitement(int* pnNb) override;
    int nEtatModifiable() override { return nEtat; }
    int nGetNbFils() override;
    IObjetAPCodePage* piGetFils(int i) override;
    const wchar_t* pszGetListeGroupe() override { return sGroupes.c_str(); }
    IObjetAPCodePage* piGetSousMenu(int i) override;
    IObjetAPCodePage* piGetOption(int i) override;
    int nGetNbEntree() override { return static_cast<int>(vFils.size()); }
    const wchar_t* pszGetGroupe(int i) override;
    bool bGroupeExiste(const wchar_t* pszNom) override;
    IObjetAPCodePage* piGetMenu() override;
    int nGetNbVolet() override { return nGetNbFils(); }
    IObjetAPCodePage* piGetVolet(int i) override { return piGetFils(i); }
    bool bParcoursObjet(IVisiteurObjetAPcode* piVisiteur, int nOption) override;
    int nGetNbColonne() override { return static_cast<int>(vRole(ERole::Colonne).size()); }
    IObjetAPCodePage* piGetColonne(int i) override { return _piDonne(vRole(ERole::Colonne), i); }
    int nGetNbAttribut() override;
    IObjetAPCodePage* piGetObjetAttribut(int k) override { return _piDonne(vRole(ERole::Attribut), k); }
    IObjetAPCodePage* piGetObjetAttributCible(int k) override {
        return _piDonne(vRole(ERole::AttributCible), k);
    }

    // The answer of a property read through the gate: 1 and the value, or 0.
    int bLitPropriete(int nPropriete, CAny* pclValeur);
    // The children of a role, in order.
    std::vector<CObjetPageHote*> vRole(ERole e) const;
    // The path from the page ("PAGE.TAB.TAB[1].EDT"); the page's own name for it.
    std::wstring sChemin() const;

    std::wstring sNom;
    int nType = 0;
    std::wstring sLibelle;
    bool bLibelle = false;
    std::wstring sNomType;
    std::wstring sGroupes;
    int nEtat = 1;
    ERole eRole = ERole::Controle;
    bool bSansPage = false;
    bool bWeb = false;
    std::set<int> echecs;                     // property reads that fail
    std::vector<STTraitementPage> traitements;
    std::wstring sParent;                     // rights parent given ("none", a path, or empty: the owner)
    uint64_t nID = 0;                         // the identifier of gate slot 1
    CObjetPageHote* pProprietaire = nullptr;  // the line above (null for the page)
    CPageHote* pPage = nullptr;
    std::vector<CObjetPageHote*> vFils;
    int nRef = 1;

    // Its common web interface (slot 71), counted like the object.
    class CWebCommunHote final : public IPageWebCommun {
    public:
        void AddRef() override { nRef++; }
        int Release() override { return --nRef; }
        int nRef = 1;
    } clWeb;

private:
    IObjetAPCodePage* _piDonne(const std::vector<CObjetPageHote*>& v, int i);
};

// One page fixture: its objects, the page first.
class CPageHote {
public:
    std::wstring sNom;
    int nTypeElement = 0;
    std::vector<std::unique_ptr<CObjetPageHote>> objets;
    CObjetPageHote* pclPage() const { return objets.empty() ? nullptr : objets.front().get(); }
    // The object at a path from the page (names compared without case), or null.
    CObjetPageHote* pclObjet(const std::wstring& sChemin) const;
};

// What a call of the gate's modal opening (slot 17) or web library (slot
// 19) was given.
struct CAppelPageHote {
    std::wstring sPage;
    int nDelai = 0;
    IVM* piVM = nullptr;
    const void* pRessource = nullptr;
};

class CPageGateHote final : public IPageGate {
public:
    // The process's one stand-in: Release only counts.
    void Release() override { nNbRelease++; }
    void GetObjetPage(uint64_t nIDObjet, IObjetAPCodePage** ppObjet) override;
    void RendObjetPage(IObjetAPCodePage* pObjet) override;
    // The test's table first, then the fixtures' objects.
    int bGetPropriete(void* pObjet, int nPropriete, CAny* pclValeur, CXError*) override;
    bool bOuvrePageModale(const wchar_t* pszPage, int nDelai, IVM* piVM, const void* pRessource,
                          CAny* pclResultat, CXError* pclErreur) override;
    bool bRendBibliothequeDisponible(IVM* piVM, const void* pRessource, CXError* pclErreur) override;
    void* piGetExePage() override { return pExePage; }
    IPagePrincipale* piGetPagePrincipale(const wchar_t* pszPage, int nTypeElement, IVM* piVM,
                                         CXError* pclErreur) override;

    CTableProprietesHote tabProprietes;
    int nNbRelease = 0;

    // ---- Knobs and records ----
    bool bOuvertureModaleOK = true;     // slot 17 succeeds
    CAny clResultatModal;               // the value the modal page closes with
    bool bBibliothequeOK = true;        // slot 19 succeeds
    void* pExePage = nullptr;           // slot 26
    std::vector<CAppelPageHote> vOuverturesModales;
    std::vector<CAppelPageHote> vBibliotheques;
    std::vector<std::wstring> vPagesDemandees;  // slot 29, "name|type"
    std::vector<int> vOptionsParcours;          // slot 212, the option of each walk
    int nNbObjetDonne = 0;                      // slot 1 answers with an object
    int nNbObjetRendu = 0;                      // slot 2 calls

    // The pages loaded, by load order.
    std::vector<std::unique_ptr<CPageHote>> pages;
};

// Error of slot 29 for a page the fixtures do not hold (or not of that type),
// and of slot 17 or 19 refused by their knob.
constexpr unsigned ERR_PAGEGATE_PAGE_INCONNUE = 3101;
constexpr unsigned ERR_PAGEGATE_REFUS = 3102;

// The process's page gate stand-in.
CPageGateHote& PageGateHote();
// Back to no property, no page, nothing read or released, default knobs.
void ReinitialisePageGate();

// Loads a page fixture from its text; the page's element type is given to
// the data service (IVMData slot 6) too. Null with a message in *psErreur
// for a malformed text.
CPageHote* pclChargePageHote(const std::wstring& sTexte, std::wstring* psErreur = nullptr);
// The same from a fixture file (UTF-8).
CPageHote* pclChargeFichierPageHote(const std::string& sChemin, std::wstring* psErreur = nullptr);
// The object at "PAGE.path" among the loaded pages, or null.
CObjetPageHote* pclObjetPageHote(const std::wstring& sChemin);
// References the module still holds on the fixtures' objects (0 when every
// one taken was dropped), and how many were dropped once too often.
int nReferencesPageTenues();
int nReferencesPageEnMoins();

}  // namespace kvhost
