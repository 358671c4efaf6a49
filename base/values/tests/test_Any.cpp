// The shared value record: its byte layout read at raw offsets, the type
// switch and the Null flags, copies, swaps and transfers with their reference
// counts, the typed readers, the hash and the making private of shared text.
#include <cstring>
#include <string>
#include <vector>

#include "base/dates/XTime.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyTestOutils.h"
#include "base/values/AnyHolder.h"

namespace {

using WStr = CXYString<wchar_t>;
using AStr = CXYString<char>;

// A wide string value holding a new buffer with the text.
void PoseW(CAny& a, const wchar_t* psz) {
    // The type goes first, so that the storage holds a wide string handle when SetValue shares the
    // buffer. The local string gives up its own reference at the return, which leaves the value as
    // the sole holder: callers rely on a count of 1.
    a.__SetType(ANYTYPE_KLDSTRW);
    WStr s(psz);
    a.SetValue(&s);
}

// The data bytes of a value, as its holder copies them.
std::string Donnees(const CAny& a) {
    TAILLEANY n = 0;
    if (a.nGetDataSize(&n) >= 100) return "<err>";
    // The buffer is filled with 0xAA rather than zero, so a byte the holder fails to write shows
    // up when the result is compared with expected zeros.
    std::string s(static_cast<size_t>(n), '\xAA');
    a.nFillDataBuffer(s.data());
    return s;
}

using AnyRecord = AnyTest;

// Fixes the offsets that raw readers depend on: leading word at 0, holder table pointer at 4, type
// word at 12, storage at 16. With an alignment of 4 the pointer at 4 need not lie on an 8-byte
// boundary, hence the reads through LitBrut.
TEST_F(AnyRecord, LayoutAtRawOffsets) {
    static_assert(sizeof(CAny) == 56);
    static_assert(alignof(CAny) == 4);
    CAny a;
    a.SetMotEntete(0x11223344);
    EXPECT_EQ(LitBrut<uint32_t>(a, 0), 0x11223344u);
    EXPECT_EQ(LitBrut<const void*>(a, 4), &CAny_Intern::ms_stTable);
    EXPECT_EQ(LitBrut<uint16_t>(a, 12), 0);

    a.__SetType(ANYTYPE_KLI4);
    int32_t n = -5;
    a.SetValue(&n);
    a.SetNull();
    a.SetNullBD();
    // The type word carries the code in its low byte and the flags above it: 8 for the 4-byte
    // integer, plus 0x500 for Null and database NULL together.
    EXPECT_EQ(LitBrut<uint16_t>(a, 12), 0x508);
    EXPECT_EQ(LitBrut<int32_t>(a, 16), -5);
    EXPECT_EQ(LitBrut<const void*>(a, 4), a.pstGetTable());
    EXPECT_NE(a.pstGetTable(), &CAny_Intern::ms_stTable);
    EXPECT_EQ(LitBrut<uint32_t>(a, 0), 0x11223344u) << "the leading word is not part of the value";

    // The holder's operations receive the holder's address (record + 4).
    TAILLEANY nTaille = 0;
    EXPECT_EQ(a.pstGetTable()->nGetSize(reinterpret_cast<unsigned char*>(&a) + 4, &nTaille), 0);
    EXPECT_EQ(nTaille, 4);

    // A wide string stores its handle at 16.
    CAny s;
    PoseW(s, L"xy");
    const wchar_t* p = LitBrut<const wchar_t*>(s, 16);
    EXPECT_EQ(std::wstring(p), L"xy");
    EXPECT_EQ(CBaseStrMem::s_nGetRefCount(p), 1);
}

// One type switch: the code asked for, the code then stored (an alias or an unknown code changes
// it), and the bytes expected from Donnees, where "<err>" means the holder reports no data.
struct CasType {
    uint16_t nDemande;
    uint16_t nStocke;
    std::string sDonnees;  // the data bytes of the new value
};

TEST_F(AnyRecord, TypeSwitchInitialisesEachType) {
    using namespace std::string_literals;
    const std::string z16(16, '\0');
    // The s suffix keeps the embedded zeros: "\0\0\0\0"s has length 4, where a plain literal would
    // give an empty string. Texts count their terminator and wchar_t takes 4 bytes, so an empty
    // wide string gives 4 bytes, and a wide date of 8 characters gives (8 + 1) * 4 = 36.
    const CasType cas[] = {
        {0, 0, "<err>"},
        {ANYTYPE_KLBOOL, 1, "\0\0\0\0"s},
        {ANYTYPE_KLUI1, 2, "\0"s},
        {ANYTYPE_KLI2, 7, "\0\0"s},
        {ANYTYPE_KLI8, 9, std::string(8, '\0')},
        {ANYTYPE_KLI8_ALIAS, 9, std::string(8, '\0')},
        {20, 0, "<err>"},
        {200, 0, "<err>"},
        {0x10C, 12, std::string(8, '\0')},  // the low byte chooses
        {ANYTYPE_KLCY, 10, std::string(10, '\0')},
        {ANYTYPE_KLDSTRW, 16, "\0\0\0\0"s},
        {ANYTYPE_KLDSTRW_148, 148, "\0\0\0\0"s},
        {ANYTYPE_KLDSTRA, 19, "\0"s},
        {ANYTYPE_KLPSTRA, 18, "\0"s},
        {ANYTYPE_KLCARA, 17, "\0"s},
        {ANYTYPE_KLDATEA, 128, std::string(9, '\0')},
        {ANYTYPE_KLTIMEA, 129, "000000000\0"s},
        {ANYTYPE_KLDATEW, 24, std::string(36, '\0')},
        {ANYTYPE_KLDATETIME, 26, std::string(8, '\0')},
        {ANYTYPE_KLDUREE, 27, std::string(8, '\0')},
        {ANYTYPE_KLPOINT, 150, std::string(8, '\0')},
        {ANYTYPE_KLRECTANGLE, 151, z16},
        {ANYTYPE_KLUUID_128, 154, z16},
        {ANYTYPE_KLBUFFER, 29, ""},
        {ANYTYPE_KLOBJET_136, 136, std::string(8, '\0')},
        {ANYTYPE_KLMOSA, 111, std::string(8, '\0')},
    };
    for (const CasType& c : cas) {
        SCOPED_TRACE(c.nDemande);
        CAny a;
        // Leave something behind in the storage first.
        a.__SetType(ANYTYPE_KLR8);
        double d = 1.25;
        a.SetValue(&d);
        // The value already has type 12 here, yet the 0x10C case must come back zeroed: a request
        // that differs from the stored word counts as a switch, even when its low byte names the
        // same type.
        a.__SetType(c.nDemande);
        EXPECT_EQ(a.wGetType(), c.nStocke);
        EXPECT_EQ(Donnees(a), c.sDonnees);
    }

    CAny t;
    t.__SetType(ANYTYPE_KLTIMEW);
    EXPECT_EQ(TexteW(t), L"000000000");
    CAny n;
    n.__SetType(ANYTYPE_KLDATEW);
    EXPECT_EQ(TexteW(n), L"");
}

// Asking for the type already stored is a no-op while no flag is set. Code that needs a fresh
// value of the same type cannot count on the switch alone to reset it.
TEST_F(AnyRecord, SwitchKeepsTheValueUnlessAFlagIsSet) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    int32_t n = 42;
    a.SetValue(&n);
    a.__SetType(ANYTYPE_KLI4);
    EXPECT_EQ(LitBrut<int32_t>(a, 16), 42);
    // The second argument suppresses the initialisation: the type becomes an 8-byte real while the
    // storage still holds the bytes of the integer 42.
    a.__SetType(ANYTYPE_KLR8, 1);  // keep: the storage is left as it is
    EXPECT_EQ(LitBrut<int32_t>(a, 16), 42);
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    a.SetNull();
    a.__SetType(ANYTYPE_KLI4);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLI4) << "the flag is cleared";
    EXPECT_EQ(LitBrut<int32_t>(a, 16), 0) << "and the value re-initialised";

    // 15 is stored as 9, so asking for 15 again switches again.
    a.__SetType(ANYTYPE_KLI8_ALIAS);
    int64_t ll = 7;
    a.SetValue(&ll);
    a.__SetType(ANYTYPE_KLI8);
    EXPECT_EQ(LitBrut<int64_t>(a, 16), 7);
    a.__SetType(ANYTYPE_KLI8_ALIAS);
    EXPECT_EQ(LitBrut<int64_t>(a, 16), 0);
}

