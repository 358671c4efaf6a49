// The list box's model: finding lines, their displayed and stored values
// (link sequences, the special user line), the value of the list as an index
// or as a stored value, the properties of the list and its creation by the
// object factory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/abi/INiveauPile.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/ListeEssai.h"
#include "gui/objet/NiveauPile.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_champliste {

using kvlistesessai::clChaine;
using kvlistesessai::clEntier;
using kvlistesessai::PListe;
using kvlistesessai::pListe;
using kvlistesessai::sTexte;

std::wstring sAffichee(CChampListe& cl, long n) {
    CTString s;
    cl.GetValeurAfficheeLigne(n, &s, 0);
    return s.pszGet();
}

std::wstring sMemorisee(CChampListe& cl, long n) {
    CAny v;
    cl.GetPropValeurLigne(n, &v, false, 0);
    return sTexte(v);
}

CAny clValeur(CChampListe& cl) {
    CAny v;
    CIPileOBJPourProp clPile(&v);
    cl.vxGetPropIPile_Valeur(&clPile);
    return v;
}

const std::wstring kLIEN12 = L"Douze\x1BK12\x1BK";

TEST(ChampListe, LignesHorsDesBornes) {
    PListe p = pListe({L"a", L"b"});
    for (long n : {-1L, 2L, 1L << 40}) {
        EXPECT_EQ(p->pGetLigne(n), nullptr) << n;
        EXPECT_EQ(p->pstGetValLigne(n), nullptr) << n;
        EXPECT_EQ(sAffichee(*p, n), L"") << n;
        EXPECT_EQ(sMemorisee(*p, n), L"") << n;
        EXPECT_EQ(p->dwGetLigneFlags(n), 0u) << n;
    }
    EXPECT_EQ(std::wstring(p->pGetLigne(1)), L"b");
    EXPECT_EQ(p->nListeOccurrence(), 2);
    EXPECT_EQ(p->llListeOccurrence(), 2);
    // A fresh record holds the initial values.
    const STElemListe* pst = p->pstGetValLigne(0);
    EXPECT_EQ(pst->nPosFichier, -1);
    EXPECT_EQ(pst->llPosObjet, -1);
    EXPECT_EQ(pst->pclStyleLigne, nullptr);
}

TEST(ChampListe, ValeurAfficheeEtMemorisee) {
    PListe p = pListe({L"mot", kLIEN12.c_str(), L"x\x1BVcache\x1BV"});
    // A plain word is both its displayed and its stored value.
    EXPECT_EQ(sAffichee(*p, 0), L"mot");
    EXPECT_EQ(sMemorisee(*p, 0), L"mot");
    // A link sequence gives the stored value while links are on. The markup
    // leaves an escape as separator unless the strip option 0x1000 is given.
    EXPECT_EQ(sAffichee(*p, 1), L"Douze\x1B");
    CTString sSans;
    p->GetValeurAfficheeLigne(1, &sSans, 0x1000);
    EXPECT_EQ(std::wstring(sSans.pszGet()), L"Douze");
    CAny v;
    p->GetPropValeurLigne(1, &v, false, 0);
    EXPECT_EQ(nGetINTFromCAny(v), 12);
    EXPECT_EQ(sTexte(v), L"12");
    // The raw text with strip option 0x20000.
    CTString sBrut;
    bool bGraphique = false;
    p->GetValeurAfficheeLigne(1, &sBrut, 0x20000, &bGraphique);
    EXPECT_EQ(std::wstring(sBrut.pszGet()), kLIEN12);
    p->GetValeurAfficheeLigne(1, &sBrut, 0, &bGraphique);
    EXPECT_TRUE(bGraphique);
    p->SetActivegLien(false);
    EXPECT_EQ(sMemorisee(*p, 1), L"Douze\x1B");
    p->GetPropValeurLigne(1, &v, false, 0x1000);
    EXPECT_EQ(sTexte(v), L"Douze");
    // A hidden value part stands in for a missing link.
    EXPECT_EQ(sMemorisee(*p, 2), L"cache");
}

