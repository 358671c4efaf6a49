// Numeric and currency masks: the table of masks, values and shown texts and
// the keystroke sequences (data/numerique.txt), formatting against printf,
// typing aids, reading back, disk sizes, colours and the holders' questions;
// the regional side: skeletons and system masks, regional formats into
// masks, language information, rounding to text and x100 / /100.
#include <locale.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/abi/IInfoLangue.h"
#include "base/dates/Money.h"
#include "base/masks/MasqueNumerique.h"
#include "base/masks/tests/MasqueNumeriqueTest.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/platform/UTF8.h"
#include "base/strings/Tstring.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/DonneesTest.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"

using kvtest::s_pMasque;
using kvtest::s_pszErreurPlus;
using kvtest::s_sAffiche;
using kvtest::s_sNum;

namespace {

std::wstring s_sLargeNum(const std::string& s) {
    return sDonneeLarge(s);
}

std::wstring s_sGuillemetsNum(const std::string& s) {
    return sDonneeEntreGuillemets(s);
}

// In an 'F' row the fields from index 1 are the mask, the value, the display text and the
// input-mode text; in a 'K' row they are the mask, the text, the caret or selection, the key, the
// resulting text and the resulting caret.
struct STCasNum {
    int nLigne;
    std::vector<std::string> asChamp;
};

std::vector<STCasNum> s_LitCasNum(char cGenre) {
    std::vector<STCasNum> v;
    for (auto& l : vLitDonnees(KV_SOURCE_DIR "/base/masks/tests/data/numerique.txt", cGenre)) v.push_back({l.nLigne, l.asChamp});
    return v;
}

// Error callback that has a text for overflow alone. Getting ##### in a test thus proves both that
// an error was raised and that it was of this kind.
const wchar_t* s_pszErreurDieses(eCHAINEERREUR e) { return e == eCHAINEERREUR_DEPASSEMENT ? L"#####" : L""; }

// Language information with number, currency and disk-size settings.
class CInfoLangueNum final : public IInfoLangue {
public:
    int AddRef() override { return ++m_nReferences; }
    // Never deletes: the tests keep the object on the stack and hold the first reference, so 1 at
    // the end means that the masks released theirs.
    int nRelease() override { return --m_nReferences; }
    int nGetVersion() override { return 7; }
    const STInfoLangueDate* pstGetInfoDate() override { return nullptr; }
    const STInfoLangueHeure* pstGetInfoHeure() override { return nullptr; }
    const STInfoLangueNombre* pstGetInfoNombre() override { return &m_stNombre; }
    const STInfoLangueMonetaire* pstGetInfoMonetaire() override { return &m_stMonetaire; }
    const STInfoLangueTailleDisque* pstGetInfoTailleDisque() override { return &m_stDisque; }
    const STInfoLangueDuree* pstGetInfoDuree() override { return nullptr; }
    const wchar_t* pszGetPhraseDateRelative(int) override { return nullptr; }

    int m_nReferences = 1;
    STInfoLangueNombre m_stNombre{0, 0, {3, L".", L",", 1}};
    STInfoLangueMonetaire m_stMonetaire{0, {2, L".", L",", 0, 1, L"US$"}};
    STInfoLangueTailleDisque m_stDisque{1, L""};
};

// The warnings a mask sends its caller object.
struct STAvertissement {
    const void* pAppelant;
    int nMessage;
    std::wstring sValeur, sPartie, sAffiche;
};
// Shared at file level because the hook ms_pfnAvertissement is a plain function pointer and
// s_Enregistre has no object to write to. A test that uses it has to clear it first.
std::vector<STAvertissement> s_tabAvertissement;
void s_Enregistre(CObjetAPCode* p, int n, const wchar_t* v, const wchar_t* m, const wchar_t* a) {
    s_tabAvertissement.push_back({p, n, v, m, a});
}

}  // namespace

TEST(MasqueNumerique, FormatesTheTable) {
    const auto v = s_LitCasNum('F');
    ASSERT_GT(v.size(), 30u);
    for (const STCasNum& c : v) {
        ASSERT_EQ(c.asChamp.size(), 5u) << "line " << c.nLigne;
        const std::wstring sMasque = s_sGuillemetsNum(c.asChamp[1]);
        const std::wstring sValeur = s_sLargeNum(c.asChamp[2]);
        auto p = s_pMasque(sMasque.c_str());
        EXPECT_EQ(s_sAffiche(*p, sValeur.c_str()), s_sGuillemetsNum(c.asChamp[3])) << "line " << c.nLigne;
        EXPECT_EQ(s_sAffiche(*p, sValeur.c_str(), true), s_sGuillemetsNum(c.asChamp[4])) << "line " << c.nLigne;
    }
}

