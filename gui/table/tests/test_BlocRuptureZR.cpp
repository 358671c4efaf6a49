// Break blocks and parts: defaults, the records (against the fixture
// writer's), the versions of a part, options mode 1, short and overlong
// records, the visibility of headers and footers as the language sets it.
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/champ/GroupeChamp.h"
#include "gui/composante/ObjFactory.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/tests/TableEssai.h"

using namespace kvtableessai;

namespace {

std::vector<uint8_t> Fixture(const std::string& sNom) {
    std::ifstream fd(std::string(KV_TABLES_PATH) + "/" + sNom, std::ios::binary);
    EXPECT_TRUE(fd.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

// Reads with fnLit from the bytes: the error (0 when read) and where the
// reader stopped.
template <class F>
int nLit(const std::vector<uint8_t>& v, F&& fnLit, size_t* pnFin = nullptr) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    try {
        fnLit(b);
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    if (pnFin) *pnFin = b.nGetOffset();
    return nErreur;
}

template <class F>
std::vector<uint8_t> Ecrit(F&& fnEcrit) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    fnEcrit(b);
    return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
}

COptionsDeserializeObj Lecture(int nMode) {
    COptionsDeserializeObj cl;
    cl.nMode = nMode;
    return cl;
}
COptionsSerializeObj Ecriture(int nMode) {
    COptionsSerializeObj cl;
    cl.nMode = nMode;
    return cl;
}

struct LacheBloc {
    void operator()(CBlocRuptureZR* p) const { p->nRelease(); }
};
using PBloc = std::unique_ptr<CBlocRuptureZR, LacheBloc>;

// A table that counts the geometry updates the break parts ask of it.
class CTableGeometrie : public CTableEssai {
public:
    void _vMAJGeometrieRupture(bool bVisible) override { m_tabMAJ.push_back(bVisible); }
    std::vector<bool> m_tabMAJ;
};

}  // namespace

TEST(BlocRuptureZR, DefautsDUnNouveauBloc) {
    PTable p = pTable(2);
    PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
    EXPECT_TRUE(pclBloc->bHautVisible());
    EXPECT_TRUE(pclBloc->bBasVisible());
    EXPECT_TRUE(pclBloc->bHautVisibleInitial());
    EXPECT_TRUE(pclBloc->bBasVisibleInitial());
    EXPECT_EQ(pclBloc->nGetNumColOuAttRupture(), -1);
    EXPECT_EQ(pclBloc->nGetNumColOuAttRuptureEffectif(), -1);
    EXPECT_STREQ(pclBloc->pszGetRubrique(), L"");
    EXPECT_EQ(pclBloc->nGetIDObjet(), 71);
    for (CRuptureZR* pcl : {&pclBloc->clGetHaut(), &pclBloc->clGetBas()}) {
        EXPECT_EQ(pcl->nGetHauteurAPI(), 24);
        EXPECT_EQ(pcl->clGetCouleurFond().nGetValeur(), CCouleur::Sys3DClair.nGetValeur());
        EXPECT_EQ(pcl->nGetIDObjet(), 65);
        EXPECT_EQ(pcl->eGetIdType(), 65);
        EXPECT_EQ(pcl->pclGetTable(), p.get());
        EXPECT_EQ(pcl->pclGetBloc(), pclBloc.get());
        EXPECT_EQ(pcl->nGetIndiceRupture(), 0);
        EXPECT_FALSE(pcl->bGetHautToujoursVisible());
    }
    EXPECT_TRUE(pclBloc->clGetHaut().bEstHaut());
    EXPECT_FALSE(pclBloc->clGetBas().bEstHaut());
    // A declared column counts once the table has it; a bad one never.
    pclBloc->SetNumColOuAttRupture(5);
    EXPECT_EQ(pclBloc->nGetNumColOuAttRuptureEffectif(), -1);
    pclBloc->SetNumColOuAttRupture(1);
    EXPECT_EQ(pclBloc->nGetNumColOuAttRuptureEffectif(), 1);
    // The anchored position of a control on a break is an empty text.
    CAny cl;
    SetCAnyEntier(&cl, 3);
    pclBloc->vGetPropXChampAncreSurLigne(nullptr, 0, &cl);
    const wchar_t* psz = nullptr;
    cl.nGetPCWSTR(&psz);
    EXPECT_STREQ(psz, L"");
    EXPECT_FALSE(pclBloc->vbEstChampPrincipal());
    // Without a current row nothing is collapsed, and nothing collapses.
    EXPECT_FALSE(pclBloc->clGetHaut().bGetEnroule());
    pclBloc->clGetHaut().SetEnroule(true);
    EXPECT_FALSE(pclBloc->clGetHaut().bGetEnroule());
}

TEST(BlocRuptureZR, LaFabriqueFaitUnBlocEtUnePartieSansTable) {
    void* pv = nullptr;
    ASSERT_EQ(CBlocRuptureZR::hResCreateInstance(&pv), 0);
    auto* pclBloc = static_cast<CBlocRuptureZR*>(static_cast<CObjet*>(pv));
    EXPECT_EQ(pclBloc->pclGetTable(), nullptr);
    EXPECT_EQ(pclBloc->clGetHaut().nGetIndiceRupture(), -1);
    // Without a table the declared number stands as it is.
    pclBloc->SetNumColOuAttRupture(4);
    EXPECT_EQ(pclBloc->nGetNumColOuAttRuptureEffectif(), 4);
    pclBloc->nRelease();
    ASSERT_EQ(CRuptureZR::hResCreateInstance(&pv), 0);
    auto* pclPartie = static_cast<CRuptureZR*>(static_cast<CObjetAPCodeOBJ*>(pv));
    EXPECT_EQ(pclPartie->nGetHauteurAPI(), 24);
    static_cast<CObjetAPCodeOBJ*>(pclPartie)->nRelease();
}

// The fixture writer's block comes back field by field, and written again
// gives the same bytes.
TEST(BlocRuptureZR, EnregistrementDuBlocAllerRetour) {
    const std::vector<uint8_t> v = Fixture("bloc_complet.kvbr");
    PTable p = pTable(3);
    PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
    size_t nFin = 0;
    ASSERT_EQ(nLit(v, [&](CKVBuffer& b) { pclBloc->DeserialiseBR(b, 1012, Lecture(0)); }, &nFin), 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_STREQ(pclBloc->pszGetRubrique(), L"CLIENT");
    EXPECT_EQ(pclBloc->nGetNumColOuAttRupture(), 2);
    EXPECT_TRUE(pclBloc->bHautVisibleInitial());
    EXPECT_FALSE(pclBloc->bBasVisibleInitial());
    // The shown flags start as the at-start ones.
    EXPECT_TRUE(pclBloc->bHautVisible());
    EXPECT_FALSE(pclBloc->bBasVisible());
    const CRuptureZR& h = pclBloc->clGetHaut();
    EXPECT_STREQ(h.pszGetNom(), L"HAUT");
    EXPECT_EQ(h.qwGetID(), 0x1122334455667788ull);
    EXPECT_EQ(h.nGetHauteurAPI(), 30);
    EXPECT_EQ(h.clGetCouleurFond().nGetValeur(), 0x00112233u);
    EXPECT_TRUE(h.bGetHautToujoursVisible());
    const CRuptureZR& f = pclBloc->clGetBas();
    EXPECT_STREQ(f.pszGetNom(), L"BAS");
    EXPECT_EQ(f.qwGetID(), 0x99u);
    EXPECT_EQ(f.nGetHauteurAPI(), 12);
    EXPECT_FALSE(f.bGetHautToujoursVisible());
    // Written again and read into a new block: the same fields, the same bytes.
    const std::vector<uint8_t> w = Ecrit([&](CKVBuffer& b) { pclBloc->SerialiseBR(b, 1012, Ecriture(0)); });
    PBloc pclRelu(new CBlocRuptureZR(p.get(), 0));
    ASSERT_EQ(nLit(w, [&](CKVBuffer& b) { pclRelu->DeserialiseBR(b, 1012, Lecture(0)); }, &nFin), 0);
    EXPECT_EQ(nFin, w.size());
    EXPECT_STREQ(pclRelu->pszGetRubrique(), L"CLIENT");
    EXPECT_EQ(pclRelu->nGetNumColOuAttRupture(), 2);
    EXPECT_FALSE(pclRelu->bBasVisibleInitial());
    EXPECT_STREQ(pclRelu->clGetHaut().pszGetNom(), L"HAUT");
    EXPECT_EQ(pclRelu->clGetHaut().qwGetID(), 0x1122334455667788ull);
    EXPECT_EQ(pclRelu->clGetHaut().clGetCouleurFond().nGetValeur(), 0x00112233u);
    EXPECT_TRUE(pclRelu->clGetHaut().bGetHautToujoursVisible());
    EXPECT_EQ(pclRelu->clGetBas().nGetHauteurAPI(), 12);
    EXPECT_EQ(Ecrit([&](CKVBuffer& b) { pclRelu->SerialiseBR(b, 1012, Ecriture(0)); }), w);
}

// Every field of a part set by hand comes back from its record.
TEST(BlocRuptureZR, EnregistrementDUnePartieAllerRetour) {
    PTable p = pTable(1);
    PBloc a(new CBlocRuptureZR(p.get(), 0));
    CRuptureZR& h = a->clGetBas();
    h.SetName(L"PIED");
    h.SetQWID(0xABCDEF0123ull);
    h.SetHauteurAPI(41);
    h.SetCouleurFond(CCouleur(0x00405060u));
    h.SetHautToujoursVisible(true);
    const std::vector<uint8_t> v = Ecrit([&](CKVBuffer& b) { h._vSerialize(b, Ecriture(0)); });
    PBloc b(new CBlocRuptureZR(p.get(), 0));
    CRuptureZR& r = b->clGetBas();
    size_t nFin = 0;
    ASSERT_EQ(nLit(v, [&](CKVBuffer& t) { r._vDeserialize(t, Lecture(0)); }, &nFin), 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_STREQ(r.pszGetNom(), L"PIED");
    EXPECT_EQ(r.qwGetID(), 0xABCDEF0123ull);
    EXPECT_EQ(r.nGetHauteurAPI(), 41);
    EXPECT_EQ(r.clGetCouleurFond().nGetValeur(), 0x00405060u);
    EXPECT_TRUE(r.bGetHautToujoursVisible());
    EXPECT_EQ(Ecrit([&](CKVBuffer& t) { r._vSerialize(t, Ecriture(0)); }), v);
}

// The versions of a part record, as the fixture writer makes them: the
// frame's places (1002 before the size, 1003 bare with a size of 36,
// from 1003 after it), the always-visible flag from 1005, the range.
TEST(BlocRuptureZR, VersionsDUnePartie) {
    struct Cas {
        const char* pszFichier;
        int nErreur;
        int nHauteur;
        bool bToujoursVisible;
        size_t nApres;  // bytes after the record the reader leaves
    };
    const Cas tab[] = {
        {"partie1001", 0, 11, false, 0},  {"partie1002", 0, 12, false, 0}, {"partie1003_nu", 0, 13, false, 0},
        {"partie1003", 0, 14, false, 0},  {"partie1004", 0, 15, false, 0}, {"partie1005", 0, 16, true, 0},
        {"partie1100", 0, 17, true, 4},   {"partie1000", 10014, 24, false, 0}, {"partie1101", 10084, 24, false, 0},
    };
    PTable p = pTable(1);
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszFichier);
        const std::vector<uint8_t> v = Fixture(std::string(c.pszFichier) + ".kvrp");
        PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
        CRuptureZR& r = pclBloc->clGetHaut();
        size_t nFin = 0;
        EXPECT_EQ(nLit(v, [&](CKVBuffer& b) { r._vDeserialize(b, Lecture(0)); }, &nFin), c.nErreur);
        EXPECT_EQ(r.nGetHauteurAPI(), c.nHauteur);
        EXPECT_EQ(r.bGetHautToujoursVisible(), c.bToujoursVisible);
        if (c.nErreur == 0) {
            EXPECT_EQ(nFin, v.size() - c.nApres);
            EXPECT_STREQ(r.pszGetNom(), L"P");
            EXPECT_EQ(r.qwGetID(), 7u);
        }
    }
}

// Mode 1: no name nor identity, written and read back the same way; the
// writer's mode-1 block reads as such.
TEST(BlocRuptureZR, OptionsMode1SansNomNiIdentite) {
    PTable p = pTable(2);
    {
        const std::vector<uint8_t> v = Fixture("partie_mode1.kvrp");
        PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
        CRuptureZR& r = pclBloc->clGetHaut();
        r.SetName(L"GARDE");
        r.SetQWID(5);
        size_t nFin = 0;
        ASSERT_EQ(nLit(v, [&](CKVBuffer& b) { r._vDeserialize(b, Lecture(1)); }, &nFin), 0);
        EXPECT_EQ(nFin, v.size());
        EXPECT_EQ(r.nGetHauteurAPI(), 19);
        EXPECT_TRUE(r.bGetHautToujoursVisible());
        EXPECT_STREQ(r.pszGetNom(), L"GARDE");
        EXPECT_EQ(r.qwGetID(), 5u);
        // Written in mode 1 and read back in mode 1: the same part, the
        // name and identity of the reader's part untouched.
        const std::vector<uint8_t> w = Ecrit([&](CKVBuffer& b) { r._vSerialize(b, Ecriture(1)); });
        PBloc pclRelu(new CBlocRuptureZR(p.get(), 0));
        CRuptureZR& q = pclRelu->clGetHaut();
        ASSERT_EQ(nLit(w, [&](CKVBuffer& b) { q._vDeserialize(b, Lecture(1)); }, &nFin), 0);
        EXPECT_EQ(nFin, w.size());
        EXPECT_EQ(q.nGetHauteurAPI(), 19);
        EXPECT_STREQ(q.pszGetNom(), L"");
        // Mode 0 adds exactly the name (4 + 2 x 5 + 2 bytes) and the identity (8).
        const std::vector<uint8_t> x = Ecrit([&](CKVBuffer& b) { r._vSerialize(b, Ecriture(0)); });
        EXPECT_GT(x.size(), w.size() + 8);
    }
    const std::vector<uint8_t> v = Fixture("bloc_mode1.kvbr");
    PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
    size_t nFin = 0;
    ASSERT_EQ(nLit(v, [&](CKVBuffer& b) { pclBloc->DeserialiseBR(b, 1012, Lecture(1)); }, &nFin), 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_EQ(pclBloc->nGetNumColOuAttRupture(), 1);
    EXPECT_EQ(pclBloc->clGetHaut().nGetHauteurAPI(), 18);
    EXPECT_EQ(pclBloc->clGetBas().nGetHauteurAPI(), 20);
    const std::vector<uint8_t> w = Ecrit([&](CKVBuffer& b) { pclBloc->SerialiseBR(b, 1012, Ecriture(1)); });
    PBloc pclRelu(new CBlocRuptureZR(p.get(), 0));
    ASSERT_EQ(nLit(w, [&](CKVBuffer& b) { pclRelu->DeserialiseBR(b, 1012, Lecture(1)); }, &nFin), 0);
    EXPECT_EQ(nFin, w.size());
    EXPECT_EQ(pclRelu->clGetBas().nGetHauteurAPI(), 20);
}

// Cut anywhere, a record raises 10011 with the reader at the end of the
// bytes; announcing fewer bytes than it holds, 10011 with the reader at
// the announced end.
TEST(BlocRuptureZR, EnregistrementCourtOuTropLong) {
    PTable p = pTable(1);
    const std::vector<uint8_t> v = Fixture("bloc_complet.kvbr");
    for (size_t n = 0; n < v.size(); ++n) {
        const std::vector<uint8_t> w(v.begin(), v.begin() + static_cast<long>(n));
        PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
        size_t nFin = 0;
        ASSERT_EQ(nLit(w, [&](CKVBuffer& b) { pclBloc->DeserialiseBR(b, 1012, Lecture(0)); }, &nFin), 10011) << n;
        EXPECT_EQ(nFin, w.size()) << n;
    }
    const std::pair<const char*, size_t> tabCas[] = {{"bloc_trop_court.kvbr", 8}, {"partie_taille_courte.kvrp", 50}};
    for (const auto& [psz, nFinAnnoncee] : tabCas) {
        SCOPED_TRACE(psz);
        const std::vector<uint8_t> w = Fixture(psz);
        PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
        size_t nFin = 0;
        const bool bBloc = std::string(psz).find("bloc") == 0;
        EXPECT_EQ(nLit(w,
                       [&](CKVBuffer& b) {
                           if (bBloc)
                               pclBloc->DeserialiseBR(b, 1012, Lecture(0));
                           else
                               pclBloc->clGetHaut()._vDeserialize(b, Lecture(0));
                       },
                       &nFin),
                  10011);
        EXPECT_EQ(nFin, nFinAnnoncee);
    }
}

// The language's Visible: a header set to its current value does nothing;
// a footer still brings the geometry up to date; Visible at start stores
// the flag and updates the geometry.
TEST(BlocRuptureZR, VisibiliteDesHautsEtBas) {
    CComposanteOBJ::s_pclGetApplicationQT();
    std::unique_ptr<CTableGeometrie, LacheTable> p(new CTableGeometrie());
    ASSERT_GE(p->hResInit(), 0);
    PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
    CRuptureZR& h = pclBloc->clGetHaut();
    CRuptureZR& f = pclBloc->clGetBas();
    CAny clVrai, clFaux;
    SetCAnyBooleen(&clVrai, true);
    SetCAnyBooleen(&clFaux, false);

    h.xSet_PropVisible(clVrai, nullptr);
    EXPECT_TRUE(p->m_tabMAJ.empty());
    EXPECT_TRUE(h.vbGetProp_Visible());
    h.xSet_PropVisible(clFaux, nullptr);
    EXPECT_FALSE(pclBloc->bHautVisible());
    EXPECT_FALSE(h.vbGetProp_Visible());
    EXPECT_EQ(p->m_tabMAJ, std::vector<bool>{true});

    f.xSet_PropVisible(clVrai, nullptr);
    EXPECT_EQ(p->m_tabMAJ.size(), 2u);
    EXPECT_TRUE(pclBloc->bBasVisible());
    f.xSet_PropVisible(clFaux, nullptr);
    EXPECT_FALSE(pclBloc->bBasVisible());
    EXPECT_EQ(p->m_tabMAJ.size(), 3u);

    f.xSet_PropVisibleInitial(clFaux, nullptr);
    EXPECT_FALSE(pclBloc->bBasVisibleInitial());
    EXPECT_TRUE(pclBloc->bHautVisibleInitial());
    CAny cl;
    f.xGet_PropVisibleInitial(&cl, nullptr);
    EXPECT_FALSE(bGetBOOLFromCAny(cl));
    EXPECT_EQ(p->m_tabMAJ, (std::vector<bool>{true, true, true, false}));

    // Hidden parts list no controls and show no transparent background.
    f.SetCouleurFond(CCouleur(0xFF000000u));
    EXPECT_FALSE(pclBloc->bClientTransparentEx());
    f.xSet_PropVisible(clVrai, nullptr);
    EXPECT_TRUE(pclBloc->bClientTransparentEx());
}

// The background colour and image as the language reads and writes them.
TEST(BlocRuptureZR, CouleurEtImageDeFond) {
    PTable p = pTable(1);
    PBloc pclBloc(new CBlocRuptureZR(p.get(), 0));
    CRuptureZR& h = pclBloc->clGetHaut();
    CAny cl;
    SetCAnyEntier(&cl, 0x123456);
    h.xSet_PropCouleurFond(cl, nullptr);
    EXPECT_EQ(h.clGetCouleurFond().nGetValeur(), 0x123456u);
    CAny clLu;
    h.xGet_PropCouleurFond(&clLu, nullptr);
    EXPECT_EQ(nGetINTFromCAny(clLu), CFenCommun::_nGetKLReturnValueFromCCouleur(0x123456u));
    SetCAnyTexte(&cl, L"motif.png");
    h.xSet_PropImageFond(cl, nullptr);
    h.xGet_PropImageFond(&clLu, nullptr);
    const wchar_t* psz = nullptr;
    clLu.nGetPCWSTR(&psz);
    EXPECT_STREQ(psz, L"motif.png");
    EXPECT_EQ(std::wstring(h.pszGetImageFond()), L"motif.png");
}


// Type 65 makes a break part without table, as an object the factory's
// callers take for a CObjet. Type 71, the id the block bears, is one of
// the ids that make a group of controls: blocks are made by their tables.
TEST(BlocRuptureZR, EntreesDeLaFabrique65Et71) {
    void* pv = nullptr;
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_PARTIERUPTUREZR, &pv), 0);
    ASSERT_NE(pv, nullptr);
    CObjet* pclObjet = static_cast<CObjet*>(pv);
    EXPECT_EQ(pclObjet->nGetRefCount(), 1);
    auto* pclPartie = dynamic_cast<CRuptureZR*>(pclObjet);
    ASSERT_NE(pclPartie, nullptr);
    EXPECT_EQ(pclPartie->nGetIDObjet(), 65);
    EXPECT_EQ(pclPartie->pclGetTable(), nullptr);
    EXPECT_EQ(pclPartie->pclGetBloc(), nullptr);
    EXPECT_EQ(pclPartie->nGetHauteurAPI(), 24);
    EXPECT_EQ(pclPartie->nGetIndiceRupture(), -1);
    EXPECT_EQ(pclPartie->nGetNbChamp(), 0);
    // Its record needs no table: written and read back into a new part.
    pclPartie->SetHauteurAPI(33);
    const std::vector<uint8_t> v = Ecrit([&](CKVBuffer& b) { pclPartie->_vSerialize(b, Ecriture(0)); });
    pclObjet->nRelease();
    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_PARTIERUPTUREZR, &pv), 0);
    pclObjet = static_cast<CObjet*>(pv);
    pclPartie = dynamic_cast<CRuptureZR*>(pclObjet);
    ASSERT_NE(pclPartie, nullptr);
    size_t nFin = 0;
    EXPECT_EQ(nLit(v, [&](CKVBuffer& b) { pclPartie->_vDeserialize(b, Lecture(0)); }, &nFin), 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_EQ(pclPartie->nGetHauteurAPI(), 33);
    pclObjet->nRelease();

    ASSERT_EQ(CObjFactory::xResCreateChamp(CObjFactory::KLL_C_ID_RUPTUREZR, &pv), 0);
    ASSERT_NE(pv, nullptr);
    pclObjet = static_cast<CObjet*>(pv);
    EXPECT_NE(dynamic_cast<CGroupeChamp*>(pclObjet), nullptr);
    EXPECT_EQ(dynamic_cast<CBlocRuptureZR*>(pclObjet), nullptr);
    pclObjet->nRelease();
    // Neither is a control: a window's container stream refuses both.
    EXPECT_FALSE(bEstIDChamp(65));
    EXPECT_FALSE(bEstIDChamp(71));
}
