/*
 * Keeps the ordered list of options of a check box and turns the controllers' requests into
 * changes of value, focus, pressed mark and look. The list holds one counted reference per option,
 * and each option carries its own index and a pointer back to the control, so code that reorders
 * or drops options must keep both in step. A click passes through CliqueSurOption, which moves the
 * current option without touching its value; _ChangeValeurOption then toggles it and
 * _onModifByUser runs the modification code, after which the control may be gone. Hit tests use
 * the rectangles of the last layout, or equal cells before any.
 */
#include "gui/controles/Interrupteur.h"

#include <QtWidgets/QWidget>

#include <algorithm>

#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/ControleurChampInterrupteurTable_QT.h"
#include "gui/controles/ControleurChampInterrupteur_QT.h"
#include "gui/controles/Option.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/fenetre/VueBase_QT.h"

namespace {

// The telemetry kind of a change made by the user.
namespace telemetrie_interrupteur {
constexpr EEventTmlObj TLM_MODIF_UTILISATEUR = 3;
}

// The size of the client area the mouse records are given in: the control
// less its frame (and its caption), as the dispatcher measures it.
void TailleClientOptions(CChamp* pcl, int* pnLargeur, int* pnHauteur) {
    // Starts empty and is clamped below, so a frame larger than the control gives a size of 0,
    // never a negative one.
    tagRECT rc{0, 0, 0, 0};
    CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rc);
    *pnLargeur = rc.right > rc.left ? rc.right - rc.left : 0;
    *pnHauteur = rc.bottom > rc.top ? rc.bottom - rc.top : 0;
}

// Keeps a control alive while its code runs and tells whether the code let
// it go (only this reference left: the release destroys it).
class CRefInterrupteur {
public:
    // This reference counts as one in bSeulReste, so a count of 1 means every other holder has let
    // go and the destructor below ends the control's life.
    explicit CRefInterrupteur(CChamp* pcl) : m_pcl(pcl) { m_pcl->AddRef(); }
    ~CRefInterrupteur() { m_pcl->nRelease(); }
    bool bSeulReste() const { return m_pcl->nGetRefFen() <= 1; }
    CRefInterrupteur(const CRefInterrupteur&) = delete;
    CRefInterrupteur& operator=(const CRefInterrupteur&) = delete;

private:
    CChamp* m_pcl;
};

}  // namespace

// The options are only counted here: pclCreateOption is virtual, and a call from the constructor
// would miss a derived class's version. hResInit creates them later. With 0 options and 2 columns
// the column count becomes 1; with 3 options and 2 columns it stays 2.
CInterrupteur::CInterrupteur(int nOptions, int nColonnes) : m_nNbOptionInitial(nOptions < 0 ? 0 : nOptions) {
    SetNbColonne(std::max(1, std::min(nColonnes, nOptions)));
}

CInterrupteur::~CInterrupteur() { _LibereOptions(); }

int32_t CInterrupteur::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CInterrupteur>(ppObjet); }

int CInterrupteur::hResInit() {
    if (CChamp::hResInit() < 0) return static_cast<int>(0x80004005u);
    for (int i = 0; i < m_nNbOptionInitial; ++i) m_tabOptions.push_back(pclCreateOption(i));
    return 0;
}

COption* CInterrupteur::pclCreateOption(int nIndice) {
    return new COption(this, L"Option", eGetDefaultEtat(), eGetDefaultPosition(), nIndice, m_bTroisEtat != 0);
}

QWidget* CInterrupteur::vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                             CVueBase_QT* pclVue) {
    auto* p = new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    p->setFocusPolicy(Qt::StrongFocus);
    // Mouse moves then arrive without a button held down, which following the hovered option
    // depends on.
    p->setAttribute(Qt::WA_MouseTracking, true);
    return p;
}

CControleurBase* CInterrupteur::vpclCreateControleur(int nType) {
    if (nType != 3) return nullptr;
    if (vbEstChampColTable()) return new CControleurChampInterrupteurTable_QT(this);
    return new CControleurChampInterrupteur_QT(this);
}

// ---------------------------------------------------------------------------
// Options

void CInterrupteur::_LibereOptions() {
    for (COption* p : m_tabOptions) {
        // An option is counted and can outlive this release if something else holds it, so its
        // link to the control is cut first.
        p->SetControle(nullptr);
        p->nRelease();
    }
    m_tabOptions.clear();
}

void CInterrupteur::_Renumerote(int nDepuis) {
    for (int i = std::max(0, nDepuis); i < nGetNbOption(); ++i) m_tabOptions[i]->SetIndice(i);
}

void CInterrupteur::SetOptionCount(int n) {
    _LibereOptions();
    for (int i = 0; i < n; ++i) m_tabOptions.push_back(pclCreateOption(i));
    Invalidate(nullptr, 0);
}

