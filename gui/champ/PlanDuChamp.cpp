// The plane membership of a control: its tests, the Plan property and its
// part of the control record.
#include "gui/champ/PlanDuChamp.h"

#include <algorithm>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/TStringArray.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/champ/detail/NumerosChamp.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

// The pieces of a Plan text: the first valid one is the main plane, the
// others further planes.
class CVisiteurPlans final : public ITemplateVisiteurPourTouteChaine<wchar_t> {
public:
    int vbVisite(long nIndice, const wchar_t* pDebut, int nLongueur) override {
        // An empty piece counts as 0 without being read, so it falls under the next test and is
        // skipped.
        const int nPlan = nLongueur > 0 && pDebut ? kvchamp::nLitNombre(pDebut) : 0;
        if (nPlan <= 0) return 1;
        // The position in the text decides, not the first valid piece: "0,3,5" leaves the main
        // plane at 0 and puts 3 and 5 in m_vAutres.
        if (nIndice == 0) m_nPrincipal = nPlan;
        else if (nPlan != m_nPrincipal) m_vAutres.push_back(nPlan);
        return 1;
    }
    int m_nPrincipal = 0;
    std::vector<int> m_vAutres;
};

}  // namespace

CPlanDuChamp::~CPlanDuChamp() { delete m_ptabPlans; }

// The array object stays allocated once made, so m_ptabPlans may be non-null with no entries; the
// readers treat both cases as zero further planes.
void CPlanDuChamp::_VideListe() {
    if (m_ptabPlans) m_ptabPlans->SupprimeToutEtLibere();
}

void CPlanDuChamp::_AjoutePlan(int nPlan) {
    if (!m_ptabPlans) m_ptabPlans = new CTTableau<int>(1, 30);
    // After the equal ones: the same order a stable sort of the list gives.
    const int* pDebut = m_ptabPlans->pGetData();
    const int n = m_ptabPlans->nGetNbElement();
    // Inserting 5 into 3,5,5,8 gives index 3, just before the 8. A null data pointer means there
    // is nothing to search, and the plane goes in at 0.
    const int i = pDebut ? static_cast<int>(std::upper_bound(pDebut, pDebut + n, nPlan) - pDebut) : 0;
    m_ptabPlans->xInsere(nPlan, i);
}

int CPlanDuChamp::nGetNbPlanSupplementaire() const { return m_ptabPlans ? m_ptabPlans->nGetNbElement() : 0; }

int CPlanDuChamp::nGetPlanSupplementaire(int i) const {
    const int* p = m_ptabPlans ? m_ptabPlans->pGet(i) : nullptr;
    return p ? *p : 0;
}

void CPlanDuChamp::CopieFrom(const CPlanDuChamp& clAutre) {
    // Without this test a copy onto itself would empty the very list the loop below reads.
    if (&clAutre == this) return;
    // Set before the loop, which filters the copied planes against the new main plane.
    m_nPlanPrincipal = clAutre.m_nPlanPrincipal;
    _VideListe();
    for (int i = 0; i < clAutre.nGetNbPlanSupplementaire(); ++i) {
        const int nPlan = clAutre.nGetPlanSupplementaire(i);
        if (nPlan != m_nPlanPrincipal) _AjoutePlan(nPlan);
    }
}

bool CPlanDuChamp::bEstVisibleDansPlan(int nPlan) const {
    // Main plane 0 answers before the list is looked at. With main plane 2 and further planes 3
    // and 5, plane 5 gives true and plane 4 false.
    if (m_nPlanPrincipal == 0 || nPlan == m_nPlanPrincipal) return true;
    for (int i = 0; i < nGetNbPlanSupplementaire(); ++i)
        if (nGetPlanSupplementaire(i) == nPlan) return true;
    return false;
}

bool CPlanDuChamp::bMemePlan(const CPlanDuChamp& clAutre) const {
    if (m_nPlanPrincipal != clAutre.m_nPlanPrincipal) return false;
    const int n = nGetNbPlanSupplementaire();
    if (n != clAutre.nGetNbPlanSupplementaire()) return false;
    // Comparing position by position is enough because _AjoutePlan keeps both lists sorted:
    // "2,5,3" and "2,3,5" compare equal, while "2,3" and "3,2" already differ by their main plane.
    for (int i = 0; i < n; ++i)
        if (nGetPlanSupplementaire(i) != clAutre.nGetPlanSupplementaire(i)) return false;
    return true;
}

