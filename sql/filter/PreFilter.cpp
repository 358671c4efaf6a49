/*
 * Turns a condition tree into ranges of column bounds for one data access, counts what each range
 * would read, and picks the key to read by or a sequential read. Bounds lie in one flat vector,
 * with parallel tables for where each range starts and whether it is contradictory; AND feeds the
 * current range, OR opens another. vxLanceRecherche runs the steps in a fixed order: collect,
 * clean, count, expand IN lists, build composite-key conditions, reduce, weigh. A reduction fills
 * a second pair of vectors that then serve as the active ranges. Later calls move from range to
 * range, and xReset refreshes values and counts, for a join at each outer row.
 */
#include "sql/filter/PreFilter.h"

#include <algorithm>
#include <cstddef>
#include <cwctype>
#include <memory_resource>
#include <string>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "sql/filter/Borne.h"
#include "sql/filter/Condition.h"
#include "sql/filter/ConditionCleComp.h"
#include "sql/filter/Interval.h"
#include "sql/filter/detail/NomsFiltre.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/predicats/OpFullText.h"
#include "sql/operandes/InfoSelectPartiel.h"
#include "sql/operandes/TableauTri.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/TableHints.h"
#include "sql/types/TypesNQ.h"
#include "sql/expressions/CopieContexte.h"

using filter_detail::bMemeNom;

namespace {

int eOp(const COpExpression* pcl) { return static_cast<int>(pcl->eGetOp()); }

// Relies on the order of the enum: whatever lies from OPINFERIEUR to OPSUPERIEUREGAL passes as a
// comparison, so an enumerator inserted between them would pass too.
bool bComparaison(int e) { return e == OPEGAL || (e >= OPINFERIEUR && e <= OPSUPERIEUREGAL); }

// Calls f on each column node under a node (the node itself when it is one).
template <typename F>
void PourColonnes(COpExpression* pcl, F& f) {
    if (!pcl) return;
    if (pcl->eGetOp() == OPCOL) {
        f(static_cast<COpColonne*>(pcl));
        return;
    }
    // The cursor n is moved on by pclOperandeSuivant, which gives null after the last operand. The
    // walk is depth first, so columns reach f in the order of the operands.
    unsigned n = 0;
    while (COpExpression* p = pcl->pclOperandeSuivant(n)) PourColonnes(p, f);
}

// The column nodes under a node (the node itself when it is one).
void Colonnes(COpExpression* pcl, std::vector<COpColonne*>& tab) {
    auto f = [&](COpColonne* p) { tab.push_back(p); };
    PourColonnes(pcl, f);
}

// True when an internal parameter sits anywhere in the tree. The constructor stores the opposite
// in m_bEvaluable.
bool bParametre(const COpExpression* pcl) {
    if (!pcl) return false;
    if (pcl->bIsParamInterne()) return true;
    unsigned n = 0;
    while (COpExpression* p = pcl->pclOperandeSuivant(n))
        if (bParametre(p)) return true;
    return false;
}

// Arithmetic and function kinds: a condition over such a node gives no
// range on the column beneath.
bool bKindCalcul(int e) {
    // Each pair is an inclusive span of operator codes, tied to the numeric values of the enum:
    // renumbering it means redoing this table. A code of 45 falls in {42, 46} and gives true; 47
    // lies between {42, 46} and {50, 57} and gives false.
    static const int tab[][2] = {{0, 6},     {27, 31},   {42, 46},   {50, 57},   {59, 96},   {103, 103},
                                 {106, 108}, {110, 116}, {118, 132}, {134, 149}, {156, 170}, {172, 182},
                                 {185, 185}, {187, 187}, {192, 201}};
    for (const auto& p : tab)
        if (e >= p[0] && e <= p[1]) return true;
    return false;
}

// A computation counts only when a column lies beneath it, so one made of literals alone, as on
// the right of col = 1 + 2, does not. The search goes down the whole tree, because the computation
// may sit below the comparison or deeper still.
bool bCalculSurRubrique(COpExpression* pcl) {
    if (!pcl) return false;
    if (bKindCalcul(eOp(pcl)) && pcl->vpclGetPremiereColonne()) return true;
    unsigned n = 0;
    while (COpExpression* p = pcl->pclOperandeSuivant(n))
        if (bCalculSurRubrique(p)) return true;
    return false;
}

// The source files of the node's columns: whether one occurs twice,
// whether there are several, whether none is this access's.
struct SFichiers {
    bool bDouble = false;
    bool bPlusieurs = false;
    // Starts true and stays so when the node holds no column at all, so such a node is handled
    // like one on another file.
    bool bAutreFichier = true;
};
SFichiers Fichiers(COpExpression* pcl, IDataAccess* piAcces) {
    // The distinct file names, as the columns hold them: a condition names
    // few, kept in place (the columns outlive the call).
    constexpr size_t knEnPlace = 8;
    const wchar_t* tabEnPlace[knEnPlace];
    std::vector<const wchar_t*> tabPlus;
    size_t nNoms = 0;
    // Reads the names as one list although they lie in two places. With eight places in the array,
    // name 7 is tabEnPlace[7] and name 8 is tabPlus[0].
    const auto Nom = [&](size_t i) { return i < knEnPlace ? tabEnPlace[i] : tabPlus[i - knEnPlace]; };
    SFichiers s;
    auto f = [&](COpColonne* p) {
        const wchar_t* psz = p->pszGetFileName();
        // A missing file name is kept as an empty string, so the list itself holds no null
        // pointer.
        if (!psz) psz = L"";
        for (size_t i = 0; i < nNoms; ++i)
            if (bMemeNom(Nom(i), psz)) {
                // A name met again only raises the flag and is not stored twice, so nNoms counts
                // distinct files: two columns of one file give bDouble with nNoms at 1.
                s.bDouble = true;
                return;
            }
        if (nNoms < knEnPlace) tabEnPlace[nNoms] = psz;
        else tabPlus.push_back(psz);
        ++nNoms;
    };
    PourColonnes(pcl, f);
    s.bPlusieurs = nNoms > 1;
    if (nNoms == 0) return s;
    s.bAutreFichier = true;
    // The alias is tried against each name first. The access's own name is asked for only when
    // none matched, which lets a condition written with the table name still count as this
    // access's.
    const wchar_t* pszAlias = piAcces->pszGetAliasNameInQuery();
    for (size_t i = 0; i < nNoms && s.bAutreFichier; ++i)
        if (bMemeNom(Nom(i), pszAlias)) s.bAutreFichier = false;
    if (s.bAutreFichier) {
        const wchar_t* pszNom = piAcces->pszGetName();
        for (size_t i = 0; i < nNoms && s.bAutreFichier; ++i)
            if (bMemeNom(Nom(i), pszNom)) s.bAutreFichier = false;
    }
    return s;
}

// Whether the column's table alias is this access's alias in the query
// (pszAlias, the access's upper-cased alias).
bool bDeCetAcces(const COpExpression* pclColonne, const wchar_t* pszAlias) {
    return pclColonne && pclColonne->eGetOp() == OPCOL &&
           bMemeNom(static_cast<const COpColonne*>(pclColonne)->clGetColonne().pszGetAlias(), pszAlias);
}

// The column a bound of the node's left operand is on: the operand's best
// key column of this access, else its first column.
COpColonne* pclColonneBorne(COpExpression* pclGauche, IDataAccess* piAcces) {
    if (COpColonne* pclMeilleure = pclGauche ? pclGauche->pclGetBestColonne(piAcces) : nullptr)
        return pclMeilleure;
    const COpExpression* p = pclGauche ? pclGauche->vpclGetPremiereColonne() : nullptr;
    // The cast below holds only for an OPCOL node, so a first column of another kind gives no
    // bound column. Callers must accept null: __xAjouteBorne then skips the tightening.
    if (!p || p->eGetOp() != OPCOL) return nullptr;
    auto* pcl = const_cast<COpColonne*>(static_cast<const COpColonne*>(p));
    COpColonne* pclMeilleure = pcl->pclGetBestColonne(piAcces);
    return pclMeilleure ? pclMeilleure : pcl;
}

// Whether a key on this access's column cannot serve the comparison with the
// other side as a range: an 8-bit text key runs in its code page's byte order
// while a comparison of an 8-bit text with a wide one runs in code point
// order (code page 1252 puts Œ and € before Å), so a range of the one order
// read along the other drops records. Equality and IN keep their ranges: one
// value maps to one key form whatever the order.
bool bOrdreTexteIncompatible(int e, const COpExpression* pclCol, const COpExpression* pclAutre) {
    if (e != OPINFERIEUR && e != OPINFERIEUREGAL && e != OPSUPERIEUR && e != OPSUPERIEUREGAL && e != OPBETWEEN)
        return false;
    // With one side unknown the answer is compatible, and the caller goes on to build its range.
    if (!pclCol || !pclAutre) return false;
    const eNQTYPES eCol = pclCol->eGetTypeNQ();
    const eNQTYPES eAutre = pclAutre->eGetTypeNQ();
    const bool bColHuitBits = eCol == NQTYPE_TEXTE || eCol == NQTYPE_MEMO_TEXTE_4 || eCol == NQTYPE_MEMO_TEXTE_4_BIS ||
                              eCol == NQTYPE_MEMO_TEXTE;
    return bColHuitBits && (eAutre == NQTYPE_TEXTE_UNICODE || eAutre == NQTYPE_MEMO_UNICODE);
}

// The condition mirrored: operands exchanged, < and >, <= and >= swapped.
void InverseCondition(COpExpression* pcl) {
    // This rewrites the expression tree itself, not a copy: 5 < col becomes col > 5, which selects
    // the same records. For an operator outside the four order comparisons, such as =, just the
    // operands change places.
    pcl->SwapOperande12();
    switch (eOp(pcl)) {
        case OPINFERIEUR: pcl->SetOp(OPSUPERIEUR); break;
        case OPSUPERIEUR: pcl->SetOp(OPINFERIEUR); break;
        case OPINFERIEUREGAL: pcl->SetOp(OPSUPERIEUREGAL); break;
        case OPSUPERIEUREGAL: pcl->SetOp(OPINFERIEUREGAL); break;
        default: break;
    }
}

// -1, 0 or 1 as the column compares a with b.
int nCompare(COpExpression* pclColonne, CAny* a, CAny* b) {
    // Equality is asked first and "less than" second, through the column's own operators, so the
    // column's comparison rules apply rather than a plain comparison of values. Whatever is
    // neither equal nor less comes out as 1.
    int n = 0;
    pclColonne->nOpEgalite(*a, *b, &n);
    if (n) return 0;
    n = 0;
    pclColonne->nOpInferieur(*a, *b, &n);
    return n ? -1 : 1;
}

bool bEstParametre(const COpExpression* pcl) { return pcl && pcl->eGetOp() == OPPARAM; }
bool bEstColonne(const COpExpression* pcl) { return pcl && pcl->eGetOp() == OPCOL; }


// The full-text index an ORDER BY item's search runs on the access, for
// CRequeteSelect::bGetCleSimplePourTri (its area cannot see the search node).
bool bCleFullTextTriPreFilter(COpExpression* pcl, IDataAccess* piAcces, CXYString<wchar_t>* psCle) {
    auto* pclTexte = dynamic_cast<COpFullText*>(pcl);
    if (!pclTexte || !piAcces) return false;
    IOpFullText* pi = piAcces->piGetOpFullText(pclTexte->pszGetTable(), pclTexte->pszGetIndex(), L"",
                                               pclTexte->bGetTout());
    if (!pi) return false;
    // The name is copied into psCle before pi is released, since psz may point into that object.
    // psCle is written only when the function returns true.
    const wchar_t* psz = pi->vpszGetNom();
    const bool b = psz && *psz;
    if (b) *psCle = CXYString<wchar_t>(psz);
    pi->vRelease();
    return b;
}

// The hook is installed as a side effect of initialising this constant: the comma expression
// assigns the pointer and then yields true. Code that runs before this initialisation does not
// have the hook yet.
[[maybe_unused]] const bool s_bCleFullTextTriPreFilter =
    (CRequeteSelect::s_pfnCleFullTextTri = &bCleFullTextTriPreFilter, true);

}  // namespace

// ---- Construction ----

CPreFilter::CPreFilter() = default;

// Takes a reference on the condition, on the query it belongs to and on the hints; the destructor
// gives back all three. No analysis happens here: the bounds appear when vxLanceRecherche runs.
CPreFilter::CPreFilter(COpExpression* pclCondition, int bModeFiltre, int bJointure, CTableHints* pclHints)
    : m_pclExpression(pclCondition), m_pclHints(pclHints), m_bModeFiltre(bModeFiltre), m_bJointure(bJointure) {
    if (m_pclExpression) {
        m_pclExpression->AddRef();
        m_piRequete = m_pclExpression->pclGetRequete();
        if (m_piRequete) m_piRequete->vAddRef();
        m_bEvaluable = !bParametre(m_pclExpression);
    }
    if (m_pclHints) m_pclHints->AddRef();
}

CPreFilter::~CPreFilter() {
    // The two vectors own different objects, because __xReduitBorne builds new bounds for the
    // second instead of sharing pointers. Deleting both lists therefore frees each bound once.
    // TriePlage keeps to this rule when it moves reduced bounds into the first vector.
    for (CBorne* p : m_tabBorne) delete p;
    for (CBorne* p : m_tabBorneFusion) delete p;
    __LibereCleComp();
    if (m_pclExpression) m_pclExpression->dwRelease();
    if (m_piRequete) m_piRequete->vRelease();
    if (m_pclHints) m_pclHints->dwRelease();
}

// The end is exclusive: the start of the next range, or the bound count for the last one. With
// starts {0, 2} and five bounds, range 0 covers indexes 0 and 1, and range 1 covers 2 to 4.
int CPreFilter::nGetFinPlage(int r) const {
    return r + 1 < nGetNbPlage() ? _tabDebut()[static_cast<size_t>(r) + 1] : nGetNbBorne();
}

// The same end computed on the unreduced vectors alone, for the steps that edit m_tabBorne and
// m_tabDebutPlage directly.
int CPreFilter::__nFinPlageBrute(int r) const {
    return r + 1 < static_cast<int>(m_tabDebutPlage.size()) ? m_tabDebutPlage[static_cast<size_t>(r) + 1]
                                                             : static_cast<int>(m_tabBorne.size());
}

// ---- The analysis ----

bool CPreFilter::vxLanceRecherche(IDataAccess* piAcces, const wchar_t* pszCle) {
    // Without a condition or an access nothing is analysed and false comes back. Otherwise the
    // result says whether more than one range is left to walk, not whether a filter was found.
    if (!m_pclExpression || !piAcces) return false;
    // The table's record count is asked once for the whole search.
    struct SCompte {
        // The guard ends the caching of the table count on every way out, a thrown exception
        // included. Without it a count taken during this search would go on answering
        // __llNbEnrTable later.
        CPreFilter& f;
        ~SCompte() {
            f.m_bCompteRecherche = false;
            f.m_piAccesCompte = nullptr;
        }
    } compte{*this};
    m_bCompteRecherche = true;
    m_piAccesCompte = nullptr;
    // Evaluated first because the steps below read operand values to build, compare and tighten
    // bounds. The padding comes next, and before any bound is built, so that bounds start from the
    // padded texts.
    m_pclExpression->bEvalue();
    _PrepareValeurAvecEspace(m_pclExpression);
    _xRechercheBorne(m_pclExpression, piAcces, nullptr);
    m_bRequeteUnion = m_piRequete && m_piRequete->vbRequeteUnion();
    if (!m_bModeFiltre) {
        ITableDesc* piDesc = piAcces->piGetTableDesc();
        // The description must be released on both paths, so an exception is caught only to
        // release it and is then thrown on.
        try {
            __NettoyagePlage(piDesc);
        } catch (...) {
            if (piDesc) piDesc->vRelease();
            throw;
        }
        if (piDesc) piDesc->vRelease();
    }
    _VerifFiltreInutile();
    _NettoyageConditionInverse();
    // The plain constant bounds are counted before the IN lists are expanded, because
    // __RemoveSlowerIn measures each list against what the other bounds of its range let be read.
    _xPreCalculStatSimple(piAcces);
    __ExpandIn(piAcces);
    // _bAvantBorne compares range numbers first, so sorting cannot move a bound out of its range
    // and the start indexes stay right.
    if (m_bModeFiltre) std::stable_sort(m_tabBorne.begin(), m_tabBorne.end(), _bAvantBorne);
    _xRechercheCleComp(piAcces, 0, pszCle);
    // A condition that is a false literal selects nothing.
    if (m_pclExpression->eGetOp() == OPLIT) {
        if (CAny* pclValeur = m_pclExpression->pclGetValeur()) {
            // The cast works on a copy, so the literal in the tree keeps its type. b starts at 1:
            // a null value or a conversion that does not succeed leaves the condition counted as
            // not false, and only a value read as 0 marks range 0 as empty.
            CAny clBooleen = *pclValeur;
            int b = 1;
            if (!clBooleen.bIsNull() && clBooleen.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1) <= 99 &&
                clBooleen.nGetI4(&b) < 100 && !b)
                m_tabPlageVide[0] = 1;
        }
    }
    // The member itself is the loop counter, because __xReduitBorne works on m_nPlageCourante.
    for (m_nPlageCourante = 0; m_nPlageCourante < static_cast<int>(m_tabDebutPlage.size()); ++m_nPlageCourante)
        __xReduitBorne();
    _xCalculStat(piAcces);
    // Ranges are folded only when no composite-key condition was made, since those conditions were
    // built from the bounds that folding would delete.
    if (m_tabCondCleComp.empty()) {
        __SupprimePlagesInutiles(piAcces);
        __FusionnePlageMonoRubriqueIntersection();
    }
    // This comes before the sequential check because it can replace m_llNbEnrTotal with a smaller
    // estimate, which __CheckSeqScan then compares with the size of the table.
    __CheckOptimTop(piAcces);
    __CheckSeqScan(piAcces);
    m_nPlageCourante = 0;
    if (nGetNbPlage() == 1 && m_bJointure) __xInitJointureCleFixe();
    return nGetNbPlage() > 1;
}

