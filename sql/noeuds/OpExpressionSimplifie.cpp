// Preparation and simplification of the base expression node: constant
// sub-trees folded into literals, comparisons with constants turned into
// column-versus-constant forms, AND and OR with a constant cut, "<>" split
// into two ranges; the disjunctive form of a condition, the tables a
// condition makes non-nullable, negation.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/values/Any.h"
#include "base/values/AnyCalc.h"

#include "sql/expressions/OpExpression.h"
#include "sql/noeuds/OutilsNoeuds.h"
#include "sql/noeuds/detail/BornesGenres.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CommandeForOp.h"
#include "sql/types/ConversionTypes.h"

using noeuds_detail::bEntre;

namespace {

// A new literal of a value, typed, in a statement.
COpExpression* pclNouveauLitteral(const CAny& cl, ICommandeForOp* piRequete) {
    auto* pcl = new COpLitteral(cl, 0, 0, nullptr);
    pcl->SetRequete(piRequete);
    pcl->eCalculeTypeNQ();
    return pcl;
}

COpExpression* pclLitteralBooleen(bool b, ICommandeForOp* piRequete) {
    CAny cl;
    SetBooleen(&cl, b);
    return pclNouveauLitteral(cl, piRequete);
}

// A new comparison of two operands, typed as a condition, with the sets of
// its operands that are not literals.
COpExpression* pclNouvelleComparaison(int eOp, COpExpression* a, COpExpression* b, ICommandeForOp* piRequete) {
    auto* pcl = new COpExpression(static_cast<eOPEXPRESSION>(eOp), a, b, piRequete);
    pcl->SetTypeNQ(NQTYPE_BOOLEEN);
    if (a && a->eGetOp() != OPLIT) pcl->AjouteTableColonne(a);
    if (b && b->eGetOp() != OPLIT) pcl->AjouteTableColonne(b);
    return pcl;
}

// A duplicate of a condition, negated.
COpExpression* pclNegationDupliquee(const COpExpression* pcl) {
    COpExpression* pclDup = pcl->Duplique(0, 0);
    pclDup->vNegation();
    return pclDup;
}

CAny* pclValeurLitterale(COpExpression* pcl) {
    CAny* p = static_cast<COpLitteral*>(pcl)->COpExpression::pclGetValeur();
    return p;
}

bool bReel(const CAny& cl, double* pd) {
    if (cl.bIsNull()) return false;
    CAny c(cl);
    return c.__nCastTo(ANYTYPE_KLR8, nullptr, 1) < 100 && c.nGetREAL(pd) < 100;
}

// The result type of a node, computed when it was not yet.
eNQTYPES eTypeDe(COpExpression* pcl) { return pcl->eGetTypeNQ(nullptr, pcl->pclGetRequete(), nullptr); }

// A literal of text for a comparison with a column of type T: wide or 8-bit
// as the LEFT was, cast the way the column compares; bSup makes it the upper
// end of the texts that start with it.
COpExpression* pclLitteralTexteGauche(const wchar_t* psz, bool bLarge, bool bSup, eNQTYPES T,
                                      ICommandeForOp* piRequete) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    if (!bLarge) cl.__nCastTo(ANYTYPE_KLDSTRA, nullptr, 1);
    auto* pcl = new COpLitteral(cl, bSup ? 1 : 0, 1, piRequete);
    pcl->CastPourComparaionTypeSimple(T);
    return pcl;
}

