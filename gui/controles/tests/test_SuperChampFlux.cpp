// The super-control's record and simple properties: the records of the
// fixture writer (superchamps.yaml: the control's description, two test
// children, the super-control block) read through the control's own
// reader, the block's version ladder and refusals, the stream ending after
// the children, a foreign word left in place, automatic bars turned off by
// totals of -1, the written block against the writer's, TypeRemplissage,
// Modifie over the children, the automatic text colour, the factory's row,
// and the fixture window holding a super-control opened end to end, with
// its value kept between runs.
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/application/Exe.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/SuperChamp.h"
#include "gui/controles/tests/SuperChampEssai.h"
#include "gui/style/StyleFenPrincipale.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

#ifndef KV_FONCTIONS_OUVERTURES
#define KV_FONCTIONS_OUVERTURES KV_SUPERCHAMPS_PATH
#endif
#include "gui/fonctions/tests/FonctionsEssai.h"

using namespace kvchampessai;

namespace test_superchamp_flux {

std::vector<char> vFichier(const char* pszNom) {
    return kvsuperchampessai::vFichier(KV_SUPERCHAMPS_PATH, pszNom, ".kvsc");
}

// One super-control made by its creation function, released at the end.
struct CSC : kvsuperchampessai::CInstance<CSuperChamp> {
    CSC() : CInstance(&CSuperChamp::hResCreateInstance) {}
};

using kvsuperchampessai::Charge;
using kvsuperchampessai::nLit;
using kvsuperchampessai::vOctets;

int nModeAcces(CSuperChamp* p) {
    CAny cl;
    p->xGet_PropTypeRemplissage(&cl, nullptr);
    return nGetINTFromCAny(cl);
}

// The version ladder, the refusals and the inconsistent sizes, as one
// table. The fields are those the version carries; a refused block leaves
// the settings as they were (the defaults) and the children read.
TEST(SuperChampFlux, EnregistrementsDuFixture) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nReste;  // bytes left after the reader (4: the next record's word; -1: see below)
        bool bLu;       // the block's fields were taken
        int nLargeur, nHauteur, nMode, bUnite;
        int nEnfants = 2;  // children read whole
    };
    const Cas tab[] = {
        {"sc1201", 0, 0, true, -1, -1, 2, 0},
        {"sc1202", 0, 0, true, 500, 400, 2, 0},
        {"sc1203", 0, 0, true, 500, 400, 1, 0},
        {"sc1204", 0, 0, true, 500, 400, 1, 1},
        {"sc1301", 0, 0, true, 500, 400, 1, 1},
        {"sc_mode9", 0, 0, true, 500, 400, 2, 1},
        {"sc1200", 10014, 4, false, -1, -1, 2, 0},
        {"sc1302", 10084, 4, false, -1, -1, 2, 0},
        {"sc_taille_longue", 10011, 0, false, -1, -1, 2, 0},
        {"sc_taille_courte", 10011, size_t(-1), false, -1, -1, 2, 0},
        {"sc_court", 10011, 0, false, -1, -1, 2, 0},
        {"sc_enfant_coupe", 10011, 0, false, -1, -1, 2, 0, 1},
    };
    CCreationEssai clCreation;
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<char> v = vFichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        Charge(b, v);
        CSC sc;
        EXPECT_EQ(nLit(sc.p, b), c.nErreur);
        kvsuperchampessai::VerifieReste(b, c.nReste);
        // The children read whole stay.
        ASSERT_EQ(sc->nGetNbChamp(), c.nEnfants);
        EXPECT_STREQ(sc->pclGetChamp(0)->pszGetName(), L"SAI_Un");
        if (c.nEnfants > 1) EXPECT_STREQ(sc->pclGetChamp(1)->pszGetName(), L"SAI_Deux");
        EXPECT_STREQ(sc->sGetFichierParcouru().pszGet(), c.bLu ? L"CLIENT" : L"");
        EXPECT_STREQ(sc->sGetRubriqueParcourue().pszGet(), c.bLu ? L"NOM" : L"");
        EXPECT_EQ(sc->nGetLargeurTotale(), c.nLargeur);
        EXPECT_EQ(sc->nGetHauteurTotale(), c.nHauteur);
        EXPECT_EQ(sc->eGetModeAccesDonnees(), c.nMode);
        EXPECT_EQ(nModeAcces(sc.p), c.nMode);
        EXPECT_EQ(sc->bGetUniteMultiplateforme(), c.bUnite != 0);
    }
}

