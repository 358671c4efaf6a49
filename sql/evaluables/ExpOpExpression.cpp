// The read-only views of expression nodes for the data layer.
#include "sql/evaluables/ExpOpExpression.h"

#include <cwchar>

#include "sql/expressions/OpExpression.h"
#include "sql/filter/FilterADO.h"
#include "sql/filter/RequeteADO.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/fonctions/FonctionChaine.h"
#include "sql/langage/KLFunction.h"
#include "sql/operandes/InfoInsertion.h"
#include "sql/operandes/JointureParser.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/predicats/OpBetween.h"
#include "sql/predicats/OpFullText.h"
#include "sql/predicats/OpLike.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/sousrequetes/OpSRComp.h"
#include "sql/sousrequetes/OpSousRequete.h"

namespace {

// Both bounds are included.
bool bEntre(int e, int a, int b) { return e >= a && e <= b; }

// The kinds of the string functions (they answer their two numbers).
bool bGenreChaine(int e) {
    // The ranges leave gaps on purpose of the test: 57 passes and 58 does not, 108 stands alone.
    // None of these numbers is also accepted by bIsAgregat or bIsCalcul, for instance 142 is an
    // aggregate and 143 a string function.
    return bEntre(e, 42, 46) || bEntre(e, 50, 57) || bEntre(e, 75, 96) || e == 108 || bEntre(e, 118, 130) ||
           bEntre(e, 143, 148);
}

}  // namespace

// The const is cast away because counting references changes the node and some accessors below are
// not const. The reference keeps the node alive as long as its view.
CExpOpExpression::CExpOpExpression(const COpExpression* pclNoeud) : m_pclNoeud(const_cast<COpExpression*>(pclNoeud)) {
    if (m_pclNoeud) m_pclNoeud->AddRef();
}

CExpOpExpression::~CExpOpExpression() {
    if (m_pclNoeud) m_pclNoeud->dwRelease();
}

// A null node gives a null view, so the accessors below pass on child pointers without testing
// them. Each call on a node builds a new view with a reference the caller must release; two views
// of one node are different objects and cannot be compared by address.
IExpOpExpression* CExpOpExpression::s_piVue(const COpExpression* pclNoeud) {
    if (!pclNoeud) return nullptr;
    auto* pcl = new CExpOpExpression(pclNoeud);
    pcl->AddRef();
    return pcl;
}

IExpOpExpression* COpExpression::piGetIExpOpExpression() const { return CExpOpExpression::s_piVue(this); }

// INSERT values hand their nodes to the engine through these views.
[[maybe_unused]] static const bool s_bVueInsertion = (CInfoInsertion::ms_pfnVue = CExpOpExpression::s_piVue, true);
// So do the ON conditions of the joins.
[[maybe_unused]] static const bool s_bVueJointure = (CJointureParser::ms_pfnVue = CExpOpExpression::s_piVue, true);
// So do the SELECT items (what an item computes over the aggregates).
[[maybe_unused]] static const bool s_bVueItemSelect = (CInfoSelect::ms_pfnVueExpression = CExpOpExpression::s_piVue, true);
// And the condition of a pass-through filter.
[[maybe_unused]] static const bool s_bVueFiltreADO = (CFilterADO::ms_pfnVue = CExpOpExpression::s_piVue, true);

// The typed accessors test this kind and then cast and dereference without another null test. That
// holds as long as no kind is numbered -1, the answer for a missing node.
int CExpOpExpression::_eOp() const { return m_pclNoeud ? m_pclNoeud->eGetOp() : -1; }

int CExpOpExpression::eGetTypeExpression() { return _eOp(); }

IExpOpExpression* CExpOpExpression::piGetOperande1() {
    return m_pclNoeud ? s_piVue(m_pclNoeud->pclGetOperande1()) : nullptr;
}

IExpOpExpression* CExpOpExpression::piGetOperande2() {
    return m_pclNoeud ? s_piVue(m_pclNoeud->pclGetOperande2()) : nullptr;
}

bool CExpOpExpression::bIsAgregat() {
    const int e = _eOp();
    // Kinds 185 and 187 are the JSON aggregates that vbCountDistinct treats apart. A new aggregate
    // kind has to be added here to be recognised.
    return bEntre(e, 27, 31) || bEntre(e, 136, 142) || e == 156 || e == 185 || e == 187;
}