void CPreFilter::_PrepareValeurAvecEspace(COpExpression* pcl) {
    if (!pcl) return;
    // Anything but a comparison is only a way down: AND, OR and the like pass the call to their
    // operands. The padding concerns a plain column against an operand that holds no column, the
    // form checked below.
    if (!bComparaison(eOp(pcl))) {
        unsigned n = 0;
        while (COpExpression* p = pcl->pclOperandeSuivant(n)) _PrepareValeurAvecEspace(p);
        return;
    }
    COpExpression* pclGauche = pcl->pclGetOperande1();
    COpExpression* pclDroite = pcl->pclGetOperande2();
    if (!bEstColonne(pclGauche) || !pclDroite || pclDroite->vpclGetPremiereColonne()) return;
    int bEspace = 0, bSansEspace = 0, nTaille = 0;
    CConditionSimple::s_RecupTypeRubriqueEspace(pclGauche, &bEspace, &bSansEspace, &nTaille);
    if (!bEspace) return;
    CAny* pclValeur = pclDroite->pclGetValeur();
    if (pclDroite->vbIsBorneSupLike()) {
        // Only an xBase file pads the upper end of a LIKE pattern.
        IItemData* piItem = static_cast<COpColonne*>(pclGauche)->piGetItemData();
        IDataAccess* pi = piItem ? piItem->piGetDataAccess() : nullptr;
        if (!pi || !pi->vbIsXBase()) return;
        if (!(pcl->wGetTypeCle() & 0x40)) pclValeur = pclDroite->pclGetValeurSupLike();
    }
    if (!pclValeur) return;
    CXYString<char> s;
    if (pclValeur->__nFillString(s, nullptr) >= 100) return;
    std::string sTexte = s.pszGet() ? s.pszGet() : "";
    // The text is filled with spaces up to the size of the column: with nTaille at 8, "abc" gets
    // five spaces. A text already that long or longer is left uncut.
    if (static_cast<int>(sTexte.size()) < nTaille) sTexte.append(static_cast<size_t>(nTaille) - sTexte.size(), ' ');
    auto* pclPrepare = new CAny;
    pclPrepare->__SetType(ANYTYPE_KLPSTRA);
    pclPrepare->SetValueFromANSI(sTexte.c_str());
    // The padded text is set on the operand in the tree, so the bounds built afterwards from this
    // operand find it there.
    pclDroite->SetValeur(pclPrepare);
}

// The new range is opened late, when a bound is about to be added, and the request is cleared at
// once. So only the first bound after an OR opens a range and the following ones join it; a branch
// that gives no bound leaves no empty range behind.
void CPreFilter::__NouvellePlageSiDemandee(int* pbNouvellePlage) {
    if (!pbNouvellePlage || !*pbNouvellePlage) return;
    __xNouvellePlage();
    *pbNouvellePlage = 0;
}

// The new range starts at the current bound count, so it is empty until a bound is appended. The
// start table and the empty-range flags grow together, one entry each, and the new range becomes
// the current one.
void CPreFilter::__xNouvellePlage() {
    m_tabDebutPlage.push_back(nGetNbBorne());
    m_tabPlageVide.push_back(0);
    m_nPlageCourante = nGetNbPlage() - 1;
}

// Takes over the bound: it is deleted here if the vector cannot grow. Bounds are appended at the
// end, so the current range has to be the last one. Appending for an earlier range would put the
// bound inside the indexes of the last.
void CPreFilter::__Ajoute(CBorne* pclBorne) {
    pclBorne->SetPlage(m_nPlageCourante);
    try {
        // Room for a few bounds at the first one (one or two a column).
        if (m_tabBorne.empty()) m_tabBorne.reserve(8);
        m_tabBorne.push_back(pclBorne);
    } catch (...) {
        delete pclBorne;
        throw;
    }
}

void CPreFilter::AjouteBorneInfinie(COpColonne* pclColonne) {
    auto* pcl = new CBorne(pclColonne);
    pcl->SetInifini();
    // The bound is numbered for the last range, where appending puts it, rather than for
    // m_nPlageCourante.
    pcl->SetPlage(nGetNbPlage() - 1);
    try {
        m_tabBorne.push_back(pcl);
    } catch (...) {
        delete pcl;
        throw;
    }
}

void CPreFilter::__xAjouteBorneInfiniePourChaqueColonne(COpExpression* pcl, IDataAccess* piAcces) {
    // One unbounded bound per column of this table, each name once.
    std::vector<COpColonne*> tab;
    Colonnes(pcl, tab);
    std::vector<const wchar_t*> vus;
    for (COpColonne* p : tab) {
        COpColonne* pclMeilleure = p->pclGetBestColonne(piAcces);
        // A column for which this access offers no best column is passed over, so a condition on
        // such columns alone adds nothing. The names compared are those of the columns found, not
        // of the columns as written, so two columns leading to the same one give a single bound.
        if (!pclMeilleure) continue;
        const wchar_t* pszNom = pclMeilleure->clGetColonne().pszGetNom();
        if (std::any_of(vus.begin(), vus.end(), [&](const wchar_t* v) { return bMemeNom(v, pszNom); })) continue;
        vus.push_back(pszNom);
        AjouteBorneInfinie(pclMeilleure);
    }
}

void CPreFilter::__xAjouteBorneInfinieSurBestKey(COpExpression* pcl, IDataAccess* piAcces) {
    if (COpColonne* pclMeilleure = pcl ? pcl->pclGetBestColonne(piAcces) : nullptr) AjouteBorneInfinie(pclMeilleure);
}

// Walks the condition and turns its leaves into bounds. pbNouvellePlage carries a pending request
// for a new range down the tree and back up; null, as at the root, means that none can be pending.
// Where _vbModeOptimKVReqOrServer answers true, most leaves that give no range are left out
// instead of adding an unbounded bound.
void CPreFilter::_xRechercheBorne(COpExpression* pcl, IDataAccess* piAcces, int* pbNouvellePlage) {
    if (!pcl) return;
    // A disjunction flagged as too large is not split into ranges. Each of its columns gets an
    // unbounded bound, which selects more than the condition does but stays a single range.
    if (pcl->nGetFlagsB() & COpExpression::FLAGB_TROP_GRAND_DISJONCTIF) {
        __NouvellePlageSiDemandee(pbNouvellePlage);
        __xAjouteBorneInfiniePourChaqueColonne(pcl, piAcces);
        return;
    }
    if (pcl->eGetOp() == OPRECHERCHETEXTE) {
        __NouvellePlageSiDemandee(pbNouvellePlage);
        // A search that stands alone has no column to carry its bound, so the bound refers to the
        // full-text operator instead. The key flag keeps the deletion loop of __NettoyagePlage
        // from dropping it, and the constant flag lets it be counted.
        auto* pclBorne = new CBorne(nullptr);
        pclBorne->SetOpFullText(static_cast<COpFullText*>(pcl)->piGetOpFullTextNQ(piAcces));
        CAny clZero;
        clZero.__SetType(ANYTYPE_KLR8);
        auto* pclLit = new COpLitteral(clZero, 0, 1, pcl->pclGetRequete());
        pclBorne->SetInf(OPSUPERIEUR, pclLit);
        pclBorne->SetFlag(CBorne::FLAG_CONSTANTE, true);
        pclBorne->SetFlag(CBorne::FLAG_SUR_CLE, true);
        __Ajoute(pclBorne);
        return;
    }
    COpExpression* pclGauche = pcl->pclGetOperande1();
    COpExpression* pclDroite = pcl->pclGetOperande2();
    if (!pclGauche && !pclDroite) return;
    if (pcl->eGetOp() == OPOR) m_bOu = 1;
    if (pcl->eGetOp() == OPAND || pcl->eGetOp() == OPOR) {
        // After the left branch of an OR, what follows opens a new range,
        // whether that branch added bounds, only tightened bounds already in
        // the range, or gave none on this table (then its range holds no
        // bound of its own and the table is read whole): the right branch
        // must never be ANDed with the left one.
        _xRechercheBorne(pclGauche, piAcces, pbNouvellePlage);
        // With a = 1 OR b = 2 the left leaf goes into range 0, the request is set to 1, and the
        // leaf b = 2 opens range 1 and clears it. In (a = 1 OR b = 2) AND c = 3 the bound on c
        // joins the last range only; range 0 merely stays wider than it could be.
        int bNouvelle = pcl->eGetOp() == OPOR ? 1 : 0;
        if (pbNouvellePlage) bNouvelle |= *pbNouvellePlage;
        _xRechercheBorne(pclDroite, piAcces, &bNouvelle);
        // The state goes back to the enclosing node: if the right branch added no bound the
        // request is still pending, and the next leaf outside this node opens the range.
        if (pbNouvellePlage) *pbNouvellePlage = bNouvelle;
        return;
    }
    const COpExpression* pclColGauche = pclGauche ? pclGauche->vpclGetPremiereColonne() : nullptr;
    const COpExpression* pclColDroite = pclDroite ? pclDroite->vpclGetPremiereColonne() : nullptr;
    const bool bTexteGauche = pclGauche && pclGauche->eGetOp() == OPRECHERCHETEXTE;
    if (bTexteGauche || (pclDroite && pclDroite->eGetOp() == OPRECHERCHETEXTE)) {
        if (_vbModeOptimKVReqOrServer()) return;
        __NouvellePlageSiDemandee(pbNouvellePlage);
        auto* pclTexte = static_cast<COpFullText*>(bTexteGauche ? pclGauche : pclDroite);
        const wchar_t* pszFichier = pclTexte->pszGetTable();
        // A search on this access's table, known by alias or by name, gives a real bound. A search
        // on another table cannot limit this one, so the best key is read unbounded.
        if (bMemeNom(pszFichier, piAcces->pszGetAliasNameInQuery()) || bMemeNom(pszFichier, piAcces->pszGetName()))
            __xAjouteNouvelleBorne(piAcces, pcl);
        else
            __xAjouteBorneInfinieSurBestKey(pcl, piAcces);
        return;
    }
    if (pclColGauche || pclColDroite) {
        _xAjouteBorneColonne(pclColGauche, pclColDroite, pcl, piAcces, pbNouvellePlage);
    } else if (!_vbModeOptimKVReqOrServer()) {
        __NouvellePlageSiDemandee(pbNouvellePlage);
        __xAjouteBorneInfinieSurBestKey(pcl, piAcces);
    }
}

void CPreFilter::_xAjouteBorneColonne(const COpExpression* pclGauche, const COpExpression* pclDroite,
                                      COpExpression* pcl, IDataAccess* piAcces, int* pbNouvellePlage) {
    // From here on the left side holds a column. A null pclDroite then means that the other side
    // is a value without a column; a non-null one means that columns stand on both sides, as in a
    // join.
    if (!pclGauche && pclDroite) {
        InverseCondition(pcl);
        pclGauche = pclDroite;
        pclDroite = nullptr;
    }
    const SFichiers f = Fichiers(pcl, piAcces);
    if (f.bAutreFichier) {
        if (_vbModeOptimKVReqOrServer()) return;
        __NouvellePlageSiDemandee(pbNouvellePlage);
        __xAjouteBorneInfinieSurBestKey(pcl, piAcces);
        return;
    }
    const int e = eOp(pcl);
    // The access's alias as the query writes it, asked once: the names are
    // compared without regard to case, so its upper-cased form (which the
    // access builds on each call) would answer the same.
    const wchar_t* pszAlias = nullptr;
    const auto DeCetAcces = [&](const COpExpression* pclColonne) {
        if (!pszAlias) {
            pszAlias = piAcces->pszGetAliasNameInQuery();
            if (!pszAlias) pszAlias = L"";
        }
        return bDeCetAcces(pclColonne, pszAlias);
    };
    bool bCalcul = bCalculSurRubrique(pcl);
    // For an equality on this access's column only a computation on the left side matters. In T.a
    // = U.b + 1 the right side is one value for each outer row, so T.a can still be read by its
    // key. With the same file named twice the wider test stands, since both sides then move with
    // one record.
    if (e == OPEGAL && bCalcul && !f.bDouble && DeCetAcces(pclGauche))
        bCalcul = bCalculSurRubrique(pcl->pclGetOperande1());
    // A sub-query operand is taken as correlated: its value may change with
    // the outer record.
    const bool bSousRequete = (pcl->pclGetOperande1() && pcl->pclGetOperande1()->eGetOp() == OPSOUSREQUETE) ||
                              (pcl->pclGetOperande2() && pcl->pclGetOperande2()->eGetOp() == OPSOUSREQUETE);
    const bool bBloque = bCalcul || f.bDouble || bSousRequete;
    COpExpression* pclValeur = pcl->pclGetOperande2();
    const bool bComparable = e == OPEGAL || (e >= OPINFERIEUR && e <= OPNECONTIENTPAS) || e == OPCONTIENTSOUPLE ||
                             e == OPIN || e == OPBETWEEN;
    // LIKE and IN pass unless a computation is over a column. A comparison between two columns
    // passes when nothing blocks it. A comparison with a value also needs an operator from the
    // comparable set and an operand that has a value now.
    bool bAjoute = !bCalcul && (e == OPLIKE || e == OPIN || (!bBloque && pclDroite) ||
                                (!bBloque && bComparable && pclValeur && pclValeur->bHasValeur()));
    if (!bAjoute) {
        if (_vbModeOptimKVReqOrServer()) return;
        // A condition that gives no range still has to be represented, or an OR branch would
        // vanish from the selection; its columns are therefore read unbounded. Only a condition
        // over several files and without a computation goes on past this point.
        __NouvellePlageSiDemandee(pbNouvellePlage);
        __xAjouteBorneInfiniePourChaqueColonne(pcl, piAcces);
        if (bCalcul || !f.bPlusieurs) return;
    }
    {
        // An 8-bit text key ranged by a wide value: the records are read
        // along the whole key and the condition decides each one.
        const bool bGaucheIci = DeCetAcces(pclGauche) || !pclDroite;
        const COpExpression* pclCol = bGaucheIci ? pclGauche : pclDroite;
        const COpExpression* pclAutre = pclDroite ? (bGaucheIci ? pclDroite : pclGauche) : pclValeur;
        if (bOrdreTexteIncompatible(e, pclCol, pclAutre)) {
            // When bAjoute is false the unbounded bounds were already added above, so they are
            // added here only in the other case and never twice.
            if (bAjoute && !_vbModeOptimKVReqOrServer()) {
                __NouvellePlageSiDemandee(pbNouvellePlage);
                __xAjouteBorneInfiniePourChaqueColonne(pcl, piAcces);
            }
            return;
        }
    }
    // The bound goes on this table's column: a join written the other way
    // round is mirrored.
    if (pclDroite && !DeCetAcces(pclGauche) && DeCetAcces(pclDroite)) InverseCondition(pcl);
    __NouvellePlageSiDemandee(pbNouvellePlage);
    __xAjouteBorne(piAcces, pcl);
}

// First tries to fold the condition into a constant bound on the same column in the current range,
// and adds a new bound only when none takes it. With a > 3 AND a < 9 the second condition fills
// the upper end of the bound made by the first, leaving one bound.
void CPreFilter::__xAjouteBorne(IDataAccess* piAcces, COpExpression* pcl) {
    COpColonne* pclColonne = pclColonneBorne(pcl->pclGetOperande1(), piAcces);
    const int e = eOp(pcl);
    COpExpression* pclValeur = pcl->pclGetOperande2();
    const int nDebut = nGetDebutPlage(m_nPlageCourante);
    if (pclColonne && pclValeur && pclValeur->bHasValeur()) {
        for (int i = nDebut; i < nGetNbBorne(); ++i) {
            CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            COpColonne* c = b->pclGetColonne();
            if (!c || !b->bFlag(CBorne::FLAG_CONSTANTE)) continue;
            // The same column means the same full name and the same index: two elements of an
            // array column are different columns here and must not tighten each other.
            if (!c->clGetColonne().bMemeNomComplet(pclColonne->clGetColonne())) continue;
            if (c->clGetColonne().nGetIndice() != pclColonne->clGetColonne().nGetIndice()) continue;
            if (__bCompleteBorne(i, pcl)) return;
        }
    }
    if (e != OPEGALSOUPLE && e != OPEGALTRESSOUPLE && e != OPLIKE) {
        __xAjouteNouvelleBorne(piAcces, pcl);
        return;
    }
    // No range comes from these: the key on the column is read whole.
    if (nGetNbBorne() > nDebut || !pclColonne) return;
    auto* pclBorne = new CBorne(pclColonne);
    pclBorne->SetInf(OPSUPERIEUR, nullptr);
    pclBorne->SetSup(OPINFERIEUR, nullptr);
    __Ajoute(pclBorne);
}

// Builds one new bound from the condition without looking at those already there. A bound can sit
// on a column or, for a text search, on the full-text operator; the flags then tell the later
// steps whether its value is known now or comes from a join.
void CPreFilter::__xAjouteNouvelleBorne(IDataAccess* piAcces, COpExpression* pcl) {
    COpExpression* pclGauche = pcl->pclGetOperande1();
    COpExpression* pclDroite = pcl->pclGetOperande2();
    const int e = eOp(pcl);
    CBorne* pclBorne;
    if (e == OPIN) {
        pclBorne = new CBorne(pclColonneBorne(pclGauche, piAcces));
        // The whole IN node is stored as the lower end. It stays a single bound until __ExpandIn
        // turns its values into separate ranges.
        pclBorne->SetInf(OPIN, pcl);
        __Ajoute(pclBorne);
        return;
    }
    COpExpression* pclTexte = pclGauche && pclGauche->eGetOp() == OPRECHERCHETEXTE   ? pclGauche
                              : pclDroite && pclDroite->eGetOp() == OPRECHERCHETEXTE ? pclDroite
                                                                                     : nullptr;
    if (pclTexte) {
        pclBorne = new CBorne(nullptr);
        pclBorne->SetOpFullText(static_cast<COpFullText*>(pclTexte)->piGetOpFullTextNQ(piAcces));
        pclBorne->SetFlag(CBorne::FLAG_SUR_CLE, true);
    } else {
        pclBorne = new CBorne(pclColonneBorne(pclGauche, piAcces));
    }
    pclBorne->SetFlag(CBorne::FLAG_CONSTANTE,
                      pclDroite && !pclDroite->vpclGetPremiereColonne() && pclDroite->bHasValeur());
    // A join bound has a column on both sides, so its value changes with the other table's record.
    // It is not constant: _xCalculStat leaves it out of the total, and xReset takes it up again
    // for each outer row.
    pclBorne->SetFlag(CBorne::FLAG_JOINTURE, pclGauche && pclDroite && pclGauche->vpclGetPremiereColonne() &&
                                                 pclDroite->vpclGetPremiereColonne());
    switch (e) {
        case OPEGAL:
            // An equality fills both ends with the same operand, and the later tests recognise it
            // by OPEGAL on the two ends. The order comparisons fill one end and leave the other
            // open. Operators outside this switch fill neither.
            pclBorne->SetInf(OPEGAL, pclDroite);
            pclBorne->SetSup(OPEGAL, pclDroite);
            break;
        case OPINFERIEUR:
        case OPINFERIEUREGAL: pclBorne->SetSup(static_cast<eOPEXPRESSION>(e), pclDroite); break;
        case OPSUPERIEUR:
        case OPSUPERIEUREGAL: pclBorne->SetInf(static_cast<eOPEXPRESSION>(e), pclDroite); break;
        default: break;
    }
    __Ajoute(pclBorne);
}

// ---- Tightening ----

