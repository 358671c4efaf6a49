// The list functions: check and constant folding, item type, sizes and
// digits, evaluation of each kind, the DECODE comparison types, SQL text,
// normal form, equality and copies.
#include "sql/fonctions/FonctionMulti.h"

#include <cstdint>

#include "base/abi/INQUtil.h"
#include "base/strings/kldstr.h"
#include "base/values/AnyCalc.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"
#include "sql/types/MapTypeRubrique.h"

namespace {

// Two item types count as wide here, text and memo; the folding, the result type of ELT and the
// choice of comparison routine all rest on this test.
bool bUnicodeNQ(eNQTYPES e) { return e == NQTYPE_TEXTE_UNICODE || e == NQTYPE_MEMO_UNICODE; }

// Language types that already hold wide text.
bool bTexteLargeKL(unsigned t) {
    return t == ANYTYPE_KLCARW || t == ANYTYPE_KLDSTRW || t == 20 || t == ANYTYPE_KLPSTRW || t == ANYTYPE_KLDATEW ||
           t == ANYTYPE_KLTIMEW;
}

// A NULL keeps its type and a value that is already wide is not cast again, so callers can pass
// any fetched argument without testing it first.
void VersTexteLarge(CAny* pcl) {
    if (!pcl->bIsNull() && !bTexteLargeKL(pcl->nGetTypeCode())) pcl->__nCastTo(ANYTYPE_KLDSTRW, nullptr, 0);
}

// The fewest arguments of a kind; 0 for no check.
int nMinimum(int eOp) {
    // The counts include the subject: DECODE and the simple CASE need subject, search value and
    // result, hence 3, while the searched CASE needs one condition and one result, hence 2.
    switch (eOp) {
        case CFonctionMulti::OPDECODE: case CFonctionMulti::OPCASESIMPLE: return 3;
        case CFonctionMulti::OPCASERECHERCHE: case CFonctionMulti::OPFIELD: case CFonctionMulti::OPELT: return 2;
        default: return 0;
    }
}

// The item type of a language type; none for an empty type.
eNQTYPES eTypeDeValeur(const CAny& cl) { return eTypeNQDepuisKL(cl.nGetTypeCode()); }

}  // namespace

CFonctionMulti::CFonctionMulti(eOPEXPRESSION eOp, CParameterList* pclArguments, ICommandeForOp* piRequete)
    : COpExpression(eOp, nullptr, nullptr, piRequete), m_pclArguments(pclArguments) {}

CFonctionMulti::CFonctionMulti() = default;

// Arguments must be added before bVerifie folds the list: the constant table is sized once, Evalue
// takes its argument count from that table, and the result type is cached, so a later argument
// would not be evaluated.
void CFonctionMulti::AjouteArgument(COpExpression* pclArgument) {
    if (!m_pclArguments) m_pclArguments = new CParameterList();
    m_pclArguments->AddParameter(pclArgument);
}

namespace {

// The COALESCE of the SELECT list's USING merge: a new node over both
// columns, or one more argument of the COALESCE made before.
COpExpression* pclCoalesceUsing(COpExpression* pclExistant, COpExpression* pclNouveau, ICommandeForOp* piRequete) {
    // Merging a and b gives COALESCE(a,b); merging c into that result extends the same node to
    // COALESCE(a,b,c), so the columns keep their order of priority and no nested call is built.
    auto* pclMulti = dynamic_cast<CFonctionMulti*>(pclExistant);
    if (pclMulti && pclExistant->eGetOp() == CFonctionMulti::OPCOALESCE) {
        pclMulti->AjouteArgument(pclNouveau);
        return pclExistant;
    }
    auto* pclListe = new CParameterList();
    pclListe->AddParameter(pclExistant);
    pclListe->AddParameter(pclNouveau);
    return new CFonctionMulti(static_cast<eOPEXPRESSION>(CFonctionMulti::OPCOALESCE), pclListe, piRequete);
}

// The SELECT list finds the maker when this area is linked in.
const bool g_bCoalesceUsing = (CTableauSelect::ms_pfnCoalesce = &pclCoalesceUsing, true);

}  // namespace

