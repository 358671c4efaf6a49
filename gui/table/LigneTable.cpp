/*
 * Gives programs access to one row of a table control: its cells, value, state, selection, height,
 * colours and font. The object stores just the table, on which it holds a reference, and a row
 * number; the data stays in the table and its cell styles. Readers check that the row exists and
 * otherwise return a neutral value, while most writers first go through _bPrepareEcriture, which
 * can append the row when the object stands for one still to be added. Look properties are written
 * into the style of each cell in the row and read back from the first cell. A writer changes the
 * data first and asks for the redraw afterwards.
 */
#include "gui/table/LigneTable.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "base/abi/INiveauPile.h"
#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/Langue.h"
#include "base/values/Any.h"
#include "gui/draw/Police.h"
#include "gui/habillage/ChaineGraphique.h"
#include "gui/listes/ChampListe.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleListe.h"
#include "gui/table/AllOperationColonne.h"
#include "gui/table/CelluleTable.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace ligne_table {

// The first value is what a language colour of -3 becomes. The second is not written in this code;
// the background getter turns it into the first before converting.
constexpr uint32_t nSANS_COULEUR = 0xFF000000u;
constexpr uint32_t nCOULEUR_AUTO = 0xFF000001u;

// A language colour: -3 is no colour, anything else through the common rule.
uint32_t dwCouleurDepuisKL(const CAny& clValeur) {
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(clValeur, &nOk);
    // The -3 counts only if the conversion to integer succeeded; a value that is not a number goes
    // to the common rule whatever n holds.
    if (nOk && n == -3) return nSANS_COULEUR;
    return CFenCommun::_clGetCouleurFromKL(clValeur, nSANS_COULEUR);
}

// Decides whether the background style setter tries to read its value as a gradient description
// before taking it as a number.
bool bTypeTexte(unsigned n) { return n == 110 || n == 81 || n == 134 || (n >= 16 && n <= 23); }

// "NAME[n]" with the row numbered from 1 (0 for the row still to be added).
CTString sNomLigne(const wchar_t* pszNom, int64_t nLigne) {
    // Row 4 gives "[5]"; a negative row and the row to be added give "[0]". The number is thus
    // never negative and has at most 19 digits, so with brackets and terminator it needs 22 of the
    // 32 characters.
    const long long nNumero = (nLigne == CLigneTable::LIGNE_A_AJOUTER || nLigne < 0) ? 0 : nLigne + 1;
    CTString s(pszNom ? pszNom : L"");
    wchar_t sz[32];
    std::swprintf(sz, 32, L"[%lld]", nNumero);
    s.Add(sz);
    return s;
}

}  // namespace ligne_table

// Accepts a null table, as the factory passes, and does not check the row number, so each method
// has to test both. The reference taken here keeps the table alive while a program holds the row,
// and the destructor gives it back.
CLigneTable::CLigneTable(CChampTable* pclTable, int64_t nLigne) : m_pclTable(pclTable), m_nLigne(nLigne) {
    if (m_pclTable) m_pclTable->AddRef();
}

CLigneTable::~CLigneTable() {
    if (m_pclTable) m_pclTable->nRelease();
}

// Returns -1 without a place for the result, otherwise 0. The object is stored as a
// CObjetAPCodeOBJ*, so the receiver must cast the void* back to that type and no other.
int32_t CLigneTable::hResCreateInstance(void** ppObjet) {
    if (!ppObjet) return -1;
    *ppObjet = static_cast<CObjetAPCodeOBJ*>(new CLigneTable(nullptr, 0));
    return 0;
}

// The factory's row 53.
int32_t OBJ_hResCreateInstanceLigneTable(void** ppObjet) { return CLigneTable::hResCreateInstance(ppObjet); }

IVM* CLigneTable::piGetVM() { return m_pclTable ? m_pclTable->piGetVM() : nullptr; }

INQContextExtended* CLigneTable::pclGetNQContext() { return m_pclTable ? m_pclTable->pclGetNQContext() : nullptr; }

