// Memory, environment, atoms, identifiers, rectangles and text helpers of
// the system layer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/platform/AtomList.h"
#include "base/platform/WinApi.h"
#include "base/platform/detail/GenerateurUUID.h"
#include "base/platform/detail/MemInfo.h"
#include "base/testing/PeerTool.h"

// ---------------------------------------------------------------------------
// Memory

TEST(WinApiMemoire, HeapBlocksAreAlignedSizedAndZeroed) {
    auto* p = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, 40));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(p[i], 0);
    memset(p, 0xAB, 40);
    // Growing must keep the 40 old bytes and zero only bytes 40 to 3999. The 0xAB fill is what
    // tells kept bytes from cleared ones.
    p = static_cast<uint8_t*>(HeapReAlloc(nullptr, HEAP_ZERO_MEMORY, p, 4000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(p[i], 0xAB);
    for (int i = 40; i < 4000; ++i) ASSERT_EQ(p[i], 0) << i;
    // Shrink, then grow again: the bytes added back are zeroed too.
    memset(p, 0xCD, 4000);
    p = static_cast<uint8_t*>(HeapReAlloc(nullptr, 0, p, 10));
    // Bytes 10 to 19 held 0xCD before the shrink. Zeroing therefore has to start from the size
    // last asked for, 10, and not from the room the block may still have.
    p = static_cast<uint8_t*>(HeapReAlloc(nullptr, HEAP_ZERO_MEMORY, p, 20));
    for (int i = 10; i < 20; ++i) EXPECT_EQ(p[i], 0);
    EXPECT_TRUE(HeapFree(nullptr, 0, p));
    EXPECT_TRUE(HeapFree(nullptr, 0, nullptr));
}

TEST(WinApiMemoire, HeapFailureThrowsTheStatusOnlyWhenAsked) {
    // A size that cannot be met gives null when no flag asks for an exception.
    EXPECT_EQ(HeapAlloc(nullptr, 0, SIZE_MAX), nullptr);
    try {
        HeapAlloc(nullptr, HEAP_GENERATE_EXCEPTIONS, SIZE_MAX);
        ADD_FAILURE() << "no exception";
    } catch (unsigned int n) {
        // The status travels as a plain unsigned int. C++ handlers match the type exactly, so a
        // caller that catches int would miss it.
        EXPECT_EQ(n, 0xC0000017u);
    }
    void* p = HeapAlloc(nullptr, 0, 8);
    // Adding more than 4 to this size wraps round to a small number, so a reallocation that adds
    // anything for its own use must refuse before the sum. The failure leaves p allocated and
    // still owned by the caller.
    EXPECT_EQ(HeapReAlloc(nullptr, 0, p, SIZE_MAX - 4), nullptr);
    EXPECT_THROW(HeapReAlloc(nullptr, HEAP_GENERATE_EXCEPTIONS, p, SIZE_MAX - 4), unsigned int);
    HeapFree(nullptr, 0, p);  // still valid after the failures
}

TEST(WinApiMemoire, GlobalBlocks) {
    auto* p = static_cast<uint8_t*>(GlobalAlloc(GMEM_ZEROINIT, 100));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0);
    // The handle and the address are the same pointer here, so locking gives back its argument.
    EXPECT_EQ(GlobalLock(p), p);
    EXPECT_TRUE(GlobalUnlock(p));
    // With GMEM_MODIFY the size is not applied: the block stays where it is and still holds 100
    // bytes. Only the next call really grows it to 5000.
    EXPECT_EQ(GlobalReAlloc(p, 5000, GMEM_MODIFY), p);
    p = static_cast<uint8_t*>(GlobalReAlloc(p, 5000, GMEM_ZEROINIT));
    ASSERT_NE(p, nullptr);
    // The first 100 bytes are zero because nothing has written to them since the allocation, the
    // rest because of GMEM_ZEROINIT.
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(GlobalFree(p), nullptr);
    uint8_t ab[4] = {1, 2, 3, 4};
    // Clears three bytes of four; the last one stands guard against writing too far.
    ZeroMemory(ab, 3);
    EXPECT_EQ(ab[2], 0);
    EXPECT_EQ(ab[3], 4);
}

