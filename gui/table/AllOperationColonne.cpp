#include "gui/table/AllOperationColonne.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/masks/MasqueDuree.h"
#include "base/masks/MasqueNumerique.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "base/values/AnyCalc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/LecteurChamp.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/draw/InfoDessin.h"
#include "gui/habillage/Libelle.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/table/TailleEcrite.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/PourCalculPersoCol.h"
#include "gui/tablelogic/VueChampTable.h"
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
    InvalideCalcul();
}

void CAllOperationColonne::Init(CChampTable* pclTable) {
    m_pclTable = pclTable;
    for (int i = 0; i < NB_OPERATION; i++) m_tabOperation[i].Init(pclTable, i);
    InvalideCalcul();
}

void CAllOperationColonne::Term() {
    for (COperationColonne& cl : m_tabOperation) cl.Term();
    InvalideCalcul();
}

namespace operation_colonne {
// One column's share of one operation during a computation. The value is
// accumulated here, not in the operation's cells: the application's
// procedures may change the table (its rows, its columns, its totals) while
// they run, and the cells are written only once the pass is complete.
//
// Where the values are plain numbers the work is done natively (bNatif)
// with the results the machine's routines give:
// - 8-byte reals: sums, averages, minimums and maximums of finite reals;
// - integers (1 to 8 bytes, signed or not) and currency amounts (six
//   decimals in an 80-bit integer): a sum or an average goes native once
//   the machine has added one value of that type into the total and kept
//   the total's type with the exact sum; from then on values of that same
//   type are added exactly, while the result stays in the total type's
//   range (currency: within +-(2^79 - 1) millionths); minimums and maximums
//   compare values of the result's own type exactly;
// - counts: kept as a native integer; a check-box or combo value that is
//   an integer is compared with 0 here, another column needs only the
//   value's validity.
// Any other type, a non-finite real, a result out of range and a count
// that would leave the 4-byte range go back to the machine's routines,
// from the value reached so far.
using Entier128 = __int128;

enum ENatif : uint8_t { NATIF_AUCUN, NATIF_REEL, NATIF_ENTIER, NATIF_MONETAIRE };

struct STCellule {
    int nCol = 0;
    CColonneDeTable* pclColonne = nullptr;
    CAny clValeur;
    int32_t nNombre = 0;
    IPourCalculPerso* piPerso = nullptr;
    bool bNatif = false;
    ENatif eNatif = NATIF_AUCUN;
    double d = 0;
    int32_t nCompte = 0;
    // Integers and currency: the value (millionths for currency), the
    // total's type and range, the value type seen adding exactly into it.
    Entier128 r = 0, rMin = 0, rMax = 0;
    uint16_t wTypeTotal = 0, wTypeValeur = 0;
    // The column's kind for the count, read once.
    bool bConteneur = false;
    int nTypeColonne = 0;
};
struct STTravail {
    COperationColonne* pclOperation;
    int nOperation;
    std::vector<STCellule> tabCellule;
};
// Without the application's procedures no code runs during the pass: the
// rows are then visited column by column, each cell's value read once for
// every operation on its column.
struct STColonneCalcul {
    int nCol;
    std::vector<std::pair<STCellule*, int>> tabCellules;  // each with its operation
    // The column's plain reals not yet taken, in row order (see VideLot).
    std::vector<const CAny*> tabLot;
};
struct STContexteCalcul {
    CChampTable* pclTable;
    CAllOperationColonne* pclTotaux;
    std::vector<STTravail>* pTravaux;
    uint64_t nGenerationDebut;
    bool bInterrompu;
    std::vector<STColonneCalcul> tabColonnes;  // empty with procedures
    // The rows' cells stay where they are for the whole walk (a table in
    // memory): plain reals may wait in a column's batch.
    bool bLots = false;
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

template <class T>
Entier128 rLit(const unsigned char* p) {
    T n;
    std::memcpy(&n, p, sizeof n);
    return static_cast<Entier128>(n);
}
// An integer without flags (types 2 to 9) read exactly.
bool bLitEntier(const CAny& cl, Entier128* pr) {
    const unsigned char* p = cl.pbyGetValeur();
    switch (cl.wGetType()) {
        case ANYTYPE_KLUI1: *pr = rLit<uint8_t>(p); return true;
        case ANYTYPE_KLUI2: *pr = rLit<uint16_t>(p); return true;
        case ANYTYPE_KLUI4: *pr = rLit<uint32_t>(p); return true;
        case ANYTYPE_KLUI8: *pr = rLit<uint64_t>(p); return true;
        case ANYTYPE_KLI1: *pr = rLit<int8_t>(p); return true;
        case ANYTYPE_KLI2: *pr = rLit<int16_t>(p); return true;
        case ANYTYPE_KLI4: *pr = rLit<int32_t>(p); return true;
        case ANYTYPE_KLI8: *pr = rLit<int64_t>(p); return true;
        default: return false;
    }
}
// The range of an integer type (2 to 9).
bool bPlageEntier(uint16_t w, Entier128* pMin, Entier128* pMax) {
    auto Plage = [&](auto n) {
        using T = decltype(n);
        *pMin = std::numeric_limits<T>::min();
        *pMax = std::numeric_limits<T>::max();
        return true;
    };
    switch (w) {
        case ANYTYPE_KLUI1: return Plage(uint8_t{});
        case ANYTYPE_KLUI2: return Plage(uint16_t{});
        case ANYTYPE_KLUI4: return Plage(uint32_t{});
        case ANYTYPE_KLUI8: return Plage(uint64_t{});
        case ANYTYPE_KLI1: return Plage(int8_t{});
        case ANYTYPE_KLI2: return Plage(int16_t{});
        case ANYTYPE_KLI4: return Plage(int32_t{});
        case ANYTYPE_KLI8: return Plage(int64_t{});
        default: return false;
    }
}
void EcritEntier(CAny* pcl, uint16_t w, Entier128 r) {
    pcl->__SetType(w, 0);
    auto Pose = [&](auto n) {
        n = static_cast<decltype(n)>(r);
        pcl->SetValue(&n);
    };
    switch (w) {
        case ANYTYPE_KLUI1: Pose(uint8_t{}); break;
        case ANYTYPE_KLUI2: Pose(uint16_t{}); break;
        case ANYTYPE_KLUI4: Pose(uint32_t{}); break;
        case ANYTYPE_KLUI8: Pose(uint64_t{}); break;
        case ANYTYPE_KLI1: Pose(int8_t{}); break;
        case ANYTYPE_KLI2: Pose(int16_t{}); break;
        case ANYTYPE_KLI4: Pose(int32_t{}); break;
        default: Pose(int64_t{}); break;
    }
}
// A currency amount without flags: its 80-bit two's-complement millionths.
constexpr int kOCTETS_MONETAIRE = 10;
bool bLitMonetaire(const CAny& cl, Entier128* pr) {
    if (cl.wGetType() != ANYTYPE_KLCY) return false;
    unsigned __int128 u = 0;
    for (int i = kOCTETS_MONETAIRE - 1; i >= 0; --i) u = (u << 8) | cl.pbyGetValeur()[i];
    if ((u >> 79) & 1) u |= ~((static_cast<unsigned __int128>(1) << 80) - 1);
    *pr = static_cast<Entier128>(u);
    return true;
}
void EcritMonetaire(CAny* pcl, Entier128 r) {
    pcl->__SetType(ANYTYPE_KLCY, 0);
    unsigned char ab[16];
    auto u = static_cast<unsigned __int128>(r);
    for (unsigned char& b : ab) {
        b = static_cast<unsigned char>(u & 0xFF);
        u >>= 8;
    }
    pcl->SetValue(ab);
}
// The value read in the cell's native kind (integer or currency).
bool bLitGenre(ENatif e, const CAny& cl, Entier128* pr) {
    return e == NATIF_MONETAIRE ? bLitMonetaire(cl, pr) : bLitEntier(cl, pr);
}
// The cell goes native in that kind with the value as it stands; false for
// a value of another type.
bool bDevientNatif(STCellule& c, const CAny& cl) {
    if (bLitMonetaire(cl, &c.r)) {
        const Entier128 rLimite = (static_cast<Entier128>(1) << 79) - 1;
        c.rMin = -rLimite, c.rMax = rLimite;
        c.eNatif = NATIF_MONETAIRE;
    } else if (bLitEntier(cl, &c.r) && bPlageEntier(cl.wGetType(), &c.rMin, &c.rMax)) {
        c.eNatif = NATIF_ENTIER;
    } else {
        return false;
    }
    c.wTypeTotal = cl.wGetType();
    c.bNatif = true;
    return true;
}

// The native value written back into the cell's value: the machine's
// routines take over from there.
void QuitteNatif(STCellule& c, int nOperation) {
    if (!c.bNatif) return;
    c.bNatif = false;
    if (nOperation == OPERATION_COMPTAGE) {
        c.clValeur = clEntier(c.nCompte);
    } else if (nOperation == OPERATION_SOMME || nOperation == OPERATION_MOYENNE) {
        if (c.eNatif == NATIF_REEL)
            EcritReel(&c.clValeur, c.d);
        else if (c.eNatif == NATIF_ENTIER)
            EcritEntier(&c.clValeur, c.wTypeTotal, c.r);
        else if (c.eNatif == NATIF_MONETAIRE)
            EcritMonetaire(&c.clValeur, c.r);
    }
    // A minimum or a maximum holds its value in the cell all along.
    c.eNatif = NATIF_AUCUN;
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
        c.eNatif = c.bNatif ? NATIF_REEL : NATIF_AUCUN;
    }
}

// A valid value added natively: false when the machine must do it (another
// type, an operand or a result that is not finite or out of range).
bool bAjouteNatif(STCellule& c, const CAny& clValeur) {
    if (c.eNatif == NATIF_REEL) {
        if (clValeur.nGetTypeCode() != ANYTYPE_KLR8) return false;
        const double v = dLitReel(clValeur);
        const double r = c.d + v;
        if (!std::isfinite(v) || !std::isfinite(r)) return false;
        c.d = r;
        return true;
    }
    Entier128 x = 0;
    if (clValeur.wGetType() != c.wTypeValeur || !bLitGenre(c.eNatif, clValeur, &x)) return false;
    const Entier128 r = c.r + x;
    if (r < c.rMin || r > c.rMax) return false;
    c.r = r;
    return true;
}

// The machine's step for a sum or an average; when it added an integer or
// an amount exactly into a total that kept its type, the cell goes native
// for that value type.
void PasGeneralSomme(STCellule& c, int nOperation, const CAny& clValeur) {
    Entier128 rAvant = 0, rValeur = 0;
    const uint16_t wAvant = c.clValeur.wGetType();
    const ENatif eGenre = wAvant == ANYTYPE_KLCY ? NATIF_MONETAIRE : NATIF_ENTIER;
    const bool bExact = bLitGenre(eGenre, c.clValeur, &rAvant) && bLitGenre(eGenre, clValeur, &rValeur);
    if (nOperation == OPERATION_SOMME)
        nIncrementeNumerique(&c.clValeur, clValeur);
    else
        COperationColonne::Moyenne_OperationParLigne(clValeur, &c.clValeur, &c.nNombre);
    DebutNatif(c, nOperation);
    if (c.bNatif || !bExact || c.clValeur.wGetType() != wAvant) return;
    Entier128 rApres = 0;
    if (!bLitGenre(eGenre, c.clValeur, &rApres) || rApres != rAvant + rValeur) return;
    if (bDevientNatif(c, c.clValeur)) c.wTypeValeur = clValeur.wGetType();
}

// Whether the value counts, worked out here when it is plain: a check-box
// value that is an integer or a boolean counts when not 0, a combo value
// that is an integer when above 0; another column's value needs only to be
// valid. False when the machine must compare.
bool bCompteNatif(const STCellule& c, const CAny& clValeur, bool* pbCompte) {
    if (c.nTypeColonne == CColonneDeTable::TYPE_INTERRUPTEUR || c.nTypeColonne == CColonneDeTable::TYPE_COMBO) {
        Entier128 x = 0;
        if (c.nTypeColonne == CColonneDeTable::TYPE_INTERRUPTEUR && clValeur.wGetType() == ANYTYPE_KLBOOL) {
            int32_t n = 0;
            std::memcpy(&n, clValeur.pbyGetValeur(), sizeof n);
            *pbCompte = n != 0;
            return true;
        }
        if (!bLitEntier(clValeur, &x)) return false;
        *pbCompte = c.nTypeColonne == CColonneDeTable::TYPE_INTERRUPTEUR ? x != 0 : x > 0;
        return true;
    }
    *pbCompte = COperationColonne::_bCAnyEstValidePour_Somme(clValeur);
    return true;
}

// A real without flags (valid, not null) in a cell that is native for it:
// the step Etape takes, done here; false when Etape must take it (a cell
// not native or not in reals, a container, check-box or combo column's
// count, a count at its limit, a sum that would not be finite, a NaN for
// a minimum or a maximum).
inline bool bEtapeReelNatif(STCellule& c, int nOperation, const CAny& clValeur, double v) {
    if (!c.bNatif) return false;
    switch (nOperation) {
        case OPERATION_SOMME:
        case OPERATION_MOYENNE: {
            if (c.eNatif != NATIF_REEL) return false;
            const double r = c.d + v;
            if (!std::isfinite(v) || !std::isfinite(r)) return false;
            c.d = r;
            if (nOperation == OPERATION_MOYENNE) ++c.nNombre;
            return true;
        }
        case OPERATION_COMPTAGE:
            if (c.bConteneur || c.nTypeColonne == CColonneDeTable::TYPE_INTERRUPTEUR ||
                c.nTypeColonne == CColonneDeTable::TYPE_COMBO || c.nCompte == INT32_MAX)
                return false;
            ++c.nCompte;
            return true;
        case OPERATION_MINIMUM:
        case OPERATION_MAXIMUM:
            if (c.eNatif != NATIF_REEL || std::isnan(v)) return false;
            if (nOperation == OPERATION_MINIMUM ? v < c.d : v > c.d) {
                c.clValeur = clValeur;
                c.d = v;
            }
            return true;
        default:
            return false;
    }
}

void Etape(STCellule& c, int nOperation, const CAny& clValeur);

// One plain real through each of its column's cells.
void EtapeReel(const STColonneCalcul& cc, const CAny& clValeur) {
    const double v = dLitReel(clValeur);
    for (const auto& [pcl, nOperation] : cc.tabCellules)
        if (!bEtapeReelNatif(*pcl, nOperation, clValeur, v)) Etape(*pcl, nOperation, clValeur);
}

// A column's batch of plain reals in one pass, the totals held in
// registers, when each of its cells is a sum, average, minimum or maximum
// native in reals or a native count of a plain column: the cells are
// written only when every value and the final sums are finite (a finite
// sum of finite values had only finite partial sums, an overflow staying
// infinite) and the count stays in its range, which gives what the values
// taken one at a time give. False, nothing written, when they must be.
bool bLotReelNatif(STColonneCalcul& cc) {
    STCellule* apcl[OPERATION_MAXIMUM + 1] = {};
    for (const auto& [pcl, nOperation] : cc.tabCellules) {
        if (nOperation < 0 || nOperation > OPERATION_MAXIMUM || !pcl->bNatif) return false;
        if (nOperation == OPERATION_COMPTAGE) {
            if (pcl->bConteneur || pcl->nTypeColonne == CColonneDeTable::TYPE_INTERRUPTEUR ||
                pcl->nTypeColonne == CColonneDeTable::TYPE_COMBO)
                return false;
        } else if (pcl->eNatif != NATIF_REEL) {
            return false;
        }
        apcl[nOperation] = pcl;
    }
    const size_t nLot = cc.tabLot.size();
    STCellule* pclCompte = apcl[OPERATION_COMPTAGE];
    if (pclCompte && static_cast<int64_t>(pclCompte->nCompte) + static_cast<int64_t>(nLot) > INT32_MAX) return false;
    STCellule* pclSomme = apcl[OPERATION_SOMME];
    STCellule* pclMoyenne = apcl[OPERATION_MOYENNE];
    STCellule* pclMin = apcl[OPERATION_MINIMUM];
    STCellule* pclMax = apcl[OPERATION_MAXIMUM];
    double dSomme = pclSomme ? pclSomme->d : 0, dMoyenne = pclMoyenne ? pclMoyenne->d : 0;
    double dMin = pclMin ? pclMin->d : 0, dMax = pclMax ? pclMax->d : 0;
    const CAny* pclValeurMin = nullptr;
    const CAny* pclValeurMax = nullptr;
    bool bFinis = true;
    for (const CAny* pcl : cc.tabLot) {
        const double v = dLitReel(*pcl);
        bFinis = bFinis && std::isfinite(v);
        dSomme += v;
        dMoyenne += v;
        if (v < dMin) dMin = v, pclValeurMin = pcl;
        if (v > dMax) dMax = v, pclValeurMax = pcl;
    }
    if (!bFinis || (pclSomme && !std::isfinite(dSomme)) || (pclMoyenne && !std::isfinite(dMoyenne))) return false;
    if (pclSomme) pclSomme->d = dSomme;
    if (pclMoyenne) {
        pclMoyenne->d = dMoyenne;
        pclMoyenne->nNombre += static_cast<int32_t>(nLot);
    }
    if (pclCompte) pclCompte->nCompte += static_cast<int32_t>(nLot);
    // The first value of the lowest (highest) one, as strict comparisons
    // row by row keep it.
    if (pclMin && pclValeurMin) pclMin->clValeur = *pclValeurMin, pclMin->d = dMin;
    if (pclMax && pclValeurMax) pclMax->clValeur = *pclValeurMax, pclMax->d = dMax;
    return true;
}

// Takes the column's waiting reals, together or one at a time.
void VideLot(STColonneCalcul& cc) {
    if (cc.tabLot.empty()) return;
    if (!bLotReelNatif(cc))
        for (const CAny* pcl : cc.tabLot) EtapeReel(cc, *pcl);
    cc.tabLot.clear();
}

// Rows per batch: large enough for the pass to run on registers, small
// enough to stay in the cache.
constexpr size_t nTAILLE_LOT = 256;

void Etape(STCellule& c, int nOperation, const CAny& clValeur) {
    switch (nOperation) {
        case OPERATION_SOMME:
        case OPERATION_MOYENNE:
            if (!COperationColonne::_bCAnyEstValidePour_Somme(clValeur)) return;
            if (c.bNatif && bAjouteNatif(c, clValeur)) {
                if (nOperation == OPERATION_MOYENNE) ++c.nNombre;
                return;
            }
            QuitteNatif(c, nOperation);
            PasGeneralSomme(c, nOperation, clValeur);
            return;
        case OPERATION_COMPTAGE:
            if (c.bNatif) {
                bool bCompte = true;
                if (!c.bConteneur && !bCompteNatif(c, clValeur, &bCompte))
                    bCompte = COperationColonne::_bCAnyEstValidePour_Comptage(clValeur, c.pclColonne);
                if (!bCompte) return;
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
            const bool bMin = nOperation == OPERATION_MINIMUM;
            if (c.bNatif && c.eNatif == NATIF_REEL) {
                // Two reals that are numbers compare as the machine compares them.
                if (clValeur.nGetTypeCode() == ANYTYPE_KLR8 && !clValeur.bIsNull() && !clValeur.bIsNullBD()) {
                    const double v = dLitReel(clValeur);
                    if (!std::isnan(v)) {
                        if (bMin ? v < c.d : v > c.d) {
                            c.clValeur = clValeur;
                            c.d = v;
                        }
                        return;
                    }
                }
            } else if (c.bNatif && clValeur.wGetType() == c.wTypeTotal) {
                // Integers or amounts of the result's own type compare exactly.
                Entier128 x = 0;
                if (bLitGenre(c.eNatif, clValeur, &x)) {
                    if (bMin ? x < c.r : x > c.r) {
                        c.clValeur = clValeur;
                        c.r = x;
                    }
                    return;
                }
            }
            if (bMin)
                COperationColonne::Min_OperationParLigne(clValeur, &c.clValeur);
            else
                COperationColonne::Max_OperationParLigne(clValeur, &c.clValeur);
            // The result is a real that is a number, an integer or an
            // amount: native from now on.
            c.bNatif = false;
            c.eNatif = NATIF_AUCUN;
            if (c.clValeur.nGetTypeCode() == ANYTYPE_KLR8 && !std::isnan(dLitReel(c.clValeur))) {
                c.bNatif = true;
                c.eNatif = NATIF_REEL;
                c.d = dLitReel(c.clValeur);
            } else {
                bDevientNatif(c, c.clValeur);
            }
            return;
        }
        default:
            if (c.piPerso) c.piPerso->vItereCalcul(&c.clValeur, clValeur);
            return;
    }
}
}  // namespace operation_colonne

