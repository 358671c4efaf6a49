/*
 * Keeps what a chart knows of its categories: label, colour, waterfall type and the point settings
 * of single series. A category number leads to a slot in a table of record pointers, where a null
 * slot means that nothing was set; setters make the record on demand, getters answer a default. A
 * second structure maps label texts, whatever their case, back to category numbers, so a change of
 * label or position has to update both. Values of other types become labels through
 * s_ConvertAnyToValeurCategorie, which also hands back the date or duration behind the text.
 */
#include "charts/series/SerieCategories.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <new>

#include "base/abi/IInfoLangue.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDuree.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/OutilsGraphe.h"

namespace {

// Answered when there is no record to take a colour from, so callers can tell an unset colour from
// a real one.
constexpr uint32_t COULEUR_AUCUNE = 0xFBADC0DE;
const wchar_t kVideCat[] = L"";

// Labels are folded to upper case the same way whatever locale the process
// has set, so that a label is found again under any locale.
// ---- The locale object goes with the module (its unloading runs the static's destructor) ----
struct CLocaleLabels {
    locale_t loc;
    CLocaleLabels() {
        loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        // The plain C locale still folds the letters a to z when the UTF-8 one is not installed;
        // accented letters then keep their case.
        if (!loc) loc = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }
    ~CLocaleLabels() {
        if (loc) freelocale(loc);
    }
    CLocaleLabels(const CLocaleLabels&) = delete;
    CLocaleLabels& operator=(const CLocaleLabels&) = delete;
};
locale_t LocaleLabels() {
    static const CLocaleLabels s_loc;
    return s_loc.loc;
}
bool bVideCat(const CTString& s) { return !s.pszGet() || !*s.pszGet(); }
wchar_t cMajuscule(wchar_t c) { return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), LocaleLabels())); }

// The caller owns the copy and frees it with delete[]; the label index relies on this for its
// keys.
wchar_t* pszCopie(const wchar_t* psz) {
    const size_t n = std::wcslen(psz);
    wchar_t* p = new wchar_t[n + 1];
    std::wmemcpy(p, psz, n + 1);
    return p;
}

// The index stores the category number itself in its pointer-sized value, not an address. Going
// through intptr_t keeps the sign, so category -1 comes back as -1.
void* pvCategorie(int c) { return reinterpret_cast<void*>(static_cast<intptr_t>(c)); }
int nCategorie(void* pv) { return static_cast<int>(reinterpret_cast<intptr_t>(pv)); }

}  // namespace

// ---- Records ----

CSerieCategories::STInfoCategorie::~STInfoCategorie() {
    // The category owns the records of its series as well as the array that points to them.
    for (int i = 0; i < nNbSeries; ++i) delete ppSeries[i];
    delete[] ppSeries;
}

// Finds the record of series n by a linear search, as a category holds one only for series with
// settings of their own. With bCree a missing one is appended; null then means that memory ran
// out, and the records already there are untouched.
CSerieCategories::STInfoSerieParCategorie* CSerieCategories::STInfoCategorie::pstGetSerie(int n, bool bCree) {
    for (int i = 0; i < nNbSeries; ++i)
        if (ppSeries[i]->nSerie == n) return ppSeries[i];
    if (!bCree) return nullptr;
    auto* pst = new (std::nothrow) STInfoSerieParCategorie;
    if (!pst) return nullptr;
    pst->nSerie = n;
    auto** pp = new (std::nothrow) STInfoSerieParCategorie*[nNbSeries + 1];
    if (!pp) {
        delete pst;
        return nullptr;
    }
    // Only the pointers move to the longer array, so records handed out earlier stay valid.
    if (nNbSeries) std::memcpy(pp, ppSeries, sizeof(*pp) * nNbSeries);
    pp[nNbSeries] = pst;
    delete[] ppSeries;
    ppSeries = pp;
    ++nNbSeries;
    return pst;
}

// ---- Label index ----

CSerieCategories::CIndexLabels::~CIndexLabels() {
    // The keys are copies owned by the index: each removal hands one back to be freed here.
    int nSeau = 0;
    void* pv = nullptr;
    const wchar_t* psz = nullptr;
    while (bSupprimeCourant(&nSeau, &pv, &psz)) delete[] psz;
}

// Multiplies by 33 and adds each character folded to upper case, wrapping at 32 bits. Both "a" and
// "A" give 5381 * 33 + 65 = 177638. The folding must stay the same as in bCleEgales, or labels
// held equal there could be sought in different buckets.
uint32_t CSerieCategories::CIndexLabels::dwVHashVal(const wchar_t* psz) const {
    uint32_t h = 5381;
    for (; psz && *psz; ++psz) h = h * 33u + static_cast<uint32_t>(cMajuscule(*psz));
    return h;
}