TEST(MasqueNumerique, KeystrokeSequences) {
    const auto v = s_LitCasNum('K');
    ASSERT_GT(v.size(), 8u);
    for (const STCasNum& c : v) {
        ASSERT_EQ(c.asChamp.size(), 7u) << "line " << c.nLigne;
        auto p = s_pMasque(s_sGuillemetsNum(c.asChamp[1]).c_str());
        std::wstring sTexte = s_sGuillemetsNum(c.asChamp[2]);
        // The caret, or "start-end" for a selection.
        unsigned nDebut = static_cast<unsigned>(std::stoul(c.asChamp[3]));
        unsigned nFin = nDebut;
        // For "2-5" stoul stops at the dash and gives nDebut 2, and the text after the dash gives
        // nFin 5. A plain "3" has no dash, so both ends stay at 3, a caret with nothing selected.
        if (const size_t n = c.asChamp[3].find('-'); n != std::string::npos)
            nFin = static_cast<unsigned>(std::stoul(c.asChamp[3].substr(n + 1)));
        int nCar = c.asChamp[4] == "TAB" ? L'\t' : c.asChamp[4] == "CTRL-C" ? 3 : s_sGuillemetsNum(c.asChamp[4])[0];
        CTString sHolder(sTexte.c_str());
        int bGere = 1;
        // On true the insertion is left to the holder, played here by the replace call, with the
        // key and selection as the mask left them. On false sTexte keeps its old content, so a
        // refused key expects the starting text in field 5.
        if (p->vbAccepteSaisie(&nCar, &nDebut, &nFin, &sHolder, &bGere, nullptr)) {
            EXPECT_EQ(bGere, 0) << "line " << c.nLigne;
            // The holder inserts the (possibly replaced) character.
            sTexte.replace(nDebut, nFin - nDebut, 1, static_cast<wchar_t>(nCar));
            nDebut = nFin = nDebut + 1;
        }
        EXPECT_EQ(sTexte, s_sGuillemetsNum(c.asChamp[5])) << "line " << c.nLigne;
        EXPECT_EQ(nDebut, std::stoul(c.asChamp[6])) << "line " << c.nLigne;
    }
}

// Reals rounded to text and shown in input mode with '9' decimals are what
// printf writes with "%.Nf" (the decimal point becoming ',').
TEST(MasqueNumerique, AgreesWithPrintf) {
    const double tab[] = {0,      0.5,       1,        -1.25,       3.14159, 1234.5678, -987654.321,
                          0.0049, 99999.995, 12345678, -0.001,      42.42,   7.0e-3,    555555.5};
    for (int nDec = 1; nDec <= 4; ++nDec) {
        std::wstring sMasque = L"999999999,";
        // For nDec 2 the mask is "-999999999,99". Nine integer places are enough for 12345678, the
        // longest value in the list, so no row ends in the overflow text. '9' decimals are shown
        // even when zero, which is what "%.2f" does as well.
        sMasque.append(static_cast<size_t>(nDec), L'9');
        auto p = s_pMasque((L"-" + sMasque).c_str());
        for (double d : tab) {
            CAny a;
            a.__SetType(ANYTYPE_KLR8);
            a.SetValue(&d);
            CAny r;
            // Rounding and display are two steps: the value first becomes text with '.', then the
            // mask shows that text. 1234.5678 with two decimals gives "1234.57" and then
            // "1234,57".
            CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, nDec, s_pszErreurPlus);
            const wchar_t* pszTexte = nullptr;
            ASSERT_EQ(r.nGetPCWSTR(&pszTexte), 0);
            wchar_t sz[64];
            std::swprintf(sz, 64, L"%.*f", nDec, d);
            std::wstring sAttendu = sz;
            for (wchar_t& c : sAttendu)
                if (c == L'.') c = L',';
            // printf keeps the sign of a value rounded to zero; a plain
            // decimal string "-0." shows as "-0,...".
            EXPECT_EQ(s_sAffiche(*p, pszTexte, true), sAttendu) << d << " " << nDec;
        }
    }
    // "%#.2f" for disk sizes: two decimals always, also for whole values.
    auto p = s_pMasque(L"DiskSize");
    for (double d : {1024.0, 1536.0, 1048576.0 * 3.75, 123456789.0}) {
        // Repeats the choice of unit by hand: divide by 1024 until the number is below it. 1536
        // becomes 1.5 and must show as "1,50"; an exact 1024 must go to the next unit as "1,00".
        double v = d;
        while (v >= 1024) v /= 1024;
        wchar_t sz[64];
        std::swprintf(sz, 64, L"%#.2f", v);
        std::wstring sAttendu = sz;
        for (wchar_t& c : sAttendu)
            if (c == L'.') c = L',';
        CTString s;
        p->MetAuFormatTailleDisque(d, &s, 0);
        EXPECT_EQ(s_sNum(s).substr(0, sAttendu.size()), sAttendu) << d;
    }
}