TEST_F(AnyRecord, InitialDateAndTimeTexts) {
    // The two initial texts are static members, shared with the other tests, so they are saved
    // here and put back after the loop. The checks in between are EXPECT, which do not leave the
    // function, so the restoring lines are reached after a failed check too.
    const wchar_t* pszDate = CDateTimeBase::ms_pszDateInitiale;
    const wchar_t* pszHeure = CDateTimeBase::ms_pszHeureInitiale;
    struct Cas {
        const wchar_t* pszDate;
        const wchar_t* pszHeure;
        const char* pszDateA;
        const char* pszHeureA;
    } cas[] = {
        {L"", L"0000", "", "000000000"},
        {nullptr, nullptr, "", "000000000"},
        {L"2024", L"1230", "2024", "123000000"},
        {L"20240131235", L"1234567890", "20240131", "123456789"},
    };
    // A date is cut to 8 characters but not padded: "2024" stays as it is and "20240131235" gives
    // "20240131". A time is cut to 9 and padded with zeros on the right: "1230" gives "123000000".
    // A null text counts as an empty one.
    for (const Cas& c : cas) {
        CDateTimeBase::ms_pszDateInitiale = c.pszDate;
        CDateTimeBase::ms_pszHeureInitiale = c.pszHeure;
        CAny d, h, dw, hw;
        d.__SetType(ANYTYPE_KLDATEA);
        h.__SetType(ANYTYPE_KLTIMEA);
        dw.__SetType(ANYTYPE_KLDATEW);
        hw.__SetType(ANYTYPE_KLTIMEW);
        EXPECT_EQ(TexteA(d), c.pszDateA);
        EXPECT_EQ(TexteA(h), c.pszHeureA);
        // The expected text is widened character by character, which is right because the cases
        // hold only digits.
        EXPECT_EQ(TexteW(dw), std::wstring(c.pszDateA, c.pszDateA + std::strlen(c.pszDateA)));
        EXPECT_EQ(TexteW(hw), std::wstring(c.pszHeureA, c.pszHeureA + std::strlen(c.pszHeureA)));
    }
    CDateTimeBase::ms_pszDateInitiale = pszDate;
    CDateTimeBase::ms_pszHeureInitiale = pszHeure;
}

