// The window's answers to the application object and to the objects' hooks:
// the application area reaches windows only through them.
#include <gtest/gtest.h>

#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace test_fen_principale_etat {

using namespace kvchampessai;

TEST(FenPrincipaleEtat, TheApplicationReachesTheWindowThroughItsHooks) {
    IFenetresExe& f = CExe::s_Fenetres();
    CFenPrincipale* p = new CFenPrincipale();
    p->SetName(L"FEN_Hooks");
    EXPECT_EQ(f.pclGetObjet(p), static_cast<CObjetAPCodeOBJ*>(static_cast<CFenCommun*>(p)));
    EXPECT_FALSE(f.bVivant(p));  // no widget yet
    EXPECT_FALSE(f.bModeEdition(p));
    EXPECT_TRUE(f.bIsNamedStandard(p, CNomStandardPile(L"fen_hooks")));
    EXPECT_EQ(f.hGetFenSysteme(p), nullptr);
    EXPECT_EQ(f.pclGetFenDeFenSysteme(nullptr), nullptr);
    EXPECT_FALSE(f.bCodeInitExecuteEntierement(p));
    // Before its declarations the window lets no control's click code run,
    // its declaration code only.
    CChampEssai* pclChamp = new CChampEssai(4);
    p->vAddChampEx(pclChamp, 0);
    EXPECT_FALSE(f.bPreExecutePcode(p, pclChamp, 18, 0));
    EXPECT_TRUE(f.bPreExecutePcode(p, p, 0, 0));
    pclChamp->nRelease();
    p->nRelease();
}

}  // namespace test_fen_principale_etat