bool CPreFilter::__bCompleteBorne(int nBorne, COpExpression* pcl) {
    // Returns true when the condition is taken care of by the bound, so that the caller adds none.
    // False leaves the caller free to try the next bound or to add a new one. An IN bound is never
    // tightened here, since its lower end holds the list.
    CBorne* b = m_tabBorne[static_cast<size_t>(nBorne)];
    const int e = eOp(pcl);
    if (e == OPEGALSOUPLE || e == OPEGALTRESSOUPLE || b->eGetOpInf() == OPIN) return false;
    COpExpression* pclValeur = pcl->pclGetOperande2();
    switch (e) {
        case OPEGAL: {
            // An equality is checked against both ends at once, and a contradiction stops before
            // either end is changed. The two calls that follow pass bVerif as false because that
            // check is already done.
            __VerifBorneDifEgal(b, pclValeur);
            if (bPlageVide(m_nPlageCourante)) return true;
            const bool bInf = __bCompleteBorneInf(b, OPEGAL, pclValeur, false);
            const bool bSup = __bCompleteBorneSup(b, OPEGAL, pclValeur, false);
            return bInf || bSup;
        }
        // A <> cuts nothing off either end of an interval, so the bound stays as it is and no
        // other is added.
        case OPDIFFERENT: return true;
        case OPINFERIEUR:
        case OPINFERIEUREGAL: return __bCompleteBorneSup(b, e, pclValeur, true);
        case OPSUPERIEUR:
        case OPSUPERIEUREGAL: return __bCompleteBorneInf(b, e, pclValeur, true);
        default: return false;
    }
}

// Raises the lower end of b when the new condition is stricter. True means that the condition is
// absorbed, even if b did not change; false means that b cannot take it, or that the range was
// just found to be contradictory.
bool CPreFilter::__bCompleteBorneInf(CBorne* b, int e, COpExpression* pclValeur, bool bVerif) {
    COpExpression* pclSup = b->pclGetExpSup();
    if (pclSup) {
        const int s = b->eGetOpSup();
        // The end on the other side has to be an ordinary limit with a value. When it is a column,
        // or carries another operator, the two ends cannot be combined in one bound.
        if ((s != OPINFERIEUR && s != OPINFERIEUREGAL && s != OPEGAL) || bEstColonne(pclSup)) return false;
    }
    // The value of a parameter is not compared. The bound is kept and the condition reported as
    // taken, which leaves the range wider than the condition rather than too narrow.
    if (bEstParametre(b->pclGetExpInf()) || bEstParametre(pclSup)) return true;
    CAny* v = pclValeur ? pclValeur->pclGetValeur() : nullptr;
    COpColonne* pclCol = b->pclGetColonne();
    if (!v || !pclCol) return false;
    if (bVerif && pclSup) {
        if (CAny* h = pclSup->pclGetValeurSupLike()) {
            const int n = nCompare(pclCol, v, h);
            // With an upper end a <= 5, a new a > 5 compares as 0 and empties the range, while a
            // >= 5 leaves the single value 5. The caller reads the contradiction from the range's
            // flag, not from the false returned.
            if ((e == OPSUPERIEUREGAL && n > 0) || (e == OPSUPERIEUR && n >= 0)) {
                __MarquePlageVide();
                return false;
            }
        }
    }
    CAny* l = b->pclGetValInf();
    if (!l) {
        b->SetInf(static_cast<eOPEXPRESSION>(e), pclValeur);
        return true;
    }
    const int n = nCompare(pclCol, v, l);
    const int a = b->eGetOpInf();
    // The higher lower end wins, and at equal values the stricter operator does. Over a >= 3, a
    // new a > 3 replaces it and so does a > 7; over a > 3, a new a >= 3 changes nothing.
    if (n > 0 || (n == 0 && (a == e || (a == OPSUPERIEUREGAL && (e == OPSUPERIEUR || e == OPEGAL)))))
        b->SetInf(static_cast<eOPEXPRESSION>(e), pclValeur);
    return true;
}

// The counterpart for the upper end: the lower value wins, and at equal values < replaces <=. The
// new operand is read through pclGetValeurSupLike, so that a LIKE pattern gives its upper limit
// here.
bool CPreFilter::__bCompleteBorneSup(CBorne* b, int e, COpExpression* pclValeur, bool bVerif) {
    COpExpression* pclInf = b->pclGetExpInf();
    if (pclInf) {
        const int s = b->eGetOpInf();
        if ((s != OPSUPERIEUR && s != OPSUPERIEUREGAL && s != OPEGAL) || bEstColonne(pclInf)) return false;
    }
    if (bEstParametre(pclInf) || bEstParametre(b->pclGetExpSup())) return true;
    CAny* v = pclValeur ? pclValeur->pclGetValeurSupLike() : nullptr;
    COpColonne* pclCol = b->pclGetColonne();
    if (!v || !pclCol) return false;
    if (bVerif && pclInf) {
        if (CAny* l = pclInf->pclGetValeur()) {
            const int n = nCompare(pclCol, v, l);
            if ((e == OPINFERIEUREGAL && n < 0) || (e == OPINFERIEUR && n <= 0)) {
                __MarquePlageVide();
                return false;
            }
        }
    }
    CAny* h = b->pclGetValSup();
    if (!h) {
        b->SetSup(static_cast<eOPEXPRESSION>(e), pclValeur);
        return true;
    }
    const int n = nCompare(pclCol, v, h);
    const int a = b->eGetOpSup();
    if (n < 0 || (n == 0 && (a == e || (a == OPINFERIEUREGAL && (e == OPINFERIEUR || e == OPEGAL)))))
        b->SetSup(static_cast<eOPEXPRESSION>(e), pclValeur);
    return true;
}

// Tests whether the value of an equality lies outside b and, if so, marks the current range as
// empty; it changes no bound. With b holding a < 5, the value 5 compares as 0 and empties the
// range, while 4 passes. Ends that are parameters or columns are not judged.
void CPreFilter::__VerifBorneDifEgal(CBorne* b, COpExpression* pclValeur) {
    if (bEstParametre(b->pclGetExpInf()) || bEstParametre(b->pclGetExpSup())) return;
    CAny* v = pclValeur ? pclValeur->pclGetValeur() : nullptr;
    COpColonne* pclCol = b->pclGetColonne();
    if (!v || !pclCol) return;
    COpExpression* pclSup = b->pclGetExpSup();
    if (pclSup && !bEstColonne(pclSup)) {
        if (CAny* h = pclSup->pclGetValeurSupLike()) {
            const int n = nCompare(pclCol, h, v);
            const int s = b->eGetOpSup();
            if ((s == OPINFERIEUR && n <= 0) || (s == OPINFERIEUREGAL && n < 0) || (s == OPEGAL && n != 0)) {
                __MarquePlageVide();
                return;
            }
        }
    }
    COpExpression* pclInf = b->pclGetExpInf();
    if (pclInf && !bEstColonne(pclInf)) {
        if (CAny* l = b->pclGetValInf()) {
            const int n = nCompare(pclCol, l, v);
            const int s = b->eGetOpInf();
            if ((s == OPSUPERIEUR && n >= 0) || (s == OPSUPERIEUREGAL && n > 0) || (s == OPEGAL && n != 0))
                __MarquePlageVide();
        }
    }
}

// ---- Cleaning ----

void CPreFilter::__NettoyagePlage(ITableDesc* piDesc) {
    // Removes from each range the bounds that no key can serve. A bound can be kept by a key on
    // its own column or as a component of a composite key. Since ranges are alternatives, one
    // range without any usable bound decides for the whole table.
    for (int r = 0; r < nGetNbPlage(); ++r) {
        const int nDebut = nGetDebutPlage(r), nFin = nGetFinPlage(r);
        int nHorsCle = 0;
        for (int i = nDebut; i < nFin; ++i)
            if (!m_tabBorne[static_cast<size_t>(i)]->bOnKey(m_pclHints, piDesc)) ++nHorsCle;
        // Composite keys may still cover the leading components.
        const int nCles = nHorsCle && piDesc ? piDesc->nGetNbCle() : 0;
        for (int k = 0; k < nCles && nHorsCle > 0; ++k) {
            IItem* piCle = piDesc->piGetCle(k);
            if (!piCle || !piCle->bComposee() || (m_pclHints && !m_pclHints->bUsableKey(piCle, piDesc))) continue;
            // The components are followed in key order, and the walk goes on only past one held by
            // an equality. For a key (A, B, C) with A = 1, B > 2 and C = 3, A and B are marked; B
            // has no equality, so C gets nothing from this key.
            for (int c = 0; c < piCle->nGetNbComposante(); ++c) {
                IItem* piComposante = piCle->piGetComposante(c);
                bool bEgal = false;
                for (int i = nDebut; i < nFin; ++i) {
                    CBorne* b = m_tabBorne[static_cast<size_t>(i)];
                    if (!b->bUseColonne(piComposante)) continue;
                    if (!b->bFlag(CBorne::FLAG_SUR_CLE)) {
                        b->SetFlag(CBorne::FLAG_SUR_CLE, true);
                        --nHorsCle;
                    }
                    if (b->eGetOpInf() == OPEGAL) bEgal = true;
                }
                if (!bEgal) break;
            }
        }
        if (nHorsCle == nFin - nDebut) {
            // No key serves this range: the table is read whole.
            __ConservePlage(r);
            // Whatever the other ranges select, this one already needs the whole table, so they
            // are dropped. One bound of the range is kept and the rest freed, which leaves a
            // single range with a single bound.
            for (size_t i = 1; i < m_tabBorne.size(); ++i) delete m_tabBorne[i];
            if (m_tabBorne.size() > 1) m_tabBorne.resize(1);
            return;
        }
        // Goes from the end so that erasing does not shift the indexes still to visit. At least
        // one bound stays, because the case where all are off key returned above. The starts of
        // the later ranges move down with each erased bound.
        for (int i = nFin - 1; i >= nDebut; --i) {
            CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            if (b->bFlag(CBorne::FLAG_SUR_CLE)) continue;
            delete b;
            m_tabBorne.erase(m_tabBorne.begin() + i);
            for (int s = r + 1; s < nGetNbPlage(); ++s) --m_tabDebutPlage[static_cast<size_t>(s)];
        }
    }
}

// A range is useful when one of its bounds is not constant or has an end. A single useless range
// makes the filter useless as a whole: the ranges add up, and that one covers the table by itself.
// All bounds are then freed.
void CPreFilter::_VerifFiltreInutile() {
    if (m_tabBorne.empty()) return;
    for (int r = 0; r < nGetNbPlage(); ++r) {
        bool bUtile = false;
        for (int i = nGetDebutPlage(r); i < nGetFinPlage(r); ++i) {
            const CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            if (!b->bFlag(CBorne::FLAG_CONSTANTE) || b->pclGetExpInf() || b->pclGetExpSup()) bUtile = true;
        }
        if (!bUtile) {
            __LibereTabBorne();
            return;
        }
    }
}

void CPreFilter::_NettoyageConditionInverse() {
    // Runs from the last range down so that a removal does not renumber the ones still to check.
    // The last remaining range is kept even if contradictory, because its flag is what tells the
    // reader that nothing is selected.
    for (int r = nGetNbPlage() - 1; r >= 0 && nGetNbPlage() > 1; --r)
        if (bPlageVide(r)) __SupprimePlage(r, true);
}

// Orders by range first, then by lower value among bounds on the same column and index. A bound
// without a lower value comes before one that has it. Different columns, or values of different
// types, are not put in any order.
bool CPreFilter::_bAvantBorne(const CBorne* a, const CBorne* b) {
    if (a->nGetPlage() != b->nGetPlage()) return a->nGetPlage() < b->nGetPlage();
    const COpColonne* ca = a->pclGetColonne();
    const COpColonne* cb = b->pclGetColonne();
    if (!ca || !cb || !bMemeNom(ca->clGetColonne().pszGetNom(), cb->clGetColonne().pszGetNom()) ||
        ca->clGetColonne().nGetIndice() != cb->clGetColonne().nGetIndice())
        return false;
    CAny* va = a->pclGetValInf();
    CAny* vb = b->pclGetValInf();
    if (!va || !vb) return !va && vb;
    if (va->nGetTypeCode() != vb->nGetTypeCode()) return false;
    int nSigne = 0;
    return nCompare(*va, *vb, &nSigne, 0) < 100 && nSigne < 0;
}

// Removes one range from the unreduced vectors and renumbers what follows. With five bounds,
// starts {0, 2, 3} and range 1 removed, its single bound goes, the starts become {0, 2} and the
// later bounds take a range number one lower. The flag table loses the same entry, so the tables
// stay parallel.
void CPreFilter::__SupprimePlage(int r, bool bLibere) {
    const int nDebut = nGetDebutPlage(r), nFin = nGetFinPlage(r);
    if (bLibere) {
        for (int i = nDebut; i < nFin; ++i) delete m_tabBorne[static_cast<size_t>(i)];
        m_tabBorne.erase(m_tabBorne.begin() + nDebut, m_tabBorne.begin() + nFin);
    }
    m_tabDebutPlage.erase(m_tabDebutPlage.begin() + r);
    if (!m_tabPlageVide.empty()) m_tabPlageVide.erase(m_tabPlageVide.begin() + r);
    for (size_t i = static_cast<size_t>(bLibere ? nDebut : nFin); i < m_tabBorne.size(); ++i)
        m_tabBorne[i]->SetPlage(m_tabBorne[i]->nGetPlage() - 1);
    for (size_t s = static_cast<size_t>(r); s < m_tabDebutPlage.size(); ++s)
        m_tabDebutPlage[s] -= nFin - nDebut;
    // There is at least one range at any time. When the last one goes, an empty range not marked
    // as contradictory takes its place, so the index of the current range stays valid.
    if (m_tabDebutPlage.empty()) {
        m_tabDebutPlage.push_back(0);
        m_tabPlageVide.assign(1, 0);
    }
    if (m_nPlageCourante >= nGetNbPlage()) m_nPlageCourante = nGetNbPlage() - 1;
}

void CPreFilter::__ConservePlage(int r) {
    const int nDebut = nGetDebutPlage(r), nFin = nGetFinPlage(r);
    // The range's bounds moved to the front in place, the others freed.
    size_t nGardees = 0;
    // nGardees never runs ahead of i, so writing a kept bound forward does not overwrite one that
    // has not been read. Each pointer is either moved or deleted, and the resize then cuts the
    // stale tail.
    for (int i = 0; i < nGetNbBorne(); ++i) {
        CBorne* b = m_tabBorne[static_cast<size_t>(i)];
        if (i >= nDebut && i < nFin) {
            b->SetPlage(0);
            m_tabBorne[nGardees++] = b;
        } else {
            delete b;
        }
    }
    m_tabBorne.resize(nGardees);
    m_tabDebutPlage.assign(1, 0);
    m_tabPlageVide.assign(1, 0);
    m_nPlageCourante = 0;
}

// Back to one empty range without bounds, composite conditions or reading flags. m_tabStat and
// m_nStat are left alone, so a simple key already weighed can still be named by pszGetCleParcours
// after the filter is gone.
void CPreFilter::__LibereTabBorne() {
    for (CBorne* p : m_tabBorne) delete p;
    m_tabBorne.clear();
    for (CBorne* p : m_tabBorneFusion) delete p;
    m_tabBorneFusion.clear();
    m_tabDebutPlageFusion.clear();
    __LibereCleComp();
    m_tabDebutPlage.assign(1, 0);
    m_tabPlageVide.assign(1, 0);
    m_nPlageCourante = 0;
    m_nCleComp = -1;
    m_bCleComp = 0;
    m_bStatIndisponible = 0;
    m_bParcoursSequentiel = 0;
    m_bCleCompTri = 0;
}

// ---- Reshaping ----

void CPreFilter::__xSupprimeBorne(int r, int i) {
    delete m_tabBorne[static_cast<size_t>(i)];
    m_tabBorne.erase(m_tabBorne.begin() + i);
    for (size_t s = static_cast<size_t>(r) + 1; s < m_tabDebutPlage.size(); ++s)
        if (m_tabDebutPlage[s] > 0) --m_tabDebutPlage[s];
}

void CPreFilter::__xSupprimeBorneOuTransformeInfini(int r, int i, int nBornes) {
    // The only bound of a range is not erased but opened at both ends: the range must remain,
    // since it stands for a branch of the condition, and it is then read whole. With other bounds
    // present, the erased one merely leaves the range wider.
    if (nBornes == 1) m_tabBorne[static_cast<size_t>(i)]->SetInifini();
    else __xSupprimeBorne(r, i);
}

namespace {

bool bBorneIn(const CBorne* b) { return b->eGetOpInf() == OPIN; }

bool bBorneNonIn(const CBorne* b) {
    // The lower expression has to exist. The callers test bBorneIn first, and an IN bound holds
    // its IN node there.
    return (b->pclGetExpInf()->nGetFlagsB() & COpExpression::FLAGB_NEGATION) != 0;
}

}  // namespace

