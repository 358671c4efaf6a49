// The UTF-8 codec: valid text against python3, and the lenient decoder's
// own rules where they depart from strict UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/platform/Processeur.h"
#include "base/platform/detail/UTF8Voie.h"
#include "base/platform/UTF8.h"
#include "base/testing/PeerTool.h"

namespace {
std::string Encode(const std::wstring& w) {
    int n = UTF8_nEncode(w.data(), static_cast<int>(w.size()), nullptr, 0);
    std::string s(n, '\0');
    EXPECT_EQ(UTF8_nEncode(w.data(), static_cast<int>(w.size()), s.data(), n), n);
    return s;
}

std::wstring Decode(const std::string& s, int n) {
    int k = UTF8_nDecode(s.data(), n, nullptr, 0);
    std::wstring w(k, L'\0');
    EXPECT_EQ(UTF8_nDecode(s.data(), n, w.data(), k), k);
    return w;
}
}  // namespace

TEST(UTF8, RoundTripsAgreeWithPython) {
    // Texts of random code points with the boundaries of each length.
    std::mt19937 rng(11);
    std::vector<std::wstring> textes = {
        L"", L"plain", L"caf\u00E9", L"\u20AC", L"\U0001F600",
        {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF, 0xE000, 0xD7FF},
    };
    for (int t = 0; t < 40; ++t) {
        std::wstring w;
        for (int i = 0; i < 30; ++i) {
            unsigned limite = (t % 4 == 0) ? 0x80 : (t % 4 == 1) ? 0x800 : (t % 4 == 2) ? 0x10000 : 0x110000;
            wchar_t c;
            do c = static_cast<wchar_t>(1 + rng() % (limite - 1));
            while (c >= 0xD800 && c < 0xE000);
            w += c;
        }
        textes.push_back(w);
    }
    std::vector<SPeerTexte> lignes;
    for (auto& w : textes) lignes.push_back({"x", w});
    std::vector<std::string> v;
    // The 'x' keeps the answer for an empty text a word.
    ASSERT_TRUE(bPeerPythonTextes(lignes, "print('x' + t.encode('utf-8').hex())", v));
    ASSERT_EQ(v.size(), textes.size());
    for (size_t i = 0; i < textes.size(); ++i) {
        std::string attendu = sDepuisHex(v[i].substr(1));
        EXPECT_EQ(sHex(Encode(textes[i])), sHex(attendu)) << i;
        EXPECT_EQ(Decode(attendu, static_cast<int>(attendu.size())), textes[i]) << i;
    }
}

TEST(UTF8, LenientDecoderWhereStrictUTF8Refuses) {
    struct Cas {
        const char* hex;
        int n;  // -1: as a zero-terminated text
        std::wstring attendu;
    } cas[] = {
        {"80", 1, L"?"},                                      // stray continuation byte
        {"41808042", 4, L"A??B"},                             // one '?' per stray byte
        {"c341", 2, std::wstring(1, 0xC1)},                   // next byte not checked
        {"f888808080", 5, std::wstring(1, 0x200000)},         // five-byte form
        {"fc8480808080", 6, std::wstring(1, 0x4000000)},      // six-byte form
        {"fdbfbfbfbfbf", 6, std::wstring(1, 0x7FFFFFFF)},     // largest six-byte value
        {"eda080", 3, std::wstring(1, 0xD800)},               // surrogate kept
        {"c080", 2, std::wstring(1, 0)},                      // overlong kept
        {"f4908080", 4, std::wstring(1, 0x110000)},           // above U+10FFFF kept
        {"e282", 2, L"?"},                                    // cut by the end
        {"41e282", 3, L"A?"},
        {"e28241", 2, L"?"},                                  // the count decides the end
        {"c3", -1, std::wstring(L"\x3") + L'\0'},             // a zero ends the sequence
        {"e282", -1, std::wstring(1, 0x82) + L'\0'},          // and is read itself
    };
    std::string args;
    for (auto& c : cas) args += std::string(c.hex) + " ";
    // Confirms that each case is one that a strict decoder refuses.
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerUTF8Strict(args, v));
    ASSERT_EQ(v.size(), std::size(cas));
    for (size_t i = 0; i < std::size(cas); ++i) {
        EXPECT_EQ(v[i], "refused") << cas[i].hex;
        std::string bytes = sDepuisHex(cas[i].hex);
        EXPECT_EQ(Decode(bytes, cas[i].n), cas[i].attendu) << cas[i].hex;
        EXPECT_EQ(UTF8_nDecodedLength(bytes.c_str(), cas[i].n), static_cast<int>(cas[i].attendu.size()));
    }
}

