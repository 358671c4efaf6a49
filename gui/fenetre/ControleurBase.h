// The input side of a window or control (its controller), at the root of
// the controller classes: CControleurBase <- CControleurBase_OBJ <-
// CControleurBase_QT <- the controllers of windows and controls. The Qt
// dispatcher widgets (QTDispatcher.h) turn Qt events into event records and
// call the controller's `ve` operations: an answer of 1 lets Qt's own
// handling run and accepts the event, anything else suppresses it and
// leaves the event ignored. The model (the window or control) owns its
// controller and deletes it through _LibereVueEtControleur; controllers
// are not reference counted.
#pragma once

class CControleurBase_OBJ;
class CControleurBase_QT;
class CControleurChampTdbBase;
class CFenCommun;
class CVueBase;
class ITestableControleur;

class CControleurBase {
public:
    explicit CControleurBase(CFenCommun* pclModele = nullptr) : m_pclModele(pclModele) {}
    CControleurBase(const CControleurBase&) = delete;
    CControleurBase& operator=(const CControleurBase&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual ~CControleurBase() = default;
    // The view/controller type (3 for the Qt back end).
    virtual int veGetType() = 0;
    // Casts to the back-end bases: null unless the controller is of that kind.
    virtual CControleurBase* vpclGetControleur_Win32() { return nullptr; }
    virtual CControleurBase* vpclGetControleur_Web() { return nullptr; }
    virtual CControleurBase_OBJ* vpclGetControleur_OBJ() { return nullptr; }
    virtual CControleurBase_QT* vpclGetControleur_QT() { return nullptr; }
    virtual CControleurBase* vpclGetControleur_IOS() { return nullptr; }
    virtual CControleurBase* vpclGetControleur_WinRT() { return nullptr; }
    virtual CControleurBase* vpclGetControleur_Metro() { return nullptr; }
    virtual ITestableControleur* vpiGetITestableControleur() { return nullptr; }
    virtual CControleurChampTdbBase* vpclGetControleurChampTdbBase() { return nullptr; }

    // The controller of another platform the model hands out (none here).
    void* vpiGetInterface() { return vpclGetControleur_Win32(); }

    // The window or control; may be null.
    CFenCommun* pclGetModele() const { return m_pclModele; }
    // The model's view; null without a model.
    CVueBase* pclGetVue() const;

    // Whether a focus or entry cause is a user's action: causes 1, 2, 3, 7
    // and 10 (mask 0x247, bit 0 for cause 1).
    static bool sbCauseEstActionUtilisateur(int nCause) {
        return nCause >= 1 && nCause <= 10 && ((0x247u >> (nCause - 1)) & 1u) != 0;
    }

protected:
    CFenCommun* const m_pclModele;  // not owned
};
