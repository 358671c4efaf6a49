// What the saved connections' tests share: a connection class saved as
// "id;token" and the fixture (a home folder of the test's own for the key
// file, the host's shop and persistence, a new store for each test).
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/abi/IInterfaceOpenSSL.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/oauth/ConnexionOAuthBase.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace kvggl_persistance_essai {

// A connection saved as "id;token"; a line beginning with "!" cannot be
// read. Its key is the client id (the base's).
class CConnexionSauvee final : public CConnexionOAuthBase {
public:
    explicit CConnexionSauvee(const wchar_t* pszID = L"", const wchar_t* pszJeton = L"") {
        SetClientID(pszID);
        m_sJeton.Set(pszJeton);
    }
    bool vbLogin(IVM*, CKLANYArray*, CXError*) override { return false; }
    void vLogin_Asynchrone(IVM*, CKLANYArray*, IParamCallback*, CXError*) override {}
    bool vbLogout(IVM*, CKLANYArray*, CXError*) override { return false; }
    bool vbGetAccessToken(CHTTPRequete&, CTString& s) override {
        s = m_sJeton;
        return m_sJeton.nTaille() > 0;
    }
    void vCopieOAuthData(const CConnexionOAuthBase& cl) override {
        CConnexionOAuthBase::vCopieOAuthData(cl);
        if (&cl != this) m_sJeton = static_cast<const CConnexionSauvee&>(cl).m_sJeton;
    }
    bool vbSerialise(CTString& s) override {
        s.Add(sGetClientID().pszGet());
        s.Add(L";");
        s.Add(m_sJeton.pszGet());
        return true;
    }
    bool vbDeserialise(const CTString& s) override {
        if (s.bCommencePar(L"!")) return false;
        const long n = s.nPos(L';');
        if (n < 0) {
            SetClientID(s.pszGet());
            return true;
        }
        SetClientID(s.clGauche(n).pszGet());
        m_sJeton = s.clMilieu(n + 1);
        return true;
    }
    CConnexionOAuthBase* vpclClone() override {
        auto* p = new CConnexionSauvee();
        p->vCopieOAuthData(*this);
        return p;
    }
    CTString m_sJeton;
};

inline CConnexionOAuthBase* pclCreeEssai() { return new CConnexionSauvee(); }

inline std::string sLitFichier(const std::string& s) {
    std::ifstream f(s, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The saved value as the persistence service holds it.
inline std::wstring sValeurSauvee() {
    kvhost::CValeurPersistante v;
    if (!kvhost::bLitPersistance(L"KVGGL", L"KV_GGL_ACCOUNTS", v)) return L"<none>";
    return v.sTexte;
}

inline void Seme(const std::wstring& s) {
    kvhost::CValeurPersistante v;
    v.sTexte = s;
    kvhost::EcritPersistance(L"KVGGL", L"KV_GGL_ACCOUNTS", v);
}

class CPersistanceEssai : public ::testing::Test {
protected:
    void SetUp() override {
        char sz[] = "/tmp/kvggl-persist-XXXXXX";
        ASSERT_NE(::mkdtemp(sz), nullptr);
        m_sDossier = sz;
        if (const char* p = std::getenv("HOME")) m_sHomeAvant = p;
        ::setenv("HOME", m_sDossier.c_str(), 1);
        ::unsetenv("KVGGL_KEYFILE");
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        m_nCodeAvant = CInformationDLL::ms_nCodeProduitExecution;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        kvhost::EffacePersistance();
        CPersistanceConnexion::Cleanup();
        CPersistanceConnexion::s_SetFabriqueConnexion(pclCreeEssai);
    }
    void TearDown() override {
        CPersistanceConnexion::Cleanup();
        CPersistanceConnexion::s_SetFabriqueConnexion(nullptr);
        kvhost::EffacePersistance();
        kvhost::RetireService(kvhost::EFormeService::Interface, IInterfaceOpenSSL::kNUMERO,
                              IInterfaceOpenSSL::kCOMPOSANTE, false);
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CInformationDLL::ms_nCodeProduitExecution = m_nCodeAvant;
        if (m_sHomeAvant.empty()) ::unsetenv("HOME");
        else ::setenv("HOME", m_sHomeAvant.c_str(), 1);
        ::unsetenv("KVGGL_KEYFILE");
        std::system(("rm -rf '" + m_sDossier + "'").c_str());
    }

    CPersistanceConnexion& P() { return *CPersistanceConnexion::s_pclGetInstance(); }
    std::string sCle() const { return m_sDossier + "/.kvggl.key"; }
    // A new process: the store forgotten, the saved value kept.
    void Redemarre() { CPersistanceConnexion::Cleanup(); }
    CTString sJetonRetrouve(const wchar_t* pszID) {
        CConnexionSauvee c(pszID, L"");
        return P().bRetrieveConnexion(&c) ? c.m_sJeton : CTString(L"<absent>");
    }
    int nEcritures() {
        int n = 0;
        for (const auto& e : kvhost::EcrituresPersistance()) n += e.sGenre == "W" ? 1 : 0;
        return n;
    }

    std::string m_sDossier;
    std::string m_sHomeAvant;
    ILibShop* m_piShopAvant = nullptr;
    int m_nCodeAvant = 0;
    kvhost::CHostVM m_vm;
    CXError m_err{&gstMyModuleInfo60};
};

}  // namespace kvggl_persistance_essai