bool CExpOpExpression::bIsCalcul() {
    const int e = _eOp();
    // Neighbouring numbers can fall on different sides: 156 is an aggregate and 157 a calculation,
    // 135 is a calculation and 136 an aggregate, while 170 and 171 are neither.
    return bEntre(e, 0, 6) || e == 135 || e == 149 || bEntre(e, 157, 169) || bEntre(e, 172, 182) ||
           bEntre(e, 192, 201);
}

// ---- Columns ----

bool CExpOpExpression::bOPCOL_IsAlias() {
    return _eOp() == OPCOL && static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().bFlag(CColonne::FLAG_ALIAS_SELECT);
}

bool CExpOpExpression::bOPCOL_IsAvecTable() {
    return _eOp() == OPCOL && static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().bFlag(CColonne::FLAG_TABLE_ECRITE);
}

bool CExpOpExpression::bOPCOL_GetOuterJoin() {
    return _eOp() == OPCOL &&
           static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE);
}

const wchar_t* CExpOpExpression::pszOPCOL_GetNomTable() {
    const wchar_t* psz = _eOp() == OPCOL ? static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().pszGetTable() : nullptr;
    // The empty string covers both a node that is no column and a column without a table name; a
    // caller that must tell them apart tests the kind. The other name accessors follow the same
    // rule.
    return psz ? psz : L"";
}

const wchar_t* CExpOpExpression::pszOPCOL_GetNomRubrique() {
    const wchar_t* psz = _eOp() == OPCOL ? static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().pszGetNom() : nullptr;
    return psz ? psz : L"";
}

const wchar_t* CExpOpExpression::pszOPCOL_GetNomAliasTable() {
    const wchar_t* psz =
        _eOp() == OPCOL ? static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().pszGetAliasSeul() : nullptr;
    return psz ? psz : L"";
}

int CExpOpExpression::nOPCOL_GetIndice() {
    return _eOp() == OPCOL ? static_cast<COpColonne*>(m_pclNoeud)->clGetColonne().nGetIndice() : -1;
}

// ---- Literals and parameters ----

bool CExpOpExpression::bOPLIT_GetValeur(CAny* pclValeur) {
    // False means the output was not touched. A literal node that carries no value answers true
    // with a null value, so the two cases stay distinct.
    if (_eOp() != OPLIT || !pclValeur) return false;
    const CAny* pcl = m_pclNoeud->pclGetValeur();
    if (pcl) *pclValeur = *pcl;
    else pclValeur->SetNull();
    return true;
}

int CExpOpExpression::eOPPARAM_GetTypeParam() {
    return _eOp() == OPPARAM ? static_cast<COpParametre*>(m_pclNoeud)->eGetTypeParam() : 0;
}

const wchar_t* CExpOpExpression::pszOPPARAM_GetNomParam() {
    const wchar_t* psz = _eOp() == OPPARAM ? static_cast<COpParametre*>(m_pclNoeud)->pszGetNom() : nullptr;
    return psz ? psz : L"";
}

// ---- LIKE ----

CExpOpExpression::eFORMELIKE CExpOpExpression::s_eFormeMotif(const wchar_t* pszMotif, wchar_t cEscape) {
    // The form depends on where the first and last percent signs stand: "ab%" is LIKE_COMMENCE,
    // "%ab" LIKE_TERMINE, "%ab%" LIKE_CONTIENT and "a%b" LIKE_AUCUNE. Other characters,
    // underscores included, are not examined.
    if (!pszMotif || !*pszMotif) return LIKE_AUCUNE;
    const wchar_t* pszPremier = std::wcschr(pszMotif, L'%');
    const wchar_t* pszDernier = std::wcsrchr(pszMotif, L'%');
    // A percent sign in first position has nothing before it that could escape it, so only the
    // final one needs the escape test.
    const bool bDebut = pszPremier == pszMotif;
    bool bFin = pszDernier && pszDernier[1] == 0;
    // A final "%" after an odd run of escape characters is a plain percent
    // sign: the pattern does not end with a wildcard.
    if (bFin && cEscape && cEscape != L'%') {
        size_t nEscapes = 0;
        // The run is counted backwards from the last percent sign and stops at the start of the
        // pattern, so nothing before it is read. With a backslash as escape, "50\%" has a run of
        // one and ends in a plain percent sign, giving LIKE_AUCUNE; "50\\%" has a run of two, an
        // escaped backslash followed by a wildcard, giving LIKE_COMMENCE.
        for (const wchar_t* p = pszDernier; p > pszMotif && p[-1] == cEscape; --p) ++nEscapes;
        if (nEscapes % 2) bFin = false;
    }
    // Both ends are tested first, since the single tests below would also accept this case. A lone
    // "%" is its own first and last sign and lands here, and so does "%a%b%", whose inner sign is
    // ignored.
    if (bDebut && bFin) return LIKE_CONTIENT;
    if (bDebut) return LIKE_TERMINE;
    if (bFin) return LIKE_COMMENCE;
    return LIKE_AUCUNE;
}

