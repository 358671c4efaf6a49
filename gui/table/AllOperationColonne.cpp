#include "gui/table/AllOperationColonne.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/table/TailleEcrite.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/PourCalculPersoCol.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace operation_colonne {
// The language's text types (wide, 8-bit, characters, pointers).
bool bTypeTexteTotal(int n) { return n == 110 || n == 81 || n == 134 || (n >= 16 && n <= 23); }
// The integer types an average turns into a real before dividing.
bool bTypeEntierTotal(int n) { return (n >= 2 && n <= 9) || n == 14; }
// The sign of the value against the integer 0; false when they do not compare.
bool bSigneContreZero(const CAny& clValeur, int* pnSigne) {
    CAny clZero;
    SetCAnyEntier(&clZero, 0);
    return nCompare(clValeur, clZero, pnSigne, 0) < 100;
}
CAny clEntier(int32_t n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
}  // namespace operation_colonne

// ---------------------------------------------------------------------------
// The record

CKVBuffer& operator<<(CKVBuffer& b, const COperationColonne& cl) {
    b << COperationColonne::VERSION << CTString(cl.pszGetLibelle());
    // The size counts only itself: nothing follows the label.
    b << uint32_t{4};
    return b;
}

CKVBuffer& operator>>(CKVBuffer& b, COperationColonne& cl) {
    CLecteurChamp clLecteur(b, b.nGetOffset());
    clLecteur.xExige(4);
    xdwGetCheckVersion(b, 1, CAllOperationColonne::VERSION_MAX_LUE);
    // The label in the table's code page once the operation has its table.
    CTString s;
    if (cl.m_pclTable)
        clLecteur.xLitLibelle(*cl.m_pclTable, s);
    else
        clLecteur.xLitTexte(s);
    cl.SetLibelle(s.pszGet());
    const size_t nPos = b.nGetOffset();
    const uint32_t nTaille = clLecteur.xLit<uint32_t>();
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
    return b;
}

// ---------------------------------------------------------------------------
// One operation

bool COperationColonne::Init(CChampTable* pclTable, int nOperation) {
    Term();
    m_pclTable = pclTable;
    m_nOperation = nOperation;
    const int n = pclTable ? pclTable->nGetNbColonneEtAttribut() : 0;
    if (n > 0) {
        m_pValeurs = CChampTable::s_pNouvellesCellules(n);
        m_nNbValeur = n;
    }
    return bUpdateOperationActive();
}

void COperationColonne::Term() {
    CChampTable::s_LibereCellules(m_pValeurs);
    m_pValeurs = nullptr;
    m_nNbValeur = 0;
    m_bActif = 0;
}

void COperationColonne::VideToutValeurs() {
    for (int i = 0; i < m_nNbValeur; ++i) m_pValeurs[i].clValeur = CAny();
}

bool COperationColonne::bUpdateOperationActive() {
    m_bActif = _bColonneUtiliseOperation() ? 1 : 0;
    return m_bActif != 0;
}

CColonneDeTable* COperationColonne::_pclColonne(int nCol) const {
    if (!m_pclTable || nCol < 0 || nCol >= m_pclTable->nGetNbColonneEtAttribut()) return nullptr;
    return m_pclTable->pclGetColonneByCreateOrder(nCol);
}

bool COperationColonne::_bColonneTexteExclue(CColonneDeTable* pcl, int nOperation, bool bExceptionNumerique) {
    if (nOperation == OPERATION_COMPTAGE || nOperation >= OPERATION_PERSO_PREMIERE) return false;
    if (!pcl->vbEstTexte()) return false;
    if (pcl->eGetTypeSaisie() == TYPESAISIE_DUREE) return false;
    return !(bExceptionNumerique && pcl->vbEstNumerique());
}

bool COperationColonne::bColonneAvecOperation(int nCol) const {
    CColonneDeTable* pcl = _pclColonne(nCol);
    if (!pcl || _bColonneTexteExclue(pcl, m_nOperation, true)) return false;
    return pcl->bGetOperationAutomatique(m_nOperation);
}

bool COperationColonne::bColonneAvecOperationVisible(int nCol) const {
    CColonneDeTable* pcl = _pclColonne(nCol);
    if (!pcl || _bColonneTexteExclue(pcl, m_nOperation, false)) return false;
    return pcl->bGetOperationAutomatiqueVisible(m_nOperation);
}

