// The gate over a small descriptor of module 1 of its own (property flags,
// types, access cells and names written here), the names read through the
// host's component information, and a test object with a few accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/ISelecteurFichier.h"
#include "base/abi/KLLDescriptor.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/NomStandard.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/gate/ObjGate.h"
#include "gui/gate/Projet.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/services/HostComposantes.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostNiveauPile.h"
#include "host/services/HostServices.h"

#include "host/testsupport/ServicesModuleTest.h"

namespace {

// The string allocator and the locale service, as the module receives them.
const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest);

// ---- The descriptor ----

struct CDescripteurEssai {
    // One record per property, 0 to 381. The pointers in d aim into these containers, so the
    // object must stay where it was built: a copy would carry pointers into the original's
    // storage.
    std::vector<STKLPropriete> vProprietes = std::vector<STKLPropriete>(382);
    // One byte per pair of property and object type, laid out by property: the cell of property n
    // for type t is at n * 134 + t, so property 7 on type 4 is at 942. Cells start at 0, which
    // reads as not available.
    std::vector<uint8_t> vAcces = std::vector<uint8_t>(382 * 134);
    std::string sBlocNom;
    STKLComposante d{};

    // Appends one entry ended by a zero byte: Nomme(1, "Valeur|Value") adds "P1957:Valeur|Value"
    // and the zero. The first name before the bar is the one the tests expect for the first
    // variant, the second for the other.
    void Nomme(int n, const char* psz) {
        sBlocNom += "P" + std::to_string(1956 + n) + ":" + psz;
        sBlocNom += '\0';
    }
    // The tables and the name block are filled first and their addresses taken last, because
    // sBlocNom may move to new storage with each call of Nomme. A name added after the address is
    // taken would leave d with a stale pointer and a short size.
    CDescripteurEssai() {
        for (int n = 0; n < 382; ++n) {
            vProprietes[n].nElement = 1956 + n;
            vProprietes[n].nType = 0x79;
        }
        // 0x10082 cut to 16 bits is 0x82, the value wGetTypeKLPropriete must give for property 5.
        vProprietes[5].nType = 0x10082;  // only the low 16 bits are the language type
        vProprietes[30].nFlags = 0x8000000001ULL;   // hidden (bit 0)
        vProprietes[183].nFlags = 1;                // bit 0 does not hide 183
        // The value joins two bits, 0x2000000 and 0x200. Property 41 gets just the second one, so
        // that the pair proves both are required.
        vProprietes[40].nFlags = 0x2000200;         // hidden with the flag only
        vProprietes[41].nFlags = 0x200;             // one of the two bits is not enough
        // The four properties share the same cell value for type 4, so any difference in their
        // availability can come from nFlags alone.
        for (int n : {30, 183, 40, 41}) vAcces[n * 134 + 4] = 0x0C;
        vAcces[7 * 134 + 4] = 0x0F;
        // Type 133 is the last column of the row, which checks the upper end of the valid range.
        vAcces[7 * 134 + 133] = 0x08;
        Nomme(0, "Nom|Name");
        Nomme(1, "Valeur|Value");
        Nomme(5, "Libelle|Caption");
        Nomme(7, "Note");
        Nomme(60, "Vertical");
        // A second owner of the same names at a higher number: a search by name must stop at the
        // lowest one, 5.
        Nomme(143, "LIBELLE|Caption");  // shares both names with 5
        Nomme(200, "Ressource|Resource");
        // An entry whose name is empty differs from no entry at all, as for property 4:
        // bGetNomProp answers 1 for the first and 0 for the second.
        Nomme(201, "");                  // listed without a name
        d.nTaille = sizeof(STKLComposante);
        d.pstProprietes = vProprietes.data();
        d.pbyAccesPropriete = vAcces.data();
        d.pbyBlocNom = reinterpret_cast<const uint8_t*>(sBlocNom.data());
        // The length is needed because the block holds a zero after each entry, so a plain string
        // length would stop at the first one.
        d.nTailleBlocNom = static_cast<int32_t>(sBlocNom.size());
        d.nModule = 1;
        d.nNbPropriete = 382;
        d.nNbLigneAcces = 134;
        d.nNbChamp = 134;
    }
};

CDescripteurEssai& Descripteur() {
    // Built at the first call and then shared by the tests of the process. A test that changes a
    // cell must put it back, or the next ones see the change.
    static CDescripteurEssai s;
    return s;
}

// ---- The test object ----