TEST(ChampListe, ValeurEstLIndice) {
    PListe p = pListe({L"a", L"b", L"c"});
    EXPECT_EQ(nGetINTFromCAny(clValeur(*p)), -1);
    p->ListeSelect(1);
    EXPECT_EQ(nGetINTFromCAny(clValeur(*p)), 2);
    CAny v;
    p->xGet_PropValeurAffichee(&v, nullptr);
    EXPECT_EQ(sTexte(v), L"b");
    // Setting the value: 1-based; 0, past the count and text give no line.
    struct {
        CAny cl;
        long nAttendu;
    } tab[] = {{clEntier(3), 2}, {clEntier(0), -1}, {clEntier(4), -1}, {clChaine(L"zz"), -1}, {clEntier(1), 0}};
    for (auto& c : tab) {
        p->xSet_PropValeur(c.cl, nullptr);
        EXPECT_EQ(p->nGetSafeValeurPosition(), c.nAttendu) << sTexte(c.cl);
    }
    bool bAuDela = false;
    EXPECT_EQ(p->nGetNumLigneFromValeur(clEntier(7), &bAuDela), -1);
    EXPECT_TRUE(bAuDela);
    p->SetValeurPosition(-1);
    p->xGet_PropValeurAffichee(&v, nullptr);
    EXPECT_EQ(sTexte(v), L"");
}

TEST(ChampListe, ValeurEstValeurMemorisee) {
    PListe p = pListe({L"a", kLIEN12.c_str(), L"c"});
    p->SetListeMemValeurEstgLien(true);
    p->ListeSelect(1);
    EXPECT_EQ(sTexte(clValeur(*p)), L"12");
    p->xSet_PropValeur(clChaine(L"c"), nullptr);
    EXPECT_EQ(p->nGetSafeValeurPosition(), 2);
    p->SetValeurPosition(-1);
    // No line: -1 still, the list box's value being its index in memory.
    EXPECT_EQ(nGetINTFromCAny(clValeur(*p)), -1);
}

TEST(ChampListe, LigneSpecialeUtilisateur) {
    PListe p = pListe();
    p->SetUseValSpecialUser(true, L"<Tous>", L"*");
    // In memory the special line is not counted.
    EXPECT_EQ(p->llListeOccurrence(), 0);
    // In direct access it stands before the data lines.
    p->xSet_PropMemoire(clEntier(0), nullptr);
    EXPECT_EQ(p->eGetModeAccesDonnees(), TAD_ACCES_DIRECT);
    p->SetLiaison(L"CLIENT", L"NOM", L"NOM", L"IDCLIENT");
    EXPECT_EQ(p->llListeOccurrence(), 1);
    ASSERT_NE(p->pGetLigne(0), nullptr);
    EXPECT_EQ(std::wstring(p->pGetLigne(0)), L"<Tous>");
    EXPECT_EQ(p->pstGetValLigne(0)->nPosFichier, -1);
    // Line 1 is the first data line: none without a data file.
    EXPECT_EQ(p->pGetLigne(1), nullptr);
    CAny v;
    p->GetValeurAtLine(0, &v, 0);
    EXPECT_EQ(sTexte(v), L"*");
    // Nothing is added in direct access.
    EXPECT_EQ(p->xnListeAjoute(L"x"), -1);
    EXPECT_EQ(p->xListeInsere(L"x", 0), -1);
}

TEST(ChampListe, ProprietesDeMode) {
    PListe p = pListe({L"a"});
    CAny v;
    // TypeRemplissage: 0 to 3; other values and the current one change nothing.
    for (int n : {4, -1, 0}) {
        p->xSet_PropTypeRemplissage(clEntier(n), nullptr);
        EXPECT_EQ(p->eGetModeAccesDonnees(), TAD_MEMOIRE) << n;
    }
    p->xSet_PropTypeRemplissage(clEntier(2), nullptr);
    p->xGet_PropTypeRemplissage(&v, nullptr);
    EXPECT_EQ(nGetINTFromCAny(v), 2);
    p->xGet_PropMemoire(&v, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(v));
    p->xSet_PropMemoire(clEntier(1), nullptr);
    EXPECT_EQ(p->eGetModeAccesDonnees(), TAD_MEMOIRE);
    // TypeSaisie: 7 is taken as 1, 6 is ignored.
    p->xSet_PropTypeSaisie(clEntier(7), nullptr);
    EXPECT_EQ(p->nGetTypeSaisie(), 1);
    p->xSet_PropTypeSaisie(clEntier(6), nullptr);
    EXPECT_EQ(p->nGetTypeSaisie(), 1);
    // A stored format only for dates, times and durations.
    p->xSet_PropFormatMemorise(clChaine(L"AAAAMMJJ"), nullptr);
    p->xGet_PropFormatMemorise(&v, nullptr);
    EXPECT_EQ(sTexte(v), L"");
    p->xSet_PropTypeSaisie(clEntier(2), nullptr);
    p->xSet_PropFormatMemorise(clChaine(L"AAAAMMJJ"), nullptr);
    p->xGet_PropFormatMemorise(&v, nullptr);
    EXPECT_EQ(sTexte(v), L"AAAAMMJJ");
    p->xGet_PropVide(&v, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(v));
}

