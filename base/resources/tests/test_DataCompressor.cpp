// Packed resource texts: the unpacker on hand-built groups (each case worked
// out from the group formula and the character tables), its capacity rules
// and failures on truncated or corrupt input (exactly sized heap buffers, so
// that the address sanitizer sees any read or write outside them), the wide
// forms for UTF-8 and UTF-16 texts, and round trips through the packer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/resources/DataCompressor.h"
#include "base/resources/RessourceModule.h"

namespace {

using Octets = std::vector<uint8_t>;

// The two bytes of a group of three symbols.
Octets G(int s1, int s2, int s3) {
    const int v = s1 * 1600 + s2 * 40 + s3;
    return {static_cast<uint8_t>(v / 255 + 1), static_cast<uint8_t>(v % 255 + 1)};
}
Octets operator+(Octets a, const Octets& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Octets O(std::initializer_list<int> l) {
    Octets v;
    for (int b : l) v.push_back(static_cast<uint8_t>(b));
    return v;
}
Octets O(const std::string& s) { return Octets(s.begin(), s.end()); }

// Symbols: shift to table t, lock table t, entry i of the current table.
constexpr int S(int t) { return t; }
constexpr int L(int t) { return 4 + t; }
constexpr int C(int i) { return 8 + i; }
// Entries of the tables used below.
constexpr int kEspace = 0, kA = 4, kAMaj = 6, kZero = 9;

struct CResultat {
    int nResultat;
    int nLongueur;  // the capacity argument after the call
    std::string sSortie;
};

// Unpacks from an exactly sized copy of the input into an exactly sized
// output of nCapacite bytes (none for 0).
CResultat Deballe(const Octets& entree, int nCapacite) {
    Octets in(entree);
    std::vector<char> out(static_cast<size_t>(nCapacite), '#');
    int n = nCapacite;
    CDataCompressor cl;
    CResultat r;
    r.nResultat = cl.nDeCompress(nCapacite ? out.data() : nullptr, &n, in.empty() ? nullptr : in.data(),
                                 static_cast<int>(in.size()));
    r.nLongueur = n;
    if (nCapacite > 0) {
        const char* pFin = static_cast<const char*>(std::memchr(out.data(), 0, out.size()));
        EXPECT_NE(pFin, nullptr) << "the output is not terminated";
        if (pFin) r.sSortie.assign(out.data(), static_cast<size_t>(pFin - out.data()));
    }
    return r;
}

// Unpacks the full length (the text may hold zero bytes).
std::string sDeballeTout(const Octets& entree, int* pnResultat = nullptr) {
    Octets in(entree);
    int n = 0;
    CDataCompressor cl;
    const int r0 = cl.nDeCompress(nullptr, &n, in.data(), static_cast<int>(in.size()));
    if (pnResultat) *pnResultat = r0;
    if (r0 != CDataCompressor::RES_TROP_PETIT) return {};
    std::vector<char> out(static_cast<size_t>(n) + 1);
    int nCap = n + 1;
    const int r = cl.nDeCompress(out.data(), &nCap, in.data(), static_cast<int>(in.size()));
    if (pnResultat) *pnResultat = r;
    EXPECT_EQ(nCap, n);
    return std::string(out.data(), static_cast<size_t>(n));
}

Octets Emballe(const void* p, size_t n) {
    const int nTaille = CDataCompressor::s_nCompress(p, static_cast<int>(n), nullptr, 0);
    EXPECT_GE(nTaille, 0);
    Octets v(static_cast<size_t>(nTaille));
    EXPECT_EQ(CDataCompressor::s_nCompress(p, static_cast<int>(n), v.data(), nTaille), nTaille);
    return v;
}
Octets Emballe(const std::string& s) { return Emballe(s.data(), s.size()); }

STRessourceModule stRessource(const Octets& v, uint32_t nEncodage) {
    STRessourceModule st;
    st.pbyDonnees = v.empty() ? nullptr : v.data();
    st.nTaille = static_cast<uint32_t>(v.size());
    st.nEncodage = nEncodage;
    return st;
}

struct CCasDeballe {
    const char* pszNom;
    Octets entree;
    int nResultat;
    std::string sSortie;
};

TEST(DataCompressor, UnpacksHandBuiltGroups) {
    const CCasDeballe cas[] = {
        {"empty text", {}, 0, ""},
        {"group (1, 1): three shifts to table 0", O({1, 1}), 0, ""},
        {"lowercase in the locked table 0", G(C(kA), C(kA + 1), C(kEspace)), 0, "ab "},
        {"highest group value 63999", O({251, 250}), 0, "\xC3\xC3\xC3"},
        {"lock 3 then 38 takes one raw byte", G(L(3), 38, 0) + O("Z"), 0, "Z"},
        {"the escape ends its group", G(L(3), 38, C(kA)) + O({0}) + G(L(0), C(kA), 0), 0,
         std::string("\0a", 2)},
        {"lock 3 then 39 with count 0 takes three bytes", G(L(3), 39, 0) + O({0}) + G(L(0), C(kA), 0), 0, "a"},
        {"39 with a count of 3", G(S(3), 39, 0) + O({3, 'x', 'y', 'z'}), 0, "xyz"},
        {"a shift to 3 outlives an escape", G(S(3), 38, 0) + O("X") + G(C(0), C(kEspace), 0), 0, "X\x80 "},
        {"shift to 3 with 3 locked is no escape", G(L(3), S(3), 38) + G(S(3), 39, S(0)), 0, "\xFE\xFF"},
        {"a later shift replaces a pending one", G(S(1), S(2), C(kZero)), 0, "0"},
        {"a lock drops a pending shift", G(S(1), L(0), C(kA)), 0, "a"},
        {"a shift lasts one character", G(S(1), C(kAMaj), C(kA)), 0, "Aa"},
        {"odd length: the last byte is one symbol", G(L(1), C(kAMaj), C(kAMaj + 1)) + O({C(kAMaj + 2) + 1}), 0, "ABC"},
        {"no escape in the last byte", G(L(0), L(0), L(3)) + O({38 + 1}), 0, "\xFE"},
        {"zero first byte", O({0, 5}), 4, ""},
        {"zero second byte", G(C(kA), C(kA), C(kA)) + O({5, 0}), 4, "aaa"},
        {"first symbol 40", O({251, 251}), 4, ""},
        {"last byte 0", G(C(kA), C(kA), C(kA)) + O({0}), 4, "aaa"},
        {"last byte 41", O({41}), 4, ""},
        {"38 in the last group", G(C(kA), S(3), 38), 5, "a"},
        {"39 without its count", G(S(3), 39, 0), 5, ""},
        {"39 announcing more than there is", G(S(3), 39, 0) + O({2, 'a'}), 5, ""},
        {"39 whose bytes end the text", G(S(3), 39, 0) + O({1, 'a'}), 0, "a"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CResultat r = Deballe(c.entree, 16);
        EXPECT_EQ(r.nResultat, c.nResultat);
        EXPECT_EQ(r.sSortie, c.sSortie.substr(0, c.sSortie.find('\0')));
        if (c.nResultat == 0) {
            EXPECT_EQ(r.nLongueur, static_cast<int>(c.sSortie.size()));
            EXPECT_EQ(sDeballeTout(c.entree), c.sSortie);
        } else {
            EXPECT_EQ(r.nLongueur, 16) << "the capacity is left alone on failure";
        }
    }
}

// "abcdefghij" by hand: ten symbols of table 0, three groups and a last byte.
const Octets kDixLettres = G(12, 13, 14) + G(15, 16, 17) + G(18, 19, 20) + O({22});

TEST(DataCompressor, CapacityCutsTextAndReportsFullLength) {
    struct {
        int nCapacite;
        int nResultat;
        std::string sSortie;
    } cas[] = {
        {16, 0, "abcdefghij"}, {11, 0, "abcdefghij"}, {10, 2, "abcdefghi"},
        {5, 2, "abcd"},         {1, 2, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nCapacite);
        CResultat r = Deballe(kDixLettres, c.nCapacite);
        EXPECT_EQ(r.nResultat, c.nResultat);
        EXPECT_EQ(r.sSortie, c.sSortie);
        EXPECT_EQ(r.nLongueur, 10);
    }
    // No room at all: nothing written, the length still measured.
    CResultat r = Deballe(kDixLettres, 0);
    EXPECT_EQ(r.nResultat, 2);
    EXPECT_EQ(r.nLongueur, 10);
    char c = '#';
    int n = -3;
    CDataCompressor cl;
    EXPECT_EQ(cl.nDeCompress(&c, &n, kDixLettres.data(), static_cast<int>(kDixLettres.size())), 2);
    EXPECT_EQ(c, '#');
    EXPECT_EQ(n, 10);
    // Raw bytes obey the capacity too.
    const Octets suite = G(S(3), 39, 0) + O({6, 'u', 'v', 'w', 'x', 'y', 'z'});
    r = Deballe(suite, 4);
    EXPECT_EQ(r.nResultat, 2);
    EXPECT_EQ(r.sSortie, "uvw");
    EXPECT_EQ(r.nLongueur, 6);
}

TEST(DataCompressor, BadArgumentsAreRefused) {
    char out[4];
    int n = 4;
    CDataCompressor cl;
    EXPECT_EQ(cl.nDeCompress(out, &n, nullptr, 3), 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(cl.nDeCompress(out, &n, kDixLettres.data(), -1), 4);
    EXPECT_EQ(CDataCompressor::s_nCompress(nullptr, 3, nullptr, 0), -1);
    EXPECT_EQ(CDataCompressor::s_nCompress("a", -1, nullptr, 0), -1);
    EXPECT_EQ(CDataCompressor::s_nCompress(nullptr, 0, nullptr, 0), 0);
}

TEST(DataCompressor, TruncatedAndCorruptInputStaysInBounds) {
    const std::string textes[] = {
        "Le fichier \xC2\xAB %1 \xC2\xBB est introuvable.",
        std::string("\0\x01\xFF\xFE", 4) + " binaire \xF0\x9F\x8E\x89" + std::string(300, '\x05'),
        "ABCDEFGHIJ 0123456789 {}[] caf\xC3\xA9",
    };
    for (const auto& s : textes) {
        const Octets p = Emballe(s);
        // Every cut: a sound shorter text, a broken group or a broken escape.
        for (size_t n = 0; n < p.size(); ++n) {
            Octets cut(p.begin(), p.begin() + static_cast<long>(n));
            for (int nCap : {0, 1, 7, 400}) {
                CResultat r = Deballe(cut, nCap);
                EXPECT_TRUE(r.nResultat == 0 || r.nResultat == 2 || r.nResultat == 4 || r.nResultat == 5)
                    << r.nResultat;
            }
        }
        // Every byte zeroed or maxed.
        for (size_t k = 0; k < p.size(); ++k) {
            for (uint8_t by : {uint8_t{0}, uint8_t{0xFF}}) {
                Octets bad(p);
                bad[k] = by;
                CResultat r = Deballe(bad, 64);
                EXPECT_TRUE(r.nResultat == 0 || r.nResultat == 2 || r.nResultat == 4 || r.nResultat == 5);
            }
        }
    }
    std::mt19937 gen(1234);
    for (int k = 0; k < 2000; ++k) {
        Octets bad(gen() % 40);
        for (auto& b : bad) b = static_cast<uint8_t>(gen());
        CResultat r = Deballe(bad, static_cast<int>(gen() % 20));
        EXPECT_TRUE(r.nResultat == 0 || r.nResultat == 2 || r.nResultat == 4 || r.nResultat == 5);
    }
}

TEST(DataCompressor, HelpersAndTables) {
    for (int t = 0; t < CDataCompressor::NB_CHARSET; ++t)
        for (int i = 1; i < CDataCompressor::TAILLE_CHARSET; ++i)
            EXPECT_LT(CDataCompressor::ms_abyCharset[t][i - 1], CDataCompressor::ms_abyCharset[t][i]) << t << " " << i;
    EXPECT_EQ(CDataCompressor::_nGetValue(' ', 0), 8);
    EXPECT_EQ(CDataCompressor::_nGetValue(0xC3, 0), 39);
    EXPECT_EQ(CDataCompressor::_nGetValue('A', 0), -1);
    EXPECT_EQ(CDataCompressor::_nGetValue('A', 1), 8 + kAMaj);
    EXPECT_EQ(CDataCompressor::_nGetValue('0', 2), 8 + kZero);
    EXPECT_EQ(CDataCompressor::_nGetValue(0x80, 3), 8);
    EXPECT_EQ(CDataCompressor::_nGetValue(0xE2, 3), 37);
    EXPECT_EQ(CDataCompressor::_nGetValue(0xFE, 3), -1);  // entries 30 and 31 are escapes
    EXPECT_EQ(CDataCompressor::_nGetValue(0xFF, 3), -1);
    EXPECT_EQ(CDataCompressor::_nGetValue('a', 4), -1);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(CDataCompressor::_nGetCharset(s), s % 4);
    EXPECT_EQ(CDataCompressor::_nGetCharset(8), -1);
    EXPECT_EQ(CDataCompressor::_nGetCharset(-1), -1);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(CDataCompressor::_nGetCharsetSwitch(t), 4 + t);
    EXPECT_EQ(CDataCompressor::_nGetCharsetSwitch(4), 8);
    EXPECT_EQ(CDataCompressor::_nGetCharsetSwitch(-1), 8);
}

TEST(DataCompressor, PackerFindsTheShortestForm) {
    // Lengths worked out by hand from the symbol costs.
    const struct {
        std::string s;
        int n;
    } cas[] = {
        {"", 0},
        {"a", 1},                        // one symbol: one last byte
        {"ab", 2},                       // two symbols: one group
        {"abc", 2},
        {"Bonjour", 6},                  // shift 1, B, six letters
        {"ABCDEFGHI", 7},                // lock 1 and nine capitals: ten symbols
        {"\xC3\xA9", 2},                 // é: both bytes in table 0
        {"\xC3\xB1", 2},                 // ñ: C3, shift 3, B1
        {"\xE2\x82\xAC", 5},             // €: lock 3, E2, 39 and a run of two raw bytes
        {std::string(1, '\0'), 3},       // shift 3, 38, the byte
        {std::string(2, '\0'), 5},       // shift 3, 39, count, two bytes
        {std::string(300, '\0'), 306},   // two runs: 255 and 45 bytes
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::PrintToString(c.s));
        const Octets p = Emballe(c.s);
        EXPECT_EQ(static_cast<int>(p.size()), c.n);
        EXPECT_EQ(sDeballeTout(p), c.s);
    }
    // Every text that some packed form of one or two bytes yields: the packer
    // finds a form at least as short. (FE and FF, the shadowed entries of
    // table 3, are left out: the packer escapes them.)
    std::map<std::string, size_t> mPlusCourt;
    CDataCompressor cl;
    for (int a = 1; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const uint8_t p[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
            char out[8];
            int n = sizeof out;
            if (cl.nDeCompress(out, &n, p, b ? 2 : 1) != 0) continue;
            const std::string s(out, static_cast<size_t>(n));
            if (s.find_first_of("\xFE\xFF") != std::string::npos) continue;
            auto [it, bNouveau] = mPlusCourt.emplace(s, b ? 2 : 1);
            if (!bNouveau && it->second > (b ? 2u : 1u)) it->second = b ? 2 : 1;
        }
    }
    EXPECT_GT(mPlusCourt.size(), 10000u);
    for (const auto& [s, n] : mPlusCourt) {
        const int nTaille = CDataCompressor::s_nCompress(s.data(), static_cast<int>(s.size()), nullptr, 0);
        EXPECT_LE(nTaille, static_cast<int>(n)) << testing::PrintToString(s);
    }
    // A short output buffer is left alone and the length still given.
    uint8_t buf[3] = {7, 7, 7};
    EXPECT_EQ(CDataCompressor::s_nCompress("Bonjour", 7, buf, 3), 6);
    EXPECT_EQ(buf[0], 7);
}

TEST(DataCompressor, RandomBytesRoundTrip) {
    std::mt19937 gen(42);
    const std::string sTexte = "Les param\xC3\xA8tres du fichier sont incorrects. ";
    for (int k = 0; k < 300; ++k) {
        const int nMode = k % 4;
        const size_t n = k < 280 ? gen() % 200 : 256 + gen() % 2000;
        std::string s(n, '\0');
        for (auto& c : s) {
            switch (nMode) {
                case 0: c = static_cast<char>(gen()); break;                      // any byte
                case 1: c = sTexte[gen() % sTexte.size()]; break;                 // text bytes
                case 2: c = static_cast<char>(gen() % 3 ? 'a' + gen() % 26 : gen()); break;
                default: c = static_cast<char>(gen() % 4 ? 0 : gen()); break;     // long raw runs
            }
        }
        SCOPED_TRACE(k);
        const Octets p = Emballe(s);
        int nRes = -1;
        ASSERT_EQ(sDeballeTout(p, &nRes), s);
        EXPECT_EQ(nRes, 0);
        // Raw bytes cost at most a group per run of 255, so nothing grows much.
        EXPECT_LE(p.size(), s.size() + 3 * (s.size() / 255 + 1));
    }
    // Beyond the packer's slice of 16384 bytes, a run of raw bytes across it.
    std::string s(40000, 'x');
    for (size_t i = 0; i < s.size(); ++i) s[i] = i % 7 ? static_cast<char>('a' + i % 26) : static_cast<char>(gen());
    for (size_t i = 16000; i < 17000; ++i) s[i] = static_cast<char>(gen() | 0x80);
    EXPECT_EQ(sDeballeTout(Emballe(s)), s);
}

// A text as UTF-8 bytes, UTF-16 code units and wide characters, all written
// by the compiler.
struct CTexte {
    std::string sUTF8;
    std::u16string sUTF16;
    std::wstring sLarge;
};
#define TEXTE(s) CTexte{reinterpret_cast<const char*>(u8##s), u##s, L##s}

const CTexte kTextes[] = {
    TEXTE("Le fichier \u00ab %1 \u00bb est introuvable. V\u00e9rifiez le chemin d'acc\u00e8s."),
    TEXTE("\u00c9l\u00e9ment supprim\u00e9 : \u00e0 \u00e2 \u00e7 \u00e8 \u00ea \u00eb \u00ee \u00ef \u00f4 \u00f9 \u00fb \u00fc \u0153"),
    TEXTE("\u00bfDesea eliminar el archivo? \u00a1No se encontr\u00f3 el a\u00f1o! Informaci\u00f3n \u00d1and\u00fa"),
    TEXTE("The file \"%1\" cannot be opened (error %2).\nThat\u2019s it: 42 \u20ac \u2014 done \U0001F389\U0001F600"),
    TEXTE("%1 \u00e9l\u00e9ment\n\u00a7\n%1 \u00e9l\u00e9ments"),
    TEXTE("\u6587\u4ef6\u672a\u627e\u5230 \U0001F600 \u00e9"),
    TEXTE(""),
};

std::wstring sDeballeLarge(const Octets& p, uint32_t nEncodage, int* pnResultat = nullptr) {
    STRessourceModule st = stRessource(p, nEncodage);
    int n = 0;
    int r = CDataCompressor::s_nDeCompress(nullptr, &n, &st);
    if (n < 0) {
        if (pnResultat) *pnResultat = r;
        return {};
    }
    std::vector<wchar_t> out(static_cast<size_t>(n) + 1, L'#');
    int nCap = n + 1;
    r = CDataCompressor::s_nDeCompress(out.data(), &nCap, &st);
    if (pnResultat) *pnResultat = r;
    EXPECT_EQ(nCap, n);
    EXPECT_EQ(out[static_cast<size_t>(n)], L'\0');
    return std::wstring(out.data(), static_cast<size_t>(n));
}

TEST(DataCompressor, RealTextsRoundTripAsUTF8AndUTF16) {
    for (const auto& t : kTextes) {
        SCOPED_TRACE(t.sUTF8);
        const Octets p8 = Emballe(t.sUTF8);
        int r = -1;
        EXPECT_EQ(sDeballeLarge(p8, RES_ENCODAGE_UTF8, &r), t.sLarge);
        EXPECT_EQ(r, 0);
        const Octets p16 = Emballe(t.sUTF16.data(), t.sUTF16.size() * 2);  // low byte first on this platform
        EXPECT_EQ(sDeballeLarge(p16, RES_ENCODAGE_UTF16LE, &r), t.sLarge);
        EXPECT_EQ(r, 0);
        const STRessourceModule st8 = stRessource(p8, RES_ENCODAGE_UTF8);
        wchar_t* psz = CDataCompressor::s_pszDeCompress(&st8);
        ASSERT_NE(psz, nullptr);
        EXPECT_EQ(std::wstring(psz), t.sLarge);
        std::free(psz);
    }
    // The tables pay off on Latin text: about two bytes for three letters.
    const Octets p = Emballe(kTextes[0].sUTF8);
    EXPECT_LE(p.size() * 100, kTextes[0].sUTF8.size() * 80);
}

TEST(DataCompressor, WideCapacityRules) {
    const CTexte t = TEXTE("\u00e9t\u00e9 \u20ac \U0001F600 fi");  // 10 characters
    const std::wstring& sTexte = t.sLarge;
    ASSERT_EQ(sTexte.size(), 10u);
    const Octets p8 = Emballe(t.sUTF8);
    const STRessourceModule st = stRessource(p8, RES_ENCODAGE_UTF8);
    struct {
        int nCapacite;
        int nResultat;
        std::wstring sSortie;
    } cas[] = {
        {11, 0, sTexte}, {10, 2, sTexte.substr(0, 9)}, {5, 2, sTexte.substr(0, 4)}, {1, 2, L""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nCapacite);
        std::vector<wchar_t> out(static_cast<size_t>(c.nCapacite), L'#');
        int n = c.nCapacite;
        EXPECT_EQ(CDataCompressor::s_nDeCompress(out.data(), &n, &st), c.nResultat);
        EXPECT_EQ(n, 10);
        EXPECT_EQ(std::wstring(out.data()), c.sSortie);
    }
    // No room: nothing written.
    wchar_t w = L'#';
    int n = 0;
    EXPECT_EQ(CDataCompressor::s_nDeCompress(&w, &n, &st), 2);
    EXPECT_EQ(n, 10);
    EXPECT_EQ(w, L'#');

    // A text of more than 256 packed bytes goes through a heap buffer.
    std::string sLong;
    for (int k = 0; k < 60; ++k) sLong += "Ligne " + std::to_string(k) + " : \xC3\xA9t\xC3\xA9.\n";
    const Octets pLong = Emballe(sLong);
    ASSERT_GT(pLong.size(), 256u);
    EXPECT_EQ(sDeballeLarge(pLong, RES_ENCODAGE_UTF8).size(), sLong.size() - 120);  // two bytes per é
}

TEST(DataCompressor, WideFailures) {
    const Octets pBon = Emballe(std::string("abc"));
    const struct {
        const char* pszNom;
        Octets p;
        uint32_t nEncodage;
        int nResultat;
    } cas[] = {
        {"unknown encoding", pBon, 3, 4},
        {"encoding 0", pBon, 0, 4},
        {"zero group byte", O({0, 9}), 1, 4},
        {"broken escape", G(S(3), 39, 0) + O({5, 1}), 2, 5},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        const STRessourceModule st = stRessource(c.p, c.nEncodage);
        wchar_t out[8];
        int n = 8;
        EXPECT_EQ(CDataCompressor::s_nDeCompress(out, &n, &st), c.nResultat);
        EXPECT_EQ(n, -1);
        EXPECT_EQ(CDataCompressor::s_pszDeCompress(&st), nullptr);
    }
    int n = 8;
    EXPECT_EQ(CDataCompressor::s_nDeCompress(nullptr, &n, nullptr), 4);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(CDataCompressor::s_pszDeCompress(nullptr), nullptr);
    STRessourceModule st;  // nothing found: no bytes, no encoding
    EXPECT_EQ(CDataCompressor::s_pszDeCompress(&st), nullptr);
    st.nEncodage = RES_ENCODAGE_UTF8;  // an empty text
    wchar_t* psz = CDataCompressor::s_pszDeCompress(&st);
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(psz[0], L'\0');
    std::free(psz);
}

TEST(DataCompressor, UTF16EdgeUnits) {
    // A lone high surrogate is kept, a pair is joined, an odd last byte is '?'.
    const Octets u16 = O({0x3D, 0xD8, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 'b'});
    EXPECT_EQ(sDeballeLarge(Emballe(u16.data(), u16.size()), RES_ENCODAGE_UTF16LE),
              std::wstring(L"\xD83D" L"a\U0001F600?"));
}

}  // namespace
