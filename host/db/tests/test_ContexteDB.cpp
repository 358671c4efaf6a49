// The engine context's memo operations (slots 667 and 668), called by slot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"

using namespace kvdb;

namespace {

// Calls the context through its table of virtual functions: the helper reads the table pointer at
// the start of the object, takes the entry asked for and passes the object as first argument.
// Nothing converts the arguments, so their deduced types must match the slot's parameters, hence
// the casts at the calls. The first test attaches a table access to the context, and the memo
// slots then work on the record that access last read. The second installs a static error factory,
// without which the context cannot copy a module's error, and removes it at the end.
template <typename R, typename... A>
R SlotContexte(void* pObjet, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pObjet);
    return reinterpret_cast<R (*)(void*, A...)>(vt[nSlot])(pObjet, a...);
}

}  // namespace

TEST(ContexteDB, MemosReadAndWrittenThroughTheContextSlots) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char sz[] = "/tmp/kvdbcXXXXXX";
    std::string sDossier = ::mkdtemp(sz);
    // Binary memos are given in hexadecimal, so 00ff10 loads as three bytes. Record 2 has both
    // memos empty, and Court is item 3 counting from 0.
    SChargement ch{sDossier + "/base",
                   "table Doc\nitem ID 25\nitem Texte 29\nitem Image 30\nitem Court 2 4\n",
                   {{L"Doc", "ID,Texte,Image,Court\n1,\"caf\xC3\xA9\",00ff10,x\n2,,,y\n"}},
                   "",
                   ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    auto pAcces = CAccesTable::Ouvre(pBase, L"Doc", &sErr);
    CContexteDB ctx(pBase);
    INQContext* pi = &ctx;
    const uint8_t* p = nullptr;
    uint32_t n = 0;
    // Both outputs are cleared before each call, so a refused read cannot show the previous memo.
    auto lit = [&](const wchar_t* pszFichier, const wchar_t* pszRubrique) {
        p = nullptr;
        n = 0;
        return SlotContexte<bool>(pi, 667, pszFichier, pszRubrique, &p, &n);
    };
    // The size travels with the data, so a memo may contain zero bytes.
    auto ecrit = [&](const wchar_t* pszRubrique, const std::string& s) {
        return SlotContexte<bool>(pi, 668, L"Doc", pszRubrique, static_cast<const void*>(s.data()),
                                  static_cast<uint32_t>(s.size()));
    };
    // No access attached yet: refused, with the error code.
    EXPECT_FALSE(lit(L"Doc", L"Texte"));
    EXPECT_EQ(SlotContexte<int>(pi, 46), CContexteDB::nERREUR_MEMO);
    ctx.Attache(pAcces.get());
    ASSERT_TRUE(pAcces->bLit(1));
    // File and item names are matched without regard to case.
    ASSERT_TRUE(lit(L"doc", L"TEXTE"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "caf\xC3\xA9");
    // A successful read clears the code left by the earlier refusal.
    EXPECT_EQ(SlotContexte<int>(pi, 46), 0);
    ASSERT_TRUE(lit(L"Doc", L"Image"));
    // The explicit length is needed: the literal starts with a zero byte and would otherwise give
    // an empty string.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), std::string("\x00\xff\x10", 3));
    // Writes: a new memo on a record that had none, a replaced one.
    ASSERT_TRUE(pAcces->bLit(2));
    // A memo without content reads successfully with size 0; it is not an error.
    ASSERT_TRUE(lit(L"Doc", L"Texte"));
    EXPECT_EQ(n, 0u);
    ASSERT_TRUE(ecrit(L"Texte", "\xC3\xA9t\xC3\xA9")) << ctx.sDerniereErreur();
    ASSERT_TRUE(ecrit(L"Image", std::string("\x01\x00", 2)));
    // The record is read again, so the checks below look at what the writes left.
    ASSERT_TRUE(pAcces->bLit(2));
    ASSERT_TRUE(lit(L"Doc", L"Texte"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), "\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(lit(L"Doc", L"Image"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), n), std::string("\x01\x00", 2));
    // The rest of the record is untouched.
    EXPECT_EQ(sTexteValeur(pAcces->Valeur(3)), "y");
    // Refusals: not a memo, unknown item, bad UTF-8, out of the file.
    EXPECT_FALSE(lit(L"Doc", L"Court"));
    EXPECT_FALSE(lit(L"Doc", L"Absent"));
    // The byte 0xFF never occurs in valid UTF-8.
    EXPECT_FALSE(ecrit(L"Texte", "\xFF"));
    // The table has two records, so this read fails and leaves no record for the memo slot to use.
    EXPECT_FALSE(pAcces->bLit(3));
    EXPECT_FALSE(lit(L"Doc", L"Texte"));
    // The context was given a bare pointer, so the access is detached before it is destroyed.
    ctx.Detache(pAcces.get());
    EXPECT_EQ(SlotContexte<uint32_t>(pi, 151), 2u);
    EXPECT_EQ(SlotContexte<uint32_t>(pi, 6), 1u);
    pAcces.reset();
    pBase.reset();
    std::filesystem::remove_all(sDossier);
}

// ---- Slot 741, a module's error handed over to the engine ----
#include "base/errors/XError.h"

namespace {
CXError* pclCreeErreur741() { return new CXError(static_cast<const _stMyModuleInfo*>(nullptr)); }
// The error is emptied first, so nothing from an earlier filling remains beside the new code and
// message.
void RemplitErreur741(CXError* pcl, int nCode, const wchar_t* psz) {
    pcl->RAZ();
    pcl->SetErrorLevel(ERRORLEVEL_FATALE);
    pcl->SetUserErrorCode(static_cast<unsigned>(nCode));
    pcl->AddUserMessageNoFormat(psz);
}
void LibereErreur741(CXError* pcl) { delete pcl; }
// With a null source the target is just emptied; either way the code it ends up with is returned.
int CopieErreur741(CXError* pcl, const CXError* pclSource) {
    pcl->RAZ();
    if (pclSource) pcl->Copy(pclSource);
    return static_cast<int>(pcl->nGetUserErrorCode());
}
const CContexteDB::SFabriqueErreur gstFabrique741 = {pclCreeErreur741, RemplitErreur741, LibereErreur741, nullptr,
                                                     CopieErreur741};
// The entries left out are null, so this factory can create, fill and free an error but not copy
// one.
const CContexteDB::SFabriqueErreur gstFabriqueSansCopie = {pclCreeErreur741, RemplitErreur741, LibereErreur741};
}  // namespace

// The engine keeps a copy of the module's error as its last error (its code
// at slot 46, the object at 264) until its next operation.
TEST(ContexteDB, ModuleErrorHandedOverThroughSlot741) {
    char sz[] = "/tmp/kvdbeXXXXXX";
    std::string sDossier = ::mkdtemp(sz);
    SChargement ch{sDossier + "/base", "table Doc\nitem ID 25\n", {{L"Doc", "ID\n1\n"}}, "", ""};
    std::string sErr;
    auto pBase = pCharge(ch, &sErr);
    ASSERT_TRUE(pBase) << sErr;
    CContexteDB ctx(pBase);
    INQContext* pi = &ctx;

    CContexteDB::SetFabriqueErreur(&gstFabriqueSansCopie);
    // This error belongs to the test; the context must work from its own copy.
    CXError e(static_cast<const _stMyModuleInfo*>(nullptr));
    e.SetErrorLevel(ERRORLEVEL_FATALE);
    e.SetUserErrorCode(180008);
    e.AddDebugMessageNoFormat(L"CRPL506");
    EXPECT_FALSE(SlotContexte<bool>(pi, 741, static_cast<const CXError*>(&e))) << "no way to copy an error";

    CContexteDB::SetFabriqueErreur(&gstFabrique741);
    ASSERT_TRUE(SlotContexte<bool>(pi, 741, static_cast<const CXError*>(&e)));
    EXPECT_EQ(SlotContexte<int>(pi, 46), 180008);
    CXError* p = SlotContexte<CXError*>(pi, 264);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nGetUserErrorCode(), 180008u);
    // The debug text came across as well, so the whole error was copied and not only its code.
    ASSERT_NE(p->pszGetDebugMessage(), nullptr);
    EXPECT_EQ(std::wstring(p->pszGetDebugMessage()), L"CRPL506");
    // The next operation of the context ends it.
    EXPECT_FALSE(ctx.vbHDeclareFichier(L"X", L"/nulle/part", L""));
    EXPECT_NE(SlotContexte<int>(pi, 46), 180008);
    // Null: the last error is reset.
    ASSERT_TRUE(SlotContexte<bool>(pi, 741, static_cast<const CXError*>(nullptr)));
    EXPECT_EQ(SlotContexte<int>(pi, 46), 0);
    // After the reset there is no error object either, not an empty one.
    EXPECT_EQ(SlotContexte<CXError*>(pi, 264), nullptr);
    // The factory is static and would otherwise stay in place for the tests that follow.
    CContexteDB::SetFabriqueErreur(nullptr);
    std::filesystem::remove_all(sDossier);
}