bool CSerieCategories::CIndexLabels::bCleEgales(const wchar_t* a, const wchar_t* b) const {
    for (;; ++a, ++b) {
        const wchar_t x = cMajuscule(*a), y = cMajuscule(*b);
        if (x != y) return false;
        // Both texts end here together. A shorter text has already failed the test above, its
        // terminator differing from the other's character.
        if (!x) return true;
    }
}

void CSerieCategories::__VideIndex() {
    int nSeau = 0;
    void* pv = nullptr;
    const wchar_t* psz = nullptr;
    while (m_clIndex.bSupprimeCourant(&nSeau, &pv, &psz)) delete[] psz;
}

// Removes a label from the index only if it still leads to category c. When categories 1 and 2
// were both labelled "Nord", the entry leads to 2, and relabelling 1 must not take it away.
void CSerieCategories::__DesindexeLabel(const wchar_t* pszLabel, int c) {
    void* pv = nullptr;
    const wchar_t* pszCle = nullptr;
    if (!m_clIndex.bRecherche(pszLabel ? pszLabel : kVideCat, &pv, &pszCle) || nCategorie(pv) != c) return;
    // The entry goes first and its key is freed after, because the removal still reads the key.
    m_clIndex.bSupprime(pszCle);
    delete[] pszCle;
}

// Makes a label lead to category c. A label already known is replaced, so of two categories with
// the same label the one indexed last is found.
void CSerieCategories::__IndexeLabel(const wchar_t* pszLabel, int c) {
    if (!pszLabel) pszLabel = kVideCat;
    void* pv = nullptr;
    const wchar_t* pszCle = nullptr;
    if (m_clIndex.bRecherche(pszLabel, &pv, &pszCle)) {
        m_clIndex.bSupprime(pszCle);
        delete[] pszCle;
    }
    m_clIndex.AjouteDYN(pszCopie(pszLabel), pvCategorie(c));
}

// ---- Construction ----

CSerieCategories::CSerieCategories() = default;

CSerieCategories::CSerieCategories(const stSERIESOURCEINFO* pstSource, int* pnResultat) {
    // The walker is chosen once the object is whole, as for every series.
    bChangeTypeInitial(pstSource, pnResultat);
}

CSerieCategories::~CSerieCategories() {
    __DetruitRecords(0);
    __VideIndex();
}

// Deletes the records from a slot to the end and shortens the table to match. A negative start
// counts as 0, and one past the end does nothing.
void CSerieCategories::__DetruitRecords(int nDepuisSlot) {
    const int n = m_tabCategories.nGetNbElement();
    for (int i = std::max(nDepuisSlot, 0); i < n; ++i) {
        delete m_tabCategories[i];
        m_tabCategories[i] = nullptr;
    }
    if (nDepuisSlot < n) m_tabCategories.SupprimeDernier(n - std::max(nDepuisSlot, 0));
}

// ---- Slots and records ----

int64_t CSerieCategories::__nCreeIndiceCategorie(int c) {
    // Makes sure that the slot of category c exists and widens the series' range to c; the record
    // itself is left to the caller. Answers -1 past the slot bound or when memory runs out.
    const int64_t s = nIndice(c);
    if (!bIndiceDansBorne(s)) return -1;
    const int64_t n = m_tabCategories.nGetNbElement();
    int64_t g = m_tabCategories.nGetPas();
    // A slot far past the end raises the growth step to the gap. With 4 slots, a step of 4 and
    // slot 20 wanted, the step becomes 16 and the room asked for below is max(21, 20) = 21 slots.
    if (s > n + g) g = s - n;
    if (s < n) {
        g = std::min(std::max<int64_t>(g, n / 4), kvgrf::nBorneSlots());
        m_tabCategories.SetPas(static_cast<int>(g));
    } else {
        // The room is made here, never past the slot bound.
        m_tabCategories.SetPas(static_cast<int>(std::max<int64_t>(1, std::min(g, kvgrf::nBorneSlots()))));
        const int64_t nCapacite = std::min(std::max(s + 1, n + g), kvgrf::nBorneSlots());
        if (nCapacite > m_tabCategories.nGetNbAlloue() && !m_tabCategories.AlloueMemoire(static_cast<int>(nCapacite)))
            return -1;
        // The slots added between the old end and s are filled with null, which the getters read
        // as a category without record.
        STInfoCategorie* pNul = nullptr;
        if (!m_tabCategories.Etend(static_cast<int>(s), &pNul, &pNul)) return -1;
        m_tabCategories.SetPas(static_cast<int>(std::min(std::max<int64_t>(g, (s + 1) / 4), kvgrf::nBorneSlots())));
    }
    _ElargitCategories(c);
    return s;
}

