/*
 * Keeps an interval of values on one column, each end being an operator and a reference-counted
 * expression node, where a missing node means infinity. Ends set by SetInf and SetSup are read
 * through pclGetValInf and pclGetValSup, then turned by ConvertBorne into key forms. Constant
 * intervals that meet are merged in place by bUnion, and an IN list is split into one sub-bound
 * for each value or gap, with its texts adjusted for trailing spaces. Name comparison and hashing
 * let bounds be grouped by column, while bOnKey and llGetHeuristiqueStat tell whether a key can
 * serve and how many rows to expect.
 */
#include "sql/filter/Borne.h"

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/text/STRLocale.h"
#include "sql/filter/Condition.h"
#include "sql/operandes/OpColonne.h"
#include "sql/predicats/OpIn.h"
#include "sql/requetes/TableHints.h"
#include "sql/types/ConversionTypes.h"

namespace {

// A reference on a node, or none.
template <typename T>
void Prend(T* p) {
    if (p) p->AddRef();
}
// Clearing the pointer matters as much as the release: a null end is read afterwards as an
// infinity, and SetInifini relies on that.
template <typename T>
void Lache(T*& p) {
    if (p) p->dwRelease();
    p = nullptr;
}

// The copy of a node in the copy table, made when missing; one reference
// for the caller.
template <typename T>
T* pclCopieNoeud(T* pclSource, CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                 unsigned nOptions) {
    if (!pclSource) return nullptr;
    void* pCopie = nullptr;
    // Lookups go through COpExpression* because the table compares raw addresses, and a pointer to
    // a derived class may differ from the one to its base. A node already in the table is given
    // back as the same copy, so sharing between ends survives.
    COpExpression* pcl = pclTable->bGetElement(static_cast<COpExpression*>(pclSource), &pCopie, nullptr)
                             ? static_cast<COpExpression*>(pCopie)
                             : pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    T* pclCopie = static_cast<T*>(pcl);
    Prend(pclCopie);
    return pclCopie;
}

}  // namespace

CBorne::CBorne(COpColonne* pclColonne) : m_pclColonne(pclColonne), m_eOpInf(OPNULL), m_eOpSup(OPNULL) {
    Prend(m_pclColonne);
}

CBorne::~CBorne() {
    Lache(m_pclColonne);
    Lache(m_pclValInf);
    Lache(m_pclValSup);
}

// The new node is referenced before the old one is released, so passing the node already held
// cannot destroy it halfway. The prepared flag is left alone: a caller that changes the node has
// to set or clear it.
void CBorne::SetInf(eOPEXPRESSION eOp, COpExpression* pclValeur) {
    Prend(pclValeur);
    Lache(m_pclValInf);
    m_pclValInf = pclValeur;
    m_eOpInf = eOp;
}

void CBorne::SetSup(eOPEXPRESSION eOp, COpExpression* pclValeur) {
    Prend(pclValeur);
    Lache(m_pclValSup);
    m_pclValSup = pclValeur;
    m_eOpSup = eOp;
}

// The qualified call skips the virtual override, so a prepared node gives the value stored in it
// instead of evaluating its expression again. Without a node the answer is null, which callers
// take as an open end.
CAny* CBorne::_pclValeur(COpExpression* pcl, uint8_t nFlagPrepare) const {
    if (!pcl) return nullptr;
    // A prepared value is the one the node holds, computed once.
    if (m_nFlags & nFlagPrepare) return pcl->COpExpression::pclGetValeur();
    return pcl->pclGetValeur();
}

CAny* CBorne::pclGetValInf() const { return _pclValeur(m_pclValInf, FLAG_VALINF_PREPAREE); }
CAny* CBorne::pclGetValSup() const { return _pclValeur(m_pclValSup, FLAG_VALSUP_PREPAREE); }

// Tells whether a comes before b, or equals it when bStrict is 0. nFinA and nFinB matter only for
// null values: 0 makes a null minus infinity, 1 makes it plus infinity. Two equal infinities
// follow the same rule as equal values: true when not strict, false when strict.
bool CBorne::__bInferieur(CAny* a, int nFinA, CAny* b, int nFinB, int bStrict) const {
    if (!a) {
        if (nFinA == 0) return !(bStrict && !b && nFinB == 0);  // minus infinity
        return !b && nFinB == 1 && !bStrict;                    // plus infinity
    }
    if (!b) return nFinB == 1;
    if (!m_pclColonne) return false;
    int nResultat = 0;
    if (bStrict) m_pclColonne->nOpInferieur(*a, *b, &nResultat);
    else m_pclColonne->nOpInfEgal(*a, *b, &nResultat);
    return nResultat != 0;
}

