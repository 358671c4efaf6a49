#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "barcodes/aztec/CodeAztecCode.h"
#include "barcodes/aztec/AztecHighLevelEncoder.h"
#include "barcodes/aztec/tests/SymbologieAztecTest.h"
#include "barcodes/exports/ExportsBARC.h"
#include "barcodes/testing/PeintureEssai.h"
#include "base/abi/ICodeBarre.h"
#include "base/gdi/Brosse.h"
#include "base/testing/PeerTool.h"

// Allocation failure on demand, for this thread only: the count of
// allocations left before operator new throws (-1: never). Everything else
// allocates as usual.
namespace {
thread_local long tl_nAllocationsAvantEchec = -1;
thread_local long tl_nAllocations = 0;

void* pAlloueAztec(std::size_t n) {
    ++tl_nAllocations;
    if (tl_nAllocationsAvantEchec == 0) return nullptr;
    if (tl_nAllocationsAvantEchec > 0) --tl_nAllocationsAvantEchec;
    return std::malloc(n ? n : 1);
}
}  // namespace

// ThreadSanitizer's runtime brings its own operator new and delete, which a
// test program cannot replace: there the failures are not injected (the
// allocation test is skipped; the threaded tests are what that build runs).
#if defined(__SANITIZE_THREAD__)
#define KV_ALLOCATIONS_REMPLACEES 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KV_ALLOCATIONS_REMPLACEES 0
#endif
#endif
#ifndef KV_ALLOCATIONS_REMPLACEES
#define KV_ALLOCATIONS_REMPLACEES 1
#endif

#if KV_ALLOCATIONS_REMPLACEES
// GCC takes the replacement's free for a mismatch with operator new.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    void* p = pAlloueAztec(n);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return pAlloueAztec(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif  // KV_ALLOCATIONS_REMPLACEES

namespace {

using barcessai::vLignes;

// ZXingReader's "Bytes:" lines (hexadecimal, upper case, spaced), one per symbol.
std::multiset<std::string> msOctetsZXing(const std::string& sSortie) {
    std::multiset<std::string> ms;
    for (const std::string& sLigne : vLignes(sSortie)) {
        if (sLigne.rfind("Bytes:", 0) != 0) continue;
        std::string s;
        for (size_t i = 6; i < sLigne.size(); ++i)
            if (sLigne[i] != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(sLigne[i])));
        ms.insert(s);
    }
    return ms;
}

// ZXingReader's "Position:" lines: the symbol's side in pixels.
std::vector<int> vCotesZXing(const std::string& sSortie) {
    std::vector<int> v;
    for (const std::string& sLigne : vLignes(sSortie)) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (std::sscanf(sLigne.c_str(), "Position: %dx%d %dx%d", &x0, &y0, &x1, &y1) == 4) v.push_back(x1 - x0);
    }
    return v;
}

std::string sOctetsAztec(const CKLBIN& b) {
    return sHex(std::string(reinterpret_cast<const char*>(b.pGetData()), static_cast<size_t>(b.nGetSize())));
}

struct STexteAztec {
    std::wstring w;
    int nNiveau;  // the object's error-correction level
};

// Texts for compact and full symbols: modes, pairs, code page 1252 and
// UTF-8 text, binary shifts of every length form.
std::vector<STexteAztec> vTextesAztec() {
    std::wstring sLong, sBinaire31, sBinaire40, sBinaire70, sMixte;
    for (int i = 0; i < 31; ++i) sBinaire31 += static_cast<wchar_t>(0xC0 + i);
    for (int i = 0; i < 40; ++i) sBinaire40 += static_cast<wchar_t>(0xC0 + i % 60);
    for (int i = 0; i < 70; ++i) sBinaire70 += static_cast<wchar_t>(0xC0 + i % 60);
    for (int i = 0; i < 600; ++i) sLong += static_cast<wchar_t>(L"Aztec Code 2025, full symbol: layers & words.\r\n"[i % 47]);
    for (int i = 0; i < 120; ++i) sMixte += static_cast<wchar_t>(i % 3 ? 'a' + i % 26 : 0x20AC);
    return {
        {L"ABC", -1},
        {L"Hello, World. 12: ok\r\nline two", -1},
        {L"caf\u00E9 cr\u00E8me \u20AC 99.50", 23},
        {L"\u65E5\u672C\u8A9E text", -1},
        {sBinaire31, 5},
        {L"x" + sBinaire40 + L"y", 5},
        {sBinaire70, 50},
        {sMixte, 10},
        {sLong, -1},
        {sLong.substr(0, 200) + L"@\\^_`|~\x1b" + sBinaire40, 95},
    };
}

}  // namespace

