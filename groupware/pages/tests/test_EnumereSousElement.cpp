// The two language functions that list a page's elements, over the page
// fixtures of the gate stand-in: EnumereSousElement in the tree mode (a
// page's top-level elements, a named element's children, groups, main menu
// and context menus; continued by name in any case; error 20005 after the
// end), in the context-walk mode, and gpwEnumereChamp; the tree kept while
// the same page is asked for, and the enumerations that were made over a
// tree since rebuilt or emptied, which end instead of reading its released
// nodes (ASan checks that no such read happens).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/TabInfoChamp.h"
#include "groupware/pages/tests/FixturePages.h"

namespace {

// The current call's virtual machine, whose data interface (IVM 122) is the
// host's data service.
class CVMPages final : public IVM {
public:
    IVMData* piGetVMData() override { return kvhost::piVMData(); }
};

// A page whose main menu's owner is not walked (it lies in a group), with a
// context menu at the top level.
const wchar_t* const kPageMenus = LR"(PAGE_M 65538
  GRP 58
    BARRE 8
  OPT 55 parent=PAGE_M.GRP.BARRE
  CTX 55
  EDT 8
)";

class EnumereGPU : public CFixturePages {
protected:
    void SetUp() override {
        CFixturePages::SetUp();
        ChargePage("onglets.txt");
        ChargeTexte(kPageMenus);
        kvhost::SetTypeElementVMData(L"NOPAGE", 2);
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        m_pclCompo = new CCompoGPU();
        m_stAppel.piVM = &m_vm;
        m_pclCompo->ChangeContexteAppel(&m_stAppel);
    }
    void TearDown() override {
        m_pclCompo->TermCompo();
        delete m_pclCompo;
        EXPECT_EQ(kvhost::nReferencesPageTenues(), 0) << "references kept on page objects";
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CFixturePages::TearDown();
    }

    std::wstring Enum(const wchar_t* pszNom, int nOptions = 0) {
        return m_pclCompo->EnumereSousElement(pszNom, nOptions).pszGet();
    }
    // Starts an enumeration and continues it by the given name to its end.
    std::vector<std::wstring> Tout(const wchar_t* pszDebut, int nOptions, const wchar_t* pszSuite = nullptr) {
        std::vector<std::wstring> v;
        std::wstring s = Enum(pszDebut, nOptions | CCompoGPU::ENUM_DEBUT);
        for (int i = 0; !s.empty() && i < 50; ++i) {
            v.push_back(s);
            s = Enum(pszSuite ? pszSuite : pszDebut, nOptions & ~CCompoGPU::ENUM_DEBUT);
        }
        return v;
    }
    unsigned nErreur() {
        CXError* p = m_pclCompo->pclGetError();
        unsigned n = p->bEstErreur() ? p->nGetUserErrorCode() : 0;
        p->RAZ();
        return n;
    }
    size_t nParcours() const { return kvhost::PageGateHote().vOptionsParcours.size(); }

    using V = std::vector<std::wstring>;
    CVMPages m_vm;
    STKLAppel m_stAppel{};
    CCompoGPU* m_pclCompo = nullptr;
    ILibShop* m_piShopAvant = nullptr;
};

// The lists of the tree mode by name and options; each ends with "", and a
// further call for the name raises 20005.
TEST_F(EnumereGPU, TreeModeLists) {
    struct {
        const wchar_t* pszNom;
        int nOptions;
        std::vector<std::wstring> vAttendu;
    } tab[] = {
        // The top-level elements by type code, then short name.
        {L"PAGE_ONGLETS", 0, {L"BTN_OK", L"TABLE", L"TAB"}},
        // A pane's controls; a tab control's controls through its panes.
        {L"PAGE_ONGLETS.TAB.1", 0, {L"EDT"}},
        {L"PAGE_ONGLETS.TAB", 0, {L"EDT", L"CHK"}},
        {L"PAGE_ONGLETS.TABLE", 0, {L"COL_NOM", L"COL_VILLE"}},
        // Groups, main menu (at most one name), context menus; the page's
        // list leaves groups and the placeholder out.
        {L"PAGE_M", CCompoGPU::ENUM_GROUPES, {L"GRP"}},
        {L"PAGE_M", CCompoGPU::ENUM_MENU_PRINCIPAL, {L"BARRE"}},
        {L"PAGE_M", CCompoGPU::ENUM_MENUS_CONTEXTUELS, {L"CTX"}},
        {L"PAGE_M", 0, {L"EDT", L"CTX"}},
        // The menus' options are for a page name only.
        {L"PAGE_M.EDT", CCompoGPU::ENUM_MENU_PRINCIPAL, {}},
        // A path that is not in the tree: nothing.
        {L"PAGE_ONGLETS.NOPE", 0, {}},
    };
    for (const auto& t : tab) {
        const std::string sNom(t.pszNom, t.pszNom + wcslen(t.pszNom));
        EXPECT_EQ(Tout(t.pszNom, t.nOptions), t.vAttendu) << sNom << " " << t.nOptions;
        nErreur();
        EXPECT_EQ(Enum(t.pszNom), L"") << sNom;
        EXPECT_EQ(nErreur(), GPUERR_ENUMERATION) << sNom;
    }
    // One walk per page asked for, not one per call.
    EXPECT_LE(nParcours(), 4u);
}

