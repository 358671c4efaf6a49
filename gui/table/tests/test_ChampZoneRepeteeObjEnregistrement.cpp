// The looper's record and its row template: a write-read round trip gives
// back every setting (the kept options included); older records, built
// here field by field, read with the rules of their version (the 1002
// reserved bytes bounded by the record and the buffer); versions out of
// range, short and overlong records refused with the reader where it
// belongs. Then a row applied to the template (input type, content, value
// whatever the attributes' order; attribute order within one property),
// and the empty-row test.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/table/BlocRuptureZR.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace essai_zr_enregistrement {

class CZRLue : public CChampZoneRepeteeObj {
public:
    CBlocRuptureZR* pclAjouteRupture() {
        m_tabRupture.push_back(new CBlocRuptureZR(this, static_cast<int>(m_tabRupture.size())));
        return m_tabRupture.back();
    }
    int nNbRuptures() const { return static_cast<int>(m_tabRupture.size()); }
};

struct CLache {
    void operator()(CChampZoneRepeteeObj* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PZR = std::unique_ptr<CZRLue, CLache>;

PZR pZR() {
    CComposanteOBJ::s_pclGetApplicationQT();
    PZR p(new CZRLue());
    EXPECT_GE(p->hResInit(), 0);
    return p;
}

std::wstring s(const CTString& t) { return t.pszGet() ? t.pszGet() : L""; }

std::vector<uint8_t> Ecrit(CChampZoneRepeteeObj& cl) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    cl.SerialiseZR(b, COptionsSerializeObj{});
    const uint8_t* p = b.pbyGetData();
    return std::vector<uint8_t>(p, p + b.nGetSize());
}

// The error code (0 when read) and where the reader stopped.
std::pair<int, size_t> Lit(CChampZoneRepeteeObj& cl, const std::vector<uint8_t>& v) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    try {
        cl.xDeserialiseZR(b, COptionsDeserializeObj{});
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    return {nErreur, b.nGetOffset()};
}

// Every setting a record carries, as read back.
std::vector<std::wstring> Reglages(CZRLue& p) {
    std::vector<std::wstring> t;
    for (int n : {p.nGetLargeurColonneInitiale(), p.nGetLargeurColonneInitialeCopie(), p.nGetHauteurLigneZR(),
                  int(p.bGetUserRedimLargeurElement()), int(p.bGetRefSansAscenceurV()), int(p.bGetEnrouleAutoRupture()),
                  p.nGetOptionConservee(0), p.nGetLargeurCelluleRef(), int(p.bGetCodeSelectionSurClicChamp()),
                  int(p.bGetScrollDernierDeuxFois()), p.nGetOptionConservee(1), p.nGetModeRechercheZR(),
                  p.nGetOptionGalerie(), p.nGetOptionConservee(2), p.eGetModeAncrageColonne(), p.nNbRuptures()})
        t.push_back(std::to_wstring(n));
    t.push_back(s(p.sGetTexteTableConserve()));
    t.push_back(s(p.sGetChampGalerie()));
    return t;
}

TEST(ZoneRepeteeEnregistrement, RoundTripGivesBackEverySetting) {
    PZR p = pZR();
    p->SetLargeurColonneInitiale(321);
    p->SetHauteurLigneZR(77);
    p->SetUserRedimLargeurElement(true);
    p->SetRefSansAscenceurV(true);
    p->SetEnrouleAutoRupture(false);
    p->SetOptionConservee(0, 0x1234);
    p->SetLargeurCelluleRef(250);
    p->SetCodeSelectionSurClicChamp(true);
    p->SetScrollDernierDeuxFois(true);
    p->SetOptionConservee(1, -7);
    p->SetModeRechercheZR(5);
    p->SetOptionGalerie(3);
    p->SetChampGalerie(L"IMG_Galerie");
    p->SetOptionConservee(2, 0x7FFFFFFF);
    p->SetModeAncrageColonne(4);
    p->SetTexteTableConserve(L"réglage\tde la table");
    p->pclAjouteRupture();
    const std::vector<uint8_t> v = Ecrit(*p);

    PZR q = pZR();
    const auto [nErreur, nFin] = Lit(*q, v);
    ASSERT_EQ(nErreur, 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_EQ(Reglages(*q), Reglages(*p));
    // Written again, the same bytes.
    EXPECT_EQ(Ecrit(*q), v);
}

// The whole record of a looper in a window: the table's, the looper's, then
// the row template with its controls, read back with the looper as their
// parent.
CChamp* pclCreeChampEssai(int nId) { return new kvchampessai::CChampEssai(nId); }

TEST(ZoneRepeteeEnregistrement, TableLooperAndTemplateRoundTrip) {
    PZR p = pZR();
    p->SetHauteurLigneZR(81);
    p->SetOptionConservee(1, 99);
    auto* pclSaisie = new kvchampessai::CChampEssai(2);
    ASSERT_GE(pclSaisie->hResInit(), 0);
    pclSaisie->SetName(L"SAI_Nom");
    p->vAddChampEx(pclSaisie, 0);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclSaisie))->nRelease();
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    p->_vSerialize(b, COptionsSerializeObj{});
    const std::vector<uint8_t> v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());

    CConteneurChamp::s_SetCrochetCreeChamp(&pclCreeChampEssai);
    PZR q = pZR();
    CKVBuffer l(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    l.Set(v.data(), v.size());
    // The type id comes first: the container reads it to make the control.
    ASSERT_GE(v.size(), 4u);
    EXPECT_EQ(v[0] | v[1] << 8 | v[2] << 16 | v[3] << 24, 30);
    l.Seek(4, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    try {
        q->_vDeserialize(l, COptionsDeserializeObj{});
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    ASSERT_EQ(nErreur, 0);
    EXPECT_EQ(l.nGetOffset(), v.size());
    EXPECT_EQ(q->nGetHauteurLigneZR(), 81);
    EXPECT_EQ(q->nGetOptionConservee(1), 99);
    ASSERT_EQ(q->rclGetModele().nGetNbChamp(), 1);
    CChamp* pclLu = q->rclGetModele().pclGetChamp(0);
    EXPECT_EQ(s(CTString(pclLu->pszGetName())), L"SAI_Nom");
    EXPECT_EQ(pclLu->pclGetChampParent(), q.get());
    CKVBuffer b2(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    q->_vSerialize(b2, COptionsSerializeObj{});
    EXPECT_EQ(std::vector<uint8_t>(b2.pbyGetData(), b2.pbyGetData() + b2.nGetSize()), v);
}

// An older record built field by field, then a trailing word that is not
// the record's. The size is patched unless one is forced.
struct CRecord {
    int32_t nVersion = 1018;
    int32_t bLargeurFixe = 0, bAdapte = 0;
    int64_t nTailleForcee = -1;  // -1: the true size
    size_t nCoupe = 0;          // bytes cut off the end (the trailing word first)
    int32_t nValeur = 1;        // given to every int32 setting the version carries
};

std::vector<uint8_t> Construit(const CRecord& r, size_t* pnFinRecord = nullptr) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    const int32_t v = r.nVersion;
    b << v << r.bLargeurFixe << int32_t{150} << int32_t{40} << r.bAdapte;
    const size_t nPosTaille = b.nGetOffset();
    b << uint32_t{0};
    if (v >= 1002) b << int32_t{0} << int32_t{0} << CTString(L"") << int32_t{0};
    if (v == 1002)
        for (int i = 0; i < 6; ++i) b << int32_t{-1};
    if (v >= 1003) {
        CRuptureZR* pcl = new CRuptureZR(nullptr);
        pcl->_vSerialize(b, COptionsSerializeObj{});
        pcl->_vSerialize(b, COptionsSerializeObj{});
        static_cast<CObjetAPCodeOBJ*>(pcl)->nRelease();
        b << v << int32_t{0};
    }
    if (v >= 1004) b << r.nValeur;
    if (v >= 1005) b << r.nValeur;
    if (v >= 1006) b << r.nValeur;
    if (v >= 1007) b << CTString(L"T");
    if (v >= 1008) b << int32_t{0} << r.nValeur;
    if (v >= 1011) b << r.nValeur;
    if (v >= 1013) b << r.nValeur;
    if (v >= 1014) b << r.nValeur;
    if (v >= 1015) b << r.nValeur;
    if (v >= 1016) b << r.nValeur;
    if (v >= 1017) b << r.nValeur << CTString(L"G") << r.nValeur;
    if (v >= 1018) b << r.nValeur;
    const size_t nFin = b.nGetOffset();
    b.Seek(static_cast<long>(nPosTaille), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << static_cast<uint32_t>(r.nTailleForcee >= 0 ? r.nTailleForcee : int64_t(nFin - nPosTaille));
    b.Seek(static_cast<long>(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    b << int32_t{0x5A5A5A5A};
    if (pnFinRecord) *pnFinRecord = r.nTailleForcee >= 0 ? nPosTaille + size_t(r.nTailleForcee) : nFin;
    const uint8_t* p = b.pbyGetData();
    std::vector<uint8_t> t(p, p + b.nGetSize());
    t.resize(t.size() - std::min(r.nCoupe, t.size()));
    return t;
}

TEST(ZoneRepeteeEnregistrement, VersionsAndBadRecords) {
    // Where the reader must stop.
    enum EFin { FIN_RECORD, FIN_BUFFER, FIN_IGNOREE };
    struct CCas {
        const char* pszNom;
        CRecord r;
        int nErreur;
        EFin eFin;
        // Expected: collapse, selection code, anchoring, search mode, user resize, third option.
        int nEnroule, nSelection, nAncrage, nRecherche, nRedim, nOption3;
    };
    auto R = [](int32_t v, int32_t bFixe = 0, int32_t bAdapte = 0) {
        CRecord r;
        r.nVersion = v;
        r.bLargeurFixe = bFixe;
        r.bAdapte = bAdapte;
        return r;
    };
    CRecord r1002Court = R(1002, 1);
    r1002Court.nCoupe = 4 + 10;  // the trailing word and part of the reserved bytes
    CRecord r1002Taille = R(1002, 1);
    r1002Taille.nTailleForcee = 4 + 16 + 1;  // ends before the reserved bytes
    CRecord r1002TailleNulle = R(1002, 1);
    r1002TailleNulle.nTailleForcee = 0;
    r1002TailleNulle.nCoupe = 4 + 10;
    CRecord rLong = R(1018);
    rLong.nTailleForcee = 8;  // says less than what is read
    CRecord rCourt = R(1018);
    rCourt.nCoupe = 4 + 2;
    CRecord r1013 = R(1013);
    r1013.nValeur = 0;
    const std::vector<CCas> tabCas = {
        {"1000 too old", R(1000), 10014, FIN_IGNOREE, 1, 0, 0, 2, 0, 0},
        {"1101 too new", R(1101), 10084, FIN_IGNOREE, 1, 0, 0, 2, 0, 0},
        {"1001 adapt flag", R(1001, 1, 1), 0, FIN_RECORD, 0, 1, 1, 2, 0, 0},
        {"1002 skips 24 bytes", R(1002, 1), 0, FIN_RECORD, 0, 1, 2, 2, 0, 0},
        {"1002 cut in the reserved bytes", r1002Court, 10011, FIN_BUFFER, 0, 1, 0, 2, 0, 0},
        {"1002 size ends before the reserved bytes", r1002Taille, 10011, FIN_RECORD, 0, 1, 0, 2, 0, 0},
        {"1002 no size, cut", r1002TailleNulle, 10011, FIN_BUFFER, 0, 1, 0, 2, 0, 0},
        {"1005 up to the reference flag", R(1005, 0, 0), 0, FIN_RECORD, 0, 1, 0, 2, 1, 0},
        {"1013 reads the selection code", r1013, 0, FIN_RECORD, 0, 0, 0, 2, 0, 0},
        {"1017 stops at the third option", R(1017, 1, 0), 0, FIN_RECORD, 1, 1, 2, 1, 1, 1},
        {"1017 no legacy flag", R(1017), 0, FIN_RECORD, 1, 1, 0, 1, 1, 1},
        {"1018 anchoring read", R(1018, 1, 1), 0, FIN_RECORD, 1, 1, 1, 1, 1, 1},
        {"overlong", rLong, 10011, FIN_RECORD, 1, 0, 0, 2, 0, 0},
        {"short", rCourt, 10011, FIN_BUFFER, 1, 0, 0, 2, 0, 0},
    };
    for (const CCas& c : tabCas) {
        SCOPED_TRACE(c.pszNom);
        size_t nFinRecord = 0;
        const std::vector<uint8_t> v = Construit(c.r, &nFinRecord);
        PZR p = pZR();
        const auto [nErreur, nFin] = Lit(*p, v);
        EXPECT_EQ(nErreur, c.nErreur);
        if (c.eFin == FIN_RECORD) EXPECT_EQ(nFin, nFinRecord);
        if (c.eFin == FIN_BUFFER) EXPECT_EQ(nFin, v.size());
        EXPECT_LE(nFin, v.size());
        if (c.nErreur != 0) continue;
        EXPECT_EQ(int(p->bGetEnrouleAutoRupture()), c.nEnroule);
        EXPECT_EQ(int(p->bGetCodeSelectionSurClicChamp()), c.nSelection);
        EXPECT_EQ(p->eGetModeAncrageColonne(), c.nAncrage);
        EXPECT_EQ(p->nGetModeRechercheZR(), c.nRecherche);
        EXPECT_EQ(int(p->bGetUserRedimLargeurElement()), c.nRedim);
        EXPECT_EQ(p->nGetOptionConservee(2), c.nOption3);
        EXPECT_EQ(p->nGetLargeurColonneInitiale(), 150);
        EXPECT_EQ(p->nGetLargeurColonneInitialeCopie(), 150);
        EXPECT_EQ(p->nGetHauteurLigneZR(), 40);
    }
}

// Records of the fixture writer, each followed by 4 bytes that are not the
// record's.
std::vector<uint8_t> Fixture(const std::string& sNom) {
    std::ifstream fd(std::string(KV_TABLES_PATH) + "/" + sNom + ".kvzr", std::ios::binary);
    EXPECT_TRUE(fd.good()) << sNom;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

TEST(ZoneRepeteeEnregistrement, RecordsOfTheFixtureWriter) {
    {
        const std::vector<uint8_t> v = Fixture("zr1018_complet");
        PZR p = pZR();
        const auto [nErreur, nFin] = Lit(*p, v);
        ASSERT_EQ(nErreur, 0);
        EXPECT_EQ(nFin, v.size() - 4);
        EXPECT_EQ(Reglages(*p), (std::vector<std::wstring>{L"140", L"140", L"50", L"1", L"1", L"0", L"11", L"300", L"1",
                                                           L"1", L"22", L"3", L"2", L"33", L"5", L"1", L"abc", L"IMG"}));
        EXPECT_TRUE(p->bGetLargeurFixeLue());
    }
    {
        // The reserved bytes of 1002 are skipped whatever they hold; the
        // anchoring comes from the fixed-width flag.
        const std::vector<uint8_t> v = Fixture("zr1002_reserve");
        PZR p = pZR();
        const auto [nErreur, nFin] = Lit(*p, v);
        ASSERT_EQ(nErreur, 0);
        EXPECT_EQ(nFin, v.size() - 4);
        EXPECT_EQ(p->eGetModeAncrageColonne(), 2);
        EXPECT_EQ(p->nGetLargeurColonneInitiale(), 90);
        EXPECT_EQ(p->nGetModeRechercheZR(), 2);
    }
    {
        const std::vector<uint8_t> v = Fixture("zr1017_legacy");
        PZR p = pZR();
        const auto [nErreur, nFin] = Lit(*p, v);
        ASSERT_EQ(nErreur, 0);
        EXPECT_EQ(nFin, v.size() - 4);
        EXPECT_EQ(p->eGetModeAncrageColonne(), 1);
        EXPECT_EQ(p->nGetOptionConservee(2), 7);
    }
}

// ---------------------------------------------------------------------------
// Applying a row to the template

// A template control that records the properties set on it.
class CChampTrace : public kvchampessai::CChampEssai {
public:
    CChampTrace(int nId, std::vector<std::wstring>* pJournal) : CChampEssai(nId), m_pJournal(pJournal) {}
    void xSetPropriete(int nPropriete, const CAny& clValeur) override {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        m_pJournal->push_back(std::wstring(pszGetName() ? pszGetName() : L"") + L"." + std::to_wstring(nPropriete) +
                              L"=" + (psz ? psz : L""));
    }
    std::vector<std::wstring>* m_pJournal;
};

struct CModele {
    CModele() : p(pZR()) {}
    ~CModele() {
        p.reset();
        for (CChamp* pcl : tabChamps) static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    }
    CChamp* pclChamp(const wchar_t* pszNom, int nId = 2) {
        auto* pcl = new CChampTrace(nId, &tabJournal);
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(pszNom);
        tabChamps.push_back(pcl);
        return pcl;
    }
    void Attribut(const wchar_t* pszNom, CChamp* pclChamp, int nPropriete) {
        CAttributZR* pcl = p->AjouteAttribut(pszNom);
        ASSERT_NE(pcl, nullptr);
        pcl->_SetChampAssocie(pclChamp);
        pcl->SetProprieteAssociee(nPropriete);
    }
    PZR p;
    std::vector<CChamp*> tabChamps;
    std::vector<std::wstring> tabJournal;
};

TEST(ZoneRepeteeModele, InputTypeThenContentThenValueWhateverTheOrder) {
    CModele m;
    CChamp* pclSaisie = m.pclChamp(L"SAI");
    m.Attribut(L"VAL", pclSaisie, 1);
    m.Attribut(L"CONT", pclSaisie, 164);
    m.Attribut(L"AUTRE", pclSaisie, 22);
    m.Attribut(L"TYPE", pclSaisie, 61);
    m.p->xnTableAjoute_55(L"v0\tc0\t1\tt0", 0x80);
    m.p->xnTableAjoute_55(L"v1\tc1\t0\tt1", 0x80);
    m.p->_AttributVersPropChamp(1, -1, 0, nullptr, nullptr);
    EXPECT_EQ(m.tabJournal, (std::vector<std::wstring>{L"SAI.61=t1", L"SAI.164=c1", L"SAI.1=v1", L"SAI.22=0"}));
    EXPECT_FALSE(m.p->vbInAttributVersPropChampZR());
    // One property only, and one control only.
    m.tabJournal.clear();
    m.p->_AttributVersPropChamp(0, 164, 0, nullptr, nullptr);
    EXPECT_EQ(m.tabJournal, (std::vector<std::wstring>{L"SAI.164=c0"}));
    // Rows outside the table: nothing.
    m.tabJournal.clear();
    for (int64_t n : {int64_t{-1}, int64_t{2}, INT64_MAX, INT64_MIN}) m.p->_AttributVersPropChamp(n, -1, 0, nullptr, nullptr);
    EXPECT_TRUE(m.tabJournal.empty());
}

TEST(ZoneRepeteeModele, OnePropertyOfTwoControlsInAttributeOrder) {
    CModele m;
    CChamp* pclB = m.pclChamp(L"B");
    CChamp* pclA = m.pclChamp(L"A");
    m.Attribut(L"ATT_B", pclB, 1);
    m.Attribut(L"ATT_A", pclA, 1);
    m.p->xnTableAjoute_55(L"b\ta", 0x80);
    m.p->_AttributVersPropChamp(0, -1, 0, nullptr, nullptr);
    EXPECT_EQ(m.tabJournal, (std::vector<std::wstring>{L"B.1=b", L"A.1=a"}));
    // Only the control asked for.
    m.tabJournal.clear();
    m.p->_AttributVersPropChamp(0, -1, 0, nullptr, pclA);
    EXPECT_EQ(m.tabJournal, (std::vector<std::wstring>{L"A.1=a"}));
    // Filter bit 0: only controls inside a break (none here).
    m.tabJournal.clear();
    m.p->_AttributVersPropChamp(0, -1, 1, nullptr, nullptr);
    EXPECT_TRUE(m.tabJournal.empty());
    m.p->_AttributVersPropChamp(0, -1, 2, nullptr, nullptr);
    EXPECT_EQ(m.tabJournal.size(), 2u);
}

TEST(ZoneRepeteeModele, EmptyRow) {
    {
        // No attribute: applying does nothing and every row is empty.
        CModele m;
        m.p->xnTableAjoute_55(L"", 0x80);
        m.p->_AttributVersPropChamp(0, -1, 0, nullptr, nullptr);
        EXPECT_TRUE(m.tabJournal.empty());
        EXPECT_TRUE(m.p->bLigneVide(0));
    }
    CModele m;
    CChamp* pclSaisie = m.pclChamp(L"SAI");
    CChamp* pclLibelle = m.pclChamp(L"LIB", 3);  // a static text takes no input
    m.Attribut(L"VAL", pclSaisie, 1);
    m.Attribut(L"LIB", pclLibelle, 1);
    m.Attribut(L"ETAT", pclSaisie, 22);
    m.p->xnTableAjoute_55(L"\tlibellé\t4", 0x80);
    m.p->xnTableAjoute_55(L"x\t\t", 0x80);
    // Only the input control's value counts.
    EXPECT_TRUE(m.p->bLigneVide(0));
    EXPECT_FALSE(m.p->bLigneVide(1));
    // A row the table does not have: no value, empty.
    EXPECT_TRUE(m.p->bLigneVide(7));
    EXPECT_TRUE(m.p->bLigneVide(-1));
}

TEST(ZoneRepeteeModele, AttributesByNameAndProperty) {
    CModele m;
    CChamp* pclSaisie = m.pclChamp(L"SAI");
    m.Attribut(L"VAL", pclSaisie, 1);
    m.Attribut(L"SANS", nullptr, 73);
    int nIndice = -1;
    m.p->vpclAjouteAttributRuptureOuZR(L"AUTO", &nIndice);
    EXPECT_EQ(m.p->nGetNbAttribut(), 3);
    EXPECT_EQ(m.p->nGetNbAttributAutomatique(), 1);
    EXPECT_EQ(m.p->nGetAttributFromName(L"SANS"), 1);
    EXPECT_EQ(m.p->nGetAttributFromName(L"ABSENT"), -1);
    EXPECT_EQ(m.p->nGetAttributFromName(nullptr), -1);
    EXPECT_EQ(m.p->eGetPropAssocieAttribut(0), 1);
    EXPECT_EQ(m.p->pclGetChampAssocieAttribut(0), pclSaisie);
    for (int n : {-1, 3, INT32_MIN}) {
        EXPECT_EQ(m.p->eGetPropAssocieAttribut(n), -1);
        EXPECT_EQ(m.p->pclGetChampAssocieAttribut(n), nullptr);
    }
    // Property 73 is bound, but to no control.
    EXPECT_TRUE(m.p->bAttributSurPropExiste(73));
    EXPECT_FALSE(m.p->_bAttributExisteSurProp(73));
    EXPECT_TRUE(m.p->_bAttributExisteSurProp(1));
    EXPECT_FALSE(m.p->bAttributSurPropExiste(61));
}

// The focused row control outlives its other owners until the looper lets
// it go: deleting the rows, forgetting that control, or the looper's end
// (ASan sees a use after free or a leak otherwise).
TEST(ZoneRepeteeModele, FocusedRowControlHeldAndReleased) {
    CModele m;
    auto* pclA = new CChampTrace(2, &m.tabJournal);
    auto* pclB = new CChampTrace(2, &m.tabJournal);
    m.p->vSetFocusChampZR(pclA, 0);
    // The template lets it go: the looper's reference keeps it alive.
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclA))->nRelease();
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), pclA);
    EXPECT_EQ(m.p->vpclGetChampFocusZR()->nGetIDObjet(), 2);
    // Another control takes the focus: the first one goes.
    m.p->vSetFocusChampZR(pclB, 0);
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), pclB);
    // Forgetting another control changes nothing; forgetting it, it goes.
    m.p->OublieChampFocusZR(nullptr);
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), pclB);
    m.p->OublieChampFocusZR(pclB);
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), nullptr);
    // Deleting every row lets it go too; the looper's end as well.
    m.p->vSetFocusChampZR(pclB, 0);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclB))->nRelease();
    m.p->xnTableAjoute_55(L"", 0x80);
    m.p->ListeSupprimeTout();
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), nullptr);
    EXPECT_EQ(m.p->nGetNbElement(), 0);
    auto* pclC = new CChampTrace(2, &m.tabJournal);
    m.p->vSetFocusChampZR(pclC, 0);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclC))->nRelease();
}

