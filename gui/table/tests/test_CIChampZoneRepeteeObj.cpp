// The looper's interface aggregate called as a caller built elsewhere calls
// it: the looper's own operations at their raw slot indexes, cast to their
// own signature (a bool answer read as a bool), the levels below and the
// container table on the third pointer, the obsolete and OLD_ slots changing
// nothing, the fixed answers, the settings kept as they are given, and the
// looper kept alive by a holder of its interface.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/CIChampZoneRepeteeObj.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::sEcarts;
using kvabitest::STSlot;

namespace essai_cizr {

#define KV_ZR(nom, n) \
    STSlot { #nom, n, nSlotDe(&IChampZoneRepeteeObj::nom) }

using TTableZR = CIObjetAPCodeOBJTableT<IChampZoneRepeteeObj, CIFenCommunT<IChampZoneRepeteeObj, CChamp>>;
using TTableListe = CIObjetAPCodeOBJTableT<IChampListe, CIFenCommunT<IChampListe, CChamp>>;

// A looper that counts its destructions and takes break blocks directly.
class CZRCompte : public CChampZoneRepeteeObj {
public:
    ~CZRCompte() override { ++s_nDetruits; }
    static inline int s_nDetruits = 0;
    CBlocRuptureZR* pclAjouteRupture() {
        auto* pcl = new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size()));
        m_tabRupture.push_back(pcl);
        return pcl;
    }
};

template <class T>
void LacheZRI(T* p) {
    if (p) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease();
}

// A looper with two attributes, its interface's three pointers; the test
// holds the looper's first reference.
class CIZREssai : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        CZRCompte::s_nDetruits = 0;
        m_p = new CZRCompte();
        ASSERT_GE(m_p->hResInit(), 0);
        m_p->SetName(L"ZR");
        ASSERT_NE(m_p->AjouteAttribut(L"NOM"), nullptr);
        ASSERT_NE(m_p->AjouteAttribut(L"PRIX"), nullptr);
        IChamp* pic = m_p->PIGetIChamp();
        LacheZRI(m_p);  // the reference PIGetIChamp added
        m_pi = static_cast<IChampZoneRepeteeObj*>(static_cast<IChampListe*>(pic));
        m_p1 = m_pi;
        m_p2 = static_cast<IObjetAPCodeOBJTable*>(m_pi);
        m_p3 = static_cast<IConteneurChamp*>(m_pi);
    }
    void TearDown() override {
        if (m_p) LacheZRI(m_p);
        for (CChamp* pcl : m_tabChamps) LacheZRI(pcl);
    }

    // What a slot may change, to tell that a slot changed nothing.
    auto Etat() {
        CChampZoneRepeteeObj& z = *m_p;
        std::vector<std::tuple<bool, bool, std::wstring, int, int, int>> tabRuptures;
        for (int i = 0; i < z.nGetNbRupture(); ++i) {
            const wchar_t* psz = z.pszGetNomRubriqueRupture(i);
            tabRuptures.emplace_back(z.bGetHautDeRupture(i), z.bGetBasDeRupture(i), psz ? psz : L"",
                                     z.nGetNumAttributRupture(i), z.nGetHauteurHautDeRupture(i),
                                     z.nGetHauteurBasDeRupture(i));
        }
        return std::make_tuple(z.nGetRefFen(), z.nListeOccurrence(), z.nGetNbColonneEtAttribut(),
                               z.nGetNbColonneListe(), z.nGetLargeurColonneInitiale(), z.eGetModeAncrageColonne(),
                               z.bGetUserLargeurInitialeFIl(), z.bGetExecPCodeBalayageSurValidation(),
                               z.eGetOptionBalayage(), z.nGetNbRupture(), tabRuptures,
                               z.rclGetModele().nGetNbChamp(), z.bGetMultiSelection(), z.nGetLargeur());
    }

    CSaisie* pclSaisie(const wchar_t* pszNom) {
        auto* pcl = new CSaisie();
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        m_tabChamps.push_back(pcl);
        return pcl;
    }

    CZRCompte* m_p = nullptr;
    IChampZoneRepeteeObj* m_pi = nullptr;
    void* m_p1 = nullptr;
    void* m_p2 = nullptr;
    void* m_p3 = nullptr;
    std::vector<CChamp*> m_tabChamps;
};

}  // namespace essai_cizr

using namespace essai_cizr;

