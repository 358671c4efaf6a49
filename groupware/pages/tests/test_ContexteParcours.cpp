// The walk contexts over the page fixtures of the page gate stand-in: what
// each kind of element lists and which child context it opens for a name,
// the module object's cache of contexts by dotted path, the look-up of page
// objects by name (proxy 1), and the refusals: names of no page, paths whose
// component is over 255 characters, sub-elements that do not exist. Every
// reference taken on a fixture object is given back by the end of a test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IEnumereElement.h"
#include "base/abi/IObjetAPCodePage.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/pages/ContexteParcours.h"
#include "groupware/pages/EnumereElement.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPageGate.h"
#include "host/services/HostVMData.h"
#include "groupware/pages/tests/FixturePages.h"

namespace {

// A page with one element of every kind the walk knows.
const wchar_t* const kPage = LR"(PAGE 65538 groups=GA,GB,AB,G
  TAB 44
    P1 57
      EDT 8
      BTN 10
    P2 57
      CHK 12
  TBL 9
    COL1 1
    COL2 1
  ZR 11
    ZC 1 role=column
    ZE 8
    ZA1 3 role=attr
    ZT1 3 role=attrtarget
  MEN 18
    FICHIER 0
      OUVRIR 0
      FERMER 0
    AIDE 0
  CELL 31
    INNER 8
  C1 8 groups=GA,GB
  C2 8 groups=XAB,AB
  C3 8 groups=G,,X
)";

class ParcoursGPU : public CFixturePages {
protected:
    void SetUp() override {
        CFixturePages::SetUp();
        ASSERT_NE(ChargeTexte(kPage), nullptr);
        kvhost::SetTypeElementVMData(L"NOPAGE", 2);
        m_piShopAvant = CInformationDLL::ms_piLibShop;
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        m_pclCompo = new CCompoGPU();
    }
    void TearDown() override {
        delete m_pclCompo;
        EXPECT_EQ(kvhost::nReferencesPageTenues(), 0) << "references kept on page objects";
        EXPECT_EQ(kvhost::nReferencesPageEnMoins(), 0) << "references dropped twice";
        CInformationDLL::ms_piLibShop = m_piShopAvant;
        CInformationDLL::ms_nCodeProduitExecution = 0;
        CFixturePages::TearDown();
    }

    CCtxParcours* pclInit(const wchar_t* pszNom, int nDrapeaux) {
        return m_pclCompo->__pclInitParcours(pszNom, true, nDrapeaux, kvhost::piVMData(), &m_clErreur);
    }

    static std::vector<std::wstring> Liste(CCtxParcours* pcl) {
        std::vector<std::wstring> v;
        for (int i = 0; i < 100; ++i) {
            CXYString<wchar_t> s;
            if (!pcl->vbGetSousElement(&s, nullptr)) break;
            v.emplace_back(s.pszGet());
        }
        return v;
    }

    using V = std::vector<std::wstring>;
    CCompoGPU* m_pclCompo = nullptr;
    CXError m_clErreur{&gstMyModuleInfo2};
    ILibShop* m_piShopAvant = nullptr;
};

