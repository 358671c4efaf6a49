// The property path: the table, the errors of properties an object does not
// have, the accessors the base gives, and the copy of a property the program
// did not change.
#include <gtest/gtest.h>

#include <set>

#include "base/errors/XError.h"
#include "base/strings/Tstring.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/gate/ObjGate.h"
#include "gui/objet/TabProp.h"
#include "gui/objet/tests/ObjetTest.h"

using namespace objettest;

namespace {

// The gate names properties for the errors; here by their number.
class ProprietesOBJ : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_pfnAvant = CObjetAPCodeOBJ::s_pfnGetNomPropLangInterne();
        CObjetAPCodeOBJ::s_SetNomPropLangInterne([](int n, CTString& s) { s.printf(L"P%d", n); });
    }
    static void TearDownTestSuite() { CObjetAPCodeOBJ::s_SetNomPropLangInterne(s_pfnAvant); }
    static inline CObjetAPCodeOBJ::PFN_NOMPROP s_pfnAvant = nullptr;
};

std::wstring sTexte(const CAny& cl) {
    const wchar_t* psz = nullptr;
    CAny c(cl);
    return c.__nCastToString(&psz, nullptr) == 0 && psz ? psz : L"?";
}

CAny Entier(int n) {
    CAny c;
    c.__SetType(ANYTYPE_KLI4);
    c.SetValue(&n);
    return c;
}

CAny Booleen(bool b) {
    CAny c;
    const int32_t n = b;
    c.__SetType(ANYTYPE_KLBOOL);
    c.SetValue(&n);
    return c;
}

CAny Texte(const wchar_t* psz) {
    CAny c;
    c.__SetType(ANYTYPE_KLPSTRW);
    c.SetValueFromUNICODE(psz);
    return c;
}

TEST_F(ProprietesOBJ, TableNamesEveryNumberOnce) {
    const STProp* pst = pstGetTabProp();
    ASSERT_EQ(pst, gTabProp);
    int nNonCE = 0;
    for (int n = 0; n < KV_NB_PROPRIETE; ++n) {
        EXPECT_EQ(pst[n].nPropriete, n);
        EXPECT_EQ(pst[n].nReserve, 0u);
        if (pst[n].pfnGet == &CObjetAPCodeOBJ::xGet_Prop_NonCE) {
            EXPECT_EQ(pst[n].pfnSet, &CObjetAPCodeOBJ::xSet_Prop_NonCE) << n;
            ++nNonCE;
        }
    }
    EXPECT_EQ(nNonCE, 137);
    // Two pairs serve two numbers each; a few numbers checked by hand.
    EXPECT_EQ(pst[5].pfnGet, pst[143].pfnGet);
    EXPECT_EQ(pst[110].pfnSet, pst[169].pfnSet);
    EXPECT_EQ(pst[136].pfnGet, &CObjetAPCodeOBJ::xGet_PropNomComplet);
    EXPECT_EQ(pst[211].pfnSet, &CObjetAPCodeOBJ::xSet_PropGrise);
    EXPECT_EQ(pst[381].pfnGet, &CObjetAPCodeOBJ::xGet_PropCopieEcranAutorisee);
    for (int n : {4, 12, 124, 243, 325}) EXPECT_EQ(pst[n].pfnGet, &CObjetAPCodeOBJ::xGet_Prop_NonCE) << n;
}