// LEFT(column, n) compared with a constant text c, as a comparison (or a
// range) of the column itself, which a key on the column can serve. m is
// the length of c in the LEFT's characters (bytes of the code page for an
// 8-bit text). Null when the form does not apply.
COpExpression* pclGaucheEnPlage(COpExpression* x, const CAny& clC, int eOp, ICommandeForOp* piRequete) {
    constexpr int OPLEFT_GAUCHE = 42;
    if (x->eGetOp() != OPLEFT_GAUCHE || x->pclGetOperande2()) return nullptr;
    COpExpression* pclCol = x->pclGetOperande1();
    if (!pclCol || pclCol->eGetOp() != OPCOL) return nullptr;
    if (eOp != OPEGAL && !bEntre(eOp, OPINFERIEUR, OPSUPERIEUREGAL)) return nullptr;
    const eNQTYPES T = eTypeDe(pclCol);
    // A date-time column is compared through its own digits, which a text
    // prefix does not give: left as written.
    if (!bIsNQTypeTextOrDateTime(T) || T == NQTYPE_DATEHEURE) return nullptr;
    const int n = x->nGetVal1();
    if (n <= 0) return nullptr;
    const eNQTYPES tx = eTypeDe(x);
    const bool bLarge = tx == NQTYPE_TEXTE_UNICODE || tx == NQTYPE_MEMO_UNICODE;
    CXYString<wchar_t> sC;
    size_t m = 0;
    if (bLarge) {
        clC.__nFillString(sC, nullptr);
        m = sC.pszGet() ? wcslen(sC.pszGet()) : 0;
    } else {
        // A text the code page cannot hold equals no 8-bit LEFT: left as
        // written rather than compared with its lossy 8-bit form.
        CXYString<wchar_t> sW;
        clC.__nFillString(sW, nullptr);
        CAny cl8(clC);
        if (cl8.__nCastTo(ANYTYPE_KLDSTRA, nullptr, 1) >= 100) return nullptr;
        CXYString<char> s8;
        cl8.__nFillString(s8, nullptr);
        m = s8.pszGet() ? strlen(s8.pszGet()) : 0;
        cl8.__nFillString(sC, nullptr);
        if (std::wcscmp(sC.pszGet() ? sC.pszGet() : L"", sW.pszGet() ? sW.pszGet() : L"") != 0) return nullptr;
    }
    const wchar_t* pszC = sC.pszGet() ? sC.pszGet() : L"";
    auto Comparaison = [&](int e, bool bSup, const wchar_t* psz) {
        return pclNouvelleComparaison(e, pclCol->Duplique(0, 0),
                                      pclLitteralTexteGauche(psz, bLarge, bSup, T, piRequete), piRequete);
    };
    auto Et = [&](COpExpression* a, COpExpression* b) { return pclNouvelleComparaison(OPAND, a, b, piRequete); };
    const size_t nn = static_cast<size_t>(n);
    if (m < nn || (m == nn && (eOp == OPINFERIEUR || eOp == OPSUPERIEUREGAL))) return Comparaison(eOp, false, pszC);
    if (m == nn) {
        if (eOp != OPEGAL) return nullptr;
        return Et(Comparaison(OPSUPERIEUREGAL, false, pszC), Comparaison(OPINFERIEUR, true, pszC));
    }
    if (eOp == OPEGAL) {
        // No n characters equal a longer text: an empty range, which stays
        // NULL for a NULL column as the comparison was.
        return Et(Comparaison(OPINFERIEUR, false, pszC), Comparaison(OPSUPERIEUR, false, pszC));
    }
    CXYString<wchar_t> sCoupe;
    if (bLarge) {
        sCoupe.nConcat(pszC, static_cast<int>(nn));
    } else {
        // The first n bytes of the 8-bit text, back to the wide form the
        // literal is built from.
        CAny cl8(clC);
        cl8.__nCastTo(ANYTYPE_KLDSTRA, nullptr, 1);
        CXYString<char> s8;
        cl8.__nFillString(s8, nullptr);
        CAny clCoupe;
        clCoupe.__SetType(ANYTYPE_KLDSTRA);
        clCoupe.SetValueFromANSI(std::string(s8.pszGet(), nn).c_str());
        clCoupe.__nFillString(sCoupe, nullptr);
    }
    const wchar_t* pszCoupe = sCoupe.pszGet() ? sCoupe.pszGet() : L"";
    if (eOp == OPINFERIEUR || eOp == OPINFERIEUREGAL) return Comparaison(OPINFERIEUREGAL, true, pszCoupe);
    return Comparaison(OPSUPERIEUR, true, pszCoupe);
}

}  // namespace

