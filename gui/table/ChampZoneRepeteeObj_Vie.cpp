// The looper's names, the upkeep of its row template and its life: the
// template control an attribute designates, the language's name lookup, the
// name search tables of the container above, the removal of every template
// control, the window of the template and break controls, creation at
// window creation (the support window and the widgets below it), the
// configuration saved at closing, termination and destruction.
#include <cwchar>
#include <utility>
#include <vector>

#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/table/FenSupportChampZR.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {

// The direct children of a container, copied: the walks below may change
// the list they come from.
void ListeDirects(CConteneurChamp& clConteneur, CTTableauPtr<CChamp>& tab) { clConteneur.ChampGetListeChampsFilsDirect(tab); }

// Every control of both parts of a break block, direct children only.
void ListeDirectsBloc(CBlocRuptureZR& clBloc, CTTableauPtr<CChamp>& tab) {
    clBloc.clGetHaut().ChampGetListeChampsFilsDirect(tab);
    clBloc.clGetBas().ChampGetListeChampsFilsDirect(tab);
}

// A control moving from one window to another: it takes the new one, leaves
// the one it was declared to and is declared to the new one (none: it only
// leaves), so that no window keeps a control that is no longer its own.
void ChangeFenetre(CChamp* pclChamp, CFenPrincipale* pclAvant, CFenPrincipale* pclFen) {
    if (!pclChamp) return;
    pclChamp->SetFenetrePrincipale(pclFen);
    if (pclAvant && pclAvant != pclFen) pclAvant->UnDeclareChamp(pclChamp);
    if (pclFen) pclFen->DeclareChamp(pclChamp, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Names

CChamp* CChampZoneRepeteeObj::pclGetChampPourAttribut(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    CNomStandardPile clNom(pszNom);
    if (std::wcschr(pszNom, L'[')) {
        // An indexed name: a template control answering to it as written.
        for (int i = 0, n = m_clModele.nGetNbChamp(); i < n; ++i)
            if (CChamp* pcl = m_clModele.pclGetChamp(i); pcl && pcl->vbIsNamedStandard(clNom)) return pcl;
    }
    if (CChamp* pcl = m_clModele.pclGetChampFromNomStandard(clNom)) return pcl;
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]; pcl && pcl->vbIsNamedStandard(clNom)) return pcl;
    return nullptr;
}

CObjetAPCodeOBJ* CChampZoneRepeteeObj::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    const wchar_t* pszStandard = clNom.pszGetNomStandard();
    if (!pszStandard || !*pszStandard) return nullptr;
    auto pclAttribut = [&]() -> CObjetAPCodeOBJ* {
        for (int i = 0, n = nGetNbColonneEtAttribut(); i < n; ++i)
            if (CColonneDeTable* pcl = pclGetColonneByCreateOrder(i); pcl && pcl->vbIsNamedStandard(clNom)) return pcl;
        return nullptr;
    };
    auto pclRuptures = [&](int nGenre) -> CObjetAPCodeOBJ* {
        for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
            CBlocRuptureZR* pclBloc = pclGetRupture(i);
            if (!pclBloc) continue;
            if (CObjetAPCodeOBJ* pcl = pclBloc->clGetHaut().vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre)) return pcl;
            if (CObjetAPCodeOBJ* pcl = pclBloc->clGetBas().vpclGetObjetAPCodeObjParNomStandard(clNom, nGenre)) return pcl;
        }
        return nullptr;
    };
    // The row template (a looper shown through another container answers
    // from that one).
    CConteneurChamp* pclModele = pclGetConteneurZR();
    if (nFlags == 2) {
        if (pclModele)
            if (CObjetAPCodeOBJ* pcl = pclModele->vpclGetObjetAPCodeObjParNomStandard(clNom, 1)) return pcl;
        if (CObjetAPCodeOBJ* pcl = pclRuptures(2)) return pcl;
        if (CObjetAPCodeOBJ* pcl = pclAttribut()) return pcl;
        return CChampTable::vpclGetObjetAPCodeObjParNomStandard(clNom, 2);
    }
    if (nFlags != 0 && nFlags != 4 && vbIsNamedStandard(clNom)) return this;
    if (CObjetAPCodeOBJ* pcl = pclAttribut()) return pcl;
    if (pclModele)
        if (CObjetAPCodeOBJ* pcl = pclModele->vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags)) return pcl;
    return pclRuptures(nFlags);
}