TEST(MasqueNumerique, OverflowWarnsTheCaller) {
    s_tabAvertissement.clear();
    // The hook is static, shared by the masks of the whole process. It is put back to null before
    // the ASSERT below, as a failed ASSERT leaves the test at once and would leave the hook set
    // for later tests.
    CMasqueNumerique::ms_pfnAvertissement = s_Enregistre;
    auto p = s_pMasque(L"999 999", s_pszErreurDieses);
    int nAppelant = 0;
    CObjetAPCode* pclAppelant = reinterpret_cast<CObjetAPCode*>(&nAppelant);
    CTString s;
    // Seven digits for six places: the error text is shown and the caller is warned. "+123" fits,
    // its sign is dropped by a mask that has none, and no warning follows. The three calls thus
    // leave one record.
    p->Formate(L"1234567", &s, pclAppelant);
    EXPECT_EQ(s_sNum(s), L"#####");
    p->Formate(L"+123", &s, pclAppelant);
    EXPECT_EQ(s_sNum(s), L"123");
    p->Formate(L"7654321", &s, nullptr);  // no caller: no warning
    CMasqueNumerique::ms_pfnAvertissement = nullptr;
    ASSERT_EQ(s_tabAvertissement.size(), 1u);
    EXPECT_EQ(s_tabAvertissement[0].pAppelant, pclAppelant);
    EXPECT_EQ(s_tabAvertissement[0].nMessage, 10637);
    EXPECT_EQ(s_tabAvertissement[0].sValeur, L"1234567");
    EXPECT_EQ(s_tabAvertissement[0].sPartie, L"999 999");
    EXPECT_EQ(s_tabAvertissement[0].sAffiche, L"#####");
    // The error text itself is shown as it stands.
    p->Formate(L"#####", &s, nullptr);
    EXPECT_EQ(s_sNum(s), L"#####");
}

TEST(MasqueNumerique, InputInProgressPasteAndReadBack) {
    // The refusals have different causes: "1234567" has seven digits for six places, "12,123" a
    // third decimal, "1,2,3" a second separator, "-12" a sign that the mask cannot show. '.' is
    // taken as well as ','. An empty mask accepts letters.
    struct {
        const wchar_t* pszMasque;
        const wchar_t* pszTexte;
        bool bAttendu;
    } const tab[] = {
        {L"999 999,99", L"123456,12", true}, {L"999 999,99", L"1234567", false}, {L"999 999,99", L"12,123", false},
        {L"999 999,99", L"12.5", true},      {L"999 999,99", L"1,2,3", false},   {L"999 999,99", L"-12", false},
        {L"+999 999,99", L"-12", true},      {L"999;(999)", L"-12", true},       {L"999", L"12a", false},
        {L"", L"abc", true},                 {L"9;-9;zéro", L"0", true},         {L"DiskSize", L"123456789012", true},
        {L"99", L"", true},
    };
    for (const auto& c : tab)
        EXPECT_EQ(s_pMasque(c.pszMasque)->bEstValideEnSaisie(c.pszTexte), c.bAttendu)
            << c.pszMasque << " " << c.pszTexte;

    auto p = s_pMasque(L"+999 999,99");
    CTString sCourant(L"");
    CTString sSortie;
    // Pasting cleans the text: the thousands space and the 'x' go, and '.' becomes ','. With a
    // mask that has no sign, the '-' goes too and -12 comes in as 12.
    EXPECT_TRUE(p->vbReformatePourColler(L"-1 234.5x", &sSortie, sCourant, 0));
    EXPECT_EQ(s_sNum(sSortie), L"-1234,5");
    auto pSans = s_pMasque(L"999 999,99");
    pSans->vbReformatePourColler(L"-12", &sSortie, sCourant, 0);
    EXPECT_EQ(s_sNum(sSortie), L"12");

    struct {
        const wchar_t* pszMasque;
        const wchar_t* pszTexte;
        const wchar_t* pszAttendu;
    } const tabLu[] = {
        {L"999 999,99", L"1 234,50 €", L"1234.50"}, {L"999;(999)", L"(12)", L"-12"}, {L"+999", L"-12", L"-12"},
        {L"999 %", L"25 %", L".25"},                {L"999,9 %", L"5 %", L"0.05"},   {L"999", L"(12)", L"12"},
        {L"999 999,99", L"1,2,3", L"1.23"},
    };
    // Reading back gives '.' as the decimal point. A percent mask divides by 100, so "25 %" is
    // .25. Parentheses mean minus if the mask has such a part: "(12)" is -12 under "999;(999)" but
    // 12 under "999".
    for (const auto& c : tabLu) {
        CTString s;
        s_pMasque(c.pszMasque)->DeformateNum(c.pszTexte, &s, false);
        EXPECT_EQ(s_sNum(s), c.pszAttendu) << c.pszMasque << " " << c.pszTexte;
    }
    // True needs both a full text and the caret at its end: "12,50" at 5 has its two decimals, at
    // 2 the caret is still inside, and "12,5" has room for one more.
    EXPECT_TRUE(p->bFinDeSaisie(L"12,50", 5));
    EXPECT_FALSE(p->bFinDeSaisie(L"12,5", 4));
    EXPECT_FALSE(p->bFinDeSaisie(L"12,50", 2));
    EXPECT_TRUE(s_pMasque(L"999")->bFinDeSaisie(L"123", 3));
    EXPECT_FALSE(s_pMasque(L"999")->bFinDeSaisie(L"12", 2));
}

