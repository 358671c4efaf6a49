// The edit control's record: its edit part read in the versions that change
// it, from hand-made bytes and from the fixture writer's files; the refusals;
// the writer read back; a control with a calendar button written and read
// back, as a stored window's control and as a run-time copy.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/testing/OctetsEssai.h"
#include "base/errors/XError.h"
#include "base/masks/Masque.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/controles/GestionEuro.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "gui/valeurs/tests/ValeursEssai.h"
#include "host/testsupport/ServicesModuleTest.h"

namespace test_champ_saisie_enregistrement {

using namespace kvvaleursessai;

const auto* gpServices = ::testing::AddGlobalTestEnvironment(new kvhost::CServicesModuleTest(true));

using kvessai::COctets;

CSaisie* pclCreeSaisie() {
    void* p = nullptr;
    EXPECT_EQ(CSaisie::hResCreateInstance(&p), 0);
    return dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
}

struct STLu {
    int nErreur = 0;
    size_t nFin = 0;
};

// Reads the edit part; the error code (0 when read) and where the reader ended.
STLu Lit(CSaisie* pcl, const std::vector<uint8_t>& v, bool bSansCalendrier = false) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    STLu st;
    try {
        pcl->xDeserialiseSaisie(b, bSansCalendrier);
    } catch (const CXError& e) {
        st.nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    st.nFin = b.nGetOffset();
    return st;
}

std::vector<uint8_t> Fixture(const char* pszNom) {
    std::ifstream fd(std::string(KV_SAISIES_PATH) + "/" + pszNom + ".kvsa", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

std::vector<uint8_t> Ecrit(CSaisie* pcl) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    pcl->SerialiseSaisie(b);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

// The version, maximum size, reserved word, multi-line and input type of a
// text control (or of the given type), then the value type.
COctets Debut(int32_t nVersion, int32_t nType = 0, uint16_t wTypeKL = 110) {
    COctets o;
    o.mots({nVersion, 0, 0, 0, nType}).u16(wTypeKL);
    return o;
}

// Alignment to mandatory input of records from 604, all at their defaults.
void ChampsCadrageAObligatoire(COctets& o) { o.mots({0, 1, 0, 0, 0, 1, 0, 0, 0, 0}); }

// From the currency flag to the block size of a record from 611, without
// currency conversion nor bounds; answers the size's place.
size_t Milieu(COctets& o) {
    o.mots({0, 0}).texte("").texte("");
    return o.nPlace();
}

// Ellipsis to the third reserved word after the Unicode flag, of a record
// from 625, at their defaults.
void ChampsEllipseAReserves(COctets& o) {
    o.mots({0, 1, 0, 0, 0, 0, 0, 0, 2, 2}).texte("").mots({0, 0, 0, 0});
}

// The calendar button (without blocks) to the end of version 646 at their
// defaults, but the first stored option and the delete-button mode.
void ChampsCalendrierALaFin(COctets& o, int32_t nOption1, int32_t nSuppression) {
    o.mots({0, 0, 0, nOption1, 0, 0, 0, 0}).texte("").mots({0, 0}).texte("").u8(0);
    o.mots({nSuppression, 0}).texte("").mots({0, 1, 0});
}

std::wstring sMasque(CSaisie& cl) { return sTexte(cl.clGetValeurMasque()); }

// An ASCII text as the record's 8-bit bytes.
std::string sTexteUtf8(const wchar_t* psz) {
    std::string s;
    for (const wchar_t* p = psz ? psz : L""; *p; ++p) s += static_cast<char>(*p);
    return s;
}

TEST(SaisieEnregistrement, VersionsLues) {
    COctets o601 = Debut(601);
    o601.mots({0, 1, 0}).i32(0).texte("");
    COctets o603 = Debut(603);
    o603.mots({0, 1, 0, 0, 0, 1, 1, 0}).i32(0).texte("");
    COctets o605 = Debut(605, 1, 13);
    ChampsCadrageAObligatoire(o605);
    o605.i32(0).texte("");
    COctets o614 = Debut(614, 1, 8);
    ChampsCadrageAObligatoire(o614);
    o614.i32(0).texte("-999$");
    size_t n = Milieu(o614);
    o614.mots({0, 1, 0}).Taille(n);
    COctets o630 = Debut(630, 0, 18);
    ChampsCadrageAObligatoire(o630);
    o630.i32(0).texte("");
    n = Milieu(o630);
    ChampsEllipseAReserves(o630);
    o630.mots({0, 0, 0}).Taille(n);
    COctets o700 = Debut(700);
    ChampsCadrageAObligatoire(o700);
    o700.i32(0).texte("");
    n = Milieu(o700);
    ChampsEllipseAReserves(o700);
    ChampsCalendrierALaFin(o700, 5, 3);
    o700.mots({0x04030201, 0x08070605}).Taille(n).mots({int32_t(0xDDCCBBAAu)});
    COctets oType6 = Debut(646, 6);
    ChampsCadrageAObligatoire(oType6);

    struct Cas {
        const char* pszNom;
        const char* pszFixture;
        std::vector<uint8_t> v;
        int nErreur;
        size_t nAvantFin;  // bytes left after the reader
        std::function<void(CSaisie&)> Verifie;
    };
    const Cas cas[] = {
        {"601", "saisie601", o601.v(), 0, 0,
         [](CSaisie& c) {
             EXPECT_FALSE(c.bGetMotDePasse());
             EXPECT_TRUE(c.bGetDefilementAutoH());
             EXPECT_EQ(c.eGetCreeAscenceurV(), CREEASC_JAMAIS);
             EXPECT_EQ(c.eGetCreeAscenceurH(), CREEASC_JAMAIS);
         }},
        {"603, old vertical scroll bar", "saisie603", o603.v(), 0, 0,
         [](CSaisie& c) {
             EXPECT_EQ(c.eGetCreeAscenceurV(), CREEASC_TOUJOURS);
             EXPECT_EQ(c.eGetCreeAscenceurH(), CREEASC_JAMAIS);
         }},
        {"605, old currency type", "saisie605", o605.v(), 0, 0,
         [](CSaisie& c) {
             EXPECT_EQ(c.wGetTypeKL(), 10);
             EXPECT_EQ(c.eGetTypeSaisie(), TYPESAISIE_MONETAIRE);
         }},
        {"614, old numeric mask text", "saisie614", o614.v(), 0, 0,
         [](CSaisie& c) { EXPECT_EQ(sMasque(c), L"--999$$"); }},
        {"630, old Unicode string code", "saisie630", o630.v(), 0, 0,
         [](CSaisie& c) { EXPECT_EQ(c.wGetTypeKL(), 110); }},
        {"700, newer fields skipped", "saisie700", o700.v(), 0, 4,
         [](CSaisie& c) {
             EXPECT_EQ(c.nGetOption1Stockee(), 5);
             EXPECT_EQ(c.nGetBoutonSuppression(), 3);
         }},
        {"input type 6", "saisie_type6", oType6.v(), 10152, 0,
         [](CSaisie& c) {
             EXPECT_EQ(c.nGetTailleMaxSaisieStockee(), 7);
             EXPECT_EQ(c.eGetTypeSaisie(), TYPESAISIE_TEXTE);
         }},
    };
    for (const Cas& c : cas) {
        for (int nSource = 0; nSource < 2; ++nSource) {
            SCOPED_TRACE(std::string(c.pszNom) + (nSource ? " (fixture writer)" : " (hand-made)"));
            const std::vector<uint8_t> v = nSource ? Fixture(c.pszFixture) : c.v;
            ASSERT_FALSE(v.empty());
            CSaisie* pcl = pclCreeSaisie();
            pcl->SetTailleMaxSaisieDirect(7);
            const STLu st = Lit(pcl, v);
            EXPECT_EQ(st.nErreur, c.nErreur);
            EXPECT_EQ(st.nFin, v.size() - c.nAvantFin);
            c.Verifie(*pcl);
            pcl->nRelease();
        }
    }
}

// Versions out of range, sizes that do not fit, a record cut short: the
// module's errors, the control unchanged and the reader at the buffer's end,
// or at the part's end when the size can be trusted.
TEST(SaisieEnregistrement, Refus) {
    auto Record646 = [](int32_t nTaille, int32_t nVersion = 646) {
        COctets o = Debut(nVersion);
        ChampsCadrageAObligatoire(o);
        o.i32(0).texte("");
        const size_t n = Milieu(o);
        ChampsEllipseAReserves(o);
        ChampsCalendrierALaFin(o, 0, 0);
        if (nTaille < 0) {
            o.Taille(n);
        } else {
            const uint32_t u = uint32_t(nTaille);
            std::vector<uint8_t> v = o.v();
            std::memcpy(&v[n], &u, 4);
            return v;
        }
        return o.v();
    };
    COctets oDebut = Debut(646);
    ChampsCadrageAObligatoire(oDebut);
    oDebut.i32(0).texte("");
    const size_t nPlace646 = Milieu(oDebut);
    std::vector<uint8_t> vCoupe = Record646(-1);
    vCoupe.resize(30);
    std::vector<uint8_t> vLong = Record646(-1);
    vLong.insert(vLong.end(), 16, 0);
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        int nErreur;
        size_t nFin;  // 0: the buffer's end
    };
    const Cas cas[] = {
        {"version 600", Record646(-1, 600), 10014, 0},
        {"version 711", Record646(-1, 711), 10084, 0},
        {"size past the buffer", Record646(5000), 10011, 0},
        {"size below what was read: back to the part's announced end", Record646(8), 10011, nPlace646 + 8},
        {"cut short", vCoupe, 10011, 0},
        {"empty", {}, 10011, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        CSaisie* pcl = pclCreeSaisie();
        pcl->SetTailleMaxSaisieDirect(7);
        const STLu st = Lit(pcl, c.v);
        EXPECT_EQ(st.nErreur, c.nErreur);
        EXPECT_EQ(st.nFin, c.nFin ? c.nFin : c.v.size());
        EXPECT_EQ(pcl->nGetTailleMaxSaisieStockee(), 7);
        pcl->nRelease();
    }
    // A part whose calendar block runs past the buffer, followed by the
    // next record: the reader stops at the part's announced end.
    COctets o = Debut(628);
    ChampsCadrageAObligatoire(o);
    o.i32(0).texte("");
    const size_t n = Milieu(o);
    ChampsEllipseAReserves(o);
    o.mots({1, 0, 5000, 0, 4}).Taille(n).mots({0x01020304});
    CSaisie* pcl = pclCreeSaisie();
    const STLu st = Lit(pcl, o.v());
    EXPECT_EQ(st.nErreur, 10011);
    EXPECT_EQ(st.nFin, o.v().size() - 4);
    EXPECT_FALSE(pcl->bGetBoutonCalendrier());
    pcl->nRelease();
}

// A mask text that cannot be built leaves the empty text mask; the record
// is read to its end.
TEST(SaisieEnregistrement, MasqueImpossible) {
    COctets o = Debut(646);
    ChampsCadrageAObligatoire(o);
    o.i32(0).texte("regexp:(");
    const size_t n = Milieu(o);
    ChampsEllipseAReserves(o);
    ChampsCalendrierALaFin(o, 0, 0);
    o.Taille(n);
    CSaisie* pcl = pclCreeSaisie();
    const STLu st = Lit(pcl, o.v());
    EXPECT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, o.v().size());
    ASSERT_NE(pcl->pclGetMasque(), nullptr);
    EXPECT_EQ(pcl->eGetTypeMaskTexte(), 0);
    EXPECT_EQ(sMasque(*pcl), L"");
    pcl->nRelease();
}

// A calendar block is read and discarded for a control with a calendar
// button, unless the record is read in mode 1, which has none.
TEST(SaisieEnregistrement, BlocCalendrier) {
    const std::vector<uint8_t> v = Fixture("saisie628");
    ASSERT_FALSE(v.empty());
    CSaisie* pcl = pclCreeSaisie();
    STLu st = Lit(pcl, v);
    EXPECT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, v.size());
    EXPECT_TRUE(pcl->bGetBoutonCalendrier());
    // The same part without its blocks: read in mode 1, then as a compiled
    // window's control, which looks for the blocks past the part.
    COctets o = Debut(628);
    ChampsCadrageAObligatoire(o);
    o.i32(0).texte("");
    const size_t n = Milieu(o);
    ChampsEllipseAReserves(o);
    o.i32(1).Taille(n);
    st = Lit(pcl, o.v(), true);
    EXPECT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, o.v().size());
    EXPECT_EQ(Lit(pcl, o.v(), false).nErreur, 10011);
    pcl->nRelease();
}

