/*
 * Builds a JSON array text from the rows of a one-column sub-query. The check runs the general
 * sub-query check and then counts the select items; the evaluation runs the view, walks its rows
 * and writes one element for each. The text and its converted value are kept together as long as
 * the sub-query does not depend on the outer row, and the executed state bit plus a non-empty text
 * decide whether they are served again. Copies carry the query and the NULL clause but not the
 * kept text, so they run the query for themselves.
 */
#include "sql/fonctionsjson/FonctionJSONArrayQuery.h"

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {
// The sub-query of JSON_ARRAY must have exactly one select item.
constexpr int ERREUR_UNE_COLONNE_JSON = 93;
}  // namespace

CFonctionJSONArrayQuery::CFonctionJSONArrayQuery(CRequeteSelect* pclSelect, EJSON_OBJECT_ON_NULL eOnNull,
                                                 ICommandeForOp* piRequete)
    : COpSousRequete(nullptr, pclSelect, piRequete), m_eOnNull(eOnNull) {
    m_eTypeSR = eSR_VALEUR;
    m_eTypeNQ = NQTYPE_JSON;
}

// Gives an empty node the same role and type as the full constructor, for vxpclCopyContext to
// fill.
CFonctionJSONArrayQuery::CFonctionJSONArrayQuery() : COpSousRequete() {
    m_eTypeSR = eSR_VALEUR;
    m_eTypeNQ = NQTYPE_JSON;
}

// The base check must come first, since the select list is counted only on a sub-query that passed
// it. Zero or two items both raise error 93; without a corrector the answer is still false, only
// unreported.
bool CFonctionJSONArrayQuery::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    if (!COpSousRequete::bVerifie(pclCorrecteur, nMode)) return false;
    if (m_pclInterne->clGetTableauSelect().nGetNbElement() == 1) return true;
    if (CGestionErreur* pclErreurs = pclCorrecteur ? pclCorrecteur->pclGetErreur() : nullptr)
        pclErreurs->bLeveErreur(ERREUR_UNE_COLONNE_JSON, m_clTokenExpression.stGetPosition());
    return false;
}

void CFonctionJSONArrayQuery::Evalue(CAny* pclResultat) {
    if (!m_piAcces || !m_pclInterne) return;
    const bool bCorrele = bCorrelee();
    // The buffer starts with "[", so even a run without rows leaves a non-empty text: a length of
    // zero means that nothing is kept.
    if (!bCorrele && (m_nEtat & ETAT_EXECUTE) && m_sTexte.nGetLength()) {
        *pclResultat = m_clResultat;
        return;
    }
    _ExecuteVue();
    IItemData* piItem = m_piAcces->piGetItemDataIndice(0);
    if (!piItem) {
        // An access that does not number its items: by the select item's name.
        const wchar_t* pszNom = m_pclInterne->pszGetNomSelect(0);
        if (pszNom && *pszNom) piItem = m_piAcces->piGetItemData(pszNom);
    }
    CXYString<char> s("[");
    bool bPremier = true;
    if (piItem) {
        IItem* piDescription = piItem->piGetItem();
        const int eType = piDescription ? piDescription->nGetTypeRubrique() : 0;
        const int nIndiceEcrit = m_pclInterne->nGetIndiceSelect(0);
        // The written index counts from 1 and the read calls from 0: 3 becomes 2, while -1 (no
        // index) must stay -1.
        const int nIndice = nIndiceEcrit == -1 ? -1 : nIndiceEcrit - 1;
        const unsigned nCodePage = static_cast<unsigned>(STR_nGetCurrentCodePage());
        CAny clValeur;
        m_piAcces->xParseFirst(nullptr, 0x80);
        while (!m_piAcces->bGetHEnDehors()) {
            // Cleared for each row, so that a read which leaves the value untouched cannot repeat
            // the previous row's element.
            clValeur.SetNull();
            piItem->bGetValeur(&clValeur, nIndice, 0);
            piItem->vnApresLecture(nIndice);
            JSONEcritElement(s, clValeur, eType, m_eOnNull, nCodePage, bPremier);
            m_piAcces->xParseNext(nullptr, 1, 0x80);
        }
    }
    // Also reached when no item was found: the result is then an array without elements, not NULL.
    JSONFermeTableau(s, bPremier);
    JSONResultatTexte(pclResultat, s);
    // A correlated sub-query keeps nothing: the next row runs it again.
    if (bCorrele) {
        m_sTexte = CXYString<char>();
        m_clResultat.SetNull();
    } else {
        m_sTexte = s;
        m_clResultat = *pclResultat;
    }
}

