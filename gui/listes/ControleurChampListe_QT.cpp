#include "gui/listes/ControleurChampListe_QT.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QSizeGrip>
#include <QtWidgets/QWidget>
#include <cstdlib>

#include "gui/controles/Ascenseur.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/fenetre/VueBase.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/ControleurChampCombo_QT.h"
#include "gui/saisie/ChampSaisie.h"

CControleurChampListe_QT::CControleurChampListe_QT(CChampListe* pclListe)
    : CControleurChamp_QT(pclListe), m_pclListe(pclListe) {}

CControleurChampListe_QT::~CControleurChampListe_QT() = default;

bool CControleurChampListe_QT::bScrollingAutoEnCours() const {
    return m_pTimerScrollingAuto && m_pTimerScrollingAuto->isActive();
}

void CControleurChampListe_QT::_ScrollingAuto(int nSens) {
    if (nSens == 0) {
        if (m_pTimerScrollingAuto) m_pTimerScrollingAuto->stop();
        return;
    }
    m_bScrollingAutoHaut = nSens < 0 ? 1 : 0;
    if (!m_pTimerScrollingAuto) {
        m_pTimerScrollingAuto = std::make_unique<QTimer>();
        QObject::connect(m_pTimerScrollingAuto.get(), &QTimer::timeout, [this] {
            CChampListe* p = m_pclListe;
            if (!p || !p->bSelectionEnCours()) {
                m_pTimerScrollingAuto->stop();
                return;
            }
            // The selection code may take the list (and this controller)
            // away: nothing of this controller is touched after it.
            p->vOnTimerScrollingAuto(m_bScrollingAutoHaut != 0, false);
        });
    }
    if (!m_pTimerScrollingAuto->isActive()) m_pTimerScrollingAuto->start(DELAI_SCROLLING_AUTO);
}

bool CControleurChampListe_QT::_bSurAscenseur(const CInfoEveSouris& clInfo) const {
    auto* e = dynamic_cast<QMouseEvent*>(clInfo.m_pclEvenementNatif);
    if (!e || !clInfo.m_pclSource || !m_pclListe) return false;
    QWidget* pEnfant = clInfo.m_pclSource->childAt(e->pos());
    if (!pEnfant) return false;
    for (CAscenseur* pcl : {m_pclListe->pclGetAscenseurV(), m_pclListe->pclGetAscenseurH()}) {
        QWidget* pBarre = pcl ? pcl->pGetWidget() : nullptr;
        if (pBarre && (pEnfant == pBarre || pBarre->isAncestorOf(pEnfant))) return true;
    }
    return false;
}

bool CControleurChampListe_QT::_bEstDropDown() const {
    return m_pclListe && (m_pclListe->bEstDDCombo(nullptr) || m_pclListe->bEstDDSaisie(nullptr));
}

void CControleurChampListe_QT::sPositionSizeGrip(int w, int h, int gw, int gh, int* px, int* py) {
    *px = w - gw;
    *py = h / 2 < h - gh ? h - gh : h / 2 + 1;
}

void CControleurChampListe_QT::_PlaceSizeGrip() {
    QWidget* pListe = m_pclListe ? m_pclListe->pGetWidget() : nullptr;
    if (!m_pSizeGrip || !pListe) return;
    const QSize t = m_pSizeGrip->sizeHint();
    m_pSizeGrip->resize(t);
    int x = 0, y = 0;
    sPositionSizeGrip(pListe->width(), pListe->height(), t.width(), t.height(), &x, &y);
    m_pSizeGrip->move(x, y);
}

