// The user and OAuth parameter objects: reset values, copies through the
// language's copy (shared texts, independent afterwards), self-copy, the
// unnamed word of the OAuth parameters, counts and the interfaces.
#include <gtest/gtest.h>

#include "groupware/objects/KLUtilisateur.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class ObjetsGPU : public CFixtureServicesHote {};

// Gives each field a value that differs from its reset state, so a field missed by a reset shows
// up in bVide.
void Remplit(CKLUtilisateur& u) {
    u.m_sLogin = CXYString<wchar_t>(L"jdupont");
    u.m_sNom = CXYString<wchar_t>(L"Dupont");
    u.m_sPrenom = CXYString<wchar_t>(L"Jérôme");
    u.m_sMotPasse = CXYString<wchar_t>(L"pw");
    u.m_sTelephone = CXYString<wchar_t>(L"0102030405");
    u.m_sEmail = CXYString<wchar_t>(L"j@exemple.fr");
    u.m_bActivationOk = 1;
    u.m_bSuperviseur = 1;
    u.m_sIDExterne = CXYString<wchar_t>(L"ext-42");
}

// Tests the first character of each text, which needs pszGet to give a non-null pointer for an
// empty string too.
bool bVide(const CKLUtilisateur& u) {
    for (const auto* s : {&u.m_sLogin, &u.m_sNom, &u.m_sPrenom, &u.m_sMotPasse, &u.m_sTelephone, &u.m_sEmail,
                          &u.m_sIDExterne})
        if (s->pszGet()[0] != 0) return false;
    return u.m_bActivationOk == 0 && u.m_bSuperviseur == 0;
}

TEST_F(ObjetsGPU, UserResetsAndCopies) {
    CKLUtilisateur* a = CKLUtilisateur::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(a->nGetRefCount(), 1);
    EXPECT_TRUE(bVide(*a));
    Remplit(*a);
    // Resetting a filled object proves more than the check on the new one, whose fields were
    // already empty.
    a->RAZObjet(nullptr, nullptr);
    EXPECT_TRUE(bVide(*a));

    Remplit(*a);
    CKLUtilisateur* b = CKLUtilisateur::s_pclCreeObjet(nullptr, nullptr);
    // The source goes in through its interface, so the dynamic_cast in vCopie is exercised as well
    // as the copy itself.
    b->vCopie(nullptr, nullptr, a->pGetIObjetComposante());
    EXPECT_STREQ(b->m_sPrenom.pszGet(), L"Jérôme");
    EXPECT_STREQ(b->m_sIDExterne.pszGet(), L"ext-42");
    EXPECT_EQ(b->m_bActivationOk, 1);
    EXPECT_EQ(b->m_bSuperviseur, 1);
    // Shared until one side changes.
    EXPECT_EQ(b->m_sNom.pszGet(), a->m_sNom.pszGet());
    // The assignment replaces the string held by b and leaves the buffer it shared with a
    // untouched.
    b->m_sNom = CXYString<wchar_t>(L"Martin");
    EXPECT_STREQ(a->m_sNom.pszGet(), L"Dupont");

    // Source and target are one object here; operator= returns at once and the fields stay.
    a->CopieObjet(nullptr, nullptr, a);
    EXPECT_STREQ(a->m_sLogin.pszGet(), L"jdupont");
    // Another class's object is not copied.
    CKLOAuthParametres* o = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    // The cast to the user class gives null for the OAuth object, so b keeps all it had.
    b->vCopie(nullptr, nullptr, o->pGetIObjetComposante());
    EXPECT_STREQ(b->m_sLogin.pszGet(), L"jdupont");

    EXPECT_EQ(a->veGetFamille(), 5);
    EXPECT_EQ(a->vnGetTypeAccesseur(), 0);
    EXPECT_EQ(a->__vnGetTailleTotale(), 104u);
    EXPECT_EQ(a->vpGetObjetC(), static_cast<void*>(a));
    // vpiGetObjetBase adds a reference for its caller, so the count goes from 1 to 2 and pi has to
    // be released apart from a.
    IObjetBase* pi = a->vpiGetObjetBase();
    EXPECT_EQ(a->nGetRefCount(), 2);
    pi->vRelease();
    a->vRelease();
    b->vRelease();
    o->vRelease();
}

TEST_F(ObjetsGPU, OAuthParametersCopyTheUnnamedWord) {
    CKLOAuthParametres* a = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    // The value needs more than 32 bits: cut to an int it would read back as 0x23456789.
    a->m_nIdentifiant = 0x123456789LL;
    a->m_nType = 2;
    a->m_nMot = 77;
    a->m_sURLAuth = CXYString<wchar_t>(L"https://id.exemple/auth");
    a->m_sNom = CXYString<wchar_t>(L"fournisseur");
    a->m_sClientID = CXYString<wchar_t>(L"client-1");
    CKLOAuthParametres* b = CKLOAuthParametres::s_pclCreeObjet(nullptr, nullptr);
    b->vCopie(nullptr, nullptr, a->pGetIObjetComposante());
    EXPECT_EQ(b->m_nIdentifiant, 0x123456789LL);
    EXPECT_EQ(b->m_nType, 2);
    EXPECT_EQ(b->m_nMot, 77);
    EXPECT_STREQ(b->m_sClientID.pszGet(), L"client-1");
    EXPECT_EQ(b->__vnGetTailleTotale(), 80u);
    // Only b is reset, and m_nMot must go back to 0 with the rest although it has no property.
    b->RAZObjet(nullptr, nullptr);
    EXPECT_EQ(b->m_nMot, 0);
    EXPECT_EQ(b->m_nIdentifiant, 0);
    EXPECT_STREQ(b->m_sURLAuth.pszGet(), L"");
    a->vRelease();
    b->vRelease();
}

}  // namespace
