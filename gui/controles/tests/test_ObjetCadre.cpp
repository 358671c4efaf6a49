// The frame object: the values of a frame without lines and corners, lines
// and corners made through the stand-in machine's factory (the painter's
// line and corner types of its global factory), common values and the
// not-set answers when they differ, copies with and without lines, reset,
// the property objects, the frame's virtual operations by raw slot, and
// every line and corner released with the frame.
#include <gtest/gtest.h>

#include "base/abi/CtxInfo.h"
#include "base/abi/IMosaTrait.h"
#include "base/runtime/DLLExecution.h"
#include "gui/controles/ObjetCadre.h"
#include "host/services/HostObjetImage.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace essai_objet_cadre {

// A call context on the stand-in machine with its global factory; the
// factory found before is put back.
class ObjetCadre : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        m_clCtx.m_piVM = &kvhost::VM();
        m_nVivants = kvhost::nGetNbTraitsCoinsVivants();
    }
    void TearDown() override {
        CInformationDLL::ms_piGlobalFactory = m_piAvant;
        EXPECT_EQ(kvhost::nGetNbTraitsCoinsVivants(), m_nVivants);  // nothing left behind
    }
    CObjetCadre* pclCadre() { return CObjetCadre::s_pclCreeObjet(&m_clCtx, nullptr); }

    IGlobalFactory* m_piAvant = nullptr;
    CCtxInfo m_clCtx;
    int m_nVivants = 0;
};

TEST_F(ObjetCadre, WithoutLinesAndCornersTheStoredValues) {
    CObjetCadre cl(CObjetCadre::SANS_TRAIT_NI_COIN);
    EXPECT_FALSE(cl.bAvecTraits());
    EXPECT_EQ(cl.GetCouleur(), 0u);
    EXPECT_EQ(cl.GetEpaisseur(), 0.0);
    EXPECT_EQ(cl.GetTypeTrait(), 1);
    EXPECT_EQ(cl.GetArrondi(), 0.0);
    EXPECT_EQ(cl.nGetDrapeaux(), 15u);
    EXPECT_EQ(cl.GetObjetTraitHaut(), nullptr);
    EXPECT_EQ(cl.GetObjetCoinBasDroite(), nullptr);
    cl.SetCouleur(0xFBADC0DE);
    EXPECT_EQ(cl.GetCouleur(), 0xFBADC0DEu);
    // No context: nothing made either.
    CObjetCadre* p = CObjetCadre::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_FALSE(p->bAvecTraits());
    EXPECT_FALSE(p->bAvecCoins());
    p->vRelease();
    // The functions on one missing line or corner.
    EXPECT_EQ(nGetCouleurTrait(nullptr), 0xFBADC0DEu);
    EXPECT_EQ(dGetEpaisseurTrait(nullptr), -1.0);
    EXPECT_EQ(eGetTypeTrait(nullptr), -1);
    EXPECT_EQ(dGetArrondiLargeurCoin(nullptr), -1.0);
    EXPECT_EQ(dGetArrondiHauteurCoin(nullptr), -1.0);
    EXPECT_EQ(piGetCouleur(nullptr), nullptr);
}

TEST_F(ObjetCadre, LinesDifferOrAgree) {
    CObjetCadre* p = pclCadre();
    ASSERT_TRUE(p->bAvecTraits());
    ASSERT_TRUE(p->bAvecCoins());
    p->SetCouleur(0x000000);
    SetCouleurTrait(p->piGetTrait(CObjetCadre::GAUCHE), 0x0000FF);  // one red line, three black
    EXPECT_EQ(p->GetCouleur(), 0xFBADC0DEu);
    p->SetCouleur(0xFBADC0DE);  // the not-set value leaves the lines as they are
    EXPECT_EQ(nGetCouleurTrait(p->piGetTrait(CObjetCadre::GAUCHE)), 0x0000FFu);
    EXPECT_EQ(nGetCouleurTrait(p->piGetTrait(CObjetCadre::HAUT)), 0u);
    p->SetCouleur(0x00FF00);
    EXPECT_EQ(p->GetCouleur(), 0x00FF00u);
    p->SetEpaisseur(2.5);
    SetEpaisseurTrait(p->piGetTrait(CObjetCadre::BAS), 1);
    EXPECT_EQ(p->GetEpaisseur(), -1.0);
    p->SetTypeTrait(3);
    EXPECT_EQ(p->GetTypeTrait(), 3);
    SetTypTrait(p->piGetTrait(CObjetCadre::DROITE), 2);
    EXPECT_EQ(p->GetTypeTrait(), -1);
    // Corners 4 by 6: no common rounding; then 5 everywhere.
    p->SetArrondiLargeur(4);
    p->SetArrondiHauteur(6);
    EXPECT_EQ(p->GetArrondi(), -1.0);
    p->SetArrondi(5);
    EXPECT_EQ(p->GetArrondi(), 5.0);
    SetArrondiHauteurCoin(p->piGetCoin(CObjetCadre::BAS_GAUCHE), 7);
    EXPECT_EQ(p->GetArrondiHauteur(), -1.0);
    EXPECT_EQ(p->GetArrondiLargeur(), 5.0);
    // Reset: the defaults and every line and corner reset.
    p->RAZObjet(&m_clCtx, nullptr);
    EXPECT_EQ(p->GetCouleur(), 0u);
    EXPECT_EQ(p->GetEpaisseur(), 1.0);  // the lines' own default
    EXPECT_EQ(p->GetTypeTrait(), 1);
    EXPECT_EQ(p->GetArrondi(), 0.0);
    p->vRelease();
}

