/*
 * Evaluates, checks, writes and copies three small condition nodes: a value between two bounds, a
 * NULL test and a numbered condition. The bounds test works by building two ordinary comparisons
 * at its first evaluation and combining their results, so typing and comparing stay in the base
 * node. Negation is held as one flag bit in all three nodes, and the constructors receive it as
 * bit 0 of their flags, so copies translate it back. Deep copies go through Duplique, while
 * context copies start from an empty node that is then filled. Nodes are reference counted, and
 * code that creates one holds a reference while it hands it on.
 */
#include "sql/predicats/OpBetween.h"

#include <initializer_list>

#include "base/strings/kldstr.h"
#include "sql/noeuds/OpAnalyse.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/requetes/QuiExecute.h"
#include "sql/expressions/CopieContexte.h"

// ---- BETWEEN ----

COpBetween::COpBetween(COpExpression* pclValeur, COpExpression* pclMin, COpExpression* pclMax, int nFlags)
    : COpExpression(OPBETWEEN, pclValeur, nullptr, pclValeur ? pclValeur->pclGetRequete() : nullptr),
      m_pclMin(pclMin),
      m_pclMax(pclMax) {
    if (nFlags & 1) m_nFlagsB |= FLAGB_NEGATION;
    if (m_pclMin) m_pclMin->AddRef();
    if (m_pclMax) m_pclMax->AddRef();
}

// Each bound carries the reference taken in the constructor, and each comparison the one taken in
// Evalue. The value itself was passed to the base constructor and is not released here.
COpBetween::~COpBetween() {
    if (m_pclSupEgal) m_pclSupEgal->dwRelease();
    if (m_pclInfEgal) m_pclInfEgal->dwRelease();
    if (m_pclMin) m_pclMin->dwRelease();
    if (m_pclMax) m_pclMax->dwRelease();
}

void COpBetween::Evalue(CAny* pclResultat) {
    // With an operand missing nothing can be compared, so the result is a boolean NULL, negated or
    // not.
    if (!m_pclOperande1 || !m_pclMin || !m_pclMax) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    // The comparisons share the operands and type themselves at their first
    // evaluation, as written comparisons do; an operand replaced since (a
    // parameter given its value) makes them again.
    if (m_pclSupEgal && (m_pclSupEgal->pclGetOperande1() != m_pclOperande1 ||
                         m_pclSupEgal->pclGetOperande2() != m_pclMin || m_pclInfEgal->pclGetOperande2() != m_pclMax)) {
        m_pclSupEgal->dwRelease();
        m_pclInfEgal->dwRelease();
        m_pclSupEgal = m_pclInfEgal = nullptr;
    }
    if (!m_pclSupEgal) {
        // The comparison reads the same operand nodes as this one, not copies, so a value that
        // changes inside an operand is seen without rebuilding.
        m_pclSupEgal = new COpExpression(OPSUPERIEUREGAL, m_pclOperande1, m_pclMin, pclGetRequete());
        m_pclSupEgal->AddRef();
    }
    if (!m_pclInfEgal) {
        m_pclInfEgal = new COpExpression(OPINFERIEUREGAL, m_pclOperande1, m_pclMax, pclGetRequete());
        m_pclInfEgal->AddRef();
    }
    // AND in three values: false wins over NULL, NULL over true.
    bool bNull = false;
    bool bVrai = true;
    // A NULL does not end the loop, because the other comparison may still be false and decide the
    // result. 5 BETWEEN 1 AND NULL gives true then NULL, so NULL; 5 BETWEEN NULL AND 3 gives NULL
    // then false, so false, and its negation is true.
    for (COpExpression* pcl : {m_pclSupEgal, m_pclInfEgal}) {
        CAny clValeur;
        pcl->Evalue(&clValeur);
        int n = 0;
        // A result that cannot be read as a boolean counts as NULL.
        if (clValeur.bIsNull() || !bLitBooleen(clValeur, &n)) {
            bNull = true;
        } else if (n == 0) {
            bVrai = false;
            break;
        }
    }
    if (bVrai && bNull) {
        _SetResultatBOOLNull(pclResultat);
        return;
    }
    // Only a known result gets here, so negation is a plain inversion; NULL has already returned
    // and is never negated.
    SetBooleen(pclResultat, (m_nFlagsB & FLAGB_NEGATION) ? !bVrai : bVrai);
}