// ---- Constancy ----

bool COpExpression::vbConstant(int n) const {
    if (bEntre(m_eOp, OPSYSTEM_USER, OPCURRENT_USER)) return n != 0;
    if (!vbOpDeterministic()) return false;
    unsigned nCurseur = 0;
    while (COpExpression* pcl = pclOperandeSuivant(nCurseur))
        if (!pcl->vbConstant(n)) return false;
    return true;
}

// ---- Preparation ----

COpExpression* COpExpression::pclInitAnalyse(int n, COpExpression* pclParent) {
    if (COpExpression* pcl = _pclConstantSimplify()) return pcl;
    InitAnalyse(n, pclParent);
    if (COpExpression* pcl = _pclConstantSimplify()) return pcl;
    if (COpExpression* pcl = pclSimplifyDiff()) return pcl;
    if (COpExpression* pcl = __pclConstantSimplifyOrAnd()) return pcl;
    if (COpExpression* pcl = __pclConstantSimplifyComp()) return pcl;
    return this;
}

void COpExpression::InitAnalyse(int n, COpExpression*) {
    if (ICommandeForOp* pi = pclGetRequete()) {
        SetTable(pi->vnGetNbTable());
        SetColonne(pi->vnGetNbColonne());
    }
    // One walk of the operands: each is prepared, then, when it is a column
    // naming a select item, it stands for that item: the item's column
    // name, or a copy of its expression (not for an aggregate or function
    // item).
    unsigned nCurseur = 0;
    while (COpExpression** ppcl = ppclOperandeSuivant(nCurseur)) {
        COpExpression* pclAncien = *ppcl;
        COpExpression* pclNouveau = pclAncien->pclInitAnalyse(n, this);
        if (pclNouveau && pclNouveau != pclAncien) _Remplace(*ppcl, pclNouveau);
        if ((*ppcl)->m_eOp != OPCOL) continue;
        COpExpression* pclCopie = static_cast<COpColonne*>(*ppcl)->xpclDupliqueSelect(!n, 0);
        if (pclCopie && pclCopie != *ppcl) _Remplace(*ppcl, pclCopie);
    }
    // The tables and columns of every operand read (a full-text search's
    // columns too, which it does not hand out for replacement).
    nCurseur = 0;
    while (COpExpression* pcl = pclOperandeSuivant(nCurseur))
        if (pcl->m_eOp != OPLIT) AjouteTableColonne(pcl);
}

COpExpression* COpExpression::_pclConstantSimplify() {
    if (m_eOp == OPLIT || !vbConstant(1)) return nullptr;
    CAny cl;
    Evalue(&cl);
    COpExpression* pcl = pclNouveauLitteral(cl, pclGetRequete());
    // A constant JSON constructor's text stays typed as JSON: a constructor
    // around it inserts it as it is instead of quoting it as a string.
    if (eGetTypeNQ() == NQTYPE_JSON) pcl->SetTypeNQ(NQTYPE_JSON);
    return pcl;
}

COpExpression* COpExpression::__pclConstantSimplifyOrAnd() {
    if (m_eOp != OPAND && m_eOp != OPOR) return nullptr;
    COpExpression* pclLit = nullptr;
    COpExpression* pclAutre = nullptr;
    if (m_pclOperande1 && m_pclOperande1->m_eOp == OPLIT) {
        pclLit = m_pclOperande1;
        pclAutre = m_pclOperande2;
    } else if (m_pclOperande2 && m_pclOperande2->m_eOp == OPLIT) {
        pclLit = m_pclOperande2;
        pclAutre = m_pclOperande1;
    }
    if (!pclLit || !pclAutre) return nullptr;
    CAny* pclValeur = pclValeurLitterale(pclLit);
    // A NULL constant decides nothing by itself: x AND NULL is FALSE or
    // NULL, x OR NULL TRUE or NULL.
    if (!pclValeur || pclValeur->bIsNull()) return nullptr;
    int n = 0;
    if (!bLitBooleen(*pclValeur, &n)) return nullptr;
    if (m_eOp == OPAND) return n ? pclAutre : pclLit;
    return n ? pclLit : pclAutre;
}