// Null covers two cases alike: a slot outside the table and a slot whose record was never made.
const CSerieCategories::STInfoCategorie* CSerieCategories::__pstGetInfo(int c) const {
    const int64_t s = nIndice(c);
    if (s < 0 || s >= m_tabCategories.nGetNbElement()) return nullptr;
    return m_tabCategories[static_cast<int>(s)];
}

// With bCree the record is made if missing and the category counts in the series' range even
// before it has a label. Null then means that the slot was refused or memory ran out.
CSerieCategories::STInfoCategorie* CSerieCategories::__pstGetInfo(int c, bool bCree) {
    STInfoCategorie* p = const_cast<STInfoCategorie*>(static_cast<const CSerieCategories*>(this)->__pstGetInfo(c));
    if (!bCree) return p;
    if (p) {
        // A record kept by an emptying that reset the first and last category.
        _ElargitCategories(c);
        return p;
    }
    const int64_t s = __nCreeIndiceCategorie(c);
    if (s < 0) return nullptr;
    p = new (std::nothrow) STInfoCategorie;
    if (!p) return nullptr;
    m_tabCategories[static_cast<int>(s)] = p;
    return p;
}

// The category that the bAdd... methods write to: 1 for an empty table or an emptied range,
// otherwise one past the last. The largest int stays as it is, since adding 1 would overflow.
int CSerieCategories::__nCategorieSuivante() const {
    if (m_tabCategories.nGetNbElement() == 0 || nGetMaxCategorieSerie() < nGetMinCategorieSerie()) return 1;
    const int c = nGetMaxCategorieSerie();
    return c == 2147483647 ? c : c + 1;
}

// ---- Reading ----

bool CSerieCategories::vbExisteValeur(int c) {
    const STInfoCategorie* p = __pstGetInfo(c);
    // A record made only for a colour or a point setting has no label and does not count as a
    // value.
    return p && !bVideCat(p->sLabel);
}

bool CSerieCategories::bGetValeur(int c, CAny& clValeur) {
    const STInfoCategorie* p = __pstGetInfo(c);
    // Only a missing record fails here; a record without label still answers true, unlike in
    // vbExisteValeur.
    if (!p) return false;
    clValeur.SetPSTRX(p->sLabel.pszGet());
    return true;
}

// Gives the date-time or duration behind the label rather than its formatted text; a text label
// comes back as in bGetValeur.
bool CSerieCategories::bGetValeurBrute(int c, CAny& clValeur) {
    const STInfoCategorie* p = __pstGetInfo(c);
    if (!p) return false;
    if (p->eTypeLabel == LABEL_DATEHEURE) {
        clValeur.__SetType(ANYTYPE_KLDATETIME);
        clValeur.SetValue(&p->clDateHeure);
    } else if (p->eTypeLabel == LABEL_DUREE) {
        clValeur.__SetType(ANYTYPE_KLDUREE);
        clValeur.SetValue(&p->clDuree);
    } else {
        clValeur.SetPSTRX(p->sLabel.pszGet());
    }
    return true;
}

const wchar_t* CSerieCategories::pcszGetEtiquetteCategorie(int c) const {
    const STInfoCategorie* p = __pstGetInfo(c);
    // A missing record and a missing label both give kVideCat, so the caller gets a pointer it can
    // read without a test.
    return p && p->sLabel.pszGet() ? p->sLabel.pszGet() : kVideCat;
}

bool CSerieCategories::bGetDateCategorie(int c, CDateTimeBase* pclDateHeure) const {
    const STInfoCategorie* p = __pstGetInfo(c);
    // Fails without touching the caller's variable when the label is not a date-time.
    if (!p || !pclDateHeure || p->eTypeLabel != LABEL_DATEHEURE) return false;
    *pclDateHeure = p->clDateHeure;
    return true;
}

bool CSerieCategories::bGetDureeCategorie(int c, CDureeBase* pclDuree) const {
    const STInfoCategorie* p = __pstGetInfo(c);
    if (!p || !pclDuree || p->eTypeLabel != LABEL_DUREE) return false;
    *pclDuree = p->clDuree;
    return true;
}

uint32_t CSerieCategories::crGetCouleurCategorie(int c) {
    const STInfoCategorie* p = __pstGetInfo(c);
    return p ? p->crCouleur : COULEUR_AUCUNE;
}

int CSerieCategories::eGetTypeCategorieWaterfall(int c) {
    const STInfoCategorie* p = __pstGetInfo(c);
    return p ? p->eTypeWaterfall : 0;
}

