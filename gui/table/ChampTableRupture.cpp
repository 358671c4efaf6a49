// Breaks of a table: the list of break blocks (level 0 the outermost), when a
// break starts or ends at a row, the heights the headers and footers add to
// the rows, the headers pinned on top while scrolling, collapsing and
// expanding the groups of rows (row flags 0x400, 0x1000, 0x2000 and the
// row style's set of collapsed levels), the flags rebuilt after a sort, and
// the collapsed state kept between runs as the user's value "EtatRupture".
#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/values/AnyCalc.h"
#include "gui/draw/InfoDessin.h"
#include "gui/champ/TientChamp.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleListe.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace table_rupture {

constexpr uint32_t FLAG_REPLIEE = STElemListe::REPLIEE;
constexpr uint32_t FLAG_PREMIERE = STElemListe::PREMIERE_GROUPE_REPLIE;
constexpr uint32_t FLAG_DERNIERE = STElemListe::DERNIERE_GROUPE_REPLIE;
constexpr uint32_t FLAG_HORS_GROUPEMENT = STElemListe::HORS_GROUPEMENT;
constexpr uint32_t FLAG_MASQUEE = STElemListe::MASQUEE;
// The three flags travel together: collapsing sets them as a group's rows need, and expanding
// drops them in one go with this mask.
constexpr uint32_t MASQUE_REPLIEE = FLAG_REPLIEE | FLAG_PREMIERE | FLAG_DERNIERE;
// Two texts that share one of these two types are compared exactly; a mixed pair falls through to
// the general nEgalite.
constexpr uint8_t TYPE_CHAINE_ANSI = 18;
constexpr uint8_t TYPE_CHAINE_UNICODE = 110;
// The mask of a saved line holds one bit per break: 31 levels at most fit
// in the 32-bit signed mask.
constexpr int NB_RUPTURE_MAX_MASQUE = 31;

// Both values are texts of that kind: compared code unit by code unit,
// exactly (case counts). -1 when they are not both of that kind.
template <typename T>
int nCompareTexteExact(const CAny& a, const CAny& b) {
    const T* pa = nullptr;
    const T* pb = nullptr;
    TAILLEANY na = 0, nb = 0;
    int nA, nB;
    // The size of T picks the getter at compile time, so the branch for the other kind of text is
    // never instantiated.
    if constexpr (sizeof(T) == 1) {
        nA = a.nGetPCASTR(&pa);
        nB = b.nGetPCASTR(&pb);
    } else {
        nA = a.nGetPCWSTR(reinterpret_cast<const wchar_t**>(&pa));
        nB = b.nGetPCWSTR(reinterpret_cast<const wchar_t**>(&pb));
    }
    // A getter that reports anything but 0 gives -1, which sends the caller on to the general
    // comparison instead of declaring the values different.
    if (nA != 0 || nB != 0) return -1;
    if (a.nGetSTRLEN(&na) != 0 || b.nGetSTRLEN(&nb) != 0) return -1;
    if (na != nb) return 0;
    // Two empty texts are equal. Leaving here also keeps a zero or negative length out of the size
    // computed for memcmp.
    if (na <= 0) return 1;
    if (!pa || !pb) return pa == pb ? 1 : 0;
    // The length counts code units, so it is scaled by the unit size to get bytes.
    return std::memcmp(pa, pb, static_cast<size_t>(na) * sizeof(T)) == 0 ? 1 : 0;
}

// A decimal number of the text from p (digits only, at least one), into
// *pn; false on overflow or no digit. p moves past the digits.
bool bLitEntier(const wchar_t*& p, const wchar_t* pFin, int64_t* pn) {
    int64_t n = 0;
    const wchar_t* pDebut = p;
    while (p < pFin && *p >= L'0' && *p <= L'9') {
        const int d = *p - L'0';
        // The bound is tested before multiplying, because signed overflow is undefined. With n =
        // 922337203685477580, a digit 7 passes and gives exactly INT64_MAX, while a digit 8 is
        // refused. On refusal *pn is left untouched, though p may already have moved.
        if (n > (INT64_MAX - d) / 10) return false;
        n = n * 10 + d;
        ++p;
    }
    if (p == pDebut) return false;
    *pn = n;
    return true;
}

}  // namespace table_rupture

using namespace table_rupture;

// ---------------------------------------------------------------------------
// The memo of trigger tests

uint32_t CCacheRupture::sdwHash(int64_t nLigne, int nRupture, bool bHaut) {
    // Only the low 32 bits of the row enter the hash, and the unsigned arithmetic wraps without
    // error, even for break -1. Row 5, break 2, header gives 2 * 77777 + 5 = 155559; the footer of
    // the same pair is that value times 100000, modulo 2^32. Distinct keys can share a bucket, so
    // lookups must still compare the whole key.
    const uint32_t dw = static_cast<uint32_t>(nRupture) * 77777u + static_cast<uint32_t>(nLigne & 0xFFFFFFFF);
    return dw * (bHaut ? 1u : 100000u);
}

// Returns true when a result is stored, whatever that result is; the stored answer comes back
// through pnValeur, which is left untouched on a miss. Callers must not confuse "not found" with
// "not triggered".
bool CCacheRupture::bCherche(int64_t nLigne, int nRupture, bool bHaut, int32_t* pnValeur) const {
    const size_t i = sdwHash(nLigne, nRupture, bHaut) % m_tabSeau.size();
    for (const STEntree* p = m_tabSeau[i]; p; p = p->pSuivant)
        if (p->nLigne == nLigne && p->nRupture == nRupture && p->bHaut == static_cast<int32_t>(bHaut)) {
            *pnValeur = p->nValeur;
            return true;
        }
    return false;
}

// A key is held once: adding it again overwrites the stored answer and leaves the count alone.
void CCacheRupture::Ajoute(int64_t nLigne, int nRupture, bool bHaut, int32_t nValeur) {
    const size_t i = sdwHash(nLigne, nRupture, bHaut) % m_tabSeau.size();
    for (STEntree* p = m_tabSeau[i]; p; p = p->pSuivant)
        if (p->nLigne == nLigne && p->nRupture == nRupture && p->bHaut == static_cast<int32_t>(bHaut)) {
            p->nValeur = nValeur;
            return;
        }
    // The new entry goes to the head of its chain and takes the old head as its successor, so no
    // walk to the end is needed.
    m_tabSeau[i] = new STEntree{nLigne, nRupture, bHaut ? 1 : 0, nValeur, m_tabSeau[i]};
    ++m_nNb;
}

void CCacheRupture::VideCache() {
    // Taking the bucket by reference leaves its head null once the chain is freed, so the memo can
    // be filled again at once. The successor is read before the entry is deleted.
    for (STEntree*& p : m_tabSeau)
        while (p) {
            STEntree* pSuivant = p->pSuivant;
            delete p;
            p = pSuivant;
        }
    m_nNb = 0;
}

// ---------------------------------------------------------------------------
// The break list

bool CChampTable::bRuptureSupportOk() const {
    if (vbModeRotation90Const()) return false;
    auto* pclThis = const_cast<CChampTable*>(this);
    // A repeated zone is accepted in every access mode, whereas another table is refused when it
    // browses its file directly. Rotation by 90 degrees rules out both.
    return pclThis->vpclCastToZoneRepetee() != nullptr || eGetModeAccesDonnees() != TAD_ACCES_DIRECT;
}

// Null for an index out of range, so callers may pass -1 or a level one past the end and simply
// test the result.
CBlocRuptureZR* CChampTable::pclGetBlocRupture(int nRupture) const {
    if (nRupture < 0 || nRupture >= nGetNbRupture()) return nullptr;
    return m_tabRupture[static_cast<size_t>(nRupture)];
}

