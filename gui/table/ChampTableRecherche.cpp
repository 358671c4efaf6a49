// Searching in a table: the search entry used by the language's table
// search functions, its dichotomic and linear strategies, the per-column
// search cache, the search over every visible column, search by typing and
// the magnifier search mode opened over a column title.
#include <algorithm>
#include <functional>
#include <cwchar>
#include <cwctype>

#include <QWidget>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/masks/MasqueTextePredefini.h"
#include "base/objects/TableauAnyLocal.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/TientChamp.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/PositionneurFen.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/listes/ChampCombo.h"
#include "gui/moteur/MoteurNQ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/TableSaisie.h"
#include "gui/style/StyleSaisie.h"
#include "gui/style/StyleTable.h"
#include "gui/table/CacheRechChampTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/AttributBase.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The locale comparison options of the searches (the string library's):
// the current language with case ignored; the current language alone; the
// current language with case and accents ignored.
constexpr unsigned rech_OPT_CASSE = 0x10000001;
constexpr unsigned rech_OPT_LOCALE = 0x10000000;
constexpr unsigned rech_OPT_CASSE_ACCENTS = 0x10000003;
constexpr int rech_STATUT_ECHEC = 100;
constexpr int rech_ERREUR_CONTIENT_PARCOURS = 10438;
constexpr int rech_EVE_MODIF_LOUPE = 41;
// The match modes.
constexpr unsigned rech_MODE_COMMENCE = 0, rech_MODE_EGAL = 1, rech_MODE_DEPUIS = 2, rech_MODE_COMMENCE_LOCALE = 4,
                   rech_MODE_COMMENCE_ACCENTS = 16, rech_MODE_CONTIENT = 0x10000;
// Properties through which an attribute takes part in the all-columns search.
constexpr int rech_PROP_VALEUR = 1, rech_PROP_LIBELLE = 5, rech_PROP_CONTENU = 164;

bool rech_bTypeNumerique(unsigned nType) { return nType >= 2 && nType <= 15; }

// A null pointer becomes an empty text, so callers can pass the content of an unset CTString and
// use the result directly.
const wchar_t* rech_pszSansEspacesDevant(const wchar_t* psz) {
    if (!psz) return L"";
    while (*psz == L' ') ++psz;
    return psz;
}

// The value as wide text (false when it does not convert).
bool rech_bTexteDe(const CAny& cl, CTString* ps) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    // The text is copied because psz may point into clTravail, which ends with this function. On
    // failure the output is emptied, so callers that ignore the result work with an empty text and
    // not with an old one.
    ps->Set(nOk && psz ? psz : L"");
    return nOk != 0;
}

bool rech_bQueChiffresCourt(const wchar_t* psz) {
    // The length test sits inside the loop: nineteen digits pass and a twentieth fails. An empty
    // text runs no turn of the loop and also passes.
    size_t n = 0;
    for (; psz[n]; ++n)
        if (psz[n] < L'0' || psz[n] > L'9' || n >= 19) return false;
    return true;
}

// -1, 0 or 1 of two values by the value operators; false when they refuse.
bool rech_bCompareOperateurs(const CAny& a, const CAny& b, int* pnRes) {
    int nEgal = 0;
    // Equality is asked before order, and a status of rech_STATUT_ECHEC or more means the operator
    // refused these two types. *pnRes is then left untouched, so callers must look at the return
    // value first.
    if (nEgalite(a, b, &nEgal, 0) >= rech_STATUT_ECHEC) return false;
    if (nEgal) {
        *pnRes = 0;
        return true;
    }
    int nSup = 0;
    if (nSuperieur(a, b, &nSup, 0) >= rech_STATUT_ECHEC) return false;
    *pnRes = nSup ? 1 : -1;
    return true;
}

// Upper to lower case and back, for the codes of Latin-1 (the locale of
// the process plays no part); any other character is kept.
wchar_t rech_cAutreCasse(wchar_t c) {
    const int n = static_cast<int>(c);
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters but have no case. Elsewhere the two cases are 0x20 apart: 0xE9 gives 0xC9 and back.
    // 0xDF and 0xFF fall outside both ranges and are returned unchanged.
    if (n < 0 || n > 255 || n == 0xD7 || n == 0xF7) return c;
    if ((n >= 'A' && n <= 'Z') || (n >= 0xC0 && n <= 0xDE)) return static_cast<wchar_t>(n + 0x20);
    if ((n >= 'a' && n <= 'z') || (n >= 0xE0 && n <= 0xFE)) return static_cast<wchar_t>(n - 0x20);
    return c;
}

int rech_nSigne(int n) { return n < 0 ? -1 : n > 0 ? 1 : 0; }

// The halving search over rows [nPremier, nFin) ordered for nCompare (the
// searched value against row n: above 0 when it comes after the row): the
// row found (-1 when bExacte and none is equal), else the insertion row.
template <typename FCompare>
int64_t nDichotomie(int64_t nPremier, int64_t nFin, FCompare&& nCompare, bool bExacte) {
    // The bounds are inclusive, and nDernier and nDernierRes remember the last row probed. With
    // rows 10, 20, 30 and a search for 25: row 1 answers 1, so nBas becomes 2; row 2 answers -1,
    // so nHaut becomes 1 and the loop ends with nDernier at 2 and nDernierRes at -1.
    int64_t nBas = nPremier, nHaut = nFin - 1, nDernier = nPremier;
    int nDernierRes = -1;
    while (nBas <= nHaut) {
        // Written this way the middle cannot overflow, as the sum of two large bounds could.
        const int64_t nMilieu = nBas + (nHaut - nBas) / 2;
        nDernier = nMilieu;
        nDernierRes = nCompare(nMilieu);
        if (nDernierRes == 0) break;
        if (nDernierRes > 0)
            nBas = nMilieu + 1;
        else
            nHaut = nMilieu - 1;
    }
    if (bExacte) return nDernierRes == 0 ? nDernier : -1;
    // The last answer says on which side of the last probed row the value belongs: 25 in rows 10,
    // 20, 30 ends before row 2 and gives 2. An equal value is placed after the row found, so 20
    // gives 2. On an empty range this would return nPremier.
    return nDernierRes >= 0 ? nDernier + 1 : nDernier;
}
}  // namespace

// The deletion is written in this file, where CCacheRechChampTable is a complete type and its
// destructor is known.
void CChampTable::STLibereCacheRech::operator()(CCacheRechChampTable* pcl) const { delete pcl; }

// ---------------------------------------------------------------------------
// The search edit

// The search edit and what it asks of its table: it is not a cell edit
// (no moves between cells), its changes run the search, its completion
// searches the rows.
struct CChampTable::STSaisieLoupe final : public ITableSaisie {
    CChampTable* pclTable = nullptr;
    CSaisie* pclSaisie = nullptr;  // one reference held
    int64_t nLigneTrouvee = -1;    // the row the last completion found

    bool vbEnSaisie() override { return false; }
    bool bModeCompat55() override { return pclTable->bModeCompat55(); }
    int eActionUser() override { return pclTable->eActionUser(); }
    bool _vbAscenceurHReallyNeeded() override { return false; }
    void _SimuleOperationHScroll(int) override {}
    bool bDerniereLigne(long) override { return false; }
    long nGetElementCourant() override { return -1; }
    bool SaisieVaGauche() override { return false; }
    bool SaisieVaDroite(int) override { return false; }
    bool SaisieVaLignePrec() override { return false; }
    bool SaisieVaLigneSuiv() override { return false; }
    bool SaisieVaPremier() override { return false; }
    bool SaisieVaDernier() override { return false; }
    bool SaisieVaPageUp(int) override { return false; }
    bool SaisieVaPageDown(int) override { return false; }
    bool __ValideSaisieEtVaDroite(int, int) override { return false; }
    bool __ValideSaisieEtSort(CChamp*, int) override { return false; }
    void _vOnAnnuleSaisie() override {}
    int nGetNumColFromChamp(CChamp*) override { return -1; }
    // A change typed in the edit comes back through here: the table copies the edit's text, then
    // searches or filters. The edit itself knows only the ITableSaisie interface.
    void onModifSaisieByUser(CChamp*) override { pclTable->_OnModifSaisieLoupe(); }
    CChamp* pclGetSaisieLoupe() override { return pclSaisie; }
    long long nRechercheValeurPourTableSaisieLoupe(CAny& clValeur) override {
        // The row is kept as well as returned, because _nGestionRecherche reads it after the
        // edit's completion to know which row to show. It must be set back to -1 before each
        // completion, or an earlier row would be taken for the new one.
        nLigneTrouvee = pclTable->nRechercheValeurPourTableSaisieLoupe(clValeur);
        return nLigneTrouvee;
    }
};

void CChampTable::STLibereSaisieLoupe::operator()(STSaisieLoupe* pst) const {
    if (pst && pst->pclSaisie) {
        // The edit is cut off from this structure before its reference is released: if something
        // else still holds the edit, it would otherwise call back into a structure that is about
        // to be deleted.
        pst->pclSaisie->SetTableColonne(nullptr);
        pst->pclSaisie->nRelease();
    }
    delete pst;
}


// ---------------------------------------------------------------------------
// The search entry

