// Function calls by name: the generic base and the stored functions of the
// database server.
#include "sql/fonctions/StoredFunction.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "base/containers/HashTableBounce.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/ParserSql.h"
#include "sql/analyse/TypeRequete.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/VMRef.h"

// ---- CGenericFunction ----

CGenericFunction::CGenericFunction(eOPEXPRESSION eOp, const wchar_t* pszNom, CParameterList* pclArguments,
                                   ICommandeForOp* piRequete)
    : COpExpression(eOp, nullptr, nullptr, piRequete), m_pclArguments(pclArguments), m_sNom(pszNom) {
    // Starting type of the result. It stays in force until a check or a context copy sets another,
    // so a call that the check leaves to the server alone still answers eGetTypeNQ with this text
    // memo type.
    m_eTypeNQ = NQTYPE_MEMO_TEXTE;
}

CGenericFunction::CGenericFunction() { m_eTypeNQ = NQTYPE_MEMO_TEXTE; }

// The node owns its argument list, which is why Duplique and vxCopyContext give each copy a list
// of its own instead of sharing the pointer.
CGenericFunction::~CGenericFunction() { delete m_pclArguments; }

// The caller starts the cursor at 0 and hands it back unchanged until null is returned. With three
// slots of which the second is empty, the calls return slot 0 (cursor 1), slot 2 (cursor 3), then
// null. The address of the slot is returned, not the node, so a caller can replace the operand in
// place, as RemplaceArgumentsLocaux does.
COpExpression** CGenericFunction::vppclGetOperande(unsigned& nCurseur) {
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    while (static_cast<int>(nCurseur) < n) {
        COpExpression** pp = m_pclArguments->ppclGetElement(static_cast<int>(nCurseur++));
        // Empty slots are passed over: every walk expects a node.
        if (*pp) return pp;
    }
    return nullptr;
}

int CGenericFunction::nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*,
                                         int bAvecTerminateur) const {
    // For these three types the terminator counts as one more unit: with the initial m_nTaille of
    // 8 the answer is 9 when bAvecTerminateur is set, and 8 for the other types.
    const int e = m_eTypeNQ;
    return m_nTaille + (bAvecTerminateur && (e == 11 || e == 12 || e == 14) ? 1 : 0);
}

void CGenericFunction::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ");
    ps->nConcat(m_sNom.pszGet() ? m_sNom.pszGet() : L"");
    ps->nConcat(L" (");
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    for (int i = 0; i < n; ++i) {
        if (i) ps->nConcat(L",");
        // An empty slot writes no text but keeps its comma, so the positions of the following
        // arguments stay readable: three slots give two commas whatever they hold.
        if (COpExpression* pcl = m_pclArguments->pclGetElement(i)) pcl->vxNormalize(ps, pclValeurs);
    }
    ps->nConcat(L" )");
}

// Appends to the text already in ps; the caller writes the name first. When an argument has no SQL
// text the method stops at once and ps keeps the part already written, so the caller must drop it
// on false.
bool CGenericFunction::_bGetSQLParameter(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L" (");
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    for (int i = 0; i < n; ++i) {
        if (i) ps->nConcat(L",");
        COpExpression* pcl = m_pclArguments->pclGetElement(i);
        if (pcl && !pcl->vbGetSQL(ps, piCible, clFlags)) return false;
    }
    ps->nConcat(L" )");
    return true;
}

