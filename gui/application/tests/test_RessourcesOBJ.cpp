// The module's message locator: the block chosen by the language (12
// French, 10 Spanish, any other English), read back through the resource
// strings against the texts of gui/messages.txt.
#include <gtest/gtest.h>

#include "base/resources/RessourceModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/composante/ModuleOBJ.h"

namespace essai_ressources {

TEST(RessourcesOBJ, LanguageChoosesTheBlock) {
    const struct {
        int nLangue;
        const wchar_t* pszTexte;
    } cas[] = {
        {12, L"Aucune description de question ne porte l'identifiant %s."},
        {10, L"Ninguna descripción de pregunta tiene el identificador %s."},
        {9, L"No question description has the identifier %s."},
        {7, L"No question description has the identifier %s."},
    };
    const uint8_t* pbyAnglais = nullptr;
    for (const auto& c : cas) {
        STRessourceModule st;
        st.nNumero = 10200;
        st.nLangue = static_cast<uint32_t>(c.nLangue);
        ASSERT_TRUE(bGetResAnsi1(&st)) << c.nLangue;
        EXPECT_GT(st.nTaille, 0u);
        if (c.nLangue == 9) pbyAnglais = st.pbyDonnees;
        if (c.nLangue == 7) EXPECT_EQ(st.pbyDonnees, pbyAnglais);
        CTString s;
        ASSERT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), 10200, &s, c.nLangue)) << c.nLangue;
        EXPECT_STREQ(s.pszGet(), c.pszTexte) << c.nLangue;
    }
    STRessourceModule absent;
    absent.nNumero = 9;
    absent.nLangue = 12;
    EXPECT_FALSE(bGetResAnsi1(&absent));
    EXPECT_EQ(absent.pbyDonnees, nullptr);
    EXPECT_EQ(absent.nUtilisation, -1);
}

}  // namespace essai_ressources
