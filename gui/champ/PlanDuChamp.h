// The plane membership of one control (CPlanDuChamp), held by value in the
// control base: a window shows its controls in planes (layers), and a
// control belongs to every plane (main plane 0), to one main plane, or to a
// main plane and further planes. The control base asks it whether the
// control is visible in a plane or shares one with another control, and
// reads and writes it with the control's record and its Plan property.
#pragma once
#include <cstdint>

class CAny;
class CKVBuffer;
template <typename T>
class CTTableau;
template <typename T>
class CXYString;

class CPlanDuChamp {
public:
    // Main plane 0 (every plane), no further planes.
    CPlanDuChamp() = default;
    ~CPlanDuChamp();
    // Owns its list: copied with CopieFrom only.
    CPlanDuChamp(const CPlanDuChamp&) = delete;
    CPlanDuChamp& operator=(const CPlanDuChamp&) = delete;

    // Takes the other's main plane and its further planes that differ from
    // it; the own list is emptied first.
    void CopieFrom(const CPlanDuChamp& clAutre);

    // The main plane is not 0.
    bool bDansUnPlan() const { return m_nPlanPrincipal != 0; }
    // True in every plane for main plane 0; else for the main plane and the
    // further planes.
    bool bEstVisibleDansPlan(int nPlan) const;
    // The same main plane and the same further planes in the same order (a
    // missing list and an empty one are the same).
    bool bMemePlan(const CPlanDuChamp& clAutre) const;
    // True only when the two controls can never be shown together: neither
    // belongs to every plane and no plane of one is a plane of the other.
    bool bAucunPlanEnCommun(const CPlanDuChamp& clAutre) const;
    // The largest of the main plane and the further planes.
    int nGetNumMaxPlan() const;

    int nGetPlanPrincipal() const { return m_nPlanPrincipal; }
    // The further planes, ascending (duplicates a Plan text gave kept).
    int nGetNbPlanSupplementaire() const;
    // Further plane i; 0 outside the list.
    int nGetPlanSupplementaire(int i) const;

    // ---- The Plan property ----
    // The main plane becomes nPlan; no further planes.
    void SetPropPlanSimpleInt(int nPlan);
    // A value of a non-numeric type whose text holds a comma is a list of
    // planes (SetPropPlanMultiStr); any other value is the main plane as an
    // integer.
    void SetPropPlan(const CAny& clValeur);
    // The text cut at each ",", each piece read as a decimal integer;
    // pieces that give 0 or less are ignored. The first piece, when valid,
    // becomes the main plane (else it stays 0); the other valid pieces that
    // differ from it become further planes.
    void SetPropPlanMultiStr(const wchar_t* pszTexte);
    // With further planes, the text of GetPropPlanMultiStr; else the main
    // plane as an integer.
    void GetPropPlan(CAny* pclResultat) const;
    // "main,further,further...", in decimal ("2,3,5").
    void GetPropPlanMultiStr(CXYString<wchar_t>& sTexte) const;

    // ---- Records ----
    // The main plane as one 32-bit word.
    void SerialiseCompatIntSimple(CKVBuffer& clBuffer) const;
    // Nothing for main plane 0; else the 32-bit count of further planes and
    // each of them (32-bit).
    void Serialise(CKVBuffer& clBuffer) const;
    // The control base reads the main plane and passes it in: the list is
    // emptied and the main plane set; when it is not 0 the count and the
    // planes follow, each one that differs from the main plane added. A
    // count the bytes left cannot hold throws module error 10011 (bytes
    // left, bytes announced) with the reader at the end and no further
    // planes; a count below 1 reads nothing.
    void Deserialise(int nPlanPrincipal, CKVBuffer& clBuffer);

private:
    // Adds a further plane at its place in the ascending order.
    void _AjoutePlan(int nPlan);
    void _VideListe();

    int32_t m_nPlanPrincipal = 0;
    CTTableau<int>* m_ptabPlans = nullptr;  // owned; null until the first further plane
};
