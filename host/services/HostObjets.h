// Stand-ins of the virtual machine's objects that stand beside a module's
// objects: the companion of a module object and the two sides of a value
// binding, as the global factory creates them. Every call they receive is
// written to one journal, with its numeric arguments (pointers as numbers,
// never dereferenced), so that tests see what a module forwarded and in what
// order. A target bound to ":member" reads and writes that member of the
// host's dynamic-object elements (host/vm/HostSourcesMosa.h) it is handed;
// any other object is left alone.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "base/abi/ILiaisonObjet.h"
#include "base/abi/IObjetBase.h"

namespace kvhost {

// Settings and journal of the stand-ins; tests change them and call Efface.
struct CHostObjets {
    bool bDonneCompagnon = true;       // the factory answers companions
    bool bDonneLiaisonCible = true;    // ... target bindings
    bool bDonneLiaisonSource = true;   // ... source bindings
    bool bReponseLiaison = true;       // answer of the binding operations
    bool bRenommeParLiaison = true;    // a target binding can compute a renaming
    void* pObjetCompagnon = nullptr;   // native object the companion hands out
    void* pReponseDump = nullptr;      // what the companion answers a dump
    uint32_t dwMotApresLiaison = 0x51; // binding word written by a binding
    // benchmarks switch off the journal of a target's reads of an
    // object's value (one per row of a fill)
    bool bJournalLectures = true;

    int nCompagnonsCrees = 0;
    int nCompagnonsVivants = 0;        // companions not yet released (Efface keeps it)
    int nLiaisonsCibleCreees = 0;
    int nLiaisonsSourceCreees = 0;
    int nLiaisonsVivantes = 0;

    // Entries such as "factory.compagnon", "cible.SourceVersCible 32 1".
    std::vector<std::wstring> Journal() const;
    void Note(const std::wstring& s);
    // Forgets the journal and restores the settings; companions and
    // bindings still held by their objects keep counting.
    void Efface();

private:
    mutable std::mutex m_mutex;
    std::vector<std::wstring> m_journal;
};

CHostObjets& Objets();

// The factory's own parts (HostServices.cpp forwards to them).
IKLObjetComposante* piCreeCompagnon(IObjetComposante* piObjet);
ILiaisonCible* piCreeLiaisonCibleHote(IObjetCible* piCible);
ILiaisonSource* piCreeLiaisonSourceHote(IObjetSource* piSource);
// The renaming text: pszA with every pszB replaced by pszC, written as
// snprintf does; the full length.
int nRenommeTexte(wchar_t* pszResultat, int nCapacite, const wchar_t* pszA, const wchar_t* pszB, const wchar_t* pszC);

}  // namespace kvhost