int CInterrupteur::AjouteOptionEtendue(const wchar_t* pszLibelle, const wchar_t* pszSousLibelle,
                                       const wchar_t* pszImage) {
    // The count before the append is the new option's index, hence the count less 1 as the answer.
    COption* p = pclCreateOption(nGetNbOption());
    p->SetLibelle(pszLibelle);
    p->SetSousLibelle(pszSousLibelle);
    p->SetImage(pszImage);
    m_tabOptions.push_back(p);
    _OnNbOptionChangeExec();
    return nGetNbOption() - 1;
}

void CInterrupteur::_OnNbOptionChangeExec() {
    if (bVivant()) UpdateGeometry(0, 0);
    Invalidate(nullptr, 0);
}

void CInterrupteur::InsereOptionEtendue(int nIndice, bool bNotifie, const wchar_t* pszLibelle,
                                        const wchar_t* pszSousLibelle, const wchar_t* pszImage) {
    // With 3 options, an index of 9 becomes 3 and the option is appended; a negative index becomes
    // 0.
    nIndice = std::clamp(nIndice, 0, nGetNbOption());
    COption* p = pclCreateOption(nIndice);
    p->SetLibelle(pszLibelle);
    p->SetSousLibelle(pszSousLibelle);
    p->SetImage(pszImage);
    m_tabOptions.insert(m_tabOptions.begin() + nIndice, p);
    // Every option from the insertion point has shifted by one: inserting at 1 among 3 turns the
    // old 1 and 2 into 2 and 3, and their stored indices must follow.
    _Renumerote(nIndice);
    if (bNotifie) {
        if (m_nOptionCourante == nIndice) ++m_nOptionCourante;
        if (m_nOptionSurvolee == nIndice) ++m_nOptionSurvolee;
    }
    _OnNbOptionChangeExec();
}

bool CInterrupteur::bSupprimeOption(int nIndice, bool bNotifie) {
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if ((pclFen && pclFen->bModeEdition()) || !bOptionValide(nIndice)) return false;
    if (bNotifie) {
        // The option is hidden while it is still in the list, so that an override of
        // ControleOptionValide can see it as unavailable and choose another before the indices
        // shift.
        m_tabOptions[nIndice]->SetState(COption::ETAT_INVISIBLE);
        ControleOptionValide();
    }
    m_tabOptions[nIndice]->SetControle(nullptr);
    m_tabOptions[nIndice]->nRelease();
    m_tabOptions.erase(m_tabOptions.begin() + nIndice);
    _Renumerote(nIndice);
    if (bNotifie) _OnNbOptionChangeExec();
    return true;
}

void CInterrupteur::EchangeOption(int a, int b) {
    if (a == b || !bOptionValide(a) || !bOptionValide(b)) return;
    std::swap(m_tabOptions[a], m_tabOptions[b]);
    _Renumerote();
}

const wchar_t* CInterrupteur::pszGetLibelleOption(int i) const {
    return bOptionValide(i) && m_tabOptions[i]->sGetLibelle().pszGet() ? m_tabOptions[i]->sGetLibelle().pszGet() : L"";
}

void CInterrupteur::SetOptionText(int i, const wchar_t* psz) {
    if (!bOptionValide(i)) return;
    m_tabOptions[i]->SetLibelle(psz);
    Invalidate(nullptr, 0);
}

int CInterrupteur::nGetValeurOption(int i) const {
    // An undetermined option also reads 0 here; eGetCheck is the one that tells it from an
    // unchecked one.
    return bOptionValide(i) && m_tabOptions[i]->eGetValeur() == COption::COCHE ? 1 : 0;
}

void CInterrupteur::SetValeurOption(int i, int nValeur) { SetCheck(i, nValeur ? COption::COCHE : COption::DECOCHE); }

int CInterrupteur::eGetCheck(int i) const { return bOptionValide(i) ? m_tabOptions[i]->eGetValeur() : 0; }

void CInterrupteur::SetCheck(int i, int eValeur) {
    if (!bOptionValide(i)) return;
    COption* p = m_tabOptions[i];
    p->SetValeur(eValeur, i == m_nOptionSurvolee, p->bEnfonce());
    Invalidate(nullptr, 0);
}

bool CInterrupteur::bOptionActive(int i) const { return bOptionValide(i) && m_tabOptions[i]->bEstActiveEtVisible(); }

void CInterrupteur::SetOptionActive(int i, bool bActive) {
    SetOptionState(i, bActive ? COption::ETAT_ACTIF : COption::ETAT_GRISE);
}

void CInterrupteur::SetOptionState(int i, int eEtat) {
    if (!bOptionValide(i)) return;
    m_tabOptions[i]->SetState(eEtat);
    Invalidate(nullptr, 0);
    // Called after the new state is stored, since an override judges the options by their current
    // state.
    ControleOptionValide();
}

