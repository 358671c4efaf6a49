/*
 * Evaluates JSON_QUERY, writes it back as SQL or normal form, and compares and copies its node.
 * Evalue gets a root node from the base class, runs the path over it into a list, and lets the
 * number and kind of items decide between plain text, a wrapped array, the ON EMPTY behaviour and
 * __OnError. The three codes stored by SetBehavior steer this, and __GetOption turns the same
 * codes back into clauses for both text forms. Every successful text leaves through
 * JSONResultatTexte, so it is wide text like that of the JSON constructors.
 */
#include "sql/fonctionsjson/FonctionJSONQuery.h"

#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/fonctionsjson/FonctionJSONObject.h"
#include "sql/jsonpath/JsonValueList.h"
#include "sql/module/ErreurSQL.h"

namespace {

// Indexed by EJSON_QUERY_WRAPPER, so the order must follow the enum. Each text carries its own
// leading space, as __GetOption adds none.
const wchar_t* const tabWrapper[] = {L"",
                                     L" WITHOUT WRAPPER",
                                     L" WITHOUT ARRAY WRAPPER",
                                     L" WITH WRAPPER",
                                     L" WITH CONDITIONAL WRAPPER",
                                     L" WITH UNCONDITIONAL WRAPPER",
                                     L" WITH ARRAY WRAPPER",
                                     L" WITH CONDITIONAL ARRAY WRAPPER",
                                     L" WITH UNCONDITIONAL ARRAY WRAPPER"};
// Indexed by EJSON_QUERY_BEHAVIOR and shared by both clauses; __GetOption appends ON EMPTY or ON
// ERROR after the entry.
const wchar_t* const tabComportement[] = {L"", L" ERROR", L" NULL", L" EMPTY ARRAY", L" EMPTY OBJECT"};

void Texte(CAny* pclResultat, const char* psz) { JSONResultatTexte(pclResultat, CXYString<char>(psz)); }

// The type is set as well as the NULL, so that a NULL result is still typed as wide text.
void ResultatNull(CAny* pclResultat) {
    pclResultat->__SetType(ANYTYPE_KLDSTRW);
    pclResultat->SetNull();
}

}  // namespace

CFonctionJSONQuery::CFonctionJSONQuery(COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete)
    : CFonctionJSONBaseQuery(OPJSON_QUERY, pclJSON, pclChemin, piRequete) {
    m_eTypeNQ = NQTYPE_JSON;
}

CFonctionJSONQuery::CFonctionJSONQuery() : CFonctionJSONBaseQuery(OPJSON_QUERY) { m_eTypeNQ = NQTYPE_JSON; }

// No clause and NULL ON ERROR both end in the default case and give NULL. The path result code e
// matters only for ERROR, where it goes into the exception.
void CFonctionJSONQuery::__OnError(CJsonpathExecutor::ERESULT e, CAny* pclResultat) {
    switch (m_eOnError) {
        case QUERY_EMPTY_ARRAY: Texte(pclResultat, "[]"); return;
        case QUERY_EMPTY_OBJECT: Texte(pclResultat, "{}"); return;
        case QUERY_ERREUR: _xThrowErreurChemin(SQLERR_JSON_ERREUR, e);
        default: ResultatNull(pclResultat);
    }
}