void CControleurChampListe_QT::vTraiteInitialisation() {
    if (!m_pclListe) return;
    m_pclListe->UpdateGeometry(0, 0);
    CChampCombo* pclCombo = nullptr;
    QWidget* pListe = m_pclListe->pGetWidget();
    // Hover effects need the moves without a button.
    if (pListe && m_pclListe->vbEffetSurvolElem()) pListe->setMouseTracking(true);
    const bool bDD = m_pclListe->bEstDDCombo(&pclCombo) || m_pclListe->bEstDDSaisie(nullptr);
    if (!bDD || !pclCombo || !pclCombo->vbListeRedimensionnableParUser() || !pListe) return;
    QSizePolicy clPolitique(QSizePolicy::Ignored, QSizePolicy::Ignored);
    clPolitique.setHeightForWidth(true);
    pListe->setSizePolicy(clPolitique);
    if (!m_pSizeGrip) m_pSizeGrip = new QSizeGrip(pListe);
    _PlaceSizeGrip();
    m_pSizeGrip->raise();
    m_pSizeGrip->show();
}

bool CControleurChampListe_QT::_bScrollAuDoigt() {
    if (!m_pclListe || !m_pclListe->vbScrollAuDoigtActif()) return false;
    if (!m_clTouchScroller.piGetScrollable()) {
        // A control of its own finger face keeps it; else the list's.
        IScrollable* pi = dynamic_cast<IScrollable*>(m_pclListe);
        m_clTouchScroller.SetScrollable(pi ? pi : m_pclListe->piGetScrollableListe());
    }
    return true;
}

int CControleurChampListe_QT::veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampListe* p = m_pclListe;
    if (!p) return 1;
    if (!p->bIsEnabled() && !p->bIsReadOnly()) return 0;
    if (_bSurAscenseur(clInfo)) return 0;
    if (_bScrollAuDoigt()) {
        m_clTouchScroller.onBoutonPresse(clInfo.m_nX, clInfo.m_nY);
        return 0;
    }
    if (_bEstDropDown()) {
        p->onDebutClicGaucheDropDownCb(clInfo);
        return 1;
    }
    m_bDansClic = 1;
    p->onClicGauche(clInfo);
    m_bDansClic = 0;
    return 0;
}

int CControleurChampListe_QT::veQuandDeplacementSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclListe) return 1;
    if (_bSurAscenseur(clInfo)) return 0;
    if (_bScrollAuDoigt() && m_clTouchScroller.bOnDeplacementSouris(clInfo.m_nX, clInfo.m_nY)) return 0;
    const bool bBouton = clInfo.m_pclEvenementNatif && clInfo.bBoutonGaucheEnfonce();
    CChampListe* p = m_pclListe;
    p->AddRef();
    p->vOnDeplacementSouris(bBouton, clInfo, SCL_CLIENT);
    const bool bVivant = p->bVivant();
    const bool bSelection = bVivant && bBouton && p->bSelectionEnCours();
    const int nHauteur = bVivant ? p->nGetHauteurZoneClient() : 0;
    p->nRelease();
    if (!bVivant) return 0;
    // A drag selection past the top or the bottom scrolls by itself.
    _ScrollingAuto(!bSelection ? 0 : clInfo.m_nY < 0 ? -1 : clInfo.m_nY >= nHauteur ? 1 : 0);
    return 0;
}

int CControleurChampListe_QT::veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) {
    CChampListe* p = m_pclListe;
    if (!p) return 1;
    if (_bSurAscenseur(clInfo)) return 0;
    if (_bScrollAuDoigt()) {
        if (!m_clTouchScroller.bMouvementEffectif()) {
            // A plain click: its code may take the list (and this
            // controller) away, so the list is held and checked.
            p->AddRef();
            p->_vbGestionSelectionSurClic(clInfo, 0);
            const bool bVivant = p->bVivant();
            p->nRelease();
            if (!bVivant) return 0;
        }
        m_clTouchScroller.onBoutonRelache(clInfo.m_nX, clInfo.m_nY);
        return 0;
    }
    _ScrollingAuto(0);
    p->SetSelectionEnCoursFaux(0);
    if (_bEstDropDown()) p->onFinClicGaucheDropDownCb(clInfo);
    return 0;
}

