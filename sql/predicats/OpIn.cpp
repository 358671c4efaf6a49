/*
 * Evaluates IN and NOT IN by hashing the list once and looking up the tested value for each
 * record. The first Evalue calls __PreCompute, which brings the items to one comparable form and
 * stores them in a value set; __Forme then gives the tested value that same form before the
 * look-up. Hasher and comparer read the node's flags and first operand, so a set works only with
 * the node it was built for. Replacing parameters changes the items and therefore drops the set.
 * The check runs before evaluation, because it converts enumeration and UUID literals in place.
 */
#include "sql/predicats/OpIn.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/abi/INQUtil.h"
#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/AnyCalc.h"
#include "base/text/Echappement.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/OpParametre.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"
#include "sql/expressions/CopieContexte.h"

// The value set: owned values, hashed and compared as the tested value
// compares.
class COpIn::CEnsemble {
public:
    // The hasher and the comparer receive the same node and form flag, so they cannot disagree on
    // how a value is read. n is only the starting bucket count, not a limit.
    CEnsemble(COpIn* pclNoeud, int bFormeCle, size_t n) : m_set(n, CCmpAny(pclNoeud, bFormeCle), CCmpAny(pclNoeud, bFormeCle)) {}
    ~CEnsemble() {
        for (CAny* pcl : m_set) delete pcl;
    }
    // Takes the value; a value already present is freed.
    void Ajoute(CAny* pcl) {
        if (!m_set.insert(pcl).second) delete pcl;
    }
    bool bContient(CAny* pcl) const { return m_set.find(pcl) != m_set.end(); }
    // A NULL item is kept out of the set: it equals no value, but a value
    // not found beside it is unknown, not absent.
    void AjouteNull() { m_bNull = true; }
    bool bAvecNull() const { return m_bNull; }
    int bFormeCle() const { return m_set.hash_function().bFormeCle(); }
    // Counts distinct values only: a NULL item or one kept out as impossible is not included, so 0
    // does not mean that the list is empty.
    size_t nTaille() const { return m_set.size(); }
    // Shrinks the buckets when the set is less than a quarter full.
    void Ajuste() {
        if (m_set.size() * 4 < m_set.bucket_count()) m_set.rehash(0);
    }
    const std::unordered_set<CAny*, CCmpAny, CCmpAny>& set() const { return m_set; }

private:
    // The set stores pointers, but hashing and equality look through them at the values. A value
    // must therefore not change once it is inserted.
    std::unordered_set<CAny*, CCmpAny, CCmpAny> m_set;
    bool m_bNull = false;
};

