// CGPUMobile: the groupware's mobile interface (proxy 32), a new object at
// each request handed out with one reference. It initialises the backend
// service and answers the rights of elements through it
// (CBaaSAppelKL), and keeps the connection-validation callbacks the host
// gives it (one reference each, released with the object). The object is
// deleted when its count comes back to 0.
#pragma once
#include <cstdint>

#include "base/abi/IGPUMobile.h"
#include "base/containers/Tableau.h"

class CGPUMobile final : public IGPUMobile {
public:
    CGPUMobile();

    int nGetVersion() override { return 1; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 2; }
    int Release() override;
    int AddRef() override;
    void* pQueryProxy(int) override { return nullptr; }
    CTTableauPtr_vRelease<ISimpleCallBack<int>>& vrclGetDelegate_OnValideConnexion() override {
        return m_tabOnValideConnexion;
    }
    // False unless the module's link to its libraries is or can be made
    // ready; then the settings go to the backend library.
    bool vbInit(const STGPUBaaS& stParametres) const override;
    bool vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                        const wchar_t* pszConfiguration) const override;
    bool vbAutoriseElement(const wchar_t* pszElement, const wchar_t* psz2) const override;

    // Objects alive (for the leak checks of the tests).
    static int s_nGetNbVivants();

protected:
    ~CGPUMobile() override;

private:
    // One thread at a time uses the object: a plain count.
    int32_t m_nCompte = 0;
    // Growth step 20, spare-room threshold 30; each callback released
    // through its own vRelease when the object goes.
    CTTableauPtr_vRelease<ISimpleCallBack<int>> m_tabOnValideConnexion{20, 30};
};