// The strict decoder of the wire: every ill-formed sequence gives U+FFFD,
// as many as python3's "replace" gives (one per maximal ill-formed part), and
// nothing overlong reads as U+0000, '/' or '<'.
TEST(UTF8, StrictDecoderAgreesWithPythonReplace) {
    const char* const cas[] = {
        "c080", "f0808080", "e08080", "c0af", "e080af", "f08080af", "c0bc",  // overlong NUL, '/', '<'
        "c1bf", "eda080", "edbfbf", "f4908080", "f5808080", "ff", "fe",      // C1, surrogates, past U+10FFFF
        "80", "41808042", "e282", "41e282", "e28241", "f09f98", "f09f9841",  // stray, cut, missing
        "e0a080", "eda7bf", "ee8080", "f0908080", "f48fbfbf", "c280",        // the smallest and largest good forms
        "00410042", "4672616ec3a7657320f09f9880",                          // NUL kept; French and an emoji
        "f8888080", "fc848080808041", "c3c3a9", "e2e282ac",                 // old long forms; leads back to back
    };
    std::string args;
    for (const char* psz : cas) args += std::string(psz) + " ";
    std::vector<std::string> v;
    ASSERT_TRUE(bPeerPythonMots("import sys\n"
                                "for h in sys.argv[1:]:\n"
                                "    print('x' + bytes.fromhex(h).decode('utf-8', 'replace').encode('utf-32-le').hex())\n",
                                args, v));
    ASSERT_EQ(v.size(), std::size(cas));
    for (size_t i = 0; i < std::size(cas); ++i) {
        const std::string sOctets = sDepuisHex(cas[i]), sAttendu = sDepuisHex(v[i].substr(1));
        const std::wstring w = UTF8_sDecodeValide(sOctets.data(), sOctets.size());
        ASSERT_EQ(sAttendu.size() % 4, 0u);
        std::wstring attendu;
        for (size_t k = 0; k < sAttendu.size(); k += 4) {
            uint32_t c = 0;
            for (int o = 3; o >= 0; --o) c = (c << 8) | static_cast<unsigned char>(sAttendu[k + size_t(o)]);
            attendu += static_cast<wchar_t>(c);
        }
        EXPECT_EQ(w, attendu) << cas[i];
    }
    EXPECT_EQ(UTF8_sDecodeValide(nullptr, 3), L"");
}

