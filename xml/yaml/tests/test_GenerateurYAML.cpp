// The writer: each call's effect on the text, every kind of value, kept
// comments, and written documents read back by yaml-cpp and by PyYAML to the
// same values.
#include <gtest/gtest.h>

#include <yaml-cpp/yaml.h>

#include <string>

#include "base/dates/DateTimeBase.h"
#include "xml/yaml/ContenuYAML.h"
#include "xml/yaml/GenerateurYAML.h"
#include "xml/yaml/PresentationYAML.h"
#include "xml/yaml/tests/YAMLTestOutils.h"

namespace {

class GenerateurYAML : public YAMLTest {};

// The byte count comes from the string itself, and the result is a copy, so it stays valid after
// pi is released. Calling it does not end the document: the tests read the text halfway and go on
// writing.
std::string sTexteGenerateurYAML(IGenerateurYAML* pi) {
    const CXYString<char> s = pi->vcszGetYAML();
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// SetValue gets only an address here, so T has to agree with nType: int32_t for ANYTYPE_KLI4 and
// ANYTYPE_KLBOOL, int64_t for ANYTYPE_KLI8 and ANYTYPE_KLDUREE, double for ANYTYPE_KLR8. The type
// is set first, before the bytes are handed over.
template <typename T>
CAny AnyYAML(uint16_t nType, T v) {
    CAny a;
    a.__SetType(nType);
    a.SetValue(&v);
    return a;
}

// The value starts as a wide string and is then cast in place when another type is asked for, so a
// date can be given by its digits: L"20240131" with ANYTYPE_KLDATEW. A failed cast marks the test
// as failed but still returns the value.
CAny AnyTexteYAML(const wchar_t* psz, uint16_t nType = ANYTYPE_KLDSTRW) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW);
    a.SetValueFromUNICODE(psz);
    if (nType != ANYTYPE_KLDSTRW) EXPECT_EQ(a.__nCastTo(nType, nullptr, 1), 0);
    return a;
}

// One value written alone.
std::string sValeurEcriteYAML(const CAny& v) {
    // A new writer for each value: the value is the root of its document, and nothing from an
    // earlier case can affect its text.
    IGenerateurYAML* pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
    EXPECT_TRUE(pi->vbGenereValeur(&v));
    std::string s = sTexteGenerateurYAML(pi);
    pi->vRelease();
    return s;
}

}  // namespace

TEST_F(GenerateurYAML, MappingsSequencesAnchorsAndAliases) {
    IGenerateurYAML* pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
    EXPECT_EQ(pi->vnGetVersionIGenerateurYAML(), 3);
    // Before the first write the text has no data at all, which differs from an empty string with
    // a buffer.
    EXPECT_EQ(pi->vcszGetYAML().pGetData(), nullptr);
    EXPECT_EQ(pi->vpclGetErreur(), nullptr);
    const CAny un = AnyYAML<int32_t>(ANYTYPE_KLI4, 1);
    pi->vPreGenereObjet();
    pi->vPreGenereMembre(L"a");
    pi->vbGenereValeur(&un);
    pi->vPostGenereMembre(0);
    // The mapping is still open here; the text so far can be read and carries no final line break.
    EXPECT_EQ(sTexteGenerateurYAML(pi), "a: 1");
    pi->vPreGenereMembre(L"list");
    // The tag set before a sequence leaves no trace in the expected text, whereas the anchor set
    // after it appears as "&l".
    pi->vGenereTag(L"!ignored");
    pi->vGenereAncre(L"l");
    pi->vPreGenereTableau();
    for (const wchar_t* psz : {L"x", L"y"}) {
        pi->vPreGenereElement();
        const CAny v = AnyTexteYAML(psz);
        pi->vbGenereValeur(&v);
        pi->vPostGenereElement(0);
    }
    pi->vPreGenereElement();
    pi->vPreGenereObjet();
    // Neither this member nor the element around it gets its closing call; closing the mapping and
    // the sequence is enough for the expected text. The accented key comes out as UTF-8, two bytes
    // for each accented letter.
    pi->vPreGenereMembre(L"\u00e9t\u00e9");
    pi->vbGenereValeur(&un);
    pi->vPostGenereObjet(0);
    pi->vPostGenereTableau(0);
    pi->vPreGenereMembre(L"again");
    pi->vGenereAlias(L"l");
    pi->vPostGenereObjet(0);
    const std::string s = sTexteGenerateurYAML(pi);
    EXPECT_EQ(s, "a: 1\nlist: &l\n  - x\n  - y\n  - \xc3\xa9t\xc3\xa9: 1\nagain: *l");
    // An emitter error stops the output; what was written stays.
    pi->vPostGenereTableau(0);
    // The root mapping is already closed, so the call above had no sequence to close; this one
    // must then add nothing to s.
    pi->vPreGenereObjet();
    EXPECT_EQ(sTexteGenerateurYAML(pi), s);
    pi->vRelease();
    // Read back by PyYAML: the alias is the same list.
    std::string sPython;
    // The bytes are decoded explicitly, so the locale of Python's input plays no part. "is"
    // compares identity: a list written out twice would be equal but would print False.
    ASSERT_TRUE(bPeerPythonEntree("import sys, yaml\nd = yaml.safe_load(sys.stdin.buffer.read().decode())\n"
                                  "print(d['list'] is d['again'], repr(d['list']))\n",
                                  s, sPython));
    EXPECT_EQ(sPython, "True ['x', 'y', {'\xc3\xa9t\xc3\xa9': 1}]\n");
}