// The looper's 129 operations from 218 in the order the interface is
// published, the list's last reserved slot before them; the container
// table's 21 slots; then the aggregate's destructors and the object-with-code
// entries, 129 places after the list aggregate's.
TEST(IChampZoneRepeteeObj, SlotsDesTables) {
    const std::vector<STSlot> tab = {
        KV_ZR(DestroyAgregat, 0),
        KV_ZR(pclGetObjet, 3),
        KV_ZR(_FC_RESERVED15, 65),
        KV_ZR(xzz_RESERVED_CHP_17, 134),
        KV_ZR(ListeAjoute, 135),
        KV_ZR(_CL2_RESERVED20, 217),
        KV_ZR(AjouteAttribut, 218),
        KV_ZR(InsereAttribut, 219),
        KV_ZR(SupprimeAttribut, 220),
        KV_ZR(pszGetNomAttribut, 221),
        KV_ZR(ChangeNomAttribut, 222),
        KV_ZR(nGetNbAttributExec, 223),
        KV_ZR(SetCouleurLignes_OBOSLETE, 224),
        KV_ZR(GetCouleurLignes_OBSOLETE, 225),
        KV_ZR(EchangeAttribut, 226),
        KV_ZR(SetChampAssocieAttribut, 227),
        KV_ZR(PIGetAttribut, 228),
        KV_ZR(pszGetChampAssocieAttribut, 229),
        KV_ZR(SetNbColonneZR, 230),
        KV_ZR(nGetNbColonneZR, 231),
        KV_ZR(SetLargeurColonneFixe_OBSOLETE, 232),
        KV_ZR(bGetLargeurColonneFixe_OBSOLETE, 233),
        KV_ZR(SetLargeurColonneInitiale, 234),
        KV_ZR(nGetLargeurColonneInitiale, 235),
        KV_ZR(SetActionPossible, 236),
        KV_ZR(eGetActionPossible, 237),
        KV_ZR(SetHEnregistreEnSortie, 238),
        KV_ZR(bGetHEnregistreEnSortie, 239),
        KV_ZR(SetSaisieAuto, 240),
        KV_ZR(bGetSaisieAuto, 241),
        KV_ZR(SetNQBloqueEnSaisie, 242),
        KV_ZR(nGetNQBloqueEnSaisie, 243),
        KV_ZR(SetAdapteNbColonne_OBSOLETE, 244),
        KV_ZR(bGetAdapteNbColonne_OBSOLETE, 245),
        KV_ZR(ZoneRepeteeAjouteLigneEdition, 246),
        KV_ZR(OLD_SetHautDeRupture, 247),
        KV_ZR(OLD_bGetHautDeRupture, 248),
        KV_ZR(OLD_SetBasDeRupture, 249),
        KV_ZR(OLD_bGetBasDeRupture, 250),
        KV_ZR(OLD_SetNomRubriqueRupture, 251),
        KV_ZR(OLD_pszGetNomRubriqueRupture, 252),
        KV_ZR(OLD_SetNumAttributRupture, 253),
        KV_ZR(OLD_nGetNumAttributRupture, 254),
        KV_ZR(OLD_piGetHautDeRupture, 255),
        KV_ZR(OLD_piGetBasDeRupture, 256),
        KV_ZR(OLD_nGetHauteurHautDeRupture, 257),
        KV_ZR(OLD_nGetHauteurBasDeRupture, 258),
        KV_ZR(OLD_SetHauteurHautDeRupture, 259),
        KV_ZR(OLD_SetHauteurBasDeRupture, 260),
        KV_ZR(dwGetCodePageExport, 261),
        KV_ZR(nGetAttributFromName, 262),
        KV_ZR(nGetNbAttributExport, 263),
        KV_ZR(PIGetAttributExport, 264),
        KV_ZR(nAjouteRupture, 265),
        KV_ZR(SupprimeRupture, 266),
        KV_ZR(nGetNbRupture, 267),
        KV_ZR(nInsereRupture, 268),
        KV_ZR(SetHautDeRupture, 269),
        KV_ZR(bGetHautDeRupture, 270),
        KV_ZR(SetBasDeRupture, 271),
        KV_ZR(bGetBasDeRupture, 272),
        KV_ZR(SetNomRubriqueRupture, 273),
        KV_ZR(pszGetNomRubriqueRupture, 274),
        KV_ZR(SetNumAttributRupture, 275),
        KV_ZR(nGetNumAttributRupture, 276),
        KV_ZR(piGetHautDeRupture, 277),
        KV_ZR(piGetBasDeRupture, 278),
        KV_ZR(nGetHauteurHautDeRupture, 279),
        KV_ZR(nGetHauteurBasDeRupture, 280),
        KV_ZR(SetHauteurHautDeRupture, 281),
        KV_ZR(SetHauteurBasDeRupture, 282),
        KV_ZR(piDetacheRupture, 283),
        KV_ZR(nAttacheRupture, 284),
        KV_ZR(EchangeRupture, 285),
        KV_ZR(bGetValeurAffFromMem_OBSOLETE, 286),
        KV_ZR(SetFAARedimHauteur, 287),
        KV_ZR(bGetFAARedimHauteur, 288),
        KV_ZR(SetFAARedimLargeur, 289),
        KV_ZR(bGetFAARedimLargeur, 290),
        KV_ZR(bGetValeurAffFromMem_DSTR, 291),
        KV_ZR(hGetHwndParentChamp, 292),
        KV_ZR(hGetHwndParentChampRupture, 293),
        KV_ZR(nGetNbAttributEdition, 294),
        KV_ZR(clGetCouleurDefautChampAtLigne, 295),
        KV_ZR(bGetEnrouleAutoRupture, 296),
        KV_ZR(SetEnrouleAutoRupture, 297),
        KV_ZR(SetUneInstanceParLigne, 298),
        KV_ZR(bGetUneInstanceParLigne, 299),
        KV_ZR(SetNomAttIndexAlphabetique, 300),
        KV_ZR(pszGetNomAttIndexAlphabetique, 301),
        KV_ZR(eGetOptionBalayage, 302),
        KV_ZR(SetOptionBalayage, 303),
        KV_ZR(eGetDeplacementAuto, 304),
        KV_ZR(SetDeplacementAuto, 305),
        KV_ZR(piGetPullToRefresh, 306),
        KV_ZR(SetCreeChampAChaqueLigne, 307),
        KV_ZR(eGetCreeChampAChaqueLigne, 308),
        KV_ZR(bGetActiveAjoutElemSuppl, 309),
        KV_ZR(SetActiveAjoutElemSuppl, 310),
        KV_ZR(pszGetNomFIAjoutElemSuppl, 311),
        KV_ZR(SetNomFIAjoutElemSuppl, 312),
        KV_ZR(nGetNbMaxAjoutElemSuppl, 313),
        KV_ZR(SetNbMaxAjoutElemSuppl, 314),
        KV_ZR(vpszGetNomDefautFIAjoutElemSuppl, 315),
        KV_ZR(SetFIBalayageSurLigne, 316),
        KV_ZR(pszGetFIBalayageSurLigne, 317),
        KV_ZR(SetUserLargeurInitialeFIl, 318),
        KV_ZR(bGetUserLargeurInitialeFIl, 319),
        KV_ZR(SetExecPCodeBalayageSurValidation, 320),
        KV_ZR(bGetExecPCodeBalayageSurValidation, 321),
        KV_ZR(bGetExecCodeSelIosAndroidCompat20, 322),
        KV_ZR(SetExecCodeSelIosAndroidCompat20, 323),
        KV_ZR(bGetAfficheEtatChargement, 324),
        KV_ZR(SetAfficheEtatChargement, 325),
        KV_ZR(SetNomFIEtatChargement, 326),
        KV_ZR(pszGetNomFIEtatChargement, 327),
        KV_ZR(pszGetNomDefautFIEtatChargement, 328),
        KV_ZR(SetContenuDifferentParLigneFI, 329),
        KV_ZR(bGetContenuDifferentParLigneFI, 330),
        KV_ZR(eGetModeDechargement1FIParLigne, 331),
        KV_ZR(SGetModeDechargement1FIParLigne, 332),
        KV_ZR(eGetModeRechercheZR, 333),
        KV_ZR(SetModeRechercheZR, 334),
        KV_ZR(SetModeGalerie, 335),
        KV_ZR(eGetModeGalerie, 336),
        KV_ZR(SetChampGalerie, 337),
        KV_ZR(pszGetChampGalerie, 338),
        KV_ZR(bGetPopupAutoDansGalerie, 339),
        KV_ZR(SetPopupAutoDansGalerie, 340),
        KV_ZR(SetModeAncrageColonneZR, 341),
        KV_ZR(eGetModeAncrageColonneZR, 342),
        KV_ZR(GetRectAffichage1erCelluleEd, 343),
        KV_ZR(AffichePopupZoomGalerieImageEd, 344),
        KV_ZR(bGetAjouteOuSupprimeDansSourceMosa, 345),
        KV_ZR(SetAjouteOuSupprimeDansSourceMosa, 346),
    };
    EXPECT_EQ(sEcarts(tab), "");

#define KV_CC(nom, n) \
    STSlot { #nom, n, nSlotDe(&IConteneurChamp::nom) }
    const std::vector<STSlot> tabConteneur = {
        KV_CC(DestroyAgregat, 0),       KV_CC(AddRef, 1),
        KV_CC(Release, 2),              KV_CC(pclGetObjet, 3),
        KV_CC(nGetNbChamp, 4),          KV_CC(pclGetChamp, 5),
        KV_CC(pICreateAndGetChamp, 6),  KV_CC(pclGetChampFromName, 7),
        KV_CC(AddChamp, 8),             KV_CC(DelChamp, 9),
        KV_CC(nGetNbChampTotal, 10),    KV_CC(pclGetChampProfondeur, 11),
        KV_CC(InitListeZOrder, 12),     KV_CC(pclGetChampFromZOrder, 13),
        KV_CC(ChangeOrdreCreation, 14), KV_CC(DelChampRecursif, 15),
        KV_CC(piGetChampProfondeur, 16), KV_CC(_CC_RESERVERD3, 17),
        KV_CC(_CC_RESERVERD4, 18),      KV_CC(_CC_RESERVERD5, 19),
        KV_CC(_CC_RESERVERD6, 20),
    };
#undef KV_CC
    EXPECT_EQ(sEcarts(tabConteneur), "");

    // The destructors at 347 and 348, then the object-with-code entries.
    EXPECT_EQ(nSlotDe(&TTableZR::pszGetName), 349);
    const std::vector<STSlot> tabObjet = {
        {"pszGetName", nSlotDe(&TTableListe::pszGetName) + 129, nSlotDe(&TTableZR::pszGetName)},
        {"pclGetObjetAPCode", nSlotDe(&TTableListe::pclGetObjetAPCode) + 129, nSlotDe(&TTableZR::pclGetObjetAPCode)},
        {"vGetNomTypeEnClair", nSlotDe(&TTableListe::vGetNomTypeEnClair) + 129, nSlotDe(&TTableZR::vGetNomTypeEnClair)},
        {"_OAPO9_RESERVED13", nSlotDe(&TTableListe::_OAPO9_RESERVED13) + 129, nSlotDe(&TTableZR::_OAPO9_RESERVED13)},
    };
    EXPECT_EQ(sEcarts(tabObjet), "");
}

// The looper makes a looper aggregate; the levels below answer through their
// raw slots on the looper, on all three pointers.
TEST_F(CIZREssai, NiveauxInferieursParSlot) {
    EXPECT_NE(dynamic_cast<CIChampZoneRepeteeObj*>(m_p->pclGetAgregatChamp()), nullptr);
    EXPECT_NE(m_p1, m_p3);
    EXPECT_NE(m_p2, m_p3);
    CObjet* pcl = static_cast<CObjet*>(static_cast<CObjetAPCode*>(m_p));
    for (void* p : {m_p1, m_p2, m_p3}) EXPECT_EQ(AppelSlot<CObjet*>(p, 3), pcl);
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 6), 30u);
    // IChamp: a persistent value is stored as 0 or 1.
    AppelSlot<void, int>(m_p1, nSlotDe(&IChampZoneRepeteeObj::SetValeurPersistante), 5);
    EXPECT_EQ(AppelSlot<int>(m_p1, nSlotDe(&IChampZoneRepeteeObj::bGetValeurPersistantee)), 1);
    EXPECT_EQ(m_p->nGetMemoriserLaValeur(), 1);
    AppelSlot<void, int>(m_p1, nSlotDe(&IChampZoneRepeteeObj::SetValeurPersistante), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, nSlotDe(&IChampZoneRepeteeObj::bGetValeurPersistantee)), 0);
    // IChampListe: the multi-selection setting.
    AppelSlot<void, int>(m_p1, 149, 1);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 150));
    EXPECT_TRUE(m_p->bGetMultiSelection());
    // The object-with-code entries: the name, in the first table and the second.
    AppelSlot<void, const wchar_t*>(m_p2, 5, L"ZR_CDE");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p2, 4), L"ZR_CDE");
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 349), L"ZR_CDE");
}

