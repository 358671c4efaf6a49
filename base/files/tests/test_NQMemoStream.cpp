// The memo stream over the engine context, and the context's slot
// positions reached through raw indexes of its table of operations.
#include "base/abi/INQContext.h"
#include "base/files/NQMemoStream.h"
#include "host/services/HostNQContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvhost::CHostNQContext;

namespace {
// The octets carry no terminator, so a memo's size is exactly the length of the text.
std::vector<uint8_t> Octets(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
// nCree starts at -1, so the check for 0 shows that bOpen writes it each time, on a refused open
// as on a successful one.
bool bOuvreMemo(CNQMemoStream& cl, IXStream::eACCESS e, IXStream::eCREATE eCreate = IXStream::eCREATE_OPEN) {
    int nCree = -1;
    bool b = cl.bOpen(L"memo", e, IXStream::eSHARE_NOLOCK, eCreate, IXStream::eFLAG_NONE, &nCree);
    EXPECT_EQ(nCree, 0);
    return b;
}
}  // namespace

TEST(NQMemoStream, ReadsTheItemOfTheDataFile) {
    CHostNQContext ctx;
    ctx.SetMemo(L"CLIENT", L"NOTES", Octets("ligne 1\r\nligne 2"));
    // A second item of the same file, 3 octets long: a stream that took the wrong item would fail
    // the size check below.
    ctx.SetMemo(L"CLIENT", L"AUTRE", Octets("non"));
    CNQMemoStream cl(&ctx, L"CLIENT", L"NOTES");
    // The two refused opens come first, on a closed stream. The third must still succeed, so a
    // refusal may not leave the stream half open.
    EXPECT_FALSE(bOuvreMemo(cl, IXStream::eACCESS_READ, IXStream::eCREATE_CREATE));
    EXPECT_FALSE(bOuvreMemo(cl, IXStream::eACCESS_READWRITE));
    ASSERT_TRUE(bOuvreMemo(cl, IXStream::eACCESS_READ));
    EXPECT_FALSE(bOuvreMemo(cl, IXStream::eACCESS_READ)) << "already open";
    // 7 characters, CR LF, then 7 characters: 7 + 2 + 7 = 16.
    EXPECT_EQ(cl.oGetSize(), 16);
    EXPECT_EQ(cl.veGetAccess(), IXStream::eACCESS_READ);
    EXPECT_STREQ(cl.pszGetName(), L"memo");
    char sz[32] = {};
    int nTronque = 0;
    ASSERT_TRUE(cl.bReadLine(sz, 32, &nTronque, 0));
    EXPECT_STREQ(sz, "ligne 1");
    // The last line has no line end and is still returned whole; only the call after it gives
    // false.
    ASSERT_TRUE(cl.bReadLine(sz, 32, &nTronque, 0));
    EXPECT_STREQ(sz, "ligne 2");
    EXPECT_FALSE(cl.bReadLine(sz, 32, &nTronque, 0));
    // Starts at 1 so that the 0 below can only come from the refused write.
    uint32_t n = 1;
    EXPECT_FALSE(cl.bWrite("x", 1, &n)) << "opened for reading";
    EXPECT_EQ(n, 0u);

    // Seeking stays below the size.
    struct {
        int64_t nOffset;
        // Kept as an int and cast at the call, so that the table can also hold 9.
        int eOrigine;
        bool bOk;
    } aCas[] = {{15, 0, true}, {16, 0, false}, {0, 2, false}, {1, 2, true}, {16, 2, true},
                {17, 2, false}, {-1, 0, false}, {3, 9, true}};
    // With a size of 16, origin 2 counts back from the end: 1 gives 15 and 16 gives 0, both
    // accepted, while 0 gives 16 and 17 gives -1, both refused.
    for (auto& c : aCas) {
        SCOPED_TRACE(testing::Message() << c.nOffset << " from " << c.eOrigine);
        EXPECT_EQ(cl.bSeek(c.nOffset, IXStream::eSEEK(c.eOrigine)), c.bOk);
    }
    ASSERT_TRUE(cl.bSeek(6, IXStream::eSEEK_BEGIN));
    // From offset 6 only 10 octets remain. With no count to report a short read, asking for 20
    // fails.
    EXPECT_FALSE(cl.bRead(sz, 20, nullptr));
    // This form brings its own offset, so it does not depend on where the failed read left the
    // stream. Octets 6 to 8 are the digit and the CR LF.
    EXPECT_TRUE(cl.bRead(6, sz, 3, &n));
    EXPECT_EQ(std::string(sz, 3), "1\r\n");
    cl.Close();
    EXPECT_FALSE(cl.bIsOpen());
    EXPECT_FALSE(cl.bRead(sz, 1, &n));
}

TEST(NQMemoStream, WritesInOneCall) {
    CHostNQContext ctx;
    CNQMemoStream cl(&ctx, L"F", L"M");
    ASSERT_TRUE(bOuvreMemo(cl, IXStream::eACCESS_WRITE));
    EXPECT_EQ(cl.veGetAccess(), IXStream::eACCESS_WRITE);
    EXPECT_FALSE(cl.bSeek(0, IXStream::eSEEK_BEGIN)) << "only a stream opened for reading seeks";
    uint32_t n = 0;
    EXPECT_FALSE(cl.bWrite(3, "abc", 3, &n)) << "only at offset 0";
    EXPECT_TRUE(cl.bWrite(0, "abc", 3, &n));
    EXPECT_EQ(n, 3u);
    // An assertion, because the next line dereferences the pointer.
    ASSERT_NE(ctx.paGetMemo(L"F", L"M"), nullptr);
    EXPECT_EQ(*ctx.paGetMemo(L"F", L"M"), Octets("abc"));
    // A refusal gives false and a count of 0.
    ctx.SetRefuse(true);
    // A value other than 0, so that the check below sees the refused call clear it.
    n = 7;
    EXPECT_FALSE(cl.bWrite("defg", 4, &n));
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(ctx.vnGetLastErrorCode(), CHostNQContext::nERREUR_REFUS);
    // The refused write leaves the earlier content whole.
    EXPECT_EQ(*ctx.paGetMemo(L"F", L"M"), Octets("abc"));
    cl.Close();
    CNQMemoStream lecteur(&ctx, L"F", L"M");
    // The refusal shows at the open itself, and the stream stays closed. The same object then
    // opens normally once the refusal is lifted.
    EXPECT_FALSE(bOuvreMemo(lecteur, IXStream::eACCESS_READ));
    EXPECT_FALSE(lecteur.bIsOpen());
    ctx.SetRefuse(false);
    EXPECT_TRUE(bOuvreMemo(lecteur, IXStream::eACCESS_READ));
    EXPECT_EQ(lecteur.oGetSize(), 3);
}

// Each named position of the context's table reaches its operation.
TEST(NQContext, NamedSlotsThroughRawIndexes) {
    CHostNQContext ctx;
    INQContextExtended* pi = &ctx;
    // The first word of the object is taken as the address of its table, and each entry is called
    // as a plain function with the object as first argument. The indexes follow the declaration
    // order of the virtual methods, so a method inserted among them shifts those after it.
    void** vt = *reinterpret_cast<void***>(pi);
    using PFNCompte = uint32_t (*)(INQContext*);
    // The two calls balance: slot 151 raises the count to 2, slot 6 brings it back to 1.
    EXPECT_EQ(reinterpret_cast<PFNCompte>(vt[151])(pi), 2u);
    EXPECT_EQ(reinterpret_cast<PFNCompte>(vt[6])(pi), 1u);
    EXPECT_EQ(ctx.nGetReferences(), 1u);

    wchar_t* psz = new wchar_t[4]{L'a', L'b', L'c', 0};
    reinterpret_cast<void (*)(INQContext*, wchar_t*)>(vt[10])(pi, psz);  // freed: ASan checks

    using PFNLit = bool (*)(INQContext*, const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*);
    using PFNEcrit = bool (*)(INQContext*, const wchar_t*, const wchar_t*, const void*, uint32_t);
    // Slot 668 writes the item that slot 667 reads back below, so each checks the other.
    EXPECT_TRUE(reinterpret_cast<PFNEcrit>(vt[668])(pi, L"F", L"I", "xyz", 3));
    const uint8_t* pby = nullptr;
    uint32_t n = 0;
    EXPECT_TRUE(reinterpret_cast<PFNLit>(vt[667])(pi, L"F", L"I", &pby, &n));
    // The string is built from pointer and length together, since the 3 octets were written
    // without a terminator.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pby), n), "xyz");
    EXPECT_EQ(ctx.nGetNbLecture(), 1);
    EXPECT_EQ(ctx.nGetNbEcriture(), 1);

    ctx.SetRefuse(true);
    EXPECT_FALSE(reinterpret_cast<PFNLit>(vt[667])(pi, L"F", L"I", &pby, &n));
    EXPECT_EQ(reinterpret_cast<int (*)(INQContext*)>(vt[46])(pi), CHostNQContext::nERREUR_REFUS);
    // 264: the last error object, with the code of slot 46 and a text.
    CXError* pe = reinterpret_cast<CXError* (*)(INQContext*)>(vt[264])(pi);
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(pe->nGetUserErrorCode(), static_cast<unsigned>(CHostNQContext::nERREUR_REFUS));
    EXPECT_EQ(pe->dwGetSystemErrorCode(), CHostNQContext::nERREUR_REFUS);
    EXPECT_STREQ(pe->pszGetSystemErrorMessage(), L"memo read refused");
    EXPECT_EQ(reinterpret_cast<void* (*)(INQContext*, const wchar_t*)>(vt[457])(pi, L"cnx"), nullptr);
    using PFNOuvre = bool (*)(INQContext*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                              const wchar_t*, int, int, const wchar_t*, const wchar_t*, uint32_t);
    // Lifted first, so that the failure below comes from slot 666 itself and not from the refusal
    // of memos.
    ctx.SetRefuse(false);
    EXPECT_FALSE(reinterpret_cast<PFNOuvre>(vt[666])(pi, L"c", L"u", L"p", L"s", L"b", 0, 0, L"", L"", 0));
    EXPECT_EQ(ctx.vnGetLastErrorCode(), CHostNQContext::nERREUR_REFUS);
    // The 2 are the successful read and the refused one: a refused read counts too.
    EXPECT_EQ(ctx.nGetNbLecture(), 2) << "666 is not a memo operation";
    // The code is the same as for a refused memo; only the text tells the two apart.
    EXPECT_STREQ(ctx.vpclGetLastError()->pszGetSystemErrorMessage(), L"this context has no connections");
    // An empty memo is a valid write, and its success clears the last error checked next.
    EXPECT_TRUE(reinterpret_cast<PFNEcrit>(vt[668])(pi, L"F", L"I", "", 0));
    EXPECT_EQ(reinterpret_cast<void* (*)(INQContext*)>(vt[264])(pi), nullptr) << "none after a success";
}