CExpOpExpression::eFORMELIKE CExpOpExpression::_eFormeLike() const {
    // The pattern is either an expression or a fixed text. An expression other than a parameter
    // has no form known before evaluation, so it answers LIKE_AUCUNE.
    if (_eOp() != OPLIKE) return LIKE_AUCUNE;
    const auto* pclLike = static_cast<const COpLike*>(m_pclNoeud);
    if (const COpExpression* pclMotif = pclLike->pclGetLikeExpression()) {
        // A parameter pattern: its kind tells the form ({p}%, %{p}%, %{p}).
        if (pclMotif->eGetOp() != OPPARAM) return LIKE_AUCUNE;
        switch (static_cast<const COpParametre*>(pclMotif)->eGetTypeParam()) {
            case ePARAM_COMMENCE: return LIKE_COMMENCE;
            case ePARAM_CONTIENT: return LIKE_CONTIENT;
            case ePARAM_TERMINE: return LIKE_TERMINE;
            default: return LIKE_AUCUNE;
        }
    }
    // No pattern expression: the form is read from the fixed text with the node's own escape
    // character.
    return s_eFormeMotif(pclLike->pszLikeFormat(), pclLike->cGetEscape());
}

// The form ignores negation: NOT LIKE 'ab%' also answers true here, so a caller must combine this
// with bOPLIKE_NotLike before turning the condition into a prefix search.
bool CExpOpExpression::bOPLIKE_CommencePar() { return _eFormeLike() == LIKE_COMMENCE; }
bool CExpOpExpression::bOPLIKE_FiniPar() { return _eFormeLike() == LIKE_TERMINE; }
bool CExpOpExpression::bOPLIKE_Contient() { return _eFormeLike() == LIKE_CONTIENT; }

bool CExpOpExpression::bOPLIKE_NotLike() {
    return _eOp() == OPLIKE && (m_pclNoeud->nGetFlagsB() & COpExpression::FLAGB_NEGATION);
}

IExpOpExpression* CExpOpExpression::piOPLIKE_Parametre() {
    // A LIKE with a fixed text has no pattern expression and gives null here; its text comes from
    // pszOPLIKE_LikeFormat.
    return _eOp() == OPLIKE ? s_piVue(static_cast<COpLike*>(m_pclNoeud)->pclGetLikeExpression()) : nullptr;
}

const wchar_t* CExpOpExpression::pszOPLIKE_LikeFormat() {
    const wchar_t* psz = _eOp() == OPLIKE ? static_cast<COpLike*>(m_pclNoeud)->pszLikeFormat() : nullptr;
    return psz ? psz : L"";
}

bool CExpOpExpression::bOPLIKE_CaseSensitive() {
    return _eOp() == OPLIKE && static_cast<COpLike*>(m_pclNoeud)->bCaseSensitive();
}

int CExpOpExpression::eOPLIKE_GetLikeSpecial() const {
    return _eOp() == OPLIKE ? static_cast<const COpLike*>(m_pclNoeud)->eGetLikeSpecial() : 33;
}

wchar_t CExpOpExpression::cGetEchapementLike() const {
    // A node that is no LIKE answers a backslash, so this result alone does not show that an
    // escape character was written.
    return _eOp() == OPLIKE ? static_cast<const COpLike*>(m_pclNoeud)->cGetEscape() : L'\\';
}

