// The input side of a window or control (its controller), at the root of
// the controller classes. The model owns its controller and deletes it
// through _LibereVueEtControleur; controllers are not reference counted.
#pragma once

class CControleurBase {
public:
    CControleurBase() = default;
    CControleurBase(const CControleurBase&) = delete;
    CControleurBase& operator=(const CControleurBase&) = delete;
    virtual ~CControleurBase() = default;

    // The controller's interface as other modules see it, or null.
    virtual void* vpiGetInterface() { return nullptr; }
};