COpExpression* COpExpression::__pclConstantSimplifyComp() {
    if (m_eOp == OPPLUSUNAIRE) return m_pclOperande1;
    if (!bEntre(m_eOp, OPEGAL, OPSUPERIEUREGAL)) return nullptr;
    ICommandeForOp* piRequete = pclGetRequete();
    if (!piRequete || !piRequete->vbModeExecution() || !m_pclOperande1 || !m_pclOperande2) return nullptr;
    int eOp = m_eOp;
    COpExpression* pclLit;
    COpExpression* x;
    if (m_pclOperande1->m_eOp == OPLIT) {
        eOp = eGetCommute(eOp);
        pclLit = m_pclOperande1;
        x = m_pclOperande2;
    } else if (m_pclOperande2->m_eOp == OPLIT) {
        pclLit = m_pclOperande2;
        x = m_pclOperande1;
    } else {
        return nullptr;
    }
    if (eOp < 0 || x->m_eOp == OPCOL || x->m_eOp == OPLIT) return nullptr;
    CAny* pclC = pclValeurLitterale(pclLit);
    if (!pclC || pclC->bIsNull()) return nullptr;
    const eNQTYPES tC = eTypeDe(pclLit);

    // A condition compared with an integer.
    if (eTypeDe(x) == NQTYPE_BOOLEEN && bIsNQTypeIntegerOrBool(tC)) {
        const int64_t f = nGetInterger64FromAny(*pclC);
        switch (eOp) {
            case OPEGAL:
                if (f == 0) return pclNegationDupliquee(x);
                if (f == 1) return x;
                return pclLitteralBooleen(false, piRequete);
            case OPDIFFERENT: return nullptr;
            case OPINFERIEUR:
                if (f == 1) return pclNegationDupliquee(x);
                return pclLitteralBooleen(f >= 2, piRequete);
            case OPINFERIEUREGAL:
                if (f == 0) return pclNegationDupliquee(x);
                return pclLitteralBooleen(f >= 1, piRequete);
            case OPSUPERIEUR:
                if (f == 0) return x;
                return pclLitteralBooleen(f < 0, piRequete);
            default:  // >=
                if (f == 1) return x;
                return pclLitteralBooleen(f <= 0, piRequete);
        }
    }

    // -y op c: y op' -c.
    if (x->m_eOp == OPMOINSUNAIRE && x->m_pclOperande1) {
        CAny clMoinsC;
        if (nNegatif(*pclC, &clMoinsC, 0) >= 100) return nullptr;
        return pclNouvelleComparaison(eOpMultiplieNegatif(eOp), x->m_pclOperande1,
                                      pclNouveauLitteral(clMoinsC, piRequete), piRequete);
    }

    // y + k, y - k, y * k, y / k compared with c: y compared with the
    // constant moved to the other side.
    if ((x->m_eOp == OPPLUS || x->m_eOp == OPMOINS || x->m_eOp == OPMULTIPLIE || x->m_eOp == OPDIVISE) &&
        x->m_pclOperande1 && x->m_pclOperande2) {
        COpExpression* k;
        COpExpression* y;
        bool bKGauche;
        if (x->m_pclOperande2->m_eOp == OPLIT) {
            k = x->m_pclOperande2;
            y = x->m_pclOperande1;
            bKGauche = false;
        } else if (x->m_pclOperande1->m_eOp == OPLIT) {
            k = x->m_pclOperande1;
            y = x->m_pclOperande2;
            bKGauche = true;
        } else {
            return nullptr;
        }
        if (bKGauche && (x->m_eOp == OPMOINS || x->m_eOp == OPDIVISE)) return nullptr;
        CAny* pclK = pclValeurLitterale(k);
        if (!pclK || pclK->bIsNull()) return nullptr;
        if (!bIsNQTypeNumeric(tC) || !bIsNQTypeNumeric(eTypeDe(k)) || !bIsNQTypeNumeric(eTypeDe(y)))
            return nullptr;
        CAny clNouveau;
        int nCode = 0;
        int eNouveau = eOp;
        switch (static_cast<int>(x->m_eOp)) {
            case OPPLUS: nCode = nSoustrait(*pclC, *pclK, &clNouveau, 0); break;
            case OPMOINS: nCode = nAjoute(*pclC, *pclK, &clNouveau, 0); break;
            default: {
                double d = 0;
                if (!bReel(*pclK, &d) || d == 0) return nullptr;
                if (d < 0) eNouveau = eOpMultiplieNegatif(eOp);
                nCode = x->m_eOp == OPMULTIPLIE ? nDivise(*pclC, *pclK, &clNouveau, 0)
                                                : nMultiplie(*pclC, *pclK, &clNouveau, 0);
                break;
            }
        }
        if (nCode >= 100 || eNouveau < 0) return nullptr;
        return pclNouvelleComparaison(eNouveau, y, pclNouveauLitteral(clNouveau, piRequete), piRequete);
    }
    return pclGaucheEnPlage(x, *pclC, eOp, piRequete);
}