class CObjetEssai : public CObjetAPCodeOBJ {
public:
    // The object type as the gate sees it. The restriction test changes it from case to case to
    // move the same object through the types.
    int nId = 4;
    // Points to a flag outside the object, since the object itself can't be read once it is
    // destroyed.
    bool* pbDetruit = nullptr;
    std::wstring sNote = L"une note";
    // Counts the setters that ran, so a refused write can be told from one that was carried out.
    int nEcritures = 0;

    ~CObjetEssai() override {
        if (pbDetruit) *pbDetruit = true;
    }
    int eGetFamille() override { return 0; }
    int nGetIDObjet() override { return nId; }
    // Note: a text flagged as a reference.
    void xGet_PropNote(CAny* pcl, const STProp*) override {
        pcl->__SetType(ANYTYPE_KLPSTRW, 0);
        pcl->SetValueFromUNICODE(sNote.c_str());
        // This flag sits in the type word, beside the type itself. bGetPropriete must remove it
        // and xGetPropriete must keep it, which is why the getter sets it on purpose.
        pcl->AjouteFlags(ANY_FLAG_NULLBD);
    }
    void xSet_PropNote(const CAny& cl, const STProp*) override {
        // Starts at null so that a value giving no text ends as an empty note.
        const wchar_t* psz = nullptr;
        cl.nGetPCWSTR(&psz);
        sNote = psz ? psz : L"";
        nEcritures++;
    }
    // Every writable-once property of the restriction table is accepted here,
    // so that only the restriction can refuse it.
    void xSet_PropMultiligne(const CAny&, const STProp*) override { nEcritures++; }
    void xSet_PropVertical(const CAny&, const STProp*) override { nEcritures++; }
    // Libelle: the getter refuses with its own error.
    void xGet_PropLibelle(CAny*, const STProp*) override {
        CXError e(KLL_pstGetMyModuleInfo());
        // The code 10027 is unlike the gate's own 10017, 10020, 10021 and 10072, so finding it in
        // the caller's error proves the getter's error was passed on.
        e.SetUserError(KLL_pstGetMyModuleInfo(), 10027);
        throw CXError(e);
    }
};

class ObjGate : public ::testing::Test {
protected:
    void SetUp() override {
        // The component is registered before the information pointer and the descriptor are put in
        // place, and the gate is created last, when all it reads is ready.
        kvhost::EnregistreComposante(&Descripteur().d);
        // The pointer is static and outlives the test, so its earlier value is kept for TearDown.
        // That also lets a test set it to null midway without harm to the next one.
        m_piInfoAvant = CInformationDLL::ms_piInformationComposante;
        CInformationDLL::ms_piInformationComposante = kvhost::InformationComposante();
        CObjGate::s_SetDescripteur(&Descripteur().d);
        m_pGate = OBJ_piCreeObjGate();
        // The name that the 10017 messages must contain and that the searches by name must match.
        m_objet.SetName(L"SAI_Essai");
    }
    void TearDown() override {
        // The gate goes first, while the descriptor and the component information it works with
        // are still in place.
        m_pGate->Release();
        CObjGate::s_SetDescripteur(nullptr);
        CInformationDLL::ms_piInformationComposante = m_piInfoAvant;
        kvhost::OublieComposante(&Descripteur().d);
    }
    IObjGate* m_pGate = nullptr;
    IInformationComposante* m_piInfoAvant = nullptr;
    CObjetEssai m_objet;
};

// ---- Write restrictions ----