// Every field of version 646 set away from its default: what the writer
// writes is the hand-made record, byte for byte, and reads back the same.
TEST(SaisieEnregistrement, AllerRetour) {
    COctets o;
    o.mots({646, 20, 0, 1, 0}).u16(110);
    o.mots({2, 0, 7, 1, 1, 0, 1, 0, 1, 1});  // alignment to mandatory input
    o.mots({1, 16});                         // the file-name kind as an integer mask
    o.mots({0, 1}).texte("a").texte("z");   // no currency; null if empty; bounds
    const size_t n = o.nPlace();
    o.mots({16384, 0, 1, 0, 1, 0, 0, 1, 0, 2}).texte("indice").mots({1, 0, 0, 0});
    o.mots({0, 1, 1, 3, 0, 1, 0, 0}).texte("AFF").mots({0, 2}).texte("OK");
    o.u8(2).u8(3).u8(70);
    o.mots({2, 0}).texte("").mots({0, 1, 0}).Taille(n);
    const std::vector<uint8_t>& vRecord = o.v();
    CSaisie* pcl = pclCreeSaisie();
    STLu st = Lit(pcl, vRecord);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, vRecord.size());
    EXPECT_EQ(Ecrit(pcl), vRecord);

    CSaisie* pclRelu = pclCreeSaisie();
    const std::vector<uint8_t> vEcrit = Ecrit(pcl);
    st = Lit(pclRelu, vEcrit);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(Ecrit(pclRelu), vEcrit);
    EXPECT_EQ(pclRelu->nGetTailleMaxSaisieStockee(), 20);
    EXPECT_TRUE(pclRelu->bMultiligne());
    EXPECT_EQ(pclRelu->nGetCadrageH(), 2);
    EXPECT_FALSE(pclRelu->bGetVideSiZero());
    EXPECT_TRUE(pclRelu->bGetEffacementAuto());
    EXPECT_TRUE(pclRelu->bGetChangeCouleurInactif());
    EXPECT_TRUE(pclRelu->bGetSaisieAssisteeConfiguree());
    EXPECT_TRUE(pclRelu->bGetMotDePasse());
    EXPECT_TRUE(pclRelu->bGetFinSaisieAuto());
    EXPECT_TRUE(pclRelu->bGetSaisieObligatoire());
    EXPECT_EQ(pclRelu->eGetTypeMaskTexte(), 16);
    EXPECT_TRUE(pclRelu->bGetNullSiVide());
    EXPECT_EQ(sTexte(pclRelu->clGetBorneMin()), L"a");
    EXPECT_EQ(sTexte(pclRelu->clGetBorneMax()), L"z");
    EXPECT_EQ(pclRelu->nGetEllipse(), 16384);
    EXPECT_FALSE(pclRelu->bGetOuvreSIP_CE());
    EXPECT_TRUE(pclRelu->bGardeToucheTab());
    EXPECT_TRUE(pclRelu->bGetFaaMemoriseHistoriqueSaisie());
    EXPECT_TRUE(pclRelu->bGetVerifieOrthographe());
    EXPECT_EQ(pclRelu->eGetCreeAscenceurV(), CREEASC_TOUJOURS);
    EXPECT_EQ(pclRelu->eGetCreeAscenceurH(), CREEASC_JAMAIS);
    EXPECT_STREQ(pclRelu->sGetTexteConseil().pszGet(), L"indice");
    EXPECT_TRUE(pclRelu->bUnicode());
    EXPECT_TRUE(pclRelu->bGetTexteConseilAuto());
    EXPECT_TRUE(pclRelu->bGetBulleAideAuto());
    EXPECT_EQ(pclRelu->nGetOption1Stockee(), 3);
    EXPECT_FALSE(pclRelu->bGetOption2Stockee());
    EXPECT_TRUE(pclRelu->bGeSaisieAssisteeNomDeFichier());
    EXPECT_STREQ(pclRelu->sGetMasqueAffichage().pszGet(), L"AFF");
    EXPECT_EQ(pclRelu->eGetTypeBoutonValidationClavierMobile(), 2);
    EXPECT_STREQ(pclRelu->pszGetLibBtnClavierVirtuel(), L"OK");
    EXPECT_EQ(pclRelu->clGetFaaDesactive().m_nBas, uint64_t{1} << 3);
    EXPECT_EQ(pclRelu->clGetFaaDesactive().m_nHaut, uint64_t{1} << 6);
    EXPECT_EQ(pclRelu->nGetBoutonSuppression(), 2);
    pclRelu->nRelease();
    pcl->nRelease();
}