// True for 0 up to the number of rows minus 1, counted afresh at each call because rows may have
// been removed since this object was made.
bool CLigneTable::bLigneExiste() const {
    return m_pclTable && m_nLigne >= 0 && m_nLigne != LIGNE_A_AJOUTER && m_nLigne < m_pclTable->llListeOccurrence();
}

// Must come first in a writer that touches the row. It may change m_nLigne: in a table of 3 rows,
// a write to the row to be added makes the count 4 and binds this object to the new row, so the
// next write through it changes that row instead of adding another.
bool CLigneTable::_bPrepareEcriture() {
    if (!m_pclTable || m_nLigne < 0) return false;
    if (m_nLigne == LIGNE_A_AJOUTER) {
        const int64_t nAvant = m_pclTable->llListeOccurrence();
        const int64_t nNouvelle = m_pclTable->nTableAjouteVide(1);
        // Only a row that came counts (a file-bound table may store none).
        if (nNouvelle < 0 || m_pclTable->llListeOccurrence() != nAvant + 1) return false;
        m_nLigne = nNouvelle;
    }
    return bLigneExiste();
}

// Needs a table and an existing row, which callers ensure through _bPrepareEcriture. Missing
// styles are created on the way, and a column that still yields none is skipped. The column count
// is read once, so the callback must not add or remove columns.
template <class F>
void CLigneTable::_PourChaqueStyleCellule(F&& pfn) {
    for (int i = 0, n = m_pclTable->nGetNbColonneEtAttribut(); i < n; ++i)
        if (CStyleCellule* pcl = m_pclTable->pclGetOrCreateStyleCell(m_nLigne, i)) pfn(*pcl, i);
}

// Unlike the writing loop, this creates nothing, so reading a property leaves the table unchanged.
// Column 0 stands for the whole row: if a cell elsewhere was styled on its own, the row does not
// report it.
CStyleCellule* CLigneTable::_pclPremierStyleCellule() const {
    if (!bLigneExiste() || m_pclTable->nGetNbColonneEtAttribut() == 0) return nullptr;
    return m_pclTable->pclGetStyleCell(m_nLigne, 0);
}

// ---------------------------------------------------------------------------
// Elements

CObjetAPCode* CLigneTable::PICreeSousObjetIndice(int nIndice, CXError* pclErreur) {
    if (!m_pclTable) return nullptr;
    const int nNb = m_pclTable->nGetNbColonneEtAttribut();
    // Programs number cells from 1, the table from 0. With 3 columns, 1..3 are accepted and 3
    // becomes column 2, while 0 and 4 fill in the error, if one was supplied, and return null.
    if (nIndice < 1 || nIndice > nNb) {
        if (pclErreur) {
            const CTString sNom = ligne_table::sNomLigne(m_pclTable->pszGetName(), m_nLigne);
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), nERREUR_ELEMENT, nIndice, sNom.pszGet(), nNb);
        }
        return nullptr;
    }
    return new CCelluleTable(m_pclTable, m_nLigne, nIndice - 1);
}

// Columns are searched in creation order and come before the base class, so a column whose name
// equals an inherited one hides it. The base is asked only when no column matches.
CObjetAPCodeOBJ* CLigneTable::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    if (m_pclTable)
        for (int i = 0, n = m_pclTable->nGetNbColonneEtAttribut(); i < n; ++i)
            if (CColonneDeTable* pcl = m_pclTable->pclGetColonneByCreateOrder(i); pcl && pcl->vbIsNamedStandard(clNom))
                return pcl->pclCreateCelluleModeDeleteOnReleaseFirstRef(m_nLigne);
    return CObjetAPCodeOBJ::vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags);
}

// ---------------------------------------------------------------------------
// Values