TEST_F(ProprietesOBJ, PropertiesTheObjectDoesNotHaveAreErrors) {
    CObjetTest o(L"Bouton1");
    const CTString sType = o.clGetNomType();
    ASSERT_GT(sType.nTaille(), 0);
    // ECRIT_PORTE: written through the gate, which forbids some writes at
    // run time before the object is asked.
    enum EOp { LIT, ECRIT, ECRIT_PORTE };
    struct {
        EOp eOp;
        int nPropriete;
        unsigned nCode;
        const wchar_t* pszPropriete;  // named in the message, or null
    } const cas[] = {
        {LIT, 4, OBJERR_PROP_INDISPONIBLE, L"P4"},      // not on this platform
        {ECRIT, 4, OBJERR_PROP_INDISPONIBLE, L"P4"},
        {LIT, 2, OBJERR_PROP_INDISPONIBLE, L"P2"},      // the class has no Type
        {ECRIT, 136, OBJERR_PROP_INDISPONIBLE, L"P136"},  // NomComplet is read-only
        {LIT, 1, OBJERR_VALEUR_LECTURE, nullptr},
        {ECRIT, 1, OBJERR_VALEUR_ECRITURE, nullptr},
        // Numbers from the virtual machine outside the table.
        {LIT, -1, OBJERR_PROP_INDISPONIBLE, nullptr},
        {LIT, 382, OBJERR_PROP_INDISPONIBLE, nullptr},
        {ECRIT, -1, OBJERR_PROP_INDISPONIBLE, nullptr},
        {ECRIT, 0x7FFFFFFF, OBJERR_PROP_INDISPONIBLE, nullptr},
        // A setter's own error is handed on.
        {ECRIT, 22, OBJERR_NON_DISPONIBLE, nullptr},
        {ECRIT_PORTE, 22, OBJERR_NON_DISPONIBLE, nullptr},
        {ECRIT_PORTE, 0, OBJERR_PROP_LECTURE_SEULE, nullptr},
        {ECRIT_PORTE, 174, OBJERR_PROP_LECTURE_SEULE, nullptr},
        {ECRIT_PORTE, 1, OBJERR_VALEUR_ECRITURE, nullptr},
        {ECRIT_PORTE, 382, OBJERR_PROP_INDISPONIBLE, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << (c.eOp == LIT ? "read " : "write ") << c.nPropriete);
        CXErrorModule clErreur;
        CAny clValeur = Entier(99);
        auto ecrit = [&](CXError* pclErreur) {
            if (c.eOp == LIT) return o.bGetPropriete(c.nPropriete, &clValeur, pclErreur);
            if (c.eOp == ECRIT) return o.bSetPropriete(c.nPropriete, clValeur, pclErreur);
            CObjGate* pclPorte = new CObjGate;
            const int n = pclPorte->bSetPropriete(static_cast<CObjetAPCodeOBJ*>(&o), c.nPropriete, clValeur, pclErreur);
            pclPorte->Release();
            return n != 0;
        };
        EXPECT_FALSE(ecrit(&clErreur));
        EXPECT_EQ(clErreur.nGetUserErrorCode(), c.nCode);
        const std::wstring sMessage = clErreur.pszGetUserMessage();
        if (c.nCode != OBJERR_NON_DISPONIBLE && c.nCode != OBJERR_PROP_LECTURE_SEULE) {
            EXPECT_NE(sMessage.find(L"Bouton1"), std::wstring::npos) << sMessage;
            EXPECT_NE(sMessage.find(sType.pszGet()), std::wstring::npos) << sMessage;
        }
        if (c.pszPropriete) EXPECT_NE(sMessage.find(c.pszPropriete), std::wstring::npos) << sMessage;
        // Without an error object the answer is the same.
        EXPECT_FALSE(ecrit(nullptr));
    }
    EXPECT_EQ(o.m_nEtat, 0);  // the refused state was not stored
    EXPECT_STREQ(o.pszGetName(), L"Bouton1");
}

TEST_F(ProprietesOBJ, AGettersErrorReachesTheCaller) {
    CObjetTest o(L"Bouton1");
    o.m_bTypeEnErreur = true;
    CAny clValeur;
    CXErrorModule clErreur;
    EXPECT_THROW(o.bGetPropriete(2, &clValeur, &clErreur), CXError);
}

TEST_F(ProprietesOBJ, GreyedFollowsTheState) {
    struct {
        int nEtat;
        bool bGrise;
        int nNouvel;
    } const cas[] = {
        {1, true, 3}, {3, true, 3}, {1, false, 1}, {3, false, 1},
        {0, true, 4}, {4, false, 0}, {2, true, 4}, {5, false, 0}, {2, false, 0},
    };
    for (const auto& c : cas) {
        CObjetTest o;
        o.m_nEtat = c.nEtat;
        CAny clLu;
        ASSERT_TRUE(o.bGetPropriete(211, &clLu, nullptr));
        int n = -1;
        EXPECT_EQ(clLu.nGetTypeCode(), ANYTYPE_KLBOOL);
        clLu.nGetINT(&n);
        EXPECT_EQ(n, c.nEtat == 3 || c.nEtat == 4) << c.nEtat;
        EXPECT_TRUE(o.bSetPropriete(211, Booleen(c.bGrise), nullptr));
        EXPECT_EQ(o.m_nEtat, c.nNouvel) << c.nEtat << " " << c.bGrise;
    }
}

