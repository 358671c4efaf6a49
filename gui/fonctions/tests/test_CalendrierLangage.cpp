// The language's calendar and public-holiday functions: descriptions cut at
// CR LF and refused from the first bad piece on (10417), a date tested
// before any holiday was declared (10418), dates of another length, the
// selected days of a calendar by rank, and another control given where a
// calendar is expected (10416).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/JourFerie.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_calendrier_langage {

template <class T>
struct Lache {
    void operator()(T* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
template <class T>
using PChamp = std::unique_ptr<T, Lache<T>>;

class CalendrierLangage : public ::testing::Test {
protected:
    void SetUp() override {
        CComposanteOBJ::s_pclGetApplicationQT();
        ASSERT_TRUE(OBJ_bCreeExe());
        m_pclFeries = gpclExe->pclGetTableauJourFeries();
        ASSERT_NE(m_pclFeries, nullptr);
        // A table nobody declared into yet.
        m_pclFeries->SupprimeTout();
        m_pclFeries->m_dwDefini = 0;
    }
    void TearDown() override { m_clModule.RAZError(); }

    unsigned nErreur(std::wstring* psMessage = nullptr) {
        CXError* pcl = m_clModule.pclGetError();
        const unsigned n = pcl && pcl->bEstErreur() ? pcl->nGetUserErrorCode() : 0;
        if (psMessage) *psMessage = pcl && pcl->pszGetUserMessage() ? pcl->pszGetUserMessage() : L"";
        m_clModule.RAZError();
        return n;
    }
    std::wstring sListe() {
        const CXYString<wchar_t> s = m_clModule.JourFerieListe();
        return s.pszGet() ? s.pszGet() : L"";
    }
    static PChamp<CChampCalendrier> pCalendrier() {
        auto* p = new CChampCalendrier();
        EXPECT_GE(p->hResInit(), 0);
        p->SetName(L"CAL");
        return PChamp<CChampCalendrier>(p);
    }

    CComposanteOBJ m_clModule;
    CTableauJourFeries* m_pclFeries = nullptr;
};

// Pieces are cut at CR LF and taken in order: two characters or four to
// eight are added; the first other piece raises 10417 with its text and
// the rest is not read, what came before staying in the table.
TEST_F(CalendrierLangage, JourFerieAjoutePieces) {
    struct {
        const wchar_t* pszTexte;
        const wchar_t* pszListe;  // the table afterwards
        const wchar_t* pszRefuse;  // the piece 10417 names, null for none
    } cas[] = {
        {L"0101\r\n0501\r\nX", L"0101\r\n0501", L"X"},
        {L"0101\r\n123\r\n0501", L"0101", L"123"},
        {L"@1", L"@1", nullptr},
        {L"20240101\r\n05?2?0", L"20240101\r\n05?2?0", nullptr},
        {L"0101\r\n123456789", L"0101", L"123456789"},
        {L"0101\r\n\r\n0501", L"0101", L""},
        {L"", L"", L""},
        // A lone line feed is no cut: "0101\n0501" is one piece of 9.
        {L"0101\n0501", L"", L"0101\n0501"},
    };
    for (const auto& c : cas) {
        m_pclFeries->SupprimeTout();
        m_clModule.JourFerieAjoute(c.pszTexte);
        std::wstring sMessage;
        const unsigned n = nErreur(&sMessage);
        EXPECT_EQ(n, c.pszRefuse ? 10417u : 0u) << testing::PrintToString(std::wstring(c.pszTexte));
        if (c.pszRefuse && *c.pszRefuse)
            EXPECT_NE(sMessage.find(c.pszRefuse), std::wstring::npos) << testing::PrintToString(sMessage);
        EXPECT_EQ(sListe(), c.pszListe) << testing::PrintToString(std::wstring(c.pszTexte));
    }
}

// Before any declaration JourFerie raises 10418 and answers false; once the
// table is declared (even emptied) a date of 8 characters is tested and any
// other length is false without an error.
TEST_F(CalendrierLangage, JourFerieTest) {
    EXPECT_EQ(m_clModule.JourFerie(L"20240101"), 0);
    EXPECT_EQ(nErreur(), 10418u);

    m_clModule.JourFerieSupprimeTout();
    EXPECT_EQ(m_clModule.JourFerie(L"20240101"), 0);
    EXPECT_EQ(nErreur(), 0u);

    m_clModule.JourFerieAjoute(L"0101\r\n@1");
    ASSERT_EQ(nErreur(), 0u);
    struct {
        const wchar_t* pszDate;
        int nAttendu;
    } cas[] = {
        {L"20240101", 1}, {L"20240331", 1},  // Easter 2024
        {L"20240102", 0}, {L"2024010", 0},   // 7 characters
        {L"202401011", 0}, {L"0101", 0}, {L"", 0}, {nullptr, 0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(m_clModule.JourFerie(c.pszDate), c.nAttendu) << (c.pszDate ? "date" : "null");
        EXPECT_EQ(nErreur(), 0u);
    }
    m_clModule.JourFerieSupprimeTout();
    EXPECT_EQ(sListe(), L"");
    EXPECT_EQ(m_clModule.JourFerie(L"20240101"), 0);
    EXPECT_EQ(nErreur(), 0u);
}

// The selected days by rank in ascending order, an empty text past them;
// plus and minus change the selection; the position is the current date.
TEST_F(CalendrierLangage, SelectionParRang) {
    PChamp<CChampCalendrier> pcl = pCalendrier();
    CAny clVide, clMulti;
    SetCAnyTexte(&clVide, L"");
    SetCAnyEntier(&clMulti, 1);
    pcl->xSet_PropValeur(clVide, nullptr);
    pcl->xSet_PropMultiSelection(clMulti, nullptr);
    CFenCommunQT* pclCal = pcl.get();
    m_clModule.CalendrierSelectPlus(pclCal, L"20240315");
    m_clModule.CalendrierSelectPlus(pclCal, L"20240301");
    ASSERT_EQ(m_clModule.CalendrierSelectOccurrence(pclCal), 2);
    struct {
        int nRang;
        const wchar_t* pszAttendu;
    } cas[] = {{1, L"20240301"}, {2, L"20240315"}, {3, L""}, {0, L""}, {-1, L""}};
    for (const auto& c : cas) {
        const CXYString<wchar_t> s = m_clModule.CalendrierSelect(pclCal, c.nRang);
        EXPECT_EQ(std::wstring(s.pszGet() ? s.pszGet() : L""), c.pszAttendu) << c.nRang;
    }
    m_clModule.CalendrierSelectMoins(pclCal, L"20240301");
    EXPECT_EQ(m_clModule.CalendrierSelectOccurrence(pclCal), 1);
    const CXYString<wchar_t> sPos = m_clModule.CalendrierPosition(pclCal);
    EXPECT_EQ(std::wstring(sPos.pszGet() ? sPos.pszGet() : L""), pcl->pclGetDateCourante()->pszGet());
    EXPECT_EQ(nErreur(), 0u);
}

// Any other control, or none, raises 10416 naming the control, its type and
// the kind expected, and the function does nothing else.
TEST_F(CalendrierLangage, PasUnCalendrier) {
    CComposanteOBJ::s_pclGetApplicationQT();
    PChamp<CChampListe> pclListe(new CChampListe());
    ASSERT_GE(pclListe->hResInit(), 0);
    pclListe->SetName(L"LISTE");
    CFenCommunQT* pcl = pclListe.get();
    std::wstring sMessage;
    EXPECT_EQ(m_clModule.CalendrierSelectOccurrence(pcl), 0);
    EXPECT_EQ(nErreur(&sMessage), 10416u);
    EXPECT_NE(sMessage.find(L"LISTE"), std::wstring::npos) << testing::PrintToString(sMessage);
    const CTString sType = pclListe->clGetNomType();
    if (sType.pszGet() && *sType.pszGet()) EXPECT_NE(sMessage.find(sType.pszGet()), std::wstring::npos);
    const CXYString<wchar_t> s = m_clModule.CalendrierSelect(pcl, 1);
    EXPECT_EQ(std::wstring(s.pszGet() ? s.pszGet() : L""), L"");
    EXPECT_EQ(nErreur(), 10416u);
    m_clModule.CalendrierSelectPlus(pcl, L"20240301");
    EXPECT_EQ(nErreur(), 10416u);
    m_clModule.CalendrierSelectMoins(nullptr, L"20240301");
    EXPECT_EQ(nErreur(), 10416u);
    m_clModule.CalendrierPosition(pcl);
    EXPECT_EQ(nErreur(), 10416u);
}

}  // namespace test_calendrier_langage