void CLigneTable::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    // Without a stack level nothing is done. Past this point each path pushes exactly one value,
    // even for a missing row, so the stack stays balanced.
    if (!piNiveau) return;
    CAny clValeur;
    if (bLigneExiste()) {
        const long nLigne = static_cast<long>(m_nLigne);
        // A row filled from a dynamic-object source keeps its stored
        // member's value in its style.
        const STElemListe* pst = m_pclTable->bAccesMosa() ? m_pclTable->pstGetValLigne(nLigne) : nullptr;
        if (!(pst && pst->pclStyleLigne && pst->pclStyleLigne->bGetValRubMemoriseeMosa(&clValeur)))
            m_pclTable->GetPropValeurLigne(nLigne, &clValeur, false, 0);
        const unsigned nType = clValeur.nGetTypeCode();
        // Wide strings are converted to the table's code page in ANSI mode; numbers and other
        // types go out as they are. The missing-row branch applies the table's string mode to its
        // empty text too.
        if ((nType == ANYTYPE_KLPSTRW || nType == ANYTYPE_KLDSTRW) && m_pclTable->bCompatAnsi())
            CFenCommun::__GetProp_CastA(m_pclTable->dwGetCodePage(), &clValeur);
    } else if (m_pclTable) {
        m_pclTable->AffecteAouWSerlonCompat(L"", &clValeur, m_pclTable->dwGetCodePage());
    } else {
        SetCAnyTexte(&clValeur, L"");
    }
    piNiveau->vEmpileAny(clValeur);
}

void CLigneTable::xSet_PropValeur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    m_pclTable->ListeModifie(static_cast<long>(m_nLigne), psz ? psz : L"");
}

// Differs from the plain value by the true passed to GetPropValeurLigne, and does not look at the
// member value kept in the row's style.
void CLigneTable::xGet_PropValeurAffichee(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyTexte(pclResultat, L"");
    m_pclTable->GetPropValeurLigne(static_cast<long>(m_nLigne), pclResultat, true, 0);
}

void CLigneTable::xGet_PropNom(CAny* pclResultat, const STProp*) {
    if (!m_pclTable) return SetCAnyTexte(pclResultat, L"");
    SetCAnyTexte(pclResultat, ligne_table::sNomLigne(m_pclTable->pszGetName(), m_nLigne).pszGet());
}

void CLigneTable::xGet_PropLibelle(CAny* pclResultat, const STProp*) {
    // The label exists for automatic total rows alone, and the row number itself tells which
    // operation it belongs to. Other rows read as empty text and ignore writing. The test replaces
    // bLigneExiste and _bPrepareEcriture here, so no row is ever added.
    if (!m_pclTable || !CChampTable::sbEstIndiceTotalAutoDirect(m_nLigne)) return SetCAnyTexte(pclResultat, L"");
    const int nOperation = CChampTable::seGetOperationTableFromNumLigne(m_nLigne);
    SetCAnyTexte(pclResultat, m_pclTable->clGetTotaux().clGetOperation(nOperation).pszGetLibelle());
}

void CLigneTable::xSet_PropLibelle(const CAny& clValeur, const STProp*) {
    if (!m_pclTable || !CChampTable::sbEstIndiceTotalAutoDirect(m_nLigne)) return;
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
    const int nOperation = CChampTable::seGetOperationTableFromNumLigne(m_nLigne);
    m_pclTable->clGetTotaux().clGetOperation(nOperation).SetLibelle(psz ? psz : L"");
    m_pclTable->_InvalidateTotauxNC();
}

// ---------------------------------------------------------------------------
// State, visibility, selection

int CLigneTable::vnGetProp_Etat() {
    // A missing row reads as 0. Should several marks be set, the greyed one wins over state 5, and
    // state 5 over state 1.
    if (!bLigneExiste()) return 0;
    const uint32_t dw = m_pclTable->dwGetLigneFlags(static_cast<long>(m_nLigne));
    if (dw & STElemListe::GRISEE) return 4;
    if (dw & STElemListe::ETAT_TABLE) return 5;
    return (dw & ETAT_ACTIF) ? 1 : 0;
}