// The container table acts on the looper's row template.
TEST_F(CIZREssai, ConteneurDuModele) {
    EXPECT_EQ(AppelSlot<int>(m_p3, 4), 0);
    CSaisie* pclA = pclSaisie(L"SAI_A");
    CSaisie* pclB = pclSaisie(L"SAI_B");
    AppelSlot<void, CChamp*>(m_p3, 8, pclA);
    AppelSlot<void, CChamp*>(m_p3, 8, pclB);
    EXPECT_EQ(AppelSlot<int>(m_p3, 4), 2);
    EXPECT_EQ(m_p->rclGetModele().nGetNbChamp(), 2);
    EXPECT_EQ((AppelSlot<CChamp*, int>(m_p3, 5, 1)), pclB);
    EXPECT_EQ((AppelSlot<CChamp*, int>(m_p3, 5, 0)), pclA);
    EXPECT_EQ(AppelSlot<int>(m_p3, 10), m_p->rclGetModele().nGetNbChampTotal());
    for (int n = 17; n <= 20; ++n) AppelSlot<void>(m_p3, n);  // _CC_RESERVERD3..6
    EXPECT_EQ(AppelSlot<int>(m_p3, 4), 2);
    AppelSlot<void, CChamp*>(m_p3, 9, pclA);
    EXPECT_EQ(AppelSlot<int>(m_p3, 4), 1);
    EXPECT_EQ((AppelSlot<CChamp*, int>(m_p3, 5, 0)), pclB);
}