TEST(WinApiMemoire, MemInfoLayoutsOldAndNew) {
    struct {
        const char* pszTexte;
        // Expected figures in bytes. In the first case free memory is 100 + 50 + 50 = 200 kB, or
        // 204800 bytes. The SwapCached line must not be taken for Cached, which would change that
        // sum.
        uint64_t nTotal, nLibre, nSwapTotal, nSwapLibre;
        // The load is a percentage over memory and swap together. In the first case 800 kB of
        // memory and 200 kB of swap are used out of 2000 kB, giving 50; in the second 600 of 2000
        // bytes, giving 30. The last case has a total of 50, under a hundred, so its load stays 0
        // although 40 bytes are used.
        uint32_t nCharge;
    } const aCas[] = {
        {"MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 50 kB\nSwapCached: 7 kB\n"
         "SwapTotal: 1000 kB\nSwapFree: 800 kB\n",
         1024000, 204800, 1024000, 819200, 50},
        // The old layout, in bytes: total used free shared buffers cached.
        {"        total: used: free: shared: buffers: cached:\n"
         "Mem:  1000 600 200 0 100 100\nSwap: 1000 0 1000\n",
         1000, 400, 1000, 1000, 30},
        {"", 0, 0, 0, 0, 0},
        // Totals too small to divide by a hundredth: no load, no crash.
        {"MemTotal: 0 kB\nMemFree: 0 kB\n", 0, 0, 0, 0, 0},
        {"Mem: 50 0 10 0 0 0\n", 50, 10, 0, 0, 0},
    };
    for (const auto& c : aCas) {
        // The terminator is counted in the size so that the empty text still gives one byte:
        // fmemopen may refuse a size of zero. The const_cast does no harm because the stream is
        // opened for reading only.
        FILE* pf = fmemopen(const_cast<char*>(c.pszTexte), strlen(c.pszTexte) + 1, "r");
        ASSERT_NE(pf, nullptr);
        MEMORYSTATUSEX st{};
        kvsys::LitMemInfo(pf, &st);
        fclose(pf);
        EXPECT_EQ(st.ullTotalPhys, c.nTotal) << c.pszTexte;
        EXPECT_EQ(st.ullAvailPhys, c.nLibre) << c.pszTexte;
        EXPECT_EQ(st.ullTotalPageFile, c.nSwapTotal) << c.pszTexte;
        EXPECT_EQ(st.ullAvailPageFile, c.nSwapLibre) << c.pszTexte;
        EXPECT_EQ(st.dwMemoryLoad, c.nCharge) << c.pszTexte;
    }
    // A line longer than the read buffer does not leak a figure.
    std::string sLong = "X: " + std::string(300, 'a') + "MemTotal: 9 kB\nMemTotal: 2 kB\n";
    // The first MemTotal stands 303 characters into its line, where a reader working in pieces
    // could take it for the start of a new one. Only the second counts: 2 kB is 2048 bytes, while
    // the first would give 9216.
    FILE* pf = fmemopen(sLong.data(), sLong.size(), "r");
    MEMORYSTATUSEX st{};
    kvsys::LitMemInfo(pf, &st);
    fclose(pf);
    EXPECT_EQ(st.ullTotalPhys, 2048u);
}

TEST(WinApiMemoire, StatusAgreesWithProcMeminfo) {
    MEMORYSTATUSEX st{};
    ASSERT_TRUE(GlobalMemoryStatusEx(&st));
    // st was zeroed, so this length is written by the call and the caller need not set it
    // beforehand.
    EXPECT_EQ(st.dwLength, 40u);
    std::ifstream f("/proc/meminfo");
    uint64_t nTotal = 0, nSwap = 0;
    // Reads the same file independently of LitMemInfo. The totals normally hold still between the
    // two readings and are compared exactly; free memory moves all the time, so below it only gets
    // bounds.
    for (std::string s; std::getline(f, s);) {
        unsigned long long n = 0;
        if (sscanf(s.c_str(), "MemTotal: %llu", &n) == 1) nTotal = n * 1024;
        if (sscanf(s.c_str(), "SwapTotal: %llu", &n) == 1) nSwap = n * 1024;
    }
    EXPECT_EQ(st.ullTotalPhys, nTotal);
    EXPECT_EQ(st.ullTotalPageFile, nSwap);
    EXPECT_LE(st.ullAvailPhys, st.ullTotalPhys);
    EXPECT_LE(st.dwMemoryLoad, 100u);
    MEMORYSTATUS st32{};
    GlobalMemoryStatus(&st32);
    EXPECT_EQ(st32.dwLength, 24u);
    // A total too large for 32 bits is held at the maximum instead of being cut. With 8 GiB, for
    // example, keeping the low 32 bits would report 0.
    EXPECT_EQ(st32.dwTotalPhys, nTotal > UINT32_MAX ? UINT32_MAX : nTotal);
}