bool COperationColonne::_bColonneUtiliseOperation() const {
    for (int i = 0; i < m_nNbValeur; ++i)
        if (bColonneAvecOperation(i)) return true;
    return false;
}

const CAny* COperationColonne::pclGetValeur(int nCol) const {
    return nCol >= 0 && nCol < m_nNbValeur ? &m_pValeurs[nCol].clValeur : nullptr;
}

void COperationColonne::Affecte(int nCol, const CAny& clValeur) {
    if (nCol < 0 || nCol >= m_nNbValeur) return;
    m_pValeurs[nCol].clValeur = clValeur;
    if (m_bActif) _InvalidateCol(nCol);
}

void COperationColonne::GetRectValeur(tagRECT* prc) const {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    if (!m_pclTable) return;
    if (m_pclTable->bDessinTotauxAutomatique() && !m_pclTable->bTotauxDansZoneNC()) {
        // The totals drawn below the rows inside the client area (the
        // table's rule: shown, and not placed in the frame's band).
        *prc = tagRECT{0, 0, m_pclTable->nGetLargeurZoneClient(), m_pclTable->nGetHauteurZoneClient()};
        return;
    }
    m_pclTable->GetRectTotauxNC(prc);
    tagPOINT st{0, 0};
    m_pclTable->GetOffsetZoneClient(&st);
    prc->left -= st.x, prc->right -= st.x, prc->top -= st.y, prc->bottom -= st.y;
}

void COperationColonne::_InvalidateCol(int) {
    if (!m_bActif || !m_pclTable || !m_pclTable->bVivant()) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectValeur(&rc);
    if (rc.right > rc.left && rc.bottom > rc.top) m_pclTable->Invalidate(&rc, 0);
}

// ---------------------------------------------------------------------------
// Per-row steps

bool COperationColonne::_bCAnyEstValidePour_Somme(const CAny& clValeur) {
    if (clValeur.nGetTypeCode() == ANYTYPE_VIDE) return false;
    if (clValeur.bIsNull() || clValeur.bIsNullBD()) return false;
    return !bCanyEstChaineVide(clValeur);
}

bool COperationColonne::_bCAnyEstValidePour_Comptage(const CAny& clValeur, CColonneDeTable* pclColonne) {
    if (!_bCAnyEstValidePour_Somme(clValeur)) return false;
    if (!pclColonne) return true;
    int nSigne = 0;
    switch (pclColonne->nGetType()) {
        case CColonneDeTable::TYPE_INTERRUPTEUR:
            return operation_colonne::bSigneContreZero(clValeur, &nSigne) && nSigne != 0;
        case CColonneDeTable::TYPE_COMBO:
            return operation_colonne::bSigneContreZero(clValeur, &nSigne) && nSigne > 0;
        default:
            return true;
    }
}

void COperationColonne::Somme_OperationParLigne(const CAny& clValeur, CAny* pclTotal) {
    if (!pclTotal || !_bCAnyEstValidePour_Somme(clValeur)) return;
    nIncrementeNumerique(pclTotal, clValeur);
}

void COperationColonne::Min_OperationParLigne(const CAny& clValeur, CAny* pclResultat) {
    if (!pclResultat || !_bCAnyEstValidePour_Somme(clValeur)) return;
    int nSigne = 0;
    if (pclResultat->nGetTypeCode() == ANYTYPE_VIDE)
        *pclResultat = clValeur;
    else if (nCompare(clValeur, *pclResultat, &nSigne, 0) < 100 && nSigne < 0)
        *pclResultat = clValeur;
}

void COperationColonne::Max_OperationParLigne(const CAny& clValeur, CAny* pclResultat) {
    if (!pclResultat || !_bCAnyEstValidePour_Somme(clValeur)) return;
    int nSigne = 0;
    if (pclResultat->nGetTypeCode() == ANYTYPE_VIDE)
        *pclResultat = clValeur;
    else if (nCompare(clValeur, *pclResultat, &nSigne, 0) < 100 && nSigne > 0)
        *pclResultat = clValeur;
}

