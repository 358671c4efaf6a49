// The module's entry: CRC-32 against python's zlib, the binding to the GUI
// module through the gate stand-in, the messages in three languages, the
// error dump, the internal-error identity and the "not available" stubs.
#include <gtest/gtest.h>

#include "base/abi/IObjetBase.h"

#include <string>
#include <vector>

#include "barcodes/contenu/MosaCodeBarres.h"
#include "barcodes/entree/ComposanteBARC.h"
#include "barcodes/entree/Crc2.h"
#include "barcodes/entree/ErreurModule40.h"
#include "barcodes/entree/InfoDessin.h"
#include "barcodes/entree/ModuleBARC.h"
#include "barcodes/entree/PolitiqueBARC.h"
#include "barcodes/entree/TablesBARC.h"
#include "base/abi/VMServices.h"
#include "barcodes/testing/FixtureBARC.h"
#include "base/abi/IObjGate.h"
#include "base/errors/XError.h"
#include "base/objgui/LiaisonOBJ.h"
#include "base/platform/PolitiqueModule.h"
#include "base/resources/RessourceModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "base/testing/PeerTool.h"
#include "base/values/KLMemoImage.h"
#include "host/services/HostImages.h"

struct STKLAppel;
class IKLLibrary;
// The stubs are declared here by hand, so their parameter lists must match the definitions
// exactly. The parameter types are part of a C++ function's linked name, and a difference shows up
// only when the test is linked.
int KLL_CBCapture_1(STKLAppel*, IKLLibrary*, void**);
int KLL_CBVersImage_2(STKLAppel*, IKLLibrary*, void**);

// The type's stubs, as the class record names them.
class CCtxInfo;
// This stub returns a component object that the caller must release. The three below work on the
// raw pointer that the object's vpGetObjetC gives, passed as void*, so the compiler cannot catch a
// component object passed by mistake.
IObjetComposante* KLL_CMosaCodeBarres_C_0(unsigned char**, CCtxInfo*, CXError*);
void KLL_CMosaCodeBarres_C(void*, void*, CCtxInfo*, CXError*);
void KLL_CMosaCodeBarres_RAZ(void*, CCtxInfo*, CXError*);
void KLL_CMosaCodeBarres_S_TypeCodeBarres(void*, unsigned char**, CCtxInfo*, CXError*);