tagRECT CExpOpExpression::stGetPositionEchapementLike() const {
    if (_eOp() != OPLIKE) return tagRECT{0, 0, 0, 0};
    return static_cast<const COpLike*>(m_pclNoeud)->clGetPositionEscape().stGetPosition();
}

// ---- BETWEEN and negations ----

bool CExpOpExpression::bOPBETWEEN_NotBetween() {
    return _eOp() == OPBETWEEN && (m_pclNoeud->nGetFlagsB() & COpExpression::FLAGB_NEGATION);
}

IExpOpExpression* CExpOpExpression::piOPBETWEEN_BorneMin() {
    return _eOp() == OPBETWEEN ? s_piVue(static_cast<COpBetween*>(m_pclNoeud)->pclGetBorneMin()) : nullptr;
}

IExpOpExpression* CExpOpExpression::piOPBETWEEN_BorneMax() {
    return _eOp() == OPBETWEEN ? s_piVue(static_cast<COpBetween*>(m_pclNoeud)->pclGetBorneMax()) : nullptr;
}

bool CExpOpExpression::bOP_Not() {
    const int e = _eOp();
    // The negation flag is read for these four kinds alone; for another kind the answer is false
    // even if the bit is set.
    return (e == OPIN || e == OPBETWEEN || e == OPLIKE || e == OPNULL) &&
           (m_pclNoeud->nGetFlagsB() & COpExpression::FLAGB_NEGATION);
}

// ---- Positions, text, types ----

tagRECT CExpOpExpression::stGetPosition() const {
    return m_pclNoeud ? m_pclNoeud->clGetPosition().stGetPosition() : tagRECT{0, 0, 0, 0};
}

tagRECT CExpOpExpression::stGetPositionExpression() const {
    return m_pclNoeud ? m_pclNoeud->clGetTokenExpression().stGetPosition() : tagRECT{0, 0, 0, 0};
}

const wchar_t* CExpOpExpression::pszGetExpression() {
    // The text lives in the view, so the returned pointer lasts until the next call or the end of
    // the view. Clearing it first keeps a failed call from leaving the previous text behind. Null
    // means no node or no SQL text could be produced, while an empty string means success with
    // nothing to show.
    m_sExpression = CXYString<wchar_t>();
    if (!m_pclNoeud) return nullptr;
    CGetSqlFlags clFlags(0);
    if (!m_pclNoeud->vbGetSQL(&m_sExpression, nullptr, clFlags)) return nullptr;
    return m_sExpression.pszGet() ? m_sExpression.pszGet() : L"";
}

int CExpOpExpression::eGetTypeNQ() const { return m_pclNoeud ? m_pclNoeud->eGetTypeNQ() : 0; }

// The position is kept in the caller's cursor, not in the view, so separate walks can run over one
// view with a cursor each. A null operand from the node comes back as a null view.
IExpOpExpression* CExpOpExpression::piGetOperande(unsigned& nCurseur) {
    return m_pclNoeud ? s_piVue(m_pclNoeud->pclOperandeSuivant(nCurseur)) : nullptr;
}

bool CExpOpExpression::vbTypeDynamique() const { return m_pclNoeud && m_pclNoeud->vbTypeDynamique(); }

// The aggregate nodes carry their option themselves; no node here answers
// DISTINCT.
bool CExpOpExpression::vbCountDistinct() const {
    // The JSON aggregates keep their ON NULL clause in the option, where 0
    // means no clause: never DISTINCT. Any node that is no aggregate: false.
    const int e = _eOp();
    if (e == 185 || e == 187) return false;
    // The cast gives null for a missing node as well as for one that is no aggregate, and both
    // answer false.
    const auto* pcl = dynamic_cast<const CFonctionAgregat*>(m_pclNoeud);
    return pcl && pcl->nGetOption() == eOPTIONSELECT_DISTINCT;
}

int CExpOpExpression::vnGetIntegerPart() const { return m_pclNoeud ? m_pclNoeud->nGetPartieEntiere() : -1; }
int CExpOpExpression::vnGetDecimalPart() const { return m_pclNoeud ? m_pclNoeud->nGetPartieDecimale() : -1; }

bool CExpOpExpression::vbMatchAgainstALL() const {
    return _eOp() == OPRECHERCHETEXTE && static_cast<const COpFullText*>(m_pclNoeud)->bGetTout() != 0;
}

