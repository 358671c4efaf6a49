// The wide unpadded Base64 front: against python3's base64 (padding
// stripped, CR LF every n groups), the worked cases, sizing calls, foreign
// and wide characters, and the input limits.
#include "base/codecs/UUEncode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/testing/PeerTool.h"

namespace {
using Octets = std::vector<uint8_t>;

std::wstring wEncode(const Octets& v, int nGroupes) {
    const int n = CUUEncode::nEncode(v.data(), int(v.size()), nGroupes, nullptr);
    std::wstring s(size_t(n) + 1, L'\x7f');
    EXPECT_EQ(CUUEncode::nEncode(v.data(), int(v.size()), nGroupes, s.data()), n);
    EXPECT_EQ(s[size_t(n)], L'\0');
    s.resize(size_t(n));
    return s;
}

Octets Decode(const std::wstring& s) {
    const int nTaille = CUUEncode::nDecode(s.c_str(), nullptr);
    Octets v(size_t(nTaille) + 4, 0xEE);
    EXPECT_EQ(CUUEncode::nDecode(s.c_str(), v.data()), nTaille) << std::string(s.begin(), s.end());
    for (size_t i = size_t(nTaille); i < v.size(); ++i) EXPECT_EQ(v[i], 0xEE) << "written past the count";
    v.resize(size_t(nTaille));
    return v;
}

Octets O(const std::string& s) { return Octets(s.begin(), s.end()); }
}  // namespace

TEST(UUEncode, MatchesPythonBase64) {
    // python3: the standard text, "=" stripped, CR LF after every n-th whole
    // group, for each (bytes, n) case given in hexadecimal.
    struct SCas {
        Octets v;
        int nGroupes;
    };
    std::vector<SCas> cas;
    for (int n = 0; n <= 7; ++n)
        for (int g : {1, 2, 3}) cas.push_back({vOctetsAleatoires(size_t(n), uint32_t(n * 7 + g)), g});
    for (size_t n : {59u, 60u, 61u, 600u, 601u, 602u, 4000u})
        for (int g : {1, 20, 200}) cas.push_back({vOctetsAleatoires(n, uint32_t(n + g)), g});
    std::string sEntree;
    for (const SCas& c : cas) sEntree += sHex(std::string(c.v.begin(), c.v.end())) + "," + std::to_string(c.nGroupes) + "\n";
    const std::string sProgramme =
        "import base64, sys\n"
        "for ligne in sys.stdin.read().split():\n"
        "    h, g = ligne.split(',')\n"
        "    b = bytes.fromhex(h); g = int(g)\n"
        "    t = base64.b64encode(b).decode().rstrip('=')\n"
        "    pleins = len(b) // 3\n"
        "    out = ''\n"
        "    for i in range(pleins):\n"
        "        out += t[4 * i:4 * i + 4]\n"
        "        if (i + 1) % g == 0: out += '\\\\r\\\\n'\n"
        "    out += t[4 * pleins:]\n"
        "    print(out if out else '-')\n";
    std::vector<std::string> attendus;
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    {
        size_t p = 0;
        while (p < sSortie.size()) {
            const size_t q = sSortie.find('\n', p);
            attendus.push_back(sSortie.substr(p, q - p));
            p = q == std::string::npos ? sSortie.size() : q + 1;
        }
    }
    ASSERT_EQ(attendus.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        std::string sAttendu;
        const std::string& a = attendus[i];
        for (size_t k = 0; k < a.size(); ++k) {
            if (a.compare(k, 4, "\\r\\n") == 0) {
                sAttendu += "\r\n";
                k += 3;
            } else if (a != "-") {
                sAttendu += a[k];
            }
        }
        const std::wstring w = wEncode(cas[i].v, cas[i].nGroupes);
        EXPECT_EQ(std::string(w.begin(), w.end()), sAttendu) << cas[i].v.size() << " bytes, " << cas[i].nGroupes;
        EXPECT_EQ(Decode(w), cas[i].v) << cas[i].v.size() << " bytes, " << cas[i].nGroupes;
    }
}

