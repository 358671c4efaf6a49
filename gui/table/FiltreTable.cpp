// The column filters of a table: the list, the row tests, the cache of a run
// of tests and the saved, description and tooltip texts (see FiltreTable.h).
#include "gui/table/FiltreTable.h"

#include <cwchar>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STRLocale.h"
#include "base/values/AnyCalc.h"
#include "gui/listes/ChampCombo.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/table/SauvePositionEtSelection.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/Util_ObjEtPage.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace filtre_table {

using Vue = std::wstring_view;

// Texts compare whole, case and accents ignored, under the program's locale.
constexpr unsigned OPTION_COMPARE = 0x10000003;
// Statuses of the value operators from this one up are failures.
constexpr int STATUT_ECHEC = 100;
// The input type of a time edit.
constexpr int TYPESAISIE_HEURE_FILTRE = 3;
// The tooltip text of an "equal to" filter whose value is empty.
constexpr int ID_BULLE_EGAL_VIDE = 7183;
// Control character that opens the PG+, PG- and BN marks in the text built by
// bGetTexteBulleSurCol.
constexpr wchar_t ESCAPE = 27;

struct STTypeFiltre {
    int32_t nType;
    const wchar_t* pszAbreviation;
    int32_t nIDBulle;
};
// FILTRE_ENTRE_BORNES has no entry: it has no short sign, and its tooltip falls back to the bare
// value.
constexpr STTypeFiltre gtabTypes[12] = {
    {CFiltreTable::FILTRE_EGAL, L"=", 5555},           {CFiltreTable::FILTRE_COMMENCE, L"[=", 5556},
    {CFiltreTable::FILTRE_CONTIENT, L"[]", 5557},      {CFiltreTable::FILTRE_TERMINE, L"=]", 5558},
    {CFiltreTable::FILTRE_DIFFERENT, L"!=", 5559},     {CFiltreTable::FILTRE_NE_COMMENCE_PAS, L"![=", 5560},
    {CFiltreTable::FILTRE_NE_CONTIENT_PAS, L"![]", 5561}, {CFiltreTable::FILTRE_NE_TERMINE_PAS, L"!=]", 5562},
    {CFiltreTable::FILTRE_SUPERIEUR, L">", 5563},      {CFiltreTable::FILTRE_SUP_EGAL, L">=", 5564},
    {CFiltreTable::FILTRE_INFERIEUR, L"<", 5565},      {CFiltreTable::FILTRE_INF_EGAL, L"<=", 5566},
};

// Returns a pointer into the static table, so the caller must not free it; a type without an entry
// gives null.
const STTypeFiltre* pstType(int nType) {
    for (const STTypeFiltre& st : gtabTypes)
        if (st.nType == nType) return &st;
    return nullptr;
}

// These ranges, ends included, decide in PrepareValeur whether a text filter is cast to the cell's
// type.
bool bCodeNumerique(unsigned n) { return n >= 2 && n <= 15; }
bool bCodeTexte(unsigned n) { return (n >= 16 && n <= 23) || n == 81 || n == 110 || n == 134; }

// The type codes a saved filter value may carry: booleans, integers,
// currency, reals, decimal, texts, dates, times, date-times and durations.
bool bCodeSauvable(unsigned n) {
    // The ranges follow the numeric order of the type codes; a code added inside one becomes
    // savable without a change here.
    return (n >= ANYTYPE_KLBOOL && n <= ANYTYPE_KLDSTRA) || (n >= ANYTYPE_KLDATEW && n <= ANYTYPE_KLDUREE) ||
           n == ANYTYPE_KLCARW || n == ANYTYPE_KLPSTRW || n == ANYTYPE_KLDATEA || n == ANYTYPE_KLTIMEA;
}

// The value as wide text; false when it gives none.
bool bTexteDe(const CAny& cl, std::wstring* ps) {
    CAny clTravail;
    // On failure the text is emptied as well, so callers that ignore the result go on with an
    // empty text.
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    if (!nOk || !psz) {
        ps->clear();
        return false;
    }
    ps->assign(psz);
    return true;
}

CAny clTexte(const wchar_t* psz) {
    CAny cl;
    cl.SetPSTRX(psz ? psz : L"");
    return cl;
}

// The value as the saved and description texts write it.
std::wstring sTexteValeur(const CAny& clValeur) {
    // Works on a copy so that the filter keeps its stored value and type; the text is copied out
    // before that copy goes.
    CAny clCopie = clValeur;
    const wchar_t* psz = pszGetCSTRFromCAnyAvecCast(clCopie, 0xFFFFFFFFu);
    return psz ? psz : L"";
}