// Finds the level by comparing addresses with the header and footer embedded in each block; the
// pointer received is not dereferenced. Header and footer of one block give the same index, so the
// caller must ask the part itself which of the two it is.
int CChampTable::nGetIndiceRuptureFromPtr(const void* pclObjet) const {
    if (!pclObjet) return -1;
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pcl = m_tabRupture[static_cast<size_t>(i)];
        if (!pcl) continue;
        if (static_cast<const void*>(&pcl->clGetHaut()) == pclObjet ||
            static_cast<const void*>(&pcl->clGetBas()) == pclObjet)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Values and trigger tests

bool CChampTable::_bGetValRupture(int nRupture, int64_t nLigne, const CAny** ppclValeur) {
    *ppclValeur = nullptr;
    CBlocRuptureZR* pclBloc = pclGetBlocRupture(nRupture);
    if (!pclBloc || nLigne < 0) return false;
    int nCol = -1;
    // A field named by the block takes precedence over its column number. That name is resolved
    // through the data source binding, so a table filled in memory has no value to offer for it.
    const wchar_t* pszRub = pclBloc->pszGetRubrique();
    if (pszRub && *pszRub) {
        if (eGetModeAccesDonnees() == TAD_MEMOIRE) return false;
        nCol = _vnRechercheAttributLieARubrique(pszRub);
    } else {
        nCol = pclBloc->nGetNumColOuAttRuptureEffectif();
    }
    // Covers a failed search as well as a column number that no longer fits the table. The output
    // pointer was cleared at the start, so a false return leaves it null.
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return false;
    *ppclValeur = pclGetCellValueConst(nCol, nLigne, true);
    return *ppclValeur != nullptr;
}

bool CChampTable::__bValRuptureLigneEgales(int nRupture, int64_t nLigneA, int64_t nLigneB) {
    const CAny* pa = nullptr;
    // A value that cannot be read makes the rows count as different, so the trigger test sees a
    // break there rather than merging two groups.
    if (!_bGetValRupture(nRupture, nLigneA, &pa)) return false;
    // Reading the second row of a browsed file may move its read cache.
    CAny clCopie;
    if (eGetModeAccesDonnees() == TAD_ACCES_DIRECT) {
        // The first value is copied and the pointer redirected to the copy, which must stay in
        // scope until the comparison ends. Other access modes compare in place and avoid the copy.
        clCopie = *pa;
        pa = &clCopie;
    }
    const CAny* pb = nullptr;
    if (!_bGetValRupture(nRupture, nLigneB, &pb)) return false;
    const uint8_t ta = pa->nGetTypeCode(), tb = pb->nGetTypeCode();
    // Same-kind texts are settled by exact comparison, so "Paris" and "PARIS" form two groups. A
    // result of -1 means no answer was possible and lets the general test below decide.
    if (ta == TYPE_CHAINE_ANSI && !pa->bIsNull() && tb == TYPE_CHAINE_ANSI) {
        const int n = nCompareTexteExact<char>(*pa, *pb);
        if (n >= 0) return n == 1;
    } else if (ta == TYPE_CHAINE_UNICODE && tb == TYPE_CHAINE_UNICODE) {
        const int n = nCompareTexteExact<wchar_t>(*pa, *pb);
        if (n >= 0) return n == 1;
    }
    int nEgal = 0;
    // A return of 100 or more is treated as a failed comparison, hence as different values.
    if (nEgalite(*pa, *pb, &nEgal, 0) >= 100) return false;
    return nEgal != 0;
}

bool CChampTable::_bRuptureDeclanchee_OBJ_SansCache(int64_t nLigne, int nRupture, bool bHaut) {
    // The automatic entry row belongs to no group and neither opens nor closes a break.
    if (!pclGetBlocRupture(nRupture) || vbLigneSaisieAuto(static_cast<long>(nLigne))) return false;
    // The row just above the automatic entry row closes its breaks, as if it were the last row.
    // This comes before the comparison, which would otherwise read the entry row's values.
    if (!bHaut && vbLigneSaisieAuto(static_cast<long>(nLigne + 1))) return true;
    if (vbLigneVirtuelle(static_cast<long>(nLigne)) || nLigne >= static_cast<int64_t>(llListeOccurrence())) return false;
    // A header depends on the row before, a footer on the row after.
    const int64_t nAutre = bHaut ? nLigne - 1 : nLigne + 1;
    // The first row has nothing before it and the last nothing after it, so the break triggers
    // without reading a neighbour that does not exist.
    if (bHaut ? nLigne == 0 : bDerniereLigne(static_cast<long>(nLigne))) return true;
    // A change in an outer break closes and reopens every inner one.
    for (int i = nRupture - 1; i >= 0; --i)
        if (!__bValRuptureLigneEgales(i, nAutre, nLigne)) return true;
    // Reached only when the outer levels are equal on both rows. For rows (A, x) and (B, x), break
    // 1 keeps its value x, yet the loop above has already answered true because break 0 went from
    // A to B.
    return !__bValRuptureLigneEgales(nRupture, nAutre, nLigne);
}

// Front door of the trigger test: it answers edit mode and empty tables itself, then goes through
// the memo where the answer may be kept. The memo is keyed by row number, so whatever reorders the
// rows must empty it, as _MajRupturesApresTri does.
bool CChampTable::_bRuptureDeclanchee_OBJ(int64_t nLigne, int nRupture, bool bHaut) {
    if (nLigne < 0 || !_bAvecRuptureBloc()) return false;
    // In edit mode there are no real values to compare. Row 0 opens and closes the breaks, row 1
    // shows a new header but no footer, and in a multi-column zone the row whose index equals the
    // number of columns opens a header too.
    if (bModeEdition()) {
        if (nLigne == 0) return true;
        if (nLigne == 1) return bHaut;
        return bHaut && bMultiColonneZR() && nLigne == nGetNbColonneListe();
    }
    // While display code runs, the test goes ahead even if the table still looks empty or shorter
    // than the row asked for.
    if ((bEstVide() || nLigne >= nListeOccurrence()) && !m_bInPCodeAffichage) return false;
    // These cases bypass the memo. The footer of the last row, for instance, triggers because no
    // row follows, which stops being true as soon as one is added.
    if (eGetModeAccesDonnees() == TAD_ACCES_DIRECT || !vbCreeToutInstanceLigneVisible() ||
        (!bHaut && bDerniereLigne(static_cast<long>(nLigne))))
        return _bRuptureDeclanchee_OBJ_SansCache(nLigne, nRupture, bHaut);
    if (!m_pclCacheRupture) m_pclCacheRupture = std::make_unique<CCacheRupture>();
    int32_t nValeur = 0;
    if (m_pclCacheRupture->bCherche(nLigne, nRupture, bHaut, &nValeur)) return nValeur != 0;
    const bool b = _bRuptureDeclanchee_OBJ_SansCache(nLigne, nRupture, bHaut);
    // The same reason keeps results of the last row out of the memo: a later append would leave a
    // stale answer under that row number.
    if (!bDerniereLigne(static_cast<long>(nLigne))) m_pclCacheRupture->Ajoute(nLigne, nRupture, bHaut, b ? 1 : 0);
    return b;
}

bool CChampTable::bHautDeRuptureDeclanche(int64_t nLigne) {
    // Level -1 designates no block, so outside edit mode a rotated table gets false here.
    if (vbModeRotation90Const()) return _bRuptureDeclanchee_OBJ(nLigne, -1, true);
    // Asking about the innermost break is enough: since a change in an outer level triggers the
    // inner ones, a true result means at least one group starts at this row.
    return _bRuptureDeclanchee_OBJ(nLigne, nGetNbRupture() - 1, true);
}

bool CChampTable::_bRuptureVisible(int64_t nLigne, int nRupture, unsigned nOptions) {
    if (nLigne < 0 || !_bAvecRuptureBloc()) return false;
    CBlocRuptureZR* pclBloc = pclGetBlocRupture(nRupture);
    if (!pclBloc) return false;
    // Bit 1 of the options selects the header, otherwise the footer. Bit 2 ignores whether that
    // part is shown, which lets callers find group limits even when the header or footer is
    // hidden.
    const bool bHaut = (nOptions & 1) != 0;
    if (bModeEdition()) {
        if (nLigne == 0) return true;
        if (nLigne == 1 && bHaut) return true;
        if (bHaut && bMultiColonneZR()) return nLigne <= nGetNbColonneListe();
        return false;
    }
    if (bEstVide() && !m_bInPCodeAffichage) return false;
    if (!(nOptions & 2) && !(bHaut ? pclBloc->bHautVisible() : pclBloc->bBasVisible())) return false;
    // A row flagged as outside the grouping carries neither header nor footer.
    if (_dwGetLigneFlags(static_cast<long>(nLigne)) & FLAG_HORS_GROUPEMENT) return false;
    // The group is closed just before a row outside the grouping, even if both rows hold the same
    // break value.
    if (!bHaut && nLigne + 1 < nListeOccurrence() && (_dwGetLigneFlags(static_cast<long>(nLigne + 1)) & FLAG_HORS_GROUPEMENT))
        return true;
    return _bRuptureDeclanchee_OBJ(nLigne, nRupture, bHaut);
}

// Finds the first row (header) or last row (footer) of the group that contains nLigne. With groups
// starting at rows 0, 4 and 9, row 6 gives 4 for the header and 8 for the footer. Hidden parts
// still count, through option 2.
int64_t CChampTable::__nGetIndiceRuptureVisible(int nRupture, int64_t nLigne, bool bHaut, int nCol, CAny* pclValeur) {
    const int64_t nNb = static_cast<int64_t>(llListeOccurrence());
    if (nLigne < 0 || nLigne >= nNb) return -1;
    int64_t n = -1;
    if (bHaut) {
        // The walk stops at row 1 because row 0 is the default start of a group when nothing
        // triggers above.
        for (int64_t l = nLigne; l >= 1 && n < 0; --l)
            if (_bRuptureVisible(l, nRupture, 1 | 2)) n = l;
        if (n < 0) n = 0;
    } else {
        for (int64_t l = nLigne; l < nNb && n < 0; ++l)
            if (_bRuptureVisible(l, nRupture, 2)) n = l;
        if (n < 0) {
            // While rows are still being read in the background, the last one present may not end
            // the group, so the limit is reported as unknown rather than guessed.
            if (eGetModeAccesDonnees() != TAD_MEMOIRE && vbLectureTacheDeFondEnCours()) return -1;
            n = nNb - 1;
        }
    }
    // The optional value is taken from the row found, not from the row asked for. If it cannot be
    // read, *pclValeur keeps what it held.
    if (pclValeur && nCol >= 0 && nCol < nGetNbColonneEtAttribut())
        if (const CAny* p = pclGetCellValueConst(nCol, n, true)) *pclValeur = *p;
    return n;
}

int64_t CChampTable::nIndiceRuptureVisible(const CRuptureZR* pclPartie, int64_t nLigne, unsigned nOptions) {
    const int nRupture = nGetIndiceRuptureFromPtr(pclPartie);
    if (nRupture < 0) return -1;
    // By default the side follows the part passed in; option 1 forces the header and option 2 the
    // footer. With both set the footer wins, being tested last.
    bool bHaut = pclPartie->bEstHaut();
    if (nOptions & 1) bHaut = true;
    if (nOptions & 2) bHaut = false;
    return __nGetIndiceRuptureVisible(nRupture, nLigne, bHaut);
}

// ---------------------------------------------------------------------------
// Heights

int CChampTable::_nGetHauteurRupture(int nRupture, bool bHaut) {
    CBlocRuptureZR* pclBloc = pclGetBlocRupture(nRupture);
    if (!pclBloc) return 0;
    // A hidden part takes no room at run time but keeps its height in edit mode.
    if (!bModeEdition() && !(bHaut ? pclBloc->bHautVisible() : pclBloc->bBasVisible())) return 0;
    const int n = bHaut ? pclBloc->clGetHaut().nGetHauteurAPI() : pclBloc->clGetBas().nGetHauteurAPI();
    return std::max(0, nConvertKVVersAPI(n));
}

// Adds header heights from the outermost level to level n included, whether or not they open at
// some row. A negative n means all levels, and a larger one is cut to the last. With headers of
// 30, 20 and 10, n = 1 gives 50 while -1 or 7 gives 60.
int CChampTable::nGetSigmaHauteurHautDeRupture(int n) {
    if (!_bAvecRuptureBloc()) return 0;
    const int nFin = n < 0 ? nGetNbRupture() - 1 : std::min(n, nGetNbRupture() - 1);
    int nSomme = 0;
    for (int i = 0; i <= nFin; ++i) nSomme += _nGetHauteurRupture(i, true);
    return nSomme;
}

// Footer counterpart of nGetSigmaHauteurHautDeRupture, with the same meaning for n.
int CChampTable::_nGetSigamHauteurBasDeRupture(int n) {
    if (!_bAvecRuptureBloc()) return 0;
    const int nFin = n < 0 ? nGetNbRupture() - 1 : std::min(n, nGetNbRupture() - 1);
    int nSomme = 0;
    for (int i = 0; i <= nFin; ++i) nSomme += _nGetHauteurRupture(i, false);
    return nSomme;
}

// Unlike the run-time sum, hidden headers are counted here unless nOption is 1. A missing block
// makes the whole sum 0, not just its own share.
int CChampTable::nGetSigmaHauteurHautDeRuptureEd(int n, int nOption) {
    if (!_bAvecRuptureBloc()) return 0;
    const int nFin = n < 0 ? nGetNbRupture() - 1 : std::min(n, nGetNbRupture() - 1);
    int nSomme = 0;
    for (int i = 0; i <= nFin; ++i) {
        CBlocRuptureZR* pclBloc = pclGetBlocRupture(i);
        if (!pclBloc) return 0;
        if (nOption == 1 && !pclBloc->bHautVisible()) continue;
        nSomme += std::max(0, nConvertKVVersAPI(pclBloc->clGetHaut().nGetHauteurAPI()));
    }
    return nSomme;
}

int CChampTable::_nGetSigmaHauteurRupture() { return nGetSigmaHauteurHautDeRupture(-1); }

// Footers are stacked innermost first, so those that come before the footer of level n are the
// deeper ones. With footers of 10, 20 and 30, n = 0 gives 50; n = -1 takes them all.
int CChampTable::nGetSigmaHauteurBasRuptureEdAvant(int n) {
    if (!_bAvecRuptureBloc()) return 0;
    int nSomme = 0;
    for (int i = std::max(0, n + 1); i < nGetNbRupture(); ++i) nSomme += _nGetHauteurRupture(i, false);
    return nSomme;
}

// Sums the headers that really appear at this row. Option 1 leaves out the pinned levels, option 2
// keeps only them, and another value takes both kinds.
int CChampTable::nGetSigmaHauteurHautDeRuptureVisibleAt(int64_t nLigne, int n, int nOption) {
    if (!_bAvecRuptureBloc()) return 0;
    const int nFin = n < 0 ? nGetNbRupture() - 1 : std::min(n, nGetNbRupture() - 1);
    int nSomme = 0;
    for (int i = 0; i <= nFin; ++i) {
        const bool bEpingle = _bHautDeruptureToujoursVisible(i);
        if ((nOption == 1 && bEpingle) || (nOption == 2 && !bEpingle)) continue;
        if (_bRuptureVisible(nLigne, i, 1)) nSomme += _nGetHauteurRupture(i, true);
    }
    return nSomme;
}

int CChampTable::nGetSigmaHauteurBasDeRuptureVisibleAt(int64_t nLigne, int n) {
    if (!_bAvecRuptureBloc()) return 0;
    const int nFin = n < 0 ? nGetNbRupture() - 1 : std::min(n, nGetNbRupture() - 1);
    int nSomme = 0;
    for (int i = 0; i <= nFin; ++i)
        if (_bRuptureVisible(nLigne, i, 0)) nSomme += _nGetHauteurRupture(i, false);
    return nSomme;
}

// Sums the headers that do not open at this row, up to level n. It relies on the trigger test and
// not on visibility, since a hidden header already contributes 0 through its height at run time.
int CChampTable::nGetSigmaHauteurHautDeRuptureInvisibleAt(int64_t nLigne, int n) {
    if (!_bAvecRuptureBloc()) return 0;
    const int nFin = n < 0 ? nGetNbRupture() - 1 : std::min(n, nGetNbRupture() - 1);
    int nSomme = 0;
    for (int i = 0; i <= nFin; ++i)
        if (!_bRuptureDeclanchee_OBJ(nLigne, i, true)) nSomme += _nGetHauteurRupture(i, true);
    return nSomme;
}

// Counts the outer levels that show no header before the first one that does. With three breaks
// and a row that opens only the last, the result is 2; a row that shows no header gives the number
// of breaks. With fewer than two breaks the answer is 0.
int CChampTable::nGetNbHautRuptureInvisible(int64_t nLigne) {
    if (!_bAvecRuptureBloc() || nGetNbRupture() < 2) return 0;
    int n = 0;
    while (n < nGetNbRupture() && !_bRuptureVisible(nLigne, n, 1)) ++n;
    return n;
}

int CChampTable::_nGetHauteurRuptureHaut(long nLigne) {
    // A table forced to answer as having breaks without blocks keeps its
    // fixed header height.
    if (!_bAvecRuptureBloc()) return vbAvecRupture() ? m_nHauteurRuptureHaut : 0;
    return nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, -1, 0);
}