// The copy is built without the two cached comparisons and makes its own, over its own operands,
// when it is first evaluated.
COpExpression* COpBetween::Duplique(int a, int b) const {
    COpExpression* const tab[] = {m_pclOperande1, m_pclMin, m_pclMax};
    return _pclDupliqueOperandes(tab, a, b, [&](COpExpression* const* t) {
        return new COpBetween(t[0], t[1], t[2], (m_nFlagsB & FLAGB_NEGATION) ? 1 : 0);
    });
}

// The caller starts with nCurseur at 0 and passes it back unchanged. A missing operand is skipped
// within the same call: with no value, the first call returns the lower bound and leaves the
// cursor at 2. The address of the member is returned, so the caller can replace the operand;
// Evalue compares pointers to notice that.
COpExpression** COpBetween::vppclGetOperande(unsigned& nCurseur) {
    if (nCurseur == 0) {
        nCurseur = 1;
        if (m_pclOperande1) return &m_pclOperande1;
    }
    if (nCurseur == 1) {
        nCurseur = 2;
        if (m_pclMin) return &m_pclMin;
    }
    if (nCurseur == 2) {
        nCurseur = 3;
        if (m_pclMax) return &m_pclMax;
    }
    return nullptr;
}

void COpBetween::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat((m_nFlagsB & FLAGB_NEGATION) ? L" NOT BETWEEN " : L" BETWEEN ");
    if (m_pclMin) m_pclMin->vxNormalize(ps, pclValeurs);
    ps->nConcat(L" AND ");
    if (m_pclMax) m_pclMax->vxNormalize(ps, pclValeurs);
}

// Appends to ps, and a failing operand leaves the text written so far in place. NOT and BETWEEN
// are added without a leading blank, so the value's text has to bring its own trailing one.
bool COpBetween::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    ps->nConcat(L"( ");
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
    if (m_nFlagsB & FLAGB_NEGATION) ps->nConcat(L"NOT ");
    ps->nConcat(s_pszGetOperateur(OPBETWEEN));
    ps->nConcat(L" ");
    if (m_pclMin && !m_pclMin->vbGetSQL(ps, piCible, clFlags)) return false;
    ps->nConcat(L" AND ");
    if (m_pclMax && !m_pclMax->vbGetSQL(ps, piCible, clFlags)) return false;
    ps->nConcat(L" ) ");
    return true;
}

bool COpBetween::bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) {
    // All three operands are required here, whereas Evalue accepts a missing one and answers NULL.
    if (!m_pclOperande1 || !m_pclMin || !m_pclMax) return false;
    ICommandeForOp* piRequete = pclGetRequete();
    // Forgets the column met before this node, so that it does not serve as a hint for the value.
    pclCorrecteur->RAZInfoDerniereColonne();
    m_pclOperande1->SetFlagsA(static_cast<uint8_t>(m_pclOperande1->nGetFlagsA() & ~FLAGA_CAST_RESULTAT));
    if (!m_pclOperande1->bVerifie(pclCorrecteur, nMode)) return false;
    // Each bound is checked with the value's item type as the hint: a bound
    // that is a parameter takes its type from it.
    const eNQTYPES eType = m_pclOperande1->eGetTypeNQ(pclCorrecteur, piRequete, nullptr);
    for (COpExpression* pclBorne : {m_pclMin, m_pclMax}) {
        // Set again for each bound, so the second does not depend on what checking the first left
        // behind.
        pclCorrecteur->SetInfoDerniereColonne(eType, nullptr, nullptr);
        pclBorne->SetFlagsA(static_cast<uint8_t>(pclBorne->nGetFlagsA() & ~FLAGA_CAST_RESULTAT));
        if (!pclBorne->bVerifie(pclCorrecteur, nMode)) return false;
    }
    if (!_s_bVerifieCastComp(m_pclOperande1, m_pclMin, OPINFERIEUREGAL, piRequete, pclCorrecteur)) return false;
    return _s_bVerifieCastComp(m_pclOperande1, m_pclMax, OPSUPERIEUREGAL, piRequete, pclCorrecteur);
}

// ---- IS NULL ----

COpNull::COpNull(COpExpression* pclOperande, int nFlags, ICommandeForOp* piRequete)
    : COpExpression(OPNULL, pclOperande, nullptr, piRequete) {
    if (nFlags & 1) m_nFlagsB |= FLAGB_NEGATION;
}

COpNull::COpNull(unsigned short, int nFlags, ICommandeForOp* piRequete)
    : COpExpression(OPNULL, nullptr, nullptr, piRequete) {
    if (nFlags & 1) m_nFlagsB |= FLAGB_NEGATION;
}

