// The combo box's model: its list part and edit part, its type and options,
// the properties it forwards to the edit part, its value and selection kept
// in step with the list as elements are added, inserted and deleted, reset,
// NULL if empty, and the entry check its edit part asks.
#include <gtest/gtest.h>

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"
#include "gui/objet/NiveauPile.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ComboEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleCombo.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/testsupport/ServicesModuleTest.h"

// Named, not anonymous: the area's tests are compiled in unity batches.
namespace essai_champcombo {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

struct Lache {
    void operator()(CChampCombo* p) const { p->nRelease(); }
};
using PCombo = std::unique_ptr<CChampCombo, Lache>;

PCombo pCombo(std::vector<std::wstring> vLignes = {L"un", L"deux", L"trois"}) {
    PCombo p(new CChampCombo());
    EXPECT_EQ(p->hResInit(), 0);
    p->SetAvecSaisie(false);  // a new combo is editable: these start closed
    p->SetLignes(std::move(vLignes));
    return p;
}

CAny aTexte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

CAny aEntier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}

int nEntier(CChampCombo& cl, void (CChampCombo::*pfn)(CAny*, const STProp*)) {
    CAny a;
    (cl.*pfn)(&a, nullptr);
    return nGetINTFromCAny(a);
}

std::wstring sTexteDe(const CAny& a) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &clTravail, &nOk);
    return psz ? psz : L"";
}

std::wstring sValeur(CChampCombo& cl) {
    CAny a, clTravail;
    cl.xGet_PropValeur(&a, nullptr);
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &clTravail, &nOk);
    return psz ? psz : L"";
}


// The list part knows its combo; the elements live in it.
TEST(ChampCombo, PartieListe) {
    PCombo p = pCombo();
    CChampListe* pclListe = p->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    CChampCombo* pclCombo = nullptr;
    EXPECT_TRUE(pclListe->bEstDDCombo(&pclCombo));
    EXPECT_EQ(pclCombo, p.get());
    EXPECT_EQ(pclListe->nListeOccurrence(), 3);
    EXPECT_EQ(p->nComboOccurrence(), 3);
    EXPECT_EQ(p->dwGetId(), 14u);
}

// The factory makes a combo for type 14, editable (Type 10001, Option
// 0x40) with its edit part not made until it is needed.
TEST(ChampCombo, Fabrique) {
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_COMBO, &pv), 0);
    ASSERT_NE(pv, nullptr);
    auto* pcl = dynamic_cast<CChampCombo*>(static_cast<CObjet*>(pv));
    ASSERT_NE(pcl, nullptr);
    EXPECT_NE(pcl->pclGetListeCombo(), nullptr);
    EXPECT_TRUE(pcl->bAvecSaisie());
    EXPECT_EQ(pcl->pclGetPartieSaisie(), nullptr);
    EXPECT_EQ(nEntier(*pcl, &CChampCombo::xGet_PropType), 10001);
    EXPECT_EQ(nEntier(*pcl, &CChampCombo::xGet_PropOption) & 0x40, 0x40);
    pcl->nRelease();
}

// Not editable: Type 10002, Curseur 0 and its setting does nothing,
// TexteSelectionne empty; Option with bit 0x40 makes it editable (Type
// 10001) without making its edit part; AvecSaisie makes it.
TEST(ChampCombo, TypeOptionEtPartieSaisie) {
    PCombo p = pCombo();
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropType), 10002);
    p->xSet_PropCurseur(aEntier(2), nullptr);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropCurseur), 0);
    EXPECT_EQ(sValeur(*p), L"-1");  // no selection: the list's value outside its lines
    CAny a;
    p->xGet_PropTexteSelectionne(&a, nullptr);
    EXPECT_TRUE(bCanyEstChaineVide(a));

    p->xSet_PropOption(aEntier(0x40), nullptr);
    EXPECT_TRUE(p->bAvecSaisie());
    EXPECT_EQ(p->pclGetPartieSaisie(), nullptr);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropType), 10001);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropOption) & 0xC0, 0x40);
    p->xSet_PropCurseur(aEntier(2), nullptr);  // no edit part: nothing
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropCurseur), 0);

    p->xSet_PropOption(aEntier(0), nullptr);
    p->xSet_PropAvecSaisie(aEntier(1), nullptr);
    CSaisie* pclSaisie = p->pclGetPartieSaisie();
    ASSERT_NE(pclSaisie, nullptr);
    EXPECT_TRUE(pclSaisie->vbEstSaisieDeCombo());
    EXPECT_EQ(pclSaisie->pclGetComboParent(), p.get());
}