// Looks from the particular to the general: the type set for series n, then the one set for all
// series. -2 means not set. With type 3 set for all and 5 for series 2, series 2 gets 5 and the
// others 3.
int CSerieCategories::eGetTypePointCategorie(int n, int c) {
    STInfoCategorie* p = __pstGetInfo(c, false);
    if (!p) return -2;
    const STInfoSerieParCategorie* pst = p->pstGetSerie(n, false);
    if (pst && pst->eTypePoint != -2) return pst->eTypePoint;
    return p->eTypePointTous;
}

int CSerieCategories::nGetTaillePointCategorie(int n, int c) {
    STInfoCategorie* p = __pstGetInfo(c, false);
    const STInfoSerieParCategorie* pst = p ? p->pstGetSerie(n, false) : nullptr;
    return pst ? pst->nTaillePoint : -1;
}

uint32_t CSerieCategories::crGetCouleurPointCategorie(int n, int c) {
    STInfoCategorie* p = __pstGetInfo(c, false);
    if (!p) return COULEUR_AUCUNE;
    const STInfoSerieParCategorie* pst = p->pstGetSerie(n, false);
    // The category's own colour answers only for a series that has no record here.
    return pst ? pst->crCouleurPoint : p->crCouleur;
}

uint32_t CSerieCategories::crGetCouleurBordurePointCategorie(int n, int c) {
    STInfoCategorie* p = __pstGetInfo(c, false);
    const STInfoSerieParCategorie* pst = p ? p->pstGetSerie(n, false) : nullptr;
    return pst ? pst->crCouleurBordure : COULEUR_AUCUNE;
}

const wchar_t* CSerieCategories::pszGetBulleCategorie(int n, int c) {
    STInfoCategorie* p = __pstGetInfo(c, false);
    const STInfoSerieParCategorie* pst = p ? p->pstGetSerie(n, false) : nullptr;
    return pst && pst->sBulle.pszGet() ? pst->sBulle.pszGet() : kVideCat;
}

// Finds a category by its label, ignoring case; -1 means not found.
int CSerieCategories::nGetIndiceCategorie(const wchar_t* pszLabel) const {
    if (m_clIndex.nGetNbElement() == 0) return -1;
    void* pv = nullptr;
    if (!m_clIndex.bRecherche(pszLabel ? pszLabel : kVideCat, &pv, nullptr)) return -1;
    return nCategorie(pv);
}

// Orders two categories by what their labels stand for, with a missing record before any existing
// one. The type of a's label chooses the comparison, and b is read as the same type.
int CSerieCategories::nCompareCategorieTemps(int a, int b) const {
    const STInfoCategorie* pa = __pstGetInfo(a);
    const STInfoCategorie* pb = __pstGetInfo(b);
    if (!pa && !pb) return 0;
    if (!pa) return -1;
    if (!pb) return 1;
    switch (pa->eTypeLabel) {
        case LABEL_DATEHEURE:
            return CDateTimeBase::nCompare(pa->clDateHeure, pb->clDateHeure);
        case LABEL_DUREE:
            return CDureeBase::nCompare(pa->clDuree, pb->clDuree);
        case LABEL_TEXTE: {
            // The texts' characters as bytes in memory over the shorter
            // length, then the longer text after the shorter.
            const wchar_t* sa = pa->sLabel.pszGet() ? pa->sLabel.pszGet() : kVideCat;
            const wchar_t* sb = pb->sLabel.pszGet() ? pb->sLabel.pszGet() : kVideCat;
            const size_t na = std::wcslen(sa), nb = std::wcslen(sb);
            // Byte order is not alphabetical order: on a little-endian machine U+0100, stored as
            // 00 01, comes before "A", stored as 41 00. When the common length is equal, "Nord"
            // comes before "Nord 2".
            const int r = std::memcmp(sa, sb, std::min(na, nb) * sizeof(wchar_t));
            if (r) return r;
            return na < nb ? -1 : (na > nb ? 1 : 0);
        }
        default:
            return 0;
    }
}

// ---- Writing ----

bool CSerieCategories::bSetCouleurCategorie(int c, uint32_t crCouleur) {
    STInfoCategorie* p = __pstGetInfo(c, true);
    if (!p) return false;
    p->crCouleur = crCouleur;
    return true;
}

bool CSerieCategories::bAddCouleurCategorie(uint32_t crCouleur) {
    // Making the record widens the range, so each call moves on: on an empty series two calls
    // colour categories 1 and 2, and a label added next goes to 3.
    return bSetCouleurCategorie(__nCategorieSuivante(), crCouleur);
}

