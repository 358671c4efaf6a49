// The module's name lookups of class members: the name the virtual machine
// answers for a property or array entry, module number 60, and the empty
// string out of range or without an answer.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "base/abi/KLLDescriptor.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/lang/NomsGGL.h"
#include "connectors/lang/TablesGGL.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

// Answers "O<number>" or "A<number>" and records what it was asked.
class CInfoComposanteEssai final : public IInformationComposante {
public:
    const wchar_t* pszGetNomFonction(const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomConstante(const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomPropriete(const void*, int) override { return nullptr; }
    const wchar_t* pszGetNomProprieteClasse(int nModule, int nClasse, const void* p, int nLangue) override {
        nModuleDemande = nModule;
        nClasseDemandee = nClasse;
        nLangueDemandee = nLangue;
        return _psz(L"O", static_cast<const STKLProprieteClasse*>(p)->nElement);
    }
    const wchar_t* pszGetNomEnumerateurClasse(int nModule, int nClasse, const void* p, int) override {
        nModuleDemande = nModule;
        nClasseDemandee = nClasse;
        return _psz(L"A", static_cast<uint32_t>(static_cast<const STKLTableauClasse*>(p)->nElement));
    }
    const wchar_t* pszReponse = nullptr;  // when set, answered instead
    int nModuleDemande = -1;
    int nClasseDemandee = -1;
    int nLangueDemandee = 0;

private:
    const wchar_t* _psz(const wchar_t* pszGenre, uint32_t n) {
        if (pszReponse) return pszReponse;
        m_s = pszGenre + std::to_wstring(n);
        return m_s.c_str();
    }
    std::wstring m_s;
};

class NomsGGL : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        m_piAvant = CInformationDLL::ms_piInformationComposante;
        CInformationDLL::ms_piInformationComposante = &m_info;
    }
    void TearDown() override {
        CInformationDLL::ms_piInformationComposante = m_piAvant;
        CFixtureServicesHote::TearDown();
    }
    CInfoComposanteEssai m_info;
    IInformationComposante* m_piAvant = nullptr;
};

std::wstring s(const CXYString<wchar_t>& x) { return x.pszGet(); }

}  // namespace

TEST_F(NomsGGL, PropertyNamesOfTheModulesClasses) {
    const STTablesGGL& t = gstTablesGGL60;
    CXYString<wchar_t> out;
    // gglConnexion (class 0): properties 220 to 225; AuthToken (class 51): 613 to 616.
    CNomsGGL::_s_GetNomProprieteObjet(out, 0, 5, t.ppstClasses, t.nNbClasse);
    EXPECT_EQ(s(out), L"O225");
    EXPECT_EQ(m_info.nModuleDemande, 60);
    EXPECT_EQ(m_info.nClasseDemandee, 0);
    EXPECT_EQ(m_info.nLangueDemandee, -1);
    CNomsGGL::_s_GetNomProprieteObjet(out, 51, 0, t.ppstClasses, t.nNbClasse);
    EXPECT_EQ(s(out), L"O613");
    // Out of range: the class, the property; a class index beyond the count given.
    for (auto [nClasse, nIndex, nNb] : {std::tuple{54, 0, 54}, {-1, 0, 54}, {0, 6, 54}, {0, -1, 54}, {0, 0, 0}}) {
        m_info.nModuleDemande = -1;
        out = L"avant";
        CNomsGGL::_s_GetNomProprieteObjet(out, nClasse, nIndex, t.ppstClasses, nNb);
        EXPECT_EQ(s(out), L"") << nClasse << "/" << nIndex;
        EXPECT_EQ(m_info.nModuleDemande, -1) << "nothing to ask about";
    }
    // A null or an empty answer, or no interface at all, empties the output.
    for (const wchar_t* psz : {L"", static_cast<const wchar_t*>(nullptr)}) {
        if (psz) m_info.pszReponse = psz;
        else CInformationDLL::ms_piInformationComposante = nullptr;
        out = L"avant";
        CNomsGGL::_s_GetNomProprieteObjet(out, 0, 0, t.ppstClasses, t.nNbClasse);
        EXPECT_EQ(s(out), L"");
    }
}

TEST_F(NomsGGL, ArrayNamesAskTheEntryAtItsOffset) {
    // A class of two arrays: the second entry is asked at 56 bytes.
    STKLTableauClasse tab[2] = {};
    tab[0].nElement = 700;
    tab[1].nElement = 701;
    STKLOClasse c{};
    c.nNbEnumerateur = 2;
    c.pEnumerateurs = tab;
    const STKLOClasse* pp[] = {&c};
    CXYString<wchar_t> out;
    CNomsGGL::_s_GetNomAccesseurObjet(out, 0, 1, pp, 1);
    EXPECT_EQ(s(out), L"A701");
    EXPECT_EQ(m_info.nModuleDemande, 60);
    for (auto [nClasse, nIndex] : {std::pair{1, 0}, {0, 2}, {0, -1}}) {
        out = L"avant";
        CNomsGGL::_s_GetNomAccesseurObjet(out, nClasse, nIndex, pp, 1);
        EXPECT_EQ(s(out), L"") << nClasse << "/" << nIndex;
    }
    // gglConnexion has no array.
    out = L"avant";
    CNomsGGL::_s_GetNomAccesseurObjet(out, 0, 0, gstTablesGGL60.ppstClasses, gstTablesGGL60.nNbClasse);
    EXPECT_EQ(s(out), L"");
}
