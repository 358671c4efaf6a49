#include "sql/filter/EvaluationDirecte.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "base/abi/INQUtil.h"
#include "base/values/AnyCalc.h"
#include "sql/expressions/OpExpression.h"
#include "sql/module/SQLManager.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/types/ConversionTypes.h"

namespace {

// Deeper trees are left to their nodes (the walk is recursive).
constexpr int knProfondeurMaxDirecte = 64;

bool bComparaisonDirecte(int eOp) { return eOp >= OPEGAL && eOp <= OPSUPERIEUREGAL; }

bool bNoeudDeBaseDirect(const COpExpression* pcl) { return typeid(*pcl) == typeid(COpExpression); }

// The integer of a value the value operators compare as a 64-bit integer.
bool bEntierDirect(const CAny& cl, int64_t* pll) {
    switch (cl.nGetTypeCode()) {
        case ANYTYPE_KLUI1: case ANYTYPE_KLUI2: case ANYTYPE_KLUI4:
        case ANYTYPE_KLI1: case ANYTYPE_KLI2: case ANYTYPE_KLI4: case ANYTYPE_KLI8:
            return cl.nGetINT_64(pll) < 100;
        default:
            return false;
    }
}

int nResultatDirect(int eOp, int nCmp) {
    switch (eOp) {
        case OPEGAL: return nCmp == 0;
        case OPDIFFERENT: return nCmp != 0;
        case OPINFERIEUR: return nCmp < 0;
        case OPINFERIEUREGAL: return nCmp <= 0;
        case OPSUPERIEUR: return nCmp > 0;
        default: return nCmp >= 0;
    }
}

}  // namespace

int CEvaluationDirecte::s_nCompareConvertis(int eOp, const CAny& a, const CAny& b) {
    const uint8_t ta = a.nGetTypeCode(), tb = b.nGetTypeCode();
    // Key forms and other binary values: byte by byte, a prefix first.
    if (ta == ANYTYPE_KLBIN && tb == ANYTYPE_KLBIN) {
        const void *pa = nullptr, *pb = nullptr;
        TAILLEANY na = 0, nb = 0;
        a.nGetDataAdr(&pa);
        b.nGetDataAdr(&pb);
        a.nGetUtilDataSize(&na);
        b.nGetUtilDataSize(&nb);
        const size_t nMin = static_cast<size_t>(na < nb ? na : nb);
        // Key forms mostly differ within their first bytes.
        const auto* p = static_cast<const unsigned char*>(pa);
        const auto* q = static_cast<const unsigned char*>(pb);
        int r = 0;
        if (nMin && p && q) {
            size_t i = 0;
            while (i < nMin && p[i] == q[i]) ++i;
            if (i < nMin) r = p[i] < q[i] ? -1 : 1;
        }
        return nResultatDirect(eOp, r ? r : (na < nb ? -1 : na > nb ? 1 : 0));
    }
    if (ta == ANYTYPE_KLR8 && tb == ANYTYPE_KLR8) {
        double x = 0, y = 0;
        if (a.nGetREAL(&x) < 100 && b.nGetREAL(&y) < 100 && !std::isnan(x) && !std::isnan(y))
            return nResultatDirect(eOp, x < y ? -1 : x > y ? 1 : 0);
    }
    int64_t x = 0, y = 0;
    if (bEntierDirect(a, &x) && bEntierDirect(b, &y)) return nResultatDirect(eOp, x < y ? -1 : x > y ? 1 : 0);
    // Any other pair: the value operators, as the node calls them (a refusal
    // reads as false).
    int n = 0;
    switch (eOp) {
        case OPEGAL: nEgalite(a, b, &n, 0); break;
        case OPDIFFERENT: nDifferent(a, b, &n, 0); break;
        case OPINFERIEUR: nInferieur(a, b, &n, 0); break;
        case OPINFERIEUREGAL: nInfEgal(a, b, &n, 0); break;
        case OPSUPERIEUR: nSuperieur(a, b, &n, 0); break;
        default: nSupEgal(a, b, &n, 0); break;
    }
    return n != 0;
}