// ---------------------------------------------------------------------------
// Environment and identity

TEST(WinApiEnvironnement, VariablesAndTheirSizes) {
    ASSERT_TRUE(SetEnvironmentVariable(L"KV_TEST_VAR", L"caf\u00e9s"));
    wchar_t sz[16];
    // On success the count leaves out the terminator, 5 here. When the buffer is too small it
    // includes it, 6 below, so a caller can tell the two apart by comparing the result with the
    // size it passed.
    EXPECT_EQ(GetEnvironmentVariableW(L"KV_TEST_VAR", sz, 16), 5u);
    EXPECT_STREQ(sz, L"caf\u00e9s");
    // The process environment holds UTF-8, so C code reading it sees two bytes for the accented
    // letter.
    EXPECT_STREQ(getenv("KV_TEST_VAR"), "caf\xc3\xa9s");
    // Exactly the length: one too small, the size needed comes back and
    // what fits is copied, terminated.
    wmemset(sz, L'#', 16);
    EXPECT_EQ(GetEnvironmentVariableW(L"KV_TEST_VAR", sz, 5), 6u);
    EXPECT_STREQ(sz, L"caf\u00e9");
    // A null buffer of size 0 is the way to ask for the size needed.
    EXPECT_EQ(GetEnvironmentVariableW(L"KV_TEST_VAR", nullptr, 0), 6u);
    EXPECT_EQ(GetEnvironmentVariableW(L"KV_TEST_VAR", sz, 6), 5u);
    // A null value removes the variable, after which reading it gives 0.
    ASSERT_TRUE(SetEnvironmentVariable(L"KV_TEST_VAR", nullptr));
    EXPECT_EQ(GetEnvironmentVariableW(L"KV_TEST_VAR", sz, 16), 0u);
    // The equals sign separates name and value in the environment, so a name containing one is
    // refused.
    EXPECT_FALSE(SetEnvironmentVariable(L"KV=BAD", L"x"));
}

TEST(WinApiEnvironnement, IdentityOfTheProcess) {
    char szExe[4096] = {};
    // readlink does not terminate what it writes. The zeroed buffer and the byte held back from
    // the size do it instead.
    ASSERT_GT(readlink("/proc/self/exe", szExe, sizeof szExe - 1), 0);
    // Each byte becomes one wide character, which equals the decoded path only when that path is
    // ASCII.
    const std::wstring sAttendu(szExe, szExe + strlen(szExe));
    std::vector<wchar_t> aw(4096);
    // The result is a plain 1 for success, not the number of characters copied. It stays 1 below
    // when the path is cut, so it does not reveal the cut.
    EXPECT_EQ(GetModuleFileNameW(nullptr, aw.data(), 4096), 1u);
    EXPECT_EQ(std::wstring(aw.data()), sAttendu);
    // A buffer too small: cut, terminated, nothing written beyond.
    wchar_t szPetit[6];
    wmemset(szPetit, L'#', 6);
    // Five places take four characters and the terminator. The sixth, still '#', shows that
    // nothing went past the size given.
    EXPECT_EQ(GetModuleFileNameW(nullptr, szPetit, 5), 1u);
    EXPECT_EQ(std::wstring(szPetit), sAttendu.substr(0, 4));
    EXPECT_EQ(szPetit[5], L'#');
    // With no room even for a terminator the call fails.
    EXPECT_EQ(GetModuleFileNameW(nullptr, szPetit, 0), 0u);

    OSVERSIONINFO stVersion;
    // The fill makes sure that the zero version number and the platform value checked below are
    // written by the call.
    memset(&stVersion, 0x55, sizeof stVersion);
    stVersion.dwOSVersionInfoSize = sizeof stVersion;
    EXPECT_TRUE(GetVersionEx(&stVersion));
    EXPECT_EQ(stVersion.dwOSVersionInfoSize, sizeof stVersion);
    EXPECT_EQ(stVersion.dwPlatformId, 1000u);
    EXPECT_EQ(stVersion.dwMajorVersion, 0u);

    EXPECT_EQ(GetSystemDefaultLangID(), 0x0800);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0800);
    // Pairs of the number asked for and the result expected. The Windows numbers for standard
    // input, output and error give the file descriptors 0, 1 and 2; the other two numbers tried
    // give -1.
    const int anStd[][2] = {{-10, 0}, {-11, 1}, {-12, 2}, {-13, -1}, {0, -1}};
    for (const auto& c : anStd) EXPECT_EQ(GetStdHandle(c[0]), c[1]);
}

