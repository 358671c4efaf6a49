// Module 10's HTTP request type httpRequête ("+:010:30:COM:httpRequête"), as
// the virtual machine makes it for the modules: IVM slot 207 (piCreeObjet)
// on TypeHTTPRequete() gives a new object as an IObjetComposante with one
// reference, whose native interface (vpGetInterfaceC, slot 23) is its
// IHTTPRequete (base/abi/IHTTPRequete.h). The stand-in sends nothing: it
// records what it was given, for tests.
#pragma once
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "base/abi/IHTTPRequete.h"
#include "base/abi/IObjetBase.h"

namespace kvhost {

// What a request object was given.
struct CHTTPRequeteRecue {
    int nRemplissages = 0;  // calls of slot 8
    std::wstring sAdresse;
    std::string sCorps;
    std::wstring sTypeContenu;
    std::wstring sUtilisateur;
    std::wstring sMotDePasse;
    unsigned nMethode = 0;
    unsigned nAuthentification = 0;
    std::vector<std::pair<std::wstring, std::wstring>> tabEntetes;  // in the set's order
    std::string sMotDePasseCertificat;
    int nTimeOut = -1;
    int nIgnoreErreur = 0;
};

class CHostHTTPRequete final : public IObjetComposante, public IHTTPRequete {
public:
    CHostHTTPRequete();
    ~CHostHTTPRequete();

    // ---- IObjetComposante ----
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override;
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override;
    IKLObjetComposante* vpiGetKLObjetComposante() override { return nullptr; }
    void vSetKLObjetComposante(IKLObjetComposante*) override {}
    IObjetComposante* vpiGetObjetSynchronisation() override { return nullptr; }
    void vNotifieLiberationExplicite() override {}
    bool vbGetObjetC(void*& pObjet, ITypeDescription*, int, CXError*) override {
        pObjet = this;
        return true;
    }
    void* vpGetSafeObjetC(ITypeDescription*) override { return this; }
    bool vbEgaliteObjet(IObjetComposante* pi) override { return pi == this; }
    int veDumpMemoire(const wchar_t*, IDumpMemoire*, void*&) override { return 0; }
    void* vpGetInterfaceC() override { return static_cast<IHTTPRequete*>(this); }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override;
    void vNotifieErreurInstance(IVM*, CXError*, int) override {}
    void vNotifieInstanceOrpheline() override {}

    // ---- IHTTPRequete ----
    void vRemplit(const CParametresHTTPRequete& clRequete) override;
    void vSetTimeOut(int nTimeOut) override { m_st.nTimeOut = nTimeOut; }
    void vSetIgnoreErreur(int nIgnoreErreur) override { m_st.nIgnoreErreur = nIgnoreErreur; }

    const CHTTPRequeteRecue& stRecue() const { return m_st; }
    // The request object behind a language object, or null.
    static CHostHTTPRequete* s_pDepuis(void* piObjetComposante);
    // Objects alive in the process (leak checks).
    static int s_nVivants();

private:
    std::atomic<int> m_nRef{1};
    CHTTPRequeteRecue m_st;
};

// A new request object (one reference), as IObjetComposante.
IObjetComposante* piCreeHTTPRequete();

}  // namespace kvhost