bool bEgalTexte(const wchar_t* pszA, const wchar_t* pszB, int n) {
    return STR_nNCompare<wchar_t>(pszA, pszB, n, OPTION_COMPARE) == 0;
}

// The text tests: the cell text against the filter text.
bool bCommence(const std::wstring& sCellule, const std::wstring& sFiltre) {
    // A cell shorter than the filter fails at once. "Paris" against "par": 5 >= 3, then the first
    // 3 characters are compared and match.
    return sCellule.size() >= sFiltre.size() &&
           bEgalTexte(sCellule.c_str(), sFiltre.c_str(), static_cast<int>(sFiltre.size()));
}
bool bTermine(const std::wstring& sCellule, const std::wstring& sFiltre) {
    // This test also keeps the unsigned subtraction below from wrapping. "Bonjour" against "jour"
    // compares from offset 7 - 4 = 3.
    if (sCellule.size() < sFiltre.size()) return false;
    return bEgalTexte(sCellule.c_str() + (sCellule.size() - sFiltre.size()), sFiltre.c_str(),
                      static_cast<int>(sFiltre.size()));
}
bool bContient(const std::wstring& sCellule, const std::wstring& sFiltre) {
    if (sCellule.size() < sFiltre.size()) return false;
    const int n = static_cast<int>(sFiltre.size());
    // Tries the starts where the filter still fits, up to the first match: a 7-character cell and
    // a 4-character filter give offsets 0 to 3.
    for (size_t i = 0; i + sFiltre.size() <= sCellule.size(); ++i)
        if (bEgalTexte(sCellule.c_str() + i, sFiltre.c_str(), n)) return true;
    return false;
}

// Equality of whole texts; a side without a text is not equal.
bool bEgal(const CAny& clCellule, const CAny& clFiltre) {
    // Numbers are compared through their texts too. Because a missing text gives false, the
    // "different" test, which negates this result, passes in that case.
    std::wstring sCellule, sFiltre;
    if (!bTexteDe(clCellule, &sCellule) || !bTexteDe(clFiltre, &sFiltre)) return false;
    return STR_nCompareW(sCellule.c_str(), sFiltre.c_str(), OPTION_COMPARE) == 0;
}

// The language's ordering of the cell with the filter value: false on an
// empty text cell and when the operator refuses the pair.
using PfnOrdre = int (*)(const CAny&, const CAny&, int*, uint32_t);
bool bOrdre(PfnOrdre pfn, const CAny& clCellule, const CAny& clFiltre) {
    // An empty text would otherwise sort before other texts and pass a "less than" filter.
    if (bCodeTexte(clCellule.nGetTypeCode())) {
        std::wstring s;
        bTexteDe(clCellule, &s);
        if (s.empty()) return false;
    }
    int nReponse = 0;
    // The function returns a status and gives its answer through nReponse: 99 would still count as
    // success, 100 is a refusal.
    if (pfn(clCellule, clFiltre, &nReponse, 0) >= STATUT_ECHEC) return false;
    return nReponse != 0;
}

// A text filter value given the cell's numeric type, so that numbers
// compare as numbers (left as text when it does not convert).
void PrepareValeur(const CAny& clCellule, CAny* pclFiltre) {
    const unsigned nCellule = clCellule.nGetTypeCode();
    // The cast is made in place, so callers pass a copy or a temporary and not the stored filter
    // value.
    if (bCodeNumerique(nCellule) && bCodeTexte(pclFiltre->nGetTypeCode()))
        pclFiltre->__nCastTo(static_cast<uint16_t>(nCellule), nullptr, 0);
}

// The column of that creation-order number, or null.
CColonneDeTable* pclColonne(CChampTable* pclTable, int nCol) {
    // A null table and a number out of range are settled here, so callers need test just the
    // returned pointer.
    if (!pclTable || !pclTable->bIsValidNumCol(nCol)) return nullptr;
    return pclTable->pclGetColonneByCreateOrder(nCol);
}

// The decimal number making the whole field (digits only), at most nMax.
bool bLitEntier(Vue s, int64_t nMax, int64_t* pn) {
    // Signs, spaces and an empty field are refused, and *pn is left unchanged on failure.
    if (s.empty()) return false;
    int64_t n = 0;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9') return false;
        const int nChiffre = c - L'0';
        // Checked before multiplying, so n cannot overflow. With nMax 255 and n 25, digit 5 gives
        // (255 - 5) / 10 = 25 and passes, while digit 6 gives 24 and fails.
        if (n > (nMax - nChiffre) / 10) return false;
        n = n * 10 + nChiffre;
    }
    *pn = n;
    return true;
}