CFonctionMulti::CFonctionMulti(const CFonctionMulti* pclSource, int nFlags, ICommandeForOp* piRequete)
    : COpExpression(pclSource->m_eOp, nullptr, nullptr, piRequete) {
    // The argument list and the constants are both deep copies, since each node deletes its own
    // list and holds its constants through unique pointers. Entries without a value are copied
    // too, because the position in the table is the argument number.
    if (pclSource->m_pclArguments) m_pclArguments = pclSource->m_pclArguments->Duplique(0, nFlags);
    for (const SConstante& st : pclSource->m_tabConstantes) {
        SConstante c;
        if (st.pclValeur) {
            c.pclValeur = std::make_unique<CAny>();
            st.pclValeur->Duplique(c.pclValeur.get());
        }
        c.bUnicode = st.bUnicode;
        c.nEntiere = st.nEntiere;
        c.nDecimale = st.nDecimale;
        m_tabConstantes.push_back(std::move(c));
    }
    // The DECODE types, their flag and the constants travel together: the copied search constants
    // may already be converted to these types, and the flag tells Evalue not to prepare them
    // again.
    m_tabTypesDecode = pclSource->m_tabTypesDecode;
    m_nFlags = pclSource->m_nFlags & (FLAG_TYPES_DECODE | FLAG_FIELD_UNICODE);
}

CFonctionMulti::~CFonctionMulti() { delete m_pclArguments; }

// ---- Arguments ----

int CFonctionMulti::_nNbArguments() const { return m_pclArguments ? m_pclArguments->nGetNbElement() : 0; }

// Returns null for an index out of range and also for a slot whose expression was folded, so
// callers look at _pclConstante first and test this result before use.
COpExpression* CFonctionMulti::_pclArgument(int i) const {
    return i >= 0 && i < _nNbArguments() ? m_pclArguments->pclGetElement(i) : nullptr;
}

const CAny* CFonctionMulti::_pclConstante(int i) const {
    return i >= 0 && i < static_cast<int>(m_tabConstantes.size()) ? m_tabConstantes[i].pclValeur.get() : nullptr;
}

// Walks the arguments that are still expressions and returns the address of the slot, not just the
// node, so the caller can reach the pointer itself. The cursor is moved past the slot before the
// return; start it at 0 and pass it back unchanged. Folded slots are skipped.
COpExpression** CFonctionMulti::vppclGetOperande(unsigned& nCurseur) {
    const int n = _nNbArguments();
    while (static_cast<int>(nCurseur) < n) {
        COpExpression** pp = m_pclArguments->ppclGetElement(static_cast<int>(nCurseur++));
        if (*pp) return pp;
    }
    return nullptr;
}

eNQTYPES CFonctionMulti::_eTypeArgument(int i, CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                        IDataAccessSqlOp* piAcces) const {
    // The constant is asked first because folding removes the expression; from then on the type
    // comes from the stored value.
    if (const CAny* pcl = _pclConstante(i)) return eTypeDeValeur(*pcl);
    COpExpression* pcl = _pclArgument(i);
    return pcl ? pcl->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
}

// Lists the arguments that can become the result, leaving out subjects, search values and
// conditions. Typing, sizes and digits all go through it, so it must stay in step with the choices
// made in Evalue.
std::vector<int> CFonctionMulti::_tabResultats() const {
    std::vector<int> tab;
    const int n = _nNbArguments();
    switch (static_cast<int>(m_eOp)) {
        case OPDECODE: case OPCASESIMPLE:
            for (int i = 2; i < n; i += 2) tab.push_back(i);
            // With a subject in slot 0, an even count means a trailing default: 6 arguments give
            // results 2 and 4 plus default 5, while 5 arguments give only 2 and 4.
            if (n >= 2 && n % 2 == 0) tab.push_back(n - 1);
            break;
        case OPCASERECHERCHE:
            for (int i = 1; i < n; i += 2) tab.push_back(i);
            // Without a subject the parity is reversed: 5 arguments give results 1 and 3 plus the
            // ELSE in slot 4.
            if (n % 2 == 1) tab.push_back(n - 1);
            break;
        case OPELT:
            for (int i = 1; i < n; ++i) tab.push_back(i);
            break;
        case OPFIELD: break;
        default:
            for (int i = 0; i < n; ++i) tab.push_back(i);
    }
    return tab;
}

bool CFonctionMulti::__bIsUnicode(int i) const {
    if (i < static_cast<int>(m_tabConstantes.size()) && m_tabConstantes[i].pclValeur)
        return m_tabConstantes[i].bUnicode != 0;
    COpExpression* pcl = _pclArgument(i);
    return pcl && bUnicodeNQ(pcl->eGetTypeNQ());
}

// ---- Check and folding ----