namespace {

bool bUnicodeNQ(eNQTYPES e) { return e == NQTYPE_TEXTE_UNICODE || e == NQTYPE_MEMO_UNICODE; }

// Whether a decimal value fits P digits of which S are decimals: 0 when it
// does, 1 when it has significant decimals past S, 2 when its integer part
// needs more than P - S digits. A decimal's data: the magnitude on 16 bytes
// (least significant first), then its scale, then its sign.
int nDecimalHorsPrecisionIn(const CAny& cl, int nPrecision, int nEchelle) {
    uint8_t aby[18] = {};
    cl.nFillDataBuffer(aby);
    unsigned __int128 m = 0;
    // Goes from byte 15 down to byte 0, so the least significant byte ends up lowest in m.
    for (int i = 15; i >= 0; --i) m = (m << 8) | aby[i];
    int nDecimales = aby[16];
    // Trailing zeros are not significant: 12.500 (m = 12500, 3 decimals) with a scale of 1 becomes
    // 125 with 1 decimal and passes, while 12.34 stops at 2 decimals and returns 1.
    while (nDecimales > nEchelle && m % 10 == 0) {
        m /= 10;
        --nDecimales;
    }
    if (nDecimales > nEchelle) return 1;
    for (int i = 0; i < nDecimales; ++i) m /= 10;
    // The bound is 10 to the power P - S. With P = 5 and S = 2 it is 1000, so 1234.5, whose
    // integer part is 1234, returns 2 and 999.99 returns 0.
    unsigned __int128 nLimite = 1;
    for (int i = 0; i < nPrecision - nEchelle && i < 39; ++i) nLimite *= 10;
    return m >= nLimite ? 2 : 0;
}

// The value's data bytes, as the hash reads them.
void DonneesDe(const CAny& cl, const uint8_t** pp, size_t* pn) {
    *pp = nullptr;
    *pn = 0;
    if (cl.bIsNull()) return;
    const void* p = nullptr;
    TAILLEANY n = 0;
    // A failed read or an empty value leaves a null pointer and size 0, which callers must accept
    // as a value without bytes.
    if (cl.nGetDataAdr(&p) != 0 || cl.nGetDataSize(&n) != 0 || !p || n <= 0) return;
    *pp = static_cast<const uint8_t*>(p);
    *pn = static_cast<size_t>(n);
}

template <typename C>
bool bSeparateur(const C* p, size_t* pnLongueur) {
    if (*p == C(';') || *p == C('\t')) {
        *pnLongueur = 1;
        return true;
    }
    // A lone carriage return is ordinary text. Reading p[1] stays within the string, since p[0] is
    // not the terminator.
    if (*p == C('\r') && p[1] == C('\n')) {
        *pnLongueur = 2;
        return true;
    }
    return false;
}

// Splits a text at semicolons, tabs and CR LF pairs. The text always gives a last item after its
// last separator, even an empty one, unless that item is an unclosed quote: "a;" gives "a" and "",
// and a null or empty text gives one empty item.
template <typename C>
void ExtraitListeT(const C* psz, std::vector<std::basic_string<C>>& tab) {
    const C* p = psz ? psz : reinterpret_cast<const C*>(L"");
    static const C vide[1] = {0};
    if (!psz) p = vide;
    for (;;) {
        const C* pDebut = p;
        const C* q = p;
        while (*q == C(' ')) ++q;
        size_t nSep = 0;
        // Spaces before an opening quote are skipped, but an unquoted item restarts from pDebut
        // and keeps its leading spaces: "1; 2" gives "1" and " 2".
        if (*q == C('\'')) {
            const C* pOuvre = q;
            const C* pDerniere = q;
            bool bFerme = false;
            ++q;
            while (*q) {
                if (*q == C('\'')) {
                    // Each quote flips the state, so a doubled quote closes and reopens the item,
                    // and a separator counts only while it is closed. 'a;b';c gives a;b and then
                    // c. For 'it''s' the item is it''s, with its inner quotes still doubled; the
                    // callers pass it to PurgeQuote.
                    bFerme = !bFerme;
                    pDerniere = q;
                } else if (bFerme && bSeparateur(q, &nSep)) {
                    break;
                }
                ++q;
            }
            if (!*q && !bFerme) return;  // an unterminated quoted last item is dropped
            // The item ends at the last quote seen, so anything between the closing quote and the
            // separator is dropped.
            tab.emplace_back(pOuvre + 1, pDerniere);
        } else {
            q = pDebut;
            while (*q && !bSeparateur(q, &nSep)) ++q;
            tab.emplace_back(pDebut, q);
        }
        if (!*q) return;
        p = q + nSep;
    }
}

}  // namespace

// ---- Hasher and comparer ----

size_t COpIn::CCmpAny::operator()(const CAny* pcl) const {
    // Equal values must give equal hashes, so this test has to choose the same branch as the
    // comparer below. The flag must therefore keep its value as long as a set exists.
    if (m_pclNoeud->nGetFlagsB() & FLAGB_COMPARAISON_UNICODE) {
        ILocale* piLocale = nullptr;
        ICollator* piCollator = nullptr;
        m_pclNoeud->pclGetOperande1()->xpiGetCollatorWithError(&piLocale, &piCollator);
        // A collator without hashing puts every value in one bucket: the
        // equality still decides.
        if (!piLocale) return 0;
        if (!m_bFormeCle) {
            CXYString<wchar_t> s;
            if (!pcl->bIsNull()) pcl->__nFillString(s, nullptr);
            return piLocale->dwHashTexte(s.pszGet());
        }
        const uint8_t* p = nullptr;
        size_t n = 0;
        if (pcl->nGetTypeCode() == ANYTYPE_KLBUFFER) DonneesDe(*pcl, &p, &n);
        // The key's size is in bytes and is halved for dwHashCle. A value that is not a buffer is
        // hashed as an empty key.
        return piLocale->dwHashCle(p ? p : reinterpret_cast<const uint8_t*>(""), static_cast<uint32_t>(n / 2));
    }
    const uint8_t* p = nullptr;
    size_t n = 0;
    DonneesDe(*pcl, &p, &n);
    // Only the first 261 bytes count. Longer values that differ after that share a bucket, and the
    // comparer tells them apart.
    if (n > 261) n = 261;
    uint32_t h = 0;
    size_t i = 0;
    // Adds the bytes as little-endian 4-byte words, modulo 2^32, then the remaining bytes one by
    // one: 01 00 00 00 02 gives 1 + 2 = 3. Assembling words from bytes avoids unaligned reads and
    // gives the same hash on any byte order.
    for (; i + 4 <= n; i += 4)
        h += static_cast<uint32_t>(p[i]) | static_cast<uint32_t>(p[i + 1]) << 8 | static_cast<uint32_t>(p[i + 2]) << 16 |
             static_cast<uint32_t>(p[i + 3]) << 24;
    for (; i < n; ++i) h += p[i];
    return h;
}