TEST_F(GenerateurYAML, EveryKindOfValue) {
    // The value keeps its 7 under the null flag, and the table expects "7": the flag does not
    // change what is written. The "~" is expected for a CAny that was given no type.
    CAny nul = AnyYAML<int32_t>(ANYTYPE_KLI4, 7);
    nul.SetNull();
    // Digits run from year to milliseconds: 20240131 then 102030500 gives 2024-01-31T10:20:30.500.
    CAny dt = AnyTexteYAML(L"20240131102030500", ANYTYPE_KLDATETIME);
    CAny bin;
    bin.__SetType(ANYTYPE_KLBIN);
    // The length 3 leaves out the literal's terminator; with it the base64 text would no longer be
    // "YWJj".
    bin.SetValue("abc", 3);
    CAny a8;
    a8.__SetType(ANYTYPE_KLDSTRA);
    a8.SetValueFromANSI("ascii: text");
    const struct {
        const char* pszNom;
        CAny v;
        const char* pszAttendu;
    } cas[] = {
        {"empty", CAny(), "~"},
        {"true", AnyYAML<int32_t>(ANYTYPE_KLBOOL, 1), "true"},
        {"false", AnyYAML<int32_t>(ANYTYPE_KLBOOL, 0), "false"},
        {"int4", AnyYAML<int32_t>(ANYTYPE_KLI4, -42), "-42"},
        {"int8", AnyYAML<int64_t>(ANYTYPE_KLI8, 12345678901LL), "12345678901"},
        {"real", AnyYAML<double>(ANYTYPE_KLR8, 1.5), "1.5"},
        {"null-flagged", nul, "7"},
        {"string", AnyTexteYAML(L"two words"), "two words"},
        {"string to quote", AnyTexteYAML(L"a: b"), "\"a: b\""},
        {"empty string", AnyTexteYAML(L""), "\"\""},
        {"8-bit string", a8, "\"ascii: text\""},
        {"date", AnyTexteYAML(L"20240131", ANYTYPE_KLDATEW), "!!timestamp 2024-01-31"},
        {"time", AnyTexteYAML(L"102030500", ANYTYPE_KLTIMEW), "!!timestamp 10:20:30.500"},
        {"date-time", dt, "!!timestamp 2024-01-31T10:20:30.500"},
        {"duration", AnyYAML<int64_t>(ANYTYPE_KLDUREE, 90000), "90000"},
        {"binary", bin, "!!binary \"YWJj\""},
    };
    // Comparison is on the whole text, so quotes and tags count too; the row's name tells which
    // case failed.
    for (const auto& c : cas) EXPECT_EQ(sValeurEcriteYAML(c.v), c.pszAttendu) << c.pszNom;
}