// The value's bytes: code page 1252 when the whole text has a form there,
// else UTF-8; control words are not interpreted.
TEST_F(SymbologieAztec, OctetsDeLaValeur) {
    struct Cas {
        const wchar_t* psz;
        std::string sHexa;
    };
    for (const Cas& c : {Cas{L"ABC", "414243"}, Cas{L"\u00E9\u20AC", "e980"}, Cas{L"<FNC1>A", "3c464e43313e41"},
                         Cas{L"\u65E5\u00E9", "e697a5c3a9"}}) {
        barcessai::CReglagesEssai r;
        CCodeAztecCode a(&r);
        a.nSetChaine(c.psz);
        CKLBIN b;
        a.__nGenerateBitStream(&b);
        EXPECT_EQ(sOctetsAztec(b), c.sHexa);
    }
}

// Errors through the symbology: the module error and its message.
TEST_F(SymbologieAztec, ErreursDuModule) {
    struct Cas {
        std::wstring w;
        int nErreur;
    };
    for (const Cas& c : {Cas{L"", 62}, Cas{std::wstring(4000, L'\u00E9'), 65}}) {
        barcessai::CReglagesEssai r;
        CCodeAztecCode a(&r);
        a.nSetChaine(c.w.c_str());
        EXPECT_EQ(a.vnGenereSequence(), c.nErreur);
        EXPECT_FALSE(a.bSequenceGeneree());
        EXPECT_EQ(a.nGetTaille(), 0);
        EXPECT_NE(std::wstring(r.pszErreur()), L"");
    }
    barcessai::CReglagesEssai r;
    CCodeAztecCode a(&r);
    a.nSetChaine(L"ABC");
    ASSERT_EQ(a.vnGenereSequence(), 0);
    int w = 0, h = 0;
    a.vnGetRectangleMin(w, h);
    // 15 modules and one of quiet zone on each side.
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(17, 17));
    EXPECT_EQ(a.vnGetOptionsMask(), 0xFD80800u);
}

// Memory running out at any point of the state search is error 66 with its
// message, and nothing leaks; afterwards the same value generates.
TEST_F(SymbologieAztec, MemoireEpuisee) {
    if (!KV_ALLOCATIONS_REMPLACEES) GTEST_SKIP() << "operator new belongs to ThreadSanitizer's runtime here";
    std::wstring sValeur;
    for (int i = 0; i < 400; ++i) sValeur += static_cast<wchar_t>(L"Ab1. ,:\r\n#\u00E9"[i % 11]);
    CKLBIN clOctets;
    {
        barcessai::CReglagesEssai r;
        CCodeAztecCode a(&r);
        a.nSetChaine(sValeur.c_str());
        a.__nGenerateBitStream(&clOctets);
    }
    // The allocations of the search alone.
    tl_nAllocations = 0;
    {
        CQRCodeBitArray b;
        CAztecHighLevelEncoder().Encode(clOctets, &b);
    }
    const long nRecherche = tl_nAllocations;
    ASSERT_GT(nRecherche, 2000);
    for (long nEchec : {0L, 1L, 5L, 50L, 500L, nRecherche / 2}) {
        barcessai::CReglagesEssai r;
        CCodeAztecCode a(&r);
        a.nSetChaine(sValeur.c_str());
        tl_nAllocationsAvantEchec = nEchec;
        const int n = a.vnGenereSequence();
        tl_nAllocationsAvantEchec = -1;
        EXPECT_EQ(n, 66) << nEchec;
        EXPECT_FALSE(a.bSequenceGeneree());
        EXPECT_NE(std::wstring(r.pszErreur()), L"");
        EXPECT_EQ(a.vnGenereSequence(), 0);
        EXPECT_TRUE(a.bSequenceGeneree());
    }
}

// The recording painter: one square per dark module, the symbol centred in
// the rectangle.
TEST_F(SymbologieAztec, DessinCentre) {
    barcessai::CReglagesEssai r;
    CCodeAztecCode a(&r);
    ASSERT_EQ(a.nSetChaine(L"ABC"), 0);
    ASSERT_EQ(a.vnGenereSequence(), 0);
    a.m_nLargeurBarre = 3;
    a.m_rcCodeBarre = {10, 20, 10 + 61, 20 + 51};
    IPeintre* pi = piPeintre();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(a._vnDessineBarres(pi, 0), 0);
    pi->Release();
    int nSombres = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) nSombres += a.m_clAztecCode.nGet(x, y);
    const auto asModules = asLignes("RemplitRectangle");
    EXPECT_EQ(static_cast<int>(asModules.size()), nSombres);
    int x0 = 1 << 30, y0 = 1 << 30, x1 = 0, y1 = 0;
    for (const std::string& s : asModules) {
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(s.c_str() + s.rfind(' ') + 1, "%d,%d,%d,%d", &x, &y, &w, &h), 4) << s;
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(3, 3));
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + w), y1 = std::max(y1, y + h);
    }
    // 45 px in 61 x 51: margins of 8 and 3.
    EXPECT_EQ(std::vector<int>({x0, y0, x1, y1}), std::vector<int>({18, 23, 63, 68}));
}

