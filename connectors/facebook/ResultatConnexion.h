// The results of an identification and the reference-counted holders that
// hand them to their delegates: STResultatConnexion (the identification in
// progress and its error) for the browser step, STResultatConnexionOAuth
// (success, the application's procedure, the error) for the caller of an
// asynchronous log-in. A delegate is a counted object bound to a member
// function of a target (CImplSimpleCallBack_1Param); a holder calls its
// delegates in order on a snapshot of the array, so that a delegate may
// release the holder's last outside reference while it runs.
#pragma once
#include <atomic>
#include <vector>

#include "base/abi/ISimpleCallBack.h"
#include "base/errors/XError.h"
#include "connectors/entry/ErreurModule60.h"

class IAppelMethode;
class IInterfGGLCnx;

// The owning array of delegates of a holder: one reference each.
template <typename T>
class CTableauDelegues {
public:
    CTableauDelegues() = default;
    CTableauDelegues(const CTableauDelegues&) = delete;
    CTableauDelegues& operator=(const CTableauDelegues&) = delete;
    ~CTableauDelegues() { Vide(); }

    // Takes one reference on the delegate (null ignored).
    void Ajoute(ISimpleCallBack<T>* pi) {
        if (!pi) return;
        pi->vAddRef();
        m_api.push_back(pi);
    }
    void Vide() {
        std::vector<ISimpleCallBack<T>*> api;
        api.swap(m_api);
        for (ISimpleCallBack<T>* pi : api) pi->vRelease();
    }
    int nGetNbElement() const { return static_cast<int>(m_api.size()); }
    // Calls every delegate in order with the argument, on a snapshot holding
    // one reference each.
    void Invoque(T clArgument) {
        std::vector<ISimpleCallBack<T>*> api = m_api;
        for (ISimpleCallBack<T>* pi : api) pi->vAddRef();
        for (ISimpleCallBack<T>* pi : api) pi->vCall(clArgument);
        for (ISimpleCallBack<T>* pi : api) pi->vRelease();
    }

private:
    std::vector<ISimpleCallBack<T>*> m_api;
};

// A delegate holding a target and one of its member functions; vCall does
// nothing when either is missing. The target is not counted: the holder
// that owns the delegate is the target and outlives it.
template <typename C, typename T>
class CImplSimpleCallBack_1Param final : public ISimpleCallBack<T> {
public:
    using PFN = void (C::*)(T);
    CImplSimpleCallBack_1Param(C* pclCible, PFN pfn) : m_pclCible(pclCible), m_pfn(pfn) {}
    int vAddRef() override { return m_nCompte.fetch_add(1) + 1; }
    int vRelease() override {
        const int n = m_nCompte.fetch_sub(1) - 1;
        if (n == 0) delete this;
        return n;
    }
    void vCall(T clArgument) override {
        if (m_pclCible && m_pfn) (m_pclCible->*m_pfn)(clArgument);
    }

private:
    ~CImplSimpleCallBack_1Param() override = default;
    std::atomic<int> m_nCompte{1};
    C* m_pclCible;
    PFN m_pfn;
};

// The result of an identification: the identification in progress (one
// reference held) and its error (no error: success).
struct STResultatConnexion {
    STResultatConnexion() = default;
    STResultatConnexion(const STResultatConnexion&) = delete;
    STResultatConnexion& operator=(const STResultatConnexion&) = delete;
    ~STResultatConnexion();

    IInterfGGLCnx* piCnx = nullptr;
    _CXErrorModule60 clErreur;
};

// The result holder of an asynchronous identification: the browser step
// sets the identification and, on a failure, the error, then invokes it.
class IParamCallBackIdentification {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual CTableauDelegues<STResultatConnexion&>& vrclGetDelegate_OnConnexion() = 0;
    virtual STResultatConnexion& vrstGetResultat() = 0;
    virtual void vSetConnexion(IInterfGGLCnx* piCnx) = 0;
    virtual void vSetError(const CXError& clErreur) = 0;
    virtual void vInvoke() = 0;

protected:
    virtual ~IParamCallBackIdentification() = default;
};

// The result handed to the caller of an asynchronous log-in.
struct STResultatConnexionOAuth {
    STResultatConnexionOAuth() = default;
    STResultatConnexionOAuth(const STResultatConnexionOAuth&) = delete;
    STResultatConnexionOAuth& operator=(const STResultatConnexionOAuth&) = delete;
    // Releases the procedure.
    ~STResultatConnexionOAuth();
    // Replaces the procedure, taking one reference on the new one.
    void SetProcedure(IAppelMethode* pi);

    bool bSucces = false;
    IAppelMethode* piProcedure = nullptr;
    _CXErrorModule60 clErreur;
};

// The result holder of an asynchronous log-in, on the caller's side.
class IParamCallback {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual CTableauDelegues<STResultatConnexionOAuth&>& vrclGetDelegate_OnConnexion() = 0;
    virtual STResultatConnexionOAuth& vrstGetResultat() = 0;
    // Calls the delegates with the result.
    virtual void vInvoke() = 0;

protected:
    virtual ~IParamCallback() = default;
};

// The result holder the browser step fills and invokes.
class CParamCallBackIdentification : public IParamCallBackIdentification {
public:
    CParamCallBackIdentification() = default;
    int vAddRef() override { return m_nCompte.fetch_add(1) + 1; }
    int vRelease() override;
    CTableauDelegues<STResultatConnexion&>& vrclGetDelegate_OnConnexion() override { return m_clDelegues; }
    STResultatConnexion& vrstGetResultat() override { return m_stResultat; }
    // Releases the identification held and holds the new one.
    void vSetConnexion(IInterfGGLCnx* piCnx) override;
    void vSetError(const CXError& clErreur) override;
    void vInvoke() override { m_clDelegues.Invoque(m_stResultat); }

protected:
    ~CParamCallBackIdentification() override = default;

private:
    std::atomic<int> m_nCompte{1};
    CTableauDelegues<STResultatConnexion&> m_clDelegues;
    STResultatConnexion m_stResultat;
};

// The holder of an asynchronous Facebook log-in: hands the outcome of the
// browser step to the caller's holder.
class CParamCallBackIdentification_FBConnexionGenerique final : public CParamCallBackIdentification {
public:
    // Takes one reference on the caller's holder.
    explicit CParamCallBackIdentification_FBConnexionGenerique(IParamCallback* piAppelant);
    // Success when the result holds no error (the error copied to the caller
    // otherwise), then the caller's delegates run with the caller's result.
    void OnConnexion(STResultatConnexion& stResultat);
    IParamCallback* piGetAppelant() const { return m_piAppelant; }

private:
    ~CParamCallBackIdentification_FBConnexionGenerique() override;
    IParamCallback* m_piAppelant;
};