TEST(UUEncode, WorkedCases) {
    EXPECT_EQ(wEncode(O("Man"), 10), L"TWFu");
    EXPECT_EQ(wEncode(O("M"), 10), L"TQ");
    EXPECT_EQ(wEncode(O("Ma"), 10), L"TWE");
    EXPECT_EQ(wEncode(O("ManMan"), 1), L"TWFu\r\nTWFu\r\n");
    EXPECT_EQ(wEncode(O("ManM"), 1), L"TWFu\r\nTQ");  // no CR LF after a partial group
    EXPECT_EQ(wEncode({}, 1), L"");
    // Groups per line below 1 count as 1.
    EXPECT_EQ(wEncode(O("ManMan"), 0), L"TWFu\r\nTWFu\r\n");
    EXPECT_EQ(wEncode(O("ManMan"), -5), L"TWFu\r\nTWFu\r\n");

    struct {
        const wchar_t* psz;
        Octets attendu;
    } const cas[] = {
        {L"TWFu", O("Man")},
        {L"TWFu\r\nTWFu", O("ManMan")},
        {L"TWFu\r\n", O("Man")},
        {L"\r\n\r\nTWFu\n\nTWFu\r", O("ManMan")},
        {L"TQ", O("M")},
        {L"TWE", O("Ma")},
        {L"T", {}},        // a single character is ignored
        {L"", {}},
        // Padding is not known: each "=" reads as 63, three bytes from four.
        {L"TQ==", {0x4D, 0x0F, 0xFF}},
        // A line end inside a group counts as 63, it is not skipped.
        {L"TW\r\nFu", {0x4D, 0x6F, 0xFF, 0x16}},
        // "/" and every foreign or wide character read as 63.
        {L"////", {0xFF, 0xFF, 0xFF}},
        {L"**\x20AC\x141", {0xFF, 0xFF, 0xFF}},
        {L"TWF\x141", {0x4D, 0x61, 0x7F}},
    };
    for (const auto& c : cas) {
        const std::wstring s = c.psz;
        EXPECT_EQ(Decode(s), c.attendu) << std::string(s.begin(), s.end());
    }
    EXPECT_EQ(CUUEncode::nDecode(nullptr, nullptr), 0);
}

TEST(UUEncode, SizingCallsAndLongText) {
    for (int n = 0; n <= 7; ++n) {
        const Octets v = vOctetsAleatoires(size_t(n), uint32_t(n + 100));
        for (int g : {1, 2, 5}) {
            const int nTaille = CUUEncode::nEncode(v.data(), n, g, nullptr);
            std::wstring w(size_t(nTaille) + 1, L'?');
            EXPECT_EQ(CUUEncode::nEncode(v.data(), n, g, w.data()), nTaille);
            EXPECT_EQ(CUUEncode::nDecode(w.c_str(), nullptr), n);
        }
    }
    // A text far longer than the decoder's slices, with lines of 20 groups,
    // cut across slice ends at every phase of a group.
    for (size_t n : {3000u, 3001u, 3002u, 30000u}) {
        const Octets v = vOctetsAleatoires(n, uint32_t(n));
        EXPECT_EQ(Decode(wEncode(v, 20)), v) << n;
        EXPECT_EQ(Decode(wEncode(v, 1)), v) << n;
        EXPECT_EQ(Decode(wEncode(v, 1 << 20)), v) << n;
    }
}

TEST(UUEncode, InputLimits) {
    const uint8_t by = 0x4D;
    wchar_t w[8] = {L'x', L'x'};
    // Null or negative input: the empty text.
    EXPECT_EQ(CUUEncode::nEncode(nullptr, 5, 1, w), 0);
    EXPECT_EQ(w[0], L'\0');
    w[0] = L'x';
    EXPECT_EQ(CUUEncode::nEncode(&by, -1, 1, w), 0);
    EXPECT_EQ(w[0], L'\0');
    EXPECT_EQ(CUUEncode::nEncode(nullptr, 0, 1, nullptr), 0);
    // A text that would not fit an int is refused before anything is read
    // or written (the pointer is never read: the count alone decides).
    w[0] = L'x';
    EXPECT_EQ(CUUEncode::nEncode(&by, INT_MAX, 1 << 20, nullptr), -1);
    EXPECT_EQ(CUUEncode::nEncode(&by, INT_MAX, 1 << 20, w), -1);
    EXPECT_EQ(w[0], L'x');
    // The longest input whose text still fits (three quarters of INT_MAX,
    // one line): counted without overflow.
    const int nMax = (INT_MAX - 1) / 4 * 3;
    EXPECT_EQ(CUUEncode::nEncode(&by, nMax, INT_MAX, nullptr), nMax / 3 * 4);
}