// What each kind of element lists, by path and walk flags.
TEST_F(ParcoursGPU, ListsOfEveryKind) {
    struct {
        const wchar_t* pszChemin;
        int nDrapeaux;
        std::vector<std::wstring> vAttendu;
    } tab[] = {
        {L"PAGE", 0, {L"TAB", L"TBL", L"ZR", L"MEN", L"CELL", L"C1", L"C2", L"C3"}},
        {L"PAGE", 4, {L"GA", L"GB", L"AB", L"G"}},
        {L"PAGE.TAB", 2, {L"1", L"2"}},
        {L"PAGE.TAB", 0, {L"EDT", L"BTN", L"CHK"}},
        {L"PAGE.TBL", 0, {L"COL1", L"COL2"}},
        {L"PAGE.ZR", 0, {L"ZC", L"ZE", L"ZA1", L"ZT1"}},
        {L"PAGE.MEN", 0, {L"FICHIER", L"AIDE"}},
        {L"PAGE.MEN.FICHIER", 0, {L"OUVRIR", L"FERMER"}},
        {L"PAGE.CELL", 0, {L"INNER"}},
        {L"PAGE.TBL.COL1", 0, {}},
        {L"PAGE.CELL.INNER", 0, {}},
        // Group lists: exact items after the mapping, never a part of one.
        {L"PAGE.GA", 0, {L"C1"}},
        {L"PAGE.GB", 0, {L"C1"}},
        {L"PAGE.AB", 0, {L"C2"}},
        {L"PAGE.G", 0, {L"C3"}},
    };
    for (const auto& t : tab) {
        m_clErreur.RAZ();
        CCtxParcours* pcl = pclInit(t.pszChemin, t.nDrapeaux);
        ASSERT_NE(pcl, nullptr) << std::wstring(t.pszChemin).size() << " " << m_clErreur.nGetUserErrorCode();
        EXPECT_EQ(Liste(pcl), t.vAttendu) << "path " << std::string(t.pszChemin, t.pszChemin + wcslen(t.pszChemin));
        // A restart lists again from the first.
        pcl->vbInit(t.nDrapeaux, nullptr);
        EXPECT_EQ(Liste(pcl), t.vAttendu);
    }
}

// The children a tab control opens: a control of a pane, a pane by its
// number, and nothing for 0, past the count or any other text.
TEST_F(ParcoursGPU, TabChildren) {
    CCtxParcours* pclTab = pclInit(L"PAGE.TAB", 2);
    ASSERT_NE(pclTab, nullptr);
    struct {
        const wchar_t* pszFils;
        bool bContexte;
        std::vector<std::wstring> vListe;
    } tab[] = {
        {L"2", true, {L"CHK"}}, {L"1", true, {L"EDT", L"BTN"}}, {L"chk", true, {}}, {L"EDT", true, {}},
        {L"0", false, {}},      {L"3", false, {}},              {L"-1", false, {}}, {L"2x", false, {}},
        {L"", false, {}},       {L"99999999999999999999", false, {}},
    };
    for (const auto& t : tab) {
        m_clErreur.RAZ();
        CCtxParcours* pcl = pclTab->vpclCreeContexteFils(t.pszFils, t.pszFils, &m_clErreur);
        const std::string sNom(t.pszFils, t.pszFils + wcslen(t.pszFils));
        if (!t.bContexte) {
            EXPECT_EQ(pcl, nullptr) << sNom;
            EXPECT_EQ(m_clErreur.nGetUserErrorCode(), GPUERR_SOUS_ELEMENT) << sNom;
            // The message names the sub-element.
            EXPECT_NE(std::wstring(m_clErreur.pszGetUserMessage()).find(t.pszFils), std::wstring::npos) << sNom;
            continue;
        }
        ASSERT_NE(pcl, nullptr) << sNom;
        EXPECT_FALSE(m_clErreur.bEstErreur()) << sNom;
        pcl->vbInit(0, nullptr);
        EXPECT_EQ(Liste(pcl), t.vListe) << sNom;
        EXPECT_EQ(pclTab->pclGetContexteFils(t.pszFils), pcl) << sNom;
    }
}