int64_t CChampTable::vnRechercheLigne(const CAny& clValeur, int nCol, unsigned nFlags, int64_t nDebut,
                                      CXError* pclErreur) {
    // This is worked out before nDebut is adjusted. The cache gives a row for the column as a
    // whole, so it serves only searches from the top; a start at row 1 or beyond goes to the
    // row-by-row search. m_bCacheRechCoupe also turns it off.
    const bool bCache = (nFlags & RECH_CACHE) && nDebut < 1 && !m_bCacheRechCoupe;
    const unsigned nMode = nFlags & RECH_MODE;
    if (nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return -1;
    CColonneDeTable* pclCol = pclGetColonneByCreateOrder(nCol);
    // A directly browsed table does not hold its rows in memory, so the search goes to the file
    // through the column's data item. "Contains" is refused with an error there, and a column
    // without an item, or whose item has a dot (a link to another file), gives -1.
    if (bAccesDirect()) {
        if (nFlags & RECH_CONTIENT) {
            if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), rech_ERREUR_CONTIENT_PARCOURS, pszGetName());
            return -1;
        }
        const wchar_t* pszRubrique = pclCol->pszGetRubriqueAffichageDirect();
        if (!pszRubrique || !*pszRubrique || std::wcschr(pszRubrique, L'.')) return -1;
        return nRechercheLigneDansFichier(clValeur, pszRubrique, nMode);
    }
    // The searches below run over nListeOccurrence rows. In the modes other than 0 the count may
    // be unfinished, and the last rows would be missed.
    if (eGetModeAccesDonnees() != 0) FiniCalculOccurrence(-1);
    if (nDebut < 0) nDebut = 0;
    const bool bDicho = (nFlags & (RECH_DICHO_INSERTION | RECH_DICHO_EXACTE)) != 0;
    if (rech_bTypeNumerique(clValeur.nGetTypeCode() & 0xFF)) {
        // Exactly one of the two value arguments is given to the halving search: the number here,
        // the text further down. The other is null and tells it how to compare.
        if (bDicho) return _nRechercheDichotomiqueLigne(nullptr, &clValeur, nCol, nFlags);
        int64_t nLigne = -1;
        // A true return settles the search, even with no row found; false means that the cache
        // could not answer and the rows must be read.
        if (bCache && _bRechercheLigneDansCache(clValeur, nCol, nFlags, 1, &nLigne)) return nLigne;
        return _nRechercheLigneNumeriqueMemoire(clValeur, nCol, nMode, nDebut);
    }
    CTString sTexte;
    rech_bTexteDe(clValeur, &sTexte);
    // Blanks in front of the searched text are dropped here, and _bCellCorrespondCritereRecherche
    // drops those of the cells, so both sides are compared from their first visible character.
    const wchar_t* psz = rech_pszSansEspacesDevant(sTexte.pszGet());
    if (bDicho) return _nRechercheDichotomiqueLigne(psz, nullptr, nCol, nFlags);
    if (bCache) {
        CAny clTexte;
        SetCAnyTexte(&clTexte, psz);
        int64_t nLigne = -1;
        if (_bRechercheLigneDansCache(clTexte, nCol, nFlags, 0, &nLigne)) return nLigne;
    }
    return _nRechercheLineaireLigneTxt(psz, nCol, nFlags, nDebut);
}

// ---------------------------------------------------------------------------
// Dichotomic searches

int64_t CChampTable::_nRechercheDichotomiqueLigneTxt(const wchar_t* pszTexte, int nCol, unsigned nFlags) {
    return _nRechercheDichotomiqueLigne(pszTexte ? pszTexte : L"", nullptr, nCol, nFlags);
}

int64_t CChampTable::_nRechercheDichotomiqueLigneNumerique(const CAny& clValeur, int nCol, unsigned nFlags) {
    return _nRechercheDichotomiqueLigne(nullptr, &clValeur, nCol, nFlags);
}

int64_t CChampTable::_nRechercheDichotomiqueLigne(const wchar_t* pszTexte, const CAny* pclValeur, int nCol,
                                                  unsigned nFlags) {
    const int64_t nNb = nListeOccurrence();
    const bool bExacte = (nFlags & RECH_DICHO_EXACTE) != 0;
    // In an empty table a value would be inserted at row 0, but a search that is not for insertion
    // has nothing to find and answers -1.
    if (nNb <= 0) return (nFlags & RECH_DICHO_INSERTION) ? 0 : -1;
    // The searched value against row n's cell: -1, 0 or 1.
    auto nCompare = [&](int64_t n) {
        // The column is expected to be sorted ascending, since the halving relies on it. For a
        // text search a missing cell counts as an empty text; for a number, a missing cell or one
        // the operators refuse answers 1, as if the value came after it, so the search moves on to
        // the rows below.
        const CAny* pclCellule = pclGetCellValueConst(nCol, n, false);
        if (pszTexte) {
            CTString s;
            if (pclCellule) rech_bTexteDe(*pclCellule, &s);
            return rech_nSigne(STR_nCompareW(pszTexte, s.pszGet() ? s.pszGet() : L"", rech_OPT_CASSE));
        }
        if (!pclCellule) return 1;
        int nRes = 0;
        return rech_bCompareOperateurs(*pclValeur, *pclCellule, &nRes) ? nRes : 1;
    };
    return nDichotomie(0, nNb, nCompare, bExacte);
}

int CChampTable::_nCompareValRecherche(const CAny& a, const CAny& b) { return _nCompareValLigne(a, b); }

int64_t CChampTable::_nRechercheDichotomiqueMultiCritere(const int32_t* ptabCol, const int32_t* ptabCroissant,
                                                         int nNb, const CAny* ptabValeurs, unsigned nFlags,
                                                         int64_t nPremier, int64_t nFin) {
    const bool bExacte = (nFlags & RECH_DICHO_EXACTE) != 0;
    if (nFin <= nPremier) return (nFlags & RECH_DICHO_INSERTION) ? nPremier : -1;
    // The searched values against row n, criterion by criterion.
    auto nCompare = [&](int64_t n) {
        for (int i = 0; i < nNb; ++i) {
            const CAny* pclCellule = pclGetCellValueConst(ptabCol[i], n, false);
            const int nRes = pclCellule ? _nCompareValRecherche(ptabValeurs[i], *pclCellule) : 1;
            // The first criterion that differs decides, and later ones are not read. On a
            // descending criterion the sign is turned round: searching 5 against a cell holding 8
            // gives -1, which becomes 1, because 5 comes after 8 in that order.
            if (nRes != 0) return ptabCroissant[i] ? nRes : -nRes;
        }
        return 0;
    };
    return nDichotomie(nPremier, nFin, nCompare, bExacte);
}

int64_t CChampTable::_nChercheMemDichotomique(const int32_t* ptabCol, const int32_t* ptabCroissant, int nNb,
                                              CTableauAnyLocal& tabValeurs) {
    const int64_t nNbLigne = nListeOccurrence();
    // The result is a place to insert a row, so an empty table gives 0, not -1.
    if (nNbLigne <= 0) return 0;
    // Each value as its column stores it.
    std::vector<CAny> tabConverties(static_cast<size_t>(nNb));
    for (int i = 0; i < nNb; ++i) {
        CColonneDeTable* pclCol = pclGetColonneSure(ptabCol[i]);
        CAny* pclSource = tabValeurs.pclGet(ptabCol[i]);
        // The conversion is done once before the loop. Comparing a raw value with stored cells
        // could give an order other than the one the rows were sorted by. A missing column or
        // source leaves the converted value empty.
        if (pclCol && pclSource) pclCol->AffecteValeur(&tabConverties[static_cast<size_t>(i)], *pclSource);
    }
    // The probed row against the new one: -1 when the row sorts before it.
    auto nCompare = [&](int64_t n) {
        for (int i = 0; i < nNb; ++i) {
            const CAny* pclCellule = pclGetCellValueConst(ptabCol[i], n, false);
            if (!pclCellule) return -1;
            int nRes = _nCompareValLigne(*pclCellule, tabConverties[static_cast<size_t>(i)]);
            if (!ptabCroissant[i]) nRes = -nRes;
            if (nRes != 0) return nRes;
        }
        return 0;
    };
    // nHaut stays at nMilieu and not one below it, because that row may itself be the insertion
    // place. With rows 10, 20, 20, 30 and 25 to insert: row 1 and row 2 sort before it, so nBas
    // reaches 3 and the loop ends.
    int64_t nBas = 0, nHaut = nNbLigne - 1;
    while (nBas < nHaut) {
        const int64_t nMilieu = nBas + (nHaut - nBas) / 2;
        const int nRes = nCompare(nMilieu);
        if (nRes == 0) return nMilieu;
        if (nRes < 0)
            nBas = nMilieu + 1;
        else
            nHaut = nMilieu;
    }
    // The row where the bounds meet has not always been probed, so it is compared here. In the
    // example row 3 holds 30 and the answer is 3; for 40, row 3 sorts before it and the answer is
    // 4, the end of the table. An equal row gives its own index, so the new row goes before it.
    const int nRes = nCompare(nBas);
    if (nRes == 0) return nBas;
    return nRes < 0 ? nBas + 1 : nBas;
}

// ---------------------------------------------------------------------------
// Linear searches

const wchar_t* CChampTable::_pszTexteCellule(int64_t nLigne, int nCol, const STCtxRech& stCtx, CAny* pclTravail,
                                             CTString* psTravail) {
    const CAny* pclCellule = pclGetCellValueConst(nCol, nLigne, false);
    // Null means that the cell does not exist and the caller must skip the row; an existing cell
    // without usable text gives an empty string, which can still match.
    if (!pclCellule) return nullptr;
    const wchar_t* psz;
    if (stCtx.pclCombo) {
        stCtx.pclCombo->GetValeurAffFromMem(nLigne, *pclCellule, psTravail);
        psz = psTravail->pszGet();
    } else {
        // The cell's own text when it holds one: no copy per row.
        int nOk = 0;
        psz = pszGetCSTRFromCAnyRC(*pclCellule, pclTravail, &nOk);
        if (!nOk) psz = L"";
    }
    if (!psz) return L"";
    // The character 27 shows that the text has graphic codes, and only then is the cost of
    // stripping them paid.
    if (stCtx.bSansGraphique && std::wcschr(psz, 27)) {
        // The result goes through a separate string because psz may point into psTravail itself,
        // and writing there directly would destroy the text being read. The returned pointer can
        // refer to the cell, pclTravail or psTravail, so it must be used before the next call that
        // shares them.
        CTString sSans;
        SupprimePartieGraphique(psz, &sSans, pclGetFenPrincipale(), 0x1000u);
        *psTravail = sSans;
        psz = psTravail->pszGet() ? psTravail->pszGet() : L"";
    }
    return psz;
}

