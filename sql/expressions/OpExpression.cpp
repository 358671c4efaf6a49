/*
 * Builds, walks, rewrites, copies and prints the nodes of SQL expression trees. Most operations
 * visit the operands through a cursor and recurse, so an operator node usually combines its
 * operands' answers while subclasses supply those of the leaves. Operand fields own counted
 * references, and replacements go through _Remplace, which keeps the counts balanced. Duplique
 * makes a tree with nodes of its own, whereas the context copy uses an address-keyed table, so a
 * node shared in the source stays shared in the copy. New nodes come back with a count of 0, and
 * whoever stores one must add the first reference.
 */
#include "sql/expressions/OpExpression.h"

#include <cstdlib>

#include "base/containers/HashTableBounce.h"
#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/TabValParser.h"

// The parse driver keeps the nodes it builds counted through these.
void OpExpression_AddRef(COpExpression* pcl) { pcl->AddRef(); }
void OpExpression_Release(COpExpression* pcl) { pcl->dwRelease(); }

namespace {

// Answers only equal or different (0 or 1), with no order between addresses, so it suits a hash
// lookup but not a sort.
int nCompareAdresses(const void* p1, const void* p2) { return p1 == p2 ? 0 : 1; }
// The low 4 bits are dropped because alignment makes them nearly constant, and the upper half is
// folded in. For example, addresses 0x1000 and 0x1010 hash to 0x100 and 0x101.
uint32_t dwHashAdresse(const void* p) {
    const auto n = reinterpret_cast<uintptr_t>(p);
    return static_cast<uint32_t>((n >> 4) ^ (n >> 32));
}

// These kinds have two operands but are spelled as a call, NAME( a, b ), so vbGetSQL must not
// write them as infix operators.
bool bGenreFonction(int eOp) { return eOp == OPNVL || eOp == OPISNULL || eOp == OPIFNULL || eOp == OPNULLIF; }

}  // namespace

// Call it before the first pair is registered: a pair stored under another hash would not be found
// again. Keys are compared as addresses, so two equal but distinct nodes keep separate copies.
void InitTableCopieContexte(CHashTableBounce* pclTable) {
    pclTable->SetCmp(nCompareAdresses);
    pclTable->SetHashVal(dwHashAdresse);
}

// The answer is a borrowed pointer: callers add a reference when they store it, as _Remplace and
// xCopyArrayCOpExpression do.
COpExpression* COpExpression::s_pclCopieDansContexte(COpExpression* pclSource, CContext* pclContexte,
                                                     CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                                     unsigned nOptions) {
    if (!pclSource) return nullptr;
    void* pCopie = nullptr;
    // A node reached by a second path gets the copy made on the first one. The value was stored
    // from a COpExpression pointer and must be read back as that same type, because with several
    // base classes another base's address can differ.
    if (pclTable->bGetElement(pclSource, &pCopie, nullptr)) return static_cast<COpExpression*>(pCopie);
    return pclSource->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
}

void xCopyArrayCOpExpression(CTTableau<COpExpression*>* ptabCible, const CTTableau<COpExpression*>& tabSource,
                             CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                             unsigned nOptions) {
    // The index advances for null entries too, so each copy lands at its source's position.
    for (int i = 0; i < tabSource.nGetNbElement(); ++i) {
        COpExpression* pclSource = tabSource[i];
        COpExpression* pclCopie = nullptr;
        if (pclSource) {
            pclCopie = COpExpression::s_pclCopieDansContexte(pclSource, pclContexte, pclTable, piInfo, nOptions);
        }
        // The reference is taken before the insertion, so that the array owns it on success and
        // the handler can give it back on failure.
        if (pclCopie) pclCopie->AddRef();
        try {
            ptabCible->xInsere(pclCopie, i);
        } catch (...) {
            if (pclCopie) pclCopie->dwRelease();
            throw;
        }
    }
}

COpExpression::COpExpression(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2,
                             ICommandeForOp* piRequete)
    : CNoeud(piRequete), m_eOp(eOp), m_pclOperande1(pclOp1), m_pclOperande2(pclOp2) {
    // Each field counts on its own: the same node given as both operands receives two references,
    // matching the two releases of the destructor.
    if (pclOp1) pclOp1->AddRef();
    if (pclOp2) pclOp2->AddRef();
}