// Sub-elements that do not exist, by kind: the error the kind gives.
TEST_F(ParcoursGPU, MissingChildren) {
    struct {
        const wchar_t* pszParent;
        const wchar_t* pszFils;
        bool bContexte;     // a (plain) context all the same
        unsigned nErreur;   // the error left
    } tab[] = {
        {L"PAGE", L"NOPE", false, GPUERR_SOUS_ELEMENT},
        {L"PAGE.CELL", L"NOPE", false, GPUERR_SOUS_ELEMENT},
        {L"PAGE.TBL", L"NOPE", false, GPUERR_SOUS_ELEMENT},
        {L"PAGE.MEN", L"NOPE", false, GPUERR_SOUS_ELEMENT},
        // A control outside the group; a name that is no child of the page.
        {L"PAGE.GA", L"C2", false, GPUERR_SOUS_ELEMENT},
        {L"PAGE.GA", L"NOPE", false, 0},
        {L"PAGE.GA", L"C1", true, 0},
        // A looper falls back to a plain context, its control's error kept;
        // a column, a control or an attribute object clears it.
        {L"PAGE.ZR", L"NOPE", true, GPUERR_SOUS_ELEMENT},
        {L"PAGE.ZR", L"ZC", true, 0},
        {L"PAGE.ZR", L"ZE", true, 0},
        {L"PAGE.ZR", L"ZT1", true, 0},
        {L"PAGE.MEN", L"AIDE", true, 0},
    };
    for (const auto& t : tab) {
        CCtxParcours* pclParent = pclInit(t.pszParent, 0);
        ASSERT_NE(pclParent, nullptr);
        m_clErreur.RAZ();
        CCtxParcours* pcl = pclParent->vpclCreeContexteFils(t.pszFils, t.pszFils, &m_clErreur);
        const std::string sNom(t.pszFils, t.pszFils + wcslen(t.pszFils));
        EXPECT_EQ(pcl != nullptr, t.bContexte) << sNom;
        EXPECT_EQ(m_clErreur.bEstErreur() ? m_clErreur.nGetUserErrorCode() : 0u, t.nErreur) << sNom;
    }
}

// Top-level names: a page gives its context, reused from the cache whatever
// the case; a name of no page is error 20012 (20013 in the web-server
// product); a page the gate cannot give leaves the gate's error.
TEST_F(ParcoursGPU, TopLevelNames) {
    CCtxParcours* pcl = pclInit(L"page", 0);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pclInit(L"PAGE", 0), pcl);
    EXPECT_EQ(m_pclCompo->__pclGetParcours(L"Page"), pcl);
    CCtxParcours* pclTab = pclInit(L"PAGE.TAB", 2);
    EXPECT_EQ(m_pclCompo->__pclGetParcours(L"page.tab"), pclTab);
    EXPECT_EQ(m_pclCompo->__pclGetParcours(L"PAGE.NOPE"), nullptr);
    // Without building, a path not in the cache gives nothing.
    EXPECT_EQ(m_pclCompo->__pclRecupereParcours(L"PAGE.TBL", false, 0, kvhost::piVMData(), &m_clErreur), nullptr);

    m_clErreur.RAZ();
    EXPECT_EQ(pclInit(L"NOPAGE", 0), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), GPUERR_PAS_UNE_PAGE);
    CInformationDLL::ms_nCodeProduitExecution = 30;
    m_clErreur.RAZ();
    EXPECT_EQ(pclInit(L"UNKNOWN", 0), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), GPUERR_PAS_UNE_PAGE_WEB);
    kvhost::SetTypeElementVMData(L"AILLEURS", 65541);
    m_clErreur.RAZ();
    EXPECT_EQ(pclInit(L"AILLEURS", 0), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), kvhost::ERR_PAGEGATE_PAGE_INCONNUE);

    // Destroying a context destroys its subtree.
    m_pclCompo->__LibereParcours();
    EXPECT_EQ(m_pclCompo->__pclGetParcours(L"PAGE.TAB"), nullptr);
}