COpExpression* COpExpression::pclSimplifyDiff() {
    if (m_eOp != OPDIFFERENT || !m_pclOperande1 || !m_pclOperande2) return nullptr;
    ICommandeForOp* piRequete = pclGetRequete();
    if (!piRequete || !piRequete->vbModeExecution()) return nullptr;
    COpExpression* pclLit = m_pclOperande2->m_eOp == OPLIT   ? m_pclOperande2
                            : m_pclOperande1->m_eOp == OPLIT ? m_pclOperande1
                                                             : nullptr;
    if (pclLit) {
        COpExpression* x = pclLit == m_pclOperande2 ? m_pclOperande1 : m_pclOperande2;
        CAny* pclC = pclValeurLitterale(pclLit);
        if (x->m_eOp == OPCOL && bIsNQTypeTexte(eTypeDe(x))) {
            CXYString<wchar_t> s;
            if (pclC && !pclC->bIsNull()) pclC->__nFillString(s, nullptr);
            if (!pclC || pclC->bIsNull() || !s.pszGet() || !*s.pszGet()) {
                // Any text differs from the empty text when it is above it.
                if (x != m_pclOperande1) SwapOperande12();
                m_eOp = OPSUPERIEUR;
                return nullptr;
            }
        } else if (x->m_eOp != OPCOL && eTypeDe(x) == NQTYPE_BOOLEEN && pclC && !pclC->bIsNull() &&
                   bIsNQTypeIntegerOrBool(eTypeDe(pclLit))) {
            const int64_t f = nGetInterger64FromAny(*pclC);
            if (f == 0) return x;
            if (f == 1) return pclNegationDupliquee(x);
        }
    }
    if (m_pclOperande1->m_eOp == OPCOL || m_pclOperande2->m_eOp == OPCOL) {
        // a <> b as two ranges: (a > b) OR (a < b).
        COpExpression* pclSup = pclNouvelleComparaison(OPSUPERIEUR, m_pclOperande1, m_pclOperande2, piRequete);
        pclSup->AddRef();
        COpExpression* pclInf = pclNouvelleComparaison(OPINFERIEUR, m_pclOperande1, m_pclOperande2, piRequete);
        SetOperande1(pclSup);
        SetOperande2(pclInf);
        pclSup->dwRelease();
        m_eOp = OPOR;
    }
    return nullptr;
}

// ---- Negation ----