// The fixed answers: swiping, creating controls on each row, the obsolete
// width settings, the export code page, pull to refresh.
TEST_F(CIZREssai, ReponsesFixes) {
    for (int n : {3, 1, 0}) {
        AppelSlot<void, int>(m_p1, 303, n);  // SetOptionBalayage
        EXPECT_EQ(AppelSlot<int>(m_p1, 302), 0) << n;
        AppelSlot<void, int>(m_p1, 307, n);  // SetCreeChampAChaqueLigne
        EXPECT_EQ(AppelSlot<int>(m_p1, 308), 2) << n;
        AppelSlot<void, int>(m_p1, 232, 1);  // SetLargeurColonneFixe_OBSOLETE
        EXPECT_FALSE(AppelSlot<bool>(m_p1, 233));
        AppelSlot<void, int>(m_p1, 244, 1);  // SetAdapteNbColonne_OBSOLETE
        EXPECT_FALSE(AppelSlot<bool>(m_p1, 245));
        AppelSlot<void, int>(m_p1, 318, 1);  // SetUserLargeurInitialeFIl
        EXPECT_FALSE(AppelSlot<bool>(m_p1, 319));
        AppelSlot<void, int>(m_p1, 320, 1);  // SetExecPCodeBalayageSurValidation
        EXPECT_FALSE(AppelSlot<bool>(m_p1, 321));
    }
    EXPECT_EQ(AppelSlot<int>(m_p1, 170), 0);  // _INVALIDE_CL2
    m_p->m_dwCodePageExport = 1252;
    EXPECT_EQ(AppelSlot<uint32_t>(m_p1, 261), OBJ_dwGetCodePageForce());
    EXPECT_EQ(AppelSlot<void*>(m_p1, 306), nullptr);
    EXPECT_TRUE(AppelSlot<bool>(m_p1, 299));  // one instance per row
}

