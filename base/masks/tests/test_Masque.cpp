// The mask base: defaults of the optional operations, the counted language
// information, the regional parameters and accent removal.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/abi/IInfoLangue.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDuree.h"
#include "base/strings/Tstring.h"
#include "base/testing/TestSupport.h"
#include "base/text/STRCP1252.h"

namespace {

// A mask that overrides only the pure operations.
class CMasqueMinimal final : public CMasque {
public:
    bool bEstVide() const override { return true; }
    void Formate(const wchar_t* psz, CTString* ps, CObjetAPCode*) const override { ps->Set(psz); }
    void FormateEnSaisie(const wchar_t* psz, CTString* ps) override { ps->Set(psz); }
    void ReFormateLaSaisie(const wchar_t* psz, CTString* ps) override { ps->Set(psz); }
    bool vbAccepteSaisie(int*, unsigned*, unsigned*, CTString*, int*, CObjetAPCode*) override { return true; }
};

// Language information that counts its references and records when it
// would have been freed while still in use.
class CInfoLangueCompte final : public IInfoLangue {
public:
    int AddRef() override { return ++m_nReferences; }
    int nRelease() override {
        if (--m_nReferences == 0) ++m_nLiberations;
        return m_nReferences;
    }
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return nullptr; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return nullptr; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return nullptr; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }

    int m_nReferences = 1;
    int m_nLiberations = 0;
};

std::wstring s_sTexteMasque(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

}  // namespace

TEST(Masque, DefaultsOfTheBase) {
    CMasqueMinimal clMasque;
    EXPECT_EQ(clMasque.nGetMaxInputChar(), 2147483647);
    EXPECT_EQ(clMasque.vnGetIDResErreur(), 5851);
    EXPECT_EQ(clMasque.piGetInfoLangue(), nullptr);
    EXPECT_EQ(clMasque.nGetCodePage(), 0u);
    EXPECT_TRUE(clMasque.bEstValide(L"anything"));
    EXPECT_TRUE(clMasque.bEstValideEnSaisie(L"anything"));
    EXPECT_FALSE(clMasque.bWantGestionSaisieDEL());
    CTString sTexte(L"abc");
    unsigned nDebut = 1, nFin = 2;
    EXPECT_TRUE(clMasque.bGestionSaisieDEL(1, &nDebut, &nFin, &sTexte));
    EXPECT_EQ(s_sTexteMasque(sTexte), L"abc");
    EXPECT_EQ(nDebut, 1u);
    EXPECT_EQ(nFin, 2u);
    EXPECT_FALSE(clMasque.vbEstSaisieTexteUser55());
    EXPECT_EQ(clMasque.eGetTypeMaskTexte(), 0);
    EXPECT_FALSE(clMasque.vbGetTypeMaskTelephone());
    EXPECT_FALSE(clMasque.bMasqueNonSupporteEnYQ9VI30());
    EXPECT_FALSE(clMasque.vbControleSaisieContinu());
    CTString s(L"unchanged");
    clMasque.GetMasqueCompatibleYQ9VI30(&s);
    EXPECT_FALSE(clMasque.bvGetValeurMasqueEffectif(&s));
    EXPECT_EQ(s_sTexteMasque(s), L"unchanged");
    EXPECT_EQ(clMasque.pclCastToMasqueDate(), nullptr);
    EXPECT_EQ(clMasque.vpclCastToMasqueNumerique(), nullptr);
    EXPECT_EQ(clMasque.vpclCastToCMosaMasqueDeSaisie(), nullptr);
    clMasque.vSetMasquePourSaisieEtAff(L"HH", L"MM");

    // A paste inserts the pasted text as it is, whatever the current text.
    CTString sCourant(L"12");
    EXPECT_TRUE(clMasque.vbReformatePourColler(L" a b\t", &s, sCourant, 1));
    EXPECT_EQ(s_sTexteMasque(s), L" a b\t");
    EXPECT_TRUE(clMasque.vbReformatePourColler(L"", &s, sCourant, 0));
    EXPECT_EQ(s_sTexteMasque(s), L"");
    EXPECT_EQ(s_sTexteMasque(sCourant), L"12");
}