bool CFonctionMulti::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    const int n = _nNbArguments();
    for (int i = 0; i < n; ++i) {
        COpExpression* pcl = _pclArgument(i);
        if (!pcl) continue;
        // An argument is not resolved against an enclosing column's type.
        pclCorrecteur->SetInfoDerniereColonne(0, nullptr, nullptr);
        if (!pcl->bVerifie(pclCorrecteur, nMode)) return false;
    }
    // The count is tested after the arguments have been checked, so an error inside an argument is
    // met before the error on the count.
    if (n < nMinimum(m_eOp)) {
        if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
            pclErreurs->bLeveErreur(37, m_clTokenExpression.stGetPosition(), s_pszGetOperateur(m_eOp));
        return false;
    }
    // The result type is worked out while every argument is still an expression. It is cached in
    // m_eTypeNQ, which the size, digit and evaluation methods read directly without computing it
    // themselves.
    eGetTypeNQ(pclCorrecteur, pclGetRequete(), nullptr);
    // Every argument is looked at, folded or not: before the first folding
    // the constant table is empty, and a wide argument must already make
    // FIELD compare as wide text on the first run.
    if (!(m_nFlags & FLAG_FIELD_UNICODE)) {
        for (int i = 0; i < n; ++i)
            if (__bIsUnicode(i)) {
                m_nFlags |= FLAG_FIELD_UNICODE;
                break;
            }
    }
    // In type-edit mode nothing is folded and the constant table stays empty.
    if (!pclCorrecteur->vbIsTypeEdit()) __OptimiseConstant();
    return true;
}

void CFonctionMulti::__OptimiseConstant() {
    // A filled table means the folding is done. Running again would find the folded slots empty
    // and lose their values.
    if (!m_tabConstantes.empty()) return;
    const int n = _nNbArguments();
    ICommandeForOp* piRequete = pclGetRequete();
    // For a request executed through ADO no argument is folded, yet the table still receives one
    // empty entry per argument, because Evalue uses its size as the argument count.
    const bool bADO = piRequete && piRequete->vbExecuteADO();
    std::vector<SConstante> tab(static_cast<size_t>(n));
    for (int i = 0; i < n && !bADO; ++i) {
        COpExpression* pcl = _pclArgument(i);
        if (!pcl || !pcl->vbConstant(1)) continue;
        auto pclValeur = std::make_unique<CAny>();
        pcl->Evalue(pclValeur.get());
        const eNQTYPES e = pcl->eGetTypeNQ();
        // Either source is enough: the expression can be declared wide, or its value can turn out
        // to be wide.
        tab[i].bUnicode = bUnicodeNQ(e) || bUnicodeNQ(eTypeDeValeur(*pclValeur));
        // The digits have to be read now, while the expression exists; the stored value alone
        // would later give only the general digits of its type.
        if (e == NQTYPE_NUMERIQUE || eTypeDeValeur(*pclValeur) == NQTYPE_NUMERIQUE) {
            pcl->InitializeIntegerAndDecimalPart(nullptr, piRequete, nullptr);
            tab[i].nEntiere = pcl->nGetPartieEntiere();
            tab[i].nDecimale = pcl->nGetPartieDecimale();
        }
        tab[i].pclValeur = std::move(pclValeur);
    }
    // The expressions go only once the whole table is built.
    for (int i = 0; i < n; ++i)
        if (tab[i].pclValeur) m_pclArguments->DeleteParameter(i);
    // From here on the table answers for the folded slots. The later code still uses the original
    // argument numbers, so a removed expression must leave its slot in place rather than shift the
    // ones after it.
    m_tabConstantes = std::move(tab);
}

// ---- Typing ----

eNQTYPES CFonctionMulti::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                    IDataAccessSqlOp* piAcces) {
    // NQTYPE_AUCUN doubles as "not computed yet", so a node whose type could not be found tries
    // again at the next call, while any other type is final.
    if (m_eTypeNQ != NQTYPE_AUCUN) return m_eTypeNQ;
    const int n = _nNbArguments();
    eNQTYPES e = NQTYPE_AUCUN;
    if (m_eOp == OPFIELD) {
        e = NQTYPE_UI4;
    } else if (m_eOp == OPELT) {
        // ELT is always a memo, and one wide item makes it a wide memo. Slot 0 is the index and
        // has no say in the type.
        e = NQTYPE_MEMO_TEXTE;
        for (int i = 1; i < n; ++i)
            if (bUnicodeNQ(_eTypeArgument(i, pclCorrecteur, piRequete, piAcces))) e = NQTYPE_MEMO_UNICODE;
    } else {
        // The first result type is taken as it is; aggregating it with the initial NQTYPE_AUCUN
        // would bring a type into the merge that no argument has.
        bool bPremier = true;
        for (int i : _tabResultats()) {
            const eNQTYPES t = _eTypeArgument(i, pclCorrecteur, piRequete, piAcces);
            e = bPremier ? t : eGetAggregatedType(e, t);
            bPremier = false;
        }
    }
    m_eTypeNQ = e;
    return e;
}

