// The report engine's page export interfaces and the XSL sheet generator of
// a table: each named operation at its slot.
#include <gtest/gtest.h>

#include <vector>

#include "base/abi/IPageHTML.h"
#include "base/abi/IXSLTable.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::CJournalSlots;
using kvabitest::V;

namespace {

// Slots 0 to 2 carry version numbers, 6 the release, and the page operations run from 7 to 24,
// with one more at 27. Positions 3 to 5 and 25 to 26 belong to the interface and are not
// overridden, so the numbers after each gap depend on those places being kept.
class CFakePageHTML final : public IPageHTML {
public:
    CJournalSlots& m_journal;
    explicit CFakePageHTML(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int nGetVersion() override { return N(0), 0; }
    int nGetCompatSince() override { return N(1), 0; }
    int nGetDllNum_OBSOLETE() override { return N(2), 0; }
    // Returns nothing, unlike the release of the XSL table fake at the same slot 6, which returns
    // an int. The two interfaces begin alike but cannot stand in for each other.
    void Release() override { N(6); }
    bool bCreationPage(const wchar_t*, IParamPage*) override { return N(7), true; }
    bool bAjoutObjet(IParamObjet*) override { return N(8), true; }
    bool bFinPage() override { return N(9), true; }
    bool bSautPage() override { return N(10), true; }
    bool bMiseEnPage() override { return N(11), true; }
    bool bAnnulationPage() override { return N(12), true; }
    CXError* pclGetXError() override { return N(13), nullptr; }
    // From here the next three operations answer false where their neighbours answer true. The
    // tests do not compare these results; the slot number is what counts.
    bool bGetPrinterList(void*) override { return N(14), false; }
    bool bFinPageZone(IParamObjet*) override { return N(15), false; }
    bool bAjouteChampConteneurPageInterneSpeciale(IParamObjet*) override { return N(16), false; }
    IParamPage* vpclCreeParamPage() override { return N(17), nullptr; }
    IParamObjet* vpclCreeParamObjet() override { return N(18), nullptr; }
    void* vpiGetGenerationExport_OBSOLETE() override { return N(19), nullptr; }
    bool bChangeParamPage(IParamPage*) override { return N(20), true; }
    const void* vpiGetGenerationExportConst() override { return N(21), nullptr; }
    void* vpiGetModifieurPage() override { return N(22), nullptr; }
    void vDebutSousEtat() override { N(23); }
    void vFinSousEtat() override { N(24); }
    // Comes after two skipped positions, so it is the entry that reveals a filler lost or added
    // behind slot 24.
    IParamObjet* vpclGetOuCreeParam() override { return N(27), nullptr; }
};

// Nine operations at 0 to 8 without a gap. Reference counting takes the first two places, and the
// version comes third, whereas in the exporter the version comes first.
class CFakeParamPage final : public IParamPage {
public:
    CJournalSlots& m_journal;
    explicit CFakeParamPage(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    // Add and release both answer 1 without counting. The fake lives on the test's stack, so
    // release must not delete it.
    int vAddRef() override { return N(0), 1; }
    int vRelease() override { return N(1), 1; }
    int vnVersion() override { return N(2), 2; }
    stPARAMPAGE* vpstParam() override { return N(3), nullptr; }
    void* pclGetInstance() override { return N(4), nullptr; }
    void SetAlias(const wchar_t*) override { N(5); }
    const wchar_t* pszGetAlias() override { return N(6), nullptr; }
    void* vpiGetParamPDF() override { return N(7), nullptr; }
    void* vpiGetParamHTML() override { return N(8), nullptr; }
};

// Shares the head of the exporter: three version numbers, a gap at 3 to 5, then release at 6. The
// table operations fill 7 to 11.
class CFakeXSLTable final : public IXSLTable {
public:
    CJournalSlots& m_journal;
    explicit CFakeXSLTable(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int nGetVersion() override { return N(0), 1; }
    int nGetCompatSince() override { return N(1), 1; }
    // Returns 4 where the exporter's fake returns 0. Neither value is checked.
    int nGetDllNum_OBSOLETE() override { return N(2), 4; }
    int Release() override { return N(6), 0; }
    bool bSetNomTable(const wchar_t*, const wchar_t*) override { return N(7), true; }
    bool bAjouteColonne(const wchar_t*) override { return N(8), true; }
    bool bGenereFeuilleXSL(const wchar_t*) override { return N(9), true; }
    CXError* pclGetError() override { return N(10), nullptr; }
    bool bSetEncodage(const wchar_t*) override { return N(11), true; }
};

// Covers slots 0 to 122 without a gap, mostly as setter and getter pairs. In so long a run one
// declaration added, dropped or swapped shifts all that follow, and the first wrong number points
// to the place of the change.
class CFakeParamObjet final : public IParamObjet {
public:
    CJournalSlots& m_journal;
    explicit CFakeParamObjet(CJournalSlots& j) : m_journal(j) {}
    void N(int n) { m_journal.Note(n); }
    int vAddRef() override { return N(0), 1; }
    int vRelease() override { return N(1), 1; }
    int vnVersion() override { return N(2), 4; }
    stPARAMEXPORT* vpstParam() override { return N(3), nullptr; }
    // The pairs begin here, with the setter at an even slot and its getter at the next odd one.
    // This holds up to 93, so in that range the parity of a number tells which half of a pair it
    // is.
    void SetTypeObjet(eTYPEOBJET) override { N(4); }
    // Empty braces give the zero value of the return type, here and in the getters below. Setters
    // store nothing, so a getter does not give back what was set.
    eTYPEOBJET eGetTypeObjet() override { return N(5), eTYPEOBJET{}; }
    void SetInfoChampImpression(IInfoChampImpression*) override { N(6); }
    IInfoChampImpression* piGetInfoChampImpression() override { return N(7), nullptr; }
    void SetPosX(int) override { N(8); }
    int nGetPosX() override { return N(9), int{}; }
    void SetPosY(int) override { N(10); }
    int nGetPosY() override { return N(11), int{}; }
    // The flag sits between the two corners: X and Y are at 8 to 11, X2 and Y2 at 14 to 17.
    void SetPositCSS(bool) override { N(12); }
    bool bGetPositCSS() override { return N(13), bool{}; }
    void SetPosX2(int) override { N(14); }
    int nGetPosX2() override { return N(15), int{}; }
    void SetPosY2(int) override { N(16); }
    int nGetPosY2() override { return N(17), int{}; }
    void SetEpaisseur(int) override { N(18); }
    int nGetEpaisseur() override { return N(19), int{}; }
    void SetZOrder(int) override { N(20); }
    int nGetZOrder() override { return N(21), int{}; }
    void SetNbLigne(int) override { N(22); }
    int nGetNbLigne() override { return N(23), int{}; }
    void SetXArroundi(int) override { N(24); }
    int nGetXArroundi() override { return N(25), int{}; }
    void SetYArroundi(int) override { N(26); }
    int nGetYArroundi() override { return N(27), int{}; }
    void SetDPI(int) override { N(28); }
    int nGetDPI() override { return N(29), int{}; }
    void SetLibPosX(int) override { N(30); }
    int nGetLibPosX() override { return N(31), int{}; }
    void SetLibPosY(int) override { N(32); }
    int nGetLibPosY() override { return N(33), int{}; }
    void SetLibLargeur(int) override { N(34); }
    int nGetLibLargeur() override { return N(35), int{}; }
    void SetLibHauteur(int) override { N(36); }
    int nGetLibHauteur() override { return N(37), int{}; }
    void SetStyle(IStyleCSS*) override { N(38); }
    IStyleCSS* piGetStyle() override { return N(39), nullptr; }
    void SetStyleLibelle(IStyleCSS*) override { N(40); }
    IStyleCSS* piGetStyleLibelle() override { return N(41), nullptr; }
    void SetStyleImagePNT(CStyleImage*) override { N(42); }
    CStyleImage* pclGetStyleImagePNT() override { return N(43), nullptr; }
    void SetLargeurBord(int) override { N(44); }
    int nGetLargeurBord() override { return N(45), int{}; }
    // Colours travel as uint32_t, while the border width just before is an int. The slot numbering
    // is the same for both.
    void SetCouleurBord(uint32_t) override { N(46); }
    uint32_t coGetCouleurBord() override { return N(47), uint32_t{}; }
    void SetTypeBouton(int) override { N(48); }
    int nGetTypeBouton() override { return N(49), int{}; }
    void SetModeleAnnotation(void*) override { N(50); }
    void* pGetModeleAnnotation() override { return N(51), nullptr; }
    void SetLibelle(const wchar_t*) override { N(52); }
    const wchar_t* pszGetLibelle() override { return N(53), nullptr; }
    void SetMultiligne(bool) override { N(54); }
    bool bGetMultiligne() override { return N(55), bool{}; }
    void SetLargeur(int) override { N(56); }
    int nGetLargeur() override { return N(57), int{}; }
    void SetHauteur(int) override { N(58); }
    int nGetHauteur() override { return N(59), int{}; }
    void SetHauteurLigne(int) override { N(60); }
    int nGetHauteurLigne() override { return N(61), int{}; }
    void SetSensEcriture(int) override { N(62); }
    int nGetSensEcriture() override { return N(63), int{}; }
    void SetContenuInitial(const wchar_t*) override { N(64); }
    const wchar_t* pszGetContenuInitial() override { return N(65), nullptr; }
    void SetMasque(const wchar_t*) override { N(66); }
    const wchar_t* pszGetMasque() override { return N(67), nullptr; }
    void SetTypeSaisie(int) override { N(68); }
    int nGetTypeSaisie() override { return N(69), int{}; }
    void SetLigne(uint32_t) override { N(70); }
    uint32_t dwGetLigne() override { return N(71), uint32_t{}; }
    void SetColonne(uint32_t) override { N(72); }
    uint32_t dwGetColonne() override { return N(73), uint32_t{}; }
    void SetLien(const wchar_t*) override { N(74); }
    const wchar_t* pszGetLien() override { return N(75), nullptr; }
    void SetDestinationLien(const wchar_t*) override { N(76); }
    const wchar_t* pszGetDestinationLien() override { return N(77), nullptr; }
    void SetImage(IImage*) override { N(78); }
    IImage* piGetImage() override { return N(79), nullptr; }
    void SetFichierImage(const wchar_t*) override { N(80); }
    const wchar_t* pszGetFichierImage() override { return N(81), nullptr; }
    void SetIntLargeur(int) override { N(82); }
    int nGetIntLargeur() override { return N(83), int{}; }
    void SetIntHauteur(int) override { N(84); }
    int nGetIntHauteur() override { return N(85), int{}; }
    void SetIntPosX(int) override { N(86); }
    int nGetIntPosX() override { return N(87), int{}; }
    void SetIntPosY(int) override { N(88); }
    // Completes the pair opened by SetIntPosY at 88, though its name differs from the setter's. It
    // must stay at 89.
    int nGetCalculIntPosY() override { return N(89), int{}; }
    void SetNom(const wchar_t*) override { N(90); }
    const wchar_t* pszGetNom() override { return N(91), nullptr; }
    void SetContenu(CKVBuffer*) override { N(92); }
    CKVBuffer* pclGetContenu() override { return N(93), nullptr; }
    // A getter without a setter. It takes one position, so from 95 on the setters fall on odd
    // slots and the getters on even ones.
    bool bGetContenuKVBuffer() override { return N(94), bool{}; }
    void SetDebutContenu(uint32_t) override { N(95); }
    uint32_t dwGetDebutContenu() override { return N(96), uint32_t{}; }
    void SetFlagCarContenu(bool) override { N(97); }
    // Answers for SetFlagCarContenu at 97 and returns a bool. The character count as a number is a
    // separate operation, dwGetNbCarContenu at 114.
    bool bGetNbCarContenu() override { return N(98), bool{}; }
    void SetDC(void*) override { N(99); }
    void* hGetDC() override { return N(100), nullptr; }
    void SetImagePNT(IImagePNT*) override { N(101); }
    IImagePNT* piGetImagePNT() override { return N(102), nullptr; }
    void SetLargeurRef(int) override { N(103); }
    int nGetLargeurRef() override { return N(104), int{}; }
    void SetHauteurRef(int) override { N(105); }
    int nGetHauteurRef() override { return N(106), int{}; }
    void SetParamCodeBarre(CParamCodeBarre*) override { N(107); }
    CParamCodeBarre* pclGetParamCodeBarre() override { return N(108), nullptr; }
    void SetCodeBarre(bool) override { N(109); }
    bool bGetCodeBarre() override { return N(110), bool{}; }
    void SetPeintre(IPeintre*) override { N(111); }
    IPeintre* piGetPeintre() override { return N(112), nullptr; }
    // Opens a group of three: the setter at 113, its getter at 114 and the content size at 115.
    void SetNbCarContenu(uint32_t) override { N(113); }
    uint32_t dwGetNbCarContenu() override { return N(114), uint32_t{}; }
    // The second getter without a setter. It restores the first rhythm, so the pairs from 116 on
    // start at an even slot again.
    uint32_t dwGetTailleContenu() override { return N(115), uint32_t{}; }
    void SetKLFiligrane(IKLFiligrane*) override { N(116); }
    IKLFiligrane* piGetKLFiligrane() override { return N(117), nullptr; }
    void SetIssuDeRTF(bool) override { N(118); }
    bool bEstIssuDeRTF() override { return N(119), bool{}; }
    // Unlike the setters above, it returns a pointer as well as taking one. The fake gives back
    // null, and the returned value is not examined.
    IExportChamp* vpiSetExportChamp(IExportChamp*) override { return N(120), nullptr; }
    IExportChamp* vpiGetExportChamp() override { return N(121), nullptr; }
    // The last position. Being called correctly at 122 confirms the count of everything declared
    // before it.
    void Clone(IParamObjet*) override { N(122); }
};

TEST(IPageHTML, ExporterSlots) {
    CJournalSlots j;
    CFakePageHTML f(j);
    // The gaps at 3 to 5 and 25 to 26 are not listed, so this test does not call them. The
    // operations behind them, 6 and 27, confirm that they are there.
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {
        KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(6), KV_SLOT(7, V, V), KV_SLOT(8, V), KV_SLOT(9), KV_SLOT(10),
        KV_SLOT(11), KV_SLOT(12), KV_SLOT(13), KV_SLOT(14, V), KV_SLOT(15, V), KV_SLOT(16, V), KV_SLOT(17),
        KV_SLOT(18), KV_SLOT(19), KV_SLOT(20, V), KV_SLOT(21), KV_SLOT(22), KV_SLOT(23), KV_SLOT(24), KV_SLOT(27),
    }), "");
}

TEST(IPageHTML, ParameterSlots) {
    CJournalSlots j;
    CFakeParamPage p(j);
    EXPECT_EQ(kvabitest::sVerifieSlots(&p, j, {
        KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(4), KV_SLOT(5, V), KV_SLOT(6), KV_SLOT(7), KV_SLOT(8),
    }), "");
    // The object parameters: the setter of each field takes one argument.
    CFakeParamObjet o(j);
    // Begins with the seven entries that do not fit the loop below: 0 to 3 and 121 take no
    // argument, while 120 and 122 take one and simply close the table.
    std::vector<kvabitest::STAppelSlot> tab = {KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(3), KV_SLOT(120, V),
                                               KV_SLOT(121), KV_SLOT(122, V)};
    // Adds 4 to 119, which makes 116 entries; with the seven above that is 123, one for each slot
    // from 0 to 122. Setters and getters in this range are given the same single argument. An
    // operation with a longer argument list would need an entry of its own outside the loop.
    for (int n = 4; n < 120; ++n) tab.push_back(KV_SLOT(n, V));
    // The journal was already used by the page parameters, whose numbers 0 to 8 also occur here.
    // Both fakes can share it because they are checked one after the other.
    EXPECT_EQ(kvabitest::sVerifieSlots(&o, j, tab), "");
}

TEST(IXSLTable, Slots) {
    CJournalSlots j;
    CFakeXSLTable f(j);
    // Slot 7 is the one entry with two arguments, as bSetNomTable takes two texts. The reading of
    // the error at 10 takes none and sits between operations that take one.
    EXPECT_EQ(kvabitest::sVerifieSlots(&f, j, {
        KV_SLOT(0), KV_SLOT(1), KV_SLOT(2), KV_SLOT(6), KV_SLOT(7, V, V), KV_SLOT(8, V), KV_SLOT(9, V), KV_SLOT(10),
        KV_SLOT(11, V),
    }), "");
}

}  // namespace