// The pieces are views that own no characters, so the text passed in must outlive them.
inline std::vector<Vue> tabDecoupe(Vue s, Vue sSeparateur) { return tabDecoupeTexteSauve(s, sSeparateur); }

// The saved value of a filter: its text made a string value and converted
// to the saved type code, which it must then carry.
bool bValeurDepuisTexte(const std::wstring& sTexte, unsigned nCode, CAny* pclValeur) {
    if (!bCodeSauvable(nCode)) return false;
    pclValeur->SetPSTRX(sTexte.c_str());
    if (pclValeur->__nCastTo(static_cast<uint16_t>(nCode), nullptr, 0) >= STATUT_ECHEC) return false;
    // The alias code converts to a value that carries ANYTYPE_KLI8, so that is the code expected
    // for it.
    return pclValeur->nGetTypeCode() == (nCode == ANYTYPE_KLI8_ALIAS ? ANYTYPE_KLI8 : nCode);
}

// Tab separates the saved fields and CR LF the lines, so a text holding one of them would break
// the layout.
bool bTientSeparateur(const std::wstring& s) { return s.find_first_of(L"\t\r\n") != std::wstring::npos; }

}  // namespace filtre_table

namespace ft = filtre_table;

// ---------------------------------------------------------------------------
// The list

void CFiltreTable::SetFiltreSurMultiCol(int nPremiere, int nDerniere, int nType, const CAny& clValeur) {
    // A filter is keyed by its first column: setting one on columns 2 to 5 replaces the filter
    // that starts at 2 and leaves one that starts at 3.
    bSupprimeFiltreSurCol(nPremiere);
    auto* pst = new STInfoFiltre;
    pst->nPremiereCol = nPremiere;
    pst->nDerniereCol = nDerniere;
    pst->nType = nType;
    pst->clValeur = clValeur;
    try {
        // The list owns the entry once the add succeeds; if it throws, the entry is freed here,
        // and the replaced filter is already gone.
        m_tabFiltres.xAjoute(pst);
    } catch (...) {
        delete pst;
        throw;
    }
}

bool CFiltreTable::bSupprimeFiltreSurCol(int nCol) {
    const int i = _nGetInfoPourCol(nCol);
    if (i < 0) return false;
    // The entry is freed before its slot is removed, since afterwards its pointer could no longer
    // be read from the list.
    delete m_tabFiltres[i];
    m_tabFiltres.SupprimeCompacte(i);
    return true;
}

bool CFiltreTable::bDecaleColonnes(int nCol, bool bInsertion) {
    bool bSupprime = false;
    // Walks backwards because removing a slot shifts the later ones down; going forwards would
    // skip the next filter.
    for (int i = m_tabFiltres.nGetNbElement(); i-- > 0;) {
        STInfoFiltre* pst = m_tabFiltres[i];
        if (bInsertion) {
            // A column inserted at or before a bound pushes it right: for a filter on 2 to 4,
            // inserting at 3 gives 2 to 5 and inserting at 2 gives 3 to 5.
            if (pst->nPremiereCol >= nCol) ++pst->nPremiereCol;
            if (pst->nDerniereCol >= nCol) ++pst->nDerniereCol;
            continue;
        }
        // A filter on the removed column alone goes with it, which is what the result reports; an
        // insertion returns false.
        if (pst->nPremiereCol == nCol && pst->nDerniereCol == nCol) {
            delete pst;
            m_tabFiltres.SupprimeCompacte(i);
            bSupprime = true;
            continue;
        }
        // The first bound moves before the last is compared with it. A single filter on 5, when 3
        // is removed, becomes 4 to 5 and then 4 to 4; in the other order the last would stay at 5.
        if (pst->nPremiereCol > nCol) --pst->nPremiereCol;
        // Removing 2, 3 or 4 from a range of 2 to 4 leaves 2 to 3, and the last bound is not taken
        // below the first.
        if (pst->nDerniereCol >= nCol && pst->nDerniereCol > pst->nPremiereCol) --pst->nDerniereCol;
    }
    return bSupprime;
}

