/*
 * Implements the full-text search condition, whose value is a relevance number. Checking the node
 * finds the index and the table name; at execution these names, with the search text, obtain a
 * search object from the data access, and each evaluation then reads the relevance from that
 * object. The order matters, since a search object is requested only once and then kept. The node
 * owns its column list outright but shares the search expression and the search object by
 * reference count.
 */
#include "sql/predicats/OpFullText.h"

#include <cwchar>
#include <memory>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/containers/HashTableBounce.h"
#include "base/strings/TStringArray.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpColonne.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/expressions/CopieContexte.h"
#include "sql/expressions/ExpEvaluable.h"

namespace {

// wcsncpy writes no terminator when the source has NOM_MAX characters or more, so one is always
// set at the end. The destination therefore needs NOM_MAX + 1 characters; longer names are cut and
// a null name becomes empty.
void CopieNom(wchar_t* pszDest, const wchar_t* pszSource) {
    std::wcsncpy(pszDest, pszSource ? pszSource : L"", COpFullText::NOM_MAX);
    pszDest[COpFullText::NOM_MAX] = 0;
}

}  // namespace

COpFullText::COpFullText(CListeOpColonne* pclColonnes, COpExpression* pclRecherche, int bTout,
                         ICommandeForOp* piRequete)
    : COpExpression(static_cast<eOPEXPRESSION>(OPRECHERCHETEXTE), nullptr, nullptr, piRequete),
      m_pclColonnes(pclColonnes),
      m_pclRecherche(pclRecherche),
      m_bTout(bTout) {
    // Only the search expression gets a reference. The column list is taken over as it is and
    // deleted by the destructor, so the caller must not free it once construction has succeeded.
    if (m_pclRecherche) m_pclRecherche->AddRef();
    m_eTypeNQ = NQTYPE_R8;
}

COpFullText::COpFullText() : COpExpression() {}

COpFullText::~COpFullText() {
    if (m_pclRecherche) m_pclRecherche->dwRelease();
    delete m_pclColonnes;
    if (m_piFullText) m_piFullText->vRelease();
}

void COpFullText::SetIndex(const wchar_t* pszTable, const wchar_t* pszIndex) {
    CopieNom(m_szTable, pszTable);
    CopieNom(m_szIndex, pszIndex);
}

// Walks the columns, then the search expression. With two columns, cursors 0 and 1 give the
// columns, 2 gives the search and 3 ends the walk. Empty column entries are skipped, so a null
// result means the end.
COpExpression* COpFullText::vpclGetOperande(unsigned& nCurseur) const {
    const unsigned nColonnes = m_pclColonnes ? static_cast<unsigned>(m_pclColonnes->nGetNbElement()) : 0;
    while (nCurseur < nColonnes) {
        COpExpression* pcl = m_pclColonnes->pclGetElement(static_cast<int>(nCurseur++));
        if (pcl) return pcl;
    }
    if (nCurseur == nColonnes) {
        ++nCurseur;
        return m_pclRecherche;
    }
    return nullptr;
}

// Offers only the search expression for replacement; the columns belong to the list and are
// reached through the read-only walk above.
COpExpression** COpFullText::vppclGetOperande(unsigned& nCurseur) {
    if (nCurseur == 0) {
        nCurseur = 1;
        if (m_pclRecherche) return &m_pclRecherche;
    }
    return nullptr;
}

void COpFullText::vxMiseAJourCAnyColonne(CExpEvaluable* pclEvaluable, CConditionSimple*) {
    // Called for its effect: it creates and keeps the search object that Evalue reads. The
    // returned pointer is not needed.
    if (pclEvaluable) piGetOpFullTextNQ(pclEvaluable->piGetDataAccess());
}

IOpFullText* COpFullText::piGetOpFullTextNQ(IDataAccessSqlOp* piAcces) {
    // The first data access given decides the object, and later calls return the same one whatever
    // they pass. Without an access nothing is kept, so a later call can still create it.
    if (m_piFullText || !piAcces) return m_piFullText;
    CXYString<wchar_t> sTexte;
    // A search that is still a parameter node is not evaluated, and a NULL search adds no text; in
    // both cases sTexte is passed on as it was constructed.
    if (m_pclRecherche && m_pclRecherche->eGetOp() != OPPARAM) {
        CAny cl;
        m_pclRecherche->Evalue(&cl);
        if (!cl.bIsNull()) cl.__nFillString(sTexte, nullptr);
    }
    // The reference that comes with this object is kept by the node and given back in the
    // destructor.
    m_piFullText = piAcces->piGetOpFullText(m_szTable, m_szIndex, sTexte.pszGet(), m_bTout);
    return m_piFullText;
}

void COpFullText::Evalue(CAny* pclResultat) {
    // Before a search object exists the relevance is 0, not NULL.
    const double d = m_piFullText ? m_piFullText->vdGetPertinence() : 0.0;
    pclResultat->__SetType(ANYTYPE_KLR8);
    pclResultat->SetValue(&d);
}