void COperationColonne::Compteur_OperationParLigne(CColonneDeTable* pclColonne, const CAny& clValeur, CAny* pclTotal) {
    if (!pclTotal) return;
    const bool bConteneur = pclColonne && pclColonne->vpclCastToColonneDeTableConteneur();
    if (bConteneur || _bCAnyEstValidePour_Comptage(clValeur, pclColonne))
        nIncrementeNumerique(pclTotal, operation_colonne::clEntier(1));
}

void COperationColonne::Moyenne_OperationParLigne(const CAny& clValeur, CAny* pclTotal, int32_t* pnNombre) {
    if (!pclTotal || !pnNombre || !_bCAnyEstValidePour_Somme(clValeur)) return;
    if (operation_colonne::bTypeTexteTotal(clValeur.nGetTypeCode()) && pclTotal->nGetTypeCode() != ANYTYPE_VIDE) {
        CAny cl = clValeur;
        if (cl.__nCastTo(pclTotal->nGetTypeCode(), nullptr, 0) < 100) nIncrementeNumerique(pclTotal, cl);
    } else {
        nIncrementeNumerique(pclTotal, clValeur);
    }
    ++*pnNombre;
}

void COperationColonne::Moyenne_OperationFinCalcul(CAny* pclTotal, int32_t nNombre) {
    if (!pclTotal) return;
    if (nNombre == 0) {
        *pclTotal = CAny();
        return;
    }
    if (operation_colonne::bTypeEntierTotal(pclTotal->nGetTypeCode())) pclTotal->__nCastTo(ANYTYPE_KLR8, nullptr, 0);
    nDivise(*pclTotal, operation_colonne::clEntier(nNombre), pclTotal, 0);
}

void COperationColonne::Somme_OperationRecalcul(CAny* pclTotal, const CAny& clAncien, const CAny& clNouveau) {
    if (!pclTotal) return;
    if (_bCAnyEstValidePour_Somme(clAncien)) nDecrementeNumerique(pclTotal, clAncien);
    if (_bCAnyEstValidePour_Somme(clNouveau)) nIncrementeNumerique(pclTotal, clNouveau);
}

void COperationColonne::Compteur_OperationRecalcul(CColonneDeTable* pclColonne, CAny* pclTotal, const CAny& clAncien,
                                                   const CAny& clNouveau) {
    if (!pclTotal) return;
    if (_bCAnyEstValidePour_Comptage(clAncien, pclColonne)) nIncrementeNumerique(pclTotal, operation_colonne::clEntier(-1));
    if (_bCAnyEstValidePour_Comptage(clNouveau, pclColonne)) nIncrementeNumerique(pclTotal, operation_colonne::clEntier(1));
}

// ---------------------------------------------------------------------------
// The set of ten

CAllOperationColonne::CAllOperationColonne() {
    for (int i = 0; i < NB_OPERATION; i++) m_tabOperation[i].Init(nullptr, i);
}

void CAllOperationColonne::SetTable(CChampTable* pclTable) {
    m_pclTable = pclTable;
    for (COperationColonne& cl : m_tabOperation) cl.SetTable(pclTable);
    m_bARecalculer = 1;
}

void CAllOperationColonne::Init(CChampTable* pclTable) {
    m_pclTable = pclTable;
    for (int i = 0; i < NB_OPERATION; i++) m_tabOperation[i].Init(pclTable, i);
    m_bARecalculer = 1;
}

void CAllOperationColonne::Term() {
    for (COperationColonne& cl : m_tabOperation) cl.Term();
    m_bARecalculer = 1;
}