void CFiltreTable::EchangeColonnes(int nCol1, int nCol2) {
    for (int i = 0; i < m_tabFiltres.nGetNbElement(); ++i) {
        STInfoFiltre* pst = m_tabFiltres[i];
        if (pst->nPremiereCol != pst->nDerniereCol) continue;  // a range keeps its bounds
        // The else matters: two separate tests would move a filter from nCol1 to nCol2 and
        // straight back.
        if (pst->nPremiereCol == nCol1)
            pst->nPremiereCol = pst->nDerniereCol = nCol2;
        else if (pst->nPremiereCol == nCol2)
            pst->nPremiereCol = pst->nDerniereCol = nCol1;
    }
}

void CFiltreTable::GetInfoFiltre(int nCol, int* pnType, CAny* pclValeur) const {
    // Without a filter on the column the outputs keep their values, so the caller must set them
    // beforehand.
    const STInfoFiltre* pst = _pstGetInfoPourCol(nCol);
    if (!pst) return;
    if (pnType) *pnType = pst->nType;
    if (pclValeur) *pclValeur = pst->clValeur;
}

int CFiltreTable::_nGetInfoPourCol(int nCol) const {
    // Matches the first column alone: a filter on 2 to 5 is found for 2 and not for 3.
    for (int i = 0; i < m_tabFiltres.nGetNbElement(); ++i)
        if (m_tabFiltres[i] && m_tabFiltres[i]->nPremiereCol == nCol) return i;
    return -1;
}

const CFiltreTable::STInfoFiltre* CFiltreTable::_pstGetInfoPourCol(int nCol) const {
    const int i = _nGetInfoPourCol(nCol);
    return i < 0 ? nullptr : m_tabFiltres[i];
}

const CFiltreTable::STInfoFiltre* CFiltreTable::pstGetFiltre(int i) const {
    return i >= 0 && i < m_tabFiltres.nGetNbElement() ? m_tabFiltres[i] : nullptr;
}

// ---------------------------------------------------------------------------
// Types

bool CFiltreTable::sGetAbreviationTypeFiltre(int nType, CTString* psTexte) {
    const ft::STTypeFiltre* pst = ft::pstType(nType);
    if (!pst) return false;
    // A null psTexte is accepted and leaves a plain test of whether the type has a sign.
    if (psTexte) psTexte->Set(pst->pszAbreviation);
    return true;
}

int CFiltreTable::_nGetIDBulleFromType(int nType) {
    const ft::STTypeFiltre* pst = ft::pstType(nType);
    return pst ? pst->nIDBulle : 0;
}

// ---------------------------------------------------------------------------
// The cache

CFiltreTable::CCacheVerificationFiltre::CCacheVerificationFiltre(CChampTable* pclTable, const CFiltreTable& clFiltres) {
    m_nNbFiltre = clFiltres.nGetNbFiltre();
    if (m_nNbFiltre <= 0) {
        m_nNbFiltre = 0;
        return;
    }
    // Entries share the filters' indexes. A range gets no filled entry, as bVerifieLigne builds
    // one for each column it tries.
    m_pstTab = new stCACHEFILTRE[static_cast<size_t>(m_nNbFiltre)];
    for (int i = 0; i < m_nNbFiltre; ++i) {
        const STInfoFiltre* pst = clFiltres.pstGetFiltre(i);
        if (pst && pst->nPremiereCol == pst->nDerniereCol)
            sInitInfoCache(pclTable, pst->nPremiereCol, *pst, &m_pstTab[i]);
    }
}

CFiltreTable::CCacheVerificationFiltre::~CCacheVerificationFiltre() { delete[] m_pstTab; }

const CFiltreTable::stCACHEFILTRE* CFiltreTable::CCacheVerificationFiltre::pstGetEntree(int i) const {
    return i >= 0 && i < m_nNbFiltre ? &m_pstTab[i] : nullptr;
}

void CFiltreTable::sInitInfoCache(CChampTable* pclTable, int nCol, const STInfoFiltre& stFiltre,
                                  stCACHEFILTRE* pstCache) {
    if (!pstCache) return;
    *pstCache = stCACHEFILTRE{};
    // Set before the column is looked up, so it holds even when the column does not exist.
    pstCache->bSansValeur = stFiltre.clValeur.nGetTypeCode() == ANYTYPE_VIDE;
    CColonneDeTable* pclCol = ft::pclColonne(pclTable, nCol);
    if (!pclCol) return;
    CChamp* pclChamp = pclCol->pclGetChamp();
    if (pclCol->nGetType() == CColonneDeTable::TYPE_COMBO && CColonneDeTable::_bEstComboTexte(pclChamp) &&
        !pclCol->bEstComboTexteFichierAvecRubAff())
        pstCache->pclCombo = dynamic_cast<CChampCombo*>(pclChamp);
    if (pclCol->eGetTypeSaisie() == ft::TYPESAISIE_HEURE_FILTRE) {
        // A null format gives length 0, which turns off the time adjustment in _bValVerifieFiltre.
        const wchar_t* psz = pclCol->pszGetFormatMemorise();
        pstCache->nLgFormatMemorise = psz ? static_cast<int32_t>(std::wcslen(psz)) : 0;
    }
}