TEST(WinApiEnvironnement, SetCurrentDirectory) {
    char szAvant[4096];
    // The current directory belongs to the whole process, so it is kept here and restored at the
    // end for the tests that follow.
    ASSERT_NE(getcwd(szAvant, sizeof szAvant), nullptr);
    char szDossier[] = "/tmp/kvcwd\xc3\xa9XXXXXX";
    ASSERT_NE(mkdtemp(szDossier), nullptr);
    // The offset 12 counts bytes: ten for "/tmp/kvcwd" and two for the accented letter in UTF-8.
    // What follows is the suffix filled in by mkdtemp, which is ASCII and can be widened byte by
    // byte.
    std::wstring w = L"/tmp/kvcwd\u00e9" + std::wstring(szDossier + 12, szDossier + strlen(szDossier));
    EXPECT_TRUE(SetCurrentDirectoryW(w.c_str()));
    char szApres[4096];
    ASSERT_NE(getcwd(szApres, sizeof szApres), nullptr);
    EXPECT_STREQ(szApres, szDossier);
    EXPECT_FALSE(SetCurrentDirectoryW(L"/no/such/dir"));
    // Goes back before the removal, so that the process is not left standing in a deleted
    // directory.
    ASSERT_EQ(chdir(szAvant), 0);
    rmdir(szDossier);
}

// ---------------------------------------------------------------------------
// Atoms

TEST(WinApiAtomes, UsesCaseAndIds) {
    CAtomList clListe;
    const uint16_t nAbc = clListe.nAjoute(L"Abc");
    EXPECT_EQ(nAbc, 1);
    // The same text in another case gets the same id and counts as a second use, which is why it
    // takes two removals below to free it.
    EXPECT_EQ(clListe.nAjoute(L"ABC"), nAbc);
    EXPECT_EQ(clListe.nAjoute(L"other"), 2);
    // 0 means no atom, so ids start at 1.
    EXPECT_EQ(clListe.nAjoute(nullptr), 0);
    EXPECT_EQ(clListe.nCherche(L"abc"), nAbc);
    wchar_t sz[8];
    EXPECT_EQ(clListe.nGetNom(nAbc, sz, 8), 3u);
    EXPECT_STREQ(sz, L"Abc");  // the text first given
    wmemset(sz, L'#', 8);
    EXPECT_EQ(clListe.nGetNom(nAbc, sz, 2), 2u);  // cut, no room for a terminator
    EXPECT_EQ(sz[1], L'b');
    EXPECT_EQ(sz[2], L'#');
    // The result is 0 when a use was given back, whether or not that freed the text, and the id
    // itself when the id is unknown.
    EXPECT_EQ(clListe.nSupprime(nAbc), 0);  // one use left
    EXPECT_EQ(clListe.nCherche(L"ABC"), nAbc);
    EXPECT_EQ(clListe.nSupprime(nAbc), 0);  // freed
    EXPECT_EQ(clListe.nCherche(L"ABC"), 0);
    EXPECT_EQ(clListe.nSupprime(nAbc), nAbc);  // unknown
    EXPECT_EQ(clListe.nGetNom(nAbc, sz, 8), 0u);
    EXPECT_EQ(clListe.nAjoute(L"abc"), 3);  // ids are never reused
}

TEST(WinApiAtomes, IdsRunOutInsteadOfWrapping) {
    // The argument is the first id handed out, which leaves six ids up to 65535, the largest a
    // uint16_t can hold.
    CAtomList clListe(65530);
    wchar_t sz[8];
    for (int i = 65530; i <= 65535; ++i) {
        swprintf(sz, 8, L"%d", i);
        ASSERT_EQ(clListe.nAjoute(sz), i);
    }
    // The next id would be 65536, which wraps to 0 in 16 bits. Adding a new text therefore fails
    // with 0 from here on.
    EXPECT_EQ(clListe.nAjoute(L"one more"), 0);
    EXPECT_EQ(clListe.nAjoute(L"65532"), 65532);  // existing texts still count uses
    // The text had one use from the loop and one from the line above. Giving one back leaves it in
    // the list, so it is still found.
    EXPECT_EQ(clListe.nSupprime(65532), 0);
    EXPECT_EQ(clListe.nCherche(L"65532"), 65532);
}