bool CChampTable::_bTexteCellule(int64_t nLigne, int nCol, const STCtxRech& stCtx, CTString* psTexte) {
    CAny clTravail;
    const wchar_t* psz = _pszTexteCellule(nLigne, nCol, stCtx, &clTravail, psTexte);
    if (!psz) return false;
    // The copy is needed because the text may belong to clTravail, which ends here. When it is
    // already in psTexte, copying a string onto itself is avoided.
    if (psz != psTexte->pszGet()) psTexte->Set(psz);
    return true;
}

bool CChampTable::_bCellCorrespondCritereRecherche(const wchar_t* pszCellule, const wchar_t* pszCherche,
                                                   unsigned nMode, int nSensTri, bool* pbCodePoint) {
    pszCellule = rech_pszSansEspacesDevant(pszCellule);
    // The "begins with" and "from" modes compare only as many characters as were searched for:
    // "Du" is compared with the first two of "Dupont".
    const int nLongueur = static_cast<int>(std::wcslen(pszCherche));
    switch (nMode) {
        case rech_MODE_COMMENCE:
            return STR_nNCompare<wchar_t>(pszCellule, pszCherche, nLongueur, rech_OPT_CASSE) == 0;
        case rech_MODE_EGAL: {
            const wchar_t c1 = pszCellule[0], c2 = pszCherche[0];
            // A quick refusal spares the locale comparison for most rows. For first characters up
            // to 126, setting bit 0x20 brings the two cases of a letter together: A (0x41) and a
            // (0x61) both give 0x61 and go on, while A and B are refused at once.
            if (c1 <= 126 && c2 <= 126 && (c1 | 0x20) != (c2 | 0x20)) return false;
            // Up to nineteen digits are compared character by character, since case and language
            // play no part. The flag stays set for the following rows, so the digits of the
            // searched text are not examined again.
            if (*pbCodePoint || rech_bQueChiffresCourt(pszCherche)) {
                *pbCodePoint = true;
                return std::wcscmp(pszCellule, pszCherche) == 0;
            }
            return STR_nCompareW(pszCellule, pszCherche, rech_OPT_CASSE) == 0;
        }
        case rech_MODE_DEPUIS: {
            const int n = STR_nNCompare<wchar_t>(pszCellule, pszCherche, nLongueur, rech_OPT_CASSE);
            // "From" accepts the first row that reaches the text or goes past it, and which way is
            // past depends on the sort: searching "M" in ascending order stops at "Martin" or,
            // failing that, at "Noel"; in descending order it stops at the first row equal or
            // below.
            return nSensTri == 1 ? n >= 0 : n <= 0;
        }
        case rech_MODE_COMMENCE_LOCALE:
            return STR_nNCompare<wchar_t>(pszCellule, pszCherche, nLongueur, rech_OPT_LOCALE) == 0;
        case rech_MODE_COMMENCE_ACCENTS:
            return STR_nNCompare<wchar_t>(pszCellule, pszCherche, nLongueur, rech_OPT_CASSE_ACCENTS) == 0;
        case rech_MODE_CONTIENT:
            return STR_pszUpStrstr(pszCellule, pszCherche) != nullptr;
        default:
            return true;
    }
}

int64_t CChampTable::_nRechercheLineaireLigneTxt(const wchar_t* pszTexte, int nCol, unsigned nFlags, int64_t nDebut) {
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclCol) return -1;
    STCtxRech stCtx;
    stCtx.nCol = nCol;
    stCtx.bSansGraphique = (nFlags & RECH_SANS_GRAPHIQUE) != 0;
    if (nFlags & RECH_COMBO) {
        // Only a combo column has a displayed text of its own.
        if (pclCol->nGetType() != CColonneDeTable::TYPE_COMBO) return 0;
        stCtx.pclCombo = pclCol;
    }
    // The "contains" bit wins over the others. Otherwise the mask 0x17 keeps the modes 1, 2, 4 and
    // 16 and removes the option bits, which the comparison would not recognise as a mode.
    stCtx.nMode = (nFlags & RECH_CONTIENT) ? rech_MODE_CONTIENT : (nFlags & 0x17);
    stCtx.nSensTri = nGetSensTri();
    if (nDebut < 0) nDebut = 0;
    const wchar_t* pszCherche = pszTexte ? pszTexte : L"";
    bool bCodePoint = false;
    CTString s;
    // The work string and value are declared outside the loop so they serve for every row; the
    // pointer of one row is finished with before the next call reuses them.
    CAny clTravail;
    for (int64_t n = nDebut, nNb = nListeOccurrence(); n < nNb; ++n) {
        const wchar_t* psz = _pszTexteCellule(n, nCol, stCtx, &clTravail, &s);
        // Null is a missing cell and is skipped; an empty text is still compared.
        if (!psz) continue;
        if (_bCellCorrespondCritereRecherche(psz, pszCherche, stCtx.nMode, stCtx.nSensTri, &bCodePoint)) return n;
    }
    return -1;
}

int64_t CChampTable::_nRechercheLigneNumeriqueMemoire(const CAny& clValeur, int nCol, unsigned nMode, int64_t nDebut) {
    if (nDebut < 0) nDebut = 0;
    // 1 equal only; 2 the first equal or greater (ascending rows); 3 the
    // first equal or smaller (rows descending after a title click).
    int nRegle = 1;
    // Only the "begins with" and "from" modes may stop at a neighbouring value, and only if this
    // column is the sorted one. Searching 9 in ascending rows 5, 8, 12 gives row 2 (12); in
    // descending rows 12, 8, 5 it gives row 1 (8); in unsorted rows only an equal value is
    // accepted.
    if (nMode == 0 || nMode == 2 || nMode == 4) {
        if (vbEstTrieeCroissant(nCol))
            nRegle = 2;
        else if (nCol == nGetColTriee() && nGetDerniereColTriee() == nCol && nGetDernierOrdreTri() == 0)
            nRegle = 3;
    } else if (nMode != 1) {
        return nDebut;
    }
    for (int64_t n = nDebut, nNb = nListeOccurrence(); n < nNb; ++n) {
        const CAny* pclCellule = pclGetCellValueConst(nCol, n, false);
        if (!pclCellule) continue;
        int nRes = 0;
        // A cell whose type cannot be compared with the number is passed over and does not end the
        // search.
        if (!rech_bCompareOperateurs(*pclCellule, clValeur, &nRes)) continue;
        if (nRes == 0 || (nRegle == 2 && nRes > 0) || (nRegle == 3 && nRes < 0)) return n;
    }
    return -1;
}

int64_t CChampTable::nRechercheLigneToutColEtAttVisible(const CAny& clValeur, unsigned nFlags, int64_t nDebut) {
    if (bAccesDirect()) return -1;
    std::vector<STCtxRech> tabCtx;
    for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i) {
        CColonneDeTable* pclCol = pclGetColonneByCreateOrder(i);
        bool bOk;
        // An attribute has no visibility of its own to test: it takes part when it is tied to a
        // control through one of the three properties that give text or content. A plain column
        // takes part when it is visible.
        if (CAttributBase* pclAtt = pclGetAttributBase(i)) {
            const int nProp = pclAtt->nGetProprieteAssociee();
            bOk = pclAtt->pclGetChampAssocie() && (nProp == rech_PROP_VALEUR || nProp == rech_PROP_LIBELLE || nProp == rech_PROP_CONTENU);
        } else {
            bOk = pclCol->bIsVisible();
        }
        if (!bOk) continue;
        // What does not change from row to row is worked out once per column here, since the loop
        // below visits the columns again for every row.
        STCtxRech st;
        st.nCol = i;
        st.bSansGraphique = (nFlags & RECH_SANS_GRAPHIQUE) != 0;
        if ((nFlags & RECH_COMBO) && pclCol->nGetType() == CColonneDeTable::TYPE_COMBO) st.pclCombo = pclCol;
        // The contains bit wins over the mode bits, as in the linear search.
        st.nMode = (nFlags & RECH_CONTIENT) ? rech_MODE_CONTIENT : (nFlags & 0x7);
        st.nSensTri = nGetSensTri();
        tabCtx.push_back(st);
    }
    CTString sCherche;
    rech_bTexteDe(clValeur, &sCherche);
    const wchar_t* pszCherche = rech_pszSansEspacesDevant(sCherche.pszGet());
    // There is one digits-only flag per column because the comparison sets it while it runs, and
    // one column's state must not act on another's.
    std::vector<char> tabCodePoint(tabCtx.size(), 0);
    CTString s;
    CAny clTravail;
    // Rows come first and columns second, so the answer is the topmost row with a match in some
    // column, even if an earlier column matches further down.
    for (int64_t n = nDebut < 0 ? 0 : nDebut, nNb = nListeOccurrence(); n < nNb; ++n) {
        for (size_t i = 0; i < tabCtx.size(); ++i) {
            const wchar_t* psz = _pszTexteCellule(n, tabCtx[i].nCol, tabCtx[i], &clTravail, &s);
            if (!psz) continue;
            bool bCodePoint = tabCodePoint[i] != 0;
            const bool bOk =
                _bCellCorrespondCritereRecherche(psz, pszCherche, tabCtx[i].nMode, tabCtx[i].nSensTri, &bCodePoint);
            tabCodePoint[i] = bCodePoint;
            if (bOk) return n;
        }
    }
    return -1;
}