TEST_F(AnyRecord, CopySharesStringsAndKeepsFlags) {
    CAny a;
    a.__SetType(ANYTYPE_KLDSTRW_149);
    WStr s(L"texte");
    a.SetValue(&s);
    a.SetNull();
    a.SetNullBD();
    a.SetMotEntete(9);
    CAny b(a);
    EXPECT_EQ(b.wGetType(), ANYTYPE_KLDSTRW | ANY_FLAGS) << "149 copies as 16, flags kept";
    EXPECT_EQ(TexteW(b), L"texte");
    // One reference each for s, a and b: the copy shares the buffer.
    EXPECT_EQ(s.nGetRefCount(), 3);
    EXPECT_EQ(b.dwGetMotEntete(), 0u) << "the leading word is not copied";

    CAny c;
    c.__SetType(ANYTYPE_KLI4);
    c.SetMotEntete(5);
    c = b;
    EXPECT_EQ(c.dwGetMotEntete(), 5u);
    EXPECT_EQ(s.nGetRefCount(), 4);
    // Self-assignment must neither drop the buffer nor count it twice.
    c = c;
    EXPECT_EQ(s.nGetRefCount(), 4);
    // Assigning an empty value releases the string c held, which takes the count from 4 back to 3.
    c = CAny();
    EXPECT_EQ(c.wGetType(), 0);
    EXPECT_EQ(s.nGetRefCount(), 3);

    // An empty Null value copies as an empty Null value.
    CAny v;
    v.SetNull();
    CAny w(v);
    EXPECT_EQ(w.wGetType(), ANY_FLAG_NULL);

    // Owned texts are copied, not shared.
    CAny p;
    p.SetPSTRX(L"abc");
    CAny q(p);
    const wchar_t *pp = nullptr, *pq = nullptr;
    p.nGetPCWSTR(&pp);
    q.nGetPCWSTR(&pq);
    EXPECT_NE(pp, pq);
    EXPECT_EQ(std::wstring(pq), L"abc");
}

