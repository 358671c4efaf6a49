// The list's housekeeping: its event codes, the type of its value, its
// background as a drop-down, its optimal size, the state kept around a
// looper's redraw, the value its combo box sets, and how its errors are
// shown with and without a virtual machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/Ascenseur.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/listes/tests/ListeOuverteEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/style/StyleListe.h"

namespace test_entretien_liste {

using kvlistesessai::clChaine;
using kvlistesessai::clEntier;
using kvlistesessai::PListe;
using kvlistesessai::pListe;

TEST(ListeEntretien, TableDesEvenements) {
    PListe p = pListe();
    std::vector<int32_t> v;
    // The table ends at -1, which is not pushed. The comparison is ordered, so a code that moves
    // fails the test just like one added or lost.
    for (const int32_t* pn = p->pclGetTablePcodeUtilise(); *pn != -1; ++pn) v.push_back(*pn);
    EXPECT_EQ(v, (std::vector<int32_t>{14, 35, 33, 15, 16, 22, 23, 24, 25}));
}

TEST(ListeEntretien, TypeDeLaValeur) {
    struct Cas {
        int nMode;
        const wchar_t* pszRubriqueMemorisee;
        bool bEntier;
    };
    // Only fill mode 1 together with a non-empty stored column leaves the integer type; either one
    // alone still gives ANYTYPE_KLI4.
    for (const Cas& c : {Cas{0, L"", true}, Cas{0, L"ID", true}, Cas{1, L"", true}, Cas{1, L"ID", false}}) {
        PListe p = pListe({L"a", L"b"});
        p->SetLiaison(L"CLIENT", L"NOM", L"NOM", c.pszRubriqueMemorisee);
        p->xSet_PropTypeRemplissage(clEntier(c.nMode), nullptr);
        // The type of the value read here is what klGetTypeKL must answer in the last case, so the
        // test compares the two methods and fixes no type code of its own.
        CAny clValeur;
        p->GetValeurListe(&clValeur);
        SCOPED_TRACE(c.nMode);
        if (c.bEntier)
            EXPECT_EQ(p->klGetTypeKL(), ANYTYPE_KLI4);
        else
            EXPECT_EQ(p->klGetTypeKL(), clValeur.nGetTypeCode()) << "the type of the current value";
        // Guards the comparison above: if the current value were itself an integer, the two types
        // would agree without showing that the stored column had any effect.
        if (!c.bEntier) EXPECT_NE(p->klGetTypeKL(), ANYTYPE_KLI4);
    }
}

TEST(ListeEntretien, TailleOptimaleSansLignesOuEnColonnes) {
    // Neither field starts at 0, so a refused call that cleared the size would still be noticed.
    // The same variable goes through both refusals before it is checked.
    tagSIZE st{-7, -7};
    PListe p = pListe();
    EXPECT_FALSE(p->vbGetTailleOptimale(&st, {1000, 1000}, 0));
    PListe pColonnes = pListe({L"a", L"b", L"c"});
    // This list does have lines, so the refusal comes from the two columns and not from an empty
    // list as above.
    pColonnes->SetNbColonneListe(2);
    EXPECT_FALSE(pColonnes->vbGetTailleOptimale(&st, {1000, 1000}, 0));
    EXPECT_EQ(st.cx, -7) << "nothing is written on failure";
}

TEST(ListeEntretien, ValeurDepuisLeCombo) {
    struct Cas {
        const char* pszNom;
        bool bLigneUtilisateur;
        CAny clValeur;
        long nAttendue;
        bool bOptimiseApres;
    };
    // An index value counts from 1 and a position from 0: 2 gives position 1, while 9 would be
    // position 8, past the last line (2), and gives -1.
    const Cas tab[] = {
        {"the user line's stored value: line 0, the combo leaves its optimised mode", true, clChaine(L"*"), 0, false},
        {"empty value: no line", true, clChaine(L""), -1, true},
        {"empty value without the user line", false, clChaine(L""), -1, true},
        {"index value", false, clEntier(2), 1, true},
        {"index value past the lines", false, clEntier(9), -1, true},
        {"the user line's text without that line: not an index", false, clChaine(L"*"), -1, true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PListe p = pListe({L"a", L"b", L"c"});
        auto* pclCombo = new CChampCombo;
        pclCombo->SetModeComboOptimise(1);
        p->SetComboParent(pclCombo);
        if (c.bLigneUtilisateur) p->SetUseValSpecialUser(true, L"Tous", L"*");
        // No row expects position 2, so a call that left the position alone would fail in each
        // case.
        p->SetValeurPosition(2);
        p->SetValeurListeFromCombo(c.clValeur);
        EXPECT_EQ(p->nGetValeurPosition(), c.nAttendue);
        EXPECT_EQ(pclCombo->bModeComboOptimise(), c.bOptimiseApres);
        // The list lives until the end of the loop body, so it must let go of the combo before the
        // test gives up its reference.
        p->SetComboParent(nullptr);
        pclCombo->nRelease();
    }
}

// A list of three lines of different widths, in an open window.
class ListeEntretienFenetre : public kvchampessai::CFenetreOuverteEssai {
protected:
    // pclListe dereferences m_pclFen, so the window has to be open before a test asks for a list.
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        OuvreFenetre(400, 300);
    }
    CChampListe* pclListe(long nLignes = 0, int nQWID = 0x201) {
        return kvlistesessai::pclListeOuverte<CChampListe>(*m_pclFen, nQWID, nLignes, 150, 100);
    }
};

TEST_F(ListeEntretienFenetre, FondDuneListeDeroulante) {
    constexpr uint32_t nFenetre = 0x123456u, nRouge = 0x0000FFu;
    // This colour differs from the three style colours in the table, so the result tells whether
    // the window or the list's own style supplied it.
    m_pclFen->pclGetStyleFen()->SetCouleurFond(CCouleur(nFenetre));
    auto* pclCombo = new CChampCombo;
    auto* pclSaisie = new CSaisie;
    enum EProprietaire { AUCUN, COMBO, SAISIE };
    struct Cas {
        uint32_t nStyle;
        EProprietaire eProprietaire;
        uint32_t nAttendue;
    };
    // Three style colours are crossed with three owners. Red is kept whoever owns the list; the
    // other two give way to the window's colour once a combo or an entry field owns it, and stay
    // as they are without an owner.
    const Cas tab[] = {
        {nRouge, AUCUN, nRouge},           {nRouge, COMBO, nRouge},           {nRouge, SAISIE, nRouge},
        {0xFFFFFFFFu, AUCUN, 0xFFFFFFFFu}, {0xFFFFFFFFu, COMBO, nFenetre},    {0xFFFFFFFFu, SAISIE, nFenetre},
        {0xFF000000u, AUCUN, 0xFF000000u}, {0xFF000000u, COMBO, nFenetre},    {0xFF000000u, SAISIE, nFenetre},
    };
    CChampListe* pcl = pclListe(3);
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::to_string(c.nStyle) + " owner " + std::to_string(c.eProprietaire));
        pcl->vSetPropCouleurFond(c.nStyle);
        // Both owners are set on each row, one of them at least to null. Otherwise the combo of
        // one row would still be attached on the next, and the entry field's case would pass
        // because of it.
        pcl->SetComboParent(c.eProprietaire == COMBO ? pclCombo : nullptr);
        pcl->SetUsedBySaisie(c.eProprietaire == SAISIE ? pclSaisie : nullptr);
        EXPECT_EQ(pcl->_vclGetBackGroundColor(), c.nAttendue);
    }
    // The list stays in the window after this test's references are released, so both pointers are
    // cleared first.
    pcl->SetComboParent(nullptr);
    pcl->SetUsedBySaisie(nullptr);
    pclCombo->nRelease();
    pclSaisie->nRelease();
}