int64_t CChampTable::nPositionneParRechercheSurCol(const wchar_t* pszTexte, int nCol, bool bRetenteCasse,
                                                   bool bDepuisCourant) {
    if (!pszTexte || !*pszTexte) return -1;
    int64_t nDebut = 0;
    // Searching from the current row starts just after it, so repeating the call moves to the next
    // match. With no current row (-1) this gives 0, the top. A browsed table starts from 0.
    if (bDepuisCourant && !bAccesDirect()) nDebut = nGetValeurPosition() + 1;
    CAny clValeur;
    SetCAnyTexte(&clValeur, pszTexte);
    int64_t n = vnRechercheLigne(clValeur, nCol, 0, nDebut);
    if (n < 0 && bRetenteCasse) {
        std::wstring sAutre(pszTexte);
        // The second try changes the case of the last character only: "DUP" becomes "DUp". The
        // text is known not to be empty here, which back() requires, and the try starts from the
        // same row as the first.
        sAutre.back() = rech_cAutreCasse(sAutre.back());
        SetCAnyTexte(&clValeur, sAutre.c_str());
        n = vnRechercheLigne(clValeur, nCol, 0, nDebut);
    }
    // The current row moves only on success; after a failed search it stays where it was.
    if (n >= 0) SetValeurPosition(static_cast<long>(n));
    return n;
}

// ---------------------------------------------------------------------------
// The search cache

bool CChampTable::_bRechercheLigneDansCache(const CAny& clValeur, int nCol, unsigned, int nType, int64_t* pnLigne) {
    // Filling a cache reads the whole column, so one isolated search does not pay for it. The
    // first search on a column only notes its number; a second one on the same column can go on to
    // build the cache.
    if (nCol != m_nColDerniereRechCache) {
        // A search on another column: only that column is noted.
        m_nColDerniereRechCache = nCol;
        return false;
    }
    CCacheRechChampTable* pcl = m_pclCacheRech.get();
    // A cache that lost track of the rows (emptied or moved without being
    // told) is not trusted.
    if (pcl && (pcl->nGetColonne() != nCol || pcl->nGetType() != nType || pcl->nGetNbLigne() != nListeOccurrence())) {
        // The column, the kind of value (text or number) and the row count must all agree with the
        // cache. After a drop, the steps below may build a new one during this same call.
        m_pclCacheRech.reset();
        pcl = nullptr;
    }
    if (!pcl) {
        const int64_t nEcart = nListeOccurrence() - m_nNbLigneVideCache;
        // After a sort the cache is rebuilt late if the row count moved by fewer than 100. As
        // emptying also forgets the column, the first search notes it, the second and third raise
        // the counter to 1 and 2 and read the rows, and the fourth builds the cache.
        if (m_nCauseVideCache == CAUSE_CACHE_TRI && nEcart > -100 && nEcart < 100 && m_nNbRechDepuisVideCache < 2) {
            ++m_nNbRechDepuisVideCache;
            return false;
        }
        m_pclCacheRech.reset(new CCacheRechChampTable(this, nCol, nType));
        // The cache is filled as soon as it is created, so the search below is answered from the
        // column's present content.
        m_pclCacheRech->RemplirCache();
        m_nNbRechDepuisVideCache = 0;
        pcl = m_pclCacheRech.get();
    }
    if (!pcl->bRecherche(clValeur, nCol, pnLigne)) return false;
    // A row that no longer holds the value (rows moved under the cache)
    // drops the cache: the search goes on without it.
    if (*pnLigne >= 0) {
        const CAny* pclCellule = pclGetCellValueConst(nCol, *pnLigne, false);
        if (!pclCellule || pcl->nGetLigneValeur(*pclCellule) != *pnLigne) {
            m_pclCacheRech.reset();
            return false;
        }
    }
    return true;
}

void CChampTable::_vVideCacheTableCherche(int nCause, long nLigne) {
    // A deleted row is taken out of the existing cache, which stays in use: the note of the last
    // column and the counters are not touched. With no cache, or for any other cause, everything
    // is reset below.
    if (nCause == CAUSE_CACHE_SUPPRESSION && m_pclCacheRech && m_pclCacheRech->nGetColonne() >= 0) {
        m_pclCacheRech->SupprimeValCache(nLigne);
        return;
    }
    m_pclCacheRech.reset();
    m_nColDerniereRechCache = -1;
    // The cause and the row count are kept for the next search, which uses them to decide whether
    // to wait before building the cache again.
    m_nCauseVideCache = nCause;
    m_nNbLigneVideCache = nListeOccurrence();
    m_nNbRechDepuisVideCache = 0;
}

void CChampTable::_GestCacheRechercheOnModifContenuLigne(int64_t nLigne, int nCol, unsigned nFlags) {
    if (!m_pclCacheRech) return;
    if (nFlags & 0x80) {
        // The second argument is true when the row is not the last one, that is when it was placed
        // among others. In a table of ten rows, index 9 gives false and index 4 true.
        m_pclCacheRech->AjouteValCache(nLigne, nLigne != nListeOccurrence() - 1);
        return;
    }
    // With bit 0x200, only a change in the cached column matters; without it, a change in any
    // column empties the cache. While m_bCacheRechCoupe is set, vnRechercheLigne goes straight to
    // the row-by-row search, so a table being modified does not keep refilling its cache.
    if (!(nFlags & 0x200) || nCol == m_pclCacheRech->nGetColonne()) {
        _vVideCacheTableCherche(CAUSE_CACHE_MODIFICATION, -1);
        m_bCacheRechCoupe = 1;
    }
}

void CChampTable::_vonModifContenuLigne(long nLigne, int nCol, unsigned nOptions) {
    // Negative indexes and the automatic total rows are not searched data, so they leave the cache
    // alone. The list is told in every case.
    if (nLigne >= 0 && !bEstIndiceTotalAuto(nLigne)) _GestCacheRechercheOnModifContenuLigne(nLigne, nCol, nOptions);
    CChampListe::_vonModifContenuLigne(nLigne, nCol, nOptions);
}

// ---------------------------------------------------------------------------
// Search by typing

int CChampTable::_nGetNumComGestionRechAutoClavier(wchar_t c) {
    const int nTriee = nGetColTriee();
    // The sorted column is preferred, as its order suits a search by first letters. A digit is
    // accepted there whatever the column's type; another character is refused by an input column
    // that bEstTexteNonRTF does not confirm.
    if (CColonneDeTable* pcl = pclGetColonneSure(nTriee); pcl && _bPictoRechercheDirect(nTriee) && pcl->bIsVisible()) {
        const bool bChiffre = c >= L'0' && c <= L'9';
        if (bChiffre || pcl->nGetType() != CColonneDeTable::TYPE_SAISIE || pcl->bEstTexteNonRTF()) return nTriee;
    }
    // The search follows the displayed order and not the creation order, so after the user moves
    // columns the first suitable one on screen is taken.
    for (int nPos = 0, nNb = static_cast<int>(m_tabOrdreAffichage.size()); nPos < nNb; ++nPos) {
        const int nCol = m_tabOrdreAffichage[static_cast<size_t>(nPos)];
        CColonneDeTable* pcl = pclGetColonneSure(nCol);
        if (pcl && pcl->bIsVisible() && !pcl->bEstTexteRTF() && _bPictoRechercheDirect(nCol)) return nCol;
    }
    return -1;
}

long CChampTable::nGestionRechAutoClavier(wchar_t c) {
    // While the change event runs or a search is already open, the key is not taken, so a second
    // search is not opened over the first.
    if (m_bInCodeModifLoupe || bModeRecherche()) return -1;
    const int nCol = _nGetNumComGestionRechAutoClavier(c);
    if (nCol < 0) return -1;
    STPosLoupe stPos;
    stPos.nColonne = nCol;
    _ActiveModeRecherche(stPos, 0, 0);
    // Opening can be refused by a sort event, an edit that will not close or a lost focus, so the
    // state is checked again before the character is added.
    if (!bModeRecherche() || m_nColSaisieRecherche != nCol) return -1;
    const wchar_t sz[2] = {c, 0};
    CTString s;
    // The opening emptied the text, so the typed character becomes its first one. It is put in
    // here because the key was received by the table before the edit existed on screen.
    s.Set(pszGetTexteRechercheLoupe());
    s.Add(sz);
    SetTexteRechercheLoupe(s.pszGet());
    InvalidateTitreColonne(nCol);
    if (m_nModeLoupeEffectif != 0) return -1;  // the filtering input takes it (user filters)
    const int64_t n = _nGestionRecherche(nCol);
    if (n < 0) OBJ_BipSysteme();
    return static_cast<long>(n);
}

// ---------------------------------------------------------------------------
// The magnifier

bool CChampTable::bInModifLoupe(const CColonneDeTable* pclColonne) {
    return m_bInCodeModifLoupe && pclColonne && nGetNumColFromPCColonne(pclColonne) == m_nColSaisieRecherche;
}

void CChampTable::GetValRechercheLoupe(CAny* pclSortie) {
    if (pclSortie) SetCAnyTexte(pclSortie, pszGetTexteRechercheLoupe());
}

bool CChampTable::_bModeLoupeValidePourCol(int nMode, int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !s_bTypeFiltreValide(nMode)) return false;
    // The six kinds of the first group are refused on a numeric column, and the four of the second
    // need a numeric or duration column. Any other kind that s_bTypeFiltreValide accepts suits
    // both.
    switch (nMode) {
        case 31979: case 31980: case 31981: case 31983: case 31984: case 31985:
            return !pcl->vbEstNumerique();
        case 31986: case 31987: case 31988: case 31989:
            return pcl->vbEstNumerique() || pcl->bEstDuree();
        default:
            return true;
    }
}