bool COpIn::CCmpAny::operator()(const CAny* a, const CAny* b) const {
    // Starting from 0 makes two values unequal if the comparison leaves the result unset.
    int n = 0;
    if (m_pclNoeud->nGetFlagsB() & FLAGB_COMPARAISON_UNICODE)
        m_pclNoeud->pclGetOperande1()->nEgaliteUnicode(*const_cast<CAny*>(a), *const_cast<CAny*>(b), &n, m_bFormeCle);
    else
        nEgalite(*a, *b, &n, 0);
    return n != 0;
}

// ---- Construction ----

COpIn::COpIn(COpExpression* pclValeur, int nFlags, ICommandeForOp* piRequete)
    : COpExpression(OPIN, pclValeur, nullptr, piRequete) {
    // Bit 0 of nFlags asks for NOT IN; Duplique passes the negation on through this same bit.
    if (nFlags & 1) m_nFlagsB |= FLAGB_NEGATION;
}

COpIn::COpIn() : COpExpression() {}

COpIn::~COpIn() {
    m_pclEnsemble.reset();
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i)
        if (m_tabItems[i]) m_tabItems[i]->dwRelease();
}

// The list holds its own reference on each item. A null item is accepted and keeps its position,
// which is why loops over the list test for null.
void COpIn::AjouteItem(COpExpression* pcl) {
    if (pcl) pcl->AddRef();
    m_tabItems.xAjoute(pcl);
}

int COpIn::nGetNbValeurEnsemble() const { return m_pclEnsemble ? static_cast<int>(m_pclEnsemble->nTaille()) : 0; }

// The cursor is 0 for the tested value, then 1 to N for the items, and null entries are skipped.
// With a tested value and two items, successive calls move it from 0 to 1, 2 and 3, then return
// null. The result is the address of the slot itself, so a caller can replace the operand in
// place.
COpExpression** COpIn::vppclGetOperande(unsigned& nCurseur) {
    if (nCurseur == 0) {
        nCurseur = 1;
        if (m_pclOperande1) return &m_pclOperande1;
    }
    while (nCurseur >= 1 && nCurseur <= static_cast<unsigned>(m_tabItems.nGetNbElement())) {
        COpExpression** pp = m_tabItems.pGet(static_cast<int>(nCurseur - 1));
        ++nCurseur;
        if (*pp) return pp;
    }
    return nullptr;
}

// ---- Value set ----

void COpIn::__PrepareValeurAvecEspace(CAny* pclValeur) {
    int nLongueur = 0;
    if (!bRecupTypeRubriqueEspace(m_pclOperande1, &nLongueur) || pclValeur->bIsNull()) return;
    // Trailing spaces are not significant for this column.
    CXYString<char> s;
    pclValeur->__nFillString(s, nullptr);
    int n = s.nGetLength();
    while (n > 0 && s.pszGet()[n - 1] == ' ') --n;
    // The value is rewritten as ANSI text without its trailing spaces, so "AB  " and "AB" give the
    // same key. A value made only of spaces becomes empty, not NULL.
    pclValeur->__SetType(ANYTYPE_KLPSTRA);
    pclValeur->SetValue(s.pszGet(), n);
}