// ---------------------------------------------------------------------------
// Row tests

bool CFiltreTable::_bValVerifieFiltre(const CAny& clValeur, const STInfoFiltre& stFiltre, const stCACHEFILTRE& stCache) {
    // The order matters: a filter without a value lets empty cells through as well, while with a
    // value an empty cell fails even the negated tests.
    if (stCache.bSansValeur) return true;
    if (clValeur.nGetTypeCode() == ANYTYPE_VIDE) return false;

    // Time columns: the equality tests use the stored value cut or padded
    // with "0" to the stored format's length.
    const bool bTestEgalite = stFiltre.nType == FILTRE_EGAL || stFiltre.nType == FILTRE_DIFFERENT;
    // Declared outside the block below because pclCellule may point to it until the end of the
    // method.
    CAny clFormatee;
    const CAny* pclCellule = &clValeur;
    if (stCache.nLgFormatMemorise >= 1 && bTestEgalite) {
        std::wstring s;
        ft::bTexteDe(clValeur, &s);
        // With a length of 4, "09301500" becomes "0930" and "093" also becomes "0930".
        s.resize(static_cast<size_t>(stCache.nLgFormatMemorise), L'0');
        clFormatee = ft::clTexte(s.c_str());
        pclCellule = &clFormatee;
    }

    // A combo shown as text: the test is made on the displayed text.
    if (stCache.pclCombo) {
        CTString sAffiche;
        stCache.pclCombo->RecupValAffListeAvecgLien(clValeur, &sAffiche);
        // The recursive call gets a cache without the combo, so it tests the displayed text and
        // does not come back here.
        stCACHEFILTRE stSansCombo = stCache;
        stSansCombo.pclCombo = nullptr;
        return _bValVerifieFiltre(ft::clTexte(sAffiche.pszGet()), stFiltre, stSansCombo);
    }

    // A copy, because the cast depends on the cell's type and the stored value serves the
    // following rows.
    CAny clFiltre = stFiltre.clValeur;
    ft::PrepareValeur(*pclCellule, &clFiltre);

    switch (stFiltre.nType) {
        case FILTRE_EGAL: return ft::bEgal(*pclCellule, clFiltre);
        case FILTRE_DIFFERENT: return !ft::bEgal(*pclCellule, clFiltre);
        case FILTRE_COMMENCE: case FILTRE_NE_COMMENCE_PAS:
        case FILTRE_CONTIENT: case FILTRE_NE_CONTIENT_PAS:
        case FILTRE_TERMINE: case FILTRE_NE_TERMINE_PAS: {
            std::wstring sCellule, sFiltre;
            // A cell that gives no text counts as empty here, so it passes a negated test against
            // a non-empty filter.
            ft::bTexteDe(*pclCellule, &sCellule);
            ft::bTexteDe(clFiltre, &sFiltre);
            switch (stFiltre.nType) {
                case FILTRE_COMMENCE: return ft::bCommence(sCellule, sFiltre);
                case FILTRE_NE_COMMENCE_PAS: return !ft::bCommence(sCellule, sFiltre);
                case FILTRE_CONTIENT: return ft::bContient(sCellule, sFiltre);
                case FILTRE_NE_CONTIENT_PAS: return !ft::bContient(sCellule, sFiltre);
                case FILTRE_TERMINE: return ft::bTermine(sCellule, sFiltre);
                default: return !ft::bTermine(sCellule, sFiltre);
            }
        }
        case FILTRE_SUPERIEUR: return ft::bOrdre(nSuperieur, *pclCellule, clFiltre);
        case FILTRE_SUP_EGAL: return ft::bOrdre(nSupEgal, *pclCellule, clFiltre);
        case FILTRE_INFERIEUR: return ft::bOrdre(nInferieur, *pclCellule, clFiltre);
        case FILTRE_INF_EGAL: return ft::bOrdre(nInfEgal, *pclCellule, clFiltre);
        case FILTRE_ENTRE_BORNES: {
            std::wstring sBornes;
            // Read from the stored value and not from clFiltre, since a cast to a number would
            // lose the pair. The text 10, tab, 20 gives nTab 2, a low bound of 10 and a high bound
            // of 20.
            ft::bTexteDe(stFiltre.clValeur, &sBornes);
            const size_t nTab = sBornes.find(L'\t');
            const std::wstring sBas = sBornes.substr(0, nTab);
            const std::wstring sHaut = nTab == std::wstring::npos ? std::wstring() : sBornes.substr(nTab + 1);
            // Each bound takes the cell's numeric type as a whole value would.
            CAny clBas = ft::clTexte(sBas.c_str()), clHaut = ft::clTexte(sHaut.c_str());
            ft::PrepareValeur(*pclCellule, &clBas);
            ft::PrepareValeur(*pclCellule, &clHaut);
            // Both ends are included: 10 and 20 pass for bounds 10 and 20. For a numeric cell the
            // cast bounds put 9 below 10, where a text order would put it above.
            return ft::bOrdre(nSupEgal, *pclCellule, clBas) && ft::bOrdre(nInfEgal, *pclCellule, clHaut);
        }
        // An unknown type rejects the row.
        default: return false;
    }
}

