// The control template: its type in source mode and in use, its save as a
// plain super-control (record starting with 40) and back, the source
// template of a window, its planes in the editor, its global declarations,
// a template holding a looper, the formatting-record skipper and the
// refused template records (the super-control fixtures: a template's
// record is a super-control's).
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ObjFactory.h"
#include "gui/controles/ModeleDeChamp.h"
#include "gui/controles/tests/SuperChampEssai.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/valeurs/ValeursOBJ.h"

int32_t OBJ_hResCreateInstanceModeleDeChampSource(void** ppObjet);
int32_t OBJ_hResCreateInstanceModeleDeChampDest(void** ppObjet);
int32_t OBJ_hResCreateInstanceZoneRepetee(void** ppObjet);

using namespace kvchampessai;
using kvsuperchampessai::Charge;
using kvsuperchampessai::nLit;
using kvsuperchampessai::vOctets;

namespace test_modele_de_champ {

using CModele = kvsuperchampessai::CInstance<CModeleDeChamp>;

std::vector<char> vFichier(const char* pszNom) {
    return kvsuperchampessai::vFichier(KV_SUPERCHAMPS_PATH, pszNom, ".kvsc");
}

unsigned nErreur(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

int32_t nPremierMot(const CKVBuffer& b) {
    int32_t n = 0;
    if (b.nGetSize() >= 4) memcpy(&n, b.pbyGetData(), 4);
    return n;
}

// Types in each mode, the serial type, the type name, the cast, the events
// and the factory's two creation functions.
TEST(ModeleDeChamp, TypesSourceEtUtilise) {
    CModele src(&OBJ_hResCreateInstanceModeleDeChampSource);
    CModele dst(&OBJ_hResCreateInstanceModeleDeChampDest);
    ASSERT_NE(src.p, nullptr);
    ASSERT_NE(dst.p, nullptr);
    EXPECT_EQ(src->dwGetId(), 42u);
    EXPECT_EQ(src->nGetIDObjet(), 42);
    EXPECT_EQ(src->dwGetIdSerial(), 42u);
    EXPECT_TRUE(src->bGetModeSource());
    EXPECT_EQ(dst->dwGetId(), 43u);
    EXPECT_EQ(dst->nGetIDObjet(), 43);
    EXPECT_EQ(dst->dwGetIdSerial(), 43u);
    EXPECT_FALSE(dst->bGetModeSource());
    dst->SetModeSource(1);
    EXPECT_EQ(dst->dwGetId(), 42u);
    dst->SetModeSource(0);
    EXPECT_EQ(dst->dwGetId(), 43u);
    EXPECT_EQ(dst->_nvGetNomTypeID(), 7370);
    EXPECT_EQ(dst->vpclCastToModeleDeChamp(), dst.p);
    EXPECT_TRUE(dst->vbPossedeCodeAffectationValeur());
    std::vector<int> v;
    for (const int32_t* pn = dst->pclGetTablePcodeUtilise(); *pn != -1; ++pn) v.push_back(*pn);
    EXPECT_EQ(v, (std::vector<int>{0, 14, 15, 16, 17, 42, 43, 234}));
    // A plain super-control is no template.
    CSuperChamp sc;
    EXPECT_EQ(sc.vpclCastToModeleDeChamp(), nullptr);

    // The factory: 43 made by type; 42 stays out of the run-time list.
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(43), &pv), 0);
    auto* p = dynamic_cast<CModeleDeChamp*>(static_cast<CObjet*>(pv));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->dwGetId(), 43u);
    p->nRelease();
}