bool CPlanDuChamp::bAucunPlanEnCommun(const CPlanDuChamp& clAutre) const {
    if (m_nPlanPrincipal == 0 || clAutre.m_nPlanPrincipal == 0) return false;
    if (m_nPlanPrincipal == clAutre.m_nPlanPrincipal) return false;
    const int nAutres = clAutre.nGetNbPlanSupplementaire();
    for (int i = 0; i < nGetNbPlanSupplementaire(); ++i) {
        const int nPlan = nGetPlanSupplementaire(i);
        if (nPlan == clAutre.m_nPlanPrincipal) return false;
        for (int j = 0; j < nAutres; ++j)
            if (nPlan == clAutre.nGetPlanSupplementaire(j)) return false;
    }
    // The loop above tests this control's further planes only; its main plane must still be looked
    // for among the other's further planes, notably when this control has none.
    for (int j = 0; j < nAutres; ++j)
        if (clAutre.nGetPlanSupplementaire(j) == m_nPlanPrincipal) return false;
    return true;
}

int CPlanDuChamp::nGetNumMaxPlan() const {
    int nMax = m_nPlanPrincipal;
    for (int i = 0; i < nGetNbPlanSupplementaire(); ++i) nMax = std::max(nMax, nGetPlanSupplementaire(i));
    return nMax;
}

void CPlanDuChamp::SetPropPlanSimpleInt(int nPlan) {
    m_nPlanPrincipal = nPlan;
    _VideListe();
}

void CPlanDuChamp::SetPropPlanMultiStr(const wchar_t* pszTexte) {
    // The pieces are gathered aside before the members change. For "2,5,3,2" the visitor ends with
    // main plane 2 and the others 5 and 3, which are stored as 3,5. A null text visits nothing and
    // gives main plane 0 with no further planes.
    CVisiteurPlans clVisiteur;
    if (pszTexte) __STRG_bPourTouteChaineSepareePar<wchar_t>(pszTexte, L",", clVisiteur);
    m_nPlanPrincipal = clVisiteur.m_nPrincipal;
    _VideListe();
    for (int nPlan : clVisiteur.m_vAutres)
        if (nPlan != m_nPlanPrincipal) _AjoutePlan(nPlan);
}

void CPlanDuChamp::SetPropPlan(const CAny& clValeur) {
    // Numeric types skip the text conversion, so a comma is looked for only in values of other
    // types. A text such as "3" has none and goes through the integer path.
    if (!kvchamp::bEstTypeNumerique(clValeur)) {
        CAny clTravail;
        int nOk = 0;
        // clTravail is lent to the conversion as work storage, so psz is used only inside this
        // block.
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        if (nOk && psz && std::wcschr(psz, L',')) return SetPropPlanMultiStr(psz);
    }
    SetPropPlanSimpleInt(nGetINTFromCAny(clValeur));
}

void CPlanDuChamp::GetPropPlanMultiStr(CXYString<wchar_t>& sTexte) const {
    sTexte.nPrintf(L"%d", m_nPlanPrincipal);
    for (int i = 0; i < nGetNbPlanSupplementaire(); ++i) sTexte.nAddPrintf(L",%d", nGetPlanSupplementaire(i));
}

void CPlanDuChamp::GetPropPlan(CAny* pclResultat) const {
    // The type of the result depends on the list: main plane 2 alone gives the integer 2, and with
    // 3 and 5 the text "2,3,5".
    if (nGetNbPlanSupplementaire() > 0) {
        CXYString<wchar_t> s;
        GetPropPlanMultiStr(s);
        return SetCAnyTexte(pclResultat, s.pszGet());
    }
    SetCAnyEntier(pclResultat, m_nPlanPrincipal);
}

void CPlanDuChamp::SerialiseCompatIntSimple(CKVBuffer& clBuffer) const { clBuffer << m_nPlanPrincipal; }

void CPlanDuChamp::Serialise(CKVBuffer& clBuffer) const {
    // Deserialise likewise reads nothing for main plane 0; the two tests must stay in step or the
    // rest of the record would be read out of place. The main plane itself is not written here.
    if (m_nPlanPrincipal == 0) return;
    const int32_t n = nGetNbPlanSupplementaire();
    clBuffer << n;
    for (int i = 0; i < n; ++i) clBuffer << static_cast<int32_t>(nGetPlanSupplementaire(i));
}

void CPlanDuChamp::Deserialise(int nPlanPrincipal, CKVBuffer& clBuffer) {
    // Emptied before the early return, so a control read with main plane 0 keeps no planes from
    // its former state.
    _VideListe();
    m_nPlanPrincipal = nPlanPrincipal;
    if (nPlanPrincipal == 0) return;
    const int32_t n = kvchamp::nLitNombreEntrees(clBuffer);
    for (int32_t i = 0; i < n; ++i) {
        int32_t nPlan = 0;
        clBuffer >> nPlan;
        // Going through _AjoutePlan sorts the planes again, whatever their order in the record.
        if (nPlan != m_nPlanPrincipal) _AjoutePlan(nPlan);
    }
}