// Items and tested value must both pass through here with the same form, type and key flags.
// Otherwise equal values could hash differently and the look-up would miss them.
void COpIn::__Forme(CAny* pclSortie, const CAny& clValeur, int bFormeCle, eNQTYPES eType, uint16_t wCle) {
    if (bFormeCle) {
        // Trimming changes the value, so it works on a copy; the caller's value stays as it was.
        CAny clTemp(clValeur);
        __PrepareValeurAvecEspace(&clTemp);
        if (clTemp.bIsNull()) {
            *pclSortie = clTemp;
            return;
        }
        CSQLManager::ms_piNQUtil->vxGetFormeCle(pclSortie, &clTemp, eType, wCle, 0);
        return;
    }
    *pclSortie = clValeur;
    // Without the key form, values are cast to the tested type, because the hash reads raw bytes
    // and the same number in two types would differ. The cast is skipped when __bVerifieEnumCast
    // has flagged the operand, as its literals are already converted.
    if (!(m_pclOperande1->nGetFlagsA() & FLAGA_LITTERAL_ENUMERE) && !pclSortie->bIsNull()) {
        const uint16_t wKL = CGetType::wGetKLTypeFromNQType(eType);
        if (wKL && pclSortie->nGetTypeCode() != wKL) pclSortie->__nCastTo(wKL, nullptr, 1);
    }
}

void COpIn::__PreCompute() {
    const eNQTYPES T = m_pclOperande1->eGetTypeNQ();
    const uint16_t K = static_cast<uint16_t>(m_pclOperande1->wGetTypeCle());
    int bFormeCle = 0;
    // The flag is settled before the set is created, since the hasher and comparer read it from
    // the node at each insertion.
    m_nFlagsB &= static_cast<uint8_t>(~FLAGB_COMPARAISON_UNICODE);
    if (bUnicodeNQ(T)) {
        if (K & 0x03) {
            bFormeCle = 1;
        } else {
            m_nFlagsB |= FLAGB_COMPARAISON_UNICODE;
            bFormeCle = (K & 0x60) ? 1 : 0;
        }
    } else if (bIsNQTypeTexte(T) || T == 10 || T == 14 || T == 11 || T == 12 || T == 23) {
        bFormeCle = 1;
    }
    // The key form needs the engine; without it values compare as they are.
    if (bFormeCle && !CSQLManager::ms_piNQUtil) bFormeCle = 0;
    // The set is filled aside and installed only at the end, so an exception while evaluating an
    // item never leaves a half-filled set on the node.
    auto pclEnsemble = std::make_unique<CEnsemble>(this, bFormeCle, static_cast<size_t>(m_tabItems.nGetNbElement()));
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
        COpExpression* pclItem = m_tabItems[i];
        if (!pclItem) continue;
        CAny clTemp;
        // Items are evaluated here once, not per record; Evalue reuses the result until the set is
        // dropped.
        pclItem->Evalue(&clTemp);
        if (clTemp.bIsNull()) {
            pclEnsemble->AjouteNull();
            continue;
        }
        // A number an integer tested value cannot be (42.5, or 300 for 8
        // bits) is kept out of the set: cast, it would equal another value.
        if (!bFormeCle && bCastNombrePerd(clTemp, CGetType::wGetKLTypeFromNQType(T))) continue;
        auto* pclValeur = new CAny;
        // Until Ajoute takes it, the value belongs to this loop and has to be freed if the
        // conversion throws.
        try {
            __Forme(pclValeur, clTemp, bFormeCle, T, K);
        } catch (...) {
            delete pclValeur;
            throw;
        }
        // A decimal with more digits than the tested value's precision and
        // scale allow equals none of its values: kept out of the set.
        if (!bFormeCle && T == NQTYPE_NUMERIQUE && !pclValeur->bIsNull() &&
            pclValeur->nGetTypeCode() == ANYTYPE_KLDECIMAL) {
            // The precision is the sum of both digit counts. With 3 integer digits and 2 decimals,
            // 1.234 and 1000 are left out while 1.230 is kept. A negative count turns this test
            // off.
            const int nEntier = m_pclOperande1->nGetPartieEntiere();
            const int nDecimales = m_pclOperande1->nGetPartieDecimale();
            if (nEntier >= 0 && nDecimales >= 0 &&
                nDecimalHorsPrecisionIn(*pclValeur, nEntier + nDecimales, nDecimales) != 0) {
                delete pclValeur;
                continue;
            }
        }
        pclEnsemble->Ajoute(pclValeur);
    }
    pclEnsemble->Ajuste();
    m_pclEnsemble = std::move(pclEnsemble);
}