bool CSerieCategories::bSetTypeCategorieWaterfall(int c, int eType) {
    STInfoCategorie* p = __pstGetInfo(c, true);
    if (!p) return false;
    p->eTypeWaterfall = eType;
    return true;
}

bool CSerieCategories::bAddTypeCategorieWaterfall(int eType) {
    return bSetTypeCategorieWaterfall(__nCategorieSuivante(), eType);
}

bool CSerieCategories::bSetTypePointCategorie(int n, int c, int eType) {
    STInfoCategorie* p = __pstGetInfo(c, true);
    if (!p) return false;
    // A negative n sets the type for all series. Series with a type of their own keep it, as
    // eGetTypePointCategorie looks at theirs first.
    if (n < 0) {
        p->eTypePointTous = eType;
        return true;
    }
    STInfoSerieParCategorie* pst = p->pstGetSerie(n, true);
    if (!pst) return false;
    pst->eTypePoint = eType;
    return true;
}

namespace {

// One point setting of series n in a category's record (a negative n, every
// series: nothing to set); false when the record cannot be made.
template <class T>
bool bPosePointSerie(CSerieCategories::STInfoCategorie* p, int n, T CSerieCategories::STInfoSerieParCategorie::*pm, T v) {
    if (!p) return false;
    // The caller has already made the category's record by now, so the category joins the range
    // even though nothing is set.
    if (n < 0) return true;
    CSerieCategories::STInfoSerieParCategorie* pst = p->pstGetSerie(n, true);
    if (!pst) return false;
    pst->*pm = v;
    return true;
}

}  // namespace

bool CSerieCategories::bSetTaillePointCategorie(int n, int c, int nTaille) {
    return bPosePointSerie(__pstGetInfo(c, true), n, &STInfoSerieParCategorie::nTaillePoint, nTaille);
}

bool CSerieCategories::bSetCouleurPointCategorie(int n, int c, uint32_t crCouleur) {
    return bPosePointSerie(__pstGetInfo(c, true), n, &STInfoSerieParCategorie::crCouleurPoint, crCouleur);
}

bool CSerieCategories::bSetCouleurBordurePointCategorie(int n, int c, uint32_t crCouleur) {
    return bPosePointSerie(__pstGetInfo(c, true), n, &STInfoSerieParCategorie::crCouleurBordure, crCouleur);
}

bool CSerieCategories::bSetBulleCategorie(int n, int c, const wchar_t* pszBulle) {
    STInfoCategorie* p = __pstGetInfo(c, true);
    if (!p) return false;
    if (n < 0) return true;
    STInfoSerieParCategorie* pst = p->pstGetSerie(n, true);
    if (!pst) return false;
    pst->sBulle.Set(pszBulle);
    return true;
}

// The central label setter, which the other ways of labelling a category end in. It replaces text,
// type and index entry together and leaves colours and point settings as they are.
bool CSerieCategories::bSetEtiquetteCategorie(int c, const STValeurEtiquetteCategorie& stLabel) {
    STInfoCategorie* p = __pstGetInfo(c, true);
    if (!p) return false;
    // The old label has to leave the index while its text is still in the record; after the next
    // line it could no longer be looked up.
    __DesindexeLabel(p->sLabel.pszGet(), c);
    p->sLabel.Set(stLabel.pszTexte);
    p->eTypeLabel = LABEL_TEXTE;
    // A date-time wins over a duration if both are given. The value is copied, so the caller's
    // pointers need only last for the call.
    if (stLabel.pclDateHeure) {
        p->eTypeLabel = LABEL_DATEHEURE;
        p->clDateHeure = *stLabel.pclDateHeure;
    } else if (stLabel.pclDuree) {
        p->eTypeLabel = LABEL_DUREE;
        p->clDuree = *stLabel.pclDuree;
    }
    __IndexeLabel(p->sLabel.pszGet(), c);
    return true;
}

// Turns the value into a label with the chart's masks, then stores it through the other overload.
// The series' label type changes only for a date or a duration; other values leave it alone.
bool CSerieCategories::bSetEtiquetteCategorie(int c, const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques) {
    CTString sLabel;
    CDateTimeBase clDate{};
    CDureeBase clDuree{};
    bool bDate = false, bDuree = false;
    s_ConvertAnyToValeurCategorie(clValeur, clValeur.wGetType(), false, stMasques, &sLabel, &clDate, &bDate,
                                  &clDuree, &bDuree);
    if (bDate) m_wTypeLabel = TYPE_LABEL_DATEHEURE;
    if (bDuree) m_wTypeLabel = TYPE_LABEL_DUREE;
    STValeurEtiquetteCategorie st;
    st.pszTexte = sLabel.pszGet();
    st.pclDateHeure = bDate ? &clDate : nullptr;
    st.pclDuree = bDuree ? &clDuree : nullptr;
    return bSetEtiquetteCategorie(c, st);
}