// A template control that says when it goes.
class CChampSuivi : public CChampTrace {
public:
    CChampSuivi(std::vector<std::wstring>* pJournal, bool* pbDetruit) : CChampTrace(2, pJournal), m_pbDetruit(pbDetruit) {}
    ~CChampSuivi() override { *m_pbDetruit = true; }
    bool* m_pbDetruit;
};

// Event code deleting the focused template control goes through the
// control's container: the looper lets it go there, so the control goes at
// once and the looper is left holding nothing (ASan: no use after free when
// the looper goes, no leak).
TEST(ZoneRepeteeModele, FocusedRowControlReleasedWhenItsControlIsDeleted) {
    CModele m;
    bool bDetruitA = false, bDetruitB = false, bDetruitC = false;
    auto* pclA = new CChampSuivi(&m.tabJournal, &bDetruitA);
    auto* pclB = new CChampSuivi(&m.tabJournal, &bDetruitB);
    auto* pclC = new CChampSuivi(&m.tabJournal, &bDetruitC);
    for (CChampSuivi* pcl : {pclA, pclB, pclC}) {
        ASSERT_GE(pcl->hResInit(), 0);
        m.p->vAddChampEx(pcl, 0);
        // The template's reference is the only one left.
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    }
    m.p->vAddChampEx(nullptr, 0);
    EXPECT_EQ(m.p->rclGetModele().nGetNbChamp(), 3);
    EXPECT_EQ(m.p->pclGetConteneurZR(), &m.p->rclGetModele());
    EXPECT_EQ(pclA->pclGetConteneur(), &m.p->rclGetModele());
    EXPECT_EQ(pclA->pclGetChampParent(), m.p.get());

    // Deleted through its container, as any code deleting a control does.
    m.p->vSetFocusChampZR(pclA, 0);
    pclA->pclGetConteneur()->DelChampRecursif(pclA);
    EXPECT_TRUE(bDetruitA);
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), nullptr);
    // Through the looper.
    m.p->vSetFocusChampZR(pclB, 0);
    m.p->vDelChampEx(pclB, 0);
    EXPECT_TRUE(bDetruitB);
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), nullptr);
    // Another control leaving keeps the focused one.
    m.p->vSetFocusChampZR(pclC, 0);
    m.p->vDelChampEx(pclA, 0);  // already gone: nothing read through it
    EXPECT_EQ(m.p->vpclGetChampFocusZR(), pclC);
    EXPECT_EQ(m.p->rclGetModele().nGetNbChamp(), 1);
    EXPECT_FALSE(bDetruitC);
    // The looper's end lets both of its references go.
    m.p.reset();
    EXPECT_TRUE(bDetruitC);
}