// Two calls are equal when the base parts match, the names match without regard to case, and the
// arguments are equal position by position. A null name compares as an empty one.
bool CGenericFunction::operator==(const COpExpression& cl) const {
    if (!COpExpression::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CGenericFunction*>(&cl);
    if (!pcl) return false;
    const wchar_t* a = m_sNom.pszGet() ? m_sNom.pszGet() : L"";
    const wchar_t* b = pcl->m_sNom.pszGet() ? pcl->m_sNom.pszGet() : L"";
    if (wcscasecmp(a, b) != 0) return false;
    // A call without a list differs from a call with an empty list, although both count 0
    // arguments.
    if (!m_pclArguments != !pcl->m_pclArguments) return false;
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    if (n != (pcl->m_pclArguments ? pcl->m_pclArguments->nGetNbElement() : 0)) return false;
    for (int i = 0; i < n; ++i) {
        const COpExpression* x = m_pclArguments->pclGetElement(i);
        const COpExpression* y = pcl->m_pclArguments->pclGetElement(i);
        // Two empty slots match, while one empty slot against a filled one does not; the null test
        // comes first so that neither side is dereferenced when null.
        if (!x != !y || (x && !(*x == *y))) return false;
    }
    return true;
}

bool CGenericFunction::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // CStoredFunction::_xEvalue passes this setting on when it asks for the virtual machine, so it
    // has to be read before the call is run.
    if (ICommandeForOp* piRequete = pclGetRequete()) m_clCompat = piRequete->vclGetCompatAnsiUnicode();
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    for (int i = 0; i < n; ++i) {
        COpExpression* pcl = m_pclArguments->pclGetElement(i);
        if (!pcl) continue;
        // The checker's last-column record is cleared before each argument, so what one argument
        // leaves there is not taken for the next one's.
        pclCorrecteur->SetInfoDerniereColonne(0, nullptr, nullptr);
        pcl->SetFlagsA(static_cast<uint8_t>(pcl->nGetFlagsA() & ~FLAGA_CAST_RESULTAT));
        if (!pcl->bVerifie(pclCorrecteur, nMode)) return false;
    }
    // Decided after the arguments have passed; a failed check returns earlier and leaves the
    // previous value in place.
    m_bConstant = vbConstant(1);
    return true;
}

bool CGenericFunction::bEvalue() {
    // The stored value is reused for a constant call alone. Any other call is computed again,
    // since its arguments may differ from row to row.
    if (m_bConstant && m_pclValeur) return true;
    auto* pcl = new CAny;
    try {
        _xEvalue(pcl);
    } catch (...) {
        // A failed evaluation leaves the stored value as it was and is reported as false, without
        // the exception; Evalue runs the call again when it needs the error itself.
        delete pcl;
        return false;
    }
    SetValeur(pcl);
    return true;
}

void CGenericFunction::Evalue(CAny* pclResultat) {
    // A constant call is computed at its first evaluation and copied from the stored value
    // afterwards. The negation further down changes the copy in pclResultat, so the stored value
    // stays unnegated and is not negated twice.
    if (m_bConstant) {
        if (!bEvalue() && !m_pclValeur) _xEvalue(pclResultat);  // the failure reaches the caller
        else *pclResultat = *m_pclValeur;
    } else {
        _xEvalue(pclResultat);
    }
    // A negated call reads as a boolean: an integer or boolean 0 is true.
    if ((m_nFlagsB & FLAGB_NEGATION) && !pclResultat->bIsNull()) {
        // An integer result of 0 becomes boolean 1 and a result of 5 becomes boolean 0. A null
        // result never gets here and stays null. The value is read before __SetType changes the
        // type of pclResultat.
        const unsigned t = pclResultat->nGetTypeCode();
        int n = 1;
        bool b = true;
        if (t == ANYTYPE_KLUI4 || t == ANYTYPE_KLI4 || t == ANYTYPE_KLBOOL) b = pclResultat->nGetI4(&n) < 100 && n == 0;
        int nB = b ? 1 : 0;
        pclResultat->__SetType(ANYTYPE_KLBOOL);
        pclResultat->SetValue(&nB);
    }
}

void CGenericFunction::vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                                             CHashTableBounce* pclVus) {
    // The call adds no bound itself; its arguments do, and they all receive the same pclVus table.
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    for (int i = 0; i < n; ++i)
        if (COpExpression* pcl = m_pclArguments->pclGetElement(i))
            pcl->vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
}

