// Dynamic-object sources of the stand-in virtual machine: the application's
// variables that a list, table or looper browses when its source is written
// ":name" (IVM slot 405 finds them by name). Built on the dynamic object
// model of base/abi (IObjetBase and its casts):
// - CHostElementMosa: an element, an object with named members holding
//   texts (what a class instance of the language would be); the value
//   bindings of the global factory read and write its members (a target
//   bound to ":member" reads the member of the element it is handed);
// - CHostSourceMosa: a source of elements, in order, seen as one of: a
//   collection by position (IObjetCollection), a keyed collection
//   (IObjetCollectionCle, keys "k0", "k1"...), a simple enumerator
//   (IObjetEnumerateurSimple) or a double-ID enumerator; a null entry stands
//   for an element the source cannot give. With bModifiable it also answers
//   the collection that creates, adds and removes elements for a table's
//   write-back (IObjetCollectionPourTableAvecModification).
//
// The casts (vpiGetIObjetCollection ...) answer an interface of the object
// itself, not counted: it lives as long as the object the caller holds.
// Elements are handed out with one reference for the caller. Counts are
// atomic; the live counts let tests check that every reference came back.
//
// The host has no value code: a binding fills the module's values through
// the two converters a test installs (SetConvertisseursMosa).
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "base/abi/IObjetCollection.h"
#include "base/abi/IObjetCollectionModifiable.h"
#include "base/abi/IObjetEnumerateur.h"