// The kind is only a starting value; vxCopyContext overwrites it with the source's.
COpExpression::COpExpression() : CNoeud(nullptr), m_eOp(OPPLUS) {}

COpExpression::~COpExpression() {
    // A release destroys the operand only if no other holder remains, so shared sub-trees outlive
    // this node. The held value is not counted; it belongs to this node alone and is deleted
    // outright.
    if (m_pclOperande1) m_pclOperande1->dwRelease();
    if (m_pclOperande2) m_pclOperande2->dwRelease();
    delete m_pclValeur;
}

void COpExpression::_Remplace(COpExpression*& pclChamp, COpExpression* pcl) {
    // Storing the same node again must leave its count alone. A null pcl is accepted and simply
    // empties the field.
    if (pclChamp == pcl) return;
    // The new reference first: the old node may be what keeps the new alive.
    if (pcl) pcl->AddRef();
    // The field already holds its new value when the old node is released, so whatever that
    // release destroys never leaves the field pointing at a dead node.
    COpExpression* pclAncien = pclChamp;
    pclChamp = pcl;
    if (pclAncien) pclAncien->dwRelease();
}

// The references move with the pointers, so no count changes. The kind is left as it is: to keep
// the meaning of a < b, the caller must also set the kind given by eGetCommute.
void COpExpression::SwapOperande12() {
    COpExpression* pcl = m_pclOperande1;
    m_pclOperande1 = m_pclOperande2;
    m_pclOperande2 = pcl;
}

void COpExpression::SetValeur(CAny* pclValeur) {
    // Without this test, passing the value already held would delete it and then keep the dangling
    // pointer.
    if (pclValeur == m_pclValeur) return;
    delete m_pclValeur;
    m_pclValeur = pclValeur;
}

// ---- Operand protocol ----

COpExpression** COpExpression::vppclGetOperande(unsigned& nCurseur) { return _ppclChamps(nCurseur); }

COpExpression* COpExpression::vpclGetOperande(unsigned& nCurseur) const {
    // A marked class may replace only vppclGetOperande; its read-only walk then still follows its
    // own operands through this call.
    if (m_bOperandesPropres) {
        COpExpression** ppcl = const_cast<COpExpression*>(this)->vppclGetOperande(nCurseur);
        return ppcl ? *ppcl : nullptr;
    }
    // The fields read without the check, which calls this.
    COpExpression** ppcl = const_cast<COpExpression*>(this)->_ppclChamps(nCurseur);
    return ppcl ? *ppcl : nullptr;
}

// The cursor is taken by value, so the check never advances the caller's walk.
void COpExpression::_VerifieOperandesDesChamps(unsigned nCurseur) {
    // Both protocols, each from its own copy of the cursor, against the
    // fields: the same cursor advance and the same answer.
    unsigned nProtocole = nCurseur;
    COpExpression** ppclProtocole = vppclGetOperande(nProtocole);
    unsigned nLecture = nCurseur;
    COpExpression* pclLecture = vpclGetOperande(nLecture);
    COpExpression** ppclChamps = _ppclChamps(nCurseur);
    COpExpression* pclChamps = ppclChamps ? *ppclChamps : nullptr;
    // The field addresses are compared, not just the nodes in them, because the walks that replace
    // operands write through these addresses.
    if (nProtocole != nCurseur || ppclProtocole != ppclChamps) std::abort();
    if (nLecture != nCurseur || pclLecture != pclChamps) std::abort();
}

// ---- Walks ----

CAny COpExpression::clGetValeurDefaut(CCorrecteurSql*) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    const int32_t n = 0;
    cl.SetValue(&n);
    return cl;
}

IEnumerationVM* COpExpression::piGetEnumerationVM(const ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) {
    return m_pclOperande1 ? m_pclOperande1->piGetEnumerationVM(piRequete, piAcces) : nullptr;
}

ICombinaisonVM* COpExpression::piGetCombinaisonVM(const ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) {
    return m_pclOperande1 ? m_pclOperande1->piGetCombinaisonVM(piRequete, piAcces) : nullptr;
}

const wchar_t* COpExpression::pszGetUnicodeLocale(IDataAccess* piAcces) {
    unsigned n = 0;
    // The cursor remembers the position between calls, and the loop ends at the first null. The
    // protocol skips empty fields, so null means the end and never a gap.
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (const wchar_t* psz = pcl->pszGetUnicodeLocale(piAcces)) return psz;
    return nullptr;
}

