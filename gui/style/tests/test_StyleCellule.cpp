// Cell and column looks: the cell's generic properties, drawing modes,
// gradient and copy; the column's overrides, its record (hand-made, from
// the fixture writer, cut short) and its coded form for the editor.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/draw/FondDegrade.h"
#include "gui/style/StyleCellule.h"

// A named namespace: the test sources are compiled in unity batches.
namespace essai_style_cellule {

using Octets = std::vector<uint8_t>;

CAny Entier(int n) {
    CAny cl;
    cl.__SetType(8);
    cl.SetValue(&n);
    return cl;
}

int nEntier(const CAny& cl) {
    int n = -1;
    cl.nGetINT(&n);
    return n;
}

TEST(StyleCellule, ProprietesGeneriques) {
    CStyleCellule s;
    CAny cl = Entier(99);
    // Asking creates nothing; removing creates the empty table.
    EXPECT_FALSE(s.bGetPropGenerique(4, &cl));
    EXPECT_FALSE(s.bAvecTablePropGenerique());
    EXPECT_EQ(nEntier(cl), 99);
    EXPECT_EQ(s.nGetTaillePourDump(), 0);
    s.DelPropGenerique(4);
    EXPECT_TRUE(s.bAvecTablePropGenerique());
    EXPECT_EQ(s.nGetNbPropGenerique(), 0);

    // Numbers 0 and negative ones are keys like any other; a second value
    // under a number replaces the first; the stored value is a copy.
    for (int n : {0, 4, -3, 1000}) s.SetPropGenerique(n, Entier(n * 10));
    CAny clSource = Entier(7);
    s.SetPropGenerique(4, clSource);
    clSource = Entier(8);
    EXPECT_EQ(s.nGetNbPropGenerique(), 4);
    for (auto [n, nAttendu] : {std::pair{0, 0}, {4, 7}, {-3, -30}, {1000, 10000}}) {
        SCOPED_TRACE(n);
        CAny clLu;
        ASSERT_TRUE(s.bGetPropGenerique(n, &clLu));
        EXPECT_EQ(nEntier(clLu), nAttendu);
    }
    TAILLEANY nTaille = 0;
    Entier(1).nGetDataSize(&nTaille);
    EXPECT_EQ(s.nGetTaillePourDump(), 4 * (static_cast<int>(nTaille) + 12));

    s.DelPropGenerique(4);
    EXPECT_FALSE(s.bGetPropGenerique(4, nullptr));
    EXPECT_TRUE(s.bGetPropGenerique(-3, nullptr));
    EXPECT_EQ(s.nGetNbPropGenerique(), 3);
    s.DelPropGenerique(12345);  // absent: nothing
    EXPECT_EQ(s.nGetNbPropGenerique(), 3);
}

TEST(StyleCellule, ModesEtDegrade) {
    // Modes 100 to 105 need a text colour: an unset one becomes the system
    // text colour; a set one stays; other modes leave it.
    struct Cas {
        int32_t nMode;
        uint32_t nCouleur;
        uint32_t nAttendu;
    };
    const Cas cas[] = {
        {102, 0xFFFFFFFFu, CCouleur::SysTexte.nGetValeur()},
        {100, CCouleur::Transparent.nGetValeur(), CCouleur::SysTexte.nGetValeur()},
        {105, 0xFFFFFFFFu, CCouleur::SysTexte.nGetValeur()},
        {104, 0x00123456u, 0x00123456u},
        {106, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {99, CCouleur::Transparent.nGetValeur(), CCouleur::Transparent.nGetValeur()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nMode);
        CStyleCellule s;
        s.SetCouleur(CCouleur(c.nCouleur));
        s.SetModeDessin(c.nMode);
        EXPECT_EQ(s.nGetModeDessin(), c.nMode);
        EXPECT_EQ(s.clGetCouleur().nGetValeur(), c.nAttendu);
    }

    CStyleCellule a;
    EXPECT_EQ(a.pclGetFondDegrade(), nullptr);
    a.SetBrushFondDegradeFromSTR(L"255,65280,90,2");
    ASSERT_NE(a.pclGetFondDegrade(), nullptr);
    EXPECT_EQ(a.nGetModeDessin(), 3);
    EXPECT_EQ(a.pclGetFondDegrade()->clGetCouleurFin().nGetValeur(), 65280u);
    EXPECT_EQ(a.pclGetFondDegrade()->nGetAngle(), 90);
    // Again: the same gradient, initialised anew.
    CFondDegrade* pclAvant = a.pclGetFondDegrade();
    a.SetBrushFondDegradeFromSTR(L"1,2,45,2");
    EXPECT_EQ(a.pclGetFondDegrade(), pclAvant);
    EXPECT_EQ(a.pclGetFondDegrade()->nGetAngle(), 45);

    // A copy of a gradient cell has mode 0 and no gradient, and drops its own.
    a.SetReserve1(17);
    a.SetCouleurFond(CCouleur(0x00ABCDEF));
    a.SetPropGenerique(1, Entier(1));
    CStyleCellule b;
    b.SetBrushFondDegradeFromSTR(L"1,2,3,2");
    b.CopieFrom(a);
    EXPECT_EQ(b.nGetModeDessin(), 0);
    EXPECT_EQ(b.pclGetFondDegrade(), nullptr);
    EXPECT_EQ(b.nGetReserve1(), 17);
    EXPECT_EQ(b.clGetCouleurFond().nGetValeur(), 0x00ABCDEFu);
    EXPECT_FALSE(b.bAvecTablePropGenerique());
    a.SetModeDessin(101);
    b.CopieFrom(a);
    EXPECT_EQ(b.nGetModeDessin(), 101);
}

// ---------------------------------------------------------------------------
// Column

Octets Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_STYLES_PATH) + "/" + sNom + ".kvs", std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A column look with recognisable values: the text caption frame bold with
// a blue caption, the title frame with a green caption and the frame
// override, both backgrounds.
void Remplit(CStyleColonne& s) {
    s.clGetTexte().clGetLibelle().SetCouleur(CCouleur(0x00FF0000));
    s.clGetTexte().SetSurcharge(SURCHARGE_GRAS, 1);
    s.clGetTitre().clGetLibelle().SetCouleur(CCouleur(0x0000FF00));
    s.clGetTitre().SetSurcharge(SURCHARGE_CADRE, 1);
    s.vSetCouleurFondPair(CCouleur(0x00112233));
    s.vSetCouleurFondImpair(CCouleur(0x00445566));
}

void AttendRempli(CStyleColonne& r) {
    EXPECT_EQ(r.clGetTexte().clGetLibelle().clGetCouleur().nGetValeur(), 0x00FF0000u);
    EXPECT_TRUE(r.clGetTexte().bGetSurcharge(SURCHARGE_GRAS));
    EXPECT_FALSE(r.clGetTexte().bGetSurcharge(SURCHARGE_CADRE));
    EXPECT_EQ(r.clGetTitre().clGetLibelle().clGetCouleur().nGetValeur(), 0x0000FF00u);
    EXPECT_TRUE(r.clGetTitre().bGetSurcharge(SURCHARGE_CADRE));
    EXPECT_EQ(r.vclGetCouleurFondPair().nGetValeur(), 0x00112233u);
    EXPECT_EQ(r.vclGetCouleurFondImpair().nGetValeur(), 0x00445566u);
}

TEST(StyleColonne, Surcharges) {
    CStyleColonne s;
    EXPECT_FALSE(s.vbAvecSurcharge());
    EXPECT_EQ(s.vclGetCouleurFondPair().nGetValeur(), CCouleur::Transparent.nGetValeur());
    struct Cas {
        const char* psz;
        void (*pfn)(CStyleColonne&);
        bool bAttendu;
    };
    const Cas cas[] = {
        {"odd background red", [](CStyleColonne& c) { c.vSetCouleurFondImpair(CCouleur(0x000000FF)); }, true},
        {"even background", [](CStyleColonne& c) { c.vSetCouleurFondPair(CCouleur(0)); }, true},
        {"background -1", [](CStyleColonne& c) { c.vSetCouleurFondPair(CCouleur(0xFFFFFFFF)); }, false},
        {"title override", [](CStyleColonne& c) { c.clGetTitre().SetSurcharge(SURCHARGE_ITALIQUE, 1); }, true},
        {"text colour", [](CStyleColonne& c) { c.clGetTexte().clGetLibelle().SetCouleur(CCouleur(0x00010203)); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.psz);
        CStyleColonne t;
        c.pfn(t);
        EXPECT_EQ(t.vbAvecSurcharge(), c.bAttendu);
        t.vRazSurchage();
        EXPECT_FALSE(t.vbAvecSurcharge());
        EXPECT_EQ(t.vclGetCouleurFondImpair().nGetValeur(), CCouleur::Transparent.nGetValeur());
    }

    // The interfaces are the caption frames'.
    ICadreLibelleAvecSurcharge* pi = s.vpiGetTitre();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->pclGetObjet(), &s.clGetTitre());
    pi->SetSurcharge(SURCHARGE_HALIGN, 1);
    EXPECT_TRUE(s.vbAvecSurcharge());
    pi->Release();
    ICadreLibelleAvecSurcharge* piTexte = s.vpiGetTexte();
    EXPECT_EQ(piTexte->pclGetObjet(), &s.clGetTexte());
    piTexte->Release();
}

TEST(StyleColonne, Enregistrement) {
    CStyleColonne s;
    Remplit(s);
    // The record: version 2501, the text frame, the title frame, the two colours.
    CKVBuffer b;
    s.Serialize(b);
    Octets v(b.pbyGetData(), b.pbyGetData() + b.nGetSize());
    Octets attendu;
    {
        CKVBuffer a;
        a << CStyleColonne::nVERSION << s.clGetTexte() << s.clGetTitre() << CCouleur(0x00112233) << CCouleur(0x00445566);
        attendu.assign(a.pbyGetData(), a.pbyGetData() + a.nGetSize());
    }
    EXPECT_EQ(v, attendu);

    // The version is not examined; what follows the record stays unread.
    for (uint32_t nVersion : {2501u, 0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(nVersion);
        Octets w = v;
        for (int i = 0; i < 4; ++i) w[i] = uint8_t(nVersion >> (8 * i));
        w.insert(w.end(), {0x5E, 0x5E, 0x5E, 0x5E});
        CKVBuffer l;
        l.SetAll(w.data(), w.size());
        CStyleColonne r;
        r.Deserialize(l);
        EXPECT_EQ(l.nGetRemaining(), 4u);
        AttendRempli(r);
    }

    // From the fixture writer: the same record.
    EXPECT_EQ(Fichier("colonne2501"), v);

    // Cut anywhere: 10011, the reader at the end.
    for (size_t n : {size_t(0), size_t(3), size_t(4), size_t(20), v.size() / 2, v.size() - 5, v.size() - 1}) {
        SCOPED_TRACE(n);
        CKVBuffer l;
        l.SetAll(v.data(), n);
        CStyleColonne r;
        unsigned nErreur = 0;
        try {
            r.Deserialize(l);
        } catch (const CXError& e) {
            nErreur = e.nGetUserErrorCode();
        }
        EXPECT_EQ(nErreur, 10011u);
        EXPECT_EQ(l.nGetRemaining(), 0u);
    }
}

TEST(StyleColonne, FormeEditeur) {
    CStyleColonne s;
    Remplit(s);
    CSimpleBuffer clSimple;
    s.vSerializeEd(&clSimple);
    CStyleColonne r;
    r.vDeserializeEd(&clSimple);
    AttendRempli(r);
    // Null buffers do nothing.
    s.vSerializeEd(nullptr);
    r.vDeserializeEd(nullptr);
}

}  // namespace essai_style_cellule