TEST(Masque, LanguageInformationIsCounted) {
    CInfoLangueCompte clA, clB;
    {
        CMasqueMinimal clMasque;
        clMasque.vSetInfoLangueMasque(&clA, 4, 1252);
        EXPECT_EQ(clA.m_nReferences, 2);
        EXPECT_EQ(clMasque.nGetCodePage(), 1252u);
        // The same object again: the reference is taken before the old one
        // is given back, so it is never freed on the way.
        clA.m_nReferences = 1;
        clA.nRelease();  // the holder's own reference gone: only the mask's
        clA.m_nLiberations = 0;
        clA.m_nReferences = 1;
        clMasque.vSetInfoLangueMasque(&clA, 4, 65001);
        EXPECT_EQ(clA.m_nLiberations, 0);
        EXPECT_EQ(clA.m_nReferences, 1);
        EXPECT_EQ(clMasque.nGetCodePage(), 65001u);
        // Another object: the first is released.
        clMasque.vSetInfoLangueMasque(&clB, 4, 0);
        EXPECT_EQ(clA.m_nReferences, 0);
        EXPECT_EQ(clB.m_nReferences, 2);
        EXPECT_EQ(clMasque.piGetInfoLangue(), &clB);
    }
    // Destruction releases the last one.
    EXPECT_EQ(clB.m_nReferences, 1);
    {
        CMasqueMinimal clMasque;
        clMasque.vSetInfoLangueMasque(&clB, 4, 0);
        clMasque.vSetInfoLangueMasque(nullptr, 4, 0);
        EXPECT_EQ(clB.m_nReferences, 1);
        EXPECT_EQ(clMasque.piGetInfoLangue(), nullptr);
    }
    EXPECT_EQ(clB.m_nReferences, 1);
}

TEST(Masque, RegionalParametersInEffect) {
    // No operation sets an override: the defaults the masks pass are the
    // values in effect.
    struct {
        CMasque::eLOCALE_PARAMETRE e;
        std::wstring sValeur;
    } const tabCas[] = {
        {CMasque::eLOCALE_NB_DECIMALE_MONETAIRE, L"0"},
        {CMasque::eLOCALE_POSITION_SYMBOLE, L"3"},
        {CMasque::eLOCALE_NB_DECIMALE, L"0"},
        {CMasque::eLOCALE_SYMBOLE_MONETAIRE, std::wstring(1, STR_FromCP1252(0x80))},
        {CMasque::eLOCALE_SEP_DECIMAL, L","},
        {CMasque::eLOCALE_FORMAT_DATE_COURT, L"dd/MM/yyyy"},
        {CMasque::eLOCALE_SEP_MILLIER, L" "},
        {CMasque::eLOCALE_FORMAT_HEURE, L"HH:mm:ss"},
        {CMasque::eLOCALE_ORDRE_NEGATIF_MONETAIRE, L"8"},
    };
    for (const auto& c : tabCas) {
        CTString s(L"old");
        CMasque::_GetWinIntlParam(c.e, &s);
        EXPECT_EQ(s_sTexteMasque(s), c.sValeur) << c.e;
        CMasque::_GetWinIntlParam(c.e, L"caller's", &s);
        EXPECT_EQ(s_sTexteMasque(s), L"caller's") << c.e;
    }
    // The currency symbol is the euro sign, not the C1 control U+0080.
    EXPECT_STREQ(CMasque::pszGetDefautWinIntlParam(CMasque::eLOCALE_SYMBOLE_MONETAIRE), L"\u20AC");
    EXPECT_STREQ(CMasque::pszGetDefautWinIntlParam(CMasque::eLOCALE_NB_PARAMETRE), L"");
}

// Accents go through the locale service's character mapping.
class MasqueAccent : public CFixtureLocale {};

TEST_F(MasqueAccent, AccentRemoval) {
    struct {
        int nAvant;
        int nApres;
        bool bResultat;
    } const tabCas[] = {
        {'a', 'a', false}, {'~', '~', false}, {0, 0, false},
        {0xE9, 'e', true},  // é
        {0xC7, 'C', true},  // Ç
        {0xF1, 'n', true},  // ñ
        {0xFC, 'u', true},  // ü
        {0x7F, 0x7F, true},  // above 126 without an accent: unchanged
    };
    for (const auto& c : tabCas) {
        int n = c.nAvant;
        EXPECT_EQ(CMasque::_bSupprimeAccent(&n), c.bResultat) << c.nAvant;
        EXPECT_EQ(n, c.nApres) << c.nAvant;
    }
}

TEST(Masque, FactoryOfDurationMasks) {
    std::unique_ptr<CMasque> pMasque(CMasque::pclGetNewMasqueDuree(L"+2J j HH h MM m SS s CC", nullptr));
    ASSERT_NE(pMasque, nullptr);
    // Through the base: the defaults the duration mask keeps.
    EXPECT_FALSE(pMasque->bEstVide());
    EXPECT_EQ(pMasque->vnGetIDResErreur(), 5851);
    EXPECT_EQ(pMasque->nGetMaxInputChar(), 2147483647);
    EXPECT_EQ(pMasque->eGetTypeMaskTexte(), 0);
    CTString s;
    pMasque->Formate(L"0000130000", &s, nullptr);
    EXPECT_EQ(s_sTexteMasque(s), L"01 m 30 s ");
    pMasque->FormateEnSaisie(L"0000130000", &s);
    EXPECT_EQ(s_sTexteMasque(s), L"0 j 00 h 01 m 30 s 00");
}