// Completes a duplicate whose name and arguments were already given to its constructor, so neither
// is copied here.
void CGenericFunction::_xCopy(const CGenericFunction* pclSource) {
    m_bConstant = pclSource->m_bConstant;
    m_nTaille = pclSource->m_nTaille;
    m_wTypeKL = pclSource->m_wTypeKL;
    // Bit 0x80 comes from the source and the seven lower bits stay those of this node: 0x05 here
    // and 0x83 in the source give 0x85.
    m_nFlagsA = static_cast<uint8_t>((m_nFlagsA & 0x7F) | (pclSource->m_nFlagsA & 0x80));
    pclSource->DuplicationVers(this);
}

void CGenericFunction::vxCopyContext(CContext* pclContexte, CGenericFunction* pclSource, CHashTableBounce* pclTable,
                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_bConstant = pclSource->m_bConstant;
    m_sNom = pclSource->m_sNom;
    m_eTypeNQ = pclSource->m_eTypeNQ;
    m_nTaille = pclSource->m_nTaille;
    m_wTypeKL = pclSource->m_wTypeKL;
    // The old list is deleted before the source's list is read, so pclSource must be a different
    // node from this one.
    delete m_pclArguments;
    m_pclArguments = pclSource->m_pclArguments
                         ? pclSource->m_pclArguments->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions)
                         : nullptr;
}

// ---- CStoredFunction ----

CStoredFunction::CStoredFunction(const wchar_t* pszBase, const wchar_t* pszProprietaire, const wchar_t* pszNom,
                                 CParameterList* pclArguments, ICommandeForOp* piRequete)
    : CGenericFunction(static_cast<eOPEXPRESSION>(OPFONCTIONSTOCKEE_), pszNom, pclArguments, piRequete),
      m_sBase(pszBase),
      m_sProprietaire(pszProprietaire) {}

// Makes an unbound, nameless node for vxpclCopyContext, which has it filled from an existing call.
CStoredFunction::CStoredFunction() = default;

// Drops the references this class holds. The argument list is deleted afterwards by the base
// destructor; arguments placed in the local node have had a reference added for it, so the two
// holders let go independently.
CStoredFunction::~CStoredFunction() {
    _LibereLiaison();
    if (m_piVMRef) m_piVMRef->dwRelease();
    if (m_pclLocal) m_pclLocal->dwRelease();
}

namespace {

// Prefix of the placeholder columns, followed by the zero-based position of the argument: the
// third argument is written as kv_argument_local_2.
constexpr wchar_t szArgumentLocal[] = L"kv_argument_local_";

// The placeholder columns of the parsed call take the call's own arguments
// (shared: the statement binds them once, through the call).
void RemplaceArgumentsLocaux(COpExpression* pcl, const CParameterList* pclArguments) {
    unsigned n = 0;
    while (COpExpression** pp = pcl->vppclGetOperande(n)) {
        COpExpression* pclOp = *pp;
        if (!pclOp) continue;
        if (pclOp->eGetOp() == OPCOL) {
            const wchar_t* pszNom = static_cast<COpColonne*>(pclOp)->pclGetColonne()->pszGetNom();
            const size_t nPrefixe = std::wcslen(szArgumentLocal);
            if (pszNom && std::wcsncmp(pszNom, szArgumentLocal, nPrefixe) == 0) {
                // The digits after the prefix index the call's list directly, so
                // kv_argument_local_12 takes element 12. __bConstruitNoeudLocal writes these names
                // only for slots it has found filled.
                const int i = static_cast<int>(std::wcstol(pszNom + nPrefixe, nullptr, 10));
                COpExpression* pclArgument = pclArguments->pclGetElement(i);
                // The list keeps its own reference, so the parsed tree needs another. The
                // placeholder is released last, once its slot points to the argument.
                pclArgument->AddRef();
                *pp = pclArgument;
                pclOp->dwRelease();
            }
            // Columns are not descended into, and neither is an argument just put in place: the
            // walk covers the parsed text, not the caller's own expressions.
            continue;
        }
        RemplaceArgumentsLocaux(pclOp, pclArguments);
    }
}

}  // namespace