TEST_F(ObjGate, WriteRestrictionsAtRunTime) {
    // Property, object type, and whether writing is refused at run time. Property 39 is accepted
    // on types 2 and 56 and refused on 4 and 9, property 60 is accepted on five types and refused
    // on 2 and 12, and 7 has no restriction. The other rows are refusals.
    struct {
        int nPropriete;
        int nId;
        bool bInterdit;
    } cases[] = {
        {0, 4, true},    {26, 9, true},  {29, 4, true},   {46, 2, true},   {58, 4, true},   {66, 7, true},
        {82, 4, true},   {174, 10, true},
        {39, 2, false},  {39, 56, false}, {39, 4, true},  {39, 9, true},
        {60, 9, false},  {60, 30, false}, {60, 37, false}, {60, 80, false}, {60, 86, false},
        {60, 2, true},   {60, 12, true},
        {7, 4, false},
    };
    for (const auto& c : cases) {
        m_objet.nId = c.nId;
        // The rule is checked twice, first alone through the static function and then through a
        // real write, so the two can't drift apart.
        EXPECT_EQ(CObjGate::_bPropEcritureExecInterdite(&m_objet, c.nPropriete), c.bInterdit)
            << c.nPropriete << " on " << c.nId;
        // A fresh error object for each case, so that a code left by the case before can't satisfy
        // the check.
        CXError e(KLL_pstGetMyModuleInfo());
        // The count runs on through the loop, so each case compares with the value just before its
        // own write.
        const int nAvant = m_objet.nEcritures;
        CAny v;
        v.__SetType(ANYTYPE_KLPSTRW, 0);
        v.SetValueFromUNICODE(L"x");
        const int b = m_pGate->bSetPropriete(&m_objet, c.nPropriete, v, &e);
        if (c.bInterdit) {
            EXPECT_EQ(b, 0);
            EXPECT_EQ(e.nGetUserErrorCode(), 10072u) << c.nPropriete << " on " << c.nId;
            EXPECT_EQ(m_objet.nEcritures, nAvant) << "no setter runs";
        } else {
            EXPECT_EQ(b, 1) << c.nPropriete << " on " << c.nId;
            // Exactly one more write: an accepted property reaches one of the counting setters
            // once.
            EXPECT_EQ(m_objet.nEcritures, nAvant + 1);
        }
    }
    // The message names the property.
    CXError e(KLL_pstGetMyModuleInfo());
    CAny v;
    // The object still has type 4 from the last row of the table, on which property 0 is refused,
    // so the message examined is the one for the restriction.
    EXPECT_EQ(m_pGate->bSetPropriete(&m_objet, 0, v, &e), 0);
    EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(L"Nom"), std::wstring::npos) << e.pszGetUserMessage();
}

// ---- Reading and writing ----