TEST_F(GenerateurYAML, KeptComments) {
    YAML::detail::presentation liste;
    liste.AjouteCommentaire("note");
    liste.AjouteRetour();
    liste.AjouteCommentaire("second");
    // The constructor takes the blocks out of liste instead of copying them, which the next check
    // confirms; liste must not be expected to hold them afterwards.
    IPresentationYAML* piP = new CPresentationYAML(liste);
    EXPECT_TRUE(liste.tabBlocs.empty());
    IGenerateurYAML* pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
    // The writer does not use up the caller's reference: piP is given new text below, passed to a
    // second writer, and released once at the end.
    pi->vGenereCommentaire(piP, false);
    EXPECT_EQ(sTexteGenerateurYAML(pi), "# note\n# second");
    pi->vRelease();
    // After content, two spaces; a line feed in a comment continues it.
    piP->vSetPresentation(L"one\ntwo");
    pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
    pi->vPreGenereObjet();
    pi->vPreGenereMembre(L"a");
    const CAny un = AnyYAML<int32_t>(ANYTYPE_KLI4, 1);
    pi->vbGenereValeur(&un);
    pi->vGenereCommentaire(piP, true);
    pi->vPreGenereMembre(L"b");
    pi->vbGenereValeur(&un);
    pi->vPostGenereObjet(0);
    // The second comment line is aligned under the first: "a: 1" takes 4 columns and the two
    // spaces bring "#" to column 6, hence six spaces before "# two". The key b then starts on its
    // own line with no blank line between.
    EXPECT_EQ(sTexteGenerateurYAML(pi), "a: 1  # one\n      # two\nb: 1");
    pi->vRelease();
    piP->Release();
}

// Written documents read back by yaml-cpp to the same values, binary and
// timestamps included.
TEST_F(GenerateurYAML, ReadBackByYamlCpp) {
    IGenerateurYAML* pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
    CAny bin;
    bin.__SetType(ANYTYPE_KLBIN);
    // The first byte is zero, so the length must be given; anything that stops at a terminator
    // would see an empty value.
    bin.SetValue("\x00\xff\x10", 3);
    // Written plain, this text would read back as a list entry followed by a comment, so it comes
    // back whole only if the writer quotes it.
    const CAny texte = AnyTexteYAML(L"- not a list\n# nor a comment");
    const CAny date = AnyTexteYAML(L"20240131", ANYTYPE_KLDATEW);
    pi->vPreGenereObjet();
    pi->vPreGenereMembre(L"bin");
    pi->vbGenereValeur(&bin);
    pi->vPreGenereMembre(L"text");
    pi->vbGenereValeur(&texte);
    pi->vPreGenereMembre(L"date");
    pi->vbGenereValeur(&date);
    pi->vPostGenereObjet(0);
    const std::string s = sTexteGenerateurYAML(pi);
    pi->vRelease();
    const YAML::Node n = YAML::Load(s);
    const YAML::Binary b = n["bin"].as<YAML::Binary>();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), b.size()), std::string("\x00\xff\x10", 3));
    EXPECT_EQ(n["text"].as<std::string>(), "- not a list\n# nor a comment");
    // "!!" is YAML's short form of the prefix "tag:yaml.org,2002:", so the "!!timestamp" written
    // appears here in full.
    EXPECT_EQ(n["date"].Tag(), "tag:yaml.org,2002:timestamp");
    // And by our own reader.
    IElementYAML* piDoc = piGetFactoryYAML()->vpiAnalyse(s.c_str(), nullptr);
    ASSERT_NE(piDoc, nullptr);
    CVisiteurTexteYAML v;
    piDoc->veParcourt(v);
    // Each value shows its type number, then its content: binary as hexadecimal under 28, text
    // under 16, and the date under 24, back in the digits it was built from.
    EXPECT_EQ(v.m_s, "{bin=28:00ff10,text=16:- not a list\n# nor a comment,date=24:20240131,}");
    piDoc->vRelease();
}
