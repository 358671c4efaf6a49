// What a module describing its own files gives the stand-in's descriptions:
// composite keys by their components, unique and identifier key kinds,
// defaults, date and time items, and the refusals of a component that is no
// item and of a default the item's type cannot take.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/abi/INQUtil.h"
#include "host/db/DescriptionFichierDB.h"

namespace {

using kvdb::CDescriptionFichierDB;
using kvdb::CDescriptionRubriqueDB;

struct STRub {
    const wchar_t* pszNom;
    int nType, nTaille, nCle;
    const wchar_t* pszComposantes;
    int nDefaut;  // -1 none
};

// The table of the items described, or the refusal's text.
bool bTable(std::initializer_list<STRub> l, STable* pt, std::string* ps, bool* pbDefautsRefuses = nullptr) {
    auto* pd = static_cast<CDescriptionFichierDB*>(kvdb::pNouvelleDescriptionFichierDB());
    pd->vAddRef();
    for (const STRub& r : l) {
        auto* pr = static_cast<CDescriptionRubriqueDB*>(kvdb::pNouvelleDescriptionRubriqueDB());
        pr->vAddRefDescription();
        pr->vbSetNomRubrique(r.pszNom);
        if (r.nType) pr->vbSetTypeRubrique(r.nType);
        if (r.nTaille) pr->vbSetTailleRubrique(r.nTaille);
        if (r.pszComposantes) pr->vbSetComposantesCle(r.pszComposantes);
        if (r.nCle) pr->vbSetTypeCle(r.nCle);
        if (r.nDefaut >= 0) {
            const uint8_t by = static_cast<uint8_t>(r.nDefaut);
            if (!pr->vbSetValeurDefautOctets(&by, -1) && pbDefautsRefuses) *pbDefautsRefuses = true;
        }
        pd->AjouteRubrique(*pr);
        pr->vReleaseDescription();
    }
    bool b = pd->bTable(pt, ps);
    pd->vRelease();
    return b;
}

TEST(DescriptionModuleDB, CompositeKeysKindsAndDefaults) {
    constexpr int U = INQItemDescription::TYPE_CLE_UNIQUE, D = INQItemDescription::TYPE_CLE_DOUBLONS,
                  I = INQItemDescription::TYPE_CLE_IDENTIFIANT;
    STable t;
    std::string s;
    bool bRefuse = false;
    ASSERT_TRUE(bTable({{L"ID", 1, 0, I, nullptr, -1},
                        {L"Login", 29, 255, D, nullptr, -1},
                        {L"Jour", 14, 0, D, nullptr, -1},
                        {L"Heure", 11, 0, 0, nullptr, -1},
                        {L"Actif", 27, 0, 0, nullptr, 1},
                        {L"Login_Jour", 0, 0, U, L"Login+Jour", -1},
                        {L"Nom", 29, 10, 0, nullptr, 1}},
                       &t, &s, &bRefuse))
        << s;
    EXPECT_TRUE(bRefuse);  // a text takes no byte default
    ASSERT_EQ(t.tabRubriques.size(), 6u);  // the composite key is no item of its own
    EXPECT_TRUE(t.tabRubriques[4].bDefaut);
    EXPECT_EQ(t.tabRubriques[4].vDefaut.nEntier, 1);
    EXPECT_FALSE(t.tabRubriques[5].bDefaut);
    EXPECT_EQ(t.tabRubriques[2].nType, 14);
    EXPECT_EQ(t.tabRubriques[3].nType, 11);
    ASSERT_EQ(t.tabCles.size(), 4u);
    EXPECT_TRUE(t.tabCles[0].bUnique);   // the identifier
    EXPECT_FALSE(t.tabCles[1].bUnique);  // duplicates
    EXPECT_EQ(t.tabCles[3].sNom, L"Login_Jour");
    EXPECT_EQ(t.tabCles[3].tabRubriques, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.tabCles[3].bUnique);

    // A component that is no item of the file is refused, naming the key.
    ASSERT_FALSE(bTable({{L"Login", 29, 255, D, nullptr, -1}, {L"Login_X", 0, 0, U, L"Login+X", -1}}, &t, &s));
    EXPECT_NE(s.find("Login_X"), std::string::npos);
    ASSERT_FALSE(bTable({{L"Login", 29, 255, D, nullptr, -1}, {L"Vide", 0, 0, U, L"Login+", -1}}, &t, &s));
}

}  // namespace