void CFonctionJSONQuery::Evalue(CAny* pclResultat) {
    _CXErrorModule28 clErreur;
    // Handed to both the reading of the document and the path execution. Declared ahead of the
    // list, it is destroyed after it.
    CJsonAllocateur clNoeuds;
    const CJsonNodeBase* pclRacine = __EvalueBase(clErreur, clNoeuds);
    // Without a root there is no path result code to pass to __OnError, so the same choices are
    // repeated here with clErreur as the detail of the exception.
    if (!pclRacine) {
        switch (m_eOnError) {
            case QUERY_EMPTY_ARRAY: Texte(pclResultat, "[]"); return;
            case QUERY_EMPTY_OBJECT: Texte(pclResultat, "{}"); return;
            case QUERY_ERREUR:
                _xThrowDocumentIllisible(clErreur);
            default: ResultatNull(pclResultat); return;
        }
    }
    // A document that is just the JSON null gives NULL before the path runs, whatever the wrapper
    // and the two behaviours are.
    if (pclRacine->eGetType() == JSON_NODE_NULL) {
        ResultatNull(pclResultat);
        return;
    }
    CJsonValueList clListe;
    const CJsonpathExecutor::ERESULT e = _eExecute(pclRacine, &clListe, clNoeuds);
    if (CJsonpathExecutor::bIsError(e)) {
        __OnError(e, pclResultat);
        return;
    }
    const int32_t n = clListe.nGetNombre();
    if (n == 0) {
        // The wrapper is tested first: with any WITH form an empty selection is an empty array,
        // even under ERROR ON EMPTY. ON EMPTY decides only without a wrapper.
        if (__bEnveloppe() || m_eOnEmpty == QUERY_EMPTY_ARRAY) {
            Texte(pclResultat, "[]");
        } else if (m_eOnEmpty == QUERY_EMPTY_OBJECT) {
            Texte(pclResultat, "{}");
        } else if (m_eOnEmpty == QUERY_ERREUR) {
            _xThrowAucunElement();
        } else {
            ResultatNull(pclResultat);
        }
        return;
    }
    CXYString<char> s;
    if (n == 1) {
        const CJsonNodeBase* pclItem = clListe.pclGet(0);
        const EJSON_NODE_TYPE t = pclItem->eGetType();
        if (t == JSON_NODE_OBJECT || t == JSON_NODE_ARRAY) {
            // Only the two UNCONDITIONAL forms wrap a lone object or array; plain WITH WRAPPER
            // acts as the conditional form. For an item {...}, WITH WRAPPER gives the item as it
            // is and WITH UNCONDITIONAL WRAPPER gives `[ {...} ]`.
            const bool bToujours =
                m_eWrapper == WITH_UNCONDITIONAL_WRAPPER || m_eWrapper == WITH_UNCONDITIONAL_ARRAY_WRAPPER;
            if (bToujours) s.nConcat("[ ");
            pclItem->Dump(s);
            if (bToujours) s.nConcat(" ]");
            JSONResultatTexte(pclResultat, s);
            return;
        }
        // A lone scalar is not accepted bare, so it goes to ON ERROR unless a wrapper was asked
        // for. With any wrapper, conditional or not, it falls through to the loop and becomes a
        // one-element array.
        if (!__bEnveloppe()) {
            __OnError(CJsonpathExecutor::RES_SANS_WRAPPER, pclResultat);
            return;
        }
    } else if (!__bEnveloppe()) {
        __OnError(CJsonpathExecutor::RES_PLUSIEURS, pclResultat);
        return;
    }
    s.nConcat("[");
    for (CJsonValueListIterator it = clListe.IteratorBegin(); !it.bFin(); it.IteratorNext()) {
        // The index is 0 for the first item, which gets a space instead of a comma: items a and b
        // give `[ a , b ]`.
        s.nConcat(it.nGetIndice() ? " , " : " ");
        it.pclGet()->Dump(s);
    }
    s.nConcat(" ]");
    JSONResultatTexte(pclResultat, s);
}

void CFonctionJSONQuery::__GetOption(CXYString<wchar_t>* ps) const {
    // SetBehavior stores the codes unchecked, so each is held to its table's range before it is
    // used as an index; 0 or an unknown code writes nothing. Codes 4, 3 and 1 give " WITH
    // CONDITIONAL WRAPPER EMPTY ARRAY ON EMPTY ERROR ON ERROR".
    if (m_eWrapper > 0 && m_eWrapper <= WITH_UNCONDITIONAL_ARRAY_WRAPPER) ps->nConcat(tabWrapper[m_eWrapper]);
    if (m_eOnEmpty > 0 && m_eOnEmpty <= QUERY_EMPTY_OBJECT) {
        ps->nConcat(tabComportement[m_eOnEmpty]);
        ps->nConcat(L" ON EMPTY");
    }
    if (m_eOnError > 0 && m_eOnError <= QUERY_EMPTY_OBJECT) {
        ps->nConcat(tabComportement[m_eOnError]);
        ps->nConcat(L" ON ERROR");
    }
}

bool CFonctionJSONQuery::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    // When the start of the call cannot be written, the failure is passed on and no clause or
    // closing parenthesis is added.
    if (!_bGetSQStart(ps, piCible, clFlags)) return false;
    __GetOption(ps);
    ps->nConcat(L") ");
    return true;
}

void CFonctionJSONQuery::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    _xNormalizeStart(ps, pclValeurs);
    __GetOption(ps);
    ps->nConcat(L")");
}

// Compares the codes and not their effect: WITH WRAPPER and WITH CONDITIONAL WRAPPER evaluate
// alike but are different here.
bool CFonctionJSONQuery::operator==(const COpExpression& cl) const {
    if (!CFonctionJSONBaseQuery::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionJSONQuery*>(&cl);
    return pcl && pcl->m_eWrapper == m_eWrapper && pcl->m_eOnEmpty == m_eOnEmpty && pcl->m_eOnError == m_eOnError;
}

COpExpression* CFonctionJSONQuery::Duplique(int a, int b) const {
    auto* pcl = new CFonctionJSONQuery();
    pcl->SetRequete(pclGetRequete());
    _DupliqueVers(pcl, a, b);
    // The three codes are private to this class, so the base class copy cannot carry them; a new
    // option must be added here, in vxCopyContext and in operator==.
    pcl->SetBehavior(m_eWrapper, m_eOnEmpty, m_eOnError);
    return pcl;
}

// Here this object is the copy being filled and pclSource the original, the reverse of Duplique.
void CFonctionJSONQuery::vxCopyContext(CContext* pclContexte, CFonctionJSONQuery* pclSource, CHashTableBounce* pclTable,
                                       ICopyContextInfo* piInfo, unsigned nOptions) {
    CFonctionJSONBaseQuery::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    SetBehavior(pclSource->m_eWrapper, pclSource->m_eOnEmpty, pclSource->m_eOnError);
}

COpExpression* CFonctionJSONQuery::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new CFonctionJSONQuery(), pclContexte, this, pclTable, piInfo, nOptions);
}