// An empty node, to be filled by vxCopyContext.
COpNull::COpNull() : COpExpression() {}

void COpNull::vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const {
    if (m_pclOperande1) m_pclOperande1->vxNormalize(ps, pclValeurs);
    ps->nConcat((m_nFlagsB & FLAGB_NEGATION) ? L" IS NOT NULL" : L" IS NULL");
}

bool COpNull::vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) {
    if (m_pclOperande1 && !m_pclOperande1->vbGetSQL(ps, piCible, clFlags)) return false;
    ps->nConcat((m_nFlagsB & FLAGB_NEGATION) ? L"IS NOT NULL " : L"IS NULL ");
    return true;
}

bool COpNull::operator==(const COpExpression& cl) const {
    // The exclusive or keeps only a difference in the negation bit; other flags may differ between
    // equal nodes.
    if (cl.eGetOp() != m_eOp || ((cl.nGetFlagsB() ^ m_nFlagsB) & FLAGB_NEGATION)) return false;
    const COpExpression* a = m_pclOperande1;
    const COpExpression* b = cl.pclGetOperande1();
    // With an operand missing, the nodes are equal only if both lack it.
    if (!a || !b) return a == b;
    return *a == *b;
}

COpExpression* COpNull::Duplique(int a, int b) const {
    COpExpression* pclOperande = m_pclOperande1 ? m_pclOperande1->Duplique(a, b) : nullptr;
    // Held during construction so that the catch can free the copy if the constructor throws. Once
    // the node has its own reference, this one is given back.
    if (pclOperande) pclOperande->AddRef();
    COpNull* pcl = nullptr;
    try {
        pcl = new COpNull(pclOperande, (m_nFlagsB & FLAGB_NEGATION) ? 1 : 0, pclGetRequete());
    } catch (...) {
        if (pclOperande) pclOperande->dwRelease();
        throw;
    }
    if (pclOperande) pclOperande->dwRelease();
    DuplicationVers(pcl);
    return pcl;
}

COpAnalyse* COpNull::Analyse() const { return COpAnalyse::s_xpclNouvelleSelection(const_cast<COpNull*>(this), pclGetRequete()); }

void COpNull::vxCopyContext(CContext* pclContexte, COpNull* pclSource, CHashTableBounce* pclTable,
                            ICopyContextInfo* piInfo, unsigned nOptions) {
    // A failure is not reported to the caller, unlike in COpExists, where it passes through.
    try {
        COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    } catch (...) {
        // The copy stays partial.
    }
}

COpExpression* COpNull::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions) {
    return pclRemplitCopie(new COpNull(), pclContexte, this, pclTable, piInfo, nOptions);
}

// ---- EXISTS ----

COpExists::COpExists(int nNumero, int nFlags) : COpExpression(OPLIT, nullptr, nullptr, nullptr), m_nNumero(nNumero) {
    if (nFlags & 1) m_nFlagsB |= FLAGB_NEGATION;
}

COpExists::COpExists() : COpExpression() {}

// The arguments are ignored because there is no operand to pass them to.
COpExpression* COpExists::Duplique(int, int) const {
    auto* pcl = new COpExists(m_nNumero, (m_nFlagsB & FLAGB_NEGATION) ? 1 : 0);
    DuplicationVers(pcl);
    return pcl;
}

COpAnalyse* COpExists::Analyse() const {
    COpExpression* pclCopie = Duplique(0, 0);
    // Keeps the duplicate alive while the selection is built; afterwards it lives only as long as
    // the selection holds it.
    pclCopie->AddRef();
    COpAnalyse* pcl = nullptr;
    try {
        pcl = COpAnalyse::s_xpclNouvelleSelection(pclCopie, pclGetRequete());
    } catch (...) {
        pclCopie->dwRelease();
        throw;
    }
    pclCopie->dwRelease();
    return pcl;
}

void COpExists::vxCopyContext(CContext* pclContexte, COpExists* pclSource, CHashTableBounce* pclTable,
                              ICopyContextInfo* piInfo, unsigned nOptions) {
    COpExpression::vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    m_nNumero = pclSource->m_nNumero;
}

COpExpression* COpExists::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                           ICopyContextInfo* piInfo, unsigned nOptions) {
    return pclRemplitCopie(new COpExists(), pclContexte, this, pclTable, piInfo, nOptions);
}