int CChampTable::_nGetModeLoupeDefaut(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || bAccesDirect()) return 0;
    // The column's own mode comes first, then the table's, then 0 for a plain search. Each is used
    // only if it suits the column: a text kind set on the whole table is passed over on a numeric
    // column. A browsed table gets 0 here.
    const int nPropre = pcl->nGetModeLoupeColonne();
    if (nPropre > 0 && _bModeLoupeValidePourCol(nPropre, nCol)) return nPropre;
    if (m_bModeLoupe > 0 && _bModeLoupeValidePourCol(m_bModeLoupe, nCol)) return m_bModeLoupe;
    return 0;
}

int CChampTable::_nGetModeLoupeEffectif(const STPosLoupe& stPos) {
    if (bEnteteMulti() && stPos.nValeur != 0) return 31980;
    const int n = _nGetModeLoupeDefaut(stPos.nColonne);
    return n == -1 ? 0 : n;
}

bool CChampTable::_bEstPosATrierSurLoupe(const STPosLoupe& stPos) { return stPos.nColonne != nGetColTriee(); }

bool CChampTable::_bPictoRechercheDirect(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    // This one test decides whether the magnifier is offered, for the drawing, typing and program
    // openings alike. A column that cannot be sorted is refused because the opening may have to
    // sort it first.
    if (!pcl || !bColGetEstTriable(nCol) || bIsGrayed()) return false;
    // A table the user cannot act on shows the magnifier only through its
    // automatic feature.
    if (eActionUser() == 0 && !bFaaEstActive(FAA_RECHERCHE_SANS_ACTION)) return false;
    switch (pcl->nGetType()) {
        case CColonneDeTable::TYPE_INTERRUPTEUR:
        case CColonneDeTable::TYPE_IMAGE:
            return false;
        case CColonneDeTable::TYPE_SAISIE:
            if (pcl->bEstMotDePasse()) return false;
            break;
        case CColonneDeTable::TYPE_COMBO: {
            // A combo whose value is not typed cannot be searched along the
            // browsed file.
            const auto* pclCombo = dynamic_cast<const CChampCombo*>(pcl->pclGetChamp());
            if (bAccesDirect() && !(pclCombo && pclCombo->bAvecSaisie())) return false;
            break;
        }
        default:
            break;
    }
    return pcl->bGetRechercheAutorisee();
}

void CChampTable::_ActiveModeRecherche(const STPosLoupe& stPos, int nZone, int nSorte) {
    // User code, focus changes and sorts below can destroy the table. The guard keeps it
    // reachable, and bMort must be tested after each such call before a member is used again.
    CTientChamp clGarde(this);
    if (bIsGrayed()) return;
    const int nCol = stPos.nColonne;
    if (!pclGetColonneSure(nCol)) return;
    // An edit open in a cell must close first. If it does not accept to close, the search does not
    // open.
    if (vbEnSaisie()) {
        if (!bAccepteSortieDeSaisie() || clGarde.bMort()) return;
        SortieDeSaisie(false);
        if (clGarde.bMort()) return;
    }
    // nSorte says how to open: 1, from a click, works out the mode here; 2 opens a filter input
    // and does not sort; 0 sorts like 1 but keeps m_nModeLoupeEffectif as the caller left it.
    if (nSorte == 1) m_nModeLoupeEffectif = _nGetModeLoupeEffectif(stPos);
    if (nSorte != 2 && nCol != nGetColTriee()) {
        // The rows are sorted ascending on the column first, so that the
        // "from" search follows the column's order. The title-click sort
        // runs the column's sort event once: when the event lets it, the
        // rows are sorted and the column becomes the sorted one; when the
        // event refuses (or sorted by itself), the column is recorded as
        // the sorted one all the same. A column that cannot be sorted
        // does not open.
        if (!bColGetEstTriable(nCol)) return;
        const bool bTrie = _bExecuteCodeTriColonne(nCol, true);
        if (clGarde.bMort()) return;
        if (bTrie) {
            OnTrieColTableFromUser(nCol, 1);
            // The column number is compared again after the sort, because the sort may not have
            // taken place or may have ended on another column.
            if (clGarde.bMort() || nCol != nGetColTriee()) return;
        } else {
            m_nColTriee = nCol;
        }
    }
    // The mode, column and position are set before the edit is prepared, since the title's
    // geometry and the edit's callbacks read them.
    m_bModeRecherche = 1;
    m_nColSaisieRecherche = nCol;
    m_stPosLoupe = stPos;
    (void)nZone;
    m_sTexteLoupe.Vide();
    SetColonneRechercheOuverte(nCol);
    InvalidateTitreColonne(nCol);
    // The edit is created at the first opening and reused for the next ones. If it could not be
    // created, a later opening tries again.
    if (!m_pstSaisieLoupe) __CreeSaisiePourModeRecherche();
    CSaisie* pclSaisie = pclGetSaisieRecherche();
    if (!pclSaisie) return;  // no window to put the edit in: the text is the table's
    const int nType = _nInitTypeSaisieLoupe(nCol);
    // The edit takes its size before the calendar button is decided, because
    // bAssezLargePourAjoutCalendrier depends on its width.
    _MAJTailleEtPositionSaisieLoupe();
    CAny clCalendrier;
    SetCAnyBooleen(&clCalendrier, nType == TYPESAISIE_DATE && pclSaisie->bAssezLargePourAjoutCalendrier());
    pclSaisie->xSet_PropBoutonCalendrier(clCalendrier, nullptr);
    CAny clVide;
    SetCAnyTexte(&clVide, L"");
    pclSaisie->SetValeur(clVide);
    pclSaisie->SetTextAffiche(L"", 0);
    pclSaisie->SetVisible(1, nullptr, nullptr);
    pclSaisie->SetState(FEN_ACTIF);
    // An edit that cannot take the focus could not receive keys, so the mode is closed again. If
    // the table died meanwhile, nothing of it may be touched.
    if (!pclSaisie->bSetFocus(0, nullptr) || clGarde.bMort()) {
        if (!clGarde.bMort()) _DesactiveModeRecherche();
        return;
    }
}

int CChampTable::_nGetTypeSaisieLoupe(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return 0;
    // The column's own edit control gives its input type.
    const int nType = pcl->eGetTypeSaisie();
    if (nType >= 0) return nType;
    // A column bound to a numeric data item (not a combo, not through a
    // complex link) takes numbers; any other, text.
    const wchar_t* pszRubrique = pcl->pszGetRubriqueAffichageDirect();
    if (pcl->nGetType() != CColonneDeTable::TYPE_COMBO && pszRubrique && *pszRubrique &&
        !std::wcschr(pszRubrique, L'.') && pcl->vbEstNumerique())
        return 1;
    return 0;
}

void CChampTable::ActiveModeRecherche(int nCol, int nSorte, const wchar_t* pszTexte) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !pcl->bIsVisible() || bIsGrayed() || !_bPictoRechercheDirect(nCol)) return;
    STPosLoupe stPos;
    stPos.nColonne = nCol;
    _ActiveModeRecherche(stPos, 0, nSorte);
    // The opening can fail without an error, so the mode and the column are checked before the
    // text is stored. Without a text the edit just stays open and empty.
    if (!bModeRecherche() || m_nColSaisieRecherche != nCol || !pszTexte || !*pszTexte) return;
    m_sTexteLoupe.Set(pszTexte);
    _nGestionRecherche(nCol);
}

void CChampTable::_DesactiveModeRecherche() {
    // The column is copied first because the next lines erase it, and its title must still be
    // redrawn at the end. The edit is hidden and not destroyed.
    const int nCol = m_nColSaisieRecherche;
    m_bModeRecherche = 0;
    m_nColSaisieRecherche = -1;
    m_stPosLoupe = STPosLoupe{};
    SetColonneRechercheOuverte(-1);
    if (CSaisie* pclSaisie = pclGetSaisieRecherche()) pclSaisie->SetVisible(0, nullptr, nullptr);
    if (nCol >= 0) InvalidateTitreColonne(nCol);
}

void CChampTable::SetTexteRechercheLoupe(const wchar_t* pszTexte) {
    m_sTexteLoupe.Set(pszTexte ? pszTexte : L"");
    // Typed into the search edit, as its assisted input follows it.
    if (CSaisie* pclSaisie = pclGetSaisieRecherche()) pclSaisie->SimuleSaisieDeTexte(pszGetTexteRechercheLoupe());
}

bool CChampTable::_bExecuteCodeModifLoupe(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return false;
    const long nPremier = nGetPosPremierVisible();
    CTientChamp clGarde(this);
    int nRes;
    {
        // The earlier value is put back rather than 0, so a nested run does not announce the end
        // of the outer one.
        const int32_t bAvant = m_bInCodeModifLoupe;
        m_bInCodeModifLoupe = 1;
        nRes = _nExecuteCodeSaisie(pcl, rech_EVE_MODIF_LOUPE, 0);
        if (!clGarde.bMort()) m_bInCodeModifLoupe = bAvant;
    }
    if (nRes < 0 || clGarde.bMort()) return false;
    // The search goes on only if the event returned 1 and the table still shows the same first
    // row. An event that scrolled the table has already chosen what to show, and a search would
    // move it away.
    return nRes == 1 && nGetPosPremierVisible() == nPremier;
}