// An enumeration started in small letters continues in capitals; two
// enumerations of the same page go side by side.
TEST_F(EnumereGPU, NamesIgnoreCaseAndEnumerationsInterleave) {
    EXPECT_EQ(Tout(L"page_onglets", 0, L"PAGE_ONGLETS"), (V{L"BTN_OK", L"TABLE", L"TAB"}));
    EXPECT_EQ(Enum(L"PAGE_ONGLETS", 1), L"BTN_OK");
    EXPECT_EQ(Enum(L"PAGE_ONGLETS.TAB", 1), L"EDT");
    EXPECT_EQ(Enum(L"Page_Onglets"), L"TABLE");
    EXPECT_EQ(Enum(L"page_onglets.tab"), L"CHK");
    // A start replaces the enumeration in progress.
    EXPECT_EQ(Enum(L"PAGE_ONGLETS", 1), L"BTN_OK");
    // The empty name clears every enumeration.
    EXPECT_EQ(Enum(L""), L"");
    nErreur();
    EXPECT_EQ(Enum(L"PAGE_ONGLETS"), L"");
    EXPECT_EQ(nErreur(), GPUERR_ENUMERATION);
    EXPECT_EQ(Enum(L"PAGE_ONGLETS.TAB"), L"");
    EXPECT_EQ(nErreur(), GPUERR_ENUMERATION);
}

// An enumeration whose tree was emptied (gpwEnumereChamp past its end) or
// rebuilt for another page ends as exhausted: its selection pointed into
// the released nodes.
TEST_F(EnumereGPU, EnumerationOverAReleasedTreeEnds) {
    EXPECT_EQ(Enum(L"PAGE_ONGLETS", 1), L"BTN_OK");
    EXPECT_EQ(m_pclCompo->gpwEnumereChamp(L"PAGE_ONGLETS", 0).pszGet(), std::wstring());
    EXPECT_EQ(Enum(L"PAGE_ONGLETS"), L"");
    nErreur();
    EXPECT_EQ(Enum(L"PAGE_ONGLETS"), L"");
    EXPECT_EQ(nErreur(), GPUERR_ENUMERATION) << "ended and removed";

    EXPECT_EQ(Enum(L"PAGE_ONGLETS.TAB", 1), L"EDT");
    EXPECT_EQ(Enum(L"PAGE_M", 1), L"EDT");  // the tree is rebuilt for PAGE_M
    EXPECT_EQ(Enum(L"PAGE_ONGLETS.TAB"), L"");
    EXPECT_EQ(Enum(L"PAGE_M"), L"") << "its own tree was rebuilt for PAGE_ONGLETS";
}

// gpwEnumereChamp: the n-th entry of the list sorted by parent, as one
// line; 0 or past the end empties the tree, which the next call rebuilds.
TEST_F(EnumereGPU, EnumereChamp) {
    const size_t n0 = nParcours();
    const std::wstring s1 = m_pclCompo->gpwEnumereChamp(L"PAGE_ONGLETS", 1).pszGet();
    EXPECT_EQ(nParcours(), n0 + 1);
    std::vector<std::wstring> vLignes;
    for (int i = 1; i < 20; ++i) {
        std::wstring s = m_pclCompo->gpwEnumereChamp(L"page_onglets", i).pszGet();
        if (s.empty()) break;
        vLignes.push_back(s);
    }
    EXPECT_EQ(nParcours(), n0 + 1) << "the tree is kept for the same page";
    ASSERT_EQ(vLignes.size(), 10u);  // the page, its nine objects
    EXPECT_EQ(vLignes[0], s1);
    // Full names by property 62, the page's name dropped; the parent's;
    // type code, type name, caption, whether the state can change.
    bool bEdt = false;
    for (const std::wstring& s : vLignes) {
        if (s.rfind(L"TAB.TAB[1].EDT\t", 0) != 0) continue;
        EXPECT_EQ(s, L"TAB.TAB[1].EDT\tTAB.TAB[1]\t8\ttype 8\tNom\t1");
        bEdt = true;
    }
    EXPECT_TRUE(bEdt);
    // Past the end the tree was emptied: the next call rebuilds it.
    EXPECT_EQ(m_pclCompo->pclGetTabInfoChamp()->nGetNbInfoChamp(), 0);
    EXPECT_EQ(m_pclCompo->gpwEnumereChamp(L"PAGE_ONGLETS", 0).pszGet(), std::wstring());
    EXPECT_EQ(nParcours(), n0 + 2);
    EXPECT_EQ(m_pclCompo->gpwEnumereChamp(L"PAGE_ONGLETS", 1).pszGet(), s1);
    EXPECT_EQ(nParcours(), n0 + 3);
    for (int n : {-1, 11, 1000}) EXPECT_EQ(m_pclCompo->gpwEnumereChamp(L"PAGE_ONGLETS", n).pszGet(), std::wstring());
    // A name that is no page: "", no error.
    EXPECT_EQ(m_pclCompo->gpwEnumereChamp(L"NOPAGE", 1).pszGet(), std::wstring());
    EXPECT_EQ(nErreur(), 0u);
}