CObjetAPCodeOBJ* CChampZoneRepeteeObj::pclGetChampFromNameDansRuptures(const wchar_t* pszNom) {
    if (!pszNom || !*pszNom) return nullptr;
    if (CChamp* pcl = m_clModele.pclGetChampFromName(pszNom)) return pcl;
    // Controls inside other template controls, and controls the name table
    // does not know, by their standard name.
    CNomStandardPile clNom(pszNom);
    CTTableauPtr<CChamp> tab;
    m_clModele.ChampGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i)
        if (CChamp* pcl = tab[i]; pcl && pcl->vbIsNamedStandard(clNom)) return pcl;
    return CChampTable::pclGetChampFromNameDansRuptures(pszNom);
}

// ---------------------------------------------------------------------------
// The name search tables of the container above

void CChampZoneRepeteeObj::vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) {
    if (!pclConteneur) return;
    CChampTable::vAddFilsToTableRechAnyChild(pclConteneur);
    CTTableauPtr<CChamp> tab;
    ListeDirects(m_clModele, tab);
    // Each control brings the controls it holds.
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i) pclConteneur->AddChampToTableRechAnyChild(tab[i]);
    for (int i = 0, n = nGetNbRupture(); i < n; ++i)
        if (CBlocRuptureZR* pclBloc = pclGetRupture(i)) pclBloc->DeclareDansConteneur(pclConteneur, true);
}

void CChampZoneRepeteeObj::vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) {
    if (!pclConteneur) return;
    CChampTable::vDelFilsToTableRechAnyChild(pclConteneur, nOptions);
    CTTableauPtr<CChamp> tab;
    ListeDirects(m_clModele, tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i) {
        CChamp* pcl = tab[i];
        if (!pcl) continue;
        pclConteneur->DelChampToTableRechAnyChild(pcl);
        pcl->vDelFilsToTableRechAnyChild(pclConteneur, nOptions);
    }
    for (int i = 0, n = nGetNbRupture(); i < n; ++i)
        if (CBlocRuptureZR* pclBloc = pclGetRupture(i)) pclBloc->DeclareDansConteneur(pclConteneur, false);
}

// ---------------------------------------------------------------------------
// Template upkeep

void CChampZoneRepeteeObj::vDeleteAllChildExec() {
    CTTableauPtr<CChamp> tab;
    ListeDirects(m_clModele, tab);
    // Each control is held while its own children go and event code runs.
    CChampsTenus clTenus(tab);
    for (CChamp* pcl : clTenus) {
        pcl->vDeleteAllChildExec();
        // Through the template: the focused row control is let go first.
        if (m_clModele.bChampDansConteneur(pcl)) m_clModele.vDelChampEx(pcl, 0);
    }
}

void CChampZoneRepeteeObj::SetFenetrePrincipale(CFenPrincipale* pclFen) {
    CFenPrincipale* pclAvant = pclGetFenPrincipale();
    {
        CTTableauPtr<CChamp> tab;
        ListeDirects(m_clModele, tab);
        CChampsTenus clTenus(tab);
        for (CChamp* pcl : clTenus) ChangeFenetre(pcl, pclAvant, pclFen);
    }
    for (int i = 0, n = nGetNbRupture(); i < n; ++i) {
        CBlocRuptureZR* pclBloc = pclGetRupture(i);
        if (!pclBloc) continue;
        CTTableauPtr<CChamp> tab;
        ListeDirectsBloc(*pclBloc, tab);
        CChampsTenus clTenus(tab);
        for (CChamp* pcl : clTenus) ChangeFenetre(pcl, pclAvant, pclFen);
    }
    CChampTable::SetFenetrePrincipale(pclFen);
}

// ---------------------------------------------------------------------------
// Creation at window creation

void CChampZoneRepeteeObj::_CreeFenSupport() {
    if (m_clSupportZR.p) return;
    auto* pcl = new CFenSupportChampZR(this);
    int nLargeur = m_nLargeurCelluleRef > 0 ? m_nLargeurCelluleRef : 0;
    int nHauteur = nConvertKVVersAPI(m_nHauteurLigneZR);
    if (nHauteur < 0) nHauteur = 0;
    if (vbModeRotation90()) std::swap(nLargeur, nHauteur);
    pcl->SetSizeInitiale(nLargeur, nHauteur);
    pcl->SetDimention_NoWindowCall(nLargeur, nHauteur);
    pcl->SetDimentionInt_NoWindowCall(nLargeur, nHauteur);
    m_clSupportZR.p = pcl;
}