// Bit 2 of nQuoi asks for the headers and bit 1 for the footers, so 3 gives both.
int CChampTable::_nHauteurRuptureSurLigne(int64_t nLigne, unsigned nQuoi) {
    if (!_bAvecRuptureBloc()) return (nQuoi & 2) ? _nGetHauteurRuptureHaut(static_cast<long>(nLigne)) : 0;
    if (nLigne >= 0 && nLigne < nListeOccurrence()) {
        const uint32_t dw = _dwGetLigneFlags(static_cast<long>(nLigne));
        // The height of a collapsed row is a single figure, reported with the headers. Asking for
        // the footers alone gives 0, so a caller that adds the two requests does not count it
        // twice.
        if (dw & FLAG_REPLIEE) return nQuoi == 1 ? 0 : vnGetHauteurLigneRepliee(static_cast<long>(nLigne));
        if (dw & FLAG_MASQUEE) return vnGetHauteurLigneInvisible(static_cast<long>(nLigne));
    } else if (!(nLigne == 0 && bModeEdition())) {
        return 0;
    }
    int n = 0;
    if (nQuoi & 2) n += nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, -1, 0);
    if (nQuoi & 1) n += nGetSigmaHauteurBasDeRuptureVisibleAt(nLigne, -1);
    return n;
}