IDataAccess* COpExpression::xpiInitItemData(IDataAccess* piAcces) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->xpiInitItemData(piAcces);
    // The operands' own answers are ignored; the caller gets back the access it passed in.
    return piAcces;
}

void COpExpression::SetRequete(ICommandeForOp* piRequete) {
    // This node changes first, then the whole sub-tree. A sub-tree shared with another tree
    // changes statement for that tree as well.
    CNoeud::SetRequete(piRequete);
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->SetRequete(piRequete);
}

const wchar_t* COpExpression::pszGetFileName() const {
    if (m_pclOperande1)
        if (const wchar_t* psz = m_pclOperande1->pszGetFileName()) return psz;
    return m_pclOperande2 ? m_pclOperande2->pszGetFileName() : nullptr;
}

const COpExpression* COpExpression::vpclGetPremiereColonne() const {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (const COpExpression* pclColonne = pcl->vpclGetPremiereColonne()) return pclColonne;
    return nullptr;
}

COpExpression* COpExpression::pclGetPatchAferMergeSubQuery(CCommandeSqlRub* pclRequete, CRequeteSelect* pclSelect) {
    unsigned n = 0;
    // The walk yields field addresses so that an operand can be exchanged in place. The cursor is
    // already past the field, so the replacement node is not visited in this loop.
    while (COpExpression** ppcl = ppclOperandeSuivant(n)) {
        COpExpression* pclNouveau = (*ppcl)->pclGetPatchAferMergeSubQuery(pclRequete, pclSelect);
        if (pclNouveau) _Remplace(*ppcl, pclNouveau);
    }
    // Null tells the parent to keep this node: only its operands may have changed.
    return nullptr;
}

void COpExpression::PatchAferMergeSubQueryInSubQuery(CCommandeSqlRub* pclRequete) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->PatchAferMergeSubQueryInSubQuery(pclRequete);
}

void COpExpression::RemplieParamSousRequetes(CCommandeSqlRub* pclRequete) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->RemplieParamSousRequetes(pclRequete);
}

void COpExpression::ConvertTableToPhysicalName(ITableManager* piManager, int nOption) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->ConvertTableToPhysicalName(piManager, nOption);
}

void COpExpression::ConvertTableToLogicalName(IGlobalAnalyse* piAnalyse) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->ConvertTableToLogicalName(piAnalyse);
}

// The test relies on the user-name kinds being contiguous in the enumeration. A kind inserted
// between OPSYSTEM_USER and OPCURRENT_USER would also count as non-deterministic.
bool COpExpression::vbOpDeterministic() const { return m_eOp < OPSYSTEM_USER || m_eOp > OPCURRENT_USER; }

// One non-deterministic node anywhere makes the whole tree so; a node without operands depends on
// its own kind alone.
bool COpExpression::bDeterministic() const {
    if (!vbOpDeterministic()) return false;
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (!pcl->bDeterministic()) return false;
    return true;
}

bool COpExpression::vbPrecise() const {
    // This reads the cached type without computing it, so a node not yet typed is judged by its
    // operands only.
    if (m_eTypeNQ == NQTYPE_R4 || m_eTypeNQ == NQTYPE_R8) return false;
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (!pcl->vbPrecise()) return false;
    return true;
}

void COpExpression::SetJoinPlus(CCommandeSqlRub* pclRequete, int nOption) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->SetJoinPlus(pclRequete, nOption);
}

void COpExpression::vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple* pclCondition) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->vxMiseAJourCAnyColonne(pclEvaluable, pclCondition);
}

bool COpExpression::vbMemeFichierDansArbre(CFichiersArbre* pclFichiers) {
    unsigned n = 0;
    // The walk stops at the first match, so the operands after it have not been visited when the
    // answer is true.
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (pcl->vbMemeFichierDansArbre(pclFichiers)) return true;
    return false;
}

bool COpExpression::vbJointureMultiFichier(const wchar_t** ppszFichier) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (pcl->vbJointureMultiFichier(ppszFichier)) return true;
    return false;
}

bool COpExpression::vbUseOnlyTable(const CFixedBitSet<64u>& clTables, COpColonne** ppclColonne) {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (!pcl->vbUseOnlyTable(clTables, ppclColonne)) return false;
    // A node without operands reads no table here, hence true; leaves that do read one must
    // replace this operation.
    return true;
}

