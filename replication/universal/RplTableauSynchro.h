// The component's table of open universal replications: one synchronisation
// engine per replication name, owned by the table, found by name ignoring
// case and accents.
#pragma once
#include <memory>
#include <vector>

#include "replication/universal/RplSynchro.h"

class CRplTableauSynchro {
public:
    // Room for 30 engines at first (the table grows as engines are added).
    CRplTableauSynchro() { m_tab.reserve(30); }

    // The engine of that name, or null.
    CRplSynchro* pclCherche(const wchar_t* pszNom) const;
    // Destroys and removes the engine of that name, when there is one.
    void Supprime(const wchar_t* pszNom);
    CRplSynchro* pclAjoute(std::unique_ptr<CRplSynchro> p);
    int nGetNb() const { return static_cast<int>(m_tab.size()); }

private:
    int __nCherche(const wchar_t* pszNom) const;
    std::vector<std::unique_ptr<CRplSynchro>> m_tab;
};