int CChampTable::vnGetHauteurLigneRepliee(long nLigne) {
    if (!_bAvecRuptureBloc() || nLigne < 0) return 0;
    const uint32_t dw = _dwGetLigneFlags(nLigne);
    // A group collapsed at level m still shows headers 0 to m on its first row and footers 0 to m
    // - 1 on its last; rows in between add nothing. For m = 1, headers 30, 20, 10 and footers 5,
    // 5, 5, a single-row group where they all appear gives 30 + 20 + 5 = 55. With no known level,
    // all headers count and no footer does.
    const int m = nGetIndiceMinRuptureRepliee(nLigne);
    int n = 0;
    if (dw & FLAG_PREMIERE) n += nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, m < 0 ? -1 : m, 0);
    if ((dw & FLAG_DERNIERE) && m > 0) n += nGetSigmaHauteurBasDeRuptureVisibleAt(nLigne, m - 1);
    return n;
}

// Tells whether the row takes no place at all. The flags are tested first, and the row style is
// consulted only for the first or last row of a collapsed group, since those two may still show
// headers or footers.
bool CChampTable::_vbLigneEstInvisibleOuRepliee(long nLigne, const STElemListe& stElem) {
    const uint32_t dw = stElem.dwFlags;
    if (dw & FLAG_MASQUEE) return true;
    if (!(dw & FLAG_REPLIEE) || !_bAvecRuptureBloc()) return false;
    const bool bPremiere = (dw & FLAG_PREMIERE) != 0, bDerniere = (dw & FLAG_DERNIERE) != 0;
    if (!bPremiere && !bDerniere) return true;
    const int m = nGetIndiceMinRuptureRepliee(nLigne);
    // With the outermost level collapsed, no outer footer remains to be shown on the last row.
    if (bDerniere && !bPremiere && m <= 0) return true;
    // A row can keep the first-row flag from an inner group collapsed earlier. If rows 0 to 5 are
    // then collapsed at level 0, row 3 may still be flagged, but it does not open break 0 and must
    // stay hidden.
    if (bPremiere && m >= 0 && !_bRuptureDeclanchee_OBJ(nLigne, m, true)) return true;
    return false;
}

bool CChampTable::vbGetTailleRuptureLayout(long nLigne, int* pnHaut, int* pnBas) {
    *pnHaut = *pnBas = 0;
    if (!_bAvecRuptureBloc() || nLigne < 0) return false;
    // Applies the same level limits as vnGetHauteurLigneRepliee, but keeps top and bottom apart.
    // The two must change together, or the layout and the row heights will disagree.
    if (_dwGetLigneFlags(nLigne) & FLAG_REPLIEE) {
        const uint32_t dw = _dwGetLigneFlags(nLigne);
        const int m = nGetIndiceMinRuptureRepliee(nLigne);
        if (dw & FLAG_PREMIERE) *pnHaut = nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, m < 0 ? -1 : m, 0);
        if ((dw & FLAG_DERNIERE) && m > 0) *pnBas = nGetSigmaHauteurBasDeRuptureVisibleAt(nLigne, m - 1);
    } else {
        *pnHaut = nGetSigmaHauteurHautDeRuptureVisibleAt(nLigne, -1, 0);
        *pnBas = nGetSigmaHauteurBasDeRuptureVisibleAt(nLigne, -1);
    }
    // False tells the caller that the breaks add nothing around this row; both outputs are then 0.
    return *pnHaut != 0 || *pnBas != 0;
}

// ---------------------------------------------------------------------------
// Positions

void CChampTable::_GetPosRuptureSelonHauteurLigne(int64_t nLigne, const CRuptureZR* pclPartie, tagPOINT* ppt,
                                                  int nHauteurLigne) {
    *ppt = tagPOINT{0, 0};
    const int c = nGetIndiceRuptureFromPtr(pclPartie);
    if (c < 0) return;
    int y = 0;
    // Headers are stacked from the outermost down, so a header starts below those of the outer
    // levels. With headers of 30 and 20, the one of level 1 is at y = 30. A negative row counts
    // every level, whether it opens or not.
    if (pclPartie->bEstHaut()) {
        for (int i = 0; i < c; ++i)
            if (nLigne < 0 || _bRuptureVisible(nLigne, i, 1)) y += _nGetHauteurRupture(i, true);
    } else {
        // Footers start at the bottom of the row height received and go from the innermost out.
        // With a height of 100 and footers of 5, 8 and 10, the one of level 0 is at 100 + 10 + 8 =
        // 118.
        y = nHauteurLigne;
        for (int i = c + 1; i < nGetNbRupture(); ++i)
            if (nLigne < 0 || _bRuptureVisible(nLigne, i, 0)) y += _nGetHauteurRupture(i, false);
    }
    ppt->y = y;
}

void CChampTable::GetPosRupture(const CRuptureZR* pclPartie, tagPOINT* ppt) {
    // Without a particular row, the position is the one in a model block: all headers, then one
    // row of default height, then the footers.
    _GetPosRuptureSelonHauteurLigne(-1, pclPartie, ppt, nHauteurDefautLigne(0) + _nGetSigmaHauteurRupture());
}

// ---------------------------------------------------------------------------
// Pinned headers