// Only possible results count: a condition or search value of dynamic type does not make the node
// dynamic, nor does a folded argument, whose slot holds no expression.
bool CFonctionMulti::vbTypeDynamique() const {
    for (int i : _tabResultats())
        if (COpExpression* pcl = _pclArgument(i); pcl && pcl->vbTypeDynamique()) return true;
    return false;
}

// Relies on m_eTypeNQ, so the type must have been computed before. FIELD returns its 4-byte rank,
// types of fixed size return that size, and ELT returns 8 for its memo types; the rest need the
// widest result.
int CFonctionMulti::nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                       IDataAccessSqlOp* piAcces, int bAvecTerminateur) const {
    const eNQTYPES e = m_eTypeNQ;
    if (m_eOp == OPFIELD) return 4;
    if (m_eOp != OPELT) {
        const int nFixe = nNQTypeToSize(e);
        if (nFixe > 0) return nFixe;
    } else if (e == NQTYPE_MEMO_UNICODE || e == NQTYPE_MEMO_TEXTE) {
        return 8;
    }
    int nMax = 0;
    for (int i : _tabResultats()) {
        int nTaille = 0;
        eNQTYPES t = NQTYPE_AUCUN;
        if (const CAny* pcl = _pclConstante(i)) {
            nTaille = COpLitteral::s_nGetTaillePhysique(pcl, bAvecTerminateur);
            t = eTypeDeValeur(*pcl);
        } else if (COpExpression* pcl = _pclArgument(i)) {
            nTaille = pcl->nGetTaillePhysique(pclCorrecteur, piRequete, piAcces, bAvecTerminateur);
            t = pcl->eGetTypeNQ();
        } else {
            continue;
        }
        // Each size is measured after conversion to the node's type, since a narrow result stored
        // as wide text takes a different room than on its own. Negative sizes are counted as 0.
        const int nConverti = nGetSizeAfterConversion(e, t, static_cast<unsigned>(nTaille > 0 ? nTaille : 0), 0);
        if (nConverti > nMax) nMax = nConverti;
    }
    return nMax;
}

void CFonctionMulti::InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                                     IDataAccessSqlOp* piAcces) {
    if (m_eTypeNQ != NQTYPE_NUMERIQUE) {
        int nEntiere = -1, nDecimale = -1;
        _GetIntegerAndDecimalPart(m_eTypeNQ, &nEntiere, &nDecimale);
        SetPartiesEntiereDecimale(nEntiere, nDecimale);
        return;
    }
    // Integer and decimal digits are maximised separately, so that every result fits: results of
    // (10,2) and (5,6) give (10,6), which neither of them has by itself.
    int nEntiere = 0, nDecimale = 0;
    for (int i : _tabResultats()) {
        int a = -1, b = -1;
        if (i < static_cast<int>(m_tabConstantes.size()) && m_tabConstantes[i].pclValeur) {
            const SConstante& st = m_tabConstantes[i];
            // A negative count means that no digits were recorded at the folding; the general
            // digits of the value's type are used instead.
            if (st.nEntiere >= 0) {
                a = st.nEntiere;
                b = st.nDecimale;
            } else {
                _GetIntegerAndDecimalPart(eTypeDeValeur(*st.pclValeur), &a, &b);
            }
        } else if (COpExpression* pcl = _pclArgument(i)) {
            pcl->InitializeIntegerAndDecimalPart(pclCorrecteur, piRequete, piAcces);
            a = pcl->nGetPartieEntiere();
            b = pcl->nGetPartieDecimale();
        }
        if (a > nEntiere) nEntiere = a;
        if (b > nDecimale) nDecimale = b;
    }
    // The total is held to 38 digits at the expense of the decimals: 30 integer and 12 decimal
    // digits make 42, so the decimals drop to 8 and the integer part is kept.
    if (nEntiere + nDecimale > 38) nDecimale = 38 - nEntiere;
    SetPartiesEntiereDecimale(nEntiere, nDecimale);
}

// ---- Fetching arguments ----

void CFonctionMulti::__GetValue(int i, CAny* pclSortie) {
    // The constant is handed out as a copy because callers cast and convert what they receive; the
    // stored value must stay as it is for the next evaluation.
    if (const CAny* pcl = _pclConstante(i)) {
        pcl->Duplique(pclSortie);
        return;
    }
    if (COpExpression* pcl = _pclArgument(i)) pcl->Evalue(pclSortie);
    else pclSortie->SetNull();
}

// When it returns false, the value is ready in pclSortie and need not be fetched again. When a
// folded NULL returns true, pclSortie is not touched and still holds whatever was there, so
// callers must set their NULL result themselves.
bool CFonctionMulti::__bIsNull(int i, CAny* pclSortie) {
    if (const CAny* pcl = _pclConstante(i); pcl && pcl->bIsNull()) return true;
    __GetValue(i, pclSortie);
    return pclSortie->bIsNull();
}