// The wire form keeps valid characters and puts U+FFFD for what UTF-8
// cannot carry, so its bytes always decode.
TEST(UTF8, WireFormReplacesWhatUTF8CannotCarry) {
    EXPECT_EQ(UTF8_sEncodeValide(nullptr), "");
    EXPECT_EQ(UTF8_sEncodeValide(L"Fran\u00E7e \U0001F600"), "Fran\xC3\xA7" "e \xF0\x9F\x98\x80");
    const wchar_t az[] = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'b', 0};
    EXPECT_EQ(UTF8_sEncodeValide(az), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(UTF8, EncoderSpecialValuesAndBounds) {
    // Surrogates are encoded as any 3-byte value (python's surrogatepass).
    std::wstring sur(1, 0xD800);
    EXPECT_EQ(sHex(Encode(sur)), "eda080");
    std::wstring hors = {0x110000, static_cast<wchar_t>(-1), L'a'};
    EXPECT_EQ(Encode(hors), "??a");
    EXPECT_EQ(UTF8_nEncodedLength(hors.data(), 3), 3);
    // -1 includes the terminator.
    EXPECT_EQ(UTF8_nEncodedLength(L"\u00E9", -1), 3);
    // Only whole sequences are written.
    char out[8] = {};
    EXPECT_EQ(UTF8_nEncode(L"a\u00E9\u20AC", 3, out, 4), 3);
    EXPECT_EQ(sHex(std::string(out, 3)), "61c3a9");
    EXPECT_EQ(UTF8_nEncode(L"\U0001F600", 1, out, 3), 0);
    // ASCII runs around other characters, cut by the room left.
    EXPECT_EQ(UTF8_nEncode(L"ab\u00E9cd", 5, out, 8), 6);
    EXPECT_EQ(sHex(std::string(out, 6)), "6162c3a96364");
    EXPECT_EQ(UTF8_nEncode(L"abcd\u00E9", 5, out, 3), 3);
    EXPECT_EQ(sHex(std::string(out, 3)), "616263");
    EXPECT_EQ(UTF8_nEncode(L"ab\u00E9", 3, out, 3), 2);
    EXPECT_EQ(UTF8_nEncode(nullptr, 3, out, 8), 0);
    EXPECT_EQ(UTF8_nEncode(L"a", -2, out, 8), 0);
    // The decoder stops when the output is full.
    wchar_t w[2];
    EXPECT_EQ(UTF8_nDecode("abc", 3, w, 2), 2);
    EXPECT_EQ(UTF8_nDecode(nullptr, 3, w, 2), 0);
    EXPECT_EQ(UTF8_nSequenceLength(0xBF), 1);
    EXPECT_EQ(UTF8_nSequenceLength(0xF7), 4);
    EXPECT_EQ(UTF8_nSequenceLength(0xFB), 5);
    EXPECT_EQ(UTF8_nSequenceLength(0xFF), 6);
}

namespace {
// The lenient rules read one byte at a time, as plainly as they are stated:
// the reference for the decoder's block loop.
std::wstring DecodeOctetParOctet(const unsigned char* p, int n, int cap) {
    std::wstring w;
    int i = 0;
    while (i < n && static_cast<int>(w.size()) < cap) {
        unsigned b = p[i];
        if (b < 0xC0) {  // one byte, or a stray continuation byte
            w += b < 0x80 ? static_cast<wchar_t>(b) : L'?';
            ++i;
            continue;
        }
        int len = b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : b < 0xFC ? 5 : 6;
        if (len > n - i) {  // cut by the end: one '?' and the end
            w += L'?';
            break;
        }
        uint32_t v = b & (0xFFu >> (len + 1));
        int j = 1;
        for (; j < len && p[i + j] != 0; ++j) v = v << 6 | (p[i + j] & 0x3F);
        w += static_cast<wchar_t>(v);
        i += j;
    }
    return w;
}

// The decoder paths this machine can run; the test runs each one.
std::vector<utf8_detail::EVoie> VoiesDisponibles() {
    std::vector<utf8_detail::EVoie> v;
    for (auto e : {utf8_detail::EVoie::SSE2, utf8_detail::EVoie::AVX2})
        if (utf8_detail::bForceVoie(e)) v.push_back(e);
    utf8_detail::RetablitVoie();
    return v;
}

// Decodes the first n bytes of s into cap places (with guard places after
// them) and compares with the byte-at-a-time reading, the count included;
// false at the first difference, with a message.
::testing::AssertionResult DecodeCommeOctetParOctet(const std::string& s, int n, int cap) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::wstring attendu = DecodeOctetParOctet(p, n, cap);
    std::vector<wchar_t> out(static_cast<size_t>(cap) + 4, L'#');
    const int k = UTF8_nDecode(s.data(), n, out.data(), cap);
    if (std::wstring(out.data(), static_cast<size_t>(std::max(k, 0))) != attendu) {
        size_t d = 0;
        while (d < attendu.size() && out[d] == attendu[d]) ++d;
        return ::testing::AssertionFailure() << "n=" << n << " cap=" << cap << " k=" << k << ": character " << d
                                             << " differs (bytes " << sHex(s.substr(0, static_cast<size_t>(n))) << ")";
    }
    for (size_t i = static_cast<size_t>(k); i < out.size(); ++i)
        if (out[i] != L'#') return ::testing::AssertionFailure() << "written past the count: n=" << n << " cap=" << cap;
    if (cap >= n && UTF8_nDecodedLength(s.data(), n) != static_cast<int>(attendu.size()))
        return ::testing::AssertionFailure() << "count n=" << n;
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(UTF8, BlockDecoderMatchesAByteAtATimeReading) {
    // Pieces that the block loop treats apart, placed after ASCII runs of
    // every length so that each starts at every offset of a 16-byte block
    // and straddles its end; then random mixes of them.
    const std::vector<std::string> pieces = {
        "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xF8\x88\x80\x80\x80", "\xFC\x84\x80\x80\x80\x80",
        "\x80",          // stray continuation byte
        "\xC3" "A",      // next byte taken whatever it is
        "\xE2\x82" "A",  // the same in a 3-byte sequence
        std::string("\xC3\0", 2), std::string("\xE2\0", 2), std::string("\xE2\x82\0", 3),
        std::string("\xF0\x9F\0", 3), std::string("\0", 1),
    };
    std::vector<std::string> textes;
    for (const std::string& piece : pieces)
        for (int r = 0; r <= 40; ++r) textes.push_back(std::string(r, 'a') + piece + "bcdefghijklmnopqrstu" + piece);
    std::mt19937 rng(5);
    for (int t = 0; t < 300; ++t) {
        std::string s;
        while (s.size() < 200) {
            if (rng() % 2) s += std::string(rng() % 24, static_cast<char>('A' + rng() % 26));
            else s += pieces[rng() % pieces.size()];
        }
        textes.push_back(s);
    }
    for (auto voie : VoiesDisponibles()) {
        ASSERT_TRUE(utf8_detail::bForceVoie(voie));
        for (size_t t = 0; t < textes.size(); ++t) {
            const std::string& s = textes[t];
            // Every length (so that the end cuts each piece), and a full buffer.
            for (int n = 1; n <= static_cast<int>(s.size()); n += (t < 400 ? 1 : 7))
                ASSERT_TRUE(DecodeCommeOctetParOctet(s, n, n)) << t << " path " << int(voie);
            // An output that fills up before the input ends.
            for (int cap : {1, 5, 16, 17, 33, 100})
                ASSERT_TRUE(DecodeCommeOctetParOctet(s, static_cast<int>(s.size()), cap)) << t << " path " << int(voie);
        }
    }
    utf8_detail::RetablitVoie();
}

TEST(UTF8, VectorBlocksMatchAByteAtATimeReading) {
    // Long texts of well-formed characters of every length, the first and
    // last values of each lead byte that a strict reading treats apart
    // (E0, ED, F0, F4) and zero bytes among them, some keeping to one
    // length, so that characters straddle every block edge; every prefix
    // length is decoded with a full buffer, the whole text into every
    // smaller buffer. Then each sequence that only the lenient reading
    // accepts, put after 0 to 40 bytes of such a text and followed by more
    // of it, so that it falls on every place of a block and just where the
    // vector decoder takes over from the scalar loop (at the start, and
    // after a refused block).
    std::mt19937 rng(23);
    auto hasard = [&](uint32_t a, uint32_t b) { return a + rng() % (b - a + 1); };
    auto caractere = [&](int classe) -> wchar_t {
        if (classe == 1) return static_cast<wchar_t>(hasard(0x80, 0x7FF));
        if (classe == 2) return static_cast<wchar_t>(hasard(0x3040, 0x9FFF));
        if (classe == 3) return static_cast<wchar_t>(hasard(0x1F300, 0x1F64F));
        if (classe == 4) return static_cast<wchar_t>(hasard(0x20, 0x7E));
        switch (rng() % 12) {
        case 0: return static_cast<wchar_t>(rng() % 40 == 0 ? 0 : hasard(1, 0x7F));
        case 1: case 2: case 3: return static_cast<wchar_t>(hasard(0x20, 0x7E));
        case 4: case 5: return static_cast<wchar_t>(hasard(0x80, 0x7FF));
        case 6: return static_cast<wchar_t>(hasard(0x800, 0xFFF));    // E0 lead
        case 7: return static_cast<wchar_t>(hasard(0xD000, 0xD7FF));  // ED lead
        case 8: {
            wchar_t c;
            do c = static_cast<wchar_t>(hasard(0x1000, 0xFFFF));
            while (c >= 0xD800 && c < 0xE000);
            return c;
        }
        case 9: return static_cast<wchar_t>(hasard(0x10000, 0x3FFFF));  // F0 lead
        case 10: return static_cast<wchar_t>(hasard(0x40000, 0xFFFFF));
        default: return static_cast<wchar_t>(hasard(0x100000, 0x10FFFF));  // F4 lead
        }
    };
    auto texte = [&](int nCar, int classe) {
        std::wstring w;
        while (static_cast<int>(w.size()) < nCar) w += caractere(classe);
        return Encode(w);
    };
    const std::vector<std::string> fautes = {
        "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xED\xA0\x80",
        "\xED\xBF\xBF", "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF7\xBF\xBF\xBF",
        "\xF8\x88\x80\x80\x80", "\xFC\x84\x80\x80\x80\x80", "\xFF",
        "\xF8\x88\x80\x80", "\xFC\x84\x80\x80",  // the next character's first byte read into them
        "\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xC3\x80\x80",
        std::string("\xE2\0", 2), std::string("\xF0\x9F\0", 3),
        // A stray byte after a sequence cut by a zero, at the start: where
        // the vector decoder takes over (byte 3), the lead before must not
        // make the stray byte look expected.
        std::string("ab\xE2\0\x80", 5), std::string("a\xF0\0A\x80", 5),
    };
    for (auto voie : VoiesDisponibles()) {
        ASSERT_TRUE(utf8_detail::bForceVoie(voie));
        for (int t = 0; t < 30; ++t) {
            const std::string s = texte(static_cast<int>(hasard(100, 260)), t % 5);
            for (int n = 1; n <= static_cast<int>(s.size()); ++n)
                ASSERT_TRUE(DecodeCommeOctetParOctet(s, n, n)) << t << " path " << int(voie);
            for (int cap = 1; cap < static_cast<int>(s.size()); ++cap)
                ASSERT_TRUE(DecodeCommeOctetParOctet(s, static_cast<int>(s.size()), cap)) << t << " path " << int(voie);
        }
        for (size_t f = 0; f < fautes.size(); ++f) {
            for (int avant = 0; avant <= 40; ++avant) {
                const int classe = avant % 5;
                std::string s = texte(60, classe).substr(0, static_cast<size_t>(avant)) + fautes[f] + texte(80, classe);
                const int n = static_cast<int>(s.size());
                for (int m = n; m > 0; m -= 5) ASSERT_TRUE(DecodeCommeOctetParOctet(s, m, m)) << f << ":" << avant;
                for (int cap = 1; cap < n; cap += 3) ASSERT_TRUE(DecodeCommeOctetParOctet(s, n, cap)) << f << ":" << avant;
            }
        }
    }
    utf8_detail::RetablitVoie();
}

#if defined(__x86_64__)
// The instruction sets read with CPUID are the ones the compiler's own
// detection reports (it checks the system's saving of the AVX state too).
TEST(Processeur, JeuxCommeLeCompilateur) {
    __builtin_cpu_init();
    const kvprocesseur::SJeux& j = kvprocesseur::Jeux();
    EXPECT_EQ(j.bSsse3, __builtin_cpu_supports("ssse3") != 0);
    EXPECT_EQ(j.bSse41, __builtin_cpu_supports("sse4.1") != 0);
    EXPECT_EQ(j.bPopcnt, __builtin_cpu_supports("popcnt") != 0);
    EXPECT_EQ(j.bAvx2, __builtin_cpu_supports("avx2") != 0);
    EXPECT_EQ(j.bBmi1, __builtin_cpu_supports("bmi") != 0);
    EXPECT_EQ(j.bBmi2, __builtin_cpu_supports("bmi2") != 0);
    EXPECT_EQ(&j, &kvprocesseur::Jeux());  // read once
}
#endif