void COpExpression::vNegation() {
    const int eNegation = m_eOp >= 0 && m_eOp < NB_OPEXPRESSION ? TabCaracOp[m_eOp].eNegation : -1;
    if (eNegation < 0) {
        m_nFlagsB ^= FLAGB_NEGATION;
        return;
    }
    // De Morgan and the double negation: only the logical operators pass the
    // negation to their operands; a comparison negates its kind alone, so
    // that its operands keep their values.
    if (m_eOp == OPAND || m_eOp == OPOR || m_eOp == OPNOT) {
        if (m_pclOperande1) m_pclOperande1->vNegation();
        if (m_pclOperande2) m_pclOperande2->vNegation();
    }
    m_eOp = static_cast<eOPEXPRESSION>(eNegation);
}

// ---- Disjunctive form ----

void COpExpression::__CountDNF(size_t& nFeuilles, size_t& nDisjonctions, int bEnConjonction, int bNegation) const {
    const COpExpression* e = this;
    for (;;) {
        if (!bNegation && e->m_eOp == OPAND && e->m_pclOperande1 && e->m_pclOperande2) {
            e->m_pclOperande1->__CountDNF(nFeuilles, nDisjonctions, 1, 0);
            e = e->m_pclOperande2;
            bEnConjonction = 1;
            continue;
        }
        if (!bNegation && e->m_eOp == OPOR && e->m_pclOperande1 && e->m_pclOperande2) {
            e->m_pclOperande1->__CountDNF(nFeuilles, nDisjonctions, 0, 0);
            e->m_pclOperande2->__CountDNF(nFeuilles, nDisjonctions, 0, 0);
            if (bEnConjonction) ++nDisjonctions;
            return;
        }
        if (bNegation && e->m_eOp == OPOR && e->m_pclOperande1 && e->m_pclOperande2) {
            e->m_pclOperande1->__CountDNF(nFeuilles, nDisjonctions, 1, 1);
            e->m_pclOperande2->__CountDNF(nFeuilles, nDisjonctions, 1, 1);
            if (bEnConjonction) ++nDisjonctions;
            return;
        }
        if (bNegation && e->m_eOp == OPAND && e->m_pclOperande1 && e->m_pclOperande2) {
            e->m_pclOperande1->__CountDNF(nFeuilles, nDisjonctions, 0, 1);
            e = e->m_pclOperande2;
            bEnConjonction = 0;
            continue;
        }
        if (e->m_eOp == OPNOT && e->m_pclOperande1) {
            e = e->m_pclOperande1;
            bNegation = !bNegation;
            continue;
        }
        ++nFeuilles;
        return;
    }
}

void COpExpression::__EstimeDNF(double& dTermes, double& dFeuilles, int bNegation) const {
    constexpr double dPlafond = 1e12;
    const COpExpression* e = this;
    while (e->m_eOp == OPNOT && e->m_pclOperande1) {
        e = e->m_pclOperande1;
        bNegation = !bNegation;
    }
    const bool bBinaire = e->m_pclOperande1 && e->m_pclOperande2;
    const bool bOu = bBinaire && (bNegation ? e->m_eOp == OPAND : e->m_eOp == OPOR);
    const bool bEt = bBinaire && (bNegation ? e->m_eOp == OPOR : e->m_eOp == OPAND);
    if (!bOu && !bEt) {
        dTermes = 1;
        dFeuilles = 1;
        return;
    }
    double t1 = 0, l1 = 0, t2 = 0, l2 = 0;
    e->m_pclOperande1->__EstimeDNF(t1, l1, bNegation);
    e->m_pclOperande2->__EstimeDNF(t2, l2, bNegation);
    // OR: the terms of both sides; AND: each term of one side with each of
    // the other.
    dTermes = std::min(dPlafond, bOu ? t1 + t2 : t1 * t2);
    dFeuilles = std::min(dPlafond, bOu ? l1 + l2 : l1 * t2 + l2 * t1);
}