std::vector<CChampTable::STHautToujoursVisible> CChampTable::_tabVisiteHautRuptureToujourVisible(int nOption) {
    // Builds the pinned headers from the outermost in, for the first visible row. An entry holds
    // the row whose group the header stands for, its level and its rectangle. Drawing, hit testing
    // and scrolling rely on this same list, so a change here reaches all of them.
    std::vector<STHautToujoursVisible> tab;
    if (!_bAvecRuptureBloc() || bEstVide()) return tab;
    const int64_t r = std::max<int64_t>(0, nGetPosPremierVisible());
    if (r >= nListeOccurrence()) return tab;
    const int nLargeur = _vnGetLargeurRuptureZRFromLargeur(nGetLargeur());
    // -1 when the first visible row is not collapsed, which disables the test on collapsed levels
    // below.
    const int nMinReplie = (_dwGetLigneFlags(static_cast<long>(r)) & FLAG_REPLIEE) ? nGetIndiceMinRuptureRepliee(r) : -1;
    int y = 0;
    for (int i = 0; i < nGetNbRupture(); ++i) {
        if (!_bHautDeruptureToujoursVisible(i)) continue;
        // In a collapsed group, pinning stops at the collapsed level: if level 1 is collapsed,
        // only level 0 may be pinned.
        if (nMinReplie >= 0 && nMinReplie <= i) continue;
        // Nothing is pinned while the first visible row is the one being edited, so that its cells
        // are not covered.
        if (m_bEnSaisie && nGetLigneFocus() == r) continue;
        const int64_t h = __nGetIndiceRuptureVisible(i, r, true);
        if (h < 0) continue;
        const int nHauteur = _nGetHauteurRupture(i, true);
        // The headers scroll sideways with the columns unless the columns
        // fixed at the left hold the scroll.
        const int x = _nGetXOrigineRupture();
        tagRECT rc{x, y, x + nLargeur, y + nHauteur};
        // The header stands for the row that opened the group, unless it is handed on to the next
        // group below.
        int64_t nLigneRemise = h;
        if (nOption != 2) {
            const int64_t nFin = __nGetIndiceRuptureVisible(i, r, false);
            if (nFin >= 0 && nFin + 1 < nListeOccurrence()) {
                // The top of the next group's headers block (the row's
                // rectangle is its own cells); no place known for that row
                // (no layout yet): nothing pushes.
                tagRECT rcSuivante{};
                GetRectAffichage(static_cast<long>(nFin + 1), &rcSuivante, 0x40);
                const bool bPlace = rcSuivante.right > rcSuivante.left || rcSuivante.bottom > rcSuivante.top;
                const int t = _nGetYBlocRuptureLigne(nFin + 1);
                if (bPlace && t < rc.bottom && nGetSigmaHauteurHautDeRuptureVisibleAt(nFin + 1, -1, 0) > 0) {
                    // An inner header whose strip has been entered by the next group's block stays
                    // where it is and switches to that group's row. With y = 30, a height of 20
                    // and t = 40, the rectangle remains 30 to 50 but shows the values of row nFin
                    // + 1.
                    if (i > 0 && t > y) {
                        nLigneRemise = nFin + 1;
                    } else {
                        // Otherwise the next block pushes the header upwards by the overlap. With
                        // y = 0, a height of 30 and t = 12, d is 18 and the rectangle becomes -18
                        // to 12, so both blocks touch without overlapping.
                        const int d = rc.bottom - t;
                        rc.top -= d;
                        rc.bottom -= d;
                    }
                }
            }
        }
        // The header still in place in its row is not handed on.
        if (i > 0 && !_bHautDeruptureToujoursVisible(i - 1) && h == r) {
            // The outer level is not pinned and its header is still partly on screen: for a height
            // of 40 and a block at -15, 15 is less than 40. The inner header is then left in its
            // row, but its height is still reserved so that deeper pinned headers keep their
            // place.
            if (-_nGetYBlocRuptureLigne(r) < _nGetHauteurRupture(i - 1, true)) {
                y += nHauteur;
                continue;
            }
        }
        tab.push_back({nLigneRemise, i, rc});
        // The next level is placed from the unpushed height, so one header sliding up does not
        // drag the deeper ones with it.
        y += nHauteur;
    }
    return tab;
}

bool CChampTable::_bGetRectHautRuptureToujourVisible(tagRECT* prc) {
    *prc = tagRECT{0, 0, 0, 0};
    const auto tab = _tabVisiteHautRuptureToujourVisible(0);
    if (tab.empty()) return false;
    *prc = tab.front().rc;
    // Entries run from the outermost level in, so the first gives the top and the last gives the
    // bottom of the band.
    prc->bottom = tab.back().rc.bottom;
    return true;
}

// Returns the row the pinned header stands for, which may be in the next group once the header has
// been handed on. On a miss the result is -1 and *pnRupture is -1, but *prc is not written.
int64_t CChampTable::_nGetNumLigneRupture_HTV_FromPos(tagPOINT pt, int* pnRupture, tagRECT* prc) {
    if (pnRupture) *pnRupture = -1;
    for (const STHautToujoursVisible& st : _tabVisiteHautRuptureToujourVisible(0))
        if (pt.x >= st.rc.left && pt.x < st.rc.right && pt.y >= st.rc.top && pt.y < st.rc.bottom) {
            if (pnRupture) *pnRupture = st.nRupture;
            if (prc) *prc = st.rc;
            return st.nLigne;
        }
    return -1;
}

// Takes the pinned headers out of the drawing area, so that rows painted afterwards do not cover
// them. Empty rectangles are skipped, and the result counts the exclusions made.
int CChampTable::_nClipHautRuptureToujourVisible(CInfoDessin& clDessin) {
    int n = 0;
    for (const STHautToujoursVisible& st : _tabVisiteHautRuptureToujourVisible(0)) {
        if (st.rc.right <= st.rc.left || st.rc.bottom <= st.rc.top) continue;
        clDessin.ClipExcludeRect(&st.rc);
        ++n;
    }
    return n;
}

void CChampTable::_vScrollSiRuptureToujoursVisibleMasqueLigne(long nLigne) {
    if (!_bAvecRuptureBloc() || nLigne < 0 || nLigne >= nListeOccurrence()) return;
    if (!bAscenceurVPresentEtVisible() || !_bHautRupureToujoursVisibleExiste()) return;
    // A row that opens break 0 shows its own headers in place.
    if (_bRuptureDeclanchee_OBJ(nLigne, 0, true)) return;
    tagRECT rcEpingle{};
    if (!_bGetRectHautRuptureToujourVisible(&rcEpingle)) return;
    // The top of the row's block: its own headers, then its cells.
    const int nHaut = _nGetYBlocRuptureLigne(nLigne);
    // Scrolling is needed only if the top of the block lies under the pinned band. A row above or
    // below it is left alone.
    if (nHaut < rcEpingle.top || nHaut >= rcEpingle.bottom) return;
    const double dPos = dGetPosPremierVisiblePixel();
    // Moves back by just the hidden part, without going above the start. With a band ending at 50,
    // a block top at 35 and a position of 200, the new position is 185 and the block lands at 50.
    const double dNouvelle = std::max(0.0, dPos - (rcEpingle.bottom - nHaut));
    if (dNouvelle != dPos) AscenceurVaposAbsoluePixel(dNouvelle, 0);
}

// ---------------------------------------------------------------------------
// Collapsed state of a row

int CChampTable::nGetIndiceMinRuptureRepliee(int64_t nLigne) {
    // -1 stands for a row out of range or without a style of its own, so callers must treat a
    // negative level as "none known".
    if (nLigne < 0 || nLigne >= nGetNbElement()) return -1;
    const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
    if (!pst || !pst->pclStyleLigne) return -1;
    return pst->pclStyleLigne->nGetMinIndRuptReplie(nullptr);
}

int CChampTable::nGetNbRuptReplie(int64_t nLigne) {
    if (nLigne < 0 || nLigne >= nGetNbElement()) return -1;
    const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
    if (!pst || !pst->pclStyleLigne) return -1;
    return pst->pclStyleLigne->nGetNbRuptReplie();
}

// Three answers: 1 when the level is in the row's own set, 0 when it is not or the row is not
// collapsed, and -1 when the row is flagged as collapsed but has no style to say at which level.
int CChampTable::bRuptEstReplie(int64_t nLigne, int nRupture) {
    if (!_bAvecRuptureBloc() || nLigne < 0 || nLigne >= nGetNbElement()) return 0;
    const STElemListe* pst = pstGetValLigne(static_cast<long>(nLigne));
    if (!pst || !(pst->dwFlags & FLAG_REPLIEE)) return 0;
    if (!pst->pclStyleLigne) return -1;
    return pst->pclStyleLigne->bRuptEstReplie(nRupture) ? 1 : 0;
}

bool CChampTable::bGetEnrouleAtLine(int64_t nLigne, int nRupture) {
    if (nLigne < 0 || nLigne >= nGetNbElement() || !_bAvecRuptureBloc()) return false;
    if (!(_dwGetLigneFlags(static_cast<long>(nLigne)) & FLAG_REPLIEE)) return false;
    // With a single break the flag alone is conclusive, and the style need not be read.
    if (nGetNbRupture() == 1) return true;
    const int m = nGetIndiceMinRuptureRepliee(nLigne);
    // A collapsed level hides the deeper ones, so they count as collapsed too. If the lowest is 1,
    // level 0 is expanded while levels 1 and 2 are collapsed, even if 2 was never recorded.
    // bRuptEstReplie, by contrast, tests the exact set.
    return m >= 0 && nRupture >= m;
}

// ---------------------------------------------------------------------------
// Collapse and expand

