#include "host/db/moteur/EcritureRequeteDB.h"

#include <sys/random.h>

#include <utility>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/errors/XError.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

namespace {

bool bErreur(CXError* pclErreur, const std::wstring& s) {
    if (pclErreur) pclErreur->SetSystemErrorMessage(s.c_str());
    return false;
}

bool bErreurUTF8(CXError* pclErreur, const std::string& s) {
    std::wstring w;
    if (!bDepuisUTF8(s, &w)) w.assign(s.begin(), s.end());
    return bErreur(pclErreur, w);
}

// The module's refusal keeps its own message; one that said nothing gets
// the access's reason, or a plain one.
bool bRefusEcriture(CXError* pclErreur, CAccesDonneesDB* pAcces, const wchar_t* pszDefaut) {
    if (pclErreur && (pclErreur->bEstErreur() || pclErreur->pszGetSystemErrorMessage())) return false;
    return bErreur(pclErreur, pAcces->sErreurEcriture().empty() ? pszDefaut : pAcces->sErreurEcriture());
}

bool bIdentifiantAutoType(int nType) { return nType == 24 || nType == 38; }
bool bUUIDType(int nType) { return nType == 46 || nType == 47; }

std::string sUUIDAleatoire(size_t nTaille) {
    std::string s(nTaille, '\0');
    size_t n = 0;
    while (n < nTaille) {
        ssize_t r = ::getrandom(s.data() + n, nTaille - n, 0);
        if (r > 0) n += static_cast<size_t>(r);
    }
    // Version 4, variant 10 (each 16-byte half of a 32-byte one).
    for (size_t i = 0; i + 16 <= nTaille; i += 16) {
        s[i + 6] = static_cast<char>((s[i + 6] & 0x0F) | 0x40);
        s[i + 8] = static_cast<char>((s[i + 8] & 0x3F) | 0x80);
    }
    return s;
}

std::vector<SValeur> ValeursDefaut(const STable& t) {
    std::vector<SValeur> tab;
    for (const SRubrique& r : t.tabRubriques) tab.push_back(r.bDefaut ? r.vDefaut : SValeur());
    return tab;
}

// Closes the record being written however the statement leaves.
struct SFermeEcriture {
    CAccesDonneesDB* p;
    ~SFermeEcriture() { p->FermeEcriture(); }
};

}  // namespace

bool CEcritureRequeteDB::bExecute(ICommandeSql* piRequete, IDataAccess* piSource, CXError* pclErreur) {
    m_nNbEnregistrements = 0;
    m_nDernierIdAuto = 0;
    if (!piRequete) return bErreur(pclErreur, L"no statement to execute");
    IDataAccess* piS = piSource ? piSource : piRequete->piGetDataAccess();
    CAccesDonneesDB* pCible = piS ? dynamic_cast<CAccesDonneesDB*>(piS->vpiUnproxy()) : nullptr;
    if (!pCible) return bErreur(pclErreur, L"the statement does not read a table of the database");
    if (pCible->Base() != m_pBase) return bErreur(pclErreur, L"the table belongs to another database");
    try {
        switch (piRequete->eGetType()) {
        case 4: return bInsere(piRequete, pCible, pclErreur);
        case 3: return bModifieOuSupprime(piRequete, pCible, false, pclErreur);
        case 5: return bModifieOuSupprime(piRequete, pCible, true, pclErreur);
        default: return bErreur(pclErreur, L"not a writing statement");
        }
    } catch (CXError& e) {
        if (pclErreur) pclErreur->Copy(e);
        return false;
    }
}