namespace operation_colonne {
// One column's share of one operation during a computation. The value is
// accumulated here, not in the operation's cells: the application's
// procedures may change the table (its rows, its columns, its totals) while
// they run, and the cells are written only once the pass is complete.
//
// Most columns hold 8-byte reals: their sums, averages, minimums and
// maximums are then worked on natively (bNatif) with the results the
// machine's routines give for two finite reals, and the count is kept as a
// native integer; any other type, a non-finite operand or result and a
// count that would leave the 4-byte range go back to the machine's
// routines, from the value reached so far.
struct STCellule {
    int nCol = 0;
    CColonneDeTable* pclColonne = nullptr;
    CAny clValeur;
    int32_t nNombre = 0;
    IPourCalculPerso* piPerso = nullptr;
    bool bNatif = false;
    double d = 0;
    int32_t nCompte = 0;
};
struct STTravail {
    COperationColonne* pclOperation;
    int nOperation;
    std::vector<STCellule> tabCellule;
};
struct STContexteCalcul {
    CChampTable* pclTable;
    CAllOperationColonne* pclTotaux;
    std::vector<STTravail>* pTravaux;
    bool bInterrompu;
};

// A real without flags of its own, as the native paths leave them.
bool bReelSimple(const CAny& cl) { return cl.wGetType() == ANYTYPE_KLR8; }
double dLitReel(const CAny& cl) {
    double d;
    std::memcpy(&d, cl.pbyGetValeur(), sizeof d);
    return d;
}
void EcritReel(CAny* pcl, double d) {
    pcl->__SetType(ANYTYPE_KLR8, 0);
    pcl->SetValue(&d);
}

// The native value written back into the cell's value: the machine's
// routines take over from there.
void QuitteNatif(STCellule& c, int nOperation) {
    if (!c.bNatif) return;
    c.bNatif = false;
    if (nOperation == OPERATION_COMPTAGE)
        c.clValeur = clEntier(c.nCompte);
    else if (nOperation == OPERATION_SOMME || nOperation == OPERATION_MOYENNE)
        EcritReel(&c.clValeur, c.d);
}

// Whether the cell starts native: a sum or an average from a plain real
// zero, every count; a minimum or maximum becomes native on its first real.
void DebutNatif(STCellule& c, int nOperation) {
    if (nOperation == OPERATION_COMPTAGE && c.clValeur.wGetType() == ANYTYPE_KLI4) {
        c.bNatif = true;
        std::memcpy(&c.nCompte, c.clValeur.pbyGetValeur(), sizeof c.nCompte);
    } else if ((nOperation == OPERATION_SOMME || nOperation == OPERATION_MOYENNE) && bReelSimple(c.clValeur)) {
        c.d = dLitReel(c.clValeur);
        c.bNatif = std::isfinite(c.d);
    }
}

// A valid real added natively: false when the machine must do it (the
// operand or the result is not finite).
bool bAjouteNatif(STCellule& c, const CAny& clValeur) {
    if (clValeur.nGetTypeCode() != ANYTYPE_KLR8) return false;
    const double v = dLitReel(clValeur);
    const double r = c.d + v;
    if (!std::isfinite(v) || !std::isfinite(r)) return false;
    c.d = r;
    return true;
}

void Etape(STCellule& c, int nOperation, const CAny& clValeur) {
    switch (nOperation) {
        case OPERATION_SOMME:
            if (!COperationColonne::_bCAnyEstValidePour_Somme(clValeur)) return;
            if (c.bNatif && bAjouteNatif(c, clValeur)) return;
            QuitteNatif(c, nOperation);
            nIncrementeNumerique(&c.clValeur, clValeur);
            DebutNatif(c, nOperation);
            return;
        case OPERATION_MOYENNE:
            if (!COperationColonne::_bCAnyEstValidePour_Somme(clValeur)) return;
            if (c.bNatif && bAjouteNatif(c, clValeur)) {
                ++c.nNombre;
                return;
            }
            QuitteNatif(c, nOperation);
            COperationColonne::Moyenne_OperationParLigne(clValeur, &c.clValeur, &c.nNombre);
            DebutNatif(c, nOperation);
            return;
        case OPERATION_COMPTAGE:
            if (c.bNatif) {
                const bool bConteneur = c.pclColonne && c.pclColonne->vpclCastToColonneDeTableConteneur();
                if (!bConteneur && !COperationColonne::_bCAnyEstValidePour_Comptage(clValeur, c.pclColonne)) return;
                if (c.nCompte < INT32_MAX) {
                    ++c.nCompte;
                    return;
                }
                // The 4-byte range left: the machine decides.
                QuitteNatif(c, nOperation);
                nIncrementeNumerique(&c.clValeur, clEntier(1));
                return;
            }
            COperationColonne::Compteur_OperationParLigne(c.pclColonne, clValeur, &c.clValeur);
            DebutNatif(c, nOperation);
            return;
        case OPERATION_MINIMUM:
        case OPERATION_MAXIMUM: {
            // Two reals that are numbers compare as the machine compares them.
            if (c.bNatif && clValeur.nGetTypeCode() == ANYTYPE_KLR8 && !clValeur.bIsNull() && !clValeur.bIsNullBD()) {
                const double v = dLitReel(clValeur);
                if (!std::isnan(v)) {
                    if (nOperation == OPERATION_MINIMUM ? v < c.d : v > c.d) {
                        c.clValeur = clValeur;
                        c.d = v;
                    }
                    return;
                }
            }
            if (nOperation == OPERATION_MINIMUM)
                COperationColonne::Min_OperationParLigne(clValeur, &c.clValeur);
            else
                COperationColonne::Max_OperationParLigne(clValeur, &c.clValeur);
            // The result is a real that is a number: native from now on.
            c.bNatif = c.clValeur.nGetTypeCode() == ANYTYPE_KLR8 && !std::isnan(dLitReel(c.clValeur));
            if (c.bNatif) c.d = dLitReel(c.clValeur);
            return;
        }
        default:
            if (c.piPerso) c.piPerso->vItereCalcul(&c.clValeur, clValeur);
            return;
    }
}
}  // namespace operation_colonne