// Gets the module's node by writing the call as text, parsing it and putting the real arguments
// back in. UPPER over one column is parsed as UPPER(kv_argument_local_0). m_pclLocal is set at the
// very end, so a failure leaves it null and a later call tries again.
bool CStoredFunction::__bConstruitNoeudLocal() {
    if (m_pclLocal) return true;
    std::wstring sNom = m_sNom.pszGet() ? m_sNom.pszGet() : L"";
    // A quoted name ("UPPER", [UPPER], `UPPER`) names the same function.
    if (sNom.size() >= 2 && ((sNom.front() == L'"' && sNom.back() == L'"') ||
                             (sNom.front() == L'[' && sNom.back() == L']') ||
                             (sNom.front() == L'`' && sNom.back() == L'`')))
        sNom = sNom.substr(1, sNom.size() - 2);
    // Reached with a missing name and also with a pair of quotes around nothing.
    if (sNom.empty()) return false;
    // The name must be a word on its own: the text parsed is the call with
    // placeholder columns in place of the arguments.
    for (wchar_t c : sNom)
        if (!(std::iswalnum(static_cast<wint_t>(c)) || c == L'_')) return false;
    const wchar_t* pszNom = sNom.c_str();
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    // An empty slot has no node to put in place of its placeholder, so such a call is not built
    // here.
    for (int i = 0; i < n; ++i)
        if (!m_pclArguments->pclGetElement(i)) return false;
    std::wstring sTexte = pszNom;
    sTexte += L"(";
    for (int i = 0; i < n; ++i) {
        if (i) sTexte += L", ";
        // A literal argument is written as itself: some functions want a
        // literal there (TO_CHAR's model and options).
        COpExpression* pclArgument = m_pclArguments->pclGetElement(i);
        CXYString<wchar_t> sLitteral;
        // A literal still uses up its position. With a column, a literal 'x' and another column
        // the text holds kv_argument_local_0, 'x', kv_argument_local_2, so the numbers keep
        // matching m_pclArguments. A literal that yields no text falls back to a placeholder.
        if (pclArgument->eGetOp() == OPLIT && pclArgument->vbGetSQL(&sLitteral, nullptr, CGetSqlFlags()) &&
            sLitteral.pszGet()) {
            sTexte += sLitteral.pszGet();
            continue;
        }
        sTexte += szArgumentLocal + std::to_wstring(i);
    }
    sTexte += L")";
    // Parsing reports into this local list, so a name the module does not know leaves no error in
    // the statement's own list.
    CSqlErreur clErreurs(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
    COpExpression* pcl = nullptr;
    {
        CParserSql clParser(CXYString<wchar_t>(sTexte.c_str()), &clErreurs, 1);
        clParser.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 1);
        if (!SectionCritique_bParse(&clParser) || !(pcl = clParser.pclGetExpressionSimple())) return false;
        // A name the module does not build is a call by name again; an
        // aggregate is no function of the row.
        const int eOp = pcl->eGetOp();
        if (eOp == OPFONCTIONSTOCKEE_ || eOp == OPPROCEDUREKL || (eOp >= 27 && eOp <= 31) ||
            (eOp >= 136 && eOp <= 142) || eOp == 156 || eOp == 185 || eOp == 187)
            return false;
        // Taken while the parser still exists: the node must outlive the parser, which is
        // destroyed at the end of this block. This is the reference m_pclLocal holds.
        pcl->AddRef();
    }
    RemplaceArgumentsLocaux(pcl, m_pclArguments);
    // The node was parsed from a separate text, so it is attached to this call's statement before
    // use.
    pcl->SetRequete(pclGetRequete());
    m_pclLocal = pcl;
    return true;
}