std::unique_ptr<CEvaluationDirecte> CEvaluationDirecte::pCompile(COpExpression* pclRacine) {
    if (!pclRacine || !bNoeudDeBaseDirect(pclRacine)) return nullptr;
    const int eOp = pclRacine->eGetOp();
    if (!bComparaisonDirecte(eOp) && eOp != OPAND && eOp != OPOR && eOp != OPNOT && eOp != OPNULL) return nullptr;
    std::unique_ptr<CEvaluationDirecte> p(new CEvaluationDirecte);
    // Room for the steps of a small condition, kept under the size from
    // which malloc first sorts every small chunk freed since (a request of
    // 1 KB or more).
    p->m_tabEtape.reserve(std::max<size_t>(1, 960 / sizeof(SEtape)));
    p->_nAjoute(pclRacine, 0);
    if (p->m_tabEtape.front().eEtape == EEtape::Noeud) return nullptr;
    return p;
}

CEvaluationDirecte::~CEvaluationDirecte() {
    for (SEtape& e : m_tabEtape)
        if (e.pclNoeud) e.pclNoeud->dwRelease();
}

COpExpression* CEvaluationDirecte::pclGetRacine() const {
    return m_tabEtape.empty() ? nullptr : m_tabEtape.front().pclNoeud;
}

int CEvaluationDirecte::_nAjoute(COpExpression* pcl, int nProfondeur) {
    const int n = static_cast<int>(m_tabEtape.size());
    m_tabEtape.emplace_back();
    pcl->AddRef();
    m_tabEtape[n].pclNoeud = pcl;
    if (!bNoeudDeBaseDirect(pcl) || nProfondeur >= knProfondeurMaxDirecte) return n;
    const int eOp = pcl->eGetOp();
    COpExpression* pcl1 = pcl->pclGetOperande1();
    COpExpression* pcl2 = pcl->pclGetOperande2();
    if (bComparaisonDirecte(eOp) && pcl1 && pcl2) {
        m_tabEtape[n].eEtape = EEtape::Comparaison;
    } else if ((eOp == OPAND || eOp == OPOR) && pcl1 && pcl2) {
        m_tabEtape[n].pcl1 = pcl1;
        m_tabEtape[n].pcl2 = pcl2;
        const int n1 = _nAjoute(pcl1, nProfondeur + 1);
        const int n2 = _nAjoute(pcl2, nProfondeur + 1);
        m_tabEtape[n].n1 = n1;
        m_tabEtape[n].n2 = n2;
        m_tabEtape[n].eEtape = eOp == OPAND ? EEtape::Et : EEtape::Ou;
    } else if (eOp == OPNOT && pcl1) {
        // NOT reads its operand's value as a truth value: only the operands
        // whose result is one go the direct way.
        const int n1 = _nAjoute(pcl1, nProfondeur + 1);
        if (m_tabEtape[n1].eEtape != EEtape::Noeud) {
            m_tabEtape[n].pcl1 = pcl1;
            m_tabEtape[n].n1 = n1;
            m_tabEtape[n].eEtape = EEtape::Non;
        }
    } else if (eOp == OPNULL && pcl1) {
        m_tabEtape[n].eEtape = EEtape::EstNull;
    }
    return n;
}

int CEvaluationDirecte::s_nNoeud(COpExpression* pcl) {
    CAny cl;
    pcl->Evalue(&cl);
    if (pcl->eGetOp() == OPRECHERCHETEXTE && !cl.bIsNull()) cl.__nCastTo(ANYTYPE_KLBOOL, nullptr, 1);
    if (cl.bIsNull()) return 2;
    int p = 0;
    bLitBooleen(cl, &p);
    return p != 0 ? 1 : 0;
}

int CEvaluationDirecte::_nEvalueOperande(int nEtape, COpExpression* pclVu) {
    // The operand found in the tree is the one the step was made for.
    if (nEtape >= 0 && m_tabEtape[static_cast<size_t>(nEtape)].pclNoeud == pclVu) return _nEvalue(nEtape);
    return s_nNoeud(pclVu);
}