namespace {

// Building a std::wstring from a null pointer is undefined, so a null message becomes the visible
// text <null>, and a comparison fails with something readable.
std::wstring W(const wchar_t* psz) { return psz ? psz : L"<null>"; }

using EntreeBARC = CFixtureBARC;

TEST(Crc2, AgreesWithZlib) {
    // The blocks go from empty to 4096 generated bytes. Some can hold zero bytes, which is why
    // data and size are passed on rather than a terminated string.
    std::vector<std::string> blocs = {"", "123456789", "a", std::string(1000, '\xFF')};
    const auto v = vOctetsAleatoires(4096, 40);
    blocs.emplace_back(v.begin(), v.end());
    std::string sHexes;
    // The "x" keeps the empty block as a word of its own: its hexadecimal form has no characters
    // and would vanish between two spaces. The script drops the letter again with h[1:].
    for (const auto& b : blocs) sHexes += "x" + sHex(b) + " ";
    std::vector<std::string> mots;
    // The script prints one CRC per block on its first line. Its second line holds the CRC of
    // "6789" continued from that of "12345", which therefore comes back as the last word.
    ASSERT_TRUE(bPeerPythonMots("import sys,zlib\n"
                                "print(' '.join(str(zlib.crc32(bytes.fromhex(h[1:]))) for h in sys.argv[1:]))\n"
                                "print(zlib.crc32(b'6789', zlib.crc32(b'12345')))",
                                sHexes, mots));
    // Five blocks and the continued CRC make six words. This has to be an ASSERT, since the loop
    // reads mots[i] and the last check reads mots.back().
    ASSERT_EQ(mots.size(), blocs.size() + 1);
    CCrc2 crc;
    for (size_t i = 0; i < blocs.size(); i++)
        EXPECT_EQ(crc.nCalculeCRC32(blocs[i].data(), blocs[i].size(), 0), std::stoul(mots[i])) << i;
    // This is the well-known check value of CRC-32 for these nine digits, so the expected result
    // is fixed here as well as computed by python.
    EXPECT_EQ(crc.nCalculeCRC32("123456789", 9, 0), 0xCBF43926u);
    // A CRC as the seed continues it.
    EXPECT_EQ(crc.nCalculeCRC32("6789", 4, crc.nCalculeCRC32("12345", 5, 0)), std::stoul(mots.back()));
}

// ---- Binding to the GUI module ----

struct CCasGate {
    const char* pszNom;
    bool bRefuse;
    const wchar_t* pszVersionOBJ;
    // Result expected from the first OBJ_bInit only; the second one succeeds in every row.
    bool bAttendu;
    unsigned nMessage;  // 0: none
};

TEST_F(EntreeBARC, GateAcceptsRefusesOrFindsTheGUIModuleTooOld) {
    // The limit itself is accepted: 9.00A passes and 8.50 does not. The first and last rows report
    // the same version, so only the refusal separates them, and it has its own message, 28117
    // instead of 28567.
    const CCasGate cas[] = {
        {"accepted", false, L"25.0.100.0", true, 0},
        {"equal to 9.00A", false, L"9.00A", true, 0},
        {"older than 9.00A", false, L"8.50", false, 28567},
        {"refused", true, L"25.0.100.0", false, 28117},
    };
    kvhost::SetTexteModuleBoutique(1, L"GUI module (stand-in)");
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pszNom);
        // The gate records what it is asked, so it starts afresh for each row; otherwise the count
        // of exactly one check below would fail from the second row on.
        kvhost::ReinitialiseObjGate();
        kvhost::ObjGateHote().bRefuse = c.bRefuse;
        kvhost::ObjGateHote().sVersionOBJ = c.pszVersionOBJ;
        kvhost::ObjGateHote().sVersionRequise = L"25.0.200.0";
        CXError e(&gstMyModuleInfo40);
        EXPECT_EQ(OBJ_bInit(kvhost::Boutique(), &e, BARC_stModuleOBJ()), c.bAttendu);
        // An ASSERT, because the next line reads the first element. The gate notes each check as
        // the file name and the version joined by a bar.
        ASSERT_EQ(kvhost::ObjGateHote().vVerifies.size(), 1u);
        EXPECT_EQ(kvhost::ObjGateHote().vVerifies[0], L"kv250barc64.so|25.0.214.0");
        // The shop is handed to the gate only once the module has been accepted; after a refusal
        // or a version that is too old, the list stays empty.
        EXPECT_EQ(kvhost::ObjGateHote().vLibShops.size(), c.bAttendu ? 1u : 0u);
        if (c.nMessage) {
            EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_FATALE);
            const std::wstring s = W(e.pszGetUserMessage());
            EXPECT_NE(s.find(L"kv250barc64.so"), std::wstring::npos) << s;
            // The GUI module's real file name, never another platform's.
            EXPECT_NE(s.find(L"kv250obj64.so"), std::wstring::npos) << s;
            EXPECT_EQ(s.find(L".dll"), std::wstring::npos) << s;
            EXPECT_NE(s.find(L"GUI module (stand-in)"), std::wstring::npos) << s;
            // Only the refusal is expected to quote the version the gate requires, 25.0.200.0. The
            // message for a module that is too old is not checked for it.
            if (c.nMessage == 28117) {
                EXPECT_NE(s.find(L"25.0.200.0"), std::wstring::npos) << s;
            }
        } else {
            EXPECT_FALSE(e.bEstErreur());
        }
        // A second binding only says whether the gate is held (even after a
        // refusal), without asking the shop again.
        kvhost::EffaceRequetesBoutique();
        // In the two failing rows the first call returned false and this one returns true. Whether
        // the GUI module was accepted can thus be learnt from the first result alone.
        EXPECT_TRUE(OBJ_bInit(kvhost::Boutique(), &e, BARC_stModuleOBJ()));
        EXPECT_TRUE(kvhost::RequetesBoutique().empty());
        // Each OBJ_bInit needs its own OBJ_Term, even one that returned false. With two bindings,
        // the first call leaves the gate in place and the second sets its pointer to null.
        OBJ_Term();
        EXPECT_NE(OBJ_piGetGate(), nullptr) << "released only by the last OBJ_Term";
        OBJ_Term();
        EXPECT_EQ(OBJ_piGetGate(), nullptr);
    }
    kvhost::SetTexteModuleBoutique(1, L"");
}

