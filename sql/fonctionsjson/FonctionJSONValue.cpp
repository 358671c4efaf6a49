/*
 * Evaluates JSON_VALUE, writes it back as SQL or normal form, and compares and copies its node.
 * Evalue has the base class read the document and run the path, then accepts exactly one scalar;
 * other outcomes go to NULL, to ON EMPTY or to ON ERROR. SetBehavior must have stored the
 * RETURNING type and the DEFAULT values before that. The type in m_eTypeNQ is the shared state:
 * vwGetKLType derives the language type from it, and NULL results, defaults and the RETURNING
 * conversion all use that.
 */
#include "sql/fonctionsjson/FonctionJSONValue.h"

#include "base/strings/kldstr.h"
#include "base/text/STOCAW.h"
#include "base/values/AnyCalc.h"
#include "sql/analyse/Litteral.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/jsonpath/JsonValueList.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/types/ConversionTypes.h"
#include "sql/types/GetType.h"

CFonctionJSONValue::CFonctionJSONValue(COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete)
    : CFonctionJSONBaseQuery(OPJSON_VALUE, pclJSON, pclChemin, piRequete) {
    m_eTypeNQ = NQTYPE_MEMO_UNICODE;
}

CFonctionJSONValue::CFonctionJSONValue() : CFonctionJSONBaseQuery(OPJSON_VALUE) { m_eTypeNQ = NQTYPE_MEMO_UNICODE; }

// When the RETURNING type has no database equivalent, m_bReturning is still set but the type and
// its digits stay as they were, so evaluation converts to the wide text type given by the
// constructor.
void CFonctionJSONValue::SetBehavior(bool bReturning, _eHITEMTYPE eType, int nLongueur, int nEchelle, int eOnEmpty,
                                     const CLitteral* pclDefautVide, int eOnError, const CLitteral* pclDefautErreur) {
    if (bReturning) {
        m_bReturning = 1;
        const eNQTYPES e = eConvertHITEMTYPE2NQTYPES(eType);
        if (e != NQTYPE_AUCUN) {
            m_eTypeNQ = e;
            // Length and scale are kept as digits before and after the decimal point: length 10
            // and scale 2 are stored as 8 and 2. __GetOption adds them up again to write the
            // length.
            SetPartiesEntiereDecimale(nLongueur - nEchelle, nEchelle);
        }
    }
    // A literal wins over the code beside it. Without one, only ERROR and NULL are stored; any
    // other code, DEFAULT included, leaves the behaviour unchanged, so DEFAULT is never set
    // without a value.
    auto Pose = [](int eCode, const CLitteral* pclDefaut, int32_t& eCible, CAny& clCible) {
        if (pclDefaut) {
            eCible = COMPORTEMENT_DEFAUT;
            clCible = pclDefaut->clGetValeur();
        } else if (eCode == COMPORTEMENT_ERREUR || eCode == COMPORTEMENT_NULL) {
            eCible = eCode;
        }
    };
    Pose(eOnEmpty, pclDefautVide, m_eOnEmpty, m_clDefautVide);
    Pose(eOnError, pclDefautErreur, m_eOnError, m_clDefautErreur);
}

// Returns 0 for a type beyond the known range; __Defaut and Evalue take 0 to mean that no
// conversion is made.
uint16_t CFonctionJSONValue::vwGetKLType(CCorrecteurSql*) {
    return static_cast<int>(m_eTypeNQ) > NQTYPE_MAX ? 0 : CGetType::wGetKLTypeFromNQType(m_eTypeNQ);
}

// ---- Evaluation ----

void CFonctionJSONValue::__ResultatNull(CAny* pclResultat) {
    pclResultat->__SetType(vwGetKLType(nullptr));
    pclResultat->SetNull();
}

// The conversion applies even without RETURNING, where the target is the constructor's wide text
// type; a selected scalar keeps its own type in that case. A NULL default is passed on
// unconverted.
void CFonctionJSONValue::__Defaut(const CAny& clDefaut, CAny* pclResultat) {
    *pclResultat = clDefaut;
    const uint16_t w = vwGetKLType(nullptr);
    if (w && !pclResultat->bIsNull()) pclResultat->__nCastTo(w, nullptr, 0);
}

