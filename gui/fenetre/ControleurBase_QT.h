// The Qt controller base (view/controller type 3): the list of the
// dispatcher widgets that call it, reset when the controller goes first,
// the scroll-bar reports, the default context-menu decision, and the
// pre-initialisation right after the widget exists.
#pragma once

#include "base/containers/Tableau.h"
#include "gui/fenetre/ControleurBase_OBJ.h"

class IQTDispatcher;

class CControleurBase_QT : public CControleurBase_OBJ {
public:
    using CControleurBase_OBJ::CControleurBase_OBJ;
    // Resets every dispatcher still registered, in list order, so that
    // none calls this controller or its view afterwards.
    ~CControleurBase_QT() override;

    int veGetType() override { return 3; }
    CControleurBase_QT* vpclGetControleur_QT() override { return this; }

    // ---- Virtual operations added, in slot order ----
    // A scroll bar of the control reports a step (the Windows codes: 0 line
    // up ... 8 end of scroll); 1 in the base.
    virtual int veQuandScrollHorizontal(int /*nCode*/) { return 1; }
    virtual int veQuandScrollVertical(int /*nCode*/) { return 1; }
    // 1 consumes the request: outside the client area (nothing shown), or
    // when the menu of the object under the request opened. 0 leaves it to
    // the parent: no object, or its setting is "<NO CONTEXT MENU>".
    virtual int veAfficheMenuContextuel(const CInfoEveContextMenu& clInfo);
    virtual void vOnChangePlanFenetre(int /*nAncienPlan*/, int /*nNouveauPlan*/, unsigned /*nFlags*/) {}
    // Right after the widget exists.
    virtual void vPreInitialisation() {}

    // ---- Dispatcher list (not owning) ----
    // Appends (the same dispatcher may be added twice).
    void AddDispatcher(IQTDispatcher* piDispatcher) {
        if (m_nDispatchers < NB_DISPATCHERS_EN_PLACE)
            m_apiDispatchers[m_nDispatchers] = piDispatcher;
        else
            m_tabDispatchersSuite.xAjoute(piDispatcher);
        ++m_nDispatchers;
    }
    // Removes the first entry that is this pointer; nothing when absent.
    void RemoveDispatcher(IQTDispatcher* piDispatcher);
    // Empties the list without touching the dispatchers.
    void RemoveAllDispatchers() {
        m_nDispatchers = 0;
        m_tabDispatchersSuite.SupprimeToutEtLibere();
    }
    int nGetNbDispatcher() const { return m_nDispatchers; }

private:
    // A control has one dispatcher, a window two (its own and its client
    // widget's): those are held in place, without an allocation per
    // controller; any further ones follow in the array.
    static constexpr int NB_DISPATCHERS_EN_PLACE = 2;
    IQTDispatcher*& _rpiDispatcher(int i) {
        return i < NB_DISPATCHERS_EN_PLACE ? m_apiDispatchers[i] : m_tabDispatchersSuite[i - NB_DISPATCHERS_EN_PLACE];
    }
    IQTDispatcher* m_apiDispatchers[NB_DISPATCHERS_EN_PLACE] = {};
    int m_nDispatchers = 0;
    CTTableau<IQTDispatcher*> m_tabDispatchersSuite;
};

// The casts the widget creation uses; null for another kind of controller.
inline CControleurBase_OBJ* pclGetControleur_OBJ(CControleurBase* pcl) {
    return pcl ? pcl->vpclGetControleur_OBJ() : nullptr;
}
inline CControleurBase_QT* pclGetControleur_QT(CControleurBase* pcl) {
    return pcl ? pcl->vpclGetControleur_QT() : nullptr;
}
