// Callbacks into the application: a language function that takes a procedure
// (by name or as a procedure value) keeps it in a CCallback and calls it
// later. Each call obtains a virtual machine for the call from the
// procedure, pushes the parameters on it, runs the procedure and hands the
// virtual machine back; CCallbackThread does the same on a virtual machine
// reserved for a thread, CCallbackFS starts from a method-call object. All
// the work is done by the virtual machine's IVM and IAppelMethode
// (base/abi/IVM.h); a callback only fixes the order of the calls.
//
// Idle (no virtual machine) -> armed (virtual machine obtained, parameters
// being pushed) -> idle again after bExecute, AnnuleExecution or
// __LibereVMPourAppel. The procedure stays set, so one callback runs many
// times. A callback belongs to the thread that uses it.
#pragma once

class CAny;
class CXError;
class IAppelMethode;
class IKLTableau;
class IObjetAPCode;
class IVM;

// Kind of thread call, passed through to the virtual machine.
enum eCTE : int;

class CCallback {
public:
    CCallback() = default;
    virtual ~CCallback();
    CCallback(const CCallback&) = delete;
    CCallback& operator=(const CCallback&) = delete;

    // ---- Setting the procedure (each replaces and releases the one held) ----
    // Finds the procedure `pszNom` through `piVM`; false for a null or empty
    // name or a null virtual machine (the procedure held stays), else the
    // procedure's validity (false when none was found).
    bool bInit(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur);
    // The procedure of a procedure value; false when the value holds none.
    bool bInitFromAny(const CAny& clValeur, CXError* pclErreur);
    // Stores `piMethode` with a reference of its own; false for null.
    bool bInitFromAppelMethode(IAppelMethode* piMethode);

    // ---- Parameters: each obtains the virtual machine for the call first
    // and counts the parameter only when the push succeeded ----
    bool bEmpileChaineX(const wchar_t* psz, CXError* pclErreur);
    bool bEmpileChaineX_Cur(const wchar_t* psz, CXError* pclErreur);
    bool bEmpileEntier(int n, CXError* pclErreur);
    // Null pushes an empty value marked Null.
    bool bEmpileAny(const CAny* pclValeur, CXError* pclErreur);
    bool bEmpileChamp(IObjetAPCode* piChamp, CXError* pclErreur);
    // A null array pushes nothing and answers true.
    bool bEmpileTableau(IKLTableau* piTableau, CXError* pclErreur);

    // ---- Running ----
    bool SetCallingObject(IObjetAPCode* piObjet, CXError* pclErreur);
    // Runs the procedure with the parameters pushed; the return value goes
    // to pclResultat when given. The count goes back to 0 and the virtual
    // machine is handed back. Without a procedure: false, and the virtual
    // machine stays held.
    bool bExecute(CAny* pclResultat, CXError* pclErreur);
    // Drops the parameters pushed and hands the virtual machine back.
    void AnnuleExecution();
    void __LibereVMPourAppel();

    IAppelMethode* piGetAppelMethode() const { return m_piAppelMethode; }
    int nGetNbParametre() const { return m_nNbParametre; }

protected:
    // Makes sure a virtual machine for the call is held.
    virtual bool __vbInitVMPourAppel(CXError* pclErreur);
    void _SetAppelMethode(IAppelMethode* piMethode);
    template <typename F>
    bool _bEmpile(CXError* pclErreur, F&& fEmpile);

    IVM* m_piVMPourAppel = nullptr;
    int m_nNbParametre = 0;
    IAppelMethode* m_piAppelMethode = nullptr;
};

// The form that calls the application from another thread, on a virtual
// machine reserved for that thread (bInitThread must have obtained it: the
// pushes and the call answer false otherwise).
class CCallbackThread : public CCallback {
public:
    CCallbackThread() = default;
    ~CCallbackThread() override;

    bool bInitThread(const wchar_t* pszNom, IVM* piVM, CXError* pclErreur, eCTE eKind);
    IVM* piGetVMThread() const { return m_piVMThread; }

protected:
    bool __vbInitVMPourAppel(CXError* pclErreur) override;

    IVM* m_piVMThread = nullptr;
};

// The form initialised from a method-call object.
class CCallbackFS : public CCallback {
public:
    // False (0) for null, else as CCallback's, as 0 or 1.
    int bInitFromAppelMethode(IAppelMethode* piMethode);
    // The virtual machine the procedure comes from; null without a procedure.
    IVM* piGetvmOrigineC() const;
};