int64_t CChampTable::_nGestionRecherche(int nCol) {
    // Completing the edit or selecting a row can change the text and come back here. The flag
    // stops that second search at once.
    if (m_bInGestionRecherche) return -1;
    CTientChamp clGarde(this);
    m_bInGestionRecherche = 1;
    // A directly browsed table keeps the file's position across the search.
    const bool bParcours = bAccesDirect() && rclGetAccesDirect().bAvecFichier();
    // The value -1 stands for "nothing saved" and is used for tables that do not browse a file.
    int32_t hPosition = bParcours ? rclGetAccesDirect().hSauvePositionNQ(true) : -1;
    // Setting the handle back to -1 makes the restoring happen once, although it may be called
    // before the selection and again on leaving.
    auto RestaurePosition = [&]() {
        if (hPosition != -1 && !clGarde.bMort()) rclGetAccesDirect().bRetourPositionNQEx(hPosition, CMoteurNQ::RETOUR_4, 0);
        hPosition = -1;
    };
    // The destructor runs on every return below, so neither the file's position nor the re-entry
    // flag can be forgotten. It is declared after clGarde and RestaurePosition, and so ends before
    // them, as it uses both.
    struct STFin {
        CChampTable* p;
        CTientChamp& g;
        std::function<void()> f;
        ~STFin() {
            f();
            if (!g.bMort()) p->m_bInGestionRecherche = 0;
        }
    } stFin{this, clGarde, RestaurePosition};
    if (!pclGetColonneSure(nCol)) return -1;
    if (!_bExecuteCodeModifLoupe(nCol) || clGarde.bMort()) return -1;
    int64_t n;
    CSaisie* pclSaisie = pclGetSaisieRecherche();
    const int nTypeSaisie = _nGetTypeSaisieLoupe(nCol);
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    auto* pclSaisieCol = dynamic_cast<CSaisie*>(pclCol->pclGetChamp());
    if (nTypeSaisie == 0 && !(pclSaisieCol && pclSaisieCol->bEstGuid())) {
        // A text input completes itself from the first row that begins
        // with what was typed: through the edit's assisted input when the
        // edit is on screen (which calls the table back), else here.
        if (pclSaisie && m_pstSaisieLoupe) {
            m_pstSaisieLoupe->nLigneTrouvee = -1;
            // The edit calls back its ITableSaisie to find the row, and completes its own text.
            // Its return value only says whether that worked; the row is the one kept by the
            // structure.
            n = pclSaisie->nCompleteSaisieAssistee() >= 0 ? m_pstSaisieLoupe->nLigneTrouvee : -1;
            if (clGarde.bMort()) return -1;
        } else {
            CAny clValeur;
            SetCAnyTexte(&clValeur, pszGetTexteRechercheLoupe());
            n = nRechercheValeurPourTableSaisieLoupe(clValeur);
        }
    } else {
        CAny clValeur;
        std::wstring s(pszGetTexteRechercheLoupe());
        if (nTypeSaisie == 1 || nTypeSaisie == 4) {
            // A number: what does not read as one finds nothing.
            SetCAnyTexte(&clValeur, s.c_str());
            // An empty text is tested apart, so that clearing the edit of a numeric column does
            // not start a search.
            if (s.empty() || clValeur.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= rech_STATUT_ECHEC) return -1;
        } else if (nTypeSaisie == 0) {
            // A GUID typed in part: its missing digits are zeros.
            SetCAnyTexte(&clValeur, s.c_str());
            pclSaisieCol->_CompleteGuidAvecZero(&clValeur);
        } else {
            // Dates, times and durations as text, the mask's blanks removed.
            while (!s.empty() && s.back() == L'_') s.pop_back();
            SetCAnyTexte(&clValeur, s.c_str());
        }
        // These kinds use "from" and not "begins with": typing 15 in a numeric column sorted
        // ascending stops at 15 or, if there is none, at the next greater value.
        n = vnRechercheLigne(clValeur, nCol, rech_MODE_DEPUIS, 0);
    }
    if (clGarde.bMort() || n < 0) return -1;
    _MontreLigneEnEntier(static_cast<long>(n));
    if (eActionUser() != 0) {
        // The file's position is put back before the selection and not after: restoring it on
        // leaving would undo the move that the selection makes.
        RestaurePosition();
        ListeSelectAndSetFocus_User(static_cast<long>(n));
    }
    return n;
}

bool CChampTable::_bForceAnsiSurRechercheLoupe(int nCol) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return false;
    if (pcl->dwGetCodePage() != 0 && _bCompatAnsiListe()) return true;
    return rclGetAccesDirect().bAvecFichier() && !rclGetAccesDirect().bFichierNqEstUnicode();
}

int64_t CChampTable::nRechercheValeurPourTableSaisieLoupe(CAny& clValeur) {
    // The edit's completion and _nGestionRecherche both arrive here. The column is the one open
    // for search, so outside the search mode it is -1 and nothing is found.
    const int nCol = m_nColSaisieRecherche;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl) return -1;
    const unsigned nCombo = pcl->nGetType() == CColonneDeTable::TYPE_COMBO ? RECH_COMBO : 0u;
    int64_t n = -1;
    // A table in memory is first searched with case respected, so that typing "du" prefers
    // "dupont" to an earlier "DUPONT". Only if this finds nothing is the wider search below tried.
    if (!bAccesDirect()) n = vnRechercheLigne(clValeur, nCol, rech_MODE_COMMENCE_LOCALE | RECH_SANS_GRAPHIQUE | nCombo, 0);
    if (n < 0) {
        const int nOption = pcl->nGetOptionTri();
        // Bit 4 of the column's sort option makes the search ignore accents as well as case. The
        // value -1 has every bit set and must be tested first, or "no option" would be read as
        // this one.
        const unsigned nMode = (nOption != -1 && (nOption & 4)) ? rech_MODE_COMMENCE_ACCENTS : rech_MODE_COMMENCE;
        CTString sTexte;
        rech_bTexteDe(clValeur, &sTexte);
        CAny clCherche;
        if (_bForceAnsiSurRechercheLoupe(nCol)) {
            // The text as the file or the column stores it: in the
            // table's code page (what does not convert is lost there too).
            CTStringAnsi sAnsi;
            sAnsi._Set(sTexte.pszGet(), -1, dwGetCodePage());
            clCherche.SetValueFromANSI_CP(static_cast<int>(dwGetCodePage()), sAnsi.pszGet() ? sAnsi.pszGet() : "");
        } else {
            SetCAnyTexte(&clCherche, sTexte.pszGet() ? sTexte.pszGet() : L"");
        }
        n = vnRechercheLigne(clCherche, nCol, nMode | RECH_SANS_GRAPHIQUE | nCombo, 0);
        if (n < 0 && bAccesDirect()) {
            // A browsed file's keys may be stored in upper case.
            std::wstring sMaj(sTexte.pszGet() ? sTexte.pszGet() : L"");
            for (wchar_t& c : sMaj)
                if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = rech_cAutreCasse(c);
            // A third try is made only if capitals change the text; otherwise it would repeat the
            // search that has just failed.
            if (sTexte.pszGet() && sMaj != sTexte.pszGet()) {
                SetCAnyTexte(&clCherche, sMaj.c_str());
                n = vnRechercheLigne(clCherche, nCol, rech_MODE_COMMENCE, 0);
            }
        }
    }
    // On success clValeur, which came in as the typed text, goes out as the full text of the row
    // found; the edit's completion relies on this. After a failure it is unchanged.
    if (n >= 0) _RemplitValeurApresRechercheLoupe(nCol, n, &clValeur);
    return n;
}

void CChampTable::_RemplitValeurApresRechercheLoupe(int nCol, int64_t nLigne, CAny* pclValeur) {
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !pclValeur) return;
    STCtxRech stCtx;
    stCtx.nCol = nCol;
    stCtx.bSansGraphique = true;
    if (pcl->nGetType() == CColonneDeTable::TYPE_COMBO) stCtx.pclCombo = pcl;
    CTString s;
    if (!_bTexteCellule(nLigne, nCol, stCtx, &s)) return;
    std::wstring sTexte(s.pszGet() ? s.pszGet() : L"");
    const size_t nDebut = sTexte.find_first_not_of(L' ');
    // A text made only of blanks becomes empty. The test also keeps npos from being used as a
    // position by the erasing below.
    if (nDebut == std::wstring::npos) {
        sTexte.clear();
    } else {
        sTexte.erase(0, nDebut);
        sTexte.erase(sTexte.find_last_not_of(L' ') + 1);
    }
    SetCAnyTexte(pclValeur, sTexte.c_str());
}

CSaisie* CChampTable::pclGetSaisieRecherche() const { return m_pstSaisieLoupe ? m_pstSaisieLoupe->pclSaisie : nullptr; }