bool CChampTable::_bExecutePCodeEnrouleDerouleRupture(int64_t nLigne, int nRupture) {
    CBlocRuptureZR* pclBloc = pclGetBlocRupture(nRupture);
    if (!pclBloc) return false;
    IVM* piVM = piGetVM();
    const uint64_t qwID = pclBloc->clGetHaut().qwGetID();
    // Without an event handler nothing objects to the change, so the answer is true.
    if (!piVM || !piVM->bCodeExiste(qwID, EVE_ENROULE_DEROULE, nullptr)) return true;
    // The handler may destroy the field. This holder lets the code find out before it touches a
    // member again.
    CTientChamp clTient(this);
    // True when the level is expanded at the row: the event will collapse it.
    CAny clArg, clRetour;
    SetCAnyBooleen(&clArg, !bGetEnrouleAtLine(nLigne, nRupture));
    _CXErrorModule<1> clErreur;
    const long nAvant = nGetLigneFocus();
    // The event runs with its row as the current one; the previous focus row is put back
    // afterwards.
    SetLigneFocus(static_cast<long>(nLigne));
    piVM->SetResultatAppel(&clRetour);
    bool bExecute = false;
    if (piVM->bEmpileAny(&clArg, &clErreur)) {
        piVM->PrepareAppel();
        piVM->bExecuteCode(qwID, EVE_ENROULE_DEROULE, nullptr, &clErreur, 1, 0);
        bExecute = true;
    }
    // The result target is a local variable, so the machine must let go of it before any return,
    // including the one for a dead field.
    piVM->SetResultatAppel(nullptr);
    if (clTient.bMort()) return false;
    SetLigneFocus(nAvant);
    if (!bExecute) return true;
    const uint8_t nType = clRetour.nGetTypeCode();
    // A handler that returns nothing, or null, counts as agreement; otherwise its value is read as
    // a boolean.
    if (nType == 0 || (clRetour.wGetType() & ANY_FLAG_NULL)) return true;
    return bGetBOOLFromCAny(clRetour);
}

