// The telemetry results object of one window: it asks the telemetry web
// service, through the procedures of the virtual machine's telemetry query
// collection "InterrogationTLM", for the usage and the error statistics of
// the window over the criteria's period, asynchronously; the answers, which
// may come from any thread, are applied to the window's results
// (ResultatTelemetrie.h) on the GUI thread, and the state-change callback is
// run there, through the hand-off of ThreadPrincipalAsync.h.
#pragma once
#include <atomic>
#include <cstdarg>
#include <cstdint>

#include "base/abi/IAsyncKL.h"
#include "base/abi/IKLThreadManager.h"
#include "gui/application/ResultatTelemetrie.h"

class CAny;
class IVM;

class IResultatTelemetrieFen;

// Told each time the state of a window's results changes; counted.
class ICallBackTlmFen {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // Runs on the GUI thread.
    virtual void vOnChangeEtat(IResultatTelemetrieFen* piResultat) = 0;

protected:
    ~ICallBackTlmFen() = default;
};

class IResultatTelemetrieFen {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // Asks the service unless the results held answer the criteria.
    virtual void ExecuteReqTlm(const CCritereResTlm& clCritere) = 0;
    virtual void vVisiteResultatReq(IVisiteurResultatTlm* piVisiteur, const CCritereResTlm& clCritere) = 0;
    // The criteria of the last request.
    virtual void vGetCritere(CCritereResTlm* pclCritere) = 0;
    // The value by which the usage rates were normalised.
    virtual double vdGetMaxUtilisationParJourParUser() = 0;
    // CResultatReqKlTlm::EEtat; psErreur (may be null) receives the error
    // text in the error state, emptied otherwise.
    virtual int veGetEtatExec(CTString* psErreur) = 0;
    virtual void SetPartieCritereResTlmEd(const STCritereResTlmEd& st) = 0;
    virtual void SetCallBackChangeEtat(ICallBackTlmFen* piCallBack) = 0;
    virtual void SetParamConnectionTlm(IParamResultatTlm* piParam) = 0;

protected:
    ~IResultatTelemetrieFen() = default;
};

class CResultatTelemetrieFen final : public IResultatTelemetrieFen, public IKLThreadCallback {
public:
    // The name of the collection of procedures asked.
    static constexpr const wchar_t* kszCOLLECTION = L"InterrogationTLM";

    // Count 1. The window is not referenced (it outlives its results
    // object); its parameters in use are taken now.
    explicit CResultatTelemetrieFen(CFenPrincipale* pclFen);
    CResultatTelemetrieFen(const CResultatTelemetrieFen&) = delete;
    CResultatTelemetrieFen& operator=(const CResultatTelemetrieFen&) = delete;

    // One count for both interfaces.
    int vAddRef() override;
    int vRelease() override;
    // The hand-off's run, on the GUI thread: the state-change callback.
    void vExecute() override;

    void ExecuteReqTlm(const CCritereResTlm& clCritere) override;
    void vVisiteResultatReq(IVisiteurResultatTlm* piVisiteur, const CCritereResTlm& clCritere) override;
    void vGetCritere(CCritereResTlm* pclCritere) override;
    double vdGetMaxUtilisationParJourParUser() override;
    int veGetEtatExec(CTString* psErreur) override;
    void SetPartieCritereResTlmEd(const STCritereResTlmEd& st) override;
    void SetCallBackChangeEtat(ICallBackTlmFen* piCallBack) override;
    void SetParamConnectionTlm(IParamResultatTlm* piParam) override;
    // The machine asked (not held); null: the application object's.
    void SetVM(IVM* piVM) { m_piVM = piVM; }

    // Whether a machine can be asked: one set, or the application's.
    bool bChargeKvlTlm();
    // Whether the application has a machine.
    static bool sbChargeKvlTlmPourTelecommande();
    static bool _sbChargeKvlTlm() { return true; }

    CFenPrincipale* pclGetFenetre() const { return m_pclFen; }
    CResultatReqKlTlm& rclGetResultats() { return m_clResultats; }

    // The state changed: the callback, when one is set, runs later on the
    // GUI thread, the object held for the run.
    void _OnREsultatRequeteRecu();

    // Calls procedure pszNom of the collection with the arguments of the
    // format, one character each: 's' a wide text, 'd' a 32-bit integer,
    // 'p' a pointer. False when the machine has no such procedure, gives no
    // machine for the call, refuses an argument or the call fails.
    bool __ExecKL_(const wchar_t* pszNom, const char* pszFormat, ...);
    // The same, the procedure's return value into *pclResultat.
    bool __ExecKL_R(CAny* pclResultat, const wchar_t* pszNom, const char* pszFormat, ...);

private:
    ~CResultatTelemetrieFen();
    IVM* _piGetVM() const;
    // The connection: parameters, a machine and an address, handed to
    // "SetParamConnexion"; false (nothing asked) when one is missing.
    bool _bInitCodeKL();
    void _ExecRequeteSrv(const CCritereResTlm& clCritere);
    bool __ExecKL_va_list(CAny* pclResultat, const wchar_t* pszNom, const char* pszFormat, va_list args);

    std::atomic<int32_t> m_nRef{1};
    CFenPrincipale* m_pclFen;
    CResultatReqKlTlm m_clResultats;
    IParamResultatTlm* m_piParam;  // not owned
    std::mutex m_mutexCallBack;
    ICallBackTlmFen* m_piCallBack = nullptr;  // referenced
    IVM* m_piVM = nullptr;
};

// The answer objects handed to the asynchronous procedures. Each holds the
// results object and the window (both referenced) and the number of the
// request it answers; the answer is applied on the GUI thread (directly
// without a Qt application), then the state change is notified. What it
// holds is given back on the GUI thread whichever thread drops it last.
class CAsyncKL_Base : public IAsyncKL {
public:
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override;
    void vOnSucces(const wchar_t* pszResultat) override { _Repond(true, pszResultat); }
    void vOnFailure(const wchar_t* pszErreur) override { _Repond(false, pszErreur); }

    // On the GUI thread: the answer applied to the results.
    virtual void _Applique(bool bSucces, const wchar_t* pszTexte) = 0;
    CResultatTelemetrieFen* pclGetResultat() const { return m_pclResultat; }
    uint32_t nGetRequete() const { return m_nRequete; }

    // Called by the last release (on the GUI thread).
    virtual ~CAsyncKL_Base();

protected:
    CAsyncKL_Base(CResultatTelemetrieFen* pclResultat, uint32_t nRequete);

private:
    void _Repond(bool bSucces, const wchar_t* pszTexte);

    std::atomic<int32_t> m_nRef{1};
    CResultatTelemetrieFen* m_pclResultat;
    CFenPrincipale* m_pclFen;
    uint32_t m_nRequete;
};

// The usage answer: a success parses usage lines, a failure puts the
// results in the error state with its text.
class CAsyncKL_Utilisation final : public CAsyncKL_Base {
public:
    CAsyncKL_Utilisation(CResultatTelemetrieFen* pclResultat, uint32_t nRequete)
        : CAsyncKL_Base(pclResultat, nRequete) {}
    void _Applique(bool bSucces, const wchar_t* pszTexte) override;
};

// The error-count answer: a success parses error lines; a failure counts as
// a success with an empty text (the request still completes).
class CAsyncKL_Bug final : public CAsyncKL_Base {
public:
    CAsyncKL_Bug(CResultatTelemetrieFen* pclResultat, uint32_t nRequete) : CAsyncKL_Base(pclResultat, nRequete) {}
    void _Applique(bool bSucces, const wchar_t* pszTexte) override;
};
