/*
 * Runs saved query texts through a CSessionSQL and hands back typed columns and rows. Both runner
 * classes end in bExecuteSur, which reads the whole result before typing it: Lit takes each value
 * in its own kind while the session stands on the row, then Convertit brings it to the type chosen
 * for its column. One runner borrows a session from its caller; the other keeps one per database
 * in a map, under a mutex held for the whole run.
 */
#include "host/kvsql/ExecuteurRequetesSQL.h"

#include <cwchar>
#include <cwctype>
#include <optional>

#include "base/abi/ITableDesc.h"
#include "base/values/Any.h"
#include "base/abi/ITableManager.h"
#include "host/driver/ModulesBoutique.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/kvsql/SessionSQL.h"

namespace kvhost {

namespace {

// The engine's item types of the kinds a column takes.
constexpr int nTYPE_ENTIER = 25;     // 8-byte signed integer
constexpr int nTYPE_NON_SIGNE = 27;  // 8-byte unsigned integer
constexpr int nTYPE_REEL = 7;        // 8-byte real
constexpr int nTYPE_TEXTE = 39;      // wide text

// A value read from the access, by its own kind.
struct SLue {
    int nType = 0;  // 0: NULL
    kvdb::SValeur v;
};

SLue Lit(const CAny& a) {
    SLue l;
    if (a.bIsNull() || a.bIsNullBD()) return l;
    const wchar_t* pszW = nullptr;
    const char* pszA = nullptr;
    // Text is tested before the number getters, so a text such as "007" keeps its characters
    // whatever a number getter would make of it. A date-time counts as text too and gets the digit
    // form sTexteValeur writes.
    const bool bTexte = a.nGetPCWSTR(&pszW) == 0 || a.nGetPCASTR(&pszA) == 0 || a.nGetTypeCode() == ANYTYPE_KLDATETIME;
    int64_t n = 0;
    uint64_t u = 0;
    double d = 0;
    if (!bTexte && a.nGetINT_64(&n) == 0) {
        l.nType = nTYPE_ENTIER;
        l.v = kvdb::SValeur::Entier(n);
    } else if (!bTexte && a.nGetBitField_64(u) == 0) {
        l.nType = nTYPE_NON_SIGNE;
        l.v = kvdb::SValeur::NonSigne(u);
    } else if (!bTexte && a.nGetREAL(&d) == 0) {
        l.nType = nTYPE_REEL;
        l.v = kvdb::SValeur::Reel(d);
    } else {
        l.nType = nTYPE_TEXTE;
        // Also the last resort for a value none of the getters read; sTexteValeur writes "?" for
        // it.
        l.v = kvdb::SValeur::Texte(kvdb::EGenre::TexteW, sTexteValeur(a).value_or(L""));
    }
    return l;
}

std::wstring sTexteDe(const SLue& l) {
    switch (l.v.eGenre) {
        case kvdb::EGenre::Entier: return std::to_wstring(l.v.nEntier);
        case kvdb::EGenre::NonSigne: return std::to_wstring(l.v.nNonSigne);
        case kvdb::EGenre::Reel: {
            wchar_t sz[64];
            // At most 15 significant digits, so 0.1 gives "0.1"; the longest form, such as
            // -1.23456789012345e-308, has 22 characters and fits well within the buffer.
            std::swprintf(sz, 64, L"%.15g", l.v.dReel);
            return sz;
        }
        default: return l.v.sTexte;
    }
}

// A value in a column of type nType.
kvdb::SValeur Convertit(const SLue& l, int nType) {
    if (l.nType == 0) return kvdb::SValeur::Null();
    // A value already of the column's kind leaves before the passage through double below, so a
    // large 8-byte integer keeps all its digits.
    if (l.nType == nType) return l.v;
    if (nType == nTYPE_TEXTE) return kvdb::SValeur::Texte(kvdb::EGenre::TexteW, sTexteDe(l));
    double d = 0;
    switch (l.v.eGenre) {
        case kvdb::EGenre::Entier: d = static_cast<double>(l.v.nEntier); break;
        case kvdb::EGenre::NonSigne: d = static_cast<double>(l.v.nNonSigne); break;
        case kvdb::EGenre::Reel: d = l.v.dReel; break;
        default: {
            // A text in a number column: its number when it is one.
            wchar_t* pszFin = nullptr;
            d = std::wcstod(l.v.sTexte.c_str(), &pszFin);
            // The whole text must be consumed: "12.5" gives 12.5, while "12abc" stops at the "a"
            // and becomes NULL, as does an empty text.
            if (l.v.sTexte.empty() || !pszFin || *pszFin) return kvdb::SValeur::Null();
        }
    }
    if (nType == nTYPE_REEL) return kvdb::SValeur::Reel(d);
    // The bounds lie inside the 8-byte range, which keeps the cast defined; NaN fails both
    // comparisons and ends as NULL. The fraction is cut toward zero: 2.7 gives 2, -2.7 gives -2.
    if (nType == nTYPE_ENTIER && d >= -9.2e18 && d <= 9.2e18) return kvdb::SValeur::Entier(static_cast<int64_t>(d));
    if (nType == nTYPE_NON_SIGNE && d >= 0 && d <= 1.8e19) return kvdb::SValeur::NonSigne(static_cast<uint64_t>(d));
    return kvdb::SValeur::Null();
}

// The parameters of a text by name (compared without case), as texts.
class CParametresTexte final : public INAQueryParametersValue {
public:
    explicit CParametresTexte(const CExecuteurRequetesSQL::TabParametres& tab) {
        m_tabValeurs.resize(tab.size());
        for (size_t i = 0; i < tab.size(); ++i) {
            m_tabNoms.push_back(tab[i].first);
            m_tabValeurs[i].SetPSTRX(tab[i].second.c_str());
        }
    }
    // The pointer returned belongs to this object and stays valid while it lives, since the vector
    // is sized once in the constructor. Of two names equal but for case, the first wins.
    CAny* vpclGetValeurParametre(const wchar_t* pszNom) override {
        for (size_t i = 0; pszNom && i < m_tabNoms.size(); ++i)
            if (::wcscasecmp(m_tabNoms[i].c_str(), pszNom) == 0) return &m_tabValeurs[i];
        return nullptr;
    }

private:
    std::vector<std::wstring> m_tabNoms;
    std::vector<CAny> m_tabValeurs;
};

bool bExecuteSur(CSessionSQL& clSession, const std::wstring& sTexte, INAQueryParametersValue* piParametres,
                 kvdb::CContexteDB::SResultatRequeteDB* pr, std::wstring* psErreur) {
    if (!pr) return false;
    std::vector<std::vector<SLue>> tabLues;
    // The values are read inside the callback because the same items serve every row and show the
    // next one after it returns. With a callback the session stores no rows in r, only the column
    // names and the outcome.
    const SResultatSQL r = clSession.Parcourt(sTexte, [&](const std::vector<IItemData*>& tabRubriques) {
        std::vector<SLue> ligne;
        ligne.reserve(tabRubriques.size());
        for (IItemData* pi : tabRubriques) {
            CAny v;
            pi->bGetValeur(&v, -1, 0);
            ligne.push_back(Lit(v));
        }
        tabLues.push_back(std::move(ligne));
    }, piParametres);
    if (!r.bOk || !r.bAcces) {
        if (psErreur) *psErreur = r.bOk ? L"the text gives no rows" : r.sErreur;
        return false;
    }
    // pr is first touched here, so a failed run leaves the caller's result as it was.
    pr->t = kvdb::STable{};
    pr->t.sNom = L"RESULTAT";
    for (size_t c = 0; c < r.tabColonnes.size(); ++c) {
        kvdb::SRubrique rub;
        rub.sNom = r.tabColonnes[c];
        rub.nType = nTYPE_TEXTE;
        // Looks down the column for its first value that is not NULL: NULL, 3, "4.5" makes a
        // signed integer column, where "4.5" then becomes 4. A column with no such value stays
        // text.
        for (const auto& l : tabLues)
            if (c < l.size() && l[c].nType != 0) {
                rub.nType = l[c].nType;
                break;
            }
        pr->t.tabRubriques.push_back(std::move(rub));
    }
    pr->tabLignes.clear();
    pr->tabLignes.reserve(tabLues.size());
    for (const auto& l : tabLues) {
        std::vector<kvdb::SValeur> ligne;
        ligne.reserve(pr->t.tabRubriques.size());
        for (size_t c = 0; c < pr->t.tabRubriques.size(); ++c)
            ligne.push_back(c < l.size() ? Convertit(l[c], pr->t.tabRubriques[c].nType) : kvdb::SValeur::Null());
        pr->tabLignes.push_back(std::move(ligne));
    }
    return true;
}

}  // namespace

bool CExecuteurRequetesSQL::bExecute(const std::wstring& sTexte, kvdb::CContexteDB::SResultatRequeteDB* pr,
                                     std::wstring* psErreur) {
    return bExecuteSur(m_clSession, sTexte, nullptr, pr, psErreur);
}

bool CExecuteurRequetesSQL::bExecuteParametres(const std::wstring& sTexte, const TabParametres& tabParametres,
                                               const SFichiersTexte&, kvdb::CContexteDB::SResultatRequeteDB* pr,
                                               std::wstring* psErreur) {
    // Lives on the stack through the run, which is over when bExecuteSur returns.
    CParametresTexte cl(tabParametres);
    return bExecuteSur(m_clSession, sTexte, &cl, pr, psErreur);
}

bool CExecuteurRequetesBases::bExecute(const std::wstring& sTexte, kvdb::CContexteDB::SResultatRequeteDB* pr,
                                       std::wstring* psErreur) {
    return bExecuteParametres(sTexte, {}, SFichiersTexte{}, pr, psErreur);
}

bool CExecuteurRequetesBases::bExecuteParametres(const std::wstring& sTexte, const TabParametres& tabParametres,
                                                 const SFichiersTexte& stFichiers,
                                                 kvdb::CContexteDB::SResultatRequeteDB* pr, std::wstring* psErreur) {
    const std::string& sBase = stFichiers.sBase;
    if (sBase.empty()) {
        if (psErreur) *psErreur = L"the query names no declared data file";
        return false;
    }
    // Held until the return, so runs on different databases also wait for one another.
    std::lock_guard<std::mutex> verrou(m_mutex);
    // A reference into the map: the session assigned to p below is thereby stored. The lookup adds
    // an empty entry for a new database, which each failure path erases, so the next text tries to
    // open it again; p must not be used after that erase.
    std::unique_ptr<CSessionSQL>& p = m_mapSessions[sBase];
    if (!p) {
        std::string sErreur;
        CModule* pm = ModuleBoutique(nCOMPOSANTE_SQL);
        if (!pm) {
            if (psErreur) *psErreur = L"the SQL module (28) is not in the library shop";
            m_mapSessions.erase(sBase);
            return false;
        }
        // The session does not own the shop's module, which must therefore outlive it.
        p = CSessionSQL::OuvreSurModule(pm, sBase, sErreur);
        if (!p) {
            if (psErreur) *psErreur = std::wstring(sErreur.begin(), sErreur.end());
            m_mapSessions.erase(sBase);
            return false;
        }
    }
    // Done on every run, not only at opening, since texts sharing a session may bring different
    // logical names.
    for (const auto& [sLogique, sTable] : stFichiers.tabTables) p->Gestionnaire().DeclareNomLogique(sLogique, sTable);
    CParametresTexte cl(tabParametres);
    return bExecuteSur(*p, sTexte, &cl, pr, psErreur);
}

// Defined here, where CSessionSQL is complete: the header only declares it, and destroying the
// map's unique_ptr needs the full type.
CExecuteurRequetesBases::CExecuteurRequetesBases() = default;
CExecuteurRequetesBases::~CExecuteurRequetesBases() = default;

}  // namespace kvhost