bool COpExpression::vbFromMainQuery() const {
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n))
        if (pcl->vbFromMainQuery()) return true;
    return false;
}

void COpExpression::vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                                          CHashTableBounce* pclVus) {
    // Only the two fields are followed, not the operand protocol, so a class with further operands
    // must replace this operation to have them visited.
    if (m_pclOperande1) m_pclOperande1->vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
    if (m_pclOperande2) m_pclOperande2->vxAjouteBorneInfiniePourChaqueColonne(piAcces, pclFiltre, pclVus);
}

void COpExpression::vReinitProjection() {
    // A column node's sets do not come from operands, so clearing them here would lose them for
    // good.
    if (m_eOp == OPCOL) return;
    // Only the tables are cleared; the columns are gathered by union onto those already present.
    VideTables();
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) {
        // The operand must be refreshed before its sets are merged, otherwise the parent would
        // collect outdated tables.
        pcl->vReinitProjection();
        AjouteTableColonne(pcl);
    }
}

// A node without operands has depth 1. For a + b * c with plain columns, b * c gives 2 and the sum
// gives 3.
int COpExpression::CalcProfondeur() const {
    int nMax = 0;
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) {
        const int p = pcl->CalcProfondeur();
        if (p > nMax) nMax = p;
    }
    return 1 + nMax;
}

// Unlike CalcProfondeur, this reads the two fields only, so operands a subclass keeps elsewhere do
// not count.
int COpExpression::nGetProfondeur() const {
    int n1 = m_pclOperande1 ? m_pclOperande1->nGetProfondeur() : 0;
    int n2 = m_pclOperande2 ? m_pclOperande2->nGetProfondeur() : 0;
    return 1 + (n1 > n2 ? n1 : n2);
}

bool COpExpression::bRechercheRemplaceOp(COpExpression* pclAncien, COpExpression* pclNouveau) {
    // The match is by address, not by operator==. The replacement releases the field's reference,
    // so pclAncien may be destroyed on return unless the caller holds one. Other fields holding
    // the same node are left alone.
    if (m_pclOperande1 == pclAncien) {
        SetOperande1(pclNouveau);
        return true;
    }
    if (m_pclOperande1 && m_pclOperande1->bRechercheRemplaceOp(pclAncien, pclNouveau)) return true;
    if (m_pclOperande2 == pclAncien) {
        SetOperande2(pclNouveau);
        return true;
    }
    return m_pclOperande2 && m_pclOperande2->bRechercheRemplaceOp(pclAncien, pclNouveau);
}

void COpExpression::GetColonneList(CTTableau<const COpExpression*>* ptab) const {
    if (m_eOp == OPCOL) {
        // Duplicates are recognised by address: a shared column node is listed once, while two
        // separate nodes for the same column are both listed.
        for (int i = 0; i < ptab->nGetNbElement(); ++i)
            if ((*ptab)[i] == this) return;
        ptab->xAjoute(this);
        return;
    }
    unsigned n = 0;
    while (COpExpression* pcl = pclOperandeSuivant(n)) pcl->GetColonneList(ptab);
}

// The address points into the parent node, so it is valid only while that parent lives, and lets
// the caller replace the column in place. For (5 + a) * b it is the second operand field of the
// sum. The starting node itself is not tested, so a tree that is just a column gives null.
COpExpression** COpExpression::ppclGetParentPremiereColonne() {
    if (m_pclOperande1) {
        if (m_pclOperande1->m_eOp == OPCOL) return &m_pclOperande1;
        if (COpExpression** pp = m_pclOperande1->ppclGetParentPremiereColonne()) return pp;
    }
    if (m_pclOperande2) {
        if (m_pclOperande2->m_eOp == OPCOL) return &m_pclOperande2;
        if (COpExpression** pp = m_pclOperande2->ppclGetParentPremiereColonne()) return pp;
    }
    return nullptr;
}

// ---- Equality ----

bool COpExpression::operator==(const COpExpression& cl) const {
    if (m_eOp != cl.m_eOp) return false;
    unsigned n1 = 0, n2 = 0;
    for (;;) {
        COpExpression* p1 = pclOperandeSuivant(n1);
        COpExpression* p2 = cl.pclOperandeSuivant(n2);
        // When either side ends, the trees match only if both end together.
        if (!p1 || !p2) return p1 == p2;
        // The call is virtual because the base compares only kinds and operands: two leaves of the
        // same kind would always be equal here, so leaf classes must compare their own content.
        if (!(*p1 == *p2)) return false;
    }
}

