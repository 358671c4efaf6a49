// The drawing side of a window or control (its view), at the root of the
// view classes. A view holds no data of its model: it reads the model at
// every paint. The model (the CFenCommun part of the window or control)
// creates its view, keeps it in its view slot and deletes it with itself
// through _LibereVueEtControleur; views are not reference counted.
//
// The model tells its view of changes through OnModifModele,
// OnModifPropModele and OnModifPropSousElemModele; while the suspension
// count is not 0 they drop the notification.
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle.h"

class CCache9Image;
class CControleurBase;
class CFenCommun;
class CFenPrincipale;
class CVueBase_OBJ;
class CVueBase_QT;
class IVueChamp;

// A property number.
using EPropriete = int32_t;
// The kind of a model change sent to OnModifModele.
enum eVUEMODIF : int {};

class CVueBase {
public:
    // View/controller type of the Qt back end.
    static constexpr int TYPE_QT = 3;
    // Added to the flags of a sub-element notification.
    static constexpr unsigned FLAG_SOUS_ELEMENT = 0x80000000u;
    // Flag bits of a property notification.
    static constexpr unsigned FLAG_FORCE_REDESSIN = 1;  // repaint even for a property that does not change the look
    static constexpr unsigned FLAG_IMMEDIAT = 4;        // repaint the widget at once after the invalidation

    // The model may be null (a control view built with no control): every
    // operation that needs it then does nothing.
    explicit CVueBase(CFenCommun* pclModele = nullptr) : m_pclModele(pclModele) {}
    CVueBase(const CVueBase&) = delete;
    CVueBase& operator=(const CVueBase&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual ~CVueBase() = default;
    // The view's control interface; null for window views.
    virtual IVueChamp* vpiGetVueChamp() = 0;
    // The view/controller type (3 for the Qt back end).
    virtual int veGetType() = 0;
    // Casts to the back-end bases: null unless the view is of that kind.
    virtual CVueBase* vpclGetVue_Win32() { return nullptr; }
    virtual CVueBase* vpclGetVue_Web() { return nullptr; }
    virtual CVueBase_OBJ* vpclGetVue_OBJ() { return nullptr; }
    virtual CVueBase_QT* vpclGetVue_QT() { return nullptr; }
    virtual CVueBase* vpclGetVue_IOS() { return nullptr; }
    virtual CVueBase* vpclGetVue_Metro() { return nullptr; }
    virtual CVueBase* vpclGetVue_WinRT() { return nullptr; }
    // Whether the view draws through the painter (the main window's does).
    virtual bool vbUtilisePeintre() { return false; }
    // Run once the model's widget is initialised; 1 in the base.
    virtual bool vbOnInitCreeModele() { return true; }
    virtual void vOnTermDetruitModele() {}
    virtual void vOnStyleChange() {}
    // The model's notifications, once past the suspension count.
    virtual void _vOnModifModele(eVUEMODIF eCode, unsigned nFlags, long nData) = 0;
    virtual void _vOnModifPropModele(EPropriete ePropriete, unsigned nFlags, long nData) = 0;
    virtual void _vOnModifPropSousElemModele(EPropriete ePropriete, int nIndice, unsigned nFlags, long nData) = 0;

    // ---- Model notifications ----
    void OnModifModele(eVUEMODIF eCode, unsigned nFlags, long nData);
    void OnModifPropModele(EPropriete ePropriete, unsigned nFlags, long nData);
    // Passes the flags on with bit 31 added.
    void OnModifPropSousElemModele(EPropriete ePropriete, int nIndice, unsigned nFlags, long nData);
    // Suspends and resumes the three notifications (counted).
    void SuspendNotifications() { ++m_nSuspension; }
    void ReprendNotifications() {
        if (m_nSuspension) --m_nSuspension;
    }
    uint32_t nGetSuspension() const { return m_nSuspension; }

    // ---- Accessors (null or 0 without a model) ----
    CFenCommun* pclGetModele() const { return m_pclModele; }
    CControleurBase* pclGetControleur() const;
    // (0, 0, client width, client height) of the model.
    void GetRectClient(tagRECT* prc) const;
    CDimension clGetDimClient() const;
    // The window that holds the model.
    CFenPrincipale* pclGetFenetre() const;
    bool bModeEdition() const;
    // No view keeps a cache of nine-image drawings on this back end.
    CCache9Image* pclGetCache9Image() const { return nullptr; }

protected:
    CFenCommun* const m_pclModele;  // not owned
    uint32_t m_nSuspension = 0;
};