TEST_F(ListeEntretienFenetre, CouleurDuTexteSelectionne) {
    CChampListe* pcl = pclListe(1);
    // The colour goes straight into the style with no onModifStyle call, and the getter must still
    // see it.
    pcl->pclGetStyleListe()->clGetLibelleLigneSelect().SetCouleur(CCouleur(0x00AA00u));
    EXPECT_EQ(pcl->clGetGouleurTexteSelection(), 0x00AA00u);
}

TEST_F(ListeEntretienFenetre, StyleEtFenetreTransmis) {
    CChampListe* pcl = pclListe(40);
    // This read also fills the cache. Without it, the 30 below could come from a first computation
    // and would not show that onModifStyle drops the old height.
    ASSERT_EQ(pcl->nHauteurDefautLigneCache(), 20);
    // The style holds its height in another unit than the cache, hence the conversion: 30 is
    // converted on the way in and read back as 30.
    pcl->pclGetStyleListe()->clGetStyleLigne().SetHauteurLigne(pcl->nConvertAPIVersKVKM(30));
    pcl->onModifStyle();
    EXPECT_EQ(pcl->nHauteurDefautLigneCache(), 30) << "the cached default height is forgotten";
    CChamp* pclBarre = pcl->pclGetAscenseurV();
    ASSERT_NE(pclBarre, nullptr);
    // The list has to pass its window on to its scroll bar, both when the window is taken away and
    // when it is put back.
    pcl->SetFenetrePrincipale(nullptr);
    EXPECT_EQ(pclBarre->pclGetFenPrincipale(), nullptr);
    pcl->SetFenetrePrincipale(m_pclFen);
    EXPECT_EQ(pclBarre->pclGetFenPrincipale(), m_pclFen);
}