// A size below what the fields take: the reader stops at the block's
// announced end (8 bytes from the size field), not past the fields.
TEST(SuperChampFlux, TailleCourteLecteurALaFinAnnoncee) {
    CCreationEssai clCreation;
    const std::vector<char> v = vFichier("sc_taille_courte");
    CKVBuffer b;
    Charge(b, v);
    CSC sc;
    EXPECT_EQ(nLit(sc.p, b), 10011u);
    // The size field follows the marker and the version.
    const char achMarqueur[] = {'\xA5', '\x50', '\x34', '\xDB'};
    const auto it = std::search(v.begin(), v.end(), std::begin(achMarqueur), std::end(achMarqueur));
    ASSERT_NE(it, v.end());
    const size_t nPosTaille = static_cast<size_t>(it - v.begin()) + 8;
    EXPECT_EQ(b.nGetOffset(), nPosTaille + 8);
}

// The stream ends after the children: no block, nothing more read; a word
// other than the marker stays for the next reader.
TEST(SuperChampFlux, SansBlocEtMotEtranger) {
    CCreationEssai clCreation;
    {
        CKVBuffer b;
        Charge(b, vFichier("sc_sans_bloc"));
        CSC sc;
        EXPECT_EQ(nLit(sc.p, b), 0u);
        EXPECT_EQ(b.nGetRemaining(), 0u);
        EXPECT_EQ(sc->nGetNbChamp(), 2);
        EXPECT_EQ(sc->nGetLargeurTotale(), -1);
        EXPECT_EQ(sc->eGetModeAccesDonnees(), 2);
    }
    {
        CKVBuffer b;
        Charge(b, vFichier("sc_mot_etranger"));
        CSC sc;
        EXPECT_EQ(nLit(sc.p, b), 0u);
        ASSERT_EQ(b.nGetRemaining(), 4u);
        uint32_t n = 0;
        b >> n;
        EXPECT_EQ(n, 0x11223344u);
        EXPECT_EQ(sc->nGetNbChamp(), 2);
    }
}

// Automatic bars asked with both totals -1 are read as off; with totals
// they stay on.
TEST(SuperChampFlux, TotauxAutomatiquesCoupentLesAscenseurs) {
    CCreationEssai clCreation;
    CKVBuffer a;
    Charge(a, vFichier("sc_totaux_auto"));
    CSC scAuto;
    ASSERT_EQ(nLit(scAuto.p, a), 0u);
    EXPECT_FALSE(scAuto->bAscenceurAuto());
    CKVBuffer b;
    Charge(b, vFichier("sc1204"));
    CSC sc;
    ASSERT_EQ(nLit(sc.p, b), 0u);
    EXPECT_TRUE(sc->bAscenceurAuto());
}

// The block written is the fixture writer's byte for byte; the whole
// record read back gives the same control, written the same again.
TEST(SuperChampFlux, AllerRetour) {
    CCreationEssai clCreation;
    const std::vector<char> v = vFichier("sc1204");
    CKVBuffer b;
    Charge(b, v);
    CSC sc;
    ASSERT_EQ(nLit(sc.p, b), 0u);
    CKVBuffer bloc;
    sc->SerialiseBlocSuperChamp(bloc);
    ASSERT_LE(bloc.nGetSize(), v.size());
    EXPECT_EQ(vOctets(bloc), std::vector<char>(v.end() - static_cast<long>(bloc.nGetSize()), v.end()));

    CKVBuffer e1;
    sc->_vSerialize(e1, COptionsSerializeObj{});
    e1.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    // The record opens with the type id, which the container reads.
    int32_t nId = 0;
    e1 >> nId;
    EXPECT_EQ(nId, 40);
    CSC lu;
    ASSERT_EQ(nLit(lu.p, e1), 0u);
    EXPECT_EQ(e1.nGetRemaining(), 0u);
    EXPECT_EQ(lu->nGetNbChamp(), 2);
    EXPECT_STREQ(lu->sGetFichierParcouru().pszGet(), L"CLIENT");
    EXPECT_STREQ(lu->sGetRubriqueParcourue().pszGet(), L"NOM");
    EXPECT_EQ(lu->nGetLargeurTotale(), 500);
    EXPECT_EQ(lu->nGetHauteurTotale(), 400);
    EXPECT_EQ(lu->eGetModeAccesDonnees(), 1);
    EXPECT_TRUE(lu->bGetUniteMultiplateforme());
    EXPECT_TRUE(lu->bAscenceurAuto());
    CKVBuffer e2;
    lu->_vSerialize(e2, COptionsSerializeObj{});
    EXPECT_EQ(vOctets(e1), vOctets(e2));
}

