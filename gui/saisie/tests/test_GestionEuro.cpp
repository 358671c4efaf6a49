// The currency manager over real currency edits: rounding by decimals, the
// tilde, the tooltip's currency and text, its record (with and without tag,
// corrected fields, cut records), its aggregate slot by slot, the linked
// edits of a window updating each other once, and the rounding difference
// in the window's message bar.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "base/dates/Euro.h"
#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/kldstr.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/controles/CIGestionEuro.h"
#include "gui/controles/GestionEuro.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_gestion_euro {

using namespace kvchampessai;
using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// The rate table: 0 EUR, 1 DEUX (2 per euro), 2 FRF, 3 QUATRE; the first
// current currency 0, the second 1.
struct CTauxEssai : CTauxDeChange {
    CTauxEssai() {
        m_wNbDevise = 4;
        m_pdwTaux = static_cast<uint32_t*>(std::malloc(4 * sizeof(uint32_t)));
        m_aszNom = static_cast<wchar_t(*)[DEVISE_TAILLE_NOM]>(std::malloc(4 * sizeof *m_aszNom));
        bChange(0, TAUX_EURO, L"EUR");
        bChange(1, 2000000, L"DEUX");
        bChange(2, 6559570, L"FRF");
        bChange(3, 4000000, L"QUATRE");
        m_wDevise1 = 0;
        m_wDevise2 = 1;
    }
    ~CTauxEssai() { Term(); }
};

CAny Montant(const wchar_t* psz) {
    CAny a = Texte(psz);
    a.__nCastTo(ANYTYPE_KLCY, nullptr, 0);
    return a;
}

const wchar_t* pszErreur(eCHAINEERREUR) { return L"#####"; }

std::vector<uint8_t> vOctets(const CKVBuffer& b) { return {b.pbyGetData(), b.pbyGetData() + b.nGetSize()}; }

TEST(GestionEuro, ArrondiEtTilde) {
    CTauxEssai clTaux;
    // Displayed in DEUX, stored in EUR: 0.03 DEUX is 0.015 EUR.
    struct {
        int32_t nDecimales;
        const wchar_t* pszAffiche;
        const wchar_t* pszMemoire;
    } const tab[] = {
        {6, L"0.03", L"0.015"},  {2, L"0.03", L"0.02"},  {2, L"-0.03", L"-0.02"}, {0, L"3", L"2"},
        {0, L"-3", L"-2"},       {5, L"0.00003", L"0.00002"},  {-1, L"0.03", L"0.015"},
    };
    for (const auto& c : tab) {
        CGestionEuro cl(&clTaux, nullptr);
        cl.SetDeviseAff(1);
        cl.SetNbDecimale(c.nDecimales);
        CAny clMem;
        cl.ValeurAffVersValeurMem(Montant(c.pszAffiche), &clMem);
        EXPECT_EQ(sTexte(clMem), c.pszMemoire) << c.nDecimales << " " << c.pszAffiche;
        // An amount of another currency, the same way.
        CMoney st{};
        Montant(c.pszAffiche).nFillBuffer(&st);
        cl.ValeurRelieeVersValeurMem(st, 1, &clMem);
        EXPECT_EQ(sTexte(clMem), c.pszMemoire) << c.nDecimales << " " << c.pszAffiche;
    }

    // The tilde marks a text whose amount does not come back the same.
    CSaisie* pclSaisie = new CSaisie;
    CGestionEuro cl(&clTaux, nullptr);
    cl.SetDeviseAff(1);
    cl.SetNbDecimale(2);
    for (bool bTilde : {false, true}) {
        cl.SetAfficheTilde(bTilde);
        CTString s(L"0,03");
        cl.GestionTildeSiErrArrondi(pclSaisie, Montant(L"0.015"), &s);
        EXPECT_STREQ(s.pszGet(), bTilde ? L"~0,03" : L"0,03");
        CTString sExact(L"0,04");
        cl.GestionTildeSiErrArrondi(pclSaisie, Montant(L"0.02"), &sExact);
        EXPECT_STREQ(sExact.pszGet(), L"0,04");
    }
    pclSaisie->nRelease();
}