void CLigneTable::xSet_PropEtat(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_nLigne);
    // Bit 0x4000 is dropped before the comparison, so 0x4004 sets state 4. A value other than 1, 4
    // or 5 just clears the three marks and reads back as 0.
    const int nEtat = nGetINTFromCAnyValDefaut(clValeur, 0) & ~0x4000;
    // The state-1 mark goes with the other states too: the row reads back
    // the state last written, not a 1 left from before.
    uint32_t dw = m_pclTable->dwGetLigneFlags(nLigne) & ~(STElemListe::GRISEE | STElemListe::ETAT_TABLE | ETAT_ACTIF);
    if (nEtat == 4) dw |= STElemListe::GRISEE;
    if (nEtat == 5) dw |= STElemListe::ETAT_TABLE;
    if (nEtat == 1) dw |= ETAT_ACTIF;
    m_pclTable->SetLigneFlags(nLigne, dw);
    // The cells read the row's state as they are drawn.
    m_pclTable->InvalidateElement(nLigne, 0);
}

void CLigneTable::xSet_PropVisible(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_nLigne);
    const uint32_t dwAvant = m_pclTable->dwGetLigneFlags(nLigne);
    const uint32_t dwApres =
        bGetBOOLFromCAny(clValeur) ? (dwAvant & ~STElemListe::MASQUEE) : (dwAvant | STElemListe::MASQUEE);
    // Writing the same visibility again stops here, which spares the table its update. When there
    // is a change, the flags are stored before the table is notified, so that it finds the new
    // state.
    if (dwApres == dwAvant) return;
    m_pclTable->SetLigneFlags(nLigne, dwApres);
    m_pclTable->vonChangeVisibiliteLigne(nLigne);
}

bool CLigneTable::vbGetProp_Visible() {
    return bLigneExiste() && !(m_pclTable->dwGetLigneFlags(static_cast<long>(m_nLigne)) & STElemListe::MASQUEE);
}

void CLigneTable::xGet_PropSelectionnee(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, bLigneExiste() && m_pclTable->bIsSelected(static_cast<long>(m_nLigne)));
}

void CLigneTable::xSet_PropSelectionnee(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const long nLigne = static_cast<long>(m_nLigne);
    // Selecting adds to the current selection in a multi-selection table and goes through the
    // single-row call otherwise.
    if (!bGetBOOLFromCAny(clValeur))
        m_pclTable->ListeSelectMoinsNL(nLigne);
    else if (m_pclTable->bMultiSelection())
        m_pclTable->ListeSelectPlusNL(nLigne);
    else
        m_pclTable->ListeSelectNL(nLigne);
}

void CLigneTable::xGet_PropEnroule(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, bLigneExiste() && (m_pclTable->dwGetLigneFlags(static_cast<long>(m_nLigne)) &
                                                   STElemListe::MASQUE_REPLIEE) != 0);
}

// ---------------------------------------------------------------------------
// Look

int CLigneTable::vnGetProp_Hauteur() {
    if (!bLigneExiste()) return 0;
    // The separator is taken off, as in the setter, so that both speak of the same height: a row
    // of 25 with a separator of 1 gives 24, which is then converted to the program's unit.
    const int n = m_pclTable->nHauteurLigneSansRupture(m_nLigne) - m_pclTable->_nSeparateurLigne();
    return m_pclTable->nConvertAPIVersCODEKL(std::max(0, n), 0);
}

void CLigneTable::xSet_PropHauteur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const int nHauteur = std::max(0, m_pclTable->nConvertCODEKLVersAPI(nGetINTFromCAnyValDefaut(clValeur, 0), 0));
    const int nActuelle = m_pclTable->nHauteurLigneSansRupture(m_nLigne) - m_pclTable->_nSeparateurLigne();
    if (nHauteur == nActuelle) {
        // A hierarchical table also compares the height set by program.
        int nParCode = 0;
        // In an ordinary table an equal height ends the call. In a hierarchical one the height may
        // match without having been set by program, and it must then still be recorded; the call
        // ends only if the recorded height is equal too.
        if (!m_pclTable->vpclCastToTableHierarchique() ||
            (m_pclTable->bHauteurLigneAffecteParCode(m_nLigne, &nParCode) && nParCode == nHauteur))
            return;
    }
    // During a background run the height is set with 0 as last argument and the whole control is
    // invalidated here instead, provided it is still alive.
    const bool bArrierePlan = m_pclTable->bParcourtEnTacheDeFondEnCours();
    m_pclTable->_SetHauteurLigneTableParam(m_nLigne, nHauteur, bArrierePlan ? 0 : 1);
    if (bArrierePlan && m_pclTable->bVivant()) m_pclTable->Invalidate(nullptr, 0);
}

