// The module's name lookups: the name the virtual machine answers for a
// table entry, the empty string out of range or without an answer, module
// number 6 in the class lookups, and a failing string allocator leaving the
// output as it was.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/KLLDescriptor.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "charts/lang/NomsGRF.h"
#include "charts/lang/TablesGRF.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

// Answers "F<number>" and the like, and records what it was asked.
class CInfoComposanteEssai final : public IInformationComposante {
public:
    // The answer carries the element number stored in the entry received, not the index, so a
    // wrong entry address shows up as a wrong name.
    const wchar_t* pszGetNomFonction(const void* p, int) override {
        return _psz(L"F", static_cast<const STKLFonction*>(p)->nElement);
    }
    const wchar_t* pszGetNomConstante(const void* p, int) override {
        return _psz(L"C", static_cast<const STKLConstante*>(p)->nElement);
    }
    const wchar_t* pszGetNomPropriete(const void* p, int) override {
        return _psz(L"P", static_cast<const STKLPropriete*>(p)->nElement);
    }
    const wchar_t* pszGetNomProprieteClasse(int nModule, int nClasse, const void* p, int) override {
        nModuleDemande = nModule;
        nClasseDemandee = nClasse;
        return _psz(L"O", static_cast<const STKLProprieteClasse*>(p)->nElement);
    }
    // The entry is not read here: the answer is the fixed name A0, and only the module number is
    // recorded.
    const wchar_t* pszGetNomEnumerateurClasse(int nModule, int, const void*, int) override {
        nModuleDemande = nModule;
        return _psz(L"A", 0);
    }
    const wchar_t* pszReponse = nullptr;  // when set, answered instead
    int nModuleDemande = -1;
    int nClasseDemandee = -1;

private:
    // The pointer returned leads into m_s and holds until the next question, so a lookup has to
    // copy the text before asking again. An empty pszReponse still counts as set, because only
    // null selects the built name.
    const wchar_t* _psz(const wchar_t* pszGenre, uint32_t n) {
        if (pszReponse) return pszReponse;
        m_s = pszGenre + std::to_wstring(n);
        return m_s.c_str();
    }
    std::wstring m_s;
};

// Puts the fake behind the static interface pointer that the lookups read. The pointer is shared
// beyond one test, so TearDown restores the saved value before m_info is destroyed, even when a
// test has set it to null itself.
class NomsGRF : public CFixtureServicesHote {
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

TEST_F(NomsGRF, NamesOfTableEntriesAndEmptyOutOfRange) {
    const STTablesGRF& t = gstTablesGRF6;
    struct Cas {
        int nIndex;
        // Holds the digits expected after the F; an empty text stands for an empty name. Index 121
        // is the last function and answers F122, while 122 is the first one refused.
        const wchar_t* pszAttendu;
    } cas[] = {{0, L"1"}, {121, L"122"}, {122, L""}, {-1, L""}};
    for (const Cas& c : cas) {
        // Starting from a non-empty text tells an emptied output from one that was never written.
        CXYString<wchar_t> out(L"avant");
        CNomsGRF::_s_GetNomFonction(out, c.nIndex, t.pstFonctions, t.nNbFonction);
        EXPECT_EQ(s(out), *c.pszAttendu ? std::wstring(L"F") + c.pszAttendu : L"") << c.nIndex;
    }
    CXYString<wchar_t> out;
    // Index and element number differ here: entry 57 carries element 180, so the name proves which
    // entry was passed.
    CNomsGRF::_s_GetNomConstante(out, 57, t.pstConstantes, t.nNbConstante);
    EXPECT_EQ(s(out), L"C180");
    // Index 8 is the last property and 9 is one past it. The output still holds P313 before the
    // second call, so the empty result shows that it was cleared.
    CNomsGRF::_s_GetNomPropriete(out, 8, t.pstProprietes, t.nNbPropriete);
    EXPECT_EQ(s(out), L"P313");
    CNomsGRF::_s_GetNomPropriete(out, 9, t.pstProprietes, t.nNbPropriete);
    EXPECT_EQ(s(out), L"");
    // A null or an empty answer, or no interface at all, empties the output.
    for (const wchar_t* psz : {static_cast<const wchar_t*>(nullptr), L""}) {
        m_info.pszReponse = psz ? psz : L"";
        out = L"avant";
        CNomsGRF::_s_GetNomFonction(out, 0, t.pstFonctions, t.nNbFonction);
        EXPECT_EQ(s(out), L"");
    }
    // The preset answer is withdrawn first, so the empty name below can come only from the absent
    // interface.
    m_info.pszReponse = nullptr;
    CInformationDLL::ms_piInformationComposante = nullptr;
    out = L"avant";
    CNomsGRF::_s_GetNomFonction(out, 0, t.pstFonctions, t.nNbFonction);
    EXPECT_EQ(s(out), L"");
}

TEST_F(NomsGRF, ClassLookupsNameModuleSix) {
    const STTablesGRF& t = gstTablesGRF6;
    CXYString<wchar_t> out;
    // Entry 1 of class 0 carries element 316. The fake also records the module and class numbers,
    // which the name alone would not show.
    CNomsGRF::_s_GetNomProprieteObjet(out, 0, 1, t.ppstClasses, t.nNbClasse);
    EXPECT_EQ(s(out), L"O316");
    EXPECT_EQ(m_info.nModuleDemande, 6);
    EXPECT_EQ(m_info.nClasseDemandee, 0);
    // Out of range: the class, the property, the accessor (the class has none).
    for (auto [nClasse, nIndex] : {std::pair{1, 0}, {-1, 0}, {0, 2}, {0, -1}}) {
        // Refilled on every pass, so each refused pair has to empty the output itself. Property 2
        // is just past the entry found above, and the negative numbers check the lower bounds.
        out = L"avant";
        CNomsGRF::_s_GetNomProprieteObjet(out, nClasse, nIndex, t.ppstClasses, t.nNbClasse);
        EXPECT_EQ(s(out), L"") << nClasse << "/" << nIndex;
    }
    // The earlier property lookup left 6 here. After the reset, a value still at -1 proves that
    // the fake was not asked at all.
    m_info.nModuleDemande = -1;
    out = L"avant";
    CNomsGRF::_s_GetNomAccesseurObjet(out, 0, 0, t.ppstClasses, t.nNbClasse);
    EXPECT_EQ(s(out), L"");
    EXPECT_EQ(m_info.nModuleDemande, -1) << "no accessor to ask about";
}

TEST_F(NomsGRF, AFailingAllocatorLeavesTheOutputAsItWas) {
    const STTablesGRF& t = gstTablesGRF6;
    CXYString<wchar_t> out(L"avant");
    // Armed only after out has its text, so that the one failure falls on the copy of the name and
    // not on the setup.
    kvhost::StrMemAlloc().EchoueProchains(1);
    EXPECT_NO_THROW(CNomsGRF::_s_GetNomFonction(out, 0, t.pstFonctions, t.nNbFonction));
    // The old text must survive: an empty output would mean that the failure had been treated like
    // a missing name.
    EXPECT_EQ(s(out), L"avant");
    // With the allocator working again, the same call has to succeed, which shows that the failed
    // attempt did not block later lookups.
    kvhost::StrMemAlloc().EchoueProchains(0);
    CNomsGRF::_s_GetNomFonction(out, 0, t.pstFonctions, t.nNbFonction);
    EXPECT_EQ(s(out), L"F1");
}

}  // namespace