// Returns the call to the unbound state. The pointers are cleared so that a second call does
// nothing more, and m_nIndice goes back to -1. The local node and the virtual machine reference
// are kept.
void CStoredFunction::_LibereLiaison() {
    if (m_piProcedure) m_piProcedure->vRelease();
    if (m_piDescription) m_piDescription->vRelease();
    m_piProcedure = nullptr;
    m_piDescription = nullptr;
    m_nIndice = -1;
}

uint16_t CStoredFunction::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    // A bound description takes precedence over the local node.
    if (!m_piDescription && m_pclLocal) return m_pclLocal->vwGetKLType(pclCorrecteur);
    return m_piDescription ? m_piDescription->vwGetTypeKL() : 0;
}

bool CStoredFunction::vbTypeDynamique() const {
    // Same precedence as vwGetKLType. A call with neither description nor local node counts as
    // dynamic, which keeps _xEvalue from casting its result to an unknown type.
    if (!m_piDescription && m_pclLocal) return m_pclLocal->vbTypeDynamique();
    if (!m_piDescription) return true;
    const uint16_t w = m_piDescription->vwGetTypeKL();
    return w == ANYTYPE_KLCONVOYEUR || w == 31;
}

bool CStoredFunction::__bLie() {
    if (m_piProcedure) return true;
    ICommandeForOp* piRequete = pclGetRequete();
    // Without a statement, or when it offers no stored-procedure access, the call stays unbound;
    // callers then turn to the local node.
    ISQLStoredProc* piAcces = piRequete ? piRequete->piGetSQLSoredProc() : nullptr;
    if (!piAcces) return false;
    ISQLProcedure* piProcedure = nullptr;
    ISQLProcedureDescription* piDescription = nullptr;
    int32_t nIndice = -1;
    if (!piAcces->vbLieFonction(m_sBase.pszGet(), m_sProprietaire.pszGet(), m_sNom.pszGet(), &piProcedure,
                                &piDescription, &nIndice) ||
        !piProcedure) {
        if (piDescription) piDescription->vRelease();
        return false;
    }
    // m_piProcedure is null here, but a description may still be held, since vxCopyContext fills
    // the two fields separately. It is released before being replaced.
    _LibereLiaison();
    m_piProcedure = piProcedure;
    m_piDescription = piDescription;
    m_nIndice = nIndice;
    return true;
}

// Four outcomes: in edit mode the arguments alone are checked; in a statement run by the server
// the call is accepted whether or not it can be bound; elsewhere it must be one of the module's
// functions; failing that, it is an error.
bool CStoredFunction::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (pclCorrecteur->vbIsTypeEdit()) return CGenericFunction::bVerifie(pclCorrecteur, nMode);
    ICommandeForOp* piRequete = pclGetRequete();
    if ((piRequete && (piRequete->vbExecuteOnNexquilServer() || piRequete->vbExecuteADO())) ||
        (pclCorrecteur->nGetFlags() & 0x04)) {  // the checker's flag 4 accepts it too
        // The engine binds the functions it knows, which gives the result's
        // type; the others stay for the server alone, unless the module
        // builds the function itself (for the rows evaluated here).
        if (!__bLie() && __bConstruitNoeudLocal()) {
            // This check is a trial. Its errors go to a temporary list because the server may
            // accept a call that the module's node refuses.
            CSqlErreur clEssai(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
            CSqlErreur* pclPropre = pclCorrecteur->pclGetErreur();
            pclCorrecteur->pclSetErreur(&clEssai);
            bool bLocal = false;
            try {
                bLocal = m_pclLocal->bVerifie(pclCorrecteur, nMode);
            } catch (...) {
                // The checker must get its own list back on this path too, since clEssai is
                // destroyed as the exception leaves the block.
                pclCorrecteur->pclSetErreur(pclPropre);
                throw;
            }
            pclCorrecteur->pclSetErreur(pclPropre);
            // When the trial fails the call is still accepted, with its result type unchanged.
            if (bLocal) m_eTypeNQ = m_pclLocal->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
        }
        return true;
    }
    // A function of the module's own, called by name, is evaluated here.
    if (__bConstruitNoeudLocal()) {
        // No server can take over here, so the local node's failure is final and its errors go to
        // the checker's own list.
        if (!m_pclLocal->bVerifie(pclCorrecteur, nMode)) return false;
        m_eTypeNQ = m_pclLocal->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
        // Taken from the local node so that Evalue can compute a constant call once and reuse its
        // value.
        m_bConstant = m_pclLocal->vbConstant(1);
        return true;
    }
    if (CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur())
        pclErreurs->bLeveErreur(34, m_clTokenExpression.stGetPosition());
    return false;
}