void CChampTable::EnrouleDerouleLignePourRuptureFromI(int64_t nLigne, int nRupture, bool bEnroule, unsigned nOptions,
                                                     int* pnResultat) {
    if (pnResultat) *pnResultat = 0;
    const int64_t nNb = nGetNbElement();
    if (nLigne < 0 || nLigne >= nNb || !pclGetBlocRupture(nRupture)) return;
    // The row received may be anywhere in the group: the walk back finds the row that opens it,
    // with row 0 as the default.
    int64_t f = 0;
    for (int64_t l = nLigne; l >= 0; --l)
        if (_bRuptureDeclanchee_OBJ(l, nRupture, true)) {
            f = l;
            break;
        }
    // One structure serves both notifications, and the result handed back to the caller is read
    // from it after the second.
    STChangeEtatRupture st;
    st.nPremiereLigne = f;
    st.nRupture = nRupture;
    st.bEnroule = bEnroule ? 1 : 0;
    vOnAvantChangeEtatRupture(st);
    // e is the row just past the group. If breaks start at 4 and 9, then f = 4 and e = 9, and rows
    // 4 to 8 are changed.
    int64_t e = nNb;
    for (int64_t l = f + 1; l < nNb; ++l)
        if (_bRuptureDeclanchee_OBJ(l, nRupture, true)) {
            e = l;
            break;
        }
    // The automatic entry row at the end is not part of the group and must stay visible for input.
    if (e - 1 > f && vbLigneSaisieAuto(static_cast<long>(e - 1))) --e;
    // Entry is ended before the rows change, so that no cell stays in edition inside a group being
    // collapsed.
    if (m_bEnSaisie && nGetLigneFocus() >= f && nGetLigneFocus() < e) SortieDeSaisie(true);
    m_bAvecLigneInvisibleOuRepliee = 1;
    ActiveFlagsLigne();
    for (int64_t r = f; r < e; ++r) {
        CStyleLigne* pclStyle = pclGetOrCreateStyleLigne(static_cast<long>(r));
        uint32_t dw = _dwGetLigneFlags(static_cast<long>(r));
        if (bEnroule) {
            if (pclStyle) pclStyle->AjouteIndRuptReplie(nRupture);
            dw |= FLAG_REPLIEE;
            // For rows 4 to 8, row 4 gets the first-row flag and row 8 the last-row flag; a group
            // of one row gets both. Flags already present are kept, which is why an inner group
            // collapsed earlier still has its own marks.
            if (r == f) dw |= FLAG_PREMIERE;
            if (r == e - 1) dw |= FLAG_DERNIERE;
        } else {
            if (pclStyle) pclStyle->SupprimeIndRuptReplie(nRupture);
            // The flags go away only once no level is left in the row's set. If levels 0 and 1
            // were collapsed, expanding 0 leaves the rows collapsed at level 1.
            if (!pclStyle || pclStyle->nGetNbRuptReplie() == 0) dw &= ~MASQUE_REPLIEE;
        }
        SetLigneFlags(static_cast<long>(r), dw);
    }
    // Heights depend on the flags just written, so the cache is dropped before the layout is
    // computed again.
    clGetCacheHauteur().SetInvalide();
    _UpdateLayout(4, static_cast<long>(f), 0x40000);
    // Option 2 skips this refresh. Callers that change many groups pass it and refresh once at the
    // end.
    if (!(nOptions & 2)) _UdpateElementVisible(0x4000, nullptr, 4, static_cast<long>(f));
    vOnApresChangeEtatRupture(st);
    if (pnResultat) *pnResultat = st.nResultat;
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::EnrouleDerouleSurUneRupture(int64_t nLigne, int nRupture, bool bEnroule, unsigned nOptions) {
    // Acts only from the row that opens the group and only if its state differs. A caller can
    // therefore run through all the rows without changing a group twice.
    if (!_bRuptureDeclanchee_OBJ(nLigne, nRupture, true)) return;
    if (bGetEnrouleAtLine(nLigne, nRupture) == bEnroule) return;
    EnrouleDerouleLignePourRuptureFromI(nLigne, nRupture, bEnroule, nOptions, nullptr);
}

void CChampTable::_EnrouleOuDerouleLesRupturesAtLigne(int64_t nLigne, bool bEnroule, unsigned nOptions) {
    const int n = nGetNbRupture();
    if (bEnroule) {
        // Collapses from the innermost level out. Once an outer level is collapsed,
        // bGetEnrouleAtLine reports the deeper ones as collapsed, and they would be skipped
        // without being recorded in the row style.
        for (int i = n - 1; i >= 0; --i) {
            CBlocRuptureZR* pclBloc = pclGetBlocRupture(i);
            // A level whose header is hidden is not collapsed by this path, since no header would
            // remain to stand for the group; level 0 is the exception.
            if (i == 0 || (pclBloc && pclBloc->bHautVisible())) EnrouleDerouleSurUneRupture(nLigne, i, true, nOptions);
        }
    } else {
        // Expands from the outermost level in. With levels 0 and 1 collapsed, the first pass
        // leaves the set at 1, and the second empties it and clears the flags.
        for (int i = 0; i < n; ++i) EnrouleDerouleSurUneRupture(nLigne, i, false, nOptions);
    }
}

void CChampTable::_EnrouleOuDerouleTout(bool bEnroule, int) {
    if (!_bAvecRuptureBloc()) return;
    CTientChamp clTient(this);
    if (bEnroule) {
        // The full number of rows must be known first, as the loop below starts from the last one.
        if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
        if (!_bExecuteToutLesPCodesDAffichageDeLigne(0) || clTient.bMort()) return;
    }
    // Going backwards matters when collapsing. If group 0 to 5 has an inner break at row 3, row 3
    // is collapsed at level 1 before row 0 collapses level 0. In forward order, row 3 would
    // already count as collapsed and its inner level would not be recorded.
    for (int64_t r = nGetNbElement() - 1; r >= 0; --r) {
        _EnrouleOuDerouleLesRupturesAtLigne(r, bEnroule, 2);
        if (clTient.bMort()) return;
    }
    _UdpateElementVisible(0x4000, nullptr, 4, 0);
}

// Sets the state of all rows and levels in a single pass, without the before and after
// notifications sent by the group-by-group path, and without sparing the levels whose header is
// hidden.
void CChampTable::EnrouleDerouleTouteLignePourTouteRupture(bool bEnroule) {
    if (!_bAvecRuptureBloc()) return;
    if (eGetModeAccesDonnees() == TAD_FICHIER_MEMOIRE) FiniCalculOccurrence(-1);
    if (bEnroule && m_bEnSaisie) SortieDeSaisie(true);
    m_bAvecLigneInvisibleOuRepliee = 1;
    ActiveFlagsLigne();
    const int64_t nNb = nGetNbElement();
    for (int64_t r = 0; r < nNb; ++r) {
        CStyleLigne* pclStyle = pclGetOrCreateStyleLigne(static_cast<long>(r));
        uint32_t dw = _dwGetLigneFlags(static_cast<long>(r));
        for (int i = 0; i < nGetNbRupture(); ++i) {
            if (bEnroule) {
                if (pclStyle) pclStyle->AjouteIndRuptReplie(i);
                dw |= FLAG_REPLIEE;
                if (_bRuptureDeclanchee_OBJ(r, i, true)) dw |= FLAG_PREMIERE;
                // The last row of a group is the one before a row that opens a break, or the last
                // row of the table. Testing r + 1 against the count first avoids asking about a
                // row that does not exist.
                if (r + 1 >= nNb || _bRuptureDeclanchee_OBJ(r + 1, i, true)) dw |= FLAG_DERNIERE;
            } else {
                if (pclStyle) pclStyle->SupprimeIndRuptReplie(i);
                // The set shrinks level by level, so the flags are cleared when the last collapsed
                // level has gone.
                if (!pclStyle || pclStyle->nGetNbRuptReplie() == 0) dw &= ~MASQUE_REPLIEE;
            }
        }
        SetLigneFlags(static_cast<long>(r), dw);
    }
    clGetCacheHauteur().SetInvalide();
    _UpdateLayout(4, 0, 0x40000);
    _UdpateElementVisible(0x4000, nullptr, 4, 0);
    if (bVivant()) Invalidate(nullptr, 0);
}

void CChampTable::vEnrouleTout(int nErreur) { _EnrouleOuDerouleTout(true, nErreur); }
void CChampTable::vDerouleTout(int nErreur) { _EnrouleOuDerouleTout(false, nErreur); }

void CChampTable::vEnroule(int64_t nLigne, int nOptions) {
    // A row that opens no break passes this test but is then ignored, because the levels are
    // handled by EnrouleDerouleSurUneRupture.
    if (!_bAvecRuptureBloc() || nLigne < 0 || nLigne >= nGetNbElement()) return;
    _EnrouleOuDerouleLesRupturesAtLigne(nLigne, true, static_cast<unsigned>(nOptions));
}

void CChampTable::vDeroule(int64_t nLigne, int nOptions) {
    if (!_bAvecRuptureBloc() || nLigne < 0 || nLigne >= nGetNbElement()) return;
    _EnrouleOuDerouleLesRupturesAtLigne(nLigne, false, static_cast<unsigned>(nOptions));
}

// Returns 0 when the request is refused, 1 when the choice was to collapse and 2 when it was to
// expand. A negative nRupture addresses all levels, and *pnResultat then stays 0.
int CChampTable::vnToggleEnrouleDeroule(int64_t nLigne, int nRupture, int, int* pnResultat) {
    if (pnResultat) *pnResultat = 0;
    if (!_bAvecRuptureBloc() || nLigne < 0 || nLigne >= nGetNbElement() || nRupture >= nGetNbRupture()) return 0;
    if (nRupture < 0) {
        // Every level: collapsed when the outermost one is expanded here.
        const bool bEnroule = !bGetEnrouleAtLine(nLigne, 0);
        _EnrouleOuDerouleLesRupturesAtLigne(nLigne, bEnroule, 0);
        return bEnroule ? 1 : 2;
    }
    const bool bEnroule = !bGetEnrouleAtLine(nLigne, nRupture);
    // This path accepts any row of the group, because the row that opens it is searched for; the
    // all-levels path needs the opening row itself.
    EnrouleDerouleLignePourRuptureFromI(nLigne, nRupture, bEnroule, 0, pnResultat);
    return bEnroule ? 1 : 2;
}

// ---------------------------------------------------------------------------
// After a sort

void CChampTable::SupprimeFlagSansRupture() {
    for (long r = 0, n = nGetNbElement(); r < n; ++r) {
        const uint32_t dw = _dwGetLigneFlags(r);
        // Left in place, the flag would follow the row to its new position and suppress its
        // headers there.
        if (dw & FLAG_HORS_GROUPEMENT) SetLigneFlags(r, dw & ~FLAG_HORS_GROUPEMENT);
    }
}

void CChampTable::_RestaureFlagRuptureEnroulePlage(int64_t nPremiere, int64_t nDerniere, int nRupture) {
    for (int64_t r = nPremiere; r <= nDerniere; ++r) {
        CStyleLigne* pclStyle = pclGetOrCreateStyleLigne(static_cast<long>(r));
        // The first and last marks date from the previous order, so they are removed before the
        // new ones are set.
        uint32_t dw = _dwGetLigneFlags(static_cast<long>(r)) & ~MASQUE_REPLIEE;
        dw |= FLAG_REPLIEE;
        // The level is recorded on the first row alone and withdrawn from the others; the search
        // in _RestaureFlagRuptureEnroule copes with this by looking at the following rows too.
        if (r == nPremiere) {
            dw |= FLAG_PREMIERE;
            if (pclStyle) pclStyle->AjouteIndRuptReplie(nRupture);
        } else if (pclStyle) {
            pclStyle->SupprimeIndRuptReplie(nRupture);
        }
        if (r == nDerniere) dw |= FLAG_DERNIERE;
        SetLigneFlags(static_cast<long>(r), dw);
    }
}

void CChampTable::_RestaureFlagRuptureEnroule() {
    const int64_t nNb = nGetNbElement();
    for (int64_t r = 0; r < nNb; ++r) {
        if (!(_dwGetLigneFlags(static_cast<long>(r)) & FLAG_REPLIEE)) continue;
        // The lowest collapsed level of the rows from this one on names the group.
        int m = -1;
        for (int64_t l = r; l < nNb && (_dwGetLigneFlags(static_cast<long>(l)) & FLAG_REPLIEE); ++l) {
            const int n = nGetIndiceMinRuptureRepliee(l);
            if (n >= 0 && (m < 0 || n < m)) m = n;
        }
        // No usable level can be found for this row, so it is shown again rather than left hidden
        // without a header to reopen it.
        if (m < 0 || m >= nGetNbRupture()) {
            SetLigneFlags(static_cast<long>(r), _dwGetLigneFlags(static_cast<long>(r)) & ~MASQUE_REPLIEE);
            continue;
        }
        // The group limits are recomputed from the values in the new order, so rows that joined
        // the group through the sort become collapsed with it.
        const int64_t nPremiere = __nGetIndiceRuptureVisible(m, r, true);
        const int64_t nDerniere = __nGetIndiceRuptureVisible(m, r, false);
        if (nPremiere < 0 || nDerniere < nPremiere) continue;
        _RestaureFlagRuptureEnroulePlage(nPremiere, nDerniere, m);
        // Continues after the group just treated: for rows 4 to 8, r becomes 8 and the loop moves
        // on to 9.
        r = nDerniere;
    }
}

void CChampTable::_MajRupturesApresTri() {
    if (!_bAvecRuptureBloc()) return;
    // The order matters. The memo is keyed by row number and is outdated after a sort, and the
    // flags outside the grouping affect the search for group limits. Both must be cleared before
    // the collapsed groups are rebuilt.
    _InvalideCacheRupture();
    SupprimeFlagSansRupture();
    if (m_bAvecLigneInvisibleOuRepliee) _RestaureFlagRuptureEnroule();
    clGetCacheHauteur().SetInvalide();
    _UpdateLayout(4, 0, 0x40000);
}

// ---------------------------------------------------------------------------
// Saved collapse state

bool CChampTable::_bSauveOuRestaureEtatEnrouleDeroule() {
    // Guards saving and restoring alike, so a state is read back under the same conditions as it
    // was written.
    return m_bMemoriseEtatRupture && eGetModeAccesDonnees() != TAD_ACCES_DIRECT && _bAvecRuptureBloc() && bVivant() &&
           !bModeEdition() && bFaaEstActive(FAA_MEMORISE_ETAT_RUPTURE);
}

// Writes one row as "row;mask;value;value;...". Row 12 collapsed from level 1 on, with three
// breaks of values A, B and C, gives bits 1 and 2, hence "12;6;A;B;C;". The values serve later to
// recognise the group.
void CChampTable::_SauveEtatRuptureAtLigne(int64_t nLigne, CTString& sLigne) {
    sLigne.Vide();
    const int nNb = std::min(nGetNbRupture(), NB_RUPTURE_MAX_MASQUE);
    uint32_t dwMasque = 0;
    for (int i = 0; i < nNb; ++i)
        if (bGetEnrouleAtLine(nLigne, i)) dwMasque |= 1u << i;
    std::wstring s = std::to_wstring(nLigne) + L";" + std::to_wstring(dwMasque) + L";";
    for (int i = 0; i < nGetNbRupture(); ++i) {
        const CAny* p = nullptr;
        // The list stops at the first unreadable value, so the text is shorter but its earlier
        // values keep their order.
        if (!_bGetValRupture(i, nLigne, &p)) break;
        CAny clTravail;
        const wchar_t* psz = pszGetCSTRFromCAny(*p, &clTravail, -1, false);
        s += psz ? psz : L"";
        s += L';';
    }
    sLigne.Set(s.c_str());
}

void CChampTable::_GetEtatEnrouleDerouleRupture(CTString& sTexte) {
    sTexte.Vide();
    std::wstring s;
    for (int64_t r = 0, n = nGetNbElement(); r < n; ++r) {
        // Only collapsed rows where a group starts are written; the other rows of a group follow
        // from them.
        if (!bHautDeRuptureDeclanche(r) || !(_dwGetLigneFlags(static_cast<long>(r)) & FLAG_REPLIEE)) continue;
        CTString sLigne;
        _SauveEtatRuptureAtLigne(r, sLigne);
        if (!s.empty()) s += L"\r\n";
        s += sLigne.pszGet() ? sLigne.pszGet() : L"";
    }
    sTexte.Set(s.c_str());
}

void CChampTable::_SauveEtatEnrouleDerouleRupture() {
    if (!_bSauveOuRestaureEtatEnrouleDeroule()) return;
    CTString sTexte, sCle;
    _GetEtatEnrouleDerouleRupture(sTexte);
    _GetNomCleConfiguration(sCle);
    // The text is written even when empty, so that a state saved earlier does not come back after
    // everything has been expanded.
    SavePersistantUserValue(sCle.pszGet() ? sCle.pszGet() : L"", PERSIST_ETAT_RUPTURE, sTexte.pszGet() ? sTexte.pszGet() : L"");
}

// Skips the row number and the mask: for "12;6;A;B;" the result points at "A;B;". With fewer than
// two separators the start of the line is returned, and the whole of it is compared.
const wchar_t* CChampTable::_pszGetPosCmp(const wchar_t* pszLigne, const wchar_t* pszFin) {
    int n = 0;
    for (const wchar_t* p = pszLigne; p < pszFin; ++p)
        if (*p == L';' && ++n == 2) return p + 1;
    return pszLigne;
}

int64_t CChampTable::_nRechLigneSelonValRupture(int64_t nLigne, const wchar_t* pszLigne, const wchar_t* pszFin) {
    // The row is checked before anything reads it.
    if (nLigne < 0 || nLigne >= nGetNbElement()) return -1;
    CTString sActuelle;
    // The row is turned into text by the same routine that saved it, so both sides follow one
    // format and can be compared directly. Row number and mask are left out of the comparison.
    _SauveEtatRuptureAtLigne(nLigne, sActuelle);
    const wchar_t* pszActuelle = sActuelle.pszGet() ? sActuelle.pszGet() : L"";
    const wchar_t* pszActuelleFin = pszActuelle + std::wcslen(pszActuelle);
    const wchar_t* pa = _pszGetPosCmp(pszActuelle, pszActuelleFin);
    const wchar_t* pb = _pszGetPosCmp(pszLigne, pszFin);
    const size_t na = static_cast<size_t>(pszActuelleFin - pa), nb = static_cast<size_t>(pszFin - pb);
    // Lengths are compared first, which keeps wmemcmp inside both texts.
    if (na != nb || std::wmemcmp(pa, pb, na) != 0) return -1;
    return nLigne;
}

bool CChampTable::_bRestaureEtatRuptureAtLigne(const wchar_t* pszLigne, size_t nLongueur) {
    if (!pszLigne) return false;
    const wchar_t* p = pszLigne;
    const wchar_t* pFin = pszLigne + nLongueur;
    int64_t nLigne = 0, nMasque = 0;
    // The number must be followed by its separator; a line cut short or altered is refused before
    // anything changes in the table.
    if (!bLitEntier(p, pFin, &nLigne) || p >= pFin || *p != L';') return false;
    ++p;
    if (!bLitEntier(p, pFin, &nMasque) || p >= pFin || *p != L';') return false;
    // Row outside the table, or mask bits for breaks the table does not have.
    if (nLigne >= nGetNbElement()) return false;
    const int nNb = std::min(nGetNbRupture(), NB_RUPTURE_MAX_MASQUE);
    // With three breaks, a mask of 6 shifted by 3 gives 0 and is accepted, while 8 gives 1 and is
    // refused. nNb is at most 31, so the shift stays valid for the 64-bit value.
    if ((nMasque >> nNb) != 0) return false;
    // The group must still have its saved values at the same row. If the data has moved, the line
    // is dropped rather than applied to another group.
    if (_nRechLigneSelonValRupture(nLigne, pszLigne, pFin) != nLigne) return false;
    // Collapsing acts from the row that opens a group, so a row that no longer opens one is
    // refused.
    if (!bHautDeRuptureDeclanche(nLigne)) return false;
    for (int i = 0; i < nNb; ++i)
        if (nMasque & (int64_t{1} << i)) EnrouleDerouleSurUneRupture(nLigne, i, true, 2);
    // True means the line was recognised and its mask gone through, not that a group changed
    // state.
    return true;
}

int CChampTable::_nRestaureEtatDepuisTexte(const wchar_t* pszTexte) {
    if (!pszTexte || !*pszTexte || !_bAvecRuptureBloc()) return 0;
    CTientChamp clTient(this);
    // Starts from a fully expanded table, so the final state depends on the text alone and not on
    // what was collapsed before.
    EnrouleDerouleTouteLignePourTouteRupture(false);
    int nApplique = 0;
    const wchar_t* p = pszTexte;
    // Lines may end with either or both end-of-line characters. Blank lines are stepped over, and
    // an invalid line is skipped without stopping the rest.
    while (*p) {
        const wchar_t* pFin = p;
        while (*pFin && *pFin != L'\r' && *pFin != L'\n') ++pFin;
        if (pFin > p && _bRestaureEtatRuptureAtLigne(p, static_cast<size_t>(pFin - p))) ++nApplique;
        // The collapse may run code that closes the window.
        if (clTient.bMort()) return nApplique;
        p = pFin;
        while (*p == L'\r' || *p == L'\n') ++p;
    }
    // Makes up for the refresh that option 2 skipped for each group.
    _UdpateElementVisible(0x4000, nullptr, 4, 0);
    return nApplique;
}

void CChampTable::_RestaureEtatEnrouleDerouleRupture() {
    if (!_bSauveOuRestaureEtatEnrouleDeroule()) return;
    CTString sCle, sTexte;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(sCle.pszGet() ? sCle.pszGet() : L"", PERSIST_ETAT_RUPTURE, &sTexte)) return;
    // An empty text leaves the table as it is, without even the initial expansion.
    if (!sTexte.pszGet() || !*sTexte.pszGet()) return;
    // The earlier lock state is kept so that a lock taken by a caller is not released at the end.
    const bool bVerrou = bGetLockWindowUpdate();
    SetLockWindowUpdate(1, 0);
    _nRestaureEtatDepuisTexte(sTexte.pszGet());
    // If the field died during the restoration, the lock and the repaint are no longer attempted.
    if (!bVivant()) return;
    SetLockWindowUpdate(bVerrou ? 1 : 0, 0);
    Invalidate(nullptr, 0);
}
