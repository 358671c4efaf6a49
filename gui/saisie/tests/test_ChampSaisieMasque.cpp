// The edit control's masks and input types on controls of an open window:
// TypeSaisie with its default masks, value types, automatic erase and
// currency conversion; MasqueSaisie as a hexadecimal, numeric, user,
// pattern or predefined text mask; the display mask that makes a relative
// date-duration mask; FormatMemorise; and the warnings of refused values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueHexadecimal.h"
#include "base/masks/MasqueNumerique.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie_masque {

using namespace kvchampessai;
using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// The window's environment, keeping the run-time warnings raised.
class CEnvWarnings : public CEnvFenetre {
public:
    void LeveWarningExec(CObjetAPCodeOBJ*, ePORTEE_WARNING_EXEC, int nWarning, CXError&) override {
        tabWarnings.push_back(nWarning);
    }
    std::vector<int> tabWarnings;
};

class MasqueSaisie : public CFenetreOuverteEssai {
protected:
    void SetUp() override {
        CFenetreOuverteEssai::SetUp();
        // Put back to none by the base's TearDown, as it found it.
        CObjetAPCodeOBJ::s_SetEnvironnement(&m_clEnvWarnings);
    }
    CSaisie* Ajoute() {
        if (!m_pclFen) OuvreFenetre(400, 400);
        auto* pcl = new CSaisie;
        PlaceChamp(pcl, 10, 10 + 40 * m_n, 200, 30);
        pcl->SetQWID(0x201 + m_n++);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        return pcl;
    }
    static int nProp(CSaisie* pcl, void (CSaisie::*pfn)(CAny*, const STProp*)) {
        CAny cl;
        (pcl->*pfn)(&cl, nullptr);
        return nGetINTFromCAnyValDefaut(cl, -1);
    }
    static std::wstring sMasqueSaisie(CSaisie* pcl) { return sTexte(pcl->clGetValeurMasque()); }
    static std::wstring sAffiche(CSaisie* pcl) {
        CTString s;
        pcl->GetTextAffiche(&s);
        return s.pszGet();
    }
    CEnvWarnings m_clEnvWarnings;
    int m_n = 0;
};

// Each input type's default mask, value type and automatic erase, from a
// text control.
TEST_F(MasqueSaisie, TypeSaisieEtSesMasquesParDefaut) {
    struct {
        int nType;
        int nLu;            // TypeSaisie read back
        uint16_t wTypeKL;
        const wchar_t* pszMasque;
        bool bEffacementAuto;
        int nTypeChamp;     // the Type property
    } const tab[] = {
        {3, 3, ANYTYPE_KLPSTRW, L"HH:MM", true, 20003},
        {0, 0, ANYTYPE_KLPSTRW, L"", false, 20001},
        {1, 1, ANYTYPE_KLI8, L"9999999999", true, 20004},
        {2, 2, ANYTYPE_KLPSTRW, L"JJ/MM/AAAA", true, 20002},
        {4, 4, ANYTYPE_KLCY, L"999 999 999 999 999.99", true, 20005},
        {5, 5, ANYTYPE_KLPSTRW, L"+2J j HH h MM m SS s CC", true, 20006},
        {7, 7, ANYTYPE_KLDECIMAL, L"9999999999", true, 20004},
    };
    CSaisie* pcl = Ajoute();
    // The widget's creation gave the text control its empty text mask.
    ASSERT_NE(pcl->pclGetMasque(), nullptr);
    EXPECT_TRUE(pcl->pclGetMasque()->bEstVide());
    for (const auto& c : tab) {
        SCOPED_TRACE(c.nType);
        pcl->xSet_PropTypeSaisie(Entier(c.nType), nullptr);
        EXPECT_EQ(nProp(pcl, &CSaisie::xGet_PropTypeSaisie), c.nLu);
        EXPECT_EQ(pcl->wGetTypeKL(), c.wTypeKL);
        EXPECT_EQ(sMasqueSaisie(pcl), c.pszMasque);
        EXPECT_EQ(pcl->bGetEffacementAuto(), c.bEffacementAuto);
        EXPECT_EQ(nProp(pcl, &CSaisie::xGet_PropType), c.nTypeChamp);
        ASSERT_NE(pcl->pclGetMasque(), nullptr);
        const bool bDateHeure = c.nType == 2 || c.nType == 3;
        EXPECT_EQ(pcl->pclGetMasque()->pclCastToMasqueDate() != nullptr, bDateHeure);
        EXPECT_EQ(pcl->pclGetMasque()->vpclCastToMasqueNumerique() != nullptr, c.nLu == 1 || c.nLu == 4 || c.nLu == 7);
        if (c.nType == 0) EXPECT_TRUE(pcl->pclGetMasque()->bEstVide());
    }
    EXPECT_TRUE(m_clEnvWarnings.tabWarnings.empty());
}