bool CStoredFunction::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L" ");
    ps->nConcat(m_sNom.pszGet() ? m_sNom.pszGet() : L"");
    return _bGetSQLParameter(ps, piCible, clFlags);
}

void CStoredFunction::_xEvalue(CAny* pclResultat) {
    // The argument tables are members refilled by each run, so a nested run of the same node would
    // overwrite those of the run in progress. The test comes before the flag is set and before the
    // guard exists, so refusing the nested call leaves the outer call's flag at 1.
    if (m_bEnCours) xThrowErrorSQL(8, 1, SQLERR_APPEL_RECURSIF, m_sNom.pszGet() ? m_sNom.pszGet() : L"");
    m_bEnCours = 1;
    // Clears the flag on return and on exception alike; otherwise one failed row would make the
    // following rows look like recursive calls.
    struct SFin {
        int32_t& b;
        ~SFin() { b = 0; }
    } fin{m_bEnCours};
    // A function the engine does not know is run by the server alone: a
    // local evaluation ends in the module's "not available" error rather
    // than a call of a missing procedure, unless the module builds the
    // function itself.
    if (!__bLie()) {
        if (!m_pclLocal && !__bConstruitNoeudLocal()) xThrowErrorSQL(8, 2, SQLERR_NON_DISPONIBLE);
        // The local node already holds the arguments, so no table is filled and no virtual machine
        // is needed.
        m_pclLocal->Evalue(pclResultat);
        return;
    }
    // Columns are handed as themselves, any other argument as its value for
    // this row (an argument that fails to evaluate fails the call with its
    // own error).
    const int n = m_pclArguments ? m_pclArguments->nGetNbElement() : 0;
    m_tabArguments.assign(static_cast<size_t>(n), STArgumentProcedure{0, nullptr});
    std::vector<CAny>& tabValeurs = m_tabValeursArguments;
    // Sized in full before the loop, because m_tabArguments keeps addresses of its elements:
    // growing it later could move them and leave those addresses dangling.
    tabValeurs.assign(static_cast<size_t>(n), CAny());
    for (int i = 0; i < n; ++i) {
        COpExpression* pcl = m_pclArguments->pclGetElement(i);
        // An empty slot keeps the entry {0, nullptr} assigned above.
        if (!pcl) continue;
        if (pcl->eGetOp() == OPCOL) {
            m_tabArguments[static_cast<size_t>(i)] = {1, pcl};
        } else {
            pcl->Evalue(&tabValeurs[static_cast<size_t>(i)]);
            // For a call over a column and 2 + 3, entry 0 is {1, the column node} and entry 1 is
            // {0, address of value 1}, which holds 5. The first field tells which kind of pointer
            // follows.
            m_tabArguments[static_cast<size_t>(i)] = {0, &tabValeurs[static_cast<size_t>(i)]};
        }
    }
    // Obtained at the first run that needs it and kept for the following rows.
    if (!m_piVMRef) {
        ICommandeForOp* piRequete = pclGetRequete();
        if (piRequete) m_piVMRef = piRequete->xpiGetProcVM(1);
    }
    CXError clErreur(&gstMyModuleInfo28);
    IVM* piVM = m_piVMRef ? m_piVMRef->piGetIVM(&clErreur, m_clCompat) : nullptr;
    if (!piVM) xThrowErrorSQL(&clErreur, 0);
    m_piProcedure->vxExecute(piVM, m_nIndice, m_piDescription, n, m_tabArguments.data(), pclResultat);
    // Read after the run. The cast needs the flag, a known and fixed type, and a non-null value of
    // another type; in the other cases the result is left as the procedure produced it.
    const uint16_t wType = vwGetKLType(nullptr);
    if ((m_nFlagsA & FLAGA_CAST_RESULTAT) && wType != 0 && !vbTypeDynamique() && !pclResultat->bIsNull() &&
        pclResultat->nGetTypeCode() != wType)
        pclResultat->__nCastTo(wType, nullptr, 0);
}

