// The engine context's operations on data files by logical name (the
// transactions module's), over CFichierDB.
//
// Kill switch of the crash tests: KVDB_ARRET="<position>:<pattern>:<n>:<when>"
// sends SIGKILL to this process at the n-th write through that context
// position (16 add, 97 or 637 modify, 128 or 224 delete) on a data file
// whose logical name matches the pattern (fnmatch, case ignored), before
// ("avant") or after ("apres") the write.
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
    m_bConflit = nCode == nERREUR_BLOCAGE;
    return false;
}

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
    }
    return pf;
}

std::vector<SValeur>* CContexteDB::ptabBuffer(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    return pf ? &pf->tabBuffer : nullptr;
}

template <typename F>
bool CContexteDB::bSousEssais(SFichierDonnees* pf, F fn) {
    for (int64_t n = 0;; ++n) {
        if (fn()) {
            m_nDerniereErreur = 0;
            m_bConflit = false;
            return true;
        }
        if (!pf->p->bConflit()) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        if (n + 1 >= m_nEssaisBlocage) return bEchecFichier(nERREUR_BLOCAGE, pf->p->sErreur());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool CContexteDB::vbHDeclareFichier(const wchar_t* pszAlias, const wchar_t* pszChemin, const wchar_t*) {
    std::string s;
    auto p = CFichierDB::Ouvre(sUTF8(pszChemin), &s);
    if (!p) return bEchecFichier(nERREUR_INTROUVABLE, s);
    bDeclareFichierDonnees(pszAlias ? pszAlias : L"", sUTF8(pszChemin), p->Table());
    m_mapFichiers[sCle(pszAlias)].p = std::move(p);
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHOublieDescription(const wchar_t* pszFichier) {
    return m_mapFichiers.erase(sCle(pszFichier)) != 0 ? true : bEchecFichier(nERREUR_FICHIER, "not declared");
}

bool CContexteDB::vbHOuvre(const wchar_t* pszFichier, const wchar_t*, int) {
    if (!pFichierOuvert(pszFichier)) return false;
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
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHCreationSiInexistant(const wchar_t* pszFichier, const wchar_t* pszMotDePasse) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    if (pf->p || CFichierDB::bExiste(pf->sChemin)) return vbHOuvre(pszFichier, pszMotDePasse, 3);
    return vbHCreation(pszFichier, pszMotDePasse, 0);
}

bool CContexteDB::vbHFerme(const wchar_t* pszFichier) {
    SFichierDonnees* pf = pFichier(pszFichier);
    if (!pf) return false;
    pf->p.reset();  // its record locks go with it
    pf->nCourant = 0;
    pf->bTrouve = false;
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHAjoute(const wchar_t* pszFichier, uint64_t nOptions) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    Arrete(16, pszFichier, true);
    uint64_t n = 0;
    bool b;
    if (m_piTransaction) {
        // The new record's number first: undo and recovery delete by it, and
        // no other writer ever gets it.
        if (!pf->p->bReserveNumero(&n)) return bEchecFichier(nERREUR_FICHIER, pf->p->sErreur());
        if (!bAvantEcriture(0, pszFichier, pf, n)) return false;
        b = bSousEssais(pf, [&] { return pf->p->bAjouteA(n, pf->tabBuffer, bGardeVerrou(nOptions)); });
        ApresEcriture(b);
    } else {
        b = bSousEssais(pf, [&] { return pf->p->bAjoute(pf->tabBuffer, &n, bGardeVerrou(nOptions)); });
    }
    if (!b) return false;
    // The buffer holds the record as written (its automatic identifiers).
    pf->p->bLit(n, &pf->tabBuffer);
    pf->nCourant = n;
    pf->bTrouve = true;
    Arrete(16, pszFichier, false);
    return true;
}

bool CContexteDB::vbHModifie(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    const uint64_t n = llNumEnr > 0 ? static_cast<uint64_t>(llNumEnr) : pf->nCourant;
    if (n == 0) return bEchecFichier(nERREUR_FICHIER, "no current record");
    Arrete(97, pszFichier, true);
    if (m_piTransaction && !bAvantEcriture(3, pszFichier, pf, n)) return false;
    const bool b = bSousEssais(pf, [&] { return pf->p->bModifie(n, pf->tabBuffer, bGardeVerrou(nOptions)); });
    if (m_piTransaction) ApresEcriture(b);
    if (!b) return false;
    pf->nCourant = n;
    pf->bTrouve = true;
    Arrete(97, pszFichier, false);
    return true;
}

bool CContexteDB::vbHModifieOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t nOptions) {
    return vbHModifie(pszFichier, llNumEnr, nOptions);
}

bool CContexteDB::vbHSupprime(const wchar_t* pszFichier, int64_t llNumEnr) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    const uint64_t n = llNumEnr > 0 ? static_cast<uint64_t>(llNumEnr) : pf->nCourant;
    if (n == 0) return bEchecFichier(nERREUR_FICHIER, "no current record");
    Arrete(128, pszFichier, true);
    if (m_piTransaction && !bAvantEcriture(21, pszFichier, pf, n)) return false;
    const bool b = bSousEssais(pf, [&] { return pf->p->bSupprime(n); });
    if (m_piTransaction) ApresEcriture(b);
    if (!b) return false;
    Arrete(128, pszFichier, false);
    return true;
}

bool CContexteDB::vbHSupprimeOptions(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t) {
    return vbHSupprime(pszFichier, llNumEnr);
}

bool CContexteDB::vbHLit(const wchar_t* pszFichier, int64_t llNumEnr, uint64_t) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    const uint64_t n = llNumEnr > 0 ? static_cast<uint64_t>(llNumEnr) : pf->nCourant;
    std::vector<SValeur> tab;
    if (n == 0 || !pf->p->bLit(n, &tab)) return bEchecFichier(nERREUR_INTROUVABLE, "no such record");
    pf->tabBuffer = std::move(tab);
    pf->nCourant = n;
    pf->bTrouve = true;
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
    *pb = pf->bTrouve ? 0 : 1;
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

// The stand-in's indexes are kept with every write: a repair has nothing to do.
bool CContexteDB::vbHReindexe(const wchar_t* pszFichier, int, int, int, int) { return pFichier(pszFichier) != nullptr; }

bool CContexteDB::bCherche(const wchar_t* pszFichier, const wchar_t* pszRubrique, const void* pValeur, bool bDernier) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf || !pszRubrique || !pValeur) return false;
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
    pf->bTrouve = nNumero != 0;
    if (pf->bTrouve) {
        pf->nCourant = nNumero;
        pf->p->ValeursCourantes(&pf->tabBuffer);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::bPas(const wchar_t* pszFichier, bool bSuivant) {
    SFichierDonnees* pf = pFichierOuvert(pszFichier);
    if (!pf) return false;
    uint64_t nNumero = 0;
    pf->p->bPasCle(bSuivant, &nNumero);
    pf->bTrouve = nNumero != 0;
    if (pf->bTrouve) {
        pf->nCourant = nNumero;
        pf->p->ValeursCourantes(&pf->tabBuffer);
    }
    m_nDerniereErreur = 0;
    return true;
}

bool CContexteDB::vbHLitRecherchePremier(const wchar_t* f, const wchar_t* r, const void* p, int, uint64_t) {
    return bCherche(f, r, p, false);
}
bool CContexteDB::vbHLitRechercheDernier(const wchar_t* f, const wchar_t* r, const void* p, int, uint64_t) {
    return bCherche(f, r, p, true);
}
bool CContexteDB::vbHRechercheDernier(const wchar_t* f, const wchar_t* r, const void* p, int, uint64_t) {
    return bCherche(f, r, p, true);
}
bool CContexteDB::vbHLitSuivant(const wchar_t* f, const wchar_t*, uint64_t) { return bPas(f, true); }
bool CContexteDB::vbHLitPrecedent(const wchar_t* f, const wchar_t*, uint64_t) { return bPas(f, false); }
bool CContexteDB::vbHPrecedent(const wchar_t* f, const wchar_t*, uint64_t) { return bPas(f, false); }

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
}

bool CContexteDB::bAvantEcriture(int nType, const wchar_t* pszFichier, SFichierDonnees* pf, uint64_t nNumero) {
    if (nType != 0) {
        // The record as it is before the write, in its stored form.
        std::vector<SValeur> tab;
        if (pf->p->bLit(nNumero, &tab)) {
            const std::string s = sEncodeEnregistrement(pf->t, tab);
            m_piTransaction->SetValeurEnregAvantModif(s.data(), static_cast<unsigned>(s.size()), nullptr, 0);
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
