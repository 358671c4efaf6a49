#include "host/services/HostCertificat.h"

#include <atomic>

#include "base/abi/IKLCertificat.h"
#include "base/abi/IObjetBase.h"
#include "base/errors/XError.h"
#include "base/strings/KLBIN.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "host/services/detail/AllocateurHote.h"

namespace kvhost {
namespace {

std::atomic<int> gnCertificatsVivants{0};

class CHostCertificat final : public IObjetBase, public IKLCertificat {
public:
    explicit CHostCertificat(const std::string& s) : m_sPKCS12(s) {
        InitialiseAllocateur();
        ++gnCertificatsVivants;
    }
    int vAddRef() override { return static_cast<int>(++m_nRef); }
    int vRelease() override { return static_cast<int>(Release()); }
    IKLCertificat* vpiGetIKLCertificat() override {
        AddRef();
        return this;
    }
    uint32_t AddRef() override { return ++m_nRef; }
    uint32_t Release() override {
        const uint32_t n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    // Only the empty password is offered: the bytes are kept as the tests
    // made them.
    bool vbExportePKCS12(CKLBIN* pclBuffer, const wchar_t* pszMotDePasse, int, CXError* pclErreur) override {
        if (!pclBuffer || m_sPKCS12.empty() || (pszMotDePasse && *pszMotDePasse)) {
            if (pclErreur) {
                pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
                pclErreur->SetUserErrorCode(VMERR_CERTIFICAT_EXPORT);
                pclErreur->SetSystemErrorMessage(L"The certificate cannot be exported.");
            }
            return false;
        }
        *pclBuffer = CKLBIN(reinterpret_cast<const unsigned char*>(m_sPKCS12.data()), static_cast<int>(m_sPKCS12.size()));
        return true;
    }

private:
    ~CHostCertificat() { --gnCertificatsVivants; }
    std::atomic<uint32_t> m_nRef{1};
    std::string m_sPKCS12;
};

}  // namespace

IObjetBase* piCreeObjetCertificat(const std::string& sPKCS12) {
    return static_cast<IObjetBase*>(new CHostCertificat(sPKCS12));
}

int nGetNbCertificatsVivants() { return gnCertificatsVivants.load(); }

}  // namespace kvhost