// The duplicate has its own arguments but shares the bound procedure and description, so it need
// not be bound again. The local node is not carried over because it points to this call's
// arguments; _xEvalue builds one for the duplicate if it is needed.
COpExpression* CStoredFunction::Duplique(int a, int b) const {
    CParameterList* pclListe = m_pclArguments ? m_pclArguments->Duplique(a, b) : nullptr;
    auto* pcl = new CStoredFunction(m_sBase.pszGet(), m_sProprietaire.pszGet(), m_sNom.pszGet(), pclListe,
                                    pclGetRequete());
    pcl->_xCopy(this);
    // One reference is added for each pointer the duplicate stores, since its destructor releases
    // them on its own account.
    if (m_piProcedure) m_piProcedure->vAddRef();
    if (m_piDescription) m_piDescription->vAddRef();
    pcl->m_piProcedure = m_piProcedure;
    pcl->m_piDescription = m_piDescription;
    pcl->m_nIndice = m_nIndice;
    if (m_piVMRef) m_piVMRef->AddRef();
    pcl->m_piVMRef = m_piVMRef;
    // Only the size is carried over: the entries point to this node's values, and _xEvalue fills
    // the table again before using it.
    pcl->m_tabArguments.resize(m_tabArguments.size());
    return pcl;
}

void CStoredFunction::vxCopyContext(CContext* pclContexte, CStoredFunction* pclSource, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    CGenericFunction::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_sBase = pclSource->m_sBase;
    m_sProprietaire = pclSource->m_sProprietaire;
    // The binding this node held is released before the source's is put in its place.
    _LibereLiaison();
    if (ISQLProcedure* piSource = pclSource->m_piProcedure) {
        void* pCopie = nullptr;
        // A procedure already present in the table is reused, so two calls bound to the same one
        // can end up sharing a single copy; otherwise the source makes the copy.
        ISQLProcedure* piCopie = pclTable && pclTable->bGetElement(piSource, &pCopie, nullptr)
                                     ? static_cast<ISQLProcedure*>(pCopie)
                                     : piSource->vxpiCopie(pclTable, piInfo, nOptions);
        // The node's own reference, given back by _LibereLiaison.
        if (piCopie) piCopie->vAddRef();
        m_piProcedure = piCopie;
    }
    if (ISQLProcedureDescription* piSource = pclSource->m_piDescription) {
        ISQLProcedureDescription* piCopie = piSource->vxpiCopie(pclTable, piInfo, nOptions);
        if (piCopie) piCopie->vAddRef();
        m_piDescription = piCopie;
    }
    m_nIndice = pclSource->m_nIndice;
    // The virtual machine is not taken from the source: this node drops the one it had and asks
    // its own statement. Without a statement the field stays null and _xEvalue asks again.
    if (m_piVMRef) m_piVMRef->dwRelease();
    m_piVMRef = nullptr;
    if (ICommandeForOp* piRequete = pclGetRequete()) m_piVMRef = piRequete->xpiGetProcVM(1);
    m_tabArguments.resize(m_pclArguments ? static_cast<size_t>(m_pclArguments->nGetNbElement()) : 0);
}

COpExpression* CStoredFunction::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    // The copy starts as an empty node, and this call is the source it is filled from.
    return _pclCopieContexteVers(new CStoredFunction(), this, pclContexte, pclTable, piInfo, nOptions);
}