bool CFonctionJSONArrayQuery::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess*, CGetSqlFlags clFlags) {
    // The statement straight inside the call's parentheses: wrapped in
    // parentheses of its own it would read back as a scalar sub-query
    // element of JSON_ARRAY over values.
    ps->nConcat(L"JSON_ARRAY( ");
    // A missing or failing statement makes the result false, but the clause and the closing
    // parenthesis are written all the same.
    const bool b = m_pclInterne && m_pclInterne->bGetSQL(ps, clFlags.clAvec(CGetSqlFlags::FLAG_AJOUTE)) != 0;
    ps->nConcat(pszJSONOnNullApresValeur(m_eOnNull));
    ps->nConcat(L") ");
    return b;
}

void CFonctionJSONArrayQuery::vxNormalize(CXYString<wchar_t>* ps, CTabValParser*) const {
    ps->nConcat(L" JSON_ARRAY( (");
    if (m_pclInterne) m_pclInterne->bGetSQL(ps, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    ps->nConcat(L" ) ");
    JSONOnNullToString(ps, m_eOnNull);
    ps->nConcat(L" ) ");
}

bool CFonctionJSONArrayQuery::operator==(const COpExpression& cl) const {
    const auto* pcl = dynamic_cast<const CFonctionJSONArrayQuery*>(&cl);
    if (!pcl || !COpExpression::operator==(cl) || pcl->m_eOnNull != m_eOnNull) return false;
    // With at least one side null, the pointers are equal only when both are: two nodes without a
    // query match, one with and one without do not.
    if (!m_pclInterne || !pcl->m_pclInterne) return m_pclInterne == pcl->m_pclInterne;
    // Two sub-queries are the same when they read the same statement.
    CXYString<wchar_t> a, b;
    m_pclInterne->bGetSQL(&a, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    pcl->m_pclInterne->bGetSQL(&b, CGetSqlFlags(CGetSqlFlags::FLAG_AJOUTE));
    return a.nGetLength() == b.nGetLength() && wcscmp(a.pszGet(), b.pszGet()) == 0;
}

COpExpression* CFonctionJSONArrayQuery::Duplique(int, int) const {
    CRequeteSelect* pclInterne = m_pclInterne ? m_pclInterne->xpclDuplique() : nullptr;
    auto* pcl = new CFonctionJSONArrayQuery(pclInterne, m_eOnNull, pclGetRequete());
    // The new node holds its own reference on the duplicated query, so the one obtained here is
    // given back and the copy stays the sole owner.
    if (pclInterne) pclInterne->dwRelease();
    pcl->SetInternePropre();
    DuplicationVers(pcl);
    // The copy reads through the same inner access and outer row as this
    // node (a computed column of the select list is such a copy): without
    // them it would answer no value.
    pcl->SetDataAccessSousRequete(m_piAcces);
    pcl->m_piPrincipale = m_piPrincipale;
    // The executed bit is copied but m_sTexte is not, so the copy's first evaluation fails the
    // length test in Evalue and runs the query.
    pcl->m_nEtat = static_cast<uint8_t>(m_nEtat & (ETAT_EXECUTE | ETAT_VUE));
    return pcl;
}

void CFonctionJSONArrayQuery::vxCopyContext(CContext* pclContexte, CFonctionJSONArrayQuery* pclSource,
                                            CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    COpSousRequete::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // The kept text and value stay behind, so the copy computes its own in its context.
    m_eOnNull = pclSource->m_eOnNull;
}

COpExpression* CFonctionJSONArrayQuery::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                         ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CFonctionJSONArrayQuery(), pclContexte, this, pclTable, piInfo, nOptions);
}