void COpIn::Evalue(CAny* pclResultat) {
    if (!m_pclOperande1) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    CAny clValeur;
    m_pclOperande1->Evalue(&clValeur);
    // A NULL tested value gives NULL even against an empty list, and it does so without building
    // the set.
    if (clValeur.bIsNull()) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    if (!m_pclEnsemble) __PreCompute();
    // The tested value takes the same form as the items: equal values hash
    // alike.
    CAny clForme;
    __Forme(&clForme, clValeur, m_pclEnsemble->bFormeCle(), m_pclOperande1->eGetTypeNQ(),
            static_cast<uint16_t>(m_pclOperande1->wGetTypeCle()));
    const bool bTrouve = m_pclEnsemble->nTaille() != 0 && m_pclEnsemble->bContient(&clForme);
    // Not found in a list that holds NULL: unknown, for IN as for NOT IN.
    if (!bTrouve && m_pclEnsemble->bAvecNull()) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    // Negation flips a known answer only. 5 NOT IN (5, NULL) finds 5 and gives false; 5 NOT IN (1,
    // NULL) has already returned NULL above.
    SetBooleen(pclResultat, bTrouve != ((m_nFlagsB & FLAGB_NEGATION) != 0));
}

bool COpIn::bEvalue() {
    auto* pclNouveau = new CAny;
    try {
        Evalue(pclNouveau);
    } catch (...) {
        // Any exception becomes a plain false, and the node's stored value has not been touched at
        // that point.
        delete pclNouveau;
        return false;
    }
    SetValeur(pclNouveau);
    return true;
}

// ---- Sorting ----

void COpIn::SortTabValeur() {
    if (m_nFlagsB & FLAGB_TRIE) return;
    const eNQTYPES T = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ() : NQTYPE_AUCUN;
    const int K = m_pclOperande1 ? m_pclOperande1->wGetTypeCle() : 0;
    // This is the same rule as in __PreCompute, so sorting after the set is built leaves the flag,
    // and thus the set's hashing, unchanged.
    const bool bUnicode = bUnicodeNQ(T) && !(K & 0x03);
    if (bUnicode) m_nFlagsB |= FLAGB_COMPARAISON_UNICODE;
    else m_nFlagsB &= static_cast<uint8_t>(~FLAGB_COMPARAISON_UNICODE);
    // Only pointers are moved, each written back exactly once, so no reference count changes.
    std::vector<COpExpression*> tab;
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) tab.push_back(m_tabItems[i]);
    std::stable_sort(tab.begin(), tab.end(), [&](COpExpression* a, COpExpression* b) {
        CAny* va = a ? a->pclGetValeur() : nullptr;
        CAny* vb = b ? b->pclGetValeur() : nullptr;
        // Items without a value sort first. Two of them compare as equivalent, which keeps the
        // ordering consistent, as stable_sort requires.
        if (!va || !vb) return va == nullptr && vb != nullptr;
        int n = 0;
        if (bUnicode) m_pclOperande1->nInferieurUnicode(*va, *vb, &n);
        else nInferieur(*va, *vb, &n, 0);
        return n != 0;
    });
    for (int i = 0; i < static_cast<int>(tab.size()); ++i) m_tabItems.SetAt(tab[static_cast<size_t>(i)], i);
    m_nFlagsB |= FLAGB_TRIE;
}

// ---- Text forms ----

bool COpIn::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    // On a false return, the text already written stays in ps.
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
    if (m_nFlagsB & FLAGB_NEGATION) ps->nConcat(L"NOT ");
    ps->nConcat(s_pszGetOperateur(OPIN));
    ps->nConcat(L" (");
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
        if (i) ps->nConcat(L", ");
        if (m_tabItems[i] && !m_tabItems[i]->vbGetSQL(ps, piCible, clFlags)) return false;
    }
    ps->nConcat(L") ");
    return true;
}

void COpIn::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat((m_nFlagsB & FLAGB_NEGATION) ? L" NOT IN (" : L" IN (");
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
        if (i) ps->nConcat(L" ,");
        if (m_tabItems[i]) m_tabItems[i]->vxNormalize(ps, pclValeurs);
    }
    ps->nConcat(L")");
}

