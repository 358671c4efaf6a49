// Stored form of values: records built by python's struct and codecs for
// every type family, the byte vectors worked out by hand, the older form,
// and damaged records.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/dates/Money.h"
#include "base/dates/XTime.h"
#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/testing/AnyTestOutils.h"
#include "base/testing/PeerTool.h"
#include "base/values/AnySerialise.h"

namespace {

using B = CKVBuffer;

std::string sContenu(B& b) {
    return std::string(reinterpret_cast<const char*>(b.pbyGetData()), b.nGetSize());
}

std::string sEcrit(const CAny& a) {
    B b;
    a.Serialise(b);
    EXPECT_EQ(b.nGetOffset(), b.nGetSize());
    return sHex(sContenu(b));
}

// The value's data form (a text's terminator included), as hexadecimal.
std::string sDonnees(const CAny& a) {
    TAILLEANY n = 0;
    if (a.nGetDataSize(&n) >= 100) return "-";
    std::string s(static_cast<size_t>(n), '\0');
    a.nFillDataBuffer(s.data());
    return sHex(s);
}

// A value that a read must replace (or keep, when the read fails).
void Ancienne(CAny& a) {
    a.__SetType(ANYTYPE_KLDSTRA);
    a.SetValue("old", 3);
}

template <typename T>
void Pose(CAny& a, uint16_t nType, T v) {
    a.__SetType(nType);
    a.SetValue(&v);
}

// Stored records of python's own making: each line is a type word and a
// python expression for the value bytes; the program prints the record.
const char* const kRecord = R"PY(
import sys, struct
from decimal import Decimal
def money(s):
    return (int(Decimal(s) * 10**6) % (1 << 80)).to_bytes(10, 'little')
def datetime(y, mo, d, h, mi, s, ms):
    return struct.pack('<BBHI', d, mo, y, ((h * 60 + mi) * 60 + s) * 1000 + ms)
def utf16(t):
    return t.encode('utf-16-le', 'surrogatepass') + b'\0\0'
for line in sys.stdin:
    tw, expr = line.rstrip('\n').split('\t', 1)
    val = eval(expr)
    print((struct.pack('<HIHH', 0x8001, 4 + len(val), 4, int(tw, 0)) + val).hex())
)PY";

struct STCasPython {
    const char* pszNom;
    const char* pszTypeWord;  // as python reads it
    const char* pszValeur;    // python expression of the value bytes
    void (*pfnConstruit)(CAny&);
    bool bAllerRetour;  // reads back the same type and data
};

