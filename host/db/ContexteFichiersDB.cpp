// The engine context's operations on data files by logical name (the
// transactions module's), over CFichierDB.
//
// Kill switch of the crash tests: KVDB_ARRET="<position>:<pattern>:<n>:<when>"
// sends SIGKILL to this process at the n-th write of a kind (16 add; 97 a
// modify through 97 or 637; 128 a delete through 128 or 224, or a
// cross-out) on a data file
// whose logical name matches the pattern (fnmatch, case ignored), before
// ("avant") or after ("apres") the write; after the write means before the
// transaction's after-hook.
#include <fnmatch.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "host/db/ContexteDB.h"

#include <algorithm>
#include <cwchar>
#include <functional>

#include "base/abi/INQValeurRubrique.h"
#include "host/db/DescriptionFichierDB.h"

namespace kvdb {

namespace {

std::wstring sCle(const wchar_t* psz) {
    std::wstring r = psz ? psz : L"";
    for (wchar_t& c : r)
        if (c >= L'a' && c <= L'z') c -= 32;
    return r;
}

std::string sUTF8(const wchar_t* psz) {
    std::string s;
    bVersUTF8(psz ? psz : L"", &s);
    return s;
}

// Bit 0x10 of a write's options: the record stays locked by the writer.
bool bGardeVerrou(uint64_t nOptions) { return (nOptions & 0x10) != 0; }

// The kill switch, read at each write (a test sets it in a child).
struct SArret {
    int nPosition = -1;
    std::string sMotif;
    int nCompte = 0;
    bool bApres = false;
};
bool bLitArret(SArret* pa) {
    const char* psz = std::getenv("KVDB_ARRET");
    if (!psz) return false;
    const std::string s = psz;
    const size_t p1 = s.find(':'), p2 = p1 == std::string::npos ? p1 : s.find(':', p1 + 1);
    if (p2 == std::string::npos) return false;
    const size_t p3 = s.find(':', p2 + 1);
    pa->nPosition = std::atoi(s.substr(0, p1).c_str());
    pa->sMotif = s.substr(p1 + 1, p2 - p1 - 1);
    pa->nCompte = std::atoi(s.substr(p2 + 1, p3 == std::string::npos ? std::string::npos : p3 - p2 - 1).c_str());
    pa->bApres = p3 != std::string::npos && s.substr(p3 + 1) == "apres";
    return true;
}

// Counts the writes that match the switch (bAvant: the call before the
// write counts it) and kills the process at the one it names.
void Arrete(int nPosition, const wchar_t* pszFichier, bool bAvant) {
    static int nVus = 0;
    SArret a;
    if (!bLitArret(&a) || a.nPosition != nPosition) return;
    if (fnmatch(a.sMotif.c_str(), sUTF8(pszFichier).c_str(), FNM_CASEFOLD) != 0) return;
    if (bAvant) ++nVus;
    if (nVus == a.nCompte && a.bApres != bAvant) ::kill(::getpid(), SIGKILL);
}

}  // namespace

bool CContexteDB::bEchecFichier(int nCode, const std::string& s) {
    m_nDerniereErreur = nCode;
    m_sErreur = s;
    m_bConflit = nCode == nERREUR_BLOCAGE || nCode == nERREUR_BLOCAGE_ANNULATION;
    return false;
}

void CContexteDB::SimuleErreur(int nPosition, int nCode, int nFois) { m_mapSimulees[nPosition] = {nCode, nFois}; }

bool CContexteDB::bErreurSimulee(int nPosition) {
    auto it = m_mapSimulees.find(nPosition);
    if (it == m_mapSimulees.end() || it->second.second <= 0) return false;
    --it->second.second;
    bEchecFichier(it->second.first, "simulated failure");
    return true;
}

namespace {
const CContexteDB::SConvertisseur* Convertisseur();
// The key whose first component is the item (-1 when none).
int nCleDe(const STable& t, int nRubrique) {
    for (size_t i = 0; nRubrique >= 0 && i < t.tabCles.size(); ++i)
        if (!t.tabCles[i].tabRubriques.empty() && t.tabCles[i].tabRubriques[0] == nRubrique) return static_cast<int>(i);
    return -1;
}
// Whether two layouts have the same items (names without regard to case,
// types).
bool bMemesRubriques(const STable& a, const STable& b) {
    if (a.tabRubriques.size() != b.tabRubriques.size()) return false;
    for (size_t i = 0; i < a.tabRubriques.size(); ++i)
        if (sCle(a.tabRubriques[i].sNom.c_str()) != sCle(b.tabRubriques[i].sNom.c_str()) ||
            a.tabRubriques[i].nType != b.tabRubriques[i].nType)
            return false;
    return true;
}
}  // namespace

bool CContexteDB::bDeclareFichierDonnees(const std::wstring& sNom, const std::string& sChemin, const STable& t) {
    SFichierDonnees& f = m_mapFichiers[sCle(sNom.c_str())];
    f = SFichierDonnees{};
    f.sChemin = sChemin;
    f.t = t;
    f.tabBuffer.assign(t.tabRubriques.size(), SValeur::Null());
    return true;
}

CContexteDB::SFichierDonnees* CContexteDB::pFichier(const wchar_t* pszFichier) {
    auto it = m_mapFichiers.find(sCle(pszFichier));
    if (it == m_mapFichiers.end()) return bEchecFichier(nERREUR_FICHIER, "data file not declared"), nullptr;
    return &it->second;
}

CContexteDB::SFichierDonnees* CContexteDB::pFichierOuvert(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (pf && !pf->p) {
        std::string s;
        pf->p = CFichierDB::Ouvre(pf->sChemin, &s);
        if (!pf->p) return bEchecFichier(nERREUR_INTROUVABLE, s), nullptr;
        if (!bMemesRubriques(pf->t, pf->p->Table())) {
            pf->p.reset();
            return bEchecFichier(nERREUR_STRUCTURE, "the data file's items differ from its description"), nullptr;
        }
    }
    return pf;
}

std::vector<SValeur>* CContexteDB::ptabBuffer(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf ? &pf->tabBuffer : nullptr;
}

template <typename F>
bool CContexteDB::bSousEssais(SFichierDonnees* pf, F fn, uint64_t nOptions) {
    for (int64_t n = 0;; ++n) {
        if (fn()) {
            m_nDerniereErreur = 0;
            m_bConflit = false;
            return true;
        }
        if (!pf->p->bConflit()) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        if (n + 1 >= m_nEssaisBlocage)
            return bEchecFichier((nOptions & 0x10000000) ? nERREUR_BLOCAGE_ANNULATION : nERREUR_BLOCAGE,
                                 pf->p->sErreur());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool CContexteDB::vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t* pszMotDePasse) {
    std::string s;
    auto p = CFichierDB::Ouvre(sUTF8(pszChemin), &s);
    if (!p) return bEchecFichier(nERREUR_INTROUVABLE, s);
    bDeclareFichierDonnees(pszAlias ? pszAlias : L"", sUTF8(pszChemin), p->Table());
    m_mapFichiers[sCle(pszAlias)].p = std::move(p);
    SetMotDePasse(pszAlias, pszMotDePasse);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHOublieDescription(const wchar_t* pszFichier) {
    return m_mapFichiers.erase(sCle(pszFichier)) != 0 ? true : bEchecFichier(nERREUR_FICHIER, "not declared");
}

bool CContexteDB::vbHOuvre(const wchar_t* pszFichier, const wchar_t*, int) {
    if (bErreurSimulee(101) || !pFichierOuvert(pszFichier)) return false;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHCreation(const wchar_t* pszFichier, const wchar_t*, unsigned) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->p.reset();
    std::string s;
    pf->p = CFichierDB::Cree(pf->sChemin, pf->t, &s);
    if (!pf->p) return bEchecFichier(nERREUR_FICHIER, s);
    pf->nCourant = 0;
    pf->bTrouve = false;
    pf->bEnDehors = true;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || bErreurSimulee(32)) return false;
    if (pf->p || CFichierDB::bExiste(pf->sChemin)) return vbHOuvre(pszFichier, pszMotDePasse, 3);
    return vbHCreation(pszFichier, pszMotDePasse, 0);
}

bool CContexteDB::vbHFerme(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->p.reset();  // its record locks go with it
    pf->nCourant = 0;
    pf->bTrouve = false;
    pf->bEnDehors = true;
    pf->bParcours = pf->bSelection = false;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHAjoute(const wchar_t* pszFichier, uint64_t nOptions) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(16)) return false;
    Arrete(16, pszFichier, true);
    uint64_t n = 0;
    bool b;
    const bool bHook = bHooks(pszFichier);
    if (bHook) {
        // The new record's number first: undo and recovery delete by it, and
        // no other writer ever gets it.
        if (!pf->p->bReserveNumero(&n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        if (!bAvantEcriture(0, pszFichier, pf, n)) return false;
        // A record written inside a transaction stays locked until its end
        // (373).
        b = bSousEssais(pf, [&] { return pf->p->bAjouteA(n, pf->tabBuffer, true); }, nOptions);
        if (b) Arrete(16, pszFichier, false);
        ApresEcriture(b);
    } else {
        b = bSousEssais(
            pf, [&] { return pf->p->bAjoute(pf->tabBuffer, &n, bGardeVerrou(nOptions)); }, nOptions);
    }
    if (!b) return false;
    if (!bHook) Arrete(16, pszFichier, false);
    // The buffer holds the record as written (its automatic identifiers).
    pf->p->bLitAPart(n, &pf->tabBuffer);
    pf->nCourant = n;
    pf->bTrouve = true;
    pf->bEnDehors = false;
    return true;
}

bool CContexteDB::vbHModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return bModifie(pszFichier, llNumEnr, nOptions, 97, 3);
}

bool CContexteDB::vbHModifieOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return bModifie(pszFichier, llNumEnr, nOptions, 637, 16);
}

bool CContexteDB::bModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions, int nPosition, int nType) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(nPosition)) return false;
    const uint64_t n = llNumEnr > 0 ? static_cast<uint64_t>(llNumEnr) : pf->nCourant;
    if (n == 0) return bEchecFichier(nERREUR_FICHIER, "no current record");
    Arrete(97, pszFichier, true);  // the kill switch counts modifies at 97 whatever the position
    const bool bHook = bHooks(pszFichier);
    if (bHook && !bAvantEcriture(nType, pszFichier, pf, n)) return false;
    const bool b = bSousEssais(
        pf, [&] { return pf->p->bModifie(n, pf->tabBuffer, bHook || bGardeVerrou(nOptions)); }, nOptions);
    if (b) Arrete(97, pszFichier, false);  // written, before the after-hook
    if (bHook) ApresEcriture(b);
    if (!b) return false;
    pf->nCourant = n;
    pf->bTrouve = true;
    pf->bEnDehors = false;
    return true;
}

