// The window's context menus: names with a '+' before or after, deleting a
// menu at run time, the menus of a window loaded in an internal window
// control moved to the host and renumbered, shared by two internal window
// controls showing the same window, and the sliding-menu block of the record.
#include <gtest/gtest.h>

#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/menu/IOptionMenu.h"
#include "gui/menu/Menu.h"
#include "gui/objet/ObjetAPCode.h"

namespace test_fen_principale_menus_ctx {

using namespace kvchampessai;

// A context menu named so, of that identity, with options of those ids.
CMenu* Menu(const wchar_t* pszNom, uint64_t qwID, const std::vector<uint16_t>& ids) {
    auto* p = new CMenu(nullptr, L"", 1);
    p->SetName(pszNom);
    p->SetQWID(qwID);
    for (uint16_t w : ids) p->pclAjouteOption(L"o", w, 99, 0, false);
    return p;
}

std::vector<uint16_t> Ids(CMenu* p) {
    std::vector<uint16_t> v;
    for (int i = 0; i < p->nGetNbOption(); ++i) v.push_back(p->pclGetOption(i)->wGetID());
    return v;
}

// An internal window control of the host (only its type id is read here).
CChampEssai* FI(CFenPrincipale& clHote) {
    auto* p = new CChampEssai(31);
    p->SetFenetrePrincipale(&clHote);
    clHote.vAddChampEx(p, 0);
    p->nRelease();
    return p;
}

// The '+' that marks a menu merged with the automatic one is dropped once,
// at the start or else at the end; names compare in standard form.
TEST(FenPrincipaleMenusCtx, NamesWithPlusBeforeOrAfter) {
    CFenPrincipale* f = new CFenPrincipale();
    CMenu* pclMenu = Menu(L"MenuCtx", 1, {});
    f->AjouteMenuContextuel(pclMenu);
    struct SCas {
        const wchar_t* pszNom;
        bool bTrouve;
    } cas[] = {
        {L"MenuCtx", true}, {L"+MenuCtx", true}, {L"MenuCtx+", true}, {L"MENUCTX", true},
        {L"++MenuCtx", false}, {L"+MenuCtx+", false}, {L"Autre", false}, {L"+", false},
    };
    for (const SCas& c : cas)
        EXPECT_EQ(f->pclFindCtxMenuFromNamePlus(c.pszNom, nullptr), c.bTrouve ? pclMenu : nullptr)
            << static_cast<int>(c.pszNom[0]) << " " << c.bTrouve;
    EXPECT_EQ(f->pclFindCtxMenuFromNamePlus(nullptr, nullptr), nullptr);
    f->nRelease();
}

// Deleting a menu that is not there answers false and keeps the list;
// the name compares with case ignored; the names by index end with null.
TEST(FenPrincipaleMenusCtx, DeletingAtRunTime) {
    CFenPrincipale* f = new CFenPrincipale();
    f->AjouteMenuContextuel(Menu(L"MenuA", 1, {3}));
    CMenu* pclB = Menu(L"MenuB", 2, {4});
    pclB->SetID(2);
    IMenu* piB = pclB->PIGetIMenu();
    f->AddCtxMenu(piB);
    piB->Release();
    pclB->vRelease();  // the window holds its own reference now
    EXPECT_EQ(f->nGetNbMenuContextuel(), 2);
    EXPECT_EQ(f->pclFindCtxMenuFromID(2), pclB);
    EXPECT_EQ(f->wGetMaxIDMenu(), 4);
    EXPECT_FALSE(f->bDeleteCtxMenu(L"Absent"));
    EXPECT_FALSE(f->bDeleteCtxMenu(nullptr));
    EXPECT_EQ(f->nGetNbMenuContextuel(), 2);
    EXPECT_TRUE(f->bDeleteCtxMenu(L"menua"));
    ASSERT_EQ(f->nGetNbMenuContextuel(), 1);
    EXPECT_STREQ(f->pszGetCtxMenuName(0), L"MenuB");
    EXPECT_EQ(f->pszGetCtxMenuName(1), nullptr);
    // The interface with one more reference, as every interface getter.
    IMenu* pi = f->pIGetCtxMenu(L"MenuB");
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), static_cast<CObjetAPCodeOBJ*>(pclB));
    pi->Release();
    EXPECT_EQ(f->pIGetCtxMenu(L"MenuA"), nullptr);
    f->AddCtxMenu(nullptr);
    EXPECT_EQ(f->nGetNbMenuContextuel(), 1);
    f->nRelease();
}

