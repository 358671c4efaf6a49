// Typed payloads: raw texts made from the content kinds and recognised back,
// with module 10's variables and position objects behind a small virtual
// machine; escaped MECARD and WIFI fields, values after leading spaces,
// numbers independent of the locale and a bounded e-mail count.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "barcodes/contenu/DecodeSousTypeContenu.h"
#include "barcodes/contenu/EncodeSousTypeContenu.h"
#include "barcodes/entree/ErreurModule40.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/abi/IGeoPosition.h"
#include "base/abi/IObjetBase.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/gdi/ParamCodeBarre.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostServices.h"
#include "host/services/HostGeoPosition.h"
#include "host/services/HostVM.h"

// The C library keeps a copy of LOCPATH per locale loaded through it (the
// generated French locale below); only that allocation is let through.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

namespace {

using S = CSousTypeContenu;

// A counted position object standing in for module 10's. It deletes itself when its count reaches
// 0, so it must be created with new.
class CPosition final : public IObjetBase, public IGeoPosition {
public:
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        // The count is copied first because the member can no longer be read once the object is
        // deleted.
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    // Adds no reference: the pointer is valid while the object is held elsewhere, and its user
    // must not release it.
    IGeoPosition* vpiGetIGeoPosition() override { return this; }
    double vdGetLatitude() override { return m_dLat; }
    void vSetLatitude(double d) override { m_dLat = d; }
    double vdGetLongitude() override { return m_dLon; }
    void vSetLongitude(double d) override { m_dLon = d; }
    double vdGetAltitude() override { return m_dAlt; }
    void vSetAltitude(double d) override { m_dAlt = d; }
    bool vbAltitudeValide() override { return m_bAlt; }
    void vSetAltitudeValide(bool b) override { m_bAlt = b; }

    int m_nRef = 1;
    double m_dLat = 0, m_dLon = 0, m_dAlt = 0;
    // Kept apart from the altitude itself, so that an altitude of 0 differs from no altitude.
    bool m_bAlt = false;
};

// Module 10's variables as texts; some can be made unreadable.
class CVMContenu final : public IVM {
public:
    // Counts the read before any refusal, so m_nLectures also shows refused attempts. A variable
    // never assigned reads as an empty text with success; another module or an unreadable variable
    // answers 0.
    int bLitVariableComposante(int nModule, int nVariable, int nIndice, CAny* pv, CXError*) override {
        ++m_nLectures[{nVariable, nIndice}];
        if (nModule != 10 || m_illisibles.count(nVariable)) return 0;
        auto it = m_vars.find({nVariable, nIndice});
        S::s_SetTexte(pv, it == m_vars.end() ? std::wstring() : it->second);
        return 1;
    }
    // Stores the value as text and refuses one that has none. Unlike a read, an assignment here
    // does not look at m_illisibles.
    int bAffecteVariableComposante(int nModule, int nVariable, int nIndice, const CAny* pv, CXError*) override {
        std::wstring s;
        if (nModule != 10 || !S::s_bTexte(*pv, &s)) return 0;
        m_vars[{nVariable, nIndice}] = s;
        return 1;
    }
    void* piCreeObjet(void* piType, CXError*) override {
        // The type is recognised by its address, so it must be the very object that SetUp
        // registers with the global factory.
        if (!m_bPositions || piType != &TypePosition()) return nullptr;
        // The caller takes the void* back as an IObjetBase*. The cast keeps that address right,
        // since CPosition has two bases.
        return static_cast<IObjetBase*>(new CPosition());
    }
    static kvhost::CTypeHote& TypePosition() {
        static kvhost::CTypeHote t{contenu::TYPE_GEOPOSITION};
        return t;
    }
    // Index -1 stands for a variable without an index. Reading through operator[] creates a
    // missing entry, so a test for absence must use m_vars.count instead.
    std::wstring Var(int n, int i = -1) { return m_vars[{n, i}]; }