int CControleurChampListe_QT::veQuandMouvementMolette(const CInfoEveMolette& clInfo) {
    CChampListe* p = m_pclListe;
    if (!p) return 1;
    // An empty list has nothing to scroll: the turn is consumed.
    if (p->nListeOccurrence() <= 0) return 0;
    // Each line of the turn is a wheel step (very tall lines are kept whole
    // rather than jumped over).
    const int nLignes = clInfo.m_nLignes;
    const bool bHaut = nLignes > 0;
    for (int i = 0; i < std::abs(nLignes); ++i) {
        if (clInfo.m_bParPage)
            bHaut ? p->AscenceurVaPageUp(0) : p->AscenceurVaPageDown(0);
        else
            p->_PasMolette(bHaut);
    }
    // Each step placed the thumb; the bars themselves only come or go.
    _SuitBesoinAscenseurs();
    p->_vRedrawScrollbarData();
    return 0;
}

void CControleurChampListe_QT::_SuitBesoinAscenseurs() {
    CChampListe* p = m_pclListe;
    auto bMontre = [](CAscenseur* pcl) {
        return pcl && static_cast<CChamp*>(pcl)->bVivant() && static_cast<CChamp*>(pcl)->bIsVisible();
    };
    if (p->vbAscenceurVNeeded() != bMontre(p->pclGetAscenseurV())) p->UpdateGeometryAscenceurV();
    // The columns of a multi-column list are its data: their bar's thumb
    // follows each move.
    if (p->vbAscenceurHNeeded() != bMontre(p->pclGetAscenseurH()))
        p->UpdateGeometryAscenceurH();
    else if (p->bMultiColonne())
        p->_RepositionneAscenceurH();
}

int CControleurChampListe_QT::veQuandScrollVertical(int nCode) {
    if (!m_pclListe) return 1;
    m_pclListe->_onScrollData(nCode, 0);
    _SuitBesoinAscenseurs();
    return 0;
}

int CControleurChampListe_QT::veQuandScrollHorizontal(int nCode) {
    CChampListe* p = m_pclListe;
    if (!p) return 1;
    const int nLargeur = p->nGetLargeurZoneClient();
    if (!p->_vbAscenceurHReallyNeeded(nLargeur)) return 0;
    if (p->bMultiColonne()) {
        p->_onHScrollMulticolonne(nCode, 0);
        return 0;
    }
    const int nAvant = p->nGetDecalageHorizontal();
    int nDecalage = nAvant;
    switch (nCode) {
        case 0: nDecalage = nAvant - 10; break;
        case 1: nDecalage = nAvant + 10; break;
        case 2: nDecalage = nAvant - nLargeur; break;
        case 3: nDecalage = nAvant + nLargeur; break;
        case 4:
        case 5: nDecalage = p->_nGetPosTrackerH(0); break;
        case 6: nDecalage = 0; break;
        case 7: nDecalage = p->nGetLargeurContenu() - p->nGetLargeurElementAPI(); break;
        case 8:
            // End of scroll: only the bar is repainted (it is drawn with the
            // non-client part).
            p->InvalidateNC();
            return 0;
        default: break;
    }
    p->SetDecalageHorizontal(nDecalage);
    _SuitBesoinAscenseurs();
    return 0;
}

int CControleurChampListe_QT::veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) {
    if (!m_pclListe) return 1;
    CChampCombo* pclCombo = nullptr;
    if (m_pclListe->bEstDDCombo(&pclCombo) && pclCombo) {
        pclCombo->OnKeyDownMVC_Cb(clInfo);
        return 0;
    }
    // A typed character goes to the incremental search, other keys to the
    // list (Space is the multi-selection's toggle key). Either may run
    // code that takes the list away: nothing is done after it.
    // The keys the list takes (what is typed, its moves, Space in a
    // multi-selection list) are accepted here (1); the others (Enter,
    // Escape, Tab, the function keys) go on to the window and its default
    // and cancel buttons (0).
    const bool bMulti = m_pclListe->bMultiSelection();
    if (const wchar_t c = _scCaractereTape(clInfo, bMulti)) {
        if (m_pclListe->nListeOccurrence() > 0) m_pclListe->nGestionRechAutoClavier(c);
        return 1;
    }
    const int n = clInfo.m_nCharCode;
    // Page Up (33) to Down (40): the moves of the list's keys.
    constexpr int nPAGE_HAUT = 33, nBAS = 40;
    const bool bPrise = (n >= nPAGE_HAUT && n <= nBAS) || (n == ' ' && bMulti);
    m_pclListe->vOnKeyDownMVC(clInfo);
    return bPrise ? 1 : 0;
}