// Ellipse: 1 is ignored; 0x4000 reaches the list and the edit part.
TEST(ChampCombo, Ellipse) {
    PCombo p = pCombo();
    p->SetAvecSaisie(1);
    p->xSet_PropEllipse(aEntier(1), nullptr);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropEllipse), 0);
    p->xSet_PropEllipse(aEntier(0x4000), nullptr);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropEllipse), 0x4000);
    EXPECT_EQ(p->pclGetPartieSaisie()->nGetEllipse(), 0x4000);
}

// Deleting before the selection: a closed combo keeps the same element, an
// editable one keeps the position; inserting at the selection moves it down;
// deleting the selection deselects; ComboSupprime(-1) with none does nothing.
TEST(ChampCombo, SuppressionEtInsertion) {
    struct Cas {
        bool bSaisie;
        int nApres;
    };
    for (const Cas& c : {Cas{false, 1}, Cas{true, 2}}) {
        PCombo p = pCombo({L"a", L"b", L"c", L"d"});
        if (c.bSaisie) p->SetAvecSaisie(1);
        p->ComboSelect(2);
        p->ComboSupprime(0);
        EXPECT_EQ(p->nComboSelect(), c.nApres) << c.bSaisie;
        EXPECT_EQ(p->nComboOccurrence(), 3);
    }
    PCombo p = pCombo({L"a", L"b", L"c"});
    p->ComboSelect(1);
    p->xComboInsere(L"x", 1);
    EXPECT_EQ(p->nComboSelect(), 2);
    EXPECT_EQ(sValeur(*p), L"3");  // a list in memory answers the index from 1
    STElementCombo st;
    ASSERT_TRUE(p->bGetElementCourant(&st));
    EXPECT_EQ(st.sTexte, L"b");
    p->ComboSupprime(-1);
    EXPECT_EQ(p->nComboSelect(), -1);
    EXPECT_EQ(p->nComboOccurrence(), 3);
    p->ComboSupprime(-1);
    EXPECT_EQ(p->nComboOccurrence(), 3);
    p->ComboSupprimeTout();
    EXPECT_EQ(p->nComboOccurrence(), 0);
    EXPECT_FALSE(p->bGetElementCourant(nullptr));
}

// The value of a list in memory is the element index (from 1); assigning a
// value selects; reset of a closed combo selects the value 1.
TEST(ChampCombo, ValeurEtReset) {
    PCombo p = pCombo();
    p->xSet_PropValeur(aEntier(3), nullptr);
    EXPECT_EQ(p->nComboSelect(), 2);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropValeur), 3);
    p->vbResetValue(0);
    EXPECT_EQ(p->nComboSelect(), 0);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropValeur), 1);
    p->ComboSelectMoins();
    EXPECT_EQ(p->nComboSelect(), -1);
}

// The value is the element: assigning a text selects the element that holds
// it, and the value read back is that text.
TEST(ChampCombo, ValeurEstElement) {
    PCombo p = pCombo();
    p->SetValeurEstElement(1);
    p->xSet_PropValeur(aTexte(L"deux"), nullptr);
    EXPECT_EQ(p->nComboSelect(), 1);
    EXPECT_EQ(sValeur(*p), L"deux");
}

// The list's properties: Contenu replaces the elements and the value is
// taken again from the list; ValeurAffichee is the selected line's text; Vide and
// Occurrence follow the elements.
TEST(ChampCombo, ProprietesDeLaListe) {
    PCombo p = pCombo();
    p->ComboSelect(1);
    CAny a;
    p->xGet_PropValeurAffichee(&a, nullptr);
    EXPECT_TRUE(p->bGetElementCourant(nullptr));
    CAny clTravail;
    int nOk = 0;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(a, &clTravail, &nOk), L"deux");
    p->xSet_PropContenu(aTexte(L"x\ny"), nullptr);
    EXPECT_EQ(p->vnGetProp_Occurrence(), 2);
    // The new content has no selection: the former element is not kept.
    EXPECT_EQ(p->nComboSelect(), -1);
    EXPECT_FALSE(p->bGetElementCourant(nullptr));
    p->xGet_PropVide(&a, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(a));
    p->ComboSupprimeTout();
    p->xGet_PropVide(&a, nullptr);
    EXPECT_TRUE(bGetBOOLFromCAny(a));
}

