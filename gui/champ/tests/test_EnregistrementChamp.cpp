// The control-common record: records of the fixture writer and hand-made
// byte vectors read as one table of (version, bytes, expected fields), the
// errors and where they leave the reader (sizes that are negative, past the
// buffer or too small), the copy of a control through xToBuffer and
// xFromBuffer, the style buffers and the Style property (another control
// type, bytes that do not unpack, a style record refused half-way).
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/fenetre/tests/FenetreEssai.h"
#include "gui/style/Style.h"
#include "gui/valeurs/ValeursOBJ.h"

using namespace kvchampessai;

namespace test_enregistrement_champ {

// The test control with the control base's own record.
class CChampEnreg : public CChampEssai {
public:
    explicit CChampEnreg(int nId = 2) : CChampEssai(nId) {}
    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj& o) override { CChamp::_vSerialize(b, o); }
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj& o) override { CChamp::_vDeserialize(b, o); }
};

std::vector<uint8_t> Fichier(const std::string& sNom) {
    std::ifstream f(std::string(KV_CHAMPS_PATH) + "/" + sNom + ".kvch", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Charge(CKVBuffer& b, const std::vector<uint8_t>& v) {
    b.SetAll(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
}

unsigned nLit(CChamp& c, CKVBuffer& b) {
    try {
        c._vDeserialize(b, COptionsDeserializeObj{});
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

std::wstring Texte(const wchar_t* psz) { return psz ? psz : L""; }

std::wstring TexteValeur(const CAny& v) {
    CAny t;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(v, &t, &nOk);
    return nOk && psz ? psz : L"";
}

// A record written by hand: the version, the size word (patched by
// Termine), a style and a window-common part written by their own classes,
// then the control base's fields as each case writes them.
struct CEnreg {
    CKVBuffer b;
    size_t nPosTaille = 0;
    explicit CEnreg(int32_t nVersion, const wchar_t* pszNom = L"SAI_Main") {
        b << nVersion;
        nPosTaille = b.nGetOffset();
        b << int32_t{0};
        CStyle clStyle;
        clStyle.SetName(L"STY_Main");
        clStyle.Serialize(b);
        CChampEnreg clSource;
        clSource.SetName(pszNom);
        clSource.CFenCommun::_vSerialize(b, COptionsSerializeObj{});
        b << int32_t{0} << int32_t{0};  // reserved
    }
    CEnreg& i(int32_t n) {
        b << n;
        return *this;
    }
    CEnreg& u16(uint16_t n) {
        b << n;
        return *this;
    }
    CEnreg& u64(uint64_t n) {
        b << n;
        return *this;
    }
    CEnreg& s(const wchar_t* psz) {
        CTString t;
        t.Set(psz);
        b << t;
        return *this;
    }
    CEnreg& octets(size_t n, uint8_t by) {
        for (size_t k = 0; k < n; ++k) b << by;
        return *this;
    }
    // The size word: the bytes from it to the end, or nTaille as given.
    std::vector<uint8_t> Termine(int64_t nTaille = -0x100000000LL) {
        const size_t nFin = b.nGetOffset();
        const int32_t n = nTaille == -0x100000000LL ? static_cast<int32_t>(nFin - nPosTaille) : static_cast<int32_t>(nTaille);
        std::memcpy(b.pbyGetData() + nPosTaille, &n, 4);
        return std::vector<uint8_t>(b.pbyGetData(), b.pbyGetData() + nFin);
    }
};

// The fields every version carries, from the caption to the tab stop.
CEnreg& Debut(CEnreg& e, const wchar_t* pszValeur = L"") {
    return e.s(L"Libellé").i(0).s(pszValeur).u16(0x0005).s(L"").i(1);
}

// What a case expects; -2 / nullptr: not checked.
struct STAttendu {
    int nPrendFocus = 1;
    int nLettre = 0;
    int nExterne = 0;
    int nTabOrder = -1;
    int nZOrder = 0;
    int anTaux[4] = {1000, 1000, 1000, 1000};
    int nReserve1 = 0, nReserve2 = 0;
    int nReserve3 = 0x7FFFFFFF;
    const wchar_t* pszGroupe = L"";
    const wchar_t* pszValeur = nullptr;  // null: the initial value has no type
};

struct STCas {
    const char* pszNom;
    std::vector<uint8_t> octets;
    STAttendu att;
    size_t nReste = 0;  // bytes after the record
};

void Verifie(const STCas& cas) {
    SCOPED_TRACE(cas.pszNom);
    CKVBuffer b;
    Charge(b, cas.octets);
    CChampEnreg c;
    ASSERT_EQ(nLit(c, b), 0u);
    EXPECT_EQ(b.nGetRemaining(), cas.nReste);
    const STAttendu& a = cas.att;
    EXPECT_EQ(c.bPrendFocus() ? 1 : 0, a.nPrendFocus);
    EXPECT_EQ(static_cast<int>(c.dwGetLettreAppel()), a.nLettre);
    EXPECT_EQ(c.bGetDansVoletMaisExterne() ? 1 : 0, a.nExterne);
    EXPECT_EQ(c.nGetTabOrder(), a.nTabOrder);
    EXPECT_EQ(c.nGetZOrder(), a.nZOrder);
    EXPECT_EQ(c.nGetTauxAncrageDroite(), a.anTaux[0]);
    EXPECT_EQ(c.nGetTauxAncrageLargeur(), a.anTaux[1]);
    EXPECT_EQ(c.nGetTauxAncrageBas(), a.anTaux[2]);
    EXPECT_EQ(c.nGetTauxAncrageHauteur(), a.anTaux[3]);
    EXPECT_EQ(c.nGetReserve1(), a.nReserve1);
    EXPECT_EQ(c.nGetReserve2(), a.nReserve2);
    EXPECT_EQ(c.nGetReserve3(), a.nReserve3);
    EXPECT_EQ(Texte(c.pszGetNomGroupe()), Texte(a.pszGroupe));
    if (a.pszValeur) {
        EXPECT_NE(c.rclGetValeurInitiale().nGetTypeCode(), 0);
        EXPECT_EQ(TexteValeur(c.rclGetValeurInitiale()), a.pszValeur);
    } else {
        EXPECT_EQ(c.rclGetValeurInitiale().nGetTypeCode(), 0);
    }
}

class EnregistrementChamp : public kvessai::CQtEssai {};

// The versions the reader tells apart, written by hand.
TEST_F(EnregistrementChamp, VersionsOctetsALaMain) {
    std::vector<STCas> vCas;
    {
        // 604: takes focus absent (1), three words after the tab stop.
        CEnreg e(604);
        Debut(e).i(0x41).i(1).i(3).s(L"GR_A").i(5);
        STAttendu a;
        a.nLettre = 0x41;
        a.nExterne = 1;
        a.nTabOrder = 3;
        a.nZOrder = 5;
        a.pszGroupe = L"GR_A";
        vCas.push_back({"604", e.Termine(), a});
    }
    {
        // 606 with 12 bytes left after the reserved pair: no rates, the
        // rest stepped over by the size.
        CEnreg e(606);
        Debut(e).i(0).i(0).i(0).i(2).s(L"").i(4).i(7).i(8).octets(12, 0x11);
        STAttendu a;
        a.nPrendFocus = 0;
        a.nTabOrder = 2;
        a.nZOrder = 4;
        a.nReserve1 = 7;
        a.nReserve2 = 8;
        vCas.push_back({"606 / 12", e.Termine(), a});
    }
    {
        // 606 with 16 bytes left: the rates.
        CEnreg e(606);
        Debut(e).i(1).i(0).i(0).i(2).s(L"").i(4).i(7).i(8).i(10).i(20).i(30).i(40);
        STAttendu a;
        a.nTabOrder = 2;
        a.nZOrder = 4;
        a.nReserve1 = 7;
        a.nReserve2 = 8;
        a.anTaux[0] = 10;
        a.anTaux[1] = 20;
        a.anTaux[2] = 30;
        a.anTaux[3] = 40;
        vCas.push_back({"606 / 16", e.Termine(), a});
    }
    {
        // 618: everything up to the panes; reserved 3 absent. A word after
        // the record stays unread.
        CEnreg e(618, L"SAI_618");
        Debut(e, L"Dupont").i(1).i(0).i(0).i(-5).s(L"").i(1).i(0).i(0);
        e.i(500).i(500).i(500).i(500).i(1).i(0).s(L"").s(L"").u64(0).i(0).i(0);
        std::vector<uint8_t> v = e.Termine();
        for (uint8_t by : {0x78, 0x56, 0x34, 0x12}) v.push_back(by);
        STAttendu a;
        a.nZOrder = 1;
        a.anTaux[0] = a.anTaux[1] = a.anTaux[2] = a.anTaux[3] = 500;
        a.pszValeur = L"Dupont";
        vCas.push_back({"618, tab order -5, initial value", v, a, 4});
    }
    for (const STCas& cas : vCas) Verifie(cas);
}

// The fixture writer's records of every version form, the same table.
TEST_F(EnregistrementChamp, VersionsDuFixtureWriter) {
    std::vector<STCas> vCas;
    {
        STAttendu a;
        a.nLettre = 0x41;
        a.nExterne = 1;
        a.nTabOrder = 2;
        vCas.push_back({"champ602", Fichier("champ602"), a});
    }
    {
        STAttendu a;
        a.nLettre = 0x42;
        a.nExterne = 1;
        a.nTabOrder = 3;
        a.nZOrder = 6;
        a.pszGroupe = L"GR_604";
        vCas.push_back({"champ604", Fichier("champ604"), a});
    }
    {
        STAttendu a;
        a.nReserve1 = 1;
        a.nReserve2 = 2;
        vCas.push_back({"champ606_12", Fichier("champ606_12"), a});
        a.anTaux[0] = 10;
        a.anTaux[1] = 20;
        a.anTaux[2] = 30;
        a.anTaux[3] = 40;
        vCas.push_back({"champ606_16", Fichier("champ606_16"), a});
    }
    vCas.push_back({"champ618", Fichier("champ618"), STAttendu{}});
    vCas.push_back({"tab_moins5", Fichier("tab_moins5"), STAttendu{}});
    {
        STAttendu a;
        a.nZOrder = 9;
        vCas.push_back({"plus_recent", Fichier("plus_recent"), a, 4});
    }
    for (const STCas& cas : vCas) Verifie(cas);

    // The planes and panes of 618, and their absence before 616.
    CChampEnreg c;
    CKVBuffer b;
    Charge(b, Fichier("champ618"));
    ASSERT_EQ(nLit(c, b), 0u);
    EXPECT_EQ(c.rclGetPlans().nGetPlanPrincipal(), 4);
    ASSERT_EQ(c.rclGetPlans().nGetNbPlanSupplementaire(), 1);
    EXPECT_EQ(c.rclGetPlans().nGetPlanSupplementaire(0), 6);
    EXPECT_EQ(c.rclGetVolets().nGetNbVolet(), 1);
}

// Every field of the newest record, and the same after a round trip
// through xToBuffer and xFromBuffer.
TEST_F(EnregistrementChamp, ChampsDe624EtAllerRetour) {
    auto verifie = [](CChamp& c, const char* pszCas) {
        SCOPED_TRACE(pszCas);
        EXPECT_EQ(Texte(c.pszGetName()), L"SAI_Nom");
        EXPECT_EQ(c.nGetPosXInitial(), 10);
        EXPECT_EQ(Texte(c.pszGetLibelle()), L"Nom :");
        EXPECT_EQ(c.rclGetPlans().nGetPlanPrincipal(), 2);
        ASSERT_EQ(c.rclGetPlans().nGetNbPlanSupplementaire(), 2);
        EXPECT_EQ(c.rclGetPlans().nGetPlanSupplementaire(1), 5);
        EXPECT_EQ(TexteValeur(c.rclGetValeurInitiale()), L"Dupont");
        EXPECT_EQ(c.wGetFlagAutoResize(), 0x00Fu);
        EXPECT_EQ(Texte(c.rclGetLienNQ().sGetLien().pszGet()), L"CLIENT.NOM");
        EXPECT_EQ(Texte(c.pszGetLienNQInitial()), L"CLIENT.NOM");
        EXPECT_FALSE(c.bGetTabStop());
        EXPECT_FALSE(c.bPrendFocus());
        EXPECT_EQ(c.dwGetLettreAppel(), 0x4Eu);
        EXPECT_TRUE(c.bGetDansVoletMaisExterne());
        EXPECT_EQ(c.nGetTabOrder(), 4);
        EXPECT_EQ(Texte(c.pszGetNomGroupe()), L"GR_A");
        EXPECT_EQ(c.nGetZOrder(), 3);
        EXPECT_EQ(c.nGetReserve1(), 11);
        EXPECT_EQ(c.nGetReserve2(), 12);
        EXPECT_EQ(c.nGetTauxAncrageDroite(), 100);
        EXPECT_EQ(c.nGetTauxAncrageHauteur(), 400);
        EXPECT_TRUE(c.bGetValeurPersistantee());
        EXPECT_EQ(Texte(c.pszGetChampModeleBase()), L"SAI_Modele");
        EXPECT_EQ(Texte(c.pszGetSourceLiaison()), L"Client.Nom");
        // The whole set (620) replaces the low word (613).
        EXPECT_EQ(c.clGetFaaDesactive().m_nBas, 0x6u);
        EXPECT_EQ(c.clGetFaaDesactive().m_nHaut, 0x40u);
        ASSERT_EQ(c.rclGetVolets().nGetNbVolet(), 2);
        EXPECT_EQ(c.rclGetVolets().nGetVolet(1), 2);
        EXPECT_EQ(c.nGetReserve3(), 77);
        EXPECT_EQ(c.nGetTauxParallaxeY(), 250);
        EXPECT_EQ(c.nGetTauxParallaxeHauteur(), 500);
        EXPECT_EQ(c.nGetAncrageAuContenu(), 2);
        EXPECT_FALSE(c.bGetAccepteChangeGabaritExec());
        ASSERT_NE(c.pclGetStyle(), nullptr);
        EXPECT_EQ(Texte(c.pclGetStyle()->pszGetName()), L"STY_Champ");
    };
    CChampEnreg c;
    CKVBuffer b;
    Charge(b, Fichier("champ624"));
    ASSERT_EQ(nLit(c, b), 0u);
    EXPECT_EQ(b.nGetRemaining(), 0u);
    verifie(c, "lu");

    CSimpleBuffer clOctets;
    c.xToBuffer(&clOctets);
    ASSERT_GE(clOctets.nGetSize(), 8u);
    int32_t nType = 0;
    std::memcpy(&nType, clOctets.pGetBuffer(), 4);
    EXPECT_EQ(nType, 2);  // the type id first
    CChampEnreg d;
    d.xFromBuffer(&clOctets);
    verifie(d, "copie");

    // In edit mode (no window) a control with a name keeps it.
    CChampEnreg e;
    e.SetName(L"SAI_Garde");
    e.xFromBuffer(&clOctets);
    EXPECT_EQ(Texte(e.pszGetName()), L"SAI_Garde");
    EXPECT_EQ(Texte(e.pszGetLibelle()), L"Nom :");
}

// Versions out of range change nothing; records read long or cut leave the
// reader at the record's end or the buffer's, never before the record.
TEST_F(EnregistrementChamp, ErreursEtPositionDuLecteur) {
    // Versions 601 and 701: 10014 and 10084, the control as it was.
    for (auto [nVersion, nCode] : {std::pair{601, 10014u}, std::pair{701, 10084u}}) {
        std::vector<uint8_t> v = Fichier("champ604");
        std::memcpy(v.data(), &nVersion, 4);
        CKVBuffer b;
        Charge(b, v);
        CChampEnreg c;
        c.SetName(L"AVANT");
        EXPECT_EQ(nLit(c, b), nCode);
        EXPECT_EQ(Texte(c.pszGetName()), L"AVANT");
        EXPECT_EQ(c.pclGetStyle(), nullptr);
    }
    // A size smaller than the record: 10011 with the reader at the
    // announced end (size word at 4, size 40).
    {
        CKVBuffer b;
        Charge(b, Fichier("trop_long"));
        CChampEnreg c;
        EXPECT_EQ(nLit(c, b), 10011u);
        EXPECT_EQ(b.nGetOffset(), 44u);
    }
    // A record whose reading fails inside (its data link's formula record
    // is too recent: 10084) with sizes that are negative, past the buffer,
    // or in the buffer. Only a size that can be trusted lets the error go
    // on as it is.
    CEnreg e(624);
    e.s(L"Libellé").i(0).s(L"").u16(0).s(L"#FORMULE#=").s(L"CLIENT.NOM").i(2000).i(1).i(4);
    e.i(1).i(1).i(0).i(0).i(-1).s(L"").i(0).i(0).i(0);
    const std::vector<uint8_t> vSain = e.Termine();
    struct {
        const char* pszCas;
        int64_t nTaille;
        unsigned nCode;
        size_t nPosition;
    } aCas[] = {
        {"negative size", -8, 10011u, vSain.size() + 4},
        {"size past the buffer", 100000, 10011u, vSain.size() + 4},
        {"size in the buffer", 20, 10084u, 24},
    };
    for (const auto& cas : aCas) {
        SCOPED_TRACE(cas.pszCas);
        std::vector<uint8_t> v = vSain;
        const int32_t n = static_cast<int32_t>(cas.nTaille);
        std::memcpy(v.data() + 4, &n, 4);
        for (int k = 0; k < 4; ++k) v.push_back(0xEE);
        CKVBuffer b;
        Charge(b, v);
        CChampEnreg c;
        EXPECT_EQ(nLit(c, b), cas.nCode);
        EXPECT_EQ(b.nGetOffset(), cas.nPosition);
    }
    // Cut anywhere after the size word: 10011, the reader at the end.
    for (size_t nCoupe = 8; nCoupe < vSain.size(); nCoupe += 7) {
        std::vector<uint8_t> v(vSain.begin(), vSain.begin() + static_cast<long>(nCoupe));
        CKVBuffer b;
        Charge(b, v);
        CChampEnreg c;
        EXPECT_EQ(nLit(c, b), 10011u) << nCoupe;
        EXPECT_EQ(b.nGetOffset(), b.nGetSize()) << nCoupe;
    }
}

// The Style property: read from one control, given to another of the same
// type, refused for another type, for bytes that do not unpack and for a
// style record that fails half-way, which leaves the style as it was.
TEST_F(EnregistrementChamp, ProprieteStyle) {
    CChampEnreg a;
    a.hResCreateStyle();
    a.pclGetStyle()->SetName(L"STY_A");
    a.pclGetStyle()->clGetCadreLibelle().SetProp_LargeurCadre(30);
    CAny clStyle;
    CXError clErreur(KLL_pstGetMyModuleInfo());
    ASSERT_TRUE(a.bGetPropriete(284, &clStyle, &clErreur));
    EXPECT_EQ(clStyle.nGetTypeCode(), ANYTYPE_KLBIN);

    CChampEnreg b;
    b.hResCreateStyle();
    b.pclGetStyle()->SetName(L"STY_B");
    // The caption frame's width is the control's own: it stays.
    b.pclGetStyle()->clGetCadreLibelle().SetProp_LargeurCadre(70);
    const int nLargeurB = b.pclGetStyle()->clGetCadreLibelle().nGetProp_LargeurCadre();
    ASSERT_TRUE(b.bSetPropriete(284, clStyle, &clErreur));
    EXPECT_EQ(Texte(b.pclGetStyle()->pszGetName()), L"STY_A");
    EXPECT_EQ(b.pclGetStyle()->clGetCadreLibelle().nGetProp_LargeurCadre(), nLargeurB);

    // Packed bytes of a type id and a style record.
    auto packe = [](int32_t nType, const std::vector<uint8_t>& vStyle) {
        CKVBuffer k(CKVBuffer::eBUFFER_PACKMETHOD_ZLW, 0, 64);
        k << nType;
        if (!vStyle.empty()) k.Set(vStyle.data(), vStyle.size());
        k.__CodeBuffer();
        CAny v;
        v.__SetType(ANYTYPE_KLBIN);
        v.SetValue(k.pbyGetData(), static_cast<TAILLEANY>(k.nGetSize()));
        return v;
    };
    // A style record that names itself then stops: read half-way.
    std::vector<uint8_t> vDemi;
    {
        CKVBuffer k;
        CTString s;
        s.Set(L"STY_DEMI");
        k << uint32_t{7008} << s << uint32_t{0x262};
        vDemi.assign(k.pbyGetData(), k.pbyGetData() + k.nGetSize());
    }
    CAny clTexte;
    SetCAnyTexte(&clTexte, L"pas un style");
    CAny clNonPacke;
    clNonPacke.__SetType(ANYTYPE_KLBIN);
    const uint8_t abyVrac[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    clNonPacke.SetValue(abyVrac, sizeof abyVrac);
    CChampEnreg autre(3);
    autre.hResCreateStyle();
    CAny clStyleAutre;
    ASSERT_TRUE(autre.bGetPropriete(284, &clStyleAutre, &clErreur));
    struct {
        const char* pszCas;
        const CAny* pclValeur;
    } aRefus[] = {
        {"another control type", &clStyleAutre},
        {"not a binary value", &clTexte},
        {"bytes that do not unpack", &clNonPacke},
    };
    CAny clDemi = packe(2, vDemi);
    CAny clVide = packe(2, {});
    for (const auto& cas : aRefus) {
        SCOPED_TRACE(cas.pszCas);
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(b.bSetPropriete(284, *cas.pclValeur, &e));
        EXPECT_EQ(e.nGetUserErrorCode(), 10677u);
        EXPECT_EQ(Texte(b.pclGetStyle()->pszGetName()), L"STY_A");
    }
    for (const CAny* p : {&clDemi, &clVide}) {
        CXError e(KLL_pstGetMyModuleInfo());
        EXPECT_FALSE(b.bSetPropriete(284, *p, &e));
        EXPECT_EQ(e.nGetUserErrorCode(), 10677u);
        EXPECT_EQ(Texte(b.pclGetStyle()->pszGetName()), L"STY_A");
    }

    // With its widget the control binds the new style to itself.
    {
        QWidget clParent;
        CChampEnreg w;
        w.hResCreateStyle();
        ASSERT_TRUE(w.vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        ASSERT_NE(w.pGetFenetre(), nullptr);
        w.pclGetStyle()->vLibereChamp();
        ASSERT_EQ(w.pclGetStyle()->pclGetChamp(), nullptr);
        ASSERT_TRUE(w.bSetPropriete(284, clStyle, &clErreur));
        EXPECT_EQ(Texte(w.pclGetStyle()->pszGetName()), L"STY_A");
        EXPECT_EQ(w.pclGetStyle()->pclGetChamp(), &w);
    }

    // The style buffers: type id, style record, back.
    CSimpleBuffer clOctets;
    a.xStyleToBuffer(&clOctets);
    CChampEnreg c;
    c.hResCreateStyle();
    c.xStyleFromBuffer(&clOctets);
    EXPECT_EQ(Texte(c.pclGetStyle()->pszGetName()), L"STY_A");
}

}  // namespace test_enregistrement_champ
