// Fuzzes the value conversions of schema simple types. The first byte picks
// a built-in type (1 to 46), the second the direction; the rest is the text.
// Reading: the text into a value by the type; a value read is written back
// for the same type (the writer checks its own text). Writing: the text as a
// wide string value written for the type. Durations: any text that reads as
// a duration writes back to a text that reads as the same milliseconds.
// Failures are expected; never a crash, a leak or a read outside the input.
#include <libxml/xmlschemastypes.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/errors/XError.h"
#include "fuzz/xml/FuzzModuleXML.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/values/Any.h"
#include "xml/typesxsd/ConversionXSD.h"

namespace {
void Verifie(bool b) {
    if (!b) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    static bool s_bInit = [] {
        xmlSetGenericErrorFunc(nullptr, kvfuzzxml::Silence);
        xmlSchemaInitTypes();
        return true;
    }();
    (void)s_bInit;
    if (nTaille < 2 || nTaille > 4096) return 0;
    const int eType = 1 + pData[0] % 46;
    const int eMode = pData[1] % 3;
    const std::string sTexte(reinterpret_cast<const char*>(pData + 2), nTaille - 2);
    xmlSchemaTypePtr pType = xmlSchemaGetBuiltInType(static_cast<xmlSchemaValType>(eType));
    CXErrorModule clErreur;
    if (eMode == 0) {
        CAny v;
        if (CConversionXSD::s_bXMLVersCAny(pType, nullptr, reinterpret_cast<const unsigned char*>(sTexte.c_str()), &v,
                                           &clErreur)) {
            char* psz = nullptr;
            if (CConversionXSD::s_bCAnyVersXML(pType, nullptr, nullptr, &v, &psz, &clErreur)) Verifie(psz != nullptr);
            std::free(psz);
        } else {
            Verifie(v.nGetTypeCode() == ANYTYPE_KLDSTRW);  // the raw text stays in the value
        }
    } else if (eMode == 1) {
        const CXYString<wchar_t> w = UTF8_To_CWString(sTexte.data(), static_cast<int>(sTexte.size()));
        CAny v;
        v.__SetType(ANYTYPE_KLDSTRW);
        v.SetValueFromUNICODE(w.pszGet());
        char* psz = reinterpret_cast<char*>(1);
        const bool b = CConversionXSD::s_bCAnyVersXML(pType, nullptr, nullptr, &v, &psz, &clErreur);
        Verifie(b == (psz != nullptr));
        std::free(psz);
    } else {
        long long ll = 0;
        if (CConversionXSD::s_bLitDuree(sTexte.c_str(), &ll)) {
            char* psz = CConversionXSD::s_pszTexteDuree(ll);
            long long ll2 = 1;
            Verifie(psz && CConversionXSD::s_bLitDuree(psz, &ll2) && ll2 == ll);
            std::free(psz);
        }
    }
    return 0;
}
