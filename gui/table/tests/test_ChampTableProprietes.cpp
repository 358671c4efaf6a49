// The table's language properties read and written by number through the
// property path: colour markup in the caption and the colour, the state 5,
// the displayed items, the synchronisation mode, the option word's lock
// flag, the title height, the refused properties, multi-selection and the
// rows' own styles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/style/StyleCellule.h"
#include "gui/style/StyleListe.h"
#include "gui/style/StyleTable.h"
#include "gui/table/tests/TableEssai.h"

namespace essai_table_proprietes {

using namespace kvtableessai;
using kvvaleursessai::Booleen;
using kvvaleursessai::Entier;
using kvvaleursessai::sTexte;
using kvvaleursessai::Texte;

constexpr uint32_t RGB(unsigned r, unsigned g, unsigned b) { return r + 256u * g + 65536u * b; }

CStyleTable& clStyle(CChampTable& cl) { return *dynamic_cast<CStyleTable*>(cl.pclGetStyle()); }

struct STCas {
    const char* pszNom;
    int nPropriete;
    std::vector<CAny> tabEcrits;  // written in this order
    CAny clAttendu;               // then read back, compared as texts
    std::function<void(CTableEssai&)> fVerifie;
};

TEST(ChampTableProprietes, EcritureEtRelectureParNumero) {
    const std::vector<STCas> tabCas = {
        {"caption with alternate colours keeps the caption", 5,
         {Texte(L"Clients"), Texte(L"\x1f\x43\x1b" L"Frgb(1,2,3)\x1b" L"Frgb(4,5,6)\x1bTrgb(7,8,9)")},
         Texte(L"Clients"),
         [](CTableEssai& cl) {
             EXPECT_EQ(clStyle(cl).clGetLibellePair().clGetCouleurFond().nGetValeur(), RGB(1, 2, 3));
             EXPECT_EQ(clStyle(cl).clGetLibelleImpair().clGetCouleurFond().nGetValeur(), RGB(4, 5, 6));
             EXPECT_EQ(clStyle(cl).clGetLibellePair().clGetCouleur().nGetValeur(), RGB(7, 8, 9));
         }},
        {"caption through 143", 143, {Texte(L"Autre")}, Texte(L"Autre"), nullptr},
        {"colour with selection colours keeps the text colour", 20,
         {Entier(0x112233), Texte(L"\x1f\x42\x1b" L"Frgb(10,11,12)\x1bTrgb(13,14,15)"),
          Texte(L"\x1f\x42\x1b" L"Frgb(1,1,1)")},
         Entier(0x112233),
         [](CTableEssai& cl) {
             // The last markup carries a background only: the selected text
             // colour stays the one set before.
             CLibelle& clSel = clStyle(cl).clGetLibelleLigneSelect();
             EXPECT_EQ(clSel.clGetCouleurFond().nGetValeur(), RGB(1, 1, 1));
             EXPECT_EQ(clSel.clGetCouleur().nGetValeur(), RGB(13, 14, 15));
             EXPECT_EQ(clStyle(cl).clGetLibelleImpair().clGetCouleur().nGetValeur(), 0x112233u);
         }},
        {"background of both row captions", 21, {Entier(0x0000FF)}, Entier(0x0000FF), nullptr},
        {"state 5 reads 5, the window holds 1", 22, {Entier(5)}, Entier(5),
         [](CTableEssai& cl) { EXPECT_EQ(int(cl.eGetState()), 1); }},
        {"state 5 then 0", 22, {Entier(5), Entier(0)}, Entier(0), nullptr},
        {"number of columns and attributes", 17, {}, Entier(3), nullptr},
        {"new row flag of a memory table", 25, {Booleen(true)}, Booleen(true), nullptr},
        {"initial state", 29, {Entier(1)}, Entier(1), nullptr},
        {"displayed items, fewer items than columns", 50, {Texte(L"A|B")}, Texte(L"A|B|"), nullptr},
        {"displayed items, more items than columns", 50, {Texte(L"A|B|C|D")}, Texte(L"A|B|C"), nullptr},
        {"vertical mode off turns the table", 60, {Booleen(false)}, Booleen(false),
         [](CTableEssai& cl) { EXPECT_TRUE(cl.vbModeRotation90()); }},
        {"vertical mode on again", 60, {Booleen(false), Booleen(true)}, Booleen(true),
         [](CTableEssai& cl) { EXPECT_FALSE(cl.vbModeRotation90()); }},
        {"option 0x1000 locks during edit", 65, {Entier(0x1001)}, Entier(0x1001),
         [](CTableEssai& cl) { EXPECT_EQ(cl.nGetNQBloqueEnSaisie(), 1); }},
        {"option without 0x1000 unlocks", 65, {Entier(0x1001), Entier(1)}, Entier(1),
         [](CTableEssai& cl) { EXPECT_EQ(cl.nGetNQBloqueEnSaisie(), 0); }},
        {"column count for the language", 104, {}, Entier(3), nullptr},
        {"maximum row height", 111, {Entier(40)}, Entier(40), nullptr},
        {"totals on", 130, {Booleen(true)}, Booleen(true),
         [](CTableEssai& cl) { EXPECT_TRUE(cl.bGetOperationAutomatique()); }},
        {"row background image", 171, {Texte(L"fond.png")}, Texte(L"fond.png"), nullptr},
        {"magnifier mode with a filter type", 176, {Entier(31980)}, Entier(31980), nullptr},
        {"magnifier mode with an invalid filter type is ignored", 176, {Entier(31980), Entier(5)}, Entier(31980),
         nullptr},
        {"magnifier mode -1 is taken", 176, {Entier(31980), Entier(-1)}, Entier(-1), nullptr},
        {"title height -5 is 0", 261, {Entier(-5)}, Entier(0), nullptr},
        {"title height 30", 261, {Entier(30)}, Entier(30), nullptr},
        {"title colour", 329, {Entier(0x123456)}, Entier(0x123456), nullptr},
        {"synchronisation 9 is 1", 353, {Entier(9)}, Entier(1), nullptr},
        {"links differing only by case are not stored", 355, {Texte(L"Ab"), Texte(L"AB")}, Texte(L"Ab"), nullptr},
    };
    for (const STCas& stCas : tabCas) {
        SCOPED_TRACE(stCas.pszNom);
        PTable p = pTable(3, {L"a\tb\tc", L"d\te\tf"});
        p->SetLiaison(L"CLIENT", L"", L"", L"");
        for (const CAny& clValeur : stCas.tabEcrits) {
            CXError clErreur(KLL_pstGetMyModuleInfo());
            EXPECT_TRUE(p->bSetPropriete(stCas.nPropriete, clValeur, &clErreur)) << clErreur.nGetUserErrorCode();
        }
        CAny clLu;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        ASSERT_TRUE(p->bGetPropriete(stCas.nPropriete, &clLu, &clErreur)) << clErreur.nGetUserErrorCode();
        EXPECT_EQ(sTexte(clLu), sTexte(stCas.clAttendu));
        if (stCas.fVerifie) stCas.fVerifie(*p);
    }
}

TEST(ChampTableProprietes, ProprietesRefuseesAvec10017) {
    PTable p = pTable(2, {L"a\tb"});
    for (int n : {40, 46, 66, 68}) {
        CXError clErreur(KLL_pstGetMyModuleInfo());
        CAny clLu;
        EXPECT_FALSE(p->bGetPropriete(n, &clLu, &clErreur)) << n;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10017u) << n;
    }
    for (int n : {40, 66, 68, 104}) {
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(p->bSetPropriete(n, Entier(1), &clErreur)) << n;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), 10017u) << n;
    }
}