void CChampTable::__CreeSaisiePourModeRecherche() {
    if (m_pstSaisieLoupe) return;
    QWidget* pFenetre = pGetFenetre();
    QWidget* pParent = pFenetre ? pFenetre->parentWidget() : nullptr;
    if (!pParent) return;
    // The structure is held locally until the edit exists on screen. Any early return then frees
    // it through STLibereSaisieLoupe, which also releases the edit, and m_pstSaisieLoupe stays
    // null.
    std::unique_ptr<STSaisieLoupe, STLibereSaisieLoupe> pst(new STSaisieLoupe);
    pst->pclTable = this;
    auto* pclSaisie = new CSaisie;
    pst->pclSaisie = pclSaisie;
    if (pclSaisie->hResInit() < 0) return;
    pclSaisie->SetTableColonne(pst.get());
    pclSaisie->SetFenetrePrincipale(pclGetFenPrincipale());
    pclSaisie->vSetChampParent(this);
    // A plain box: frame 1 outside, a black line inside, the title's font
    // in black, or white over a dark background.
    CLogFont96 stPolice;
    uint32_t nCouleurFond = 0xFFFFFF;
    if (CStyleTable* pclStyle = dynamic_cast<CStyleTable*>(pclGetStyle())) {
        pclStyle->clGetCadreTitreColonne().GetPoliceLibelle(&stPolice);
        // The even rows' background stands for the table's, reduced to its 24 colour bits. It
        // decides the text colour: black over a light background, white over a dark one. Without a
        // table style, white is assumed and the text is black.
        nCouleurFond = pclStyle->clGetLibellePair().clGetCouleurFond().nGetValeur() & 0xFFFFFF;
    }
    if (CStyleSaisie* pclStyleSaisie = pclSaisie->_pclGetStyleSaisieModif()) {
        pclStyleSaisie->clGetCadreLibelle().SetStyle(CADRE_FOND);
        CCadre& clInterne = pclStyleSaisie->clGetCadreSaisie();
        clInterne.SetStyle(CADRE_LIGNE);
        clInterne.SetCouleur(CCouleur(0x000000));
    }
    const bool bFonce = CCouleur::s_bEstPerceptiveLuminanceFonce(nCouleurFond);
    pclSaisie->vSetFont(stPolice, bFonce ? 0xFFFFFFu : 0x000000u);
    // The edit is created off the screen and then hidden, so it does not appear at a wrong place
    // before _MAJTailleEtPositionSaisieLoupe puts it over its title.
    pclSaisie->SetPositionInitiale(CColonneDeTable::nPOS_HORS_ECRAN, CColonneDeTable::nPOS_HORS_ECRAN);
    if (!pclSaisie->vbCreeALEcranGenerique(CInfoCreationFen(pParent), 1, nullptr, nullptr)) return;
    pclSaisie->SetVisible(0, nullptr, nullptr);
    // The hand-over comes last, so a non-null m_pstSaisieLoupe means that the edit was fully
    // created.
    m_pstSaisieLoupe = std::move(pst);
}

void CChampTable::__GetRectSaisieRecherche(tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    const int nCol = m_nColSaisieRecherche;
    if (!pclGetColonneSure(nCol)) return;
    // The open column's title as drawn: after the arrow button, moved by
    // the horizontal scroll unless fixed at left, cut under the fixed ones.
    struct CVisiteur final : IVisiteurColonne {
        int nCol;
        bool bTrouve = false;
        tagRECT rc{0, 0, 0, 0};
        bool vbVisite(int n, int, CColonneDeTable*, const tagRECT& rcTitre, const tagRECT&) override {
            // Returning true goes on to the next column, false ends the visit. If the column is
            // not among those visited, bTrouve stays false and the rectangle stays empty.
            if (n != nCol) return true;
            rc = rcTitre;
            bTrouve = true;
            return false;
        }
    } clVisiteur;
    clVisiteur.nCol = nCol;
    VisiteColonnesVisible(clVisiteur);
    if (!clVisiteur.bTrouve) return;
    tagRECT rc = clVisiteur.rc;
    const bool bRot = vbModeRotation90();
    // The pictogram stays visible: the edit stops at its side, less the
    // edit's frame.
    constexpr int nEpaisseurCadre = 1;
    tagRECT rcPicto{0, 0, 0, 0};
    if (vbPictoRechercheTitre(nCol, rc, &rcPicto) && rcPicto.right > rcPicto.left && rcPicto.bottom > rcPicto.top) {
        // References let the same code work on either axis: a turned table moves top and bottom,
        // the usual one left and right.
        int32_t& nDebut = bRot ? rc.top : rc.left;
        int32_t& nFin = bRot ? rc.bottom : rc.right;
        const int32_t nPictoDebut = bRot ? rcPicto.top : rcPicto.left;
        const int32_t nPictoFin = bRot ? rcPicto.bottom : rcPicto.right;
        // The sums compare twice the centres, which avoids a division. For a title from 0 to 100,
        // a pictogram from 80 to 96 gives 176, above 100, so the edit ends at 79. One from 4 to 20
        // gives 24, so the edit begins at 21.
        if (nPictoDebut + nPictoFin >= nDebut + nFin)
            nFin = std::min(nFin, nPictoDebut - nEpaisseurCadre);
        else
            nDebut = std::max(nDebut, nPictoFin + nEpaisseurCadre);
    }
    // Clipped to the title band (inside the table).
    const tagRECT& rcB = rcGetBandeauTitre();
    rc.left = std::max(rc.left, rcB.left), rc.top = std::max(rc.top, rcB.top);
    rc.right = std::min(rc.right, rcB.right), rc.bottom = std::min(rc.bottom, rcB.bottom);
    // When the title lies outside the band the clipping can cross the sides; they are then joined,
    // so the width and height are 0 and not negative.
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    *prc = rc;
}

void CChampTable::_MAJTailleEtPositionSaisieLoupe() {
    CSaisie* pclSaisie = pclGetSaisieRecherche();
    QWidget* pFenetre = pGetFenetre();
    if (!pclSaisie || !pFenetre) return;
    tagRECT rc;
    __GetRectSaisieRecherche(&rc);
    // The edit lives on the table's parent: the table's place in it added.
    const QPoint pt = pFenetre->pos();
    rc.left += pt.x(), rc.right += pt.x();
    rc.top += pt.y(), rc.bottom += pt.y();
    // The size and position are recorded in the control first, then PositionneFenetre moves the
    // real window to the same rectangle, so both must be given the same values.
    pclSaisie->SetDimention_NoWindowCall(rc.right - rc.left, rc.bottom - rc.top);
    pclSaisie->SetPosition_NoWindowCall(rc.left, rc.top);
    CPositionneurFen clPos;
    clPos.PositionneFenetre(pclSaisie->pGetFenetre(), CRectangle2D(rc.left, rc.top, rc.right, rc.bottom), 0);
    // The edit and the table are siblings in the same parent, so the edit must be raised to be
    // seen over the title.
    if (QWidget* p = pclSaisie->pGetFenetre()) p->raise();
}

int CChampTable::_nInitTypeSaisieLoupe(int nCol) {
    CSaisie* pclSaisie = pclGetSaisieRecherche();
    CColonneDeTable* pclCol = pclGetColonneSure(nCol);
    if (!pclSaisie || !pclCol) return TYPESAISIE_TEXTE;
    CAny clMasque;
    if (auto* pclSource = dynamic_cast<CSaisie*>(pclCol->pclGetChamp())) {
        // The column's own edit: its type, its mask (the hexadecimal mask
        // with dashes for a GUID) and the stored form of dates and times.
        const ETYPESAISIE eType = pclSource->veGetTypeSaisie();
        // The type comes before the mask and the stored format, which depend on it. The type is
        // also returned, so that the opening knows whether to offer a calendar.
        pclSaisie->SetTypeSaisie(eType);
        pclSaisie->vSetklType(pclSource->veGetklType());
        if (pclSource->bEstGuid())
            SetCAnyEntier(&clMasque, eMT_HEXA_TIRETS);
        else
            clMasque = pclSource->clGetValeurMasque();
        pclSaisie->bChangeMasqueSaisie(clMasque, nullptr, nullptr, 0);
        if (CSaisie::sbDateOuHeureOuDuree(eType)) {
            CAny clFormat;
            SetCAnyTexte(&clFormat, pclSource->vpszGetFormatMemorise());
            pclSaisie->xSet_PropFormatMemorise(clFormat, nullptr);
        }
        return eType;
    }
    const wchar_t* pszRubrique = pclCol->pszGetRubriqueAffichageDirect();
    // This is the same test as in _nGetTypeSaisieLoupe, and both must agree: the edit would
    // otherwise accept text where _nGestionRecherche expects a number.
    if (pclCol->nGetType() != CColonneDeTable::TYPE_COMBO && pszRubrique && *pszRubrique &&
        !std::wcschr(pszRubrique, L'.') && pclCol->vbEstNumerique()) {
        pclSaisie->SetTypeSaisie(TYPESAISIE_NUMERIQUE);
        SetCAnyTexte(&clMasque, L"99999999999999999999");
        pclSaisie->bChangeMasqueSaisie(clMasque, nullptr, nullptr, 0);
        return TYPESAISIE_NUMERIQUE;
    }
    // The edit is shared by all columns, so the text case also sets its type and an empty mask;
    // otherwise it would keep those of the column opened before.
    pclSaisie->SetTypeSaisie(TYPESAISIE_TEXTE);
    SetCAnyTexte(&clMasque, L"");
    pclSaisie->bChangeMasqueSaisie(clMasque, nullptr, nullptr, 0);
    return TYPESAISIE_TEXTE;
}

void CChampTable::_OnModifSaisieLoupe() {
    CSaisie* pclSaisie = pclGetSaisieRecherche();
    const int nCol = m_nColSaisieRecherche;
    // The edit can also change while it is being prepared or hidden; with no column open for
    // search the change is ignored.
    if (!pclSaisie || !bModeRecherche() || nCol < 0) return;
    CTString s;
    pclSaisie->GetTextAffiche(&s);
    m_sTexteLoupe.Set(s.pszGet() ? s.pszGet() : L"");
    // The mode chosen at the opening decides what typing does: any filter mode refreshes the
    // filter, and 0 runs the search.
    if (m_nModeLoupeEffectif != 0) {
        _vGestionSaisieFiltrage(m_stPosLoupe, 0, 0);
        return;
    }
    _nGestionRecherche(nCol);
}

// ---------------------------------------------------------------------------
// Pictograms, clicks and the language's openings