TEST(GestionEuro, DeviseEtTexteDeLaBulle) {
    CTauxEssai clTaux;
    struct {
        uint16_t wBulle, wAff, wMem, wPremiere;
        uint16_t wAttendue;
    } const tab[] = {
        {3, 0, 0, 0, 3},            // its own
        {0xFFFF, 0, 2, 0, 2},       // none: the stored currency
        {0xFFFF, 0, 0xFFFF, 0, 1},  // then the table's second current one
        {0, 0, 0, 0, 1},            // equal to the displayed one, itself the first current: 1
        {3, 3, 0, 3, 0},            // the same with 3: 0
        {2, 2, 0, 0, 0},            // equal, another first current: that one
        {0, 0xFFFF, 0, 0, 1},       // no displayed currency: the first current one
    };
    for (const auto& c : tab) {
        clTaux.m_wDevise1 = c.wPremiere;
        CGestionEuro cl(&clTaux, nullptr);
        cl.SetDeviseBulle(c.wBulle);
        cl.SetDeviseAff(c.wAff);
        cl.SetDeviseMem(c.wMem);
        EXPECT_EQ(cl.wGetDeviseBulleEffective(), c.wAttendue) << c.wBulle << " " << c.wAff << " " << c.wPremiere;
    }
    clTaux.m_wDevise1 = 0;

    // Stored in EUR, shown in EUR, the tooltip in FRF: rounded to 2 decimals.
    CGestionEuro cl(&clTaux, nullptr);
    cl.SetDeviseBulle(2);
    CXYString<wchar_t> s;
    cl.GetValBulleAide(Montant(L"10"), s);
    const std::wstring sBulle = s.pszGet();
    EXPECT_EQ(sBulle.substr(0, 2), L"= ") << sBulle;
    EXPECT_NE(sBulle.find(L"65"), std::wstring::npos) << sBulle;
    EXPECT_NE(sBulle.find(L"60"), std::wstring::npos) << sBulle;  // 65.5957 rounded
    EXPECT_EQ(sBulle.substr(sBulle.size() - 4), L" FRF") << sBulle;
    // Not a currency value, or the option off: empty.
    cl.GetValBulleAide(Texte(L"10"), s);
    EXPECT_TRUE(s.bEstVide());
    cl.GetValBulleAide(Montant(L"10"), s);
    cl.SetBulleAide(false);
    cl.GetValBulleAide(Montant(L"10"), s);
    EXPECT_TRUE(s.bEstVide());
}

// The record's bytes: tag, u16 displayed, u16 stored, menu, tooltip,
// message bar, the name, tilde, decimals, u16 tooltip currency.
std::vector<uint8_t> Record(bool bTag, int32_t nDecimales, uint16_t wBulle) {
    CKVBuffer b;
    if (bTag) b << uint32_t(701);
    b << uint16_t(3) << uint16_t(2) << int32_t(0) << int32_t(1) << int32_t(0) << CTString(L"MontantFrancs")
      << int32_t(1) << nDecimales;
    if (bTag) b << wBulle;
    b << uint32_t(0x5E5E5E5E);
    return vOctets(b);
}