// A numeric mask older readers cannot read: the writer gives them its
// compatible text and the real text after it, which this reader takes.
TEST(SaisieEnregistrement, MasqueReel) {
    auto Record = [](const char* pszMasque, const char* pszReel) {
        COctets o = Debut(646, 1, 8);
        ChampsCadrageAObligatoire(o);
        o.i32(0).texte(pszMasque);
        const size_t n = Milieu(o);
        o.mots({0, 1, 0, 1}).texte(pszReel).mots({0, 0, 0, 0, 2, 2}).texte("").mots({0, 0, 0, 0});
        ChampsCalendrierALaFin(o, 0, 0);
        return o.Taille(n).v();
    };
    CSaisie* pcl = pclCreeSaisie();
    ASSERT_EQ(Lit(pcl, Record("999", "-999")).nErreur, 0);
    EXPECT_EQ(sMasque(*pcl), L"-999");
    ASSERT_NE(pcl->pclGetMasque(), nullptr);
    ASSERT_TRUE(pcl->pclGetMasque()->bMasqueNonSupporteEnYQ9VI30());
    CTString sCompatible;
    pcl->pclGetMasque()->GetMasqueCompatibleYQ9VI30(&sCompatible);
    const std::string s = sTexteUtf8(sCompatible.pszGet());
    EXPECT_EQ(Ecrit(pcl), Record(s.c_str(), "-999"));
    pcl->nRelease();
}

