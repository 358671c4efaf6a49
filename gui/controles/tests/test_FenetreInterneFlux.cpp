// The internal window control's record and simple properties: the records
// of the fixture writer (fenetres_internes.yaml: the control's description,
// then the internal window record) read through the control's own reader as
// one table (the version ladder with the gap of 907, source mode and its
// children, transparency of old source records, a newer writer's extra
// fields, refused versions, the layouts block empty, too long or with a
// count it cannot hold, sizes past the data), the record written against
// the writer's, BalayageActif, the type ids and the factory's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/gdi/Couleur.h"
#include "base/serial/KVBuffer.h"
#include "gui/agencement/TableAgencement.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "gui/controles/tests/SuperChampEssai.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_fenetre_interne_flux {

std::vector<char> vFichier(const char* pszNom) {
    return kvsuperchampessai::vFichier(KV_FENETRES_INTERNES_PATH, pszNom, ".kvfi");
}

// One control made by the creation function of that type id, released at
// the end.
struct CFI : kvsuperchampessai::CInstance<CChampFenetreInterne> {
    explicit CFI(bool bSource = false)
        : CInstance(bSource ? &CChampFenetreInterne::hResCreateInstanceSource
                            : &CChampFenetreInterne::hResCreateInstanceDestination) {}
};

using kvsuperchampessai::Charge;
using kvsuperchampessai::nLit;
using kvsuperchampessai::vOctets;

// The record table. Fields of the fixture (fi912): independent context 1,
// template 0, automatic bars 1 (also the default), word A 7, swipe 1 keeping 5, CLIENT / NOM,
// access mode 1, position on the record 1, multiplatform 1, vertical swipe
// 1, word B 9; a field the version lacks keeps its default.
TEST(FenetreInterneFlux, EnregistrementsDuFixture) {
    constexpr size_t RESTE_MOT = 4, RESTE_NUL = 0;
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nReste;  // RESTE_MOT: the next record's word 0x77777777 follows
        bool bSource;
        int bContexte, bGabarit, bAscAuto, nMotA, bSwipe, nNbSwipe;
        bool bParcours;  // CLIENT / NOM read
        int eMode, bPosEnreg, bUnite, bVertical, nMotB;
        bool bTransparent;
        int nEnfants;
    };
    const Cas tab[] = {
        {"fi912", 0, RESTE_NUL, false, 1, 0, 1, 7, 1, 5, true, 1, 1, 1, 1, 9, false, 0},
        {"fi911", 0, RESTE_NUL, false, 1, 0, 1, 7, 1, 5, true, 1, 1, 1, 1, 0, false, 0},
        {"fi909", 0, RESTE_NUL, false, 1, 0, 1, 7, 1, 5, true, 1, 1, 1, 0, 0, false, 0},
        {"fi908", 0, RESTE_NUL, false, 1, 0, 1, 7, 1, 5, true, 1, 1, 0, 0, 0, false, 0},
        // 907 stops after the access mode: the position flag starts at 908.
        {"fi907", 0, RESTE_NUL, false, 1, 0, 1, 7, 1, 5, true, 1, 0, 0, 0, 0, false, 0},
        {"fi901", 0, RESTE_NUL, false, 1, 1, 1, 0, 0, 3, false, 2, 0, 0, 0, 0, false, 0},
        // 900: no context, no size, nothing after the name.
        {"fi900", 0, RESTE_NUL, false, 0, 1, 1, 0, 0, 3, false, 2, 0, 0, 0, 0, false, 0},
        {"fi900_source", 0, RESTE_NUL, true, 0, 1, 1, 0, 0, 3, false, 2, 0, 0, 0, 0, true, 2},
        {"fi906_source", 0, RESTE_NUL, true, 1, 0, 1, 7, 1, 5, true, 1, 0, 0, 0, 0, true, 2},
        {"fi907_source", 0, RESTE_NUL, true, 1, 0, 1, 7, 1, 5, true, 1, 0, 0, 0, 0, false, 2},
        {"fi912_source", 0, RESTE_NUL, true, 1, 0, 1, 7, 1, 5, true, 1, 1, 1, 1, 9, false, 2},
        // A newer writer: its extra fields are stepped over by the size.
        {"fi950", 0, RESTE_MOT, false, 1, 0, 1, 7, 1, 5, true, 1, 1, 1, 1, 9, false, 0},
        {"fi_agencements_vides", 0, RESTE_MOT, false, 1, 0, 1, 7, 1, 5, true, 1, 1, 1, 1, 9, false, 0},
    };
    CCreationEssai clCreation;
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<char> v = vFichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        Charge(b, v);
        CFI fi;
        ASSERT_EQ(nLit(fi.p, b), c.nErreur);
        kvsuperchampessai::VerifieReste(b, c.nReste);
        EXPECT_EQ(fi->bGetModeSource(), c.bSource);
        EXPECT_EQ(fi->dwGetId(), c.bSource ? 32u : 31u);
        EXPECT_STREQ(fi->pszGetNomLogiqueFenBase(), L"FEN_Source");
        EXPECT_EQ(fi->bGetContexteIndependant(), c.bContexte != 0);
        EXPECT_EQ(fi->bGetAppliqueGabarit(), c.bGabarit != 0);
        EXPECT_EQ(fi->bAscenceurAuto(), c.bAscAuto != 0);
        EXPECT_EQ(fi->dwGetMotStockeA(), uint32_t(c.nMotA));
        EXPECT_EQ(fi->bGetSwipeActive(), c.bSwipe != 0);
        EXPECT_EQ(fi->nGetNbElemSwipeStocke(), c.nNbSwipe);
        EXPECT_STREQ(fi->sGetFichierParcouru().pszGet(), c.bParcours ? L"CLIENT" : L"");
        EXPECT_STREQ(fi->sGetRubriqueParcourue().pszGet(), c.bParcours ? L"NOM" : L"");
        EXPECT_EQ(fi->eGetModeAccesDonnees(), c.eMode);
        EXPECT_EQ(fi->bGetPositonneSurEnregALInit(), c.bPosEnreg != 0);
        EXPECT_EQ(fi->bGetUniteMultiplateforme(), c.bUnite != 0);
        EXPECT_EQ(fi->bGetBalayageVertical(), c.bVertical != 0);
        EXPECT_EQ(fi->dwGetMotStockeB(), uint32_t(c.nMotB));
        EXPECT_EQ(fi->vclGetPropCouleurFond() == CCouleur::Transparent.nGetValeur(), c.bTransparent);
        ASSERT_EQ(fi->nGetNbChamp(), c.nEnfants);
        if (c.nEnfants) EXPECT_STREQ(fi->pclGetChamp(1)->pszGetName(), L"SAI_Deux");
        // No layouts in any of these records.
        EXPECT_EQ(fi->pclGetTableAgencement(), nullptr);
        // A destination keeps its own id for its codes.
        EXPECT_EQ(fi->qwGetIDDestination(), c.bSource ? 0u : fi->qwGetID());
    }
}