TEST(GestionEuro, Enregistrement) {
    struct {
        bool bTag;
        int32_t nDecimales;
        uint16_t wBulle;
        int32_t nDecimalesLues;
        uint16_t wBulleLue;
    } const tab[] = {
        {true, 2, 5, 2, 5},           {true, 9, 20, 6, 20},     {true, 6, 21, 6, 0xFFFF},
        {true, -3, 25, -3, 0xFFFF},   {true, 0, 0xFFFE, 0, 0xFFFF}, {true, 0, 0xFFFF, 0, 0xFFFF},
        {false, 2, 5, 2, 0xFFFF},     {false, 7, 0, 6, 0xFFFF},
    };
    for (const auto& c : tab) {
        const std::vector<uint8_t> v = Record(c.bTag, c.nDecimales, c.wBulle);
        CKVBuffer b;
        b.SetAll(v.data(), v.size());
        CGestionEuro cl(nullptr, nullptr);
        cl.SetDeviseBulle(7);
        b >> cl;
        EXPECT_EQ(b.nGetRemaining(), 4u) << c.bTag << " " << c.nDecimales;
        EXPECT_EQ(cl.wGetDeviseAff(), 3);
        EXPECT_EQ(cl.wGetDeviseMem(), 2);
        EXPECT_FALSE(cl.bGetModifParMenu());
        EXPECT_TRUE(cl.bGetBulleAide());
        EXPECT_FALSE(cl.bGetBarreMess());
        EXPECT_STREQ(cl.pszGetChampLie(), L"MontantFrancs");
        EXPECT_TRUE(cl.bGetAfficheTilde());
        EXPECT_EQ(cl.nGetNbDecimale(), c.nDecimalesLues) << c.bTag << " " << c.nDecimales;
        EXPECT_EQ(cl.wGetDeviseBulle(), c.wBulleLue) << c.bTag << " " << c.wBulle;
        // Written back: always tagged, the corrected fields.
        CKVBuffer e;
        e << cl;
        const std::vector<uint8_t> w = vOctets(e);
        const std::vector<uint8_t> vAttendu = Record(true, c.nDecimalesLues, c.wBulleLue);
        EXPECT_EQ(w, std::vector<uint8_t>(vAttendu.begin(), vAttendu.end() - 4)) << c.bTag << " " << c.nDecimales;
    }

    // Cut at every byte: 10011, the reader at the end, the manager as it was.
    const std::vector<uint8_t> v = Record(true, 2, 5);
    for (size_t n = 0; n + 4 < v.size(); ++n) {
        CKVBuffer b;
        b.SetAll(v.data(), n);
        CGestionEuro cl(nullptr, nullptr);
        unsigned nCode = 0;
        try {
            b >> cl;
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, 10011u) << n;
        EXPECT_EQ(b.nGetRemaining(), 0u) << n;
        EXPECT_EQ(cl.wGetDeviseAff(), 0) << n;
        EXPECT_EQ(cl.nGetNbDecimale(), 6) << n;
        EXPECT_STREQ(cl.pszGetChampLie(), L"") << n;
    }
}

TEST(GestionEuro, AgregatParSesSlots) {
    using kvabitest::AppelSlot;
    CTauxEssai clTaux;
    CGestionEuro* pcl = new CGestionEuro(&clTaux, nullptr);
    void* pi = pcl->pIQueryInterface();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pcl->nGetRefCount(), 2);
    AppelSlot<void>(pi, 1);
    EXPECT_EQ(AppelSlot<int>(pi, 2), 2);
    EXPECT_EQ(AppelSlot<CGestionEuro*>(pi, 3), pcl);
    AppelSlot<void, uint16_t>(pi, 5, uint16_t(2));
    EXPECT_EQ(AppelSlot<uint16_t>(pi, 4), 2);
    AppelSlot<void, uint16_t>(pi, 7, uint16_t(3));
    EXPECT_EQ(AppelSlot<uint16_t>(pi, 6), 3);
    for (int nSlot : {9, 11, 13, 17}) {
        AppelSlot<void, int>(pi, nSlot, nSlot == 17 ? 1 : 0);
        EXPECT_EQ(AppelSlot<int>(pi, nSlot - 1), nSlot == 17 ? 1 : 0) << nSlot;
    }
    EXPECT_FALSE(pcl->bGetModifParMenu());
    EXPECT_FALSE(pcl->bGetBulleAide());
    EXPECT_FALSE(pcl->bGetBarreMess());
    EXPECT_TRUE(pcl->bGetAfficheTilde());
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 14), L"");
    AppelSlot<void, const wchar_t*>(pi, 15, L"Francs");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 14), L"Francs");
    // Kept with its standard form: found whatever its case.
    CNomStandardPile clCherche(L"FRANCS");
    EXPECT_STREQ(pcl->clGetNomChampLie().pszGetNomStandard(), clCherche.pszGetNomStandard());
    AppelSlot<void, const wchar_t*>(pi, 15, nullptr);
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 14), L"");
    AppelSlot<void, int>(pi, 19, 42);  // not clamped
    EXPECT_EQ(AppelSlot<int>(pi, 18), 42);
    AppelSlot<void, uint16_t>(pi, 21, uint16_t(1));
    EXPECT_EQ(AppelSlot<uint16_t>(pi, 20), 1);
    EXPECT_STREQ((AppelSlot<const wchar_t*, uint16_t>(pi, 22, uint16_t(2))), L"FRF");
    EXPECT_EQ((AppelSlot<uint32_t, uint16_t>(pi, 23, uint16_t(1))), 2000000u);
    AppelSlot<int>(pi, 2);  // the reference the query gave
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// Over edits of an open window