// The currency manager's record, with its tag and without (then no tooltip
// currency), taken by the control's manager and written back with the tag.
TEST(SaisieEnregistrement, GestionnaireMonnaie) {
    auto Record = [](int32_t nVersion, bool bTag, int32_t nDecimales) {
        COctets o = Debut(nVersion, 1, 10);
        ChampsCadrageAObligatoire(o);
        o.i32(0).texte("9 999,99").i32(1);
        if (bTag) o.i32(701);
        o.u16(1).u16(2).mots({0, 1, 0}).texte("SAI_Autre").mots({1, nDecimales});
        if (bTag) o.u16(3);
        o.i32(0).texte("").texte("");
        return o.v();
    };
    auto Gestionnaire = [](CSaisie* pcl) {
        auto* pclEuro = new CGestionEuro(nullptr, nullptr);
        pcl->SetGestionEuro(pclEuro);
        pclEuro->nRelease();
        return pclEuro;
    };
    CSaisie* pcl = pclCreeSaisie();
    CGestionEuro* pclEuro = Gestionnaire(pcl);
    STLu st = Lit(pcl, Record(609, false, 9));
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(pclEuro->wGetDeviseAff(), 1);
    EXPECT_EQ(pclEuro->wGetDeviseMem(), 2);
    EXPECT_FALSE(pclEuro->bGetModifParMenu());
    EXPECT_TRUE(pclEuro->bGetBulleAide());
    EXPECT_FALSE(pclEuro->bGetBarreMess());
    EXPECT_STREQ(pclEuro->clGetNomChampLie().pszGet(), L"SAI_Autre");
    EXPECT_TRUE(pclEuro->bGetAfficheTilde());
    EXPECT_EQ(pclEuro->nGetNbDecimale(), 6);  // above 6: not rounded
    EXPECT_EQ(pclEuro->wGetDeviseBulle(), CGestionEuro::DEVISE_AUCUNE);
    st = Lit(pcl, Record(609, true, 2));
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(pclEuro->nGetNbDecimale(), 2);
    EXPECT_EQ(pclEuro->wGetDeviseBulle(), 3);
    EXPECT_TRUE(pcl->vbEuro());

    CSaisie* pclRelu = pclCreeSaisie();
    CGestionEuro* pclEuroRelu = Gestionnaire(pclRelu);
    const std::vector<uint8_t> v = Ecrit(pcl);
    st = Lit(pclRelu, v);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, v.size());
    EXPECT_EQ(pclEuroRelu->wGetDeviseBulle(), 3);
    EXPECT_STREQ(pclEuroRelu->clGetNomChampLie().pszGet(), L"SAI_Autre");
    EXPECT_EQ(Ecrit(pclRelu), v);

    // Without an exchange-rate table nothing converts, but the settings read
    // are written back as they were.
    CSaisie* pclSansTaux = pclCreeSaisie();
    st = Lit(pclSansTaux, v);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_TRUE(pclSansTaux->vbEuro());
    EXPECT_EQ(Ecrit(pclSansTaux), v);
    pclSansTaux->nRelease();
    pclRelu->nRelease();
    pcl->nRelease();
}