TEST(MasqueNumerique, DiskSizes) {
    auto p = s_pMasque(L"DiskSize");
    struct {
        double d;
        // nUnite 0 picks the unit from the size; 1, 2 and 3 force octets, Ko and Mo. A forced unit
        // may round to nothing: 1536 bytes in Mo is about 0.0015, shown as "0,00 Mo". Whole bytes
        // have no decimals, and 0 and 1 take the singular.
        int nUnite;
        const wchar_t* pszAttendu;
    } const tab[] = {
        {1, 0, L"1 octet"},
        {0, 0, L"0 octet"},
        {1023, 0, L"1023 octets"},
        {1536, 0, L"1,50 Ko"},
        {1048576, 0, L"1,00 Mo"},
        {5.5 * 1073741824.0, 0, L"5,50 Go"},
        {1099511627776.0 * 2, 0, L"2,00 To"},
        {1125899906842624.0 * 3, 0, L"3,00 Po"},
        // Whole bytes above 2^31 and above 2^32.
        {3000000000.0, 1, L"3000000000 octets"},
        {8589934592.0, 1, L"8589934592 octets"},
        {1536, 2, L"1,50 Ko"},
        {1536, 3, L"0,00 Mo"},
        {-2048, 0, L"-2,00 Ko"},
    };
    for (const auto& c : tab) {
        CTString s(L"old");
        p->MetAuFormatTailleDisque(c.d, &s, c.nUnite);
        EXPECT_EQ(s_sNum(s), c.pszAttendu) << c.d << " unit " << c.nUnite;
    }
    CTString s(L"old");
    p->MetAuFormatTailleDisque(1536, &s, 6);
    EXPECT_EQ(s_sNum(s), L"old");
    // The language's names, unless it asks for the built-in ones.
    CInfoLangueNum info;
    // The names run from bytes upwards, split at ';'. The list ends after TiB, so 3 times 1024^5
    // bytes cannot move up once more and shows as 3 * 1024 = 3072.00 TiB.
    info.m_stDisque = {0, L"B;KiB;MiB;GiB;TiB;"};
    p->vSetInfoLangueMasque(&info, 4, 0);
    // (and the decimal separator of its number format)
    p->MetAuFormatTailleDisque(1536, &s, 0);
    EXPECT_EQ(s_sNum(s), L"1.50 KiB");
    // No sixth name: terabytes go on.
    p->MetAuFormatTailleDisque(1125899906842624.0 * 3, &s, 0);
    EXPECT_EQ(s_sNum(s), L"3072.00 TiB");
    // info is declared after p and would be destroyed first, while the mask still holds a
    // reference to it. The mask must go before, which also lets the count be checked.
    p.reset();
    EXPECT_EQ(info.m_nReferences, 1);
}

// Under a process locale with ',' as the decimal point (a GUI application's)
// the stored text is still read with '.', and the separator shown is the
// mask's, not the process's.
TEST(MasqueNumerique, DiskSizesIgnoreTheProcessLocale) {
    KV_LOCALE_FRANCAISE(fr);
    auto p = s_pMasque(L"DiskSize");
    CTString s;
    // "0.5e4" is 5000 bytes, and 5000 / 1024 = 4.88. A reading by the process locale would stop at
    // the '.' and give 0.
    p->Formate(L"0.5e4", &s, nullptr);
    EXPECT_EQ(s_sNum(s), L"4,88 Ko");
    CInfoLangueNum info;
    info.m_stDisque = {0, L"B;KiB;MiB;GiB;TiB;"};
    p->vSetInfoLangueMasque(&info, 4, 0);
    p->MetAuFormatTailleDisque(1536, &s, 0);
    EXPECT_EQ(s_sNum(s), L"1.50 KiB");
    p.reset();
}