// Drops the IN lists that would cost more than they save, before __ExpandIn multiplies the ranges.
// The cheap tests on the number of values come first; the lists' own records are counted only if
// some list survives them. Dropping a list only widens the range.
void CPreFilter::__RemoveSlowerIn(IDataAccess* piAcces, int r) {
    const int nDebut = m_tabDebutPlage[static_cast<size_t>(r)];
    bool bIn = false;
    for (int i = nDebut; i < __nFinPlageBrute(r); ++i) bIn = bIn || bBorneIn(m_tabBorne[static_cast<size_t>(i)]);
    if (!bIn) return;
    // g: what the range's other bounds let be read at most.
    int64_t g = __llNbEnrTable(piAcces);
    for (int i = nDebut; i < __nFinPlageBrute(r); ++i) {
        const CBorne* b = m_tabBorne[static_cast<size_t>(i)];
        if (bBorneIn(b)) continue;
        const int64_t e = b->llGetHeuristiqueStat(m_pclHints);
        if (e >= 0 && e < g) g = e;
    }
    // An IN list whose values, doubled, reach that many records is no gain.
    const auto Retire = [&](int64_t gMax) {
        // With g at 40, a list of 25 values weighs 50 and goes, while one of 10 values weighs 20
        // and stays. The loop runs backwards because a dropped bound may be erased. The result
        // tells whether any list is left.
        bool bReste = false;
        for (int i = __nFinPlageBrute(r) - 1; i >= nDebut; --i) {
            const CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            if (!bBorneIn(b)) continue;
            if (static_cast<int64_t>(b->nGetNbSousBorneIn()) * 2 >= gMax)
                __xSupprimeBorneOuTransformeInfini(r, i, __nFinPlageBrute(r) - nDebut);
            else
                bReste = true;
        }
        return bReste;
    };
    if (!Retire(g)) return;
    // The composite keys of this range may read fewer records still.
    const int nCourante = m_nPlageCourante;
    m_nPlageCourante = r;
    // The composite keys are searched for this range alone, which is why m_nPlageCourante is set
    // first, and only their counts are used. The conditions are freed straight away so that the
    // real search later starts from an empty list. A lower g makes the second pass stricter.
    _xRechercheCleComp(piAcces, 1, nullptr);
    for (const CConditionCleComp* pcl : m_tabCondCleComp) g = std::min(g, pcl->llGetNbEnr());
    __LibereCleComp();
    if (!Retire(g)) {
        m_nPlageCourante = nCourante;
        return;
    }
    // Each list's own count.
    std::vector<int> tabIn;
    for (int i = nDebut; i < __nFinPlageBrute(r); ++i)
        if (bBorneIn(m_tabBorne[static_cast<size_t>(i)])) __xCalculStatBorne(piAcces, m_tabBorne[static_cast<size_t>(i)]);
    m_nPlageCourante = nCourante;
    // A long list counting at least g records is dropped.
    for (int i = __nFinPlageBrute(r) - 1; i >= nDebut; --i) {
        const CBorne* b = m_tabBorne[static_cast<size_t>(i)];
        if (bBorneIn(b) && b->nGetNbSousBorneIn() > 10 && b->llGetHeuristiqueStat(m_pclHints) >= g)
            __xSupprimeBorneOuTransformeInfini(r, i, __nFinPlageBrute(r) - nDebut);
    }
    // While the ranges the lists make cost as much as what they save, the
    // list counting the most goes.
    int nTours = 0;
    // Each turn drops at most one list, so the number of lists at the start is enough turns, and
    // the loop ends even if no test breaks out.
    for (int i = nDebut; i < __nFinPlageBrute(r); ++i) nTours += bBorneIn(m_tabBorne[static_cast<size_t>(i)]);
    for (; nTours > 0; --nTours) {
        const int nBornes = __nFinPlageBrute(r) - nDebut;
        int nIn = 0, nMax = -1;
        double p = 1;
        int64_t t = g, llMax = -1;
        bool bSousG = false;
        for (int i = nDebut; i < __nFinPlageBrute(r); ++i) {
            const CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            if (!bBorneIn(b)) continue;
            ++nIn;
            p *= b->nGetNbSousBorneIn();
            const int64_t e = b->llGetHeuristiqueStat(m_pclHints);
            t = std::min(t, e);
            bSousG = bSousG || e < g;
            if (e >= llMax) {
                llMax = e;
                nMax = i;
            }
        }
        if (!nIn) break;
        if (nBornes > 1) {
            // p is the number of ranges the lists would make together, and t the smallest count
            // among g and the lists. Lists of 5 and 4 values give 20 ranges: with t at 100, 40 is
            // below it and both stay; with t at 30 the list counting the most records goes and the
            // test is made again.
            if (2 * p < static_cast<double>(t)) break;
            if (bSousG && nIn == 1) break;
            __xSupprimeBorneOuTransformeInfini(r, nMax, nBornes);
        } else {
            // The list is the only bound of the range, so without it the table is read whole. It
            // is opened only when g is 2 or less, where separate ranges gain nothing.
            if (g > 2) break;
            m_tabBorne[static_cast<size_t>(nDebut)]->SetInifini();
        }
    }
}

// Expanding several lists multiplies their lengths. Lists of 200 and 60 values would make 12000
// ranges, above 9999, so the longer goes and the 60 values remain. A list on its own is not
// limited here. The product is kept as a double, which does not overflow as an int would.
void CPreFilter::__LimiteIn(int r) {
    for (;;) {
        const int nDebut = m_tabDebutPlage[static_cast<size_t>(r)];
        int nIn = 0, nCandidat = -1;
        double dProduit = 1;
        for (int i = nDebut; i < __nFinPlageBrute(r); ++i) {
            const CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            if (!bBorneIn(b)) continue;
            ++nIn;
            dProduit *= b->nGetNbSousBorneIn();
            if (nCandidat < 0) {
                nCandidat = i;
                continue;
            }
            const CBorne* c = m_tabBorne[static_cast<size_t>(nCandidat)];
            // A NOT IN goes first, then the longer list.
            if (bBorneNonIn(b) != bBorneNonIn(c)) {
                if (bBorneNonIn(b)) nCandidat = i;
            } else if (b->nGetNbSousBorneIn() > c->nGetNbSousBorneIn()) {
                nCandidat = i;
            }
        }
        if (nIn < 2 || dProduit <= 9999) return;
        __xSupprimeBorne(r, nCandidat);
    }
}

// Adds an expanded value to the current range and takes over pclNouvelle, which is either stored
// or deleted. True means that the range has become contradictory: with a > 3 already there, the
// value a = 2 empties it and __ExpandIn removes the range.
bool CPreFilter::__xbAjouteBorne(CBorne* pclNouvelle) {
    const int r = m_nPlageCourante;
    bool bPrise = false;
    for (int i = m_tabDebutPlage[static_cast<size_t>(r)]; i < nGetNbBorne() && !bPrise && !bPlageVide(r); ++i) {
        CBorne* b = m_tabBorne[static_cast<size_t>(i)];
        if (!b->bFlag(CBorne::FLAG_CONSTANTE) || !b->bSameColonne(pclNouvelle)) continue;
        if (pclNouvelle->eGetOpInf() == OPEGAL) {
            __VerifBorneDifEgal(b, pclNouvelle->pclGetExpInf());
            if (bPlageVide(r)) break;
            const bool bSup = __bCompleteBorneSup(b, pclNouvelle->eGetOpSup(), pclNouvelle->pclGetExpSup(), false);
            const bool bInf = __bCompleteBorneInf(b, pclNouvelle->eGetOpInf(), pclNouvelle->pclGetExpInf(), false);
            bPrise = bSup || bInf;
        } else {
            bool bSup = false, bInf = false;
            if (pclNouvelle->pclGetExpSup())
                bSup = __bCompleteBorneSup(b, pclNouvelle->eGetOpSup(), pclNouvelle->pclGetExpSup(), true);
            if (pclNouvelle->pclGetExpInf() && !bPlageVide(r))
                bInf = __bCompleteBorneInf(b, pclNouvelle->eGetOpInf(), pclNouvelle->pclGetExpInf(), true);
            bPrise = bSup || bInf;
        }
    }
    if (!bPrise && !bPlageVide(r)) __Ajoute(pclNouvelle);
    else delete pclNouvelle;
    return bPlageVide(r);
}

void CPreFilter::__ExpandIn(IDataAccess* piAcces) {
    for (int r = 0; r < static_cast<int>(m_tabDebutPlage.size()); ++r) {
        __RemoveSlowerIn(piAcces, r);
        __LimiteIn(r);
    }
    // a IN (1, 2) AND b > 5 becomes two ranges at the end, b > 5 with a = 1 and b > 5 with a = 2,
    // and the original range is removed. r is then not advanced, because the next range has moved
    // into its place. A second list in the range was copied into the new ones and is expanded when
    // the loop reaches them.
    for (int r = 0; r < static_cast<int>(m_tabDebutPlage.size());) {
        bool bDeplie = false;
        for (int i = m_tabDebutPlage[static_cast<size_t>(r)]; i < __nFinPlageBrute(r); ++i) {
            CBorne* pclIn = m_tabBorne[static_cast<size_t>(i)];
            if (!bBorneIn(pclIn)) continue;
            // A join on the same column already fixes the value.
            bool bJointure = false;
            for (int j = m_tabDebutPlage[static_cast<size_t>(r)]; j < __nFinPlageBrute(r); ++j) {
                const CBorne* b = m_tabBorne[static_cast<size_t>(j)];
                if (j != i && b->bFlag(CBorne::FLAG_JOINTURE) && b->bSameColonne(pclIn)) bJointure = true;
            }
            if (bJointure) {
                __xSupprimeBorne(r, i);
                // The erased bound has pulled the next one into index i, so i steps back to visit
                // it.
                --i;
                continue;
            }
            const int nDebut = m_tabDebutPlage[static_cast<size_t>(r)], nFin = __nFinPlageBrute(r);
            for (int k = 0; k < pclIn->nGetNbSousBorneIn(); ++k) {
                __xNouvellePlage();
                // The indexes nDebut to nFin stay right during the copying because new bounds go
                // to the end of the vector. The list itself is skipped, and the single value of
                // this turn takes its place.
                for (int j = nDebut; j < nFin; ++j) {
                    if (j == i) continue;
                    CBorne* pclCopie = m_tabBorne[static_cast<size_t>(j)]->pclGetClone();
                    __Ajoute(pclCopie);
                }
                // The range being filled is the last one, so removing it when it is contradictory
                // leaves the indexes of the original range untouched.
                if (__xbAjouteBorne(pclIn->pclGetSousBorneIn(k))) __SupprimePlage(m_nPlageCourante, true);
            }
            __SupprimePlage(r, true);
            bDeplie = true;
            break;
        }
        if (!bDeplie) ++r;
    }
    m_nPlageCourante = 0;
}

// Reduces the several bounds a column may have in the current range to the intervals they share,
// and writes the result as new bounds into m_tabBorneFusion. Each bound is seen as a low and a
// high end; sorting the ends and counting how many bounds are open at each one shows where they
// overlap.
void CPreFilter::__xReduitBorne() {
    const int r = m_nPlageCourante;
    const int nDebut = m_tabDebutPlage[static_cast<size_t>(r)], nFin = __nFinPlageBrute(r);
    struct SBout {
        CBorne* b;
        bool bInf;
        int nProfondeur;
        bool bGarde;
    };
    // The names seen and the ends of one column's bounds (the same buffer
    // for each column) are a range's few: kept on the stack while they fit.
    alignas(std::max_align_t) std::byte abyPile[1024];
    std::pmr::monotonic_buffer_resource clPile(abyPile, sizeof(abyPile));
    std::pmr::vector<const wchar_t*> tabVus(&clPile);
    std::pmr::vector<SBout> tab(&clPile);
    tab.reserve(2 * static_cast<size_t>(nFin - nDebut));
    for (;;) {
        // Each turn handles the first column not seen yet, whichever bound carries it. Bounds
        // without a name are passed over.
        const wchar_t* pszNom = nullptr;
        for (int i = nDebut; i < nFin && !pszNom; ++i) {
            const wchar_t* psz = m_tabBorne[static_cast<size_t>(i)]->pszGetNomColonne();
            if (!psz) continue;
            if (std::none_of(tabVus.begin(), tabVus.end(), [&](const wchar_t* v) { return bMemeNom(v, psz); }))
                pszNom = psz;
        }
        if (!pszNom) break;
        tabVus.push_back(pszNom);
        tab.clear();
        for (int i = nDebut; i < nFin; ++i) {
            CBorne* b = m_tabBorne[static_cast<size_t>(i)];
            if (!bMemeNom(b->pszGetNomColonne(), pszNom)) continue;
            tab.push_back({b, true, 0, true});
            tab.push_back({b, false, 0, true});
        }
        // Ends in value order, a low end before a high end of equal value.
        const auto Avant = [](const SBout& x, const SBout& y) {
            CAny* vx = x.bInf ? x.b->pclGetValInf() : x.b->pclGetValSup();
            CAny* vy = y.bInf ? y.b->pclGetValInf() : y.b->pclGetValSup();
            // No value: minus infinity for a low end, plus for a high end.
            const int ix = vx ? 0 : (x.bInf ? -1 : 1), iy = vy ? 0 : (y.bInf ? -1 : 1);
            int n = ix != iy || ix != 0 ? (ix < iy ? -1 : ix > iy ? 1 : 0) : 0;
            if (ix == 0 && iy == 0) {
                COpColonne* c = x.b->pclGetColonne() ? x.b->pclGetColonne() : y.b->pclGetColonne();
                n = c ? nCompare(c, vx, vy) : 0;
            }
            if (n) return n < 0;
            return x.bInf && !y.bInf;
        };
        // A few ends (a column's bounds in one range): sorted in place, in
        // the order stable_sort gives, without its buffer.
        if (tab.size() <= 16) {
            // Neighbours change places only when one is strictly before the other, so equal ends
            // keep their order, as in the stable sort used for more ends.
            for (size_t k = 1; k < tab.size(); ++k)
                for (size_t m = k; m > 0 && Avant(tab[m], tab[m - 1]); --m) std::swap(tab[m], tab[m - 1]);
        } else {
            std::stable_sort(tab.begin(), tab.end(), Avant);
        }
        // The depth is the number of bounds open after this end. For [1, 5] and [3, 8] the ends 1,
        // 3, 5, 8 get the depths 1, 2, 1, 0; for the separate [1, 2] and [4, 6] they get 1, 0, 1,
        // 0.
        for (size_t k = 0; k < tab.size(); ++k)
            tab[k].nProfondeur = k == 0 ? 1 : tab[k - 1].nProfondeur + (tab[k].bInf ? 1 : -1);
        bool bAbandon = false;
        for (size_t k = 0; k < tab.size(); ++k) {
            if (bAbandon) {
                tab[k].bGarde = false;
                bAbandon = tab[k].nProfondeur != 0;
                continue;
            }
            // A low end followed by a deeper one is not the innermost and goes. The end that
            // follows the innermost low end closes it; what remains open after that is dropped
            // until the depth is back to 0. In the example 1 goes, 3 and 5 stay and 8 goes, which
            // leaves [3, 5].
            if (k + 1 < tab.size() && tab[k + 1].nProfondeur > tab[k].nProfondeur) {
                tab[k].bGarde = false;
                continue;
            }
            if (k + 1 < tab.size()) {
                bAbandon = tab[k + 1].nProfondeur > 0;
                ++k;
            }
        }
        CBorne* pclOuverte = nullptr;
        for (const SBout& e : tab) {
            if (!e.bGarde) continue;
            // The kept ends come in pairs: the first opens a new bound with the low end and its
            // flags, the next closes it. A bound without a column takes over the full-text
            // operator, which identifies it in place of a name.
            if (!pclOuverte) {
                pclOuverte = new CBorne(e.b->pclGetColonne());
                if (!e.b->pclGetColonne()) {
                    pclOuverte->SetOpFullText(e.b->piGetOpFullText());
                    pclOuverte->SetFlag(CBorne::FLAG_SUR_CLE, true);
                }
                pclOuverte->SetInf(e.b->eGetOpInf(), e.b->pclGetExpInf());
                pclOuverte->SetFlag(CBorne::FLAG_CONSTANTE, e.b->bFlag(CBorne::FLAG_CONSTANTE));
                pclOuverte->SetFlag(CBorne::FLAG_JOINTURE, e.b->bFlag(CBorne::FLAG_JOINTURE));
                pclOuverte->SetFlag(CBorne::FLAG_VALINF_PREPAREE, e.b->bFlag(CBorne::FLAG_VALINF_PREPAREE));
                continue;
            }
            pclOuverte->SetSup(e.b->eGetOpSup(), e.b->pclGetExpSup());
            pclOuverte->SetFlag(CBorne::FLAG_VALSUP_PREPAREE, e.b->bFlag(CBorne::FLAG_VALSUP_PREPAREE));
            // The two ends may come from different bounds. The new one is constant only when both
            // were, and a join bound as soon as one was.
            if (!e.b->bFlag(CBorne::FLAG_CONSTANTE)) pclOuverte->SetFlag(CBorne::FLAG_CONSTANTE, false);
            if (e.b->bFlag(CBorne::FLAG_JOINTURE)) pclOuverte->SetFlag(CBorne::FLAG_JOINTURE, true);
            pclOuverte->SetPlage(e.b->nGetPlage());
            try {
                m_tabBorneFusion.push_back(pclOuverte);
            } catch (...) {
                delete pclOuverte;
                throw;
            }
            const int nPlage = pclOuverte->nGetPlage();
            pclOuverte = nullptr;
            // The start of a range is recorded with the first reduced bound that belongs to it.
            // Ranges skipped on the way get a start of 0 to keep the table indexed by range
            // number.
            if (nPlage >= static_cast<int>(m_tabDebutPlageFusion.size())) {
                while (static_cast<int>(m_tabDebutPlageFusion.size()) < nPlage) m_tabDebutPlageFusion.push_back(0);
                m_tabDebutPlageFusion.push_back(static_cast<int>(m_tabBorneFusion.size()) - 1);
            }
        }
        delete pclOuverte;  // an end left open (never with paired ends)
        // A column never gives more bounds than it had, so the two sizes can match only once all
        // bounds have gone through without a reduction. The copies are then dropped and the first
        // vectors stay the active ones.
        if (m_tabBorneFusion.size() == m_tabBorne.size()) {
            // Nothing was reduced.
            for (CBorne* p : m_tabBorneFusion) delete p;
            m_tabBorneFusion.clear();
            m_tabDebutPlageFusion.clear();
        }
    }
}

void CPreFilter::__FusionnePlageMonoRubriqueIntersection() {
    // A single range has nothing to merge with.
    if (!m_tabBorneFusion.empty() || m_tabDebutPlage.size() < 2) return;
    // One pair for each bound, at the same index as in m_tabBorne. When a range is removed its
    // pair is erased with it, so that the two stay aligned for the next call to bUnion.
    std::vector<STDoubleAny> tabPaires(m_tabBorne.size());
    for (int i = 0; i < static_cast<int>(m_tabDebutPlage.size()); ++i) {
        for (int j = i + 1; j < static_cast<int>(m_tabDebutPlage.size());) {
            const int di = m_tabDebutPlage[static_cast<size_t>(i)], dj = m_tabDebutPlage[static_cast<size_t>(j)];
            // Only ranges of a single bound are compared. When bUnion accepts, range j goes and j
            // is not advanced, since the next range has moved into its place.
            if (__nFinPlageBrute(i) - di == 1 && __nFinPlageBrute(j) - dj == 1 &&
                m_tabBorne[static_cast<size_t>(di)]->bUnion(*m_tabBorne[static_cast<size_t>(dj)],
                                                            tabPaires[static_cast<size_t>(di)],
                                                            tabPaires[static_cast<size_t>(dj)])) {
                __SupprimePlage(j, true);
                tabPaires.erase(tabPaires.begin() + dj);
                continue;
            }
            ++j;
        }
    }
}

// ---- Estimates and the choice of the key ----

const wchar_t* CStatParsing::pszGetNomColonne() const {
    if (m_pclColonneStat) return m_pclColonneStat->pszGetNom();
    return m_piOpFullTextStat ? m_piOpFullTextStat->vpszGetNom() : nullptr;
}

int64_t CPreFilter::__llNbEnrTable(IDataAccess* piAcces) {
    // Within a search the count is remembered for one access, and another piAcces replaces it.
    // Outside a search it is asked for on each call.
    if (!m_bCompteRecherche) return piAcces->xllHNbEnr(1, 1);
    if (m_piAccesCompte != piAcces) {
        m_llNbEnrCompte = piAcces->xllHNbEnr(1, 1);
        m_piAccesCompte = piAcces;
    }
    return m_llNbEnrCompte;
}