// NULL if empty: no selection gives an empty value, read and pushed as NULL.
TEST(ChampCombo, NullSiVide) {
    PCombo p = pCombo();
    p->ComboSelect(-1);
    EXPECT_FALSE(p->vbValeurEstNULLNQ());
    p->xSet_PropNullSiVide(aEntier(1), nullptr);
    EXPECT_TRUE(p->vbValeurEstNULLNQ());
    CAny a;
    p->xGet_PropValeur(&a, nullptr);
    EXPECT_TRUE(a.bIsNull());
    EXPECT_TRUE(bCanyEstChaineVide(a));
    CAny clPousse;
    CIPileOBJPourProp clPile(&clPousse);
    p->vxGetPropIPile_Valeur(&clPile);
    EXPECT_TRUE(clPousse.bIsNull());
    p->ComboSelect(0);
    EXPECT_FALSE(p->vbValeurEstNULLNQ());
}

// Editable: the value is the edit text; the list follows it, and choosing a
// line puts its text in the edit part.
TEST(ChampCombo, ValeurDepuisSaisie) {
    auto pParent = std::make_unique<QWidget>();
    PCombo p = pCombo();
    p->SetAvecSaisie(1);
    ASSERT_TRUE(p->vbCreeALEcranGenerique(CInfoCreationFen(pParent.get()), 1, nullptr, nullptr));
    ASSERT_TRUE(p->bValeurDepuisSaisie());
    p->xSet_PropValeur(aTexte(L"trois"), nullptr);
    EXPECT_EQ(sValeur(*p), L"trois");
    EXPECT_EQ(p->nComboSelect(), 2);
    p->xSet_PropValeur(aTexte(L"autre"), nullptr);
    EXPECT_EQ(p->nComboSelect(), -1);
    p->ComboSelect(0);
    EXPECT_EQ(sValeur(*p), L"un");
    p->vDestruitChampSystemeGenerique();
}

// The defaults of a new combo: a drop-down button 15 wide, assisted input,
// a drop-down the user may resize and whose size the configuration keeps.
TEST(ChampCombo, Defauts) {
    PCombo p = pCombo();
    p->pclGetStyleCombo()->SetRectCadre(tagRECT{0, 0, 120, 24});
    tagRECT r{};
    p->GetDropDownRect(&r);
    EXPECT_EQ(r.right - r.left, 15);
    EXPECT_EQ(nEntier(*p, &CChampCombo::xGet_PropOption) & 0x80, 0x80);
    EXPECT_TRUE(p->vbListeRedimensionnableParUser());
    EXPECT_TRUE(p->bSaisieAssistee());
}

// The properties the edit part answers give their empty value without it;
// Taille makes it (outside a window the combo counts as in edition mode);
// the cue text is the combo's own until then; the masks are kept and given
// to the parts.
TEST(ChampCombo, ProprietesDesParties) {
    PCombo p = pCombo();
    CAny a;
    p->xGet_PropVideSiZero(&a, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(a));
    p->xGet_PropTaille(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 0);
    p->xSet_PropTexteConseil(aTexte(L"choisir"), nullptr);
    p->xGet_PropTexteConseil(&a, nullptr);
    CAny clTravail;
    int nOk = 0;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(a, &clTravail, &nOk), L"choisir");
    p->xSet_PropOption(aEntier(0x40), nullptr);
    p->xGet_PropCadrageH(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 0);  // editable, no edit part yet
    ASSERT_EQ(p->pclGetPartieSaisie(), nullptr);
    p->xSet_PropTaille(aEntier(30), nullptr);
    ASSERT_NE(p->pclGetPartieSaisie(), nullptr);
    p->xGet_PropTaille(&a, nullptr);
    EXPECT_EQ(nGetINTFromCAny(a), 30);
    p->xSet_PropMasqueSaisie(aTexte(L"999"), nullptr);
    p->xGet_PropMasqueSaisie(&a, nullptr);
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(a, &clTravail, &nOk), L"999");
    p->pclGetPartieSaisie()->xGet_PropMasqueSaisie(&a, nullptr);
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(a, &clTravail, &nOk), L"999");
}

// Sorting from the automatic menu keeps the selected element selected.
TEST(ChampCombo, TriParLeMenu) {
    PCombo p = pCombo({L"c", L"a", L"b"});
    p->ComboSelect(0);
    ASSERT_TRUE(p->bFaaTrierPossible());
    EXPECT_TRUE(p->vbGestionMenuCtxAuto(CChampListe::CMD_TRIER));
    EXPECT_EQ(p->nComboSelect(), 2);
    STElementCombo st;
    ASSERT_TRUE(p->bGetElementCourant(&st));
    EXPECT_EQ(st.sTexte, L"c");
    EXPECT_EQ(std::wstring(p->pclGetListeCombo()->pGetLigne(0)), L"a");
}

