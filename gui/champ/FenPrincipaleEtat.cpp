// The main window's state beyond its controls: construction defaults, the
// style, the title, the background, the initial client size, the minimum
// size, the palette, menu options by ID and the window's side of layouts.
#include <QtWidgets/QWidget>

#include "base/abi/IDumpMemoire.h"
#include "base/gdi/Couleur.h"
#include "gui/champ/BarreMessage.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"  // GP
#include "gui/champ/PlanDeLaFenetre.h"
#include "gui/draw/PaletteDonneCouleur.h"
#include "gui/habillage/Decor9Images.h"
#include "gui/habillage/DessinInterpChaine.h"
#include "gui/application/Exe.h"
#include "gui/fenetre/FenQT.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleFenPrincipale.h"

// Whether a layout of the table is being applied (the layouts area).
__attribute__((weak)) bool FENP_bInAppliqueTableAgencement(const CTableAgencement* pclTable);
// Declared weak: when no linked module defines it, its address is null, so _LibereEtat tests the
// name before calling it.
__attribute__((weak)) void FENP_DetruitTableAgencement(CTableAgencement* pclTable);

// The window owns the plans object and the message bar through plain pointers; _LibereEtat deletes
// both. The bar receives the window's address while the window is still being built.
CFenPrincipale::CFenPrincipale()
    : m_clCouleurTexteAuto(CCouleur::SysTexte.nGetValeur()),
      m_pclPlans(new CPlanDeLaFenetre()),
      m_pclBarreMessage(new CBarreMessage(this)) {
    m_nLargeurMax = TAILLE_MAX_FEN;
    m_nHauteurMax = TAILLE_MAX_FEN;
    // The style exists from construction on, so the background colour can be asked for before any
    // description of the window is read.
    hResCreateStyle();
}

// The caller gets a CObjet pointer, reached through the CFenCommun base, and must cast the void
// pointer back to CObjet and nothing else: with several bases, another type may sit at another
// address.
int32_t CFenPrincipale::hResCreateInstance(void** ppObjet) {
    // A null destination fails with a negative code before anything is allocated.
    if (!ppObjet) return static_cast<int32_t>(0x80004003u);
    *ppObjet = static_cast<CObjet*>(static_cast<CFenCommun*>(new CFenPrincipale()));
    return 0;
}

// The object factory's entry of type 1.
int32_t OBJ_hResCreateInstanceFenPrincipale(void** ppObjet) { return CFenPrincipale::hResCreateInstance(ppObjet); }

// Each pointer is set to null once its object is given up, and the group list is emptied, so a
// second call finds nothing left to free. The table, the plans and the bar are destroyed outright;
// the background, the palette and the groups only lose the window's reference.
void CFenPrincipale::_LibereEtat() {
    if (m_pclTableAgencement) {
        if (FENP_DetruitTableAgencement) FENP_DetruitTableAgencement(m_pclTableAgencement);
        m_pclTableAgencement = nullptr;
    }
    if (m_pclDecorFond) {
        m_pclDecorFond->nRelease();
        m_pclDecorFond = nullptr;
    }
    if (m_pclPalette) {
        m_pclPalette->Release();
        m_pclPalette = nullptr;
    }
    delete m_pclPlans;
    m_pclPlans = nullptr;
    // GP: a group object the program still holds answers as window-less.
    for (CGroupeChamp* pcl : m_tabGroupeChampObjets) {
        // Detach comes before release: the release may free the group, and a group that survives
        // must already have lost its link to this window.
        pcl->vDetacheFenetre();
        pcl->nRelease();
    }
    m_tabGroupeChampObjets.clear();
    delete m_pclBarreMessage;
    m_pclBarreMessage = nullptr;
}

int CFenPrincipale::hResCreateStyle() {
    // The old style goes first, since m_pclStyle is overwritten below and would otherwise be the
    // last pointer to it.
    DeleteStyle();
    CStyleFenPrincipale* pclStyle = new CStyleFenPrincipale(nullptr);
    pclStyle->SetCouleurFond(CCouleur::Sys3DBouton);
    m_pclStyle = pclStyle;
    return 0;
}

// Null when there is no style or when it is of another class, so callers test the result.
CStyleFenPrincipale* CFenPrincipale::pclGetStyleFen() const { return dynamic_cast<CStyleFenPrincipale*>(m_pclStyle); }