int64_t CPreFilter::__llGetNbEnr(IDataAccess* piAcces, const wchar_t* pszCle, const CAny* pclMin, bool bMinInclus,
                                 const CAny* pclMax, bool bMaxInclus, bool bCast) {
    // The engine's inclusion code: 0 takes the bound in.
    const auto eInclus = [](bool b) { return static_cast<IDataAccess::ESTATEQ>(b ? 0 : 1); };
    int64_t n = piAcces->vxllStatNbRecordRange(pszCle, pclMin, eInclus(bMinInclus), pclMax, eInclus(bMaxInclus),
                                               static_cast<IDataAccess::ESTATINC>(0), bCast ? 1 : 0, bCast ? 1 : 0);
    // -1 means that the engine has no figure. The size of the whole table stands in for it, and
    // m_bStatIndisponible later keeps __CheckSeqScan from choosing a sequential read on such a
    // guess. Any other negative count becomes 0.
    if (n == -1) {
        m_bStatIndisponible = 1;
        n = __llNbEnrTable(piAcces);
    }
    return n < 0 ? 0 : n;
}

bool CPreFilter::__bEgaliteCleUniqueSeule(const CBorne* b) const {
    // The selector's only bound, of a statement over one table (no other
    // key nor table order for the count to choose): "=" with an integer on
    // a key of the item alone without duplicates, compared without a cast
    // (a value between two integers is counted: it names no record).
    if (m_bJointure || nGetNbBorne() != 1 || !m_piRequete || m_piRequete->vnGetNbTable() != 1) return false;
    const COpColonne* pclColonne = b->pclGetColonne();
    if (!pclColonne || b->eGetOpInf() != OPEGAL || b->eGetOpSup() != OPEGAL || !b->bFlag(CBorne::FLAG_CONSTANTE) ||
        (pclColonne->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON))
        return false;
    const CAny* pclValeur = b->pclGetValInf();
    const int nTypeValeur = pclValeur ? pclValeur->nGetTypeCode() : 0;
    // Relies on the order of the type codes: those from ANYTYPE_KLBOOL to ANYTYPE_KLI8 are taken
    // as whole numbers. A null value is refused here and counted the ordinary way.
    if (nTypeValeur < ANYTYPE_KLBOOL || nTypeValeur > ANYTYPE_KLI8 || pclValeur->bIsNull()) return false;
    switch (pclColonne->eGetTypeNQ()) {
        case NQTYPE_I1: case NQTYPE_I2: case NQTYPE_I2_BIS: case NQTYPE_I4: case NQTYPE_I4_BIS: case NQTYPE_I8:
        case NQTYPE_UI1: case NQTYPE_UI2: case NQTYPE_UI4: case NQTYPE_UI8: case NQTYPE_IDAUTO4: case NQTYPE_IDAUTO8:
            break;
        default: return false;
    }
    IItemData* piItemData = pclColonne->piGetItemData();
    if (!piItemData || piItemData->nGetTypeCle() == 0) return false;
    IItem* piItem = piItemData->piGetItem();
    return piItem && (piItem->dwGetFlags() & 0x4000) && piItem->nGetNbComposante() <= 1;
}

// Counts what one bound alone would read and stores it in the bound. m_nPlageCourante has to be
// the bound's own range, since a contradictory range counts as 0 without asking the engine.
void CPreFilter::__xCalculStatBorne(IDataAccess* piAcces, CBorne* b) {
    int64_t n = 0;
    if (m_nPlageCourante < static_cast<int>(m_tabPlageVide.size()) && bPlageVide(m_nPlageCourante)) {
        n = 0;
    } else if (!b->pclGetColonne()) {
        const int64_t e = b->piGetOpFullText() ? b->piGetOpFullText()->vllGetNbEnrEstime(m_pclHints) : -1;
        // A full-text estimate is taken at three quarters, so 200 becomes 150. Without an
        // estimate, or without an operator to ask, the whole table is counted.
        n = e < 0 ? __llNbEnrTable(piAcces) : 3 * e / 4;
    } else if (b->eGetOpInf() == OPIN) {
        const int nSous = b->nGetNbSousBorneIn();
        // At most 1000 values are counted and the sum is scaled up. For 4000 values whose first
        // 1000 count 500 records, the result is 2000. One temporary bound is refilled for each
        // value instead of creating one every time.
        const int nCompte = std::min(nSous, 1000);
        CBorne clTemp(nullptr);
        for (int k = 0; k < nCompte; ++k) {
            b->RempliSousBorneIn(&clTemp, k);
            __xCalculStatBorne(piAcces, &clTemp);
            n += clTemp.llGetNbEnr();
        }
        if (nSous > 1000) n = static_cast<int64_t>(static_cast<double>(n) * nSous / 1000.0);
    } else if (__bEgaliteCleUniqueSeule(b)) {
        // One record at most: no range to count.
        n = 1;
    } else {
        CAny* pclMin = b->pclGetValInf();
        // An equality uses the same value for both limits. An end that is missing is passed as
        // null and counted as included, since only the strict operators exclude it.
        CAny* pclMax = b->eGetOpInf() == OPEGAL && pclMin ? pclMin : b->pclGetValSup();
        const bool bCast = (b->pclGetColonne()->nGetFlagsB() & COpExpression::FLAGB_CAST_COMPARAISON) != 0;
        n = __llGetNbEnr(piAcces, b->pszGetNomColonne(), pclMin, b->eGetOpInf() != OPSUPERIEUR, pclMax,
                         b->eGetOpSup() != OPINFERIEUR, bCast);
    }
    b->SetNbEnr(n);
}

namespace {

// The ORDER BY items of a SELECT as the sort checks read them: the source
// column name, the kind (0 a plain column) and the sense; empty for another
// statement or without ORDER BY. An item whose SELECT column is missing
// counts as no plain column.
std::vector<CConditionCleComp::STRubriqueTri> tabOrderBy(ICommandeForOp* piRequete) {
    std::vector<CConditionCleComp::STRubriqueTri> tab;
    auto* pclSelect = piRequete && piRequete->eGetType() == eREQUETE_SELECT ? dynamic_cast<CRequeteSelect*>(piRequete)
                                                                            : nullptr;
    CTableauTri* pclTri = pclSelect ? pclSelect->pclGetTableauTri() : nullptr;
    if (!pclTri) return tab;
    unsigned n = 0;
    for (int i = 0; i < pclTri->nGetNbElement(); ++i) {
        IInfoRubrique* pi = pclSelect->piEnumRubriqueOrderBy(n);
        const int eSens = pclTri->pclGet(i)->eGetSensTri();
        if (!pi) tab.push_back({L"", 1, eSens});
        else tab.push_back({pi->pszGetNomRubriqueOriginale(), pi->eGetTypeRubrique(), eSens});
    }
    return tab;
}

// Every ORDER BY item is a plain column, so that a key can give the order.
bool bColonneTri(const std::vector<CConditionCleComp::STRubriqueTri>& tab) {
    // An empty list gives false: std::all_of alone would answer true for it, although there is no
    // order for a key to give.
    return !tab.empty() && std::all_of(tab.begin(), tab.end(), [](const auto& r) { return r.eType == 0; });
}

}  // namespace

// Says whether reading by this column already gives the order asked for: no ORDER BY, or a single
// plain item of the same name. Two items or more cannot be served by one column. A null column, as
// for a full-text candidate, gives false.
bool CPreFilter::__bColonneOkTri(const CColonne* pclColonne, ICommandeForOp* piRequete) {
    if (!pclColonne) return false;
    if (!piRequete || (piRequete->eGetType() != 1 && piRequete->eGetType() != 2)) return true;
    const auto tab = tabOrderBy(piRequete);
    if (tab.empty()) return true;
    if (tab.size() > 1 || tab[0].eType != 0) return false;
    return bMemeNom(tab[0].pszNom, pclColonne->pszGetNom());
}

void CPreFilter::__RechercheCleCompPourTri(ITableDesc* piDesc) {
    if (m_tabCondCleComp.empty() || !m_piRequete || m_piRequete->eGetType() != eREQUETE_SELECT) return;
    const auto tab = tabOrderBy(m_piRequete);
    if (!bColonneTri(tab)) return;
    // The first composite key that gives the order is chosen; without one, index 0 is set. Either
    // choice is provisional: __PeseCleComp compares it with the other keys once counts are known.
    for (size_t i = 0; i < m_tabCondCleComp.size(); ++i)
        if (m_tabCondCleComp[i]->bCleCompOkPourTri(piDesc, tab)) {
            m_nCleComp = static_cast<int32_t>(i);
            m_bCleCompTri = 1;
            m_bCleComp = 1;
            return;
        }
    m_nCleComp = 0;
    m_bCleCompTri = 0;
    m_bCleComp = 1;
}

void CPreFilter::__PeseCleComp(IDataAccess* piAcces) {
    // The ORDER BY choice is put aside first, because __RechercheMeilleursCleComp overwrites
    // m_nCleComp with the key that reads the fewest records.
    const int nTri = m_bCleCompTri ? m_nCleComp : -1;
    __RechercheMeilleursCleComp(piAcces);
    if (nTri < 0 || nTri >= nGetNbCondCleComp()) {
        m_bCleCompTri = 0;
        return;
    }
    const int64_t d = m_tabCondCleComp[static_cast<size_t>(nTri)]->llGetNbEnr();
    bool bPris = false;
    if (m_bCleComp && m_nCleComp >= 0) {
        // A composite key chosen by count gives way to the ORDER BY one
        // when that one reads no more records.
        bPris = d <= m_tabCondCleComp[static_cast<size_t>(m_nCleComp)]->llGetNbEnr();
    } else if (m_nStat >= 0) {
        // Against a simple key, the ORDER BY composite saves the sort: it
        // may read up to half again as many records, unless the simple key
        // gives the order itself.
        const CStatParsing& st = m_tabStat[static_cast<size_t>(m_nStat)];
        const int64_t e = st.m_llNbEnrPremier;
        // With a simple key at e = 100 and the composite at d = 140, the margin is 50 and the
        // composite wins, 150 against 140. At d = 160 it loses. When the simple key gives the
        // order itself there is no sort to save, the margin is 0 and d may not exceed 100.
        const int64_t nMarge = __bColonneOkTri(st.m_pclColonneStat, m_piRequete) ? 0 : std::min(e, d) / 2;
        bPris = e + nMarge >= d;
    } else {
        bPris = true;
    }
    if (bPris) {
        m_nCleComp = nTri;
        m_bCleComp = 1;
    } else {
        m_bCleCompTri = 0;
    }
}

void CPreFilter::_xPreCalculStatSimple(IDataAccess* piAcces) {
    const std::vector<int>& tabDebut = _tabDebut();
    for (int i = 0; i < nGetNbBorne(); ++i) {
        CBorne* b = pclGetBorne(i);
        if (!b->bFlag(CBorne::FLAG_CONSTANTE) || b->eGetOpInf() == OPIN) continue;
        // Finds the range of bound i as the last one that starts at or before it. With starts {0,
        // 2, 5}, bound 3 belongs to range 1. The member is set because __xCalculStatBorne looks at
        // the flag of the current range.
        int r = 0;
        while (r + 1 < static_cast<int>(tabDebut.size()) && tabDebut[static_cast<size_t>(r) + 1] <= i) ++r;
        m_nPlageCourante = r;
        __xCalculStatBorne(piAcces, b);
    }
    m_nPlageCourante = 0;
}

// The total is the sum over the ranges of their cheapest column, since one key is enough to read a
// range. If range 0 has one column at 100 and one at 20, and range 1 a column at 30, the total is
// 50. The same loop feeds the key candidates in m_tabStat.
void CPreFilter::_xCalculStat(IDataAccess* piAcces) {
    m_llNbEnrTotal = 0;
    // Per range, the records of each column (several bounds on one column
    // add up): a statement's few ranges and columns, on the stack while
    // they fit.
    alignas(std::max_align_t) std::byte abyPile[1024];
    std::pmr::monotonic_buffer_resource clPile(abyPile, sizeof(abyPile));
    std::pmr::vector<std::pmr::vector<std::pair<const CBorne*, int64_t>>> tabPlages(
        static_cast<size_t>(nGetNbPlage()), &clPile);
    bool bTable = false;
    for (int i = 0; i < nGetNbBorne(); ++i) {
        CBorne* b = pclGetBorne(i);
        if (!b->bFlag(CBorne::FLAG_CONSTANTE)) {
            // A bound whose value is not known yet is only noted for its column; it has no count
            // to add to the total.
            _AjouteBorneDansTabColonne(b);
            continue;
        }
        m_nPlageCourante = b->nGetPlage();
        if (!b->bFlag(CBorne::FLAG_STAT_CALCULEE)) __xCalculStatBorne(piAcces, b);
        __xMajTabColNbEnr(b, piAcces);
        if (m_nPlageCourante < 0 || m_nPlageCourante >= nGetNbPlage()) continue;
        auto& tab = tabPlages[static_cast<size_t>(m_nPlageCourante)];
        bTable = true;
        auto it = std::find_if(tab.begin(), tab.end(), [&](const auto& p) { return p.first->bCompareNomColonne(b); });
        if (it == tab.end()) tab.emplace_back(b, b->llGetNbEnr());
        else it->second += b->llGetNbEnr();
    }
    for (const auto& tab : tabPlages) {
        if (tab.empty()) continue;
        int64_t nMin = tab.front().second;
        for (const auto& p : tab) nMin = std::min(nMin, p.second);
        m_llNbEnrTotal += nMin;
    }
    // No constant bound gave a figure, so the table is taken to be read whole.
    if (!bTable) m_llNbEnrTotal = piAcces->xllHNbEnr(1, 0);
    __PeseCleComp(piAcces);
    m_nPlageCourante = 0;
}

void CPreFilter::__xMajTabColNbEnr(CBorne* b, IDataAccess* piAcces) {
    // Only a usable key can be the traversal key: a bound on another column
    // counts in the estimates but names no key to read by.
    // A bound already found on a key (each outer row of a join counts it
    // again) needs no description.
    bool bCle = b->bFlag(CBorne::FLAG_SUR_CLE);
    if (!bCle) {
        ITableDesc* piDesc = piAcces->piGetTableDesc();
        bCle = b->bOnKey(m_pclHints, piDesc);
        if (piDesc) piDesc->vRelease();
    }
    if (!bCle) return;
    int nCandidat = -1;
    for (size_t i = 0; i < m_tabStat.size(); ++i)
        if (bMemeNom(m_tabStat[i].pszGetNomColonne(), b->pszGetNomColonne())) nCandidat = static_cast<int>(i);
    if (nCandidat >= 0) {
        CStatParsing& st = m_tabStat[static_cast<size_t>(nCandidat)];
        if (m_bModeFiltre) {
            // In filter mode one key serves all ranges, so the counts add up in both fields.
            // Otherwise m_llNbEnrPremier keeps the count of the first bound met and only
            // m_llNbEnrCumul grows with the others.
            st.m_llNbEnrPremier += b->llGetNbEnr();
            st.m_llNbEnrCumul = st.m_llNbEnrPremier;
        } else if (m_pclExpression) {
            st.m_llNbEnrCumul += b->llGetNbEnr();
        }
    } else {
        CStatParsing st;
        // The candidate points at the column record itself, not at a copy, so it is valid only as
        // long as that column is. Either this pointer or the full-text one is set, and
        // pszGetNomColonne reads whichever it is.
        st.m_pclColonneStat = b->pclGetColonne() ? &b->pclGetColonne()->clGetColonne() : nullptr;
        st.m_piOpFullTextStat = b->pclGetColonne() ? nullptr : b->piGetOpFullText();
        st.m_llNbEnrPremier = st.m_llNbEnrCumul = b->llGetNbEnr();
        m_tabStat.push_back(st);
        nCandidat = static_cast<int>(m_tabStat.size()) - 1;
    }
    if (m_piRequete && m_piRequete->bPasseOptimisation()) {
        // The older optimizer's pass weighs each key on the records of all
        // its ranges, not on its first one.
        __RechercheMeilleursCle(piAcces);
    } else if (m_nStat < 0) {
        m_nStat = nCandidat;
    } else if (nCandidat != m_nStat && !__bHintsForceColumn(piAcces, nCandidat)) {
        const int64_t c = m_tabStat[static_cast<size_t>(nCandidat)].m_llNbEnrPremier;
        const int64_t m = m_tabStat[static_cast<size_t>(m_nStat)].m_llNbEnrPremier;
        if (c < m || (c == m && __bKeepBestColonne(piAcces, nCandidat))) m_nStat = nCandidat;
    }
    __PeseCleComp(piAcces);
}

void CPreFilter::__RechercheMeilleursCle(IDataAccess* piAcces) {
    // Starts again from no choice and compares the cumulated counts, so that a key used by several
    // ranges is judged by their sum.
    m_nStat = -1;
    for (size_t i = 0; i < m_tabStat.size(); ++i) {
        const int n = static_cast<int>(i);
        if (m_nStat < 0) {
            m_nStat = n;
            continue;
        }
        const int64_t c = m_tabStat[i].m_llNbEnrCumul;
        const int64_t m = m_tabStat[static_cast<size_t>(m_nStat)].m_llNbEnrCumul;
        if (c < m || (c == m && __bKeepBestColonne(piAcces, n))) m_nStat = n;
    }
}

// True means that the hints have settled the matter, whichever key won; the caller then compares
// no counts. This happens only when exactly one of the two keys is usable, and m_nStat moves if
// that one is the candidate.
bool CPreFilter::__bHintsForceColumn(IDataAccess* piAcces, int nCandidat) {
    if (!m_pclHints || !m_pclHints->bForceIndex()) return false;
    const CStatParsing& c = m_tabStat[static_cast<size_t>(nCandidat)];
    const CStatParsing& m = m_tabStat[static_cast<size_t>(m_nStat)];
    if (!c.m_pclColonneStat || !m.m_pclColonneStat) return false;  // full-text: the estimates decide
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    const auto bUtilisable = [&](const CStatParsing& st) {
        IItemData* pi = piAcces->piGetItemData(st.pszGetNomColonne());
        IItem* piItem = pi ? pi->piGetItem() : nullptr;
        return piItem && m_pclHints->bUsableKey(piItem, piDesc);
    };
    const bool bMeilleur = bUtilisable(m), bCandidat = bUtilisable(c);
    if (piDesc) piDesc->vRelease();
    if (bMeilleur == bCandidat) return false;
    if (bCandidat) m_nStat = nCandidat;
    return true;
}

// Breaks a tie between the candidate and the current best. True makes the candidate the new best;
// false leaves things as they are.
bool CPreFilter::__bKeepBestColonne(IDataAccess* piAcces, int nCandidat) {
    const CStatParsing& c = m_tabStat[static_cast<size_t>(nCandidat)];
    const CStatParsing& m = m_tabStat[static_cast<size_t>(m_nStat)];
    if (!m.m_pclColonneStat) return false;  // a full-text best stays
    if (!c.m_pclColonneStat) return true;   // a full-text candidate wins
    IItemData* piC = piAcces->piGetItemData(c.pszGetNomColonne());
    IItemData* piM = piAcces->piGetItemData(m.pszGetNomColonne());
    if (piC && piC->nGetTypeCle() != 0) {
        // A key wins when its description prefers it, or over an item that
        // is no key.
        IItem* piItem = piC->piGetItem();
        INAItemDescription* piDesc = piItem ? piItem->piGetDescription() : nullptr;
        return (piDesc && piDesc->vbClePreferee()) || !piM || piM->nGetTypeCle() == 0;
    }
    // An item that is no key wins only over one that costs more to read by.
    return piM && piM->vbLectureCouteuse() && !(piC && piC->vbLectureCouteuse());
}