wchar_t CControleurChampListe_QT::_scCaractereTape(const CInfoEveClavier& clInfo, bool bSansEspace) {
    auto* e = dynamic_cast<QKeyEvent*>(clInfo.m_pclEvenementNatif);
    const int32_t nModif = clInfo.m_nModifieur | clInfo.m_nModifieursCombines;
    const QChar c = e && e->text().size() == 1 ? e->text().at(0) : QChar();
    if (!c.isPrint() || (nModif & (MODIFIEUR_CONTROL | MODIFIEUR_ALT))) return 0;
    if (bSansEspace && c == QLatin1Char(' ')) return 0;
    return static_cast<wchar_t>(c.unicode());
}

int CControleurChampListe_QT::veQuandPresseBoutonDroitSouris(const CInfoEveSouris& clInfo) {
    if (!m_pclListe || _bSurAscenseur(clInfo)) return 1;
    // The input-history list of an edit control: the edit's menu on the
    // entry under the pointer (remove it, empty the history).
    CSaisie* pclSaisie = nullptr;
    if (m_pclListe->bEstDDSaisie(&pclSaisie) && pclSaisie) {
        const long nLigne = m_pclListe->nElemFromPos(clInfo.m_nX, clInfo.m_nY);
        QWidget* pWidget = m_pclListe->pGetFenetre();
        if (nLigne >= 0 && pWidget) {
            const QPoint pt = pWidget->mapToGlobal(QPoint(clInfo.m_nX, clInfo.m_nY));
            pclSaisie->bOuvreMenuFaaListeDD(nLigne, tagPOINT{pt.x(), pt.y()});
        }
        return 1;
    }
    m_pclListe->bSelectionneElementSurClicDroit(clInfo);
    return 1;
}

int CControleurChampListe_QT::veQuandSortieSouris() {
    if (m_pclListe && !m_pclListe->_vbGardeCaptureSurvolEnDehors()) m_pclListe->_SetElementSurvolEnDehors();
    return 1;
}

int CControleurChampListe_QT::veQuandFermeture(const CInfoEvenement&) {
    CChampCombo* pclCombo = nullptr;
    if (m_pclListe && m_pclListe->bEstDDCombo(&pclCombo) && pclCombo) {
        if (auto* pclCtrl = dynamic_cast<CControleurChampCombo_QT*>(pclCombo->pclGetControleur()))
            pclCtrl->SetComboOuverte(0);
    }
    return 1;
}

int CControleurChampListe_QT::veQuandRedimensionne(const CInfoEveDimension& clInfo) {
    if (!m_pclListe) return 1;
    _PlaceSizeGrip();
    CControleurChamp_QT::veQuandRedimensionne(clInfo);
    QWidget* pListe = m_pclListe->pGetWidget();
    CChampCombo* pclCombo = nullptr;
    if (m_pSizeGrip && pListe) {
        m_pclListe->SetTailleUserDD(pListe->width(), pListe->height());
        if (m_pclListe->bEstDDCombo(&pclCombo) && pclCombo) pclCombo->onModifTailleListeByUser();
    }
    return 1;
}

CControleurBase* CChampListe::vpclCreateControleur(int nType) {
    return nType == CVueBase::TYPE_QT ? new CControleurChampListe_QT(this) : nullptr;
}