TEST(WinApiAtomes, ModuleListThroughTheWindowsNames) {
    // This list is shared by the whole process, so the test expects no particular id, only one
    // that is not 0, and removes its text again at the end.
    const ATOM n = AddAtom(L"kv-atom");
    ASSERT_NE(n, 0);
    EXPECT_EQ(FindAtom(L"KV-ATOM"), n);
    wchar_t sz[16];
    EXPECT_EQ(GetAtomName(n, sz, 16), 7u);
    EXPECT_EQ(DeleteAtom(n), 0);
    EXPECT_EQ(FindAtom(L"kv-atom"), 0);
}

// ---------------------------------------------------------------------------
// Identifiers

namespace {
// Replayed readings, seconds then microseconds, with room for 16. A test fills the table and
// resets s_nLecture before it makes a generator; the clock hands out one row per call and does not
// check for the end.
int64_t s_anHorloge[16][2];
int s_nLecture = 0;
void HorlogeRejouee(int64_t& nSecondes, int64_t& nMicro) {
    nSecondes = s_anHorloge[s_nLecture][0];
    nMicro = s_anHorloge[s_nLecture][1];
    ++s_nLecture;
}
// Puts the 60-bit timestamp back together: 12 high bits from Data3, whose top four bits hold the
// version and are masked off, then 16 from Data2 and the low 32 from Data1.
uint64_t nHorodatage(const GUID& g) {
    return (uint64_t{g.Data3 & 0x0FFFu} << 48) | (uint64_t{g.Data2} << 32) | g.Data1;
}
// The two top bits of Data4[0] mark the variant; the 14 bits left are the clock sequence.
unsigned nSequence(const GUID& g) { return ((g.Data4[0] & 0x3F) << 8) | g.Data4[1]; }
}  // namespace

TEST(WinApiUUID, TimestampsFollowTheClockReadings) {
    // Readings: t, t (same microsecond), t+1us, back in time, then ten times
    // the same microsecond, which makes the generator wait for the clock.
    const int64_t aLectures[][2] = {{1700000000, 5}, {1700000000, 5}, {1700000000, 6}, {1699999999, 0},
                                    {1699999999, 0}, {1699999999, 0}, {1699999999, 0}, {1699999999, 0},
                                    {1699999999, 0}, {1699999999, 0}, {1699999999, 0}, {1699999999, 0},
                                    {1699999999, 0}, {1699999999, 1}};
    memcpy(s_anHorloge, aLectures, sizeof aLectures);
    s_nLecture = 0;
    kvsys::CGenerateurUUID clGen(HorlogeRejouee);
    // The clock's seconds in units of 100 ns, moved from the 1970 origin to the 1582 origin of
    // UUID times. One microsecond is ten units, so the first reading, 5 microseconds, gives nBase
    // + 50.
    const uint64_t nBase = 1700000000ULL * 10000000 + 122192928000000000ULL;
    GUID a{}, b{}, c{}, d{};
    // True marks the first identifier of this generator; the calls checked after it give false.
    EXPECT_TRUE(clGen.bCree(&a));
    EXPECT_FALSE(clGen.bCree(&b));
    EXPECT_FALSE(clGen.bCree(&c));
    EXPECT_EQ(nHorodatage(a), nBase + 50);
    EXPECT_EQ(nHorodatage(b), nBase + 51);  // same microsecond: one more
    // The new microsecond starts from its own value, 6 times 10. The extra unit given to b is not
    // carried over.
    EXPECT_EQ(nHorodatage(c), nBase + 60);
    EXPECT_EQ(nSequence(a), nSequence(c));
    EXPECT_FALSE(clGen.bCree(&d));  // the clock went back
    // A clock that went back may repeat timestamps already used, so the sequence moves on by one
    // to keep identifiers distinct. The mask makes it wrap within 13 bits: 0x1FFF is followed by
    // 0.
    EXPECT_EQ(nSequence(d), (nSequence(a) + 1) & 0x1FFF);
    // One second back is 10000000 units, and the microseconds of this reading are 0.
    EXPECT_EQ(nHorodatage(d), nBase - 10000000);
    GUID e{};
    // d took the first of the ten equal readings with nothing added. These nine calls use the
    // other nine and reach +9, the last unit that fits inside one microsecond.
    for (int i = 0; i < 9; ++i) clGen.bCree(&e);
    EXPECT_EQ(nHorodatage(e), nBase - 10000000 + 9);
    clGen.bCree(&e);  // the tenth: waits for the next microsecond
    EXPECT_EQ(nHorodatage(e), nBase - 10000000 + 10);
    // Fourteen identifiers were made from fourteen readings, so each call read the clock once.
    EXPECT_EQ(s_nLecture, 14);
    // The last six bytes are the node, which a generator keeps for its whole life, even when the
    // clock goes back.
    EXPECT_EQ(memcmp(reinterpret_cast<uint8_t*>(&a) + 10, reinterpret_cast<uint8_t*>(&e) + 10, 6), 0);
}