// The order of precedence is the key set by the TOP check, then the chosen composite key, then the
// best simple one, then an empty string. The pointer refers to names held elsewhere and should not
// be kept across a new search.
const wchar_t* CPreFilter::pszGetCleParcours() const {
    if (!m_sCleParcours.empty()) return m_sCleParcours.c_str();
    if (CConditionCleComp* pcl = pclGetCleCompChoisie()) return pcl->pszGetNomCle();
    if (m_nStat >= 0) {
        const wchar_t* psz = m_tabStat[static_cast<size_t>(m_nStat)].pszGetNomColonne();
        return psz ? psz : L"";
    }
    return L"";
}

int64_t CPreFilter::llGetNbEnr() const {
    if (CConditionCleComp* pcl = pclGetCleCompChoisie()) return pcl->llGetNbEnr();
    return m_nStat >= 0 ? m_tabStat[static_cast<size_t>(m_nStat)].m_llNbEnrPremier : -1;
}

bool CPreFilter::bIsGoodKey(const wchar_t* pszCle) const {
    if (m_nStat < 0 || bMemeNom(pszCle, pszGetCleParcours())) return true;
    if (m_bCleCompTri) return false;
    // A key is good enough when it reads fewer than 1000 records more than the best. With the best
    // at 200, one at 1100 passes and one at 1300 does not. A key that is not among the candidates
    // is refused.
    const int64_t nMeilleur = m_tabStat[static_cast<size_t>(m_nStat)].m_llNbEnrPremier;
    for (const CStatParsing& st : m_tabStat)
        if (bMemeNom(st.pszGetNomColonne(), pszCle)) return st.m_llNbEnrPremier - nMeilleur < 1000;
    for (const CConditionCleComp* pcl : m_tabCondCleComp)
        if (bMemeNom(pcl->pszGetNomCle(), pszCle)) return pcl->llGetNbEnr() - nMeilleur < 1000;
    return false;
}

bool CPreFilter::s_bCompatibleSeqScan(ICommandeForOp* piRequete, IDataAccess* piAcces) {
    const int eType = piAcces->eGetAccessType();
    if (piAcces->vbSnapShot() || eType == 2 || eType == 3 || eType == 15 || eType == 17 || eType == 19) return false;
    if (!piRequete || !piRequete->bDistinct() || piRequete->vnGetNbColonneSELECT() != 1 ||
        piRequete->vnGetNbTable() != 1 || eType != 0)
        return true;
    // A DISTINCT over a single column of a single table is a special case: the database itself
    // must allow a sequential read for it. Without a description or a database the answer is no.
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    INQDatabaseDesc* piBase = piDesc ? piDesc->piGetDatabaseDesc() : nullptr;
    const bool b = piBase && piBase->vbParcoursSequentielDistinct();
    if (piDesc) piDesc->vRelease();
    return b;
}

void CPreFilter::__CheckSeqScan(IDataAccess* piAcces) {
    if (m_bJointure || (m_pclHints && m_pclHints->bForceIndex()) || m_bStatIndisponible) return;
    // One record at most read by its unique key: no table is read faster
    // from end to end.
    if (nGetNbBorne() == 1 && __bEgaliteCleUniqueSeule(pclGetBorne(0))) return;
    // The value of a non-constant bound changes from one reading to another, so the total says too
    // little about it to give up the key.
    for (int i = 0; i < nGetNbBorne(); ++i)
        if (!pclGetBorne(i)->bFlag(CBorne::FLAG_CONSTANTE)) return;
    if (!s_bCompatibleSeqScan(m_piRequete, piAcces)) return;
    // A record read through a key is weighed at 2.7 times one read in sequence. If the comparison
    // count is 1000, an estimate of 400 weighs 1080 and the table is read in sequence; 370 weighs
    // 999 and the key is kept.
    m_bParcoursSequentiel = static_cast<double>(m_llNbEnrTotal) * 2.7 > static_cast<double>(piAcces->xllHNbEnr(8, 1));
}

void CPreFilter::__CalculCoutCleTop(IDataAccess* piAcces, const wchar_t* pszCle, bool bComposee, int64_t& llNbEnr,
                                    int64_t& llCout) {
    const int64_t T = __llNbEnrTable(piAcces);
    int64_t c = -1;
    if (bComposee) {
        for (const CConditionCleComp* pcl : m_tabCondCleComp)
            if (c < 0 && bMemeNom(pcl->pszGetNomCle(), pszCle)) c = pcl->llGetNbEnr();
    } else {
        for (const CStatParsing& st : m_tabStat)
            if (c < 0 && bMemeNom(st.pszGetNomColonne(), pszCle)) c = st.m_llNbEnrCumul;
    }
    // A key that carries no counted bound filters nothing, so it is taken to read the whole table.
    if (c < 0) c = T;
    // The rows the statement asks for, the skipped ones included.
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(m_piRequete);
    const CInfoSelectPartiel* pclPartiel = pclSelect ? pclSelect->pclGetSelectPartiel() : nullptr;
    const int64_t N = pclPartiel ? static_cast<int64_t>(pclPartiel->nGetNbEnreg()) + pclPartiel->nGetOffset() : 0;
    const int64_t nBesoin = std::min(N, c);
    const int64_t F = m_llNbEnrTotal;
    const int64_t e = std::max<int64_t>(0, c - F);
    const int64_t x = nGetNbPlage() > 1 ? T - F : c - F;
    // Take one range, F = 500, a key with c = 600 and 10 rows asked for. Then e and x are both
    // 100, and llCout is 10 + 100 = 110. llNbEnr adds only the share of rejected records likely to
    // be met on the way, 100 * 10 / 600 = 1, which gives 11.
    llCout = std::min(c, nBesoin + std::max(x, e));
    const int64_t nPart = c > 0 ? static_cast<int64_t>(static_cast<double>(e) * static_cast<double>(nBesoin) /
                                                       static_cast<double>(c))
                                : 0;
    llNbEnr = std::min(c, nBesoin + nPart);
}

bool CPreFilter::__RechercheMeilleursClePourTop(IDataAccess* piAcces, std::wstring& sCle, int64_t& llNbEnr,
                                                int64_t& llCout) {
    auto* pclSelect = dynamic_cast<CRequeteSelect*>(m_piRequete);
    if (!pclSelect) return false;
    bool bTrouve = false;
    // Keeps the cheapest key so far in the output arguments. Only a strictly lower cost replaces
    // it, so at equal cost the simple key, weighed first, stays. If no key is found the outputs
    // are left as the caller set them.
    const auto Pese = [&](const CXYString<wchar_t>& s, bool bComposee) {
        const wchar_t* psz = s.pszGet() ? s.pszGet() : L"";
        int64_t n = 0, cout = 0;
        __CalculCoutCleTop(piAcces, psz, bComposee, n, cout);
        if (!bTrouve || cout < llCout) {
            sCle = psz;
            llNbEnr = n;
            llCout = cout;
            bTrouve = true;
        }
    };
    CXYString<wchar_t> s;
    if (pclSelect->bGetCleSimplePourTri(piAcces, &s)) Pese(s, false);
    unsigned nCurseur = 0;
    while (pclSelect->bEnumClefCompPourTri(&nCurseur, piAcces, &s)) Pese(s, true);
    return bTrouve;
}

void CPreFilter::__CheckOptimTop(IDataAccess* piAcces) {
    auto* pclSelect = m_piRequete && m_piRequete->eGetType() == eREQUETE_SELECT
                          ? dynamic_cast<CRequeteSelect*>(m_piRequete)
                          : nullptr;
    // Needs a SELECT limited to a fixed number of rows and sorted on columns. A percentage is left
    // out, and below so is a condition that joins several files.
    if (!pclSelect || pclSelect->ePartiel() == eSELECTPARTIEL_AUCUN || pclSelect->bPourCent() ||
        !pclSelect->bColonneTri())
        return;
    const wchar_t* pszFichier = nullptr;
    if (m_pclExpression && m_pclExpression->vbJointureMultiFichier(&pszFichier)) return;
    std::wstring sCle;
    int64_t llNbEnr = 0, llCout = 0;
    // Reading in the sort order is worth it only if it costs less than what the filter alone would
    // read; the total compared is the one left by _xCalculStat.
    if (!__RechercheMeilleursClePourTop(piAcces, sCle, llNbEnr, llCout) || llCout >= m_llNbEnrTotal) return;
    SupprimeFiltreInutile(piAcces, sCle.c_str());
    // Reading in sort order, the ranges of another key cannot be walked.
    if (nGetNbPlage() > 1) __LibereTabBorne();
    // Once set, this name comes before every other choice in pszGetCleParcours, and the total
    // falls to the estimate for the limited read, which the sequential check then uses.
    m_sCleParcours = sCle;
    m_llNbEnrTotal = llNbEnr;
}

// ---- Composite keys ----

void CPreFilter::__LibereCleComp() {
    // Gives back the reference that the vector holds on each condition. The chosen index is
    // cleared with it, so that it cannot designate a condition that is gone.
    for (CConditionCleComp* p : m_tabCondCleComp) p->dwRelease();
    m_tabCondCleComp.clear();
    m_nCleComp = -1;
    m_bCleComp = 0;
    m_bCleCompTri = 0;
}

bool CPreFilter::__bUsableComposedKey(IItem* piCle, ITableDesc* piDesc) {
    return piCle && piCle->bComposee() && (!m_pclHints || m_pclHints->bUsableKey(piCle, piDesc));
}

// Builds the composite-key conditions for the current range or, with bPlageCourante at 0, as
// __xAjouteCleComp decides from the mode. The ORDER BY choice is made before the counts are filled
// in. In filter mode the conditions of several ranges on one key are then folded into one.
void CPreFilter::_xRechercheCleComp(IDataAccess* piAcces, int bPlageCourante, const wchar_t* pszCle) {
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    if (!piDesc) return;
    try {
        for (int k = 0; k < piDesc->nGetNbCle(); ++k) {
            IItem* piCle = piDesc->piGetCle(k);
            if (!__bUsableComposedKey(piCle, piDesc)) continue;
            if (pszCle && *pszCle && m_bModeFiltre && !bMemeNom(piCle->pszGetNom(), pszCle)) continue;
            if (!__xAjouteCleComp(piCle, static_cast<unsigned>(k), bPlageCourante)) break;
        }
        __RechercheCleCompPourTri(piDesc);
    } catch (...) {
        piDesc->vRelease();
        throw;
    }
    piDesc->vRelease();
    __xConstruitValConditionCleComp(piAcces);
    if (!m_bModeFiltre) return;
    // The ORDER BY choice follows its key through the folding below.
    const bool bTri = m_bCleCompTri && m_nCleComp >= 0 && m_nCleComp < nGetNbCondCleComp();
    // The key's own index is remembered because positions in the vector change when the folded
    // conditions are removed.
    const unsigned nCleTri = bTri ? m_tabCondCleComp[static_cast<size_t>(m_nCleComp)]->nGetIndiceCle() : 0;
    // In filter mode one condition per key stands for every range: the
    // counts of the others on the same key are added into the first.
    for (size_t i = 0; i < m_tabCondCleComp.size(); ++i) {
        CConditionCleComp* p = m_tabCondCleComp[i];
        if (p->bGetTri()) continue;
        for (size_t j = i + 1; j < m_tabCondCleComp.size(); ++j) {
            CConditionCleComp* q = m_tabCondCleComp[j];
            if (q->bGetTri() || q->nGetIndiceCle() != p->nGetIndiceCle()) continue;
            // If a key has conditions counting 10, 20 and 5 in three ranges, the first ends with
            // 35 and the other two are marked through SetTri. The marked ones are released
            // afterwards, from the end, so that erasing does not disturb the loop.
            p->SetNbEnr(p->llGetNbEnr() + q->llGetNbEnr());
            q->SetTri(1);
        }
    }
    for (size_t i = m_tabCondCleComp.size(); i-- > 0;)
        if (m_tabCondCleComp[i]->bGetTri()) {
            m_tabCondCleComp[i]->dwRelease();
            m_tabCondCleComp.erase(m_tabCondCleComp.begin() + static_cast<long>(i));
        }
    if (bTri)
        for (size_t i = 0; i < m_tabCondCleComp.size(); ++i)
            if (m_tabCondCleComp[i]->nGetIndiceCle() == nCleTri) {
                m_nCleComp = static_cast<int32_t>(i);
                break;
            }
}

bool CPreFilter::__xAjouteCleComp(IItem* piCle, unsigned nIndice, int bPlageCourante) {
    // One range is covered: the current one, or range 0. Only filter mode without bPlageCourante
    // goes through them all and makes one condition for each range.
    const int nPremiere = bPlageCourante ? m_nPlageCourante : 0;
    const int nDerniere = bPlageCourante || !m_bModeFiltre ? nPremiere : nGetNbPlage() - 1;
    for (int r = nPremiere; r <= nDerniere && r < nGetNbPlage(); ++r) {
        CConditionCleComp* pclCond = nullptr;
        const CBorne* pclPrecedente = nullptr;
        for (int c = 0; c < piCle->nGetNbComposante(); ++c) {
            IItem* piComposante = piCle->piGetComposante(c);
            const wchar_t* pszNom = piComposante ? piComposante->pszGetNom() : nullptr;
            CBorne* pclBorne = nullptr;
            for (int i = nGetDebutPlage(r); i < nGetFinPlage(r) && !pclBorne; ++i)
                if (bMemeNom(pclGetBorne(i)->pszGetNomColonne(), pszNom)) pclBorne = pclGetBorne(i);
            // A key can be used only from its first component without a gap, so the first
            // component without a bound ends the condition. If it is the first of all, no
            // condition is made for this range.
            if (!pclBorne) break;
            // For a key (A, B, C), A = 1 with B > 2 and nothing on C gives a condition on two
            // components. If C has a bound as well, B is no equality and the whole condition is
            // withdrawn. It is the last one pushed, so pop_back removes the right entry.
            if (pclPrecedente && !(pclPrecedente->eGetOpInf() == OPEGAL && pclPrecedente->eGetOpSup() == OPEGAL)) {
                // Only equalities may come before a further component.
                m_tabCondCleComp.pop_back();
                pclCond->dwRelease();
                return false;
            }
            if (!pclCond) {
                pclCond = new CConditionCleComp(piCle->pszGetNom(), nIndice);
                // This reference belongs to the vector. __LibereCleComp gives it back, and so does
                // each path that takes the condition out earlier.
                pclCond->AddRef();
                try {
                    m_tabCondCleComp.push_back(pclCond);
                } catch (...) {
                    pclCond->dwRelease();
                    throw;
                }
            }
            pclCond->xAjouteBorne(pclBorne);
            pclPrecedente = pclBorne;
        }
    }
    return true;
}

void CPreFilter::__xConstruitValConditionCleComp(IDataAccess* piAcces) {
    for (CConditionCleComp* pcl : m_tabCondCleComp) {
        int64_t n;
        // The values have to be built from the bounds before the engine is asked for a count. A
        // condition without bounds limits nothing and counts the whole table, as does one for
        // which the engine answers -1.
        if (pcl->nGetNbBorne() > 0) {
            pcl->xConstruitValCondition(piAcces);
            const auto eInclus = [](bool b) { return static_cast<IDataAccess::ESTATEQ>(b ? 0 : 1); };
            n = piAcces->vxllStatNbRecordRangeByIndice(
                pcl->nGetIndiceCle(), pcl->pclGetValMin(), eInclus(pcl->bIsMinIn()), pcl->pclGetValMax(),
                eInclus(pcl->bIsMaxIn()), static_cast<IDataAccess::ESTATINC>(pcl->bIsCommancePar() ? 1 : 0), 0, 0);
            if (n == -1) {
                m_bStatIndisponible = 1;
                n = __llNbEnrTable(piAcces);
            }
            if (n < 0) n = 0;
        } else {
            n = __llNbEnrTable(piAcces);
        }
        pcl->SetNbEnr(n);
        pcl->xFormateIndex(piAcces, 0);
    }
}

void CPreFilter::__RechercheMeilleursCleComp(IDataAccess* piAcces) {
    int nMeilleure = -1;
    for (int i = 0; i < nGetNbCondCleComp(); ++i) {
        if (nMeilleure < 0) {
            nMeilleure = i;
            continue;
        }
        const CConditionCleComp* c = m_tabCondCleComp[static_cast<size_t>(i)];
        const CConditionCleComp* m = m_tabCondCleComp[static_cast<size_t>(nMeilleure)];
        // The fewest records win; at equal counts the key holding more bounds does. The winner is
        // then measured against the best simple key, and m_bCleComp tells which of the two is
        // used.
        if (c->llGetNbEnr() < m->llGetNbEnr() ||
            (c->llGetNbEnr() == m->llGetNbEnr() && c->nGetNbBorne() > m->nGetNbBorne()))
            nMeilleure = i;
    }
    m_nCleComp = nMeilleure;
    m_bCleComp = 0;
    if (nMeilleure < 0) return;
    const int64_t nCompose = m_tabCondCleComp[static_cast<size_t>(nMeilleure)]->llGetNbEnr();
    if (m_nStat < 0) {
        m_bCleComp = 1;
        return;
    }
    const CStatParsing& st = m_tabStat[static_cast<size_t>(m_nStat)];
    IItemData* piItem = st.m_pclColonneStat ? piAcces->piGetItemData(st.pszGetNomColonne()) : nullptr;
    if (m_pclHints && st.m_pclColonneStat) {
        ITableDesc* piDesc = piAcces->piGetTableDesc();
        const bool bUtilisable = piItem && m_pclHints->bUsableKey(piItem->piGetItem(), piDesc);
        if (piDesc) piDesc->vRelease();
        // The hints do not allow the simple key, so the composite one is taken whatever the counts
        // say.
        if (!bUtilisable) {
            m_bCleComp = 1;
            return;
        }
    }
    // At equal counts the simple key stays. It gives way only to a composite key that reads
    // strictly fewer records, or when its column is no key at all.
    if (st.m_llNbEnrPremier > nCompose) m_bCleComp = 1;
    else if (st.m_pclColonneStat && (!piItem || piItem->nGetTypeCle() == 0)) m_bCleComp = 1;
}

// ---- Ranges while reading ----

