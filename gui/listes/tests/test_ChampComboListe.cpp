// The combo box's drop-down list: its height (initial, automatic, the
// user's, bounded by the lines, one line when empty), its width, and the
// room the screen leaves under the combo.
#include <gtest/gtest.h>

#include <memory>

#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"

namespace test_liste_combo {

class CComboDD : public CChampCombo {
public:
    void SetUser(int w, int h) {
        m_bTailleUserConnue = 1;
        m_nLargeurUser = w;
        m_nHauteurUser = h;
    }
    void SetGardeLargeur(int b) { m_bGardeLargeurListe = b; }
};

struct LacheComboDD {
    void operator()(CChampCombo* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

}  // namespace test_liste_combo

using namespace test_liste_combo;

TEST(ChampComboListe, HauteurDD) {
    struct Cas {
        const char* pszNom;
        CChampCombo::STHauteurDD st;
        int nAttendu;
    };
    auto St = [](int nInit, int nLignes, int64_t llLignes) {
        CChampCombo::STHauteurDD st;
        st.nHauteurInitiale = nInit;
        st.nCadre = 2;
        st.nHauteurLigneDefaut = 16;
        st.nHauteurEcran = 1000;
        st.nHauteurCombo = 20;
        st.nLignes = nLignes;
        st.llHauteurLignes = llLignes;
        st.nHauteurUneLigne = 16;
        return st;
    };
    CChampCombo::STHauteurDD stUser = St(0, 100, 1600);
    stUser.bTailleUser = true;
    stUser.nHauteurUser = 90;
    CChampCombo::STHauteurDD stOptimise = St(0, 2, 32);
    stOptimise.bOptimise = true;
    CChampCombo::STHauteurDD stPetit = St(0, 100, 1600);
    stPetit.nHauteurEcran = 300;  // (300 - 20) / 2 below 25 lines
    const Cas tab[] = {
        // 25 default lines and their frame, under half the screen's room.
        {"automatic", St(0, 100, 1600), 2 + 25 * 16},
        {"automatic, half the room", stPetit, (300 - 20) / 2},
        {"initial", St(120, 100, 1600), 120},
        {"no taller than the lines", St(0, 3, 48), 2 + 48},
        {"no line: one line", St(0, 0, 0), 16},
        {"the user's height", stUser, 90},
        {"optimised: not bounded by the lines", stOptimise, 2 + 25 * 16},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        EXPECT_EQ(CChampCombo::snCalcHauteurDD(c.st), c.nAttendu);
    }
}

// The list opens under the combo; near the bottom of the screen, where it
// fits neither under nor over the combo, it shrinks to the room under it.
TEST(ChampComboListe, PlaceSurEcran) {
    const tagRECT rcEcran{0, 0, 800, 600};
    EXPECT_EQ(CChampCombo::snAjusteHauteurDD(rcEcran, 100, 120, 300), 300);  // fits under
    EXPECT_EQ(CChampCombo::snAjusteHauteurDD(rcEcran, 500, 520, 300), 300);  // would fit over: kept
    EXPECT_EQ(CChampCombo::snAjusteHauteurDD(rcEcran, 250, 270, 400), 600 - 270);
    EXPECT_EQ(CChampCombo::snAjusteHauteurDD(rcEcran, 590, 610, 700), 0);  // no room left at all
    // The offscreen screen.
    EXPECT_EQ(CChampCombo::snGetHauteurEcranPourChp(nullptr), 600);
}

TEST(ChampComboListe, LargeurEtListeVide) {
    std::unique_ptr<CComboDD, LacheComboDD> p(new CComboDD());
    ASSERT_GE(p->hResInit(), 0);
    const int w = p->nGetLargeurInt();
    EXPECT_EQ(p->nGetLargeurListeDD(), w);
    ASSERT_NE(p->pclGetListeCombo(), nullptr);
    p->pclGetListeCombo()->SetSizeInitialeDirectAPI(w + 60, 0);
    EXPECT_EQ(p->nGetLargeurListeDD(), w);
    p->SetGardeLargeur(1);
    EXPECT_EQ(p->nGetLargeurListeDD(), w + 60);
    p->SetUser(w + 10, 50);
    EXPECT_EQ(p->nGetLargeurListeDD(), w + 10);  // the user's size first
    p->SetUser(w - 10, 50);
    EXPECT_EQ(p->nGetLargeurListeDD(), w);
    // A combo without elements opens a list one line high.
    EXPECT_EQ(p->pclGetListeCombo()->nListeOccurrence(), 0);
    EXPECT_EQ(p->_nCalcHauteurElemListe(), p->pclGetListeCombo()->nHauteurLigne(-1));
}