namespace kvhost {

class CHostElementMosa final : public IObjetBase {
public:
    // A new element with one reference for the caller.
    static CHostElementMosa* pCree(std::map<std::wstring, std::wstring> membres = {});
    int vAddRef() override;
    int vRelease() override;
    // "" for a member it does not have.
    std::wstring sMembre(const std::wstring& sNom) const;
    // The member's text handed to pfn without a copy (an empty text for a
    // member it does not have); reads share the lock.
    template <typename F>
    void LitMembre(const std::wstring& sNom, F&& pfn) const {
        std::shared_lock<std::shared_mutex> verrou(m_mutex);
        auto it = m_membres.find(sNom);
        static const std::wstring s_sVide;
        pfn(it == m_membres.end() ? s_sVide : it->second);
    }
    void SetMembre(const std::wstring& sNom, const std::wstring& sValeur);
    int nGetRef() const { return m_nRef.load(); }
    static int s_nVivants();

private:
    explicit CHostElementMosa(std::map<std::wstring, std::wstring> membres) : m_membres(std::move(membres)) {}
    ~CHostElementMosa() = default;
    std::atomic<int> m_nRef{1};
    mutable std::shared_mutex m_mutex;
    std::map<std::wstring, std::wstring> m_membres;
};

class CHostSourceMosa final : public IObjetBase,
                              public IObjetCollection,
                              public IObjetCollectionCle,
                              public IObjetEnumerateurSimple,
                              public IObjetEnumerateurDoubleID,
                              public IObjetCollectionPourTableAvecModification {
public:
    enum EGenre { COLLECTION, COLLECTION_CLE, ENUMERATEUR, ENUMERATEUR_DOUBLEID, AUCUN };
    // A new source with one reference for the caller.
    static CHostSourceMosa* pCree(EGenre eGenre);
    int vAddRef() override;
    int vRelease() override;

    // Filling: an element with its members; a null entry.
    void Ajoute(std::map<std::wstring, std::wstring> membres);
    void AjouteNul();
    // The element at i (not counted; null for a null entry or outside).
    CHostElementMosa* pElement(size_t i) const;
    size_t nNb() const;
    // Knobs: the modifying collection is answered; the elements may be kept
    // per row (vbReferenceElementCollection); a create or an add fails.
    bool bModifiable = false;
    bool bReferenceElement = true;
    bool bEchecCreation = false;
    bool bEchecAjout = false;
    // The enumerators hand a null entry out as an element (answer 0, no
    // object), as a faulty enumerator would; by default they answer 2.
    bool bNulSansErreur = false;
    // The count the collections answer when it is not -1 (a wrong count:
    // the positions past the real elements give none).
    int nNbAnnonce = -1;
    // What the modifying collection was asked, in order: "cree", "ajoute",
    // "supprime <index>".
    std::vector<std::wstring> Journal() const;

    // ---- IObjetBase ----
    IObjetEnumerateurSimple* vpiGetIObjetEnumerateurSimple() override;
    IObjetEnumerateurDoubleID* vpiGetIObjetEnumerateurDoubleID() override;
    IObjetCollection* vpiGetIObjetCollection() override;
    IObjetCollectionCle* vpiGetIObjetCollectionCle() override;
    IObjetCollectionPourTableAvecModification* vpiGetIObjetCollectionPourTableAvecModification() override;
    // ---- IObjetCollection ----
    int vnGetNbElementCollection(CCtxInfo*, CXError*) override;
    IObjetBase* vpiGetElementCollection(int nPosition, CCtxInfo*, CXError*) override;
    bool vbReferenceElementCollection() override { return bReferenceElement; }
    // ---- IObjetCollectionCle ----
    int vnGetNbElementCollectionCle(CCtxInfo* c, CXError* e) override { return vnGetNbElementCollection(c, e); }
    IObjetBase* vpiGetElementCollectionCle(int nPosition, CCtxInfo* c, CXError* e) override {
        return vpiGetElementCollection(nPosition, c, e);
    }
    bool vbRemplitCleElementCollectionCle(int, CAny&, CCtxInfo*, CXError*) override { return false; }
    IObjetBase* vpiGetElementCollectionCle(const CAny&, CCtxInfo*, CXError*) override { return nullptr; }
    // ---- enumerators (one walk shared by both) ----
    int veGetPremier(IObjetBase** ppi, CCtxInfo*, CXError*) override;
    int veGetSuivant(IObjetBase** ppi, CCtxInfo*, CXError*) override;
    int veGetCourant(IObjetBase** ppi, CCtxInfo*, CXError*) override;
    int veGetDernier(IObjetBase** ppi, CCtxInfo*, CXError*) override;
    int veGetPrecedent(IObjetBase** ppi, CCtxInfo*, CXError*) override;
    intptr_t vnSauvePosition(CCtxInfo*, CXError*) override;
    int veRetourPosition(intptr_t n, IObjetBase** ppi, CCtxInfo* c, CXError* e) override;
    void vLiberePosition(intptr_t) override {}
    // ---- the modifying collection ----
    int veCreeNouvelElement(IObjetBase** ppiObjet, IVM* piVM, CXError* pclErreur) override;
    int veAjouteElement(IObjetBase* piObjet, IVM* piVM, CXError* pclErreur) override;
    int veSupprimeElement(IObjetBase* piObjet, IVM* piVM, CXError* pclErreur) override;

    static int s_nVivants();

private:
    explicit CHostSourceMosa(EGenre e) : m_eGenre(e) {}
    ~CHostSourceMosa();
    // The current element; the lock is held by the caller.
    int _eCourantVerrouille(IObjetBase** ppi);
    EGenre m_eGenre;
    std::atomic<int> m_nRef{1};
    mutable std::mutex m_mutex;
    std::vector<CHostElementMosa*> m_elements;  // one reference each (null entries allowed)
    intptr_t m_nCourant = -1;  // the enumerators' walk (under m_mutex)
    std::vector<std::wstring> m_journal;
};

// The sources by name, as the application's variables (each held with one
// reference); slot 405 of every stand-in machine looks them up.
void DeclareSourceMosa(const std::wstring& sNom, IObjetBase* piSource);
void RetireSourcesMosa();
// One reference for the caller; null when the name is unknown.
IObjetBase* piTrouveSourceMosa(const std::wstring& sNom);

// The converters of the module's values a test installs: a text into a
// value, a value into a text (plain functions: a read takes no lock and
// copies nothing).
using PFNTexteVersValeur = void (*)(CAny* pclValeur, const std::wstring& s);
using PFNValeurVersTexte = std::wstring (*)(const CAny* pclValeur);
void SetConvertisseursMosa(PFNTexteVersValeur pfnVersValeur, PFNValeurVersTexte pfnVersTexte);
// What the value bindings call for a member of an element: 1 done, 0 the
// object is no element of the host (the binding answers as before).
int nLitMembreMosa(IObjetBase* piObjet, const std::wstring& sMembre, CAny* pclValeur);
int nEcritMembreMosa(IObjetBase* piObjet, const std::wstring& sMembre, const CAny* pclValeur);

}  // namespace kvhost
