/*
 * Evaluates JSON_EXISTS and produces its SQL text, normal form and copies. Evaluation relies on
 * the base class: __EvalueBase turns the JSON operand into a node tree, then _eExecute runs the
 * path over it, and the outcome becomes true, false or NULL. A single option, m_eOnError, decides
 * what a failure of either step gives; equality, duplication and context copies take it into
 * account beside the base fields.
 */
#include "sql/fonctionsjson/FonctionJSONExists.h"

#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/module/ErreurSQL.h"
#include "sql/noeuds/OutilsNoeuds.h"

namespace {
// Indexed by m_eOnError, so the order must follow EJSON_EXISTS_ON_ERROR. Entry 0 stands for no
// clause and is never printed.
const wchar_t* const tabOnError[] = {L"", L" TRUE ON ERROR", L" FALSE ON ERROR", L" UNKNOWN ON ERROR",
                                     L" ERROR ON ERROR"};
}  // namespace

CFonctionJSONExists::CFonctionJSONExists(COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete)
    : CFonctionJSONBaseQuery(OPJSON_EXISTS, pclJSON, pclChemin, piRequete) {
    m_eTypeNQ = NQTYPE_BOOLEEN;
}

CFonctionJSONExists::CFonctionJSONExists() : CFonctionJSONBaseQuery(OPJSON_EXISTS) { m_eTypeNQ = NQTYPE_BOOLEEN; }

// EXISTS_AUCUN and EXISTS_FALSE both give false, since only EXISTS_TRUE passes the comparison.
// Evalue throws for EXISTS_ERROR before it would come here.
void CFonctionJSONExists::__OnError(CAny* pclResultat) {
    if (m_eOnError == EXISTS_UNKNOWN) _SetResultatBOOLNull(pclResultat);
    else SetBooleen(pclResultat, m_eOnError == EXISTS_TRUE);
}

void CFonctionJSONExists::Evalue(CAny* pclResultat) {
    _CXErrorModule28 clErreur;
    CJsonAllocateur clNoeuds;
    const CJsonNodeBase* pclRacine = __EvalueBase(clErreur, clNoeuds);
    if (!pclRacine) {
        if (m_eOnError == EXISTS_ERROR) _xThrowDocumentIllisible(clErreur);
        __OnError(pclResultat);
        return;
    }
    // A document that is just the JSON text null gives NULL whatever the ON ERROR clause, and the
    // path is not run.
    if (pclRacine->eGetType() == JSON_NODE_NULL) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    // No list is passed because the selected items are not needed: RES_TROUVE answers true, and
    // another result that is not an error answers false.
    const CJsonpathExecutor::ERESULT e = _eExecute(pclRacine, nullptr, clNoeuds);
    if (!CJsonpathExecutor::bIsError(e)) {
        SetBooleen(pclResultat, e == CJsonpathExecutor::RES_TROUVE);
        return;
    }
    if (m_eOnError == EXISTS_ERROR) _xThrowErreurChemin(SQLERR_JSON_ERREUR, e);
    __OnError(pclResultat);
}

bool CFonctionJSONExists::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    if (!_bGetSQStart(ps, piCible, clFlags)) return false;
    // SetOnError stores its int unchecked, so this range test keeps the index inside the table.
    if (m_eOnError > 0 && m_eOnError <= EXISTS_ERROR) ps->nConcat(tabOnError[m_eOnError]);
    ps->nConcat(L") ");
    return true;
}

void CFonctionJSONExists::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    _xNormalizeStart(ps, pclValeurs);
    if (m_eOnError > 0 && m_eOnError <= EXISTS_ERROR) ps->nConcat(tabOnError[m_eOnError]);
    ps->nConcat(L")");
}

bool CFonctionJSONExists::operator==(const COpExpression& cl) const {
    if (!CFonctionJSONBaseQuery::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionJSONExists*>(&cl);
    return pcl && pcl->m_eOnError == m_eOnError;
}

COpExpression* CFonctionJSONExists::Duplique(int a, int b) const {
    auto* pcl = new CFonctionJSONExists();
    pcl->SetRequete(pclGetRequete());
    _DupliqueVers(pcl, a, b);
    pcl->m_eOnError = m_eOnError;
    return pcl;
}

void CFonctionJSONExists::vxCopyContext(CContext* pclContexte, CFonctionJSONExists* pclSource,
                                        CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    CFonctionJSONBaseQuery::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_eOnError = pclSource->m_eOnError;
}

COpExpression* CFonctionJSONExists::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                     ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CFonctionJSONExists(), pclContexte, this, pclTable, piInfo, nOptions);
}