// Saved as a super-control the record starts with 40 and reads back as a
// plain super-control; the template keeps its type 42; read back into a
// template it gives the same children and settings.
TEST(ModeleDeChamp, SauveCommeSuperChamp) {
    CCreationEssai clCreation;
    CModele m(&OBJ_hResCreateInstanceModeleDeChampSource);
    {
        CKVBuffer b;
        Charge(b, vFichier("sc1204"));
        ASSERT_EQ(nLit(m.p, b), 0u);
    }
    ASSERT_EQ(m->nGetNbChamp(), 2);
    CKVBuffer clSortie;
    clSortie << int32_t{0x55};  // replaced
    m->xSaveAsSuperChamp(clSortie);
    EXPECT_EQ(nPremierMot(clSortie), 40);
    EXPECT_EQ(m->dwGetId(), 42u);
    EXPECT_EQ(m->dwGetIdSerial(), 42u);
    EXPECT_FALSE(m->bSauveEnSuperChamp());

    // A plain super-control reads it after its type.
    clSortie.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CSuperChamp sc;
    sc.hResInit();
    ASSERT_EQ(nLit(&sc, clSortie), 0u);
    EXPECT_EQ(clSortie.nGetRemaining(), 0u);
    EXPECT_EQ(sc.nGetNbChamp(), 2);
    EXPECT_STREQ(sc.sGetFichierParcouru().pszGet(), L"CLIENT");
    EXPECT_EQ(sc.nGetLargeurTotale(), 500);

    // Back into a template in use.
    CModele u(&OBJ_hResCreateInstanceModeleDeChampDest);
    u->xCreateFromSuperChamp(clSortie);
    EXPECT_EQ(u->nGetNbChamp(), 2);
    EXPECT_STREQ(u->pclGetChamp(1)->pszGetName(), L"SAI_Deux");
    EXPECT_STREQ(u->sGetRubriqueParcourue().pszGet(), L"NOM");
    EXPECT_EQ(u->eGetModeAccesDonnees(), 1);
    EXPECT_EQ(u->dwGetId(), 43u);
    // The plain write of a template carries its own type.
    CKVBuffer clPropre;
    u->_vSerialize(clPropre, COptionsSerializeObj{});
    EXPECT_EQ(nPremierMot(clPropre), 43);
    // Fewer bytes than the type: refused, nothing read.
    CKVBuffer clCourt;
    clCourt << uint16_t{40};
    CModele v(&OBJ_hResCreateInstanceModeleDeChampDest);
    EXPECT_EQ(nErreur([&] { v->xCreateFromSuperChamp(clCourt); }), 10011u);
    EXPECT_EQ(v->nGetNbChamp(), 0);
}

// The source template of a window: its single control of type 42; null for
// no window, an empty window, two controls, or a single template in use.
TEST(ModeleDeChamp, ChampSource) {
    EXPECT_EQ(CModeleDeChamp::spclGetChampSource(nullptr), nullptr);
    struct Cas {
        std::vector<int> vTypes;  // 42, 43: templates; 2: a test control
        bool bTrouve;
    };
    const Cas tab[] = {{{}, false}, {{42}, true}, {{43}, false}, {{42, 2}, false}, {{2, 42}, false}, {{42, 42}, false}, {{2}, false}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.vTypes.size());
        CFenPrincipaleEssai fen;
        (void)fen.hResCreateStyle();
        CChamp* pclPremier = nullptr;
        for (int n : c.vTypes) {
            CChamp* pcl = nullptr;
            if (n == 2) {
                pcl = new CChampEssai(2);
            } else {
                void* pv = nullptr;
                ASSERT_EQ(n == 42 ? OBJ_hResCreateInstanceModeleDeChampSource(&pv) : OBJ_hResCreateInstanceModeleDeChampDest(&pv), 0);
                pcl = dynamic_cast<CChamp*>(static_cast<CObjet*>(pv));
            }
            fen.AddChamp(pcl);
            pcl->nRelease();
            if (!pclPremier) pclPremier = pcl;
        }
        CModeleDeChamp* p = CModeleDeChamp::spclGetChampSource(&fen);
        EXPECT_EQ(p != nullptr, c.bTrouve);
        if (c.bTrouve) EXPECT_EQ(p, pclPremier);
    }
}