const STCasPython kCasPython[] = {
    {"empty", "0", "b''", [](CAny&) {}, true},
    {"empty Null", "0x100", "b''", [](CAny& a) { a.SetNull(); }, true},
    {"boolean", "1", "struct.pack('<i', 1)", [](CAny& a) { Pose<int32_t>(a, 1, 1); }, true},
    {"boolean Null and NULL", "0x501", "struct.pack('<i', 0)",
     [](CAny& a) {
         a.__SetType(1);
         a.SetNull();
         a.SetNullBD();
     },
     true},
    {"UI1", "2", "struct.pack('<B', 200)", [](CAny& a) { Pose<uint8_t>(a, 2, 200); }, true},
    {"UI2", "3", "struct.pack('<H', 65000)", [](CAny& a) { Pose<uint16_t>(a, 3, 65000); }, true},
    {"UI4", "4", "struct.pack('<I', 4000000000)", [](CAny& a) { Pose<uint32_t>(a, 4, 4000000000u); }, true},
    {"UI8", "5", "struct.pack('<Q', 2**64 - 1)", [](CAny& a) { Pose<uint64_t>(a, 5, ~0ull); }, true},
    {"I1", "6", "struct.pack('<b', -3)", [](CAny& a) { Pose<int8_t>(a, 6, -3); }, true},
    {"I2", "7", "struct.pack('<h', -300)", [](CAny& a) { Pose<int16_t>(a, 7, -300); }, true},
    {"I4 Null", "0x108", "struct.pack('<i', -5)",
     [](CAny& a) {
         Pose<int32_t>(a, 8, -5);
         a.SetNull();
     },
     true},
    {"I8", "9", "struct.pack('<q', -2**63)", [](CAny& a) { Pose<int64_t>(a, 9, INT64_MIN); }, true},
    {"UIX", "14", "struct.pack('<Q', 0x123456789abcdef0)",
     [](CAny& a) { Pose<uint64_t>(a, 14, 0x123456789abcdef0ull); }, true},
    {"R4", "11", "struct.pack('<f', 1.5)", [](CAny& a) { Pose<float>(a, 11, 1.5f); }, true},
    {"R8", "12", "struct.pack('<d', -2.75e300)", [](CAny& a) { Pose<double>(a, 12, -2.75e300); }, true},
    {"currency", "10", "money('-1234.567891')",
     [](CAny& a) {
         CMoney m{};
         pstDoubleVersMonetaire(&m, -1234.567891);
         Pose(a, 10, m);
     },
     true},
    {"date-time", "26", "datetime(2024, 3, 15, 13, 45, 30, 250)",
     [](CAny& a) {
         CDateTimeBase dt{15u | 3u << 8 | 2024u << 16, ((13u * 60 + 45) * 60 + 30) * 1000 + 250};
         Pose(a, 26, dt);
     },
     true},
    {"duration", "27", "struct.pack('<q', -90061001)", [](CAny& a) { Pose(a, 27, CDureeBase{-90061001}); }, true},
    {"decimal", "13", "bytes(range(1, 19))",
     [](CAny& a) {
         uint8_t aby[18];
         for (int i = 0; i < 18; ++i) aby[i] = static_cast<uint8_t>(i + 1);
         a.__SetType(13);
         a.SetValue(aby, 18);
     },
     true},
    {"8-bit character", "17", "'é'.encode('cp1252')", [](CAny& a) { Pose<char>(a, 17, '\xe9'); }, true},
    {"wide character", "81", "'é'.encode('utf-16-le')", [](CAny& a) { Pose<wchar_t>(a, 81, L'\u00e9'); }, true},
    {"wide character, pair", "81", "'\\U0001F600'.encode('utf-16-le')",
     [](CAny& a) { Pose<wchar_t>(a, 81, L'\U0001F600'); }, true},
    {"wide string", "16", "utf16('héllo \\U0001F600')",
     [](CAny& a) {
         a.__SetType(16);
         a.SetValueFromUNICODE(L"h\u00e9llo \U0001F600");
     },
     true},
    {"wide string, inner zero, NULL", "0x410", "utf16('a\\0b')",
     [](CAny& a) {
         a.__SetType(16);
         a.SetValue(L"a\0b", 12);
         a.SetNullBD();
     },
     true},
    {"wide string, null", "16", "utf16('')", [](CAny& a) { a.__SetType(16); }, true},
    {"zero-terminated wide string", "110", "utf16('xyz\\U0001F600')",
     [](CAny& a) { a.SetPSTRX(L"xyz\U0001F600"); }, true},
    {"zero-terminated wide string, null", "110", "utf16('')", [](CAny& a) { a.__SetType(110); }, true},
    {"zero-terminated 8-bit string", "18", "b'abc\\0'",
     [](CAny& a) {
         a.__SetType(18);
         a.SetValueFromANSI("abc");
     },
     true},
    {"zero-terminated 8-bit string, null", "18", "b'\\0'", [](CAny& a) { a.__SetType(18); }, true},
    {"8-bit string", "19", "'hé'.encode('cp1252') + b'\\0'",
     [](CAny& a) {
         a.__SetType(19);
         a.SetValue("h\xe9", 2);
     },
     true},
    {"8-bit string, inner zero", "19", "b'a\\0b\\0'",
     [](CAny& a) {
         a.__SetType(19);
         a.SetValue("a\0b", 3);
     },
     true},
    {"8-bit string, null", "19", "b'\\0'", [](CAny& a) { a.__SetType(19); }, true},
    {"wide date", "24", "b'20240315'",
     [](CAny& a) {
         a.__SetType(24);
         a.SetValue(L"20240315");
     },
     true},
    {"new wide date", "24", "bytes(8)", [](CAny& a) { a.__SetType(24); }, true},
    {"wide time", "25", "b'134530250'",
     [](CAny& a) {
         a.__SetType(25);
         a.SetValue(L"134530250");
     },
     true},
    {"8-bit date", "128", "b'19991231'",
     [](CAny& a) {
         a.__SetType(128);
         a.SetValue("19991231");
     },
     true},
    {"new 8-bit time", "129", "b'000000000'", [](CAny& a) { a.__SetType(129); }, true},
    {"binary", "28", "bytes([0, 255, 16])",
     [](CAny& a) {
         a.__SetType(28);
         a.SetValue("\x00\xff\x10", 3);
     },
     true},
    {"binary, null", "28", "b''", [](CAny& a) { a.__SetType(28); }, true},
    {"128-bit identifier", "154", "bytes(range(16))",
     [](CAny& a) {
         uint8_t aby[16];
         for (int i = 0; i < 16; ++i) aby[i] = static_cast<uint8_t>(i);
         a.__SetType(154);
         a.SetValue(aby, 16);
     },
     true},
    {"256-bit identifier", "155", "bytes(range(32, 64))",
     [](CAny& a) {
         uint8_t aby[32];
         for (int i = 0; i < 32; ++i) aby[i] = static_cast<uint8_t>(32 + i);
         a.__SetType(155);
         a.SetValue(aby, 32);
     },
     true},
    // Types stored as their type word alone: they read back as a new value.
    {"point", "150", "b''", [](CAny& a) { Pose<uint64_t>(a, 150, 0x0000000200000001ull); }, false},
    {"font", "65", "b''", [](CAny& a) { a.__SetType(65); }, true},
    {"wide string variant", "148", "b''",
     [](CAny& a) {
         a.__SetType(148);
         a.SetValueFromUNICODE(L"zz");
     },
     false},
};

