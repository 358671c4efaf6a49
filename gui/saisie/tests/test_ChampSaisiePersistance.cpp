// The edit control's kept values through the host's persistence service:
// the value taken back with or without the modification code, the ciphered
// form of a password, today's date for a date that asks for it, the
// configuration check sum that drops values of an older definition, and the
// drop-down list's size ("TailleDD").
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/codecs/Crypt.h"
#include "base/codecs/EncodeBase.h"
#include "base/dates/DateTimeBase.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueNumerique.h"
#include "base/values/Any.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace test_champ_saisie_persistance {

const wchar_t* pszErreurNum(eCHAINEERREUR e) { return static_cast<int>(e) == 3 ? L"" : L"#####"; }

// An edit whose assisted-input list reports a size changed by the user and
// records the persistent size it is given.
class CSaisieTailleEssai : public CSaisie {
public:
    bool _vbGetTaillePopupModifieeUtilisateur(int* pnLargeur, int* pnHauteur) override {
        if (!m_bModifiee) return false;
        *pnLargeur = m_nLargeur;
        *pnHauteur = m_nHauteur;
        return true;
    }
    bool _vbSetDimensionsPersistantesPopup(int nLargeur, int nHauteur) override {
        m_nLargeurRecue = nLargeur;
        m_nHauteurRecue = nHauteur;
        return true;
    }
    bool m_bModifiee = false;
    int m_nLargeur = 0, m_nHauteur = 0;
    int m_nLargeurRecue = -1, m_nHauteurRecue = -1;
};

class PersistanceSaisie : public kvchampessai::CFenetrePersistanceEssai {
protected:
    enum EType { TEXTE, MOT_DE_PASSE, NUMERIQUE, DATE };

    void SetUp() override {
        CFenetrePersistanceEssai::SetUp();
        CSaisie::s_SetMotDePassePersistance(L"mot de passe d'essai");
    }
    void TearDown() override {
        CSaisie::s_SetMotDePassePersistance(nullptr);
        CFenetrePersistanceEssai::TearDown();
    }
    // An edit of that kind in the window with its widget, named, that
    // memorises its value, its modification code declared.
    template <class T = CSaisie>
    T* Ajoute(EType e, const wchar_t* pszNom = L"SAI_Essai") {
        auto* pcl = new T;
        if (e == NUMERIQUE) {
            pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
            pcl->vSetklType(ANYTYPE_KLI4);
            pcl->vSetMasque(CMasque::pclGetNewMasqueNumerique(L"999999", pszErreurNum));
        } else if (e == DATE) {
            pcl->SetTypeSaisieDirect(TYPESAISIE_DATE);
            pcl->vSetMasque(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", nullptr));
        } else if (e == MOT_DE_PASSE) {
            pcl->SetPassword(true);
        }
        pcl->vInitParametreMasque();
        EXPECT_EQ(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        kvchampessai::PlaceChamp(pcl, 10, 10 + 40 * m_nChamps, 200, 30);
        pcl->SetQWID(0x7A00 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        CAny cl;
        SetCAnyBooleen(&cl, true);
        pcl->xSet_PropMemoriserLaValeur(cl, nullptr);
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), CSaisie::EVE_MODIFICATION,
                                    [pcl, this](kvhost::CHostExecutionCode&) {
                                        m_bRestaurationVue = pcl->bRestaurationPersistanceEnCours();
                                        return 1;
                                    });
        return pcl;
    }
    static std::wstring sValeur(CSaisie* pcl) {
        CAny cl;
        pcl->GetValeur(&cl);
        return kvvaleursessai::sTexte(cl);
    }
    static int nCheckSum(CSaisie* pcl) {
        CTString s;
        pcl->_vCalcCheckSumConfiguration(s);
        return static_cast<int>(std::wcstol(s.pszGet(), nullptr, 10));
    }
    int nCodesModif(CSaisie* pcl) const {
        char sz[64];
        std::snprintf(sz, sizeof sz, "bExecuteCode(%#llx, 17,", static_cast<unsigned long long>(pcl->qwGetID()));
        int n = 0;
        for (const std::string& s : m_vm.Journal())
            if (s.find(sz) != std::string::npos) ++n;
        return n;
    }

    int m_nChamps = 0;
    bool m_bRestaurationVue = false;
};

// A numeric value taken back as it already is runs no modification code;
// another value is shown and runs it once, while the control says it is
// taking a kept value back (and no longer after).
TEST_F(PersistanceSaisie, ValeurRestaureeSansOuAvecModification) {
    CSaisie* pcl = Ajoute(NUMERIQUE);
    pcl->SetValeur(kvvaleursessai::Entier(42));
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"42");
    m_vm.EffaceJournal();
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(sValeur(pcl), L"42");
    EXPECT_EQ(nCodesModif(pcl), 0);

