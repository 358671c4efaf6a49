#include "host/db/moteur/EcritureRequeteDB.h"

#include <sys/random.h>

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/abi/ICommandeSql.h"
#include "base/errors/XError.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/VueMemoireDB.h"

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

// Rows kept one after the other in their stored form, in blocks of about a
// megabyte: a block once full is never copied again as more rows come (one
// growing text would be copied whole at each doubling).
struct SLignesEcriture {
    static constexpr size_t TAILLE_BLOC = size_t(1) << 20;
    std::vector<std::string> tabBlocs;
    std::string sLigne;
    size_t nLignes = 0;

    void Ajoute(const std::vector<SValeur>& tab) {
        sLigne.clear();
        for (const SValeur& v : tab) EncodeValeur(sLigne, v);
        if (tabBlocs.empty() || tabBlocs.back().size() + sLigne.size() > TAILLE_BLOC) {
            tabBlocs.emplace_back();
            tabBlocs.back().reserve(std::max(TAILLE_BLOC, sLigne.size()));
        }
        tabBlocs.back() += sLigne;
        ++nLignes;
    }
};

std::vector<SValeur> ValeursDefaut(const STable& t) {
    std::vector<SValeur> tab;
    for (const SRubrique& r : t.tabRubriques) tab.push_back(r.bDefaut ? r.vDefaut : SValeur());
    return tab;
}

// Whether a query result reads one table of the database that is not the
// target (its rows cannot be the ones being inserted).
bool bSourceAutreTableDB(CVueMemoireDB* pVue, CAccesDonneesDB* pCible) {
    IDataAccess* pi = pVue->piSourceRemplissage();
    auto* pSource = pi ? dynamic_cast<CAccesDonneesDB*>(pi->vpiUnproxy()) : nullptr;
    return pSource && pSource->Base() == pCible->Base() && pSource->nTable() != pCible->nTable();
}

