// Fuzzes the old window-name syntax "[alias=]name[,Y[,X]]" with its option
// characters 1, 2 and 5: each byte of the input is one character. The
// parser must end on any text with a name no longer than the text and
// without a comma, only the flags that the text can give, coordinates only
// with their flags, and each option flag exactly when its character occurs.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "base/strings/Tstring.h"
#include "gui/composante/ComposanteOBJ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 4096) return 0;
    std::wstring s;
    for (size_t i = 0; i < nTaille; ++i)
        if (pbyDonnees[i]) s.push_back(static_cast<wchar_t>(pbyDonnees[i]));

    CTString sNom;
    STParamOuvre55 st;
    CComposanteOBJ::_sParseNomFenetre(s.c_str(), &sNom, &st);

    const std::wstring sResultat = sNom.pszGet();
    VerifieFuzz(sResultat.size() <= s.size());
    VerifieFuzz(sResultat.find(L',') == std::wstring::npos);
    const uint32_t nPermis = STParamOuvre55::eX | STParamOuvre55::eY | STParamOuvre55::eAlias |
                             STParamOuvre55::eOption1 | STParamOuvre55::eOption2 | STParamOuvre55::eOption5;
    VerifieFuzz((st.nFlags & ~nPermis) == 0);
    if (!(st.nFlags & STParamOuvre55::eX)) VerifieFuzz(st.nX == 0);
    if (!(st.nFlags & STParamOuvre55::eY)) VerifieFuzz(st.nY == 0);
    if (!(st.nFlags & STParamOuvre55::eAlias)) VerifieFuzz(st.sAlias.nTaille() == 0);
    VerifieFuzz(((st.nFlags & STParamOuvre55::eOption1) != 0) == (s.find(L'\x01') != std::wstring::npos));
    VerifieFuzz(((st.nFlags & STParamOuvre55::eOption2) != 0) == (s.find(L'\x02') != std::wstring::npos));
    VerifieFuzz(((st.nFlags & STParamOuvre55::eOption5) != 0) == (s.find(L'\x05') != std::wstring::npos));
    // The alias is what stands before the first "=" of the name part.
    const std::wstring sAlias = st.sAlias.pszGet();
    VerifieFuzz(sAlias.find(L'=') == std::wstring::npos);
    VerifieFuzz(sAlias.find(L',') == std::wstring::npos);
    return 0;
}