TEST_F(ListeEntretienFenetre, TailleOptimaleDeTroisLignes) {
    CChampListe* pcl = pclListe();
    for (const wchar_t* psz : {L"a", L"une ligne bien plus longue", L"moyenne"}) pcl->xnListeAjoute(psz);
    tagSIZE st{0, 0};
    ASSERT_TRUE(pcl->vbGetTailleOptimale(&st, {1000, 1000}, 0));
    EXPECT_EQ(st.cx, pcl->nCalculeLargeurTexte(L"une ligne bien plus longue")) << "the widest line";
    // Shows that the measured widths really differ; if they were equal, the check above would pass
    // whichever line had been used.
    EXPECT_GT(st.cx, pcl->nCalculeLargeurTexte(L"moyenne"));
    EXPECT_EQ(st.cy, 3 * pcl->nHauteurLigne(0)) << "all lines";
    // The limits are inclusive: the exact optimal size holds all lines, and one unit less in
    // either direction does not.
    EXPECT_TRUE(pcl->_bTouteLignesEntreDans(st));
    EXPECT_FALSE(pcl->_bTouteLignesEntreDans({st.cx - 1, st.cy}));
    EXPECT_FALSE(pcl->_bTouteLignesEntreDans({st.cx, st.cy - 1}));
}

TEST_F(ListeEntretienFenetre, EtatGardeAutourDuRedessinDuneZoneRepetee) {
    CChampListe* pcl = pclListe(40);
    pcl->SetLargeurContenu(1000);
    pcl->SetDecalageHorizontal(50);
    pcl->AscenceurVaposAbsolue(10);
    const double dPosition = pcl->dGetPosPremierVisiblePixel();
    // Both offsets must be non-zero before the save, or the restore would have nothing to prove.
    ASSERT_GT(dPosition, 0);
    ASSERT_EQ(pcl->nGetDecalageHorizontal(), 50);
    // Saving also resets the horizontal shift to 0 at once. The vertical position is then moved by
    // hand, in place of a redraw, so that the restore has both to bring back.
    pcl->vSauveParamAvantRedrawZR();
    EXPECT_EQ(pcl->nGetDecalageHorizontal(), 0);
    pcl->AscenceurVaposAbsolue(0);
    ASSERT_EQ(pcl->dGetPosPremierVisiblePixel(), 0);
    pcl->vRestaureParamApresRedrawZR();
    EXPECT_EQ(pcl->dGetPosPremierVisiblePixel(), dPosition);
    EXPECT_EQ(pcl->nGetDecalageHorizontal(), 50);
    // A second restore without a save leaves things alone.
    pcl->AscenceurVaposAbsolue(0);
    // The first restore used up the saved state, so the position stays at 0 and does not jump back
    // to dPosition.
    pcl->vRestaureParamApresRedrawZR();
    EXPECT_EQ(pcl->dGetPosPremierVisiblePixel(), 0);
}

// The module's information with definitions of the errors the tests raise.
const _stMyModuleInfo* pstModuleEssai() {
    static const STErrorDef s_tab[] = {
        {10463, 1, 0, 3}, {10164, 1, 0, 3}, {75041, 1, 0, 3}, {10069, 1, 0, 3}};
    // Copies the real module information once and replaces only the error table. Both objects are
    // static, so the returned pointer stays valid after the call.
    static const _stMyModuleInfo s_st = [] {
        _stMyModuleInfo st = *KLL_pstGetMyModuleInfo();
        st.pstErrorDef = s_tab;
        // Must equal the number of rows in s_tab; change it whenever a row is added or removed.
        st.nNbErrorDef = 4;
        return st;
    }();
    return &s_st;
}