// The OLD_ operations, the obsolete setters and the inert slots change
// nothing, neither on the looper nor on its breaks; the break operations
// without the prefix act on the looper's breaks.
TEST_F(CIZREssai, OperationsOLDInertes) {
    ASSERT_NE(m_p->pclAjouteRupture(), nullptr);
    m_p->SetHautDeRupture(0, true);
    m_p->SetBasDeRupture(0, false);
    m_p->SetHauteurHautDeRupture(0, 30);
    const auto avant = Etat();
    AppelSlot<void, int>(m_p1, 247, 0);                    // OLD_SetHautDeRupture
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 248));
    AppelSlot<void, int>(m_p1, 249, 1);                    // OLD_SetBasDeRupture
    EXPECT_FALSE(AppelSlot<bool>(m_p1, 250));
    AppelSlot<void, const wchar_t*>(m_p1, 251, L"NOM");    // OLD_SetNomRubriqueRupture
    EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, 252), L"");
    AppelSlot<void, int>(m_p1, 253, 1);                    // OLD_SetNumAttributRupture
    EXPECT_EQ(AppelSlot<int>(m_p1, 254), 0);
    EXPECT_EQ(AppelSlot<void*>(m_p1, 255), nullptr);
    EXPECT_EQ(AppelSlot<void*>(m_p1, 256), nullptr);
    EXPECT_EQ(AppelSlot<int>(m_p1, 257), 0);
    EXPECT_EQ(AppelSlot<int>(m_p1, 258), 0);
    AppelSlot<void, int>(m_p1, 259, 99);                   // OLD_SetHauteurHautDeRupture
    AppelSlot<void, int>(m_p1, 260, 99);                   // OLD_SetHauteurBasDeRupture
    AppelSlot<void, int>(m_p1, 232, 1);
    AppelSlot<void, int>(m_p1, 244, 1);
    AppelSlot<void>(m_p1, 246);                            // ZoneRepeteeAjouteLigneEdition
    AppelSlot<void, int>(m_p1, 303, 2);
    AppelSlot<void, int>(m_p1, 307, 0);
    AppelSlot<void, int>(m_p1, 318, 1);
    AppelSlot<void, int>(m_p1, 320, 1);
    AppelSlot<void, int64_t>(m_p1, 344, 0);                // AffichePopupZoomGalerieImageEd
    for (int n = 51; n <= 65; ++n) AppelSlot<void>(m_p1, n);    // _FC_RESERVED1..15
    for (int n = 124; n <= 134; ++n) AppelSlot<void>(m_p1, n);  // xzz_RESERVED_CHP_7..17
    for (int n = 197; n <= 217; ++n) AppelSlot<void>(m_p1, n);  // _CL2_RESERVED0_..20
    AppelSlot<void, unsigned>(m_p1, 169, 5u);                   // _INVALIDE_CL1
    EXPECT_EQ(Etat(), avant);

    // The same break through the operations without the prefix.
    EXPECT_EQ(AppelSlot<int>(m_p1, 267), 1);
    EXPECT_TRUE((AppelSlot<bool, int>(m_p1, 270, 0)));
    EXPECT_FALSE((AppelSlot<bool, int>(m_p1, 272, 0)));
    EXPECT_EQ((AppelSlot<int, int>(m_p1, 279, 0)), 30);
    AppelSlot<void, int, int>(m_p1, 271, 0, 1);  // SetBasDeRupture
    AppelSlot<void, int, int>(m_p1, 281, 0, 44);  // SetHauteurHautDeRupture
    EXPECT_TRUE(m_p->bGetBasDeRupture(0));
    EXPECT_EQ(m_p->nGetHauteurHautDeRupture(0), 44);
    for (int n : {-1, 1, INT_MAX}) {
        EXPECT_FALSE((AppelSlot<bool, int>(m_p1, 270, n))) << n;
        EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 274, n)), L"") << n;
        EXPECT_EQ((AppelSlot<void*, int>(m_p1, 277, n)), nullptr) << n;
    }
}