    std::map<std::pair<int, int>, std::wstring> m_vars;
    std::map<std::pair<int, int>, int> m_nLectures;
    // Holds variable numbers without index: marking one makes all its indices unreadable.
    std::set<int> m_illisibles;
    bool m_bPositions = true;
};

std::wstring Texte(const CAny& v) {
    std::wstring s;
    EXPECT_TRUE(S::s_bTexte(v, &s));
    return s;
}

CAny Valeur(const std::wstring& s) {
    CAny v;
    S::s_SetTexte(&v, s);
    return v;
}

class SousTypeContenu : public CFixtureBARC {
protected:
    // The position type of module 10, known to the host's global factory.
    void SetUp() override {
        CFixtureBARC::SetUp();
        // The factory pointer is shared by the whole process, so the former one is kept here and
        // put back by TearDown.
        m_piFabriqueAvant = CInformationDLL::ms_piGlobalFactory;
        CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
        kvhost::AjouteTypeGlobal(contenu::TYPE_GEOPOSITION, &CVMContenu::TypePosition());
    }
    void TearDown() override {
        // Puts the host's type back while the host's factory is still current, so later tests do
        // not get the type of CVMContenu.
        kvhost::AjouteTypeGlobal(contenu::TYPE_GEOPOSITION, kvhost::TypeGeoPosition());
        CInformationDLL::ms_piGlobalFactory = m_piFabriqueAvant;
        CFixtureBARC::TearDown();
    }
    IGlobalFactory* m_piFabriqueAvant = nullptr;