bool COpExpression::bCompareSouple(const COpExpression& cl) const {
    if (*this == cl) return true;
    // Kinds from OPEGAL to OPBETWEEN never match crosswise: a < b and b < a are different tests.
    if (m_eOp != cl.m_eOp || (m_eOp >= OPEGAL && m_eOp <= OPBETWEEN)) return false;
    if (!m_pclOperande1 || !m_pclOperande2 || !cl.m_pclOperande1 || !cl.m_pclOperande2) return false;
    return *m_pclOperande1 == *cl.m_pclOperande2 && *m_pclOperande2 == *cl.m_pclOperande1;
}

// ---- Duplication and context copy ----

COpExpression* COpExpression::Duplique(int a, int b) const {
    // The helper holds references to the operand duplicates while the node is built. The
    // constructor adds its own, so they survive when the helper lets go. It also copies this
    // node's fields, but not the held value.
    COpExpression* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new COpExpression(m_eOp, pcl1, pcl2, pclGetRequete());
    });
    // The sets copied from the source are refreshed from the new operands.
    pclNouveau->vReinitProjection();
    return pclNouveau;
}

void COpExpression::DuplicationVers(COpExpression* pclCible) const {
    CNoeud::DuplicationVers(pclCible);
    pclCible->m_clTokenOp = m_clTokenOp;
    pclCible->m_clTokenExpression = m_clTokenExpression;
    pclCible->m_eTypeNQ = m_eTypeNQ;
    pclCible->m_nPartieEntiere = m_nPartieEntiere;
    pclCible->m_nPartieDecimale = m_nPartieDecimale;
    // Mask 0x90 covers FLAGA_CAST_RESULTAT and FLAGA_LITTERAL_ENUMERE. The marks for settled
    // comparison types and dynamic tests stay the target's, since the fields behind them are not
    // copied. With source 0x98 and target 0x80 the result is 0x90: bit 0x08 is not taken over.
    pclCible->m_nFlagsA = static_cast<uint8_t>((pclCible->m_nFlagsA & ~0x90) | (m_nFlagsA & 0x90));
    // Mask 0x06 carries over FLAGB_TROP_GRAND_DISJONCTIF and FLAGB_NEGATION; the Unicode and cast
    // marks are not copied.
    pclCible->m_nFlagsB = static_cast<uint8_t>((pclCible->m_nFlagsB & ~0x06) | (m_nFlagsB & 0x06));
}

void COpExpression::vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pDeja = nullptr;
    // The pair is registered before any operand is copied, so the source met again further down
    // resolves to this node instead of starting another copy. A pair already registered is kept.
    if (!pclTable->bGetElement(pclSource, &pDeja, nullptr)) pclTable->xAddElement(pclSource, this);
    try {
        CNoeud::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        m_eTypeNQ = pclSource->m_eTypeNQ;
        m_eOp = pclSource->m_eOp;
        // All of flags A is taken, unlike in DuplicationVers, because the comparison fields that
        // FLAGA_TYPES_COMPARAISON vouches for are copied just below.
        m_nFlagsA = pclSource->m_nFlagsA;
        m_eTypeComparaison = pclSource->m_eTypeComparaison;
        m_wTypeCleComparaison = pclSource->m_wTypeCleComparaison;
        m_nTypeKLComparaison = pclSource->m_nTypeKLComparaison;
        // Mask 0x07 takes the three low flags; FLAGB_CAST_COMPARAISON stays as the target has it.
        m_nFlagsB = static_cast<uint8_t>((m_nFlagsB & ~0x07) | (pclSource->m_nFlagsB & 0x07));
        m_nPartieEntiere = pclSource->m_nPartieEntiere;
        m_nPartieDecimale = pclSource->m_nPartieDecimale;
        m_clTokenOp = pclSource->m_clTokenOp;
        m_clTokenExpression = pclSource->m_clTokenExpression;
        if (pclSource->m_pclValeur) {
            // The node deletes its held value, so the copy needs an object of its own; sharing the
            // pointer would delete it twice.
            CAny* pcl = new CAny;
            pclSource->m_pclValeur->Duplique(pcl);
            SetValeur(pcl);
        }
        COpExpression* COpExpression::*const tabChamps[] = {&COpExpression::m_pclOperande1,
                                                            &COpExpression::m_pclOperande2};
        for (auto pChamp : tabChamps) {
            COpExpression* pclOperande = pclSource->*pChamp;
            if (!pclOperande) continue;
            COpExpression* pclCopie =
                COpExpression::s_pclCopieDansContexte(pclOperande, pclContexte, pclTable, piInfo, nOptions);
            // _Remplace adds the reference that the borrowed copy lacks. A shared operand found in
            // the table thus gets one more holder.
            _Remplace(this->*pChamp, pclCopie);
        }
    } catch (...) {
        // The copy stays as far as it got.
    }
}