bool CInterrupteur::bOptionEnfoncee(int i) const { return bOptionValide(i) && m_tabOptions[i]->bEnfonce(); }

void CInterrupteur::SetOptionEnfoncee(int i, bool bEnfoncee) {
    if (bOptionValide(i)) m_tabOptions[i]->SetEnfonce(bEnfoncee);
}

bool CInterrupteur::bOptionFocus(int i) const { return bOptionValide(i) && m_tabOptions[i]->bFocus(); }

void CInterrupteur::SetOptionFocus(int i, bool bFocus) {
    if (bOptionValide(i)) m_tabOptions[i]->SetFocus(bFocus);
}

CInterrupteur::EDessinOption CInterrupteur::eGetDessinOption(int i) const {
    return bOptionValide(i) ? static_cast<EDessinOption>(m_tabOptions[i]->nGetDessin()) : OPTION_NORMALE;
}

void CInterrupteur::RedessineOption(int i, EDessinOption eDessin) {
    if (!bOptionValide(i)) return;
    COption* p = m_tabOptions[i];
    p->SetDessin(eDessin);
    // The option under the mouse keeps its hovered appearance even when asked for the normal look,
    // for instance when it loses the focus to another option.
    p->bModifyAppearance(eDessin == OPTION_SURVOLEE || i == m_nOptionSurvolee, eDessin == OPTION_ENFONCEE, true);
    Invalidate(nullptr, 0);
}

int CInterrupteur::nGetSafeNbColonne() const { return std::max(1, std::min(nGetNbColonne(), nGetNbOption())); }

// ---------------------------------------------------------------------------
// Layout

void CInterrupteur::GetRectOption(int i, tagRECT* prc) {
    *prc = tagRECT{0, 0, 0, 0};
    const int nLignes = nGetNbLigne();
    if (!bOptionValide(i) || nLignes == 0) return;
    // The rectangle of the last layout; equal cells before any layout.
    const tagRECT& rDispose = m_tabOptions[i]->GetRectOption();
    // A laid-out rectangle with a real area wins; an empty one falls through to the equal cells.
    if (rDispose.right > rDispose.left && rDispose.bottom > rDispose.top) {
        *prc = rDispose;
        return;
    }
    int nLargeur = 0, nHauteur = 0;
    TailleClientOptions(this, &nLargeur, &nHauteur);
    // Options fill a column before the next one starts. With 5 options in 2 columns there are 3
    // rows, so option 4 falls in column 1, row 1.
    const int nColonne = i / nLignes;
    const int nLigne = i % nLignes;
    // Cell edges by proportion, so that the cells tile the client area.
    prc->left = static_cast<int>(static_cast<int64_t>(nLargeur) * nColonne / nGetNbColonne());
    // The right edge uses the same formula as the next cell's left edge, so rounding leaves no gap
    // or overlap: a width of 100 in 3 columns gives edges 0, 33, 66 and 100. The product is taken
    // in 64 bits to avoid overflow.
    prc->right = static_cast<int>(static_cast<int64_t>(nLargeur) * (nColonne + 1) / nGetNbColonne());
    prc->top = static_cast<int>(static_cast<int64_t>(nHauteur) * nLigne / nLignes);
    prc->bottom = static_cast<int>(static_cast<int64_t>(nHauteur) * (nLigne + 1) / nLignes);
}

bool CInterrupteur::bPointDansOption(int i, int nX, int nY) {
    tagRECT rc;
    GetRectOption(i, &rc);
    // With the pictogram look the option reaches down to its hit rectangle.
    if (m_bLookVista) {
        const tagRECT& rHit = m_tabOptions[i]->rGetRectHit();
        if (rHit.right > rHit.left && rHit.bottom > rHit.top) rc = rHit;
    }
    // Right and bottom edges are excluded, so a point on a shared edge belongs to one cell only
    // and an empty rectangle holds none.
    return nX >= rc.left && nX < rc.right && nY >= rc.top && nY < rc.bottom;
}

int CInterrupteur::nGetOptionFromPos(int nX, int nY) {
    for (int i = 0; i < nGetNbOption(); ++i)
        if (bPointDansOption(i, nX, nY)) return i;
    return -1;
}

int CInterrupteur::nGetOptionActiveSuivante(int i) const {
    // An index below -1 counts as -1, which starts the search at option 0; i itself is never
    // tested.
    for (int j = (i < -1 ? -1 : i) + 1; j < nGetNbOption(); ++j)
        if (m_tabOptions[j]->bEstActiveEtVisible()) return j;
    return -1;
}

int CInterrupteur::nGetOptionActivePrecedente(int i) const {
    // An index past the end counts as the option count, which starts the search at the last
    // option.
    for (int j = (i > nGetNbOption() ? nGetNbOption() : i) - 1; j >= 0; --j)
        if (m_tabOptions[j]->bEstActiveEtVisible()) return j;
    return -1;
}

