/*
 * Builds, copies and frees the names and small lists that the parser hands to the statement tree.
 * Two ownership schemes run through it: expression nodes are reference counted, one reference per
 * list slot, while values, plain columns and texts belong to a single list and are deleted with
 * it. The appends store the pointer first and only then take the reference or give up the local
 * owner. Context copies ask a copy table before copying a node, while duplication makes new nodes
 * without one.
 */
#include "sql/operandes/ListesAnalyse.h"

#include <cwchar>
#include <memory>

#include "base/containers/HashTableBounce.h"
#include "sql/analyse/ParserSql.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpParametre.h"

// ---- CNomage ----

CNomage::CNomage(const wchar_t* pszBase, const CInfoToken& clPositionBase, const wchar_t* pszTable,
                 const CInfoToken& clPositionTable, const CInfoTokenTexte& clNom, int nIndice)
    : m_sBase(pszBase ? pszBase : L""), m_sTable(pszTable ? pszTable : L""), m_bBase(pszBase != nullptr),
      m_bTable(pszTable != nullptr), m_nIndice(nIndice), m_clPositionBase(clPositionBase),
      m_clPositionTable(clPositionTable), m_clNom(clNom) {}

bool CNomage::bVerifieFonction(CParserSql* pclParser) const {
    if (m_nIndice == -1) return true;
    pclParser->bLeveErreurTokenTexte(48, m_clNom);
    return false;
}

bool CNomage::bVerifieColonne(CParserSql* pclParser) const {
    if (!m_bBase) return true;
    pclParser->bLeveErreurTokenTexte(47, m_clNom);
    return false;
}

// ---- CTableauLitteral ----

CTableauLitteral::~CTableauLitteral() {
    for (int i = 0; i < m_tab.nGetNbElement(); ++i) {
        STElement* p = m_tab[i];
        // An element holds either a value or a parameter, the other pointer being null; deleting a
        // null value does nothing, but the release needs its test.
        delete p->pclValeur;
        if (p->pclParametre) p->pclParametre->dwRelease();
        delete p;
    }
}

void CTableauLitteral::AjouteLitteral(const CAny& clValeur, const CInfoToken& clPosition) {
    // Both local owners keep their object until xAjoute has returned: if it throws, the value and
    // the element are freed and the array holds no dangling pointer.
    auto pValeur = std::make_unique<CAny>(clValeur);
    auto p = std::make_unique<STElement>(STElement{pValeur.get(), nullptr, clPosition});
    m_tab.xAjoute(p.get());
    pValeur.release();
    p.release();
}

void CTableauLitteral::AjouteParametre(COpParametre* pclParametre) {
    // A parameter's element carries a default position. The reference is taken last, so a failed
    // append leaves the parameter's count as it was.
    auto p = std::make_unique<STElement>(STElement{nullptr, pclParametre, CInfoToken()});
    m_tab.xAjoute(p.get());
    p.release();
    pclParametre->AddRef();
}

void CTableauLitteral::vxCopyContext(const CTableauLitteral& clSource) {
    for (int i = 0; i < clSource.m_tab.nGetNbElement(); ++i) {
        const STElement& st = *clSource.m_tab[i];
        if (st.pclValeur) AjouteLitteral(*st.pclValeur, st.clPosition);
        else if (st.pclParametre) AjouteParametre(st.pclParametre);
    }
}

namespace {

// The copy of a node: the one the copy table holds, else its own copy.
COpExpression* pclCopieNoeud(COpExpression* pcl, CContext* pclContexte, CHashTableBounce* pclTable,
                             ICopyContextInfo* piInfo, unsigned nOptions) {
    void* pCopie = nullptr;
    // Asking the table first keeps a node that was already copied as one shared node instead of
    // giving the copy two of them.
    if (pclTable->bGetElement(pcl, &pCopie, nullptr)) return static_cast<COpExpression*>(pCopie);
    return pcl->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
}

}  // namespace

// ---- CParameterList ----

void CParameterList::vxCopyContext(CContext* pclContexte, CParameterList* pclSource, CHashTableBounce* pclTable,
                                   ICopyContextInfo* piInfo, unsigned nOptions) {
    for (int i = 0; i < pclSource->m_tab.nGetNbElement(); ++i) {
        COpExpression* pcl = pclSource->m_tab[i];
        // A null argument is appended as null, so argument i of the copy still answers to argument
        // i of the source.
        AddParameter(pcl ? pclCopieNoeud(pcl, pclContexte, pclTable, piInfo, nOptions) : nullptr);
    }
}