// Gives the NULL the node's own type, whatever argument was last fetched into the result.
void CFonctionMulti::_ResultatNull(CAny* pclResultat) const {
    pclResultat->__SetType(CGetType::wGetKLTypeFromNQType(m_eTypeNQ));
    pclResultat->SetNull();
}

// ---- DECODE comparisons ----

eNQTYPES CFonctionMulti::__eCalculTypeCommun(eNQTYPES a, eNQTYPES b) {
    // Equal types need no merge. Otherwise the merge for comparison decides, and if either side is
    // wide, a narrow text or memo result is raised to its wide form, so that wide characters are
    // not lost in the cast.
    if (a == b) return a;
    eNQTYPES e = eTypeNQDepuisKL(swMergeKLTypeForComp(a, b));
    if (bUnicodeNQ(a) || bUnicodeNQ(b)) {
        if (e == NQTYPE_TEXTE) e = NQTYPE_TEXTE_UNICODE;
        else if (e == NQTYPE_MEMO_TEXTE_4 || e == NQTYPE_MEMO_TEXTE_4_BIS || e == NQTYPE_MEMO_TEXTE)
            e = NQTYPE_MEMO_UNICODE;
    }
    return e;
}

// Brings one side of a DECODE or simple CASE comparison to the common type, in place. NULL is left
// alone for __bCompareDecode to judge. Both sides must go through the same steps, or equal values
// could compare as different.
void CFonctionMulti::__ConvertAny(eNQTYPES eType, CAny* pclValeur) {
    if (pclValeur->bIsNull()) return;
    const uint16_t wKL = CGetType::wGetKLTypeFromNQType(eType);
    if (wKL && pclValeur->nGetTypeCode() != wKL) pclValeur->__nCastTo(wKL, nullptr, 0);
    PrepareValeurAvecEspace(pclValeur);
    const unsigned t = pclValeur->nGetTypeCode();
    if ((t == ANYTYPE_KLPSTRA || t == ANYTYPE_KLDSTRA) && CSQLManager::ms_piNQUtil) {
        COpExpression* pclSujet = _pclArgument(0);
        // Narrow text is converted according to the key type of the subject, for the search value
        // as well as for the subject; a folded subject has no expression left and gives 0.
        const uint16_t wCle = static_cast<uint16_t>(pclSujet ? pclSujet->wGetTypeCle() : 0);
        CSQLManager::ms_piNQUtil->vxConvertitPourComparaison(&m_clConversion, pclValeur, eType, wCle, 0);
        *pclValeur = m_clConversion;
    }
    if (eType == NQTYPE_BOOLEEN) {
        int n = 0;
        // For a boolean comparison any number above 1 is turned into true, so a subject of 5
        // matches a search value of true. Return codes below 100 count as success.
        if (pclValeur->nGetI4(&n) < 100 && n > 1) SetBooleen(pclValeur, true);
    }
}

void CFonctionMulti::__PreComputeDecode() {
    const int n = static_cast<int>(m_tabConstantes.size());
    // Number of search and result pairs: 5 arguments give 2, and 6 also give 2, the last one being
    // the default.
    const int k = (n - 1) / 2;
    m_tabTypesDecode.assign(static_cast<size_t>(k > 0 ? k : 0), NQTYPE_AUCUN);
    COpExpression* pclSujet = _pclArgument(0);
    // With a subject of dynamic type every entry stays NQTYPE_AUCUN, and the common type is then
    // sought at each comparison. A single dynamic search value does the same for its own pair
    // only.
    if (!(pclSujet && pclSujet->vbTypeDynamique())) {
        const eNQTYPES t0 = _eTypeArgument(0, nullptr, pclGetRequete(), nullptr);
        for (int i = 0; i < k; ++i) {
            const int s = 2 * i + 1;
            COpExpression* pcl = _pclArgument(s);
            if (pcl && pcl->vbTypeDynamique()) continue;
            const eNQTYPES ts = _eTypeArgument(s, nullptr, pclGetRequete(), nullptr);
            const eNQTYPES t = ts == t0 ? t0 : __eCalculTypeCommun(t0, ts);
            m_tabTypesDecode[i] = t;
            // A constant search value is converted once, inside the table, and __bCompareDecode
            // then skips its conversion on each run. The subject is not converted here, since its
            // target type can change from pair to pair.
            if (m_tabConstantes[s].pclValeur) __ConvertAny(t, m_tabConstantes[s].pclValeur.get());
        }
    }
    // Set even when no type could be fixed, so that this preparation runs once and not at every
    // evaluation.
    m_nFlags |= FLAG_TYPES_DECODE;
}