// Without item data there is no key format to follow, so the value is copied unchanged. The LIKE
// form is used only when the caller permits it and the node asks for it, and it takes precedence
// over the cast comparison mode.
void CBorne::_ConvertitCote(COpExpression* pclExp, CAny* pclValeur, CAny* pclSortie, bool bSupLikePermis) const {
    IItemData* piItem = m_pclColonne ? m_pclColonne->piGetItemData() : nullptr;
    if (!piItem) {
        pclValeur->Duplique(pclSortie);
        return;
    }
    unsigned nMode = 0;
    if (bSupLikePermis && pclExp->vbIsBorneSupLike()) nMode = 1;
    else if (m_pclColonne->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON) nMode = 0x20;
    piItem->vxConvertitCle(pclSortie, pclValeur, nMode);
}

// Writes the key form of each end that has a value; an output whose end is infinite is not
// touched, so callers must look at pbInf and pbSup. A value already read by the caller can come in
// through pclValInfLue, which is ignored when the bound has no lower node.
void CBorne::ConvertBorne(IDataAccess*, CAny* pclInf, CAny* pclSup, int bSupLikeInf, bool* pbInf, bool* pbSup,
                          CAny* pclValInfLue) const {
    CAny* pclValInf = pclValInfLue && m_pclValInf ? pclValInfLue : pclGetValInf();
    if (pbInf) *pbInf = pclValInf != nullptr;
    if (pbSup) *pbSup = false;
    if (pclValInf) _ConvertitCote(m_pclValInf, pclValInf, pclInf, bSupLikeInf != 0);
    // One node on both ends, prepared alike: the value just read (a join
    // bound's outer value is read once for each outer row).
    const bool bMemeLecture = m_pclValSup == m_pclValInf && ((m_nFlags & FLAG_VALINF_PREPAREE) != 0) ==
                                                                ((m_nFlags & FLAG_VALSUP_PREPAREE) != 0);
    CAny* pclValSup = bMemeLecture ? pclValInf : pclGetValSup();
    if (pbSup) *pbSup = pclValSup != nullptr;
    if (!pclValSup) return;
    // Both ends of an equality are one value: converted once when both
    // take the same form (a join bound does this for every outer row).
    if (pclValSup == pclValInf && m_pclValSup == m_pclValInf &&
        (bSupLikeInf != 0 || !m_pclValSup->vbIsBorneSupLike())) {
        // An output that already holds a form of its own (an interval
        // rebuilt in place for each outer row of a join) takes the bytes
        // into its own storage: shared, both ends would need new storage at
        // the next row.
        const void* p = nullptr;
        TAILLEANY n = 0;
        if (pclInf->nGetTypeCode() == ANYTYPE_KLBIN && pclSup->nGetTypeCode() == ANYTYPE_KLBIN &&
            pclInf->nGetDataAdr(&p) == 0 && pclInf->nGetDataSize(&n) == 0 && p && n > 0) {
            pclSup->SetValue(p, n);
            return;
        }
        *pclSup = *pclInf;
        return;
    }
    // The upper side may always take the LIKE form, the lower one only when bSupLikeInf is set.
    // That difference is why a LIKE node shared by both ends can still need this second
    // conversion.
    _ConvertitCote(m_pclValSup, pclValSup, pclSup, true);
}