// Refused and damaged records. A version outside 900..999 names "KVOBJ";
// a layouts block or a container that claims more than the record holds
// gives 10011 with the reader at the record's end (the next record's word
// follows), and a size past the data leaves the reader at the data's end.
TEST(FenetreInterneFlux, EnregistrementsRefuses) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nSuite;  // bytes after the record (words 0x77777777), where the reader stops
    };
    const Cas tab[] = {
        {"fi899", 10014, 0},
        {"fi1000", 10084, 0},
        {"fi_agencements_long", 10011, 72},
        {"fi_agencements_compte", 10011, 4},
        {"fi_conteneur_compte", 10011, 4},
        {"fi_taille_longue", 10011, 0},
        {"fi_court", 10011, 0},
    };
    CCreationEssai clCreation;
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<char> v = vFichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        CKVBuffer b;
        Charge(b, v);
        CFI fi;
        std::wstring sMessage;
        EXPECT_EQ(nLit(fi.p, b, &sMessage), c.nErreur);
        if (c.nErreur != 10011) EXPECT_NE(sMessage.find(L"KVOBJ"), std::wstring::npos);
        if (c.nSuite) {
            ASSERT_EQ(b.nGetRemaining(), c.nSuite);
            uint32_t n = 0;
            b >> n;
            EXPECT_EQ(n, 0x77777777u);
        } else if (c.nErreur == 10011) {
            EXPECT_EQ(b.nGetRemaining(), 0u);
        }
        EXPECT_EQ(b.nGetSize(), v.size());
        EXPECT_EQ(fi->pclGetTableAgencement(), nullptr);
    }
}

// A layouts block with a table: the table is made on the control (as its
// destination) and read whole; the next record's word follows.
TEST(FenetreInterneFlux, BlocAgencements) {
    CCreationEssai clCreation;
    CKVBuffer b;
    Charge(b, vFichier("fi_agencements"));
    CFI fi;
    ASSERT_EQ(nLit(fi.p, b), 0u);
    ASSERT_EQ(b.nGetRemaining(), 4u);
    CTableAgencement* pcl = fi->pclGetTableAgencement();
    ASSERT_NE(pcl, nullptr);
    EXPECT_EQ(pcl->vnGetNbAgencement(), 2);
    EXPECT_EQ(pcl->nGetAgencementCourant(), 1);
    EXPECT_EQ(pcl->piGetDest(), static_cast<IDestAgencement*>(fi.p));
    EXPECT_TRUE(fi->bGetBalayageVertical());  // the field after the block
}