// Global because nBoite is passed as a plain function pointer and cannot capture a test's
// variables.
std::vector<std::wstring> gBoites;
// Stands in for the message box: it records the flags and text as one string, such as "64:source
// invalide", takes a null text as empty, and returns 1 without waiting for a user.
int nBoite(const wchar_t* psz, unsigned nFlags, QWidget*, void*, void*, const wchar_t*) {
    gBoites.push_back(std::to_wstring(nFlags) + L":" + (psz ? psz : L""));
    return 1;
}

TEST_F(ListeEntretienFenetre, AffichageDesErreurs) {
    CComposanteOBJ clComposante;
    // Both handlers are static to CComposanteOBJ, so the previous ones are kept here and put back
    // at the end; later tests would otherwise still write to gBoites.
    const auto pfnAvant = CComposanteOBJ::s_SetMessageBox(nBoite);
    const auto pfnCheminAvant = CComposanteOBJ::s_SetCheminMessageBox(nullptr);
    m_vm.SetObjetComposante(1, &clComposante);
    struct Cas {
        unsigned nCode;
        int nMode;
        bool bBoite;
        unsigned nMontree;  // the error the machine shows, 0 none
    };
    // Three codes go to a box with their own text. The last two rows raise the same code, and the
    // fill mode alone decides which error the machine shows.
    const Cas tab[] = {
        {10463, 0, true, 0}, {10164, 0, true, 0}, {75041, 0, true, 0},
        {10069, 0, false, 10085},  // any other error: a binding error
        {10069, 3, false, 10419},  // filled from an object source
    };
    CChampListe* pcl = pclListe(2);
    // The window's machine shows the errors.
    auto* pclVM = dynamic_cast<kvhost::CHostVM*>(pcl->piGetVM());
    ASSERT_NE(pclVM, nullptr);
    ASSERT_FALSE(pcl->bModeEdition());
    // Outside any window: no machine (and edit mode).
    PListe pSansMachine = pListe({L"a"});
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.nCode);
        pcl->xSet_PropTypeRemplissage(clEntier(c.nMode), nullptr);
        gBoites.clear();
        // The machine's list of errors grows from row to row, so each row checks growth from this
        // count: with n entries before, a 10069 row expects n + 1.
        const size_t nAvant = pclVM->ErreursAffichees().size();
        CXError clErreur(pstModuleEssai());
        clErreur.SetUserErrorMessage(pstModuleEssai(), c.nCode, L"source invalide");
        // The choice between box and machine depends on this code, so the row means nothing unless
        // the error really carries it.
        ASSERT_EQ(clErreur.nGetUserErrorCode(), c.nCode);
        pcl->vShowRuntimeErrorUser(&clErreur);
        EXPECT_EQ(gBoites.size(), c.bBoite ? 1u : 0u);
        if (c.bBoite && !gBoites.empty()) EXPECT_EQ(gBoites[0], L"64:source invalide");
        const auto& v = pclVM->ErreursAffichees();
        ASSERT_EQ(v.size(), nAvant + (c.nMontree ? 1 : 0));
        if (c.nMontree) EXPECT_EQ(v.back(), c.nMontree);
        // Without a machine nothing is shown at all.
        pSansMachine->vShowRuntimeErrorUser(&clErreur);
        // The same counts as before the second call: one more box or entry would mean that the
        // list without a machine had shown something.
        EXPECT_EQ(gBoites.size(), c.bBoite ? 1u : 0u);
        EXPECT_EQ(pclVM->ErreursAffichees().size(), nAvant + (c.nMontree ? 1 : 0));
    }
    // An export error: an information box, never for an empty text.
    gBoites.clear();
    pcl->__AfficheErreurKLExport(L"");
    pcl->__AfficheErreurKLExport(L"export impossible");
    pSansMachine->__AfficheErreurKLExport(L"export impossible");
    // Three calls leave one entry: the empty text and the list without a machine add nothing.
    EXPECT_EQ(gBoites, (std::vector<std::wstring>{L"64:export impossible"}));
    // clComposante is local while the machine belongs to the fixture, so it is unregistered before
    // it goes out of scope.
    m_vm.SetObjetComposante(1, nullptr);
    CComposanteOBJ::s_SetMessageBox(pfnAvant);
    CComposanteOBJ::s_SetCheminMessageBox(pfnCheminAvant);
}

}  // namespace test_entretien_liste
