// The combo box's own record: the fixture writer's records beside hand-made
// ones (versions 3 and 9, a longer record, mode 1 without parts), the
// refusals (versions out of range, sizes that do not match, a record cut
// short), a written record read back; and the texts kept in the user's
// configuration: the input history and the drop-down size.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/fenetre/FenCommun.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/tests/EcritureEssai.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_enregistrement_combo {

// A combo whose record fields the tests read and set.
class CComboLu : public CChampCombo {
public:
    static std::wstring s(const CTString& t) { return t.pszGet() ? t.pszGet() : L""; }
    int nBouton() const { return m_nLargeurBoutonDD; }
    bool bAssistee() const { return m_bSaisieAssistee != 0; }
    bool bGardeLargeur() const { return m_bGardeLargeurListe != 0; }
    bool bNullSiVide() const { return m_bNullSiVide != 0; }
    std::wstring sNomDD() const { return s(m_sNomFenetreDD); }
    bool bRedim() const { return m_bDDRedimensionnable != 0; }
    bool bTailleConfig() const { return m_bTailleDDEnConfig != 0; }
    bool bHistorique() const { return m_bMemoriserHistorique != 0; }
    bool bValeurElement() const { return m_bValeurEstElement != 0; }
    bool bNatif() const { return m_bNatif != 0; }
    std::wstring sIndicatif() const { return s(m_sTexteIndicatif); }
    int nReserve2() const { return m_nReserve2; }
    std::wstring sMasque() const {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(m_clMasqueSaisie, &clTravail, &nOk);
        return psz ? psz : L"";
    }
    bool bMasque() const { return m_clMasqueSaisie.nGetTypeCode() != ANYTYPE_VIDE; }
    std::wstring sMasqueAff() const { return s(m_sMasqueAffichage); }
    // Through the property: the edit part takes the mask too, as a record
    // read gives it.
    void SetMasque(const wchar_t* psz) {
        CAny a;
        SetCAnyTexte(&a, psz);
        xSet_PropMasqueSaisie(a, nullptr);
    }
    void SetTailleDD(int bConfig, int bRedim) {
        m_bTailleDDEnConfig = bConfig;
        m_bDDRedimensionnable = bRedim;
    }
    void SetRedimParUser() { m_bDDRedimParUser = 1; }
    void SetMemoriserHistorique(int b) { m_bMemoriserHistorique = b; }
    void SauveMarque() { _SauveMarquePersistance(); }
    std::wstring sHistorique() const { return m_sHistorique; }
    void SetHistorique(const wchar_t* psz) { m_sHistorique = psz; }
    void SetChamps() {
        m_nLargeurBoutonDD = 17;
        m_bSaisieAssistee = 1;
        m_bNullSiVide = 1;
        m_sNomFenetreDD = CTString(L"FEN");
        m_bDDRedimensionnable = 1;
        m_bMemoriserHistorique = 1;
        m_sTexteIndicatif = CTString(L"cue");
        m_nReserve2 = 3;
    }
};

