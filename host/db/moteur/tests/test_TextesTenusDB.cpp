// Texts held in a view's row blocks: a value made so reads as an ordinary
// zero-terminated wide text; anything that changes it, or asks for a
// writable address, first gives it a copy of its own; a copy of it is an
// ordinary value; the blocks go after the values (the sanitizer's build
// sees any read past them or any text left unfreed).
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "base/values/Any.h"
#include "host/db/moteur/TextesTenusDB.h"

namespace kvtextestenusdbtest {

using kvdb::CTextesTenusDB;

std::wstring sTexte(const CAny& a) {
    const wchar_t* psz = nullptr;
    EXPECT_EQ(a.nGetPCWSTR(&psz), 0);
    return psz ? psz : L"";
}

TEST(TextesTenusDB, HeldOnlyInsideTheScopeAndItsRow) {
    CTextesTenusDB textes;
    std::vector<CAny> ligne(3);
    CAny hors;
    const std::wstring sCourt = L"Ré\u20AC", sLong(64, L'x');
    EXPECT_FALSE(CTextesTenusDB::s_bPose(&ligne[0], sCourt));  // no scope
    {
        CTextesTenusDB::CPortee portee(textes, ligne.data(), 2);
        EXPECT_TRUE(CTextesTenusDB::s_bPose(&ligne[0], sCourt));
        EXPECT_FALSE(CTextesTenusDB::s_bPose(&ligne[2], sCourt));  // past the scope's values
        EXPECT_FALSE(CTextesTenusDB::s_bPose(&hors, sCourt));
        EXPECT_FALSE(CTextesTenusDB::s_bPose(&ligne[1], sLong));  // too long for a block
        EXPECT_FALSE(CTextesTenusDB::s_bPose(&ligne[1], L""));
        {
            // A nested scope (a sub-query's row) and back.
            std::vector<CAny> autre(1);
            CTextesTenusDB autres;
            CTextesTenusDB::CPortee interieure(autres, autre.data(), 1);
            EXPECT_FALSE(CTextesTenusDB::s_bPose(&ligne[1], sCourt));
            EXPECT_TRUE(CTextesTenusDB::s_bPose(&autre[0], sCourt));
            autre.clear();
        }
        // A flagged value held before: its flags go, as SetPSTRX clears them.
        ligne[1].SetNullBD();
        EXPECT_TRUE(CTextesTenusDB::s_bPose(&ligne[1], L"b"));
    }
    EXPECT_FALSE(CTextesTenusDB::s_bPose(&ligne[1], sCourt));
    EXPECT_TRUE(CTextesTenusDB::s_bTenu(ligne[0]));
    EXPECT_EQ(ligne[0].wGetType(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(sTexte(ligne[0]), sCourt);
    TAILLEANY n = 0;
    EXPECT_EQ(ligne[0].nGetSTRLEN(&n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(ligne[1].bIsNullBD());
    EXPECT_EQ(sTexte(ligne[1]), L"b");
    // A copy is ordinary and outlives the blocks.
    CAny copie = ligne[0];
    EXPECT_FALSE(CTextesTenusDB::s_bTenu(copie));
    ligne.clear();
    textes.clear();
    EXPECT_EQ(sTexte(copie), sCourt);
}

TEST(TextesTenusDB, AChangeGivesTheValueATextOfItsOwn) {
    const struct {
        const char* pszCas;
        std::function<void(CAny&)> f;
        std::wstring sAttendu;
    } aCas[] = {
        {"SetValueFromUNICODE", [](CAny& a) { a.SetValueFromUNICODE(L"neuf"); }, L"neuf"},
        {"SetValueFromANSI", [](CAny& a) { a.SetValueFromANSI("\xE9t\xE9"); }, L"été"},
        {"SetPSTRX", [](CAny& a) { a.SetPSTRX(L"autre"); }, L"autre"},
        {"SetValueOption", [](CAny& a) { a.SetValueOption(L"abcdef", 3, 1); }, L"abc"},
        {"nGetDataAdr", [](CAny& a) {
             void* p = nullptr;
             ASSERT_EQ(a.nGetDataAdr(&p), 0);
             static_cast<wchar_t*>(p)[0] = L'L';
         }, L"Lyon"},
        {"swap", [](CAny& a) {
             CAny b;
             b.SetPSTRX(L"pris");
             a.swap(b);
         }, L"pris"},
    };
    for (const auto& c : aCas) {
        CTextesTenusDB textes;
        std::vector<CAny> ligne(1);
        {
            CTextesTenusDB::CPortee portee(textes, ligne.data(), 1);
            ASSERT_TRUE(CTextesTenusDB::s_bPose(&ligne[0], L"lyon")) << c.pszCas;
        }
        c.f(ligne[0]);
        EXPECT_FALSE(CTextesTenusDB::s_bTenu(ligne[0])) << c.pszCas;
        CAny garde = ligne[0];
        // What the value holds now is its own: the blocks may go first.
        CAny valeur;
        valeur.swap(ligne[0]);
        ligne.clear();
        textes.clear();
        EXPECT_EQ(sTexte(valeur), c.sAttendu) << c.pszCas;
        EXPECT_EQ(sTexte(garde), c.sAttendu) << c.pszCas;
    }
}

}  // namespace kvtextestenusdbtest