int CEvaluationDirecte::_nEvalue(int nEtape) {
    SEtape& e = m_tabEtape[static_cast<size_t>(nEtape)];
    COpExpression* pcl = e.pclNoeud;
    const int eOp = pcl->eGetOp();
    switch (e.eEtape) {
        case EEtape::Comparaison:
            if (bComparaisonDirecte(eOp)) return _nCompare(e);
            break;
        case EEtape::Et:
        case EEtape::Ou: {
            if (eOp != (e.eEtape == EEtape::Et ? OPAND : OPOR)) break;
            COpExpression* pcl1 = pcl->pclGetOperande1();
            COpExpression* pcl2 = pcl->pclGetOperande2();
            if (!pcl1 || !pcl2) break;
            if (pcl1 == e.pcl2 && pcl2 == e.pcl1) {
                // The node swapped its operands: follow it.
                std::swap(e.pcl1, e.pcl2);
                std::swap(e.n1, e.n2);
            }
            const bool bEt = e.eEtape == EEtape::Et;
            const int p = _nEvalueOperande(pcl1 == e.pcl1 ? e.n1 : -1, pcl1);
            if (p != 2 && (bEt ? p == 0 : p != 0)) return bEt ? 0 : 1;
            const int q = _nEvalueOperande(pcl2 == e.pcl2 ? e.n2 : -1, pcl2);
            if (q != 2 && (bEt ? q == 0 : q != 0)) {
                // The operand that decided goes first for the next records,
                // as the node itself orders them.
                pcl->SwapOperande12();
                return bEt ? 0 : 1;
            }
            if (p != 2 && q != 2) return bEt ? 1 : 0;
            return 2;
        }
        case EEtape::Non: {
            if (eOp != OPNOT) break;
            COpExpression* pcl1 = pcl->pclGetOperande1();
            if (!pcl1 || pcl1 != e.pcl1) break;
            const int r = _nEvalue(e.n1);
            return r == 2 ? 2 : (r ? 0 : 1);
        }
        case EEtape::EstNull: {
            COpExpression* pcl1 = pcl->pclGetOperande1();
            if (eOp != OPNULL || !pcl1) break;
            CAny cl;
            pcl1->Evalue(&cl);
            const bool b = cl.bIsNull();
            return ((pcl->nGetFlagsB() & COpExpression::FLAGB_NEGATION) ? !b : b) ? 1 : 0;
        }
        case EEtape::Noeud: break;
    }
    return s_nNoeud(pcl);
}

bool CEvaluationDirecte::_bEspace(SEtape& e, COpExpression* pcl1, COpExpression* pcl2) {
    auto piItem = [](const COpExpression* pcl) -> const void* {
        return pcl->eGetOp() == OPCOL ? static_cast<const COpColonne*>(pcl)->piGetItemData() : nullptr;
    };
    const void* pi1 = piItem(pcl1);
    const void* pi2 = piItem(pcl2);
    if (!e.bEspaceConnu || e.pclEspace1 != pcl1 || e.pclEspace2 != pcl2 || e.piItemEspace1 != pi1 ||
        e.piItemEspace2 != pi2) {
        int n = 0;
        e.bEspace = bRecupTypeRubriqueEspace(pcl1, &n) || bRecupTypeRubriqueEspace(pcl2, &n);
        e.pclEspace1 = pcl1;
        e.pclEspace2 = pcl2;
        e.piItemEspace1 = pi1;
        e.piItemEspace2 = pi2;
        e.bEspaceConnu = true;
    }
    return e.bEspace;
}