// Widens this bound to cover cl as well, and returns false with both bounds' ends unchanged when
// they are not constant, not on the same column or leave a gap. stThis and stAutre carry key forms
// between calls: they are filled only when empty.
bool CBorne::bUnion(CBorne& cl, STDoubleAny& stThis, STDoubleAny& stAutre) {
    if (!(m_nFlags & FLAG_CONSTANTE) || !(cl.m_nFlags & FLAG_CONSTANTE)) return false;
    if (!m_pclColonne || !cl.m_pclColonne || !m_pclColonne->operator==(*cl.m_pclColonne)) return false;

    CAny *pInf = pclGetValInf(), *pSup = pclGetValSup();
    CAny *pAutreInf = cl.pclGetValInf(), *pAutreSup = cl.pclGetValSup();
    if (bIsNQTypeTexte(m_pclColonne->eGetTypeNQ())) {
        // Texts meet or not by their key forms, made once per bound.
        if (stThis.bVide()) ConvertBorne(nullptr, &stThis.clInf, &stThis.clSup, 1);
        if (stAutre.bVide()) cl.ConvertBorne(nullptr, &stAutre.clInf, &stAutre.clSup, 1);
        // A null must stay null here: it stands for infinity, and the holder's address would turn
        // it into a real value.
        pInf = pInf ? &stThis.clInf : nullptr;
        pSup = pSup ? &stThis.clSup : nullptr;
        pAutreInf = pAutreInf ? &stAutre.clInf : nullptr;
        pAutreSup = pAutreSup ? &stAutre.clSup : nullptr;
    }
    // The ends may touch unless both exclude the shared value. With x > 5 here and x <= 5 in cl, 5
    // <= 5 holds and they join; with x > 5 and x < 5 the strict test 5 < 5 fails, since 5 itself
    // belongs to neither.
    if (!__bInferieur(pInf, 0, pAutreSup, 1, m_eOpInf == OPSUPERIEUR && cl.m_eOpSup == OPINFERIEUR)) return false;
    if (!__bInferieur(pAutreInf, 0, pSup, 1, m_eOpSup == OPINFERIEUR && cl.m_eOpInf == OPSUPERIEUR)) return false;
    // On equal values the including end wins: if cl excludes the value the test is strict and this
    // end stays, otherwise cl's end is taken. The prepared flag travels with the node, and the
    // stored estimate is dropped because the interval has grown.
    if (__bInferieur(pAutreInf, 0, pInf, 0, cl.m_eOpInf == OPSUPERIEUR)) {
        SetInf(cl.m_eOpInf, cl.m_pclValInf);
        SetFlag(FLAG_VALINF_PREPAREE, cl.bFlag(FLAG_VALINF_PREPAREE));
        m_nFlags &= ~FLAG_STAT_CALCULEE;
    }
    if (__bInferieur(pSup, 1, pAutreSup, 1, cl.m_eOpSup == OPINFERIEUR)) {
        SetSup(cl.m_eOpSup, cl.m_pclValSup);
        SetFlag(FLAG_VALSUP_PREPAREE, cl.bFlag(FLAG_VALSUP_PREPAREE));
        m_nFlags &= ~FLAG_STAT_CALCULEE;
    }
    return true;
}

const wchar_t* CBorne::pszGetNomColonne() const {
    if (m_pclColonne) return m_pclColonne->clGetColonne().pszGetNom();
    return m_piOpFullText ? m_piOpFullText->vpszGetNom() : nullptr;
}

// A bound on a column never equals one on a full-text search. Two full-text bounds are equal only
// when they point to the same search object.
bool CBorne::bCompareNomColonne(const CBorne* pcl) const {
    if (!pcl) return false;
    if (m_pclColonne && pcl->m_pclColonne) {
        const wchar_t *a = pszGetNomColonne(), *b = pcl->pszGetNomColonne();
        return STR_nCompareW(a ? a : L"", b ? b : L"", 3) == 0;
    }
    if (!m_pclColonne && !pcl->m_pclColonne) return m_piOpFullText == pcl->m_piOpFullText;
    return false;
}

// Names are mapped with the same mode 3 that bCompareNomColonne uses, so that names it finds equal
// can share a hash. Null and empty names both give 5381, as they also compare equal. A name mapped
// to the single character 97 gives 5381 * 33 + 97 = 177670.
uint32_t CBorne::s_dwHashNom(const wchar_t* psz) {
    uint32_t h = 5381;
    if (!psz || !*psz) return h;
    const int n = static_cast<int>(wcslen(psz));
    std::vector<wchar_t> tab(static_cast<size_t>(n) + 1);
    int nPlie = STR_nMapStringEx(3, tab.data(), n + 1, psz, n);
    if (nPlie <= 0 || nPlie > n + 1) {  // no locale service: the name as it stands
        nPlie = n;
        wmemcpy(tab.data(), psz, static_cast<size_t>(n));
    }
    for (int i = 0; i < nPlie && tab[static_cast<size_t>(i)]; ++i) h = h * 33 + static_cast<uint32_t>(tab[static_cast<size_t>(i)]);
    return h;
}