// Unlike the string copy above, copying an object value loses the flags. The counts start at 1 for
// the test's own reference, then gain one for each value that holds the object.
TEST_F(AnyRecord, CopyOfObjectsTakesAReferenceAndDropsFlags) {
    int nDetruits = 0;
    auto* po = new CTestObjet(&nDetruits);
    {
        CAny a;
        a.__SetType(ANYTYPE_KLOBJET_142);
        a.SetValue(po);
        EXPECT_EQ(po->m_nRef, 2);
        a.SetValue(po);
        EXPECT_EQ(po->m_nRef, 2) << "setting the object already held changes nothing";
        a.SetNull();
        CAny b(a);
        EXPECT_EQ(b.wGetType(), ANYTYPE_KLOBJET_142) << "own code, no flag";
        EXPECT_EQ(po->m_nRef, 3);
        // The storage holds the IObjetBase address, which can differ from that of the full object,
        // so the comparison casts first.
        EXPECT_EQ(LitBrut<void*>(b, 16), static_cast<IObjetBase*>(po));
        // Text setters never take a text for an object.
        b.SetValueFromANSI("abcdefgh");
        // The size is in bytes: 8 characters of 4 bytes.
        b.SetValueFromUNICODE(L"abcdefgh", 32);
        EXPECT_EQ(LitBrut<void*>(b, 16), static_cast<IObjetBase*>(po));
    }
    // Both values are gone at the end of the block, so only the test's reference is left, and the
    // release below destroys the object.
    EXPECT_EQ(po->m_nRef, 1);
    po->vRelease();
    EXPECT_EQ(nDetruits, 1);

    // The same rules for type 111, with the database NULL flag: three references for pa, t and u,
    // and no flag on the copy.
    auto* pa = new CTestObjet();
    {
        CAny t;
        t.__SetType(ANYTYPE_KLMOSA);
        t.SetValue(pa);
        t.SetNullBD();
        CAny u(t);
        EXPECT_EQ(u.wGetType(), ANYTYPE_KLMOSA);
        EXPECT_EQ(pa->m_nRef, 3);
    }
    pa->vRelease();
}

TEST_F(AnyRecord, SwapExchangesEverythingButTheLeadingWord) {
    CAny a, b;
    PoseW(a, L"gauche");
    a.SetNull();
    a.SetMotEntete(1);
    b.__SetType(ANYTYPE_KLR8);
    double d = 2.5;
    b.SetValue(&d);
    b.SetMotEntete(2);
    const void* pBuffer = LitBrut<const void*>(a, 16);
    a.swap(b);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLR8);
    EXPECT_EQ(LitBrut<double>(a, 16), 2.5);
    EXPECT_EQ(b.wGetType(), ANYTYPE_KLDSTRW | ANY_FLAG_NULL);
    EXPECT_EQ(LitBrut<const void*>(b, 16), pBuffer);
    // The handle moves with its reference: a swap neither adds nor releases one.
    EXPECT_EQ(CBaseStrMem::s_nGetRefCount(pBuffer), 1);
    EXPECT_EQ(a.dwGetMotEntete(), 1u);
    EXPECT_EQ(b.dwGetMotEntete(), 2u);
}