// Items are compared position by position, so IN (1, 2) and IN (2, 1) differ unless sorted first.
// An empty slot matches only another empty slot.
bool COpIn::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const COpIn*>(&cl);
    if (!pcl || pcl->m_tabItems.nGetNbElement() != m_tabItems.nGetNbElement()) return false;
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
        const COpExpression* a = m_tabItems[i];
        const COpExpression* b = pcl->m_tabItems[i];
        if (!a || !b) {
            if (a != b) return false;
        } else if (!(*a == *b)) {
            return false;
        }
    }
    return true;
}

// ---- Copies ----

COpExpression* COpIn::Duplique(int a, int b) const {
    COpExpression* pclValeur = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    auto* pcl = new COpIn(pclValeur, (m_nFlagsB & FLAGB_NEGATION) ? 1 : 0, pclGetRequete());
    try {
        for (int i = 0; i < m_tabItems.nGetNbElement(); ++i)
            pcl->AjouteItem(m_tabItems[i] ? m_tabItems[i]->Duplique(a, b) : nullptr);
        DuplicationVers(pcl);
        // The items were copied in order, so a sorted list stays sorted and need not be sorted
        // again.
        pcl->m_nFlagsB = static_cast<uint8_t>((pcl->m_nFlagsB & ~FLAGB_TRIE) | (m_nFlagsB & FLAGB_TRIE));
        if (m_pclEnsemble) {
            // The copy needs a set bound to itself, because copying the container would keep a
            // hasher that points to the source node. Its values are already in their final form,
            // so no item is evaluated again.
            auto pclEnsemble = std::make_unique<CEnsemble>(pcl, m_pclEnsemble->bFormeCle(), m_pclEnsemble->nTaille());
            for (CAny* pclV : m_pclEnsemble->set()) pclEnsemble->Ajoute(new CAny(*pclV));
            if (m_pclEnsemble->bAvecNull()) pclEnsemble->AjouteNull();
            pcl->m_pclEnsemble = std::move(pclEnsemble);
            pcl->m_nFlagsB = static_cast<uint8_t>((pcl->m_nFlagsB & ~FLAGB_COMPARAISON_UNICODE) |
                                                  (m_nFlagsB & FLAGB_COMPARAISON_UNICODE));
        }
    } catch (...) {
        // Taking and giving back one reference destroys the unfinished copy together with the
        // items it already holds.
        pcl->AddRef();
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

void COpIn::vxCopyContext(CContext* pclContexte, COpIn* pclSource, CHashTableBounce* pclTable,
                          ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        m_nFlagsB = static_cast<uint8_t>((m_nFlagsB & ~FLAGB_TRIE) | (pclSource->m_nFlagsB & FLAGB_TRIE));
        // The value set is not carried over; the copy builds its own at its first evaluation.
        xCopyArrayCOpExpression(&m_tabItems, pclSource->m_tabItems, pclContexte, pclTable, piInfo, nOptions);
    } catch (...) {
        // The copy stays partial.
    }
}

COpExpression* COpIn::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                       unsigned nOptions) {
    return pclRemplitCopie(new COpIn(), pclContexte, this, pclTable, piInfo, nOptions);
}

// ---- Parameters ----

void COpIn::s_ExtraitListe(const wchar_t* psz, CTTableau<CAny*>& tabValeurs) {
    std::vector<std::wstring> tab;
    ExtraitListeT(psz, tab);
    for (std::wstring& s : tab) {
        // PurgeQuote edits its buffer in place, so each item gets a writable, zero-terminated
        // copy. The values added to the table belong to the caller, who must delete them.
        std::vector<wchar_t> v(s.begin(), s.end());
        v.push_back(0);
        PurgeQuote(v.data(), 0);
        auto* pcl = new CAny;
        pcl->__SetType(ANYTYPE_KLPSTRW);
        pcl->SetValueFromUNICODE(v.data());
        tabValeurs.xAjoute(pcl);
    }
}