    pcl->SetValeur(kvvaleursessai::Entier(7));
    m_vm.EffaceJournal();
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(sValeur(pcl), L"42");
    EXPECT_EQ(nCodesModif(pcl), 1);
    EXPECT_TRUE(m_bRestaurationVue);
    EXPECT_FALSE(pcl->bRestaurationPersistanceEnCours());
}

// A password is not kept by the automatic saving; saved on the user's
// request it is kept ciphered, not in the clear, and comes back as the
// same text without a modification code. Under another password it does
// not come back as that text.
TEST_F(PersistanceSaisie, MotDePasseChiffre) {
    CSaisie* pcl = Ajoute(MOT_DE_PASSE);
    const wchar_t* pszSecret = L"S\u00e9same ouvre-toi \u20ac\U0001F511";
    pcl->SetValeur(kvvaleursessai::Texte(pszSecret));
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"<absent>");

    pcl->_SauveValeurPersistante();
    const std::wstring sForme = sPersiste(pcl, L"Val");
    ASSERT_NE(sForme, L"<absent>");
    EXPECT_EQ(sForme.find(L"same"), std::wstring::npos);
    EXPECT_EQ(sForme.find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
              std::wstring::npos);

    pcl->SetValeur(kvvaleursessai::Texte(L""));
    m_vm.EffaceJournal();
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(sValeur(pcl), pszSecret);
    EXPECT_EQ(nCodesModif(pcl), 0);

    CSaisie::s_SetMotDePassePersistance(L"un autre");
    pcl->SetValeur(kvvaleursessai::Texte(L""));
    pcl->vRestaureValeurPersistante();
    EXPECT_NE(sValeur(pcl), pszSecret);
}

// A kept password that is no text, or a text that is not a kept form, leaves
// the control as it was.
TEST_F(PersistanceSaisie, MotDePasseIllisibleIgnore) {
    CSaisie* pcl = Ajoute(MOT_DE_PASSE);
    pcl->SetValeur(kvvaleursessai::Texte(L"avant"));
    pcl->_vSetValeurPourPersistance(kvvaleursessai::Entier(12));
    EXPECT_EQ(sValeur(pcl), L"avant");
    // Of whole wide characters but with a foreign character, a line break or
    // a non-canonical last character; a byte count that is not whole wide
    // characters.
    for (const wchar_t* psz : {L"QUJDREVGR0@", L"QUJD\r\nREVGR0g", L"QUJDRB", L"QUJD"}) {
        pcl->_vSetValeurPourPersistance(kvvaleursessai::Texte(psz));
        EXPECT_EQ(sValeur(pcl), L"avant") << psz;
    }
    // An empty form is the empty password.
    pcl->_vSetValeurPourPersistance(kvvaleursessai::Texte(L""));
    EXPECT_EQ(sValeur(pcl), L"");
}

// The kept form of a password: both text forms come back under the same
// password; the module's default password is the built-in one.
TEST_F(PersistanceSaisie, FormeMotDePasse) {
    struct {
        const wchar_t* pszTexte;
        bool bAnsi;
        unsigned nCodePage;
    } const cas[] = {
        {L"", false, 0},        {L"a", false, 0},           {L"caf\u00e9 \u20ac", false, 0},
        {L"caf\u00e9", true, 1252}, {L"\u20ac 10", true, 1252}, {L"\u00e9t\u00e9 \u4e2d", true, 65001},
    };
    for (const auto& c : cas) {
        CTString sForme, sTexte;
        CSaisie::s_ChiffreTextePersistance(c.pszTexte, c.bAnsi, c.nCodePage, &sForme);
        ASSERT_TRUE(CSaisie::s_bDechiffreTextePersistance(sForme.pszGet(), c.bAnsi, c.nCodePage, &sTexte))
            << sForme.pszGet();
        EXPECT_EQ(std::wstring(sTexte.pszGet() ? sTexte.pszGet() : L""), c.pszTexte);
    }
    CTString sAnsi, sLarge;
    CSaisie::s_ChiffreTextePersistance(L"abc", true, 1252, &sAnsi);
    CSaisie::s_ChiffreTextePersistance(L"abc", false, 0, &sLarge);
    EXPECT_EQ(std::wcslen(sAnsi.pszGet()), 4u);   // 3 bytes
    EXPECT_EQ(std::wcslen(sLarge.pszGet()), 16u); // 12 bytes

    CSaisie::s_SetMotDePassePersistance(nullptr);
    EXPECT_STREQ(CSaisie::s_pszGetMotDePassePersistance(), L"Mirk Tolp Quasem 71 08 913");
}

