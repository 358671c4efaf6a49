// Graphic strings: one table of (text, function, result, value, rest) over
// the tests and extractions: image-only texts, links with their rest and
// their escapes, hidden values of two pairs, gradients only at the start,
// tree identifiers, and texts cut short after an escape character; then the
// link as a language value, zeros kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/strings/Tstring.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "gui/habillage/ChaineGraphique.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_chainegraphique {

// '~' stands for the escape character in the cases below.
std::wstring E(const wchar_t* psz) {
    std::wstring s(psz);
    for (wchar_t& c : s)
        if (c == L'~') c = CHAINEGRAPHIQUE_ESC;
    return s;
}

std::wstring sDe(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

enum EFonction {
    CADRAGE,
    CENTRE,
    DROITE,
    IMAGE,
    IMAGE_SEULE,
    POLICE,
    VALEUR,
    DEGRADE,
    ARBRE,
    LIEN,      // bExtraitGLien: value the link, rest the rest
    LIEN_STR,  // bChaineGraphiquegLienStr
    SOUS_CHAINE,  // _bExtraitSousChaineGraphique with "[" and "]"
};

struct Cas {
    const wchar_t* pszTexte;
    EFonction eFonction;
    bool bResultat;
    const wchar_t* pszValeur;  // null: not checked
    const wchar_t* pszReste;   // null: not checked
};

using ChaineGraphique = AnyVMTest;

TEST_F(ChaineGraphique, TestsEtExtractions) {
    const Cas cas[] = {
        {L"~B[picture]", IMAGE_SEULE, true, nullptr, nullptr},
        {L"~B[picture]Caption", IMAGE_SEULE, false, nullptr, nullptr},
        {L"x~B[picture]", IMAGE_SEULE, false, nullptr, nullptr},
        {L"~B[a]]", IMAGE_SEULE, false, nullptr, nullptr},
        {L"~B[picture", IMAGE_SEULE, false, nullptr, nullptr},
        {L"~B", IMAGE_SEULE, false, nullptr, nullptr},
        {L"x~B[picture]y", IMAGE, true, nullptr, nullptr},
        {L"x~", IMAGE, false, nullptr, nullptr},
        {L"ab~CDcd", CADRAGE, true, nullptr, nullptr},
        {L"ab~CDcd", DROITE, true, nullptr, nullptr},
        {L"ab~CDcd", CENTRE, false, nullptr, nullptr},
        {L"~CC", CENTRE, true, nullptr, nullptr},
        {L"~C", CENTRE, false, nullptr, nullptr},
        {L"C~", CADRAGE, false, nullptr, nullptr},
        {L"a~PCb", POLICE, true, nullptr, nullptr},
        {L"a~P", POLICE, false, nullptr, nullptr},
        // Links: the target and the text around it.
        {L"row~Ktarget~K end", LIEN, true, L"target", L"row end"},
        {L"row~Ktarget~K end", LIEN_STR, true, L"target", nullptr},
        {L"~Ka\\n2~K", LIEN, true, L"a\n2", L""},
        {L"~Ka\\\\b~K", LIEN, true, L"a\\b", nullptr},
        {L"~Ka\\xb~K", LIEN, true, L"a\\xb", nullptr},
        {L"~Ka\\\\\\nb~K", LIEN, true, L"a\\\nb", nullptr},
        {L"~Kab\\~Kz", LIEN, true, L"ab\\", L"z"},  // a backslash at the end of the target stays
        {L"~K~K", LIEN, true, L"", L""},
        {L"row~Kalone", LIEN, false, nullptr, L"row~Kalone"},  // no partner: the whole text
        {L"row~Kalone", LIEN_STR, false, nullptr, nullptr},
        {L"row~", LIEN, false, nullptr, L"row~"},
        {L"~K", LIEN, false, nullptr, nullptr},
        // Hidden values: the first pair, then a second pair after it.
        {L"Name~V12~V~V34~V", VALEUR, true, L"1234", nullptr},
        {L"Name~V12~V", VALEUR, true, L"12", nullptr},
        {L"Name~V12~V tail ~V34", VALEUR, true, L"12", nullptr},
        {L"Name~V12", VALEUR, false, nullptr, nullptr},
        {L"~V~V~V~V", VALEUR, true, L"", nullptr},
        {L"~V1~V~", VALEUR, true, L"1", nullptr},
        // Gradients only at the very start.
        {L"~A(1,2,3,4)text", DEGRADE, true, L"1,2,3,4", nullptr},
        {L"~A()", DEGRADE, true, L"", nullptr},
        {L"~A(", DEGRADE, false, nullptr, nullptr},
        {L"~A(1,2", DEGRADE, false, nullptr, nullptr},
        {L"x~A(1,2,3,4)", DEGRADE, false, nullptr, nullptr},
        {L"~A[1,2,3,4]", DEGRADE, false, nullptr, nullptr},
        {L"~", DEGRADE, false, nullptr, nullptr},
        {L"~I12~Irest", ARBRE, true, L"12", nullptr},
        {L"~I12", ARBRE, false, nullptr, nullptr},
        // The sub-string extraction itself: the rest starts as the whole text.
        {L"a[b]c[d]", SOUS_CHAINE, true, L"b", L"ac[d]"},
        {L"a[b", SOUS_CHAINE, false, L"before", L"a[b"},
        {L"ab]", SOUS_CHAINE, false, L"before", L"ab]"},
        {L"", SOUS_CHAINE, false, L"before", L""},
    };
    for (const Cas& c : cas) {
        const std::wstring sTexte = E(c.pszTexte);
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cas));
        const wchar_t* psz = sTexte.c_str();
        CTString sValeur(L"before"), sReste(L"before");
        bool b = false;
        switch (c.eFonction) {
            case CADRAGE: b = bChaineGraphiqueCadrage(psz); break;
            case CENTRE: b = bChaineGraphiqueCadrageCentre(psz); break;
            case DROITE: b = bChaineGraphiqueCadrageDroite(psz); break;
            case IMAGE: b = bChaineGraphiqueImage(psz); break;
            case IMAGE_SEULE: b = bChaineGraphiqueImageOnly(psz); break;
            case POLICE: b = bChaineGraphiquePolice(psz); break;
            case VALEUR: b = bChaineGraphiquegARecuperer(psz, &sValeur); break;
            case DEGRADE: b = bChaineGraphiqueFondDegrade(psz, &sValeur); break;
            case ARBRE: b = bChaineGraphiqueArbreID(psz, &sValeur); break;
            case LIEN: b = bExtraitGLien(psz, &sValeur, &sReste); break;
            case LIEN_STR: b = bChaineGraphiquegLienStr(psz, &sValeur); break;
            case SOUS_CHAINE: b = _bExtraitSousChaineGraphique(psz, &sValeur, L"[", L"]", &sReste); break;
        }
        EXPECT_EQ(b, c.bResultat);
        if (c.pszValeur) {
            EXPECT_EQ(sDe(sValeur), E(c.pszValeur));
        }
        if (c.pszReste) {
            EXPECT_EQ(sDe(sReste), E(c.pszReste));
        }
    }

    // Null texts and outputs.
    EXPECT_FALSE(bChaineGraphiqueCadrage(nullptr));
    EXPECT_FALSE(bChaineGraphiqueImageOnly(nullptr));
    EXPECT_FALSE(bChaineGraphiqueFondDegrade(nullptr, nullptr));
    EXPECT_TRUE(bChaineGraphiqueFondDegrade(E(L"~A(1)").c_str(), nullptr));
    EXPECT_FALSE(bChaineGraphiquegARecuperer(nullptr, nullptr));
    EXPECT_FALSE(bExtraitGLien(E(L"~Ka~K").c_str(), nullptr, nullptr));
    EXPECT_TRUE(bChaineGraphiquegLien(E(L"~Ka~K").c_str(), nullptr));
    CTString sReste(L"x");
    EXPECT_FALSE(_bExtraitSousChaineGraphique(nullptr, nullptr, L"[", L"]", &sReste));
    EXPECT_EQ(sDe(sReste), L"");
}

TEST_F(ChaineGraphique, LienEnValeurDuLangage) {
    CAny clValeur;
    ASSERT_TRUE(bChaineGraphiquegLien(E(L"x~Ka\\0b\\nc~Ky").c_str(), &clValeur));
    EXPECT_EQ(clValeur.nGetTypeCode(), ANYTYPE_KLDSTRW);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(clValeur.nGetPCWSTR(&psz), 0);
    ASSERT_NE(psz, nullptr);
    // The zero is kept inside the value: a, 0, b, line feed, c.
    const wchar_t attendu[] = {L'a', 0, L'b', L'\n', L'c', 0};
    EXPECT_EQ(std::memcmp(psz, attendu, sizeof attendu), 0);
    // Without a pair the value is left as it was.
    ASSERT_FALSE(bChaineGraphiquegLien(E(L"x~Ka").c_str(), &clValeur));
    ASSERT_EQ(clValeur.nGetPCWSTR(&psz), 0);
    EXPECT_EQ(psz[0], L'a');
}

}  // namespace essai_chainegraphique
