// CData: what the series set does with values read from data-file items.
#include <cstring>
#include <string>
#include <cwctype>
#include "base/abi/INQContext.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/abi/IVM.h"
#include "base/dates/DateTimeBase.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/series/SerieNQRubrique.h"

namespace {

// The engine's item types that carry a date or a time.
constexpr int nTYPE_HEURE = 11;
constexpr int nTYPE_DATE = 14;
constexpr int nTYPE_DATEHEURE = 34;
constexpr int nTYPE_DUREE = 35;

// The kinds of value a series is handed.
constexpr unsigned short wGENRE_DATE = 24;
// The kinds do not follow the order of the item types: a time item (11) gives 25 while a date item
// (14) gives 24, so one cannot be computed from the other.
constexpr unsigned short wGENRE_HEURE = 25;
constexpr unsigned short wGENRE_DATEHEURE = 26;
constexpr unsigned short wGENRE_DUREE = 27;

// The value's text, narrowed: only digits are read from it, so any other
// character is kept as '?'.
bool bTexteValeurNQ(const CAny& clValeur, std::string* ps) {
    // A non-zero code from the fill means failure, and *ps is then left as it was. Each wide
    // character gives exactly one narrow one, so digit positions in the result match those in the
    // source text.
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) != 0) return false;
    ps->clear();
    for (const wchar_t* p = s.pszGet(); p && *p; ++p) ps->push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
    return true;
}

void PrendDateHeureNQ(CAny& clValeur, const CDateTimeBase& dt) {
    clValeur.__SetType(ANYTYPE_KLDATETIME);
    clValeur.SetValue(&dt);
}

// File names compared as the engine lists them: ignoring case.
bool bMemeFichierNQ(const wchar_t* psz1, const wchar_t* psz2) {
    // Neither pointer may be null. The end test needs to look at psz1 only, because the two
    // characters have just compared equal: if one name is shorter, its terminator differs from the
    // other's letter and the answer is already false.
    for (;; ++psz1, ++psz2) {
        if (std::towupper(static_cast<wint_t>(*psz1)) != std::towupper(static_cast<wint_t>(*psz2))) return false;
        if (!*psz1) return true;
    }
}

// A series the parallel walk fills: read from a data-file item, without a
// browse key.
CSerieNQRubrique* pclSourceParalleleNQ(CSerie* pclSerie) {
    // Null is accepted because the callers pass table slots as they are, holes included. A null
    // key and an empty key both count as no browse key.
    if (!pclSerie) return nullptr;
    auto* p = dynamic_cast<CSerieNQRubrique*>(pclSerie->pclGetParcours());
    if (!p) return nullptr;
    const wchar_t* pszCle = p->vpcszGetParam3();
    return pszCle && *pszCle ? nullptr : p;
}

// Lets a source without a file or item name go through the comparison and the string
// constructions, which need a real pointer; a null name and an empty one become the same name.
const wchar_t* pszOuVideNQ(const wchar_t* psz) { return psz ? psz : L""; }

}  // namespace

// wType is written only for the four date and time types, so the caller must give it a value
// beforehand.
bool CData::s_ConvertDateTimeDataIfNeeded(int eTypeRubrique, CAny& clValeur, unsigned short& wType) {
    switch (eTypeRubrique) {
        case nTYPE_HEURE: {
            std::string s;
            CDateTimeBase dt{};
            if (bTexteValeurNQ(clValeur, &s)) dt.__SetPartieHeure(s.c_str());
            PrendDateHeureNQ(clValeur, dt);
            wType = wGENRE_HEURE;
            return true;
        }
        case nTYPE_DATE: {
            // The kind is set before the text is checked, so a refused date still comes back as
            // kind 24, with clValeur untouched.
            wType = wGENRE_DATE;
            std::string s;
            const char* psz = bTexteValeurNQ(clValeur, &s) ? s.c_str() : nullptr;
            // Four, two and two digits, read only when the text holds them.
            if (!psz || std::strlen(psz) < 8) return false;
            for (int i = 0; i < 8; ++i)
                if (psz[i] < '0' || psz[i] > '9') return false;
            // Relies on the digit check above. "20240315" gives 2024, 3 and 15; characters after
            // the eighth are ignored.
            auto nChiffres = [psz](int nDebut, int n) {
                int v = 0;
                for (int i = nDebut; i < nDebut + n; ++i) v = v * 10 + (psz[i] - '0');
                return v;
            };
            CDateTimeBase dt{};
            dt.Set(nChiffres(0, 4), nChiffres(4, 2), nChiffres(6, 2), 0, 0, 0, 0);
            PrendDateHeureNQ(clValeur, dt);
            return true;
        }
        case nTYPE_DATEHEURE: wType = wGENRE_DATEHEURE; return true;
        case nTYPE_DUREE: wType = wGENRE_DUREE; return true;
        default: return true;
    }
}

// ---- The parallel walk over data files ----