uint32_t CBorne::dwGetHashNomColonne() const {
    if (m_pclColonne) return s_dwHashNom(pszGetNomColonne());
    // Full-text bounds compare by address, so they hash by address. Widening to 64 bits first
    // keeps the shift by 32 defined where pointers have 32 bits.
    const uint64_t qw = reinterpret_cast<uintptr_t>(m_piOpFullText);
    return static_cast<uint32_t>(qw >> 32) ^ static_cast<uint32_t>(qw);
}

// When both columns have item data, the identity of the item decides alone; comparing the column
// expressions is only the fallback.
bool CBorne::bSameColonne(const CBorne* pcl) const {
    if (!m_pclColonne || !pcl || !pcl->m_pclColonne) return false;
    IItemData* a = m_pclColonne->piGetItemData();
    IItemData* b = pcl->m_pclColonne->piGetItemData();
    if (a && b) return a->piGetItem() == b->piGetItem();
    return m_pclColonne->operator==(*pcl->m_pclColonne);
}

bool CBorne::bUseColonne(IItem* piItem) const {
    if (!m_pclColonne || !piItem) return false;
    // The bound's column belongs to the table whose keys are looked at: an
    // engine that hands out another object for the same item (a key's
    // component against the item data's item) is still on that item when
    // the names agree.
    const wchar_t* a = pszGetNomColonne();
    if (IItemData* pi = m_pclColonne->piGetItemData()) {
        IItem* piSien = pi->piGetItem();
        if (piSien == piItem) return true;
        if (!piSien) return false;
        a = piSien->pszGetNom();
    }
    const wchar_t* b = piItem->pszGetNom();
    return STR_nUpCompareW(a ? a : L"", b ? b : L"", 2) == 0;
}

// Both ends become null, hence infinite, with operators that include their value, so no comparison
// in bUnion turns strict because of this bound.
void CBorne::SetInifini() {
    m_nFlags |= FLAG_CONSTANTE;
    Lache(m_pclValInf);
    Lache(m_pclValSup);
    m_eOpInf = OPSUPERIEUREGAL;
    m_eOpSup = OPINFERIEUREGAL;
}

// The clone shares the column and value nodes, with a reference of its own on each, whereas
// vxpclCopyContext duplicates them. The flags are copied whole, so prepared values held by the
// shared nodes remain usable.
CBorne* CBorne::pclGetClone() const {
    auto* pcl = new CBorne(m_pclColonne);
    pcl->m_piOpFullText = m_piOpFullText;
    pcl->SetInf(m_eOpInf, m_pclValInf);
    pcl->SetSup(m_eOpSup, m_pclValSup);
    pcl->m_llNbEnr = m_llNbEnr;
    pcl->m_nPlage = m_nPlage;
    pcl->m_nFlags = m_nFlags;
    return pcl;
}

CBorne* CBorne::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                 unsigned nOptions) {
    auto* pcl = new CBorne(nullptr);
    // Registered before its nodes are copied, so a lookup of this bound during that work finds the
    // copy already under way.
    pclTable->xAddElement(this, pcl);
    pcl->m_eOpInf = m_eOpInf;
    pcl->m_eOpSup = m_eOpSup;
    pcl->m_llNbEnr = m_llNbEnr;
    pcl->m_nPlage = m_nPlage;
    // The on-key flag is left out, so bOnKey decides afresh for the copy.
    pcl->m_nFlags = m_nFlags & (FLAG_CONSTANTE | FLAG_VALINF_PREPAREE | FLAG_VALSUP_PREPAREE | FLAG_STAT_CALCULEE);
    // Each copied node arrives with a reference already taken for the caller, so it is stored
    // directly; going through SetInf or SetSup would count it twice.
    pcl->m_pclColonne = pclCopieNoeud(m_pclColonne, pclContexte, pclTable, piInfo, nOptions);
    pcl->m_pclValInf = pclCopieNoeud(m_pclValInf, pclContexte, pclTable, piInfo, nOptions);
    pcl->m_pclValSup = pclCopieNoeud(m_pclValSup, pclContexte, pclTable, piInfo, nOptions);
    return pcl;
}

// ---- IN lists ----

namespace {

const COpIn* pclIn(const CBorne* pcl) {
    COpExpression* p = pcl->pclGetExpInf();
    return pcl->eGetOpInf() == OPIN && p && p->eGetOp() == OPIN ? static_cast<const COpIn*>(p) : nullptr;
}

bool bNonIn(const COpIn* pcl) { return (pcl->nGetFlagsB() & COpExpression::FLAGB_NEGATION) != 0; }

}  // namespace

