// The old window-name syntax "[alias=]name[,Y[,X]]" with the option
// characters 1, 2 and 5: one table of full names and what they give.
#include <gtest/gtest.h>

#include <string>

#include "base/strings/Tstring.h"
#include "gui/composante/ComposanteOBJ.h"

namespace test_nom_fenetre {

TEST(NomFenetre, ParsingTable) {
    constexpr uint32_t X = STParamOuvre55::eX, Y = STParamOuvre55::eY, A = STParamOuvre55::eAlias;
    constexpr uint32_t O1 = STParamOuvre55::eOption1, O2 = STParamOuvre55::eOption2, O5 = STParamOuvre55::eOption5;
    struct Cas {
        const wchar_t* pszComplet;
        const wchar_t* pszNom;
        const wchar_t* pszAlias;
        uint32_t nFlags;
        int nY, nX;
    };
    const Cas tabCas[] = {
        // Everything at once: the option characters anywhere, alias, Y and X.
        {L"\x01MonAlias = FEN_Saisie\x05, 10 ,20", L"FEN_Saisie", L"MonAlias", X | Y | A | O1 | O5, 10, 20},
        {L"FEN_Saisie", L"FEN_Saisie", L"", 0, 0, 0},
        // Only Y; then only X (an empty Y part sets nothing).
        {L"FEN_Saisie,-15", L"FEN_Saisie", L"", Y, -15, 0},
        {L"FEN_Saisie,,30", L"FEN_Saisie", L"", X, 0, 30},
        // Parts after X are ignored; a part that is not a number reads as 0.
        {L"FEN,1,2,3", L"FEN", L"", X | Y, 1, 2},
        {L"FEN,abc", L"FEN", L"", Y, 0, 0},
        // Only the first occurrence of an option character is an option.
        {L"FEN\x02\x02", L"FEN\x02", L"", O2, 0, 0},
        {L"\x02" L"F\x01" L"EN", L"FEN", L"", O1 | O2, 0, 0},
        // The alias ends at the first "="; both sides trimmed.
        {L"  a  =  B=C  ", L"B=C", L"a", A, 0, 0},
        {L"=FEN", L"FEN", L"", A, 0, 0},
        {L"", L"", L"", 0, 0, 0},
    };
    for (const Cas& c : tabCas) {
        CTString sNom;
        STParamOuvre55 st;
        st.nFlags = 0xFFFFFFFFu;  // reset by the parser
        CComposanteOBJ::_sParseNomFenetre(c.pszComplet, &sNom, &st);
        const std::wstring sCas = c.pszComplet;
        EXPECT_EQ(std::wstring(sNom.pszGet()), c.pszNom) << sCas.size();
        EXPECT_EQ(std::wstring(st.sAlias.pszGet()), c.pszAlias) << std::wstring(c.pszNom);
        EXPECT_EQ(st.nFlags, c.nFlags) << std::wstring(c.pszNom);
        EXPECT_EQ(st.nY, c.nY) << std::wstring(c.pszNom);
        EXPECT_EQ(st.nX, c.nX) << std::wstring(c.pszNom);
    }
    // A null name gives an empty one and no option.
    CTString sNom(L"x");
    STParamOuvre55 st;
    CComposanteOBJ::_sParseNomFenetre(nullptr, &sNom, &st);
    EXPECT_EQ(sNom.nTaille(), 0);
    EXPECT_EQ(st.nFlags, 0u);
}

}  // namespace test_nom_fenetre