int CData::__nListeFichierSerie(std::vector<std::wstring>& tabFichiers, std::vector<CSerie*>& tabSeries) const {
    // The series is added before the file search, so the two lists do not run in parallel: series
    // naming "Ventes", "VENTES" and "Stock" give three series but two files, under the first
    // spelling met.
    auto Ajoute = [&](CSerie* pclSerie) {
        CSerieNQRubrique* p = pclSourceParalleleNQ(pclSerie);
        if (!p) return;
        tabSeries.push_back(pclSerie);
        const wchar_t* pszFichier = pszOuVideNQ(p->vpcszGetParam1());
        for (const std::wstring& s : tabFichiers)
            if (bMemeFichierNQ(s.c_str(), pszFichier)) return;
        tabFichiers.emplace_back(pszFichier);
    };
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i) Ajoute(m_tabSeries[i]);
    Ajoute(m_pclCategories);
    return static_cast<int>(tabFichiers.size());
}

bool CData::__bContruitRubriqueFichier(const std::wstring& sFichier, const std::vector<CSerie*>& tabSeries,
                                       INQContextExtended* piContexte, std::vector<stRubriqueSerie>& tabPaires) {
    for (CSerie* pclSerie : tabSeries) {
        CSerieNQRubrique* p = pclSourceParalleleNQ(pclSerie);
        // A series naming the file in another letter case is the same file's.
        if (!p || !bMemeFichierNQ(pszOuVideNQ(p->vpcszGetParam1()), sFichier.c_str())) continue;
        // The access obtained here belongs to the pair until __bDetruitRubriqueFichier releases
        // it.
        INQValeurRubrique* pi = piContexte->vpiGetValeurRubrique(sFichier.c_str(), pszOuVideNQ(p->vpcszGetParam2()));
        // The first series without item access ends the pairs: it and the
        // series after it are refreshed alone when marked.
        if (!pi) break;
        tabPaires.push_back({pi, pclSerie});
        // Emptied only once its access is held, so a series that cannot join the walk keeps its
        // present values.
        pclSerie->vVide(1);
    }
    return true;
}

bool CData::__bRemplitSeries(INQContextExtended* piContexte, const std::vector<stRubriqueSerie>& tabPaires,
                             const STInfoMasqueLangueGRF& stMasques) {
    for (const stRubriqueSerie& st : tabPaires)
        CSerieNQRubrique::s_bAjouteValeurEnreg(piContexte, st.piRubrique, st.pclSerie, stMasques);
    return true;
}

// Uses pclGetParcours without a test because only series accepted by pclSourceParalleleNQ become
// pairs. Emptying the list leaves no released access behind.
bool CData::__bDetruitRubriqueFichier(std::vector<stRubriqueSerie>& tabPaires) {
    for (stRubriqueSerie& st : tabPaires) {
        st.piRubrique->vRelease();
        st.pclSerie->pclGetParcours()->SetAMettreAJour(false);
    }
    tabPaires.clear();
    return true;
}

bool CData::__bParcoursFichierSeries(const std::wstring& sFichier, const std::vector<CSerie*>& tabSeries,
                                     INQContextExtended* piContexte, const STInfoMasqueLangueGRF& stMasques,
                                     bool* pbBorne) {
    // An empty name comes from a source that names no file; it counts as a failed walk, before any
    // series is emptied.
    if (sFichier.empty()) return false;
    std::vector<stRubriqueSerie> tabPaires;
    __bContruitRubriqueFichier(sFichier, tabSeries, piContexte, tabPaires);
    bool b = true;
    // A file for which no access was obtained is not walked and does not count as a failure.
    if (!tabPaires.empty()) {
        const CTString sCle = CSerieNQRubrique::s_sCleParcours(piContexte, sFichier.c_str(), nullptr);
        b = CSerieNQRubrique::s_bParcourtFichier(
            piContexte, sFichier.c_str(), sCle.pszGet(),
            [&] { return __bRemplitSeries(piContexte, tabPaires, stMasques); }, pbBorne);
    }
    // Reached whether or not the walk succeeded, so the accesses are released and the marks
    // cleared in both cases.
    __bDetruitRubriqueFichier(tabPaires);
    return b;
}

bool CData::__bParcoursParalleleFichier(Graphe* pclGraphe) {
    INQContextExtended* piContexte = pclGraphe ? pclGraphe->piGetContexteNQ() : nullptr;
    if (!piContexte) return false;
    IVM* piVM = pclGraphe->piGetVM();
    // The closing call at the end is made only if this opening call was made and succeeded.
    const bool bAttache = piVM && piContexte->vbHDebutParcoursVM(piVM, nullptr);
    std::vector<std::wstring> tabFichiers;
    std::vector<CSerie*> tabSeries;
    __nListeFichierSerie(tabFichiers, tabSeries);
    const STInfoMasqueLangueGRF stMasques = CSerieNQRubrique::s_stMasques(pclGraphe);
    bool bResultat = true;
    // Each file gets the full series list and picks out its own. A failure is remembered but the
    // remaining files are still walked.
    for (const std::wstring& sFichier : tabFichiers) {
        bool bBorne = false;
        if (!__bParcoursFichierSeries(sFichier, tabSeries, piContexte, stMasques, &bBorne)) bResultat = false;
        // Only ever raised here, so a later file that stays within the bound does not erase an
        // earlier stop.
        if (bBorne) m_bBorneAtteinte = 1;
    }
    if (bAttache) piContexte->vbHFinParcoursVM(piVM, nullptr);
    return bResultat;
}
