// A window's persistence: the path (alias rules), the checksum forms, the
// closing save (values and placement, once, inside the store's block), the
// restored placement from the stored texts (checksum rule, bounds, bad
// texts, a screen that is gone), and the save-as selection through the
// virtual machine's function 186.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "base/abi/INiveauPile.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostNiveauPile.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace test_fen_principale_persistance {

using namespace kvchampessai;

// A control that counts what the window asks it to save.
class CChampSauve : public CChampEssai {
public:
    int nConfig = 0, nValeur = 0;
    void vSauveConfigurationEnFermeture() override { ++nConfig; }
    void vSauveValeurPersistante() override { ++nValeur; }
};

class CFenPers : public CFenPrincipaleEssai {
public:
    void TailleInitiale(int l, int h) {
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
    }
    void PositionInitiale(int x, int y) {
        m_nXInitial = x;
        m_nYInitial = y;
    }
};

constexpr uint64_t kID_FEN = 0x0000000500000007ull;

class FenPrincipalePersistance : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        kvhost::EffacePersistance();
        kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
        ASSERT_TRUE(OBJ_bCreeExe());
        gpclExe->GivLibShop(kvhost::Boutique());
        gpclExe->LoadVM(&m_vm);
    }
    void TearDown() override {
        if (m_pclFen) {
            m_pclFen->_TermVMFenetre();
            m_pclFen->nRelease();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OBJ_LibereExe();
        kvhost::SetLibrairieBoutique(1, nullptr);
        kvhost::EffacePersistance();
        CQtEssai::TearDown();
    }
    // A window "FEN_P" with its widget, its machine and one control, its
    // values restored (as after a good opening).
    CFenPers& Fenetre(bool bRestaure = true) {
        m_pclFen = new CFenPers();
        m_pclFen->SetName(L"FEN_P");
        m_pclFen->SetQWID(kID_FEN);
        m_pclFen->SetTailleEtLimites(400, 300, 50, 60, 20000, 20000);
        m_pclFen->SetTailleClientInitiale(380, 270);
        EXPECT_TRUE(m_pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr));
        m_pclChamp = new CChampSauve();
        m_pclChamp->SetName(L"C");
        m_pclFen->vAddChampEx(m_pclChamp, 4);
        m_pclChamp->nRelease();
        m_pclFen->InitVMOuvre(1, &m_vm, 0, nullptr);
        if (bRestaure) m_pclFen->_DispatchInitValeurPersistante();
        return *m_pclFen;
    }
    static void Stocke(const wchar_t* pszCle, const wchar_t* pszTexte) {
        kvhost::CValeurPersistante v;
        v.sTexte = pszTexte;
        kvhost::EcritPersistance(L"FEN_P", pszCle, v);
    }
    static int nEcritures(const wchar_t* pszCle) {
        int n = 0;
        for (const auto& e : kvhost::EcrituresPersistance()) n += e.sCle == pszCle;
        return n;
    }
    static std::wstring CheckSum(CFenPrincipale& f, int nForme) {
        CTString s;
        f.__CalcCheckSumConfiguration(&s, nForme);
        return s.pszGet();
    }

    kvhost::CHostVM m_vm{"vm"};
    CFenPers* m_pclFen = nullptr;
    CChampSauve* m_pclChamp = nullptr;
    CCreationEssai m_clCreation;
};

// The path: an alias set by the program, else the name (an automatic alias
// is the name, "_" and seven hexadecimal digits, whatever follows).
TEST_F(FenPrincipalePersistance, PathTable) {
    struct Cas {
        const wchar_t* pszAlias;
        const wchar_t* pszAttendu;
    };
    const Cas tabCas[] = {
        {L"", L"FEN_P"},
        {L"FEN_P_0A1b2C3", L"FEN_P"},
        {L"fen_p_0a1b2c3_suite", L"FEN_P"},
        {L"FEN_P_0A1B2CZ", L"FEN_P_0A1B2CZ"},
        {L"FEN_P_0A1B2C", L"FEN_P_0A1B2C"},
        {L"ALIAS_Clients", L"FEN_P"},
        {L"Clients", L"Clients"},
    };
    CFenPers& f = Fenetre(false);
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszAlias)));
        f.SetAlias(c.pszAlias);
        f.SetAliasAuto(false);
        EXPECT_STREQ(f.vpszGetPathRegData(), c.pszAttendu);
        CTString s;
        f.GetCheminCleConfiguration(s);
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
    }
}

