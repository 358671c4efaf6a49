// Loading and changing the source window of an internal window control:
// the element of the internal-window kind read through the virtual machine,
// its source control's controls taken over into the destination's
// container, the groups and context menus the host receives, the
// replacement and unloading at run time, and the opening of an
// internal-window element as a window of its own.
#include <cwchar>
#include <vector>

#include <QtWidgets/QWidget>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/NomStandard.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/fenetre/InfoCreationFen.h"

namespace {

// Messages of module 1 raised here.
constexpr unsigned kFI_ERR_INCLUSION = 10157;       // the source includes itself
constexpr unsigned kFI_ERR_CREATION = 10024;        // control "%1" of type "%2" cannot be created: %3
constexpr unsigned kFI_ERR_SANS_SOURCE = 10459;     // no source window for control "%1"
// The loader's flag: an element of the internal-window kind.
constexpr unsigned kCHARGE_FENETRE_INTERNE = 2;
// The focus cause of a focus given back after a replacement.
constexpr int kCAUSE_FOCUS_REMPLACEMENT = 6;
// Background colours a source control leaves to its destination.
constexpr uint32_t kCOULEUR_AUCUNE = 0xFFFFFFFFu;
constexpr uint32_t kCOULEUR_AUTOMATIQUE_FOND = 0xFF000000u;

// The standard form of a window name, as window names are compared.
std::wstring sNomFenetreStandard(const wchar_t* psz) {
    if (!psz || !*psz) return std::wstring();
    const CNomStandardPile cl(psz);
    return cl.pszGetNomStandard();
}

// Whether pclChamp lies inside pclConteneur, at any depth.
bool bChampDans(CChamp* pclChamp, CConteneurChamp* pclConteneur) {
    for (CConteneurChamp* pcl = pclChamp ? pclChamp->pclGetConteneur() : nullptr; pcl;) {
        if (pcl == pclConteneur) return true;
        CChampFenetreInterne* pclFI = pcl->vpclCastToFenetreInterne();
        CSuperChamp* pclSC = pclFI ? pclFI : pcl->vpclCastToSuperChamp();
        if (!pclSC) return false;
        pcl = pclSC->pclGetConteneur();
    }
    return false;
}

// The internal window control that holds pcl, a super-control between
// them stepped over; null when none.
CChampFenetreInterne* pclFenetreInterneDessus(CChamp* pcl) {
    for (CConteneurChamp* pclConteneur = pcl ? pcl->pclGetConteneur() : nullptr; pclConteneur;) {
        if (CChampFenetreInterne* pclFI = pclConteneur->vpclCastToFenetreInterne()) return pclFI;
        CSuperChamp* pclSC = pclConteneur->vpclCastToSuperChamp();
        pclConteneur = pclSC ? pclSC->pclGetConteneur() : nullptr;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// The source control and the load error

CChampFenetreInterne* CChampFenetreInterne::spclGetChampSource(CFenPrincipale* pclFen) {
    if (!pclFen || pclFen->nGetNbChamp() != 1) return nullptr;
    CChamp* pcl = pclFen->pclGetChamp(0);
    if (!pcl || pcl->dwGetId() != 32) return nullptr;
    return pcl->vpclCastToFenetreInterne();
}

CXError& CChampFenetreInterne::_clErreurChargementFB() {
    if (!m_pclErreurChargement) m_pclErreurChargement = new _CXErrorModule<1>();
    return *m_pclErreurChargement;
}

bool CChampFenetreInterne::_bSourceDansChaine(const wchar_t* pszNom, bool bAvecCeChamp) {
    const std::wstring sCherche = sNomFenetreStandard(pszNom);
    if (sCherche.empty()) return false;
    // This control, then every internal window control holding it (a
    // super-control between two of them is stepped over): the sources being
    // loaded at this moment.
    CChampFenetreInterne* pcl = bAvecCeChamp ? this : pclFenetreInterneDessus(this);
    for (; pcl; pcl = pclFenetreInterneDessus(pcl))
        if (!pcl->bGetModeSource() && sNomFenetreStandard(pcl->pszGetNomLogiqueFenBase()) == sCherche) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Preparing the control when its screen object is created

void CChampFenetreInterne::vPreCreate() {
    if (m_dwCouleurFondMemorisee == COULEUR_FOND_NON_MEMORISEE) m_dwCouleurFondMemorisee = vclGetPropCouleurFond();
    if (bGetModeSource()) {
        CSuperChamp::vPreCreate();
        return;
    }
    if (bGetSwipeActive() && !m_bEnChargementDynamique) return;
    CXError& clErreur = _clErreurChargementFB();
    if (!_bInitFromFenBase(&clErreur) && clErreur.bEstErreur()) {
        // The message stays in the load error: it is shown once the
        // initialisation code has run.
        SetLibelle(clErreur.pszGetUserMessage());
    }
    if (bAscenceurAuto()) {
        AscAuto_pclGetXXXScroll(AXE_VERT);
        AscAuto_pclGetXXXScroll(AXE_HORZ);
    }
}

// ---------------------------------------------------------------------------
// Loading the source window

CFenPrincipale* CChampFenetreInterne::pclChargeFenBase(IVM* piVM, CXError* pclErreur) {
    if (pclErreur) pclErreur->RAZ();
    const wchar_t* pszNom = pszGetNomLogiqueFenBase();
    if (!pszNom || !*pszNom) return nullptr;
    CFenPrincipale* pclHote = pclGetFenPrincipale();

    // 1. The machine.
    if (!piVM) {
        CConteneurChamp* pclConteneur = pclGetConteneur();
        if (pclConteneur && pclConteneur->vpclCastToSuperChamp()) piVM = pclConteneur->piGetVM();
        else if (pclHote) piVM = pclHote->piGetVMFenetre();
    }
    if (!piVM) {
        if (!(pclHote && pclHote->bModeEdition())) _clErreurChargementFB().AddDebugMessageNoFormat(L"pivm == NULL");
        return nullptr;
    }

    // 2. A source that an internal window control above is loading: refused
    // before it is read, so that a cycle of any length ends at once.
    if (_bSourceDansChaine(pszNom, false)) {
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_INCLUSION, pszNom);
        return nullptr;
    }

    // 3. The element, the host held meanwhile (code may run).
    const bool bHoteAvecWidget = pclHote && pclHote->pGetFenetre();
    if (pclHote) pclHote->AddRef();
    piVM->nPrendVM();
    CFenPrincipale* pclFen = nullptr;
    try {
        pclFen = CComposanteOBJ::_xpclsChargeFen(piVM, pszNom, nullptr, nullptr, kCHARGE_FENETRE_INTERNE, 0);
    } catch (CXError& cl) {
        piVM->nRelacheVM();
        if (pclHote) pclHote->nRelease();
        if (pclErreur) pclErreur->Copy(cl);
        return nullptr;
    }
    piVM->nRelacheVM();

    // 4. The host may have gone while the element was read.
    bool bHoteMort = false;
    if (pclHote) {
        if (!pclHote->bModeEdition() && bHoteAvecWidget && !pclHote->pGetFenetre()) bHoteMort = true;
        pclHote->nRelease();
    }
    if (bHoteMort) {
        if (pclFen) pclFen->nRelease();
        return nullptr;
    }
    // 5.
    if (!pclFen) return nullptr;

    // 6. The data context of the read window.
    if (pclHote) {
        if (!pclHote->piGetNQContextFenetre()) pclFen->SetNQContext(nullptr);
        pclFen->DetermineContexteNQOuverture();
        // Left with the default context inside a container: the host's.
        if (pclGetConteneur() && pclHote->piGetNQContextFenetre() && !pclFen->piGetNQContextFenetre())
            pclFen->SetNQContext(pclHote->piGetNQContextFenetre());
    }

    // 7. Self-inclusion: a destination anywhere inside the read window whose
    // source is this one or one being loaded above (window-name comparison).
    CTTableauPtr<CChamp> tab(32);
    pclFen->ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i) {
        CChamp* pcl = tab[i];
        if (!pcl || pcl->dwGetId() != 31) continue;
        CChampFenetreInterne* pclFI = pcl->vpclCastToFenetreInterne();
        if (!pclFI) continue;
        const wchar_t* pszSource = pclFI->pszGetNomLogiqueFenBase();
        if (!_bSourceDansChaine(pszSource, true)) continue;
        if (pclErreur) pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_INCLUSION, pszSource);
        pclFen->nRelease();
        return nullptr;
    }
    return pclFen;
}

// ---------------------------------------------------------------------------
// Taking over the source

bool CChampFenetreInterne::_bInitFromFenBase(CXError* pclErreur) {
    // 1. Whatever the container holds (the controls of a source-mode
    // record when the control became a destination) leaves it and the
    // name tables above.
    if (nGetNbChamp() > 0) {
        CChampsTenus clAnciens(*this);
        for (CChamp* pcl : clAnciens) DelChampToTableRechAnyChild(pcl);
        _VideTout(0);
    }
    // 2. The machine of the load.
    IVM* piVM = m_piVMChargement;
    if (!piVM) piVM = piGetVMIndependante();
    if (!piVM) {
        CConteneurChamp* pclConteneur = pclGetConteneur();
        piVM = pclConteneur ? pclConteneur->piGetVM() : nullptr;
    }
    // 3.
    CFenPrincipale* pclFen = pclChargeFenBase(piVM, pclErreur);
    if (!pclFen) return false;
    // 4.
    CChampFenetreInterne* pclSource = spclGetChampSource(pclFen);
    if (!pclSource) {
        pclFen->nRelease();
        return false;
    }
    if (m_pclFenBase) m_pclFenBase->nRelease();
    m_pclFenBase = pclFen;
    // 5.
    if (pclSource->bGetUniteMultiplateforme()) {
        CTTableauPtr<CChamp> tab(32);
        pclSource->ChampGetListeTousLesChampsFils(tab);
        for (int i = 0; i < tab.nGetNbElement(); ++i)
            if (tab[i]) tab[i]->vDiscardFontCache();
    }
    // 6.
    return _bInitFromFI(pclSource, pclErreur);
}

bool CChampFenetreInterne::_bInitFromFI(CChampFenetreInterne* pclSource, CXError* pclErreur) {
    if (!pclSource) return false;
    // 1 and 2. The description, then the scroll bars take the control's style.
    _CopieFromIFrame(pclSource);
    _CopieStyleScrollbar();
    // 3.
    const uint32_t nFond = pclSource->vclGetPropCouleurFond();
    if (nFond != kCOULEUR_AUCUNE && nFond != kCOULEUR_AUTOMATIQUE_FOND) vSetPropCouleurFond(nFond);
    // 4. The window's context menus and groups in the host.
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    if (m_pclFenBase && pclHote) {
        try {
            m_pclFenBase->CopieMenuContextuelVersFenPrincipalePourFI(pclHote, this);
        } catch (CXError& cl) {
            if (pclErreur) pclErreur->Copy(cl);
        }
        for (int i = 0;; ++i) {
            const wchar_t* pszGroupe = m_pclFenBase->pszGetNomGroupe(i);
            if (!pszGroupe) break;
            if (!pclHote->bGroupeExiste(pszGroupe)) pclHote->CreeGroupe(pszGroupe);
        }
    }
    // 6. The inner controls measure again in their new place.
    CTTableauPtr<CChamp> tab(32);
    ChampGetListeTousLesChampsFils(tab);
    for (int i = 0; i < tab.nGetNbElement(); ++i)
        if (tab[i]) tab[i]->vDiscardFontCache();
    return true;
}

void CChampFenetreInterne::_CopieFromIFrame(CChampFenetreInterne* pclSource) {
    // The destination keeps its own record (name, placement, anchoring,
    // planes, groups, style, caption, scroll-bar flag, browsed file and
    // item, access mode): only the source's controls cross, written and
    // read back as the container stream, and its table of layouts.
    CKVBuffer clFlux;
    COptionsSerializeConteneur clOptionsEcriture;
    pclSource->SerializeConteneur(clFlux, clOptionsEcriture);
    clFlux.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    try {
        xDeserialiseConteneur(clFlux, 1, COptionsDeserializeConteneur{});
    } catch (CXError&) {
        // What could be read stays.
    }
    // The layouts.
    delete m_pclTableAgencement;
    m_pclTableAgencement = nullptr;
    if (CTableAgencement* pclTable = pclSource->pclGetTableAgencement()) {
        if (!pclTable->bEstvide()) {
            CKVBuffer clTable;
            pclTable->SerialiseTabAgc(clTable);
            clTable.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
            m_pclTableAgencement = new CTableAgencement(this);
            try {
                m_pclTableAgencement->DeserialiseTabAgc(clTable);
                m_pclTableAgencement->RestaurePtrChampFromQID();
            } catch (CXError&) {
                delete m_pclTableAgencement;
                m_pclTableAgencement = nullptr;
            }
        }
    }
    // The source's design client size is the area the automatic scroll
    // bars cover and the design the inner controls are anchored from
    // (screen units).
    CFenPrincipale* pclFenSource = m_pclFenBase ? m_pclFenBase : pclSource->pclGetFenPrincipale();
    if (pclFenSource)
        vAscAuto_SetTailleZoneTotale(tagSIZE{nConvertKVVersAPI(pclFenSource->nGetLargeurClientInitiale()),
                                             nConvertKVVersAPI(pclFenSource->nGetHauteurClientInitiale())});
    // The destination carries the source control's id (the inner window's
    // code is compiled with it); its own id stays kept for its own codes.
    MemoriseIDDestination();
    if (pclSource->qwGetID() != 0) SetQWID(pclSource->qwGetID());
    // Source mode off; the source's context and template settings.
    SetModeSource(false);
    SetContexteIndependant(pclSource->bGetContexteIndependant());
    SetAppliqueGabarit(pclSource->bGetAppliqueGabarit());
}

// ---------------------------------------------------------------------------
// Replacing the source at run time

bool CChampFenetreInterne::_bPrepareChargementDyn(STInfoPreChargeFI* pstInfo, CXError* pclErreur) {
    if (bGetModeSource()) return false;
    // The destination's unloading code (event 174) may refuse.
    if (!_bExecuteCodeDechargementDest(pclErreur)) return false;
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    pstInfo->bFocusDedans = false;
    if (pclHote) {
        CChamp* pclFocus = pclHote->pclGetChampFocusDirect();
        if (pclFocus && bChampDans(pclFocus, this)) {
            pstInfo->bFocusDedans = true;
            pclHote->SetChampFocusEnCours(nullptr);
        }
    }
    if (!_bDechargeFenBase()) return false;
    QWidget* pWidget = pGetFenetre();
    pstInfo->pclParent = pWidget ? pWidget->parentWidget() : nullptr;
    pstInfo->stTailleClient = tagSIZE{m_nLargeurClient, m_nHauteurClient};
    pstInfo->stTaille = tagSIZE{m_nLargeur, m_nHauteur};
    return true;
}

bool CChampFenetreInterne::bChangeFenBaseExec(const wchar_t* pszNom, CComposanteOBJ* pclModule,
                                              const CTabParamChargeFI* pstParams, CXError* pclErreur) {
    // 1.
    if (bGetModeSource()) return false;
    AddRef();
    struct CGarde {
        CChampFenetreInterne* p;
        ~CGarde() { p->nRelease(); }
    } clGarde{this};
    // 2.
    STInfoPreChargeFI stInfo;
    if (!_bPrepareChargementDyn(&stInfo, pclErreur)) return false;
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    if (!stInfo.pclParent && pclHote) stInfo.pclParent = pclHote->pGetFenetre();
    // 3.
    SetNomLogiqueFenBase(pszNom);
    const bool bVisible = m_bVisible != 0;
    if (m_pclErreurChargement) m_pclErreurChargement->RAZ();
    m_bEnChargementDynamique = true;
    // 4.
    if (pstParams && pstParams->piFournisseurVM) SetVMChargement(pstParams->piFournisseurVM->piGetVMChargement());
    // 5. The screen objects again: vPreCreate loads the new source.
    tagRECT rc{m_nX, m_nY, m_nX + m_nLargeur, m_nY + m_nHauteur};
    CTString sErreur;
    const bool bCree = vbCreeALEcranGenerique(CInfoCreationFen(stInfo.pclParent), bVisible ? 1 : 0, &sErreur, &rc);
    SetVMChargement(nullptr);
    // 6. and 9.
    if (m_pclErreurChargement && m_pclErreurChargement->bEstErreur()) {
        m_bEnChargementDynamique = false;
        const CTString sMessage(m_pclErreurChargement->pszGetUserMessage());
        if (pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_CREATION, pszGetName(), clGetNomType().pszGet(),
                                    sMessage.pszGet());
        return false;
    }
    // 7.
    m_bEnChargementDynamique = false;
    if (!bCree) {
        if (pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_CREATION, pszGetName(), clGetNomType().pszGet(), L"");
        return false;
    }
    if (!m_pclFenBase) {
        if ((!pszNom || !*pszNom) && pclErreur)
            pclErreur->SetUserError(KLL_pstGetMyModuleInfo(), kFI_ERR_SANS_SOURCE, pszGetName());
        return false;
    }
    // 8. The new inner window comes to life.
    m_bEnInitApresChargement = true;
    {
        CChampsTenus clInternes(*this);
        for (CChamp* pcl : clInternes) pcl->vDiscardFontCache();
        for (CChamp* pcl : clInternes) pcl->vInitApresCreateFenEtChamp();
    }
    UpdateQTZOrder();
    // The inner controls anchored for the new content from the size the
    // control had (its outer size: the growth is then the client size
    // against the source's design, whatever the control's frame), then the
    // best layout for it.
    __InitTailleAncrageSurChargementDyn(stInfo.stTaille.cx, stInfo.stTaille.cy);
    ChoisiEtAppliqueMielleurAgencement(5);
    // The inner window's global declarations: with the language call's
    // arguments from position 3 on when a module object is given.
    if (pclModule && !bExecutePCodeDeclGlobaleAvecParam(pclModule, nullptr, 0, pclErreur, 3)) {
        m_bEnInitApresChargement = false;
        return false;
    }
    if (!ExecutePCodeInitChargementDyn(pclErreur)) {
        m_bEnInitApresChargement = false;
        return false;
    }
    _InitApresPCodeInit_Exec();
    if (!bVivant()) return false;
    RestaureValeursPersistantes();
    if (stInfo.bFocusDedans) {
        if (CChamp* pclPremier = pclGetFirstInTabOrder()) pclPremier->bSetFocus(kCAUSE_FOCUS_REMPLACEMENT, nullptr);
    }
    m_bEnInitApresChargement = false;
    // The destination's loading code (event 173).
    return _bExecuteCodeChargementDest(pclErreur);
}

// ---------------------------------------------------------------------------
// Unloading the source

bool CChampFenetreInterne::_bDechargeFenBase() {
    // 1. The inner window's closing code (its controls asked first) may refuse.
    if (bGetModeSource()) return false;
    if (bFIInitialisee() && !_bExecuteCodeFermeture(true)) return false;
    CFenPrincipale* pclHote = pclGetFenPrincipale();
    // 2.
    SauveValeursPersistantes();
    // 3. Every inner control held until the end.
    CChampsTenus clInternes(*this);
    for (CChamp* pcl : clInternes) DelChampToTableRechAnyChild(pcl);
    CTTableauPtr<CChamp> tabDirects(32);
    ChampGetListeChampsFilsDirect(tabDirects);
    std::vector<CChamp*> directs;
    for (int i = 0; i < tabDirects.nGetNbElement(); ++i)
        if (tabDirects[i]) directs.push_back(tabDirects[i]);
    for (CChamp* pcl : directs) RemoveFromZOrder(pcl, 0);
    // 4. The context menus the source brought.
    if (pclHote) pclHote->SupprimeMenuContextuelDeFenInterne(this);
    // 5. The inner machine.
    if (piGetVMIndependante()) LibereVMIndependante();
    if (pclHote) pclHote->VideChacheVM();
    if (m_pclFenBase) m_pclFenBase->VideChacheVM();
    // 6.
    for (CChamp* pcl : directs) pcl->vPreDestroy();
    // 7. The widgets.
    // The inner controls' widgets are children of the control's and refer
    // to their controls: they go now, while every inner control is held.
    if (bVivant()) {
        AddRef();
        delete pGetFenetre();
        Destroy();
        nRelease();
    }
    // 8.
    for (CChamp* pcl : directs) pcl->vDeleteAllChildExec();
    // 10. The host's focus never stays on an unloaded control.
    if (pclHote) {
        CChamp* pclFocus = pclHote->pclGetChampFocusDirect();
        if (pclFocus && bChampDans(pclFocus, this)) pclHote->SetChampFocusEnCours(nullptr);
        pclHote->SetChampSuivant(nullptr);
    }
    // 11.
    _VideTout(0);
    RAZInitialisationFI();
    if (CFenPrincipale* pcl = m_pclFenBase) {
        m_pclFenBase = nullptr;
        pcl->nRelease();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Opening an internal-window element as a window

CFenPrincipale* CChampFenetreInterne::spclCreeFenetreSupportPourOuvre(CFenPrincipale* pclFen,
                                                                      CComposanteOBJ* pclModule) {
    CChampFenetreInterne* pclSource = spclGetChampSource(pclFen);
    if (!pclSource) return nullptr;
    pclFen->MAJPourTestIFrame();
    pclFen->AddRef();
    pclFen->SetName(pclSource->pszGetName());
    // The source control becomes a destination of the same element.
    pclSource->SetModeSource(false);
    pclSource->SetNomLogiqueFenBase(pclSource->pszGetName());
    pclSource->SetMode(pclSource->dwGetMode() | MODE_SUPPORT_FENETRE_INTERNE);
    pclSource->SetComposante(pclModule);
    return pclFen;
}