TEST(ChampListe, ContenuInitialEnCRLF) {
    PListe p = pListe();
    p->xSet_PropContenuInitial(clChaine(L"un\ndeux\r\ntrois\nquatre"), nullptr);
    CAny v;
    p->xGet_PropContenuInitial(&v, nullptr);
    EXPECT_EQ(sTexte(v), L"un\r\ndeux\r\ntrois\r\nquatre");
    // Creation fills the list from it.
    p->_InitAvecContenu(p->sGetContenuInitial().pszGet(), 1);
    ASSERT_EQ(p->nListeOccurrence(), 4);
    EXPECT_EQ(std::wstring(p->pGetLigne(1)), L"deux");
}

TEST(ChampListe, IndicesDuLangage) {
    PListe p = pListe({L"a", L"b"});
    // Outside permissive error mode the index stays and is checked.
    long n = 5;
    EXPECT_FALSE(p->bIndicePermissifNormalise(&n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(p->vbIsValidIndice(5, 0));
    EXPECT_FALSE(p->vbIsValidIndice(-1, 0));
    EXPECT_TRUE(p->vbIsValidIndice(1, 0));
    // The largest index a permissive mode gives reads nothing.
    const long nMax = std::numeric_limits<long>::max();
    EXPECT_EQ(p->pGetLigne(nMax), nullptr);
    EXPECT_EQ(sMemorisee(*p, nMax), L"");
    CAny v;
    p->GetValeurAtLine(nMax, &v, 0);
    EXPECT_EQ(nGetINTFromCAny(v), -1);
}

// In permissive error mode an index below 0 becomes -1 and one past the
// count the largest index; every use of such an index reads nothing.
class ChampListePermissif : public kvchampessai::CFenetreOuverteEssai {};

TEST_F(ChampListePermissif, IndicesNormalises) {
    PListe p = pListe({L"a", L"b"});
    m_vm.SetModeGestionErreur(1);
    struct {
        long nAvant, nApres;
    } tab[] = {{-5, -1}, {-1, -1}, {1, 1}, {2, std::numeric_limits<long>::max()}, {99, std::numeric_limits<long>::max()}};
    for (auto& c : tab) {
        long n = c.nAvant;
        EXPECT_TRUE(p->bIndicePermissifNormalise(&n)) << c.nAvant;
        EXPECT_EQ(n, c.nApres) << c.nAvant;
        EXPECT_EQ(sMemorisee(*p, n), c.nAvant == 1 ? L"b" : L"") << c.nAvant;
        EXPECT_EQ(p->vbIsValidIndice(n, 0), c.nAvant == 1) << c.nAvant;
    }
    m_vm.SetModeGestionErreur(0);
    long n = 99;
    EXPECT_FALSE(p->bIndicePermissifNormalise(&n));
    EXPECT_EQ(n, 99);
}

TEST(ChampListe, TaillePourDump) {
    PListe p = pListe();
    const int nVide = p->vnGetTaillePourDump(1);
    p->xnListeAjoute(L"abc");
    // One record and its text of three characters and a terminator.
    EXPECT_EQ(p->vnGetTaillePourDump(1), nVide + static_cast<int>(sizeof(STElemListe) + 4 * sizeof(wchar_t)));
    EXPECT_GT(p->vnGetTaillePourDump(0), p->vnGetTaillePourDump(1));
}

TEST(ChampListe, CreationParLaFabrique) {
    CComposanteOBJ::s_pclGetApplicationQT();
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_LISTE, &pv), 0);
    CObjet* pclObjet = static_cast<CObjet*>(pv);
    auto* pcl = dynamic_cast<CChampListe*>(pclObjet);
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->dwGetId(), 7u);
    EXPECT_EQ(std::wstring(pcl->pszGetClassName()), L"LISTBOX");
    // The defaults of a new list.
    EXPECT_TRUE(pcl->bGetActivegLien());
    EXPECT_FALSE(pcl->bGetListeMemValeurEstgLien());
    EXPECT_EQ(pcl->nGetOptionTri(), -1);
    EXPECT_EQ(pcl->nGetOptionTriEnCours(), -1);
    EXPECT_EQ(pcl->nGetLigneFocus(), -1);
    EXPECT_EQ(pcl->nGetSelectionCommeAndroidIos(), -1);
    EXPECT_TRUE(pcl->bGetDeplacementAuPixel());
    EXPECT_TRUE(pcl->bGetBulleAuto());
    EXPECT_EQ(pcl->eGetModeAccesDonnees(), TAD_MEMOIRE);
    EXPECT_EQ(pcl->nListeOccurrence(), 0);
    pclObjet->nRelease();
}

}  // namespace essai_champliste