TEST_F(AnyRecord, TransferReleasesTheOldValueAndOwnsTheNew) {
    const long nAvant = Alloc().nGetNbBufferVivant();
    CAny a;
    PoseW(a, L"ancien");
    WStr garde;
    a.nFillBuffer(&garde);
    // The second holder keeps the old buffer alive, so its count can still be read after the
    // transfer.
    EXPECT_EQ(garde.nGetRefCount(), 2);

    // A raw image of the storage: the record's 56 bytes less the 16 before it leave 40.
    unsigned char brut[40] = {};
    WStr nouveau(L"nouveau");
    // Detaching takes the handle from the string without releasing it, so the single reference can
    // pass to the value. Were it still attached, string and value would both release the same
    // reference.
    wchar_t* h = nouveau.pDetache();
    std::memcpy(brut, &h, sizeof h);
    // The flag set here must be gone afterwards: a transfer replaces the whole type word.
    a.SetNull();
    a.__TransfertValeurInterne(ANYTYPE_KLDSTRW, brut);
    EXPECT_EQ(garde.nGetRefCount(), 1) << "the old buffer lost the value's reference";
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRW);
    EXPECT_EQ(TexteW(a), L"nouveau");
    EXPECT_EQ(CBaseStrMem::s_nGetRefCount(h), 1);
    garde = WStr();
    // The old buffer died with its last holder, so the one extra live buffer is the transferred
    // text.
    EXPECT_EQ(Alloc().nGetNbBufferVivant(), nAvant + 1);

    // Into an object value of the same type: the object held is released.
    int nDetruits = 0;
    auto* p1 = new CTestObjet(&nDetruits);
    auto* p2 = new CTestObjet(&nDetruits);
    CAny o;
    o.__SetType(ANYTYPE_KLOBJET);
    o.SetValue(p1);
    // The value now has the only reference to p1, so its release by the transfer shows as a
    // destruction.
    p1->vRelease();
    // The bytes copied must be those of the interface pointer, as that is what the storage of an
    // object value holds.
    IObjetBase* pi2 = p2;
    std::memset(brut, 0, sizeof brut);
    std::memcpy(brut, &pi2, sizeof pi2);
    o.__TransfertValeurInterne(ANYTYPE_KLOBJET, brut);  // p2's reference passes to o
    EXPECT_EQ(nDetruits, 1);
    EXPECT_EQ(LitBrut<void*>(o, 16), pi2);

    // A decimal goes back to the factory.
    CAny dec;
    dec.__SetType(ANYTYPE_KLDECIMAL);
    // The type switch itself makes a decimal. piRes is a second one, and the count falls back to 1
    // once the transfer has returned the first to the factory.
    EXPECT_EQ(m_clFactory.nVivants(), 1);
    IDecimalVM* piRes = m_clFactory.piCreeDecimal(0);
    std::memset(brut, 0, sizeof brut);
    std::memcpy(brut, &piRes, sizeof piRes);
    dec.__TransfertValeurInterne(ANYTYPE_KLDECIMAL, brut);
    EXPECT_EQ(m_clFactory.nVivants(), 1);
    EXPECT_EQ(LitBrut<IDecimalVM*>(dec, 16), piRes);
}