TEST_F(EntreeBARC, WithoutGUIModuleTheBindingFailsQuietly) {
    kvhost::SetSansModuleOBJ(true);
    CXError e(&gstMyModuleInfo40);
    EXPECT_FALSE(OBJ_bInit(kvhost::Boutique(), &e, BARC_stModuleOBJ()));
    // With no gate to hold, the second call fails like the first, unlike after a refusal. Neither
    // call puts anything in the error, so a caller has only the return value to go by.
    EXPECT_FALSE(OBJ_bInit(kvhost::Boutique(), &e, BARC_stModuleOBJ()));
    EXPECT_FALSE(e.bEstErreur());
    OBJ_Term();
    OBJ_Term();
}

TEST_F(EntreeBARC, ModuleObjectKeepsOneApplicationObject) {
    {
        // The inner block destroys the module object before the last count is read; that count
        // shows whether the application object went with it.
        CComposanteBARC composante;
        ASSERT_TRUE(composante.bInitialiseOBJ());
        // The second call succeeds without creating anything: the gate still counts one
        // application object.
        ASSERT_TRUE(composante.bInitialiseOBJ());
        EXPECT_EQ(kvhost::ObjGateHote().nNbCree, 1);
        IObjetApplicationOBJ* p = composante.piGetObjetOBJ();
        ASSERT_NE(p, nullptr);
        // The busy cursor is a count and not a switch: two calls on and one call off leave it at
        // 1.
        p->SablierVrai();
        p->SablierVrai();
        p->SablierFaux();
        EXPECT_EQ(kvhost::ObjGateHote().pclDerniereApplication->nSablier, 1);
        EXPECT_EQ(kvhost::ObjGateHote().nNbApplicationVivante, 1);
    }
    EXPECT_EQ(kvhost::ObjGateHote().nNbApplicationVivante, 0) << "released with the module object";
    // The test ends the bindings itself, with one OBJ_Term for each bInitialiseOBJ above.
    OBJ_Term();
    OBJ_Term();
}

// ---- Messages ----

TEST_F(EntreeBARC, MessagesInTheThreeLanguages) {
    struct {
        int nLangue;
        const wchar_t* pszDebut;
    } const cas[] = {{12, L"Type de code-barres"}, {9, L"Unknown or unavailable"}, {10, L"Tipo de código"}};
    for (const auto& c : cas) {
        // The language is set before any text is loaded, as both the loading and the building of
        // the error depend on it.
        m_nLangue = c.nLangue;
        CTString s;
        ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo40, BARCMSG_TYPE_INCONNU, &s, 0)) << c.nLangue;
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // beginning of the text and not its presence anywhere.
        EXPECT_EQ(std::wstring(s.pszGet()).rfind(c.pszDebut, 0), 0u) << W(s.pszGet());
        // Error 32 names the function in every language.
        CXError e(&gstMyModuleInfo40, BARCERR_NON_DISPONIBLE, L"CBDecode");
        EXPECT_NE(W(e.pszGetUserMessage()).find(L"CBDecode"), std::wstring::npos);
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    }
    // A number the module does not have is not found: callers use their
    // fallback texts.
    CTString s;
    EXPECT_FALSE(DLLRES_bLoadString(&gstMyModuleInfo40, 28999, &s, 0));
    // The same module texts through the other access: the record carries the number and the
    // language in, and the size out. An unknown number is reported by the return value.
    STRessourceModule st;
    st.nNumero = 28999;
    st.nLangue = 12;
    EXPECT_FALSE(bGetResAnsi40(&st));
    st.nNumero = 28261;
    EXPECT_TRUE(bGetResAnsi40(&st));
    EXPECT_GT(st.nTaille, 0u);
}