struct LacheComboEnr {
    void operator()(CChampCombo* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PCombo = std::unique_ptr<CComboLu, LacheComboEnr>;

PCombo pCombo() {
    PCombo p(new CComboLu());
    EXPECT_GE(p->hResInit(), 0);
    p->SetAvecSaisie(false);  // editable by default; the record says which
    return p;
}

std::vector<uint8_t> FixtureCombo(const char* pszNom) {
    std::ifstream fd(std::string(KV_LISTES_PATH) + "/" + pszNom + ".kvco", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

// Reads a record: the error code (0 when read) and where the reader ended.
int nLitCombo(CChampCombo& cl, const std::vector<uint8_t>& v, int nMode = 0, size_t* pnFin = nullptr) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    COptionsDeserializeObj clOptions;
    clOptions.nMode = nMode;
    try {
        cl.xDeserialiseCombo(b, clOptions);
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    if (pnFin) *pnFin = b.nGetOffset();
    return nErreur;
}

std::vector<uint8_t> EcritCombo(CChampCombo& cl, int nMode) {
    CKVBuffer b;
    COptionsSerializeObj clOptions;
    clOptions.nMode = nMode;
    cl.SerialiseCombo(b, clOptions);
    const uint8_t* p = static_cast<const uint8_t*>(b.pbyGetData());
    return std::vector<uint8_t>(p, p + b.nGetOffset());
}

using CEcrit = kvlistesessai::CEcritEssai;

// A version-14 record without parts whose size field announces nTaille
// (-1: the true size) and that carries nPlus more bytes inside.
std::vector<uint8_t> Record14(int32_t nTaille, int nPlus) {
    CEcrit e;
    e.w(14);
    const size_t nPos = e.n();
    e.w(0).w(27).w(20).w(0).w(100).w(0).w(0).w(0).w(0).w(0).t(L"").w(0).w(0).w(0).w(0).w(0).w(0).w(0).w(0).t(L"").w(0);
    for (int i = 0; i < nPlus; ++i) e.w(0x55);
    e.Patch(nPos, nTaille < 0 ? static_cast<int32_t>(e.n() - nPos) : nTaille);
    return e.v();
}

}  // namespace test_enregistrement_combo

using namespace test_enregistrement_combo;

// The fixture writer's records: every field, the nested list and edit parts.
TEST(ChampComboEnregistrement, FixtureAvecParties) {
    PCombo p = pCombo();
    const std::vector<uint8_t> v = FixtureCombo("combo14");
    ASSERT_FALSE(v.empty());
    size_t nFin = 0;
    ASSERT_EQ(nLitCombo(*p, v, 0, &nFin), 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_TRUE(p->bAvecSaisie());
    EXPECT_EQ(p->nBouton(), 22);
    EXPECT_TRUE(p->bAssistee());
    EXPECT_TRUE(p->bGardeLargeur());
    EXPECT_TRUE(p->bNullSiVide());
    EXPECT_EQ(p->sNomDD(), L"FEN_DD");
    EXPECT_TRUE(p->bRedim());
    EXPECT_TRUE(p->bTailleConfig());
    EXPECT_TRUE(p->bHistorique());
    EXPECT_TRUE(p->bValeurElement());
    EXPECT_EQ(p->sMasque(), L"999");
    EXPECT_EQ(p->sMasqueAff(), L"AA");
    EXPECT_TRUE(p->bNatif());
    EXPECT_EQ(p->sIndicatif(), L"Choisir");
    EXPECT_EQ(p->nReserve2(), 5);
    ASSERT_NE(p->pclGetListeCombo(), nullptr);
    EXPECT_STREQ(p->pclGetListeCombo()->sGetContenuInitial().pszGet(), L"un\r\ndeux");
    EXPECT_TRUE(p->pclGetListeCombo()->bTriee());
    ASSERT_NE(p->pclGetPartieSaisie(), nullptr);
    EXPECT_EQ(p->pclGetPartieSaisie()->nGetTailleMaxSaisieStockee(), 30);
    EXPECT_TRUE(p->pclGetPartieSaisie()->vbEstSaisieDeCombo());

    // Written again, the record reads back to the same fields and parts.
    const std::vector<uint8_t> v2 = EcritCombo(*p, 0);
    PCombo p2 = pCombo();
    ASSERT_EQ(nLitCombo(*p2, v2, 0, &nFin), 0);
    EXPECT_EQ(nFin, v2.size());
    EXPECT_EQ(p2->sNomDD(), L"FEN_DD");
    EXPECT_EQ(p2->sMasque(), L"999");
    EXPECT_EQ(p2->sIndicatif(), L"Choisir");
    EXPECT_STREQ(p2->pclGetListeCombo()->sGetContenuInitial().pszGet(), L"un\r\ndeux");
    EXPECT_EQ(p2->pclGetPartieSaisie()->nGetTailleMaxSaisieStockee(), 30);
    EXPECT_EQ(EcritCombo(*p2, 0), v2);
}

// An editable combo written in mode 1 carries neither part; read in mode 1
// it reads back whole.
TEST(ChampComboEnregistrement, Mode1SansParties) {
    PCombo p = pCombo();
    p->SetAvecSaisie(1);
    p->SetChamps();
    const std::vector<uint8_t> v1 = EcritCombo(*p, 1);
    const std::vector<uint8_t> v0 = EcritCombo(*p, 0);
    EXPECT_LT(v1.size(), v0.size());
    // Version, size, then field 5 at once: no list part's type id.
    ASSERT_GE(v1.size(), 12u);
    EXPECT_EQ(v1[8], 17);
    PCombo p2 = pCombo();
    size_t nFin = 0;
    ASSERT_EQ(nLitCombo(*p2, v1, 1, &nFin), 0);
    EXPECT_EQ(nFin, v1.size());
    EXPECT_TRUE(p2->bAvecSaisie());
    EXPECT_EQ(p2->nBouton(), 17);
    EXPECT_EQ(p2->sNomDD(), L"FEN");
    EXPECT_EQ(p2->sIndicatif(), L"cue");
    EXPECT_EQ(p2->nReserve2(), 3);
    EXPECT_FALSE(p2->bMasque());
}

// Old records: version 3 (no size, no window name, the kept list height),
// version 9 (ends after its reserved word; the masks stay as they were).
TEST(ChampComboEnregistrement, AnciennesVersions) {
    PCombo p3 = pCombo();
    p3->SetListeCombo(nullptr);
    CChampListe* pclListe = p3->pclCreePartieListe();
    pclListe->SetSizeInitialeDirectAPI(0, 0);
    CEcrit e3;
    e3.w(3).w(27).w(18).w(0).w(140).w(1).w(1).w(0).w(0).w(0);
    size_t nFin = 0;
    ASSERT_EQ(nLitCombo(*p3, e3.v(), 0, &nFin), 0);
    EXPECT_EQ(nFin, e3.n());
    EXPECT_EQ(p3->nBouton(), 18);
    EXPECT_TRUE(p3->bAssistee());
    EXPECT_TRUE(p3->bGardeLargeur());
    EXPECT_EQ(p3->sNomDD(), L"");
    EXPECT_FALSE(p3->bRedim());
    EXPECT_FALSE(p3->bTailleConfig());
    EXPECT_EQ(pclListe->nGetHauteurInitialeAPI(), 140);
    // A list part with its own height keeps it.
    PCombo p3b = pCombo();
    p3b->pclCreePartieListe()->SetSizeInitialeDirectAPI(0, 60);
    ASSERT_EQ(nLitCombo(*p3b, e3.v()), 0);
    EXPECT_EQ(p3b->pclGetListeCombo()->nGetHauteurInitialeAPI(), 60);

    PCombo p9 = pCombo();
    p9->SetMasque(L"99");
    CEcrit e9;
    e9.w(9);
    const size_t nPos = e9.n();
    e9.w(0).w(27).w(20).w(0).w(100).w(0).w(0).w(0).w(0).w(0).t(L"DD").w(1).w(1).w(1).w(1).w(7).w(0);
    e9.Patch(nPos, static_cast<int32_t>(e9.n() - nPos));
    ASSERT_EQ(nLitCombo(*p9, e9.v(), 0, &nFin), 0);
    EXPECT_EQ(nFin, e9.n());
    EXPECT_EQ(p9->sNomDD(), L"DD");
    EXPECT_TRUE(p9->bRedim());
    EXPECT_TRUE(p9->bHistorique());
    EXPECT_TRUE(p9->bValeurElement());
    EXPECT_EQ(p9->sMasque(), L"99");
}

// Versions out of range, sizes, and records cut short.
TEST(ChampComboEnregistrement, Refus) {
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        int nErreur;
        long nFin;  // where the reader stops (-1: the end of the bytes)
    };
    const std::vector<uint8_t> vJuste = Record14(-1, 0);
    const long nJuste = static_cast<long>(vJuste.size());
    std::vector<uint8_t> vCoupe = vJuste;
    vCoupe.resize(vCoupe.size() - 3);
    std::vector<uint8_t> v1{1, 0, 0, 0}, v104{104, 0, 0, 0};
    const Cas tab[] = {
        {"exact", vJuste, 0, -1},
        // A later writer's fields: skipped to the announced end.
        {"longer, whole", Record14(-1, 3), 0, -1},
        {"fixture 103", FixtureCombo("combo103"), 0, -1},
        // Announcing more than the buffer holds.
        {"longer than the bytes", Record14(static_cast<int32_t>(vJuste.size()) + 40, 0), 10011, -1},
        // Announcing less than what was read: back to the announced end.
        {"shorter", Record14(20, 0), 10011, 4 + 20},
        {"size 0 not checked", Record14(0, 2), 0, nJuste},
        {"version 1", v1, 10014, -2},
        {"version 104", v104, 10084, -2},
        {"cut", vCoupe, 10011, -1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszNom);
        PCombo p = pCombo();
        size_t nFin = 0;
        EXPECT_EQ(nLitCombo(*p, c.v, 0, &nFin), c.nErreur);
        if (c.nFin == -1) EXPECT_EQ(nFin, c.v.size());
        if (c.nFin >= 0) EXPECT_EQ(nFin, static_cast<size_t>(c.nFin));
    }
}

// The history texts: entries separated by line feeds, newest first.
TEST(ChampComboEnregistrement, TextesHistorique) {
    std::wstring h;
    EXPECT_EQ(CChampCombo::_nChercherStrDansListeSaisieSuccesives(L"", h), -1);
    CChampCombo::_InsereDansListeSaisieSuccesives(L"", &h);  // never an empty entry
    EXPECT_TRUE(h.empty());
    CChampCombo::_InsereDansListeSaisieSuccesives(L"a", &h);
    EXPECT_EQ(h, L"a");
    CChampCombo::AddStrInListStrRC(L"b", &h);
    CChampCombo::_InsereDansListeSaisieSuccesives(L"a", &h);  // already there
    CChampCombo::_InsereDansListeSaisieSuccesives(L"cc", &h);
    EXPECT_EQ(h, L"cc\nb\na");
    EXPECT_EQ(CChampCombo::_nChercherStrDansListeSaisieSuccesives(L"b", h), 1);
    EXPECT_EQ(CChampCombo::_nChercherStrDansListeSaisieSuccesives(L"c", h), -1);  // exact entries only
    CChampCombo::_SupprimeDansListeSaisieSuccesives(&h, 1);
    EXPECT_EQ(h, L"cc\na");
    CChampCombo::_SupprimeDansListeSaisieSuccesives(&h, 5);
    EXPECT_EQ(h, L"cc\na");
    CChampCombo::_SupprimeDansListeSaisieSuccesives(&h, 0);
    CChampCombo::_SupprimeDansListeSaisieSuccesives(&h, 0);
    EXPECT_EQ(h, L"");
    // Empty entries count for nothing: the positions are those of the list.
    h = L"\nx\n\ny\n";
    EXPECT_EQ(CChampCombo::_nChercherStrDansListeSaisieSuccesives(L"y", h), 1);
    EXPECT_EQ(CChampCombo::_nChercherStrDansListeSaisieSuccesives(L"", h), -1);
    CChampCombo::_SupprimeDansListeSaisieSuccesives(&h, 0);
    EXPECT_EQ(h, L"y");
}

// "TailleDD": two whole numbers above 0, else nothing changes; the check
// sum adds the place and the list size only with the size kept.
TEST(ChampComboEnregistrement, TailleDDEtCheckSum) {
    struct Cas {
        const wchar_t* psz;
        bool bLu;
        int w, h;
    };
    const Cas tab[] = {{L"300,200", true, 300, 200}, {L"300,", false, 0, 0},  {L",200", false, 0, 0},
                       {L"0,200", false, 0, 0},      {L"300,-4", false, 0, 0}, {L"300", false, 0, 0},
                       {L"a,b", false, 0, 0},        {L"", false, 0, 0},      {nullptr, false, 0, 0}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.psz ? c.psz : L"(null)");
        PCombo p = pCombo();
        EXPECT_EQ(p->bAppliqueTailleDD(c.psz), c.bLu);
        EXPECT_EQ(p->bTailleUserConnue(), c.bLu);
        EXPECT_EQ(p->nGetLargeurUser(), c.w);
        EXPECT_EQ(p->nGetHauteurUser(), c.h);
    }
    EXPECT_EQ(CChampCombo::snCheckSumConfiguration(7, false, 1, 2, 3, 4), 7);
    EXPECT_EQ(CChampCombo::snCheckSumConfiguration(7, true, 1, 2, 3, 4), 7 + 2 * 32000 + 1 + 3 * 200 + 4 * 20000);
    // 32-bit arithmetic: wraps rather than overflowing.
    EXPECT_EQ(CChampCombo::snCheckSumConfiguration(0, true, 0, 100000, 0, 0), static_cast<int32_t>(3200000000u));
}

// An editable combo written with its parts reads back whole, parts included.
TEST(ChampComboEnregistrement, EcritureRelue) {
    PCombo p = pCombo();
    p->SetAvecSaisie(1);
    p->SetChamps();
    p->SetMasque(L"99");
    ASSERT_NE(p->pclGetPartieSaisie(), nullptr);
    CAny clMasqueSaisie;
    p->pclGetPartieSaisie()->xGet_PropMasqueSaisie(&clMasqueSaisie, nullptr);
    p->pclGetPartieSaisie()->SetTailleMaxSaisieDirect(12);
    const std::vector<uint8_t> v = EcritCombo(*p, 0);
    PCombo p2 = pCombo();
    size_t nFin = 0;
    ASSERT_EQ(nLitCombo(*p2, v, 0, &nFin), 0);
    EXPECT_EQ(nFin, v.size());
    EXPECT_TRUE(p2->bAvecSaisie());
    EXPECT_EQ(p2->sNomDD(), L"FEN");
    EXPECT_EQ(p2->sMasque(), L"99");
    ASSERT_NE(p2->pclGetPartieSaisie(), nullptr);
    EXPECT_EQ(p2->pclGetPartieSaisie()->nGetTailleMaxSaisieStockee(), 12);
    // The edit part read back carries the combo's mask.
    CAny clMasqueLu;
    p2->pclGetPartieSaisie()->xGet_PropMasqueSaisie(&clMasqueLu, nullptr);
    CAny clTravail1, clTravail2;
    int nOk = 0;
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(clMasqueLu, &clTravail1, &nOk),
                 pszGetCSTRFromCAnyRC(clMasqueSaisie, &clTravail2, &nOk));
    // The list part, without a display mask of its own, shows the combo's
    // input mask and keeps none: its record is written as it was read.
    CChampListe* pclListe = p2->pclGetListeCombo();
    ASSERT_NE(pclListe, nullptr);
    EXPECT_TRUE(pclListe->bEstListeFormate());
    EXPECT_FALSE(pclListe->bEstListeFormatePropre());
    EXPECT_STREQ(pszGetCSTRFromCAnyRC(pclListe->clGetMasqueAffichageMontre(), &clTravail1, &nOk), L"99");
    EXPECT_EQ(EcritCombo(*p2, 0), v);
    PCombo p3 = pCombo();
    ASSERT_EQ(nLitCombo(*p3, EcritCombo(*p2, 0), 0), 0);
    EXPECT_EQ(EcritCombo(*p3, 0), v);
}

namespace test_enregistrement_combo {

class PersistanceCombo : public kvchampessai::CFenetrePersistanceEssai {
protected:
    CComboLu* pclAjoute() {
        auto* pcl = new CComboLu();
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetAvecSaisie(false);  // closed unless a test makes it editable
        pcl->SetName(L"COMBO_Essai");
        kvchampessai::PlaceChamp(pcl, 10, 10, 200, 24);
        pcl->SetQWID(0x7A00 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        return pcl;
    }
    static std::wstring sLigne(CChampListe* pcl, long n) {
        CTString s;
        pcl->GetValeurAfficheeLigne(n, &s, 0);
        return s.pszGet() ? s.pszGet() : L"";
    }
    int m_nChamps = 0;
};

}  // namespace test_enregistrement_combo

// The drop-down size: kept only with both flags, when the user resized the
// list and flag bit 1 is clear; read back unless malformed.
TEST_F(PersistanceCombo, TailleDD) {
    CComboLu* pcl = pclAjoute();
    pcl->SetTailleDD(1, 1);
    pcl->vSauveConfigurationEnFermeture();
    EXPECT_EQ(sPersiste(pcl, L"TailleDD"), L"<absent>");  // not resized by the user
    pcl->SetRedimParUser();
    pcl->vSauveConfigurationEnFermetureEx(1);
    EXPECT_EQ(sPersiste(pcl, L"TailleDD"), L"<absent>");
    pcl->vSauveConfigurationEnFermeture();
    EXPECT_NE(sPersiste(pcl, L"TailleDD"), L"<absent>");

    Persiste(pcl, L"TailleDD", L"300,");
    pcl->vRestaureConfigurationOuverture();
    EXPECT_FALSE(pcl->bTailleUserConnue());
    Persiste(pcl, L"TailleDD", L"300,180");
    pcl->SetTailleDD(1, 0);
    pcl->vRestaureConfigurationOuverture();
    EXPECT_FALSE(pcl->bTailleUserConnue());
    pcl->SetTailleDD(1, 1);
    pcl->vRestaureConfigurationOuverture();
    EXPECT_TRUE(pcl->bTailleUserConnue());
    EXPECT_EQ(pcl->nGetLargeurUser(), 300);
    EXPECT_EQ(pcl->nGetHauteurUser(), 180);
}

// Typing a new text and leaving: the text becomes the first element and
// the history's first entry; leaving again with it leaves the history
// unmarked. The kept history comes back as the list's first elements.
TEST_F(PersistanceCombo, HistoriqueSaisie) {
    CComboLu* pcl = pclAjoute();
    pcl->SetAvecSaisie(1);
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    pcl->SetLignes({L"un", L"deux"});
    EXPECT_FALSE(pcl->vbFaaSauveSaisieDansListe());
    pcl->SetMemoriserHistorique(1);
    ASSERT_TRUE(pcl->vbFaaSauveSaisieDansListe());
    CChampListe* pclListe = pcl->pclGetListeCombo();
    ASSERT_NE(pcl->pclGetPartieSaisie(), nullptr);
    CAny clTexte;
    SetCAnyTexte(&clTexte, L"neuf");
    pcl->xSet_PropValeur(clTexte, nullptr);
    pcl->_FaaSauveSaisieGestionSortie();
    EXPECT_EQ(pclListe->nListeOccurrence(), 3);
    EXPECT_EQ(sLigne(pclListe, 0), L"neuf");
    EXPECT_EQ(pcl->sHistorique(), L"neuf");
    EXPECT_TRUE(pcl->bHistoriqueModifie());
    pcl->_FaaSauveSaisieGestionSaveOnClose();
    EXPECT_EQ(sPersiste(pcl, L"ListeHistoriqueSaisie"), L"neuf");
    EXPECT_FALSE(pcl->bHistoriqueModifie());
    pcl->_FaaSauveSaisieGestionSortie();
    EXPECT_EQ(pclListe->nListeOccurrence(), 3);
    EXPECT_EQ(sLigne(pclListe, 0), L"neuf");
    EXPECT_FALSE(pcl->bHistoriqueModifie());
    // An element already in the list but not in the history changes nothing.
    SetCAnyTexte(&clTexte, L"deux");
    pcl->xSet_PropValeur(clTexte, nullptr);
    pcl->_FaaSauveSaisieGestionSortie();
    EXPECT_EQ(pcl->sHistorique(), L"neuf");
    EXPECT_EQ(sLigne(pclListe, 2), L"deux");

    // The kept history restored: its entries, in order, come first.
    Persiste(pcl, L"ListeHistoriqueSaisie", L"b\na");
    pclListe->ListeSupprimeTout();
    pcl->_FaaSauveSaisieGestionRestaure();
    EXPECT_EQ(pcl->sHistorique(), L"b\na");
    ASSERT_EQ(pclListe->nListeOccurrence(), 2);
    EXPECT_EQ(sLigne(pclListe, 0), L"b");
    EXPECT_EQ(sLigne(pclListe, 1), L"a");

    // Empty entries (a trailing line feed, two in a row) give no element:
    // the others still come first, in order, before the elements there. The
    // history keeps none of them, and a later save writes none back.
    Persiste(pcl, L"ListeHistoriqueSaisie", L"c\n\nd\n");
    pcl->_FaaSauveSaisieGestionRestaure();
    std::vector<std::wstring> v;
    for (long n = 0; n < pclListe->nListeOccurrence(); ++n) v.push_back(sLigne(pclListe, n));
    EXPECT_EQ(v, (std::vector<std::wstring>{L"c", L"d", L"b", L"a"}));
    EXPECT_EQ(pcl->sHistorique(), L"c\nd");
    SetCAnyTexte(&clTexte, L"e");
    pcl->xSet_PropValeur(clTexte, nullptr);
    pcl->_FaaSauveSaisieGestionSortie();
    pcl->_FaaSauveSaisieGestionSaveOnClose();
    EXPECT_EQ(sPersiste(pcl, L"ListeHistoriqueSaisie"), L"e\nc\nd");
}

// Emptying the history deletes the elements its entries name and saves the
// empty history at once; an empty entry (a kept history ending with a line
// feed, or two line feeds in a row) names no element: an element without
// text stays.
TEST_F(PersistanceCombo, VideHistorique) {
    for (const wchar_t* pszHistorique : {L"neuf\n", L"neuf\n\ndix"}) {
        SCOPED_TRACE(testing::Message() << (pszHistorique[5] ? "two line feeds" : "trailing line feed"));
        CComboLu* pcl = pclAjoute();
        pcl->SetAvecSaisie(1);
        pcl->SetMemoriserHistorique(1);
        pcl->SetLignes({L"neuf", L"dix", L"un", L"", L"deux"});
        ASSERT_TRUE(pcl->vbFaaSauveSaisieDansListe());
        pcl->SetHistorique(pszHistorique);
        Persiste(pcl, L"ListeHistoriqueSaisie", pszHistorique);
        pcl->VideListeSaisieSuccesive();
        CChampListe* pclListe = pcl->pclGetListeCombo();
        std::vector<std::wstring> v;
        for (long n = 0; n < pclListe->nListeOccurrence(); ++n) v.push_back(sLigne(pclListe, n));
        const bool bDix = pszHistorique[5] != 0;
        EXPECT_EQ(v, bDix ? (std::vector<std::wstring>{L"un", L"", L"deux"})
                          : (std::vector<std::wstring>{L"dix", L"un", L"", L"deux"}));
        EXPECT_EQ(pcl->sHistorique(), L"");
        EXPECT_FALSE(pcl->bHistoriqueModifie());
        // The empty history replaced the kept one (an empty text reads as none).
        EXPECT_EQ(sPersiste(pcl, L"ListeHistoriqueSaisie"), L"<absent>");
    }
}

// The remember-history setting: toggled and saved, read back on start.
TEST_F(PersistanceCombo, MemoriserHistorique) {
    CComboLu* pcl = pclAjoute();
    pcl->_CMD_ChangeFlagMemoriserHistoriqueSaisie();
    EXPECT_TRUE(pcl->bMemoriserHistorique());
    EXPECT_EQ(sPersiste(pcl, L"MemoriserHistoriqueSaisie"), L"1");
    pcl->SetMemoriserHistorique(0);
    pcl->vInitFaaMemoriser();
    EXPECT_TRUE(pcl->bMemoriserHistorique());
    Persiste(pcl, L"MemoriserHistoriqueSaisie", L"0");
    pcl->vInitFaaMemoriser();
    EXPECT_FALSE(pcl->bMemoriserHistorique());
}

// The value kept between runs: restored with its selection code; when the
// element's text changed since, the former value stays and no code runs.
TEST_F(PersistanceCombo, ValeurEtValAff) {
    CComboLu* pcl = pclAjoute();
    pcl->SetLignes({L"un", L"deux", L"trois"});
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    CAny clOui;
    SetCAnyBooleen(&clOui, true);
    pcl->xSet_PropMemoriserLaValeur(clOui, nullptr);
    std::vector<int> vEvenements;
    for (int nEve : {CChampCombo::EVE_MODIFICATION, CChampCombo::EVE_SELECTION_LIGNE})
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [&vEvenements, nEve](kvhost::CHostExecutionCode&) {
            vEvenements.push_back(nEve);
            return 1;
        });
    pcl->ComboSelect(1);
    pcl->vSauveValeurPersistante();
    EXPECT_NE(sPersiste(pcl, L"Val"), L"<absent>");
    EXPECT_EQ(sPersiste(pcl, L"ValAff"), L"deux");
    pcl->ComboSelect(0);
    vEvenements.clear();
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(pcl->nComboSelect(), 1);
    EXPECT_EQ(vEvenements, (std::vector<int>{CChampCombo::EVE_SELECTION_LIGNE}));