bool CContexteDB::vbHSupprime(const wchar_t* pszFichier, int64_t llNumEnr) {
    return bSupprimeEtat(pszFichier, llNumEnr, 0, CFichierDB::ETAT_SUPPRIME, 128);
}

bool CContexteDB::vbHSupprimeOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return bSupprimeEtat(pszFichier, llNumEnr, nOptions, CFichierDB::ETAT_SUPPRIME, 224);
}

bool CContexteDB::bHRaye(const wchar_t* pszFichier, int64_t llNumEnr) {
    return bSupprimeEtat(pszFichier, llNumEnr, 0, CFichierDB::ETAT_RAYE, 0);
}

bool CContexteDB::bSupprimeEtat(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions, int nEtat,
                                int nPosition) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(nPosition)) return false;
    const uint64_t n = llNumEnr > 0 ? static_cast<uint64_t>(llNumEnr) : pf->nCourant;
    if (n == 0) return bEchecFichier(nERREUR_FICHIER, "no current record");
    // The kill switch counts deletes at 128 whatever the position.
    Arrete(128, pszFichier, true);
    const bool bHook = bHooks(pszFichier);
    if (bHook && !bAvantEcriture(nEtat == CFichierDB::ETAT_RAYE ? 18 : 21, pszFichier, pf, n)) return false;
    // Inside a transaction the number stays locked until its end (373).
    const bool b = bSousEssais(
        pf, [&] { return (!bHook || pf->p->bBloque(n)) && pf->p->bSupprime(n, nEtat); }, nOptions);
    if (b) Arrete(128, pszFichier, false);  // written, before the after-hook
    if (bHook) ApresEcriture(b);
    return b;
}