// Every message of the module's table is a real text in each language (no
// numbered stand-in), and the module errors carry theirs: the check
// characters (50, 51) and the Aztec Code's errors (62 to 66) among them.
TEST_F(EntreeBARC, EveryMessageIsARealText) {
    // The beginnings of the numbered fallback texts. All three are looked for in every language,
    // so a fallback in the wrong language is caught too.
    const std::wstring asBouchons[] = {L"Erreur du module des codes-barres (", L"Bar-code module error (",
                                       L"Error del m\u00F3dulo de c\u00F3digos de barras ("};
    struct {
        int nLangue;
        const wchar_t* pszAztec;
        const wchar_t* pszCle;
    } const cas[] = {{12, L"Aztec", L"contr\u00F4le"}, {9, L"Aztec", L"check character"}, {10, L"Aztec", L"control"}};
    for (const auto& c : cas) {
        m_nLangue = c.nLangue;
        int nTextes = 0;
        // The numbers in use have gaps, so each one up to 29999 is tried and those that do not
        // load are passed over.
        for (unsigned n = 1; n < 30000; ++n) {
            CTString s;
            if (!DLLRES_bLoadString(&gstMyModuleInfo40, n, &s, 0)) continue;
            ++nTextes;
            const std::wstring w = s.pszGet();
            EXPECT_FALSE(w.empty()) << n;
            for (const std::wstring& b : asBouchons) EXPECT_EQ(w.find(b), std::wstring::npos) << n << " " << w;
        }
        // Without this minimum the loop would also pass on an empty table, since a number that
        // fails to load is simply skipped.
        EXPECT_GE(nTextes, 116) << c.nLangue;
        for (unsigned nErreur : {62u, 63u, 64u, 65u, 66u}) {
            CXError e(&gstMyModuleInfo40, nErreur);
            EXPECT_NE(W(e.pszGetUserMessage()).find(c.pszAztec), std::wstring::npos) << nErreur << " " << c.nLangue;
        }
        for (unsigned nErreur : {50u, 51u}) {
            CXError e(&gstMyModuleInfo40, nErreur);
            EXPECT_NE(W(e.pszGetUserMessage()).find(c.pszCle), std::wstring::npos) << nErreur << " " << c.nLangue;
        }
    }
}

// ---- The error dump ----

std::wstring Ligne(unsigned n, ...) {
    CTString s;
    va_list args;
    va_start(args, n);
    // The expected lines are formatted from the module's own messages, so the dump test does not
    // depend on the language in force. The list of arguments is passed by address, and the line
    // break is added afterwards.
    DLLRES_bFormatMessageList(&gstMyModuleInfo40, n, &s, &args);
    va_end(args);
    return std::wstring(s.pszGet()) + L"\r\n";
}

