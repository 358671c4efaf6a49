// The list box's own record: records of the fixture writer and hand-made
// ones from 602 to 700, the filter in each stored form, the refusals
// (versions out of range, sizes that do not match, a record cut short);
// and the value kept between runs in an open window: a multi-selection as
// its line numbers, a single selection checked against its line's text.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/champ/tests/FenetreOuverteEssai.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "base/masks/Masque.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueChampListe_Win32.h"
#include "gui/listes/tests/EcritureEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostVM.h"

namespace test_enregistrement_liste {

// A list whose record fields the tests read.
class CListeLue : public CChampListe {
public:
    int nModeAcces() const { return m_eModeAcces; }
    bool bValeurEstgLien() const { return m_bValeurEstgLien != 0; }
    int nMobile() const { return m_nSelectionAndroidIos; }
    int nTypeSaisie() const { return m_eTypeSaisie; }
    const CAny& clMasque() const { return m_clMasqueAffichage; }
    std::wstring sFichier() const { return s(m_sFichierParcouru); }
    std::wstring sRubriqueLue() const { return s(m_sRubriqueParcourueLue); }
    std::wstring sFormat() const { return s(m_sFormatMemorise); }
    std::wstring sSpecial() const { return s(m_sValAffSpecialUser) + L"|" + s(m_sValMemSpecialUser); }
    int nMaxEnreg() const { return m_nMaxNbEnrgMemSourceFichier; }
    int nOptionTri() const { return m_nOptionTri; }
    bool bScrollRapide() const { return m_bAvecScrollRapide != 0; }
    bool bIndexAlpha() const { return m_bAvecIndexAlphabetique != 0; }
    int nColonnes() const { return m_nNbColonne; }
    void SetFiltre(const CAny& cl) { _SetFiltre(cl); }
    static std::wstring s(const CTString& t) { return t.pszGet() ? t.pszGet() : L""; }
};

struct LacheEnr {
    void operator()(CChampListe* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PListeEnr = std::unique_ptr<CListeLue, LacheEnr>;

PListeEnr pListeEnr() {
    PListeEnr p(new CListeLue());
    EXPECT_GE(p->hResInit(), 0);
    return p;
}

std::wstring sTexteFiltre(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

std::vector<uint8_t> FixtureListe(const char* pszNom) {
    std::ifstream fd(std::string(KV_LISTES_PATH) + "/" + pszNom + ".kvlb", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(fd), {});
}

// Reads a record: the error code (0 when read) and whether the reader
// ended at the end of the bytes.
int nLitListe(CChampListe& cl, const std::vector<uint8_t>& v, bool* pbAuBout = nullptr) {
    CKVBuffer b(CKVBuffer::eBUFFER_PACKMETHOD_AUCUNE, 0, 64);
    b.Set(v.data(), v.size());
    b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    int nErreur = 0;
    try {
        cl.xDeserialiseListe(b);
    } catch (const CXError& e) {
        nErreur = static_cast<int>(e.nGetUserErrorCode());
    }
    if (pbAuBout) *pbAuBout = b.nGetOffset() == b.nGetSize();
    return nErreur;
}

using CEcritListe = kvlistesessai::CEcritEssai;

// Fields 1 to 22 of a record of that version (no special line, no filter).
CEcritListe DebutListe(int32_t nVersion) {
    CEcritListe e;
    e.w(nVersion).w(1).w(1).w(0).t(L"").t(L"").t(L"").w(1).t(L"").t(L"").w(0).w(1).w(0).w(1).w(1).w(1).w(0);
    e.w(0).w(1).w(0).w(0);
    return e;
}

}  // namespace test_enregistrement_liste

using namespace test_enregistrement_liste;

// Records of the fixture writer and hand-made ones, each read to its end.
TEST(ChampListeEnregistrement, Lecture) {
    // 612: the size field and nothing after it.
    CEcritListe e612 = DebutListe(612);
    const size_t nPos = e612.n();
    e612.w(0);
    e612.Patch(nPos, static_cast<int32_t>(e612.n() - nPos));
    // 623 formatted, with an integer mask: fields 36 to 39, not 40 and 41.
    CEcritListe e623 = DebutListe(623);
    const size_t nPos623 = e623.n();
    // Size, fields 24 to 34 (access mode 1, mobile-style 1), formatted.
    e623.w(0).w(0).w(0).w(0).w(1).w(0).w(-1).w(1).w(1).w(0).w(1).w(1).w(1);
    e623.w(3).w(1).w(16).w(0).t(L"HHMM");
    e623.Patch(nPos623, static_cast<int32_t>(e623.n() - nPos623));
    // 623 unformatted: field 35 is 0 and nothing of 36 to 39 follows.
    CEcritListe e623n = DebutListe(623);
    const size_t nPos623n = e623n.n();
    e623n.w(0).w(0).w(0).w(0).w(1).w(0).w(-1).w(1).w(1).w(0).w(1).w(1).w(0);
    e623n.Patch(nPos623n, static_cast<int32_t>(e623n.n() - nPos623n));

    PListeEnr p624 = pListeEnr();
    bool bAuBout = false;
    const std::vector<uint8_t> v624 = FixtureListe("liste624");
    ASSERT_FALSE(v624.empty());
    ASSERT_EQ(nLitListe(*p624, v624, &bAuBout), 0);
    EXPECT_TRUE(bAuBout);
    EXPECT_EQ(p624->nGetVersionLue(), 624u);
    EXPECT_TRUE(p624->bMultiSelection());
    EXPECT_EQ(p624->nModeAcces(), 2);
    EXPECT_STREQ(p624->sGetContenuInitial().pszGet(), L"un\r\ndeux");
    EXPECT_EQ(p624->sFichier(), L"CLIENT");
    EXPECT_EQ(p624->sRubriqueLue(), L"NOM");
    EXPECT_TRUE(p624->bTriee());
    EXPECT_EQ(p624->nColonnes(), 2);
    EXPECT_TRUE(p624->bGetUseValSpecialUser());
    EXPECT_EQ(p624->sSpecial(), L"<Tous>|0");
    EXPECT_EQ(p624->clGetFiltre().nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_EQ((sTexteFiltre(p624->clGetFiltre())), L"DUP");
    EXPECT_EQ(p624->nMaxEnreg(), 500);
    EXPECT_EQ(p624->nOptionTri(), 3);
    EXPECT_EQ(p624->nMobile(), 1);
    EXPECT_TRUE(p624->bEstListeFormate());
    EXPECT_EQ(p624->nTypeSaisie(), 2);
    EXPECT_EQ((sTexteFiltre(p624->clMasque())), L"JJ/MM/AAAA");
    EXPECT_EQ(p624->sFormat(), L"AAAAMMJJ");
    EXPECT_TRUE(p624->bScrollRapide());
    EXPECT_TRUE(p624->bIndexAlpha());
    // The list made its view, whose mask is the date mask read with the
    // stored format read.
    auto Formate = [](CChampListe& cl, const wchar_t* psz) -> std::wstring {
        auto* pclVue = dynamic_cast<CVueChampListe_Win32*>(cl.pclGetVue());
        if (!pclVue || !pclVue->pclGetMasque()) return L"<none>";
        CTString sSortie;
        pclVue->pclGetMasque()->Formate(psz, &sSortie, nullptr);
        return sSortie.pszGet();
    };
    EXPECT_EQ(Formate(*p624, L"20240131"), L"31/01/2024");
    // A list with a view that reads an unformatted record shows no mask.
    {
        bool b = false;
        ASSERT_EQ(nLitListe(*p624, e623n.v(), &b), 0);
        EXPECT_FALSE(p624->bEstListeFormate());
        EXPECT_EQ(Formate(*p624, L"20240131"), L"<none>");
    }

    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        int nMode, bValeurEstgLien, nMobile, nTypeSaisie;
        bool bFormate;
    } cas[] = {
        // Stored item set, memory-list field 0: direct access, value is stored value.
        {"602", FixtureListe("liste602"), 1, 1, -1, 0, false},
        {"611, no size", FixtureListe("liste611"), 0, 0, -1, 0, false},
        {"612, the size and nothing after", e612.v(), 0, 0, -1, 0, false},
        {"623 formatted", e623.v(), 1, 0, 1, 3, true},
        {"623 unformatted", e623n.v(), 1, 0, 1, 0, false},
        {"700, later fields skipped", FixtureListe("liste700"), 0, 0, -1, 0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        ASSERT_FALSE(c.v.empty());
        PListeEnr p = pListeEnr();
        EXPECT_EQ(nLitListe(*p, c.v, &bAuBout), 0);
        EXPECT_TRUE(bAuBout);
        EXPECT_EQ(p->nModeAcces(), c.nMode);
        EXPECT_EQ(p->bValeurEstgLien(), c.bValeurEstgLien != 0);
        EXPECT_EQ(p->nMobile(), c.nMobile);
        EXPECT_EQ(p->nTypeSaisie(), c.nTypeSaisie);
        EXPECT_EQ(p->bEstListeFormate(), c.bFormate);
        EXPECT_FALSE(p->bGetUseValSpecialUser());
    }
    PListeEnr p611 = pListeEnr();
    nLitListe(*p611, FixtureListe("liste611"));
    EXPECT_EQ(p611->clGetFiltre().nGetTypeCode(), ANYTYPE_KLI4);
    EXPECT_EQ(nGetINTFromCAny(p611->clGetFiltre()), 42);
}

// What the writer writes reads back, the filter in each stored form: the
// text types as a text, the raw types as themselves; a value the record
// cannot hold (an object) as no filter.
TEST(ChampListeEnregistrement, AllerRetourEtFiltres) {
    auto Entier = [](int n) { CAny c; SetCAnyEntier(&c, n); return c; };
    auto Texte = [](const wchar_t* psz) { CAny c; SetCAnyTexte(&c, psz); return c; };
    CAny clCar;
    const wchar_t cCar = L'Z';
    clCar.__SetType(ANYTYPE_KLCARW);
    clCar.SetValue(&cCar);
    CAny clReel;
    clReel.__SetType(ANYTYPE_KLR8);
    const double d = 2.5;
    clReel.SetValue(&d);
    CAny clBin;
    clBin.__SetType(ANYTYPE_KLBIN);
    const uint8_t aby[3] = {1, 0, 2};
    clBin.SetValue(aby, 3);
    CAny clEmprunt;
    clEmprunt.__SetType(ANYTYPE_KLBUFFER);
    clEmprunt.SetValue(aby, 3);
    struct Cas {
        const char* pszNom;
        CAny cl;
        int nType;
        std::wstring sTexte;
    } cas[] = {
        {"empty", CAny(), 0, L""},
        {"text", Texte(L"Dupont"), ANYTYPE_KLDSTRW, L"Dupont"},
        {"wide character, as a text", clCar, ANYTYPE_KLDSTRW, L"Z"},
        {"integer", Entier(-7), ANYTYPE_KLI4, L"-7"},
        {"real", clReel, ANYTYPE_KLR8, L"2.5"},
        {"binary", clBin, ANYTYPE_KLBIN, L""},
        // Borrowed bytes come back as bytes the value owns.
        {"borrowed bytes", clEmprunt, ANYTYPE_KLBIN, L""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        PListeEnr p = pListeEnr();
        p->SetMultiSelection(true);
        p->SetUseValSpecialUser(true, L"<Aucun>", L"-1");
        p->SetFiltre(c.cl);
        p->xSet_PropTypeSaisie(Entier(1), nullptr);
        CKVBuffer b;
        p->SerialiseListe(b);
        const size_t nEcrit = b.nGetSize();
        b.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        PListeEnr q = pListeEnr();
        q->xDeserialiseListe(b);
        EXPECT_EQ(b.nGetOffset(), nEcrit);
        EXPECT_EQ(q->nGetVersionLue(), 624u);
        EXPECT_TRUE(q->bMultiSelection());
        EXPECT_EQ(q->sSpecial(), L"<Aucun>|-1");
        EXPECT_TRUE(q->bEstListeFormate());
        ASSERT_EQ(q->clGetFiltre().nGetTypeCode(), c.nType);
        if (c.nType == ANYTYPE_KLBIN) {
            TAILLEANY n = 0;
            q->clGetFiltre().nGetDataSize(&n);
            EXPECT_EQ(n, 3u);
            // Still readable once the record's buffer is gone.
            CKVBuffer b2;
            q->SerialiseListe(b2);
            EXPECT_EQ(b2.nGetSize(), nEcrit);
        } else if (c.nType) {
            EXPECT_EQ((sTexteFiltre(q->clGetFiltre())), c.sTexte);
        }
    }
}

// Refused records: nothing of the list changes before the version is
// checked; sizes that do not match give 10011 with the reader at the end.
TEST(ChampListeEnregistrement, EnregistrementsFautifs) {
    CEcritListe eCoupe = DebutListe(624);
    // A fixed-size filter whose size does not match its type.
    CEcritListe eFixeDebut;
    eFixeDebut.w(624).w(1).w(1).w(0).t(L"").t(L"").t(L"").w(1).t(L"").t(L"").w(0).w(1).w(0).w(1).w(1).w(1).w(0);
    eFixeDebut.w(ANYTYPE_KLI4).w(3).w(0x00010203);
    // A size that announces more than the buffer holds, and one that is
    // smaller than what the fields take.
    CEcritListe eLong = DebutListe(612);
    eLong.w(1000);
    CEcritListe eCourt = DebutListe(613);
    eCourt.w(4).w(0);
    struct Cas {
        const char* pszNom;
        std::vector<uint8_t> v;
        int nErreur;
        bool bAuBout;
    } cas[] = {
        {"version 601", DebutListe(601).v(), 10014, false},
        {"version 712", DebutListe(712).v(), 10084, false},
        {"cut short", eCoupe.v(), 10011, true},
        {"raw filter longer than the bytes left", FixtureListe("liste_filtre_long"), 10011, true},
        {"fixed-size filter of another size", eFixeDebut.v(), 10011, false},
        {"size past the buffer", eLong.v(), 10011, true},
        // The reader goes back to the announced end.
        {"size smaller than the fields", eCourt.v(), 10011, false},
        {"nothing at all", {}, 10011, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        PListeEnr p = pListeEnr();
        p->xnListeAjoute(L"garde");
        p->SetMultiSelection(false);
        p->ListeSelect(0);
        bool bAuBout = false;
        EXPECT_EQ(nLitListe(*p, c.v, &bAuBout), c.nErreur);
        if (c.bAuBout) EXPECT_TRUE(bAuBout);
        EXPECT_EQ(p->nListeOccurrence(), 1);
        EXPECT_TRUE(p->bIsSelected(0));
        if (c.nErreur != 10011) EXPECT_FALSE(p->bMultiSelection());
        if (std::strcmp(c.pszNom, "fixed-size filter of another size") == 0)
            EXPECT_EQ(p->clGetFiltre().nGetTypeCode(), 0);
    }
}

// ---------------------------------------------------------------------------
// Persistence

namespace test_enregistrement_liste {

class PersistanceListe : public kvchampessai::CFenetrePersistanceEssai {
protected:
    CChampListe* pclAjoute(int nLignes, bool bMulti) {
        auto* pcl = new CChampListe();
        EXPECT_GE(pcl->hResInit(), 0);
        pcl->SetName(L"LSB_Liste");
        kvchampessai::PlaceChamp(pcl, 10, 10, 200, 150);
        pcl->SetQWID(0x7900 + ++m_nChamps);
        m_pclFen->vAddChampEx(pcl, 0);
        pcl->nRelease();
        EXPECT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(m_pclFen->pGetFenetre()), 1, nullptr, nullptr));
        for (int i = 0; i < nLignes; ++i) pcl->xnListeAjoute(CTString((L"ligne " + std::to_wstring(i)).c_str()));
        pcl->SetMultiSelection(bMulti);
        CAny cl;
        SetCAnyBooleen(&cl, true);
        pcl->xSet_PropMemoriserLaValeur(cl, nullptr);
        return pcl;
    }
    int m_nChamps = 0;
};

}  // namespace test_enregistrement_liste

// A multi-selection of lines 3, 0 and 12 keeps them in that order and
// reads back into the same lines; pieces that are not numbers or name lines
// that are gone are skipped; 2001 lines selected keep nothing.
TEST_F(PersistanceListe, MultiSelection) {
    CChampListe* pcl = pclAjoute(2100, true);
    for (long n : {3L, 0L, 12L}) pcl->ListeSelectPlus(n);
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"3,0,12");
    EXPECT_EQ(sPersiste(pcl, L"ValAff"), L"<absent>");
    pcl->ListeSelect(-1);
    pcl->vRestaureValeurPersistante();
    EXPECT_EQ(pcl->nListeSelect(0), 3);
    EXPECT_EQ(pcl->nListeSelect(1), 0);
    EXPECT_EQ(pcl->nListeSelect(2), 12);
    EXPECT_EQ(pcl->nGetNbSelection(), 3);

    CAny cl;
    SetCAnyTexte(&cl, L"7,x,,5,99999,-1, 2 ,3x,18446744073709551617");
    pcl->_vSetValeurPourPersistance(cl);
    EXPECT_EQ(pcl->nGetNbSelection(), 3);
    EXPECT_EQ(pcl->nListeSelect(0), 7);
    EXPECT_EQ(pcl->nListeSelect(1), 5);
    EXPECT_EQ(pcl->nListeSelect(2), 2);
    EXPECT_FALSE(pcl->bIsSelected(0));

    pcl->ListeSelectionneTout(0);
    pcl->ListeSelectMoins(0);
    pcl->ListeSelectMoins(1);
    ASSERT_GT(pcl->nGetNbSelection(), 2000);
    CAny clAvant;
    SetCAnyTexte(&clAvant, L"avant");
    CAny clValeur = clAvant;
    pcl->_vGetValeurPourPersistance(&clValeur);
    EXPECT_EQ((sTexteFiltre(clValeur)), L"avant");
}

// A single selection keeps its line's displayed text beside the value; a
// line that now shows another text refuses the value, and so does a
// changed configuration check sum.
TEST_F(PersistanceListe, SelectionSimpleEtValAff) {
    CChampListe* pcl = pclAjoute(8, false);
    pcl->ListeSelect(5);
    pcl->vSauveValeurPersistante();
    EXPECT_EQ(sPersiste(pcl, L"Val"), L"6");
    EXPECT_EQ(sPersiste(pcl, L"ValAff"), L"ligne 5");
    EXPECT_TRUE(pcl->_vbMarquePersistanceOK());
    pcl->ListeSelect(1);
    pcl->vRestaureValeurPersistante();
    EXPECT_TRUE(pcl->bIsSelected(5));

    pcl->ListeModifie(5, L"autre");
    EXPECT_FALSE(pcl->_vbMarquePersistanceOK());
    pcl->ListeSelect(1);
    pcl->vRestaureValeurPersistante();
    EXPECT_TRUE(pcl->bIsSelected(1));
    EXPECT_FALSE(pcl->bIsSelected(5));
    // The same text again is accepted; a line that is gone, or a value
    // that is not a number, is not.
    pcl->ListeModifie(5, L"ligne 5");
    EXPECT_TRUE(pcl->_vbMarquePersistanceOK());
    Persiste(pcl, L"Val", L"9");
    EXPECT_FALSE(pcl->_vbMarquePersistanceOK());
    Persiste(pcl, L"Val", L"six");
    EXPECT_FALSE(pcl->_vbMarquePersistanceOK());
    Persiste(pcl, L"Val", L"6");
    Persiste(pcl, L"Checksum", L"1");
    EXPECT_FALSE(pcl->_vbMarquePersistanceOK());
    CTString s;
    pcl->_vCalcCheckSumConfiguration(s);
    EXPECT_EQ(CListeLue::s(s), std::to_wstring(pcl->_nGetBaseCheckSumConfiguration()));
}