bool COpFullText::bEvalue() {
    try {
        // The value is allocated once and reused by later evaluations.
        if (!m_pclValeur) SetValeur(new CAny);
        Evalue(m_pclValeur);
    } catch (...) {
        return false;
    }
    return true;
}

CAny* COpFullText::pclGetValeur() {
    // Evaluates again at each call, so the relevance is that of the moment. A failure is not
    // reported: the caller gets the value as it stands, or null if none could be allocated.
    bEvalue();
    return m_pclValeur;
}

bool COpFullText::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    ICommandeForOp* piRequete = pclGetRequete();
    // The database server or the pass-through base finds the index itself.
    if (piRequete && (piRequete->vbExecuteOnNexquilServer() || piRequete->vbExecuteADO())) return true;
    const int nColonnes = m_pclColonnes ? m_pclColonnes->nGetNbElement() : 0;
    if (nColonnes == 0) return false;
    // A node given its index by hand, checked without a checker.
    if (!pclCorrecteur) return *m_szIndex != 0;
    const tagRECT stPosition = clGetTokenExpression().stGetPosition();
    for (int i = 0; i < nColonnes; ++i) {
        CColonne& clColonne = m_pclColonnes->pclGetElement(i)->clGetColonne();
        // Columns are checked before their tables are compared below, as that comparison reads the
        // table name each column holds.
        if (clColonne.bVerifie(pclCorrecteur, piRequete, nMode, 0)) continue;
        if (nColonnes > 1) return false;
        // A single name that is no column may be the index's own name.
        if (pclCorrecteur->pclGetErreur()) pclCorrecteur->pclGetErreur()->RAZ();
        return pclCorrecteur->bRetrouveIndexFullText(piRequete, clColonne.pszGetNom(), stPosition, m_szTable,
                                                     m_szIndex);
    }
    // Every column of one table, compared ignoring case and accents.
    const wchar_t* pszTable = m_pclColonnes->pclGetElement(0)->clGetColonne().pszGetTable();
    CTStringArray tabNoms;
    for (int i = 0; i < nColonnes; ++i) {
        const CColonne& clColonne = m_pclColonnes->pclGetElement(i)->clGetColonne();
        const wchar_t* psz = clColonne.pszGetTable();
        // A missing table name is compared as an empty one, so two columns without a table name
        // agree.
        if (STR_nCompareW(pszTable ? pszTable : L"", psz ? psz : L"", 3) != 0) return false;
        tabNoms.xAjoute(clColonne.pszGetNom());
    }
    // The index over exactly these columns.
    if (!pclCorrecteur->bRetrouveIndexFullText(piRequete, pszTable, &tabNoms, stPosition, m_szIndex)) return false;
    // The table as the statement reads it (its alias when it has one), which
    // is how its data access knows itself.
    CopieNom(m_szTable, m_pclColonnes->pclGetElement(0)->clGetColonne().pszGetAlias());
    return true;
}

void COpFullText::InitAnalyse(int n, COpExpression* pclParent) {
    COpExpression::InitAnalyse(n, pclParent);
    ICommandeForOp* piRequete = pclGetRequete();
    if (!piRequete || !m_pclColonnes) return;
    for (int i = 0; i < m_pclColonnes->nGetNbElement(); ++i) {
        const CColonne& clColonne = m_pclColonnes->pclGetElement(i)->clGetColonne();
        int nTable = -1;
        // The name left by bVerifie comes first, looked up as an alias and then as a table, and
        // gives the same number for every column. When it is empty, as after a check that left
        // early, each column's own table name is used. A name that is not found adds no table.
        if (*m_szTable) nTable = piRequete->vnNumParAliasPuisNom(m_szTable);
        else if (clColonne.pszGetTable() && *clColonne.pszGetTable()) nTable = piRequete->vnNumTable(clColonne.pszGetTable());
        if (nTable >= 0) AjouteTable(nTable);
    }
}

bool COpFullText::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"MATCH (");
    for (int i = 0; m_pclColonnes && i < m_pclColonnes->nGetNbElement(); ++i) {
        if (i) ps->nConcat(L", ");
        m_pclColonnes->pclGetElement(i)->vbGetSQL(ps, piCible, clFlags);
    }
    // ALL is written when m_bTout is set, giving for example MATCH (T, U) AGAINST ALL (...).
    ps->nConcat(m_bTout ? L") AGAINST ALL (" : L") AGAINST (");
    if (m_pclRecherche) m_pclRecherche->vbGetSQL(ps, piCible, clFlags);
    ps->nConcat(L" )");
    return true;
}