// 7 then 1 keeps the numeric type and its mask, the value type becomes a
// 64-bit real; 6 is refused with a warning and changes nothing; currency
// conversion survives 4 and goes with 1.
TEST_F(MasqueSaisie, TypeSaisieDecimalPuisNumeriqueEtRefus) {
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropTypeSaisie(Entier(7), nullptr);
    const CMasque* pclMasque = pcl->pclGetMasque();
    pcl->xSet_PropTypeSaisie(Entier(1), nullptr);
    EXPECT_EQ(nProp(pcl, &CSaisie::xGet_PropTypeSaisie), 1);
    EXPECT_EQ(pcl->wGetTypeKL(), ANYTYPE_KLR8);
    EXPECT_EQ(pcl->pclGetMasque(), pclMasque);

    pcl->xSet_PropTypeSaisie(Entier(6), nullptr);
    EXPECT_EQ(m_clEnvWarnings.tabWarnings, std::vector<int>{10797});
    EXPECT_EQ(nProp(pcl, &CSaisie::xGet_PropTypeSaisie), 1);
    EXPECT_EQ(pcl->pclGetMasque(), pclMasque);

    pcl->xSet_PropTypeSaisie(Entier(4), nullptr);
    pcl->SetEuro(1);
    const bool bEuro = pcl->vbEuro();
    pcl->xSet_PropTypeSaisie(Entier(4), nullptr);
    EXPECT_EQ(pcl->vbEuro(), bEuro) << "currency conversion stays as it was";
    pcl->xSet_PropTypeSaisie(Entier(1), nullptr);
    EXPECT_FALSE(pcl->vbEuro());
}

// MasqueSaisie on a numeric control: a hexadecimal mask shows the value
// read before in hexadecimal; another text gives a numeric mask whose
// implied type becomes the value type, but for currency and decimal types.
TEST_F(MasqueSaisie, MasquesNumeriques) {
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropTypeSaisie(Entier(1), nullptr);
    pcl->SetValeur(Entier(255));
    pcl->xSet_PropMasqueSaisie(Texte(L"ID 0xFFFF"), nullptr);
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), 73);
    EXPECT_EQ(sMasqueSaisie(pcl), L"ID 0xFFFF");
    EXPECT_EQ(sAffiche(pcl), L"ID FF");
    // Typed digits of either case read back as the number.
    pcl->SetTextAffiche(L"fF", 0);
    pcl->AffichageVersValeurInterne();
    CAny clLu;
    pcl->GetValeur(&clLu);
    EXPECT_EQ(nGetINTFromCAnyValDefaut(clLu, -1), 255);
    CMasqueNumerique* pclNumerique = nullptr;
    EXPECT_FALSE(pcl->bMasqueEstNumerique(&pclNumerique));

    struct {
        int nTypeSaisie;
        const wchar_t* pszMasque;
        int nMode;
        uint16_t wTypeKL;
    } const tab[] = {
        {1, L"999", 0, ANYTYPE_KLI4},
        {1, L"99999999999", 0, ANYTYPE_KLI8},
        {1, L"999,99", 0, ANYTYPE_KLR8},
        {4, L"999,99", 0, ANYTYPE_KLCY},
        {7, L"999", 0, ANYTYPE_KLDECIMAL},
        {7, L"999", 2, ANYTYPE_KLI4},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(std::to_string(c.nTypeSaisie) + " " + std::to_string(c.nMode));
        pcl->xSet_PropTypeSaisie(Entier(0), nullptr);
        pcl->xSet_PropTypeSaisie(Entier(c.nTypeSaisie), nullptr);
        CAny clMasque = Texte(c.pszMasque);
        EXPECT_TRUE(pcl->bChangeMasqueSaisie(clMasque, nullptr, nullptr, c.nMode));
        EXPECT_TRUE(pcl->bMasqueEstNumerique(&pclNumerique));
        EXPECT_NE(pclNumerique, nullptr);
        EXPECT_EQ(pcl->wGetTypeKL(), c.wTypeKL);
    }
}