    pcl->ComboModifie(1, L"DEUX");
    pcl->ComboSelect(0);
    vEvenements.clear();
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(pcl->nComboSelect(), 0);
    EXPECT_TRUE(vEvenements.empty());
}

// The opening code runs; the closing code only for reasons 1 to 4, 6 and 8.
TEST_F(PersistanceCombo, CodesOuvertureFermeture) {
    CComboLu* pcl = pclAjoute();
    std::vector<int> vEvenements;
    for (int nEve : {CChampCombo::EVE_OUVERTURE_COMBO, CChampCombo::EVE_FERMETURE_COMBO})
        m_vm.EnregistreCodeIdentite(pcl->qwGetID(), nEve, [&vEvenements, nEve](kvhost::CHostExecutionCode&) {
            vEvenements.push_back(nEve);
            return 1;
        });
    EXPECT_TRUE(pcl->_bExecuteCodeOuvertureCombo());
    EXPECT_EQ(vEvenements, (std::vector<int>{116}));
    vEvenements.clear();
    for (int nRaison = 0; nRaison <= 9; ++nRaison) EXPECT_TRUE(pcl->_bExecuteCodeFermetureCombo(nRaison));
    EXPECT_EQ(vEvenements.size(), 6u);
}

// The saved edit text comes back as a user change (code 17) when it
// differs, and nothing happens when it is the same.
TEST_F(PersistanceCombo, ValSaisieSauvee) {
    CComboLu* pcl = pclAjoute();
    pcl->SetAvecSaisie(1);
    pcl->SetLignes({L"un", L"deux"});
    ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
    std::vector<int> vEvenements;
    m_vm.EnregistreCodeIdentite(pcl->qwGetID(), CChampCombo::EVE_MODIFICATION,
                                [&vEvenements](kvhost::CHostExecutionCode&) {
                                    vEvenements.push_back(CChampCombo::EVE_MODIFICATION);
                                    return 1;
                                });
    CSaisie* pclSaisie = pcl->pclGetPartieSaisie();
    ASSERT_NE(pclSaisie, nullptr);
    CAny clTexte;
    SetCAnyTexte(&clTexte, L"abc");
    pclSaisie->SetValeur(clTexte);
    pcl->SauveValSaisie();
    EXPECT_TRUE(pcl->bValSaisieSauvee());
    pcl->RestaureValSaisie();
    EXPECT_FALSE(pcl->bValSaisieSauvee());
    EXPECT_TRUE(vEvenements.empty());
    pcl->SauveValSaisie();
    SetCAnyTexte(&clTexte, L"deux");
    pclSaisie->SetValeur(clTexte);
    pcl->RestaureValSaisie();
    CAny clAffiche, clTravail;
    pclSaisie->xGet_PropValeurAffichee(&clAffiche, nullptr);
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(clAffiche, &clTravail, &nOk);
    EXPECT_STREQ(psz ? psz : L"", L"abc");
    EXPECT_EQ(vEvenements, (std::vector<int>{CChampCombo::EVE_MODIFICATION}));
}