bool CContexteDB::vbHLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(89)) return false;
    const uint64_t n = llNumEnr > 0 ? static_cast<uint64_t>(llNumEnr) : pf->nCourant;
    std::vector<SValeur> tab;
    if (n == 0 || !pf->p->bLit(n, &tab)) return bEchecFichier(nERREUR_INTROUVABLE, "no such record");
    pf->tabBuffer = std::move(tab);
    pf->nCourant = n;
    pf->bTrouve = true;
    pf->bEnDehors = false;
    pf->bParcours = false;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHEtat(int* pnEtat, const wchar_t* pszFichier, int64_t llNumEnr) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pnEtat || llNumEnr <= 0) return false;
    *pnEtat = pf->p->nEtat(static_cast<uint64_t>(llNumEnr));
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHBloque(const wchar_t* pszFichier, int64_t llNumEnr, int) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || llNumEnr <= 0) return false;
    return bSousEssais(pf, [&] { return pf->p->bBloque(static_cast<uint64_t>(llNumEnr)); });
}

bool CContexteDB::vbHDebloque(const wchar_t* pszFichier, int64_t llNumEnr) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || llNumEnr <= 0) return false;
    if (!pf->p->bDebloque(static_cast<uint64_t>(llNumEnr))) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHDebloqueTransaction(const wchar_t* pszFichier, int64_t llNumEnr) {
    return vbHDebloque(pszFichier, llNumEnr);
}

bool CContexteDB::vbHEnDehors(int* pb, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pb) return false;
    *pb = pf->bEnDehors ? 1 : 0;
    return true;
}

bool CContexteDB::vbHTrouve(int* pb, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pb) return false;
    *pb = pf->bTrouve ? 1 : 0;
    return true;
}

bool CContexteDB::vbHErreurBlocage(int* pb) {
    if (!pb) return false;
    *pb = m_bConflit ? 1 : 0;
    return true;
}

bool CContexteDB::vbHNbEnr(int64_t* pn, const wchar_t* pszFichier, int) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pn) return false;
    *pn = pf->p->nNbEnr();
    return true;
}

bool CContexteDB::vbHNumEnr(int64_t* pll, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pll) return false;
    *pll = static_cast<int64_t>(pf->nCourant);
    return true;
}

bool CContexteDB::vbHGetParametre(int64_t* pn, int nParametre) {
    if (nParametre != 22 || !pn) return false;
    *pn = m_nEssaisBlocage;
    return true;
}