// Attributes through the looper's slots: added, inserted at a position as
// attribute columns, named, counted, removed; an index that names none
// gives no interface.
TEST_F(CIZREssai, Attributs) {
    EXPECT_EQ(AppelSlot<int>(m_p1, 223), 2);
    CColonneDeTable* pclAjout = AppelSlot<CColonneDeTable*, const wchar_t*>(m_p1, 218, L"REF");
    ASSERT_NE(dynamic_cast<CAttributZR*>(pclAjout), nullptr);
    CColonneDeTable* pclIns = AppelSlot<CColonneDeTable*, const wchar_t*, int>(m_p1, 219, L"QTE", 0);
    ASSERT_NE(pclIns, nullptr);
    EXPECT_EQ(m_p->pclGetColonneByCreateOrder(0), pclIns);
    EXPECT_EQ(AppelSlot<int>(m_p1, 223), 4);
    EXPECT_EQ(AppelSlot<int>(m_p1, 223), m_p->nGetNbColonneEtAttribut());
    EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 221, 1)), L"NOM");
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(m_p1, 262, L"PRIX")), m_p->nGetAttributFromName(L"PRIX"));
    EXPECT_EQ(AppelSlot<int>(m_p1, 294), m_p->_nGetNbColonneSansAttAuto());
    AppelSlot<void, int, const wchar_t*>(m_p1, 222, 1, L"LIBELLE");  // ChangeNomAttribut
    EXPECT_STREQ(m_p->pszGetNomAttribut(1), L"LIBELLE");

    for (int n : {-1, 4, INT_MAX}) EXPECT_EQ((AppelSlot<void*, int>(m_p1, 228, n)), nullptr) << n;
    void* piAtt = AppelSlot<void*, int>(m_p1, 228, 1);
    ASSERT_NE(piAtt, nullptr);
    LacheZRI(m_p->pclGetColonneByCreateOrder(1));

    AppelSlot<void, int>(m_p1, 220, 0);  // SupprimeAttribut
    EXPECT_EQ(AppelSlot<int>(m_p1, 223), 3);
    EXPECT_STREQ(m_p->pszGetNomAttribut(0), L"LIBELLE");

    // A position past either end: the attribute comes in or nothing does.
    for (int nPos : {-5, 1000, INT_MAX}) {
        const int nAvant = m_p->nGetNbColonneEtAttribut();
        CColonneDeTable* pcl = AppelSlot<CColonneDeTable*, const wchar_t*, int>(m_p1, 219, L"HORS", nPos);
        EXPECT_EQ(m_p->nGetNbColonneEtAttribut(), nAvant + (pcl ? 1 : 0)) << nPos;
    }
}