// In an open window: a line chosen in the list takes the value from the
// list and runs the selection code (33); a text typed in the edit part moves
// the list to the matching element and runs the modification code (17).
class ComboEvenements : public kvcomboessai::CComboFenetreEssai {
protected:
    CChampCombo* pclCombo(bool bSaisie) {
        return pclComboEnFenetre({L"un", L"deux", L"trois"}, bSaisie,
                                 {CChampCombo::EVE_MODIFICATION, CChampCombo::EVE_SELECTION_LIGNE});
    }
};

TEST_F(ComboEvenements, LigneChoisie) {
    CChampCombo* pcl = pclCombo(false);
    CChampListe* pclListe = pcl->pclGetListeCombo();
    pclListe->SetValeurPosition(2);
    pcl->onModifListeByUser();
    EXPECT_EQ(m_vEvenements, (std::vector<std::pair<int, int>>{{33, 2}}));
    STElementCombo st;
    ASSERT_TRUE(pcl->bGetElementCourant(&st));
    EXPECT_EQ(st.sTexte, L"trois");
    EXPECT_TRUE(pcl->bGetModifie());
}

TEST_F(ComboEvenements, TexteSaisi) {
    CChampCombo* pcl = pclCombo(true);
    ASSERT_NE(pcl->pclGetPartieSaisie(), nullptr);
    pcl->pclGetPartieSaisie()->SetValeur(aTexte(L"deux"));
    pcl->onModifSaisieByUser();
    EXPECT_EQ(m_vEvenements, (std::vector<std::pair<int, int>>{{17, 1}}));
    EXPECT_EQ(sValeur(*pcl), L"deux");
}

// The edit part asks its combo before entering: the combo's entry code runs
// once, whether the combo or its edit part is entered.
TEST_F(ComboEvenements, EntreeParLaPartieSaisie) {
    CChampCombo* pcl = pclCombo(true);
    int nEntrees = 0;
    constexpr int EVE_ENTREE = 15;
    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), EVE_ENTREE, [&nEntrees](kvhost::CHostExecutionCode&) {
        ++nEntrees;
        return 1;
    });
    CChamp* pclSaisie = pcl->pclGetPartieSaisie();
    ASSERT_NE(pclSaisie, nullptr);
    EXPECT_TRUE(pclSaisie->_vbAccepteEntree(0));
    EXPECT_EQ(nEntrees, 1);
    EXPECT_TRUE(static_cast<CChamp*>(pcl)->_vbAccepteEntree(0));
    EXPECT_EQ(nEntrees, 2);
}

// CadrageH on a live editable combo: its edit part's editor takes the new
// alignment and keeps its text, selection and stored format; no user change
// is reported.
TEST_F(ComboEvenements, CadrageHVivant) {
    CChampCombo* pcl = pclCombo(true);
    CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
    ASSERT_NE(pclSaisie, nullptr);
    auto* pLigne = pcl->pGetWidget()->findChild<QLineEdit*>();
    ASSERT_NE(pLigne, nullptr);
    pclSaisie->SetValeur(aTexte(L"deux"));
    pclSaisie->ChangeSelection(1, 3, 0);
    CAny a;
    pcl->xGet_PropFormatMemorise(&a, nullptr);
    const std::wstring sFormat = sTexteDe(a);
    m_vEvenements.clear();
    for (const auto& [nCadrage, eQt] : {std::pair{2, Qt::AlignRight}, std::pair{1, Qt::AlignHCenter},
                                        std::pair{0, Qt::AlignLeft}}) {
        SCOPED_TRACE(nCadrage);
        pcl->xSet_PropCadrageH(aEntier(nCadrage), nullptr);
        EXPECT_EQ(pLigne->alignment() & Qt::AlignHorizontal_Mask, eQt);
        EXPECT_EQ(pcl->pGetWidget()->findChild<QLineEdit*>(), pLigne);
        EXPECT_EQ(pLigne->text(), QStringLiteral("deux"));
        unsigned nDebut = 0, nFin = 0;
        pclSaisie->GetSelection(&nDebut, &nFin);
        EXPECT_EQ(nDebut, 1u);
        EXPECT_EQ(nFin, 3u);
        pcl->xGet_PropCadrageH(&a, nullptr);
        EXPECT_EQ(nGetINTFromCAny(a), nCadrage);
        pcl->xGet_PropFormatMemorise(&a, nullptr);
        EXPECT_EQ(sTexteDe(a), sFormat);
    }
    EXPECT_TRUE(m_vEvenements.empty());
}

}  // namespace essai_champcombo