// Used for failures that have a path result code: an execution error, several items, or an item
// that is not a scalar. No clause acts as NULL ON ERROR.
void CFonctionJSONValue::__OnError(CJsonpathExecutor::ERESULT e, CAny* pclResultat) {
    if (m_eOnError == COMPORTEMENT_ERREUR) _xThrowErreurChemin(SQLERR_JSON_ERREUR, e);
    if (m_eOnError == COMPORTEMENT_DEFAUT) __Defaut(m_clDefautErreur, pclResultat);
    else __ResultatNull(pclResultat);
}

void CFonctionJSONValue::Evalue(CAny* pclResultat) {
    _CXErrorModule28 clErreur;
    CJsonAllocateur clNoeuds;
    const CJsonNodeBase* pclRacine = __EvalueBase(clErreur, clNoeuds);
    // No root means no path result code, so ON ERROR is applied here, with clErreur describing the
    // failure if it must throw.
    if (!pclRacine) {
        if (m_eOnError == COMPORTEMENT_ERREUR) _xThrowDocumentIllisible(clErreur);
        if (m_eOnError == COMPORTEMENT_DEFAUT) __Defaut(m_clDefautErreur, pclResultat);
        else __ResultatNull(pclResultat);
        return;
    }
    // A document that is the JSON null gives NULL without running the path, so neither ON EMPTY
    // nor ON ERROR takes part.
    if (pclRacine->eGetType() == JSON_NODE_NULL) {
        __ResultatNull(pclResultat);
        return;
    }
    CJsonValueList clListe;
    const CJsonpathExecutor::ERESULT e = _eExecute(pclRacine, &clListe, clNoeuds);
    if (CJsonpathExecutor::bIsError(e)) {
        __OnError(e, pclResultat);
        return;
    }
    const int32_t n = clListe.nGetNombre();
    // Several items are an error and not a choice of the first one; NULL, the ON ERROR default or
    // an exception follows.
    if (n >= 2) {
        __OnError(CJsonpathExecutor::RES_PLUSIEURS, pclResultat);
        return;
    }
    if (n == 1) {
        const CJsonNodeBase* pclItem = clListe.pclGet(0);
        switch (pclItem->eGetType()) {
            case JSON_NODE_OBJECT: case JSON_NODE_ARRAY: __OnError(CJsonpathExecutor::RES_NON_SCALAIRE, pclResultat); return;
            // A selected JSON null counts as a found value: the result is NULL and ON EMPTY is not
            // applied, so DEFAULT 5 ON EMPTY does not replace it.
            case JSON_NODE_NULL: __ResultatNull(pclResultat); return;
            default: break;
        }
        pclItem->getValue(*pclResultat);
        // Drops the flags that came with the node's value before any conversion.
        pclResultat->EffaceFlags();
        // Without RETURNING the value leaves with the type its JSON kind gave it, which can differ
        // from what vwGetKLType announces.
        if (m_bReturning) {
            if (const uint16_t w = vwGetKLType(nullptr)) {
                STOCAW st;
                // 65001 is the UTF-8 code page, the encoding of the JSON text, given to the cast
                // for conversions between narrow and wide text.
                st.nCodePage = 65001;
                pclResultat->__nCastTo(w, &st, 0);
            }
        }
        return;
    }
    // Reached only when the path ran without error and selected nothing. ON ERROR is not
    // consulted, and no clause gives NULL.
    switch (m_eOnEmpty) {
        case COMPORTEMENT_ERREUR: _xThrowAucunElement();
        case COMPORTEMENT_DEFAUT: __Defaut(m_clDefautVide, pclResultat); return;
        default: __ResultatNull(pclResultat);
    }
}

// ---- SQL text and normal form ----

void CFonctionJSONValue::__GetOption(CXYString<wchar_t>* ps, bool bNormalise) const {
    if (m_bReturning) {
        ps->nConcat(L" RETURNING ");
        TypeVersChaine(ps, m_eTypeNQ, m_nPartieEntiere + m_nPartieDecimale, m_nPartieDecimale);
    }
    ICommandeForOp* piRequete = pclGetRequete();
    // The choice of Unicode literals is taken from the statement for the normal form alone; the
    // SQL text, or a node with no statement, uses 0.
    const int bUnicode = bNormalise && piRequete && piRequete->vbIsTousLiterauxUnicode();
    auto Comportement = [&](int32_t e, const CAny& clDefaut, const wchar_t* pszQuand) {
        switch (e) {
            case COMPORTEMENT_NULL: ps->nConcat(L" NULL"); break;
            case COMPORTEMENT_DEFAUT:
                ps->nConcat(L" DEFAULT ");
                COpLitteral::LiteralVersSQL(bUnicode, &clDefaut, ps, nullptr, nullptr, 0);
                break;
            case COMPORTEMENT_ERREUR: ps->nConcat(L" ERROR"); break;
            // Returns before the suffix is written, so a behaviour that was not given leaves no
            // stray ON EMPTY or ON ERROR.
            default: return;
        }
        ps->nConcat(pszQuand);
    };
    Comportement(m_eOnEmpty, m_clDefautVide, L" ON EMPTY");
    Comportement(m_eOnError, m_clDefautErreur, L" ON ERROR");
}