TEST_F(EntreeBARC, ErrorDump) {
    // The error gets a user text, a system text and a level, but no system code, to show what
    // becomes of an absent part. The first three dumps share the low bits 0xE0 and differ in the
    // top ones: same parts, different layout.
    CXError e(&gstMyModuleInfo40);
    e.AddUserMessage(L"The font is missing.");
    e.SetSystemErrorMessage(L"no such face");
    e.SetErrorLevel(ERRORLEVEL_NONFATALE);

    // The message without its header; an empty line; the absent system code;
    // the system message, without a line break after it.
    EXPECT_EQ(W(e.StringDump(static_cast<CXError::eXERROR_INFO>(0x400000E0)).pszGet()),
              L"The font is missing.\r\n\r\n" + Ligne(28854) + Ligne(28855) + L"no such face");
    // Present parts only, with the header: no line for the absent code.
    EXPECT_EQ(W(e.StringDump(static_cast<CXError::eXERROR_INFO>(0x800000E0)).pszGet()),
              Ligne(28857) + L"The font is missing.\r\n\r\n" + Ligne(28855) + L"no such face");
    // Compact: no empty line between groups.
    EXPECT_EQ(W(e.StringDump(static_cast<CXError::eXERROR_INFO>(0x500000E0)).pszGet()),
              L"The font is missing.\r\n" + Ligne(28854) + Ligne(28855) + L"no such face");
    // Code and level in one group; the module's name and versions.
    e.InitModName(L"kv250barc64.so");
    e.InitModVersion(L"25.0.214.0");
    const std::wstring sModule = W(e.StringDump(static_cast<CXError::eXERROR_INFO>(0x0D)).pszGet());
    // The first group must open the dump and be closed by an empty line. The module's name and
    // version may stand anywhere after it.
    EXPECT_EQ(sModule.rfind(Ligne(28851, 0) + Ligne(28848) + L"\r\n", 0), 0u) << sModule;
    EXPECT_NE(sModule.find(L"kv250barc64.so"), std::wstring::npos);
    EXPECT_NE(sModule.find(L" - 25.0.214.0"), std::wstring::npos);

    // Sub-errors: one block each, numbered from 1.
    CXError a(&gstMyModuleInfo40), b(&gstMyModuleInfo40);
    a.AddUserMessage(L"first");
    b.AddUserMessage(L"second");
    CXError parent(&gstMyModuleInfo40);
    parent.AddSubError(&a);
    parent.AddSubError(&b);
    const std::wstring s = W(parent.StringDump(static_cast<CXError::eXERROR_INFO>(0xC0000880)).pszGet());
    CTString t1, t2;
    DLLRES_bFormatMessage(&gstMyModuleInfo40, 28865, &t1, 1);
    DLLRES_bFormatMessage(&gstMyModuleInfo40, 28865, &t2, 2);
    const std::wstring sAttendu = L"\r\n----- " + std::wstring(t1.pszGet()) + L" -----\r\n\r\nfirst\r\n\r\n" +
                                  L"\r\n----- " + std::wstring(t2.pszGet()) + L" -----\r\n\r\nsecond\r\n\r\n";
    // The sizes are unsigned: were the dump shorter than the expected end, the subtraction below
    // would wrap to a huge position and substr would throw.
    ASSERT_GE(s.size(), sAttendu.size());
    // Only the end of the dump is compared, so whatever the parent writes about itself before the
    // blocks is left open.
    EXPECT_EQ(s.substr(s.size() - sAttendu.size()), sAttendu) << s;
}

TEST_F(EntreeBARC, InternalErrorsNameTheModuleKVBarC) {
    // The policy is shared by the whole process, so the one in force is kept and put back.
    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    KV_InstallePolitiqueModule(BARC_stGetPolitique());
    _CXErrorModule40 e;
    e.SetUserErrorIE(3, 14, &gstMyModuleInfo40, BARCERR_NON_DISPONIBLE, L"CBDecode");
    // The former policy is back before the message is read. The module's identity must therefore
    // have been stored in the error by SetUserErrorIE, with 3 and 14 giving 3.14.
    KV_InstallePolitiqueModule(stAvant);
    EXPECT_EQ(W(e.pszGetDebugMessage()), L"IEKVBarC=3.14\r\nModule=<KVBarC>\r\nVersion=<25.0.214.0>");
}

// ---- Language functions: the stubs reach the work registered at load ----

TEST_F(EntreeBARC, FunctionStubsReachTheirWork) {
    ASSERT_NE(BARC_pstGetFonctions(), nullptr);
    CComposanteBARC composante;
    int a = 1, b = 2;
    void* args[] = {nullptr, &a, &b};
    // Without a call record there is no row to look up, yet the message still names CBCapture. The
    // stub returns 0 and reports through the error of the module object.
    EXPECT_EQ(KLL_CBCapture_1(nullptr, &composante, nullptr), 0);
    EXPECT_EQ(composante.pclGetError()->nGetUserErrorCode(), 32u);
    EXPECT_NE(W(composante.pclGetError()->pszGetUserMessage()).find(L"CBCapture"), std::wstring::npos);
    // With a call, the name comes from the function table through the call's
    // row (here another function's row, to show where it comes from).
    STKLAppel appel{};
    appel.nIndice = 3;
    // Clears the first error, so that the 32 read below can only come from the second call.
    composante.pclGetError()->RAZ();
    EXPECT_EQ(KLL_CBCapture_1(&appel, &composante, nullptr), 0);
    EXPECT_EQ(composante.pclGetError()->nGetUserErrorCode(), 32u);
    EXPECT_NE(W(composante.pclGetError()->pszGetUserMessage()).find(L"CBVersImage"), std::wstring::npos);
    EXPECT_STREQ(BARC_pszNomFonction(0), "CBCapture");
    EXPECT_STREQ(BARC_pszNomFonction(2), "CBCalculeCaractereDeVerification");
    // The table has four functions, in rows 0 to 3, so 4 is the first row outside it.
    EXPECT_EQ(BARC_pszNomFonction(4), nullptr);
    // No CodeBarres object: error 33.
    EXPECT_EQ(KLL_CBVersImage_2(nullptr, &composante, args), 0);
    EXPECT_EQ(composante.pclGetError()->nGetUserErrorCode(), 33u);
}