// An 8-bit form whose bytes are no text of the code page (a hole of 1252, a
// broken UTF-8 sequence, a byte 0) is refused; the same bytes as a text of
// the page are taken.
TEST_F(PersistanceSaisie, FormeMotDePasseOctetsEtrangers) {
    // The kept form of raw bytes under the module's password.
    auto sForme = [](std::string sOctets) {
        uint8_t abyCle[16];
        CCryptHomeMade clCrypt;
        clCrypt.BuildCryptKey(abyCle, CSaisie::s_pszGetMotDePassePersistance());
        clCrypt.Crypt(sOctets.data(), static_cast<int>(sOctets.size()), abyCle);
        wchar_t* psz = nullptr;
        CEncodeBase64ZTA clBase64;
        clBase64.nEncodeEtAlloue(sOctets.data(), static_cast<int>(sOctets.size()), INT_MAX, &psz);
        std::wstring s(psz);
        std::free(psz);
        return s;
    };
    struct {
        std::string sOctets;
        unsigned nCodePage;
        const wchar_t* pszTexte;  // null: refused
    } const cas[] = {
        {"caf\xe9", 1252, L"caf\u00e9"}, {"a\x81z", 1252, nullptr},    {"caf\xc3\xa9", 65001, L"caf\u00e9"},
        {"a\xffz", 65001, nullptr},     {std::string("a\0b", 3), 1252, nullptr},
    };
    for (const auto& c : cas) {
        CTString sTexte;
        sTexte.Set(L"avant");
        const bool bLu = CSaisie::s_bDechiffreTextePersistance(sForme(c.sOctets).c_str(), true, c.nCodePage, &sTexte);
        EXPECT_EQ(bLu, c.pszTexte != nullptr) << c.sOctets;
        EXPECT_EQ(std::wstring(sTexte.pszGet()), c.pszTexte ? c.pszTexte : L"avant") << c.sOctets;
    }
}

// A date whose MemoriserLaValeur is 2 comes back with today's date whatever
// was kept; with 1 it takes the kept date.
TEST_F(PersistanceSaisie, DateDuJour) {
    CSaisie* pcl = Ajoute(DATE);
    wchar_t szAujourdhui[9] = {};
    CDateTimeBase::InitDateCourante(szAujourdhui, 8);
    pcl->SetMemoriserLaValeurDirect(1);
    pcl->_vSetValeurPourPersistance(kvvaleursessai::Texte(L"19990102"));
    EXPECT_EQ(sValeur(pcl), L"19990102");
    pcl->SetMemoriserLaValeurDirect(2);
    m_vm.EffaceJournal();
    pcl->_vSetValeurPourPersistance(kvvaleursessai::Texte(L"19990102"));
    EXPECT_EQ(sValeur(pcl), szAujourdhui);
    EXPECT_EQ(nCodesModif(pcl), 0);
}