void CAllOperationColonne::Calcule() {
    if (!m_pclTable || m_bDesactive || m_bEnCalcul) return;
    m_bEnCalcul = 1;
    m_bARecalculer = 0;
    const int nNb = m_pclTable->nGetNbColonneEtAttribut();
    std::vector<operation_colonne::STTravail> tabTravaux;
    bool bAvecPerso = false;
    for (int i = 0; i < NB_OPERATION; i++) {
        COperationColonne& clOp = m_tabOperation[i];
        if (clOp.nGetNbValeur() != nNb)
            clOp.Init(m_pclTable, i);
        else
            clOp.bUpdateOperationActive();
        clOp.VideToutValeurs();
        if (!clOp.bActif()) continue;
        operation_colonne::STTravail st{&clOp, i, {}};
        for (int nCol = 0; nCol < nNb; nCol++) {
            if (!clOp.bColonneAvecOperation(nCol)) continue;
            operation_colonne::STCellule c;
            c.nCol = nCol;
            c.pclColonne = m_pclTable->pclGetColonneByCreateOrder(nCol);
            switch (i) {
                case OPERATION_SOMME:
                case OPERATION_MOYENNE: c.pclColonne->AffecteValeur(&c.clValeur, operation_colonne::clEntier(0)); break;
                case OPERATION_COMPTAGE: c.clValeur = operation_colonne::clEntier(0); break;
                case OPERATION_MINIMUM:
                case OPERATION_MAXIMUM: break;
                default:
                    c.piPerso = c.pclColonne->piGetFormulePerso(CChampTable::snGetNumLigneFromETypeOperation(i));
                    if (c.piPerso) c.piPerso->AddRef();
                    bAvecPerso = bAvecPerso || c.piPerso;
                    break;
            }
            operation_colonne::DebutNatif(c, i);
            st.tabCellule.push_back(std::move(c));
        }
        tabTravaux.push_back(std::move(st));
    }
    // The application's start procedures, once every operation is ready.
    for (operation_colonne::STTravail& st : tabTravaux)
        for (operation_colonne::STCellule& c : st.tabCellule)
            if (c.piPerso) c.piPerso->vInitCalCul(&c.clValeur);
    // A procedure that changed the table (rows, columns, the totals' switches)
    // makes the pass stale: it stops, and the next read computes again.
    operation_colonne::STContexteCalcul stContexte{m_pclTable, this, &tabTravaux, bAvecPerso && m_bARecalculer != 0};
    if (!tabTravaux.empty() && !stContexte.bInterrompu) {
        m_pclTable->VisiteTouteLigneValide(
            [](void* pc, int64_t, CChampTable::STCellData* pData) {
                auto* pst = static_cast<operation_colonne::STContexteCalcul*>(pc);
                const int nCellules = CChampTable::s_nGetNbCellules(pData);
                for (operation_colonne::STTravail& st : *pst->pTravaux) {
                    const bool bPerso = st.nOperation >= OPERATION_PERSO_PREMIERE;
                    for (operation_colonne::STCellule& c : st.tabCellule) {
                        if (c.nCol >= nCellules) continue;
                        operation_colonne::Etape(c, st.nOperation, pst->pclTable->vrclGetCellValueConstFromPData(pData, c.nCol));
                        if (bPerso && c.piPerso && pst->pclTotaux->bARecalculer()) {
                            pst->bInterrompu = true;
                            return false;
                        }
                    }
                }
                return true;
            },
            &stContexte, 0);
    }
    for (operation_colonne::STTravail& st : tabTravaux) {
        for (operation_colonne::STCellule& c : st.tabCellule) {
            operation_colonne::QuitteNatif(c, st.nOperation);
            if (st.nOperation == OPERATION_MOYENNE) COperationColonne::Moyenne_OperationFinCalcul(&c.clValeur, c.nNombre);
            if (c.piPerso && !stContexte.bInterrompu) c.piPerso->vTermineCalCul(&c.clValeur);
        }
    }
    if (bAvecPerso && m_bARecalculer) stContexte.bInterrompu = true;
    // The values land in the operations' cells when the pass is still valid
    // and the cells are those it computed for.
    if (!stContexte.bInterrompu && m_pclTable->nGetNbColonneEtAttribut() == nNb) {
        for (operation_colonne::STTravail& st : tabTravaux) {
            if (st.pclOperation->nGetNbValeur() != nNb) continue;
            CChampTable::STCellData* pTotal = st.pclOperation->pGetValeurs();
            for (operation_colonne::STCellule& c : st.tabCellule) pTotal[c.nCol].clValeur = c.clValeur;
        }
    } else {
        m_bARecalculer = 1;
    }
    for (operation_colonne::STTravail& st : tabTravaux)
        for (operation_colonne::STCellule& c : st.tabCellule)
            if (c.piPerso) c.piPerso->Release();
    m_bEnCalcul = 0;
}

