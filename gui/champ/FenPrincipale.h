// The main window (CFenPrincipale): a window-common object on Qt that holds
// its controls through its container part. What it holds so far is what
// its container and controls ask of it: the controls declared to it, the
// control that has the focus, the edit mode, the update lock, the closing,
// pre-destroy and destroyed states and the anchoring growth. The rest of
// the window (record, planes, groups, opening and closing) completes this
// same class.
#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "gui/champ/ConteneurChamp.h"
#include "gui/fenetre/FenCommunQT.h"

class CChamp;
class CMenu;

class CFenPrincipale : public CFenCommunQT, public CConteneurChamp {
public:
    CFenPrincipale() = default;
    ~CFenPrincipale() override;

    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 1; }
    CFenPrincipale* pclGetFenPrincipale() override { return this; }
    // A plain widget on the record's parent, bound to the window.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;

    // ---- Controls declared to the window ----
    // The control belongs to the window from now on (counted once, not
    // referenced); flags are the adder's.
    void DeclareChamp(CChamp* pclChamp, unsigned nFlags);
    // Forgets the control; the focus control leaving clears the focus.
    void UnDeclareChamp(CChamp* pclChamp);
    int nGetNbChampDeclare() const { return static_cast<int>(m_setDeclares.size()); }
    bool bChampDeclare(CChamp* pclChamp) const;

    // ---- Focus ----
    CChamp* pclGetChampFocus() const { return m_pclChampFocus; }
    CChamp* pclGetChampFocusDirect() const { return m_pclChampFocus; }
    void SetChampFocusEnCours(CChamp* pclChamp) { m_pclChampFocus = pclChamp; }
    // The control that will receive the focus next; none until the window
    // moves the focus itself.
    CChamp* pclGetChampSuivant() const { return nullptr; }

    // ---- Planes and first display ----
    // The plane shown now (0 before any plane is chosen).
    int nGetPlanCourant() const { return m_nPlanCourant; }
    void SetPlanCourant(int nPlan) { m_nPlanCourant = nPlan; }
    // Not 0 while the window skips its first display: its controls refuse
    // the focus meanwhile.
    int nGetGardePremierAffichage() const { return m_nGardePremierAffichage; }
    void SetGardePremierAffichage(int n) { m_nGardePremierAffichage = n; }

    // ---- Modes and states ----
    bool bModeEdition() override { return m_bModeEdition != 0; }
    void SetModeEdition(bool b) { m_bModeEdition = b ? 1 : 0; }
    // The path under which the window's controls keep their persistent values (its name).
    virtual const wchar_t* vpszGetPathRegData() { return pszGetName() ? pszGetName() : L""; }
    // The update lock (the window-common flag).
    bool bGetLockWindowUpdate() const { return (m_byFlags & FLAG_VERROU_MAJ) != 0; }
    // Set while the window closes, cleared when it opens.
    bool bEnFermeture() const { return m_bEnFermeture != 0; }
    void SetEnFermeture(bool b) { m_bEnFermeture = b ? 1 : 0; }
    // While the window destroys its controls.
    bool bEnPreDestruction() const { return m_bEnPreDestruction != 0; }
    void SetEnPreDestruction(bool b) { m_bEnPreDestruction = b ? 1 : 0; }
    bool bDetruite() const { return m_bDetruite != 0; }
    void SetDetruite(bool b) { m_bDetruite = b ? 1 : 0; }
    // The growth of the window since its anchoring reference: the usable
    // client size minus the reference size.
    tagSIZE stGetGrowAncrageFen();
    // The client size the controls may use (the client size).
    tagSIZE stGetTailleClientUtile() { return tagSIZE{nGetLargeurInt(), nGetHauteurInt()}; }
    // The reference size of the anchoring (the client size at design).
    tagSIZE stGetTailleReference() { return tagSIZE{nGetLargeurRefAncrage(), nGetHauteurRefAncrage()}; }
    // Anchors every control on the present growth: one request (positioner,
    // the window's widget, the growth, a resize batch that redraws) handed
    // to the container, the positioning then ended and the batch run.
    // Options of the request (STParamAncrage); nothing in edit mode.
    void GestionChampsAutoRedim(unsigned nOptions = 0);

    // ---- Message bar ----
    // Shows the text in the window's message bar (box nCase; nFlags -1 the
    // bar's own choice). Does nothing until the window has a message bar.
    virtual void SetTexteBarreMessage(const wchar_t* /*pszTexte*/, int /*nCase*/, int /*nFlags*/) {}

    // ---- The names both bases carry ----
    bool bIsVisible() override { return CFenCommunQT::bIsVisible(); }
    bool bIsEnabled() override { return CFenCommunQT::bIsEnabled(); }
    bool bIsGrayed() override { return CFenCommunQT::bIsGrayed(); }
    bool bIsReadOnly() override { return CFenCommunQT::bIsReadOnly(); }
    IVM* piGetVM() override { return CFenCommunQT::piGetVM(); }
    CFenPrincipale* vpclCastToFenPrincipale() override { return this; }
    CChampConteneurChamp* pclCastToChampConteneurChamp() override { return nullptr; }
    CVoletOnglet* pclCastToVoletOnglet() override { return nullptr; }
    CChampFenetreInterne* vpclCastToFenetreInterne() override { return nullptr; }
    CChampTiroir* vpclCastToChampTiroir() override { return nullptr; }
    // ---- Names, alias and special windows (FenPrincipaleNoms.cpp) ----
    // 1 when psz equals exactly the standard form of the window's name.
    bool bIsNamedStandard(const wchar_t* psz) const;
    // 1 when the window has an alias whose standard form is the name's.
    bool bIsAliasStandard(const CNomStandard& clNom) const;
    // The alias first, then the window's own name.
    bool vbIsNamedStandard(const CNomStandard& clNom) const override;
    // Stores the alias with every '.' as '_'; null or "" empties it.
    void SetAlias(const wchar_t* psz);
    const CSTRStandard& clGetAlias() const { return m_clAlias; }
    // Set while the alias is one the window made itself; the program
    // setting the Alias property clears it.
    bool bAliasAuto() const { return m_bAliasAuto != 0; }
    void SetAliasAuto(bool b) { m_bAliasAuto = b ? 1 : 0; }
    void xSet_PropAlias(const CAny& clValeur, const STProp* pstProp) override;
    // The window's controls, context menus, main menu, itself, then (kind
    // 2) the open windows of its component and the context menus' options.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    // The menus the window owns (one reference each, taken over from the
    // caller): the main menu (null for none) and the context menus.
    void SetMenuPrincipal(CMenu* pclMenu);
    CMenu* pclGetMenuPrincipal() const { return m_clMenus.pclPrincipal; }
    void AjouteMenuContextuel(CMenu* pclMenu);
    int nGetNbMenuContextuel() const { return static_cast<int>(m_clMenus.tabContextuels.size()); }
    // The groupware marker given at opening, and the window this one was
    // opened from (not counted; null for a first window).
    void SetFenGPU(bool b) { m_bFenGPU = b ? 1 : 0; }
    void SetFenParente(CFenPrincipale* pcl) { m_pclFenParente = pcl; }
    CFenPrincipale* pclGetFenParente() const { return m_pclFenParente; }
    // The windows the product supplies, recognised by name.
    bool bEstFenMEssageBoxOuDialogueBox() const;
    bool bEstFenMEssageBox() const;
    bool bEstPremiereFenetreDuGPU() const;
    bool bEstUneFenetreDuGPU() const;
    virtual bool vbEstFenErreurKL() const;
    virtual bool vbTelemetrieOk() const;
    bool bEstFenetreFaaConnue() const;
    // ---- end of names ----

    // ---- Container ----
    CFenCommun* pclGetFenCommunForThis() override { return this; }
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* /*pst*/) override {}
    uint32_t vclGetcouleurTexteAuto() override { return 0xFF000001u; }

private:
    // ---- members of names and menus ----
    // The owned menus, released with the window (FenPrincipaleNoms.cpp).
    struct CMenusFenetre {
        CMenu* pclPrincipal = nullptr;
        std::vector<CMenu*> tabContextuels;
        CMenusFenetre() = default;
        CMenusFenetre(const CMenusFenetre&) = delete;
        CMenusFenetre& operator=(const CMenusFenetre&) = delete;
        ~CMenusFenetre();
    };
    CSTRStandard m_clAlias;
    int32_t m_bAliasAuto = 0;
    int32_t m_bFenGPU = 0;
    CFenPrincipale* m_pclFenParente = nullptr;  // not counted
    CMenusFenetre m_clMenus;
    // ---- end of members of names ----
    std::unordered_set<CChamp*> m_setDeclares;  // not counted
    CChamp* m_pclChampFocus = nullptr;       // not counted
    int32_t m_bModeEdition = 0;
    int32_t m_bEnFermeture = 0;
    int32_t m_bEnPreDestruction = 0;
    int32_t m_bDetruite = 0;
    int32_t m_nPlanCourant = 0;
    int32_t m_nGardePremierAffichage = 0;
};