bool CFonctionJSONValue::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    if (!_bGetSQStart(ps, piCible, clFlags)) return false;
    __GetOption(ps, false);
    ps->nConcat(L") ");
    return true;
}

void CFonctionJSONValue::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    // The value table goes only to the start of the call. DEFAULT literals are written out in the
    // normal form by __GetOption.
    _xNormalizeStart(ps, pclValeurs);
    __GetOption(ps, true);
    ps->nConcat(L")");
}

// ---- Equality and copies ----

bool CFonctionJSONValue::operator==(const COpExpression& cl) const {
    if (!CFonctionJSONBaseQuery::operator==(cl)) return false;
    const auto* pcl = dynamic_cast<const CFonctionJSONValue*>(&cl);
    if (!pcl || pcl->m_bReturning != m_bReturning || pcl->m_eOnEmpty != m_eOnEmpty || pcl->m_eOnError != m_eOnError)
        return false;
    // The type and its digits count only with RETURNING, as they are not part of the written call
    // otherwise.
    if (m_bReturning && (pcl->m_eTypeNQ != m_eTypeNQ || pcl->m_nPartieEntiere != m_nPartieEntiere ||
                         pcl->m_nPartieDecimale != m_nPartieDecimale))
        return false;
    // Two NULL defaults are equal, and a NULL never equals a value. nReponse starts at 1, meaning
    // different, so a comparison that fails or gives no answer does not make the nodes equal.
    auto Memes = [](const CAny& a, const CAny& b) {
        if (a.bIsNull() || b.bIsNull()) return a.bIsNull() == b.bIsNull();
        int nReponse = 1;
        return nDifferent(a, b, &nReponse, 0) < 100 && !nReponse;
    };
    // A default value is compared only while its behaviour is DEFAULT; the codes are already known
    // to be equal at this point.
    if (m_eOnEmpty == COMPORTEMENT_DEFAUT && !Memes(m_clDefautVide, pcl->m_clDefautVide)) return false;
    if (m_eOnError == COMPORTEMENT_DEFAUT && !Memes(m_clDefautErreur, pcl->m_clDefautErreur)) return false;
    return true;
}

COpExpression* CFonctionJSONValue::Duplique(int a, int b) const {
    auto* pcl = new CFonctionJSONValue();
    pcl->SetRequete(pclGetRequete());
    _DupliqueVers(pcl, a, b);
    // These fields are private to this class, so the base class copy cannot reach them. An option
    // added to the class has to be copied here and in vxCopyContext.
    pcl->m_bReturning = m_bReturning;
    pcl->m_eOnEmpty = m_eOnEmpty;
    pcl->m_eOnError = m_eOnError;
    m_clDefautVide.Duplique(&pcl->m_clDefautVide);
    m_clDefautErreur.Duplique(&pcl->m_clDefautErreur);
    return pcl;
}

void CFonctionJSONValue::vxCopyContext(CContext* pclContexte, CFonctionJSONValue* pclSource, CHashTableBounce* pclTable,
                                       ICopyContextInfo* piInfo, unsigned nOptions) {
    CFonctionJSONBaseQuery::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_bReturning = pclSource->m_bReturning;
    m_eOnEmpty = pclSource->m_eOnEmpty;
    m_eOnError = pclSource->m_eOnError;
    pclSource->m_clDefautVide.Duplique(&m_clDefautVide);
    pclSource->m_clDefautErreur.Duplique(&m_clDefautErreur);
}

COpExpression* CFonctionJSONValue::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    // The new node starts empty and this one is passed as the source from which it is filled.
    return pclRemplitCopie(new CFonctionJSONValue(), pclContexte, this, pclTable, piInfo, nOptions);
}