int CChampZoneRepeteeObj::InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) {
    // Held throughout: event code run by the creations may close the window.
    AddRef();
    struct CGarde {
        CChampZoneRepeteeObj* p;
        ~CGarde() { p->nRelease(); }
    } clGarde{this};

    if (m_nLargeurColonneInitiale > 0) SetLargeurElement(nConvertKVVersAPI(m_nLargeurColonneInitiale));
    const int nResultat = CChampListe::InitSurOnCreate(pnResultat, dwParam, lParam);
    const bool bAscenseurV = bAscenceurVNeeded();
    _InitLArgeurElementRefAncrage(nGetLargeurInitialeAPI() - (vbModeRotation90() ? 0 : vnGetLargeurAscenceurV()),
                                  nGetHauteurInitialeAPI());
    _CreeFenSupport();
    CFenSupportChampZR* pclSupport = m_clSupportZR.p;

    _CreeAttributPourSaisie();
    _CreeAttributPourToutesRuptures();

    // The widgets: the support window's as a child of the looper's, the
    // template controls' inside it, then the break controls'. A looper that
    // has no widget yet (read, not shown) gets none of them.
    QWidget* pWidgetZR = pGetFenetre();
    if (pWidgetZR && pclSupport && !pclSupport->bVivant()) {
        tagRECT rc{POSITION_SUPPORT_PARQUE, POSITION_SUPPORT_PARQUE,
                   POSITION_SUPPORT_PARQUE + pclSupport->nGetLargeurInitialeAPI(),
                   POSITION_SUPPORT_PARQUE + pclSupport->nGetHauteurInitialeAPI()};
        pclSupport->vbCreeALEcranGenerique(CInfoCreationFen(pWidgetZR), 0, nullptr, &rc);
    }
    if (pclSupport && pclSupport->bVivant()) m_clModele.xCreateChamps(CInfoCreationFen(pclSupport->pGetFenetre()), 1);
    _InitRuptureOnCreate();
    if (bVivant()) _CreateChampRupture();
    if (pclSupport) pclSupport->SetPosition(POSITION_SUPPORT_PARQUE, POSITION_SUPPORT_PARQUE);
    m_nLigneSupport = -1;

    if (m_bRefSansAscenceurV && !bAscenseurV) {
        // No vertical bar will take room: the reference cell spans the
        // initial width.
        _InitLArgeurElementRefAncrage(nGetLargeurInitialeAPI(), nGetHauteurInitialeAPI());
        _UpdateLargeurOuNombreColonne(1);
    }
    if (pclSupport && pclSupport->bVivant()) {
        pclSupport->SetVisible(1, nullptr, nullptr);
        m_clModele.UpdateQTZOrder();
        m_clModele.UpdateQTTabOrder();
    }

    // A window loaded for translation shows its rows' controls.
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen && !pclFen->vbEstFenTrace() && pclFen->bEstLuPourTraduction() && !bGetAccesDirect())
        for (int i = 0; i < NB_LIGNES_VIDES_TRADUCTION; ++i) nTableAjouteVide(1);
    return nResultat;
}

void CChampZoneRepeteeObj::_vOnLiveData() {
    _CreeAttributPourSaisie();
    _CreeAttributPourToutesRuptures();
}

// ---------------------------------------------------------------------------
// Closing, termination and destruction

void CChampZoneRepeteeObj::vSauveConfigurationEnFermeture() {
    _SauveConfigPosEtSelEnFermeture();
    _SauveEtatEnrouleDerouleRupture();
}

void CChampZoneRepeteeObj::CSupportZR::Libere() {
    CFenSupportChampZR* pcl = p;
    if (!pcl) return;
    p = nullptr;
    // The window no longer reaches the looper, whoever else holds it; its
    // widget goes now with the template controls' widgets inside it, each
    // control told, rather than waiting for the looper's widget.
    pcl->DetacheDuChamp();
    delete pcl->pGetFenetre();
    pcl->nRelease();
}

void CChampZoneRepeteeObj::vTermSurOnDestroy() {
    m_clSupportZR.Libere();
    m_nLigneSupport = -1;
    CChampTable::vTermSurOnDestroy();
}

void CChampZoneRepeteeObj::vNotifieDetruit() {
    CChampTable::vNotifieDetruit();
    // The support window's widget and the template controls' widgets are
    // children of the looper's: they go with it.
    if (m_clSupportZR.p) m_clSupportZR.p->vNotifieDetruit();
    CTTableauPtr<CChamp> tab;
    m_clModele.ChampGetListeTousLesChampsFils(tab);
    CChampsTenus clTenus(tab);
    for (CChamp* pcl : clTenus) pcl->vNotifieDetruit();
}
