// Objects with code: identities, names and lookups, event tables, sub-object
// errors, and the dynamic-object slots the virtual machine calls.
#include <gtest/gtest.h>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/objet/tests/ObjetTest.h"

using namespace objettest;

namespace {

std::wstring S(const CTString& s) { return s.pszGet(); }

TEST(ObjetAPCodeOBJ, IdentitiesComeFromOneCounter) {
    const uint32_t nAvant = CObjetAPCode::s_nGetCompteurID();
    CObjetTest a, b;
    EXPECT_EQ(a.qwGetID(), nAvant);
    EXPECT_EQ(b.qwGetID(), a.qwGetID() + 1);
    EXPECT_EQ(b.GenerateNewID(), a.qwGetID() + 2);
    EXPECT_EQ(b.qwGetID(), a.qwGetID() + 2);
    a.SetQWID(0x123456789ULL);
    EXPECT_TRUE(a.vbMemeQWID(0x123456789ULL));
    EXPECT_FALSE(b.vbMemeQWID(0x123456789ULL));
    STIDSerializeTexte st{1, 2, 3};
    a.GetIDSerializeTexte(&st);
    EXPECT_EQ(st.qwID, 0x123456789ULL);
    EXPECT_EQ(st.dw1, 0u);
    EXPECT_EQ(st.dw2, 0u);
}

TEST(ObjetAPCodeOBJ, NamesFullNamesAndTelemetry) {
    CObjetTest fen(L"Fen"), bouton(L"Bouton1"), sansNom;
    bouton.m_pclParent = &fen;
    CTString s;
    bouton.GetNomComplet(s);
    EXPECT_EQ(S(s), L"Fen.Bouton1");
    bouton.vGetNomPourTelemetrie(s);
    EXPECT_EQ(S(s), L"Bouton1");
    bouton.vGetNomCompletPourTrad(s);
    EXPECT_EQ(S(s), L"Bouton1");
    fen.GetNomComplet(s);
    EXPECT_EQ(S(s), L"Fen");
    fen.vGetNomPourTelemetrie(s);
    EXPECT_EQ(S(s), L"Fen");
    s.Set(L"reste");
    sansNom.vGetNomPourTelemetrie(s);
    EXPECT_EQ(S(s), L"");

    // Renamed with its own name, then cleared.
    bouton.SetName(bouton.pszGetName());
    EXPECT_STREQ(bouton.pszGetName(), L"Bouton1");
    bouton.SetName(L"B");
    EXPECT_STREQ(bouton.pszGetName(), L"B");
    bouton.SetName(nullptr);
    EXPECT_STREQ(bouton.pszGetName(), L"");
    EXPECT_STREQ(bouton.clGetNomStandard().pszGetNom(), nullptr);

    // Dump size: the name's length plus 64 unless bit 1 is set.
    EXPECT_EQ(fen.vnGetTaillePourDump(0), 3 + 64);
    EXPECT_EQ(fen.vnGetTaillePourDump(1), 3);
    EXPECT_EQ(sansNom.vnGetTaillePourDump(0), 64);
    EXPECT_EQ(sansNom.vnGetTaillePourDump(1), 0);
}

TEST(ObjetAPCodeOBJ, StandardFormOfNames) {
    // Names already in standard form are kept as written; lower case and
    // accented letters go through the mapping (upper case, accents removed).
    const struct {
        const wchar_t* pszNom;
        const wchar_t* pszStandard;
    } cas[] = {
        {L"SPL_0999", L"SPL_0999"}, {L"A-B C.1", L"A-B C.1"}, {L"Spl_01", L"SPL_01"},
        {L"z", L"Z"},               {L"\u00C9T\u00C9_2", L"ETE_2"}, {L"CAF\u00E9", L"CAFE"},
        {L"", L""},
    };
    for (const auto& c : cas) {
        CObjetTest o(c.pszNom);
        EXPECT_STREQ(o.clGetNomStandard().pszGetNomStandard(), c.pszStandard) << std::wstring(c.pszNom);
        EXPECT_STREQ(o.pszGetName(), c.pszNom);
        EXPECT_TRUE(o.bIsNamed(c.pszStandard));
    }
}

TEST(ObjetAPCodeOBJ, LookupByNameFollowsTheFlags) {
    CObjetTest o(L"Bouton1");
    struct {
        const wchar_t* psz;
        int nFlags;
        bool bTrouve;
    } const cas[] = {
        {L"Bouton1", 1, true}, {L"BOUTON1", 1, true}, {L"bouton1", 5, true}, {L"Bouton1", 4, false},
        {L"Bouton1", 0, false}, {L"Bouton2", 1, false}, {L"", 1, false},   {nullptr, 1, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.psz ? c.psz : L"(null)") << " flags " << c.nFlags);
        EXPECT_EQ(o.pclGetObjetAPCodeFromName(c.psz, c.nFlags) != nullptr, c.bTrouve);
        EXPECT_EQ(o.vpclGetObjetAPCodeOBJFromName(c.psz, c.nFlags) != nullptr, c.bTrouve);
        IObjetAPCodeOBJ* pi = o.PIGetObjetAPCodeFromName(c.psz, c.nFlags);
        EXPECT_EQ(pi != nullptr, c.bTrouve);
        if (pi) {
            EXPECT_EQ(pi->vpclGetObjetAPCodeOBJ(), &o);
            pi->vRelease();
        }
    }
    // An unnamed object and an empty name are both "".
    CObjetTest sansNom;
    EXPECT_TRUE(sansNom.bIsNamed(L""));
    EXPECT_TRUE(sansNom.bIsNamed(nullptr));
    EXPECT_EQ(o.nGetRefCount(), 1);
}