COpExpression* COpExpression::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                               ICopyContextInfo* piInfo, unsigned nOptions) {
    // This creates a plain COpExpression, so a subclass must replace the operation to be copied as
    // its own type.
    return _pclCopieContexteVers(new COpExpression(), this, pclContexte, pclTable, piInfo, nOptions);
}

// ---- Parameter replacement ----

bool COpExpression::bRemplaceParametreComplet(COpExpression** ppclChamp, CParameterValueSet& clValeurs,
                                              CGestionErreur* pclErreur, int n) {
    // The field must not be null, since the node is used at once; both callers here test the
    // operand or get it from the walk.
    COpExpression* pclAncien = *ppclChamp;
    // The node is kept alive while it answers.
    pclAncien->AddRef();
    COpExpression* pclNouveau = pclAncien->pclRemplaceParametre(clValeurs, pclErreur, n);
    bool bOk = true;
    if (pclNouveau) {
        // When the node answers itself this changes nothing. When it answers one of its own
        // operands, the operand is referenced before the old node goes.
        _Remplace(*ppclChamp, pclNouveau);
    } else if (pclErreur && pclErreur->bErreurEnCours()) {
        // On failure the field keeps its old node; the error in the sink tells this case apart
        // from a condition that merely drops out. With no sink, a null answer always counts as
        // dropping out.
        bOk = false;
    } else {
        _Remplace(*ppclChamp, nullptr);
    }
    pclAncien->dwRelease();
    return bOk;
}

COpExpression* COpExpression::pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) {
    if (m_eOp == OPAND || m_eOp == OPOR || m_eOp == OPXOR) {
        // A condition whose parameter has no value drops out of the
        // AND or OR that holds it.
        bool bOk = !m_pclOperande1 || bRemplaceParametreComplet(&m_pclOperande1, clValeurs, pclErreur, n);
        // After a failure on the first operand the second is not touched.
        if (bOk && m_pclOperande2) bOk = bRemplaceParametreComplet(&m_pclOperande2, clValeurs, pclErreur, n);
        if (!bOk) return nullptr;
        if (m_pclOperande1 && m_pclOperande2) return this;
        // A lone survivor replaces the operator, and with none left the null makes this node drop
        // out in turn. For a = {p} AND b = 2 with no value for p, the answer is b = 2. The operand
        // is still owned by this node, so the caller must reference it before releasing the node.
        return m_pclOperande1 ? m_pclOperande1 : m_pclOperande2;
    }
    unsigned nCurseur = 0;
    while (COpExpression** ppcl = ppclOperandeSuivant(nCurseur)) {
        // Outside AND, OR and XOR an operand cannot be missing: once one drops out, the whole node
        // does. In a = {p} + 1, losing {p} removes the sum, then the comparison. The field is read
        // after the call, which may have emptied it.
        if (!bRemplaceParametreComplet(ppcl, clValeurs, pclErreur, n) || !*ppcl) return nullptr;
    }
    return this;
}

// ---- Text ----

const wchar_t* COpExpression::s_pszGetOperateur(int eOp) {
    // The bounds test comes first because the kind is used directly as an index into the table.
    return eOp >= 0 && eOp < NB_OPEXPRESSION ? TabCaracOp[eOp].szOperateur : L"";
}