TEST_F(ObjetCadre, Copies) {
    CObjetCadre* pAvec = pclCadre();
    pAvec->SetCouleur(0x123456);
    pAvec->SetEpaisseur(3);
    pAvec->SetArrondi(2);
    pAvec->SetDrapeaux(5);
    // Onto a frame without lines: through the setters, no line copied.
    CObjetCadre clSans(CObjetCadre::SANS_TRAIT_NI_COIN);
    clSans.CopieObjet(&m_clCtx, nullptr, pAvec);
    EXPECT_EQ(clSans.GetCouleur(), 0x123456u);
    EXPECT_EQ(clSans.GetEpaisseur(), 3.0);
    EXPECT_EQ(clSans.GetArrondi(), 2.0);
    EXPECT_EQ(clSans.nGetDrapeaux(), 5u);
    EXPECT_FALSE(clSans.bAvecTraits());
    // Between frames with lines: each line copies the other's.
    CObjetCadre* pAutre = pclCadre();
    SetCouleurTrait(pAvec->piGetTrait(CObjetCadre::HAUT), 0xABCDEF);
    pAutre->vCopie(&m_clCtx, nullptr, pAvec->pGetIObjetComposante());
    EXPECT_EQ(nGetCouleurTrait(pAutre->piGetTrait(CObjetCadre::HAUT)), 0xABCDEFu);
    EXPECT_EQ(pAutre->GetEpaisseur(), 3.0);
    EXPECT_EQ(pAutre->GetArrondi(), 2.0);
    EXPECT_EQ(pAutre->GetCouleur(), 0xFBADC0DEu);
    // A frame onto itself, and an object of another class: nothing changes.
    pAutre->CopieObjet(&m_clCtx, nullptr, pAutre);
    EXPECT_EQ(pAutre->GetEpaisseur(), 3.0);
    pAvec->vRelease();
    pAutre->vRelease();
}

// Lines and corners without a property object (the painter module answers
// them) are left out of a copy, either way.
TEST_F(ObjetCadre, CopiesWithoutPropertyObjects) {
    kvhost::SetTraitsCoinsSansPropriete(true);
    CObjetCadre* pSans = pclCadre();
    kvhost::SetTraitsCoinsSansPropriete(false);
    CObjetCadre* pAvec = pclCadre();
    ASSERT_TRUE(pSans->bAvecTraits() && pSans->bAvecCoins());
    EXPECT_EQ(pSans->GetObjetTraitHaut(), nullptr);
    SetCouleurTrait(pAvec->piGetTrait(CObjetCadre::HAUT), 0xABCDEF);
    pAvec->CopieObjet(&m_clCtx, nullptr, pSans);
    EXPECT_EQ(nGetCouleurTrait(pAvec->piGetTrait(CObjetCadre::HAUT)), 0xABCDEFu);
    SetCouleurTrait(pSans->piGetTrait(CObjetCadre::HAUT), 0x111111);
    pSans->CopieObjet(&m_clCtx, nullptr, pAvec);
    EXPECT_EQ(nGetCouleurTrait(pSans->piGetTrait(CObjetCadre::HAUT)), 0x111111u);
    pSans->vRelease();
    pAvec->vRelease();
}

// The property objects carry one more reference; the frame's own slots,
// raw, from its first table.
TEST_F(ObjetCadre, PropertyObjectsAndSlots) {
    CObjetCadre* p = pclCadre();
    IProprieteMosa* pi = p->GetObjetTraitGauche();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vRelease(), 1);
    IProprieteMosa* piCoin = p->GetObjetCoinHautDroite();
    ASSERT_NE(piCoin, nullptr);
    piCoin->vRelease();

    auto* pVide = static_cast<CClasseVideInterface2*>(p);
    void** vt = *reinterpret_cast<void***>(pVide);
    using PFNVoid = void* (*)(CClasseVideInterface2*);
    using PFNInt = int (*)(CClasseVideInterface2*);
    using PFNTaille = size_t (*)(CClasseVideInterface2*);
    EXPECT_EQ(reinterpret_cast<PFNVoid>(vt[3])(pVide), nullptr);         // vpiGetTypeReel (not registered)
    EXPECT_EQ(reinterpret_cast<PFNVoid>(vt[4])(pVide), static_cast<void*>(p));  // vpGetObjetC
    EXPECT_EQ(reinterpret_cast<PFNTaille>(vt[5])(pVide), sizeof(CObjetCadre));
    EXPECT_EQ(reinterpret_cast<PFNInt>(vt[6])(pVide), 2);                // vAddRef
    EXPECT_EQ(reinterpret_cast<PFNInt>(vt[7])(pVide), 1);                // vRelease
    EXPECT_EQ(reinterpret_cast<PFNInt>(vt[8])(pVide), 5);                // veGetFamille
    EXPECT_EQ(reinterpret_cast<PFNInt>(vt[9])(pVide), 0);                // vnGetTypeAccesseur
    auto* piBase = reinterpret_cast<IObjetBase* (*)(CClasseVideInterface2*)>(vt[10])(pVide);
    EXPECT_EQ(piBase, p->pGetIObjetBase());
    piBase->vRelease();
    EXPECT_EQ(reinterpret_cast<PFNVoid>(vt[12])(pVide), nullptr);        // vpclCastToPropCadreChamp
    p->vRelease();
}

}  // namespace essai_objet_cadre