// Tries the first cell's style, then the row's own style, then the default drawer, moving on while
// the colour is undefined. If none defines one, the result is 0.
void CLigneTable::xGet_PropCouleur(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyEntier(pclResultat, 0);
    uint32_t dw = COULEUR_INDEFINIE;
    // What was written through the row (every cell style) reads back first.
    if (const CStyleCellule* pcl = _pclPremierStyleCellule()) dw = pcl->clGetCouleur().nGetValeur();
    if (dw == COULEUR_INDEFINIE) {
        const STElemListe* pst = m_pclTable->pstGetValLigne(static_cast<long>(m_nLigne));
        if (pst && pst->pclStyleLigne) dw = pst->pclStyleLigne->clGetLibelleLigne().clGetCouleur().nGetValeur();
    }
    if (dw == COULEUR_INDEFINIE)
        if (CLibelle* pcl = m_pclTable->pclGetDefaultLibDrawer(m_nLigne)) dw = pcl->clGetCouleur().nGetValeur();
    SetCAnyEntier(pclResultat, dw == COULEUR_INDEFINIE ? 0 : CFenCommun::_nGetKLReturnValueFromCCouleur(dw));
}

void CLigneTable::xSet_PropCouleur(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const CCouleur cl(ligne_table::dwCouleurDepuisKL(clValeur));
    // In the row at the current position, the table is told of each cell's new colour, after the
    // style has received it, so that an entry in progress can follow.
    const bool bEnSaisie = m_nLigne == static_cast<int64_t>(m_pclTable->nGetValeurPosition());
    _PourChaqueStyleCellule([&](CStyleCellule& clStyle, int nCol) {
        clStyle.SetCouleur(cl);
        if (bEnSaisie) m_pclTable->onCouleurCelluleChange(m_nLigne, nCol);
    });
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

void CLigneTable::xGet_PropCouleurFond(CAny* pclResultat, const STProp*) {
    if (!bLigneExiste()) return SetCAnyEntier(pclResultat, 0);
    uint32_t dw = COULEUR_INDEFINIE;
    if (const CStyleCellule* pcl = _pclPremierStyleCellule()) dw = pcl->clGetCouleurFond().nGetValeur();
    if (dw == COULEUR_INDEFINIE)
        if (CLibelle* pcl = m_pclTable->pclGetDefaultLibDrawer(m_nLigne)) dw = pcl->clGetCouleurFond().nGetValeur();
    // An automatic background is reported as no colour. An undefined one, left after both sources
    // have been tried, gives 0.
    if (dw == ligne_table::nCOULEUR_AUTO) dw = ligne_table::nSANS_COULEUR;
    SetCAnyEntier(pclResultat, dw == COULEUR_INDEFINIE ? 0 : CFenCommun::_nGetKLReturnValueFromCCouleur(dw));
}

void CLigneTable::xSet_PropCouleurFond(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    // The automatic-entry row becomes a row of its own first.
    if (m_pclTable->vbLigneSaisieAuto(static_cast<long>(m_nLigne))) m_pclTable->xnTableAjoute_55(L"", 128);
    // The table may have changed in the previous step, so the row is checked again before its
    // number is used.
    if (!bLigneExiste()) return;
    m_pclTable->SetPropCouleurFondLigne(m_nLigne, ligne_table::dwCouleurDepuisKL(clValeur));
}

void CLigneTable::xGet_PropStyleFond(CAny* pclResultat, const STProp*) {
    const CStyleCellule* pcl = _pclPremierStyleCellule();
    SetCAnyEntier(pclResultat, pcl ? pcl->nGetModeDessin() : 0);
}

void CLigneTable::xSet_PropStyleFond(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    CTString sDegrade;
    bool bDegrade = false;
    if (ligne_table::bTypeTexte(clValeur.nGetTypeCode())) {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        // Text counts as a gradient only if it converts and is recognised as one; otherwise it
        // falls through to the integer conversion, with 0 as default. The value 3 thus sets
        // drawing mode 3 in each cell.
        bDegrade = nOk && bChaineGraphiqueFondDegrade(psz, &sDegrade);
    }
    const int nMode = bDegrade ? 0 : nGetINTFromCAnyValDefaut(clValeur, 0);
    _PourChaqueStyleCellule([&](CStyleCellule& clStyle, int) {
        if (bDegrade)
            clStyle.SetBrushFondDegradeFromSTR(sDegrade.pszGet() ? sDegrade.pszGet() : L"");
        else
            clStyle.SetModeDessin(nMode);
    });
    if (bDegrade) m_pclTable->SetColonneAvecDegrade();
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

void CLigneTable::xSet_PropPoliceAlphabet(const CAny& clValeur, const STProp*) {
    if (!_bPrepareEcriture()) return;
    const int nJeu = nGetINTFromCAnyValDefaut(clValeur, 0);
    // 65001 (UTF-8) is a code page, not a character set.
    const int nCodePage = nJeu == 65001 ? 65001 : static_cast<int>(dwGetCodePageFromCharset(nJeu));
    _PourChaqueStyleCellule([&](CStyleCellule& clStyle, int) { clStyle.SetCodePage(nCodePage); });
    CPolice* pclPolice = vpclGetGetPolice();
    if (!pclPolice) return;
    CLogFont96 st = pclPolice->stGetLogFont();
    // lfCharSet is one byte, and 65001 cut to a byte would be 233, an unrelated character set. For
    // UTF-8 the font therefore keeps its set and only the styles' code page changes.
    if (nJeu != 65001) st.lfCharSet = static_cast<uint8_t>(nJeu);
    // The changed copy of the first cell's font goes to the whole row, so cells that had different
    // fonts end up with the same one. The undefined colour tells vSetFont to leave the text
    // colours alone.
    vSetFont(st, COULEUR_INDEFINIE);
}

void CLigneTable::vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) {
    if (!_bPrepareEcriture()) return;
    _PourChaqueStyleCellule([&](CStyleCellule& clStyle, int) {
        clStyle.SetPoliceLibelle(stLogFont);
        if (clCouleur != COULEUR_INDEFINIE) clStyle.SetCouleur(CCouleur(clCouleur));
    });
    // A new font can change the height the row needs, so the automatic height is handled before
    // the redraw is requested.
    m_pclTable->_GestionHauteurLigneAuto(m_nLigne, 4, -1);
    m_pclTable->InvalidateElement(static_cast<long>(m_nLigne), 0);
}

// Returns null for a missing row or when no default drawer exists, so callers must test it. The
// pointer belongs to the style or the drawer and is not the caller's to delete.
CPolice* CLigneTable::vpclGetGetPolice() {
    if (!bLigneExiste()) return nullptr;
    if (CStyleCellule* pcl = _pclPremierStyleCellule()) return pcl->pclGetPolice();
    CLibelle* pcl = m_pclTable->pclGetDefaultLibDrawer(m_nLigne);
    return pcl ? pcl->pclGetPolice() : nullptr;
}

// The table's row object.
CObjetAPCode* CChampTable::_vpiNewObjetIndice(int64_t nLigne) { return new CLigneTable(this, nLigne); }

// An automatic-entry row asked for by a row control: one empty row added.
int64_t CChampTable::vnAjouteLigneVidePourSaisieAuto() { return nTableAjouteVide(1); }