void CPreFilter::__xInitJointureCleFixe() {
    // A join on a fixed key value: one bound on the best simple key, or no
    // more bounds than the chosen composite key holds.
    m_bCleFixe = 0;
    const int nBornes = nGetFinPlage(m_nPlageCourante) - nGetDebutPlage(m_nPlageCourante);
    // xReset reads this flag at each outer row of a join: when set, the composite conditions are
    // refreshed but the keys are not weighed again.
    if (nBornes == 1 && m_nStat != -1) m_bCleFixe = 1;
    else if (CConditionCleComp* pcl = pclGetCleCompChoisie()) m_bCleFixe = nBornes <= pcl->nGetNbBorne();
}

void CPreFilter::__xReBuildTabStat(IDataAccess* piAcces) {
    // Only the constant bounds of the current range are weighed, from an empty list, so the best
    // simple key is the one for that range. Adding them one by one also weighs the composite keys
    // again.
    m_tabStat.clear();
    m_nStat = -1;
    for (int i = nGetDebutPlage(m_nPlageCourante); i < nGetFinPlage(m_nPlageCourante); ++i)
        if (pclGetBorne(i)->bFlag(CBorne::FLAG_CONSTANTE)) __xMajTabColNbEnr(pclGetBorne(i), piAcces);
}

void CPreFilter::__RafraichitPlage(IDataAccess* piAcces, const wchar_t* pszCle, bool bNouvelleRecherche) {
    if (m_bModeFiltre) {
        // Only the composite key moves to the new range.
        if (m_nCleComp < 0) return;
        CConditionCleComp* pcl = m_tabCondCleComp[static_cast<size_t>(m_nCleComp)];
        if (m_bCleComp || bMemeNom(pcl->pszGetNomCle(), pszCle)) __xChangeBorneCondCleCompFilter(piAcces, pcl);
        return;
    }
    if (bNouvelleRecherche) {
        __LibereCleComp();
        // The conditions held were made from the bounds of the range just left, so they are
        // searched again for this one. Without a new search, the xReset below refills those
        // already held from the current range's bounds. Both come before the rebuild, which
        // compares simple keys with them.
        _xRechercheCleComp(piAcces, 1, nullptr);
    }
    if (!m_tabCondCleComp.empty()) xReset(piAcces, 0, 0);
    __xReBuildTabStat(piAcces);
    if (m_bJointure) __xInitJointureCleFixe();
}

void CPreFilter::xPremierePlage(IDataAccess* piAcces, const wchar_t* pszCle) {
    m_nPlageCourante = 0;
    __RafraichitPlage(piAcces, pszCle, false);
}

void CPreFilter::xDernierePlage(IDataAccess* piAcces, const wchar_t* pszCle) {
    m_nPlageCourante = nGetNbPlage() - 1;
    __RafraichitPlage(piAcces, pszCle, true);
}

bool CPreFilter::xbPlageSuivante(IDataAccess* piAcces, const wchar_t* pszCle) {
    // On the last range nothing changes and false is returned, so the position stays valid for
    // going back.
    if (m_nPlageCourante >= nGetNbPlage() - 1) return false;
    ++m_nPlageCourante;
    __RafraichitPlage(piAcces, pszCle, true);
    return true;
}

bool CPreFilter::xbPlagePrecedente(IDataAccess* piAcces, const wchar_t* pszCle) {
    if (m_nPlageCourante <= 0) return false;
    --m_nPlageCourante;
    __RafraichitPlage(piAcces, pszCle, true);
    return true;
}

void CPreFilter::xChangePlage(int r, IDataAccess* piAcces) {
    if (r == m_nPlageCourante) return;
    m_nPlageCourante = r;
    // In filter mode only the index moves; the composite key keeps the values of the range it was
    // last filled for.
    if (!m_bModeFiltre) __RafraichitPlage(piAcces, nullptr, false);
}

bool CPreFilter::bHasConditionInverse() const {
    const size_t r = static_cast<size_t>(m_nPlageCourante);
    // An index beyond the flag table falls back on the flag of the first range.
    return r < m_tabPlageVide.size() ? m_tabPlageVide[r] != 0 : (!m_tabPlageVide.empty() && m_tabPlageVide[0] != 0);
}

void CPreFilter::__xChangeBorneCondCleCompFilter(IDataAccess* piAcces, CConditionCleComp* pcl) {
    // Refills the condition in key order from the bounds of the current range. It stops at the
    // first component without a bound, or just after the first that is no equality, since a later
    // component could not narrow the interval any further.
    pcl->VideTabBorne();
    IItemData* piItemData = piAcces->piGetItemDataIndice(pcl->nGetIndiceCle());
    IItem* piCle = piItemData ? piItemData->piGetItem() : nullptr;
    for (int c = 0; piCle && c < piCle->nGetNbComposante(); ++c) {
        IItem* piComposante = piCle->piGetComposante(c);
        CBorne* pclBorne = nullptr;
        for (int i = nGetDebutPlage(m_nPlageCourante); i < nGetFinPlage(m_nPlageCourante) && !pclBorne; ++i)
            if (piComposante && bMemeNom(pclGetBorne(i)->pszGetNomColonne(), piComposante->pszGetNom()))
                pclBorne = pclGetBorne(i);
        if (!pclBorne) break;
        pcl->xAjouteBorne(pclBorne);
        if (pclBorne->eGetOpInf() != OPEGAL || pclBorne->eGetOpSup() != OPEGAL) break;
    }
    pcl->xConstruitValCondition(piAcces);
    pcl->xFormateIndex(piAcces, 0);
}

void CPreFilter::__ResetValConditionCleComp(IDataAccess* piAcces) {
    // No composite-key condition (a join's reset for each outer row mostly):
    // nothing to ask the description for.
    if (m_tabCondCleComp.empty()) return;
    ITableDesc* piDesc = piAcces->piGetTableDesc();
    for (CConditionCleComp* pcl : m_tabCondCleComp) {
        IItem* piCle = piDesc ? piDesc->piGetCle(static_cast<int>(pcl->nGetIndiceCle())) : nullptr;
        if (!piCle) continue;
        pcl->VideTabBorne();
        for (int c = 0; c < piCle->nGetNbComposante(); ++c) {
            IItem* piComposante = piCle->piGetComposante(c);
            CBorne* pclBorne = nullptr;
            for (int i = nGetDebutPlage(m_nPlageCourante); i < nGetFinPlage(m_nPlageCourante) && !pclBorne; ++i)
                if (piComposante && bMemeNom(pclGetBorne(i)->pszGetNomColonne(), piComposante->pszGetNom()))
                    pclBorne = pclGetBorne(i);
            if (!pclBorne) break;
            // The value of a join bound comes from the outer row, so its padding is done again at
            // each reset. The marks that say the two ends are prepared are cleared for the same
            // reason: they described the previous value.
            if (pclBorne->bFlag(CBorne::FLAG_JOINTURE)) CBorne::PrepareBorneAvecEspace(pclBorne);
            pclBorne->SetFlag(CBorne::FLAG_VALINF_PREPAREE | CBorne::FLAG_VALSUP_PREPAREE, false);
            pcl->xAjouteBorne(pclBorne);
            if (pclBorne->eGetOpInf() != OPEGAL || pclBorne->eGetOpSup() != OPEGAL) break;
        }
    }
    if (piDesc) piDesc->vRelease();
    __xConstruitValConditionCleComp(piAcces);
}

namespace {

// A comparison of two columns or literals: its evaluation computes nothing
// its bounds read (a column operand reads its record when asked).
bool bComparaisonFeuilles(COpExpression* pcl) {
    switch (static_cast<int>(pcl->eGetOp())) {
        case OPEGAL: case OPDIFFERENT: case OPINFERIEUR: case OPINFERIEUREGAL: case OPSUPERIEUR:
        case OPSUPERIEUREGAL: break;
        default: return false;
    }
    const auto bFeuille = [](const COpExpression* p) {
        unsigned n = 0;
        return p && (p->eGetOp() == OPCOL || p->eGetOp() == OPLIT) && !p->pclOperandeSuivant(n);
    };
    unsigned nCurseur = 0;
    const COpExpression* a = pcl->pclOperandeSuivant(nCurseur);
    const COpExpression* b = a ? pcl->pclOperandeSuivant(nCurseur) : nullptr;
    // The three calls share one cursor: the first two must give leaves and the third null, so only
    // a node with exactly two operands passes. A column or literal that has operands of its own is
    // no leaf.
    return bFeuille(a) && bFeuille(b) && !pcl->pclOperandeSuivant(nCurseur);
}

}  // namespace

bool CPreFilter::bComparaisonFeuilles() const {
    // -1 means not determined yet; the answer is then kept, since this is asked for each outer
    // row. The leading :: is needed because the member has the same name and would hide the
    // function. vxCopyContext puts -1 back when it sets another expression.
    if (m_nFeuilles < 0) m_nFeuilles = m_pclExpression && ::bComparaisonFeuilles(m_pclExpression) ? 1 : 0;
    return m_nFeuilles != 0;
}

bool CPreFilter::bResetJointureNeutre() const {
    // Tells whether a join's xReset would leave this object unchanged. Composite conditions take
    // new values at each reset, and a condition that is more than a comparison of leaves has to be
    // evaluated, so neither case can be skipped.
    if (!m_tabCondCleComp.empty() || (m_pclExpression && !bComparaisonFeuilles())) return false;
    // With a fixed key the join reset only refreshes the composite conditions, and the test above
    // has shown that there are none.
    if (m_bCleFixe) return true;
    // The reset would count nothing (its one bound is counted) and make
    // its one candidate again, with no composite key: the state it
    // leaves, checked here as it is.
    if (nGetNbBorne() != 1 || m_tabStat.size() != 1 || m_nStat != 0 || m_nCleComp != -1 || m_bCleComp ||
        m_bCleCompTri)
        return false;
    const CBorne* b = pclGetBorne(0);
    if (!b->bFlag(CBorne::FLAG_STAT_CALCULEE) || !b->bFlag(CBorne::FLAG_SUR_CLE) || !b->pclGetColonne()) return false;
    const CStatParsing& st = m_tabStat[0];
    if (st.m_pclColonneStat != &b->pclGetColonne()->clGetColonne() || st.m_piOpFullTextStat ||
        st.m_llNbEnrPremier != b->llGetNbEnr() || st.m_llNbEnrCumul != b->llGetNbEnr())
        return false;
    // The older optimizer's pass weighs its keys otherwise.
    return !(m_piRequete && m_piRequete->bPasseOptimisation());
}

void CPreFilter::xReset(IDataAccess* piAcces, int bMajStat, int bJointure) {
    // Each outer row of a join resets its condition: a plain comparison of
    // columns is not evaluated for it (its result is read by no one, and
    // its operands read their records again when the bounds ask).
    if (m_pclExpression && !(bJointure && bComparaisonFeuilles())) m_pclExpression->bEvalue();
    if (bJointure && m_bCleFixe) {
        __ResetValConditionCleComp(piAcces);
        return;
    }
    // The candidates are cleared in any case but added again only with bMajStat. __RafraichitPlage
    // passes 0 and calls __xReBuildTabStat itself right afterwards.
    m_tabStat.clear();
    m_nStat = -1;
    __ResetValConditionCleComp(piAcces);
    const int nCourante = m_nPlageCourante;
    for (int i = 0; i < nGetNbBorne(); ++i) {
        CBorne* b = pclGetBorne(i);
        // A join bound is counted once for the statement (its first outer
        // row), not again for each outer row: that count keeps choosing the
        // same key while the outer rows go by.
        if (!b->bFlag(CBorne::FLAG_STAT_CALCULEE) || (b->bFlag(CBorne::FLAG_JOINTURE) && !bJointure)) {
            // __xCalculStatBorne looks at the flag of the current range, so the member follows the
            // bound for the length of the call and is then put back.
            m_nPlageCourante = b->nGetPlage();
            __xCalculStatBorne(piAcces, b);
            m_nPlageCourante = nCourante;
        }
        // A join bound counts too, with its statement's count.
        if (bMajStat) __xMajTabColNbEnr(b, piAcces);
    }
}

// ---- Filter mode, useless and contradictory selectors ----

void CPreFilter::TriePlage(const wchar_t* pszCle) {
    if (!m_bModeFiltre || m_bPlageTriee || nGetNbPlage() <= 1) return;
    // The first bound of each range on the key column.
    const auto pclBorneCle = [&](int r, int nApres) -> const CBorne* {
        for (int i = nApres < 0 ? nGetDebutPlage(r) : nApres + 1; i < nGetFinPlage(r); ++i)
            if (bMemeNom(pclGetBorne(i)->pszGetNomColonne(), pszCle)) return pclGetBorne(i);
        return nullptr;
    };
    std::vector<int> tabOrdre(static_cast<size_t>(nGetNbPlage()));
    for (int r = 0; r < nGetNbPlage(); ++r) tabOrdre[static_cast<size_t>(r)] = r;
    // Sorts range numbers, not bounds, by the lower value each range has on the key. A range
    // without a lower value comes first. Ranges without a bound on that key have no order of their
    // own.
    std::stable_sort(tabOrdre.begin(), tabOrdre.end(), [&](int ra, int rb) {
        const CBorne* a = pclBorneCle(ra, -1);
        const CBorne* b = pclBorneCle(rb, -1);
        if (!a || !b) return false;
        CAny* va = a->pclGetValInf();
        CAny* vb = b->pclGetValInf();
        if (!va || !vb) return !va && vb;
        if (va->nGetTypeCode() != vb->nGetTypeCode()) return false;
        int nSigne = 0;
        return nCompare(*va, *vb, &nSigne, 0) < 100 && nSigne < 0;
    });
    const bool bFusion = !m_tabBorneFusion.empty();
    std::vector<CBorne*> tabBornes;
    std::vector<int> tabDebut, tabVide;
    for (int r : tabOrdre) {
        tabDebut.push_back(static_cast<int>(tabBornes.size()));
        // The empty-range flag travels with its range, and the bounds are renumbered to the new
        // position just below. Both must follow, or a contradictory mark would land on another
        // range.
        tabVide.push_back(m_tabPlageVide[static_cast<size_t>(r)]);
        for (int i = nGetDebutPlage(r); i < nGetFinPlage(r); ++i) {
            CBorne* b = pclGetBorne(i);
            b->SetPlage(static_cast<int>(tabDebut.size()) - 1);
            tabBornes.push_back(b);
        }
    }
    if (bFusion) {
        // The bounds collected above are the reduced ones, so the unreduced ones are freed while
        // the reduced vector is only cleared: its pointers live on in tabBornes. The sorted ranges
        // then become the first set, with no reduced set left.
        for (CBorne* p : m_tabBorne) delete p;
        m_tabBorneFusion.clear();
        m_tabDebutPlageFusion.clear();
    }
    m_tabBorne = std::move(tabBornes);
    m_tabDebutPlage = std::move(tabDebut);
    m_tabPlageVide = std::move(tabVide);
    m_bPlageTriee = 1;
}

const CConditionCleComp* CPreFilter::pclConditionCleComp(const wchar_t* pszCle) const {
    // Without a name the chosen condition is returned. Several conditions may carry the same key
    // name, and then the last one is taken.
    if (!pszCle) return pclGetCleCompChoisie();
    const CConditionCleComp* pclCond = nullptr;
    for (const CConditionCleComp* p : m_tabCondCleComp)
        if (bMemeNom(p->pszGetNomCle(), pszCle)) pclCond = p;
    return pclCond;
}

CInterval* CPreFilter::xpclGetIntervalCleComp(IDataAccess*, const wchar_t* pszCle) const {
    const CConditionCleComp* pclCond = pclConditionCleComp(pszCle);
    if (!pclCond) return nullptr;
    auto* pcl = new CInterval;
    // This reference is for the caller, who has to release it; if copying the limits throws, it is
    // released here. Null means that there is no condition on that key.
    pcl->AddRef();
    try {
        auto* p = const_cast<CConditionCleComp*>(pclCond);
        pcl->SetValMin(p->pclGetValMin(), p->bIsMinIn());
        pcl->SetValMax(p->pclGetValMax(), p->bIsMaxIn());
        pcl->SetActif(1);
    } catch (...) {
        pcl->dwRelease();
        throw;
    }
    return pcl;
}

void CPreFilter::SupprimeFiltreInutile(IDataAccess* piAcces, const wchar_t* pszCle) {
    if (nGetNbBorne() == 0 || (!m_tabCondCleComp.empty() && !m_bModeFiltre)) return;
    const wchar_t* pszNom = pszCle && *pszCle ? pszCle : nullptr;
    if (!pszNom && m_nStat >= 0) pszNom = m_tabStat[static_cast<size_t>(m_nStat)].pszGetNomColonne();
    if (!pszNom) return;
    const int64_t T = __llNbEnrTable(piAcces);
    // A bound that keeps nearly every record is no help. The limit is 4900 for a table of 5000
    // records and 180 for one of 200; with 1000 records the second formula still applies and gives
    // 900.
    const int64_t nLimite = T > 1000 ? T - 100 : T - T / 10;
    const bool bStat = piAcces->bStatAvailable(pszNom);
    const bool bCleComp = std::any_of(m_tabCondCleComp.begin(), m_tabCondCleComp.end(),
                                      [&](const CConditionCleComp* p) { return bMemeNom(p->pszGetNomCle(), pszNom); });
    for (int r = 0; r < nGetNbPlage(); ++r) {
        if (bPlageVide(r)) continue;
        const CBorne* pclBorne = nullptr;
        for (int i = nGetDebutPlage(r); i < nGetFinPlage(r) && !pclBorne; ++i)
            if (bMemeNom(pclGetBorne(i)->pszGetNomColonne(), pszNom)) pclBorne = pclGetBorne(i);
        // A composite key has no bound of its own name, so the last bound of the range stands for
        // it.
        if (!pclBorne && bCleComp && nGetFinPlage(r) > nGetDebutPlage(r)) pclBorne = pclGetBorne(nGetFinPlage(r) - 1);
        // Without statistics on the key, having a bound is enough. One range that fails makes the
        // whole filter go, since that range alone would already read almost the entire table.
        const bool bSatisfait = pclBorne && (!bStat || pclBorne->llGetNbEnr() < nLimite);
        if (!bSatisfait) {
            __LibereTabBorne();
            return;
        }
    }
}

bool CPreFilter::bVerifConditionInverse(const CBorne* a, const CBorne* b) const {
    CAny* aInf = a->pclGetExpInf() ? a->pclGetExpInf()->pclGetValeur() : nullptr;
    CAny* aSup = a->pclGetExpSup() ? a->pclGetExpSup()->pclGetValeur() : nullptr;
    CAny* bInf = b->pclGetExpInf() ? b->pclGetExpInf()->pclGetValeur() : nullptr;
    CAny* bSup = b->pclGetExpSup() ? b->pclGetExpSup()->pclGetValeur() : nullptr;
    // Without any lower value on one side or any upper value on the other, the two intervals
    // cannot be shown to be apart, and the answer is false.
    if ((!aInf && !bInf) || (!aSup && !bSup)) return false;
    COpColonne* pclCol = a->pclGetColonne() ? a->pclGetColonne() : b->pclGetColonne();
    if (!pclCol) return false;
    // a is the bound whose interval starts first.
    if ((aInf && bInf && nCompare(pclCol, aInf, bInf) > 0) || !bInf) {
        std::swap(a, b);
        std::swap(aInf, bInf);
        std::swap(aSup, bSup);
    }
    if (!aSup || !bInf) return false;
    const int n = nCompare(pclCol, bInf, aSup);
    // a <= 5 and b >= 8 compare as 1 and are apart. When the two values are equal, they count as
    // apart only if both ends are strict, as with < 5 and > 5.
    return n > 0 || (n == 0 && b->eGetOpInf() == OPSUPERIEUR && a->eGetOpSup() == OPINFERIEUR);
}

