// The language object of one line of a list box: names, states, the line
// not added yet, and the neutral answers of no line or a deleted line.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/listes/LigneListe.h"
#include "gui/listes/tests/ListeEssai.h"

namespace {

using namespace kvlistesessai;

// Each PLigne owns one reference, which it gives back through nRelease rather than by deleting the
// object directly.
struct LacheLigne {
    void operator()(CLigneListe* p) const { p->nRelease(); }
};
using PLigne = std::unique_ptr<CLigneListe, LacheLigne>;

// n is a zero-based index, or a special value such as -1 or LIGNE_A_AJOUTER. The object is given
// the list's address, so each test declares its list first: locals are destroyed in reverse order,
// and the lines go before the list.
PLigne pLigne(CChampListe& cl, int64_t n) { return PLigne(new CLigneListe(&cl, n)); }

// Taking the getter as a member pointer lets one helper read any text property; the getters are
// called with a null property descriptor.
std::wstring sProp(CLigneListe& cl, void (CLigneListe::*pfn)(CAny*, const STProp*)) {
    CAny v;
    (cl.*pfn)(&v, nullptr);
    return sTexte(v);
}

// The fallback -99 is a value no test expects, so a result that cannot be read as an integer does
// not pass for a neutral 0.
int nProp(CLigneListe& cl, void (CLigneListe::*pfn)(CAny*, const STProp*)) {
    CAny v;
    (cl.*pfn)(&v, nullptr);
    return nGetINTFromCAnyValDefaut(v, -99);
}

TEST(LigneListe, NomEtValeurs) {
    PListe p = pListe({L"un", L"deux"});
    p->SetName(L"LIST");
    PLigne l0 = pLigne(*p, 0), l1 = pLigne(*p, 1);
    // The name counts from 1 while the object counts from 0: index 0 reads LIST[1].
    EXPECT_EQ(sProp(*l0, &CLigneListe::xGet_PropNom), L"LIST[1]");
    EXPECT_EQ(sProp(*l1, &CLigneListe::xGet_PropNom), L"LIST[2]");
    EXPECT_EQ(sProp(*l1, &CLigneListe::xGet_PropValeur), L"deux");
    EXPECT_EQ(sProp(*l1, &CLigneListe::xGet_PropValeurAffichee), L"deux");
    l1->xSet_PropValeur(clChaine(L"trois"), nullptr);
    EXPECT_EQ(sProp(*l1, &CLigneListe::xGet_PropValeur), L"trois");
    EXPECT_EQ(p->nListeOccurrence(), 2);

    void* pv = nullptr;
    ASSERT_EQ(CLigneListe::hResCreateInstance(&pv), 0);
    // The void pointer is first taken back to CObjetAPCodeOBJ and only then down to CLigneListe,
    // because a direct cast would skip any offset between base and derived object.
    PLigne pVide(static_cast<CLigneListe*>(static_cast<CObjetAPCodeOBJ*>(pv)));
    EXPECT_EQ(pVide->llGetLigne(), 0);
    EXPECT_EQ(pVide->pclGetListe(), nullptr);
    EXPECT_EQ(pVide->nGetIDObjet(), 52);
    // The index is 0 here as for a real first line, but without a list the name is empty rather
    // than a bracketed number.
    EXPECT_EQ(sProp(*pVide, &CLigneListe::xGet_PropNom), L"");
    EXPECT_EQ(pVide->vnGetProp_Etat(), 0);
}

// 4 and 5 set their flag alone; any other value clears both; greyed is
// state 4.
TEST(LigneListe, Etats) {
    PListe p = pListe({L"un"});
    PLigne l = pLigne(*p, 0);
    // The rows run on the same line, so each starts from the state the previous one left: 4 then 5
    // checks that the second flag replaces the first, and 5 then 7 that an unlisted value clears
    // it.
    struct {
        int nEcrit, nLu;
    } tab[] = {{4, 4}, {5, 5}, {1, 0}, {4, 4}, {0, 0}, {5, 5}, {7, 0}};
    for (auto& c : tab) {
        l->xSet_PropEtat(clEntier(c.nEcrit), nullptr);
        EXPECT_EQ(l->vnGetProp_Etat(), c.nLu) << c.nEcrit;
        // Both flags are masked together, so a leftover second flag fails the comparison even when
        // the state reads correctly.
        EXPECT_EQ(p->dwGetLigneFlags(0) & (STElemListe::GRISEE | STElemListe::ETAT_TABLE),
                  c.nLu == 4 ? STElemListe::GRISEE : c.nLu == 5 ? STElemListe::ETAT_TABLE : 0u);
    }
    l->xSet_PropGrise(kvvaleursessai::Booleen(true), nullptr);
    EXPECT_EQ(l->vnGetProp_Etat(), 4);
    EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropGrise), 1);
    l->xSet_PropGrise(kvvaleursessai::Booleen(false), nullptr);
    EXPECT_EQ(l->vnGetProp_Etat(), 0);
}