uint32_t CFenPrincipale::_vclGetBackGroundColor() {
    const CStyleFenPrincipale* pclStyle = pclGetStyleFen();
    // A real colour always: the style's frame background, white where it
    // has none (-1) or is transparent (a window has nothing behind it).
    const unsigned nRVB = pclStyle ? static_cast<unsigned>(pclStyle->clGetCouleurFond()) : 0xFFFFFFFFu;
    // Without a style the value is 0xFFFFFFFF and the answer is white; 0xFF000000 also gives
    // white; 0x00C0C0C0 comes back unchanged.
    return nRVB == 0xFFFFFFFFu || nRVB == 0xFF000000u ? static_cast<unsigned>(CCouleur::Blanc) : nRVB;
}

// SetTitre: FenPrincipaleFond.cpp, with the project-name markers.

void CFenPrincipale::SetFondDegrade(const CFondDegrade* pclFond) {
    // A null gradient only lowers the flag and leaves the last one stored, so m_clFondDegrade has
    // a meaning only while the flag is 1. The gradient is copied, and the caller keeps its own.
    m_bFondDegrade = pclFond ? 1 : 0;
    if (pclFond) m_clFondDegrade = *pclFond;
}

// Takes product units and keeps them beside their converted values. The anchoring reference is
// reset to the converted size: if the conversion doubles lengths, 400 x 300 stores 800 x 600 in
// both places, and vGetGrowAncrageIDA then reports no growth for 800 x 600.
void CFenPrincipale::SetTailleClientInitiale(int nLargeur, int nHauteur) {
    m_nLargeurClientInitiale = nLargeur;
    m_nHauteurClientInitiale = nHauteur;
    m_nLargeurClientInitialeEcr = nConvertKVVersAPI(nLargeur);
    m_nHauteurClientInitialeEcr = nConvertKVVersAPI(nHauteur);
    m_nLargeurRefAncrage = m_nLargeurClientInitialeEcr;
    m_nHauteurRefAncrage = m_nHauteurClientInitialeEcr;
}

void CFenPrincipale::_MAJTailleClientInitiale() {
    tagRECT rc{};
    GetRectNCInitialOrigineNCEcr(&rc);
    // Only the differences count, not the rectangle's origin: left 10 and right 810 give 800. The
    // size goes to product units here and is converted back by the setter, so integer rounding may
    // move it slightly.
    SetTailleClientInitiale(nConvertAPIVersKV(rc.right - rc.left), nConvertAPIVersKV(rc.bottom - rc.top));
}

void CFenPrincipale::GetRectUtileGabarit(tagRECT* prc) const {
    if (prc) *prc = m_rcUtileGabarit;
}

// A non-null result carries a reference that the caller must release. The window keeps its own
// until _LibereEtat. Without a palette, bCree decides between creating one and answering null.
CPaletteDonneCouleur* CFenPrincipale::piGetPaletteSiGabarit(int bCree) {
    if (!m_pclPalette) {
        if (!bCree) return nullptr;
        m_pclPalette = new CPaletteDonneCouleur();
    }
    m_pclPalette->AddRef();
    return m_pclPalette;
}

namespace {
// The width (height) of the frame around the widget's client area.
int nCadre(QWidget* pWidget, bool bLargeur) {
    if (!pWidget) return 0;
    // Qt counts the window frame in frameGeometry and leaves it out of geometry: 816 against 800
    // gives a frame of 16, both sides together.
    const QRect rcTotal = pWidget->frameGeometry(), rcClient = pWidget->geometry();
    return bLargeur ? rcTotal.width() - rcClient.width() : rcTotal.height() - rcClient.height();
}
}  // namespace

// The minimum is given for the whole window, frame included, while the converted value is for the
// client area: with a one-to-one conversion, 400 and a frame of 16 store 384. Before the widget
// lives there is no frame to measure, and the full converted length is stored.
void CFenPrincipale::SetLargeurMinFenKV(int nLargeur) {
    m_nLargeurMinFenKV = nLargeur;
    m_nLargeurMinFenAPI = nConvertKVVersAPI(nLargeur) - (bVivant() ? nCadre(pGetFenetre(), true) : 0);
}

// Same rule as for the width; here the frame's share includes the title bar.
void CFenPrincipale::SetHauteurMinFenKV(int nHauteur) {
    m_nHauteurMinFenKV = nHauteur;
    m_nHauteurMinFenAPI = nConvertKVVersAPI(nHauteur) - (bVivant() ? nCadre(pGetFenetre(), false) : 0);
}

CMenu* CFenPrincipale::pclGetMenuContextuel(int i) const {
    if (i < 0 || i >= nGetNbMenuContextuel()) return nullptr;
    return m_clMenus.tabContextuels[static_cast<size_t>(i)];
}