bool CSerieCategories::bAddEtiquetteCategorie(const STValeurEtiquetteCategorie& stLabel) {
    return bSetEtiquetteCategorie(__nCategorieSuivante(), stLabel);
}

// Finds the category of a value by its formatted label, or appends one. Values that look the same
// share a category: with a mask that shows no hours, 08:00 and 17:00 of one day fall together, and
// the first one's time is kept. Returns -1 for an empty label or a failed append.
int CSerieCategories::nGetOrCreateCategorieTemps(const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques) {
    CTString sLabel;
    CDateTimeBase clDate{};
    CDureeBase clDuree{};
    bool bDate = false, bDuree = false;
    s_ConvertAnyToValeurCategorie(clValeur, clValeur.wGetType(), false, stMasques, &sLabel, &clDate, &bDate,
                                  &clDuree, &bDuree);
    if (bDate) m_wTypeLabel = TYPE_LABEL_DATEHEURE;
    if (bDuree) m_wTypeLabel = TYPE_LABEL_DUREE;
    if (bVideCat(sLabel)) return -1;
    const int c = nGetIndiceCategorie(sLabel.pszGet());
    if (c != -1) return c;
    STValeurEtiquetteCategorie st;
    st.pszTexte = sLabel.pszGet();
    st.pclDateHeure = bDate ? &clDate : nullptr;
    st.pclDuree = bDuree ? &clDuree : nullptr;
    const int cNouvelle = __nCategorieSuivante();
    if (!bSetEtiquetteCategorie(cNouvelle, st)) return -1;
    return cNouvelle;
}

// ---- Operations of a series ----

bool CSerieCategories::vbAddValeur(const wchar_t* pszTexte) {
    STValeurEtiquetteCategorie st;
    st.pszTexte = pszTexte;
    return bAddEtiquetteCategorie(st);
}

bool CSerieCategories::vbAddValeur(CAny* pclValeur, int bNull, unsigned short wType,
                                   const STInfoMasqueLangueGRF& stMasques) {
    // Here the caller's type is taken as it stands, whatever the conversion then makes of the
    // value.
    m_wTypeLabel = wType;
    CTString sLabel;
    CDateTimeBase clDate{};
    CDureeBase clDuree{};
    bool bDate = false, bDuree = false;
    CAny clVide;
    s_ConvertAnyToValeurCategorie(pclValeur ? *pclValeur : clVide, wType, bNull != 0 || !pclValeur, stMasques,
                                  &sLabel, &clDate, &bDate, &clDuree, &bDuree);
    STValeurEtiquetteCategorie st;
    st.pszTexte = sLabel.pszGet();
    st.pclDateHeure = bDate ? &clDate : nullptr;
    st.pclDuree = bDuree ? &clDuree : nullptr;
    // A null value is added too, as a category without label, so the values after it keep their
    // positions.
    return bAddEtiquetteCategorie(st);
}

bool CSerieCategories::vbAddValeur(IKLVariable* piVariable, STAccesIndice* pstAcces, CXError* pclErreur,
                                   unsigned short wType, const STInfoMasqueLangueGRF& stMasques) {
    // Values read from language variables arrive with the sources read
    // through the virtual machine; until then nothing is read.
    (void)piVariable;
    (void)pstAcces;
    (void)pclErreur;
    (void)wType;
    (void)stMasques;
    return false;
}

void CSerieCategories::vPreAjouteValeur(int n) {
    if (n < 0) return;
    // Positive and negative categories alternate in the table, so categories -n to n need 2n + 1
    // slots: n = 10 gives 21, slots 0 to 20. The sum is done in 64 bits because 2n + 1 could
    // overflow an int.
    const int64_t nSlots = std::min<int64_t>(2 * static_cast<int64_t>(n) + 1, kvgrf::nBorneSlots());
    const int nActuel = m_tabCategories.nGetNbElement();
    if (nActuel == 0) {
        m_tabCategories.AlloueMemoire(static_cast<int>(std::min<int64_t>(2 * static_cast<int64_t>(n), nSlots)));
        return;
    }
    if (nActuel < nSlots) {
        m_tabCategories.AlloueMemoire(static_cast<int>(nSlots));
    } else if (nActuel > nSlots) {
        __DetruitRecords(static_cast<int>(nSlots));
    }
}

// Empties the series. Mode 1 keeps the records, so colours and point settings are found again when
// the categories are refilled, but their labels are no longer found by text until they are set
// again. Other modes destroy the records and free the table.
void CSerieCategories::vVide(int eMode) {
    CSerie::vVide(eMode);
    __VideIndex();
    if (eMode != 1) {
        __DetruitRecords(0);
        m_tabCategories.SupprimeToutEtLibere();
    }
}