TEST_F(ProprietesOBJ, BaseAccessors) {
    CObjetTest fen(L"Fen"), o(L"Bouton1");
    o.m_pclParent = &fen;
    o.m_nEtat = 2;
    CAny cl;
    ASSERT_TRUE(o.bGetPropriete(0, &cl, nullptr));
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLPSTRW);
    EXPECT_EQ(sTexte(cl), L"Bouton1");
    ASSERT_TRUE(o.bGetPropriete(136, &cl, nullptr));
    EXPECT_EQ(sTexte(cl), L"Fen.Bouton1");
    ASSERT_TRUE(o.bGetPropriete(22, &cl, nullptr));
    EXPECT_EQ(cl.nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(sTexte(cl), L"2");

    // An 8-bit name is read in code page 1252.
    CAny clAnsi;
    clAnsi.__SetType(ANYTYPE_KLDSTRA);
    clAnsi.SetValueFromANSI_CP(1252, "Caf\xe9");
    ASSERT_TRUE(o.bSetPropriete(0, clAnsi, nullptr));
    EXPECT_STREQ(o.pszGetName(), L"Caf\u00e9");
    ASSERT_TRUE(o.bSetPropriete(0, Texte(L"Bouton2"), nullptr));
    EXPECT_STREQ(o.pszGetName(), L"Bouton2");

    // Valeur comes through the stack level, its reference flag cleared.
    o.m_bAvecValeur = true;
    o.m_nValeur = 42;
    ASSERT_TRUE(o.bGetPropriete(1, &cl, nullptr));
    EXPECT_EQ(sTexte(cl), L"42");
    EXPECT_EQ(cl.wGetType() & ANY_FLAGS, 0);

    // Straight into a stack level: the state as an integer push, Nom as a value.
    struct CNiveau : INiveauPile {
        std::vector<std::string> vus;
        void vEmpileEntier(int n) override { vus.push_back("entier " + std::to_string(n)); }
        void vEmpileBooleen(bool b) override { vus.push_back(b ? "vrai" : "faux"); }
        void vEmpileAny(const CAny& c) override { vus.push_back("valeur " + std::to_string(c.nGetTypeCode())); }
    } niveau;
    CXErrorModule clErreur;
    EXPECT_TRUE(o.bGetValPropDansNiveauPile(22, &niveau, &clErreur));
    EXPECT_TRUE(o.bGetValPropDansNiveauPile(0, &niveau, &clErreur));
    EXPECT_TRUE(o.bGetValPropDansNiveauPile(1, &niveau, &clErreur));
    EXPECT_FALSE(o.bGetValPropDansNiveauPile(73, &niveau, &clErreur));
    EXPECT_EQ(clErreur.nGetUserErrorCode(), OBJERR_PROP_INDISPONIBLE);
    EXPECT_FALSE(o.bGetValPropDansNiveauPile(400, &niveau, &clErreur));
    EXPECT_EQ(niveau.vus, (std::vector<std::string>{"entier 2", "valeur 110", "entier 42"}));
}

TEST_F(ProprietesOBJ, CopyUnlessChangedByTheProgram) {
    struct {
        const wchar_t* pszCible;
        const wchar_t* pszReference;
        int nChange;
        const wchar_t* pszApres;
    } const cas[] = {
        {L"Ancien", L"Ancien", 1, L"Nouveau"},  // unchanged since the copy: takes the new one
        {L"Change", L"Ancien", 0, L"Change"},   // changed by the program: kept
    };
    for (const auto& c : cas) {
        CObjetTest cible(c.pszCible), reference(c.pszReference), source(L"Nouveau");
        int nChange = -1;
        CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(0, &cible, &reference, &source, &nChange);
        EXPECT_EQ(nChange, c.nChange);
        EXPECT_STREQ(cible.pszGetName(), c.pszApres);
    }
    // A property one side cannot read, or a missing object: nothing.
    CObjetTest cible(L"A"), reference(L"A"), source(L"B");
    int nChange = -1;
    CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(2, &cible, &reference, &source, &nChange);
    EXPECT_EQ(nChange, 0);
    CObjetAPCodeOBJ::SetPropSiNonModifieEnProg(0, &cible, nullptr, &source, &nChange);
    EXPECT_EQ(nChange, 0);
    EXPECT_STREQ(cible.pszGetName(), L"A");
}

}  // namespace