bool CFonctionMulti::__bCompareDecode(int i) {
    const int s = 2 * i + 1;
    eNQTYPES t = i < static_cast<int>(m_tabTypesDecode.size()) ? m_tabTypesDecode[i] : NQTYPE_AUCUN;
    const bool bDejaConverti = t != NQTYPE_AUCUN;
    if (!bDejaConverti) {
        t = __eCalculTypeCommun(_eTypeArgument(s, nullptr, pclGetRequete(), nullptr),
                                _eTypeArgument(0, nullptr, pclGetRequete(), nullptr));
    }
    // The subject is fetched afresh for each pair: the previous comparison converted m_clSujet to
    // its own common type, and a second conversion from there could alter the value.
    __GetValue(0, &m_clSujet);
    __GetValue(s, &m_clRecherche);
    // Types only known at evaluation: the common type of the values.
    if (t == NQTYPE_AUCUN) t = __eCalculTypeCommun(eTypeDeValeur(m_clSujet), eTypeDeValeur(m_clRecherche));
    __ConvertAny(t, &m_clSujet);
    // Only a constant that __PreComputeDecode already converted may skip this step; an expression
    // gives a raw value each time, even when its common type is known.
    if (!(bDejaConverti && m_tabConstantes[s].pclValeur)) __ConvertAny(t, &m_clRecherche);
    // DECODE matches a NULL subject with a NULL search value; CASE compares
    // as "=" does, so a NULL on either side never matches.
    if (m_eOp == OPCASESIMPLE && (m_clSujet.bIsNull() || m_clRecherche.bIsNull())) return false;
    if (m_clSujet.bIsNull()) return m_clRecherche.bIsNull();
    if (m_clRecherche.bIsNull()) return false;
    if (!bUnicodeNQ(t)) {
        int bEgal = 0;
        nEgalite(m_clSujet, m_clRecherche, &bEgal, 0);
        return bEgal != 0;
    }
    return _eCompUnicode(m_clSujet, m_clRecherche, 0) == 0;
}

// ---- Evaluation ----