// A path component over 255 characters before a "." is refused (error
// 20004), in the cache as when building; 255 characters are a name like any.
TEST_F(ParcoursGPU, LongPathComponentsAreRefused) {
    const std::wstring s255(255, L'A'), s256(256, L'A'), s5000(5000, L'B');
    for (const std::wstring& s : {L"PAGE." + s256 + L".X", s5000 + L".X", L"PAGE.TAB." + s5000 + L".Y"}) {
        m_clErreur.RAZ();
        EXPECT_EQ(pclInit(s.c_str(), 0), nullptr);
        EXPECT_EQ(m_clErreur.nGetUserErrorCode(), GPUERR_SOUS_ELEMENT);
        EXPECT_EQ(m_pclCompo->__pclGetParcours(s.c_str()), nullptr);
        m_clErreur.RAZ();
        EXPECT_EQ(m_pclCompo->piGetObjet(s.c_str(), kvhost::piVMData(), &m_clErreur), nullptr);
        EXPECT_FALSE(m_clErreur.bEstErreur());
    }
    // Within the limit: simply not there.
    m_clErreur.RAZ();
    EXPECT_EQ(pclInit((L"PAGE." + s255 + L".X").c_str(), 0), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), GPUERR_SOUS_ELEMENT);
    // The last component has no such limit: it is only compared.
    m_clErreur.RAZ();
    EXPECT_EQ(pclInit((L"PAGE." + s5000).c_str(), 0), nullptr);
    EXPECT_EQ(m_clErreur.nGetUserErrorCode(), GPUERR_SOUS_ELEMENT);
}

// Page objects by dotted name, through proxy 1 called by raw slots: the
// version answers, the look-up (with a reference for the caller) and null
// with a clear error for a name whose parent cannot be opened.
TEST_F(ParcoursGPU, ElementLookupThroughProxy1) {
    void* pi = m_pclCompo->pQueryProxy(1);
    ASSERT_NE(pi, nullptr);
    using kvabitest::AppelSlot;
    EXPECT_EQ(AppelSlot<int>(pi, 0), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 1), 1);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 2);
    struct {
        const wchar_t* pszNom;
        const wchar_t* pszAttendu;  // the object's name, or null
    } tab[] = {
        // A pane by its number, then its control.
        {L"PAGE", L"PAGE"},
        {L"page.tab.1.edt", L"EDT"},
        {L"PAGE.TAB.2.CHK", L"CHK"},
        {L"PAGE.CELL.INNER", L"INNER"},
        {L"PAGE.C1", L"C1"},
        {L"PAGE.TAB.3.CHK", nullptr},
        {L"PAGE.NOPE.X", nullptr},
        // Below a looper's fallback context: nothing, and no error left.
        {L"PAGE.ZR.ABSENT.X", nullptr},
        {L"PAGE.ZR.ABSENT", nullptr},
        {L"NOPAGE.X", nullptr},
        {L"NOPAGE", nullptr},
        {L"", nullptr},
    };
    for (const auto& t : tab) {
        m_clErreur.RAZ();
        auto* piObjet = AppelSlot<IObjetAPCodePage*>(pi, IEnumereElement::SLOT_GET_OBJET, t.pszNom,
                                                     kvhost::piVMData(), &m_clErreur);
        const std::string sNom(t.pszNom, t.pszNom + wcslen(t.pszNom));
        EXPECT_FALSE(m_clErreur.bEstErreur()) << sNom;
        if (!t.pszAttendu) {
            EXPECT_EQ(piObjet, nullptr) << sNom;
            continue;
        }
        ASSERT_NE(piObjet, nullptr) << sNom;
        EXPECT_STREQ(piObjet->pszGetName(), t.pszAttendu);
        piObjet->Release();
    }
    AppelSlot<void>(pi, IEnumereElement::SLOT_RELEASE);

    // Backend-service mode: no look-up.
    const uint32_t dwAvant = CInformationDLL::ms_dwOptions;
    CInformationDLL::ms_dwOptions |= 0x1000;
    EXPECT_EQ(m_pclCompo->pQueryProxy(1), nullptr);
    CInformationDLL::ms_dwOptions = dwAvant;
    EXPECT_EQ(m_pclCompo->pQueryProxy(2), nullptr);
}

}  // namespace