TEST(MasqueNumerique, ColoursPartsAndQuestions) {
    // The parts are, in order, for positive, negative, zero and null values, each with its own
    // colour in brackets. Colour values have red in the low byte: #112233 comes out as 0x332211
    // and RED as 0x0000FF.
    auto p = s_pMasque(L"[Vert]999,99;[RED](999,99);[#112233]0;[transparent]vide");
    EXPECT_TRUE(p->bCouleurDependDeLaValeur());
    EXPECT_EQ(p->dwGetCouleurPourValeur(L"12", false), 0x00FF00u);
    EXPECT_EQ(p->dwGetCouleurPourValeur(L"-12", false), 0x0000FFu);
    EXPECT_EQ(p->dwGetCouleurPourValeur(L"0", false), 0x332211u);
    EXPECT_EQ(p->dwGetCouleurPourPourNull(), 0xFFFFFFFFu);
    CTString s;
    uint32_t dw = 0;
    EXPECT_STREQ(p->pszGetValeurPourNull(&s, false, &dw), L"vide");
    EXPECT_EQ(s_sAffiche(*p, L"-12.5"), L"(12,50)");
    struct {
        const wchar_t* pszNom;
        uint32_t dw;
    } const tabCouleur[] = {{L"PastelBlue", 0xFF9999}, {L"jaunepastel", 0x99FFFF}, {L"Orange", 0x40C0FF},
                            {L"Noir", 0},             {L"Transparent", 0xFBADC0DE}, {L"inconnue", 0xFBADC0DE},
                            {L"#FF", 0xFF0000}};
    // A short code counts as the low digits: #FF reads as 0000FF, blue, hence 0xFF0000. An unknown
    // name is no error; the mask still shows its value.
    for (const auto& c : tabCouleur) {
        auto q = s_pMasque((std::wstring(L"[") + c.pszNom + L"]999").c_str());
        EXPECT_EQ(q->dwGetCouleurPourValeur(L"1", false), c.dw) << c.pszNom;
        EXPECT_EQ(s_sAffiche(*q, L"1"), L"1");
    }
    // One part: no null part of its own.
    auto q = s_pMasque(L"999");
    EXPECT_STREQ(q->pszGetValeurPourNull(&s, false, &dw), L"NULL");
    EXPECT_EQ(dw, CMasqueNumerique::COULEUR_AUCUNE);

    auto r = s_pMasque(L"+999 999,99 $");
    EXPECT_EQ(r->nDecimalesMasque(false, true), 2);
    EXPECT_EQ(r->nGetNbChiffreSignificatifMasque(false), 8);
    // Six integer places, two decimals, the decimal separator and the sign; the thousands space
    // and the " $" do not count.
    EXPECT_EQ(r->nNbMaxCharEnSaisie(), 6 + 2 + 1 + 1);
    EXPECT_EQ(r->wGetTypeFromMasque(), 12);
    // Nine digits stay below 2^31 and give type 8; ten digits can exceed it and give 9. A percent
    // mask gives 12 like a mask with decimals, because the value behind 25 % is .25.
    EXPECT_EQ(s_pMasque(L"999 999 999")->wGetTypeFromMasque(), 8);
    EXPECT_EQ(s_pMasque(L"9 999 999 999")->wGetTypeFromMasque(), 9);
    EXPECT_EQ(s_pMasque(L"DiskSize")->wGetTypeFromMasque(), 9);
    EXPECT_EQ(s_pMasque(L"999 %")->wGetTypeFromMasque(), 12);
    EXPECT_EQ(s_pMasque(L"NumSystemMask")->wGetTypeFromMasque(), 12);
    r->GetPrefixeChiffre(&s, false);
    EXPECT_EQ(s_sNum(s), L"+");
    r->GetPostfixeChiffre(&s, false);
    EXPECT_EQ(s_sNum(s), L" $");
    struct {
        const wchar_t* pszMasque;
        const wchar_t* pszAttendu;
    } const tabN[] = {{L"", L"999 999 999 999 999"},
                      {L"9,99", L"9 999 999,99"},
                      {L"99 %", L"99 999 999 %"},
                      {L"999 999", L"999 999 999 999"},
                      {L"999;-999", L"999;-999"},
                      {L"9 999 999 999", L"9 999 999 999"}};
    for (const auto& c : tabN) {
        s_pMasque(c.pszMasque)->GetMasqueAvecNChiffres(&s, 10, false);
        EXPECT_EQ(s_sNum(s), c.pszAttendu) << c.pszMasque;
    }
    struct {
        const wchar_t* pszMasque;
        bool bNonSupporte;
        const wchar_t* pszCompatible;
    } const tabY[] = {{L"DiskSize", false, L"99 999 999 999 999 999"},
                      {L"999 %", true, L"999"},
                      {L"999;(999)", true, L"+999"},
                      {L"+999,99", false, L"+999,99"},
                      {L"999-", true, L"+999"},
                      {L" 999 ", false, L"999"}};
    // Percent, a separate negative part and a trailing sign count as unsupported. The replacement
    // drops the percent and moves the sign to the front: "999;(999)" and "999-" both give "+999".
    // Outer spaces are removed even though that mask is supported.
    for (const auto& c : tabY) {
        auto m = s_pMasque(c.pszMasque);
        EXPECT_EQ(m->bMasqueNonSupporteEnYQ9VI30(), c.bNonSupporte) << c.pszMasque;
        m->GetMasqueCompatibleYQ9VI30(&s);
        EXPECT_EQ(s_sNum(s), c.pszCompatible) << c.pszMasque;
    }
}

