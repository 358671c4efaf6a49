// The reference to the virtual machine that a statement tree uses to call
// language procedures: created once on the top statement and shared by
// every statement and node of the tree. It keeps the engine's virtual
// machine context, never the virtual machine itself: that is asked of the
// engine on each call, for the calling thread.
#pragma once
#include <thread>

#include "base/platform/KVUnknown.h"

class CCompatAnsiUnicode;
class CXError;
class ITableManager;
class IVM;

class IVMRef : public CKVUnknown {
public:
    IVMRef() = default;
    IVMRef(const IVMRef&) = delete;
    IVMRef& operator=(const IVMRef&) = delete;

    // Binds the reference to the table manager's engine context, once;
    // nothing for a null manager or when a context is already held.
    void InitContext(ITableManager* piTableManager);
    // The virtual machine of the calling thread, or null with the error
    // filled by the engine; records the calling thread.
    IVM* piGetIVM(CXError* pclErreur, const CCompatAnsiUnicode& clCompat);
    void Reset() { m_piVM = nullptr; }
    // Reset when the calling thread is not the one that last obtained the
    // virtual machine.
    void ResetIfThreadChange() {
        if (std::this_thread::get_id() != m_idThread) m_piVM = nullptr;
    }
    void* pGetContexteVM() const { return m_pContexteVM; }
    std::thread::id idGetThread() const { return m_idThread; }

private:
    IVM* m_piVM = nullptr;  // always empty between calls
    void* m_pContexteVM = nullptr;
    std::thread::id m_idThread;
};
