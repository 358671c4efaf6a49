// The map marker: fresh names one apart, the click action (empty text, a
// procedure name, a method reference), the image name through image memos,
// the position made through the stand-in machine's factory, copies with and
// without a position; the model module's gate through the stand-in shop:
// each factory, the logged caption call, the gate given back after each
// use, and the gate absent.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/CtxInfo.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IMainModel.h"
#include "base/abi/IStrMemAlloc.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/KLMemoImage.h"
#include "gui/style/MosaMarqueur.h"
#include "host/services/HostGeoPosition.h"
#include "host/services/HostMainModel.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace essai_mosa_marqueur {

std::wstring Texte(const CAny& cl) {
    const wchar_t* psz = nullptr;
    return cl.nGetPCWSTR(&psz) == 0 && psz ? psz : L"";
}

// A call context on the stand-in machine, the position type known; what was
// set before is put back.
class MosaMarqueur : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAllocAvant = CInformationModule::ms_piStrMemAlloc;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        m_pTypeAvant = IGeoPosition::ms_piType;
        IGeoPosition::ms_piType = kvhost::TypeGeoPosition();
        m_clCtx.m_piVM = &kvhost::VM();
        m_nPositions = kvhost::CHostGeoPosition::s_nVivants();
    }
    void TearDown() override {
        IGeoPosition::ms_piType = m_pTypeAvant;
        CInformationModule::ms_piStrMemAlloc = m_piAllocAvant;
        EXPECT_EQ(kvhost::CHostGeoPosition::s_nVivants(), m_nPositions);
    }
    void* m_pTypeAvant = nullptr;
    IStrMemAlloc* m_piAllocAvant = nullptr;
    CCtxInfo m_clCtx;
    int m_nPositions = 0;
};

TEST_F(MosaMarqueur, FreshNamesAndTexts) {
    CMosaMarqueur* a = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    CMosaMarqueur* b = CMosaMarqueur::s_pclCreeObjet(&m_clCtx, nullptr);  // type not registered: made here
    EXPECT_EQ(std::stoul(b->GetNom()), std::stoul(a->GetNom()) + 1);
    const unsigned long nAvant = std::stoul(b->GetNom());
    b->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(std::stoul(b->GetNom()), nAvant + 1);
    b->SetNom(L"Tour");
    EXPECT_STREQ(b->GetNom(), L"Tour");
    b->SetNom(nullptr);
    EXPECT_STREQ(b->GetNom(), L"");
    b->SetDescription(L"Vue");
    EXPECT_STREQ(b->GetDescription(), L"Vue");
    b->SetDescription(L"");
    EXPECT_STREQ(b->GetDescription(), L"");
    b->SetAlignement(-77);
    EXPECT_EQ(b->GetAlignement(), -77);
    // The image name through memos.
    CKLMemoImage* piImage = new CKLMemoImage();
    piImage->AddRef();
    piImage->SetNomImage(L"pin.png");
    b->SetImage(nullptr, nullptr, piImage);
    piImage->dwRelease();
    CKLMemoImage* piLu = b->GetImage(nullptr, nullptr);
    EXPECT_STREQ(piLu->pszGetNomImage(), L"pin.png");
    piLu->dwRelease();
    b->SetImage(nullptr, nullptr, nullptr);
    EXPECT_STREQ(b->pszGetNomImage(), L"");
    a->vRelease();
    b->vRelease();
}