// A control with a calendar button copied at run time reads back: the copy
// reads the empty calendar blocks its writer puts down.
TEST(SaisieEnregistrement, CopieAvecBoutonCalendrier) {
    CSaisie* pcl = pclCreeSaisie();
    CAny clVrai;
    SetCAnyBooleen(&clVrai, true);
    pcl->xSet_PropBoutonCalendrier(clVrai, nullptr);
    pcl->SetTexteConseilAuto(false);
    pcl->SetBulleAideAuto(true);
    pcl->SetLibBtnClavierVirtuel(L"Aller");
    CSimpleBuffer clCopie;
    pcl->xToBuffer(&clCopie);
    CSaisie* pclCopie = pclCreeSaisie();
    pclCopie->xFromBuffer(&clCopie);
    EXPECT_TRUE(pclCopie->bGetBoutonCalendrier());
    EXPECT_FALSE(pclCopie->bGetTexteConseilAuto());
    EXPECT_TRUE(pclCopie->bGetBulleAideAuto());
    EXPECT_STREQ(pclCopie->pszGetLibBtnClavierVirtuel(), L"Aller");
    pclCopie->nRelease();
    pcl->nRelease();
}

// A control with a calendar button writes two empty calendar blocks, so
// that its record reads back where a stored window's control is read (mode
// 0): without them the fields after the button were taken for the blocks
// and the part was refused (10011) or read shifted.
TEST(SaisieEnregistrement, BoutonCalendrierRelu) {
    // Version 646, calendar button and automatic help tooltip set, with the
    // given calendar blocks.
    auto Record = [](std::initializer_list<int32_t> lBlocs) {
        COctets o = Debut(646);
        ChampsCadrageAObligatoire(o);
        o.i32(0).texte("");
        const size_t n = Milieu(o);
        ChampsEllipseAReserves(o);
        o.i32(1).mots(lBlocs);
        o.mots({0, 1, 0, 0, 0, 0, 0}).texte("").mots({0, 0}).texte("").u8(0);
        o.mots({0, 0}).texte("").mots({0, 1, 0});
        return o.Taille(n).v();
    };
    const std::vector<uint8_t> vLu = Record({0, 12, 0x11223344, 0x55667788, 0, 4});
    const std::vector<uint8_t> vEcrit = Record({0, 4, 0, 4});
    CSaisie* pcl = pclCreeSaisie();
    STLu st = Lit(pcl, vLu);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, vLu.size());
    EXPECT_EQ(Ecrit(pcl), vEcrit);
    CSaisie* pclRelu = pclCreeSaisie();
    st = Lit(pclRelu, vEcrit);
    ASSERT_EQ(st.nErreur, 0);
    EXPECT_EQ(st.nFin, vEcrit.size());
    EXPECT_TRUE(pclRelu->bGetBoutonCalendrier());
    EXPECT_TRUE(pclRelu->bGetBulleAideAuto());
    EXPECT_EQ(Ecrit(pclRelu), vEcrit);

    // The whole record (control base and edit part) read back in mode 0
    // (the type id is the container's) writes the same bytes again.
    auto Complet = [](CSaisie* p) {
        CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
        p->_vSerialize(b, COptionsSerializeObj{});
        return std::vector<uint8_t>(b.pbyGetData() + 4, b.pbyGetData() + b.nGetSize());
    };
    const std::vector<uint8_t> w = Complet(pcl);
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(w.data(), w.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CSaisie* pclComplet = pclCreeSaisie();
    EXPECT_NO_THROW(pclComplet->_vDeserialize(b, COptionsDeserializeObj{}));
    EXPECT_EQ(b.nGetOffset(), w.size());
    EXPECT_TRUE(pclComplet->bGetBulleAideAuto());
    EXPECT_EQ(Complet(pclComplet), w);
    pclComplet->nRelease();
    pclRelu->nRelease();
    pcl->nRelease();
}

}  // namespace test_champ_saisie_enregistrement