int CChampTable::nGetEtatRecherche(const STPosLoupe& stPos, bool* pbFiltreTexte) {
    if (pbFiltreTexte) *pbFiltreTexte = false;
    const int nCol = stPos.nColonne;
    if (!_bPictoRechercheAtPos(stPos)) return 0;
    const bool bOuvert = bModeRecherche() && m_stPosLoupe.nColonne == nCol && m_stPosLoupe.nLigne == stPos.nLigne;
    const bool bSurvol = m_stSurvolPicto.nColonne == nCol && m_stSurvolPicto.nLigne == stPos.nLigne;
    const int nFiltre = vnGetTypeFiltreUserCol(nCol);
    const int nMode = nFiltre != 0 ? nFiltre : _nGetModeLoupeEffectif(stPos);
    // Plain search uses 3 when open, 2 under the mouse and 1 at rest; a filter uses 19 when set or
    // being typed, 18 under the mouse and 17 at rest. A filter already set on the column comes
    // before the default mode, and 0 means no pictogram.
    if (nMode == 0) return bOuvert ? 3 : bSurvol ? 2 : 1;
    // A filter: its text-filter pictogram for the text kinds.
    if (pbFiltreTexte) *pbFiltreTexte = nMode >= 31979 && nMode <= 31985 && nMode != 31982;
    if (nFiltre != 0 || (bOuvert && m_nModeLoupeEffectif != 0)) return 19;
    return bSurvol ? 18 : 17;
}

void CChampTable::_SetSurvolPictoRecherche(bool bSurvol, const STPosLoupe& stPos) {
    const STPosLoupe stAvant = m_stSurvolPicto;
    m_stSurvolPicto = bSurvol ? stPos : STPosLoupe{};
    // Mouse moves are frequent, so nothing is redrawn while the pointer stays on the same
    // pictogram. When it moves from one title to another, both are redrawn: the old one to lose
    // its highlight, the new one to gain it.
    if (stAvant.nColonne == m_stSurvolPicto.nColonne && stAvant.nLigne == m_stSurvolPicto.nLigne) return;
    if (stAvant.nColonne >= 0) InvalidateTitreColonne(stAvant.nColonne);
    if (m_stSurvolPicto.nColonne >= 0) InvalidateTitreColonne(m_stSurvolPicto.nColonne);
}

namespace {
// The telemetry of a click on a title pictogram (kind 4, the column from 1).
constexpr int32_t rech_TLM_PICTO_RECHERCHE = 4;
void rech_Telemetrie(CChampTable* pcl, int nCol) {
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(pcl, rech_TLM_PICTO_RECHERCHE, nCol + 1, 0);
    clTelemetrie.Fin();
}
}  // namespace

void CChampTable::_GestionClicSurPictoRechercheOuFiltre(const STPosLoupe& stPos) {
    const int nCol = stPos.nColonne;
    if (!pclGetColonneSure(nCol)) return;
    // An input opened from the title is not the menu's.
    m_bSaisieFiltreDepuisMenu = 0;
    CTientChamp clGarde(this);
    if (const int nFiltre = vnGetTypeFiltreUserCol(nCol); nFiltre != 0) {
        // A filtered column: its filter input, on the filter's type.
        if (bModeRecherche()) {
            // The column is compared before the mode is closed, since closing erases it. A second
            // click on the same pictogram therefore closes the input, while a click on another one
            // closes the first and opens the new one.
            const bool bIci = m_nColSaisieRecherche == nCol;
            _DesactiveModeRecherche();
            if (bIci || clGarde.bMort()) return;
        }
        rech_Telemetrie(this, nCol);
        if (clGarde.bMort()) return;
        // The filter's type is set by hand and the opening is asked with 2, so the mode is not
        // worked out again and the rows are not sorted.
        m_nModeLoupeEffectif = nFiltre;
        _ActiveModeRecherche(stPos, static_cast<int>(stPos.nLigne), 2);
        return;
    }
    if (bModeRecherche()) {
        const bool bMeme = m_stPosLoupe.nColonne == stPos.nColonne && m_stPosLoupe.nLigne == stPos.nLigne;
        _DesactiveModeRecherche();
        if (bMeme || clGarde.bMort()) return;
    } else {
        rech_Telemetrie(this, nCol);
        if (clGarde.bMort()) return;
    }
    _ActiveModeRecherche(stPos, static_cast<int>(stPos.nLigne), 1);
}

void CChampTable::_CMD_MenuRecherheEtFiltre_Recherche() {
    const int nCol = m_stPosLoupe.nColonne >= 0 ? m_stPosLoupe.nColonne : m_nColSaisieRecherche;
    if (!pclGetColonneSure(nCol)) return;
    // A copy is taken because _DesactiveModeRecherche resets m_stPosLoupe, and the position is
    // needed to open again at the same place.
    const STPosLoupe stPos = m_stPosLoupe;
    vDesactiveFiltreUtilisateur(nCol);
    if (bModeRecherche()) _DesactiveModeRecherche();
    // The mode is set to 0 before an opening with 0, which does not recompute it: the column opens
    // as a plain search even if its default is a filter.
    m_nModeLoupeEffectif = 0;
    STPosLoupe stOuvre = stPos;
    stOuvre.nColonne = nCol;
    _ActiveModeRecherche(stOuvre, static_cast<int>(stOuvre.nLigne), 0);
}

void CChampTable::ActiveModeFiltreOuRechercheKL(int nCol, int nMode, const wchar_t* pszTexte) {
    if (!s_bModeLoupeValide(nMode)) return;
    CColonneDeTable* pcl = pclGetColonneSure(nCol);
    if (!pcl || !pcl->bIsVisible() || bIsGrayed() || !_bPictoRechercheDirect(nCol)) return;
    if (nMode > 0 && !_bModeLoupeValidePourCol(nMode, nCol)) return;
    STPosLoupe stPos;
    stPos.nColonne = nCol;
    // An input opened by program is not the menu's.
    m_bSaisieFiltreDepuisMenu = 0;
    m_nModeLoupeEffectif = nMode > 0 ? nMode : 0;
    // A filter opens without sorting the rows, while a search sorts the column first so that the
    // rows follow its order.
    _ActiveModeRecherche(stPos, 0, nMode > 0 ? 2 : 0);
    if (!bModeRecherche() || m_nColSaisieRecherche != nCol || !pszTexte || !*pszTexte) return;
    SetTexteRechercheLoupe(pszTexte);
    // The given text is left selected, so the first key the user types replaces it.
    if (CSaisie* pclSaisie = pclGetSaisieRecherche()) pclSaisie->SelectionneTout(1);
    if (nMode > 0)
        _vGestionSaisieFiltrage(stPos, 0, 0);
    else
        _nGestionRecherche(nCol);
}

// ---------------------------------------------------------------------------
// Data items and child lookup

int CChampTable::_vnRechercheAttributLieARubrique(const wchar_t* pszRubrique) {
    if (!pszRubrique || !*pszRubrique) return -1;
    // "FICHIER.RUBRIQUE" of the browsed file: the item alone.
    const wchar_t* pszFichier = rclGetAccesDirect()._vpszGetNomFicParcourt();
    if (pszFichier && *pszFichier) {
        const size_t n = std::wcslen(pszFichier);
        // With the file CLIENT and "CLIENT.NOM", six characters agree and the next one is a dot,
        // so the pointer moves on seven and leaves "NOM". The dot test keeps "CLIENTS.NOM" from
        // being cut, and an item of another file keeps its prefix.
        if (STR_nNCompare<wchar_t>(pszRubrique, pszFichier, static_cast<int>(n), rech_OPT_CASSE) == 0 &&
            pszRubrique[n] == L'.')
            pszRubrique += n + 1;
    }
    for (int i = 0, nNb = nGetNbColonneEtAttribut(); i < nNb; ++i)
        if (CColonneDeTable* pcl = pclGetColonneByCreateOrder(i); pcl && pcl->bEstLieARubriqueAffichage(pszRubrique))
            return i;
    return -1;
}

void CChampTable::GetFirstKey(const wchar_t* pszFichier, CAny* pclValeur) {
    INQContextExtended* piContexte = vpclGetNQContext();
    if (!pclValeur || !piContexte) return;
    const std::wstring sCle = CMoteurNQ(piContexte).sPremiereCle(pszFichier);
    // A file without a key leaves *pclValeur as the caller gave it: its type is changed only when
    // there is a name to store.
    if (sCle.empty()) return;
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(sCle.c_str());
}

void CChampTable::vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return;
    for (int i = 0, nNb = nGetNbColonneEtAttribut(); i < nNb; ++i) {
        CColonneDeTable* pcl = pclGetColonneByCreateOrder(i);
        if (!pcl) continue;
        // Each column is registered so that a search by name in the container finds it directly,
        // without going through the table. Whatever is added here must be removed in the same way
        // by vDelFilsToTableRechAnyChild.
        pclConteneur->AddChampToTableRechAnyChild(pcl);
        // An indexed column ("NOM[2]") also answers to its base name.
        if (pcl->bEstColIndice())
            if (const CNomStandard* pclNom = pcl->vczGetNomCacheRechKL())
                pclConteneur->AddChampToTableRech_WithName(pcl, pclNom->pszGetNomStandard());
    }
}

void CChampTable::vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) {
    if (!pclConteneur) return;
    for (int i = 0, nNb = nGetNbColonneEtAttribut(); i < nNb; ++i) {
        CColonneDeTable* pcl = pclGetColonneByCreateOrder(i);
        if (!pcl) continue;
        // The entries are removed under the same two names they were added with. An entry left
        // behind would keep pointing at a column after it is gone.
        pclConteneur->DelChampToTableRechAnyChild(pcl);
        if (pcl->bEstColIndice())
            if (const CNomStandard* pclNom = pcl->vczGetNomCacheRechKL())
                pclConteneur->DelChampToTableRech_WithName(pcl, pclNom->pszGetNomStandard());
    }
    _DelRuptureTableRechAnyChild(pclConteneur, nOptions);
    if (CChamp* pclParent = pclGetZoneRepeteeParent(); pclParent && pclParent != this)
        pclParent->vDelFilsToTableRechAnyChild(pclConteneur, nOptions);
}

void CChampTable::_DelRuptureTableRechAnyChild(CConteneurChamp*, int) {
    // The controls of the break headers and footers (from the last break)
    // leave with the breaks' own controls; no break holds any yet.
}