CParameterList* CParameterList::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                                 ICopyContextInfo* piInfo, unsigned nOptions) {
    auto* pcl = new CParameterList();
    try {
        pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        // The copy keeps the arguments copied so far.
    }
    return pcl;
}

CParameterList::~CParameterList() {
    for (int i = 0; i < m_tab.nGetNbElement(); ++i) {
        if (m_tab[i]) m_tab[i]->dwRelease();
    }
}

void CParameterList::AddParameter(COpExpression* pclArgument) {
    m_tab.xAjoute(pclArgument);
    if (pclArgument) pclArgument->AddRef();
}

void CParameterList::DeleteParameter(int i) {
    // An index out of range or a slot already null is ignored. The list does not shrink: deleting
    // argument 1 of 3 leaves a count of 3.
    if (i < 0 || i >= m_tab.nGetNbElement() || !m_tab[i]) return;
    m_tab[i]->dwRelease();
    m_tab[i] = nullptr;
}

CParameterList* CParameterList::Duplique(int a, int b) const {
    auto p = std::make_unique<CParameterList>();
    for (int i = 0; i < m_tab.nGetNbElement(); ++i) {
        COpExpression* pclDup = m_tab[i] ? m_tab[i]->Duplique(a, b) : nullptr;
        // The temporary reference keeps the duplicate alive around AddParameter, which takes the
        // list's own; after the release only the list's reference remains.
        if (pclDup) pclDup->AddRef();
        p->AddParameter(pclDup);
        if (pclDup) pclDup->dwRelease();
    }
    return p.release();
}

// ---- Column lists ----

CListeColonne::~CListeColonne() {
    for (int i = 0; i < m_tab.nGetNbElement(); ++i) delete m_tab[i];
}

CListeOpColonne::~CListeOpColonne() {
    // No null test is needed here: AjouteColonne calls AddRef on its argument, so a null cannot be
    // a valid entry, unlike in CParameterList.
    for (int i = 0; i < m_tab.nGetNbElement(); ++i) m_tab[i]->dwRelease();
}

void CListeOpColonne::AjouteColonne(COpColonne* pclColonne) {
    m_tab.xAjoute(pclColonne);
    pclColonne->AddRef();
}

CListeOpColonne* CListeOpColonne::Duplique() const {
    auto p = std::make_unique<CListeOpColonne>();
    for (int i = 0; i < m_tab.nGetNbElement(); ++i) {
        // Only the column and the statement are passed on, so the new operand starts without the
        // source's item binding.
        auto* pcl = new COpColonne(m_tab[i]->clGetColonne(), m_tab[i]->pclGetRequete());
        pcl->AddRef();
        p->AjouteColonne(pcl);
        pcl->dwRelease();
    }
    return p.release();
}

void CListeOpColonne::vxCopyContext(CContext* pclContexte, CListeOpColonne* pclSource, CHashTableBounce* pclTable,
                                    ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        for (int i = 0; i < pclSource->m_tab.nGetNbElement(); ++i) {
            COpExpression* pcl = pclCopieNoeud(pclSource->m_tab[i], pclContexte, pclTable, piInfo, nOptions);
            // The operation code is tested before the cast; a copy that is not a column operand is
            // left out, which can make this list shorter than its source.
            if (pcl && pcl->eGetOp() == OPCOL) AjouteColonne(static_cast<COpColonne*>(pcl));
        }
    } catch (...) {
        // The copy keeps the operands copied so far.
    }
}

// ---- CTableauResultat ----

CTableauResultat::~CTableauResultat() {
    for (int i = 0; i < nGetNbElement(); ++i) delete[] (*this)[i];
}

void CTableauResultat::AjouteChaine(const wchar_t* psz) {
    // A null text is stored as an empty one. The extra character is for the terminator: "abc" has
    // n = 3 and takes 4 characters.
    const size_t n = psz ? std::wcslen(psz) : 0;
    auto p = std::make_unique<wchar_t[]>(n + 1);
    if (n) std::wmemcpy(p.get(), psz, n);
    p[n] = 0;
    xAjoute(p.get());
    p.release();
}