bool CContexteDB::vbHSetParametre(int nParametre, int64_t n) {
    if (nParametre != 22 || n < 1) return false;
    m_nEssaisBlocage = n;
    return true;
}

// The stand-in's indexes are kept with every write: a repair has nothing to
// do but end the index errors a test injected.
bool CContexteDB::vbHReindexe(const wchar_t* pszFichier, int, int, int, int) {
    if (!pFichier(pszFichier) || bErreurSimulee(117)) return false;
    for (auto& [nPosition, simulee] : m_mapSimulees)
        if (nPosition != 117 && (simulee.first == 70021 || simulee.first == 70046 || simulee.first == 70052 ||
                                 simulee.first == 70302))
            simulee.second = 0;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::bCherche(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, bool bDernier,
                           int nPosition) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pszRubrique || !pValeur || bErreurSimulee(nPosition)) return false;
    const int nCle = pf->p->nCleDeRubrique(pszRubrique);
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    if (nCle < 0 || nRubrique < 0) return bEchecFichier(nERREUR_FICHIER, "no key on that item");
    int32_t n = 0;
    std::memcpy(&n, pValeur, sizeof n);
    const SValeur v = eGenreType(pf->t.tabRubriques[nRubrique].nType) == EGenre::NonSigne
                          ? SValeur::NonSigne(static_cast<uint32_t>(n))
                          : SValeur::Entier(n);
    uint64_t nNumero = 0;
    if (!pf->p->bChercheCle(nCle, v, bDernier, &nNumero)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    pf->bSelection = false;
    pf->bParcours = true;
    pf->bTrouve = nNumero != 0;
    pf->bEnDehors = nNumero == 0;
    if (pf->bTrouve) {
        pf->nCourant = nNumero;
        pf->p->ValeursCourantes(&pf->tabBuffer);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::bPas(const wchar_t* pszFichier, bool bSuivant, int nPosition) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(nPosition)) return false;
    if (pf->bSelection) {
        // Through the filtered records, over those removed since.
        std::vector<SValeur> tab;
        bool bLu = false;
        while (!bLu) {
            if (bSuivant ? pf->nSelection + 1 >= pf->tabSelection.size() : pf->nSelection == 0) {
                pf->nSelection = bSuivant ? pf->tabSelection.size() : 0;
                break;
            }
            pf->nSelection += bSuivant ? 1 : -1;
            bLu = pf->p->bLitAPart(pf->tabSelection[pf->nSelection], &tab);
        }
        pf->bTrouve = bLu;
        pf->bEnDehors = !bLu;
        if (bLu) {
            pf->nCourant = pf->tabSelection[pf->nSelection];
            pf->tabBuffer = std::move(tab);
        }
        m_nDerniereErreur = 0;
        return true;
    }
    if (!pf->bParcours) return bEchecFichier(nERREUR_SANS_POSITION, "no walk to move in");
    uint64_t nNumero = 0;
    pf->p->bPasCle(bSuivant, &nNumero);
    // Found: on a record that matches the search; out: past either end.
    pf->bTrouve = nNumero != 0 && pf->p->bCorrespond();
    pf->bEnDehors = nNumero == 0;
    if (nNumero != 0) {
        pf->nCourant = nNumero;
        pf->p->ValeursCourantes(&pf->tabBuffer);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHLitRecherchePremier(const wchar_t* f, const wchar_t* r, const void* p, int, uint64_t) {
    return bCherche(f, r, p, false, 94);
}
bool CContexteDB::vbHLitRechercheDernier(const wchar_t* f, const wchar_t* r, const void* p, int, uint64_t) {
    return bCherche(f, r, p, true, 93);
}
bool CContexteDB::vbHRechercheDernier(const wchar_t* f, const wchar_t* r, const void* p, int, uint64_t) {
    return bCherche(f, r, p, true, 111);
}
bool CContexteDB::vbHLitSuivant(const wchar_t* f, const wchar_t*, uint64_t) { return bPas(f, true, 95); }
bool CContexteDB::vbHLitPrecedent(const wchar_t* f, const wchar_t*, uint64_t) { return bPas(f, false, 91); }
bool CContexteDB::vbHPrecedent(const wchar_t* f, const wchar_t*, uint64_t) { return bPas(f, false, 107); }

bool CContexteDB::vbHFiltreRubrique(wchar_t** ppszFiltre, const wchar_t* pszFichier, const wchar_t* pszRubrique,
                                    const CAny* pclValeur, int, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    const SConvertisseur* pc = Convertisseur();
    if (!pf || !pszRubrique || !pclValeur || !pc) return false;
    const int nRubrique = pf->t.nRubrique(pszRubrique);
    if (nRubrique < 0 || nCleDe(pf->t, nRubrique) < 0) return bEchecFichier(nERREUR_FICHIER, "no key on that item");
    std::wstring sValeur;
    if (!pc->pfnLitTexte(pclValeur, &sValeur)) return bEchecFichier(nERREUR_FICHIER, "no value for the filter");
    wchar_t* pszFin = nullptr;
    errno = 0;
    const long long n = std::wcstoll(sValeur.c_str(), &pszFin, 10);
    if (sValeur.empty() || *pszFin || errno || n < INT32_MIN || n > INT32_MAX)
        return bEchecFichier(nERREUR_FICHIER, "the filter's value is no 32-bit integer");
    pf->nRubriqueFiltre = nRubrique;
    pf->nValeurFiltre = static_cast<int32_t>(n);
    pf->bSelection = false;
    if (ppszFiltre) {
        const std::wstring sTexte = std::wstring(pszRubrique) + L"=" + std::to_wstring(n);
        *ppszFiltre = new wchar_t[sTexte.size() + 1];
        std::wmemcpy(*ppszFiltre, sTexte.c_str(), sTexte.size() + 1);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHDesactiveFiltre(const wchar_t* pszFichier, int) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->nRubriqueFiltre = -1;
    pf->bSelection = false;
    pf->tabSelection.clear();
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHLitDernierFiltre(const wchar_t* pszFichier, const wchar_t* pszRubrique, uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || bErreurSimulee(90)) return false;
    if (pf->nRubriqueFiltre < 0) return bEchecFichier(nERREUR_FICHIER, "no filter on the file");
    const int nOrdre = pszRubrique ? pf->t.nRubrique(pszRubrique) : -1;
    if (nOrdre < 0) return bEchecFichier(nERREUR_FICHIER, "no such item");
    // The filtered records through the filter item's key, then in the order
    // of the item asked (record number among equals).
    const SRubrique& r = pf->t.tabRubriques[static_cast<size_t>(pf->nRubriqueFiltre)];
    const SValeur v = eGenreType(r.nType) == EGenre::NonSigne
                          ? SValeur::NonSigne(static_cast<uint32_t>(pf->nValeurFiltre))
                          : SValeur::Entier(pf->nValeurFiltre);
    std::vector<std::pair<int64_t, uint64_t>> tab;
    uint64_t n = 0;
    if (!pf->p->bChercheCle(nCleDe(pf->t, pf->nRubriqueFiltre), v, false, &n))
        return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
    std::vector<SValeur> tabValeurs;
    while (n != 0 && pf->p->bCorrespond()) {
        pf->p->ValeursCourantes(&tabValeurs);
        const SValeur& o = tabValeurs[static_cast<size_t>(nOrdre)];
        const int64_t nCle = o.eGenre == EGenre::Entier     ? o.nEntier
                             : o.eGenre == EGenre::NonSigne ? static_cast<int64_t>(o.nNonSigne)
                                                            : static_cast<int64_t>(n);
        tab.emplace_back(nCle, n);
        pf->p->bPasCle(true, &n);
    }
    std::sort(tab.begin(), tab.end());
    pf->tabSelection.clear();
    for (const auto& e : tab) pf->tabSelection.push_back(e.second);
    pf->bSelection = true;
    pf->bParcours = false;
    // From past the end, one step back: the last record still there.
    pf->nSelection = pf->tabSelection.size();
    return bPas(pszFichier, false, -1);
}

bool CContexteDB::vbHSauvePosition(int64_t* pn, const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pn) return false;
    *pn = static_cast<int64_t>(pf->nCourant);
    return true;
}

bool CContexteDB::vbHRetourPosition(const wchar_t* pszFichier, int64_t nPosition, int) {
    return nPosition > 0 ? vbHLit(pszFichier, nPosition, 0) : pFichier(pszFichier) != nullptr;
}

namespace {

const CContexteDB::SConvertisseur* gpstConvertisseur = nullptr;
const CContexteDB::SConvertisseur* Convertisseur() { return gpstConvertisseur; }

// Whether code page 1252 holds the character.
bool bDansCP1252(wchar_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return true;
    static const wchar_t aszHaut[] = L"\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152"
                                     L"\u017D\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161"
                                     L"\u203A\u0153\u017E\u0178";
    for (const wchar_t* p = aszHaut; *p; ++p)
        if (*p == c) return true;
    return false;
}

// The value of one item of a declared file's record buffer, as bytes.
class CValeurRubriqueDB final : public INQValeurRubrique {
public:
    CValeurRubriqueDB(SValeur* pv, int nType) : m_pv(pv), m_nType(nType) {}
    bool vbGetBuffer(void* pPlace, uint32_t* pnTaille, int, int) override {
        std::string s;
        switch (m_pv->eGenre) {
            case EGenre::Entier: s.assign(reinterpret_cast<const char*>(&m_pv->nEntier), 8); break;
            case EGenre::NonSigne: s.assign(reinterpret_cast<const char*>(&m_pv->nNonSigne), 8); break;
            case EGenre::Texte8:
                for (wchar_t c : m_pv->sTexte) s += static_cast<char>(c);
                break;
            case EGenre::Aucun: break;
            default: return false;
        }
        const uint32_t n = std::min<uint32_t>(*pnTaille, static_cast<uint32_t>(s.size()));
        std::memcpy(pPlace, s.data(), n);
        *pnTaille = n;
        return true;
    }
    bool vbGetValeur(CAny* pclValeur) override {
        const CContexteDB::SConvertisseur* pc = Convertisseur();
        if (!pc || !pclValeur) return false;
        std::wstring s;
        switch (m_pv->eGenre) {
            case EGenre::Texte8:
            case EGenre::TexteW: s = m_pv->sTexte; break;
            case EGenre::Aucun: break;
            default: {
                std::string u = sTexteValeur(*m_pv);
                bDepuisUTF8(u, &s);
            }
        }
        pc->pfnEcritTexte(pclValeur, s.c_str());
        return true;
    }
    bool vbSetBuffer(const void* pData, uint32_t nTaille, int, int) override {
        const auto* p = static_cast<const uint8_t*>(pData);
        switch (eGenreType(m_nType)) {
            case EGenre::Entier:
            case EGenre::NonSigne: {
                if (nTaille == 0 || nTaille > 8) return false;
                uint64_t u = 0;
                std::memcpy(&u, p, nTaille);
                // Sign-extended from the size given.
                const int nDecalage = 64 - 8 * static_cast<int>(nTaille);
                const int64_t n = static_cast<int64_t>(u << nDecalage) >> nDecalage;
                *m_pv = eGenreType(m_nType) == EGenre::Entier ? SValeur::Entier(n) : SValeur::NonSigne(u);
                return true;
            }
            case EGenre::Texte8: {
                std::wstring s;
                for (uint32_t i = 0; i < nTaille && p[i]; ++i) s += static_cast<wchar_t>(p[i]);
                *m_pv = SValeur::Texte(EGenre::Texte8, s);
                return true;
            }
            default: return false;
        }
    }
    bool vbSetValeur(const CAny* pclValeur) override {
        const CContexteDB::SConvertisseur* pc = Convertisseur();
        std::wstring s;
        if (!pc || !pclValeur || !pc->pfnLitTexte(pclValeur, &s)) return false;
        switch (eGenreType(m_nType)) {
            case EGenre::Texte8:
                // An 8-bit item keeps what code page 1252 holds; anything else
                // is stored as "?".
                for (wchar_t& c : s)
                    if (!bDansCP1252(c)) c = L'?';
                *m_pv = SValeur::Texte(EGenre::Texte8, s);
                return true;
            case EGenre::TexteW: *m_pv = SValeur::Texte(EGenre::TexteW, s); return true;
            default: return false;
        }
    }
    void vRelease() override { delete this; }
    int vnGetType() override { return m_nType; }

private:
    SValeur* m_pv;
    int m_nType;
};

}  // namespace

INQValeurRubrique* CContexteDB::vpiGetValeurRubrique(const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pszRubrique) return nullptr;
    const int n = pf->t.nRubrique(pszRubrique);
    if (n < 0) return bEchecFichier(nERREUR_FICHIER, "no such item"), nullptr;
    return new CValeurRubriqueDB(&pf->tabBuffer[static_cast<size_t>(n)], pf->t.tabRubriques[n].nType);
}

bool CContexteDB::vbHDeclareDescriptionFichier(INQDataSourceDescription* piDescription) {
    auto* pd = dynamic_cast<CDescriptionFichierDB*>(piDescription);
    if (!pd) return bEchecFichier(nERREUR_FICHIER, "not a description of this engine");
    STable t;
    std::string s;
    if (!pd->bTable(&t, &s)) return bEchecFichier(nERREUR_FICHIER, s);
    bDeclareFichierDonnees(pd->sNomLogique(), pd->sChemin(), t);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHAjouteRubriqueDescription(INQDataSourceDescription* piDescription, INQItemDescription* piRubrique) {
    auto* pd = dynamic_cast<CDescriptionFichierDB*>(piDescription);
    auto* pr = dynamic_cast<CDescriptionRubriqueDB*>(piRubrique);
    if (!pd || !pr) return bEchecFichier(nERREUR_FICHIER, "not a description of this engine");
    pd->AjouteRubrique(*pr);
    return true;
}

INQDataSourceDescription* CContexteDB::vpiGetDescriptionFichier(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return nullptr;
    auto* pd = static_cast<CDescriptionFichierDB*>(pNouvelleDescriptionFichierDB());
    pd->vAddRef();  // the caller's, given back through slot 9
    const size_t nPoint = pf->sChemin.rfind('.'), nBarre = pf->sChemin.rfind('/');
    if (nPoint != std::string::npos && (nBarre == std::string::npos || nPoint > nBarre)) {
        std::wstring sExt;
        bDepuisUTF8(pf->sChemin.substr(nPoint + 1), &sExt);
        pd->vbSetExtension(sExt.c_str());
    }
    // An identifier that the path gives: the same for every process.
    wchar_t sz[40];
    swprintf(sz, 40, L"%016zX%016zX", std::hash<std::string>{}(pf->sChemin), std::hash<std::string>{}(pf->sChemin + "#"));
    pd->SetIdentifiant(sz);
    return pd;
}

void CContexteDB::SetConvertisseur(const SConvertisseur* pst) { gpstConvertisseur = pst; }

namespace {
const CContexteDB::SFabriqueErreur* gpstFabriqueErreur = nullptr;
}  // namespace

void CContexteDB::SetFabriqueErreur(const SFabriqueErreur* pst) { gpstFabriqueErreur = pst; }

CXError* CContexteDB::vpclGetLastError() {
    if (m_nDerniereErreur == 0) return nullptr;
    // The object is made by the maker installed now; one made by an
    // earlier maker is freed by that one.
    if (m_pclErreur && m_pstFabrique != gpstFabriqueErreur) {
        m_pstFabrique->pfnLibere(m_pclErreur);
        m_pclErreur = nullptr;
    }
    if (!gpstFabriqueErreur) return nullptr;
    if (!m_pclErreur) {
        m_pclErreur = gpstFabriqueErreur->pfnCree();
        m_pstFabrique = gpstFabriqueErreur;
        if (!m_pclErreur) return nullptr;
    }
    std::wstring sMessage;
    if (m_sErreur.empty() || !bDepuisUTF8(m_sErreur, &sMessage))
        sMessage = L"engine error " + std::to_wstring(m_nDerniereErreur);
    m_pstFabrique->pfnRemplit(m_pclErreur, m_nDerniereErreur, sMessage.c_str());
    return m_pclErreur;
}

bool CContexteDB::vbHGetPropriete(CAny* pclValeur, const wchar_t* pszFichier, int, int nPropriete) {
    SFichierDonnees* pf = pFichier(pszFichier);
    const SConvertisseur* pc = Convertisseur();
    if (!pf || !pclValeur || !pc) return false;
    std::wstring sChemin;
    bDepuisUTF8(pf->sChemin, &sChemin);
    const size_t nBarre = sChemin.rfind(L'/');
    std::wstring s;
    switch (nPropriete) {
        case 1: {
            s = nBarre == std::wstring::npos ? sChemin : sChemin.substr(nBarre + 1);
            const size_t nPoint = s.rfind(L'.');
            if (nPoint != std::wstring::npos) s.resize(nPoint);
            break;
        }
        case 2: s = nBarre == std::wstring::npos ? L"." : sChemin.substr(0, nBarre); break;
        case 93: s = pf->sProtection; break;
        default: return bEchecFichier(nERREUR_FICHIER, "no such property");
    }
    pc->pfnEcritTexte(pclValeur, s.c_str());
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSetProtection(const wchar_t* pszFichier, const wchar_t* pszTexte) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->sProtection = pszTexte ? pszTexte : L"";
    return true;
}

void* CContexteDB::vpGetStructureFichier(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf ? &pf->t : nullptr;
}

INQDataSourceDescription* CContexteDB::vpiDescriptionDepuisStructure(void* pStructure) {
    if (!pStructure) return nullptr;
    auto* pd = static_cast<CDescriptionFichierDB*>(pNouvelleDescriptionFichierDB());
    pd->vAddRef();  // the caller's, given back through slot 9
    pd->SetTable(*static_cast<const STable*>(pStructure));
    return pd;
}

bool CContexteDB::vbHCopieEnreg(const wchar_t* pszDestination, const wchar_t* pszSource, int, int, uint64_t) {
    SFichierDonnees* pd = pFichier(pszDestination);
    SFichierDonnees* ps = pFichier(pszSource);
    if (!pd || !ps) return false;
    if (pd->tabBuffer.size() != ps->tabBuffer.size()) return bEchecFichier(nERREUR_FICHIER, "files of other items");
    pd->tabBuffer = ps->tabBuffer;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSetEnregAvant(const wchar_t* pszFichier, const void* pEnreg, unsigned nTaille, const void*,
                                   unsigned) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pEnreg) return false;
    std::vector<SValeur> tab;
    std::vector<bool> tabMemo;
    if (!bDecodeEnregistrement(pf->t, pEnreg, nTaille, &tab, &tabMemo) || tab.size() != pf->tabBuffer.size())
        return bEchecFichier(nERREUR_FICHIER, "not a record of this file");
    pf->tabBuffer = std::move(tab);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHSetMemoAvant(const wchar_t* pszFichier, int nMemo, const void* pData, unsigned nTaille) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || nMemo < 0 || (!pData && nTaille)) return false;
    int k = 0;
    for (size_t i = 0; i < pf->t.tabRubriques.size(); ++i) {
        if (!bMemoType(pf->t.tabRubriques[i].nType) || k++ != nMemo) continue;
        const auto* p = static_cast<const uint8_t*>(pData);
        SValeur v;
        if (nTaille == 0) v = SValeur::Null();
        else if (!bDecodeValeur(p, p + nTaille, &v) || p != static_cast<const uint8_t*>(pData) + nTaille)
            return bEchecFichier(nERREUR_FICHIER, "not a memo value of this engine");
        pf->tabBuffer[i] = std::move(v);
        m_nDerniereErreur = 0;
        return true;
    }
    return bEchecFichier(nERREUR_FICHIER, "no such memo");
}