void CFonctionMulti::Evalue(CAny* pclResultat) {
    // The argument count comes from the constant table, not from the list, so __OptimiseConstant
    // must have run, even if it folded nothing.
    const int n = static_cast<int>(m_tabConstantes.size());
    switch (static_cast<int>(m_eOp)) {
        case OPCOALESCE: {
            for (int i = 0; i < n; ++i)
                if (!__bIsNull(i, pclResultat)) return;
            // Nothing but NULLs: NULL with the empty marker.
            if (!pclResultat->bIsNull()) _ResultatNull(pclResultat);
            pclResultat->SetNullBD();
            return;
        }
        case OPDECODE: case OPCASESIMPLE: {
            if (!(m_nFlags & FLAG_TYPES_DECODE)) __PreComputeDecode();
            const int k = (n - 1) / 2;
            // The first match wins and later pairs are not evaluated. With 6 arguments the pairs
            // are (1,2) and (3,4) and slot 5 is the default; with 5 and no match the result is a
            // typed NULL.
            for (int i = 0; i < k; ++i)
                if (__bCompareDecode(i)) {
                    __GetValue(2 * i + 2, pclResultat);
                    return;
                }
            if (n % 2 == 0 && n > 0) __GetValue(n - 1, pclResultat);
            else _ResultatNull(pclResultat);
            return;
        }
        case OPCASERECHERCHE: {
            for (int j = 0; j < n / 2; ++j) {
                // pclResultat serves as scratch for the condition and is overwritten by the chosen
                // result. A condition that is NULL, false or not readable as a boolean moves on to
                // the next pair.
                if (__bIsNull(2 * j, pclResultat)) continue;
                int b = 0;
                if (bLitBooleen(*pclResultat, &b) && b) {
                    __GetValue(2 * j + 1, pclResultat);
                    return;
                }
            }
            if (n % 2 == 1) __GetValue(n - 1, pclResultat);
            else _ResultatNull(pclResultat);
            return;
        }
        case OPFIELD: {
            // The rank is the slot number, which starts at 1 because the subject holds slot 0:
            // FIELD('b','a','b','c') gives 2. A NULL subject or no match gives 0, never NULL, and
            // NULL items are passed over.
            uint32_t nRang = 0;
            if (n > 0 && !__bIsNull(0, pclResultat)) {
                const bool bUnicode = (m_nFlags & FLAG_FIELD_UNICODE) != 0;
                if (bUnicode) VersTexteLarge(pclResultat);
                for (int i = 1; i < n && !nRang; ++i) {
                    if (__bIsNull(i, &m_clSujet)) continue;
                    int bEgal = 0;
                    if (bUnicode) {
                        VersTexteLarge(&m_clSujet);
                        nEgaliteUnicode(*pclResultat, m_clSujet, &bEgal, 0);
                    } else {
                        nEgalite(*pclResultat, m_clSujet, &bEgal, 0);
                    }
                    if (bEgal) nRang = static_cast<uint32_t>(i);
                }
            }
            // Until here the result held the subject, so its type and flags have to be replaced
            // along with its value.
            pclResultat->__SetType(ANYTYPE_KLUI4);
            pclResultat->SetValue(&nRang);
            pclResultat->EffaceFlags();
            return;
        }
        case OPELT: {
            if (n > 0 && !__bIsNull(0, pclResultat)) {
                // The index is cast on a copy. As n also counts the index argument, the valid
                // range is 1 to n - 1: ELT(2,'a','b','c') has n = 4 and returns slot 2, 'b', while
                // an index of 0 or 4 gives NULL.
                CAny cl = *pclResultat;
                int64_t nIndice = 0;
                if (cl.__nCastTo(ANYTYPE_KLI8, nullptr, 0) < 100 && cl.nFillBuffer(&nIndice) < 100 && nIndice >= 1 &&
                    nIndice < n) {
                    __GetValue(static_cast<int>(nIndice), pclResultat);
                    return;
                }
            }
            _ResultatNull(pclResultat);
            return;
        }
        case OPLEAST: case OPGREATEST: {
            if (n == 0 || __bIsNull(0, pclResultat)) {
                _ResultatNull(pclResultat);
                return;
            }
            const bool bUnicode = bUnicodeNQ(m_eTypeNQ);
            if (bUnicode) VersTexteLarge(pclResultat);
            for (int i = 1; i < n; ++i) {
                // One NULL argument makes the whole result NULL, even when a candidate was already
                // kept; this ends the loop at once.
                if (__bIsNull(i, &m_clSujet)) {
                    _ResultatNull(pclResultat);
                    return;
                }
                int bPrend = 0;
                if (bUnicode) {
                    VersTexteLarge(&m_clSujet);
                    if (m_eOp == OPLEAST) nInferieurUnicode(m_clSujet, *pclResultat, &bPrend);
                    else nSuperieurUnicode(m_clSujet, *pclResultat, &bPrend);
                } else if (m_eOp == OPLEAST) {
                    nInferieur(m_clSujet, *pclResultat, &bPrend, 0);
                } else {
                    nSuperieur(m_clSujet, *pclResultat, &bPrend, 0);
                }
                // The result holds the best value so far and each further argument is compared
                // with it: LEAST(7,3,5) keeps 7, then 3, and 5 does not replace it.
                if (bPrend) *pclResultat = m_clSujet;
            }
            return;
        }
        default: _ResultatNull(pclResultat);
    }
}

// An exception during evaluation becomes a false return; the new value is freed and the node's
// current value is not replaced. On success SetValeur receives the allocated value, which is no
// longer freed here.
bool CFonctionMulti::bEvalue() {
    auto* pcl = new CAny;
    try {
        Evalue(pcl);
    } catch (...) {
        delete pcl;
        return false;
    }
    SetValeur(pcl);
    return true;
}

// ---- SQL text and normal form ----

void CFonctionMulti::__EcritArgument(CXYString<wchar_t>* ps, int i, bool bNormalise, IDataAccess* piCible,
                                     CGetSqlFlags clFlags, CTabValParser* pclValeurs) const {
    // A folded argument has no expression to write itself, so its text is rebuilt from the stored
    // value, for the SQL text and for the normal form alike.
    if (const CAny* pcl = _pclConstante(i)) {
        if (pcl->bIsNull()) {
            ps->nConcat(L"NULL");
            return;
        }
        CXYString<wchar_t> s;
        pcl->__nFillString(s, nullptr);
        const unsigned t = pcl->nGetTypeCode();
        // Type codes 2 to 15 are written bare; everything else goes between quotes, with each
        // inner quote doubled, so l'eau becomes 'l''eau'.
        if (t >= 2 && t <= 15) {
            if (s.pszGet()) ps->nConcat(s);
            return;
        }
        ps->nConcat(L"'");
        for (const wchar_t* p = s.pszGet(); p && *p; ++p) {
            const wchar_t c[2] = {*p, 0};
            ps->nConcat(c);
            if (*p == L'\'') ps->nConcat(L"'");
        }
        ps->nConcat(L"'");
        return;
    }
    COpExpression* pcl = _pclArgument(i);
    if (!pcl) return;
    if (bNormalise) pcl->vxNormalize(ps, pclValeurs);
    else pcl->vbGetSQL(ps, piCible, clFlags);
}