COperationColonne::STCellData* CAllOperationColonne::pGetValeursCalculees(int nOperation) {
    if (nOperation < 0 || nOperation >= NB_OPERATION || !m_pclTable) return nullptr;
    COperationColonne& clOp = m_tabOperation[nOperation];
    const int nNb = m_pclTable->nGetNbColonneEtAttribut();
    if (clOp.nGetNbValeur() != nNb) m_bARecalculer = 1;
    if (m_bARecalculer) Calcule();
    // Disabled or inside the computation: the cells as they stand, in the
    // table's count.
    if (clOp.nGetNbValeur() != nNb) clOp.Init(m_pclTable, nOperation);
    return clOp.pGetValeurs();
}

// ---------------------------------------------------------------------------
// The description

CKVBuffer& operator<<(CKVBuffer& b, const CAllOperationColonne& cl) {
    b << CAllOperationColonne::VERSION;
    CTailleEcrite clTaille(b);
    b << int32_t{cl.bCalculVisiblePourOperation(5) ? 10 : 5};
    for (const COperationColonne& op : cl.m_tabOperation) b << op;
    clTaille.Patche();
    return b;
}

CKVBuffer& operator>>(CKVBuffer& b, CAllOperationColonne& cl) {
    CLecteurChamp clLecteur(b, b.nGetOffset());
    clLecteur.xExige(4);
    xdwGetCheckVersion(b, 1, CAllOperationColonne::VERSION_MAX_LUE);
    const size_t nPos = b.nGetOffset();
    const uint32_t nTaille = clLecteur.xLit<uint32_t>();
    const int32_t nNombre = clLecteur.xLit<int32_t>();
    const int n = nNombre < 0 ? 0 : nNombre > CAllOperationColonne::NB_OPERATION ? CAllOperationColonne::NB_OPERATION : nNombre;
    for (int i = 0; i < n; i++) b >> cl.m_tabOperation[i];
    if (nTaille != 0) _xVerifTailleEcrite(b, static_cast<unsigned>(nPos), nTaille);
    return b;
}

bool CAllOperationColonne::bCalculVisiblePourOperation(int nOperation) const {
    if (!m_pclTable) return false;
    for (int i = 0; i < m_pclTable->nGetNbColonneEtAttribut(); i++) {
        CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(i);
        if (!pcl || !pcl->bGetOperationAutomatiqueVisible(nOperation)) continue;
        // A text column carries only the count and the application's
        // calculations.
        const bool bToujours = nOperation == 1 || nOperation >= 5;
        if (bToujours || !pcl->vbEstTexte() || pcl->vbEstNumerique()) return true;
    }
    return false;
}