// The menus of a loaded window go to the host, their options numbered
// after the host's highest identifier (120 gives 121 on); the loaded
// window keeps none; the host finds them from that control only.
TEST(FenPrincipaleMenusCtx, MovedMenusRenumberedAfterTheHost) {
    CFenPrincipale* pclHote = new CFenPrincipale();
    pclHote->SetMenuPrincipal(Menu(L"Principal", 9, {7, 120}));
    CChamp* pclFI = FI(*pclHote);
    CChamp* pclAutreFI = FI(*pclHote);
    CFenPrincipale* pclInterne = new CFenPrincipale();
    CMenu* pclM1 = Menu(L"Ctx1", 0xA1, {5, 6});
    CMenu* pclM2 = Menu(L"Ctx2", 0xA2, {1});
    pclInterne->AjouteMenuContextuel(pclM1);
    pclInterne->AjouteMenuContextuel(pclM2);
    pclInterne->CopieMenuContextuelVersFenPrincipalePourFI(pclHote, pclFI);
    EXPECT_EQ(pclInterne->nGetNbMenuContextuel(), 0);
    ASSERT_EQ(pclHote->nGetNbMenuContextuel(), 2);
    EXPECT_EQ(Ids(pclM1), (std::vector<uint16_t>{121, 122}));
    EXPECT_EQ(Ids(pclM2), (std::vector<uint16_t>{123}));
    EXPECT_EQ(pclM1->pclGetFenInterneSource(), static_cast<CObjetAPCodeOBJ*>(pclFI));
    EXPECT_EQ(pclHote->wGetMaxIDMenu(), 123);
    CNomStandardPile clNom(L"Ctx1");
    EXPECT_EQ(pclHote->pclFindCtxMenuFromName(clNom, pclFI), pclM1);
    EXPECT_EQ(pclHote->pclFindCtxMenuFromName(clNom, pclAutreFI), nullptr);
    pclInterne->nRelease();
    // Taken back when the control unloads: nothing else shows them.
    pclHote->SupprimeMenuContextuelDeFenInterne(pclFI);
    EXPECT_EQ(pclHote->nGetNbMenuContextuel(), 0);
    pclHote->nRelease();
}

// Two internal window controls showing one window: the menus of the same
// identity stay when one control goes, attached to the other; the last one
// going takes them; a menu only one control brought goes with it.
TEST(FenPrincipaleMenusCtx, TwoControlsShowingOneWindowShareMenus) {
    CFenPrincipale* pclHote = new CFenPrincipale();
    CChamp* pclFI1 = FI(*pclHote);
    CChamp* pclFI2 = FI(*pclHote);
    CFenPrincipale* pclW1 = new CFenPrincipale();
    CFenPrincipale* pclW2 = new CFenPrincipale();
    CMenu* pclM1 = Menu(L"Ctx", 0xABC, {1});
    CMenu* pclPropre = Menu(L"Propre", 0xDEF, {2});
    CMenu* pclM2 = Menu(L"Ctx", 0xABC, {1});
    pclW1->AjouteMenuContextuel(pclM1);
    pclW1->AjouteMenuContextuel(pclPropre);
    pclW2->AjouteMenuContextuel(pclM2);
    pclW1->CopieMenuContextuelVersFenPrincipalePourFI(pclHote, pclFI1);
    pclW2->CopieMenuContextuelVersFenPrincipalePourFI(pclHote, pclFI2);
    ASSERT_EQ(pclHote->nGetNbMenuContextuel(), 3);
    EXPECT_EQ(pclHote->_pclRechercheAutreFISurMenuCtx(pclM1, pclFI1), pclFI2);
    EXPECT_EQ(pclHote->_pclRechercheAutreFISurMenuCtx(pclPropre, pclFI1), nullptr);
    // Deleting the first control at run time.
    pclHote->DelChampExec(pclFI1);
    ASSERT_EQ(pclHote->nGetNbMenuContextuel(), 2);
    EXPECT_EQ(pclHote->pclGetMenuContextuel(0), pclM1);
    EXPECT_EQ(pclM1->pclGetFenInterneSource(), static_cast<CObjetAPCodeOBJ*>(pclFI2));
    EXPECT_EQ(pclHote->pclGetMenuContextuel(1), pclM2);
    pclHote->SupprimeMenuContextuelDeFenInterne(pclFI2);
    EXPECT_EQ(pclHote->nGetNbMenuContextuel(), 0);
    pclW1->nRelease();
    pclW2->nRelease();
    pclHote->nRelease();
}

// The sliding-menu block is skipped to its declared end; a size the record
// cannot hold, or smaller than the size word itself, gives 10011 with the
// reader at the record's end.
TEST(FenPrincipaleMenusCtx, SlidingMenuBlockBounded) {
    struct SCas {
        const char* pszCas;
        std::vector<int32_t> mots;  // the block as written, then what follows
        unsigned nErreur;
        size_t nPosition;  // bytes; SIZE_MAX: the end
    } cas[] = {
        {"as written", {12, 0, 0, 77}, 0, 12},
        {"no size", {0, 0, 0, 77}, 0, 12},
        {"newer writer's extra words", {20, 0, 0, 5, 6, 77}, 0, 20},
        {"size past the record", {1000, 0, 0, 77}, 10011, SIZE_MAX},
        {"negative size", {-4, 0, 0, 77}, 10011, SIZE_MAX},
        {"size below its own word", {2, 0, 0, 77}, 10011, SIZE_MAX},
        {"exactly the record", {16, 0, 0, 77}, 0, 16},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        CKVBuffer b;
        for (int32_t n : c.mots) b << n;
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CFenPrincipale* f = new CFenPrincipale();
        unsigned nErreur = 0;
        try {
            f->xDeserialiseSlidingMenu(b);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, c.nErreur);
        EXPECT_EQ(b.nGetOffset(), c.nPosition == SIZE_MAX ? b.nGetSize() : c.nPosition);
        f->nRelease();
    }
}

}  // namespace test_fen_principale_menus_ctx
