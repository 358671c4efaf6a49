// The content service: texts parsed, written again in each layout and read
// back by python3 to the same values; reformatting; texts that are not JSON.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/json/ContenuJSON.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/json/tests/FixtureJSON.h"
#include "xml/json/tests/JSONTestOutils.h"

namespace {

// Takes python3 as the reference: the source text and each output of the service go through
// sRelitPython, and the two canonical forms are compared, so spacing and the spelling of numbers
// do not matter but values and member order do. Exact bytes are checked just for one reformatted
// text and one error message. The failure tests look at both signs of a refusal, the null or false
// result and the CXError when one is passed. Trees and interfaces obtained here carry a count that
// the test gives back with vRelease.
class ContenuJSON : public JSONTest {};

std::string sTexteCJ(const CXYString<char>& s) { return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength())); }

}  // namespace

TEST_F(ContenuJSON, EveryLayoutReadsBackToTheSameValues) {
    const char* const textes[] = {
        "{\"a\":1,\"b\":[true,false,null],\"c\":{\"d\":\"e\"}}",
        "[-0, 0, 2147483647, -2147483648, 9223372036854775807, -9223372036854775808, 123456789012345678901234567890]",
        "[3.14, 12345678.125, -0.001, 1.5e3, 1E-300, 1.7976931348623157e308, 4.9e-324, 0.1, 100.0]",
        "[\"\\u00e9\\ud83d\\ude00\\u0000\\/\\\\\\\"\\b\\f\\n\\r\\t\", \"raw \xc3\xa9\xe2\x82\xac\", \"\"]",
        "{\"k\":1,\"k\":2,\"\":[],\"o\":{}}",
        "\"scalar\"",
        "[[[[[[]]]]],{\"a\":[{\"b\":[]}]}]",
    };
    for (const char* psz : textes) {
        const std::string sAttendu = sRelitPython(psz);
        // sRelitPython reports a failure as a text that starts with ERROR. Without this stop, a
        // source and an output that both failed the same way would compare equal.
        ASSERT_EQ(sAttendu.rfind("ERROR", 0), std::string::npos) << psz;
        CElementJSON* pclRacine = CContenuJSON::s_pclAnalyse(psz, nullptr);
        ASSERT_NE(pclRacine, nullptr) << psz;
        CXYString<char> s;
        ASSERT_TRUE(pclRacine->vbGetJSON(s, nullptr));
        EXPECT_EQ(sRelitPython(sTexteCJ(s)), sAttendu) << sTexteCJ(s);
        // 1 is the minified layout and 2 the formatted one; vbGetJSON just above covered the
        // compact one.
        for (int nMiseEnPage : {1, 2}) {
            CGenerateurElementJSON clGenerateur(nullptr, nMiseEnPage == 2);
            if (nMiseEnPage == 1) clGenerateur._ActiveMinification();
            ASSERT_EQ(clGenerateur.eEcrit(*pclRacine), 1);
            const std::string sSortie = sTexteCJ(clGenerateur._sGetTexte());
            EXPECT_EQ(sRelitPython(sSortie), sAttendu) << sSortie;
            // The fourth text holds both raw UTF-8 and an escaped U+0000, so the range from 1 to
            // 127 shows that neither leaves the writer as a raw byte.
            for (unsigned char c : sSortie) EXPECT_TRUE(c >= 1 && c <= 127) << "not ASCII: " << sSortie;
        }
        pclRacine->vRelease();
    }
}

TEST_F(ContenuJSON, Reformatting) {
    CContenuJSON clContenu;
    CXYString<char> s;
    ASSERT_TRUE(clContenu.vbMetEnForme("{\"x\":[1,2.50,\"\xc3\xa9\"],\"x\":false}", s));
    EXPECT_EQ(sTexteCJ(s), "{\r\n\t\"x\":\r\n\t[\r\n\t\t1,\r\n\t\t2.5,\r\n\t\t\"\\u00e9\"\r\n\t],\r\n\t\"x\":false\r\n}");
    // One string serves all four bad texts, so its content must survive each refusal.
    CXYString<char> sAvant("gard\xc3\xa9");
    for (const char* psz : {"", "{\"x\":", "[1 2]", "nul"}) {
        EXPECT_FALSE(clContenu.vbMetEnForme(psz, sAvant)) << psz;
        EXPECT_EQ(sTexteCJ(sAvant), "gard\xc3\xa9");
    }
}

TEST_F(ContenuJSON, TextsThatAreNotJSON) {
    CContenuJSON clContenu;
    for (const char* psz : std::initializer_list<const char*>{"", "   ", "{", "[1,,2]", "\"open", "01", "{} x", nullptr}) {
        // A new error object for each text, so that an error left by the previous one cannot
        // satisfy the check.
        CXError err(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(clContenu.vpiAnalyse(psz, &err), nullptr) << (psz ? psz : "(null)");
        EXPECT_TRUE(err.bEstErreur()) << (psz ? psz : "(null)");
        EXPECT_EQ(clContenu.vpiAnalyse(psz, nullptr), nullptr);
    }
    // The parser's error and its place go into the debug details.
    CXError err0(KLL_pstGetMyModuleInfo());
    EXPECT_EQ(clContenu.vpiAnalyse("[1,\n \"open", &err0), nullptr);
    ASSERT_NE(err0.pszGetDebugMessage(), nullptr);
    EXPECT_NE(std::wstring(err0.pszGetDebugMessage()).find(L"unterminated string at line 2, column 2 (byte 5)"),
              std::wstring::npos);
    // An empty element and a writer from the service.
    IElementJSON* pi = clContenu.vpiConstruitElementVide();
    EXPECT_TRUE(pi->vbNull());
    EXPECT_EQ(pi->veGetType(), 0);
    pi->vRelease();
    CXError err(KLL_pstGetMyModuleInfo());
    IGenerateurJSON* piG = clContenu.vpiConstruitGenerateur(&err);
    EXPECT_EQ(piG->vpclGetErreur(), &err);
    piG->vRelease();
}