// ---- The marker as a dynamic object ----
// The answers the dynamic-object system reads, the copy through vCopie, and
// the count: a marker held twice survives one release and goes with the
// next.
TEST_F(MosaMarqueur, DynamicObjectAnswersAndReferenceCount) {
    const int nVivants = CMosaMarqueur::s_nGetVivants();
    CMosaMarqueur* a = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    CMosaMarqueur* b = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), nVivants + 2);
    IObjetBase* piBase = a->pGetIObjetBase();
    EXPECT_EQ(piBase->vpclCastToMosaMarqueur(), a);
    EXPECT_EQ(a->vpGetObjetC(), static_cast<void*>(a));
    EXPECT_EQ(a->veGetFamille(), 5);
    EXPECT_EQ(a->vnGetTypeAccesseur(), 0);
    EXPECT_EQ(a->__vnGetTailleTotale(), 144u);
    EXPECT_EQ(a->vpiGetTypeReel(), CMosaMarqueur::ms_piType);
    // The base interface comes with a reference of its own.
    IObjetBase* piAutre = a->vpiGetObjetBase();
    EXPECT_EQ(piAutre, piBase);
    EXPECT_EQ(a->nGetRefCount(), 2);
    EXPECT_EQ(a->vRelease(), 1);
    EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), nVivants + 2);
    // A copy through the dynamic-object entry (both of the marker type).
    int nType = 0;
    ITypeDescription* piTypeAvant = CMosaMarqueur::ms_piType;
    CMosaMarqueur::ms_piType = reinterpret_cast<ITypeDescription*>(&nType);
    a->SetNom(L"Phare");
    a->SetDescription(L"Nord");
    b->vCopie(&m_clCtx, nullptr, a->pGetIObjetComposante());
    EXPECT_STREQ(b->GetNom(), L"Phare");
    EXPECT_STREQ(b->GetDescription(), L"Nord");
    CMosaMarqueur::ms_piType = piTypeAvant;
    EXPECT_EQ(a->vRelease(), 0);
    EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), nVivants + 1);
    b->vRelease();
    EXPECT_EQ(CMosaMarqueur::s_nGetVivants(), nVivants);
}