// For example, a < b becomes b > a, so OPINFERIEUR gives OPSUPERIEUR. Subtraction falls to the
// default and gives -1.
int COpExpression::eGetCommute(int eOp) {
    switch (eOp) {
        case OPPLUS: case OPMULTIPLIE: case OPEGAL: case OPDIFFERENT: case OPEGALSOUPLE: case OPEGALTRESSOUPLE:
            return eOp;
        case OPINFERIEUR: return OPSUPERIEUR;
        case OPINFERIEUREGAL: return OPSUPERIEUREGAL;
        case OPSUPERIEUR: return OPINFERIEUR;
        case OPSUPERIEUREGAL: return OPINFERIEUREGAL;
        default: return -1;
    }
}

// Equality and difference survive the change of sign, while orderings reverse: x < 3 becomes -x >
// -3.
int COpExpression::eOpMultiplieNegatif(int eOp) {
    switch (eOp) {
        case OPEGAL: case OPDIFFERENT: return eOp;
        case OPINFERIEUR: return OPSUPERIEUR;
        case OPINFERIEUREGAL: return OPSUPERIEUREGAL;
        case OPSUPERIEUR: return OPINFERIEUR;
        case OPSUPERIEUREGAL: return OPINFERIEUREGAL;
        default: return -1;
    }
}

bool COpExpression::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    const wchar_t* pszOp = s_pszGetOperateur(m_eOp);
    auto Ecrit = [&](const wchar_t* psz) {
        if (*psz) ps->nConcat(psz);
    };
    if (m_pclOperande2) {
        if (bGenreFonction(m_eOp)) {
            // Written as the function call it is.
            Ecrit(pszOp);
            Ecrit(L"( ");
            // On failure the text already appended stays in ps, so the caller must discard it when
            // the answer is false.
            if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
            Ecrit(L", ");
            if (!m_pclOperande2->vbGetSQL(ps, piCible, clFlags)) return false;
            Ecrit(L") ");
            return true;
        }
        // Every binary operator in full parentheses: no precedence needed.
        Ecrit(L"( ");
        // The pattern is "( ", first operand, operator, space, second operand, ") ". Nested nodes
        // bring their own parentheses, so a * (b + c) keeps its grouping.
        if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
        Ecrit(pszOp);
        Ecrit(L" ");
        if (!m_pclOperande2->vbGetSQL(ps, piCible, clFlags)) return false;
        Ecrit(L") ");
        return true;
    }
    // Reached without a second operand: the operator comes first, then the operand, if there is
    // one, in parentheses.
    Ecrit(pszOp);
    // USER_NAME is only a call with its parentheses: the bare word is a name.
    if (m_eOp == OPUSER_NAME && !m_pclOperande1) Ecrit(L"()");
    if (m_pclOperande1) {
        Ecrit(L"( ");
        if (!m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
        Ecrit(L") ");
    }
    return true;
}

void COpExpression::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    const wchar_t* pszOp = s_pszGetOperateur(m_eOp);
    // Every node starts with a space, which separates it from the operator or text its parent has
    // just written.
    ps->nConcat(L" ");
    switch (m_eOp) {
        // The cases are raw kind numbers, so they must follow any renumbering of the enumeration.
        // This group is infix: operands X and Y with operator + append " (X +Y )", plus the spaces
        // the operands write themselves.
        case 0: case 2: case 4: case 5: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16:
        case 17: case 18: case 19: case 20: case 21: case 24: case 25: case 133:
            ps->nConcat(L"(");
            if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
            ps->nConcat(L" ");
            ps->nConcat(pszOp);
            if (m_pclOperande2) m_pclOperande2->vxNormalize(ps, pclValeurs);
            ps->nConcat(L" )");
            break;
        // Prefix form: the operator, then the first operand alone; a second operand would not be
        // written.
        case 1: case 3: case 26:
            ps->nConcat(pszOp);
            if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
            break;
        // Call form: operands X and Y append the operator followed by "(X,Y )".
        case 6: case 7: case 8: case 183:
            ps->nConcat(pszOp);
            ps->nConcat(L"(");
            if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
            ps->nConcat(L",");
            if (m_pclOperande2) m_pclOperande2->vxNormalize(ps, pclValeurs);
            ps->nConcat(L" )");
            break;
        // Other kinds add no operator text, only their operands one after the other, so two such
        // kinds over the same operands normalise alike unless a subclass writes its own text.
        default:
            if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
            if (m_pclOperande2) m_pclOperande2->vxNormalize(ps, pclValeurs);
            break;
    }
}