// IN (2, 5) gives two sub-bounds, one for each value. NOT IN (2, 5) gives three: below 2, between
// 2 and 5, above 5. A bound that is not an IN list gives 0.
int CBorne::nGetNbSousBorneIn() const {
    const COpIn* pcl = pclIn(this);
    if (!pcl) return 0;
    return pcl->nGetNbItem() + (bNonIn(pcl) ? 1 : 0);
}

// One bound object can be passed again for each k from 0 to nGetNbSousBorneIn() - 1: the ends are
// replaced and the column is set only if missing. An index out of range leaves the ends as they
// were.
void CBorne::RempliSousBorneIn(CBorne* pclBorne, long k) const {
    auto* pcl = const_cast<COpIn*>(pclIn(this));
    if (!pcl || !pclBorne) return;
    if (!pclBorne->m_pclColonne) {
        pclBorne->m_pclColonne = m_pclColonne;
        Prend(m_pclColonne);
    }
    const long n = pcl->nGetNbItem();
    if (!bNonIn(pcl)) {
        if (k < 0 || k >= n) return;
        COpExpression* v = pcl->pclGetItem(static_cast<int>(k));
        // The same node goes on both ends, which lets ConvertBorne read and convert the value
        // once.
        pclBorne->SetInf(OPEGAL, v);
        pclBorne->SetSup(OPEGAL, v);
    } else {
        if (k < 0 || k > n) return;
        // Gaps exist only between neighbours in order, so the list is sorted in place first, which
        // is why the const is cast away. For sorted values 2 and 5, k = 1 gives > 2 and < 5, k = 0
        // has no lower end and k = 2 no upper end.
        pcl->SortTabValeur();
        // Values counted from 1: the gap after value k and before value k + 1.
        if (k == 0) pclBorne->SetInf(OPNULL, nullptr);
        else pclBorne->SetInf(OPSUPERIEUR, pcl->pclGetItem(static_cast<int>(k - 1)));
        if (k == n) pclBorne->SetSup(OPNULL, nullptr);
        else pclBorne->SetSup(OPINFERIEUR, pcl->pclGetItem(static_cast<int>(k)));
    }
    PrepareBorneAvecEspace(pclBorne);
}

// The caller owns the new bound. It is returned even when k is out of range or there is no IN
// list, and then has no ends.
CBorne* CBorne::pclGetSousBorneIn(long k) const {
    auto* pcl = new CBorne(m_pclColonne);
    RempliSousBorneIn(pcl, k);
    return pcl;
}

namespace {

bool bOperateurPrepare(eOPEXPRESSION e) {
    return e == OPEGAL || e == OPINFERIEUR || e == OPINFERIEUREGAL || e == OPSUPERIEUR || e == OPSUPERIEUREGAL;
}

// The side's value as an 8-bit text, filled with spaces up to nTaille
// (nTaille >= 0) or without its trailing spaces (nTaille < 0), into the
// node's prepared holder.
void PrepareCote(COpExpression* pclValeur, int nTaille) {
    CAny* pclAny = pclValeur->pclGetValeur();
    if (!pclAny) return;
    CXYString<char> s;
    // A result of 100 or more leaves the node's value untouched.
    if (pclAny->__nFillString(s, nullptr) >= 100) return;
    std::string sTexte = s.pszGet() ? s.pszGet() : "";
    // With nTaille = 5, "AB" becomes "AB" and three spaces; a text already longer is not cut. With
    // -1, "AB" followed by spaces becomes "AB".
    if (nTaille >= 0) {
        if (static_cast<int>(sTexte.size()) < nTaille) sTexte.append(static_cast<size_t>(nTaille) - sTexte.size(), ' ');
    } else {
        while (!sTexte.empty() && sTexte.back() == ' ') sTexte.pop_back();
    }
    auto* pclNouveau = new CAny;
    pclNouveau->__SetType(ANYTYPE_KLDSTRA);
    pclNouveau->SetValueFromANSI(sTexte.c_str(), static_cast<TAILLEANY>(sTexte.size()));
    pclValeur->SetValeur(pclNouveau);
}

}  // namespace