    // Encodes through a parameter set; the set's text, and whether it worked.
    std::pair<bool, std::wstring> Encode(int nType, int nKind, const CAny& v, IVM* piVM, unsigned* pnErreur = nullptr) {
        CParamCodeBarre p;
        p.vSetTypeCodeBarre(static_cast<eTYPECODEBARRE>(nType));
        p.vSetSousTypeEncodage(static_cast<ETypeSousEncodage>(nKind));
        // A text set beforehand, so that a refused encoding can be seen to clear it and not merely
        // to leave an empty set empty.
        p.vSetChaine(L"before");
        _CXErrorModule40 err;
        const bool b = CEncodeSousTypeContenu::bEncodeSousTypeContenu(&p, v, &err, piVM);
        if (pnErreur) *pnErreur = err.nGetUserErrorCode();
        return {b, p.vpszGetChaine()};
    }
    // Gives the kind recognised and its value. Decoding is expected to succeed for any input used
    // here: a text that matches no kind comes back unchanged as kind 1.
    std::pair<int, CAny> Decode(const std::wstring& s, IVM* piVM) {
        CAny v;
        ETypeSousEncodage e = SOUSENC_AUCUN;
        EXPECT_TRUE(CDecodeSousTypeContenu::__bDecodeSousTypeContenu(s, &v, &e, piVM));
        return {e, v};
    }
};

TEST_F(SousTypeContenu, TextKindsEncodeAsTheirRawText) {
    // Bar-code type, kind, value, raw text expected. A value that already has its prefix is kept
    // as it is, and a telephone number stops at the first line break. An SMS without a number gets
    // a space in its place. WIFI takes name, security and password separated by tabs; with fewer
    // than three parts the text is left alone.
    const std::tuple<int, int, std::wstring, std::wstring> cas[] = {
        {23, 2, L"0123456789", L"tel:0123456789"},
        {23, 2, L"TEL:99", L"TEL:99"},
        {23, 2, L"12\r\n34", L"tel:12"},
        {23, 2, L"12\n34", L"tel:12"},
        {5, 2, L"0123456789", L"0123456789"},  // Code 128: always text
        {21, 2, L"\r\nx", L"\r\nx"},           // empty first line: text
        {23, 3, L"0612\r\nHello", L"sms:0612?body=Hello"},
        {23, 3, L"\r\nHello", L"sms: ?body=Hello"},
        {23, 3, L"0612", L"sms:0612"},
        {22, 4, L"a@b.c", L"mailto:a@b.c"},
        {25, 7, L"x.org", L"urlto::x.org"},
        {23, 8, L"app", L"market://search?q=pname:app"},
        {23, 9, L"Net\tWPA\tpw", L"WIFI:T:WPA;S:Net;P:pw;;"},
        {23, 9, L"My;Net\tWPA\tp:w\\,\"", L"WIFI:T:WPA;S:My\\;Net;P:p\\:w\\\\\\,\\\";;"},
        {23, 9, L"wifi:S:x;;", L"wifi:S:x;;"},
        {23, 9, L"only\tone", L"only\tone"},
        {23, 1, L"abc", L"abc"},
        {23, 0, L"abc", L"abc"},
    };
    for (const auto& [nType, nKind, sIn, sOut] : cas) {
        const auto [b, s] = Encode(nType, nKind, Valeur(sIn), nullptr);
        EXPECT_TRUE(b) << nKind;
        EXPECT_EQ(s, sOut) << nKind;
    }
}

TEST_F(SousTypeContenu, RawTextsAreRecognised) {
    // Raw text, kind, value expected. WIFI fields may come in any order: the last S wins and
    // missing ones stay empty, hence "b" followed by two tabs. The SMS body is looked for among
    // the parameters and ends at the next ampersand. What follows a question mark is dropped for
    // mailto but kept for urlto.
    const std::tuple<std::wstring, int, std::wstring> cas[] = {
        {L"SMS:0612?body=Hello", 3, L"0612\r\nHello"},
        {L"mms:0612?x=1&body=Hi&y=2", 3, L"0612\r\nHi"},
        {L"SMS:?body=Hi", 3, L"\r\nHi"},
        {L"SMSTO:0612", 1, L"SMSTO:0612"},
        {L"mailto:a@b.c?subject=x", 4, L"a@b.c"},
        {L"WIFI:S:net;T:WPA;P:pw;;", 9, L"net\tWPA\tpw"},
        {L"WIFI:S:My\\;Net;T:WPA;P:p\\:w\\\\;;", 9, L"My;Net\tWPA\tp:w\\"},
        {L"WIFI:S:a;S:b;;P:x;", 9, L"b\t\t"},
        {L" tel:123", 2, L"123"},  // the value follows the prefix, not the first characters
        {L"t\u00e9l:5", 2, L"5"},
        {L"market://search?q=pname:app", 8, L"app"},
        {L"urlto::x?y", 7, L"x?y"},
        {L"MECARD:N:X;;", 1, L"MECARD:N:X;;"},  // no virtual machine
        {L"geo:1,2", 1, L"geo:1,2"},
        {L"", 1, L""},
    };
    for (const auto& [sIn, nKind, sOut] : cas) {
        auto [e, v] = Decode(sIn, nullptr);
        EXPECT_EQ(e, nKind) << sIn;
        EXPECT_EQ(Texte(v), sOut) << sIn;
    }
}

TEST_F(SousTypeContenu, SmsExchangesItsPartsWithModule10) {
    CVMContenu vm;
    Decode(L"SMS:0612?body=Hello", &vm);
    EXPECT_EQ(vm.Var(47), L"0612");
    EXPECT_EQ(vm.Var(48), L"Hello");
    // Encoding takes the body from variable 46, while decoding wrote it to 48: "Hi" is expected
    // below, not "Hello". The number comes from 47 both ways.
    vm.m_vars[{46, -1}] = L"Hi";
    EXPECT_EQ(Encode(23, 3, CAny(), &vm).second, L"sms:0612?body=Hi");
    vm.m_illisibles.insert(47);
    EXPECT_FALSE(Encode(23, 3, CAny(), &vm).first);
    unsigned nErr = 0;
    // A value without type sends the encoder to the variables; with no virtual machine to read
    // them it refuses and clears the text.
    const auto r = Encode(23, 3, CAny(), nullptr, &nErr);
    EXPECT_FALSE(r.first);
    EXPECT_EQ(r.second, L"");
    EXPECT_EQ(nErr, 33u);
}

TEST_F(SousTypeContenu, ContactsEncodeFromModule10) {
    CVMContenu vm;
    unsigned nErr = 0;
    // Every variable reads as an empty text here, which leaves no field to write and makes the
    // encoding fail.
    auto r = Encode(23, 5, CAny(), &vm, &nErr);
    EXPECT_FALSE(r.first);  // nothing to encode
    EXPECT_EQ(nErr, 33u);
    vm.m_vars[{90, -1}] = L"19900101";
    EXPECT_EQ(Encode(23, 5, CAny(), &vm).second, L"MECARD:BDAY:19900101;;");
    // Each variable feeds one field. 86 is followed by a comma, then 87 and 88: "Doe,John Q". The
    // empty second e-mail is skipped, and 98 and 112 each give a TEL. In the address, the comma
    // inside 93 becomes a space and the double space of 94 is reduced, because the comma separates
    // the street from "75000 FR".
    vm.m_vars = {{{86, -1}, L"Doe"}, {{87, -1}, L"John"}, {{88, -1}, L"Q"}, {{115, -1}, L"2"},
                 {{114, 1}, L"j@d.e"}, {{114, 2}, L""}, {{98, -1}, L"1"}, {{112, -1}, L"7"},
                 {{93, -1}, L"1 Main,St"}, {{94, -1}, L"Apt  2"}, {{95, -1}, L"75000"}, {{97, -1}, L"FR"},
                 {{92, -1}, L"a;b"}, {{113, -1}, L"http://x"}};
    EXPECT_EQ(Encode(23, 5, CAny(), &vm).second,
              L"MECARD:N:Doe,John Q;EMAIL:j@d.e;TEL:1;TEL:7;ADR:1 Main St Apt 2,75000 FR;NOTE:a\\;b;URL:http\\://x;;");
    // Variable 164 works as a switch: once it cannot be read, the contact is refused although all
    // its fields are still there.
    vm.m_illisibles.insert(164);
    EXPECT_FALSE(Encode(23, 5, CAny(), &vm).first);
    EXPECT_FALSE(Encode(23, 5, CAny(), nullptr, &nErr).first);
    EXPECT_EQ(nErr, 33u);
}

TEST_F(SousTypeContenu, EmailCountIsBounded) {
    CVMContenu vm;
    vm.m_vars[{115, -1}] = L"2000000000";
    // Addresses are indexed from 1 and the empty ones before this are passed over, not taken as
    // the end of the list.
    vm.m_vars[{114, 3}] = L"c@d";
    EXPECT_EQ(Encode(23, 5, CAny(), &vm).second, L"MECARD:EMAIL:c@d;;");
    // The announced count of two thousand million is cut to NB_EMAIL_MAX: that index is read once
    // and the next one not at all.
    EXPECT_EQ(vm.m_nLectures[std::make_pair(114, contenu::NB_EMAIL_MAX)], 1);
    EXPECT_EQ(vm.m_nLectures.count(std::make_pair(114, contenu::NB_EMAIL_MAX + 1)), 0u);
    // A negative count reads no address, although index 3 still holds one. The birth date set next
    // keeps the contact from being empty, which would be refused.
    vm.m_vars[{115, -1}] = L"-5";
    vm.m_vars[{90, -1}] = L"x";
    EXPECT_EQ(Encode(23, 5, CAny(), &vm).second, L"MECARD:BDAY:x;;");
}

TEST_F(SousTypeContenu, ContactsDecodeIntoModule10AndRoundTripWithSeparators) {
    CVMContenu vm;
    // The double semicolon ends the contact, so the NOTE after it is ignored. The two telephones
    // go to variables 98 and 100, and the single address sets the count 115 to 1.
    auto [e, v] = Decode(L"MECARD:N:X,Y;TEL:1;TEL:2;EMAIL:Z;;NOTE:lost;", &vm);
    EXPECT_EQ(e, 5);
    // The content lives in module 10's variables; the value itself is an empty text.
    EXPECT_EQ(Texte(v), L"");
    EXPECT_EQ(vm.Var(86), L"X");
    EXPECT_EQ(vm.Var(87), L"Y");
    EXPECT_EQ(vm.Var(98), L"1");
    EXPECT_EQ(vm.Var(100), L"2");
    EXPECT_EQ(vm.Var(115), L"1");
    EXPECT_EQ(vm.Var(114, 1), L"Z");
    EXPECT_EQ(vm.m_vars.count(std::make_pair(92, -1)), 0u);

    CVMContenu a;
    // Separators, quotes and a backslash inside the fields. Unescaped, the comma in the name would
    // split it as "X,Y" is split above, and a semicolon would end the field.
    a.m_vars = {{{86, -1}, L"O;Brien, \"Pat\""}, {{87, -1}, L"Jo:Ann\\"}, {{90, -1}, L"b;d"}, {{113, -1}, L"u:r,l"}};
    const std::wstring sBrut = Encode(23, 5, CAny(), &a).second;
    CVMContenu b;
    EXPECT_EQ(Decode(sBrut, &b).first, 5) << sBrut;
    for (int n : {86, 87, 90, 113}) EXPECT_EQ(b.Var(n), a.Var(n)) << n << " " << sBrut;

    // With the contact switch unreadable, the same kind of text is not an error but plain text,
    // kind 1.
    vm.m_illisibles.insert(164);
    EXPECT_EQ(Decode(L"MECARD:N:X;;", &vm).first, 1);
}

TEST_F(SousTypeContenu, PositionsWithAndWithoutAltitude) {
    CVMContenu vm;
    // Decodes a text into a position, checks the object made and encodes it again; gives both
    // results for comparison.
    auto lit = [&](const std::wstring& s) {
        auto [e, v] = Decode(s, &vm);
        EXPECT_EQ(e, 6) << s;
        EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLMOSA);
        IObjetBase* pi = nullptr;
        // The value holds the object's pointer in its bytes. Copying it out adds no reference, so
        // pi is usable only while v lives; the fields are therefore read before returning.
        std::memcpy(&pi, v.pbyGetValeur(), sizeof pi);
        auto* p = static_cast<CPosition*>(pi->vpiGetIGeoPosition());
        EXPECT_EQ(p->m_nRef, 1);  // held by the value alone
        // Encoding a position needs no virtual machine, since the object itself answers for its
        // coordinates.
        return std::make_tuple(p->m_dLat, p->m_dLon, p->m_dAlt, p->m_bAlt, Encode(23, 6, v, nullptr).second);
    };
    // Six decimals are written, and the altitude is left out when it is not valid.
    EXPECT_EQ(lit(L"geo:48.85,2.35"), std::make_tuple(48.85, 2.35, 0.0, false, std::wstring(L"geo:48.850000,2.350000")));
    // The prefix is accepted in capitals and a number may have an exponent: -1e1 is -10. A part
    // that is not a number counts as 0 without refusing the text, and a third part makes the
    // altitude valid.
    EXPECT_EQ(lit(L"GEO:-1e1,x,35"), std::make_tuple(-10.0, 0.0, 35.0, true, std::wstring(L"geo:-10.000000,0.000000,35.000000")));
    // A locale with decimal commas (generated into a temporary directory
    // when the system has none) changes neither direction.
    const std::string sAvant = std::setlocale(LC_NUMERIC, nullptr);
    const std::string sRep = ::testing::TempDir() + "kvloc_contenu";
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        ASSERT_EQ(std::system(("mkdir -p " + sRep + " && localedef -i fr_FR -f UTF-8 " + sRep + "/fr_FR.UTF-8 >/dev/null 2>&1").c_str()), 0);
        // The C library looks for locales in LOCPATH when it loads one, so it must be set before
        // the second setlocale.
        setenv("LOCPATH", sRep.c_str(), 1);
        ASSERT_TRUE(std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"));
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    // Proves that the comma locale is really in force; otherwise the check on r would pass without
    // testing anything.
    EXPECT_STREQ(buf, "1,5");
    const auto r = lit(L"geo:48.85,2.35,1.5");
    // The former locale returns before the comparison, so a failed check cannot leave the comma
    // locale to later tests.
    std::setlocale(LC_NUMERIC, sAvant.c_str());
    unsetenv("LOCPATH");
    EXPECT_EQ(r, std::make_tuple(48.85, 2.35, 1.5, true, std::wstring(L"geo:48.850000,2.350000,1.500000")));
    unsigned nErr = 0;
    // A position has to be an object: a text that looks like coordinates is refused with error 33.
    EXPECT_FALSE(Encode(23, 6, Valeur(L"48,2"), nullptr, &nErr).first);
    EXPECT_EQ(nErr, 33u);
    // When the virtual machine cannot create the position, the text is kept as plain text, kind 1,
    // and decoding still succeeds.
    vm.m_bPositions = false;
    EXPECT_EQ(Decode(L"geo:1,2", &vm).first, 1);
}

// Module 10's variables through slots 334 and 335: read and assigned as
// texts by module, variable and index; an unreadable variable refuses both.
TEST_F(SousTypeContenu, HostVariablesOfOtherModules) {
    kvhost::CHostVM vm;
    IVM* pi = &vm;
    vm.SetVariableComposante(10, 114, 2, L"a@b");
    CAny v;
    EXPECT_EQ(pi->bLitVariableComposante(10, 114, 2, &v, nullptr), 1);
    EXPECT_EQ(Texte(v), L"a@b");
    // Index 1 was never assigned: it reads as an empty text with success, which differs from the
    // refusal of an unreadable variable.
    EXPECT_EQ(pi->bLitVariableComposante(10, 114, 1, &v, nullptr), 1);
    EXPECT_EQ(Texte(v), L"");
    CAny w;
    w.__SetType(ANYTYPE_KLDSTRW, 0);
    w.SetValueFromUNICODE(L"0612");
    EXPECT_EQ(pi->bAffecteVariableComposante(10, 47, -1, &w, nullptr), 1);
    EXPECT_EQ(vm.sGetVariableComposante(10, 47), L"0612");
    // Variables are kept by module as well: assigning 47 in module 10 leaves 47 of module 11
    // empty.
    EXPECT_EQ(vm.sGetVariableComposante(11, 47), L"");
    vm.SetVariableIllisible(10, 164, true);
    EXPECT_EQ(pi->bLitVariableComposante(10, 164, -1, &v, nullptr), 0);
    EXPECT_EQ(pi->bAffecteVariableComposante(10, 164, -1, &w, nullptr), 0);
    vm.SetVariableIllisible(10, 164, false);
    EXPECT_EQ(pi->bLitVariableComposante(10, 164, -1, &v, nullptr), 1);
}


// The payloads through the host's virtual machine: an SMS and a contact
// go to module 10's variables and come back; variable 164 switches contacts
// off.
TEST_F(SousTypeContenu, HostVirtualMachineRoundTrip) {
    kvhost::CHostVM vm;
    // Replaces the type registered by SetUp. TearDown registers this same one, so nothing has to
    // be undone here.
    kvhost::AjouteTypeGlobal(contenu::TYPE_GEOPOSITION, kvhost::TypeGeoPosition());  // the host's own type
    Decode(L"MECARD:N:Doe,Jo;TEL:1;EMAIL:a\\;b;;", &vm);
    EXPECT_EQ(vm.sGetVariableComposante(10, 86), L"Doe");
    EXPECT_EQ(vm.sGetVariableComposante(10, 114, 1), L"a;b");
    // The field order is the encoder's, not the input's: EMAIL now comes before TEL. The semicolon
    // was unescaped into the variable, as "a;b", and is escaped again on the way out.
    EXPECT_EQ(Encode(23, 5, CAny(), &vm).second, L"MECARD:N:Doe,Jo;EMAIL:a\\;b;TEL:1;;");
    auto [e, v] = Decode(L"geo:1.5,2.5,3", &vm);
    EXPECT_EQ(e, 6);
    EXPECT_EQ(Encode(23, 6, v, &vm).second, L"geo:1.500000,2.500000,3.000000");
    vm.SetVariableIllisible(10, 164, true);
    EXPECT_EQ(Decode(L"MECARD:N:X;;", &vm).first, 1);
    EXPECT_FALSE(Encode(23, 5, CAny(), &vm).first);
}

}  // namespace