// The main menu is searched before the context menus, which follow in list order, so when an ID
// occurs twice the main menu's option wins.
COptionMenu* CFenPrincipale::pclFindMenuFromID(uint16_t wID) {
    if (m_clMenus.pclPrincipal) {
        if (COptionMenu* pcl = m_clMenus.pclPrincipal->pclFindOptionFromID(wID)) return pcl;
    }
    for (CMenu* pclMenu : m_clMenus.tabContextuels) {
        if (COptionMenu* pcl = pclMenu->pclFindOptionFromID(wID)) return pcl;
    }
    return nullptr;
}

// Asks the table itself, not the window's bApplicationAgencement flag. Without a table, or when
// the layouts area is not linked, the answer is false.
bool CFenPrincipale::bInAppliqueAgencement() const {
    return m_pclTableAgencement && FENP_bInAppliqueTableAgencement &&
           FENP_bInAppliqueTableAgencement(m_pclTableAgencement);
}

// The offsets add up from call to call: 20 then -5 on the same axis adds 15 in all.
void CFenPrincipale::OffsetDeltaDimLayout(int n, int bVertical) {
    if (bVertical) m_stDeltaDimLayout.cy += n;
    else m_stDeltaDimLayout.cx += n;
}

// ---------------------------------------------------------------------------
// The window's side of layouts

void CFenPrincipale::vSetSizeBaseAncrageClientIDA(const tagSIZE& stTaille) {
    // Moves only the reference that growth is measured from; no control is moved and the initial
    // client size stays as it was.
    m_nLargeurRefAncrage = stTaille.cx;
    m_nHauteurRefAncrage = stTaille.cy;
}

// The growth is signed: with a reference of 800 x 600, a size of 1000 x 550 gives 200 and -50.
// Either result pointer may be null.
void CFenPrincipale::vGetGrowAncrageIDA(const tagSIZE& stTaille, int* pnDX, int* pnDY) {
    if (pnDX) *pnDX = stTaille.cx - m_nLargeurRefAncrage;
    if (pnDY) *pnDY = stTaille.cy - m_nHauteurRefAncrage;
}

// vAppliqueAncrageIDA, vSetSizeEtAppliqueAncrageIDA: FenPrincipaleOuverture.cpp.

// The window keeps its initial client size when a layout applies: the
// layout's frame is measured against it (vnGetLargeurCadreEdIDA), and a
// client size taken from one layout would shift every other layout's size.
void CFenPrincipale::vSetTailleClientInitialeIDA(const tagSIZE&) {}

// Searches the controls at every depth and returns the first match in list order, or null. The
// window itself and its menu options are not compared. The list is rebuilt on each call, so the
// cost grows with the number of controls.
CObjetAPCodeOBJ* CFenPrincipale::vpclGetObjetAPCodeFromQWID_IDA(uint64_t qwID) {
    CTTableauPtr<CChamp> tabChamps;
    ChampGetListeTousLesChampsFils(tabChamps);
    for (int i = 0; i < tabChamps.nGetNbElement(); ++i) {
        CChamp* pcl = tabChamps[i];
        if (pcl && pcl->qwGetID() == qwID) return pcl;
    }
    return nullptr;
}

// Returns the reference to the initial client size, not to the size the window has at the moment,
// which cancels what vSetSizeBaseAncrageClientIDA set.
void CFenPrincipale::vRestaureSizeBaseAncrageToCurrentIDA() {
    m_nLargeurRefAncrage = vnGetLargeurClientInitialeIDA();
    m_nHauteurRefAncrage = vnGetHauteurClientInitialeIDA();
}

// ---------------------------------------------------------------------------
// What the menus ask of their window (installed once for the module)

