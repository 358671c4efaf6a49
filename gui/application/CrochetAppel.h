// The bracket around a call that the module makes into the virtual machine
// on its own behalf (the application's telemetry runs language statements
// this way): the virtual machine is told that such a call is under way, the
// language's assertions are off for its duration and the application object
// knows that a framework feature runs. A stack object: built before the
// call, AvantAppel and ApresAppel around it; its destruction completes a
// bracket whose ApresAppel did not run (an exception between the steps).
#pragma once
#include <cstdint>

class CKVUnknown;
class IVM;

class CAvantApresAppelVMpourFctObj {
public:
    // Records the virtual machine (not owned; null makes every step do
    // nothing) and opens the call on it (IVM slot 340).
    explicit CAvantApresAppelVMpourFctObj(IVM* piVM);
    // ApresAppel when still due, then the call is closed (slot 341).
    ~CAvantApresAppelVMpourFctObj();
    CAvantApresAppelVMpourFctObj(const CAvantApresAppelVMpourFctObj&) = delete;
    CAvantApresAppelVMpourFctObj& operator=(const CAvantApresAppelVMpourFctObj&) = delete;

    // Mode switch on (slot 342 with 1; the object it answers is kept),
    // assertions off (their state saved), the application object's
    // in-framework-feature flag set (when the application object exists).
    void AvantAppel();
    // After AvantAppel: flag cleared, mode switch off, assertions back to
    // their saved state, the kept object released.
    void ApresAppel();

    // Switches the language's assertions through the virtual machine's
    // built-in function 134 and answers their previous state. *pbOk (when
    // given) tells whether the switch ran; the switch's errors are dropped.
    bool _bSetAssertKLActif(bool bActif, bool* pbOk = nullptr);

private:
    void _LibereObjet();

    IVM* m_piVM;
    int32_t m_bAvantAppelFait = 0;
    // The assertions' state before AvantAppel; -1 when the switch did not
    // run, so that nothing is restored that was never changed.
    int32_t m_nAssertSauve = -1;
    CKVUnknown* m_piObjet = nullptr;
};