bool CPreFilter::bConditionJointureInverse(const CPreFilter* pclAutre) const {
    if (!pclAutre || !m_pclExpression || !pclAutre->m_pclExpression) return false;
    if (!m_pclExpression->bColonneEnCommun(pclAutre->m_pclExpression)) return false;
    // With several alternatives on a single column, a contradiction with the current one says
    // nothing about the others, so no conclusion is drawn.
    if (m_pclExpression->bColonneUnique() && m_bOu && nGetNbBorne() > 1) return false;
    if (pclAutre->nGetNbBorne() != 1) return false;
    const CBorne* pclB = pclAutre->pclGetBorne(0);
    const COpColonne* pclColB = pclB->pclGetColonne();
    for (int i = nGetDebutPlage(m_nPlageCourante); i < nGetFinPlage(m_nPlageCourante); ++i) {
        const CBorne* a = pclGetBorne(i);
        const COpColonne* c = a->pclGetColonne();
        if (!c || !pclColB || !bMemeNom(c->clGetColonne().pszGetNom(), pclColB->clGetColonne().pszGetNom()) ||
            c->clGetColonne().nGetIndice() != pclColB->clGetColonne().nGetIndice())
            continue;
        // The first bound of the current range on the same column decides; further bounds on it
        // are not looked at.
        return bVerifConditionInverse(a, pclB);
    }
    return false;
}

// ---- Copies into another statement context ----

CPreFilter* CPreFilter::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions) {
    return pclRemplitCopie(new CPreFilter, pclContexte, this, pclTable, piInfo, nOptions);
}

void CPreFilter::vxCopyContext(CContext* pclContexte, CPreFilter* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pCopie = nullptr;
    // The copy is registered before its members are copied, so that anything reached below that
    // refers back to the source finds this object instead of making a second copy.
    if (!pclTable->bGetElement(pclSource, &pCopie, nullptr)) pclTable->xAddElement(pclSource, this);
    m_bEvaluable = pclSource->m_bEvaluable;
    m_nStat = pclSource->m_nStat;
    m_bOu = pclSource->m_bOu;
    m_nPlageCourante = pclSource->m_nPlageCourante;
    m_bCleComp = pclSource->m_bCleComp;
    m_bStatIndisponible = pclSource->m_bStatIndisponible;
    m_bParcoursSequentiel = pclSource->m_bParcoursSequentiel;
    m_nCleComp = pclSource->m_nCleComp;
    m_bCleCompTri = pclSource->m_bCleCompTri;
    m_bRequeteUnion = pclSource->m_bRequeteUnion;
    m_bJointure = pclSource->m_bJointure;
    m_bCleFixe = pclSource->m_bCleFixe;
    m_bModeFiltre = pclSource->m_bModeFiltre;
    m_bPlageTriee = pclSource->m_bPlageTriee;
    m_llNbEnrTotal = pclSource->m_llNbEnrTotal;
    try {
        m_tabDebutPlage = pclSource->m_tabDebutPlage;
        m_tabDebutPlageFusion = pclSource->m_tabDebutPlageFusion;
        m_tabPlageVide = pclSource->m_tabPlageVide;
        // The bounds first: the candidates' column records are their
        // columns' copies.
        const auto CopieBornes = [&](const std::vector<CBorne*>& tabSource, std::vector<CBorne*>& tabCible) {
            // The table is asked first, so a bound already copied in this pass is reused. Order
            // and number are kept, on which both the start tables and the position search further
            // down rely.
            for (CBorne* b : tabSource) {
                void* p = nullptr;
                CBorne* pclCopie = pclTable->bGetElement(b, &p, nullptr)
                                       ? static_cast<CBorne*>(p)
                                       : b->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
                tabCible.push_back(pclCopie);
            }
        };
        CopieBornes(pclSource->m_tabBorne, m_tabBorne);
        CopieBornes(pclSource->m_tabBorneFusion, m_tabBorneFusion);
        for (const CStatParsing& st : pclSource->m_tabStat) {
            CStatParsing clCopie;
            clCopie.m_llNbEnrPremier = st.m_llNbEnrPremier;
            clCopie.m_llNbEnrCumul = st.m_llNbEnrCumul;
            void* p = nullptr;
            // The candidate must point at a column record of the copy, not of the source. If the
            // table does not know the record, the bound at the same position in the copied vectors
            // supplies it.
            if (st.m_pclColonneStat && pclTable->bGetElement(st.m_pclColonneStat, &p, nullptr)) {
                clCopie.m_pclColonneStat = static_cast<const CColonne*>(p);
            } else if (st.m_pclColonneStat) {
                // The column record of the copied bound on that column.
                const auto Cherche = [&](const std::vector<CBorne*>& tabSource, const std::vector<CBorne*>& tabCopie) {
                    for (size_t i = 0; i < tabSource.size() && i < tabCopie.size() && !clCopie.m_pclColonneStat; ++i)
                        if (tabSource[i]->pclGetColonne() && tabCopie[i] && tabCopie[i]->pclGetColonne() &&
                            &tabSource[i]->pclGetColonne()->clGetColonne() == st.m_pclColonneStat)
                            clCopie.m_pclColonneStat = &tabCopie[i]->pclGetColonne()->clGetColonne();
                };
                Cherche(pclSource->m_tabBorne, m_tabBorne);
                Cherche(pclSource->m_tabBorneFusion, m_tabBorneFusion);
            }
            m_tabStat.push_back(clCopie);
        }
        for (CConditionCleComp* pcl : pclSource->m_tabCondCleComp) {
            void* p = nullptr;
            // The pointer comes back as void*, and such a pointer has to be cast to the type it
            // was stored as before any other. That is why it goes through CInterval first and only
            // then to the derived class.
            auto* pclCopie = pclTable->bGetElement(pcl, &p, nullptr)
                                 ? static_cast<CConditionCleComp*>(static_cast<CInterval*>(p))
                                 : static_cast<CConditionCleComp*>(pcl->vxpclCopyContext(pclContexte, pclTable, piInfo,
                                                                                         nOptions));
            if (!pclCopie) continue;
            pclCopie->AddRef();
            m_tabCondCleComp.push_back(pclCopie);
        }
        if (COpExpression* pcl = pclSource->m_pclExpression) {
            void* p = nullptr;
            m_pclExpression = pclTable->bGetElement(pcl, &p, nullptr)
                                  ? static_cast<COpExpression*>(p)
                                  : pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
            if (m_pclExpression) m_pclExpression->AddRef();
            // The remembered answer belonged to whatever expression was there before, so it has to
            // be worked out again for this one.
            m_nFeuilles = -1;
        }
        if (ICommandeForOp* pi = pclSource->m_piRequete) {
            ICommandeForOp* piCopie = nullptr;
            if (!pi->bGetInterfaceHashReference(&piCopie, pclTable, nOptions))
                piCopie = pi->vxpiCopyContext(pclTable, piInfo, nOptions);
            m_piRequete = piCopie;
            if (m_piRequete) m_piRequete->vAddRef();
        }
    } catch (...) {
        // The copy keeps what was copied so far.
    }
    // The copying may have stopped half way, so the basic rules are restored: at least one range,
    // a flag for each range, and chosen indexes that lie inside their vectors or are -1.
    if (m_tabDebutPlage.empty()) m_tabDebutPlage.push_back(0);
    if (m_tabPlageVide.size() < m_tabDebutPlage.size()) m_tabPlageVide.resize(m_tabDebutPlage.size(), 0);
    if (m_nCleComp >= static_cast<int>(m_tabCondCleComp.size())) {
        m_nCleComp = -1;
        m_bCleComp = 0;
    }
    if (m_nStat >= static_cast<int>(m_tabStat.size())) m_nStat = -1;
}

// ---- Folding ranges ----

void CPreFilter::__SupprimeBorneActive(int r, int i) {
    // The same work as __xSupprimeBorne, but on whichever set of vectors is active, so it can be
    // used after a reduction. The starts of the ranges after r move down by one.
    std::vector<CBorne*>& tabB = _tabBornesActives();
    std::vector<int>& tabD = _tabDebutActif();
    delete tabB[static_cast<size_t>(i)];
    tabB.erase(tabB.begin() + i);
    for (size_t s = static_cast<size_t>(r) + 1; s < tabD.size(); ++s)
        if (tabD[s] > 0) --tabD[s];
}

// The counterpart of __SupprimePlage for the active set, reduced or not. The flag table is shared
// by both sets and is shortened with it.
void CPreFilter::__SupprimePlageActive(int r) {
    std::vector<CBorne*>& tabB = _tabBornesActives();
    std::vector<int>& tabD = _tabDebutActif();
    const int nDebut = nGetDebutPlage(r), nFin = nGetFinPlage(r);
    for (int i = nDebut; i < nFin; ++i) delete tabB[static_cast<size_t>(i)];
    tabB.erase(tabB.begin() + nDebut, tabB.begin() + nFin);
    tabD.erase(tabD.begin() + r);
    if (static_cast<size_t>(r) < m_tabPlageVide.size()) m_tabPlageVide.erase(m_tabPlageVide.begin() + r);
    for (size_t i = static_cast<size_t>(nDebut); i < tabB.size(); ++i) tabB[i]->SetPlage(tabB[i]->nGetPlage() - 1);
    for (size_t s = static_cast<size_t>(r); s < tabD.size(); ++s) tabD[s] -= nFin - nDebut;
    if (tabD.empty()) {
        tabD.push_back(0);
        m_tabPlageVide.assign(1, 0);
    }
    // Without reduced bounds their start table has no meaning any more, so it goes as well.
    if (m_tabBorneFusion.empty() && m_tabDebutPlageFusion.size()) m_tabDebutPlageFusion.clear();
    if (m_nPlageCourante >= nGetNbPlage()) m_nPlageCourante = nGetNbPlage() - 1;
}

void CPreFilter::__SupprimePlagesInutiles(IDataAccess* piAcces) {
    if (nGetNbPlage() > 1) {
        for (int i = 0; i < nGetNbPlage(); ++i) {
            if (bPlageVide(i) && nGetNbPlage() > 1) {
                // The next range moves into index i, so i steps back and the loop visits it again.
                // One range is kept even when contradictory, so its flag can still say that
                // nothing is selected.
                __SupprimePlageActive(i--);
                continue;
            }
            bool bRecommence = false;
            for (int c = i + 1; c < nGetNbPlage();) {
                if (bPlageVide(c)) {
                    __SupprimePlageActive(c);
                    continue;
                }
                // The result is the index of the range removed, or -1. If it was i, the comparison
                // starts again with the range now at that index; if it was c, the next one has
                // moved into c and c is not advanced.
                const int n = __nSupprimePlageIdentique(i, c);
                if (n == i) {
                    bRecommence = true;
                    break;
                }
                if (n != c) ++c;
            }
            if (bRecommence) --i;
        }
    }
    const int nCourante = m_nPlageCourante;
    // The candidates were drawn from bounds that may have been removed, so they are rebuilt from
    // the ranges that are left.
    for (m_nPlageCourante = 0; m_nPlageCourante < nGetNbPlage(); ++m_nPlageCourante) __xReBuildTabStat(piAcces);
    m_nPlageCourante = std::min(nCourante, nGetNbPlage() - 1);
}

namespace {

bool bMemeExpression(const COpExpression* a, const COpExpression* b) {
    // Two missing expressions are equal, both ends being open; a missing one differs from any that
    // is present.
    if (!a || !b) return a == b;
    return *a == *b;
}

}  // namespace

int CPreFilter::__nSupprimePlageIdentique(int i, int c) {
    // 1. Bounds of range i on a key (or full-text) that range c holds too.
    struct SColonne {
        const wchar_t* pszNom;
        int nPaires;
        const CBorne* pclBorne;
    };
    std::vector<SColonne> tabColonnes;
    std::vector<const CBorne*> tabIdentiques;
    for (int x = nGetDebutPlage(i); x < nGetFinPlage(i); ++x) {
        const CBorne* a = pclGetBorne(x);
        IItemData* pi = a->pclGetColonne() ? a->pclGetColonne()->piGetItemData() : nullptr;
        // A column that is no key cannot be what the two ranges are read by, so it is passed over.
        // A bound without a column, from a text search, is allowed.
        if (a->pclGetColonne() && (!pi || pi->nGetTypeCle() == 0)) continue;
        for (int y = nGetDebutPlage(c); y < nGetFinPlage(c); ++y) {
            const CBorne* b = pclGetBorne(y);
            const bool bMemeColonne = a->pclGetColonne() && b->pclGetColonne()
                                          ? a->pclGetColonne()->operator==(*b->pclGetColonne())
                                          : !a->pclGetColonne() && !b->pclGetColonne();
            if (!bMemeColonne || !bMemeExpression(a->pclGetExpInf(), b->pclGetExpInf()) ||
                !bMemeExpression(a->pclGetExpSup(), b->pclGetExpSup()) || a->eGetOpInf() != b->eGetOpInf())
                continue;
            auto it = std::find_if(tabColonnes.begin(), tabColonnes.end(),
                                   [&](const SColonne& s) { return bMemeNom(s.pszNom, a->pszGetNomColonne()); });
            if (it == tabColonnes.end()) tabColonnes.push_back({a->pszGetNomColonne(), 1, a});
            else ++it->nPaires;
            tabIdentiques.push_back(a);
            tabIdentiques.push_back(b);
            break;
        }
    }
    if (tabColonnes.empty()) return -1;
    const auto llCumul = [&](const wchar_t* pszNom) -> int64_t {
        for (const CStatParsing& st : m_tabStat)
            if (bMemeNom(st.pszGetNomColonne(), pszNom)) return st.m_llNbEnrCumul;
        return -1;
    };
    // 2. The cheapest common column.
    const SColonne* pclCommune = nullptr;
    int64_t llCommune = -1;
    for (const SColonne& s : tabColonnes) {
        if (!s.pclBorne->pclGetExpInf() && !s.pclBorne->pclGetExpSup()) continue;
        const int64_t ll = llCumul(s.pszNom);
        // A column without a candidate has no count to compare, so it cannot be chosen as the
        // common one.
        if (ll < 0) continue;
        if (!pclCommune || ll < llCommune) {
            pclCommune = &s;
            llCommune = ll;
        }
    }
    if (!pclCommune) return -1;
    // 3. Every bound of both ranges on it is in a pair.
    const auto nSurColonne = [&](int r, const wchar_t* pszNom) {
        int n = 0;
        for (int x = nGetDebutPlage(r); x < nGetFinPlage(r); ++x) n += bMemeNom(pclGetBorne(x)->pszGetNomColonne(), pszNom);
        return n;
    };
    // One more bound on the common column in either range means that the two do not select the
    // same part of it, so they are left as they are.
    if (nSurColonne(i, pclCommune->pszNom) != pclCommune->nPaires ||
        nSurColonne(c, pclCommune->pszNom) != pclCommune->nPaires)
        return -1;
    const auto bJointure = [&](int r) {
        for (int x = nGetDebutPlage(r); x < nGetFinPlage(r); ++x)
            if (pclGetBorne(x)->bFlag(CBorne::FLAG_JOINTURE)) return true;
        return false;
    };
    // 4. Each range's cheapest other column.
    const auto Autre = [&](int r, const wchar_t** ppszNom) -> int64_t {
        int64_t llMin = -1;
        for (int x = nGetDebutPlage(r); x < nGetFinPlage(r); ++x) {
            const CBorne* b = pclGetBorne(x);
            if (!b->pclGetExpInf() && !b->pclGetExpSup()) continue;
            IItemData* pi = b->pclGetColonne() ? b->pclGetColonne()->piGetItemData() : nullptr;
            if (b->pclGetColonne() && (!pi || pi->nGetTypeCle() == 0)) continue;
            if (bMemeNom(b->pszGetNomColonne(), pclCommune->pszNom)) continue;
            const int64_t ll = llCumul(b->pszGetNomColonne());
            if (ll >= 0 && (llMin < 0 || ll < llMin)) {
                llMin = ll;
                *ppszNom = b->pszGetNomColonne();
            }
        }
        return llMin;
    };
    const wchar_t *pszI = nullptr, *pszC = nullptr;
    const int64_t llI = Autre(i, &pszI), llC = Autre(c, &pszC);
    const bool bJi = bJointure(i), bJc = bJointure(c);
    // Take (x = 1 AND a = 2) OR (x = 1 AND b = 3) with x counting 500. If a counts 20 and b 30,
    // the sum of 50 is lower and the ranges stay apart without x. With 300 each, one range on x is
    // better. When both use the same other column its cumulated count already covers the two.
    if (llI >= 0 && llC >= 0 && (bMemeNom(pszI, pszC) ? llI : llI + llC) < llCommune && !bJi && !bJc) {
        // 5. The ranges stay apart, read through their other columns.
        const std::wstring sCommune = pclCommune->pszNom;
        int nSupprimee = -1;
        // c is handled first: it is the higher index, so removing that range does not change the
        // number of range i.
        for (int r : {c, i}) {
            for (int x = nGetFinPlage(r) - 1; x >= nGetDebutPlage(r); --x)
                if (bMemeNom(pclGetBorne(x)->pszGetNomColonne(), sCommune.c_str())) __SupprimeBorneActive(r, x);
            if (nGetFinPlage(r) == nGetDebutPlage(r) && nGetNbPlage() > 1) {
                __SupprimePlageActive(r);
                nSupprimee = r;
            }
        }
        return nSupprimee;
    }
    // 6. One range holding what both required.
    const int nGarde = (bJi || !bJc) ? i : c, nAutre = nGarde == i ? c : i;
    __SupprimePlageActive(nAutre);
    // Removing a range before it lowers the survivor's index: keeping 2 and removing 1 leaves it
    // at 1.
    const int r = nGarde > nAutre ? nGarde - 1 : nGarde;
    // Only the bounds found in both ranges stay. The range is then wider than either was, so it
    // covers the records of both.
    for (int x = nGetFinPlage(r) - 1; x >= nGetDebutPlage(r); --x)
        if (std::find(tabIdentiques.begin(), tabIdentiques.end(), pclGetBorne(x)) == tabIdentiques.end())
            __SupprimeBorneActive(r, x);
    return nAutre;
}
