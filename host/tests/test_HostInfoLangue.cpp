// The stand-in host's language information: its slot order through raw
// indexes, its reference count, its records as tests set them, and how the
// virtual machine hands it out.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/VMServices.h"
#include "host/services/HostServices.h"

namespace {
// Fills a language-information object through the setters of its concrete class, then reads it
// back through numbered slots of its virtual table, so a reordered interface shows up as a wrong
// answer. The first test owns a heap object and ends its life through the release slot. The second
// works on the object the host shares, so it measures reference counts against a starting value
// and gives back the reference it receives.
template <typename R, typename... A>
R AppelSlotLangue(IInfoLangue* pi, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    // The compiler cannot check this cast: R and the deduced argument types must match the slot's
    // real signature, and the object travels as the first plain argument, where a member function
    // expects this.
    return reinterpret_cast<R (*)(IInfoLangue*, A...)>(vt[nSlot])(pi, a...);
}
}  // namespace

TEST(HostInfoLangue, SlotsAndRecords) {
    // Allocated with new because the last release deletes it. The setters go through pcl, the slot
    // calls through pi, and both name the same object.
    auto* pcl = new CHostInfoLangue();
    IInfoLangue* pi = pcl;
    pcl->SetVersion(9);
    pcl->SetInfoHeure({true, L"HH:MM", L"am", L"pm"});
    pcl->SetInfoNombre({false, true, 3, L".", L" ", 4});
    pcl->SetInfoMonetaire({true, 0, L",", L".", 1, 13, L"$"});
    pcl->SetInfoTailleDisque({true, L"b;kb;Mb;Gb;Tb;"});
    pcl->SetInfoDuree(L"HH:MM");
    pcl->SetPhraseDateRelative(23, L"aujourd'hui");
    // One past the highest phrase index accepted here: 23 is kept, while 24 must still read back
    // as null below.
    pcl->SetPhraseDateRelative(24, L"ignored");

    // A new object already counts one reference, its creator's, so this AddRef answers 2 and two
    // releases are owed at the end.
    EXPECT_EQ(AppelSlotLangue<int>(pi, 0), 2);  // AddRef
    EXPECT_EQ(AppelSlotLangue<int>(pi, 2), 9);  // nGetVersion
    // No date record was set above, so slot 3 shows the defaults that construction puts in place.
    auto* pDate = AppelSlotLangue<const STInfoLangueDate*>(pi, 3);
    ASSERT_NE(pDate, nullptr);
    EXPECT_EQ(pDate->bFormatSysteme, 0);
    EXPECT_STREQ(pDate->pszMasqueDate, L"JJ/MM/AAAA");
    EXPECT_STREQ(pDate->pszJours, L"lundi;mardi;mercredi;jeudi;vendredi;samedi;dimanche");
    auto* pHeure = AppelSlotLangue<const STInfoLangueHeure*>(pi, 4);
    ASSERT_NE(pHeure, nullptr);
    EXPECT_EQ(pHeure->bFormatSysteme, 1);
    EXPECT_STREQ(pHeure->pszMasqueHeure, L"HH:MM");
    EXPECT_STREQ(pHeure->pszAM, L"am");
    EXPECT_STREQ(pHeure->pszPM, L"pm");
    auto* pNombre = AppelSlotLangue<const STInfoLangueNombre*>(pi, 5);
    ASSERT_NE(pNombre, nullptr);
    EXPECT_EQ(pNombre->bEspaceInsecable, 1);
    EXPECT_EQ(pNombre->stFormat.nNbDecimale, 3);
    EXPECT_STREQ(pNombre->stFormat.pszSepDecimal, L".");
    EXPECT_EQ(pNombre->stFormat.nOrdreNegatif, 4);
    auto* pMonetaire = AppelSlotLangue<const STInfoLangueMonetaire*>(pi, 6);
    ASSERT_NE(pMonetaire, nullptr);
    EXPECT_EQ(pMonetaire->bFormatSysteme, 1);
    EXPECT_EQ(pMonetaire->stFormat.nOrdrePositif, 1);
    EXPECT_EQ(pMonetaire->stFormat.nOrdreNegatif, 13);
    EXPECT_STREQ(pMonetaire->stFormat.pszSepMillier, L".");
    EXPECT_STREQ(pMonetaire->stFormat.pszSymbole, L"$");
    auto* pDisque = AppelSlotLangue<const STInfoLangueTailleDisque*>(pi, 7);
    ASSERT_NE(pDisque, nullptr);
    EXPECT_EQ(pDisque->bNomsIntegres, 1);
    EXPECT_STREQ(pDisque->pszUnites, L"b;kb;Mb;Gb;Tb;");
    auto* pDuree = AppelSlotLangue<const STInfoLangueDuree*>(pi, 8);
    ASSERT_NE(pDuree, nullptr);
    EXPECT_STREQ(pDuree->pszMasqueDuree, L"HH:MM");
    EXPECT_STREQ(AppelSlotLangue<const wchar_t*>(pi, 9, 23), L"aujourd'hui");
    // Three ways to get null: index 0 was given no phrase, 24 was refused by the setter, and -1 is
    // below the range.
    EXPECT_EQ(AppelSlotLangue<const wchar_t*>(pi, 9, 0), nullptr);
    EXPECT_EQ(AppelSlotLangue<const wchar_t*>(pi, 9, 24), nullptr);
    EXPECT_EQ(AppelSlotLangue<const wchar_t*>(pi, 9, -1), nullptr);
    pcl->SetInfoSaisie({204, L"999 999,99", L"999,99 $"});
    auto* pSaisie = AppelSlotLangue<const STInfoLangueSaisie*>(pi, 10);
    ASSERT_NE(pSaisie, nullptr);
    EXPECT_EQ(pSaisie->nAlphabet, 204);
    EXPECT_STREQ(pSaisie->pszMasqueNumerique, L"999 999,99");
    EXPECT_STREQ(pSaisie->pszMasqueMonetaire, L"999,99 $");
    // Language number and letter case (slots 11, 12).
    EXPECT_EQ(AppelSlotLangue<int>(pi, 11), 0);
    EXPECT_FALSE(AppelSlotLangue<bool>(pi, 12));
    pcl->SetNumeroLangue(40);
    pcl->SetGardeCasseLettres(true);
    EXPECT_EQ(AppelSlotLangue<int>(pi, 11), 40);
    EXPECT_TRUE(AppelSlotLangue<bool>(pi, 12));

    // Without records every settings operation answers null.
    pcl->Efface();
    // These calls go through the interface's own declaration rather than raw indexes; the slot
    // order has already been checked above.
    EXPECT_EQ(pi->pstGetInfoDate(), nullptr);
    EXPECT_EQ(pi->pstGetInfoHeure(), nullptr);
    EXPECT_EQ(pi->pstGetInfoNombre(), nullptr);
    EXPECT_EQ(pi->pstGetInfoMonetaire(), nullptr);
    EXPECT_EQ(pi->pstGetInfoTailleDisque(), nullptr);
    EXPECT_EQ(pi->pstGetInfoDuree(), nullptr);
    EXPECT_EQ(pi->pszGetPhraseDateRelative(23), nullptr);
    EXPECT_EQ(pi->pstGetInfoSaisie(), nullptr);
    pcl->RemetDefauts();
    // The defaults return in place of the earlier values: the symbol is the euro sign, not the "$"
    // set at the start. The null check must stop the test, since the next line dereferences the
    // record.
    ASSERT_NE(pi->pstGetInfoMonetaire(), nullptr);
    EXPECT_STREQ(pi->pstGetInfoMonetaire()->stFormat.pszSymbole, L"\u20ac");

    // nRelease (slot 1) frees the object at 0; the sanitizer build checks it.
    EXPECT_EQ(AppelSlotLangue<int>(pi, 1), 1);
    // Both pcl and pi dangle after this call, so nothing may use them below it.
    EXPECT_EQ(AppelSlotLangue<int>(pi, 1), 0);
}

TEST(HostInfoLangue, HandedOutWithAReferenceForTheCaller) {
    CHostInfoLangue& cl = kvhost::InfoLangue();
    // The object outlives this test and others may hold references, so the count is compared with
    // this starting value rather than with a fixed number.
    const int nAvant = cl.nGetNbReferences();
    auto* pi = reinterpret_cast<IInfoLangue*>(kvhost::nRepondRequete(VMREQ_INFO_LANGUE));
    // The request answers with an integer that carries the pointer; it must be the address of the
    // interface part of the shared object, hence the static_cast.
    ASSERT_EQ(pi, static_cast<IInfoLangue*>(&cl));
    EXPECT_EQ(cl.nGetNbReferences(), nAvant + 1);
    EXPECT_EQ(pi->nRelease(), nAvant);

    kvhost::Settings().bDonneInfoLangue = false;
    // A non-fatal check, so that the setting is put back to true even when it fails; later tests
    // share it.
    EXPECT_EQ(kvhost::nRepondRequete(VMREQ_INFO_LANGUE), 0);
    kvhost::Settings().bDonneInfoLangue = true;
    // The refused request must not have taken a reference either.
    EXPECT_EQ(cl.nGetNbReferences(), nAvant);
}