TEST(WinApiUUID, PythonReadsVersionOneAndTheTimestamp) {
    GUID ag[3];
    const int nPremier = UuidCreate(&ag[0]);
    // Both results count as success for the first call; the two calls after it must give a plain
    // 0.
    EXPECT_TRUE(nPremier == RPC_S_UUID_LOCAL_ONLY || nPremier == 0);
    EXPECT_EQ(UuidCreate(&ag[1]), 0);
    EXPECT_EQ(UuidCreate(&ag[2]), 0);
    EXPECT_FALSE(IsEqualGUID(ag[0], ag[1]));
    EXPECT_TRUE(IsEqualGUID(ag[2], ag[2]));
    FILETIME ft{};
    // Read after the three identifiers were made, so this time is an upper limit for their
    // timestamps, apart from the few units added within a microsecond.
    GetSystemTimeAsFileTime(&ft);
    std::string sArguments;
    // Passes the 16 bytes as they lie in memory. On a little-endian machine the first three fields
    // are byte-swapped against the text form, which is the order that bytes_le expects.
    for (const GUID& g : ag) sArguments += sHex(std::string(reinterpret_cast<const char*>(&g), 16)) + " ";
    std::vector<std::string> aMots;
    ASSERT_TRUE(bPeerPythonMots("import sys, uuid\n"
                                "for a in sys.argv[1:]:\n"
                                "    u = uuid.UUID(bytes_le=bytes.fromhex(a))\n"
                                "    print(u.version, u.variant == uuid.RFC_4122, u.time, u.clock_seq, u.node >> 40)\n",
                                sArguments, aMots));
    // Three identifiers with five words each: version, variant, time, clock sequence and first
    // byte of the node. Hence the index i * 5 plus the place of the word.
    ASSERT_EQ(aMots.size(), 15u);
    // File times and UUID times count the same 100 ns from 1601 and 1582.
    const uint64_t nMaintenant =
        ((uint64_t{ft.dwHighDateTime} << 32) | ft.dwLowDateTime) - FILETIME_UNIX_EPOCH + 122192928000000000ULL;
    uint64_t nPrecedent = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(aMots[i * 5], "1");
        EXPECT_EQ(aMots[i * 5 + 1], "True");
        const uint64_t nTemps = std::stoull(aMots[i * 5 + 2]);
        EXPECT_EQ(nTemps, nHorodatage(ag[i]));
        EXPECT_GT(nTemps, nPrecedent);
        EXPECT_LE(nTemps, nMaintenant + 9);  // adjustments within one microsecond
        EXPECT_GT(nTemps + 600000000ULL, nMaintenant);  // within a minute
        nPrecedent = nTemps;
        EXPECT_GE(std::stoi(aMots[i * 5 + 4]), 0x80);  // node not a hardware address
    }
}

TEST(WinApiUUID, NodesDifferBetweenProcesses) {
    // Two generators seeded from the kernel: the same node or clock sequence
    // twice would mean a fixed seed.
    std::set<std::string> aNoeuds;
    for (int i = 0; i < 4; ++i) {
        // The clock is frozen and each generator makes a single identifier, so the timestamps give
        // no difference; it has to come from the seed.
        kvsys::CGenerateurUUID clGen([](int64_t& s, int64_t& u) { s = 1, u = 2; });
        GUID g{};
        clGen.bCree(&g);
        // Bytes 8 to 15 hold the clock sequence and the node, and leave the timestamp out.
        aNoeuds.insert(std::string(reinterpret_cast<const char*>(&g) + 8, 8));
    }
    EXPECT_EQ(aNoeuds.size(), 4u);
}

// ---------------------------------------------------------------------------
// Rectangles, MulDiv

