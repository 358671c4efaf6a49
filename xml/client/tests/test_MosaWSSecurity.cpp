// wsSecurity and wsAddressing through their language entries: defaults,
// the password type rule, reset and copy, and the switch of the blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "xml/client/MosaWSSecurity.h"

extern "C" {
// The entries take the object first, then an array of pointers to the argument values rather than
// the values themselves. The copy entries take the destination before the source.
void KLL_CMosaWSSecurity_S_Utilisateur(void*, unsigned char**, CCtxInfo*, CXError*);
void KLL_CMosaWSSecurity_S_MotDePasse(void*, unsigned char**, CCtxInfo*, CXError*);
void KLL_CMosaWSSecurity_S_TypeMotDePasse(void*, unsigned char**, CCtxInfo*, CXError*);
void KLL_CMosaWSSecurity_S_DureeDeVie(void*, unsigned char**, CCtxInfo*, CXError*);
void KLL_CMosaWSSecurity_RAZ(void*, CCtxInfo*, CXError*);
void KLL_CMosaWSSecurity_C(void*, void*, CCtxInfo*, CXError*);
void KLL_CAddressingWS_S_Option(void*, unsigned char**, CCtxInfo*, CXError*);
void KLL_CAddressingWS_S_ReplyTo(void*, unsigned char**, CCtxInfo*, CXError*);
void KLL_CAddressingWS_RAZ(void*, CCtxInfo*, CXError*);
void KLL_CAddressingWS_C(void*, void*, CCtxInfo*, CXError*);
}

class MosaWSSecurity : public AnyVMTest {};

TEST_F(MosaWSSecurity, PasswordTypeResetAndCopy) {
    CMosaWSSecurity* pcl = CMosaWSSecurity::s_pclCreeObjet(nullptr, nullptr);
    EXPECT_EQ(pcl->m_nTypeMotDePasse, 0);
    EXPECT_EQ(pcl->m_nDureeDeVie, 0u);
    EXPECT_FALSE(pcl->bActif());
    CXYString<wchar_t> sUtilisateur(L"émile"), sMotDePasse(L"s3cret");
    // One slot is enough because each setter takes a single argument; it is pointed at the next
    // value before each call.
    unsigned char* args[1] = {reinterpret_cast<unsigned char*>(&sUtilisateur)};
    KLL_CMosaWSSecurity_S_Utilisateur(pcl, args, nullptr, nullptr);
    args[0] = reinterpret_cast<unsigned char*>(&sMotDePasse);
    KLL_CMosaWSSecurity_S_MotDePasse(pcl, args, nullptr, nullptr);
    // The duration is passed through a 64-bit integer and the password type further down through
    // an int. The casts hide the type from the compiler, so a variable of the wrong width would go
    // unnoticed.
    int64_t nDuree = 300;
    args[0] = reinterpret_cast<unsigned char*>(&nDuree);
    KLL_CMosaWSSecurity_S_DureeDeVie(pcl, args, nullptr, nullptr);
    // Only 0 and 1 are taken; another value leaves the type as it was.
    struct {
        int nValeur, nAttendu;
    } types[] = {{1, 1}, {2, 1}, {-1, 1}, {0, 0}, {7, 0}};
    // The rows depend on their order because the object keeps its state between them: 2 and -1
    // expect the 1 set by the first row, and 7 expects the 0 set just before it.
    for (const auto& t : types) {
        int n = t.nValeur;
        args[0] = reinterpret_cast<unsigned char*>(&n);
        KLL_CMosaWSSecurity_S_TypeMotDePasse(pcl, args, nullptr, nullptr);
        EXPECT_EQ(pcl->m_nTypeMotDePasse, t.nAttendu) << t.nValeur;
    }
    EXPECT_EQ(pcl->m_sUtilisateur, L"émile");
    EXPECT_EQ(pcl->m_nDureeDeVie, 300u);
    EXPECT_TRUE(pcl->bActif());
    CMosaWSSecurity* pclCopie = CMosaWSSecurity::s_pclCreeObjet(nullptr, nullptr);
    KLL_CMosaWSSecurity_C(pclCopie, pcl, nullptr, nullptr);
    EXPECT_EQ(pclCopie->m_sUtilisateur, L"émile");
    EXPECT_EQ(pclCopie->m_sMotDePasse, L"s3cret");
    EXPECT_EQ(pclCopie->m_nDureeDeVie, 300u);
    KLL_CMosaWSSecurity_RAZ(pcl, nullptr, nullptr);
    EXPECT_TRUE(pcl->m_sUtilisateur.empty());
    EXPECT_TRUE(pcl->m_sMotDePasse.empty());
    EXPECT_EQ(pcl->m_nDureeDeVie, 0u);
    // The source has been reset by now, so the name still found here shows that the copy has its
    // own values.
    EXPECT_EQ(pclCopie->m_sUtilisateur, L"émile");
    pclCopie->vRelease();
    pcl->vRelease();
}

TEST_F(MosaWSSecurity, AddressingSwitch) {
    CAddressingWS* pcl = CAddressingWS::s_pclCreeObjet(nullptr, nullptr);
    // Options 0 and 4 follow the binding, 1 and 5 switch the block on even when the binding does
    // not ask for it, and 2 and 3 keep it off even when it does.
    struct {
        int nOption;
        bool bBinding, bActif;
    } cas[] = {{0, true, true}, {0, false, false}, {1, false, true}, {2, true, false},
               {3, true, false}, {4, true, true},  {4, false, false}, {5, false, true}};
    for (const auto& c : cas) {
        int n = c.nOption;
        unsigned char* args[1] = {reinterpret_cast<unsigned char*>(&n)};
        KLL_CAddressingWS_S_Option(pcl, args, nullptr, nullptr);
        EXPECT_EQ(pcl->bActif(c.bBinding), c.bActif) << c.nOption << " " << c.bBinding;
    }
    CXYString<wchar_t> s(L"http://r/");
    unsigned char* args[1] = {reinterpret_cast<unsigned char*>(&s)};
    KLL_CAddressingWS_S_ReplyTo(pcl, args, nullptr, nullptr);
    CAddressingWS* pclCopie = CAddressingWS::s_pclCreeObjet(nullptr, nullptr);
    KLL_CAddressingWS_C(pclCopie, pcl, nullptr, nullptr);
    EXPECT_EQ(pclCopie->m_sReplyTo, L"http://r/");
    // The 5 is left over from the last row of the table, so adding or moving rows there changes
    // this value.
    EXPECT_EQ(pclCopie->m_nOption, 5);
    KLL_CAddressingWS_RAZ(pcl, nullptr, nullptr);
    // After a reset the option is 0 again, the value that follows the binding.
    EXPECT_EQ(pcl->m_nOption, 0);
    EXPECT_TRUE(pcl->m_sReplyTo.empty());
    pclCopie->vRelease();
    pcl->vRelease();
}