// The record numbers a walk has given: a number above every earlier one is
// new without a search (a walk in record order), the others are looked up.
struct SNumerosVusDB {
    uint64_t nDernier = 0;
    bool bCroissants = true;
    std::vector<uint64_t> tabCroissants;
    std::unordered_set<uint64_t> setVus;
    bool bNouveau(uint64_t n) {
        if (bCroissants) {
            if (n > nDernier) {
                nDernier = n;
                tabCroissants.push_back(n);
                return true;
            }
            bCroissants = false;
            setVus.insert(tabCroissants.begin(), tabCroissants.end());
            tabCroissants = {};
        }
        return setVus.insert(n).second;
    }
};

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
    const size_t nRubriques = t.tabRubriques.size();
    bool bUUID = false;
    for (const SRubrique& r : t.tabRubriques) bUUID = bUUID || bUUIDType(r.nType);
    const std::vector<SValeur> tabDefaut = ValeursDefaut(t);
    int64_t nDernier = 0;
    // One row into the transaction: automatic identifiers and UUIDs not
    // given are made, then the record is added. pDonnees: which items were
    // given a value (nullptr when the table has no UUID).
    auto ecrit = [&](CEcriture& e, std::span<SValeur> tab, const std::vector<bool>::const_iterator* pDonnees) {
        for (size_t i = 0; i < nRubriques; ++i) {
            int nType = t.tabRubriques[i].nType;
            if (bIdentifiantAutoType(nType)) {
                bool bNouveau = tab[i].bNull();
                if (!e.bIdentifiantAuto(pCible->nTable(), static_cast<int>(i), &tab[i]))
                    return bErreurUTF8(pclErreur, e.sErreur());
                if (bNouveau) nDernier = tab[i].nEntier;
            } else if (pDonnees && bUUIDType(nType) && !*(*pDonnees + static_cast<std::ptrdiff_t>(i)) &&
                       tab[i].bNull()) {
                tab[i] = SValeur::Octets(sUUIDAleatoire(static_cast<size_t>(nTailleOctetsType(nType))));
            }
        }
        if (!e.bAjoute(pCible->nTable(), std::span<const SValeur>(tab.data(), tab.size())))
            return bErreurUTF8(pclErreur, e.sErreur());
        return true;
    };
    ICommandeSql* piSelect = piRequete->piGetInsertSource();
    IDataAccess* piLignes = piSelect ? piSelect->piGetDataAccess() : nullptr;
    if (piSelect && !piLignes) return bErreur(pclErreur, L"INSERT ... SELECT without rows to read");
    auto* pVue = piLignes ? dynamic_cast<CVueMemoireDB*>(piLignes->vpiUnproxy()) : nullptr;
    // Rows written into one transaction as the source gives them: parcours
    // calls its argument on each row (false from it stops the walk);
    // nPrevues, the rows expected, decides a bulk load.
    auto insereEnDirect = [&](int64_t nPrevues, const std::function<void(const std::function<bool()>&)>& parcours) {
        CEcriture e(m_pBase, m_pProprietaire);
        if (!e.bOuverte()) return bErreurUTF8(pclErreur, e.sErreur());
        if (nPrevues >= 1000) e.bDebutChargement(pCible->nTable(), static_cast<size_t>(nPrevues));
        int64_t nLignes = 0;
        bool bOk = true;
        {
            SFermeEcriture ferme{pCible};
            parcours([&] {
                pCible->OuvreEcritureDefaut(tabDefaut);
                if (!piInsert->bInsert(pCible, piRequete, 0, pclErreur))
                    return bOk = bRefusEcriture(pclErreur, pCible, L"the row cannot be inserted");
                const std::vector<bool>::const_iterator itDonnees = pCible->Donnees().begin();
                if (!ecrit(e, pCible->Ecriture(), bUUID ? &itDonnees : nullptr)) return bOk = false;
                ++nLignes;
                return true;
            });
        }
        if (!bOk) return false;
        if (!e.bValide()) return bErreurUTF8(pclErreur, e.sErreur());
        m_nNbEnregistrements = nLignes;
        m_nDernierIdAuto = nDernier;
        return true;
    };
    // A query result over another table is read one row at a time while the
    // rows are written: the transaction's writes are not seen by the
    // snapshot the source reads. Under a long transaction of this thread
    // the source reads through it, so its rows are read first.
    uint64_t nSerie = 0, nEcritures = 0;
    if (pVue && pVue->bLisibleEnFlux() && bSourceAutreTableDB(pVue, pCible) &&
        !m_pBase->pTxnDuFil(&nSerie, &nEcritures)) {
        auto* pSource = dynamic_cast<CAccesDonneesDB*>(pVue->piSourceRemplissage()->vpiUnproxy());
        return insereEnDirect(pSource->Acces().nNbEnr(1), [&](const std::function<bool()>& fLigne) {
            pVue->xLitEnFlux(fLigne);
        });
    }
    if (piLignes) piLignes->xParseFirst(nullptr, 0);
    // A source whose result is held in memory has read all its rows by its
    // first one: its rows go straight into the transaction (nothing it reads
    // is written meanwhile). Any other source is read whole before anything
    // is written (it may read the target).
    if (pVue)
        return insereEnDirect(pVue->nNbLignes(), [&](const std::function<bool()>& fLigne) {
            for (; !piLignes->bGetHEnDehors(); piLignes->xParseNext(nullptr, 0, 0))
                if (!fLigne()) return;
        });
    // The rows are made before anything is written, kept one after the
    // other in their stored form (a fraction of their size as values);
    // which items were given a value matters only for UUIDs.
    SLignesEcriture lignes;
    std::vector<bool> tabDonnees;
    {
        SFermeEcriture ferme{pCible};
        auto ligne = [&](int nLigne) {
            pCible->OuvreEcritureDefaut(tabDefaut);
            if (!piInsert->bInsert(pCible, piRequete, nLigne, pclErreur))
                return bRefusEcriture(pclErreur, pCible, L"the row cannot be inserted");
            lignes.Ajoute(pCible->Ecriture());
            if (bUUID) tabDonnees.insert(tabDonnees.end(), pCible->Donnees().begin(), pCible->Donnees().end());
            return true;
        };
        if (piLignes) {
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
    // Many rows into a table whose keys with duplicates are empty: those
    // keys are filled in order once the rows are in.
    const size_t nLignes = lignes.nLignes;
    if (nLignes >= 1000) e.bDebutChargement(pCible->nTable(), nLignes);
    std::vector<SValeur> tab(nRubriques);
    size_t nBloc = 0;
    const uint8_t* p = nullptr;
    const uint8_t* pFin = nullptr;
    for (size_t l = 0; l < nLignes; ++l) {
        if (p == pFin) {
            p = reinterpret_cast<const uint8_t*>(lignes.tabBlocs[nBloc].data());
            pFin = p + lignes.tabBlocs[nBloc++].size();
        }
        for (size_t i = 0; i < nRubriques; ++i)
            if (!bDecodeValeur(p, pFin, &tab[i])) return bErreur(pclErreur, L"a row to insert is damaged");
        const std::vector<bool>::const_iterator itDonnees =
            bUUID ? tabDonnees.begin() + static_cast<std::ptrdiff_t>(l * nRubriques) : tabDonnees.end();
        if (!ecrit(e, tab, bUUID ? &itDonnees : nullptr)) return false;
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
    uint64_t nSerie = 0, nEcritures = 0;
    if (!bSupprime && !m_pBase->pTxnDuFil(&nSerie, &nEcritures)) return bModifieEnLisant(piUpdate, pCible, pclErreur);
    CAccesTable& a = pCible->Acces();
    // The records read, and for UPDATE their new values one after the
    // other in their stored form (no allocation of their own per record).
    std::vector<uint64_t> tabNumeros;
    std::string sNouvelles;
    const size_t nRubriques = a.Table().tabRubriques.size();
    {
        SFermeEcriture ferme{pCible};
        if (piUpdate && !piUpdate->vbInit(pCible, pclErreur))
            return bRefusEcriture(pclErreur, pCible, L"the assignments cannot be prepared");
        std::vector<SValeur> tab;  // the record being written, its buffers kept from one to the next
        pCible->xParseFirst(nullptr, 0);
        for (; !pCible->bGetHEnDehors(); pCible->xParseNext(nullptr, 0, 0)) {
            tabNumeros.push_back(a.nNumeroCourant());
            if (bSupprime) continue;
            // The record's values in one pass over it.
            if (!a.bValeurs(&tab)) return bErreurUTF8(pclErreur, a.sErreur());
            pCible->OuvreEcriture(std::move(tab));
            if (!piUpdate->vbUpdate(pclErreur)) return bRefusEcriture(pclErreur, pCible, L"the record cannot be updated");
            tab = std::move(pCible->Ecriture());
            for (const SValeur& v : tab) EncodeValeur(sNouvelles, v);
        }
        if (!a.sErreur().empty()) return bErreurUTF8(pclErreur, a.sErreur());
    }
    CEcriture e(m_pBase, m_pProprietaire);
    if (!e.bOuverte()) return bErreurUTF8(pclErreur, e.sErreur());
    const STable& t = a.Table();
    std::vector<SValeur> tab(nRubriques);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(sNouvelles.data());
    const uint8_t* const pFin = p + sNouvelles.size();
    for (uint64_t nNum : tabNumeros) {
        if (bSupprime) {
            if (!e.bSupprime(pCible->nTable(), nNum)) return bErreurUTF8(pclErreur, e.sErreur());
            continue;
        }
        for (size_t i = 0; i < nRubriques; ++i)
            if (!bDecodeValeur(p, pFin, &tab[i])) return bErreur(pclErreur, L"a record to update is damaged");
        // An automatic identifier set above the highest given raises it.
        for (size_t i = 0; i < nRubriques; ++i)
            if (bIdentifiantAutoType(t.tabRubriques[i].nType) && !tab[i].bNull() &&
                !e.bIdentifiantAuto(pCible->nTable(), static_cast<int>(i), &tab[i]))
                return bErreurUTF8(pclErreur, e.sErreur());
        if (!e.bModifie(pCible->nTable(), nNum, tab)) return bErreurUTF8(pclErreur, e.sErreur());
    }
    if (!e.bValide()) return bErreurUTF8(pclErreur, e.sErreur());
    m_nNbEnregistrements = static_cast<int64_t>(tabNumeros.size());
    return true;
}

bool CEcritureRequeteDB::bModifieEnLisant(IUpdate* piUpdate, CAccesDonneesDB* pCible, CXError* pclErreur) {
    CAccesTable& a = pCible->Acces();
    const STable& t = a.Table();
    const int nTable = pCible->nTable();
    std::vector<int> tabAuto;
    for (size_t i = 0; i < t.tabRubriques.size(); ++i)
        if (bIdentifiantAutoType(t.tabRubriques[i].nType)) tabAuto.push_back(static_cast<int>(i));
    // The items whose old values the replacement reads: those of a key, a
    // memo or a full-text index (the others are not kept twice).
    std::vector<char> tabIndexee(t.tabRubriques.size(), 0);
    for (const SCle& c : t.tabCles)
        for (int i : c.tabRubriques) tabIndexee[static_cast<size_t>(i)] = 1;
    for (const SIndexTexte& ix : t.tabIndexTexte)
        for (int i : ix.tabRubriques) tabIndexee[static_cast<size_t>(i)] = 1;
    std::vector<int> tabAnciennes;
    for (size_t i = 0; i < t.tabRubriques.size(); ++i)
        if (tabIndexee[i] || bMemoType(t.tabRubriques[i].nType)) tabAnciennes.push_back(static_cast<int>(i));
    // The items that need not be decoded: where the statement leaves one
    // alone, its stored bytes go back as they are. Not those above, nor an
    // automatic identifier, nor any item of a table that computes items
    // (their values come from the others).
    bool bCalcul = false;
    for (const SRubrique& r : t.tabRubriques) bCalcul = bCalcul || !r.sCalcul.empty();
    std::vector<char> tabBrut(t.tabRubriques.size(), 0);
    bool bBrut = false;
    if (!bCalcul)
        for (size_t i = 0; i < t.tabRubriques.size(); ++i) {
            tabBrut[i] = !tabIndexee[i] && !bMemoType(t.tabRubriques[i].nType) &&
                         !bIdentifiantAutoType(t.tabRubriques[i].nType);
            bBrut = bBrut || tabBrut[i];
        }
    std::string sBrut;
    std::vector<uint32_t> tabPlaces;
    std::vector<char> tabGardees(t.tabRubriques.size(), 0);
    // The write lock is taken before anything is read.
    CEcriture e(m_pBase, m_pProprietaire);
    if (!e.bOuverte()) return bErreurUTF8(pclErreur, e.sErreur());
    SNumerosVusDB vus;
    int64_t nLignes = 0;
    {
        SFermeEcriture ferme{pCible};
        if (!piUpdate->vbInit(pCible, pclErreur))
            return bRefusEcriture(pclErreur, pCible, L"the assignments cannot be prepared");
        // The record read then written, and the old values of the items
        // listed above; their buffers kept from one record to the next.
        std::vector<SValeur> tab, tabAncien(t.tabRubriques.size());
        // The items the last record's assignments set, whose old values are
        // not read (the items listed above are): decoded only once the
        // assignments are made, and only where they did not set them.
        std::vector<char> tabApres(t.tabRubriques.size(), 0);
        std::vector<char> tabAncienne(t.tabRubriques.size(), 0);
        for (int i : tabAnciennes) tabAncienne[static_cast<size_t>(i)] = 1;
        const auto valeur = [&a, &tab](size_t i) {
            if (!a.bValeurDans(static_cast<int>(i), &tab[i])) tab[i] = a.Valeur(static_cast<int>(i));
        };
        pCible->xParseFirst(nullptr, 0);
        for (; !pCible->bGetHEnDehors(); pCible->xParseNext(nullptr, 0, 0)) {
            const uint64_t nNum = a.nNumeroCourant();
            const bool bEnrBrut = bBrut && a.bEnregistrementBrut(&sBrut, &tabPlaces);
            // Each value decoded into the buffers of the last record's (the
            // items kept as stored left as they are).
            tab.resize(t.tabRubriques.size());
            for (size_t i = 0; i < tab.size(); ++i)
                if (!(bEnrBrut && tabBrut[i]) && !tabApres[i]) valeur(i);
            if (!a.sErreur().empty()) return bErreurUTF8(pclErreur, a.sErreur());
            for (int i : tabAnciennes) tabAncien[static_cast<size_t>(i)] = tab[static_cast<size_t>(i)];
            pCible->OuvreEcriture(std::move(tab));
            if (!piUpdate->vbUpdate(pclErreur)) return bRefusEcriture(pclErreur, pCible, L"the record cannot be updated");
            tab = std::move(pCible->Ecriture());
            // The items put off that this record's assignments left alone
            // (the access still reads the record); the next record puts off
            // those these set.
            const std::vector<char>& tabSetees = pCible->Touchees();
            for (size_t i = 0; i < tab.size(); ++i) {
                if (tabApres[i] && !tabSetees[i]) valeur(i);
                tabApres[i] = !bCalcul && tabSetees[i] && !tabAncienne[i];
            }
            if (!a.sErreur().empty()) return bErreurUTF8(pclErreur, a.sErreur());
            // An automatic identifier set above the highest given raises it.
            for (int i : tabAuto)
                if (!tab[i].bNull() && !e.bIdentifiantAuto(nTable, i, &tab[i])) return bErreurUTF8(pclErreur, e.sErreur());
            bool bGardees = false;
            if (bEnrBrut) {
                const std::vector<char>& tabTouchees = pCible->Touchees();
                for (size_t i = 0; i < tabGardees.size(); ++i) {
                    tabGardees[i] = tabBrut[i] && !tabTouchees[i];
                    bGardees = bGardees || tabGardees[i];
                }
            }
            bool b;
            if (!vus.bNouveau(nNum)) {
                // A record met again is read again as this transaction holds
                // it: the items kept are decoded from the bytes read.
                for (size_t i = 0; bGardees && i < tab.size(); ++i) {
                    const uint8_t* p = reinterpret_cast<const uint8_t*>(sBrut.data()) + tabPlaces[i];
                    if (tabGardees[i] && !bDecodeValeur(p, p + (tabPlaces[i + 1] - tabPlaces[i]), &tab[i]))
                        return bErreur(pclErreur, L"a record to update is damaged");
                }
                b = e.bModifie(nTable, nNum, tab);
            } else if (bGardees) {
                b = e.bModifieConnuBrut(nTable, nNum, tabAncien, tab, {sBrut, &tabPlaces, &tabGardees});
            } else {
                b = e.bModifieConnu(nTable, nNum, tabAncien, tab);
            }
            if (!b) return bErreurUTF8(pclErreur, e.sErreur());
            ++nLignes;
        }
        if (!a.sErreur().empty()) return bErreurUTF8(pclErreur, a.sErreur());
    }
    if (!e.bValide()) return bErreurUTF8(pclErreur, e.sErreur());
    m_nNbEnregistrements = nLignes;
    return true;
}

}  // namespace kvdb