bool CContexteDB::vbHSetInfoMemoAvant(const wchar_t* pszFichier, int nMemo, const void*, unsigned) {
    return pFichier(pszFichier) != nullptr && nMemo >= 0;
}

void CContexteDB::SetCompatAnsiUnicode(int nMode, int nCode) {
    m_clCompat.anPaire[0] = nMode;
    m_clCompat.anPaire[1] = nCode;
    m_bCompat = true;
}

INQCompatAnsiUnicode* CContexteDB::vpiGetCompatAnsiUnicode() { return m_bCompat ? &m_clCompat : nullptr; }

void CContexteDB::SetMotDePasse(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    if (SFichierDonnees* pf = pFichier(pszFichier)) pf->sMotDePasse = pszMotDePasse ? pszMotDePasse : L"";
}

const std::wstring* CContexteDB::psGetMotDePasse(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf && !pf->sMotDePasse.empty() ? &pf->sMotDePasse : nullptr;
}

bool CContexteDB::vbHSetRepertoire(const wchar_t* pszFichier, const wchar_t* pszRepertoire) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf || !pszRepertoire || !*pszRepertoire) return false;
    if (pf->p) return bEchecFichier(nERREUR_FICHIER, "the data file is open");
    const size_t nBarre = pf->sChemin.rfind('/');
    std::string sRepertoire;
    bVersUTF8(pszRepertoire, &sRepertoire);
    while (sRepertoire.size() > 1 && sRepertoire.back() == '/') sRepertoire.pop_back();
    pf->sChemin = sRepertoire + "/" + (nBarre == std::string::npos ? pf->sChemin : pf->sChemin.substr(nBarre + 1));
    m_nDerniereErreur = 0;
    return true;
}