// Exchanges whole records, so colours, point settings and labels move together. Nothing changes if
// a slot cannot be made.
void CSerieCategories::vEchangeCategorie(int a, int b) {
    if (a == b) return;
    // The slots are made when missing; a missing record moves as none.
    const int64_t sa = nIndice(a), sb = nIndice(b);
    if ((sa >= m_tabCategories.nGetNbElement() && __nCreeIndiceCategorie(a) < 0) ||
        (sb >= m_tabCategories.nGetNbElement() && __nCreeIndiceCategorie(b) < 0))
        return;
    // The records are read only after both slots exist, since making the second may move the
    // table.
    STInfoCategorie* pa = m_tabCategories[static_cast<int>(sa)];
    STInfoCategorie* pb = m_tabCategories[static_cast<int>(sb)];
    // Both labels leave the index before either returns. An entry added for one category could
    // otherwise be mistaken for the old entry of the other.
    if (pa) __DesindexeLabel(pa->sLabel.pszGet(), a);
    if (pb) __DesindexeLabel(pb->sLabel.pszGet(), b);
    m_tabCategories[static_cast<int>(sa)] = pb;
    m_tabCategories[static_cast<int>(sb)] = pa;
    if (pb && !bVideCat(pb->sLabel)) __IndexeLabel(pb->sLabel.pszGet(), a);
    if (pa && !bVideCat(pa->sLabel)) __IndexeLabel(pa->sLabel.pszGet(), b);
}

// Makes a deep copy: records, series settings and index keys are all new, so either object can be
// changed or destroyed alone.
CSerieCategories* CSerieCategories::pclClone(bool bExterne) const {
    auto* p = new CSerieCategories();
    p->_CopieDepuis(*this, bExterne);
    p->m_wTypeLabel = m_wTypeLabel;
    const int n = m_tabCategories.nGetNbElement();
    if (n) {
        STInfoCategorie* pNul = nullptr;
        // Etend takes the last index wanted, hence n - 1, and fills the slots with null; those
        // without a source record stay so.
        p->m_tabCategories.Etend(n - 1, &pNul, &pNul);
    }
    for (int i = 0; i < n; ++i) {
        const STInfoCategorie* pSrc = m_tabCategories[i];
        if (!pSrc) continue;
        auto* pInfo = new STInfoCategorie;
        pInfo->eTypeLabel = pSrc->eTypeLabel;
        pInfo->sLabel = pSrc->sLabel;
        pInfo->clDateHeure = pSrc->clDateHeure;
        pInfo->clDuree = pSrc->clDuree;
        pInfo->crCouleur = pSrc->crCouleur;
        pInfo->eTypeWaterfall = pSrc->eTypeWaterfall;
        pInfo->eTypePointTous = pSrc->eTypePointTous;
        for (int k = 0; k < pSrc->nNbSeries; ++k) {
            const STInfoSerieParCategorie* pS = pSrc->ppSeries[k];
            // The series' record is made first so that the array of the copy grows with it; the
            // assignment then brings over its settings.
            STInfoSerieParCategorie* pD = pInfo->pstGetSerie(pS->nSerie, true);
            if (!pD) continue;
            *pD = *pS;
        }
        p->m_tabCategories[i] = pInfo;
        // The copy finds its labels as the original does.
        const int c = (i % 2 == 0) ? i / 2 : -(i + 1) / 2;
        // The index is keyed by category, not by slot, so the slot number is turned back: slots 0,
        // 1, 2, 3, 4 hold categories 0, -1, 1, -2, 2.
        if (!bVideCat(pInfo->sLabel)) p->__IndexeLabel(pInfo->sLabel.pszGet(), c);
    }
    return p;
}

// ---- Labels of values ----