bool CEcritureRequeteDB::bInsere(ICommandeSql* piRequete, CAccesDonneesDB* pCible, CXError* pclErreur) {
    IInsert* piInsert = piRequete->piGetInsert();
    if (!piInsert) return bErreur(pclErreur, L"INSERT without values");
    const STable& t = pCible->Base()->Schema().tabTables[pCible->nTable()];
    // The rows are made before anything is written (a source may read the
    // target), kept one after the other in their stored form (a fraction
    // of their size as values); which items were given a value matters
    // only for UUIDs.
    const size_t nRubriques = t.tabRubriques.size();
    std::string sLignes;
    std::vector<bool> tabDonnees;
    size_t nLignes = 0;
    bool bUUID = false;
    for (const SRubrique& r : t.tabRubriques) bUUID = bUUID || bUUIDType(r.nType);
    const std::vector<SValeur> tabDefaut = ValeursDefaut(t);
    {
        SFermeEcriture ferme{pCible};
        auto ligne = [&](int nLigne) {
            pCible->OuvreEcritureDefaut(tabDefaut);
            if (!piInsert->bInsert(pCible, piRequete, nLigne, pclErreur))
                return bRefusEcriture(pclErreur, pCible, L"the row cannot be inserted");
            for (const SValeur& v : pCible->Ecriture()) EncodeValeur(sLignes, v);
            if (bUUID) tabDonnees.insert(tabDonnees.end(), pCible->Donnees().begin(), pCible->Donnees().end());
            ++nLignes;
            return true;
        };
        if (ICommandeSql* piSelect = piRequete->piGetInsertSource()) {
            IDataAccess* piLignes = piSelect->piGetDataAccess();
            if (!piLignes) return bErreur(pclErreur, L"INSERT ... SELECT without rows to read");
            piLignes->xParseFirst(nullptr, 0);
            for (; !piLignes->bGetHEnDehors(); piLignes->xParseNext(nullptr, 0, 0))
                if (!ligne(0)) return false;
        } else {
            int n = piInsert->nNbListeInsert();
            for (int r = 0; r < n; ++r)
                if (!ligne(r)) return false;
        }
    }
    CEcriture e(m_pBase, m_pProprietaire);
    if (!e.bOuverte()) return bErreurUTF8(pclErreur, e.sErreur());
    int64_t nDernier = 0;
    std::vector<SValeur> tab(nRubriques);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(sLignes.data());
    const uint8_t* const pFin = p + sLignes.size();
    for (size_t l = 0; l < nLignes; ++l) {
        for (size_t i = 0; i < nRubriques; ++i)
            if (!bDecodeValeur(p, pFin, &tab[i])) return bErreur(pclErreur, L"a row to insert is damaged");
        for (size_t i = 0; i < nRubriques; ++i) {
            int nType = t.tabRubriques[i].nType;
            if (bIdentifiantAutoType(nType)) {
                bool bNouveau = tab[i].bNull();
                if (!e.bIdentifiantAuto(pCible->nTable(), static_cast<int>(i), &tab[i]))
                    return bErreurUTF8(pclErreur, e.sErreur());
                if (bNouveau) nDernier = tab[i].nEntier;
            } else if (bUUID && bUUIDType(nType) && !tabDonnees[l * nRubriques + i] && tab[i].bNull()) {
                tab[i] = SValeur::Octets(sUUIDAleatoire(static_cast<size_t>(nTailleOctetsType(nType))));
            }
        }
        if (!e.bAjoute(pCible->nTable(), tab)) return bErreurUTF8(pclErreur, e.sErreur());
    }
    if (!e.bValide()) return bErreurUTF8(pclErreur, e.sErreur());
    m_nNbEnregistrements = static_cast<int64_t>(nLignes);
    m_nDernierIdAuto = nDernier;
    return true;
}

bool CEcritureRequeteDB::bModifieOuSupprime(ICommandeSql* piRequete, CAccesDonneesDB* pCible, bool bSupprime,
                                            CXError* pclErreur) {
    IUpdate* piUpdate = bSupprime ? nullptr : piRequete->piGetUpdate();
    if (!bSupprime && !piUpdate) return bErreur(pclErreur, L"UPDATE without assignments");
    CAccesTable& a = pCible->Acces();
    std::vector<std::pair<uint64_t, std::vector<SValeur>>> tabModifs;
    {
        SFermeEcriture ferme{pCible};
        if (piUpdate && !piUpdate->vbInit(pCible, pclErreur))
            return bRefusEcriture(pclErreur, pCible, L"the assignments cannot be prepared");
        const STable& t = a.Table();
        pCible->xParseFirst(nullptr, 0);
        for (; !pCible->bGetHEnDehors(); pCible->xParseNext(nullptr, 0, 0)) {
            uint64_t nNum = a.nNumeroCourant();
            if (bSupprime) {
                tabModifs.emplace_back(nNum, std::vector<SValeur>());
                continue;
            }
            std::vector<SValeur> tab;
            tab.reserve(t.tabRubriques.size());
            for (size_t i = 0; i < t.tabRubriques.size(); ++i) tab.push_back(a.Valeur(static_cast<int>(i)));
            pCible->OuvreEcriture(std::move(tab));
            if (!piUpdate->vbUpdate(pclErreur)) return bRefusEcriture(pclErreur, pCible, L"the record cannot be updated");
            tabModifs.emplace_back(nNum, std::move(pCible->Ecriture()));
        }
        if (!a.sErreur().empty()) return bErreurUTF8(pclErreur, a.sErreur());
    }
    CEcriture e(m_pBase, m_pProprietaire);
    if (!e.bOuverte()) return bErreurUTF8(pclErreur, e.sErreur());
    const STable& t = a.Table();
    for (auto& [nNum, tab] : tabModifs) {
        // An automatic identifier set above the highest given raises it.
        for (size_t i = 0; !bSupprime && i < tab.size(); ++i)
            if (bIdentifiantAutoType(t.tabRubriques[i].nType) && !tab[i].bNull() &&
                !e.bIdentifiantAuto(pCible->nTable(), static_cast<int>(i), &tab[i]))
                return bErreurUTF8(pclErreur, e.sErreur());
        bool b = bSupprime ? e.bSupprime(pCible->nTable(), nNum) : e.bModifie(pCible->nTable(), nNum, tab);
        if (!b) return bErreurUTF8(pclErreur, e.sErreur());
    }
    if (!e.bValide()) return bErreurUTF8(pclErreur, e.sErreur());
    m_nNbEnregistrements = static_cast<int64_t>(tabModifs.size());
    return true;
}

}  // namespace kvdb