// The check sum adds the input type, the password and the multi-line
// settings; a control made multi-line no longer takes its kept value back.
TEST_F(PersistanceSaisie, CheckSumConfiguration) {
    CSaisie* pcl = Ajoute(TEXTE);
    const int nBase = nCheckSum(pcl);
    pcl->SetMultiligne(true);
    EXPECT_EQ(nCheckSum(pcl) - nBase, 7858);
    pcl->SetMultiligne(false);
    pcl->SetPassword(true);
    EXPECT_EQ(nCheckSum(pcl) - nBase, 87);
    pcl->SetPassword(false);
    pcl->SetTypeSaisieDirect(TYPESAISIE_NUMERIQUE);
    EXPECT_EQ(nCheckSum(pcl) - nBase, 46461);
    pcl->SetTypeSaisieDirect(TYPESAISIE_TEXTE);

    pcl->SetValeur(kvvaleursessai::Texte(L"gard\u00e9"));
    pcl->vSauveValeurPersistante();
    pcl->SetValeur(kvvaleursessai::Texte(L"autre"));
    pcl->SetMultiligne(true);
    EXPECT_FALSE(pcl->_vbMarquePersistanceOK());
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(sValeur(pcl), L"autre");
    pcl->SetMultiligne(false);
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(sValeur(pcl), L"gard\u00e9");
}

// The sum wraps in 32 bits.
TEST_F(PersistanceSaisie, CheckSumDeborde) {
    CSaisie* pcl = Ajoute(NUMERIQUE);
    pcl->SetQWID(0x7FFFFFF0ull);
    pcl->SetMultiligne(true);
    const uint32_t n = static_cast<uint32_t>(pcl->_nGetBaseCheckSumConfiguration()) + 46461u + 7858u;
    EXPECT_EQ(nCheckSum(pcl), static_cast<int32_t>(n));
    EXPECT_LT(nCheckSum(pcl), 0);
}

// "TailleDD": width then height, both above 0.
TEST_F(PersistanceSaisie, LectureTailleDD) {
    struct {
        const wchar_t* psz;
        bool bOk;
        int nLargeur, nHauteur;
    } const cas[] = {
        {L"300,200", true, 300, 200}, {L" 12 , 34 ", true, 12, 34}, {L"300,200,9", true, 300, 200},
        {L"0,200", false, 0, 0},      {L"300,0", false, 0, 0},      {L"-5,10", false, 0, 0},
        {L"300", false, 0, 0},        {L",200", false, 0, 0},       {L"300,", false, 0, 0},
        {L"3x,200", false, 0, 0},     {L"", false, 0, 0},           {L"99999999999,1", false, 0, 0},
    };
    for (const auto& c : cas) {
        int nLargeur = -1, nHauteur = -1;
        EXPECT_EQ(CSaisie::s_bLitTailleDD(c.psz, &nLargeur, &nHauteur), c.bOk) << c.psz;
        if (c.bOk) {
            EXPECT_EQ(nLargeur, c.nLargeur) << c.psz;
            EXPECT_EQ(nHauteur, c.nHauteur) << c.psz;
        }
    }
    EXPECT_FALSE(CSaisie::s_bLitTailleDD(nullptr, nullptr, nullptr));
}

// The size the user gave to the list is saved with the mark on closing and
// given back to the list on opening; nothing is saved when the user did not
// change it or the control keeps no history, and a kept width of 0 is
// ignored.
TEST_F(PersistanceSaisie, TailleListeDeroulante) {
    auto* pcl = Ajoute<CSaisieTailleEssai>(TEXTE);
    pcl->m_bModifiee = true;
    pcl->m_nLargeur = 300;
    pcl->m_nHauteur = 180;
    pcl->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(pcl, L"TailleDD"), L"<absent>");

    pcl->SetFaaMemoriseHistoriqueSaisie(true);
    pcl->m_bModifiee = false;
    pcl->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(pcl, L"TailleDD"), L"<absent>");

    pcl->m_bModifiee = true;
    pcl->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(pcl, L"TailleDD"), L"300,180");
    EXPECT_NE(sPersiste(pcl, L"Checksum"), L"<absent>");

    pcl->vRestaureConfigurationOuverture();
    EXPECT_EQ(pcl->m_nLargeurRecue, 300);
    EXPECT_EQ(pcl->m_nHauteurRecue, 180);

    pcl->m_nLargeurRecue = pcl->m_nHauteurRecue = -1;
    Persiste(pcl, L"TailleDD", L"0,180");
    pcl->vRestaureConfigurationOuverture();
    EXPECT_EQ(pcl->m_nLargeurRecue, -1);

    // A multi-line control keeps no history: its size is not restored.
    Persiste(pcl, L"TailleDD", L"250,100");
    pcl->SetMultiligne(true);
    pcl->vRestaureConfigurationOuverture();
    EXPECT_EQ(pcl->m_nLargeurRecue, -1);
}

}  // namespace test_champ_saisie_persistance