// A window that keeps what its message bar was given.
class CFenBarreEssai : public CFenPrincipaleEssai {
public:
    void SetTexteBarreMessage(const wchar_t* psz, int nCase, int nFlags) override {
        vTextes.push_back(psz ? psz : L"");
        EXPECT_EQ(nCase, 0);
        EXPECT_EQ(nFlags, -1);
    }
    std::vector<std::wstring> vTextes;
};

// An edit whose focus the test gives.
class CSaisieFocus : public CSaisie {
public:
    bool bIHaveFocus() override { return bFocus; }
    bool bFocus = false;
};

// Counts the updates the linked edits receive, then hands them on.
int gnMisesAJour = 0;
const CGestionEuro::STCrochetsSaisie* gpstReel = nullptr;
void CompteMiseAJour(CSaisie* pcl, const CMoney& st, uint16_t w, CTString* ps) {
    ++gnMisesAJour;
    gpstReel->pfnSetEuroValChampRelie(pcl, st, w, ps);
}

class EuroFenetre : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        gpstReel = CGestionEuro::s_pstGetCrochetsSaisie();
        ASSERT_NE(gpstReel, nullptr) << "the edit area installs its hooks";
        m_stCrochets = *gpstReel;
        m_stCrochets.pfnSetEuroValChampRelie = &CompteMiseAJour;
        CGestionEuro::s_SetCrochetsSaisie(&m_stCrochets);
        gnMisesAJour = 0;
        m_pclBarre = new CFenBarreEssai;
        m_pclFen = m_pclBarre;
        m_pclFen->SetQWID(0x100);
        m_pclFen->SetTailleEtLimites(400, 300, 0, 0, 20000, 20000);
        ASSERT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        m_pclFen->InitVMOuvre(2, &m_vm, 0, nullptr);
        m_pclFen->xAppelCodesOuverture(&m_vm, 0);
    }
    void TearDown() override {
        CGestionEuro::s_SetCrochetsSaisie(gpstReel);
        CFenetreOuverteEssai::TearDown();
    }
    // A currency edit of the window named as given, shown in wAff, stored in
    // EUR, rounded to 2 decimals, linked to pszLie.
    CSaisieFocus* Ajoute(const wchar_t* pszNom, uint16_t wAff, const wchar_t* pszLie) {
        auto* pcl = new CSaisieFocus;
        pcl->SetName(pszNom);
        PlaceChamp(pcl, 10, 10 + 40 * m_n, 200, 30);
        pcl->SetQWID(0x201 + m_n++);
        pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
        pcl->vSetklType(ANYTYPE_KLCY);
        pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"999999,99", pszErreur));
        pcl->vInitParametreMasque();
        CGestionEuro* pclEuro = new CGestionEuro(&m_clTaux, pcl);
        pclEuro->SetDeviseAff(wAff);
        pclEuro->SetNbDecimale(2);
        pclEuro->SetChampLie(pszLie);
        pcl->SetGestionEuro(pclEuro);
        pclEuro->nRelease();
        pcl->SetOptionSaisie(0x100);
        m_pclFen->vAddChampEx(pcl, 4);  // found by its name
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        pcl->ShowWindow(1);
        return pcl;
    }
    static CGestionEuro& Euro(CSaisie* pcl) { return *pcl->vpclGetEuro(); }

    CTauxEssai m_clTaux;
    CGestionEuro::STCrochetsSaisie m_stCrochets{};
    CFenBarreEssai* m_pclBarre = nullptr;
    int m_n = 0;
};