// Planes: in the editor a source template's plane is its window's; a
// template in use (43), or any template at run time, keeps its own.
TEST(ModeleDeChamp, PlansEnEdition) {
    struct Cas {
        bool bEdition;
        int nType;
        bool bPlanFenetre;
    };
    const Cas tab[] = {{true, 42, true}, {true, 43, false}, {false, 42, false}, {false, 43, false}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << c.bEdition << " " << c.nType);
        CFenPrincipaleEssai fen;
        (void)fen.hResCreateStyle();
        fen.SetModeEdition(c.bEdition);
        CModele m(c.nType == 42 ? &OBJ_hResCreateInstanceModeleDeChampSource : &OBJ_hResCreateInstanceModeleDeChampDest);
        fen.AddChamp(m.p);
        CAny cl;
        SetCAnyEntier(&cl, 3);
        m->xSet_PropPlan(cl, nullptr);
        CAny clLu;
        m->xGet_PropPlan(&clLu, nullptr);
        CAny clPropre;
        m->CChamp::xGet_PropPlan(&clPropre, nullptr);
        if (c.bPlanFenetre) {
            EXPECT_EQ(fen.nGetPlanCourant(), 3);
            EXPECT_EQ(nGetINTFromCAny(clLu), 3);
            // The template's own plane follows its parent (0).
            EXPECT_EQ(nGetINTFromCAny(clPropre), 0);
            fen.SetPlanCourant(5);
            m->xGet_PropPlan(&clLu, nullptr);
            EXPECT_EQ(nGetINTFromCAny(clLu), 5);
        } else {
            EXPECT_EQ(fen.nGetPlanCourant(), 0);
            EXPECT_EQ(nGetINTFromCAny(clLu), 3);
            EXPECT_EQ(nGetINTFromCAny(clPropre), 3);
        }
        fen.DelChamp(m.p);
    }
}

// A test control that counts what reaches it.
class CChampCompte : public CChampEssai {
public:
    CChampCompte() : CChampEssai(2) {}
    bool vbExecutePCodeDeclGlobaleAvantFen(CXError*) override {
        ++nDecl;
        return bAccepte;
    }
    void onChangePlanFenetre(int nAvant, int nApres, unsigned nFlags, void** pp) override {
        ++nPlans;
        CChampEssai::onChangePlanFenetre(nAvant, nApres, nFlags, pp);
    }
    int nDecl = 0, nPlans = 0;
    bool bAccepte = true;
};

// Global declarations: every child asked in order, the first refusal ends
// with false; the template's own event 0 once (its flag set).
TEST(ModeleDeChamp, DeclarationsGlobales) {
    CModele m(&OBJ_hResCreateInstanceModeleDeChampDest);
    auto* a = new CChampCompte;
    auto* b = new CChampCompte;
    m->AddChamp(a);
    m->AddChamp(b);
    a->nRelease();
    b->nRelease();
    a->bAccepte = false;
    EXPECT_FALSE(m->vbExecutePCodeDeclGlobaleAvantFen(nullptr));
    EXPECT_EQ(a->nDecl, 1);
    EXPECT_EQ(b->nDecl, 0);
    EXPECT_FALSE(m->bInitFaite());
    a->bAccepte = true;
    EXPECT_TRUE(m->vbExecutePCodeDeclGlobaleAvantFen(nullptr));
    EXPECT_EQ(b->nDecl, 1);
    EXPECT_TRUE(m->bInitFaite());
    EXPECT_TRUE(m->vbExecutePCodeDeclGlobaleAvantFen(nullptr));
    EXPECT_EQ(b->nDecl, 2);

    // The plane change: nothing for equal planes; else every child exactly
    // once, in use as in source mode.
    for (int bSource : {0, 1}) {
        SCOPED_TRACE(bSource);
        m->SetModeSource(bSource);
        const int nAvant = a->nPlans;
        m->onChangePlanFenetre(2, 2, 1, nullptr);
        EXPECT_EQ(a->nPlans, nAvant);
        m->onChangePlanFenetre(1, 2, 1, nullptr);
        EXPECT_EQ(a->nPlans, nAvant + 1);
        EXPECT_EQ(a->nPlans, b->nPlans);
    }
}

