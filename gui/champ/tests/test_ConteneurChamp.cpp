// The container of controls: its stream read from the fixture writer's
// files and from hand-made bytes (round trips, the edge cases, the bounded
// count and sizes), the tolerant read and the strict re-read, the name
// tables' priority rules, the depth-first walk, removal with everything
// below, and run-time creation with its errors.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/containers/HashBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/detail/EnsemblePointeurs.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/objet/ObjetAPCode.h"

using namespace kvchampessai;

namespace test_conteneur_champ {

std::vector<uint8_t> Fichier(const char* pszNom) {
    std::ifstream f(std::string(KV_CONTENEURS_PATH) + "/" + pszNom + ".kvct", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Charge(CKVBuffer& b, const std::vector<uint8_t>& v) {
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

// Words written raw, strings as the test control's body writes them.
struct COctets {
    CKVBuffer b;
    COctets& w(int32_t n) {
        b << n;
        return *this;
    }
    COctets& u(uint32_t n) {
        b << n;
        return *this;
    }
    // A test control's body.
    COctets& corps(const wchar_t* pszNom, int32_t nTab, int32_t nZ) {
        CTString s;
        s.Set(pszNom);
        b << s << nTab << nZ;
        return *this;
    }
    std::vector<uint8_t> v() const { return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize()); }
};

std::vector<std::string> Noms(CConteneurChamp& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.nGetNbChamp(); ++i) {
        std::string s;
        for (const wchar_t* p = c.pclGetChamp(i)->pszGetName(); p && *p; ++p) s += static_cast<char>(*p);
        v.push_back(s);
    }
    return v;
}

// The container's invariant after a complete read: z-orders 1..n and the
// table holding each child at its place.
void VerifieZOrder(CConteneurChamp& c, const std::string& sCas) {
    for (int z = 1; z <= c.nGetNbChamp(); ++z) {
        CChamp* pcl = c.pclGetChampFromZOrder(z);
        ASSERT_NE(pcl, nullptr) << sCas << " z " << z;
        EXPECT_EQ(pcl->nGetZOrder(), z) << sCas;
    }
}

unsigned nLit(CConteneurChamp& c, CKVBuffer& b, int bTolerant, int nMode = 0) {
    COptionsDeserializeConteneur o;
    o.nMode = nMode;
    try {
        c.xDeserialiseConteneur(b, bTolerant, o);
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

// As the window reader does: tolerant first, then once more from the
// start without it when an error still escapes.
unsigned nLitCommeFenetre(CConteneurChamp& c, CKVBuffer& b) {
    const size_t nDebut = b.nGetOffset();
    if (nLit(c, b, 1) == 0) return 0;
    b.Seek(static_cast<long>(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
    return nLit(c, b, 0);
}

class ConteneurChamp : public kvessai::CQtEssai {
protected:
    void SetUp() override {
        CQtEssai::SetUp();
        m_nDetruitsAvant = CChampEssai::s_nDetruits;
    }
    CCreationEssai m_clCreation;
    int m_nDetruitsAvant = 0;
};

TEST_F(ConteneurChamp, AllerRetourDesFichiers) {
    struct Cas {
        const char* pszFichier;
        std::vector<int> vTypes;
        std::vector<std::string> vNoms;
        std::vector<int> vZ;
        std::vector<int> vTab;
    };
    const Cas acas[] = {
        {"fenetre3", {2, 4, 3}, {"SAI_Nom", "BTN_OK", "LIB_Titre"}, {2, 3, 1}, {0, 1, 2}},
        {"imbrique", {40, 2}, {"SC_Groupe", "SAI_Dehors"}, {1, 2}, {0, 1}},
        {"ancien", {2, 4}, {"SAI_A", "BTN_B"}, {1, 2}, {0, 1}},
        {"tab_order", {2, 2, 2}, {"SAI_A", "SAI_B", "SAI_C"}, {1, 2, 3}, {1, 2, 0}},
    };
    for (const Cas& cas : acas) {
        CKVBuffer b;
        Charge(b, Fichier(cas.pszFichier));
        CFenPrincipaleEssai clFen;
        ASSERT_EQ(nLit(clFen, b, 0), 0u) << cas.pszFichier;
        EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << cas.pszFichier;
        std::vector<int> vTypes;
        for (int i = 0; i < clFen.nGetNbChamp(); ++i) vTypes.push_back(clFen.pclGetChamp(i)->nGetIDObjet());
        EXPECT_EQ(vTypes, cas.vTypes) << cas.pszFichier;
        EXPECT_EQ(Noms(clFen), cas.vNoms) << cas.pszFichier;
        EXPECT_EQ(ZOrders(clFen), cas.vZ) << cas.pszFichier;
        EXPECT_EQ(TabOrders(clFen), cas.vTab) << cas.pszFichier;
        VerifieZOrder(clFen, cas.pszFichier);
        for (int i = 0; i < clFen.nGetNbChamp(); ++i) {
            EXPECT_TRUE(clFen.bChampDeclare(clFen.pclGetChamp(i)));
            EXPECT_EQ(clFen.pclGetChampFromName(clFen.pclGetChamp(i)->pszGetName()), clFen.pclGetChamp(i));
        }

        // Written again (sized records, version 1701) and read into another window.
        CKVBuffer b2;
        clFen.SerializeConteneur(b2, COptionsSerializeConteneur{});
        b2.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        CFenPrincipaleEssai clFen2;
        ASSERT_EQ(nLit(clFen2, b2, 0), 0u) << cas.pszFichier;
        EXPECT_EQ(Noms(clFen2), cas.vNoms) << cas.pszFichier;
        EXPECT_EQ(ZOrders(clFen2), cas.vZ) << cas.pszFichier;
        EXPECT_EQ(TabOrders(clFen2), cas.vTab) << cas.pszFichier;
        EXPECT_EQ(clFen2.nGetNbChampTotal(), clFen.nGetNbChampTotal()) << cas.pszFichier;
    }
    EXPECT_EQ(CChampEssai::s_nDetruits - m_nDetruitsAvant, 2 * (3 + 4 + 2 + 3));
}

TEST_F(ConteneurChamp, CasLimitesDuFlux) {
    // A 1700 stream with a type the platform does not carry: its body
    // cannot be stepped over, so even with the skip flag it is an error.
    const auto v1700Ignore = COctets().w(2).w(11).corps(L"SPIN", -1, 1).w(2).corps(L"SAI_B", -1, 2).v();
    // A record size below 8 ends before its type id.
    const auto vTaille4 = COctets().u(0xB3F4F2A7).w(1701).w(1).w(4).w(2).corps(L"SAI", -1, 1).v();
    // A record size past the data.
    const auto vTailleLoin = COctets().u(0xB3F4F2A7).w(1701).w(1).w(1000).w(2).corps(L"SAI", -1, 1).v();
    // A record of unknown size (0) whose type is skipped: nothing steps over it.
    const auto vTaille0Ignore = COctets().u(0xB3F4F2A7).w(1701).w(1).w(0).w(11).corps(L"SPIN", -1, 1).v();
    // Streams cut inside the header.
    const auto vMarqueurSeul = COctets().u(0xB3F4F2A7).v();
    const auto vCoupe = COctets().u(0xB3F4F2A7).w(1701).v();
    // A tab order at the 32-bit limit, then one to append after it.
    const auto vTabMax = COctets().w(2).w(2).corps(L"SAI_A", 0x7FFFFFFF, 1).w(2).corps(L"SAI_B", -1, 2).v();
    // A negative count: no record.
    const auto vNegatif = COctets().u(0xB3F4F2A7).w(1701).w(-5).v();
    struct Cas {
        const char* pszCas;
        std::vector<uint8_t> v;
        int bTolerant;
        unsigned nErreur;
        std::vector<std::string> vNoms;
        std::vector<int> vZ;
        bool bFinDuFlux;  // the reader ends at the end of the data
    };
    const Cas acas[] = {
        {"ancien", Fichier("ancien"), 0, 0, {"SAI_A", "BTN_B"}, {1, 2}, true},
        {"taille_zero", Fichier("taille_zero"), 0, 0, {"SAI_A", "SAI_B", "SAI_C"}, {1, 2, 3}, true},
        {"enregistrement_long", Fichier("enregistrement_long"), 0, 0, {"SAI_A", "SAI_B"}, {1, 2}, true},
        {"enregistrement_court", Fichier("enregistrement_court"), 1, 10011, {"SAI_A"}, {1}, false},
        // 50 is created as 70, which this platform does not carry: skipped.
        {"id50", Fichier("id50"), 0, 0, {}, {}, true},
        {"ignore", Fichier("ignore"), 0, 0, {"SAI_A", "SAI_C"}, {1, 2}, true},
        {"pas_un_champ", Fichier("pas_un_champ"), 1, 10012, {}, {}, false},
        {"zorder_double", Fichier("zorder_double"), 0, 0, {"SAI_A", "SAI_B", "SAI_C"}, {1, 2, 3}, true},
        {"echec tolerant", Fichier("echec"), 1, 0, {"SAI_A", "SAI_C"}, {1, 2}, true},
        {"echec strict", Fichier("echec"), 0, 10011, {"SAI_A"}, {1}, false},
        {"nombre_enorme", Fichier("nombre_enorme"), 1, 10011, {}, {}, true},
        {"1700 ignore", v1700Ignore, 1, 10012, {}, {}, false},
        {"taille 4", vTaille4, 1, 10011, {}, {}, true},
        {"taille loin", vTailleLoin, 1, 10011, {}, {}, true},
        {"taille 0 ignore", vTaille0Ignore, 1, 10012, {}, {}, false},
        {"marqueur seul", vMarqueurSeul, 1, 10011, {}, {}, true},
        {"coupe", vCoupe, 1, 10011, {}, {}, true},
        {"negatif", vNegatif, 0, 0, {}, {}, true},
        {"tab order max", vTabMax, 0, 0, {"SAI_A", "SAI_B"}, {1, 2}, true},
    };
    for (const Cas& cas : acas) {
        m_clCreation.vIdsCrees.clear();
        CKVBuffer b;
        Charge(b, cas.v);
        CFenPrincipaleEssai clFen;
        EXPECT_EQ(nLit(clFen, b, cas.bTolerant), cas.nErreur) << cas.pszCas;
        EXPECT_EQ(Noms(clFen), cas.vNoms) << cas.pszCas;
        EXPECT_EQ(ZOrders(clFen), cas.vZ) << cas.pszCas;
        VerifieZOrder(clFen, cas.pszCas);
        if (cas.bFinDuFlux) EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << cas.pszCas;
        EXPECT_EQ(clFen.nGetNbChampDeclare(), clFen.nGetNbChamp()) << cas.pszCas;
    }

    // The count past the data created nothing and sized no table.
    {
        m_clCreation.vIdsCrees.clear();
        CKVBuffer b;
        CFenPrincipaleEssai clFen;
        Charge(b, Fichier("nombre_enorme"));
        EXPECT_EQ(nLit(clFen, b, 0), 10011u);
        EXPECT_TRUE(m_clCreation.vIdsCrees.empty());
        EXPECT_EQ(clFen.clGetTableRechAnyChild().nGetNbBucket(), 31);
    }
    // A record that reads past its size stops at its announced end.
    {
        CKVBuffer b;
        const auto v = Fichier("enregistrement_court");
        Charge(b, v);
        CFenPrincipaleEssai clFen;
        EXPECT_EQ(nLit(clFen, b, 0), 10011u);
        // Marker, version, count, then the first record (its size word).
        int32_t nTaille1 = 0;
        std::memcpy(&nTaille1, v.data() + 12, 4);
        EXPECT_EQ(b.nGetOffset(), 12u + unsigned(nTaille1) + 12u);
    }
}

TEST_F(ConteneurChamp, ModeDesOptionsEtEcritureSansFils) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
    };
    for (const Cas& cas : {Cas{"vide", 0}, Cas{"fenetre3", 10013}}) {
        CKVBuffer b;
        Charge(b, Fichier("fenetre3"));
        CFenPrincipaleEssai clFen;
        ASSERT_EQ(nLit(clFen, b, 0), 0u);
        Charge(b, Fichier(cas.pszFichier));
        EXPECT_EQ(nLit(clFen, b, 0, 1), cas.nErreur) << cas.pszFichier;
        // Mode 1 with a count of 0 empties the container; the error leaves it.
        EXPECT_EQ(clFen.nGetNbChamp(), cas.nErreur ? 3 : 0) << cas.pszFichier;
    }
    CKVBuffer b;
    Charge(b, Fichier("fenetre3"));
    CFenPrincipaleEssai clFen;
    nLit(clFen, b, 0);
    CKVBuffer b2;
    COptionsSerializeConteneur o;
    o.bAvecFils = 0;
    clFen.SerializeConteneur(b2, o);
    EXPECT_EQ(COctets().u(0xB3F4F2A7).w(1701).w(0).v(),
              std::vector<uint8_t>(b2.pbyGetData(), b2.pbyGetData() + b2.nGetSize()));
}

TEST_F(ConteneurChamp, LectureTolerantepuisStricte) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        std::vector<std::string> vNoms;
    };
    const Cas acas[] = {
        {"echec", 0, {"SAI_A", "SAI_C"}},
        {"pas_un_champ", 10012, {}},
        {"enregistrement_court", 10011, {"SAI_A"}},
    };
    for (const Cas& cas : acas) {
        CKVBuffer b;
        Charge(b, Fichier(cas.pszFichier));
        CFenPrincipaleEssai clFen;
        EXPECT_EQ(nLitCommeFenetre(clFen, b), cas.nErreur) << cas.pszFichier;
        EXPECT_EQ(Noms(clFen), cas.vNoms) << cas.pszFichier;
        VerifieZOrder(clFen, cas.pszFichier);
    }
}

TEST_F(ConteneurChamp, ProfondeurEtRetraitRecursif) {
    CKVBuffer b;
    Charge(b, Fichier("imbrique"));
    CFenPrincipaleEssai clFen;
    ASSERT_EQ(nLit(clFen, b, 0), 0u);
    EXPECT_EQ(clFen.nGetNbChampTotal(), 4);
    std::vector<std::string> v;
    for (int i = 0; i < 5; ++i) {
        CChamp* pcl = clFen.pclGetChampProfondeur(i);
        v.push_back(pcl ? std::string(pcl->pszGetName(), pcl->pszGetName() + std::wcslen(pcl->pszGetName())) : "-");
    }
    EXPECT_EQ(v, (std::vector<std::string>{"SC_Groupe", "SAI_Interne", "BTN_Interne", "SAI_Dehors", "-"}));

    // The inner controls are found below the window, not among its own.
    CChamp* pclGroupe = clFen.pclGetChamp(0);
    CChamp* pclInterne = clFen.pclGetChampProfondeur(1);
    EXPECT_EQ(clFen.pclGetChampFromName(L"SAI_Interne"), nullptr);
    CNomStandardPile clNom(L"SAI_Interne");
    EXPECT_EQ(clFen.vpclGetObjetAPCodeObjParNomStandard(clNom, 1), pclInterne);
    EXPECT_EQ(clFen.vpclGetObjetAPCodeObjParNomStandard(clNom, 0), pclInterne);
    EXPECT_TRUE(clFen.bChampDansConteneurProfondeur(pclInterne));
    EXPECT_FALSE(clFen.bChampDansConteneur(pclInterne));
    EXPECT_EQ(clFen.nGetNbChampDeclare(), 4);

    const int nAvant = CChampEssai::s_nDetruits;
    clFen.DelChampRecursif(pclGroupe);
    EXPECT_EQ(CChampEssai::s_nDetruits - nAvant, 3);
    EXPECT_EQ(Noms(clFen), std::vector<std::string>{"SAI_Dehors"});
    EXPECT_EQ(clFen.vpclGetObjetAPCodeObjParNomStandard(clNom, 1), nullptr);
    EXPECT_EQ(clFen.nGetNbChampDeclare(), 1);
    EXPECT_EQ(clFen.nGetNbChampTotal(), 1);
}

TEST_F(ConteneurChamp, RetraitDuFocusEtModeEdition) {
    // Removing the focus control clears the window's focus; in edit mode the
    // z-order list is rebuilt under the update lock, which is then put back.
    for (bool bVerrouAvant : {false, true}) {
        CKVBuffer b;
        Charge(b, Fichier("fenetre3"));
        CFenPrincipaleEssai clFen;
        ASSERT_EQ(nLit(clFen, b, 0), 0u);
        clFen.SetModeEdition(true);
        clFen.SetLockWindowUpdate(bVerrouAvant ? 1 : 0, 0);
        CChamp* pclOK = clFen.pclGetChampFromName(L"BTN_OK");
        clFen.SetChampFocusEnCours(pclOK);
        EXPECT_EQ(clFen.pclGetChampFocusDirect(), pclOK);
        clFen.DelChamp(pclOK);
        EXPECT_EQ(clFen.pclGetChampFocusDirect(), nullptr);
        EXPECT_EQ(clFen.bGetLockWindowUpdate(), bVerrouAvant);
        EXPECT_EQ(clFen.nGetNbChampDeclare(), 2);
        EXPECT_EQ(clFen.pclGetChampFromName(L"BTN_OK"), nullptr);
        VerifieZOrder(clFen, "retrait");
    }
}

TEST_F(ConteneurChamp, TablesDeNoms) {
    // Who keeps a name in the window's table of all descendants when two
    // objects claim it, in both orders of registration.
    enum Sorte { DIRECT, DANS_GROUPE, COLONNE_DANS_GROUPE, AUTRE_FENETRE };
    struct Cas {
        const char* pszRegle;
        Sorte eDetenteur, eNouveau;
        bool bNouveauGagne;
    };
    const Cas acas[] = {
        {"a: lies in the owner", DANS_GROUPE, DIRECT, true},
        {"a: reverse", DIRECT, DANS_GROUPE, false},
        {"b: window of the owner", AUTRE_FENETRE, DANS_GROUPE, true},
        {"b: reverse", DANS_GROUPE, AUTRE_FENETRE, false},
        {"column yields", COLONNE_DANS_GROUPE, DANS_GROUPE, true},
        {"column does not take", DANS_GROUPE, COLONNE_DANS_GROUPE, false},
    };
    for (const Cas& cas : acas) {
        CFenPrincipaleEssai clFen, clAutreFen;
        auto* pclGroupe = new CChampConteneurEssai();
        pclGroupe->SetName(L"SC_Groupe");
        clFen.vAddChampEx(pclGroupe, 4);
        pclGroupe->nRelease();
        // A holder of another window is put in the table under its name
        // (no priority rule); a newcomer of another window is offered to it.
        auto cree = [&](Sorte e, bool bNouveau) -> CChamp* {
            CChampEssai* pcl = new CChampEssai(e == COLONNE_DANS_GROUPE ? 56 : 2);
            pcl->SetName(L"NOM");
            if (e == DIRECT) {
                clFen.vAddChampEx(pcl, 4);
            } else if (e == AUTRE_FENETRE) {
                clAutreFen.vAddChampEx(pcl, 0);
                if (bNouveau)
                    clFen.AddChampToTableRechAnyChild(pcl);
                else
                    clFen.AddChampToTableRech_WithName(pcl, L"NOM");
            } else {
                pclGroupe->rclConteneur().vAddChampEx(pcl, 4);
            }
            pcl->nRelease();
            return pcl;
        };
        CChamp* pclDetenteur = cree(cas.eDetenteur, false);
        CChamp* pclNouveau = cree(cas.eNouveau, true);
        CNomStandardPile clNom(L"NOM");
        EXPECT_EQ(clFen.vpclGetObjetAPCodeObjParNomStandard(clNom, 1),
                  static_cast<CObjetAPCodeOBJ*>(cas.bNouveauGagne ? pclNouveau : pclDetenteur))
            << cas.pszRegle;
        clFen.DelChampToTableRechAnyChild(pclNouveau);
        clFen.DelChampToTableRechAnyChild(pclDetenteur);
    }
}

TEST_F(ConteneurChamp, NomsDisponiblesEtAutomatiques) {
    CFenPrincipaleEssai clFen1, clFen2;
    for (const wchar_t* psz : {L"SAI1", L"SAI2"}) {
        auto* pcl = new CChampEssai(2);
        pcl->SetName(psz);
        clFen1.vAddChampEx(pcl, 4);
        pcl->nRelease();
    }
    CTString s;
    clFen1.GetNomDispoChampType(L"SAI", 2, s);
    EXPECT_STREQ(s.pszGet(), L"SAI3");

    // "_AUTO_%d" from one counter for the whole process: a number taken in
    // the target container is used up all the same.
    m_clCreation.bSansWidget = false;
    CInfoCreationFen clInfo;
    CXError e(KLL_pstGetMyModuleInfo());
    CChamp* pcl1 = clFen1.pclCreeunChampExec(2, L"", clInfo, nullptr, &e);
    ASSERT_NE(pcl1, nullptr);
    int k = 0;
    ASSERT_EQ(std::swscanf(pcl1->pszGetName(), L"_AUTO_%d", &k), 1);
    CTString sPris;
    sPris.printf(L"_AUTO_%d", k + 2);
    auto* pclPris = new CChampEssai(2);
    pclPris->SetName(sPris.pszGet());
    clFen1.vAddChampEx(pclPris, 4);
    pclPris->nRelease();
    CChamp* pcl2 = clFen2.pclCreeunChampExec(2, nullptr, clInfo, nullptr, &e);
    CChamp* pcl3 = clFen1.pclCreeunChampExec(2, nullptr, clInfo, nullptr, &e);
    CChamp* pcl4 = clFen2.pclCreeunChampExec(2, nullptr, clInfo, nullptr, &e);
    ASSERT_TRUE(pcl2 && pcl3 && pcl4);
    CTString s2, s3, s4;
    s2.printf(L"_AUTO_%d", k + 1);
    s3.printf(L"_AUTO_%d", k + 3);
    s4.printf(L"_AUTO_%d", k + 4);
    EXPECT_STREQ(pcl2->pszGetName(), s2.pszGet());
    EXPECT_STREQ(pcl3->pszGetName(), s3.pszGet());
    EXPECT_STREQ(pcl4->pszGetName(), s4.pszGet());
    EXPECT_TRUE(pcl3->bGetCreeParProgramme());
    EXPECT_TRUE(pcl3->bVivant());
}

TEST_F(ConteneurChamp, CreationALExecution) {
    CFenPrincipaleEssai clFen;
    QWidget clParent;
    CInfoCreationFen clInfo(&clParent);
    CXError e(KLL_pstGetMyModuleInfo());
    CChamp* pclA = clFen.pclCreeunChampExec(2, L"SAI_A", clInfo, nullptr, &e);
    CChamp* pclB = clFen.pclCreeunChampExec(4, L"BTN_B", clInfo, nullptr, &e);
    ASSERT_TRUE(pclA && pclB);
    // Each new control enters just below the control that was on top.
    EXPECT_EQ(pclB->pGetFenetre()->parentWidget(), &clParent);
    STInfoSupplCreationExec st;
    st.nX = 10;
    st.nY = 20;
    st.nLargeur = 100;
    st.nHauteur = 25;
    CChamp* pclC = clFen.pclCreeunChampExec(3, L"LIB_C", clInfo, &st, &e);
    ASSERT_NE(pclC, nullptr);
    EXPECT_EQ(ZOrders(clFen), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(pclC->nGetPosXInitial(), 10);
    EXPECT_EQ(pclC->nGetLargeurInitiale(), 100);
    EXPECT_EQ(clFen.pclGetChampFromName(L"LIB_C"), pclC);

    struct Cas {
        const char* pszCas;
        int nId;
        const wchar_t* pszNom;
        bool bSansWidget;
        unsigned nErreur;
    };
    const Cas acas[] = {
        {"not a control", 41, L"X", false, 10649},
        {"not on this platform", 11, L"X", false, 10649},
        {"name in use", 2, L"sai_a", false, 10122},
        {"no widget", 2, L"SAI_D", true, 10023},
    };
    for (const Cas& cas : acas) {
        m_clCreation.bSansWidget = cas.bSansWidget;
        CXError clErreur(KLL_pstGetMyModuleInfo());
        EXPECT_EQ(clFen.pclCreeunChampExec(cas.nId, cas.pszNom, clInfo, nullptr, &clErreur), nullptr) << cas.pszCas;
        EXPECT_EQ(clErreur.nGetUserErrorCode(), cas.nErreur) << cas.pszCas;
        EXPECT_EQ(clFen.nGetNbChamp(), 3) << cas.pszCas;
    }
    // The failed name is free again.
    m_clCreation.bSansWidget = false;
    EXPECT_NE(clFen.pclCreeunChampExec(2, L"SAI_D", clInfo, nullptr, &e), nullptr);
    VerifieZOrder(clFen, "creation");
}

// Many controls made at run time one after the other, with what may put
// the container's knowledge of its orders out of step in between: a control
// added in the middle of the stack, a z-order and a tab order changed behind
// the container's back, a deletion and a name made again. The orders follow
// the rules worked out here on plain numbers, and the native stack stays
// the one a full restack gives.
TEST_F(ConteneurChamp, CreationsALaSuiteEtOrdres) {
    CFenPrincipaleEssai clFen;
    ASSERT_TRUE(clFen.vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    QWidget* pParent = clFen.pGetFenetre();
    const CInfoCreationFen clInfo(pParent);
    // The model: each child's z-order and tab order, in creation order.
    struct STModele {
        CChamp* pcl;
        int z;
        int t;
    };
    std::vector<STModele> vModele;
    auto verifie = [&](const std::string& sCas) {
        ASSERT_EQ(clFen.nGetNbChamp(), static_cast<int>(vModele.size())) << sCas;
        for (size_t i = 0; i < vModele.size(); ++i) {
            EXPECT_EQ(clFen.pclGetChamp(static_cast<int>(i)), vModele[i].pcl) << sCas;
            EXPECT_EQ(vModele[i].pcl->nGetZOrder(), vModele[i].z) << sCas << " child " << i;
            EXPECT_EQ(vModele[i].pcl->nGetTabOrder(), vModele[i].t) << sCas << " child " << i;
            EXPECT_TRUE(clFen.bChampDeclare(vModele[i].pcl)) << sCas;
        }
        EXPECT_EQ(clFen.nGetNbChampDeclare(), clFen.nGetNbChamp()) << sCas;
    };
    auto pile = [&] {
        std::vector<QObject*> v;
        for (QObject* pObjet : pParent->children())
            if (pObjet->isWidgetType()) v.push_back(pObjet);
        return v;
    };
    auto verifiePile = [&](const std::string& sCas) {
        const std::vector<QObject*> vPlace = pile();
        clFen.UpdateQTZOrder();
        EXPECT_EQ(vPlace, pile()) << sCas;
    };
    // A child enters at z (its tab order at t): the others from there up move up.
    auto entre = [&](CChamp* pcl, int z, int t) {
        for (STModele& m : vModele) {
            if (m.z >= z) ++m.z;
            if (m.t >= t) ++m.t;
        }
        vModele.push_back({pcl, z, t});
    };
    auto cree = [&](const wchar_t* pszNom) {
        CXError e(KLL_pstGetMyModuleInfo());
        const int n = clFen.nGetNbChamp();
        CChamp* pcl = clFen.pclCreeunChampExec(2, pszNom, clInfo, nullptr, &e);
        EXPECT_NE(pcl, nullptr);
        // Numbered with the count: the top control moves up (none for the first).
        if (pcl) entre(pcl, n == 0 ? 1 : n, n);
        return pcl;
    };
    // The keyboard order of the widgets waits for the event loop (once for
    // every creation meanwhile), then follows the tab order as a full
    // update makes it.
    auto chaine = [&] {
        std::vector<QWidget*> v;
        for (QWidget* p = pParent->nextInFocusChain(); p && p != pParent && v.size() < 1000; p = p->nextInFocusChain())
            v.push_back(p);
        return v;
    };
    auto verifieChaine = [&](const std::string& sCas) {
        EXPECT_TRUE(clFen.bOrdreTabulationQTDemande()) << sCas;
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(clFen.bOrdreTabulationQTDemande()) << sCas;
        std::vector<STModele> vParTab = vModele;
        std::stable_sort(vParTab.begin(), vParTab.end(), [](const STModele& a, const STModele& b) { return a.t < b.t; });
        std::vector<QWidget*> vAttendu;
        for (const STModele& m : vParTab) vAttendu.push_back(m.pcl->pGetFenetre());
        const std::vector<QWidget*> vLu = chaine();
        EXPECT_EQ(vLu, vAttendu) << sCas;
        clFen.UpdateQTTabOrder();
        EXPECT_EQ(chaine(), vLu) << sCas;
    };
    auto nom = [](int i) { return L"BTN_" + std::to_wstring(i); };
    for (int i = 0; i < 12; ++i) cree(nom(i).c_str());
    verifie("made one after the other");
    verifiePile("made one after the other");
    verifieChaine("made one after the other");

    // Added in the middle of the stack and at the end of the tab order.
    auto* pclMilieu = new CChampEssai(2);
    pclMilieu->SetName(L"SAI_MILIEU");
    pclMilieu->SetZOrderDirect(3);
    pclMilieu->SetTabOrderDirect(clFen.nGetNbChamp());
    clFen.vAddChampEx(pclMilieu, 4);
    pclMilieu->nRelease();
    entre(pclMilieu, 3, clFen.nGetNbChamp() - 1);
    ASSERT_TRUE(pclMilieu->vbCreeALEcranGenerique(clInfo, 1, nullptr, nullptr));
    clFen._PlaceQTZOrder(pclMilieu);
    verifie("added in the middle");
    verifiePile("added in the middle");
    for (int i = 12; i < 15; ++i) cree(nom(i).c_str());
    verifie("made after one in the middle");
    verifiePile("made after one in the middle");

    // Orders changed without the container: the next creation reads them.
    vModele[4].pcl->SetZOrderDirect(clFen.nGetNbChamp() + 5);
    vModele[4].z = clFen.nGetNbChamp() + 5;
    vModele[6].pcl->SetTabOrderDirect(100);
    vModele[6].t = 100;
    cree(nom(15).c_str());
    verifie("orders changed behind its back");
    clFen.InitListeZOrder();
    for (size_t i = 0; i < vModele.size(); ++i) vModele[i].z = clFen.pclGetChamp(static_cast<int>(i))->nGetZOrder();
    VerifieZOrder(clFen, "orders changed behind its back");
    clFen.UpdateQTZOrder();
    cree(nom(16).c_str());
    verifie("made after the repair");
    verifiePile("made after the repair");

    // Deleted, then its name made again: the lookups answer the new one.
    CChamp* pclAncien = clFen.pclGetChampFromName(L"BTN_7");
    ASSERT_NE(pclAncien, nullptr);
    for (auto it = vModele.begin(); it != vModele.end(); ++it) {
        if (it->pcl != pclAncien) continue;
        for (STModele& m : vModele) {
            if (m.z > it->z) --m.z;
            if (m.t > it->t) --m.t;
        }
        vModele.erase(it);
        break;
    }
    clFen.DelChampRecursif(pclAncien);
    EXPECT_EQ(clFen.pclGetChampFromName(L"BTN_7"), nullptr);
    verifie("deleted");
    CChamp* pclNouveau = cree(L"BTN_7");
    EXPECT_EQ(clFen.pclGetChampFromName(L"BTN_7"), pclNouveau);
    CNomStandardPile clNom(L"BTN_7");
    EXPECT_EQ(clFen.vpclGetObjetAPCodeObjParNomStandard(clNom, 1), static_cast<CObjetAPCodeOBJ*>(pclNouveau));
    CXError e(KLL_pstGetMyModuleInfo());
    EXPECT_EQ(clFen.pclCreeunChampExec(2, L"btn_7", clInfo, nullptr, &e), nullptr);
    EXPECT_EQ(e.nGetUserErrorCode(), 10122u);
    for (int i = 0; i < 17; ++i) EXPECT_NE(clFen.pclGetChampFromName(nom(i).c_str()), nullptr) << i;
    verifie("made again");
    verifiePile("made again");
    VerifieZOrder(clFen, "made again");
    verifieChaine("made again");

    // The declared controls keep their order whichever end a control leaves
    // from (the first, the last, one in the middle).
    std::vector<CChamp*> vDeclares;
    for (int i = 0; i < clFen.nGetNbChampDeclare(); ++i) vDeclares.push_back(clFen.pclGetChampDeclare(i));
    for (int nOu = 0; nOu < 3; ++nOu) {
        const size_t k = nOu == 0 ? 0 : nOu == 1 ? vDeclares.size() - 1 : vDeclares.size() / 2;
        CChamp* pcl = vDeclares[k];
        vDeclares.erase(vDeclares.begin() + static_cast<std::ptrdiff_t>(k));
        clFen.DelChampRecursif(pcl);
        std::vector<CChamp*> vLu;
        for (int i = 0; i < clFen.nGetNbChampDeclare(); ++i) vLu.push_back(clFen.pclGetChampDeclare(i));
        EXPECT_EQ(vLu, vDeclares) << "removed " << k;
    }
}

// A window freed while the keyboard order of a control it made still waits
// for the event loop: the waiting call goes with it.
TEST_F(ConteneurChamp, OrdreClavierEnAttenteALaLiberation) {
    auto* pclFen = new CFenPrincipaleEssai;
    ASSERT_TRUE(pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 1, nullptr, nullptr));
    CXError e(KLL_pstGetMyModuleInfo());
    ASSERT_NE(pclFen->pclCreeunChampExec(2, L"SAI_A", CInfoCreationFen(pclFen->pGetFenetre()), nullptr, &e), nullptr);
    EXPECT_TRUE(pclFen->bOrdreTabulationQTDemande());
    delete pclFen->pGetFenetre();
    pclFen->nRelease();
    QCoreApplication::sendPostedEvents();
}

TEST_F(ConteneurChamp, CreationDesWidgets) {
    CKVBuffer b;
    Charge(b, Fichier("fenetre3"));
    CFenPrincipaleEssai clFen;
    ASSERT_EQ(nLit(clFen, b, 0), 0u);
    QWidget clParent;
    clFen.xCreateChamps(CInfoCreationFen(&clParent), 1);
    for (int i = 0; i < clFen.nGetNbChamp(); ++i) EXPECT_TRUE(clFen.pclGetChamp(i)->bVivant());
    // A control that makes no widget stops the creation with 10024.
    auto* pcl = new CChampEssai(2);
    pcl->SetName(L"SAI_Vide");
    pcl->bSansWidget = true;
    clFen.vAddChampEx(pcl, 4);
    pcl->nRelease();
    unsigned nCode = 0;
    try {
        clFen.xCreateChamps(CInfoCreationFen(&clParent), 1);
    } catch (const CXError& e) {
        nCode = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nCode, 10024u);
}

}  // namespace test_conteneur_champ

namespace test_conteneur_champ {

TEST(HashTableNomStandard, HacheEtCles) {
    // The bucket hash folds case and accents of each character's low byte;
    // keys themselves compare exactly and are the table's own copies.
    struct Cas {
        const wchar_t* a;
        const wchar_t* b;
    };
    for (const Cas& c : {Cas{L"abc", L"ABC"}, Cas{L"\u00e9t\u00e9", L"ETE"}, Cas{L"\u00c7a", L"ca"},
                         Cas{L"\u0141", L"A"} /* 0x141: low byte 0x41 */}) {
        EXPECT_EQ(kvchamp::dwHashNomStandard(c.a), kvchamp::dwHashNomStandard(c.b)) << c.b;
    }
    EXPECT_EQ(kvchamp::dwHashNomStandard(L"\u00d7"), 0xD7u);  // not a letter: as it is
    CTHashTableNomStandard<CObjetAPCodeOBJ*> t(31);
    wchar_t sz[] = L"SAI_NOM";
    auto* p = reinterpret_cast<CObjetAPCodeOBJ*>(&t);
    t.Ajoute(sz, p);
    t.Ajoute(L"", p);  // never stored
    sz[0] = L'X';      // the caller's text changes: the key does not
    EXPECT_EQ(t.Cherche(L"SAI_NOM"), p);
    EXPECT_EQ(t.Cherche(L"sai_nom"), nullptr);
    EXPECT_EQ(t.nGetNbElement(), 1);
    EXPECT_TRUE(t.bSupprime(L"SAI_NOM"));
    EXPECT_FALSE(t.bSupprime(L"SAI_NOM"));
    t.Ajoute(L"A", p);
    t.Ajoute(L"B", p);
}

// Names that share buckets (their sums are close), removed and added again
// with other values, against a plain map; a key added twice answers as its
// buckets do until it is gone, and an emptied table starts afresh.
TEST(HashTableNomStandard, NomsSupprimesEtRepris) {
    CTHashTableNomStandard<CObjetAPCodeOBJ*> t(31);
    std::map<std::wstring, CObjetAPCodeOBJ*> mModele;
    static char ac[600];
    auto valeur = [](int i) { return reinterpret_cast<CObjetAPCodeOBJ*>(&ac[i]); };
    auto nom = [](int i) { return L"BTN_" + std::to_wstring(i); };
    auto compare = [&](const char* pszCas) {
        for (int i = 0; i < 300; ++i) {
            const auto it = mModele.find(nom(i));
            EXPECT_EQ(t.Cherche(nom(i).c_str()), it == mModele.end() ? nullptr : it->second) << pszCas << " " << i;
        }
        EXPECT_EQ(t.nGetNbElement(), static_cast<int>(mModele.size())) << pszCas;
    };
    for (int i = 0; i < 300; ++i) {
        t.Ajoute(nom(i).c_str(), valeur(i));
        mModele[nom(i)] = valeur(i);
    }
    compare("added");
    for (int i = 0; i < 300; i += 3) {
        EXPECT_TRUE(t.bSupprime(nom(i).c_str()));
        mModele.erase(nom(i));
    }
    compare("removed");
    t.RedimensionneTable(211);
    for (int i = 0; i < 300; i += 6) {
        t.Ajoute(nom(i).c_str(), valeur(300 + i));
        mModele[nom(i)] = valeur(300 + i);
    }
    compare("added again");
    // The stored key comes back, not the caller's text.
    const std::wstring sCle = nom(4);
    const wchar_t* pszStockee = nullptr;
    CObjetAPCodeOBJ* pcl = nullptr;
    ASSERT_TRUE(t.bRechercheConst(sCle.c_str(), &pszStockee, &pcl));
    EXPECT_NE(pszStockee, sCle.c_str());
    EXPECT_STREQ(pszStockee, sCle.c_str());

    // A doubled key: one of its two values answers, the other once it is removed.
    t.Ajoute(L"BTN_1", valeur(599));
    CObjetAPCodeOBJ* pclPremier = t.Cherche(L"BTN_1");
    ASSERT_TRUE(pclPremier == valeur(1) || pclPremier == valeur(599));
    EXPECT_TRUE(t.bSupprime(L"BTN_1"));
    EXPECT_EQ(t.Cherche(L"BTN_1"), pclPremier == valeur(1) ? valeur(599) : valeur(1));
    EXPECT_TRUE(t.bSupprime(L"BTN_1"));
    mModele.erase(L"BTN_1");
    compare("after a doubled key");
    t.SupprimeTout();
    mModele.clear();
    compare("emptied");
    t.Ajoute(L"BTN_2", valeur(2));
    mModele[L"BTN_2"] = valeur(2);
    compare("filled again");
}

// A key added twice after many single ones, then removals: each name
// answers as a plain chained table fed the same additions and removals
// (the entries that only lay in the index reach the buckets in the order
// they were added).
TEST(HashTableNomStandard, CleDoubleeCommeLesBuckets) {
    class CReference final : public CHashBase {
    public:
        CReference() : CHashBase(31) {}
        uint32_t dwVHashVal(const void* p) const override {
            return kvchamp::dwHashNomStandard(static_cast<const wchar_t*>(p));
        }
        bool bCleEgales(const void* a, const void* b) const override {
            return std::wcscmp(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b)) == 0;
        }
    };
    CTHashTableNomStandard<CObjetAPCodeOBJ*> t(31);
    CReference r;
    std::vector<std::wstring> tabNoms;  // the reference's keys, kept alive
    tabNoms.reserve(400);
    static char ac[400];
    auto ajoute = [&](const std::wstring& s, int v) {
        tabNoms.push_back(s);
        t.Ajoute(s.c_str(), reinterpret_cast<CObjetAPCodeOBJ*>(&ac[v]));
        r.Ajoute(tabNoms.back().c_str(), &ac[v]);
    };
    auto compare = [&](const char* pszCas) {
        for (int i = 0; i < 200; ++i) {
            const std::wstring s = L"SPL_" + std::to_wstring(i);
            void* p = nullptr;
            const bool b = r.bRechercheConst(s.c_str(), &p, nullptr);
            EXPECT_EQ(t.Cherche(s.c_str()), b ? static_cast<CObjetAPCodeOBJ*>(p) : nullptr) << pszCas << " " << i;
        }
        EXPECT_EQ(t.nGetNbElement(), r.nGetNbElement()) << pszCas;
    };
    for (int i = 0; i < 200; ++i) ajoute(L"SPL_" + std::to_wstring(i), i);
    compare("single keys");
    for (int i : {7, 70, 7, 150}) ajoute(L"SPL_" + std::to_wstring(i), 200 + i);
    compare("doubled keys");
    for (int i : {7, 70, 3}) {
        const std::wstring s = L"SPL_" + std::to_wstring(i);
        EXPECT_TRUE(t.bSupprime(s.c_str()));
        EXPECT_TRUE(r.bSupprime(s.c_str()));
    }
    compare("removed");
}

// Waves of additions and removals of short and long names (the removed
// keys' room taken back several times over), against a plain map: every
// name answers its value and its stored key reads as the name.
TEST(HashTableNomStandard, VaguesDeNomsCourtsEtLongs) {
    CTHashTableNomStandard<CObjetAPCodeOBJ*> t(53);
    std::map<std::wstring, CObjetAPCodeOBJ*> mModele;
    static char ac[4096];
    auto nom = [](int i) {
        std::wstring s = L"SAI_" + std::to_wstring(i);
        if (i % 97 == 0) s += std::wstring(400, static_cast<wchar_t>(L'a' + i % 26));
        return s;
    };
    for (int nVague = 0; nVague < 6; ++nVague) {
        for (int i = 0; i < 3000; ++i) {
            if ((i + nVague) % 3 == 0) continue;
            const std::wstring s = nom(i);
            if (mModele.count(s)) {
                EXPECT_TRUE(t.bSupprime(s.c_str()));
                mModele.erase(s);
            } else {
                t.Ajoute(s.c_str(), reinterpret_cast<CObjetAPCodeOBJ*>(&ac[(i + nVague) % 4096]));
                mModele[s] = reinterpret_cast<CObjetAPCodeOBJ*>(&ac[(i + nVague) % 4096]);
            }
        }
        ASSERT_EQ(t.nGetNbElement(), static_cast<int>(mModele.size())) << "wave " << nVague;
        for (int i = 0; i < 3000; ++i) {
            const std::wstring s = nom(i);
            const auto it = mModele.find(s);
            const wchar_t* pszStockee = nullptr;
            CObjetAPCodeOBJ* pcl = nullptr;
            ASSERT_EQ(t.bRechercheConst(s.c_str(), &pszStockee, &pcl), it != mModele.end()) << nVague << " " << i;
            if (it == mModele.end()) continue;
            EXPECT_EQ(pcl, it->second);
            EXPECT_EQ(std::wstring(pszStockee), s);
        }
    }
}

// The window's set of declared controls by address: additions, removals in
// an order that breaks the probe runs (addresses close together share
// places) and refilling, against std::set.
TEST(EnsemblePointeurs, ContreUnEnsembleModele) {
    kvchamp::CEnsemblePointeurs e;
    std::set<const void*> modele;
    static char ac[20000];
    EXPECT_FALSE(e.bContient(&ac[0]));
    EXPECT_FALSE(e.bAjoute(nullptr));
    for (int nPasse = 0; nPasse < 3; ++nPasse) {
        for (int i = 0; i < 5000; ++i) {
            const void* p = &ac[(i * 16 + nPasse * 8) % 20000];
            EXPECT_EQ(e.bAjoute(p), modele.insert(p).second);
        }
        for (int i = 0; i < 5000; i += 1 + nPasse) {
            const void* p = &ac[(i * 48) % 20000];
            e.Supprime(p);
            modele.erase(p);
        }
        ASSERT_EQ(e.size(), modele.size()) << nPasse;
        for (int i = 0; i < 20000; i += 8) EXPECT_EQ(e.bContient(&ac[i]), modele.count(&ac[i]) != 0) << nPasse << " " << i;
    }
    const std::vector<const void*> tab(modele.begin(), modele.end());
    e.Refait(tab.begin(), tab.begin() + 10);
    EXPECT_EQ(e.size(), 10u);
    EXPECT_TRUE(e.bContient(tab[9]));
    EXPECT_FALSE(e.bContient(tab[10]));
}

}  // namespace test_conteneur_champ