namespace filtre_table {

// The row test shared by the two row forms; pfnCellule(nCol) reads a cell
// (0 <= nCol < nNb).
template <typename FCellule>
bool bVerifieLigne(const CTTableauPtr_DeleteRCV<CFiltreTable::STInfoFiltre>& tab, int nNb, CChampTable* pclTable,
                   const CFiltreTable::CCacheVerificationFiltre& clCache, FCellule&& pfnCellule) {
    // Filters combine as AND: the first that fails ends the test, and an empty list accepts the
    // row.
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        const CFiltreTable::STInfoFiltre* pst = tab[i];
        if (!pst) continue;
        if (pst->nPremiereCol == pst->nDerniereCol) {
            // A filter on a column the row does not have is ignored, not failed.
            if (pst->nPremiereCol < 0 || pst->nPremiereCol >= nNb) continue;
            // A cache made before the filters changed: an entry of our own.
            CFiltreTable::stCACHEFILTRE stLocal;
            const CFiltreTable::stCACHEFILTRE* pstCache = clCache.pstGetEntree(i);
            // The count is what reveals a stale cache, so after swapping one filter for another
            // the caller must build a new cache.
            if (!pstCache || clCache.nGetNbFiltre() != tab.nGetNbElement()) {
                CFiltreTable::sInitInfoCache(pclTable, pst->nPremiereCol, *pst, &stLocal);
                pstCache = &stLocal;
            }
            if (!CFiltreTable::_bValVerifieFiltre(pfnCellule(pst->nPremiereCol), *pst, *pstCache)) return false;
            continue;
        }
        // Several columns: one column passing is enough, tested on its
        // displayed text.
        bool bPasse = false;
        // Bounds are clipped to the row: -1 to 9 with nNb 4 tries columns 0 to 3.
        const int nPremiere = pst->nPremiereCol < 0 ? 0 : pst->nPremiereCol;
        for (int nCol = nPremiere; nCol <= pst->nDerniereCol && nCol < nNb && !bPasse; ++nCol) {
            CColonneDeTable* pclCol = pclColonne(pclTable, nCol);
            if (!pclCol) continue;
            CFiltreTable::stCACHEFILTRE stCol;
            CFiltreTable::sInitInfoCache(pclTable, nCol, *pst, &stCol);
            // The value tested is already the displayed text, so combo translation and time
            // padding are switched off.
            stCol.pclCombo = nullptr;
            stCol.nLgFormatMemorise = 0;
            CTString sAffiche;
            pclCol->GetValeurAffFromMem(-1, pfnCellule(nCol), &sAffiche);
            bPasse = CFiltreTable::_bValVerifieFiltre(clTexte(sAffiche.pszGet()), *pst, stCol);
        }
        if (!bPasse) return false;
    }
    return true;
}

}  // namespace filtre_table

bool CFiltreTable::bVerifieFiltre(const CAny* ptabValeurs, int nNb, CChampTable* pclTable,
                                  const CCacheVerificationFiltre& clCache) const {
    // With nNb 0 the lambda is not called and the null pointer is not read: single-column filters
    // are ignored, while a range finds no column and fails the row.
    if (!ptabValeurs) nNb = 0;
    return ft::bVerifieLigne(m_tabFiltres, nNb, pclTable, clCache,
                             [&](int nCol) -> const CAny& { return ptabValeurs[nCol]; });
}