// The type's constructor, copy, reset and accessor stubs reach the CodeBarres
// object.
TEST_F(EntreeBARC, CodeBarresTypeStubs) {
    CXError e(&gstMyModuleInfo40);
    IObjetComposante* pa = KLL_CMosaCodeBarres_C_0(nullptr, nullptr, &e);
    IObjetComposante* pb = KLL_CMosaCodeBarres_C_0(nullptr, nullptr, &e);
    ASSERT_NE(pa, nullptr);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    int nType = 23;
    // An accessor stub receives an array of pointers to its arguments, so the integer is passed by
    // its address and must outlive the call.
    unsigned char* apArgs[] = {reinterpret_cast<unsigned char*>(&nType)};
    KLL_CMosaCodeBarres_S_TypeCodeBarres(pa->vpGetObjetC(), apArgs, nullptr, &e);
    // The destination comes first and the source second. The source is reset straight after, so
    // the 23 found in the copy and the 0 in the source show that the two share no state.
    KLL_CMosaCodeBarres_C(pb->vpGetObjetC(), pa->vpGetObjetC(), nullptr, &e);
    KLL_CMosaCodeBarres_RAZ(pa->vpGetObjetC(), nullptr, &e);
    EXPECT_EQ(e.nGetUserErrorCode(), 0u);
    EXPECT_EQ(static_cast<CMosaCodeBarres*>(pb->vpGetObjetC())->nGetTypeCodeBarres(), 23);
    EXPECT_EQ(static_cast<CMosaCodeBarres*>(pa->vpGetObjetC())->nGetTypeCodeBarres(), 0);
    pa->vRelease();
    pb->vRelease();
}

TEST_F(EntreeBARC, MissingPainterAddsMessage6198) {
    // Withdraws the painter from the host, so that the lookup finds none. It is put back right
    // after the call, before the checks.
    kvhost::RetireService(kvhost::EFormeService::Proxy, 47, 61);
    CXError e(&gstMyModuleInfo40);
    EXPECT_EQ(CInfoDessin::__s_piGetMainPnt(&e), nullptr);
    kvhost::RetireService(kvhost::EFormeService::Proxy, 47, 61, false);
    CTString s;
    DLLRES_bLoadString(&gstMyModuleInfo40, BARCMSG_PEINTRE, &s, 0);
    EXPECT_EQ(W(e.pszGetUserMessage()), W(s.pszGet()));
    EXPECT_EQ(CInfoDessin::__s_piGetLibShop(), kvhost::Boutique());
}

}  // namespace

namespace {

// ---- Memo images without the painter ----

TEST_F(EntreeBARC, MemoImageHeldAsAPainterImageIsNotConverted) {
    kvhost::MainPnt().Reinitialise();
    kvhost::CHostJournal journal;
    kvhost::CHostImageLoader loader(&journal);
    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    // The same conversion runs under the policy in force and then under the module's own, so the
    // policy is the only difference between the two turns.
    for (bool bModule : {false, true}) {
        SCOPED_TRACE(bModule ? "bar-code module" : "base library");
        if (bModule) KV_InstallePolitiqueModule(BARC_stGetPolitique());
        CKLMemoImage v;
        IImagePNT* pi = kvhost::MainPnt().piCreeImageVide();
        v.SetImagePnt(pi);
        // Gives up the test's own reference. The value must hold the image by itself, as it still
        // returns it below when nothing was converted.
        pi->Release();
        // The base library saves the painter image; this module does not,
        // and leaves the value as it was.
        EXPECT_EQ(v.bConvertToBIN(&loader), !bModule);
        // The two states exclude each other: a converted value has its data and no painter image
        // any more, an unconverted one keeps the image and has no data flag.
        EXPECT_EQ((v.dwGetFlags() & CKLMemoImage::FLAG_DONNEES) != 0, !bModule);
        EXPECT_EQ(v.piGetImagePnt() != nullptr, bModule);
        KV_InstallePolitiqueModule(stAvant);
    }
    kvhost::MainPnt().bActif = false;
}

}  // namespace