class AnySerialise : public AnyTest {};

}  // namespace

// Every type family against python's records; each record read back gives
// the value again.
TEST_F(AnySerialise, RecordsMatchPythonAndReadBack) {
    std::string sEntree;
    for (const STCasPython& c : kCasPython) sEntree += std::string(c.pszTypeWord) + "\t" + c.pszValeur + "\n";
    char szNom[] = "/tmp/kvanystockXXXXXX";
    const int fd = mkstemp(szNom);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, sEntree.data(), sEntree.size()), static_cast<ssize_t>(sEntree.size()));
    close(fd);
    std::string sSortie;
    const bool bOk = bPeerPython(kRecord, std::string("< ") + szNom, sSortie);
    unlink(szNom);
    ASSERT_TRUE(bOk);
    const std::vector<std::string> attendus = Mots(sSortie);
    ASSERT_EQ(attendus.size(), std::size(kCasPython));

    for (size_t i = 0; i < std::size(kCasPython); ++i) {
        const STCasPython& c = kCasPython[i];
        SCOPED_TRACE(c.pszNom);
        CAny a;
        c.pfnConstruit(a);
        EXPECT_EQ(sEcrit(a), attendus[i]);

        B b;
        const std::string sRecord = sDepuisHex(attendus[i]);
        b.SetAll(sRecord.data(), sRecord.size());
        CAny lu;
        Ancienne(lu);
        lu.Deserialise(b);
        EXPECT_EQ(b.nGetOffset(), sRecord.size());
        EXPECT_EQ(lu.wGetType(), a.wGetType());
        if (c.bAllerRetour) {
            EXPECT_EQ(sDonnees(lu), sDonnees(a));
        } else {
            CAny neuf;
            neuf.__SetType(a.nGetTypeCode());
            EXPECT_EQ(sDonnees(lu), sDonnees(neuf));
        }
    }
}

// The byte vectors of the format's own description.
TEST_F(AnySerialise, HandWorkedVectors) {
    CAny vide;
    EXPECT_EQ(sEcrit(vide), "01800400000004000000");

    CAny i4;
    Pose<int32_t>(i4, 8, 5);
    i4.SetNull();
    EXPECT_EQ(sEcrit(i4), "0180080000000400080105000000");

    CAny w;
    w.__SetType(16);
    w.SetValueFromUNICODE(L"ab");
    EXPECT_EQ(sEcrit(w), "01800a00000004001000610062000000");

    // And back: the Null 4-byte integer 5.
    B b;
    const std::string s = sDepuisHex("0180080000000400080105000000");
    b.SetAll(s.data(), s.size());
    CAny lu;
    lu.Deserialise(b);
    EXPECT_EQ(lu.wGetType(), 0x108);
    EXPECT_EQ(LitBrut<int32_t>(lu, CAny::OFFSET_VALEUR), 5);
}

// Values back to back, read in order: the position ends after each record.
TEST_F(AnySerialise, SequenceOfRecords) {
    B b;
    b << uint16_t{0xBEEF};
    for (const STCasPython& c : kCasPython) {
        CAny a;
        c.pfnConstruit(a);
        a.Serialise(b);
    }
    b.Seek(2, B::eBUFFER_SEEK_DEBUT);
    for (const STCasPython& c : kCasPython) {
        SCOPED_TRACE(c.pszNom);
        CAny a, lu;
        c.pfnConstruit(a);
        const size_t nAvant = b.nGetOffset();
        lu.Deserialise(b);
        EXPECT_EQ(b.nGetOffset() - nAvant, sEcrit(a).size() / 2);
        EXPECT_EQ(lu.wGetType(), a.wGetType());
    }
    EXPECT_EQ(b.nGetRemaining(), 0u);
}