void CSerieCategories::s_ConvertAnyToValeurCategorie(const CAny& clValeur, uint16_t wType, bool bNull,
                                                     const STInfoMasqueLangueGRF& stMasques, CTString* psLabel,
                                                     CDateTimeBase* pclDateHeure, bool* pbDateHeure,
                                                     CDureeBase* pclDuree, bool* pbDuree) {
    *pbDateHeure = false;
    *pbDuree = false;
    // The outputs are reset first, so a null or unconvertible value leaves a null label and both
    // flags false.
    psLabel->Set(static_cast<const wchar_t*>(nullptr));
    IInfoLangue* piLangue = stMasques.piInfoLangue;
    // An empty mask counts as none, which lets the next choice apply.
    auto masque = [](const wchar_t* psz) { return psz && *psz ? psz : nullptr; };
    const bool bDate = wType == 24 || wType == 128;
    const bool bHeure = wType == 25 || wType == 129;

    if (!bNull && piLangue && (bDate || bHeure || wType == 26)) {
        // The value as a date-time (a copy: the caller's value is not changed).
        CAny clCopie(clValeur);
        // Values already in date-time form are not cast. If the cast fails, the test below is
        // false and the value ends up as plain text at the end of the method.
        if ((clCopie.wGetType() & ANY_MASQUE_SANS_FLAG) != ANYTYPE_KLDATETIME)
            clCopie.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0);
        if (!clCopie.bIsNull() && clCopie.wGetType() == ANYTYPE_KLDATETIME) {
            CDateTimeBase clDate{};
            std::memcpy(&clDate, clCopie.pbyGetValeur(), sizeof clDate);
            // The time is held in milliseconds since midnight: 49530250 gives 13 h, 45 min, 30 s
            // and 250 ms.
            const unsigned nMs = clDate.m_dwHeure;
            const unsigned h = nMs / 3600000u, mi = nMs / 60000u % 60u, se = nMs / 1000u % 60u, ms = nMs % 1000u;
            wchar_t szChiffres[32];
            const wchar_t* pszMasque = nullptr;
            int nGenre = 1;
            const wchar_t* pszEntree = nullptr;
            if (bDate) {
                std::swprintf(szChiffres, 32, L"%04u%02u%02u", clDate.nGetAnnee(), clDate.nGetMois(),
                              clDate.nGetJour());
                // The chart's own mask comes first, then the language's.
                pszMasque = masque(stMasques.pszMasqueDate);
                if (!pszMasque && piLangue->pstGetInfoDate()) pszMasque = piLangue->pstGetInfoDate()->pszMasqueDate;
            } else if (bHeure) {
                // The mask object reads plain digits without separators: the time 13:45:30.250 is
                // passed as 134530250.
                std::swprintf(szChiffres, 32, L"%02u%02u%02u%03u", h, mi, se, ms);
                pszMasque = masque(stMasques.pszMasqueHeure);
                if (!pszMasque && piLangue->pstGetInfoHeure()) pszMasque = piLangue->pstGetInfoHeure()->pszMasqueHeure;
                nGenre = 0;
            } else {
                std::swprintf(szChiffres, 32, L"%04u%02u%02u%02u%02u%02u%03u", clDate.nGetAnnee(), clDate.nGetMois(),
                              clDate.nGetJour(), h, mi, se, ms);
                pszMasque = masque(stMasques.pszMasqueDateHeure);
                // A date-time has no language mask to fall back on; without a chart mask its 17
                // digits are shown in the order they were written.
                if (!pszMasque) pszMasque = L"AAAAMMJJHHmmSSCCC";
                pszEntree = L"AAAAMMJJHHmmSSCCC";
            }
            CMasqueDateHeure clMasque(pszMasque ? pszMasque : L"", nGenre, pszEntree);
            clMasque.Formate(szChiffres, psLabel, nullptr);
            *pclDateHeure = clDate;
            *pbDateHeure = true;
            return;
        }
    }
    // Unlike a date, a duration is not cast: a value of type 27 held in another form goes on to
    // the plain text below.
    if (!bNull && piLangue && wType == 27 && !clValeur.bIsNull() && clValeur.wGetType() == ANYTYPE_KLDUREE) {
        CDureeBase clD{};
        std::memcpy(&clD, clValeur.pbyGetValeur(), sizeof clD);
        wchar_t szDuree[100];
        // A duration that cannot be written out also goes on to the plain text below.
        if (clD.__nVersChaine(szDuree, CDureeBase::ms_cpszFormatAffichage, 100) >= 0) {
            const wchar_t* pszMasque = masque(stMasques.pszMasqueDuree);
            if (!pszMasque && piLangue->pstGetInfoDuree()) pszMasque = piLangue->pstGetInfoDuree()->pszMasqueDuree;
            // A language that gives no duration mask: the system's default one.
            if (!masque(pszMasque)) pszMasque = CMasqueDuree::ms_cpszMasqueDefaut;
            CMasqueDuree clMasque(pszMasque, nullptr);
            clMasque.Formate(szDuree, psLabel, nullptr);
            *pclDuree = clD;
            *pbDuree = true;
            return;
        }
    }
    // A null value gets no text, not even one that stands for null.
    if (bNull) return;
    CXYString<wchar_t> s;
    // Other types, and dates or durations when there is no language, take the value's own text. An
    // answer of 100 or more leaves the label null.
    if (clValeur.__nFillString(s, nullptr) < 100) psLabel->Set(s);
}