// Every control of the looper: the template's, then the breaks'.
TEST(ZoneRepeteeModele, ControlsOfTheTemplateThenOfTheBreaks) {
    CModele m;
    CChamp* pclRupture = m.pclChamp(L"RUP");
    CChamp* pclModele = m.pclChamp(L"MOD");
    m.p->pclAjouteRupture()->clGetHaut().vAddChampEx(pclRupture, 0);
    m.p->vAddChampEx(pclModele, 0);
    CTTableauPtr<CChamp> tab;
    m.p->vGetListeTousLesChampsFils(tab);
    ASSERT_EQ(tab.nGetNbElement(), 2);
    EXPECT_EQ(tab[0], pclModele);
    EXPECT_EQ(tab[1], pclRupture);
}

// The state, visibility and plane of a row's controls, set for drawing the
// row and restored after.
TEST(ZoneRepeteeModele, StateAndVisibilityOfTheControlsForOneRow) {
    CModele m;
    CChamp* pclA = m.pclChamp(L"A");
    CChamp* pclB = m.pclChamp(L"B");
    m.p->vAddChampEx(pclA, 0);
    m.p->vAddChampEx(pclB, 0);
    m.Attribut(L"VIS", pclA, 73);
    m.Attribut(L"VAL", pclA, 1);
    m.Attribut(L"PLAN", pclA, 36);
    m.Attribut(L"ETAT", pclB, 22);
    m.p->xnTableAjoute_55(L"1\tv0\t2\t4", 0x80);
    m.p->xnTableAjoute_55(L"0\tv1\t3\t0", 0x80);
    CChampZoneRepeteeObj::STSauveEtatVisibleZR st;
    m.p->_SetEtatEtVisibleChampSelonLigne(1, st);
    EXPECT_EQ(st.nLigne, 1);
    // Only those three properties, in attribute order; the value stays (and
    // the visibility, with no window, is the table's to leave alone).
    EXPECT_EQ(m.tabJournal, (std::vector<std::wstring>{L"A.36=3", L"B.22=0"}));
    EXPECT_TRUE(pclA->bInDessinZR());
    EXPECT_TRUE(pclB->bInDessinZR());
    m.tabJournal.clear();
    m.p->_RestaureEtatEtVisibleChampSelonLigne(st);
    EXPECT_EQ(m.tabJournal, (std::vector<std::wstring>{L"A.36=3", L"B.22=0"}));
    EXPECT_FALSE(pclA->bInDessinZR());
    EXPECT_FALSE(pclB->bInDessinZR());

    // Row -1: recorded, nothing marked nor applied, and nothing restored.
    m.tabJournal.clear();
    CChampZoneRepeteeObj::STSauveEtatVisibleZR stAucune;
    stAucune.nLigne = 5;
    m.p->_SetEtatEtVisibleChampSelonLigne(-1, stAucune);
    EXPECT_EQ(stAucune.nLigne, -1);
    m.p->_RestaureEtatEtVisibleChampSelonLigne(stAucune);
    EXPECT_TRUE(m.tabJournal.empty());
    EXPECT_FALSE(pclA->bInDessinZR());
    // A row outside the table: marked and cleared, nothing applied.
    m.p->_SetEtatEtVisibleChampSelonLigne(9, st);
    EXPECT_TRUE(pclA->bInDessinZR());
    m.p->_RestaureEtatEtVisibleChampSelonLigne(st);
    EXPECT_FALSE(pclA->bInDessinZR());
    EXPECT_TRUE(m.tabJournal.empty());
}

// Without an attribute on those properties the controls are only marked.
TEST(ZoneRepeteeModele, StateAndVisibilityWithoutSuchAttribute) {
    CModele m;
    CChamp* pclA = m.pclChamp(L"A");
    m.p->vAddChampEx(pclA, 0);
    m.Attribut(L"VAL", pclA, 1);
    m.Attribut(L"SANS", nullptr, 73);
    m.p->xnTableAjoute_55(L"v0\t1", 0x80);
    CChampZoneRepeteeObj::STSauveEtatVisibleZR st;
    m.p->_SetEtatEtVisibleChampSelonLigne(0, st);
    EXPECT_TRUE(m.tabJournal.empty());
    EXPECT_TRUE(pclA->bInDessinZR());
    m.p->_RestaureEtatEtVisibleChampSelonLigne(st);
    EXPECT_FALSE(pclA->bInDessinZR());
}

}  // namespace essai_zr_enregistrement