namespace {

// A stored record and what reading it gives: the type word, the data form
// ("-" for none) and the offset after it; or a failure, which leaves the value as it was
// and the position at 0.
struct STCasLecture {
    const char* pszNom;
    const char* pszEntree;  // hexadecimal, spaces ignored
    bool bEchec;
    uint16_t wType;
    const char* pszDonnees;
    size_t nFin;
};

std::string sSansEspace(const char* psz) {
    std::string s;
    for (; *psz; ++psz)
        if (*psz != ' ') s += *psz;
    return s;
}

void VerifieLecture(const STCasLecture& c, void (*pfnLit)(B&, CAny&)) {
    SCOPED_TRACE(c.pszNom);
    const std::string s = sDepuisHex(sSansEspace(c.pszEntree));
    B b;
    b.SetAll(s.data(), s.size());
    CAny a;
    Ancienne(a);
    if (c.bEchec) {
        EXPECT_THROW(pfnLit(b, a), CXError);
        EXPECT_EQ(b.nGetOffset(), 0u);
        EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRA);
        EXPECT_EQ(sDonnees(a), "6f6c6400");
        return;
    }
    pfnLit(b, a);
    EXPECT_EQ(a.wGetType(), c.wType);
    EXPECT_EQ(sDonnees(a), sSansEspace(c.pszDonnees));
    EXPECT_EQ(b.nGetOffset(), c.nFin);
}

const char kZeros36[] = "000000000000000000000000000000000000000000000000000000000000000000000000";

}  // namespace

// Older records: a type word, a 32-bit length and the holder's data.
TEST_F(AnySerialise, OlderForm) {
    const STCasLecture kCas[] = {
        {"type 0 ends the record", "0000 ffff", false, 0, "-", 2},
        {"type 0 with Null", "0001 ffff", false, 0, "-", 2},
        {"4-byte integer", "0800 04000000 05000000", false, 8, "05000000", 10},
        {"Null 4-byte integer", "0801 04000000 05000000", false, 0x108, "05000000", 10},
        {"short integer, zero-padded", "0800 02000000 aabb", false, 8, "aabb0000", 8},
        {"length past the data, limited", "0800 10000000 05000000", false, 8, "05000000", 10},
        {"8-byte real", "0c00 08000000 000000000000f83f", false, 12, "000000000000f83f", 14},
        {"wide string", "1000 0c000000 61000000 62000000 00000000", false, 16, "61000000 62000000 00000000", 18},
        {"wide string below 4 bytes", "1000 02000000 6100", false, 16, "00000000", 8},
        {"zero-terminated wide string", "6e00 0c000000 61000000 62000000 00000000", false, 110,
         "61000000 62000000 00000000", 18},
        {"zero-terminated wide string below 4 bytes", "6e00 03000000 610000", false, 110, "00000000", 9},
        {"8-bit string", "1300 04000000 61626300", false, 19, "61626300", 10},
        {"8-bit string, no bytes", "1300 00000000", false, 19, "00", 6},
        {"8-bit string, terminator only", "1300 01000000 00", false, 19, "00", 7},
        {"zero-terminated 8-bit string", "1200 04000000 61626300", false, 18, "61626300", 10},
        {"binary", "1c00 03000000 00ff10", false, 28, "00ff10", 9},
        {"decimal", "0d00 12000000 0102030405060708090a0b0c0d0e0f101112", false, 13,
         "0102030405060708090a0b0c0d0e0f101112", 24},
        {"wide character from a byte", "5100 04000000 e9000000", false, 81, "e9000000", 10},
        {"borrowed bytes are not taken", "1d00 08000000 1122334455667788", false, 29, "", 14},
        {"no type word", "08", true, 0, "", 0},
        {"no length", "0800 0400", true, 0, "", 0},
    };
    for (const STCasLecture& c : kCas) VerifieLecture(c, [](B& b, CAny& a) { LoadAnyFromBuffer(b, a); });
    // Deserialise takes the same records for the older form.
    for (const STCasLecture& c : kCas) VerifieLecture(c, [](B& b, CAny& a) { a.Deserialise(b); });
}