// ---- Regional formats ----

TEST(MasqueNumeriqueSysteme, SkeletonsAndRegionalFormats) {
    struct {
        int nChiffres, nDecimales;
        const wchar_t* pszAttendu;
    } const tab[] = {
        {5, 2, L"+    99 999,99"},
        {-1, 0, L"+99 999 999 999 999 999"},
        {17, 1, L"+99 999 999 999 999 999,9"},
        {16, 0, L"+9 999 999 999 999 999"},
        {0, 0, L"+     9"},
        {-2, 3, L"+     9,999"},
        {18, 0, L"+ 999 999 999 999 999 999"},
        {20, 2, L"+99 999 999 999 999 999 999,99"},
    };
    for (const auto& c : tab) {
        CTString s;
        CMasqueNumerique::sConstruitMasqueMonetaire(&s, c.nChiffres, c.nDecimales, L' ', L',');
        EXPECT_EQ(s_sNum(s), c.pszAttendu) << c.nChiffres << " " << c.nDecimales;
    }
    struct {
        int nDecimales, nOrdre;
        const wchar_t* pszAttendu;
    } const tabNombre[] = {{2, 0, L"(99 999 999 999 999 999,99)"}, {0, 1, L"+99 999 999 999 999 999"},
                           {1, 2, L"+ 99 999 999 999 999 999,9"},  {-1, 3, L"99 999 999 999 999 999, +"},
                           {0, 4, L"99 999 999 999 999 999 +"},    {0, 9, L"+99 999 999 999 999 999"}};
    // nOrdre says where the sign goes: 0 parentheses, 1 in front, 2 in front with a space, 3 and 4
    // behind. A value outside this range, such as 9, is treated as 1.
    for (const auto& c : tabNombre) {
        const STFormatNombre st{c.nDecimales, L",", L" ", c.nOrdre};
        CTString s;
        CMasqueNumerique::FormatNumeriqueVersMasqueKV(&st, &s);
        EXPECT_EQ(s_sNum(s), c.pszAttendu) << c.nOrdre;
    }
    const std::wstring b = L"99 999 999 999 999 999,99";
    struct {
        int nPositif, nNegatif;
        std::wstring sAttendu;
    } const tabMonnaie[] = {
        {3, 8, L"+" + b + L" $"},           {0, 1, L"+$" + b},
        {1, 5, L"+" + b + L"$"},            {0, 0, L"($" + b + L")"},
        {3, 15, L"(" + b + L" $)"},         {2, 9, L"+$ " + b},
        {2, 16, L"($ " + b + L")"}, {3, 1, b + L" $;-$" + b}, {1, 3, L"" + b + L"$;$" + b + L"-"},
    };
    // One mask is enough when both orders place the symbol alike, as with 3 and 8. When they
    // differ, as with 3 and 1, two parts are written, one for positive and one for negative
    // values. The symbol stands as '$' in the mask, here in place of the given "€".
    for (const auto& c : tabMonnaie) {
        const STFormatMonetaire st{2, L",", L" ", c.nPositif, c.nNegatif, L"€"};
        CTString s;
        CMasqueNumerique::FormatMonetaireVersMasqueKV(&st, &s);
        EXPECT_EQ(s_sNum(s), c.sAttendu) << c.nPositif << " " << c.nNegatif;
    }
}