void CAllOperationColonne::_CalculComplet(int nColCible) {
    if (!m_pclTable || m_bDesactive || m_bEnCalcul) return;
    const int nNb = m_pclTable->nGetNbColonneEtAttribut();
    // One column is computed into the cells as they stand; cells of another
    // count are made again, every column with them.
    if (nColCible >= nNb) return;
    for (int i = 0; i < NB_OPERATION && nColCible >= 0; i++)
        if (m_tabOperation[i].nGetNbValeur() != nNb) nColCible = -1;
    m_bEnCalcul = 1;
    if (nColCible < 0) m_bARecalculer = 0;
    const uint64_t nGenerationDebut = m_nGeneration;
    // A window in design mode shows placeholders: "999", and for a duration
    // (except the count) the duration 00095959990.
    CFenPrincipale* pclFen = m_pclTable->pclGetFenPrincipale();
    const bool bModeEdition = pclFen && pclFen->bModeEdition();
    std::vector<operation_colonne::STTravail> tabTravaux;
    bool bAvecPerso = false;
    for (int i = 0; i < NB_OPERATION; i++) {
        COperationColonne& clOp = m_tabOperation[i];
        if (clOp.nGetNbValeur() != nNb)
            clOp.Init(m_pclTable, i);
        else
            clOp.bUpdateOperationActive();
        if (nColCible < 0)
            clOp.VideToutValeurs();
        else
            clOp.pGetValeurs()[nColCible].clValeur = CAny();
        if (!clOp.bActif()) continue;
        operation_colonne::STTravail st{&clOp, i, {}};
        for (int nCol = nColCible < 0 ? 0 : nColCible; nCol < (nColCible < 0 ? nNb : nColCible + 1); nCol++) {
            if (!clOp.bColonneAvecOperation(nCol)) continue;
            if (bModeEdition) {
                CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(nCol);
                CAny clTexte;
                SetCAnyTexte(&clTexte, i != OPERATION_COMPTAGE && pcl->bEstDuree() ? L"00095959990" : L"999");
                if (i != OPERATION_COMPTAGE && pcl->bEstDuree()) clTexte.__nCastTo(ANYTYPE_KLDUREE, nullptr, 0);
                clOp.pGetValeurs()[nCol].clValeur = clTexte;
                continue;
            }
            operation_colonne::STCellule c;
            c.nCol = nCol;
            c.pclColonne = m_pclTable->pclGetColonneByCreateOrder(nCol);
            c.bConteneur = c.pclColonne->vpclCastToColonneDeTableConteneur() != nullptr;
            c.nTypeColonne = c.pclColonne->nGetType();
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
    operation_colonne::STContexteCalcul stContexte{m_pclTable, this, &tabTravaux, nGenerationDebut,
                                                   bAvecPerso && m_nGeneration != nGenerationDebut};
    if (!bAvecPerso) {
        stContexte.bLots = !m_pclTable->bAccesDirect();
        for (operation_colonne::STTravail& st : tabTravaux)
            for (operation_colonne::STCellule& c : st.tabCellule) {
                auto it = std::find_if(stContexte.tabColonnes.begin(), stContexte.tabColonnes.end(),
                                       [&](const operation_colonne::STColonneCalcul& cc) { return cc.nCol == c.nCol; });
                if (it == stContexte.tabColonnes.end())
                    it = stContexte.tabColonnes.insert(stContexte.tabColonnes.end(), {c.nCol, {}});
                it->tabCellules.emplace_back(&c, st.nOperation);
            }
    }
    if (!tabTravaux.empty() && !stContexte.bInterrompu && !bAvecPerso) {
        m_pclTable->VisiteTouteLigneValide(
            [](void* pc, int64_t nLigne, CChampTable::STCellData* pData) {
                // Hidden and collapsed rows are left out by the walk (flag 2).
                auto* pst = static_cast<operation_colonne::STContexteCalcul*>(pc);
                CChampTable* pclTable = pst->pclTable;
                const int nCellules = CChampTable::s_nGetNbCellules(pData);
                for (operation_colonne::STColonneCalcul& cc : pst->tabColonnes) {
                    if (cc.nCol >= nCellules) continue;
                    const CAny& clValeur = pclTable->vrclGetCellValueConstFromPData(pData, cc.nCol);
                    if (operation_colonne::bReelSimple(clValeur)) {
                        if (!pst->bLots) {
                            operation_colonne::EtapeReel(cc, clValeur);
                            continue;
                        }
                        cc.tabLot.push_back(&clValeur);
                        if (cc.tabLot.size() == operation_colonne::nTAILLE_LOT) operation_colonne::VideLot(cc);
                        continue;
                    }
                    // Another value comes after the reals before it.
                    operation_colonne::VideLot(cc);
                    for (const auto& [pcl, nOperation] : cc.tabCellules) operation_colonne::Etape(*pcl, nOperation, clValeur);
                }
                return true;
            },
            &stContexte, 2);
        for (operation_colonne::STColonneCalcul& cc : stContexte.tabColonnes) operation_colonne::VideLot(cc);
    } else if (!tabTravaux.empty() && !stContexte.bInterrompu) {
        m_pclTable->VisiteTouteLigneValide(
            [](void* pc, int64_t nLigne, CChampTable::STCellData* pData) {
                auto* pst = static_cast<operation_colonne::STContexteCalcul*>(pc);
                // Hidden (filtered) and collapsed rows count nowhere: the walk
                // hands them out with the others.
                if (nLigne >= 0 && nLigne < pst->pclTable->nGetNbElement() &&
                    (pst->pclTable->dwGetLigneFlags(static_cast<long>(nLigne)) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE))
                    return true;
                const int nCellules = CChampTable::s_nGetNbCellules(pData);
                for (operation_colonne::STTravail& st : *pst->pTravaux) {
                    const bool bPerso = st.nOperation >= OPERATION_PERSO_PREMIERE;
                    for (operation_colonne::STCellule& c : st.tabCellule) {
                        if (c.nCol >= nCellules) continue;
                        operation_colonne::Etape(c, st.nOperation, pst->pclTable->vrclGetCellValueConstFromPData(pData, c.nCol));
                        if (bPerso && c.piPerso && pst->pclTotaux->nGetGeneration() != pst->nGenerationDebut) {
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
    if (bAvecPerso && m_nGeneration != nGenerationDebut) stContexte.bInterrompu = true;
    // The values land in the operations' cells when the pass is still valid
    // and the cells are those it computed for.
    if (!stContexte.bInterrompu && m_pclTable->nGetNbColonneEtAttribut() == nNb) {
        for (operation_colonne::STTravail& st : tabTravaux) {
            if (st.pclOperation->nGetNbValeur() != nNb) continue;
            CChampTable::STCellData* pTotal = st.pclOperation->pGetValeurs();
            for (operation_colonne::STCellule& c : st.tabCellule) pTotal[c.nCol].clValeur = c.clValeur;
        }
    } else {
        InvalideCalcul();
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
    if (clOp.nGetNbValeur() != nNb) InvalideCalcul();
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
    // A count outside 0 to 10 is a damaged record.
    if (nNombre < 0 || nNombre > CAllOperationColonne::NB_OPERATION)
        throw _CXErrorModule<1>(OBJERR_TAILLE_BLOC, static_cast<int>(b.nGetOffset() - nPos), nTaille);
    const int n = nNombre;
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

// ---------------------------------------------------------------------------
// Heights of one operation

int COperationColonne::nGetHauteurLigneOp() const {
    if (!m_pclTable) return 0;
    return m_nHauteurLigne < 0 ? m_pclTable->nGetHauteurLigneTotauxDefaut() : m_pclTable->nConvertKVVersAPI(m_nHauteurLigne);
}

void COperationColonne::SetHauteurLigneOp(int nHauteur) {
    m_nHauteurLigne = nHauteur < 0 || !m_pclTable ? -1 : m_pclTable->nConvertAPIVersKV(nHauteur);
}

// ---------------------------------------------------------------------------
// Which columns, which operations

bool CAllOperationColonne::bCalculActifPourOperation(int nOperation) const {
    if (!m_pclTable || nOperation < 0 || nOperation >= NB_OPERATION) return false;
    const COperationColonne& clOp = m_tabOperation[nOperation];
    for (int i = 0; i < m_pclTable->nGetNbColonneEtAttribut(); i++)
        if (clOp.bColonneAvecOperation(i)) return true;
    return false;
}

bool CAllOperationColonne::bCalculActif() const {
    for (int i = 0; i < NB_OPERATION; i++)
        if (bCalculActifPourOperation(i)) return true;
    return false;
}

bool CAllOperationColonne::bCalculActifPourColonne(int nCol) const {
    for (const COperationColonne& clOp : m_tabOperation)
        if (clOp.bColonneAvecOperation(nCol)) return true;
    return false;
}

bool CAllOperationColonne::bUpdateOperationActive() {
    bool b = false;
    for (COperationColonne& clOp : m_tabOperation) b = clOp.bUpdateOperationActive() || b;
    return b;
}

void CAllOperationColonne::VideToutValeurs() {
    for (COperationColonne& clOp : m_tabOperation) clOp.VideToutValeurs();
}

int CAllOperationColonne::seGetOperationTableFromIDFAA(int nId) {
    switch (nId) {
        case 31932: return OPERATION_SOMME;
        case 31934: return OPERATION_COMPTAGE;
        case 31933: return OPERATION_MOYENNE;
        case 32151: return OPERATION_MINIMUM;
        case 32152: return OPERATION_MAXIMUM;
        default: return -1;
    }
}

// ---------------------------------------------------------------------------
// Full and incremental computation

void CAllOperationColonne::CalculCompletEtMAJ(int nCol) {
    _CalculComplet(nCol);
    InvalidateAll();
}

void CAllOperationColonne::AfficheValeurInvalide(int nCol) {
    for (COperationColonne& clOp : m_tabOperation) {
        if (nCol < 0)
            clOp.VideToutValeurs();
        else if (nCol < clOp.nGetNbValeur())
            clOp.pGetValeurs()[nCol].clValeur = CAny();
    }
    InvalidateAll();
}

COperationColonne::STCellData* CAllOperationColonne::pclSauveValeurPourRecalcul(int64_t nLigne) {
    // Only the rows in memory, and not while a computation or an earlier
    // change left the totals stale: nothing to update from then.
    m_nLigneSauvee = -1;
    if (!m_pclTable || m_pclTable->bAccesDirect() || nLigne < 0 || nLigne >= m_pclTable->nGetNbElement()) return nullptr;
    const STCellData* pData = m_pclTable->pGetDataLigne(nLigne);
    if (!pData) return nullptr;
    const int n = CChampTable::s_nGetNbCellules(pData);
    STCellData* pCopie = CChampTable::s_pNouvellesCellules(n);
    for (int i = 0; i < n; i++) pCopie[i].clValeur = pData[i].clValeur;
    if (!m_bARecalculer && !m_bEnCalcul) m_nLigneSauvee = nLigne;
    return pCopie;
}

void CAllOperationColonne::Free_ValeurPourRecalcul(STCellData* pValeurs) { CChampTable::s_LibereCellules(pValeurs); }

namespace operation_colonne {
// Two cell values that are the same value of the same type.
bool bMemeValeur(const CAny& a, const CAny& b) {
    if (a.wGetType() != b.wGetType()) return false;
    if (a.nGetTypeCode() == ANYTYPE_VIDE) return true;
    int nSigne = 1;
    return nCompare(a, b, &nSigne, 0) < 100 && nSigne == 0;
}
}  // namespace operation_colonne

bool CAllOperationColonne::_bRecalculIncremental(const STCellData* pAnciens, int64_t nLigne, int nCol) {
    // The values were up to date when the row's old values were copied,
    // and the row is one the computation visits.
    if (!m_pclTable || m_bDesactive || m_bEnCalcul || m_nLigneSauvee != nLigne || nLigne < 0) return false;
    if (m_pclTable->dwGetLigneFlags(static_cast<long>(nLigne)) & STElemListe::MASQUE_INVISIBLE_OU_REPLIEE) return false;
    const int nNb = m_pclTable->nGetNbColonneEtAttribut();
    for (const COperationColonne& clOp : m_tabOperation)
        if (clOp.nGetNbValeur() != nNb) return false;
    const STCellData* pData = m_pclTable->pGetDataLigne(nLigne);
    if (!pData || CChampTable::s_nGetNbCellules(pData) != nNb || CChampTable::s_nGetNbCellules(pAnciens) != nNb) return false;
    // Every changed column (a change of one cell may fill another, as a
    // currency follower) must carry only sums and counts.
    std::vector<int> tabChangees;
    for (int i = 0; i < nNb; i++) {
        if (operation_colonne::bMemeValeur(pAnciens[i].clValeur, pData[i].clValeur)) continue;
        if (!bCalculActifPourColonne(i)) continue;
        for (int k = OPERATION_MOYENNE; k < NB_OPERATION; k++)
            if (m_tabOperation[k].bColonneAvecOperation(i)) return false;
        CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(i);
        // A container column counts every value: computed in full.
        if (!pcl || (m_tabOperation[OPERATION_COMPTAGE].bColonneAvecOperation(i) && pcl->vpclCastToColonneDeTableConteneur()))
            return false;
        tabChangees.push_back(i);
    }
    (void)nCol;
    for (int i : tabChangees) {
        CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(i);
        if (m_tabOperation[OPERATION_SOMME].bColonneAvecOperation(i))
            COperationColonne::Somme_OperationRecalcul(&m_tabOperation[OPERATION_SOMME].pGetValeurs()[i].clValeur,
                                                       pAnciens[i].clValeur, pData[i].clValeur);
        if (m_tabOperation[OPERATION_COMPTAGE].bColonneAvecOperation(i))
            COperationColonne::Compteur_OperationRecalcul(pcl, &m_tabOperation[OPERATION_COMPTAGE].pGetValeurs()[i].clValeur,
                                                          pAnciens[i].clValeur, pData[i].clValeur);
    }
    // The change's own marks are answered: the values are current again.
    m_bARecalculer = 0;
    m_nLigneAJour = nLigne;
    m_nLigneSauvee = -1;
    if (!tabChangees.empty()) InvalidateAll();
    return true;
}

void CAllOperationColonne::RecalculApresOperationEtMaj(const STCellData* pAnciens, int64_t nLigne, int nCol) {
    if (!m_pclTable || !m_pclTable->bGetOperationAutomatique() || !bCalculActif()) return;
    if (m_bDesactive) {
        InvalideCalcul();
        AfficheValeurInvalide(nCol);
        return;
    }
    if (pAnciens && nLigne >= 0 && _bRecalculIncremental(pAnciens, nLigne, nCol)) return;
    // An average, a minimum, a maximum or a calculation of the row's
    // columns: computed in full on the next read of a totals row (a loop of
    // changes then costs one pass, not one per change).
    m_nLigneSauvee = -1;
    InvalideCalcul();
}

bool CAllOperationColonne::bConsommeMiseAJour(int64_t nLigne) {
    if (m_nLigneAJour < 0 || m_nLigneAJour != nLigne) return false;
    m_nLigneAJour = -1;
    return true;
}

void CAllOperationColonne::onModifColonne(int64_t, int nCol) {
    if (!m_pclTable || !m_pclTable->bGetOperationAutomatique() || !bCalculActif()) return;
    if (nCol >= 0 && !bCalculActifPourColonne(nCol)) return;
    if (m_bDesactive) {
        InvalideCalcul();
        AfficheValeurInvalide(nCol);
        return;
    }
    CalculCompletEtMAJ(nCol);
}

void CAllOperationColonne::onSupprimeLigne(const STCellData*) {
    if (!m_pclTable || !m_pclTable->bGetOperationAutomatique() || !bCalculActif()) return;
    if (m_bDesactive) {
        InvalideCalcul();
        AfficheValeurInvalide(-1);
        return;
    }
    if (!m_bARecalculer) CalculCompletEtMAJ(-1);
}

// ---------------------------------------------------------------------------
// Application calculations

int64_t CAllOperationColonne::nAjouteFormulePerso(int nCol, const wchar_t* pszNom, CPourCalculPersoCol* pclCalcul,
                                                  CXError* pclErreur) {
    CColonneDeTable* pcl = m_pclTable && nCol >= 0 && nCol < m_pclTable->nGetNbColonneEtAttribut()
                               ? m_pclTable->pclGetColonneByCreateOrder(nCol)
                               : nullptr;
    if (!pcl) return -1;
    const wchar_t* psz = pszNom ? pszNom : L"";
    int nPris = -1;
    // The row already named so, when the column has no calculation there.
    for (int k = OPERATION_PERSO_PREMIERE; k <= OPERATION_PERSO_DERNIERE && nPris < 0; k++) {
        if (std::wcscmp(m_tabOperation[k].pszGetLibelle(), psz) != 0 || !*psz) continue;
        if (pcl->piGetFormulePerso(CChampTable::snGetNumLigneFromETypeOperation(k))) {
            CTString sColonne;
            pcl->GetNomComplet(sColonne);
            if (pclErreur)
                pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10746, psz, sColonne.pszGet() ? sColonne.pszGet() : L"");
            return -1;
        }
        nPris = k;
    }
    // Else the first row no column carries.
    for (int k = OPERATION_PERSO_PREMIERE; k <= OPERATION_PERSO_DERNIERE && nPris < 0; k++)
        if (!bCalculActifPourOperation(k)) nPris = k;
    if (nPris < 0) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), 10744);
        return -1;
    }
    const int64_t nLigne = CChampTable::snGetNumLigneFromETypeOperation(nPris);
    pcl->SetFormulePerso(nLigne, pclCalcul);
    // The column carries the row from now on: the row is taken, and a later
    // calculation of another name does not relabel it.
    pcl->SetOperationAutomatique(nPris, true);
    m_tabOperation[nPris].SetLibelle(psz);
    m_tabOperation[nPris].bUpdateOperationActive();
    InvalideCalcul();
    return nLigne;
}

void CAllOperationColonne::SupprimeToutFormulePerso() {
    if (!m_pclTable) return;
    for (int i = 0; i < m_pclTable->nGetNbColonneEtAttribut(); i++) {
        CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(i);
        if (!pcl) continue;
        pcl->SupprimeToutFormulePerso();
        for (int k = OPERATION_PERSO_PREMIERE; k <= OPERATION_PERSO_DERNIERE; k++) pcl->SetOperationAutomatique(k, false);
    }
    bUpdateOperationActive();
    InvalideCalcul();
}

// ---------------------------------------------------------------------------
// Display

void CAllOperationColonne::_InitStrMasque(int nOperation, int nCol, CTString* psMasque) const {
    if (!psMasque) return;
    psMasque->Vide();
    CColonneDeTable* pcl = m_pclTable && nCol >= 0 && nCol < m_pclTable->nGetNbColonneEtAttribut()
                               ? m_pclTable->pclGetColonneByCreateOrder(nCol)
                               : nullptr;
    if (!pcl) return;
    std::wstring s;
    if (auto* pclSaisie = dynamic_cast<CSaisie*>(pcl->pclGetChamp())) {
        if (pclSaisie->sGetMasqueAffichage().nTaille() > 0) {
            s = pclSaisie->sGetMasqueAffichage().pszGet();
        } else {
            CAny clTravail;
            int bOk = 0;
            const wchar_t* psz = pszGetCSTRFromCAnyRC(pclSaisie->clGetValeurMasque(), &clTravail, &bOk);
            if (psz) s = psz;
        }
    }
    const bool bComptage = nOperation == OPERATION_COMPTAGE;
    if (pcl->bEstDuree() && !bComptage) {
        psMasque->Set(s.c_str());
        return;
    }
    if (bComptage) {
        if (!pcl->vbEstNumerique()) s = L"MoneySystemMask";
        s.erase(std::remove(s.begin(), s.end(), L'$'), s.end());
    }
    if ((s == L"MoneySystemMask" && !bComptage) || s == L"MoneySystemMask$" || (s == L"DiskSize" && !bComptage)) {
        psMasque->Set(s.c_str());
        return;
    }
    if (nOperation == OPERATION_SOMME || nOperation == OPERATION_MOYENNE) {
        CMasqueNumerique clMasque(s.c_str(), nullptr);
        clMasque.GetMasqueAvecNChiffres(psMasque, 17, false);
        return;
    }
    psMasque->Set(bComptage ? L"999 999 999 999 999" : s.c_str());
}

std::vector<CTString> CAllOperationColonne::_InitTabMasque(int nOperation) const {
    std::vector<CTString> tab;
    if (!m_pclTable || nOperation < 0 || nOperation >= NB_OPERATION) return tab;
    const int n = m_pclTable->nGetNbColonneEtAttribut();
    tab.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        if (m_tabOperation[nOperation].bColonneAvecOperation(i)) _InitStrMasque(nOperation, i, &tab[static_cast<size_t>(i)]);
    return tab;
}

void CAllOperationColonne::GetValeurAffFromMem(int nOperation, int nCol, const CAny& clValeur, CTString* psTexte) const {
    if (!psTexte) return;
    psTexte->Vide();
    if (nOperation >= OPERATION_PERSO_PREMIERE && operation_colonne::bTypeTexteTotal(clValeur.nGetTypeCode())) {
        CAny clTravail;
        int bOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &bOk);
        psTexte->Set(psz ? psz : L"");
        return;
    }
    CColonneDeTable* pcl = m_pclTable && nCol >= 0 && nCol < m_pclTable->nGetNbColonneEtAttribut()
                               ? m_pclTable->pclGetColonneByCreateOrder(nCol)
                               : nullptr;
    if (!pcl || clValeur.nGetTypeCode() == ANYTYPE_VIDE) return;
    CTString sMasque;
    _InitStrMasque(nOperation, nCol, &sMasque);
    m_pclTable->GetValAffCelluleTotaux(pcl, clValeur, sMasque.pszGet() ? sMasque.pszGet() : L"", psTexte);
}

// ---------------------------------------------------------------------------
// Geometry

int CAllOperationColonne::nGetHauteuResultat() const { return m_pclTable ? m_pclTable->nGetHauteuResultat() : 0; }

int CAllOperationColonne::nGetNbLigneResultat() const {
    int n = 0;
    for (int i = 0; i < NB_OPERATION; i++)
        if (bCalculVisiblePourOperation(i)) ++n;
    return n;
}

void CAllOperationColonne::GetRectValeur(tagRECT* prc) const {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    if (!m_pclTable) return;
    if (m_pclTable->bTotauxDansZoneCliente()) {
        m_pclTable->GetRectTotauxClient(prc);
        return;
    }
    m_pclTable->GetRectTotauxNC(prc);
    tagPOINT st{0, 0};
    m_pclTable->GetOffsetZoneClient(&st);
    prc->left -= st.x, prc->right -= st.x, prc->top -= st.y, prc->bottom -= st.y;
}

void CAllOperationColonne::InvalidateAll() {
    if (!m_pclTable || !m_pclTable->bVivant()) return;
    tagRECT rc{0, 0, 0, 0};
    GetRectValeur(&rc);
    if (rc.right > rc.left && rc.bottom > rc.top) m_pclTable->Invalidate(&rc, 0);
}

int64_t CAllOperationColonne::nGetNumLigneFromPosInRect(int x, int y, const tagRECT& rc) const {
    if (!m_pclTable || x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom) return -1;
    int nHaut = rc.top + 1;
    for (int i = 0; i < NB_OPERATION; i++) {
        if (!bCalculVisiblePourOperation(i)) continue;
        const int nBas = nHaut + m_tabOperation[i].nGetHauteurLigneOp();
        if (y >= nHaut && y < nBas) return CChampTable::snGetNumLigneFromETypeOperation(i);
        nHaut = nBas;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// The table's side of the totals

bool CChampTable::bGetTotauxARecalculer() { return bGetOperationAutomatique() && m_pclTotaux->bARecalculer(); }

void CChampTable::_vInvalideTotaux() {
    // Marked once; the window message that would ask for the computation
    // does nothing here: the next read of a totals row computes.
    if (!bGetOperationAutomatique()) return;
    m_pclTotaux->InvalideCalcul();
}

bool CChampTable::bRecalculeTotauxAutomatiqueSiPasAJour() {
    if (!bGetOperationAutomatique() || !m_pclTotaux->bARecalculer() || !m_pclTotaux->bCalculActif()) return false;
    m_pclTotaux->CalculCompletEtMAJ(-1);
    return !m_pclTotaux->bARecalculer();
}

bool CChampTable::bTotauxCDesativeTemporairement(bool b) {
    const bool bAncien = m_pclTotaux->bDesativeTemporairement(b);
    if (b && !bAncien && bGetOperationAutomatique()) {
        // Held off: stale, and shown blank until switched back on.
        m_pclTotaux->InvalideCalcul();
        m_pclTotaux->AfficheValeurInvalide(-1);
    } else if (!b && bAncien && bGetOperationAutomatique()) {
        m_pclTotaux->CalculCompletEtMAJ(-1);
    }
    return bAncien;
}

bool CChampTable::ActiveOperationAutoEnMemoire(int nCol, int64_t nLigne) {
    const int nOperation = seGetOperationTableFromNumLigne(nLigne);
    if (nOperation < 0 || nCol < 0 || nCol >= nGetNbColonneEtAttribut()) return false;
    CColonneDeTable* pcl = pclGetColonneByCreateOrder(nCol);
    if (!pcl) return false;
    if (bGetOperationAutomatique() && m_pclTotaux->clGetOperation(nOperation).bColonneAvecOperation(nCol)) return false;
    if (CFenPrincipale* pclFen = pclGetFenPrincipale(); pclFen && pclFen->bModeEdition()) return false;
    if (!bGetOperationAutomatique()) SetOperationAutomatique(true);
    pcl->SetOperationAutomatiqueEx(nOperation, true, false);
    m_pclTotaux->bUpdateOperationActive();
    m_pclTotaux->CalculCompletEtMAJ(-1);
    return true;
}

void CChampTable::_GetLibelleOperationAutoParDefaut(int nOperation, CTString* psTexte) {
    if (!psTexte) return;
    psTexte->Vide();
    static constexpr unsigned anMessage[] = {4589, 4590, 4591, 9037, 9038};
    if (nOperation < 0 || nOperation > 4) return;
    // A message of the module's resources, not an error: read as a user
    // message of an empty error object.
    CXError clMessage(KLL_pstGetMyModuleInfo());
    clMessage.AddUserMessage(KLL_pstGetMyModuleInfo(), anMessage[nOperation]);
    const wchar_t* psz = clMessage.pszGetUserMessage();
    psTexte->Set(psz ? psz : L"");
}

void CChampTable::GetValAffCelluleTotaux(CColonneDeTable* pclColonne, const CAny& clValeur, const wchar_t* pszMasque,
                                         CTString* psTexte) {
    if (!psTexte) return;
    psTexte->Vide();
    if (!pclColonne) return;
    const wchar_t* pszM = pszMasque ? pszMasque : L"";
    auto* pclSaisie = dynamic_cast<CSaisie*>(pclColonne->pclGetChamp());
    const unsigned nCodePage = pclColonne->pclGetChamp() ? pclColonne->pclGetChamp()->dwGetCodePage() : 0;
    // A euro-currency column: its edit control formats the amount with the
    // totals' mask in place of its input mask, which is then restored.
    if (pclSaisie && pclSaisie->vbEuro()) {
        const CAny clAncien = pclSaisie->clGetValeurMasque();
        CAny clMasque;
        SetCAnyTexte(&clMasque, pszM);
        pclSaisie->bChangeMasqueSaisie(clMasque, nullptr, L"", 0);
        pclColonne->GetValeurAffFromMem(-1, clValeur, psTexte);
        CAny clRetour = clAncien;
        pclSaisie->bChangeMasqueSaisie(clRetour, nullptr, L"", 0);
        return;
    }
    CAny clTravail;
    int bOk = 0;
    // A duration through a duration mask built from the totals' mask.
    if (pclColonne->bEstDuree() && clValeur.nGetTypeCode() == ANYTYPE_KLDUREE) {
        const wchar_t* pszFormat = pclSaisie ? pclSaisie->pszGetFormatMemorise() : L"";
        CMasqueDuree clMasque(pszM, pszFormat ? pszFormat : L"");
        clMasque.vSetInfoLangueMasque(nullptr, 4, nCodePage);
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &bOk);
        clMasque.Formate(psz ? psz : L"", psTexte, nullptr);
        return;
    }
    // Otherwise a numeric mask with the column's currency name; currency and
    // real values rounded first to the mask's decimals (2 for a percentage).
    CMasqueNumerique clMasque(pszM, nullptr);
    CMasqueNumerique* pclNumColonne = nullptr;
    if (pclSaisie && pclSaisie->bMasqueEstNumerique(&pclNumColonne) && pclNumColonne)
        clMasque.SetNomDeviseEffectif(pclNumColonne->pszGetNomDeviseEffectif());
    clMasque.vSetInfoLangueMasque(nullptr, pclColonne->bEstMonetaire() ? 6 : 4, nCodePage);
    const int nType = clValeur.nGetTypeCode();
    CAny clChaine;
    const CAny* pclSource = &clValeur;
    if (nType >= ANYTYPE_KLCY && nType <= ANYTYPE_KLR8) {
        const int nDecimales = clMasque.bEstMasquePourcentage(false) ? 2 : clMasque.nDecimalesMasque(false, false);
        CMasqueNumerique::NumeriqueVersChaineArrondi(clValeur, &clChaine, nDecimales, nullptr);
        pclSource = &clChaine;
    }
    const wchar_t* psz = pszGetCSTRFromCAnyRC(*pclSource, &clTravail, &bOk);
    if (clMasque.bEstVide()) {
        psTexte->Set(psz ? psz : L"");
        return;
    }
    clMasque.Formate(psz ? psz : L"", psTexte, nullptr);
}

void CChampTable::GetRectTotauxClient(tagRECT* prc) {
    if (!prc) return;
    *prc = tagRECT{0, 0, 0, 0};
    int nHaut = 0;
    const int64_t nDerniere = static_cast<int64_t>(llListeOccurrence()) - 1;
    if (nDerniere >= 0) {
        tagRECT rc{0, 0, 0, 0};
        GetRectAffichageTable(nDerniere, &rc);
        nHaut = rc.bottom;
    }
    *prc = tagRECT{0, nHaut, nGetLargeurZoneClient(), nHaut + nGetHauteuResultat()};
}

bool CChampTable::bTotauxClientVisible() {
    tagRECT rc{0, 0, 0, 0};
    GetRectTotauxClient(&rc);
    return rc.top < nGetHauteurZoneClient();
}

bool CChampTable::bTotauxDansZoneCliente() {
    return bDessinTotauxAutomatique() && !bGetPosOperationAutomatiqueSousTable();
}

int CChampTable::vnGetNbLigneTotaux() {
    return bTotauxDansZoneCliente() ? m_pclTotaux->nGetNbLigneResultat() : 0;
}

int CChampTable::vnGetSommmeHauteurTotaux() { return bTotauxDansZoneCliente() ? nGetHauteuResultat() : 0; }

int CChampTable::_nGetNbLigneTotauxVisible(int64_t nPremier, int64_t nVisible, int64_t nMax) {
    const int64_t nOccurrence = llListeOccurrence();
    if (nPremier + nMax - 1 < nOccurrence - 1) return 0;
    const int64_t n = std::min<int64_t>(vnGetNbLigneTotaux(), nVisible + nPremier - nOccurrence);
    return static_cast<int>(std::max<int64_t>(n, 0));
}

// ---------------------------------------------------------------------------
// Drawing

namespace operation_colonne {
constexpr uint32_t kTRANSPARENT = 0xFF000000u;
constexpr uint32_t kAUCUNE = 0xFFFFFFFFu;
// The style option that draws vertical lines between the columns.
constexpr int kOPTION_LIGNES_VERTICALES = 2;

// A drawer handed out by the table, released when it goes out of scope.
struct CDrawerTotal {
    CLibelle* p = nullptr;
    explicit CDrawerTotal(CLibelle* pcl) : p(pcl) {}
    ~CDrawerTotal() {
        if (p) p->nRelease();
    }
    CDrawerTotal(const CDrawerTotal&) = delete;
    CDrawerTotal& operator=(const CDrawerTotal&) = delete;
};

bool bLignesVerticales(CChampTable& cl) {
    auto* pclStyle = dynamic_cast<CStyleTable*>(cl.pclGetStyleListe());
    return pclStyle && pclStyle->nGetOption(kOPTION_LIGNES_VERTICALES) != 0;
}

// The first visible column in display order, -1 without one.
int nPremiereColonneAffichee(CChampTable& cl) {
    for (int32_t nCol : cl.tabGetOrdreAffichage())
        if (cl._bColonneAffichee(nCol) && cl.pclGetColonneSure(nCol)) return nCol;
    return -1;
}
}  // namespace operation_colonne

int CAllOperationColonne::_GetLargeuMaxLibelleOp(int nOperation, int nGauche) const {
    if (!m_pclTable || nOperation < 0 || nOperation >= NB_OPERATION) return INT_MAX;
    CChampTable& clTable = *m_pclTable;
    const COperationColonne& clOp = m_tabOperation[nOperation];
    const bool bModeFixe = clTable.bModeFixeeAGaucheActif();
    const int nDecalage = clTable.nGetDecalageH();
    int x = nGauche + (clTable.vbBoutonFlecheAGauche() ? clTable._nLargeurBoutonFleche() : 0);
    int nFinFixe = x;
    bool bPremiere = true;
    for (int32_t nCol : clTable.tabGetOrdreAffichage()) {
        if (!clTable._bColonneAffichee(nCol)) continue;
        CColonneDeTable* pcl = clTable.pclGetColonneSure(nCol);
        if (!pcl) continue;
        const bool bFixe = clTable.vbColonneFixeeAGauche(nCol);
        // The labels stay inside the fixed columns.
        if (bModeFixe && !bFixe) return nFinFixe;
        const int nDebut = x, nFin = x + pcl->nGetLargeurColAPI();
        x = nFin;
        if (bFixe) nFinFixe = nFin;
        if (clOp.bColonneAvecOperation(nCol)) {
            int nLimite = bPremiere ? nFin : nDebut - (operation_colonne::bLignesVerticales(clTable) ? 1 : 0);
            if (!bFixe) nLimite -= nDecalage;
            return nLimite;
        }
        bPremiere = false;
    }
    return INT_MAX;
}

bool CAllOperationColonne::_bGetZoneLibelleOp(CInfoDessin& clDessin, int nOperation, const tagRECT& rcLigne,
                                             tagRECT* prcZone, bool* pbTransparent) const {
    if (pbTransparent) *pbTransparent = false;
    if (!m_pclTable || !prcZone || nOperation < 0 || nOperation >= NB_OPERATION) return false;
    if (!*m_tabOperation[nOperation].pszGetLibelle()) return false;
    CChampTable& clTable = *m_pclTable;
    const int nPremiere = operation_colonne::nPremiereColonneAffichee(clTable);
    if (nPremiere < 0) return false;
    tagRECT rc = rcLigne;
    if (!clTable.vbColonneFixeeAGauche(nPremiere)) rc.left -= clTable.nGetDecalageH();
    int nFin = INT_MAX;
    for (int i = 0; i < NB_OPERATION; i++) nFin = std::min(nFin, _GetLargeuMaxLibelleOp(i, rcLigne.left));
    rc.right = std::min<int>(rcLigne.right, nFin);
    clTable.ReduitDesMargeColonne(nPremiere, &rc);
    // The label shares the first column with this operation's value: it
    // ends where the value begins.
    const COperationColonne& clOp = m_tabOperation[nOperation];
    const CAny* pclValeur = clOp.pclGetValeur(nPremiere);
    if (clOp.bColonneAvecOperation(nPremiere) && pclValeur && pclValeur->nGetTypeCode() != ANYTYPE_VIDE) {
        CTString sValeur;
        GetValeurAffFromMem(nOperation, nPremiere, *pclValeur, &sValeur);
        if (sValeur.nTaille() > 0) {
            operation_colonne::CDrawerTotal clDrawer(clTable._pclGetLibelleDrawer(clOp.pGetValeurs(), -2, nPremiere, false));
            if (!clDrawer.p) return false;
            int nLargeur = 0, nHauteur = 0;
            clDrawer.p->GetNeededSizePeintre(clDessin, sValeur.pszGet(), &nLargeur, &nHauteur, 2, 0);
            switch (clDrawer.p->eGetHAlign()) {
                case HALIGN_GAUCHE: return false;
                case HALIGN_CENTRE: rc.right = std::min<int>(rc.right, rc.left + (rc.right - rc.left - nLargeur) / 2); break;
                default: rc.right = std::min<int>(rc.right, rc.right - nLargeur); break;
            }
            if (pbTransparent) *pbTransparent = true;
        }
    }
    if (rc.right <= rc.left || rc.bottom <= rc.top) return false;
    *prcZone = rc;
    return true;
}

void CAllOperationColonne::_DrawLibelleOp(CInfoDessin& clDessin, int nOperation, const tagRECT& rcLigne) {
    tagRECT rc{0, 0, 0, 0};
    bool bTransparent = false;
    if (!_bGetZoneLibelleOp(clDessin, nOperation, rcLigne, &rc, &bTransparent)) return;
    CChampTable& clTable = *m_pclTable;
    const int nPremiere = operation_colonne::nPremiereColonneAffichee(clTable);
    operation_colonne::CDrawerTotal clDrawer(
        clTable._pclGetLibelleDrawer(m_tabOperation[nOperation].pGetValeurs(), -2, nPremiere, false));
    if (!clDrawer.p) return;
    CLibelle clTexte(*clDrawer.p);
    if (bTransparent) clTexte.SetCouleurFond(CCouleur(operation_colonne::kTRANSPARENT));
    clTexte.SetZone(rc);
    clTexte.DrawPeintre(clDessin, m_tabOperation[nOperation].pszGetLibelle(), clTable.bIsGrayed() ? 1 : 0);
}

void CAllOperationColonne::DrawInRect(CInfoDessin& clDessin, const tagRECT& rc, CVueChampTable* pclVue) {
    if (!m_pclTable || rc.right <= rc.left || rc.bottom <= rc.top) return;
    CChampTable& clTable = *m_pclTable;
    if (!pclVue) pclVue = clTable.pclGetVueTable();
    if (!pclVue) return;
    // The background of the table's default cell drawer.
    {
        // (the style's own drawer, not a counted one)
        CLibelle* pclDefaut = clTable.pclGetDefaultLibDrawer(-1);
        IPeintre* pi = clDessin.piGetPeintreNoRef(nullptr);
        if (pclDefaut && pi) {
            const uint32_t n = pclDefaut->clGetCouleurFond().nGetValeur();
            if (n != operation_colonne::kTRANSPARENT && n != operation_colonne::kAUCUNE) {
                tagRECT r = rc;
                clDessin.AppliqueOffset(&r);
                const CBrosse clBrosse{pclDefaut->clGetCouleurFond()};
                pi->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(r));
            }
        }
    }
    const int nLargeurColonnes = clTable.nGetSigmaLargeurColVisible() - clTable.nGetDecalageH();
    pclVue->DessinLigneH(clDessin, rc.left, rc.top, nLargeurColonnes, 1);
    int y = rc.top + 1;
    for (int nOp = 0; nOp < NB_OPERATION; ++nOp) {
        if (!bCalculVisiblePourOperation(nOp)) continue;
        // Reading the values row runs a pending computation first.
        void* pValeurs = clTable.pGetDataLigne(CChampTable::snGetNumLigneFromETypeOperation(nOp));
        if (!pValeurs) continue;
        const int nHauteur = m_tabOperation[nOp].nGetHauteurLigneOp();
        const tagRECT rcLigne{rc.left, y, rc.right, y + nHauteur};
        const std::vector<CTString> tabMasque = _InitTabMasque(nOp);
        std::vector<const wchar_t*> tabPsz;
        tabPsz.reserve(tabMasque.size());
        for (const CTString& s : tabMasque) tabPsz.push_back(s.pszGet() ? s.pszGet() : L"");
        pclVue->AfficheLigneTotaux(nOp, pValeurs, tabPsz.data(), clDessin, rcLigne);
        _DrawLibelleOp(clDessin, nOp, rcLigne);
        y += nHauteur;
    }
    pclVue->DessinLigneH(clDessin, rc.left, y, nLargeurColonnes, 1);
}