COpExpression* COpExpression::s_xpclFormeDisjonctive(COpExpression* pclRacine) {
    if (!pclRacine) return nullptr;
    size_t nFeuilles = 0, nDisjonctions = 0;
    pclRacine->__CountDNF(nFeuilles, nDisjonctions, 0, 0);
    // The form is also refused when it would grow the tree past a few
    // thousand leaves (an OR of many values ANDed with other conditions:
    // x < ANY (...) AND x < ALL (...)), which would take memory and time
    // beyond measure; a tree that is its own form already stays.
    double dTermes = 0, dFeuillesForme = 0;
    pclRacine->__EstimeDNF(dTermes, dFeuillesForme, 0);
    const bool bTaille = dFeuillesForme <= std::max(4096.0, static_cast<double>(nFeuilles));
    if (nDisjonctions < 20 && bTaille) pclRacine = __s_xpclFormeDisjonctive(pclRacine);
    else pclRacine->m_nFlagsB |= FLAGB_TROP_GRAND_DISJONCTIF;
    pclRacine->vReinitProjection();
    return pclRacine;
}

int COpExpression::__nGetProfondeurOU(int* pbTrouve) const {
    if (m_eOp == OPOR) {
        *pbTrouve = 1;
        return 1;
    }
    if (m_pclOperande1 && m_pclOperande2) {
        const int d1 = m_pclOperande1->__nGetProfondeurOU(pbTrouve);
        const int d2 = m_pclOperande2->__nGetProfondeurOU(pbTrouve);
        return 1 + (d1 < d2 ? d1 : d2);
    }
    return 1;
}

bool COpExpression::bEstUnArbreHomogene(int bOu) const {
    if (m_eOp != OPAND && m_eOp != OPOR) return true;
    const bool bMemeGenre = bOu ? m_eOp == OPOR : m_eOp == OPAND;
    if (!bMemeGenre) return false;
    return (!m_pclOperande1 || m_pclOperande1->bEstUnArbreHomogene(bOu)) &&
           (!m_pclOperande2 || m_pclOperande2->bEstUnArbreHomogene(bOu));
}

void COpExpression::__ProfondeurMiniAGauche(COpExpression* e) {
    if (e->m_pclOperande1 && e->m_pclOperande2 &&
        e->m_pclOperande2->nGetProfondeur() < e->m_pclOperande1->nGetProfondeur())
        e->SwapOperande12();
}

COpExpression* COpExpression::__xpclDupliqueExp(COpExpression* pclExpression) { return pclExpression->Duplique(0, 0); }

COpExpression* COpExpression::__xpclFormeDisjonctiveDroite() {
    // This node is AND(L, OR tree): every operand of the OR tree that is no
    // OR becomes AND(copy of L, operand); the OR tree takes this node's place.
    COpExpression* pclOu = m_pclOperande2;
    pclOu->AddRef();
    struct SParcours {
        COpExpression* pclGauche;
        ICommandeForOp* piRequete;
        void operator()(COpExpression* pclNoeud) const {
            COpExpression** tabChamps[] = {&pclNoeud->m_pclOperande1, &pclNoeud->m_pclOperande2};
            for (COpExpression** ppcl : tabChamps) {
                if (!*ppcl) continue;
                if ((*ppcl)->m_eOp == OPOR) {
                    (*this)(*ppcl);
                    continue;
                }
                COpExpression* pclCopie = pclGauche->Duplique(0, 0);
                pclCopie->AddRef();
                auto* pclEt = new COpExpression(OPAND, pclCopie, *ppcl, piRequete);
                pclCopie->dwRelease();
                _Remplace(*ppcl, pclEt);
            }
        }
    };
    SParcours{m_pclOperande1, pclGetRequete()}(pclOu);
    return pclOu;
}

