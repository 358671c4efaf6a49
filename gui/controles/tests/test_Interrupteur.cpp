// The check box's model: option values and their conversions, appearance
// codes, captions from one text, the persistent text, the check-box record
// read from hand-made bytes, the style properties and the language change;
// in a window, the user modification, the remembered values and the
// automatic context menu.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/controles/ControleurChampInterrupteur_QT.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/controles/Selecteur.h"
#include "gui/draw/Police.h"
#include "gui/draw/tests/FixturePeintreEssai.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/VueBase_QT.h"
#include "gui/menu/Menu.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/valeurs/LogFont96.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_interrupteur {

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

// A check box that stands in a table column.
class CInterrupteurColonne : public CInterrupteur {
public:
    bool vbEstChampColTable(CColonneDeTable** pp = nullptr) override {
        if (pp) *pp = nullptr;
        return true;
    }
};

template <class T = CInterrupteur>
T* pclCreeIrp(int nOptions) {
    void* pv = nullptr;
    EXPECT_EQ(hResCreeChamp<T>(&pv), 0);
    T* pcl = dynamic_cast<T*>(static_cast<CObjet*>(pv));
    for (int i = 0; i < nOptions; ++i) pcl->AjouteOptionEtendue((L"Option " + std::to_wstring(i + 1)).c_str());
    return pcl;
}

std::wstring sTexteIrp(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

CAny TexteIrp(const wchar_t* psz) {
    CAny cl;
    SetCAnyTexte(&cl, psz);
    return cl;
}
CAny EntierIrp(int n) {
    CAny cl;
    SetCAnyEntier(&cl, n);
    return cl;
}
CAny NullIrp() {
    CAny cl;
    SetCAnyTexte(&cl, L"");
    cl.SetNull();
    return cl;
}

}  // namespace test_interrupteur

using namespace test_interrupteur;

TEST(Interrupteur, Identite) {
    CInterrupteur* pcl = pclCreeIrp(0);
    EXPECT_EQ(pcl->dwGetId(), 5u);
    EXPECT_EQ(pcl->_nvGetNomTypeID(), 754);
    EXPECT_STREQ(pcl->pszGetClassName(), L"BUTTON");
    COption* p = pcl->pclCreateOption(0);
    EXPECT_EQ(p->nGetIDObjet(), 50);
    EXPECT_EQ(p->eGetValeur(), COption::DECOCHE);
    EXPECT_EQ(p->nGetApparence(), 5);
    p->nRelease();
    void* pv = nullptr;
    ASSERT_EQ(COptionSelecteur::hResCreateInstance(&pv), 0);
    auto* pSel = static_cast<COption*>(static_cast<CObjet*>(pv));
    EXPECT_EQ(pSel->nGetIDObjet(), 51);
    EXPECT_EQ(pSel->eGetValeur(), COption::INDETERMINE);
    EXPECT_THROW(pSel->xSet_PropValeur(EntierIrp(1), nullptr), CXPropNomImplemente);
    pSel->nRelease();
    pcl->nRelease();
}