// MasqueSaisie on a text control: the empty text mask for 0 and "", a user
// mask for a text, a pattern mask for "regexp:", the predefined kind of an
// integer (which drops the maximum size of the file-name and e-mail kinds).
TEST_F(MasqueSaisie, MasquesTexte) {
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropMasqueSaisie(Texte(L"99/99"), nullptr);
    ASSERT_NE(pcl->pclGetMasque(), nullptr);
    EXPECT_TRUE(pcl->pclGetMasque()->vbEstSaisieTexteUser55());
    EXPECT_EQ(sMasqueSaisie(pcl), L"99/99");

    pcl->xSet_PropMasqueSaisie(Entier(0), nullptr);
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), 0);
    EXPECT_TRUE(pcl->pclGetMasque()->bEstVide());
    EXPECT_EQ(pcl->clGetValeurMasque().nGetTypeCode(), ANYTYPE_KLI4);

    pcl->xSet_PropMasqueSaisie(Texte(L"regexp:[0-9]+"), nullptr);
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), -1);
    EXPECT_FALSE(pcl->pclGetMasque()->vbEstSaisieTexteUser55());
    EXPECT_TRUE(pcl->pclGetMasque()->bEstValideEnSaisie(L"123"));
    EXPECT_FALSE(pcl->pclGetMasque()->bEstValideEnSaisie(L"12a"));

    pcl->xSet_PropMasqueSaisie(Texte(L""), nullptr);
    EXPECT_TRUE(pcl->pclGetMasque()->bEstVide());
    EXPECT_EQ(sMasqueSaisie(pcl), L"");

    pcl->xSet_PropTaille(Entier(10), nullptr);
    pcl->xSet_PropMasqueSaisie(Entier(17), nullptr);
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), 17);
    EXPECT_EQ(pcl->nGetTailleMaxSaisieStockee(), 0);
    pcl->xSet_PropTaille(Entier(10), nullptr);
    CAny clKind = Entier(16);
    EXPECT_TRUE(pcl->bChangeMasqueSaisie(clKind, nullptr, nullptr, 1));
    EXPECT_EQ(pcl->nGetTailleMaxSaisieStockee(), 10) << "mode 1 keeps the size";
}

// A pattern that does not compile: the setter throws error 10138, the mask
// is the empty text mask and the mask value empty.
TEST_F(MasqueSaisie, MotifQuiNeCompilePas) {
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropMasqueSaisie(Texte(L"99"), nullptr);
    for (const wchar_t* psz : {L"regexp:[0-9", L"regexp:"}) {
        unsigned nCode = 0;
        try {
            pcl->xSet_PropMasqueSaisie(Texte(psz), nullptr);
        } catch (const CXError& e) {
            nCode = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nCode, 10138u);
        ASSERT_NE(pcl->pclGetMasque(), nullptr);
        EXPECT_TRUE(pcl->pclGetMasque()->bEstVide());
        EXPECT_EQ(pcl->eGetTypeMaskTexte(), 0);
        EXPECT_EQ(sMasqueSaisie(pcl), L"");
    }
}

// The display mask "UseDateRelativeDurationMask" on a date control makes
// a relative date-duration mask of the current mask value; FormatMemorise
// reads and writes the date mask's memorised format, and warns elsewhere.
TEST_F(MasqueSaisie, DureeRelativeEtFormatMemorise) {
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropTypeSaisie(Entier(2), nullptr);
    CAny cl;
    pcl->xGet_PropFormatMemorise(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"AAAAMMJJ");
    pcl->xSet_PropFormatMemorise(Texte(L"AAAAMMJJHHMMSS"), nullptr);
    pcl->xGet_PropFormatMemorise(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"AAAAMMJJHHMMSS");

    pcl->xSet_PropMasqueAffichage(Texte(L"UseDateRelativeDurationMask"), nullptr);
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), 74);
    EXPECT_EQ(sMasqueSaisie(pcl), L"JJ/MM/AAAA");
    pcl->xGet_PropMasqueAffichage(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"UseDateRelativeDurationMask");
    // The memorised format went over to the new mask.
    pcl->xGet_PropFormatMemorise(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"AAAAMMJJHHMMSS");

    CSaisie* pclTexte = Ajoute();
    pclTexte->xSet_PropFormatMemorise(Texte(L"AAAAMMJJ"), nullptr);
    EXPECT_EQ(m_clEnvWarnings.tabWarnings, std::vector<int>{10617});
    pclTexte->xGet_PropFormatMemorise(&cl, nullptr);
    EXPECT_EQ(sTexte(cl), L"");
}

// The static mask code's hexadecimal test and the effective mask text.
TEST_F(MasqueSaisie, MasqueHexadecimalEtMasqueEffectif) {
    for (const wchar_t* psz : {L"0xFF", L"0xFFFF", L"ID 0xFFFFFFFF", L"0xFFFFFFFFFFFFFFFF"})
        EXPECT_TRUE(CSaisie::sbEstUnMasqueHexaDecimal(psz));
    for (const wchar_t* psz : {L"0xF", L"0XFF", L"FF", L""}) EXPECT_FALSE(CSaisie::sbEstUnMasqueHexaDecimal(psz));
    CSaisie* pcl = Ajoute();
    pcl->xSet_PropTypeSaisie(Entier(2), nullptr);
    pcl->xSet_PropMasqueSaisie(Texte(L"UseSystemMask"), nullptr);
    CAny cl;
    pcl->GetValeurMasqueEffectif(&cl);
    EXPECT_NE(sTexte(cl), L"UseSystemMask");
    EXPECT_FALSE(sTexte(cl).empty());
}

}  // namespace test_champ_saisie_masque