// Failures: a page the gate cannot give raises its error at level 2; a
// name that is no page gives "" with no error.
TEST_F(EnumereGPU, PagesThatCannotBeWalked) {
    kvhost::SetTypeElementVMData(L"AILLEURS", 65541);
    EXPECT_EQ(Enum(L"AILLEURS", 1), L"");
    CXError* p = m_pclCompo->pclGetError();
    EXPECT_EQ(p->nGetUserErrorCode(), kvhost::ERR_PAGEGATE_PAGE_INCONNUE);
    EXPECT_EQ(p->eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    p->RAZ();
    EXPECT_EQ(Enum(L"NOPAGE", 1), L"");
    EXPECT_EQ(nErreur(), 0u);
}

// The context-walk mode: a tab control's panes by number, then "" and the
// walk context gone; the mode sticks to the name until it is started again
// without it.
TEST_F(EnumereGPU, ContextWalkMode) {
    const int nMode = CCompoGPU::ENUM_PARCOURS_CONTEXTE | CCompoGPU::ENUM_PANNEAUX;
    EXPECT_EQ(Tout(L"PAGE_ONGLETS.TAB", nMode), (V{L"1", L"2"}));
    nErreur();
    EXPECT_EQ(Enum(L"PAGE_ONGLETS.TAB"), L"");
    EXPECT_EQ(nErreur(), GPUERR_ENUMERATION);
    EXPECT_EQ(Tout(L"PAGE_ONGLETS.TAB", CCompoGPU::ENUM_PARCOURS_CONTEXTE), (V{L"EDT", L"CHK"}));
    EXPECT_EQ(Tout(L"PAGE_ONGLETS", CCompoGPU::ENUM_PARCOURS_CONTEXTE | CCompoGPU::ENUM_GROUPES), (V{L"GA", L"GB"}));
    // Started again without the mode: the tree mode.
    EXPECT_EQ(Tout(L"PAGE_ONGLETS.TAB", 0), (V{L"EDT", L"CHK"}));
    // A top-level name that is no page: "", the error left, not raised.
    EXPECT_EQ(Enum(L"NOPAGE", CCompoGPU::ENUM_DEBUT | CCompoGPU::ENUM_PARCOURS_CONTEXTE), L"");
    EXPECT_EQ(nErreur(), GPUERR_PAS_UNE_PAGE);
    // The empty name destroys every walk context.
    EXPECT_EQ(Enum(L"PAGE_ONGLETS.TAB", nMode | CCompoGPU::ENUM_DEBUT), L"1");
    m_pclCompo->EnumereSousElement(L"", CCompoGPU::ENUM_DEBUT | CCompoGPU::ENUM_PARCOURS_CONTEXTE);
    EXPECT_EQ(m_pclCompo->__pclGetParcours(L"PAGE_ONGLETS"), nullptr);
}

// Backend-service mode: every answer is empty.
TEST_F(EnumereGPU, BackendServiceMode) {
    const uint32_t dwAvant = CInformationDLL::ms_dwOptions;
    CInformationDLL::ms_dwOptions |= 0x80;
    EXPECT_EQ(Enum(L"PAGE_ONGLETS", 1), L"");
    EXPECT_EQ(m_pclCompo->gpwEnumereChamp(L"PAGE_ONGLETS", 1).pszGet(), std::wstring());
    EXPECT_EQ(nParcours(), 0u);
    CInformationDLL::ms_dwOptions = dwAvant;
}

}  // namespace