TEST(ObjetAPCodeOBJ, GroupListsIgnoreCase) {
    struct {
        const wchar_t* pszNom;
        const wchar_t* pszListe;
        bool b;
    } const cas[] = {
        {L"B", L"a,b,c", true}, {L"c", L"a,b,c", true}, {L"d", L"a,b,c", false}, {L"a", L"", false},
        {L"a", nullptr, false}, {L"ab", L"ab", true},   {L"a", L"ab", false},    {L"", L"a,,b", true},
        // Names written as in the list: whole items only, a ',' in the name never matches.
        {L"ab", L"a,ab", true}, {L"ab", L"a", false},   {L"a", L"ab,b", false},  {L"a,b", L"a,b", false},
        {L"b", L"a,b,", true},  {L"Saisies", L"autre,Saisies", true},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CObjetAPCodeOBJ::_bEstDansGroupe(c.pszNom, c.pszListe), c.b)
            << c.pszNom << " in " << (c.pszListe ? c.pszListe : L"(null)");
}

TEST(ObjetAPCodeOBJ, EventTablesAndTheWindowMessageForm) {
    const int32_t evenements[] = {18, 7, -1};
    const int32_t optionnels[] = {5, -1};
    const uint32_t messages[] = {0x200, 5, 0};
    const uint32_t messagesSans5[] = {0x200, 0};
    struct {
        const int32_t* pEv;
        const int32_t* pOpt;
        const uint32_t* pWM;
        uint32_t n;
        bool b;
    } const cas[] = {
        // 0x10005: the window message 5, and nothing else.
        {nullptr, nullptr, messages, 0x10005, true},
        {evenements, optionnels, messagesSans5, 0x10005, false},
        // 5: the used events, then the optional ones; never the messages.
        {nullptr, optionnels, nullptr, 5, true},
        {evenements, nullptr, messages, 5, false},
        {evenements, nullptr, nullptr, 18, true},
        {evenements, nullptr, nullptr, 0x20012, true},  // upper bits other than 1: an event
        {nullptr, nullptr, nullptr, 18, false},
    };
    for (const auto& c : cas) {
        CObjetTest o;
        o.m_pEvenements = c.pEv;
        o.m_pOptionnels = c.pOpt;
        o.m_pMessages = c.pWM;
        EXPECT_EQ(o.vbTraitementExiste(c.n), c.b) << std::hex << c.n;
    }
    CObjetTest o;
    o.m_pEvenements = evenements;
    o.m_pOptionnels = optionnels;
    EXPECT_TRUE(o.bPCodeInfo(7, 0));
    EXPECT_FALSE(o.bPCodeInfo(5, 0));
    EXPECT_TRUE(o.bPCodeInfo(5, 1));
    EXPECT_FALSE(o.bPCodeInfo(7, 1));
    EXPECT_FALSE(o.bPCodeInfo(7, 2));
    EXPECT_FALSE(CObjetAPCodeOBJ::sbPCodeEstDansTable(nullptr, 7));
}