// No line, the line not added yet and a deleted line answer 0, false or an
// empty text, and a write through no line or a deleted line changes nothing.
TEST(LigneListe, SansLigneValeursNeutres) {
    PListe p = pListe({L"un", L"deux"});
    // The object is made and its line coloured before the deletion, so a stale 0x123456 would show
    // up in the colour check below.
    PLigne lSupprimee = pLigne(*p, 1);
    lSupprimee->xSet_PropCouleur(clEntier(0x123456), nullptr);
    p->ListeSupprime(1);
    for (int64_t n : {int64_t{-1}, CLigneListe::LIGNE_A_AJOUTER, int64_t{1}}) {
        // Here 1 picks the object whose line was deleted, not a new object on index 1. It occurs
        // once in the list of cases, so the pointer is moved from only once.
        PLigne l = n == 1 ? std::move(lSupprimee) : pLigne(*p, n);
        EXPECT_EQ(sProp(*l, &CLigneListe::xGet_PropValeur), L"") << n;
        EXPECT_EQ(sProp(*l, &CLigneListe::xGet_PropValeurAffichee), L"") << n;
        EXPECT_EQ(sProp(*l, &CLigneListe::xGet_PropValeurMemorisee), L"") << n;
        EXPECT_EQ(l->vnGetProp_Etat(), 0) << n;
        EXPECT_FALSE(l->vbGetProp_Visible()) << n;
        EXPECT_EQ(l->vnGetProp_Hauteur(), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropCouleur), 0) << n;
        EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropSelectionnee), 0) << n;
        EXPECT_EQ(l->vpclGetGetPolice(), nullptr) << n;
        // The line not added yet is left out because a write through it would append a line and
        // raise the count from 1 to 2.
        if (n != CLigneListe::LIGNE_A_AJOUTER) {
            l->xSet_PropEtat(clEntier(4), nullptr);
            l->xSet_PropSelectionnee(kvvaleursessai::Booleen(true), nullptr);
            l->xSet_PropValeur(clChaine(L"x"), nullptr);
            EXPECT_EQ(p->nListeOccurrence(), 1) << n;
            EXPECT_EQ(p->nGetNbSelection(), 0) << n;
        }
    }
    // The surviving line must not have received the state 4 written through the other objects.
    EXPECT_EQ(p->dwGetLigneFlags(0) & STElemListe::GRISEE, 0u);
}

// The first write through the line not added yet adds one empty line, which
// the object then stands for.
TEST(LigneListe, LigneAAjouter) {
    PListe p = pListe({L"un"});
    PLigne l = pLigne(*p, CLigneListe::LIGNE_A_AJOUTER);
    EXPECT_EQ(sProp(*l, &CLigneListe::xGet_PropNom), L"[0]");
    l->xSet_PropCouleur(clEntier(0x102030), nullptr);
    EXPECT_EQ(p->nListeOccurrence(), 2);
    // The new line goes to the end: with one line already there, the object moves to index 1.
    EXPECT_EQ(l->llGetLigne(), 1);
    EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropCouleur), 0x102030);
    // A second write must reach that same line, so the count stays at 2 instead of growing to 3.
    l->xSet_PropCouleurFond(clEntier(0x405060), nullptr);
    EXPECT_EQ(p->nListeOccurrence(), 2);
    EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropCouleurFond), 0x405060);
    EXPECT_EQ(sProp(*l, &CLigneListe::xGet_PropValeur), L"");
    // -3 is the list's default colour; line 0 keeps the list's own.
    PLigne l0 = pLigne(*p, 0);
    const int nDefaut = nProp(*l0, &CLigneListe::xGet_PropCouleur);
    l->xSet_PropCouleur(clEntier(-3), nullptr);
    EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropCouleur), nDefaut);
}

TEST(LigneListe, HauteurSelectionVisible) {
    PListe p = pListe({L"un", L"deux", L"trois"});
    PLigne l = pLigne(*p, 1);
    // The starting height is read rather than assumed, and the later checks are relative to it.
    const int nAvant = l->vnGetProp_Hauteur();
    EXPECT_GT(nAvant, 0);
    l->xSet_PropHauteur(clEntier(nAvant + 10), nullptr);
    EXPECT_EQ(l->vnGetProp_Hauteur(), nAvant + 10);
    EXPECT_EQ(pLigne(*p, 0)->vnGetProp_Hauteur(), nAvant);
    // A negative height is brought up to 0, not stored as -5 or turned back into the default.
    l->xSet_PropHauteur(clEntier(-5), nullptr);
    EXPECT_EQ(l->vnGetProp_Hauteur(), 0);

    // Single selection: a line replaces the selection; multi-selection adds.
    PLigne l2 = pLigne(*p, 2);
    l->xSet_PropSelectionnee(kvvaleursessai::Booleen(true), nullptr);
    l2->xSet_PropSelectionnee(kvvaleursessai::Booleen(true), nullptr);
    EXPECT_EQ(p->nGetNbSelection(), 1);
    EXPECT_EQ(nProp(*l2, &CLigneListe::xGet_PropSelectionnee), 1);
    p->SetMultiSelection(true);
    l->xSet_PropSelectionnee(kvvaleursessai::Booleen(true), nullptr);
    EXPECT_EQ(p->nGetNbSelection(), 2);
    l2->xSet_PropSelectionnee(kvvaleursessai::Booleen(false), nullptr);
    EXPECT_EQ(p->nGetNbSelection(), 1);
    EXPECT_EQ(nProp(*l, &CLigneListe::xGet_PropSelectionnee), 1);

    l->xSet_PropVisible(kvvaleursessai::Booleen(false), nullptr);
    EXPECT_FALSE(l->vbGetProp_Visible());
    // Visibility is kept in the list as a flag of the line at index 1, set when the line is
    // hidden.
    EXPECT_NE(p->dwGetLigneFlags(1) & STElemListe::MASQUEE, 0u);
    l->xSet_PropVisible(kvvaleursessai::Booleen(true), nullptr);
    // The height is still 0 from the earlier write, so visibility does not depend on it.
    EXPECT_TRUE(l->vbGetProp_Visible());
}

}  // namespace