// ---- Sub-queries ----

ICommandeSql* CExpOpExpression::piGetSousRequete() const {
    // No reference is added here for the returned statement, unlike the views and the description
    // made by piGetSousRequeteParserInformation.
    if (_eOp() != OPSOUSREQUETE) return nullptr;
    CRequeteSelect* pcl = static_cast<const COpSousRequete*>(m_pclNoeud)->pclGetRequeteInterne();
    return pcl ? static_cast<ICommandeSql*>(pcl) : nullptr;
}

int CExpOpExpression::eOPSousRequeteType() const {
    return _eOp() == OPSOUSREQUETE ? static_cast<const COpSousRequete*>(m_pclNoeud)->eGetTypeSousRequete() : -1;
}

int CExpOpExpression::eGetOperateurSousRequeteAnyAll() const {
    if (_eOp() != OPSOUSREQUETE) return -1;
    const int eType = static_cast<const COpSousRequete*>(m_pclNoeud)->eGetTypeSousRequete();
    // The comparison operator is given only for types 0, 2 and 3. A sub-query of type 1, for
    // example, answers -1 even if its node is a COpSRComp, and so does an accepted type whose node
    // is of another class.
    if (eType != 0 && eType != 2 && eType != 3) return -1;
    const auto* pcl = dynamic_cast<const COpSRComp*>(m_pclNoeud);
    return pcl ? pcl->eGetOpComparaison() : -1;
}

// The pass-through description of a sub-query, over its own text and its
// statement (which it marks as run on the other database), with one
// reference for the caller. A sub-query built without text (by hand, not by
// the parser) is described by its regenerated text.
ISQLParserInformation* CExpOpExpression::piGetSousRequeteParserInformation() const {
    if (_eOp() != OPSOUSREQUETE) return nullptr;
    CRequeteSelect* pclInterne = static_cast<const COpSousRequete*>(m_pclNoeud)->pclGetRequeteInterne();
    if (!pclInterne) return nullptr;
    CXYString<wchar_t> sTexte;
    if (const wchar_t* psz = pclInterne->pszGetCodeSQLSousRequete())
        sTexte = psz;
    else
        pclInterne->bGetSQL(&sTexte, CGetSqlFlags(0));
    auto* pclDescription = new CRequeteADO();
    // The reference is taken before xInit so that the failure path has one to release.
    pclDescription->AddRef();
    try {
        pclDescription->xInit(sTexte, pclInterne, 1, pclInterne->vpiGetTableManager());
    } catch (...) {
        pclDescription->dwRelease();
        // The failure is passed on rather than turned into null, which is kept for a node that is
        // no sub-query or has no inner statement.
        throw;
    }
    return pclDescription;
}

// ---- String functions and language calls ----

int CExpOpExpression::nOPSTRING_GetVal1() {
    // The number must be in the string ranges and the object must be a CFonctionChaine; failing
    // either gives -1. The numeric test comes first and spares the dynamic_cast for other kinds.
    if (!bGenreChaine(_eOp())) return -1;
    const auto* pcl = dynamic_cast<const CFonctionChaine*>(m_pclNoeud);
    return pcl ? pcl->nGetVal1() : -1;
}

int CExpOpExpression::nOPSTRING_GetVal2() {
    if (!bGenreChaine(_eOp())) return -1;
    const auto* pcl = dynamic_cast<const CFonctionChaine*>(m_pclNoeud);
    return pcl ? pcl->nGetVal2() : -1;
}

int CExpOpExpression::nGetNumCompoKLFunction() const {
    // The kind alone does not settle the class of the node, so the cast is checked: a node of this
    // kind that is not a CKLFunction answers -1, like a node of another kind.
    const auto* pcl = _eOp() == OPPROCEDUREKL ? dynamic_cast<const CKLFunction*>(m_pclNoeud) : nullptr;
    return pcl ? pcl->nGetComposante() : -1;
}

int CExpOpExpression::nGetNumFuncKLFunction() const {
    const auto* pcl = _eOp() == OPPROCEDUREKL ? dynamic_cast<const CKLFunction*>(m_pclNoeud) : nullptr;
    return pcl ? pcl->nGetFonction() : -1;
}