// Form 0 from the initial client size, form 1 from the whole initial size,
// in wrapping 32-bit arithmetic.
TEST_F(FenPrincipalePersistance, ChecksumForms) {
    CFenPers& f = Fenetre(false);
    f.SetTailleClientInitiale(3, 4);
    f.TailleInitiale(5, 6);
    EXPECT_EQ(CheckSum(f, 0), L"43021");  // 7 + 5 + 9 + 3000 + 40000
    EXPECT_EQ(CheckSum(f, 1), L"65021");  // 7 + 5 + 9 + 5000 + 60000
    CTString s;
    f.GetCheckSumConfiguration(s);
    EXPECT_STREQ(s.pszGet(), L"43021");
    // 0xFFFFFFFF + 1 + 9 wraps to 9; 400000 * 1000 + 300000 * 10000 wraps.
    f.SetQWID(0x00000001FFFFFFFFull);
    f.SetTailleClientInitiale(400000, 300000);
    EXPECT_EQ(CheckSum(f, 0), L"-894967287");
}

// The closing save: one store block 0x30004 under the name and path, the
// controls' configuration and values, the six placement values; a second
// closing saves nothing.
TEST_F(FenPrincipalePersistance, ClosingSavesOnce) {
    CFenPers& f = Fenetre();
    f.SetAlias(L"Clients");
    f.pGetFenetre()->setGeometry(30, 40, 500, 350);
    const QWidget* pW = f.pGetFenetre();
    f.SauveParamEnFermeture();
    f.SauveParamEnFermeture();
    EXPECT_TRUE(f.bParametresSauves());
    EXPECT_EQ(m_pclChamp->nConfig, 1);
    EXPECT_EQ(m_pclChamp->nValeur, 1);
    const auto blocs = m_vm.BlocsPersistance();
    int nBlocs = 0;
    for (const auto& b : blocs)
        if (b.nValeur == 0x30004) {
            ++nBlocs;
            EXPECT_EQ(b.sNom, L"FEN_P");
            EXPECT_EQ(b.sChemin, L"Clients");
            EXPECT_TRUE(b.bFerme);
        }
    EXPECT_EQ(nBlocs, 1);
    EXPECT_EQ(kvhost::nBlocsPersistanceOuverts(), 0);
    kvhost::CValeurPersistante v;
    const auto lu = [&](const wchar_t* pszCle) {
        return kvhost::bLitPersistance(L"Clients", pszCle, v) ? v.sTexte : L"<absent>";
    };
    EXPECT_EQ(lu(L"Checksum"), CheckSum(f, 0));
    EXPECT_EQ(lu(L"MaximiseeOuverture"), L"0");
    EXPECT_EQ(lu(L"PositionOuverture"),
              std::to_wstring(pW->x()) + L"," + std::to_wstring(pW->y()) + L",0");
    EXPECT_EQ(lu(L"TailleOuverture"), L"500,350,0");
    EXPECT_EQ(lu(L"DeltaLayout"), L"0,0,0");
    EXPECT_EQ(lu(L"TimeStamp").size(), 17u);
    EXPECT_EQ(nEcritures(L"Checksum"), 1);
}

// What a closing saves by the window's state: values only when minimised
// or told not to keep its placement; placement only with option bit 1;
// nothing at all for a window whose values were never restored or in the
// editor.
TEST_F(FenPrincipalePersistance, SaveConditionsTable) {
    struct Cas {
        const char* pszNom;
        bool bRestaure;
        int nEtat;  // 0 normal, 1 minimised, 2 edition, 3 no save-position
        unsigned nOptions;
        int nValeurs, nPlacement;
    };
    const Cas tabCas[] = {
        {"normal", true, 0, 0, 1, 1},
        {"minimised: values only", true, 1, 0, 1, 0},
        {"option bit 0: values only", true, 0, 1, 1, 0},
        {"option bit 1: placement only", true, 0, 2, 0, 1},
        {"save-position off: values only", true, 3, 0, 1, 0},
        {"never restored: nothing", false, 0, 0, 0, 0},
        {"edition mode: nothing", true, 2, 0, 0, 0},
    };
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        kvhost::EffacePersistance();
        CFenPers& f = Fenetre(c.bRestaure);
        f.SetOptionsPersistance(c.nOptions);
        if (c.nEtat == 1) f.pGetFenetre()->setWindowState(Qt::WindowMinimized);
        if (c.nEtat == 2) f.SetModeEdition(true);
        if (c.nEtat == 3) f.SetSauvePositionFenetre(false);
        f.SauveParamEnFermeture();
        EXPECT_EQ(m_pclChamp->nValeur, c.nValeurs);
        EXPECT_EQ(nEcritures(L"PositionOuverture"), c.nPlacement);
        EXPECT_TRUE(f.bParametresSauves());
        m_pclFen->_TermVMFenetre();
        m_pclFen->nRelease();
        m_pclFen = nullptr;
    }
}