TEST(ObjetAPCodeOBJ, SubObjectsAnswerError10016WithTheName) {
    CObjetTest o(L"Bouton1");
    CAny clValeur;
    for (int i = 0; i < 3; ++i) {
        CXErrorModule clErreur;
        CObjetAPCode* p = i == 0 ? o.PICreeSousObjetIndice(1, &clErreur)
                        : i == 1 ? o.piGetSousObjetIndice(1, &clErreur)
                                 : o.piGetSousObjetValeur(clValeur, &clErreur);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), OBJERR_SANS_SOUS_OBJET);
        EXPECT_NE(std::wcsstr(clErreur.pszGetUserMessage(), L"Bouton1"), nullptr) << clErreur.pszGetUserMessage();
    }
    EXPECT_EQ(o.PICreeSousObjetIndice(1, nullptr), nullptr);
}

TEST(ObjetAPCodeOBJ, AnImageIsDumpedWithItsOwner) {
    struct CDump : CObjetAPCodeOBJ::IDumpObjet {
        std::vector<std::string> vus;
        void vRapporte(int nGenre, const wchar_t*, uint64_t nTaille, const void*) override {
            vus.push_back(std::to_string(nGenre) + ":" + std::to_string(nTaille));
        }
    } dump;
    CObjetTest o(L"Image1");
    const int nImage = 0;
    o.DumpImage(&dump, &nImage, 24, 10, 4, L"fond");
    o.DumpImage(&dump, nullptr, 24, 10, 4, L"fond");
    EXPECT_EQ(dump.vus, (std::vector<std::string>{"22:120", "0:0"}));
}

// The slots through which the virtual machine sees the object (IObjetBase):
// counts at 0 and 1, the family at 6, the interface at 7, each called by its
// raw index with its exact signature.
TEST(ObjetAPCodeOBJ, DynamicObjectSlots) {
    CObjetTest o(L"Bouton1");
    IObjetBase* pi = &o;
    void** vt = *reinterpret_cast<void***>(pi);
    EXPECT_EQ(reinterpret_cast<int (*)(IObjetBase*)>(vt[0])(pi), 2);
    EXPECT_EQ(reinterpret_cast<int (*)(IObjetBase*)>(vt[6])(pi), 1);
    auto* piOBJ = reinterpret_cast<IObjetAPCodeOBJ* (*)(IObjetBase*)>(vt[7])(pi);
    ASSERT_NE(piOBJ, nullptr);
    EXPECT_EQ(piOBJ->vpclGetObjetAPCodeOBJ(), &o);
    EXPECT_EQ(o.nGetRefCount(), 3);
    piOBJ->vRelease();
    EXPECT_EQ(reinterpret_cast<int (*)(IObjetBase*)>(vt[1])(pi), 1);
    // The aggregate is made once and shares the object's count.
    EXPECT_EQ(o.PIGetObjetAPCodeOBJ(), o.PIGetObjetAPCodeOBJ());
    EXPECT_EQ(o.nGetRefCount(), 3);
    o.nRelease();
    o.nRelease();
}

// The accessor pairs sit in one run of slots, setter before getter, right
// after vnGetProp_Hauteur and before vnGetTaillePourDump. A virtual member
// pointer holds its slot offset plus 1.
template <typename M>
uintptr_t nSlot(M m) {
    uintptr_t n;
    std::memcpy(&n, &m, sizeof n);
    return (n - 1) / sizeof(void*);
}

TEST(ObjetAPCodeOBJ, AccessorPairsFollowTheirSlotOrder) {
    const uintptr_t nPremier = nSlot(&CObjetAPCodeOBJ::vnGetProp_Hauteur) + 1;
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::xSet_PropNom), nPremier);
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::xGet_PropNom), nPremier + 1);
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::xSet_PropValeur), nPremier + 2);
    // ClicDroit, without a property number, is the 34th pair; Driver the 87th.
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::xSet_PropClicDroit), nPremier + 2 * 33);
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::xGet_PropDriver), nPremier + 2 * 86 + 1);
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::xGet_PropCopieEcranAutorisee), nPremier + 2 * 278 - 1);
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::vnGetTaillePourDump), nPremier + 2 * 278);
    EXPECT_EQ(nSlot(&CObjetAPCodeOBJ::pclGetTableWMCodeUtilise),
              nSlot(&CObjetAPCodeOBJ::_vpclGetTablePcodeOptionnelUtilise) + 1);
}

}  // namespace