// TypeRemplissage takes 0 to 3; anything else is ignored.
TEST(SuperChampFlux, TypeRemplissageHorsBornesIgnore) {
    CSC sc;
    EXPECT_EQ(nModeAcces(sc.p), 2);
    for (int n : {0, 3, 4, -1, 1000}) {
        CAny cl;
        SetCAnyEntier(&cl, n);
        sc->xSet_PropTypeRemplissage(cl, nullptr);
        EXPECT_EQ(nModeAcces(sc.p), n == 4 || n == -1 || n == 1000 ? 3 : n) << n;
    }
    sc->SetModeAccesDonnees(7);
    EXPECT_EQ(sc->eGetModeAccesDonnees(), 3);
}

// Modifie: true when one direct child is modified; set, it reaches every
// direct child.
TEST(SuperChampFlux, ModifieSurLesFils) {
    CCreationEssai clCreation;
    CKVBuffer b;
    Charge(b, vFichier("sc1204"));
    CSC sc;
    ASSERT_EQ(nLit(sc.p, b), 0u);
    ASSERT_EQ(sc->nGetNbChamp(), 2);
    EXPECT_FALSE(sc->vbGetProp_Modifie());
    sc->pclGetChamp(1)->SetModifie(1);
    EXPECT_TRUE(sc->vbGetProp_Modifie());
    CAny cl;
    SetCAnyBooleen(&cl, false);
    sc->xSet_PropModifie(cl, nullptr);
    EXPECT_FALSE(sc->pclGetChamp(1)->bGetModifie());
    EXPECT_FALSE(sc->vbGetProp_Modifie());
    SetCAnyBooleen(&cl, true);
    sc->xSet_PropModifie(cl, nullptr);
    EXPECT_TRUE(sc->pclGetChamp(0)->bGetModifie());
    EXPECT_TRUE(sc->pclGetChamp(1)->bGetModifie());
}

// The automatic text colour lives in the super-control's style: unset
// (0xFF000001) the control's rule answers, set it answers itself.
TEST(SuperChampFlux, CouleurTexteAutomatique) {
    CSC sc;
    ASSERT_NE(sc->pclGetStyleSuperChamp(), nullptr);
    CAny cl;
    sc->xGet_PropCouleurTexteAutomatique(&cl, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(nGetINTFromCAny(cl)), 0xFF000001u);
    EXPECT_EQ(sc->vclGetcouleurTexteAutoChamp(), CCouleur::SysTexte.nGetValeur());
    SetCAnyEntier(&cl, 0x00123456);
    sc->xSet_PropCouleurTexteAutomatique(cl, nullptr);
    EXPECT_EQ(sc->vclGetcouleurTexteAutoChamp(), 0x00123456u);
}

// The factory makes a super-control for type 40, with its events.
TEST(SuperChampFlux, Fabrique) {
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(40), &pv), 0);
    auto* p = dynamic_cast<CSuperChamp*>(static_cast<CObjet*>(pv));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->dwGetId(), 40u);
    std::vector<int> v;
    for (const int32_t* pn = p->pclGetTablePcodeUtilise(); *pn != -1; ++pn) v.push_back(*pn);
    EXPECT_EQ(v, (std::vector<int>{0, 14, 42, 43, 234, 238}));
    p->nRelease();
}