TEST(MasqueNumeriqueSysteme, LanguageInformation) {
    CInfoLangueNum info;
    // Number mode: the number format's separators.
    auto p = s_pMasque(L"999 999,999");
    p->vSetInfoLangueMasque(&info, 4, 0);
    EXPECT_EQ(p->cGetSepDecimalAffEffectif(), L'.');
    EXPECT_EQ(p->cGetSepMillierAffEffectif(), L',');
    EXPECT_EQ(s_sAffiche(*p, L"1234.5"), L"1,234.500");
    // A space as thousands separator becomes a no-break space on request.
    info.m_stNombre = {0, 1, {2, L",", L" ", 1}};
    p->vSetInfoLangueMasque(&info, 4, 0);
    EXPECT_EQ(p->cGetSepMillierAffEffectif(), L'\u00A0');
    EXPECT_EQ(p->cGetSepDecimalAffEffectif(), L',');
    // The system's format: the shared separators.
    info.m_stNombre.bFormatSysteme = 1;
    p->vSetInfoLangueMasque(&info, 4, 0);
    EXPECT_EQ(p->cGetSepMillierAffEffectif(), CMasqueNumerique::cGetSeparateurMillier());
    // A currency mask: the currency format's separators, and its symbol
    // unless the holder shows a currency value (flag 1).
    auto q = s_pMasque(L"999 999,99 $");
    q->vSetInfoLangueMasque(&info, 4, 0);
    EXPECT_EQ(s_sAffiche(*q, L"1234.5"), L"1,234.50 US$");
    auto r = s_pMasque(L"NumSystemMask");
    // With flag 1 the symbol "US$" is not put in: the value shows "€" while the separators still
    // come from the currency format.
    r->vSetInfoLangueMasque(&info, 4 | 1, 0);
    EXPECT_EQ(s_sNum(CTString(r->pszGetMasqueNumSelonSaisie(false))), L"+$99 999 999 999 999 999,99");
    EXPECT_EQ(s_sAffiche(*r, L"-1234.5"), L"-€1,234.50");
    // Separators with the currency format (flag 2), number system mask with
    // the currency format's decimals.
    info.m_stNombre = {0, 0, {0, L"!", L"'", 1}};
    auto t = s_pMasque(L"MoneySystemMask");
    t->vSetInfoLangueMasque(&info, 4 | 2, 0);
    EXPECT_EQ(s_sNum(CTString(t->pszGetMasqueNumSelonSaisie(false))), L"+99 999 999 999 999 999,99");
    EXPECT_EQ(t->cGetSepDecimalAffEffectif(), L'.');
    // A language without separators keeps usable ones.
    info.m_stNombre = {0, 0, {0, L"", L"", 1}};
    p->vSetInfoLangueMasque(&info, 4, 0);
    EXPECT_EQ(p->cGetSepMillierAffEffectif(), L' ');
    EXPECT_NE(p->cGetSepDecimalAffEffectif(), 0);
    p.reset();
    q.reset();
    r.reset();
    t.reset();
    EXPECT_EQ(info.m_nReferences, 1);
}

TEST(MasqueNumeriqueSysteme, RoundingToText) {
    struct {
        double d;
        int nDec;
        const wchar_t* pszAttendu;
    } const tab[] = {{1.5, 2, L"1.5"}, {2, 2, L"2."}, {0, 0, L"0"}, {-3.14159, 3, L"-3.142"}, {1e20, 1, L"100000000000000000000."}};
    // Zeros at the end are cut but the point stays: 2 with two decimals is "2.", 1.5 is "1.5".
    // With no decimals there is no point.
    for (const auto& c : tab) {
        CAny a, r;
        a.__SetType(ANYTYPE_KLR8);
        a.SetValue(&c.d);
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, c.nDec, s_pszErreurPlus);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
        EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLPSTRW);
        EXPECT_STREQ(psz, c.pszAttendu) << c.d;
    }
    // The largest double with far too many decimals: clamped to 50, the
    // whole text written (printf's own digits).
    {
        const double d = -1.7976931348623157e308;
        CAny a, r;
        a.__SetType(ANYTYPE_KLR8);
        a.SetValue(&d);
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, 100000, s_pszErreurPlus);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
        // The sign, 309 digits, the point and 50 decimals make 361 characters, so 600 leaves room.
        // The decimals are all zero and are cut below, which leaves 1 + 309 + 1.
        std::vector<wchar_t> sz(600);
        std::swprintf(sz.data(), sz.size(), L"%.50f", d);
        std::wstring sAttendu = sz.data();
        while (sAttendu.back() == L'0') sAttendu.pop_back();
        EXPECT_EQ(std::wstring(psz), sAttendu);
        EXPECT_EQ(sAttendu.size(), 1u + 309u + 1u);
    }
    {
        const double d = std::nan("");
        CAny a, r;
        a.__SetType(ANYTYPE_KLR8);
        a.SetValue(&d);
        // NaN has no digits to write, so the error callback is asked; ##### shows that it counts
        // as an overflow.
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, 2, s_pszErreurDieses);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz, L"#####");
        // Null counts as 0.
        a.SetNull();
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, 2, s_pszErreurDieses);
        ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz, L"0.");
    }
    {
        CMoney m{};
        ASSERT_NE(pstChaineVersMonetaire(&m, L"-12.34567"), nullptr);
        CAny a, r;
        a.__SetType(ANYTYPE_KLCY);
        a.SetValue(&m);
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, 2, s_pszErreurPlus);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz, L"-12.35");
        a.SetNull();
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, 2, s_pszErreurPlus);
        EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLDSTRW);
    }
}