void COpFullText::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    ps->nConcat(L" MATCH (");
    for (int i = 0; m_pclColonnes && i < m_pclColonnes->nGetNbElement(); ++i) {
        if (i) ps->nConcat(L", ");
        // Columns are written as plain SQL with no target, while the search below is normalized
        // and receives pclValeurs.
        m_pclColonnes->pclGetElement(i)->vbGetSQL(ps, nullptr, CGetSqlFlags());
    }
    ps->nConcat(m_bTout ? L") AGAINST ALL (" : L") AGAINST (");
    if (m_pclRecherche) m_pclRecherche->vxNormalize(ps, pclValeurs);
    ps->nConcat(L" )");
}

bool COpFullText::operator==(const COpExpression& cl) const {
    // The cast also rejects a node of another class. Table name, index and search object are not
    // compared, so a checked node can equal an unchecked one.
    const auto* pcl = dynamic_cast<const COpFullText*>(&cl);
    if (!pcl || pcl->m_eOp != m_eOp || pcl->m_bTout != m_bTout) return false;
    if (!m_pclRecherche || !pcl->m_pclRecherche) {
        if (m_pclRecherche != pcl->m_pclRecherche) return false;
    } else if (!(*m_pclRecherche == *pcl->m_pclRecherche)) {
        return false;
    }
    if (!m_pclColonnes || !pcl->m_pclColonnes) return m_pclColonnes == pcl->m_pclColonnes;
    if (m_pclColonnes->nGetNbElement() != pcl->m_pclColonnes->nGetNbElement()) return false;
    // Columns are compared by position: the same two columns in another order make a different
    // node.
    for (int i = 0; i < m_pclColonnes->nGetNbElement(); ++i) {
        const COpExpression* a = m_pclColonnes->pclGetElement(i);
        const COpExpression* b = pcl->m_pclColonnes->pclGetElement(i);
        if (!a || !b) {
            if (a != b) return false;
        } else if (!(*a == *b)) {
            return false;
        }
    }
    return true;
}

COpExpression* COpFullText::Duplique(int a, int b) const {
    // The column copy stays in the smart pointer until the constructor has succeeded. If it
    // throws, the new node's destructor does not run, and this pointer frees the list.
    std::unique_ptr<CListeOpColonne> pclColonnes(m_pclColonnes ? m_pclColonnes->Duplique() : nullptr);
    COpExpression* pclRecherche = m_pclRecherche ? m_pclRecherche->Duplique(a, b) : nullptr;
    if (pclRecherche) pclRecherche->AddRef();
    COpFullText* pcl = nullptr;
    try {
        pcl = new COpFullText(pclColonnes.get(), pclRecherche, m_bTout, pclGetRequete());
    } catch (...) {
        if (pclRecherche) pclRecherche->dwRelease();
        throw;
    }
    // The new node now owns the list; keeping it here as well would delete it twice.
    pclColonnes.release();
    if (pclRecherche) pclRecherche->dwRelease();
    DuplicationVers(pcl);
    pcl->SetIndex(m_szTable, m_szIndex);
    if (m_piFullText) {
        // The copy shares the search object and reads the same relevance. It needs its own
        // reference because each node releases the object when destroyed.
        m_piFullText->vAddRef();
        pcl->m_piFullText = m_piFullText;
    }
    return pcl;
}

// Meant for a freshly made node: the pointers are overwritten without releasing what they held.
void COpFullText::vxCopyContext(CContext* pclContexte, COpFullText* pclSource, CHashTableBounce* pclTable,
                                ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
        SetIndex(pclSource->m_szTable, pclSource->m_szIndex);
        m_bTout = pclSource->m_bTout;
        if (pclSource->m_pclColonnes) {
            // Held locally until filled, so a failure frees the partial list and leaves the node's
            // pointer untouched.
            auto p = std::make_unique<CListeOpColonne>();
            p->vxCopyContext(pclContexte, pclSource->m_pclColonnes, pclTable, piInfo, nOptions);
            m_pclColonnes = p.release();
        }
        if (pclSource->m_pclRecherche) {
            void* pDeja = nullptr;
            // A search expression already copied in this pass is found in the table and reused, so
            // nodes that shared one still share its copy. The search object below follows the same
            // rule.
            COpExpression* pcl = pclTable->bGetElement(pclSource->m_pclRecherche, &pDeja, nullptr)
                                     ? static_cast<COpExpression*>(pDeja)
                                     : pclSource->m_pclRecherche->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
            if (pcl) {
                pcl->AddRef();
                m_pclRecherche = pcl;
            }
        }
        if (pclSource->m_piFullText) {
            void* pDeja = nullptr;
            IOpFullText* pi = pclTable->bGetElement(pclSource->m_piFullText, &pDeja, nullptr)
                                  ? static_cast<IOpFullText*>(pDeja)
                                  : pclSource->m_piFullText->vxpiCopyContext(pclTable, piInfo, nOptions);
            if (pi) {
                pi->vAddRef();
                m_piFullText = pi;
            }
        }
    } catch (...) {
        // The copy stays partial.
    }
}

COpExpression* COpFullText::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpFullText(), pclContexte, this, pclTable, piInfo, nOptions);
}