TEST_F(AnyRecord, DecimalThroughTheFactory) {
    {
        CAny a;
        a.__SetType(ANYTYPE_KLDECIMAL);
        EXPECT_EQ(m_clFactory.m_nDerniereOption, 0);
        uint8_t aby[18];
        // Eighteen different bytes, so a shifted or shortened copy would show. The last one, 18,
        // has its high bit clear, which reads as positive.
        for (int i = 0; i < 18; ++i) aby[i] = static_cast<uint8_t>(i + 1);
        a.SetValue(aby, 18);
        a.SetNull();
        CAny b(a);
        EXPECT_EQ(m_clFactory.nVivants(), 2);
        EXPECT_EQ(b.wGetType(), ANYTYPE_KLDECIMAL | ANY_FLAG_NULL);
        auto* pb = LitBrut<CTestDecimal*>(b, 16);
        // Decimals are not shared: the copy has an object of its own, set once from the source.
        EXPECT_NE(pb, LitBrut<CTestDecimal*>(a, 16));
        EXPECT_EQ(pb->m_nAffectations, 1);
        EXPECT_EQ(Donnees(b), std::string(reinterpret_cast<char*>(aby), 18));
        // The pointer starts non-null to show that the failing call resets it.
        void* p = &a;
        EXPECT_EQ(a.nGetDataAdr(&p), 105);
        EXPECT_EQ(p, nullptr);
        EXPECT_TRUE(a.bIsPositive());
        // The last byte of the data form carries the sign, and 0x80 makes the decimal negative.
        aby[17] = 0x80;
        a.SetValue(aby, 18);
        EXPECT_FALSE(a.bIsPositive());
        EXPECT_EQ(b.dwGetHash(), 13u) << "a Null decimal has no data";
        EXPECT_NE(a.dwGetHash(), 13u);
    }
    // Without a factory the value holds no object and nothing breaks.
    gpiVMFactory = nullptr;
    CAny c;
    c.__SetType(ANYTYPE_KLDECIMAL);
    CAny d(c);
    // With no object to read, the holder still gives 18 bytes, all zero.
    EXPECT_EQ(Donnees(d), std::string(18, '\0'));
    EXPECT_TRUE(d.bIsPositive());
}

TEST_F(AnyRecord, TypedReaders) {
    struct Cas {
        uint16_t wType;
        uint64_t nBrut;
        int nCodeINT, nINT;
        int nCodeINT64;
        int64_t llINT64;
        int nCodeBits;
        uint64_t nBits;
    } cas[] = {
        {ANYTYPE_KLBOOL, 1, 0, 1, 0, 1, 105, 0},
        {ANYTYPE_KLUI1, 0xFF, 0, 255, 0, 255, 0, 255},
        {ANYTYPE_KLUI2, 0xFFFF, 0, 65535, 0, 65535, 0, 65535},
        {ANYTYPE_KLUI4, 0xFFFFFFFF, 105, 0, 0, 0xFFFFFFFFll, 0, 0xFFFFFFFF},
        {ANYTYPE_KLUI8, 5, 105, 0, 105, 0, 0, 5},
        {ANYTYPE_KLI1, 0x80, 0, -128, 0, -128, 0, 0xFFFFFFFFFFFFFF80ull},
        {ANYTYPE_KLI2, 0x8000, 0, -32768, 0, -32768, 0, 0xFFFFFFFFFFFF8000ull},
        {ANYTYPE_KLI4, 0xFFFFFFFE, 0, -2, 0, -2, 0, 0xFFFFFFFFFFFFFFFEull},
        {ANYTYPE_KLI8, 0x8000000000000000ull, 105, 0, 0, INT64_MIN, 0, 0x8000000000000000ull},
        {ANYTYPE_KLUIX, 3, 105, 0, 105, 0, 0, 3},
        {ANYTYPE_KLR8, 0, 105, 0, 105, 0, 105, 0},
        {ANYTYPE_KLI4 | ANY_FLAG_NULL, 1, 105, 0, 105, 0, 105, 0},
    };
    // Readers choose by type, not by magnitude: an unsigned 8-byte 5 is refused by both integer
    // readers although it would fit. The bit-field reader widens signed types with their sign, so
    // the byte 0x80, -128, gives 0xFFFFFFFFFFFFFF80.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.wType);
        CAny a;
        // The flags are masked off here and added after the storage is written, because the switch
        // looks only at the low byte and clears them.
        a.__SetType(c.wType & 0xFF);
        std::memcpy(a.pbyGetValeur(), &c.nBrut, 8);
        a.AjouteFlags(c.wType);
        // 77 marks an output left untouched. These three readers set theirs to 0 when they answer
        // 105, whereas nGetREAL below leaves its own alone.
        int n = 77;
        int64_t ll = 77;
        uint64_t u = 77;
        EXPECT_EQ(a.nGetINT(&n), c.nCodeINT);
        EXPECT_EQ(n, c.nINT);
        EXPECT_EQ(a.nGetINT_64(&ll), c.nCodeINT64);
        EXPECT_EQ(ll, c.llINT64);
        EXPECT_EQ(a.nGetBitField_64(u), c.nCodeBits);
        EXPECT_EQ(u, c.nBits);
    }

    CAny r;
    r.__SetType(ANYTYPE_KLR4);
    float f = 1.5f;
    r.SetValue(&f);
    double d = 9;
    EXPECT_EQ(r.nGetREAL(&d), 0);
    EXPECT_EQ(d, 1.5);
    r.SetNull();
    d = 9;
    EXPECT_EQ(r.nGetREAL(&d), 105);
    EXPECT_EQ(d, 9) << "untouched";

    CAny b;
    b.__SetType(ANYTYPE_KLBOOL);
    int32_t v = 1;
    b.SetValue(&v);
    int n = 0;
    // nGetI4 takes a boolean but refuses a 2-byte integer, which nGetINT would widen.
    EXPECT_EQ(b.nGetI4(&n), 0);
    EXPECT_EQ(n, 1);
    b.__SetType(ANYTYPE_KLI2);
    EXPECT_EQ(b.nGetI4(&n), 105);
}