TEST_F(MosaMarqueur, ClickAction) {
    CMosaMarqueur* p = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    CAny clProc;
    EXPECT_EQ(p->GetActionClic().nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_FALSE(p->bAvecActionClic(&clProc, nullptr));  // an empty text
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(L"Refresh");
    p->SetActionClic(cl);
    p->SetActionClic(p->GetActionClic());  // its own value: kept
    ASSERT_TRUE(p->bAvecActionClic(&clProc, nullptr));
    EXPECT_EQ(clProc.nGetTypeCode(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(Texte(clProc), L"Refresh");
    EXPECT_TRUE(p->bAvecActionClic(nullptr, nullptr));
    // An 8-bit text counts too.
    CAny clA;
    clA.__SetType(ANYTYPE_KLDSTRA);
    clA.SetValueFromANSI("Ouvre");
    p->SetActionClic(clA);
    ASSERT_TRUE(p->bAvecActionClic(&clProc, nullptr));
    EXPECT_EQ(Texte(clProc), L"Ouvre");
    // 8-bit texts are in code page 1252, whose 0x80-0x9F are not Latin-1.
    clA.SetValueFromANSI("C\x9C" "ur \x80 \xE9t\xE9");
    p->SetActionClic(clA);
    ASSERT_TRUE(p->bAvecActionClic(&clProc, nullptr));
    EXPECT_EQ(Texte(clProc), L"C\u0153ur \u20AC \u00E9t\u00E9");
    p->vRelease();
}

TEST_F(MosaMarqueur, PositionAndCopies) {
    CMosaMarqueur* a = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    CMosaMarqueur* b = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(a->GetInterfacePosition(nullptr, nullptr), nullptr);  // no factory
    IObjetBase* pi = a->GetInterfacePosition(&m_clCtx, nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(a->GetInterfacePosition(&m_clCtx, nullptr), pi);  // made once
    pi->vRelease();
    pi->vpiGetIGeoPosition()->vSetLatitude(48.85);
    pi->vpiGetIGeoPosition()->vSetAltitudeValide(true);
    pi->vRelease();
    a->SetNom(L"A");
    a->SetAlignement(2);
    // With a position: a new position object holding the same values.
    b->CopieObjet(&m_clCtx, nullptr, a);
    EXPECT_STREQ(b->GetNom(), L"A");
    EXPECT_EQ(b->GetAlignement(), 2);
    IObjetBase* piB = b->GetInterfacePosition(&m_clCtx, nullptr);
    ASSERT_NE(piB, nullptr);
    IObjetBase* piPosA = a->GetInterfacePosition(&m_clCtx, nullptr);
    EXPECT_NE(piB, piPosA);
    piPosA->vRelease();
    EXPECT_EQ(piB->vpiGetIGeoPosition()->vdGetLatitude(), 48.85);
    EXPECT_TRUE(piB->vpiGetIGeoPosition()->vbAltitudeValide());
    // Without an object factory the existing position takes the copy.
    piB->vpiGetIGeoPosition()->vSetLatitude(1.5);
    b->CopieObjet(nullptr, nullptr, a);
    IObjetBase* piB2 = b->GetInterfacePosition(nullptr, nullptr);
    EXPECT_EQ(piB2, piB);
    if (piB2) {
        EXPECT_EQ(piB2->vpiGetIGeoPosition()->vdGetLatitude(), 48.85);
        piB2->vRelease();
    }
    piB->vRelease();
    // Without a position onto one with a position: a default position.
    CMosaMarqueur* c = CMosaMarqueur::s_pclCreeObjet(nullptr, nullptr);
    a->vCopie(&m_clCtx, nullptr, c->pGetIObjetComposante());
    IObjetBase* piA = a->GetInterfacePosition(&m_clCtx, nullptr);
    ASSERT_NE(piA, nullptr);
    EXPECT_EQ(piA->vpiGetIGeoPosition()->vdGetLatitude(), 0.0);
    EXPECT_FALSE(piA->vpiGetIGeoPosition()->vbAltitudeValide());
    piA->vRelease();
    EXPECT_STREQ(a->GetNom(), c->GetNom());
    a->vRelease();
    b->vRelease();
    c->vRelease();
}

// The gate: each factory named after its kind, the gate given back after
// each use, the caption call logged; without the gate, nulls and false.
TEST(AccesDLLModel, GateOfTheModelModule) {
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    kvhost::EffaceJournalMainModel();
    const struct {
        IFactoryModel* (*pfn)(CXError*);
        const wchar_t* pszNom;
    } cas[] = {{CAccesDLLModel::s_piGetIFactoryModelAgenda, L"Agenda"},
               {CAccesDLLModel::s_piGetIFactoryModelPlanning, L"Planning"},
               {CAccesDLLModel::s_piGetIFactoryModelOlap, L"Olap"},
               {CAccesDLLModel::s_piGetIFactoryGantt, L"Gantt"},
               {CAccesDLLModel::s_piGetIFactoryDocTexte, L"DocTexte"},
               {CAccesDLLModel::s_piGetIFactoryJeton, L"Jeton"}};
    for (const auto& c : cas) {
        IFactoryModel* pi = c.pfn(nullptr);
        ASSERT_NE(pi, nullptr) << c.pszNom;
        EXPECT_STREQ(pi->pszGetNomFactoryModel(), c.pszNom);
    }
    EXPECT_EQ(kvhost::nGetNbReleaseMainModel(), 6);
    CTString s;
    s.Set(L"avant");
    EXPECT_FALSE(CAccesDLLModel::s_bGetSaisieLibelleOptionnel(&kvhost::VM(), &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"avant");
    kvhost::SetLibelleOptionnel(L"Votre choix");
    EXPECT_TRUE(CAccesDLLModel::s_bGetSaisieLibelleOptionnel(&kvhost::VM(), &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Votre choix");
    kvhost::SetLibelleOptionnel(L"");
    const std::vector<std::string> j = kvhost::JournalMainModel();
    ASSERT_EQ(j.size(), 8u);
    EXPECT_EQ(j[0], "Agenda");
    EXPECT_EQ(j[5], "Jeton");
    EXPECT_EQ(j[7], "LibelleOptionnel vm");
    EXPECT_EQ(kvhost::nGetNbReleaseMainModel(), 8);

    kvhost::SetSansMainModel(true);
    for (const auto& c : cas) EXPECT_EQ(c.pfn(nullptr), nullptr) << c.pszNom;
    EXPECT_FALSE(CAccesDLLModel::s_bGetSaisieLibelleOptionnel(&kvhost::VM(), &s, nullptr));
    EXPECT_STREQ(s.pszGet(), L"Votre choix");
    kvhost::SetSansMainModel(false);
    CInformationDLL::ms_piLibShop = piAvant;
    kvhost::EffaceJournalMainModel();
}

}  // namespace essai_mosa_marqueur