namespace {
void NbOptionMenuChanged(CFenPrincipale* pclFen) {
    if (pclFen) pclFen->onNbOptionMenuChanged();
}
// Does nothing, but fills its place in the hook table below.
void MAJPresenceMenu(CFenPrincipale*) {}
// Two distinct states count as greyed; no window counts as not greyed.
bool bEstGrise(CFenPrincipale* pclFen) {
    if (!pclFen) return false;
    const CFenCommun::FEN_ETAT e = pclFen->eGetState();
    return e == CFenCommun::FEN_GRISE || e == CFenCommun::FEN_GRISE_4;
}
CObjetAPCodeOBJ* pclCherche(CFenPrincipale* pclFen, const CNomStandard& clNom, int nGenre) {
    return pclFen ? pclFen->vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre) : nullptr;
}
// The entries are matched by position, so their order must follow the fields of STCrochetsFenetre.
// The table is static because its address is handed over.
const CMenu::STCrochetsFenetre gstCrochetsMenu{&NbOptionMenuChanged, &MAJPresenceMenu, &bEstGrise, &pclCherche};
// The boolean exists only so that its initialiser runs when the module's static objects are built.
// It must stay below gstCrochetsMenu, since objects of one source file are initialised in the
// order they are written.
const bool gbCrochetsMenu = [] {
    CMenu::s_SetCrochetsFenetre(&gstCrochetsMenu);
    // A context menu opened for a control finds its window's common part.
    CMenu::s_SetFenCommunDeFenetre([](CFenPrincipale* p) -> CFenCommun* { return p; });
    return true;
}();
// What the graphic strings ask of the window they are drawn for: its unit
// conversion of 96-dpi lengths and its font context.
const CDessinInterpChaine::STCrochetsFenetre gstCrochetsChaineGraphique{
    [](CFenPrincipale* p, int n) { return p ? p->nConvertKVVersAPI(n) : n; },
    [](CFenPrincipale* p) { return p ? p->piGetContextePolice() : nullptr; },
};
// Installed in the same way as the menu hooks. For a null window the hooks leave the length
// unconverted and give no font context.
const bool gbCrochetsChaineGraphique = [] {
    CDessinInterpChaine::s_SetCrochetsFenetre(&gstCrochetsChaineGraphique);
    return true;
}();
}  // namespace

// ---------------------------------------------------------------------------
// The window's answers to the application object (installed once for the
// module): the application area lies below the windows and reaches them
// through these.

void CFenPrincipale::DumpMemoireFen(IDumpMemoire* piDump) {
    if (!piDump) return;
    // The window's own object plus its four strings; the controls are left out because each is
    // reported below with its own size.
    const uint64_t nTaille = sizeof(*this) + m_sTitreDonne.nTaille() + m_sTitre.nTaille() +
                             m_sFichierParcouru.nTaille() + m_sRubriqueParcourue.nTaille();
    piDump->vRapporte(20, pszGetName(), nTaille, this);
    CTTableauPtr<CChamp> tab;
    ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!pcl) continue;
        const int n = pcl->vnGetTaillePourDump(0);
        // A control that reports no size is skipped entirely, its additional dump included.
        if (n <= 0) continue;
        CTString sId;
        pcl->vGetIdPourDump(sId);
        piDump->vRapporte(21, sId.pszGet(), static_cast<uint64_t>(n), pcl);
        // This entry follows the control's own and names the window it belongs to; its size is 0,
        // so the window is not counted again.
        piDump->vRapporte(0, pszGetName(), 0, this);
        pcl->vDumpSuppl(piDump);
    }
    // The background image only when the view has loaded it: a dump loads nothing.
    if (m_stImageFondVue.piImage) DumpImagePNT(piDump, m_stImageFondVue.piImage, m_sImageFond.pszGet());
}