// A template holding a looper: the looper is its child, asked for its
// declarations and released with the template; saved as a super-control the
// record still starts with 40.
TEST(ModeleDeChamp, ModeleAvecZoneRepetee) {
    void* pv = nullptr;
    ASSERT_EQ(OBJ_hResCreateInstanceZoneRepetee(&pv), 0);
    auto* zr = dynamic_cast<CChampZoneRepeteeObj*>(static_cast<CObjet*>(pv));
    ASSERT_NE(zr, nullptr);
    CModele m(&OBJ_hResCreateInstanceModeleDeChampSource);
    m->AddChamp(zr);
    zr->nRelease();
    ASSERT_EQ(m->nGetNbChamp(), 1);
    EXPECT_EQ(m->pclGetChamp(0)->dwGetId(), 30u);
    EXPECT_EQ(zr->pclGetConteneur(), static_cast<CConteneurChamp*>(m.p));
    EXPECT_TRUE(m->vbExecutePCodeDeclGlobaleAvantFen(nullptr));
    CKVBuffer clSortie;
    m->xSaveAsSuperChamp(clSortie);
    EXPECT_EQ(nPremierMot(clSortie), 40);
    EXPECT_GT(clSortie.nGetSize(), 4u);
    EXPECT_EQ(m->dwGetId(), 42u);
}

// The formatting record: 4 unused bytes, its size from the size field; 0
// skips 8 bytes only; refusals throw 10011.
TEST(ModeleDeChamp, EnregistrementMiseEnForme) {
    struct Cas {
        const char* pszNom;
        std::vector<uint32_t> vMots;  // the record's words
        size_t nReste;                // words after it
        unsigned nErreur;
        size_t nOffset;  // the reader after it
    };
    const Cas tab[] = {
        {"taille 0", {7, 0}, 2, 0, 8},
        {"taille 12", {7, 12, 1, 2}, 2, 0, 16},
        {"taille 4", {7, 4}, 2, 0, 8},
        {"plus court que son champ", {7, 2}, 2, 10011, 6},
        {"au-dela du tampon", {7, 400}, 2, 10011, 16},
        {"sans taille", {7}, 0, 10011, 4},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        CKVBuffer b;
        for (uint32_t n : c.vMots) b << n;
        for (size_t i = 0; i < c.nReste; ++i) b << uint32_t{0x77777777};
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        EXPECT_EQ(nErreur([&] { CMiseEnFormeChamp::sDeserialiseAVide(b); }), c.nErreur);
        EXPECT_EQ(b.nGetOffset(), c.nOffset);
    }
    // Cut inside the size field.
    CKVBuffer b;
    b << uint32_t{7} << uint16_t{0};
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    EXPECT_EQ(nErreur([&] { CMiseEnFormeChamp::sDeserialiseAVide(b); }), 10011u);
    EXPECT_EQ(b.nGetOffset(), 6u);
}

// Refused template records: a short block, a version out of range, an
// inconsistent size, a child cut short: the error, the reader at the
// record's end (4: the next record's word), only whole children kept.
TEST(ModeleDeChamp, EnregistrementsRefuses) {
    struct Cas {
        const char* pszFichier;
        unsigned nErreur;
        size_t nReste;
        int nEnfants;
    };
    const Cas tab[] = {
        {"sc1204", 0, 0, 2},           {"sc1200", 10014, 4, 2},      {"sc1302", 10084, 4, 2},
        {"sc_taille_longue", 10011, 0, 2}, {"sc_court", 10011, 0, 2}, {"sc_enfant_coupe", 10011, 0, 1},
    };
    CCreationEssai clCreation;
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<char> v = vFichier(c.pszFichier);
        ASSERT_FALSE(v.empty());
        for (int nType : {42, 43}) {
            CKVBuffer b;
            Charge(b, v);
            CModele m(nType == 42 ? &OBJ_hResCreateInstanceModeleDeChampSource : &OBJ_hResCreateInstanceModeleDeChampDest);
            EXPECT_EQ(nLit(m.p, b), c.nErreur);
            kvsuperchampessai::VerifieReste(b, c.nReste);
            EXPECT_EQ(m->nGetNbChamp(), c.nEnfants);
            EXPECT_EQ(m->dwGetId(), static_cast<uint32_t>(nType));
        }
    }
}

}  // namespace test_modele_de_champ
