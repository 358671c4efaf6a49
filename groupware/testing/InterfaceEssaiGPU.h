// The fixture the groupware interface's tests start from: the module's
// product code and options cleared (and given back afterwards), the
// executable's gates on, the main object holding the embedded library's
// component context, a fresh temporary folder, and the session's machine
// and shop forgotten at the end.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/runtime/DLLExecution.h"
#include "groupware/session/Groupware.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostPasserellesExe.h"
#include "host/tests/partage/FixtureServicesHote.h"

class CFixtureInterfaceGPU : public CFixtureServicesHote {
protected:
    // pszPrefixe names the temporary folder; piContexteComposante is the
    // component context the main object hands for "KVGPU".
    void DebutInterface(const char* pszPrefixe, INQContextExtended* piContexteComposante) {
        CFixtureServicesHote::SetUp();
        m_nProduitAvant = CInformationDLL::ms_nCodeProduitExecution;
        m_dwOptionsAvant = CInformationDLL::ms_dwOptions;
        CInformationDLL::ms_nCodeProduitExecution = 0;
        CInformationDLL::ms_dwOptions = 0;
        kvhost::SetPasserellesExe(true);
        kvhost::MainVMHote().Reinitialise();
        kvhost::MainVMHote().AjouteComposante(L"KVGPU", piContexteComposante);
        std::string s = std::string("/tmp/") + pszPrefixe + "-XXXXXX";
        ASSERT_NE(::mkdtemp(s.data()), nullptr);
        m_sRep = std::wstring(s.begin(), s.end());
    }
    void FinInterface() {
        kvhost::MainVMHote().Reinitialise();
        kvhost::SetPasserellesExe(false);
        std::filesystem::remove_all(std::filesystem::path(std::string(m_sRep.begin(), m_sRep.end())));
        CGroupware::ms_piVM = nullptr;
        CGroupware::ms_piLibShop = nullptr;
        CInformationDLL::ms_nCodeProduitExecution = m_nProduitAvant;
        CInformationDLL::ms_dwOptions = m_dwOptionsAvant;
        CFixtureServicesHote::TearDown();
    }

    std::wstring m_sRep;
    int m_nProduitAvant = 0;
    uint32_t m_dwOptionsAvant = 0;
};