// The flags are cleared first because a reused bound may carry those of its previous values. A
// column reported with bEspace has its values filled to its size; otherwise trailing spaces are
// removed when the upper value is itself reported so. The text is stored in the node, and the flag
// makes _pclValeur read it there.
void CBorne::PrepareBorneAvecEspace(CBorne* pclBorne) {
    pclBorne->m_nFlags &= static_cast<uint8_t>(~(FLAG_VALINF_PREPAREE | FLAG_VALSUP_PREPAREE));
    if (!pclBorne->m_pclColonne) return;
    int bEspace = 0, bSansEspace = 0, nTaille = 0;
    CConditionSimple::s_RecupTypeRubriqueEspace(pclBorne->m_pclColonne, &bEspace, &bSansEspace, &nTaille);
    int nCible;
    if (bEspace) {
        nCible = nTaille;
    } else {
        if (!pclBorne->m_pclValSup) return;
        int bValEspace = 0, bValSansEspace = 0;
        CConditionSimple::s_RecupTypeRubriqueEspace(pclBorne->m_pclValSup, &bValEspace, &bValSansEspace, nullptr);
        if (!bValEspace) return;
        nCible = -1;
    }
    if (pclBorne->m_pclValInf && bOperateurPrepare(pclBorne->m_eOpInf)) {
        PrepareCote(pclBorne->m_pclValInf, nCible);
        pclBorne->m_nFlags |= FLAG_VALINF_PREPAREE;
    }
    if (pclBorne->m_pclValSup && bOperateurPrepare(pclBorne->m_eOpSup)) {
        PrepareCote(pclBorne->m_pclValSup, nCible);
        pclBorne->m_nFlags |= FLAG_VALSUP_PREPAREE;
    }
}

// ---- Keys and estimates ----

bool CBorne::bOnKey(CTableHints* pclHints, ITableDesc* piTableDesc) {
    // Only a positive answer is remembered: once true, later calls no longer look at the hints,
    // while a false one is worked out again. The table description is consulted only for a column
    // without item data.
    if (m_nFlags & FLAG_SUR_CLE) return true;
    bool b = false;
    if (m_pclColonne) {
        IItem* piItem = nullptr;
        if (IItemData* pi = m_pclColonne->piGetItemData()) {
            if (pi->nGetTypeCle() != 0) piItem = pi->piGetItem();
        } else if (piTableDesc) {
            IItem* pi = piTableDesc->piGetItem(pszGetNomColonne());
            if (pi && pi->bEstCle()) piItem = pi;
        }
        b = piItem && (!pclHints || pclHints->bUsableKey(piItem, piTableDesc));
    }
    SetFlag(FLAG_SUR_CLE, b);
    return b;
}

// Returns the stored count when the flag says it is valid, and -1 when nothing can be estimated.
// The key statistics serve only an equality on a usable key; other bounds, ranges included, get
// the count from xllHNbEnr.
int64_t CBorne::llGetHeuristiqueStat(CTableHints* pclHints) const {
    if (m_nFlags & FLAG_STAT_CALCULEE) return m_llNbEnr;
    if (!m_pclColonne) {
        // A full-text search gives its own estimate.
        return m_piOpFullText ? m_piOpFullText->vllGetNbEnrEstime(pclHints) : -1;
    }
    IItemData* piItemData = m_pclColonne->piGetItemData();
    IDataAccess* piAcces = piItemData ? piItemData->piGetDataAccess() : nullptr;
    if (!piAcces) return -1;
    if (m_eOpInf == OPEGAL && piItemData->nGetTypeCle() != 0) {
        IItem* piItem = piItemData->piGetItem();
        bool bUtilisable = true;
        if (pclHints) {
            ITableDesc* piDesc = piAcces->piGetTableDesc();
            bUtilisable = pclHints->bUsableKey(piItem, piDesc);
            // The description is released only after bUsableKey has used it.
            if (piDesc) piDesc->vRelease();
        }
        if (bUtilisable) {
            if (piItem && (piItem->dwGetFlags() & 0x4000)) return 1;  // unique key
            const wchar_t* pszCle = piItemData->pszGetNom();
            const int64_t d = piAcces->xllStatNbDDuplicates(pszCle);
            const int64_t n = piAcces->xllStatNbRecord(pszCle);
            // With d = 900 and n = 1000 the estimate is 900 / 100 = 9, in whole numbers. Requiring
            // d < n keeps the divisor above zero, so an empty table, with n = 0, goes on to the
            // general count.
            if (d >= 0 && d < n) return d / (n - d);
        }
    }
    return piAcces->xllHNbEnr(1, 1);
}