TEST(WinApiRect, IntersectUnionSubtract) {
    struct {
        RECT a, b;
        bool bInter;
        // Where the answer is false the target is expected to be cleared to zeros, not left alone.
        // The same holds for the union.
        RECT stInter;
        bool bUnion;
        RECT stUnion;
        bool bMoins;
        // A false answer has two forms here. When the second rectangle covers the first, the
        // target is cleared; when the first is already empty, the target is not written and keeps
        // its 9s. An overlap at a corner leaves no rectangle, so the first comes back whole.
        RECT stMoins;
    } const aCas[] = {
        // overlapping
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, true, {0, 0, 15, 15}, true, {0, 0, 10, 10}},
        // touching edges: no positive area
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}, true, {0, 0, 20, 10}, true, {0, 0, 10, 10}},
        // second covers the full width from the top: the bottom remains
        {{0, 0, 10, 10}, {-5, -5, 15, 4}, true, {0, 0, 10, 4}, true, {-5, -5, 15, 10}, true, {0, 4, 10, 10}},
        // full height from the right: the left remains
        {{0, 0, 10, 10}, {6, -1, 12, 11}, true, {6, 0, 10, 10}, true, {0, -1, 12, 11}, true, {0, 0, 6, 10}},
        // a hole in the middle: not a rectangle, the first unchanged
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {2, 2, 4, 4}, true, {0, 0, 10, 10}, true, {0, 0, 10, 10}},
        // fully covered
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 10, 10}, true, {0, 0, 10, 10}, false, {}},
        // one empty
        {{0, 0, 0, 10}, {1, 1, 3, 3}, false, {}, true, {1, 1, 3, 3}, false, {9, 9, 9, 9}},
        // both empty
        {{5, 5, 5, 5}, {3, 3, 1, 1}, false, {}, false, {}, false, {9, 9, 9, 9}},
    };
    for (size_t i = 0; i < std::size(aCas); ++i) {
        const auto& c = aCas[i];
        // The 9s are reset before each operation so that a target left alone can be told from one
        // that was cleared or still holds an earlier result.
        RECT r{9, 9, 9, 9};
        EXPECT_EQ(IntersectRect(&r, &c.a, &c.b), c.bInter) << i;
        EXPECT_TRUE(EqualRect(&r, &c.stInter)) << i;
        r = RECT{9, 9, 9, 9};
        EXPECT_EQ(bEmule_IntersectRect(&r, &c.a, &c.b), c.bInter) << i;
        r = RECT{9, 9, 9, 9};
        EXPECT_EQ(UnionRect(&r, &c.a, &c.b), c.bUnion) << i;
        EXPECT_TRUE(EqualRect(&r, &c.stUnion)) << i;
        r = RECT{9, 9, 9, 9};
        EXPECT_EQ(SubtractRect(&r, &c.a, &c.b), c.bMoins) << i;
        EXPECT_TRUE(EqualRect(&r, &c.stMoins)) << i;
    }
}

TEST(WinApiRect, PointsAndMoves) {
    RECT r{};
    EXPECT_FALSE(SetRect(nullptr, 1, 2, 3, 4));
    ASSERT_TRUE(SetRect(&r, 0, 0, 10, 5));
    EXPECT_FALSE(IsRectEmpty(&r));
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    // Left and top edges belong to the rectangle, right and bottom do not: a width of 10 covers x
    // from 0 to 9.
    EXPECT_TRUE(PtInRect(&r, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 5}));
    EXPECT_FALSE(PtInRect(&r, POINT{-1, 0}));
    // Each amount applies to both sides: 2 widens 0..10 to -2..12, and -1 narrows 0..5 to 1..4.
    ASSERT_TRUE(InflateRect(&r, 2, -1));
    RECT stAttendu{-2, 1, 12, 4};
    EXPECT_TRUE(EqualRect(&r, &stAttendu));
    // Moves without resizing: the width stays 14 and the height 3, and the corner goes from (-2,
    // 1) to (0, 0).
    ASSERT_TRUE(bEmule_OffsetRect(&r, 2, -1));
    stAttendu = RECT{0, 0, 14, 3};
    EXPECT_TRUE(EqualRect(&r, &stAttendu));
    RECT r2{};
    ASSERT_TRUE(CopyRect(&r2, &r));
    EXPECT_TRUE(EqualRect(&r2, &r));
    ASSERT_TRUE(SetRectEmpty(&r2));
    EXPECT_TRUE(bEmule_IsRectEmpty(&r2));
    // The right edge lies left of the left edge, so the rectangle is empty although its height is
    // 4.
    RECT stInverse{5, 5, 1, 9};
    EXPECT_TRUE(IsRectEmpty(&stInverse));
}

