// The bar-code module loaded as the virtual machine loads it: its exports,
// its descriptor read by raw offsets, InfoComposante, its proxies, the
// language functions through their stubs, the flat exports through the
// module's symbols, the counted start and stop, and the module in the shop.
#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "barcodes/exports/ExportsBARC.h"
#include "barcodes/testing/PaquetRespack.h"
#include "base/abi/IKLLibrary.h"
#include "base/abi/KLLDescriptor.h"
#include "base/platform/WinGDI.h"
#include "host/driver/ModuleHost.h"
#include "host/tests/partage/ChargeModule.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostVM.h"

namespace {

// Loads the bar-code module as a shared library and drives it from outside: symbols found by name,
// tables read through nInfo, objects called through their virtual tables, functions run by
// bAppelle. Most tests hold a CModule of their own for their whole length, because the symbols,
// descriptor and objects they use belong to the loaded library. The shop test loads the module
// under number 40 instead and unloads it at the end. Raw offsets and slot numbers are used on
// purpose: they pin the binary layout that callers built separately rely on, which a check through
// the C++ declarations could miss.
std::unique_ptr<kvhost::CModule> ChargeBARC() { return kvhosttest::ChargeModule(KV_BARCMOD_PATH); }

using kvhosttest::Lit;

using PFN_Query = void* (*)(int);

TEST(ModuleBARC, ExportsOfItsOwnList) {
    auto m = ChargeBARC();
    ASSERT_TRUE(m);
    for (const char* nom : {"InfoComposante", "pQueryProxy", "Execution", "CommandeComposante",
                            "DLLRES_pLoadResourceModule", "bInitKLConvFromVM", "CheckVersion", "bExternalInitLibrary",
                            "ExternalTermLibrary", "nInit", "nPaint", "pszLire", "Release", "nSetRatio",
                            "nSetErrorCorrectionLevel", "nSetRowHeight", "nSetRowWidth", "pszGetLastErrorMessage",
                            "nGetTypeOptionsMask", "nGetTypePossibleMatrixDimensions", "nStringDeCompress"})
        EXPECT_NE(dlsym(m->hModule(), nom), nullptr) << nom;
    // dlsym on a handle also searches the libraries it depends on, so these names must be absent
    // from those too, not just from the module.
    for (const char* nom : {"DeclareProxy", "bInitKLCalcFromVM", "KLL_pQueryOtherProxy"})
        EXPECT_EQ(dlsym(m->hModule(), nom), nullptr) << nom;
    EXPECT_EQ(m->Symbole<int (*)()>("CheckVersion")(), 25);
}

TEST(ModuleBARC, DescriptorByRawOffsetsAndInfoComposante) {
    auto m = ChargeBARC();
    ASSERT_TRUE(m);
    // nInfo returns 64-bit integers; query 33 gives the descriptor's address in that form. The
    // expected values further down are read from this same address.
    const void* d = reinterpret_cast<const void*>(m->nInfo(33, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Lit<uint64_t>(d, 0), 200u);
    for (size_t ofs : {48, 56, 64, 72, 104, 184}) EXPECT_EQ(Lit<const void*>(d, ofs), nullptr) << ofs;
    EXPECT_NE(Lit<const void*>(d, 112), nullptr) << "factory";
    // Pairs of byte offset and 32-bit value. Several come back through nInfo below: offset 120
    // holds 40 and query 1 gives 40, offset 128 holds 138 and query 2 gives 138. A field moved in
    // the descriptor therefore fails here even if the queries still agree.
    const struct {
        size_t nOffset;
        int32_t nValeur;
    } entiers[] = {{120, 40}, {124, 2}, {128, 138}, {132, 1}, {136, 4}, {140, 56}, {144, 0}, {148, 0},
                   {152, 0},  {156, 0}, {160, 2},   {164, 1}, {176, 16}, {192, 0}};
    for (const auto& e : entiers) EXPECT_EQ(Lit<int32_t>(d, e.nOffset), e.nValeur) << e.nOffset;

    // Query type, index and expected result. Where the answer is an address it is compared with
    // the descriptor's own field, since addresses change from one load to the next.
    const struct {
        unsigned nType;
        int nIndex;
        int64_t nAttendu;
    } infos[] = {
        {0, 0, 16}, {1, 0, 40}, {2, 0, 138}, {3, 0, 1}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {15, 0, 0}, {16, 0, 0},
        {23, 0, 0}, {24, 0, 0}, {25, 0, 0}, {26, 0, 0}, {32, 0, 2}, {34, 0, 0}, {4, 3, 0}, {27, 3, 0},
        {33, 0, reinterpret_cast<int64_t>(d)},
        {13, 0, Lit<int64_t>(d, 40)}, {14, 0, 56}, {17, 0, Lit<int64_t>(d, 88)}, {18, 0, 1},
        {19, 0, Lit<int64_t>(d, 80)}, {20, 0, 2}, {21, 0, Lit<int64_t>(d, 32)}, {22, 0, 4},
        {28, 0, Lit<int64_t>(d, 96)}, {29, 0, Lit<int32_t>(d, 168)},
    };
    for (const auto& i : infos) EXPECT_EQ(m->nInfo(i.nType, i.nIndex), i.nAttendu) << i.nType << "," << i.nIndex;
    // Types 4 and 27 give a string pointer for indexes 0 to 2, while index 3 gives 0 in the table
    // above, so a caller must stop at three.
    for (unsigned t : {4u, 27u})
        for (int i = 0; i < 3; i++) EXPECT_STREQ(reinterpret_cast<const wchar_t*>(m->nInfo(t, i)), L"") << t << i;

    // Type references, the function table's syntax words, the class record.
    const char* const* ppszRef = reinterpret_cast<const char* const*>(m->nInfo(19, 0));
    EXPECT_STREQ(ppszRef[0], "+:040:0:BARC:CodeBarres");
    EXPECT_STREQ(ppszRef[1], "+:061:0:PNT:Image");
    const auto* pstF = reinterpret_cast<const STKLFonction*>(m->nInfo(21, 0));
    const struct {
        uint64_t nFlags;
        uint32_t nMot;
    } fonctions[] = {{0x81C122A61C, 0x03280000}, {0x81C0028000, 0x01280001}, {0x81C0228000, 0x03280002},
                     {0x81C0028000, 0x05280003}};
    // Entries are numbered from 1 while the table is indexed from 0: the last one, i = 3, must
    // hold 4 at offset 0.
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(Lit<uint64_t>(&pstF[i], 24), fonctions[i].nFlags) << i;
        EXPECT_EQ(Lit<uint32_t>(&pstF[i], 32), fonctions[i].nMot) << i;
        EXPECT_EQ(Lit<uint32_t>(&pstF[i], 0), static_cast<uint32_t>(i + 1));
    }
    EXPECT_EQ(Lit<uint64_t>(pstF[0].pstSyntaxes, 8), 0x400000000000u) << "CBCapture's syntax flags";
    // Query 17 gives an array of pointers to class records, hence the extra indirection before the
    // first record.
    const auto* pstClasse = reinterpret_cast<const STKLOClasse* const*>(m->nInfo(17, 0))[0];
    EXPECT_EQ(pstClasse->nElement, 61u);
    EXPECT_EQ(pstClasse->nFlags, 0x8061000010u);
    EXPECT_EQ(pstClasse->nNbPropriete, 8u);
    EXPECT_EQ(pstClasse->pstProprietes[3].nHashNom, 0x55235EB6u);
    // The ordinary setter must stay null, so that a plain write to the property is refused; the
    // direct setter serves the forced write.
    EXPECT_EQ(pstClasse->pstProprietes[3].pfnSetter, nullptr) << "ValeurBrute: forced setter only";
    EXPECT_NE(pstClasse->pstProprietes[3].pfnSetterDirect, nullptr);
    const auto* pstC = reinterpret_cast<const STKLConstante*>(m->nInfo(13, 0));
    // Constants are pinned by position: one inserted before index 34 shifts these rows and fails
    // the checks.
    EXPECT_EQ(pstC[35].nElement, 40u);   // QR code
    EXPECT_EQ(pstC[35].nGenere, 3746u);
    EXPECT_EQ(pstC[35].nValeur, 23u);
    EXPECT_EQ(pstC[54].nValeur, static_cast<uint64_t>(-1));
    EXPECT_EQ(pstC[34].nFlags, 0x01000011u);

    // The names block: its own length, every function, the type and its properties.
    const char* pBloc = reinterpret_cast<const char*>(m->nInfo(28, 0));
    // The string is built with the length from query 29, because a construction from the pointer
    // alone would stop at the first zero byte. The last check shows that this length includes the
    // final zero.
    const std::string sBloc(pBloc, static_cast<size_t>(m->nInfo(29, 0)));
    for (const char* psz : {"F1:CBCapture", "F4:CBVersImage", "T61:CodeBarres", "O65:ValeurBrute", "C40:"})
        EXPECT_NE(sBloc.find(psz), std::string::npos) << psz;
    EXPECT_EQ(sBloc.back(), '\0');
}

TEST(ModuleBARC, ProxiesAndLanguageFunctions) {
    auto m = ChargeBARC();
    ASSERT_TRUE(m);
    auto query = m->Symbole<PFN_Query>("pQueryProxy");
    // The same number asked twice must give two separate objects, each with its own Release.
    IKLLibrary* p1 = static_cast<IKLLibrary*>(query(60));
    IKLLibrary* p2 = static_cast<IKLLibrary*>(query(60));
    ASSERT_NE(p1, nullptr);
    EXPECT_NE(p1, p2);
    // Version, compatible since, module: by raw slots.
    using PFN_V = int (*)(void*);
    // The object's first word points to its virtual table. Calling slots by index, with the object
    // as argument, fails if a virtual method is inserted or reordered.
    void** vt = *reinterpret_cast<void***>(p1);
    EXPECT_EQ(reinterpret_cast<PFN_V>(vt[0])(p1), 8);
    EXPECT_EQ(reinterpret_cast<PFN_V>(vt[1])(p1), 2);
    EXPECT_EQ(reinterpret_cast<PFN_V>(vt[2])(p1), 40);
    p1->Release();
    p2->Release();
    EXPECT_EQ(query(2), nullptr);
    void* pCodeBarre = query(1);
    ASSERT_NE(pCodeBarre, nullptr);
    // The query returns an untyped pointer, so Release is reached by its slot, 6.
    reinterpret_cast<void (*)(void*)>((*reinterpret_cast<void***>(pCodeBarre))[6])(pCodeBarre);

    // The capture, which this platform does not have, raises 32 with its name.
    kvhost::CHostResultat r;
    std::string sErreur;
    EXPECT_FALSE(m->bAppelle("CBCapture", {}, r, sErreur));
    EXPECT_EQ(r.nErreurCode, 32u);
    EXPECT_NE(r.sErreurMessage.find(L"CBCapture"), std::wstring::npos);
}

// The check characters through the module: refused with 51 for a QR Code,
// computed for EAN-13 (its check digit), refused with 50 for an unknown type.
TEST(ModuleBARC, CheckCharactersThroughTheModule) {
    auto m = ChargeBARC();
    ASSERT_TRUE(m);
    // Each call gets a fresh result, so an error number left by one cannot satisfy the check of
    // the next.
    kvhost::CHostResultat r;
    std::string sErreur;
    EXPECT_FALSE(m->bAppelle("CBCalculeCaractereDeVerification", {"23", "123"}, r, sErreur));
    EXPECT_EQ(r.nErreurCode, 51u) << sErreur;
    kvhost::CHostResultat r2;
    // For 400638133393 the odd places add up to 20 and the even ones to 23; 20 + 3 x 23 = 89, so
    // the check digit is 1. The test asks only that the call succeed.
    EXPECT_TRUE(m->bAppelle("CBCalculeCaractereDeVerification", {"3", "400638133393"}, r2, sErreur)) << sErreur;
    kvhost::CHostResultat r3;
    EXPECT_FALSE(m->bAppelle("CBCalculeCaractereDeVerification", {"99", "1"}, r3, sErreur));
    EXPECT_EQ(r3.nErreurCode, 50u) << sErreur;
}

TEST(ModuleBARC, FlatExportsThroughTheModuleSymbols) {
    auto m = ChargeBARC();
    ASSERT_TRUE(m);
    auto decompresse = m->Symbole<int (*)(char*, int*, const uint8_t*, int)>("nStringDeCompress");
    ASSERT_NE(decompresse, nullptr);
    const auto paquets = PaquetsRespack(KV_RESPACK_PATH, {{1, "Code 128 : « ABC-123 » généré."}});
    // The map is empty when the packer failed; stopping here keeps at(1) from throwing.
    ASSERT_EQ(paquets.size(), 1u);
    const auto& p = paquets.at(1);
    char sz[64];
    int n = sizeof(sz);
    EXPECT_EQ(decompresse(sz, &n, p.data(), static_cast<int>(p.size())), 0);
    EXPECT_STREQ(sz, "Code 128 : « ABC-123 » généré.");
    // n gives the buffer's capacity, terminator included: with 6, five characters and the zero
    // fit, so the text is cut to "Code " and the result is 2. It is passed by address, so it is
    // set again before each call.
    n = 6;
    EXPECT_EQ(decompresse(sz, &n, p.data(), static_cast<int>(p.size())), 2);
    EXPECT_STREQ(sz, "Code ");
    const uint8_t abyCorrompu[] = {0x00, 0x05, 0x07};
    n = sizeof(sz);
    EXPECT_EQ(decompresse(sz, &n, abyCorrompu, 3), 4);

    // An object the caller owns even when the type is refused, freed by Release.
    auto init = m->Symbole<int (*)(void**, int, const wchar_t*, const tagRECT*, unsigned, int, int)>("nInit");
    auto release = m->Symbole<void (*)(void*)>("Release");
    auto message = m->Symbole<const wchar_t* (*)(void*)>("pszGetLastErrorMessage");
    void* pObjet = nullptr;
    const tagRECT rc = {0, 0, 200, 100};
    EXPECT_EQ(init(&pObjet, 99, L"978207036024", &rc, 0, 0, 0), BARC_ERR_TYPE_NON_DISPONIBLE);
    ASSERT_NE(pObjet, nullptr);
    EXPECT_STRNE(message(pObjet), L"");
    release(pObjet);
}

TEST(ModuleBARC, SecondStartAndMatchingLastStop) {
    auto m = ChargeBARC();
    ASSERT_TRUE(m);
    auto init = m->Symbole<int (*)(void*)>("bExternalInitLibrary");
    auto term = m->Symbole<void (*)()>("ExternalTermLibrary");
    // Loading has already counted one start; this makes two, and the stop below brings the count
    // back to one.
    EXPECT_EQ(init(m->hModule()), 1);
    term();
    // Not the last stop: the module still runs, its messages still there.
    kvhost::CHostResultat r;
    std::string sErreur;
    EXPECT_FALSE(m->bAppelle("CBCapture", {}, r, sErreur));
    EXPECT_EQ(r.nErreurCode, 32u);
    EXPECT_NE(r.sErreurMessage.find(L"CBCapture"), std::wstring::npos) << sErreur;
}

TEST(ModuleBARC, TheShopGivesTheBarCodeObjectAsCodeBarre) {
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(40, KV_BARCMOD_PATH, sErreur)) << sErreur;
    // Forgets the queries recorded so far, so that the count of two below covers this test's own
    // calls only.
    kvhost::EffaceRequetesBoutique();
    // A new bar-code object for each query, reached by raw slots as the GUI
    // module's control does: version 8, module 40, Release at slot 6.
    void* p1 = kvhost::Boutique()->pQueryProxy(1, 40, L"CodeBarre", nullptr);
    void* p2 = kvhost::Boutique()->pQueryProxy(1, 40, L"CodeBarre", nullptr);
    ASSERT_NE(p1, nullptr);
    EXPECT_NE(p1, p2);
    const auto requetes = kvhost::RequetesBoutique();
    ASSERT_EQ(requetes.size(), 2u);
    EXPECT_EQ(requetes[0].sNom, L"CodeBarre");
    EXPECT_TRUE(requetes[0].bRepondue);
    using PFN_V = int (*)(void*);
    using PFN_R = void (*)(void*);
    // Both objects are released before the module is unloaded, because their virtual tables and
    // Release code lie inside it.
    for (void* p : {p1, p2}) {
        void** vt = *reinterpret_cast<void***>(p);
        EXPECT_EQ(reinterpret_cast<PFN_V>(vt[0])(p), 8);
        EXPECT_EQ(reinterpret_cast<PFN_V>(vt[2])(p), 40);
        reinterpret_cast<PFN_R>(vt[6])(p);
    }
    EXPECT_NE(kvhost::Boutique()->hGetLibrairie(40), nullptr);
    kvhost::DechargeModuleBoutique(40);
    EXPECT_EQ(kvhost::Boutique()->hGetLibrairie(40), nullptr);
}

}  // namespace