// Our symbols, compact and full, at a few module widths and in the four
// orientations, read by ZXing; zint's symbols of the same texts at our
// sizes read the same, with the same number of modules.
TEST_F(SymbologieAztec, DessinsLusParZXingEtZint) {
    const unsigned aOrientations[] = {0u, CB_OPT_VERTICAL, CB_OPT_RETOURNE, CB_OPT_VERTICAL | CB_OPT_RETOURNE};
    std::string sListe, sListeZint;
    std::multiset<std::string> msAttendus;
    std::vector<std::string> vOctetsZint;
    std::vector<int> vCotesZint;
    bool bCompact = false, bPlein = false;
    const std::vector<STexteAztec> textes = vTextesAztec();
    for (size_t t = 0; t < textes.size(); ++t) {
        barcessai::CReglagesEssai r;
        CCodeAztecCode a(&r);
        a.nSetChaine(textes[t].w.c_str());
        CKLBIN clOctets;
        a.__nGenerateBitStream(&clOctets);
        CAztecCode code;
        ASSERT_EQ(CAztecCodeEngine::eEncodeAztecCode(clOctets, CAztecCodeEngine::s_nConvertErrorCode(textes[t].nNiveau),
                                                     0, &code),
                  0);
        (code.m_bCompact ? bCompact : bPlein) = true;
        const std::string sHexa = sOctetsAztec(clOctets);
        for (size_t o = 0; o < 4; ++o) {
            const int nModule = 2 + static_cast<int>((t + o) % 3);
            const int nCote = (code.m_nSize + 2) * nModule;
            void* p = nullptr;
            const tagRECT rc = {4 * nModule, 4 * nModule, 4 * nModule + nCote, 4 * nModule + nCote};
            ASSERT_EQ(nInit(&p, CB_AZTEC, textes[t].w.c_str(), &rc, aOrientations[o], 0, 0), 0);
            auto* pi = static_cast<ICodeBarre*>(p);
            ASSERT_EQ(pi->nSetErrorCorrectionLevel(textes[t].nNiveau), 0);
            int nLignes = 0, nColonnes = 0;
            pi->GetMatrixDimensions(&nLignes, &nColonnes);
            EXPECT_EQ(std::make_pair(nLignes, nColonnes), std::make_pair(code.m_nSize, code.m_nSize)) << t;
            const std::string sFichier = m_sDossier + "/a" + std::to_string(t) + "o" + std::to_string(o) + ".png";
            ASSERT_TRUE(bPeintPNG(pi, nCote + 8 * nModule, sFichier));
            Release(p);
            sListe += " " + sFichier;
            msAttendus.insert(sHexa);
        }
        // zint: versions 1-4 compact, 5-36 full of 1-32 layers; its own
        // encoder fills our size with the same bytes.
        const int nVersion = code.m_bCompact ? code.m_nLayers : code.m_nLayers + 4;
        const std::string sFichierZint = m_sDossier + "/z" + std::to_string(t) + ".png";
        std::string sSortie;
        if (!bPeerCommandeSurFichier("zint -b AZTEC --binary --scale=2 --vers=" + std::to_string(nVersion) + " -o " +
                                         sFichierZint + " -i",
                                     std::string(reinterpret_cast<const char*>(clOctets.pGetData()),
                                                 static_cast<size_t>(clOctets.nGetSize())),
                                     sSortie))
            GTEST_SKIP() << "zint is not available";
        sListeZint += " " + sFichierZint;
        vOctetsZint.push_back(sHexa);
        vCotesZint.push_back(code.m_nSize * 2 * 2);
    }
    EXPECT_TRUE(bCompact && bPlein);
    std::string sZXing;
    if (!bPeerCommande("ZXingReader -format Aztec" + sListe, sZXing)) GTEST_SKIP() << "ZXingReader is not available";
    EXPECT_EQ(msOctetsZXing(sZXing), msAttendus) << sZXing;

    for (size_t t = 0; t < vOctetsZint.size(); ++t) {
        const std::string sFichierZint = m_sDossier + "/z" + std::to_string(t) + ".png";
        std::string sZ;
        ASSERT_TRUE(bPeerCommande("ZXingReader -format Aztec " + sFichierZint, sZ));
        EXPECT_EQ(msOctetsZXing(sZ), std::multiset<std::string>({vOctetsZint[t]})) << t;
        const std::vector<int> cotes = vCotesZXing(sZ);
        ASSERT_EQ(cotes.size(), 1u) << t;
        // zint's scale 2 draws each module on 4 pixels.
        EXPECT_EQ(cotes[0], vCotesZint[t]) << t;
    }
}