// Writing an option's value: texts, integers, NULL, -1 with and without
// three states.
TEST(Interrupteur, ValeurOption) {
    struct Cas {
        const char* pszNom;
        CAny clValeur;
        bool bTroisEtat;
        int eAttendu;
        bool bNull;
    };
    const Cas cas[] = {
        {"Oui checks", TexteIrp(L"Oui"), false, COption::COCHE, false},
        {"non unchecks", TexteIrp(L"non"), false, COption::DECOCHE, false},
        {"2 checks", TexteIrp(L"2"), false, COption::COCHE, false},
        {"0 unchecks", EntierIrp(0), false, COption::DECOCHE, false},
        {"-1 with three states", EntierIrp(-1), true, COption::INDETERMINE, false},
        {"NULL unchecks, read back as NULL", NullIrp(), false, COption::DECOCHE, true},
        {"a text that does not convert leaves it", TexteIrp(L"abc"), false, COption::COCHE, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        COption o(nullptr, L"o", 0, COption::COCHE, 0, c.bTroisEtat);
        o.xSet_PropValeur(c.clValeur, nullptr);
        EXPECT_EQ(o.eGetValeur(), c.eAttendu);
        CAny cl;
        o.GetValeurLangage(&cl);
        EXPECT_EQ(cl.bIsNull(), c.bNull);
    }
    COption o(nullptr, L"o", 0, COption::COCHE, 0, false);
    EXPECT_THROW(o.xSet_PropValeur(EntierIrp(-1), nullptr), CXError);
    EXPECT_EQ(o.eGetValeur(), COption::COCHE);
    COption o3(nullptr, L"o", 0, COption::INDETERMINE, 0, true);
    EXPECT_THROW(o3.xSet_PropTroisEtat(EntierIrp(0), nullptr), CXError);
    EXPECT_TRUE(o3.bGetTroisEtat());
    CAny cl;
    o3.GetValeurLangage(&cl);
    EXPECT_EQ(nGetINTFromCAny(cl), -1);
}

// Etat: bit 0x4000 makes the option visible first; states above 4 ignored.
TEST(Interrupteur, EtatOption) {
    COption o(nullptr, L"o", COption::ETAT_INVISIBLE, COption::DECOCHE, 0);
    o.xSet_PropEtat(EntierIrp(0x4000), nullptr);
    EXPECT_EQ(o.eGetEtat(), 0);
    EXPECT_TRUE(o.bEstVisible());
    o.xSet_PropVisible(EntierIrp(0), nullptr);
    o.xSet_PropEtat(EntierIrp(0x4002), nullptr);
    EXPECT_TRUE(o.bGetVisibleFlag());
    EXPECT_EQ(o.eGetEtat(), 2);
    EXPECT_FALSE(o.bEstVisible());
    o.xSet_PropEtat(EntierIrp(7), nullptr);
    EXPECT_EQ(o.eGetEtat(), 2);
    o.SetEtat(L'G');
    EXPECT_EQ(o.cGetEtat(), L'G');
    o.SetPosition(L'I');
    EXPECT_EQ(o.cGetPosition(), L'I');
}

// Appearance: the value's group, greyed whatever the mouse does.
TEST(Interrupteur, Apparence) {
    struct Cas {
        int eValeur, eEtat;
        bool bSurvole, bEnfonce, bUtilisateur;
        int nAttendu;
    };
    const Cas cas[] = {
        {1, 0, false, false, false, 1}, {1, 0, true, true, true, 2}, {1, 0, false, true, true, 4},
        {1, 0, true, false, true, 4},   {2, 0, false, true, false, 6}, {3, 0, false, false, false, 9},
        {1, 4, true, true, true, 3},    {2, 4, true, false, true, 7}, {3, 4, false, true, false, 11},
        {7, 0, false, false, false, 11},
    };
    for (const Cas& c : cas) {
        COption o(nullptr, L"o", c.eEtat, c.eValeur, 0, true);
        o.bModifyAppearance(c.bSurvole, c.bEnfonce, c.bUtilisateur);
        EXPECT_EQ(o.nGetApparence(), c.nAttendu) << c.eValeur << "/" << c.eEtat;
    }
}

// One option: the first option's value; three in a table column: one text;
// 0 options: false and writes ignored.
TEST(Interrupteur, ValeurControle) {
    CInterrupteur* pcl = pclCreeIrp(3);
    pcl->SetValeurLangage(EntierIrp(1));
    CAny cl;
    pcl->GetValeurLangage(&cl);
    EXPECT_TRUE(bGetBOOLFromCAny(cl));
    EXPECT_EQ(pcl->eGetCheck(1), COption::DECOCHE);
    pcl->nRelease();

    auto* pclCol = pclCreeIrp<CInterrupteurColonne>(3);
    EXPECT_EQ(std::wstring(pclCol->GetValeurDefautMultiDansChaine().pszGet()), L"0;0;0");
    pclCol->SetValeurLangage(TexteIrp(L"1;0"));
    EXPECT_EQ(pclCol->eGetCheck(0), COption::COCHE);
    EXPECT_EQ(pclCol->eGetCheck(2), COption::DECOCHE);
    CAny clCol;
    pclCol->GetValeurLangage(&clCol);
    EXPECT_EQ(sTexteIrp(clCol), L"1;0;0");
    pclCol->nRelease();

    CInterrupteur* pclVide = pclCreeIrp(0);
    pclVide->SetValeurLangage(EntierIrp(1));
    CAny clVide;
    pclVide->GetValeurLangage(&clVide);
    EXPECT_FALSE(bGetBOOLFromCAny(clVide));
    pclVide->nRelease();
}

// The click cycles with and without three states.
TEST(Interrupteur, CycleClic) {
    CInterrupteur* pcl = pclCreeIrp(1);
    pcl->_ChangeValeurOption(0);
    EXPECT_EQ(pcl->eGetCheck(0), COption::COCHE);
    pcl->_ChangeValeurOption(0);
    EXPECT_EQ(pcl->eGetCheck(0), COption::DECOCHE);
    pcl->SetTroisEtat(true);
    pcl->_ChangeValeurOption(0);
    pcl->_ChangeValeurOption(0);
    EXPECT_EQ(pcl->eGetCheck(0), COption::INDETERMINE);
    pcl->_ChangeValeurOption(0);
    EXPECT_EQ(pcl->eGetCheck(0), COption::DECOCHE);
    EXPECT_EQ(CInterrupteur::snGetValeurOption3EtatApresClic(0), 1);
    EXPECT_EQ(CInterrupteur::snGetValeurOption3EtatApresClic(1), -1);
    EXPECT_EQ(CInterrupteur::snGetValeurOption3EtatApresClic(-1), 0);
    EXPECT_EQ(CInterrupteur::snGetValeurOption3EtatApresClic(5), -1);
    pcl->nRelease();
}

TEST(Interrupteur, LibellesDepuisUnTexte) {
    CInterrupteur* pcl = pclCreeIrp(3);
    pcl->SetLibelleOption(L"A\t\tC");
    EXPECT_STREQ(pcl->pszGetLibelleOption(0), L"A");
    EXPECT_STREQ(pcl->pszGetLibelleOption(1), L"Option 2");
    EXPECT_STREQ(pcl->pszGetLibelleOption(2), L"C");
    pcl->SetTabLibelle(L"X\tY\nTitre");
    EXPECT_STREQ(pcl->pszGetLibelleOption(0), L"X");
    EXPECT_STREQ(pcl->pszGetLibelleOption(1), L"Y");
    EXPECT_STREQ(pcl->pszGetLibelle(), L"Titre");
    pcl->nRelease();
}

// The persistent text: fewer pieces, or an unknown one, leave options.
TEST(Interrupteur, TextePersistant) {
    CInterrupteur* pcl = pclCreeIrp(3);
    pcl->SetTroisEtat(true);
    pcl->SetTextePersistant(L"x, ,?");
    CTString s;
    pcl->GetTextePersistant(&s);
    EXPECT_STREQ(s.pszGet(), L"x, ,?");
    pcl->SetTextePersistant(L" ,y");
    pcl->GetTextePersistant(&s);
    EXPECT_STREQ(s.pszGet(), L" , ,?");
    pcl->nRelease();
}

TEST(Interrupteur, NombreColonne) {
    CInterrupteur* pcl = pclCreeIrp(3);
    pcl->xSet_PropNombreColonne(EntierIrp(2), nullptr);
    EXPECT_EQ(pcl->nGetNbColonne(), 2);
    pcl->xSet_PropNombreColonne(EntierIrp(3), nullptr);
    pcl->xSet_PropNombreColonne(EntierIrp(0), nullptr);
    EXPECT_EQ(pcl->nGetNbColonne(), 2);
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// Record

namespace test_interrupteur {

// An option record of a version (14 full, 13 ends after the help number,
// 9 or less the old form).
void OptionIrp(CKVBuffer& b, const wchar_t* psz, uint32_t nVersion, int32_t eEtat = 0) {
    b.SetString(psz);
    if (nVersion <= 9) {
        b << uint32_t(eEtat) << int32_t{0};
        return;
    }
    b << nVersion << eEtat << int32_t{1} << int32_t{1};
    b.SetString(L"bulle");
    if (nVersion >= 11) b << int32_t{0};
    if (nVersion < 12) return;
    const size_t nTaille = b.nGetOffset();
    b << uint32_t{0};
    if (nVersion >= 13) b << int32_t{77};
    if (nVersion >= 14) {
        b.SetString(L"sous");
        b.SetString(L"img.png");
        b << int32_t{1} << int32_t{40} << int32_t{0};
        b.SetString(L"R");
    }
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<uint32_t>(nFin - nTaille);
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// A check-box record of a version with n options of version nVersionOption;
// nExtra bytes of a newer writer before the end.
std::vector<uint8_t> RecordIrp(uint32_t nVersion, int32_t nColonnes, int32_t nOptions, uint32_t nVersionOption,
                            int nExtra = 0, int nOptionsEcrites = -1) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b << nVersion << nColonnes << nOptions;
    for (int i = 0; i < (nOptionsEcrites < 0 ? nOptions : nOptionsEcrites); ++i)
        OptionIrp(b, (L"O" + std::to_wstring(i + 1)).c_str(), nVersionOption, i == 0 ? 4 : 0);
    b.SetString(L"");
    b << int32_t{1};
    if (nVersion >= 3) b << int32_t{1};
    const size_t nTaille = b.nGetOffset();
    if (nVersion >= 4) b << uint32_t{0};
    if (nVersion >= 5) b << int32_t{1};
    if (nVersion >= 6) b << int32_t{1} << int32_t{0};
    if (nVersion >= 8) b << int32_t{1};
    if (nVersion >= 9) b << int32_t{0} << int32_t{0};
    if (nVersion >= 10) b << int32_t{1};
    if (nVersion >= 11) b << int32_t{1} << int32_t{0};
    if (nVersion >= 12) b << int32_t{1};
    if (nVersion >= 13) b << int32_t{1};
    if (nVersion >= 14) CBitOptionFaa(0, 0).SerializeAll(b);
    if (nVersion >= 15) b << int32_t{1};
    for (int i = 0; i < nExtra; ++i) b << uint8_t{0xAB};
    if (nVersion >= 4) {
        const size_t nFin = b.nGetOffset();
        b.Seek(static_cast<long>(nTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << static_cast<uint32_t>(nFin - nTaille);
        b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// Reads the bytes; answers the error code (0 when read) and whether the
// reader ended at the end.
int nLitIrp(CInterrupteur* pcl, const std::vector<uint8_t>& v, bool* pbAuBout = nullptr) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    try {
        pcl->xDeserialiseInterrupteur(b);
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    if (pbAuBout) *pbAuBout = b.nGetOffset() == b.nGetSize();
    return nErreur;
}

}  // namespace test_interrupteur

TEST(Interrupteur, LectureEnregistrement) {
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        int nOptionsAvant;
        int nOptions, nProportionnel, bNatif, bCompacte;
        const wchar_t* pszSous;
        int nAide;
    };
    const Cas cas[] = {
        {"version 3, more options than columns", RecordIrp(3, 1, 3, 14), 1, 3, 0, 0, 0, L"sous", 77},
        {"version 3, as many columns as options", RecordIrp(3, 3, 3, 14), 1, 3, 1, 0, 0, L"sous", 77},
        {"version 12: compact 0", RecordIrp(12, 2, 2, 14), 5, 2, 1, 1, 0, L"sous", 77},
        {"version 20 skipped by its size", RecordIrp(20, 2, 2, 14, 9), 2, 2, 1, 1, 1, L"sous", 77},
        {"option version 13 ends after the help number", RecordIrp(15, 1, 1, 13), 0, 1, 1, 1, 1, L"", 77},
        {"option version 9: old form", RecordIrp(15, 1, 2, 9), 0, 2, 1, 1, 1, L"", 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CInterrupteur* pcl = pclCreeIrp(c.nOptionsAvant);
        pcl->SetCompacteOption(true);
        bool bAuBout = false;
        EXPECT_EQ(nLitIrp(pcl, c.v, &bAuBout), 0);
        EXPECT_TRUE(bAuBout);
        ASSERT_EQ(pcl->nGetNbOption(), c.nOptions);
        EXPECT_EQ(pcl->bGetColonnesProportionnelles(), c.nProportionnel != 0);
        EXPECT_EQ(pcl->vbChampNatif(), c.bNatif != 0);
        EXPECT_EQ(pcl->bGetCompacteOption(), c.bCompacte != 0);
        EXPECT_STREQ(pcl->pszGetLibelleOption(1 % c.nOptions), c.nOptions > 1 ? L"O2" : L"O1");
        EXPECT_EQ(pcl->pclGetOption(0)->eGetEtat(), 4);
        EXPECT_STREQ(pcl->pclGetOption(0)->sGetSousLibelle().pszGet(), c.pszSous);
        EXPECT_EQ(pcl->pclGetOption(0)->nGetNumHelp(), c.nAide);
        pcl->nRelease();
    }
}

// Bad records: versions out of range, a damaged option count, a record cut
// short; the options stay, the reader at the end.
TEST(Interrupteur, EnregistrementsFautifs) {
    std::vector<uint8_t> vCourt = RecordIrp(15, 1, 2, 14);
    vCourt.resize(vCourt.size() - 6);
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        int nErreur;
        bool bOptionsGardees;
    };
    const Cas cas[] = {
        {"version 1", RecordIrp(1, 1, 0, 14), 10014, true},
        {"version 105", RecordIrp(105, 1, 0, 14), 10084, true},
        {"negative option count", RecordIrp(15, 1, -3, 14, 0, 0), 10011, true},
        {"huge option count", RecordIrp(15, 1, 1000000, 14, 0, 1), 10011, true},
        {"cut short", vCourt, 10011, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CInterrupteur* pcl = pclCreeIrp(4);
        bool bAuBout = false;
        EXPECT_EQ(nLitIrp(pcl, c.v, &bAuBout), c.nErreur);
        EXPECT_TRUE(bAuBout);
        if (c.bOptionsGardees) {
            EXPECT_EQ(pcl->nGetNbOption(), 4);
        }
        pcl->nRelease();
    }
}

// What the writer writes reads back the same.
TEST(Interrupteur, AllerRetour) {
    CInterrupteur* pcl = pclCreeIrp(3);
    pcl->SetTroisEtat(true);
    pcl->SetCheck(1, COption::COCHE);
    pcl->pclGetOption(2)->SetValeurRenvoyee(L"val");
    pcl->pclGetOption(2)->SetState(COption::ETAT_GRISE);
    pcl->SetInvisibleSiZero(true);
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    pcl->SerialiseInterrupteur(b, false);
    const std::vector<uint8_t> v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    CInterrupteur* pcl2 = pclCreeIrp(1);
    bool bAuBout = false;
    EXPECT_EQ(nLitIrp(pcl2, v, &bAuBout), 0);
    EXPECT_TRUE(bAuBout);
    ASSERT_EQ(pcl2->nGetNbOption(), 3);
    EXPECT_TRUE(pcl2->bGetTroisEtat());
    EXPECT_TRUE(pcl2->bOptionVisibleSiZero());
    EXPECT_STREQ(pcl2->pclGetOption(2)->sGetValeurRenvoyee().pszGet(), L"val");
    EXPECT_EQ(pcl2->pclGetOption(2)->eGetEtat(), COption::ETAT_GRISE);
    // The value is not taken from the option record.
    EXPECT_EQ(pcl2->eGetCheck(1), COption::DECOCHE);
    pcl->nRelease();
    pcl2->nRelease();
}

// Records written by the fixture writer, read beside the hand-made ones.
namespace test_interrupteur {

std::vector<uint8_t> FixtureIrp(const char* pszNom) {
    std::ifstream fd(std::string(KV_INTERRUPTEURS_PATH) + "/" + pszNom + ".kvcb", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

}  // namespace test_interrupteur

TEST(Interrupteur, Fixtures) {
    CInterrupteur* pcl = pclCreeIrp(1);
    const std::vector<uint8_t> v15 = FixtureIrp("interrupteur15");
    ASSERT_FALSE(v15.empty());
    bool bAuBout = false;
    EXPECT_EQ(nLitIrp(pcl, v15, &bAuBout), 0);
    EXPECT_TRUE(bAuBout);
    ASSERT_EQ(pcl->nGetNbOption(), 3);
    EXPECT_TRUE(pcl->bGetTroisEtat());
    EXPECT_TRUE(pcl->bOptionVisibleSiZero());
    EXPECT_EQ(pcl->nGetNbColonne(), 2);
    EXPECT_EQ(pcl->pclGetOption(0)->nGetNumHelp(), 4);
    EXPECT_STREQ(pcl->pclGetOption(0)->sGetSousLibelle().pszGet(), L"sous");
    EXPECT_EQ(pcl->pclGetOption(1)->eGetEtat(), COption::ETAT_GRISE);
    EXPECT_EQ(pcl->eGetCheck(1), COption::DECOCHE);  // the stored value is skipped
    EXPECT_STREQ(pcl->pclGetOption(2)->sGetValeurRenvoyee().pszGet(), L"T");
    EXPECT_EQ(pcl->pclGetOption(2)->nGetHauteurOptionEd(), 30);
    // What this writer writes for the same control is what the fixture holds.
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    pcl->SerialiseInterrupteur(b, false);
    EXPECT_EQ(std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()).size(), v15.size());

    EXPECT_EQ(nLitIrp(pcl, FixtureIrp("interrupteur3"), &bAuBout), 0);
    ASSERT_EQ(pcl->nGetNbOption(), 2);
    EXPECT_FALSE(pcl->bGetColonnesProportionnelles());
    EXPECT_STREQ(pcl->pszGetLibelleOption(1), L"B");

    // A column count of 0 is kept for the writer and laid out as 1.
    EXPECT_EQ(nLitIrp(pcl, FixtureIrp("interrupteur20"), &bAuBout), 0);
    EXPECT_TRUE(bAuBout);
    EXPECT_EQ(pcl->nGetNbColonneEnregistre(), 0);
    EXPECT_EQ(pcl->nGetNbColonne(), 1);
    EXPECT_EQ(pcl->pclGetOption(0)->nGetNumHelp(), 8);

    EXPECT_EQ(nLitIrp(pcl, FixtureIrp("interrupteur_nombre"), &bAuBout), 10011);
    EXPECT_TRUE(bAuBout);
    EXPECT_EQ(pcl->nGetNbOption(), 1);
    EXPECT_EQ(nLitIrp(pcl, FixtureIrp("interrupteur_taille_option"), &bAuBout), 10011);
    EXPECT_TRUE(bAuBout);
    pcl->nRelease();
}

// Indexed access from 1: the option itself, or 10038 outside the options;
// tooltips and help numbers out of range answer nothing.
TEST(Interrupteur, AccesParIndice) {
    CInterrupteur* pcl = pclCreeIrp(2);
    CXError clErreur(KLL_pstGetMyModuleInfo());
    EXPECT_EQ(pcl->PICreeSousObjetIndice(2, &clErreur), static_cast<CObjetAPCode*>(pcl->pclGetOption(1)));
    EXPECT_EQ(pcl->PICreeSousObjetIndice(3, &clErreur), nullptr);
    EXPECT_EQ(clErreur.nGetUserErrorCode(), 10038u);
    EXPECT_EQ(pcl->PICreeSousObjetIndice(0, nullptr), nullptr);
    EXPECT_TRUE(pcl->bModifieBulleOption(0, L"aide"));
    EXPECT_STREQ(pcl->pszGetBulleOption(0), L"aide");
    EXPECT_FALSE(pcl->bModifieBulleOption(5, L"x"));
    EXPECT_EQ(pcl->pszGetBulleOption(5), nullptr);
    pcl->SetNumHelpOption(1, 12);
    EXPECT_EQ(pcl->nGetNumHelpOption(1), 12);
    EXPECT_EQ(pcl->nGetNumHelpOption(-1), 0);
    pcl->nRelease();
}

// ---------------------------------------------------------------------------
// Style properties, font, language change

// The option captions' alignment, colours and font live in the control's
// style; the options read and write the same colours.
TEST(Interrupteur, ProprietesDeStyle) {
    CInterrupteur* pcl = pclCreeIrp(2);
    ASSERT_NE(pcl->pclGetStyleInterrupteur(), nullptr);
    struct Cas {
        bool bHorizontal;
        CAny clValeur;
        int nH, nV;  // both alignments read afterwards
    };
    const Cas tab[] = {
        {true, EntierIrp(2), 2, 0},   {false, EntierIrp(1), 2, 1}, {true, EntierIrp(7), 2, 1},
        {false, EntierIrp(-1), 2, 1}, {true, TexteIrp(L"x"), 2, 1}, {true, EntierIrp(0), 0, 1},
    };
    pcl->xSet_PropCadrageV(EntierIrp(0), nullptr);
    for (const Cas& c : tab) {
        if (c.bHorizontal)
            pcl->xSet_PropCadrageH(c.clValeur, nullptr);
        else
            pcl->xSet_PropCadrageV(c.clValeur, nullptr);
        CAny clH, clV;
        pcl->xGet_PropCadrageH(&clH, nullptr);
        pcl->xGet_PropCadrageV(&clV, nullptr);
        EXPECT_EQ(nGetINTFromCAny(clH), c.nH);
        EXPECT_EQ(nGetINTFromCAny(clV), c.nV);
    }

    // Couleur of the control is every option's; an option sets it for all.
    pcl->xSet_PropCouleur(EntierIrp(0x123456), nullptr);
    CAny cl;
    pcl->pclGetOption(1)->xGet_PropCouleur(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 0x123456);
    pcl->pclGetOption(0)->xSet_PropCouleur(EntierIrp(0x654321), nullptr);
    pcl->xGet_PropCouleur(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 0x654321);
    pcl->pclGetOption(1)->xSet_PropCouleurFond(EntierIrp(0x00FF00), nullptr);
    pcl->pclGetOption(0)->xGet_PropCouleurFond(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 0x00FF00);
    // Without a frame of the style's own, CouleurFond reaches the captions.
    pcl->xSet_PropCouleurFond(EntierIrp(0x0000FF), nullptr);
    pcl->pclGetOption(0)->xGet_PropCouleurFond(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 0x0000FF);

    // The font is the option captions'; the unset colour keeps the colour.
    EXPECT_EQ(pcl->vpclGetGetPolice(), pcl->pclGetStyleInterrupteur()->clGetLibelleOption().pclGetPolice());
    CLogFont96 st;
    st.lfHeight = -17;
    pcl->vSetFont(st, CFenCommun::COULEUR_NON_DONNEE);
    EXPECT_EQ(pcl->vpclGetGetPolice()->stGetLogFont().lfHeight, -17);
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0x654321u);
    pcl->vSetFont(st, 0x112233);
    EXPECT_EQ(pcl->vclGetPropCouleur(), 0x112233u);

    // ImageEtat: the check image's rows outside edit mode, or the
    // pictograms' states with the pictogram look (the rows then stay).
    // (Without a window the control is in edit mode: the rows stay.)
    pcl->xSet_PropImageEtat(EntierIrp(3), nullptr);
    pcl->xGet_PropImageEtat(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 1);
    pcl->SetNbEtapeAnimYCoche(3);
    pcl->SetLookVista(true);
    pcl->xSet_PropImageEtat(EntierIrp(4), nullptr);
    pcl->xGet_PropImageEtat(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 4);
    EXPECT_EQ(pcl->nGetNbEtapeAnimYCoche(), 3);
    pcl->xSet_PropImageEtat(EntierIrp(-2), nullptr);
    EXPECT_EQ(pcl->nGetNbEtatImage(), 1);

    // DoubleClic names the object a double click activates.
    pcl->xSet_PropDoubleClic(TexteIrp(L"BTN_OK"), nullptr);
    EXPECT_STREQ(pcl->clGetNomDoubleClic().pszGet(), L"BTN_OK");

    // An option has no name for the language; without control its colours read 0.
    EXPECT_THROW(pcl->pclGetOption(0)->xGet_PropNom(&cl, nullptr), CXPropNomImplemente);
    EXPECT_THROW(pcl->pclGetOption(0)->xSet_PropNom(TexteIrp(L"N"), nullptr), CXPropNomImplemente);
    COption clSeule(nullptr, L"Seule", COption::ETAT_ACTIF, COption::DECOCHE, 0);
    clSeule.xGet_PropCouleur(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 0);
    EXPECT_EQ(clSeule.nGetHauteurOptimale(), 0);
    pcl->nRelease();
}

namespace test_interrupteur {
// Texts measured with the painter stand-in's scratch painter.
class InterrupteurMesure : public kvessai::CFixturePeintre {};
}  // namespace test_interrupteur

// An option's optimal height: what its caption needs for an unbounded
// width, a taller font needing more.
TEST_F(InterrupteurMesure, HauteurOptimale) {
    CInterrupteur* pcl = pclCreeIrp(2);
    const int nHauteur = pcl->pclGetOption(0)->nGetHauteurOptimale();
    EXPECT_GE(nHauteur, 13);
    CLogFont96 st;
    st.lfHeight = -40;
    pcl->vSetFont(st, CFenCommun::COULEUR_NON_DONNEE);
    EXPECT_GT(pcl->pclGetOption(0)->nGetHauteurOptimale(), nHauteur);
    pcl->nRelease();
}

// The value kept while a looper row is drawn with the control: one text
// for several options in a column, the value of a single option.
TEST(Interrupteur, ValeurGardeePendantUneLigneDeLooper) {
    auto* pclCol = pclCreeIrp<CInterrupteurColonne>(3);
    pclCol->SetValeurLangage(TexteIrp(L"1;0;1"));
    pclCol->vSauveParamAvantRedrawZR();
    pclCol->SetValeurLangage(TexteIrp(L"0;1;0"));
    pclCol->vRestaureParamApresRedrawZR();
    CAny cl;
    pclCol->GetValeurLangage(&cl);
    EXPECT_EQ(sTexteIrp(cl), L"1;0;1");
    pclCol->nRelease();
    CInterrupteur* pcl = pclCreeIrp(1);
    pcl->SetValeur(1);
    pcl->vSauveParamAvantRedrawZR();
    pcl->SetValeur(0);
    pcl->vRestaureParamApresRedrawZR();
    EXPECT_TRUE(pcl->bGetValeur());
    pcl->nRelease();
}

// A change of language: a caption the description gave takes the target
// language's, one the program changed stays; the secondary caption follows
// only where the program left it; options counts that differ change nothing.
TEST(Interrupteur, ChangementDeLangue) {
    CInterrupteur* pcl = pclCreeIrp(3);
    CInterrupteur* pclModele = pclCreeIrp(3);
    CInterrupteur* pclCible = pclCreeIrp(3);
    pclCible->SetLibelleOption(L"Un\tDeux\tTrois");
    pcl->SetOptionText(1, L"Changé");
    for (CInterrupteur* p : {pcl, pclModele}) p->pclGetOption(0)->SetSousLibelle(L"sous");
    pclCible->pclGetOption(0)->SetSousLibelle(L"under");
    pcl->pclGetOption(2)->SetSousLibelle(L"à moi");
    pclCible->pclGetOption(2)->SetSousLibelle(L"theirs");
    CInterrupteur* pclCourt = pclCreeIrp(2);
    pcl->vChangeLangueChamp(pclModele, pclCourt, static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    EXPECT_STREQ(pcl->pszGetLibelleOption(0), L"Option 1");
    pcl->vChangeLangueChamp(pclModele, pclCible, static_cast<eLANGUE>(0), static_cast<eLANGUE>(1));
    EXPECT_STREQ(pcl->pszGetLibelleOption(0), L"Un");
    EXPECT_STREQ(pcl->pszGetLibelleOption(1), L"Changé");
    EXPECT_STREQ(pcl->pszGetLibelleOption(2), L"Trois");
    EXPECT_STREQ(pcl->pclGetOption(0)->sGetSousLibelle().pszGet(), L"under");
    EXPECT_STREQ(pcl->pclGetOption(2)->sGetSousLibelle().pszGet(), L"à moi");
    for (CInterrupteur* p : {pcl, pclModele, pclCible, pclCourt}) p->nRelease();
}

// ---------------------------------------------------------------------------
// In a window: user modification, remembered values, context menu

namespace test_interrupteur {

// An open window of the test environment (the codes run through the
// host's machine) and the host's persistence service.
class InterrupteurFenetre : public kvchampessai::CFenetrePersistanceEssai {
protected:
    // A control of n options held by the window, remembering its value;
    // its modification code counted.
    template <class T>
    T* Ajoute(const wchar_t* pszNom, int nOptions) {
        T* pcl = pclCreeIrp<T>(nOptions);
        pcl->SetName(pszNom);
        pcl->SetQWID(0x7700 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        pcl->xSet_PropMemoriserLaValeur(EntierIrp(1), nullptr);
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), CInterrupteur::EVE_MODIFICATION,
                                    [this](kvhost::CHostExecutionCode&) {
                                        ++m_nCodes;
                                        return 1;
                                    });
        return pcl;
    }
    static std::wstring sTexte(CInterrupteur* pcl) {
        CTString s;
        pcl->GetTextePersistant(&s);
        return s.pszGet() ? s.pszGet() : L"";
    }

    int m_nChamps = 0;
    int m_nCodes = 0;
};

}  // namespace test_interrupteur

// One change by the user: the code once, the control and its window
// marked modified, a radio button's NULL cleared. A table column's control
// leaves its code to the table.
TEST_F(InterrupteurFenetre, ModificationUtilisateur) {
    CInterrupteur* pcl = Ajoute<CInterrupteur>(L"CAC", 2);
    pcl->SetModifie(0);
    m_pclFen->SetModifie(0);
    pcl->_ChangeValeurOption(1);
    EXPECT_TRUE(pcl->_onModifByUser() || !pcl->bVivant());
    EXPECT_EQ(m_nCodes, 1);
    EXPECT_TRUE(pcl->vbGetProp_Modifie());
    EXPECT_TRUE(m_pclFen->vbGetProp_Modifie());

    CSelecteur* pclSel = Ajoute<CSelecteur>(L"SEL", 3);
    pclSel->xSet_PropValeur(NullIrp(), nullptr);
    ASSERT_TRUE(pclSel->vbValeurEstNULLNQ());
    pclSel->SelectionneOption(2, 1);
    EXPECT_EQ(m_nCodes, 2);
    EXPECT_FALSE(pclSel->vbValeurEstNULLNQ());
    CAny cl;
    pclSel->GetValeurSelecteur(&cl);
    EXPECT_EQ(nGetINTFromCAny(cl), 3);

    auto* pclCol = Ajoute<CInterrupteurColonne>(L"COL", 1);
    m_pclFen->SetModifie(0);
    pclCol->_onModifByUser();
    EXPECT_EQ(m_nCodes, 2);
    EXPECT_TRUE(pclCol->vbGetProp_Modifie());
    EXPECT_FALSE(m_pclFen->vbGetProp_Modifie());
}

// The context menu's option is the one under the pointer, greyed or not;
// an invisible option, or a point between options, gives none.
TEST_F(InterrupteurFenetre, OptionSousLePointeur) {
    CInterrupteur* pcl = Ajoute<CInterrupteur>(L"CAC", 3);
    kvchampessai::PlaceChamp(pcl, 10, 10, 100, 60);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    EXPECT_NE(dynamic_cast<CControleurChampInterrupteur_QT*>(pcl->pclGetControleur()), nullptr);
    auto Ecran = [&](int nOption) {
        tagRECT rc, rcClient{0, 0, 0, 0};
        pcl->GetRectOption(nOption, &rc);
        CVueBase_QT::s_bCalculeOffsetZoneClient(pcl, nullptr, &rcClient);
        return pcl->pGetFenetre()->mapToGlobal(
            QPoint(rcClient.left + (rc.left + rc.right) / 2, rcClient.top + (rc.top + rc.bottom) / 2));
    };
    pcl->SetOptionState(1, COption::ETAT_GRISE);
    const QPoint pt1 = Ecran(1), pt2 = Ecran(2);
    EXPECT_EQ(pcl->nGetOptionSousPointEcran(pt1.x(), pt1.y()), 1);
    tagRECT rc;
    pcl->GetRectOption(1, &rc);
    EXPECT_EQ(pcl->nGetClickedOption((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, false), -1);
    EXPECT_EQ(pcl->nGetClickedOption((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2, true), 1);
    pcl->pclGetOption(2)->SetVisible(false);
    EXPECT_EQ(pcl->nGetOptionSousPointEcran(pt2.x(), pt2.y()), -1);
    EXPECT_EQ(pcl->nGetOptionSousPointEcran(-5000, -5000), -1);
}

// Outside edit mode ImageEtat sets the check image's rows (at least 1).
TEST_F(InterrupteurFenetre, ImageEtatHorsEdition) {
    CInterrupteur* pcl = Ajoute<CInterrupteur>(L"CAC", 1);
    ASSERT_FALSE(pcl->bModeEdition());
    pcl->xSet_PropImageEtat(EntierIrp(3), nullptr);
    CAny cl;
    pcl->xGet_PropImageEtat(&cl, nullptr);
    EXPECT_EQ(nGetINTFromCAny(cl), 3);
    pcl->xSet_PropImageEtat(EntierIrp(0), nullptr);
    EXPECT_EQ(pcl->nGetNbEtapeAnimYCoche(), 1);
}

// The check box's value saved with its mark and restored (the restoring
// is a change by the user); a damaged text sets what it can read and
// leaves the other options; a mark that does not match restores nothing.
TEST_F(InterrupteurFenetre, PersistanceAllerRetour) {
    CInterrupteur* pcl = Ajoute<CInterrupteur>(L"CAC", 3);
    pcl->SetTroisEtat(true);
    pcl->SetTextePersistant(L"x, ,?");
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"x, ,?");
    EXPECT_NE(sPersiste(pcl, L"Checksum"), L"<absent>");
    const std::wstring sCheckSum = sPersiste(pcl, L"Checksum");
    struct Cas {
        const wchar_t* pszNom;
        const wchar_t* pszValeur;
        const wchar_t* pszApres;  // the options from "x,x,x"
        int nCodes;
    };
    const Cas tab[] = {
        {L"Val", L"x, ,?", L"x, ,?", 1}, {L"Val", L" ", L" ,x,x", 1},    {L"Val", L"?,y,", L"?,x,x", 1},
        {L"Val", L"", L"x,x,x", 1},      {L"Val", L"\u00e9,?", L"x,?,x", 1}, {L"Checksum", L"1", L"x,x,x", 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(std::wstring(c.pszNom) + L"=" + c.pszValeur);
        Persiste(pcl, L"Val", L"x, ,?");
        Persiste(pcl, L"Checksum", sCheckSum.c_str());
        Persiste(pcl, c.pszNom, c.pszValeur);
        pcl->SetTextePersistant(L"x,x,x");
        m_nCodes = 0;
        pcl->vRestaureValeurPersistante();
        EXPECT_EQ(sTexte(pcl), c.pszApres);
        EXPECT_EQ(m_nCodes, c.nCodes);
    }
    // One option: its value in the base's form.
    CInterrupteur* pclUne = Ajoute<CInterrupteur>(L"UNE", 1);
    pclUne->SetValeur(1);
    pclUne->vSauveValeurPersistante();
    pclUne->SetValeur(0);
    pclUne->vRestaureValeurPersistante();
    EXPECT_TRUE(pclUne->bGetValeur());
    // Not remembering: nothing saved.
    kvhost::EffacePersistance();
    pcl->xSet_PropMemoriserLaValeur(EntierIrp(0), nullptr);
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"<absent>");
}

// Radio buttons keep their value; a value the user forced ("ValForce") is
// not saved over, and turning remembering on again drops the forcing.
TEST_F(InterrupteurFenetre, ValeurMemoriseeBoutonsRadio) {
    CSelecteur* pcl = Ajoute<CSelecteur>(L"SEL", 3);
    pcl->SelectionneOption(2, 0);
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"3");
    pcl->SelectionneOption(0, 0);
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(pcl->nGetOptionSelectionnee(), 2);
    EXPECT_EQ(m_nCodes, 1);

    // Remember this value: option 2 forced.
    pcl->SelectionneOption(1, 0);
    pcl->_CMD_ChangeFlagMemoriserCetteValeur();
    EXPECT_EQ(sPersiste(pcl, L"ValForce"), L"1");
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"2");
    EXPECT_EQ(pcl->_nGetOptionValeurForcee(), 1);
    pcl->SelectionneOption(0, 0);
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"2");
    // A forced value that names no option.
    Persiste(pcl, L"Val", L"9");
    EXPECT_EQ(pcl->_nGetOptionValeurForcee(), -1);
    Persiste(pcl, L"Val", L"2");

    // Off, then on again: the current value saved, the forcing dropped.
    pcl->vbGestionMenuCtxAuto(CInterrupteur::CMD_MEMORISER_VALEUR);
    EXPECT_FALSE(pcl->bGetValeurPersistantee());
    pcl->vbGestionMenuCtxAuto(CInterrupteur::CMD_MEMORISER_VALEUR);
    EXPECT_TRUE(pcl->bGetValeurPersistantee());
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"1");
    EXPECT_EQ(sPersiste(pcl, L"ValForce"), L"0");
    EXPECT_EQ(pcl->_nGetOptionValeurForcee(), -1);
}

// The automatic menu: check all, uncheck all, remember the value; the
// commands run the user modification. Radio buttons offer the remembering
// entries only; in a table column there is no automatic menu.
TEST_F(InterrupteurFenetre, MenuContextuel) {
    CInterrupteur* pcl = Ajoute<CInterrupteur>(L"CAC", 3);
    ASSERT_TRUE(pcl->_vbMenuCtxParDefautExiste());
    auto Commandes = [](CChamp* p) {
        CMenu* pclMenu = p->_pclCreateMenuPopup();
        p->_vAjouteOptionMenuCtxParDefaut(pclMenu);
        std::vector<std::pair<int, bool>> v;  // command, checked (0 for a separator)
        for (int i = 0; i < pclMenu->nGetNbOption(); ++i) {
            COptionMenu* pclOption = pclMenu->pclGetOption(i);
            v.emplace_back(pclOption->bEstSeparateur() ? 0 : pclOption->wGetID(), pclOption->bEstCochee());
        }
        pclMenu->vRelease();
        return v;
    };
    using V = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(Commandes(pcl), (V{{32112, false}, {32113, false}, {0, false}, {31938, true}}));
    pcl->vbGestionMenuCtxAuto(CInterrupteur::CMD_COCHER_TOUT);
    EXPECT_EQ(sTexte(pcl), L"x,x,x");
    pcl->vbGestionMenuCtxAuto(CInterrupteur::CMD_DECOCHER_TOUT_2);
    EXPECT_EQ(sTexte(pcl), L" , , ");
    pcl->SetOptionMenuCtx(1);
    pcl->vbGestionMenuCtxAuto(CInterrupteur::CMD_COCHER_UNIQUEMENT);
    EXPECT_EQ(sTexte(pcl), L" ,x, ");
    EXPECT_EQ(m_nCodes, 3);
    EXPECT_FALSE(pcl->vbGestionMenuCtxAuto(12345));

    CSelecteur* pclSel = Ajoute<CSelecteur>(L"SEL", 2);
    pclSel->SelectionneOption(0, 0);
    EXPECT_EQ(Commandes(pclSel), (V{{31938, true}, {31948, false}}));
    pclSel->vbGestionMenuCtxAuto(CInterrupteur::CMD_COCHER_TOUT);
    EXPECT_EQ(pclSel->nGetOptionSelectionnee(), 0);

    auto* pclCol = Ajoute<CInterrupteurColonne>(L"COL", 2);
    EXPECT_FALSE(pclCol->_vbMenuCtxParDefautExiste());
}