TEST_F(AnyRecord, ProcedureObjectGivesItsCallInterface) {
    auto* po = new CTestObjet();
    // The cast only makes a recognisable address to compare; nothing is called through it.
    po->m_piAppel = reinterpret_cast<IAppelMethode*>(po);
    CAny a;
    EXPECT_EQ(a.piGetTraitement(), nullptr);
    a.__SetType(ANYTYPE_KLPROCEDURE);
    EXPECT_EQ(a.piGetTraitement(), nullptr) << "no object";
    a.SetValue(po);
    EXPECT_EQ(a.piGetTraitement(), po->m_piAppel);
    a.__SetType(ANYTYPE_KLOBJET);
    a.SetValue(po);
    EXPECT_EQ(a.piGetTraitement(), nullptr);
    // Drops the value's reference first, so that the release below is the last one.
    a = CAny();
    po->vRelease();
}

TEST_F(AnyRecord, HashOverTheFirst261Bytes) {
    CAny vide;
    vide.__SetType(ANYTYPE_KLDSTRW);
    // Without data the hash is the bare type code, 16 here and 0 for the empty value.
    EXPECT_EQ(vide.dwGetHash(), 16u);
    CAny rien;
    EXPECT_EQ(rien.dwGetHash(), 0u);

    // Worked by hand: ((5381 * 33 + 'a') * 33 + 'b') + 33 * 19.
    CAny ab;
    ab.__SetType(ANYTYPE_KLDSTRA);
    AStr s("ab");
    ab.SetValue(&s);
    // Step by step: 5381 * 33 + 97 = 177670, then 177670 * 33 + 98 = 5863208, and 33 * 19 = 627 is
    // added for the type.
    EXPECT_EQ(ab.dwGetHash(), 5863835u);

    // l1 and l2 differ only in their 262nd byte, past the part that is hashed, so they must
    // collide. l3 differs in its first byte.
    std::string base(261, 'x');
    CAny l1, l2, l3;
    for (CAny* p : {&l1, &l2, &l3}) p->__SetType(ANYTYPE_KLDSTRA);
    AStr s1((base + "1").c_str()), s2((base + "2").c_str()), s3(("y" + base).c_str());
    l1.SetValue(&s1);
    l2.SetValue(&s2);
    l3.SetValue(&s3);
    EXPECT_EQ(l1.dwGetHash(), l2.dwGetHash());
    EXPECT_NE(l1.dwGetHash(), l3.dwGetHash());
}

