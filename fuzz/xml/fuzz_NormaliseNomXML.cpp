// Fuzzes the XML module's tag-name normalisation in all modes: the first
// byte chooses the mode (0 to 3), the rest is read as UTF-8 text. Whatever
// the input, a non-empty result is a valid XML name of its mode: a name for
// the compatibility rule, a qualified name for mode 2, a name without colon
// otherwise.
#include <libxml/tree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/platform/UTF8.h"
#include "base/strings/kldstr.h"
#include "xml/noms/NormaliseNomXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1 || nTaille > 4096) return 0;
    const int nMode = pData[0] & 3;
    const char* p = reinterpret_cast<const char*>(pData + 1);
    const int n = static_cast<int>(nTaille - 1);
    std::wstring w(static_cast<size_t>(UTF8_nDecode(p, n, nullptr, 0)) + 1, L'\0');
    w.resize(static_cast<size_t>(UTF8_nDecode(p, n, w.data(), static_cast<int>(w.size()))));
    // Characters beyond Unicode cannot stand in a wide text of the language.
    for (wchar_t& c : w)
        if (static_cast<uint32_t>(c) > 0x10FFFF || c == 0) c = L'?';
    CXYString<char> s;
    kvxml::NormaliseNomBaliseXML(w.c_str(), &s, nMode);
    if (s.bEstVide()) {
        if (!w.empty() && nMode != 1) abort();
        return 0;
    }
    const xmlChar* psz = reinterpret_cast<const xmlChar*>(s.pszGet());
    if (static_cast<size_t>(s.nGetLength()) != strlen(s.pszGet())) abort();
    const int nValide = nMode == 1 ? xmlValidateName(psz, 0) : nMode == 2 ? xmlValidateQName(psz, 0) : xmlValidateNCName(psz, 0);
    if (nValide != 0) abort();
    return 0;
}
