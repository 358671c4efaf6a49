#include "host/db/moteur/LectureFiltreeDB.h"

#include <algorithm>
#include <cstring>

#include "base/abi/ISQLFilter.h"
#include "base/containers/Tableau.h"
#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesDonneesDB.h"

namespace kvdb {

namespace {

// The smallest form above every form that begins with s; false when there
// is none (s empty or all 0xFF bytes): no upper bound then.
bool bSuccesseur(std::string s, std::string* pr) {
    while (!s.empty() && static_cast<uint8_t>(s.back()) == 0xFF) s.pop_back();
    if (s.empty()) return false;
    s.back() = static_cast<char>(static_cast<uint8_t>(s.back()) + 1);
    *pr = std::move(s);
    return true;
}

// Whether b is the form that follows a in a key of one integer item: the
// same marker and length (nine bytes), the eight value bytes one more, read
// as a big-endian number (a descending key's complemented forms too).
bool bFormeEntiereSuivante(const std::string& a, const std::string& b) {
    if (a.size() != 9 || b.size() != 9 || a[0] != b[0]) return false;
    uint64_t x = 0, y = 0;
    for (int i = 1; i < 9; ++i) {
        x = (x << 8) | static_cast<uint8_t>(a[static_cast<size_t>(i)]);
        y = (y << 8) | static_cast<uint8_t>(b[static_cast<size_t>(i)]);
    }
    return x != UINT64_MAX && x + 1 == y;
}

[[noreturn]] void xErreurLecture(const std::string& s) {
    std::wstring w(s.begin(), s.end());
    CXError e(nullptr);
    e.SetSystemErrorMessage(w.c_str());
    throw e;
}

// An integer value's type and bytes, which tell its key form; false for
// any other value (a text, a real, NULL), whose form is built each time.
bool bOctetsEntierLecture(const CAny* pclValeur, int* pnType, uint64_t* pnOctets) {
    const int nType = pclValeur->nGetTypeCode();
    if (nType < ANYTYPE_KLBOOL || nType > ANYTYPE_KLI8 || pclValeur->bIsNull()) return false;
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (pclValeur->nGetDataAdr(&p) != 0 || pclValeur->nGetDataSize(&n) != 0 || !p || n <= 0 || n > 8) return false;
    uint64_t v = 0;
    std::memcpy(&v, p, static_cast<size_t>(n));
    *pnType = nType;
    *pnOctets = v;
    return true;
}

// Whether the name noted is the text psz (not null), character by
// character: the filter gives the same short name for each outer row.
bool bMemeNomCle(const std::wstring& s, const wchar_t* psz) {
    size_t i = 0;
    for (; i < s.size(); ++i)
        if (s[i] != psz[i]) return false;
    return psz[i] == 0;
}

}  // namespace

CLectureFiltreeDB::CLectureFiltreeDB(CAccesDonneesDB* pAcces, ISQLFilter* piFiltre)
    : m_pAcces(pAcces), m_table(pAcces->Acces()), m_piFiltre(piFiltre), m_piParcours(piFiltre) {}

void CLectureFiltreeDB::SetFiltreParcours(ISQLFilter* piParcours) {
    m_piIntervalleSeul = nullptr;
    const wchar_t* pszCle = m_piFiltre->pszGetParseKey();
    const bool bSansCle = !pszCle || !*pszCle;
    m_piParcours = piParcours && bSansCle ? piParcours : m_piFiltre;
}

std::string CLectureFiltreeDB::sForme(const CAny* pclValeur) {
    if (pclValeur->nGetTypeCode() == ANYTYPE_KLBIN) {
        const void* p = nullptr;
        TAILLEANY n = 0;
        if (pclValeur->nGetDataAdr(&p) == 0 && pclValeur->nGetDataSize(&n) == 0 && n >= 0)
            return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    }
    return m_pAcces->sFormeCle(m_nCle, pclValeur, 1, 0);
}

const std::string& CLectureFiltreeDB::sFormeMemo(const CAny* pclValeur, int nSlot) {
    int nType = 0;
    uint64_t nOctets = 0;
    if (!bOctetsEntierLecture(pclValeur, &nType, &nOctets)) {
        m_sFormeTemp = sForme(pclValeur);
        return m_sFormeTemp;
    }
    for (int k : {nSlot, 1 - nSlot}) {
        const SFormePreparee& f = m_aFormes[k];
        if (f.nCle == m_nCle && f.nType == nType && f.nOctets == nOctets) return f.sForme;
    }
    SFormePreparee& f = m_aFormes[nSlot];
    f.nCle = -3;  // until the form is built
    if (m_nCleComposantes != m_nCle) {
        const STable& t = m_table.Table();
        const SCle& cle = t.tabCles[static_cast<size_t>(m_nCle)];
        m_tabComposantes = t.Composantes(cle);
        m_nTypePremiere = cle.tabRubriques.empty() ? 0 : t.tabRubriques[cle.tabRubriques[0]].nType;
        m_nCleComposantes = m_nCle;
    }
    // The integer's form in the key's first component, as the access would
    // build it; any other case (no such value for the item) through the access.
    SValeur v;
    f.sForme.clear();
    if (m_tabComposantes.empty() || !bValeurDepuisAny(m_nTypePremiere, *pclValeur, &v) ||
        !bAjouteForme(f.sForme, m_tabComposantes[0], v))
        f.sForme = sForme(pclValeur);
    f.nCle = m_nCle;
    f.nType = nType;
    f.nOctets = nOctets;
    return f.sForme;
}

bool CLectureFiltreeDB::bPointEntier(const CAny* pclMin, const CAny* pclMax, SIntervalle* piv) {
    int nType = 0, nTypeMax = 0;
    uint64_t nOctets = 0, nOctetsMax = 0;
    if (!bOctetsEntierLecture(pclMin, &nType, &nOctets) || !bOctetsEntierLecture(pclMax, &nTypeMax, &nOctetsMax) ||
        nType != nTypeMax || nOctets != nOctetsMax)
        return false;
    if (m_nClePoints != m_nCle) {
        m_mapPoints.clear();
        m_nClePoints = m_nCle;
    }
    auto it = m_mapPoints.find(nOctets);
    if (it == m_mapPoints.end() || it->second.nType != nType) {
        if (m_mapPoints.size() >= 65536) m_mapPoints.clear();
        SPoint p;
        p.nType = nType;
        p.sForme = sFormeMemo(pclMin, 0);
        p.bSuccesseur = bSuccesseur(p.sForme, &p.sSuccesseur);
        it = m_mapPoints.insert_or_assign(nOctets, std::move(p)).first;
    }
    // As the span of the two bounds: the form, and every form that begins
    // with it.
    const SPoint& p = it->second;
    piv->sBas = p.sForme;
    piv->bBas = !p.sForme.empty();
    piv->bHaut = p.bSuccesseur;
    if (p.bSuccesseur) piv->sHaut = p.sSuccesseur;
    return true;
}

namespace {

// Both values the same binary key form (not empty): the span of that form,
// as the two ends of an interval with both included give it (lower end the
// form, upper end its successor, none when it has none), written over the
// span's strings.
template <typename S>
bool bPointForme(const CAny& clMin, const CAny& clMax, S* piv) {
    if (clMin.nGetTypeCode() != ANYTYPE_KLBIN || clMax.nGetTypeCode() != ANYTYPE_KLBIN) return false;
    const void* pMin = nullptr;
    const void* pMax = nullptr;
    TAILLEANY nMin = 0, nMax = 0;
    if (clMin.nGetDataAdr(&pMin) != 0 || clMin.nGetDataSize(&nMin) != 0 || clMax.nGetDataAdr(&pMax) != 0 ||
        clMax.nGetDataSize(&nMax) != 0 || !pMin || !pMax || nMin <= 0 || nMin != nMax ||
        std::memcmp(pMin, pMax, static_cast<size_t>(nMin)) != 0)
        return false;
    piv->sBas.assign(static_cast<const char*>(pMin), static_cast<size_t>(nMin));
    piv->bBas = true;
    piv->sHaut = piv->sBas;
    while (!piv->sHaut.empty() && static_cast<uint8_t>(piv->sHaut.back()) == 0xFF) piv->sHaut.pop_back();
    piv->bHaut = !piv->sHaut.empty();
    if (piv->bHaut) piv->sHaut.back() = static_cast<char>(static_cast<uint8_t>(piv->sHaut.back()) + 1);
    return true;
}

}  // namespace

bool CLectureFiltreeDB::bSpanDe(ISQLInterval* pi, SIntervalle* piv) {
    SIntervalle& iv = *piv;
    iv.bBas = iv.bHaut = false;
    iv.nPoint = -1;
    iv.sBas.clear();
    iv.sHaut.clear();
    CAny* pclMin = pi->pclGetValMin();
    CAny* pclMax = pi->pclGetValMax();
    if (pclMin && pclMax && pi->bIsMinIn() && pi->bIsMaxIn()) {
        // One integer at both ends, included (a keyed join's outer value).
        if (bPointEntier(pclMin, pclMax, &iv)) return true;
        // One key form at both ends, included (a keyed join's outer value
        // the filter turned into its form): that form and every form that
        // begins with it, as the two ends below give, with one copy.
        if (bPointForme(*pclMin, *pclMax, &iv)) return true;
    }
    if (pclMin) {
        const std::string& s = sFormeMemo(pclMin, 0);
        if (pi->bIsMinIn()) iv.sBas = s, iv.bBas = !s.empty();
        else if (!bSuccesseur(s, &iv.sBas)) return false;  // nothing lies above the highest form
        else iv.bBas = true;
    }
    if (pclMax) {
        const std::string& s = sFormeMemo(pclMax, 1);
        if (pi->bIsMaxIn()) iv.bHaut = bSuccesseur(s, &iv.sHaut);
        else if (s.empty()) return false;  // nothing lies below the lowest form
        else iv.sHaut = s, iv.bHaut = true;
    }
    return !(iv.bBas && iv.bHaut && iv.sBas >= iv.sHaut);
}

void CLectureFiltreeDB::ChargeIntervalles() {
    m_tabIntervalles.clear();
    m_piIntervalleSeul = nullptr;
    CTTableau<ISQLInterval*>* pTab = m_nCle >= 0 ? m_piParcours->pclGetTabInterval() : nullptr;
    int n = pTab ? pTab->nGetNbElement() : 0;
    // The spans are built in place in the kept storage (a keyed join loads
    // one range for each outer row).
    std::vector<SIntervalle>& tab = m_tabBrut;
    size_t nPris = 0;
    bool bTout = true;
    ISQLInterval* piPris = nullptr;
    for (int i = 0; i < n; ++i) {
        ISQLInterval* pi = (*pTab)[i];
        if (!pi || !pi->bIsActif()) continue;
        bTout = false;
        if (tab.size() <= nPris) tab.emplace_back();
        if (!bSpanDe(pi, &tab[nPris])) continue;
        piPris = pi;
        ++nPris;
    }
    // One interval in the filter's array, its span the walk's only one:
    // what the next walk reads again alone when the filter's version holds.
    if (n == 1 && nPris == 1) m_piIntervalleSeul = piPris;
    if (bTout) {
        m_tabIntervalles.push_back(SIntervalle());
        return;
    }
    if (nPris <= 1) {
        // One span (a keyed join's): the two arrays trade their storage.
        if (nPris == 1) {
            tab.resize(1);
            m_tabIntervalles.swap(tab);
        }
        return;
    }
    const auto itFin = tab.begin() + static_cast<std::ptrdiff_t>(nPris);
    // Sorted by lower bound and merged where they touch or overlap.
    std::sort(tab.begin(), itFin, [](const SIntervalle& a, const SIntervalle& b) {
        if (a.bBas != b.bBas) return !a.bBas;
        return a.sBas < b.sBas;
    });
    for (auto it = tab.begin(); it != itFin; ++it) {
        SIntervalle& iv = *it;
        if (!m_tabIntervalles.empty()) {
            SIntervalle& d = m_tabIntervalles.back();
            if (!d.bHaut || !iv.bBas || iv.sBas <= d.sHaut) {
                if (d.bHaut && (!iv.bHaut || iv.sHaut > d.sHaut)) d.sHaut = iv.sHaut, d.bHaut = iv.bHaut, d.nPoint = -1;
                continue;
            }
        }
        m_tabIntervalles.push_back(iv);
    }
}

bool CLectureFiltreeDB::bDansSpan() const {
    const SIntervalle& iv = m_tabIntervalles[m_nIntervalle];
    const std::string& f = m_table.sFormeCourante();
    return (!iv.bBas || nCompareOctets(f, iv.sBas) >= 0) && (!iv.bHaut || nCompareOctets(f, iv.sHaut) < 0);
}

void CLectureFiltreeDB::NoteSuite() {
    if (!m_bPrecedentDansSpan || m_nCle < 0 || m_table.bEnDehors() || m_tabIntervalles.empty()) return;
    const SIntervalle& iv = m_tabIntervalles[m_nIntervalle];
    // Reached forwards from inside the span or by its placement, and past
    // its end: every entry before this one is below that end.
    if (!iv.bHaut || nCompareOctets(m_table.sFormeCourante(), iv.sHaut) < 0) return;
    RetientSuite(iv.sHaut, 4);
}

void CLectureFiltreeDB::RetientSuite(const std::string& sBorne, int nPasMax) {
    // Written over the kept position (a keyed join notes one for each
    // outer row): no position made and moved in.
    m_table.EcritPosition(m_suite.pos);
    m_suite.nInstantane = m_table.nInstantane();
    m_suite.sBorne = sBorne;
    m_suite.bConnue = true;
    m_suite.nPasMax = nPasMax;
}

bool CLectureFiltreeDB::bPlaceIntervalle(bool bArriere) {
    // Forwards, the entry placed on is the first at or above the span's
    // start: the one before it is below the span.
    m_bPrecedentDansSpan = !bArriere;
    if (m_nCle < 0) return bArriere ? m_table.bDernier(-1) : m_table.bPremier(-1);
    const SIntervalle& iv = m_tabIntervalles[m_nIntervalle];
    // A span at or above the end of the last one walked (a keyed join's next
    // outer value, mostly the next key): stepped to from where that walk
    // stopped rather than sought again.
    if (!bArriere && iv.bBas && m_suite.bConnue && m_suite.pos.nCle == m_nCle &&
        nCompareOctets(m_suite.sBorne, iv.sBas) <= 0) {
        m_suite.bConnue = false;
        // After a unique integer key's value, only the next integer's
        // entry can be the next entry: any other value is sought at once.
        if (m_suite.nPasMax == 1 && nCompareOctets(iv.sBas, m_suite.sBorne) != 0 &&
            !bFormeEntiereSuivante(m_suite.sBorne, iv.sBas))
            return m_table.bPlaceForme(m_nCle, iv.sBas, false);
        return m_table.bPlaceFormeDepuis(m_suite.pos, m_suite.nInstantane, iv.sBas, m_suite.nPasMax);
    }
    // No bound on that side: the key's end (the bound taken by reference,
    // not copied for each span placed).
    static const std::string sAucune;
    if (bArriere) return m_table.bPlaceForme(m_nCle, iv.bHaut ? iv.sHaut : sAucune, true);
    return m_table.bPlaceForme(m_nCle, iv.bBas ? iv.sBas : sAucune, false);
}

bool CLectureFiltreeDB::bPointUniqueLu() {
    // Read in a committed snapshot of the access's own (never through a
    // long transaction, whose writes may not have been checked yet).
    if (m_nCle < 0 || m_tabIntervalles.empty() || m_table.bEnDehors() || m_nNumeroDonne != m_table.nNumeroCourant() ||
        m_table.nInstantane() == 0)
        return false;
    if (m_nClePointUnique != m_nCle) {
        const STable& t = m_table.Table();
        const SCle& cle = t.tabCles[static_cast<size_t>(m_nCle)];
        m_bClePointUnique = false;
        if (cle.bUnique && cle.tabRubriques.size() == 1) {
            const EGenre e = eGenreType(t.tabRubriques[static_cast<size_t>(cle.tabRubriques[0])].nType);
            m_bClePointUnique = e == EGenre::Entier || e == EGenre::NonSigne;
        }
        m_nClePointUnique = m_nCle;
    }
    if (!m_bClePointUnique) return false;
    // A value's form: its marker and eight bytes (a NULL is the marker
    // alone, and may repeat). Any other form of the key differs in those
    // bytes, so none begins with this one.
    SIntervalle& iv = m_tabIntervalles[m_nIntervalle];
    if (iv.nPoint < 0) {
        // The span is that one form: from it to its successor (the form
        // without its trailing 0xFF bytes, its last byte one more), told
        // without making it; worked out once for the span (a range's walk
        // asks on every record).
        const std::string& b = iv.sBas;
        size_t n = b.size();
        while (n > 0 && static_cast<uint8_t>(b[n - 1]) == 0xFF) --n;
        iv.nPoint = b.size() == 9 && iv.bBas && iv.bHaut && n > 0 && iv.sHaut.size() == n &&
                    std::memcmp(iv.sHaut.data(), b.data(), n - 1) == 0 &&
                    static_cast<uint8_t>(iv.sHaut[n - 1]) == static_cast<uint8_t>(b[n - 1]) + 1;
    }
    return iv.nPoint == 1 && nCompareOctets(m_table.sFormeCourante(), iv.sBas) == 0;
}

bool CLectureFiltreeDB::bCherche(bool bArriere, bool bSpanFini) {
    for (;;) {
        if (!m_table.sErreur().empty()) xErreurLecture(m_table.sErreur());
        if (bSpanFini || !bDansIntervalle()) {
            if (!bArriere && !bSpanFini) NoteSuite();
            bSpanFini = false;
            int nSuivant = m_nIntervalle + (bArriere ? -1 : 1);
            if (nSuivant >= 0 && nSuivant < static_cast<int>(m_tabIntervalles.size())) {
                m_nIntervalle = nSuivant;
                bPlaceIntervalle(bArriere);
                continue;
            }
            // The range is read: the next one the filter has.
            if (!(bArriere ? m_piParcours->xbPlagePrecedente() : m_piParcours->xbPlageSuivante()) ||
                m_piParcours->bAucunEnreg()) {
                m_table.PasseEnDehors();
                return false;
            }
            PrendCle();
            ChargeIntervalles();
            if (m_tabIntervalles.empty()) {
                m_table.PasseEnDehors();
                continue;
            }
            m_nIntervalle = bArriere ? static_cast<int>(m_tabIntervalles.size()) - 1 : 0;
            bPlaceIntervalle(bArriere);
            continue;
        }
        bool bPris = !m_bDoublons || !m_setLus.count(m_table.nNumeroCourant());
        if (bPris && m_piFiltre->xbEvalue(0)) {
            if (m_bDoublons) m_setLus.insert(m_table.nNumeroCourant());
            m_nNumeroDonne = m_table.nNumeroCourant();
            return true;
        }
        // The record refused lies in the span.
        m_bPrecedentDansSpan = !bArriere;
        if (bArriere) m_table.bPrecedent();
        else m_table.bSuivant();
    }
}

void CLectureFiltreeDB::PrendCle() {
    const wchar_t* pszCle = m_piParcours->pszGetParseKey();
    if (!pszCle) pszCle = L"";
    // The key found for the same name last time (the filter keeps its name
    // from one outer row to the next).
    if (!m_bNomCleLu || pszCle != m_pszNomCle || !bMemeNomCle(m_sNomCle, pszCle)) {
        m_nCleNom = *pszCle ? m_pAcces->nCleDeNom(pszCle) : -2;
        m_sNomCle = pszCle;
        m_pszNomCle = pszCle;
        m_bNomCleLu = true;
    }
    m_nCle = m_nCleNom == -2 ? m_pAcces->nCleDeNom(nullptr) : m_nCleNom;
    if (m_piParcours->vbSequentialScan()) m_nCle = -1;
}

bool CLectureFiltreeDB::bPremierSurPlace() {
    // The filter's walk as the last full start left it, but for the ends
    // of its one interval (a keyed join's next outer row): that span is
    // made again, the rest of the start is what it was.
    m_piFiltre->vRemplitTabItemDataRestant();
    const uint32_t dwVersion = m_piFiltre->dwGetVersionParcours();
    if (dwVersion == 0 || dwVersion != m_dwVersion || m_piFiltre->bAucunEnreg()) return false;
    CTTableau<ISQLInterval*>* pTab = m_piFiltre->pclGetTabInterval();
    if (!pTab || pTab->nGetNbElement() != 1 || (*pTab)[0] != m_piIntervalleSeul || !m_piIntervalleSeul->bIsActif() ||
        !bSpanDe(m_piIntervalleSeul, &m_tabIntervalles[0]))
        return false;
    if (!m_setLus.empty()) m_setLus.clear();
    m_nIntervalle = 0;
    bPlaceIntervalle(false);
    return true;
}

bool CLectureFiltreeDB::bPremier(bool bArriere) {
    if (!bArriere && m_piIntervalleSeul && m_piParcours == m_piFiltre && !m_bDoublons && m_nCle >= 0 &&
        m_tabIntervalles.size() == 1) {
        if (bPremierSurPlace()) return bCherche(false);
        m_piIntervalleSeul = nullptr;
    }
    // Emptied only when it holds something: clearing writes over every
    // bucket, on each outer row of a keyed join.
    if (!m_setLus.empty()) m_setLus.clear();
    // The conditions' columns of an outer query bind now, whether or not a
    // record is then read: until they do, the conditions hold the
    // statements, which (through their results) hold this table.
    m_piFiltre->vRemplitTabItemDataRestant();
    if (m_piParcours != m_piFiltre) m_piParcours->vRemplitTabItemDataRestant();
    if (m_piFiltre->bAucunEnreg() || m_piParcours->bAucunEnreg()) {
        m_table.PasseEnDehors();
        return false;
    }
    m_bDoublons = m_piParcours->bDuplicateRecord();
    if (bArriere) m_piParcours->xDernierePlage();
    else m_piParcours->xPremierePlage();
    if (m_piParcours->bAucunEnreg()) {
        m_table.PasseEnDehors();
        return false;
    }
    PrendCle();
    ChargeIntervalles();
    // The version the next start compares, read once the filter is placed.
    if (m_piIntervalleSeul) {
        if (bArriere || m_piParcours != m_piFiltre || m_bDoublons || m_nCle < 0) m_piIntervalleSeul = nullptr;
        else m_dwVersion = m_piFiltre->dwGetVersionParcours();
    }
    if (m_tabIntervalles.empty()) {
        // Every span of this range was empty: straight to the next range.
        m_table.PasseEnDehors();
        m_nIntervalle = 0;
        return bCherche(bArriere);
    }
    m_nIntervalle = bArriere ? static_cast<int>(m_tabIntervalles.size()) - 1 : 0;
    bPlaceIntervalle(bArriere);
    return bCherche(bArriere);
}

bool CLectureFiltreeDB::bSuivant(bool bArriere) {
    if (m_table.bEnDehors()) return false;
    // The entry left is the record given (in the span), unless the table
    // was moved since.
    m_bPrecedentDansSpan = !bArriere && m_nNumeroDonne == m_table.nNumeroCourant();
    if (!bArriere && bPointUniqueLu()) {
        // The span's one entry was given (a keyed join's inner record
        // found by its unique key): the span ends here, without stepping
        // to the next entry. The walk's next span at or above this value
        // is stepped to from this entry.
        RetientSuite(m_table.sFormeCourante(), 1);
        m_bPrecedentDansSpan = false;
        return bCherche(false, true);
    }
    if (bArriere) m_table.bPrecedent();
    else m_table.bSuivant();
    return bCherche(bArriere);
}

SPositionFiltre CLectureFiltreeDB::Position() {
    SPositionFiltre p;
    p.bEnDehors = m_table.bEnDehors();
    p.pos = m_table.Position();
    p.nIntervalle = m_nIntervalle;
    p.nPositionFiltre = m_piParcours->xnSauvePosition();
    return p;
}

bool CLectureFiltreeDB::bRetour(const SPositionFiltre& p, bool bLibere) {
    if (p.nPositionFiltre >= 0) {
        m_piParcours->xRestaurePosition(p.nPositionFiltre, bLibere ? 1 : 0);
        PrendCle();
        ChargeIntervalles();
    }
    m_nIntervalle = p.nIntervalle < static_cast<int>(m_tabIntervalles.size()) ? p.nIntervalle : 0;
    if (p.bEnDehors) {
        m_table.PasseEnDehors();
        return false;
    }
    if (!m_table.bRetourPosition(p.pos)) return false;
    return m_table.nNumeroCourant() == p.pos.nNumero;
}

void CLectureFiltreeDB::LiberePosition(const SPositionFiltre& p) {
    if (p.nPositionFiltre >= 0) m_piParcours->ReleasePosition(p.nPositionFiltre);
}

}  // namespace kvdb
