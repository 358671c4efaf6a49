// The names of a control held by the control container when it is a super
// control: the super control's full name, a point and the control's name,
// and the key of the control's persistent values under the super control's.
#include <gtest/gtest.h>

#include <string>

#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/ChampConteneurChamp.h"

using namespace kvchampessai;

namespace {

// The container control of a type id, without a widget.
class CSuperChampEssai : public CChampConteneurChamp {
public:
    explicit CSuperChampEssai(int nId) : m_nId(nId) {}
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return m_nId; }
    uint32_t dwGetId() override { return static_cast<uint32_t>(m_nId); }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override {
        return nullptr;
    }

private:
    int m_nId;
};

std::wstring sNomComplet(CChamp& cl) {
    CTString s;
    cl.GetNomComplet(s);
    return s.pszGet();
}

TEST(NomsConteneurChamp, ControleDansUnSuperChamp) {
    CFenPrincipaleEssai clFen;
    clFen.SetName(L"FEN");
    // 40: a super control; 39: a container control that is not one.
    for (int nId : {40, 39}) {
        auto* pclSC = new CSuperChampEssai(nId);
        pclSC->SetName(L"SC");
        clFen.vAddChampEx(pclSC, 0);
        pclSC->nRelease();
        auto* pcl = new CChampEssai(2);
        pcl->bSansWidget = true;
        pcl->SetName(L"SAISIE");
        pclSC->vAddChampEx(pcl, 0);
        pcl->nRelease();
        CTString sCle;
        pcl->_GetNomCleConfiguration(sCle);
        if (nId == 40) {
            EXPECT_EQ(sNomComplet(*pcl), L"FEN.SC.SAISIE");
            EXPECT_EQ(pcl->pclGetChampSuperChampOwner(), pclSC);
            EXPECT_EQ(std::wstring(sCle.pszGet()), L"FEN\\SC\\SAISIE");
        } else {
            EXPECT_EQ(sNomComplet(*pcl), L"FEN.SAISIE");
            EXPECT_EQ(pcl->pclGetChampSuperChampOwner(), nullptr);
            EXPECT_EQ(std::wstring(sCle.pszGet()), L"FEN\\SAISIE");
        }
        clFen.vDelChampEx(pclSC, 0);
    }
}

}  // namespace