void COpIn::s_ExtraitListe(const char* psz, CTTableau<CAny*>& tabValeurs) {
    std::vector<std::string> tab;
    ExtraitListeT(psz, tab);
    for (std::string& s : tab) {
        std::vector<char> v(s.begin(), s.end());
        v.push_back(0);
        PurgeQuote(v.data(), 0);
        auto* pcl = new CAny;
        pcl->__SetType(ANYTYPE_KLPSTRA);
        // The length is measured after PurgeQuote, which may have shortened the text.
        pcl->SetValue(v.data(), static_cast<int>(std::strlen(v.data())));
        tabValeurs.xAjoute(pcl);
    }
}

void COpIn::_RemplaceParamByListe(CParameterValueSet& clValeurs) {
    // The cast relies on pclRemplaceParametre having checked that the list is exactly one
    // parameter.
    auto* pclParam = static_cast<COpParametre*>(m_tabItems[0]);
    CTTableau<CAny*> tabValeurs;
    auto Libere = [&] {
        for (int i = 0; i < tabValeurs.nGetNbElement(); ++i) delete tabValeurs[i];
    };
    try {
        CAny* pclValeur = pclParam->pclGetValueParam(clValeurs);
        // A number tested against an integer (or a value whose type the
        // check has not found yet) is the list's one item as it is: read
        // back as text then converted to the integer type, 42.5 (or 300 for
        // 8 bits) would equal another value.
        const eNQTYPES eTeste = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ() : NQTYPE_AUCUN;
        const uint16_t wTeste = CGetType::wGetKLTypeFromNQType(eTeste);
        const bool bTesteEntier = eTeste == NQTYPE_AUCUN || (wTeste >= ANYTYPE_KLUI1 && wTeste <= ANYTYPE_KLI8);
        const uint16_t wNombre = pclValeur ? pclValeur->nGetTypeCode() : uint16_t{0};
        if (bTesteEntier && pclValeur && !pclValeur->bIsNull() && wNombre >= ANYTYPE_KLUI1 &&
            wNombre <= ANYTYPE_KLDECIMAL) {
            auto pclCopie = std::make_unique<CAny>(*pclValeur);
            // Ownership is released only after the table holds the pointer, so a failing xAjoute
            // does not leak the copy.
            tabValeurs.xAjoute(pclCopie.get());
            pclCopie.release();
        } else if (pclValeur && !pclValeur->bIsNull() && pclValeur->nGetTypeCode() != ANYTYPE_VIDE) {
            // Wide text is split as wide text to keep its characters; other types are read as ANSI
            // text. A parameter holding "10;20;30" becomes three literals.
            const uint16_t w = pclValeur->nGetTypeCode();
            if (w == ANYTYPE_KLDSTRW || w == ANYTYPE_KLPSTRW) {
                CXYString<wchar_t> s;
                pclValeur->__nFillString(s, nullptr);
                s_ExtraitListe(s.pszGet(), tabValeurs);
            } else {
                CXYString<char> s;
                pclValeur->__nFillString(s, nullptr);
                s_ExtraitListe(s.pszGet(), tabValeurs);
            }
        }
        // The parameter leaves the list; the values take its place.
        m_tabItems.Supprime(0, m_tabItems.nGetNbElement());
        // A null parameter produced no values, so the list stays empty here and
        // pclRemplaceParametre returns null.
        for (int i = 0; i < tabValeurs.nGetNbElement(); ++i) {
            auto* pclLit = new COpLitteral(*tabValeurs[i], 0, 1, pclGetRequete());
            AjouteItem(pclLit);
        }
    } catch (...) {
        Libere();
        pclParam->dwRelease();
        throw;
    }
    Libere();
    // The list's reference on the parameter is given back last, once its value has been read.
    pclParam->dwRelease();
}

// A list made of one parameter is expanded into as many items as its value holds; otherwise each
// item is replaced one for one. The result is this node, or null both when a replacement fails and
// when no item is left.
COpExpression* COpIn::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) {
    if (m_tabItems.nGetNbElement() == 1 && m_tabItems[0] && m_tabItems[0]->eGetOp() == OPPARAM) {
        _RemplaceParamByListe(clValeurs);
        // The set was computed from the former items, so the next evaluation has to rebuild it.
        m_pclEnsemble.reset();
        return m_tabItems.nGetNbElement() ? this : nullptr;
    }
    // Going backwards keeps the indexes still to visit valid when an item is removed.
    for (int i = m_tabItems.nGetNbElement() - 1; i >= 0; --i) {
        COpExpression** pp = m_tabItems.pGet(i);
        if (!*pp) continue;
        if (!bRemplaceParametreComplet(pp, clValeurs, pclErreur, n)) return nullptr;
        if (!*pp) m_tabItems.Supprime(i, 1);
    }
    m_pclEnsemble.reset();
    return m_tabItems.nGetNbElement() ? this : nullptr;
}