// The stored texts as the restoring reads them (a resizable window of
// minimum 50 x 60 opening at 10,20 400 x 300 by its mode).
TEST_F(FenPrincipalePersistance, RestoreTable) {
    struct Cas {
        const char* pszNom;
        const wchar_t* pszChecksum;  // "@0" form 0, "@1" form 1, null none
        const wchar_t* pszPosition;
        const wchar_t* pszTaille;
        const wchar_t* pszDelta;
        const wchar_t* pszMaximise;
        int bRestaure;
        tagRECT rcAttendu;
        int bMaximise;
    };
    const Cas tabCas[] = {
        {"nothing stored", nullptr, nullptr, nullptr, nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"two fields: any checksum", L"1", L"30,40", L"500,350", nullptr, nullptr, 1, {30, 40, 530, 390}, 0},
        {"third field, checksum wrong", L"1", L"30,40,0", L"500,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"third field, checksum absent", nullptr, L"30,40,0", L"500,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"third field, form 0", L"@0", L"30,40,0", L"500,350,96", nullptr, L"1", 1, {30, 40, 530, 390}, 1},
        {"third field, form 1", L"@1", L"30,40,0", L"500,350", nullptr, nullptr, 1, {30, 40, 530, 390}, 0},
        {"width 0 cancels all", nullptr, L"30,40", L"0,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"height 8001 cancels all", nullptr, L"30,40", L"500,8001", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"8000 kept", nullptr, L"30,40", L"8000,8000", nullptr, nullptr, 1, {30, 40, 8030, 8040}, 0},
        {"no size stored", nullptr, L"30,40", nullptr, nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"empty field", nullptr, L"30,", L"500,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"one field", nullptr, L"30", L"500,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"not a number", nullptr, L"x30,40", L"500,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"beyond 32 bits", nullptr, L"30,40", L"99999999999,350", nullptr, nullptr, 0, {10, 20, 410, 320}, 0},
        {"digits then text", nullptr, L"30px,40", L"500,350", nullptr, L"oui", 1, {30, 40, 530, 390}, 0},
        {"layout delta subtracted", nullptr, L"30,40", L"500,350", L"100,50,96", nullptr, 1, {30, 40, 430, 340}, 0},
        {"below the minimum", nullptr, L"30,40", L"20,20", nullptr, nullptr, 1, {30, 40, 80, 100}, 0},
        {"off every screen: size kept, mode's position", nullptr, L"-30000,-30000", L"500,350", nullptr, nullptr, 1,
         {10, 20, 510, 370}, 0},
    };
    CFenPers& f = Fenetre(false);
    f.SetTailleEtLimites(400, 300, 50, 60, 20000, 20000);
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        kvhost::EffacePersistance();
        if (c.pszChecksum) {
            const std::wstring s = std::wstring(c.pszChecksum) == L"@0"   ? CheckSum(f, 0)
                                   : std::wstring(c.pszChecksum) == L"@1" ? CheckSum(f, 1)
                                                                          : std::wstring(c.pszChecksum);
            Stocke(L"Checksum", s.c_str());
        }
        if (c.pszPosition) Stocke(L"PositionOuverture", c.pszPosition);
        if (c.pszTaille) Stocke(L"TailleOuverture", c.pszTaille);
        if (c.pszDelta) Stocke(L"DeltaLayout", c.pszDelta);
        if (c.pszMaximise) Stocke(L"MaximiseeOuverture", c.pszMaximise);
        tagRECT rc{10, 20, 410, 320};
        int bMaximise = -1;
        EXPECT_EQ(f._bGetRectSauveOuverture(&rc, &bMaximise, nullptr, 0), c.bRestaure);
        EXPECT_EQ(rc.left, c.rcAttendu.left);
        EXPECT_EQ(rc.top, c.rcAttendu.top);
        EXPECT_EQ(rc.right, c.rcAttendu.right);
        EXPECT_EQ(rc.bottom, c.rcAttendu.bottom);
        if (c.bRestaure) EXPECT_EQ(bMaximise, c.bMaximise);
    }
    // A window that does not keep its placement, or the editor, reads nothing.
    Stocke(L"PositionOuverture", L"30,40");
    Stocke(L"TailleOuverture", L"500,350");
    f.SetModeEdition(true);
    tagRECT rc{10, 20, 410, 320};
    EXPECT_EQ(f._bGetRectSauveOuverture(&rc, nullptr, nullptr, 0), 0);
    f.SetModeEdition(false);
    EXPECT_EQ(f._bGetRectSauveOuverture(&rc, nullptr, nullptr, 0), 1);
}

// In the opening: a placement saved on a screen that is gone keeps its
// size at the position of the opening mode (its initial position when the
// mode parks the window off screen, the position it comes back to).
TEST_F(FenPrincipalePersistance, OpeningWithAPlacementOffScreen) {
    struct Cas {
        int nMode;
        tagRECT rcAttendu;
        tagPOINT ptHorsEcran;
    };
    const Cas tabCas[] = {
        {0, {10, 20, 510, 370}, {0, 0}},
        {5, {-4000, -4000, -3500, -3650}, {10, 20}},
    };
    CFenPers& f = Fenetre(false);
    f.PositionInitiale(10, 20);
    Stocke(L"PositionOuverture", L"-30000,-30000");
    Stocke(L"TailleOuverture", L"500,350");
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.nMode);
        f.SetModeOuvertureVM(c.nMode);
        tagRECT rc{0, 0, 0, 0};
        f.AjusteRectOuverture(nullptr, &rc);
        EXPECT_EQ(rc.left, c.rcAttendu.left);
        EXPECT_EQ(rc.top, c.rcAttendu.top);
        EXPECT_EQ(rc.right, c.rcAttendu.right);
        EXPECT_EQ(rc.bottom, c.rcAttendu.bottom);
        EXPECT_EQ(f.eGetRestaureMaximise(), 2);
        if (c.nMode == 5) {
            EXPECT_EQ(f.stGetPositionHorsEcran().x, c.ptHorsEcran.x);
            EXPECT_EQ(f.stGetPositionHorsEcran().y, c.ptHorsEcran.y);
        }
    }
}