// Types 11 and 13 go through the value's own text: the virtual machine's
// conversions are bound.
TEST_F(AnyVMTest, MasqueNumeriqueArrondiTexteDeLaValeur) {
    struct {
        float f;
        int nDec;
        const wchar_t* pszAttendu;
    } const tab[] = {{2.25f, 1, L"2.3"}, {2.5f, 3, L"2.5"}, {-0.125f, 2, L"-0.13"}, {1e-3f, 0, L"0"}};
    // 2.25 and 0.125 are exact in binary, so they are true halves: 2.3 and -0.13 show rounding
    // away from zero, where printf in its usual mode gives 2.2 and -0.12.
    for (const auto& c : tab) {
        CAny a, r;
        a.__SetType(ANYTYPE_KLR4);
        a.SetValue(&c.f);
        CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, c.nDec, s_pszErreurPlus);
        const wchar_t* psz = nullptr;
        ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
        EXPECT_STREQ(psz, c.pszAttendu) << c.f;
    }
    CAny a, r;
    int n = 5;
    a.__SetType(ANYTYPE_KLI4);
    a.SetValue(&n);
    CMasqueNumerique::NumeriqueVersChaineArrondi(a, &r, 1, s_pszErreurPlus);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"");
}

TEST(MasqueNumeriqueSysteme, TimesAndDividedBy100) {
    struct {
        const wchar_t *pszTexte, *pszFois, *pszDivise;
    } const tab[] = {
        {L"0", L"0", L"0"},           {L"0.5", L"50", L"0.005"},   {L"12", L"1200", L".12"},
        {L"5", L"500", L"0.05"},      {L"1200", L"120000", L"12"}, {L"-1.5", L"-150", L"-0.015"},
        {L"0.05", L"5", L"0.0005"},   {L"0.001", L"0.1", L"0.00001"}, {L"1.2345", L"123.45", L"0.012345"},
        {L"50", L"5000", L".5"},      {L"123.", L"12300", L"1.23"},
    };
    // Text goes in and text comes out, so 0.001 / 100 is 0.00001 with no exponent. Zeros left at
    // the end go: 1200 gives 12. A result below 1 may come with or without its leading zero, ".12"
    // but "0.05", and the table expects each exactly.
    for (const auto& c : tab) {
        CTString s;
        CMasqueNumerique::_MultipleStrPar100(c.pszTexte, &s);
        EXPECT_EQ(s_sNum(s), c.pszFois) << c.pszTexte;
        CMasqueNumerique::_DiviseStrPar100(c.pszTexte, &s);
        EXPECT_EQ(s_sNum(s), c.pszDivise) << c.pszTexte;
    }
}

// The language information is set first, so the result shows that forced settings win over it. Of
// "'x" the first character alone is used, and the 40-character currency symbol is cut to 32. A
// second mask, made later and without language information, gets the forced separators too. The
// child reports through its exit code, and _Exit runs no destructors.
TEST(MasqueNumeriqueSysteme, ForcedSharedSettings) {
    // The forced settings stay for the life of the process: checked in a
    // child process.
    EXPECT_EXIT(
        {
            auto p = s_pMasque(L"999 999,99 $");
            CInfoLangueNum info;
            p->vSetInfoLangueMasque(&info, 4, 0);
            CMasqueNumerique::SetInternationnalParam(CMasqueNumerique::ePARAMETREINT_SEP_DECIMAL, L".");
            CMasqueNumerique::SetInternationnalParam(CMasqueNumerique::ePARAMETREINT_SEP_MILLIER, L"'x");
            CMasqueNumerique::SetInternationnalParam(CMasqueNumerique::ePARAMETREINT_DEVISE,
                                                     L"0123456789012345678901234567890123456789");
            const bool bOk = s_sAffiche(*p, L"1234.5") == L"1'234.50 01234567890123456789012345678901" &&
                             s_sAffiche(*s_pMasque(L"999 999,99"), L"1234.5") == L"1'234.50";
            std::_Exit(bOk ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