void CFonctionMulti::__Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                             CTabValParser* pclValeurs) const {
    const int n = _nNbArguments();
    if (bNormalise) ps->nConcat(L" ");
    ps->nConcat(s_pszGetOperateur(m_eOp));
    auto Arg = [&](int i) { __EcritArgument(ps, i, bNormalise, piCible, clFlags, pclValeurs); };
    if (m_eOp == OPCASESIMPLE || m_eOp == OPCASERECHERCHE) {
        int i = 0;
        if (m_eOp == OPCASESIMPLE) {
            ps->nConcat(L" ");
            Arg(0);
            i = 1;
        }
        // After the optional subject the arguments go in pairs, and a single one left over is the
        // ELSE: a simple CASE with 6 arguments writes slots 1 to 4 as two WHEN/THEN pairs and slot
        // 5 as ELSE.
        for (; i + 1 < n; i += 2) {
            ps->nConcat(L" WHEN ");
            Arg(i);
            ps->nConcat(L" THEN ");
            Arg(i + 1);
        }
        if (i < n) {
            ps->nConcat(L" ELSE ");
            Arg(i);
        }
        ps->nConcat(bNormalise ? L" END" : L" END ");
        return;
    }
    ps->nConcat(L"(");
    for (int i = 0; i < n; ++i) {
        if (i) ps->nConcat(L",");
        Arg(i);
    }
    ps->nConcat(bNormalise ? L")" : L") ");
}

bool CFonctionMulti::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    __Ecrit(ps, false, piCible, clFlags, nullptr);
    return true;
}

void CFonctionMulti::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    __Ecrit(ps, true, nullptr, CGetSqlFlags(), pclValeurs);
}

// ---- Equality and copies ----

bool CFonctionMulti::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionMulti*>(&cl);
    if (!pcl || !m_pclArguments != !pcl->m_pclArguments) return false;
    const int n = _nNbArguments();
    if (n != pcl->_nNbArguments()) return false;
    for (int i = 0; i < n; ++i) {
        const CAny* a = _pclConstante(i);
        const CAny* b = pcl->_pclConstante(i);
        // A folded argument equals only another folded one. The same constant still held as an
        // expression in the other node makes them differ, so nodes should be compared at the same
        // stage of the check.
        if (a || b) {
            if (!a || !b) return false;
            // Two NULL constants count as equal here, unlike in an SQL comparison, because the
            // question is whether the nodes are the same.
            if (a->bIsNull() || b->bIsNull()) {
                if (a->bIsNull() != b->bIsNull()) return false;
                continue;
            }
            int bEgal = 0;
            // A comparison that fails, with a code of 100 or more, is treated as a difference.
            if (nEgalite(*a, *b, &bEgal, 0) >= 100 || !bEgal) return false;
            continue;
        }
        const COpExpression* x = _pclArgument(i);
        const COpExpression* y = pcl->_pclArgument(i);
        if (!x || !y || !(*x == *y)) return false;
    }
    return true;
}

COpExpression* CFonctionMulti::Duplique(int a, int b) const {
    (void)a;
    auto* pcl = new CFonctionMulti(this, b, pclGetRequete());
    DuplicationVers(pcl);
    return pcl;
}

void CFonctionMulti::vxCopyContext(CContext* pclContexte, CFonctionMulti* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // FIELD's wide mode is found in bVerifie and only read by Evalue, so the copy must inherit it.
    // The DECODE types are not copied: while this node's own FLAG_TYPES_DECODE is clear, its first
    // evaluation works them out.
    m_nFlags = static_cast<uint8_t>((m_nFlags & ~FLAG_FIELD_UNICODE) | (pclSource->m_nFlags & FLAG_FIELD_UNICODE));
    delete m_pclArguments;
    m_pclArguments = nullptr;
    if (pclSource->m_pclArguments)
        m_pclArguments = pclSource->m_pclArguments->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
    // Empty entries are copied as well, so that the table keeps one entry per argument and Evalue
    // sees the right count.
    m_tabConstantes.clear();
    for (const SConstante& st : pclSource->m_tabConstantes) {
        SConstante c;
        if (st.pclValeur) {
            c.pclValeur = std::make_unique<CAny>();
            st.pclValeur->Duplique(c.pclValeur.get());
        }
        c.bUnicode = st.bUnicode;
        c.nEntiere = st.nEntiere;
        c.nDecimale = st.nDecimale;
        m_tabConstantes.push_back(std::move(c));
    }
}

COpExpression* CFonctionMulti::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionMulti(), this, pclContexte, pclTable, piInfo, nOptions);
}