// Damaged and unusual current records: nothing is read outside the record
// or the data, and a value that its record cannot hold keeps the initial
// value of its type.
TEST_F(AnySerialise, DamagedCurrentRecords) {
    const STCasLecture kCas[] = {
        {"no data", "", true, 0, "", 0},
        {"half a marker", "01", true, 0, "", 0},
        {"half a size", "0180 0800", true, 0, "", 0},
        {"no type word", "0180 08000000 0400", true, 0, "", 0},
        {"value cut short", "0180 08000000 0400 0800 0500", false, 8, "00000000", 12},
        {"size past the data, text", "0180 ffffffff 0400 1300 616263", false, 19, "616200", 13},
        {"size past the data, integer", "0180 0c000000 0400 0800 05000000", false, 8, "05000000", 14},
        {"size 0", "0180 00000000 0400 0800 05000000", false, 8, "00000000", 10},
        {"header length below 4", "0180 08000000 0200 0800 05000000", false, 8, "05000000", 14},
        {"header length 6 from a later writer", "0180 0a000000 0600 0800 ffff 05000000", false, 8, "05000000", 16},
        {"header length past the record", "0180 08000000 ff7f 0800 05000000", false, 8, "00000000", 14},
        {"bytes after the record stay", "0180 08000000 0400 0800 05000000 6162", false, 8, "05000000", 14},
        {"zero-terminated 8-bit string, no bytes", "0180 04000000 0400 1200", false, 18, "00", 10},
        {"zero-terminated 8-bit string, terminator only", "0180 05000000 0400 1200 00", false, 18, "00", 11},
        {"8-bit string, no bytes", "0180 04000000 0400 1300", false, 19, "00", 10},
        {"wide string, one byte", "0180 05000000 0400 1000 61", false, 16, "00000000", 11},
        {"wide string, three bytes", "0180 07000000 0400 1000 610000", false, 16, "00000000", 13},
        {"wide string, odd length", "0180 09000000 0400 1000 6100 6200 00", false, 16, "61000000 00000000", 15},
        {"wide character, no bytes", "0180 04000000 0400 5100", false, 81, "00000000", 10},
        {"wide character, lone surrogate", "0180 06000000 0400 5100 3dd8", false, 81, "3dd80000", 12},
        {"wide date cut short", "0180 07000000 0400 1800 323032", false, 24, kZeros36, 13},
        {"currency cut short", "0180 0d000000 0400 0a00 010203040506070809", false, 10, "00000000000000000000",
         19},
        {"256-bit identifier cut short",
         "0180 23000000 0400 9b00 0102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", false, 155,
         "0000000000000000000000000000000000000000000000000000000000000000", 41},
        {"unknown type with Null", "0180 06000000 0400 1401 abcd", false, 0x100, "-", 12},
    };
    for (const STCasLecture& c : kCas) VerifieLecture(c, [](B& b, CAny& a) { a.Deserialise(b); });
}

// A buffer loaded from a file is coded until something past its first coded
// byte is read: the reader unpacks it, and a packed part that does not
// unpack is reported with the position and the value unchanged.
TEST_F(AnySerialise, PackedBuffer) {
    B source(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    source.DefineFirstCodedByte(4);
    source << uint32_t{0x12345678};
    CAny w;
    w.__SetType(16);
    w.SetValueFromUNICODE(L"a text long enough to be packed, a text long enough to be packed");
    CAny i4;
    Pose<int32_t>(i4, 8, -7);
    w.Serialise(source);
    i4.Serialise(source);
    void* pBloc = nullptr;
    size_t nTaille = 0;
    source.TakeCodedMemory(&pBloc, &nTaille);
    const std::string sCode(static_cast<const char*>(pBloc), nTaille);
    free(pBloc);

    auto Charge = [](B& b, const std::string& s) {
        b.DefineFirstCodedByte(4);
        b.SetCodedSize(s.size());
        std::memcpy(b.pbyGetData(), s.data(), s.size());
        b.Seek(4, B::eBUFFER_SEEK_DEBUT);
    };
    B b(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    Charge(b, sCode);
    CAny lu;
    lu.Deserialise(b);
    EXPECT_EQ(sDonnees(lu), sDonnees(w));
    lu.Deserialise(b);
    EXPECT_EQ(sDonnees(lu), sDonnees(i4));
    EXPECT_EQ(b.nGetRemaining(), 0u);

    // The packed block's method byte spoilt.
    std::string sAbime = sCode;
    sAbime[4] = '';
    B c(B::eBUFFER_PACKMETHOD_ZLW, 0, 64);
    Charge(c, sAbime);
    CAny a;
    Ancienne(a);
    EXPECT_THROW(a.Deserialise(c), CXError);
    EXPECT_EQ(c.nGetOffset(), 4u);
    EXPECT_EQ(sDonnees(a), "6f6c6400");
}
