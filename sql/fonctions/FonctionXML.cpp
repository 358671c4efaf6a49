// ExtractValue through the XML module's manager.
#include "sql/fonctions/FonctionXML.h"

#include "base/abi/IDocumentXML.h"
#include "base/abi/IGestionnaireXML.h"
#include "base/abi/INoeudXML.h"
#include "base/abi/IXPathExpression.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"
#include "sql/requetes/CorrecteurSql.h"

namespace {
// Runs an XPath over the XML text of a value and returns the selected text. The check obtains the
// XML manager and, for a constant path, compiles the XPath once; a path that varies is compiled at
// each evaluation. Evaluation loads the value as a document, executes the compiled path on it, and
// returns either its scalar or the texts of the nodes found, joined by spaces. Copies share the
// manager and the compiled path by reference, so they need no second check.
bool bChaineKL(unsigned u) {
    return u == ANYTYPE_KLDSTRA || u == ANYTYPE_KLPSTRA || u == ANYTYPE_KLDSTRW || u == ANYTYPE_KLPSTRW;
}
}  // namespace

CFonctionXML::CFonctionXML(eOPEXPRESSION eOp, COpExpression* pclXML, COpExpression* pclXPath,
                           ICommandeForOp* piRequete)
    : COpExpression(eOp, pclXML, pclXPath, piRequete) {}

CFonctionXML::CFonctionXML() = default;

CFonctionXML::~CFonctionXML() {
    // The compiled path goes before the manager that produced it.
    if (m_piXPath) m_piXPath->ReleaseRef();
    if (m_piGestionnaire) m_piGestionnaire->Release();
}

eNQTYPES CFonctionXML::eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                  IDataAccessSqlOp* piAcces) {
    const eNQTYPES t =
        m_pclOperande1 ? m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, piAcces) : NQTYPE_AUCUN;
    // The result is a memo whatever the operand; only a Unicode operand makes it a Unicode memo.
    m_eTypeNQ = t == NQTYPE_TEXTE_UNICODE || t == NQTYPE_MEMO_UNICODE ? NQTYPE_MEMO_UNICODE : NQTYPE_MEMO_TEXTE;
    return m_eTypeNQ;
}

uint16_t CFonctionXML::vwGetKLType(CCorrecteurSql* pclCorrecteur) {
    const unsigned u = m_pclOperande1 ? m_pclOperande1->vwGetKLType(pclCorrecteur) : 0;
    return bChaineKL(u) ? ANYTYPE_KLDSTRW : ANYTYPE_KLDSTRA;
}

bool CFonctionXML::__bCompileXPath(CXError* pclErreur) {
    if (!m_pclOperande2) return false;
    CAny cl;
    m_pclOperande2->Evalue(&cl);
    // A NULL path is no error. When a constant path is NULL at the check, nothing is compiled, and
    // Evalue answers NULL for lack of an m_piXPath.
    if (cl.bIsNull()) return true;
    CXYString<wchar_t> w;
    cl.__nFillString(w, nullptr);
    CXYString<char> s;
    // The manager takes the path as narrow UTF-8 text; a null buffer is replaced by an empty text.
    s.nAffecteToUTF8(w.pszGet() ? w.pszGet() : L"", w.nGetLength());
    IXPathExpression* pi = m_piGestionnaire->piGetXPath(s.pszGet() ? s.pszGet() : "", pclErreur);
    // The former path is released and replaced even when compilation fails, so m_piXPath is then
    // null and not a leftover of an earlier path.
    if (m_piXPath) m_piXPath->ReleaseRef();
    m_piXPath = pi;
    return pi != nullptr;
}

bool CFonctionXML::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // The manager pointer also marks the node as checked: a second check, or the check of a copy
    // that received the pointer through _Partage, returns at once.
    if (m_piGestionnaire) return true;
    if (!COpExpression::bVerifie(pclCorrecteur, nMode)) return false;
    CXError clErreur(&gstMyModuleInfo28);
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    void* p = piShop ? piShop->pQueryInterface(10, 4, 10, 1, L"GestionnaireXML", 28, &clErreur) : nullptr;
    CGestionErreur* pclErreurs = pclCorrecteur->pclGetErreur();
    if (!p) {
        if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, m_clTokenExpression.stGetPosition());
        return false;
    }
    m_piGestionnaire = static_cast<IGestionnaireXML*>(p);
    // Compiling a constant path here reports a bad XPath at the check, with its position in the
    // query, and spares the work for each row.
    if (m_pclOperande2 && m_pclOperande2->vbConstant(1)) {
        m_bXPathConstant = 1;
        if (!__bCompileXPath(&clErreur)) {
            if (pclErreurs) pclErreurs->bLeveErreur(&clErreur, m_clTokenExpression.stGetPosition());
            // The manager is given back and cleared, otherwise the next check would take the node
            // for a valid one.
            m_piGestionnaire->Release();
            m_piGestionnaire = nullptr;
            return false;
        }
    }
    return true;
}

void CFonctionXML::__AddText(INoeudXML* piNoeud, CXYString<wchar_t>* ps) {
    CXYString<wchar_t> s;
    const int e = piNoeud->eGetType();
    // Text and CDATA nodes give their own content. Any other node gives the content of the one
    // child returned by the filter, or nothing if there is none.
    if (e == INoeudXML::eTYPE_TEXTE || e == INoeudXML::eTYPE_CDATA) {
        s = piNoeud->csGetContenu();
    } else if (INoeudXML* piFils = piNoeud->piGetFilsAvecFiltre(0, 6)) {
        s = piFils->csGetContenu();
        piFils->ReleaseRef();
    }
    // Leaving before the separator keeps empty nodes from adding spaces: "a", "" and "b" give "a
    // b".
    if (s.nGetLength() <= 0) return;
    if (ps->nGetLength() > 0) ps->nConcat(L" ");
    ps->nConcat(s);
}

