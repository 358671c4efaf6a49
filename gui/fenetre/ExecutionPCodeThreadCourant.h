// Code run on the current thread outside an event (data-binding formulas,
// looper assignments) is bracketed by this scope object: it asks the
// virtual machine for the thread's execution context and ends it with the
// scope.
#pragma once

class CObjetAPCodeOBJ;
class CXError;
class IVM;

// The object whose event code runs now (ExecutePCode's, the innermost one
// when runs nest), null outside event code. GUI thread.
CObjetAPCodeOBJ* OBJ_pclGetObjetCodeEnCours();
void OBJ_SetObjetCodeEnCours(CObjetAPCodeOBJ* pclObjet);

class CExecutionPCodeThreadCourant {
public:
    CExecutionPCodeThreadCourant() = default;
    CExecutionPCodeThreadCourant(const CExecutionPCodeThreadCourant&) = delete;
    CExecutionPCodeThreadCourant& operator=(const CExecutionPCodeThreadCourant&) = delete;
    // Ends the context when one was given.
    ~CExecutionPCodeThreadCourant();

    // Asks the machine for the current thread's execution context (a
    // refusal goes into pclErreur); true when one was given. A second call
    // on the same scope ends the first context before asking again.
    bool bInitialise(IVM& clVM, CXError* pclErreur);
    void* pGetContexte() const { return m_pContexte; }

private:
    void _Termine();
    IVM* m_piVM = nullptr;
    void* m_pContexte = nullptr;
};