CContexteDB::~CContexteDB() {
    if (m_piTransaction) m_piTransaction->Release();
    if (m_pclErreur) m_pstFabrique->pfnLibere(m_pclErreur);
}

bool CContexteDB::bHooks(const wchar_t* pszFichier) {
    return m_piTransaction && m_piTransaction->bGestionActive(pszFichier) != 0;
}

bool CContexteDB::bAvantEcriture(int nType, const wchar_t* pszFichier, SFichierDonnees* pf, uint64_t nNumero) {
    if (nType != 0) {
        // The record as it is before the write, in its stored form, then
        // each memo item's value in order (read aside: a walk of the file
        // goes on).
        std::vector<SValeur> tab;
        if (pf->p->bLitAPart(nNumero, &tab)) {
            const std::string s = sEncodeEnregistrement(pf->t, tab);
            m_piTransaction->SetValeurEnregAvantModif(s.data(), static_cast<unsigned>(s.size()), nullptr, 0);
            int k = 0;
            for (size_t i = 0; i < tab.size(); ++i) {
                if (!bMemoType(pf->t.tabRubriques[i].nType)) continue;
                std::string sMemo;
                if (tab[i].eGenre != EGenre::Aucun) EncodeValeur(sMemo, tab[i]);
                m_piTransaction->SetValeurMemoAvantModif(k++, sMemo.data(), static_cast<unsigned>(sMemo.size()));
            }
        }
    }
    const unsigned nFlags = m_nProfondeur > 0 ? 0x4000000u : 0u;
    if (!m_piTransaction->bOperationNQAvant(nType, pszFichier, static_cast<int64_t>(nNumero), nFlags))
        return bEchecFichier(nERREUR_FICHIER, "refused by the transaction");
    ++m_nProfondeur;
    return true;
}