// ---- Check ----

bool COpIn::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    ICommandeForOp* piRequete = pclGetRequete();
    const eNQTYPES T = m_pclOperande1 ? m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, nullptr) : NQTYPE_AUCUN;
    // The type is announced again before each item, so that whatever one item's check records does
    // not carry over to the next.
    for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
        COpExpression* pclItem = m_tabItems[i];
        if (!pclItem) continue;
        // Each item is checked against the tested value's type.
        pclCorrecteur->SetInfoDerniereColonne(T, nullptr, nullptr);
        if (!pclItem->bVerifie(pclCorrecteur, nMode)) return false;
    }
    // __PreCompute later asks this operand for its integer and decimal digit counts.
    if (m_pclOperande1) m_pclOperande1->InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, nullptr);
    return __bVerifieEnumCast(pclCorrecteur);
}

bool COpIn::__bVerifieEnumCast(CCorrecteurSql* pclCorrecteur) {
    if (!m_pclOperande1) return true;
    ICommandeForOp* piRequete = pclGetRequete();
    const eNQTYPES T = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    if (T == NQTYPE_ENUMERATION || T == NQTYPE_COMBINAISON) {
        // The literal form is used only for a column tested against nothing but literals. One
        // other item, such as a parameter, clears the flag, and __Forme then casts both sides to a
        // common type.
        bool bLitteral = m_pclOperande1->eGetOp() == OPCOL;
        for (int i = 0; bLitteral && i < m_tabItems.nGetNbElement(); ++i)
            bLitteral = m_tabItems[i] && m_tabItems[i]->eGetOp() == OPLIT;
        uint8_t f = m_pclOperande1->nGetFlagsA();
        m_pclOperande1->SetFlagsA(bLitteral ? (f | FLAGA_LITTERAL_ENUMERE) : (f & ~FLAGA_LITTERAL_ENUMERE));
        for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
            COpExpression* pclItem = m_tabItems[i];
            if (!pclItem || pclItem->eGetOp() != OPLIT) continue;
            auto* pclLit = static_cast<COpLitteral*>(pclItem);
            pclLit->SetFlagsA(pclLit->nGetFlagsA() | FLAGA_LITTERAL_ENUMERE);
            const bool b = T == NQTYPE_ENUMERATION
                               ? pclLit->bCastToEnumeration(pclErreurs, m_pclOperande1->piGetEnumerationVM(piRequete, nullptr))
                               : pclLit->bCastToCombinaison(pclErreurs, m_pclOperande1->piGetCombinaisonVM(piRequete, nullptr));
            if (!b) return false;
        }
        return true;
    }
    if (T == NQTYPE_UUID || T == NQTYPE_UUID256) {
        const uint16_t wType = T == NQTYPE_UUID ? ANYTYPE_KLUUID_128 : ANYTYPE_KLUUID_256;
        for (int i = 0; i < m_tabItems.nGetNbElement(); ++i) {
            COpExpression* pclItem = m_tabItems[i];
            if (!pclItem || pclItem->eGetOp() != OPLIT) continue;
            // The qualified call bypasses any override in the literal class and reads the value
            // stored by the base.
            CAny* pclValeur = static_cast<COpLitteral*>(pclItem)->COpExpression::pclGetValeur();
            if (!pclValeur) continue;
            // The type is saved first because the cast changes the value in place, and the error
            // must name the original type.
            const uint16_t wSource = pclValeur->nGetTypeCode();
            const int nCode = pclValeur->__nCastTo(wType, nullptr, 1);
            // Codes below 100 do not stop the check. From 100 upwards the error is raised at the
            // literal's position in the query text and the check fails.
            if (nCode < 100) continue;
            CXError clErreur(&gstMyModuleInfo28);
            clErreur.SetAnyError(&gstMyModuleInfo28, nCode, wSource, wType);
            if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, pclItem->clGetTokenExpression().stGetPosition());
            return false;
        }
    }
    return true;
}