int CInterrupteur::nGetOptionActiveColonnePrecedente(int i) const {
    const int nLignes = nGetNbLigne();
    if (!bOptionValide(i) || nLignes == 0) return -1;
    // One column back on the same row is nLignes indices less: with 3 rows, option 4 leads to
    // option 1, then to -2, which ends the search.
    for (int j = i - nLignes; j >= 0; j -= nLignes)
        if (m_tabOptions[j]->bEstActiveEtVisible()) return j;
    return -1;
}

int CInterrupteur::nGetOptionActiveColonneSuivante(int i) const {
    const int nLignes = nGetNbLigne();
    if (!bOptionValide(i) || nLignes == 0) return -1;
    // The last column may be shorter: with 5 options in 3 rows, going right from option 2 gives 5,
    // past the end, so the answer is -1.
    for (int j = i + nLignes; j < nGetNbOption(); j += nLignes)
        if (m_tabOptions[j]->bEstActiveEtVisible()) return j;
    return -1;
}

// ---------------------------------------------------------------------------
// What the controllers do

void CInterrupteur::CliqueSurOption(int nOption, int bEnfonce, int bImmediat) {
    if (!bOptionValide(nOption)) return;
    // The old current option loses its focus mark and look before the index moves on; clicking the
    // current option again skips this.
    if (bOptionValide(m_nOptionCourante) && m_nOptionCourante != nOption) {
        SetOptionFocus(m_nOptionCourante, false);
        RedessineOption(m_nOptionCourante, OPTION_NORMALE);
    }
    m_nOptionCourante = nOption;
    SetOptionFocus(nOption, true);
    if (bEnfonce) SetOptionEnfoncee(nOption, true);
    // Without a press the option keeps the look it had, so a hovered option stays hovered.
    RedessineOption(nOption, bEnfonce ? OPTION_ENFONCEE : eGetDessinOption(nOption));
    if (bImmediat) UpdateWindow();
}

void CInterrupteur::_ChangeValeurOption(int nOption) {
    if (!bOptionValide(nOption)) return;
    COption* p = m_tabOptions[nOption];
    // NULL is cleared before the value is read, so the toggle starts from a real value.
    p->SetValeurNull(false);
    const int e = p->eGetValeur();
    int eApres = e == COption::DECOCHE ? COption::COCHE : COption::DECOCHE;
    // With three states the cycle is 2 (unchecked), 1 (checked), 3 (undetermined), then 2 again.
    // With two states, anything but unchecked becomes unchecked.
    if (m_bTroisEtat && e == COption::COCHE) eApres = COption::INDETERMINE;
    SetCheck(nOption, eApres);
}

bool CInterrupteur::_onModifByUser() {
    CTelemetrieObj clTelemetrie;
    clTelemetrie.DebutEveEtTrt(this, telemetrie_interrupteur::TLM_MODIF_UTILISATEUR, m_nOptionCourante + 1, EVE_MODIFICATION);
    // Ends the telemetry on every way out. Locals are destroyed in reverse order, so clRef
    // releases the control first and Fin runs after that.
    struct CFinTelemetrie {
        CTelemetrieObj& cl;
        ~CFinTelemetrie() { cl.Fin(); }
    } clFin{clTelemetrie};
    CRefInterrupteur clRef(this);
    SetModifie(1);
    m_bValeurNull = 0;
    _AvantExecCodeModif();
    // A table column's control leaves its code to the table.
    if (!vbEstChampColTable()) ExecutePCode(EVE_MODIFICATION);
    // The code may have dropped the last outside reference. The control is still alive here only
    // through clRef, so nobody is notified and the caller is told to leave it alone.
    if (clRef.bSeulReste()) return false;
    if (bDansZROuColonne())
        SignaleModifSaisieAuConteneur();
    else if (CFenPrincipale* pclFen = pclGetFenPrincipale())
        pclFen->SignaleModifChamp(this);
    // The control can survive while its widget does not; that also answers false.
    return bVivant();
}

bool CInterrupteur::bDansZROuColonne() { return piGetZROuColConteneurParentNoRef() != nullptr || vbEstChampColTable(); }

void CInterrupteur::SignaleModifSaisieAuConteneur() {
    CObjetAPCodeOBJ* pcl = piGetZROuColConteneurParentNoRef();
    // Without a looper or column container, a table column's control reports to its parent
    // control.
    if (!pcl && vbEstChampColTable()) pcl = pclGetChampParent();
    // A null or a container without this interface gives a null cast, and the change is then not
    // reported.
    if (auto* pi = dynamic_cast<IAvisModifSaisie*>(pcl)) pi->vonModifSaisieByUser(this);
}