COpExpression* COpExpression::__s_xpclFormeDisjonctive(COpExpression* e) {
    // The caller's reference to e passes to the answer.
    if (e->m_eOp == OPAND && e->m_pclOperande1 && e->m_pclOperande2 &&
        (e->m_pclOperande1->m_eOp == OPOR || e->m_pclOperande2->m_eOp == OPOR)) {
        if (e->m_pclOperande2->m_eOp != OPOR) e->SwapOperande12();
        COpExpression* pclOu = e->__xpclFormeDisjonctiveDroite();
        e->dwRelease();
        pclOu = __s_xpclFormeDisjonctive(pclOu);
        __ProfondeurMiniAGauche(pclOu);
        return pclOu;
    }
    if ((e->m_eOp != OPAND && e->m_eOp != OPOR) || !e->m_pclOperande1 || !e->m_pclOperande2) return e;
    auto Convertit = [](COpExpression*& pclChamp) {
        COpExpression* pclAncien = pclChamp;
        pclAncien->AddRef();
        COpExpression* pclNouveau = __s_xpclFormeDisjonctive(pclAncien);
        _Remplace(pclChamp, pclNouveau);
        pclNouveau->dwRelease();
    };
    int f1 = 0, f2 = 0;
    const int d1 = e->m_pclOperande1->__nGetProfondeurOU(&f1);
    const int d2 = e->m_pclOperande2->__nGetProfondeurOU(&f2);
    if (d2 >= d1) {
        if (f2) Convertit(e->m_pclOperande2);
        if (f1) Convertit(e->m_pclOperande1);
    } else {
        if (f1) Convertit(e->m_pclOperande1);
        if (f2) Convertit(e->m_pclOperande2);
    }
    if (e->m_eOp == OPAND && !e->bEstUnArbreHomogene(0)) e = __s_xpclFormeDisjonctive(e);
    __ProfondeurMiniAGauche(e);
    return e;
}

// ---- Non-nullable tables ----

uint64_t COpExpression::FindNonNullableTableId() const { return __FindNonNullableTableId(this, 1); }

uint64_t COpExpression::__FindNonNullableTableId(const COpExpression* e, int bEnConjonction) {
    if (!e) return 0;
    const COpExpression* a = e->m_pclOperande1;
    const COpExpression* b = e->m_pclOperande2;
    const int k = e->m_eOp;
    switch (k) {
        case OPAND: {
            const uint64_t s1 = __FindNonNullableTableId(a, bEnConjonction);
            const uint64_t s2 = __FindNonNullableTableId(b, bEnConjonction);
            if (!a || !b) return s1 | s2;
            return bEnConjonction ? (s1 | s2) : (s1 & s2);
        }
        case OPOR: {
            if (!a || !b) return 0;
            return __FindNonNullableTableId(a, bEnConjonction) & __FindNonNullableTableId(b, bEnConjonction);
        }
        case OPNOT: return __FindNonNullableTableId(a, 0);
        case OPNULL:
            return (bEnConjonction && (e->m_nFlagsB & FLAGB_NEGATION)) ? __FindNonNullableTableId(a, 0) : 0;
        case OPCOL: return e->qwGetTables();
        default: break;
    }
    const bool bNullSiNull = bEntre(k, 0, 5) || bEntre(k, 9, 14) || bEntre(k, 19, 21) || k == 32 ||
                             bEntre(k, 34, 39) || bEntre(k, 60, 66) || k == 69 || k == 71 || k == 72 ||
                             bEntre(k, 91, 93) || bEntre(k, 98, 102) || bEntre(k, 118, 129) ||
                             bEntre(k, 133, 135) || bEntre(k, 143, 155) || k == 157 || k == 158 ||
                             bEntre(k, 172, 182);
    if (!bNullSiNull) return 0;
    uint64_t s = 0;
    unsigned n = 0;
    while (COpExpression* pcl = e->pclOperandeSuivant(n)) s |= __FindNonNullableTableId(pcl, 0);
    return s;
}

namespace {
bool bCheminLogique(const COpExpression* pclCourant, const COpExpression* pclCible) {
    if (pclCourant == pclCible) return true;
    const int k = pclCourant->eGetOp();
    if (k != OPAND && k != OPOR && k != OPXOR) return false;
    unsigned n = 0;
    while (COpExpression* pcl = pclCourant->pclOperandeSuivant(n))
        if (bCheminLogique(pcl, pclCible)) return true;
    return false;
}
}  // namespace

bool COpExpression::bReturningFalseEquivalentToNull(const COpExpression* pclRacine) const {
    return pclRacine && bCheminLogique(pclRacine, this);
}