namespace {
// Every window pointer may be null here. Most questions then answer false, zero or null, but
// bModeEdition, bInitApresCreateFait and bPreExecutePcode answer true, so a missing window neither
// holds up nor forbids anything. Keep that choice in mind when adding a method.
class CFenetresExeFen final : public IFenetresExe {
public:
    // The cast names the CFenCommun base, the same one VisiteToutInterne hands to its visitors for
    // the window.
    CObjetAPCodeOBJ* pclGetObjet(CFenPrincipale* p) override { return p ? static_cast<CFenCommun*>(p) : nullptr; }
    bool bVivant(CFenPrincipale* p) override { return p && p->bVivant(); }
    bool bModeEdition(CFenPrincipale* p) override { return !p || p->bModeEdition(); }
    bool bIsAliasStandard(CFenPrincipale* p, const CNomStandard& cl) override { return p && p->bIsAliasStandard(cl); }
    bool bIsNamedStandard(CFenPrincipale* p, const CNomStandard& cl) override {
        return p && p->vbIsNamedStandard(cl);
    }
    IVM* piGetVM(CFenPrincipale* p) override { return p ? p->piGetVM() : nullptr; }
    CFenPrincipale* pclGetFenParente(CFenPrincipale* p) override { return p ? p->pclGetFenParente() : nullptr; }
    int64_t nGetContexteFen(CFenPrincipale* p) override { return p ? p->nGetContexteFenSuivant() : 0; }
    bool bEstPopup(CFenPrincipale* p) override { return p && p->bEstPopup(); }
    bool bEnFermeture(CFenPrincipale* p) override { return p && p->bEnFermeture(); }
    bool bEnCreation(CFenPrincipale* p) override { return p && p->bEnCreationFenetres(); }
    void Ferme(CFenPrincipale* p) override {
        if (p) p->Ferme(nullptr);
    }
    void* hGetFenSysteme(CFenPrincipale* p) override { return p ? p->pGetFenetre() : nullptr; }
    // Alive means that a main window still answers for the handle; the widget of a mere control
    // gives false.
    bool bFenSystemeVivante(void* h) override { return pclGetFenDeFenSysteme(h) != nullptr; }
    // The handle must be a QWidget pointer passed as void, as hGetFenSysteme returns it.
    CFenPrincipale* pclGetFenDeFenSysteme(void* h) override {
        CFenQT* pcl = h ? CFenQT::pclGetWindowFromWidget(static_cast<QWidget*>(h)) : nullptr;
        // Controls are CFenQT objects too, so the cast turns a control's widget into null.
        return pcl ? dynamic_cast<CFenPrincipale*>(pcl) : nullptr;
    }
    void DoSurToutLesChamp(CFenPrincipale* p, PFN_METHODE_CHAMP pfn) override {
        if (!p || !pfn) return;
        // The controls are collected before the first call, so the list being walked does not
        // change if pfn adds or removes some.
        CTTableauPtr<CChamp> tab;
        p->ChampGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i)
            if (tab[i]) pfn(tab[i]);
    }
    void onModifDeviseAffParDefaut(CFenPrincipale* p) override {
        if (p) p->onModifDeviseAffParDefaut();
    }
    void FlushTelemetrie(CFenPrincipale* p) override {
        if (p) p->FlushTelemetrie();
    }
    void onActionUtilisateur(CFenPrincipale* p, int nAction) override {
        if (p) p->onActionUtilisateur(nAction);
    }
    void DumpMemoireFen(CFenPrincipale* p, IDumpMemoire* piDump) override {
        if (p) p->DumpMemoireFen(piDump);
    }
    // ---- language of an open window ----
    int nGetLangue(CFenPrincipale* p) override { return p ? p->eGetLangueFenetre() : 0; }
    void ChangeLangueFenOuverte(CFenPrincipale* p, int nAncienne, int nNouvelle) override {
        if (p) p->ChangeLangueFenOuverte(static_cast<eLANGUE>(nAncienne), static_cast<eLANGUE>(nNouvelle));
    }
    // ---- end of language of an open window ----
    bool bCodeInitExecuteEntierement(CFenPrincipale* p) override { return p && p->vbCodeInitExecuteEntierement(); }
    bool bInitApresCreateFait(CFenPrincipale* p) override { return !p || p->bApresInit(); }
    bool bPreExecutePcode(CFenPrincipale* p, CObjetAPCodeOBJ* pclObjet, int nEvenement, int nOption) override {
        return !p || p->vbPreExecutePcode(pclObjet, static_cast<eID_FEN_TRAITEMENT>(nEvenement),
                                          static_cast<CFenPrincipale::EOptionPEP>(nOption));
    }
    CObjetAPCodeOBJ* pclGetChampDeWidget(QWidget* pWidget) override {
        // Climbs from the widget to its parents until one belongs to a CFenQT, so an inner widget
        // of a control leads to that control. The top-level widget is still looked up, but its
        // parent is not, which keeps the search inside one window. If the first owner found is a
        // window and not a control, the answer is null.
        for (QWidget* p = pWidget; p; p = p->isWindow() ? nullptr : p->parentWidget())
            if (CFenQT* pclFen = CFenQT::pclGetWindowFromWidget(p)) return dynamic_cast<CChamp*>(pclFen);
        return nullptr;
    }
    void ChampPrendFocus(CObjetAPCodeOBJ* pclObjet) override {
        // The object itself must not be null. One that is not a control, or whose control is no
        // longer alive, is ignored.
        if (CChamp* pcl = pclObjet->pclCastToChamp(); pcl && pcl->bVivant()) pcl->SetFocusApresCodes();
    }
};
// Holds no state, so one object serves all windows; it is static because CExe is given its
// address.
CFenetresExeFen gclFenetresExe;
const bool gbFenetresExe = [] {
    CExe::s_SetFenetres(&gclFenetresExe);
    return true;
}();
}  // namespace