// The fixture window holding a super-control with two children opens: the
// real super-control from the factory, its block read, its children in its
// widget.
CChamp* pclCreeChamp(int nId) {
    if (nId == 2) return new CChampEssai(2);
    void* p = nullptr;
    if (CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &p) != 0) return nullptr;
    return dynamic_cast<CChamp*>(static_cast<CObjet*>(p));
}

class SuperChampOuverture : public kvfonctionsessai::CFonctionsEssai {
protected:
    void AvantSuppressions() override {
        if (m_pclFen && m_pclFen->bVivant()) m_pclFen->Ferme(&m_clModule);
    }
    void ApresSuppressions() override {
        if (m_pclFen) m_pclFen->nRelease();
        CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    }
    CFenPrincipale* m_pclFen = nullptr;
};

TEST_F(SuperChampOuverture, FenetreAvecSuperChamp) {
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_SUPERCHAMPS_PATH, sErreur)) << sErreur;
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
    m_pclFen = ChargeEtOuvre(L"FEN_SuperChamp", nullptr, CFenPrincipale::eOuvreDefaut);
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    ASSERT_NE(m_pclFen, nullptr);
    ASSERT_TRUE(m_pclFen->bVivant());
    auto* pclSC = dynamic_cast<CSuperChamp*>(m_pclFen->pclGetChampFromName(L"SC_Test"));
    ASSERT_NE(pclSC, nullptr);
    EXPECT_STREQ(pclSC->sGetFichierParcouru().pszGet(), L"CLIENT");
    EXPECT_EQ(pclSC->nGetLargeurTotale(), 600);
    EXPECT_EQ(pclSC->nGetHauteurTotale(), 300);
    EXPECT_EQ(pclSC->eGetModeAccesDonnees(), 3);
    ASSERT_EQ(pclSC->nGetNbChamp(), 2);
    ASSERT_NE(pclSC->pGetFenetre(), nullptr);
    CChamp* pclFils = pclSC->pclGetChamp(0);
    EXPECT_STREQ(pclFils->pszGetName(), L"SAI_Un");
    EXPECT_EQ(pclFils->pclGetFenPrincipale(), m_pclFen);
    ASSERT_NE(pclFils->pGetFenetre(), nullptr);
    EXPECT_EQ(pclFils->pGetFenetre()->parentWidget(), pclSC->pGetFenetre());
}

}  // namespace test_superchamp_flux

namespace test_superchamp_flux {

// The value is kept between runs by the control's rules: saved with the
// memorise setting, read back into the value.
TEST_F(SuperChampOuverture, ValeurPersistante) {
    std::string sErreur;
    ASSERT_TRUE(kvhost::bChargeElementsCompiles(KV_SUPERCHAMPS_PATH, sErreur)) << sErreur;
    kvhost::EffacePersistance();
    kvhost::SetLibrairieBoutique(1, ghGetModuleOBJ());
    gpclExe->GivLibShop(kvhost::Boutique());
    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChamp);
    m_pclFen = ChargeEtOuvre(L"FEN_SuperChamp", nullptr, CFenPrincipale::eOuvreDefaut);
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    ASSERT_NE(m_pclFen, nullptr);
    auto* pclSC = dynamic_cast<CSuperChamp*>(m_pclFen->pclGetChampFromName(L"SC_Test"));
    ASSERT_NE(pclSC, nullptr);
    CAny cl;
    SetCAnyBooleen(&cl, true);
    pclSC->xSet_PropMemoriserLaValeur(cl, nullptr);
    SetCAnyTexte(&cl, L"gardée");
    pclSC->xSet_PropValeur(cl, nullptr);
    pclSC->vSauveValeurPersistante();
    SetCAnyTexte(&cl, L"autre");
    pclSC->xSet_PropValeur(cl, nullptr);
    pclSC->vRestaureValeurPersistante();
    CAny clLu, clTravail;
    pclSC->xGet_PropValeur(&clLu, nullptr);
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clLu, &clTravail, &nOk);
    EXPECT_STREQ(psz ? psz : L"", L"gardée");
    kvhost::SetLibrairieBoutique(1, nullptr);
    kvhost::EffacePersistance();
}

}  // namespace test_superchamp_flux