namespace {

// ---- The gate and the shop by raw slots ----

TEST_F(EntreeBARC, GateAndShopByRawSlots) {
    void* pGate = kvhost::Boutique()->pQueryProxy(18, 1, L"ObjGate", nullptr);
    ASSERT_NE(pGate, nullptr);
    // An object's first word points to its table of virtual functions, and each method is called
    // by its slot number with the object as first argument. The order of the virtual methods is
    // thus a binary contract: one inserted in the middle would shift every later slot.
    void** vt = *reinterpret_cast<void***>(pGate);
    kvhost::ObjGateHote().sVersionOBJ = L"26.0.1.0";
    EXPECT_EQ(reinterpret_cast<int (*)(void*, const wchar_t*, const wchar_t*)>(vt[6])(pGate, L"a.so", L"1"), 1);
    EXPECT_EQ(kvhost::ObjGateHote().vVerifies.back(), L"a.so|1");
    EXPECT_STREQ(reinterpret_cast<const wchar_t* (*)(void*)>(vt[5])(pGate), L"26.0.1.0");
    reinterpret_cast<void (*)(void*, ILibShop*)>(vt[7])(pGate, kvhost::Boutique());
    EXPECT_EQ(kvhost::ObjGateHote().vLibShops.back(), kvhost::Boutique());
    STVersionDLL st{};
    reinterpret_cast<void (*)(void*, const wchar_t*, STVersionDLL*)>(vt[9])(pGate, L"a.so", &st);
    EXPECT_STREQ(st.szVersionObj, L"26.0.1.0");
    void* pObjet = nullptr;
    // Slot 1 creates an application object and hands it out through the pointer with one
    // reference, which belongs to the caller.
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, void**, CXError*)>(vt[1])(pGate, 0, &pObjet, nullptr), 1);
    ASSERT_NE(pObjet, nullptr);
    void** vo = *reinterpret_cast<void***>(pObjet);
    reinterpret_cast<void (*)(void*)>(vo[41])(pObjet);  // busy cursor on
    EXPECT_EQ(kvhost::ObjGateHote().pclDerniereApplication->nSablier, 1);
    reinterpret_cast<void (*)(void*)>(vo[42])(pObjet);  // and off
    EXPECT_EQ(kvhost::ObjGateHote().pclDerniereApplication->nSablier, 0);
    // The count starts at 1, goes to 2 here, then to 1 and 0. The last release destroys the
    // object, so pObjet must not be used after it.
    EXPECT_EQ(reinterpret_cast<int (*)(void*)>(vo[1])(pObjet), 2);  // AddRef
    EXPECT_EQ(reinterpret_cast<int (*)(void*)>(vo[2])(pObjet), 1);  // Release
    EXPECT_EQ(reinterpret_cast<int (*)(void*)>(vo[2])(pObjet), 0);
    EXPECT_EQ(kvhost::ObjGateHote().nNbApplicationVivante, 0);

    // The shop's text about a component, always terminated within the buffer.
    kvhost::SetTexteModuleBoutique(1, L"GUI objects");
    ILibShop* piShop = kvhost::Boutique();
    void** vs = *reinterpret_cast<void***>(piShop);
    wchar_t sz[5];
    // Five places hold four characters and the terminator, so "GUI objects" is cut to "GUI ". The
    // result is the number of characters written, 4, and not the full length of 11.
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, wchar_t*, int)>(vs[11])(piShop, 1, sz, 5), 4);
    EXPECT_STREQ(sz, L"GUI ");
    kvhost::SetTexteModuleBoutique(1, L"");
}

}  // namespace