TEST_F(ObjGate, NotAvailableAndOutOfRangeGive10017) {
    // Three numbers inside the range that this object can't answer, then the neighbours of both
    // ends, -1 and 382, then the largest and smallest int, for which computing an index before the
    // range check would overflow.
    for (int n : {4, 12, 325, -1, 382, 0x7FFFFFFF, static_cast<int>(0x80000000u)}) {
        CXError e(KLL_pstGetMyModuleInfo());
        CAny v;
        EXPECT_EQ(m_pGate->bGetPropriete(&m_objet, n, &v, &e), 0) << n;
        EXPECT_EQ(e.nGetUserErrorCode(), 10017u) << n;
        EXPECT_NE(std::wstring(e.pszGetUserMessage()).find(L"SAI_Essai"), std::wstring::npos)
            << n << ": " << e.pszGetUserMessage();
        // A second error object, since the first already holds 10017 from the read and would hide
        // a write that sets nothing.
        CXError e2(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(m_pGate->bSetPropriete(&m_objet, n, v, &e2), 0) << n;
        EXPECT_EQ(e2.nGetUserErrorCode(), 10017u) << n;
    }
    // Valeur has its own errors; a null object is refused without a crash.
    CXError e(KLL_pstGetMyModuleInfo());
    CAny v;
    // The same error object serves the next calls: its code must go from 10021 on the read to
    // 10020 on the write and then to 10017 for the null object, so each failure has to replace the
    // one before.
    EXPECT_EQ(m_pGate->bGetPropriete(&m_objet, 1, &v, &e), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 10021u);
    EXPECT_EQ(m_pGate->bSetPropriete(&m_objet, 1, v, &e), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 10020u);
    EXPECT_EQ(m_pGate->bGetPropriete(nullptr, 7, &v, &e), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 10017u);
    EXPECT_EQ(m_pGate->bGetPropriete(&m_objet, 4, &v, nullptr), 0) << "no error object given";
}

TEST_F(ObjGate, GetterErrorIsCopiedAndReferenceFlagDropped) {
    CXError e(KLL_pstGetMyModuleInfo());
    CAny v;
    // The getter throws, and bGetPropriete must catch the exception, copy it into e and answer 0
    // instead of letting it reach the caller.
    EXPECT_EQ(m_pGate->bGetPropriete(&m_objet, 5, &v, &e), 0);
    EXPECT_EQ(e.nGetUserErrorCode(), 10027u);
    EXPECT_EQ(m_pGate->bGetPropriete(&m_objet, 143, &v, nullptr), 0) << "stopped even without an error object";

    CXError e2(KLL_pstGetMyModuleInfo());
    ASSERT_EQ(m_pGate->bGetPropriete(&m_objet, 7, &v, &e2), 1);
    EXPECT_FALSE(e2.bEstErreur());
    // The whole type word is compared, so a flag left in it would make the check fail even with
    // the right type.
    EXPECT_EQ(v.wGetType(), ANYTYPE_KLPSTRW) << "flag 0x400 dropped";
    const wchar_t* psz = nullptr;
    v.nGetPCWSTR(&psz);
    EXPECT_STREQ(psz, L"une note");
    // The direct accessors keep the flag and let the error pass.
    CAny d = m_pGate->xGetPropriete(&m_objet, 7);
    EXPECT_TRUE(d.bIsNullBD());
    EXPECT_THROW(m_pGate->xGetPropriete(&m_objet, 5), CXError);
    // Where bGetPropriete reports a property that is not implemented as 10017, the direct accessor
    // throws this type, so its callers must be ready to catch.
    EXPECT_THROW(m_pGate->xGetPropriete(&m_objet, 4), CXPropNomImplemente);
}

// ---- Availability ----

TEST_F(ObjGate, AvailabilityFromTheAccessMatrix) {
    // Object type, property, the flag argument and the expected cell. Property 40 shows the effect
    // of the flag: 0x0C without it, 0 with it. The last row steps just outside each axis. Both
    // bounds count, because the index alone would not stop type 134: 7 * 134 + 134 is the first
    // cell of property 8.
    struct {
        int nType, nPropriete, nFlag;
        uint16_t w;
    } cases[] = {
        {4, 7, 0, 0x0F}, {133, 7, 0, 0x08}, {5, 7, 0, 0},
        {4, 30, 0, 0},   {4, 183, 0, 0x0C}, {4, 40, 0, 0x0C}, {4, 40, 1, 0}, {4, 41, 1, 0x0C},
        {-1, 7, 0, 0},   {134, 7, 0, 0},    {4, -1, 0, 0},    {4, 382, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CObjGate::wGetPropAvailable(c.nType, c.nPropriete, c.nFlag), c.w)
            << c.nType << "/" << c.nPropriete << "/" << c.nFlag;
    EXPECT_EQ(CObjGate::wGetTypeKLPropriete(5), 0x82);
    // Numbers on either side of the table give 0 and read nothing from it.
    EXPECT_EQ(CObjGate::wGetTypeKLPropriete(382), 0);
    EXPECT_EQ(CObjGate::wGetTypeKLPropriete(-1), 0);
}

TEST_F(ObjGate, AvailableExPicksOneBit) {
    // (a, b) -> the bit asked: (0, 1) 2, (1, 1) 1, (1, 0) 4, (0, 0) 8.
    struct {
        // The two arguments select one bit of the cell, and the answer is yes when that bit is
        // set. With a = 1 and b = 0 the bit is 4, so a cell of 4 or 0x0F says yes and a cell of 2
        // says no.
        int bA, bB;
        uint8_t byBit;
    } cases[] = {{0, 1, 2}, {1, 1, 1}, {1, 0, 4}, {0, 0, 8}};
    for (const auto& c : cases)
        for (uint8_t by : {uint8_t{1}, uint8_t{2}, uint8_t{4}, uint8_t{8}, uint8_t{0x0F}}) {
            // Type 20 has no access to property 7 in the descriptor, so the cell is free for this
            // test. It is in the shared descriptor, hence the reset after the loop.
            Descripteur().vAcces[7 * 134 + 20] = by;
            EXPECT_EQ(m_pGate->bPropAvailableEx(20, 7, c.bA, c.bB, 0), (by & c.byBit) != 0)
                << "a=" << c.bA << " b=" << c.bB << " byte " << int(by);
            // The shorter form must agree with the extended one called with a flag of 0.
            EXPECT_EQ(m_pGate->bPropAvailable(20, 7, c.bA, c.bB), (by & c.byBit) != 0);
        }
    Descripteur().vAcces[7 * 134 + 20] = 0;
}

// ---- Names ----

TEST_F(ObjGate, NamesByVariant) {
    // Of the codes tried here, 12 and 4 give the first name of the entry and 9 gives the second. A
    // number outside 0 to 381 gives an empty text, not null.
    EXPECT_STREQ(CObjGate::_spszGetNomPropLangW(1, 12), L"Valeur");
    EXPECT_STREQ(CObjGate::_spszGetNomPropLangW(1, 9), L"Value");
    EXPECT_STREQ(CObjGate::_spszGetNomPropLangW(1, 4), L"Valeur");
    EXPECT_STREQ(CObjGate::_spszGetNomPropLangW(382, 12), L"");
    EXPECT_STREQ(CObjGate::_spszGetNomPropLangW(-1, 9), L"");
    struct {
        // This operation takes other language codes than the static function above: 2 and 8 give
        // the second name, 0 and 35 the first.
        int nPropriete, eLangue;
        const wchar_t* pszNom;
        int bAttendu;
    } cases[] = {
        {1, 2, L"Value", 1}, {1, 8, L"Value", 1}, {1, 35, L"Valeur", 1}, {1, 0, L"Valeur", 1},
        {201, 2, L"", 1},    {400, 2, L"", 1},    {4, 0, L"", 0},
    };
    for (const auto& c : cases) {
        // Starts with a text of its own, so an expected empty name proves that the output was
        // overwritten, also when the answer is 0.
        CTString s(L"avant");
        EXPECT_EQ(m_pGate->bGetNomProp(c.nPropriete, c.eLangue, &s), c.bAttendu) << c.nPropriete;
        EXPECT_STREQ(s.pszGet(), c.pszNom) << c.nPropriete << "/" << c.eLangue;
    }
    // The second argument runs the other way round from the codes of bGetNomProp: 1 gives the
    // first name and 0 the second, where bGetNomProp gives the first for 0.
    EXPECT_STREQ(m_pGate->pszGetNomProp_OBSOLETE(0, 1), L"Nom");
    EXPECT_STREQ(m_pGate->pszGetNomProp_OBSOLETE(0, 0), L"Name");
    EXPECT_STREQ(m_pGate->pszGetNomProp_OBSOLETE(4, 0), L"") << "never null";
    // Without the component information every name is empty.
    CInformationDLL::ms_piInformationComposante = nullptr;
    EXPECT_STREQ(CObjGate::_spszGetNomPropLangW(1, 12), L"");
    // The search by name depends on the same information, so without it a known name is not found,
    // and the answer is the all-ones value. TearDown puts the pointer back.
    EXPECT_EQ(CObjGate::eGetNumPropFromName(L"Valeur"), 0xFFFFFFFFu);
}

TEST_F(ObjGate, PropertyNumberFromName) {
    // Either name of a property matches, whatever the case, but it must match whole: "Valeu" finds
    // nothing. "Caption" belongs to 5 and 143 and gives 5. An empty name is not found although
    // property 201 has one, and null is accepted as not found.
    struct {
        const wchar_t* pszNom;
        uint32_t n;
    } cases[] = {
        {L"Valeur", 1},    {L"VALUE", 1},   {L"value", 1},      {L"libelle", 5}, {L"Caption", 5},
        {L"ressource", 200}, {L"Inconnu", 0xFFFFFFFFu}, {L"", 0xFFFFFFFFu}, {nullptr, 0xFFFFFFFFu},
        {L"Valeu", 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CObjGate::eGetNumPropFromName(c.pszNom), c.n) << (c.pszNom ? c.pszNom : L"(null)");
}

// ---- A property straight into a stack level ----

TEST_F(ObjGate, PropertyIntoTheHostsStackLevel) {
    kvhost::CNiveauPileHote niveau;
    CXError e(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(m_objet.bGetValPropDansNiveauPile(7, &niveau, &e));
    // Stops the test here if nothing was pushed, since the next lines read element 0.
    ASSERT_EQ(niveau.vEmpiles.size(), 1u);
    EXPECT_EQ(niveau.vEmpiles[0].nCode, 31);
    EXPECT_EQ(niveau.vEmpiles[0].sTexte, L"une note");
    // X has no direct accessor on this object, Valeur none at all.
    EXPECT_FALSE(m_objet.bGetValPropDansNiveauPile(8, &niveau, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 10017u);
    EXPECT_FALSE(m_objet.bGetValPropDansNiveauPile(1, &niveau, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 10021u);
    EXPECT_FALSE(m_objet.bGetValPropDansNiveauPile(5, &niveau, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 10027u) << "the getter's own error";
    // Still the single value of the first call: the three failed calls pushed nothing.
    EXPECT_EQ(niveau.vEmpiles.size(), 1u);
}

// ---- Versions ----

TEST_F(ObjGate, VersionsAndTheirRecord) {
    // A module that is not known is accepted whatever its version. For a known one the version
    // must reach the minimum, 10.00Ak: Aj is below it, Ak itself passes, and a null version is
    // refused.
    EXPECT_EQ(m_pGate->bCheckVersion(L"inconnu.so", L"0"), 1);
    EXPECT_EQ(m_pGate->bCheckVersion(L"kv250vm64.so", L"10.00Aj"), 0);
    EXPECT_EQ(m_pGate->bCheckVersion(L"kv250vm64.so", L"10.00Ak"), 1);
    EXPECT_EQ(m_pGate->bCheckVersion(L"kv250vm64.so", nullptr), 0);
    // The record byte by byte: the module version at 0, the minimum at 72,
    // zeros everywhere else.
    unsigned char aby[144];
    // Filled with a value other than zero, so that any byte the call leaves alone shows up in the
    // comparison.
    std::memset(aby, 0xAB, sizeof aby);
    m_pGate->GetInfoVersion(L"kv250vm64.so", reinterpret_cast<STVersionDLL*>(aby));
    const std::wstring sVersion = L"25.0.462.18", sMin = L"10.00Ak";
    std::vector<unsigned char> attendu(144, 0);
    std::memcpy(attendu.data(), sVersion.c_str(), sVersion.size() * sizeof(wchar_t));
    // With a wchar_t of 4 bytes, as on Linux, the module version takes bytes 0 to 43 and the
    // minimum bytes 72 to 99. The rest of the 144 must be zero.
    std::memcpy(attendu.data() + 72, sMin.c_str(), sMin.size() * sizeof(wchar_t));
    EXPECT_EQ(std::vector<unsigned char>(aby, aby + 144), attendu);
    // The buffer still holds 10.00Ak from the call before, so finding zeros shows that the minimum
    // is cleared for an unknown module.
    m_pGate->GetInfoVersion(L"inconnu.so", reinterpret_cast<STVersionDLL*>(aby));
    EXPECT_EQ(std::vector<unsigned char>(aby + 72, aby + 144), std::vector<unsigned char>(72, 0));
    m_pGate->GetInfoVersion(L"inconnu.so", nullptr);
}

// ---- Application, objects and the project ----

class CApplicationEssai final : public IApplicationGate {
public:
    // The answer to each search, whatever the name, so the tests look at what was asked and not at
    // how it was found.
    CObjetAPCodeOBJ* pclTrouve = nullptr;
    std::wstring sNomDemande;
    // The flags start at -1, a value the test doesn't expect, so a search that never came would be
    // noticed.
    int nFlagsDemandes = -1, nFermeTout = 0, nRelease = 0;
    ILibShop* piLibShop = nullptr;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override {
        sNomDemande = clNom.pszGetNom();
        nFlagsDemandes = nFlags;
        return pclTrouve;
    }
    void vGivLibShop(ILibShop* pi) override {
        // The first shop is kept by this class, not by the gate: the test relies on it to see
        // which of two calls came first.
        if (!piLibShop) piLibShop = pi;
    }
    void vFermeTout() override { nFermeTout++; }
    void vRelease() override { nRelease++; }
    // The object's own address serves as a recognisable answer. Nothing is created, so the caller
    // has nothing to free.
    void* vpiCreeSystemTimer() override { return this; }
    void* vpiGetDessinChampImage() override { return &nRelease; }
};

TEST_F(ObjGate, ObjectsByNameAndTheApplication) {
    // The object passed as the second argument is compared first, without regard to case, so its
    // own name is found even with no application set.
    EXPECT_EQ(m_pGate->pclGetObjectFromName(L"SAI_ESSAI", &m_objet), &m_objet);
    EXPECT_EQ(m_pGate->pclGetObjectFromName(L"Autre", &m_objet), nullptr);
    EXPECT_EQ(m_pGate->pclGetObjectFromName(L"SAI_Essai", nullptr), nullptr) << "no application yet";
    EXPECT_EQ(m_pGate->vpiCreeSystemTimer(), nullptr);
    EXPECT_EQ(m_pGate->vpiGetDessinChampImage(), nullptr);
    CProjet projet;
    EXPECT_EQ(projet.nGetIDObjet(), 0);
    EXPECT_EQ(projet.vpclGetObjetAPCodeOBJFromName(L"SAI_Essai", 1), nullptr);

    CApplicationEssai app;
    app.pclTrouve = &m_objet;
    CObjGate::s_SetApplication(&app);
    // The result is the address of the place where the gate keeps its application, not the
    // application itself. Reading through it again later shows when the gate lets go.
    auto** ppiApplication = static_cast<IApplicationGate**>(m_pGate->InitFenTraceSiTalmek(nullptr));
    ASSERT_NE(ppiApplication, nullptr);
    EXPECT_EQ(*ppiApplication, &app);
    EXPECT_EQ(m_pGate->pclGetObjectFromName(L"SAI_Essai", nullptr), &m_objet);
    EXPECT_EQ(app.sNomDemande, L"SAI_Essai");
    // The gate adds the flag value 2 itself, as the call above passes only a name.
    EXPECT_EQ(app.nFlagsDemandes, 2);
    EXPECT_EQ(projet.vpclGetObjetAPCodeOBJFromName(L"FEN_X", 1), &m_objet) << "the project asks the application";
    EXPECT_EQ(app.sNomDemande, L"FEN_X");
    // Two distinct addresses that merely stand for shops. They are compared and not used as
    // objects, so the casts need no real shop behind them.
    auto* piShop1 = reinterpret_cast<ILibShop*>(&app);
    auto* piShop2 = reinterpret_cast<ILibShop*>(&projet);
    m_pGate->GivLibShop(piShop1);
    m_pGate->GivLibShop(piShop2);
    EXPECT_EQ(app.piLibShop, piShop1) << "the first shop is kept";
    EXPECT_EQ(m_pGate->vpiCreeSystemTimer(), &app);
    m_pGate->Terminate();
    EXPECT_EQ(app.nFermeTout, 1);
    EXPECT_EQ(app.nRelease, 1);
    // The pointer has to be null before app goes out of scope here, since the application is a
    // local variable held through a static one. It is also what makes the second Terminate do
    // nothing.
    EXPECT_EQ(*ppiApplication, nullptr);
    m_pGate->Terminate();
    EXPECT_EQ(app.nFermeTout, 1) << "once";
}

TEST_F(ObjGate, DeleteAndTemporaryRelease) {
    bool bDetruit = false;
    auto* pcl = new CObjetEssai();
    pcl->pbDetruit = &bDetruit;
    m_pGate->LibereSiObjetTemp(pcl);
    EXPECT_FALSE(bDetruit) << "the creator still holds it";
    // A new object starts with one reference, its creator's, and the temporary release must leave
    // that count as it is.
    EXPECT_EQ(pcl->nGetRefCount(), 1);
    m_pGate->Delete(pcl);
    EXPECT_TRUE(bDetruit);
    m_pGate->LibereSiObjetTemp(nullptr);
}

// ---- Raw slots ----

TEST_F(ObjGate, EachOperationThroughItsSlot) {
    void* pi = m_pGate;
    // The first word of the object is the address of its function table. Each call below takes the
    // operation by position and passes the object as an explicit first argument, so both the order
    // of the virtual functions and their exact signatures are fixed by this test: one inserted in
    // the middle shifts all that follow.
    void** vt = *static_cast<void***>(pi);
    CAny v;
    CXError e(KLL_pstGetMyModuleInfo());
    // Objects by type id: an in-out pointer that is not null changes nothing.
    void* pNonNul = &v;
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, void**, CXError*)>(vt[1])(pi, 134, &pNonNul, &e), 0);
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, void**, void*)>(vt[13])(pi, 58, &pNonNul, nullptr), 0);
    EXPECT_EQ(pNonNul, &v);
    // Properties.
    v.__SetType(ANYTYPE_KLPSTRW, 0);
    v.SetValueFromUNICODE(L"par la table");
    reinterpret_cast<void (*)(void*, void*, int, const CAny&)>(vt[3])(pi, &m_objet, 7, v);
    EXPECT_EQ(m_objet.sNote, L"par la table");
    {
        // Raw aligned storage, because the called function builds the value in it. A CAny declared
        // here would be constructed twice. For the same reason the destructor is called by hand,
        // once, after the text has been read.
        alignas(CAny) unsigned char abyRes[sizeof(CAny)];
        auto* pclRes = reinterpret_cast<CAny*>(abyRes);
        // A class returned by value: the result's address comes first.
        reinterpret_cast<void (*)(CAny*, void*, void*, int)>(vt[4])(pclRes, pi, &m_objet, 7);
        const wchar_t* psz = nullptr;
        pclRes->nGetPCWSTR(&psz);
        EXPECT_STREQ(psz, L"par la table");
        pclRes->~CAny();
    }
    EXPECT_STREQ(reinterpret_cast<const wchar_t* (*)(void*)>(vt[5])(pi), L"25.0.462.18");
    EXPECT_EQ(reinterpret_cast<int (*)(void*, const wchar_t*, const wchar_t*)>(vt[6])(pi, L"x.so", L"1"), 1);
    // No application is set in this test, so slots 7 and 8 only have to return without using one.
    reinterpret_cast<void (*)(void*, ILibShop*)>(vt[7])(pi, nullptr);
    reinterpret_cast<void (*)(void*)>(vt[8])(pi);
    STVersionDLL st{};
    reinterpret_cast<void (*)(void*, const wchar_t*, STVersionDLL*)>(vt[9])(pi, L"x.so", &st);
    // The module version is written even for a module the gate doesn't know.
    EXPECT_STREQ(st.szVersionObj, L"25.0.462.18");
    v.SetValueFromUNICODE(L"slot 10");
    EXPECT_EQ(reinterpret_cast<int (*)(void*, void*, int, const CAny&, CXError*)>(vt[10])(pi, &m_objet, 7, v, &e), 1);
    CAny r;
    EXPECT_EQ(reinterpret_cast<int (*)(void*, void*, int, CAny*, CXError*)>(vt[11])(pi, &m_objet, 7, &r, &e), 1);
    EXPECT_EQ(m_objet.sNote, L"slot 10");
    EXPECT_EQ(reinterpret_cast<void* (*)(void*, const wchar_t*, void*)>(vt[12])(pi, L"SAI_Essai", &m_objet), &m_objet);
    // With 8 in the cell, slot 14 asks for (0, 0), which is bit 8, and says yes. Slot 26 asks for
    // (1, 0), which is bit 4, and says no.
    Descripteur().vAcces[7 * 134 + 20] = 8;
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, int, int, int)>(vt[14])(pi, 20, 7, 0, 0), 1);
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, int, int, int, int)>(vt[26])(pi, 20, 7, 1, 0, 0), 0);
    Descripteur().vAcces[7 * 134 + 20] = 0;
    EXPECT_EQ(reinterpret_cast<int (*)(void*)>(vt[15])(pi), 382);
    EXPECT_STREQ(reinterpret_cast<const wchar_t* (*)(void*, int, int)>(vt[16])(pi, 1, 0), L"Value");
    STInitTrace stTrace{};
    EXPECT_EQ(reinterpret_cast<int (*)(void*, const wchar_t*, STInitTrace*)>(vt[17])(pi, L"t", &stTrace), 0);
    reinterpret_cast<void (*)(void*, const wchar_t*)>(vt[18])(pi, L"ligne");
    reinterpret_cast<void (*)(void*)>(vt[19])(pi);
    reinterpret_cast<void (*)(void*, void*, int, CAny*)>(vt[20])(pi, &m_objet, 7, &r);
    for (int n : {21, 29, 31, 32}) EXPECT_EQ(reinterpret_cast<void* (*)(void*)>(vt[n])(pi), nullptr) << n;
    // A new file selector with the caller's one reference.
    auto* piSelecteur = static_cast<ISelecteurFichier*>(reinterpret_cast<void* (*)(void*)>(vt[22])(pi));
    ASSERT_NE(piSelecteur, nullptr);
    // A result of 0 means that was the last reference, so the selector must not be touched after
    // this line.
    EXPECT_EQ(piSelecteur->vRelease(), 0);
    EXPECT_EQ(reinterpret_cast<void* (*)(void*, void*)>(vt[23])(pi, &m_objet), nullptr);
    CTString s;
    EXPECT_EQ(reinterpret_cast<int (*)(void*, int, int, CTString*)>(vt[24])(pi, 0, 2, &s), 1);
    EXPECT_STREQ(s.pszGet(), L"Name");
    reinterpret_cast<void (*)(void*, void*)>(vt[25])(pi, &m_objet);
    // Not null even with no application set.
    EXPECT_NE(reinterpret_cast<void* (*)(void*, ILibShop*)>(vt[27])(pi, nullptr), nullptr);
    EXPECT_EQ(reinterpret_cast<void* (*)(void*, void*, int, int, int, int)>(vt[28])(pi, nullptr, 1, 2, 3, 4), nullptr);
    const STCreationEditeurImage stEditeur{};
    EXPECT_EQ(reinterpret_cast<void* (*)(void*, const STCreationEditeurImage*)>(vt[30])(pi, &stEditeur), nullptr);
    // Slot 0 frees a gate of its own.
    IObjGate* piAutre = OBJ_piCreeObjGate();
    // The fixture's gate can't be used for this, as TearDown releases it and it would be freed
    // twice.
    reinterpret_cast<void (*)(void*)>((*reinterpret_cast<void***>(piAutre))[0])(piAutre);
}

TEST(ObjGateTrace, OutputWordCleared) {
    STInitTrace st;
    // All bits are set first, so the cleared word stands out, and the fields around it show
    // whether the call wrote beyond it: an untouched signed field reads as -1.
    std::memset(&st, 0xFF, sizeof st);
    CObjGate::_SetParamOutSelonFenTrace(1, &st);
    EXPECT_EQ(st.nSortie, 0);
    EXPECT_EQ(st.abyEntree[31], 0xFF);
    EXPECT_EQ(st.nReserve, -1);
    // A null record is accepted and there is nothing to clear.
    CObjGate::_SetParamOutSelonFenTrace(0, nullptr);
}

}  // namespace