TEST_F(AnyRecord, UnshareMakesSharedTextPrivate) {
    CAny a;
    PoseW(a, L"partage");
    WStr autre;
    a.nFillBuffer(&autre);
    EXPECT_EQ(autre.nGetRefCount(), 2);
    EXPECT_EQ(a.nUnshare(), 0);
    EXPECT_EQ(autre.nGetRefCount(), 1);
    // The value moves to a new buffer and the other holder keeps the old one, so pointers read
    // from the value before the call no longer point to its text.
    EXPECT_NE(LitBrut<const wchar_t*>(a, 16), autre.pGetData());
    EXPECT_EQ(TexteW(a), L"partage");

    CAny b;
    b.__SetType(ANYTYPE_KLDSTRA);
    AStr s("octets");
    b.SetValue(&s);
    b.SetNull();
    EXPECT_EQ(b.nUnshare(), 0);
    EXPECT_EQ(s.nGetRefCount(), 2) << "a flag set leaves the value alone";
    b.EffaceFlags();
    EXPECT_EQ(b.nUnshare(), 0);
    EXPECT_EQ(s.nGetRefCount(), 1);
    EXPECT_EQ(TexteA(b), "octets");

    CAny c;
    c.__SetType(ANYTYPE_KLI4);
    EXPECT_EQ(c.nUnshare(), 0);
}

TEST_F(AnyRecord, SetPSTRXAndOutOfMemory) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    a.SetNull();
    a.SetPSTRX(L"zéro");
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(TexteW(a), L"zéro");
    const wchar_t* p = nullptr;
    a.nGetPCWSTR(&p);
    // The source lies in the block being replaced, so the setter must not free or overwrite it
    // before the text has been taken.
    a.SetPSTRX(p);  // from its own text
    EXPECT_EQ(TexteW(a), L"zéro");

    // Texts set one after another into one value (its block reused when it
    // holds the next one): each reads whole, a suffix of its own text too,
    // and an empty text leaves no text.
    for (const wchar_t* psz : {L"a longer text, €uro", L"short", L"", L"Œuvre", L"x", L"much longer than any before it"}) {
        a.SetPSTRX(psz);
        EXPECT_EQ(TexteW(a), psz);
    }
    // Read again, since the sets above may have replaced the block. The offset of 5 skips "much ",
    // which makes the source overlap its own destination.
    a.nGetPCWSTR(&p);
    a.SetPSTRX(p + 5);
    EXPECT_EQ(TexteW(a), L"longer than any before it");
    CAny b(a);
    a.SetPSTRX(L"other");
    EXPECT_EQ(TexteW(b), L"longer than any before it");

    // A string copy that the allocator refuses throws; both values stay
    // valid and nothing leaks.
    CAny w;
    PoseW(w, L"abc");
    // The second holder matters: the shared buffer cannot be overwritten in place, so setting w
    // needs the allocation that is made to fail.
    CAny w2(w);
    Alloc().EchoueProchains(1);
    // 28 is a size in bytes, 7 characters of 4.
    EXPECT_THROW(w.SetValue(L"defghij", 28), std::bad_alloc);
    Alloc().EchoueProchains(0);
    EXPECT_EQ(TexteW(w2), L"abc");
    // Only the type of w is checked after the failure, not its text; copying it shows that its
    // handle is still usable.
    CAny x(w);
    EXPECT_EQ(x.nGetTypeCode(), ANYTYPE_KLDSTRW);
}

}  // namespace