void CContexteDB::ApresEcriture(bool bReussie) {
    --m_nProfondeur;
    if (bReussie) m_piTransaction->bOperationNQApres();
    else m_piTransaction->bOperationNQApresEchec();
}

bool CContexteDB::bHTransactionDebut(const wchar_t* pszJournal, const wchar_t* pszListe, unsigned nOptions) {
    if (!m_piTransaction) {
        if (!m_piLibShop) return bEchecFichier(nERREUR_FICHIER, "no library shop for the transactions module");
        m_piTransaction = static_cast<INQTransaction*>(m_piLibShop->pQueryProxy(141, 14, L"", nullptr));
        if (!m_piTransaction) return bEchecFichier(nERREUR_FICHIER, "the transactions module answers no proxy 141");
        m_piTransaction->SetLibShopOrNQInstance(m_piLibShop, nullptr);
    }
    return m_piTransaction->bHTransactionDebut(this, pszJournal, pszListe, nOptions) != 0;
}

bool CContexteDB::bHTransactionFin(unsigned nFlags) {
    return m_piTransaction && m_piTransaction->bHTransactionFin(nFlags) != 0;
}

bool CContexteDB::bHTransactionAnnule(unsigned nFlags) {
    return m_piTransaction && m_piTransaction->bHTransactionAnnule(nFlags) != 0;
}

}  // namespace kvdb