int CEvaluationDirecte::_nCompare(SEtape& e) {
    COpExpression* pcl = e.pclNoeud;
    COpExpression* pcl1 = pcl->pclGetOperande1();
    COpExpression* pcl2 = pcl->pclGetOperande2();
    const uint8_t nFlagsA = pcl->nGetFlagsA();
    // Settings not known yet, types known only at evaluation, Unicode texts
    // compared through a collator, texts with trailing spaces: the node.
    if (!pcl1 || !pcl2 || !(nFlagsA & COpExpression::FLAGA_TYPES_COMPARAISON) ||
        !(nFlagsA & COpExpression::FLAGA_TEST_DYNAMIQUE) || (nFlagsA & COpExpression::FLAGA_TYPE_DYNAMIQUE) ||
        (pcl->nGetFlagsB() & COpExpression::FLAGB_COMPARAISON_UNICODE) || _bEspace(e, pcl1, pcl2))
        return s_nNoeud(pcl);
    const bool bTelQuel = (nFlagsA & COpExpression::FLAGA_COMPARE_TEL_QUEL) != 0;
    const uint16_t wKL = pcl->wGetTypeKLComparaison();
    const eNQTYPES eType = pcl->eGetTypeComparaison();
    const uint16_t wCle = pcl->wGetTypeCleComparaison();
    INQUtil* piUtil = CSQLManager::ms_piNQUtil;
    if (!bTelQuel && piUtil) {
        int nResultat = 0;
        if (_bCompareDansEnregistrement(e, &nResultat)) return nResultat;
    }
    // One side read and converted as the comparison node does; null for
    // NULL.
    auto Cote = [&](COpExpression* pclCote, int bGauche, CAny& clValeur, CAny& clForme,
                    uint8_t& nTypeLu) -> const CAny* {
        if (pclCote->eGetOp() == OPLIT) {
            auto* pclLit = static_cast<COpLitteral*>(pclCote);
            CAny* pclPropre = pclLit->COpExpression::pclGetValeur();
            if (!pclPropre || pclPropre->bIsNull()) return nullptr;
            return pclLit->pclGetValeurConvert2(pcl, wCle, bGauche, bTelQuel, wKL, eType);
        }
        pclCote->Evalue(&clValeur);
        if (clValeur.bIsNull()) return nullptr;
        nTypeLu = clValeur.nGetTypeCode();
        // A wide text compared by an 8-bit type's key form is given as it
        // is (see the node's own conversion).
        const bool bFormeDirecte = !bTelQuel && piUtil && bTexteLargeEnForme8(wKL, clValeur);
        if (wKL && clValeur.nGetTypeCode() != wKL && !bFormeDirecte) nSQLCastAny(clValeur, wKL);
        NormaliseBooleen(&clValeur);
        if (bTelQuel || !piUtil) return &clValeur;
        piUtil->vxGetFormeCle(&clForme, &clValeur, eType, wCle, 0);
        return &clForme;
    };
    const CAny* pa = Cote(pcl1, 1, e.clValeur1, e.clForme1, e.nTypeLu1);
    const CAny* pb = Cote(pcl2, 0, e.clValeur2, e.clForme2, e.nTypeLu2);
    if (!pa || !pb || pa->bIsNull() || pb->bIsNull()) return 2;
    return s_nCompareConvertis(pcl->eGetOp(), *pa, *pb);
}

bool CEvaluationDirecte::_bCompareDansEnregistrement(SEtape& e, int* pnResultat) {
    COpExpression* pcl = e.pclNoeud;
    COpExpression* pcl1 = pcl->pclGetOperande1();
    COpExpression* pcl2 = pcl->pclGetOperande2();
    const bool bColonneGauche = pcl2->eGetOp() == OPLIT;
    COpExpression* pclCol = bColonneGauche ? pcl1 : pcl2;
    COpExpression* pclAutre = bColonneGauche ? pcl2 : pcl1;
    if (pclAutre->eGetOp() != OPLIT || pclCol->eGetOp() != OPCOL || typeid(*pclCol) != typeid(COpColonne)) return false;
    // The column's value would be compared as it is read: it takes no
    // conversion to the comparison's value type (the type its earlier
    // values had), or is a wide text given as it is to an 8-bit form.
    const uint8_t nTypeLu = bColonneGauche ? e.nTypeLu1 : e.nTypeLu2;
    const uint16_t wKL = pcl->wGetTypeKLComparaison();
    if (nTypeLu == 0 || nTypeLu == ANYTYPE_KLBOOL) return false;
    if (wKL && nTypeLu != wKL) {
        const bool bLarge = nTypeLu == ANYTYPE_KLPSTRW || nTypeLu == ANYTYPE_KLDSTRW;
        const int nPage = bLarge && (wKL == ANYTYPE_KLPSTRA || wKL == ANYTYPE_KLDSTRA) ? STR_nGetCurrentCodePage() : -1;
        if (nPage != 0 && nPage != 1252) return false;
    }
    // A NULL literal makes the comparison unknown, whatever the column holds.
    auto* pclLit = static_cast<COpLitteral*>(pclAutre);
    CAny* pclPropre = pclLit->COpExpression::pclGetValeur();
    const CAny* pclForme = pclPropre && !pclPropre->bIsNull()
                               ? pclLit->pclGetValeurConvert2(pcl, pcl->wGetTypeCleComparaison(), bColonneGauche ? 0 : 1,
                                                              0, wKL, pcl->eGetTypeComparaison())
                               : nullptr;
    if (!pclForme || pclForme->bIsNull()) {
        *pnResultat = 2;
        return true;
    }
    int nOrdre = 0;
    if (!static_cast<COpColonne*>(pclCol)->bCompareFormeCle(&nOrdre, *pclForme, pcl->eGetTypeComparaison(),
                                                            pcl->wGetTypeCleComparaison()))
        return false;
    if (nOrdre == 2) {
        *pnResultat = 2;
        return true;
    }
    *pnResultat = nResultatDirect(pcl->eGetOp(), bColonneGauche ? nOrdre : -nOrdre);
    return true;
}