void CFonctionXML::Evalue(CAny* pclResultat) {
    auto Null = [&] {
        pclResultat->__SetType(ANYTYPE_KLDSTRW);
        pclResultat->SetNull();
    };
    // Without a manager the node has not passed its check, and the result is NULL.
    if (!m_pclOperande1 || !m_piGestionnaire) return Null();
    CAny clXML;
    m_pclOperande1->Evalue(&clXML);
    if (clXML.bIsNull()) return Null();
    CXError clErreur(&gstMyModuleInfo28);
    // The constant path was compiled at the check, so a null pointer here means that it was NULL.
    // Otherwise the path is evaluated and compiled now, and a failure is raised as an SQL error.
    if (m_bXPathConstant) {
        if (!m_piXPath) return Null();
    } else if (!__bCompileXPath(&clErreur)) {
        xThrowErrorSQL(&clErreur, 0);
    }
    if (!m_piXPath) return Null();
    // The document is loaded from wide text, so any other type is converted first.
    if (clXML.nGetTypeCode() != ANYTYPE_KLDSTRW) clXML.__nCastTo(ANYTYPE_KLDSTRW, nullptr, 0);
    // Always the value's own content, with load options 0: no file, no
    // address, no DTD, no entity substitution.
    IDocumentXML* piDocument =
        m_piGestionnaire->piChargeDocument(clXML, IGestionnaireXML::eSourceXML_Contenu, nullptr, 0, &clErreur);
    if (!piDocument) xThrowErrorSQL(&clErreur, 0);
    // Releases the document on every way out, including the errors raised below and the early
    // return for a scalar.
    struct SLibere {
        IDocumentXML* pi;
        ~SLibere() { pi->ReleaseRef(); }
    } libere{piDocument};
    if (!m_piXPath->vbExecuteRequeteXPath(piDocument, &clErreur)) xThrowErrorSQL(&clErreur, 0);
    // An XPath such as count(//a) yields a single value and no nodes; it is converted to wide text
    // to match the other branch.
    if (m_piXPath->vbEstScalaire()) {
        m_piXPath->vbGetScalaire(pclResultat);
        pclResultat->__nCastTo(ANYTYPE_KLDSTRW, nullptr, 0);
        return;
    }
    CXYString<wchar_t> s;
    const unsigned n = m_piXPath->vnGetNombreNoeud();
    for (unsigned i = 0; i < n; ++i) {
        if (INoeudXML* pi = m_piXPath->vpiGetNoeud(i)) {
            __AddText(pi, &s);
            // Each node obtained carries a reference that must be given back once its text has
            // been added.
            pi->ReleaseRef();
        }
    }
    pclResultat->__SetType(ANYTYPE_KLDSTRW);
    // A path that selects no node gives an empty text, not NULL.
    pclResultat->SetValueFromUNICODE(s.pszGet() ? s.pszGet() : L"");
}

bool CFonctionXML::bEvalue() {
    return _bEvalueDansValeur();
}

bool CFonctionXML::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"ExtractValue( ");
    if (m_pclOperande1) m_pclOperande1->vbGetSQL(ps, piCible, clFlags);
    // The comma is written even if an operand is absent.
    ps->nConcat(L", ");
    if (m_pclOperande2) m_pclOperande2->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L") ");
    return true;
}

void CFonctionXML::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" ExtractValue(");
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat(L",");
    if (m_pclOperande2) m_pclOperande2->vxNormalize(ps, pclValeurs);
    ps->nConcat(L")");
}

void CFonctionXML::_Partage(const CFonctionXML* pclSource) {
    // The source's references are taken before this node's are released, so sharing stays correct
    // when both already hold the same objects.
    if (pclSource->m_piGestionnaire) pclSource->m_piGestionnaire->AddRef();
    if (pclSource->m_piXPath) pclSource->m_piXPath->AddRef();
    if (m_piXPath) m_piXPath->ReleaseRef();
    if (m_piGestionnaire) m_piGestionnaire->Release();
    m_piGestionnaire = pclSource->m_piGestionnaire;
    m_piXPath = pclSource->m_piXPath;
    m_bXPathConstant = pclSource->m_bXPathConstant;
}

COpExpression* CFonctionXML::Duplique(int a, int b) const {
    CFonctionXML* pclNouveau = _pclDupliqueSur(a, b, [&](COpExpression* pcl1, COpExpression* pcl2) {
        return new CFonctionXML(m_eOp, pcl1, pcl2, pclGetRequete());
    });
    // The constructor sets only the operands; without this call the copy would have no manager and
    // evaluate to NULL until checked.
    pclNouveau->_Partage(this);
    return pclNouveau;
}

void CFonctionXML::vxCopyContext(CContext* pclContexte, CFonctionXML* pclSource, CHashTableBounce* pclTable,
                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    // The base class copies the operands but knows nothing of the manager and the path, which are
    // shared here and not created anew for the context.
    _Partage(pclSource);
}

COpExpression* CFonctionXML::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                              ICopyContextInfo* piInfo, unsigned nOptions) {
    return _pclCopieContexteVers(new CFonctionXML(), this, pclContexte, pclTable, piInfo, nOptions);
}