// A window that is not resizable takes the stored position only (its size
// text is not even read); the pure reading of the stored texts.
TEST_F(FenPrincipalePersistance, FixedWindowRestoresPositionOnly) {
    CFenPrincipale::STTextesPlacement t;
    t.bPosition = true;
    t.sPosition = L"30,40";
    t.bTaille = true;
    t.sTaille = L"0,0";
    CFenPrincipale::STCadrePlacement c;
    c.bRedimensionnable = false;
    tagRECT rc{10, 20, 410, 320};
    EXPECT_EQ(CFenPrincipale::s_nAppliquePlacement(t, c, &rc, nullptr), 1);
    EXPECT_EQ(rc.left, 30);
    EXPECT_EQ(rc.right, 430);
    EXPECT_EQ(rc.bottom, 340);
    c.bRedimensionnable = true;
    rc = tagRECT{10, 20, 410, 320};
    EXPECT_EQ(CFenPrincipale::s_nAppliquePlacement(t, c, &rc, nullptr), 0);
}

// A stored size skips the automatic size at opening.
TEST_F(FenPrincipalePersistance, UserSizeToRestore) {
    CFenPers& f = Fenetre(false);
    EXPECT_FALSE(f._bTailleUtilisateurARestaurer());
    Stocke(L"TailleOuverture", L"500,350");
    EXPECT_TRUE(f._bTailleUtilisateurARestaurer());
    f.SetChargementSpecial(true);
    EXPECT_FALSE(f._bTailleUtilisateurARestaurer());
    // The two-integer reader of a stored value.
    int a = -1, b = -1;
    EXPECT_TRUE(f._bRead2PersistantINT(L"TailleOuverture", &a, &b));
    EXPECT_EQ(a, 500);
    EXPECT_EQ(b, 350);
    Stocke(L"DeltaLayout", L"7,");
    EXPECT_FALSE(f._bRead2PersistantINT(L"DeltaLayout", &a, &b));
    EXPECT_FALSE(f._bRead2PersistantINT(L"Absent", &a, &b));
    EXPECT_EQ(a, 500);
}

// Saving the values without the placement: every control's configuration
// and value, nothing with option bit 1.
TEST_F(FenPrincipalePersistance, SaveValuesOnly) {
    CFenPers& f = Fenetre();
    f.SauveValeursPersistantes();
    EXPECT_EQ(m_pclChamp->nConfig, 1);
    EXPECT_EQ(m_pclChamp->nValeur, 1);
    EXPECT_EQ(nEcritures(L"PositionOuverture"), 0);
    f.SetOptionsPersistance(2);
    f.SauveValeursPersistantes();
    EXPECT_EQ(m_pclChamp->nValeur, 1);
}