TEST_F(EuroFenetre, DeuxSaisiesLieesSeMettentAJourUneFois) {
    CSaisie* a = Ajoute(L"SAI_A", 0, L"SAI_B");
    CSaisie* b = Ajoute(L"SAI_B", 1, L"sai_a");  // the name in another case
    ASSERT_NE(a->vpclGetEuro(), nullptr);
    // A change of a by the program reaches b, whose own change report stops
    // there.
    gnMisesAJour = 0;
    a->xSet_PropValeur(Montant(L"10.5"), nullptr);
    EXPECT_EQ(gnMisesAJour, 1);
    EXPECT_EQ(sTexte(b->clGetValeurInterne()), L"10.5");
    b->xSet_PropValeur(Montant(L"4"), nullptr);
    EXPECT_EQ(gnMisesAJour, 2);
    EXPECT_EQ(sTexte(a->clGetValeurInterne()), L"4");
    // A report with the chain's names holding the partner's stops at once.
    CTString sNoms(L"X,SAI_A,");
    Euro(b).OnValueChange(b->clGetValeurInterne(), b, &sNoms);
    EXPECT_EQ(gnMisesAJour, 2);
    CTString sAutres(L"SAI_AB,X,");
    Euro(b).OnValueChange(Montant(L"3"), b, &sAutres);
    EXPECT_EQ(gnMisesAJour, 3);
    EXPECT_STREQ(sAutres.pszGet(), L"SAI_AB,X,SAI_B,");

    // A name that is no edit, an edit linked to itself, an unknown name, a
    // control in a table: nothing.
    auto* pclAutre = new CChampEssai;
    pclAutre->SetName(L"PAS_SAISIE");
    m_pclFen->vAddChampEx(pclAutre, 4);
    pclAutre->nRelease();
    for (const wchar_t* psz : {L"PAS_SAISIE", L"SAI_A", L"INCONNU"}) {
        Euro(a).SetChampLie(psz);
        Euro(a).OnValueChange(Montant(L"1"), a, nullptr);
        EXPECT_EQ(gnMisesAJour, 3) << psz;
    }
    Euro(a).SetChampLie(L"SAI_B");
    for (int nIdConteneur : {9, 35}) {
        CChampEssai clConteneur(nIdConteneur);
        a->SetChampParentDirect(&clConteneur);
        Euro(a).OnValueChange(Montant(L"1"), a, nullptr);
        EXPECT_EQ(gnMisesAJour, 3) << nIdConteneur;
        a->SetChampParentDirect(nullptr);
    }
    Euro(a).OnValueChange(Montant(L"1"), a, nullptr);
    EXPECT_EQ(gnMisesAJour, 4);
}

std::wstring sMontantAffiche(CSaisie* pcl) {
    CMoney st{};
    if (!pcl->GetValeurMoneyAffichage(&st)) return L"(none)";
    CAny c;
    c.__SetType(ANYTYPE_KLCY);
    c.SetValue(&st);
    return sTexte(c);
}

TEST_F(EuroFenetre, EcartDArrondiDansLaBarreDeMessage) {
    // a in EUR, linked to b in DEUX: b, whose cent is worth less, is the
    // reference.
    CSaisieFocus* a = Ajoute(L"SAI_A", 0, L"SAI_B");
    CSaisieFocus* b = Ajoute(L"SAI_B", 1, nullptr);
    a->bFocus = true;
    a->SetValeur(Montant(L"0.02"));
    b->SetValeur(Montant(L"0.015"));
    ASSERT_EQ(sMontantAffiche(a), L"0.02");
    ASSERT_EQ(sMontantAffiche(b), L"0.03");
    CMoney stEcart{};
    uint16_t wDevise = 0;
    Euro(a).CalculeEcardArrondi(a, &stEcart, &wDevise);
    EXPECT_EQ(wDevise, 1);
    EXPECT_EQ(dMonetaireVersDouble(&stEcart), 0.01);  // 0.04 DEUX less 0.03
    // Without a linked edit: 0 in the displayed currency.
    Euro(b).CalculeEcardArrondi(b, &stEcart, &wDevise);
    EXPECT_EQ(wDevise, 1);
    EXPECT_TRUE(bMonetaireZero(&stEcart));

    m_pclBarre->vTextes.clear();
    Euro(a)._MAJBarreDeMessage(a, false);
    b->SetValeur(Montant(L"0.025"));
    ASSERT_EQ(sMontantAffiche(b), L"0.05");
    Euro(a)._MAJBarreDeMessage(a, false);
    Euro(a)._MAJBarreDeMessage(a, true);
    // Without the focus nothing is shown, but the bar is cleared.
    Euro(b)._MAJBarreDeMessage(b, false);
    Euro(b)._MAJBarreDeMessage(b, true);
    // Equal amounts: an empty text.
    b->SetValeur(Montant(L"0.02"));
    Euro(a)._MAJBarreDeMessage(a, false);
    // The option off: nothing, not even the clearing.
    Euro(a).SetBarreMess(false);
    Euro(a)._MAJBarreDeMessage(a, false);
    Euro(a)._MAJBarreDeMessage(a, true);
    EXPECT_EQ(m_pclBarre->vTextes, (std::vector<std::wstring>{L"+0.01 DEUX", L" -0.01 DEUX", L"", L"", L""}));
}

}  // namespace test_gestion_euro