bool CFiltreTable::bVerifieFiltreCellData(const void* pDonneesLigne, int nNb, CChampTable* pclTable,
                                          const CCacheVerificationFiltre& clCache) const {
    const auto* pData = static_cast<const CChampTable::STCellData*>(pDonneesLigne);
    // Both pointers are needed to read a cell, so lacking either the row counts as having no
    // columns.
    if (!pData || !pclTable) nNb = 0;
    return ft::bVerifieLigne(m_tabFiltres, nNb, pclTable, clCache, [&](int nCol) -> const CAny& {
        return pclTable->vrclGetCellValueConstFromPData(pData, nCol);
    });
}

// ---------------------------------------------------------------------------
// Text forms

void CFiltreTable::SerialiseStr(CTString* psTexte, CChampTable* pclTable) const {
    if (!psTexte) return;
    std::wstring s;
    for (int i = 0; i < m_tabFiltres.nGetNbElement(); ++i) {
        const STInfoFiltre* pst = m_tabFiltres[i];
        if (!pst || !sbTypeFiltreValide(pst->nType)) continue;
        CColonneDeTable* pclCol = ft::pclColonne(pclTable, pst->nPremiereCol);
        if (!pclCol) continue;
        const unsigned nCode = pst->clValeur.nGetTypeCode();
        const wchar_t* pszNom = pclCol->pszGetName();
        const std::wstring sNom = pszNom ? pszNom : L"";
        const std::wstring sValeur = ft::sTexteValeur(pst->clValeur);
        // The fields are neither quoted nor escaped: a filter whose texts
        // would break its line, or whose value text would not convert back
        // to its type, is left out so that the others still read back.
        CAny clRelu;
        // Tries the same conversion as bDeserialiseStr. A pair of bounds holds a tab and is left
        // out by the separator test.
        if (ft::bTientSeparateur(sNom) || ft::bTientSeparateur(sValeur) ||
            !ft::bValeurDepuisTexte(sValeur, nCode, &clRelu))
            continue;
        // Written between lines, so the text does not end with a separator.
        if (!s.empty()) s += L"\r\n";
        s += std::to_wstring(pst->nPremiereCol) + L'\t' + sNom + L'\t' + std::to_wstring(pst->nType) + L'\t' +
             sValeur + L'\t' + std::to_wstring(nCode);
    }
    psTexte->Set(s.c_str());
}

bool CFiltreTable::bDeserialiseStr(const wchar_t* pszTexte, CChampTable* pclTable) {
    // The old filters go first, even if the text proves bad; a null or empty text succeeds and
    // leaves no filter.
    SupprimeTout();
    if (!pszTexte || !*pszTexte) return true;
    for (ft::Vue sLigne : ft::tabDecoupe(pszTexte, L"\r\n")) {
        const std::vector<ft::Vue> tabChamps = ft::tabDecoupe(sLigne, L"\t");
        int64_t nCol = 0, nType = 0, nCode = 0;
        // The field count comes first in the chain because the later tests index tabChamps; the
        // upper limits make the casts to int and unsigned lossless.
        bool bBon = tabChamps.size() == 5 && ft::bLitEntier(tabChamps[0], std::numeric_limits<int32_t>::max(), &nCol) &&
                    ft::bLitEntier(tabChamps[2], std::numeric_limits<int32_t>::max(), &nType) &&
                    ft::bLitEntier(tabChamps[4], 255, &nCode) && sbTypeFiltreValide(static_cast<int>(nType)) &&
                    ft::bCodeSauvable(static_cast<unsigned>(nCode));
        CColonneDeTable* pclCol = bBon ? ft::pclColonne(pclTable, static_cast<int>(nCol)) : nullptr;
        if (pclCol) {
            const std::wstring sNom(tabChamps[1]);
            // The name must match as well as the number, so a filter saved before the columns
            // moved is refused rather than put on another column.
            bBon = pclCol->bIsNamed(sNom.c_str());
        } else {
            bBon = false;
        }
        CAny clValeur;
        if (bBon) {
            bBon = ft::bValeurDepuisTexte(std::wstring(tabChamps[3]), static_cast<unsigned>(nCode), &clValeur);
        }
        if (!bBon) {
            // Reading is all or nothing: a bad second line also removes the filter set by the
            // first.
            SupprimeTout();
            return false;
        }
        SetFiltreSurCol(static_cast<int>(nCol), static_cast<int>(nType), clValeur);
    }
    return true;
}

