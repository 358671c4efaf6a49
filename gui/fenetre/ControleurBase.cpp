/*
 * Routes window-system events from a controller to the object it serves, its model, and to that
 * object's module. A context-menu request goes to the object owning the source widget, or to the
 * model when the source is the model's own window or is null. Keyboard state and event parameters
 * are stored in the module object, where event code reads them. The Qt controller also keeps a
 * list of dispatchers, which it detaches from itself before it goes.
 */
#include "gui/fenetre/ControleurBase.h"

#include <cwchar>

#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/ControleurBase_OBJ.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/QTDispatcher.h"

namespace {
// The context-menu setting that turns the object's menu off.
constexpr const wchar_t* szSANS_MENU_CONTEXTUEL = L"<NO CONTEXT MENU>";

bool _bSansMenuContextuel(CFenCommun* pcl) {
    const wchar_t* psz = pcl->sGetMenuContextuel().pszGet();
    // The whole text must match, case included; a null setting leaves the menu on.
    return psz && std::wcscmp(psz, szSANS_MENU_CONTEXTUEL) == 0;
}
}  // namespace

CVueBase* CControleurBase::pclGetVue() const { return m_pclModele ? m_pclModele->pclGetVue() : nullptr; }

void CControleurBase_OBJ::_InitGlobaleClavier(const CInfoEveClavier& clClavier) {
    if (!m_pclModele) return;
    if (CComposanteOBJ* pclComposante = m_pclModele->pclGetComposanteOBJ()) pclComposante->InitGlobaleClavier(clClavier);
}

CControleurBase_QT::~CControleurBase_QT() {
    // A reset dispatcher never calls back: the list can be walked as it is.
    for (int i = 0; i < m_nDispatchers; ++i)
        if (IQTDispatcher* pi = _rpiDispatcher(i)) pi->ResetVueEtControleur();
    // Emptied only after the loop, which still needs the pointers and the count.
    RemoveAllDispatchers();
}

void CControleurBase_QT::RemoveDispatcher(IQTDispatcher* piDispatcher) {
    for (int i = 0; i < m_nDispatchers; ++i) {
        if (_rpiDispatcher(i) != piDispatcher) continue;
        // The ones after it move up one place; the last place goes.
        for (int j = i; j + 1 < m_nDispatchers; ++j) _rpiDispatcher(j) = _rpiDispatcher(j + 1);
        // The count is now the index of the vacated last place. With N places in the object and N
        // + 2 dispatchers, it falls to N + 1 and element 1 of the overflow array is removed.
        --m_nDispatchers;
        if (m_nDispatchers >= NB_DISPATCHERS_EN_PLACE)
            m_tabDispatchersSuite.Supprime(m_nDispatchers - NB_DISPATCHERS_EN_PLACE, 1);
        return;
    }
}

int CControleurBase_QT::veAfficheMenuContextuel(const CInfoEveContextMenu& clInfo) {
    if (clInfo.m_bHorsZoneClient == 1) return 1;
    QWidget* pWidget = clInfo.m_pclSource;
    if (pWidget && (!m_pclModele || pWidget != m_pclModele->pGetFenetre())) {
        CFenCommun* pclObjet = CFenCommun::s_pclGetFenCommunFromFenSysteme(pWidget);
        // A widget without an object gives 0; the model's menu is not tried instead.
        if (!pclObjet || _bSansMenuContextuel(pclObjet)) return 0;
        return pclObjet->bOuvertureMenuContextuel(clInfo.m_nX, clInfo.m_nY, 0) ? 1 : 0;
    }
    if (!m_pclModele || _bSansMenuContextuel(m_pclModele)) return 0;
    return m_pclModele->bOuvertureMenuContextuel(clInfo.m_nX, clInfo.m_nY, 0) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// What the controllers leave in the module object for the event code

void CComposanteOBJ::SetParamEvenement(CFenCommun* pclObjet, unsigned int nMessage, unsigned long wParam, long lParam) {
    m_hEveFenetre = pclObjet ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pclObjet->pGetFenetre())) : 0;
    const wchar_t* pszNom = pclObjet ? pclObjet->pszGetName() : nullptr;
    m_pszEveNomChamp = pszNom ? pszNom : L"";
    m_nEveMessage = nMessage;
    m_nEveParam1 = wParam;
    m_nEveParam2 = lParam;
    // Set for a null object too, with handle 0 and an empty name.
    m_bParamEvenementValide = 1;
}

void CComposanteOBJ::InitGlobaleClavier(const CInfoEveClavier& clClavier) {
    m_bAlt = clClavier.m_nModifieur == MODIFIEUR_ALT;
    m_bControl = clClavier.m_nModifieur == MODIFIEUR_CONTROL;
    // Shift also counts among the combined modifiers, so Control with Shift combined sets both
    // flags.
    m_bShift = clClavier.m_nModifieur == MODIFIEUR_SHIFT || (clClavier.m_nModifieursCombines & MODIFIEUR_SHIFT) != 0;
    m_nCaractere = clClavier.m_nCharCode;
}
