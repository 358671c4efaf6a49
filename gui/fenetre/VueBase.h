// The drawing side of a window or control (its view), at the root of the
// view classes. The model (the CFenCommun object) owns its view and deletes
// it through _LibereVueEtControleur.
#pragma once

class CVueBase {
public:
    CVueBase() = default;
    CVueBase(const CVueBase&) = delete;
    CVueBase& operator=(const CVueBase&) = delete;
    virtual ~CVueBase() = default;

    // The platform view behind this one, or null.
    virtual CVueBase* vpclGetVue_Win32() { return nullptr; }
};