TEST(WinApiRect, MulDivRoundsHalvesAwayFromZero) {
    // Two factors, the divisor and the result. 7 / 2 is 3.5 and gives 4, -3.5 gives -4. The
    // product needs 64 bits, as INT_MAX times INT_MAX shows. A zero divisor and a quotient that
    // does not fit both give -1: INT_MIN divided by -1 would be 2147483648. A caller cannot tell
    // that -1 from a true result.
    const int aCas[][4] = {{7, 1, 2, 4},      {-7, 1, 2, -4},          {7, -1, 2, -4},
                           {5, 1, 3, 2},      {1, 1, 0, -1},           {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                           {INT_MAX, 2, 1, -1}, {INT_MIN, 1, 1, INT_MIN}, {INT_MIN, 1, -1, -1}};
    for (const auto& c : aCas) EXPECT_EQ(MulDiv(c[0], c[1], c[2]), c[3]) << c[0] << " " << c[1] << " " << c[2];
}

// ---------------------------------------------------------------------------
// Characters and 8-bit texts

TEST(WinApiTexte, AlphaNumericTableOfWindows1252) {
    // python3's cp1252 codec and isalnum() agree with the table except on a
    // few codes that Unicode counts as letters or numbers and the table does
    // not (modifier circumflex, ordinal indicators, micro sign, fractions).
    std::vector<int> aPython;
    // Python evaluates the function for each of the 256 codes and returns one figure per code,
    // used below with the code as index.
    ASSERT_TRUE(bPeerParOctet("cp1252", "def f(c): return 1 if c.isalnum() else 0", aPython));
    ASSERT_EQ(aPython.size(), 256u);
    const std::set<int> aEcarts = {136, 170, 181, 186, 188, 189, 190};
    for (int c = 0; c < 256; ++c) {
        // Where char is signed, codes from 128 up arrive negative, 215 as -41 for example, so the
        // loop also covers the half where a direct table index would go wrong.
        const bool b = LinuxIsCharAlphaNumericA(static_cast<char>(c));
        // The two functions must agree on all 256 codes, including those left out of the
        // comparison with Python.
        EXPECT_EQ(b, bEmule_IsCharAlphaNumericA(static_cast<char>(c)));
        if (aEcarts.count(c) == 0) {
            EXPECT_EQ(b, aPython[c] == 1) << c;
        }
    }
    EXPECT_TRUE(LinuxIsCharAlphaNumericA(static_cast<char>(131)));  // ƒ
    EXPECT_FALSE(LinuxIsCharAlphaNumericA(static_cast<char>(170)));
    EXPECT_FALSE(LinuxIsCharAlphaNumericA(static_cast<char>(215)));  // ×
    EXPECT_FALSE(LinuxIsCharAlphaNumericA(static_cast<char>(247)));  // ÷
}

TEST(WinApiTexte, SetAndMakePath) {
    char sz[] = "abcdef";
    EXPECT_STREQ(_strnset(sz, 'x', 3), "xxxdef");
    // The count is only an upper limit: filling stops at the terminator after six characters, and
    // the terminator stays.
    EXPECT_STREQ(_strnset(sz, 'y', 99), "yyyyyy");
    EXPECT_STREQ(_strset(sz, 'z'), "zzzzzz");
    struct {
        const char *pszDir, *pszNom, *pszExt, *pszAttendu;
    } const aCas[] = {
        {"/a/b", "f", "txt", "/a/b/f.txt"}, {"/a/b/", "f", ".txt", "/a/b/f.txt"}, {nullptr, "f", "c", "f.c"},
        {"/a", nullptr, "c", "/a/"},        {"/a", "f", nullptr, "/a/f"},         {"", "f", "", "f"},
    };
    for (const auto& c : aCas) {
        char szOut[64];
        // The drive is passed each time but appears in no expected path. A slash is added after
        // the directory and a dot before the extension only where they are missing, and null or
        // empty parts add nothing. Without a name the extension is dropped too: "/a" and "c" give
        // "/a/".
        makepath(szOut, "C:", c.pszDir, c.pszNom, c.pszExt);
        EXPECT_STREQ(szOut, c.pszAttendu);
    }
}
