#include "base/testing/TestSupport.h"

#include "base/runtime/DLLExecution.h"
#include "host/services/HostStrMemAlloc.h"

CHostStrMemAlloc& Alloc() { return CHostStrMemAlloc::s_Instance(); }

CLocaleGardee::CLocaleGardee(int nCategorie, const char* pszLocale)
    : m_nCategorie(nCategorie), m_sAvant(std::setlocale(nCategorie, nullptr)) {
    if (pszLocale) std::setlocale(nCategorie, pszLocale);
}

CLocaleGardee::~CLocaleGardee() { std::setlocale(m_nCategorie, m_sAvant.c_str()); }

void CFixtureLocale::SetUp() {
    m_piLocaleAvant = CInformationDLL::ms_piInfoLocale;
    CInformationDLL::ms_piInfoLocale = &m_locale;
}

void CFixtureLocale::TearDown() { CInformationDLL::ms_piInfoLocale = m_piLocaleAvant; }

void CFixtureServices::SetUp() {
    CFixtureLocale::SetUp();
    CHostStrMemAlloc& alloc = Alloc();
    m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
    CInformationModule::ms_piStrMemAlloc = &alloc;
    m_nVivants = alloc.nGetNbBufferVivant();
}

void CFixtureServices::TearDown() {
    CHostStrMemAlloc& alloc = Alloc();
    alloc.EchoueProchains(0);
    EXPECT_EQ(alloc.nGetNbBufferVivant(), m_nVivants) << "buffers leaked or released twice";
    CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
    CFixtureLocale::TearDown();
}