// Settings kept as the interface gives them: set, read back through the
// paired slot (a bool answer read as a bool), and through the looper.
TEST_F(CIZREssai, ReglagesStockes) {
    struct STCas {
        int nSet, nGet;
        bool bEntier;  // the getter answers an int (the value as set)
        bool (*pfnZR)(CChampZoneRepeteeObj&);  // the looper's own reader, when it has one
    };
    const std::vector<STCas> tab = {
        {238, 239, false, nullptr},
        {240, 241, false, nullptr},
        {242, 243, true, [](CChampZoneRepeteeObj& z) { return z.nGetNQBloqueEnSaisie() != 0; }},
        {287, 288, false, [](CChampZoneRepeteeObj& z) { return z.CChampTable::vbFAARedimHauteur(); }},
        {289, 290, false, [](CChampZoneRepeteeObj& z) { return z.bGetUserRedimLargeurElement(); }},
        {297, 296, false, [](CChampZoneRepeteeObj& z) { return z.bGetEnrouleAutoRupture(); }},
        {305, 304, true, [](CChampZoneRepeteeObj& z) { return z.eGetDeplacementAuto() != 0; }},
        {310, 309, false, nullptr},
        {323, 322, false, [](CChampZoneRepeteeObj& z) { return z.bGetCodeSelectionSurClicChamp(); }},
        {325, 324, false, nullptr},
        {329, 330, false, [](CChampZoneRepeteeObj& z) { return z.bGetContenuDifferentParLigneFI(); }},
        {332, 331, true, [](CChampZoneRepeteeObj& z) { return z.eGetModeDechargement1FIParLigne() != 0; }},
        {334, 333, true, [](CChampZoneRepeteeObj& z) { return z.nGetModeRechercheZR() != 0; }},
        {335, 336, true, [](CChampZoneRepeteeObj& z) { return z.nGetOptionGalerie() != 0; }},
        {340, 339, false, [](CChampZoneRepeteeObj& z) { return z.bGetPopupAutoDansGalerie(); }},
        {341, 342, true, [](CChampZoneRepeteeObj& z) { return z.eGetModeAncrageColonne() != 0; }},
        {346, 345, false, [](CChampZoneRepeteeObj& z) { return z.vnGetActionAutoriseeSource() != 0; }},
    };
    for (const STCas& c : tab) {
        for (int v : {1, 0, 1}) {
            AppelSlot<void, int>(m_p1, c.nSet, v);
            if (c.bEntier)
                EXPECT_EQ(AppelSlot<int>(m_p1, c.nGet), v) << c.nSet;
            else
                EXPECT_EQ(AppelSlot<bool>(m_p1, c.nGet), v != 0) << c.nSet;
            if (c.pfnZR) EXPECT_EQ(c.pfnZR(*m_p), v != 0) << c.nSet;
        }
    }
    // Integer settings keep their value whole.
    for (auto [nSet, nGet] : std::vector<std::pair<int, int>>{{242, 243}, {305, 304}, {332, 331}, {334, 333}}) {
        AppelSlot<void, int>(m_p1, nSet, 3);
        EXPECT_EQ(AppelSlot<int>(m_p1, nGet), 3) << nSet;
    }

    // Texts: set, read back; null reads as "".
    for (auto [nSet, nGet] : std::vector<std::pair<int, int>>{{300, 301}, {312, 311}, {316, 317}, {326, 327}, {337, 338}}) {
        AppelSlot<void, const wchar_t*>(m_p1, nSet, L"FI_Detail");
        EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, nGet), L"FI_Detail") << nSet;
        AppelSlot<void, const wchar_t*>(m_p1, nSet, static_cast<const wchar_t*>(nullptr));
        EXPECT_STREQ(AppelSlot<const wchar_t*>(m_p1, nGet), L"") << nSet;
    }

    // The most extra elements: 64 bits, the 32-bit value widened with its sign.
    for (int n : {25, -1, INT_MIN, INT_MAX}) {
        AppelSlot<void, int>(m_p1, 314, n);
        EXPECT_EQ(AppelSlot<int64_t>(m_p1, 313), static_cast<int64_t>(n)) << n;
    }
    // The action state as SetActionPossible stores it (language 1 is 3).
    AppelSlot<void, int>(m_p1, 236, 1);
    EXPECT_EQ(AppelSlot<int>(m_p1, 237), 3);
    // The number of element columns is the list's column count.
    AppelSlot<void, int>(m_p1, 230, 3);
    EXPECT_EQ(AppelSlot<int>(m_p1, 231), m_p->nGetNbColonneListe());
    EXPECT_EQ(AppelSlot<int>(m_p1, 231), AppelSlot<int>(m_p1, nSlotDe(&IChampZoneRepeteeObj::nGetNbColonneListe)));
    // The initial column width, and the row height once rotated.
    AppelSlot<void, int>(m_p1, 234, 120);
    EXPECT_EQ(AppelSlot<int>(m_p1, 235), 120);
    m_p->SetModeRotation90(true);
    EXPECT_EQ(AppelSlot<int>(m_p1, 235), m_p->nGetHauteurLigneZR());
    m_p->SetModeRotation90(false);
}