// The internal window record written is the fixture writer's byte for
// byte (version 912, destination and source mode with its children, a
// table of layouts).
TEST(FenetreInterneFlux, AllerRetour912) {
    CCreationEssai clCreation;
    for (const char* psz : {"fi912", "fi912_source", "fi_agencements"}) {
        SCOPED_TRACE(psz);
        const std::vector<char> v = vFichier(psz);
        CKVBuffer b;
        Charge(b, v);
        CFI fi;
        ASSERT_EQ(nLit(fi.p, b), 0u);
        CKVBuffer e;
        fi->SerialiseFenetreInterne(e);
        // The record ends before the next record's word, when there is one.
        const size_t nSuite = b.nGetRemaining();
        ASSERT_LE(e.nGetSize() + nSuite, v.size());
        EXPECT_EQ(vOctets(e),
                  std::vector<char>(v.end() - static_cast<long>(e.nGetSize() + nSuite), v.end() - static_cast<long>(nSuite)));
        // The whole record read back by a new control gives the same record.
        CKVBuffer t;
        fi->_vSerialize(t, COptionsSerializeObj{});
        t.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        // The record opens with the type id, which the container reads.
        int32_t nId = 0;
        t >> nId;
        EXPECT_EQ(nId, fi->nGetIDObjet());
        CFI fi2;
        ASSERT_EQ(nLit(fi2.p, t), 0u);
        EXPECT_EQ(t.nGetRemaining(), 0u);
        CKVBuffer e2;
        fi2->SerialiseFenetreInterne(e2);
        EXPECT_EQ(vOctets(e2), vOctets(e));
    }
}

// BalayageActif: without swipe, false does nothing and true raises 10486;
// with swipe the switch is stored and read back.
TEST(FenetreInterneFlux, BalayageActif) {
    CCreationEssai clCreation;
    CFI fi;
    CAny cl;
    SetCAnyBooleen(&cl, false);
    EXPECT_NO_THROW(fi->xSet_PropBalayageActif(cl, nullptr));
    SetCAnyBooleen(&cl, true);
    unsigned nErreur = 0;
    try {
        fi->xSet_PropBalayageActif(cl, nullptr);
    } catch (const CXError& e) {
        nErreur = e.nGetUserErrorCode();
    }
    EXPECT_EQ(nErreur, 10486u);
    CAny r;
    fi->xGet_PropBalayageActif(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 0);

    fi->SetSwipeActive(true);
    fi->xGet_PropBalayageActif(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 1);  // allowed by default
    SetCAnyBooleen(&cl, false);
    fi->xSet_PropBalayageActif(cl, nullptr);
    fi->xGet_PropBalayageActif(&r, nullptr);
    EXPECT_EQ(nGetINTFromCAny(r), 0);
}

// ValeurRenvoyee belongs to the support of a window opened as internal
// window only; BalayageVertical is a plain flag.
TEST(FenetreInterneFlux, ValeurRenvoyeeEtBalayageVertical) {
    CCreationEssai clCreation;
    CFI fi;
    CAny cl;
    EXPECT_THROW(fi->xGet_PropValeurRenvoyee(&cl, nullptr), CXPropNomImplemente);
    SetCAnyEntier(&cl, 3);
    EXPECT_THROW(fi->xSet_PropValeurRenvoyee(cl, nullptr), CXPropNomImplemente);
    SetCAnyBooleen(&cl, true);
    fi->xSet_PropBalayageVertical(cl, nullptr);
    CAny r;
    fi->xGet_PropBalayageVertical(&r, nullptr);
    EXPECT_TRUE(bGetBOOLFromCAny(r));
}

// Type ids 31 then 32 once source mode is set; the factory makes both.
TEST(FenetreInterneFlux, TypesEtFabrique) {
    CCreationEssai clCreation;
    CFI fi;
    EXPECT_EQ(fi->dwGetId(), 31u);
    EXPECT_EQ(fi->nGetIDObjet(), 31);
    EXPECT_EQ(fi->_nvGetNomTypeID(), 7299);
    fi->SetModeSource(true);
    EXPECT_EQ(fi->dwGetId(), 32u);
    EXPECT_EQ(fi->nGetIDObjet(), 32);
    CFI src(true);
    EXPECT_EQ(src->dwGetId(), 32u);
    // A new control's defaults.
    EXPECT_TRUE(fi->bGetAppliqueGabarit());
    EXPECT_EQ(fi->nGetNbElemSwipeStocke(), 3);
    EXPECT_EQ(fi->dwGetCouleurFondMemorisee(), 0xFBADC0DEu);
    EXPECT_FALSE(fi->bGetAvecSwipe());
    EXPECT_TRUE(fi->bGetUneInstanceParLigne());
    for (int nId : {31, 32}) {
        SCOPED_TRACE(nId);
        void* pv = nullptr;
        ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &pv), 0);
        auto* pcl = dynamic_cast<CChampFenetreInterne*>(static_cast<CObjet*>(pv));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->dwGetId(), uint32_t(nId));
        pcl->nRelease();
    }
}

}  // namespace test_fenetre_interne_flux