// The save-as selection: the parameters of function 186 by flags, the
// proposed name cleaned of forbidden characters under the default
// directory; flag 4 falls back to the plain selection without the
// directory; a cancelled choice leaves the result as it was.
TEST_F(FenPrincipalePersistance, SaveAsTable) {
    struct Cas {
        const char* pszNom;
        unsigned nFlags;
        const wchar_t* pszReponse;
        bool bAttendu;
        const wchar_t* pszNomPropose;
        const wchar_t* pszOption;
    };
    const Cas tabCas[] = {
        {"plain", 0, L"/tmp/a.xlsx", true, L"/home/u/X_Y_Z.xlsx", L"1"},
        {"flag 1", 1, L"/tmp/a.xlsx", true, L"/home/u/X_Y_Z.xlsx", L"5"},
        {"flag 2", 2, L"/tmp/a.xlsx", true, L"/home/u/X_Y_Z.xlsx", L"6"},
        {"flag 4 falls back", 4, L"/tmp/a.xlsx", true, L"X_Y_Z.xlsx", L"1"},
        {"cancelled", 0, L"", false, L"/home/u/X_Y_Z.xlsx", L"1"},
    };
    CFenPers& f = Fenetre(false);
    gpclExe->SetRepertoireDefaut(L"/home/u");
    std::wstring sTitre0;
    for (const Cas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        kvhost::CHostVM vm("sel");
        vm.SetReponseSelectionFichier(c.pszReponse);
        CTString sResultat(L"avant");
        int nEntier = 77;
        EXPECT_EQ(f.bGetNomFicEnregistrerSous(L"Excel|*.xlsx", L"xlsx", &sResultat, L"X/Y:Z", &vm, c.nFlags, &nEntier),
                  c.bAttendu);
        EXPECT_STREQ(sResultat.pszGet(), c.bAttendu ? c.pszReponse : L"avant");
        EXPECT_EQ(nEntier, 77);
        const auto sel = vm.SelectionsFichier();
        ASSERT_EQ(sel.size(), 1u);
        EXPECT_EQ(sel[0].nFonction, 186);
        ASSERT_EQ(sel[0].parametres.size(), 6u);
        EXPECT_EQ(sel[0].parametres[0], L"");
        EXPECT_EQ(sel[0].parametres[1], c.pszNomPropose);
        EXPECT_FALSE(sel[0].parametres[2].empty());
        if (c.nFlags == 0) sTitre0 = sel[0].parametres[2];
        if (c.nFlags == 2) EXPECT_NE(sel[0].parametres[2], sTitre0);
        EXPECT_EQ(sel[0].parametres[3], L"Excel|*.xlsx");
        EXPECT_EQ(sel[0].parametres[4], L"xlsx");
        EXPECT_EQ(sel[0].parametres[5], c.pszOption);
    }
    // Without a machine (none given, the window has none) nothing is asked.
    f._TermVMFenetre();
    CTString s(L"avant");
    EXPECT_FALSE(f.bGetNomFicEnregistrerSous(L"", L"txt", &s, L"a", nullptr, 0, nullptr));
    EXPECT_STREQ(s.pszGet(), L"avant");
    // Without a default directory the name stands alone; the window's own
    // machine serves when none is given.
    gpclExe->SetRepertoireDefaut(nullptr);
    f.InitVMOuvre(1, &m_vm, 0, nullptr);
    m_vm.SetReponseSelectionFichier(L"b.txt");
    EXPECT_TRUE(f.bGetNomFicEnregistrerSous(L"", L"txt", &s, L"a", nullptr, 0, nullptr));
    ASSERT_FALSE(m_vm.SelectionsFichier().empty());
    EXPECT_EQ(m_vm.SelectionsFichier().back().parametres[1], L"a.txt");
}

// A text handed back to the language: 8-bit in the object's code page in
// ANSI mode, wide otherwise.
TEST_F(FenPrincipalePersistance, ReturnTextByStringMode) {
    CFenPers& f = Fenetre(false);
    for (int nMode : {0, 1}) {
        SCOPED_TRACE(nMode);
        m_vm.SetModeChaine(nMode);
        kvhost::CNiveauPileHote clPile;
        f.SetRetValAouWSelonCompat(&clPile, L"été");
        ASSERT_EQ(clPile.vEmpiles.size(), 1u);
        if (nMode == 1) {
            EXPECT_EQ(clPile.vEmpiles[0].sOctets, "\xE9t\xE9");
        } else {
            EXPECT_EQ(clPile.vEmpiles[0].sTexte, L"été");
        }
    }
}

}  // namespace test_fen_principale_persistance