TEST(ChampTableProprietes, MultiSelectionCoupeeGardeLaLigneCourante) {
    // Several rows are selected only in a window (not in the editor).
    kvchampessai::CFenPrincipaleEssai clFen;
    PTable p = pTable(2, {L"a\t1", L"b\t2", L"c\t3", L"d\t4"});
    p->SetFenetrePrincipale(&clFen);
    p->SetActionPossible(2);
    ASSERT_TRUE(p->bMultiSelection());
    for (long n : {0L, 2L, 1L}) p->ListeSelectPlus(n);
    ASSERT_EQ(p->nGetNbSelection(), 3);
    const long nCourante = p->nGetValeurPosition();
    ASSERT_GE(nCourante, 0);
    CAny clLu;
    ASSERT_TRUE(p->bGetPropriete(156, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), sTexte(Booleen(true)));

    ASSERT_TRUE(p->bSetPropriete(156, Booleen(false), nullptr));
    EXPECT_EQ(p->nGetNbSelection(), 1);
    EXPECT_TRUE(p->bIsSelected(nCourante));
    ASSERT_TRUE(p->bGetPropriete(156, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), sTexte(Booleen(false)));
    EXPECT_FALSE(p->bMultiSelection());
    p->SetFenetrePrincipale(nullptr);
}

TEST(ChampTableProprietes, CouleurFondMoinsTroisRetireLesStylesDesLignes) {
    PTable p = pTable(2, {L"a\t1", L"b\t2"});
    p->SetPropCouleurFondLigne(1, 0x00FF00);
    ASSERT_NE(p->pclGetStyleCell(1, 0), nullptr);
    ASSERT_TRUE(p->bSetPropriete(21, Entier(0x0000FF), nullptr));
    EXPECT_NE(p->pclGetStyleCell(1, 0), nullptr);  // a colour keeps the rows' own styles
    ASSERT_TRUE(p->bSetPropriete(21, Entier(-3), nullptr));
    EXPECT_EQ(p->pclGetStyleCell(1, 0), nullptr);
    EXPECT_EQ(p->pclGetStyleCell(1, 1), nullptr);
    // The captions' background stays what was set.
    CAny clLu;
    ASSERT_TRUE(p->bGetPropriete(21, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), sTexte(Entier(0x0000FF)));
}

}  // namespace essai_table_proprietes

namespace essai_table_proprietes {

TEST(ChampTableProprietes, NouveauSurLaLigneDeSaisieAutomatique) {
    kvchampessai::CFenPrincipaleEssai clFen;
    PTable p = pTable(2, {L"a\t1", L"b\t2"}, true);
    p->SetFenetrePrincipale(&clFen);
    const long nDerniere = static_cast<long>(p->llListeOccurrence()) - 1;
    ASSERT_TRUE(p->vbLigneSaisieAuto(nDerniere));
    CAny clLu;
    // On a real row the stored flag answers (adding rows set it); on the
    // automatic-entry row, true.
    ASSERT_TRUE(p->bSetPropriete(25, Booleen(false), nullptr));
    p->ListeSelect(0);
    ASSERT_TRUE(p->bGetPropriete(25, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), sTexte(Booleen(false)));
    p->ListeSelect(nDerniere);
    ASSERT_EQ(p->nGetValeurPosition(), nDerniere);
    ASSERT_TRUE(p->bGetPropriete(25, &clLu, nullptr));
    EXPECT_EQ(sTexte(clLu), sTexte(Booleen(true)));
    p->SetFenetrePrincipale(nullptr);
}

}  // namespace essai_table_proprietes