// The displayed text of a value: false when the control, the value or the
// text is missing.
TEST_F(CIZREssai, ValeurAffichee) {
    CSaisie* pcl = pclSaisie(L"SAI");
    IChamp* piChamp = pcl->PIGetIChamp();
    LacheZRI(pcl);
    CAny clValeur;
    CTString sTexte;
    EXPECT_FALSE((AppelSlot<bool, IChamp*, const CAny*, CTString*>(m_p1, 286, nullptr, &clValeur, &sTexte)));
    EXPECT_FALSE((AppelSlot<bool, IChamp*, const CAny*, CTString*>(m_p1, 286, piChamp, nullptr, &sTexte)));
    EXPECT_FALSE((AppelSlot<bool, IChamp*, const CAny*, CTString*>(m_p1, 286, piChamp, &clValeur, nullptr)));
    EXPECT_TRUE((AppelSlot<bool, IChamp*, const CAny*, CTString*>(m_p1, 286, piChamp, &clValeur, &sTexte)));
    CXYString<wchar_t> sDstr;
    EXPECT_FALSE((AppelSlot<bool, IChamp*, const CAny*, CXYString<wchar_t>*>(m_p1, 291, piChamp, nullptr, &sDstr)));
}

// A holder of the interface keeps the looper: AddRef and Release reach the
// looper's count, and the last release through the interface ends it.
TEST(CIChampZoneRepeteeObj, LAgregatLibereLeLooperEnDernier) {
    CComposanteOBJ::s_pclGetApplicationQT();
    CZRCompte::s_nDetruits = 0;
    auto* p = new CZRCompte();
    ASSERT_GE(p->hResInit(), 0);
    void* pi = static_cast<IChampZoneRepeteeObj*>(static_cast<IChampListe*>(p->PIGetIChamp()));
    void* pi3 = static_cast<IConteneurChamp*>(static_cast<IChampZoneRepeteeObj*>(pi));
    const int nRef = p->nGetRefFen();
    LacheZRI(p);  // the creator lets go: the interface holds the looper
    EXPECT_EQ(CZRCompte::s_nDetruits, 0);
    EXPECT_EQ(p->nGetRefFen(), nRef - 1);
    AppelSlot<void>(pi3, 1);  // AddRef through the container table
    EXPECT_EQ(p->nGetRefFen(), nRef);
    AppelSlot<int>(pi3, 2);
    EXPECT_EQ(CZRCompte::s_nDetruits, 0);
    EXPECT_EQ(AppelSlot<int>(pi, 308), 2) << "the looper still answers";
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(CZRCompte::s_nDetruits, 1);
}

// Indexes from the caller that name no attribute, break or row change
// nothing and answer "", -1, null or the looper's default; the two row
// colours go and come back in their order.
TEST_F(CIZREssai, IndicesHorsBornes) {
    const auto avant = Etat();
    for (int n : {-1, 2, INT_MAX, INT_MIN}) {
        EXPECT_STREQ((AppelSlot<const wchar_t*, int>(m_p1, 221, n)), L"") << n;
        AppelSlot<void, int, const wchar_t*>(m_p1, 222, n, L"X");
        AppelSlot<void, int, int>(m_p1, 226, n, 0);
        AppelSlot<void, int, const wchar_t*, int>(m_p1, 227, n, L"SAI", 1);
        int nProp = 5;
        EXPECT_STREQ((AppelSlot<const wchar_t*, int, int*>(m_p1, 229, n, &nProp)), L"") << n;
        EXPECT_STREQ((AppelSlot<const wchar_t*, int, int*>(m_p1, 229, n, static_cast<int*>(nullptr))), L"") << n;
        EXPECT_EQ((AppelSlot<void*, int, int>(m_p1, 264, n, 0)), nullptr) << n;
        AppelSlot<void, int>(m_p1, 220, n);  // SupprimeAttribut
        AppelSlot<void, int>(m_p1, 266, n);  // SupprimeRupture
        AppelSlot<void, int, int>(m_p1, 285, n, 0);
        EXPECT_EQ((AppelSlot<void*, int>(m_p1, 283, n)), nullptr) << n;
        EXPECT_EQ((AppelSlot<uint32_t, int64_t>(m_p1, 295, n)), m_p->clGetCoulFondFenSupport()) << n;
    }
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(m_p1, 262, static_cast<const wchar_t*>(nullptr))), -1);
    EXPECT_EQ((AppelSlot<int, const wchar_t*>(m_p1, 262, L"ABSENT")), -1);
    EXPECT_EQ((AppelSlot<int, void*, int>(m_p1, 284, nullptr, 0)), -1);
    AppelSlot<void, RECT*>(m_p1, 343, static_cast<RECT*>(nullptr));
    EXPECT_EQ(Etat(), avant);

    AppelSlot<void, uint32_t, uint32_t>(m_p1, 224, 0x00112233u, 0x00445566u);
    uint32_t cl1 = 0, cl2 = 0;
    AppelSlot<void, uint32_t*, uint32_t*>(m_p1, 225, &cl1, &cl2);
    EXPECT_EQ(cl1, 0x00112233u);
    EXPECT_EQ(cl2, 0x00445566u);
    AppelSlot<void, uint32_t*, uint32_t*>(m_p1, 225, static_cast<uint32_t*>(nullptr), static_cast<uint32_t*>(nullptr));
}