void CFiltreTable::GetDescriptionPourKL(CTString* psTexte, CChampTable* pclTable) const {
    if (!psTexte) return;
    CTString s;
    for (int i = 0; i < m_tabFiltres.nGetNbElement(); ++i) {
        const STInfoFiltre* pst = m_tabFiltres[i];
        if (!pst) continue;
        // Unlike the saved form, this one keeps a filter whose column is not found and writes an
        // empty name for it.
        CColonneDeTable* pclCol = ft::pclColonne(pclTable, pst->nPremiereCol);
        const wchar_t* pszNom = pclCol ? pclCol->pszGetName() : nullptr;
        if (i > 0 && s.nTaille() > 0) s.Add(L"\r\n");
        s.AddPrintf(L"%s;%d;%s", pszNom ? pszNom : L"", pst->nType, ft::sTexteValeur(pst->clValeur).c_str());
    }
    psTexte->Set(s.pszGet() ? s.pszGet() : L"");
}

bool CFiltreTable::bGetTexteBulleSurCol(int nCol, CColonneDeTable* pclColonne, bool bAvecTitre, CTString* psTexte) const {
    const STInfoFiltre* pst = _pstGetInfoPourCol(nCol);
    if (!pst || !psTexte) return false;
    std::wstring sValeur;
    ft::bTexteDe(pst->clValeur, &sValeur);
    // Through the column's input mask when it has one.
    CSaisie* pclSaisie = pclColonne && pclColonne->nGetType() == CColonneDeTable::TYPE_SAISIE
                             ? dynamic_cast<CSaisie*>(pclColonne->pclGetChamp())
                             : nullptr;
    // An input of type 0 without a mask keeps its text as it is, and so does one whose formatting
    // gives nothing.
    if (pclSaisie && !sValeur.empty() && !(pclColonne->eGetTypeSaisie() == 0 && pclSaisie->bTexteSansMasque())) {
        CTString sMasque;
        pclSaisie->FormateValeur(ft::clTexte(sValeur.c_str()), &sMasque, 0);
        if (sMasque.pszGet() && *sMasque.pszGet()) sValeur = sMasque.pszGet();
    }
    const std::wstring sDebut = std::wstring(1, ft::ESCAPE) + L"PG+", sFin = std::wstring(1, ft::ESCAPE) + L"PG-";
    // An empty value gets no marks, so the length tests and the format see a truly empty text.
    if (!sValeur.empty()) sValeur = sDebut + sValeur + sFin;

    int nID = _nGetIDBulleFromType(pst->nType);
    // An empty value would leave the ordinary text with nothing to show, hence a text of its own.
    if (pst->nType == FILTRE_EGAL && pst->clValeur.nGetTypeCode() == ANYTYPE_VIDE) nID = ft::ID_BULLE_EGAL_VIDE;
    CTString sFormat;
    // An id of 0 stops the chain before a load is tried. Without a loaded text the format is "%s",
    // which shows the value alone.
    if (nID <= 0 || !DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), static_cast<unsigned>(nID), &sFormat, 0) ||
        !sFormat.pszGet())
        sFormat.Set(L"%s");
    // (The formats follow the Windows conventions: "%s" takes a wide text.)
    CTString sCorps;
    // If formatting fails, the value is shown without its operator text.
    if (sCorps.printf(sFormat.pszGet(), sValeur.c_str()) < 0) sCorps.Set(sValeur.c_str());

    std::wstring sTexte;
    // With a title, the text is the title in PG marks, a space and the body; otherwise a picture
    // mark stands in front of the body.
    if (bAvecTitre) {
        const wchar_t* pszTitre = pclColonne ? pclColonne->pszGetTitre() : nullptr;
        sTexte = sDebut + (pszTitre ? pszTitre : L"") + sFin + L' ';
    } else {
        CTString sPicto;
        sPicto.printf(L"BN%s%d[]", L"RES:", ID_PICTO_FILTRE);
        sTexte = std::wstring(1, ft::ESCAPE) + (sPicto.pszGet() ? sPicto.pszGet() : L"");
    }
    sTexte += sCorps.pszGet() ? sCorps.pszGet() : L"";
    psTexte->Set(sTexte.c_str());
    return true;
}
